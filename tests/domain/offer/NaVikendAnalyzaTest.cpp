// The offer analysis run over real seasons and over small built cases: the rows it writes, the
// team statistics before every match, the head-to-head and common-opponent records, the odds
// kinds, the exchange of home and away, and what a cancel or bad input leaves.
#include "domain/filters/FilterModel.h"
#include "domain/offer/NaVikendAnalyza.h"
#include "platform/db/Query.h"
#include "store/PackedFields.h"
#include "support/FakeProgress.h"
#include "support/OddsData.h"
#include "support/TestPaths.h"


#include <cmath>
#include <map>

namespace {

// Each database test starts from a base fixture that supplies a season and two teams, adds
// matches, odds and filter switches, and then calls the analysis or one of its calculations
// directly. A run reads its settings, writes heading and match rows into TipVse and returns its
// totals; the tests read single columns back by match code. The settings point at the fixture's
// own filter, so a change to it between two runs reaches the next one. Tests of the form ring, the
// team store and the column lookup need no database and build their records in memory.
class AnalyzaNabidkyTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        kancl = addBookmaker(QStringLiteral("Tipsport"));
        // The bookmaker goes into the session here and again into the settings in nastaveni, so
        // that both name the one whose odds zapas stores.
        session().Choice.TedKancl = kancl;
    }
    void sql(const QString& text, const QVariantList& params = {})
    {
        zdb::Query q(&db());
        q.setSql(text);
        q.setParams(params);
        q.execSQL();
    }
    // A match with the bookmaker's odds 1, 0, 2 (none when k1 is 0) and a result byte.
    int zapas(int sezona, int d, int h, double datum, int gd, int gh, double k1 = 0, double k0 = 3.3, double k2 = 3.1,
              int vysledek = 0)
    {
        // Goals of -1 stand for a match not played yet. The result byte is written by a separate
        // UPDATE because addMatch is not given it; 0x10 marks a win on penalties. The odds are
        // dated a day before the match, so they exist before it starts.
        const int z = addMatch(sezona, d, h, datum, gd, gh);
        if (vysledek)
            sql(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"), {QByteArray(1, char(vysledek)), z});
        if (k1 > 0)
            addOdds(z, kancl, 1, datum - 1, odds(k1, k0, k2));
        return z;
    }
    TNastaveniAnalyzy nastaveni(double od, double do_, QList<int> souteze)
    {
        TNastaveniAnalyzy n;
        n.OdD = od;
        n.DoD = do_;
        n.VybrSouteze = souteze;
        n.TedKancl = kancl;
        // The settings hold the address of the fixture's filter, not a copy. Setting the pointer
        // does not turn the filter on: a test that wants it applied also sets PouzitFiltr.
        n.Filtr = &filtr;
        return n;
    }
    QVariant hodnota(int kodZapasu, const char* sloupec)
    {
        // A column name cannot be a bound parameter, so it is put into the SQL text, while the
        // match code is bound. When no row has that code the result is null, which a test can use
        // to check that a match was left out. A heading row is found under the negated competition
        // code.
        return db().scalar(QStringLiteral("SELECT %1 FROM TipVse WHERE KodZapasu = ?").arg(QLatin1String(sloupec)),
                           {kodZapasu});
    }
    // Every row of TipVse but its row number, in match order.
    QList<QVariantList> radky()
    {
        zdb::Query q(&db());
        q.setSql(QStringLiteral("SELECT * FROM TipVse ORDER BY KodZapasu, Pom"));
        q.open();
        QList<QVariantList> r;
        for (; !q.eof(); q.next()) {
            QVariantList v;
            // Kod is left out because it may differ between two runs that write the same rows; the
            // other columns must match exactly.
            for (int i = 0; i < q.fieldCount(); ++i)
                if (q.fieldAt(i).name() != QLatin1String("Kod"))
                    v << q.fieldAt(i).value();
            r << v;
        }
        return r;
    }

    int kancl = 0;
    TFilterModel filtr;
};

// ---------------------------------------------------------------- two real seasons

struct EplZapas {
    int kod, dom, hos, gd, gh;
    double datum;
};

// Loads two whole seasons of real results and odds, so that a form window can reach back over the
// summer into the previous season. One transaction covers both files.
class AnalyzaDvouSezon : public AnalyzaNabidkyTest {
protected:
    void SetUp() override
    {
        AnalyzaNabidkyTest::SetUp();
        const int sport = addSport(QStringLiteral("Kopaná"));
        const int liga = addLeague(QStringLiteral("Premier League"), sport);
        s1 = addSeason(sport, QStringLiteral("Premier League 2005/06"), 2005, liga);
        s2 = addSeason(sport, QStringLiteral("Premier League 2006/07"), 2006, liga);
        db().begin();
        nacti(QStringLiteral("odds-epl-2005-2006.csv"), s1, day(2005, 8, 13));
        nacti(QStringLiteral("odds-epl-2006-2007.csv"), s2, day(2006, 8, 19));
        db().commit();
    }
    void nacti(const QString& soubor, int sezona, double zacatek)
    {
        const QList<EplRow> radky = eplRows(soubor);
        // This ASSERT leaves nacti but not SetUp, so a missing file still lets the fixture finish;
        // the check for 760 matches in the first test then catches it.
        ASSERT_FALSE(radky.isEmpty());
        for (const EplRow& r : radky) {
            EplZapas z;
            // A match is dated by its round, not by its real day: round 1 falls on the season's
            // start, round 36 on start + 7 * 35 = 245 days. Matches of one round thus share a date
            // and cannot count in each other's form.
            z.datum = zacatek + 7 * (r.round - 1);
            z.dom = tym(r.home);
            z.hos = tym(r.away);
            z.gd = r.homeGoals;
            z.gh = r.awayGoals;
            z.kod = zapas(sezona, z.dom, z.hos, z.datum, z.gd, z.gh, r.k1, r.k0, r.k2);
            vse.push_back(z);
        }
    }
    // The map is shared by both seasons, so a team that plays in both keeps one code and its form
    // carries over. A second team record under the same name would cut its history at the season
    // break.
    int tym(const QString& n)
    {
        auto it = tymy.find(n);
        if (it == tymy.end())
            it = tymy.emplace(n, addTeam(n)).first;
        return it->second;
    }

    int s1 = 0, s2 = 0;
    std::map<QString, int> tymy;
    std::vector<EplZapas> vse;
};

}  // namespace

