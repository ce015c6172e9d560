// SPDX-License-Identifier: MIT
#include "ui/app/paintsurface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <QWheelEvent>

PaintSurface::PaintSurface(QWidget* parent) : QWidget(parent)
{
    // The surfaces paint every pixel themselves.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// With no onPaint the surface fills itself black: WA_OpaquePaintEvent means nothing is drawn
// beneath it first, so an unfilled area would show stale pixels.
void PaintSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (onPaint)
        onPaint(painter);
    else
        painter.fillRect(rect(), Qt::black);
}

void PaintSurface::mousePressEvent(QMouseEvent* event)
{
    if (onPress)
        onPress(event);
}

void PaintSurface::mouseMoveEvent(QMouseEvent* event)
{
    if (onMove)
        onMove(event);
}

void PaintSurface::mouseReleaseEvent(QMouseEvent* event)
{
    if (onRelease)
        onRelease(event);
}

void PaintSurface::acceptTouches(std::function<void(QTouchEvent*)> handler)
{
    onTouch = std::move(handler);
    // The attribute is set only here, together with a handler, so a surface without one keeps
    // receiving the mouse events Qt makes from touches.
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void PaintSurface::wheelEvent(QWheelEvent* event)
{
    // Without onWheel the event goes to QWidget, which ignores it so that it passes on to the
    // parent widget.
    if (onWheel)
        onWheel(event);
    else
        QWidget::wheelEvent(event);
}

bool PaintSurface::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // With no touch handler the event falls through to QWidget::event at the end, as any other
        // event does.
        if (!onTouch)
            break;
        onTouch(static_cast<QTouchEvent*>(event));
        // Taken whole: Qt then sends no mouse events made from the touches.
        event->accept();
        return true;
    default: break;
    }
    return QWidget::event(event);
}
