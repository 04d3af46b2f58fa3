// The overview of seasons: the lines of cups and leagues, the walk back through the seasons
// and the one-year view of a league.
#include "support/TestData.h"
#include "support/TestPictures.h"

#include "platform/ui/StringGrid.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/standings/OSez.h"
#include "store/Session.h"

#include <QCheckBox>
#include <QSpinBox>
#include <memory>

namespace {

// The fixture runs the season overview over a small database with one sport and one league. A test
// first writes its seasons, teams, places and finals, then calls otevri, which builds a new window
// and returns its lines. The first character of a line is its style: "~" for a heading, "@" for a
// first place, "!" for the beaten finalist and "#" for the last team of a league. The window finds
// out which season to show through the AktualniSoutez handler, which reads the field aktualni.
class OSezTest : public DataTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because addSport and addLeague already write to the
        // database.
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Fotbal"));
        liga = addLeague(QStringLiteral("Liga"), sport);
        SousedeSoutezi.AktualniSoutez = [this] { return aktualni; };
    }
    void TearDown() override
    {
        // The window goes first, while the handler and the database are still there. The handler
        // captures this fixture, so it is cleared before the fixture itself disappears.
        okno.reset();
        SousedeSoutezi.AktualniSoutez = nullptr;
        DataTest::TearDown();
    }
    int sezona(const QString& nazev, int rok, bool pohar = false, int uroven = 1, int sout = 5)
    {
        const int k = addSeason(sport, nazev, rok, liga);
        // Adding the season code to 1 August gives seasons of the same year different start dates,
        // in the order in which they were created.
        db().exec(QStringLiteral("UPDATE Souteze SET Sout = ?, JePohar = ?, Uroven = ?, MinDatum = ? WHERE \"Kod souteze\" = ?"),
                  {sout, pohar, uroven, day(rok, 8, 1) + k, k});
        return k;
    }
    void misto(int soutez, int tym, int m)
    {
        db().exec(QStringLiteral("UPDATE Tymy SET Misto = ? WHERE Soutez = ? AND KodTymu = ?"), {m, soutez, tym});
    }
    int finale(int soutez, int d, int h, int gd, int gh, int den)
    {
        // Round -1 marks a match as a final. The last argument is the day in May 2024, so the legs
        // of one final can be put in order.
        return addMatch(soutez, d, h, day(2024, 5, den), gd, gh, -1);
    }
    QStringList otevri(int soutez, bool jedenRok = false)
    {
        // The season is set before FormShow runs, because the window asks for it through the
        // handler. A new window for each call means that a second call in the same test reads the
        // changed database.
        aktualni = soutez;
        okno = std::make_unique<TOSezone>();
        okno->JSezona->setChecked(jedenRok);
        okno->FormShow();
        return okno->Radky;
    }

    int sport = 0, liga = 0, aktualni = 0;
    std::unique_ptr<TOSezone> okno;
};

TEST_F(OSezTest, TwoLegFinalGoesToTheAggregateThenAwayGoals)
{
    const int s = sezona(QStringLiteral("Pohár 2024"), 2024, true);
    const int a = addTeam(QStringLiteral("Alfa"), s), b = addTeam(QStringLiteral("Beta"), s);
    finale(s, a, b, 3, 1, 1);  // Alfa 3:1
    finale(s, b, a, 1, 0, 8);  // Beta 1:0; Alfa 3:2 on aggregate
    EXPECT_EQ(otevri(s), (QStringList{QStringLiteral("~Pohár 2024"), QStringLiteral("@1. Alfa"), QStringLiteral("!2. Beta")}));
    EXPECT_EQ(okno->Caption(), QStringLiteral("Přehled sezón - Pohár"));

    // Both legs share round -1, so the home team's code is what limits the change to the second
    // leg, which becomes 2:0 for Beta.
    db().exec(QStringLiteral("UPDATE Zapasy SET GoluDomaci = 2, GoluHoste = 0 WHERE Kolo = -1 AND KodDom = ?"), {b});
    // 3:3 on aggregate; Beta scored one away, Alfa none.
    EXPECT_EQ(otevri(s).mid(1, 2), (QStringList{QStringLiteral("@1. Beta"), QStringLiteral("!2. Alfa")}));
}

TEST_F(OSezTest, SingleDrawnFinalGoesToTheAwayTeam)
{
    const int s = sezona(QStringLiteral("Pohár 2024"), 2024, true);
    const int a = addTeam(QStringLiteral("Alfa"), s), b = addTeam(QStringLiteral("Beta"), s);
    // Beta scored its goal away and Alfa scored its goal at home, so the expected winner agrees
    // with the away goals rule of the two-leg case.
    finale(s, a, b, 1, 1, 1);
    EXPECT_EQ(otevri(s).mid(1, 2), (QStringList{QStringLiteral("@1. Beta"), QStringLiteral("!2. Alfa")}));
}

