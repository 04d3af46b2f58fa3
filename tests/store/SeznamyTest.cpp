// The teams buffer: buckets, the iterator, loading a season with its names, strengths and
// extra values, group flags, names for narrow columns and the write-back of places.
#include "store/Changes.h"
#include "support/TestData.h"
#include "support/StatementCounter.h"

#include "store/SportPom.h"
#include "store/Seznamy.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "store/Session.h"

#include <cstddef>
#include <gtest/gtest.h>

namespace {

// Drives one teams buffer against a football season set up for each test. Teams are registered in
// TYMSESK and joined to the season in Tymy, NactiTymy reads them into buckets by code and by name,
// and the tests look them up, iterate over them or change them. ZapisPoradiTymu writes places and
// bracket positions back. The buffer remembers which season it holds, so rows changed after a load
// stay invisible to it until something forces a reload.
class TeamsBufferTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Fotbal"));
        season = addSeason(sport, QStringLiteral("1. liga 2024/25"), 2024);
    }

    // A registered team with a chosen code, in `soutez` when given.
    int team(int kod, const QString& name, int soutez = 0, int seskupeni = 1, int narodnost = 0)
    {
        // Being registered and being in a season are separate rows. Without soutez the team exists
        // but is in no season, which the pair test uses for its two players.
        put(db(), "TYMSESK", {{"Kod", kod}, {"TYM", name}, {"Seskupeni", seskupeni}, {"Narodnost", narodnost}});
        if (soutez)
            put(db(), "Tymy", {{"Soutez", soutez}, {"KodTymu", kod}});
        return kod;
    }
    void setTymy(int kod, const char* field, const QVariant& v)
    {
        // Works on the fixture's own season, so a team joined to another season is not touched.
        db().exec(QStringLiteral("UPDATE Tymy SET %1 = ? WHERE Soutez = ? AND KodTymu = ?").arg(QLatin1String(field)),
                  {v, season, kod});
    }
    QStringList walk(bool vSezone)
    {
        QStringList r;
        // The number of calls is fixed and does not stop at the end of the list, so the results
        // also show what the iterator gives once it is past the last team.
        for (int i = 0; i < 11; ++i) {
            // The code starts at -1 so that a call which forgot to set it would show up. The
            // expected lists have 0 wherever there is no team.
            int kt = -1;
            const QString jmeno = buf.VratDalsiTymSouteze(i == 0, vSezone, kt);
            r << jmeno + QStringLiteral("/%1").arg(kt);
        }
        return r;
    }

    int sport = 0, season = 0;
    TBufTymy buf{Ses()};
};

// Codes go by the remainder of 100 plus one, so 12 and 112 share bucket 13. Names add up their
// first two characters: A and b are 65 + 98 = 163, which gives 64, a single A gives 66 and an
// empty name 0. One table holds the heads of both kinds of chain.
TEST_F(TeamsBufferTest, Buckets)
{
    EXPECT_EQ(TBufTymy::VratIndexKodu(12), 13);
    EXPECT_EQ(TBufTymy::VratIndexKodu(112), 13);
    EXPECT_EQ(TBufTymy::VratIndexKodu(-5), 0);
    EXPECT_EQ(TBufTymy::VratIndexJmena(QStringLiteral("Ab")), 64);
    EXPECT_EQ(TBufTymy::VratIndexJmena(QStringLiteral("A")), 66);
    EXPECT_EQ(TBufTymy::VratIndexJmena(QString()), 0);
    // 16-bit code units: "Žď" = 381 + 271.
    EXPECT_EQ(TBufTymy::VratIndexJmena(QStringLiteral("Žď")), (381 + 271) % 100 + 1);

    team(12, QStringLiteral("Ab"), season);
    team(112, QStringLiteral("Sparta"), season);
    buf.NactiTymy(season);
    ASSERT_NE(buf.VratInfoOTymuPodleKodu(12), nullptr);
    ASSERT_NE(buf.VratInfoOTymuPodleKodu(112), nullptr);
    EXPECT_EQ(buf.VratInfoOTymuPodleKodu(112)->Nazev, QStringLiteral("Sparta"));
    // Code 212 belongs to the same bucket as the two loaded teams, so the lookup must compare the
    // code itself and not return whatever the bucket holds.
    EXPECT_EQ(buf.VratInfoOTymuPodleKodu(212), nullptr);
    EXPECT_EQ(buf.TabProTymyAKody[13].Kod->Kod, 12);
    EXPECT_EQ(buf.TabProTymyAKody[13].Kod->DalsiKod->Kod, 112);
    EXPECT_EQ(buf.TabProTymyAKody[64].Jmeno->Kod, 12);
    EXPECT_EQ(buf.TymuSOuteze, 2);
}

