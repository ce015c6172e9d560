// SPDX-License-Identifier: MIT
// Run: the exported file of each console, the TIC-80 cart beside it, the save-first rule,
// the failures, the start of Pixilang and TIC-80, and the exports of the real preludes
// checked by the consoles' own language tools.

#include "core/config/settingslist.h"
#include "core/config/workspace.h"
#include "core/editor/textmodel.h"
#include "core/features/provisioning.h"
#include "core/features/runexport.h"
#include "core/sprite/spritesheet.h"
#include "spritesupport.h"
#include "testsupport.h"
#include "tic80cartloader.h"

#include <QProcess>
#include <QtTest>

namespace {

// Points PATH at one folder for its lifetime, so TIC-80 is found on it exactly when a test
// puts one there, whatever the machine has installed.
class PathOverride {
public:
    // The old PATH is read before the new one is set, so the destructor can put it back.
    explicit PathOverride(const QString& folder) : saved(qgetenv("PATH"))
    {
        // encodeName turns the folder into the local 8-bit file-name encoding that PATH holds.
        qputenv("PATH", QFile::encodeName(folder));
    }
    // Restores the saved PATH when the object goes out of scope, so later tests see the machine's
    // PATH again.
    ~PathOverride() { qputenv("PATH", saved); }
    // Not copyable, so two objects can never both restore the same saved PATH.
    PathOverride(const PathOverride&) = delete;
    PathOverride& operator=(const PathOverride&) = delete;

private:
    QByteArray saved;
};

// A stand-in for TIC-80: writes the folder it was started in and its arguments, one per
// line, to "args.txt" beside itself, and ends.
void writeTic80Stub(const QString& path)
{
    // The script sets its own PATH so that dirname, printf and mv are found even though the test's
    // PATH holds only the bin folder. It writes args.tmp and then moves it, so args.txt appears
    // complete in one step for the test that polls for it.
    QVERIFY(writeBytes(
        path, "#!/bin/sh\n"
              "PATH=/usr/bin:/bin\n"
              "d=$(dirname \"$0\")\n"
              "{ pwd; printf '%s\\n' \"$@\"; } > \"$d/args.tmp\" && mv \"$d/args.tmp\" \"$d/args.txt\"\n"));
    // Owner read, write and execute, so the file can be started as a program.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// TIC-80's own reading of --cmd: the text cut at every " & " in turn, then each command
// cut at spaces with the empty pieces dropped; here each command's pieces joined by "|".
QStringList tic80ConsoleCommands(const QString& cmd)
{
    // "load a.tic & run" becomes ["load|a.tic", "run"].
    QStringList commands;
    for (const QString& command : cmd.split(QStringLiteral(" & ")))
        commands << command.split(u' ', Qt::SkipEmptyParts).join(u'|');
    return commands;
}

// A workspace with small preludes of its own under home/ws, an export folder per console
// under home/out, and PATH pointing at the empty folder home/bin.
struct RunFixture {
    // Members are built in declaration order. home comes first because ws, out and bin use its
    // path, and path comes after bin because it takes bin.
    TempHome home;
    Workspace ws = Workspace::under(home.path() + "/ws/");
    SettingsList settings;
    QString out = home.path() + "/out";
    QString bin = home.path() + "/bin";
    // PATH holds only bin while the fixture lives, and is restored when the fixture is destroyed.
    PathOverride path{bin};
    SpriteSheet sheet = makeBlankSheet(16, 16, 1); // nothing drawn: no TIC-80 sprite sections
    Palette palette{};                             // all black

    RunFixture()
    {
        // Makes the code folder and bin. The export folders under out are made below.
        QDir().mkpath(ws.codeFilesDir);
        QDir().mkpath(bin);
        // The preludes differ on purpose: func.js uses CR LF with a blank line, func.lua uses a
        // bare LF and has no final end, and func.pixi starts with a UTF-8 byte-order mark.
        // exportedFile shows that the export uses CR LF throughout and that the mark is not
        // copied.
        writeBytes(ws.commonFunctionsDir + "func.js", "js1\r\n\r\njs3\r\n");
        writeBytes(ws.commonFunctionsDir + "func.lua", "lua1\nlua2");
        writeBytes(ws.commonFunctionsDir + "func_lk12.lua", "lk1\r\n");
        writeBytes(ws.commonFunctionsDir + "func.pixi", "\xEF\xBB\xBFpx1\r\n");
        for (const char* dir : {"tic", "liko", "pixi"})
            QDir().mkpath(out + "/" + dir);
        // exportdir, exportdir2 and exportdir3 are the folders for langs 0/1, 2 and 3, as the
        // paths in exportedFile show.
        settings.setValue(QStringLiteral("exportdir"), out + "/tic");
        settings.setValue(QStringLiteral("exportdir2"), out + "/liko");
        settings.setValue(QStringLiteral("exportdir3"), out + "/pixi");
    }

    // An empty name means the program has never been saved. modified decides whether saveFirst's
    // rules apply.
    RunResult run(const QString& lang, const QStringList& code, const QString& name = {},
                  bool modified = false)
    {
        TextModel m;
        m.codeLines = code;
        m.modified = modified;
        // lang is set on every call, so one fixture can run several languages;
        // pixilangRuntimeInItsFolder runs two.
        settings.setValue(QStringLiteral("lang"), lang);
        return runProgram(m, name, ws, settings, sheet, palette);
    }
};

// The "<PALETTE>" section of an all-black palette, shown as filesUnder shows text.
QString blackPaletteSection(const QString& comment)
{
    // The raw strings keep \r\n as four visible characters, the way filesUnder shows text. With
    // "//", the section reads "// <PALETTE>", a "// 000:" line of zeros, then "// </PALETTE>" and
    // a blank line.
    return comment + R"( <PALETTE>\r\n)" + comment + " 000:" + QString(96, u'0') + R"(\r\n)" + comment +
           R"( </PALETTE>\r\n\r\n)";
}

// Runs a checking tool on a file; fails the test when the tool is missing, since the
// set-up script installs it.
void expectTool(const QString& tool, const QStringList& args, bool accepted)
{
    // waitForStarted fails when the tool cannot be started, which turns a missing tool into a
    // clear failure.
    QProcess p;
    p.start(tool, args);
    QVERIFY2(p.waitForStarted(), qPrintable(tool + " is missing: scripts/dev.sh installs it"));
    QVERIFY(p.waitForFinished());
    const QString said = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    // A crash or a non-zero exit counts as rejected. Everything the tool printed is shown when the
    // result differs from accepted.
    QVERIFY2((p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) == accepted,
             qPrintable(tool + " " + args.join(u' ') + ": " + said));
}

} // namespace

// Slots are declared here and defined below; their order here is the order they run.
class TestRunExport : public QObject {
    Q_OBJECT

private slots:
    void exportedFile_data();
    void exportedFile();
    void tic80CartHoldsTheRun_data();
    void tic80CartHoldsTheRun();
    void failures_data();
    void failures();
    void saveFirst_data();
    void saveFirst();
    void pixilangRuntimeInItsFolder();
    void tic80Start_data();
    void tic80Start();
    void tic80StubGetsTheCommands_data();
    void tic80StubGetsTheCommands();
    void realPreludesParse_data();
    void realPreludesParse();
};

// files is one "path: content" line per file under out, with CR LF shown as the four characters
// \r\n.
void TestRunExport::exportedFile_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("code");
    QTest::addColumn<QString>("files");

