// SPDX-License-Identifier: MIT
#pragma once
// The integer rasterizer behind the pen and the shape tools: which pixels a line, a
// rectangle or an ellipse covers. Plain point lists, unclipped, so a shape dragged past the
// edge of the cell keeps its form and the caller drops what falls outside.

#include <QPoint>

#include <vector>

// Bresenham's line from a to b, both ends included, one pixel per step of the longer axis,
// so successive pixels always touch (a stroke has no gaps). a alone when a == b.
std::vector<QPoint> linePixels(QPoint a, QPoint b);

// The outline (or, filled, every pixel) of the rectangle with corners a and b, in any order.
std::vector<QPoint> rectanglePixels(QPoint a, QPoint b, bool filled);

// The outline of the ellipse inscribed in the box with corners a and b, in any order: the
// midpoint algorithm on integers, kept symmetric for even and odd sizes alike, each pixel
// once. A box one pixel wide or high gives a straight line.
std::vector<QPoint> ellipsePixels(QPoint a, QPoint b);
