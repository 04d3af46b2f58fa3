// Players, squads, transfers, suspensions and actions of the data module.
#include "store/Changes.h"
#include "store/ResultsFixture.h"



namespace {

// Helpers that insert rows straight into the tables, so a test decides exactly what the data
// module finds without going through the methods it checks.
class PlayersTest : public DataTest {
protected:
    int player(int kod, const QString& prijmeni, const QString& jmeno, int klub = 0)
    {
        return put(db(), "HRACI", {{"Kod", kod}, {"Prijmeni", prijmeni}, {"Jmeno", jmeno}, {"KodTymu", klub}}, "Kod");
    }
    // A doKdy of 0 means an open membership. The column is then left out of the insert instead of
    // being set to 0, because open rows are recognised by DoKdy being NULL.
    void member(int tym, int hrac, double od, double doKdy = 0)
    {
        if (doKdy > 0)
            put(db(), "HRALI", {{"KodTymu", tym}, {"Hrac", hrac}, {"Kdy", od}, {"DoKdy", doKdy}});
        else
            put(db(), "HRALI", {{"KodTymu", tym}, {"Hrac", hrac}, {"Kdy", od}});
    }
};


}  // namespace

// Special codes are answered without a player row: -2 is an own goal and 0 is nobody, while a code
// that has no row gives a visible message instead of an empty name.
TEST_F(PlayersTest, PlayerNames)
{
    const int club = addTeam(QStringLiteral("Sparta"));
    player(1, QStringLiteral("Novák"), QStringLiteral("Jan"), club);
    player(2, QStringLiteral("Pelé"), QString());
    EXPECT_EQ(data->VratHrace(-2, true), QStringLiteral("vlastní gól"));
    EXPECT_EQ(data->VratHrace(0, true), QString());
    EXPECT_EQ(data->VratHrace(99, true), QStringLiteral("Hráč nenalezen !"));
    EXPECT_EQ(data->VratHrace(1, true), QStringLiteral("Novák, Jan"));
    // The short form differs between the two methods: VratHrace puts the initial first,
    // VratHraceATym puts it after the surname.
    EXPECT_EQ(data->VratHrace(1, false), QStringLiteral("J.Novák"));
    // Without a first name there is neither an initial nor a stray dot.
    EXPECT_EQ(data->VratHrace(2, false), QStringLiteral("Pelé"));
    EXPECT_EQ(data->VratHraceATym(-2, true), QStringLiteral(" "));
    EXPECT_EQ(data->VratHraceATym(1, true), QStringLiteral("Novák, Jan (Sparta)"));
    EXPECT_EQ(data->VratHraceATym(1, false), QStringLiteral("Novák, J. (Sparta)"));
    // The remembered answer goes when the player's row changes.
    setFields(db(), "HRACI", "Kod", 1, {{"Prijmeni", QStringLiteral("Nový")}});
    // Asks with the same arguments as the last call before the change, so a stale remembered
    // answer would still show Novák.
    EXPECT_EQ(data->VratHraceATym(1, false), QStringLiteral("Nový, J. (Sparta)"));
}

