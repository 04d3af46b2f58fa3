// The success tables of the offer's statistics: buckets, labels, shares, the return of a flat
// stake, sorting and the window's filtering of the offer list.
#include "ui/FormRegistry.h"
#include "platform/text/Text.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "ui/offer/OfferWindows.h"
#include "support/DialogResponder.h"
#include "support/OddsData.h"
#include "ui/tips/Uspprog.h"

#include <QComboBox>
#include <QCheckBox>
#include <QPushButton>
#include <QWidget>

namespace {

// Decimals in the program's separator.
QString dec(QString s)
{
    return s.replace(QLatin1Char('.'), ztext::decimalSeparator());
}

// The offer window as the success window sees it: it records what each requery had as limits.
class FakeNabidka : public QWidget, public TTipyNaVikendOkno {
public:
    double OdD() const override { return 0; }
    void ZobrazTipy() override
    {
        ++requery;
        filtr.push_back(KursyProFiltr);
        std::vector<double> m;
        for (auto& k : MezK)
            m.insert(m.end(), {k[0], k[1]});
        meze.push_back(m);
    }
    void ProjedStats() override
    {
        ++pruchody;
        kouskuj.push_back(KouskujStats);
        if (priPruchodu)
            priPruchodu();
    }
    int requery = 0, pruchody = 0;
    std::vector<bool> filtr, kouskuj;
    std::vector<std::vector<double>> meze;
    std::function<void()> priPruchodu;
};

}  // namespace

// ---------------------------------------------------------------- pure rules

TEST(UspprogRules, Buckets)
{
    TStatistikyNabidky s;
    s.KrokKurzu = 0.05;
    EXPECT_EQ(s.IndexKursu(1.00), 0);
    EXPECT_EQ(s.IndexKursu(1.33), 6);
    EXPECT_EQ(s.IndexKursu(1.35), 7);
    EXPECT_EQ(s.IndexKursu(7.50), 40);
    EXPECT_EQ(s.IndexKursu(0.50), 0);
    s.KrokPrognozy = 10;
    EXPECT_EQ(s.IndexPrognozy(10000), 500);
    EXPECT_EQ(s.IndexPrognozy(-10000), -500);
    EXPECT_EQ(s.IndexPrognozy(-9), 0);
    EXPECT_EQ(s.IndexPrognozy(-10), -1);
    EXPECT_EQ(s.IndexPrognozy(19), 1);
}

TEST(UspprogRules, Labels)
{
    EXPECT_EQ(PopisPrognozy(0, 5), QStringLiteral("-4 - 4"));
    EXPECT_EQ(PopisPrognozy(1, 5), QStringLiteral("5 - 9"));
    EXPECT_EQ(PopisPrognozy(-1, 5), QStringLiteral("-9 - -5"));
    EXPECT_EQ(PopisPrognozyAbsolutne(0, 5), QStringLiteral("a 0 - 4"));
    EXPECT_EQ(PopisPrognozyAbsolutne(1, 5), QStringLiteral("a 5 - 9"));
    EXPECT_EQ(PopisPrognozy(-1, 10), QStringLiteral("-19 - -10"));
    EXPECT_EQ(PopisKursu(6, 0.05), dec(QStringLiteral("1.30 - 1.34")));
    EXPECT_EQ(PopisKursu(40, 0.05), dec(QStringLiteral("3.00")));
    EXPECT_EQ(PopisKursuNavratnosti(40, 0.05), dec(QStringLiteral("3.00 -")));
    const double d = ztext::encodeDate(2025, 3, 1);
    EXPECT_EQ(PopisObdobi(d, d + 6), QStringLiteral("1.3.2025 - 7.3.2025"));
    EXPECT_EQ(PopisObdobi(d + 0.5, d), QStringLiteral("1.3.2025"));
}

