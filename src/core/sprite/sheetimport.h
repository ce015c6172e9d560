// SPDX-License-Identifier: MIT
#pragma once
// A picture brought into the sheet: cut into cells of the sheet's cell size, left to right
// and top to bottom.

#include "core/base/result.h"

#include <QString>

class SpriteSheet;
struct SpriteEditing;
struct PaletteImage;

// The picture as the sheet's cells, as many as it holds up to 256 (a partial cell at the
// right or bottom edge padded with colour 0), the first current, the sheet named after the
// picture's base name so that Save writes a sprite file beside it; one step.
void importPaletteImage(SpriteSheet& sheet, SpriteEditing& editing, const PaletteImage& image,
                        const QString& fileName);

// Reads the picture at path into the sheet; a picture that cannot be read (or a pipe,
// folder or device of that name) gives its message and leaves the sheet as it was.
Result<> importImageFile(SpriteSheet& sheet, SpriteEditing& editing, const QString& path);
