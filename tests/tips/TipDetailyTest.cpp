// Page "Szczególy": the clubs' places and line-ups, the players' data and biorhythm.
#include "platform/text/Text.h"
#include "support/DialogResponder.h"
#include "tips/TipDetaily.h"
#include "tips/TipOknoTest.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The base class brings the database, one season and two teams, home and away. A test first writes
// its rows with the helpers below, then opens the window through otevri, because the page reads
// the data when it is shown.
class TipDetailyTest : public TipOknoTest {
protected:
    void SetUp() override
    {
        TipOknoTest::SetUp();
        // Both hooks are replaced by stubs that ignore their argument: one stores nothing, the
        // other answers -1 for whatever league it is asked about.
        StoreCompetitionTables = [](int) {};
        LadderOfLeague = [](int) { return -1; };
        GlobalSettings.KMesicu = 0;
        liga = db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {season}).toInt();
        sport = db().scalar(QStringLiteral("SELECT KodSport FROM Souteze WHERE \"Kod souteze\" = ?"), {season}).toInt();
        // Changes only the competitions present at this moment. A test that adds seasons later has
        // to repeat the statement for them.
        db().exec(QStringLiteral("UPDATE Souteze SET Sout = 5"));
        treti = addTeam(QStringLiteral("Třetí"), season);
        // A whole day two days ahead: 45000.6 gives 45002. Matches on it are still to come, while
        // datum - 10 and datum - 20 lie in the past.
        datum = std::floor(now()) + 2;
    }
    TTipovani* otevri(int zapas)
    {
        data->ZmenTab = true;
        TTipovani* t = OtevriTipovani(TipovaniFormNumber, souteze, season, zapas, false, false);
        if (t && t->StrSestavy) {
            t->Stranky->setCurrentWidget(t->StrSestavy);
            // The handler is called directly, since the tab widget signals only a real change of
            // page and the page must be filled in either case. Without the page the window is
            // returned as it is, so a test has to check both pointers.
            t->StrankyChange();
        }
        return t;
    }
    void snimek(int soutez, double den, int tym, int misto)
    {
        // The counter starts at 0, so the first snapshot gets code 1. The code joins the table's
        // header row to its single place row, and a new one for every call keeps the snapshots
        // apart.
        const int kod = ++snimku;
        put(db(), "SeznTab", {{"KodSouteze", soutez}, {"Datum", den}, {"Kod", kod}, {"Kolo", 0}});
        put(db(), "TabDat", {{"Kod", kod}, {"KodTymu", tym}, {"Poradi", misto}});
    }
    void hrac(int zapas, int tym, int pozice, int x, int y)
    {
        // Match 3 and position 2 give 1032. The codes stay unique as long as positions are below
        // 10.
        const int h = 1000 + zapas * 10 + pozice;
        put(db(), "HRACI", {{"Kod", h}, {"KodSport", sport}, {"Prijmeni", QStringLiteral("Hráč%1").arg(pozice)}, {"Jmeno", "A"}});
        // One number holds both coordinates: x 100 and y 10 give 25610. It can be split again only
        // while y is below 256, and 0, 0 is stored as plain 0.
        put(db(), "SESTAVY", {{"Zapas", zapas}, {"Pozice", pozice}, {"Hrac", h}, {"Tym", tym}, {"Soutez", season},
                              {"KdeJeXY", x * 256 + y}});
    }
    // Gives null when no label has that object name, and the tests use the result unchecked, so
    // the names must match those the page sets.
    QLabel* stitek(TTipovani* t, const char* jmeno) { return t->StrSestavy->findChild<QLabel*>(QString::fromLatin1(jmeno)); }
    int liga = 0, sport = 0, treti = 0, snimku = 0;
    double datum = 0;
    DialogResponder responder;
};

}  // namespace

// The number beside the player picks the letter in brackets: 4 gives R, 2 gives A and 99 gives U.
// A serve speed of 0 is left out together with its unit.
TEST(TipDetailyText, PlayerInfoAndBirth)
{
    TUdajeHrace u;
    u.Vyska = 178;
    u.Vaha = 72;
    u.Levak = 1;
    u.Podani = 198;
    EXPECT_EQ(InfoHrace(u, 4), QStringLiteral("(R) 178 cm   72 kg  (LH)  198 km/h"));
    u.Levak = -1;  // empty: neither hand
    EXPECT_EQ(InfoHrace(u, 2), QStringLiteral("(A) 178 cm   72 kg  198 km/h"));
    u.Levak = 0;
    u.Podani = 0;
    EXPECT_EQ(InfoHrace(u, 99), QStringLiteral("(U) 178 cm   72 kg  (RH)"));
    // Neither date nor place has been set yet, so the text is empty and not a lone asterisk.
    EXPECT_EQ(NarozeniHrace(u), QString());
    u.MistoNar = QStringLiteral("Brno");
    // Dates are counted in days from 30 December 1899, which makes 3 May 1990 day 32996.
    u.Narozen = double(QDate(1899, 12, 30).daysTo(QDate(1990, 5, 3)));
    EXPECT_EQ(NarozeniHrace(u), QStringLiteral("* 3.5.1990, Brno"));
}

