// The players tables computation over a small season built row by row.
#include "domain/standings/PorstrelFixture.h"

namespace {

TEST_F(PlayersTest, WinningGoalGoesToTheScorerWhoPutTheWinnerAhead)
{
    const int a = hrac(QStringLiteral("Hostující"), sparta), b = hrac(QStringLiteral("První"), slavia),
              c = hrac(QStringLiteral("Druhý"), slavia), d = hrac(QStringLiteral("Třetí"), slavia);
    // The 3:1 is reached through 0:1, 1:1, 2:1 and 3:1. The goal at 30 takes Slavia from level to
    // leading, so c alone gets the winning goal; b merely equalised and d scored with the lead
    // already there.
    const int z = zapas(slavia, sparta, 3, 1);
    gol(z, sparta, a, t(10));
    gol(z, slavia, b, t(20));
    gol(z, slavia, c, t(30));
    gol(z, slavia, d, t(40));
    spocti();
    EXPECT_EQ(rec(c).Vitezne, 1);
    for (int k : {a, b, d})
        EXPECT_EQ(rec(k).Vitezne, 0) << k;
    EXPECT_EQ(rec(b).Golu, 1);
    EXPECT_TRUE(chyby.isEmpty());
}

TEST_F(PlayersTest, GoalRowsByKind)
{
    const int a = hrac(QStringLiteral("Střelec"), slavia), v = hrac(QStringLiteral("Vlastní"), sparta),
              x = hrac(QStringLiteral("Asistent"), slavia), y = hrac(QStringLiteral("Druhý asistent"), slavia);
    // The rows below add up to this 4:0: own goal 1, scored penalty 1, untimed row 2, missed
    // penalty 0.
    const int z = zapas(slavia, sparta, 4, 0);
    gol(z, slavia, v, t(5), 5);             // own goal by a Sparta player, entered for Slavia
    gol(z, slavia, a, t(15), 6);            // missed penalty
    gol(z, slavia, a, t(25), 1, x, y);      // penalty scored, two assists
    gol(z, slavia, a, -2, 0, x);            // an untimed row standing for two goals
    spocti();
    // own and st are both references to p.Hraci, so own has to be read completely before rec(a)
    // moves it. The goal row names Slavia, yet the record must stay with Sparta, the player's own
    // club.
    const TStrelecSezn& own = rec(v);
    EXPECT_EQ(own.Golu, 0);
    EXPECT_EQ(own.Bodu, 0);
    EXPECT_EQ(own.Vitezne, 0);
    EXPECT_EQ(own.CisloKlubu, sparta);
    EXPECT_EQ(own.Kmenove.str(), QStringLiteral("Sparta Praha"));
    const TStrelecSezn& st = rec(a);
    EXPECT_EQ(st.Golu, 3);       // penalty 1, untimed row 2, the missed one taken back
    EXPECT_EQ(st.Bodu, 2);       // one point a counted row
    EXPECT_EQ(st.PenaltNedal, 1);
    EXPECT_EQ(st.PenaltDal, 1);
    // The untimed row stands for two goals but brings x one assist, so the penalty and that row
    // make 2.
    EXPECT_EQ(rec(x).Asistenci, 2);
    EXPECT_EQ(rec(x).Bodu, 2);
    EXPECT_EQ(rec(y).Bodu, 1);
    EXPECT_EQ(team(slavia).PenaltNedal, 1);
    EXPECT_EQ(team(slavia).PenaltDal, 1);
    // The defending club is charged with both penalties, the scored one and the missed one.
    EXPECT_EQ(team(sparta).PenaltProti, 2);
    EXPECT_EQ(team(slavia).PenaltProti, 0);
    EXPECT_TRUE(p.BylaPenalta);
    EXPECT_TRUE(p.BylaAsistence);
}

TEST_F(PlayersTest, ClubTextAndOneRecordPerClub)
{
    const int h = hrac(QStringLiteral("Přestupový"), slavia);
    const int z1 = zapas(slavia, sparta, 1, 0, 1), z2 = zapas(sparta, slavia, 1, 0, 8);
    gol(z1, slavia, h, t(10));
    gol(z2, sparta, h, t(10));
    spocti();
    // The player's HRACI row says Slavia, while the goals were scored for Slavia on the 1st and
    // for Sparta on the 8th. Both go into one record: the printed text cuts the earlier club to
    // "Slavia Pr", and Kmenove takes the club of the later goal.
    EXPECT_EQ(p.Hraci.RecordCount(), 1);
    EXPECT_EQ(rec(h).Tisknout.str(), QStringLiteral("Slavia Pr/Sparta Praha"));
    EXPECT_EQ(rec(h).Kmenove.str(), QStringLiteral("Sparta Praha"));
    EXPECT_EQ(rec(h).Klubu, 2);

    // The second spocti has to start from empty tables, otherwise the goals would be added to the
    // earlier record. Now they are split by club: the first record keeps the player's code, and
    // DalsiKod leads to the next one, coded -1. hrac gives out codes from 101 up, so a negative
    // code cannot meet a real player; KodHrace keeps the real one.
    p.N.ZaKlub = true;
    spocti();
    ASSERT_EQ(p.Hraci.RecordCount(), 2);
    EXPECT_EQ(rec(h).Tisknout.str(), QStringLiteral("Slavia Praha"));
    EXPECT_EQ(rec(h).DalsiKod, -1);
    EXPECT_EQ(rec(-1).Tisknout.str(), QStringLiteral("Sparta Praha"));
    EXPECT_EQ(rec(-1).KodHrace, h);
    EXPECT_EQ(rec(-1).Golu, 1);
}

TEST_F(PlayersTest, LineupMinutesCardsAndMarks)
{
    const int k = hrac(QStringLiteral("Kartičkář"), slavia), n = hrac(QStringLiteral("Neznámý"), slavia);
    const int z1 = zapas(slavia, sparta, 0, 0, 1), z2 = zapas(slavia, sparta, 0, 0, 8), z3 = zapas(slavia, sparta, 0, 0, 15);
    uint8_t m1 = 0, m2 = 0, dve = 0;
    SetPlayerMark(m1, 6);   // a mark of 3, stored doubled
    SetPlayerMark(m2, 10);  // 5
    SetYellowCard(dve);
    SetTwoYellows(dve);
    sestava(z1, k, slavia, 0, 0, m1);          // played the whole match
    // The cards and the mark share the Karty byte in separate bits, so they can be joined with OR.
    // The same 0:0 that means a whole match in z1 means no minutes here, because the player was
    // booked twice.
    sestava(z2, k, slavia, 0, 0, dve | m2);    // booked twice, minutes 0:0
    sestava(z3, k, slavia, 20, 70);
    sestava(z1, n, slavia, 60, 0);
    sestava(z2, n, slavia, 255, 30);           // came on at an unknown minute
    spocti();
    const TStrelecSezn& r = rec(k);
    // The whole match z1 gives 90, z2 gives nothing and z3 gives 70 - 20 = 50. VzdyMinuty stays
    // true, so the 0:0 of a player booked twice does not count as missing minutes.
    EXPECT_EQ(r.Minut, 90 + 50);
    EXPECT_TRUE(r.VzdyMinuty);
    EXPECT_EQ(r.Zlutych, 2);
    EXPECT_EQ(r.Hral, 3);
    EXPECT_EQ(r.PocZnamek, 2);
    // z3 carries no mark and stays out of the divisor: (3 + 5) / 2 = 4.
    EXPECT_DOUBLE_EQ(r.PrumZnamka, 4.0);
    EXPECT_FALSE(r.ZKMinule);  // the last counted row had no card
    EXPECT_EQ(r.ZapasZK, z2);
    EXPECT_EQ(p.CZlutych, 2);
    EXPECT_TRUE(p.Karty);
    EXPECT_EQ(team(slavia).Zlutych, 2);
    // Coming on at 60 with no departure means playing to the end, 90 - 60 = 30. The unknown
    // arrival in z2 adds nothing and clears VzdyMinuty, which tells that the sum is incomplete.
    EXPECT_EQ(rec(n).Minut, 30);
    EXPECT_FALSE(rec(n).VzdyMinuty);
    EXPECT_EQ(p.PosledniZapasTymu(slavia), z2);
}

TEST_F(PlayersTest, GoalkeepersCleanSheetsAndAverage)
{
    const int g = hrac(QStringLiteral("Gólman"), slavia);
    const int u = hrac(QStringLiteral("Útočník"), sparta);
    const int z1 = zapas(slavia, sparta, 2, 0, 1), z2 = zapas(sparta, slavia, 1, 1, 8), z3 = zapas(slavia, sparta, 0, 0, 15);
    sestava(z1, g, slavia, 0, 90, 0, 1);
    sestava(z2, g, slavia, 0, 90, 0, 1);
    sestava(z3, g, slavia, 0, 0, 0, 1);  // a time of 0:0 is no whole match
    gol(z2, sparta, u, t(30));
    spocti();
    // spocti has already made a record for u because of the goal in z2. The lists must be emptied
    // before the goalkeeper pass, or the last check would still find the forward.
    p.VymazSeznamy();
    ASSERT_TRUE(p.SpoctiBrankare());
    const TStrelecSezn& r = rec(g);
    EXPECT_EQ(r.Hral, 3);
    EXPECT_EQ(r.Dostal, 1);
    // Slavia conceded nothing in z1 and z3, but z3 has its time stored as 0:0 and so gives no
    // clean sheet. Its minutes still count as 90, which is why Minut below is 3 x 90 = 270.
    EXPECT_EQ(r.ZCiste, 1);
    EXPECT_EQ(r.Vitezne, 1);
    EXPECT_EQ(r.Minut, 270);
    EXPECT_DOUBLE_EQ(r.Prumer, 1.0 / 3);
    EXPECT_FALSE(p.Hraci.Jdi(u));    // no goalkeeper
}

TEST_F(PlayersTest, GoalsConcededMatchTheDataModule)
{
    const int a = hrac(QStringLiteral("A"), slavia), b = hrac(QStringLiteral("B"), sparta);
    const int z = zapas(slavia, sparta, 2, 3);
    gol(z, slavia, a, t(10));
    gol(z, sparta, b, t(20));
    gol(z, sparta, b, t(50), 4);  // empty net
    gol(z, slavia, a, t(60));
    gol(z, sparta, b, EncodeEventTime(89, 30));
    const int z2 = zapas(slavia, sparta, 0, 2, 8);  // goals without times
    gol(z2, sparta, b, -2);
    p.NactiSezonu();
    p.SpoctiBrankare();
    struct Case { int zapas, tym, od, doMin; };
    // The ranges split the match at half-time, shrink to nothing (0 to 0) and cover goals without
    // times in z2; club 999 did not play at all. No expected totals are written down: the check is
    // that both computations agree.
    for (const Case c : {Case{z, slavia, 0, 90}, Case{z, slavia, 0, 45}, Case{z, slavia, 46, 90}, Case{z, sparta, 0, 90},
                         Case{z, sparta, 0, 0}, Case{z2, slavia, 0, 90}, Case{z2, sparta, 0, 90}, Case{z, 999, 0, 90}}) {
        // Both sets of output variables start from the same values, so the comparison also holds
        // where both computations leave them untouched.
        int t1 = 7, m1 = 11, t2 = 7, m2 = 11;
        bool v1 = false, v2 = false;
        const int mine = p.GoluDostal(c.zapas, c.tym, c.od, c.doMin, t1, m1, v1);
        const int theirs = data->PocetGoluDostTym(0, s, c.zapas, c.tym, true, c.od, c.doMin, t2, m2, v2);
        EXPECT_EQ(mine, theirs) << c.zapas << " " << c.tym << " " << c.od << "-" << c.doMin;
        EXPECT_EQ(t1, t2);
        EXPECT_EQ(m1, m2);
        EXPECT_EQ(v1, v2);
    }
}

TEST_F(PlayersTest, SendingsOffUntilTheEndHaveNoMinutes)
{
    const int h = hrac(QStringLiteral("Hrubián"), slavia);
    const int z = zapas(slavia, sparta, 1, 1);
    for (int doba : {2, 2, 5, -1})
        put(db(), "Vylouc", {{"KodZapasu", z}, {"Hrac", h}, {"Tym", slavia}, {"Doba", doba}, {"Soutez", s},
                             {"Datum", datumZapasu(z)}});
    p.NactiSezonu();
    p.SpoctiTresty();
    // The rows 2, 2, 5 and -1 make three different lengths, with -1 for a sending-off until the
    // end at index 2. DelkyTr is indexed like DelkyTrestu, so DelkyTr[0] counts the two rows of
    // length 2.
    ASSERT_EQ(p.RuznychTrestu, 3);
    EXPECT_EQ(p.DelkyTrestu[2], -1);
    const TStrelecSezn& r = rec(h);
    EXPECT_EQ(r.PTrestu, 4);
    // 2 + 2 + 5 = 9: the -1 row is counted in PTrestu but must not be subtracted from the minutes.
    EXPECT_EQ(r.MinTrestu, 9);
    EXPECT_EQ(r.DelkyTr[0], 2);
    EXPECT_EQ(r.DelkyTr[2], 1);
}

TEST_F(PlayersTest, MoreThanTwentyLengthsStayInTheirArrays)
{
    const int h = hrac(QStringLiteral("Vylučovaný"), slavia);
    const int z = zapas(slavia, sparta, 1, 1);
    for (int doba = 1; doba <= 25; ++doba)
        put(db(), "Vylouc", {{"KodZapasu", z}, {"Hrac", h}, {"Tym", slavia}, {"Doba", doba}, {"Soutez", s},
                             {"Datum", datumZapasu(z)}});
    p.NactiSezonu();
    p.SpoctiTresty();
    // Lengths that find no free slot are still counted in PTrestu. They must not be lumped into
    // the last slot either, which therefore keeps a count of 1.
    EXPECT_EQ(p.RuznychTrestu, MaxDelekTrestu);
    EXPECT_EQ(rec(h).PTrestu, 25);
    EXPECT_EQ(rec(h).DelkyTr[MaxDelekTrestu - 1], 1);
}

// The display order: entries in key order give the records' codes.
std::vector<int> poradi(TPorstrel& p)
{
    // SeradHrace must have filled p.Razeni before this. The walk leaves its cursor at the end.
    std::vector<int> kody;
    for (p.Razeni.First(); !p.Razeni.Eof(); p.Razeni.Next())
        kody.push_back(p.Razeni.KodPom);
    return kody;
}

TEST_F(PlayersTest, DisplayKeysBySortColumn)
{
    const int a = hrac(QStringLiteral("Alfa"), slavia), b = hrac(QStringLiteral("Beta"), slavia),
              c = hrac(QStringLiteral("Cyril"), slavia);
    const int z1 = zapas(slavia, sparta, 2, 0, 1), z2 = zapas(slavia, sparta, 3, 0, 8);
    gol(z1, slavia, a, t(10));
    gol(z1, slavia, b, t(20), 0, a);
    gol(z2, slavia, b, t(10));
    gol(z2, slavia, c, t(20));
    gol(z2, slavia, b, t(30));
    spocti();
    p.N.Pohled = TPohledStrelcu::Body;
    p.N.SloupecRazeni = QStringLiteral("Gólů");
    p.SeradHrace();
    EXPECT_EQ(poradi(p), (std::vector<int>{b, a, c}));  // 3 goals, then 1 goal and 2 points
    p.N.SloupecRazeni = QStringLiteral("Vít.gólů");  // b won both matches' winners, then goals
    p.SeradHrace();
    // By the rule of the first test, a's goal at 10 decides z1 and b's goal at 10 decides z2. They
    // tie at one winning goal, and b leads by 3 goals to 1; c has none.
    EXPECT_EQ(poradi(p), (std::vector<int>{b, a, c}));
    p.N.RazeniPodleJmena = true;
    p.N.SloupecRazeni = QStringLiteral(" Hráč");
    p.SeradHrace();
    EXPECT_EQ(poradi(p), (std::vector<int>{a, b, c}));
}

TEST_F(PlayersTest, GoalkeeperKeysListFewestConcededFirst)
{
    const int g1 = hrac(QStringLiteral("Deravý"), slavia), g2 = hrac(QStringLiteral("Pevný"), sparta);
    const int z = zapas(slavia, sparta, 0, 3);
    sestava(z, g1, slavia, 0, 90, 0, 1);
    sestava(z, g2, sparta, 0, 90, 0, 1);
    p.NactiSezonu();
    p.SpoctiBrankare();
    p.N.Pohled = TPohledStrelcu::Brankari;
    p.N.SloupecRazeni = QStringLiteral("Dost");
    p.SeradHrace();
    // No goal rows exist, so the goals conceded come from the 0:3 result: 3 for g1 and 0 for g2.
    // g1 was created first, so an order by code would fail here.
    EXPECT_EQ(poradi(p), (std::vector<int>{g2, g1}));
}

TEST_F(PlayersTest, NamesakesOfOneClubAreBothListed)
{
    const int a = hrac(QStringLiteral("Novák"), slavia), b = hrac(QStringLiteral("Novák"), slavia);
    const int z = zapas(slavia, sparta, 2, 0);
    gol(z, slavia, a, t(10));
    gol(z, slavia, b, t(20));
    spocti();
    p.N.SloupecRazeni = QStringLiteral("Gólů");
    p.SeradHrace();
    // The two share surname, first name, club and number of goals. Their sort keys must still
    // differ, or one entry would take the place of the other.
    EXPECT_EQ(p.Razeni.RecordCount(), 2);
}

TEST_F(PlayersTest, AllTimeCountsTheSeriesFromTheChosenYear)
{
    const int liga = db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {s}).toInt();
    const int h = hrac(QStringLiteral("Věrný"), slavia);
    for (int rok : {2021, 2022, 2023}) {
        const int s2 = addSeason(sport, QStringLiteral("Liga %1").arg(rok), rok, liga);
        db().exec(QStringLiteral("UPDATE Souteze SET Sout = 7 WHERE \"Kod souteze\" = ?"), {s2});
        const int z = addMatch(s2, slavia, sparta, day(rok, 8, 1), 1, 0);
        // gol() would store the fixture's season s, so rows for the older seasons are written
        // directly with s2.
        put(db(), "Goly", {{"Zapas", z}, {"Tym", slavia}, {"Strelec", h}, {"Cas", t(5)}, {"Soutez", s2},
                           {"Datum", day(rok, 8, 1)}, {"Jak", ByteVariant(0)}});
    }
    gol(zapas(slavia, sparta, 1, 0), slavia, h, t(5));
    p.N.HistTab = true;
    p.N.OdRoku = 2022;
    spocti();
    // There is one goal in each year from 2021 to 2024. Starting at 2022 leaves out the first, so
    // 3 remain.
    EXPECT_EQ(rec(h).Golu, 3);
}

