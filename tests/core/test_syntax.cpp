// SPDX-License-Identifier: MIT
// The syntax colours' tokenizer: tables of lines with their start state, the class of every
// cell and the end state, per language; the line states kept per document against
// tokenizing the whole text from the top after random edits, undo and redo; and what an
// edit costs in lines tokenized.

#include "core/config/targets.h"
#include "core/editor/codedocument.h"
#include "core/editor/syntax.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// One letter per cell: . plain, k keyword, n number, s string, c comment, a API,
// f prelude function, o operator.
QString drawn(const QList<SyntaxClass>& classes)
{
    // The letters follow the order of SyntaxClass's values, so int(c) picks the class's letter.
    static const char letters[] = ".knscafo";
    QString s;
    for (SyntaxClass c : classes)
        s += QLatin1Char(letters[int(c)]);
    return s;
}

// "code", "block", "lcomment2", "lstring0", "template", "tcode1".
QString drawn(LineState state)
{
    // The names follow the order of LineState::Kind; only the three kinds that nest append their
    // level, as in "lcomment2".
    static const char* const kinds[] = {"code", "block", "lcomment", "lstring", "template", "tcode"};
    QString s = QLatin1StringView(kinds[state.kind]);
    if (state.kind == LineState::LongComment || state.kind == LineState::LongString ||
        state.kind == LineState::TemplateCode)
        s += QString::number(state.level);
    return s;
}

// The inverse of drawn(LineState): each kind is drawn with level 0, a trailing '0' is cut to get
// its base ("lcomment0" gives "lcomment"), and s matches when it equals the base or continues with
// a digit, read as the level. "tcode1" gives TemplateCode at level 1; an unknown name gives a
// default LineState.
LineState parsed(const QString& s)
{
    for (quint8 k = 0; k <= LineState::TemplateCode; ++k) {
        const LineState::Kind kind = LineState::Kind(k);
        const QString name = drawn(LineState{kind, 0});
        const QString base = name.endsWith(u'0') ? name.chopped(1) : name;
        if (s.startsWith(base) && (s.size() == base.size() || s.at(base.size()).isDigit()))
            return {kind, quint8(s.mid(base.size()).toInt())};
    }
    return {};
}

// The prelude names make "rand" and "chr" class f in the non-Pixilang rows, and "rgb" and "sprite"
// in Pixilang.
SyntaxRules rulesFor(SyntaxLanguage language)
{
    SyntaxRules rules;
    rules.language = language;
    rules.preludeNames =
        language == SyntaxLanguage::Pixilang ? QStringList{"rgb", "sprite"} : QStringList{"chr", "rand"};
    return rules;
}

// Indexed by the language's value in the order JavaScript, Lua 5.3, Lua 5.1, Pixilang; used only
// to name test rows.
QString languageName(SyntaxLanguage language)
{
    static const char* const names[] = {"js", "lua5.3", "lua5.1", "pixilang"};
    return QLatin1StringView(names[int(language)]);
}

// Text that opens and closes every state the languages keep across lines.
const QStringList fragments = {"/*",  "*/",  "`",    "${",     "}",    "{",    "[[", "]]",
                               "[=[", "]=]", "--[[", "--[==[", "]==]", "--",   "//", "\"",
                               "'",   "\\",  "x",    " ",      "1",    "rand", "if", "e"};

// Zero to five fragments per line, so empty lines come up too.
QString randomLine(QRandomGenerator& rng)
{
    QString line;
    for (int n = int(rng.bounded(6u)); n > 0; --n)
        line += fragments[qsizetype(rng.bounded(quint32(fragments.size())))];
    return line;
}

} // namespace

// The declaration lets SyntaxLanguage be a test column and be read back with QFETCH.
Q_DECLARE_METATYPE(SyntaxLanguage)

class TestSyntax : public QObject {
    Q_OBJECT

private slots:
    void tokens_data();
    void tokens();
    void preludeNames();
    void everyTargetHasALanguage();
    void incrementalEqualsFull_data();
    void incrementalEqualsFull();
    void anEditTokenizesFewLines();
};

