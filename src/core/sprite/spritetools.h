// SPDX-License-Identifier: MIT
#pragma once
// The drawing tools of the sprite canvas acting on the current cell, one row each of a
// table (caption, press, drag, release, preview), and how canvas and strip positions become
// pixels and colours.

#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class SpriteSheet;
struct SpriteEditing;

// One tool of the "Pn" cycle. The gesture's step is open around press, drag and release;
// each returns true when the canvas wants a repaint (the cell or the preview changed).
// Positions are cell pixels, past the edge during a drag.
struct SpriteTool {
    const char* caption;
    bool (*press)(SpriteSheet&, SpriteEditing&, QPoint);
    bool (*drag)(SpriteSheet&, SpriteEditing&, QPoint);
    void (*release)(SpriteSheet&, SpriteEditing&);
    // The pixels the gesture would draw if released now, shown but not yet in the sheet.
    std::vector<QPoint> (*preview)(const SpriteEditing&);
    // Acts at the press alone and hands back to the Pen at the release (Fill, Replace).
    bool once;
};

// "Pn", "Fl", "Rp", "Ln", "Rc", "Rf", "Ov", "Se": the order the tool button cycles through.
std::span<const SpriteTool> spriteTools();
const SpriteTool& currentTool(const SpriteEditing& editing);
constexpr std::uint8_t selectTool = 7;

// The caption of the tool button for a row of the table.
QString penKindCaption(int penKind);

// The next tool in turn; leaving "Se" sets the selection down.
void nextPenKind(SpriteEditing& editing);

// The cell pixel under a canvas position, or nothing outside the drawn grid. A position on
// the left or top edge itself (0) is outside (except at pixel size 1, where it is the first
// column or row), as are positions at W x pixelSize and beyond.
std::optional<QPoint> canvasPixelAt(const SpriteSheet& sheet, const SpriteEditing& editing, double x,
                                    double y);
// The cell pixel under a canvas position, inside the cell or not: where a drag has got to.
QPoint canvasPointAt(const SpriteEditing& editing, double x, double y);

// The colour of the strip swatch under x, or nothing past the sixteenth swatch (the strip
// is as wide as the page, up to 15 units more than 16 swatches).
std::optional<std::uint8_t> stripColourAt(double x, int stripHeight);

// A press on pixel (px, py) with the current tool: it opens the step of the gesture, which
// endStroke closes at the release, so a pen stroke with every pixel of its drag is one step,
// and so is a fill, a shape or a move of the selection. True when the canvas wants a repaint.
bool pressCanvas(SpriteSheet& sheet, SpriteEditing& editing, int px, int py);

// A drag to pixel (px, py), inside the cell or past its edge. The pen draws the line from
// where it was, so a fast stroke leaves no gaps; the shapes move their preview. A drag whose
// press missed the grid starts the gesture where it enters the cell.
bool dragCanvas(SpriteSheet& sheet, SpriteEditing& editing, int px, int py);

// The release that ends a gesture: a shape is drawn, and what it changed becomes one step.
void endStroke(SpriteSheet& sheet, SpriteEditing& editing);

// The gesture in progress taken back: its pixels restored, the selection as it was at the
// press, no step left. True when there was one.
bool cancelStroke(SpriteSheet& sheet, SpriteEditing& editing);

// The pixels of the gesture's preview that fall inside the cell.
std::vector<QPoint> strokePreview(const SpriteSheet& sheet, const SpriteEditing& editing);

// Four-connected scanline fill of the cell from (x, y), positions taken first in,
// first out. The queue grows as needed, so every area is filled whole at any cell size,
// and the work is in proportion to the area filled.
void floodFill(SpriteSheet& sheet, int cell, int x, int y, std::uint8_t colour);

// Every pixel of the cell that has the colour of (x, y), connected or not, becomes colour.
void replaceColour(SpriteSheet& sheet, int cell, int x, int y, std::uint8_t colour);
