// Evaluation of one ticket, its bookmaker, the settling of a day, the series stake, the best
// odds and the three totals.
#include "TicketFixture.h"

#include "domain/tickets/TicketCodes.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/SportPom.h"

namespace {

// Stands in for the combinator: writes a fixed profit into the ticket it is given and notes
// whether the evaluation guard was up meanwhile.
class KombinatorStandIn : public TKombinatorVypocet {
public:
    // Keeps a reference to the session, so the object must not outlive the fixture that owns it.
    explicit KombinatorStandIn(Session& s) : S(s) {}
    Session& S;
    double Zisk = 0;
    int Volano = 0;
    bool Hlidano = false;
    void Nacti() override
    {
        ++Volano;
        // The flag is sampled here, in the middle of the evaluation, because it is down again by
        // the time the test can look.
        Hlidano = TicketFlags(S).TicketEvaluationRunning;
    }
    void Spocti() override
    {
        // Writes directly to the database, past the store's open table. The test then checks that
        // the evaluation keeps this profit and does not write its own over it.
        S.Data->DBTikety.exec(QStringLiteral("UPDATE Tikety SET ZISK = ? WHERE KODTIKETU = ?"), {Zisk, CisloTiketu});
    }
};

class TicketEvaluationTest : public TicketFixture {
protected:
    // Adds a finished match. The outcome is stored apart from the score, as 1 for home, 2 for away
    // and 4 for a draw, so both have to be written for the tips to be settled.
    int played(double datum, int g1, int g2)
    {
        const int m = addMatch(season, home, away, datum, g1, g2);
        db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"),
                  {g1 > g2 ? 1 : g1 < g2 ? 2 : 4, m});
        return m;
    }
    // Writes an item in the match's own order, home team first, with teams, names and competition
    // filled in. Tests of mirroring and of odds look-up rely on that starting order.
    int matchItem(int t, int zapas, const QString& tip, double kurs = 1.5)
    {
        return item(t, kurs, QString(),
                    {{"KODZAPASU", zapas}, {"KodD", home}, {"KodH", away}, {"SOUTEZ", season},
                     {"DOMACI", QStringLiteral("Domácí")}, {"HOSTE", QStringLiteral("Hosté")}, {"Tip", tip},
                     {"TypSazky", DefaultOddsType(session())}});
    }
};

}  // namespace

TEST_F(TicketEvaluationTest, AccumulatorOddsAreTheRoundedProductWithTheBonus)
{
    const int s = series();
    const int t = ticket(s, cze), bonus = ticket(s, cze, {{"BONIFIKACE", 1.2}});
    // Both tickets hold the same three items, so the bonus is all that separates their results.
    for (int k : {t, bonus})
        for (double kurs : {1.6, 2.5, 1.25})
            item(k, kurs);
    const TVysledekTiketu v = evaluate(s, t);
    EXPECT_TRUE(v.Ulozeno);
    // 1.6 * 2.5 * 1.25 = 5.00, and the bonus of 1.2 lifts the other ticket to 6.00. No item has a
    // state yet, which is why the profit stays 0.
    EXPECT_DOUBLE_EQ(tv(t, "KURS").toDouble(), 5.00);
    EXPECT_EQ(tv(t, "POCETUDALOSTI").toInt(), 3);
    EXPECT_DOUBLE_EQ(tv(t, "ZISK").toDouble(), 0);
    evaluate(s, bonus);
    EXPECT_DOUBLE_EQ(tv(bonus, "KURS").toDouble(), 6.00);
}

TEST_F(TicketEvaluationTest, ProfitOfAnAccumulatorByItsItemsAndBookmaker)
{
    const int victoria = addBookmaker(QStringLiteral("Victoria-Tip"), QStringLiteral("CZE"), 8);
    const struct {
        int kancl;
        const char* first;
        const char* second;
        double zisk;
        const char* poplatek;
        const char* potZisk;  // the fee is part of it, also at the special bookmaker
    } cases[] = {
        {cze, "A", "A", 384, "+ 16,0", "384"},   {cze, "A", "N", -216, "+ 16,0", "384"},
        {cze, "1", "0", -216, "+ 16,0", "384"},  {victoria, "A", "N", -200, "", "390"},
        {cze, "", "A", 0, "+ 16,0", "384"},      {cze, "", "", 0, "+ 16,0", "384"},
    };
    const int s = series();
    for (const auto& c : cases) {
        const int t = ticket(s, c.kancl, {{"NVklad", 200}, {"MP", 0.03}});
        item(t, 1.5, QString::fromLatin1(c.first));
        item(t, 2.0, QString::fromLatin1(c.second));
        const TVysledekTiketu v = evaluate(s, t);
        EXPECT_DOUBLE_EQ(tv(t, "KURS").toDouble(), 3.0);
        EXPECT_DOUBLE_EQ(tv(t, "ZISK").toDouble(), c.zisk) << c.kancl << c.first << c.second;
        EXPECT_DOUBLE_EQ(v.Zisk, c.zisk);
        EXPECT_EQ(v.Poplatek, QString::fromLatin1(c.poplatek)) << c.kancl << c.first << c.second;
        EXPECT_EQ(v.PotZisk, QStringLiteral("Pot.zisk : ") + QString::fromLatin1(c.potZisk)) << c.kancl;
    }
}

