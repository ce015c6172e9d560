// SPDX-License-Identifier: MIT
#include "ui/sprite/spriterender.h"

#include "core/sprite/spriteediting.h"
#include "core/sprite/spritetools.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const QColor crossGrey(0x77, 0x77, 0x77);
const QColor checkerDark(0x33, 0x33, 0x33);
const QColor checkerLight(0x66, 0x66, 0x66);

// Fills the rectangle from (left, top) up to (right, bottom), edges excluded at the right
// and bottom; an empty or inverted one paints nothing.
void fillEdges(QPainter& painter, int left, int top, int right, int bottom, const QColor& colour)
{
    if (right > left && bottom > top)
        painter.fillRect(QRect(left, top, right - left, bottom - top), colour);
}

QColor paletteColour(const SpriteEditing& editing, std::uint8_t index)
{
    return QColor::fromRgb(editing.palette[index & 0x0F]);
}

} // namespace

namespace {

// What one unit of a pixel square shows, by its column c and row r within the square of
// side z: a pixel of a colour fills z - 2 units each way; colour 0 is a checker of four
// quarters with a one-unit gap between them; the rest is the gap between squares.
enum class Unit { Colour, Dark, Light, Gap };

Unit unitAt(bool coloured, int c, int r, int z)
{
    const int h = z / 2;
    if (c >= z - 2 || r >= z - 2)
        return Unit::Gap;
    if (coloured)
        return Unit::Colour;
    if (c == h - 1 || r == h - 1)
        return Unit::Gap;
    return (c < h - 1) == (r < h - 1) ? Unit::Dark : Unit::Light;
}

// The canvas as one image, unit for unit: the rows of a pixel square repeat in at most four
// kinds (upper quarters, the gap between the quarters, lower quarters, the gap below), so
// each canvas row is built once per kind and copied down; the cross goes into the gaps.
QImage canvasImage(const SpriteSheet& sheet, const SpriteEditing& editing, const QRect& area, QRgb ground)
{
    const int z = editing.pixelSize;
    const int w = sheet.cellWidth();
    const int cell = editing.currentCell;
    const int crossX = (w * z) / 2 - 1;
    const int crossY = (sheet.cellHeight() * z) / 2 - 1;
    const QRgb grey = crossGrey.rgb();
    QImage image(area.size(), QImage::Format_RGB32);
    const auto colourOf = [&](Unit u, std::uint8_t v, QRgb gap) {
        switch (u) {
        case Unit::Colour: return editing.palette[v & 0x0F];
        case Unit::Dark: return checkerDark.rgb();
        case Unit::Light: return checkerLight.rgb();
        default: return gap;
        }
    };
    std::vector<QRgb> patterns(size_t(16 * z));
    int builtRow = -1; // the canvas row the last built line stands for, by cell row and kind
    int builtKind = -1;
    for (int Y = area.top(); Y <= area.bottom(); ++Y) {
        const int y = Y / z;
        const int r = Y % z;
        const int kind = r >= z - 2 ? 3 : r < z / 2 - 1 ? 0 : r == z / 2 - 1 ? 1 : 2;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(Y - area.top()));
        if (Y != crossY && y == builtRow && kind == builtKind) {
            std::memcpy(line, image.constScanLine(Y - area.top() - 1), size_t(area.width()) * sizeof(QRgb));
            continue;
        }
        const QRgb gap = Y == crossY ? grey : ground;
        const std::uint8_t* pixels =
            reinterpret_cast<const std::uint8_t*>(sheet.cellData(cell).data()) + qsizetype(y) * w;
        // Along a row of one kind every square of a colour looks the same: its units are
        // built once for each of the sixteen colours and copied into place.
        for (int v = 0; v < 16; ++v)
            for (int c = 0; c < z; ++c)
                patterns[size_t(v * z + c)] = colourOf(unitAt(v != 0, c, r, z), std::uint8_t(v), gap);
        for (int x = area.left() / z; x * z <= area.right(); ++x) {
            const QRgb* pattern = patterns.data() + (pixels[x] & 0x0F) * z;
            const int from = std::max(0, area.left() - x * z); // the part of the square on the area
            const int to = std::min(z, area.right() + 1 - x * z);
            std::memcpy(line + x * z + from - area.left(), pattern + from, size_t(to - from) * sizeof(QRgb));
        }
        if (crossX >= area.left() && crossX <= area.right() &&
            unitAt(pixels[crossX / z] != 0, crossX % z, r, z) == Unit::Gap)
            line[crossX - area.left()] = grey;
        // The cross row is built apart, so the row after it is built afresh too.
        builtRow = Y == crossY ? -1 : y;
        builtKind = kind;
    }
    return image;
}

} // namespace

