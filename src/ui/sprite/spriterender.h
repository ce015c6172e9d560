// SPDX-License-Identifier: MIT
#pragma once
// Painting of the three views of the current sprite cell: the magnified canvas, the palette
// strip and the true-colour preview. They paint into any QPainter, so a test can paint into
// a QImage; they change nothing.

class QColor;
class QPainter;
class SpriteSheet;
struct SpriteEditing;

// The current cell at pixelSize per pixel from viewOffset on, colour 0 as a checker, the
// gaps between the squares in ground with the grey centre cross in them; over it the
// preview of the gesture in progress and the dashed frame of the selection. Only the part
// of the cell that falls on the painter's device is painted.
void paintSpriteCanvas(QPainter& painter, const SpriteSheet& sheet, const SpriteEditing& editing,
                       const QColor& ground);

// Sixteen swatches of stripHeight units, the current colour larger, colour 0 as a checker.
void paintPaletteStrip(QPainter& painter, const SpriteEditing& editing, int stripHeight);

// One unit per pixel in the painter's units, colour 0 in its true colour; the window draws
// it at scale 2.
void paintSpritePreview(QPainter& painter, const SpriteSheet& sheet, const SpriteEditing& editing);
