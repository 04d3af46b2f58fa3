// The storing rules of the match entry on its cursor, without the window.
#include "ZapasFixture.h"

#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/Seznamy.h"
#include "platform/text/Text.h"
#include "ui/competitions/CompetitionWindows.h"
#include "domain/standings/PoradiVypocet.h"
#include "store/Session.h"

using ZapasUkladaniTest = ZapasFixture;

// A freshly appended row with no team codes is refused with a plain false, without an exception.
// Uloz also ends the append, so editing() is off again and no half-made row stays on the cursor or
// reaches Zapasy.
TEST_F(ZapasUkladaniTest, NewRowWithoutTeamsIsDroppedQuietly)
{
    DialogResponder r;
    zapasy->append();
    EXPECT_FALSE(u->Uloz());
    EXPECT_FALSE(zapasy->editing());
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 0);
}

// Here the refusal arrives as a thrown Vyj, not as a false return, so the text is read from the
// exception. The row has to stay in Insert state so that the user can correct the team; a rollback
// like the one for a row without teams would lose what was typed.
TEST_F(ZapasUkladaniTest, SameTeamTwiceFailsSilentlyAndStaysInEditState)
{
    DialogResponder r;
    zapasy->append();
    u->E.KodDom = a;
    u->E.KodHos = a;
    try {
        u->Uloz();
        // This is reached only when Uloz returns normally. FAIL also leaves the test, so the
        // checks after the catch block do not run on a row that was stored by mistake.
        FAIL() << "no error";
    } catch (const Vyj& e) {
        EXPECT_EQ(e.Zprava(), QStringLiteral("Tým nemůže hrát sám se sebou"));
    }
    EXPECT_EQ(zapasy->state(), zdb::Table::State::Insert);
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 0);
}

// With ZadatDatum off the user gives no day, and novy gets 0 as the date. The stored date is then
// derived from the round: round 9 gives 10 January 2024, which is 1 January plus nine days.
TEST_F(ZapasUkladaniTest, SeasonWithoutDatesPutsTheRoundOnADayOfJanuary)
{
    DialogResponder r;
    setSeason("ZadatDatum", false);
    // The arguments of novy are home team, away team, date, home goals, away goals and round. It
    // gives back the code of the stored match, or 0 when the match was not stored.
    const int kod = novy(a, b, 0, 2, 1, 9);
    ASSERT_GT(kod, 0);
    EXPECT_EQ(matchValue(kod, "Datum").toDouble(), ztext::encodeDate(2024, 1, 10));
    EXPECT_EQ(matchValue(kod, "Kolo").toInt(), 9);
    EXPECT_TRUE(matchValue(kod, "Odehrano").toBool());
}

TEST_F(ZapasUkladaniTest, TeamOutsideTheSeasonIsNeverStoredAndNeverDeleted)
{
    // Calling addTeam without a season leaves the team out of the season's team list, which is the
    // condition this test needs.
    const int cizi = addTeam(QStringLiteral("Cizinec"));
    DialogResponder r;
    r.expectMessage(QStringLiteral("Tým Cizinec není zařazen do soutěže Liga 2024. Zápas nebyl uložen."));
    EXPECT_EQ(novy(a, cizi, day(2024, 4, 2), 1, 0), 0);
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 0);

    // An existing match keeps its stored row when a team is changed to one of another season.
    const int kod = novy(a, b, day(2024, 4, 2), 1, 0);
    ASSERT_GT(kod, 0);
    na(kod);
    r.expectMessage(QStringLiteral("Tým Cizinec"));
    zapasy->edit();
    // The changed team goes into the edit buffer E and not into the table field, so a refused save
    // can leave the stored KodHos as it was.
    u->E.KodHos = cizi;
    EXPECT_FALSE(u->Uloz());
    // A refusal must not end in a deleted row as it does for a new match: the count stays 1, and
    // the row read back still has b as the away team.
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 1);
    EXPECT_EQ(matchValue(kod, "KodHos").toInt(), b);
    r.verify();
}

