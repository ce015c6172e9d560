// SPDX-License-Identifier: MIT
// Cursor moves, typing, line breaks and deletion through the command dispatcher.

#include "core/commands/basicediting.h"
#include "editorfixture.h"

#include <QTest>

class TestBasicEditing : public QObject {
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void everyCaptionMarksModified_data();
    void everyCaptionMarksModified();
    void stepsOfTheHistory_data();
    void stepsOfTheHistory();
    void undoAndRedoEveryStep();
    void shiftAndWindowAreLeftToTheWindow();
    void commandCaptionsAreNeverTyped_data();
    void commandCaptionsAreNeverTyped();
    void scrollFollowsTheCursor();
    void charactersOutsideSixteenBitsStayWhole_data();
    void charactersOutsideSixteenBitsStayWhole();
};

void TestBasicEditing::commands_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("after");

    // Twenty letters, so the cursor can stand at column 12, well past the end of the 5-character
    // first line.
    const QString twenty = QStringLiteral("abcdefghijklmnopqrst");
    // ^^ from column 12 lands at column 5, the end of "12345". vv then lands at column 5, not 12,
    // so the earlier column is not remembered.
    QTest::newRow("^^ from col 12 to a 5-char line, vv keeps 5")
        << "12345\n" + twenty.left(12) + "|" + twenty.mid(12) << QStringList{"^^", "vv"}
        << "12345\n" + twenty.left(5) + "|" + twenty.mid(5);
    QTest::newRow("^^ on the first line") << "a|bc\nd" << QStringList{"^^"} << "a|bc\nd";
    QTest::newRow("vv on the last line") << "ab\ncd|e" << QStringList{"vv"} << "ab\ncd|e";
    QTest::newRow("-> at line end goes to next line") << "ab|\ncd" << QStringList{"->"} << "ab\n|cd";
    QTest::newRow("-> at end of last line") << "ab\ncd|" << QStringList{"->"} << "ab\ncd|";
    QTest::newRow("<- at start goes to end of previous") << "ab\n|cd" << QStringList{"<-"} << "ab|\ncd";
    QTest::newRow("<- at start of line 1") << "|ab" << QStringList{"<-"} << "|ab";
    QTest::newRow("<- -> inside a line") << "ab|c" << QStringList{"<-", "<-", "->"} << "a|bc";
    QTest::newRow("Hm En") << "ab|cd" << QStringList{"Hm"} << "|abcd";
    QTest::newRow("En") << "ab|cd\nx" << QStringList{"En"} << "abcd|\nx";
    QTest::newRow("Ft goes to start of last line, En to its end")
        << "a|b\ncd\nefg" << QStringList{"Ft"} << "ab\ncd\n|efg";
    QTest::newRow("Ft En") << "a|b\ncd\nefg" << QStringList{"Ft", "En"} << "ab\ncd\nefg|";
    QTest::newRow("Hd") << "ab\nc|d" << QStringList{"Hd"} << "|ab\ncd";
    QTest::newRow("Rt between ab and cd, indented by two") << "  ab|cd" << QStringList{"Rt"} << "  ab\n  |cd";
    QTest::newRow("Rt drops the spaces right of the cursor") << "ab|   cd" << QStringList{"Rt"} << "ab\n|cd";
    // The new line takes the whole leading run of four spaces, not just the two left of the
    // cursor, and the tail loses its own leading spaces.
    QTest::newRow("Rt inside the indentation") << "  |  abc" << QStringList{"Rt"} << "  \n    |abc";
    QTest::newRow("Rt at the end of an indented line") << "    ab|" << QStringList{"Rt"} << "    ab\n    |";
    // Only spaces count as indentation: the tab ends the run, so the new line gets one space.
    QTest::newRow("Rt: a tab ends the indentation") << " \tab|" << QStringList{"Rt"} << " \tab\n |";
    QTest::newRow("Rt drops control characters of the tail") << "ab|\t c" << QStringList{"Rt"} << "ab\n|c";
    QTest::newRow("Bs inside a line") << "abc|d" << QStringList{"Bs"} << "ab|d";
    // With nothing before the cursor, Bs deletes the character after it.
    QTest::newRow("Bs at col 0 of line 1 deletes forward") << "|abc" << QStringList{"Bs"} << "|bc";
    // On an empty first line, Bs leaves the next line where it is.
    QTest::newRow("Bs on an empty first line") << "|\nx" << QStringList{"Bs"} << "|\nx";
    QTest::newRow("Bs at col 0 of line 3 joins") << "a\nbc\n|de" << QStringList{"Bs"} << "a\nbc|de";
    QTest::newRow("Dl under the cursor") << "a|bc" << QStringList{"Dl"} << "a|c";
    QTest::newRow("Dl at the end joins the next line") << "ab|\ncd\ne" << QStringList{"Dl"} << "ab|cd\ne";
    QTest::newRow("Dl at the end of the last line") << "ab\ncd|" << QStringList{"Dl"} << "ab\ncd|";
    QTest::newRow("Dl on an empty single line") << "|" << QStringList{"Dl"} << "|";
    // "&&" is how a single "&" is typed.
    QTest::newRow("&& types one ampersand") << "a|b" << QStringList{"&&"} << "a&|b";
    QTest::newRow("typing into an empty line") << "|" << QStringList{"x"} << "x|";
    QTest::newRow("typing several characters") << "a|" << QStringList{"b", "(", " ", "&"} << "ab( &|";
    QTest::newRow("blank key changes nothing") << "a|b" << QStringList{""} << "a|b";
    // "rt" does not match "Rt", so its letters are typed as text.
    QTest::newRow("commands are case-sensitive") << "|" << QStringList{"rt"} << "rt|";
}

