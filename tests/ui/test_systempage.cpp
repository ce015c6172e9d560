// SPDX-License-Identifier: MIT
// The System and Help pages driven through their real controls, and Archive in both file
// choosers.

#include "core/base/filelist.h"
#include "core/config/workspace.h"
#include "core/features/backup.h"
#include "core/features/helptext.h"
#include "uisupport.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScroller>
#include <QTabBar>
#include <QtTest>

namespace {

// Replaces the field's whole text by keystrokes, as a user would: select all, one Backspace, then
// the new text typed key by key. An empty text just leaves the field cleared, which the
// empty-folder tests rely on.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Pages used below: 3 is System, 2 is Help, and 0 and 1 are the code and sprite file choosers.
std::unique_ptr<TfrmMain> startOnPage(int page, WindowSinks sinks = desktopSinks())
{
    auto w = startWindow(std::move(sinks));
    w->TabControl1->setCurrentIndex(page);
    return w;
}

// The settings Apply writes, in its order, and the key row height the layout uses.
QStringList applied(const TfrmMain& w)
{
    // Each value is read back through value(), so a key that Apply did not reach still shows what
    // it held before.
    QStringList parts;
    for (const char* key : {"exportdir", "width", "keyheight", "command", "web", "sprite", "lang", "palette"})
        parts.append(w.settingsList.value(QString::fromLatin1(key)));
    // The key panel is eight rows tall, so its height divided by 8 is the row height the last
    // layout used. A keyheight of 20 reads "rows of 20" only once the layout pass has run.
    parts.append(QStringLiteral("rows of %1").arg(w.pnlKeys->height() / 8));
    return parts;
}

QString accessibleText(QWidget* widget)
{
    // Gives an empty string when the widget has no accessible interface or that interface has no
    // text part. Otherwise it gives the whole text, from 0 to characterCount.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface || !iface->textInterface())
        return {};
    return iface->textInterface()->text(0, iface->textInterface()->characterCount());
}

} // namespace

