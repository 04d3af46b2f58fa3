// The ladder lookups over a small fixture: a preceding ladder, the ladder under test with seven
// weekly snapshots, and a later ladder.
#include "store/ATPPoradi.h"

#include "store/Lookups.h"
#include "platform/text/Clock.h"
#include "support/StatementCounter.h"
#include "support/TestData.h"
#include "store/Session.h"

#include <functional>

namespace {

class ATPPoradiTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        Ses().RankLookupLimited = 0;

        A = addTeam(QStringLiteral("Alfa"));
        B = addTeam(QStringLiteral("Beta"));
        C = addTeam(QStringLiteral("Gama"));
        X = addTeam(QStringLiteral("Xena"));
        Z = addTeam(QStringLiteral("Zeta"));
        N = addTeam(QStringLiteral("Nikdo"));

        // The ladder before: its only snapshot holds X, the last row before the ladder under test.
        P = ladder(5, "Předchozí");
        const int p1 = snapshot(P, day(2019, 12, 30));
        entry(p1, X, 77, 1.0);

        L = ladder(7, "ATP");
        for (int i = 0; i < 7; ++i)
            S[i] = snapshot(L, day(2020, 1, 6) + 7 * i);
        for (int i = 0; i < 7; ++i)
            entry(S[i], A, 10 - i, 1000 + 100 * i + 0.9);  // ranks 10 .. 4
        entry(S[4], B, 20, 200);  // two snapshots before the last
        entry(S[1], C, 30, 300);  // five snapshots before the last
        entry(S[5], Z, 12, 120);
        entry(S[6], Z, 0, 0);     // no rank in the last snapshot

        // A later ladder holding Z's last entry of all.
        const int later = ladder(9, "WTA");
        entry(snapshot(later, day(2020, 1, 1)), Z, 3, 30);
    }
    void TearDown() override
    {
        Ses().RankLookupLimited = 0;
        DataTest::TearDown();
    }

    int ladder(int liga, const char* nazev)
    {
        return put(db(), "SeznZebr", {{"Liga", liga}, {"Nazev", QString::fromUtf8(nazev)}}, "Kod");
    }
    int snapshot(int zebr, double datum) { return put(db(), "ZebrDat", {{"Kod", zebr}, {"Datum", datum}}, "Serie"); }
    void entry(int serie, int tym, int poradi, double body)
    {
        put(db(), "Zebricek", {{"Serie", serie}, {"KodTymu", tym}, {"Poradi", poradi}, {"Body", body}});
    }
    double snapshotDate(int i) const { return day(2020, 1, 6) + 7 * i; }

    int A = 0, B = 0, C = 0, X = 0, Z = 0, N = 0, P = 0, L = 0;
    int S[7] = {};
};

TEST_F(ATPPoradiTest, LadderOfALeague)
{
    EXPECT_EQ(Ses().Ladders->JeZebricek(7), L);
    EXPECT_EQ(Ses().Ladders->JeZebricek(7), L);  // answered again from memory
    EXPECT_EQ(Ses().Ladders->JeZebricek(5), P);
    EXPECT_EQ(Ses().Ladders->JeZebricek(42), -1);
    // A ladder made for the league is seen at once, also right after the same question.
    EXPECT_EQ(Ses().Ladders->JeZebricek(42), -1);
    const int nova = ladder(42, "Nová");
    EXPECT_EQ(Ses().Ladders->JeZebricek(42), nova);
}

