// SPDX-License-Identifier: MIT
// Archive: the listed files move into the backup folder; a move that fails is skipped.

#include "core/features/archive.h"
#include "fsfaults.h"
#include "testsupport.h"

#include <QtTest>

namespace {

// Lists only regular files, hidden ones included, sorted by name, so ".hidden" is seen and the
// expected lists below can be fixed in alphabetical order.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestArchive : public QObject {
    Q_OBJECT

private slots:
    void movesEveryListedFileAndCreatesTheTarget()
    {
        TempHome home;
        const QString source = home.path() + "/ws/prgfiles/";
        const QString target = home.path() + "/ws/deeper/prgfiles_bk/";
        // Each file holds its own name as its bytes, so reading a moved file shows which one it
        // is.
        for (const char* name : {"a.js", "b.lua", ".hidden", "kept"})
            QVERIFY(writeBytes(source + name, name));
        // "gone" was never written, and "../kept" reaches the source's file through a parent path;
        // "kept" is expected to stay where it is.
        const Result<QStringList> moved =
            archiveListedFiles({"a.js", "b.lua", ".hidden", "gone", "../kept"}, source, target);
        // The one listed file that is not there is named; the rest moved.
        QVERIFY(!moved.ok());
        QCOMPARE(moved.message(), "gone was not archived: " + qt_error_string(ENOENT));
        QCOMPARE(filesIn(source), QStringList{"kept"});
        // The target lies under "deeper", which does not exist yet, so both folders must be made
        // by the archive.
        QCOMPARE(filesIn(target), (QStringList{".hidden", "a.js", "b.lua"}));
        QCOMPARE(readBytes(target + "b.lua"), QByteArray("b.lua"));
    }

    void aNameAlreadyArchivedStaysInTheSource()
    {
        TempHome home;
        const QString source = home.path() + "/spfiles/";
        const QString target = home.path() + "/spfiles_bk/";
        QVERIFY(writeBytes(source + "s", "first"));
        // On success the result holds the names that were moved.
        const Result<QStringList> first = archiveListedFiles({"s"}, source, target);
        QVERIFY(first.ok());
        QCOMPARE(*first, QStringList{"s"});
        QVERIFY(writeBytes(source + "s", "second"));
        // The second move meets a target that already holds "s": it fails, and neither copy is
        // overwritten.
        QVERIFY(!archiveListedFiles({"s"}, source, target).ok());
        QCOMPARE(readBytes(source + "s"), QByteArray("second"));
        QCOMPARE(readBytes(target + "s"), QByteArray("first"));
    }

    // Every file that stays behind is named with the cause, so Archive never fails silently.
    void failedMovesAreNamed_data()
    {
        // The fault column picks how the setup breaks; cause is the expected message, with %1 for
        // the target path.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("cause");
        QTest::newRow("the target holds that name")
            << "taken"
            << "a.js was not archived: %1 already holds a file of that name.";
        // This cause ends at ": " because the test appends the system's read-only error text, as
        // seen at the expected message below.
        QTest::newRow("a read-only source folder") << "read-only"
                                                   << "a.js was not archived: ";
        QTest::newRow("a file where the target folder goes")
            << "no target"
            << "The folder %1 cannot be created, so no file was "
               "archived.";
    }
    void failedMovesAreNamed()
    {
        QFETCH(QString, fault);
        QFETCH(QString, cause);
        TempHome home;
        const QString workspace = home.path() + "/ws/";
        const QString source = workspace + "prgfiles/";
        const QString target = workspace + "prgfiles_bk/";
        // Root passes every permission check, so the read-only folder is a tmpfs remounted
        // read-only.
        TmpfsMount disk(fault == "read-only" ? workspace : home.path() + "/unused/", 1 << 20);
        if (fault == "read-only")
            SKIP_UNLESS_MOUNTED(disk);
        QVERIFY(writeBytes(source + "a.js", "mine"));
        QVERIFY(QDir().mkpath(target));
        if (fault == "taken")
            QVERIFY(writeBytes(target + "a.js", "archived before"));
        if (fault == "no target")
            QVERIFY(QDir(target).removeRecursively() && writeBytes(workspace + "prgfiles_bk", "a file"));
        if (fault == "read-only")
            QVERIFY(disk.makeReadOnly());

        const Result<QStringList> archived = archiveListedFiles({"a.js"}, source, target);
        QVERIFY(!archived.ok());
        const QString problem = archived.message();
        // For "taken", cause.arg(target) gives "a.js was not archived: <home>/ws/prgfiles_bk/
        // already holds a file of that name.".
        const QString expected = cause.contains("%1")
                                     ? cause.arg(target)
                                     : cause + (fault == "read-only" ? qt_error_string(EROFS) : "");
        QCOMPARE(problem, expected);
        QCOMPARE(readBytes(source + "a.js"), QByteArray("mine"));
        // A failed move leaves nothing at the target, or only the copy that was there before.
        QVERIFY(!QFile::exists(target + "a.js") || readBytes(target + "a.js") == "archived before");
    }

    void everyMoveThatWorkedLeavesNoMessage()
    {
        TempHome home;
        QVERIFY(writeBytes(home.path() + "/src/a", "a"));
        const Result<QStringList> archived =
            archiveListedFiles({"a"}, home.path() + "/src/", home.path() + "/bk/");
        QVERIFY(archived.ok());
        QCOMPARE(*archived, QStringList{"a"});
        // When every move works, the message is the empty string.
        QCOMPARE(archived.message(), QString());
    }
};

QTEST_GUILESS_MAIN(TestArchive)
#include "test_archive.moc"
