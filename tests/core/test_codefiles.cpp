// SPDX-License-Identifier: MIT
// Code file names, Save and Open on the text model, in a private home.

#include "core/config/workspace.h"
#include "core/editor/textmodel.h"
#include "core/features/codefiles.h"
#include "fsfaults.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QtTest>

namespace {

// The whole model fits in one line: the lines joined with '|', cursor, view, modified flag and
// undo count. One QCOMPARE checks all of it, and a failure shows which part differs.
QString modelState(const TextModel& m)
{
    return QStringLiteral("[%1] cursor %2,%3 view %4,%5 modified %6 steps %7")
        .arg(m.codeLines.join(u'|'))
        .arg(m.cursorRow)
        .arg(m.cursorCol)
        .arg(m.topRow)
        .arg(m.leftCol)
        .arg(int(m.modified))
        .arg(m.codeLines.history().undoCount());
}

// The model has two lines, cursor and view away from the origin, and the modified flag set. Open
// can then be seen resetting each of these, and a failed Save or Open keeping them.
TextModel editedModel()
{
    TextModel m;
    m.codeLines = {QStringLiteral("old one"), QStringLiteral("old two")};
    // One step the user made, which a file read outside a step gives up.
    m.cursorRow = 1;
    m.cursorCol = 3;
    m.topRow = 1;
    m.leftCol = 2;
    m.modified = true;
    m.codeLines.beginStep(m.cursor());
    // The line is replaced by its own text, between the cursor taken before and after.
    m.codeLines.replaceLine(0, QStringLiteral("old one"));
    m.codeLines.endStep(m.cursor());
    return m;
}

} // namespace

class TestCodeFiles : public QObject {
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void saveWritesTheLinesWithCrLf_data();
    void saveWritesTheLinesWithCrLf();
    void failedSaveKeepsEverything_data();
    void failedSaveKeepsEverything();
    void openLoadsAndResets();
    void failedOpenKeepsTheText_data();
    void failedOpenKeepsTheText();
    void aBinaryFileKeepsEveryByteButItsLineEnds();
    void theEncodingIsRememberedForTheBytesSaved_data();
    void theEncodingIsRememberedForTheBytesSaved();
    void aMemoryThatIsNoFileIsNeverWaitedOn_data();
    void aMemoryThatIsNoFileIsNeverWaitedOn();
};

void TestCodeFiles::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // the path under the folder, or the message

    // names() replaces every folder message with this text after checking how it starts, so the
    // rows need not repeat each name.
    const QString folder = QStringLiteral("a file name cannot hold a folder");
    QTest::newRow("prog") << "prog"
                          << "dir/prog";
    QTest::newRow("prog.js") << "prog.js"
                             << "dir/prog.js";
    // A leading dot, and two dots inside a name, are allowed. Only "." and ".." on their own,
    // below, are refused.
    QTest::newRow(".hidden") << ".hidden"
                             << "dir/.hidden";
    QTest::newRow("a..b") << "a..b"
                          << "dir/a..b";
    // Spaces around a name are kept in the path, while a name made only of spaces counts as empty.
    QTest::newRow("[ spaced ]") << " spaced "
                                << "dir/ spaced ";
    QTest::newRow("[]") << ""
                        << "Input file name.";
    QTest::newRow("[   ]") << "   "
                           << "Input file name.";
    QTest::newRow("../prog") << "../prog" << folder;
    QTest::newRow("sub/prog") << "sub/prog" << folder;
    // A backslash is refused like a slash.
    QTest::newRow("sub\\prog") << "sub\\prog" << folder;
    QTest::newRow("/etc/passwd") << "/etc/passwd" << folder;
    QTest::newRow("..") << ".." << folder;
    QTest::newRow(".") << "." << folder;
    // A pasted line break gets its own message, not the folder one.
    QTest::newRow("[a\\nb] pasted line break") << "a\nb"
                                               << "A file name cannot hold a line break.";
}

void TestCodeFiles::names()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // The result converts to true and holds the path on success. Otherwise it carries the message.
    const auto path = codeFilePath(QStringLiteral("dir/"), name);
    const QString error = path.message();
    QString got = path ? *path : error;
    if (!path && error.contains(QStringLiteral("a code file name cannot hold a folder"))) {
        // A folder message starts with the name exactly as typed, in quotes.
        QVERIFY2(error.startsWith(u'"' + name + u'"'), qPrintable(error)); // names what was typed
        got = QStringLiteral("a file name cannot hold a folder");
    }
    QCOMPARE(got, expected);
}

