// SPDX-License-Identifier: MIT
// The code editor as a user meets it: the on-screen keys, the hardware keyboard, the
// painted code view with taps and drags.

#include "ui/app/paintsurface.h"
#include "ui/editor/coderenderer.h"
#include "ui/editor/fontatlas.h"
#include "uisupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// Returns the 8×10 key grid as one string per row, with key index row*10+col. A hidden key shows
// as "#" and a visible key without text as "-", so page layouts can be compared as whole text.
QStringList captions(const TfrmMain& w)
{
    QStringList out;
    for (int row = 0; row < 8; ++row) {
        QStringList r;
        for (int col = 0; col < 10; ++col) {
            const QPushButton* k = w.keys[size_t(row * 10 + col)];
            r << (k->isVisible() ? (k->text().isEmpty() ? "-" : k->text()) : "#");
        }
        out << r.join(u' ');
    }
    return out;
}

// Replaces the code lines and resets the cursor. Tests that need another cursor position set the
// cursor fields after this call.
void setCode(TfrmMain& w, const QStringList& lines)
{
    w.text.codeLines = lines;
    resetCursor(w.text);
}

} // namespace

// Each slot opens its own window in a TempHome, so no test sees files or settings left by another.
// Most slots also check, through MessageRecorder, that no message was shown.
class TestCodeEditor : public QObject {
    Q_OBJECT

private slots:
    void keysStandWhereDesigned();
    void shiftRecaptionsAndBack();
    void resizeBringsBackPageOne();
    void typingWithTheOnScreenKeys();
    void ampersandKeyShowsOneAndTypesOne();
    void holdingAKeyRepeats();
    void hardwareKeys_data();
    void hardwareKeys();
    void ctrlShortcutActsOncePerRealRelease();
    void editFieldKeepsItsKeysUntilATapOnTheCode();
    void typingAtStartGoesIntoTheCode();
    void textSurvivesQuitAndRestart();
    void grabShowsGlyphsCursorAndBlock();
    void asciiGlyphsKeepToTheLeftFiveColumns();
    void selectionHighlight_data();
    void selectionHighlight();
    void cellShowsItsAtlasCell_data();
    void cellShowsItsAtlasCell();
    void tapPlacesTheCursor_data();
    void tapPlacesTheCursor();
    void dragScrollsFromItsStartPoint();
    void longPressSelectsTheWordUnderIt();
    void tapAndUndoNeverSplitACharacter();
};

// Positions are checked against the window, not the key's parent. A key is 36×27 on a pitch of 38
// across and 30 down. "Rt" spans two rows, 27+30 = 57 high, and space spans two columns, 36+38 =
// 74 wide.
void TestCodeEditor::keysStandWhereDesigned()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    int visible = 0;
    for (QPushButton* k : w->keys)
        visible += k->isVisible();
    // 80 keys minus the two covered by the double-size "Rt" and space keys.
    QCOMPARE(visible, 78);
    const auto windowRect = [&](const QPushButton* k) {
        return QRect(k->mapTo(w.get(), QPoint(0, 0)), k->size());
    };
    QCOMPARE(windowRect(w->keys[0]), QRect(0, 327, 36, 27));
    QCOMPARE(w->keys[0]->text(), QString("1"));
    QCOMPARE(windowRect(keyWithCaption(*w, "Rt")), QRect(9 * 38, 327 + 5 * 30, 36, 57));
    QCOMPARE(windowRect(keyWithCaption(*w, " ")), QRect(4 * 38, 327 + 7 * 30, 74, 27));
    // keys[75] is row 7, column 5, the cell right of the space key's first column.
    QVERIFY(!w->keys[75]->isVisible()); // under the space key
    QVERIFY(!w->keys[69]->isVisible()); // under "Rt"
    QVERIFY(messages.messages.isEmpty());
}

