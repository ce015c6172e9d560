// SPDX-License-Identifier: MIT
// The sprite sheet's history and buffer on the real Sprite page: "Un" and its long press
// "Rd" after every step that changes the sheet, the hold by mouse and by finger, and the
// sheet buffer temp.spr from one window to the next, broken ones included.

#include "core/sprite/spritefile.h"
#include "spritepagesupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

class TestSpriteHistory : public QObject {
    Q_OBJECT

private slots:
    // Every button and tool that changes the sheet, on a sheet of three drawn cells with the
    // middle one current: "Un" gives back the sheet, the current cell and the count as they
    // were before, and the long press on it those after.
    void undoAndRedoEachStep_data()
    {
        QTest::addColumn<QString>("prepare"); // captions pressed first, not part of the step
        QTest::addColumn<QString>("action");  // captions; "=c,x,y" draws, "~c" a stroke, "open"

        QTest::newRow("Pen stroke") << ""
                                    << "~9";
        QTest::newRow("Pen press") << ""
                                   << "=9,3,3";
        QTest::newRow("Fill") << "Pn"
                              << "=3,4,4";
        QTest::newRow("Replace") << "Pn Fl"
                                 << "=3,1,1";
        QTest::newRow("Ad") << ""
                            << "Ad";
        QTest::newRow("Dl") << ""
                            << "Dl";
        QTest::newRow("Dl the last cell") << "->"
                                          << "Dl";
        QTest::newRow("Ps") << "-> Cp <-"
                            << "Ps";
        QTest::newRow("Rt") << ""
                            << "Rt";
        QTest::newRow("Fv") << ""
                            << "Fv";
        QTest::newRow("Fh") << ""
                            << "Fh";
        QTest::newRow("Sh") << "U"
                            << "Sh";
        QTest::newRow("Er") << ""
                            << "Er";
        QTest::newRow("New") << ""
                             << "New";
        QTest::newRow("Open") << ""
                              << "open";
    }

