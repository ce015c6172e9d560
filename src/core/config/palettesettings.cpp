// SPDX-License-Identifier: MIT
#include "core/config/palettesettings.h"

#include "core/config/settingslist.h"

// An index below firstReleasePaletteCount with no stored key still goes through paletteFromHex,
// with the empty text. The built-in entry.defaultHex is read only from that count on.
Palette loadPalette(const SettingsList& settings, int paletteIndex)
{
    const PaletteEntry& entry = paletteTable.at(paletteIndex);
    // The key is "plt" followed by the entry's name: an entry named "x" is read from the line
    // "pltx=...".
    const QString key = QStringLiteral("plt") + QLatin1StringView(entry.name);
    const QString text = settings.value(key);
    if (text.isEmpty() && paletteIndex >= firstReleasePaletteCount)
        return paletteFromHex(QString::fromLatin1(entry.defaultHex));
    return paletteFromHex(text);
}
