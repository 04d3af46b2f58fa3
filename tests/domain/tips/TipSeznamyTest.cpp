// What a row of the tipping window's match lists shows, and the competition headings.
#include "domain/tips/TipSeznamy.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "support/OddsData.h"

#include <QDate>
#include <QHash>
#include <vector>

namespace {

QString kurzText(const char* text)
{
    return QString::fromLatin1(text).replace(QLatin1Char('.'), ztext::decimalSeparator());
}

// Lookups without the database: names by code, no places, odds and user tips as given.
class PevneZdroje : public TZdrojeSeznamu {
public:
    using TZdrojeSeznamu::TZdrojeSeznamu;
    QHash<int, QString> jmena;
    double kurz1 = 0;

protected:
    QString popisTymu(int tym) override { return jmena.value(tym); }
    QString textPoradi(const TRadekZapasu&, int, bool) override { return {}; }
    double kurz(const TRadekZapasu&, int tip) override { return tip == Tip1 ? kurz1 : kurz1 ? 3.0 : 0.0; }
    QString uzTip(int, bool& vyslo) override
    {
        vyslo = false;
        return {};
    }
    QString nadpis(int soutez, double) override { return QStringLiteral("S%1").arg(soutez); }
    bool derby(int, int) override { return false; }
};

TRadekZapasu zapas(int d, int h, int gd, int gh, int vysledek, int det = 0)
{
    TRadekZapasu r;
    r.Pom = 2;
    r.D = d;
    r.H = h;
    r.GD = gd;
    r.GH = gh;
    r.Odehrano = true;
    r.Vysledek = vysledek;
    r.Det = det;
    r.KodZapasu = 7;
    r.Datum = 45000;
    r.Tip = QStringLiteral("1");
    return r;
}

class TipSpotkaniaTest : public OddsTest {};

}  // namespace

TEST(TipSeznamy, ScoreMarksAndResultStyle)
{
    Session ses;  // no data folder: the lookups are given
    PevneZdroje z(ses);
    z.jmena = {{1, QStringLiteral("Alfa")}, {2, QStringLiteral("Beta")}};
    TKontextSeznamu k;
    k.Tym = 1;
    k.TextTymu = QStringLiteral("Alfa");
    k.Zdroje = &z;
    // 3:2 after extra time: "P", drawn style, outcome a draw.
    TVzhledRadku v = VzhledRadku(ses, zapas(1, 2, 3, 2, 1 | 8), k);
    EXPECT_EQ(v.Skore, QStringLiteral("3:2P"));
    EXPECT_EQ(v.Styl, 0);
    EXPECT_EQ(v.Vysledek, Tip0);
    EXPECT_EQ(v.Tymy, QStringLiteral("Alfa - Beta"));
    // A forfeit.
    v = VzhledRadku(ses, zapas(1, 2, 3, 0, 1, 1), k);
    EXPECT_EQ(v.Skore, QStringLiteral("3:0K"));
    EXPECT_EQ(v.Styl, 1);
    // Part mode: the part's score, no marks.
    TKriteria kr;
    kr.Aktivni = true;
    kr.Stranka = TStrankaKriterii::CastZapasu;
    kr.SkoreCasti = [](int, int, int& d, int& h) { d = 1, h = 1; };
    k.Kriteria = &kr;
    v = VzhledRadku(ses, zapas(1, 2, 3, 2, 1 | 8, 1), k);
    EXPECT_EQ(v.Skore, QStringLiteral("1:1"));
    EXPECT_TRUE(v.CastiRezim);
    // Away: the chosen team stands right; with the first letter only.
    k.Kriteria = nullptr;
    ses.Settings.PrvniPismeno = true;
    v = VzhledRadku(ses, zapas(2, 1, 0, 2, 2), k);
    EXPECT_EQ(v.Tymy, QStringLiteral("Beta - A"));
    EXPECT_EQ(v.Styl, 1);
    ses.Settings = TNastaveni();
}

TEST(TipSeznamy, MutualListShowsAPrognosisButNeverTheNeverTipMarker)
{
    Session ses;  // no data folder: the lookups are given
    PevneZdroje z(ses);
    z.jmena = {{1, QStringLiteral("Alfa")}, {2, QStringLiteral("Beta")}};
    TKontextSeznamu k;
    k.Seznam = TSeznam::MSpolu;
    k.Tym = 1;
    k.Zdroje = &z;
    struct Pripad {
        QString tip;
        int prognoza;
        QString ukazano;
    };
    const Pripad pripady[] = {{QStringLiteral("1"), 42, QStringLiteral("1 (42)")},
                              {QStringLiteral("1"), -9898, QStringLiteral("1")},
                              {QString(), -9898, QString()},
                              {QStringLiteral("0"), 0, QStringLiteral("0 (0)")}};
    for (const Pripad& p : pripady) {
        TRadekZapasu r = zapas(1, 2, 2, 1, 1);
        r.Tip = p.tip;
        r.Prognoza = p.prognoza;
        const TVzhledRadku v = VzhledRadku(ses, r, k);
        EXPECT_EQ(v.Tip, p.ukazano) << p.prognoza;
        EXPECT_FALSE(v.Tip.contains(QStringLiteral("9898")));
    }
}

