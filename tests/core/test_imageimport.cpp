// SPDX-License-Identifier: MIT
// Pictures imported into the sheet: an indexed PNG and a GIF in the palette's colours come
// back as the same indices cut into cells, a true-colour PNG maps to the nearest colours,
// an odd-sized picture is padded, and what cannot be read leaves the sheet as it was.

#include "core/formats/imagereader.h"
#include "core/formats/pngwriter.h"
#include "core/sprite/sheetimport.h"
#include "spritesupport.h"
#include "testsupport.h"

#include <gif_lib.h>
#include <png.h>

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

Palette sweetie16()
{
    return paletteFromHex(QString::fromLatin1(paletteTable[sweetie16PaletteIndex].defaultHex));
}

QByteArray indexedPng(int w, int h, const QByteArray& indices, const Palette& palette)
{
    // Only the low 24 bits of each palette entry are kept, as RGB.
    std::vector<std::uint32_t> colours;
    for (const std::uint32_t c : palette)
        colours.push_back(c & 0xFFFFFF);
    return *encodeIndexedPng(w, h, indices, colours);
}

// RGBA bytes, four a pixel, as a true-colour PNG.
QByteArray rgbaPng(int w, int h, const QByteArray& rgba)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // libpng's simplified API: the call with a null buffer only reports the size needed, and the
    // second call writes into a buffer of that size. A row stride of 0 lets libpng work it out
    // from the width and format.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.constData(), 0, nullptr);
    QByteArray bytes(qsizetype(size), '\0');
    png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.constData(), 0, nullptr);
    return bytes;
}

// GIFLIB output callback. It appends the bytes to the QByteArray given to EGifOpen as user data
// and returns the full length, reporting that everything was written.
int appendGifBytes(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

QByteArray indexedGif(int w, int h, const QByteArray& indices, const Palette& palette)
{
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendGifBytes, &error);
    // Each of the 16 palette entries is split into red, green and blue; the GifByteType casts keep
    // the low 8 bits of each shift.
    GifColorType colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = GifColorType{GifByteType(palette[size_t(i)] >> 16), GifByteType(palette[size_t(i)] >> 8),
                                  GifByteType(palette[size_t(i)])};
    ColorMapObject* map = GifMakeMapObject(16, colours);
    // Four bits of colour resolution, background index 0, and the 16-entry map as the global
    // colour table.
    EGifPutScreenDesc(gif, w, h, 4, 0, map);
    // One image at the origin covering the whole screen, not interlaced, with no local colour map.
    EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr);
    QByteArray row(w, '\0');
    for (int y = 0; y < h; ++y) {
        // Each row is the w indices that start at y * w.
        row = indices.mid(qsizetype(y) * w, w);
        EGifPutLine(gif, reinterpret_cast<GifPixelType*>(row.data()), w);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

// The cell k of a picture cut into cells of cw x ch, padded with 0, as the slow rule says.
QByteArray expectedCell(const QByteArray& indices, int w, int h, int cw, int ch, int k)
{
    // Columns are rounded up, so a partial strip at the right still makes cells. For example, w =
    // 10 and cw = 8 give 2 columns.
    const int columns = (w + cw - 1) / cw;
    QByteArray cell(cw * ch, '\0');
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            // Cell k sits in column k % columns and row k / columns. Pixels past the picture's
            // edge keep the 0 padding.
            const int px = (k % columns) * cw + x;
            const int py = (k / columns) * ch + y;
            if (px < w && py < h)
                cell[y * cw + x] = indices[py * w + px];
        }
    return cell;
}

} // namespace

class TestImageImport : public QObject {
    Q_OBJECT

private slots:
    void pictureBecomesCells_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("cellSide");
        QTest::addColumn<int>("cells");

