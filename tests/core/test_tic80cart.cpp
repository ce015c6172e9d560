// SPDX-License-Identifier: MIT
// The TIC-80 cart writer, read back the way TIC-80's loader reads a.tic: the code byte for
// byte over every banking boundary, both sprite banks pixel for pixel, the palette, and the
// chunks laid out as TIC-80 lays them out.

#include "core/formats/tic80cart.h"
#include "core/sprite/palettes.h"
#include "tic80cartloader.h"

#include <QtTest>

namespace {

// size bytes of code, none of them zero, every other byte value somewhere.
QByteArray codeOf(qsizetype size)
{
    QByteArray code(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        code[i] = char(1 + (i * 7 + i / 251) % 255);
    return code;
}

// The 128 x 256 sheet: "none", "(x,y)" for one pixel of colour 5, or "all" for every
// pixel, each colour somewhere in both banks and the last byte of each bank not zero.
QByteArray sheetOf(const QString& drawn)
{
    QByteArray indices(128 * 256, '\0');
    if (drawn == u"all") {
        for (qsizetype i = 0; i < indices.size(); ++i)
            indices[i] = char(1 + (i * 13 + i / 128) % 15);
    } else if (drawn != u"none") {
        const QStringList xy = drawn.mid(1, drawn.size() - 2).split(u',');
        indices[xy[1].toInt() * 128 + xy[0].toInt()] = 5;
    }
    return indices;
}

Palette paletteAt(int index)
{
    return paletteFromHex(QString::fromLatin1(paletteTable[index].defaultHex));
}

QByteArray hexOf(std::span<const std::uint8_t> bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())).toHex();
}

} // namespace

class TestTic80Cart : public QObject {
    Q_OBJECT

private slots:
    void readsBackAsWritten_data();
    void readsBackAsWritten();
    void tileBankLayout();
    void theDefaultChunkIsSweetie16();
};

void TestTic80Cart::readsBackAsWritten_data()
{
    QTest::addColumn<int>("codeSize");
    QTest::addColumn<QString>("drawn");
    QTest::addColumn<int>("paletteIndex"); // -1: all black
    QTest::addColumn<QString>("chunks");   // "type.bank:size", as TIC-80's loader meets them

    QTest::newRow("0 bytes, blank sheet, SWEETIE-16: the default chunk alone")
        << 0 << "none" << int(sweetie16PaletteIndex) << "17.0:0";
    QTest::newRow("1 byte, pixel (1,0), PICO-8") << 1 << "(1,0)" << 1 << "17.0:0 12.0:48 1.0:1 5.0:1";
    QTest::newRow("65,535 bytes: one bank, full size")
        << 65535 << "(8,0)" << int(sweetie16PaletteIndex) << "17.0:0 1.0:33 5.0:65535";
    QTest::newRow("65,536 bytes: bank 1 of size 0, none in bank 0")
        << 65536 << "(127,255)" << int(sweetie16PaletteIndex) << "17.0:0 2.0:8192 5.1:0";
    QTest::newRow("65,537 bytes: bank 1 full, 1 byte in bank 0, both banks, DB16")
        << 65537 << "all" << 0 << "17.0:0 12.0:48 1.0:8192 2.0:8192 5.1:0 5.0:1";
    QTest::newRow("200,000 bytes: banks 3 to 0")
        << 200000 << "(0,128)" << 5 << "17.0:0 12.0:48 2.0:1 5.3:0 5.2:0 5.1:0 5.0:3392";
    QTest::newRow("524,287 bytes: the most a cart holds, banks 7 to 0")
        << int(tic80CartCodeLimit) << "none" << int(sweetie16PaletteIndex)
        << "17.0:0 5.7:0 5.6:0 5.5:0 5.4:0 5.3:0 5.2:0 5.1:0 5.0:65535";
    QTest::newRow("all black: 48 bytes of zeros, never a chunk of size 0")
        << 3 << "none" << -1 << "17.0:0 12.0:48 5.0:3";
}

void TestTic80Cart::readsBackAsWritten()
{
    QFETCH(int, codeSize);
    QFETCH(QString, drawn);
    QFETCH(int, paletteIndex);
    QFETCH(QString, chunks);
    const QByteArray code = codeOf(codeSize);
    const QByteArray sheet = sheetOf(drawn);
    const Palette palette = paletteIndex < 0 ? Palette{} : paletteAt(paletteIndex);

    const LoadedTic80Cart cart = loadTic80Cart(tic80Cart(code, sheet, palette));
    QCOMPARE(cart.problem, QString());
    QCOMPARE(cart.chunks.join(u' '), chunks);
    QVERIFY(cart.code == code); // not QCOMPARE: a failure would print 512 KB
    int wrong = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 128; ++x)
            wrong += cart.sheetPixel(x, y) != sheet[y * 128 + x];
    QCOMPARE(wrong, 0);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(cart.colour(i), palette[i] & 0xFFFFFFu);
    QCOMPARE(cart.palette.mid(48), QByteArray(48, '\0')); // the second palette stays TIC-80's
    QVERIFY(cart.defaultWaveforms);
}

// The bytes of a bank, worked out by hand: tile by tile, 4 bytes a row, the left pixel of
// a byte in its low nibble.
void TestTic80Cart::tileBankLayout()
{
    QByteArray indices(128 * 128, '\0');
    indices[0] = 1;                // tile 0, row 0, pixel 0
    indices[1] = 2;                // its right neighbour, the same byte
    indices[128] = 4;              // tile 0, row 1: byte 4
    indices[8] = 3;                // tile 1: byte 32
    indices[127 * 128 + 127] = 15; // tile 255, its last pixel: the bank's last byte
    const QByteArray bank = tic80TileBank(indices);
    QCOMPARE(bank.size(), tic80TileBankBytes);
    QCOMPARE(bank.left(5).toHex(), QByteArray("2100000004"));
    QCOMPARE(bank.mid(32, 1).toHex(), QByteArray("03"));
    QCOMPARE(bank.right(1).toHex(), QByteArray("f0"));
    QCOMPARE(bank.count('\0'), tic80TileBankBytes - 4);
}

// What TIC-80's default chunk stands for (Sweetie16 in its src/cart.c) is the SWEETIE-16 of
// the palette list: a cart drawn in it needs no palette chunk.
void TestTic80Cart::theDefaultChunkIsSweetie16()
{
    const QByteArray tic80 =
        "1a1c2c5d275db13e53ef7d57ffcd75a7f07038b76425717929366f3b5dc941a6f673eff7f4f4f494b0c2"
        "566c86333c57";
    QCOMPARE(hexOf(tic80DefaultPalette()), tic80);
    QCOMPARE(QByteArray(paletteTable[sweetie16PaletteIndex].defaultHex), tic80);
}

QTEST_GUILESS_MAIN(TestTic80Cart)
#include "test_tic80cart.moc"