TEST_F(TeamsBufferTest, IteratorWalksBucketsThenLoadOrder)
{
    // The first call starts the walk and answers OK with code 0 before any team, even on an empty
    // buffer. A caller has to skip that entry. An empty name with code 0 marks the end.
    EXPECT_EQ(walk(true).mid(0, 3), (QStringList{"OK/0", "/0", "/0"}));
    team(112, QStringLiteral("C"), season);
    team(12, QStringLiteral("B"), season);
    team(5, QStringLiteral("A"), season);
    buf.NactiTymy(season);
    // Team 5 is in bucket 6, ahead of bucket 13 with 12 and 112. These two come in code order
    // although 112 was added to the database first.
    EXPECT_EQ(walk(true).mid(0, 6), (QStringList{"OK/0", "A/5", "B/12", "C/112", "/0", "/0"}));

    // Teams out of the season are skipped only when asked.
    buf.ZrusTymyZeSezony();
    EXPECT_EQ(buf.NactenyTymyZeSouteze, -1);
    // Leaving the season drops the statistics but keeps the teams themselves, so names can still
    // be looked up. Anyone who reads Statistika must be ready for null here.
    EXPECT_EQ(buf.VratInfoOTymuPodleKodu(5)->Statistika, nullptr);
    EXPECT_EQ(walk(true).mid(0, 2), (QStringList{"OK/0", "/0"}));
    EXPECT_EQ(walk(false).mid(0, 5), (QStringList{"OK/0", "A/5", "B/12", "C/112", "/0"}));

    buf.ZrusTymy();
    EXPECT_EQ(walk(false).mid(0, 2), (QStringList{"OK/0", "/0"}));
}

TEST_F(TeamsBufferTest, LoadedSeasonIsNotReadAgainButAGroupReloadIs)
{
    team(5, QStringLiteral("Slavia"), season);
    buf.NactiTymy(season);
    // The name is changed straight in the table, so the buffer can learn of it only by reading
    // again.
    db().exec(QStringLiteral("UPDATE TYMSESK SET TYM = 'Slavie' WHERE Kod = 5"));
    {
        StatementCounter counter(db());
        buf.NactiTymy(season);
        // Season 0 is ignored as well: it neither runs a statement nor clears what is loaded.
        buf.NactiTymy(0);
        EXPECT_EQ(counter.take(), 0);
    }
    EXPECT_EQ(buf.VratInfoOTymuPodleKodu(5)->Nazev, QStringLiteral("Slavia"));
    // Reads the teams anew even though the season is the same, and this is how the changed name
    // gets in.
    buf.NactiTymySkup(-1, season);
    EXPECT_EQ(buf.VratInfoOTymuPodleKodu(5)->Nazev, QStringLiteral("Slavie"));
}

