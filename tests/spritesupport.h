// SPDX-License-Identifier: MIT
#pragma once
// Sprite test helpers: small sheets built from digit strings and a one-line dump of a
// whole sheet, so a test compares the state of every cell in one QCOMPARE.

#include "core/sprite/spriteediting.h"

#include <QString>
#include <QStringList>

// A sheet with the editing state around it, as the window holds them.
struct EditedSheet {
    SpriteSheet sheet;
    SpriteEditing editing;
};

// A sheet of w x h cells holding the cells of cellsText: cells separated by spaces, each
// the hex digits of its pixels row by row, the current cell marked with "*"
// ("12 *34 56"). The other slots are 0; the history is empty.
inline EditedSheet editedSheet(int w, int h, const QString& cellsText)
{
    EditedSheet s;
    allocateSheet(s.sheet, s.editing, w, h);
    const QStringList cells = cellsText.split(u' ', Qt::SkipEmptyParts);
    s.sheet.setCellCount(int(cells.size()));
    for (int k = 0; k < cells.size(); ++k) {
        QString digits = cells[k];
        if (digits.startsWith(u'*')) {
            s.editing.currentCell = k;
            digits.remove(0, 1);
        }
        for (int i = 0; i < digits.size() && i < s.sheet.cellBytes(); ++i)
            s.sheet.cellForWriting(k)[i] = char(QString(digits[i]).toInt(nullptr, 16));
    }
    s.sheet.startHistory();
    return s;
}

// The sheet alone, for what reads only the cells.
inline SpriteSheet makeSheet(int w, int h, const QString& cellsText)
{
    return editedSheet(w, h, cellsText).sheet;
}

// An empty sheet of count cells of w x h, every pixel 0.
inline SpriteSheet makeBlankSheet(int w, int h, int count)
{
    SpriteSheet sheet;
    sheet.allocate(w, h);
    sheet.setCellCount(count);
    return sheet;
}

inline QString cellDigits(const SpriteSheet& sheet, int cell)
{
    QString text;
    for (const char c : sheet.cellData(cell))
        text += QString::number(std::uint8_t(c), 16);
    return text;
}

// The cells in use as editedSheet writes them, then "|" and the slot just past the last
// cell, then the header bytes when they disagree with the state, then the steps there are
// to undo and to redo: "12 *34 | 56 undo 2 redo 1".
// The current cell as rows of hex digits, one row a line.
inline QString cellRows(const EditedSheet& s)
{
    QString rows;
    for (int y = 0; y < s.sheet.cellHeight(); ++y) {
        for (int x = 0; x < s.sheet.cellWidth(); ++x)
            rows += QString::number(s.sheet.pixel(s.editing.currentCell, x, y), 16);
        rows += u'\n';
    }
    return rows;
}

inline QString dumpSheet(const SpriteSheet& sheet, const SpriteEditing& editing)
{
    QStringList cells;
    for (int k = 0; k < sheet.cellCount(); ++k)
        cells.append((k == editing.currentCell ? QStringLiteral("*") : QString()) + cellDigits(sheet, k));
    QString text = cells.join(u' ');
    if (sheet.cellCount() < SpriteSheet::slotCount)
        text += QStringLiteral(" | ") + cellDigits(sheet, sheet.cellCount());
    const QByteArray& store = sheet.sheetStore();
    const int w = std::uint8_t(store[0]);
    const int h = std::uint8_t(store[1]);
    const int n = std::uint8_t(store[2]);
    if (w != (sheet.cellWidth() & 0xFF) || h != (sheet.cellHeight() & 0xFF) ||
        n != (sheet.cellCount() & 0xFF))
        text += QStringLiteral(" header %1 %2 %3").arg(w).arg(h).arg(n);
    const SheetHistory& history = sheet.history();
    if (history.canUndo())
        text += QStringLiteral(" undo %1").arg(history.undoCount());
    if (history.canRedo())
        text += QStringLiteral(" redo %1").arg(history.stepCount() - history.undoCount());
    return text;
}
inline QString dumpSheet(const EditedSheet& s)
{
    return dumpSheet(s.sheet, s.editing);
}

// A pixel set outside any step, as a test builds its sheet.
inline void setCellPixel(SpriteSheet& sheet, int cell, int x, int y, int colour)
{
    sheet.setPixel(cell, x, y, std::uint8_t(colour));
}

inline int cellPixel(const SpriteSheet& sheet, int cell, int x, int y)
{
    return sheet.pixel(cell, x, y);
}

// The colour index an image of imageWidth should show at (x, y): found from the pixel's
// side, the cell whose grid square holds it, so it does not mirror the exporter's loop.
inline int expectedIndex(const SpriteSheet& sheet, int imageWidth, int x, int y)
{
    const int perRow = imageWidth / sheet.cellWidth();
    const int column = x / sheet.cellWidth();
    const int k = (y / sheet.cellHeight()) * perRow + column;
    if (column >= perRow || k >= sheet.cellCount())
        return 0;
    return cellPixel(sheet, k, x % sheet.cellWidth(), y % sheet.cellHeight());
}
