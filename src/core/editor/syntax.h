// SPDX-License-Identifier: MIT
#pragma once
// The syntax colours' tokenizer: gives each character of a line its class (keyword, number,
// string, comment, the console's API, the prelude's functions, operator, plain text) in the
// language of the console target, and keeps the state that crosses lines (block comments,
// Lua long strings, JavaScript template strings) per line start, so that an edit
// re-tokenizes from its first changed row only as far as a line start's state changes.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>
#include <vector>

class CodeDocument;

enum class SyntaxClass : quint8 { Plain, Keyword, Number, String, Comment, Api, Prelude, Operator };
inline constexpr int syntaxClassCount = 8;

enum class SyntaxLanguage : quint8 { JavaScript, Lua53, Lua51, Pixilang };

// What a line inherits from the lines above it.
struct LineState {
    enum Kind : quint8 {
        Code,
        BlockComment, // JavaScript and Pixilang /* */
        LongComment,  // Lua --[==[ ]==], level '=' signs
        LongString,   // Lua [==[ ]==], level '=' signs
        Template,     // inside a JavaScript `template`
        TemplateCode, // inside ${ } of a template, level open braces deep
    };
    Kind kind = Code;
    quint8 level = 0;
    friend bool operator==(LineState, LineState) = default;
};

// One language's words; every list sorted (by UTF-16 code units) for a binary search.
struct SyntaxWords {
    std::span<const char* const> keywords;
    std::span<const char* const> api;
};
const SyntaxWords& syntaxWords(SyntaxLanguage language);

// What the tokenizer needs to know of a target: its language and the function names of
// its prelude file.
struct SyntaxRules {
    SyntaxLanguage language = SyntaxLanguage::JavaScript;
    QStringList preludeNames; // sorted

    friend bool operator==(const SyntaxRules&, const SyntaxRules&) = default;
};

// The names of the functions a prelude defines ("function name" in JavaScript and Lua,
// "fn name" in Pixilang), sorted, each once.
QStringList preludeFunctionNames(SyntaxLanguage language, const QString& preludeText);

// Tokenizes one line from its start state; classes, when given, receives one class per
// UTF-16 code unit of the line. Returns the state at the line's end.
LineState tokenizeLine(const SyntaxRules& rules, QStringView line, LineState start,
                       QList<SyntaxClass>* classes = nullptr);

// The state at the start of every line and after the last one, tokenizing the whole text
// from the top: the slow, obviously right result the incremental one is checked against.
QList<LineState> tokenizeAll(const SyntaxRules& rules, const QStringList& lines);

// The line states of one document, learnt lazily: only up to the last row anyone asked
// for, and after an edit again only from its first changed row and only until a line
// start's state comes out as it was. Nothing here grows with the document on an edit.
class SyntaxLines {
public:
    // The language (and the prelude's names) the classes are given in; another language
    // forgets the states.
    void setRules(const SyntaxRules& rules);
    const SyntaxRules& rules() const { return currentRules; }

    // The state at the start of row (row = line count: after the last line).
    LineState stateAt(const CodeDocument& document, qsizetype row);
    // The classes of row's characters.
    void classesOf(const CodeDocument& document, qsizetype row, QList<SyntaxClass>& classes);

    // Lines tokenized to learn states since the start; benchmarks and tests read it.
    qint64 linesTokenized() const { return tokenized; }
    // The rows from the top whose states are known right now.
    qsizetype rowsKnown() const { return known; }

private:
    void follow(const CodeDocument& document);
    void forget();

    SyntaxRules currentRules;
    // starts[i] is the state at the start of row i. [0, known) is right for the text as
    // it is; [resume, kept) is a run that was right before an edit above it and is still
    // right as soon as the state at its first row is; whatever lies between is stale.
    std::vector<LineState> starts{LineState{}};
    qsizetype known = 1;
    qsizetype resume = 1;
    qsizetype kept = 1;
    qint64 revision = -1;
    qint64 tokenized = 0;
};
