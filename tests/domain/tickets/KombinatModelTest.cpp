// The combinator's generator over stored tickets: bets, states, wins, totals, the write-back,
// the other systems, the error analysis and the placing of bets one by one.
#include "support/OddsData.h"

#include "domain/tickets/KombinatModel.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

// One row of a ticket as the tests write it. In stav, "A" is won, "N" lost and empty still open;
// konstanta makes the item a banker, which belongs to each bet. Items with the same nonzero zapas
// concern one match, and odAko is the smallest bet the item may enter.
struct TPolozkaKomb {
    const char* cislo;
    double kurs;
    const char* stav = "";
    const char* znacka = "";
    bool konstanta = false;
    int zapas = 0;
    int odAko = 0;
};

class KombinatorTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        // The 10 is a percentage added to the stake when profit is counted: a stake of 60 costs 66
        // in the tests below.
        kancl = addBookmaker(QStringLiteral("Sázka"), QStringLiteral("CZE"), 10);
    }

    // Creates a ticket of the given kind and returns its code. A negative kancelar selects the
    // fixture's own bookmaker. The stakes come through more, where A2 is the stake on a bet of two
    // items, A3 on a bet of three.
    int ticket(int druh, std::initializer_list<std::pair<const char*, QVariant>> more = {}, int kancelar = -1)
    {
        const int t = put(data->DBTikety, "Tikety",
                          {{"Kancelar", kancelar < 0 ? kancl : kancelar}, {"MP", 0.05}, {"NVklad", 0}, {"BONIFIKACE", 1.0},
                           {"TypTiketu", druh}, {"VVklad", 0}, {"Serie", 1}, {"Zapasy", true}},
                          "KODTIKETU");
        // These updates run after the insert, so a test can also replace a default such as MP or
        // BONIFIKACE.
        for (const auto& [f, v] : more)
            data->DBTikety.exec(QStringLiteral("UPDATE Tikety SET %1 = ? WHERE KODTIKETU = ?").arg(QLatin1String(f)), {v, t});
        return t;
    }
    int item(int t, const TPolozkaKomb& p)
    {
        // The tip is written as 1 for every item; a test that needs other tips changes them
        // afterwards in SQL.
        return put(data->DBTikety, "TikZapas",
                   {{"ZTIKETU", t}, {"CISLOUDALOSTI", QString::fromUtf8(p.cislo)}, {"KURS", p.kurs},
                    {"STAV", QString::fromUtf8(p.stav)}, {"OznaceniZap", QString::fromUtf8(p.znacka)},
                    {"KONSTANTA", p.konstanta}, {"KODZAPASU", p.zapas}, {"ODAKO", p.odAko},
                    {"DOMACI", QStringLiteral("D") + QString::fromUtf8(p.cislo)},
                    {"HOSTE", QStringLiteral("H") + QString::fromUtf8(p.cislo)}, {"Tip", QStringLiteral("1")}},
                   "KODUDALOSTI");
    }
    // Returns the ticket code it was given, so creating a ticket and filling it can be nested in
    // one expression.
    int items(int t, std::initializer_list<TPolozkaKomb> list)
    {
        for (const TPolozkaKomb& p : list)
            item(t, p);
        return t;
    }
    QVariant ticketValue(int t, const char* field)
    {
        return data->DBTikety.scalar(QStringLiteral("SELECT %1 FROM Tikety WHERE KODTIKETU = ?").arg(QLatin1String(field)), {t});
    }
    // Runs the variant of the ticket's kind with rows.
    TKombinatorModel& run(int t, bool maxik = false, bool rozpis = false, bool sift = false, bool superSift = false,
                          bool falc = false)
    {
        // Each run replaces the previous model, so a reference returned by an earlier run is dead
        // after the next one. The rows belong to the fixture and are shared by the runs, and
        // Generuj starts them afresh.
        model = std::make_unique<TKombinatorModel>(session());
        model->CisloTiketu = t;
        model->Maxik = maxik;
        model->Rozpis = rozpis;
        model->Sift = sift;
        model->SuperSift = superSift;
        model->Falc = falc;
        model->Radky = &rows;
        model->Generuj();
        return *model;
    }
    QStringList texts() const
    {
        QStringList r;
        for (const TKombinatorRadek& x : rows)
            r << x.Text;
        return r;
    }
    QStringList states() const
    {
        QStringList r;
        for (const TKombinatorRadek& x : rows)
            r << x.Stav;
        return r;
    }

    int kancl = 0;
    std::vector<TKombinatorRadek> rows;
    // Declared after rows and therefore destroyed before them, because the model keeps a pointer
    // to rows.
    std::unique_ptr<TKombinatorModel> model;
};

}  // namespace

