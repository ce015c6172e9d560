// SPDX-License-Identifier: MIT
#pragma once
// The sheet buffer "temp.spr", which carries the sprite sheet from one run to the next and
// through a crash: the bytes Save writes, with the name shown for Save and the current cell
// kept in the settings beside it.

#include "core/base/result.h"

#include <QString>

class SpriteSheet;
struct SettingsList;
struct SpriteEditing;

// The settings keys of the name in the Sprite page's file field and of the current cell.
inline constexpr char16_t sheetNameKey[] = u"spritefile";
inline constexpr char16_t sheetCellKey[] = u"spritecell";

// Writes the sheet to path through the atomic writer and, once it is written, the name and
// the current cell into settings; a failed write leaves settings as they were, matching the
// old file.
Result<> saveSheetBuffer(const QString& path, const SpriteSheet& sheet, const SpriteEditing& editing,
                         const QString& name, SettingsList& settings);
// The settings half: the name and the current cell that go with the buffer.
void setSheetBufferSettings(SettingsList& settings, const QString& name, int currentCell);

// What reading the buffer brought back besides the sheet.
struct SheetBufferLoad {
    QString name;
    bool resized = false; // its cells are not of the size the sheet had: lay out again
};

// Reads the buffer into the sheet, with the current cell the settings hold (kept inside
// the sheet); the history starts at it. A buffer that is not what saveSheetBuffer wrote (not
// a regular file, a header no sheet has, or not exactly as long as its header says) is
// refused with the message to show and leaves the sheet as it was.
Result<SheetBufferLoad> loadSheetBuffer(const QString& path, SpriteSheet& sheet, SpriteEditing& editing,
                                        const SettingsList& settings);
