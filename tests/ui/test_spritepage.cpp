// SPDX-License-Identifier: MIT
// The Sprite page driven through its real controls: drawing by pointer with colours from
// the strip, the painted canvas, strip and preview, the tool and cell buttons with the cell
// label, and New, Open, OK, Cancel and Save with the bytes they write and read.

#include "core/formats/pngwriter.h"
#include "core/sprite/spritefile.h"
#include "spritepagesupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

// Drives the sprite page of the window returned by startOnSpritePage through clicks, drags and
// typed text, then checks the sheet's cells, the painted colours, the button captions and the cell
// label, and the bytes that Save writes or Open reads in the sprite folder. Each test creates a
// TempHome, then a MessageRecorder, then the window fed with the recorder's sinks, so every
// reported message can be compared afterwards. A sprite file is checked as a three-byte header of
// width, height and cell count, followed by one colour index per pixel, row by row and cell after
// cell. The data-driven tests script the cell buttons by caption and compare a compact text of
// every non-zero pixel.
class TestSpritePage : public QObject {
    Q_OBJECT

private slots:
    // A new page holds one empty cell, and the label reads "0/0" as current index over last index.
    // A pixel size of 24 on 16 columns gives the 384-unit canvas that later tests measure, with
    // colour 2 current, the tool reading "Pn" and the direction reading "U".
    void startShowsAFreshSheet()
    {
        TempHome home;
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());
        QCOMPARE(w->lblCel->text(), "0/0");
        QCOMPARE(w->sprite.pixelSize, 24);
        QCOMPARE(w->sprite.currentColour, std::uint8_t(2));
        QCOMPARE(w->btGraPaint->text(), "Pn");
        QCOMPARE(w->btGraShiftR->text(), "U");
        QVERIFY(messages.messages.isEmpty());
    }

    void drawnPixelsAreSavedByteForByte()
    {
        TempHome home;
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());

        // The arguments of draw are colour, x and y, so this sets pixel (1, 0) to 4, which is byte
        // 3 + 0 * 16 + 1 = 4 of the file.
        draw(*w, 4, 1, 0);
        // A drag sets every pixel on the line between its events (pixel 2 too); a press on
        // the left edge itself draws nothing.
        pickColour(*w, 9);
        // The drag runs through pixel centres (0, 2), (1, 2) and (3, 2) without ever stopping on
        // (2, 2), yet bytes 35 to 38 (3 + 2 * 16 + 0..3) all come out as 9.
        QTest::mousePress(w->pntMain, Qt::LeftButton, {}, pixelCentre(*w, 0, 2));
        QTest::mouseMove(w->pntMain, pixelCentre(*w, 1, 2));
        QTest::mouseMove(w->pntMain, pixelCentre(*w, 3, 2));
        QTest::mouseRelease(w->pntMain, Qt::LeftButton, {}, pixelCentre(*w, 3, 2));
        QTest::mouseMove(w->pntMain, pixelCentre(*w, 5, 5)); // no button: nothing
        // The point x 0, y 200 falls in row 8, since 200 / 24 = 8, yet byte 3 + 8 * 16 = 131 stays
        // 0 in the expected bytes.
        QTest::mouseClick(w->pntMain, Qt::LeftButton, {}, QPoint(0, 200));
        // The typed text is the bare name that Save writes under, found again through
        // spriteFile(home, "hero").
        w->edtGraFile->setText("hero");
        click(*w, "Save");
        QCOMPARE(messages.messages, QStringList{"Saved."});

        // One 16 x 16 cell takes 256 bytes after the 3-byte header, so pixel (x, y) sits at byte 3
        // + y * 16 + x.
        QByteArray expected = header(16, 16, 1) + QByteArray(256, '\0');
        expected[3 + 1] = 4;
        expected[3 + 2 * 16 + 0] = 9;
        expected[3 + 2 * 16 + 1] = 9;
        expected[3 + 2 * 16 + 2] = 9;
        expected[3 + 2 * 16 + 3] = 9;
        QCOMPARE(readBytes(spriteFile(home, "hero")), expected);

        // A second cell, drawn and saved: two cells after the header 10 10 02.
        click(*w, "Ad");
        QCOMPARE(w->lblCel->text(), "1/1");
        draw(*w, 15, 15, 15);
        click(*w, "Save");
        // The count byte becomes 2, cell 0 keeps its 256 bytes through mid(3), and a zero cell
        // follows. Pixel (15, 15) of cell 1 is then byte 3 + 256 + 15 * 16 + 15 = 514.
        expected = header(16, 16, 2) + expected.mid(3) + QByteArray(256, '\0');
        expected[3 + 256 + 255] = 15;
        QCOMPARE(readBytes(spriteFile(home, "hero")), expected);
        // The recorder keeps every message, so the two saves leave two "Saved." entries.
        QCOMPARE(messages.messages, QStringList({"Saved.", "Saved."}));
    }

    // Canvas pixels are 22-unit squares at a pitch of 24, so pixel 1 covers 24 to 45 and units 46
    // and 22 fall in the gaps.
    void canvasStripAndPreviewShowTheCell()
    {
        TempHome home;
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());
        draw(*w, 5, 1, 0);
        const QColor five = QColor::fromRgb(w->sprite.palette[5]);
        const QColor zero = QColor::fromRgb(w->sprite.palette[0]);

        // Pixel (1, 0) of colour 5: a square from (24, 0) up to (46, 22).
        QCOMPARE(colourAt(w->pntMain, 24, 0), five);
        QCOMPARE(colourAt(w->pntMain, 45, 21), five);
        QVERIFY(colourAt(w->pntMain, 46, 10) != five);
        QVERIFY(colourAt(w->pntMain, 30, 22) != five);
        // Transparent pixel (0, 0): the checker with a one-unit gap between its quarters.
        const QColor dark(0x33, 0x33, 0x33);
        const QColor light(0x66, 0x66, 0x66);
        QCOMPARE(colourAt(w->pntMain, 0, 0), dark);
        QCOMPARE(colourAt(w->pntMain, 10, 10), dark);
        QCOMPARE(colourAt(w->pntMain, 12, 12), dark);
        QCOMPARE(colourAt(w->pntMain, 21, 21), dark);
        QCOMPARE(colourAt(w->pntMain, 12, 0), light);
        QCOMPARE(colourAt(w->pntMain, 0, 12), light);
        QVERIFY(colourAt(w->pntMain, 11, 5) != dark && colourAt(w->pntMain, 11, 5) != light);
        // The centre cross at 191, in the gap after pixel 7.
        const QColor grey(0x77, 0x77, 0x77);
        // Pixel 7 covers 168 to 189, so 191 is the second gap unit before pixel 8. The line runs
        // down to 383, the last unit of 16 * 24.
        QCOMPARE(colourAt(w->pntMain, 191, 100), grey);
        QCOMPARE(colourAt(w->pntMain, 100, 191), grey);
        QCOMPARE(colourAt(w->pntMain, 191, 383), grey);
        // Unit 192 already belongs to pixel 8, so the cross is one unit wide.
        QVERIFY(colourAt(w->pntMain, 192, 100) != grey);

        // The strip: the current colour 5 the larger swatch, colour 4 inset by 2.
        const QColor four = QColor::fromRgb(w->sprite.palette[4]);
        QCOMPARE(colourAt(w->pntColor, 120, 0), five);
        QCOMPARE(colourAt(w->pntColor, 141, 21), five);
        QVERIFY(colourAt(w->pntColor, 97, 3) != four);
        QCOMPARE(colourAt(w->pntColor, 98, 2), four);
        QCOMPARE(colourAt(w->pntColor, 115, 19), four);
        // Swatch 0 is the transparent colour, shown with the same dark checker, and unselected it
        // is also inset, so unit (0, 0) is not dark.
        QCOMPARE(colourAt(w->pntColor, 2, 2), dark);
        QVERIFY(colourAt(w->pntColor, 0, 0) != dark);
        pickColour(*w, 0); // selected, swatch 0 covers its whole square
        QCOMPARE(colourAt(w->pntColor, 0, 0), dark);
        // Once selected, swatch 0 reaches unit 23, where the light quarter of its checker lies.
        QCOMPARE(colourAt(w->pntColor, 23, 0), light);
        QCOMPARE(w->sprite.currentColour, std::uint8_t(0));

        // The preview: 2 x 2 units per pixel, colour 0 in its true colour.
        QCOMPARE(w->pntView->size(), QSize(32, 32));
        QCOMPARE(colourAt(w->pntView, 0, 0), zero);
        QCOMPARE(colourAt(w->pntView, 2, 0), five);
        QCOMPARE(colourAt(w->pntView, 3, 1), five);
        QCOMPARE(colourAt(w->pntView, 4, 0), zero);
        QCOMPARE(colourAt(w->pntView, 3, 2), zero);
    }

    // The fill on the empty cell turns all 256 pixels to 3, and the tool drops back to "Pn" after
    // that one use.
    void fillReplaceAndTheFallBackToPen()
    {
        TempHome home;
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());
        click(*w, "Pn");
        QCOMPARE(w->btGraPaint->text(), "Fl");
        draw(*w, 3, 4, 4);
        QCOMPARE(w->btGraPaint->text(), "Pn");
        QCOMPARE(cellDigits(w->sheet, 0), QString(256, u'3'));

        draw(*w, 7, 0, 0);
        draw(*w, 7, 9, 12);
        pickColour(*w, 9);
        // Each word is pressed in turn: "Pn" turns the tool to "Fl" and "Fl" turns it to "Rp".
        click(*w, "Pn Fl");
        QCOMPARE(w->btGraPaint->text(), "Rp");
        // Replacing colour 7 at (9, 12) with 9 also changes the 7 at (0, 0), giving digits 0 and
        // 12 * 16 + 9 = 201.
        QTest::mouseClick(w->pntMain, Qt::LeftButton, {}, pixelCentre(*w, 9, 12));
        QCOMPARE(w->btGraPaint->text(), "Pn");
        QString expected(256, u'3');
        expected[0] = u'9';
        expected[12 * 16 + 9] = u'9';
        QCOMPARE(cellDigits(w->sheet, 0), expected);

        // Replace on a pixel of the current colour changes nothing but still falls back.
        click(*w, "Pn Fl");
        QTest::mouseClick(w->pntMain, Qt::LeftButton, {}, pixelCentre(*w, 0, 0));
        QCOMPARE(w->btGraPaint->text(), "Pn");
        QCOMPARE(cellDigits(w->sheet, 0), expected);
        QCOMPARE(w->lblCel->text(), "0/0");
        QVERIFY(messages.messages.isEmpty());
    }

    // With a width of 390, 16 swatches of 24 reach unit 383. A click at 100 picks 100 / 24 = 4, a
    // click at 386 lies past the last swatch and keeps 4, and 23 / 24 = 0 picks colour 0.
    void stripPastTheLastSwatchSelectsNothing()
    {
        TempHome home;
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());
        w->resize(390, 567);
        QCOMPARE(w->pntColor->width(), 390);
        QCOMPARE(w->stripHeight, 24);
        QTest::mouseClick(w->pntColor, Qt::LeftButton, {}, QPoint(100, 5));
        QCOMPARE(w->sprite.currentColour, std::uint8_t(4));
        QTest::mouseClick(w->pntColor, Qt::LeftButton, {}, QPoint(386, 5));
        QCOMPARE(w->sprite.currentColour, std::uint8_t(4));
        QTest::mouseClick(w->pntColor, Qt::LeftButton, {}, QPoint(23, 5));
        QCOMPARE(w->sprite.currentColour, std::uint8_t(0));
    }

    // In the cells column, cells are separated by blanks and a cell's pixels "x,y:v" by ";", and
    // "-" marks a cell with no set pixel.
    void cellButtons_data()
    {
        QTest::addColumn<QString>("script"); // button captions; "=c,x,y" draws
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("cells"); // the pixels of cells in use, 1 and 2 only

        QTest::newRow("Ad") << "Ad"
                            << "1/1"
                            << "- -";
        QTest::newRow("Ad Dl") << "Ad Dl"
                               << "0/0"
                               << "-";
        QTest::newRow("Ad draw Dl Ad: the pixels come back") << "Ad =6,1,1 Dl Ad"
                                                             << "1/1"
                                                             << "- 1,1:6";
        // "<-" moves from cell 2 to cell 1, and Dl removes that middle cell, leaving the cells
        // drawn 1 and 3 with cell 1 current.
        QTest::newRow("3 cells, Dl the middle") << "=1,0,0 Ad =2,0,0 Ad =3,0,0 <- Dl"
                                                << "1/1"
                                                << "0,0:1 0,0:3";
        // "<-" from cell 0 wraps round to the last cell, 2.
        QTest::newRow("<- from the first") << "Ad Ad -> <-"
                                           << "2/2"
                                           << "- - -";
        // "->" from the last cell, 2, wraps round to cell 0.
        QTest::newRow("-> from the last") << "Ad Ad ->"
                                          << "0/2"
                                          << "- - -";
        QTest::newRow("Cp -> Ps") << "=5,2,3 Cp Ad Ps"
                                  << "1/1"
                                  << "2,3:5 2,3:5";
        // Un takes back only the paste, so cell 1 keeps the 6 drawn before it.
        QTest::newRow("Cp -> Ps Un") << "=5,2,3 Cp Ad =6,0,0 Ps Un"
                                     << "1/1"
                                     << "2,3:5 0,0:6";
        QTest::newRow("Rt") << "=5,15,0"
                            << "0/0"
                            << "15,0:5";
        // Rt carries pixel (15, 0) to (0, 0).
        QTest::newRow("Rt: top-right to top-left") << "=5,15,0 Rt"
                                                   << "0/0"
                                                   << "0,0:5";
        // Fv carries x 15 to x 0 on the same row.
        QTest::newRow("Fv") << "=5,15,0 Fv"
                            << "0/0"
                            << "0,0:5";
        // Fh carries row 0 to row 15 in the same column.
        QTest::newRow("Fh") << "=5,15,0 Fh"
                            << "0/0"
                            << "15,15:5";
        // The shift wraps round, so moving up takes row 0 to row 15.
        QTest::newRow("Sh up") << "=5,4,0 Sh"
                               << "0/0"
                               << "4,15:5";
        // One press turns the direction from U to R, and column 15 wraps round to column 0.
        QTest::newRow("U Sh: right") << "=5,15,4 U Sh"
                                     << "0/0"
                                     << "0,4:5";
        QTest::newRow("U U Sh: down") << "=5,4,15 U U Sh"
                                      << "0/0"
                                      << "4,0:5";
        // Three presses reach L, so column 0 wraps round to column 15.
        QTest::newRow("R D L Sh: left") << "=5,0,4 U U U Sh"
                                        << "0/0"
                                        << "15,4:5";
        QTest::newRow("Er") << "=5,4,4 Er"
                            << "0/0"
                            << "-";
        QTest::newRow("Er Un") << "=5,4,4 Er Un"
                               << "0/0"
                               << "4,4:5";
        // Un takes back only Rt, leaving both drawn pixels where they were placed.
        QTest::newRow("draw Rt Un: the turn alone taken back") << "=5,15,0 =6,1,1 Rt Un"
                                                               << "0/0"
                                                               << "15,0:5;1,1:6";
        // Each draw is one undo step, so two Un presses empty the cell.
        QTest::newRow("Un Un: two presses taken back") << "=5,1,1 =6,2,2 Un Un"
                                                       << "0/0"
                                                       << "-";
        // Un after New brings back both cells and the current index 1.
        QTest::newRow("New Un") << "Ad =5,1,1 =6,2,2 New Un"
                                << "1/1"
                                << "- 1,1:5;2,2:6";
    }

    // Words starting with "=" draw colour,x,y, "U" clicks the direction button itself, and any
    // other word is pressed by caption. Byte i of a cell at cellOffset(k) is pixel (i % 16, i /
    // 16), so i = 20 prints "4,1:v".
    void cellButtons()
    {
        QFETCH(QString, script);
        QFETCH(QString, label);
        QFETCH(QString, cells);
        TempHome home;
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());
        for (const QString& step : script.split(u' ')) {
            if (step.startsWith(u'=')) {
                const QStringList n = step.mid(1).split(u',');
                draw(*w, n[0].toInt(), n[1].toInt(), n[2].toInt());
            } else if (step == u"U") {
                QTest::mouseClick(w->btGraShiftR, Qt::LeftButton);
            } else {
                click(*w, step);
            }
        }
        QCOMPARE(w->lblCel->text(), label);
        QStringList shown;
        for (int k = 0; k < w->sheet.cellCount(); ++k) {
            QStringList set;
            for (int i = 0; i < 256; ++i)
                if (const int v = w->sheet.sheetStore()[w->sheet.cellOffset(k) + i])
                    set.append(QStringLiteral("%1,%2:%3").arg(i % 16).arg(i / 16).arg(v));
            shown.append(set.isEmpty() ? QStringLiteral("-") : set.join(u';'));
        }
        QCOMPARE(shown.join(u' '), cells);
        QVERIFY(messages.messages.isEmpty());
    }

    // Eight presses on each button bring the tool back to "Pn" after seven other tools, and take
    // the four directions round twice.
    void toolAndDirectionCaptionsCycle()
    {
        TempHome home;
        auto w = startOnSpritePage();
        QStringList tools;
        QStringList directions;
        for (int i = 0; i < 8; ++i) {
            QTest::mouseClick(w->btGraPaint, Qt::LeftButton);
            tools.append(w->btGraPaint->text());
            QTest::mouseClick(w->btGraShiftR, Qt::LeftButton);
            directions.append(w->btGraShiftR->text());
        }
        QCOMPARE(tools.join(u' '), "Fl Rp Ln Rc Rf Ov Se Pn");
        QCOMPARE(directions.join(u' '), "R D L U R D L U");
    }

    // A PNG in the sprite folder is listed and imported into cells of the current size,
    // named after its base name so Save writes a sprite file beside it; a broken one is
    // reported and leaves the sheet as it was. "Un" takes the import back.
    void openImportsAPicture()
    {
        TempHome home;
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());
        // Only the low 24 bits of each palette entry are passed to the PNG encoder.
        std::vector<std::uint32_t> colours;
        for (const std::uint32_t c : w->sprite.palette)
            colours.push_back(c & 0xFFFFFF);
        // In the 32 x 16 picture, byte i is pixel (i % 32, i / 32). It is 9 where x % 16 equals y,
        // so i = 49 at (17, 1) is 9, giving one diagonal in each 16-wide half.
        QByteArray indices(32 * 16, '\0');
        for (qsizetype i = 0; i < indices.size(); ++i)
            indices[i] = char(i % 16 == i / 32 % 16 ? 9 : 0);
        QVERIFY(writeBytes(spriteFile(home, "tiles.png"), *encodeIndexedPng(32, 16, indices, colours)));
        QVERIFY(writeBytes(spriteFile(home, "x.png"), "not a picture"));
        draw(*w, 5, 1, 1);
        // This snapshot is what both the refused open and the later Un must bring back.
        const QByteArray drawn = w->sheet.sheetStore();

        click(*w, "Open");
        QCOMPARE(w->lstGrafiles->item(0)->text(), "tiles.png");
        w->lstGrafiles->setCurrentRow(1);
        click(*w, "OK");
        // The bad picture is named in the message, and the chooser stays open with the sheet
        // unchanged.
        QCOMPARE(messages.messages, QStringList{"x.png is not a PNG or GIF picture."});
        QVERIFY(w->pnlGraFiles->isVisible());
        QCOMPARE(w->sheet.sheetStore(), drawn);
        w->lstGrafiles->setCurrentRow(0);
        click(*w, "OK");
        QVERIFY(!w->pnlGraFiles->isVisible());
        // A 32-wide picture at a cell width of 16 yields two cells, so the label reads "0/1".
        QCOMPARE(w->lblCel->text(), "0/1");
        QCOMPARE(w->edtGraFile->text(), "tiles");
        // Two cells, each with its diagonal in colour 9.
        for (int k = 0; k < 2; ++k)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    QCOMPARE(int(w->sheet.pixel(k, x, y)), x == y ? 9 : 0);
        click(*w, "Save");
        // Save writes under the base name "tiles", beside "tiles.png".
        QVERIFY(QFile::exists(spriteFile(home, "tiles")));
        click(*w, "Un");
        QCOMPARE(w->sheet.sheetStore(), drawn);
    }

    // Cell 1 of an 8 x 8 file starts 64 bytes in, and pixel (1, 1) lies at 1 * 8 + 1 = 9 within
    // it.
    void openAnEightByEightFile()
    {
        TempHome home;
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());
        QByteArray file = header(8, 8, 3) + QByteArray(3 * 64, '\0');
        file[3 + 64 + 9] = 12; // cell 1, pixel (1, 1)
        QVERIFY(writeBytes(spriteFile(home, "eight"), file));
        QVERIFY(writeBytes(spriteFile(home, "Zebra"), header(16, 16, 1) + QByteArray(256, '\0')));
        QVERIFY(writeBytes(spriteFile(home, "apple.txt"), "x"));
        QDir().mkpath(spriteFile(home, "folder"));
        draw(*w, 5, 1, 1);

        click(*w, "Open");
        QVERIFY(w->pnlGraFiles->isVisible());
        // The chooser takes the place of the canvas and of the tool panel.
        QVERIFY(!w->pntMain->isVisible());
        QVERIFY(!w->pnlGraTools->isVisible());
        QStringList names;
        for (int i = 0; i < w->lstGrafiles->count(); ++i)
            names.append(w->lstGrafiles->item(i)->text());
        // The folder is not listed, while "apple.txt" is. Capital "Zebra" comes before the
        // lowercase names.
        QCOMPARE(names, QStringList({"Zebra", "apple.txt", "eight"}));

        click(*w, "OK"); // nothing selected: the chooser stays
        QVERIFY(w->pnlGraFiles->isVisible());
        w->lstGrafiles->setCurrentRow(2);
        click(*w, "OK");
        QVERIFY(!w->pnlGraFiles->isVisible());
        QVERIFY(w->pntMain->isVisible());
        QCOMPARE(w->lblCel->text(), "0/2");
        QCOMPARE(w->edtGraFile->text(), "eight");
        // An 8-wide cell gets 384 / 8 = 48 units per pixel, and the preview gets 8 * 2 = 16. The
        // "sprite" setting and the size field stay "16".
        QCOMPARE(w->sprite.pixelSize, 48);
        QCOMPARE(w->pntView->size(), QSize(16, 16));
        QCOMPARE(w->settingsList.value(u"sprite"), "16");
        QCOMPARE(w->edtSpriteSize->text(), "16");
        click(*w, "->");
        // On cell 1, pixel (1, 1) starts at unit 48 and reaches at least 48 + 45 = 93.
        QCOMPARE(colourAt(w->pntMain, 48, 48), QColor::fromRgb(w->sprite.palette[12]));
        QCOMPARE(colourAt(w->pntMain, 48 + 45, 48 + 45), QColor::fromRgb(w->sprite.palette[12]));
        // A file of another cell size starts a new history: nothing of the 16 x 16 drawing
        // before it can be undone onto its cells.
        click(*w, "Un");
        // Un has nothing to take back, so cell 1 stays current and the sheet writes out exactly
        // the bytes that were read.
        QCOMPARE(w->lblCel->text(), "1/2");
        QCOMPARE(spriteFileBytes(w->sheet), file);
        QVERIFY(messages.messages.isEmpty());
    }

    // A cell wider than a third of the page still gets whole pixels to draw on and see.
    void largeCellsStayDrawable()
    {
        TempHome home;
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());
        QVERIFY(writeBytes(spriteFile(home, "big"), header(255, 255, 1) + QByteArray(255 * 255, '\0')));
        click(*w, "Open");
        w->lstGrafiles->setCurrentRow(0);
        click(*w, "OK");
        // At 255 columns the pixel size is 1, and the preview stays at 2 units per pixel, 255 * 2
        // = 510.
        QCOMPARE(w->sprite.pixelSize, 1);
        QCOMPARE(w->pntView->size(), QSize(510, 510));
        draw(*w, 5, 254, 254);
        draw(*w, 6, 0, 1);
        QCOMPARE(w->sheet.pixel(w->sprite.currentCell, 254, 254), std::uint8_t(5));
        QCOMPARE(w->sheet.pixel(w->sprite.currentCell, 0, 1), std::uint8_t(6));
        QCOMPARE(colourAt(w->pntMain, 254, 254), QColor::fromRgb(w->sprite.palette[5]));
        QCOMPARE(colourAt(w->pntMain, 0, 1), QColor::fromRgb(w->sprite.palette[6]));
        // Pixel (3, 3) is empty, so it shows the checker's dark colour.
        QCOMPARE(colourAt(w->pntMain, 3, 3), QColor(0x33, 0x33, 0x33));
        click(*w, "Pn");
        pickColour(*w, 2);
        // The fill at pixel (100, 100) spreads through the empty region, reaching (200, 3) but not
        // the 5 at (254, 254).
        QTest::mouseClick(w->pntMain, Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(w->sheet.pixel(w->sprite.currentCell, 200, 3), std::uint8_t(2));
        QCOMPARE(w->sheet.pixel(w->sprite.currentCell, 254, 254), std::uint8_t(5));
    }

    // Label is the cell label after OK. A refused file leaves "1/1" from the Ad made before
    // opening.
    void brokenFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("label"); // after OK
        QTest::addColumn<bool>("refused");

        // With count 0, the cells come from the byte length: 65536 / 256 = 256 cells, so the label
        // reads "0/255".
        QTest::newRow("count 0, whole sheet")
            << (header(16, 16, 0) + QByteArray(256 * 256, '\1')) << "0/255" << false;
        // 600 bytes hold two whole cells of 256, so the label reads "0/1".
        QTest::newRow("count 0, two cells") << (header(16, 16, 0) + QByteArray(600, '\1')) << "0/1" << false;
        QTest::newRow("count 0, header only") << header(16, 16, 0) << "0/0" << false;
        // With fewer bytes than announced, the announced 3 cells are kept, so the label reads
        // "0/2".
        QTest::newRow("fewer bytes than announced")
            << (header(16, 16, 3) + QByteArray(300, '\1')) << "0/2" << false;
        QTest::newRow("width 0") << (header(0, 16, 1) + QByteArray(256, '\1')) << "1/1" << true;
        QTest::newRow("height 0") << (header(16, 0, 1) + QByteArray(256, '\1')) << "1/1" << true;
        QTest::newRow("two bytes") << QByteArray(2, '\x10') << "1/1" << true;
    }

    void brokenFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, label);
        QFETCH(bool, refused);
        TempHome home;
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());
        draw(*w, 5, 1, 1);
        click(*w, "Ad");
        w->edtGraFile->setText("mine");
        const QByteArray before = w->sheet.sheetStore();
        QVERIFY(writeBytes(spriteFile(home, "broken"), file));

        click(*w, "Open");
        w->lstGrafiles->setCurrentRow(0);
        click(*w, "OK");
        QCOMPARE(w->lblCel->text(), label);
        if (refused) {
            // A refusal gives one message, starting with the file's full path.
            QCOMPARE(messages.messages.size(), 1);
            QVERIFY2(messages.messages[0].startsWith(spriteFile(home, "broken") + " is not a sprite file"),
                     qPrintable(messages.messages[0]));
            QCOMPARE(w->sheet.sheetStore(), before);
            QCOMPARE(w->edtGraFile->text(), "mine");
            QVERIFY(w->pnlGraFiles->isVisible());
            click(*w, "Cancel");
            QVERIFY(w->pntMain->isVisible());
            return;
        }
        QVERIFY(messages.messages.isEmpty());
        QCOMPARE(w->edtGraFile->text(), "broken");
        // The count byte of the sheet is the cell count's low byte, so 256 cells store 0 and a
        // single cell stores 1.
        QCOMPARE(std::uint8_t(w->sheet.sheetStore()[2]), std::uint8_t(w->sheet.cellCount() & 0xFF));
        // Every cell in use can be shown and edited.
        click(*w, "<-");
        draw(*w, 7, 15, 15);
        QCOMPARE(w->sheet.pixel(w->sprite.currentCell, 15, 15), std::uint8_t(7));
    }

    void fileThatWentAwayIsReported()
    {
        TempHome home;
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());
        QVERIFY(writeBytes(spriteFile(home, "gone"), header(8, 8, 1) + QByteArray(64, '\0')));
        click(*w, "Open");
        // The file is removed after the chooser has listed it, so OK finds it gone.
        QFile::remove(spriteFile(home, "gone"));
        w->lstGrafiles->setCurrentRow(0);
        click(*w, "OK");
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY2(messages.messages[0].startsWith("Cannot read " + spriteFile(home, "gone")),
                 qPrintable(messages.messages[0]));
        // The sheet keeps its 16-wide cells and the name field stays empty.
        QCOMPARE(w->sheet.cellWidth(), 16);
        QCOMPARE(w->edtGraFile->text(), QString());
    }

    void openThenCancel()
    {
        TempHome home;
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());
        draw(*w, 5, 1, 1);
        click(*w, "Open");
        QVERIFY(w->pnlGraFiles->isVisible());
        click(*w, "Cancel");
        QVERIFY(!w->pnlGraFiles->isVisible());
        QVERIFY(w->pntMain->isVisible());
        QVERIFY(w->pnlGraTools->isVisible());
        // Opening the chooser changed nothing, so "Un" still takes back the drawing.
        click(*w, "Un");
        QCOMPARE(w->sheet.pixel(w->sprite.currentCell, 1, 1), std::uint8_t(0));
        QVERIFY(messages.messages.isEmpty());
    }

    // New clears the name and leaves a single cell. The first blank-separated field of the dump is
    // "*" followed by 256 zero digits, so the drawn pixel is gone.
    void newEmptiesTheNameAndTheSheet()
    {
        TempHome home;
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());
        w->edtGraFile->setText("hero");
        draw(*w, 5, 1, 1);
        click(*w, "Ad Ad");
        click(*w, "New");
        QCOMPARE(w->edtGraFile->text(), QString());
        QCOMPARE(w->lblCel->text(), "0/0");
        QCOMPARE(dumpSheet(w->sheet, w->sprite).section(u' ', 0, 0), "*" + QString(256, u'0'));
    }

    void saveRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");

        // A name made only of blanks or tabs counts as no name.
        QTest::newRow("empty") << ""
                               << "Input file name.";
        QTest::newRow("one blank") << " "
                                   << "Input file name.";
        QTest::newRow("blanks and a tab") << " \t "
                                          << "Input file name.";
        QTest::newRow("../hero")
            << "../hero"
            << "Invalid file name: ../hero\nUse a plain name without \"/\", \"\\\" or \"..\".";
        QTest::newRow("a\\b") << "a\\b"
                              << "Invalid file name: a\\b\nUse a plain name without \"/\", \"\\\" or \"..\".";
        // The %1 in this message is replaced by the full path of the name before comparing.
        QTest::newRow("a folder of that name")
            << "folder"
            << "Failed to create %1\nIt is a folder, not a regular file; it was "
               "left as it is.";
    }

    void saveRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        TempHome home;
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());
        QDir().mkpath(spriteFile(home, "folder"));
        // Both folder listings are taken before saving and compared after it, so a refused save
        // may leave no new entry in either folder.
        const QStringList before = QDir(home.workspace()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QStringList spritesBefore =
            QDir(spriteFile(home, "")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        w->edtGraFile->setText(name);
        click(*w, "Save");
        const QString shown = message.contains(u"%1") ? message.arg(spriteFile(home, name)) : message;
        QCOMPARE(messages.messages, QStringList{shown});
        QCOMPARE(QDir(home.workspace()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(QDir(spriteFile(home, "")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 spritesBefore);
    }

    // The sprite folder is removed before saving, and Save creates it again. The file holds 3 +
    // 256 = 259 bytes for the one empty cell.
    void saveRecreatesAMissingFolder()
    {
        TempHome home;
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());
        QDir(spriteFile(home, "")).removeRecursively();
        w->edtGraFile->setText("hero");
        click(*w, "Save");
        QCOMPARE(messages.messages, QStringList{"Saved."});
        QCOMPARE(readBytes(spriteFile(home, "hero")).size(), 259);
    }
};

QTEST_MAIN(TestSpritePage)
#include "test_spritepage.moc"