TEST_F(TeamsBufferTest, NamesOfTheSeason)
{
    put(db(), "NAROD", {{"Kod", 9}, {"Narodnost", QStringLiteral("Německo")}, {"Zkratka", QStringLiteral("GER")}});
    put(db(), "SESKUPEN", {{"Kod seskupeni", 7}, {"Nazev", QStringLiteral("Čtyřhry")}, {"Ctyrhry", true}});
    team(1, QString(), season);
    team(2, QStringLiteral("Bayern"), season, 1, 9);
    team(3, QStringLiteral("Dynamo Praha"), season);
    team(4, QStringLiteral("Bohemians"), season);
    // The two players are registered but not in the season. They are there just to give the pair,
    // team 5, its name.
    team(31, QStringLiteral("Novák, Jan"));
    team(32, QStringLiteral("Dvořák, Petr"));
    team(5, QStringLiteral("pár"), season, 7);
    put(db(), "Ctyrhry", {{"KodDvojky", 5}, {"Prvni", 31}, {"Druhy", 32}});
    // The flag tells the load to look for a name of another period. Team 3 has a row that covers
    // the season, team 4 has one that ended in 2001 and so keeps its own name.
    db().exec(QStringLiteral("UPDATE TYMSESK SET Jmeno = 1 WHERE Kod IN (3, 4)"));
    // This date decides which period applies. 1 August 2024 lies in the years 2020 to 2030 and not
    // in 1960 to 1990, so team 3 is called Dukla Praha.
    db().exec(QStringLiteral("UPDATE Souteze SET MinDatum = ? WHERE \"Kod souteze\" = ?"), {day(2024, 8, 1), season});
    put(db(), "ZMENJMEN", {{"KodTymu", 3}, {"Nove", QStringLiteral("Dukla")}, {"OdKdy", day(1960, 1, 1)},
                           {"DoKdy", day(1990, 1, 1)}});
    put(db(), "ZMENJMEN", {{"KodTymu", 3}, {"Nove", QStringLiteral("Dukla Praha")}, {"OdKdy", day(2020, 1, 1)},
                           {"DoKdy", day(2030, 1, 1)}});
    // Team 4 has the flag but no row that covers the season.
    put(db(), "ZMENJMEN", {{"KodTymu", 4}, {"Nove", QStringLiteral("Bohemka")}, {"OdKdy", day(2000, 1, 1)},
                           {"DoKdy", day(2001, 1, 1)}});
    // Set before the load, because the country is already part of the stored Nazev.
    Ses().Settings.NarTen = true;
    buf.NactiTymy(season);

    EXPECT_EQ(buf.VratInfoOTymuPodleKodu(1)->Nazev, QStringLiteral("???"));
    EXPECT_EQ(buf.VratInfoOTymuPodleKodu(2)->Nazev, QStringLiteral("Bayern (GER)"));
    EXPECT_EQ(buf.VratInfoOTymuPodleKodu(3)->Nazev, QStringLiteral("Dukla Praha"));
    EXPECT_EQ(buf.VratInfoOTymuPodleKodu(4)->Nazev, QStringLiteral("Bohemians"));
    EXPECT_EQ(buf.VratInfoOTymuPodleKodu(5)->Nazev, data->VratDvojici(5));
    EXPECT_TRUE(buf.VratInfoOTymuPodleKodu(5)->Nazev.contains(QStringLiteral(" / ")));
    EXPECT_FALSE(buf.NezmenenNazev);
    // The season mixes groupings 1 and 7, and 0 says that there is no common one. A season with a
    // single grouping gives its number instead.
    EXPECT_EQ(buf.JSeskupeni, 0);
    EXPECT_EQ(buf.NactenyTymyZLigy, CompetitionLeague(Ses(), season));

    // The text is given a recognisable value first, to show that a failed lookup leaves the
    // caller's variable as it was.
    QString jmeno = QStringLiteral("beze změny");
    EXPECT_FALSE(buf.VratJmenoZDoby(4, jmeno, day(2024, 8, 1)));
    EXPECT_EQ(jmeno, QStringLiteral("beze změny"));
    // The period is chosen by the date passed in and not by the loaded season, so 1970 finds the
    // older name.
    EXPECT_TRUE(buf.VratJmenoZDoby(3, jmeno, day(1970, 5, 5)));
    EXPECT_EQ(jmeno, QStringLiteral("Dukla"));
}

TEST_F(TeamsBufferTest, OneGroupingIsKept)
{
    team(5, QStringLiteral("A"), season, 3);
    team(6, QStringLiteral("B"), season, 3);
    buf.NactiTymy(season);
    EXPECT_EQ(buf.JSeskupeni, 3);
    EXPECT_TRUE(buf.NezmenenNazev);
}

