// SPDX-License-Identifier: MIT
#pragma once
// What must hold of the text model after every step of a random walk, whatever path the
// step came by, and what random text is made of; shared by the randomized editor tests and
// the fuzz targets, so that both walk the same ground and judge it the same way.

#include "core/base/textfile.h"
#include "core/config/workspace.h"
#include "core/editor/textmodel.h"
#include "core/features/codefiles.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>

// The characters random text is drawn from: every glyph range of the code view, Latin-1
// letters that spell a UTF-8 sequence or a byte-order mark when read as bytes ("Ã©", "þÿ",
// "ÿþ", "ï»¿"), a tab, a zero, characters beyond Latin-1, U+FEFF (which looks like a mark
// at the start of a file) and a character outside the 16-bit range, which every edit, move
// and tap keeps whole. Laid out by hand: its widest entry would leave the table two columns.
// clang-format off
inline const QStringList randomCharacters = {
    QStringLiteral("a"),      QStringLiteral("x"),      QStringLiteral("y"),      QStringLiteral("Z"),
    QStringLiteral("0"),      QStringLiteral("7"),      QStringLiteral(" "),      QStringLiteral("{"),
    QStringLiteral("}"),      QStringLiteral("("),      QStringLiteral("f"),      QStringLiteral("n"),
    QStringLiteral("\t"),     QString(QChar(0)),        QStringLiteral("\u0001"), QStringLiteral("\u007F"),
    QStringLiteral("\u00C3"), QStringLiteral("\u00A9"), QStringLiteral("\u00E9"), QStringLiteral("\u00FE"),
    QStringLiteral("\u00FF"), QStringLiteral("\u00EF"), QStringLiteral("\u00BB"), QStringLiteral("\u00BF"),
    QStringLiteral("\u03C0"), QStringLiteral("\u7072"), QStringLiteral("\uFFFD"), QStringLiteral("\uFEFF"),
    QStringLiteral("\U0001F600"),
};
// clang-format on

// The encodings random text is saved in: all of them. A code file keeps the one it was
// saved in, Latin-1 included, through the workspace's memory of encodings.
inline constexpr std::array randomEncodings{TextEncoding::Utf8, TextEncoding::Utf8Bom, TextEncoding::Latin1,
                                            TextEncoding::Utf16LeBom, TextEncoding::Utf16BeBom};

// Whether a text file read without a remembered encoding (the settings file) gives these
// lines back: not when their bytes could be taken for another encoding, which is what a
// code file's memory is for. The checks of such a round trip only judge text it keeps.
inline bool keptWithoutMemory(const QStringList& lines, TextEncoding encoding)
{
    return !encodingNeedsRemembering(lines, writtenEncoding(lines, encoding));
}

// What is wrong with the text model, or the empty text. cursorInView: the step ended in
// the closing steps of an edit or a tap, which scroll the cursor into view (a drag may
// leave it outside).
inline QString textModelProblem(const TextModel& t, bool cursorInView)
{
    if (t.codeLines.isEmpty())
        return QStringLiteral("the text has no line");
    for (int row = 0; row < t.lineCount(); ++row) {
        const QString& line = t.codeLines[row];
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (c == u'\r' || c == u'\n')
                return QStringLiteral("line %1 holds a line break at %2").arg(row).arg(i);
            const bool pairStart = c.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate();
            if (pairStart)
                ++i;
            else if (c.isSurrogate())
                return QStringLiteral("line %1 holds half a character at %2").arg(row).arg(i);
        }
    }
    if (t.cursorRow < 0 || t.cursorRow >= t.lineCount())
        return QStringLiteral("cursor row %1 outside %2 lines").arg(t.cursorRow).arg(t.lineCount());
    const QString& line = t.cursorLine();
    if (t.cursorCol < 0 || t.cursorCol > line.size())
        return QStringLiteral("cursor column %1 outside line %2 of %3 characters")
            .arg(t.cursorCol)
            .arg(t.cursorRow)
            .arg(line.size());
    if (t.cursorCol > 0 && t.cursorCol < line.size() && line[t.cursorCol - 1].isHighSurrogate() &&
        line[t.cursorCol].isLowSurrogate())
        return QStringLiteral("cursor column %1 splits a character").arg(t.cursorCol);
    if (t.topRow < 0 || t.leftCol < 0)
        return QStringLiteral("view at row %1, column %2").arg(t.topRow).arg(t.leftCol);
    if (t.viewRows < 1 || t.viewCols < 1 || t.cellSize < 1)
        return QStringLiteral("view of %1 x %2 cells of %3").arg(t.viewCols).arg(t.viewRows).arg(t.cellSize);
    if (cursorInView && (t.cursorRow < t.topRow || t.cursorRow >= t.topRow + t.viewRows ||
                         t.cursorCol < t.leftCol || t.cursorCol >= t.leftCol + t.viewCols))
        return QStringLiteral("cursor %1,%2 outside the view from %3,%4 of %5 x %6")
            .arg(t.cursorRow)
            .arg(t.cursorCol)
            .arg(t.topRow)
            .arg(t.leftCol)
            .arg(t.viewRows)
            .arg(t.viewCols);
    return {};
}

// Shows lines with their special characters spelt out as "<hex>" and the line ends as
// "<eol>", for failure messages.
inline QString spelledOut(const QStringList& lines)
{
    QStringList shown;
    for (const QString& line : lines) {
        QString s;
        for (const QChar c : line)
            s += c.unicode() >= 32 && c.unicode() < 127 && c != u'<'
                     ? QString(c)
                     : QStringLiteral("<%1>").arg(c.unicode(), 0, 16);
        shown.append(s);
    }
    return shown.join(QStringLiteral("<eol>"));
}

// Saves the text as a code file under name in the workspace's code folder and opens it
// again, as Save and the chooser's OK do: the lines must come back unchanged in the
// encoding they were written in, and a second save must write the very same bytes. Returns
// what differs, or the empty text.
inline QString saveReloadProblem(const TextModel& t, const Workspace& workspace, const QString& name)
{
    const QString path = workspace.codeFilesDir + name;
    if (const Result<> saved = saveCodeFile(workspace, name, t); !saved)
        return QStringLiteral("save failed: ") + saved.message();
    const auto firstBytes = readWholeFile(path);
    if (!firstBytes)
        return QStringLiteral("reload failed: ") + firstBytes.message();
    TextModel reloaded;
    if (const Result<> opened = openCode(reloaded, workspace, name); !opened)
        return QStringLiteral("reload failed: ") + opened.message();
    if (reloaded.codeLines != t.codeLines)
        return QStringLiteral("saved %1, read back %2 (file %3)")
            .arg(spelledOut(t.codeLines), spelledOut(reloaded.codeLines),
                 QString::fromLatin1(firstBytes->toHex(' ')));
    if (const TextEncoding written = writtenEncoding(t.codeLines, t.encoding); reloaded.encoding != written)
        return QStringLiteral("saved in %1, read back in %2 (file %3)")
            .arg(encodingName(written), encodingName(reloaded.encoding),
                 QString::fromLatin1(firstBytes->toHex(' ')));
    if (const Result<> saved = saveCodeFile(workspace, name, reloaded); !saved)
        return QStringLiteral("second save failed: ") + saved.message();
    const auto secondBytes = readWholeFile(path);
    if (!secondBytes || *secondBytes != *firstBytes)
        return QStringLiteral("saved again as %1, first %2")
            .arg(QString::fromLatin1((secondBytes ? *secondBytes : QByteArray()).toHex(' ')),
                 QString::fromLatin1(firstBytes->toHex(' ')));
    return {};
}