    // TIC-80 programs end with the palette, even with nothing drawn (the cart beside them
    // is read in tic80CartHoldsTheRun).
    const QStringList tic{"function TIC(){", "}"};
    // A TIC-80 export is the script line, the code, the prelude and then the palette section, each
    // line ending in CR LF.
    QTest::newRow("0: js [function TIC(){|}]")
        << "0" << tic
        << R"(tic/a.js: // script: js\r\nfunction TIC(){\r\n}\r\njs1\r\n\r\njs3\r\n)" +
               blackPaletteSection("//");
    // Blank lines at the start and end of the code are kept.
    QTest::newRow("0: js skeleton [|function TIC(){|}|]")
        << "0" << QStringList{"", "function TIC(){", "}", ""}
        << R"(tic/a.js: // script: js\r\n\r\nfunction TIC(){\r\n}\r\n\r\njs1\r\n\r\njs3\r\n)" +
               blackPaletteSection("//");
    QTest::newRow("1: lua [x=1]") << "1" << QStringList{"x=1"}
                                  << R"(tic/a.lua: -- script: lua\r\nx=1\r\nlua1\r\nlua2\r\n)" +
                                         blackPaletteSection("--");
    // A LIKO-12 export has no script line and no palette section.
    QTest::newRow("2: liko [x=1]") << "2" << QStringList{"x=1"} << R"(liko/a.lua: x=1\r\nlk1\r\n)";
    QTest::newRow("3: pixi [x=1], prelude with a mark")
        << "3" << QStringList{"x=1"} << R"(pixi/boot.pixi: x=1\r\npx1\r\n)";
    // One empty line still gives a CR LF of its own before the prelude.
    QTest::newRow("2: liko [] one empty line") << "2" << QStringList{""} << R"(liko/a.lua: \r\nlk1\r\n)";
    QTest::newRow("2: liko [s=\"ü→\"] kept as UTF-8")
        << "2" << QStringList{"s=\"ü→\""} << R"(liko/a.lua: s="ü→"\r\nlk1\r\n)";
    // Everything in a line from the NUL on is dropped, so "a\0b" becomes "a".
    QTest::newRow("2: liko [a\\0b] cut at the zero")
        << "2" << QStringList{QString::fromUtf16(u"a\0b", 3)} << R"(liko/a.lua: a\r\nlk1\r\n)";
    // A CR, LF or CR LF inside a line each start a new line. "c\r\n" becomes "c", a line break,
    // then an empty line, and so on for each entry.
    QTest::newRow("2: liko [a\\rb|c\\r\\n|d\\n|e\\r] line ends inside lines")
        << "2" << QStringList{"a\rb", "c\r\n", "d\n", "e\r"}
        << R"(liko/a.lua: a\r\nb\r\nc\r\n\r\nd\r\n\r\ne\r\n\r\nlk1\r\n)";
}