void TestCodeEditor::shiftRecaptionsAndBack()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    // Page 1 is taken as the baseline so that the second Shift click can be shown to restore it
    // exactly.
    const QStringList page1 = captions(*w);
    QCOMPARE(page1, (QStringList{
                        "1 2 3 4 5 6 7 8 9 0",
                        "! \" # $ % && ' ( ) Bs",
                        "@ { } _ ; : + - * =",
                        ", . / \\ < > ? [ ] |",
                        "q w e r t y u i o p",
                        "a s d f g h j k l Rt",
                        "z x c v b n m Dl ^^ #",
                        "Sh Hm En Tm   # Ky <- vv ->",
                    }));
    // keys[70] is row 7, column 0, the "Sh" key; each click toggles shiftOn and recaptions the
    // first seven rows.
    QTest::mouseClick(w->keys[70], Qt::LeftButton);
    QVERIFY(w->shiftOn);
    QCOMPARE(captions(*w), (QStringList{
                               "Sl Cp Ps Ct - Ld Lc Ly Lz Un",
                               "Fn Fi Rp Rn - Sp - - Rd Bs",
                               "- - - - - - - - - Wn",
                               "^ ~ ` - - - Jn Jp Hd Ft",
                               "Q W E R T Y U I O P",
                               "A S D F G H J K L Rt",
                               "Z X C V B N M Dl ^^ #",
                               "Sh Hm En Tm   # Ky <- vv ->",
                           }));
    QTest::mouseClick(w->keys[70], Qt::LeftButton);
    QVERIFY(!w->shiftOn);
    QCOMPARE(captions(*w), page1);
    // Toggling the page types nothing: the text is still the new-program skeleton with the cursor
    // at row 0, column 0.
    QCOMPARE(dump(*w), QString("|\nfunction TIC(){\n}\n"));
}

void TestCodeEditor::resizeBringsBackPageOne()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    QTest::mouseClick(w->keys[70], Qt::LeftButton);
    QCOMPARE(w->keys[0]->text(), QString("Sl"));
    // A resize rebuilds the keyboard on page 1 and clears shiftOn, so a shifted page never
    // outlives a layout change.
    w->resize(400, 600);
    QVERIFY(!w->shiftOn);
    QCOMPARE(w->keys[0]->text(), QString("1"));
}

void TestCodeEditor::typingWithTheOnScreenKeys()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    setCode(*w, {"  ab", "x"});
    w->text.cursorCol = 4;
    // Trace: "  ab|" then Rt gives a new line "  |" carrying the two-space indent, and "cd" gives
    // "  cd|". Rt again makes "  |". Two Bs remove the indent and the third joins back to "  cd|".
    // Then vv, Hm and Bs join "x" onto it as "  cd|x".
    clickKeys(*w, {"Rt", "c", "d", "Rt", "Bs", "Bs", "Bs", "vv", "Hm", "Bs"});
    QCOMPARE(dump(*w), QString("  ab\n  cd|x"));
    // The line label is one-based: cursor row 1 shows "2".
    QCOMPARE(w->lblLine->text(), QString("2"));
    QVERIFY(w->text.modified);
    // Shifted letters type upper case.
    clickKeys(*w, {"Sh", "Q", "Sh", "q"});
    // "Q" and "q" are found by caption on the current page, so shift stays on after typing Q and
    // only the second Sh turns it off.
    QCOMPARE(dump(*w), QString("  ab\n  cdQq|x"));
}

void TestCodeEditor::ampersandKeyShowsOneAndTypesOne()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    setCode(*w, {""});
    // keys[15] is row 1, column 5.
    QPushButton* amp = w->keys[15];
    // Doubled, the caption shows one ampersand instead of marking a mnemonic.
    QCOMPARE(amp->text(), QString("&&"));
    QTest::mouseClick(amp, Qt::LeftButton);
    QCOMPARE(dump(*w), QString("&|"));
}

