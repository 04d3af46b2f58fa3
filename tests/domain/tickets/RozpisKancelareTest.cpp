// The best bookmaker per column of a system sheet, the odds of a column at a bookmaker and the
// placed-at bookmaker stored per column.
#include "domain/tickets/Rozpis.h"
#include "domain/tickets/RozpisKancelare.h"
#include "domain/tickets/TicketFixture.h"
#include "platform/text/Text.h"
#include "store/SportPom.h"
#include "store/TicketRules.h"

#include <gtest/gtest.h>

namespace {

// Fixture for one kind-9 ticket of two places, m1 and m2, plus a constant. A test first adds
// bookmakers and odds, then calls nejlepsi(), which loads the sheet and picks a bookmaker per
// column; kancelare stays alive afterwards for further questions.
class RozpisKancelareTest : public TicketFixture {
protected:
    void SetUp() override
    {
        TicketFixture::SetUp();
        // The separator lives outside the fixture, so the old one is kept here and put back in
        // TearDown.
        oddelovac_ = ztext::decimalSeparator();
        ztext::setDecimalSeparator(u'.');
        serie = series();
        m1 = match(now() + 1);
        m2 = match(now() + 1);
        // Columns {1}, {1, 2}, {2} over two places.
        rk = put(tdb(), "Rozpis", {{"Rozpis", QStringLiteral("2/1")}, {"PocetSP", 2}, {"AKO", 1}, {"Garance", 1}, {"Sloupcu", 3}},
                 "Kod");
        for (auto [sl, sp] : {std::pair{1, 1}, {2, 1}, {2, 2}, {3, 2}})
            put(tdb(), "RSl", {{"IDRozp", rk}, {"Sloupec", sl}, {"SP", sp}});
        tiket = ticket(serie, cze, {{"TypTiketu", 9}, {"RK", rk}, {"NVklad", 0}, {"MP", PoplatekMP(8)}});
        polozka(m1, "01");
        polozka(m2, "02");
        // The constant has marker "99" and takes no place, so the sheet still has two.
        item(tiket, 1.5, {}, {{"KONSTANTA", true}, {"OznaceniZap", QStringLiteral("99")}});
    }
    void TearDown() override
    {
        // kancelare was built on *model and therefore goes first.
        kancelare.reset();
        model.reset();
        ztext::setDecimalSeparator(oddelovac_);
        TicketFixture::TearDown();
    }
    void polozka(int zapas, const char* misto)
    {
        item(tiket, 2.0, {}, {{"OznaceniZap", QString::fromLatin1(misto)}, {"KODZAPASU", zapas}, {"KodD", home}, {"SOUTEZ", season}});
    }
    int sazim(const QString& nazev, int poplatek)
    {
        const int k = addBookmaker(nazev, QStringLiteral("CZE"), poplatek);
        data->DBZon.exec(QStringLiteral("UPDATE Kancelare SET Sazim = 1 WHERE Kod = ?"), {k});
        return k;
    }
    void kurz(int zapas, int kancl, double k1) { addOdds(zapas, kancl, 1, now() - 1, odds(k1, 3.0, 4.0)); }
    // Odds must be in the database before this call, because both objects read in their Nacti().
    // The ticket number has to be set before the model loads. The result is indexed from 0, so
    // column 1 is n[0].
    std::vector<TNejlepsiKancelar> nejlepsi(double& rozdil)
    {
        model = std::make_unique<TRozpisModel>(session());
        model->CisloTiketu = tiket;
        model->Nacti();
        kancelare = std::make_unique<TKancelareRozpisu>(*model);
        kancelare->Nacti();
        return kancelare->NejlepsiKancelare(rozdil);
    }

    QChar oddelovac_;
    int serie = 0, m1 = 0, m2 = 0, rk = 0, tiket = 0;
    std::unique_ptr<TRozpisModel> model;
    std::unique_ptr<TKancelareRozpisu> kancelare;
};

}  // namespace

