// SPDX-License-Identifier: MIT
#pragma once
// The cell buttons of the Sprite page: add, delete, step, copy, paste, rotate, mirror,
// shift, erase. Each that changes the sheet is one step of its history; rotate, the mirrors
// and the shift build the new cell in scratchCell first, so the source is never overwritten
// while it is read. Moving between cells and "Cp" change only the editing state.

#include <QString>

class SpriteSheet;
struct SpriteEditing;

// "Ad": appends a cell after the last one and makes it current; at 256 cells nothing
// happens. The new cell shows whatever its slot last held.
void addCell(SpriteSheet& sheet, SpriteEditing& editing);
// "Dl": removes the current cell (the last cell cannot go); the cells after it move down.
void deleteCell(SpriteSheet& sheet, SpriteEditing& editing);
// "<-" and "->": the previous and next cell, wrapping around.
void previousCell(const SpriteSheet& sheet, SpriteEditing& editing);
void nextCell(const SpriteSheet& sheet, SpriteEditing& editing);
// "Cp": the current cell into copyCell.
void copyCurrentCell(const SpriteSheet& sheet, SpriteEditing& editing);
// "Ps": copyCell over the current cell.
void pasteCell(SpriteSheet& sheet, SpriteEditing& editing);
// "Rt": a quarter turn anticlockwise. A non-square cell (only a hand-made file gives one)
// does not fit its own frame turned, so it is left as it is; false then.
bool rotateCell(SpriteSheet& sheet, SpriteEditing& editing);
// "Fv": mirrored left-right.
void flipCellV(SpriteSheet& sheet, SpriteEditing& editing);
// "Fh": mirrored top-bottom.
void flipCellH(SpriteSheet& sheet, SpriteEditing& editing);
// "Sh": every pixel one place in shiftDirection, the edge pushed out coming back opposite.
void shiftCell(SpriteSheet& sheet, SpriteEditing& editing);
// The direction button: up, right, down, left in turn.
void nextShiftDirection(SpriteEditing& editing);
// "U", "R", "D" or "L": the caption of the direction button.
QString shiftDirectionCaption(int shiftDirection);
// "Er": every pixel of the current cell to 0.
void eraseCell(SpriteSheet& sheet, SpriteEditing& editing);
