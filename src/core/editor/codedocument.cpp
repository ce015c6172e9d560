// SPDX-License-Identifier: MIT
#include "core/editor/codedocument.h"

#include <algorithm>

namespace {

// An estimate of memory use: each line costs sizeof(QString) plus two bytes per UTF-16 unit. For
// example, {"ab"} gives sizeof(QString) + 4.
qsizetype linesBytes(const QStringList& lines)
{
    qsizetype n = lines.size() * qsizetype(sizeof(QString));
    for (const QString& line : lines)
        n += line.size() * qsizetype(sizeof(QChar));
    return n;
}

} // namespace

qsizetype CodeChange::bytes() const
{
    return linesBytes(before) + linesBytes(after);
}

bool CodeChange::absorb(const CodeChange& later)
{
    // The later change must start on the same row and replace exactly as many lines as this one
    // put in. This change keeps its own before, so undo brings back the text from before the first
    // change.
    if (later.row != row || later.before.size() != after.size())
        return false;
    after = later.after;
    return true;
}

void CodeDocument::replaceLine(qsizetype row, const QString& text)
{
    replaceLines(row, 1, QStringList{text});
}

void CodeDocument::replaceLines(qsizetype row, qsizetype count, const QStringList& lines)
{
    // Out-of-range arguments are clamped rather than rejected. With 5 lines, row 7 and count 3
    // become row 5 and count 0, which appends.
    row = std::clamp<qsizetype>(row, 0, size());
    count = std::clamp<qsizetype>(count, 0, size() - row);
    // An empty edit records nothing and keeps the revision.
    if (count == 0 && lines.isEmpty())
        return;
    // The change is recorded before apply, because mid must read the lines as they were before
    // they are replaced.
    steps.record(CodeChange{int(row), store.mid(row, count), lines});
    apply(row, count, lines);
}

void CodeDocument::apply(qsizetype row, qsizetype count, const QStringList& lines)
{
    // Lines replaced one for one stay where they are; only a difference in number moves
    // the lines after them (through the gap, so only those between two edit points).
    const qsizetype same = std::min(count, lines.size());
    for (qsizetype i = 0; i < same; ++i)
        store.set(row + i, lines[i]);
    if (count > same)
        store.remove(row + same, count - same);
    else if (lines.size() > same)
        store.insert(row + same, lines.mid(same));
    // Only the newest keptShifts entries are kept. A reader whose revision has fallen out of the
    // list gets nullopt from shiftsSince.
    if (shifts.size() == keptShifts)
        shifts.removeFirst();
    shifts.append(LineShift{rev, row, count, lines.size()});
    rev = nextRevision();
}

const CodeDocument::Steps::Step* CodeDocument::undo()
{
    const Steps::Step* step = steps.undo();
    if (step)
        for (auto c = step->changes.crbegin(); c != step->changes.crend(); ++c)
            apply(c->row, c->after.size(), c->before);
    return step;
}

const CodeDocument::Steps::Step* CodeDocument::redo()
{
    const Steps::Step* step = steps.redo();
    if (step)
        for (const CodeChange& c : step->changes)
            apply(c.row, c.before.size(), c.after);
    return step;
}

std::optional<QList<LineShift>> CodeDocument::shiftsSince(qint64 since) const
{
    // The search runs backwards to find the shift that started at since, then returns it and every
    // shift after it.
    if (since == rev)
        return QList<LineShift>();
    for (qsizetype i = shifts.size() - 1; i >= 0; --i)
        if (shifts[i].revisionBefore == since)
            return shifts.mid(i);
    return std::nullopt;
}

QDebug operator<<(QDebug debug, const CodeDocument& lines)
{
    return debug << lines.toList();
}