TEST_F(ZapasUkladaniTest, DateChangeOfFourDaysDeletesOddsAndEventNumbersThreeKeepsThem)
{
    DialogResponder r;
    const int kod = novy(a, b, day(2024, 4, 2));
    ASSERT_GT(kod, 0);
    // One odds row and one event number are tied to the match, so both tables can be checked after
    // each change of date.
    auto pridejKurzy = [&] {
        put(db(), "KursZap", {{"Zapas", kod}, {"Kancelar", 1}, {"Kurs", 7}, {"Typ", 0}, {"Kdy", day(2024, 3, 30)}});
        put(db(), "CisUd", {{"Zapas", kod}, {"Kancelar", 1}, {"Typ", 0}, {"Kod", QStringLiteral("123")}});
    };
    pridejKurzy();
    int vycisteno = 0;
    // The hook counts how often Uloz asks for the odds to be cleared. It must stay at 0 while the
    // odds are kept and reach 1 when they are deleted.
    u->VycistiKurzy = [&] { ++vycisteno; };

    na(kod);
    zapasy->edit();
    // From 2 April to 5 April is three days, the longest move in this test that leaves odds and
    // event numbers in place.
    zapasy->field(QStringLiteral("Datum")).setFloat(day(2024, 4, 5));
    ASSERT_TRUE(u->Uloz());
    EXPECT_EQ(count(QStringLiteral("KursZap"), QStringLiteral("Zapas = ?"), {kod}), 1);
    EXPECT_EQ(count(QStringLiteral("CisUd"), QStringLiteral("Zapas = ?"), {kod}), 1);
    EXPECT_EQ(vycisteno, 0);

    na(kod);
    zapasy->edit();
    // Moving back from 5 to 2 April is again three days, so the rows survive. The distance is
    // measured from the date stored last, which makes the next move, from 2 to 6 April, exactly
    // four days.
    zapasy->field(QStringLiteral("Datum")).setFloat(day(2024, 4, 2));
    ASSERT_TRUE(u->Uloz());
    na(kod);
    zapasy->edit();
    zapasy->field(QStringLiteral("Datum")).setFloat(day(2024, 4, 6));
    ASSERT_TRUE(u->Uloz());
    EXPECT_EQ(count(QStringLiteral("KursZap"), QStringLiteral("Zapas = ?"), {kod}), 0);
    EXPECT_EQ(count(QStringLiteral("CisUd"), QStringLiteral("Zapas = ?"), {kod}), 0);
    EXPECT_EQ(vycisteno, 1);
}

TEST_F(ZapasUkladaniTest, DateChangeKeepsExtendedRowsTheWindowDoesNotWriteAndMovesTheGoals)
{
    DialogResponder r;
    const int kod = novy(a, b, day(2024, 4, 2), 1, 0);
    ASSERT_GT(kod, 0);
    // Rows 6 and A stand for extended results that this save does not write. A date change may not
    // sweep them away together with rows that it does rewrite.
    put(db(), "ROZSIR", {{"Zapas", kod}, {"Kod", QStringLiteral("6")}, {"Prvni", 3}, {"Druha", 2}});
    put(db(), "ROZSIR", {{"Zapas", kod}, {"Kod", QStringLiteral("A")}, {"Prvni", 1}});
    // A goal row carries its own copy of the match date, so a save that moves the match has to
    // update Goly too; otherwise the goal would stay on 2 April.
    put(db(), "Goly", {{"Zapas", kod}, {"Cas", 10 * 61}, {"Tym", a}, {"Strelec", 5}, {"Soutez", season},
                       {"Datum", day(2024, 4, 2)}});
    // With this flag off the text of the extra results takes no part in the save. If it were on,
    // an empty text could be taken as a wish to remove row 6.
    u->E.VyslPPZobrazeno = false;
    na(kod);
    zapasy->edit();
    zapasy->field(QStringLiteral("Datum")).setFloat(day(2024, 4, 9));
    ASSERT_TRUE(u->Uloz());
    EXPECT_EQ(count(QStringLiteral("ROZSIR"), QStringLiteral("Zapas = ? AND Kod = '6'"), {kod}), 1);
    EXPECT_EQ(count(QStringLiteral("ROZSIR"), QStringLiteral("Zapas = ? AND Kod = 'A'"), {kod}), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Datum FROM Goly WHERE Zapas = ?"), {kod}).toDouble(), day(2024, 4, 9));
}

// Goal events of the buffer against the score of 3:1.
TEST_F(ZapasUkladaniTest, GoalCheckComparesEventsWithTheScore)
{
    struct Pripad {
        bool vlastni;        // the away side's own goal 50'
        bool dalsiDomaci;    // one more home event
        const char* stav;
    };
    // The base events give the home side 2 goals (11 and 12, as the missed penalty of 13 does not
    // count) and the away side 1. The own goal lifts this to 3:1, which agrees with the score.
    // Without it 2:1 is too few, and with one more home goal 4:1 is too many. An empty text means
    // agreement.
    const Pripad pripady[] = {
        {true, false, ""},
        {false, false, "Počet gólů je menší než ve výsledku."},
        {true, true, "Počet gólů je větší než ve výsledku."},
    };
    DialogResponder r;
    const int kod = novy(a, b, day(2024, 4, 2), 3, 1);
    ASSERT_GT(kod, 0);
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.stav);
        // The goal buffer belongs to the session and outlives a pass of the loop. It is emptied
        // and given the match code again, so that events of the previous case are not counted in
        // this one.
        Ses().Goals.clear();
        Ses().Goals.KodZapasu = kod;
        auto gol = [](int hrac, int minuta, uint8_t jak = 0) {
            JedenGol g;
            g.Strelec = hrac;
            g.Minuta = minuta;
            g.Jak = jak;
            return g;
        };
        Ses().Goals.add(0, gol(11, 10));
        Ses().Goals.add(0, gol(12, 20));
        Ses().Goals.add(0, gol(13, 30, 6));  // a missed penalty
        Ses().Goals.add(1, gol(21, 40));
        if (p.vlastni)
            Ses().Goals.add(1, gol(-2, 50));  // an away player's own goal counts for the home side
        if (p.dalsiDomaci)
            Ses().Goals.add(0, gol(14, 60));
        na(kod);
        // No field of the match row changes in this test, just the goal buffer. The row therefore
        // has to be marked as changed before Uloz is asked to store it.
        u->OznacZmenu();
        ASSERT_TRUE(u->Uloz());
        // A mismatch is reported through StavGolu and does not block the save, which is why Uloz
        // is asserted to succeed in all three cases.
        EXPECT_EQ(u->StavGolu, QString::fromUtf8(p.stav));
    }
    // The last case holds 3 + 1 + 1 + 1 = 6 events, with the missed penalty stored although it is
    // no goal. Each save replaces the rows of the one before; adding them up would give 5 + 4 + 6
    // = 15.
    EXPECT_EQ(count(QStringLiteral("Goly"), QStringLiteral("Zapas = ?"), {kod}), 6);
}

