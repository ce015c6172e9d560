// SPDX-License-Identifier: MIT
// Seeded random walks over the real widgets of the Code and Sprite pages: thousands of
// steps of every on-screen key, typed characters, hardware keys and shortcuts, taps, drags
// and list picks on the code view; every tool and cell button, canvas, strip and preview
// presses, New, undo and redo on the sprite page, then the sprite walk undone to its start
// and redone to its end. Both walks use one and two fingers too (pinches, pans, a cancelled
// stroke) and the canvas Ctrl + wheel. The state is checked after every step, and a
// failure names the seed and the step, which ZENKODO_WALK_SEED replays alone.

#include "core/sprite/celloperations.h"
#include "core/sprite/spritetools.h"
#include "spritechecks.h"
#include "textchecks.h"
#include "ui/editor/coderenderer.h"
#include "ui/editor/selectlist.h"
#include "uisupport.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace {

// The seeds a run walks: the table's, or the one in ZENKODO_WALK_SEED (with
// ZENKODO_WALK_STEPS steps) to replay or explore.
void addWalkRows(int steps)
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("ZENKODO_WALK_SEED").toUInt(&ok);
    const int envSteps = qEnvironmentVariableIntValue("ZENKODO_WALK_STEPS");
    if (ok) {
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed)))
            << seed << (envSteps > 0 ? envSteps : steps);
        return;
    }
    for (const quint32 s : {1u, 2u, 3u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << s << steps;
}

// The last steps of a walk, shown with a failure.
class StepLog {
public:
    void add(int step, const QString& what)
    {
        recent.append(QStringLiteral("%1: %2").arg(step).arg(what));
        if (recent.size() > 12)
            recent.removeFirst();
    }
    QString failure(quint32 seed, int step, const QString& problem) const
    {
        return QStringLiteral("seed %1, step %2: %3\nreplay: ZENKODO_WALK_SEED=%1 "
                              "ZENKODO_WALK_STEPS=%4\nlast steps:\n%5")
            .arg(seed)
            .arg(step)
            .arg(problem)
            .arg(step + 1)
            .arg(recent.join(u'\n'));
    }

private:
    QStringList recent;
};

QPoint randomPointIn(QRandomGenerator& rng, const QWidget* widget, int margin = 0)
{
    return {int(rng.bounded(widget->width() + 2 * margin)) - margin,
            int(rng.bounded(widget->height() + 2 * margin)) - margin};
}

void moveWithButton(QWidget* widget, QPoint p)
{
    QMouseEvent e(QEvent::MouseMove, p, widget->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &e);
}

// A finger lands on widget and moves; half the time a second one lands too and both move,
// then they lift one after the other. Returns what happened, for the log. (A finger landing
// off the widget is another widget's touch, so margin keeps them on it.)
QString touchGesture(QRandomGenerator& rng, QWidget* widget, QPointingDevice* screen, int margin)
{
    QPoint a = randomPointIn(rng, widget, margin);
    QString what = QStringLiteral("finger at %1,%2").arg(a.x()).arg(a.y());
    QTest::touchEvent(widget, screen).press(0, a);
    for (int moves = int(rng.bounded(3)); moves > 0; --moves) {
        a = randomPointIn(rng, widget, margin);
        what += QStringLiteral(" to %1,%2").arg(a.x()).arg(a.y());
        QTest::touchEvent(widget, screen).move(0, a);
    }
    if (rng.bounded(2) == 0) {
        QTest::touchEvent(widget, screen).release(0, a);
        return what;
    }
    QPoint b = randomPointIn(rng, widget, margin);
    what += QStringLiteral(", second finger at %1,%2").arg(b.x()).arg(b.y());
    QTest::touchEvent(widget, screen).move(0, a).press(1, b);
    for (int moves = 1 + int(rng.bounded(3)); moves > 0; --moves) {
        a = randomPointIn(rng, widget, margin);
        b = randomPointIn(rng, widget, margin);
        what += QStringLiteral(", both to %1,%2 %3,%4").arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y());
        QTest::touchEvent(widget, screen).move(0, a).move(1, b);
    }
    QTest::touchEvent(widget, screen).release(0, a).move(1, b);
    b = randomPointIn(rng, widget, margin);
    QTest::touchEvent(widget, screen).move(1, b);
    QTest::touchEvent(widget, screen).release(1, b);
    return what + QStringLiteral(", lifted");
}

