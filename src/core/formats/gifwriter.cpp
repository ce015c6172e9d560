// SPDX-License-Identifier: MIT
#include "core/formats/gifwriter.h"

#include "core/formats/mediancut.h"

#include <algorithm>
#include <array>
#include <gif_lib.h>
#include <optional>

namespace {

// Every input check in quantizeRgb and quantizePaletteIndices fails with this one message, as does
// an index buffer that could not be made at its full size.
const QString allocationFailed = QStringLiteral("Failed to allocate memory required, aborted3.");

// Closes the handle after a failed step; the close's own code would only hide the one
// that matters.
void abandon(GifFileType* gif)
{
    int ignored = 0;
    EGifCloseFile(gif, &ignored);
}

// GIFLIB's output function: the stream is gathered in memory (the handle's user data).
int appendToBytes(GifFileType* gif, const GifByteType* data, int size)
{
    // UserData is the QByteArray that encodeStream passed to EGifOpen; returning the whole size
    // reports every byte as written.
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size);
    return size;
}

// Encodes the GIF stream into out; on failure returns GIFLIB's code for the step that
// failed. The handle is released on every path.
std::optional<int> encodeStream(const QByteArray& indexBuffer, int width, int height, int colourBits,
                                const ColorMapObject* colourMap, QByteArray* out)
{
    int openError = 0;
    // out becomes the handle's UserData, so appendToBytes appends each chunk GIFLIB writes to it;
    // without a handle, openError holds the reason.
    GifFileType* gif = EGifOpen(out, appendToBytes, &openError);
    if (!gif)
        return openError;
    // The screen descriptor comes first, with colourMap as the global map and background index 0,
    // then one image covering the whole screen at 0,0, not interlaced and with no local map, so
    // the global map colours it.
    if (EGifPutScreenDesc(gif, width, height, colourBits, 0, colourMap) == GIF_ERROR ||
        EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_ERROR) {
        // The code is read before abandon, because abandon frees the handle.
        const int code = gif->Error;
        abandon(gif);
        return code;
    }
    // GIFLIB takes rows as non-const although it only reads them.
    QByteArray rows = indexBuffer;
    auto* pixels = reinterpret_cast<GifPixelType*>(rows.data());
    for (int y = 0; y < height; ++y) {
        // Row y starts y * width bytes in, widened to qsizetype so that large images do not
        // overflow int; for width 100, row 3 starts at byte 300.
        if (EGifPutLine(gif, pixels + qsizetype(y) * width, width) == GIF_ERROR) {
            const int code = gif->Error;
            abandon(gif);
            return code;
        }
    }
    int closeError = 0;
    // Closing writes the end of the file and frees the handle, so its error comes back through
    // closeError rather than gif->Error.
    if (EGifCloseFile(gif, &closeError) == GIF_ERROR)
        return closeError;
    return std::nullopt;
}

// GIFLIB's words for an error code.
QString giflibWords(int code)
{
    const char* why = GifErrorString(code);
    // Where GifErrorString gives null, the number itself is shown, for example GIFLIB error 42.
    return why ? QString::fromLatin1(why) : QStringLiteral("GIFLIB error %1").arg(code);
}

// The indexed image of a quantized index buffer and its table.
IndexedImage indexedImage(const QByteArray& indexBuffer, int width, int height,
                          std::span<const MedianCutColour> table)
{
    IndexedImage image;
    image.width = width;
    image.height = height;
    image.indices = indexBuffer;
    for (const MedianCutColour& c : table)
        image.colours.append(std::uint32_t(c.red) << 16 | std::uint32_t(c.green) << 8 | c.blue);
    return image;
}

} // namespace

Result<QByteArray> encodeIndexedGif(const QByteArray& indexBuffer, int width, int height, int colourBits,
                                    const ColorMapObject* colourMap)
{
    QByteArray bytes;
    if (const std::optional<int> code = encodeStream(indexBuffer, width, height, colourBits, colourMap, &bytes))
        return Failure{giflibWords(*code)};
    return bytes;
}