TEST_F(ZapasUkladaniTest, DeleteAsksAndYesRemovesEverySatelliteRow)
{
    DialogResponder r;
    const int kod = novy(a, b, day(2024, 4, 2), 2, 0);
    ASSERT_GT(kod, 0);
    const int hodn = put(db(), "Hodn", {{"Ceho", 1}, {"Nazev", QStringLiteral("Známka")}, {"KodSport", sport}}, "Kod");
    // Player values are found through this row: its SKod of 77 is the Co of the TabHrac rows that
    // belong to the season. Code 78 has no such row, so the delete must not touch it.
    put(db(), "STabHrac", {{"Soutez", season}, {"Aktivni", true}, {"Co", hodn}, {"SKod", 77}, {"Ceho", 1}});
    put(db(), "TabHrac", {{"Co", 77}, {"Zapas", kod}, {"Hrac", 1}, {"Tym", a}, {"Kolik", 7.5}});
    put(db(), "TabHrac", {{"Co", 78}, {"Zapas", kod}, {"Hrac", 1}, {"Tym", a}, {"Kolik", 1}});  // not active
    put(db(), "Goly", {{"Zapas", kod}, {"Cas", 61}, {"Tym", a}, {"Strelec", 5}});
    put(db(), "SESTAVY", {{"Zapas", kod}, {"Pozice", 1}, {"Hrac", 5}, {"Tym", a}});
    put(db(), "SESTAVY", {{"Zapas", kod}, {"Pozice", 1}, {"Hrac", 6}, {"Tym", b}});
    put(db(), "Vylouc", {{"KodZapasu", kod}, {"Hrac", 5}, {"Tym", a}});
    put(db(), "ROZSIR", {{"Zapas", kod}, {"Kod", QStringLiteral("2")}, {"Prvni", 500}});
    put(db(), "RIZENO", {{"Zapas", kod}, {"Hlavni", 1}});

    na(kod);
    r.expectMessage(QStringLiteral("Opravdu chcete smazat zápas Alfa - Beta ?"), mrNo);
    // Answering No leaves Smaz by an exception, not by a false result. The counts that follow show
    // that the question comes before any row is removed.
    EXPECT_THROW(u->Smaz(), Vyj);
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 1);
    EXPECT_EQ(count(QStringLiteral("Goly")), 1);
    EXPECT_EQ(count(QStringLiteral("RIZENO")), 1);

    // The cursor is put on the match again before the second try, since Smaz works on the current
    // row.
    na(kod);
    r.expectMessage(QStringLiteral("Opravdu chcete smazat zápas Alfa - Beta ?"), mrYes);
    EXPECT_TRUE(u->Smaz());
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 0);
    // The table name is added to the message because one line checks five tables and a failure
    // would not tell them apart.
    for (const char* t : {"Goly", "SESTAVY", "Vylouc", "ROZSIR", "RIZENO"})
        EXPECT_EQ(count(QLatin1String(t)), 0) << t;
    EXPECT_EQ(count(QStringLiteral("TabHrac"), QStringLiteral("Co = 77")), 0);
    EXPECT_EQ(count(QStringLiteral("TabHrac"), QStringLiteral("Co = 78")), 1);
    r.verify();
}

