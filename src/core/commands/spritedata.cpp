// SPDX-License-Identifier: MIT
#include "core/commands/spritedata.h"

#include "core/sprite/spritesheet.h"

namespace {

// One upper-case hex digit per pixel, row by row.
QString cellDigits(const SpriteSheet& sheet, int cell)
{
    // The low four bits of each pixel byte choose the digit, so a byte value above 15 wraps. For
    // example, 0x1A gives "A".
    static const char digits[] = "0123456789ABCDEF";
    const int n = sheet.cellBytes();
    // A cell's pixels are cellBytes() consecutive bytes starting at cellOffset(cell) in the sheet
    // store.
    const char* pixels = sheet.sheetStore().constData() + sheet.cellOffset(cell);
    QString text(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        text[i] = QLatin1Char(digits[pixels[i] & 0x0F]);
    return text;
}

} // namespace

QStringList spriteDataLines(const SpriteSheet& sheet, const QString& lang,
                            std::span<const ConsoleTarget> targets)
{
    QStringList lines;
    const ConsoleTarget* target = consoleTarget(lang, targets);
    // A language with no target row gets None, and the function returns an empty list.
    const SpriteDataKind kind = target ? target->spriteData : SpriteDataKind::None;
    const int count = sheet.cellCount();
    const QString w = QString::number(sheet.cellWidth());
    const QString h = QString::number(sheet.cellHeight());
    if (kind == SpriteDataKind::GpuimgStrings) {
        // Each cell becomes one quoted string, with a comma after every string except the last.
        // For 8x8 cells a string is "LK12;GPUIMG;8x8;" followed by 64 digits.
        for (int i = 0; i < count; ++i)
            lines.append(u'"' + QStringLiteral("LK12;GPUIMG;") + w + u'x' + h + u';' + cellDigits(sheet, i) +
                         u'"' + (i < count - 1 ? QStringLiteral(",") : QString()));
    } else if (kind == SpriteDataKind::PixilangSprites) {
        // The array is sized to the cell count first, then each cell j is assigned its sprite
        // built from width, height and digits.
        lines.append(QStringLiteral("img=new(%1)").arg(count));
        for (int j = 0; j < count; ++j)
            lines.append(
                QStringLiteral("img[%1]=sprite(%2,%3,\"%4\")").arg(j).arg(w, h, cellDigits(sheet, j)));
    }
    return lines;
}
