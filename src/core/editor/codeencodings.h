// SPDX-License-Identifier: MIT
#pragma once
// The memory of the encodings named code files were saved in, for the files whose bytes
// alone could be read another way (encodingNeedsRemembering): Latin-1 text that begins like
// a byte-order mark or reads as UTF-8, UTF-8 text that begins with U+FEFF. Each is kept with
// a digest of the very bytes saved, and trusted only while the file still holds those
// bytes: a file renamed over, archived and made anew, or rewritten by another program is
// told from its bytes again, as any file without a memory is.

#include "core/base/result.h"
#include "core/base/textfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QString>

#include <optional>

// How the memory digests a file's bytes.
inline constexpr QCryptographicHash::Algorithm encodingDigestAlgorithm = QCryptographicHash::Sha256;

// The encoding remembered in memoryPath for the code file name when bytes are the bytes it
// was remembered with; nothing otherwise, and nothing when the memory is missing or cannot
// be read (the bytes are then guessed, as they always could be).
std::optional<TextEncoding> rememberedEncoding(const QString& memoryPath, const QString& name,
                                               QByteArrayView bytes);

// After name was saved into codeFilesDir as bytes whose digest (by encodingDigestAlgorithm)
// is digest: remembers
// encoding for it, or forgets it when there is no encoding to remember. Files that are no
// longer in codeFilesDir are forgotten on the way. The memory, one "name=encoding digest"
// line per file in UTF-8, is written through the atomic writer, and only when it changes.
Result<> rememberEncoding(const QString& memoryPath, const QString& codeFilesDir, const QString& name,
                          std::optional<TextEncoding> encoding, const QByteArray& digest);
