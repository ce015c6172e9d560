// SPDX-License-Identifier: MIT
#pragma once
// Many-level undo and redo for any document: a list of steps, each holding the changes one
// user action made and where the user stood before and after it, bounded by memory. It
// knows nothing of documents: a document records what it changed and applies a step's
// changes back (undo) or forth (redo) itself.
//
// Change must have `qsizetype bytes() const` (the memory the change holds) and
// `bool absorb(const Change& later)`, which folds a later change of the same place into
// this one (typing on one line keeps one change, not one per character) or says it cannot.
// Place is a plain value (a cursor, a current cell) compared with ==.

#include <QList>
#include <QtGlobal>

#include <deque>
#include <utility>

template <typename Change, typename Place> class History {
public:
    struct Step {
        QList<Change> changes; // in the order they were made
        Place before{};        // where the user stood before the action
        Place after{};         // and after it
        qsizetype bytes = 0;
        int mergeKey = 0;   // steps with the same non-zero key may merge into one
        qint64 endedAt = 0; // milliseconds, on the caller's clock
    };

    static constexpr qsizetype defaultByteLimit = qsizetype(64) * 1024 * 1024;
    // Typing that stops for this long starts a new step.
    static constexpr qint64 mergePauseMs = 1000;

    explicit History(qsizetype byteLimit = defaultByteLimit) : limit(byteLimit) {}

    // Opens a step unless one is open; before is where the user stands now.
    void begin(const Place& before)
    {
        if (opened)
            return;
        opened = true;
        open = Step{};
        open.before = before;
    }
    bool isOpen() const { return opened; }

    // Adds a change to the open step. A change made with no step open (a load, a change
    // the user did not make) cannot be undone, so the history is given up instead: what
    // it holds would no longer fit the document.
    void record(Change change)
    {
        if (!opened) {
            clear();
            return;
        }
        if (!open.changes.isEmpty()) {
            Change& last = open.changes.last();
            const qsizetype was = last.bytes();
            if (last.absorb(change)) {
                open.bytes += last.bytes() - was;
                return;
            }
        }
        open.bytes += change.bytes() + qsizetype(sizeof(Change));
        open.changes.append(std::move(change));
    }

    // Closes the open step at after. A step that changed nothing is dropped and leaves the
    // redo steps alone. A step with a non-zero mergeKey joins the last step when that one
    // has the same key, ended where this one began, less than mergePauseMs before now, and
    // nothing was undone or sealed since.
    void end(const Place& after, int mergeKey = 0, qint64 now = 0)
    {
        if (!opened)
            return;
        opened = false;
        if (open.changes.isEmpty())
            return;
        dropRedo();
        open.after = after;
        open.mergeKey = mergeKey;
        open.endedAt = now;
        if (mergeKey != 0 && !sealed && !steps.empty()) {
            Step& last = steps.back();
            if (last.mergeKey == mergeKey && last.after == open.before && now - last.endedAt < mergePauseMs) {
                total -= last.bytes;
                for (Change& c : open.changes) {
                    const bool folded = !last.changes.isEmpty() && last.changes.last().absorb(c);
                    if (!folded)
                        last.changes.append(std::move(c));
                }
                last.bytes = stepBytes(last);
                last.after = after;
                last.endedAt = now;
                total += last.bytes;
                trim();
                return;
            }
        }
        open.bytes = stepBytes(open);
        total += open.bytes;
        steps.push_back(std::move(open));
        done = steps.size();
        sealed = false;
        trim();
    }

    // The next step starts afresh, whatever its merge key (a command ran, the cursor left
    // the line).
    void seal() { sealed = true; }

    // The step to take back, now counted as undone; nullptr when there is none. The caller
    // applies its changes in reverse and puts the user back at its before place.
    const Step* undo()
    {
        dropEmptyOpenStep();
        if (opened || done == 0)
            return nullptr;
        sealed = true;
        return &steps[--done];
    }
    // The step to make again, now counted as done; nullptr when there is none.
    const Step* redo()
    {
        dropEmptyOpenStep();
        if (opened || done == steps.size())
            return nullptr;
        sealed = true;
        return &steps[done++];
    }

    void clear()
    {
        steps.clear();
        done = 0;
        total = 0;
        opened = false;
        sealed = true;
    }

    bool canUndo() const { return done > 0; }
    bool canRedo() const { return done < steps.size(); }
    qsizetype stepCount() const { return qsizetype(steps.size()); }
    qsizetype undoCount() const { return qsizetype(done); }
    // The memory the kept steps hold, by their own count.
    qsizetype bytes() const { return total; }
    qsizetype byteLimit() const { return limit; }

private:
    static qsizetype stepBytes(const Step& step)
    {
        qsizetype n = qsizetype(sizeof(Step));
        for (const Change& c : step.changes)
            n += c.bytes() + qsizetype(sizeof(Change));
        return n;
    }

    // A step opened by an undo or redo command itself holds nothing: it is no step.
    void dropEmptyOpenStep()
    {
        if (opened && open.changes.isEmpty())
            opened = false;
    }

    void dropRedo()
    {
        while (steps.size() > done) {
            total -= steps.back().bytes;
            steps.pop_back();
        }
    }

    // Past the limit the oldest steps go. The newest step always stays, even alone past the
    // limit: a paste larger than the bound can still be taken back once.
    void trim()
    {
        while (total > limit && steps.size() > 1) {
            total -= steps.front().bytes;
            steps.pop_front();
            if (done > 0)
                --done;
        }
    }

    std::deque<Step> steps; // oldest first; [0, done) are applied, the rest can be redone
    std::size_t done = 0;
    Step open;
    bool opened = false;
    bool sealed = true;
    qsizetype total = 0;
    qsizetype limit;
};
