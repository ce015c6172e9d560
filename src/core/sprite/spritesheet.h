// SPDX-License-Identifier: MIT
#pragma once
// The sprite sheet document: up to 256 cells of one size, one palette index per pixel, laid
// out exactly as the sprite file is (3 header bytes, then 256 cell slots). Anyone may read
// it; it is written only through its edit path, which keeps what each step changed in its
// history and counts a revision, so undo, redo and the sheet buffer all learn of every
// change from one place.

#include "core/base/history.h"
#include "core/base/revision.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <bitset>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// What one step did to one slot (the bytes from offset on that differ, before and after),
// or, with cell -1, to the cell count.
struct SheetChange {
    int cell = -1;
    int offset = 0;
    QByteArray before;
    QByteArray after;
    int countBefore = 0;
    int countAfter = 0;

    // Each array also holds its header on the heap, which the bound must count too.
    qsizetype bytes() const { return before.size() + after.size() + 2 * arrayHeader; }
    // A step records each slot once, when it closes, so there is never a later change of
    // the same slot to fold in.
    bool absorb(const SheetChange&) { return false; }

    static constexpr qsizetype arrayHeader = 32;
};

// Where the user stood: the current cell, and the name the sheet is saved under. Undo goes
// back to the cell the user was on before the step, redo to the one after it; a step that
// changed the name (New, Open) gives it back too, so Save never writes an undone sheet
// under another file's name.
struct SheetPlace {
    int cell = 0;
    QString fileName;
    friend bool operator==(const SheetPlace&, const SheetPlace&) = default;
};

using SheetHistory = History<SheetChange, SheetPlace>;

class SpriteSheet {
public:
    static constexpr int slotCount = 256;
    static constexpr int headerSize = 3;

    // An empty sheet of 16 x 16 cells.
    SpriteSheet() { allocate(16, 16); }

    int cellWidth() const { return width; }
    int cellHeight() const { return height; }
    int cellCount() const { return count; }
    int cellBytes() const { return width * height; }
    qsizetype cellOffset(int cell) const { return headerSize + qsizetype(cell) * cellBytes(); }
    // 3 + 256 x W x H bytes: the header, then every slot, used or not.
    const QByteArray& sheetStore() const { return store; }
    // The W x H bytes of slot cell.
    QByteArrayView cellData(int cell) const { return {store.constData() + cellOffset(cell), cellBytes()}; }
    std::uint8_t pixel(int cell, int x, int y) const
    {
        return std::uint8_t(store[cellOffset(cell) + y * width + x]);
    }
    // A new one with every change of the bytes or the sizes, undo and redo included.
    qint64 revision() const { return rev; }

    // ---- The edit path ----

    // Opens a step (a no-op while one is open) where the user stands.
    void beginStep(const SheetPlace& place);
    bool stepOpen() const { return open; }
    // Closes the open step where the user stands: what differs in each slot it wrote to, and the
    // cell count if it changed, go into the history as one step. A step that changed
    // nothing leaves no trace.
    void endStep(const SheetPlace& place);
    // Takes back everything the open step wrote and closes it, leaving no step: a gesture
    // that turned out not to be one (a second finger landed).
    void cancelStep();

    // The W x H bytes of slot cell, to be written. Within a step the slot's bytes are kept
    // at its first write, so the step knows what it changed. A write with no step open
    // cannot be undone: the history is given up, as what it holds would no longer fit.
    char* cellForWriting(int cell);
    void setPixel(int cell, int x, int y, std::uint8_t colour)
    {
        cellForWriting(cell)[y * width + x] = char(colour);
    }
    // Byte 2 of the header follows the count, modulo 256.
    void setCellCount(int cells);
    // Every slot zeroed (only those that hold a pixel are written) and one cell.
    void clear();

    // ---- History ----

    // Takes back the last step (its place before it is where the user goes back to), or
    // makes the next undone one again (its place after it); nullptr when there is no such
    // step or a step is open.
    const SheetHistory::Step* undo();
    const SheetHistory::Step* redo();
    const SheetHistory& history() const { return steps; }
    // An empty history bounded by byteLimit.
    void startHistory(qsizetype byteLimit = SheetHistory::defaultByteLimit);

    // ---- The one reallocation ----

    // The storage for cells of w x h, every slot zeroed, one cell; the history starts
    // afresh, since no step of another cell size fits the new storage.
    void allocate(int w, int h);

private:
    void storeCount(int cells);
    void apply(const SheetHistory::Step& step, bool forwards);

    int width = 0;
    int height = 0;
    int count = 1;
    QByteArray store;
    SheetHistory steps;
    qint64 rev = nextRevision();

    // The open step: the slots written so far with their bytes from before, and the count.
    bool open = false;
    int countAtBegin = 1;
    std::vector<std::pair<int, QByteArray>> touched;
    std::bitset<slotCount> isTouched;
};