void TestCodeEditor::holdingAKeyRepeats()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    setCode(*w, {""});
    // The toolkit repeats a held key's click itself; every key is set to repeat first after
    // 500 ms, then every 100 ms (the repeats themselves are not timed here).
    for (const QPushButton* key : w->keys)
        QCOMPARE((QList<int>{key->autoRepeat(), key->autoRepeatDelay(), key->autoRepeatInterval()}),
                 (QList<int>{true, 500, 100}));
    // A press alone must type nothing; the character goes in on release, when the button emits its
    // click.
    QPushButton* k = keyWithCaption(*w, "z");
    QTest::mousePress(k, Qt::LeftButton);
    QVERIFY(k->isDown());
    QTest::mouseRelease(k, Qt::LeftButton);
    // Only one character arrives because the press-to-release time stays below the 500 ms repeat
    // delay.
    QCOMPARE(w->text.codeLines[0], QString("z")); // a tap types once
    QVERIFY(!k->isDown());
}

void TestCodeEditor::hardwareKeys_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QList<int>>("keys");      // key codes pressed and released in order
    QTest::addColumn<QList<int>>("modifiers"); // one per key
    QTest::addColumn<QString>("after");
    const int none = Qt::NoModifier;
    // Each row gives the text with "|" marking the cursor, the keys with one modifier set per key,
    // and the expected text.
    QTest::newRow("a b") << "|" << QList<int>{'a', 'b'} << QList<int>{none, none} << "ab|";
    QTest::newRow("Shift+a") << "|" << QList<int>{'A'} << QList<int>{Qt::ShiftModifier} << "A|";
    // A lone modifier key and an unmapped function key must leave text and cursor unchanged.
    QTest::newRow("Shift alone, F1") << "a|" << QList<int>{Qt::Key_Shift, Qt::Key_F1}
                                     << QList<int>{none, none} << "a|";
    QTest::newRow("& types one ampersand") << "|" << QList<int>{'&'} << QList<int>{Qt::ShiftModifier} << "&|";
    // Ctrl+Home moves only to the start of the current line here: "cd|" becomes "|cd" on the same
    // row.
    QTest::newRow("Ctrl+Home") << "ab\ncd|" << QList<int>{Qt::Key_Home} << QList<int>{Qt::ControlModifier}
                               << "ab\n|cd";
    // Trace: Return splits "ab|cd" into "ab" and "|cd", Backspace joins them back to "ab|cd", and
    // Delete removes the "c".
    QTest::newRow("Enter Backspace Delete")
        << "ab|cd" << QList<int>{Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete}
        << QList<int>{none, none, none} << "ab|d";
    // Trace from row 1, column 2: Up gives "ab|", Left "a|b", End "ab|", Down "cd|", Home "|cd"
    // and Right "c|d".
    QTest::newRow("arrows End Home") << "ab\ncd|" << QList<int>{Qt::Key_Up,   Qt::Key_Left, Qt::Key_End,
                                                                Qt::Key_Down, Qt::Key_Home, Qt::Key_Right}
                                     << QList<int>{none, none, none, none, none, none} << "ab\nc|d";
    QTest::newRow("Ctrl+A types nothing")
        << "a|" << QList<int>{'a'} << QList<int>{Qt::ControlModifier} << "a|";
    QTest::newRow("Ctrl+letter not in the map")
        << "a|" << QList<int>{'q'} << QList<int>{Qt::ControlModifier} << "a|";
}

void TestCodeEditor::hardwareKeys()
{
    QFETCH(QString, before);
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, modifiers);
    QFETCH(QString, after);
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    // Only the last line may hold the "|" marker; the cursor is placed on that last row at the
    // marker's index, and the marker is removed before the lines are set.
    QStringList lines = before.split(u'\n');
    const int col = int(lines.last().indexOf(u'|'));
    lines.last().remove(u'|');
    setCode(*w, lines);
    w->text.cursorRow = int(lines.size()) - 1;
    w->text.cursorCol = col;
    // Keys go to the window itself, so the focus must be there and not in the file name field.
    w->setFocus();
    // Values below 128 are sent as characters so QTest also fills in the event text. Named keys
    // such as Key_Shift or Key_F1 lie far above 128 and are sent as Qt::Key.
    for (int i = 0; i < keys.size(); ++i) {
        // Printable keys are given as the character they type.
        if (keys[i] < 128)
            QTest::keyClick(w.get(), char(keys[i]), Qt::KeyboardModifiers(modifiers[i]));
        else
            QTest::keyClick(w.get(), Qt::Key(keys[i]), Qt::KeyboardModifiers(modifiers[i]));
    }
    QCOMPARE(dump(*w), after);
}

