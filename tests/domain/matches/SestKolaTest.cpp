// The stored team of a round and the best rated players of a round.
#include "domain/matches/NejHraci.h"
#include "domain/matches/SestKola.h"
#include "domain/matches/SestKolaFixture.h"

namespace {

// Checks how a round's chosen team is loaded and saved, and how the best rated players of a set of
// matches are listed. The tests write players, stored positions and marks straight into the tables
// through the fixture, so loading is tested without relying on saving. Loading turns skipped
// positions into gap items, and saving turns gap items back into skipped positions.
class SestKolaTest : public SestKolaData<SezonaSestav> {};

// A suite name of its own over the same data helpers, because the test framework ties each suite
// to one fixture class.
class NejHraciTest : public SestKolaTest {};

}  // namespace

TEST_F(SestKolaTest, StoredPositionsGetOneGapItemWhereverTheySkip)
{
    const int p1 = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    const int p2 = hrac(QStringLiteral("Brož"), QStringLiteral("Petr"), a);
    const int p3 = hrac(QStringLiteral("Cibulka"), QStringLiteral("Karel"), b);
    // The gap item is recognised by this exact text together with player code 0, so the expected
    // lists are built from the function's own result.
    const QString gap = MezeraSestavyKola();
    EXPECT_EQ(gap, QStringLiteral(">      "));
    const QString adam = QStringLiteral("Adam, Jan"), broz = QStringLiteral("Brož, Petr"),
                  cibulka = QStringLiteral("Cibulka, Karel");
    struct Pripad {
        int kolo;
        std::vector<int> pozice;
        QList<TPolozkaSestavyKola> cekam;
    };
    // Positions 1, 2, 5 skip two places and still give one gap item, so the length of a hole is
    // not kept. A hole before the first stored position counts as well, as 2, 3, 4 shows.
    const Pripad pripady[] = {
        {1, {1, 3, 4}, {{adam, p1}, {gap, 0}, {broz, p2}, {cibulka, p3}}},
        {2, {1, 2, 5}, {{adam, p1}, {broz, p2}, {gap, 0}, {cibulka, p3}}},
        {3, {2, 3, 4}, {{gap, 0}, {adam, p1}, {broz, p2}, {cibulka, p3}}},
    };
    for (const Pripad& p : pripady) {
        const int kody[] = {p1, p2, p3};
        // Each case writes to its own round, so rows of earlier cases need no clean-up.
        for (int i = 0; i < 3; ++i)
            vSestave(p.kolo, p.pozice[i], kody[i]);
        EXPECT_EQ(NactiSestavuKola(session(), season, p.kolo, false), p.cekam) << "round " << p.kolo;
    }
}

TEST_F(SestKolaTest, CountIsOnePlusTheSelectionsOfEarlierRounds)
{
    const int p1 = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    const int p2 = hrac(QStringLiteral("Brož"), QStringLiteral("Petr"), a);
    vSestave(2, 1, p1);
    vSestave(5, 1, p1);
    vSestave(5, 2, p2);
    vSestave(7, 1, p1);   // a later round does not count
    // The same player in another season does not count either.
    const int jina = addSeason(sport, QStringLiteral("Liga 2023"), 2023);
    put(db(), "SestKola", {{"Soutez", jina}, {"Kolo", 1}, {"Pozice", 1}, {"Hrac", p1}});
    const QList<TPolozkaSestavyKola> kolo5 = NactiSestavuKola(session(), season, 5, true);
    ASSERT_EQ(kolo5.size(), 2);
    // Adam was chosen in round 2 and again in round 5, which makes 2x. Reading round 7 later adds
    // that round itself and gives 3x.
    EXPECT_EQ(kolo5[0].Text, QStringLiteral("Adam, Jan(2x)"));
    EXPECT_EQ(kolo5[1].Text, QStringLiteral("Brož, Petr(1x)"));
    // `value(0)` yields an empty item when the list is empty, so a failed load shows up as a wrong
    // text and not as an index out of range.
    EXPECT_EQ(NactiSestavuKola(session(), season, 2, true).value(0).Text, QStringLiteral("Adam, Jan(1x)"));
    EXPECT_EQ(NactiSestavuKola(session(), season, 7, true).value(0).Text, QStringLiteral("Adam, Jan(3x)"));
}

