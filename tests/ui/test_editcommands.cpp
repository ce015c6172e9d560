// SPDX-License-Identifier: MIT
// The editing commands as a user reaches them: the shifted page of the on-screen keys,
// the hardware shortcuts, the selection list and the platform clipboard.

#include "core/base/textfile.h"
#include "ui/editor/selectlist.h"
#include "uisupport.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Types plain characters on page 1, one key each.
void typeKeys(TfrmMain& w, const QString& s)
{
    // An ampersand is passed as "&&", the way a Qt button caption writes a literal ampersand;
    // every other character is its own caption, so a string with spaces or symbols needs keys with
    // exactly those captions on page 1.
    for (QChar c : s)
        clickKeys(w, {c == u'&' ? QStringLiteral("&&") : QString(c)});
}

// Loads a drawn text where a bar marks the cursor: "ab\ncd|" gives the lines "ab" and "cd" with
// the cursor at row 1, column 2. A text with no bar keeps the cursor where resetCursor put it, and
// if several rows hold a bar the last such row wins.
void setCode(TfrmMain& w, const QString& drawn)
{
    QStringList lines = drawn.split(u'\n');
    resetCursor(w.text);
    for (int row = 0; row < lines.size(); ++row)
        if (const qsizetype col = lines[row].indexOf(u'|'); col >= 0) {
            w.text.cursorRow = row;
            w.text.cursorCol = int(col);
            // The bar is removed only after its index became the column, so the column counts the
            // characters before the bar.
            lines[row].remove(col, 1);
        }
    w.text.codeLines = lines;
}

// Row texts in list order, which the tests compare against the expected order of the selection
// list.
QStringList listItems(const TfrmMain& w)
{
    QStringList out;
    for (int i = 0; i < w.lstSelect->count(); ++i)
        out << w.lstSelect->text(i);
    return out;
}

void pickItem(TfrmMain& w, const QString& text)
{
    // indexOf gives -1 for a missing item, and the check then fails with that item's name.
    const int row = int(listItems(w).indexOf(text));
    QVERIFY2(row >= 0, qPrintable("no item " + text));
    // Clicks the middle of the row in the viewport, so the pick goes through the list's own mouse
    // handling rather than setting the row directly.
    QTest::mouseClick(w.lstSelect->viewport(), Qt::LeftButton, {}, w.lstSelect->rowRect(row).center());
}

// The Control modifier is always present; extra modifiers such as Shift are added to it.
void ctrl(TfrmMain& w, Qt::Key key, Qt::KeyboardModifiers more = {})
{
    QTest::keyClick(&w, key, Qt::ControlModifier | more);
}

