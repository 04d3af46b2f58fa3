// The statistics of a ticket series and the running profit of the chart, over tickets written
// straight into the tables.
#include "domain/tickets/SeriesStatistics.h"
#include "TicketFixture.h"

namespace {

// Runs SpoctiStatistikuSerie, its text helpers and BodyGrafu over tickets that the fixture writes
// directly into the database. SetUp leaves one series and one match; tik then writes a ticket,
// polozka hangs an item on it, and spocti reads everything back through the session. A ticket
// without an item leaves the statistics empty, so the statistics tests give their tickets items,
// while the chart tests need bare tickets alone. Expected amounts come from profits written by
// hand, not from evaluating the tickets, so an item's state and its ticket's profit can be set
// independently.
class SeriesStatisticsTest : public TicketFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because series() and match() belong to the fixture
        // and write into what it prepares.
        TicketFixture::SetUp();
        serie = series();
        zapas = match(day(2024, 4, 1));
    }
    // A ticket of the series on `datum` with profit `zisk` (stake 100, fee part 0.05).
    int tik(double datum, double zisk, int s = 0, std::initializer_list<std::pair<const char*, QVariant>> more = {})
    {
        // A zero `s` means the test's own series. The cost that the statistics work with is the
        // stake times (1.05 + fee part), so these defaults cost 100 * 1.10 = 110.
        const int t = ticket(s ? s : serie, cze, {{"DatumPodani", datum}, {"ZISK", zisk}, {"MP", 0.05}});
        for (const auto& [f, v] : more)
            tdb().exec(QStringLiteral("UPDATE Tikety SET %1 = ? WHERE KODTIKETU = ?").arg(QLatin1String(f)), {v, t});
        return t;
    }
    int polozka(int t, double kurs, const char* stav, const char* tip = "1", int z = -1)
    {
        // Any negative `z` selects the shared match. Other codes pass through unchanged, which
        // lets a test point an item at a match that does not exist.
        return item(t, kurs, QString::fromLatin1(stav),
                    {{"KODZAPASU", z < 0 ? zapas : z}, {"Tip", QString::fromLatin1(tip)}});
    }
    TNastaveniStatistiky nastaveni(double od, double do_)
    {
        TNastaveniStatistiky n;
        n.Serie = serie;
        // Today is pinned, so the recent periods give the same sums whenever the test runs.
        n.Dnes = day(2024, 4, 30);
        n.Od = od;
        n.Do = do_;
        return n;
    }
    TStatistikaSerie spocti(double od = 0, double do_ = 100000) { return SpoctiStatistikuSerie(session(), nastaveni(od, do_)); }

    int serie = 0;
    int zapas = 0;
};

TEST_F(SeriesStatisticsTest, TipSharesRoundHalvesToEven)
{
    const int t = tik(day(2024, 4, 5), 10);
    for (int i = 0; i < 5; ++i)
        polozka(t, 1.5, "A");
    // 5 won of 8 is 62.5 %, which becomes 62: the half goes to the even neighbour.
    for (int i = 0; i < 3; ++i)
        polozka(t, 1.5, "N");
    polozka(t, 1.5, "A", "02");
    const TStatistikaSerie s = spocti();
    EXPECT_EQ(TextTipu(s), QStringLiteral("1: 5/3 (62%)\r 02: 1/0 (100%)"));

    struct Pripad {
        // The halves here fall both ways: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives
        // 38. 7 of 9 is 77.8 and rounds up as usual.
        int vyhra, prohra, procent;
    } const pripady[] = {{7, 2, 78}, {1, 1, 50}, {1, 7, 12}, {3, 5, 38}, {0, 4, 0}};
    for (const Pripad& p : pripady)
        EXPECT_EQ(PodilProcent(p.vyhra, p.prohra), p.procent) << p.vyhra << "/" << p.prohra;
}

TEST_F(SeriesStatisticsTest, OnlySimpleTipsGiveNoLeadingBlank)
{
    const int t = tik(day(2024, 4, 5), 10);
    for (int i = 0; i < 7; ++i)
        polozka(t, 1.5, "A");
    polozka(t, 1.5, "N");
    polozka(t, 1.5, "N");
    // The carriage return closes the line of simple tips even when no second line follows; the
    // blank seen in the test above belongs to that second line.
    EXPECT_EQ(TextTipu(spocti()), QStringLiteral("1: 7/2 (78%)\r"));
}