void TestRunExport::exportedFile()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, code);
    QFETCH(QString, files);
    RunFixture f;
    // For js, an older a.js exists so the row shows it being replaced. For other languages the
    // file is removed so it cannot appear in the listing.
    writeBytes(f.out + "/tic/a.js", "an older export, replaced");
    if (lang != u"0")
        QFile::remove(f.out + "/tic/a.js");
    const RunResult r = f.run(lang, code);
    QCOMPARE(r.outcome.message(), QString());
    QStringList written = filesUnder(f.out, ShownBytes::Text).split(u'\n');
    // The binary cart is checked in tic80CartHoldsTheRun. Here only its count matters: one for
    // langs 0 and 1, none otherwise.
    const qsizetype carts = written.removeIf([](const QString& l) { return l.startsWith(u"tic/a.tic: "); });
    QCOMPARE(carts, qsizetype(lang == u"0" || lang == u"1"));
    QCOMPARE(written.join(u'\n'), files);
}

void TestRunExport::tic80CartHoldsTheRun_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("programBytes"); // the export without its sections; 0: one short line of code
    QTest::addColumn<QString>("drawn");    // "none", "cell 0" (tiles), "cell 64" (sprites), "all"
    QTest::addColumn<int>("paletteIndex");
    QTest::addColumn<bool>("fits");

    const int sweetie = sweetie16PaletteIndex;
    QTest::newRow("0: js, blank sheet, SWEETIE-16") << "0" << 0 << "none" << sweetie << true;
    QTest::newRow("1: lua, cell 0 in the tiles, PICO-8") << "1" << 0 << "cell 0" << 1 << true;
    // These rows sit around 65,536 and 524,288 bytes. The last size that fits is 524,287, and
    // 524,288 is refused.
    QTest::newRow("0: js 65,535 bytes, cell 64 in the sprites")
        << "0" << 65535 << "cell 64" << sweetie << true;
    QTest::newRow("0: js 65,536 bytes, both banks, DB16") << "0" << 65536 << "all" << 0 << true;
    QTest::newRow("1: lua 65,537 bytes, blank sheet, C64") << "1" << 65537 << "none" << 5 << true;
    QTest::newRow("0: js 200,000 bytes, both banks") << "0" << 200000 << "all" << sweetie << true;
    QTest::newRow("0: js 524,287 bytes: the most a cart holds") << "0" << 524287 << "cell 0" << 0 << true;
    QTest::newRow("0: js 524,288 bytes: refused") << "0" << 524288 << "cell 0" << 0 << false;
    QTest::newRow("1: lua 600 KB: refused") << "1" << 600 * 1024 << "all" << 1 << false;
}

