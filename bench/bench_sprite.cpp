// SPDX-License-Identifier: MIT
// The sprite page's costs on the largest cell, beside floors that touch the same pixels in
// a plain loop: flood fill of an open 255 x 255 cell and of a one-pixel maze, a pen stroke
// with its step of history (and the bytes that step holds) at cell sizes 16 and 255, and
// the canvas paint at cell sizes 16, 64 and 255.

#include "benchsupport.h"

#include "core/sprite/spriteediting.h"
#include "core/sprite/spritetools.h"
#include "ui/sprite/spriterender.h"

#include <QImage>
#include <QPainter>

#include <cstring>

namespace {

constexpr int side = 255;

SpriteSheet sheetOf(int size)
{
    SpriteSheet sheet;
    sheet.allocate(size, size);
    return sheet;
}

// A one-pixel maze: walls on every odd row, each with one gap, at the right end on one row
// and at the left on the next, so the one corridor snakes through the whole cell.
void drawMaze(SpriteSheet& sheet)
{
    for (int y = 1; y < side; y += 2) {
        const int gap = (y / 2) % 2 == 0 ? side - 1 : 0;
        for (int x = 0; x < side; ++x)
            if (x != gap)
                sheet.setPixel(0, x, y, 15);
    }
}

void fillOpen(benchmark::State& s)
{
    SpriteSheet sheet = sheetOf(side);
    std::uint8_t colour = 1;
    for (auto _ : s) {
        floodFill(sheet, 0, side / 2, side / 2, colour);
        colour = std::uint8_t(colour % 14 + 1);
    }
    s.counters["pixels"] = side * side;
}

void fillMaze(benchmark::State& s)
{
    SpriteSheet sheet = sheetOf(side);
    drawMaze(sheet);
    std::uint8_t colour = 1;
    for (auto _ : s) {
        floodFill(sheet, 0, 0, 0, colour);
        colour = std::uint8_t(colour % 14 + 1);
    }
    s.counters["pixels"] = (side / 2 + 1) * side + side / 2;
}

// The floor of both fills: every pixel of the cell read and written once, in place.
void floorTouchCell(benchmark::State& s)
{
    SpriteSheet sheet = sheetOf(side);
    std::uint8_t colour = 1;
    char* p = sheet.cellForWriting(0);
    for (auto _ : s) {
        for (int i = 0; i < side * side; ++i)
            if (p[i] != 15)
                p[i] = char(colour);
        benchmark::ClobberMemory();
        colour = std::uint8_t(colour % 14 + 1);
    }
}

constexpr int strokePixels = 20;

// Pixel i of the stroke: along a row, on to the next where the cell is narrower.
QPoint strokePixel(int size, int i)
{
    return {i % size, (size / 2 + i / size) % size};
}

// A pen stroke of 20 pixels, press to release, each a step of the history; the colour
// changes every stroke, so every pixel changes. The counter is what one stroke's step
// holds, beside the bytes of the whole sheet, which a snapshot of it would copy.
void penStroke(benchmark::State& s)
{
    const int size = int(s.range(0));
    SpriteSheet sheet;
    SpriteEditing editing;
    allocateSheet(sheet, editing, size, size);
    const auto stroke = [&] {
        editing.currentColour = std::uint8_t(editing.currentColour % 15 + 1);
        const QPoint first = strokePixel(size, 0);
        pressCanvas(sheet, editing, first.x(), first.y());
        for (int i = 1; i < strokePixels; ++i) {
            const QPoint p = strokePixel(size, i);
            dragCanvas(sheet, editing, p.x(), p.y());
        }
        endStroke(sheet, editing);
    };
    stroke();
    const qsizetype oneStroke = sheet.history().bytes();
    for (auto _ : s)
        stroke();
    s.counters["historyBytesPerStroke"] = double(oneStroke);
    s.counters["sheetBytes"] = double(sheet.sheetStore().size());
}

// The floor of a stroke: the same pixels written into the cell, nothing kept.
void floorStrokePixels(benchmark::State& s)
{
    const int size = int(s.range(0));
    SpriteSheet sheet = sheetOf(size);
    char* cell = sheet.cellForWriting(0);
    std::uint8_t colour = 1;
    for (auto _ : s) {
        colour = std::uint8_t(colour % 15 + 1);
        for (int i = 0; i < strokePixels; ++i) {
            const QPoint p = strokePixel(size, i);
            cell[p.y() * size + p.x()] = char(colour);
        }
        benchmark::ClobberMemory();
    }
}

SpriteSheet canvasSheet(int size)
{
    SpriteSheet sheet = sheetOf(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            sheet.setPixel(0, x, y, std::uint8_t((x ^ y) & 15));
    return sheet;
}

SpriteEditing canvasEditing(int size)
{
    SpriteEditing editing;
    editing.pixelSize = std::max(1, 384 / size);
    return editing;
}

void paintCanvas(benchmark::State& s)
{
    const SpriteSheet sheet = canvasSheet(int(s.range(0)));
    const SpriteEditing editing = canvasEditing(int(s.range(0)));
    QImage image(384, 384, QImage::Format_RGB32);
    for (auto _ : s) {
        QPainter painter(&image);
        paintSpriteCanvas(painter, sheet, editing, Qt::black);
    }
}

// The floor of the canvas: the cell as an indexed image, scaled onto the canvas in one draw.
void floorScaledImage(benchmark::State& s)
{
    const SpriteSheet sheet = canvasSheet(int(s.range(0)));
    const int pixelSize = canvasEditing(int(s.range(0))).pixelSize;
    const int size = sheet.cellWidth();
    QImage cell(size, size, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 16; ++i)
        table.append(QRgb(0xFF000000u | (0x111111u * unsigned(i))));
    cell.setColorTable(table);
    QImage image(384, 384, QImage::Format_RGB32);
    for (auto _ : s) {
        for (int y = 0; y < size; ++y)
            std::memcpy(cell.scanLine(y), sheet.sheetStore().constData() + sheet.cellOffset(0) + y * size,
                        size_t(size));
        QPainter painter(&image);
        painter.drawImage(QRect(0, 0, size * pixelSize, size * pixelSize), cell);
    }
}

const bool registered = [] {
    const auto us = benchmark::kMicrosecond;
    benchmark::RegisterBenchmark("Floor/TouchEveryPixel/255", floorTouchCell)->Unit(us);
    benchmark::RegisterBenchmark("FloodFill/Open/255", fillOpen)->Unit(us);
    benchmark::RegisterBenchmark("FloodFill/Maze/255", fillMaze)->Unit(us);
    benchmark::RegisterBenchmark("Floor/StrokePixels", floorStrokePixels)->Arg(16)->Arg(255);
    benchmark::RegisterBenchmark("PenStroke", penStroke)->Arg(16)->Arg(255);
    benchmark::RegisterBenchmark("Floor/ScaledImage", floorScaledImage)->Arg(16)->Arg(64)->Arg(255)->Unit(us);
    benchmark::RegisterBenchmark("CanvasPaint", paintCanvas)->Arg(16)->Arg(64)->Arg(255)->Unit(us);
    return true;
}();

} // namespace

ZENKODO_BENCH_MAIN()