TEST_F(SeriesStatisticsTest, OddsBandIncludesItsUpperEnd)
{
    const int t = tik(day(2024, 4, 5), 10);
    polozka(t, 1.3, "A");     // exactly DoKurs
    polozka(t, 1.0, "N");     // exactly OdKurs
    polozka(t, 1.31, "A");    // above the band
    polozka(t, 1.2, "");      // open: not counted
    const TStatistikaSerie s = spocti();
    EXPECT_EQ(s.PasmoVyhra, 1);
    EXPECT_EQ(s.PasmoProhra, 1);
    // The 1.31 win and the open item stay out, so one win and one loss remain, which is 50 %.
    // Without a single counted item the text is empty and no share is worked out.
    EXPECT_EQ(TextPasma(s.PasmoVyhra, s.PasmoProhra), QStringLiteral("1 / 1 (50%)"));
    EXPECT_EQ(TextPasma(0, 0), QString());
}

TEST_F(SeriesStatisticsTest, ItemsWithoutMatchOrHomeAwayCompetitionAreLeftOut)
{
    const int neutralni = addSeason(addSport(QStringLiteral("Turnaj")), QStringLiteral("Turnaj"));
    // The competition loses its home and away sides here, before a match is added to it. The
    // column name contains a blank, hence the quotes inside the statement.
    db().exec(QStringLiteral("UPDATE Souteze SET Prostredi = 0 WHERE \"Kod souteze\" = ?"), {neutralni});
    const int zapasNeutralni = addMatch(neutralni, home, away, day(2024, 4, 1));
    const int t = tik(day(2024, 4, 5), 10);
    polozka(t, 1.2, "A");
    polozka(t, 1.2, "A", "1", 987654);          // the match is gone
    polozka(t, 1.2, "A", "1", zapasNeutralni);  // no home and away
    const TStatistikaSerie s = spocti();
    // All three items are won with tip 1 at odds inside the band, so a filter that let one through
    // would show up as 2 or 3.
    EXPECT_EQ(s.TipVyhra[0], 1);
    EXPECT_EQ(s.PasmoVyhra, 1);
    // The highest odds still see every item.
    EXPECT_EQ(s.PolozekCelkem, 3);
}

TEST_F(SeriesStatisticsTest, ZeroProfitNeitherBreaksNorExtendsAStreak)
{
    const double zisky[] = {10, 0, 20, 0.05, -5, 0, -6, -7, 30};
    double den = day(2024, 4, 1);
    // Each ticket gets its own day, which makes the order by date equal to the order of the array.
    // Zero profits carry a lost item, so the streaks must come from the ticket's profit and not
    // from the item's state.
    for (double z : zisky)
        polozka(tik(den++, z), 1.5, z > 0 ? "A" : "N");
    const TStatistikaSerie s = spocti();
    EXPECT_EQ(s.UZaSebou, 3);   // 10, 20, 0.05 with the zeros between
    EXPECT_EQ(s.NZaSebou, 3);   // -5, -6, -7
    // Counting profitable tickets is stricter than the streak: 10, 20 and 30 count, while 0.05
    // lengthened the streak above.
    EXPECT_EQ(s.Ziskovych, 3);  // 0.05 is neither
    EXPECT_EQ(s.Ztratovych, 3);
    EXPECT_EQ(TextyStatistiky(s).LTiketyPM, QStringLiteral("Tikety +/- 3/3"));
}

TEST_F(SeriesStatisticsTest, PaidOutCountsWinsNotWholeLosses)
{
    // Cost of a stake of 100 at fee part 0.05 is 110.
    polozka(tik(day(2024, 4, 5), -110), 1.5, "N");   // the whole cost lost
    polozka(tik(day(2024, 4, 6), 90), 1.9, "A");     // won: 90 + 110 back
    const TStatistikaSerie s = spocti();
    EXPECT_DOUBLE_EQ(s.CVsaz, 220);
    // The first ticket pays nothing back, the second 90 + 110 = 200. Set against the 220 staked,
    // that leaves the -20 of the range.
    EXPECT_DOUBLE_EQ(s.CVypl, 200);
    EXPECT_DOUBLE_EQ(s.Obdobi, -20);
    EXPECT_EQ(TextyStatistiky(s).LPr, QString());  // a range in loss shows no yield
}