// a.tic as TIC-80's loader reads it: the export's bytes up to its sections, the sheet pixel
// for pixel, the palette. A program the cart cannot hold is exported all the same, without
// a cart and without starting TIC-80.
void TestRunExport::tic80CartHoldsTheRun()
{
    QFETCH(QString, lang);
    QFETCH(int, programBytes);
    QFETCH(QString, drawn);
    QFETCH(int, paletteIndex);
    QFETCH(bool, fits);
    RunFixture f;
    writeTic80Stub(f.bin + "/tic80");
    // 65 cells make sure cell 64 exists; "all" uses 128.
    f.sheet = makeBlankSheet(16, 16, drawn == u"all" ? 128 : 65);
    // A fixed seed for a linear congruential sequence, so every run draws the same pixels.
    std::uint32_t seed = 7;
    for (int k = 0; k < f.sheet.cellCount(); ++k) {
        for (int i = 0; i < f.sheet.cellBytes(); ++i) {
            seed = seed * 1103515245u + 12345u;
            const bool draw =
                drawn == u"all" || (drawn == u"cell 0" && k == 0) || (drawn == u"cell 64" && k == 64);
            // >> binds tighter than &, so each byte takes bits 16 to 19 of the state, a colour
            // from 0 to 15.
            f.sheet.cellForWriting(k)[i] = char(draw ? seed >> 16 & 0x0F : 0);
        }
    }
    f.palette = paletteFromHex(QString::fromLatin1(paletteTable[paletteIndex].defaultHex));

    // The program: the first line, one line of code, the prelude, each ended by CR LF.
    const QByteArray first = lang == u"0" ? "// script: js\r\n" : "-- script: lua\r\n";
    const QByteArray prelude = lang == u"0" ? "js1\r\n\r\njs3\r\n" : "lua1\r\nlua2\r\n";
    // The code line is sized so the whole program is programBytes long. For js and 65,535: 65535 -
    // 15 - 12 - 2 = 65,506 bytes of code.
    const qsizetype codeLength = programBytes ? programBytes - first.size() - prelude.size() - 2 : 10;
    QByteArray line(codeLength, 'x');
    // `var s="ü"` is 10 bytes because ü takes 2 in UTF-8, so the line keeps its length and always
    // holds a non-ASCII character.
    line.replace(0, 10, "var s=\"\xC3\xBC\"");
    const QByteArray program = first + line + "\r\n" + prelude;
    // Only sized programs are checked; the short one is exactly 10 bytes of code.
    QVERIFY(!programBytes || program.size() == programBytes);

    const RunResult r = f.run(lang, {QString::fromUtf8(line)});
    const QString js = exportPath(*consoleTarget(lang), f.settings);
    const QString tic = f.out + "/tic/a.tic";
    const QByteArray exported = readBytes(js);
    // The export begins with the program's exact bytes. What follows must be a comment that opens
    // a section.
    QVERIFY(exported.startsWith(program));
    QVERIFY(exported.sliced(program.size()).startsWith(lang == u"0" ? "// <" : "-- <"));
    if (!fits) {
        QCOMPARE(r.outcome.message(),
                 "The program is written to " + js +
                     ", but it is longer than the 512 KB of code a TIC-80 cart holds, so " + tic +
                     " is not written and TIC-80 is not started.");
        QVERIFY(!QFile::exists(tic));
        QCOMPARE(r.runtime, QString());
        // Nothing half-written.
        QCOMPARE(QDir(f.out + "/tic").entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(js).fileName()});
        return;
    }
    QCOMPARE(r.outcome.message(), QString());
    QCOMPARE(r.runtimeArguments.last(), QStringLiteral("--cmd=load a.tic & run"));

    const LoadedTic80Cart cart = loadTic80Cart(readBytes(tic));
    QCOMPARE(cart.problem, QString());
    QVERIFY(cart.code == program); // not QCOMPARE: a failure would print 512 KB
    int wrong = 0;
    // All 128 x 256 sheet pixels are compared, and the mismatches are counted so one failure
    // reports the total.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 128; ++x)
            wrong += cart.sheetPixel(x, y) != expectedIndex(f.sheet, 128, x, y);
    QCOMPARE(wrong, 0);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(cart.colour(i), f.palette[i] & 0xFFFFFFu);
    // Only banks with something drawn are in the cart, and the palette only when it is not
    // the one TIC-80 starts with.
    QStringList kinds;
    for (const QString& chunk : cart.chunks)
        if (!chunk.startsWith(u"5."))
            kinds << chunk.section(u':', 0, 0);
    // The expected chunk kinds, in the order the cart holds them.
    QStringList expected{"17.0"};
    if (paletteIndex != sweetie16PaletteIndex)
        expected << "12.0";
    if (drawn == u"cell 0" || drawn == u"all")
        expected << "1.0";
    if (drawn == u"cell 64" || drawn == u"all")
        expected << "2.0";
    QCOMPARE(kinds, expected);
}