// Presses the on-screen key with this caption until the text stops changing.
void pressUntilNothingChanges(TfrmMain& w, const QString& caption)
{
    // Only the first press checks the page, so each press of the caption has to leave the shifted
    // page showing.
    if (!w.shiftOn)
        clickKeys(w, {QStringLiteral("Sh")});
    // Because last starts empty, the first press always happens; after that the loop stops on the
    // first press that leaves the lines unchanged.
    for (QStringList last; last != w.text.codeLines.toList() || last.isEmpty();) {
        last = w.text.codeLines.toList();
        clickKeys(w, {caption});
        if (last.isEmpty())
            last = QStringList{QString()}; // a text always has a line: the loop stops
    }
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows that the slot of the
// same name runs once per row.
class TestEditCommands : public QObject {
    Q_OBJECT

private slots:
    void shiftedPageSequences_data();
    void shiftedPageSequences();
    void jumpToTypedLineNumber();
    void hardwareShortcuts();
    void keywordList();
    void templateList();
    void functionJumpAndClose();
    void clipboardIsSharedWithOtherPrograms();
    void windowToggle();
    void aCharacterOutsideSixteenBitsStaysWhole_data();
    void aCharacterOutsideSixteenBitsStaysWhole();
};

void TestEditCommands::shiftedPageSequences_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");       // characters typed on page 1 first
    QTest::addColumn<QStringList>("shifted"); // then these keys on page 2
    QTest::addColumn<QString>("after");
    // Typing x=x+1 and pressing Ly adds the line y=y+1 below it, and Lz adds both y and z lines,
    // with the cursor at the end of the last new line.
    QTest::newRow("Ly on x=x+1") << "|\nq"
                                 << "x=x+1" << QStringList{"Ly"} << "x=x+1\ny=y+1|\nq";
    QTest::newRow("Lz on x=x+1") << "|\nq"
                                 << "x=x+1" << QStringList{"Lz"} << "x=x+1\ny=y+1\nz=z+1|\nq";
    QTest::newRow("Fi with {foo}") << "foo |\nbar\nx foo"
                                   << "{foo}" << QStringList{"Fi"} << "foo \nbar\nx |foo";
    // The typed "{a}b" is consumed as well: "a+a{a}b" becomes "b+b" with the cursor at column 0.
    QTest::newRow("Rp with {a}b on a+a") << "a+a|"
                                         << "{a}b" << QStringList{"Rp"} << "|b+b";
    // Deleting the last line moves the cursor to the start of the line above.
    QTest::newRow("Ld on the last line") << "ab\ncd|"
                                         << "" << QStringList{"Ld"} << "|ab";
    // "Sh" is pressed again after "Cp" before "Ft" and "Ps"; the copied three lines are pasted as
    // whole lines after the last line.
    QTest::newRow("Sl Cp across three lines, Ps below")
        << "|l1\nline2\nl3\nz"
        << "" << QStringList{"Sl", "vv", "vv", "En", "Cp", "Sh", "Ft", "Ps"}
        << "l1\nline2\nl3\nz\nl1\nline2\nl3|";
    QTest::newRow("Sl Ct across three lines") << "a|b1\nline2\nc3d"
                                              << "" << QStringList{"Sl", "vv", "vv", "Ct"} << "a|d";
    // Selecting from column 0 and moving right copies "ab", since the character under the end of
    // the selection is included; pasting at column 1 gives "a" + "ab" + "bcdef" with the cursor at
    // column 3.
    QTest::newRow("Cp Ps of one line part") << "|abcdef"
                                            << "" << QStringList{"Sl", "->", "Cp", "Sh", "Ps"} << "aab|bcdef";
    QTest::newRow("Un after typing") << "hello\n|"
                                     << "abc" << QStringList{"Un"} << "hello\n|";
}

void TestEditCommands::shiftedPageSequences()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QStringList, shifted);
    QFETCH(QString, after);
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    setCode(*w, before);
    typeKeys(*w, typed);
    clickKeys(*w, {"Sh"});
    clickKeys(*w, shifted);
    QCOMPARE(dump(*w), after);
    // The line label is one-based while cursorRow is zero-based.
    QCOMPARE(w->lblLine->text(), QString::number(w->text.cursorRow + 1));
    // Taken before undoing, so the redo check can compare against the state the sequence produced.
    const QString end = w->text.codeLines.join(u'\n');
    // Every step is taken back by the shifted page's "Un" and made again by its "Rd".
    pressUntilNothingChanges(*w, QStringLiteral("Un"));
    // Undoing everything must reach the starting text, including the typed characters being
    // removed.
    QCOMPARE(w->text.codeLines.join(u'\n'), QString(before).remove(u'|'));
    pressUntilNothingChanges(*w, QStringLiteral("Rd"));
    // When the row itself ends with Un, redoing everything brings back the typing that Un took
    // away, so the end state is "hello\nabc" rather than the captured text.
    QCOMPARE(w->text.codeLines.join(u'\n'), shifted.last() == "Un" ? QString("hello\nabc") : end);
}