void TestCodeEditor::ctrlShortcutActsOncePerRealRelease()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    w->setFocus();
    QVERIFY(!w->text.selecting);
    // Holding Ctrl+B: the system's auto-repeat sends release and press pairs while the key is
    // down; only the final release toggles the selection mode.
    for (int i = 0; i < 3; ++i) {
        // The fifth constructor argument marks the event as auto-repeated; such releases must not
        // toggle anything.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_B, Qt::ControlModifier, QString(), true);
        QApplication::sendEvent(w.get(), &release);
    }
    QVERIFY(!w->text.selecting);
    // A release without the auto-repeat flag is the real one and toggles selecting on.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_B, Qt::ControlModifier);
    QApplication::sendEvent(w.get(), &release);
    QVERIFY(w->text.selecting);
}

void TestCodeEditor::editFieldKeepsItsKeysUntilATapOnTheCode()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    w->activateWindow();
    setCode(*w, {""});
    // Left and Home stay in the line edit: its text is unchanged and the code still holds only the
    // cursor.
    w->edtFile->setFocus();
    QTest::keyClicks(w->edtFile, "name");
    QTest::keyClick(w->edtFile, Qt::Key_Left);
    QTest::keyClick(w->edtFile, Qt::Key_Home);
    QCOMPARE(w->edtFile->text(), QString("name"));
    QCOMPARE(dump(*w), QString("|"));
    // A tap at (1,1) on the code view hands the keyboard back to the code. The typing falls back
    // to the window if no widget holds the focus.
    QTest::mouseClick(w->pntProg, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::keyClicks(w->focusWidget() ? w->focusWidget() : w.get(), "x");
    QCOMPARE(dump(*w), QString("x|"));
    QCOMPARE(w->edtFile->text(), QString("name"));
}

void TestCodeEditor::typingAtStartGoesIntoTheCode()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    setCode(*w, {""});
    // With nothing clicked after start, typed letters land in the code, never in the empty file
    // name field.
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), "ab");
    QCOMPARE(dump(*w), QString("ab|"));
    QCOMPARE(w->edtFile->text(), QString());
}

void TestCodeEditor::textSurvivesQuitAndRestart()
{
    TempHome home;
    MessageRecorder messages;
    {
        auto w = startWindow(messages.sinks());
        setCode(*w, {""});
        // "&&" is the ampersand key's caption as stored; the text gets one "&".
        clickKeys(*w, {"h", "i", "Rt", "&&"});
        QTest::mouseClick(w->btQuit, Qt::LeftButton);
    }
    auto w = startWindow(messages.sinks());
    // After a restart the text comes back from the quit, with the cursor at row 0, column 0, and
    // no error message.
    QCOMPARE(dump(*w), QString("|hi\n&"));
    QVERIFY(messages.messages.isEmpty());
}

