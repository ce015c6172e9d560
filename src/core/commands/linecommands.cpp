// SPDX-License-Identifier: MIT
#include "core/commands/linecommands.h"

#include "core/commands/spritedata.h"

#include <algorithm>

// Inserts the lines so that the first one takes the index row. The line that was there and every
// line below it move down by lines.size(), which is why callers that insert at the cursor row then
// advance cursorRow by that count.
void insertLines(TextModel& text, int row, const QStringList& lines)
{
    text.codeLines.insertLines(row, lines);
}

// Reads the run of digits just before the cursor, deletes it and moves to that line number. For
// example, "abc42" with the cursor at column 5 gives start 3 and n 42; the line becomes "abc" and
// the cursor goes to row 41, clamped. Nothing happens when no digit precedes the cursor.
void jumpToLineNumber(CommandContext& ctx, CommandEffects& fx)
{
    TextModel& t = ctx.text;
    QString line = t.cursorLine();
    const int end = std::min(t.cursorCol, int(line.size()));
    int start = end;
    while (start > 0 && line[start - 1] >= u'0' && line[start - 1] <= u'9')
        --start;
    if (start == end)
        return;
    // A number that names no line jumps to the nearest one: 0 to the first line, anything
    // past the end (however many digits) to the last.
    qint64 n = 0;
    // The loop stops as soon as n exceeds the line count, so a long run of digits cannot overflow.
    // For example, with 3 lines, "99999999999" stops at n = 99, which the clamp below turns into
    // the last line.
    for (int i = start; i < end && n <= t.lineCount(); ++i)
        n = n * 10 + (line[i].unicode() - u'0');
    line.remove(start, end - start);
    t.codeLines.replaceLine(t.cursorRow, line);
    t.cursorCol = start;
    t.cursorRow = int(std::clamp<qint64>(n - 1, 0, t.lineCount() - 1));
    // The column where the digits began carries over to the target line and is passed through
    // charStart with that line.
    t.cursorCol = charStart(t.cursorLine(), t.cursorCol);
    fx.keyboard = KeyboardChange::ResetPage;
}

void deleteLine(CommandContext& ctx, CommandEffects&)
{
    TextModel& t = ctx.text;
    if (t.lineCount() > 1) {
        t.codeLines.removeLines(t.cursorRow, 1);
        // Removing the bottom line leaves the cursor one past the end. For example, with 3 lines
        // and row 2 removed, the count becomes 2 and the cursor moves to row 1.
        if (t.cursorRow == t.lineCount())
            --t.cursorRow;
    } else {
        // The only line is emptied rather than removed, so the text always keeps at least one
        // line.
        t.codeLines.replaceLine(0, QString());
    }
    t.cursorCol = 0;
}

void copyLine(CommandContext& ctx, CommandEffects&)
{
    TextModel& t = ctx.text;
    // The copy is inserted at the cursor row, pushing the original down, and the increment keeps
    // the cursor on the lower of the two identical lines.
    t.codeLines.insertLine(t.cursorRow, t.cursorLine());
    ++t.cursorRow;
}

namespace {

// Inserts a copy of original just below the cursor with every 'x' replaced by to, then moves the
// cursor onto the copy.
void addReplacedCopy(TextModel& t, const QString& original, QChar to)
{
    QString copy = original;
    copy.replace(u'x', to);
    t.codeLines.insertLine(t.cursorRow + 1, copy);
    ++t.cursorRow;
}

} // namespace

void copyLineXtoY(CommandContext& ctx, CommandEffects&)
{
    addReplacedCopy(ctx.text, ctx.text.cursorLine(), u'y');
}

void copyLineXtoYZ(CommandContext& ctx, CommandEffects&)
{
    // The line is taken before the first copy because that call moves the cursor. For example,
    // "x=1" becomes "x=1", "y=1", "z=1" with the cursor on the z line.
    const QString original = ctx.text.cursorLine();
    addReplacedCopy(ctx.text, original, u'y');
    addReplacedCopy(ctx.text, original, u'z');
}

void insertSpriteData(CommandContext& ctx, CommandEffects&)
{
    // The lines go above the cursor line, which keeps the cursor and moves down with it.
    const QStringList lines = spriteDataLines(ctx.sheet, ctx.lang);
    insertLines(ctx.text, ctx.text.cursorRow, lines);
    ctx.text.cursorRow += int(lines.size());
}
