// SPDX-License-Identifier: MIT
// The canvas under fingers and the mouse: strokes joined from event to event, the shape
// tools with their preview, the selection frame, a second finger that cancels a stroke and
// then pinches and pans the view, and Ctrl + wheel; and the code view's pinch of "width".

#include "core/editor/textmodel.h"
#include "core/sprite/raster.h"
#include "spritepagesupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointingDevice>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <set>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The pixels of the current cell that are not 0.
Pixels drawnPixels(const TfrmMain& w)
{
    Pixels drawn;
    for (int y = 0; y < w.sheet.cellHeight(); ++y)
        for (int x = 0; x < w.sheet.cellWidth(); ++x)
            if (w.sheet.pixel(w.sprite.currentCell, x, y) != 0)
                drawn.insert({x, y});
    return drawn;
}

void chooseTool(TfrmMain& w, const QString& caption)
{
    while (w.btGraPaint->text() != caption)
        QTest::mouseClick(w.btGraPaint, Qt::LeftButton);
}

} // namespace

class TestCanvasTouch : public QObject {
    Q_OBJECT

    std::unique_ptr<QPointingDevice> device;
    QPointingDevice* touchScreen = nullptr;

private slots:
    void initTestCase()
    {
        device.reset(QTest::createTouchDevice());
        touchScreen = device.get();
    }

    // Move events 7 pixels apart paint a line with no gaps, and the stroke is one step.
    void quickStrokeHasNoGaps()
    {
        TempHome home;
        auto w = startOnSpritePage();
        pickColour(*w, 6);
        const QList<QPoint> points{{0, 0}, {7, 3}, {14, 6}, {14, 13}, {7, 15}};
        QTest::mousePress(w->pntMain, Qt::LeftButton, {}, pixelCentre(*w, 0, 0));
        for (const QPoint p : points.mid(1))
            QTest::mouseMove(w->pntMain, pixelCentre(*w, p.x(), p.y()));
        QTest::mouseRelease(w->pntMain, Qt::LeftButton, {}, pixelCentre(*w, 7, 15));
        Pixels expected;
        for (qsizetype i = 1; i < points.size(); ++i)
            for (const QPoint p : linePixels(points[i - 1], points[i]))
                expected.insert({p.x(), p.y()});
        QCOMPARE(drawnPixels(*w), expected);
        QCOMPARE(w->sheet.history().stepCount(), 1);
        click(*w, "Un");
        QVERIFY(drawnPixels(*w).empty());
    }

    // A rectangle shows while dragged, reaches the sheet at the release, and the tool stays.
    void shapeShowsItsPreview()
    {
        TempHome home;
        auto w = startOnSpritePage();
        pickColour(*w, 5);
        chooseTool(*w, "Rc");
        const QColor five = QColor::fromRgb(w->sprite.palette[5]);
        QTest::mousePress(w->pntMain, Qt::LeftButton, {}, pixelCentre(*w, 2, 2));
        QTest::mouseMove(w->pntMain, pixelCentre(*w, 6, 4));
        QVERIFY(drawnPixels(*w).empty());
        QCOMPARE(colourAt(w->pntMain, 6 * 24 + 3, 3 * 24 + 3), five);
        QVERIFY(colourAt(w->pntMain, 4 * 24 + 3, 3 * 24 + 3) != five);
        QTest::mouseRelease(w->pntMain, Qt::LeftButton, {}, pixelCentre(*w, 6, 4));
        QCOMPARE(int(drawnPixels(*w).size()), 2 * 5 + 2 * 1);
        QCOMPARE(w->btGraPaint->text(), "Rc");
        QCOMPARE(w->sheet.history().stepCount(), 1);
    }

    // A selection is framed; "Fv" then flips it alone and "Un" takes that back.
    void selectionIsFramedAndFlipped()
    {
        TempHome home;
        auto w = startOnSpritePage();
        draw(*w, 4, 1, 1);
        chooseTool(*w, "Se");
        QTest::mousePress(w->pntMain, Qt::LeftButton, {}, pixelCentre(*w, 1, 1));
        QTest::mouseMove(w->pntMain, pixelCentre(*w, 3, 2));
        QTest::mouseRelease(w->pntMain, Qt::LeftButton, {}, pixelCentre(*w, 3, 2));
        QCOMPARE(w->sprite.selection.rect, QRect(1, 1, 3, 2));
        const QColor edge = colourAt(w->pntMain, 24 + 10, 24);
        QVERIFY(edge == Qt::black || edge == Qt::white);
        click(*w, "Fv");
        QCOMPARE(drawnPixels(*w), Pixels({{3, 1}}));
        click(*w, "Un");
        QCOMPARE(drawnPixels(*w), Pixels({{1, 1}}));
    }

