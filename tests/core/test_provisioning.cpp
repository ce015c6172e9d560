// SPDX-License-Identifier: MIT
// First-run provisioning: the folders, the default settings in their order, the 21 default
// files byte for byte and the keyword file.

#include "core/config/defaultdata.h"
#include "core/config/settingslist.h"
#include "core/config/settingsrepair.h"
#include "core/config/workspace.h"
#include "core/features/provisioning.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QTest>

namespace {

// The three line-end kinds a default file may have. CrLf needs at least one CR LF, and every LF
// and every CR must belong to a CR LF pair. Lf needs at least one LF and no CR at all. NoEnd needs
// neither byte.
enum LineEnds { CrLf, Lf, NoEnd };

// One row per default file, in the same order as defaultFiles, because embeddedFilesAreExact pairs
// rows by index. func.lua and func_lk12.lua have the same length and hash, so the two files must
// be identical byte for byte.
struct Expected {
    const char* name;
    // Compared with the real size, and the real sizes are added into the 9978 total.
    int length;
    // Lowercase hex, which is what QByteArray::toHex returns, so the comparison is exact.
    const char* sha1;
    LineEnds ends;
    // Checked for every file, whatever its kind. A NoEnd file must say false, since it has no '\n'
    // at all.
    bool endsWithLineEnd;
    // Null skips the first-line check. Otherwise it is compared with the bytes before the first
    // CR, or before the first LF when there is no CR.
    const char* firstLine;
};

// The exact bytes are pinned by their hashes; the line-end rules say why they matter.
const Expected expectedFiles[] = {
    {"func.js", 1006, "3e4fff913cee7d039a4f32dbac6fb837a4c7bc49", CrLf, true,
     "function rand(a){return Math.floor(Math.random()*a);}"},
    {"func.lua", 664, "be4cfd2d29b7ed0d9fc668decfc01b089aca7fe0", CrLf, true,
     "function rand(a) return math.floor(math.random()*a) end"},
    {"func.pixi", 917, "358db5f76abc3ab75379141abbcb8751e5e6817b", CrLf, true, "fn sprite($x,$y,$d){"},
    {"func_lk12.lua", 664, "be4cfd2d29b7ed0d9fc668decfc01b089aca7fe0", CrLf, true,
     "function rand(a) return math.floor(math.random()*a) end"},
    {"circle", 67, "5be117d1191a5a1b46c0b0fb615b75f024b57376", Lf, true, nullptr},
    {"ltm_border", 119, "f6a2c6813611d1b9aca7677e5a37e6c8d999bfa1", Lf, true, nullptr},
    {"ltm_chk", 203, "b727ed0bf0178c55ebe8b5a6e4f1db2dc9c0b642", CrLf, true, nullptr},
    {"ltm_temp", 1415, "8dca439fd0cd899673b940b38beeca719224eeae", CrLf, true, nullptr},
    {"palette", 47, "324267d39d978eb368cd0d2c6650bc79e9b463cd", CrLf, true, nullptr},
    {"palette_lk", 2083, "0e94e02189201935d469fc5dca4e9a91ccf6844a", CrLf, true, nullptr},
    {"pix_border", 98, "87fcd49d7899e124c2a32a424b8077ceecc3a056", CrLf, true, nullptr},
    {"pix_chk", 145, "369515e15d5eeee8472097afab5da95027148493", CrLf, true, nullptr},
    {"pix_default", 157, "42146ac8950fb382b969fcc03d153a8fd930deea", CrLf, true, nullptr},
    {"pix_temp", 1089, "fa355623870752e945fe8b9528a8eb540d73b50c", CrLf, true, nullptr},
    {"sin", 36, "a0f2dccf72984cfa12eed60bfa9c94f09b9ad07d", NoEnd, false, nullptr},
    {"tm_border", 93, "270aed38322339844b7c1f366d8fbdff5b361c4c", Lf, false, nullptr},
    {"tm_chk", 148, "a12456f63d34ea496d92852ebb1a37c3a15af244", Lf, false, nullptr},
    {"tm_out", 52, "13fa2c872baf6d72f7019f4b77f85b93d1b60745", CrLf, false, nullptr},
    {"tm_switch", 33, "fea9730d700f74fb41ac2c15e61e1884852e2472", Lf, false, nullptr},
    {"tm_temp", 744, "c7f5136697742ed29136ecb32a81eb0ccba72fd3", CrLf, true, "var scx=182,scy=136,sz=2,l=0;"},
    {"tm_yure", 198, "d1126556a4186e87c72750f51e5d826f64c721c7", Lf, false, "if(rand(10)==0){"},
};

// Returns each line's text before its first '=', in line order, so a comparison also checks the
// order of the keys. A line with no '=' gives the whole line as its key.
QStringList keysOf(const SettingsList& s)
{
    QStringList keys;
    for (const QString& line : s.lines)
        keys.append(line.section(u'=', 0, 0));
    return keys;
}

} // namespace