// Each row is a language, the state a line starts in, the line, one class letter per character and
// the state it ends in; the row name carries language, start and line, so a failure shows which.
void TestSyntax::tokens_data()
{
    QTest::addColumn<SyntaxLanguage>("language");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("classes");
    QTest::addColumn<QString>("end");
    const auto row = [](SyntaxLanguage language, const char* start, const char* line, const char* classes,
                        const char* end) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2: %3").arg(languageName(language), start, line)))
            << language << QString(start) << QString(line) << QString(classes) << QString(end);
    };
    using L = SyntaxLanguage;
    // JavaScript (TIC-80).
    row(L::JavaScript, "code", "if (x) return 1;", "kk.o.o.kkkkkk.no", "code");
    row(L::JavaScript, "code", "cls(13) // clear", "aaaonno.cccccccc", "code");
    row(L::JavaScript, "code", "y=rand(chr)", ".offffofffo", "code");
    row(L::JavaScript, "code", "x=0x1F+1e-3+.5+0b101+12n", ".onnnnonnnnonnonnnnnonnn", "code");
    row(L::JavaScript, "code", "x=0o17+1_000+1.5E+10", ".onnnnonnnnnonnnnnnn", "code");
    row(L::JavaScript, "code", "var $a=null", "kkk...okkkk", "code");
    row(L::JavaScript, "code", "s=\"a\\\"b\"+'c", ".ossssssoss", "code");
    // The first comment closes on the line; the second stays open, so the line ends in block.
    row(L::JavaScript, "code", "a/*b*/c /* open", ".ccccc..ccccccc", "block");
    row(L::JavaScript, "block", "still */ y", "cccccccc..", "code");
    row(L::JavaScript, "block", "/* no end", "ccccccccc", "block");
    row(L::JavaScript, "code", "t=`a${x}b`;", ".ossss.ssso", "code");
    // An unclosed "${" ends the line inside the template's code, at level 1.
    row(L::JavaScript, "code", "s=`one ${n", ".osssssss.", "tcode1");
    // The '{' raises the level, its '}' lowers it, the next '}' returns to the template text and
    // the backtick closes it.
    row(L::JavaScript, "tcode1", "+{1}}two`", "oonosssss", "code");
    row(L::JavaScript, "template", "no \\` end", "sssssssss", "template");
    row(L::JavaScript, "code", "s=`a${`b`}c", ".osssssssss", "template");
    // Lua 5.3 (TIC-80).
    row(L::Lua53, "code", "local t={1,0x1p4,3e2}", "kkkkk..oononnnnnonnno", "code");
    row(L::Lua53, "code", "x=0xA.8P-1+3.14e-2", ".onnnnnnnnonnnnnnn", "code");
    row(L::Lua53, "code", "goto x", "kkkk..", "code");
    row(L::Lua53, "code", "a=x..2", ".o.oon", "code");
    row(L::Lua53, "code", "a=1 ..2", ".on.oon", "code");
    row(L::Lua53, "code", "print('a\\'b') -- hi", "aaaaaosssssso.ccccc", "code");
    // The two '=' signs give the long comment level 2.
    row(L::Lua53, "code", "--[==[ long", "ccccccccccc", "lcomment2");
    // "]]" does not close a level-2 comment; only "]==]" does.
    row(L::Lua53, "lcomment2", "]] still ]==] x", "ccccccccccccc..", "code");
    row(L::Lua53, "code", "s=[[a", ".osss", "lstring0");
    row(L::Lua53, "lstring0", "b]]..c", "sssoo.", "code");
    row(L::Lua53, "code", "s=[=[ ]] ]=]", ".ossssssssss", "code");
    // With a space between "--" and "[[", the rest is a line comment and the line ends in code.
    row(L::Lua53, "code", "-- [[ not long", "cccccccccccccc", "code");
    // An unfinished short string ends with its line; the next line starts in code.
    row(L::Lua53, "code", "s=\"open", ".osssss", "code");
    row(L::Lua53, "code", "x=a[ [[s]] ]", ".o.o.sssss.o", "code");
    // Lua 5.1 (LIKO-12): no goto, no hexadecimal floats; its own API.
    row(L::Lua51, "code", "goto x", "......", "code");
    row(L::Lua51, "code", "rect(0xff,2)", "aaaaonnnnono", "code");
    // In these rules "cls" is plain for Lua 5.1 while "color" is an API name.
    row(L::Lua51, "code", "cls() color(7)", "...oo.aaaaaono", "code");
    row(L::Lua51, "code", "--[[ a", "cccccc", "lcomment0");
    // Pixilang.
    row(L::Pixilang, "code", "fn sprite($x){ ret($x) }", "kk.ffffffo..oo.kkko..o.o", "code");
    // In Pixilang '#' starts a hexadecimal number.
    row(L::Pixilang, "code", "$c=#FF0000 // red", "..onnnnnnn.cccccc", "code");
    row(L::Pixilang, "code", "clear(0b101) /* x", "aaaaaonnnnno.cccc", "block");
    row(L::Pixilang, "code", "a='A' b=\"x\\\"y", ".osss..osssss", "code");
    row(L::Pixilang, "code", "while $i<1.5e3{", "kkkkk...onnnnno", "code");
}

