// SPDX-License-Identifier: MIT
#include "core/editor/syntax.h"

#include "core/editor/codedocument.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// ASCII digits only: a digit from another script neither starts a number nor continues a word.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(QChar c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// ASCII letters and the underscore only, so a letter outside ASCII is never part of a word and is
// marked Plain on its own.
bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool isWordStart(SyntaxLanguage language, QChar c)
{
    // JavaScript names may hold $; Pixilang's local variables start with it.
    return isLetter(c) ||
           (c == u'$' && (language == SyntaxLanguage::JavaScript || language == SyntaxLanguage::Pixilang));
}

bool isWordPart(SyntaxLanguage language, QChar c)
{
    return isWordStart(language, c) || isDigit(c);
}

bool isLua(SyntaxLanguage language)
{
    return language == SyntaxLanguage::Lua53 || language == SyntaxLanguage::Lua51;
}

// A binary search over words, which must be sorted by this same Latin-1 against UTF-16 comparison,
// as SyntaxWords requires; lower_bound finds the first entry not less than word, and only an equal
// one counts.
bool listed(std::span<const char* const> words, QStringView word)
{
    const auto it = std::lower_bound(words.begin(), words.end(), word, [](const char* a, QStringView w) {
        return QLatin1StringView(a).compare(w) < 0;
    });
    return it != words.end() && QLatin1StringView(*it) == word;
}

// Walks one line, filling classes as it goes.
class LineTokenizer {
public:
    // classes is sized to the line up front so mark can write by index; with no classes nothing is
    // marked and only the end state is worked out.
    LineTokenizer(const SyntaxRules& syntaxRules, QStringView line, QList<SyntaxClass>* classes)
        : rules(syntaxRules), lang(syntaxRules.language), text(line), out(classes)
    {
        if (out)
            out->resize(line.size());
    }

    LineState run(LineState state)
    {
        while (true) {
            switch (state.kind) {
            case LineState::Code:
            case LineState::TemplateCode:
                if (!code(state))
                    return state;
                break;
            case LineState::BlockComment:
                if (!blockComment())
                    return state;
                // A closed block comment always leads back to plain Code, since a comment inside a
                // template's ${ } is read without leaving TemplateCode.
                state = {};
                break;
            case LineState::LongComment:
            case LineState::LongString:
                if (!longBracket(state.level, state.kind == LineState::LongComment ? SyntaxClass::Comment
                                                                                   : SyntaxClass::String))
                    return state;
                state = {};
                break;
            case LineState::Template:
                if (!templateText(state))
                    return state;
                break;
            }
        }
    }

private:
    // Past the end it gives a null QChar, which none of the tests match, so lookaheads need no
    // bound checks.
    QChar at(qsizetype i) const { return i < text.size() ? text[i] : QChar(); }
    void mark(qsizetype from, qsizetype to, SyntaxClass c)
    {
        // to is clamped to the line's length, so a caller may pass a position past it.
        if (out)
            std::fill(out->begin() + from, out->begin() + std::min(to, text.size()), c);
    }