void TestEditCommands::jumpToTypedLineNumber()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    QStringList lines;
    for (int i = 1; i <= 20; ++i)
        lines << QString("line %1").arg(i);
    setCode(*w, "abc|\n" + lines.join(u'\n'));
    typeKeys(*w, "12");
    clickKeys(*w, {"Sh", "Jn"});
    QCOMPARE(w->text.cursorRow, 11);
    QCOMPARE(w->text.cursorCol, 3);
    QCOMPARE(w->text.codeLines[0], QString("abc"));
    QCOMPARE(w->lblLine->text(), QString("12"));
    QVERIFY(!w->shiftOn);
    // The first key shows "1" again, so Jn leaves the shifted page.
    QCOMPARE(w->keys[0]->text(), QString("1"));
}

void TestEditCommands::hardwareShortcuts()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    setCode(*w, "|abc\nfoo\nx foo");
    w->setFocus();
    ctrl(*w, Qt::Key_B); // Sl
    QTest::keyClick(w.get(), Qt::Key_Right);
    ctrl(*w, Qt::Key_C); // Cp: "ab"
    // The copy ends with a CR LF pair even though the selection lies within one line.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("ab\r\n"));
    QTest::keyClick(w.get(), Qt::Key_End);
    ctrl(*w, Qt::Key_V); // Ps
    QCOMPARE(dump(*w), QString("abcab|\nfoo\nx foo"));
    QTest::keyClicks(w.get(), "{foo}");
    ctrl(*w, Qt::Key_F); // Fi
    QCOMPARE(dump(*w), QString("abcab\n|foo\nx foo"));
    // Ctrl+L finds the next "foo" without a new pattern being typed, so the Fi pattern is kept.
    ctrl(*w, Qt::Key_L); // Fn
    QCOMPARE(dump(*w), QString("abcab\nfoo\nx |foo"));
    QTest::keyClick(w.get(), Qt::Key_Home);
    QTest::keyClicks(w.get(), "{x}y");
    ctrl(*w, Qt::Key_R); // Rp
    // "{x}y" is typed at column 0 and consumed; the single x on the line becomes y and the cursor
    // stays at column 0.
    QCOMPARE(dump(*w), QString("abcab\nfoo\n|y foo"));
    ctrl(*w, Qt::Key_B);
    QTest::keyClick(w.get(), Qt::Key_Right);
    ctrl(*w, Qt::Key_X); // Ct
    QCOMPARE(dump(*w), QString("abcab\nfoo\n|foo"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("y \r\n"));
    ctrl(*w, Qt::Key_J); // Jp: nothing to list
    QVERIFY(!w->pnlSelect->isVisible());
    ctrl(*w, Qt::Key_T); // Tm: the template list
    QVERIFY(w->pnlSelect->isVisible());
    QCOMPARE(w->commands.selectMode, SelectMode::Template);
    QTest::mouseClick(w->btnSelCancel, Qt::LeftButton);
    QVERIFY(!w->pnlSelect->isVisible());
    QCOMPARE(dump(*w), QString("abcab\nfoo\n|foo"));
    ctrl(*w, Qt::Key_Z); // Un: the cut comes back, the cursor where it was
    // Undo restores "y " with the cursor at column 1, the end of the selection before the cut.
    QCOMPARE(dump(*w), QString("abcab\nfoo\ny| foo"));
    ctrl(*w, Qt::Key_Y); // Rd
    QCOMPARE(dump(*w), QString("abcab\nfoo\n|foo"));
    ctrl(*w, Qt::Key_Z);
    // Ctrl+Shift+Z redoes the same step as Ctrl+Y.
    ctrl(*w, Qt::Key_Z, Qt::ShiftModifier); // Rd too
    QCOMPARE(dump(*w), QString("abcab\nfoo\n|foo"));
}

