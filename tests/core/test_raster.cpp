// SPDX-License-Identifier: MIT
// The rasterizer: lines in every octant and of length 0 and 1, rectangles, and ellipses of
// even and odd sizes, each drawn as rows of text inside the box that holds it.

#include "core/sprite/raster.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

// The points as rows of '#' and '.', one row per line of the box from (0, 0) to (w-1, h-1);
// a point outside the box or drawn twice shows as "!".
QString picture(const std::vector<QPoint>& points, int w, int h)
{
    // The rows are returned only if every point passes the check.
    QString rows;
    // Row-major grid of w * h cells at index y * w + x. In an 8-wide box, (2, 1) is index 10.
    QString grid(w * h, u'.');
    for (const QPoint p : points) {
        // The bounds are tested before the grid is indexed, so a point outside the box never reads
        // past the grid. A second hit on a cell also returns "!", so duplicate pixels fail any
        // comparison.
        if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h || grid[p.y() * w + p.x()] == u'#')
            return QStringLiteral("!");
        grid[p.y() * w + p.x()] = u'#';
    }
    // Every row, the last too, ends in '\n', matching the expected strings.
    for (int y = 0; y < h; ++y)
        rows += grid.mid(y * w, w) + u'\n';
    return rows;
}

} // namespace

// Each expected picture is the whole box, so a missing pixel, an extra pixel, an outside pixel and
// a repeated pixel all show up as a mismatch.
class TestRaster : public QObject {
    Q_OBJECT

private slots:
    // The box is taken from the expected string itself, so one row may use 8 x 4 and another 4 x
    // 8.
    void line_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QString>("expected"); // in a box of 8 x 4 (or 4 x 8)