TEST_F(TicketEvaluationTest, TheProfitAndThePotentialWinRoundTheFeeDifferently)
{
    const int bet = addBookmaker(QStringLiteral("Bet"), QStringLiteral("GER"), 9);
    const int s = series();
    const int t = ticket(s, bet, {{"NVklad", 15}, {"MP", 0.038}});
    item(t, 2.0, QStringLiteral("A"));
    const TVysledekTiketu v = evaluate(s, t);
    // The cost is 15 * 1.088 = 16.32. The stored profit takes it rounded to 16.3, giving 30 - 16.3
    // = 13.7, while the potential text keeps the hundredths and shows 13.68. Joining the two
    // calculations would change one of them.
    EXPECT_NEAR(tv(t, "ZISK").toDouble(), 13.7, 1e-9);
    EXPECT_EQ(v.PotZisk, QStringLiteral("Pot.zisk : 13,68"));
    EXPECT_TRUE(v.NaVic);
}

TEST_F(TicketEvaluationTest, ASpecialBookmakerChargesItsFeeOnceTheTicketWins)
{
    const int victoria = addBookmaker(QStringLiteral("Victoria-Tip"), QStringLiteral("CZE"), 8);
    const int s = series();
    const int t = ticket(s, victoria, {{"NVklad", 200}, {"MP", 0.0}});
    const int i = item(t, 3.0);
    // While the item is open there is no profit, so the fee part stays at 0.
    evaluate(s, t);
    EXPECT_DOUBLE_EQ(tv(t, "MP").toDouble(), 0);
    tdb().exec(QStringLiteral("UPDATE TikZapas SET STAV = 'A' WHERE KODUDALOSTI = ?"), {i});
    const TVysledekTiketu v = evaluate(s, t);
    EXPECT_NEAR(tv(t, "MP").toDouble(), 0.03, 1e-12);
    // The new fee part has to count in the same evaluation that sets it. With the old 0 the profit
    // would be 600 - 210 = 390.
    EXPECT_DOUBLE_EQ(tv(t, "ZISK").toDouble(), 384);  // 600 less the stake with the fee
    EXPECT_EQ(v.Poplatek, QStringLiteral("+ 16,0"));
}

