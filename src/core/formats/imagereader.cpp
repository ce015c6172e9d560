// SPDX-License-Identifier: MIT
#include "core/formats/imagereader.h"

#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

// Picks the entry at the smallest squared RGB distance, with the channels weighted alike; 0x102030
// lies 16*16 + 32*32 + 48*48 = 3584 from black. The strict < keeps the lower index on a tie.
std::uint8_t nearestPaletteIndex(std::uint32_t rgb, std::span<const std::uint32_t, 16> palette)
{
    const int r = int(rgb >> 16 & 0xFF);
    const int g = int(rgb >> 8 & 0xFF);
    const int b = int(rgb & 0xFF);
    int best = 0;
    // This is larger than the greatest possible distance, 3 * 255 * 255 = 195075, so entry 0
    // always becomes the first best.
    int bestDistance = 1 << 30;
    for (int i = 0; i < int(palette.size()); ++i) {
        const int dr = r - int(palette[size_t(i)] >> 16 & 0xFF);
        const int dg = g - int(palette[size_t(i)] >> 8 & 0xFF);
        const int db = b - int(palette[size_t(i)] & 0xFF);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return std::uint8_t(best);
}

// Only the name's extension counts, in any letter case: photo.PNG and a.Gif both pass.
bool isImportableImageName(const QString& name)
{
    return name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive);
}

namespace {

// The RGBA pixels of a picture as libpng or GIFLIB gave them, before they become indices.
struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // 4 bytes a pixel
    QString problem;                  // why decoding stopped, when it did
};

// ---- PNG ----

struct PngInput {
    // The read cursor over the file's bytes, used by the GIF reader as well; at never passes size.
    const std::uint8_t* data;
    size_t size;
    size_t at;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
    // The check compares against the bytes that remain, so at + length cannot overflow; png_error
    // does not return but jumps back through pngFailed.
    if (length > in->size - in->at)
        png_error(png, "the file ends early");
    std::memcpy(out, in->data + in->at, length);
    in->at += length;
}

void pngFailed(png_structp png, png_const_charp message)
{
    // The error pointer is the Rgba that readPng gave libpng, so the message lands in its problem
    // before the jump back to decodePng's setjmp.
    static_cast<Rgba*>(png_get_error_ptr(png))->problem = QString::fromUtf8(message);
    png_longjmp(png, 1);
}

// Warnings are dropped and decoding goes on.
void pngWarned(png_structp, png_const_charp) {}

// Everything that lives across libpng's longjmp is owned by the caller (out, rows), so the
// jump skips no destructor here.
void decodePng(png_structp png, png_infop info, PngInput* in, Rgba* out, std::vector<png_bytep>* rows)
{
    // A nonzero return means libpng jumped back after an error; problem is already set, and width
    // and height stay 0.
    if (setjmp(png_jmpbuf(png)))
        return;
    png_set_read_fn(png, in, readPngBytes);
    // Each side is capped at 65535 while the header is read; the product is checked next, before
    // any pixel memory is taken.
    png_set_user_limits(png, 65535, 65535);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    if (qint64(w) * qint64(h) > maxImagePixels) {
        out->problem = QStringLiteral("it is %1 x %2 pixels, larger than can be imported").arg(w).arg(h);
        return;
    }
    // Whatever the colour type and depth, 8-bit RGBA comes out.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // After the transforms each row must be exactly 4 bytes a pixel, or the row pointers below
    // would be spaced wrongly.
    if (png_get_rowbytes(png, info) != size_t(w) * 4)
        png_error(png, "unexpected row layout");
    out->pixels.assign(size_t(w) * h * 4, 0);
    // Each row pointer aims into out->pixels, so png_read_image fills the RGBA buffer directly;
    // for width 10, row 2 starts at byte 80.
    rows->resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        (*rows)[y] = out->pixels.data() + size_t(y) * w * 4;
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    // These are set only after the image and its end were both read, so an error leaves the size
    // at 0.
    out->width = int(w);
    out->height = int(h);
}