// Recounts the home team's form for 30 matches by brute force over the loaded results and compares
// it with the columns the run wrote. The count is kept apart from the analysis code, so an error
// there cannot hide in the expected values.
TEST_F(AnalyzaDvouSezon, ThreeMatchDaysWithFormCriteriaAgreeWithADirectCount)
{
    ASSERT_EQ(vse.size(), 760u);
    const double od = day(2006, 8, 19) + 7 * 35, doDne = od + 14;  // rounds 36 to 38
    filtr.DomPosl = true;
    filtr.ZaKolikDnu = 400;
    // Called once the filter switches are set, as in the other tests that turn on DomPosl, CBProti
    // or FavDC. Keep it after the last switch.
    filtr.ZvyrazniZalozky();
    TNastaveniAnalyzy n = nastaveni(od, doDne, {s1, s2});
    n.PouzitFiltr = true;
    FakeProgress prubeh;
    n.Prubeh = &prubeh;
    TAnalyzaNabidky a(session());
    const TVysledekAnalyzy v = a.Spust(n);
    ASSERT_TRUE(v.Chyba.isEmpty()) << qPrintable(v.Chyba);
    // Both chosen competitions get a heading, although the days analysed lie in the second season
    // alone. Radku counts match rows without the headings.
    EXPECT_EQ(v.Nadpisu, 2);
    EXPECT_EQ(v.Radku, 30);
    EXPECT_EQ(count(QStringLiteral("TipVse"), QStringLiteral("Pom = 1")), 2);
    EXPECT_EQ(count(QStringLiteral("TipVse"), QStringLiteral("Pom = 2")), 30);
    EXPECT_TRUE(v.BylOdehrany);
    EXPECT_FALSE(a.BeziHledani());
    EXPECT_TRUE(session().Run.AnalyzaNabidkyHotova);

    // The window starts 400 days before the first analysed day and stays there for the later
    // rounds too; it does not move with the match. It falls 155 days before the second season
    // starts, so rounds 32 to 38 of the first season count. A team with a match in each round of
    // both seasons has 7 + 35 = 42 matches before round 36.
    const double F = od - 400;
    int zkontrolovano = 0;
    for (const EplZapas& o : vse) {
        if (o.datum < od || o.datum > doDne)
            continue;
        int m = 0, w = 0, d = 0, l = 0, g = 0, mDoma = 0;
        for (const EplZapas& x : vse) {
            // The match day itself is outside the window, so a match does not count in its own
            // form. A match counts whether the team played it at home or away.
            if (x.datum < F || x.datum >= o.datum || (x.dom != o.dom && x.hos != o.dom))
                continue;
            // Goals are turned to the view of the offered match's home team: f scored, a2
            // conceded, whichever side it stood on.
            const int f = x.dom == o.dom ? x.gd : x.gh, a2 = x.dom == o.dom ? x.gh : x.gd;
            ++m;
            g += f;
            (f > a2 ? w : f == a2 ? d : l)++;
            if (x.dom == o.dom)
                ++mDoma;
        }
        ASSERT_GT(m, 0);
        SCOPED_TRACE(o.kod);
        EXPECT_EQ(hodnota(o.kod, "DZap").toInt(), m);
        EXPECT_EQ(hodnota(o.kod, "DDZap").toInt(), mDoma);
        // nearbyint rounds a half to the even number under the default rounding mode, so 1 win of
        // 8, or 12.5, becomes 12. Rounding halves up would disagree with the expected 88 for 87.5
        // in the head-to-head test only by luck, but would give 13 here.
        EXPECT_EQ(hodnota(o.kod, "DV").toInt(), static_cast<int>(std::nearbyint(100.0 * w / m)));
        EXPECT_EQ(hodnota(o.kod, "DR").toInt(), static_cast<int>(std::nearbyint(100.0 * d / m)));
        EXPECT_EQ(hodnota(o.kod, "DP").toInt(), static_cast<int>(std::nearbyint(100.0 * l / m)));
        // The goal column is an average in hundredths: 63 goals in 42 matches are stored as 150.
        EXPECT_EQ(hodnota(o.kod, "GDC").toInt(), static_cast<int>(std::nearbyint(100.0 * g / m)));
        EXPECT_EQ(hodnota(o.kod, "GoluDOmaci").toInt(), o.gd);
        EXPECT_EQ(hodnota(o.kod, "Vzajemne").toInt(), 100);
        EXPECT_GT(hodnota(o.kod, "K1").toDouble(), 1.0);
        ++zkontrolovano;
    }
    EXPECT_EQ(zkontrolovano, 30);
    EXPECT_TRUE(prubeh.texts.first().startsWith(QStringLiteral("Hledání zápasů|")));

    const QList<QVariantList> prvni = radky();
    // A second run with the same settings must replace the table's rows, not add to them, and must
    // come to the same values.
    EXPECT_EQ(a.Spust(n).Radku, 30);
    EXPECT_EQ(radky(), prvni);
}

TEST_F(AnalyzaDvouSezon, CancelAfterFortyMatchesKeepsTheRowsAndAsksForANewRun)
{
    const double od = day(2006, 8, 19), doDne = od + 70;  // rounds 1 to 11: 110 matches
    filtr.CBUkazProti = true;  // progress every 10 matches
    TNastaveniAnalyzy n = nastaveni(od, doDne, {s2});
    n.PouzitFiltr = true;
    FakeProgress prubeh;
    prubeh.stopAfter = 4;  // the walk's start asks once, then every 10 examined matches: the 40th stops
    n.Prubeh = &prubeh;
    TAnalyzaNabidky a(session());
    const TVysledekAnalyzy v = a.Spust(n);
    // A cancelled run is not an error: it reports Preruseno and keeps what it has written. The
    // match at which it stops is already counted and has its row, hence 40 and 40. ZnovuTipovat is
    // raised on the caller's own filter.
    EXPECT_TRUE(v.Preruseno);
    EXPECT_EQ(v.Zkoumano, 40);
    EXPECT_EQ(v.Radku, 40);
    EXPECT_EQ(count(QStringLiteral("TipVse"), QStringLiteral("Pom = 2")), 40);
    EXPECT_TRUE(filtr.ZnovuTipovat);
}

// ---------------------------------------------------------------- odds kinds

