// SPDX-License-Identifier: MIT
// Sprite files: the bytes Save writes, every header a file can have read into the sheet,
// and the names Save refuses.

#include "core/sprite/celloperations.h"
#include "core/sprite/spritefile.h"
#include "spritesupport.h"
#include "testsupport.h"

#include <QTest>

namespace {

// Turns hex text into bytes, so each test row can write the header and each cell as separate
// adjacent literals that the compiler joins into one string.
QByteArray fromHex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

} // namespace

class TestSpriteFile : public QObject {
    Q_OBJECT

private slots:
    void saveBytes_data()
    {
        // Cell width and height are equal here, so one number sets both.
        QTest::addColumn<int>("size");
        // The cell text used by makeSheet: cells separated by spaces, one hex digit per pixel,
        // with "*" marking the current cell.
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QByteArray>("expected");

        // The expected bytes are three header bytes (width, height, cell count) followed by
        // width*height bytes for each cell, one byte per pixel. A fresh 16x16 sheet has one blank
        // cell, so it is 10 10 01 and then 256 zero bytes.
        QTest::newRow("fresh 16x16") << 16 << "*" << (fromHex("101001") + QByteArray(256, '\0'));
        QTest::newRow("two 16x16 cells") << 16 << "* 0" << (fromHex("101002") + QByteArray(512, '\0'));
        // Each 2x2 cell is four bytes, one hex digit of the cell text per byte, so "fedc" is
        // stored as 0f 0e 0d 0c.
        QTest::newRow("2x2, three cells") << 2 << "*1234 0000 fedc"
                                          << fromHex("020203"
                                                     "01020304"
                                                     "00000000"
                                                     "0f0e0d0c");
    }

    void saveBytes()
    {
        QFETCH(int, size);
        QFETCH(QString, cells);
        QFETCH(QByteArray, expected);
        TempHome home;
        const SpriteSheet sheet = makeSheet(size, size, cells);
        // The in-memory bytes and the saved file are checked against the same expectation, so what
        // Save writes is exactly spriteFileBytes.
        QCOMPARE(spriteFileBytes(sheet), expected);
        const Result<> saved = saveSpriteFile(home.path() + "/hero", sheet);
        QVERIFY(saved);
        QCOMPARE(readBytes(home.path() + "/hero"), expected);
        // A successful save carries no message.
        QVERIFY(saved.message().isEmpty());
    }

    void saveFailure()
    {
        TempHome home;
        const SpriteSheet sheet = makeSheet(2, 2, "*1234");
        const QString path = home.path() + "/missing/hero";
        const Result<> saved = saveSpriteFile(path, sheet);
        QVERIFY(!saved);
        // The message is "Failed to create" with the path, then the system's error text on a
        // second line.
        QCOMPARE(saved.message(), "Failed to create " + path + "\nNo such file or directory");
        // A failed save leaves no file behind.
        QVERIFY(!QFile::exists(path));
    }

