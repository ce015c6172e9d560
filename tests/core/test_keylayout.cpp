// SPDX-License-Identifier: MIT
// Key captions from the layout rows: the fixed letters, the shared cycle of the letters
// that take turns, and short or missing rows.

#include "core/config/keylayout.h"
#include "core/config/settingslist.h"

#include <QTest>

class TestKeyLayout : public QObject {
    Q_OBJECT

private slots:
    void captionPass_data();
    void captionPass();
};

void TestKeyLayout::captionPass_data()
{
    // row is the layout text; captions gives one caption per column, joined by spaces, with "-"
    // where the caption is empty.
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("shiftOn");
    QTest::addColumn<QString>("captions");
    QTest::newRow("AAAAAFFFFF carries the cycle") << "AAAAAFFFFF" << false << "Sl Cp Ps Ct Sl Lc Ly Lz Ld Lc";
    QTest::newRow("VWP share the toggle") << "VWPVVWWPPO" << false << "Rp Fi Hd Rn Rp Fi Fn Ft Hd -";
    QTest::newRow("fixed letters") << "LURDHESKNX" << false << "<- ^^ -> vv Hm En Sh Ky Rt Bs";
    QTest::newRow("more fixed letters") << "OTIQYCMZ&G" << false << "- Dl Tm Jp Sp Jn Wn Un && Rd";
    // With shift on, plain characters are upper-cased, while letters with captions of their own
    // (A, X) keep them. The space column's caption is a space, which is why two spaces appear.
    QTest::newRow("shift upper-cases other characters") << "ab1;AzqXB " << true << "A B 1 ; Sl Z Q Bs B  ";
    // Columns past the end of a short row give empty captions, and characters past the tenth
    // column are ignored.
    QTest::newRow("short row") << "ab" << false << "a b - - - - - - - -";
    QTest::newRow("long row") << "abcdefghijKL" << false << "a b c d e f g h i j";
    // The emoji is two UTF-16 units but fills one column, so the columns after it move up by one.
    QTest::newRow("a character outside 16 bits is one key")
        << "a😀bcdefghiX" << false << "a 😀 b c d e f g h i";
    QTest::newRow("shift upper-cases U+10428 whole")
        << "\U00010428x" << true << "\U00010400 X - - - - - - - -";
}

void TestKeyLayout::captionPass()
{
    QFETCH(QString, row);
    QFETCH(bool, shiftOn);
    QFETCH(QString, captions);
    SettingsList settings;
    settings.setValue("BtnKey13", row);
    // labelCycle starts at 0 for each row and is passed by reference through all the columns, so a
    // caption can depend on the columns before it.
    int labelCycle = 0;
    QStringList got;
    for (int column = 0; column < keyColumns; ++column) {
        const QString c = keyCaption(settings, 1, 2, column, shiftOn, labelCycle);
        got << (c.isEmpty() ? "-" : c);
    }
    QCOMPARE(got.join(u' '), captions);
}

QTEST_GUILESS_MAIN(TestKeyLayout)
#include "test_keylayout.moc"
