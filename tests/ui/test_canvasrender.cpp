// SPDX-License-Identifier: MIT
// The canvas painted as one image is, pixel for pixel, the canvas painted square by square
// as it used to be, at every cell and pixel size the window uses and at the odd ones.

#include "core/sprite/spriteediting.h"
#include "ui/sprite/spriterender.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

namespace {

// The reference painting's fixed colours: the centre cross, and the dark and light checker shades
// that stand for colour 0.
const QColor crossGrey(0x77, 0x77, 0x77);
const QColor checkerDark(0x33, 0x33, 0x33);
const QColor checkerLight(0x66, 0x66, 0x66);

// Fills the box from (left, top) up to but not including (right, bottom), and paints nothing when
// it has no width or height. For example, at z = 3 the dark top-left quarter runs from X to X + h
// - 1 = X, so it is skipped.
void fillEdges(QPainter& painter, int left, int top, int right, int bottom, const QColor& colour)
{
    if (right > left && bottom > top)
        painter.fillRect(QRect(left, top, right - left, bottom - top), colour);
}

// The canvas as it was painted before: the cross, then one filled rectangle per square or
// quarter, over the ground already there.
void paintSquareBySquare(QPainter& painter, const SpriteSheet& sheet, const SpriteEditing& editing)
{
    // h is half the pixel size, rounded down. For example, z = 7 gives h = 3: a coloured square
    // spans 5 units and leaves a 2-unit gap before the next one.
    const int z = editing.pixelSize;
    const int cell = editing.currentCell;
    const int h = z / 2;
    const int w = sheet.cellWidth();
    const int rows = sheet.cellHeight();
    // Only the low four bits of a pixel pick the palette entry, so any byte maps to one of the 16
    // colours.
    const auto colour = [&](std::uint8_t v) { return QColor::fromRgb(editing.palette[v & 0x0F]); };
    // The cross is two 1-unit lines ending at the canvas's half width and half height. At 8 × 48 =
    // 384 the vertical line sits at x = 191.
    fillEdges(painter, (w * z) / 2 - 1, 0, (w * z) / 2, rows * z, crossGrey);
    fillEdges(painter, 0, (rows * z) / 2 - 1, w * z, (rows * z) / 2, crossGrey);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t v = sheet.pixel(cell, x, y);
            const int X = x * z;
            const int Y = y * z;
            // Below 3 units there is no room for gaps or quarters, so the whole square is filled:
            // with its colour, or dark for colour 0.
            if (z < 3) {
                fillEdges(painter, X, Y, X + z, Y + z, v != 0 ? colour(v) : checkerDark);
                continue;
            }
            if (v != 0) {
                fillEdges(painter, X, Y, X + z - 2, Y + z - 2, colour(v));
                continue;
            }
            // Colour 0 becomes four checker quarters with 1-unit gaps between them. At z = 24 and
            // h = 12 the dark quarters are 11 × 11 at X and 10 × 10 at X + 12.
            fillEdges(painter, X, Y, X + h - 1, Y + h - 1, checkerDark);
            fillEdges(painter, X + h, Y + h, X + z - 2, Y + z - 2, checkerDark);
            fillEdges(painter, X + h, Y, X + z - 2, Y + h - 1, checkerLight);
            fillEdges(painter, X, Y + h, X + h - 1, Y + z - 2, checkerLight);
        }
    }
}

} // namespace