    void load_data()
    {
        QTest::addColumn<int>("size");      // the sheet before: size x size ...
        QTest::addColumn<QString>("cells"); // ... holding these cells
        QTest::addColumn<QByteArray>("file");
        // After " | " the dump lists cells stored past the cell count. They keep their old pixels
        // unless the store was reallocated, in which case they are blank.
        QTest::addColumn<QString>("expected"); // the sheet's dump, or the error's start
        QTest::addColumn<QSize>("cellSize");

        // The file's two cells replace the first two. The old third cell stays in the store past
        // the new count, so it shows after " | ".
        QTest::newRow("2x2 file of 2 into a 2x2 sheet of 3") << 2 << "1111 2222 *3333"
                                                             << fromHex("020202"
                                                                        "01020304"
                                                                        "05060708")
                                                             << "*1234 5678 | 3333" << QSize(2, 2);
        // A cell size different from the sheet's makes a new store sized for the file, so the cell
        // past the count is blank.
        QTest::newRow("1x1 file of 3 into 2x2: reallocated") << 2 << "*1234"
                                                             << fromHex("010103"
                                                                        "070809")
                                                             << "*7 8 9 | 0" << QSize(1, 1);
        QTest::newRow("same width, other height: reallocated") << 2 << "*1234"
                                                               << fromHex("020102"
                                                                          "0102"
                                                                          "0304")
                                                               << "*12 34 | 00" << QSize(2, 1);
        // In these expectations a count byte of 0 reads as however many whole cells follow. Here
        // that is 256, so the header is followed by 256 bytes of 3 for 1x1 cells.
        QTest::newRow("count 0, 256 cells held: a full sheet")
            << 1 << "*5" << (fromHex("010100") + QByteArray(256, '\x03')) << "full" << QSize(1, 1);
        QTest::newRow("count 0, 3 cells held") << 1 << "*5 6 7 8"
                                               << fromHex("010100"
                                                          "010203")
                                               << "*1 2 3 | 8" << QSize(1, 1);
        QTest::newRow("count 0, no cell held") << 1 << "*5 6" << fromHex("010100") << "*5 | 6" << QSize(1, 1);
        // Hex c8 is 200, so the count byte alone gives 200 cells without needing the count-0 rule.
        QTest::newRow("count 200 is 200 cells")
            << 1 << "*5" << (fromHex("0101c8") + QByteArray(200, '\x02')) << "200 cells" << QSize(1, 1);
        // The file announces three 2x2 cells but holds only two pixel bytes. Only the first two
        // pixels of the first cell change, and every other pixel keeps its value.
        QTest::newRow("shorter than announced: the rest keep their pixels")
            << 2 << "*1111 2222 3333"
            << fromHex("020203"
                       "0505")
            << "*5511 2222 3333 | 0000" << QSize(2, 2);
        QTest::newRow("trailing bytes ignored") << 1 << "*5"
                                                << fromHex("010101"
                                                           "0909090909")
                                                << "*9 | 0" << QSize(1, 1);
        // Only the low four bits of each pixel byte are kept, so ff reads as f and 1a as a.
        QTest::newRow("bytes above 15 keep their low four bits") << 1 << "*5"
                                                                 << fromHex("010102"
                                                                            "ff1a")
                                                                 << "*f a | 0" << QSize(1, 1);
        // A zero width, a zero height, or fewer than three header bytes is refused. The sheet is
        // then left as it was, with the size given in the column.
        QTest::newRow("width 0: refused") << 2 << "*1234"
                                          << fromHex("000201"
                                                     "0102")
                                          << "error: " << QSize(2, 2);
        QTest::newRow("height 0: refused") << 2 << "*1234"
                                           << fromHex("020001"
                                                      "0102")
                                           << "error: " << QSize(2, 2);
        QTest::newRow("2 bytes: refused") << 2 << "*1234" << fromHex("0202") << "error: " << QSize(2, 2);
        QTest::newRow("empty: refused") << 2 << "*1234" << QByteArray() << "error: " << QSize(2, 2);
    }