void paintSpriteCanvas(QPainter& painter, const SpriteSheet& sheet, const SpriteEditing& editing,
                       const QColor& ground)
{
    const int z = editing.pixelSize;
    const int w = sheet.cellWidth();
    const int h = sheet.cellHeight();
    painter.save();
    painter.translate(editing.viewOffset);
    // Only what falls on the device is built and drawn: zoomed in, most of the cell is not.
    const QRect device(-editing.viewOffset, QSize(painter.device()->width(), painter.device()->height()));
    const QRect area = QRect(0, 0, w * z, h * z) & device;
    if (z < 3) {
        // Below 3 units the gaps and quarters would leave nothing to see: the cell is plain
        // squares, colour 0 as the dark grey, which cover the cross. One indexed image scaled
        // without smoothing is exactly those squares.
        QImage image(reinterpret_cast<const uchar*>(sheet.cellData(editing.currentCell).data()), w, h, w,
                     QImage::Format_Indexed8);
        QList<QRgb> table(256);
        for (int i = 0; i < 256; ++i)
            table[i] = i == 0 ? checkerDark.rgb() : editing.palette[i & 0x0F];
        image.setColorTable(table);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(0, 0, w * z, h * z), image);
    } else if (!area.isEmpty()) {
        painter.drawImage(area.topLeft(), canvasImage(sheet, editing, area, ground.rgb()));
    }

    // The shape the gesture would draw, in the colour it would draw with, whole squares.
    const QColor colour = QColor::fromRgb(editing.palette[editing.currentColour & 0x0F]);
    const int side = z < 3 ? z : z - 2;
    for (const QPoint p : strokePreview(sheet, editing))
        painter.fillRect(QRect(p.x() * z, p.y() * z, side, side), colour);

    if (editing.selection.exists()) {
        // Dashes of both greys, so the frame shows on any colour.
        const QRect frame(editing.selection.rect.x() * z, editing.selection.rect.y() * z,
                          editing.selection.rect.width() * z - 1, editing.selection.rect.height() * z - 1);
        QPen pen(Qt::white, 1, Qt::SolidLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawRect(frame);
        pen.setColor(Qt::black);
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.drawRect(frame);
    }
    painter.restore();
}

void paintPaletteStrip(QPainter& painter, const SpriteEditing& editing, int stripHeight)
{
    const int s = stripHeight;
    const int h = s / 2;
    const int m = editing.currentColour == 0 ? 0 : 2;
    fillEdges(painter, m, m, h, h, checkerDark);
    fillEdges(painter, h, h, s - m, s - m, checkerDark);
    fillEdges(painter, h, m, s - m, h, checkerLight);
    fillEdges(painter, m, h, h, s - m, checkerLight);
    for (int i = 1; i < 16; ++i) {
        const QColor colour = paletteColour(editing, std::uint8_t(i));
        if (i == editing.currentColour)
            fillEdges(painter, i * s, 0, i * s + s - 2, s - 2, colour);
        else
            fillEdges(painter, i * s + 2, 2, i * s + s - 4, s - 4, colour);
    }
}

void paintSpritePreview(QPainter& painter, const SpriteSheet& sheet, const SpriteEditing& editing)
{
    // One image drawn unsmoothed is the same as one filled unit square per pixel, at a
    // fraction of the cost for large cells.
    QImage image(sheet.cellWidth(), sheet.cellHeight(), QImage::Format_RGB32);
    for (int y = 0; y < sheet.cellHeight(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < sheet.cellWidth(); ++x)
            line[x] = editing.palette[sheet.pixel(editing.currentCell, x, y) & 0x0F];
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, sheet.cellWidth(), sheet.cellHeight()), image);
}