TEST(TipSeznamy, OpponentListShortensItsTeamAndOddsFollowTheOutcome)
{
    Session ses;  // no data folder: the lookups are given
    PevneZdroje z(ses);
    z.jmena = {{3, QStringLiteral("Gamma")}, {4, QStringLiteral("Delta")}};
    z.kurz1 = 1.85;
    TKontextSeznamu k;
    k.Seznam = TSeznam::MSoup;
    k.Tym = 3;
    k.Zdroje = &z;
    ses.Settings.TipKursy = true;
    TVzhledRadku v = VzhledRadku(ses, zapas(3, 4, 2, 0, 1), k);
    EXPECT_EQ(v.Tymy, QStringLiteral("G - Delta"));
    EXPECT_EQ(v.Kurzy[0], kurzText("1.85"));
    ses.Settings.Tip3Kursy = true;
    v = VzhledRadku(ses, zapas(3, 4, 1, 1, 4), k);
    EXPECT_EQ(v.Kurzy[1], kurzText("3.00"));
    EXPECT_TRUE(v.KurzTucne[1]);
    EXPECT_FALSE(v.KurzTucne[0]);
    ses.Settings = TNastaveni();
    // A heading row and a list without the team text.
    TRadekZapasu h;
    h.Pom = 1;
    h.Soutez = 12;
    v = VzhledRadku(ses, h, k);
    EXPECT_TRUE(v.Nadpis);
    EXPECT_EQ(v.Text, QStringLiteral("S12"));
}

TEST_F(TipSpotkaniaTest, HeadingsOfTournamentsAndUnknownSeasons)
{
    const int tenis = addSport(QStringLiteral("Tenis"));
    const int turnaj = addSeason(tenis, QStringLiteral("Open"));
    put(db(), "Povrchy", {{"Kod", 1}, {"Povrch", "antuka"}});
    zdb::Query q(&db());
    q.setSql(QStringLiteral("UPDATE SPORTY SET Dotace = 1 WHERE Kod = ?"));
    q.setParams({tenis});
    q.execSQL();
    q.setSql(QStringLiteral("UPDATE Souteze SET Stat = '', Dotace = 25000, KPovrch = 1 WHERE \"Kod souteze\" = ?"));
    q.setParams({turnaj});
    q.execSQL();
    TZdrojeSeznamu z(session());
    const double den = QDate(1899, 12, 30).daysTo(QDate(2024, 5, 20));
    EXPECT_EQ(z.Nadpis(turnaj, den), QStringLiteral("Open ($25000) - antuka, 20.5.2024"));
    EXPECT_EQ(z.Nadpis(season, den), CompetitionName(session(), season));
    EXPECT_EQ(z.Nadpis(98765, den), QStringLiteral("Neznámá soutěž s kódem 98765"));
}

namespace {

TRadekZapasu radek(int d, int h)
{
    TRadekZapasu r;
    r.D = d;
    r.H = h;
    return r;
}

TRadekZapasu nadpis()
{
    TRadekZapasu r;
    r.Pom = 1;
    return r;
}

}  // namespace

TEST(TipMapyTrasa, RunOfHomeOrAwayMatchesAroundTheRow)
{
    const int T = 1;
    // 0 heading, 1 home v 5, 2 away at 6, 3 heading, 4 home v 7, 5 home v 8, 6 away at 9
    const std::vector<TRadekZapasu> radky{nadpis(),          radek(T, 5), radek(6, T), nadpis(),
                                          radek(T, 7),       radek(T, 8), radek(9, T)};
    struct Pripad {
        int od;
        bool doma;
        std::vector<int> souperi;
    } pripady[] = {
        {0, true, {5}},     // forward to the first home match, its run ends at the away one
        {2, true, {7, 8}},  // the heading before the run belongs to it
        {5, true, {7, 8}},  // back to the run's start
        {0, false, {6}},
        {6, false, {9}},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(SouperiTrasy(radky, p.od, T, p.doma), p.souperi) << p.od << " " << p.doma;
    EXPECT_TRUE(SouperiTrasy({}, 0, T, true).empty());
    EXPECT_TRUE(SouperiTrasy(radky, 0, 42, true).empty());  // the team is not in the list
}