TEST_F(KombinatorTest, TwoOfThreeGivesRowsTotalsAndTheStoredProfit)
{
    const int t = items(ticket(1, {{"A2", 20}}), {{"201", 1.6, "A"}, {"202", 2.5, "A"}, {"203", 1.5, "N"}});
    TKombinatorModel& m = run(t);
    // Each return is the stake times the odds of its items: 20 * 1.6 * 2.5 = 80, 20 * 1.6 * 1.5 =
    // 48 and 20 * 2.5 * 1.5 = 75. Together they make the maximum of 203, while only the first bet
    // has no lost item.
    EXPECT_EQ(texts(), (QStringList{"80  = 201, 202", "48  = 201, 203", "75  = 202, 203"}));
    EXPECT_EQ(states(), (QStringList{"A", "N", "N"}));
    EXPECT_EQ(m.PocetNaUrovni[2], 3);
    EXPECT_EQ(m.PocetPrvku, 3);
    EXPECT_DOUBLE_EQ(m.CelkovyVklad, 60);
    EXPECT_DOUBLE_EQ(m.MaxVyhra, 203);
    EXPECT_DOUBLE_EQ(m.SkutecnaVyhra, 80);
    EXPECT_DOUBLE_EQ(ticketValue(t, "NVklad").toDouble(), 60);
    EXPECT_DOUBLE_EQ(ticketValue(t, "KURS").toDouble(), 0);
    EXPECT_DOUBLE_EQ(ticketValue(t, "ZISK").toDouble(), 14);  // 80 - R(660)/10
    const TKombinatorSouhrn s = m.Souhrn();
    EXPECT_EQ(s.MaxZisk, QStringLiteral("Maximální výhra: 203"));
    EXPECT_EQ(s.SkutVyhra, QStringLiteral("Skutečná výhra: 80"));
    EXPECT_EQ(s.CelkovyZisk, QStringLiteral("Celkový zisk: 14"));

    // "202" lost, the others open: the loss is not stored while items are open.
    data->DBTikety.exec(QStringLiteral("UPDATE TikZapas SET STAV = NULL WHERE ZTIKETU = ?"), {t});
    data->DBTikety.exec(QStringLiteral("UPDATE TikZapas SET STAV = 'N' WHERE CISLOUDALOSTI = '202'"));
    run(t);
    // One lost item settles a bet at once, even with the other item open. The bet of 201 and 203
    // stays undecided, and the profit of 14 stored by the first run goes back to 0.
    EXPECT_EQ(states(), (QStringList{"N", "?", "N"}));
    EXPECT_DOUBLE_EQ(ticketValue(t, "ZISK").toDouble(), 0);
}

