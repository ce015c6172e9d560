// SPDX-License-Identifier: MIT
// Settings that no layout or editor can work with are replaced by their defaults.

#include "core/config/keylayout.h"
#include "core/config/settingslist.h"
#include "core/config/settingsrepair.h"

#include <QTest>

namespace {

// Settings every repair leaves alone: the numbers in range and the sixteen default rows.
SettingsList usableSettings()
{
    // In-range numbers plus each default key row; every repair test changes one key of this and
    // expects no other repair.
    SettingsList s{{"width=32", "keyheight=30", "command=26", "sprite=16", "lang=0", "palette=0"}};
    for (const KeyRowDefault& row : defaultKeyRows)
        s.setValue(QLatin1StringView(row.key), QLatin1StringView(row.row));
    return s;
}

} // namespace

class TestSettingsRepair : public QObject {
    Q_OBJECT

private slots:
    // The old default for "BtnKey22" differs from the new one only in its ninth letter, "O"
    // becoming "G"; only that exact row is upgraded. An empty value removes the line, so the last
    // row leaves the key absent.
    void oldDefaultRowsAreUpgraded_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("upgraded");
        QTest::newRow("the old default gets the Rd key") << "WWVVOYOOOX"
                                                         << "WWVVOYOOGX";
        QTest::newRow("a row the user changed stays") << "WWVVOYOOOM"
                                                      << "WWVVOYOOOM";
        QTest::newRow("the new default stays") << "WWVVOYOOGX"
                                               << "WWVVOYOOGX";
        QTest::newRow("absent stays absent") << ""
                                             << "";
    }

    void oldDefaultRowsAreUpgraded()
    {
        QFETCH(QString, row);
        QFETCH(QString, upgraded);
        SettingsList s = usableSettings();
        s.setValue(QStringLiteral("BtnKey22"), row);
        // Every line mentioning "BtnKey21" is kept aside so the compare after the upgrade shows no
        // other row changed.
        const QStringList others = SettingsList(s).lines.filter(QStringLiteral("BtnKey21"));
        upgradeKeyRows(s);
        QCOMPARE(s.value(u"BtnKey22"), upgraded);
        QCOMPARE(s.lines.filter(QStringLiteral("BtnKey21")), others);
        int captionCycle = 0;
        // Called with these arguments, keyCaption then gives "Rd" for the upgraded row.
        if (row == u"WWVVOYOOOX")
            QCOMPARE(keyCaption(s, 2, 1, 8, true, captionCycle), QStringLiteral("Rd"));
    }

    void repairs_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("repaired"); // empty: kept as it is

        // Unreadable or out-of-range values take the default: sprite 16 for "abc", 0 or 256 while
        // 255 stays; width 32 for 0, -4 or absent; keyheight 30; command 26; lang 4 becomes 0
        // while 3 stays; palette 18 becomes 17 while 17 stays. An empty value removes the line, so
        // an absent sprite is kept but an absent width is not.
        QTest::newRow("sprite=abc") << "sprite"
                                    << "abc"
                                    << "16";
        QTest::newRow("sprite=0") << "sprite"
                                  << "0"
                                  << "16";
        QTest::newRow("sprite=256") << "sprite"
                                    << "256"
                                    << "16";
        QTest::newRow("sprite=255 kept") << "sprite"
                                         << "255"
                                         << "";
        QTest::newRow("sprite empty kept (means 16)") << "sprite"
                                                      << ""
                                                      << "";
        QTest::newRow("width=0") << "width"
                                 << "0"
                                 << "32";
        QTest::newRow("width=-4") << "width"
                                  << "-4"
                                  << "32";
        QTest::newRow("width=016 kept") << "width"
                                        << "016"
                                        << "";
        QTest::newRow("width absent") << "width"
                                      << ""
                                      << "32";
        QTest::newRow("keyheight=x") << "keyheight"
                                     << "x"
                                     << "30";
        QTest::newRow("command=0") << "command"
                                   << "0"
                                   << "26";
        QTest::newRow("lang=4") << "lang"
                                << "4"
                                << "0";
        QTest::newRow("lang=3 kept") << "lang"
                                     << "3"
                                     << "";
        QTest::newRow("palette=18: SWEETIE16, the default of a new workspace") << "palette"
                                                                               << "18"
                                                                               << "17";
        QTest::newRow("palette=17 kept") << "palette"
                                         << "17"
                                         << "";
    }
    void repairs()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, repaired);
        SettingsList s = usableSettings();
        s.setValue(key, value);
        // repairSettings changes s in place and returns one entry per repaired key.
        const QList<SettingRepair> r = repairSettings(s, 384);
        if (repaired.isEmpty()) {
            QVERIFY(r.isEmpty());
            QCOMPARE(s.value(key), value);
            return;
        }
        // Every other setting is usable, so exactly the changed key is repaired.
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.first().key, key);
        QCOMPARE(s.value(key), repaired);
        const QString message = repairMessage(r);
        // The message quotes the key, the old value and the new one, each in double quotes; for an
        // absent width the old value shows as "".
        QVERIFY2(message.contains('"' + key + '"') && message.contains('"' + value + '"') &&
                     message.contains('"' + repaired + '"'),
                 qPrintable(message));
    }

    // A layout row is exactly 10 printable characters; anything else is put back to its
    // default row, and the message names the rows together.
    void layoutRows_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("repaired");
        // An absent row is repaired, unlike an absent sprite.
        QTest::newRow("BtnKey11 absent") << "BtnKey11"
                                         << "" << true;
        QTest::newRow("BtnKey18 of 9 characters") << "BtnKey18"
                                                  << "SHEI OKLD" << true;
        QTest::newRow("BtnKey25 of 11 characters") << "BtnKey25"
                                                   << "qwertyuiopx" << true;
        QTest::newRow("BtnKey21 with a control character") << "BtnKey21"
                                                           << "AAAA\x01"
                                                              "FFFFZ"
                                                           << true;
        QTest::newRow("BtnKey22 with Latin-1 garbage")
            << "BtnKey22" << QString::fromLatin1("\x85\x9f\x81xxxxxxx") << true;
        QTest::newRow("BtnKey15 own letters kept") << "BtnKey15"
                                                   << "azertyuiop" << false;
        // Length counts characters, not UTF-16 units: "😀sdfghjklN" is 10 characters but 11 units,
        // and passes.
        QTest::newRow("BtnKey16 with 😀 kept (10 characters)") << "BtnKey16"
                                                              << "😀sdfghjklN" << false;
        QTest::newRow("BtnKey17 all blank keys kept") << "BtnKey17"
                                                      << "OOOOOOOOOO" << false;
    }
    void layoutRows()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, repaired);
        SettingsList s = usableSettings();
        s.setValue(key, value);
        const QList<SettingRepair> r = repairSettings(s, 384);
        if (!repaired) {
            QVERIFY(r.isEmpty());
            QCOMPARE(s.value(key), value);
            return;
        }
        QCOMPARE(r.size(), 1);
        // The repaired row is the default row that usableSettings also writes.
        QCOMPARE(s.value(key), usableSettings().value(key));
        // Even a single row is named in the plural wording.
        QCOMPARE(repairMessage(r),
                 QStringLiteral("The keyboard layout rows \"%1\" were missing or not 10 "
                                "printable characters; their default rows are used instead.")
                     .arg(key));
    }

    void garbageNamesEveryRowInOneLine()
    {
        // No key rows, a line of control characters and no sprite line; the numbers are in range
        // and an absent sprite is kept, so all 16 repairs counted below are layout rows, each set
        // back to its default.
        SettingsList s{{"\x01\x02garbage", "width=32", "keyheight=30", "command=26", "lang=0", "palette=0"}};
        const QList<SettingRepair> r = repairSettings(s, 384);
        QCOMPARE(r.size(), 16);
        for (const KeyRowDefault& row : defaultKeyRows)
            QCOMPARE(s.value(QString::fromLatin1(row.key)), QString::fromLatin1(row.row));
        // All the rows go in one message line, quoted and separated by commas, "BtnKey11" directly
        // followed by "BtnKey12".
        const QStringList lines = repairMessage(r).split(u'\n');
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains("\"BtnKey11\", \"BtnKey12\"") && lines[0].contains("\"BtnKey28\""),
                 qPrintable(lines[0]));
    }
};

QTEST_GUILESS_MAIN(TestSettingsRepair)
#include "test_settingsrepair.moc"
