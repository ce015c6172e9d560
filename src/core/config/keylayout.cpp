// SPDX-License-Identifier: MIT
#include "core/config/keylayout.h"

// Each row holds ten key characters mapped by keyCaption. Rows 25 to 28 repeat rows 15 to 18, so
// the letter and control rows are the same on both pages.
const std::array<KeyRowDefault, 16> defaultKeyRows = {{
    {"BtnKey11", "1234567890"},
    {"BtnKey12", "!\"#$%&'()X"},
    {"BtnKey13", "@{}_;:+-*="},
    {"BtnKey14", ",./\\<>?[]|"},
    {"BtnKey15", "qwertyuiop"},
    {"BtnKey16", "asdfghjklN"},
    {"BtnKey17", "zxcvbnmTUO"},
    {"BtnKey18", "SHEI OKLDR"},
    {"BtnKey21", "AAAAOFFFFZ"},
    {"BtnKey22", "WWVVOYOOGX"},
    {"BtnKey23", "OOOOOOOOOM"},
    {"BtnKey24", "^~`OOOCQPP"},
    {"BtnKey25", "qwertyuiop"},
    {"BtnKey26", "asdfghjklN"},
    {"BtnKey27", "zxcvbnmTUO"},
    {"BtnKey28", "SHEI OKLDR"},
}};

const std::array<KeyRowDefault, 1> replacedKeyRows = {{
    {"BtnKey22", "WWVVOYOOOX"}, // before "Rd" had a key
}};

#include "core/config/settingslist.h"

namespace {

// A fixed mapping for the letters whose caption never changes.
QString fixedCaption(QChar c)
{
    // Every case returns a non-null string, including the empty caption of 'O', so keyCaption
    // tells a fixed letter apart by isNull rather than isEmpty.
    switch (c.unicode()) {
    case u'&': return QStringLiteral("&&");
    case u'L': return QStringLiteral("<-");
    case u'U': return QStringLiteral("^^");
    case u'D': return QStringLiteral("vv");
    case u'R': return QStringLiteral("->");
    case u'H': return QStringLiteral("Hm");
    case u'E': return QStringLiteral("En");
    case u'S': return QStringLiteral("Sh");
    case u'K': return QStringLiteral("Ky");
    case u'N': return QStringLiteral("Rt");
    case u'X': return QStringLiteral("Bs");
    case u'O': return QStringLiteral("");
    case u'T': return QStringLiteral("Dl");
    case u'I': return QStringLiteral("Tm");
    case u'Q': return QStringLiteral("Jp");
    case u'Y': return QStringLiteral("Sp");
    case u'C': return QStringLiteral("Jn");
    case u'M': return QStringLiteral("Wn");
    case u'Z': return QStringLiteral("Un");
    case u'G': return QStringLiteral("Rd");
    default: return QString(); // null: not a fixed letter
    }
}

// "V", "W" and "P" share one two-way toggle with the four-way cycle of "A" and "F".
QString toggled(const char* first, const char* second, int& labelCycle)
{
    // Zero gives the first caption and sets the cycle to 1, and any other value gives the second
    // and resets it to 0. For example, in "WWVVOYOOGX" starting at 0: W gives Fn, W gives Fi, V
    // gives Rp, V gives Rn.
    const bool isFirst = labelCycle == 0;
    labelCycle = isFirst ? 1 : 0;
    return QLatin1StringView(isFirst ? first : second);
}

} // namespace

QString keyCaption(const SettingsList& settings, int page, int row, int column, bool shiftOn, int& labelCycle)
{
    // For example, page 2 and row 0 read the setting "BtnKey21".
    const QString layout = settings.value(QStringLiteral("BtnKey%1%2").arg(page).arg(row + 1));
    // One key per character, so a character outside the 16-bit range is one key too.
    const QList<uint> characters = layout.toUcs4();
    // A column outside the row, counted in code points, gets an empty caption.
    if (column < 0 || column >= characters.size())
        return QString();
    const char32_t code = characters[column];
    // A character beyond 16 bits can match no layout letter, so it is shown as itself, upper-cased
    // when shift is on.
    if (code > 0xFFFF) {
        const QString character = QString::fromUcs4(&code, 1);
        return shiftOn ? character.toUpper() : character;
    }
    const QChar c{char16_t(code)};
    if (const QString fixed = fixedCaption(c); !fixed.isNull())
        return fixed;
    // "A" and "F" both advance the shared cycle modulo 4. For example, "AAAAOFFFFZ" from 0 gives
    // Sl, Cp, Ps, Ct, then an empty caption, then Ld, Lc, Ly, Lz, Un.
    static const char* const selectCycle[] = {"Sl", "Cp", "Ps", "Ct"};
    static const char* const lineCycle[] = {"Ld", "Lc", "Ly", "Lz"};
    switch (c.unicode()) {
    case u'A': {
        const QString caption = QLatin1StringView(selectCycle[labelCycle % 4]);
        labelCycle = (labelCycle + 1) % 4;
        return caption;
    }
    case u'F': {
        const QString caption = QLatin1StringView(lineCycle[labelCycle % 4]);
        labelCycle = (labelCycle + 1) % 4;
        return caption;
    }
    case u'V': return toggled("Rp", "Rn", labelCycle);
    case u'W': return toggled("Fn", "Fi", labelCycle);
    case u'P': return toggled("Hd", "Ft", labelCycle);
    // Only upper-case letters are mapped, so the lower-case letter rows, digits, punctuation and
    // the blank come out as themselves, upper-cased with shift.
    default: return shiftOn ? QString(c).toUpper() : QString(c);
    }
}
