// Match navigation, last matches, mutual matches and cards of the data module.
#include "store/ResultsFixture.h"

#include "store/PackedFields.h"
#include "store/Nastaveni.h"
#include "store/Session.h"


namespace {

// Checks what the data module reports about a team's neighbouring, recent and mutual matches and
// about the cards of one match. SetUp adds one season with three teams, and each test adds its own
// matches at day offsets from a fixed date, then compares the codes, goals or texts that come
// back. Search limits and text options are read from the shared session, so a test sets those it
// depends on before it calls the module.
class NavigationTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // The season comes first because its code is passed on to each addTeam call.
        season = addSeason(301, QStringLiteral("Liga"));
        a = addTeam(QStringLiteral("Alfa"), season);
        b = addTeam(QStringLiteral("Beta"), season);
        c = addTeam(QStringLiteral("Gama"), season);
    }
    int season = 0, a = 0, b = 0, c = 0;
};

}  // namespace

TEST_F(NavigationTest, PreviousAndNextMatchOfATeam)
{
    const int d = static_cast<int>(day(2024, 3, 10));
    // Half a day after d, so still on date d. Both searches from d must skip it, which shows that
    // they compare whole dates and leave out the starting day.
    const int today = addMatch(season, a, b, d + 0.5);
    const int homeWeek = addMatch(season, a, c, d + 7);
    const int awayTwoWeeks = addMatch(season, b, a, d + 14);
    const int awayBefore = addMatch(season, c, a, d - 3);
    const int homeBefore = addMatch(season, a, b, d - 10);
    EXPECT_EQ(data->DalsiZapas(a, d), homeWeek);
    // Starting from the date of homeWeek skips that match too, and the away match a week later is
    // found, so the ground does not matter.
    EXPECT_EQ(data->DalsiZapas(a, d + 7), awayTwoWeeks);
    EXPECT_EQ(data->DalsiZapas(a, d + 14), -1);
    EXPECT_EQ(data->PredchoziZapas(a, d), awayBefore);
    EXPECT_EQ(data->PredchoziZapas(a, d - 3), homeBefore);
    EXPECT_EQ(data->PredchoziZapas(a, d - 10), -1);
    // From the following day the match at d + 0.5 counts as a previous one.
    EXPECT_EQ(data->PredchoziZapas(a, d + 1), today);
    // No team has this code, so there is nothing to find and the answer is -1, as at the end of a
    // team's list.
    EXPECT_EQ(data->DalsiZapas(c + 50, d), -1);
    // On one date the home match wins.
    const int sameAway = addMatch(season, b, a, d + 30);
    const int sameHome = addMatch(season, a, c, d + 30);
    // The away match was stored first, so an answer by order of storing would fail here.
    EXPECT_EQ(data->DalsiZapas(a, d + 14), sameHome);
    (void)sameAway;
}

TEST_F(NavigationTest, LastMatchesListAtMostBublZapWithinFiftyDays)
{
    Ses().Settings.BublZap = 2;
    Ses().Settings.BublDV = false;
    Ses().Settings.BublSoutez = false;
    const double d = day(2024, 5, 1);
    addMatch(season, a, c, d - 60, 9, 9);  // too old
    addMatch(season, a, c, d - 40, 1, 0);
    addMatch(season, c, a, d - 30, 2, 2);
    const int last = addMatch(season, b, a, d - 20, 0, 3);
    // Without the rule that a match needs a score, this one would head Beta's list as 21.4.
    addMatch(season, b, c, d - 10);        // not played
    const int m = addMatch(season, a, b, d);
    (void)last;
    QString minD, minH;
    data->VratPosl3Zapasy(m, minD, minH);
    // Three played matches of Alfa fall within fifty days (22.3., 1.4. and 11.4.). The limit of 2
    // keeps the two latest, newest first, after two line breaks.
    EXPECT_EQ(minD, QStringLiteral("\r\n\r\n11.4. Beta - Alfa 0:3\r\n1.4. Gama - Alfa 2:2"));
    EXPECT_EQ(minH, QStringLiteral("\r\n\r\n11.4. Beta - Alfa 0:3"));

    Ses().Settings.BublDV = true;  // only the home team's home matches
    data->VratPosl3Zapasy(m, minD, minH);
    EXPECT_EQ(minD, QStringLiteral("\r\n\r\n22.3. Alfa - Gama 1:0"));
    // For the visitors the setting keeps away matches. Beta's one played match was at home, so its
    // text becomes empty.
    EXPECT_EQ(minH, QString());
}

TEST_F(NavigationTest, LastMutualMatch)
{
    const double d = day(2024, 5, 1);
    const int homeOld = addMatch(season, a, b, d - 40, 2, 0);
    const int awayNew = addMatch(season, b, a, d - 20, 1, 3);
    const int later = addMatch(season, a, b, d + 5, 0, 5);
    (void)later;
    int gd = 0, gh = 0, kod = 0;
    // The result is seen from the first team's side: Alfa won 3:1 away, hence 1. The match on d +
    // 5 lies after the given date and must not be taken, as its 0:5 would give a loss.
    EXPECT_EQ(data->NajdiPosledniSpolu(a, b, 0, season, 0, d, 0, gd, gh, kod), 1);
    EXPECT_EQ(kod, awayNew);
    // The goals stay in the order of the match, home side first, and are not turned to the first
    // team's side.
    EXPECT_EQ(gd, 1);
    EXPECT_EQ(gh, 3);
    // Doma 1 accepts matches with the first team at home, so the newer away match is passed over
    // for the 2:0.
    EXPECT_EQ(data->NajdiPosledniSpolu(a, b, 0, season, 1, d, 0, gd, gh, kod), 1);
    EXPECT_EQ(kod, homeOld);
    // Doma 2: only Hos (a) at home; a won, which from Dom's (b) side is 2.
    EXPECT_EQ(data->NajdiPosledniSpolu(b, a, 0, season, 2, d, 0, gd, gh, kod), 2);
    EXPECT_EQ(kod, homeOld);
    EXPECT_EQ(data->NajdiPosledniSpolu(a, c, 0, season, 0, d, 0, gd, gh, kod), -1);
    // A failed search also clears the code left by the previous call.
    EXPECT_EQ(kod, 0);

    // Same day at both grounds: Dom at home wins; penalties give 0 with the goals.
    const int x = addMatch(season, a, c, d - 5, 2, 2);
    uint8_t r = 0;
    SetOnPenalties(r, true);
    setFields(db(), "Zapasy", "KodZapasu", x, {{"Vysledek", r}});
    addMatch(season, c, a, d - 5, 0, 1);
    // The away match of that day was won by Alfa and would give 1, so the 0 also proves which
    // match was chosen.
    EXPECT_EQ(data->NajdiPosledniSpolu(a, c, 0, season, 0, d, 0, gd, gh, kod), 0);
    EXPECT_EQ(kod, x);
    EXPECT_EQ(gd, 2);
}


