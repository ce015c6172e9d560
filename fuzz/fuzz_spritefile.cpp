// SPDX-License-Identifier: MIT
// Fuzzes the sprite file reader: whatever bytes a file holds, reading it leaves a sheet
// whose sizes, header and palette indices agree, or refuses it and leaves the sheet as it
// was; what the sheet then saves reads back the same, and every tool, cell button, "Sp"
// and the in-memory exports work on the sheet it read, whatever its cell size, and every
// step undone and redone gives the sheets back.

#include "core/commands/spritedata.h"
#include "core/features/sheetexport.h"
#include "core/sprite/celloperations.h"
#include "core/sprite/spritetools.h"
#include "fuzzsupport.h"
#include "spritechecks.h"

#include <QBuffer>

#include <array>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the cell size the sheet has before the file is read, so files
    // of the same size and of another size are both read over a sheet in use.
    static constexpr std::array sizes{16, 8, 1, 3, 32, 16, 7, 2};
    SpriteSheet sheet;
    SpriteEditing editing;
    const int cellSize = sizes[data[0] & 7];
    allocateSheet(sheet, editing, cellSize, cellSize);
    for (int k = 0; k < SpriteSheet::slotCount; ++k)
        for (int i = 0; i < sheet.cellBytes(); i += 7)
            sheet.cellForWriting(k)[i] = char(i % 16);

    QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    // Most runs read cells of at most 24 x 24, so they are quick; one in 32 keeps the header
    // as it is, up to 255 x 255 (16 MB a sheet). A zero stays a zero.
    if ((data[0] >> 3) != 0)
        for (qsizetype i = 0; i < qMin<qsizetype>(2, bytes.size()); ++i)
            if (const int b = std::uint8_t(bytes[i]); b != 0)
                bytes[i] = char(1 + (b - 1) % 24);
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    const QByteArray before = sheet.sheetStore();
    const Result<SpriteFileLoad> load = loadSpriteFile(sheet, editing, file, QStringLiteral("fuzz"));
    if (!load) {
        check(!load.message().isEmpty(), "a refused file gives no message");
        check(sheet.sheetStore() == before, "a refused file changed the sheet");
        return 0;
    }
    check(sheetProblem(sheet, editing));
    check(spriteRoundTripProblem(sheet));

    // The text and image forms go pixel by pixel through the same loops whatever the size;
    // on big sheets they would only slow the search down.
    if (qsizetype(sheet.cellCount()) * sheet.cellBytes() <= 16384) {
        for (const char* lang : {"2", "3"})
            spriteDataLines(sheet, QString::fromLatin1(lang));
        if (sheetFitError(sheet, tic80SheetWidth, tic80SheetHeight).isEmpty())
            tic80SheetPlanes(sheet, editing.palette);
        if (sheetFitError(sheet, gpuimgWidth, gpuimgHeight).isEmpty())
            check(gpuimgLines(sheet).size() == 1 + gpuimgHeight, "GPUIMG image of the wrong height");
    }
    cellPlanes(sheet, editing.palette, editing.currentCell);

    // Every cell button once, the drawing tools at the far corner, then every step undone
    // and redone.
    const QByteArray loaded = sheet.sheetStore();
    const int x = sheet.cellWidth() - 1;
    const int y = sheet.cellHeight() - 1;
    editing.currentColour = 5;
    // Every tool of the table, the selection's move past the edge and its flip included.
    for (std::uint8_t pen = 0; pen < spriteTools().size(); ++pen) {
        editing.penKind = pen;
        pressCanvas(sheet, editing, x, y);
        dragCanvas(sheet, editing, 0, 0);
        endStroke(sheet, editing);
    }
    pressCanvas(sheet, editing, 0, 0);
    dragCanvas(sheet, editing, x + 2, y + 1);
    endStroke(sheet, editing);
    if (editing.selection.exists())
        flipSelectionV(sheet, editing);
    check(sheetProblem(sheet, editing));
    setDownSelection(editing);
    copyCurrentCell(sheet, editing);
    for (void (*operation)(SpriteSheet&, SpriteEditing&) :
         {addCell, pasteCell, flipCellV, flipCellH, eraseCell, deleteCell}) {
        operation(sheet, editing);
        check(sheetProblem(sheet, editing));
    }
    nextCell(sheet, editing);
    previousCell(sheet, editing);
    rotateCell(sheet, editing);
    for (std::uint8_t direction = 0; direction < 4; ++direction) {
        editing.shiftDirection = direction;
        shiftCell(sheet, editing);
    }
    check(sheetProblem(sheet, editing));
    const QByteArray edited = sheet.sheetStore();
    while (undoSheetStep(sheet, editing))
        check(sheetProblem(sheet, editing));
    // A file of the sheet's size is a step itself, taken back too; one of another size
    // started the history.
    check(sheet.sheetStore() == (load->resized ? loaded : before), "undoing every step did not go back");
    while (redoSheetStep(sheet, editing))
        check(sheetProblem(sheet, editing));
    check(sheet.sheetStore() == edited, "redoing every step did not give the edited sheet");
    return 0;
}