    void undoAndRedoEachStep()
    {
        QFETCH(QString, prepare);
        QFETCH(QString, action);
        TempHome home;
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());
        // Held for a turn of the event loop instead of half a second; holdOnUndoButton
        // checks the real hold.
        w->redoHold->setInterval(0);
        QByteArray file = header(16, 16, 2) + QByteArray(512, '\x04');
        file[3 + 300] = 7;
        QVERIFY(writeBytes(spriteFile(home, "other"), file));
        draw(*w, 5, 1, 1);
        click(*w, "Ad");
        draw(*w, 6, 2, 2);
        click(*w, "Ad");
        draw(*w, 7, 3, 3);
        click(*w, "<-");
        const auto run = [&](const QString& script) {
            for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
                if (step.startsWith(u'=')) {
                    const QStringList n = step.mid(1).split(u',');
                    draw(*w, n[0].toInt(), n[1].toInt(), n[2].toInt());
                } else if (step.startsWith(u'~')) {
                    pickColour(*w, step.mid(1).toInt());
                    QTest::mousePress(w->pntMain, Qt::LeftButton, {}, pixelCentre(*w, 0, 5));
                    for (int x = 1; x < 16; ++x)
                        QTest::mouseMove(w->pntMain, pixelCentre(*w, x, 5 + x / 4));
                    QTest::mouseRelease(w->pntMain, Qt::LeftButton, {}, pixelCentre(*w, 15, 8));
                } else if (step == u"open") {
                    click(*w, "Open");
                    w->lstGrafiles->setCurrentRow(0);
                    click(*w, "OK");
                } else if (step == u"U") {
                    QTest::mouseClick(w->btGraShiftR, Qt::LeftButton);
                } else {
                    click(*w, step);
                }
            }
        };
        // The name for Save comes back with the sheet of New and Open.
        const auto state = [&w] {
            return QStringLiteral("%1/%2 \"%3\" ")
                       .arg(w->sprite.currentCell)
                       .arg(w->sheet.cellCount())
                       .arg(w->edtGraFile->text()) +
                   QString::fromLatin1(w->sheet.sheetStore().toHex());
        };
        w->edtGraFile->setText(QStringLiteral("hero"));
        run(prepare);
        const QString before = state();
        run(action);
        const QString after = state();
        QVERIFY(after != before);
        QCOMPARE(w->lblCel->text(),
                 QStringLiteral("%1/%2").arg(w->sprite.currentCell).arg(w->sheet.cellCount() - 1));

        click(*w, "Un");
        QCOMPARE(state(), before);
        QCOMPARE(w->lblCel->text(),
                 QStringLiteral("%1/%2").arg(w->sprite.currentCell).arg(w->sheet.cellCount() - 1));
        holdUndoButton(*w);
        QCOMPARE(state(), after);
        QCOMPARE(w->btGraShiftL->text(), "Un");
        // Back again, then through the whole history to the fresh sheet and forward to here.
        click(*w, "Un");
        QCOMPARE(state(), before);
        for (int i = 0; i < 20; ++i)
            click(*w, "Un");
        QCOMPARE(w->sheet.sheetStore(), SpriteSheet().sheetStore());
        for (int i = 0; i < 20; ++i)
            holdUndoButton(*w);
        QCOMPARE(state(), after);
        QVERIFY(messages.messages.isEmpty());
    }

    // On the Sprite page the hardware shortcuts undo and redo the sheet, not the code.
    void hardwareShortcutsActOnTheSheet()
    {
        TempHome home;
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());
        const QByteArray fresh = w->sheet.sheetStore();
        w->text.codeLines = QStringList{"code"};
        draw(*w, 5, 1, 1);
        const QByteArray drawn = w->sheet.sheetStore();
        w->setFocus();
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->sheet.sheetStore(), fresh);
        QTest::keyClick(w.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w->sheet.sheetStore(), drawn);
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w->sheet.sheetStore(), drawn);
        QCOMPARE(w->text.codeLines.toList(), QStringList{"code"});
        QVERIFY(messages.messages.isEmpty());
    }

    // Held half a second, "Un" reads "Rd" and its release redoes; a short press undoes; a
    // release off the button does neither. With the mouse and with a finger.
    void holdOnUndoButton()
    {
        TempHome home;
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());
        QCOMPARE(w->redoHold->interval(), 500);
        draw(*w, 5, 1, 1);
        draw(*w, 6, 2, 2);
        const auto drawn = [&w] {
            return QStringLiteral("%1%2").arg(w->sheet.pixel(0, 1, 1)).arg(w->sheet.pixel(0, 2, 2));
        };
        QPushButton* un = w->btGraShiftL;
        const QPoint centre = un->rect().center();

        QTest::mouseClick(un, Qt::LeftButton);
        QCOMPARE(drawn(), "50");
        QTest::mousePress(un, Qt::LeftButton, {}, centre);
        QTest::qWait(100);
        QCOMPARE(un->text(), "Un");
        QTRY_COMPARE_WITH_TIMEOUT(un->text(), QString("Rd"), 2000);
        QTest::mouseRelease(un, Qt::LeftButton, {}, centre);
        QCOMPARE(un->text(), "Un");
        QCOMPARE(drawn(), "56");

        // A finger: the tap undoes, the hold redoes.
        std::unique_ptr<QPointingDevice> finger(QTest::createTouchDevice());
        const QPoint at = un->mapTo(w.get(), centre);
        QTest::touchEvent(w.get(), finger.get()).press(0, at);
        QTest::touchEvent(w.get(), finger.get()).release(0, at);
        QCOMPARE(drawn(), "50");
        QTest::touchEvent(w.get(), finger.get()).press(0, at);
        QTRY_COMPARE_WITH_TIMEOUT(un->text(), QString("Rd"), 2000);
        QTest::touchEvent(w.get(), finger.get()).release(0, at);
        QCOMPARE(un->text(), "Un");
        QCOMPARE(drawn(), "56");

        // Held, then let go off the button: nothing, and the caption comes back.
        QTest::mousePress(un, Qt::LeftButton, {}, centre);
        QTRY_COMPARE_WITH_TIMEOUT(un->text(), QString("Rd"), 2000);
        QTest::mouseRelease(un, Qt::LeftButton, {}, QPoint(-20, -20));
        QCOMPARE(un->text(), "Un");
        QCOMPARE(drawn(), "56");

        // With nothing to redo the long press does nothing, with nothing to undo "Un"
        // neither, and never a message.
        holdUndoButton(*w);
        QCOMPARE(drawn(), "56");
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(un, Qt::LeftButton);
        QCOMPARE(drawn(), "00");
        QVERIFY(messages.messages.isEmpty());
    }

    // What is drawn survives into the next run through temp.spr: written by the journal's
    // call or at close, read by the next window on the same workspace.
    void sheetBufferCarriesTheSheet()
    {
        TempHome home;
        MessageRecorder messages;
        QByteArray expected;
        {
            auto w = startOnSpritePage(messages.sinks());
            QVERIFY(!w->writeJournal()); // nothing changed since the start
            draw(*w, 5, 1, 1);
            click(*w, "Ad");
            draw(*w, 9, 15, 0);
            click(*w, "Ad <-");
            w->edtGraFile->setText("hero");
            QVERIFY(w->writeJournal());
            w->finishJournal();
            QVERIFY(!w->writeJournal());
            expected = spriteFileBytes(w->sheet);
            QCOMPARE(readBytes(home.workspace() + "temp.spr"), expected);
            QCOMPARE(w->settingsList.value(u"spritefile"), "hero");
            QCOMPARE(w->settingsList.value(u"spritecell"), "1");
            w->close();
        }
        auto w = startOnSpritePage(messages.sinks());
        QCOMPARE(spriteFileBytes(w->sheet), expected);
        QCOMPARE(w->edtGraFile->text(), "hero");
        QCOMPARE(w->lblCel->text(), "1/2");
        QCOMPARE(w->sheet.pixel(1, 15, 0), std::uint8_t(9));
        // The history begins with the sheet the last run left.
        click(*w, "Un");
        QCOMPARE(spriteFileBytes(w->sheet), expected);

        // A buffer of other cells than the "sprite" setting's comes back at its own size.
        QVERIFY(writeBytes(spriteFile(home, "eight"), header(8, 8, 1) + QByteArray(64, '\x03')));
        click(*w, "Open");
        w->lstGrafiles->setCurrentRow(0);
        click(*w, "OK");
        w->close();
        auto again = startOnSpritePage(messages.sinks());
        QCOMPARE(again->sheet.cellWidth(), 8);
        QCOMPARE(again->sprite.pixelSize, 48);
        QCOMPARE(again->edtGraFile->text(), "eight");
        QCOMPARE(spriteFileBytes(again->sheet), header(8, 8, 1) + QByteArray(64, '\x03'));
        QVERIFY(messages.messages.isEmpty());
    }

    void brokenSheetBuffer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message"); // its start; %1 is the path

        QTest::newRow("header cut short") << "file" << QByteArray("\x10\x10") << "%1 is not a sprite file";
        QTest::newRow("width 0") << "file" << (header(0, 16, 1) + QByteArray(256, '\0'))
                                 << "%1 is not a sprite file";
        QTest::newRow("shorter than its header says") << "file" << (header(16, 16, 2) + QByteArray(300, '\0'))
                                                      << "%1 is not a sprite file: it holds 303";
        QTest::newRow("longer than its header says") << "file" << (header(16, 16, 1) + QByteArray(257, '\0'))
                                                     << "%1 is not a sprite file: it holds 260";
        QTest::newRow("a folder") << "folder" << QByteArray() << "Cannot read %1";
        QTest::newRow("a pipe") << "fifo" << QByteArray() << "Cannot read %1";
    }

    void brokenSheetBuffer()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TempHome home;
        const QString path = home.workspace() + "temp.spr";
        QDir().mkpath(home.workspace());
        if (kind == u"folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(writeBytes(path, bytes));
        MessageRecorder messages;
        auto w = startOnSpritePage(messages.sinks());
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY2(messages.messages[0].startsWith(message.arg(path)), qPrintable(messages.messages[0]));
        QCOMPARE(spriteFileBytes(w->sheet), header(16, 16, 1) + QByteArray(256, '\0'));
        QCOMPARE(w->lblCel->text(), "0/0");
        QCOMPARE(w->edtGraFile->text(), QString());
    }
};

QTEST_MAIN(TestSpriteHistory)
#include "test_spritehistory.moc"
