// SPDX-License-Identifier: MIT
#include "core/sprite/spritefile.h"

#include "core/base/atomicfile.h"
#include "core/base/filename.h"
#include "core/sprite/spriteediting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

QByteArray spriteFileBytes(const SpriteSheet& sheet)
{
    return sheet.sheetStore().left(SpriteSheet::headerSize +
                                   qsizetype(sheet.cellCount()) * sheet.cellBytes());
}

QString spriteFileNameProblem(const QString& name)
{
    const FileNameProblem problem = fileNameProblem(name);
    // A name of blanks only is no name, as on the code page.
    if (problem == FileNameProblem::Empty || problem == FileNameProblem::Blank)
        return QStringLiteral("Input file name.");
    if (holdsFolder(problem))
        return QStringLiteral("Invalid file name: %1\nUse a plain name without \"/\", \"\\\" or \"..\".")
            .arg(name);
    return {};
}

Result<> saveSpriteFile(const QString& path, const SpriteSheet& sheet)
{
    return createFileAtomically(path, spriteFileBytes(sheet));
}

Result<> saveSprite(const SpriteSheet& sheet, const QString& spriteFilesDir, const QString& name)
{
    if (QString problem = spriteFileNameProblem(name); !problem.isEmpty())
        return Failure{problem};
    // The folder may have been removed since start-up; Save puts it back rather than fail.
    QDir().mkpath(spriteFilesDir);
    return saveSpriteFile(spriteFilesDir + name, sheet);
}

Result<SpriteFileLoad> loadSpriteFile(SpriteSheet& sheet, SpriteEditing& editing, const QString& path)
{
    QFile file;
    if (const Result<> opened = openRegularFile(file, path); !opened)
        return opened.failure();
    return loadSpriteFile(sheet, editing, file, path);
}

Result<SpriteFileLoad> loadSpriteFile(SpriteSheet& sheet, SpriteEditing& editing, QIODevice& device,
                                      const QString& name)
{
    const QByteArray header = device.read(SpriteSheet::headerSize);
    if (header.size() < SpriteSheet::headerSize)
        return Failure{
            QStringLiteral("%1 is not a sprite file: it is shorter than its 3-byte header.").arg(name)};
    const int w = std::uint8_t(header[0]);
    const int h = std::uint8_t(header[1]);
    const int countByte = std::uint8_t(header[2]);
    if (w == 0 || h == 0)
        return Failure{
            QStringLiteral("%1 is not a sprite file: its cells are %2 x %3 pixels.").arg(name).arg(w).arg(h)};

    // Read before anything changes, so an unreadable file leaves the sheet as it was. A count
    // of 0 is what a full sheet of 256 cells stores.
    const int cellBytes = w * h;
    const int announced = countByte == 0 ? SpriteSheet::slotCount : countByte;
    const QByteArray pixels = device.read(qint64(announced) * cellBytes);
    int count = announced;
    if (countByte == 0 && pixels.size() < qsizetype(announced) * cellBytes)
        count = qMax(1, int(pixels.size() / cellBytes));

    SpriteFileLoad result;
    // A sheet of another cell size starts a new history, and the file is its first state;
    // over a sheet of the same size the file is one step like any other.
    std::optional<SheetStep> step;
    if (w != sheet.cellWidth() || h != sheet.cellHeight()) {
        allocateSheet(sheet, editing, w, h);
        result.resized = true;
    } else {
        step.emplace(sheet, editing);
    }
    editing.currentCell = 0;
    // The sheet is named after the file it came from, within the step, so undoing the
    // opening gives the old name back with the old sheet.
    editing.fileName = QFileInfo(name).fileName();
    sheet.setCellCount(count);
    // Every pixel is a palette index; a hand-made byte above 15 keeps its low four bits, so
    // nothing later indexes past the sixteen colours.
    const qsizetype n = qMin<qsizetype>(pixels.size(), qsizetype(count) * cellBytes);
    for (qsizetype from = 0; from < n; from += cellBytes) {
        char* target = sheet.cellForWriting(int(from / cellBytes));
        const qsizetype end = qMin<qsizetype>(n, from + cellBytes);
        for (qsizetype i = from; i < end; ++i)
            target[i - from] = char(pixels[i] & 0x0F);
    }
    return result;
}