void TestCodeFiles::saveWritesTheLinesWithCrLf_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("files");
    QTest::addColumn<QString>("remembered"); // the encoding encodings.ini names, if any

    // Each line, the last included, ends in CR LF. The empty line is a bare CR LF, and ü is
    // written as two UTF-8 bytes.
    QTest::newRow("[a||ü] utf8") << QStringList{"a", "", "ü"} << int(TextEncoding::Utf8)
                                 << "prgfiles/prog: 61 0d 0a 0d 0a c3 bc 0d 0a"
                                 << "";
    // A text of one empty line is saved as a single CR LF, not as an empty file.
    QTest::newRow("[] one empty line") << QStringList{""} << int(TextEncoding::Utf8) << "prgfiles/prog: 0d 0a"
                                       << "";
    // é becomes the single Latin-1 byte e9. The bytes alone could be read another way, so latin1
    // is remembered.
    QTest::newRow("[é] latin1 kept") << QStringList{"é"} << int(TextEncoding::Latin1)
                                     << "prgfiles/prog: e9 0d 0a"
                                     << "latin1";
    // With the mark written, the encoding is plain from the bytes and nothing is remembered.
    QTest::newRow("[a] utf8 mark") << QStringList{"a"} << int(TextEncoding::Utf8Bom)
                                   << "prgfiles/prog: ef bb bf 61 0d 0a"
                                   << "";
    // Text starting with U+FEFF gives the same bytes as a UTF-8 file with a mark. utf8 is
    // remembered so the character opens again as text.
    QTest::newRow("[\\uFEFFa] utf8 beginning with U+FEFF")
        << QStringList{QChar(0xFEFF) + QStringLiteral("a")} << int(TextEncoding::Utf8)
        << "prgfiles/prog: ef bb bf 61 0d 0a"
        << "utf8";
}

void TestCodeFiles::saveWritesTheLinesWithCrLf()
{
    QFETCH(QStringList, lines);
    QFETCH(int, encoding);
    QFETCH(QString, files);
    QFETCH(QString, remembered);
    TempHome home;
    const Workspace ws = Workspace::under(home.path() + u'/');
    const QString dir = ws.codeFilesDir;
    QDir().mkpath(dir);
    // The existing file is overwritten. A save never asks first and never keeps the older bytes.
    writeBytes(dir + "prog", "an older text that is replaced without asking\r\n");

    TextModel m;
    m.codeLines = lines;
    m.encoding = TextEncoding(encoding);
    m.modified = true;
    // An empty message means the save succeeded.
    QCOMPARE(saveCode(m, ws, QStringLiteral("prog")).message(), QString());
    // Where the bytes alone could be read another way, the encoding is remembered with the
    // digest of the bytes written.
    const QByteArray digest =
        QCryptographicHash::hash(readBytes(dir + "prog"), QCryptographicHash::Sha256).toHex();
    // The memory is either absent or exactly one line: the name, the encoding and the hex SHA-256
    // of the saved bytes, ended by CR LF.
    QCOMPARE(readBytes(ws.codeEncodingsPath),
             remembered.isEmpty() ? QByteArray() : "prog=" + remembered.toLatin1() + ' ' + digest + "\r\n");
    // The memory is removed so that filesUnder lists only the code file.
    QFile::remove(ws.codeEncodingsPath);
    QCOMPARE(filesUnder(home.path(), ShownBytes::Hex), files);
    // A successful save clears the modified flag.
    QVERIFY(!m.modified);
}

void TestCodeFiles::failedSaveKeepsEverything_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("makeFolder");
    QTest::addColumn<QString>("message"); // its start

    QTest::newRow("[] no name") << "" << true << "Input file name.";
    QTest::newRow("[  ] blank") << "  " << true << "Input file name.";
    QTest::newRow("../outside") << "../outside" << true << "\"../outside\" is not a file name";
    QTest::newRow("sub/inside") << "sub/inside" << true << "\"sub/inside\" is not a file name";
    // Without the code folder, Save fails to write and does not create the folder.
    QTest::newRow("prog, no code folder") << "prog" << false << "Cannot write ";
    // A folder named keep, holding a file, stands where the code file would be written, so writing
    // it fails.
    QTest::newRow("keep, a folder of that name") << "keep" << true << "Cannot write ";
}

