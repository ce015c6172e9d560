// SPDX-License-Identifier: MIT
#include "core/commands/dispatcher.h"

#include "core/commands/basicediting.h"
#include "core/commands/finishedit.h"
#include "core/commands/linecommands.h"
#include "core/commands/search.h"
#include "core/commands/selection.h"
#include "core/commands/selectlist.h"

#include <array>

namespace {

using Command = void (*)(CommandContext&, CommandEffects&);

// caption points at a string literal, so the table can be constexpr and holds no copies.
struct CommandEntry {
    const char16_t* caption;
    Command run;
};

// Every caption that names a command, and what it runs.
constexpr std::array commandTable{
    CommandEntry{u"^^", cursorUp},
    CommandEntry{u"vv", cursorDown},
    CommandEntry{u"<-", cursorLeft},
    CommandEntry{u"->", cursorRight},
    CommandEntry{u"Hm", lineStart},
    CommandEntry{u"En", lineEnd},
    CommandEntry{u"Hd", fileStart},
    CommandEntry{u"Ft", lastLineStart},
    CommandEntry{u"Rt", breakLine},
    CommandEntry{u"Bs", backspace},
    CommandEntry{u"Dl", deleteForward},
    CommandEntry{u"Sh", toggleShift},
    CommandEntry{u"Wn", toggleMaximized},
    CommandEntry{u"Ky", completeKeyword},
    CommandEntry{u"Tm", listTemplates},
    CommandEntry{u"Jp", jumpToFunction},
    CommandEntry{u"Jn", jumpToLineNumber},
    CommandEntry{u"Ld", deleteLine},
    CommandEntry{u"Lc", copyLine},
    CommandEntry{u"Ly", copyLineXtoY},
    CommandEntry{u"Lz", copyLineXtoYZ},
    CommandEntry{u"Fi", findTyped},
    CommandEntry{u"Fn", findAgain},
    CommandEntry{u"Rp", replaceTyped},
    CommandEntry{u"Rn", replaceAgain},
    CommandEntry{u"Sl", toggleSelection},
    CommandEntry{u"Cp", copySelection},
    CommandEntry{u"Ct", cutSelection},
    CommandEntry{u"Ps", paste},
    CommandEntry{u"Un", undoStep},
    CommandEntry{u"Rd", redoStep},
    CommandEntry{u"Sp", insertSpriteData},
    CommandEntry{u"&&", insertAmpersand},
    CommandEntry{u"Al", selectAll}, // Ctrl+A: select all
};

// A linear search in table order, where the first matching caption wins. A caption that names no
// command gives nullptr, which runCaption types as text.
Command commandFor(const QString& caption)
{
    for (const CommandEntry& entry : commandTable)
        if (caption == QStringView(entry.caption))
            return entry.run;
    return nullptr;
}

} // namespace

bool isCommandCaption(const QString& caption)
{
    return commandFor(caption) != nullptr;
}

// The captions come out in table order, as UTF-16 copies of the literals.
QStringList commandCaptions()
{
    QStringList captions;
    for (const CommandEntry& entry : commandTable)
        captions.append(QString::fromUtf16(entry.caption));
    return captions;
}

CommandEffects runCaption(CommandContext& ctx, const QString& caption)
{
    TextModel& t = ctx.text;
    // The commands work on the cursor's line, so an empty document first gets one empty line.
    if (t.codeLines.isEmpty())
        t.codeLines.appendLine(QString());
    EditClose close;
    close.path = EditPath::Key;
    close.now = ctx.now;
    // Every key counts as a change of the code, a cursor move too.
    close.textEdited = true;
    CommandEffects fx;
    // The step begins before the command runs, so it records the cursor from before the change.
    startEdit(t);
    const Command command = commandFor(caption);
    if (command)
        command(ctx, fx);
    else if (!caption.isEmpty())
        insertText(t, caption);
    if (!command || command == insertAmpersand)
        close.mergeKey = typingStep;
    // A command that changed nothing sets closingSteps false, and finishEdit then returns no
    // repaint and no line label.
    close.show = fx.closingSteps;
    fx.edit = finishEdit(t, close);
    return fx;
}