void TestEditCommands::keywordList()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    setCode(*w, "|");
    typeKeys(*w, "circ");
    clickKeys(*w, {"Ky"});
    QVERIFY(w->pnlSelect->isVisible());
    // Every keyword that starts with "circ" is listed in order, and none is preselected.
    QCOMPARE(listItems(*w), (QStringList{"circ(", "circb(", "circle("}));
    QCOMPARE(w->lstSelect->currentRow(), -1);
    pickItem(*w, "circb(");
    QVERIFY(!w->pnlSelect->isVisible());
    // The pick replaces the typed prefix with the whole keyword.
    QCOMPARE(dump(*w), QString("circb(|"));
    typeKeys(*w, " abs");
    clickKeys(*w, {"Ky"});
    QVERIFY(!w->pnlSelect->isVisible());
    // For "abs" the keyword is completed at once and no list is shown.
    QCOMPARE(dump(*w), QString("circb( abs(|"));
    // Hardware typing goes to the code again after a pick.
    QTest::keyClick(w.get(), 'q');
    QCOMPARE(dump(*w), QString("circb( abs(q|"));
    // "Jp" without functions empties an open list instead of leaving stale keywords to pick.
    typeKeys(*w, " circ");
    clickKeys(*w, {"Ky", "Sh", "Jp"});
    QVERIFY(w->pnlSelect->isVisible());
    // The list stays open but empty.
    QCOMPARE(listItems(*w), QStringList{});
}

void TestEditCommands::templateList()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    setCode(*w, "|\nend");
    typeKeys(*w, "tm_");
    clickKeys(*w, {"Tm"});
    // Only templates that start with the typed "tm_" are listed.
    QCOMPARE(listItems(*w),
             (QStringList{"tm_border", "tm_chk", "tm_out", "tm_switch", "tm_temp", "tm_yure"}));
    pickItem(*w, "tm_temp");
    const auto file = readTextFile(w->workspace.templatesDir + "tm_temp");
    QVERIFY2(file, qPrintable(file.message()));
    // More than one line is required so that a multi-line insertion is checked.
    QVERIFY(file->lines.size() > 1);
    QCOMPARE(w->text.codeLines, QStringList{""} + file->lines + QStringList{"end"});
    QCOMPARE(w->text.cursorRow, int(file->lines.size()));
    // With a three-line template the cursor would be at row 3, after the last template character,
    // and the label would read "4".
    QCOMPARE(w->text.cursorCol, int(file->lines.last().size()));
    QCOMPARE(w->lblLine->text(), QString::number(file->lines.size() + 1));
    QVERIFY(messages.messages.isEmpty());
}

void TestEditCommands::functionJumpAndClose()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    setCode(*w, "fn sprite($x,$y,$d){\n  a\n}\nfunction TIC(){\n  b|\n}");
    clickKeys(*w, {"Sh", "Jp"});
    // Names come from both "fn" and "function" headers, in text order, without their parameters.
    QCOMPARE(listItems(*w), (QStringList{"sprite", "TIC"}));
    QTest::mouseClick(w->btnSelCancel, Qt::LeftButton);
    QVERIFY(!w->pnlSelect->isVisible());
    QCOMPARE(dump(*w), QString("fn sprite($x,$y,$d){\n  a\n}\nfunction TIC(){\n  b|\n}"));
    // Cancelling keeps the shifted page, so Jp can be pressed again without Sh.
    QVERIFY(w->shiftOn);
    clickKeys(*w, {"Jp"});
    pickItem(*w, "TIC");
    // The jump puts the cursor at column 0 of the function's header line, row 3, which the label
    // shows as "4".
    QCOMPARE(dump(*w), QString("fn sprite($x,$y,$d){\n  a\n}\n|function TIC(){\n  b\n}"));
    QCOMPARE(w->lblLine->text(), QString("4"));
    QVERIFY(!w->shiftOn);
}

