// SPDX-License-Identifier: MIT
#include "core/sprite/spritetools.h"

#include "core/sprite/raster.h"
#include "core/sprite/spriteediting.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

// Every tool write and preview is limited to pixels for which this is true.
bool inCell(const SpriteSheet& sheet, QPoint p)
{
    return p.x() >= 0 && p.y() >= 0 && p.x() < sheet.cellWidth() && p.y() < sheet.cellHeight();
}

// The points inside the cell in the current colour; true when one changed.
bool drawPoints(SpriteSheet& sheet, const SpriteEditing& editing, const std::vector<QPoint>& points)
{
    bool changed = false;
    for (const QPoint p : points) {
        if (!inCell(sheet, p) || sheet.pixel(editing.currentCell, p.x(), p.y()) == editing.currentColour)
            continue;
        sheet.setPixel(editing.currentCell, p.x(), p.y(), editing.currentColour);
        changed = true;
    }
    return changed;
}

bool penPress(SpriteSheet& sheet, SpriteEditing& editing, QPoint p)
{
    return drawPoints(sheet, editing, {p});
}

// Joins the last position to this one, so pixels skipped between drag events are drawn too.
bool penDrag(SpriteSheet& sheet, SpriteEditing& editing, QPoint p)
{
    return drawPoints(sheet, editing, linePixels(editing.stroke.last, p));
}

// Always asks for a repaint, even when the pixel already has the colour and the fill does nothing.
bool fillPress(SpriteSheet& sheet, SpriteEditing& editing, QPoint p)
{
    floodFill(sheet, editing.currentCell, p.x(), p.y(), editing.currentColour);
    return true;
}

bool replacePress(SpriteSheet& sheet, SpriteEditing& editing, QPoint p)
{
    replaceColour(sheet, editing.currentCell, p.x(), p.y(), editing.currentColour);
    return true;
}

// Used by the shapes for press and drag: nothing is written until the release.
bool nothingYet(SpriteSheet&, SpriteEditing&, QPoint)
{
    return true; // the preview appears or moves
}

void noRelease(SpriteSheet&, SpriteEditing&) {}

// The shapes draw at the release what their preview showed.
template <std::vector<QPoint> (*shape)(const SpriteEditing&)>
void drawShape(SpriteSheet& sheet, SpriteEditing& editing)
{
    drawPoints(sheet, editing, shape(editing));
}

std::vector<QPoint> lineShape(const SpriteEditing& e)
{
    return linePixels(e.stroke.start, e.stroke.last);
}
std::vector<QPoint> rectangleShape(const SpriteEditing& e)
{
    return rectanglePixels(e.stroke.start, e.stroke.last, false);
}
std::vector<QPoint> filledShape(const SpriteEditing& e)
{
    return rectanglePixels(e.stroke.start, e.stroke.last, true);
}
std::vector<QPoint> ellipseShape(const SpriteEditing& e)
{
    return ellipsePixels(e.stroke.start, e.stroke.last);
}

// "Se": a press inside the selection lifts it to be moved; anywhere else it is set down
// and a new rectangle is marked from here.
bool selectPress(SpriteSheet& sheet, SpriteEditing& editing, QPoint p)
{
    if (editing.selection.exists() && editing.selection.rect.contains(p)) {
        liftSelection(sheet, editing);
        // Returns false because lifting alone changes nothing on screen.
        editing.stroke.moving = true;
        return false;
    }
    setDownSelection(editing);
    // QRect(p, p) is one pixel, so a press alone marks a 1 x 1 rectangle.
    editing.selection.rect = QRect(p, p);
    return true;
}

bool selectDrag(SpriteSheet& sheet, SpriteEditing& editing, QPoint p)
{
    SheetSelection& s = editing.selection;
    if (editing.stroke.moving) {
        // The offset is measured from the press, not added up per event. Example: press at (5, 5)
        // with the rect at (4, 4), dragged to (7, 6), puts the top-left at (6, 5).
        s.rect.moveTopLeft(editing.stroke.selectionAtPress.rect.topLeft() + p - editing.stroke.start);
        stampSelection(sheet, editing);
    } else {
        const QPoint a = editing.stroke.start;
        // Corners are ordered so any drag direction works, and the result is clipped to the cell.
        // Example: start (3, 3) to p (1, 5) gives 3 x 3 at (1, 3).
        s.rect = QRect(QPoint(std::min(a.x(), p.x()), std::min(a.y(), p.y())),
                       QPoint(std::max(a.x(), p.x()), std::max(a.y(), p.y()))) &
                 QRect(0, 0, sheet.cellWidth(), sheet.cellHeight());
    }
    return true;
}

