// SPDX-License-Identifier: MIT
#pragma once
// Where the cell lies on the canvas: the zoom (pixelSize, from the size that fits the canvas
// up to maxPixelSize) and, when the zoomed cell is larger than the canvas, which part of it
// shows (viewOffset). Two fingers pinch and pan it, Ctrl + wheel zooms it.

#include <QPoint>
#include <QPointF>
#include <QSize>

class SpriteSheet;
struct SpriteEditing;

constexpr int maxPixelSize = 64;

// The view as two fingers found it when they landed: the zoom, the offset, the point
// between the fingers and their distance.
struct CanvasPinch {
    int pixelSize = 1;
    QPoint viewOffset;
    QPointF centre;
    double distance = 0;
};

// The offset kept so that the cell covers the canvas where it is larger than it, and sits
// at the corner (offset 0) along an axis where it fits.
void clampView(SpriteEditing& editing, const SpriteSheet& sheet, QSize canvas);

// A new fit size (the window was laid out again): the zoom starts afresh if the fit changed,
// else the offset is clamped to the canvas.
void fitView(SpriteEditing& editing, const SpriteSheet& sheet, int fitPixelSize, QSize canvas);

// Two fingers now at centre, distance apart: the zoom follows the ratio of the distances
// since they landed, and the cell point that was between them stays between them. False
// when nothing changed.
bool pinchView(SpriteEditing& editing, const SpriteSheet& sheet, const CanvasPinch& start, QPointF centre,
               double distance, QSize canvas);

// Ctrl + wheel: steps (positive in, negative out) about the canvas point focus, each an
// eighth of the size and at least one unit. False when nothing changed.
bool zoomView(SpriteEditing& editing, const SpriteSheet& sheet, int steps, QPointF focus, QSize canvas);
