// SPDX-License-Identifier: MIT
// The choosers' folder listing: plain files only, hidden ones too but no temporary file a
// cut-off save left, sorted by name.

#include "core/base/filelist.h"
#include "testsupport.h"

#include <QTest>

#include <sys/stat.h>

class TestFileList : public QObject {
    Q_OBJECT

private slots:
    void plainFilesOnly()
    {
        TempHome home;
        const QString dir = home.path() + "/prg/";
        QVERIFY(writeBytes(dir + "b.js", "x"));
        QVERIFY(writeBytes(dir + ".hidden", "x"));
        QVERIFY(writeBytes(dir + "a", "x"));
        QVERIFY(writeBytes(dir + "sub/inner.js", "x"));
        // A pipe would hang whoever opens it from a chooser.
        QCOMPARE(mkfifo(QFile::encodeName(dir + "pipe").constData(), 0600), 0);
        // A save cut off by a crash leaves a temporary file: never listed. Hidden files of
        // the user's that only look alike are.
        QVERIFY(writeBytes(dir + ".b.js.Ab3dE9xZ", "x"));
        QVERIFY(writeBytes(dir + ".b.js.notes", "x"));
        QCOMPARE(listFiles(dir), (QStringList{".b.js.notes", ".hidden", "a", "b.js"}));
        QCOMPARE(listFiles(home.path() + "/missing/"), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestFileList)
#include "test_filelist.moc"
