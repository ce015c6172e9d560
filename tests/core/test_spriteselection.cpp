// SPDX-License-Identifier: MIT
// The "Se" tool: a rectangle marked by a drag, its pixels lifted and moved (past the edge
// too), flipped, turned, erased, copied and pasted, each one step undone and redone exactly.

#include "core/sprite/spriteselection.h"
#include "core/sprite/spritetools.h"
#include "spritesupport.h"

#include <QTest>

namespace {

// Runs a script: "x,y-x,y" is a press, a drag and a release with the "Se" tool; the rest
// are the captions of the buttons acting on the selection.
void run(EditedSheet& s, const QString& script)
{
    for (const QString& word : script.split(u' ', Qt::SkipEmptyParts)) {
        // Only a word with both "-" and "," counts as a drag. Any other word must be a button
        // caption.
        if (word.contains(u'-') && word.contains(u',')) {
            const QStringList ends = word.split(u'-');
            const QStringList a = ends[0].split(u',');
            const QStringList b = ends[1].split(u',');
            // Press at the first point, drag to the second, then release. A word like "1,1-1,1" is
            // therefore a press and release without any movement.
            pressCanvas(s.sheet, s.editing, a[0].toInt(), a[1].toInt());
            dragCanvas(s.sheet, s.editing, b[0].toInt(), b[1].toInt());
            endStroke(s.sheet, s.editing);
        } else if (word == u"Fv") {
            flipSelectionV(s.sheet, s.editing);
        } else if (word == u"Fh") {
            flipSelectionH(s.sheet, s.editing);
        } else if (word == u"Rt") {
            rotateSelection(s.sheet, s.editing);
        } else if (word == u"Er") {
            eraseSelection(s.sheet, s.editing);
        } else if (word == u"Cp") {
            copySelection(s.sheet, s.editing);
        } else if (word == u"Ps") {
            pasteSelection(s.sheet, s.editing);
        } else {
            // An unknown word stops the test run instead of being silently skipped.
            qFatal("unknown step %s", qPrintable(word));
        }
    }
}

QString rectText(const QRect& r)
{
    // An empty rectangle reads as "none", and any other as "x,y wxh", for example "2,1 2x2".
    return r.isEmpty() ? QStringLiteral("none")
                       : QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestSpriteSelection : public QObject {
    Q_OBJECT

private slots:
    void actions_data()
    {
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");  // the cell after the action
        QTest::addColumn<QString>("selection"); // and the selection

        // The cell is 1234 / 5678 / 9abc / def1.
        QTest::newRow("[1,1 2x2] moved right: 0 where it was") << "1,1-2,2"
                                                               << "1,1-2,1"
                                                               << "1234\n5067\n90ab\ndef1\n"
                                                               << "2,1 2x2";
        // A shift of two moves the selection's left edge to x=3. Only one column still fits in the
        // cell, so the selection is clipped to 3,1 1x2.
        QTest::newRow("[1,1 2x2] moved 2 right: cut at the edge") << "1,1-2,2"
                                                                  << "2,2-4,2"
                                                                  << "1234\n5006\n900a\ndef1\n"
                                                                  << "3,1 1x2";
        // The clipped column 6/a moves back to x=1. Column 2 keeps the 0 left by the first move,
        // and column 3 shows 8 and c again.
        QTest::newRow("cut, then moved back: what lay under shows again") << "1,1-2,2 2,2-4,2"
                                                                          << "3,1-1,1"
                                                                          << "1234\n5608\n9a0c\ndef1\n"
                                                                          << "1,1 1x2";
        // Fv reverses the columns, so 234 becomes 432. Fh, in the next row, reverses the rows.
        QTest::newRow("[1,0 3x2] Fv") << "1,0-3,1"
                                      << "Fv"
                                      << "1432\n5876\n9abc\ndef1\n"
                                      << "1,0 3x2";
        QTest::newRow("[0,0 2x3] Fh") << "0,0-1,2"
                                      << "Fh"
                                      << "9a34\n5678\n12bc\ndef1\n"
                                      << "0,0 2x3";
        // The expected 12/56 becoming 26/15 is a quarter turn counterclockwise.
        QTest::newRow("[0,0 2x2] Rt") << "0,0-1,1"
                                      << "Rt"
                                      << "2634\n1578\n9abc\ndef1\n"
                                      << "0,0 2x2";
        // A drag marked from the bottom-right corner gives the same rectangle as one marked from
        // the top-left.
        QTest::newRow("[2,2 2x2] Er") << "3,3-2,2"
                                      << "Er"
                                      << "1234\n5678\n9a00\nde00\n"
                                      << "2,2 2x2";
        // The first drag marks 1 2 as 0,0 2x1. The second moves it down two rows to 0,2, where Fv
        // turns it into 2 1.
        QTest::newRow("moved, then Fv flips it where it is") << "0,0-1,0 0,0-0,2"
                                                             << "Fv"
                                                             << "0034\n5678\n21bc\ndef1\n"
                                                             << "0,2 2x1";
        // The flip changed the cell. Ps lays the copy, taken before the flip, over the same place,
        // so the cell shows its original pixels again inside a new selection.
        QTest::newRow("Cp, Fv, then Ps: the copy back as a new selection") << "0,0-1,1 Cp Fv"
                                                                           << "Ps"
                                                                           << "1234\n5678\n9abc\ndef1\n"
                                                                           << "0,0 2x2";
        // Moving the pasted copy two pixels right reveals the flipped 21/65 beneath it at columns
        // 0 and 1.
        QTest::newRow("Ps, then moved: the flipped pixels under it show") << "0,0-1,1 Cp Fv Ps"
                                                                          << "0,0-2,0"
                                                                          << "2112\n6556\n9abc\ndef1\n"
                                                                          << "2,0 2x2";
    }

    void actions()
    {
        QFETCH(QString, prepare);
        QFETCH(QString, action);
        QFETCH(QString, expected);
        QFETCH(QString, selection);
        // A 4x4 cell filled 1 through f and then 1, followed by a second, blank cell.
        EditedSheet s = editedSheet(4, 4, "*123456789abcdef1 0");
        s.editing.penKind = selectTool;
        run(s, prepare);
        // Taken after the preparation, so the undo and redo checks below cover only the action.
        const QByteArray before = s.sheet.sheetStore();
        const qsizetype steps = s.sheet.history().stepCount();
        run(s, action);
        QCOMPARE(cellRows(s), expected);
        QCOMPARE(rectText(s.editing.selection.rect), selection);
        // Each action in the table counts as exactly one step in the history.
        QCOMPARE(s.sheet.history().stepCount(), steps + 1);
        const QByteArray after = s.sheet.sheetStore();
        QVERIFY(undoSheetStep(s.sheet, s.editing));
        QCOMPARE(s.sheet.sheetStore(), before);
        QVERIFY(redoSheetStep(s.sheet, s.editing));
        QCOMPARE(s.sheet.sheetStore(), after);
    }

    // Marking, a tap and lifting without moving change nothing in the sheet; a turn of a
    // selection that is not square does nothing at all.
    void whatLeavesNoStep()
    {
        EditedSheet s = editedSheet(4, 4, "*123456789abcdef1");
        s.editing.penKind = selectTool;
        // Compared at the end to show that marking, tapping and lifting changed nothing.
        const QString before = dumpSheet(s);
        run(s, "0,0-2,1");
        QCOMPARE(rectText(s.editing.selection.rect), "0,0 3x2");
        // A 3x2 selection is not square, so the turn is refused and reports false.
        QVERIFY(!rotateSelection(s.sheet, s.editing));
        run(s, "1,1-1,1"); // pressed inside, not moved
        QCOMPARE(rectText(s.editing.selection.rect), "0,0 3x2");
        run(s, "3,3-3,3"); // a tap outside sets it down
        QCOMPARE(rectText(s.editing.selection.rect), "none");
        QCOMPARE(dumpSheet(s), before);
        // Another tool sets the selection down too.
        run(s, "0,0-1,1");
        // Switching the pen kind drops the selection just as a tap outside it does.
        nextPenKind(s.editing);
        QVERIFY(!s.editing.selection.exists());
    }
};

QTEST_GUILESS_MAIN(TestSpriteSelection)
#include "test_spriteselection.moc"