TEST_F(TeamsBufferTest, StrengthsAndExtraValues)
{
    // Sila and SilaStart are the 21st and 22nd small integers of a block.
    EXPECT_EQ(offsetof(StatistikaProstredi, Sila), 20 * sizeof(int16_t));
    // The positions are part of what other code relies on: entry 20 starts at byte 40 and entry 21
    // at byte 42. A field put in before them would shift both and fail here.
    EXPECT_EQ(offsetof(StatistikaProstredi, SilaStart), 21 * sizeof(int16_t));

    team(5, QStringLiteral("A"), season);
    team(6, QStringLiteral("B"), season);
    setTymy(5, "VychSila", 1001);
    setTymy(5, "VychSilaD", 40);
    setTymy(5, "VychSilaV", 30);
    setTymy(5, "Misto", 2);
    setTymy(5, "Pavouk", -999);
    // Team 6 alone gets a row of extra values, so team 5 shows the state without one: NaVic false
    // and no forced place.
    put(db(), "NaVic", {{"Soutez", season}, {"Tym", 6}, {"Zapasu", 3}, {"Vyher", 2}, {"Remiz", 1}, {"Proher", 0},
                        {"Dali", 7}, {"Dostali", 2}, {"Bodu", 7}, {"Poradi", 4}});
    buf.NactiTymy(season);

    const JedenTym* a = buf.VratInfoOTymuPodleKodu(5);
    ASSERT_NE(a->Statistika, nullptr);
    // Above 1000 a strength is none, but the reset after loading starts from SilaStart.
    EXPECT_EQ(a->Statistika->Bil[0].Sila, 1001);
    EXPECT_EQ(a->Statistika->Bil[0].SilaStart, 1001);
    // The three strength columns go to the three blocks: VychSila to 0, VychSilaD to 1 and
    // VychSilaV to 2.
    EXPECT_EQ(a->Statistika->Bil[1].Sila, 40);
    EXPECT_EQ(a->Statistika->Bil[2].SilaStart, 30);
    EXPECT_EQ(a->Poradi, 2);
    EXPECT_EQ(a->Pavouk, -999);
    EXPECT_FALSE(a->NaVic);
    EXPECT_EQ(a->Statistika->VynutPoradi, 0);

    const JedenTym* b = buf.VratInfoOTymuPodleKodu(6);
    EXPECT_TRUE(b->NaVic);
    EXPECT_EQ(b->Statistika->BodyNaVic.Zapasu, 3);
    EXPECT_EQ(b->Statistika->BodyNaVic.Remiz, 1);
    EXPECT_EQ(b->Statistika->BodyNaVic.Dali, 7);
    EXPECT_EQ(b->Statistika->BodyNaVic.Bodu, 7);
    EXPECT_EQ(b->Statistika->BodyNaVic.Poradi, 4);
    // The place in the extra values also becomes the forced place. Team 5 has place 2 from Misto,
    // which goes to Poradi and forces nothing.
    EXPECT_EQ(b->Statistika->VynutPoradi, 4);
    EXPECT_TRUE(b->VSezone);
}

// A strength of 1001 is above the limit and is not taken over at first. Finding it in Sila proves
// the order of the two steps: had the reset come first, there would have been no starting value
// for it to copy.
TEST_F(TeamsBufferTest, TheEngineResetRunsAfterTheStrengths)
{
    team(5, QStringLiteral("A"), season);
    setTymy(5, "VychSila", 1001);
    buf.NactiTymy(season);
    // The reset restores the starting strength that the strengths left out.
    EXPECT_EQ(buf.VratInfoOTymuPodleKodu(5)->Statistika->Bil[0].Sila, 1001);
}