    // Code up to the end of the line (false) or up to where another state begins (true,
    // with state set to it).
    bool code(LineState& state)
    {
        // Re-entered from run, code resumes at pos, wherever the construct before it ended.
        while (pos < text.size()) {
            const QChar c = text[pos];
            const qsizetype start = pos;
            if (c == u' ' || c == u'\t') {
                mark(pos, pos + 1, SyntaxClass::Plain);
                ++pos;
            } else if (isLua(lang) && c == u'-' && at(pos + 1) == u'-') {
                // The two dashes are always comment; a long bracket right after them, as in
                // --[==[, makes a long comment of that level, and anything else makes a comment to
                // the line's end.
                pos += 2;
                if (const int level = longOpening(pos); level >= 0) {
                    mark(start, pos, SyntaxClass::Comment);
                    state = {LineState::LongComment, quint8(level)};
                    return true;
                }
                mark(start, text.size(), SyntaxClass::Comment);
                pos = text.size();
            } else if (const int level = isLua(lang) && c == u'[' ? longOpening(pos) : -1; level >= 0) {
                mark(start, pos, SyntaxClass::String);
                state = {LineState::LongString, quint8(level)};
                return true;
            } else if (!isLua(lang) && c == u'/' && at(pos + 1) == u'/') {
                mark(start, text.size(), SyntaxClass::Comment);
                pos = text.size();
            } else if (!isLua(lang) && c == u'/' && at(pos + 1) == u'*') {
                pos += 2;
                mark(start, pos, SyntaxClass::Comment);
                // Inside ${ } the state stays TemplateCode, so an unclosed comment there ends with
                // the line and the next line is read as template code again.
                if (state.kind == LineState::TemplateCode)
                    // A comment inside ${ } that runs past the line is not kept: the line
                    // state holds one thing open at a time.
                    return blockCommentInside();
                state = {LineState::BlockComment, 0};
                return true;
            } else if (c == u'"' || c == u'\'') {
                // Both quote kinds make strings in every language, and a string never carries
                // state to the next line.
                quotedString(c);
            } else if (lang == SyntaxLanguage::JavaScript && c == u'`') {
                if (state.kind == LineState::TemplateCode) {
                    // A template inside a template's ${ } is coloured to its end on this
                    // line; one that runs on is not followed.
                    ++pos;
                    // A backslash skips the character after it, so an escaped backquote does not
                    // end the inner template.
                    while (pos < text.size() && text[pos] != u'`')
                        pos += text[pos] == u'\\' ? 2 : 1;
                    pos = std::min(pos + 1, text.size());
                    mark(start, pos, SyntaxClass::String);
                } else {
                    ++pos;
                    mark(start, pos, SyntaxClass::String);
                    state = {LineState::Template, 0};
                    return true;
                }
            } else if (isDigit(c) || (c == u'.' && isDigit(at(pos + 1))) ||
                       (lang == SyntaxLanguage::Pixilang && c == u'#' && isHexDigit(at(pos + 1)))) {
                number();
            } else if (isWordStart(lang, c)) {
                while (pos < text.size() && isWordPart(lang, text[pos]))
                    ++pos;
                // The whole run of word characters is looked up at once, so a keyword inside a
                // longer name, like if in iffy, stays Plain unless the longer name is itself
                // listed.
                mark(start, pos, wordClass(text.sliced(start, pos - start)));
            } else if (state.kind == LineState::TemplateCode && c == u'}') {
                // level counts the brace of ${ as 1, so only the } that matches it returns to
                // template text; any other } closes one of the braces counted below.
                ++pos;
                if (state.level <= 1) {
                    mark(start, pos, SyntaxClass::String);
                    state = {LineState::Template, 0};
                    return true;
                }
                mark(start, pos, SyntaxClass::Operator);
                --state.level;
            } else if (c == u'.' && at(pos + 1) == u'.') {
                // Lua's concatenation and JavaScript's spread: the dots never start a
                // number, whatever follows them.
                while (at(pos) == u'.')
                    ++pos;
                mark(start, pos, SyntaxClass::Operator);
            } else {
                // Braces are counted only inside ${ }; level is a quint8, so counting stops at 255
                // instead of wrapping.
                if (state.kind == LineState::TemplateCode && c == u'{' && state.level < 255)
                    ++state.level;
                ++pos;
                // Printable ASCII that none of the cases above took is an operator; controls and
                // any non-ASCII character are Plain.
                mark(start, pos,
                     c.unicode() > 32 && c.unicode() < 127 ? SyntaxClass::Operator : SyntaxClass::Plain);
            }
        }
        return false;
    }

    // Keywords win over the API and the API over the prelude, so a prelude function named like a
    // keyword is still coloured as a keyword. preludeNames has to be sorted by this comparison, as
    // preludeFunctionNames sorts it.
    SyntaxClass wordClass(QStringView word) const
    {
        const SyntaxWords& words = syntaxWords(lang);
        if (listed(words.keywords, word))
            return SyntaxClass::Keyword;
        if (listed(words.api, word))
            return SyntaxClass::Api;
        if (std::binary_search(rules.preludeNames.begin(), rules.preludeNames.end(), word,
                               [](auto a, auto b) { return QStringView(a).compare(QStringView(b)) < 0; }))
            return SyntaxClass::Prelude;
        return SyntaxClass::Plain;
    }