TEST_F(AnalyzaNabidkyTest, ScoreAsTheScoreOfAnOddsKind)
{
    struct Pripad {
        int typ;
        const char* detail;
        int h, a;
        bool prodl;
        int H, A;
    };
    // Kind 52 compares the sum of goals with the line in the detail: under gives 1:0, over 0:1,
    // equal 1:1. With the overtime flag one goal is taken off, so 2:1 against 2.5 counts as 2 and
    // is under; without it, 3 is over. Kind 51 adds the line to the home goals: 0:1 with 1 becomes
    // 1:1, a draw. Quarter lines such as 0.25 leave the score as it was, and round or angle
    // brackets about the number do not matter.
    const Pripad pripady[] = {
        {2, "", 1, 1, false, 2, 1},      {6, "", 2, 2, false, 1, 0},      {6, "", 5, 1, false, 1, 1},
        {6, "", 3, 3, false, 1, 1},      {6, "", 4, 3, false, 0, 1},      {18, "", 3, 2, false, 1, 0},
        {52, "(1.5)", 1, 0, false, 1, 0}, {52, "2.5", 2, 1, true, 1, 0},  {52, "<2.5>", 2, 1, false, 0, 1},
        {52, "3", 2, 1, false, 1, 1},     {51, "1", 0, 1, false, 1, 1},   {51, "<-2>", 3, 0, false, 1, 0},
        {51, "(-1)", 2, 0, false, 1, 0},  {51, "(-1)", 1, 0, false, 1, 1}, {51, "0.25", 2, 0, false, 2, 0},
        {53, "-1.75", 3, 1, false, 3, 1}, {51, "x.5", 1, 0, false, -1, -1}, {40, "", 1, 0, false, -1, -1},
        {11, "", 1, 1, false, 1, 1},      {50, "", 1, 1, false, 0, 0},    {1, "", 4, 2, false, 4, 2},
    };
    for (const Pripad& p : pripady) {
        // The score goes in and comes out through the same two variables, so each case works on
        // copies and the table keeps its input.
        int H = p.h, A = p.a;
        VysledekTypuKursu(session(), true, 1, p.prodl, H, A, p.typ, QString::fromLatin1(p.detail));
        EXPECT_EQ(H, p.H) << p.typ << " " << p.detail;
        EXPECT_EQ(A, p.A) << p.typ << " " << p.detail;
    }
    int H = 2, A = 0;
    // With the first flag false even the plain kind 1, which otherwise leaves a score as it is,
    // gives -1:-1 for 2:0.
    VysledekTypuKursu(session(), false, 1, false, H, A, 1, QString());
    EXPECT_EQ(H, -1);
    EXPECT_EQ(A, -1);

    // The index is the number of whole steps above 1, held between 0 and 40. With step 0.25, 1.24
    // is still 0 and 1.25 is 1; 11.5 would be 42 and is cut to 40, and odds below 1 give 0. With
    // step 0.1, 1.95 is 9.5 steps and falls to 9.
    const std::pair<double, int> kbs[] = {{1.24, 0}, {1.25, 1}, {11.5, 40}, {0.6, 0}};
    for (const auto& [kurs, index] : kbs)
        EXPECT_EQ(IndexKursu(kurs, 0.25), index) << kurs;
    EXPECT_EQ(IndexKursu(1.05, 0.1), 0);
    EXPECT_EQ(IndexKursu(1.95, 0.1), 9);
    EXPECT_EQ(IndexKursu(20, 0.1), 40);
}

// ---------------------------------------------------------------- head-to-head

TEST_F(AnalyzaNabidkyTest, HeadToHeadRecord)
{
    const double d = now();
    zapas(season, home, away, d - 400, 2, 0);
    zapas(season, home, away, d - 300, 1, 0);
    zapas(season, home, away, d - 200, 3, 1);
    zapas(season, home, away, d - 100, 1, 1);
    zapas(season, home, away, d - 2000, 0, 5);  // before the window
    const int jina = addSeason(1, QStringLiteral("Pohár"));
    TVzajemneDotaz q;
    q.Soutez = season;
    q.Domaci = home;
    q.Hoste = away;
    // The query date is a whole day, while the matches keep the time of day of now().
    q.Datum = std::floor(d);
    q.VzajVse = false;
    int pocet = 0, remizy = 0;
    TVzajemneSoucty doma, vse;
    EXPECT_EQ(VzajemneZapasy(session(), q, pocet, remizy, doma, vse), 88);  // 7 of 8 points, 87.5 to even
    EXPECT_EQ(pocet, 4);
    // Despite the plain name this output is a percentage: 1 draw of 4 matches is 25. The home
    // goals below add up as 2 + 1 + 3 + 1 = 7.
    EXPECT_EQ(remizy, 25);
    EXPECT_EQ(doma.Vyhry, 3);
    EXPECT_EQ(doma.GolyDomaci, 7);

    // A reversed-venue match counts as a match without points unless all venues count.
    zapas(jina, away, home, d - 50, 0, 2);
    q.CBVzajemne = true;
    EXPECT_EQ(VzajemneZapasy(session(), q, pocet, remizy, doma, vse), 70);  // 7 of 10
    EXPECT_EQ(pocet, 5);
    EXPECT_EQ(vse.Vyhry, 4);
    EXPECT_EQ(doma.Vyhry, 3);
    // With all venues counted, the away win brings its two points as well: 9 of 10, so 90.
    q.VzajVse = true;
    EXPECT_EQ(VzajemneZapasy(session(), q, pocet, remizy, doma, vse), 90);
    // Restricting the query to its own competition drops the cup match, so the record is back to 4
    // matches and 88.
    q.StejnaSoutez = true;
    EXPECT_EQ(VzajemneZapasy(session(), q, pocet, remizy, doma, vse), 88);
    EXPECT_EQ(pocet, 4);

    // No mutual match.
    q.Domaci = away;
    q.Hoste = addTeam(QStringLiteral("Třetí"), season);
    // With no match the return value is 100, the same as for a side that won them all. The match
    // count has to be read along with it to tell the two apart.
    EXPECT_EQ(VzajemneZapasy(session(), q, pocet, remizy, doma, vse), 100);
    EXPECT_EQ(pocet, 0);
    EXPECT_EQ(remizy, 0);

    // The list runs from the newest score back and holds two of them. The newer match played at
    // the other team's ground is not in it.
    EXPECT_EQ(MinZapas(session(), QStringLiteral("Zapasy"), home, away, std::floor(d)), QStringLiteral("1:1, 3:1"));
}

// ---------------------------------------------------------------- ring and form counters