TEST_F(SeriesStatisticsTest, YieldOfAProfitableRange)
{
    polozka(tik(day(2024, 4, 5), 55), 1.5, "A");
    const TStatistikaSerie s = spocti();
    // Yield is the profit over the cost with its fee: 55 / 110, not 55 / 100.
    EXPECT_EQ(TextyStatistiky(s).LPr, QStringLiteral("50 %"));
}

TEST_F(SeriesStatisticsTest, BestDayAndHighestStakeDay)
{
    polozka(tik(day(2024, 4, 5), 30), 1.5, "A");
    polozka(tik(day(2024, 4, 5), -10), 1.5, "N");
    polozka(tik(day(2024, 4, 7), 25, 0, {{"NVklad", 300}}), 1.5, "A");
    const TStatistikaSerie s = spocti();
    // Days are compared by their sum. 5 April has the best single ticket, 30, but ends at 30 - 10
    // = 20 and loses to the 25 of 7 April.
    EXPECT_DOUBLE_EQ(s.NejDen, 25);
    EXPECT_DOUBLE_EQ(s.NejDenDatum, day(2024, 4, 7));
    // The raised stake costs 300 * 1.10 = 330, more than the two tickets of 5 April together (2 *
    // 110 = 220).
    EXPECT_DOUBLE_EQ(s.NejVsaz, 330);
    EXPECT_DOUBLE_EQ(s.NejVsazDatum, day(2024, 4, 7));
    const TTextyStatistiky t = TextyStatistiky(s);
    EXPECT_EQ(t.LNejDen, QStringLiteral("7.4.2024: 25,0 "));
    EXPECT_EQ(t.LNejVsaz, QStringLiteral("7.4.2024: 330,0 "));
    // Outside the range: nothing of the range, the whole figures stay.
    const TStatistikaSerie mimo = spocti(day(2024, 4, 20), day(2024, 4, 25));
    EXPECT_EQ(TextyStatistiky(mimo).LNejDen, QString());
    EXPECT_DOUBLE_EQ(mimo.Zisk, 45);
    EXPECT_DOUBLE_EQ(mimo.CVsaz, 0);
}

TEST_F(SeriesStatisticsTest, RecentPeriodsAndAverages)
{
    polozka(tik(day(2024, 4, 28), 10), 1.5, "A");   // 2 days before today
    polozka(tik(day(2024, 4, 10), 20), 1.5, "A");   // 20 days
    polozka(tik(day(2024, 2, 15), 40), 1.5, "A");   // 75 days
    const TStatistikaSerie s = spocti();
    EXPECT_DOUBLE_EQ(s.PoslTyden, 10);
    EXPECT_DOUBLE_EQ(s.Poslednich, 10);
    // The periods contain one another: the month holds 10 + 20, the three months add the 40 from
    // 75 days back.
    EXPECT_DOUBLE_EQ(s.PoslMesic, 30);
    EXPECT_DOUBLE_EQ(s.Posl3, 70);
    EXPECT_EQ(s.DnuTiketu, 3);
    const TTextyStatistiky t = TextyStatistiky(s);
    // 70 over 3 days with a ticket gives 23.3. With one ticket a day the average per ticket is the
    // same.
    EXPECT_EQ(t.NaSDen, QStringLiteral("23,3  (3 dní)"));
    EXPECT_EQ(t.NaTiket, QStringLiteral("23,3 "));
}

TEST_F(SeriesStatisticsTest, AllSeriesLeaveOutSeriesWhosePasswordWasNotGiven)
{
    const int druha = series(QStringLiteral("Beta"));
    const int chranena = series(QStringLiteral("Gama"));
    polozka(tik(day(2024, 4, 20), 10), 1.5, "A");
    polozka(tik(day(2024, 4, 1), 5, druha), 1.5, "A");
    polozka(tik(day(2024, 4, 2), 1000, chranena), 1.5, "A");
    TNastaveniStatistiky n = nastaveni(0, 100000);
    n.VsechnySerie = true;
    // The profit of 1000 in the left-out series would swamp the expected 15 if it leaked in. The
    // omission is also reported, through VynechanoSerii.
    n.Vynechat = {chranena};
    const TStatistikaSerie s = SpoctiStatistikuSerie(session(), n);
    EXPECT_EQ(s.Tiketu, 2);
    EXPECT_DOUBLE_EQ(s.Zisk, 15);
    EXPECT_EQ(s.VynechanoSerii, 1);
    // Walked series by series, the last ticket (1.4.) is older than the first (20.4.): the daily
    // average still divides by the 20 days from the earliest to the latest ticket.
    // An amount below one keeps its zero before the decimal point.
    EXPECT_EQ(TextyStatistiky(s).NaDen, QStringLiteral("0,8 "));
}

