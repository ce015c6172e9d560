// SPDX-License-Identifier: MIT
#include "core/features/sheetbuffer.h"

#include "core/base/atomicfile.h"
#include "core/config/settingslist.h"
#include "core/sprite/spriteediting.h"
#include "core/sprite/spritefile.h"

#include <QBuffer>

#include <cstdint>

Result<> saveSheetBuffer(const QString& path, const SpriteSheet& sheet, const SpriteEditing& editing,
                         const QString& name, SettingsList& settings)
{
    if (Result<> written = writeFileAtomically(path, spriteFileBytes(sheet)); !written)
        return written;
    setSheetBufferSettings(settings, name, editing.currentCell);
    return {};
}

void setSheetBufferSettings(SettingsList& settings, const QString& name, int currentCell)
{
    settings.setValue(QString::fromUtf16(sheetNameKey), name);
    settings.setValue(QString::fromUtf16(sheetCellKey), QString::number(currentCell));
}

Result<SheetBufferLoad> loadSheetBuffer(const QString& path, SpriteSheet& sheet, SpriteEditing& editing,
                                        const SettingsList& settings)
{
    Result<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return bytes.failure();
    // The sprite file reader takes a short file as far as it goes; the buffer was written
    // whole, so one of another length is not what was written and is refused.
    if (bytes->size() >= SpriteSheet::headerSize) {
        // Bytes 0 and 1 are read unsigned and multiplied into one cell's size: 8 and 8 give 64
        // bytes, and values above 127 do not turn negative.
        const qsizetype cellBytes = qsizetype(std::uint8_t((*bytes)[0])) * std::uint8_t((*bytes)[1]);
        const int countByte = std::uint8_t((*bytes)[2]);
        // A count byte of 0 stands for slotCount cells; otherwise the byte is the count. For
        // example, a count byte of 4 with 64-byte cells expects headerSize + 256 bytes.
        const qsizetype expected =
            SpriteSheet::headerSize + (countByte == 0 ? SpriteSheet::slotCount : countByte) * cellBytes;
        // A zero cell size skips this length check, leaving loadSpriteFile to judge that header.
        if (cellBytes > 0 && bytes->size() != expected)
            return Failure{QStringLiteral("%1 is not a sprite file: it holds %2 bytes where its header "
                                          "announces %3.")
                               .arg(path)
                               .arg(bytes->size())
                               .arg(expected)};
    }
    // The bytes already read are handed to the sprite reader through an in-memory device, so the
    // file is read only once.
    QBuffer device(&*bytes);
    device.open(QIODevice::ReadOnly);
    const Result<SpriteFileLoad> load = loadSpriteFile(sheet, editing, device, path);
    if (!load)
        return load.failure();
    // The run's history begins at the sheet the last one left.
    sheet.startHistory(sheet.history().byteLimit());
    // A missing or out-of-range stored cell falls back to 0: a stored 40 in a 32-cell sheet
    // selects cell 0.
    const int cell = settings.intValue(sheetCellKey).value_or(0);
    editing.currentCell = cell >= 0 && cell < sheet.cellCount() ? cell : 0;
    // The name comes from the settings, not from path.
    return SheetBufferLoad{settings.value(sheetNameKey), load->resized};
}
