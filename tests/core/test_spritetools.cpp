// SPDX-License-Identifier: MIT
// The drawing tools: Pen presses and drags, Fill against a slow sweep fill on many cells
// (large ones included), Replace, the tool cycle, and canvas and strip hit tests.

#include "core/sprite/spritetools.h"
#include "spritesupport.h"

#include <QRandomGenerator>
#include <QTest>

#include <vector>

namespace {

// The obviously right fill: mark the start, then sweep the cell forwards and backwards,
// marking every pixel of the old colour next to a marked one, until a sweep marks nothing.
void sweepFill(SpriteSheet& sheet, int cell, int x0, int y0, std::uint8_t colour)
{
    // The sweep reads and writes the sheet only through pixel and setPixel, so its result can
    // serve as a reference for floodFill on any cell of any size.
    const int w = sheet.cellWidth();
    const int h = sheet.cellHeight();
    // The colour under the start point is the one the fill spreads through; every pixel it reaches
    // must hold this colour.
    const std::uint8_t old = sheet.pixel(cell, x0, y0);
    // Filling with the colour already there changes nothing, which the "same colour: nothing" row
    // of fill_data expects; fillMatchesSweepFill also hits this case, since its colour is drawn
    // from all 16.
    if (old == colour)
        return;
    // One flag per pixel, row by row (index y * w + x), so a 255 x 255 cell needs 65025 flags;
    // only the start is marked at first.
    std::vector<char> marked(size_t(w * h), 0);
    marked[size_t(y0 * w + x0)] = 1;
    // A pixel is newly marked only if it is unmarked, still holds the old colour and one of its
    // four side neighbours is marked; corners never count, so the fill is four-connected. It
    // returns true only for a new mark, which is how a sweep reports progress.
    const auto visit = [&](int x, int y) {
        if (marked[size_t(y * w + x)] || sheet.pixel(cell, x, y) != old)
            return false;
        // The bounds checks stop a neighbour index from wrapping to the next row: for x = w - 1,
        // index y * w + x + 1 is pixel (0, y + 1).
        const bool next =
            (x > 0 && marked[size_t(y * w + x - 1)]) || (x < w - 1 && marked[size_t(y * w + x + 1)]) ||
            (y > 0 && marked[size_t((y - 1) * w + x)]) || (y < h - 1 && marked[size_t((y + 1) * w + x)]);
        if (next)
            marked[size_t(y * w + x)] = 1;
        return next;
    };
    // A forward sweep carries marks right and down within one pass, the backward one carries them
    // left and up. Each pass that goes on marks at least one pixel, so the loop ends after at most
    // w * h passes.
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                changed |= visit(x, y);
        for (int y = h - 1; y >= 0; --y)
            for (int x = w - 1; x >= 0; --x)
                changed |= visit(x, y);
    }
    // The colour is written only once marking has finished, so every pixel is written at most
    // once.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (marked[size_t(y * w + x)])
                sheet.setPixel(cell, x, y, colour);
}

// Two cells, the second drawn at random.
SpriteSheet randomSheet(QRandomGenerator& random, int w, int h, int colours)
{
    // The sheet holds two cells; only cell 1 is written here, which is why the fill tests below
    // fill cell 1.
    SpriteSheet sheet;
    sheet.allocate(w, h);
    sheet.setCellCount(2);
    // bounded(colours) draws from 0 to colours - 1; with only 2 to 4 colours, same-coloured areas
    // grow large and winding.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sheet.setPixel(1, x, y, std::uint8_t(random.bounded(colours)));
    return sheet;
}

} // namespace

