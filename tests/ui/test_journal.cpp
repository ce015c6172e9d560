// SPDX-License-Identifier: MIT
// The journal: the code buffer on disk follows the edits a couple of seconds behind, through
// the window and through the real program killed without warning.

#include "core/sprite/spritefile.h"
#include "uisupport.h"

#include <QLineEdit>
#include <QProcess>
#include <QTabBar>
#include <QtTest>

#include <csignal>

class TestJournal : public QObject {
    Q_OBJECT

private slots:
    void theCodeBufferFollowsTheEdits();
    void theSheetBufferFollowsTheDrawing();
    void aFailingWriteIsSaidOnce();
    void aKilledProgramKeepsItsWork();
};

void TestJournal::theCodeBufferFollowsTheEdits()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    const QString buffer = w->workspace.codeBufferPath;
    const QByteArray before = readBytes(buffer);
    w->edtFile->setText(QStringLiteral("game"));
    clickKeys(*w, {"p", "r", "i", "n", "t"});
    // Not at each key: after a pause.
    QCOMPARE(readBytes(buffer), before);
    QTRY_COMPARE_WITH_TIMEOUT(readBytes(buffer), QByteArray("print\r\nfunction TIC(){\r\n}\r\n\r\n"), 10000);
    // The settings follow the buffers on the worker, a moment later.
    QTRY_VERIFY_WITH_TIMEOUT(readBytes(w->workspace.settingsPath).contains("code=game\r\n"), 10000);
    // An undo is an edit like any other.
    w->dispatchKey(QStringLiteral("Un"));
    QTRY_COMPARE_WITH_TIMEOUT(readBytes(buffer), QByteArray("\r\nfunction TIC(){\r\n}\r\n\r\n"), 10000);
    QCOMPARE(messages.messages, QStringList());
}

void TestJournal::theSheetBufferFollowsTheDrawing()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    w->TabControl1->setCurrentIndex(1);
    w->edtGraFile->setText(QStringLiteral("hero"));
    const QPoint at(int(3.5 * w->sprite.pixelSize), int(4.5 * w->sprite.pixelSize));
    QTest::mouseClick(w->pntMain, Qt::LeftButton, {}, at);
    QMetaObject::invokeMethod(w->btGraAdd, "click");
    const QString buffer = w->workspace.sheetBufferPath;
    QVERIFY(!QFile::exists(buffer));
    QTRY_COMPARE_WITH_TIMEOUT(readBytes(buffer), spriteFileBytes(w->sheet), 10000);
    QCOMPARE(readBytes(buffer).size(), 3 + 2 * 16 * 16);
    const auto named = [&] {
        const QByteArray settings = readBytes(w->workspace.settingsPath);
        return settings.contains("spritefile=hero\r\n") && settings.contains("spritecell=1\r\n");
    };
    QTRY_VERIFY_WITH_TIMEOUT(named(), 10000);
    QCOMPARE(messages.messages, QStringList());
}

void TestJournal::aFailingWriteIsSaidOnce()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    const QString buffer = w->workspace.codeBufferPath;
    QFile::remove(buffer);
    QVERIFY(QDir().mkdir(buffer));
    clickKeys(*w, {"a"});
    QTRY_COMPARE_WITH_TIMEOUT(messages.messages.size(), 1, 10000);
    QVERIFY2(messages.messages.front().contains(buffer), qPrintable(messages.messages.front()));
    clickKeys(*w, {"b"});
    QTest::qWait(2 * TfrmMain::journalDelayMs + 500);
    QCOMPARE(messages.messages.size(), 1);
    // Once the folder is gone the buffer is written, with every edit since.
    QVERIFY(QDir().rmdir(buffer));
    clickKeys(*w, {"c"});
    QTRY_VERIFY_WITH_TIMEOUT(readBytes(buffer).startsWith("abc\r\n"), 10000);
}

void TestJournal::aKilledProgramKeepsItsWork()
{
    TempHome home;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZENKODO_TEST_EDITS"), QStringLiteral("p\nr\ni\nn\nt\n(\n4\n2\n)\n@draw 3 4"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(ZK_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());
    const QString buffer = home.workspace() + "temp.txt";
    const QString sheetBuffer = home.workspace() + "temp.spr";
    QTRY_VERIFY2_WITH_TIMEOUT(readBytes(buffer).startsWith("print(42)\r\n") && QFile::exists(sheetBuffer),
                              qPrintable(QString::fromLocal8Bit(program.readAll())), 20000);
    // As a phone does to a program in the background: no chance to close.
    QCOMPARE(::kill(pid_t(program.processId()), SIGKILL), 0);
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);

    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    QCOMPARE(w->text.codeLines.toList(), (QStringList{"print(42)", "function TIC(){", "}", ""}));
    // The pen's colour, 2, at (3, 4) of the first cell, and nothing else.
    QByteArray cell(16 * 16, '\0');
    cell[4 * 16 + 3] = 2;
    QCOMPARE(w->sheet.cellData(0).toByteArray(), cell);
    QCOMPARE(messages.messages, QStringList());
}

QTEST_MAIN(TestJournal)
#include "test_journal.moc"
