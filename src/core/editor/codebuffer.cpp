// SPDX-License-Identifier: MIT
#include "core/editor/codebuffer.h"

#include "core/app/settingslist.h"
#include "core/editor/textmodel.h"

Result<TextFile> readCodeBuffer(const QString& path, const SettingsList& settings)
{
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return Failure{bytes.message()};
    // The encoding name that writeCodeBuffer stored is used to decode the bytes. When no name was
    // stored, encodingFromName receives the empty text.
    return decodeText(*bytes, encodingFromName(settings.value(codeEncodingKey)));
}

Result<> writeCodeBuffer(const QString& path, const TextModel& model, SettingsList& settings)
{
    const TextEncoding encoding = writtenEncoding(model.codeLines, model.encoding);
    // When the write fails, the stored encoding setting is left as it was.
    if (Result<> written = writeTextFile(path, model.codeLines, encoding); !written)
        return written;
    const bool remember = encodingNeedsRemembering(model.codeLines, encoding);
    // An empty value removes the key. The setting therefore exists only while the written encoding
    // needs remembering for the next read.
    settings.setValue(QString::fromUtf16(codeEncodingKey), remember ? encodingName(encoding) : QString());
    return {};
}
