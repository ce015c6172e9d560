// SPDX-License-Identifier: MIT
// One keystroke through the window's dispatchKey, with its closing steps and the repaint,
// a full paint and a scroll by drag must cost the same on a short and a huge program; a
// paste must cost what the pasted lines cost, whatever the program's length.
// The floor of each is the same work on the short program; "Floor/Repaint" is the repaint
// alone, the part of every keystroke that is not the edit. Every edit records its step in the
// history, as in the program; "Un" and "Rd" of a huge paste, the journal's snapshot and the
// memory a step holds are measured too, and the syntax colours' share of a keystroke, of
// typing inside a comment that covers the program and of scrolling a screen.

#include "benchsupport.h"

#include "core/commands/dispatcher.h"
#include "core/editor/codelines.h"

#include "ui/app/paintsurface.h"
#include "ui/editor/coderenderer.h"
#include "ui/editor/fontatlas.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <map>

namespace {

// Every keystroke benchmark shows ten rows, so that the ten-line program fills the view
// as the long ones do.
constexpr int visibleRows = 10;

struct CodeView {
    TfrmMain& w = bench::window();
    QImage target;

    explicit CodeView(int lines)
    {
        w.text = TextModel{};
        static std::map<int, QStringList> programs; // made once per size, shared until edited
        QStringList& code = programs[lines];
        if (code.isEmpty())
            code = bench::program(lines);
        w.text.codeLines = code;
        w.text.cellSize = 12;
        w.text.viewCols = w.pntProg->width() / w.text.cellSize;
        w.text.viewRows = visibleRows;
        w.text.cursorRow = lines / 2;
        w.text.cursorCol = 10;
        scrollToCursor(w.text);
        target = QImage(w.pntProg->width(), visibleRows * w.text.cellSize, QImage::Format_RGB32);
        // The first paint of a new text learns the syntax colours' line states down to the
        // view, once: outside the measured time, as opening the file would.
        repaint();
    }

    // The repaint the closing step asks for, into an offscreen image of the view.
    void repaint()
    {
        QPainter p(&target);
        w.pntProgPaint(p);
    }

    void key(const QString& caption)
    {
        w.dispatchKey(caption);
        repaint();
    }

