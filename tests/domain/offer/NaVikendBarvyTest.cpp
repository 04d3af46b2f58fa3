// The colours of the offer grid's cells.
#include "domain/offer/NaVikendBarvy.h"
#include "store/Nastaveni.h"

#include <gtest/gtest.h>

namespace {

// Gives each colour field its own value, so an expected colour in a test tells which field was
// used. VTT and PTK are switched on so that the winner is expected bold and the loser in italics.
TBarvy barvyNabidky()
{
    TBarvy b;
    b.VTT = true;
    b.VTB = 0x0000AA;
    b.PTK = true;
    b.PTB = 0x00AA00;
    b.RTB = 0xAA0000;
    b.TextUEFA = 0x111111;
    b.PozadiUEFA = 0x222222;
    b.TxtSpatnehoTipu = 0x333333;
    b.PozadiSpatnehoTipu = 0x444444;
    b.PozadiDerby = 0x555555;
    b.Gradient1 = 0x666666;
    b.Gradient2 = 0x777777;
    return b;
}

// A played match row: home "Sparta", away "Slavia", V 1 (home win), G1D:G1H 1:1.
QStringList radek()
{
    // The size fixes the valid indexes at 0 to 57; the tests write up to index 55. Columns not set
    // here stay empty strings, so a case only has to fill what its rule reads.
    QStringList s(58);
    s[3] = QStringLiteral("Sparta");
    s[5] = QStringLiteral("Slavia");
    s[10] = QStringLiteral("1");
    s[12] = QStringLiteral("1");
    s[27] = QStringLiteral("2");
    s[48] = QStringLiteral("1");
    return s;
}

TEST(NaVikendBarvyTest, CellLooks)
{
    const TBarvy b = barvyNabidky();
    const TVolbyBarev zakladni;
    TVolbyBarev jinyKurz;
    // With this off, the winner comes from the 1:1 in columns 10 and 12 instead of the "1" in
    // column 48. The same row thus changes from a home win to a draw.
    jinyKurz.ZakladniKurz = false;
    TVolbyBarev zondal;
    zondal.BarvyZondal = true;
    TVolbyBarev tipy;
    tipy.BarvaTipy = true;
    TVolbyBarev nejKur;
    nejKur.NejKur = true;

    // Builds a fresh standard row for each call and applies one change to it, so a case differs
    // from the plain row only by what its lambda writes and no change leaks into another case.
    auto s = [](auto uprav) {
        QStringList r = radek();
        uprav(r);
        return r;
    };
    const QStringList uefa = s([](QStringList& r) { r[3] = QStringLiteral("Sparta*"); });
    const QStringList spatnyTip = s([](QStringList& r) {
        r[19] = QStringLiteral("2");
        r[49] = QStringLiteral("Ne");
    });
    const QStringList derby = s([](QStringList& r) { r[52] = QStringLiteral("True"); });
    TKurzyRadku kurzy;
    // K and M hold equal numbers, so both odds match the best ones. The 2.40 in column 21 is
    // expected marked, while the 0.9 in column 22 shows that matching the best odds is not enough.
    kurzy.K = {2.40, 0, 0.9, 0, 0, 0};
    kurzy.M = {2.40, 0, 0.9, 0, 0, 0};

    struct Pripad {
        const char* co;
        QStringList sloupce;
        bool vybrany;
        // Points at the local kurzy above, which outlives the loop; nullptr stands for a row
        // without loaded odds.
        const TKurzyRadku* kurzy;
        TVolbyBarev volby;
        int sloupec;
        TBunkaNabidky cekam;
    };
    // An expected background of okno means that no rule coloured the cell.
    const int okno = clWindow;
    // Several cases fix which rule wins when two apply. A selected derby keeps 0x555555 rather
    // than the selection's 0xD9B9A5, and "Sparta*" takes the UEFA text colour yet stays bold as
    // the winner.
    const Pripad pripady[] = {
        {"home winner", radek(), false, nullptr, zakladni, 3, {okno, 0x0000AA, true, false, false}},
        {"away loser", radek(), false, nullptr, zakladni, 5, {okno, 0x00AA00, false, true, false}},
        {"1:1 by another odds kind is a draw", radek(), false, nullptr, jinyKurz, 3, {okno, 0xAA0000, false, false, false}},
        {"winning odds cell is bold", radek(), false, nullptr, zakladni, 21, {okno, 0, true, false, false}},
        {"UEFA place", uefa, false, nullptr, zakladni, 3, {0x222222, 0x111111, true, false, false}},
        {"UEFA place in the program's scheme", uefa, false, nullptr, zondal, 3, {okno, 0x111111, true, false, false}},
        {"failed tip", spatnyTip, false, nullptr, tipy, 19, {0x444444, 0x333333, false, false, false}},
        {"selected derby keeps its colour", derby, true, nullptr, zakladni, 8, {0x555555, 0, false, false, false}},
        {"selected row", radek(), true, nullptr, zakladni, 8, {0xD9B9A5, 0, false, false, false}},
        {"best odds 2.40 marked", radek(), false, &kurzy, nejKur, 21, {0x00FFFF, 0xFF0000, true, false, false}},
        {"best odds of 0.9 never marked", radek(), false, &kurzy, nejKur, 22, {okno, 0, false, false, false}},
        {"competition heading", s([](QStringList& r) { r[27] = QStringLiteral("1"); }), false, nullptr, zakladni, 3,
         {0x808080, 0, false, false, false}},
    };
    // The checks are EXPECT and carry the name of the case, so one wrong cell does not hide the
    // results of the cases after it.
    for (const Pripad& p : pripady) {
        TRadekBarvy r;
        r.Sloupce = p.sloupce;
        r.Vybrany = p.vybrany;
        r.Kurzy = p.kurzy;
        const TBunkaNabidky k = BarvaBunky(r, p.sloupec, b, p.volby);
        EXPECT_EQ(k.Pozadi, p.cekam.Pozadi) << p.co;
        EXPECT_EQ(k.Text, p.cekam.Text) << p.co;
        EXPECT_EQ(k.Tucne, p.cekam.Tucne) << p.co;
        EXPECT_EQ(k.Kurziva, p.cekam.Kurziva) << p.co;
    }
}

TEST(NaVikendBarvyTest, OddsColumnsFollowTheColumnOrder)
{
    // A fall of "02" (bit $400) and a rise of "1" (bit $1).
    EXPECT_TRUE(SipkyKurzu(0x400, 25, false).Dolu);
    // The last argument says whether the K110 order is used. The bit belongs to an outcome, not to
    // a column: the fall of "02" shows in column 25 without K110 and in 24 with it.
    EXPECT_TRUE(SipkyKurzu(0x400, 24, true).Dolu);
    EXPECT_FALSE(SipkyKurzu(0x400, 24, false).Dolu);
    // Rises and falls of an outcome have separate bits, so bit $1 must light the up arrow of
    // column 21 and leave its down arrow off.
    EXPECT_TRUE(SipkyKurzu(0x1, 21, true).Nahoru);
    EXPECT_FALSE(SipkyKurzu(0x1, 21, true).Dolu);
    // A fall of the draw odds: column 22 without K110, 23 with it.
    EXPECT_EQ(SloupecKurzu(VysledekSloupceKurzu(22, false), true), 23);
    // Bit $100 is the fall of the draw odds, so it has to follow the draw from column 22 to column
    // 23 just as the mapping checked above does.
    EXPECT_TRUE(SipkyKurzu(0x100, 22, false).Dolu);
    EXPECT_TRUE(SipkyKurzu(0x100, 23, true).Dolu);
}

TEST(NaVikendBarvyTest, WebTipsSilverTheMostTippedOutcome)
{
    TVolbyBarev v;
    v.Barevne = true;
    TRadekBarvy r;
    r.Sloupce = radek();
    r.Sloupce[48].clear();  // no result: nothing bold
    // Column 54 holds the number of the most tipped outcome and column 55 how many tipped it.
    // Number 3 is the outcome "2", shown in column 23, so column 21 must keep the window colour.
    r.Sloupce[54] = QStringLiteral("3");  // "2"
    r.Sloupce[55] = QStringLiteral("5");
    EXPECT_EQ(BarvaBunky(r, 23, barvyNabidky(), v).Pozadi, 0xC0C0C0);
    EXPECT_EQ(BarvaBunky(r, 21, barvyNabidky(), v).Pozadi, clWindow);
    // A count of 0 cancels the silver although column 54 still names an outcome.
    r.Sloupce[55] = QStringLiteral("0");
    EXPECT_EQ(BarvaBunky(r, 23, barvyNabidky(), v).Pozadi, clWindow);
}

TEST(NaVikendBarvyTest, RowGradients)
{
    const TBarvy b = barvyNabidky();
    // The third argument turns gradients on. A selected row gets the same colour at both ends, so
    // it looks flat, and the palette's Gradient1 and Gradient2 are not used for it.
    const TGradientBunky vybrany = GradientBunky(radek(), true, true, b);
    EXPECT_EQ(vybrany.Color, 0xEACAB6);
    EXPECT_EQ(vybrany.ColorMirrorTo, 0xEACAB6);
    const TGradientBunky obycejny = GradientBunky(radek(), false, true, b);
    EXPECT_EQ(obycejny.ColorMirror, 0x666666);
    EXPECT_EQ(obycejny.ColorTo, 0x777777);
    // With gradients off, ColorTo is -1, which is no colour, instead of the palette's 0x777777.
    EXPECT_EQ(GradientBunky(radek(), false, false, b).ColorTo, -1);
}

}  // namespace