void TestCodeEditor::grabShowsGlyphsCursorAndBlock()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    setCode(*w, {"A", "AA"});
    w->text.cursorRow = 1;
    w->text.cursorCol = 1;
    w->repaintCode();
    const QImage img = w->pntProg->grab().toImage();
    // The painted view is 384 pixels wide and 32 cells across, so each 8×8 glyph scales to 12
    // screen pixels, 1.5 per font pixel.
    const int c = w->text.cellSize;
    QCOMPARE(c, 384 / 32);
    // The screen pixel in the middle of font pixel (x, y) of a cell.
    const auto at = [&](int col, int row, int x, int y) {
        // Integer arithmetic with c = 12: font pixel 0 samples offset 12/16 = 0 and font pixel 7
        // samples 15*12/16 = 11, each inside its own 1.5-pixel band.
        return qGray(img.pixel(col * c + (2 * x + 1) * c / 16, row * c + (2 * y + 1) * c / 16));
    };
    const auto& a = fontGlyphs['A'];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Glyph rows store the leftmost pixel in the top bit, hence the shift by 7 - x.
            const bool set = (a[size_t(y)] >> (7 - x)) & 1;
            QCOMPARE(at(0, 0, x, y), set ? 247 : 6); // near-white on black
            QCOMPARE(at(1, 1, x, y), set ? 8 : 249); // the cursor cell, inverted
        }
    // Cell 2 of row 1 lies past "AA" while the cursor sits on cell 1, so it is plain black
    // background.
    QCOMPARE(at(2, 1, 3, 3), 0); // past the end of line 2, the cursor being inside it
    QCOMPARE(at(1, 0, 3, 3), 0); // right of line 1: background
    QCOMPARE(qGray(img.pixel(img.width() - 1, img.height() - 1)), 0);
    // The cursor after the last character is a solid block.
    w->text.cursorCol = 2;
    // The cursor at column 2 sits past the end of "AA", so its cell has no glyph and is painted as
    // a full 12×12 block of 249.
    w->repaintCode();
    const QImage img2 = w->pntProg->grab().toImage();
    for (int y = 0; y < c; ++y)
        for (int x = 0; x < c; ++x)
            QCOMPARE(qGray(img2.pixel(2 * c + x, c + y)), 249);
}

