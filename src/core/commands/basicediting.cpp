// SPDX-License-Identifier: MIT
#include "core/commands/basicediting.h"

#include <algorithm>

namespace {

// A column taken from another line may fall inside one of this line's characters.
void limitColumn(TextModel& t)
{
    // Used after cursorUp and cursorDown, which keep the column when they change rows.
    t.cursorCol = charStart(t.cursorLine(), t.cursorCol);
}

} // namespace

void cursorUp(CommandContext& ctx, CommandEffects&)
{
    TextModel& t = ctx.text;
    // On the first row the row stays, but the column is still limited to this line.
    if (t.cursorRow > 0)
        --t.cursorRow;
    // No goal column: a short line on the way shortens the column for good.
    limitColumn(t);
}

void cursorDown(CommandContext& ctx, CommandEffects&)
{
    TextModel& t = ctx.text;
    // On the last row the cursor stays. Through runCaption the document always holds at least one
    // line, so lineCount() - 1 is never negative.
    if (t.cursorRow < t.lineCount() - 1)
        ++t.cursorRow;
    limitColumn(t);
}

void cursorLeft(CommandContext& ctx, CommandEffects&)
{
    TextModel& t = ctx.text;
    // Inside the line, charBefore gives the new column. At column 0 the cursor wraps to the end of
    // the previous line, and at the very start of the text nothing moves.
    if (t.cursorCol > 0) {
        t.cursorCol = charBefore(t.cursorLine(), t.cursorCol);
    } else if (t.cursorRow > 0) {
        --t.cursorRow;
        t.cursorCol = int(t.cursorLine().size());
    }
}

void cursorRight(CommandContext& ctx, CommandEffects&)
{
    TextModel& t = ctx.text;
    // At or past the line's end the cursor wraps to column 0 of the next line. At the end of the
    // last line nothing moves.
    if (t.cursorCol < t.cursorLine().size()) {
        t.cursorCol = charEnd(t.cursorLine(), t.cursorCol);
    } else if (t.cursorRow < t.lineCount() - 1) {
        ++t.cursorRow;
        t.cursorCol = 0;
    }
}

void lineStart(CommandContext& ctx, CommandEffects&)
{
    ctx.text.cursorCol = 0;
    // Resetting leftCol scrolls the view back to column 0. lineEnd and lastLineStart leave leftCol
    // as it is.
    ctx.text.leftCol = 0;
}

void lineEnd(CommandContext& ctx, CommandEffects&)
{
    ctx.text.cursorCol = int(ctx.text.cursorLine().size());
}

void fileStart(CommandContext& ctx, CommandEffects&)
{
    ctx.text.cursorRow = 0;
    ctx.text.cursorCol = 0;
    ctx.text.leftCol = 0;
}

void lastLineStart(CommandContext& ctx, CommandEffects&)
{
    ctx.text.cursorRow = ctx.text.lineCount() - 1;
    ctx.text.cursorCol = 0;
}

void breakLine(CommandContext& ctx, CommandEffects&)
{
    TextModel& t = ctx.text;
    QString line = t.cursorLine();
    // The indentation counts the leading spaces of the whole line, wherever the cursor is.
    const qsizetype indent =
        std::find_if(line.cbegin(), line.cend(), [](QChar c) { return c != u' '; }) - line.cbegin();
    // Example: line "  foo bar" with the cursor at 5, the space before "bar". indent is 2 and
    // start skips to 6, so the line becomes "  foo" and the new line "  bar", and the cursor goes
    // to row + 1, column 2. Units up to 32 after the cursor (spaces, tabs, controls) are dropped.
    // With the cursor at or past the end, the new line holds only the indentation.
    QString newLine(indent, u' ');
    if (t.cursorCol < line.size()) {
        qsizetype start = t.cursorCol;
        while (start < line.size() && line[start].unicode() <= 32)
            ++start;
        newLine += QStringView(line).mid(start);
        line.truncate(t.cursorCol);
    }
    t.codeLines.replaceLines(t.cursorRow, 1, {line, newLine});
    ++t.cursorRow;
    t.cursorCol = int(indent);
}

void backspace(CommandContext& ctx, CommandEffects&)
{
    TextModel& t = ctx.text;
    if (t.cursorCol > 0) {
        // Inside a line, the whole character before the cursor is removed, from charBefore up to
        // the cursor.
        const int start = charBefore(t.cursorLine(), t.cursorCol);
        t.codeLines.replaceLine(t.cursorRow, QString(t.cursorLine()).remove(start, t.cursorCol - start));
        t.cursorCol = start;
    } else if (t.cursorRow > 0) {
        // The joined text is built before the row moves. The column is taken from the previous
        // line before replaceLines merges it, so the cursor lands at the join. Example: "ab" and
        // "cd" become "abcd" with the cursor at 2.
        const QString joined = t.codeLines[t.cursorRow - 1] + t.cursorLine();
        --t.cursorRow;
        t.cursorCol = int(t.cursorLine().size());
        t.codeLines.replaceLines(t.cursorRow, 2, {joined});
    } else if (!t.cursorLine().isEmpty()) {
        // At row 0, column 0 with text on the line, the first character is removed, up to charEnd
        // of column 0.
        t.codeLines.replaceLine(0, t.cursorLine().mid(charEnd(t.cursorLine(), 0)));
    }
}

void deleteForward(CommandContext& ctx, CommandEffects&)
{
    TextModel& t = ctx.text;
    // At or past the end of a line that has a successor, the next line is joined onto this one and
    // the cursor stays. At the end of the last line nothing happens.
    if (t.cursorCol >= t.cursorLine().size() && t.cursorRow < t.lineCount() - 1) {
        t.codeLines.replaceLines(t.cursorRow, 2, {t.cursorLine() + t.codeLines[t.cursorRow + 1]});
    } else if (t.cursorCol < t.cursorLine().size()) {
        const int end = charEnd(t.cursorLine(), t.cursorCol);
        t.codeLines.replaceLine(t.cursorRow, QString(t.cursorLine()).remove(t.cursorCol, end - t.cursorCol));
    }
}

void toggleShift(CommandContext&, CommandEffects& fx)
{
    fx.keyboard = KeyboardChange::ToggleShift;
}

void toggleMaximized(CommandContext&, CommandEffects& fx)
{
    fx.toggleMaximized = true;
}

void insertAmpersand(CommandContext& ctx, CommandEffects&)
{
    // The key shows one ampersand only when its caption doubles it.
    insertText(ctx.text, QStringLiteral("&"));
}

void insertText(TextModel& t, const QString& caption)
{
    QString line = t.cursorLine();
    // The insert position is clamped, because the column may lie past the line's end. Example:
    // line "ab", column 5, caption "x" gives "abx", and the cursor goes to min(6, 3) = 3.
    line.insert(std::min<qsizetype>(t.cursorCol, line.size()), caption);
    // A character outside the 16-bit range arrives as two code units; the cursor passes both.
    t.cursorCol = std::min(t.cursorCol + int(caption.size()), int(line.size()));
    t.codeLines.replaceLine(t.cursorRow, line);
}
