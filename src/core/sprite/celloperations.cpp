// SPDX-License-Identifier: MIT
#include "core/sprite/celloperations.h"

#include "core/sprite/spriteediting.h"

#include <cstring>

namespace {

// Builds scratchCell from the current cell with source(x, y) giving, for each new pixel,
// the old pixel's index within the cell, then puts it over the current cell as one step.
template <typename Source> void transformCell(SpriteSheet& sheet, SpriteEditing& editing, Source source)
{
    // Reads w and h once for the whole pass. Each index that source returns must lie in 0 to
    // w*h-1, because it reads cell directly.
    const int w = sheet.cellWidth();
    const int h = sheet.cellHeight();
    const char* cell = sheet.cellData(editing.currentCell).data();
    // scratchCell is cellBytes long (allocateSheet sizes it). Building the new cell there keeps
    // every old pixel readable while the new ones are placed.
    char* scratch = editing.scratchCell.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            scratch[y * w + x] = cell[source(x, y)];
    // The step opens only after scratch is complete and before the cell is written, so the write
    // falls inside one step. The step closes when the function returns.
    const SheetStep step(sheet, editing);
    std::memcpy(sheet.cellForWriting(editing.currentCell), scratch, size_t(sheet.cellBytes()));
}

} // namespace

void addCell(SpriteSheet& sheet, SpriteEditing& editing)
{
    // With all slots in use it returns before any step opens, so the history is not touched.
    if (sheet.cellCount() >= SpriteSheet::slotCount)
        return;
    const SheetStep step(sheet, editing);
    // The new cell's index is the old count. With 3 cells, the current cell becomes 3 and the
    // count becomes 4. The step closes at that cell.
    editing.currentCell = sheet.cellCount();
    sheet.setCellCount(sheet.cellCount() + 1);
}

void deleteCell(SpriteSheet& sheet, SpriteEditing& editing)
{
    // The sole remaining cell is never removed, and no step is recorded.
    if (sheet.cellCount() <= 1)
        return;
    const SheetStep step(sheet, editing);
    const int last = sheet.cellCount() - 1;
    // The cells after the current one move down a slot each; the last slot keeps its copy.
    for (int k = editing.currentCell; k < last; ++k)
        std::memcpy(sheet.cellForWriting(k), sheet.cellData(k + 1).data(), size_t(sheet.cellBytes()));
    // With 4 cells and current 1, slots 1 and 2 take cells 2 and 3, and 1 stays current. With
    // current 3 the loop is empty and current falls back to 2.
    if (editing.currentCell == last)
        --editing.currentCell;
    sheet.setCellCount(last);
}

void previousCell(const SpriteSheet& sheet, SpriteEditing& editing)
{
    // With 5 cells, 0 wraps to 4.
    editing.currentCell = editing.currentCell <= 0 ? sheet.cellCount() - 1 : editing.currentCell - 1;
}

void nextCell(const SpriteSheet& sheet, SpriteEditing& editing)
{
    // With 5 cells, 4 wraps to 0.
    editing.currentCell = editing.currentCell + 1 >= sheet.cellCount() ? 0 : editing.currentCell + 1;
}

void copyCurrentCell(const SpriteSheet& sheet, SpriteEditing& editing)
{
    // The sheet is unchanged, so no step is recorded; copyCell is cellBytes long.
    std::memcpy(editing.copyCell.data(), sheet.cellData(editing.currentCell).data(),
                size_t(sheet.cellBytes()));
}

void pasteCell(SpriteSheet& sheet, SpriteEditing& editing)
{
    const SheetStep step(sheet, editing);
    std::memcpy(sheet.cellForWriting(editing.currentCell), editing.copyCell.constData(),
                size_t(sheet.cellBytes()));
}

bool rotateCell(SpriteSheet& sheet, SpriteEditing& editing)
{
    const int n = sheet.cellWidth();
    if (n != sheet.cellHeight())
        return false;
    // New pixel (x, y) takes the old pixel at row x, column n-1-y. With n = 2, new (0,0) is the
    // old top-right pixel. A non-square cell returns before any step opens.
    transformCell(sheet, editing, [n](int x, int y) { return x * n + (n - 1 - y); });
    return true;
}

void flipCellV(SpriteSheet& sheet, SpriteEditing& editing)
{
    const int w = sheet.cellWidth();
    // With w = 8, new column 0 reads old column 7.
    transformCell(sheet, editing, [w](int x, int y) { return y * w + (w - 1 - x); });
}

void flipCellH(SpriteSheet& sheet, SpriteEditing& editing)
{
    const int w = sheet.cellWidth();
    const int h = sheet.cellHeight();
    // With h = 8, new row 0 reads old row 7.
    transformCell(sheet, editing, [w, h](int x, int y) { return (h - 1 - y) * w + x; });
}

void shiftCell(SpriteSheet& sheet, SpriteEditing& editing)
{
    const int w = sheet.cellWidth();
    const int h = sheet.cellHeight();
    // Any value other than 0, 1 or 2 falls to the left case.
    switch (editing.shiftDirection) {
    case 0: // up: the new row y is the old row below it, the top row comes back at the bottom
        transformCell(sheet, editing, [w, h](int x, int y) { return ((y + 1) % h) * w + x; });
        break;
    case 1: // right
        // Adding w keeps the modulo non-negative: new column 0 reads column w-1.
        transformCell(sheet, editing, [w](int x, int y) { return y * w + (x + w - 1) % w; });
        break;
    case 2: // down
        transformCell(sheet, editing, [w, h](int x, int y) { return ((y + h - 1) % h) * w + x; });
        break;
    default: // left
        transformCell(sheet, editing, [w](int x, int y) { return y * w + (x + 1) % w; });
        break;
    }
}

void nextShiftDirection(SpriteEditing& editing)
{
    // After 3 (left) it comes back to 0 (up).
    editing.shiftDirection = std::uint8_t((editing.shiftDirection + 1) % 4);
}

QString shiftDirectionCaption(int shiftDirection)
{
    // Masking with 3 keeps the index within the four letters for any int; 5 gives "R".
    return QString(QLatin1Char("URDL"[shiftDirection & 3]));
}

void eraseCell(SpriteSheet& sheet, SpriteEditing& editing)
{
    const SheetStep step(sheet, editing);
    // Every byte becomes palette index 0.
    std::memset(sheet.cellForWriting(editing.currentCell), 0, size_t(sheet.cellBytes()));
}
