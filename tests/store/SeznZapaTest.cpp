// The matches buffer: buckets and chains with twins, bounds, repair of played rows, odds and
// set texts, copies between buffers and the write-back of changed program tips.
#include "store/Changes.h"
#include "support/OddsData.h"
#include "support/StatementCounter.h"

#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "platform/text/Text.h"
#include "store/SeznZapa.h"
#include "store/Session.h"
#include "store/Nastaveni.h"

#include <QDate>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <stdexcept>

namespace {

// Drives one match buffer against a season in a test database. Matches are put in through the
// helpers, NactiZapasy reads them, and the tests follow the resulting nodes through the chains for
// code, date, round and team and through the loading order. Changed tips go back with
// ZapisTipyDoSouboru. Load and write-back both depend on session flags, so a test sets these
// before the call, and the fixture puts back the ones it saved or knows a neutral value for.
class MatchesBufferTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        // The flag is kept because it lives in the session and not in the buffer. TearDown gives
        // it back, so a test that turns odds on does not change how a later load behaves.
        savedOdds_ = Ses().OddsIntoMatchBuffer;
        Ses().OddsIntoMatchBuffer = false;
        // -1 stands for no changed tips. The write-back does nothing in that state, so a test has
        // to set a date here before it calls ZapisTipyDoSouboru.
        Ses().TipsChangedFrom = -1;
    }
    void TearDown() override
    {
        Ses().OddsIntoMatchBuffer = savedOdds_;
        Ses().TipsChangedFrom = -1;
        Ses().AsOfDateMode = false;
        OddsTest::TearDown();
    }

    // A team with a chosen code.
    int team(int kod)
    {
        // Returns the code it was given, so the call can stand directly in the argument list of
        // played or addMatch. A later match of the same team uses the bare number, because the row
        // exists by then.
        put(db(), "TYMSESK", {{"Kod", kod}, {"TYM", QStringLiteral("T%1").arg(kod)}, {"Seskupeni", 1}});
        return kod;
    }
    void set(int match, const char* field, const QVariant& v)
    {
        // A column name cannot be bound as a parameter, so it is spliced into the statement text,
        // while the value and the match code are bound.
        db().exec(QStringLiteral("UPDATE Zapasy SET %1 = ? WHERE KodZapasu = ?").arg(QLatin1String(field)), {v, match});
    }
    QVariant get(int match, const char* field)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Zapasy WHERE KodZapasu = ?").arg(QLatin1String(field)), {match});
    }
    // A played match with its outcome code already stored.
    int played(int h, int a, double d, int gd, int gh, int kolo = 1)
    {
        // addMatch leaves the outcome code at 0, which a load treats as a row to repair. Storing
        // the code here keeps that repair out of the other tests. The codes are 1 for a home win,
        // 2 for an away win and 4 for a draw, so 2:2 stores 4.
        const int m = addMatch(season, h, a, d, gd, gh, kolo);
        set(m, "Vysledek", ByteVariant(static_cast<uint8_t>(gd > gh ? 1 : gd < gh ? 2 : 4)));
        return m;
    }

    // Codes along every chain of every bucket and along the loading order.
    static QList<QList<int>> chains(const TBufZapasy& b)
    {
        QList<QList<int>> r;
        // The link to follow is passed as a pointer to member, so one walker serves the four
        // bucket chains and the loading order.
        auto walk = [&](JedenZapas* z, JedenZapas* JedenZapas::*next) {
            QList<int> c;
            // Each node adds two numbers: its match code, then 0 when it is its own twin, or else
            // the twin's Domaci. Comparing these values instead of addresses lets two separate
            // buffers be compared.
            for (; z; z = z->*next)
                c << z->KodZapasu << (z->Souper == z ? 0 : z->Souper->Domaci);
            r << c;
        };
        // Buckets count from 1. Index 0 is what the bucket functions give for a code without a
        // bucket, so it is not walked.
        for (int i = 1; i <= TBufZapasy::PocetPrihradek; ++i) {
            walk(b.TabProZapasy[i].Kod, &JedenZapas::DalsiKod);
            walk(b.TabProZapasy[i].Datum, &JedenZapas::DalsiDatum);
            walk(b.TabProZapasy[i].Kolo, &JedenZapas::DalsiKolo);
            walk(b.TabProZapasy[i].Tym, &JedenZapas::DalsiTym);
        }
        walk(b.PrvniZapas(), &JedenZapas::DalsiZapVPoradi);
        return r;
    }

    double day(int y, int m, int d) { return DataTest::day(y, m, d); }

    // GoogleTest builds a new fixture object for each test, so the buffer starts empty every time.
    // It is built before SetUp runs and therefore reads no flag that SetUp changes until a load.
    TBufZapasy buf{Ses()};
    bool savedOdds_ = false;
};