    // A Lua long bracket opening at i ("[[", "[==["): its level, and pos past it; -1 if none.
    int longOpening(qsizetype i)
    {
        // For "[==[" at i, the run of = ends at j = i + 3, which holds [, so the level is 2 and
        // pos becomes i + 4. A level over 255 is refused, since it could not be kept in
        // LineState::level.
        if (at(i) != u'[')
            return -1;
        qsizetype j = i + 1;
        while (at(j) == u'=')
            ++j;
        if (at(j) != u'[' || j - i - 1 > 255)
            return -1;
        pos = j + 1;
        return int(j - i - 1);
    }

    // Inside a long bracket of level: true when it closes on this line.
    bool longBracket(int level, SyntaxClass cls)
    {
        // A closing bracket counts only with exactly level equal signs: at level 1 "]=]" closes
        // and "]]" does not.
        const qsizetype start = pos;
        while (pos < text.size()) {
            if (text[pos] == u']') {
                qsizetype j = pos + 1;
                while (at(j) == u'=')
                    ++j;
                // When the count is wrong, pos moves to j and not past it, since the ] found there
                // may open the real close: at level 0 in "]=]]", the first ] fails and the scan
                // goes on from the second ].
                if (j - pos - 1 == level && at(j) == u']') {
                    pos = j + 1;
                    mark(start, pos, cls);
                    return true;
                }
                // The next ] may start the closing bracket.
                pos = std::max(pos + 1, j);
            } else {
                ++pos;
            }
        }
        // The rest of the line belongs to the bracket, and run returns the same LongComment or
        // LongString state with its level.
        mark(start, pos, cls);
        return false;
    }

    bool blockComment()
    {
        const qsizetype start = pos;
        const qsizetype end = text.indexOf(u"*/", pos);
        pos = end < 0 ? text.size() : end + 2;
        mark(start, pos, SyntaxClass::Comment);
        return end >= 0;
    }

    // A block comment inside a template's ${ }: to its end or the line's; code goes on.
    bool blockCommentInside()
    {
        // Unlike blockComment it always returns true, so run stays in TemplateCode and code
        // carries on after the comment.
        const qsizetype start = pos;
        const qsizetype end = text.indexOf(u"*/", pos);
        pos = end < 0 ? text.size() : end + 2;
        mark(start, pos, SyntaxClass::Comment);
        return true;
    }

    // A quoted string to its closing quote; one left open ends with the line.
    void quotedString(QChar quote)
    {
        // A backslash skips the next character, so an escaped quote does not close the string; a
        // backslash as the last character can put pos past the end, which the min below corrects.
        const qsizetype start = pos++;
        while (pos < text.size() && text[pos] != quote)
            pos += text[pos] == u'\\' ? 2 : 1;
        pos = std::min(pos + 1, text.size());
        mark(start, pos, SyntaxClass::String);
    }

    // Template text: true when ${ or the closing ` ends it on this line.
    bool templateText(LineState& state)
    {
        // Escapes skip two characters, and a $ not followed by { is plain template text.
        const qsizetype start = pos;
        while (pos < text.size()) {
            const QChar c = text[pos];
            if (c == u'\\') {
                pos += 2;
            } else if (c == u'`') {
                ++pos;
                mark(start, pos, SyntaxClass::String);
                state = {};
                return true;
            } else if (c == u'$' && at(pos + 1) == u'{') {
                pos += 2;
                mark(start, pos, SyntaxClass::String);
                state = {LineState::TemplateCode, 1};
                return true;
            } else {
                ++pos;
            }
        }
        pos = text.size();
        mark(start, pos, SyntaxClass::String);
        return false;
    }