// OUT and WS/ are replaced with the fixture's real folders in failures().
void TestRunExport::failures_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("dirKey");
    QTest::addColumn<QString>("dir"); // "missing", "empty" or "" (kept)
    QTest::addColumn<QString>("message");

    QTest::newRow("0: no export folder") << "0"
                                         << "exportdir"
                                         << "missing"
                                         << "Failed to create OUT/none/a.js\nNo such file or directory";
    QTest::newRow("2: no export folder") << "2"
                                         << "exportdir2"
                                         << "missing"
                                         << "Failed to create OUT/none/a.lua\nNo such file or directory";
    QTest::newRow("3: no export folder") << "3"
                                         << "exportdir3"
                                         << "missing"
                                         << "Failed to create OUT/none/boot.pixi\nNo such file or directory";
    // An empty folder setting makes the path "/a.lua". failures() checks that nothing is written
    // at the file-system root.
    QTest::newRow("1: empty export folder") << "1"
                                            << "exportdir"
                                            << "empty"
                                            << "Failed to create /a.lua";
    // A lang outside 0 to 3, even " 0" with its leading space, has no target. The message then
    // ends with an empty path.
    QTest::newRow("lang 4") << "4"
                            << ""
                            << ""
                            << "Failed to create ";
    QTest::newRow("lang []") << ""
                             << ""
                             << ""
                             << "Failed to create ";
    QTest::newRow("lang [ 0]") << " 0"
                               << ""
                               << ""
                               << "Failed to create ";
    // The prelude is read from the workspace's js folder.
    QTest::newRow("1: prelude missing") << "1"
                                        << "prelude"
                                        << ""
                                        << "Cannot read WS/js/func.lua";
    QTest::newRow("3: prelude missing") << "3"
                                        << "prelude"
                                        << ""
                                        << "Cannot read WS/js/func.pixi";
}

void TestRunExport::failures()
{
    QFETCH(QString, lang);
    QFETCH(QString, dirKey);
    QFETCH(QString, dir);
    QFETCH(QString, message);
    RunFixture f;
    if (dirKey == u"prelude") {
        // The missing prelude belongs to the row's language: func.lua for lang 1, func.pixi for
        // lang 3.
        QFile::remove(f.ws.commonFunctionsDir + (lang == u"1" ? "func.lua" : "func.pixi"));
    } else if (!dirKey.isEmpty()) {
        // "missing" points the setting at out/none, which does not exist. "empty" sets it to an
        // empty string.
        f.settings.setValue(dirKey, dir == u"missing" ? f.out + "/none" : QString());
    }
    const RunResult r = f.run(lang, {QStringLiteral("x=1")});
    // Every row must start with its message. The exact text is checked only for the other rows, at
    // the next check.
    QVERIFY2(r.outcome.message().startsWith(QString(message)
                                                .replace(QStringLiteral("OUT"), f.out)
                                                .replace(QStringLiteral("WS/"), f.ws.workspaceDir)),
             qPrintable(r.outcome.message()));
    if (dirKey != u"prelude")
        QCOMPARE(r.outcome.message(), QString(message).replace(QStringLiteral("OUT"), f.out));
    // No failure leaves any file under out.
    QCOMPARE(filesUnder(f.out, ShownBytes::Text), QString());
    QVERIFY(!QFile::exists(QStringLiteral("/a.lua")));
    // Pixilang's runtime is still started after a failed export, but never after a
    // failed read of the prelude.
    const bool starts = lang == u"3" && dirKey != u"prelude";
    // Pixilang still gets a runtime after a failed export.
    QCOMPARE(r.runtime.isEmpty(), !starts);
}

// files lists paths relative to home, after the fixture's prelude files are removed.
void TestRunExport::saveFirst_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("codeFolder");
    QTest::addColumn<QString>("message"); // its start
    QTest::addColumn<QString>("files");   // under home

    const QString exported = R"(out/liko/a.lua: x=1\r\nlk1\r\n)";
    // A program with no name is exported without being saved, even when it is modified.
    QTest::newRow("[] modified: exported unsaved") << "" << true << true << "" << exported;
    QTest::newRow("prog unmodified: not saved") << "prog" << false << true << "" << exported;
    QTest::newRow("prog modified: saved silently")
        << "prog" << true << true << "" << exported + "\n" + R"(ws/prgfiles/prog: x=1\r\n)";
    // A modified program with a bad name is refused before anything is written, the export
    // included.
    QTest::newRow("../prog modified: refused, nothing written")
        << "../prog" << true << true << "\"../prog\" is not a file name"
        << "";
    // A name of only spaces is refused like no name at all.
    QTest::newRow("[  ] modified: refused") << "  " << true << true << "Input file name."
                                            << "";
    // When saving fails, the export does not happen either.
    QTest::newRow("prog modified, no code folder: stops") << "prog" << true << false << "Cannot write "
                                                          << "";
    // Unmodified, the program is not saved, so "../prog" is never checked and the export goes
    // ahead.
    QTest::newRow("../prog unmodified: exported") << "../prog" << false << true << "" << exported;
}