void TestBasicEditing::commands()
{
    // Runs the rows of commands_data through the fixture's shared table check.
    checkPressTable();
}

void TestBasicEditing::everyCaptionMarksModified_data()
{
    QTest::addColumn<QString>("caption");
    // The list includes captions that change no text; newRow needs a name, so the blank caption is
    // called "empty".
    for (const char* c : {"", "->", "^^", "Hm", "Sh", "Wn", "x"})
        QTest::newRow(*c ? c : "empty") << QString::fromLatin1(c);
}

void TestBasicEditing::everyCaptionMarksModified()
{
    QFETCH(QString, caption);
    EditorFixture f("ab|");
    f.press(caption);
    QVERIFY(f.text.modified);
    QVERIFY(f.last.closingSteps);
}

void TestBasicEditing::stepsOfTheHistory_data()
{
    QTest::addColumn<QStringList>("captions");
    // Each press's time is the running sum of these pauses.
    QTest::addColumn<qint64>("pause"); // milliseconds between two presses
    QTest::addColumn<int>("steps");
    // With pauses of 900 ms, the four presses fall at 900, 1800, 2700 and 3600 ms and merge into
    // one step; a pause of 1000 ms splits them into two.
    QTest::newRow("typing on one line") << QStringList{"x", "y", "&&", "z"} << qint64(900) << 1;
    QTest::newRow("a pause of a second") << QStringList{"x", "y"} << qint64(1000) << 2;
    QTest::newRow("a command between") << QStringList{"x", "Bs", "y"} << qint64(0) << 3;
    // Moving away splits the typing, even when the cursor comes back to the same place.
    QTest::newRow("a cursor move there and back") << QStringList{"x", "<-", "->", "y"} << qint64(0) << 2;
    QTest::newRow("a blank key or a move changes nothing") << QStringList{"", "^^", "Hm"} << qint64(0) << 0;
    QTest::newRow("each line break") << QStringList{"Rt", "Rt"} << qint64(0) << 2;
}

void TestBasicEditing::stepsOfTheHistory()
{
    QFETCH(QStringList, captions);
    QFETCH(qint64, pause);
    QFETCH(int, steps);
    EditorFixture f("abc\nde|f");
    qint64 now = 0;
    for (const QString& caption : captions) {
        CommandContext ctx = f.context();
        // The fixture's context is fetched for each press, and only its time is set before running
        // the caption.
        ctx.now = now += pause;
        runCaption(ctx, caption);
    }
    QCOMPARE(f.text.codeLines.history().undoCount(), steps);
}

void TestBasicEditing::undoAndRedoEveryStep()
{
    EditorFixture f("abc\nde|f");
    f.press({"x", "^^", "y", "Rt", "Ld"});
    const QString end = f.dump();
    f.press({"Un", "Un"});
    // Two undos take back Ld and Rt, leaving "abcy|\ndexf".
    QCOMPARE(f.dump(), QString("abcy|\ndexf"));
    f.press({"Un", "Un"});
    QCOMPARE(f.dump(), QString("abc\nde|f"));
    f.press("Un"); // nothing left: nothing changes
    QCOMPARE(f.dump(), QString("abc\nde|f"));
    // Five redos for four steps: the extra one changes nothing.
    f.press({"Rd", "Rd", "Rd", "Rd", "Rd"});
    QCOMPARE(f.dump(), end);
    // A new edit after an undo drops what could have been redone.
    f.press({"Un", "q", "Rd"});
    // Un takes back Ld, and q is typed on the empty line that Rt made. Rd then has nothing left to
    // redo.
    QCOMPARE(f.dump(), QString("abcy\nq|\ndexf"));
}