// Each slot that writes files makes its own TempHome. firstProvisioning shows that
// platformWorkspace then resolves inside that home, so no test sees another test's files.
class TestProvisioning : public QObject {
    Q_OBJECT

private slots:
    // Walks defaultFiles and expectedFiles together by index. A file that moves in the list fails
    // on the name check even when its bytes are unchanged.
    void embeddedFilesAreExact()
    {
        int total = 0;
        // Checked first so that the loop, bounded by defaultFiles.size(), never indexes past the
        // end of expectedFiles.
        QCOMPARE(defaultFiles.size(), std::size(expectedFiles));
        for (size_t i = 0; i < defaultFiles.size(); ++i) {
            const DefaultFile& f = defaultFiles[i];
            const Expected& e = expectedFiles[i];
            const QByteArray bytes = defaultFileBytes(f);
            QCOMPARE(QByteArray(f.name), QByteArray(e.name));
            QCOMPARE(bytes.size(), qsizetype(e.length));
            QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex(), QByteArray(e.sha1));
            // For "a\r\nb\n" this gives lfs 2, crlfs 1 and crs 1. The CrLf check fails because lfs
            // != crlfs, and crs == crlfs also rules out a lone CR.
            const qsizetype lfs = bytes.count('\n');
            const qsizetype crlfs = bytes.count("\r\n");
            const qsizetype crs = bytes.count('\r');
            if (e.ends == CrLf)
                QVERIFY2(lfs == crlfs && crs == crlfs && crlfs > 0, e.name);
            else if (e.ends == Lf)
                QVERIFY2(crs == 0 && lfs > 0, e.name);
            else
                QVERIFY2(crs == 0 && lfs == 0, e.name);
            QCOMPARE(bytes.endsWith('\n'), e.endsWithLineEnd);
            // When the file has a CR the line ends at the first CR, else at the first LF. With
            // neither byte, indexOf gives -1 and left(-1) returns the whole array.
            if (e.firstLine)
                QCOMPARE(bytes.left(bytes.indexOf('\r') >= 0 ? bytes.indexOf('\r') : bytes.indexOf('\n')),
                         QByteArray(e.firstLine));
            total += int(bytes.size());
        }
        // The 21 lengths in expectedFiles add up to 9978, so this catches a row whose length and
        // file drift apart together.
        QCOMPARE(total, 9978);
    }

    // Keywords come in QString's default order, which compares UTF-16 code units. Uppercase comes
    // first, then '_' (0x5F), then lowercase. That is why "_draw()" follows "YELLOW" directly and
    // "abs(" follows "_update()" directly.
    void keywords()
    {
        const QStringList k = builtinKeywords();
        QCOMPARE(k.size(), 356);
        QCOMPARE(k.first(), "BLACK");
        QCOMPARE(k.last(), "zlib_unpack(");
        // These entries keep their trailing space. contains() matches exactly, so a trimmed "fn"
        // would not count.
        for (const char* blank : {"case ", "fn ", "function ", "local ", "then ", "var "})
            QVERIFY2(k.contains(QString::fromLatin1(blank)), blank);
        QCOMPARE(k.indexOf("_draw()"), k.indexOf("YELLOW") + 1);
        QCOMPARE(k.indexOf("abs("), k.indexOf("_update()") + 1);
        // Sorting a copy and comparing it proves the list is already sorted. Duplicates would
        // still pass this check.
        QStringList sorted = k;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, k);
    }

    void firstProvisioning()
    {
        TempHome home;
        const Workspace ws = platformWorkspace();
        QCOMPARE(ws.workspaceDir, home.workspace());
        SettingsList settings;
        QStringList keywords;
        // Comparing the message rather than ok() makes a failure print its text. A panel width of
        // 384 gives keyheight "30", as keyHeightFollowsThePanel also shows.
        QCOMPARE(provisionDefaults(ws, settings, keywords, 384).message(), QString());

        for (const QString& dir :
             {ws.codeFilesDir, ws.spriteFilesDir, ws.templatesDir, ws.commonFunctionsDir})
            QVERIFY2(QFileInfo(dir).isDir(), qPrintable(dir));
        // 4 function files plus 17 templates make the 21 default files. Only regular files are
        // counted, so no extra file may appear in these folders.
        QCOMPARE(QDir(ws.commonFunctionsDir).entryList(QDir::Files).size(), 4);
        QCOMPARE(QDir(ws.templatesDir).entryList(QDir::Files).size(), 17);
        for (const DefaultFile& f : defaultFiles)
            QCOMPARE(readBytes(ws.workspaceDir + f.folder + "/" + f.name), defaultFileBytes(f));

        // Every keyword is followed by CR LF, the last one too. The list handed back in keywords
        // must equal the built-in one.
        QCOMPARE(readBytes(ws.keywordsPath), builtinKeywords().join("\r\n").toLatin1() + "\r\n");
        QCOMPARE(keywords, builtinKeywords());

        // 48 keys, in the order provisioning writes them. "code" and "runpath" are not among the
        // defaults.
        const QStringList expectedKeys = {
            "exportdir", "exportdir2", "exportdir3", "runapp",    "runapp2",   "runapp3",      "width",
            "BtnKey11",  "BtnKey12",   "BtnKey13",   "BtnKey14",  "BtnKey15",  "BtnKey16",     "BtnKey17",
            "BtnKey18",  "BtnKey21",   "BtnKey22",   "BtnKey23",  "BtnKey24",  "BtnKey25",     "BtnKey26",
            "BtnKey27",  "BtnKey28",   "pltMSX",     "pltDB16",   "pltPICO-8", "pltARNE16",    "pltEDG16",
            "pltA64",    "pltC64",     "pltVIC20",   "pltCGA",    "pltSLIFE",  "pltJMP",       "pltCGARNE",
            "pltPSYG",   "pltEROGE",   "pltEISLAND", "pltBARNES", "pltVV16",   "pltSWEETIE16", "palette",
            "command",   "web",        "syntax",     "keyheight", "sprite",    "lang"};
        // A list comparison, so a missing key, an extra key and a reordered key all fail.
        QCOMPARE(keysOf(settings), expectedKeys);
        // TIC-80 and LIKO-12 get the folders the consoles read; TIC-80's is made at once.
        QCOMPARE(settings.value(u"exportdir"), home.path() + "/.local/share/com.nesbox.tic/TIC-80");
        // Of the three export folders, only this one is checked to exist as a folder.
        QVERIFY(QFileInfo(settings.value(u"exportdir")).isDir());
        QCOMPARE(settings.value(u"exportdir2"), home.path() + "/.local/share/love/LIKO-12/Drives/D");
        QCOMPARE(settings.value(u"exportdir3"), home.path() + "/Documents");
        QCOMPARE(settings.value(u"palette"), "17");
        QCOMPARE(settings.value(u"pltSWEETIE16"),
                 "1a1c2c5d275db13e53ef7d57ffcd75a7f07038b76425717929366f3b5dc941"
                 "a6f673eff7f4f4f494b0c2566c86333c57");
        QCOMPARE(settings.value(u"keyheight"), "30");
        QCOMPARE(settings.value(u"command"), "26");
        // Values are stored as-is. BtnKey12 holds a literal double quote, and BtnKey14 holds a
        // single backslash among its ten characters.
        QCOMPARE(settings.value(u"BtnKey12"), "!\"#$%&'()X");
        QCOMPARE(settings.value(u"BtnKey14"), ",./\\<>?[]|");
        QCOMPARE(settings.value(u"pltDB16"), "140c1c44243430346d4e4a4e854c30346524d04648757161597dced27d2c859"
                                             "5a16daa2cd2aa996dc2cadad45edeeed6");
        // Freshly provisioned settings, checked at the same panel width 384, leave repairSettings
        // nothing to report.
        QVERIFY(repairSettings(settings, 384).isEmpty());
    }

    // LIKO-12 run on its runtime keeps its drives under "love"; a fused build keeps them
    // directly in the data folder. The fused one is taken only where it alone is there.
    void liko12FolderIsTheOneThere_data()
    {
        // Each entry is relative to data, home + "/.local/share/", and is made with every parent
        // before provisioning.
        QTest::addColumn<QStringList>("existing"); // under $XDG_DATA_HOME
        QTest::addColumn<QString>("chosen");
        const QString onRuntime = "love/LIKO-12/Drives/D";
        const QString fused = "LIKO-12/Drives/D";
        QTest::newRow("neither: the runtime's") << QStringList{} << onRuntime;
        QTest::newRow("the runtime's") << QStringList{onRuntime} << onRuntime;
        QTest::newRow("the fused one alone") << QStringList{fused} << fused;
        QTest::newRow("both: the runtime's") << QStringList{onRuntime, fused} << onRuntime;
        // "love/liko12/drives/D" differs in case from the runtime's path. On a case-sensitive file
        // system it counts as neither folder, so the runtime's path is chosen.
        QTest::newRow("old identity liko12 only: the runtime's")
            << QStringList{"love/liko12/drives/D"} << onRuntime;
    }
    void liko12FolderIsTheOneThere()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, chosen);
        TempHome home;
        const QString data = home.path() + "/.local/share/";
        for (const QString& dir : existing)
            QVERIFY(QDir().mkpath(data + dir));
        SettingsList settings;
        QStringList keywords;
        QVERIFY(provisionDefaults(platformWorkspace(), settings, keywords, 384).ok());
        // The setting is data plus the chosen relative path.
        QCOMPARE(settings.value(u"exportdir2"), data + chosen);
        // Only TIC-80's folder is made; LIKO-12 makes its own drives at its first start.
        QCOMPARE(QFileInfo(data + "love/LIKO-12").exists(), existing.join(u' ').contains("love/LIKO-12"));
    }

    // Only the final keyheight text is compared; the middle number in each row name is not
    // checked.
    void keyHeightFollowsThePanel_data()
    {
        QTest::addColumn<int>("panelWidth");
        QTest::addColumn<QString>("keyheight");
        QTest::newRow("384 -> 47 -> 30") << 384 << "30";
        QTest::newRow("500 -> 59 -> 38") << 500 << "38";
    }
    void keyHeightFollowsThePanel()
    {
        QFETCH(int, panelWidth);
        QFETCH(QString, keyheight);
        TempHome home;
        SettingsList settings;
        QStringList keywords;
        // The panel width is provisionDefaults' last argument and is the only input that changes
        // between rows.
        QVERIFY(provisionDefaults(platformWorkspace(), settings, keywords, panelWidth).ok());
        QCOMPARE(settings.value(u"keyheight"), keyheight);
    }

    // Default runs provisioning again: templates come back, other keys stay, nothing shrinks.
    void secondProvisioning()
    {
        TempHome home;
        const Workspace ws = platformWorkspace();
        SettingsList settings;
        QStringList keywords;
        QVERIFY(provisionDefaults(ws, settings, keywords, 384).ok());
        // The first run's settings, kept as the baseline for the last comparison.
        const SettingsList first = settings;
        // An edited template. The second run must put back its full 744 bytes.
        QVERIFY(writeBytes(ws.templatesDir + "tm_temp", "edited"));
        settings.setValue("code", "game.js");
        // width is among the defaults that provisioning writes again. For the final comparison to
        // hold, "40" must be replaced by the first run's value.
        settings.setValue("width", "40");
        // A raw line whose key is not a default. It must survive the second run.
        settings.lines.append("own=1");

        QVERIFY(provisionDefaults(ws, settings, keywords, 384).ok());
        QCOMPARE(readBytes(ws.templatesDir + "tm_temp").size(), 744);
        QCOMPARE(settings.value(u"code"), "game.js");
        QCOMPARE(settings.value(u"own"), "1");
        // Blanking code and own must leave exactly the first run's lines, so the comparison fails
        // if a default was duplicated, moved or dropped.
        settings.setValue("code", "");
        settings.setValue("own", "");
        QCOMPARE(settings.lines, first.lines);
    }

    // A file that cannot be written is reported and skipped; the rest is still written.
    void unwritableFileIsSkipped()
    {
        TempHome home;
        const Workspace ws = platformWorkspace();
        // A folder at the file's path makes writing tm_temp fail while the rest of the templates
        // folder stays writable.
        QDir().mkpath(ws.templatesDir + "tm_temp"); // a folder where the file should be
        SettingsList settings;
        QStringList keywords;
        const Result<> provisioned = provisionDefaults(ws, settings, keywords, 384);
        QVERIFY(!provisioned.ok());
        // A message with no newline reports exactly one failed file.
        QCOMPARE(provisioned.message().count(u'\n'), 0); // one line: one file
        QVERIFY(provisioned.message().contains("tm_temp"));
        // tm_yure comes after tm_temp in defaultFiles. Its full 198 bytes show that writing went
        // on past the failure.
        QCOMPARE(readBytes(ws.templatesDir + "tm_yure").size(), 198);
        // The keyword file is still written after a failed template.
        QVERIFY(QFile::exists(ws.keywordsPath));
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestProvisioning)
#include "test_provisioning.moc"
