// SPDX-License-Identifier: MIT
#include "core/sprite/spriteediting.h"

void allocateSheet(SpriteSheet& sheet, SpriteEditing& editing, int w, int h)
{
    sheet.allocate(w, h);
    editing.copyCell = QByteArray(sheet.cellBytes(), '\0');
    editing.scratchCell = QByteArray(sheet.cellBytes(), '\0');
    editing.currentCell = 0;
    editing.stroke = CanvasStroke{};
    setDownSelection(editing);
    editing.copiedSelection = CopiedSelection{};
}

void clearSheet(SpriteSheet& sheet, SpriteEditing& editing)
{
    setDownSelection(editing);
    const SheetStep step(sheet, editing);
    sheet.clear();
    editing.currentCell = 0;
    editing.fileName.clear();
}

namespace {

void restorePlace(SpriteEditing& editing, const SheetPlace& place, const SheetPlace& other)
{
    editing.currentCell = place.cell;
    // Only a step that changed the name gives it back: a name typed since stays.
    if (place.fileName != other.fileName)
        editing.fileName = place.fileName;
}

} // namespace

bool undoSheetStep(SpriteSheet& sheet, SpriteEditing& editing)
{
    // The lifted pixels and what lay under them belong to the sheet as it is now.
    setDownSelection(editing);
    editing.stroke = CanvasStroke{};
    sheet.endStep(editing.place());
    const SheetHistory::Step* step = sheet.undo();
    if (step)
        restorePlace(editing, step->before, step->after);
    return step != nullptr;
}

bool redoSheetStep(SpriteSheet& sheet, SpriteEditing& editing)
{
    setDownSelection(editing);
    editing.stroke = CanvasStroke{};
    sheet.endStep(editing.place());
    const SheetHistory::Step* step = sheet.redo();
    if (step)
        restorePlace(editing, step->after, step->before);
    return step != nullptr;
}
