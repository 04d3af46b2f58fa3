// Tips by team: the team and side a tip counts for, favourite and outsider by the odds, seasons
// without home and away, the as-of date, and the window over real odds.
#include "ui/FormRegistry.h"
#include "platform/text/Text.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "support/OddsData.h"
#include "ui/tips/tiptym.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QRadioButton>

namespace {

class TipTymTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        savedTemplate_ = Ses().Choice.TipTemplate;
        gama = addTeam(QStringLiteral("Gama"), season);
        skupina = put(db(), "sktipu", {{"SkupinaTipu", "Moje"}}, "ID");
        p.Skupina = skupina;
        p.OdKdy = day(2024, 1, 1);
        p.DoKdy = day(2024, 12, 31);
        p.KFavorit = 1.70;
        p.KOutsider = 3.00;
    }
    void TearDown() override
    {
        Ses().AsOfDateMode = false;
        Ses().Choice.TipTemplate = savedTemplate_;
        OddsTest::TearDown();
    }
    // A played own tip of a match between d and h on `datum`.
    int tip(int d, int h, const char* text, bool vyslo, double datum, int sezona = 0, int sablona = -2,
            int sazka = 1)
    {
        const int z = addMatch(sezona ? sezona : season, d, h, datum, 1, 0);
        put(db(), "UserT", {{"U", 0}, {"Sablona", sablona == -2 ? skupina : sablona}, {"Zapas", z}, {"Sazka", sazka},
                            {"Tip", text}, {"Vyslo", vyslo}, {"Odehrano", true}, {"S", sezona ? sezona : season},
                            {"D", d}, {"H", h}, {"Dat", datum}});
        return z;
    }
    static const TSoucetTipu* radek(const TSouctyTipu& s, int kod)
    {
        for (const TSoucetTipu& r : s.Radky())
            if (r.Kod == kod)
                return &r;
        return nullptr;
    }
    TParametryTipuTymu p;
    int gama = 0, skupina = 0;

private:
    int savedTemplate_ = 0;
};

// Fixed odds per side for the pure count.
double kurzy(int, double, bool domaci) { return domaci ? 1.70 : 3.00; }

}  // namespace

TEST_F(TipTymTest, ForAndAgainstATeamBySide)
{
    tip(home, away, "0", true, day(2024, 3, 1));   // for the away team, away side
    tip(home, away, "1", false, day(2024, 3, 2));  // for the home team, home side
    TSouctyTipu na = SeberTipyTymu(db(), p, kurzy);
    const TSoucetTipu* a = radek(na, away);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Plus[StranaV], 1);
    EXPECT_EQ(a->Plus[OutsiderV], 1);  // the away side at 3.00
    EXPECT_EQ(a->Plus[0], 1);
    EXPECT_EQ(a->Minus[0], 0);
    const TSoucetTipu* h = radek(na, home);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Minus[StranaD], 1);
    EXPECT_EQ(h->Minus[FavoritD], 1);

    // Against a team: "1" goes against the away team and backs the home side.
    p.NaTym = false;
    TSouctyTipu proti = SeberTipyTymu(db(), p, kurzy);
    a = radek(proti, away);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Minus[StranaD], 1);
    EXPECT_EQ(a->Minus[FavoritD], 1);
    EXPECT_EQ(a->Plus[StranaD], 1);  // "0" is against the away team too, on the home side
    EXPECT_EQ(radek(proti, home), nullptr);
    EXPECT_EQ(proti.Paticka().Plus[0] + proti.Paticka().Minus[0], 2);
}

TEST_F(TipTymTest, OnlyCountedRowsAndSeasonsWithoutHomeAndAway)
{
    const int neutralni = addSeason(301, QStringLiteral("Turnaj"));
    db().exec(QStringLiteral("UPDATE Souteze SET Prostredi = 0 WHERE \"Kod souteze\" = ?"), {neutralni});
    db().exec(QStringLiteral("UPDATE Souteze SET Prostredi = 1 WHERE \"Kod souteze\" = ?"), {season});
    tip(home, gama, "1", true, day(2024, 3, 1));
    tip(home, gama, "1", true, day(2024, 3, 2), neutralni);  // the last tip: its season decides
    tip(away, gama, "1", true, day(2024, 3, 3));
    tip(away, gama, "1", true, day(2024, 3, 4), 0, skupina, 2);  // another odds type
    tip(away, gama, "1", true, day(2024, 3, 5), 0, 1);           // another group
    tip(away, gama, "1", true, day(2025, 1, 5));                 // after the range
    // Not played: not counted.
    const int z = addMatch(season, away, gama, day(2024, 3, 6));
    put(db(), "UserT", {{"U", 0}, {"Sablona", skupina}, {"Zapas", z}, {"Sazka", 1}, {"Tip", "1"}, {"S", season},
                        {"D", away}, {"H", gama}, {"Dat", day(2024, 3, 6)}});
    const TSouctyTipu s = SeberTipyTymu(db(), p, kurzy);
    const TSoucetTipu* h = radek(s, home);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Sezona, neutralni);
    EXPECT_EQ(h->Plus[0], 2);
    for (int g = 1; g < SkupinSouctu; ++g)
        EXPECT_EQ(h->Plus[size_t(g)], 0) << g;
    const TSoucetTipu* a = radek(s, away);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Plus[0], 1);
    EXPECT_EQ(a->Plus[StranaD], 1);
    // The side totals of the footer leave the neutral season's team out.
    EXPECT_EQ(s.Paticka().Plus[0], 3);
    EXPECT_EQ(s.Paticka().Plus[StranaD], 1);

    // One season only.
    p.JenJednaSoutez = true;
    p.JakaSoutez = neutralni;
    const TSouctyTipu jedna = SeberTipyTymu(db(), p, kurzy);
    ASSERT_EQ(jedna.Radky().size(), 1u);
    EXPECT_EQ(jedna.Radky()[0].Kod, home);
}