    void load()
    {
        QFETCH(int, size);
        QFETCH(QString, cells);
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        QFETCH(QSize, cellSize);
        TempHome home;
        EditedSheet s = editedSheet(size, size, cells);
        SpriteSheet& sheet = s.sheet;
        // One step before the file, to see what the file does to the history.
        nextCell(sheet, s.editing);
        addCell(sheet, s.editing);
        deleteCell(sheet, s.editing);
        const QByteArray before = sheet.sheetStore();
        const int cellBefore = s.editing.currentCell;
        const QString path = home.path() + "/sheet";
        QVERIFY(writeBytes(path, file));

        // The size check and the resized flag come before the error branch, so a refused file is
        // also shown to keep its cell size and report no resize.
        const Result<SpriteFileLoad> load = loadSpriteFile(sheet, s.editing, path);
        QCOMPARE(QSize(sheet.cellWidth(), sheet.cellHeight()), cellSize);
        // The flag is expected exactly when the file's cell size differs from the sheet's size
        // before the load.
        const bool resized = cellSize != QSize(size, size);
        QCOMPARE(load && load->resized, resized);
        if (expected.startsWith("error")) {
            QVERIFY(!load);
            // A refusal's message begins with the path followed by " is not a sprite file".
            QVERIFY2(load.message().startsWith(path + " is not a sprite file"), qPrintable(load.message()));
            QCOMPARE(sheet.sheetStore(), before);
            // A refused file adds no undo step, so the history keeps the two it had before the
            // load.
            QCOMPARE(sheet.history().undoCount(), 2);
            return;
        }
        QVERIFY(load);
        // Every accepted load makes the first cell current.
        QCOMPARE(s.editing.currentCell, 0);
        // The header's count byte follows the cell count modulo 256, so a full sheet of 256 cells
        // stores 0.
        QCOMPARE(std::uint8_t(sheet.sheetStore()[2]), std::uint8_t(sheet.cellCount() & 0xFF));
        // The store always has room for 256 cells after the 3-byte header. For a 2x2 cell that is
        // 3 + 1024 bytes.
        QCOMPARE(sheet.sheetStore().size(), 3 + 256 * cellSize.width() * cellSize.height());
        // Over a sheet of its size the file is one more step; otherwise the history starts
        // with it.
        QCOMPARE(sheet.history().undoCount(), resized ? 0 : 3);
        // Everything from " undo" onward is dropped, so only the cells are compared.
        const QString dump = dumpSheet(s).section(QStringLiteral(" undo"), 0, 0);
        if (!resized) {
            // A copy of the loaded state, so the redo can be checked against it.
            const SpriteSheet loaded = sheet;
            // When the load was a single step, undoing it brings back both the old bytes and the
            // old current cell.
            QVERIFY(undoSheetStep(sheet, s.editing));
            QCOMPARE(sheet.sheetStore(), before);
            QCOMPARE(s.editing.currentCell, cellBefore);
            QVERIFY(redoSheetStep(sheet, s.editing));
            QCOMPARE(sheet.sheetStore(), loaded.sheetStore());
            QCOMPARE(s.editing.currentCell, 0);
        }
        if (expected == "full") {
            QCOMPARE(sheet.cellCount(), 256);
            QCOMPARE(dump, "*3" + QString(" 3").repeated(255));
        } else if (expected == "200 cells") {
            QCOMPARE(sheet.cellCount(), 200);
            QCOMPARE(dump, "*2" + QString(" 2").repeated(199) + " | 0");
        } else {
            QCOMPARE(dump, expected);
        }
    }

    void unreadableFile()
    {
        TempHome home;
        EditedSheet s = editedSheet(2, 2, "*1234");
        SpriteSheet& sheet = s.sheet;
        const QByteArray before = sheet.sheetStore();
        const Result<SpriteFileLoad> load = loadSpriteFile(sheet, s.editing, home.path() + "/gone");
        QVERIFY(!load);
        // A file that cannot be read gives "Cannot read" with the path, and the sheet is left
        // untouched.
        QVERIFY2(load.message().startsWith("Cannot read " + home.path() + "/gone"),
                 qPrintable(load.message()));
        QCOMPARE(sheet.sheetStore(), before);
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("usable");

        QTest::newRow("hero") << "hero" << true;
        QTest::newRow("hero.spr") << "hero.spr" << true;
        // Dots inside or at the start of a name are allowed. Only the names "." and ".."
        // themselves are refused, along with any name containing "/" or "\".
        QTest::newRow("a..b") << "a..b" << true;
        QTest::newRow(".hidden") << ".hidden" << true;
        QTest::newRow("a/b") << "a/b" << false;
        QTest::newRow("../hero") << "../hero" << false;
        QTest::newRow("a\\b") << "a\\b" << false;
        QTest::newRow("..") << ".." << false;
        QTest::newRow(".") << "." << false;
        QTest::newRow("/etc/passwd") << "/etc/passwd" << false;
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, usable);
        const QString problem = spriteFileNameProblem(name);
        // An empty problem text means the name can be used.
        QCOMPARE(problem.isEmpty(), usable);
        if (!usable)
            QCOMPARE(problem,
                     "Invalid file name: " + name + "\nUse a plain name without \"/\", \"\\\" or \"..\".");
    }
};

QTEST_GUILESS_MAIN(TestSpriteFile)
#include "test_spritefile.moc"