TEST(UspprogRules, SharesAndStakeMeasures)
{
    EXPECT_EQ(ProcentoOrez(2, 3), 66);
    EXPECT_EQ(ProcentoOrez(1, 3), 33);
    EXPECT_EQ(ProcentoZaokr(3, 8), 38);
    EXPECT_EQ(ProcentoZaokr(1, 8), 12);
    EXPECT_EQ(ProcentoZaokr(0, 0), 0);

    // Three came-true tips at 1.50 and two failed.
    struct Case { TMiraNavratnosti mira; double f; const char* text; };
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
    s.TipPrognozy(1)[0] = 2;
    s.TipPrognozy(1)[1] = 1;
    s.TipPrognozy(-1)[0] = 1;
    s.Prognoza(2)[0] = 3;
    s.Prognoza(2)[1] = 4;
    s.Prognoza(2)[2] = 1;
    s.VysledkyKurzu[6][0] = 2;
    s.VysledkyKurzu[6][2] = 1;

    TTabulkaUspesnosti t = TabulkaPrognoz(s, false);
    ASSERT_EQ(t.Radky.size(), 2u);
    EXPECT_EQ(t.Radky[0], (QStringList{QStringLiteral("-9 - -5"), "1", "0", "100%"}));
    EXPECT_EQ(t.Radky[1], (QStringList{QStringLiteral("5 - 9"), "2", "1", "66%"}));
    t = TabulkaPrognoz(s, true);
    ASSERT_EQ(t.Radky.size(), 1u);
    EXPECT_EQ(t.Radky[0], (QStringList{QStringLiteral("a 5 - 9"), "3", "1", "75%"}));

    t = TabulkaProgVysl(s);
    ASSERT_EQ(t.Radky.size(), 1u);
    EXPECT_EQ(t.Radky[0], (QStringList{QStringLiteral("10 - 14"), "3", "4", "1", "38 %", "50 %", "12 %"}));
    EXPECT_FALSE(t.PevnyPravy);

    t = TabulkaVysleKurzy(s, QStringLiteral("10"));
    EXPECT_EQ(t.Hlavicka[0], QStringLiteral(" Kurs na tip 10"));
    ASSERT_EQ(t.Radky.size(), 1u);
    EXPECT_EQ(t.Radky[0][1], QStringLiteral("2 (66%)"));
    EXPECT_EQ(t.Radky[0][2], QStringLiteral("0 (0%)"));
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
    std::vector<TObdobiTipu> tipy{{d, d + 6, 2, 1, 0, 0}, {d + 7, d + 13, 0, 0, 0, 0}, {d + 14, d + 14, 0, 0, 1, 1}};
    TTabulkaUspesnosti t = TabulkaDatumyP(tipy);
    ASSERT_EQ(t.Radky.size(), 2u);
    EXPECT_EQ(t.Radky[0], (QStringList{QStringLiteral("1.3.2025 - 7.3.2025"), "2", "1", "66%", "0", "0", ""}));
    EXPECT_EQ(t.Radky[1][0], QStringLiteral("15.3.2025"));
    std::vector<TObdobiVysledku> vysl{{d, d, 3, 4, 1, 1, 2}};
    t = TabulkaVysledkyD(vysl);
    ASSERT_EQ(t.Radky.size(), 1u);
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
    EXPECT_EQ(t.Radky[2][7], dec(QStringLiteral("7.50 (4/2)")));
    EXPECT_TRUE(t.Paticka);

    t = TabulkaNavratnosti(s, TipyProgramu, ZwrotInw, 0.10);
    ASSERT_EQ(t.Radky.size(), 2u);
    EXPECT_EQ(t.Radky[0][2], dec(QStringLiteral("0.15")));

    EXPECT_EQ(HintNavratnosti(s, VsechnyTipy, 1, 10, QString()), QStringLiteral("3x OK / 2x KO\n(60%)"));
    EXPECT_EQ(HintNavratnosti(s, VsechnyTipy, 2, 10, QString()), QStringLiteral("0x OK / 0x KO"));
    // 5 of 8 outcomes came true in the bucket: 8 / 5.
    s.NavratnostKurzu[5][10].Pridej(true, 1.5);
    s.NavratnostKurzu[5][10].Pridej(true, 1.5);
    s.NavratnostKurzu[5][10].Pridej(false, 1.5);
    EXPECT_TRUE(HintNavratnosti(s, TipyUzivatele, 7, 10, QStringLiteral("x"))
                    .endsWith(QStringLiteral("... zisk by byl při kursu alespoň ") + dec(QStringLiteral("1.60"))));

    const QStringList kousek = RadekNavratnostiKousek(s, QStringLiteral("3/2025"), 10, VsechnyTipy, ZwrotInw, 0);
    ASSERT_EQ(kousek.size(), 8);
    EXPECT_EQ(kousek[0], QStringLiteral("3/2025"));
    EXPECT_TRUE(RadekNavratnostiKousek(s, QStringLiteral("4/2025"), 11, VsechnyTipy, ZwrotInw, 0).isEmpty());
}

TEST(UspprogRules, ChartData)
{
    const std::vector<QStringList> radky{{"5 - 9", "2", "1", "66%"}};
    TDataGrafu g = DataGrafu(TDruhTabulky::PROG, {}, radky);
    ASSERT_EQ(g.Rady.size(), 1u);
    EXPECT_EQ(g.Tituly[0], QStringLiteral("Úspěšnost při prognóze"));
    EXPECT_EQ(g.Rady[0][0].first, QStringLiteral("5 - 9, 66% (2 OK, 1 K.O.)"));
    EXPECT_EQ(g.Rady[0][0].second, 66);
    g = DataGrafu(TDruhTabulky::KURZY, {}, {{"1,30 - 1,34", "2 (66%)", "0 (0%)", "1 (33%)"}});
    ASSERT_EQ(g.Rady.size(), 3u);
    EXPECT_EQ(g.Rady[2][0].second, 33);
}

