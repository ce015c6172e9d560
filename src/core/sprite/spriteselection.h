// SPDX-License-Identifier: MIT
#pragma once
// A rectangle of the current cell that the "Se" tool marks, and the pixels lifted out of it
// to be moved, flipped, turned, erased, copied and pasted. While lifted, the sheet shows
// them stamped at the selection's place over what lay under them, so saving, the preview
// and undo all see what the user sees; setting them down only forgets what lay under.

#include <QByteArray>
#include <QPoint>
#include <QRect>

class SpriteSheet;
struct SpriteEditing;

struct SheetSelection {
    QRect rect;          // in cell pixels; empty when there is no selection
    bool lifted = false; // pixels and under hold the lifted pixels
    QByteArray pixels;   // rect.width() x rect.height(), row by row
    QByteArray under;    // the whole cell without them: what stays when they move away

    bool exists() const { return !rect.isEmpty(); }
};

// The pixels "Cp" took from a selection and where they were.
struct CopiedSelection {
    QRect rect;
    QByteArray pixels;
};

// Forgets the selection; the sheet keeps the pixels where they are.
void setDownSelection(SpriteEditing& editing);

// The pixels of the current cell in the rect, lifted; what they uncover becomes colour 0
// (once they move). Changes nothing in the sheet.
void liftSelection(const SpriteSheet& sheet, SpriteEditing& editing);

// Puts the lifted pixels at the selection's place over what lies under them; the pixels
// past the edge of the cell are not drawn (but kept until cropSelection).
void stampSelection(SpriteSheet& sheet, const SpriteEditing& editing);

// The selection cut to the cell: what was moved past the edge is gone.
void cropSelection(const SpriteSheet& sheet, SpriteEditing& editing);

// "Fv", "Fh", "Rt", "Er" on the selection: each one step. Rotation needs a square
// selection; false (and no step) otherwise.
void flipSelectionV(SpriteSheet& sheet, SpriteEditing& editing);
void flipSelectionH(SpriteSheet& sheet, SpriteEditing& editing);
bool rotateSelection(SpriteSheet& sheet, SpriteEditing& editing);
void eraseSelection(SpriteSheet& sheet, SpriteEditing& editing);
// "Cp": the selected pixels into copiedSelection.
void copySelection(const SpriteSheet& sheet, SpriteEditing& editing);
// "Ps": the copied pixels as a new lifted selection at the place they were copied from, the
// old one set down first; one step. False when nothing was copied.
bool pasteSelection(SpriteSheet& sheet, SpriteEditing& editing);