TEST_F(SeriesStatisticsTest, NoTicketOrNoItemIsEmpty)
{
    EXPECT_TRUE(spocti().Prazdna());
    tik(day(2024, 4, 5), 10);
    // The same answer as with no ticket at all: a ticket counts for nothing here until it has an
    // item.
    EXPECT_TRUE(spocti().Prazdna());
}

TEST_F(SeriesStatisticsTest, BookmakerRowsInOrderOfAppearing)
{
    const int druha = addBookmaker(QStringLiteral("Fortuna"), QStringLiteral("CZE"), 5);
    polozka(tik(day(2024, 4, 5), 20, 0, {{"Kancelar", druha}}), 1.5, "A");
    polozka(tik(day(2024, 4, 6), -1110.0, 0, {{"NVklad", 1000}}), 1.5, "N");
    polozka(tik(day(2024, 4, 7), 40, 0, {{"Kancelar", druha}}), 1.5, "A");
    const TStatistikaSerie s = spocti();
    ASSERT_EQ(s.StatKanc.size(), 2u);
    // Two tickets of the added bookmaker merge into one row, 2 * 110 staked and 20 + 40 won. It
    // comes first because its earliest ticket does.
    EXPECT_EQ(RadekStatKanc(s.StatKanc[0]), (QStringList{QStringLiteral("Fortuna"), QStringLiteral("220"), QStringLiteral("60")}));
    EXPECT_EQ(RadekStatKanc(s.StatKanc[1]),
              (QStringList{QStringLiteral("Tipsport"), QStringLiteral("1 100"), QStringLiteral("-1 110")}));
}

// ---------------------------------------------------------------- the chart

TEST_F(SeriesStatisticsTest, ChartPointsRunDayByDay)
{
    tik(day(2024, 4, 5), 30);
    tik(day(2024, 4, 5), -10);
    tik(day(2024, 4, 7), 25);
    // With the range switched off both bounds are ignored, so zeros will do.
    const std::vector<TBodGrafu> b = BodyGrafu(session(), serie, false, 0, 0);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_DOUBLE_EQ(b[0].Zisk, 20);
    // Profits accumulate from point to point: 30 - 10 = 20 after the first day, then 20 + 25 = 45.
    // Two tickets of one day share a point.
    EXPECT_DOUBLE_EQ(b[1].Zisk, 45);
    EXPECT_EQ(b[0].Popis, QStringLiteral("5.4.2024"));
    EXPECT_EQ(b[0].Radek, QStringLiteral("20 - 5.4.2024"));
    EXPECT_EQ(b[1].Radek, QStringLiteral("45 - 7.4.2024"));
}

TEST_F(SeriesStatisticsTest, ChartRangeKeepsItsFirstAndLastDay)
{
    tik(day(2024, 4, 4), 1000);
    tik(day(2024, 4, 5) + 0.75, 30);
    tik(day(2024, 4, 7), 25);
    tik(day(2024, 4, 8), 1000);
    // The time of day in a bound or a ticket must not cut off a day: the ticket at 18:00 on the
    // 5th and all of the 7th belong to the range. The sum starts from zero inside it, so it ends
    // at 30 + 25 = 55 without the 1000 of the 4th.
    const std::vector<TBodGrafu> b = BodyGrafu(session(), serie, true, day(2024, 4, 5), day(2024, 4, 7) + 0.5);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_DOUBLE_EQ(b[1].Zisk, 55);

    const std::vector<TBodGrafu> prazdny = BodyGrafu(session(), serie, true, day(2024, 5, 1), day(2024, 5, 3));
    // A range without tickets still yields one point, at zero profit and date zero, so the caller
    // does not get an empty list.
    ASSERT_EQ(prazdny.size(), 1u);
    EXPECT_DOUBLE_EQ(prazdny[0].Zisk, 0);
    EXPECT_DOUBLE_EQ(prazdny[0].Datum, 0);
}

}  // namespace