// ---------------------------------------------------------------- the window

class UspprogTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        RegisterFormFactory(22, [] { return new FakeNabidka; });
        nabidka = dynamic_cast<FakeNabidka*>(EnsureForm(22));
        nabidka->show();
        RegisterUspesnostPrognozForm();
        saved = StatistikyNabidky;
        StatistikyNabidky = TStatistikyNabidky();
        StatistikyNabidky.KrokKurzu = 0.05;
    }
    void TearDown() override
    {
        delete UspesnostPrognozObdobi;
        delete ExistingForm(UspesnostPrognozFormNumber);
        delete nabidka;
        RegisterFormFactory(22, {});
        RegisterFormFactory(UspesnostPrognozFormNumber, {});
        StatistikyNabidky = saved;
        OddsTest::TearDown();
    }
    int radekSPopisem(TUspesnostPrognoz* w, const QString& popis)
    {
        for (int r = 1; r < w->Seznam->rowCount(); ++r)
            if (w->Seznam->cells(0, r) == popis)
                return r;
        return -1;
    }
    FakeNabidka* nabidka = nullptr;
    TStatistikyNabidky saved;
    DialogResponder responder;
};

TEST_F(UspprogTest, DoubleClickFiltersTheOfferByTheChosenKind)
{
    StatistikyNabidky.VysledkyKurzu[6][0] = 2;
    StatistikyNabidky.VysledkyKurzu[40][1] = 1;
    nabidka->JakyChciKurs = 1;  // "Kurs 10"
    TUspesnostPrognoz* w = VytvorUspesnostPrognoz();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("Skuteczność przewidywań"));
    w->ZobrazVysleKurzy();
    w->show();
    EXPECT_EQ(w->Caption(), QStringLiteral("Jak vychází kursy"));
    EXPECT_EQ(w->CBPodleKursu->currentText(), QStringLiteral("Kurs 10"));
    const int r = radekSPopisem(w, dec(QStringLiteral("1.30 - 1.34")));
    ASSERT_GT(r, 0);
    w->Seznam->setCurrentCell(1, r);
    w->SeznamDblClick(1, r);
    ASSERT_EQ(nabidka->requery, 1);
    EXPECT_TRUE(nabidka->filtr[0]);
    const std::vector<double> ocekavane{0, 0, 1.30, 1.34, 0, 0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < ocekavane.size(); ++i)
        EXPECT_NEAR(nabidka->meze[0][i], ocekavane[i], 1e-9) << i;
    EXPECT_FALSE(nabidka->KursyProFiltr);  // switched off again after the requery
    // The open last bucket goes up to 999.
    const int r40 = radekSPopisem(w, dec(QStringLiteral("3.00")));
    w->Seznam->setCurrentCell(2, r40);
    w->SeznamDblClick(2, r40);
    EXPECT_NEAR(nabidka->meze[1][2], 3.00, 1e-9);
    EXPECT_NEAR(nabidka->meze[1][3], 999, 1e-9);
    // Closing requeries without the limits.
    w->Close();
    ASSERT_EQ(nabidka->requery, 3);
    EXPECT_FALSE(nabidka->filtr[2]);
    for (double m : nabidka->meze[2])
        EXPECT_EQ(m, 0);
}

TEST_F(UspprogTest, ReturnTableShowsMoneyBoldAndSortsKeepingTheFooter)
{
    for (int i = 0; i < 3; ++i)
        StatistikyNabidky.NavratnostKurzu[1][10].Pridej(true, 1.5);
    for (int i = 0; i < 2; ++i)
        StatistikyNabidky.NavratnostKurzu[1][10].Pridej(false, 1.5);
    StatistikyNabidky.NavratnostKurzu[2][4].Pridej(true, 1.4);
    TUspesnostPrognoz* w = VytvorUspesnostPrognoz();
    w->CBNavr->setCurrentIndex(ZwrotInw);
    w->CBTipy->setCurrentIndex(VsechnyTipy);
    w->ZobrazNavratnost();
    w->show();
    EXPECT_EQ(w->Caption(), QStringLiteral("Návratnost vkladu při jednotné sázce na zápasy samostatně"));
    EXPECT_TRUE(w->CBNavr->isVisible());
    EXPECT_FALSE(w->Button1->isVisible());
    ASSERT_EQ(w->Seznam->rowCount(), 4);  // header, two buckets, totals
    const int r10 = radekSPopisem(w, dec(QStringLiteral("1.50 - 1.54")));
    const int r4 = radekSPopisem(w, dec(QStringLiteral("1.20 - 1.24")));
    EXPECT_EQ(w->Seznam->cells(1, r10), dec(QStringLiteral("-0.50")));
    EXPECT_FALSE(w->JeTucna(1, r10));
    EXPECT_TRUE(w->JeTucna(2, r4));        // 0.40
    EXPECT_TRUE(w->JeTucna(7, r10));       // the total column
    EXPECT_FALSE(w->JeTucna(1, 3));        // the footer
    EXPECT_TRUE(w->SeznamGridHint(1, r10).startsWith(QStringLiteral("3x OK / 2x KO")));
    w->SeradPodle(7);
    EXPECT_EQ(w->Seznam->cells(0, 1), dec(QStringLiteral("1.20 - 1.24")));
    EXPECT_EQ(w->Seznam->cells(0, 3), QStringLiteral("Celkem"));
    EXPECT_EQ(w->ObjektRadku(1), 4);
    // The fee of the current bookmaker.
    const int k = addBookmaker(QStringLiteral("Fee"), QStringLiteral("CZE"), 10);
    Ses().Choice.TedKancl = k;
    w->CBNavrChange();
    const int r = radekSPopisem(w, dec(QStringLiteral("1.50 - 1.54")));
    EXPECT_EQ(w->Seznam->cells(1, r), dec(QStringLiteral("-1.00")));
    w->grab().save(QStringLiteral("/tmp/uspprog_navratnost.png"));
}

