// SPDX-License-Identifier: MIT
// The cell buttons: the cell list (add, delete, step, copy, paste, erase, undo, redo) on
// sheets of one-pixel cells, and rotate, mirror and shift checked against their per-pixel
// definitions, each one step that undo takes back.

#include "core/sprite/celloperations.h"
#include "core/sprite/spritetools.h"
#include "spritesupport.h"

#include <QRandomGenerator>
#include <QTest>

#include <functional>

namespace {

// Runs a script of button captions on the sheet; "=N" is a Pen press and release of colour
// N on pixel (0, 0), "Nw" the "New" button, "Rd" a long press on "Un".
void runScript(EditedSheet& s, const QString& script)
{
    // Both references point into the same EditedSheet, so every step of the script acts on, and is
    // recorded by, the one sheet the test later dumps.
    SpriteSheet& sheet = s.sheet;
    SpriteEditing& editing = s.editing;
    // SkipEmptyParts drops the empty pieces that doubled or trailing spaces would give, so they
    // never reach the qFatal branch at the end.
    for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
        if (step.startsWith(u'=')) {
            // The digits after '=' are read as hexadecimal, so "=a" would be colour 10; text that
            // does not parse gives 0, and the value is cut down to one byte.
            editing.currentColour = std::uint8_t(step.mid(1).toInt(nullptr, 16));
            // Press and end of stroke together make one complete stroke. The "Un twice takes back
            // two presses" row shows that each such stroke is a separate undo step.
            pressCanvas(sheet, editing, 0, 0);
            endStroke(sheet, editing);
        } else if (step == u"Ad") {
            addCell(sheet, editing);
        } else if (step == u"Dl") {
            deleteCell(sheet, editing);
        } else if (step == u"<-") {
            previousCell(sheet, editing);
        } else if (step == u"->") {
            nextCell(sheet, editing);
        } else if (step == u"Cp") {
            copyCurrentCell(sheet, editing);
        } else if (step == u"Ps") {
            pasteCell(sheet, editing);
        } else if (step == u"Er") {
            eraseCell(sheet, editing);
        } else if (step == u"Un") {
            undoSheetStep(sheet, editing);
        } else if (step == u"Rd") {
            redoSheetStep(sheet, editing);
        } else if (step == u"Rt") {
            rotateCell(sheet, editing);
        } else if (step == u"Fv") {
            flipCellV(sheet, editing);
        } else if (step == u"Fh") {
            flipCellH(sheet, editing);
        } else if (step == u"Sh") {
            shiftCell(sheet, editing);
        } else if (step == u"Nw") {
            clearSheet(sheet, editing);
        } else {
            // An unknown caption stops the whole run, so a typo in a row's script cannot pass as a
            // step that did nothing.
            qFatal("unknown step");
        }
    }
}

using Mapping = std::function<std::uint8_t(const SpriteSheet& before, int x, int y)>;

// Pixel (x, y) of cell 1, the current cell of the sheets the transforms are checked on.
std::uint8_t oldPixel(const SpriteSheet& s, int x, int y)
{
    // The mappings below pass the copy taken before the transform, so every expected pixel comes
    // from the unchanged cell.
    return s.pixel(1, x, y);
}

} // namespace