void TestCodeFiles::failedSaveKeepsEverything()
{
    QFETCH(QString, name);
    QFETCH(bool, makeFolder);
    QFETCH(QString, message);
    TempHome home;
    const Workspace ws = Workspace::under(home.path() + u'/');
    const QString dir = ws.codeFilesDir;
    if (makeFolder) {
        QDir().mkpath(dir + "sub");
        QDir().mkpath(dir + "keep");
        writeBytes(dir + "keep/file", "x");
    }
    // Everything under home is snapshotted so that the comparison below can prove that a failed
    // save created and changed nothing.
    const QString before = filesUnder(home.path(), ShownBytes::Hex);

    TextModel m = editedModel();
    const QString state = modelState(m);
    const Result<> saved = saveCode(m, ws, name);
    QVERIFY(!saved);
    const QString got = saved.message();
    QVERIFY2(got.startsWith(message), qPrintable(got));
    QCOMPARE(filesUnder(home.path(), ShownBytes::Hex), before);
    QCOMPARE(modelState(m), state); // still modified, text untouched
}

void TestCodeFiles::openLoadsAndResets()
{
    TempHome home;
    const Workspace ws = Workspace::under(home.path() + u'/');
    const QString dir = ws.codeFilesDir;
    // CR LF, a lone LF and a lone CR each end a line. The final CR closes "third" without adding
    // an empty line after it.
    writeBytes(dir + "b", "first\r\nsecond\nthird\r");
    writeBytes(dir + "empty", "");
    TextModel m = editedModel();

    // The file replaces the text, the cursor and view go back to the origin, the modified flag is
    // cleared, and no undo step is left.
    QVERIFY(openCode(m, ws, QStringLiteral("b")));
    QCOMPARE(modelState(m),
             QStringLiteral("[first|second|third] cursor 0,0 view 0,0 modified 0 steps 0"));

    // A fresh edited model shows that the reset also happens when the file is empty.
    m = editedModel();
    QVERIFY(openCode(m, ws, QStringLiteral("empty")));
    QCOMPARE(modelState(m), QStringLiteral("[] cursor 0,0 view 0,0 modified 0 steps 0"));
    // An empty file still opens as one line.
    QCOMPARE(m.lineCount(), 1);

    // The encoding found on opening is the one the next save writes.
    writeBytes(dir + "latin", "caf\xe9\r\n");
    QVERIFY(openCode(m, ws, QStringLiteral("latin")));
    QCOMPARE(saveCode(m, ws, QStringLiteral("latin")).message(), QString());
    QCOMPARE(readBytes(dir + "latin"), QByteArray("caf\xe9\r\n"));
}

void TestCodeFiles::failedOpenKeepsTheText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // its start

    QTest::newRow("missing") << "missing"
                             << "Cannot read ";
    QTest::newRow("sub (a folder)") << "sub"
                                    << "Cannot read ";
    QTest::newRow("../secret") << "../secret"
                               << "\"../secret\" is not a file name";
    QTest::newRow("[]") << ""
                        << "Input file name.";
}

void TestCodeFiles::failedOpenKeepsTheText()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    TempHome home;
    const Workspace ws = Workspace::under(home.path() + u'/');
    const QString dir = ws.codeFilesDir;
    QDir().mkpath(dir + "sub");
    // The secret file sits one level above the code folder, so "../secret" would reach a real file
    // if the name were accepted.
    writeBytes(home.path() + "/secret", "not a code file\r\n");

    TextModel m = editedModel();
    const QString state = modelState(m);
    const Result<> opened = openCode(m, ws, name);
    QVERIFY(!opened);
    QVERIFY2(opened.message().startsWith(message), qPrintable(opened.message()));
    // Nothing in the model changes on a failed open, not even the history step from editedModel.
    QCOMPARE(modelState(m), state);
}

// Bytes that are no text at all (every value, NUL included) open as one character each
// and Save writes them back; only the line ends become CR LF.
void TestCodeFiles::aBinaryFileKeepsEveryByteButItsLineEnds()
{
    QByteArray bytes;
    // 7 and 256 share no factor, so each round holds every byte value once, in a scrambled order.
    // Round 0 goes 0, 7, 14, and so on.
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            bytes += char((b * 7 + round) % 256);
    QByteArray expected = bytes;
    // CR LF and lone CR are both turned into LF first, then every LF becomes CR LF. Each line end,
    // of any kind, becomes exactly one CR LF.
    expected.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    // Save ends the last line with CR LF too, so one is added if the bytes did not end that way.
    if (!expected.endsWith("\r\n"))
        expected += "\r\n";

    TempHome home;
    const Workspace ws = Workspace::under(home.path() + u'/');
    const QString dir = ws.codeFilesDir;
    QVERIFY(writeBytes(dir + "blob", bytes));
    TextModel m;
    const Result<> opened = openCode(m, ws, QStringLiteral("blob"));
    QVERIFY2(opened, qPrintable(opened.message()));
    // Latin-1 maps each byte to one character, which is why every value comes back.
    QCOMPARE(m.encoding, TextEncoding::Latin1);
    QCOMPARE(saveCode(m, ws, QStringLiteral("blob")).message(), QString());
    QCOMPARE(readBytes(dir + "blob"), expected);
}

