// SPDX-License-Identifier: MIT
#include "core/base/filelist.h"

#include "core/base/atomicfile.h"

#include <QDir>

QStringList listFiles(const QString& folder)
{
#ifdef Q_OS_WIN
    // Files with the system attribute are the user's files too.
    const QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System;
#else
    // Here "system" entries are pipes, sockets and devices: opening one from a chooser
    // would hang the program, and none of them is a code or sprite file.
    const QDir::Filters filters = QDir::Files | QDir::Hidden;
#endif
    QStringList names = QDir(folder).entryList(filters, QDir::Name);
    // What a save cut off by a crash left behind is no file of the user's.
    names.removeIf([](const QString& name) { return isLeftoverTemporary(name); });
    return names;
}