    // A second finger takes back the stroke the first one began; the fingers then pinch
    // the zoom and pan the view, and lifting them paints nothing.
    void secondFingerCancelsThenPinches()
    {
        TempHome home;
        auto w = startOnSpritePage();
        draw(*w, 3, 0, 0);
        const QByteArray before = w->sheet.sheetStore();
        const qsizetype steps = w->sheet.history().stepCount();
        pickColour(*w, 9);
        QTest::touchEvent(w->pntMain, touchScreen).press(0, pixelCentre(*w, 2, 2));
        QTest::touchEvent(w->pntMain, touchScreen).move(0, pixelCentre(*w, 8, 4));
        QVERIFY(w->sheet.sheetStore() != before);
        QTest::touchEvent(w->pntMain, touchScreen)
            .move(0, pixelCentre(*w, 8, 4))
            .press(1, pixelCentre(*w, 10, 4));
        QCOMPARE(w->sheet.sheetStore(), before);
        QCOMPARE(w->sheet.history().stepCount(), steps);

        // Spread from 48 units apart to 96: twice the zoom.
        QTest::touchEvent(w->pntMain, touchScreen).move(0, QPoint(150, 100)).move(1, QPoint(198, 100));
        QTest::touchEvent(w->pntMain, touchScreen).move(0, QPoint(126, 100)).move(1, QPoint(222, 100));
        QCOMPARE(w->sprite.pixelSize, 48);
        const QPoint zoomed = w->sprite.viewOffset;
        // Both fingers move left and up: the view follows.
        QTest::touchEvent(w->pntMain, touchScreen).move(0, QPoint(96, 70)).move(1, QPoint(192, 70));
        QCOMPARE(w->sprite.viewOffset, zoomed + QPoint(-30, -30));
        QTest::touchEvent(w->pntMain, touchScreen).release(0, QPoint(96, 70)).move(1, QPoint(192, 70));
        QTest::touchEvent(w->pntMain, touchScreen).move(1, QPoint(20, 20));
        QTest::touchEvent(w->pntMain, touchScreen).release(1, QPoint(20, 20));
        QCOMPARE(w->sheet.sheetStore(), before);
        QCOMPARE(w->sheet.history().stepCount(), steps);

        // One finger draws again, where the zoomed view shows the pixel.
        QTest::touchEvent(w->pntMain, touchScreen).press(0, QPoint(5, 5));
        QTest::touchEvent(w->pntMain, touchScreen).release(0, QPoint(5, 5));
        const QPoint hit((5 - w->sprite.viewOffset.x()) / 48, (5 - w->sprite.viewOffset.y()) / 48);
        QCOMPARE(int(w->sheet.pixel(0, hit.x(), hit.y())), 9);
        QCOMPARE(w->sheet.history().stepCount(), steps + 1);
    }

    void ctrlWheelZooms()
    {
        TempHome home;
        auto w = startOnSpritePage();
        const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
            const QPointF at(100, 100);
            QWheelEvent event(at, w->pntMain->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(w->pntMain, &event);
        };
        wheel(120, Qt::NoModifier);
        QCOMPARE(w->sprite.pixelSize, 24);
        wheel(240, Qt::ControlModifier);
        QCOMPARE(w->sprite.pixelSize, 30);
        wheel(-120 * 10, Qt::ControlModifier);
        QCOMPARE(w->sprite.pixelSize, 24);
        QCOMPARE(w->sprite.viewOffset, QPoint());
    }

    // Spreading two fingers on the code view makes the text larger (fewer columns), pinching
    // them smaller, between 16 and 80 columns, as Apply stores "width"; the cursor line
    // stays in view. One finger still taps the cursor into place.
    void codeViewPinchSetsTheWidth()
    {
        TempHome home;
        auto w = startWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QStringList lines;
        for (int i = 0; i < 300; ++i)
            lines.append(QStringLiteral("line %1").arg(i));
        w->text.codeLines = lines;
        w->text.cursorRow = 250;
        scrollToCursor(w->text);
        QCOMPARE(w->settingsList.value(u"width"), "32");
        const auto cursorShown = [&w] {
            return w->text.topRow <= w->text.cursorRow &&
                   w->text.cursorRow < w->text.topRow + w->text.viewRows;
        };
        QVERIFY(cursorShown());

        QTest::touchEvent(w->pntProg, touchScreen).press(0, QPoint(100, 100));
        QTest::touchEvent(w->pntProg, touchScreen).move(0, QPoint(100, 100)).press(1, QPoint(160, 100));
        QTest::touchEvent(w->pntProg, touchScreen).move(0, QPoint(70, 100)).move(1, QPoint(190, 100));
        QCOMPARE(w->settingsList.value(u"width"), "16");
        QCOMPARE(w->edtWidth->text(), "16");
        QCOMPARE(w->text.viewCols, 16);
        QVERIFY(cursorShown());
        QTest::touchEvent(w->pntProg, touchScreen).move(0, QPoint(120, 100)).move(1, QPoint(140, 100));
        QCOMPARE(w->settingsList.value(u"width"), "80");
        QCOMPARE(w->text.viewCols, 80);
        QVERIFY(cursorShown());
        QTest::touchEvent(w->pntProg, touchScreen).release(0, QPoint(120, 100)).move(1, QPoint(140, 100));
        QTest::touchEvent(w->pntProg, touchScreen).release(1, QPoint(140, 100));
        QCOMPARE(w->settingsList.value(u"width"), "80");

        // A tap on the first row of the view puts the cursor there.
        const int top = w->text.topRow;
        QTest::touchEvent(w->pntProg, touchScreen).press(0, QPoint(2, 2));
        QTest::touchEvent(w->pntProg, touchScreen).release(0, QPoint(2, 2));
        QCOMPARE(w->text.cursorRow, top);
    }
};

QTEST_MAIN(TestCanvasTouch)
#include "test_canvastouch.moc"
