// The balance of a season by rounds and two teams' matches against a common opponent.
#include "domain/standings/StandingsFixture.h"

#include "store/Lookups.h"
#include "platform/text/Text.h"
#include "platform/ui/StringGrid.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/standings/BilanceSout.h"
#include "ui/standings/DvaProti.h"
#include "store/Session.h"

#include <QCheckBox>
#include <QSpinBox>

namespace {

// Three teams in a fresh season; the tests add the matches and read the result from the grid row
// by row.
class BilanceSoutTest : public StandingsTest {
protected:
    void SetUp() override
    {
        StandingsTest::SetUp();
        newSeason(67);
        a = team("Alfa");
        b = team("Beta");
        c = team("Gama");
    }
    QStringList radek(StringGrid& g, int r) { return g.rowTexts(r); }
    int a = 0, b = 0, c = 0;
};

TEST_F(BilanceSoutTest, RoundsSharesAndAverageOdds)
{
    // The sixth argument is the round: this 2:0 and the 1:1 below make row 1. with one home win
    // and one draw.
    const int m1 = match(a, b, 1, 2, 0, 1);
    match(b, c, 2, 1, 1, 1);
    const int pen = match(c, a, 3, 1, 1, 2, 1 | 0x10);   // 1:1, won on penalties: a draw
    // Round 0 is shown as a dash and comes before the numbered rounds.
    match(a, c, 4, 0, 1, 0);
    match(b, a, 5, 3, 0, 3);
    // A 5:0 on neutral ground in round 3. If it were counted, that row would show two wins.
    const int neutral = match(c, b, 6, 5, 0, 3);
    TDetZapas det;
    det.Neutralni = true;
    setMatch(neutral, "Det", Ses().Data->UlozDetZapasu(det));
    // The only played match of round 4 is a play-off one, so the round gets no row at all.
    const int po = match(a, b, 7, 1, 0, 4);
    setMatch(po, "PlayOff", true);
    addMatch(s, b, c, dnes + 5, -1, -1, 4);   // not played
    TFBilanceSout w;
    QList<int> tipy;
    w.KurzTipu = [&](int zapas, double, int tip) {
        tipy << tip;
        if (zapas == m1)
            return 2.0;
        if (zapas == pen)
            return 3.5;
        // The average takes in 2.0 for a win and 3.5 for a draw. The odds of 0.9 are left out, so
        // the one loss has nothing to average and its footer cell stays empty.
        return 0.9;   // not averaged
    };
    w.ProjedSoutez(s);
    StringGrid& g = *w.Mrizka;
    EXPECT_EQ(w.Caption(), QStringLiteral("Liga 1"));
    EXPECT_EQ(radek(g, 1), (QStringList{"Kolo", "+", "=", "-"}));
    EXPECT_EQ(radek(g, 2), (QStringList{"-", "0", "0", "1"}));
    EXPECT_EQ(radek(g, 3), (QStringList{"1.", "1", "1", "0"}));
    EXPECT_EQ(radek(g, 4), (QStringList{"2.", "0", "1", "0"}));
    EXPECT_EQ(radek(g, 5), (QStringList{"3.", "1", "0", "0"}));
    EXPECT_EQ(radek(g, 6), (QStringList{"Kurs", "2,00", "3,50", ""}));
    // Shares, headings, four rounds and the odds footer make seven rows.
    EXPECT_EQ(g.rowCount(), 7);
    // Five matches count: two home wins, two draws and one loss, hence 40, 40 and 20 percent.
    EXPECT_EQ(radek(g, 0), (QStringList{"", "40%", "40%", "20%"}));
    EXPECT_TRUE(tipy.contains(3));
}

TEST_F(BilanceSoutTest, PartOfTheMatchSkipsMatchesWithoutPartScores)
{
    const int m = match(a, b, 1, 2, 2, 1);
    // The match ended 2:2, but its first part was won by the home team, so a win in the grid shows
    // that the part was read and not the final score.
    put(db(), "ROZSIR", {{"Zapas", m}, {"Kod", QStringLiteral("1")}, {"Prvni", 256}, {"Druha", 0x0202}});
    // Has no row in ROZSIR, so it is left out; counted by its 1:1 it would bring the share of wins
    // down to 50 percent.
    match(b, c, 2, 1, 1, 1);
    Ses().CurrentPartCount = 2;
    TFBilanceSout w;
    w.KurzTipu = [](int, double, int) { return 2.0; };
    w.PrvniCast->setChecked(true);
    w.ProjedSoutez(s);
    EXPECT_EQ(radek(*w.Mrizka, 2), (QStringList{"1.", "1", "0", "0"}));
    EXPECT_EQ(w.Mrizka->rowCount(), 3);   // no odds footer for parts
    EXPECT_EQ(radek(*w.Mrizka, 0), (QStringList{"", "100%", "0%", "0%"}));
}

TEST_F(BilanceSoutTest, SeasonWithoutMatchesAndMissingNextSeason)
{
    TFBilanceSout w;
    w.ProjedSoutez(s);
    EXPECT_EQ(w.Mrizka->rowCount(), 3);
    // With no matches there is nothing to divide by, and the shares stay empty instead of showing
    // 0%.
    EXPECT_EQ(radek(*w.Mrizka, 0), (QStringList{"", "", "", ""}));
    w.ZaClick();
    // There is no season to move on to, and KodS ends at -1.
    EXPECT_EQ(w.KodS, -1);
}

class DvaProtiTest : public StandingsTest {
protected:
    void SetUp() override
    {
        StandingsTest::SetUp();
        newSeason(67);
        d1 = team("Domácí");
        h1 = team("Hosté");
        sp = team("Soupeř");
    }
    // Sets up the window with the same opponent for both teams and reads it. Matches up to today
    // are taken; a start of 0 leaves the beginning open. It can be called again on the same window
    // with a narrower range.
    void otevri(TFDvaProti& w, double od = 0)
    {
        w.D1 = d1;
        w.D2 = sp;
        w.H1 = h1;
        w.H2 = sp;
        w.OdKdy = od;
        w.DoKdy = dnes;
        w.Soub = QStringLiteral("Zapasy");
        w.Nacti();
    }
    int d1 = 0, h1 = 0, sp = 0;
};

TEST_F(DvaProtiTest, BothSidesWithDrawsAfterExtraTimeAndWithoutLadder)
{
    const int m1 = match(d1, sp, 1, 1, 1);
    match(sp, d1, 2, 1, 2, 1, 1 | 0x08);   // 2:1 after extra time: a draw for both
    match(sp, h1, 3, 0, 3);
    addMatch(s, h1, sp, dnes + 3);        // later than the tipping date
    TFDvaProti w;
    otevri(w);
    EXPECT_EQ(w.Caption(), QStringLiteral("Soupeř - zápasy proti"));
    StringGrid& g = *w.GD;
    // A heading row and two matches.
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.colCount(), 3);
    EXPECT_EQ(g.rowTexts(0), (QStringList{"Datum", "Domácí", "Výsl."}));
    EXPECT_EQ(g.cells(1, 1), QStringLiteral("D. - Soupeř"));
    // Column 0 carries the match's key, so a row can be traced back to its record.
    EXPECT_EQ(g.objects(0, 1), m1);
    EXPECT_EQ(g.objects(2, 1), 2);
    EXPECT_EQ(g.cells(1, 2), QStringLiteral("Soupeř - D."));
    EXPECT_EQ(g.cells(2, 2), QStringLiteral("1:2P"));
    // The text keeps the score with a P, but the mark is 2, the same as for the 1:1 above; the
    // guests' 0:3 away win is marked 1.
    EXPECT_EQ(g.objects(2, 2), 2);
    // The selection goes to the last row.
    EXPECT_EQ(g.row(), 2);
    ASSERT_EQ(w.GH->rowCount(), 2);
    EXPECT_EQ(w.GH->cells(2, 1), QStringLiteral("0:3"));
    EXPECT_EQ(w.GH->objects(2, 1), 1);
    // From a date on.
    otevri(w, dnes - 98);
    EXPECT_EQ(w.GD->rowCount(), 2);
    // A name that is no match table reads nothing.
    w.Soub = QStringLiteral("Tymy; DROP TABLE Zapasy");
    w.Nacti();
    EXPECT_EQ(w.GD->cells(0, 1), QString());
}