Rgba readPng(QByteArrayView bytes)
{
    Rgba out;
    PngInput in{reinterpret_cast<const std::uint8_t*>(bytes.data()), size_t(bytes.size()), 0};
    std::vector<png_bytep> rows;
    // &out is the error pointer that pngFailed writes to.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &out, pngFailed, pngWarned);
    // A failed png_create_read_struct leaves info null too, so both failures are reported as out
    // of memory.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        out.problem = QStringLiteral("out of memory");
    } else {
        decodePng(png, info, &in, &out, &rows);
    }
    // This runs on every path, failed or not.
    png_destroy_read_struct(&png, &info, nullptr);
    // A decode that stopped partway returns no pixels.
    if (!out.problem.isEmpty())
        out.pixels.clear();
    return out;
}

// ---- GIF ----

int readGifBytes(GifFileType* gif, GifByteType* out, int length)
{
    auto* in = static_cast<PngInput*>(gif->UserData);
    // Never copies past the end, nor a negative count; it returns what it actually copied, which
    // falls short once the data runs out.
    const size_t n = std::min(size_t(std::max(length, 0)), in->size - in->at);
    std::memcpy(out, in->data + in->at, n);
    in->at += n;
    return int(n);
}

// The first frame, placed on the logical screen; what it leaves uncovered is transparent.
Rgba readGif(QByteArrayView bytes)
{
    Rgba out;
    PngInput in{reinterpret_cast<const std::uint8_t*>(bytes.data()), size_t(bytes.size()), 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&in, readGifBytes, &error);
    if (!gif) {
        out.problem = QString::fromUtf8(GifErrorString(error));
        return out;
    }
    // A problem set earlier is kept; otherwise GIFLIB's words for the handle's last error are
    // taken.
    const auto fail = [&out, gif] {
        if (out.problem.isEmpty())
            out.problem = QString::fromUtf8(GifErrorString(gif->Error));
    };
    // Comes from the last graphics control extension read before the image; without one, no index
    // is transparent.
    int transparent = NO_TRANSPARENT_COLOR;
    bool done = false;
    while (!done) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
            fail();
            break;
        }
        if (type == TERMINATE_RECORD_TYPE) {
            out.problem = QStringLiteral("it holds no picture");
            break;
        }
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
                fail();
                break;
            }
            bool broken = false;
            while (block) {
                GraphicsControlBlock control;
                if (code == GRAPHICS_EXT_FUNC_CODE &&
                    DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                    transparent = control.TransparentColor;
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
                    broken = true;
                    break;
                }
            }
            if (broken) {
                fail();
                break;
            }
            continue;
        }
        // Any other record type is passed over.
        if (type != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR) {
            fail();
            break;
        }
        const GifImageDesc& d = gif->Image;
        // The canvas grows to hold a frame that reaches past the logical screen: a 10 x 10 screen
        // with a frame at Left 8 and Width 5 gives a width of 13.
        const int sw = std::max(gif->SWidth, d.Left + d.Width);
        const int sh = std::max(gif->SHeight, d.Top + d.Height);
        // Both the grown canvas and the frame are held to maxImagePixels before either buffer is
        // made.
        if (d.Width <= 0 || d.Height <= 0 || qint64(sw) * sh > maxImagePixels ||
            qint64(d.Width) * d.Height > maxImagePixels) {
            out.problem = QStringLiteral("its picture is %1 x %2 pixels, which cannot be imported")
                              .arg(d.Width)
                              .arg(d.Height);
            break;
        }
        // The frame's local colour map wins over the global one; either may be absent.
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        std::vector<GifPixelType> line(size_t(d.Width));
        std::vector<GifPixelType> frame(size_t(d.Width) * size_t(d.Height));
        // Interlaced rows come in four passes: every 8th from 0, from 4, every 4th from 2,
        // every 2nd from 1.
        std::vector<int> order;
        if (d.Interlace) {
            // For a height of 10 the rows come as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
            for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                for (int y = start; y < d.Height; y += step)
                    order.push_back(y);
        } else {
            for (int y = 0; y < d.Height; ++y)
                order.push_back(y);
        }
        bool broken = false;
        for (const int y : order) {
            if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR) {
                broken = true;
                break;
            }
            // Each line goes to its true row y in frame, so interlaced rows end up in place.
            std::copy(line.begin(), line.end(), frame.begin() + qsizetype(y) * d.Width);
        }
        if (broken) {
            fail();
            break;
        }
        out.width = sw;
        out.height = sh;
        // Every byte starts at zero, alpha included, so each pixel the frame leaves uncovered is
        // transparent.
        out.pixels.assign(size_t(sw) * size_t(sh) * 4, 0);
        for (int y = 0; y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                const int index = frame[size_t(y) * size_t(d.Width) + size_t(x)];
                // An index the colour map lacks has no colour: it stays transparent.
                if (index == transparent || !map || index >= map->ColorCount)
                    continue;
                // The frame is placed at its Left and Top on the canvas.
                std::uint8_t* p = &out.pixels[(size_t(d.Top + y) * size_t(sw) + size_t(d.Left + x)) * 4];
                p[0] = map->Colors[index].Red;
                p[1] = map->Colors[index].Green;
                p[2] = map->Colors[index].Blue;
                p[3] = 0xFF;
            }
        }
        // Only the first picture is read; the loop ends before any later frame.
        done = true;
    }
    // Once the handle was opened, it is closed on every path.
    DGifCloseFile(gif, &error);
    // Any stop before a whole frame was placed returns no pixels.
    if (!done)
        out.pixels.clear();
    return out;
}

} // namespace

