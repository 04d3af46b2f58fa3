/*
 * Checks the shared look of tables and the helpers around it: fonts and colours of a StringGrid,
 * column widths fitted to the text, the left edge of aligned text, alignment choices, list boxes
 * and saved fonts. Expected sizes are worked out from Qt's font measurements at run time, so they
 * hold for whichever font is found. The table font comes from the global session, which the
 * fixture saves and puts back around each test. The last test loads default settings into a
 * session of its own and measures the contrast of each text with its background.
 */
#include "ui/common/GridLook.h"
#include "support/TestPictures.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class GridLookTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = Ses().Settings.FontTabulky; }
    void TearDown() override { Ses().Settings.FontTabulky = saved_; }
    TPismo saved_;
};

TEST_F(GridLookTest, CommonLookOfAStringGrid)
{
    // Set before ApplyGridLook, which reads the font from the session when it is called.
    Ses().Settings.FontTabulky.Name = QStringLiteral("DejaVu Sans");
    Ses().Settings.FontTabulky.Size = 10;
    StringGrid g;
    g.setColCount(4);
    g.setRowCount(6);
    const QStringList head{QStringLiteral("Tým"), QStringLiteral("Z"), QStringLiteral("Skóre"), QStringLiteral("Body")};
    g.setRowTexts(0, head);
    g.setRowTexts(1, {QStringLiteral("Sparta Praha"), QStringLiteral("10"), QStringLiteral("20:5"), QStringLiteral("25")});
    g.setRowTexts(2, {QStringLiteral("Slavia Praha"), QStringLiteral("10"), QStringLiteral("18:7"), QStringLiteral("22")});
    g.setRowTexts(3, {QStringLiteral("Baník Ostrava"), QStringLiteral("10"), QStringLiteral("12:12"), QStringLiteral("14")});
    g.onGetAlignment = [](int, int col, Qt::Alignment& a) { if (col > 0) a = Qt::AlignRight; };
    ApplyGridLook(g);
    EXPECT_EQ(g.font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(g.font().pointSize(), 10);
    // Taken from the font Qt really found, which may differ from the one asked for. A font of 13
    // pixels gives rows of 20.
    EXPECT_EQ(g.defaultRowHeight(), QFontInfo(g.font()).pixelSize() + 7);
    EXPECT_EQ(g.rowHeight(0), g.defaultRowHeight());   // the header row too
    const GridCell fixed = g.cellLook(0, 1);            // fixed column
    EXPECT_EQ(fixed.fontColor, QColor(Qt::white));
    EXPECT_EQ(fixed.gradientFrom, QColor(0x33, 0x33, 0x33));
    EXPECT_EQ(fixed.gradientTo, QColor(0x66, 0x66, 0x66));
    EXPECT_FALSE(g.look().showSelection);
    AutoSizeGridColumns(g);
    g.resize(420, 200);
    g.setCurrentCell(1, 2);
    // The picture is only for looking at; the result of saving it is not checked.
    g.grab().save(TestPicture(QStringLiteral("zondal_gridlook.png")));

    StringGrid d;
    ApplyDBGridLook(d);
    // The look for database grids differs from the common one here: the selection is shown.
    EXPECT_TRUE(d.look().showSelection);
    // The number in the comment has blue first, so its bytes FC, EB, DC turn round to red DC,
    // green EB and blue FC.
    EXPECT_EQ(d.look().activeCellColor, QColor(0xDC, 0xEB, 0xFC));   // $FCEBDC
    EXPECT_EQ(d.look().selectionColor, QColor(0xB6, 0xCA, 0xEA));
}

TEST_F(GridLookTest, AutoSizeWidensAndShrinks)
{
    StringGrid g;
    g.setFixedCols(0);
    g.setColCount(4);
    g.setRowCount(2);
    const QFontMetrics fm(g.font());
    // A text of a known width: repeat a character until it is about 60 pixels wide.
    QString text;
    // Stops before the next character would pass 60 pixels, so w is at most 60 on every machine.
    while (fm.horizontalAdvance(text + QLatin1Char('m')) <= 60)
        text += QLatin1Char('m');
    const int w = fm.horizontalAdvance(text);
    for (int c = 0; c < 4; ++c)
        g.setCell(c, 1, text);
    g.setCell(1, 1, QStringLiteral("<b>") + text + QStringLiteral("</b>"));   // measured without tags
    // The four widths lie around the accepted range of w + 6 to w + 8: far too wide, inside, too
    // narrow and on its upper edge. Column 2 is too narrow only while w is above 44, so a shorter
    // sample text would spoil the case.
    g.setColWidth(0, 120);
    g.setColWidth(1, w + 7);
    g.setColWidth(2, 50);
    g.setColWidth(3, w + 8);
    AutoSizeGridColumns(g);
    // A width outside the range is set to its lower end. With w = 54 the widths 120 and 50 both
    // become 60, while 61 and 62 stay.
    EXPECT_EQ(g.colWidth(0), w + 6);
    EXPECT_EQ(g.colWidth(1), w + 7);   // within +6..+8 stays
    EXPECT_EQ(g.colWidth(2), w + 6);
    EXPECT_EQ(g.colWidth(3), w + 8);
}

TEST_F(GridLookTest, TextPositions)
{
    // The left edge at 10 and the width of 100 enter all the sums below. The last argument is the
    // alignment: 0 left, 1 right, 2 centre.
    const QRect r(10, 0, 100, 20);
    // A right-aligned text wider than its cell starts near the left edge.
    EXPECT_EQ(FieldTextLeft(r, 150, 1), 11);
    EXPECT_EQ(CellTextLeft(r, 150, 1), 12);
    // Right: 100 - 40 - 3 = 57, then the margin of 2, which gives 69. FieldTextLeft takes off 5
    // and adds 1, so the same text starts at 66.
    EXPECT_EQ(CellTextLeft(r, 40, 1), 10 + 57 + 2);
    EXPECT_EQ(FieldTextLeft(r, 40, 1), 10 + 55 + 1);
    // Centre: half of 41 is cut to 20, so the start is 10 + 29 + 2 = 41.
    EXPECT_EQ(CellTextLeft(r, 41, 2), 10 + (50 - 20 - 1) + 2);
    EXPECT_EQ(CellTextLeft(r, 40, 0), 12);
    // This variant has no margin on the right: 10 + 100 - 40 = 70. Text that is too wide starts at
    // the cell's edge, and only left alignment moves in by one pixel.
    EXPECT_EQ(AlignedTextLeft(r, 40, 1), 70);
    EXPECT_EQ(AlignedTextLeft(r, 150, 1), 10);
    EXPECT_EQ(AlignedTextLeft(r, 40, 2), 40);
    EXPECT_EQ(AlignedTextLeft(r, 40, 0), 11);

    QImage img(120, 20, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    DrawCellText(p, QStringLiteral("|"), r, 0);
    // Painting must be finished before the pixels of the image are read.
    p.end();
    bool ink = false;
    // Left-aligned text starts at 12. Any pixel that is not white in columns 12 to 15 is enough,
    // because the exact shape of the stroke depends on the font.
    for (int x = 12; x < 16 && !ink; ++x)
        for (int y = 0; y < 20; ++y)
            ink = ink || img.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(ink);
}

TEST_F(GridLookTest, AlignmentChoicesAndNames)
{
    // The order of the choices differs from the alignment numbers: choice 1 is centre, number 2,
    // and choice 2 is right, number 1. Choice 0 stays 0 and does not fall back to the second
    // argument.
    EXPECT_EQ(AlignmentFromChoice(2, 0), 1);
    EXPECT_EQ(AlignmentFromChoice(1, 0), 2);
    EXPECT_EQ(AlignmentFromChoice(0, 5), 0);
    // A number without a counterpart, such as 3 or 7, gives the second argument.
    EXPECT_EQ(SwapSide(3, 9), 9);
    EXPECT_EQ(SwapSide(2, 0), 1);
    EXPECT_EQ(SwapSide(7, 5), 5);
    EXPECT_EQ(AlignmentName(2), QStringLiteral("Doprostřed"));
    EXPECT_EQ(AlignmentName(1), QStringLiteral("Vpravo"));
    EXPECT_EQ(AlignmentName(9, QStringLiteral("x")), QStringLiteral("x"));
}

TEST_F(GridLookTest, ListBoxHelpersAndRowClearing)
{
    QListWidget list;
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    for (int i = 0; i < 4; ++i) {
        // The list passed as parent takes in the item and owns it, so nothing is deleted here.
        auto* item = new QListWidgetItem(QStringLiteral("t%1").arg(i), &list);
        item->setData(Qt::UserRole, 10 + i);
    }
    EXPECT_EQ(FirstSelectedIndex(list), -1);
    list.item(1)->setSelected(true);
    list.item(3)->setSelected(true);
    EXPECT_EQ(FirstSelectedIndex(list), 1);
    QList<QPair<QString, QVariant>> moved;
    // The rows are taken from the bottom up, so removing one does not shift those still waiting.
    // The result is therefore in reverse order, t3 before t1.
    MoveSelectedItems(list, moved);
    ASSERT_EQ(moved.size(), 2);
    EXPECT_EQ(moved[0].first, QStringLiteral("t3"));
    EXPECT_EQ(moved[0].second.toInt(), 13);
    EXPECT_EQ(moved[1].second.toInt(), 11);
    EXPECT_EQ(list.count(), 2);
    // The 10 is a row number and not the code 10 of t0. Only two rows are left, so it is cut to
    // the last one, row 1; below, -1 is raised to row 0.
    SelectListBoxItem(list, 10);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_TRUE(list.item(1)->isSelected());
    SelectListBoxItem(list, -1);
    EXPECT_EQ(list.currentRow(), 0);

    StringGrid g;
    g.setColCount(3);
    g.setRowCount(3);
    g.setRowTexts(1, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    ClearGridRow(g, 1);
    EXPECT_EQ(g.rowTexts(1), QStringList({QStringLiteral("a"), QString(), QString()}));   // fixed column stays

    TUlozFont u;
    u.Name = QStringLiteral("DejaVu Serif");
    u.Size = 12;
    u.Style = fsItalic;
    // Red is the lowest byte of a stored colour, so 0x0000FF is red and not blue.
    u.Color = 0x0000FF;
    QFont f;
    QColor c;
    ApplySavedFont(u, f, &c);
    EXPECT_TRUE(f.italic());
    EXPECT_EQ(c, QColor(Qt::red));
    TUlozFont back;
    SaveFontSettings(f, c, back);
    // Saving what was just applied must give back an equal record, so name, size, style and colour
    // all have to survive both directions.
    EXPECT_EQ(back, u);
}

}  // namespace

namespace {

// The colours a window paints as text on a background, by their keys in section "Barvy" and
// "Krizova tabulka" of the configuration file.
struct DvojiceBarev {
    const char* jmeno;
    // A row fills either the first two pointers, into TBarvy, or the last two, into
    // TBarvyVysledku. The pair not used stays null.
    int TBarvy::*text = nullptr;
    int TBarvy::*pozadi = nullptr;
    int TBarvyVysledku::*textV = nullptr;
    int TBarvyVysledku::*pozadiV = nullptr;
};

}  // namespace

TEST(VychoziBarvy, EveryDefaultTextReadsOnItsDefaultBackground)
{
    QTemporaryDir slozka;
    ASSERT_TRUE(slozka.isValid());
    // A session of its own keeps the defaults away from the global one used by the other tests.
    Session s;
    TStavUvodu stav;
    NactiNastaveni(s, slozka.filePath(QStringLiteral("Konfig/Zondal9.INI")), stav);   // no file: the defaults
    const DvojiceBarev dvojice[] = {
        {"Nazev souteze", &TBarvy::NazevSouteze, &TBarvy::PNazevSouteze},
        {"spravny tip", &TBarvy::TxtSpravnehoTipu, &TBarvy::PozadiSpravnehoTipu},
        {"spatny tip", &TBarvy::TxtSpatnehoTipu, &TBarvy::PozadiSpatnehoTipu},
        {"mistr", &TBarvy::TextMistra, &TBarvy::PozadiMistra},
        {"UEFA", &TBarvy::TextUEFA, &TBarvy::PozadiUEFA},
        {"sestup", &TBarvy::TextSestupujiciho, &TBarvy::PozadiSestupujiciho},
        {"baraz", &TBarvy::TextBaraze, &TBarvy::PozadiBaraze},
        {"tipy z webu", &TBarvy::TipyZWebu, &TBarvy::PozTipyZWebu},
        {"vyhra", &TBarvy::VTB, &TBarvy::VTP},
        {"remiza", &TBarvy::RTB, &TBarvy::RTP},
        {"prohra", &TBarvy::PTB, &TBarvy::PTP},
        {"VD", nullptr, nullptr, &TBarvyVysledku::VD, &TBarvyVysledku::PozVD},
        {"VV", nullptr, nullptr, &TBarvyVysledku::VV, &TBarvyVysledku::PozVV},
        {"RD", nullptr, nullptr, &TBarvyVysledku::RD, &TBarvyVysledku::PozRD},
        {"RV", nullptr, nullptr, &TBarvyVysledku::RV, &TBarvyVysledku::PozRV},
        {"PD", nullptr, nullptr, &TBarvyVysledku::PD, &TBarvyVysledku::PozPD},
        {"PV", nullptr, nullptr, &TBarvyVysledku::PV, &TBarvyVysledku::PozPV},
    };
    for (const DvojiceBarev& d : dvojice) {
        // The text pointer alone decides which structure both colours come from, so a row must
        // never mix the two pairs.
        const int text = d.text ? s.Colours.*d.text : s.ResultColours.*d.textV;
        const int pozadi = d.text ? s.Colours.*d.pozadi : s.ResultColours.*d.pozadiV;
        // Stored colours are converted before they are measured. The check does not stop the loop,
        // so one run names every pair below 3.0 by its key.
        EXPECT_GE(ContrastRatio(zui::colorFromVcl(text), zui::colorFromVcl(pozadi)), 3.0) << d.jmeno;
    }
}
