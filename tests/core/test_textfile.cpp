// SPDX-License-Identifier: MIT
// The text file form: any line end reads, CR LF writes, and the encoding a file was
// found in is the one it is written back in, so its bytes survive a round trip.

#include "core/base/textfile.h"
#include "testsupport.h"

#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTest>

namespace {

// The bytes as they were made before the encoders streamed: the whole text joined, then
// converted at once. The streamed bytes must be these, byte for byte.
QByteArray joinedEncoding(const QStringList& lines, TextEncoding encoding)
{
    // Every line gets CR LF after it, the last included, so {"a", "b"} becomes "a\r\nb\r\n" and an
    // empty list becomes an empty text and no bytes in any encoding.
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    switch (encoding) {
    case TextEncoding::Utf8: return text.toUtf8();
    case TextEncoding::Latin1: {
        // The test runs over the whole text, not line by line: a single character above U+00FF,
        // such as the arrow U+2192, sends every line to UTF-8. The encode_data row with "é" and
        // "→" expects exactly this.
        const bool fits =
            std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
        return fits ? text.toLatin1() : text.toUtf8();
    }
    // The three mark bytes go in front by hand; toUtf8 itself writes no mark.
    case TextEncoding::Utf8Bom: return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16LeBom: {
        // WriteBom makes the encoder put the UTF-16 mark before the first code unit. The two
        // UTF-16 cases differ only in byte order.
        QStringEncoder encode(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        return encode(text);
    }
    case TextEncoding::Utf16BeBom: {
        QStringEncoder encode(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
        return encode(text);
    }
    }
    // Each case above returns, so this is reached only for a value outside the five listed.
    return {};
}

// The export form as it was made: each line's UTF-8 up to its first zero byte, then CR LF.
QByteArray joinedExport(const QStringList& lines)
{
    // There is no encoding choice here: the export form is always UTF-8.
    QByteArray bytes;
    for (const QString& line : lines) {
        QByteArray encoded = line.toUtf8();
        // Only the part before the first NUL is kept, but the line's CR LF is still written. So
        // "a", NUL, "b" gives "a\r\n", which exportLines expects.
        if (const qsizetype nul = encoded.indexOf('\0'); nul >= 0)
            encoded.truncate(nul);
        bytes += encoded + "\r\n";
    }
    return bytes;
}

// Both streamed tests loop over this list, so every text is checked in all five encodings.
constexpr TextEncoding allEncodings[] = {TextEncoding::Utf8, TextEncoding::Latin1, TextEncoding::Utf8Bom,
                                         TextEncoding::Utf16LeBom, TextEncoding::Utf16BeBom};

// Random lines drawn mostly from the code units that make encoders differ: surrogates
// alone and in pairs, NUL, Latin-1 and wider characters.
QStringList randomLines(QRandomGenerator& random)
{
    // The table also holds 0x7F/0x80 and 0x7FF/0x800, the edges where UTF-8 moves from one to two
    // and from two to three bytes. It holds the first and last code of each surrogate half too,
    // and U+FEFF, the character a mark is made of.
    static const char16_t units[] = {u'a',   u' ',   0x00,   0xE9,   0xFF,   0x100,  0x2192,
                                     0xFEFF, 0xFFFD, 0xD83D, 0xDE00, 0xD800, 0xDBFF, 0xDC00,
                                     0xDFFF, 0x7F,   0x80,   0x7FF,  0x800};
    QStringList lines;
    // bounded(5) gives 0 to 4 lines and bounded(8) gives 0 to 7 units, so empty lists and empty
    // lines come up often.
    const int lineCount = random.bounded(5);
    for (int l = 0; l < lineCount; ++l) {
        QString line;
        const int length = random.bounded(8);
        // Each unit is equally likely. A valid pair forms only when a high unit happens to be
        // drawn just before a low one, so lone halves are far more common.
        for (int i = 0; i < length; ++i)
            line += QChar(units[random.bounded(int(std::size(units)))]);
        lines.append(line);
    }
    return lines;
}

} // namespace

// QtTest runs each slot and feeds it the rows of the slot with the same name plus "_data".
// Encodings go through int columns and are compared as ints.
class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("encoding");

        const int utf8 = int(TextEncoding::Utf8);
        // CR LF, lone LF and lone CR each end one line, so three ends give four lines.
        QTest::newRow("a CRLF b LF c CR d")
            << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"} << utf8;
        QTest::newRow("trailing CRLF adds no line") << QByteArray("a\r\n") << QStringList{"a"} << utf8;
        QTest::newRow("empty lines kept") << QByteArray("\r\n\r\nx") << QStringList{"", "", "x"} << utf8;
        // An empty file decodes to no lines at all. The text model turns this into one empty line.
        QTest::newRow("empty file -> no lines") << QByteArray() << QStringList{} << utf8;
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n") << QStringList{"\u00e9"}
                                    << int(TextEncoding::Utf8Bom);
        // The length is given because the literal holds NUL bytes, and QByteArray built from a
        // bare char pointer stops at the first one. The same holds for every UTF-16 row below.
        QTest::newRow("UTF-16 LE mark") << QByteArray("\xFF\xFE"
                                                      "a\0\r\0\n\0b\0",
                                                      10)
                                        << QStringList{"a", "b"} << int(TextEncoding::Utf16LeBom);
        QTest::newRow("UTF-16 BE mark")
            << QByteArray("\xFE\xFF\0a\0\n", 6) << QStringList{"a"} << int(TextEncoding::Utf16BeBom);
        // A lone 0xE9 is not valid UTF-8, so the guess falls back to Latin-1 and the byte becomes
        // é.
        QTest::newRow("not UTF-8 -> Latin-1")
            << QByteArray("caf\xE9") << QStringList{"caf\u00e9"} << int(TextEncoding::Latin1);
        // A U+FEFF right after the mark is the text's first character, not a second mark.
        QTest::newRow("UTF-8 mark, then U+FEFF")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                          "a")
            << QStringList{QStringLiteral("\uFEFFa")} << int(TextEncoding::Utf8Bom);
        QTest::newRow("UTF-16 LE mark, then U+FEFF")
            << QByteArray("\xFF\xFE\xFF\xFE"
                          "a\0",
                          6)
            << QStringList{QStringLiteral("\uFEFFa")} << int(TextEncoding::Utf16LeBom);
        QTest::newRow("UTF-16 BE mark, then U+FEFF")
            << QByteArray("\xFE\xFF\xFE\xFF\0a", 6) << QStringList{QStringLiteral("\uFEFFa")}
            << int(TextEncoding::Utf16BeBom);
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(int, encoding);
        // No remembered encoding: the decoder guesses from a mark or from whether the bytes are
        // valid UTF-8.
        const TextFile file = decodeText(bytes);
        QCOMPARE(file.lines, lines);
        QCOMPARE(int(file.encoding), encoding);
    }

    // A remembered encoding is used instead of a guess, as long as the bytes fit it.
    void decodeKnown_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("known");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("encoding");
        const int latin1 = int(TextEncoding::Latin1);
        const int utf8 = int(TextEncoding::Utf8);
        // Guessed, FE FF would be read as a UTF-16 BE mark. With Latin-1 remembered, the two bytes
        // stay two characters of the line.
        QTest::newRow("Latin-1 beginning like a UTF-16 mark")
            << QByteArray("\xFE\xFFprint(1)\r\n") << latin1 << QStringList{"\u00FE\u00FFprint(1)"} << latin1;
        // Guessed, C3 A9 would be one é in UTF-8. Remembered Latin-1 keeps it as two characters.
        QTest::newRow("Latin-1 that is valid UTF-8")
            << QByteArray("caf\xC3\xA9") << latin1 << QStringList{"caf\u00C3\u00A9"} << latin1;
        // With plain UTF-8 remembered, EF BB BF is not taken as a mark. It stays in the line as
        // U+FEFF, and the encoding stays Utf8 rather than Utf8Bom.
        QTest::newRow("UTF-8 beginning with U+FEFF")
            << QByteArray("\xEF\xBB\xBF"
                          "a")
            << utf8 << QStringList{QStringLiteral("\uFEFFa")} << utf8;
        // A remembered encoding the bytes do not fit is dropped, and the guess applies again.
        QTest::newRow("UTF-8 remembered, bytes are not: Latin-1")
            << QByteArray("caf\xE9") << utf8 << QStringList{"caf\u00E9"} << latin1;
        // A remembered mark encoding is not kept when the bytes carry no mark. The bytes are then
        // read as UTF-8.
        QTest::newRow("a mark remembered, none there: UTF-8")
            << QByteArray("a") << int(TextEncoding::Utf16LeBom) << QStringList{"a"} << utf8;
    }
    void decodeKnown()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, known);
        QFETCH(QStringList, lines);
        QFETCH(int, encoding);
        const TextFile file = decodeText(bytes, TextEncoding(known));
        QCOMPARE(file.lines, lines);
        QCOMPARE(int(file.encoding), encoding);
    }

    // Every encoding's name maps back to it. Names must match exactly: "UTF8" and the empty text
    // give nullopt.
    void encodingNames()
    {
        for (const TextEncoding e : {TextEncoding::Utf8, TextEncoding::Latin1, TextEncoding::Utf8Bom,
                                     TextEncoding::Utf16LeBom, TextEncoding::Utf16BeBom})
            QCOMPARE(encodingFromName(encodingName(e)), std::optional<TextEncoding>(e));
        QCOMPARE(encodingName(TextEncoding::Latin1), QString("latin1"));
        QCOMPARE(encodingFromName("UTF8"), std::nullopt);
        QCOMPARE(encodingFromName(""), std::nullopt);
    }

    // A file already in the written form comes back byte for byte, whatever its encoding.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // All rows end their lines in CR LF, the only form the writer produces. A file with LF
        // ends would come back changed.
        QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF"
                                                       "\xE6\x9C\x88\r\nx\r\n");
        QTest::newRow("UTF-16 LE with mark") << QByteArray("\xFF\xFE"
                                                           "a\0\r\0\n\0",
                                                           8);
        // 0x81 and 0x80 cannot start UTF-8 characters, so this reads as Latin-1 and must be
        // written back in Latin-1 to keep its bytes.
        QTest::newRow("Latin-1 bytes") << QByteArray("\xE9\xFF\x80\r\n\x81\r\n");
        QTest::newRow("plain UTF-8") << QByteArray("print(\"\xC3\xA9\")\r\n");
    }
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        TempHome home;
        const QString path = home.path() + "/f.txt";
        QVERIFY(writeBytes(path, bytes));
        // The encoding found on reading is passed straight back to the writer. That is what makes
        // the bytes match.
        const auto file = readTextFile(path);
        QVERIFY(file);
        QVERIFY(writeTextFile(path, file->lines, file->encoding));
        QCOMPARE(readBytes(path), bytes);
    }

    void encode_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("[é] Latin-1") << QStringList{"é"} << int(TextEncoding::Latin1)
                                     << QByteArray("\xE9\r\n");
        // Both lines change to UTF-8, not just the one holding the arrow.
        QTest::newRow("[é|→] Latin-1 cannot hold →: UTF-8")
            << QStringList{"é", "→"} << int(TextEncoding::Latin1)
            << QByteArray("\xC3\xA9\r\n\xE2\x86\x92\r\n");
        // The mark is written before the line's own U+FEFF, so the bytes hold two marks. Guessed
        // decoding strips only the first, as encode checks.
        QTest::newRow("[\\uFEFFa] UTF-8 mark")
            << QStringList{QStringLiteral("\uFEFFa")} << int(TextEncoding::Utf8Bom)
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                          "a\r\n");
        QTest::newRow("[\\uFEFFa] UTF-16 LE mark")
            << QStringList{QStringLiteral("\uFEFFa")} << int(TextEncoding::Utf16LeBom)
            << QByteArray("\xFF\xFE\xFF\xFE"
                          "a\0\r\0\n\0",
                          10);
        // In big-endian order each CR and LF gets its zero byte first.
        QTest::newRow("[\\uFEFFa] UTF-16 BE mark")
            << QStringList{QStringLiteral("\uFEFFa")} << int(TextEncoding::Utf16BeBom)
            << QByteArray("\xFE\xFF\xFE\xFF\0a\0\r\0\n", 10);
    }
    void encode()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, encoding);
        QFETCH(QByteArray, bytes);
        const QByteArray encoded = encodeText(lines, TextEncoding(encoding));
        QCOMPARE(encoded, bytes);
        // Decoding without a hint must give the lines back. So each expected byte form must also
        // guess back to its own encoding, for example Latin-1 E9 read as é.
        QCOMPARE(decodeText(encoded).lines, lines);
    }

    void streamedEqualsJoined_data()
    {
        QTest::addColumn<QStringList>("lines");
        // The four UTF-8 bytes become one character held as two UTF-16 units, a surrogate pair.
        const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("no lines") << QStringList{};
        QTest::newRow("[] one empty line") << QStringList{""};
        QTest::newRow("[print(1)|]") << QStringList{"print(1)", ""};
        QTest::newRow("[caf\u00e9|\u00ff]") << QStringList{"caf\u00e9", "\u00ff"};
        QTest::newRow("[\u00e9|\u2192] Latin-1 cannot hold it") << QStringList{"\u00e9", "\u2192"};
        QTest::newRow("[ab + surrogate pair]") << QStringList{"ab" + pair};
        // The joined text puts CR LF between the two halves, so they never pair. A streamed
        // encoder must treat them as lone halves on separate lines.
        QTest::newRow("[lone high surrogate at the end|lone low at the start]")
            << QStringList{QString("a") + QChar(0xD83D), QString(QChar(0xDE00)) + "b"};
        // The NUL also cuts the export form short here, right after the lone high unit.
        QTest::newRow("[high surrogate before NUL]") << QStringList{QString("a") + QChar(0xD800) + QChar(0)};
        QTest::newRow("[U+FEFF first]") << QStringList{QString(QChar(0xFEFF)) + "x"};
    }
    void streamedEqualsJoined()
    {
        QFETCH(QStringList, lines);
        for (const TextEncoding encoding : allEncodings)
            QCOMPARE(encodeText(lines, encoding), joinedEncoding(lines, encoding));
        TempHome home;
        const QString path = home.path() + "/a.js";
        // writeLinesCrLf is compared with joinedExport, so the NUL cut is checked on the same
        // texts as the encoders.
        const Result<> written = writeLinesCrLf(path, lines);
        QVERIFY2(written, qPrintable(written.message()));
        QCOMPARE(readBytes(path), joinedExport(lines));
    }

    // Many random texts: a failure prints the seed that gives it.
    void streamedEqualsJoinedRandomly()
    {
        // A fresh seed each run widens coverage over runs. Passing the printed seed to
        // QRandomGenerator repeats the failing sequence.
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        for (int round = 0; round < 3000; ++round) {
            const QStringList lines = randomLines(random);
            // QVERIFY2 is used instead of QCOMPARE so that the failure message can carry the seed,
            // round and encoding number.
            for (const TextEncoding encoding : allEncodings)
                QVERIFY2(encodeText(lines, encoding) == joinedEncoding(lines, encoding),
                         qPrintable(QStringLiteral("seed %1, round %2, encoding %3")
                                        .arg(seed)
                                        .arg(round)
                                        .arg(int(encoding))));
        }
    }

    // A buffer of many megabytes goes through the writer's buffer many times over and
    // comes back line for line.
    void largeBufferRoundTrip()
    {
        QStringList lines;
        // A six-digit line is 42 bytes in UTF-8 with its CR LF: é takes two bytes and → takes
        // three. The 300000 lines come to about 12 MB.
        for (int i = 0; i < 300000; ++i)
            lines.append(QStringLiteral("    local v%1 = v%1 + 1 -- \u00e9\u2192").arg(i));
        TempHome home;
        const QString path = home.path() + "/temp.txt";
        const Result<> written = writeTextFile(path, lines, TextEncoding::Utf8);
        QVERIFY2(written, qPrintable(written.message()));
        const QByteArray bytes = readBytes(path);
        // `<<` binds tighter than `>`, so this checks the size against 10 MiB (10485760 bytes).
        QVERIFY(bytes.size() > 10 << 20);
        QCOMPARE(bytes, joinedEncoding(lines, TextEncoding::Utf8));
        const auto file = readTextFile(path);
        QVERIFY(file);
        QCOMPARE(file->lines, lines);
    }

    void failuresNameTheFile()
    {
        TempHome home;
        // A read of a file that does not exist fails, and its message names the file.
        const auto read = readTextFile(home.path() + "/missing.txt");
        QVERIFY(!read);
        QVERIFY(read.message().contains("missing.txt"));
        // The writer does not create missing folders, so a path under a folder that does not exist
        // fails.
        const Result<> written = writeTextFile(home.path() + "/no/such/dir/f.txt", {"x"}, TextEncoding::Utf8);
        QVERIFY(!written);
        QVERIFY(written.message().contains("f.txt"));
    }

    void exportLines()
    {
        TempHome home;
        const QString path = home.path() + "/a.js";
        // The NUL drops "b". The final empty line still gets its own CR LF, giving the trailing
        // "\r\n\r\n".
        QVERIFY(writeLinesCrLf(path, {"// script: js", QString("a") + QChar(0) + "b", ""}));
        QCOMPARE(readBytes(path), QByteArray("// script: js\r\na\r\n\r\n"));
        const QString bad = home.path() + "/missing/a.js";
        const Result<> written = writeLinesCrLf(bad, {"x"});
        QVERIFY(!written);
        // The message is "Failed to create ", then the path, a newline and the system's reason.
        QCOMPARE(written.message(), "Failed to create " + bad + "\nNo such file or directory");
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "test_textfile.moc"