TEST_F(TipTymTest, WindowCountsWithRealOddsAndStopsAtTheAsOfDate)
{
    const int kancl = addBookmaker(QStringLiteral("Tipsport"));
    Ses().Choice.TedKancl = kancl;
    const int z1 = tip(home, away, "1", true, day(2024, 3, 1));
    addOdds(z1, kancl, 1, day(2024, 2, 28), odds(1.70, 3.40, 4.00));
    const int z2 = tip(home, away, "2", false, day(2024, 3, 10));
    addOdds(z2, kancl, 1, day(2024, 3, 8), odds(1.40, 3.40, 2.20));
    Ses().Choice.TipTemplate = skupina;
    TFTipTym w;
    w.OdKdy->setDate(QDate(2024, 1, 1));
    w.DoKdy->setDate(QDate(2024, 12, 31));
    w.KFavorit->setValue(1.70);
    w.KOutsider->setValue(3.00);
    w.RBNaTym->setChecked(true);
    w.NactiSablony(skupina);
    EXPECT_EQ(w.SeznamSablon->currentText(), QStringLiteral("Moje"));
    const StringGrid& g = *w.Mrizka;
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.cells(0, 0), QStringLiteral("Tým"));
    EXPECT_EQ(g.cells(21, 0), QStringLiteral("OV%"));
    // Sorted by the share: the home team's hit first.
    EXPECT_EQ(g.cells(0, 1), QStringLiteral("Domácí"));
    EXPECT_EQ(g.cells(1, 1), QStringLiteral("1"));
    EXPECT_EQ(g.cells(3, 1), QStringLiteral("100%"));
    EXPECT_EQ(g.cells(10, 1), QStringLiteral("1"));  // FD+: 1.70 is the favourite limit
    EXPECT_EQ(g.cells(0, 2), QStringLiteral("Hosté"));
    EXPECT_EQ(g.cells(8, 2), QStringLiteral("1"));   // V-
    EXPECT_TRUE(g.cells(14, 2).isEmpty());             // 2.20: neither favourite
    EXPECT_TRUE(g.cells(20, 2).isEmpty());             // nor outsider
    EXPECT_EQ(g.cells(0, 3), PatickaSouctu);
    EXPECT_EQ(g.cells(3, 3), QStringLiteral("50%"));
    EXPECT_EQ(g.objects(0, 1), home);
    EXPECT_EQ(g.objects(3, 1), season);

    Ses().AsOfDateMode = true;
    Ses().AsOfDate = day(2024, 3, 5);
    w.SeberTipyTymu();
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.cells(0, 1), QStringLiteral("Domácí"));
}

TEST_F(TipTymTest, WindowKeepsItsLimitsAndSideForTheNextRun)
{
    {
        TFTipTym w;
        w.OdKdy->setDate(QDate(2023, 8, 1));
        w.KFavorit->setValue(1.30);
        w.KOutsider->setValue(3.20);
        w.RBProtiTymu->setChecked(true);
    }
    TFTipTym w;
    EXPECT_EQ(w.OdKdy->date(), QDate(2023, 8, 1));
    EXPECT_DOUBLE_EQ(w.KFavorit->value(), 1.30);
    EXPECT_DOUBLE_EQ(w.KOutsider->value(), 3.20);
    EXPECT_TRUE(w.RBProtiTymu->isChecked());
    EXPECT_FALSE(w.RBNaTym->isChecked());
}

TEST_F(TipTymTest, OddsLimitsShowTheDecimalSeparator)
{
    const QChar puvodni = ztext::decimalSeparator();
    for (const auto& [oddelovac, favorit] : {std::pair{u',', "1,70"}, std::pair{u'.', "1.70"}}) {
        ztext::setDecimalSeparator(QChar(oddelovac));
        TFTipTym w;
        w.KFavorit->setValue(1.7);
        EXPECT_EQ(w.KFavorit->text(), QString::fromLatin1(favorit));
    }
    ztext::setDecimalSeparator(puvodni);
}
