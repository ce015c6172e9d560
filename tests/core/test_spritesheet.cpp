// SPDX-License-Identifier: MIT
// The sprite sheet's storage, emptying, its history (what a step holds, the revision, the
// memory bound), and the palette loaded from the settings.

#include "core/config/palettesettings.h"
#include "core/config/settingslist.h"
#include "core/sprite/celloperations.h"
#include "core/sprite/palettes.h"
#include "core/sprite/spritetools.h"
#include "spritesupport.h"

#include <QTest>

class TestSpriteSheet : public QObject {
    Q_OBJECT

private slots:
    void allocation_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("storeBytes");
        QTest::addColumn<int>("cellBytes");

        QTest::newRow("16") << 16 << 65539 << 256;
        QTest::newRow("8") << 8 << 16387 << 64;
        QTest::newRow("1") << 1 << 259 << 1;
        QTest::newRow("255") << 255 << 3 + 256 * 255 * 255 << 255 * 255;
    }

    void allocation()
    {
        QFETCH(int, size);
        QFETCH(int, storeBytes);
        QFETCH(int, cellBytes);
        EditedSheet s = editedSheet(16, 16, "1 *2 3");
        eraseCell(s.sheet, s.editing);
        QVERIFY(s.sheet.history().canUndo());
        s.editing.copyCell.fill('\x05');
        const qint64 revision = s.sheet.revision();
        allocateSheet(s.sheet, s.editing, size, size);
        QVERIFY(s.sheet.revision() > revision);
        QCOMPARE(s.sheet.sheetStore().size(), storeBytes);
        QCOMPARE(s.editing.copyCell, QByteArray(cellBytes, '\0'));
        QCOMPARE(s.editing.scratchCell.size(), cellBytes);
        // A new size starts a new history: nothing of the old cells is undone onto the new.
        QVERIFY(!undoSheetStep(s.sheet, s.editing));
        QCOMPARE(s.sheet.sheetStore().left(3), QByteArray(2, char(size)) + char(1));
        QCOMPARE(s.sheet.sheetStore().count('\0'), storeBytes - 3);
        QCOMPARE(s.sheet.cellCount(), 1);
        QCOMPARE(s.editing.currentCell, 0);
    }

    void newKeepsTheEditingStateAndIsUndone()
    {
        EditedSheet s = editedSheet(2, 2, "1111 *2222 3333");
        s.editing.currentColour = 9;
        s.editing.penKind = 2;
        s.editing.shiftDirection = 3;
        copyCurrentCell(s.sheet, s.editing);
        clearSheet(s.sheet, s.editing);
        QCOMPARE(dumpSheet(s), "*0000 | 0000 undo 1");
        QCOMPARE(s.editing.currentColour, std::uint8_t(9));
        QCOMPARE(s.editing.penKind, std::uint8_t(2));
        QCOMPARE(s.editing.shiftDirection, std::uint8_t(3));
        QCOMPARE(s.editing.copyCell, QByteArray(4, '\x02'));
        // "Un" right after "New" brings the sheet back, its count and current cell too.
        QVERIFY(undoSheetStep(s.sheet, s.editing));
        QCOMPARE(dumpSheet(s), "1111 *2222 3333 | 0000 redo 1");
        QVERIFY(!undoSheetStep(s.sheet, s.editing));
        QVERIFY(redoSheetStep(s.sheet, s.editing));
        QCOMPARE(dumpSheet(s), "*0000 | 0000 undo 1");
    }

    // A step holds the bytes it changed, from the first that differs to the last, and the
    // count; not a copy of the sheet or even of the whole cell.
    void aStepHoldsOnlyWhatChanged()
    {
        EditedSheet s = editedSheet(16, 16, "*");
        s.editing.currentColour = 7;
        pressCanvas(s.sheet, s.editing, 0, 3);
        for (int x = 1; x < 20; ++x)
            dragCanvas(s.sheet, s.editing, x % 16, 3 + x / 16);
        endStroke(s.sheet, s.editing);
        const SheetHistory& history = s.sheet.history();
        QCOMPARE(history.stepCount(), 1);
        QCOMPARE(history.undoCount(), 1);
        // Pixels 3 * 16 to 4 * 16 + 7 (the jump from the end of row 3 back to the start of
        // row 4 is joined by a line through 7, 4): 24 bytes before and 24 after.
        const qsizetype held = history.bytes() - qsizetype(sizeof(SheetHistory::Step)) -
                               qsizetype(sizeof(SheetChange)) - 2 * SheetChange::arrayHeader;
        QCOMPARE(held, 48);
        QVERIFY(undoSheetStep(s.sheet, s.editing));
        QCOMPARE(dumpSheet(s), "*" + QString(256, u'0') + " | " + QString(256, u'0') + " redo 1");
    }

    // Every write raises the revision; reading does not, nor does a step that changed
    // nothing.
    void revisionCountsEveryChange()
    {
        EditedSheet s = editedSheet(2, 2, "*0000");
        qint64 last = s.sheet.revision();
        const auto rose = [&] {
            const bool up = s.sheet.revision() > last;
            last = s.sheet.revision();
            return up;
        };
        nextCell(s.sheet, s.editing);
        copyCurrentCell(s.sheet, s.editing);
        QVERIFY(!rose());
        s.editing.currentColour = 3;
        pressCanvas(s.sheet, s.editing, 1, 1);
        QVERIFY(rose());
        endStroke(s.sheet, s.editing);
        QVERIFY(!rose());
        QVERIFY(undoSheetStep(s.sheet, s.editing));
        QVERIFY(rose());
        QVERIFY(redoSheetStep(s.sheet, s.editing));
        QVERIFY(rose());
        QVERIFY(!redoSheetStep(s.sheet, s.editing));
        QVERIFY(!rose());
    }

    // A change made outside any step cannot be undone, so the history is given up rather
    // than left holding steps that no longer fit the sheet.
    void aWriteOutsideAStepGivesUpTheHistory()
    {
        EditedSheet s = editedSheet(2, 2, "*0000");
        eraseCell(s.sheet, s.editing);
        addCell(s.sheet, s.editing);
        QCOMPARE(s.sheet.history().undoCount(), 1);
        s.sheet.setPixel(0, 0, 0, 5);
        QVERIFY(!s.sheet.history().canUndo());
        QVERIFY(!undoSheetStep(s.sheet, s.editing));
    }

    // Many thousand strokes later the history is still within its bound, and undoing all it
    // kept reaches a late state, not the start.
    void historyStaysWithinItsBound()
    {
        EditedSheet s = editedSheet(16, 16, "*");
        const qsizetype limit = 256 * 1024;
        s.sheet.startHistory(limit);
        for (int i = 0; i < 100'000; ++i) {
            s.editing.currentColour = std::uint8_t(1 + i % 15);
            pressCanvas(s.sheet, s.editing, i % 16, (i / 16) % 16);
            dragCanvas(s.sheet, s.editing, (i + 1) % 16, (i / 16) % 16);
            endStroke(s.sheet, s.editing);
        }
        const SheetHistory& history = s.sheet.history();
        QVERIFY2(history.bytes() <= limit, qPrintable(QString::number(history.bytes())));
        QVERIFY(history.stepCount() > 100);
        while (undoSheetStep(s.sheet, s.editing)) {}
        QVERIFY(cellDigits(s.sheet, 0) != QString(256, u'0'));
    }

    void palette_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected"); // colours 0, 1, 2, 8 and 15

        const QStringList defaults = [] {
            QStringList lines;
            for (const PaletteEntry& p : paletteTable)
                lines.append(QStringLiteral("plt%1=%2").arg(p.name, p.defaultHex));
            return lines;
        }();
        QTest::newRow("DB16") << defaults << 0 << "140c1c 442434 30346d 597dce deeed6";
        QTest::newRow("PICO-8") << defaults << 1 << "000000 1d2b53 7e2553 ff004d ffccaa";
        QTest::newRow("MSX") << defaults << 16 << "000000 000000 25da25 ff2521 ffffff";
        QTest::newRow("SWEETIE16") << defaults << 17 << "1a1c2c 5d275d b13e53 29366f 333c57";
        // A settings file written before SWEETIE16 was added has no key for it.
        QTest::newRow("SWEETIE16 absent from an older file: its own colours")
            << defaults.mid(0, 17) << 17 << "1a1c2c 5d275d b13e53 29366f 333c57";
        QTest::newRow("SWEETIE16 edited")
            << QStringList{"pltSWEETIE16=abc"} << 17 << "000abc 000000 000000 000000 000000";
        QTest::newRow("pltDB16 removed") << defaults.mid(1) << 0 << "000000 000000 000000 000000 000000";
        QTest::newRow("others unaffected") << defaults.mid(1) << 1 << "000000 1d2b53 7e2553 ff004d ffccaa";
        QTest::newRow("abc") << QStringList{"pltDB16=abc"} << 0 << "000abc 000000 000000 000000 000000";
        QTest::newRow("upper-case digits")
            << QStringList{"pltDB16=FF00aB"} << 0 << "ff00ab 000000 000000 000000 000000";
        QTest::newRow("seven digits")
            << QStringList{"pltDB16=1234567"} << 0 << "123456 000007 000000 000000 000000";
    }

    void palette()
    {
        QFETCH(QStringList, settings);
        QFETCH(int, index);
        QFETCH(QString, expected);
        SettingsList list;
        list.lines = settings;
        const Palette colours = loadPalette(list, index);
        QStringList shown;
        for (const int i : {0, 1, 2, 8, 15}) {
            QCOMPARE(colours[i] >> 24, 0xFFu);
            shown.append(QStringLiteral("%1").arg(colours[i] & 0xFFFFFF, 6, 16, QLatin1Char('0')));
        }
        QCOMPARE(shown.join(u' '), expected);
    }
};

QTEST_GUILESS_MAIN(TestSpriteSheet)
#include "test_spritesheet.moc"
