// SPDX-License-Identifier: MIT
// Find and replace with the command text typed left of the cursor, and the function list.

#include "core/commands/search.h"
#include "editorfixture.h"

#include <QRandomGenerator>
#include <QTest>

class TestSearch : public QObject {
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void findTextsAfterParse_data();
    void findTextsAfterParse();
    void failedParseStopsFindNext();
    void findNextMatchesAPlainScan();
    void functionList_data();
    void functionList();
    void jumpShowsTheFunctions();
};

namespace {
// Splits s into one-character captions, so pressing the list types the text one key at a time; the
// tables use it to enter the {find}replace command left of the cursor before a command caption.
QStringList typed(const QString& s)
{
    QStringList out;
    for (QChar c : s)
        out << QString(c);
    return out;
}
} // namespace

// Each row gives the text with | as the cursor, the captions pressed in order, and the expected
// text. When Fi or Rp parses, the typed command text is gone from the cursor line before the
// search, e.g. "foo bar {foo}|" becomes "foo bar |", the foo at column 0 is left of the cursor,
// and Fi lands on row 2 column 3.
void TestSearch::commands_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("after");

    QTest::newRow("{foo} Fi skips foo on the cursor line")
        << "foo bar |\nnothing\nxx foo" << typed("{foo}") + QStringList{"Fi"} << "foo bar \nnothing\nxx |foo";
    QTest::newRow("Fn to the only foo, right of the cursor")
        << "|\nxa foo\nfoo" << typed("{foo}") + QStringList{"Fi", "Hm", "Fn"} << "\nxa |foo\nfoo";
    // Fi lands on row 1 column 0; Fn then skips the second foo at column 4 of that row and goes to
    // row 2, because only the first match of each line counts and it must lie right of the cursor.
    QTest::newRow("Fi then Fn goes line by line")
        << "|\nfoo foo\nfoo" << typed("{foo}") + QStringList{"Fi", "Fn"} << "\nfoo foo\n|foo";
    QTest::newRow("Fi after {} finds nothing") << "|\nx" << typed("{}") + QStringList{"Fi"} << "|\nx";
    QTest::newRow("Fi without } changes nothing") << "{ab|\nab" << QStringList{"Fi", "Fn"} << "{ab|\nab";
    // With no {, everything from the line start up to } is the find text: "ab}" empties the cursor
    // line and ab is found at row 1 column 1.
    QTest::newRow("Fi without { takes the line start") << "ab}|\nxab" << QStringList{"Fi"} << "\nx|ab";
    QTest::newRow("Fi finds nothing: cursor stays")
        << "|\nabc" << typed("{zz}") + QStringList{"Fi"} << "|\nabc";
    // Rp replaces every match on the first line holding one, the cursor line included even left of
    // the cursor, and puts the cursor where the first match was.
    QTest::newRow("{a}b Rp on a+a") << "a+a|" << typed("{a}b") + QStringList{"Rp"} << "|b+b";
    QTest::newRow("{x} Rp deletes every x of the next line holding one")
        << "q|\nabc\nxaxbx\nx" << typed("{x}") + QStringList{"Rp"} << "q\nabc\n|ab\nx";
    // Each Rn replaces again on the same line while it still holds the find text: "ba" becomes
    // "baa", then "baaaa", then "baaaaaaaa", the cursor staying on column 1.
    QTest::newRow("a -> aa, Rn keeps doubling the same line")
        << "|\nba" << typed("{a}aa") + QStringList{"Rp", "Rn", "Rn"} << "\nb|aaaaaaaa";
    QTest::newRow("Rn moves on when the line no longer holds the text")
        << "|\nab\nab" << typed("{a}c") + QStringList{"Rp", "Rn"} << "\ncb\n|cb";
    // The typed line "x{a{b}c}d" parses to find "b}c" and replace "d", leaving "x{a", so a }
    // inside the find text is kept.
    QTest::newRow("Rp takes the last } and the last { before it")
        << "x|\nb}c" << typed("{a{b}c}d") + QStringList{"Rp"} << "x{a\n|d";
}

// Shares checkPressTable with TestSelection::undo, whose table has the same before, captions and
// after columns.
void TestSearch::commands()
{
    checkPressTable();
}

// Each row is one cursor line; ok is what parseFindCommand returns, and after is the line once the
// command text is taken off it.
void TestSearch::findTextsAfterParse_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QString>("after");
    QTest::newRow("ab{cd}ef|") << "ab{cd}ef|" << true << "cd"
                               << "ef"
                               << "ab|";
    QTest::newRow("{a{b}c}d|") << "{a{b}c}d|" << true << "b}c"
                               << "d"
                               << "{a|";
    QTest::newRow("ab}cd|") << "ab}cd|" << true << "ab"
                            << "cd"
                            << "|";
    QTest::newRow("}|") << "}|" << true << ""
                        << ""
                        << "|";
    // On a failed parse the line stays as it is, yet the find and replace texts still end up
    // empty.
    QTest::newRow("{ab|") << "{ab|" << false << ""
                          << ""
                          << "{ab|";
    // Only text left of the cursor is parsed, so a cursor at column 0 fails even with a complete
    // {a} to its right.
    QTest::newRow("|{a}") << "|{a}" << false << ""
                          << ""
                          << "|{a}";
    // Text right of the cursor survives the parse: "x{a}|yz" keeps "yz" after the cursor.
    QTest::newRow("x{a}|yz") << "x{a}|yz" << true << "a"
                             << ""
                             << "x|yz";
}