void TestSyntax::tokens()
{
    QFETCH(SyntaxLanguage, language);
    QFETCH(QString, start);
    QFETCH(QString, line);
    QFETCH(QString, classes);
    QFETCH(QString, end);
    QList<SyntaxClass> got;
    // Passing a list asks for one class per character of the line as well as the end state.
    const LineState endState = tokenizeLine(rulesFor(language), line, parsed(start), &got);
    QCOMPARE(drawn(got), classes);
    QCOMPARE(drawn(endState), end);
    // The state alone comes out the same without the classes.
    QCOMPARE(drawn(tokenizeLine(rulesFor(language), line, parsed(start))), end);
}

// Names come back sorted and once each: "rand" is defined twice, while "var function_x" defines
// nothing.
void TestSyntax::preludeNames()
{
    QCOMPARE(preludeFunctionNames(
                 SyntaxLanguage::JavaScript,
                 "function rand(a){return 1;}\nfunction chr(a){}\nvar function_x;function rand(){}"),
             QStringList({"chr", "rand"}));
    QCOMPARE(
        preludeFunctionNames(SyntaxLanguage::Lua53, "function int(a) return a end\n  function  upper(a)"),
        QStringList({"int", "upper"}));
    QCOMPARE(preludeFunctionNames(SyntaxLanguage::Pixilang, "fn sprite($x){\n}\nfn rgb($r,$g,$b){ret(1)}"),
             QStringList({"rgb", "sprite"}));
}

void TestSyntax::everyTargetHasALanguage()
{
    const SyntaxLanguage expected[] = {SyntaxLanguage::JavaScript, SyntaxLanguage::Lua53,
                                       SyntaxLanguage::Lua51, SyntaxLanguage::Pixilang};
    // Each target's lang value indexes the language expected for it.
    for (const ConsoleTarget& t : consoleTargets)
        QCOMPARE(t.syntax, expected[t.lang]);
}

void TestSyntax::incrementalEqualsFull_data()
{
    QTest::addColumn<SyntaxLanguage>("language");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("startLines");
    for (const SyntaxLanguage l : {SyntaxLanguage::JavaScript, SyntaxLanguage::Lua53, SyntaxLanguage::Lua51,
                                   SyntaxLanguage::Pixilang}) {
        // Each language gets a short document with seed 1 and a long one with seed 2.
        QTest::newRow(qPrintable(languageName(l) + QStringLiteral(", 30 lines"))) << l << 1u << 30;
        QTest::newRow(qPrintable(languageName(l) + QStringLiteral(", 6000 lines: runs past the shift limit")))
            << l << 2u << 6000;
    }
}

