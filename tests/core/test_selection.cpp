// SPDX-License-Identifier: MIT
// Selection, copy, cut, paste through the platform clipboard, and the one-line undo.

#include "core/base/textfile.h"
#include "core/commands/selection.h"
#include "editorfixture.h"

#include <QTest>

class TestSelection : public QObject {
    Q_OBJECT

private slots:
    void clipboardTextToLines_data();
    void clipboardTextToLines();
    void clipTextRoundTrip();
    void copyAndCut_data();
    void copyAndCut();
    void paste_data();
    void paste();
    void emptyClipboardSkipsTheClosingSteps();
    void noPlatformClipboard();
    void selectToggle();
    void undo_data();
    void undo();
    void selectAllCopiesEverything();
};

// CR, LF and the pair CR LF each end a line, a break at the very end adds no empty line, and empty
// text gives no lines.
void TestSelection::clipboardTextToLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("a") << "a" << QStringList{"a"};
    QTest::newRow("a CRLF") << "a\r\n" << QStringList{"a"};
    QTest::newRow("a LF b CR c CRLF") << "a\nb\rc\r\n" << QStringList{"a", "b", "c"};
    QTest::newRow("CR CR") << "\r\r" << QStringList{"", ""};
    QTest::newRow("LF") << "\n" << QStringList{""};
    QTest::newRow("a LF LF b") << "a\n\nb" << QStringList{"a", "", "b"};
    // "\n\r" gives two empty lines because only CR followed by LF is read as one break.
    QTest::newRow("LF CR") << "\n\r" << QStringList{"", ""};
    QTest::newRow("CR LF CR b") << "\r\n\rb" << QStringList{"", "", "b"};
    // Line ends far apart and close together, in texts longer than one scan step.
    const QString longLine(40, u'x');
    // CR LF is one break and LF CR two, so the second and third runs of x have an empty line
    // between them.
    QTest::newRow("long lines") << longLine + "\r\n" + longLine + "\n\r" + longLine
                                << QStringList{longLine, longLine, "", longLine};
}

void TestSelection::clipboardTextToLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(splitLines(text), lines);
}

// clipText ends every line, the last included, with CR LF, so splitLines reads its output back
// unchanged; no lines give a null string.
void TestSelection::clipTextRoundTrip()
{
    const QStringList lines{"a", "", "b c"};
    QCOMPARE(clipText(lines), QString("a\r\n\r\nb c\r\n"));
    QCOMPARE(splitLines(clipText(lines)), lines);
    QCOMPARE(clipText({}), QString());
}

// The selection runs from the mark up to and including the character under the cursor, e.g.
// "ab«cd|ef" copies "cde" and a cut leaves "ab|f".
void TestSelection::copyAndCut_data()
{
    QTest::addColumn<QString>("before"); // the mark drawn as «
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("afterCut");
    QTest::newRow("ab«cd|ef") << "ab«cd|ef"
                              << "cde\r\n"
                              << "ab|f";
    QTest::newRow("same position copies the character") << "ab«|cd"
                                                        << "c\r\n"
                                                        << "ab|d";
    // At a line end there is no character under the cursor, so nothing is copied and the clipboard
    // ends up empty rather than keeping "old".
    QTest::newRow("same position at the line end copies nothing") << "ab«|\nx"
                                                                  << ""
                                                                  << "ab|\nx";
    // Mark at row 1 column 3 and cursor at row 3 column 1 copy "e2", "line3" and "li"; the cut
    // joins "lin" with "ne4".
    QTest::newRow("three lines") << "l1\nlin«e2\nline3\nl|ine4\nl5"
                                 << "e2\r\nline3\r\nli\r\n"
                                 << "l1\nlin|ne4\nl5";
    // A mark past the last character doesn't copy that line's break: only the c under the cursor
    // on the next row goes out, and the cut joins the two lines.
    QTest::newRow("mark at the very end of a line") << "ab«\n|cd"
                                                    << "c\r\n"
                                                    << "ab|d";
    // A mark after the cursor, on its line or a later one, selects nothing and leaves the text
    // uncut.
    QTest::newRow("mark after the cursor") << "a|b«c"
                                           << ""
                                           << "a|bc";
    QTest::newRow("mark on a later line") << "a|b\nc«d"
                                          << ""
                                          << "a|b\ncd";
    // Without a mark the selection starts at row 0 column 0, so everything through the d under the
    // cursor is taken.
    QTest::newRow("mark at the start when never set") << "ab\nc|d"
                                                      << "ab\r\ncd\r\n"
                                                      << "|";
    // Both UTF-16 units of the emoji are copied and cut together.
    QTest::newRow("the cursor on 😀 takes it whole") << "a«b|😀c"
                                                    << "b😀\r\n"
                                                    << "a|c";
    QTest::newRow("the cursor on 😀, two lines") << "a«b\n|😀c"
                                                << "b\r\n😀\r\n"
                                                << "a|c";
}

// Runs every row twice: Cp must leave the text as it was, Ct must leave afterCut; both replace the
// clipboard, set clipLines to its split lines, reset the keyboard page and end selecting.
void TestSelection::copyAndCut()
{
    QFETCH(QString, before);
    QFETCH(QString, clipboard);
    QFETCH(QString, afterCut);
    for (const char* command : {"Cp", "Ct"}) {
        EditorFixture f(before);
        // Selecting is set directly so the command uses the mark drawn in before.
        f.text.selecting = true;
        f.clipboard = "old";
        const CommandEffects fx = f.press(command);
        QCOMPARE(f.clipboard, clipboard);
        QCOMPARE(f.clipLines, splitLines(clipboard));
        QCOMPARE(fx.keyboard, KeyboardChange::ResetPage);
        QVERIFY(!f.text.selecting);
        QCOMPARE(f.dump(), QString(command) == "Cp" ? EditorFixture(before).dump() : afterCut);
    }
}