        // dx 7 and dy 3 over an 8 x 4 box give exactly two pixels per row.
        const QString shallow = "##......\n"
                                "..##....\n"
                                "....##..\n"
                                "......##\n";
        const QString shallowUp = "......##\n"
                                  "....##..\n"
                                  "..##....\n"
                                  "##......\n";
        // The same slope with x and y swapped: two pixels per row down a 4 x 8 box.
        const QString steep = "#...\n#...\n.#..\n.#..\n..#.\n..#.\n...#\n...#\n";
        const QString steepBack = "...#\n...#\n..#.\n..#.\n.#..\n.#..\n#...\n#...\n";
        QTest::newRow("(0,0)-(7,3) right down") << QPoint(0, 0) << QPoint(7, 3) << shallow;
        // Reversing the ends must give the same pixel set. line() also checks that the points
        // start at the new start.
        QTest::newRow("(7,3)-(0,0) left up") << QPoint(7, 3) << QPoint(0, 0) << shallow;
        QTest::newRow("(0,3)-(7,0) right up") << QPoint(0, 3) << QPoint(7, 0) << shallowUp;
        QTest::newRow("(7,0)-(0,3) left down") << QPoint(7, 0) << QPoint(0, 3) << shallowUp;
        QTest::newRow("(0,0)-(3,7) down right") << QPoint(0, 0) << QPoint(3, 7) << steep;
        QTest::newRow("(3,7)-(0,0) up left") << QPoint(3, 7) << QPoint(0, 0) << steep;
        QTest::newRow("(3,0)-(0,7) down left") << QPoint(3, 0) << QPoint(0, 7) << steepBack;
        QTest::newRow("(0,7)-(3,0) up right") << QPoint(0, 7) << QPoint(3, 0) << steepBack;
        QTest::newRow("(0,1)-(7,1) horizontal")
            << QPoint(0, 1) << QPoint(7, 1) << "........\n########\n........\n........\n";
        QTest::newRow("(2,3)-(2,0) vertical")
            << QPoint(2, 3) << QPoint(2, 0) << "..#.....\n..#.....\n..#.....\n..#.....\n";
        QTest::newRow("(0,0)-(3,3) diagonal")
            << QPoint(0, 0) << QPoint(3, 3) << "#.......\n.#......\n..#.....\n...#....\n";
        // One pixel, which is both the first and the last point.
        QTest::newRow("(5,2)-(5,2) length 0")
            << QPoint(5, 2) << QPoint(5, 2) << "........\n........\n.....#..\n........\n";
        QTest::newRow("(5,2)-(6,3) length 1")
            << QPoint(5, 2) << QPoint(6, 3) << "........\n........\n.....#..\n......#.\n";
        // Two points, (1, 0) then (0, 0), drawn right to left.
        QTest::newRow("(1,0)-(0,0) length 1 back")
            << QPoint(1, 0) << QPoint(0, 0) << "##......\n........\n........\n........\n";
    }
    void line()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QString, expected);
        // For shallow, the first '\n' is at index 8 and there are 4 of them, giving an 8 x 4 box.
        const int w = int(expected.indexOf(u'\n'));
        const int h = int(expected.count(u'\n'));
        const std::vector<QPoint> points = linePixels(from, to);
        QCOMPARE(picture(points, w, h), expected);
        // The line runs from its start to its end, every pixel touching the one before.
        QCOMPARE(points.front(), from);
        QCOMPARE(points.back(), to);
        // Each step moves at most one pixel in x and in y. A repeated pixel would pass this check
        // but is caught by picture.
        for (std::size_t i = 1; i < points.size(); ++i)
            QVERIFY(std::abs(points[i].x() - points[i - 1].x()) <= 1 &&
                    std::abs(points[i].y() - points[i - 1].y()) <= 1);
    }

    // Every row is drawn in the same 5 x 4 box.
    void rectangle_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("expected"); // in a box of 5 x 4

        QTest::newRow("(0,0)-(4,3) outline")
            << QPoint(0, 0) << QPoint(4, 3) << false << "#####\n#...#\n#...#\n#####\n";
        // The outline covers (1, 1) to (4, 3), whichever corner comes first.
        QTest::newRow("(4,3)-(1,1) outline, corners swapped")
            << QPoint(4, 3) << QPoint(1, 1) << false << ".....\n.####\n.#..#\n.####\n";
        QTest::newRow("(1,1)-(3,2) filled")
            << QPoint(1, 1) << QPoint(3, 2) << true << ".....\n.###.\n.###.\n.....\n";
        // With a width of 1, the left and right edges are the same column. picture shows "!" if
        // that column is drawn twice.
        QTest::newRow("(2,0)-(2,3) one column")
            << QPoint(2, 0) << QPoint(2, 3) << false << "..#..\n..#..\n..#..\n..#..\n";
        // A one-pixel rectangle, drawn filled, must produce its pixel only once.
        QTest::newRow("(3,2)-(3,2) one pixel")
            << QPoint(3, 2) << QPoint(3, 2) << true << ".....\n.....\n...#.\n.....\n";
    }
    void rectangle()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(bool, filled);
        QFETCH(QString, expected);
        QCOMPARE(picture(rectanglePixels(from, to, filled), 5, 4), expected);
    }

    // Each ellipse fills the box from (0, 0) to (w - 1, h - 1).
    void ellipse_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QString>("expected");

        // A box at most 2 wide or 2 tall is filled completely.
        QTest::newRow("1 x 1") << QSize(1, 1) << "#\n";
        QTest::newRow("1 x 5") << QSize(1, 5) << "#\n#\n#\n#\n#\n";
        QTest::newRow("4 x 1") << QSize(4, 1) << "####\n";
        QTest::newRow("2 x 2") << QSize(2, 2) << "##\n##\n";
        QTest::newRow("2 x 5") << QSize(2, 5) << "##\n##\n##\n##\n##\n";
        // From 3 x 3 on, the corners are left out.
        QTest::newRow("3 x 3") << QSize(3, 3) << ".#.\n#.#\n.#.\n";
        QTest::newRow("4 x 4") << QSize(4, 4) << ".##.\n#..#\n#..#\n.##.\n";
        QTest::newRow("5 x 5") << QSize(5, 5) << ".###.\n#...#\n#...#\n#...#\n.###.\n";
        QTest::newRow("6 x 4") << QSize(6, 4) << ".####.\n#....#\n#....#\n.####.\n";
        QTest::newRow("7 x 5") << QSize(7, 5) << "..###..\n.#...#.\n#.....#\n.#...#.\n..###..\n";
        // A flat 9 x 3 box: the middle row touches only the ends, in pairs.
        QTest::newRow("9 x 3") << QSize(9, 3) << "..#####..\n##.....##\n..#####..\n";
        QTest::newRow("3 x 6") << QSize(3, 6) << ".#.\n#.#\n#.#\n#.#\n#.#\n.#.\n";
        QTest::newRow("8 x 8") << QSize(8, 8)
                               << "..####..\n"
                                  ".#....#.\n"
                                  "#......#\n"
                                  "#......#\n"
                                  "#......#\n"
                                  "#......#\n"
                                  ".#....#.\n"
                                  "..####..\n";
    }
    void ellipse()
    {
        QFETCH(QSize, box);
        QFETCH(QString, expected);
        // The far corner is (w - 1, h - 1); for 7 x 5 that is (6, 4).
        const QPoint far(box.width() - 1, box.height() - 1);
        QCOMPARE(picture(ellipsePixels({0, 0}, far), box.width(), box.height()), expected);
        // The corners may come in any order.
        QCOMPARE(picture(ellipsePixels(far, {0, 0}), box.width(), box.height()), expected);
        // The other diagonal: for 7 x 5, (0, 4) and (6, 0) must give the same picture.
        QCOMPARE(picture(ellipsePixels({0, far.y()}, {far.x(), 0}), box.width(), box.height()), expected);
    }

    // Every ellipse up to 40 x 40 stays in its box, touches all four sides and is the same
    // mirrored both ways.
    void ellipsesAreSymmetricAndInTheirBox()
    {
        // 1600 boxes, each with its width and height from 1 to 40.
        for (int w = 1; w <= 40; ++w) {
            for (int h = 1; h <= 40; ++h) {
                const std::vector<QPoint> points = ellipsePixels({0, 0}, {w - 1, h - 1});
                const QString p = picture(points, w, h);
                // "!" covers both a point outside the box and a repeated point.
                QVERIFY2(p != "!", qPrintable(QStringLiteral("%1 x %2").arg(w).arg(h)));
                const auto has = [&](int x, int y) {
                    return std::find(points.begin(), points.end(), QPoint(x, y)) != points.end();
                };
                // Mirroring maps x to w - 1 - x and y to h - 1 - y. For w = 7, a point at x = 1
                // needs its partner at x = 5.
                for (const QPoint q : points)
                    QVERIFY(has(w - 1 - q.x(), q.y()) && has(q.x(), h - 1 - q.y()));
                // The extremes must be exactly 0 and w - 1, and 0 and h - 1, so the ellipse
                // touches all four sides of its box.
                const auto [minX, maxX] = std::minmax_element(
                    points.begin(), points.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
                const auto [minY, maxY] = std::minmax_element(
                    points.begin(), points.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); });
                QCOMPARE(minX->x(), 0);
                QCOMPARE(maxX->x(), w - 1);
                QCOMPARE(minY->y(), 0);
                QCOMPARE(maxY->y(), h - 1);
            }
        }
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestRaster)
#include "test_raster.moc"
