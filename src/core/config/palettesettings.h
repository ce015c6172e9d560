// SPDX-License-Identifier: MIT
#pragma once
// The palettes as the settings hold them: the active colours come from the "plt" keys.

#include "core/sprite/palettes.h"

struct SettingsList;

// The colours of the palette whose index is the setting "palette"; a missing "plt" key gives
// black, except for a palette added after the first release, whose key a settings file
// written before it never held: that one reads its built-in colours. The caller has checked
// that the index is inside the table.
Palette loadPalette(const SettingsList& settings, int paletteIndex);