class TestSpriteTools : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a 4 x 4 cell as 16 digits, row by row, a start point, a colour and the cell
    // expected afterwards.
    void fill_data()
    {
        QTest::addColumn<QString>("cell"); // 4 x 4, rows of four digits
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("expected");

        QTest::newRow("all 0, colour 3") << "0000000000000000" << QPoint(2, 1) << 3 << "3333333333333333";
        // The top-left block of 0s touches the bottom-right block only at a corner, so a
        // four-connected fill from (0, 0) recolours the top-left block alone.
        QTest::newRow("diagonal gap stays apart") << "0011"
                                                     "0011"
                                                     "1100"
                                                     "1100"
                                                  << QPoint(0, 0) << 5 << "5511551111001100";
        QTest::newRow("ring: inside only") << "1111"
                                              "1001"
                                              "1001"
                                              "1111"
                                           << QPoint(1, 1) << 2 << "1111122112211111";
        // Starting on the wall at (3, 3) recolours the whole ring of 1s to 7 and leaves the 0s
        // inside.
        QTest::newRow("ring: the wall") << "1111"
                                           "1001"
                                           "1001"
                                           "1111"
                                        << QPoint(3, 3) << 7 << "7777700770077777";
        // The 0s at (0, 0) reach column 2 and (3, 0) only by going down column 0, along the bottom
        // row and up column 2.
        QTest::newRow("U shape through the bottom") << "0100"
                                                       "0101"
                                                       "0101"
                                                       "0001"
                                                    << QPoint(0, 0) << 9 << "9199919191919991";
        QTest::newRow("same colour: nothing")
            << "1234123412341234" << QPoint(1, 1) << 2 << "1234123412341234";
    }

    void fill()
    {
        QFETCH(QString, cell);
        QFETCH(QPoint, start);
        QFETCH(int, colour);
        QFETCH(QString, expected);
        // The filled cell sits between two others, so a fill that spilled past its cell's bytes
        // would show in the first or last cell.
        EditedSheet s = editedSheet(4, 4, "1111111111111111 *" + cell + " 0000000000000000");
        floodFill(s.sheet, 1, start.x(), start.y(), std::uint8_t(colour));
        // No "undo" follows the dump: a direct floodFill call leaves no history step, unlike the
        // Fl press below.
        QCOMPARE(dumpSheet(s), "1111111111111111 *" + expected + " 0000000000000000 | 0000000000000000");
    }

    // Random cells of every shape up to the largest, 255 x 255; few colours make large winding
    // areas.
    void fillMatchesSweepFill()
    {
        // The fixed seed makes every run draw the same cells, so a failure can be repeated.
        QRandomGenerator random(42);
        const std::vector<QSize> sizes{{1, 1},   {2, 3},  {7, 5},   {16, 16},
                                       {23, 23}, {40, 9}, {64, 64}, {255, 255}};
        for (const QSize size : sizes) {
            // Only the 255 x 255 size is wider than 100; it gets 3 rounds because each sweep pass
            // reads all 65025 pixels.
            const int rounds = size.width() > 100 ? 3 : 40;
            for (int round = 0; round < rounds; ++round) {
                // round % 3 cycles the number of colours through 2, 3 and 4.
                SpriteSheet fast = randomSheet(random, size.width(), size.height(), 2 + round % 3);
                // Copying the sheet gives both fills the same starting bytes.
                SpriteSheet slow = fast;
                const int x = random.bounded(size.width());
                const int y = random.bounded(size.height());
                const auto colour = std::uint8_t(random.bounded(16));
                floodFill(fast, 1, x, y, colour);
                sweepFill(slow, 1, x, y, colour);
                // Comparing the whole store also catches a stray write into cell 0; the message
                // names the size and round.
                QVERIFY2(
                    fast.sheetStore() == slow.sheetStore(),
                    qPrintable(
                        QStringLiteral("%1x%2 round %3").arg(size.width()).arg(size.height()).arg(round)));
            }
        }
    }

    // A comb whose teeth all open into one corridor: every tooth is pending in the queue at
    // once, on the largest cell.
    void fillCombOfLargestCell()
    {
        SpriteSheet fast = makeSheet(255, 255, "*");
        // Walls of 1 fill the odd columns from row 1 down, so row 0 is the corridor that joins
        // every even column.
        for (int x = 1; x < 255; x += 2)
            for (int y = 1; y < 255; ++y)
                fast.setPixel(0, x, y, 1);
        SpriteSheet slow = fast;
        // Starting at the bottom of the first tooth, the fill must climb it, run along row 0 and
        // go down all 127 even columns.
        floodFill(fast, 0, 0, 254, 4);
        sweepFill(slow, 0, 0, 254, 4);
        QVERIFY(fast.sheetStore() == slow.sheetStore());
        // (254, 254) is the bottom of the last tooth, reached only through the corridor.
        QCOMPARE(fast.pixel(0, 254, 254), std::uint8_t(4));
        // (1, 1) is wall and keeps its colour.
        QCOMPARE(fast.pixel(0, 1, 1), std::uint8_t(1));
    }

    // penKind 0, 1 and 2 are Pn, Fl and Rp, as toolCycle shows; the pixel under the press is (0,
    // 0) of the current cell.
    void press_data()
    {
        QTest::addColumn<int>("penKind");
        QTest::addColumn<QString>("cell"); // 2 x 2, the press is on pixel (0, 0), colour 7
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("repaint");

        QTest::newRow("Pn on 0") << 0 << "*0000"
                                 << "*7000 | 0000 undo 1" << true;
        // Pen on a pixel already of the current colour changes nothing: pressCanvas returns false
        // and no step is made.
        QTest::newRow("Pn on 7: no step") << 0 << "*7000"
                                          << "*7000 | 0000" << false;
        // Cell rows "00" and "10": (1, 1) joins (1, 0), so every 0 becomes 7 and the 1 stays.
        QTest::newRow("Fl on 0") << 1 << "*0010"
                                 << "*7717 | 0000 undo 1" << true;
        // The two 3s touch only at a corner, yet both become 7: Replace recolours every pixel of
        // that colour in the cell.
        QTest::newRow("Rp on 3, not connected") << 2 << "*3103"
                                                << "*7107 | 0000 undo 1" << true;
        // No pixel changes and no step is made, but pressCanvas still returns true.
        QTest::newRow("Rp on 7: no pixel, no step") << 2 << "*7003"
                                                    << "*7003 | 0000" << true;
    }

    void press()
    {
        QFETCH(int, penKind);
        QFETCH(QString, cell);
        QFETCH(QString, expected);
        QFETCH(bool, repaint);
        // The "5555 " cell comes first and the row's cell is the current one, marked by its "*".
        EditedSheet s = editedSheet(2, 2, "5555 " + cell);
        s.editing.penKind = std::uint8_t(penKind);
        s.editing.currentColour = 7;
        const QByteArray before = s.sheet.sheetStore();
        // The returned flag tells the caller whether the canvas needs repainting.
        QCOMPARE(pressCanvas(s.sheet, s.editing, 0, 0), repaint);
        endStroke(s.sheet, s.editing);
        QCOMPARE(dumpSheet(s), "5555 " + expected);
        // After the release the tool is Pn again, whichever of the three was pressed.
        QCOMPARE(s.editing.penKind, std::uint8_t(0)); // Fill and Replace act once
        undoSheetStep(s.sheet, s.editing);
        // For rows with no step the undo changes nothing, so the store equals the saved bytes
        // either way.
        QCOMPARE(s.sheet.sheetStore(), before);
    }

    void dragDrawsOnlyWithPen()
    {
        for (const int kind : {0, 1, 2}) {
            EditedSheet s = editedSheet(2, 2, "*0000");
            s.editing.penKind = std::uint8_t(kind);
            s.editing.currentColour = 7;
            // Without a press, only the pen draws on the first drag; a second drag onto the same
            // pixel changes nothing and returns false.
            QCOMPARE(dragCanvas(s.sheet, s.editing, 1, 1), kind == 0);
            QCOMPARE(dragCanvas(s.sheet, s.editing, 1, 1), false);
            endStroke(s.sheet, s.editing);
            // A drag whose press missed the grid is a stroke too.
            QCOMPARE(dumpSheet(s), kind == 0 ? "*0007 | 0000 undo 1" : "*0000 | 0000");
        }
    }

    // Press, drag and release are one step however many pixels the drag passes; the next
    // press begins the next step.
    void aStrokeIsOneStep()
    {
        // The first stroke drags through all 16 pixels in row order, so the whole cell becomes 3.
        EditedSheet s = editedSheet(4, 4, "0000000000000000 *0000000000000000");
        s.editing.currentColour = 3;
        pressCanvas(s.sheet, s.editing, 0, 0);
        for (int i = 1; i < 16; ++i)
            dragCanvas(s.sheet, s.editing, i % 4, i / 4);
        endStroke(s.sheet, s.editing);
        s.editing.currentColour = 5;
        // The second stroke sets (2, 2) and (3, 3), digits 11 and 16 of the cell, to 5.
        pressCanvas(s.sheet, s.editing, 2, 2);
        dragCanvas(s.sheet, s.editing, 3, 3);
        endStroke(s.sheet, s.editing);
        QCOMPARE(dumpSheet(s), "0000000000000000 *3333333333533335 | 0000000000000000 undo 2");
        undoSheetStep(s.sheet, s.editing);
        QCOMPARE(dumpSheet(s), "0000000000000000 *3333333333333333 | 0000000000000000 undo 1 redo 1");
        undoSheetStep(s.sheet, s.editing);
        QCOMPARE(dumpSheet(s), "0000000000000000 *0000000000000000 | 0000000000000000 redo 2");
    }

    // Eight presses step from the default tool through the other seven and back to Pn.
    void toolCycle()
    {
        SpriteEditing editing;
        QString captions = penKindCaption(editing.penKind);
        for (int i = 0; i < 8; ++i) {
            nextPenKind(editing);
            captions += u' ' + penKindCaption(editing.penKind);
        }
        QCOMPARE(captions, "Pn Fl Rp Ln Rc Rf Ov Se Pn");
    }

    // The rows assume 16 x 16 cells: 16 * 24 = 384 is the grid's width.
    void canvasHit_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("expected");

        // 16 x 16 cells at pixel size 24: the grid is 384 wide.
        QTest::newRow("x 0: the edge itself") << 24 << 0.0 << 10.0 << "none";
        QTest::newRow("y 0: the edge itself") << 24 << 10.0 << 0.0 << "none";
        QTest::newRow("x 0.5") << 24 << 0.5 << 0.5 << "0,0";
        // 23.9 / 24 falls in column 0, and 24.0 / 24 = 1 is the start of row 1.
        QTest::newRow("23.9") << 24 << 23.9 << 24.0 << "0,1";
        // 383.9 / 24 is about 15.996, the last column.
        QTest::newRow("last pixel") << 24 << 383.9 << 383.0 << "15,15";
        QTest::newRow("x 384") << 24 << 384.0 << 5.0 << "none";
        QTest::newRow("negative") << 24 << -3.0 << 5.0 << "none";
        QTest::newRow("size 2, x 0") << 2 << 0.0 << 5.0 << "none";
        // At size 1 the same x 0 that misses at size 2 and 24 hits column 0.
        QTest::newRow("size 1, x 0: the first column") << 1 << 0.0 << 5.0 << "0,5";
        QTest::newRow("size 1, x 16") << 1 << 16.0 << 5.0 << "none";
        QTest::newRow("size 1, negative") << 1 << -0.5 << 5.0 << "none";
    }

    void canvasHit()
    {
        QFETCH(int, pixelSize);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QString, expected);
        // A default SpriteSheet is used, so the rows above depend on its cell size.
        const SpriteSheet sheet;
        SpriteEditing editing;
        editing.pixelSize = pixelSize;
        const auto p = canvasPixelAt(sheet, editing, x, y);
        QCOMPARE(p ? QStringLiteral("%1,%2").arg(p->x()).arg(p->y()) : QStringLiteral("none"), expected);
    }

    // The rows fit swatches as wide as the strip is high: 100 / 24 falls on swatch 4, and 16
    // swatches of 24 end at 384.
    void stripHit_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("stripHeight");
        QTest::addColumn<int>("expected"); // -1: no colour

        QTest::newRow("x 100 of 24") << 100.0 << 24 << 4;
        QTest::newRow("x 23 of 24") << 23.0 << 24 << 0;
        QTest::newRow("x 383 of 24") << 383.0 << 24 << 15;
        QTest::newRow("x 385 of 24: past the last swatch") << 385.0 << 24 << -1;
        QTest::newRow("strip 0 high") << 5.0 << 0 << -1;
    }

    void stripHit()
    {
        QFETCH(double, x);
        QFETCH(int, stripHeight);
        QFETCH(int, expected);
        const auto colour = stripColourAt(x, stripHeight);
        QCOMPARE(colour ? int(*colour) : -1, expected);
    }
};

// QTEST_GUILESS_MAIN builds main with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestSpriteTools)
#include "test_spritetools.moc"
