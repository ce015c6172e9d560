// SPDX-License-Identifier: MIT
#include "core/features/runexport.h"

#include "core/base/textfile.h"
#include "core/config/settingslist.h"
#include "core/config/workspace.h"
#include "core/editor/textmodel.h"
#include "core/features/codefiles.h"
#include "core/features/sheetexport.h"
#include "core/features/tic80project.h"
#include "core/formats/tic80cart.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <optional>

namespace {

// The TIC-80 program of a run: the setting "runpath" when it names an executable file,
// otherwise tic80 on the PATH when "runpath" is empty. failure tells why a "runpath"
// cannot be used.
QString tic80Program(const SettingsList& settings, QString* failure)
{
    const QString runPath = settings.value(u"runpath");
    if (runPath.isEmpty())
        return QStandardPaths::findExecutable(QStringLiteral("tic80"));
    const QFileInfo info(runPath);
    if (info.isFile() && info.isExecutable())
        return runPath;
    *failure = tic80StartFailure(runPath);
    return {};
}

// One code or prelude line as export lines, straight into sink: the pieces between its own
// line ends (which the editor never makes, but a caller might hand over), the last one ended
// by the CR LF that follows every line.
void putLinesOf(ByteSink& sink, QStringView line)
{
    const qsizetype rest =
        forEachEndedLine(line.size(), unitFinder(line), [&](qsizetype start, qsizetype length) {
            putExportLine(sink, line.sliced(start, length));
            return true;
        });
    putExportLine(sink, line.sliced(rest));
}

// The program as the console gets it: the target's first line, every code line and every
// prelude line, each in its place (empty ones included), encoding each line as it goes: a
// large program is never joined into one text, split again and held as a second list.
void putProgram(ByteSink& sink, const ConsoleTarget& target, const QStringList& codeLines,
                const QStringList& preludeLines)
{
    if (target.firstLine)
        putLinesOf(sink, QString::fromLatin1(target.firstLine));
    for (const QStringList* lines : {&codeLines, &preludeLines}) {
        for (const QString& line : *lines) {
            if (sink.failed())
                return;
            putLinesOf(sink, line);
        }
    }
}

// Writes the exported file: the program, already encoded when given (it is for the cart)
// or encoded here, then extra.
Result<> writeExport(const QString& path, const ConsoleTarget& target, const QStringList& codeLines,
                     const QStringList& preludeLines, const std::optional<QByteArray>& encoded,
                     const QStringList& extra, FolderSyncs& folderSyncs)
{
    const auto produce = [&](ByteSink& sink) {
        if (encoded)
            sink.append(*encoded);
        else
            putProgram(sink, target, codeLines, preludeLines);
        for (const QString& line : extra)
            putExportLine(sink, line);
    };
    return createFileAtomically(path, produce, &folderSyncs);
}

// The program's bytes as the export holds them, for the cart; nothing when they are more
// than it holds. Encoding stops soon after the limit, so a huge program costs no more here
// than a cart's worth.
std::optional<QByteArray> cartCode(const ConsoleTarget& target, const QStringList& codeLines,
                                   const QStringList& preludeLines)
{
    QByteArray bytes;
    const auto keep = [&bytes](const char* data, qsizetype size) {
        if (size > tic80CartCodeLimit - bytes.size())
            return false;
        bytes.append(data, size);
        return true;
    };
    ByteSink sink(keep, qsizetype(64) << 10);
    putProgram(sink, target, codeLines, preludeLines);
    if (!sink.flush())
        return std::nullopt;
    return bytes;
}

// Writes the cart of a written export beside it; a program the cart cannot hold (code is
// empty then) leaves the cart unwritten rather than cut.
Result<> writeCart(const QString& cartPath, const QString& exportFile, const std::optional<QByteArray>& code,
                   QByteArrayView sheetIndices, const Palette& palette, FolderSyncs& folderSyncs)
{
    if (!code)
        return Failure{QStringLiteral("The program is written to ") + exportFile +
                       QStringLiteral(", but it is longer than the 512 KB of code a TIC-80 cart holds, so ") +
                       cartPath + QStringLiteral(" is not written and TIC-80 is not started.")};
    return createFileAtomically(cartPath, tic80Cart(*code, sheetIndices, palette), &folderSyncs);
}

} // namespace

QString exportPath(const ConsoleTarget& target, const SettingsList& settings)
{
    return settings.value(QString::fromLatin1(target.exportDirKey)) + QLatin1StringView(target.fileName);
}

QString tic80CartPath(const ConsoleTarget& target, const SettingsList& settings)
{
    return settings.value(QString::fromLatin1(target.exportDirKey)) + u'/' + QLatin1StringView(tic80CartName);
}

QStringList tic80Commands()
{
    // TIC-80 splits each command at spaces: the fixed file name holds none. The cart holds
    // the code, the sheet and the palette, so nothing an earlier "Ex" left in the folder is
    // imported, and the free builds, which load no text carts, take it too.
    return {QStringLiteral("load ") + QLatin1StringView(tic80CartName), QStringLiteral("run")};
}

QStringList tic80Arguments(const QString& folder, const QStringList& commands)
{
    return {QStringLiteral("--skip"), QStringLiteral("--fs=") + folder,
            QStringLiteral("--cmd=") + commands.join(QStringLiteral(" & "))};
}