// Dates use day times month: 28 February gives 56 and bucket 57, 10 October gives 100, which wraps
// to bucket 1, and 31 December gives 372 and bucket 73. Rounds go by their size without the sign,
// so -3 and 103 meet in bucket 4. A negative code has no bucket and gives 0, while 104 gives 5.
TEST_F(MatchesBufferTest, BucketNumbers)
{
    EXPECT_EQ(TBufZapasy::VratIndexDatumu(static_cast<int>(day(2024, 2, 28))), 57);
    EXPECT_EQ(TBufZapasy::VratIndexDatumu(static_cast<int>(day(2024, 10, 10))), 1);
    EXPECT_EQ(TBufZapasy::VratIndexDatumu(static_cast<int>(day(2024, 12, 31))), 73);
    EXPECT_EQ(TBufZapasy::VratIndexDatumu(static_cast<int>(day(2024, 6, 3))), 19);
    EXPECT_EQ(TBufZapasy::VratIndexKola(-3), 4);
    EXPECT_EQ(TBufZapasy::VratIndexKola(103), 4);
    EXPECT_EQ(TBufZapasy::VratIndexKodu(104), 5);
    EXPECT_EQ(TBufZapasy::VratIndexKodu(-4), 0);
}

// The day's bucket is (day of month x month) mod 100 + 1 of the calendar QDate keeps, for days
// before 1900, leap days, century years and far into the future alike.
TEST_F(MatchesBufferTest, DayBucketFollowsTheCalendar)
{
    for (int dayNumber = -800000; dayNumber <= 800000; dayNumber += 7) {
        // Day 0 is 30 December 1899, Julian day 2415019, so adding that number turns a buffer day
        // into a QDate. Day 0 itself falls in bucket 61, from 30 x 12 = 360.
        const QDate d = QDate::fromJulianDay(dayNumber + 2415019LL);
        ASSERT_EQ(TBufZapasy::VratIndexDatumu(dayNumber), d.day() * d.month() % 100 + 1) << dayNumber;
    }
    // These are the days around which a leap year rule goes wrong. 1900 and 2100 have no 29
    // February, while 1600 and 2000 do. 29 February 2000 belongs in bucket 59 and 1 March 2100 in
    // bucket 4.
    for (const QDate& d : {QDate(1900, 2, 28), QDate(1900, 3, 1), QDate(2000, 2, 29), QDate(2100, 3, 1), QDate(1600, 2, 29)})
        EXPECT_EQ(TBufZapasy::VratIndexDatumu(static_cast<int>(d.toJulianDay() - 2415019LL)),
                  d.day() * d.month() % 100 + 1)
            << d.toString(Qt::ISODate).toStdString();
}

TEST_F(MatchesBufferTest, TeamsOfOneBucketHaveNoTwinOtherwiseTheTwinPointsBack)
{
    // Codes 4 and 104 both fall in bucket 5, so this match needs a single node there. The next
    // match has teams 4 and 5, in buckets 5 and 6, and so needs a second node for the away team.
    const int m1 = played(team(4), team(104), day(2025, 2, 28), 1, 0);
    const int m2 = played(4, team(5), day(2025, 3, 1), 2, 2, -3);
    buf.NactiZapasy(season);

    JedenZapas* a = buf.VratZapasPodleKodu(m1);
    ASSERT_NE(a, nullptr);
    // A node without a twin points to itself, not to null, so code that follows Souper needs no
    // check.
    EXPECT_EQ(a->Souper, a);
    EXPECT_EQ(buf.VratPrvniZTym(104), a);  // bucket 5 holds it once, as the home team's
    EXPECT_EQ(a->DalsiTym, buf.VratZapasPodleKodu(m2));

    JedenZapas* b = buf.VratZapasPodleKodu(m2);
    ASSERT_NE(b, nullptr);
    JedenZapas* twin = buf.VratPrvniZTym(5);
    ASSERT_NE(twin, nullptr);
    // The twin is a separate node reached through the away team's bucket. It hangs in the team
    // chain but stays out of the loading order and the code chain, otherwise a walk over the
    // season would meet the match twice.
    EXPECT_NE(twin, b);
    EXPECT_EQ(twin->Souper, b);
    EXPECT_EQ(b->Souper, twin);
    EXPECT_EQ(twin->KodZapasu, m2);
    EXPECT_EQ(twin->DalsiZapVPoradi, nullptr);
    EXPECT_EQ(twin->DalsiKod, nullptr);
    // Team chains are linked both ways. Both matches have a team in bucket 5, so the second one
    // points back to the first.
    EXPECT_EQ(b->PredTym, a);

    // Date and round chains.
    EXPECT_EQ(buf.VratPrvniZdatum(static_cast<int>(day(2025, 2, 28))), a);
    EXPECT_EQ(buf.TabProZapasy[57].Datum, a);
    EXPECT_EQ(buf.VratPrvniZKolo(-3), b);
    EXPECT_EQ(buf.TabProZapasy[4].Kolo, b);
    EXPECT_EQ(buf.PrvniZapas(), a);
    EXPECT_EQ(a->DalsiZapVPoradi, b);
    // The count is of matches, not nodes: three nodes exist here, two of them for the second
    // match.
    EXPECT_EQ(buf.NactenoZapasu, 2);
    EXPECT_EQ(buf.NactenoZapOd, 2);
}