TEST_F(TicketEvaluationTest, KindSevenAndPlacedOddsAreLeftAlone)
{
    const int s = series();
    const int sedm = ticket(s, cze, {{"TypTiketu", 7}, {"ZISK", 12.5}, {"KURS", 9.0}});
    item(sedm, 1.5, QStringLiteral("A"));
    const TVysledekTiketu v = evaluate(s, sedm);
    // Kind 7 is skipped altogether: the written profit and odds stay, and even the number of items
    // is not filled in although there is one.
    EXPECT_FALSE(v.Spocteno);
    EXPECT_DOUBLE_EQ(tv(sedm, "ZISK").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(tv(sedm, "KURS").toDouble(), 9.0);
    EXPECT_EQ(tv(sedm, "POCETUDALOSTI").toInt(), 0);

    const int sazka = ticket(s, cze, {{"Sazka", 2}, {"KURS", 4.0}, {"NVklad", 200}});
    item(sazka, 1.5, QStringLiteral("A"));
    item(sazka, 1.5, QStringLiteral("A"));
    evaluate(s, sazka);
    // The product of the items would be 2.25, but this ticket keeps the odds written on it. They
    // also drive the profit: 4.0 * 200 less the cost of 216.
    EXPECT_DOUBLE_EQ(tv(sazka, "KURS").toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(tv(sazka, "ZISK").toDouble(), 800 - 216);
}

TEST_F(TicketEvaluationTest, SystemTicketsGoThroughTheCombinatorWhenItIsThere)
{
    const int s = series();
    const int t = ticket(s, cze, {{"TypTiketu", DruhSift}, {"ZISK", -7.0}, {"KURS", 3.0}});
    item(t, 1.5, QStringLiteral("A"));
    item(t, 1.8, QStringLiteral("N"));
    // No combinator is attached yet. The evaluation reports that with the ticket's number and
    // leaves the old profit of -7 alone, but still counts the items and sets the odds to 0.
    TVysledekTiketu v = evaluate(s, t);
    EXPECT_FALSE(v.Zprava.isEmpty());
    EXPECT_TRUE(v.Zprava.contains(QString::number(t)));
    EXPECT_DOUBLE_EQ(tv(t, "ZISK").toDouble(), -7.0);
    EXPECT_DOUBLE_EQ(tv(t, "KURS").toDouble(), 0);
    EXPECT_EQ(tv(t, "KOLIKVYSLO").toInt(), 1);
    EXPECT_TRUE(v.PotZisk.isEmpty());

    KombinatorStandIn k(session());
    k.Zisk = 33;
    // The store keeps a bare pointer to this local object, so it is taken back at the end of the
    // test, before `k` is destroyed.
    store->Kombinator = &k;
    v = evaluate(s, t);
    EXPECT_TRUE(v.Zprava.isEmpty());
    EXPECT_EQ(k.Volano, 1);
    EXPECT_TRUE(k.Hlidano);
    // The kind of the ticket selects exactly one of the combinator's modes; the others have to be
    // off.
    EXPECT_TRUE(k.Sift && !k.Rozpis && !k.Maxik && !k.SuperSift && !k.Falc);
    EXPECT_FALSE(TicketFlags(session()).TicketEvaluationRunning);
    EXPECT_DOUBLE_EQ(tv(t, "ZISK").toDouble(), 33);

    // While the user works in the combinator it is not called.
    store->KombinatorViditelny = [] { return true; };
    evaluate(s, t);
    EXPECT_EQ(k.Volano, 1);
    store->Kombinator = nullptr;
}

TEST_F(TicketEvaluationTest, AFailedStoreIsRolledBackAndNamesTheTicket)
{
    const int s = series();
    const int t = ticket(s, cze, {{"NVklad", 200}, {"ZISK", 5.0}, {"KURS", 1.0}});
    item(t, 1.5, QStringLiteral("A"));
    item(t, 2.0, QStringLiteral("A"));
    // The trigger makes any update of the ticket table fail, which stands for a disk error at the
    // moment of saving.
    tdb().exec(QStringLiteral("CREATE TRIGGER neukladat BEFORE UPDATE ON Tikety BEGIN SELECT RAISE(ABORT, 'disk'); END"));
    const TVysledekTiketu v = evaluate(s, t);
    EXPECT_FALSE(v.Ulozeno);
    EXPECT_TRUE(v.Zprava.contains(QString::number(t)));
    // Profit, odds and item count all keep their old values, where a stored result would have
    // shown odds of 3.0 and two items. A partial write would mix both.
    EXPECT_DOUBLE_EQ(tv(t, "ZISK").toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(tv(t, "KURS").toDouble(), 1.0);
    EXPECT_EQ(tv(t, "POCETUDALOSTI").toInt(), 0);
    // The failed edit must be closed too, or the next work with the ticket list would start inside
    // it.
    EXPECT_FALSE(store->TabSeznamTiketu.editing());
}

TEST_F(TicketEvaluationTest, ABookmakerListingTheMatchReversedMirrorsTheItems)
{
    const int rev = addBookmaker(QStringLiteral("Obracená"), QStringLiteral("CZE"), 5);
    const int m = addMatch(season, home, away, now() + 2);
    // Lists the match under event number 42 with the away team as the bookmaker's home side.
    put(db(), "CislaUd", {{"Zapas", m}, {"Kancelar", rev}, {"Cislo", 42}, {"D", away}});
    const int s = series();
    const int t = ticket(s, cze);
    const int a = matchItem(t, m, QStringLiteral("02")), b = matchItem(t, m, QStringLiteral("1")),
              c = matchItem(t, m, QStringLiteral("12"));
    // ZmenKancl works on the current ticket, so series and ticket have to be selected first, in
    // this order.
    ASSERT_TRUE(store->VyberSerii(s));
    ASSERT_TRUE(store->VyberTiket(t));
    EXPECT_EQ(ZmenKancl(*store, rev, true), QStringLiteral("Obracená"));
    EXPECT_EQ(tv(t, "Kancelar").toInt(), rev);
    // The new bookmaker takes 5 %, and the fee part holds just what goes beyond that, so it is 0.
    EXPECT_DOUBLE_EQ(tv(t, "MP").toDouble(), 0);
    // Exchanging the teams turns "02" into "10" and "1" into "2". "12" names both sides and is its
    // own mirror image.
    EXPECT_EQ(iv(a, "Tip").toString(), QStringLiteral("10"));
    EXPECT_EQ(iv(b, "Tip").toString(), QStringLiteral("2"));
    EXPECT_EQ(iv(c, "Tip").toString(), QStringLiteral("12"));
    for (int i : {a, b, c}) {
        EXPECT_EQ(iv(i, "KodD").toInt(), away);
        EXPECT_EQ(iv(i, "KodH").toInt(), home);
        EXPECT_EQ(iv(i, "DOMACI").toString(), QStringLiteral("Hosté"));
        EXPECT_EQ(iv(i, "CISLOUDALOSTI").toString(), QStringLiteral("42"));
    }
    // Code 0 gives no name, an unknown code gives dashes. The second still has to leave the fee
    // part as it was, because there is no percentage to derive it from.
    EXPECT_EQ(ZmenKancl(*store, 0, true), QString());
    EXPECT_EQ(ZmenKancl(*store, 999, false), QStringLiteral("---"));
    EXPECT_DOUBLE_EQ(tv(t, "MP").toDouble(), 0);  // unknown: the fee part stays
}

TEST_F(TicketEvaluationTest, SettlingADayTakesEveryTicketOfThatDay)
{
    // Ticket dates are compared as whole days, so the time of day is cut off before stepping back
    // to yesterday.
    const double den = std::floor(now()) - 1;
    const int won = played(den, 2, 0), later = addMatch(season, home, away, den + 1);
    const int s = series();
    const int t1 = ticket(s, cze, {{"DatumPodani", den}}), t2 = ticket(s, cze, {{"DatumPodani", den}});
    const int t3 = ticket(s, cze, {{"DatumPodani", den - 1}});
    const int t7 = ticket(s, cze, {{"DatumPodani", den}, {"TypTiketu", 7}});
    const int i1 = matchItem(t1, won, QStringLiteral("1")), i2 = matchItem(t2, won, QStringLiteral("2"));
    const int i3 = matchItem(t3, won, QStringLiteral("1")), i7 = matchItem(t7, won, QStringLiteral("1"));
    const int open = matchItem(t1, later, QStringLiteral("1"));
    // Gives the open item the wrong date on purpose. Settling should find that its match is a day
    // later, correct the date and leave the state blank.
    tdb().exec(QStringLiteral("UPDATE TikZapas SET DATUM = ? WHERE KODUDALOSTI = ?"), {den, open});
    ASSERT_TRUE(store->VyberSerii(s));
    ASSERT_TRUE(store->VyberTiket(t1));
    // One call settles the whole day of the selected ticket: t1 and t2 share it, t3 is a day older
    // and stays open although its match has been played.
    const TVysledekTiketu v = TlDopln(*store);
    EXPECT_EQ(iv(i1, "STAV").toString(), QStringLiteral("A"));
    EXPECT_EQ(iv(i2, "STAV").toString(), QStringLiteral("N"));
    EXPECT_EQ(iv(i3, "STAV").toString(), QString());
    // On kind 7 the hit is marked "1" where the other tickets get "A".
    EXPECT_EQ(iv(i7, "STAV").toString(), QStringLiteral("1"));
    EXPECT_EQ(iv(open, "STAV").toString(), QString());
    EXPECT_DOUBLE_EQ(iv(open, "DATUM").toDouble(), den + 1);
    // The result describes the selected ticket, t1 with its one hit, and not the whole day. The
    // counts of t2 are found in the table.
    EXPECT_EQ(v.Vyslo, 1);
    EXPECT_EQ(tv(t1, "KOLIKVYSLO").toInt(), 1);
    EXPECT_EQ(tv(t2, "KOLIKNEVYSLO").toInt(), 1);
    EXPECT_LT(tv(t2, "ZISK").toDouble(), 0);
    EXPECT_EQ(tv(t3, "KOLIKVYSLO").toInt(), 0);
    // The store has passed through other tickets meanwhile and must come back to the one the user
    // had selected.
    EXPECT_EQ(store->KodTiketu(), t1);
}

TEST_F(TicketEvaluationTest, TheSeriesStakeRecoversTheRunAndRefusesOddsWithoutAWin)
{
    const int fee5 = addBookmaker(QStringLiteral("Pět"), QStringLiteral("CZE"), 5);
    const double den = std::floor(now());
    const int s = series();
    // Writes a ticket with a single item and no profit of its own, so the state of the run has to
    // be worked out from stake, odds and item state. The fee part of 0 makes the cost 1.05 times
    // the stake.
    auto oneItem = [&](double datum, double vklad, double kurs, const char* stav) {
        const int t = ticket(s, fee5, {{"DatumPodani", datum}, {"NVklad", vklad}, {"MP", 0.0}, {"KURS", kurs},
                                       {"TypTiketu", DruhSerie}});
        item(t, kurs, QString::fromLatin1(stav), {{"DOMACI", QStringLiteral("Alfa")}, {"HOSTE", QStringLiteral("Beta")}});
        return t;
    };
    oneItem(den - 2, 100, 1.8, "N");
    oneItem(den - 1, 50, 2.0, "A");
    // Another team's loss, which must stay out of the sums for Alfa and appear when no name is
    // given.
    const int other = ticket(s, fee5, {{"DatumPodani", den - 1}, {"NVklad", 70}, {"MP", 0.0}});
    item(other, 1.5, QStringLiteral("N"), {{"DOMACI", QStringLiteral("Gama")}});
    const int t = oneItem(den, 10, 2.05, "");
    ASSERT_TRUE(store->VyberSerii(s));
    ASSERT_TRUE(store->VyberTiket(t));
    EXPECT_EQ(JmenoSerie(*store, true), QStringLiteral("Alfa"));
    TVkladSerie r = VkladSerie(*store, QStringLiteral("Alfa"), 200);
    ASSERT_TRUE(r.Ok) << r.Chyba.toStdString();
    // The lost 100 costs 105, the won 50 brings 100 - 52.5 = 47.5, and together that is -57.5.
    EXPECT_DOUBLE_EQ(r.Prubezne, -57.5);
    EXPECT_DOUBLE_EQ(r.Celkem, -57.5);
    // Every crown staked at 2.05 earns 2.05 - 1.05 = 1.00 net, so 200 plus the missing 57.5 needs
    // 257.5.
    EXPECT_DOUBLE_EQ(r.Vklad, 258);  // 257.5, halves to even
    EXPECT_EQ(r.Otazka, QStringLiteral("Na tým Alfa je k celkové výhře 200 v sérii nutné vsadit 258. "
                                       "Momentální stav je -58. Celkový stav je -58."));
    r = VkladSerie(*store, QString(), 200);  // every one-item ticket: Gama's loss too
    // The lost 70 adds 70 * 1.05 = 73.5 to the loss.
    EXPECT_DOUBLE_EQ(r.Celkem, -57.5 - 73.5);

    // At odds of 1.05 the win just covers the cost. The net gain is zero, no stake could recover
    // the run, and the division would have no result.
    tdb().exec(QStringLiteral("UPDATE Tikety SET KURS = 1.05 WHERE KODTIKETU = ?"), {t});
    // The odds were changed by plain SQL, so the ticket list has to be read again before the next
    // calculation.
    store->TabSeznamTiketu.refresh();
    r = VkladSerie(*store, QStringLiteral("Alfa"), 200);
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.Chyba.isEmpty());
    tdb().exec(QStringLiteral("UPDATE Tikety SET KURS = 0 WHERE KODTIKETU = ?"), {t});
    store->TabSeznamTiketu.refresh();
    EXPECT_EQ(VkladSerie(*store, QStringLiteral("Alfa"), 200).Chyba,
              QStringLiteral("Tiket musí mít zadán kurs - uložte aktuální tiket"));
    // The odds are still 0 here, yet the message speaks of the items: their number is checked
    // before the odds.
    item(t, 1.5);
    EXPECT_EQ(VkladSerie(*store, QStringLiteral("Alfa"), 200).Chyba, QStringLiteral("Na tiketu musí být právě JEDEN zápas."));
}

TEST_F(TicketEvaluationTest, TotalsOfADayASeriesAndAllSeries)
{
    const int s = series();
    const int won = ticket(s, cze, {{"NVklad", 200}, {"MP", 0.03}, {"KURS", 3.0}, {"POCETUDALOSTI", 2},
                                    {"KOLIKVYSLO", 2}, {"KOLIKNEVYSLO", 0}, {"ZISK", 384}});
    ticket(s, cze, {{"NVklad", 40}, {"MP", 0.03}, {"KURS", 2.0}, {"POCETUDALOSTI", 1}, {"ZISK", 0}});
    ASSERT_TRUE(store->VyberSerii(s));
    ASSERT_TRUE(store->VyberTiket(won));
    // With one series and one day in the tables, the three totals cover the same two tickets and
    // must agree in every figure.
    for (const TSouctyTiketu& x : {SouctyDne(*store), SouctySerie(*store), SouctyVsech(session())}) {
        EXPECT_EQ(x.Tiketu, 2);
        EXPECT_EQ(x.TiketuZbyva(), 1);
        EXPECT_EQ(x.TiketuVyslo, 1);
        EXPECT_EQ(x.TiketuNevyslo, 0);
        EXPECT_EQ(x.Tipu, 3);
        EXPECT_EQ(x.TipuZbyva(), 1);
        // Fees included, 200 * 1.08 + 40 * 1.08 = 259.2; the open ticket's share of that is 43.2.
        EXPECT_NEAR(x.Vsazeno, 259.2, 1e-9);
        EXPECT_NEAR(x.ZbyvaKC, 43.2, 1e-9);  // the open ticket's stake with its fee
        // The return is the stake times the odds, 200 * 3.0. Taking the 216 paid for that ticket
        // from it leaves the profit of 384.
        EXPECT_DOUBLE_EQ(x.Vyhra, 600.0);
        EXPECT_DOUBLE_EQ(x.Zisk, 384.0);
    }
    const QStringList texty = SouctySerie(*store).Texty();
    ASSERT_EQ(texty.size(), 12);
    // The texts start with the ticket counts in the order all, open, won, lost; the amounts take
    // the last four places.
    EXPECT_EQ(texty.mid(0, 4), (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"),
                                            QStringLiteral("0")}));
    EXPECT_EQ(texty[8], QStringLiteral("259,2"));
    EXPECT_EQ(texty[9], QStringLiteral("43,2"));
    EXPECT_EQ(texty[10], QStringLiteral("600,0"));
    EXPECT_EQ(texty[11], QStringLiteral("384,0"));
    EXPECT_EQ(ZiskCelkemText(SouctySerie(*store)), QStringLiteral("Zisk celkem: 384,0"));
    // The half in 567.25 moves away from zero, unlike the rounding to even of the series stake.
    // Thousands are grouped and the decimal mark is a comma.
    EXPECT_EQ(CastkaSouctu(-1234567.25), QStringLiteral("-1 234 567,3"));
    // Amounts below one keep their zero.
    EXPECT_EQ(CastkaSouctu(0), QStringLiteral("0,0"));
    EXPECT_EQ(CastkaSouctu(0.5), QStringLiteral("0,5"));
    EXPECT_EQ(CastkaSouctu(-0.5), QStringLiteral("-0,5"));
    // A pattern without decimals rounds to whole numbers, and 0.2 still shows a zero instead of
    // nothing.
    EXPECT_EQ(CastkaVeVzoru(QStringLiteral("### ### ###"), 0.2), QStringLiteral("0"));

    // Another day, a lost bare record, kind 7 and a ticket of a deleted series.
    ticket(s, cze, {{"DatumPodani", std::floor(now()) - 3}, {"Zapasy", false}, {"NVklad", 100}, {"MP", 0.0},
                    {"ZISK", -105}, {"POCETUDALOSTI", 0}});
    ticket(s, cze, {{"TypTiketu", 7}, {"NVklad", 1000}, {"ZISK", 50}});
    const int gone = series(QStringLiteral("Pryč"));
    ticket(gone, cze, {{"NVklad", 500}, {"ZISK", 70}});
    // The ticket of the removed series stays in its table, so the total of all series has to leave
    // it out by checking that the series exists.
    tdb().exec(QStringLiteral("DELETE FROM TIKSERIE WHERE KodSerie = ?"), {gone});
    EXPECT_EQ(SouctyDne(*store).Tiketu, 2);     // kind 7 counts nowhere
    // The two tickets of today and the bare record of another day; the total of the day above does
    // not see the record.
    EXPECT_EQ(SouctySerie(*store).Tiketu, 3);
    EXPECT_EQ(SouctySerie(*store).TiketuNevyslo, 1);
    const TSouctyTiketu vse = SouctyVsech(session());
    EXPECT_EQ(vse.Tiketu, 3);
    EXPECT_EQ(vse.TiketuNevyslo, 1);
    EXPECT_DOUBLE_EQ(vse.Zisk, 384 - 105);
    EXPECT_DOUBLE_EQ(vse.Vyhra, 600);  // the lost record returns nothing
}

TEST_F(TicketEvaluationTest, BestOddsAcrossTheShownBookmakers)
{
    const int typ = DefaultOddsType(session());
    const int b2 = addBookmaker(QStringLiteral("Bet2"), QStringLiteral("GER"));
    const int skryta = addBookmaker(QStringLiteral("Skrytá"), QStringLiteral("GER"), 0, true);
    const int jedna = addBookmaker(QStringLiteral("Jednička"), QStringLiteral("GER"));
    const int m1 = addMatch(season, home, away, now() + 1), m2 = addMatch(season, home, away, now() + 2);
    const double kdy = now() - 1;
    addOdds(m1, cze, typ, kdy, odds(1.5, 3.0, 5.0));
    addOdds(m2, cze, typ, kdy, odds(4.0, 3.0, 2.0));
    addOdds(m1, b2, typ, kdy, odds(1.6, 3.0, 5.0));
    addOdds(m2, b2, typ, kdy, odds(4.0, 3.0, 2.1));
    // Its product, 2.0 * 3.0 = 6.0, would beat the visible offers, so it would head the list if
    // hidden bookmakers were included.
    addOdds(m1, skryta, typ, kdy, odds(2.0, 3.0, 5.0));
    addOdds(m2, skryta, typ, kdy, odds(4.0, 3.0, 3.0));
    // Odds this close to 1 count as missing. Otherwise 1.0001 * 9.0 would give the best product of
    // all.
    addOdds(m1, jedna, typ, kdy, odds(1.0001, 3.0, 5.0));
    addOdds(m2, jedna, typ, kdy, odds(4.0, 3.0, 9.0));
    const int s = series();
    const int t = ticket(s, cze);
    matchItem(t, m1, QStringLiteral("1"));
    matchItem(t, m2, QStringLiteral("2"));
    ASSERT_TRUE(store->VyberSerii(s));
    ASSERT_TRUE(store->VyberTiket(t));
    const auto kurzy = NejlepsiKurzy(*store);
    ASSERT_EQ(kurzy.size(), 2u);
    EXPECT_EQ(kurzy[0].second, QStringLiteral("Bet2"));
    // The product for the whole ticket decides, 1.6 * 2.1 = 3.36 against 1.5 * 2.0 = 3.00, and the
    // list runs from the highest down.
    EXPECT_NEAR(kurzy[0].first, 3.36, 1e-9);
    EXPECT_EQ(kurzy[1].second, QStringLiteral("Tipsport"));
    EXPECT_EQ(NejlepsiKurzyText(kurzy), QStringLiteral("3,36 - Bet2\r3,00 - Tipsport"));
    EXPECT_EQ(session().Choice.TedKancl, 0);  // the main window's bookmaker is not touched

    const int t2 = ticket(s, cze);
    // Nobody offers odds for this new match, so no bookmaker can price the ticket and the text
    // explains why.
    matchItem(t2, addMatch(season, home, away, now() + 3), QStringLiteral("1"));
    ASSERT_TRUE(store->VyberTiket(t2));
    EXPECT_EQ(NejlepsiKurzyText(NejlepsiKurzy(*store)), QStringLiteral("Chybí nějaký kurs / tip"));
}

TEST_F(TicketEvaluationTest, TheItemEditorsStoreTheirTextsAndTeachTheMatch)
{
    const int typ = DefaultOddsType(session());
    const int m = addMatch(season, home, away, now() + 1);
    addOdds(m, cze, typ, now() - 1, odds(1.8, 3.2, 4.5));
    const int s = series();
    const int t = ticket(s, cze);
    const int i = matchItem(t, m, QStringLiteral("1"), 1.5);
    // The item starts as won, so that changing the tip has a state to clear.
    tdb().exec(QStringLiteral("UPDATE TikZapas SET STAV = 'A' WHERE KODUDALOSTI = ?"), {i});
    ASSERT_TRUE(store->VyberSerii(s));
    ASSERT_TRUE(store->VyberTiket(t));
    zdb::Table& p = store->TabTiket;
    // The editors change the current row of this table, so the test first makes sure that it is
    // the intended item.
    ASSERT_EQ(p.field(QStringLiteral("KODUDALOSTI")).asInt(), i);

    ZadejTip(*store, QStringLiteral("2"));
    EXPECT_EQ(p.field(QStringLiteral("Tip")).asString(), QStringLiteral("2"));
    EXPECT_EQ(p.field(QStringLiteral("STAV")).asString(), QString());
    // A new tip brings its own odds from the match, 4.5 for the away side.
    EXPECT_DOUBLE_EQ(p.field(QStringLiteral("KURS")).asFloat(), 4.5);
    ZadejTip(*store, QStringLiteral("12"));  // no odds for it: the odds stay
    EXPECT_DOUBLE_EQ(p.field(QStringLiteral("KURS")).asFloat(), 4.5);
    // Goes back to a tip that has odds of its own, because the odds typed below are stored for the
    // match under the item's tip.
    ZadejTip(*store, QStringLiteral("2"));

    QString chyba;
    // Text that is not a number is refused with a message, and the odds in the open row stay
    // untouched.
    EXPECT_FALSE(ZadejKurs(*store, QStringLiteral("abc"), &chyba));
    EXPECT_FALSE(chyba.isEmpty());
    EXPECT_DOUBLE_EQ(p.field(QStringLiteral("KURS")).asFloat(), 4.5);
    const int odkazu = count(QStringLiteral("KursZap"));
    session().Settings.MenitKursy = false;
    // A decimal comma is accepted here and a decimal point further down. With MenitKursy off the
    // typed odds stay on the item.
    EXPECT_TRUE(ZadejKurs(*store, QStringLiteral("2,35")));
    EXPECT_DOUBLE_EQ(p.field(QStringLiteral("KURS")).asFloat(), 2.35);
    EXPECT_EQ(count(QStringLiteral("KursZap")), odkazu);
    session().Settings.MenitKursy = true;
    EXPECT_TRUE(ZadejKurs(*store, QStringLiteral("4.75")));
    // The row for the match is there before the item itself has been posted. It is a new row
    // beside the old odds, not a change of them.
    EXPECT_EQ(count(QStringLiteral("KursZap")), odkazu + 1);  // a new odds row for the match
    EXPECT_DOUBLE_EQ(BookmakerMatchOdds(session(), m, cze, typ, now() + 1, true).K2, 4.75);

    ZadejStav(*store, QStringLiteral("t"));
    session().Settings.MenitKursy = false;
    ZadejCisloUdalosti(*store, QStringLiteral("1234567"));
    // The state, the event number and the last odds reach the database with this post; until then
    // they were read from the table's open row.
    ASSERT_TRUE(p.post());
    EXPECT_EQ(iv(i, "STAV").toString(), QStringLiteral("A"));
    // An event number is cut to its first five characters.
    EXPECT_EQ(iv(i, "CISLOUDALOSTI").toString(), QStringLiteral("12345"));
    EXPECT_DOUBLE_EQ(iv(i, "KURS").toDouble(), 4.75);
    // Posting the item also evaluated the ticket, as nothing in this test asked for it.
    EXPECT_EQ(tv(t, "KOLIKVYSLO").toInt(), 1);
    bool vyslo = false;
    // The check for a user tip is made for these two odds types; the default type comes from the
    // session, so the test cannot assume it.
    if (typ == 0 || typ == 1) {
        EXPECT_EQ(data->UzTip(m, typ, vyslo), QStringLiteral("2"));  // the match had no user tip
    }
}

TEST_F(TicketEvaluationTest, ASeriesMovesToTheCurrentTicketsBookmaker)
{
    const int bet9 = addBookmaker(QStringLiteral("Bet"), QStringLiteral("GER"), 9);
    const int s = series();
    const int t = ticket(s, cze, {{"Zapasy", false}});
    const int a = ticket(s, bet9, {{"MP", 0.038}, {"Zapasy", false}});
    // This bookmaker code does not exist, which must not keep the ticket from being moved.
    const int b = ticket(s, 999, {{"MP", 0.0}, {"Zapasy", false}});
    const int other = ticket(series(QStringLiteral("Beta")), bet9, {{"Zapasy", false}});
    ASSERT_TRUE(store->VyberSerii(s));
    ASSERT_TRUE(store->VyberTiket(t));
    // The number returned is that of the tickets moved. The selected one is already at the target
    // and is not counted.
    EXPECT_EQ(SeriiDoKancelare(*store), 2);
    for (int k : {a, b}) {
        EXPECT_EQ(tv(k, "Kancelar").toInt(), cze);
        // The fee part is worked out anew from the target's 8 %, giving 0.03 in place of 0.038 and
        // 0. Leaving the old part would charge the former bookmaker's fee.
        EXPECT_NEAR(tv(k, "MP").toDouble(), 0.03, 1e-12);
    }
    // Shares the bookmaker of a moved ticket but belongs to another series, so it stays where it
    // was.
    EXPECT_EQ(tv(other, "Kancelar").toInt(), bet9);
}