TEST_F(ZapasUkladaniTest, LeavingAfterChangesWritesTheSeasonSummary)
{
    DialogResponder r;
    setSeason("SpoctenaTabulka", true);
    setSeason("ZapsanoPoradi", true);
    // A score of -1 : -1 enters a match that has not been played, so the season starts with two
    // open matches in rounds 1 and 2.
    novy(a, b, day(2024, 4, 2), -1, -1, 1);
    novy(b, c, day(2024, 4, 9), -1, -1, 2);
    bool prepocti = false;
    // The hook is global and the lambda refers to a local variable. The earlier function is put
    // back right after Opust, or a later test would call into a variable that no longer exists.
    const auto puvodni = SousedeSoutezi.PrepoctiTabulku;
    SousedeSoutezi.PrepoctiTabulku = [&] { prepocti = true; };
    u->Opust(*souteze);
    SousedeSoutezi.PrepoctiTabulku = puvodni;
    EXPECT_TRUE(prepocti);
    // Opust writes the summary and then drops the changed flag, so leaving again without changes
    // has nothing to write.
    EXPECT_FALSE(u->ByloEditovano);
    // While matches are open HrajeSeDnes holds 1 here; once all are played it holds the date of
    // the last one. Readers of the field have to expect both forms.
    EXPECT_EQ(seasonValue("HrajeSeDnes").toDouble(), 1.0);
    EXPECT_FALSE(seasonValue("VsechnyOdehrany").toBool());
    // Both flags were set to true at the start. The edited matches make the computed table and the
    // recorded order out of date, so leaving must take both back.
    EXPECT_FALSE(seasonValue("SpoctenaTabulka").toBool());
    EXPECT_FALSE(seasonValue("ZapsanoPoradi").toBool());
    EXPECT_EQ(seasonValue("MinDatum").toDouble(), day(2024, 4, 2));
    EXPECT_EQ(seasonValue("MaxDatum").toDouble(), day(2024, 4, 9));
    EXPECT_EQ(seasonValue("CelkemKol").toInt(), 2);

    // Everything played: the last played date and the flag.
    db().exec(QStringLiteral("UPDATE Zapasy SET Odehrano = 1, GoluDomaci = 1, GoluHoste = 0"));
    // The SQL update goes past the window and the flag was cleared by the first Opust. Raising it
    // by hand makes the second call write the summary again.
    u->ByloEditovano = true;
    u->Opust(*souteze);
    EXPECT_TRUE(seasonValue("VsechnyOdehrany").toBool());
    EXPECT_EQ(seasonValue("HrajeSeDnes").toDouble(), day(2024, 4, 9));
}

TEST_F(ZapasUkladaniTest, SwapExchangesCodesScoresOddsAndTips)
{
    DialogResponder r;
    const int kod = novy(a, b, day(2024, 4, 2), 3, 1);
    ASSERT_GT(kod, 0);
    db().exec(QStringLiteral("UPDATE Zapasy SET Prognoza = 12, Tip = '1' WHERE KodZapasu = ?"), {kod});
    // The update was made by SQL behind the cursor's back. Without a refresh the swap would work
    // on the old values of Prognoza and Tip.
    zapasy->refresh();
    na(kod);
    u->E.UzTip = QStringLiteral("10");
    bool okno = false;
    u->ProhozenoVOkne = [&] { okno = true; };
    u->ProhodTymy();
    EXPECT_TRUE(okno);
    // A swap turns a home win into an away win and leaves a draw alone: of the tips 1 and 0 the
    // first becomes 2, the second stays, and the result is written in the order 02.
    EXPECT_EQ(u->E.UzTip, QStringLiteral("02"));
    ASSERT_TRUE(u->Uloz());
    EXPECT_EQ(matchValue(kod, "KodDom").toInt(), b);
    EXPECT_EQ(matchValue(kod, "KodHos").toInt(), a);
    EXPECT_EQ(matchValue(kod, "GoluDomaci").toInt(), 1);
    EXPECT_EQ(matchValue(kod, "GoluHoste").toInt(), 3);
    // The prognosis is seen from the home side, so exchanging the teams turns its sign: 12 becomes
    // -12. The stored Tip is not turned round; it comes out blank after the save.
    EXPECT_EQ(matchValue(kod, "Prognoza").toInt(), -12);
    EXPECT_EQ(matchValue(kod, "Tip").toString().trimmed(), QString());

    // The locked prognosis stays.
    db().exec(QStringLiteral("UPDATE Zapasy SET Prognoza = -9898 WHERE KodZapasu = ?"), {kod});
    zapasy->refresh();
    na(kod);
    u->ProhodTymy();
    ASSERT_TRUE(u->Uloz());
    // Turning the sign as for 12 above would give 9898 and lose the special meaning of this value.
    EXPECT_EQ(matchValue(kod, "Prognoza").toInt(), -9898);
}