TEST_F(DvaProtiTest, LadderRanksAndSurfaceAndTennisSets)
{
    seasonField("KodSport", 303);
    const int povrch = put(db(), "Povrchy", {{"Povrch", QStringLiteral("Antuka")}, {"Zkratka", QStringLiteral("A")}}, "Kod");
    seasonField("KPovrch", povrch);
    // The ladder of the main window's current season's league.
    const auto aktualni = SousedeSoutezi.AktualniSoutez;
    SousedeSoutezi.AktualniSoutez = [this] { return s; };
    const int zebr = addLadder(CompetitionLeague(Ses(), s));
    // The ranking is dated long before the match and holds only the first team, so the opponent
    // appears without a number in brackets.
    addLadderRank(addLadderSnapshot(zebr, day(1990, 1, 1)), d1, 3);
    match(d1, sp, 1, 2, 1);
    TFDvaProti w;
    otevri(w);
    // The surface adds a fourth column, which holds its abbreviation.
    ASSERT_EQ(w.GD->colCount(), 4);
    EXPECT_EQ(w.GD->cells(1, 1), QStringLiteral("D. (3) - Soupeř"));
    EXPECT_EQ(w.GD->cells(3, 1), QStringLiteral("A"));
    EXPECT_TRUE(w.GD->cells(2, 1).startsWith(QStringLiteral("2:1 (")));
    SousedeSoutezi.AktualniSoutez = aktualni;
}

}  // namespace