// The place before the match comes first, then those of earlier seasons from the newest back. A
// year without a season is skipped and leaves no gap in the text.
TEST_F(TipDetailyTest, PlacesBeforeTheMatchAndOfTheSeasonsBefore)
{
    const int loni = addSeason(sport, QStringLiteral("Liga 2023"), 2023, liga);
    const int predloni = addSeason(sport, QStringLiteral("Liga 2021"), 2021, liga);  // 2022 is missing
    // Repeated because the set-up ran before these two seasons were added.
    db().exec(QStringLiteral("UPDATE Souteze SET Sout = 5"));
    const int z = addMatch(season, home, away, datum);
    snimek(season, datum - 10, home, 4);
    snimek(loni, day(2023, 5, 1), home, 2);
    snimek(predloni, day(2021, 5, 1), home, 9);
    put(db(), "INFOTYM", {{"KodTymu", home}, {"Sidlo", "Praha"}, {"Zalozeni", 1892}, {"Divaku", 19000},
                          {"Znak", QByteArray("not a picture")}});
    TTipovani* t = otevri(z);
    ASSERT_TRUE(t && t->StrSestavy);
    t->DoDatumu->setDate(ztext::dayToDate(datum));
    // The page is filled again so that it takes over the date just set.
    t->StrankyChange();
    EXPECT_EQ(stitek(t, "DZeb")->text(), QStringLiteral("Umístění:  (4) -  (2) -  (9)"));
    EXPECT_EQ(stitek(t, "SidloD")->text(), QStringLiteral("Praha"));
    EXPECT_EQ(stitek(t, "KapacitaD")->text(), QStringLiteral("(*1892) Kapacita: 19000"));
    EXPECT_TRUE(stitek(t, "ObrDom")->pixmap().isNull());  // a crest that does not decode
    // Only the home team has an INFOTYM row, so the away side's label stays empty.
    EXPECT_TRUE(stitek(t, "SidloH")->text().isEmpty());
    EXPECT_EQ(t->StrSestavy->findChild<QPushButton*>(QStringLiteral("IDom"))->text(), QStringLiteral("Domácí"));
}

// The earlier match is looked up for each team by itself, whichever side it played on. The third
// team is the opponent in both, so the two line-ups come from different matches.
TEST_F(TipDetailyTest, UnplayedFixtureShowsTheLatestEarlierLineUps)
{
    const int drivejsi = addMatch(season, treti, home, datum - 20, 1, 0);  // home played away
    const int posledni = addMatch(season, away, treti, datum - 10, 2, 2);
    hrac(drivejsi, home, 1, 100, 10);
    hrac(drivejsi, home, 2, 0, 0);  // no place yet: placed automatically
    hrac(posledni, away, 1, 120, 20);
    const int z = addMatch(season, home, away, datum);
    TTipovani* t = otevri(z);
    ASSERT_TRUE(t && t->StrSestavy);
    // Two home players and one away player; the one stored without a place is counted too.
    EXPECT_EQ(t->KolikRozestaveno, 3);
    EXPECT_TRUE(t->StrSestavy->PodHristem->isVisibleTo(t->StrSestavy));
    EXPECT_EQ(t->StrSestavy->PomSest->count(), 1);  // the last side listed: the away team's
    // A pair that is not the fixture's: no pitch.
    t->Hoste->setCurrentIndex(t->Hoste->findData(treti));
    // The pair is now home against the third team, which is not the opened match, so the count has
    // to fall from 3 back to 0.
    t->StrankyChange();
    EXPECT_EQ(t->KolikRozestaveno, 0);
    EXPECT_FALSE(t->StrSestavy->PodHristem->isVisibleTo(t->StrSestavy));
}

// With Hraci set to 1 for the sport, the page takes its data from Infoteni, and the labels that
// show a club's town and ground hold birth and build instead.
TEST_F(TipDetailyTest, PlayersDataAndBiorhythm)
{
    db().exec(QStringLiteral("UPDATE SPORTY SET Hraci = 1 WHERE Kod = ?"), {sport});
    put(db(), "Infoteni", {{"KodTymu", home}, {"Narozen", day(1990, 5, 3)}, {"MistoNar", "Brno"}, {"Vyska", 185}});
    put(db(), "Infoteni", {{"KodTymu", away}, {"Vyska", 170}});
    const int z = addMatch(season, home, away, datum);
    TTipovani* t = otevri(z);
    ASSERT_TRUE(t && t->StrSestavy);
    EXPECT_EQ(stitek(t, "SidloD")->text(), QStringLiteral("* 3.5.1990, Brno"));
    // Only the height is stored, so weight, hand and serve leave nothing behind in the text.
    EXPECT_EQ(stitek(t, "KapacitaD")->text(), QStringLiteral("185 cm"));
    EXPECT_TRUE(stitek(t, "KondD")->isVisibleTo(t->StrSestavy));
    EXPECT_TRUE(stitek(t, "KondD")->text().startsWith(QStringLiteral("Kondiciogram: F: ")));
    EXPECT_FALSE(stitek(t, "KondH")->isVisibleTo(t->StrSestavy));  // no birth date
    EXPECT_FALSE(t->StrSestavy->PodHristem->isVisibleTo(t->StrSestavy));
    EXPECT_TRUE(stitek(t, "CtyrD")->text().startsWith(QStringLiteral("D: ")));
    EXPECT_FALSE(t->StrSestavy->Strana[0].Proh->isVisibleTo(t->StrSestavy));
}