TEST_F(MatchesBufferTest, UntippedRowsAreNeitherBufferedNorRewritten)
{
    const int skryty = played(home, away, day(2025, 3, 1), 1, 0);
    const int m = played(home, away, day(2025, 3, 2), 0, 0);
    set(skryty, "Prognoza", -9898);
    // A Prognoza of -9898 in the row keeps the match out of the buffer altogether, so a lookup by
    // its code finds nothing and the count stays at 1.
    buf.NactiZapasy(season);
    EXPECT_EQ(buf.VratZapasPodleKodu(skryty), nullptr);
    ASSERT_NE(buf.VratZapasPodleKodu(m), nullptr);
    EXPECT_EQ(buf.NactenoZapasu, 1);

    // Even when its Prognoza is set back while the buffer holds the season.
    buf.VratZapasPodleKodu(m)->Zmenen = true;
    buf.VratZapasPodleKodu(m)->Prognoza = 55;
    // The date is that of the hidden match, so the date limit does not exclude it. What protects
    // its row is that the buffer has no node for it.
    Ses().TipsChangedFrom = day(2025, 3, 1);
    buf.ZapisTipyDoSouboru(season);
    EXPECT_EQ(get(skryty, "Prognoza").toInt(), -9898);
    EXPECT_EQ(get(m, "Prognoza").toInt(), 55);
}

TEST_F(MatchesBufferTest, PlayedRowWithoutOutcomeIsRepairedAndItsTipsEvaluated)
{
    // addMatch is called directly because played would store the outcome code. The row then has
    // goals 3:1 but code 0, which is the state the load has to repair.
    const int m = addMatch(season, home, away, day(2025, 3, 1), 3, 1, 1);  // outcome code 0
    set(m, "Tip", QStringLiteral("1"));
    // This is the second tip on the same match, the user's own, kept in UserT and loaded into
    // Tipy.Vy. The tip in the match row goes into Tipy.Zondal. The repair has to evaluate both.
    data->ZapisUzTip(m, 0, QStringLiteral("1"), 0, false, 0, false);
    buf.NactiZapasy(season);

    // The first three checks read the database, so they show that the load writes the repair back
    // and does not merely correct its own nodes.
    EXPECT_EQ(ResultCode(ByteOfVariant(get(m, "Vysledek").toByteArray())), 1);
    EXPECT_TRUE(get(m, "Vyslo").toBool());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Vyslo FROM UserT WHERE Zapas = ?"), {m}).toInt(), 1);
    const JedenZapas* z = buf.VratZapasPodleKodu(m);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->Vysledek.Vysledek, 1);
    EXPECT_TRUE(z->Vysledek.Odehrano);
    EXPECT_EQ(z->Tipy.Zondal, Tip1);
    EXPECT_TRUE(z->Tipy.ZondalVyslo);
    EXPECT_EQ(z->Tipy.Vy, Tip1);
    EXPECT_TRUE(z->Tipy.VyVyslo);
    EXPECT_EQ(TBufZapasy::VysledekZapasu(z), VYHRA);
    // The twin in the away team's bucket carries the same values.
    ASSERT_NE(z->Souper, z);
    // The twin holds its own copy of the result and tips, so a value put into the first node alone
    // would be missing for anyone who comes through the away team's chain.
    EXPECT_EQ(z->Souper->Vysledek.Vysledek, 1);
    EXPECT_EQ(z->Souper->Tipy.Vy, Tip1);
    EXPECT_TRUE(z->Souper->Tipy.VyVyslo);
    EXPECT_TRUE(z->Souper->Tipy.ZondalVyslo);
}

TEST_F(MatchesBufferTest, PointsFollowTheSeasonsScheme)
{
    // 3 for a win, 1 for a draw (bits of Souteze.Body as the points helpers read them).
    TBodySouteze body;
    // The expected points come from the unpacking helper instead of being written out. With 2:0
    // the home side must get ZaVyhru and the away side ZaProhru.
    RozbalBody(0, 301, body);
    const int m = played(home, away, day(2025, 3, 1), 2, 0);
    buf.NactiZapasy(season);
    const JedenZapas* z = buf.VratZapasPodleKodu(m);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->BodD, body.ZaVyhru);
    EXPECT_EQ(z->BodH, body.ZaProhru);
}

