// SPDX-License-Identifier: MIT
#pragma once
// A true-colour image in memory encoded as a single-image GIF of at most 1 << colourBits
// colours, reduced by the median cut GIFLIB's quantizer makes. The file's bytes are returned,
// like the PNG encoder's, for the caller to write through the one atomic file writer.

#include "core/base/result.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <span>

struct ColorMapObject;

// The planar true-colour image: the red plane, then the green plane, then the blue plane,
// each width * height bytes, rows from the top.
struct RgbPlanes {
    int width = 0;
    int height = 0;
    QByteArray bytes;

    RgbPlanes() = default;
    RgbPlanes(int w, int h) : width(w), height(h), bytes(qsizetype(3) * w * h, '\0') {}

    void setPixel(int x, int y, std::uint32_t rgb)
    {
        const qsizetype plane = qsizetype(width) * height;
        const qsizetype at = qsizetype(y) * width + x;
        bytes[at] = char((rgb >> 16) & 0xFF);
        bytes[plane + at] = char((rgb >> 8) & 0xFF);
        bytes[2 * plane + at] = char(rgb & 0xFF);
    }
};

// What the quantizer made of an image: one table index per pixel and the colour table
// (0xRRGGBB, 1 << colourBits entries, unused ones black).
struct IndexedImage {
    int width = 0;
    int height = 0;
    QByteArray indices;
    QList<std::uint32_t> colours;
};

// Quantizes rgbPlanes to 1 << colourBits colours by median cut. A failure (an empty image,
// planes of the wrong size, colourBits outside 1 to 8) says the image could not be held.
Result<IndexedImage> quantizeRgb(const RgbPlanes& rgbPlanes, int colourBits);

// The same for an image given as palette indices (width * height of them, each naming one of
// palette's 1 to 256 0xRRGGBB colours): the image quantizeRgb makes of it in those colours,
// without making its planes.
Result<IndexedImage> quantizePaletteIndices(const QByteArray& paletteIndices, int width, int height,
                                            std::span<const std::uint32_t> palette, int colourBits);

// The single-image GIF file of an indexed image whose table holds 1 << colourBits colours.
// A failure's message is GIFLIB's own words for what went wrong.
Result<QByteArray> encodeGif(const IndexedImage& image, int colourBits);

// The same for width * height table indices and a colour map of GIFLIB's own.
Result<QByteArray> encodeIndexedGif(const QByteArray& indexBuffer, int width, int height, int colourBits,
                                    const ColorMapObject* colourMap);
