// SPDX-License-Identifier: MIT
// Backup archives checked by an independent ZIP reader (Info-ZIP's unzip and zipinfo).

#include "core/base/atomicfile.h"
#include "core/config/workspace.h"
#include "core/features/backup.h"
#include "fsfaults.h"
#include "testsupport.h"

#include <QDateTime>
#include <QProcess>
#include <QStringDecoder>
#include <QtEndian>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Outcome of one child process: its exit code, left at -1 until a run fills it, and its standard
// output read as UTF-8.
struct Run {
    int exitCode = -1;
    QString out;
};

// Waits with no time limit and keeps only standard output; standard error is not captured, so a
// check that needs a warning from unzip starts its own QProcess with merged channels, as
// noFilesGiveAValidEmptyArchive does.
Run run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(-1);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

// zipinfo's listing with sortable dates, one "method date name" line per entry, in the
// order of the central directory.
QStringList listing(const QString& archive)
{
    QStringList rows;
    // -T makes zipinfo print each date as a sortable decimal such as 20210304.050608, so a date
    // compares as plain text.
    for (const QString& line : run("zipinfo", {"-T", archive}).out.split(u'\n')) {
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        // An entry row has exactly eight space-separated fields and starts with a permission
        // string ('-' for a file, 'd' for a folder); header and total lines fail this test. Fields
        // 5 to 7 are method, date and name, so a name that holds a space gives more fields and is
        // not listed.
        if (f.size() == 8 && (f[0].startsWith(u'-') || f[0].startsWith(u'd')))
            rows.append(f[5] + u' ' + f[6] + u' ' + f[7]);
    }
    return rows;
}

// A name as bytes for a comparison: UTF-8 as it is, anything else as \x escapes.
QString shownName(const QByteArray& name)
{
    // The decoder records whether any byte sequence was invalid, and hasError is read after the
    // whole name has been decoded.
    QStringDecoder decode(QStringConverter::Utf8);
    const QString text = decode(name);
    // Percent-encoding keeps unreserved characters, '/' and '.', then '%' becomes "\x". For
    // example, "caf\xE9.js" becomes "caf%E9.js" and then the text caf\xE9.js, with the hex digits
    // in upper case as the expected rows spell them.
    return decode.hasError() ? QString::fromLatin1(name.toPercentEncoding("/.").replace('%', "\\x")) : text;
}

// Files and folders whose names are bytes, as the POSIX calls take them.
bool writeRaw(const QByteArray& path, const QByteArray& bytes)
{
    // Opens the byte path directly, so a name that is not valid in the local encoding is created
    // exactly as given. It does not create missing folders, so callers make them first.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A short write counts as a failure, just like an error.
    const bool ok = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    // When open failed, close(-1) fails too, so the result is false in that case as well.
    return ::close(fd) == 0 && ok;
}
// Reads a file whose name is raw bytes, handing the descriptor to QFile, which closes it. On
// failure it returns a text naming the path, so a QCOMPARE shows which file could not be read.
QByteArray readRaw(const QByteArray& path)
{
    QFile f;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFile::AutoCloseHandle))
        return "(cannot read " + path + ")";
    return f.readAll();
}

