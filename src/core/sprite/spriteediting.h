// SPDX-License-Identifier: MIT
#pragma once
// The Sprite page's editing state around the sheet (the current cell, the tool, the colour,
// the shift direction, the copied cell, the zoom and pan, the gesture in progress, the
// selection and the palette), none of which is part of the document or its history; and
// the steps that change both: allocation, New, undo, redo.

#include "core/sprite/palettes.h"
#include "core/sprite/spriteselection.h"
#include "core/sprite/spritesheet.h"

#include <QByteArray>
#include <QPoint>

#include <cstdint>

// A press-to-release gesture on the canvas: where it began and where the pointer is now,
// in cell pixels (the drag may leave the cell). The selection as it was at the press, so a
// cancelled move puts it back.
struct CanvasStroke {
    bool active = false;
    bool moving = false; // "Se": the press was inside the selection, the drag moves it
    QPoint start;
    QPoint last;
    SheetSelection selectionAtPress;
};

struct SpriteEditing {
    int currentCell = 0;             // the cell shown and edited, 0 to cellCount - 1
    std::uint8_t currentColour = 2;  // the palette index the tools draw with
    std::uint8_t penKind = 0;        // the row of the tool table: 0 Pen, 1 Fill, 2 Replace, ...
    std::uint8_t shiftDirection = 0; // 0 up, 1 right, 2 down, 3 left
    int pixelSize = 1;               // side of one sprite pixel on the canvas; kept >= 1
    int fitPixelSize = 1;            // the pixel size at which the cell fits the canvas
    QPoint viewOffset;               // where the cell's corner is on the canvas (<= 0, 0)
    QByteArray copyCell;             // W x H: the cell "Cp" copied
    QByteArray scratchCell;          // W x H: where rotate, mirror and shift build the new cell
    CanvasStroke stroke;             // the gesture in progress on the canvas
    SheetSelection selection;        // the "Se" rectangle and the pixels lifted from it
    CopiedSelection copiedSelection; // what "Cp" took from a selection
    Palette palette{};
    QString fileName; // the name the sheet is saved under (the window's file name field)

    SheetPlace place() const { return {currentCell, fileName}; }
};

// One user action on the sheet as one step of its history: it opens where the user stands
// when it is made and closes where they stand when it goes. A pen stroke still open (its
// release never came) is closed first, as a step of its own.
class SheetStep {
public:
    SheetStep(SpriteSheet& document, const SpriteEditing& state) : sheet(document), editing(state)
    {
        sheet.endStep(editing.place());
        sheet.beginStep(editing.place());
    }
    ~SheetStep() { sheet.endStep(editing.place()); }
    SheetStep(const SheetStep&) = delete;
    SheetStep& operator=(const SheetStep&) = delete;

private:
    SpriteSheet& sheet;
    const SpriteEditing& editing;
};

// The sheet and the cell buffers for cells of w x h, emptied, the first cell current; the
// history starts afresh. The window lays itself out again for the new pixel size.
void allocateSheet(SpriteSheet& sheet, SpriteEditing& editing, int w, int h);

// "New": every slot zeroed, one cell, the first current, no name; one step, so "Un" brings
// the old sheet and its name back. The copied cell, colour, tool and direction stay.
void clearSheet(SpriteSheet& sheet, SpriteEditing& editing);

// "Un" and a long press on it: one step back or forth, the current cell with it. False when
// there was none; a stroke still open is closed first, so it is what "Un" takes back.
bool undoSheetStep(SpriteSheet& sheet, SpriteEditing& editing);
bool redoSheetStep(SpriteSheet& sheet, SpriteEditing& editing);