TEST_F(MatchesBufferTest, OddsTextOnlyWhileOddsAreWanted)
{
    const int kancl = addBookmaker(QStringLiteral("Tipsport"));
    // The odds text is expected for the bookmaker chosen in the session, so the choice has to be
    // made before the load.
    Ses().Choice.TedKancl = kancl;
    const int m = played(home, away, day(2025, 3, 1), 1, 0);
    addOdds(m, kancl, 1, day(2025, 2, 27), odds(1.85, 3.40, 4.20));

    Ses().OddsIntoMatchBuffer = true;
    buf.NactiZapasy(season);
    // The text has six places joined by x, each with two decimals and a decimal comma. A price
    // that was not given shows as 0,00 and keeps its place, so a reader can split the text by
    // position.
    EXPECT_EQ(buf.VratZapasPodleKodu(m)->Kurzy, QStringLiteral("1,85x3,40x4,20x0,00x0,00x0,00"));

    // Roundings as the program's number format gives them.
    const int m2 = played(home, away, day(2025, 3, 2), 1, 0);
    // Several of these sit on a rounding edge. As doubles, 1.005 and 2.675 are slightly below the
    // written value, while 1.125 is exact and a true tie. The expected text is therefore built
    // with formatFloat, so the buffer has to round just as the rest of the program does.
    const double v[6] = {1.005, 2.675, 0.995, 10.0, 1.125, 3.3333};
    addOdds(m2, kancl, 1, day(2025, 2, 27), odds(v[0], v[1], v[2], v[3], v[4], v[5]));
    // A fresh buffer is needed, since buf already holds this season and would not read it again.
    TBufZapasy znovu{Ses()};
    znovu.NactiZapasy(season);
    QStringList texty;
    for (double x : {v[0], v[1], v[2], v[3], v[4], v[5]})
        texty << ztext::formatFloat(QStringLiteral("0.00"), x);
    EXPECT_EQ(znovu.VratZapasPodleKodu(m2)->Kurzy, texty.join(QLatin1Char('x')));

    TBufZapasy bez{Ses()};
    Ses().OddsIntoMatchBuffer = false;
    StatementTexts log(db());
    bez.NactiZapasy(season);
    // With the flag off the load must not merely drop the text but also leave the odds tables
    // unread, which the logged statements show.
    EXPECT_FALSE(log.any("\"KursZap\"") || log.any("FROM \"Kurs")) << log.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(bez.VratZapasPodleKodu(m)->Kurzy.isEmpty());
}

TEST_F(MatchesBufferTest, OldMatchesTakeTheirOddsFromTheArchive)
{
    const int kancl = addBookmaker(QStringLiteral("Tipsport"));
    Ses().Choice.TedKancl = kancl;
    createArchive();
    // The older match has its odds link in KursZapOLD and the newer one in the current table. One
    // load has to pick the right table for each match, so either text would be missing or wrong if
    // a single source served the whole season.
    const int stary = played(home, away, now() - 400, 1, 0);
    const int novy = played(home, away, now() - 10, 1, 0);
    addLink(stary, kancl, 1, now() - 401, FindOrAddOddsSet(Ses(), odds(2.5, 3.0, 2.9), 1), "KursZapOLD");
    addOdds(novy, kancl, 1, now() - 11, odds(1.5, 3.5, 6.0));
    Ses().OddsIntoMatchBuffer = true;
    buf.NactiZapasy(season);
    EXPECT_EQ(buf.VratZapasPodleKodu(stary)->Kurzy, QStringLiteral("2,50x3,00x2,90x0,00x0,00x0,00"));
    EXPECT_EQ(buf.VratZapasPodleKodu(novy)->Kurzy, QStringLiteral("1,50x3,50x6,00x0,00x0,00x0,00"));
}

TEST_F(MatchesBufferTest, SetsOfATennisSeason)
{
    // The sport row may already be in the test data, so it is inserted only when absent. Sety is
    // then switched on in either case.
    if (!db().scalar(QStringLiteral("SELECT 1 FROM SPORTY WHERE Kod = 303")).isValid())
        put(db(), "SPORTY", {{"Kod", 303}, {"Sport", QStringLiteral("Tenis")}});
    db().exec(QStringLiteral("UPDATE SPORTY SET Sety = 1 WHERE Kod = 303"));
    const int tenis = addSeason(303, QStringLiteral("Wimbledon"));
    const int m = addMatch(tenis, home, away, day(2025, 3, 1), 2, 0, 1);
    TVyslTenis sety;
    // Pocet tells how many entries of Co count, so just the first two are filled. NaSetu must come
    // out as the same 2 after the load.
    sety.Pocet = 2;
    sety.Co[0] = 1;  // 6-4
    sety.Co[1] = 7;  // 7-5
    set(m, "Koment", WriteMatchBlob(sety, QStringLiteral("pozn"), 0));
    Ses().OddsIntoMatchBuffer = true;
    buf.NactiZapasy(tenis);
    const JedenZapas* z = buf.VratZapasPodleKodu(m);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->Sety, SetScoresText(sety, 303));
    // The line before compares with a helper's result, and two empty texts would pass it. This
    // check rules that out.
    EXPECT_FALSE(z->Sety.isEmpty());
    EXPECT_EQ(z->Pozn, QStringLiteral("pozn"));
    EXPECT_EQ(buf.NaSetu, 2);
}