void selectRelease(SpriteSheet& sheet, SpriteEditing& editing)
{
    if (editing.stroke.moving) {
        // Cuts off whatever the move pushed past the edge before the step closes.
        cropSelection(sheet, editing);
        return;
    }
    // A tap marks nothing: it only sets the old selection down.
    if (editing.stroke.start == editing.stroke.last)
        setDownSelection(editing);
}

// Rows follow the cycle order. Only Fl and Rp have once set and no drag, so they act at the press
// alone.
constexpr SpriteTool tools[] = {
    {"Pn", penPress, penDrag, noRelease, nullptr, false},
    {"Fl", fillPress, nullptr, noRelease, nullptr, true},
    {"Rp", replacePress, nullptr, noRelease, nullptr, true},
    {"Ln", nothingYet, nothingYet, drawShape<lineShape>, lineShape, false},
    {"Rc", nothingYet, nothingYet, drawShape<rectangleShape>, rectangleShape, false},
    {"Rf", nothingYet, nothingYet, drawShape<filledShape>, filledShape, false},
    {"Ov", nothingYet, nothingYet, drawShape<ellipseShape>, ellipseShape, false},
    {"Se", selectPress, selectDrag, selectRelease, nullptr, false},
};
// Ties selectTool and the table's length together, so adding a row needs both to change.
static_assert(std::size(tools) == selectTool + 1 && tools[selectTool].caption[0] == 'S');

} // namespace

std::span<const SpriteTool> spriteTools()
{
    return tools;
}

const SpriteTool& currentTool(const SpriteEditing& editing)
{
    // An out-of-range penKind falls back to row 0, the Pen.
    return tools[editing.penKind < std::size(tools) ? editing.penKind : 0];
}

QString penKindCaption(int penKind)
{
    // A negative or too-large index gives row 0's caption.
    return QLatin1String(tools[penKind >= 0 && size_t(penKind) < std::size(tools) ? penKind : 0].caption);
}

void nextPenKind(SpriteEditing& editing)
{
    if (editing.penKind == selectTool)
        setDownSelection(editing);
    // Wraps after the last row: 7 goes back to 0.
    editing.penKind = std::uint8_t(size_t(editing.penKind) + 1 >= std::size(tools) ? 0 : editing.penKind + 1);
}

std::optional<QPoint> canvasPixelAt(const SpriteSheet& sheet, const SpriteEditing& editing, double x,
                                    double y)
{
    const int z = editing.pixelSize;
    x -= editing.viewOffset.x();
    y -= editing.viewOffset.y();
    // The left and top edges themselves are outside, except at one unit per pixel, where they
    // are the only way to reach the first column and row.
    const double edge = z == 1 ? -1.0 : 0.0;
    // Example: pixelSize 4 and offset x 10: x = 10 gives 0, which is not above the edge, so it is
    // outside; 10.5 gives pixel 0; 14 gives pixel 1. A pixelSize below 1 gives nothing.
    if (z < 1 || !(x > edge && y > edge && x >= 0 && y >= 0 && x < double(sheet.cellWidth()) * z &&
                   y < double(sheet.cellHeight()) * z))
        return std::nullopt;
    return QPoint(int(x) / z, int(y) / z);
}

QPoint canvasPointAt(const SpriteEditing& editing, double x, double y)
{
    const double z = std::max(1, editing.pixelSize);
    // floor, not truncation, so a position just left of the cell gives -1 and not 0. Example: -0.5
    // / 4 gives -1. A pixelSize below 1 counts as 1.
    return QPoint(int(std::floor((x - editing.viewOffset.x()) / z)),
                  int(std::floor((y - editing.viewOffset.y()) / z)));
}

std::optional<std::uint8_t> stripColourAt(double x, int stripHeight)
{
    if (stripHeight < 1 || x < 0)
        return std::nullopt;
    // Each swatch is stripHeight wide. Example: stripHeight 20, x = 45 gives swatch 2; x = 320
    // gives 16, which is past the last swatch.
    const int index = int(x) / stripHeight;
    if (index > 15)
        return std::nullopt;
    return std::uint8_t(index);
}

namespace {

void startStroke(SpriteSheet& sheet, SpriteEditing& editing, QPoint p)
{
    // A gesture whose release never came ends here, before the next one begins.
    sheet.endStep(editing.place());
    sheet.beginStep(editing.place());
    // The selection at the press is kept for cancelStroke to restore and for selectDrag to measure
    // moves from.
    editing.stroke = CanvasStroke{true, false, p, p, editing.selection};
}

} // namespace

bool pressCanvas(SpriteSheet& sheet, SpriteEditing& editing, int px, int py)
{
    const QPoint p(px, py);
    startStroke(sheet, editing, p);
    return currentTool(editing).press(sheet, editing, p);
}