Result<QByteArray> encodeGif(const IndexedImage& image, int colourBits)
{
    const int size = 1 << colourBits;
    // The table must hold exactly 1 << colourBits entries; with colourBits 4 that is 16 colours,
    // no more and no fewer.
    if (colourBits < 1 || colourBits > 8 || image.colours.size() != size)
        return Failure{giflibWords(E_GIF_ERR_NO_COLOR_MAP)};
    // The map lives here; GIFLIB copies it into the file's screen descriptor.
    std::array<GifColorType, 256> colours{};
    for (int i = 0; i < size; ++i) {
        const std::uint32_t c = image.colours[i];
        colours[std::size_t(i)] = GifColorType{GifByteType(c >> 16 & 0xFF), GifByteType(c >> 8 & 0xFF),
                                               GifByteType(c & 0xFF)};
    }
    // colourMap only points into colours, and both live until encodeIndexedGif has returned.
    ColorMapObject colourMap{};
    colourMap.ColorCount = size;
    colourMap.BitsPerPixel = colourBits;
    colourMap.SortFlag = false;
    colourMap.Colors = colours.data();
    return encodeIndexedGif(image.indices, image.width, image.height, colourBits, &colourMap);
}

Result<IndexedImage> quantizeRgb(const RgbPlanes& rgbPlanes, int colourBits)
{
    const int width = rgbPlanes.width;
    const int height = rgbPlanes.height;
    // The bytes must hold three planes of width * height each, so a 4 x 2 image needs exactly 24
    // bytes.
    const qsizetype plane = qsizetype(width) * height;
    if (width <= 0 || height <= 0 || colourBits < 1 || colourBits > 8 ||
        rgbPlanes.bytes.size() != 3 * plane) {
        return Failure{allocationFailed};
    }
    QByteArray indexBuffer(plane, '\0');
    if (indexBuffer.size() != plane)
        return Failure{allocationFailed};
    // The planes lie end to end: for a 4 x 2 image, green starts at byte 8 and blue at byte 16.
    const auto* red = reinterpret_cast<const std::uint8_t*>(rgbPlanes.bytes.constData());
    const auto planeBytes = std::size_t(plane);
    std::array<MedianCutColour, 256> table;
    // Only the first 1 << colourBits entries of the table are handed on and returned; with
    // colourBits 5 that is 32.
    const auto used = std::span(table).first(std::size_t(1) << colourBits);
    medianCut({red, planeBytes}, {red + plane, planeBytes}, {red + 2 * plane, planeBytes},
              {reinterpret_cast<std::uint8_t*>(indexBuffer.data()), planeBytes}, used);
    return indexedImage(indexBuffer, width, height, used);
}

Result<IndexedImage> quantizePaletteIndices(const QByteArray& paletteIndices, int width, int height,
                                            std::span<const std::uint32_t> palette, int colourBits)
{
    const qsizetype plane = qsizetype(width) * height;
    // Each index byte is read unsigned and must name a palette entry: with a 16-colour palette,
    // any byte of 16 or more fails the whole image.
    if (width <= 0 || height <= 0 || colourBits < 1 || colourBits > 8 || paletteIndices.size() != plane ||
        palette.empty() || palette.size() > 256 ||
        std::any_of(paletteIndices.begin(), paletteIndices.end(),
                    [&palette](char p) { return std::uint8_t(p) >= palette.size(); })) {
        return Failure{allocationFailed};
    }
    QByteArray indexBuffer(plane, '\0');
    if (indexBuffer.size() != plane)
        return Failure{allocationFailed};
    const auto planeBytes = std::size_t(plane);
    std::array<MedianCutColour, 256> table;
    const auto used = std::span(table).first(std::size_t(1) << colourBits);
    medianCutIndexed({reinterpret_cast<const std::uint8_t*>(paletteIndices.constData()), planeBytes}, palette,
                     {reinterpret_cast<std::uint8_t*>(indexBuffer.data()), planeBytes}, used);
    return indexedImage(indexBuffer, width, height, used);
}