TEST_F(PlayersTest, AFailingPassShowsItsMessageAndKeepsTheGoals)
{
    const int h = hrac(QStringLiteral("Střelec"), slavia);
    gol(zapas(slavia, sparta, 1, 0), slavia, h, t(5));
    // Renaming the table makes the line-up pass fail while the goal rows stay readable.
    db().exec(QStringLiteral("ALTER TABLE SESTAVY RENAME TO SESTAVY_PRYC"));
    spocti();
    EXPECT_EQ(chyby, QStringList{QStringLiteral("Chyba při prohledávání sestav.")});
    EXPECT_EQ(rec(h).Golu, 1);
    // The checks above are EXPECTs, which do not end the test, so this line is reached and the
    // table gets its name back even when they fail.
    db().exec(QStringLiteral("ALTER TABLE SESTAVY_PRYC RENAME TO SESTAVY"));
}

}  // namespace

namespace {

// Rating kinds of the season's players tables: shots, goals against and minutes.
class RatingsTest : public PlayersTest {
protected:
    int druh(const QString& nazev, const QString& zkratka, int skod, bool prumer = false)
    {
        const int kod = put(db(), "Hodn", {{"KodSport", sport}, {"Ceho", 1}, {"Nazev", nazev}, {"Zkratka", zkratka},
                                           {"PocitatPrumer", prumer}}, "Kod");
        // This row attaches the kind to the season and gives it skod, the number under which
        // hodnota stores its values. The returned kod belongs to the Hodn row and is not that
        // number.
        put(db(), "STabHrac", {{"Soutez", s}, {"Ceho", 1}, {"Co", kod}, {"SKod", skod}});
        return kod;
    }
    void hodnota(int skod, int zapas, int h, int tym, double kolik)
    {
        put(db(), "TabHrac", {{"Co", skod}, {"Zapas", zapas}, {"Hrac", h}, {"Tym", tym}, {"Kolik", kolik}});
    }
};

TEST_F(RatingsTest, KindsSideBySideAndTheChosenOne)
{
    const int g = hrac(QStringLiteral("Gólman"), slavia);
    const int z1 = zapas(slavia, sparta, 1, 0, 1), z2 = zapas(sparta, slavia, 2, 2, 8);
    druh(QStringLiteral("Střely na branku"), QStringLiteral("Str"), 11);
    druh(QStringLiteral("Obdržených gólů"), QStringLiteral("Obd"), 12, true);
    druh(QStringLiteral("Odehráno minut"), QStringLiteral("Min"), 13);
    hodnota(11, -1, g, slavia, 20);
    hodnota(11, z1, g, slavia, 5);
    hodnota(12, z1, g, slavia, 0);
    hodnota(12, z2, g, slavia, 2);
    hodnota(13, -1, g, slavia, 60.30);  // minutes.seconds
    p.NactiSezonu();
    p.NactiDruhyHodnoceni();
    ASSERT_EQ(p.DruhyHodnoceni.count(), 3);
    EXPECT_EQ(p.DruhyHodnoceni.Texts[0], QStringLiteral("Obdržených gólů"));  // alphabetical
    p.SpoctiVsechnaHodnoceni();
    // The ID fields count from 1 in alphabetical order while ViceHodn counts from 0, so IDObdr = 1
    // belongs to ViceHodn[0]. The kinds were inserted in another order, with shots first.
    EXPECT_EQ(p.IDObdr, 1);
    EXPECT_EQ(p.IDMinut, 2);
    EXPECT_EQ(p.IDStrel, 3);
    EXPECT_TRUE(p.UspesnostZasahu);
    EXPECT_TRUE(p.GoluNaZapas);
    const TStrelecSezn& r = rec(g);
    EXPECT_DOUBLE_EQ(r.ViceHodn[0], 2);
    // 60.30 is 60 minutes and 30 seconds, hence 60.5 and not 60.3.
    EXPECT_NEAR(r.ViceHodn[1], 60.5, 1e-9);
    EXPECT_FALSE(r.ViceHodnR[1]);  // the minutes kind never shows decimals
    // The row without a match (-1) is added to the one of z1: 20 + 5 = 25.
    EXPECT_DOUBLE_EQ(r.ViceHodn[2], 25);

    p.VybranyDruh = 0;  // goals against, averaged over the matches with a value
    p.SpoctiVybraneHodnoceni();
    // The values are 0 in z1 and 2 in z2. The average is 2 / 1, not 2 / 2, so a zero does not
    // count as a value.
    EXPECT_DOUBLE_EQ(rec(g).TabHodn, 2);
    EXPECT_EQ(rec(g).PocTabHodn, 0);  // no match-count column and no appearances counted
    EXPECT_FALSE(p.HodnVzest);
}

}  // namespace
