// The success tables of the offer's statistics: buckets, labels, shares, the return of a flat
// stake and sorting.
#include "domain/tips/Uspprog.h"
#include "platform/text/Text.h"

#include <gtest/gtest.h>

namespace {

// Decimals in the program's separator.
QString dec(QString s)
{
    // Every point is replaced, so texts with dates such as 1.3.2025 must not go through here.
    return s.replace(QLatin1Char('.'), ztext::decimalSeparator());
}

}  // namespace

TEST(UspprogRules, Buckets)
{
    TStatistikyNabidky s;
    s.KrokKurzu = 0.05;
    // The bucket is the number of whole steps above 1.00: 0.33 / 0.05 gives 6. Odds of 1.35 sit
    // right on the start of bucket 7 and must not fall into 6 by binary rounding. The last bucket,
    // 40, takes all higher odds, and odds below 1 go to 0.
    EXPECT_EQ(s.IndexKursu(1.00), 0);
    EXPECT_EQ(s.IndexKursu(1.33), 6);
    EXPECT_EQ(s.IndexKursu(1.35), 7);
    EXPECT_EQ(s.IndexKursu(7.50), 40);
    EXPECT_EQ(s.IndexKursu(0.50), 0);
    s.KrokPrognozy = 10;
    // Clamped at both ends: 10000 / 10 would be 1000.
    EXPECT_EQ(s.IndexPrognozy(10000), 500);
    EXPECT_EQ(s.IndexPrognozy(-10000), -500);
    // Division cuts towards zero, so bucket 0 spans -9 to 9, nearly twice the width of the others.
    EXPECT_EQ(s.IndexPrognozy(-9), 0);
    EXPECT_EQ(s.IndexPrognozy(-10), -1);
    EXPECT_EQ(s.IndexPrognozy(19), 1);
}

TEST(UspprogRules, Labels)
{
    // The labels follow the same cut towards zero: with step 5 bucket 0 reaches to both sides and
    // bucket -1 starts at -5 and runs down to -9. The absolute labels fold the signs together, so
    // bucket 0 is just 0 - 4.
    EXPECT_EQ(PopisPrognozy(0, 5), QStringLiteral("-4 - 4"));
    EXPECT_EQ(PopisPrognozy(1, 5), QStringLiteral("5 - 9"));
    EXPECT_EQ(PopisPrognozy(-1, 5), QStringLiteral("-9 - -5"));
    EXPECT_EQ(PopisPrognozyAbsolutne(0, 5), QStringLiteral("a 0 - 4"));
    EXPECT_EQ(PopisPrognozyAbsolutne(1, 5), QStringLiteral("a 5 - 9"));
    EXPECT_EQ(PopisPrognozy(-1, 10), QStringLiteral("-19 - -10"));
    // 1 + 6 * 0.05 is 1.30, and the range ends 0.01 below the next bucket. Bucket 40 has no upper
    // end, so it shows only its start, 3.00.
    EXPECT_EQ(PopisKursu(6, 0.05), dec(QStringLiteral("1.30 - 1.34")));
    EXPECT_EQ(PopisKursu(40, 0.05), dec(QStringLiteral("3.00")));
    EXPECT_EQ(PopisKursuNavratnosti(40, 0.05), dec(QStringLiteral("3.00 -")));
    const double d = ztext::encodeDate(2025, 3, 1);
    EXPECT_EQ(PopisObdobi(d, d + 6), QStringLiteral("1.3.2025 - 7.3.2025"));
    // The time of day is dropped, so both ends fall on one day and a single date is shown.
    EXPECT_EQ(PopisObdobi(d + 0.5, d), QStringLiteral("1.3.2025"));
}

