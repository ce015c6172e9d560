// SPDX-License-Identifier: MIT
#include "core/config/settingsrepair.h"

#include "core/config/keylayout.h"
#include "core/config/settingslist.h"
#include "core/config/targets.h"
#include "core/sprite/palettes.h"

#include <algorithm>

namespace {

// Each key that repairSettings checks, with the inclusive bounds min..max its integer must lie in.
// The key is matched without regard to letter case.
struct NumericSetting {
    const char* key;
    int min;
    int max;
};

// The upper bounds of the sizes lie far beyond any screen; they only keep the layout's
// products (eight key rows, a cell times its pixels) from overflowing an int.
constexpr NumericSetting numericSettings[] = {
    {"width", 1, 10000},
    {"keyheight", 1, 10000},
    {"command", 1, 10000},
    {"sprite", 1, 255},
    {"lang", 0, int(consoleTargets.size()) - 1},
    {"palette", 0, int(paletteTable.size()) - 1},
};

// The default text for a numeric key; a key it does not know gets "0". For "keyheight" the integer
// steps run as follows: a keyPanelWidth of 320 gives 320/10 = 32, 32+9 = 41, 41/3 = 13, and 13*2 =
// 26.
QString defaultOf(QStringView key, int keyPanelWidth)
{
    if (key == u"width")
        return QStringLiteral("32");
    if (key == u"keyheight")
        return QString::number((keyPanelWidth / 10 + 9) / 3 * 2);
    if (key == u"command")
        return QStringLiteral("26");
    if (key == u"sprite")
        return QStringLiteral("16");
    if (key == u"palette")
        return QString::number(consoleTargets.front().defaultPalette);
    if (key == u"lang")
        return langValue(consoleTargets.front());
    return QStringLiteral("0");
}

bool isLayoutKey(const QString& key)
{
    return key.startsWith(QLatin1StringView("BtnKey"), Qt::CaseInsensitive);
}

} // namespace

// toUcs4 counts code points rather than UTF-16 units, so a character outside the Basic
// Multilingual Plane counts as one of the keyColumns keys.
bool usableLayoutRow(const QString& row)
{
    const QList<uint> characters = row.toUcs4();
    return characters.size() == keyColumns && std::all_of(characters.cbegin(), characters.cend(),
                                                          [](uint c) { return QChar::isPrint(char32_t(c)); });
}

std::optional<int> usableSettingValue(QStringView key, const QString& text)
{
    bool ok = false;
    // Surrounding blanks are trimmed, so " 12 " is usable as 12. Empty text fails toInt, so a
    // missing setting is never usable.
    const int n = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    for (const NumericSetting& s : numericSettings)
        if (key.compare(QLatin1StringView(s.key), Qt::CaseInsensitive) == 0)
            return (n >= s.min && n <= s.max) ? std::optional<int>(n) : std::nullopt;
    // A key with no entry in numericSettings accepts any decimal integer.
    return n;
}

QList<SettingRepair> repairSettings(SettingsList& settings, int keyPanelWidth)
{
    QList<SettingRepair> repairs;
    for (const NumericSetting& s : numericSettings) {
        const QString key = QLatin1StringView(s.key);
        const QString text = settings.value(key);
        // An absent "sprite" is left alone. Every other numeric key that is missing fails
        // usableSettingValue and is written with its default.
        if (key == u"sprite" && text.isEmpty())
            continue;
        if (usableSettingValue(key, text))
            continue;
        const QString fallback = defaultOf(key, keyPanelWidth);
        // badValue keeps the text that was found, which is empty when the key was missing.
        repairs.append({key, text, fallback});
        settings.setValue(key, fallback);
    }
    // Without its layout rows the keyboard would have no keys at all.
    for (const KeyRowDefault& row : defaultKeyRows) {
        const QString key = QLatin1StringView(row.key);
        const QString text = settings.value(key);
        if (usableLayoutRow(text))
            continue;
        const QString fallback = QLatin1StringView(row.row);
        repairs.append({key, text, fallback});
        settings.setValue(key, fallback);
    }
    return repairs;
}

// A row is replaced only when its text equals the old default exactly, letter case included. The
// inner loop then looks up today's default row stored under the same key.
void upgradeKeyRows(SettingsList& settings)
{
    for (const KeyRowDefault& old : replacedKeyRows) {
        const QString key = QLatin1StringView(old.key);
        if (settings.value(key) != QLatin1StringView(old.row))
            continue;
        for (const KeyRowDefault& row : defaultKeyRows)
            if (key == QLatin1StringView(row.key))
                settings.setValue(key, QLatin1StringView(row.row));
    }
}

QString repairMessage(const QList<SettingRepair>& repairs)
{
    QStringList lines;
    QStringList layoutKeys;
    for (const SettingRepair& r : repairs) {
        // Sixteen rows of garbage would make a message no one reads: the rows go in one line.
        if (isLayoutKey(r.key)) {
            layoutKeys.append(u'"' + r.key + u'"');
            continue;
        }
        lines.append(
            QStringLiteral("The setting \"%1\" holds \"%2\", which cannot be used; the default \"%3\" "
                           "is used instead.")
                .arg(r.key, r.badValue, r.defaultValue));
    }
    if (!layoutKeys.isEmpty())
        lines.append(
            QStringLiteral("The keyboard layout rows %1 were missing or not 10 printable characters; "
                           "their default rows are used instead.")
                .arg(layoutKeys.join(QLatin1StringView(", "))));
    // Each repair outside the layout rows gets its own line, and all layout rows share one final
    // line. An empty list gives the empty text.
    return lines.join(u'\n');
}