// Each private slot is one Qt test, and a slot ending in _data supplies the rows that the slot of
// the same name runs once per row.
class TestCellOperations : public QObject {
    Q_OBJECT

private slots:
    // Cells are written as space-separated pixels, one number per one-pixel cell, with '*' marking
    // the current cell. The expected dump adds, after the bar, the slot past the last cell, and
    // then the undo and redo counts when they are not zero.
    void cellList_data()
    {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");

        // From a single blank cell, Ad appends a blank cell, makes it current and records one undo
        // step.
        QTest::newRow("fresh: Ad") << "*0"
                                   << "Ad"
                                   << "0 *0 | 0 undo 1";
        // The delete is a step of its own, so the two presses leave two steps to undo.
        QTest::newRow("fresh: Ad Dl") << "*0"
                                      << "Ad Dl"
                                      << "*0 | 0 undo 2";
        // Trace: Ad gives "5 *0", "=7" paints it to "5 *7", and Dl leaves "*5" while slot 1 still
        // holds 7. The second Ad therefore reopens slot 1 with 7 rather than a blank. That makes
        // four steps.
        QTest::newRow("Ad Dl Ad brings the deleted pixels back") << "*5"
                                                                 << "Ad =7 Dl Ad"
                                                                 << "5 *7 | 0 undo 4";
        QTest::newRow("Ad appends after the last, whatever is current") << "*1 2 3"
                                                                        << "Ad"
                                                                        << "1 2 3 *0 | 0 undo 1";
        // Deleting 2 from "1 2 3" moves 3 down into its place and leaves a copy of 3 in the freed
        // slot, which the dump shows after the bar.
        QTest::newRow("Dl middle: next cell current, copy of last past the end") << "1 *2 3"
                                                                                 << "Dl"
                                                                                 << "1 *3 | 3 undo 1";
        QTest::newRow("Dl first") << "*1 2 3"
                                  << "Dl"
                                  << "*2 3 | 3 undo 1";
        // When the last cell is deleted, the one before it becomes current, and its old slot still
        // holds 3 past the end.
        QTest::newRow("Dl last keeps its slot") << "1 2 *3"
                                                << "Dl"
                                                << "1 *2 | 3 undo 1";
        // A sheet never drops below one cell, and a refused delete adds nothing to the history.
        QTest::newRow("Dl single cell: nothing, no step") << "*4"
                                                          << "Dl"
                                                          << "*4 | 0";
        // Stepping moves between cells but changes no pixel, so it adds no step.
        QTest::newRow("<- from the first wraps") << "*1 2 3"
                                                 << "<-"
                                                 << "1 2 *3 | 0";
        QTest::newRow("-> from the last wraps") << "1 2 *3"
                                                << "->"
                                                << "*1 2 3 | 0";
        QTest::newRow("<- -> on one cell") << "*1"
                                           << "<- ->"
                                           << "*1 | 0";
        // Copying is not a step: the single undo step here is the paste.
        QTest::newRow("Cp -> Ps") << "*1 2"
                                  << "Cp -> Ps"
                                  << "1 *1 | 0 undo 1";
        // Undoing the paste restores cell 1 and moves the paste onto the redo side.
        QTest::newRow("Cp -> Ps Un") << "*1 2"
                                     << "Cp -> Ps Un"
                                     << "1 *2 | 0 redo 1";
        QTest::newRow("Er") << "*5"
                            << "Er"
                            << "*0 | 0 undo 1";
        QTest::newRow("Er Un") << "*5"
                               << "Er Un"
                               << "*5 | 0 redo 1";
        // With an empty history, Un changes neither the cells nor the current cell.
        QTest::newRow("Un with nothing to undo") << "1 *2"
                                                 << "Un"
                                                 << "1 *2 | 0";
        QTest::newRow("Un twice takes back two presses") << "*0"
                                                         << "=5 =6 Un Un"
                                                         << "*0 | 0 redo 2";
        // Er on cell 0 and a step to cell 1, then Un: undo restores cell 0 and makes it current
        // again, because that is where the step was made.
        QTest::newRow("Un goes back to the step's cell") << "*1 2"
                                                         << "Er -> Un"
                                                         << "*1 2 | 0 redo 1";
        // After Ad, "->" wraps to cell 0, Un removes the added cell, and "<-" moves again. Rd then
        // ignores the current cell and makes current the added cell, as the step left it.
        QTest::newRow("Rd goes to the cell after the step") << "*1 2"
                                                            << "Ad -> Un <- Rd"
                                                            << "1 2 *0 | 0 undo 1";
        QTest::newRow("Un takes back Dl") << "1 *2 3"
                                          << "Dl Un"
                                          << "1 *2 3 | 0 redo 1";
        QTest::newRow("Un Rd makes Dl again") << "1 *2 3"
                                              << "Dl Un Rd"
                                              << "1 *3 | 3 undo 1";
        // The press is the one undo step, and Rd with nothing to redo changes nothing.
        QTest::newRow("Rd with nothing to redo") << "*1"
                                                 << "=5 Rd"
                                                 << "*5 | 0 undo 1";
        // Painting 7 after two undos is a new step. It discards both steps that could have been
        // redone, so the following Rd has nothing to do.
        QTest::newRow("a new step drops what could be redone") << "*0"
                                                               << "=5 =6 Un Un =7 Rd"
                                                               << "*7 | 0 undo 1";
        // Pressing 0 on a pixel already erased to 0 records no step, so Un takes back the erase.
        // The single redo confirms that only Er was a step.
        QTest::newRow("Un of an unchanged press: the step before it") << "*5"
                                                                      << "Er =0 Un"
                                                                      << "*5 | 0 redo 1";
        // Nw resets the sheet to one blank cell and counts as a third step after Ad and the press.
        QTest::newRow("Nw is a step") << "*5"
                                      << "Ad =7 Nw"
                                      << "*0 | 0 undo 3";
        // Undoing Nw brings back both cells and the current cell as they were just before it.
        QTest::newRow("Nw Un") << "*5"
                               << "Ad =7 Nw Un"
                               << "5 *7 | 0 undo 2 redo 1";
        QTest::newRow("Nw Un Un Un: back to the start") << "*5"
                                                        << "Ad =7 Nw Un Un Un"
                                                        << "*5 | 0 redo 3";
        // The copied cell outlives Nw, so the paste still gives 9. Nw and Ps are the two steps.
        QTest::newRow("Cp survives Nw") << "*9"
                                        << "Cp Nw Ps"
                                        << "*9 | 0 undo 2";
    }