TEST_F(ZapasUkladaniTest, ResetToNotPlayedClearsScoresTipBitsPeriodsAndBlob)
{
    DialogResponder r;
    const int kod = novy(a, b, day(2024, 4, 2), 2, 1);
    ASSERT_GT(kod, 0);
    // The result byte starts as 0x19, with bits set at both ends of the low five, and the blob
    // holds a note. The reset therefore has something to clear in each place.
    db().exec(QStringLiteral("UPDATE Zapasy SET Tip = '1', Vysledek = ?, Koment = ? WHERE KodZapasu = ?"),
              {QByteArray(1, char(0x08 | 0x10 | 1)), WriteMatchBlob(TVyslTenis{}, QStringLiteral("poznámka"), 0), kod});
    put(db(), "ROZSIR", {{"Zapas", kod}, {"Kod", QStringLiteral("1")}, {"Prvni", 256}});
    zapasy->refresh();
    na(kod);
    u->OznacNeodehrany();
    // OznacNeodehrany stores the row by itself: there is no Uloz call here and the cursor is
    // already out of edit state.
    EXPECT_FALSE(zapasy->editing());
    // The goals must be null and not 0, because 0:0 is a real result and would read as a played
    // draw.
    EXPECT_TRUE(matchValue(kod, "GoluDomaci").isNull());
    EXPECT_TRUE(matchValue(kod, "GoluHoste").isNull());
    EXPECT_FALSE(matchValue(kod, "Odehrano").toBool());
    EXPECT_EQ(matchValue(kod, "Tip").toString(), QStringLiteral(" "));
    // The mask limits the check to the low five bits. The test says nothing about the upper three.
    EXPECT_EQ(ByteOfVariant(matchValue(kod, "Vysledek").toByteArray()) & 0x1F, 0);
    EXPECT_EQ(count(QStringLiteral("ROZSIR"), QStringLiteral("Zapas = ? AND Kod = '1'"), {kod}), 0);
    TVyslTenis sety;
    QString poznamka;
    int misto = 0;
    ReadMatchBlob(matchValue(kod, "Koment").toByteArray(), sety, poznamka, misto);
    EXPECT_TRUE(poznamka.isEmpty());
    EXPECT_EQ(matchValue(kod, "KodDom").toInt(), a);
}

TEST_F(ZapasUkladaniTest, SameDayListFindsTheOtherMatchOfATeam)
{
    const int p = addTeam(QStringLiteral("P"), season), q = addTeam(QStringLiteral("Q"), season);
    const int rr = addTeam(QStringLiteral("R"), season), s = addTeam(QStringLiteral("S"), season);
    const int t = addTeam(QStringLiteral("T"), season), uu = addTeam(QStringLiteral("U"), season);
    const int v = addTeam(QStringLiteral("V"), season);
    // This match shares round 3 with the list asked for but lies a day earlier. The one of T and U
    // is on the asked day but in round -2. Both get into the list, so the round or the day is
    // enough to be loaded.
    const int z21 = addMatch(season, p, q, day(2024, 4, 5), -1, -1, 3);
    addMatch(season, rr, s, day(2024, 4, 6), -1, -1, 3);
    addMatch(season, t, uu, day(2024, 4, 6), -1, -1, -2);
    LoadDayMatchList(session(), 3, day(2024, 4, 6));
    EXPECT_EQ(DayMatchCount(session()), 3);
    // The answer is 1 when the home team already plays, 2 when the away team does and 0 when
    // neither does.
    EXPECT_EQ(JinyZapasTymu(session(), rr, v, 3, day(2024, 4, 6), 0, false, false), 1);
    // P plays on 5 April and not on the 6th, yet it is found, because its match is in the same
    // round.
    EXPECT_EQ(JinyZapasTymu(session(), v, p, 3, day(2024, 4, 6), 0, false, false), 2);
    // T is in the loaded list through the date, but the entry with round -2 does not count as a
    // clash.
    EXPECT_EQ(JinyZapasTymu(session(), v, t, 3, day(2024, 4, 6), 0, false, false), 0);
    // The code z21 names the match being edited, so P and Q do not clash with their own row.
    EXPECT_EQ(JinyZapasTymu(session(), p, q, 3, day(2024, 4, 9), z21, false, false), 0);
    // Both teams already play: one entry holding both gives the away team, else the first entry found.
    EXPECT_EQ(JinyZapasTymu(session(), s, rr, 3, day(2024, 4, 6), 0, false, false), 2);
    EXPECT_EQ(JinyZapasTymu(session(), rr, s, 3, day(2024, 4, 6), 0, false, false), 2);
    // Q and R play in two different entries. The match of P and Q is found first and Q is the home
    // team of the question, hence 1.
    EXPECT_EQ(JinyZapasTymu(session(), q, rr, 3, day(2024, 4, 6), 0, false, false), 1);
    ClearDayMatchList(session());
    // This repeats the first question, which gave 1. The function looks at the loaded list and not
    // at the table, so after clearing it finds nothing.
    EXPECT_EQ(JinyZapasTymu(session(), rr, v, 3, day(2024, 4, 6), 0, false, false), 0);
}