void TestCodeEditor::longPressSelectsTheWordUnderIt()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    QStringList lines(40, QStringLiteral("x"));
    // Index 6 is "i", 8 is "_" and 9 is "1", so the word "id_1" spans columns 6 to 9.
    lines[20] = QStringLiteral("  spr(id_1, 8)");
    setCode(*w, lines);
    w->text.topRow = 18;
    w->repaintCode();
    const int c = w->text.cellSize;
    const QPoint onId(8 * c + c / 2, 2 * c + c / 2); // the "_" of "id_1"
    QTest::mousePress(w->pntProg, Qt::LeftButton, {}, onId);
    // A finger wobbles a little while it holds still.
    QMouseEvent wobble(QEvent::MouseMove, onId + QPoint(2, 1), w->pntProg->mapToGlobal(onId + QPoint(2, 1)),
                       Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(w->pntProg, &wobble);
    // Waiting 200 ms past longPressMs lets the long-press timer fire before the release.
    QTest::qWait(TfrmMain::longPressMs + 200);
    QTest::mouseRelease(w->pntProg, Qt::LeftButton, {}, onId);
    QVERIFY(w->text.selecting);
    // The mark takes the word's first column, 6, and the cursor its last, 9. Copy below still
    // yields all four characters, so the cursor cell is inside the selection.
    QCOMPARE(QList<int>({w->text.markRow, w->text.markCol, w->text.cursorRow, w->text.cursorCol}),
             QList<int>({20, 6, 20, 9}));
    QCOMPARE(w->text.topRow, 18);
    // Row 20 shown one-based.
    QCOMPARE(w->lblLine->text(), QStringLiteral("21"));
    w->dispatchKey(QStringLiteral("Cp")); // the key is on another keyboard page
    QCOMPARE(w->clipLines, QStringList{"id_1"});

    // A tap, and a press that moves away before the time is up, select nothing.
    QTest::mouseClick(w->pntProg, Qt::LeftButton, {}, onId);
    QTest::qWait(TfrmMain::longPressMs + 200);
    QVERIFY(!w->text.selecting);
    // A plain tap only moves the cursor to the tapped cell, column 8.
    QCOMPARE(w->text.cursorCol, 8);
    QTest::mousePress(w->pntProg, Qt::LeftButton, {}, onId);
    // The first move only records where the drag starts, 12 pixels up. The second lies 3 cells
    // further, so the view scrolls 3 rows and the long press is cancelled.
    for (const QPoint to : {onId + QPoint(0, -12), onId + QPoint(0, -12 - 3 * c)}) {
        QMouseEvent move(QEvent::MouseMove, to, w->pntProg->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(w->pntProg, &move);
    }
    QTest::qWait(TfrmMain::longPressMs + 200);
    QTest::mouseRelease(w->pntProg, Qt::LeftButton, {}, onId);
    QVERIFY(!w->text.selecting);
    // 18 plus the 3 rows dragged.
    QCOMPARE(w->text.topRow, 21); // the drag scrolled as before
}

void TestCodeEditor::asciiGlyphsKeepToTheLeftFiveColumns()
{
    // Read the glyphs back from the atlas the view paints from, not from the table.
    const QImage fonts = buildFontAtlas();
    const auto row = [&](int code, int y) {
        int bits = 0;
        for (int x = 0; x < 8; ++x) {
            // Atlas cells sit 16 to a row on a 10-pixel pitch with a 1-pixel margin; code 65
            // starts at (1*10+1, 4*10+1) = (11, 41).
            const int upper = qGray(fonts.pixel(code % 16 * 10 + 1 + x, code / 16 * 10 + 1 + y));
            const int lower = qGray(fonts.pixel(code % 16 * 10 + 1 + x, 80 + code / 16 * 10 + 1 + y));
            // A set pixel must read 247 in the upper copy and 8 in the inverted copy 80 pixels
            // lower; a clear one 6 and 249. Any other pair makes the row -1.
            if (upper == 247 && lower == 8)
                bits |= 0x80 >> x;
            else if (upper != 6 || lower != 249)
                return -1;
        }
        return bits;
    };
    QList<int> a;
    for (int y = 0; y < 8; ++y)
        a << row('A', y);
    // 0xF8 is binary 11111000: the widest row of "A" uses only the five leftmost columns.
    QCOMPARE(a, (QList<int>{0x20, 0x50, 0x88, 0x88, 0xF8, 0x88, 0x88, 0x00}));
    QString rightColumnsUsed;
    QString bottomRowUsed;
    // Printable ASCII, 32 up to 126.
    for (int code = 32; code < 127; ++code) {
        for (int y = 0; y < 8; ++y)
            if (row(code, y) & 0x07) {
                rightColumnsUsed += QChar(code);
                break;
            }
        // Row 7 is the bottom font row; any character painting there counts as reaching it.
        if (row(code, 7) != 0)
            bottomRowUsed += QChar(code);
    }
    QCOMPARE(rightColumnsUsed, QString());       // three blank columns between neighbours
    QCOMPARE(bottomRowUsed, QString(",;gjpqy")); // only descenders reach the bottom row
}

void TestCodeEditor::selectionHighlight_data()
{
    // Stored as (column, row), so QPoint(3, 2) is row 2, column 3.
    QTest::addColumn<QPoint>("mark"); // column, row
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QStringList>("inverted"); // per line: "#" an inverted cell, "." a plain one
    // Lines of 5, 4, 6, 0 and 3 characters.
    QTest::newRow("mark 2:3, cursor 4:1")
        << QPoint(3, 2) << QPoint(1, 4) << QStringList{".....", "....", "...###", "", "##."};
    // With the mark after the cursor on the same line, only the cursor cell, column 1, shows
    // inverted.
    QTest::newRow("mark after the cursor")
        << QPoint(4, 2) << QPoint(1, 2) << QStringList{".....", "....", ".#....", "", "..."};
    // Mark at column 1 and cursor at column 3 invert columns 1 to 3, the cursor cell included.
    QTest::newRow("same line") << QPoint(1, 0) << QPoint(3, 0)
                               << QStringList{".###.", "....", "......", "", "..."};
}

void TestCodeEditor::selectionHighlight()
{
    QFETCH(QPoint, mark);
    QFETCH(QPoint, cursor);
    QFETCH(QStringList, inverted);
    TextModel t;
    t.codeLines = QStringList{"abcde", "fghi", "jklmno", "", "pqr"};
    // One screen pixel per font pixel, so cell (col, row) starts at (col*8, row*8) in the 80×40
    // image.
    t.cellSize = 8;
    t.viewRows = 5;
    t.viewCols = 10;
    t.selecting = true;
    t.markCol = mark.x();
    t.markRow = mark.y();
    t.cursorCol = cursor.x();
    t.cursorRow = cursor.y();
    const QImage fonts = buildFontAtlas();
    QImage img(80, 40, QImage::Format_RGB32);
    QPainter p(&img);
    paintCode(p, t, fonts, img.size());
    p.end();
    QStringList got;
    // Only cells that hold characters are sampled, so the empty line gives an empty string.
    for (int row = 0; row < 5; ++row) {
        QString line;
        // The bottom-right font pixel is blank in these letters: 6 plain, 249 inverted.
        for (int col = 0; col < t.codeLines[row].size(); ++col)
            line += qGray(img.pixel(col * 8 + 7, row * 8 + 7)) > 128 ? u'#' : u'.';
        got << line;
    }
    QCOMPARE(got, inverted);
}

void TestCodeEditor::cellShowsItsAtlasCell_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("underCursor");
    QTest::addColumn<QPoint>("source"); // column, row; (-1, -1): the cell stays black
    // Code 65 maps to atlas column 65 % 16 = 1 and row 65 / 16 = 4.
    QTest::newRow("A") << 65 << false << QPoint(1, 4);
    QTest::newRow("A under the cursor") << 65 << true << QPoint(1, 12);
    QTest::newRow("tab") << 9 << false << QPoint(9, 0);
    // 193 = 12*16 + 1: codes 128 to 255 occupy atlas rows 8 to 15, where the inverted glyphs are.
    QTest::newRow("A + 128: the inverted A") << 193 << false << QPoint(1, 12);
    // Inverted glyph under the cursor paints the cell black.
    QTest::newRow("A + 128 under the cursor") << 193 << true << QPoint(-1, -1);
    QTest::newRow("255: the solid block") << 255 << false << QPoint(15, 15);
    // Codes above 255 have no atlas cell; the cell is painted black.
    QTest::newRow("A + 256") << 321 << false << QPoint(-1, -1);
    QTest::newRow("A + 256 under the cursor") << 321 << true << QPoint(-1, -1);
}