        // The cell count is ceil(w/cw) × ceil(h/ch): 10x5 in 8 gives 2 × 1 = 2, and 17x33 in 16
        // gives 2 × 3 = 6.
        QTest::newRow("png 128x128 in 8x8") << "png" << QSize(128, 128) << 8 << 256;
        QTest::newRow("png 128x128 in 16x16") << "png" << QSize(128, 128) << 16 << 64;
        QTest::newRow("gif 128x128 in 8x8") << "gif" << QSize(128, 128) << 8 << 256;
        QTest::newRow("gif 128x128 in 16x16") << "gif" << QSize(128, 128) << 16 << 64;
        QTest::newRow("png 10x5 in 8x8: padded") << "png" << QSize(10, 5) << 8 << 2;
        QTest::newRow("gif 17x33 in 16x16: padded") << "gif" << QSize(17, 33) << 16 << 6;
        // 256x136 in 8x8 gives 32 × 17 = 544 cells, but only 256 are kept, so the sheet stops at
        // 256 cells.
        QTest::newRow("png 256x136 in 8x8: 256 cells of 544") << "png" << QSize(256, 136) << 8 << 256;
    }
    void pictureBecomesCells()
    {
        QFETCH(QString, format);
        QFETCH(QSize, picture);
        QFETCH(int, cellSide);
        QFETCH(int, cells);
        const int w = picture.width();
        const int h = picture.height();
        // The seed comes from the size, so each row draws the same picture every run.
        QRandomGenerator random(uint(w * 1000 + h));
        QByteArray indices(w * h, '\0');
        for (char& c : indices)
            c = char(random.bounded(16));
        const Palette palette = sweetie16();
        const QByteArray bytes =
            format == u"png" ? indexedPng(w, h, indices, palette) : indexedGif(w, h, indices, palette);

        EditedSheet s = editedSheet(cellSide, cellSide, "1 *2");
        s.editing.palette = palette;
        // The dump taken before the import is compared with the sheet after the import is undone.
        const QString before = dumpSheet(s);
        const Result<PaletteImage> image = decodePaletteImage(bytes, palette, "tiles." + format);
        QVERIFY2(image.ok(), qPrintable(image.message()));
        // For a picture already in the palette's colours, decoding gives back the indices
        // unchanged.
        QCOMPARE(image->indices, indices);
        importPaletteImage(s.sheet, s.editing, *image, "/somewhere/tiles." + format);
        QCOMPARE(s.sheet.cellCount(), cells);
        for (int k = 0; k < cells; ++k)
            QCOMPARE(s.sheet.cellData(k).toByteArray(), expectedCell(indices, w, h, cellSide, cellSide, k));
        QCOMPARE(s.editing.currentCell, 0);
        // The file name keeps only the base name of the path, without its folder or extension.
        QCOMPARE(s.editing.fileName, "tiles");
        // One step, which gives the old sheet and its name back.
        QCOMPARE(s.sheet.history().stepCount(), 1);
        undoSheetStep(s.sheet, s.editing);
        QCOMPARE(dumpSheet(s).section(u'|', 0, 0), before.section(u'|', 0, 0));
    }

    void trueColourMapsToTheNearest()
    {
        const Palette palette = sweetie16();
        const auto rgba = [](std::uint32_t rgb, int alpha) {
            const char bytes[] = {char(rgb >> 16), char(rgb >> 8), char(rgb), char(alpha)};
            return QByteArray(bytes, 4);
        };
        // Colour 9 with small amounts added to red, green and blue, close to it but not equal; the
        // mask keeps the result to 24 bits.
        const std::uint32_t near9 = ((palette[9] & 0xFFFFFF) + 0x030201) & 0xFFFFFF;
        // Exact 5, near 9, transparent, faintly opaque, and white (SWEETIE-16's 12).
        const QByteArray pixels = rgba(palette[5], 255) + rgba(near9, 255) + rgba(palette[7], 0) +
                                  rgba(palette[7], 0x40) + rgba(0xFFFFFF, 0xC0);
        const Result<PaletteImage> image = decodePaletteImage(rgbaPng(5, 1, pixels), palette, "x.png");
        QVERIFY2(image.ok(), qPrintable(image.message()));
        // Both the fully transparent pixel and the one at alpha 0x40 become index 0 whatever their
        // colour. White at alpha 0xC0 counts as opaque and maps to 12.
        QCOMPARE(image->indices, QByteArray::fromHex("050900000c"));
        // The nearest colour, against every colour of the palette by hand.
        QRandomGenerator random(7);
        for (int i = 0; i < 2000; ++i) {
            const std::uint32_t rgb = random.generate() & 0xFFFFFF;
            const std::uint8_t index = nearestPaletteIndex(rgb, palette);
            const auto distance = [rgb](std::uint32_t c) {
                const int dr = int(rgb >> 16 & 255) - int(c >> 16 & 255);
                const int dg = int(rgb >> 8 & 255) - int(c >> 8 & 255);
                const int db = int(rgb & 255) - int(c & 255);
                return dr * dr + dg * dg + db * db;
            };
            // The chosen index must be strictly nearer than every other entry, or tied with it and
            // no higher, so ties go to the lowest index.
            for (int c = 0; c < 16; ++c)
                QVERIFY(distance(palette[index]) < distance(palette[c]) ||
                        (distance(palette[index]) == distance(palette[c]) && index <= c));
        }
    }

    // Each message is only a prefix. The FIFO and the folder fail before any picture is read, so
    // only "Cannot read " is checked.
    void unreadableLeavesTheSheet_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");

        QTest::newRow("broken PNG") << "broken"
                                    << "Cannot read the picture x.png: ";
        QTest::newRow("PNG cut short") << "short"
                                       << "Cannot read the picture x.png: ";
        QTest::newRow("zero bytes") << "empty"
                                    << "x.png is not a PNG or GIF picture.";
        QTest::newRow("FIFO") << "fifo"
                              << "Cannot read ";
        QTest::newRow("folder") << "folder"
                                << "Cannot read ";
        QTest::newRow("GIF header alone") << "gif"
                                          << "Cannot read the picture x.png: ";
    }
    void unreadableLeavesTheSheet()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.path() + "/x.png";
        // A valid 16x16 PNG with every pixel at index 3, from which the broken files are cut.
        const QByteArray good = indexedPng(16, 16, QByteArray(256, '\3'), sweetie16());
        if (kind == u"broken")
            QVERIFY(writeBytes(path, good.left(40) + QByteArray(200, 'z')));
        else if (kind == u"short")
            QVERIFY(writeBytes(path, good.left(good.size() - 20)));
        else if (kind == u"empty")
            QVERIFY(writeBytes(path, {}));
        else if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == u"folder")
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(writeBytes(path, QByteArray("GIF89a\x10\0\x10\0\0\0\0", 13)));
        EditedSheet s = editedSheet(8, 8, "1 *2");
        s.editing.fileName = "hero";
        const QString before = dumpSheet(s);
        const Result<> imported = importImageFile(s.sheet, s.editing, path);
        QVERIFY(!imported.ok());
        QVERIFY2(imported.message().startsWith(message), qPrintable(imported.message()));
        // The whole sheet dump is unchanged, as is the file name, so a failed import touches
        // nothing.
        QCOMPARE(dumpSheet(s), before);
        QCOMPARE(s.editing.fileName, "hero");
    }

    void importableNames()
    {
        QVERIFY(isImportableImageName("tiles.png"));
        // The extension check ignores case; a bare name without a dot is refused even when it is
        // "png".
        QVERIFY(isImportableImageName("A.GIF"));
        QVERIFY(!isImportableImageName("hero"));
        QVERIFY(!isImportableImageName("png"));
    }
};

QTEST_GUILESS_MAIN(TestImageImport)
#include "test_imageimport.moc"
