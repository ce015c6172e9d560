// SPDX-License-Identifier: MIT
// The painted code view: paints the text model and hands taps and drags to the core,
// applying what their closing step asks.

#include "core/base/atomicfile.h"
#include "core/commands/finishedit.h"
#include "core/editor/viewpinch.h"
#include "ui/app/mainwindow.h"
#include "ui/app/paintsurface.h"
#include "ui/editor/codeaccessible.h"
#include "ui/editor/coderenderer.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <QTouchEvent>

void TfrmMain::repaintCode()
{
    pntProg->update();
}

void TfrmMain::applyEditEffects(const EditEffects& fx)
{
    if (fx.repaint) {
        repaintCode();
        announceCodeCursor(pntProg, text);
    }
    if (fx.showLineNumber)
        lblLine->setText(fx.lineLabel);
}

void TfrmMain::pntProgPaint(QPainter& painter)
{
    paintCode(painter, text, imgFonts, pntProg->size(), codeColours());
}

CodeColours TfrmMain::codeColours()
{
    if (settingsList.value(u"syntax") == u"0")
        return {};
    const ConsoleTarget& target = consoleTargetOrFirst(settingsList.value(u"lang"));
    std::optional<QStringList>& names = preludeNames[size_t(target.lang)];
    if (!names) {
        // A prelude that cannot be read colours no names; Run says what is wrong with it. A
        // pipe in its place is refused without waiting, or the first paint would hang.
        const Result<QByteArray> bytes =
            readWholeFile(workspace.commonFunctionsDir + QLatin1StringView(target.prelude));
        names = bytes ? preludeFunctionNames(target.syntax, QString::fromUtf8(*bytes)) : QStringList();
    }
    SyntaxRules rules;
    rules.language = target.syntax;
    rules.preludeNames = *names;
    syntax.setRules(rules);
    return {&syntax, &imgSyntax};
}

void TfrmMain::pntProgMouseDown(QMouseEvent* event)
{
    // Typing on a hardware keyboard goes back into the code after a tap, whatever field had
    // the focus before.
    setFocus(Qt::MouseFocusReason);
    EditClose close;
    close.path = EditPath::Tap;
    const QPointF p = event->position();
    longPressAt = p;
    longPressed = false;
    longPress->start();
    if (tapCursor(text, p.x(), p.y()))
        applyEditEffects(finishEdit(text, close));
}

void TfrmMain::pntProgLongPress()
{
    EditClose close;
    close.path = EditPath::Tap;
    // The word is under the finger: the view stays where it is.
    close.followCursor = false;
    if (selectWordAt(text, longPressAt.x(), longPressAt.y())) {
        longPressed = true;
        applyEditEffects(finishEdit(text, close));
    }
}

void TfrmMain::pntProgMouseMove(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // A finger never rests exactly still: a press counts as held until it moves as far
    // as a drag must.
    if ((event->position() - longPressAt).manhattanLength() >=
        QGuiApplication::styleHints()->startDragDistance())
        longPress->stop();
    if (longPressed)
        return;
    EditClose close;
    close.path = EditPath::Drag;
    const QPointF p = event->position();
    if (dragView(text, drag, p.x(), p.y()))
        applyEditEffects(finishEdit(text, close));
}

void TfrmMain::pntProgMouseUp(QMouseEvent*)
{
    longPress->stop();
    longPressed = false;
    drag.active = false;
}

void TfrmMain::pntProgTouch(QTouchEvent* event)
{
    QList<const QEventPoint*> down;
    for (const QEventPoint& p : event->points())
        if (p.state() != QEventPoint::Released)
            down.append(&p);
    const bool over = event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel;
    if (!codePinch && down.size() >= 2) {
        // The first finger's drag of the view ends; the two now size the text.
        drag.active = false;
        codePinch = CodePinch{settingsList.intValue(u"width").value_or(32),
                              QLineF(down[0]->position(), down[1]->position()).length()};
    }
    if (codePinch) {
        if (over) {
            codePinch.reset();
            return;
        }
        if (down.size() < 2)
            return;
        const int columns = pinchedColumns(codePinch->columns, codePinch->distance,
                                           QLineF(down[0]->position(), down[1]->position()).length());
        if (columns == settingsList.intValue(u"width").value_or(32))
            return;
        // As Apply stores a new width: the setting, its field on the System page, the layout.
        settingsList.setValue(QStringLiteral("width"), QString::number(columns));
        edtWidth->setText(QString::number(columns));
        layoutControls();
        scrollToCursor(text);
        pntProg->update();
        return;
    }
    if (event->points().isEmpty())
        return;
    // One finger: the mouse events Qt would have made of it.
    const QEventPoint& finger = event->points().first();
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons,
                          void (TfrmMain::*handler)(QMouseEvent*)) {
        QMouseEvent mouse(type, finger.position(), finger.globalPosition(), Qt::LeftButton, buttons, {});
        (this->*handler)(&mouse);
    };
    switch (finger.state()) {
    case QEventPoint::Pressed:
        send(QEvent::MouseButtonPress, Qt::LeftButton, &TfrmMain::pntProgMouseDown);
        break;
    case QEventPoint::Released:
        send(QEvent::MouseButtonRelease, Qt::NoButton, &TfrmMain::pntProgMouseUp);
        break;
    default: send(QEvent::MouseMove, Qt::LeftButton, &TfrmMain::pntProgMouseMove); break;
    }
}