    void cellList()
    {
        QFETCH(QString, cells);
        QFETCH(QString, script);
        QFETCH(QString, expected);
        // With 1x1 cells, each number in the row's string is a whole cell.
        EditedSheet s = editedSheet(1, 1, cells);
        runScript(s, script);
        QCOMPARE(dumpSheet(s), expected);
    }

    void addAtFullSheetDoesNothing()
    {
        EditedSheet s = editedSheet(1, 1, "*0");
        // 255 adds on top of the first cell reach 256 cells. The add below shows that this is the
        // most a sheet takes.
        for (int i = 0; i < 255; ++i)
            addCell(s.sheet, s.editing);
        QCOMPARE(s.sheet.cellCount(), 256);
        QCOMPARE(std::uint8_t(s.sheet.sheetStore()[2]), std::uint8_t(0));
        // Cell 3 is marked and made current, so an add that moved, cleared or changed it would
        // show in the store comparison.
        s.editing.currentCell = 3;
        s.sheet.setPixel(3, 0, 0, 6);
        const QByteArray before = s.sheet.sheetStore();
        addCell(s.sheet, s.editing);
        QCOMPARE(s.sheet.cellCount(), 256);
        QCOMPARE(s.editing.currentCell, 3);
        QCOMPARE(s.sheet.sheetStore(), before);
        // History is empty here, so the refused add recorded nothing, and the delete below is the
        // only step that Un can take back.
        QVERIFY(!s.sheet.history().canUndo());
        // Deleting from the middle of a full sheet moves the rest down within the store.
        deleteCell(s.sheet, s.editing);
        QCOMPARE(s.sheet.cellCount(), 255);
        QCOMPARE(std::uint8_t(s.sheet.sheetStore()[2]), std::uint8_t(255));
        // A single undo restores the whole store, including cell 3 with its 6.
        QVERIFY(undoSheetStep(s.sheet, s.editing));
        QCOMPARE(s.sheet.sheetStore(), before);
    }

    // A 2x2 cell is written row by row, so "1234" is row 0 = 1 2 and row 1 = 3 4. Trace of Rt with
    // new(x, y) = old(H-1-y, x): new(0,0)=old(1,0)=2, new(1,0)=old(1,1)=4, new(0,1)=old(0,0)=1,
    // new(1,1)=old(0,1)=3, giving "2413".
    void transforms_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");

