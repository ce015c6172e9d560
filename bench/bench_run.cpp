// SPDX-License-Identifier: MIT
// Run for TIC-80 (JavaScript), beside its floor: reading the prelude, encoding code and
// prelude into UTF-8 with CR LF after every line, writing and syncing the file. A program
// of 1,000,000 lines is too long for a cart, so Run writes the export alone; one of 5,000
// lines (about 230 KB) with a full sheet goes out twice, as a.js and as a.tic, and so does
// its floor's file.

#include "benchsupport.h"

#include "core/config/settingslist.h"
#include "core/config/workspace.h"
#include "core/editor/textmodel.h"
#include "core/features/provisioning.h"
#include "core/features/runexport.h"
#include "core/sprite/palettes.h"
#include "core/sprite/spritesheet.h"

#include <QStringEncoder>

namespace {

struct RunSetup {
    Workspace workspace = Workspace::under(bench::folder() + QStringLiteral("/workspace/"));
    SettingsList settings;
    QStringList keywords;
    TextModel text;
    SpriteSheet sheet;
    Palette palette{};

    RunSetup(int lines, bool drawn)
    {
        (void)provisionDefaults(workspace, settings, keywords, 400);
        settings.setValue(QStringLiteral("lang"), QStringLiteral("0"));
        settings.setValue(QStringLiteral("exportdir"), bench::folder());
        text.codeLines = bench::program(lines);
        if (drawn) {
            // 128 cells of 16 x 16 fill both banks; PICO-8 gives the cart its palette chunk.
            sheet.setCellCount(128);
            for (int k = 0; k < 128; ++k)
                for (int i = 0; i < sheet.cellBytes(); ++i)
                    sheet.cellForWriting(k)[i] = char((i * 7 + k) % 16);
            palette = paletteFromHex(QString::fromLatin1(paletteTable[1].defaultHex));
        }
    }
};

RunSetup& setup(int lines)
{
    if (lines == 1000000) {
        static RunSetup large(lines, false);
        return large;
    }
    static RunSetup small(lines, true);
    return small;
}

void run(benchmark::State& s)
{
    RunSetup& r = setup(int(s.range(0)));
    for (auto _ : s) {
        const RunResult result = runProgram(r.text, QString(), r.workspace, r.settings, r.sheet, r.palette);
        // The large program is more than a TIC-80 cart holds: the export is written and the
        // cart refused, after encoding no more of the program than a cart's worth.
        if (!result.outcome && !result.outcome.message().contains(QStringLiteral("a TIC-80 cart holds")))
            s.SkipWithError(qPrintable(result.outcome.message()));
    }
}

void floorRun(benchmark::State& s)
{
    RunSetup& r = setup(int(s.range(0)));
    const int files = s.range(0) == 1000000 ? 1 : 2;
    const QString path = bench::folder() + QStringLiteral("/floor.js");
    const QString preludePath = r.workspace.commonFunctionsDir + QStringLiteral("func.js");
    for (auto _ : s) {
        QFile preludeFile(preludePath);
        preludeFile.open(QIODevice::ReadOnly);
        const QByteArray prelude = preludeFile.readAll();
        qsizetype chars = 0;
        for (const QString& line : r.text.codeLines)
            chars += line.size() + 2;
        QByteArray out(chars * 3 + prelude.size(), Qt::Uninitialized);
        QStringEncoder encoder(QStringEncoder::Utf8);
        char* at = out.data();
        for (const QString& line : r.text.codeLines) {
            at = encoder.appendToBuffer(at, line);
            *at++ = '\r';
            *at++ = '\n';
        }
        at = std::copy(prelude.cbegin(), prelude.cend(), at);
        for (int f = 0; f < files; ++f) {
            const QString file = path + QString::number(f);
            QFile::remove(file);
            bench::writeAndSync(file, out.constData(), at - out.constData());
        }
    }
}

const bool registered = [] {
    for (const int lines : {1000000, 5000}) {
        benchmark::RegisterBenchmark("Floor/EncodeCrLfWriteSync", floorRun)
            ->Arg(lines)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0)
            ->UseRealTime();
        benchmark::RegisterBenchmark("Run/Tic80Js", run)
            ->Arg(lines)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0)
            ->UseRealTime();
    }
    return true;
}();

} // namespace

ZENKODO_BENCH_MAIN()
