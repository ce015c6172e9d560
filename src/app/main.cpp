// SPDX-License-Identifier: MIT
// The program entry: one window, the event loop, nothing else.

#include "ui/app/mainwindow.h"
#include "zenkodo_version.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    // Answered before the toolkit starts, so that it works without a display (packaging
    // scripts, a terminal over ssh). The program reads no other argument.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("zenkodo %s\n", zenkodoVersion);
        return 0;
    }

    QApplication app(argc, argv);
    // The window's class on X11 and its app id on Wayland come from these two, and the desktop
    // shell matches them against the desktop entry of the same name.
    QApplication::setApplicationName(QLatin1String(zenkodoAppId));
    QGuiApplication::setDesktopFileName(QLatin1String(zenkodoAppId));
    QApplication::setApplicationDisplayName(QStringLiteral("Zenkodo"));
    QApplication::setApplicationVersion(QLatin1String(zenkodoVersion));
    QIcon icon;
    for (const char* size : {"48", "128", "256"})
        icon.addFile(QStringLiteral(":/icon/%1.png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);

    TfrmMain frmMain(desktopSinks());
    frmMain.show();
    // For the tests alone: captions pressed once the window is up, one a line, so a test can
    // make the real program edit and then kill it.
    if (const QString captions = qEnvironmentVariable("ZENKODO_TEST_CAPTIONS"); !captions.isEmpty())
        QTimer::singleShot(0, &frmMain, [&frmMain, captions] {
            for (const QString& caption : captions.split(u'\n'))
                frmMain.dispatchKey(caption);
        });
    return QApplication::exec();
}