bool dragCanvas(SpriteSheet& sheet, SpriteEditing& editing, int px, int py)
{
    const QPoint p(px, py);
    const SpriteTool& tool = currentTool(editing);
    if (!editing.stroke.active) {
        // Fill and Replace act on a press only; a drag entering the cell starts the others.
        if (tool.once || !inCell(sheet, p))
            return false;
        startStroke(sheet, editing, p);
        return tool.press(sheet, editing, p);
    }
    // A repeated pixel gives no work; Fill and Replace have no drag.
    if (p == editing.stroke.last || !tool.drag)
        return false;
    const bool changed = tool.drag(sheet, editing, p);
    // Updated after the tool runs, so penDrag draws from the previous position.
    editing.stroke.last = p;
    return changed;
}

void endStroke(SpriteSheet& sheet, SpriteEditing& editing)
{
    if (editing.stroke.active) {
        const SpriteTool& tool = currentTool(editing);
        // Runs before endStep, so a shape drawn at the release belongs to the gesture's step.
        tool.release(sheet, editing);
        // Fill and Replace hand back to the Pen once their gesture is done; a cancelled
        // one leaves the tool as it was.
        if (tool.once)
            editing.penKind = 0;
        editing.stroke = CanvasStroke{};
    }
    // Called even with no stroke active; it closes a step left open, if there is one.
    sheet.endStep(editing.place());
}

bool cancelStroke(SpriteSheet& sheet, SpriteEditing& editing)
{
    if (!editing.stroke.active)
        return false;
    sheet.cancelStep();
    // Restores the rect and any lifted pixels and under, so a cancelled move leaves the selection
    // as it was.
    editing.selection = editing.stroke.selectionAtPress;
    editing.stroke = CanvasStroke{};
    return true;
}

std::vector<QPoint> strokePreview(const SpriteSheet& sheet, const SpriteEditing& editing)
{
    const SpriteTool& tool = currentTool(editing);
    if (!editing.stroke.active || !tool.preview)
        return {};
    std::vector<QPoint> points = tool.preview(editing);
    // Shapes may reach past the edge during a drag; only the pixels that fall in the cell are
    // shown.
    std::erase_if(points, [&sheet](QPoint p) { return !inCell(sheet, p); });
    return points;
}

void floodFill(SpriteSheet& sheet, int cellIndex, int x, int y, std::uint8_t colour)
{
    const int w = sheet.cellWidth();
    const int h = sheet.cellHeight();
    const std::uint8_t old = sheet.pixel(cellIndex, x, y);
    // Also needed for correctness: filled pixels would still match old, and the fill would never
    // finish.
    if (old == colour)
        return;
    // One write access for the whole fill, so a step saves the slot once.
    std::uint8_t* cell = reinterpret_cast<std::uint8_t*>(sheet.cellForWriting(cellIndex));
    const auto at = [&](int px, int py) -> std::uint8_t& { return cell[py * w + px]; };

    // A position enters at most twice (once from the row above, once from the row below),
    // so the queue never holds more than twice the area; it grows instead of wrapping.
    std::vector<QPoint> fillQueue;
    fillQueue.reserve(64);
    fillQueue.push_back({x, y});
    // Each run of old-coloured pixels within [a, b] on row yr gets one seed: its rightmost pixel.
    // Example: O O X O O O across 0..5 gives seeds at 1 and 5.
    const auto scanRow = [&](int yr, int a, int b) {
        while (a <= b) {
            while (a <= b && at(a, yr) != old)
                ++a;
            if (a > b)
                return;
            while (a <= b && at(a, yr) == old)
                ++a;
            fillQueue.push_back({a - 1, yr});
        }
    };

    // The queue is read by index and never popped, so positions are taken first in, first out.
    for (std::size_t next = 0; next < fillQueue.size(); ++next) {
        const QPoint p = fillQueue[next];
        const int py = p.y();
        // A seed may have been filled already by a span from another seed.
        if (at(p.x(), py) != old)
            continue;
        int r = p.x();
        // The span is widened over the whole row and may reach past the parent span's l..r.
        while (r < w - 1 && at(r + 1, py) == old)
            ++r;
        int l = p.x();
        while (l > 0 && at(l - 1, py) == old)
            --l;
        for (int i = l; i <= r; ++i)
            at(i, py) = colour;
        if (py - 1 >= 0)
            scanRow(py - 1, l, r);
        if (py + 1 <= h - 1)
            scanRow(py + 1, l, r);
    }
}

void replaceColour(SpriteSheet& sheet, int cellIndex, int x, int y, std::uint8_t colour)
{
    const std::uint8_t old = sheet.pixel(cellIndex, x, y);
    // Returns before cellForWriting, so a no-op replace counts no revision and clears no history.
    if (old == colour)
        return;
    char* cell = sheet.cellForWriting(cellIndex);
    for (int i = 0; i < sheet.cellBytes(); ++i)
        if (std::uint8_t(cell[i]) == old)
            cell[i] = char(colour);
}