void TestCodeFiles::theEncodingIsRememberedForTheBytesSaved_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("meanwhile"); // what happens to the file before it is opened again
    QTest::addColumn<QByteArray>("otherBytes");
    QTest::addColumn<QString>("opened"); // the lines and encoding it opens with

    // Read as Latin-1, the first two characters are the bytes FE FF, the UTF-16 big-endian byte
    // order mark. The saved bytes could therefore be taken for UTF-16.
    const QStringList looksUtf16{QString::fromLatin1("\xFE\xFFprint(1)")};
    // Saved as Latin-1, these two characters give bytes that also read as one UTF-8 character.
    const QStringList looksUtf8{QString::fromLatin1("\xC3\xA9")};
    QTest::newRow("[þÿprint(1)] latin1")
        << looksUtf16 << int(TextEncoding::Latin1) << "" << QByteArray() << "[þÿprint(1)] latin1";
    QTest::newRow("[Ã©] latin1") << looksUtf8 << int(TextEncoding::Latin1) << "" << QByteArray()
                                 << "[Ã©] latin1";
    QTest::newRow("[\\uFEFFa] utf8") << QStringList{QChar(0xFEFF) + QStringLiteral("a")}
                                     << int(TextEncoding::Utf8) << "" << QByteArray() << "[\uFEFFa] utf8";
    // Memory is for the bytes saved: bytes another program wrote are read for what they show.
    QTest::newRow("[Ã©] latin1, rewritten as UTF-8") << looksUtf8 << int(TextEncoding::Latin1) << "rewritten"
                                                     << QByteArray("\xC3\xA9!\r\n") << "[é!] utf8";
    // The saved file is moved aside and a new file with a UTF-16 big-endian mark takes its name.
    // That file opens for what it shows, the line "A".
    QTest::newRow("[þÿprint(1)] latin1, archived, a new file of the name")
        << looksUtf16 << int(TextEncoding::Latin1) << "archived" << QByteArray("\xFE\xFF\0A\0\r\0\n", 8)
        << "[A] utf16be";
    // Saving over the file as UTF-8 leaves nothing to remember and drops the earlier entry.
    QTest::newRow("[þÿprint(1)] latin1, saved over as UTF-8")
        << looksUtf16 << int(TextEncoding::Latin1) << "saved as UTF-8" << QByteArray() << "[ok] utf8";
}