TEST_F(NavigationTest, OfferAndFilterWindowsLimitTheSearchButNotTheText)
{
    const double d = day(2024, 5, 1);
    const int old = addMatch(season, a, b, d - 100, 2, 1);
    // The offer window starts on d and the filter takes 10 days: back to d - 60.
    session().Navigator.OdDNabidky = [d] { return d; };
    session().Navigator.ZaKolikDnuFiltru = [] { return 10; };
    int gd = 0, gh = 0, kod = 0;
    // The match is 100 days old and lies before the window, so the plain search misses it.
    EXPECT_EQ(data->NajdiPosledniSpolu(a, b, 0, season, 0, d, 0, gd, gh, kod), -1);
    const QString text = data->VratTXTPoslSpolu(a, b, season, 0, d, 0, false, kod);
    // The text search ignores the window and returns the code of the same old match.
    EXPECT_EQ(kod, old);
    EXPECT_EQ(text, QStringLiteral("22.1.24 Alfa-Beta 2:1 (Liga)"));
    EXPECT_FALSE(data->ChciTXT);
}

TEST_F(NavigationTest, MutualMatchTextForTheMainWindow)
{
    const double d = day(2024, 5, 1);
    const int m = addMatch(season, b, a, d - 10, 1, 2);
    Ses().CurrentPartCount = 0;
    // The high byte holds the home side's goals and the low byte the visitors': Beta led 1:0 in
    // the first part and lost the second 0:2, which adds up to 1:2.
    put(db(), "ROZSIR", {{"Zapas", m}, {"Kod", QStringLiteral("1")}, {"Prvni", (1 << 8) | 0}, {"Druha", (0 << 8) | 2}});
    int kod = 0;
    // This form turns the score and the parts to the first team's side: Beta - Alfa 1:2 with 1:0
    // and 0:2 reads 2:1 (0:1, 2:0).
    EXPECT_EQ(data->VratTXTPoslSpolu(a, b, season, 0, d, 0, true, kod), QStringLiteral("21.4.2024 2:1 (0:1, 2:0)"));
    EXPECT_EQ(Ses().CurrentPartCount, 2);
    EXPECT_EQ(data->VratTXTPoslSpolu(a, c, season, 0, d, 0, true, kod), QString());
}

TEST_F(NavigationTest, CardsOfAMatch)
{
    const int m = addMatch(season, a, b, day(2024, 5, 1), 1, 1);
    const int p1 = put(db(), "HRACI", {{"Kod", 501}, {"Prijmeni", QStringLiteral("Novák")}, {"Jmeno", QStringLiteral("Jan")}}, "Kod");
    const int p2 = put(db(), "HRACI", {{"Kod", 502}, {"Prijmeni", QStringLiteral("Dvořák")}, {"Jmeno", QStringLiteral("Petr")}}, "Kod");
    const auto line = [&](int hrac, int tym, int karty, int cas, int kmin) {
        put(db(), "SESTAVY", {{"Zapas", m}, {"Hrac", hrac}, {"Tym", tym}, {"Karty", ByteVariant(static_cast<uint8_t>(karty))},
                              {"Cas", cas}, {"KMin", kmin}, {"Pozice", 1}});
    };
    line(p1, a, 1 | 2, 0, 77);   // yellow and red: listed among the reds with KMin
    line(p2, a, 1, 0, 0);
    // The same player also has a line for Alfa, so the team in the line decides the side, not the
    // player.
    line(p2, b, 2, 55, 0);       // minute from the low byte of Cas
    line(p1, c, 1, 0, 0);        // another team
    int dzk, hzk, dck, hck;
    data->ZapasZKCK(m, a, b, dzk, hzk, dck, hck);
    // Novák's single line with both bits counts once among the home yellows and once among the
    // home reds, giving 2 and 1.
    EXPECT_EQ((std::vector<int>{dzk, hzk, dck, hck}), (std::vector<int>{2, 1, 1, 1}));
    QString tdzk, tdck, thzk, thck;
    data->ZapasZKCKTXT(m, a, b, tdzk, tdck, thzk, thck);
    EXPECT_EQ(tdck, QStringLiteral("J.Novák (77), "));
    // Novák's yellow is counted above but not named here, because his red puts him in the other
    // text. Dvořák has neither Cas nor KMin, so no minute follows the name.
    EXPECT_EQ(tdzk, QStringLiteral("P.Dvořák, "));
    EXPECT_EQ(thck, QStringLiteral("P.Dvořák (55), "));
    EXPECT_EQ(thzk, QString());
}