TEST_F(TeamsBufferTest, NameInASeason)
{
    team(5, QStringLiteral("Slavia"), season);
    const int jina = addSeason(sport, QStringLiteral("jiná"));
    team(6, QStringLiteral("Baník"), jina);
    buf.NactiTymy(season);
    EXPECT_EQ(buf.VratJmenoTymuSout(season, 5), QStringLiteral("Slavia"));
    // Code 0 means no team and gives an empty name, unlike an unknown code, which raises an error.
    EXPECT_EQ(buf.VratJmenoTymuSout(season, 0), QString());
    // Team 6 is not among the loaded teams, yet its name is found, so the lookup does not end at
    // the buffer.
    EXPECT_EQ(buf.VratJmenoTymuSout(jina, 6), QStringLiteral("Baník"));
    EXPECT_EQ(buf.VratJmenoTymu(6), QStringLiteral("Baník"));
    // A try block is used because the message is checked too, which EXPECT_THROW cannot do. The
    // failure line is reached only when nothing was thrown.
    try {
        buf.VratJmenoTymuSout(season, 4242);
        ADD_FAILURE() << "no error raised";
    } catch (const Vyj& e) {
        EXPECT_EQ(e.Zprava(), QStringLiteral("Tým 4242 nebyl nalezen"));
    }
    // While the program is closing, the same unknown team gives a text in place of the exception.
    Ses().Run.Closing = true;
    EXPECT_EQ(buf.VratJmenoTymuSout(season, 4242), QStringLiteral("Je porušen soubor s týmy - zkontrolujte integritu dat."));
}

TEST_F(TeamsBufferTest, ShortNamesForNarrowColumns)
{
    put(db(), "NAROD", {{"Kod", 2}, {"Narodnost", QStringLiteral("Česko")}, {"Zkratka", QStringLiteral("CZE")}});
    team(5, QStringLiteral("Novák, Jan"), season, 1, 2);
    team(6, QStringLiteral("Novák, J. / Dvořák, P."), season);
    Ses().Settings.NarTen = true;
    // This setting permits shortening. The last argument then picks the form: 3 cuts the first
    // name to a letter and leaves out the country, 1 gives the full name with the country. The
    // pair's name is already short and comes back unchanged.
    Ses().Settings.PlnaKolo = true;
    buf.NactiTymy(season);

    EXPECT_EQ(buf.VratJmenoTymASout(season, 5, 3), QStringLiteral("Novák, J."));
    EXPECT_EQ(buf.VratJmenoTym(5, 3), QStringLiteral("Novák, J."));
    EXPECT_EQ(buf.VratJmenoTymASout(season, 5, 1), QStringLiteral("Novák, Jan (CZE)"));
    EXPECT_EQ(buf.VratJmenoTym(5, 1), QStringLiteral("Novák, Jan (CZE)"));
    EXPECT_EQ(buf.VratJmenoTymASout(season, 6, 2), QStringLiteral("Novák, J. / Dvořák, P."));
    // The country is missing from the short form although the setting is on, so this checks that
    // the call left the setting as it found it.
    EXPECT_TRUE(Ses().Settings.NarTen);

    // The country flag comes back also when the name cannot be given.
    EXPECT_THROW(buf.VratJmenoTymASout(season, 4242, 2), Vyj);
    EXPECT_TRUE(Ses().Settings.NarTen);

    Ses().Settings.PlnaKolo = false;
    // With shortening not permitted, the same argument 3 returns the full name with the country.
    EXPECT_EQ(buf.VratJmenoTym(5, 3), QStringLiteral("Novák, Jan (CZE)"));
}

TEST_F(TeamsBufferTest, PlacesAndBracketPositionsWrittenBack)
{
    team(5, QStringLiteral("A"), season);
    team(6, QStringLiteral("B"), season);
    buf.NactiTymy(season);
    team(7, QStringLiteral("C"), season);  // joined after loading
    // The buffer knows nothing of this team, so its stored place 9 must survive a write of the
    // whole season.
    setTymy(7, "Misto", 9);
    buf.VratInfoOTymuPodleKodu(5)->Poradi = 2;
    buf.VratInfoOTymuPodleKodu(6)->Poradi = 1;
    buf.VratInfoOTymuPodleKodu(6)->Pavouk = -1000;
    // The second argument picks what is written: true stores the places and leaves the bracket
    // positions, false does the reverse. So -1000 is not in the table until the second call, and
    // Misto stays at 1 after it.
    buf.ZapisPoradiTymu(season, true);
    auto tymy = [&](const char* f, int kod) {
        return db().scalar(QStringLiteral("SELECT %1 FROM Tymy WHERE Soutez = ? AND KodTymu = ?").arg(QLatin1String(f)),
                           {season, kod}).toInt();
    };
    EXPECT_EQ(tymy("Misto", 5), 2);
    EXPECT_EQ(tymy("Misto", 6), 1);
    EXPECT_EQ(tymy("Misto", 7), 9);
    EXPECT_EQ(tymy("Pavouk", 6), 0);
    buf.ZapisPoradiTymu(season, false);
    EXPECT_EQ(tymy("Pavouk", 6), -1000);
    EXPECT_EQ(tymy("Misto", 6), 1);

    // Another season is left alone.
    buf.VratInfoOTymuPodleKodu(5)->Poradi = 8;
    // The season asked for is not the one in the buffer, so nothing is written and the changed
    // place 8 does not reach the table.
    buf.ZapisPoradiTymu(season + 1, true);
    EXPECT_EQ(tymy("Misto", 5), 2);
}