class TestSystemPage : public QObject {
    Q_OBJECT

private slots:
    // Each row breaks one field and records how far Apply got. A stored value of 1 means only the
    // export folder was written before the bad number stopped it. A value of 5 means everything up
    // to "web" was written. 9 means every value was stored and the layout ran.
    void applyStoresUntilTheFirstUnusableNumber_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored"); // the last step of Apply that ran (9: all, with the layout)
        QTest::addColumn<QString>("message");
        // A leading zero is accepted: "016" is stored as "16", which is why the expected list
        // below holds "16" for a Width row.
        QTest::newRow("Width 016") << "Width"
                                   << "016" << 9 << "Done.";
        QTest::newRow("Width abc") << "Width"
                                   << "abc" << 1 << "Error.";
        QTest::newRow("Width 0") << "Width"
                                 << "0" << 1 << "Error.";
        QTest::newRow("Buttons height(CODE) abc") << "Buttons height(CODE)"
                                                  << "abc" << 2 << "Error.";
        QTest::newRow("Buttons height(CODE) empty") << "Buttons height(CODE)"
                                                    << "" << 2 << "Error.";
        QTest::newRow("Buttons height(SPRITE) -5") << "Buttons height(SPRITE)"
                                                   << "-5" << 3 << "Error.";
        // A sprite size of 256, 0 or a fraction is refused at the sprite step, after "web" has
        // been stored.
        QTest::newRow("Sprite size 256") << "Sprite size"
                                         << "256" << 5 << "Error.";
        QTest::newRow("Sprite size 0") << "Sprite size"
                                       << "0" << 5 << "Error.";
        QTest::newRow("Sprite size 1.5") << "Sprite size"
                                         << "1.5" << 5 << "Error.";
    }
    void applyStoresUntilTheFirstUnusableNumber()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(QString, message);
        TempHome home;
        MessageRecorder recorder;
        auto w = startOnPage(3, recorder.sinks());
        // Taken before any field is touched, so the steps Apply never reaches can be checked
        // against these untouched values.
        const QStringList before = applied(*w);

        // New values in every field, then the one under test.
        typeInto(w->edtOpenmsxdir, "/new/export");
        typeInto(w->edtWidth, "40");
        typeInto(w->edtKeyHeight, "20");
        typeInto(w->edtCommand, "22");
        // The Gfx9000 box is hidden on this page, so it is set directly rather than clicked;
        // click() only accepts visible buttons. Checking it is what turns "web" into "1" below.
        w->chkGfx9000->setChecked(true);
        typeInto(w->edtSpriteSize, "8");
        // Palette index 3, while the language is left at "0".
        w->cmbColor->setCurrentIndex(3);
        const QHash<QString, QLineEdit*> edits{{"Width", w->edtWidth},
                                               {"Buttons height(CODE)", w->edtKeyHeight},
                                               {"Buttons height(SPRITE)", w->edtCommand},
                                               {"Sprite size", w->edtSpriteSize}};
        // Typed last, so the value under test overwrites the valid value just put in that same
        // field.
        typeInto(edits[field], typed);
        click(w->btApply);

        // The result if every step succeeds, in the order applied() reads the keys.
        QStringList after{"/new/export", field == "Width" ? "16" : "40", "20", "22", "1", "8", "0", "3",
                          "rows of 20"};
        // Steps not reached keep the old values; a layout pass runs only after all of them.
        const int step[] = {1, 2, 3, 4, 5, 6, 7, 7, 9};
        for (int i = 0; i < after.size(); ++i)
            if (step[i] > stored)
                after[i] = before[i];
        QCOMPARE(applied(*w), after);
        // Exactly one message per Apply, whether it succeeds or stops.
        QCOMPARE(recorder.messages, QStringList{message});
    }

    void applyWithAnEmptyExportFolderRemovesItsKey()
    {
        TempHome home;
        MessageRecorder recorder;
        auto w = startOnPage(3, recorder.sinks());
        // Index 2 is LIKO-12, whose folder is kept under "exportdir2".
        w->cmbLang->setCurrentIndex(2);
        typeInto(w->edtOpenmsxdir, "");
        click(w->btApply);
        // The raw settings lines are searched, so the key itself must be gone, not merely hold an
        // empty value.
        QVERIFY(!w->settingsList.lines.join(u'\n').contains("exportdir2"));
        QCOMPARE(w->settingsList.value(u"lang"), QString("2"));
        // Re-filling the controls from the stored settings shows that the removed key reads back
        // as an empty folder.
        w->showSettings();
        QCOMPARE(w->edtOpenmsxdir->text(), QString());
        QCOMPARE(recorder.messages, QStringList{"Done."});
    }

    void languageShowsItsFolderAndPreselectsThePalette()
    {
        TempHome home;
        MessageRecorder recorder;
        auto w = startOnPage(3, recorder.sinks());
        // Both TIC-80 languages share "exportdir"; LIKO-12 reads "exportdir2" and Pixilang reads
        // "exportdir3".
        w->settingsList.setValue("exportdir", "/tic");
        w->settingsList.setValue("exportdir2", "/liko");
        w->settingsList.setValue("exportdir3", "/pixi");
        QStringList seen;
        const auto pick = [&](int lang) {
            w->cmbLang->setCurrentIndex(lang);
            seen.append(w->cmbLang->currentText() + ": " + w->edtOpenmsxdir->text() + " " +
                        w->cmbColor->currentText());
        };
        pick(2);
        pick(0);
        // A palette picked by hand is replaced as soon as the language changes again: each
        // recorded palette is the one the new language preselects.
        w->cmbColor->setCurrentIndex(5);
        pick(3);
        pick(1);
        QCOMPARE(seen, (QStringList{"Lua(LIKO-12): /liko PICO-8", "Javascript(TIC-80): /tic SWEETIE16",
                                    "Pixilang: /pixi C64", "Lua(TIC-80): /tic SWEETIE16"}));
        QCOMPARE(w->settingsList.value(u"lang"), QString("0")); // nothing stored before Apply
    }

    // A first start on Linux points each console's folder where that console reads its
    // files, TIC-80's made at once, and draws in TIC-80's own colours.
    void firstStartShowsTheConsolesFolders_data()
    {
        QTest::addColumn<bool>("fusedLiko12"); // only a fused LIKO-12 has run on this machine
        QTest::addColumn<QString>("liko12");
        QTest::newRow("LIKO-12 on its runtime") << false << "/.local/share/love/LIKO-12/Drives/D";
        QTest::newRow("fused LIKO-12") << true << "/.local/share/LIKO-12/Drives/D";
    }
    void firstStartShowsTheConsolesFolders()
    {
        QFETCH(bool, fusedLiko12);
        QFETCH(QString, liko12);
        TempHome home;
        MessageRecorder recorder;
        // The directory must exist before the window starts, because the LIKO-12 default folder is
        // chosen at start-up.
        if (fusedLiko12)
            QVERIFY(QDir().mkpath(home.path() + "/.local/share/LIKO-12/Drives/D"));
        auto w = startOnPage(3, recorder.sinks());
        const QString tic80 = home.path() + "/.local/share/com.nesbox.tic/TIC-80";
        // The first entry is the language the fresh window starts with; the loop then adds
        // languages 1 to 3. Pixilang's folder is ~/Documents.
        QStringList seen{w->edtOpenmsxdir->text() + " " + w->cmbColor->currentText()};
        for (int lang : {1, 2, 3}) {
            w->cmbLang->setCurrentIndex(lang);
            seen.append(w->edtOpenmsxdir->text() + " " + w->cmbColor->currentText());
        }
        QCOMPARE(seen, (QStringList{tic80 + " SWEETIE16", tic80 + " SWEETIE16",
                                    home.path() + liko12 + " PICO-8", home.path() + "/Documents PICO-8"}));
        // The TIC-80 folder must have been created on the first start; the LIKO-12 and Pixilang
        // folders are not checked for.
        QVERIFY(QFileInfo(tic80).isDir());
        QCOMPARE(recorder.messages, QStringList());
    }

    // A workspace set up before SWEETIE16 existed keeps its settings as they are; picking a
    // TIC-80 language there still preselects SWEETIE16, in its own colours.
    void anOlderWorkspaceKeepsItsPalette()
    {
        TempHome home;
        MessageRecorder recorder;
        // One start and close writes the settings file that is then edited to look like the older
        // kind.
        startWindow(recorder.sinks())->close();
        const QString ini = home.workspace() + "quill.ini";
        QString settings = QString::fromUtf8(readBytes(ini));
        // The file uses CRLF line ends, so both patterns include "\r\n". Palette 17 is SWEETIE16,
        // the default shown in the Default test, and 0 is DB16.
        settings.remove(QRegularExpression("pltSWEETIE16=[0-9a-f]*\r\n"));
        settings.replace("palette=17\r\n", "palette=0\r\n");
        QVERIFY(writeBytes(ini, settings.toUtf8()));

        auto w = startOnPage(3, recorder.sinks());
        QCOMPARE(w->cmbColor->currentText(), "DB16");
        // Before Apply, the sheet still draws in the stored DB16 colours.
        QCOMPARE(w->sprite.palette[0], 0xFF140C1Cu);
        w->cmbLang->setCurrentIndex(1);
        QCOMPARE(w->cmbColor->currentText(), "SWEETIE16");
        click(w->btApply);
        // After Apply, the SWEETIE16 colours are used even though the file has no pltSWEETIE16
        // entry.
        QCOMPARE(w->sprite.palette[0], 0xFF1A1C2Cu);
        QCOMPARE(w->sprite.palette[15], 0xFF333C57u);
        w->close();
        // Closing must not write a SWEETIE16 palette entry back into the older file.
        QVERIFY(!readBytes(ini).contains("pltSWEETIE16"));
        QCOMPARE(recorder.messages, QStringList{"Done."});
    }

    void applyClearsTheSpritesOnlyForANewSize()
    {
        TempHome home;
        MessageRecorder recorder;
        auto w = startOnPage(3, recorder.sinks());
        {
            // The edits are made while a SheetStep is alive, and the braces end it before Apply.
            // The history can undo them afterwards.
            const SheetStep step(w->sheet, w->sprite);
            w->sheet.setCellCount(3);
            w->sprite.currentCell = 2;
            w->sheet.setPixel(2, 1, 1, 7);
        }
        // Apply with the size unchanged keeps both the painted pixel and the undo history.
        click(w->btApply);
        QCOMPARE(w->sheet.pixel(w->sprite.currentCell, 1, 1), std::uint8_t(7));
        QVERIFY(w->sheet.history().canUndo());
        // 8 differs from the current 16, so this Apply rebuilds the sheet.
        typeInto(w->edtSpriteSize, "8");
        click(w->btApply);
        // The new size starts a new history: "Un" has nothing of the old cells to bring back.
        QVERIFY(!w->sheet.history().canUndo());
        // The expected store is 3 bytes plus 256 × 64 = 16387 bytes. The "set" part is 0 only when
        // every byte after the first three is zero, so a single cell of 8 × 8 must remain and
        // nothing painted before may survive.
        QCOMPARE(
            QString("%1x%2 %3 cells, %4 bytes, %5 set")
                .arg(w->sheet.cellWidth())
                .arg(w->sheet.cellHeight())
                .arg(w->sheet.cellCount())
                .arg(w->sheet.sheetStore().size())
                .arg(w->sheet.sheetStore().mid(3).count('\0') == w->sheet.sheetStore().size() - 3 ? 0 : 1),
            QString("8x8 1 cells, %1 bytes, 0 set").arg(3 + 256 * 64));
        // The sprite pixel size follows the new cell width: the page width divided by 8.
        QCOMPARE(w->sprite.pixelSize, w->pageWidth / 8);
        QCOMPARE(w->settingsList.value(u"sprite"), QString("8"));
        QCOMPARE(recorder.messages, (QStringList{"Done.", "Done."}));
    }

    void defaultRestoresTemplatesAndSettings()
    {
        TempHome home;
        MessageRecorder recorder;
        auto w = startOnPage(3, recorder.sinks());
        // An edited template must come back at its default size of 744 bytes.
        const QString tmTemp = w->workspace.templatesDir + "tm_temp";
        QVERIFY(writeBytes(tmTemp, "edited"));
        typeInto(w->edtWidth, "40");
        typeInto(w->edtSpriteSize, "8");
        w->cmbLang->setCurrentIndex(2);
        click(w->btApply);
        // Stored after the last Apply, this setting must survive Default, since Default restores
        // only the keys that applied() reads.
        w->settingsList.setValue("code", "mine.js");
        // Default must also clear a Shift that is left on.
        w->shiftOn = true;
        typeInto(w->edtCommand, "99"); // an edit never applied

        click(w->btDefault);
        QCOMPARE(readBytes(tmTemp).size(), 744);
        // The defaults: width 32, key height 30, command 26, web 0, sprite 16, language 0, palette
        // 17, and a layout with rows of 30.
        QCOMPARE(applied(*w),
                 QStringList({defaultTic80Folder(), "32", "30", "26", "0", "16", "0", "17", "rows of 30"}));
        QCOMPARE(w->settingsList.value(u"code"), QString("mine.js"));
        // The controls are refilled as well, so the unapplied "99" is replaced by 26.
        QCOMPARE(
            QStringList({w->edtWidth->text(), w->edtCommand->text(), w->edtSpriteSize->text(),
                         w->edtOpenmsxdir->text(), w->cmbLang->currentText(), w->cmbColor->currentText()}),
            QStringList({"32", "26", "16", defaultTic80Folder(), "Javascript(TIC-80)", "SWEETIE16"}));
        QCOMPARE(w->sheet.cellWidth(), 16);
        QVERIFY(!w->shiftOn);
        QCOMPARE(recorder.messages, (QStringList{"Done.", "Done."}));
    }

    void websiteOpensTheProjectAddress()
    {
        TempHome home;
        MessageRecorder recorder;
        QList<QUrl> opened;
        WindowSinks sinks = recorder.sinks();
        // URLs are captured instead of opened, and the message sink stays silent.
        sinks.openUrl = [&](const QUrl& url) { opened.append(url); };
        auto w = startOnPage(3, sinks);
        click(w->btWebsite);
        QCOMPARE(opened, QList<QUrl>{QUrl(projectWebAddress)});
        QVERIFY(recorder.messages.isEmpty());
    }

    void hiddenControlsStayHidden()
    {
        TempHome home;
        MessageRecorder recorder;
        auto w = startOnPage(3, recorder.sinks());
        // These two controls stay hidden on the System page while Apply and Export All show.
        QVERIFY(!w->chkGfx9000->isVisible() && !w->btExport->isVisible());
        QVERIFY(w->btApply->isVisible() && w->btExportAll->isVisible());
    }

    void helpPageReadsWithTheFoldersFilledIn()
    {
        TempHome home;
        MessageRecorder recorder;
        auto w = startOnPage(2, recorder.sinks());
        const Workspace& ws = w->workspace;
        // The text read through accessibility must match the plain text exactly, line for line.
        const QString text = accessibleText(w->Memo1);
        QCOMPARE(text, w->Memo1->toPlainText());
        const QStringList lines = text.split(u'\n');
        // Line and block counts are checked together, so line wrapping cannot change the count.
        QCOMPARE(lines.size(), 163);
        QCOMPARE(w->Memo1->document()->blockCount(), 163);
        // The commands today's consoles take, with TIC-80's own folder, where Run writes.
        QCOMPARE(lines.mid(4, 3),
                 (QStringList{"* TIC-80 (files in " + defaultTic80Folder() + "): code, sprites and colours",
                              "load a.tic", "run"}));
        // The three lines are taken from where the heading is found, not from a fixed position.
        QCOMPARE(lines.mid(lines.indexOf("* TIC-80 (into a new cart)"), 3),
                 (QStringList{"* TIC-80 (into a new cart)", ">import tiles tiles.png",
                              ">import sprites sprites.png"}));
        QVERIFY(lines.contains("dofile(\"D:/a.lua\")"));
        QVERIFY(lines.contains(">import NAME.lk12"));
        QVERIFY(lines.contains("Fh... Flip horizontal"));
        const qsizetype dirs = lines.indexOf("* Directories");
        QCOMPARE(lines.mid(dirs, 12),
                 (QStringList{"* Directories", "- Code files", ws.codeFilesDir, "", "- Sprite files",
                              ws.spriteFilesDir, "", "- Templates", ws.templatesDir, "", "- Common functions",
                              ws.commonFunctionsDir}));
        // The fourth line from the end names the keywords file; the last line is the web address.
        QVERIFY(lines[lines.size() - 4].endsWith("by editing " + ws.keywordsPath + "."));
        QCOMPARE(lines.last(), QString(projectWebAddress));
        QVERIFY(w->Memo1->isReadOnly());
        QCOMPARE(w->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // Which font the machine resolves depends on what it has installed; the request is
        // ours: "MS Gothic" first, then a fixed-pitch fallback.
        QCOMPARE(w->Memo1->font().families().value(0), "MS Gothic");
        QVERIFY(w->Memo1->font().fixedPitch());
        QCOMPARE(w->Memo1->font().styleHint(), QFont::TypeWriter);
        QCOMPARE(w->Memo1->font().pixelSize(), 20);
        // The help text can be dragged to scroll.
        QVERIFY(QScroller::hasScroller(w->Memo1->viewport()));
    }

    void backupWritesTheDatedArchive()
    {
        TempHome home;
        MessageRecorder recorder;
        auto w = startOnPage(3, recorder.sinks());
        QVERIFY(writeBytes(w->workspace.codeFilesDir + "game.js", "cls()\r\n"));
        // Three raw bytes are enough for a sprite file to be included.
        QVERIFY(writeBytes(w->workspace.spriteFilesDir + "hero", "\x10\x10\x01"));
        click(w->btExportAll);
        QCOMPARE(recorder.messages, QStringList{"Completed."});
        // The archive is named after today's date and written to the default TIC-80 folder.
        const QByteArray zip =
            readBytes(defaultTic80Folder() + "/" + backupArchiveName(QDate::currentDate()));
        // "PK\x03\x04" is the start of a ZIP file. Files from each folder sit under their folder
        // name in the archive.
        QVERIFY(zip.startsWith("PK\x03\x04") && zip.contains("prgfiles/game.js") &&
                zip.contains("spfiles/hero"));
    }

    void backupNamesWhatItLeftOut()
    {
        TempHome home;
        MessageRecorder recorder;
        auto w = startOnPage(3, recorder.sinks());
        QVERIFY(writeBytes(w->workspace.codeFilesDir + "game.js", "cls()\r\n"));
        // A link that sits beside a real file: only the link must be left out.
        QVERIFY(QFile::link(w->workspace.codeFilesDir + "game.js", w->workspace.codeFilesDir + "link"));
        click(w->btExportAll);
        // One message names each file left out, then "Completed." follows after a line break.
        QCOMPARE(recorder.messages,
                 QStringList{"prgfiles/link was left out: it is a symbolic link, not a file.\nCompleted."});
    }

    void backupWithoutAnExportFolderSaysSo()
    {
        TempHome home;
        MessageRecorder recorder;
        auto w = startOnPage(3, recorder.sinks());
        typeInto(w->edtOpenmsxdir, "");
        click(w->btApply);
        click(w->btExportAll);
        // Apply gives the first message; the backup's refusal is the second.
        QCOMPARE(recorder.messages.size(), 2);
        QVERIFY2(recorder.messages[1].contains("export folder is not set"), qPrintable(recorder.messages[1]));
    }

    void archiveMovesTheListedFilesAndEmptiesTheList_data()
    {
        QTest::addColumn<bool>("sprites");
        QTest::newRow("code files") << false;
        QTest::newRow("sprite files") << true;
    }
    void archiveMovesTheListedFilesAndEmptiesTheList()
    {
        QFETCH(bool, sprites);
        TempHome home;
        MessageRecorder recorder;
        auto w = startOnPage(sprites ? 1 : 0, recorder.sinks());
        const QString source = sprites ? w->workspace.spriteFilesDir : w->workspace.codeFilesDir;
        const QString target = w->workspace.workspaceDir + (sprites ? "spfiles_bk/" : "prgfiles_bk/");
        QListWidget* list = sprites ? w->lstGrafiles : w->lstBasfiles;
        QWidget* chooser = sprites ? w->pnlGraFiles : w->pnlBasfiles;
        QVERIFY(writeBytes(source + "one", "1"));
        QVERIFY(writeBytes(source + "two", "new"));
        // A file named "two" is already in the archive folder, so the new "two" must stay where it
        // is and must not overwrite it.
        QVERIFY(writeBytes(target + "two", "archived before"));
        // Filled directly, because the file list is not filled when the page opens.
        list->addItems(listFiles(source)); // as the chooser's Open fills it
        chooser->show();

        click(sprites ? w->btGraArchive : w->btTextArchive);
        // The list is emptied even though one file stayed behind, and the chooser stays open.
        QCOMPARE(list->count(), 0);
        QVERIFY(chooser->isVisible());
        QCOMPARE(listFiles(source), QStringList{"two"});
        QCOMPARE(listFiles(target), (QStringList{"one", "two"}));
        // The file already archived keeps its old contents.
        QCOMPARE(readBytes(target + "two"), QByteArray("archived before"));
        // The file that stayed is named, not left out silently.
        QCOMPARE(recorder.messages,
                 QStringList{"two was not archived: " + target + " already holds a file of that name."});
    }
};

QTEST_MAIN(TestSystemPage)
#include "test_systempage.moc"