Result<PaletteImage> decodePaletteImage(QByteArrayView bytes, std::span<const std::uint32_t, 16> palette,
                                        const QString& name)
{
    // Passing 8 as the length leaves out the literal's terminating null.
    static constexpr char pngSignature[] = "\x89PNG\r\n\x1a\n";
    Rgba rgba;
    // The format is chosen by the bytes' signature, never by the file's name.
    if (bytes.startsWith(QByteArrayView(pngSignature, 8)))
        rgba = readPng(bytes);
    else if (bytes.startsWith(QByteArrayView("GIF87a")) || bytes.startsWith(QByteArrayView("GIF89a")))
        rgba = readGif(bytes);
    else
        return Failure{QStringLiteral("%1 is not a PNG or GIF picture.").arg(name)};
    // A decode that reports no problem but has no pixels is called empty.
    if (!rgba.problem.isEmpty() || rgba.width <= 0 || rgba.height <= 0)
        return Failure{QStringLiteral("Cannot read the picture %1: %2.")
                           .arg(name, rgba.problem.isEmpty() ? QStringLiteral("it is empty") : rgba.problem)};

    // Indices start at 0, so every pixel skipped below keeps index 0.
    PaletteImage image{rgba.width, rgba.height, QByteArray(qsizetype(rgba.width) * rgba.height, '\0')};
    // Pictures repeat few colours: the last one looked up is kept.
    std::uint32_t lastRgb = 0xFFFFFFFFu;
    std::uint8_t lastIndex = 0;
    for (qsizetype i = 0; i < image.indices.size(); ++i) {
        const std::uint8_t* p = &rgba.pixels[size_t(i) * 4];
        // Pixels less than half opaque are left at index 0.
        if (p[3] < 0x80)
            continue;
        const std::uint32_t rgb = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        if (rgb != lastRgb) {
            lastRgb = rgb;
            lastIndex = nearestPaletteIndex(rgb, palette);
        }
        image.indices[i] = char(lastIndex);
    }
    return image;
}