void ctrlWheel(QWidget* widget, QPoint at, int delta)
{
    QWheelEvent event(at, widget->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// A key typed on a hardware keyboard that has no special meaning: its text is the caption.
void typeText(QWidget* window, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(window, &release);
}

template <typename T> const T& pick(QRandomGenerator& rng, const QList<T>& items)
{
    return items[qsizetype(rng.bounded(quint32(items.size())))];
}

// What the code page shows must agree with the text model: the line label (New leaves it
// as it was until the next command or tap), and a paint of the view that reads only what
// is there, in colours whose line states, learnt edit by edit, are those of the whole
// text tokenized from the top.
QString codePageProblem(TfrmMain& w, bool labelCurrent)
{
    if (labelCurrent && w.lblLine->text() != QString::number(w.text.cursorRow + 1))
        return QStringLiteral("line label %1 for row %2").arg(w.lblLine->text()).arg(w.text.cursorRow);
    QImage image(w.pntProg->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    const CodeColours colours = w.codeColours();
    if (!colours.lines)
        return QStringLiteral("no syntax colours");
    paintCode(painter, w.text, w.imgFonts, w.pntProg->size(), colours);
    const QList<LineState> full = tokenizeAll(w.syntax.rules(), w.text.codeLines.toList());
    const int shown = std::clamp(w.text.topRow + w.text.viewRows, 0, w.text.lineCount());
    for (int row = 0; row <= shown; ++row)
        if (w.syntax.stateAt(w.text.codeLines, row) != full[row])
            return QStringLiteral("the line state at row %1 is not the one from the top").arg(row);
    return {};
}

} // namespace

class TestRandomWalks : public QObject {
    Q_OBJECT

private slots:
    void codeEditorWalk_data() { addWalkRows(2500); }
    void codeEditorWalk();
    void spritePageWalk_data() { addWalkRows(2500); }
    void spritePageWalk();
};

void TestRandomWalks::codeEditorWalk()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QRandomGenerator rng(seed);
    StepLog log;
    const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());

    // Random text to start from, in a random encoding, as if read from a file.
    QString start;
    for (int i = int(rng.bounded(300)); i > 0; --i)
        start += rng.bounded(12) == 0 ? QStringLiteral("\n") : pick(rng, randomCharacters);
    const QStringList startLines = start.isEmpty() ? QStringList{QString()} : splitLines(start);
    w->text.codeLines = startLines;
    w->text.encoding = randomEncodings[rng.bounded(quint32(randomEncodings.size()))];
    resetCursor(w->text);
    QGuiApplication::clipboard()->setText(QStringLiteral("a\r\nb"));

    const QList<int> specialKeys = {Qt::Key_Backspace, Qt::Key_Return, Qt::Key_End,   Qt::Key_Home,
                                    Qt::Key_Left,      Qt::Key_Up,     Qt::Key_Right, Qt::Key_Down,
                                    Qt::Key_Insert,    Qt::Key_Delete};
    const QList<int> shortcutKeys = {Qt::Key_T, Qt::Key_B, Qt::Key_S, Qt::Key_J, Qt::Key_C,
                                     Qt::Key_V, Qt::Key_X, Qt::Key_F, Qt::Key_L, Qt::Key_R,
                                     Qt::Key_A, Qt::Key_Z, Qt::Key_Y};
    bool cursorInView = true; // a drag and a resize may leave the cursor outside the view
    bool labelCurrent = true;
    for (int step = 0; step < steps; ++step) {
        const quint32 kind = rng.bounded(100);
        QString what;
        if (kind < 55) {
            QList<QPushButton*> visible;
            for (QPushButton* k : w->keys)
                if (k->isVisible())
                    visible.append(k);
            QPushButton* key = pick(rng, visible);
            what = QStringLiteral("key \"%1\"").arg(key->text());
            // A resize, or a paste of nothing, skips the scroll to the cursor.
            if (key->text() == u"Wn")
                cursorInView = false;
            else if (key->text() != u"Ps")
                cursorInView = true;
            QTest::mouseClick(key, Qt::LeftButton);
            labelCurrent = true;
        } else if (kind < 65) {
            QString typed = pick(rng, randomCharacters);
            if (rng.bounded(4) == 0)
                typed += pick(rng, randomCharacters);
            what = QStringLiteral("typed %1").arg(spelledOut({typed}));
            if (w->keysGoToCode() && typed.front().unicode() >= 32 && typed.front().unicode() != 127)
                cursorInView = true;
            typeText(w.get(), typed);
        } else if (kind < 72) {
            const int key = pick(rng, specialKeys);
            what = QStringLiteral("hardware key %1").arg(QKeySequence(key).toString());
            if (w->keysGoToCode())
                cursorInView = true;
            QTest::keyClick(w.get(), Qt::Key(key));
        } else if (kind < 76) {
            const int key = pick(rng, shortcutKeys);
            what = QStringLiteral("Ctrl+%1").arg(QKeySequence(key).toString());
            if (w->keysGoToCode() && key != Qt::Key_V)
                cursorInView = true;
            QTest::keyClick(w.get(), Qt::Key(key), Qt::ControlModifier);
        } else if (kind < 86) {
            const QPoint p = randomPointIn(rng, w->pntProg);
            what = QStringLiteral("tap at %1,%2").arg(p.x()).arg(p.y());
            cursorInView = true;
            labelCurrent = true;
            QTest::mouseClick(w->pntProg, Qt::LeftButton, {}, p);
        } else if (kind < 90) {
            const QPoint from = randomPointIn(rng, w->pntProg);
            QTest::mousePress(w->pntProg, Qt::LeftButton, {}, from);
            labelCurrent = true;
            QStringList path;
            for (int moves = 1 + int(rng.bounded(4)); moves > 0; --moves) {
                const QPoint p = randomPointIn(rng, w->pntProg, 40);
                path.append(QStringLiteral("%1,%2").arg(p.x()).arg(p.y()));
                moveWithButton(w->pntProg, p);
            }
            QTest::mouseRelease(w->pntProg, Qt::LeftButton, {}, from);
            what = QStringLiteral("drag from %1,%2 over %3").arg(from.x()).arg(from.y()).arg(path.join(u' '));
            cursorInView = false;
        } else if (kind < 92) {
            const QString width = w->settingsList.value(u"width");
            what = QStringLiteral("touch: ") + touchGesture(rng, w->pntProg, touchScreen.get(), 0);
            // One finger taps (the cursor comes into view) or drags the view; two pinch the
            // width, and a new width scrolls to the cursor.
            cursorInView = !what.contains(u',') && !what.contains(u" to ");
            labelCurrent = true;
            if (what.contains(u"second") && w->settingsList.value(u"width") != width)
                cursorInView = true;
        } else if (kind < 95) {
            QGuiApplication::clipboard()->setText(pick(rng, randomCharacters) + QStringLiteral("\r\n") +
                                                  pick(rng, randomCharacters));
            what = QStringLiteral("clipboard set from outside");
        } else if (w->pnlSelect->isVisible()) {
            if (w->lstSelect->count() > 0 && rng.bounded(3) != 0) {
                const int row = int(rng.bounded(quint32(w->lstSelect->count())));
                w->lstSelect->scrollToRow(row);
                what = QStringLiteral("pick \"%1\"").arg(w->lstSelect->text(row));
                cursorInView = true;
                QTest::mouseClick(w->lstSelect->viewport(), Qt::LeftButton, {},
                                  w->lstSelect->rowRect(row).center());
            } else {
                what = QStringLiteral("list closed");
                QTest::mouseClick(w->btnSelCancel, Qt::LeftButton);
            }
        } else {
            what = QStringLiteral("save and reload");
            if (const QString problem = saveReloadProblem(w->text, w->workspace, "walk"); !problem.isEmpty())
                QFAIL(qPrintable(log.failure(seed, step, problem)));
        }
        log.add(step, what);
        QString problem = textModelProblem(w->text, cursorInView);
        if (problem.isEmpty())
            problem = codePageProblem(*w, labelCurrent);
        if (!problem.isEmpty())
            QFAIL(qPrintable(log.failure(
                seed, step, problem + QStringLiteral("\ntext: ") + spelledOut(w->text.codeLines))));
        // Long walks grow the text without end (select all, copy, paste); a fresh start
        // keeps each step quick.
        if (w->text.lineCount() > 400 || w->text.cursorLine().size() > 2000) {
            log.add(step, QStringLiteral("New"));
            QTest::mouseClick(w->btTextNew, Qt::LeftButton);
            labelCurrent = false;
        }
    }

    // Every step of the walk is taken back by "Un", then made again by "Rd": to the newest
    // step, which lies past the walk's end when the walk ended with undos.
    for (int presses = 0; w->text.codeLines.history().canRedo() && presses <= steps; ++presses)
        w->dispatchKey(QStringLiteral("Rd"));
    const QStringList endLines = w->text.codeLines;
    const std::pair<QString, QStringList> ends[] = {{QStringLiteral("Un"), startLines},
                                                    {QStringLiteral("Rd"), endLines}};
    for (const auto& [caption, expected] : ends) {
        const auto& history = w->text.codeLines.history();
        for (int presses = 0; caption == u"Un" ? history.canUndo() : history.canRedo(); ++presses) {
            if (presses > steps + 1)
                QFAIL(qPrintable(log.failure(seed, steps, QStringLiteral("\"%1\" never ends").arg(caption))));
            w->dispatchKey(caption);
        }
        if (w->text.codeLines.toList() != expected)
            QFAIL(qPrintable(
                log.failure(seed, steps,
                            QStringLiteral("after \"%1\" until nothing changes: %2, expected %3")
                                .arg(caption, spelledOut(w->text.codeLines), spelledOut(expected)))));
    }

    // The walk's text through the real Save button and the file chooser.
    {
        const QStringList before = w->text.codeLines;
        messages.messages.clear();
        w->edtFile->setText(QStringLiteral("walked"));
        QTest::mouseClick(w->btTextSave, Qt::LeftButton);
        QCOMPARE(messages.messages, QStringList{"Saved."});
        QTest::mouseClick(w->btTextNew, Qt::LeftButton);
        QTest::mouseClick(w->btTextOpen, Qt::LeftButton);
        const QList<QListWidgetItem*> items = w->lstBasfiles->findItems("walked", Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        w->lstBasfiles->setCurrentItem(items.front());
        QTest::mouseClick(w->btTextOk, Qt::LeftButton);
        QCOMPARE(spelledOut(w->text.codeLines), spelledOut(before));
    }
}

void TestRandomWalks::spritePageWalk()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    w->TabControl1->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QRandomGenerator rng(seed);
    StepLog log;
    const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());

    // Every seed walks a sheet of another cell size, set as a user does on the System page.
    const int sizes[] = {16, 5, 1, 8, 32};
    const int cellSize = sizes[(seed + 4) % 5];
    if (cellSize != 16) {
        w->edtSpriteSize->setText(QString::number(cellSize));
        QTest::mouseClick(w->btApply, Qt::LeftButton);
        QCOMPARE(messages.messages, QStringList{"Done."});
        QCOMPARE(w->sheet.cellWidth(), cellSize);
    }

    // The walk's holds on "Un" last until the next turn of the event loop, not half a
    // second, so thousands of steps stay quick; the button works the same at any hold time.
    w->redoHold->setInterval(0);
    // The sheet alone, and with the current cell.
    const auto sheetContent = [&w] {
        return QStringLiteral("%1 cells, %2")
            .arg(w->sheet.cellCount())
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(w->sheet.sheetStore(), QCryptographicHash::Sha1).toHex()));
    };
    const auto sheetState = [&w, &sheetContent] {
        return QStringLiteral("cell %1 of %2").arg(w->sprite.currentCell).arg(sheetContent());
    };
    const QString startContent = sheetContent();

    const QList<QPushButton*> buttons = {
        w->btGraAdd,    w->btGraDel,    w->btGraBack,   w->btGraNext,   w->btGraCopy,
        w->btGraPaste,  w->btGraPaint,  w->btGraRotate, w->btGraFlipV,  w->btGraFlipH,
        w->btGraShiftU, w->btGraShiftR, w->btGraShiftD, w->btGraShiftL, w->btGraNew,
    };
    for (int step = 0; step < steps; ++step) {
        const quint32 kind = rng.bounded(100);
        QString what;
        const QString before = sheetState();
        const QByteArray storeBefore = w->sheet.sheetStore();
        bool movedInHistory = false; // the step was an undo or redo itself
        if (kind < 42) {
            QPushButton* button = pick(rng, buttons);
            what = QStringLiteral("button \"%1\"").arg(button->text());
            movedInHistory = button == w->btGraShiftL;
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (kind < 45) {
            what = QStringLiteral("long press on \"Un\"");
            movedInHistory = true;
            holdUndoButton(*w);
        } else if (kind < 72) {
            // Two fingers never paint: what the first one drew is taken back.
            const qsizetype stepsBefore = w->sheet.history().stepCount();
            what = QStringLiteral("canvas touch with %1: ").arg(penKindCaption(w->sprite.penKind)) +
                   touchGesture(rng, w->pntMain, touchScreen.get(), 0);
            if (what.contains(u"second") &&
                (w->sheet.sheetStore() != storeBefore || w->sheet.history().stepCount() != stepsBefore)) {
                log.add(step, what);
                QFAIL(qPrintable(log.failure(seed, step, QStringLiteral("two fingers changed the sheet"))));
            }
        } else if (kind < 74) {
            const QPoint p = randomPointIn(rng, w->pntMain);
            const int delta = (int(rng.bounded(5)) - 2) * 120;
            what = QStringLiteral("Ctrl + wheel %1 at %2,%3").arg(delta).arg(p.x()).arg(p.y());
            ctrlWheel(w->pntMain, p, delta);
        } else if (kind < 80) {
            const QPoint p = randomPointIn(rng, w->pntMain, 10);
            QTest::mousePress(w->pntMain, Qt::LeftButton, {}, p);
            QStringList path;
            for (int moves = int(rng.bounded(4)); moves > 0; --moves) {
                const QPoint q = randomPointIn(rng, w->pntMain, 10);
                path.append(QStringLiteral("%1,%2").arg(q.x()).arg(q.y()));
                moveWithButton(w->pntMain, q);
            }
            QTest::mouseRelease(w->pntMain, Qt::LeftButton, {}, p);
            what = QStringLiteral("canvas press at %1,%2 %3 with colour %4, drag over %5")
                       .arg(p.x())
                       .arg(p.y())
                       .arg(penKindCaption(w->sprite.penKind))
                       .arg(w->sprite.currentColour)
                       .arg(path.join(u' '));
        } else if (kind < 95) {
            const QPoint p = randomPointIn(rng, w->pntColor, 10);
            what = QStringLiteral("strip press at %1").arg(p.x());
            QTest::mouseClick(w->pntColor, Qt::LeftButton, {}, p);
        } else {
            what = QStringLiteral("preview press");
            QTest::mouseClick(w->pntView, Qt::LeftButton, {}, randomPointIn(rng, w->pntView));
        }
        log.add(step, what);
        QString problem = sheetProblem(w->sheet, w->sprite);
        if (problem.isEmpty() &&
            w->lblCel->text() !=
                QStringLiteral("%1/%2").arg(w->sprite.currentCell).arg(w->sheet.cellCount() - 1))
            problem = QStringLiteral("cell label %1").arg(w->lblCel->text());
        if (problem.isEmpty() && (w->btGraPaint->text() != penKindCaption(w->sprite.penKind) ||
                                  w->btGraShiftR->text() != shiftDirectionCaption(w->sprite.shiftDirection) ||
                                  w->btGraShiftL->text() != u"Un"))
            problem = QStringLiteral("tool captions %1, %2, %3")
                          .arg(w->btGraPaint->text(), w->btGraShiftR->text(), w->btGraShiftL->text());
        if (problem.isEmpty() && step % 20 == 0)
            problem = spriteRoundTripProblem(w->sheet);
        // Whatever changed the sheet was one step: "Un" puts back the sheet and the cell as
        // they were, and "Rd" makes the step again.
        const QString after = sheetState();
        const bool changed = w->sheet.sheetStore() != storeBefore;
        if (problem.isEmpty() && !movedInHistory && changed && rng.bounded(4) == 0) {
            log.add(step, QStringLiteral("undo and redo"));
            QTest::mouseClick(w->btGraShiftL, Qt::LeftButton);
            if (sheetState() != before)
                problem = QStringLiteral("undo gave %1, not %2").arg(sheetState(), before);
            holdUndoButton(*w);
            if (problem.isEmpty() && sheetState() != after)
                problem = QStringLiteral("redo gave %1, not %2").arg(sheetState(), after);
        }
        if (!problem.isEmpty())
            QFAIL(qPrintable(log.failure(seed, step, problem)));
    }
    QVERIFY2(messages.messages.size() <= 1, qPrintable(messages.messages.join(u'\n')));

    // The whole walk back and forth again: "Un" until nothing changes is the sheet it began
    // with, "Rd" until nothing changes the sheet it ended with. The current cell is the one
    // of the first or last step, not where a move between cells left it (a move is no
    // step); each step's cell is checked above.
    const auto pressUntilStill = [&](const std::function<void()>& press) {
        for (;;) {
            const qint64 revision = w->sheet.revision();
            press();
            if (w->sheet.revision() == revision)
                return;
        }
    };
    // Made again to the newest step first: the walk may have ended with undos.
    pressUntilStill([&] { holdUndoButton(*w); });
    const QString end = sheetContent();
    pressUntilStill([&] { QTest::mouseClick(w->btGraShiftL, Qt::LeftButton); });
    QVERIFY2(sheetContent() == startContent,
             qPrintable(log.failure(seed, steps,
                                    QStringLiteral("undoing all gave %1, not %2").arg(sheetContent(), startContent))));
    pressUntilStill([&] { holdUndoButton(*w); });
    QVERIFY2(sheetContent() == end,
             qPrintable(log.failure(seed, steps,
                                    QStringLiteral("redoing all gave %1, not %2").arg(sheetContent(), end))));
    QVERIFY(w->sprite.currentCell >= 0 && w->sprite.currentCell < w->sheet.cellCount());
}

QTEST_MAIN(TestRandomWalks)
#include "test_randomwalks.moc"