TEST_F(ZapasUkladaniTest, SameDayWarningDoesNotStopThePost)
{
    DialogResponder r;
    novy(a, b, day(2024, 4, 6), 1, 0, 3);
    // The list is loaded after the first match is stored; loaded earlier it would not hold that
    // match and no warning would come.
    LoadDayMatchList(session(), 3, day(2024, 4, 6));
    r.expectMessage(QStringLiteral("Alfa již má v tento den/kole odehrán jiný zápas."));
    // Unlike a team outside the season, the clash is just reported: novy still returns a code and
    // both matches are stored.
    EXPECT_GT(novy(a, c, day(2024, 4, 6), 0, 0, 3), 0);
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 2);
    r.verify();
}

TEST_F(ZapasUkladaniTest, SetScoresGiveTheScoreInSets)
{
    DialogResponder r;
    const int volejbal = addSport(QStringLiteral("Volejbal"));
    db().exec(QStringLiteral("UPDATE SPORTY SET Sety = 1 WHERE Kod = ?"), {volejbal});
    db().exec(QStringLiteral("UPDATE Souteze SET KodSport = ? WHERE \"Kod souteze\" = ?"), {volejbal, season});
    souteze->refresh();
    // Sezona is a copy of the season's settings taken from the row. After the sport is changed by
    // SQL the row has to be refreshed first and the copy made anew, or Sety would still be off.
    u->Sezona = TSezonaZapasu::ZRadku(session(), *souteze);
    ASSERT_TRUE(u->Sezona.Sety);
    zapasy->append();
    u->E.KodDom = a;
    u->E.KodHos = b;
    u->E.SetyZobrazeny = u->E.SetyZmeneny = true;
    // No goals are typed in. The home side wins sets one, three and four and loses the second, so
    // Uloz has to work out 3:1 and mark the match as played.
    const char* sety[4][2] = {{"25", "20"}, {"22", "25"}, {"25", "18"}, {"25", "23"}};
    for (int i = 0; i < 4; ++i) {
        u->E.SetD[i] = QLatin1String(sety[i][0]);
        u->E.SetH[i] = QLatin1String(sety[i][1]);
    }
    ASSERT_TRUE(u->Uloz());
    const int kod = zapasy->field(QStringLiteral("KodZapasu")).asInt();
    EXPECT_EQ(matchValue(kod, "GoluDomaci").toInt(), 3);
    EXPECT_EQ(matchValue(kod, "GoluHoste").toInt(), 1);
    EXPECT_TRUE(matchValue(kod, "Odehrano").toBool());
    TVyslTenis v;
    ReadMatchBlobSets(matchValue(kod, "Koment").toByteArray(), v);
    // Each set takes three bytes: the mark 255, the home points and the away points. Four sets
    // make 12 bytes and the fourth starts at 9, so byte 11 is the 23 of 25:23.
    ASSERT_EQ(v.Pocet, 12);
    EXPECT_EQ(v.Co[0], 255);
    EXPECT_EQ(v.Co[1], 25);
    EXPECT_EQ(v.Co[2], 20);
    EXPECT_EQ(v.Co[9], 255);
    EXPECT_EQ(v.Co[11], 23);

    // A set number no byte holds fails the post and keeps the row in edit state.
    na(kod);
    u->OznacZmenu();
    u->E.SetyZmeneny = true;
    u->E.SetD[0] = QStringLiteral("300");
    EXPECT_THROW(u->Uloz(), Vyj);
    // The typed sets must not be lost on this error, so the row stays open for a correction.
    EXPECT_TRUE(zapasy->editing());
}