TEST_F(MatchesBufferTest, PlayOffBoundsOfTheWantedPart)
{
    auto playOff = [&](int kolo, int cast, int gd) {
        // The shift of ten days keeps the dates of negative rounds inside March: round -4 falls on
        // 7 March and round 5 on 16 March.
        const int m = played(home, away, day(2025, 3, 1) + kolo + 10, gd, 0, kolo);
        set(m, "PlayOff", true);
        set(m, "Casti", ByteVariant(static_cast<uint8_t>(cast)));
    };
    playOff(-3, 0, 1);
    playOff(-1, 0, 1);
    playOff(2, 0, 1);
    playOff(-4, 1, 1);
    playOff(-2, 1, 1);
    playOff(5, 1, 1);
    buf.NactiZapasy(season);
    // Negative and positive play-off rounds have separate bounds. In part 0 the negative ones run
    // from -3 to -1, and round 2 is both least and greatest of the positive ones. The rounds -4,
    // -2 and 5 belong to part 1 and must not widen them.
    EXPECT_EQ(buf.ZapZacatekPl, -3);
    EXPECT_EQ(buf.ZapKonecPl, -1);
    EXPECT_EQ(buf.ZapMinKlPl, 2);
    EXPECT_EQ(buf.ZapMaxKlPl, 2);
    EXPECT_FALSE(buf.JenVCasti);
    EXPECT_FALSE(Ses().RegularMatchPlayed);

    TBufZapasy druhy{Ses()};
    // The wanted part is read during the load, so it is set first, on a new buffer that does not
    // hold the season yet.
    druhy.JakouChciCast = 1;
    druhy.NactiZapasy(season);
    EXPECT_EQ(druhy.ZapZacatekPl, -4);
    EXPECT_EQ(druhy.ZapKonecPl, -2);
    EXPECT_EQ(druhy.ZapMinKlPl, 5);
    EXPECT_EQ(druhy.ZapMaxKlPl, 5);
}

TEST_F(MatchesBufferTest, BoundsOfPlayedAndUnplayedMatches)
{
    played(home, away, day(2025, 3, 1), 1, 0, 3);
    played(home, away, day(2025, 3, 2), 1, 1, 3);
    played(home, away, day(2025, 3, 8), 1, 1, 4);
    // Goals of -1 mark a match as not played. The two such matches lie on either side of today, 14
    // and 22 March.
    addMatch(season, home, away, day(2025, 3, 14), -1, -1, 5);
    addMatch(season, home, away, day(2025, 3, 22), -1, -1, 6);
    buf.NactiZapasy(season);
    EXPECT_EQ(buf.ZapMinDatum, static_cast<int>(day(2025, 3, 1)));
    EXPECT_EQ(buf.ZapMaxDatum, static_cast<int>(day(2025, 3, 8)));
    EXPECT_EQ(buf.ZapMaxDatumNeod, static_cast<int>(day(2025, 3, 22)));
    EXPECT_EQ(buf.ZapMinKolo, 3);
    EXPECT_EQ(buf.ZapMaxKolo, 4);
    // Round 3 has two played matches and round 4 just one, so this bound stays at 3 while
    // ZapMaxKolo moves on to 4.
    EXPECT_EQ(buf.ZapMaxKoloDve, 3);
    // Round 5 counts as past because its match was due on 14 March, although it has no result.
    // Round 6 is still ahead and shows up in ZapMaxKoloN.
    EXPECT_EQ(buf.ZapMinuleKolo, 5);  // today is 15 March
    EXPECT_EQ(buf.ZapMaxKoloN, 6);
    EXPECT_EQ(buf.NactenoZapOd, 3);
    EXPECT_TRUE(Ses().RegularMatchPlayed);
    EXPECT_TRUE(buf.JenVCasti);
}

TEST_F(MatchesBufferTest, SeasonWithoutPlayedMatchesEndsOnToday)
{
    addMatch(season, home, away, day(2025, 4, 1), -1, -1, 7);
    buf.NactiZapasy(season);
    // Without a played match there is nothing to take bounds from, so both dates fall back to
    // today and both rounds to 0. The unplayed match of 1 April in round 7 is loaded and counted
    // but does not move them.
    EXPECT_EQ(buf.ZapMinDatum, static_cast<int>(now()));
    EXPECT_EQ(buf.ZapMaxDatum, static_cast<int>(now()));
    EXPECT_EQ(buf.ZapMinKolo, 0);
    EXPECT_EQ(buf.ZapMaxKolo, 0);
    EXPECT_EQ(buf.NactenoZapasu, 1);
    EXPECT_EQ(buf.NactenoZapOd, 0);
}