    void number()
    {
        // Which form is read depends on the first two characters and the language; each branch
        // only moves pos forward, and whatever stops it starts the next token.
        const qsizetype start = pos;
        const QChar c = text[pos];
        if (c == u'#') {
            // Pixilang's colour #RRGGBB.
            ++pos;
            while (isHexDigit(at(pos)))
                ++pos;
        } else if (c == u'0' && (at(pos + 1) == u'x' || at(pos + 1) == u'X')) {
            // Lua 5.1 takes hexadecimal integers only, so there the digits stop at a dot;
            // JavaScript also takes _ separators.
            pos += 2;
            const bool luaFloat = lang == SyntaxLanguage::Lua53;
            while (isHexDigit(at(pos)) || (lang == SyntaxLanguage::JavaScript && at(pos) == u'_') ||
                   (luaFloat && at(pos) == u'.'))
                ++pos;
            // Lua 5.3's hexadecimal floats take a binary exponent: 0x1p4, 0xA.8p-1.
            if (luaFloat && (at(pos) == u'p' || at(pos) == u'P'))
                exponent();
        } else if (c == u'0' && lang != SyntaxLanguage::Lua53 && lang != SyntaxLanguage::Lua51 &&
                   (at(pos + 1) == u'b' || at(pos + 1) == u'B' ||
                    (lang == SyntaxLanguage::JavaScript && (at(pos + 1) == u'o' || at(pos + 1) == u'O')))) {
            // Binary is read for JavaScript and Pixilang, octal for JavaScript only; Lua never
            // reads these prefixes, so 0b1 there is the number 0 followed by the word b1.
            pos += 2;
            while (isDigit(at(pos)) || at(pos) == u'_')
                ++pos;
        } else {
            const bool js = lang == SyntaxLanguage::JavaScript;
            while (isDigit(at(pos)) || (js && at(pos) == u'_'))
                ++pos;
            // A dot followed by another dot is left for Lua's concatenation, so 1..x is the number
            // 1, the operator .. and the word x.
            if (at(pos) == u'.' && !(isLua(lang) && at(pos + 1) == u'.')) {
                ++pos;
                while (isDigit(at(pos)) || (js && at(pos) == u'_'))
                    ++pos;
            }
            if (at(pos) == u'e' || at(pos) == u'E')
                exponent();
        }
        // JavaScript's BigInt suffix.
        if (lang == SyntaxLanguage::JavaScript && at(pos) == u'n')
            ++pos;
        // A JavaScript n suffix taken just above, after any of these forms, is marked with the
        // number.
        mark(start, pos, SyntaxClass::Number);
    }

    void exponent()
    {
        // The exponent is taken only when at least one digit follows its optional sign: in 2e+ the
        // number is 2, and e begins a word.
        qsizetype j = pos + 1;
        if (at(j) == u'+' || at(j) == u'-')
            ++j;
        if (!isDigit(at(j)))
            return;
        while (isDigit(at(j)))
            ++j;
        pos = j;
    }

    // Held by reference: the tokenizer lives only for one tokenizeLine call, inside the caller's
    // rules.
    const SyntaxRules& rules;
    const SyntaxLanguage lang;
    QStringView text;
    QList<SyntaxClass>* out;
    // The one read position shared by every helper; each leaves it just past what it read.
    qsizetype pos = 0;
};

} // namespace

