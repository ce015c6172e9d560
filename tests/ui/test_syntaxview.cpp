// SPDX-License-Identifier: MIT
// The code view in syntax colours: a program of each target painted by the real view and
// read back cell by cell against the classes it should show, the cursor and selection
// still inverted, the colours off painting the plain greys of the atlas alone, and the
// System page's "Syntax colours" switching them.

#include "ui/editor/coderenderer.h"
#include "ui/editor/fontatlas.h"
#include "ui/editor/syntaxcolours.h"
#include "uisupport.h"

#include <QCheckBox>
#include <QPainter>
#include <QSet>
#include <QTabBar>

namespace {

void setCode(TfrmMain& w, const QStringList& lines)
{
    w.text.codeLines = lines;
    resetCursor(w.text);
}

// One letter per cell, as the tokenizer's tables draw them: . plain, k keyword,
// n number, s string, c comment, a API, f prelude function, o operator.
SyntaxClass classOf(QChar letter)
{
    return SyntaxClass(QStringLiteral(".knscafo").indexOf(letter));
}

// The colour the view shows at font pixel (x, y) of a cell: the middle of its block.
QRgb shown(const QImage& img, int cell, int col, int row, int x, int y)
{
    return img.pixel(col * cell + (2 * x + 1) * cell / 16, row * cell + (2 * y + 1) * cell / 16) | 0xff000000;
}

// Where the cells of a line differ from their classes' colours: "" when none does. Glyph
// pixels must be in the class's colour, the others the atlas's dark background.
QString wrongCells(const QImage& img, int cell, int row, const QString& line, const QString& classes)
{
    QStringList wrong;
    for (int m = 0; m < line.size(); ++m) {
        const auto& glyph = fontGlyphs[size_t(line[m].unicode())];
        const QRgb colour = syntaxColours[size_t(classOf(classes[m]))];
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool set = (glyph[size_t(y)] >> (7 - x)) & 1;
                if (shown(img, cell, m, row, x, y) != (set ? colour : qRgb(6, 6, 6))) {
                    wrong.append(QStringLiteral("%1 '%2'").arg(m).arg(line[m]));
                    y = 8;
                    break;
                }
            }
    }
    return wrong.join(u", ");
}

QImage paintedPlain(TfrmMain& w)
{
    QImage img(w.pntProg->size(), QImage::Format_RGB32);
    QPainter p(&img);
    paintCode(p, w.text, buildFontAtlas(), img.size());
    return img;
}

} // namespace

class TestSyntaxView : public QObject {
    Q_OBJECT

private slots:
    void eachTargetPaintsItsClasses_data();
    void eachTargetPaintsItsClasses();
    void cursorAndSelectionStayInverted();
    void coloursOffPaintTheAtlasGreys();
    void systemPageSwitchesTheColours();
};

void TestSyntaxView::eachTargetPaintsItsClasses_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("classes");
    QTest::newRow("TIC-80 JavaScript")
        << "0" << QStringList{"function TIC(){", " cls(0x1F) // hi", " s=`a${rand(2)}", "b`;x=1.5e3", ""}
        << QStringList{"kkkkkkkk.aaaooo", ".aaaonnnno.ccccc", "..ossssffffonos", "sso.onnnnn", ""};
    QTest::newRow("TIC-80 Lua") << "1"
                                << QStringList{"function TIC()", " --[[ long", " ]] print(\"a\",int(2))",
                                               "end", ""}
                                << QStringList{"kkkkkkkk.aaaoo", ".ccccccccc", "ccc.aaaaaosssofffonoo", "kkk",
                                               ""};
    QTest::newRow("LIKO-12 Lua") << "2" << QStringList{"local t=[[a", "]]rect(0,1)", "goto x", ""}
                                 << QStringList{"kkkkk..osss", "ssaaaaonono", "......", ""};
    QTest::newRow("Pixilang") << "3"
                              << QStringList{"$c=#FF0000 /* a", "b */ fbox(0,0)", "while $i<2{rgb(1)}", ""}
                              << QStringList{"..onnnnnnn.cccc", "cccc.aaaaonono", "kkkkk...onofffonoo", ""};
}

