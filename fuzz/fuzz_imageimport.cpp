// SPDX-License-Identifier: MIT
// Fuzzes the picture importer: whatever bytes a PNG or GIF holds, it is refused with a
// message and the sheet left as it was, or it becomes palette indices of its size that fill
// the sheet's cells as one step, which undo takes back whole.

#include "core/formats/imagereader.h"
#include "core/sprite/sheetimport.h"
#include "fuzzsupport.h"
#include "spritechecks.h"

#include <algorithm>
#include <array>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the cell size the picture is cut into.
    static constexpr std::array sizes{8, 16, 1, 3, 32, 7};
    SpriteSheet sheet;
    SpriteEditing editing;
    const int cellSize = sizes[data[0] % sizes.size()];
    allocateSheet(sheet, editing, cellSize, cellSize);
    editing.palette = paletteFromHex(QString::fromLatin1(paletteTable[sweetie16PaletteIndex].defaultHex));
    sheet.setPixel(0, 0, 0, 7);
    sheet.startHistory();
    const QByteArray before = sheet.sheetStore();

    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const Result<PaletteImage> image = decodePaletteImage(bytes, editing.palette, QStringLiteral("fuzz.png"));
    if (!image) {
        check(!image.message().isEmpty(), "a refused picture gives no message");
        return 0;
    }
    check(image->width > 0 && image->height > 0 &&
              image->indices.size() == qsizetype(image->width) * image->height,
          "indices that do not fill the picture");
    check(std::all_of(image->indices.begin(), image->indices.end(),
                      [](char c) { return std::uint8_t(c) < 16; }),
          "an index outside the palette");

    importPaletteImage(sheet, editing, *image, QStringLiteral("fuzz.png"));
    check(sheetProblem(sheet, editing));
    const qint64 cells =
        qint64((image->width + cellSize - 1) / cellSize) * ((image->height + cellSize - 1) / cellSize);
    check(sheet.cellCount() == std::min<qint64>(SpriteSheet::slotCount, cells),
          "a cell count the picture does not give");
    for (int x = 0; x < std::min(cellSize, image->width); ++x)
        check(sheet.pixel(0, x, 0) == std::uint8_t(image->indices[x]), "the first row is not the picture's");
    check(undoSheetStep(sheet, editing), "the import is no step");
    check(sheet.sheetStore() == before, "undoing the import did not give the sheet back");
    return 0;
}
