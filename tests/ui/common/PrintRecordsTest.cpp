/*
 * Checks the value types that print templates are made of. A row record holds its cells in an
 * array indexed from -2 to 160 and is copied and compared by content, while fonts and colours
 * convert between their Qt form and the stored Windows form.
 */
#include "ui/common/PrintRecords.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintRecords, RowTemplateHoldsCellsFromMinusTwoTo160)
{
    TRadekTisku r;
    r.X[-2].Nadpis = QStringLiteral("Titulek");
    r.X[160].Sloupec = QStringLiteral("Posledni");
    r.X[1].Zarovn = 1;
    EXPECT_EQ(r.X[-2].Nadpis, QStringLiteral("Titulek"));
    EXPECT_EQ(r.X[160].Sloupec, QStringLiteral("Posledni"));
    EXPECT_TRUE(r.X[0].Nadpis.isEmpty());
    // Both ends are range-checked, so an index one step outside throws instead of touching a
    // neighbouring cell.
    EXPECT_THROW(r.X[161], std::out_of_range);
    EXPECT_THROW(r.X[-3], std::out_of_range);

    TRadekTisku copy = r;
    EXPECT_EQ(copy, r);
    copy.X[1].Sirka = 2.5;
    EXPECT_NE(copy, r);
}

TEST(PrintRecords, StoredFontAndWindowsColours)
{
    // Windows colours keep red in the lowest byte, so 0x11, 0x22, 0x33 is stored as 0x332211.
    EXPECT_EQ(ColorToWin(QColor(0x11, 0x22, 0x33)), 0x332211);
    EXPECT_EQ(ColorFromWin(0x332211), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(ColorFromWin(0xFCEBDC), QColor(0xDC, 0xEB, 0xFC));

    QFont f(QStringLiteral("DejaVu Sans"), 11);
    f.setBold(true);
    f.setStrikeOut(true);
    const TUlozFont u = TUlozFont::from(f, QColor(255, 0, 0));
    EXPECT_EQ(u.Name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(u.Size, 11);
    EXPECT_EQ(u.Style, fsBold | fsStrikeOut);
    EXPECT_EQ(u.Color, 0x0000FF);
    EXPECT_EQ(u.Charset, 238);

    const QFont back = u.toQFont();
    EXPECT_EQ(back.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(back.pointSize(), 11);
    EXPECT_TRUE(back.bold());
    EXPECT_FALSE(back.italic());
    EXPECT_TRUE(back.strikeOut());
    EXPECT_EQ(u.color(), QColor(255, 0, 0));
}

}  // namespace