TEST_F(ZapasUkladaniTest, TennisPutsTheWinnerFirstAndRetirementCounts)
{
    DialogResponder r;
    const int tenis = addSport(QStringLiteral("Tenis muži"));
    db().exec(QStringLiteral("UPDATE SPORTY SET Sety = 1 WHERE Kod = ?"), {tenis});
    db().exec(QStringLiteral("UPDATE Souteze SET KodSport = ? WHERE \"Kod souteze\" = ?"), {tenis, season});
    souteze->refresh();
    u->Sezona = TSezonaZapasu::ZRadku(session(), *souteze);
    ASSERT_TRUE(u->Sezona.Tenis);
    const int kod = novy(a, b, day(2024, 4, 2));
    ASSERT_GT(kod, 0);
    na(kod);
    u->OznacZmenu();
    u->E.SetyZobrazeny = u->E.SetyZmeneny = true;
    // The first player wins one set and the second wins two. The save therefore exchanges the
    // players: b becomes KodDom, and the score reads 2:1 from the winner's side.
    const char* sety[3][2] = {{"3", "6"}, {"6", "4"}, {"4", "6"}};
    for (int i = 0; i < 3; ++i) {
        u->E.SetD[i] = QLatin1String(sety[i][0]);
        u->E.SetH[i] = QLatin1String(sety[i][1]);
    }
    ASSERT_TRUE(u->Uloz());
    EXPECT_EQ(matchValue(kod, "KodDom").toInt(), b);
    EXPECT_EQ(matchValue(kod, "GoluDomaci").toInt(), 2);
    EXPECT_EQ(matchValue(kod, "GoluHoste").toInt(), 1);

    // The away player retired after one set: 1:0 and the retirement byte.
    na(kod);
    u->OznacZmenu();
    // The three sets of the first entry are cleared before the new one is typed. Left in place,
    // the second and third would count beside the single set 6:2.
    u->E.VycistiZapas();
    u->E.SetyZmeneny = true;
    u->E.SetD[0] = QStringLiteral("6");
    u->E.SetH[0] = QStringLiteral("2");
    u->E.SkrH = true;
    ASSERT_TRUE(u->Uloz());
    EXPECT_EQ(matchValue(kod, "GoluDomaci").toInt(), 1);
    EXPECT_EQ(matchValue(kod, "GoluHoste").toInt(), 0);
    TVyslTenis v;
    ReadMatchBlobSets(matchValue(kod, "Koment").toByteArray(), v);
    // An empty blob would make the index below -1, so the length is asserted before the last byte
    // is read.
    ASSERT_GT(v.Pocet, 0);
    // The retirement is kept as one closing byte of 253 after the sets, so code that walks the
    // blob in steps of three has to allow for it.
    EXPECT_EQ(v.Co[v.Pocet - 1], 253);
}

TEST_F(ZapasUkladaniTest, PeriodResultsByTheNumberOfPeriods)
{
    struct Pripad {
        int casti;
        int pol[4][2];
        int prvni, druha, treti, ctvrta;
    };
    // A period is packed as home goals times 256 plus away goals: 3:0 is 768, 0:2 is 2 and 1:1 is
    // 257. With two periods the first pair, here 9:9, is passed over; the second and third pairs
    // fill Prvni and Druha, and Treti gets -1.
    const Pripad pripady[] = {
        {3, {{3, 0}, {0, 2}, {1, 1}, {0, 0}}, 768, 2, 257, 0},
        {4, {{1, 0}, {0, 1}, {2, 2}, {1, 0}}, 256, 1, 514, 256},
        {2, {{9, 9}, {1, 0}, {1, 1}, {0, 0}}, 256, 257, -1, 0},
    };
    DialogResponder r;
    const int kod = novy(a, b, day(2024, 4, 2), 4, 3);
    ASSERT_GT(kod, 0);
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.casti);
        Ses().CurrentPartCount = static_cast<uint8_t>(p.casti);
        na(kod);
        u->OznacZmenu();
        u->E.CastiZmeneny = true;
        u->E.CastiZaskrtnuto = true;
        // Pol is a block of four pairs, so its eight numbers are copied in one go from the first
        // element.
        std::copy(&p.pol[0][0], &p.pol[0][0] + 8, &u->E.Pol[0][0]);
        ASSERT_TRUE(u->Uloz());
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Prvni FROM ROZSIR WHERE Zapas = ? AND Kod = '1'"), {kod}).toInt(), p.prvni);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Druha FROM ROZSIR WHERE Zapas = ? AND Kod = '1'"), {kod}).toInt(), p.druha);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Treti FROM ROZSIR WHERE Zapas = ? AND Kod = '1'"), {kod}).toInt(), p.treti);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Ctvrta FROM ROZSIR WHERE Zapas = ? AND Kod = '1'"), {kod}).toInt(), p.ctvrta);
    }
    // Unchecking the box deletes the row.
    na(kod);
    u->OznacZmenu();
    u->E.CastiZmeneny = true;
    u->E.CastiZaskrtnuto = false;
    ASSERT_TRUE(u->Uloz());
    EXPECT_EQ(count(QStringLiteral("ROZSIR"), QStringLiteral("Zapas = ?"), {kod}), 0);
    // The number of periods lives in the session, so it is set back to 0 for whatever runs next.
    Ses().CurrentPartCount = 0;
}

