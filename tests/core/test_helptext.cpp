// SPDX-License-Identifier: MIT
// The Help text: 163 lines, the commands today's consoles take, the folders filled in wherever
// their placeholder stands.

#include "core/features/helptext.h"

#include <QtTest>

// Each private slot runs as its own test case; the two helpers it calls are helpTextTemplate,
// which gives the text with its placeholders still in it, and fillHelpText, which fills them.
class TestHelpText : public QObject {
    Q_OBJECT

private slots:
    void hasItsLinesAndEndsWithCreditAndAddress()
    {
        const QString text = helpTextTemplate();
        // The text ends in exactly one newline. Chopping it before the split keeps split from
        // adding an empty last item, so the 163 counts only real lines.
        QVERIFY(text.endsWith(u'\n'));
        const QStringList lines = text.chopped(1).split(u'\n');
        QCOMPARE(lines.size(), 163);
        QCOMPARE(lines.first(), QString("[CODE]"));
        // mid(158) takes the last five of the 163 lines: two notes, a blank line, the credit line
        // and the web address, so the address is the very last line.
        QCOMPARE(lines.mid(158),
                 (QStringList{
                     "- The template will display the files whose beginning matches the word at "
                     "the cursor position. If there is no matching file, it displays all the "
                     "templates.",
                     "- You can customize the suggested keywords by editing %fi_keywords%.",
                     "",
                     helpCreditLine,
                     projectWebAddress,
                 }));
        // An empty QString compares equal to each blank line, so this counts the 20 blank lines in
        // the text.
        QCOMPARE(lines.count(QString()), 20);
    }

    // What a user types in each console to load the program and import the sprites, with
    // the file names Run and "Ex" write: first the cart every TIC-80 loads, each TIC-80 way
    // ending in "run", without which nothing happens.
    void loadingAndImportCommands()
    {
        const QStringList lines = helpTextTemplate().split(u'\n');
        QCOMPARE(lines.mid(3, 21),
                 (QStringList{"It can be loaded by writing a command like the following on fantasy consoles.",
                              "* TIC-80 (files in %exportdir%): code, sprites and colours",
                              "load a.tic",
                              "run",
                              "* TIC-80: the code alone, into a new cart",
                              "new js",
                              "import code a.js",
                              "run",
                              "* TIC-80, Lua: the code alone",
                              "new lua",
                              "import code a.lua",
                              "run",
                              "* TIC-80 PRO: code, sprites and colours as text",
                              "load a.js (or load a.lua)",
                              "run",
                              "When TIC-80 is installed, Run also starts it with a.tic loaded.",
                              "* LIKO-12",
                              "dofile(\"D:/a.lua\")",
                              "* Pixilang",
                              "It starts automatically.",
                              ""}));
        // The sprite checks count from the "[SPRITE]" heading, so they hold wherever that section
        // sits in the text.
        const qsizetype sprite = lines.indexOf("[SPRITE]");
        // Offsets 10 and 11 past the heading are the two flip lines.
        QCOMPARE(lines.mid(sprite + 10, 2), (QStringList{"Fv... Flip vertical", "Fh... Flip horizontal"}));
        // Offsets 17 to 25 past the heading are the import commands for the three consoles, ending
        // in a blank line.
        QCOMPARE(lines.mid(sprite + 17, 9),
                 (QStringList{"It can be imported with the following command on fantasy consoles.",
                              "* TIC-80 (into a new cart)", ">import tiles tiles.png",
                              ">import sprites sprites.png", "* LIKO-12 (NAME: the name of the sprites)",
                              ">import NAME.lk12", "* Pixilang", "img=load(\"NAME0.gif\")", ""}));
        // The LIKO-12 line loads from a fixed D: path and never from the export folder
        // placeholder.
        QVERIFY(!helpTextTemplate().contains("dofile(\"%exportdir%"));
    }

    void fillsEveryPlaceholderOnce()
    {
        // Each folder gets a distinct path, so each placeholder's filled value can be found in the
        // result on its own.
        HelpFolders f;
        f.codeFilesDir = "/w/prgfiles/";
        f.spriteFilesDir = "/w/spfiles/";
        f.templatesDir = "/w/tempfiles/";
        // The export folder contains a placeholder-shaped name; filling happens in one pass, so
        // the text it brings in is not filled again.
        f.exportDir = "/home/u/%di_js%"; // shown as it is, not filled in again
        f.commonFunctionsDir = "/w/js/";
        f.keywordsPath = "/w/keywords.ini";
        const QString text = fillHelpText(f);
        // The only percent signs left are the two of %di_js% in the export folder, so any unfilled
        // placeholder would push the count above 2.
        QCOMPARE(text.count("%"), 2); // only those of the export folder's own name
        QVERIFY(text.contains("* TIC-80 (files in /home/u/%di_js%): code, sprites and colours\n"));
        // The folders are listed in this order: code, sprites, templates, common functions, with a
        // blank line after each of the first three.
        QVERIFY(text.contains("* Directories\n- Code files\n/w/prgfiles/\n\n- Sprite files\n/w/spfiles/\n\n"
                              "- Templates\n/w/tempfiles/\n\n- Common functions\n/w/js/\n"));
        QVERIFY(text.contains("suggested keywords by editing /w/keywords.ini.\n"));
    }

    void anEmptyExportFolderFillsInAsNothing()
    {
        // A default HelpFolders has empty strings, so the placeholder is replaced by nothing
        // rather than left in the text.
        QVERIFY(fillHelpText({}).contains("\n* TIC-80 (files in ): code, sprites and colours\nload a.tic\n"));
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestHelpText)
#include "test_helptext.moc"