void TestSyntax::incrementalEqualsFull()
{
    QFETCH(SyntaxLanguage, language);
    QFETCH(quint32, seed);
    QFETCH(int, startLines);
    // Adding 100 times the language gives each language its own sequence of edits.
    QRandomGenerator rng(seed + 100 * quint32(language));
    QStringList start;
    for (int i = 0; i < startLines; ++i)
        start.append(randomLine(rng));
    CodeDocument doc(start);
    SyntaxLines lines;
    lines.setRules(rulesFor(language));
    QString did;
    // op picks the edit: below 45 a replace, up to 59 an insert, up to 71 a removal, up to 79
    // several edits, then undo, redo, 40 edits, a new document or nothing. A replace on an empty
    // document falls through to an insert, and a removal with one row falls through to several
    // edits.
    for (int step = 0; step < 1500; ++step) {
        const qsizetype n = doc.size();
        const qsizetype at = qsizetype(rng.bounded(quint32(n + 1)));
        const quint32 op = rng.bounded(100u);
        if (op < 45 && n > 0) {
            // at ranges over 0 to n, so it is clamped to the last row.
            const qsizetype row = std::min(at, n - 1);
            doc.beginStep({});
            doc.replaceLine(row, randomLine(rng));
            doc.endStep({});
            did = QStringLiteral("replace row %1").arg(row);
        } else if (op < 60) {
            QStringList block;
            for (quint32 k = 1 + rng.bounded(3u); k > 0; --k)
                block.append(randomLine(rng));
            doc.beginStep({});
            doc.insertLines(at, block);
            doc.endStep({});
            did = QStringLiteral("insert %1 at %2").arg(block.size()).arg(at);
        } else if (op < 72 && n > 1) {
            // The count is cut so the removal ends at the last row: from row 3 of 5, at most 2
            // lines go.
            const qsizetype count = std::min<qsizetype>(1 + rng.bounded(3u), n - std::min(at, n - 1));
            doc.beginStep({});
            doc.removeLines(std::min(at, n - 1), count);
            doc.endStep({});
            did = QStringLiteral("remove %1 at %2").arg(count).arg(at);
        } else if (op < 80) {
            // Several edits between two looks: the states learn them all at once.
            doc.beginStep({});
            // Each call removes 0 or 1 lines at a place from 0 to the size and puts one new line
            // there, so it either inserts or replaces.
            for (quint32 k = 2 + rng.bounded(3u); k > 0; --k)
                doc.replaceLines(rng.bounded(quint32(doc.size() + 1)), rng.bounded(2u), {randomLine(rng)});
            doc.endStep({});
            did = QStringLiteral("several edits");
        } else if (op < 87) {
            doc.undo();
            did = QStringLiteral("undo");
        } else if (op < 92) {
            doc.redo();
            did = QStringLiteral("redo");
        } else if (op < 94) {
            // More edits than the document remembers: the states start afresh.
            for (int k = 0; k < 40; ++k)
                doc.replaceLine(0, randomLine(rng));
            did = QStringLiteral("40 edits");
        } else if (op < 95) {
            // The document is replaced by a new one, whose text the kept states must not take for
            // the old.
            doc = CodeDocument(start);
            did = QStringLiteral("another document");
        } else {
            did = QStringLiteral("nothing");
        }
        // The reference tokenizes every line from the top after each step.
        const QList<LineState> full = tokenizeAll(rulesFor(language), doc.toList());
        // Look at one place, as a view of a screen does, or at every row now and then.
        const qsizetype size = doc.size();
        // look can equal the size, one past the last row, so full must hold a state for that
        // position too.
        const qsizetype look = qsizetype(rng.bounded(quint32(size + 1)));
        // About one step in twenty checks from row 0; otherwise the check covers at most 31 rows
        // ending at look.
        const qsizetype from = rng.bounded(20u) == 0 ? 0 : std::max<qsizetype>(0, look - 30);
        for (qsizetype r = from; r <= look; ++r)
            if (const LineState got = lines.stateAt(doc, r); got != full[r])
                QFAIL(qPrintable(QStringLiteral("step %1 (%2): row %3 of %4 is %5, from the top %6")
                                     .arg(step)
                                     .arg(did)
                                     .arg(r)
                                     .arg(size)
                                     .arg(drawn(got), drawn(full[r]))));
    }
}

void TestSyntax::anEditTokenizesFewLines()
{
    // A block comment open at the top of a long program, looked at on its first screen.
    QStringList text(200000, QStringLiteral("x = 1; // a line"));
    text[0] = QStringLiteral("/* open");
    CodeDocument doc(text);
    SyntaxLines lines;
    lines.setRules(rulesFor(SyntaxLanguage::JavaScript));
    // Row 0 opens the comment and nothing closes it, so row 30 starts inside it.
    QCOMPARE(lines.stateAt(doc, 30).kind, LineState::BlockComment);
    // Reaching row 30 costs its 30 lines above, 0 to 29.
    QCOMPARE(lines.linesTokenized(), 30); // what was looked at, not the file
    // Typing inside the comment, then a new line and a removed one, each looked at again.
    const auto costOf = [&](auto edit) {
        const qint64 before = lines.linesTokenized();
        edit();
        lines.stateAt(doc, 30);
        return lines.linesTokenized() - before;
    };
    QVERIFY(costOf([&] { doc.replaceLine(5, QStringLiteral("x = 12; // a line")); }) <= 2);
    QVERIFY(costOf([&] { doc.insertLine(5, QString()); }) <= 3);
    QVERIFY(costOf([&] { doc.removeLines(5, 1); }) <= 3);
    // Closing the comment changes every line start below, but only the ones looked at are
    // learnt; the rest wait for someone to scroll there.
    QCOMPARE(costOf([&] { doc.replaceLine(0, QStringLiteral("/* closed */")); }), 30);
    // Row 31 costs only its one line above it, which brings the rows known to 32.
    QCOMPARE(lines.stateAt(doc, 31).kind, LineState::Code);
    QCOMPARE(lines.rowsKnown(), 32);
}

QTEST_GUILESS_MAIN(TestSyntax)
#include "test_syntax.moc"
