// SPDX-License-Identifier: MIT
#pragma once
// What must hold of the sprite sheet after every step of a random walk and after every
// file it reads; shared by the randomized sprite test and the fuzz targets.

#include "core/sprite/spriteediting.h"
#include "core/sprite/spritefile.h"
#include "core/sprite/spritetools.h"

#include <QBuffer>
#include <QString>

#include <cstdint>
#include <cstring>

// What is wrong with the sheet and the editing state around it, or the empty text.
inline QString sheetProblem(const SpriteSheet& s, const SpriteEditing& e)
{
    const int width = s.cellWidth();
    const int height = s.cellHeight();
    const int count = s.cellCount();
    const QByteArray& store = s.sheetStore();
    if (width < 1 || width > 255 || height < 1 || height > 255)
        return QStringLiteral("cells of %1 x %2").arg(width).arg(height);
    const qsizetype storeSize = SpriteSheet::headerSize + qsizetype(SpriteSheet::slotCount) * s.cellBytes();
    if (store.size() != storeSize)
        return QStringLiteral("store of %1 bytes, %2 expected").arg(store.size()).arg(storeSize);
    if (e.copyCell.size() != s.cellBytes() || e.scratchCell.size() != s.cellBytes())
        return QStringLiteral("copy or scratch buffer of %1, %2 bytes")
            .arg(e.copyCell.size())
            .arg(e.scratchCell.size());
    if (count < 1 || count > SpriteSheet::slotCount)
        return QStringLiteral("%1 cells").arg(count);
    if (e.currentCell < 0 || e.currentCell >= count)
        return QStringLiteral("cell %1 current of %2").arg(e.currentCell).arg(count);
    if (s.stepOpen())
        return QStringLiteral("a step left open");
    const auto header = [&store](int i) { return int(std::uint8_t(store[i])); };
    if (header(0) != width || header(1) != height || header(2) != (count & 0xFF))
        return QStringLiteral("header %1 %2 %3 for %4 cells of %5 x %6")
            .arg(header(0))
            .arg(header(1))
            .arg(header(2))
            .arg(count)
            .arg(width)
            .arg(height);
    // Every slot, used or not: a cell added later shows what its slot holds.
    // Eight bytes at a time: the check runs after every step of a walk over sheets of up
    // to 16 MB.
    const auto firstNonIndex = [](const QByteArray& bytes, qsizetype from) {
        const char* p = bytes.constData();
        qsizetype i = from;
        for (; i + 8 <= bytes.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word & 0xF0F0F0F0F0F0F0F0u)
                break;
        }
        while (i < bytes.size() && (std::uint8_t(p[i]) & 0xF0) == 0)
            ++i;
        return i;
    };
    if (const qsizetype i = firstNonIndex(store, SpriteSheet::headerSize); i < store.size())
        return QStringLiteral("pixel byte %1 at %2").arg(int(std::uint8_t(store[i]))).arg(i);
    if (firstNonIndex(e.copyCell, 0) < e.copyCell.size() ||
        firstNonIndex(e.scratchCell, 0) < e.scratchCell.size())
        return QStringLiteral("a pixel byte above 15 in the copy or scratch cell");
    if (e.currentColour > 15 || e.penKind >= spriteTools().size() || e.shiftDirection > 3)
        return QStringLiteral("colour %1, pen %2, direction %3")
            .arg(e.currentColour)
            .arg(e.penKind)
            .arg(e.shiftDirection);
    if (e.pixelSize < 1)
        return QStringLiteral("pixel size %1").arg(e.pixelSize);
    // A selection lies inside the cell once its gesture is over, and only the "Se" tool has one.
    if (!e.stroke.active && e.selection.exists() &&
        (e.penKind != selectTool || !QRect(0, 0, s.cellWidth(), s.cellHeight()).contains(e.selection.rect) ||
         (e.selection.lifted &&
          e.selection.pixels.size() != qsizetype(e.selection.rect.width()) * e.selection.rect.height())))
        return QStringLiteral("selection %1,%2 %3x%4")
            .arg(e.selection.rect.x())
            .arg(e.selection.rect.y())
            .arg(e.selection.rect.width())
            .arg(e.selection.rect.height());
    // Past its bound the history keeps only its newest step.
    const SheetHistory& history = s.history();
    if (history.bytes() > history.byteLimit() && history.stepCount() > 1)
        return QStringLiteral("history of %1 bytes over its bound").arg(history.bytes());
    return {};
}

// The sheet's file bytes read back into a fresh sheet must give the same bytes.
inline QString spriteRoundTripProblem(const SpriteSheet& s)
{
    const QByteArray bytes = spriteFileBytes(s);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    SpriteSheet copy;
    SpriteEditing editing;
    allocateSheet(copy, editing, 16, 16);
    const Result<SpriteFileLoad> load = loadSpriteFile(copy, editing, buffer, QStringLiteral("round trip"));
    if (!load)
        return QStringLiteral("saved sheet not read back: ") + load.message();
    if (spriteFileBytes(copy) != bytes)
        return QStringLiteral("saved %1 bytes, read back %2")
            .arg(bytes.size())
            .arg(spriteFileBytes(copy).size());
    return {};
}
