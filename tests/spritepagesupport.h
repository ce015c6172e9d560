// SPDX-License-Identifier: MIT
#pragma once
// Sprite page helpers for the widget suites: the window on the Sprite page, its buttons by
// caption, drawing by pointer with colours from the strip, and the files of the sprite
// folder.

#include "spritesupport.h"
#include "uisupport.h"

#include <QColor>
#include <QTabBar>

inline std::unique_ptr<TfrmMain> startOnSpritePage(WindowSinks sinks = desktopSinks())
{
    auto w = startWindow(std::move(sinks));
    w->TabControl1->setCurrentIndex(1);
    if (!QTest::qWaitForWindowExposed(w.get()))
        qFatal("window not exposed");
    return w;
}

inline QPushButton* button(TfrmMain& w, const QString& caption)
{
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == caption && b->isVisible())
            return b;
    qFatal("no button %s", qPrintable(caption));
}

inline void click(TfrmMain& w, const QString& captions)
{
    for (const QString& caption : captions.split(u' ', Qt::SkipEmptyParts))
        QTest::mouseClick(button(w, caption), Qt::LeftButton);
}

// Picks colour c from the strip (0 from the preview).
inline void pickColour(TfrmMain& w, int c)
{
    if (c == 0)
        QTest::mouseClick(w.pntView, Qt::LeftButton, {}, QPoint(3, 3));
    else
        QTest::mouseClick(w.pntColor, Qt::LeftButton, {}, QPoint(c * w.stripHeight + 5, 5));
}

inline QPoint pixelCentre(const TfrmMain& w, int x, int y)
{
    const int z = w.sprite.pixelSize;
    return {x * z + z / 2, y * z + z / 2};
}

// Colour c, then a press and release on the centre of pixel (x, y).
inline void draw(TfrmMain& w, int c, int x, int y)
{
    pickColour(w, c);
    QTest::mouseClick(w.pntMain, Qt::LeftButton, {}, pixelCentre(w, x, y));
}

inline QColor colourAt(QWidget* surface, int x, int y)
{
    return surface->grab().toImage().pixelColor(x, y);
}

inline QString spriteFile(const TempHome& home, const QString& name)
{
    return home.workspace() + "spfiles/" + name;
}

inline QByteArray header(int w, int h, int n)
{
    return QByteArray(1, char(w)) + char(h) + char(n);
}