QStringList preludeFunctionNames(SyntaxLanguage language, const QString& preludeText)
{
    // Compiled once per process; the JavaScript and Lua pattern takes $ in names, Pixilang's fn
    // pattern does not.
    static const QRegularExpression functionRe(QStringLiteral("\\bfunction\\s+([A-Za-z_$][A-Za-z0-9_$]*)"));
    static const QRegularExpression fnRe(QStringLiteral("\\bfn\\s+([A-Za-z_][A-Za-z0-9_]*)"));
    const QRegularExpression& re = language == SyntaxLanguage::Pixilang ? fnRe : functionRe;
    QStringList names;
    for (auto it = re.globalMatch(preludeText); it.hasNext();)
        names.append(it.next().captured(1));
    // Sorted by the same UTF-16 comparison that wordClass searches with, and duplicates, such as a
    // function defined twice, are then dropped.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QStringView(a).compare(QStringView(b)) < 0; });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

LineState tokenizeLine(const SyntaxRules& rules, QStringView line, LineState start,
                       QList<SyntaxClass>* classes)
{
    // A fresh tokenizer for each line, so pos starts at 0 and only start carries anything from the
    // lines above.
    return LineTokenizer(rules, line, classes).run(start);
}

QList<LineState> tokenizeAll(const SyntaxRules& rules, const QStringList& lines)
{
    // states[i] is the start state of row i, beginning with Code for the first row, so the list
    // ends with one more entry than there are lines.
    QList<LineState> states{LineState{}};
    for (const QString& line : lines)
        states.append(tokenizeLine(rules, line, states.back()));
    return states;
}

void SyntaxLines::setRules(const SyntaxRules& rules)
{
    // Only the language changes line states; the prelude names affect word classes alone, so a new
    // prelude keeps what is known.
    if (rules.language != currentRules.language)
        forget();
    currentRules = rules;
}

void SyntaxLines::forget()
{
    // Only row 0 stays known; starts keeps its size, and its stale entries are overwritten as rows
    // are learnt again.
    known = resume = kept = 1;
}

void SyntaxLines::follow(const CodeDocument& document)
{
    if (document.revision() == revision)
        return;
    const auto shifts = document.shiftsSince(revision);
    revision = document.revision();
    // Without the shifts since the last revision seen, there is no telling which states moved
    // where, so all of them are forgotten.
    if (!shifts) {
        forget();
        return;
    }
    // Shifting a long run of kept states would cost as much as the document is long; past
    // this many rows it is cheaper to learn them again when someone scrolls there.
    constexpr qsizetype shiftLimit = 4096;
    // For row 10, count 2, inserted 5, with known and kept at 100: lo is 13, hi 100 and delta 3,
    // so starts[13..100) moves to [16..103), resume becomes 16, kept 103 and known 11.
    for (const LineShift& s : *shifts) {
        // Rows whose start state depends only on lines the change left alone, in the
        // numbering before it; a run of them that was right stays a consistent run.
        const qsizetype untouched = s.row + s.count + 1;
        qsizetype lo = untouched;
        qsizetype hi = kept;
        if (lo < known) {
            // Inside the rows known to be right; the run after them is joined to them
            // only once the state at its first row has been checked.
            hi = known;
        } else if (lo < resume) {
            // A run starting below resume would take in stale rows, so only its part from resume
            // on is kept.
            lo = resume;
        }
        // Rows beyond the limit are dropped from the run and learnt again when asked for.
        if (hi - lo > shiftLimit)
            hi = lo + shiftLimit;
        const qsizetype delta = s.inserted - s.count;
        // The start of row s.row depends only on the lines above it, so it stays right.
        known = std::min(known, s.row + 1);
        if (lo < hi) {
            const qsizetype needed = hi + std::max<qsizetype>(0, delta);
            if (qsizetype(starts.size()) < needed)
                starts.resize(size_t(needed));
            if (delta > 0)
                std::copy_backward(starts.begin() + lo, starts.begin() + hi, starts.begin() + hi + delta);
            else if (delta < 0)
                std::copy(starts.begin() + lo, starts.begin() + hi, starts.begin() + lo + delta);
            resume = lo + delta;
            kept = hi + delta;
        } else {
            // Nothing survives to shift: the run is emptied and everything from known on is stale.
            resume = kept = known;
        }
    }
}

LineState SyntaxLines::stateAt(const CodeDocument& document, qsizetype row)
{
    follow(document);
    // row may equal the line count, meaning the state after the last line.
    row = std::clamp<qsizetype>(row, 0, document.size());
    while (known <= row) {
        // The start of row known is the end state of the line before it, tokenized from that
        // line's own start.
        const LineState s = tokenizeLine(currentRules, document[known - 1], starts[size_t(known - 1)]);
        ++tokenized;
        // Once a learnt state equals the first entry of the kept run, each state in the run
        // follows from it as before, so known jumps to kept without tokenizing them: in the
        // example above, if row 16's state comes out as stored, rows 16 to 102 become known at
        // once.
        if (known >= resume && known < kept && starts[size_t(known)] == s) {
            known = kept;
            continue;
        }
        if (qsizetype(starts.size()) <= known)
            starts.resize(size_t(known) + 1);
        starts[size_t(known)] = s;
        ++known;
        // resume and kept never lag behind known, so the run ahead always starts at or after the
        // last learnt row.
        resume = std::max(resume, known);
        kept = std::max(kept, known);
    }
    return starts[size_t(row)];
}

void SyntaxLines::classesOf(const CodeDocument& document, qsizetype row, QList<SyntaxClass>& classes)
{
    if (row < 0 || row >= document.size()) {
        classes.clear();
        return;
    }
    // stateAt learns every start up to row; the line is then tokenized once more to fill classes,
    // and its end state is discarded.
    tokenizeLine(currentRules, document[row], stateAt(document, row), &classes);
}