TEST_F(PlayersTest, MembershipOverlapRules)
{
    // kdy and doKdy bound the membership, od and doP the period asked about. A doKdy of 0 means no
    // end, so such a membership overlaps if it began before the period: from 10 it reaches 50 to
    // 60, from 70 it does not.
    struct Case { const char* rule; double kdy, doKdy, od, doP; bool expected; };
    const Case cases[] = {
        {"period starts inside", 10, 20, 15, 30, true},
        {"period ends inside", 10, 20, 5, 15, true},
        {"membership starts inside", 10, 20, 5, 12, true},
        {"open membership begun before", 10, 0, 50, 60, true},
        {"open membership begun after", 70, 0, 50, 60, false},
        {"no overlap", 10, 20, 30, 40, false},
        {"membership inside the period", 12, 14, 10, 20, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MembershipOverlaps(c.kdy, c.doKdy, c.od, c.doP), c.expected) << c.rule;

    // The same rules through the table: player 1 has a closed membership and player 2 an open one,
    // which therefore still covers 300 to 400.
    member(7, 1, 10, 20);
    member(7, 2, 10);
    EXPECT_TRUE(data->NaHraceKdy(1, 7, 15, 30));
    EXPECT_FALSE(data->NaHraceKdy(1, 7, 30, 40));
    EXPECT_TRUE(data->NaHraceKdy(2, 7, 300, 400));
    // The dates fit but the team does not, so a membership elsewhere must not count.
    EXPECT_FALSE(data->NaHraceKdy(1, 8, 15, 30));
}

TEST_F(PlayersTest, SquadLists)
{
    player(1, QStringLiteral("Novák"), QStringLiteral("Jan"), 7);
    player(2, QStringLiteral("Adam"), QStringLiteral("Petr"), 7);
    // This player still has club 7 in his row, but status X keeps him off the squad list.
    put(db(), "HRACI", {{"Kod", 3}, {"Prijmeni", QStringLiteral("Bývalý")}, {"KodTymu", 7}, {"Stav", QStringLiteral("X")}});
    TCodedList list;
    // With the first flag false the squad comes from the club in the player rows, sorted by name,
    // so Adam precedes Novák despite his higher code.
    data->NactiHraceTymu(7, 0, 0, list, false, false);
    EXPECT_EQ(list.Texts, (QStringList{QStringLiteral("Adam, Petr"), QStringLiteral("Novák, Jan")}));
    put(db(), "HRALI", {{"KodTymu", 7}, {"Hrac", 1}, {"Kdy", 10.0}, {"Pozice", 4}});
    put(db(), "HRALI", {{"KodTymu", 7}, {"Hrac", 1}, {"Kdy", 30.0}, {"Pozice", 4}});
    put(db(), "HRALI", {{"KodTymu", 7}, {"Hrac", 2}, {"Kdy", 12.0}, {"Pozice", 4}});
    // With the flag true the squad comes from memberships touching 5 to 50. Player 1 has two such
    // rows and must be listed once.
    data->NactiHraceTymu(7, 5, 50, list, true, false);
    EXPECT_EQ(list.Codes, (QList<int>{1, 2}));
    // The last flag lists positions instead of players; three rows with position 4 give one entry.
    data->NactiHraceTymu(7, 5, 50, list, true, true);
    EXPECT_EQ(list.Texts, (QStringList{QStringLiteral("4")}));
}

TEST_F(PlayersTest, TransfersAndTheSquadWindow)
{
    player(1, QStringLiteral("Novák"), QStringLiteral("Jan"), 7);
    member(7, 1, 100);
    // Each transfer is announced with its two clubs (the squad window showing one refreshes).
    QList<QPair<int, int>> oznameno;
    QObject::connect(&session().Changed, &Changes::transferMade, [&](int z, int kam) { oznameno << qMakePair(z, kam); });

    // One call has to change three tables: it adds the transfer row, ends the old membership the
    // day before (200 - 1 = 199), opens a new one from 200 and moves the player's row to club 8.
    data->UdelejPrestup(1, 7, 8, 200, 5000, 2, true, true);
    EXPECT_EQ(count(QStringLiteral("Prestupy"), QStringLiteral("Kod = 1 AND OdKod = 7 AND KamKod = 8 AND Hostovani = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("KodTymu = 7 AND DoKdy = 199")), 1);
    EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("KodTymu = 8 AND Kdy = 200 AND DoKdy IS NULL")), 1);
    EXPECT_EQ(count(QStringLiteral("HRACI"), QStringLiteral("Kod = 1 AND KodTymu = 8")), 1);
    EXPECT_EQ(oznameno, (QList<QPair<int, int>>{{7, 8}}));
    EXPECT_EQ(data->KdeHralHrac(1, 150), 8);
    EXPECT_EQ(data->KdeHralHrac(1, 50), 7);
    EXPECT_EQ(data->KdeHralHrac(1, 300), 8);
    // Player 2 has no rows at all, which gives 0 rather than an error.
    EXPECT_EQ(data->KdeHralHrac(2, 300), 0);

    // A second open membership in the same team is not added; without Odejit no transfer row.
    data->UdelejPrestup(1, 7, 8, 250, 0, 0, false, false);
    EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("KodTymu = 8")), 1);
    EXPECT_EQ(oznameno.size(), 2);
    data->UdelejPrestup(1, 7, 9, 260, 0, 0, false, false);
    // Still the one row of the first transfer, although the move to team 9 did add a membership.
    EXPECT_EQ(count(QStringLiteral("Prestupy")), 1);
    EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("KodTymu = 9 AND Kdy = 260")), 1);
    data->UdelejPrestup(1, 7, 9, 270, 0, 0, false, false);
    // Announcements follow the calls, not the rows written: the repeated moves to 8 and to 9
    // appear as well.
    EXPECT_EQ(oznameno, (QList<QPair<int, int>>{{7, 8}, {7, 8}, {7, 9}, {7, 9}}));
}