void TestRunExport::saveFirst()
{
    QFETCH(QString, name);
    QFETCH(bool, modified);
    QFETCH(bool, codeFolder);
    QFETCH(QString, message);
    QFETCH(QString, files);
    RunFixture f;
    if (!codeFolder)
        QDir(f.ws.codeFilesDir).removeRecursively();
    const RunResult r = f.run(QStringLiteral("2"), {QStringLiteral("x=1")}, name, modified);
    QVERIFY2(message.isEmpty() ? r.outcome.message().isEmpty() : r.outcome.message().startsWith(message),
             qPrintable(r.outcome.message()));
    QStringList all = filesUnder(f.home.path(), ShownBytes::Text).split(u'\n');
    // Removes the prelude lines the fixture itself wrote under ws/js/.
    all.removeIf([](const QString& l) { return l.startsWith(u"ws/js/"); });
    QCOMPARE(all.join(u'\n'), files);
}

void TestRunExport::pixilangRuntimeInItsFolder()
{
    RunFixture f;
    const RunResult r = f.run(QStringLiteral("3"), {QStringLiteral("x=1")});
    QCOMPARE(r.outcome.message(), QString());
    QCOMPARE(r.runtime, f.out + "/pixi/pixilang");
    QCOMPARE(r.runtimeFolder, f.out + "/pixi");
    // A js run with no tic80 on PATH, and no runpath, has no runtime to start.
    QCOMPARE(f.run(QStringLiteral("0"), {}).runtime, QString());

    QStringList started;
    (void)startRuntime(r, [&](const QString& program, const QStringList& args, const QString& dir) {
        started << program + " " + args.join(u' ') + "in " + dir;
        return true;
    });
    QCOMPARE(started, QStringList{f.out + "/pixi/pixilang in " + f.out + "/pixi"});
}

void TestRunExport::tic80Start_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("files");   // put into the TIC-80 export folder first
    QTest::addColumn<bool>("onPath");         // a TIC-80 stub in the PATH folder BIN
    QTest::addColumn<QString>("runpath");     // APPS/tic80 is another stub, APPS/notes.txt no program
    QTest::addColumn<QString>("exportDir");   // "": OUT/tic
    QTest::addColumn<bool>("starts");         // what the start reports
    QTest::addColumn<QStringList>("started"); // program, arguments, "in" working folder
    QTest::addColumn<QStringList>("messages");

    const QString cannot = "Cannot start TIC-80 from %1. The program is exported; the setting "
                           "\"runpath\" names TIC-80's program (empty: tic80 on the PATH).";
    // The call that tic80Start records for TIC-80: program, three arguments, then "in" and the
    // working folder.
    const auto tic80 = [](const QString& program, const QString& cmd) {
        return QStringList{program, "--skip", "--fs=OUT/tic", "--cmd=" + cmd, "in OUT/tic"};
    };
    const QStringList none;

    // The cart holds the sprites: bank images an earlier "Ex" left are not imported.
    const QString load = QStringLiteral("load a.tic & run");
    QTest::newRow("0: js, tic80 on the PATH") << "0" << none << true << ""
                                              << "" << true << tic80("BIN/tic80", load) << none;
    QTest::newRow("1: lua, tic80 on the PATH, tiles.png and sprites.png left alone")
        << "1" << QStringList{"tiles.png", "sprites.png"} << true << ""
        << "" << true << tic80("BIN/tic80", load) << none;
    QTest::newRow("0: js, runpath before the PATH")
        << "0" << QStringList{"tiles.png", "sprites.png"} << true << "APPS/tic80"
        << "" << true << tic80("APPS/tic80", load) << none;
    QTest::newRow("1: lua, runpath nowhere: one message, nothing started")
        << "1" << none << true << "OUT/none/tic80"
        << "" << true << none << QStringList{cannot.arg("OUT/none/tic80")};
    QTest::newRow("0: js, runpath a folder") << "0" << none << false << "OUT/tic"
                                             << "" << true << none << QStringList{cannot.arg("OUT/tic")};
    QTest::newRow("0: js, runpath a file that is no program")
        << "0" << none << false << "APPS/notes.txt"
        << "" << true << none << QStringList{cannot.arg("APPS/notes.txt")};
    // With no TIC-80 anywhere, nothing is started and no message is shown.
    QTest::newRow("0: js, no TIC-80 at all: as before") << "0" << QStringList{"tiles.png"} << false << ""
                                                        << "" << true << none << none;
    // A start that reports failure gives one message naming the program that was tried.
    QTest::newRow("0: js, tic80 on the PATH does not start: one message")
        << "0" << none << true << ""
        << "" << false << tic80("BIN/tic80", load) << QStringList{cannot.arg("BIN/tic80")};
    // A failed export stops before TIC-80, even with a program on PATH.
    QTest::newRow("0: js, export failed: TIC-80 not started")
        << "0" << none << true << ""
        << "OUT/none" << true << none
        << QStringList{"Failed to create OUT/none/a.js\nNo such file or directory"};
    // LIKO-12 starts nothing, whatever runpath says.
    QTest::newRow("2: liko, tic80 on the PATH: not started") << "2" << none << true << "APPS/tic80"
                                                             << "" << true << none << none;
    QTest::newRow("3: pixilang, tic80 on the PATH: pixilang")
        << "3" << none << true << ""
        << "" << true << QStringList{"OUT/pixi/pixilang", "in OUT/pixi"} << none;
    // A Pixilang start that fails is still not reported.
    QTest::newRow("3: pixilang that does not start: still no message")
        << "3" << none << true << ""
        << "" << false << QStringList{"OUT/pixi/pixilang", "in OUT/pixi"} << none;
}

