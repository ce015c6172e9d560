// SPDX-License-Identifier: MIT
#include "core/sprite/spriteediting.h"

void allocateSheet(SpriteSheet& sheet, SpriteEditing& editing, int w, int h)
{
    sheet.allocate(w, h);
    editing.copyCell = QByteArray(sheet.cellBytes(), '\0');
    editing.scratchCell = QByteArray(sheet.cellBytes(), '\0');
    editing.currentCell = 0;
}

void clearSheet(SpriteSheet& sheet, SpriteEditing& editing)
{
    const SheetStep step(sheet, editing);
    sheet.clear();
    editing.currentCell = 0;
}

bool undoSheetStep(SpriteSheet& sheet, SpriteEditing& editing)
{
    sheet.endStep(editing.currentCell);
    const std::optional<int> cell = sheet.undo();
    if (cell)
        editing.currentCell = *cell;
    return cell.has_value();
}

bool redoSheetStep(SpriteSheet& sheet, SpriteEditing& editing)
{
    sheet.endStep(editing.currentCell);
    const std::optional<int> cell = sheet.redo();
    if (cell)
        editing.currentCell = *cell;
    return cell.has_value();
}
