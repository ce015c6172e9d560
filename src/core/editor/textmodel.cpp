// SPDX-License-Identifier: MIT
#include "core/editor/textmodel.h"

#include <algorithm>

void resetCursor(TextModel& model)
{
    model.cursorCol = 0;
    model.cursorRow = 0;
    model.leftCol = 0;
    model.topRow = 0;
}

void insertAtCursor(TextModel& model, const QString& text)
{
    QString line = model.codeLines[model.cursorRow];
    line.insert(std::min<qsizetype>(model.cursorCol, line.size()), text);
    model.codeLines.replaceLine(model.cursorRow, line);
    model.cursorCol += int(text.size());
    scrollToCursor(model);
}

void scrollToCursor(TextModel& model)
{
    // The stepwise rule (one row or column per step, rows first) settles exactly where
    // clamping puts it, so it is computed directly: a jump costs what one step costs.
    const int rows = std::max(1, model.viewRows);
    const int cols = std::max(1, model.viewCols);
    if (model.cursorRow < model.topRow)
        model.topRow = model.cursorRow;
    else if (model.cursorRow >= model.topRow + rows)
        model.topRow = model.cursorRow - rows + 1;
    if (model.cursorCol < model.leftCol)
        model.leftCol = model.cursorCol;
    else if (model.cursorCol >= model.leftCol + cols)
        model.leftCol = model.cursorCol - cols + 1;
}

namespace {

void restorePlace(TextModel& model, const CodePlace& place, const CodePlace& other)
{
    // A step's place always lies in the text it restores; the clamp guards the invariant.
    model.cursorRow = std::clamp(place.row, 0, std::max(0, model.lineCount() - 1));
    model.cursorCol = charStart(model.codeLines.value(model.cursorRow), place.col);
    // Only a step that changed the file (New, Open) gives its name back: a name typed since
    // an ordinary edit stays.
    if (place.fileName != other.fileName || place.encoding != other.encoding) {
        model.fileName = place.fileName;
        model.encoding = place.encoding;
    }
}

} // namespace

bool undoEdit(TextModel& model)
{
    const CodeDocument::Steps::Step* step = model.codeLines.undo();
    if (step)
        restorePlace(model, step->before, step->after);
    return step != nullptr;
}

bool redoEdit(TextModel& model)
{
    const CodeDocument::Steps::Step* step = model.codeLines.redo();
    if (step)
        restorePlace(model, step->after, step->before);
    return step != nullptr;
}

void updateViewMetrics(TextModel& model, int widthSetting, int viewWidth, int viewHeight)
{
    model.viewCols = std::max(1, widthSetting);
    model.cellSize = std::max(1, viewWidth / model.viewCols);
    model.viewRows = std::max(1, viewHeight / model.cellSize);
}

void setCodeLines(TextModel& model, const TextFile& file)
{
    model.codeLines.replaceAll(file.lines.isEmpty() ? QStringList{QString()} : file.lines);
    model.encoding = file.encoding;
}

int charEnd(const QString& line, int col)
{
    const int n = int(line.size());
    if (col >= n)
        return n;
    col = std::max(col, 0);
    return col + (line[col].isHighSurrogate() && col + 1 < n && line[col + 1].isLowSurrogate() ? 2 : 1);
}

int charBefore(const QString& line, int col)
{
    col = std::min(col, int(line.size()));
    if (col <= 0)
        return 0;
    return col - (col >= 2 && line[col - 1].isLowSurrogate() && line[col - 2].isHighSurrogate() ? 2 : 1);
}

int charStart(const QString& line, int col)
{
    col = std::clamp(col, 0, int(line.size()));
    if (col > 0 && col < line.size() && line[col].isLowSurrogate() && line[col - 1].isHighSurrogate())
        --col;
    return col;
}
