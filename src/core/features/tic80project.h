// SPDX-License-Identifier: MIT
#pragma once
// The sprite sheet as the sections TIC-80 keeps at the end of a project file (a cart saved
// as program text): the tiles bank, the sprites bank and the palette, each line a comment
// of the cart's language, so the program still runs and imports as plain code.

#include "core/sprite/palettes.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The lines of the "<TILES>", "<SPRITES>" and "<PALETTE>" sections of the sheet drawn in
// palette, every line starting with comment ("--" for Lua, "//" for JavaScript), each
// section followed by an empty line as TIC-80 writes it. sheetIndices is the TIC-80 sheet
// (tic80SheetIndices). Banks without a drawn pixel are left out; the palette is always
// there, since TIC-80 PRO loads a project into an all-zero cart, whose colours are all black.
QStringList tic80ProjectSections(QByteArrayView sheetIndices, const Palette& palette, const QString& comment);