TEST_F(KombinatorTest, LevelsExclusionsBankersAndEventMinimum)
{
    struct Case {
        const char* name;
        std::vector<TPolozkaKomb> polozky;
        std::vector<std::pair<int, double>> stakes;
        bool hledat;
        std::vector<std::pair<int, int>> perLevel;  // level, bets
        QString allStates;                         // every bet's state, or empty
    };
    // The counts are plain combinations less what a rule forbids. Five items give 10 pairs, or 9
    // when two of them share a match. An item held back until level 4 leaves four items for levels
    // 2 and 3, hence 6 and 4 bets. Bankers do not count towards the level, so three other items
    // still make 3 pairs.
    const std::vector<Case> cases = {
        {"levels 2 and 4 of five", {{"1", 1.5}, {"2", 1.6}, {"3", 1.7}, {"4", 1.8}, {"5", 1.9}}, {{2, 10}, {4, 5}}, true,
         {{2, 10}, {4, 5}}, {}},
        {"ODAKO 4 keeps an item out of levels 2 and 3",
         {{"1", 1.5}, {"2", 1.6}, {"3", 1.7}, {"4", 1.8}, {"5", 1.9, "", "", false, 0, 4}}, {{2, 10}, {3, 10}, {4, 10}},
         true, {{2, 6}, {3, 4}, {4, 5}}, {}},
        {"two items of one match share no bet",
         {{"1", 1.5, "", "", false, 7}, {"2", 1.6, "", "", false, 7}, {"3", 1.7}, {"4", 1.8}, {"5", 1.9}}, {{2, 10}}, true,
         {{2, 9}}, {}},
        {"unticked, they do", {{"1", 1.5, "", "", false, 7}, {"2", 1.6, "", "", false, 7}, {"3", 1.7}}, {{2, 10}}, false,
         {{2, 3}}, {}},
        {"a lost banker loses every bet",
         {{"0", 3.0, "A", "", true}, {"1", 1.5, "A"}, {"2", 1.6, "A"}, {"3", 1.7, "A"}, {"9", 1.2, "N", "", true}}, {{2, 10}},
         true, {{2, 3}}, "N"},
        {"an open banker leaves every bet open",
         {{"0", 3.0, "", "", true}, {"1", 1.5, "A"}, {"2", 1.6, "A"}, {"3", 1.7, "A"}}, {{2, 10}}, true, {{2, 3}}, "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int t = ticket(1);
        for (const auto& [k, v] : c.stakes)
            data->DBTikety.exec(QStringLiteral("UPDATE Tikety SET A%1 = ? WHERE KODTIKETU = ?").arg(k), {v, t});
        for (const TPolozkaKomb& p : c.polozky)
            item(t, p);
        // Built here and not through run(), because HledatPodpurne has to be set before
        // generating.
        model = std::make_unique<TKombinatorModel>(session());
        model->CisloTiketu = t;
        model->HledatPodpurne = c.hledat;
        model->Radky = &rows;
        model->Generuj();
        int total = 0;
        double stake = 0;
        // The expected stake is the sum over levels of bets times the stake of that level: the
        // first case gives 10 * 10 + 5 * 5 = 125.
        for (const auto& [k, p] : c.perLevel) {
            EXPECT_EQ(model->PocetNaUrovni[static_cast<size_t>(k)], p) << "level " << k;
            total += p;
            for (const auto& [sk, v] : c.stakes)
                if (sk == k)
                    stake += p * v;
        }
        EXPECT_EQ(static_cast<int>(rows.size()), total);
        EXPECT_DOUBLE_EQ(model->CelkovyVklad, stake);
        if (!c.allStates.isEmpty()) {
            for (const QString& s : states())
                EXPECT_EQ(s, c.allStates);
        }
        // The count computed in advance must agree with the bets really generated, including the
        // cases where a shared match or a minimum removes some.
        EXPECT_EQ(model->PocetKombinaci(model->PocetPrvku), total);
    }
}

TEST_F(KombinatorTest, AnItemNeedingThreeItemsEndsTheTwoItemBetsWhereItWouldComeLast)
{
    const int t = ticket(1, {{"A2", 10}, {"A3", 10}});
    const int m1 = addMatch(season, home, away, now()), m3 = addMatch(season, home, away, now());
    items(t, {{"1", 1.5, "", "", false, m1}, {"2", 1.6}, {"3", 1.7, "", "", false, m3}, {"4", 1.8}});
    // The minimum comes from the bookmaker's number for the match and not from the ticket item,
    // whose odAko stays 0. The 0 stored for the other match sets no limit, so item 1 still enters
    // a pair.
    put(db(), "CislaUd", {{"Zapas", m3}, {"Kancelar", kancl}, {"Cislo", 3}, {"AKU", 3}});
    put(db(), "CislaUd", {{"Zapas", m1}, {"Kancelar", kancl}, {"Cislo", 1}, {"AKU", 0}});
    run(t);
    // Level 2: after (1,2) item 3 would come last and ends the choice, so (1,4) is never
    // tried; (2,3) ends likewise; item 3 may stand first: (3,4). Level 3 has every bet.
    EXPECT_EQ(model->PocetNaUrovni[2], 2);
    EXPECT_EQ(model->PocetNaUrovni[3], 4);
    // The second return is 30,5 although 10 * 1.7 * 1.8 is 30.6, so the model rounds before it
    // prints.
    EXPECT_EQ(texts().mid(0, 2), (QStringList{"24  = 1, 2", "30,5  = 3, 4"}));
}

TEST_F(KombinatorTest, MaxiKombiGroupsAreElements)
{
    const int t = items(ticket(2, {{"A2", 10}}),
                        {{"11", 1.5, "", "A"}, {"12", 1.6, "", "A"}, {"21", 2.0, "", "B"}, {"31", 1.5, "", "C"}});
    TKombinatorModel& m = run(t, true);
    // A group enters a bet whole, with the odds of its items multiplied: A and B return 10 * 1.5 *
    // 1.6 * 2.0 = 48. Four items thus make three elements and three pairs.
    EXPECT_EQ(texts(), (QStringList{"48  = A, B", "36  = A, C", "30  = B, C"}));
    EXPECT_EQ(m.PocetPrvku, 3);
    EXPECT_EQ(states(), (QStringList{"?", "?", "?"}));
}

// A prefix of groups that too few groups follow cannot become a bet and is not walked: four of
// six groups of two items each try only the 3 + 6 + 10 prefixes that can still be completed
// and the 15 bets.
TEST_F(KombinatorTest, MaxiKombiWalksOnlyPrefixesThatCanBeCompleted)
{
    const int t = ticket(2, {{"A4", 10}});
    item(t, {"1", 1.3, "A", "", true});  // a banker without a mark comes first
    const char* const znacky[] = {"A", "B", "C", "D", "E", "F"};
    for (int g = 0; g < 6; ++g)
        for (int i = 0; i < 2; ++i)
            item(t, {i == 0 ? "21" : "22", 1.2 + 0.1 * g, "", znacky[g]});
    TKombinatorModel& m = run(t, true);
    EXPECT_EQ(m.PocetPrvku, 6);
    EXPECT_EQ(m.PocetNaUrovni[4], 15);
    // The first group of a four-group bet needs three more after it, so only 3 of 6 can start one.
    // The same limit leaves 6 prefixes of two and 10 of three, which with the 15 bets makes 34
    // steps.
    EXPECT_EQ(m.poc, 3 + 6 + 10 + 15);
    // The return covers the banker and both items of each group: 10 * 1.3 * (1.2 * 1.3 * 1.4 *
    // 1.5) squared is about 139.52.
    EXPECT_EQ(texts().front(), QStringLiteral("139,5  = A, B, C, D"));
}

TEST_F(KombinatorTest, SheetTakesOneTipPerEventAndClearsGroupMarks)
{
    // Event 5 appears twice with different tips. Only one of them can come true, so the sheet
    // makes one bet for each and never puts both into the same bet.
    const int t = items(ticket(3, {{"A1", 20}}), {{"4", 1.5, "", "x"}, {"5", 3.0}, {"5", 2.0}, {"6", 2.0}});
    data->DBTikety.exec(QStringLiteral("UPDATE TikZapas SET Tip = '0' WHERE CISLOUDALOSTI = '5' AND KURS = 3.0"));
    // This matches two items, the second tip on event 5 and the one on event 6.
    data->DBTikety.exec(QStringLiteral("UPDATE TikZapas SET Tip = '2' WHERE KURS = 2.0"));
    TKombinatorModel& m = run(t, false, true);
    // The bets return 20 * 1.5 * 3.0 * 2.0 = 180 and 20 * 1.5 * 2.0 * 2.0 = 120. They exclude each
    // other, so the maximum is the better one and not their sum.
    EXPECT_EQ(texts(), (QStringList{"180  = 4 (tip 1), 5 (tip 0), 6 (tip 2)", "120  = 4 (tip 1), 5 (tip 2), 6 (tip 2)"}));
    EXPECT_DOUBLE_EQ(m.MaxVyhra, 180);
    EXPECT_DOUBLE_EQ(m.MinVyhra, 120);
    EXPECT_EQ(m.Souhrn().MaxZisk, QStringLiteral("Maximální výhra: 180, min.: 120"));
    EXPECT_DOUBLE_EQ(ticketValue(t, "ZISK").toDouble(), 0);
    EXPECT_EQ(data->DBTikety.scalar(QStringLiteral("SELECT count(*) FROM TikZapas WHERE ZTIKETU = ? AND OznaceniZap <> ''"), {t})
                  .toInt(),
              0);

    const int u = items(ticket(3, {{"A1", 10}}), {{"9", 2.0}, {"10", 1.5}});
    run(u, false, true);
    // Event numbers are ordered as text, so 10 comes before 9 although 9 was added first.
    EXPECT_EQ(texts(), (QStringList{"30  = 10 (tip 1), 9 (tip 1)"}));
}

TEST_F(KombinatorTest, SiftAndSuperSift)
{
    const int t = items(ticket(4, {{"A1", 60}}), {{"1", 1.9, "A", "F"}, {"2", 2.4, "A", "G"}});
    TKombinatorModel& m = run(t, false, false, true);
    // The stake of 60 is split into 30 on each item. A win first pays back its own 30, and the
    // other 30 rides on the second item in the row that begins with dots. The four rows add up to
    // 27 + 72 + 42 + 57 = 198.
    EXPECT_EQ(texts(), (QStringList{"27  = (F) 1,90 * 30 - 30", "...72  = (G) 2,40 * 30", "42  = (G) 2,40 * 30 - 30",
                                    "...57  = (F) 1,90 * 30"}));
    EXPECT_EQ(states(), (QStringList{"A", "A", "A", "A"}));
    EXPECT_DOUBLE_EQ(m.SkutecnaVyhra, 198);
    EXPECT_DOUBLE_EQ(m.VyhraSiftu(true, true, 1.9, 2.4, 30), 198);
    data->DBTikety.exec(QStringLiteral("UPDATE TikZapas SET STAV = 'N' WHERE OznaceniZap = 'G'"));
    // With G lost only the first F row still pays. The last row is lost as well, though F itself
    // won, because its stake depended on G.
    EXPECT_DOUBLE_EQ(run(t, false, false, true).SkutecnaVyhra, 27);
    EXPECT_EQ(states(), (QStringList{"A", "N", "N", "N"}));

    const int s = items(ticket(5, {{"A2", 10}, {"BONIFIKACE", 40}}), {{"1", 1.5}, {"2", 1.6}, {"3", 1.7}, {"4", 1.8}});
    TKombinatorModel& ss = run(s, false, false, false, true);
    // Six pairs, three separating rows with the heading in the middle, and then six šift rows,
    // which therefore begin at index 9.
    ASSERT_EQ(rows.size(), 6u + 3 + 6);
    EXPECT_EQ(rows[7].Text, QStringLiteral(" --------- Šifty --------- "));
    // The stake of 40 held in BONIFIKACE is split between the two items of the pair, hence 20 per
    // side. This makes 20 * (2 * 1.5 + 2 * 1.6 - 2) = 84.
    EXPECT_EQ(rows[9].Text, QStringLiteral("%1  = 1, 2").arg(ztext::formatFloat(QStringLiteral("#.##"), ss.VyhraSiftu(true, true, 1.5, 1.6, 20))));
    EXPECT_DOUBLE_EQ(ss.CelkovyVklad, 6 * 10 + 6 * 40);
    EXPECT_DOUBLE_EQ(ss.KursKonstant, 1.0);  // the bonus field holds the šift stake
}

TEST_F(KombinatorTest, FalcBanksHalfOfEachWin)
{
    const int t = items(ticket(8, {{"A1", 80}}), {{"1", 1.5, "A", "A"}, {"2", 2.0, "A", "B"}, {"3", 2.5, "A", "C"}});
    TKombinatorModel& m = run(t, false, false, false, false, true);
    // 80 at 1.5 returns 120, of which 60 is banked and 60 staked on B. That returns 120 and is
    // halved again. The last item has no successor, so its whole 150 is kept: 60 + 60 + 150 = 270.
    EXPECT_EQ(texts(), (QStringList{"A - Vkl: 80 ,  Výh: 60 , Celkem: 60 ", "B - Vkl: 60 ,  Výh: 60 , Celkem: 120 ",
                                    "C - Vkl: 60 ,  Výh: 150 , Celkem: 270 "}));
    EXPECT_DOUBLE_EQ(m.SkutecnaVyhra, 270);
    data->DBTikety.exec(QStringLiteral("UPDATE TikZapas SET STAV = 'N' WHERE OznaceniZap = 'B'"));
    // After the loss on B only the 60 banked from A remains. C has no stake left to win with, so
    // it counts as lost too.
    EXPECT_DOUBLE_EQ(run(t, false, false, false, false, true).SkutecnaVyhra, 60);
    EXPECT_EQ(states(), (QStringList{"A", "N", "N"}));
}

TEST_F(KombinatorTest, ErrorAnalysisRows)
{
    const int t = items(ticket(1, {{"A2", 10}, {"MP", -0.05}}), {{"1", 2.0}, {"2", 2.5}, {"3", 3.0}});
    TKombinatorModel m(session());
    m.CisloTiketu = t;
    const std::vector<QStringList> r = m.AnalyzaChyb();
    ASSERT_EQ(r.size(), 3u);
    // With no error the bets return 50 + 60 + 75, less the stake of 30. With one error a single
    // pair survives, so the profit runs from 50 - 30 = 20 to 75 - 30 = 45. With more errors no
    // pair is left and the stake is lost.
    EXPECT_EQ(r[0], (QStringList{"0", "155", "3", "jistý zisk"}));
    EXPECT_EQ(r[1], (QStringList{"1", "20 až 45", "1", "jistý zisk"}));
    EXPECT_EQ(r[2], (QStringList{"více", "-30", "0", "jistá ztráta"}));
}

TEST_F(KombinatorTest, ServiceWithoutWindowAndStops)
{
    const int t = items(ticket(1, {{"A2", 20}}), {{"201", 1.6, "A"}, {"202", 2.5, "A"}, {"203", 1.5, "N"}});
    bool zruseno = true;  // left from an earlier use of the cancel box
    TKombinatorModel service(session());
    service.Zruseno = &zruseno;
    // The calls go through the base interface, as callers that know nothing of the window use it.
    // The ticket has to be loaded by Nacti before Spocti can count it, and no rows are attached.
    TKombinatorVypocet& v = service;
    v.CisloTiketu = t;
    v.Nacti();
    v.Spocti();
    // The flag was already true when the run began, so a correct profit here means that an old
    // cancel does not stop a new run.
    EXPECT_DOUBLE_EQ(ticketValue(t, "ZISK").toDouble(), 14);
    EXPECT_EQ(service.PocetNaUrovni[2], 3);

    // A stop during a run keeps the bets made and writes them back.
    const int big = ticket(1, {{"A3", 1}});
    for (int i = 1; i <= 20; ++i)
        item(big, {i < 10 ? "0" : "1", 1.1, "A"});
    TKombinatorModel m(session());
    m.CisloTiketu = big;
    m.Radky = &rows;
    m.Zruseno = &zruseno;
    // The callback is called during generation and asks for a stop. How far the run gets by then
    // is not fixed, so the test only requires some rows but fewer than the full 1140, the number
    // of threes out of 20.
    m.Zpracuj = [&] { zruseno = true; };
    m.Generuj();
    EXPECT_GT(rows.size(), 0u);
    EXPECT_LT(rows.size(), 1140u);
    // Each bet costs 1, so the stake written back must equal the number of rows made before the
    // stop.
    EXPECT_DOUBLE_EQ(ticketValue(big, "NVklad").toDouble(), static_cast<double>(rows.size()));
}

TEST_F(KombinatorTest, SendingPlacesTheChosenRangeAndStopsAtAFailure)
{
    const int fortuna = addBookmaker(QStringLiteral("Fortuna HR"), QStringLiteral("HRV"), 0);
    const int t = ticket(1, {{"A2", 10}}, fortuna);
    items(t, {{"1", 1.5}, {"2", 1.6}, {"3", 1.7}, {"4", 1.8}, {"5", 1.9}});
    std::vector<int> placed;
    QStringList captions;
    int failAt = 0;
    TKombinatorModel m(session());
    m.CisloTiketu = t;
    m.Radky = &rows;
    m.Umisti = [&](const TKombinatorOdeslani& o) {
        // The number is recorded before the failure is decided, so a refused bet still shows up in
        // placed. failAt is captured by reference, which lets the later assignment take effect.
        placed.push_back(o.Cislo);
        if (o.Cislo == failAt)
            return false;
        captions << o.Popisek;
        return true;
    };
    m.Generuj();
    EXPECT_TRUE(placed.empty());  // nothing without the sending command
    // Five items give 10 pairs. Starting at 3 and sending 4 places bets 3 to 6, while the total
    // serves the caption "3/10".
    m.CelkemTiketu = 10;
    m.PrvniTiket = 3;
    m.KolikPoslat = 4;
    m.DelamDoSynotu = true;
    m.Generuj();
    EXPECT_EQ(placed, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(captions.first(), QStringLiteral("3/10 Fortuna HR - OK"));
    placed.clear();
    // The successful run left PrvniTiket at 3, so this one starts there again and breaks off at 5.
    // Bet 6 is not tried, and PrvniTiket moves to 5 so that sending can continue from the bet that
    // failed.
    failAt = 5;
    m.Generuj();
    EXPECT_EQ(placed, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(m.PrvniTiket, 5);
    EXPECT_EQ(m.NeodeslanyTiket, 5);
    EXPECT_TRUE(TKombinatorModel::ZpravaNeodeslano(5).startsWith(QStringLiteral("Tiket číslo 5 nebyl odeslán.")));
    // A failed sending does not cut the generation short: the list still holds all ten bets.
    EXPECT_EQ(rows.size(), 10u);
}

TEST_F(KombinatorTest, BadInput)
{
    TKombinatorModel& empty = run(ticket(1, {{"A2", 10}}));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(empty.Souhrn().MaxK, QStringLiteral("Celkový kurs: chybí vklady"));

    const int z = items(ticket(1, {{"A1", 10}}), {{"1", 0, "A"}});
    run(z);
    // Odds of 0 make a return of 0, and the bet is still listed, even though its item is marked as
    // won.
    EXPECT_EQ(texts(), QStringList{"0  = 1"});
    EXPECT_DOUBLE_EQ(model->SkutecnaVyhra, 0);

    TKombinatorModel& gone = run(99999);
    EXPECT_FALSE(gone.Nalezen);
    // The rows of the previous run must be gone too, although no ticket was found to replace them.
    EXPECT_TRUE(rows.empty());
}

TEST_F(KombinatorTest, TheEvaluationOfAllTicketsRecountsSystemTicketsThroughTheModel)
{
    // Two played matches (home wins 2:0 and 0:1) on a kind-1 ticket of two-item bets.
    auto played = [&](int g1, int g2) {
        const int m = addMatch(season, home, away, now() - 3, g1, g2);
        // Vysledek is written explicitly, 1 for a home win and 2 for anything else, so the helper
        // suits decided matches only.
        db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"), {g1 > g2 ? 1 : 2, m});
        return m;
    };
    const int t = ticket(1, {{"A2", 20}});
    const int won1 = played(2, 0), won2 = played(3, 1), lost = played(0, 1);
    // The items are inserted without a state. The evaluation has to derive it from the match
    // results before the model can count the bets.
    for (const auto& [m, cislo, kurs] : {std::tuple{won1, "201", 1.6}, std::tuple{won2, "202", 2.5}, std::tuple{lost, "203", 1.5}})
        put(data->DBTikety, "TikZapas",
            {{"ZTIKETU", t}, {"KODZAPASU", m}, {"KodD", home}, {"KodH", away}, {"SOUTEZ", season}, {"DATUM", now() - 3},
             {"Tip", "1"}, {"TypSazky", 1}, {"KURS", kurs}, {"CISLOUDALOSTI", cislo}},
            "KODUDALOSTI");
    TKombinatorModel service(session());
    int ano = 0, ne = 0, tAno = 0, tNe = 0, chyba = 0;
    double zisk = 0;
    QString chybaText;
    // Passing the model lets the evaluation recount a system ticket, whose profit cannot be read
    // from one combined price. The counters ano and ne are for items, tAno and tNe for whole
    // tickets.
    data->VyhodnotitTikety(ano, ne, tAno, tNe, zisk, chyba, chybaText, &service);
    EXPECT_EQ(chyba, 0) << chybaText.toStdString();
    EXPECT_EQ(ano, 2);
    EXPECT_EQ(ne, 1);
    // The same ticket as in the first test, now reached from match results: a win of 80 against a
    // stake of 60 that costs 66 leaves 14.
    EXPECT_DOUBLE_EQ(ticketValue(t, "ZISK").toDouble(), 14);
    EXPECT_DOUBLE_EQ(ticketValue(t, "NVklad").toDouble(), 60);
    EXPECT_DOUBLE_EQ(zisk, 14);
    EXPECT_EQ(tAno, 1);
}
