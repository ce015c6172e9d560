// SPDX-License-Identifier: MIT
#pragma once
// A text model with its command state, drawn and dumped as text with the cursor as "|",
// so a whole editing state is compared in one QCOMPARE.

#include "core/commands/dispatcher.h"
#include "core/sprite/spritesheet.h"

#include <QStringList>
#include <QTest>

struct EditorFixture {
    TextModel text;
    CommandState state;
    QStringList clipLines;
    QStringList keywords;
    SpriteSheet sheet;
    QString lang = QStringLiteral("0");
    QString templatesDir;
    QString clipboard; // the platform clipboard
    bool hasClipboard = true;
    CommandEffects last;

    // "ab|c\nde": two lines, the cursor before c; a "\u00AB" (left guillemet) marks the selection mark.
    explicit EditorFixture(const QString& drawn)
    {
        text.viewRows = 10;
        text.viewCols = 32;
        text.cellSize = 8;
        load(drawn);
    }

    void load(const QString& drawn)
    {
        QStringList lines = drawn.split(u'\n');
        for (int row = 0; row < lines.size(); ++row) {
            QString& line = lines[row];
            const qsizetype cursor = line.indexOf(u'|');
            const qsizetype mark = line.indexOf(u'\u00AB');
            if (cursor >= 0) {
                text.cursorRow = row;
                text.cursorCol = int(cursor - (mark >= 0 && mark < cursor));
            }
            if (mark >= 0) {
                text.markRow = row;
                text.markCol = int(mark - (cursor >= 0 && cursor < mark));
            }
            line.remove(u'|');
            line.remove(u'\u00AB');
        }
        text.codeLines = lines;
    }

    QString dump() const
    {
        QStringList lines = text.codeLines;
        if (text.cursorRow >= 0 && text.cursorRow < lines.size())
            lines[text.cursorRow].insert(qMin<qsizetype>(text.cursorCol, lines[text.cursorRow].size()), u'|');
        return lines.join(u'\n');
    }

    CommandContext context()
    {
        ClipboardAccess access;
        if (hasClipboard) {
            access.setText = [this](const QString& s) { clipboard = s; };
            access.getText = [this] { return clipboard; };
        }
        return CommandContext{text, state, clipLines, keywords, sheet, lang, templatesDir, access};
    }

    CommandEffects press(const QString& caption)
    {
        CommandContext ctx = context();
        return last = runCaption(ctx, caption);
    }

    void press(const QStringList& captions)
    {
        for (const QString& c : captions)
            press(c);
    }
};

// "Un" (or "Rd") until the history has nothing more to give.
inline void pressWhileItWorks(EditorFixture& f, const QString& caption)
{
    const auto& history = f.text.codeLines.history();
    while (caption == u"Un" ? history.canUndo() : history.canRedo())
        f.press(caption);
}

// The body of every table of "before", "captions" and "after": the captions pressed on the
// drawn text give the drawn result; "Un" until nothing is left gives the drawn text back,
// then "Rd" until nothing is left the result again. A row of one caption that changed the
// text is one step, so its cursor comes back too.
inline void checkPressTable()
{
    QFETCH(QString, before);
    QFETCH(QStringList, captions);
    QFETCH(QString, after);
    EditorFixture f(before);
    f.press(captions);
    QCOMPARE(f.dump(), after);
    if (captions.contains(u"Un") || captions.contains(u"Rd"))
        return; // the row is about undo itself

    const EditorFixture start(before);
    const bool oneStep = captions.size() == 1 && f.text.codeLines.history().undoCount() == 1;
    pressWhileItWorks(f, QStringLiteral("Un"));
    if (oneStep)
        QCOMPARE(f.dump(), start.dump());
    else
        QCOMPARE(f.text.codeLines.toList(), start.text.codeLines.toList());
    pressWhileItWorks(f, QStringLiteral("Rd"));
    if (oneStep)
        QCOMPARE(f.dump(), after);
    else
        QCOMPARE(f.text.codeLines.toList(), EditorFixture(after).text.codeLines.toList());
}
