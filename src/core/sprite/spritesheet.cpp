// SPDX-License-Identifier: MIT
#include "core/sprite/spritesheet.h"

#include <algorithm>
#include <cstring>

// Header bytes 0 and 1 keep the size modulo 256; a width of 256 is stored as 0. Any open step is
// dropped unrecorded, along with its saved slot copies.
void SpriteSheet::allocate(int w, int h)
{
    width = w;
    height = h;
    store = QByteArray(headerSize + qsizetype(slotCount) * cellBytes(), '\0');
    store[0] = char(w & 0xFF);
    store[1] = char(h & 0xFF);
    storeCount(1);
    open = false;
    touched.clear();
    isTouched.reset();
    steps.clear();
    rev = nextRevision();
}

void SpriteSheet::startHistory(qsizetype byteLimit)
{
    steps = SheetHistory(byteLimit);
}

// Header byte 2 keeps the count modulo 256: 256 cells store 0.
void SpriteSheet::storeCount(int cells)
{
    count = cells;
    store[2] = char(cells & 0xFF);
}

void SpriteSheet::beginStep(const SheetPlace& place)
{
    if (open)
        return;
    open = true;
    // Saved so that endStep can detect a count change and cancelStep can restore it.
    countAtBegin = count;
    steps.begin(place);
}

// The revision counts on every call, even if the caller then writes nothing.
char* SpriteSheet::cellForWriting(int cell)
{
    rev = nextRevision();
    char* bytes = store.data() + cellOffset(cell);
    if (!open)
        steps.clear();
    else if (!isTouched[size_t(cell)]) {
        isTouched[size_t(cell)] = true;
        touched.emplace_back(cell, QByteArray(bytes, cellBytes()));
    }
    return bytes;
}

void SpriteSheet::setCellCount(int cells)
{
    rev = nextRevision();
    if (!open)
        steps.clear();
    storeCount(cells);
}

void SpriteSheet::clear()
{
    // Writing through cellForWriting lets an open step undo the clear.
    for (int k = 0; k < slotCount; ++k) {
        const QByteArrayView slot = cellData(k);
        // Most slots of a sheet were never drawn on; they need no copy kept for undo.
        if (std::any_of(slot.begin(), slot.end(), [](char c) { return c != 0; }))
            std::memset(cellForWriting(k), 0, size_t(cellBytes()));
    }
    setCellCount(1);
}

void SpriteSheet::endStep(const SheetPlace& place)
{
    if (!open)
        return;
    // Only the span from the first to the last differing byte is recorded. Example: bytes 5 and 9
    // changed, so first = 5, last = 9, span = 5, and before and after hold bytes 5..9.
    const int n = cellBytes();
    for (const auto& [cell, before] : touched) {
        // Reset here so the next step saves its own copy of each slot.
        isTouched[size_t(cell)] = false;
        const char* now = store.constData() + cellOffset(cell);
        const char* was = before.constData();
        int first = 0;
        while (first < n && was[first] == now[first])
            ++first;
        if (first == n)
            continue;
        int last = n - 1;
        // Needs no bound: byte first is known to differ, so the loop stops there at the latest.
        while (was[last] == now[last])
            --last;
        const int span = last - first + 1;
        steps.record(
            SheetChange{cell, first, QByteArray(was + first, span), QByteArray(now + first, span), 0, 0});
    }
    touched.clear();
    // The count change is recorded after the slot changes as cell -1, so undo, which runs
    // backwards, handles it first.
    if (count != countAtBegin)
        steps.record(SheetChange{-1, 0, {}, {}, countAtBegin, count});
    open = false;
    steps.end(place);
}

void SpriteSheet::cancelStep()
{
    if (!open)
        return;
    // Counted because bytes and the count go back to how they were at beginStep.
    rev = nextRevision();
    for (const auto& [cell, before] : touched) {
        isTouched[size_t(cell)] = false;
        std::memcpy(store.data() + cellOffset(cell), before.constData(), size_t(before.size()));
    }
    touched.clear();
    storeCount(countAtBegin);
    open = false;
    // Nothing was recorded into the history's open step, so closing it leaves no trace.
    steps.end({});
}

// Forwards puts the after bytes in recorded order; backwards puts the before bytes last to first,
// mirroring it.
void SpriteSheet::apply(const SheetHistory::Step& step, bool forwards)
{
    rev = nextRevision();
    const auto put = [this, forwards](const SheetChange& c) {
        if (c.cell < 0) {
            storeCount(forwards ? c.countAfter : c.countBefore);
            return;
        }
        const QByteArray& bytes = forwards ? c.after : c.before;
        std::memcpy(store.data() + cellOffset(c.cell) + c.offset, bytes.constData(), size_t(bytes.size()));
    };
    if (forwards)
        for (const SheetChange& c : step.changes)
            put(c);
    else
        for (auto c = step.changes.crbegin(); c != step.changes.crend(); ++c)
            put(*c);
}

const SheetHistory::Step* SpriteSheet::undo()
{
    // Refused while a step is open, because its saved slot copies and saved count would no longer
    // match the sheet.
    if (open)
        return nullptr;
    const SheetHistory::Step* step = steps.undo();
    if (step)
        apply(*step, false);
    return step;
}

const SheetHistory::Step* SpriteSheet::redo()
{
    if (open)
        return nullptr;
    const SheetHistory::Step* step = steps.redo();
    if (step)
        apply(*step, true);
    return step;
}