TEST_F(PlayersTest, AFailingTransferStepLeavesNothing)
{
    player(1, QStringLiteral("Novák"), QStringLiteral("Jan"), 7);
    member(7, 1, 100);
    // Lets the closing of the team 7 membership through and fails only when a row for team 8 is
    // posted, so the transfer breaks off halfway.
    data->TabHrali.beforePost = [](zdb::Table& t) {
        if (t.field(QStringLiteral("KodTymu")).asInt() == 8)
            throw zdb::Abort();
    };
    // The Abort does not leave the call; the failure shows only in the data, where all three
    // tables must look as they did before.
    data->UdelejPrestup(1, 7, 8, 200, 0, 0, false, true);
    data->TabHrali.beforePost = nullptr;
    EXPECT_EQ(count(QStringLiteral("Prestupy")), 0);
    EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("DoKdy IS NOT NULL")), 0);
    EXPECT_EQ(count(QStringLiteral("HRACI"), QStringLiteral("KodTymu = 7")), 1);
}

TEST_F(PlayersTest, EndingAndDeletingMemberships)
{
    // Player 1 has an ended and an open membership; player 2 is there to show that other players'
    // rows are left alone.
    member(7, 1, 100, 150);
    member(8, 1, 160);
    member(8, 2, 160);
    data->UkonciHraceSoup(1);
    EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("Hrac = 1 AND DoKdy IS NULL")), 0);
    // Ending touches open rows only, so the earlier end date 150 is not overwritten.
    EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("Hrac = 1 AND DoKdy = 150")), 1);
    data->VymazHrace(1);
    // Both rows of player 1 are gone, the ended one included; the one left belongs to player 2.
    EXPECT_EQ(count(QStringLiteral("HRALI")), 1);
}

TEST_F(PlayersTest, SuspensionsAndOffences)
{
    player(1, QStringLiteral("Novák"), QStringLiteral("Jan"));
    const int trest = put(db(), "TRESTY", {{"KodSport", 302}, {"Vylouceni", QStringLiteral("Hákování")}}, "Kod");
    put(db(), "TRESTY", {{"KodSport", 302}, {"Vylouceni", QStringLiteral("Faul")}});
    const int v1 = put(db(), "Vylouc", {{"KodZapasu", 40}, {"Hrac", 1}, {"Cas", 12 * 61}, {"Trest", trest}, {"Doba", 2}, {"Tym", 5}}, "Kod");
    // The row with fallbacks: time -1 is left out of the text, length -1 reads as "Do konce" and
    // the unknown offence 999 becomes a question mark.
    const int v2 = put(db(), "Vylouc", {{"KodZapasu", 40}, {"Hrac", 1}, {"Cas", -1}, {"Trest", 999}, {"Doba", -1}, {"Tym", 6}}, "Kod");
    const int v3 = put(db(), "Vylouc", {{"KodZapasu", 41}, {"Hrac", 1}, {"Tym", 6}}, "Kod");
    TCodedList list;
    data->VyplnVyloucene(list, QStringLiteral("Sparta"), QStringLiteral("Slavia"), 5, 6, 0, 0, 40);
    // The row v3 belongs to match 41 and must not be listed for match 40. ASSERT is used because
    // the next lines index the texts.
    ASSERT_EQ(list.count(), 2);
    // The team is the first three letters of whichever name goes with the row's Tym: 5 is the
    // first team passed, 6 the second.
    EXPECT_EQ(list.Texts[0], QStringLiteral("12.J.Novák (Spa) na 2 za Hákování"));
    EXPECT_EQ(list.Texts[1], QStringLiteral("J.Novák (Sla) na Do konce za ?"));
    EXPECT_EQ(list.Codes, (QList<int>{v1, v2}));
    EXPECT_TRUE(data->NajdiVylouceni(v2, 0, 0, 40));
    EXPECT_FALSE(data->NajdiVylouceni(v3, 0, 0, 40));  // a row of another match
    // The match must agree as well as the code, so deleting v3 as part of match 40 does nothing.
    // Only v1 goes, and two of three rows remain.
    data->SmazVylouceni(v3, 0, 0, 40);
    data->SmazVylouceni(v1, 0, 0, 40);
    EXPECT_EQ(count(QStringLiteral("Vylouc")), 2);
    data->NactiPrestupky(list, 302);
    EXPECT_EQ(list.Texts, (QStringList{QStringLiteral("Faul"), QStringLiteral("Hákování")}));
    // Loading the offences must not leave their table open.
    EXPECT_FALSE(data->TabTresty.active());
}

