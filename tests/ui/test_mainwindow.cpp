// SPDX-License-Identifier: MIT
// The window: start-up, provisioning on first start, the designed geometry of every page,
// saving at close, and the repair of settings no layout can use.

#include "ui/editor/selectlist.h"
#include "uisupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

namespace {

// A control's rectangle in the coordinates of the page it sits on.
QRect onPage(QWidget* control, QWidget* page)
{
    // mapTo walks every parent between control and page, so the rectangle stays comparable with
    // the designed layout however deeply the control is nested; page must be one of its ancestors.
    return QRect(control->mapTo(page, QPoint(0, 0)), control->size());
}

QString settingsText(const TempHome& home)
{
    // The whole file comes back as one string with its CRLF endings kept, so callers can search
    // for whole lines such as "\nkey=value\r\n" and count line ends.
    return QString::fromUtf8(readBytes(home.workspace() + "quill.ini"));
}

} // namespace

// Every test function except the _data ones starts from its own TempHome, so no test sees a
// workspace or settings file left behind by another.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void firstStartProvisionsAndLaysOut()
    {
        TempHome home;
        MessageRecorder messages;
        // With messages.sinks() the window's messages are recorded instead of shown; a clean first
        // start must produce none.
        auto w = startWindow(messages.sinks());
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));

        QCOMPARE(w->windowTitle(), "Zenkodo");
        // The height is the tab bar's 49 plus a page's 518: 49 + 518 = 567.
        QCOMPARE(w->size(), QSize(384, 567));
        QCOMPARE(w->TabControl1->count(), 4);
        QCOMPARE(w->TabControl1->tabText(3), "System");
        QCOMPARE(w->TabControl1->currentIndex(), 0);
        QVERIFY(w->TabItem1->isVisible());
        for (QWidget* page : {w->TabItem2, w->TabItem3, w->TabItem4})
            QVERIFY(!page->isVisible());
        QCOMPARE(w->Memo1->size(), QSize(384, 518));
        QCOMPARE(w->pageWidth, 384);
        QCOMPARE(w->stripHeight, 24);
        QVERIFY(messages.messages.isEmpty());

        // The designed rectangles, on the page named or else in the parent's coordinates.
        const struct {
            const char* what;
            QWidget* control;
            QWidget* page;
            QRect rect;
        } designed[] = {
            {"tab bar", w->TabControl1, nullptr, {0, 0, 384, 49}},
            {"code page", w->TabItem1, nullptr, {0, 49, 384, 518}},
            // Code menu row: menuStep 54.
            {"New", w->btTextNew, w->TabItem1, {0, 0, 54, 43}},
            {"Save", w->btTextSave, w->TabItem1, {108, 0, 54, 43}},
            {"file name", w->edtFile, w->TabItem1, {162, 4, 114, 32}},
            {"Run", w->btRun, w->TabItem1, {330, 0, 54, 43}},
            // Keys: 8 rows of 30 under the code view.
            {"keys", w->pnlKeys, w->TabItem1, {0, 278, 384, 240}},
            {"code view", w->pntProg, w->TabItem1, {0, 43, 384, 235}},
            // Sprite page: toolStep 48, command 26.
            {"sprite canvas", w->pntMain, w->TabItem2, {0, 43, 384, 384}},
            {"sprite tools", w->pnlGraTools, w->TabItem2, {0, 427, 384, 91}},
            {"preview", w->pntView, nullptr, {0, 24, 32, 32}}, // 16 x 16 drawn at scale 2
            {"colour strip", w->pntColor, nullptr, {0, 0, 384, 24}},
            {"Add", w->btGraAdd, nullptr, {49, 37, 46, 26}},
            {"Rotate", w->btGraRotate, nullptr, {1, 65, 46, 26}},
            {"Data", w->btGraData, nullptr, {337, 65, 46, 26}},
            // System page: the fixed layout.
            {"width", w->edtWidth, nullptr, {244, 5, 69, 32}},
            {"colour scheme", w->cmbColor, nullptr, {104, 254, 201, 32}},
            {"Quit", w->btQuit, nullptr, {209, 457, 145, 44}},
            // The floating selection list.
            {"selection list", w->pnlSelect, nullptr, {32, 16, 320, 518}},
        };
        for (const auto& d : designed) {
            const QRect actual = d.page ? onPage(d.control, d.page) : d.control->geometry();
            // On a mismatch the message names the control and its actual rectangle, so one run
            // shows every value needed to correct the table.
            QVERIFY2(actual == d.rect, qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                      .arg(QLatin1StringView(d.what))
                                                      .arg(actual.x())
                                                      .arg(actual.y())
                                                      .arg(actual.width())
                                                      .arg(actual.height())));
        }
        // The line label sits one pixel past the end of the file name field: 162 + 114 = 276, and
        // the label starts at 277.
        QCOMPARE(onPage(w->lblLine, w->TabItem1).topLeft(), QPoint(277, 9));
        QCOMPARE(w->lblLine->text(), "1");
        // All 80 on-screen keys are direct children of the keys panel, which is 240 high, the 8
        // rows of 30 noted above.
        QCOMPARE(w->keys.size(), size_t(80));
        for (QPushButton* key : w->keys)
            QCOMPARE(key->parentWidget(), w->pnlKeys);
        QCOMPARE(w->edtOpenmsxdir->width(), 368);
        QVERIFY(w->Label4->font().bold());
        // isVisibleTo checks against the System page itself, so these controls count as hidden
        // even though that page is not the current tab.
        QVERIFY(!w->chkGfx9000->isVisibleTo(w->TabItem4));
        QVERIFY(!w->btExport->isVisibleTo(w->TabItem4));
        QCOMPARE(w->cmbLang->count(), 4);
        QCOMPARE(w->cmbColor->count(), 18);
        QCOMPARE(w->edtWidth->text(), "32");
        QCOMPARE(w->edtKeyHeight->text(), "30");
        QCOMPARE(w->edtCommand->text(), "26");
        QCOMPARE(w->lstSelect->width(), 277);
        QVERIFY(!w->pnlSelect->isVisible());

        // Buttons and keys never take the keyboard focus; edit fields and lists do.
        QCOMPARE(w->btRun->focusPolicy(), Qt::NoFocus);
        QCOMPARE(w->keys[0]->focusPolicy(), Qt::NoFocus);
        QCOMPARE(w->TabControl1->focusPolicy(), Qt::NoFocus);
        QVERIFY(w->edtFile->focusPolicy() & Qt::ClickFocus);
        QVERIFY(w->lstBasfiles->focusPolicy() & Qt::ClickFocus);
        // No child holds the focus at start; it rests on the window, which fits the buttons and
        // tab bar taking none.
        QCOMPARE(QApplication::focusWidget(), w.get());

        // Quit closes the window, which saves.
        QTest::mouseClick(w->btQuit, Qt::LeftButton);
        // A closed window is no longer visible; the save that closing triggers is checked through
        // the files below.
        QVERIFY(!w->isVisible());
        const QString settings = settingsText(home);
        // The saved file's first line is the export directory under the temporary home, already
        // ending in CRLF.
        QVERIFY(settings.startsWith("exportdir=" + home.path() + "/.local/share/com.nesbox.tic/TIC-80\r\n"));
        // The sheet buffer's current cell follows; its empty name, like the code's, is no line.
        QVERIFY(settings.endsWith("lang=0\r\nspritecell=0\r\n"));
        QVERIFY(!settings.contains("\ncode="));
        QVERIFY(!settings.contains("\nspritefile="));
        // Both counts match, so every line break in the file is a CRLF and no bare LF is written.
        QCOMPARE(settings.count("\r\n"), 49); // "syntax" among them
        QCOMPARE(settings.count('\n'), 49);
        // The default code buffer is saved as CRLF text with an empty line before and after the
        // function.
        QCOMPARE(readBytes(home.workspace() + "temp.txt"), QByteArray("\r\nfunction TIC(){\r\n}\r\n\r\n"));
        QCOMPARE(readBytes(home.workspace() + "temp.spr"),
                 QByteArray("\x10\x10\x01") + QByteArray(256, '\0'));
        // Provisioning writes the keyword file in full; its line count is checked because the
        // exact content is long.
        QCOMPARE(readBytes(home.workspace() + "keywords.ini").count("\r\n"), 356);
    }

    void tabsShowTheirPage()
    {
        TempHome home;
        auto w = startWindow();
        w->TabControl1->setCurrentIndex(3);
        QVERIFY(w->TabItem4->isVisible());
        QVERIFY(!w->TabItem1->isVisible());
        // The page shown for the fourth tab takes the same 0,49 384x518 rectangle as the code
        // page.
        QCOMPARE(QRect(w->TabItem4->geometry()), QRect(0, 49, 384, 518));
    }

    // Every step of the layout truncates, and Run still ends flush with the right edge.
    void pageWidth390()
    {
        TempHome home;
        auto w = startWindow();
        w->resize(390, 567);
        QCOMPARE(w->pageWidth, 390);
        // Run stays flush right: 390 - 55 = 335, just as 384 - 54 = 330 at the designed width.
        QCOMPARE(w->btRun->geometry(), QRect(335, 0, 55, 43));
        QCOMPARE(w->stripHeight, 24);
        // The sprite tool step still truncates to the same value at 390, so Add keeps x 49 and
        // width 46.
        QCOMPARE(w->btGraAdd->x(), 49);
        QCOMPARE(w->btGraAdd->width(), 46);
    }

    void secondStartKeepsTheWorkspace()
    {
        TempHome home;
        startWindow()->close();
        // The removed file is one that provisioning creates; the second start must not recreate
        // it, showing that provisioning did not run again.
        QFile::remove(home.workspace() + "tempfiles/tm_yure");
        QString settings = settingsText(home);
        settings.replace("width=32", "width=40");
        QVERIFY(writeBytes(home.workspace() + "quill.ini", settings.toUtf8()));

        auto w = startWindow();
        QVERIFY(!QFile::exists(home.workspace() + "tempfiles/tm_yure"));
        // The edited width is read from the settings file and reaches the text model's column
        // count.
        QCOMPARE(w->settingsList.value(u"width"), "40");
        QCOMPARE(w->text.viewCols, 40);
    }

    // A settings file saved with a UTF-8 mark is read as UTF-8 and written back with it.
    void settingsFileKeepsItsMark()
    {
        TempHome home;
        startWindow()->close();
        // The mark goes in front and an unknown key with a non-ASCII UTF-8 value is appended; both
        // must come back byte for byte after a load and a save.
        const QByteArray bytes =
            "\xEF\xBB\xBF" + readBytes(home.workspace() + "quill.ini") + "own=\xE6\x9C\x88\r\n";
        QVERIFY(writeBytes(home.workspace() + "quill.ini", bytes));
        auto w = startWindow();
        QCOMPARE(w->settingsList.value(u"own"), QString::fromUtf8("\xE6\x9C\x88"));
        w->close();
        QCOMPARE(readBytes(home.workspace() + "quill.ini"), bytes);
    }

    void missingKeywordFileProvisionsAgain()
    {
        TempHome home;
        startWindow()->close();
        QString settings = settingsText(home);
        settings.replace("width=32", "width=40");
        QVERIFY(writeBytes(home.workspace() + "quill.ini", settings.toUtf8() + "own=1\r\n"));
        // Without the keyword file the start provisions again: the edited width goes back to its
        // default of 32 and the unknown key is dropped on the next save.
        QFile::remove(home.workspace() + "keywords.ini");
        QFile::remove(home.workspace() + "tempfiles/tm_yure");

        auto w = startWindow();
        QCOMPARE(w->settingsList.value(u"width"), "32");
        QVERIFY(QFile::exists(home.workspace() + "tempfiles/tm_yure"));
        QVERIFY(QFile::exists(home.workspace() + "keywords.ini"));
        w->close();
        QVERIFY(!settingsText(home).contains("own=1"));
    }

    void codeAndNameSurviveARestart()
    {
        TempHome home;
        {
            auto w = startWindow();
            // The model is set directly, so the cursor and scroll position are those of the fresh
            // start; the restart must give all four back as 0.
            w->text.codeLines = {"print(1)", "x=2"};
            w->edtFile->setText("game.lua");
            w->close();
        }
        auto w = startWindow();
        QCOMPARE(w->text.codeLines, (QStringList{"print(1)", "x=2"}));
        QCOMPARE(w->edtFile->text(), "game.lua");
        QCOMPARE(QList<int>({w->text.cursorRow, w->text.cursorCol, w->text.topRow, w->text.leftCol}),
                 QList<int>({0, 0, 0, 0}));
        w->edtFile->clear();
        w->close();
        // An empty file name writes no code= line, yet the text still returns because the buffer
        // itself lives in temp.txt.
        QVERIFY(!settingsText(home).contains("code="));
        auto again = startWindow();
        QCOMPARE(again->edtFile->text(), "");
        QCOMPARE(again->text.codeLines, (QStringList{"print(1)", "x=2"}));
    }

    // The code buffer keeps its encoding: a file never changes its bytes by a restart.
    void codeBufferBytesSurvive_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBFx=\"\xE6\x9C\x88\"\r\n");
        // A lone byte that is not valid UTF-8 must survive loading and saving unchanged.
        QTest::newRow("not UTF-8") << QByteArray("s=\"caf\xE9\"\r\n\xFF\r\n");
        QTest::newRow("empty file") << QByteArray();
    }
    void codeBufferBytesSurvive()
    {
        QFETCH(QByteArray, bytes);
        TempHome home;
        startWindow()->close();
        QVERIFY(writeBytes(home.workspace() + "temp.txt", bytes));
        auto w = startWindow();
        // Even the empty file loads as at least one line.
        QVERIFY(w->text.lineCount() >= 1);
        w->close();
        // The empty file is the only case whose bytes change: a single empty line is saved as one
        // CRLF.
        QCOMPARE(readBytes(home.workspace() + "temp.txt"), bytes.isEmpty() ? QByteArray("\r\n") : bytes);
    }

    // What a restart gives back is the code as it was closed, also where the bytes of the
    // code buffer alone could be read another way: the settings remember its encoding.
    void codeComesBackAsItWasClosed_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("remembered"); // the "codeencoding" line, or empty: none
        const QString bom = QStringLiteral("\uFEFF");
        // These bytes alone would look like a UTF-16 mark, so the encoding has to be remembered in
        // the settings for the text to load as Latin-1 again.
        QTest::newRow("Latin-1 beginning like a UTF-16 mark")
            << QStringList{QString::fromLatin1("\xFE\xFFprint(1)")} << int(TextEncoding::Latin1)
            << QByteArray("\xFE\xFFprint(1)\r\n") << "codeencoding=latin1";
        QTest::newRow("Latin-1 that reads as UTF-8")
            << QStringList{QString::fromLatin1("\xC3\xA9")} << int(TextEncoding::Latin1)
            << QByteArray("\xC3\xA9\r\n") << "codeencoding=latin1";
        QTest::newRow("UTF-8 beginning with U+FEFF")
            << QStringList{bom + "x"} << int(TextEncoding::Utf8) << QByteArray("\xEF\xBB\xBFx\r\n")
            << "codeencoding=utf8";
        // The file's own mark is followed by U+FEFF, whose bytes look like the mark again; the
        // length 10 is given because the bytes contain zeros. The mark identifies the encoding, so
        // nothing is remembered.
        QTest::newRow("UTF-16 LE with U+FEFF first")
            << QStringList{bom + "x"} << int(TextEncoding::Utf16LeBom)
            << QByteArray("\xFF\xFE\xFF\xFEx\0\r\0\n\0", 10) << "";
        // As the row name says, this text no longer fits Latin-1, so it is saved as UTF-8 and
        // needs no remembered encoding.
        QTest::newRow("Latin-1 that no longer fits: UTF-8")
            << QStringList{QString::fromUtf8("\xC3\xA9\xE2\x86\x92")} << int(TextEncoding::Latin1)
            << QByteArray("\xC3\xA9\xE2\x86\x92\r\n") << "";
        QTest::newRow("plain UTF-8") << QStringList{"x"} << int(TextEncoding::Utf8) << QByteArray("x\r\n")
                                     << "";
    }
    void codeComesBackAsItWasClosed()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, encoding);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, remembered);
        TempHome home;
        {
            auto w = startWindow();
            w->text.codeLines = lines;
            w->text.encoding = TextEncoding(encoding);
            w->edtFile->setText("game");
            w->close();
        }
        QCOMPARE(readBytes(home.workspace() + "temp.txt"), bytes);
        const QString settings = settingsText(home);
        // The codeencoding line is written exactly when the row expects one.
        QCOMPARE(settings.contains("\ncodeencoding="), !remembered.isEmpty());
        if (!remembered.isEmpty())
            QVERIFY(settings.contains("\n" + remembered + "\r\n"));
        // The code= line stays the file's last line even when a codeencoding line is added.
        QVERIFY(settings.endsWith("\ncode=game\r\n")); // the name is still the last line
        auto w = startWindow();
        QCOMPARE(w->text.codeLines, lines);
        w->close();
        QCOMPARE(readBytes(home.workspace() + "temp.txt"), bytes);
    }

    void unusableSettingsAreRepaired_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("repairedLine");
        // Each row pairs an unusable value with the default that must be saved in its place.
        QTest::newRow("sprite=abc") << "sprite=abc"
                                    << "sprite=16";
        QTest::newRow("width=0") << "width=0"
                                 << "width=32";
        QTest::newRow("keyheight=x") << "keyheight=x"
                                     << "keyheight=30";
        QTest::newRow("palette=99") << "palette=99"
                                    << "palette=17";
    }
    void unusableSettingsAreRepaired()
    {
        QFETCH(QString, line);
        QFETCH(QString, repairedLine);
        TempHome home;
        startWindow()->close();
        // The key is everything before the first '=', for example "palette" from "palette=99".
        const QString key = line.section('=', 0, 0);
        QString settings = settingsText(home);
        // The pattern matches the key's whole line, from the start of the text or a newline up to
        // its CR; "\\1" puts back the newline it consumed.
        settings.replace(QRegularExpression("(^|\n)" + key + "=[^\r]*"), "\\1" + line);
        QVERIFY(settings.contains(line));
        QVERIFY(writeBytes(home.workspace() + "quill.ini", settings.toUtf8()));

        MessageRecorder messages;
        auto w = startWindow(messages.sinks());
        // Exactly one message is shown, and it quotes both the key and the rejected value.
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY2(messages.messages.first().contains('"' + key + '"') &&
                     messages.messages.first().contains('"' + line.section('=', 1) + '"'),
                 qPrintable(messages.messages.first()));
        // Only one key was spoiled, so the width, key height and cell width all hold their
        // defaults whichever row runs.
        QCOMPARE(w->text.viewCols, 32);
        QCOMPARE(w->keyHeight, 30);
        QCOMPARE(w->sheet.cellWidth(), 16);
        w->close();
        // The repaired value, not the unusable one, is what the next save writes.
        QVERIFY(settingsText(home).contains(repairedLine + "\r\n"));
    }

    // A settings file of garbage starts with the repair message and a whole keyboard.
    void garbageSettingsGiveTheDefaultKeyboard()
    {
        TempHome home;
        startWindow()->close();
        // A fixed seed gives the same garbage on every run, so a failure can be reproduced.
        QRandomGenerator random(11);
        QByteArray garbage(4096, '\0');
        for (char& c : garbage)
            c = char(random.bounded(256));
        QVERIFY(writeBytes(home.workspace() + "quill.ini", garbage));

        MessageRecorder messages;
        auto w = startWindow(messages.sinks());
        QCOMPARE(messages.messages.size(), 1);
        // One message covers several unusable keys at once, among them two keyboard rows and the
        // width.
        QVERIFY2(messages.messages.first().contains("\"BtnKey11\"") &&
                     messages.messages.first().contains("\"BtnKey28\"") &&
                     messages.messages.first().contains("\"width\""),
                 qPrintable(messages.messages.first()));
        for (const char* caption : {"1", "q", "m", "Sh", "Rt", "Bs", "<-", "Tm"})
            QVERIFY2(keyWithCaption(*w, caption), caption);
        // Sh switches the keyboard to its second set of captions, which must also come from the
        // defaults.
        clickKeys(*w, {"Sh"});
        for (const char* caption : {"Sl", "Ld", "Fi", "Un", "Q"})
            QVERIFY2(keyWithCaption(*w, caption), caption);
        w->close();
        // The default keyboard rows are saved back as ordinary lines, replacing the garbage.
        QVERIFY(settingsText(home).contains("BtnKey11=1234567890\r\n"));
        QVERIFY(settingsText(home).contains("BtnKey28=SHEI OKLDR\r\n"));
    }
};

// QTEST_MAIN creates the application object and runs every private slot above in order.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