namespace {

// Builds a form record from scores given oldest first, so the last pair is the newest result.
// Outcome codes are 1 for a win, 0 for a draw and 2 for a loss. Without x, the block that
// PridejVysledek also fills is a local one that is thrown away.
StatistikaProstredi blokZVysledku(std::initializer_list<std::pair<int, int>> odNejstarsiho, TBlokAnalyzy* x = nullptr)
{
    StatistikaProstredi B;
    ResetStatBlock(B);
    TBlokAnalyzy pom;
    for (const auto& [f, a] : odNejstarsiho)
        PridejVysledek(B, x ? *x : pom, f, a, f > a ? 1 : f == a ? 0 : 2);
    return B;
}

}  // namespace

TEST(AnalyzaNabidkyForma, RingKeepsTheNewestTwentyWhileTheCountersCountAll)
{
    StatistikaProstredi B;
    ResetStatBlock(B);
    TBlokAnalyzy x;
    for (int i = 0; i < 23; ++i)
        PridejVysledek(B, x, i, 0, i > 0 ? 1 : 0);  // goals 0, 1, ..., 22
    EXPECT_EQ(B.Zapasu, 23);
    EXPECT_EQ(B.Vyher, 22);
    EXPECT_EQ(B.Remiz, 1);
    // The sum 0 + 1 + ... + 22 is 253, so the totals still include the three results that the ring
    // has dropped.
    EXPECT_EQ(B.Dali, 253);
    EXPECT_EQ(B.FormaPocet, 20);
    // The newest twenty hold goals 3 to 22: more than 2 in all of them, none of 0, 1 or 2.
    EXPECT_EQ(PocetVPoslednich(B, 20, 2, 0), 20);
    EXPECT_EQ(PocetVPoslednich(B, 20, 3, 2), 0);
    EXPECT_EQ(PocetVPoslednich(B, 3, 20, 0), 2);  // 22, 21
    EXPECT_EQ(PocetVPoslednich(B, 21, 0, 0), 0);  // more than the ring holds
    // The longest winning run is a running counter and not read from the ring, so it may exceed
    // 20.
    EXPECT_EQ(B.MaxSerieVyher, 22);
}