TEST_F(ZapasUkladaniTest, AttendanceAndExtraResults)
{
    DialogResponder r;
    const int kod = novy(a, b, day(2024, 4, 2), 1, 1);
    ASSERT_GT(kod, 0);
    na(kod);
    u->OznacZmenu();
    u->E.Divaku = QStringLiteral("12500");
    u->E.VyslPPZobrazeno = true;
    // The closing letter chooses the row: P is stored under code 5, N under 6 and O under 7, with
    // home goals in Prvni and away goals in Druha.
    u->E.VyslPP = QStringLiteral("0:0P 3:2N 2:1O");
    ASSERT_TRUE(u->Uloz());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Prvni FROM ROZSIR WHERE Zapas = ? AND Kod = '2'"), {kod}).toInt(), 12500);
    for (auto [kind, dom, hos] : {std::tuple{"5", 0, 0}, std::tuple{"6", 3, 2}, std::tuple{"7", 2, 1}}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Prvni FROM ROZSIR WHERE Zapas = ? AND Kod = ?"), {kod, QLatin1String(kind)}).toInt(), dom);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Druha FROM ROZSIR WHERE Zapas = ? AND Kod = ?"), {kod, QLatin1String(kind)}).toInt(), hos);
    }

    // Attendance that is no number is cleared and stores nothing; a part without ':' neither.
    na(kod);
    u->OznacZmenu();
    u->E.Divaku = QStringLiteral("hodně");
    u->E.VyslPP = QStringLiteral("1-1P");
    ASSERT_TRUE(u->Uloz());
    EXPECT_TRUE(u->E.Divaku.isEmpty());
    // Unreadable attendance empties the input but leaves the stored 12500 alone. The extra results
    // behave differently: a text without a usable part removes the three rows stored before.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Prvni FROM ROZSIR WHERE Zapas = ? AND Kod = '2'"), {kod}).toInt(), 12500);
    EXPECT_EQ(count(QStringLiteral("ROZSIR"), QStringLiteral("Zapas = ? AND Kod IN ('5','6','7')"), {kod}), 0);
}

TEST_F(ZapasUkladaniTest, CorrectTipOverrideDecidesTheOutcome)
{
    DialogResponder r;
    const int kod = novy(a, b, day(2024, 4, 2), 0, 0);
    ASSERT_GT(kod, 0);
    na(kod);
    TDetZapas det;
    det.SpravnyTip = 5;
    // The override is handed over before Uloz, which then stores it with the match. The Det field
    // of the row holds the code under which it is read back.
    u->UlozDetZapasu(false, false, det);
    ASSERT_TRUE(u->Uloz());
    TDetZapas ulozeny;
    data->ZiskejDetZapasu(matchValue(kod, "Det").toInt(), ulozeny);
    EXPECT_EQ(ulozeny.SpravnyTip, 5);
    // The score is 0:0, but the outcome code in the result byte follows the stored SpravnyTip of 5
    // and comes out as 2.
    EXPECT_EQ(ResultCode(ByteOfVariant(matchValue(kod, "Vysledek").toByteArray())), 2);
}

TEST_F(ZapasUkladaniTest, ResultsOfOneDateTypedOneAfterAnotherRunOneTableComputation)
{
    DialogResponder r;
    // The session gets a local team buffer for this test. The old pointer is put back at the end,
    // since this one would point to a dead object once the test returns.
    TBufTymy tymy{Ses()};
    TBufTymy* ulozene = Ses().Teams;
    Ses().Teams = &tymy;
    addMatch(season, a, b, day(2024, 3, 1), 1, 0, 1);
    const int d = addTeam(QStringLiteral("Delta"), season);
    const int m1 = addMatch(season, a, c, day(2024, 4, 2), -1, -1, 2);
    const int m2 = addMatch(season, b, d, day(2024, 4, 2), -1, -1, 2);
    zapasy->refresh();
    u->MuzuTip = true;
    // The counter runs on across computations, so the test remembers its value and compares
    // differences.
    const int pred = VypocetTabulky(session()).Vypoctu;
    for (int kod : {m1, m2}) {
        na(kod);
        u->OznacZmenu();
        zapasy->field(QStringLiteral("GoluDomaci")).setInt(2);
        zapasy->field(QStringLiteral("GoluHoste")).setInt(0);
        zapasy->field(QStringLiteral("Odehrano")).setBool(true);
        ASSERT_TRUE(u->Uloz());
    }
    // Both matches are on 2 April and need the same table from before that day. The first save
    // computes it and the second uses it again, so the counter grows by one and not by two.
    EXPECT_EQ(VypocetTabulky(session()).Vypoctu, pred + 1);
    // A date change drops it: the moved match gets the table before its new date, and the
    // next match of the old date the table before that one again.
    na(m2);
    u->OznacZmenu();
    zapasy->field(QStringLiteral("Datum")).setFloat(day(2024, 4, 3));
    ASSERT_TRUE(u->Uloz());
    na(m1);
    u->OznacZmenu();
    ASSERT_TRUE(u->Uloz());
    // One computation for the two results, one for the move to 3 April and one for the return to 2
    // April make three.
    EXPECT_EQ(VypocetTabulky(session()).Vypoctu, pred + 3);
    Ses().Teams = ulozene;
}
