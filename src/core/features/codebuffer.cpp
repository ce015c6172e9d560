// SPDX-License-Identifier: MIT
#include "core/features/codebuffer.h"

#include "core/config/settingslist.h"
#include "core/editor/textmodel.h"

Result<TextFile> readCodeBuffer(const QString& path, const SettingsList& settings)
{
    // A missing or unreadable file returns readWholeFile's failure unchanged, and nothing is
    // decoded.
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return bytes.failure();
    return decodeText(*bytes, encodingFromName(settings.value(codeEncodingKey)));
}

Result<> writeCodeBuffer(const QString& path, const TextModel& model, SettingsList& settings)
{
    const Result<CodeBufferWritten> written = writeCodeBufferLines(path, model.codeLines, model.encoding);
    if (!written)
        return written.failure();
    rememberCodeBufferEncoding(settings, *written);
    return {};
}

Result<CodeBufferWritten> writeCodeBufferLines(const QString& path, const QStringList& lines,
                                               TextEncoding readIn)
{
    CodeBufferWritten how;
    // The same encoding is both written and then judged for remembering, so the file and the
    // settings agree on it.
    how.encoding = writtenEncoding(lines, readIn);
    if (Result<> written = writeTextFile(path, lines, how.encoding); !written)
        return written.failure();
    // Only reached after a successful write: a failed one returns no CodeBufferWritten, so
    // rememberCodeBufferEncoding is given nothing to store.
    how.remember = encodingNeedsRemembering(lines, how.encoding);
    return how;
}

void rememberCodeBufferEncoding(SettingsList& settings, const CodeBufferWritten& written)
{
    // An empty value stands for no remembered encoding, so a name left by an earlier write does
    // not outlive a file that no longer needs it.
    settings.setValue(QString::fromUtf16(codeEncodingKey),
                      written.remember ? encodingName(written.encoding) : QString());
}
