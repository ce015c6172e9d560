// SPDX-License-Identifier: MIT
#include "core/base/filename.h"

// The checks run in order and the first that fits is returned, so a name breaking several rules
// reports one: " \n" gives Blank rather than LineBreak, and "../x" gives Separator rather than
// DotName.
FileNameProblem fileNameProblem(const QString& name)
{
    if (name.isEmpty())
        return FileNameProblem::Empty;
    if (name.trimmed().isEmpty())
        return FileNameProblem::Blank;
    bool separator = name.contains(u'/') || name.contains(u'\\');
#ifdef Q_OS_WIN
    separator = separator || name.contains(u':');
#endif
    if (separator)
        return FileNameProblem::Separator;
    // Only the whole name counts: "..." or ".x" is an ordinary name here.
    if (name == u"." || name == u"..")
        return FileNameProblem::DotName;
    if (name.contains(QChar(0)))
        return FileNameProblem::ZeroChar;
    if (name.contains(u'\r') || name.contains(u'\n'))
        return FileNameProblem::LineBreak;
    return FileNameProblem::None;
}

bool holdsFolder(FileNameProblem problem)
{
    return problem == FileNameProblem::Separator || problem == FileNameProblem::DotName;
}
