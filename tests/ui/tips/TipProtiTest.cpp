// Pages "Przeciw innym" and "Miesiace": records against common opponents and by month.
#include "ui/FormRegistry.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/OddsData.h"
#include "ui/tips/TipOknoTest.h"
#include "ui/tips/Tip.h"
#include "ui/tips/TipProti.h"

#include <QComboBox>
#include <QTabWidget>

namespace {

TRadekZapasu hrany(int d, int h, int gd, int gh, int vysledek, int kod, double datum = 45000)
{
    TRadekZapasu r;
    r.Pom = 2;
    r.D = d;
    r.H = h;
    r.GD = gd;
    r.GH = gh;
    r.Odehrano = true;
    r.Vysledek = vysledek;
    r.KodZapasu = kod;
    r.Datum = datum;
    return r;
}

constexpr int A = 1, B = 2, X = 10, Y = 11, Z = 12;

}  // namespace

TEST(TipProtiRules, CommonOpponentsSumRepeatedMeetingsAndSkipOneSided)
{
    TProtiKontext k;
    k.DoDatumu = 46000;
    const std::vector<TRadekZapasu> dom = {hrany(A, X, 2, 1, 1 | 8, 1), hrany(Y, A, 0, 3, 2, 2), hrany(A, X, 1, 0, 1, 3),
                                           hrany(A, Z, 0, 0, 4, 4)};
    const std::vector<TRadekZapasu> hos = {hrany(B, Y, 1, 1, 4, 5), hrany(X, B, 2, 0, 1, 6)};
    const auto d = SouperiTymu(dom, A, k);
    ASSERT_EQ(d.size(), 3u);
    // X twice: a win after extra time is a draw here.
    EXPECT_EQ(d[0].Souper, X);
    EXPECT_EQ(d[0].Zapasu, 2);
    EXPECT_EQ(d[0].Vyher, 1);
    EXPECT_EQ(d[0].Remiz, 1);
    EXPECT_EQ(d[0].Dali, 3);
    TProtiRadek soucet;
    const auto spolecni = SpolecniSouperi(d, SouperiTymu(hos, B, k), soucet);
    ASSERT_EQ(spolecni.size(), 2u);  // Z was met by A only
    EXPECT_EQ(spolecni[0].Souper, X);
    EXPECT_EQ(spolecni[1].Souper, Y);
    EXPECT_EQ(soucet.Dom.Zapasu, 3);
    EXPECT_EQ(soucet.Hos.Zapasu, 2);
    EXPECT_EQ(ProtiText(spolecni[0].Dom, true), QStringLiteral("2x  1 - 1 - 0"));
    EXPECT_EQ(ProtiText(spolecni[0].Dom, false), QStringLiteral("2x  1 - 0"));
    EXPECT_EQ(ProtiUspesnost(spolecni[0].Dom), QStringLiteral("75%"));
    EXPECT_EQ(ProtiUspesnost(spolecni[0].Hos), QStringLiteral("0%"));

    // Part mode: a match without that part's score counts for nothing.
    TKriteria kr;
    kr.Aktivni = true;
    kr.Stranka = TStrankaKriterii::CastZapasu;
    kr.SkoreCasti = [](int zapas, int, int& gd, int& gh) {
        gd = zapas == 1 ? 1 : -1;
        gh = zapas == 1 ? 1 : -1;
    };
    k.Kriteria = &kr;
    const auto casti = SouperiTymu(dom, A, k);
    ASSERT_EQ(casti.size(), 1u);
    EXPECT_EQ(casti[0].Zapasu, 1);
    EXPECT_EQ(casti[0].Remiz, 1);
}

TEST(TipProtiRules, MonthsCountExtraTimeWinsAsWins)
{
    TBilanceTymu b;
    ResetBilanceTymu(b);
    b.Zapasu = 4;
    b.Vyher = 1;
    b.VyherP = 1;
    b.Remiz = 1;
    b.Proher = 1;
    const TMesicText t = MesicText(b, true, 3, 2, 1, 1);
    EXPECT_EQ(t.Zaznam, QStringLiteral("4x  1-2-1"));
    EXPECT_EQ(t.Body, QStringLiteral("6"));
    EXPECT_EQ(t.Uspesnost, QStringLiteral("62%"));  // 2.5 / 4, half to even
    EXPECT_EQ(MesicText(b, false, 3, 2, 1, 1).Zaznam, QStringLiteral("4x  1-1"));
    ResetBilanceTymu(b);
    EXPECT_TRUE(MesicText(b, true, 3, 2, 1, 1).Zaznam.isEmpty());
}

namespace {

class TipProtiTest : public TipOknoTest {
protected:
    void SetUp() override
    {
        TipOknoTest::SetUp();
        alfa = addTeam(QStringLiteral("Alfa"), season);
        beta = addTeam(QStringLiteral("Beta"), season);
        xena = addTeam(QStringLiteral("Xena"), season);
        yeti = addTeam(QStringLiteral("Yeti"), season);
    }
    int alfa = 0, beta = 0, xena = 0, yeti = 0;
};

}  // namespace

TEST_F(TipProtiTest, GridSortsBySuccessThenNameAndRefusesTooFewRows)
{
    DialogResponder dialogs;
    addMatch(season, alfa, xena, now() - 30, 2, 0);
    addMatch(season, alfa, yeti, now() - 29, 0, 1);
    addMatch(season, beta, xena, now() - 28, 0, 0);
    addMatch(season, yeti, beta, now() - 27, 0, 3);
    const int fixture = addMatch(season, alfa, beta, now() + 2);
    TTipovani* t = OtevriTipovani(TipovaniFormNumber, souteze, season, fixture, false, false);
    t->Show();
    t->Domaci->setCurrentIndex(t->Domaci->findData(alfa));
    t->Hoste->setCurrentIndex(t->Hoste->findData(beta));
    t->Stranky->setCurrentWidget(t->StrProti);
    StringGrid* g = t->GProti;
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->cells(1, 0), QStringLiteral("Alfa"));
    EXPECT_EQ(g->cells(0, 2), QStringLiteral("Xena"));  // by name
    EXPECT_EQ(g->cells(3, 2), QStringLiteral("100%"));
    EXPECT_EQ(g->cells(1, 1), QStringLiteral("2x  1 - 0 - 1"));
    g->onClickCell(0, 6);  // the away team's success: Yeti 100% first
    EXPECT_EQ(g->cells(0, 2), QStringLiteral("Yeti"));
    g->onClickCell(1, 6);  // below the headings: no sort
    EXPECT_EQ(g->cells(0, 2), QStringLiteral("Yeti"));

    // Months: the fixture's month row holds both teams' records.
    t->Stranky->setCurrentWidget(t->StrMesice);
    const int mesic = QDate(1899, 12, 30).addDays(qint64(now() - 30)).month();
    EXPECT_FALSE(t->GMesice->cells(1, mesic).isEmpty());
}