TEST_F(MatchesBufferTest, MatchesAfterTheAsOfDateCountAsUnplayed)
{
    const int m = played(home, away, day(2025, 3, 10), 2, 1);
    // The mode and its date must be set before the load, which decides then whether a match counts
    // as played. The stored result of 10 March is later than 5 March and is treated as not yet
    // known.
    Ses().AsOfDateMode = true;
    Ses().AsOfDate = day(2025, 3, 5);
    buf.NactiZapasy(season);
    EXPECT_FALSE(buf.VratZapasPodleKodu(m)->Vysledek.Odehrano);
    EXPECT_EQ(buf.NactenoZapOd, 0);
}

// The goals decide first and the flags only refine a win or a loss. So 3:2 with penalties is
// VYHRAP, but 2:2 with penalties remains REMIZA. The function needs no loaded buffer, just a
// filled node.
TEST_F(MatchesBufferTest, OutcomeForTheHomeSide)
{
    struct Case { int gd, gh; bool prodl, pen; JakSeHraje expected; };
    const Case cases[] = {
        {2, 1, false, false, VYHRA}, {2, 1, true, false, VYHRAP}, {3, 2, false, true, VYHRAP},
        {2, 2, false, true, REMIZA}, {0, 0, false, false, REMIZA}, {1, 2, true, false, PROHRAP},
        {0, 3, false, false, PROHRA},
    };
    for (const Case& c : cases) {
        JedenZapas z;
        z.GolD = static_cast<uint16_t>(c.gd);
        z.GolH = static_cast<uint16_t>(c.gh);
        z.Vysledek.Prodlouzeni = c.prodl;
        z.Vysledek.NaPenalty = c.pen;
        EXPECT_EQ(TBufZapasy::VysledekZapasu(&z), c.expected) << c.gd << ":" << c.gh;
    }
}

TEST_F(MatchesBufferTest, NightTimesShownAsTheEveningBefore)
{
    const int m = played(home, away, day(2025, 3, 2), 1, 0);
    set(m, "Cas", 2.0 / 24);
    // Cas is a fraction of a day, so 2.0 / 24 is two in the morning. With this setting the match
    // of 2 March is listed under 1 March.
    Ses().Settings.PoPulnociDnes = true;
    buf.NactiZapasy(season);
    const JedenZapas* z = buf.VratZapasPodleKodu(m);
    const double expected = LocalMatchTime(Ses(), day(2025, 3, 2) + 2.0 / 24);
    EXPECT_EQ(z->Datum, static_cast<int>(day(2025, 3, 1)));
    EXPECT_EQ(z->Datum, static_cast<int>(std::floor(expected)));
    // The whole part of the shifted time is the date and the rest is the time of day. The
    // tolerance is there because the fraction goes through floating-point sums.
    EXPECT_NEAR(z->Cas, expected - std::floor(expected), 1e-9);
}

TEST_F(MatchesBufferTest, ChangedTipsAreWrittenFromTheirDateOnInOneGo)
{
    const int early = played(home, away, day(2025, 3, 1), 1, 0);
    const int changed = played(home, away, day(2025, 3, 8), 0, 1);
    const int kept = played(home, away, day(2025, 3, 9), 0, 0);
    buf.NactiZapasy(season);
    // Both matches get the same change and the same mark, so the date limit alone decides which
    // one is written. The third match lies after the limit but has no mark.
    for (int m : {early, changed}) {
        JedenZapas* z = buf.VratZapasPodleKodu(m);
        z->Tipy.Zondal = Tip2;
        z->Tipy.ZondalVyslo = true;
        z->Prognoza = -40;
        z->Zmenen = true;
    }
    buf.VratZapasPodleKodu(kept)->Prognoza = 77;  // not marked
    Ses().TipsChangedFrom = day(2025, 3, 8);
    buf.ZapisTipyDoSouboru(season);

    EXPECT_EQ(get(changed, "Tip").toString(), QStringLiteral("2"));
    EXPECT_TRUE(get(changed, "Vyslo").toBool());
    EXPECT_EQ(get(changed, "Prognoza").toInt(), -40);
    EXPECT_FALSE(buf.VratZapasPodleKodu(changed)->Zmenen);
    EXPECT_NE(get(early, "Tip").toString(), QStringLiteral("2"));
    // A match before the limit keeps its mark because it was not written. The mark is cleared
    // together with the write.
    EXPECT_TRUE(buf.VratZapasPodleKodu(early)->Zmenen);
    EXPECT_NE(get(kept, "Prognoza").toInt(), 77);
    EXPECT_EQ(Ses().TipsChangedFrom, -1);

    // Nothing changed: nothing runs.
    StatementCounter counter(db());
    // One match is still marked here, yet no statement runs: the date of -1 ends the call before
    // any match is looked at in the database.
    buf.ZapisTipyDoSouboru(season);
    EXPECT_EQ(counter.take(), 0);
}