void TestRunExport::tic80Start()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, files);
    QFETCH(bool, onPath);
    QFETCH(QString, runpath);
    QFETCH(QString, exportDir);
    QFETCH(bool, starts);
    QFETCH(QStringList, started);
    QFETCH(QStringList, messages);
    RunFixture f;
    const QString apps = f.home.path() + "/apps";
    // Replaces the BIN, APPS and OUT placeholders with the fixture's real folders.
    const auto place = [&](QString text) {
        return text.replace(QStringLiteral("BIN"), f.bin)
            .replace(QStringLiteral("APPS"), apps)
            .replace(QStringLiteral("OUT"), f.out);
    };
    // The script in APPS always exists. onPath adds a second one in bin.
    writeTic80Stub(apps + "/tic80");
    QVERIFY(writeBytes(apps + "/notes.txt", "not a program"));
    if (onPath)
        writeTic80Stub(f.bin + "/tic80");
    for (const QString& file : files)
        QVERIFY(writeBytes(f.out + "/tic/" + file, "image"));
    if (!runpath.isEmpty())
        f.settings.setValue(QStringLiteral("runpath"), place(runpath));
    if (!exportDir.isEmpty())
        f.settings.setValue(QStringLiteral("exportdir"), place(exportDir));

    QStringList calls;
    // Records each call as one flat list: the program, each argument, then "in" and the folder. It
    // returns the row's starts.
    const ProgramStarter recordStart = [&](const QString& program, const QStringList& args,
                                           const QString& dir) {
        calls << program << args << "in " + dir;
        return starts;
    };
    const RunResult r = f.run(lang, {QStringLiteral("x=1")});
    QStringList shown;
    if (!r.outcome.message().isEmpty())
        shown << r.outcome.message();
    // Any start failure is appended after the run's own message, so one list holds everything the
    // user would see.
    if (const Result<> startedUp = startRuntime(r, recordStart); !startedUp)
        shown << startedUp.message();

    for (QString& s : started)
        s = place(s);
    for (QString& m : messages)
        m = place(m);
    QCOMPARE(calls, started);
    QCOMPARE(shown, messages);
    // Whatever happens to the start, a written export stays.
    if (exportDir.isEmpty())
        QVERIFY(QFile::exists(exportPath(*consoleTarget(lang), f.settings)));
}

void TestRunExport::tic80StubGetsTheCommands_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("commands");

    QTest::newRow("0: js, bank images in the folder")
        << "0" << QStringList{"tiles.png", "sprites.png"} << QStringList{"load|a.tic", "run"};
    QTest::newRow("1: lua") << "1" << QStringList{} << QStringList{"load|a.tic", "run"};
}