    // Steps that put the program back as it was, outside the measured time.
    void untimed(benchmark::State& s, std::initializer_list<QString> captions)
    {
        s.PauseTiming();
        for (const QString& c : captions)
            w.dispatchKey(c);
        s.ResumeTiming();
    }
};

const QString kX = QStringLiteral("x");
const QString kRt = QStringLiteral("Rt");
const QString kBs = QStringLiteral("Bs");
const QString kHm = QStringLiteral("Hm");
const QString kDown = QStringLiteral("vv");
const QString kUp = QStringLiteral("^^");
const QString kFt = QStringLiteral("Ft");
const QString kHd = QStringLiteral("Hd");

void repaintOnly(benchmark::State& s)
{
    CodeView v(int(s.range(0)));
    for (auto _ : s)
        v.repaint();
}

void insertChar(benchmark::State& s)
{
    CodeView v(int(s.range(0)));
    for (auto _ : s) {
        v.key(kX);
        v.untimed(s, {kBs});
    }
}

void lineBreak(benchmark::State& s)
{
    CodeView v(int(s.range(0)));
    for (auto _ : s) {
        v.key(kRt);
        v.untimed(s, {kHm, kBs});
    }
}

// "Bs" at a line start joins the line to the one above.
void joinLines(benchmark::State& s)
{
    CodeView v(int(s.range(0)));
    for (auto _ : s) {
        v.untimed(s, {kRt, kHm});
        v.key(kBs);
    }
}

void lineDown(benchmark::State& s)
{
    CodeView v(int(s.range(0)));
    for (auto _ : s) {
        v.key(kDown);
        v.untimed(s, {kUp});
    }
}

// "Ft" to the end of the program, then "Hd" back to its start: two keystrokes, two repaints.
void endThenHome(benchmark::State& s)
{
    CodeView v(int(s.range(0)));
    for (auto _ : s) {
        v.key(kFt);
        v.key(kHd);
    }
}

// A drag that scrolls two rows down, then two rows up, each move repainted. Thirty lines is
// the short program here: ten would leave rows empty once the view has moved.
void scrollByDrag(benchmark::State& s)
{
    CodeView v(int(s.range(0)));
    v.w.text.topRow = int(s.range(0)) / 2;
    const QPointF start(100, 60);
    auto move = [&](QPointF at) {
        QMouseEvent e(QEvent::MouseMove, at, v.w.pntProg->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        v.w.pntProgMouseMove(&e);
    };
    move(start); // the press point the drag scrolls from
    for (auto _ : s) {
        move(start - QPointF(0, 24));
        v.repaint();
        move(start + QPointF(0, 24));
        v.repaint();
    }
    QMouseEvent up(QEvent::MouseButtonRelease, start, start, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    v.w.pntProgMouseUp(&up);
}

// A full paint of the code view at a width of `columns`, with every row and column of the
// view holding text: the short program is just one screen of 19 rows.
void fullPaint(benchmark::State& s, int columns)
{
    TextModel text;
    text.cellSize = 12;
    text.viewRows = 19;
    text.viewCols = columns;
    const int lines = int(s.range(0));
    QStringList code;
    code.reserve(lines);
    const QString tail = QStringLiteral(" -- and a comment that runs past the right edge").repeated(3);
    for (int i = 0; i < lines; ++i)
        code.append(bench::programLine(i) + tail);
    text.codeLines = std::move(code);
    text.cursorRow = text.topRow = lines / 2 - text.viewRows / 2 > 0 ? lines / 2 - text.viewRows / 2 : 0;
    text.cursorCol = 5;
    const QImage fonts = buildFontAtlas();
    QImage target(columns * text.cellSize, text.viewRows * text.cellSize, QImage::Format_RGB32);
    for (auto _ : s) {
        QPainter p(&target);
        paintCode(p, text, fonts, target.size());
    }
    s.counters["glyphs"] = double(columns * text.viewRows);
}

// "Ps" of 100,000 lines from the clipboard into the middle of the program, through the
// window; the lines are taken out again outside the measured time. Floor: splitting the same
// clipboard text into a new list of lines.
constexpr int pastedLines = 100000;

QString clipboardText()
{
    return bench::program(pastedLines).join(u'\n');
}

void paste(benchmark::State& s)
{
    CodeView v(int(s.range(0)));
    QGuiApplication::clipboard()->setText(clipboardText());
    const QString ps = QStringLiteral("Ps");
    for (auto _ : s) {
        const int at = v.w.text.cursorRow;
        v.key(ps);
        s.PauseTiming();
        if (v.w.text.codeLines.size() != s.range(0) + pastedLines)
            s.SkipWithError("the paste did not go in");
        v.w.text.codeLines.removeLines(at + 1, pastedLines);
        v.w.text.cursorRow = at;
        v.w.text.cursorCol = 0;
        scrollToCursor(v.w.text);
        s.ResumeTiming();
    }
}

void floorSplitLines(benchmark::State& s)
{
    const QString text = clipboardText();
    for (auto _ : s) {
        const QStringList lines = text.split(u'\n');
        benchmark::DoNotOptimize(lines.data());
    }
}

// "Un" and "Rd" of a paste of 1,000,000 lines into a 1,000-line program, each with its
// repaint; the other of the two puts the program back outside the measured time. Floors:
// removing and inserting the same lines straight in the line store.
constexpr int bigPaste = 1000000;

struct PastedView : CodeView {
    PastedView() : CodeView(1000)
    {
        QGuiApplication::clipboard()->setText(bench::program(bigPaste).join(u'\n'));
        w.dispatchKey(QStringLiteral("Ps"));
    }
};

void undoPaste(benchmark::State& s)
{
    PastedView v;
    for (auto _ : s) {
        v.key(QStringLiteral("Un"));
        v.untimed(s, {QStringLiteral("Rd")});
    }
    if (v.w.text.lineCount() != 1000 + bigPaste)
        s.SkipWithError("the paste was not made again");
}

void redoPaste(benchmark::State& s)
{
    PastedView v;
    for (auto _ : s) {
        v.untimed(s, {QStringLiteral("Un")});
        v.key(QStringLiteral("Rd"));
    }
    if (v.w.text.lineCount() != 1000 + bigPaste)
        s.SkipWithError("the paste was not made again");
}

void floorRemoveInsert(benchmark::State& s, bool remove)
{
    const QStringList pasted = bench::program(bigPaste);
    CodeLines lines = bench::program(1000);
    lines.insert(500, pasted);
    for (auto _ : s) {
        if (remove) {
            lines.remove(500, bigPaste);
            s.PauseTiming();
            lines.insert(500, pasted);
            s.ResumeTiming();
        } else {
            s.PauseTiming();
            lines.remove(500, bigPaste);
            s.ResumeTiming();
            lines.insert(500, pasted);
        }
    }
}

// The journal's part on the window's thread: the snapshot of the lines its worker writes,
// taken after a keystroke in the middle of the program (where the line store's gap is).
void journalSnapshot(benchmark::State& s)
{
    CodeView v(int(s.range(0)));
    for (auto _ : s) {
        v.untimed(s, {kX});
        const QStringList lines = v.w.text.codeLines.toList();
        benchmark::DoNotOptimize(lines.constData());
    }
}

// What the history holds per step: `typed` characters on one line of a 1,000-line program,
// each its own step (a pause after each) or all one step (no pause). The floor is the text
// of the line itself, which a step holds twice (before and after).
void historyMemory(benchmark::State& s, bool pauses)
{
    const int typed = int(s.range(0));
    qsizetype bytes = 0;
    qsizetype steps = 0;
    qsizetype lineBytes = 0;
    for (auto _ : s) {
        TextModel text;
        text.codeLines = bench::program(1000);
        text.cursorRow = 500;
        CommandState state;
        QStringList clip;
        const QStringList keywords;
        const SpriteSheet sheet;
        CommandContext ctx{text, state, clip, keywords, sheet, QStringLiteral("0"), QString(), {}};
        for (int i = 0; i < typed; ++i) {
            ctx.now += pauses ? 2000 : 10;
            runCaption(ctx, kX);
        }
        bytes = text.codeLines.history().bytes();
        steps = text.codeLines.history().stepCount();
        lineBytes = text.cursorLine().size() * qsizetype(sizeof(QChar));
    }
    s.counters["steps"] = double(steps);
    s.counters["bytes_per_step"] = double(bytes) / double(steps);
    s.counters["floor_line_bytes"] = double(lineBytes);
}

// The syntax colours on or off (the setting "syntax"), on the program read as Lua, which
// its lines are. The view learns the line states it shows before the measured time.
struct ColouredView : CodeView {
    ColouredView(int lines, bool on) : CodeView(lines)
    {
        w.settingsList.setValue(QStringLiteral("lang"), QStringLiteral("1"));
        w.settingsList.setValue(QStringLiteral("syntax"), on ? QStringLiteral("1") : QStringLiteral("0"));
        repaint(); // in the new language
    }
    ~ColouredView()
    {
        w.settingsList.setValue(QStringLiteral("lang"), QStringLiteral("0"));
        w.settingsList.setValue(QStringLiteral("syntax"), QStringLiteral("1"));
    }
};

// Types "x" and takes it back untimed, counting the lines tokenized per keystroke.
void typeAndCountLines(benchmark::State& s, ColouredView& v)
{
    const qint64 before = v.w.syntax.linesTokenized();
    for (auto _ : s) {
        v.key(kX);
        v.untimed(s, {kBs});
    }
    s.counters["lines_tokenized"] =
        benchmark::Counter(double(v.w.syntax.linesTokenized() - before), benchmark::Counter::kAvgIterations);
}

// One typed character and its repaint, with the colours on or off: the colours' share of a
// keystroke.
void colouredKeystroke(benchmark::State& s, bool on)
{
    ColouredView v(int(s.range(0)), on);
    typeAndCountLines(s, v);
}

// Typing on a line inside a block comment that opens on the program's first line and never
// closes: every line below is inside it, and a keystroke still tokenizes only its own line.
void typeInBlockComment(benchmark::State& s)
{
    ColouredView v(int(s.range(0)), true);
    v.w.text.codeLines.replaceLine(0, QStringLiteral("--[[ the whole program is a comment"));
    v.w.text.cursorRow = 5;
    v.w.text.cursorCol = 10;
    scrollToCursor(v.w.text);
    v.repaint();
    typeAndCountLines(s, v);
}

// The view moved one screen further down and repainted: a screen of new lines to learn
// each time, colours on or off.
void scrollScreen(benchmark::State& s, bool on)
{
    ColouredView v(int(s.range(0)), on);
    const int lines = int(s.range(0));
    v.w.text.topRow = 0;
    for (auto _ : s) {
        v.w.text.topRow += visibleRows;
        if (v.w.text.topRow + visibleRows > lines)
            v.w.text.topRow = 0;
        v.repaint();
    }
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(10)->Arg(10000)->Arg(1000000)->MinTime(0.1);
}

const bool registered = [] {
    benchmark::RegisterBenchmark("Floor/Repaint", repaintOnly)->Apply(sizes);
    benchmark::RegisterBenchmark("Keystroke/InsertChar", insertChar)->Apply(sizes);
    benchmark::RegisterBenchmark("Keystroke/Rt", lineBreak)->Apply(sizes);
    benchmark::RegisterBenchmark("Keystroke/BsAtLineStart", joinLines)->Apply(sizes);
    benchmark::RegisterBenchmark("Keystroke/vv", lineDown)->Apply(sizes);
    benchmark::RegisterBenchmark("Keystroke/FtThenHd", endThenHome)->Apply(sizes);
    benchmark::RegisterBenchmark("Syntax/KeystrokeOn", colouredKeystroke, true)
        ->Arg(10)
        ->Arg(1000000)
        ->MinTime(0.2);
    benchmark::RegisterBenchmark("Syntax/KeystrokeOff", colouredKeystroke, false)
        ->Arg(10)
        ->Arg(1000000)
        ->MinTime(0.2);
    benchmark::RegisterBenchmark("Syntax/TypeInBlockComment", typeInBlockComment)
        ->Arg(10)
        ->Arg(1000000)
        ->MinTime(0.2);
    benchmark::RegisterBenchmark("Syntax/ScrollScreenOn", scrollScreen, true)->Arg(1000000)->MinTime(0.2);
    benchmark::RegisterBenchmark("Syntax/ScrollScreenOff", scrollScreen, false)->Arg(1000000)->MinTime(0.2);
    benchmark::RegisterBenchmark("Scroll/Drag", scrollByDrag)->Arg(30)->Arg(1000000)->MinTime(0.2);
    benchmark::RegisterBenchmark("Paint/Cols32", fullPaint, 32)->Arg(19)->Arg(1000000)->MinTime(0.2);
    benchmark::RegisterBenchmark("Paint/Cols120", fullPaint, 120)->Arg(19)->Arg(1000000)->MinTime(0.2);
    benchmark::RegisterBenchmark("Floor/SplitLines/100000", floorSplitLines)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2);
    benchmark::RegisterBenchmark("Journal/Snapshot", journalSnapshot)->Apply(sizes);
    benchmark::RegisterBenchmark("Floor/RemoveLines/1000000", floorRemoveInsert, true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("Undo/Paste1000000", undoPaste)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("Floor/InsertLines/1000000", floorRemoveInsert, false)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("Redo/Paste1000000", redoPaste)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("Memory/TypedStep", historyMemory, true)->Arg(100)->Iterations(1);
    benchmark::RegisterBenchmark("Memory/Typing5000NoPause", historyMemory, false)->Arg(5000)->Iterations(1);
    benchmark::RegisterBenchmark("Paste/100000Into", paste)
        ->Arg(1000)
        ->Arg(1000000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    return true;
}();

} // namespace

ZENKODO_BENCH_MAIN()