TEST_F(PlayersTest, PackedActions)
{
    const auto action = [&](int sport, int kod, const char* name) {
        put(db(), "akce", {{"KodSport", sport}, {"Kod", kod}, {"Akce", QString::fromUtf8(name)}});
    };
    action(302, 2, "Oslabení");
    action(302, 7, "Sedmička");
    action(302, 10, "Dorážka");
    // Two actions share one number: 26 is 2 + 3 * 8, where the low three bits name action 2 and
    // the remaining 3 stands for action 10 (3 + 7). In 24 the low bits are 0, so only action 10 is
    // left.
    EXPECT_EQ(data->VratObeAkce(302, 26), QStringLiteral(" (Dorážka, Oslabení)"));
    EXPECT_EQ(data->VratObeAkce(302, 2), QStringLiteral(" (Oslabení)"));   // no second action
    EXPECT_EQ(data->VratObeAkce(302, 24), QStringLiteral(" (Dorážka)"));
    // Action 5 has no row, and then even the brackets are dropped.
    EXPECT_EQ(data->VratObeAkce(302, 5), QString());
    EXPECT_EQ(data->VratObeAkceNeZ(302, 26), QStringLiteral("Dorážka OSL"));
    EXPECT_EQ(data->VratAkci(302, 2, true), QStringLiteral("OSL"));
    EXPECT_EQ(data->VratAkci(302, 2, false), QStringLiteral("Oslabení"));

    // The next code is one above the highest in use, 10 here. A sport without actions starts at 8,
    // since codes 1 to 7 are those that fit the low three bits.
    EXPECT_EQ(data->DalsiKodAkce(302), 11);
    EXPECT_EQ(data->DalsiKodAkce(301), 8);
    // Code 12 does not exist, so the action is added under the next free code, 11, and not under
    // the number passed. With an existing code the same call renames, and with an empty name it
    // removes.
    data->UlozAkci(302, QStringLiteral("Nová"), 12);
    EXPECT_EQ(data->VratKodAkce(302, QStringLiteral("Nová"), false), 11);
    data->UlozAkci(302, QStringLiteral("Přejmenovaná"), 11);
    EXPECT_EQ(data->VratAkci(302, 11, false), QStringLiteral("Přejmenovaná"));
    data->UlozAkci(302, QString(), 11);
    EXPECT_EQ(data->VratAkci(302, 11, false), QString());
    // The flag decides what an unknown name gives: 7 when it is set, 0 otherwise.
    EXPECT_EQ(data->VratKodAkce(302, QStringLiteral("Neznámá"), true), 7);
    EXPECT_EQ(data->VratKodAkce(302, QStringLiteral("Neznámá"), false), 0);
}

TEST_F(PlayersTest, RatingsInjuriesLeftHandersAndSeeds)
{
    const int h = put(db(), "Hodn", {{"KodSport", 301}, {"Nazev", QStringLiteral("Známka")}, {"Zkratka", QStringLiteral("Zn")},
                                     {"PocitatPrumer", true}, {"Vzestupne", true}}, "Kod");
    EXPECT_EQ(data->VratNazevHodnoceni(h), QStringLiteral("Známka"));
    EXPECT_EQ(data->VratZkratkuHodnoceni(h), QStringLiteral("Zn"));
    EXPECT_TRUE(data->VratPrumerHodnoceni(h));
    // The goalkeeper column was not filled in above, and an unset flag reads as false.
    EXPECT_FALSE(data->VratBrankarHodnoceni(h));
    EXPECT_TRUE(data->VratVzestHodnoceni(h));
    EXPECT_EQ(data->VratNazevHodnoceni(h + 9), QString());
    put(db(), "STabHrac", {{"Soutez", 3}, {"Ceho", 1}, {"Co", 2}, {"SKod", 77}});
    EXPECT_EQ(data->JdiNaHodnS(3, 1, 2), 77);
    EXPECT_EQ(data->JdiNaHodnS(3, 1, 3), 0);
    const int z = put(db(), "typ_zran", {{"Zraneni", QStringLiteral("Koleno")}}, "Kod");
    // Selects an index first to check that the lookup by code leaves the table on the index its
    // user had chosen.
    data->TabTZran.use(QStringLiteral("IZran"));
    EXPECT_EQ(data->VratZran(z), QStringLiteral("Koleno"));
    EXPECT_EQ(data->TabTZran.indexName(), QStringLiteral("IZran"));
    put(db(), "Infoteni", {{"KodTymu", 5}, {"Levak", true}});
    EXPECT_TRUE(data->JeLevak(5));
    EXPECT_FALSE(data->JeLevak(6));
    const int s = addSeason(303, QStringLiteral("Turnaj"));
    put(db(), "Tymy", {{"Soutez", s}, {"KodTymu", 5}, {"VychSilaV", 3}});
    // Strength 3 is already held by team 5 in this season, so it is not free; 4 is.
    EXPECT_FALSE(data->NeniNasazeni(s, 0, 3));
    EXPECT_TRUE(data->NeniNasazeni(s, 0, 4));
}