TEST_F(MatchesBufferTest, ARowThatCannotBeWrittenIsSkipped)
{
    const int vetovany = played(home, away, day(2025, 3, 1), 1, 0);
    const int chybny = played(home, away, day(2025, 3, 2), 1, 0);
    const int dobry = played(home, away, day(2025, 3, 3), 1, 0);
    buf.NactiZapasy(season);
    for (int m : {vetovany, chybny, dobry}) {
        buf.VratZapasPodleKodu(m)->Tipy.Zondal = Tip0;
        buf.VratZapasPodleKodu(m)->Zmenen = true;
    }
    // Two rows the database refuses to change.
    db().exec(QStringLiteral("CREATE TRIGGER Odmitni BEFORE UPDATE ON Zapasy WHEN old.KodZapasu IN (%1, %2) "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                  .arg(vetovany)
                  .arg(chybny));
    Ses().TipsChangedFrom = day(2025, 3, 1);
    buf.ZapisTipyDoSouboru(season);
    db().exec(QStringLiteral("DROP TRIGGER Odmitni"));
    // The refused rows keep their old tip, the third row is written all the same, and the table is
    // not left in edit mode.
    EXPECT_NE(get(vetovany, "Tip").toString(), QStringLiteral("0"));
    EXPECT_NE(get(chybny, "Tip").toString(), QStringLiteral("0"));
    EXPECT_EQ(get(dobry, "Tip").toString(), QStringLiteral("0"));
    EXPECT_FALSE(data->TabZapasy.editing());
    // The date is reset although two rows failed, so a further call does not try them again.
    EXPECT_EQ(Ses().TipsChangedFrom, -1);
}

// Many changed matches go in blocks of rows per statement; a block the database refuses goes
// again row by row, so that only the refused match stays unwritten.
TEST_F(MatchesBufferTest, ManyChangedTipsAreWrittenInBlocksAndOnlyARefusedRowStaysOut)
{
    std::vector<int> zapasy;
    // The home goals cycle through 0, 1 and 2 against 1, which gives 50 away wins, 50 draws and 50
    // home wins. Vyslo therefore differs from row to row, and a block that mixed up its rows would
    // fail the count below.
    for (int i = 0; i < 150; ++i)
        zapasy.push_back(played(home, away, day(2025, 1, 1) + i, i % 3, 1));
    buf.NactiZapasy(season);
    auto oznac = [&](uint8_t tip, int prognoza) {
        for (int m : zapasy) {
            JedenZapas* z = buf.VratZapasPodleKodu(m);
            z->Tipy.Zondal = tip;
            z->Tipy.ZondalVyslo = z->GolD < z->GolH;
            z->Prognoza = prognoza;
            z->Zmenen = true;
        }
        // The date has to be set on every pass, because each write-back returns it to -1.
        Ses().TipsChangedFrom = day(2025, 1, 1);
    };
    oznac(Tip2, -40);
    StatementTexts log(db());
    buf.ZapisTipyDoSouboru(season);
    // Six statements for 150 rows means at least 25 rows each on average, so writing row by row
    // would fail here.
    EXPECT_LE(log.count("UPDATE"), 6);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Zapasy WHERE Tip = '2' AND Prognoza = -40"
                                         " AND Vyslo = (GoluDomaci < GoluHoste)"))
                  .toInt(),
              150);

    const int odmitnuty = zapasy[100];
    db().exec(QStringLiteral("CREATE TRIGGER Odmitni BEFORE UPDATE ON Zapasy WHEN old.KodZapasu = %1 "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                  .arg(odmitnuty));
    // The second pass uses other values than the first, so the refused row can be recognised by
    // still having tip 2 and -40.
    oznac(Tip1, 25);
    buf.ZapisTipyDoSouboru(season);
    db().exec(QStringLiteral("DROP TRIGGER Odmitni"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Zapasy WHERE Tip = '1' AND Prognoza = 25")).toInt(), 149);
    EXPECT_EQ(get(odmitnuty, "Tip").toString(), QStringLiteral("2"));
    EXPECT_EQ(get(odmitnuty, "Prognoza").toInt(), -40);
    // The refused match loses its mark like the others, so its new tip lives on in the buffer
    // alone.
    EXPECT_FALSE(buf.VratZapasPodleKodu(odmitnuty)->Zmenen);
    EXPECT_EQ(Ses().TipsChangedFrom, -1);
}

TEST_F(MatchesBufferTest, CopyFromALoadedBufferGivesTheSameChains)
{
    // The season begins with an unplayed match dated before the first played day.
    addMatch(season, team(4), team(5), day(2025, 2, 1), -1, -1, 1);
    played(home, away, day(2025, 2, 8), 1, 0, 2);
    played(4, home, day(2025, 2, 8), 1, 1, 2);
    // Teams 104 and 5 are in buckets 5 and 6, so this match has a twin, and its round is negative.
    // The copy has to rebuild twins and chains for such cases too.
    played(team(104), 5, day(2025, 2, 15), 0, 2, -1);
    addMatch(season, away, 104, day(2025, 4, 1), -1, -1, 4);
    Ses().OddsIntoMatchBuffer = true;
    buf.NactiZapasy(season);

    TBufZapasy kopie{Ses()};
    // The counter starts after the first load, so it sees nothing but the statements of the copy.
    StatementCounter counter(db());
    kopie.NactiZapasy(season, &buf);
    EXPECT_EQ(chains(kopie), chains(buf));
    EXPECT_EQ(kopie.NactenoZapasu, 5);
    for (const auto& pole : {&TBufZapasy::ZapMinDatum, &TBufZapasy::ZapMaxDatum, &TBufZapasy::ZapMinDatumNeod,
                             &TBufZapasy::ZapMaxDatumNeod, &TBufZapasy::ZapMinKolo, &TBufZapasy::ZapMaxKolo,
                             &TBufZapasy::ZapMaxKoloN, &TBufZapasy::ZapMinuleKolo, &TBufZapasy::NactenoZapOd,
                             &TBufZapasy::ZapKonecPl})
        EXPECT_EQ(kopie.*pole, buf.*pole);
    // Only the season's points are read.
    EXPECT_LE(counter.take(), 2);
}

TEST_F(MatchesBufferTest, LoadingAnnouncesTheSeasonSoThatTheMatchListRedraws)
{
    played(home, away, day(2025, 3, 1), 1, 0);
    QList<int> nactene;
    // Connected before the load, because the signal is sent in the course of it. The list must
    // hold the season exactly once.
    QObject::connect(&session().Changed, &Changes::seasonLoaded, [&](int s) { nactene << s; });
    TBufZapasy jiny(session());
    jiny.NactiZapasy(season);
    EXPECT_EQ(nactene, QList<int>{season});
}

TEST_F(MatchesBufferTest, LoadingGuards)
{
    played(home, away, day(2025, 3, 1), 1, 0);
    buf.NactiZapasy(season);
    ASSERT_EQ(buf.NactenoZapasu, 1);
    // This match is added behind the buffer's back. Loading the season again runs no statement, so
    // the match stays unknown to buf, while the new buffer below finds both.
    const int dalsi = played(home, away, day(2025, 3, 2), 1, 0);
    {
        StatementCounter counter(db());
        buf.NactiZapasy(season);
        EXPECT_EQ(counter.take(), 0);
    }
    EXPECT_EQ(buf.VratZapasPodleKodu(dalsi), nullptr);
    EXPECT_EQ(buf.VratZapasPodleKodu(-1), nullptr);

    TBufZapasy k{Ses()};
    k.NactiZapasyK(4242);
    // An unknown season leaves the buffer marked as empty with -1, so a real season can be loaded
    // into it straight afterwards.
    EXPECT_EQ(k.NactenyZapasyZeSouteze, -1);
    EXPECT_EQ(k.PrvniZapas(), nullptr);
    k.NactiZapasyK(season);
    EXPECT_EQ(k.NactenoZapasu, 2);

    Ses().Run.Closing = true;
    // While the program is closing, clearing is ignored and the nodes stay valid for whoever still
    // holds them. The same call works once the flag is off.
    k.ZrusZapasy();
    EXPECT_EQ(k.NactenoZapasu, 2);
    EXPECT_NE(k.PrvniZapas(), nullptr);
    Ses().Run.Closing = false;
    k.ZrusZapasy();
    EXPECT_EQ(k.PrvniZapas(), nullptr);
    EXPECT_EQ(k.NactenyZapasyZeSouteze, -1);
}

TEST_F(MatchesBufferTest, TeamsWithoutBucketAreReportedOncePerLoad)
{
    played(home, away, day(2025, 3, 1), 1, 0);
    // A negative team code has no bucket, whether it is the home or the away side. Such a match is
    // left out of the buffer, and the two of them give one message between them.
    played(-7, away, day(2025, 3, 2), 1, 0);
    played(home, -8, day(2025, 3, 3), 1, 0);
    QStringList zpravy;
    QObject::connect(&session().Changed, &Changes::problemFound, [&](const QString& t, int) { zpravy << t; });
    buf.NactiZapasy(season);
    EXPECT_EQ(buf.NactenoZapasu, 1);
    EXPECT_EQ(zpravy, QStringList{QStringLiteral("Chyba")});
}

}  // namespace