TEST_F(SestKolaTest, SavingReplacesOnlyTheRoundAndSkipsGaps)
{
    const int p1 = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    const int p2 = hrac(QStringLiteral("Brož"), QStringLiteral("Petr"), a);
    // The old rows hold the same two players in swapped places, so leftovers from before the save
    // would be noticed.
    vSestave(3, 1, p2);
    vSestave(3, 2, p1);
    vSestave(4, 1, p1);
    // The place in the list becomes the position: Adam gets 1, the gap uses up 2 without a row,
    // and Brož gets 3. The shortened text "Brož" does no harm, since the row stores the player's
    // code.
    UlozSestavuKola(session(), season, 3, day(2024, 5, 1),
                    {{QStringLiteral("Adam, Jan"), p1}, {MezeraSestavyKola(), 0}, {QStringLiteral("Brož"), p2}});
    EXPECT_EQ(ulozene(3), (std::vector<std::pair<int, int>>{{1, p1}, {3, p2}}));
    // The fixture stored round 3 with a date in April, so 1 May can only come from the save.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Datum FROM SestKola WHERE Soutez = ? AND Kolo = 3 AND Pozice = 3"),
                          {season})
                  .toDouble(),
              day(2024, 5, 1));
    // An empty list clears the round, while round 4 keeps its row.
    UlozSestavuKola(session(), season, 3, day(2024, 5, 1), {});
    EXPECT_TRUE(ulozene(3).empty());
    EXPECT_EQ(ulozene(4).size(), 1u);
}

// ---- best rated players ------------------------------------------------------------------------

TEST_F(NejHraciTest, DistinctTopMarksGroupThePlayers)
{
    const int z1 = addMatch(season, a, b, day(2024, 4, 1), 1, 0, 3);
    const int z2 = addMatch(season, c, a, day(2024, 4, 2), 2, 2, 3);
    const int p1 = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    const int p2 = hrac(QStringLiteral("Brož"), QStringLiteral("Petr"), b);
    const int p3 = hrac(QStringLiteral("Cibulka"), QStringLiteral("Karel"), c);
    const int p4 = hrac(QStringLiteral("Dušek"), QStringLiteral("Ivo"), c);
    struct Pripad {
        std::vector<int> znamky;   // doubled marks of p1..p4
        QStringList cekam;
    };
    // Marks are stored doubled, so 16 reads as 8, and halves are cut off: 15 gives 7 and 9 gives
    // 4. The three highest marks are taken with repeats and then grouped, so 14, 14, 12 yields two
    // groups and the player with 10 is left out. The mark stands before the first name of its
    // group, further names are indented, and an empty string separates groups. A zero mark means
    // not rated.
    const Pripad pripady[] = {
        {{16, 12, 12, 0},
         {QStringLiteral("8  Adam, Jan"), QString(), QStringLiteral("6  Brož, Petr"), QStringLiteral("    Cibulka, Karel")}},
        {{14, 14, 12, 10},   // the second value repeats the first: only two groups
         {QStringLiteral("7  Adam, Jan"), QStringLiteral("    Brož, Petr"), QString(), QStringLiteral("6  Cibulka, Karel")}},
        {{14, 14, 14, 14},
         {QStringLiteral("7  Adam, Jan"), QStringLiteral("    Brož, Petr"), QStringLiteral("    Cibulka, Karel"),
          QStringLiteral("    Dušek, Ivo")}},
        {{0, 0, 0, 0}, {}},
        {{6, 9, 12, 15},
         {QStringLiteral("7  Dušek, Ivo"), QString(), QStringLiteral("6  Cibulka, Karel"), QString(),
          QStringLiteral("4  Brož, Petr")}},
    };
    for (const Pripad& p : pripady) {
        // The matches and players serve all the cases, so the previous marks have to go before new
        // ones are written.
        db().exec(QStringLiteral("DELETE FROM SESTAVY"));
        hodnoceni(z1, 1, p1, p.znamky[0]);
        hodnoceni(z1, 2, p2, p.znamky[1]);
        hodnoceni(z2, 1, p3, p.znamky[2]);
        hodnoceni(z2, 2, p4, p.znamky[3]);
        EXPECT_EQ(NejlepsiHraciZapasu(session(), {z1, z2}), p.cekam);
    }
}