QString tic80StartFailure(const QString& program)
{
    return QStringLiteral("Cannot start TIC-80 from ") + program +
           QStringLiteral(". The program is exported; the setting \"runpath\" names TIC-80's program "
                          "(empty: tic80 on the PATH).");
}

QString pixilangRuntime(const QString& folder)
{
#ifdef Q_OS_WIN
    return folder + QStringLiteral("\\pixilang_no_opengl.exe");
#else
    return folder + QStringLiteral("/pixilang");
#endif
}

RunResult runProgram(const TextModel& model, const QString& fileName, const Workspace& workspace,
                     const SettingsList& settings, const SpriteSheet& sheet, const Palette& palette,
                     std::span<const ConsoleTarget> targets)
{
    RunResult result;
    if (!fileName.isEmpty() && model.modified) {
        if (Result<> saved = saveCodeFile(workspace, fileName, model); !saved) {
            result.outcome = saved;
            return result;
        }
    }

    const ConsoleTarget* target = consoleTarget(settings.value(u"lang"), targets);
    std::optional<TextFile> prelude;
    QStringList sections;
    QString path;
    QString spritesLeftOut;
    // The TIC-80 sheet: blank when nothing is drawn, and when the drawing does not fit, so
    // the cart never shows sprites of TIC-80's demo cart or of an earlier run.
    QByteArray sheetIndices;
    if (target) {
        auto read = readTextFile(workspace.commonFunctionsDir + QLatin1StringView(target->prelude));
        if (!read) {
            result.outcome = read.failure();
            return result;
        }
        prelude = std::move(*read);
        path = exportPath(*target, settings);
        if (target->comment) {
            // A sheet TIC-80 cannot hold is left out rather than cut; the program itself
            // still goes out, and the message says why the sprites did not.
            const QString fitError = sheetFitError(sheet, target->sheetWidth, target->sheetHeight);
            if (fitError.isEmpty())
                sheetIndices = tic80SheetIndices(sheet);
            else
                spritesLeftOut = QStringLiteral("The sprites were not written into ") + path +
                                 QStringLiteral(": ") + fitError;
            if (sheetIndices.isEmpty())
                sheetIndices = QByteArray(qsizetype(tic80SheetWidth) * tic80SheetHeight, '\0');
            sections = tic80ProjectSections(sheetIndices, palette, QLatin1StringView(target->comment));
        }
    }
    // An empty export folder would put the file at the root of the file system; it counts
    // as a folder that is not there. Without a target there is no file to write at all.
    const bool noFolder = !target || settings.value(QString::fromLatin1(target->exportDirKey)).isEmpty();
    FolderSyncs folderSyncs;
    QStringList problems;
    // A program for a cart is encoded once, for the cart and the export alike.
    std::optional<QByteArray> cartProgram;
    if (!noFolder && !sheetIndices.isEmpty())
        cartProgram = cartCode(*target, model.codeLines, prelude->lines);
    if (noFolder) {
        result.outcome = Failure{failedToCreate(path)};
    } else if (Result<> written = writeExport(path, *target, model.codeLines, prelude->lines, cartProgram,
                                              sections, folderSyncs);
               !written) {
        result.outcome = written;
    } else {
        if (!spritesLeftOut.isEmpty())
            problems << spritesLeftOut;
        if (!sheetIndices.isEmpty()) {
            const QString cartPath = tic80CartPath(*target, settings);
            if (Result<> cart = writeCart(cartPath, path, cartProgram, sheetIndices, palette, folderSyncs);
                !cart)
                problems << cart.message();
        }
        if (Result<> synced = folderSyncs.sync(); !synced)
            problems << synced.message();
        if (!problems.isEmpty())
            result.outcome = Failure{problems.join(u'\n')};
    }

    // The runtime is started even when the export failed: it may still load an earlier
    // "boot.pixi", and the message has told the user.
    if (target && target->runtime == RunRuntime::Pixilang) {
        result.runtimeFolder = settings.value(QString::fromLatin1(target->exportDirKey));
        result.runtime = pixilangRuntime(result.runtimeFolder);
    }

    // TIC-80 would load whatever an earlier run left, so it starts only on a fresh
    // export and cart. Not finding it on the PATH is no error: it may simply not be installed.
    if (target && target->runtime == RunRuntime::Tic80 && result.outcome) {
        QString failure;
        result.runtime = tic80Program(settings, &failure);
        if (!failure.isEmpty())
            result.outcome = Failure{failure};
        if (!result.runtime.isEmpty()) {
            // Absolute, since TIC-80 reads --fs relative to the folder it is started in.
            result.runtimeFolder = QDir::cleanPath(
                QDir(settings.value(QString::fromLatin1(target->exportDirKey))).absolutePath());
            result.runtimeArguments = tic80Arguments(result.runtimeFolder, tic80Commands());
            result.startFailure = tic80StartFailure(result.runtime);
        }
    }
    return result;
}

Result<> startRuntime(const RunResult& result, const ProgramStarter& start)
{
    if (result.runtime.isEmpty() || start(result.runtime, result.runtimeArguments, result.runtimeFolder))
        return {};
    // A runtime whose start failure is no error (Pixilang's) fails quietly.
    if (result.startFailure.isEmpty())
        return {};
    return Failure{result.startFailure};
}

bool startProgram(const QString& program, const QStringList& arguments, const QString& workingDir)
{
    // Started in its own folder, where it finds the file it loads, instead of moving the
    // whole program's current folder there.
    return QProcess::startDetached(program, arguments, workingDir);
}
