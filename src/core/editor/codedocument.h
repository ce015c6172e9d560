// SPDX-License-Identifier: MIT
#pragma once
// The program text as a document: its lines, read freely, and changed only through a few
// operations (replace a line, replace a range of lines) that record each change in the
// history and raise the revision. Undo, redo and the journal all learn from here what
// changed; nothing else writes the lines.

#include "core/base/history.h"
#include "core/base/revision.h"
#include "core/base/textfile.h"
#include "core/editor/codelines.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

// Where the user stood: the cursor, and the file the text belonged to (its name and the
// encoding it was read in). A step of the history restores the cursor, and the file when
// the step changed it (New, Open), so Save never writes an undone text under another name.
struct CodePlace {
    int row = 0;
    int col = 0;
    QString fileName;
    TextEncoding encoding = TextEncoding::Utf8;
    friend bool operator==(const CodePlace&, const CodePlace&) = default;
};

// One recorded change: the lines from row on that were there, and the lines put in their
// place (either list may be empty: an insert, a removal).
// Where the lines moved in one change, for readers that keep something per line (the syntax
// colours' line states): count lines from row on were replaced by inserted lines.
struct LineShift {
    qint64 revisionBefore = 0;
    qsizetype row = 0;
    qsizetype count = 0;
    qsizetype inserted = 0;
};

struct CodeChange {
    int row = 0;
    QStringList before;
    QStringList after;

    qsizetype bytes() const;
    // A later change of exactly the lines this one put in folds into it, so typing on one
    // line keeps the line's first and last text, not one copy per character.
    bool absorb(const CodeChange& later);
};

class CodeDocument {
public:
    using Steps = History<CodeChange, CodePlace>;
    using const_iterator = CodeLines::const_iterator;
    using iterator = const_iterator;
    using value_type = QString;
    using size_type = qsizetype;

    // A document made whole from lines starts with no history, like a file just read.
    CodeDocument() = default;
    CodeDocument(const QStringList& lines) : store(lines) {}
    CodeDocument(QStringList&& lines) : store(std::move(lines)) {}
    CodeDocument(std::initializer_list<QString> lines) : store(lines) {}

    // ---- Reading, as a list of strings ----
    const CodeLines& lines() const { return store; }
    operator QStringList() const { return store.toList(); }
    const QStringList& toList() const { return store.toList(); }
    qsizetype size() const { return store.size(); }
    qsizetype count() const { return store.size(); }
    qsizetype length() const { return store.size(); }
    bool isEmpty() const { return store.isEmpty(); }
    bool empty() const { return store.isEmpty(); }
    const QString& operator[](qsizetype i) const { return store[i]; }
    const QString& at(qsizetype i) const { return store[i]; }
    QString value(qsizetype i, const QString& fallback = QString()) const { return store.value(i, fallback); }
    const QString& front() const { return store.front(); }
    const QString& first() const { return store.front(); }
    const QString& back() const { return store.back(); }
    const QString& last() const { return store.back(); }
    const_iterator begin() const { return store.begin(); }
    const_iterator end() const { return store.end(); }
    const_iterator cbegin() const { return store.begin(); }
    const_iterator cend() const { return store.end(); }
    QStringList mid(qsizetype pos, qsizetype n = -1) const { return store.mid(pos, n); }
    QString join(QStringView separator) const { return store.join(separator); }
    QString join(QChar separator) const { return store.join(separator); }
    friend bool operator==(const CodeDocument& a, const CodeDocument& b) { return a.store == b.store; }
    friend bool operator==(const CodeDocument& a, const QStringList& b) { return a.store == b; }

    // ---- Writing: the only ways in ----
    void replaceLine(qsizetype row, const QString& text);
    // Replaces count lines from row on (count may be 0: an insert) by lines.
    void replaceLines(qsizetype row, qsizetype count, const QStringList& lines);
    void insertLine(qsizetype row, const QString& line) { replaceLines(row, 0, QStringList{line}); }
    void insertLines(qsizetype row, const QStringList& lines) { replaceLines(row, 0, lines); }
    void removeLines(qsizetype row, qsizetype count) { replaceLines(row, count, QStringList()); }
    void appendLine(const QString& line) { insertLine(size(), line); }
    // Every line replaced by lines, as one change (New and Open, which the user may undo).
    void replaceAll(const QStringList& lines) { replaceLines(0, size(), lines); }

    // Changes with every change, undone and redone ones too, and is never given to two
    // texts in one run: equal revisions, equal text (the journal writes on a new one).
    qint64 revision() const { return rev; }
    // The changes from revision `since` to now, oldest first: empty when nothing changed,
    // nullopt when they are no longer known (too many, or another document), so the reader
    // starts afresh. Only the last few are kept: a reader asks after every edit.
    std::optional<QList<LineShift>> shiftsSince(qint64 since) const;

    // ---- Steps of the history ----
    // An edit opens a step where the cursor stands, records its changes, and closes it
    // where the cursor ends; mergeKey and now let typing on one line join the step before.
    void beginStep(const CodePlace& before) { steps.begin(before); }
    void endStep(const CodePlace& after, int mergeKey = 0, qint64 now = 0)
    {
        steps.end(after, mergeKey, now);
    }
    // The next step starts afresh (a command ran, the cursor moved).
    void sealSteps() { steps.seal(); }
    // Takes back or makes again one step: the step, or nullptr when there was none.
    const Steps::Step* undo();
    const Steps::Step* redo();
    const Steps& history() const { return steps; }
    // The history starts empty, with room for byteLimit bytes.
    void resetHistory(qsizetype byteLimit = Steps::defaultByteLimit) { steps = Steps(byteLimit); }

private:
    // Puts lines in place of count lines from row on, recording nothing.
    void apply(qsizetype row, qsizetype count, const QStringList& lines);

    static constexpr qsizetype keptShifts = 32;

    CodeLines store;
    Steps steps;
    QList<LineShift> shifts; // the last keptShifts changes, oldest first
    qint64 rev = nextRevision();
};

QDebug operator<<(QDebug debug, const CodeDocument& lines);
