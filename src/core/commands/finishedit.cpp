// SPDX-License-Identifier: MIT
#include "core/commands/finishedit.h"

#include <algorithm>

void startEdit(TextModel& text)
{
    // Each call must be followed by finishEdit, which closes the step begun here.
    text.codeLines.beginStep(text.cursor());
}

EditEffects finishEdit(TextModel& text, const EditClose& close)
{
    // The text counts as modified even when nothing is shown afterwards.
    if (close.textEdited)
        text.modified = true;
    EditEffects fx;
    if (close.path == EditPath::Drag)
        return fx.repaint = close.show, fx;
    text.codeLines.endStep(text.cursor(), close.mergeKey, close.now);
    // A zero merge key seals the steps, so the next edit cannot merge into this one.
    if (close.mergeKey == 0)
        text.codeLines.sealSteps();
    if (!close.show)
        return fx;
    fx.repaint = true;
    if (close.followCursor)
        scrollToCursor(text);
    fx.showLineNumber = true;
    // The label is 1-based: row 0 shows "1".
    fx.lineLabel = QString::number(text.cursorRow + 1);
    return fx;
}

bool tapCursor(TextModel& text, double x, double y)
{
    if (text.codeLines.isEmpty())
        return false;
    // The cell size is at least 1, so the divisions never divide by zero.
    const int cell = std::max(1, text.cellSize);
    text.cursorCol = int(x / cell + text.leftCol);
    text.cursorRow = std::clamp(int(y / cell + text.topRow), 0, text.lineCount() - 1);
    text.cursorCol =
        charStart(text.cursorLine(), std::min(text.cursorCol, int(text.cursorLine().size()) - 1));
    return true;
}

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

bool selectWordAt(TextModel& text, double x, double y)
{
    // Negative points are rejected, because int() truncates toward zero and would map -0.5 to cell
    // 0.
    if (text.codeLines.isEmpty() || x < 0 || y < 0)
        return false;
    const int cell = std::max(1, text.cellSize);
    const int row = int(y / cell + text.topRow);
    const int col = int(x / cell + text.leftCol);
    // A row below the text is rejected, where tapCursor would clamp it.
    if (row >= text.lineCount())
        return false;
    const QString& line = text.codeLines[row];
    if (col >= line.size() || !isWordChar(line[col]))
        return false;
    // Example: line "foo_bar+1" tapped at column 2 grows to start 0 and end 7, so markCol is 0 and
    // cursorCol is 6.
    int start = col;
    while (start > 0 && isWordChar(line[start - 1]))
        --start;
    int end = col + 1;
    while (end < line.size() && isWordChar(line[end]))
        ++end;
    text.selecting = true;
    text.markRow = text.cursorRow = row;
    text.markCol = start;
    // The cursor cell is part of what "Cp", "Ct" and the inverted cells take.
    text.cursorCol = end - 1;
    return true;
}

bool dragView(TextModel& text, ViewDrag& drag, double x, double y)
{
    // The first call only records where the drag began and reports no scroll.
    if (!drag.active) {
        drag.active = true;
        drag.startX = int(x);
        drag.startY = int(y);
        return false;
    }
    const double cell = std::max(1, text.cellSize);
    // Both offsets are measured from the start point and added to the current scroll, then clamped
    // at 0. Example: startX 100, x 70, cell 10 adds 3 to leftCol.
    text.leftCol = std::max(0, int((drag.startX - x) / cell + text.leftCol));
    text.topRow = std::max(0, int((drag.startY - y) / cell + text.topRow));
    return true;
}