class TestCanvasRender : public QObject {
    Q_OBJECT

private slots:
    void sameAsSquareBySquare_data()
    {
        QTest::addColumn<int>("cellSide");
        QTest::addColumn<int>("pixelSize");

        // The window's sizes: a canvas of 384 units.
        QTest::newRow("8 x 8 at 48") << 8 << 48;
        QTest::newRow("16 x 16 at 24") << 16 << 24;
        QTest::newRow("32 x 32 at 12") << 32 << 12;
        // Odd and small sizes, where the quarters and the cross fall differently.
        QTest::newRow("16 x 16 at 3") << 16 << 3;
        QTest::newRow("16 x 16 at 4") << 16 << 4;
        QTest::newRow("15 x 15 at 7") << 15 << 7;
        QTest::newRow("33 x 33 at 11") << 33 << 11;
        QTest::newRow("128 x 128 at 2") << 128 << 2;
        QTest::newRow("255 x 255 at 1") << 255 << 1;
        // 8 × 64 = 512 units, so both paintings are clipped by the 384-unit image.
        QTest::newRow("8 x 8 at 64, larger than the canvas") << 8 << 64;
    }
    void sameAsSquareBySquare()
    {
        QFETCH(int, cellSide);
        QFETCH(int, pixelSize);
        SpriteSheet sheet;
        SpriteEditing editing;
        allocateSheet(sheet, editing, cellSide, cellSide);
        sheet.setCellCount(2);
        editing.currentCell = 1;
        editing.pixelSize = pixelSize;
        // The seed comes from the row's sizes, so each row draws the same palette and pixels on
        // every run. For example, 16 and 24 give 1624.
        QRandomGenerator random(uint(cellSide * 100 + pixelSize));
        for (int i = 0; i < 16; ++i)
            editing.palette[size_t(i)] = 0xFF000000u | (random.generate() & 0xFFFFFF);
        // Runs of colour 0 among colours, so checkers meet squares on every side.
        for (int y = 0; y < cellSide; ++y)
            for (int x = 0; x < cellSide; ++x)
                sheet.setPixel(1, x, y, std::uint8_t(random.bounded(3) == 0 ? random.bounded(16) : 0));

        // Both images start on the same ground, which shows through the gaps and past the cell's
        // edge, so those areas must match too.
        const QColor ground(0x12, 0x34, 0x56);
        QImage expected(384, 384, QImage::Format_RGB32);
        expected.fill(ground);
        {
            QPainter painter(&expected);
            paintSquareBySquare(painter, sheet, editing);
        }
        QImage painted(384, 384, QImage::Format_RGB32);
        painted.fill(ground);
        {
            QPainter painter(&painted);
            paintSpriteCanvas(painter, sheet, editing, ground);
        }
        // Stops at the first differing point and reports both colours in hex.
        for (int y = 0; y < 384; ++y)
            for (int x = 0; x < 384; ++x)
                if (painted.pixel(x, y) != expected.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("(%1, %2): %3, before %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(painted.pixel(x, y), 0, 16)
                                         .arg(expected.pixel(x, y), 0, 16)));
    }

    // Panned, the canvas shows the same cell moved by the offset.
    void pannedIsMoved()
    {
        SpriteSheet sheet;
        SpriteEditing editing;
        allocateSheet(sheet, editing, 16, 16);
        for (int i = 0; i < 16; ++i)
            editing.palette[size_t(i)] = 0xFF000000u | std::uint32_t(i * 0x101010);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                sheet.setPixel(0, x, y, std::uint8_t((x + y) % 5));
        editing.pixelSize = 40;
        // 16 × 40 = 640, so this image holds the whole unpanned cell and a crop of it gives the
        // expected view.
        QImage whole(640, 640, QImage::Format_RGB32);
        whole.fill(Qt::black);
        {
            QPainter painter(&whole);
            paintSpriteCanvas(painter, sheet, editing, Qt::black);
        }
        // A negative offset moves the cell up and left, so the panned view should equal the whole
        // image cut from (130, 256).
        editing.viewOffset = QPoint(-130, -256);
        QImage panned(384, 384, QImage::Format_RGB32);
        panned.fill(Qt::black);
        {
            QPainter painter(&panned);
            paintSpriteCanvas(painter, sheet, editing, Qt::black);
        }
        QCOMPARE(panned, whole.copy(130, 256, 384, 384));
    }
};

QTEST_MAIN(TestCanvasRender)
#include "test_canvasrender.moc"