void TestCodeEditor::cellShowsItsAtlasCell()
{
    QFETCH(int, code);
    QFETCH(bool, underCursor);
    QFETCH(QPoint, source);
    TextModel t;
    t.codeLines = QStringList{QString(QChar(code)) + u'x', QString()};
    t.cellSize = 8; // one screen pixel per font pixel
    t.viewRows = 2;
    t.viewCols = 4;
    // Row 1 holds an empty string, so the cursor there stays off the cell under test.
    t.cursorRow = underCursor ? 0 : 1;
    const QImage fonts = buildFontAtlas();
    QImage img(32, 16, QImage::Format_RGB32);
    // Red fill makes any pixel left unpainted fail the comparison against black or the atlas copy.
    img.fill(Qt::red);
    QPainter p(&img);
    paintCode(p, t, fonts, img.size());
    p.end();
    QImage expected(8, 8, QImage::Format_RGB32);
    expected.fill(Qt::black);
    // The expected cell is the 8×8 glyph copied from the atlas at the same 10-pixel pitch and
    // 1-pixel margin, or plain black.
    if (source.x() >= 0)
        expected =
            fonts.copy(source.x() * 10 + 1, source.y() * 10 + 1, 8, 8).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(img.copy(0, 0, 8, 8), expected);
}

