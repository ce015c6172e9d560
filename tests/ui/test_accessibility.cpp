// SPDX-License-Identifier: MIT
// What assistive technology reads: the code view's text interface (the lines in view, the
// cursor's offset and line after typing and after a tap) and the message box as an alert.

#include "ui/editor/codeaccessible.h"
#include "uisupport.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace {

// The cursor's line and offset as a screen reader asks for them.
QString cursorAsRead(QWidget* view)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    if (!iface || !iface->textInterface())
        return QStringLiteral("no text interface");
    QAccessibleTextInterface* t = iface->textInterface();
    const int offset = t->cursorPosition();
    int start = 0;
    int end = 0;
    QString line = t->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
    if (line.endsWith(u'\n'))
        line.chop(1);
    return QStringLiteral("%1 \"%2\" at %3").arg(offset).arg(line).arg(offset - start);
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QAccessible::setActive(true); }
    void codeViewReadsTheCursorLine();
    void messageBoxIsAnAlert();
};

void TestAccessibility::codeViewReadsTheCursorLine()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    w->text.codeLines = QStringList{"function TIC(){", "cls(0)", "}"};
    resetCursor(w->text);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w->pntProg);
    QVERIFY(iface && iface->textInterface());
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QCOMPARE(iface->textInterface()->text(0, iface->textInterface()->characterCount()),
             QStringLiteral("function TIC(){\ncls(0)\n}"));

    // Typed on the second line: the cursor after the typed text, on that line.
    QTest::mouseClick(w->pntProg, Qt::LeftButton, {}, QPoint(1, w->text.cellSize + 1));
    QCOMPARE(cursorAsRead(w->pntProg), QStringLiteral("16 \"cls(0)\" at 0"));
    clickKeys(*w, {"x"});
    QCOMPARE(cursorAsRead(w->pntProg), QStringLiteral("17 \"xcls(0)\" at 1"));

    // A tap on the last line.
    QTest::mouseClick(w->pntProg, Qt::LeftButton, {}, QPoint(1, 2 * w->text.cellSize + 1));
    QCOMPARE(cursorAsRead(w->pntProg), QStringLiteral("24 \"}\" at 0"));
}

void TestAccessibility::messageBoxIsAnAlert()
{
    TempHome home;
    auto w = startWindow();
    QAccessible::Role role = QAccessible::NoRole;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box))
            role = iface->role();
        box->accept();
    });
    w->showMessage(QStringLiteral("Saved."));
    QCOMPARE(role, QAccessible::AlertMessage);
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
