// SPDX-License-Identifier: MIT
// The one closing step of every edit path, and the tap and drag arithmetic before it.

#include "core/commands/finishedit.h"

#include <QTest>

// Drives finishEdit, the closing step of an edit, with each EditPath and its flags from a model
// with one change under way, and compares a one-line dump of the modified flag, top row, undo
// steps, repaint and line label. The other tests cover the pixel arithmetic that sets the cursor
// or view before that step, always with 8-pixel cells. tapCursor turns a point into a row and
// column, and selectWordAt selects the word under a long press. dragView scrolls by each move's
// distance from the drag's start point.
class TestFinishEdit : public QObject {
    Q_OBJECT

private slots:
    void closingStep_data();
    void closingStep();
    void tapCursor_data();
    void tapCursor();
    void longPressSelectsAWord_data();
    void longPressSelectsAWord();
    void dragScrollsFromItsStartPoint();
};

namespace {

// Five one-letter lines, the cursor at the start of the last, the view on the first two.
TextModel fiveLines()
{
    TextModel t;
    t.codeLines = {"a", "b", "c", "d", "e"};
    t.cursorRow = 4;
    // With two view rows and the cursor on row 4, following the cursor gives an expected top of 3,
    // which puts the cursor on the view's last row (4 - 2 + 1).
    t.viewRows = 2;
    t.viewCols = 10;
    t.cellSize = 8;
    // An edit under way: one recorded change that the closing step makes a step of.
    startEdit(t);
    t.codeLines.replaceLine(4, "e");
    return t;
}

// What the closing step did, in one line.
QString dump(const TextModel& t, const EditEffects& fx)
{
    return QString("modified=%1 top=%2 steps=%3 repaint=%4 label=%5")
        .arg(int(t.modified))
        .arg(t.topRow)
        .arg(t.codeLines.history().undoCount())
        .arg(int(fx.repaint))
        .arg(fx.showLineNumber ? fx.lineLabel : QString("-"));
}

} // namespace

void TestFinishEdit::closingStep_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<bool>("textEdited");
    QTest::addColumn<bool>("followCursor");
    QTest::addColumn<bool>("show");
    QTest::addColumn<QString>("after");
    // The label is the cursor's one-based line, so row 4 shows 5. Only a key that edited text sets
    // modified. With show false even a key leaves top, repaint and label alone. A drag keeps zero
    // steps because its step stays open.
    const int key = int(EditPath::Key), pick = int(EditPath::ListPick);
    const int tap = int(EditPath::Tap), drag = int(EditPath::Drag);
    QTest::newRow("key: scroll, close the step")
        << key << true << true << true << "modified=1 top=3 steps=1 repaint=1 label=5";
    QTest::newRow("key that changed nothing: only modified")
        << key << true << true << false << "modified=1 top=0 steps=1 repaint=0 label=-";
    QTest::newRow("jump pick: scroll, not modified")
        << pick << false << true << true << "modified=0 top=3 steps=1 repaint=1 label=5";
    // Without followCursor the top stays at 0, while the label still shows 5.
    QTest::newRow("failed pick: the view stays")
        << pick << false << false << true << "modified=0 top=0 steps=1 repaint=1 label=5";
    QTest::newRow("tap") << tap << false << true << true << "modified=0 top=3 steps=1 repaint=1 label=5";
    QTest::newRow("drag: repaint only, the step stays open")
        << drag << false << true << true << "modified=0 top=0 steps=0 repaint=1 label=-";
}

void TestFinishEdit::closingStep()
{
    QFETCH(int, path);
    QFETCH(bool, textEdited);
    QFETCH(bool, followCursor);
    QFETCH(bool, show);
    QFETCH(QString, after);
    TextModel t = fiveLines();
    EditClose close;
    close.path = EditPath(path);
    close.textEdited = textEdited;
    close.followCursor = followCursor;
    close.show = show;
    const EditEffects fx = finishEdit(t, close);
    QCOMPARE(dump(t, fx), after);
}

void TestFinishEdit::tapCursor_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("leftCol");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    // Lines "abcde", "", "xy", "😀z"; cells of 8 pixels.
    QTest::newRow("x 2.9 cells") << 23.0 << 4.0 << 0 << 0 << 0 << 2;
    // Column 20 lies past the five characters, and the cursor stops at column 4, on the last
    // character rather than after it.
    QTest::newRow("right of a 5-char line") << 160.0 << 4.0 << 0 << 0 << 0 << 4;
    // Row 9 lies below the four lines and is clamped to the last row, 3.
    QTest::newRow("below the last line") << 20.0 << 72.0 << 0 << 0 << 3 << 2;
    QTest::newRow("empty line") << 28.0 << 12.0 << 0 << 0 << 1 << 0;
    // 4 pixels is 0 cells, so the leftCol and topRow offsets alone give row 2, column 1.
    QTest::newRow("scrolled view") << 4.0 << 4.0 << 1 << 2 << 2 << 1;
    // x 12 falls in cell 1, the second unit of the emoji's surrogate pair, and the cursor moves
    // back to column 0 so it never splits the character.
    QTest::newRow("second cell of a two-unit character") << 12.0 << 28.0 << 0 << 0 << 3 << 0;
}