        QTest::newRow("12/34 Rt") << "*1234"
                                  << "Rt"
                                  << "*2413";
        QTest::newRow("12/34 Fv") << "*1234"
                                  << "Fv"
                                  << "*2143";
        QTest::newRow("12/34 Fh") << "*1234"
                                  << "Fh"
                                  << "*3412";
        QTest::newRow("12/34 Rt x4") << "*1234"
                                     << "Rt Rt Rt Rt"
                                     << "*1234";
        QTest::newRow("12/34 Fv x2") << "*1234"
                                     << "Fv Fv"
                                     << "*1234";
        // By default the shift goes up, so on two rows it swaps them, the same as Fh.
        QTest::newRow("12/34 Sh up") << "*1234"
                                     << "Sh"
                                     << "*3412";
        // Un takes back only the last step, the mirror, and leaves the rotation in place.
        QTest::newRow("12/34 Rt Fv Un: the mirror alone taken back") << "*1234"
                                                                     << "Rt Fv Un"
                                                                     << "*2413";
    }

    void transforms()
    {
        QFETCH(QString, cell);
        QFETCH(QString, script);
        QFETCH(QString, expected);
        EditedSheet s = editedSheet(2, 2, cell);
        runScript(s, script);
        // Only the first three fields are kept: the cell, the bar and the empty slot past it. The
        // undo and redo counts are dropped. The appended " | 0000" requires that the slot outside
        // the cell list stays blank.
        QCOMPARE(dumpSheet(s).section(u' ', 0, 2), expected + " | 0000");
    }

    // Every transform against its definition pixel by pixel, on random cells of many sizes,
    // square and not; other cells stay as they were.
    void transformsMatchTheirDefinitions()
    {
        // When squareOnly is set and the cell is not square, the transform is expected to leave
        // the sheet exactly as it was.
        struct Case {
            const char* name;
            std::function<void(SpriteSheet&, SpriteEditing&)> run;
            Mapping source; // the old pixel that becomes new pixel (x, y)
            bool squareOnly;
        };
        // Directions 0 to 3 are up, right, down and left, matching the names of the cases below.
        const auto shift = [](int direction) {
            return [direction](SpriteSheet& s, SpriteEditing& e) {
                e.shiftDirection = std::uint8_t(direction);
                shiftCell(s, e);
            };
        };
        const std::vector<Case> cases{
            {"Rt", [](SpriteSheet& s, SpriteEditing& e) { rotateCell(s, e); },
             [](const SpriteSheet& s, int x, int y) { return oldPixel(s, s.cellHeight() - 1 - y, x); }, true},
            {"Fv", flipCellV,
             [](const SpriteSheet& s, int x, int y) { return oldPixel(s, s.cellWidth() - 1 - x, y); }, false},
            {"Fh", flipCellH,
             [](const SpriteSheet& s, int x, int y) { return oldPixel(s, x, s.cellHeight() - 1 - y); },
             false},
            // Up: new row y - 1 is old row y, new row H - 1 is old row 0.
            {"Sh up", shift(0),
             [](const SpriteSheet& s, int x, int y) {
                 // For example, with H = 3, new row 0 is old row 1 and new row 2 is old row 0.
                 return oldPixel(s, x, y == s.cellHeight() - 1 ? 0 : y + 1);
             },
             false},
            // Right: new column x + 1 is old column x, new column 0 is old column W - 1.
            {"Sh right", shift(1),
             [](const SpriteSheet& s, int x, int y) {
                 // For example, with W = 5, new column 0 is old column 4 and new column 3 is old
                 // column 2.
                 return oldPixel(s, x == 0 ? s.cellWidth() - 1 : x - 1, y);
             },
             false},
            {"Sh down", shift(2),
             [](const SpriteSheet& s, int x, int y) {
                 // For example, with H = 3, new row 0 is old row 2 and new row 1 is old row 0.
                 return oldPixel(s, x, y == 0 ? s.cellHeight() - 1 : y - 1);
             },
             false},
            {"Sh left", shift(3),
             [](const SpriteSheet& s, int x, int y) {
                 // For example, with W = 5, new column 4 is old column 0 and new column 0 is old
                 // column 1.
                 return oldPixel(s, x == s.cellWidth() - 1 ? 0 : x + 1, y);
             },
             false},
        };
        // A fixed seed draws the same pixels on every run, so a failure can be repeated.
        QRandomGenerator random(5);
        // On 1x1 every transform leaves the pixel as it is. The sizes that are not square check
        // both the wrapping along unequal sides and that Rt refuses them.
        const std::vector<QSize> sizes{{1, 1},   {2, 2}, {3, 3}, {8, 8}, {16, 16},
                                       {31, 31}, {5, 3}, {1, 7}, {16, 8}};
        for (const QSize size : sizes) {
            for (const Case& c : cases) {
                EditedSheet s;
                allocateSheet(s.sheet, s.editing, size.width(), size.height());
                // Three cells with the middle one current put a neighbour on each side. Comparing
                // the whole store catches any write into a neighbour.
                s.sheet.setCellCount(3);
                s.editing.currentCell = 1;
                // Every slot, even those past the cell count, gets random values below 16, so a
                // stray write anywhere shows in the store.
                for (int k = 0; k < SpriteSheet::slotCount; ++k)
                    for (int i = 0; i < s.sheet.cellBytes(); ++i)
                        s.sheet.cellForWriting(k)[i] = char(random.bounded(16));
                const SpriteSheet before = s.sheet;
                c.run(s.sheet, s.editing);
                // In the refused case the fill loop is skipped, and the expected sheet stays a
                // copy of the one before.
                const bool unchanged = c.squareOnly && size.width() != size.height();
                SpriteSheet expected = before;
                for (int y = 0; y < size.height() && !unchanged; ++y)
                    for (int x = 0; x < size.width(); ++x)
                        expected.setPixel(1, x, y, c.source(before, x, y));
                const QString what =
                    QStringLiteral("%1 on %2x%3").arg(c.name).arg(size.width()).arg(size.height());
                QVERIFY2(s.sheet.sheetStore() == expected.sheetStore(), qPrintable(what));
                // Each is a step of its own: "Un" puts the cell back, "Rd" makes it again.
                undoSheetStep(s.sheet, s.editing);
                QVERIFY2(s.sheet.sheetStore() == before.sheetStore(), qPrintable(what));
                redoSheetStep(s.sheet, s.editing);
                QVERIFY2(s.sheet.sheetStore() == expected.sheetStore(), qPrintable(what));
                // Neither undo nor redo moves the current cell off the transformed cell.
                QCOMPARE(s.editing.currentCell, 1);
            }
        }
    }

    void shiftsComeRoundAgain()
    {
        for (int direction = 0; direction < 4; ++direction) {
            EditedSheet s = editedSheet(8, 8, "*");
            for (int i = 0; i < s.sheet.cellBytes(); ++i)
                s.sheet.cellForWriting(0)[i] = char(i % 16);
            const QByteArray start = s.sheet.sheetStore();
            s.editing.shiftDirection = std::uint8_t(direction);
            shiftCell(s.sheet, s.editing);
            // This check stops a shift that does nothing from passing the round trip below.
            QVERIFY(s.sheet.sheetStore() != start);
            // Seven more shifts make eight on a cell 8 pixels wide and high, which brings every
            // pixel back to where it started.
            for (int i = 1; i < 8; ++i)
                shiftCell(s.sheet, s.editing);
            QCOMPARE(s.sheet.sheetStore(), start);
        }
    }

    void shiftUpMovesTheTopRowToTheBottom()
    {
        for (const int n : {8, 16}) {
            EditedSheet s = editedSheet(n, n, "*");
            for (int x = 0; x < n; ++x)
                s.sheet.setPixel(0, x, 0, 7);
            // No direction is set, so this uses the default, which directionCycle shows to be up.
            shiftCell(s.sheet, s.editing);
            QCOMPARE(s.sheet.pixel(0, 0, n - 1), std::uint8_t(7));
            // Row 0 now holds what row 1 held, which is blank.
            QCOMPARE(s.sheet.pixel(0, 0, 0), std::uint8_t(0));
        }
    }

    void directionCycle()
    {
        SpriteEditing editing;
        QString captions = shiftDirectionCaption(editing.shiftDirection);
        for (int i = 0; i < 4; ++i) {
            nextShiftDirection(editing);
            captions += shiftDirectionCaption(editing.shiftDirection);
        }
        // Four presses go up, right, down and left, and the fifth caption shows the cycle back at
        // up.
        QCOMPARE(captions, "URDLU");
    }
};

// The tests run without creating a GUI application.
QTEST_GUILESS_MAIN(TestCellOperations)
#include "test_celloperations.moc"