TEST_F(OSezTest, LeagueWithoutCountsShowsItsFirstAndLastTeam)
{
    const int s = sezona(QStringLiteral("Liga 2024"), 2024);
    const int a = addTeam(QStringLiteral("Alfa"), s), b = addTeam(QStringLiteral("Beta"), s),
              c = addTeam(QStringLiteral("Gama"), s);
    // The places differ from the order in which the teams were added, so lines that followed the
    // insertion order would fail. Alfa, in the middle, is expected to be left out.
    misto(s, a, 2);
    misto(s, b, 3);
    misto(s, c, 1);
    EXPECT_EQ(otevri(s), (QStringList{QStringLiteral("~Liga 2024"), QStringLiteral("@1. Gama"), QStringLiteral("#3. Beta")}));
    // With JenPlayOff set, the line of the last team disappears and the first team stays.
    db().exec(QStringLiteral("UPDATE Souteze SET JenPlayOff = 1 WHERE \"Kod souteze\" = ?"), {s});
    EXPECT_EQ(otevri(s), (QStringList{QStringLiteral("~Liga 2024"), QStringLiteral("@1. Gama")}));
}

TEST_F(OSezTest, PlayersSharingTheBestValueAreBothListed)
{
    const int s = sezona(QStringLiteral("Liga 2024"), 2024);
    const int a = addTeam(QStringLiteral("Alfa"), s);
    const int kind = put(db(), "Hodn", {{"KodSport", sport}, {"Ceho", 1}, {"Nazev", QStringLiteral("Zákroky")}}, "Kod");
    // The values of the players refer to SKod 7 and not to the key of the kind, so this row is
    // what ties them to the season and to "Zákroky".
    put(db(), "STabHrac", {{"Soutez", s}, {"Ceho", 1}, {"Co", kind}, {"SKod", 7}});
    for (auto [kod, jmeno] : {std::pair{1, "Novák"}, {2, "Dvořák"}, {3, "Svoboda"}})
        put(db(), "HRACI", {{"Kod", kod}, {"Prijmeni", QString::fromUtf8(jmeno)}, {"Jmeno", QStringLiteral("Jan")}, {"KodSport", sport}});
    struct R { int hrac, zapas; double kolik; };
    // Novák has 5 in a single row without a match, Dvořák reaches 5 as 3 + 2 from two matches, and
    // Svoboda stays below with 4. The tie appears only when the rows are added up for each player.
    for (const R r : {R{1, -1, 5.0}, R{2, 10, 3.0}, R{2, 11, 2.0}, R{3, 12, 4.0}})
        put(db(), "TabHrac", {{"Co", 7}, {"Zapas", r.zapas}, {"Hrac", r.hrac}, {"Tym", a}, {"Kolik", r.kolik}});
    const QStringList r = otevri(s);
    ASSERT_GE(r.size(), 2);
    EXPECT_EQ(r.last(), QStringLiteral("Zákroky: 5x Novák, Jan (Alfa); Dvořák, Jan (Alfa)"));
}

TEST_F(OSezTest, WalkBackBridgesFourYearsWithoutALink)
{
    // The step from 2024 to 2020 is exactly four years and is still taken.
    const int s2024 = sezona(QStringLiteral("Liga 2024"), 2024);
    const int s2020 = sezona(QStringLiteral("Liga 2020"), 2020);
    sezona(QStringLiteral("Liga 2015"), 2015);  // five years before 2020: not reached
    Q_UNUSED(s2020);
    const QStringList r = otevri(s2024);
    EXPECT_EQ(r, (QStringList{QStringLiteral("~Liga 2024"), QStringLiteral("~Liga 2020")}));
}

TEST_F(OSezTest, OneYearListsCupsFirstThenLevelsAndLevelZeroLast)
{
    // Each season has its own Sout, 5 to 9, under the same league. "Pohár" and "Bez úrovně" both
    // have level 0, so only the cup flag puts one at the top and the other at the end. The 2023
    // season must not appear.
    const int prvni = sezona(QStringLiteral("1. liga"), 2024, false, 1);
    sezona(QStringLiteral("Bez úrovně"), 2024, false, 0, 6);
    sezona(QStringLiteral("2. liga"), 2024, false, 2, 7);
    sezona(QStringLiteral("Pohár"), 2024, true, 0, 8);
    sezona(QStringLiteral("Jiný rok"), 2023, false, 1, 9);
    const QStringList r = otevri(prvni, true);
    EXPECT_EQ(r, (QStringList{QStringLiteral("~Pohár"), QStringLiteral("~1. liga"), QStringLiteral("~2. liga"),
                              QStringLiteral("~Bez úrovně")}));
    EXPECT_EQ(okno->Caption(), QStringLiteral("Přehled - Liga"));
    // The season starts in 2024, and the label next to the year shows the following one.
    EXPECT_EQ(okno->DoSez->text(), QStringLiteral("/ 2025"));
    // The grid shows the lines without their style character, headings in the settings' colours.
    EXPECT_EQ(okno->Seznam->displayText(0, 0), QStringLiteral("Pohár"));
    // The colours belong to the whole session, so they are kept here and put back at the end. They
    // are changed after the window was filled, which shows that cellLook takes them at the time of
    // the call.
    const TBarvy byly = Ses().Colours;
    Ses().Colours.PNazevSouteze = RGB(187, 187, 187);
    Ses().Colours.NazevSouteze = RGB(0, 0, 128);
    const GridCell nadpis = okno->Seznam->cellLook(0, 0);
    EXPECT_EQ(nadpis.background, QColor(187, 187, 187));
    EXPECT_TRUE(nadpis.font.bold());
    okno->resize(420, 400);
    okno->grab().save(TestPicture(QStringLiteral("osez.png")));
    Ses().Colours = byly;
}

}  // namespace