TEST(UspprogRules, SharesAndStakeMeasures)
{
    // ProcentoOrez cuts 66.67 to 66. ProcentoZaokr rounds halves to the even number: 37.5 gives 38
    // but 12.5 gives 12. A zero total gives 0 instead of a division by zero.
    EXPECT_EQ(ProcentoOrez(2, 3), 66);
    EXPECT_EQ(ProcentoOrez(1, 3), 33);
    EXPECT_EQ(ProcentoZaokr(3, 8), 38);
    EXPECT_EQ(ProcentoZaokr(1, 8), 12);
    EXPECT_EQ(ProcentoZaokr(0, 0), 0);

    // Three came-true tips at 1.50 and two failed.
    struct Case { TMiraNavratnosti mira; double f; const char* text; };
    // The 1.5 passed below is the sum of net wins, 3 * 0.50, not the odds. The profit is 1.5 - 2 =
    // -0.50, and over five stakes -0.10. A fee of 0.10 is charged on all five stakes, which takes
    // off another 0.50.
    const Case cases[] = {
        {ZwrotInw, 0, "-0.50"},
        {PomerKeVkladu, 0, "-0.10 (3/2)"},
        {IloscTypow, 0, "3 / 2"},
        {Skutecznosc, 0, "60 %"},
        {ZwrotKosztow, 0, "-0.50 (3/2)"},
        {ZwrotInw, 0.10, "-1.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BunkaNavratnosti(c.mira, 3, 2, 1.5, c.f), dec(QString::fromUtf8(c.text))) << c.text;
    // The totals always show money.
    EXPECT_EQ(BunkaPenez(IloscTypow, 3, 2, 1.5, 0), dec(QStringLiteral("-0.50 (3/2)")));
    EXPECT_EQ(BunkaPenez(PomerKeVkladu, 3, 2, 1.5, 0), dec(QStringLiteral("-0.10 (3/2)")));
    // No tips at all give an empty cell, not a zero.
    EXPECT_TRUE(BunkaNavratnosti(ZwrotInw, 0, 0, 0, 0).isEmpty());
    // Fee 5 %: tips at 2.0 and 3.0 came true, one failed.
    EXPECT_NEAR(ZiskVkladu(2, 1, 3, 0.05), 1.85, 1e-9);
}

TEST(UspprogRules, SortKeysAndBold)
{
    // Count-and-share cells order by share, then count.
    EXPECT_GT(KlicRazeni(QStringLiteral("1 (50%)")), KlicRazeni(QStringLiteral("9 (40%)")));
    EXPECT_GT(KlicRazeni(QStringLiteral("3 (50%)")), KlicRazeni(QStringLiteral("2 (50%)")));
    EXPECT_LT(KlicRazeni(dec(QStringLiteral("-0.50 (3/2)"))), KlicRazeni(dec(QStringLiteral("0.25 (1/0)"))));
    EXPECT_LT(KlicRazeni(dec(QStringLiteral("-0.50"))), KlicRazeni(dec(QStringLiteral("-0.25"))));
    // A profit is bold and a loss is not; a plain count is not either. Column 7 of 8, the total,
    // is bold even for a loss.
    EXPECT_TRUE(TucnaBunka(ZwrotInw, 2, 8, dec(QStringLiteral("0.50"))));
    EXPECT_FALSE(TucnaBunka(ZwrotInw, 2, 8, dec(QStringLiteral("-0.50"))));
    EXPECT_FALSE(TucnaBunka(IloscTypow, 2, 8, QStringLiteral("3 / 2")));
    EXPECT_TRUE(TucnaBunka(IloscTypow, 7, 8, dec(QStringLiteral("-0.50 (3/2)"))));
}

TEST(UspprogRules, Tables)
{
    TStatistikyNabidky s;
    s.KrokPrognozy = 5;
    s.KrokKurzu = 0.05;
    // In the tip counters index 0 is came true and index 1 failed.
    s.TipPrognozy(1)[0] = 2;
    s.TipPrognozy(1)[1] = 1;
    s.TipPrognozy(-1)[0] = 1;
    s.Prognoza(2)[0] = 3;
    s.Prognoza(2)[1] = 4;
    s.Prognoza(2)[2] = 1;
    s.VysledkyKurzu[6][0] = 2;
    s.VysledkyKurzu[6][2] = 1;

    TTabulkaUspesnosti t = TabulkaPrognoz(s, false);
    // Only buckets with some count get a row, from the lowest up.
    ASSERT_EQ(t.Radky.size(), 2u);
    EXPECT_EQ(t.Radky[0], (QStringList{QStringLiteral("-9 - -5"), "1", "0", "100%"}));
    EXPECT_EQ(t.Radky[1], (QStringList{QStringLiteral("5 - 9"), "2", "1", "66%"}));
    t = TabulkaPrognoz(s, true);
    ASSERT_EQ(t.Radky.size(), 1u);
    // Buckets 1 and -1 merge: 2 + 1 came true and 1 failed, 3 of 4.
    EXPECT_EQ(t.Radky[0], (QStringList{QStringLiteral("a 5 - 9"), "3", "1", "75%"}));

    t = TabulkaProgVysl(s);
    ASSERT_EQ(t.Radky.size(), 1u);
    // Shares of 8 with halves to even: 37.5, 50 and 12.5 become 38, 50 and 12, which still add up
    // to 100.
    EXPECT_EQ(t.Radky[0], (QStringList{QStringLiteral("10 - 14"), "3", "4", "1", "38 %", "50 %", "12 %"}));
    EXPECT_FALSE(t.PevnyPravy);

    t = TabulkaVysleKurzy(s, QStringLiteral("10"));
    EXPECT_EQ(t.Hlavicka[0], QStringLiteral(" Kurs na tip 10"));
    ASSERT_EQ(t.Radky.size(), 1u);
    EXPECT_EQ(t.Radky[0][1], QStringLiteral("2 (66%)"));
    EXPECT_EQ(t.Radky[0][2], QStringLiteral("0 (0%)"));
    // Objekty keeps the bucket number of the row, since row 0 here is bucket 6.
    EXPECT_EQ(t.Objekty[0], 6);

    // Empty counters: a header and no rows.
    const TStatistikyNabidky prazdne;
    EXPECT_TRUE(TabulkaPrognoz(prazdne, false).Radky.empty());
    EXPECT_EQ(TabulkaTipuKurzu(prazdne, true).Hlavicka.size(), 4);
    EXPECT_TRUE(TabulkaTipuKurzu(prazdne, true).Radky.empty());
    EXPECT_EQ(TabulkaNavratnosti(prazdne, VsechnyTipy, ZwrotInw, 0).Radky.size(), 1u);  // the totals row
}

TEST(UspprogRules, PeriodTables)
{
    const double d = ztext::encodeDate(2025, 3, 1);
    // The middle period has no tips and gets no row. In the first, the second pair of counts is
    // empty, so its share is blank rather than 0%.
    std::vector<TObdobiTipu> tipy{{d, d + 6, 2, 1, 0, 0}, {d + 7, d + 13, 0, 0, 0, 0}, {d + 14, d + 14, 0, 0, 1, 1}};
    TTabulkaUspesnosti t = TabulkaDatumyP(tipy);
    ASSERT_EQ(t.Radky.size(), 2u);
    EXPECT_EQ(t.Radky[0], (QStringList{QStringLiteral("1.3.2025 - 7.3.2025"), "2", "1", "66%", "0", "0", ""}));
    EXPECT_EQ(t.Radky[1][0], QStringLiteral("15.3.2025"));
    std::vector<TObdobiVysledku> vysl{{d, d, 3, 4, 1, 1, 2}};
    t = TabulkaVysledkyD(vysl);
    ASSERT_EQ(t.Radky.size(), 1u);
    // The last cell is tips, 1 of 1 + 2, counted apart from the 8 results before it.
    EXPECT_EQ(t.Radky[0], (QStringList{QStringLiteral("1.3.2025"), "3 (38%)", "4 (50%)", "1 (12%)", "1/3 (33%)"}));
}

TEST(UspprogRules, ReturnTableAndHints)
{
    TStatistikyNabidky s;
    s.KrokKurzu = 0.05;
    // Kind "1" in bucket 10: three came true at 1.50, two did not.
    for (int i = 0; i < 3; ++i)
        s.NavratnostKurzu[1][10].Pridej(true, 1.5);
    s.NavratnostKurzu[1][10].Pridej(false, 1.5);
    s.NavratnostKurzu[1][10].Pridej(false, 1.5);
    // Kind "0" only in bucket 40; the program's tips elsewhere.
    s.NavratnostKurzu[3][40].Pridej(true, 9.0);
    s.TipyProgramuKurzuTyp[2][5].Pridej(true, 1.25);

    TTabulkaUspesnosti t = TabulkaNavratnosti(s, VsechnyTipy, IloscTypow, 0);
    // Buckets 10 and 40 and the totals row; the program's tip in bucket 5 belongs to another
    // selection and must not appear.
    ASSERT_EQ(t.Radky.size(), 3u);
    EXPECT_EQ(t.Hlavicka, (QStringList{" Kurs/tip", "1", "10", "0", "02", "2", "12", "Celkem"}));
    EXPECT_EQ(t.Radky[0][0], dec(QStringLiteral("1.50 - 1.54")));
    EXPECT_EQ(t.Radky[0][1], QStringLiteral("3 / 2"));
    EXPECT_TRUE(t.Radky[0][3].isEmpty());
    EXPECT_EQ(t.Radky[0][7], dec(QStringLiteral("-0.50 (3/2)")));
    EXPECT_EQ(t.Radky[1][0], dec(QStringLiteral("3.00 -")));
    EXPECT_EQ(t.Radky[1][3], QStringLiteral("1 / 0"));
    EXPECT_EQ(t.Radky[2][0], QStringLiteral("Celkem"));
    EXPECT_EQ(t.Radky[2][1], dec(QStringLiteral("-0.50 (3/2)")));
    EXPECT_EQ(t.Radky[2][3], dec(QStringLiteral("8.00 (1/0)")));
    EXPECT_TRUE(t.Radky[2][2].isEmpty());
    // The two kinds together: 8.00 - 0.50, with 3 + 1 came true and 2 failed.
    EXPECT_EQ(t.Radky[2][7], dec(QStringLiteral("7.50 (4/2)")));
    EXPECT_TRUE(t.Paticka);

    t = TabulkaNavratnosti(s, TipyProgramu, ZwrotInw, 0.10);
    ASSERT_EQ(t.Radky.size(), 2u);
    // A net win of 0.25 less the fee of 0.10 on one stake.
    EXPECT_EQ(t.Radky[0][2], dec(QStringLiteral("0.15")));

    EXPECT_EQ(HintNavratnosti(s, VsechnyTipy, 1, 10, QString()), QStringLiteral("3x OK / 2x KO\n(60%)"));
    EXPECT_EQ(HintNavratnosti(s, VsechnyTipy, 2, 10, QString()), QStringLiteral("0x OK / 0x KO"));
    // 5 of 8 outcomes came true in the bucket: 8 / 5.
    s.NavratnostKurzu[5][10].Pridej(true, 1.5);
    s.NavratnostKurzu[5][10].Pridej(true, 1.5);
    s.NavratnostKurzu[5][10].Pridej(false, 1.5);
    // Column 7 takes all kinds together. The user has no tips here, yet the break-even odds are
    // shown because they come from the outcomes in NavratnostKurzu.
    EXPECT_TRUE(HintNavratnosti(s, TipyUzivatele, 7, 10, QStringLiteral("x"))
                    .endsWith(QStringLiteral("... zisk by byl při kursu alespoň ") + dec(QStringLiteral("1.60"))));

    const QStringList kousek = RadekNavratnostiKousek(s, QStringLiteral("3/2025"), 10, VsechnyTipy, ZwrotInw, 0);
    ASSERT_EQ(kousek.size(), 8);
    EXPECT_EQ(kousek[0], QStringLiteral("3/2025"));
    // Bucket 11 holds nothing, so the whole row is empty and not just its cells.
    EXPECT_TRUE(RadekNavratnostiKousek(s, QStringLiteral("4/2025"), 11, VsechnyTipy, ZwrotInw, 0).isEmpty());
}

TEST(UspprogRules, ChartData)
{
    const std::vector<QStringList> radky{{"5 - 9", "2", "1", "66%"}};
    // The chart is built from the finished table texts: the label joins the row's cells and the
    // value is the number from the percent cell.
    TDataGrafu g = DataGrafu(TDruhTabulky::PROG, {}, radky);
    ASSERT_EQ(g.Rady.size(), 1u);
    EXPECT_EQ(g.Tituly[0], QStringLiteral("Úspěšnost při prognóze"));
    EXPECT_EQ(g.Rady[0][0].first, QStringLiteral("5 - 9, 66% (2 OK, 1 K.O.)"));
    EXPECT_EQ(g.Rady[0][0].second, 66);
    g = DataGrafu(TDruhTabulky::KURZY, {}, {{"1,30 - 1,34", "2 (66%)", "0 (0%)", "1 (33%)"}});
    // One series for each result column; the value is the share in brackets, so "1 (33%)" gives 33
    // and not 1.
    ASSERT_EQ(g.Rady.size(), 3u);
    EXPECT_EQ(g.Rady[2][0].second, 33);
}