void TestCodeEditor::tapPlacesTheCursor_data()
{
    QTest::addColumn<double>("cellX");
    QTest::addColumn<double>("cellY");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    // 2.9 cells truncates to column 2.
    QTest::newRow("x 2.9 cells") << 2.9 << 0.5 << 0 << 2;
    // A tap right of a line puts the cursor on its last character, column 4 of "abcde", not past
    // it.
    QTest::newRow("right of a 5-char line") << 20.0 << 0.5 << 0 << 4;
    // A tap below the last line lands on the last line, row 2.
    QTest::newRow("below the last line") << 1.5 << 9.0 << 2 << 1;
    QTest::newRow("empty line") << 3.5 << 1.5 << 1 << 0;
}

void TestCodeEditor::tapPlacesTheCursor()
{
    QFETCH(double, cellX);
    QFETCH(double, cellY);
    QFETCH(int, row);
    QFETCH(int, col);
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    setCode(*w, {"abcde", "", "xy"});
    const int c = w->text.cellSize;
    // Positions are in cells times cellSize, so the data rows hold whatever size the window gives
    // a cell.
    QTest::mouseClick(w->pntProg, Qt::LeftButton, {}, QPoint(int(cellX * c), int(cellY * c)));
    QCOMPARE(w->text.cursorRow, row);
    QCOMPARE(w->text.cursorCol, col);
    QCOMPARE(w->lblLine->text(), QString::number(row + 1));
    // A tap moves the cursor only; the text stays unmodified and leaves nothing to undo.
    QVERIFY(!w->text.modified);
    QVERIFY(!w->text.codeLines.history().canUndo()); // a tap is no step
}

void TestCodeEditor::dragScrollsFromItsStartPoint()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    setCode(*w, QStringList(50, "x"));
    const int c = w->text.cellSize;
    const QPoint start(100, 100);
    QTest::mousePress(w->pntProg, Qt::LeftButton, {}, start);
    // Set after the press: each move adds to the scroll position current at that moment.
    w->text.leftCol = 3;
    const auto move = [&](QPoint p) {
        QMouseEvent e(QEvent::MouseMove, p, w->pntProg->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(w->pntProg, &e);
    };
    // This position becomes the drag's reference point; later moves are measured from it, not from
    // the previous move.
    move(start); // the first move only records
    QCOMPARE(w->text.leftCol, 3);
    move(start - QPoint(c / 2, 0));
    QCOMPARE(w->text.leftCol, 3); // half a cell left: 3.5 truncates to 3
    // Each move shifts the view by its offset from the reference point, truncated: 3 - 0.5 = 2.5
    // gives 2.
    move(start + QPoint(c / 2, 0));
    QCOMPARE(w->text.leftCol, 2);
    // The same point again adds the same half cell: 2 - 0.5 = 1.5 gives 1.
    move(start + QPoint(c / 2, 0));
    QCOMPARE(w->text.leftCol, 1);
    // Dragging 3 cells up scrolls 3 rows down from topRow 0, and repeating it gives 6.
    move(start - QPoint(0, 3 * c));
    QCOMPARE(w->text.topRow, 3);
    move(start - QPoint(0, 3 * c));
    QCOMPARE(w->text.topRow, 6);
    QTest::mouseRelease(w->pntProg, Qt::LeftButton, {}, start);
    // The release ends the drag.
    QVERIFY(!w->drag.active);
}

// A tap on the second cell of 😀 (two code units, two cells) puts the cursor before it, and
// "Un" of typing after it puts the cursor back there.
void TestCodeEditor::tapAndUndoNeverSplitACharacter()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    setCode(*w, {"abc", "x" + emoji});
    const int c = w->text.cellSize;
    // This tap lands on column 2, the emoji's second cell.
    QTest::mouseClick(w->pntProg, Qt::LeftButton, {}, QPoint(2 * c + c / 2, c + c / 2));
    QCOMPARE(dump(*w), "abc\nx|" + emoji);
    // "Un" is on the shifted page, hence "Sh" first; undoing the typed "a" restores the cursor
    // before the emoji.
    clickKeys(*w, {"a", "Sh", "Un"});
    QCOMPARE(dump(*w), "abc\nx|" + emoji);
}

QTEST_MAIN(TestCodeEditor)
#include "test_codeeditor.moc"