// Written positions reach a cursor already standing in the season (its rows read before the
// write), an empty column is filled, an unchanged season moves no change stamp, and a value
// too big for the column is refused with nothing written.
TEST_F(TeamsBufferTest, BracketPositionsWriteBackSeenByCursors)
{
    team(5, QStringLiteral("A"), season);
    team(6, QStringLiteral("B"), season);
    team(7, QStringLiteral("C"), season);
    setTymy(7, "Pavouk", QVariant());
    buf.NactiTymy(season);
    zdb::Table& t = data->TabTymy;
    // Puts the shared cursor on the first team of the season, so that it is already standing there
    // when the write goes past it.
    RangeSeasonTeams(t, season);
    EXPECT_EQ(t.field(QStringLiteral("KodTymu")).asInt(), 5);
    buf.VratInfoOTymuPodleKodu(6)->Pavouk = -999;
    // Zero in the buffer against an empty column still counts as a difference, and the column has
    // to be filled.
    buf.VratInfoOTymuPodleKodu(7)->Pavouk = 0;
    const quint64 pred = t.changeStamp();
    buf.ZapisPoradiTymu(season, false);
    EXPECT_NE(t.changeStamp(), pred);
    t.next();
    EXPECT_EQ(t.field(QStringLiteral("KodTymu")).asInt(), 6);
    // The cursor moves on to a row it could have read before the write, and must still show the
    // new value. That is why the change stamp has to move when something is written.
    EXPECT_EQ(t.field(QStringLiteral("Pavouk")).asInt(), -999);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Tymy WHERE Soutez = ? AND Pavouk IS NULL"), {season})
                  .toInt(),
              0);

    const quint64 znovu = t.changeStamp();
    buf.ZapisPoradiTymu(season, false);
    EXPECT_EQ(t.changeStamp(), znovu);

    // This value is acceptable by itself and belongs to the team that comes first. It must not be
    // stored either, because the value for team 6 makes the whole write fail.
    buf.VratInfoOTymuPodleKodu(5)->Pavouk = -998;
    buf.VratInfoOTymuPodleKodu(6)->Pavouk = 40000;
    EXPECT_THROW(buf.ZapisPoradiTymu(season, false), zdb::DbError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Pavouk FROM Tymy WHERE Soutez = ? AND KodTymu = 5"), {season}).toInt(),
              0);
}

TEST_F(TeamsBufferTest, SeasonTeamsRange)
{
    team(5, QStringLiteral("A"), season);
    team(7, QStringLiteral("B"), season);
    const int jina = addSeason(sport, QStringLiteral("jiná"));
    // Code 6 lies between the two codes of the season, so a range that went by code alone would
    // let it in.
    team(6, QStringLiteral("C"), jina);
    zdb::Table& t = data->TabTymy;
    RangeSeasonTeams(t, season);
    QList<int> kody;
    for (; !t.eof(); t.next())
        kody << t.field(QStringLiteral("KodTymu")).asInt();
    EXPECT_EQ(kody, (QList<int>{5, 7}));
}

