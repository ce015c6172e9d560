// SPDX-License-Identifier: MIT
// The program entry: one window, the event loop, nothing else.

#include "ui/app/mainwindow.h"
#include "zenkodo_version.h"

#include "ui/app/paintsurface.h"

#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// For the tests alone: each line a caption for dispatchKey, or "@draw X Y", a press and
// release on pixel (X, Y) of the sprite canvas, so a test can make the real program edit
// and then kill it.
void replayTestEdits(TfrmMain& w, const QString& edits)
{
    for (const QString& edit : edits.split(u'\n')) {
        const QStringList draw = edit.split(u' ');
        if (draw.size() != 3 || draw[0] != u"@draw") {
            w.dispatchKey(edit);
            continue;
        }
        const double size = w.sprite.pixelSize;
        const QPointF at((draw[1].toInt() + 0.5) * size, (draw[2].toInt() + 0.5) * size);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, w.pntMain->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(w.pntMain, &event);
        }
    }
}

} // namespace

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
    if (const QString edits = qEnvironmentVariable("ZENKODO_TEST_EDITS"); !edits.isEmpty())
        QTimer::singleShot(0, &frmMain, [&frmMain, edits] { replayTestEdits(frmMain, edits); });
    return QApplication::exec();
}
