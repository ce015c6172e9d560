// SPDX-License-Identifier: MIT
// The tools of the "Pn" cycle beyond the pen: lines, rectangles and ellipses shown as a
// preview while dragged and drawn at the release as one step; pen strokes joined from
// point to point; a gesture cancelled without a trace; and the zoom and pan of the view.

#include "core/sprite/canvasview.h"
#include "core/sprite/spritetools.h"
#include "spritesupport.h"

#include <QTest>

namespace {

// The preview as rows of '#' and '.'.
QString previewRows(const EditedSheet& s)
{
    QString rows(s.sheet.cellHeight() * (s.sheet.cellWidth() + 1), u'.');
    for (int y = 0; y < s.sheet.cellHeight(); ++y)
        rows[y * (s.sheet.cellWidth() + 1) + s.sheet.cellWidth()] = u'\n';
    for (const QPoint p : strokePreview(s.sheet, s.editing))
        rows[p.y() * (s.sheet.cellWidth() + 1) + p.x()] = u'#';
    return rows;
}

} // namespace

class TestSpriteShapes : public QObject {
    Q_OBJECT

private slots:
    void shapes_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QString>("expected"); // the 6 x 4 cell after the release

        QTest::newRow("Ln (0,0)-(5,3)")
            << "Ln" << QPoint(0, 0) << QPoint(5, 3) << "300000\n033000\n000330\n000003\n";
        QTest::newRow("Ln (5,0)-(9,4): cut at the edge") << "Ln" << QPoint(5, 0) << QPoint(9, 4)
                                                         << "000003\n"
                                                            "000000\n"
                                                            "000000\n"
                                                            "000000\n";
        QTest::newRow("Rc (1,0)-(4,3)")
            << "Rc" << QPoint(1, 0) << QPoint(4, 3) << "033330\n030030\n030030\n033330\n";
        QTest::newRow("Rc (4,3)-(-2,1): dragged past the left")
            << "Rc" << QPoint(4, 3) << QPoint(-2, 1) << "000000\n333330\n000030\n333330\n";
        QTest::newRow("Rf (2,1)-(3,2)")
            << "Rf" << QPoint(2, 1) << QPoint(3, 2) << "000000\n003300\n003300\n000000\n";
        QTest::newRow("Ov (0,0)-(5,3)")
            << "Ov" << QPoint(0, 0) << QPoint(5, 3) << "033330\n300003\n300003\n033330\n";
        QTest::newRow("Ov (3,3)-(3,3): one pixel")
            << "Ov" << QPoint(3, 3) << QPoint(3, 3) << "000000\n000000\n000000\n000300\n";
    }

    // While dragged the shape is only a preview; the release draws it as one step, and the
    // tool stays.
    void shapes()
    {
        QFETCH(QString, tool);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QString, expected);
        EditedSheet s = editedSheet(6, 4, "*000000000000000000000000");
        while (penKindCaption(s.editing.penKind) != tool)
            nextPenKind(s.editing);
        s.editing.currentColour = 3;
        const QString empty = cellRows(s);
        pressCanvas(s.sheet, s.editing, from.x(), from.y());
        dragCanvas(s.sheet, s.editing, (from.x() + to.x()) / 2, to.y());
        dragCanvas(s.sheet, s.editing, to.x(), to.y());
        QCOMPARE(cellRows(s), empty);
        QCOMPARE(previewRows(s), QString(expected).replace(u'3', u'#').replace(u'0', u'.'));
        endStroke(s.sheet, s.editing);
        QCOMPARE(cellRows(s), expected);
        QVERIFY(strokePreview(s.sheet, s.editing).empty());
        QCOMPARE(penKindCaption(s.editing.penKind), tool);
        QCOMPARE(s.sheet.history().stepCount(), 1);
        undoSheetStep(s.sheet, s.editing);
        QCOMPARE(cellRows(s), empty);
    }

    // Drag events far apart are joined by lines: the stroke has no gaps, and is one step.
    void penStrokeIsJoined()
    {
        EditedSheet s = editedSheet(8, 8, "*0");
        s.editing.currentColour = 5;
        pressCanvas(s.sheet, s.editing, 0, 0);
        dragCanvas(s.sheet, s.editing, 7, 3);
        dragCanvas(s.sheet, s.editing, 7, 7);
        dragCanvas(s.sheet, s.editing, 12, 7); // past the edge: cut there
        endStroke(s.sheet, s.editing);
        QCOMPARE(cellRows(s), "55000000\n"
                              "00550000\n"
                              "00005500\n"
                              "00000055\n"
                              "00000005\n"
                              "00000005\n"
                              "00000005\n"
                              "00000005\n");
        QCOMPARE(s.sheet.history().stepCount(), 1);
    }

    // A cancelled gesture takes back what it drew and leaves no step; the tool stays.
    void cancelLeavesNoTrace_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::newRow("Pn") << "Pn";
        QTest::newRow("Fl") << "Fl";
        QTest::newRow("Rc") << "Rc";
    }
    void cancelLeavesNoTrace()
    {
        QFETCH(QString, tool);
        EditedSheet s = editedSheet(4, 4, "*0000011001100000");
        s.editing.currentColour = 9;
        pressCanvas(s.sheet, s.editing, 0, 0);
        endStroke(s.sheet, s.editing); // one step before, which stays
        while (penKindCaption(s.editing.penKind) != tool)
            nextPenKind(s.editing);
        const QString before = dumpSheet(s);
        pressCanvas(s.sheet, s.editing, 1, 0);
        dragCanvas(s.sheet, s.editing, 3, 3);
        QVERIFY(cancelStroke(s.sheet, s.editing));
        QCOMPARE(dumpSheet(s), before);
        QVERIFY(strokePreview(s.sheet, s.editing).empty());
        QCOMPARE(penKindCaption(s.editing.penKind), tool);
        // The release that follows draws nothing.
        endStroke(s.sheet, s.editing);
        QCOMPARE(dumpSheet(s), before);
        QVERIFY(!cancelStroke(s.sheet, s.editing));
    }

    void view_data()
    {
        QTest::addColumn<int>("zoom");         // steps of Ctrl + wheel at the canvas point (100, 60)
        QTest::addColumn<QPointF>("pinch");    // then the fingers' centre moved by this much
        QTest::addColumn<double>("spread");    // and their distance times this
        QTest::addColumn<QString>("expected"); // pixel size and offset

        // 16 x 16 cells on a canvas of 160 x 160: the fit is 10.
        QTest::newRow("zoom out: stays at the fit") << -3 << QPointF() << 1.0 << "10 0,0";
        QTest::newRow("zoom in 1 about (100,60)") << 1 << QPointF() << 1.0 << "11 -10,-6";
        QTest::newRow("zoom in 40: at most 64") << 40 << QPointF() << 1.0 << "64 -540,-324";
        QTest::newRow("pinch wider x2") << 0 << QPointF() << 2.0 << "20 -100,-60";
        QTest::newRow("pinch x2 and pan right: stops at the corner")
            << 0 << QPointF(500, 0) << 2.0 << "20 0,-60";
        QTest::newRow("pan alone at the fit: nothing moves") << 0 << QPointF(-30, 20) << 1.0 << "10 0,0";
        QTest::newRow("zoomed, pan left and up") << 1 << QPointF(-30, -20) << 1.0 << "11 -16,-16";
        QTest::newRow("zoomed, pan far left: stops at the far edge")
            << 1 << QPointF(-900, 0) << 1.0 << "11 -16,-6";
    }
    void view()
    {
        QFETCH(int, zoom);
        QFETCH(QPointF, pinch);
        QFETCH(double, spread);
        QFETCH(QString, expected);
        EditedSheet s = editedSheet(16, 16, "*0");
        const QSize canvas(160, 160);
        fitView(s.editing, s.sheet, 10, canvas);
        zoomView(s.editing, s.sheet, zoom, QPointF(100, 60), canvas);
        const CanvasPinch start{s.editing.pixelSize, s.editing.viewOffset, QPointF(100, 60), 40};
        pinchView(s.editing, s.sheet, start, QPointF(100, 60) + pinch, 40 * spread, canvas);
        QCOMPARE(QStringLiteral("%1 %2,%3")
                     .arg(s.editing.pixelSize)
                     .arg(s.editing.viewOffset.x())
                     .arg(s.editing.viewOffset.y()),
                 expected);
        // A new fit starts the zoom afresh.
        fitView(s.editing, s.sheet, 5, canvas);
        QCOMPARE(s.editing.pixelSize, 5);
        QCOMPARE(s.editing.viewOffset, QPoint());
    }
};

QTEST_GUILESS_MAIN(TestSpriteShapes)
#include "test_spriteshapes.moc"