// Every entry of folder, hidden ones and special files included.
QStringList entries(const QString& folder)
{
    // QDir::System also lists pipes and dangling links, and QDir::Hidden lists dot files. Without
    // them, the checks that nothing is left behind would miss such leftovers.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The general purpose flags of each entry as the central directory and the local header
// give them, read straight from the bytes. A field outside the bytes reads as zero, so a
// broken archive gives wrong rows rather than a read past its end.
QStringList nameFlags(const QByteArray& zip)
{
    // The unused second argument only chooses the width T. A read must leave sizeof(T) bytes
    // inside the array, or it yields 0.
    const auto field = [&zip]<typename T>(qsizetype at, T) -> T {
        if (at < 0 || at > zip.size() - qsizetype(sizeof(T)))
            return 0;
        return qFromLittleEndian<T>(zip.constData() + at);
    };
    const auto u16 = [&](qsizetype at) { return field(at, quint16()); };
    const auto u32 = [&](qsizetype at) { return field(at, quint32()); };
    // 22 bytes is the size of the end-of-central-directory record with no archive comment. The
    // record is taken to be the last 22 bytes, so an archive with a comment would be read at the
    // wrong place.
    if (zip.size() < 22)
        return {QStringLiteral("(not a ZIP)")};
    const qsizetype end = zip.size() - 22;
    QStringList rows;
    // In that record, offset 16 holds where the central directory starts and offset 10 holds the
    // total number of entries.
    qsizetype at = u32(end + 16);
    for (int k = 0; k < u16(end + 10); ++k) {
        // In a central directory header, offset 28 holds the name length, the name starts after
        // the 46 fixed bytes, offset 42 points to the local header, and offset 8 holds the flags.
        // Bit 0x0800 of the flags marks the name as UTF-8; in the local header that flag word is
        // at offset 6.
        const int nameLength = u16(at + 28);
        const QString name = shownName(zip.mid(at + 46, nameLength));
        const qsizetype local = u32(at + 42);
        rows.append(QStringLiteral("%1 %2 %3")
                        .arg(name)
                        .arg(u16(at + 8) & 0x0800 ? "utf8" : "-")
                        .arg(u16(local + 6) & 0x0800 ? "utf8" : "-"));
        // Steps to the next header past the fixed part, the name, the extra field (offset 30) and
        // the comment (offset 32). For "prgfiles/a.js" with no extra field or comment, that is 46
        // + 13 = 59 bytes.
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
    }
    return rows;
}

// The modification time is set through a file opened for writing, after the bytes are written. A
// failed QVERIFY here records the failure and returns from this helper only.
void writeFileDated(const QString& path, const QByteArray& bytes, const QDateTime& modified)
{
    QVERIFY(writeBytes(path, bytes));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT

private slots:
    void archiveName_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("name");
        // The name is "quill", a two-digit year, month, day and ".zip". 2000 gives "00" and 2099
        // gives "99", so the century is dropped.
        QTest::newRow("5 Oct 2018") << QDate(2018, 10, 5) << "quill181005.zip";
        QTest::newRow("31 Dec 2099") << QDate(2099, 12, 31) << "quill991231.zip";
        QTest::newRow("1 Jan 2000") << QDate(2000, 1, 1) << "quill000101.zip";
    }
    void archiveName()
    {
        QFETCH(QDate, date);
        QFETCH(QString, name);
        QCOMPARE(backupArchiveName(date), name);
    }

    // Entries come out sorted by their name bytes within each folder: ".hidden" < "a.js" < "b.js"
    // < "äpfel", because 0xC3 is above 'b'. prgfiles comes before spfiles, and a subfolder is
    // skipped. Each entry's date is the file's modification time.
    void entriesInOrderDeflatedDatedAndMarkedUtf8()
    {
        TempHome home;
        const Workspace ws = Workspace::under(home.path() + "/ws/");
        const QString exportDir = home.path() + "/export";
        QDir().mkpath(exportDir);
        // ZIP times have two-second steps, so both times use even seconds (08 and 58) to come back
        // unchanged.
        const QDateTime t1(QDate(2021, 3, 4), QTime(5, 6, 8));
        const QDateTime t2(QDate(2019, 12, 31), QTime(23, 59, 58));
        // The CR LF line ends are kept through the round trip at the unzip -p check, which shows
        // the bytes are stored unchanged.
        const QByteArray program = QByteArray("function TIC()\r\n  cls(0)\r\nend\r\n").repeated(50);
        writeFileDated(ws.codeFilesDir + "b.js", program, t1);
        writeFileDated(ws.codeFilesDir + "a.js", "print(1)\r\n", t2);
        writeFileDated(ws.codeFilesDir + ".hidden", "h", t1);
        writeFileDated(ws.codeFilesDir + QString::fromUtf8("\xc3\xa4pfel"), "x", t1);
        writeFileDated(ws.codeFilesDir + "sub/inner.js", "no", t1); // a folder is skipped
        // A sprite file of 65,539 bytes, more than 16 bits can count, stored under the same base
        // name as a code file.
        writeFileDated(ws.spriteFilesDir + "a.js", QByteArray(3 + 256 * 256, '\1'), t2);

        const Result<BackupDone> backup = writeBackup(ws, exportDir, QDate(2018, 10, 5));
        QVERIFY2(backup, qPrintable(backup.message()));
        const QString path = backup->archivePath;
        QCOMPARE(path, exportDir + "/quill181005.zip");

        // unzip -t checks the CRC of every entry and reports "No errors detected" only when all of
        // them pass.
        const Run test = run("unzip", {"-t", path});
        QVERIFY2(test.exitCode == 0 && test.out.contains("No errors detected"), qPrintable(test.out));
        // "defN" on every row shows that even one-byte files are deflated.
        QCOMPARE(listing(path), (QStringList{
                                    "defN 20210304.050608 prgfiles/.hidden",
                                    "defN 20191231.235958 prgfiles/a.js",
                                    "defN 20210304.050608 prgfiles/b.js",
                                    QString::fromUtf8("defN 20210304.050608 prgfiles/\xc3\xa4pfel"),
                                    "defN 20191231.235958 spfiles/a.js",
                                }));
        QCOMPARE(nameFlags(readBytes(path)), (QStringList{
                                                 "prgfiles/.hidden utf8 utf8",
                                                 "prgfiles/a.js utf8 utf8",
                                                 "prgfiles/b.js utf8 utf8",
                                                 QString::fromUtf8("prgfiles/\xc3\xa4pfel utf8 utf8"),
                                                 "spfiles/a.js utf8 utf8",
                                             }));
        // The output goes through UTF-8 and back, which is exact here because the program text is
        // ASCII.
        QCOMPARE(run("unzip", {"-p", path, "prgfiles/b.js"}).out.toUtf8(), program);
        QVERIFY(!QFile::exists(path + ".part"));
        QCOMPARE(entries(exportDir), QStringList{"quill181005.zip"}); // no temporary file left
    }

    // A name that is not UTF-8 is stored as the bytes the folder holds, without the UTF-8
    // mark; an unpacker gives the file back under that very name.
    void namesThatAreNotUtf8AreKeptAsTheirBytes()
    {
        TempHome home;
        const Workspace ws = Workspace::under(home.path() + "/ws/");
        // writeRaw does not create folders, so both workspace folders are made here.
        QVERIFY(QDir().mkpath(ws.codeFilesDir) && QDir().mkpath(ws.spriteFilesDir));
        // The folder path as bytes, so the name bytes that follow are appended without any
        // conversion.
        const QByteArray code = QFile::encodeName(ws.codeFilesDir);
        QVERIFY(writeRaw(code + "caf\xE9.js", "latin-1 name"));
        QVERIFY(writeRaw(code + "ok.js", "ascii name"));
        QVERIFY(writeRaw(code + "\xC3\xA4pfel", "utf-8 name"));
        QVERIFY(writeRaw(QFile::encodeName(ws.spriteFilesDir) + "\xE4rger", "sprite"));

        const Result<BackupDone> backup = writeBackup(ws, home.path(), QDate(2024, 5, 6));
        QVERIFY2(backup, qPrintable(backup.message()));
        const QString path = backup->archivePath;
        const QStringList leftOut = backup->leftOut;
        QCOMPARE(leftOut, QStringList{});
        // Names that are not UTF-8 carry the flag in neither header and show as \x escapes. The
        // order follows the bytes: 'c' < 'o' < 0xC3.
        QCOMPARE(nameFlags(readBytes(path)), (QStringList{
                                                 "prgfiles/caf\\xE9.js - -",
                                                 "prgfiles/ok.js utf8 utf8",
                                                 QString::fromUtf8("prgfiles/\xc3\xa4pfel utf8 utf8"),
                                                 "spfiles/\\xE4rger - -",
                                             }));
        const Run test = run("unzip", {"-t", path});
        QVERIFY2(test.exitCode == 0 && test.out.contains("No errors detected"), qPrintable(test.out));
        const QString out = home.path() + "/unpacked";
        // -d makes unzip create the output folder. Reading the files back by byte paths shows that
        // each name arrived unchanged.
        QCOMPARE(run("unzip", {"-q", "-d", out, path}).exitCode, 0);
        const QByteArray unpacked = QFile::encodeName(out);
        QCOMPARE(readRaw(unpacked + "/prgfiles/caf\xE9.js"), QByteArray("latin-1 name"));
        QCOMPARE(readRaw(unpacked + "/prgfiles/\xC3\xA4pfel"), QByteArray("utf-8 name"));
        QCOMPARE(readRaw(unpacked + "/spfiles/\xE4rger"), QByteArray("sprite"));
    }

    // Only regular files are stored: not what a link points to, nor a pipe; each one left
    // out is named, and the message still ends as a backup that worked does.
    void whatIsNotARegularFileIsLeftOutAndNamed()
    {
        TempHome home;
        const Workspace ws = Workspace::under(home.path() + "/ws/");
        QVERIFY(writeBytes(ws.codeFilesDir + "a.js", "mine"));
        QVERIFY(writeBytes(ws.spriteFilesDir + "s", "sprite"));
        QVERIFY(writeBytes(home.path() + "/outside/secret", "not the user's code"));
        // A link to a file outside the workspace. Its target's name, "secret", is what the check
        // after the listing looks for.
        QVERIFY(QFile::link(home.path() + "/outside/secret", ws.codeFilesDir + "link"));
        QVERIFY(QFile::link(home.path() + "/nowhere", ws.codeFilesDir + "dangling"));
        QVERIFY(QFile::link(home.path() + "/outside", ws.spriteFilesDir + "folder link"));
        QCOMPARE(::mkfifo(QFile::encodeName(ws.codeFilesDir + "pipe").constData(), 0644), 0);
        const QByteArray latinLink = QFile::encodeName(ws.codeFilesDir) + "l\xE9nk";
        // A relative link to a file that is backed up, under a Latin-1 name, so its reason shows
        // the \x form.
        QCOMPARE(::symlink("a.js", latinLink.constData()), 0);
        QVERIFY(writeBytes(ws.codeFilesDir + "sub/inner.js", "a folder is skipped without a word"));

        const Result<BackupDone> backup = writeBackup(ws, home.path(), QDate(2024, 5, 6));
        QVERIFY2(backup, qPrintable(backup.message()));
        const QString path = backup->archivePath;
        const QStringList leftOut = backup->leftOut;
        // Only the two regular files are listed; the pipe, all four links and the subfolder are
        // absent.
        QCOMPARE(run("zipinfo", {"-1", path}).out, QString("prgfiles/a.js\nspfiles/s\n"));
        // A link stored as a link entry would hold its target path, which ends in "secret"; this
        // check rules that out.
        QVERIFY(!readBytes(path).contains("secret"));
        // The reasons come sorted by path, one per line, and "Completed." stays the last line even
        // when files were left out.
        QCOMPARE(backupMessage(leftOut),
                 QStringList({
                                 "prgfiles/dangling was left out: it is a symbolic link, not a file.",
                                 "prgfiles/link was left out: it is a symbolic link, not a file.",
                                 "prgfiles/l\\xE9nk was left out: it is a symbolic link, not a file.",
                                 "prgfiles/pipe was left out: it is a pipe, socket or device, not a file.",
                                 "spfiles/folder link was left out: it is a symbolic link, not a file.",
                                 "Completed.",
                             })
                     .join(u'\n'));
    }

    void aFileThatCannotBeReadIsLeftOutAndNamed()
    {
        // A process with an effective user id of 0 can open files with no permission bits, so the
        // check could not fail here.
        if (::geteuid() == 0)
            QSKIP("root reads every file, so no file here is unreadable");
        TempHome home;
        const Workspace ws = Workspace::under(home.path() + "/ws/");
        QVERIFY(writeBytes(ws.codeFilesDir + "a.js", "mine"));
        QVERIFY(writeBytes(ws.codeFilesDir + "locked", "x"));
        // An empty permission set clears every bit, so opening the file fails with EACCES.
        QVERIFY(QFile::setPermissions(ws.codeFilesDir + "locked", {}));
        const Result<BackupDone> backup = writeBackup(ws, home.path(), QDate(2024, 5, 6));
        QVERIFY2(backup, qPrintable(backup.message()));
        const QString path = backup->archivePath;
        const QStringList leftOut = backup->leftOut;
        QCOMPARE(run("zipinfo", {"-1", path}).out, QString("prgfiles/a.js\n"));
        // The reason ends with the platform's own text for EACCES.
        QCOMPARE(leftOut, QStringList{"prgfiles/locked was left out: " + qt_error_string(EACCES)});
    }

    void noFilesGiveAValidEmptyArchive()
    {
        TempHome home;
        // Missing workspace folders count as empty rather than as an error.
        const Workspace ws = Workspace::under(home.path() + "/ws/"); // folders not even created
        const Result<BackupDone> backup = writeBackup(ws, home.path(), QDate(2024, 2, 29));
        QVERIFY2(backup, qPrintable(backup.message()));
        const QString path = backup->archivePath;
        // The empty archive is just the 22-byte end record: its signature followed by 18 zero
        // bytes for the counts, sizes and offsets.
        QCOMPARE(readBytes(path), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        const Run info = run("zipinfo", {path});
        QVERIFY2(info.out.contains("number of entries: 0") && info.out.contains("Empty zipfile."),
                 qPrintable(info.out));
        // unzip lists nothing and warns (its exit code 1) rather than calling the archive broken.
        QProcess list;
        // Merged channels catch unzip's warning on whichever stream it is written to.
        list.setProcessChannelMode(QProcess::MergedChannels);
        list.start("unzip", {"-l", path});
        QVERIFY(list.waitForFinished(-1));
        const QString listed = QString::fromUtf8(list.readAll());
        // Exit code 1 is a warning from unzip, not a report of a broken archive.
        QVERIFY2(list.exitCode() == 1 && listed.contains("zipfile is empty"), qPrintable(listed));
    }

    void secondBackupOfTheDayReplacesTheFirst()
    {
        TempHome home;
        const Workspace ws = Workspace::under(home.path() + "/ws/");
        QVERIFY(writeBytes(ws.codeFilesDir + "old.js", "1"));
        QVERIFY(writeBackup(ws, home.path(), QDate(2020, 1, 2)));
        QVERIFY(QFile::remove(ws.codeFilesDir + "old.js"));
        QVERIFY(writeBytes(ws.spriteFilesDir + "new", "2"));
        const Result<BackupDone> second = writeBackup(ws, home.path(), QDate(2020, 1, 2));
        QVERIFY(second);
        // Only the newer file is listed, so the second archive replaced the first instead of
        // adding to it.
        QCOMPARE(run("zipinfo", {"-1", second->archivePath}).out, QString("spfiles/new\n"));
    }

    void failureKeepsTheEarlierArchiveAndSaysWhy_data()
    {
        QTest::addColumn<QString>("exportSubdir");
        QTest::addColumn<QString>("cause");
        QTest::newRow("export folder empty") << ""
                                             << "not set";
        QTest::newRow("export folder missing") << "/missing"
                                               << "does not exist";
        QTest::newRow("archive cannot be written") << "/export"
                                                   << "Cannot create";
    }
    void failureKeepsTheEarlierArchiveAndSaysWhy()
    {
        QFETCH(QString, exportSubdir);
        QFETCH(QString, cause);
        TempHome home;
        const Workspace ws = Workspace::under(home.path() + "/ws/");
        QVERIFY(writeBytes(ws.codeFilesDir + "a.js", "a"));
        const QString exportDir = home.path() + "/export";
        const QString archive = exportDir + "/quill200102.zip";
        // A read-only export folder: no temporary archive can be made in it. Root writes
        // whatever the permission bits say; a read-only mount stops root too.
        const bool readOnly = exportSubdir == u"/export";
        std::unique_ptr<TmpfsMount> disk;
        if (readOnly && ::geteuid() == 0) {
            // A 64 KiB mount at the export folder, which can be made read-only after the earlier
            // archive is written.
            disk = std::make_unique<TmpfsMount>(exportDir, 64 * 1024);
            SKIP_UNLESS_MOUNTED(*disk);
        }
        // The earlier archive is written while the folder still takes writes. The first two rows
        // leave it untouched at a path the backup is never given.
        QVERIFY(writeBytes(archive, "earlier archive"));
        if (disk)
            QVERIFY(disk->makeReadOnly());
        else if (readOnly)
            QVERIFY(QFile::setPermissions(exportDir, QFile::ReadOwner | QFile::ExeOwner));

        // The empty row passes a null string as the export folder.
        const QString dir = exportSubdir.isEmpty() ? QString() : home.path() + exportSubdir;
        const Result<BackupDone> backup = writeBackup(ws, dir, QDate(2020, 1, 2));
        QVERIFY(!backup);
        QVERIFY2(backup.message().contains(cause), qPrintable(backup.message()));
        // On every failure the earlier archive keeps its bytes, and no temporary file is left
        // beside it.
        QCOMPARE(readBytes(archive), QByteArray("earlier archive"));
        QCOMPARE(entries(exportDir), QStringList{"quill200102.zip"});
        // Gives write permission back, so the folder and its contents can be removed after the
        // test.
        QFile::setPermissions(exportDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The archive is made as every file the program writes: under a temporary name of
    // its own, created by the backup alone, and renamed into place. Whatever stands at the
    // fixed name ".part" the backup once used is neither followed nor written; a temporary
    // file an earlier backup of the day left when it was cut off is removed.
    void aPlantedTemporaryNameIsNeverFollowed_data()
    {
        QTest::addColumn<QString>("planted"); // its name in the export folder
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to a file at .part") << "quill200102.zip.part"
                                                 << "link";
        QTest::newRow("link to nothing at .part") << "quill200102.zip.part"
                                                  << "dangling";
        QTest::newRow("pipe at .part") << "quill200102.zip.part"
                                       << "pipe";
        // The name is a dot, the archive's name, a dot and eight characters, like the temporaries
        // that leftoverTemporariesAreNotStored keeps out of the archive.
        QTest::newRow("a cut-off backup's temporary file") << ".quill200102.zip.Ab3dE9xZ"
                                                           << "stale";
    }
    void aPlantedTemporaryNameIsNeverFollowed()
    {
        QFETCH(QString, planted);
        QFETCH(QString, kind);
        TempHome home;
        const Workspace ws = Workspace::under(home.path() + "/ws/");
        QVERIFY(writeBytes(ws.codeFilesDir + "a.js", "mine"));
        const QString exportDir = home.path() + "/export";
        const QString victim = home.path() + "/victim";
        const QString plantedPath = exportDir + u'/' + planted;
        QVERIFY(writeBytes(exportDir + "/quill200102.zip", "earlier archive"));
        QVERIFY(writeBytes(victim, "not an archive"));
        std::unique_ptr<FifoGuard> fifo;
        if (kind == u"link") {
            QVERIFY(QFile::link(victim, plantedPath));
        } else if (kind == u"dangling") {
            QVERIFY(QFile::link(home.path() + "/nowhere", plantedPath));
        } else if (kind == u"pipe") {
            fifo = std::make_unique<FifoGuard>(plantedPath);
            QVERIFY(fifo->created());
        } else {
            QVERIFY(writeBytes(plantedPath, "cut off"));
        }

        const Result<BackupDone> backup = writeBackup(ws, exportDir, QDate(2020, 1, 2));
        QVERIFY2(backup, qPrintable(backup.message()));
        QCOMPARE(run("zipinfo", {"-1", backup->archivePath}).out, QString("prgfiles/a.js\n"));
        // The link's target keeps its bytes, so nothing was written through the planted link.
        QCOMPARE(readBytes(victim), QByteArray("not an archive"));
        // Nothing is created where the dangling link points.
        QVERIFY(!QFile::exists(home.path() + "/nowhere"));
        if (fifo)
            QVERIFY(!fifo->released());
        QStringList expected{"quill200102.zip"};
        // A planted link or pipe is left as it was, with its kind unchanged; only the stale
        // temporary file is removed.
        if (kind != u"stale") {
            expected.append(planted);
            QCOMPARE(fileKind(plantedPath),
                     kind == u"pipe" ? QStringLiteral("pipe") : QStringLiteral("link"));
        }
        QCOMPARE(entries(exportDir), expected);
    }

    // A code or sprite save cut off by a crash leaves a temporary file in the folder; it is
    // no file of the user's and stays out of the archive, without a word. A hidden file of
    // the user's that merely looks alike is kept.
    void leftoverTemporariesAreNotStored()
    {
        TempHome home;
        const Workspace ws = Workspace::under(home.path() + "/ws/");
        QVERIFY(writeBytes(ws.codeFilesDir + "a.js", "mine"));
        // A hidden copy of an existing file's name plus a dot and eight characters is left out.
        // ".a.js.notes" differs only in that suffix and is kept.
        QVERIFY(writeBytes(ws.codeFilesDir + ".a.js.Ab3dE9xZ", "cut off"));
        QVERIFY(writeBytes(ws.codeFilesDir + ".a.js.notes", "the user's"));
        QVERIFY(writeBytes(ws.codeFilesDir + ".hidden", "the user's"));
        QVERIFY(writeBytes(ws.spriteFilesDir + ".s.00000000", "cut off"));
        QVERIFY(writeBytes(ws.spriteFilesDir + "s", "sprite"));
        const Result<BackupDone> backup = writeBackup(ws, home.path(), QDate(2024, 5, 6));
        QVERIFY2(backup, qPrintable(backup.message()));
        // Dot files sort first, so ".a.js.notes" and ".hidden" come before "a.js".
        QCOMPARE(run("zipinfo", {"-1", backup->archivePath}).out,
                 QString("prgfiles/.a.js.notes\nprgfiles/.hidden\nprgfiles/a.js\nspfiles/s\n"));
        QCOMPARE(backup->leftOut, QStringList());
    }

    // A disk that fills up while the archive is written: the earlier archive stays whole
    // and no part of the new one is left behind.
    void aFullDiskKeepsTheEarlierArchive()
    {
        TempHome home;
        const QString exportDir = home.path() + "/export";
        // A 256 KiB mount, so the disk can be filled; the test is skipped where mounting is not
        // possible.
        TmpfsMount disk(exportDir, 256 * 1024);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.skipReason()));
        const Workspace ws = Workspace::under(home.path() + "/ws/");
        QByteArray noise(64 * 1024, Qt::Uninitialized);
        for (qsizetype k = 0; k < noise.size(); ++k)
            noise[k] = char((k * 7919 + (k >> 3) * 104729) % 251);
        QVERIFY(writeBytes(ws.codeFilesDir + "a.js", noise));
        const QString archive = exportDir + "/quill200102.zip";
        QVERIFY(writeBytes(archive, "earlier archive"));
        // The final listing shows the one file this leaves behind, .filler.
        QVERIFY(disk.fill());

        const Result<BackupDone> backup = writeBackup(ws, exportDir, QDate(2020, 1, 2));
        QVERIFY(!backup);
        const QString error = backup.message();
        // The message carries the platform's text for ENOSPC.
        QVERIFY2(error.contains(qt_error_string(ENOSPC)), qPrintable(error));
        QCOMPARE(readBytes(archive), QByteArray("earlier archive"));
        QVERIFY(!QFile::exists(archive + ".part"));
        QCOMPARE(entries(exportDir), (QStringList{".filler", "quill200102.zip"}));
    }

    void aFailedRenameLeavesNoTemporaryArchive()
    {
        TempHome home;
        const Workspace ws = Workspace::under(home.path() + "/ws/");
        QVERIFY(writeBytes(ws.codeFilesDir + "a.js", "a"));
        // A folder of the archive's name takes the finished archive's place.
        QVERIFY(writeBytes(home.path() + "/quill200102.zip/keep", "k"));
        const Result<BackupDone> backup = writeBackup(ws, home.path(), QDate(2020, 1, 2));
        QVERIFY(!backup);
        const QString error = backup.message();
        // The message names the final archive path, then the reason after ": ".
        QVERIFY2(error.startsWith("Cannot write " + home.path() + "/quill200102.zip: "), qPrintable(error));
        QVERIFY(!QFile::exists(home.path() + "/quill200102.zip.part"));
        // Every name in the folder is checked, so a temporary file under any name would fail the
        // test.
        for (const QString& name : entries(home.path()))
            QVERIFY2(!isLeftoverTemporary(name), qPrintable(name));
        QCOMPARE(readBytes(home.path() + "/quill200102.zip/keep"), QByteArray("k"));
    }
};

// Runs the slots without creating a GUI application object.
QTEST_GUILESS_MAIN(TestBackup)
#include "test_backup.moc"