TEST_F(UspprogTest, StepChangesAndPeriodBreakdown)
{
    StatistikyNabidky.NavratnostKurzu[1][10].Pridej(true, 1.5);
    TUspesnostPrognoz* w = VytvorUspesnostPrognoz();
    w->ZobrazNavratnost();
    w->show();
    // A step typed as text becomes the smallest.
    responder.expectInput(QStringLiteral("abc"));
    w->Zmnitkrokkursu1Click();
    EXPECT_DOUBLE_EQ(StatistikyNabidky.KrokKurzu, 0.01);
    responder.expectInput(QStringLiteral("0"));
    w->Zmnitkrokkursu1Click();
    EXPECT_DOUBLE_EQ(StatistikyNabidky.KrokKurzu, 0.01);
    EXPECT_DOUBLE_EQ(Ses().Settings.TipyKrokKursu, 0.01);
    w->ZobrazPrognozy();
    responder.expectInput(QStringLiteral("0"));
    w->Zmnitkrokkursu1Click();
    EXPECT_EQ(StatistikyNabidky.KrokPrognozy, 1);

    // The breakdown: the pass hands periods to the second window.
    StatistikyNabidky.KrokKurzu = 0.05;
    w->ZobrazNavratnost();
    w->Seznam->setCurrentCell(1, 1);
    nabidka->priPruchodu = [] {
        UspesnostPrognozObdobi->ZobrazNavratnostKousek(QStringLiteral("2/2025"), 10);
        UspesnostPrognozObdobi->ZobrazNavratnostKousek(QStringLiteral("3/2025"), 11);  // no tips: no row
        UspesnostPrognozObdobi->ZobrazNavratnostKousek(QStringLiteral("4/2025"), 10);
    };
    w->BCasemClick(true);
    TUspesnostPrognoz* o = UspesnostPrognozObdobi;
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(nabidka->PoMesicich);
    EXPECT_EQ(nabidka->StatsRadek, 1);
    EXPECT_TRUE(nabidka->kouskuj.back());
    EXPECT_EQ(o->Caption(), dec(QStringLiteral("Analýza kursů (1.50 - 1.54) po měsících")));
    ASSERT_EQ(o->Seznam->rowCount(), 4);
    EXPECT_EQ(o->Seznam->cells(0, 1), QStringLiteral("2/2025"));
    EXPECT_EQ(o->Seznam->cells(0, 2), QStringLiteral("4/2025"));
    EXPECT_EQ(o->Seznam->cells(0, 3), QStringLiteral("Celkem"));
    EXPECT_EQ(o->Seznam->cells(1, 3), w->Seznam->cells(1, 1));
    EXPECT_TRUE(nabidka->MamStats);
}

TEST_F(UspprogTest, WithoutAVisibleOfferNothingIsShown)
{
    nabidka->hide();
    StatistikyNabidky.VysledkyKurzu[6][0] = 2;
    TUspesnostPrognoz* w = VytvorUspesnostPrognoz();
    w->ZobrazVysleKurzy();
    w->ZobrazNavratnost();
    w->SeznamDblClick(1, 1);
    EXPECT_EQ(w->Seznam->rowCount(), 2);
    EXPECT_EQ(nabidka->requery, 0);
    // The prediction tables need no offer window.
    StatistikyNabidky.TipPrognozy(0)[0] = 1;
    w->ZobrazPrognozy();
    EXPECT_EQ(w->Seznam->rowCount(), 2);
    EXPECT_EQ(w->Seznam->cells(3, 1), QStringLiteral("100%"));
}