TEST_F(TeamsBufferTest, GroupFlags)
{
    team(5, QStringLiteral("A"), season);
    team(6, QStringLiteral("B"), season);
    team(7, QStringLiteral("C"), season);
    put(db(), "SkupTymy", {{"KodSkupiny", 11}, {"KodTymu", 5}, {"Bodu", 3}});
    put(db(), "SkupTymy", {{"KodSkupiny", 11}, {"KodTymu", 6}, {"Bodu", 1}});
    // Team 99 is in the group but not in the season. The marking has to pass over it, since the
    // buffer has no entry to mark.
    put(db(), "SkupTymy", {{"KodSkupiny", 11}, {"KodTymu", 99}, {"Bodu", 1}});
    put(db(), "SkupTymy", {{"KodSkupiny", 12}, {"KodTymu", 7}, {"Bodu", 2}});
    buf.NactiTymySkup(11, season);
    EXPECT_TRUE(buf.VratInfoOTymuPodleKodu(5)->VeSkupine);
    EXPECT_EQ(buf.VratInfoOTymuPodleKodu(5)->BodSkup, 3);
    EXPECT_FALSE(buf.VratInfoOTymuPodleKodu(7)->VeSkupine);

    // Marking another group first takes back the old marks and points, otherwise team 5 would
    // remain in the group with its 3 points.
    buf.OznacTymySkup(12, season);
    EXPECT_FALSE(buf.VratInfoOTymuPodleKodu(5)->VeSkupine);
    EXPECT_EQ(buf.VratInfoOTymuPodleKodu(5)->BodSkup, 0);
    EXPECT_TRUE(buf.VratInfoOTymuPodleKodu(7)->VeSkupine);
    EXPECT_EQ(buf.VratInfoOTymuPodleKodu(7)->BodSkup, 2);

    TBufTymy jiny{Ses()};
    // On an empty buffer the call loads the season itself before it marks the teams.
    jiny.OznacTymySkup(11, season);
    EXPECT_EQ(jiny.NactenyTymyZeSouteze, season);
    EXPECT_TRUE(jiny.VratInfoOTymuPodleKodu(6)->VeSkupine);
}

TEST_F(TeamsBufferTest, ListsOfTheSeasonsTeams)
{
    team(112, QStringLiteral("C"), season);
    team(5, QStringLiteral("A"), season);
    buf.NactiTymy(season);
    TCodedList seznam;
    // Takes the teams in the iterator's order, 5 ahead of 112, and leaves out its opening OK
    // entry. Texts and Codes run in parallel, so one index serves both.
    FillCompetitionTeams(seznam, buf);
    EXPECT_EQ(seznam.Texts, (QStringList{"A", "C"}));
    EXPECT_EQ(seznam.Codes, (QList<int>{5, 112}));
}

TEST_F(TeamsBufferTest, BrokenSeasonRowStopsTheLoadAndKeepsWhatWasRead)
{
    team(5, QStringLiteral("A"), season);
    team(6, QStringLiteral("B"), season);
    // The load goes by code, 5, 6, 50, 60, and stops at this row. The two teams before it remain
    // usable, while 60 is not reached.
    put(db(), "Tymy", {{"Soutez", season}, {"KodTymu", 50}});  // no such team
    team(60, QStringLiteral("D"), season);
    QStringList zpravy;
    QObject::connect(&session().Changed, &Changes::problemFound, [&](const QString& t, int druh) {
        zpravy << t;
        EXPECT_EQ(druh, 1);  // a warning
    });
    buf.NactiTymy(season);
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Je porušen soubor s týmy - zkontrolujte integritu dat.. Soutěž 1. liga 2024/25")});
    EXPECT_EQ(buf.TymuSOuteze, 2);
    EXPECT_NE(buf.VratInfoOTymuPodleKodu(6), nullptr);
    EXPECT_EQ(buf.VratInfoOTymuPodleKodu(60), nullptr);
    // The season is recorded as loaded in spite of the break, so a plain NactiTymy for it would
    // not read it again.
    EXPECT_EQ(buf.NactenyTymyZeSouteze, season);

    TBufTymy zadny{Ses()};
    zadny.NactiTymy(4242);
    EXPECT_EQ(zadny.TymuSOuteze, 0);
    // -1 means that no team was read, as opposed to 0 for mixed groupings.
    EXPECT_EQ(zadny.JSeskupeni, -1);
}

}  // namespace