TEST_F(RozpisKancelareTest, OddsLessTheFeeChooseTheBookmaker)
{
    const int a = sazim(QStringLiteral("Alfa"), 5), b = sazim(QStringLiteral("Beta"), 10);
    kurz(m1, a, 2.10);
    kurz(m1, b, 2.12);
    kurz(m2, a, 1.5);
    kurz(m2, b, 1.6);
    double rozdil = 0;
    const auto n = nejlepsi(rozdil);
    ASSERT_EQ(n.size(), 3u);
    // 2.10 - 0.05 beats 2.12 - 0.10.
    EXPECT_EQ(n[0].Kod, a);
    // The fee decides the choice but is not taken off the reported odds; the constant 1.5 is not
    // in them either.
    EXPECT_DOUBLE_EQ(n[0].Kurs, 2.10);
    // Column {1, 2}: 3.15 - 0.05 against 3.392 - 0.10.
    EXPECT_EQ(n[1].Kod, b);
    EXPECT_NEAR(n[1].Kurs, 2.12 * 1.6, 1e-9);
    // Column {2}: 1.6 - 0.10 = 1.50 beats 1.5 - 0.05 = 1.45.
    EXPECT_EQ(n[2].Kod, b);
    EXPECT_EQ(n[2].Nazev, QStringLiteral("Beta"));
    // Each item read once per bookmaker.
    EXPECT_EQ(kancelare->PocetCteni(), 4);
}

TEST_F(RozpisKancelareTest, BetfairTakesOnlyOneItemColumnsAndAProductOfOneNeverQualifies)
{
    const int bf = sazim(QStringLiteral("Betfair"), 0), jedna = sazim(QStringLiteral("Jednicka"), 0);
    const int skryta = addBookmaker(QStringLiteral("Skryta"), QStringLiteral("CZE"), 0, true);
    // Sazim is set here as well, so only the last argument of addBookmaker keeps the 9.0 from
    // winning column 1.
    data->DBZon.exec(QStringLiteral("UPDATE Kancelare SET Sazim = 1 WHERE Kod = ?"), {skryta});
    kurz(m1, bf, 2.5);
    kurz(m2, bf, 2.5);
    kurz(m1, jedna, 1.0);
    kurz(m2, jedna, 1.0);
    kurz(m1, skryta, 9.0);
    double rozdil = 0;
    const auto n = nejlepsi(rozdil);
    EXPECT_EQ(n[0].Kod, bf);
    EXPECT_EQ(n[1].Kod, 0);    // two items: Betfair is out, 1.0 x 1.0 does not qualify
    EXPECT_EQ(n[2].Kod, bf);
    EXPECT_EQ(n[1].Nazev, QString());
}

TEST_F(RozpisKancelareTest, AColumnWithATipNoBookmakerOffersGetsNothing)
{
    const int a = sazim(QStringLiteral("Alfa"), 0);
    kurz(m1, a, 2.0);   // m2 has no odds at all
    // Starts at -1 so that the 0 expected below must have been written by the call.
    double rozdil = -1;
    const auto n = nejlepsi(rozdil);
    EXPECT_EQ(n[0].Kod, a);
    EXPECT_EQ(n[1].Kod, 0);
    EXPECT_EQ(n[2].Kod, 0);
    EXPECT_DOUBLE_EQ(rozdil, 0);   // no stakes: no gain
    // The column's odds start from the constants' product.
    EXPECT_DOUBLE_EQ(kancelare->KursSloupce(1, a), 1.5 * 2.0);
    // Place 2 has no price, which makes the whole product 0 instead of leaving 1.5 * 2.0.
    EXPECT_DOUBLE_EQ(kancelare->KursSloupce(2, a), 0.0);
}

TEST_F(RozpisKancelareTest, TakingOverStoresTheBookmakerOnlyInAnExistingRow)
{
    const int a = sazim(QStringLiteral("Alfa"), 0);
    kurz(m1, a, 2.0);
    // Only column 1 gets a row; loading the sheet adds none for columns 2 and 3.
    put(tdb(), "rv", {{"KodT", tiket}, {"Sl", 1}, {"NVklad", 10}, {"Vklad", 10}});
    double rozdil = 0;
    nejlepsi(rozdil);
    EXPECT_TRUE(kancelare->UlozKancelar(1, a, 3.0));
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT SK FROM rv WHERE KodT = ? AND Sl = 1"), {tiket}).toInt(), a);
    EXPECT_DOUBLE_EQ(tdb().scalar(QStringLiteral("SELECT Kurs FROM rv WHERE KodT = ? AND Sl = 1"), {tiket}).toDouble(), 3.0);
    // Without a row for column 2 the call reports false and inserts nothing, so the count stays 1.
    EXPECT_FALSE(kancelare->UlozKancelar(2, a, 3.0));
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM rv WHERE KodT = ?"), {tiket}).toInt(), 1);
}