void TestEditCommands::clipboardIsSharedWithOtherPrograms()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    setCode(*w, "|one\ntwo");
    QGuiApplication::clipboard()->setText("from elsewhere");
    clickKeys(*w, {"Sh", "Ps"});
    // Ps reads the platform clipboard, so text set by another program is pasted inline at the
    // cursor.
    QCOMPARE(dump(*w), QString("from elsewhere|one\ntwo"));
    QGuiApplication::clipboard()->setText("A\r\nB\n");
    clickKeys(*w, {"Ps"});
    // Text with line breaks goes in as whole lines below the current line; CR LF and LF both end a
    // line, and a final break adds no empty line.
    QCOMPARE(dump(*w), QString("from elsewhereone\nA\nB|\ntwo"));
    QGuiApplication::clipboard()->clear();
    const QString lineBefore = w->lblLine->text();
    clickKeys(*w, {"Ps"});
    QCOMPARE(dump(*w), QString("from elsewhereone\nA\nB|\ntwo"));
    // With an empty clipboard Ps changes neither the text nor the cursor row.
    QCOMPARE(w->lblLine->text(), lineBefore);
}

void TestEditCommands::windowToggle()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    // A resize of the window brings back page 1, so "Wn" is looked for on page 2 each time.
    const auto pressWn = [&] {
        if (!w->shiftOn)
            clickKeys(*w, {"Sh"});
        clickKeys(*w, {"Wn"});
    };
    pressWn();
    // From the normal state Wn maximizes, from maximized it restores, and from minimized it also
    // gives the normal state.
    QVERIFY(w->windowState() & Qt::WindowMaximized);
    pressWn();
    QCOMPARE(w->windowState(), Qt::WindowNoState);
    w->setWindowState(Qt::WindowMinimized);
    pressWn();
    QCOMPARE(w->windowState(), Qt::WindowNoState);
}

// 😀 is F0 9F 98 80 in UTF-8 and two code units in the text: however it is typed, it goes in
// whole, and one Backspace takes it whole, so "ab" is what Save writes.
void TestEditCommands::aCharacterOutsideSixteenBitsStaysWhole_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("hardware key") << "hardware";
    QTest::newRow("on-screen key") << "on-screen";
    QTest::newRow("paste") << "paste";
    QTest::newRow("keyword pick") << "pick";
}
void TestEditCommands::aCharacterOutsideSixteenBitsStaysWhole()
{
    QFETCH(QString, way);
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    setCode(*w, "|");
    QTest::keyClicks(w.get(), "ab");
    if (way == "hardware") {
        // A key press with key code 0 that carries only text, as input of a character with no key
        // of its own arrives.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, emoji);
        QApplication::sendEvent(w.get(), &press);
    } else if (way == "on-screen") {
        w->settingsList.setValue("BtnKey11", emoji + "234567890");
        // The key setting now holds the emoji, and captionPass(1) runs before clickKeys looks for
        // a key with the emoji as its caption.
        w->captionPass(1);
        clickKeys(*w, {emoji});
    } else if (way == "paste") {
        QGuiApplication::clipboard()->setText(emoji);
        ctrl(*w, Qt::Key_V);
    } else {
        // Ky offers both entries that start with the typed "ab", and the pick puts the whole entry
        // in place of the prefix.
        w->keywordList = QStringList{"ab" + emoji, "abc"};
        clickKeys(*w, {"Ky"});
        pickItem(*w, "ab" + emoji);
    }
    QCOMPARE(dump(*w), "ab" + emoji + "|");
    QTest::keyClick(w.get(), Qt::Key_Left);
    // One Left press moves over both code units of the emoji.
    QCOMPARE(dump(*w), "ab|" + emoji);
    QTest::keyClick(w.get(), Qt::Key_Right);
    QTest::keyClick(w.get(), Qt::Key_Backspace);
    QCOMPARE(dump(*w), QString("ab|"));
    w->edtFile->setText("face");
    QTest::mouseClick(w->btTextSave, Qt::LeftButton);
    QCOMPARE(messages.messages, QStringList{"Saved."});
    // Save writes only "ab" followed by CR LF, so Backspace left none of the emoji's bytes behind.
    QCOMPARE(readBytes(w->workspace.codeFilesDir + "face"), QByteArray("ab\r\n"));
}

QTEST_MAIN(TestEditCommands)
#include "test_editcommands.moc"