// The real start: a stub on the PATH is started detached and records what TIC-80 would
// be handed.
void TestRunExport::tic80StubGetsTheCommands()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, files);
    QFETCH(QStringList, commands);
    RunFixture f;
    writeTic80Stub(f.bin + "/tic80");
    for (const QString& file : files)
        QVERIFY(writeBytes(f.out + "/tic/" + file, "image"));
    const RunResult r = f.run(lang, {QStringLiteral("x=1")});
    QCOMPARE(r.outcome.message(), QString());
    QCOMPARE(startRuntime(r, startProgram).message(), QString());

    const QString recorded = f.bin + "/args.txt";
    // The program runs detached, so the test polls for up to 10 s. args.txt appears only once it
    // is complete, because the script moves it into place.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recorded), 10000);
    const QStringList lines = QString::fromUtf8(readBytes(recorded)).split(u'\n', Qt::SkipEmptyParts);
    // pwd first, then the three arguments.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.mid(0, 3), (QStringList{f.out + "/tic", "--skip", "--fs=" + f.out + "/tic"}));
    QVERIFY2(lines[3].startsWith(QStringLiteral("--cmd=")), qPrintable(lines[3]));
    // sliced(6) drops "--cmd=" before the text is split the way TIC-80 splits it.
    QCOMPARE(tic80ConsoleCommands(lines[3].sliced(6)), commands);
}

void TestRunExport::realPreludesParse_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("code");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("accepted");

    // Both programs contain ü and blank lines at the start and end, which the export must keep
    // parseable.
    const QStringList js{"", "var s=\"ü\";", "function TIC(){", " cls(rand(16));", "}", ""};
    const QStringList lua{"", "s=\"ü\"", "function TIC()", " cls(rand(16))", "end", ""};
    const QStringList es5{"--ecma5", "--silent"};
    QTest::newRow("0: js, ECMAScript 5") << "0" << js << "acorn" << es5 << true;
    QTest::newRow("0: js skeleton, ECMAScript 5")
        << "0" << QStringList{"", "function TIC(){", "}", ""} << "acorn" << es5 << true;
    // let and arrow functions are not ECMAScript 5, so acorn must reject the file.
    QTest::newRow("0: js [let f=()=>1] is no ECMAScript 5")
        << "0" << QStringList{"let f=()=>1;"} << "acorn" << es5 << false;
    QTest::newRow("1: lua, Lua 5.3") << "1" << lua << "luac5.3" << QStringList{"-p"} << true;
    QTest::newRow("1: lua [function TIC(] broken")
        << "1" << QStringList{"function TIC("} << "luac5.3" << QStringList{"-p"} << false;
    QTest::newRow("2: liko, Lua 5.1") << "2" << lua << "luac5.1" << QStringList{"-p"} << true;
    // "//" is integer division in Lua 5.3 but not in 5.1, so luac5.1 must reject it.
    QTest::newRow("2: liko [x=1//2] is no Lua 5.1")
        << "2" << QStringList{"x=1//2"} << "luac5.1" << QStringList{"-p"} << false;
}

void TestRunExport::realPreludesParse()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, code);
    QFETCH(QString, tool);
    QFETCH(QStringList, args);
    QFETCH(bool, accepted);
    TempHome home;
    const Workspace ws = Workspace::under(home.workspace());
    SettingsList settings;
    QStringList keywords;
    // Real provisioning, so the prelude exported after the code is the embedded default file.
    QCOMPARE(provisionDefaults(ws, settings, keywords, 384).message(), QString());
    settings.setValue(QStringLiteral("lang"), lang);
    // The TIC-80 and LIKO-12 exports both go to Documents, where file looks for them.
    settings.setValue(QStringLiteral("exportdir"), home.path() + "/Documents");
    settings.setValue(QStringLiteral("exportdir2"), home.path() + "/Documents");
    TextModel m;
    m.codeLines = code;
    QCOMPARE(runProgram(m, {}, ws, settings, makeBlankSheet(16, 16, 1), Palette{}).outcome.message(),
             QString());
    const QString file = home.path() + (lang == u"0" ? "/Documents/a.js" : "/Documents/a.lua");
    QVERIFY(QFile::exists(file));
    // The exported file is passed after the row's arguments.
    expectTool(tool, args + QStringList{file}, accepted);
}

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestRunExport)
#include "test_runexport.moc"