// The third argument of SeriePoslednich picks the result: 0 won, 1 not lost, 5 lost, and -1 counts
// nothing. The fourth asks for an unbroken run from the newest result back; otherwise matching
// results are counted anywhere among the newest N. The flag dal tells whether the result just
// beyond those N matches too, and is 0 when there is none.
TEST(AnalyzaNabidkyForma, RunsOfTheNewestResults)
{
    int dal = -1;
    // Newest L, L, W (oldest first: W, L, L).
    StatistikaProstredi B = blokZVysledku({{1, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(SeriePoslednich(B, 3, 5, true, dal), 2);
    // Newest W, L, W, D, W and before them L: not consecutive "won" over 5 gives 3.
    B = blokZVysledku({{0, 1}, {2, 0}, {1, 1}, {3, 0}, {0, 3}, {1, 0}});
    EXPECT_EQ(SeriePoslednich(B, 5, 0, false, dal), 3);
    EXPECT_EQ(dal, 0);  // the sixth newest, a loss
    EXPECT_EQ(SeriePoslednich(B, 5, 5, false, dal), 1);
    // The newest four are W, L, W, D with one loss. The fifth newest is a win, so the flag for
    // "lost" stays 0.
    EXPECT_EQ(SeriePoslednich(B, 4, 5, false, dal), 1);
    EXPECT_EQ(dal, 0);
    EXPECT_EQ(SeriePoslednich(B, 5, 1, false, dal), 4);
    EXPECT_EQ(dal, 0);
    // Consecutive mode: W, W, D, L give 2; W, D, W give 0; D, W give 0.
    B = blokZVysledku({{0, 1}, {1, 1}, {1, 0}, {1, 0}});
    EXPECT_EQ(SeriePoslednich(B, 4, 0, true, dal), 2);
    B = blokZVysledku({{1, 0}, {1, 1}, {1, 0}});
    // An unbroken run of one result counts as 0: the newest win is followed by a draw, and the
    // older win does not join it. Two wins in a row, as above, give 2.
    EXPECT_EQ(SeriePoslednich(B, 3, 0, true, dal), 0);
    B = blokZVysledku({{1, 0}, {1, 1}});
    EXPECT_EQ(SeriePoslednich(B, 2, 0, true, dal), 0);
    // More than held: only the held ones count, the flag from position N.
    B = blokZVysledku({{1, 0}, {1, 0}});
    EXPECT_EQ(SeriePoslednich(B, 5, 0, false, dal), 2);
    EXPECT_EQ(dal, 0);
    EXPECT_EQ(SeriePoslednich(B, 1, 0, false, dal), 1);
    EXPECT_EQ(dal, 1);
    EXPECT_EQ(SeriePoslednich(B, 5, -1, false, dal), 0);
    // Sum of goals over the newest 3: totals 3, 1, 4.
    B = blokZVysledku({{2, 1}, {0, 1}, {3, 1}});
    EXPECT_EQ(PocetVPoslednichSoucet(B, 3, 2, 0), 2);
    EXPECT_EQ(PocetVPoslednichDostali(B, 3, 1, 1), 3);
    EXPECT_EQ(PocetVPoslednichSoucet(B, 3, 2, -1), 0);
    // Goal counts need the full number of matches: asking for 4 when 3 are held gives 0, although
    // two of the three match. SeriePoslednich differs here and counts what it has.
    EXPECT_EQ(PocetVPoslednichSoucet(B, 4, 2, 0), 0);
}

TEST(AnalyzaNabidkyForma, TeamStoreGivesTheSameRecordTwice)
{
    TTymyZeVsech t;
    // The fourth argument allows the record to be created; without it an unknown pair of team and
    // competition gives nullptr. Points for a win are set at creation, and the later lookup
    // without them finds the same record with its 3 intact.
    TTymZeVsech* a = t.Najdi(7, 100, false, true, 3);
    EXPECT_EQ(t.Najdi(7, 100, false, true), a);
    EXPECT_EQ(a->Statistika.Stat.BoduZaVyhru, 3);
    EXPECT_EQ(a->Statistika.Stat.Bil[1].FormaZacatek, 1);
    EXPECT_EQ(t.Najdi(7, 101, false, false), nullptr);
    EXPECT_NE(t.Najdi(7 + 1024, 100, false, true), a);
    EXPECT_EQ(t.Najdi(7, 555, true, false), nullptr);  // across competitions: another key
    // Uvolni empties the store, so pointers handed out before it, such as a, must not be used
    // afterwards.
    t.Uvolni();
    EXPECT_EQ(t.Najdi(7, 100, false, false), nullptr);
}

// ---------------------------------------------------------------- small built offers

TEST_F(AnalyzaNabidkyTest, OnlyMatchesWithOddsWhenAskedAndOddsOfNinetyHundredthsStayEmpty)
{
    const double d = std::floor(now()) + 2;
    // Odds are stored for this match, but 0.5 and 0.4 are too low to be real prices. The usable
    // 3.0 for the draw is not enough to pass JenKurzy.
    const int bezKurzu = zapas(season, home, away, d, -1, -1, 0.5, 3.0, 0.4);
    const int sKurzy = zapas(season, away, home, d, -1, -1);
    // The last two values are the double chances 10 and 02. The 0.9 leaves K10 empty, while 1.2 is
    // written to K02.
    addOdds(sKurzy, kancl, 1, d - 0.5, odds(1.8, 3.3, 4.0, 0.9, 1.2));
    const int zadne = zapas(season, home, away, d + 1, -1, -1);
    TNastaveniAnalyzy n = nastaveni(d, d + 1, {season});
    n.JenKurzy = true;
    TAnalyzaNabidky a(session());
    TVysledekAnalyzy v = a.Spust(n);
    ASSERT_TRUE(v.Chyba.isEmpty()) << qPrintable(v.Chyba);
    EXPECT_EQ(v.Radku, 1);
    // Zkoumano counts the matches looked at, including the two that JenKurzy leaves without a row.
    EXPECT_EQ(v.Zkoumano, 3);
    EXPECT_FALSE(v.BylOdehrany);
    EXPECT_TRUE(hodnota(sKurzy, "K10").isNull());
    EXPECT_DOUBLE_EQ(hodnota(sKurzy, "K02").toDouble(), 1.2);
    EXPECT_TRUE(hodnota(sKurzy, "GoluDOmaci").isNull());
    EXPECT_EQ(hodnota(sKurzy, "Odehrano").toInt(), 0);
    // Without the switch every match has its row.
    n.JenKurzy = false;
    v = a.Spust(n);
    EXPECT_EQ(v.Radku, 3);
    EXPECT_TRUE(hodnota(bezKurzu, "K1").isNull());
    EXPECT_TRUE(hodnota(zadne, "K2").isNull());
    EXPECT_EQ(hodnota(zadne, "Domaci").toString(), QStringLiteral("Domácí"));
    EXPECT_EQ(hodnota(zadne, "Prohozeno").toInt(), 0);
}

TEST_F(AnalyzaNabidkyTest, BadInputSkipsUnknownCompetitionsAndTeamsAndReadsBadTimesAsTheWholeDay)
{
    const double d = std::floor(now()) + 2;
    const int z = addMatch(season, home, 999999, d);
    sql(QStringLiteral("UPDATE Zapasy SET Cas = 0.5 WHERE KodZapasu = ?"), {z});
    // A row of a saved analysis is planted first, to show that a run clears the whole table and
    // not just the rows of the current analysis.
    put(db(), "TipVse", {{"Soutez", "X"}, {"Pom", 2}, {"KodZapasu", 5}, {"IDAnalyzy", 3}});
    TNastaveniAnalyzy n = nastaveni(d, d, {season, 424242});
    n.CasOd = QStringLiteral("ab");
    n.CasDo = QStringLiteral("x:y");
    TAnalyzaNabidky a(session());
    TVysledekAnalyzy v = a.Spust(n);
    ASSERT_TRUE(v.Chyba.isEmpty()) << qPrintable(v.Chyba);
    // The unknown competition 424242 gets no heading and raises no error. The match with unknown
    // team 999999 still has its row, with "---" for the name.
    EXPECT_EQ(v.Nadpisu, 1);
    EXPECT_EQ(v.Radku, 1);
    EXPECT_EQ(hodnota(z, "Hoste").toString(), QStringLiteral("---"));
    EXPECT_EQ(hodnota(-season, "Pom").toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("TipVse"), QStringLiteral("IDAnalyzy = 3")), 0);  // saved analyses go too

    // An empty choice empties the table and rebuilds its indexes.
    db().dropIndex(QStringLiteral("TipVse"), QStringLiteral("IKodZapasu"));
    v = a.Spust(nastaveni(d, d, {}));
    EXPECT_EQ(v.Radku + v.Nadpisu, 0);
    EXPECT_EQ(count(QStringLiteral("TipVse")), 0);
    EXPECT_TRUE(db().indexExists(QStringLiteral("TipVse"), QStringLiteral("IKodZapasu")));
}

TEST_F(AnalyzaNabidkyTest, ALongHeadingIsCutToItsColumnAsTheTableCutsIt)
{
    // The run writes past the table's size triggers: it must cut as they do, by characters.
    sql(QStringLiteral("INSERT INTO Sout (Kod, Nazev) VALUES (77, ?)"), {QStringLiteral("Krajský přebor")});
    sql(QStringLiteral("UPDATE Souteze SET Sout = 77, KNazvu = ?, Dotace = 30000, Stat = 'CZE' WHERE \"Kod souteze\" = ?"),
        {QStringLiteral("Jihočeský kraj, skupina Šumava"), season});
    const QString nadpis = NadpisSouteze(session(), season);
    // Makes sure that the heading really is longer than the column; with a short one the
    // comparison below would pass without any cut. The Czech letters take two bytes each in UTF-8,
    // so a cut at 50 bytes would give a shorter text than one at 50 characters.
    ASSERT_GT(nadpis.size(), 50);
    const double d = std::floor(now()) + 2;
    addMatch(season, home, away, d);
    TAnalyzaNabidky a(session());
    const TVysledekAnalyzy v = a.Spust(nastaveni(d, d, {season}));
    ASSERT_TRUE(v.Chyba.isEmpty()) << qPrintable(v.Chyba);
    EXPECT_EQ(hodnota(-season, "Soutez").toString(), nadpis.left(50));
}

TEST_F(AnalyzaNabidkyTest, AMatchWithoutTimeOnTheLastDayGoesOnlyWhileTheDayIsCutShort)
{
    const double d = std::floor(now()) + 2;
    const int bezCasu = addMatch(season, home, away, d + 1);
    const int pozde = addMatch(season, away, home, d);
    // Times are fractions of a day, so 23.5 / 24 is half past eleven at night. That is later than
    // the limit of 22:00 set below, yet the match stays, because the limit applies to the last day
    // and this one is on the first.
    sql(QStringLiteral("UPDATE Zapasy SET Cas = ? WHERE KodZapasu = ?"), {23.5 / 24, pozde});
    TNastaveniAnalyzy n = nastaveni(d, d + 1, {season});
    TAnalyzaNabidky a(session());
    EXPECT_EQ(a.Spust(n).Radku, 2);
    n.CasDo = QStringLiteral("22:00");
    EXPECT_EQ(a.Spust(n).Radku, 1);
    EXPECT_TRUE(hodnota(bezCasu, "Pom").isNull());
    EXPECT_EQ(hodnota(pozde, "Pom").toInt(), 2);
}

TEST_F(AnalyzaNabidkyTest, CommonOpponents)
{
    const double d = std::floor(now());
    QList<int> x;
    for (int i = 0; i < 5; ++i)
        x << addTeam(QStringLiteral("Soupeř %1").arg(i), season);
    // Home team: 3 wins and a loss; away team: a win, two draws and a loss, against X0..X3.
    zapas(season, home, x[0], d - 40, 2, 0);
    zapas(season, home, x[1], d - 39, 1, 0);
    zapas(season, x[2], home, d - 38, 0, 1);
    zapas(season, x[3], home, d - 37, 2, 0);
    zapas(season, away, x[0], d - 40, 3, 1);
    zapas(season, x[1], away, d - 39, 1, 1);
    zapas(season, away, x[2], d - 38, 2, 2);
    zapas(season, away, x[3], d - 37, 0, 1);
    zapas(season, away, x[4], d - 36, 0, 1);
    // X4 has met the away team before, but the home team meets it on the query day itself, so it
    // is not a common opponent yet.
    zapas(season, home, x[4], d, 5, 0);  // the match day itself does not count
    TProtiDotaz q;
    q.Soutez = season;
    q.Domaci = home;
    q.Hoste = away;
    q.Datum = d;
    q.ProtiOdKdy = false;
    TProti p = SpoctiProti(session(), q);
    EXPECT_EQ(p.PSouperu, 4);
    // Two points for a win and one for a draw: the home team has 6 of 8 against the four shared
    // opponents, or 75, and the away team 2 + 1 + 1 + 0 = 4 of 8, or 50.
    EXPECT_EQ(p.ProtiD, 75);
    EXPECT_EQ(p.ProtiH, 50);
    // The arguments are the difference of the two percentages, the number of common opponents, the
    // least difference and the least number of opponents. Both limits are inclusive: 2 opponents
    // pass a minimum of 2, and -20 gives a tip for the away side while -19 gives a blank.
    EXPECT_EQ(TipProti(25, 4, 20, 3), QStringLiteral("1"));
    EXPECT_EQ(TipProti(25, 2, 20, 2), QStringLiteral("1"));
    EXPECT_EQ(TipProti(25, 2, 20, 3), QStringLiteral(" "));
    EXPECT_EQ(TipProti(-20, 4, 20, 3), QStringLiteral("2"));
    EXPECT_EQ(TipProti(-19, 4, 20, 3), QStringLiteral(" "));
    q.Hoste = addTeam(QStringLiteral("Nikdo"), season);
    p = SpoctiProti(session(), q);
    EXPECT_EQ(p.PSouperu, 0);
    EXPECT_EQ(p.ProtiH, 0);

    // The offered match won on penalties: the tip "1" did not come true.
    const int nabidka = zapas(season, home, away, d + 1, 2, 1, 0, 0, 0, 0x10);
    filtr.CBProti = true;
    filtr.MezProti = 20;
    filtr.MinZap = 3;
    filtr.ProtiOdKdy = false;
    filtr.ZvyrazniZalozky();
    TNastaveniAnalyzy n = nastaveni(d + 1, d + 1, {season});
    n.PouzitFiltr = true;
    TAnalyzaNabidky a(session());
    ASSERT_EQ(a.Spust(n).Radku, 1);
    EXPECT_EQ(hodnota(nabidka, "PSouperu").toInt(), 5);  // X4 now counts: the home team beat it the day before
    // With X4 the home team has 8 of 10 and the away team 4 of 10. The difference of 40 passes the
    // limit of 20, and 5 opponents pass the minimum of 3.
    EXPECT_EQ(hodnota(nabidka, "TipProti").toString(), QStringLiteral("1"));
    EXPECT_EQ(hodnota(nabidka, "ProtiVyslo").toString(), QStringLiteral("Ne"));
    EXPECT_EQ(hodnota(nabidka, "GoluHoste").toString(), QStringLiteral("1NP"));
    // The tip and its outcome are wiped, so the values checked next can come from NatipujProti
    // alone, which works on the rows already in the table.
    sql(QStringLiteral("UPDATE TipVse SET TipProti = '', ProtiVyslo = NULL"));
    NatipujProti(session(), 20, 3);
    EXPECT_EQ(hodnota(nabidka, "TipProti").toString(), QStringLiteral("1"));
    EXPECT_EQ(hodnota(nabidka, "ProtiVyslo").toString(), QStringLiteral("Ne"));
}

TEST_F(AnalyzaNabidkyTest, PenaltiesCountAsADrawAndAnUnknownKindScoreOnlyAsFavourite)
{
    const double d = std::floor(now());
    zapas(season, home, away, d - 10, 3, 2, 1.4, 4.0, 6.0, 0x10);  // won on penalties
    zapas(season, away, home, d - 5, 0, 1, 2.0, 3.0, 1.3);
    const int nabidka = addMatch(season, home, away, d + 1);
    filtr.DomPosl = true;
    filtr.DomPoslZap = 2;
    filtr.DomPoslCo = 2;  // drew
    filtr.FavDC = true;
    filtr.ZvyrazniZalozky();
    TNastaveniAnalyzy n = nastaveni(d + 1, d + 1, {season});
    n.PouzitFiltr = true;
    TAnalyzaNabidky a(session());
    ASSERT_EQ(a.Spust(n).Radku, 1);
    EXPECT_EQ(hodnota(nabidka, "DZap").toInt(), 2);
    EXPECT_EQ(hodnota(nabidka, "DR").toInt(), 50);
    EXPECT_EQ(hodnota(nabidka, "DV").toInt(), 50);
    // This counts the results asked for by DomPoslCo among the newest two: the penalties match is
    // the one draw. DalDC is 0 because there is no third match.
    EXPECT_EQ(hodnota(nabidka, "DVyh").toInt(), 1);
    EXPECT_EQ(hodnota(nabidka, "DalDC").toInt(), 0);
    // Favourite at 1.4 (a penalties win: one point of two), favourite away at 1.3 (won).
    EXPECT_EQ(hodnota(nabidka, "FavDD").toInt(), 50);
    // One point from the penalties win and two from the away win make 3 of 4, or 75. The -1 below
    // marks a record with no match in it, as the home team was not an outsider in either.
    EXPECT_EQ(hodnota(nabidka, "FavDC").toInt(), 75);
    EXPECT_EQ(hodnota(nabidka, "OutDC").toInt(), -1);
    // One point of two. The lost match at 2.0 against 1.3 does not enter the outsider record; with
    // it the result would be 1 of 4, or 25.
    EXPECT_EQ(hodnota(nabidka, "OutHC").toInt(), 50);  // the away team, outsider at 6.0, lost on penalties

    // A kind whose score cannot be judged adds no result, but the favourite counters still count.
    n.DruhKurzu = 40;
    ASSERT_EQ(a.Spust(n).Radku, 1);
    EXPECT_EQ(hodnota(nabidka, "DZap").toInt(), 0);
    EXPECT_TRUE(hodnota(nabidka, "DV").isNull());
    EXPECT_EQ(hodnota(nabidka, "FavDC").toInt(), 75);

    // Points for a win 0 in the competition's scheme: no percentage, not a division by zero.
    n.DruhKurzu = 1;
    n.UspesnostBody = true;
    ASSERT_EQ(a.Spust(n).Radku, 1);
    EXPECT_EQ(hodnota(nabidka, "FavDC").toInt(), -1);
}

TEST_F(AnalyzaNabidkyTest, TheFavouriteStandsAsHostOnNeutralGround)
{
    const double d = std::floor(now()) + 2;
    sql(QStringLiteral("UPDATE Souteze SET Prostredi = 0 WHERE \"Kod souteze\" = ?"), {season});
    // The guest has the lower odds, 2.05 against 3.10, so on neutral ground it moves to the host's
    // place and the odds move with it.
    const int z = zapas(season, home, away, d, -1, -1, 3.10, 3.0, 2.05);
    filtr.CBOtocFavority = true;
    TNastaveniAnalyzy n = nastaveni(d, d, {season});
    n.PouzitFiltr = true;
    TAnalyzaNabidky a(session());
    ASSERT_EQ(a.Spust(n).Radku, 1);
    EXPECT_EQ(hodnota(z, "KodDom").toInt(), away);
    EXPECT_DOUBLE_EQ(hodnota(z, "K1").toDouble(), 2.05);
    EXPECT_DOUBLE_EQ(hodnota(z, "K2").toDouble(), 3.10);
    EXPECT_EQ(hodnota(z, "Domaci").toString(), QStringLiteral("Hosté"));
    EXPECT_EQ(hodnota(z, "Prohozeno").toInt(), 1);

    // The bookmaker lists the teams the other way round: turned once, then the favourite
    // turns it back.
    put(db(), "CisUd", {{"Zapas", z}, {"Kancelar", kancl}, {"Typ", 1}, {"Kod", "4711"}, {"D", away}});
    ASSERT_EQ(a.Spust(n).Radku, 1);
    EXPECT_EQ(hodnota(z, "KodDom").toInt(), away);
    EXPECT_EQ(hodnota(z, "KodUd").toString(), QStringLiteral("4711"));
    // Without the filter the favourite rule is off, and the bookmaker's order alone puts the away
    // team first.
    n.PouzitFiltr = false;
    ASSERT_EQ(a.Spust(n).Radku, 1);
    EXPECT_EQ(hodnota(z, "KodDom").toInt(), away);
    EXPECT_DOUBLE_EQ(hodnota(z, "K1").toDouble(), 2.05);
    EXPECT_EQ(hodnota(z, "Prohozeno").toInt(), 1);
    // On home ground nothing turns it but the bookmaker's order.
    sql(QStringLiteral("DELETE FROM CisUd"));
    n.PouzitFiltr = true;
    // CBOtocFavority is still on here, so the ground is what keeps the favourite from being moved
    // to the host's place.
    sql(QStringLiteral("UPDATE Souteze SET Prostredi = 1 WHERE \"Kod souteze\" = ?"), {season});
    ASSERT_EQ(a.Spust(n).Radku, 1);
    EXPECT_EQ(hodnota(z, "KodDom").toInt(), home);
    EXPECT_EQ(hodnota(z, "Prohozeno").toInt(), 0);
}

TEST_F(AnalyzaNabidkyTest, ExchangingTwiceRestoresTheRow)
{
    TRadekTipVse r;
    const QStringList sloupce = TRadekTipVse::sloupce();
    int i = 0;
    for (const QString& s : sloupce) {
        const QByteArray n = s.toLatin1();
        ++i;
        if (s == QLatin1String("Favorit"))
            r.set(n.constData(), 1);
        else if (s.startsWith(QLatin1String("Tip")) || s == QLatin1String("VasTip"))
            r.set(n.constData(), QStringLiteral("10"));
        else if (i % 7 != 0)  // some stay empty
            r.set(n.constData(), i);
    }
    r.set("KodDom", home);
    r.set("KodHos", away);
    r.set("KodSouteze", season);
    r.set("Vzajemne", 75);
    r.set("Prognoza", -9898);
    r.set("GoluH", 2);
    const TRadekTipVse puvodni = r;
    TProhozeni p;
    ProhodDomaciHoste(session(), r, p);
    // Not every value just changes places. The head-to-head percentage becomes its complement, 100
    // - 75 = 25, the favourite 1 becomes 2, the tip 10 is mirrored to 02, and the prognosis -9898
    // stays as it is.
    EXPECT_EQ(r.cislo("Vzajemne"), 25);
    EXPECT_EQ(r.cislo("Prognoza"), -9898);
    EXPECT_EQ(r.cislo("Favorit"), 2);
    EXPECT_EQ(r.text("Tip"), QStringLiteral("02"));
    EXPECT_EQ(r.text("Domaci"), QStringLiteral("Hosté"));
    EXPECT_EQ(r.text("Hoste"), QStringLiteral("Domácí"));
    // The goal counters over all matches take their favourite-as-host companions.
    EXPECT_EQ(r.get("DCDalG"), puvodni.get("DNeRem"));
    EXPECT_EQ(r.get("HCDalG"), puvodni.get("DNePr"));
    EXPECT_EQ(r.get("DCDosG"), puvodni.get("DNeVyh"));
    EXPECT_EQ(r.get("HCDosG"), puvodni.get("DRem"));
    EXPECT_EQ(r.get("DNeRem"), puvodni.get("DCDalG"));
    EXPECT_EQ(r.get("K1"), puvodni.get("K2"));
    EXPECT_EQ(r.cislo("RozdilBodu"), -puvodni.cislo("RozdilBodu"));
    ProhodDomaciHoste(session(), r, p);
    for (const QString& s : sloupce) {
        // These three are rebuilt during the exchange instead of being swapped: the names come
        // from the team codes and the guest's goals from GoluH. They no longer hold the numbers
        // filled in above, so the comparison leaves them out.
        if (s == QLatin1String("Domaci") || s == QLatin1String("Hoste") || s == QLatin1String("GoluHoste"))
            continue;
        const QByteArray n = s.toLatin1();
        EXPECT_EQ(r.get(n.constData()), puvodni.get(n.constData())) << n.constData();
    }
    EXPECT_EQ(r.text("GoluHoste"), QStringLiteral("2"));
    // Differences keep their sign when the filter takes them absolute.
    p.RozdAbsolutne = true;
    ProhodDomaciHoste(session(), r, p);
    EXPECT_EQ(r.cislo("RozdilBodu"), puvodni.cislo("RozdilBodu"));
}

TEST_F(AnalyzaNabidkyTest, WithoutOddsTheBetterPlacedSideStandsAsHost)
{
    const double d = std::floor(now()) + 2;
    sql(QStringLiteral("UPDATE Souteze SET Prostredi = 0 WHERE \"Kod souteze\" = ?"), {season});
    const int zebr = addLadder(CompetitionLeague(session(), season));
    const int snimek = addLadderSnapshot(zebr, d - 5);
    // The lower number is the better place, so the away team at 3 comes before the home team at 8
    // when there are no odds to choose by.
    addLadderRank(snimek, home, 8);
    addLadderRank(snimek, away, 3);
    const int z = addMatch(season, home, away, d);
    filtr.CBOtocFavority = true;
    TNastaveniAnalyzy n = nastaveni(d, d, {season});
    n.PouzitFiltr = true;
    n.CBPoradiTymu = true;
    TAnalyzaNabidky a(session());
    ASSERT_EQ(a.Spust(n).Radku, 1);
    EXPECT_EQ(hodnota(z, "KodDom").toInt(), away);
    EXPECT_EQ(hodnota(z, "PDom").toInt(), 3);
    EXPECT_EQ(hodnota(z, "PHos").toInt(), 8);
    // The places are set towards the middle of the pairing: after the name for the host, before it
    // for the guest.
    EXPECT_EQ(hodnota(z, "Domaci").toString(), QStringLiteral("Hosté (3)"));
    EXPECT_EQ(hodnota(z, "Hoste").toString(), QStringLiteral("(8) Domácí"));
    // Without the places in the names the run looks them up itself.
    n.CBPoradiTymu = false;
    ASSERT_EQ(a.Spust(n).Radku, 1);
    EXPECT_EQ(hodnota(z, "KodDom").toInt(), away);
    EXPECT_EQ(hodnota(z, "Domaci").toString(), QStringLiteral("Hosté"));
    EXPECT_EQ(hodnota(z, "PDom").toInt(), 3);
}

TEST_F(AnalyzaNabidkyTest, MarketSummaryGoesIntoTheMatchRow)
{
    const double d = std::floor(now()) + 2;
    const int druha = addBookmaker(QStringLiteral("Fortuna"));
    const int z = zapas(season, home, away, d, -1, -1, 2.0, 3.2, 3.6);
    addOdds(z, druha, 1, d - 1, odds(2.2, 3.0, 3.2));
    TNastaveniAnalyzy n = nastaveni(d, d, {season});
    n.CBAnalyzovat = true;
    TAnalyzaNabidky a(session());
    const TVysledekAnalyzy v = a.Spust(n);
    ASSERT_TRUE(v.Chyba.isEmpty()) << qPrintable(v.Chyba);
    EXPECT_EQ(v.Radku, 1);
    EXPECT_EQ(count(QStringLiteral("TipVse"), QStringLiteral("Pom = 99")), 0);
    // The average of 2.0 and 2.2 is 2.1, the highest price is 2.2, and two bookmakers offer the
    // match. The summary lands in these columns, and no rows with Pom 99 are left in the table.
    EXPECT_NEAR(hodnota(z, "P1").toDouble(), 2.1, 1e-9);
    EXPECT_NEAR(hodnota(z, "M1").toDouble(), 2.2, 1e-9);
    EXPECT_EQ(hodnota(z, "Vypsano").toInt(), 2);
    EXPECT_EQ(hodnota(z, "Pom").toInt(), 2);
}

// Every column of the row is found by its name in any case, at its own place in table order.
TEST(RadekTipVse, EveryColumnIsFoundByItsNameInAnyCase)
{
    const QStringList sloupce = TRadekTipVse::sloupce();
    ASSERT_GT(sloupce.size(), 50);
    TRadekTipVse r;
    // Each column stores its own index, so a name that led to a neighbouring column would
    // overwrite that value and fail the checks below.
    for (int i = 0; i < sloupce.size(); ++i)
        r.set(sloupce[i].toLatin1().constData(), i);
    for (int i = 0; i < sloupce.size(); ++i) {
        EXPECT_EQ(r.hodnoty()[size_t(i)].toInt(), i) << qPrintable(sloupce[i]);
        EXPECT_EQ(r.cislo(sloupce[i].toLower().toLatin1().constData()), i) << qPrintable(sloupce[i]);
        EXPECT_EQ(r.cislo(sloupce[i].toUpper().toLatin1().constData()), i) << qPrintable(sloupce[i]);
    }
    r.prohod("kodDOM", "KODHOS");
    // After the exchange KodDom holds the index of KodHos, which shows that prohod also finds both
    // columns whatever the case of the names.
    EXPECT_EQ(r.cislo("KodDom"), int(sloupce.indexOf(QStringLiteral("KodHos"))));
    r.clear();
    EXPECT_TRUE(r.prazdny("KodDom"));
}
