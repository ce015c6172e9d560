// SPDX-License-Identifier: MIT
#include "core/sprite/canvasview.h"

#include "core/sprite/spriteediting.h"

#include <algorithm>
#include <cmath>

namespace {

// The offset along one axis: 0 when the content fits the view; otherwise kept between view -
// content (far edge flush) and 0. With content 300 and view 200, -150 becomes -100.
int clampAxis(int offset, int content, int view)
{
    if (content <= view)
        return 0;
    return std::clamp(offset, view - content, 0);
}

// The zoom z with the cell point under focus kept under focus.
bool zoomAbout(SpriteEditing& editing, const SpriteSheet& sheet, int z, QPoint startOffset, int startSize,
               QPointF startFocus, QPointF focus, QSize canvas)
{
    // The max keeps the upper bound no lower than the fit size, so std::clamp gets a valid range.
    z = std::clamp(z, editing.fitPixelSize, std::max(editing.fitPixelSize, maxPixelSize));
    const double scale = double(z) / startSize;
    const QPoint before = editing.viewOffset;
    const int sizeBefore = editing.pixelSize;
    editing.pixelSize = z;
    // The cell point under startFocus is scaled and placed under focus. From offset 0 at size 4 to
    // z 8, a focus at 40 gives offset 40 - 40 * 2 = -40.
    editing.viewOffset = QPoint(int(std::lround(focus.x() - (startFocus.x() - startOffset.x()) * scale)),
                                int(std::lround(focus.y() - (startFocus.y() - startOffset.y()) * scale)));
    // Near an edge this clamp can move the point away from the focus.
    clampView(editing, sheet, canvas);
    return editing.pixelSize != sizeBefore || editing.viewOffset != before;
}

} // namespace

void clampView(SpriteEditing& editing, const SpriteSheet& sheet, QSize canvas)
{
    editing.viewOffset =
        QPoint(clampAxis(editing.viewOffset.x(), sheet.cellWidth() * editing.pixelSize, canvas.width()),
               clampAxis(editing.viewOffset.y(), sheet.cellHeight() * editing.pixelSize, canvas.height()));
}

void fitView(SpriteEditing& editing, const SpriteSheet& sheet, int fitPixelSize, QSize canvas)
{
    // The view is reset only when the fit changes or the zoom is below it. Otherwise the user's
    // zoom and pan are kept.
    if (fitPixelSize != editing.fitPixelSize || editing.pixelSize < fitPixelSize) {
        editing.fitPixelSize = fitPixelSize;
        editing.pixelSize = fitPixelSize;
        editing.viewOffset = {};
    }
    clampView(editing, sheet, canvas);
}

bool pinchView(SpriteEditing& editing, const SpriteSheet& sheet, const CanvasPinch& start, QPointF centre,
               double distance, QSize canvas)
{
    // Fingers that landed on one spot give no ratio: they only pan.
    const double ratio = start.distance > 1 && distance > 1 ? distance / start.distance : 1.0;
    // Each move scales from the pinch's start rather than from the last move, so rounding does not
    // build up.
    const int z = int(std::lround(start.pixelSize * ratio));
    return zoomAbout(editing, sheet, z, start.viewOffset, start.pixelSize, start.centre, centre, canvas);
}

bool zoomView(SpriteEditing& editing, const SpriteSheet& sheet, int steps, QPointF focus, QSize canvas)
{
    int z = editing.pixelSize;
    for (int i = 0; i < std::abs(steps); ++i)
        z += (steps > 0 ? 1 : -1) * std::max(1, z / 8);
    return zoomAbout(editing, sheet, z, editing.viewOffset, editing.pixelSize, focus, focus, canvas);
}
