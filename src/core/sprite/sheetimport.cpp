// SPDX-License-Identifier: MIT
#include "core/sprite/sheetimport.h"

#include "core/base/atomicfile.h"
#include "core/formats/imagereader.h"
#include "core/sprite/spriteediting.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

void importPaletteImage(SpriteSheet& sheet, SpriteEditing& editing, const PaletteImage& image,
                        const QString& fileName)
{
    const int cw = sheet.cellWidth();
    const int ch = sheet.cellHeight();
    // Rounds up, so a partial cell counts. A picture 20 wide with 8-pixel cells gives 3 columns,
    // the last one 4 pixels wide.
    const int columns = (image.width + cw - 1) / cw;
    const int rows = (image.height + ch - 1) / ch;
    // The product is taken in qint64 so large picture sizes cannot overflow int; the count is
    // capped at slotCount.
    const int count = int(std::min<qint64>(SpriteSheet::slotCount, qint64(columns) * rows));
    // Called before the SheetStep opens, the same order clearSheet uses.
    setDownSelection(editing);
    const SheetStep step(sheet, editing);
    for (int k = 0; k < count; ++k) {
        // Cells are taken row by row: with 3 columns, k = 4 starts at column 1, row 1.
        const int left = (k % columns) * cw;
        const int top = (k / columns) * ch;
        char* cell = sheet.cellForWriting(k);
        // Zeroing first leaves the padding of a partial cell as colour 0.
        std::memset(cell, 0, size_t(sheet.cellBytes()));
        const int width = std::min(cw, image.width - left);
        for (int y = 0; y < ch && top + y < image.height; ++y)
            std::memcpy(cell + qsizetype(y) * cw,
                        image.indices.constData() + qsizetype(top + y) * image.width + left, size_t(width));
    }
    // Slots at or beyond count keep their earlier bytes.
    sheet.setCellCount(count);
    editing.currentCell = 0;
    editing.fileName = QFileInfo(fileName).completeBaseName();
}

Result<> importImageFile(SpriteSheet& sheet, SpriteEditing& editing, const QString& path)
{
    // A pipe, folder or device of that name is refused without waiting on it.
    const Result<QByteArray> bytes = readWholeFile(path);
    // Failures return before the sheet or editing state change.
    if (!bytes)
        return bytes.failure();
    const Result<PaletteImage> image = decodePaletteImage(*bytes, editing.palette, QFileInfo(path).fileName());
    if (!image)
        return image.failure();
    importPaletteImage(sheet, editing, *image, path);
    return {};
}