TEST_F(ATPPoradiTest, RankAtADate)
{
    struct Case {
        const char* what;
        int tym;
        double datum;
        bool omezeno;
        int poradi;
        double body;
    };
    const double last = snapshotDate(6);
    const std::vector<Case> cases = {
        {"after the latest snapshot", A, day(2021, 5, 5), false, 4, 1600.9},
        {"on the latest snapshot", A, last, false, 4, 1600.9},
        {"equal to a snapshot's date", A, snapshotDate(2), false, 8, 1200.9},
        {"a time part on that day", A, snapshotDate(2) + 0.5, false, 8, 1200.9},
        {"between two snapshots", A, snapshotDate(2) + 3, false, 8, 1200.9},
        {"the day before a snapshot", A, snapshotDate(2) - 1, false, 9, 1100.9},
        {"two snapshots earlier", B, last, false, 20, 200},
        {"two snapshots earlier, limited", B, last, true, 20, 200},
        {"five snapshots earlier", C, last, false, 30, 300},
        {"five snapshots earlier, limited", C, last, true, 0, 0},
        {"four snapshots earlier, limited", C, snapshotDate(5), true, 30, 300},
        {"before the first snapshot: the team's first entry", A, day(2020, 1, 1), false, 10, 1000.9},
        {"before the first snapshot, limited", A, day(2020, 1, 1), true, 0, 0},
        // X's only entry is the preceding ladder's last row: the scan stops at the ladder's start.
        {"never into the preceding ladder", X, snapshotDate(0), true, 0, 0},
        {"rank 0 stored is the answer", Z, last, false, 0, 0},
        {"rank 0 stored, limited", Z, last, true, 0, 0},
        {"earlier rank of that team", Z, snapshotDate(5), false, 12, 120},
        {"a team without entries", N, last, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ses().RankLookupLimited = c.omezeno ? 1 : 0;
        double body = -1;
        EXPECT_EQ(Ses().Ladders->VratPoradi(L, c.tym, c.datum, &body), c.poradi);
        EXPECT_DOUBLE_EQ(body, c.body);
        EXPECT_EQ(Ses().Ladders->VratPoradi(L, c.tym, c.datum), c.poradi);
    }
    Ses().RankLookupLimited = 0;
    EXPECT_EQ(Ses().Ladders->VratPoradi(-1, A, last), 0);
    // A ladder of no snapshots: nothing, though other ladders rank the team.
    const int prazdny = ladder(8, "Prázdný");
    EXPECT_EQ(Ses().Ladders->VratPoradi(prazdny, A, last), 0);
    Ses().RankLookupLimited = 1;
    EXPECT_EQ(Ses().Ladders->VratPoradi(prazdny, A, last), 0);
}

TEST_F(ATPPoradiTest, NameWithRank)
{
    struct Case {
        const char* what;
        int zebr;
        int tym;
        double datum;
        const char* text;
    };
    const double last = snapshotDate(6);
    const std::vector<Case> cases = {
        {"rank of the date's snapshot", L, A, last, "Alfa (4)"},
        {"a date between snapshots", L, A, snapshotDate(3) + 2, "Alfa (7)"},
        {"before the first snapshot: the first snapshot", L, A, day(2019, 6, 1), "Alfa (10)"},
        // B is not in the date's snapshot: its last entry of all, no scan of earlier snapshots.
        {"missing in the snapshot: the team's last entry", L, B, last, "Beta (20)"},
        // Z has rank 0 in the snapshot and in its latest entry of the ladder; the later
        // ladder's rank 3 is not this ladder's.
        {"rank 0 goes on to the last entry", L, Z, last, "Zeta"},
        {"the ladder's latest entry of the team", L, Z, day(2019, 6, 1), "Zeta"},
        {"a team without entries", L, N, last, "Nikdo"},
        {"no ladder", -1, A, last, "Alfa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Ses().Ladders->VratSeZebrickem(c.zebr, c.tym, c.datum), QString::fromUtf8(c.text));
    }
    // A last entry with rank 0 is no rank: the bare name.
    entry(snapshot(ladder(11, "Další"), day(2020, 1, 2)), Z, 0, 0);
    EXPECT_EQ(Ses().Ladders->VratSeZebrickem(L, Z, last), QStringLiteral("Zeta"));
}

TEST_F(ATPPoradiTest, LimitGuardRestoresTheFlag)
{
    EXPECT_EQ(Ses().RankLookupLimited, 0);
    try {
        TRankLookupLimit limit(Ses());
        EXPECT_EQ(Ses().RankLookupLimited, 1);
        EXPECT_EQ(Ses().Ladders->VratPoradi(L, C, snapshotDate(6)), 0);
        throw std::runtime_error("batch failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Ses().RankLookupLimited, 0);
    EXPECT_EQ(Ses().Ladders->VratPoradi(L, C, snapshotDate(6)), 30);
}

TEST_F(ATPPoradiTest, TheLookupsServeTheDataModule)
{
    EXPECT_EQ(Ses().Ladders->JeZebricek(7), L);
    EXPECT_EQ(Ses().Ladders->VratPoradi(L, A, snapshotDate(3)), 7);
    // The player's ladder text: today's rank, the best one, then year ends (2019 lies before
    // the first snapshot and takes the player's first entry).
    ztext::FixedClock clock(QDateTime(QDate(2020, 2, 20), QTime(12, 0)));
    QString hint;
    EXPECT_EQ(data->ZebTen(7, A, hint), QStringLiteral("4. - [4. - 17.2.20] - 10."));
    EXPECT_TRUE(hint.startsWith(QStringLiteral("Umístění na žebříčku dvouher\n4. ... aktuální\n")));
    EXPECT_EQ(data->ZebTen(42, A, hint), QString());
}

// League 31: weekly snapshots 3.3. to 7.4.2025; P only in the first (12), Q 6 and 5 in the
// last. League 32 has an older ladder that ranks P 2.
class ATPPoradiLigaTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        Ses().RankLookupLimited = 0;
        P = addTeam(QStringLiteral("Pavel"));
        Q = addTeam(QStringLiteral("Quido"));
        const int starsi = addLadder(32, QStringLiteral("Starší"));
        addLadderRank(addLadderSnapshot(starsi, day(2024, 1, 1)), P, 2, 50);
        L = addLadder(31, QStringLiteral("Liga"));
        for (int i = 0; i < 6; ++i) {
            const int s = addLadderSnapshot(L, day(2025, 3, 3) + 7 * i);
            if (i == 0)
                addLadderRank(s, P, 12, 120);
            addLadderRank(s, Q, i == 5 ? 5 : 6, 600);
        }
    }
    void TearDown() override
    {
        Ses().RankLookupLimited = 0;
        Ses().Ladders->ZavriOkno = nullptr;
        DataTest::TearDown();
    }
    int P = 0, Q = 0, L = 0;
};

TEST_F(ATPPoradiLigaTest, RanksStayInsideTheLadder)
{
    ASSERT_EQ(Ses().Ladders->JeZebricek(31), L);
    struct Case {
        const char* what;
        int tym;
        double datum;
        bool omezeno;
        int poradi;
    };
    const std::vector<Case> cases = {
        {"after the last snapshot", Q, day(2025, 4, 20), false, 5},
        {"on the last snapshot", Q, day(2025, 4, 7), false, 5},
        {"the day before", Q, day(2025, 4, 6), false, 6},
        {"five snapshots back", P, day(2025, 4, 20), false, 12},
        {"five snapshots back, limited", P, day(2025, 4, 20), true, 0},
        {"before the ladder: its earliest entry, never the other ladder's", P, day(2025, 3, 1), false, 12},
        {"before the ladder, limited", P, day(2025, 3, 1), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ses().RankLookupLimited = c.omezeno ? 1 : 0;
        EXPECT_EQ(Ses().Ladders->VratPoradi(L, c.tym, c.datum), c.poradi);
    }
    Ses().RankLookupLimited = 0;
    EXPECT_EQ(Ses().Ladders->VratSeZebrickem(L, Q, day(2025, 3, 12)), QStringLiteral("Quido (6)"));
    EXPECT_EQ(Ses().Ladders->JeZebricek(33), -1);
}

TEST_F(ATPPoradiLigaTest, ARepeatedLadderQuestionRunsNoStatement)
{
    StatementCounter pocet(db());
    EXPECT_EQ(Ses().Ladders->JeZebricek(31), L);
    EXPECT_GT(pocet.take(), 0);
    EXPECT_EQ(Ses().Ladders->JeZebricek(31), L);
    EXPECT_EQ(pocet.take(), 0);
}

TEST_F(ATPPoradiLigaTest, LookupsKeepTheTagAndCloseTheWindow)
{
    data->TabZebricekTag = 7;
    int zavreno = 0;
    Ses().Ladders->ZavriOkno = [&] { ++zavreno; };
    Ses().Ladders->JeZebricek(31);
    Ses().Ladders->VratPoradi(L, Q, day(2025, 4, 1));
    Ses().Ladders->VratSeZebrickem(L, Q, day(2025, 4, 1));
    EXPECT_EQ(zavreno, 3);
    EXPECT_EQ(data->TabZebricekTag, 7);
    data->TabZebricekTag = 0;
}

}  // namespace
