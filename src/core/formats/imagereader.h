// SPDX-License-Identifier: MIT
#pragma once
// Pictures brought into the sprite sheet: a PNG (through libpng) or a GIF (through GIFLIB),
// read from bytes in memory and turned into palette indices of the active palette.

#include "core/base/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <span>

// One palette index per pixel, row by row.
struct PaletteImage {
    int width = 0;
    int height = 0;
    QByteArray indices;
};

// No picture larger than this many pixels is decoded: a sheet holds at most 256 cells of
// 255 x 255, and a forged header must not make us allocate gigabytes.
constexpr qint64 maxImagePixels = qint64(4096) * 4096;

// The index of the palette colour nearest to rgb (0xRRGGBB) by squared RGB distance, the
// lowest index on a tie, so a colour of the palette maps to itself.
std::uint8_t nearestPaletteIndex(std::uint32_t rgb, std::span<const std::uint32_t, 16> palette);

// Whether the name is one the sprite folder's Open imports: ".png" or ".gif", any case.
bool isImportableImageName(const QString& name);

// Decodes a PNG or a GIF (told apart by their signatures; the first frame of a GIF) to
// indices of palette (16 colours as 0xRRGGBB, any alpha ignored): every opaque pixel the
// nearest colour, every transparent one (alpha below half) index 0. The message of a
// failure names the picture by name and says why.
Result<PaletteImage> decodePaletteImage(QByteArrayView bytes, std::span<const std::uint32_t, 16> palette,
                                        const QString& name);
