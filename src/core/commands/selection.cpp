// SPDX-License-Identifier: MIT
#include "core/commands/selection.h"

#include "core/base/textfile.h"
#include "core/commands/basicediting.h"
#include "core/commands/linecommands.h"

#include <algorithm>

QString clipText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QLatin1StringView("\r\n");
    }
    return text;
}

namespace {

// The selection runs from the mark through the character under the cursor; a mark after
// the cursor selects nothing.
QStringList selectedLines(const TextModel& t)
{
    QStringList lines;
    const QString& cursorLine = t.cursorLine();
    // A mark on the cursor row at or before the cursor takes the span of that line. A mark on an
    // earlier row takes the rest of the mark line, all lines between, and the cursor line up to
    // charEnd. A mark after the cursor falls through and yields an empty list.
    if (t.markRow == t.cursorRow && t.markCol <= t.cursorCol) {
        lines = splitLines(cursorLine.mid(t.markCol, charEnd(cursorLine, t.cursorCol) - t.markCol));
    } else if (t.markRow < t.cursorRow) {
        lines = splitLines(t.codeLines[t.markRow].mid(t.markCol));
        for (int row = t.markRow + 1; row < t.cursorRow; ++row)
            lines.append(t.codeLines[row]);
        lines.append(cursorLine.left(charEnd(cursorLine, t.cursorCol)));
    }
    return lines;
}

void putOnClipboard(CommandContext& ctx)
{
    // Without a setter, only clipLines keeps the copy.
    if (ctx.clipboard.setText)
        ctx.clipboard.setText(clipText(ctx.clipLines));
}

} // namespace

void toggleSelection(CommandContext& ctx, CommandEffects&)
{
    TextModel& t = ctx.text;
    // The mark is reset to the cursor on every toggle, so the next selection starts where the
    // cursor is.
    t.selecting = !t.selecting;
    t.markRow = t.cursorRow;
    t.markCol = t.cursorCol;
}

void copySelection(CommandContext& ctx, CommandEffects& fx)
{
    ctx.clipLines = selectedLines(ctx.text);
    putOnClipboard(ctx);
    fx.keyboard = KeyboardChange::ResetPage;
    ctx.text.selecting = false;
}

void cutSelection(CommandContext& ctx, CommandEffects& fx)
{
    TextModel& t = ctx.text;
    ctx.clipLines = selectedLines(t);
    fx.keyboard = KeyboardChange::ResetPage;
    t.selecting = false;
    // This test mirrors the one in selectedLines, so exactly what was copied into clipLines is
    // removed. A mark after the cursor removes nothing, and the clipboard then gets the empty
    // text.
    if (t.markRow == t.cursorRow && t.markCol <= t.cursorCol) {
        const int end = charEnd(t.cursorLine(), t.cursorCol);
        t.codeLines.replaceLine(t.cursorRow, QString(t.cursorLine()).remove(t.markCol, end - t.markCol));
        // The cursor goes back to the mark, clamped in case markCol lay past the end of the
        // shortened line.
        t.cursorCol = std::min(t.markCol, int(t.cursorLine().size()));
    } else if (t.markRow < t.cursorRow) {
        const QString tail = t.cursorLine().mid(charEnd(t.cursorLine(), t.cursorCol));
        // The rows from markRow to cursorRow collapse to two lines: the head of the mark line and
        // what follows the cursor's character. For example, mark (0,2) on "abcd" and cursor (2,1)
        // on "wxyz" leave "ab" and "yz", which backspace at (1,0) joins into "abyz".
        t.codeLines.replaceLines(t.markRow, t.cursorRow - t.markRow + 1,
                                 {t.codeLines[t.markRow].left(t.markCol), tail});
        t.cursorRow = t.markRow + 1;
        t.cursorCol = 0;
        // The rest of the cursor line joins the kept head of the mark line.
        CommandEffects ignored;
        backspace(ctx, ignored);
    }
    putOnClipboard(ctx);
}

void paste(CommandContext& ctx, CommandEffects& fx)
{
    TextModel& t = ctx.text;
    const QString text = ctx.clipboard.getText ? ctx.clipboard.getText() : QString();
    if (text.isEmpty()) {
        // With an empty clipboard nothing is pasted, and the command reports that no closing steps
        // are needed.
        fx.closingSteps = false;
        return;
    }
    ctx.clipLines = splitLines(text);
    if (ctx.clipLines.size() == 1) {
        QString line = t.cursorLine();
        // The column is clamped so an insert past the end of the line appends to it. The cursor
        // then sits just after the pasted text.
        const int col = std::min(t.cursorCol, int(line.size()));
        line.insert(col, ctx.clipLines.front());
        t.codeLines.replaceLine(t.cursorRow, line);
        t.cursorCol = col + int(ctx.clipLines.front().size());
        return;
    }
    // Several lines go below the cursor line, which is never split.
    insertLines(t, t.cursorRow + 1, ctx.clipLines);
    t.cursorRow += int(ctx.clipLines.size());
    // The cursor ends at the end of the last pasted line.
    t.cursorCol = int(t.cursorLine().size());
}

void undoStep(CommandContext& ctx, CommandEffects&)
{
    undoEdit(ctx.text);
}

void redoStep(CommandContext& ctx, CommandEffects&)
{
    redoEdit(ctx.text);
}

void selectAll(CommandContext& ctx, CommandEffects&)
{
    TextModel& t = ctx.text;
    t.selecting = true;
    t.markRow = 0;
    t.markCol = 0;
    t.cursorRow = t.lineCount() - 1;
    t.cursorCol = int(t.cursorLine().size());
}