void TestSearch::findTextsAfterParse()
{
    QFETCH(QString, line);
    QFETCH(bool, ok);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QString, after);
    EditorFixture f(line);
    // Seeding a non-empty find text shows that every row, failed ones included, overwrites it.
    f.state.findText = "old";
    QCOMPARE(parseFindCommand(f.text, f.state), ok);
    QCOMPARE(f.state.findText, find);
    QCOMPARE(f.state.replaceText, replace);
    QCOMPARE(f.dump(), after);
}

// After Fi lands on row 1, a second Fi parses nothing left of the cursor and clears the find text,
// so Fn no longer moves on to the ab on row 2.
void TestSearch::failedParseStopsFindNext()
{
    EditorFixture f("|\nab\nab");
    f.press(typed("{ab}"));
    f.press("Fi");
    QCOMPARE(f.dump(), QString("\n|ab\nab"));
    f.press("Fi"); // no "}" left of the cursor: the find text is gone
    f.press("Fn");
    QCOMPARE(f.dump(), QString("\n|ab\nab"));
}

// The reference scan below walks from the cursor row downward, takes indexOf on each line and
// accepts it only if it lies strictly right of the cursor on the cursor row; otherwise the cursor
// stays. E.g. line "aba", cursor at column 1, find "a": indexOf gives 0, not past 1, so that row
// is skipped although an a sits at column 2.
void TestSearch::findNextMatchesAPlainScan()
{
    // Characters that share their low byte ("a" and U+0161) test the shift table.
    const QString alphabet = QString::fromUtf8("ab\u0161c");
    // The fixed seed makes the 3000 random rounds the same on every run.
    QRandomGenerator random(7);
    const auto randomText = [&](int maxLength) {
        QString s;
        for (int n = int(random.bounded(maxLength + 1)); n > 0; --n)
            s += alphabet[random.bounded(int(alphabet.size()))];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        EditorFixture f("|");
        QStringList lines;
        for (int i = 0; i < 4; ++i)
            lines << randomText(12);
        f.text.codeLines = lines;
        f.text.cursorRow = int(random.bounded(4));
        // The column may equal the line length, so the cursor can sit after the last character.
        f.text.cursorCol = int(random.bounded(int(f.text.cursorLine().size()) + 1));
        f.state.findText = randomText(5);
        // Rounds with an empty find text are skipped, so findNext is only checked against
        // non-empty patterns.
        if (f.state.findText.isEmpty())
            continue;
        QPoint expected(f.text.cursorCol, f.text.cursorRow);
        for (int row = f.text.cursorRow; row < 4; ++row) {
            const qsizetype pos = f.text.codeLines[row].indexOf(f.state.findText);
            if (pos >= 0 && (row != f.text.cursorRow || pos > f.text.cursorCol)) {
                expected = QPoint(int(pos), row);
                break;
            }
        }
        findNext(f.text, f.state);
        QCOMPARE(QPoint(f.text.cursorCol, f.text.cursorRow), expected);
    }
}

// A line counts only when it starts, unindented and lowercase, with "fn " or "function "; the name
// runs to the first ( after that, so "fn sprite($x,$y,$d){" gives sprite on row 0.
void TestSearch::functionList_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("Pixilang and JavaScript") << "fn sprite($x,$y,$d){\n  x\nfunction TIC(){\n}"
                                             << "sprite|TIC" << QList<int>{0, 2};
    // " function a" is indented, "Function b" has the wrong case and a bare "fn" has no space
    // after the keyword; "function c" has no ( and so the whole rest is the name.
    QTest::newRow("indented and wrong case are skipped") << " function a()\nFunction b()\nfn\nfunction c"
                                                         << "c" << QList<int>{3};
    // A ( as the name's first character doesn't cut it, giving "(x)"; in "function  y(" the second
    // space belongs to the name, giving " y".
    QTest::newRow("a name beginning with ( stays whole") << "fn (x)\nfunction  y("
                                                         << "(x)| y" << QList<int>{0, 1};
    QTest::newRow("none") << "local x\nend"
                          << "" << QList<int>{};
}

void TestSearch::functionList()
{
    QFETCH(QString, code);
    QFETCH(QString, names);
    QFETCH(QList<int>, rows);
    // The leading :: selects the free function rather than this slot of the same name.
    const FunctionList list = ::functionList(code.split(u'\n'));
    QCOMPARE(list.names.join(u'|'), names);
    QCOMPARE(list.rows, rows);
}

// Jp offers the found names in a select list and keeps their rows, in the same order, in
// functionRows under FunctionJump; with no function lines no list is shown.
void TestSearch::jumpShowsTheFunctions()
{
    EditorFixture f("a|\nfunction TIC()\nfn b()");
    const CommandEffects fx = f.press("Jp");
    QVERIFY(fx.showSelectList);
    QCOMPARE(fx.selectItems, (QStringList{"TIC", "b"}));
    QCOMPARE(f.state.selectMode, SelectMode::FunctionJump);
    QCOMPARE(f.state.functionRows, (QList<int>{1, 2}));
    EditorFixture none("a|");
    QVERIFY(!none.press("Jp").showSelectList);
}

QTEST_GUILESS_MAIN(TestSearch)
#include "test_search.moc"