void TestSyntaxView::eachTargetPaintsItsClasses()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, classes);
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    w->settingsList.setValue(QStringLiteral("lang"), lang);
    setCode(*w, lines);
    // The cursor on the empty last line, away from every glyph.
    w->text.cursorRow = w->text.lineCount() - 1;
    w->repaintCode();
    const QImage img = w->pntProg->grab().toImage();
    for (int row = 0; row < lines.size(); ++row) {
        QCOMPARE(classes[row].size(), lines[row].size());
        QCOMPARE(wrongCells(img, w->text.cellSize, row, lines[row], classes[row]), QString());
    }
}

void TestSyntaxView::cursorAndSelectionStayInverted()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    setCode(*w, {"if(1)return 2;", ""});
    w->text.selecting = true;
    w->text.markCol = 3;
    w->text.cursorCol = 5;
    w->repaintCode();
    const QImage coloured = w->pntProg->grab().toImage();
    const QImage plain = paintedPlain(*w);
    const int c = w->text.cellSize;
    // The selected "1)" and the cursor on "r" are cut from the inverted half as before.
    for (int m = 3; m <= 5; ++m)
        QCOMPARE(coloured.copy(m * c, 0, c, c), plain.copy(m * c, 0, c, c));
    QCOMPARE(wrongCells(coloured, c, 0, "if(", "kko"), QString());
    QCOMPARE(wrongCells(coloured.copy(6 * c, 0, 8 * c, c), c, 0, "eturn 2;", "kkkkk.no"), QString());
}

void TestSyntaxView::coloursOffPaintTheAtlasGreys()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    w->settingsList.setValue(QStringLiteral("syntax"), QStringLiteral("0"));
    setCode(*w, {"function TIC(){ // x", " s=\"a\"+0x1f+rand(1)", "}"});
    w->text.selecting = true;
    w->text.cursorRow = 1;
    w->text.cursorCol = 4;
    w->repaintCode();
    const QImage img = w->pntProg->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(img, paintedPlain(*w).convertToFormat(QImage::Format_RGB32));
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            colours.insert(img.pixel(x, y) | 0xff000000);
    QCOMPARE(colours, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(6, 6, 6), qRgb(247, 247, 247), qRgb(8, 8, 8),
                                  qRgb(249, 249, 249)}));
}

void TestSyntaxView::systemPageSwitchesTheColours()
{
    TempHome home;
    MessageRecorder messages;
    auto w = startWindow(messages.sinks());
    QCOMPARE(w->settingsList.value(u"syntax"), QStringLiteral("1"));
    setCode(*w, {"if", ""});
    w->text.cursorRow = 1;
    w->TabControl1->setCurrentIndex(3);
    QVERIFY(w->chkSyntax->isVisible());
    QVERIFY(w->chkSyntax->isChecked());
    QTest::mouseClick(w->chkSyntax, Qt::LeftButton, {}, QPoint(10, w->chkSyntax->height() / 2));
    QVERIFY(!w->chkSyntax->isChecked());
    click(w->btApply);
    QCOMPARE(messages.messages, QStringList{"Done."});
    QCOMPARE(w->settingsList.value(u"syntax"), QStringLiteral("0"));
    w->TabControl1->setCurrentIndex(0);
    const int c = w->text.cellSize;
    QCOMPARE(wrongCells(w->pntProg->grab().toImage(), c, 0, "if", ".."), QString());
    w->TabControl1->setCurrentIndex(3);
    QTest::mouseClick(w->chkSyntax, Qt::LeftButton, {}, QPoint(10, w->chkSyntax->height() / 2));
    click(w->btApply);
    QCOMPARE(w->settingsList.value(u"syntax"), QStringLiteral("1"));
    w->TabControl1->setCurrentIndex(0);
    QCOMPARE(wrongCells(w->pntProg->grab().toImage(), c, 0, "if", "kk"), QString());
}

QTEST_MAIN(TestSyntaxView)
#include "test_syntaxview.moc"