void TestFinishEdit::tapCursor()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, leftCol);
    QFETCH(int, topRow);
    QFETCH(int, row);
    QFETCH(int, col);
    TextModel t;
    t.codeLines = {"abcde", "", "xy", QString::fromUtf8("\xF0\x9F\x98\x80z")};
    t.cellSize = 8;
    t.leftCol = leftCol;
    t.topRow = topRow;
    QVERIFY(::tapCursor(t, x, y));
    QCOMPARE(t.cursorRow, row);
    QCOMPARE(t.cursorCol, col);

    // A default model gives no position, and tapCursor reports that by returning false.
    TextModel empty;
    QVERIFY(!::tapCursor(empty, x, y));
}

void TestFinishEdit::longPressSelectsAWord_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("leftCol");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<QString>("selected"); // mark row,col - cursor row,col; "-": nothing
    // Lines "cls(x_1, 42)", "  ", "end"; cells of 8 pixels.
    QTest::newRow("[c]ls(x_1, 42)") << 4.0 << 4.0 << 0 << 0 << "0,0-0,2";
    // 44 / 8 is column 5, the underscore, which counts as part of the word x_1 at columns 4 to 6.
    QTest::newRow("cls(x[_]1, 42)") << 44.0 << 4.0 << 0 << 0 << "0,4-0,6";
    // Digits are word characters too: 84 / 8 is column 10, inside 42 at columns 9 to 10.
    QTest::newRow("cls(x_1, 4[2])") << 84.0 << 4.0 << 0 << 0 << "0,9-0,10";
    // Punctuation, blanks, points past a line's end, blank lines and rows below the last line
    // select nothing, and the cursor stays at 1,1.
    QTest::newRow("cls[(]x_1, 42)") << 28.0 << 4.0 << 0 << 0 << "-";
    QTest::newRow("cls(x_1,[ ]42)") << 68.0 << 4.0 << 0 << 0 << "-";
    QTest::newRow("cls(x_1, 42) [ ]") << 110.0 << 4.0 << 0 << 0 << "-";
    QTest::newRow("blank line [ ]") << 4.0 << 12.0 << 0 << 0 << "-";
    QTest::newRow("below the last line") << 4.0 << 30.0 << 0 << 0 << "-";
    // topRow 2 and leftCol 1 move the press to row 2, column 0, the word end.
    QTest::newRow("scrolled: e[n]d") << 4.0 << 4.0 << 1 << 2 << "2,0-2,2";
}

void TestFinishEdit::longPressSelectsAWord()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, leftCol);
    QFETCH(int, topRow);
    QFETCH(QString, selected);
    TextModel t;
    t.codeLines = {"cls(x_1, 42)", "  ", "end"};
    t.cellSize = 8;
    t.leftCol = leftCol;
    t.topRow = topRow;
    t.cursorRow = 1;
    t.cursorCol = 1;
    const bool got = selectWordAt(t, x, y);
    QCOMPARE(got, selected != u"-");
    QCOMPARE(t.selecting, got);
    const QString now =
        got ? QString("%1,%2-%3,%4").arg(t.markRow).arg(t.markCol).arg(t.cursorRow).arg(t.cursorCol)
            : QString("-");
    QCOMPARE(now, selected);
    if (!got)
        QCOMPARE(QPoint(t.cursorCol, t.cursorRow), QPoint(1, 1));
    // The view stays where it was.
    QCOMPARE(QPoint(t.leftCol, t.topRow), QPoint(leftCol, topRow));
}

void TestFinishEdit::dragScrollsFromItsStartPoint()
{
    TextModel t;
    t.codeLines = QStringList(50, "x");
    t.cellSize = 8;
    t.leftCol = 3;
    ViewDrag drag;
    // The first call only records the start point and returns false.
    QVERIFY(!dragView(t, drag, 100, 100)); // the first move only records
    QCOMPARE(t.leftCol, 3);
    QVERIFY(dragView(t, drag, 96, 100));
    QCOMPARE(t.leftCol, 3); // half a cell left: 3.5 truncates to 3
    // Each move adds its distance from the start point to the view as it now stands: 104 is half a
    // cell right of 100, and 3 - 0.5 = 2.5 truncates to 2.
    dragView(t, drag, 104, 100);
    QCOMPARE(t.leftCol, 2);
    // 24 pixels up is three rows, which scrolls the top row from 0 to 3.
    dragView(t, drag, 100, 76);
    QCOMPARE(t.topRow, 3);
    // The same point again adds three more rows, because the distance is measured from the start
    // point, not from the last move.
    dragView(t, drag, 100, 76);
    QCOMPARE(t.topRow, 6);
    // 100 pixels right and down is 12.5 cells back, more than either value holds, so both clamp to
    // 0.
    dragView(t, drag, 200, 200);
    QCOMPARE(t.leftCol, 0); // never before the first column or row
    QCOMPARE(t.topRow, 0);
}

QTEST_GUILESS_MAIN(TestFinishEdit)
#include "test_finishedit.moc"
