// SPDX-License-Identifier: MIT
#pragma once
// The user's code files: a name typed by the user is checked before it reaches the file
// system, so that a code file is only ever read or written inside the code folder.

#include "core/base/result.h"
#include "core/base/textfile.h"

#include <QString>
#include <optional>

struct TextModel;
struct Workspace;

// The empty program of a target language (the setting "lang"): the row's skeleton between an
// empty first and last line, or one empty line for a row without one or a value naming none.
void newCodeSkeleton(TextModel& model, const QString& lang);

// The path of the code file name inside codeFilesDir (which ends with "/"), or a failure:
// an empty or blank name gives "Input file name.", a name with a folder part ("/", "\",
// "." or "..") a message naming it; a zero or a line break is refused too.
Result<QString> codeFilePath(const QString& codeFilesDir, const QString& name);

// Writes the text's lines under name into the workspace's code folder, in the encoding
// the text was read in, atomically, and remembers that encoding where the bytes alone
// could be read another way (codeencodings.h). Leaves the model as it is. A memory that
// cannot be written is a failure too, with the file itself saved.
Result<> saveCodeFile(const Workspace& workspace, const QString& name, const TextModel& model);

// Save: writes the text under name and clears modified (the window then says "Saved.").
// On failure modified stays, and nothing is written unless only the memory failed.
Result<> saveCode(TextModel& model, const Workspace& workspace, const QString& name);

// OK in the file chooser: loads the file into the text, in the encoding remembered for its
// bytes, else the one they show; cursor and view to the top left, modified cleared, undo
// line taken. On failure the text is left exactly as it was.
Result<> openCode(TextModel& model, const Workspace& workspace, const QString& name);