// A file whose bytes alone could be read another way opens again in the encoding it was
// saved in, while it holds the bytes saved; once they change, or the file goes, it is read
// for what its bytes show and the memory forgets it.
void TestCodeFiles::theEncodingIsRememberedForTheBytesSaved()
{
    QFETCH(QStringList, lines);
    QFETCH(int, encoding);
    QFETCH(QString, meanwhile);
    QFETCH(QByteArray, otherBytes);
    QFETCH(QString, opened);
    TempHome home;
    const Workspace ws = Workspace::under(home.path() + u'/');
    const QString dir = ws.codeFilesDir;
    QVERIFY(QDir().mkpath(dir));
    TextModel m;
    m.codeLines = lines;
    m.encoding = TextEncoding(encoding);
    QCOMPARE(saveCode(m, ws, QStringLiteral("prog")).message(), QString());
    // Every row starts from a save whose encoding had to be remembered.
    QVERIFY(readBytes(ws.codeEncodingsPath).startsWith("prog="));
    if (meanwhile == u"rewritten") {
        QVERIFY(writeBytes(dir + "prog", otherBytes));
    } else if (meanwhile == u"archived") {
        QVERIFY(QDir().mkpath(home.path() + "/prgfiles_bk"));
        QVERIFY(QFile::rename(dir + "prog", home.path() + "/prgfiles_bk/prog"));
        QVERIFY(writeBytes(dir + "prog", otherBytes));
    } else if (meanwhile == u"saved as UTF-8") {
        m.codeLines = {QStringLiteral("ok")};
        m.encoding = TextEncoding::Utf8;
        QCOMPARE(saveCode(m, ws, QStringLiteral("prog")).message(), QString());
        QCOMPARE(readBytes(ws.codeEncodingsPath), QByteArray()); // nothing left to remember
    }
    // These are the bytes on disk after the meanwhile step. Reopening and saving must give them
    // back unchanged.
    const QByteArray bytes = readBytes(dir + "prog");

    TextModel reopened;
    QVERIFY(openCode(reopened, ws, QStringLiteral("prog")));
    QCOMPARE(QStringLiteral("[%1] %2").arg(reopened.codeLines.join(u'|'), encodingName(reopened.encoding)),
             opened);
    // Saving the reopened text writes the bytes it was read from, so the encoding chosen on
    // opening holds for the next save.
    QCOMPARE(saveCode(reopened, ws, QStringLiteral("prog")).message(), QString());
    QCOMPARE(readBytes(dir + "prog"), bytes);

    // A file that is gone is forgotten at the next save of any file.
    QVERIFY(QFile::remove(dir + "prog"));
    m.codeLines = {QStringLiteral("x")};
    m.encoding = TextEncoding::Utf8;
    // This save of another file, in UTF-8, has nothing of its own to remember. It still rewrites
    // the memory and drops the entry for the missing prog.
    QCOMPARE(saveCode(m, ws, QStringLiteral("other")).message(), QString());
    QCOMPARE(readBytes(ws.codeEncodingsPath), QByteArray());
}

void TestCodeFiles::aMemoryThatIsNoFileIsNeverWaitedOn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("words");
    QTest::newRow("folder") << "folder"
                            << "a folder";
    QTest::newRow("pipe") << "pipe"
                          << "a pipe (FIFO)";
}

// A folder or a pipe at encodings.ini: Open reads the file for what its bytes show, without
// waiting; a save that has an encoding to remember writes the code file and then says the
// memory could not be written, leaving the text modified so a later Save tries again.
void TestCodeFiles::aMemoryThatIsNoFileIsNeverWaitedOn()
{
    QFETCH(QString, kind);
    QFETCH(QString, words);
    TempHome home;
    const Workspace ws = Workspace::under(home.path() + u'/');
    // The code file starts with a UTF-16 big-endian mark and holds "A" and a line end, so its
    // encoding is plain from the bytes.
    QVERIFY(writeBytes(ws.codeFilesDir + "prog", QByteArray("\xFE\xFF\0A\0\r\0\n", 8)));
    // Only the pipe case needs the guard, so the folder case leaves the pointer empty.
    std::unique_ptr<FifoGuard> fifo;
    if (kind == u"folder") {
        QVERIFY(QDir().mkpath(ws.codeEncodingsPath));
    } else {
        fifo = std::make_unique<FifoGuard>(ws.codeEncodingsPath);
        QVERIFY(fifo->created());
    }
    TextModel m;
    // Opening does not block on the pipe at the memory's path and still reads the file by its
    // mark.
    QVERIFY(openCode(m, ws, QStringLiteral("prog")));
    QCOMPARE(m.codeLines, QStringList{"A"});
    QCOMPARE(m.encoding, TextEncoding::Utf16BeBom);

    // é saved as Latin-1 is text whose encoding has to be remembered, as in the "[é] latin1 kept"
    // save row, so this save must try the memory.
    m.codeLines = {QStringLiteral("\u00E9")};
    m.encoding = TextEncoding::Latin1;
    m.modified = true;
    const Result<> saved = saveCode(m, ws, QStringLiteral("prog"));
    // The message names the code file that was saved, then the read error at the memory's path and
    // what kind of entry stands there.
    QCOMPARE(saved.message(), ws.codeFilesDir +
                                  "prog is saved, but the encoding it is saved in could not be "
                                  "remembered for the next opening:\nCannot read " +
                                  ws.codeEncodingsPath + ": It is " + words + ", not a regular file.");
    // The code file is written in full before the memory fails.
    QCOMPARE(readBytes(ws.codeFilesDir + "prog"), QByteArray("\xE9\r\n"));
    QVERIFY(m.modified);
    // The folder or pipe is left where it was.
    QCOMPARE(fileKind(ws.codeEncodingsPath), kind);
    if (fifo)
        QVERIFY(!fifo->released());
}

QTEST_GUILESS_MAIN(TestCodeFiles)
#include "test_codefiles.moc"
