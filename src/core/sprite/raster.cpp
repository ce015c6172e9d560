// SPDX-License-Identifier: MIT
#include "core/sprite/raster.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <tuple>

std::vector<QPoint> linePixels(QPoint a, QPoint b)
{
    std::vector<QPoint> points;
    const int dx = std::abs(b.x() - a.x());
    const int dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1;
    const int sy = a.y() < b.y() ? 1 : -1;
    points.reserve(size_t(std::max(dx, -dy) + 1));
    int x = a.x();
    int y = a.y();
    int err = dx + dy;
    for (;;) {
        points.emplace_back(x, y);
        if (x == b.x() && y == b.y())
            return points;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

std::vector<QPoint> rectanglePixels(QPoint a, QPoint b, bool filled)
{
    const int left = std::min(a.x(), b.x());
    const int right = std::max(a.x(), b.x());
    const int top = std::min(a.y(), b.y());
    const int bottom = std::max(a.y(), b.y());
    std::vector<QPoint> points;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (filled || y == top || y == bottom || x == left || x == right)
                points.emplace_back(x, y);
    return points;
}

std::vector<QPoint> ellipsePixels(QPoint a, QPoint b)
{
    // The error terms grow with the square of the size times the size; 64 bits keep every
    // box a finger can drag exact.
    std::int64_t x0 = std::min(a.x(), b.x());
    std::int64_t x1 = std::max(a.x(), b.x());
    std::int64_t y0 = std::min(a.y(), b.y());
    std::int64_t y1 = std::max(a.y(), b.y());
    const std::int64_t w = x1 - x0; // the diameters, in steps between the outer pixels
    const std::int64_t h = y1 - y0;
    const std::int64_t hOdd = h & 1;
    // The decision variable at the first pixel and its increments along x and y, all scaled
    // by 4 so that the centre of an even-sized box (between two pixels) stays an integer.
    std::int64_t dx = 4 * (1 - w) * h * h;
    std::int64_t dy = 4 * (hOdd + 1) * w * w;
    std::int64_t err = dx + dy + hOdd * w * w;
    const std::int64_t ddx = 8 * h * h;
    const std::int64_t ddy = 8 * w * w;
    y0 += (h + 1) / 2; // the two middle rows (one when h is even) the arcs start from
    y1 = y0 - hOdd;

    std::vector<QPoint> points;
    const auto plot4 = [&points](std::int64_t l, std::int64_t r, std::int64_t lower, std::int64_t upper) {
        points.emplace_back(int(r), int(lower));
        points.emplace_back(int(l), int(lower));
        points.emplace_back(int(l), int(upper));
        points.emplace_back(int(r), int(upper));
    };
    do {
        plot4(x0, x1, y0, y1);
        const std::int64_t e2 = 2 * err;
        if (e2 <= dy) {
            ++y0;
            --y1;
            dy += ddy;
            err += dy;
        }
        if (e2 >= dx || 2 * err > dy) {
            ++x0;
            --x1;
            dx += ddx;
            err += dx;
        }
    } while (x0 <= x1);
    // A box one or two pixels wide (or a flat one) ends the loop before the arcs reach the
    // top and bottom: the tips are finished as straight columns.
    while (y0 - y1 <= h) {
        plot4(x0 - 1, x1 + 1, y0, y1);
        ++y0;
        --y1;
    }

    std::sort(points.begin(), points.end(),
              [](QPoint p, QPoint q) { return std::tie(p.ry(), p.rx()) < std::tie(q.ry(), q.rx()); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}