// One clipboard line, with or without a trailing break, goes in at the cursor with the cursor
// after it; several lines go in as whole lines below the cursor line, the cursor ending after the
// last of them.
void TestSelection::paste_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::newRow("one line inline") << "ab|cd"
                                     << "xy\r\n"
                                     << "abxy|cd";
    QTest::newRow("text without a break") << "ab|cd"
                                          << "xy"
                                          << "abxy|cd";
    QTest::newRow("three lines below the whole line") << "ab|cd\nz"
                                                      << "1\n22\n333"
                                                      << "abcd\n1\n22\n333|\nz";
    // "a\rb\r" splits into a and b, so two lines go below the empty cursor line.
    QTest::newRow("lone CRs") << "|"
                              << "a\rb\r"
                              << "\na\nb|";
}

void TestSelection::paste()
{
    QFETCH(QString, before);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    EditorFixture f(before);
    f.clipboard = clipboard;
    f.press("Ps");
    QCOMPARE(f.dump(), after);
    // Pasting also leaves clipLines as the split clipboard.
    QCOMPARE(f.clipLines, splitLines(clipboard));
}

// With nothing on the clipboard, Ps still marks the text as modified but reports no closing steps,
// so leftCol keeps its value.
void TestSelection::emptyClipboardSkipsTheClosingSteps()
{
    EditorFixture f("ab|");
    f.text.leftCol = 5; // the closing scroll would move this
    const CommandEffects fx = f.press("Ps");
    QVERIFY(!fx.closingSteps);
    QVERIFY(f.text.modified);
    QCOMPARE(f.text.leftCol, 5);
    QCOMPARE(f.dump(), QString("ab|"));
}

// With hasClipboard false, the b copied by Cp isn't brought back by Ps, and the text stays "ab|c".
void TestSelection::noPlatformClipboard()
{
    EditorFixture f("a«b|c");
    f.hasClipboard = false;
    f.press("Cp");
    f.press("Ps");
    QCOMPARE(f.dump(), QString("ab|c"));
}

// Sl sets the mark to the cursor each time it is pressed: on at column 2, then, once the cursor is
// at column 3, off with the mark following it there.
void TestSelection::selectToggle()
{
    EditorFixture f("ab|c");
    f.press("Sl");
    QVERIFY(f.text.selecting);
    QCOMPARE(QPoint(f.text.markCol, f.text.markRow), QPoint(2, 0));
    f.press("->");
    f.press("Sl");
    QVERIFY(!f.text.selecting);
    QCOMPARE(QPoint(f.text.markCol, f.text.markRow), QPoint(3, 0));
}

// vv takes the cursor from "x|" to "h|ello"; Un after typing abc puts back both that line and that
// cursor, and Rd restores "habc|ello".
void TestSelection::undo_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("after");
    QTest::newRow("abc on a line reached with vv, Un")
        << "x|\nhello" << QStringList{"vv", "a", "b", "c", "Un"} << "x\nh|ello";
    QTest::newRow("abc, Un, Rd") << "x|\nhello" << QStringList{"vv", "a", "b", "c", "Un", "Rd"}
                                 << "x\nhabc|ello";
    // The a typed on row 0 and the b on row 1 each take one Un, so two Un bring back the starting
    // text and cursor.
    QTest::newRow("edits on two lines, Un Un") << "x|\nhello" << QStringList{"a", "vv", "b", "Un", "Un"}
                                               << "x|\nhello";
    QTest::newRow("Un with nothing to undo") << "ab|c" << QStringList{"Un"} << "ab|c";
    QTest::newRow("Rd with nothing to redo") << "ab|c" << QStringList{"Un", "Rd"} << "ab|c";
    // vv moves to "5|"; Ld removes that line, Un restores it with the cursor at column 1, and Rd
    // removes it again, leaving the cursor at the start of "6".
    QTest::newRow("Ld then Un puts the line and the cursor back")
        << "1\n2\n3\n4|\n5\n6" << QStringList{"vv", "Ld", "Un"} << "1\n2\n3\n4\n5|\n6";
    QTest::newRow("Ld Un Rd") << "1\n2\n3\n4|\n5\n6" << QStringList{"vv", "Ld", "Un", "Rd"}
                              << "1\n2\n3\n4\n|6";
}

// Rows come from undo_data and go through the same checkPressTable as TestSearch::commands.
void TestSelection::undo()
{
    checkPressTable();
}

// The trailing break makes a third, empty line, which Cp copies too with its own CR LF; Al leaves
// the cursor at the end of that last line.
void TestSelection::selectAllCopiesEverything()
{
    EditorFixture f("ab\nc|d\n");
    f.press("Al");
    f.press("Cp");
    QCOMPARE(f.clipboard, QString("ab\r\ncd\r\n\r\n"));
    QCOMPARE(f.dump(), QString("ab\ncd\n|"));
}

QTEST_GUILESS_MAIN(TestSelection)
#include "test_selection.moc"
