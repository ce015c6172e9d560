// SPDX-License-Identifier: MIT
#include "core/editor/codeencodings.h"

#include "core/base/atomicfile.h"

#include <QFileInfo>

#include <map>

namespace {

struct Remembered {
    TextEncoding encoding = TextEncoding::Utf8;
    QByteArray digest; // in hex, as the file holds it

    bool operator==(const Remembered&) const = default;
};

using Memory = std::map<QString, Remembered>;

// A line is "name=encoding digest". A name may hold "=" itself, the rest never does, so
// the last one splits the line. Lines that do not read so are dropped.
Memory parseMemory(const QStringList& lines)
{
    Memory memory;
    for (const QString& line : lines) {
        const qsizetype eq = line.lastIndexOf(u'=');
        if (eq <= 0)
            continue;
        const QStringList value = line.sliced(eq + 1).split(u' ');
        const std::optional<TextEncoding> encoding =
            value.size() == 2 ? encodingFromName(value[0]) : std::nullopt;
        if (encoding)
            memory[line.first(eq)] = Remembered{*encoding, value[1].toLatin1()};
    }
    return memory;
}

// The memory as the file holds it; a missing file is an empty memory.
Result<Memory> readMemory(const QString& memoryPath)
{
    if (!QFileInfo::exists(memoryPath))
        return Memory{};
    const auto bytes = readWholeFile(memoryPath);
    if (!bytes)
        return bytes.failure();
    return parseMemory(decodeText(*bytes, TextEncoding::Utf8).lines);
}

} // namespace

std::optional<TextEncoding> rememberedEncoding(const QString& memoryPath, const QString& name,
                                               QByteArrayView bytes)
{
    const auto memory = readMemory(memoryPath);
    if (!memory)
        return std::nullopt;
    const auto found = memory->find(name);
    if (found == memory->end() ||
        found->second.digest != QCryptographicHash::hash(bytes, encodingDigestAlgorithm).toHex())
        return std::nullopt;
    return found->second.encoding;
}

Result<> rememberEncoding(const QString& memoryPath, const QString& codeFilesDir, const QString& name,
                          std::optional<TextEncoding> encoding, const QByteArray& digest)
{
    auto memory = readMemory(memoryPath);
    if (!memory)
        return memory.failure();
    Memory updated = *memory;
    std::erase_if(updated,
                  [&](const auto& entry) { return !QFileInfo(codeFilesDir + entry.first).isFile(); });
    if (encoding)
        updated[name] = Remembered{*encoding, digest.toHex()};
    else
        updated.erase(name);
    if (updated == *memory)
        return {};
    QStringList lines;
    for (const auto& [file, remembered] : updated)
        lines.append(file + u'=' + encodingName(remembered.encoding) + u' ' +
                     QString::fromLatin1(remembered.digest));
    return writeTextFile(memoryPath, lines, TextEncoding::Utf8);
}