void TestBasicEditing::shiftAndWindowAreLeftToTheWindow()
{
    EditorFixture f("a|");
    // Sh and Wn only report a request to the window, and leave the text and cursor as they were.
    QCOMPARE(f.press("Sh").keyboard, KeyboardChange::ToggleShift);
    QVERIFY(f.press("Wn").toggleMaximized);
    QCOMPARE(f.press("Rt").keyboard, KeyboardChange::None);
    QCOMPARE(f.dump(), QString("a\n|"));
}

void TestBasicEditing::commandCaptionsAreNeverTyped_data()
{
    QTest::addColumn<QString>("caption");
    for (const char* c : {"Ky", "Tm", "Jp", "Jn", "Ld", "Lc", "Ly", "Lz", "Fi", "Fn", "Rp", "Rn", "Sl", "Cp",
                          "Ct", "Ps", "Un", "Sp", "Al"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

void TestBasicEditing::commandCaptionsAreNeverTyped()
{
    QFETCH(QString, caption);
    QVERIFY(isCommandCaption(caption));
    EditorFixture f("ab|");
    // Points the templates folder at a path that does not exist, so no real folder is used.
    f.templatesDir = "/nonexistent/";
    f.press(caption);
    // The caption's letters never appear in the text, whatever the command does.
    QVERIFY(!f.text.codeLines.join(u'\n').contains(caption));
}

void TestBasicEditing::scrollFollowsTheCursor()
{
    EditorFixture f("|");
    f.text.viewCols = 4;
    f.text.viewRows = 2;
    f.press(QStringList{"a", "b", "c", "d"});
    // Four characters in four columns put the cursor at column 4, the fifth cell, so one column
    // scrolls out of view.
    QCOMPARE(f.text.leftCol, 1); // the cell after the last character counts
    f.press(QStringList{"Rt", "Rt", "Rt"});
    // Three line breaks put the cursor on row 3; with two rows visible, the top row becomes 2. The
    // cursor is back at column 0, so the view scrolls back to column 0.
    QCOMPARE(f.text.topRow, 2);
    QCOMPARE(f.text.leftCol, 0);
    f.press("Hd");
    QCOMPARE(f.text.topRow, 0);
}

// 😀 (U+1F600) is two code units: no command may stop between them or take one alone.
void TestBasicEditing::charactersOutsideSixteenBitsStayWhole_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("after");
    // A high surrogate with no low half after it.
    const QString lone = QString(QChar(0xD83D)); // half of a pair, as a broken file may hold it

    QTest::newRow("<- over 😀") << "a😀|b" << QStringList{"<-"} << "a|😀b";
    QTest::newRow("-> over 😀😀") << "|😀😀" << QStringList{"->", "->"} << "😀😀|";
    QTest::newRow("Bs takes 😀 whole") << "ab😀|" << QStringList{"Bs"} << "ab|";
    QTest::newRow("Bs at the start of line 1 takes 😀 whole") << "|😀b" << QStringList{"Bs"} << "|b";
    QTest::newRow("Dl takes 😀 whole") << "a|😀b" << QStringList{"Dl"} << "a|b";
    // Column 2 of "a😀b" lies between the two halves of 😀, so the cursor moves to column 1 instead.
    QTest::newRow("^^ onto the middle of 😀 stops before it")
        << "a😀b\nab|c" << QStringList{"^^"} << "a|😀b\nabc";
    QTest::newRow("vv onto the middle of 😀 stops before it")
        << "ab|c\na😀b" << QStringList{"vv"} << "abc\na|😀b";
    // 😀 is typed, stepped over both ways and deleted as one character, so only "a|b" is left.
    QTest::newRow("typed 😀 is one step") << "a|b" << QStringList{"😀", "<-", "->", "<-", "Dl"} << "a|b";
    QTest::newRow("Rt before 😀") << "a|😀" << QStringList{"Rt"} << "a\n|😀";
    // The lone half is stepped over and deleted like any single character.
    QTest::newRow("a lone half is one character") << "a" + lone + "|b" << QStringList{"<-", "Dl"} << "a|b";
}

void TestBasicEditing::charactersOutsideSixteenBitsStayWhole()
{
    checkPressTable();
}

// Runs the slots without creating a GUI application object.
QTEST_GUILESS_MAIN(TestBasicEditing)
#include "test_basicediting.moc"
