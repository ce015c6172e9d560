// SPDX-License-Identifier: MIT
// The code text's history through the dispatcher: how typing becomes steps, what a step
// holds, and the memory bound.

#include "editorfixture.h"

#include <QTest>

namespace {

// Types n characters on the cursor line, `pause` milliseconds apart.
void type(EditorFixture& f, int n, qint64 pause)
{
    qint64 now = 0;
    for (int i = 0; i < n; ++i) {
        CommandContext ctx = f.context();
        ctx.now = now += pause;
        runCaption(ctx, QStringLiteral("x"));
    }
}

} // namespace

class TestCodeDocument : public QObject {
    Q_OBJECT

private slots:
    void typingWithoutAPauseIsOneStep()
    {
        EditorFixture f("a|b\nc");
        type(f, 5000, 10);
        const auto& history = f.text.codeLines.history();
        QCOMPARE(history.stepCount(), 1);
        // The step keeps the line before and after, not a copy per character.
        QVERIFY2(history.bytes() < 2 * 5002 * 2 + 1024, qPrintable(QString::number(history.bytes())));
        f.press("Un");
        QCOMPARE(f.dump(), QString("a|b\nc"));
        f.press("Rd");
        QCOMPARE(f.text.codeLines[0].size(), 5002);
    }

    void historyStaysWithinItsBound()
    {
        EditorFixture f("|");
        f.text.codeLines.resetHistory(1 << 20);
        // 100,000 steps: a character after a pause, a line break after every fortieth.
        qint64 now = 0;
        for (int i = 1; i <= 100'000; ++i) {
            CommandContext ctx = f.context();
            ctx.now = now += 2000;
            runCaption(ctx, i % 40 == 0 ? QStringLiteral("Rt") : QStringLiteral("x"));
        }
        const auto& history = f.text.codeLines.history();
        QVERIFY2(history.bytes() <= 1 << 20, qPrintable(QString::number(history.bytes())));
        QVERIFY(history.stepCount() > 1000 && history.stepCount() < 100'000);
        // What is kept still undoes and redoes whole: the oldest steps went, not the newest.
        const QString end = f.dump();
        const qsizetype kept = history.stepCount();
        for (qsizetype i = 0; i < kept; ++i)
            f.press("Un");
        QVERIFY(!history.canUndo());
        // One line plus one for each "Rt" among the steps still applied.
        QCOMPARE(f.text.lineCount(), 1 + (100'000 - kept) / 40);
        for (qsizetype i = 0; i < kept; ++i)
            f.press("Rd");
        QCOMPARE(f.dump(), end);
    }

    void revisionsNameTheText()
    {
        EditorFixture f("a|");
        const qint64 start = f.text.codeLines.revision();
        f.press("b");
        const qint64 typed = f.text.codeLines.revision();
        QVERIFY(typed != start);
        f.press("^^"); // a move changes no text
        QCOMPARE(f.text.codeLines.revision(), typed);
        f.press("Un");
        QVERIFY(f.text.codeLines.revision() != typed);
        // Another document never shares a revision, even with the same lines.
        EditorFixture other("a|");
        QVERIFY(other.text.codeLines.revision() != start);
    }
};

QTEST_GUILESS_MAIN(TestCodeDocument)
#include "test_codedocument.moc"
