// SPDX-License-Identifier: MIT
// The history on a toy document, a list of numbers changed one slot at a time: the order of
// undo and redo, which steps merge, and the memory bound.

#include "core/base/history.h"

#include <QTest>

namespace {

// The change type that History is built on here: one slot's value before and after, with a size
// and a way to take in a later change.
struct SlotChange {
    int slot = 0;
    int before = 0;
    int after = 0;
    // Each change counts as a fixed 100 bytes, so the memory limits below translate into known
    // numbers of changes: 100,000 bytes holds at most 1000.
    qsizetype bytes() const { return 100; }
    // It keeps its own before value and takes the later change's after value, so undoing the
    // merged change returns to the value before both. For example, slot 4 going 0→1 and then 1→2
    // becomes 0→2. A change to another slot is refused.
    bool absorb(const SlotChange& later)
    {
        if (later.slot != slot)
            return false;
        after = later.after;
        return true;
    }
};

using ToyHistory = History<SlotChange, int>;

// A document of ten numbers whose every change goes through the history.
struct Toy {
    QList<int> values = QList<int>(10, 0);
    int cursor = 0;
    ToyHistory history;

    // Each call is one step. begin stores the cursor before the change, and end stores the cursor
    // after it together with the merge key and time that decide whether this step joins the
    // previous one.
    void set(int slot, int value, int mergeKey = 0, qint64 now = 0)
    {
        history.begin(cursor);
        history.record({slot, values[slot], value});
        values[slot] = value;
        cursor = slot;
        history.end(cursor, mergeKey, now);
    }
    bool undo()
    {
        const ToyHistory::Step* step = history.undo();
        if (!step)
            return false;
        // Changes are undone newest first, so when a step holds several changes to one slot, the
        // earliest before value is the one left.
        for (auto c = step->changes.crbegin(); c != step->changes.crend(); ++c)
            values[c->slot] = c->before;
        cursor = step->before;
        return true;
    }
    bool redo()
    {
        const ToyHistory::Step* step = history.redo();
        if (!step)
            return false;
        // Redo applies the changes oldest first and takes the cursor stored by end.
        for (const SlotChange& c : step->changes)
            values[c.slot] = c.after;
        cursor = step->after;
        return true;
    }
};

} // namespace

class TestHistory : public QObject {
    Q_OBJECT

private slots:
    void undoAndRedoWalkTheSteps()
    {
        Toy toy;
        toy.set(1, 5);
        toy.set(2, 6);
        toy.set(1, 7);
        QVERIFY(toy.undo());
        QCOMPARE(toy.values.mid(0, 3), (QList<int>{0, 5, 6}));
        // The cursor is 2 because the undone step's begin saw the cursor where the second set left
        // it.
        QCOMPARE(toy.cursor, 2);
        QVERIFY(toy.undo());
        QVERIFY(toy.undo());
        QCOMPARE(toy.values.mid(0, 3), (QList<int>{0, 0, 0}));
        // Cursor 0 is the starting cursor, stored by the first step's begin.
        QCOMPARE(toy.cursor, 0);
        QVERIFY(!toy.undo());
        QVERIFY(toy.redo());
        QVERIFY(toy.redo());
        QCOMPARE(toy.values.mid(0, 3), (QList<int>{0, 5, 6}));
        // A new step drops what could have been redone.
        toy.set(3, 9);
        QVERIFY(!toy.redo());
        // Three steps remain: the two that were redone plus the new one; the undone third step is
        // gone.
        QCOMPARE(toy.history.stepCount(), 3);
    }

    void emptyStepsAreDropped()
    {
        Toy toy;
        toy.set(1, 5);
        toy.undo();
        // A begin and end with nothing recorded between them adds no step and keeps what can be
        // redone.
        toy.history.begin(0);
        toy.history.end(0);
        QVERIFY(toy.history.canRedo());
        QCOMPARE(toy.history.stepCount(), 1);
    }

    // The first step always sets slot 4 with key 1 at time 0. Each row changes one thing about the
    // second step, and steps is 1 only where the two merge.
    void mergesByKeyPlaceAndPause_data()
    {
        QTest::addColumn<int>("secondKey");
        QTest::addColumn<int>("secondSlot");
        QTest::addColumn<qint64>("secondAt");
        QTest::addColumn<bool>("sealBetween");
        QTest::addColumn<int>("steps");
        QTest::newRow("same key, same place, no pause") << 1 << 4 << qint64(900) << false << 1;
        // A second step at 900 merges, but one at 1000 is a separate step.
        QTest::newRow("a pause of a second") << 1 << 4 << qint64(1000) << false << 2;
        QTest::newRow("another key") << 2 << 4 << qint64(10) << false << 2;
        QTest::newRow("key 0 never merges") << 0 << 4 << qint64(10) << false << 2;
        QTest::newRow("sealed in between") << 1 << 4 << qint64(10) << true << 2;
        QTest::newRow("begins where the last did not end") << 1 << 5 << qint64(10) << false << 2;
    }

    void mergesByKeyPlaceAndPause()
    {
        QFETCH(int, secondKey);
        QFETCH(int, secondSlot);
        QFETCH(qint64, secondAt);
        QFETCH(bool, sealBetween);
        QFETCH(int, steps);
        Toy toy;
        toy.set(4, 1, 1, 0);
        if (sealBetween)
            toy.history.seal();
        // A cursor of 9 makes the second begin see a cursor other than 4, where the first step
        // ended; the last row expects no merge in that case.
        toy.cursor = secondSlot == 4 ? 4 : 9;
        toy.set(4, 2, secondKey, secondAt);
        QCOMPARE(toy.history.stepCount(), steps);
        // Whether the steps merged or not, undoing everything must bring slot 4 back to 0.
        while (toy.undo()) {}
        QCOMPARE(toy.values[4], 0);
    }

    void boundedByMemory()
    {
        Toy toy;
        // 100,000 bytes at 100 bytes a change leaves room for at most 1000 of the 100,000 steps.
        toy.history = ToyHistory(100'000);
        // Merge key 0 never merges, so each set is its own step; i % 10 cycles through the slots.
        for (int i = 0; i < 100'000; ++i)
            toy.set(i % 10, i);
        QVERIFY2(toy.history.bytes() <= 100'000, qPrintable(QString::number(toy.history.bytes())));
        QVERIFY(toy.history.stepCount() > 100);
        // The oldest went: undoing everything kept reaches a late state, not the start.
        while (toy.undo()) {}
        QVERIFY(toy.values != QList<int>(10, 0));
    }

    void newestStepStaysPastTheLimit()
    {
        Toy toy;
        // The limit is smaller than a single change, yet the newest step is kept while the older
        // one is dropped.
        toy.history = ToyHistory(10);
        toy.set(1, 5);
        toy.set(2, 6);
        QCOMPARE(toy.history.stepCount(), 1);
        QVERIFY(toy.undo());
        // Only the second set is undone, so slot 1 keeps its 5.
        QCOMPARE(toy.values.mid(0, 3), (QList<int>{0, 5, 0}));
    }

    void changeOutsideAStepClearsTheHistory()
    {
        Toy toy;
        toy.set(1, 5);
        // A record with no begin before it clears the whole history, so nothing can be undone.
        toy.history.record({2, 0, 1});
        QVERIFY(!toy.history.canUndo());
    }
};

QTEST_GUILESS_MAIN(TestHistory)
#include "test_history.moc"
