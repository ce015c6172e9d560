// SPDX-License-Identifier: MIT
#include "core/features/codefiles.h"

#include "core/base/filename.h"
#include "core/config/targets.h"
#include "core/config/workspace.h"
#include "core/editor/codeencodings.h"
#include "core/editor/textmodel.h"

// The text becomes one empty line, then the skeleton's lines split at LF, then one more empty
// line. A skeleton "a\nb" gives the four lines "", "a", "b", "". A null target or a row without a
// skeleton leaves the single empty line.
void newCodeSkeleton(TextModel& model, const QString& lang)
{
    QStringList lines{QString()};
    const ConsoleTarget* target = consoleTarget(lang);
    if (target && target->skeleton)
        lines << QString::fromLatin1(target->skeleton).split(u'\n') << QString();
    model.codeLines.replaceAll(lines);
}

Result<QString> codeFilePath(const QString& codeFilesDir, const QString& name)
{
    const auto fail = [](const QString& message) -> Result<QString> { return Failure{message}; };
    const FileNameProblem problem = fileNameProblem(name);
    // The checks run in this order, so an empty or blank name gets "Input file name." before any
    // other problem is reported.
    if (problem == FileNameProblem::Empty || problem == FileNameProblem::Blank)
        return fail(QStringLiteral("Input file name."));
    if (holdsFolder(problem))
        return fail(QStringLiteral("\"%1\" is not a file name: a code file name cannot hold a folder "
                                   "(\"/\", \"\\\", \".\" or \"..\").")
                        .arg(name));
    if (problem == FileNameProblem::ZeroChar)
        return fail(QStringLiteral("A file name cannot hold a zero character."));
    // A pasted line break: such a name could not be kept under "code", a line of the
    // settings file, and no one means it.
    if (problem == FileNameProblem::LineBreak)
        return fail(QStringLiteral("A file name cannot hold a line break."));
    // Only a name that passed every check above reaches here. Nothing is inserted between the two
    // parts, so codeFilesDir must already end with "/".
    return codeFilesDir + name;
}

Result<> saveCodeFile(const Workspace& workspace, const QString& name, const TextModel& model)
{
    const auto path = codeFilePath(workspace.codeFilesDir, name);
    if (!path)
        return path.failure();
    // The encoding written and whether to remember it come from the same lines, so the memory
    // describes the bytes actually saved.
    const TextEncoding written = writtenEncoding(model.codeLines, model.encoding);
    const bool remember = encodingNeedsRemembering(model.codeLines, written);
    // The digest is fed only when remember is true. Otherwise nothing is added, and its result
    // goes to rememberEncoding alongside nullopt.
    QCryptographicHash digest(encodingDigestAlgorithm);
    // A file to remember is digested on its way to the disk, so its bytes are encoded once.
    const auto produce = [&](ByteSink& sink) {
        if (!remember) {
            encodeTextInto(sink, model.codeLines, written);
            return;
        }
        // Each chunk is hashed first and then handed to the file's sink, whose result is passed
        // back unchanged.
        ByteSink digesting([&](const char* data, qsizetype size) {
            digest.addData(QByteArrayView(data, size));
            return sink.append(data, size);
        });
        encodeTextInto(digesting, model.codeLines, written);
        // The flush comes before produce returns, so every encoded byte has been hashed and passed
        // on before digest.result() is read below.
        digesting.flush();
    };
    // A file that could not be written returns here, before rememberEncoding, so the memory is
    // left as it was.
    if (Result<> saved = writeFileAtomically(*path, produce); !saved)
        return saved;
    const Result<> remembered =
        rememberEncoding(workspace.codeEncodingsPath, workspace.codeFilesDir, name,
                         remember ? std::optional(written) : std::nullopt, digest.result());
    if (!remembered)
        return Failure{QStringLiteral("%1 is saved, but the encoding it is saved in could not be remembered "
                                      "for the next opening:\n%2")
                           .arg(*path, remembered.message())};
    return {};
}

Result<> saveCode(TextModel& model, const Workspace& workspace, const QString& name)
{
    Result<> saved = saveCodeFile(workspace, name, model);
    // A failure in the memory step alone also leaves modified set, even though the file itself is
    // saved.
    if (saved)
        model.modified = false;
    return saved;
}

Result<> openCode(TextModel& model, const Workspace& workspace, const QString& name)
{
    const auto path = codeFilePath(workspace.codeFilesDir, name);
    if (!path)
        return path.failure();
    const auto bytes = readWholeFile(*path);
    if (!bytes)
        return bytes.failure();
    // The model changes only after the read succeeded, so any failure above leaves the text
    // untouched.
    setCodeLines(model, decodeText(*bytes, rememberedEncoding(workspace.codeEncodingsPath, name, *bytes)));
    resetCursor(model);
    model.modified = false;
    return {};
}
