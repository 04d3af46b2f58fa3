// Round tipping: the matches of an interval, the round table's rows and texts, the counters and
// their shares.
#include "domain/tips/TipKoloFixture.h"

#include "store/ATPPoradi.h"
#include "store/DataSchema.h"
#include "support/StatementCounter.h"
#include "store/Changes.h"
#include "store/Nastaveni.h"
#include "store/NastaveniTipu.h"

#include <QSet>

TEST(TipKoloRules, SharesRoundAsTheProgramDoes)
{
    struct Case { int v, n; const char* podil; const char* zbytek; };
    // Halves go to the even number: 3 of 8 is 37.5% and gives 38, while 1 of 8 is 12.5% and gives
    // 12. In every case with matches the two texts add up to 100, as with 29% and 71%. With no
    // matches at all both are empty.
    const Case cases[] = {{3, 5, "38%", "62%"}, {23, 17, "58%", "42%"}, {1, 7, "12%", "88%"},
                          {59, 141, "29%", "71%"}, {0, 0, "", ""}, {4, 0, "100%", "0%"}};
    for (const Case& c : cases) {
        EXPECT_EQ(PodilText(c.v, c.n), QString::fromLatin1(c.podil)) << c.v << "/" << c.n;
        EXPECT_EQ(TUspesnostKola::PodilVysloText(c.v, c.n), QString::fromLatin1(c.podil));
        EXPECT_EQ(TUspesnostKola::PodilNevysloText(c.v, c.n), QString::fromLatin1(c.zbytek));
    }
    // 59 of 200 in extended precision gives 29 (a double quotient would give 30).
    EXPECT_EQ(PodilProcent(59, 200), 29);
    // The second argument here is the total, 23 + 17 = 40, whereas PodilText takes the successes
    // and the failures.
    EXPECT_EQ(PodilProcent(23, 40), 58);
}

TEST(TipKoloRules, TeamAndGoalTexts)
{
    EXPECT_EQ(TNatipovaniKola::TextDomacich(QStringLiteral("Gamma"), QStringLiteral("7")), QStringLiteral("Gamma (7)"));
    EXPECT_EQ(TNatipovaniKola::TextHosti(QStringLiteral("Delta"), QStringLiteral("2")), QStringLiteral("- (2) Delta"));
    EXPECT_EQ(TNatipovaniKola::TextDomacich(QStringLiteral("Gamma"), {}), QStringLiteral("Gamma"));
    EXPECT_EQ(TNatipovaniKola::TextHosti(QStringLiteral("Delta"), {}), QStringLiteral("- Delta"));
    const QString dlouhe = QStringLiteral("Abcdefghij Klmnopqrst Uvwxyzabcd 12");  // 35 characters
    // The limit of 30 covers the whole text, including the dash and the bracketed place on the
    // away side. It equals the width of the Domaci column checked further down.
    EXPECT_EQ(TNatipovaniKola::TextDomacich(dlouhe, {}).size(), 30);
    EXPECT_EQ(TNatipovaniKola::TextHosti(dlouhe, QStringLiteral("3")).size(), 30);
    EXPECT_EQ(TNatipovaniKola::TextGoluHosti(3, true, false), QStringLiteral(": 3P"));
    EXPECT_EQ(TNatipovaniKola::TextGoluHosti(3, true, true), QStringLiteral(": 3NP"));
    EXPECT_EQ(TNatipovaniKola::TextGoluHosti(0, false, false), QStringLiteral(": 0"));
}

TEST(TipKoloRules, OutcomeOfAListedResult)
{
    // The outcome is read back from the texts. A P or NP after the away goals makes the row a draw
    // although 2 and 3 differ; empty texts give -1, no result.
    EXPECT_EQ(VysledekRadkuKola(QStringLiteral("2"), QStringLiteral(": 3P")), 0);
    EXPECT_EQ(VysledekRadkuKola(QStringLiteral("2"), QStringLiteral(": 3NP")), 0);
    EXPECT_EQ(VysledekRadkuKola(QStringLiteral("1"), QStringLiteral(": 1")), 0);
    EXPECT_EQ(VysledekRadkuKola(QStringLiteral("3"), QStringLiteral(": 1")), 1);
    EXPECT_EQ(VysledekRadkuKola(QStringLiteral("0"), QStringLiteral(": 2")), 2);
    EXPECT_EQ(VysledekRadkuKola(QString(), QString()), -1);
}

TEST_F(TipKoloTest, IntervalListsItsDaysMatchesOnce)
{
    hraj(alfa, beta, d0, 2, 0);
    hraj(gama, delta, d0, 1, 1);
    hraj(alfa, gama, d0 + 1, 0, 1);
    hraj(beta, delta, d0 + 2, 3, 0);
    // Both ends of the interval count, so the matches of d0 and d0 + 1 are listed and the one on
    // d0 + 2 is not.
    const TUspesnostKola u = spust(int(d0), int(d0 + 1));
    EXPECT_TRUE(u.Chyba.isEmpty()) << u.Chyba.toStdString();
    EXPECT_EQ(u.Radku, 3);
    EXPECT_EQ(count(QStringLiteral("TipKolo")), 3);
    QSet<int> kody;
    for (const TRadekKola& r : radky)
        kody.insert(r.KodZapasu);
    // A match is held as a record and its twin, so the set of codes shows that no match was listed
    // twice.
    EXPECT_EQ(kody.size(), 3);
    // Each row's texts and result; played matches have goals and a came-true mark when tipped.
    const auto rows = tabulka(QStringLiteral("Domaci, Hoste, GoluDOmaci, GoluHoste, Tip, Vyslo, AbsProgn, Prognoza"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("Alfa"));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("- Beta"));
    EXPECT_EQ(rows[0][2].toInt(), 2);
    EXPECT_EQ(rows[0][3].toString(), QStringLiteral(": 0"));
    for (const auto& r : rows) {
        EXPECT_EQ(r[6].toInt(), std::abs(r[7].toInt()));
        // The mark is empty exactly when there is no tip. The tip is trimmed because a missing one
        // may be stored as a space.
        EXPECT_EQ(r[5].toString().isEmpty(), r[4].toString().trimmed().isEmpty());
    }
    // The predictions went into the buffered records and their twins, marked changed.
    for (JedenZapas* z = zapasy.PrvniZapas(); z; z = z->DalsiZapVPoradi)
        if (z->Datum <= int(d0 + 1)) {
            EXPECT_TRUE(z->Zmenen);
            // The twin is expected to hold the same prediction and tip, with no change of sign for
            // the other side.
            EXPECT_EQ(z->Souper->Prognoza, z->Prognoza);
            EXPECT_EQ(z->Souper->Tipy.Zondal, z->Tipy.Zondal);
        }
}

TEST_F(TipKoloTest, PlayedSeasonGetsPredictionsTipsAndCameTrueMarks)
{
    // Alfa beats everyone, Delta loses to everyone: six rounds, then the round tipped.
    const int t[4] = {alfa, beta, gama, delta};
    double den = d0 - 60;
    for (int kolo = 0; kolo < 6; ++kolo, den += 7)
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                if ((i + j + kolo) % 2 == 0)
                    kolo % 2 ? hraj(t[i], t[j], den, 3, 0) : hraj(t[j], t[i], den, 0, 3);
    hraj(alfa, delta, d0, 4, 0);
    hraj(delta, alfa, d0 + 1, 2, 0);
    const TUspesnostKola u = spust(int(d0), int(d0 + 1));
    ASSERT_EQ(radky.size(), 2u);
    EXPECT_GT(radky[0].Prognoza, 0);
    // Each row carries what the engine wrote into the buffered record.
    int vyslo = 0, nevyslo = 0;
    for (const TRadekKola& r : radky) {
        const JedenZapas* z = zapasy.VratZapasPodleKodu(r.KodZapasu);
        ASSERT_TRUE(z);
        EXPECT_EQ(r.Prognoza, z->Prognoza);
        EXPECT_EQ(r.Tip, TipToText(z->Tipy.Zondal));
        if (z->Tipy.Zondal == 0)
            EXPECT_TRUE(r.Vyslo.isEmpty());
        else
            EXPECT_EQ(r.Vyslo, z->Tipy.ZondalVyslo ? QStringLiteral("Ano") : QStringLiteral("Ne"));
        // Draw tips are left out of this count because the engine's own counters leave them out
        // too.
        if (z->Tipy.Zondal != 0 && z->Tipy.Zondal != Tip0)
            ++(z->Tipy.ZondalVyslo ? vyslo : nevyslo);
    }
    EXPECT_EQ(u.JaVyslo(), vyslo);
    EXPECT_EQ(u.JaNevyslo(), nevyslo);
    // Places of the day before the match, when the tables by date are stored.
    EXPECT_TRUE(radky[0].Domaci.startsWith(QStringLiteral("Alfa")));
    EXPECT_TRUE(radky[0].Hoste.startsWith(QStringLiteral("- ")));
}

TEST_F(TipKoloTest, MatchAfterTheAsOfDateHasNoResult)
{
    const int z = hraj(alfa, beta, d0 + 3, 2, 0);
    // The user's tip is stored as played and come true on purpose: the empty marks below then show
    // that the as-of date hides the result, while the tip itself stays visible. The match is on d0
    // + 3, two days after that date.
    put(db(), "UserT", {{"U", 0}, {"Sablona", session().Choice.TipTemplate}, {"Zapas", z}, {"Sazka", 1}, {"Tip", "1"},
                        {"Vyslo", true}, {"Odehrano", true}});
    session().AsOfDateMode = true;
    session().AsOfDate = d0 + 1;
    const TUspesnostKola u = spust(int(d0), int(d0 + 5));
    ASSERT_EQ(radky.size(), 1u);
    EXPECT_FALSE(radky[0].Goly);
    EXPECT_TRUE(radky[0].Vyslo.isEmpty());
    EXPECT_TRUE(radky[0].VysloVam.isEmpty());
    EXPECT_EQ(radky[0].VasTip, QStringLiteral("1"));
    const auto rows = tabulka(QStringLiteral("GoluDOmaci, GoluHoste"));
    EXPECT_TRUE(rows[0][0].isNull());
    EXPECT_TRUE(rows[0][1].isNull());
    EXPECT_EQ(u.JaVyslo() + u.JaNevyslo() + u.VyVyslo() + u.VyNevyslo(), 0);
}

TEST_F(TipKoloTest, ExtraTimeAndPenaltiesInTheAwayGoals)
{
    // Result byte: outcome 4 (draw) with bit for extra time (8) and penalties (16).
    hraj(alfa, beta, d0, 2, 3, 2 | 8);
    // The byte is given in full because hraj derives outcomes without these bits. Here 2 is the
    // away win, 8 adds the P and 16 turns it into NP.
    hraj(gama, delta, d0 + 1, 2, 3, 2 | 8 | 16);
    spust(int(d0), int(d0 + 1));
    ASSERT_EQ(radky.size(), 2u);
    EXPECT_EQ(radky[0].GoluHoste, QStringLiteral(": 3P"));
    EXPECT_EQ(radky[1].GoluHoste, QStringLiteral(": 3NP"));
    for (const TRadekKola& r : radky)
        EXPECT_EQ(VysledekRadkuKola(QString::number(r.GoluDomaci), r.GoluHoste), 0);
}

TEST_F(TipKoloTest, DrawTipsListedButNotCountedUserZeroCounted)
{
    TRadekKola a;
    a.Tip = QStringLiteral("0");
    a.Vyslo = QStringLiteral("Ano");
    a.VasTip = QStringLiteral("0");
    a.VysloVam = QStringLiteral("Ano");
    TRadekKola b;
    b.Tip = QStringLiteral(" ");
    b.VasTip = QStringLiteral(" ");
    TRadekKola c;
    c.Tip = QStringLiteral("10");
    c.Vyslo = QStringLiteral("Ne");
    c.VasTip = QStringLiteral("2");
    c.VysloVam = QStringLiteral("Ne");
    // The three rows separate the rules. The engine's "0" is skipped though it came true, while
    // the user's "0" goes to index 2. Row b has blank tips and counts in Radku alone. In row c the
    // failed "10" goes to index 1 and the failed "2" to index 4.
    const TUspesnostKola u = TNatipovaniKola::SpoctiUspesnost({a, b, c});
    EXPECT_EQ(u.JaVyslo(), 0);
    EXPECT_EQ(u.JaN[1], 1);
    EXPECT_EQ(u.VyV[2], 1);  // TV0
    EXPECT_EQ(u.VyN[4], 1);
    EXPECT_EQ(u.Radku, 3);
}

TEST_F(TipKoloTest, UserDrawTipThatCameTrueCountsInTV0)
{
    const int z = hraj(alfa, beta, d0, 1, 1);
    // The row is stored under the template chosen in the Session. This takes the user's draw tip
    // through a whole run, where the test above calls the counting alone.
    put(db(), "UserT", {{"U", 0}, {"Sablona", session().Choice.TipTemplate}, {"Zapas", z}, {"Sazka", 1}, {"Tip", "0"},
                        {"Vyslo", true}, {"Odehrano", true}});
    const TUspesnostKola u = spust(int(d0), int(d0));
    EXPECT_EQ(u.VyV[2], 1);
    EXPECT_EQ(u.VyVyslo(), 1);
    EXPECT_EQ(TUspesnostKola::PodilVysloText(u.VyVyslo(), u.VyNevyslo()), QStringLiteral("100%"));
}

TEST_F(TipKoloTest, PlacesBeforeTheMatchAndLadderTexts)
{
    hraj(gama, delta, d0, 1, 0);
    zebricek();
    spust(int(d0), int(d0));
    ASSERT_EQ(radky.size(), 1u);
    // With a ladder the place follows the name on both sides, so the away text is "Delta (15)" and
    // not the "- (15) Delta" form of TextHosti. The ladder must be stored before the run.
    EXPECT_EQ(radky[0].Domaci, QStringLiteral("Gamma (1)"));
    EXPECT_EQ(radky[0].Hoste, QStringLiteral("Delta (15)"));
}

TEST_F(TipKoloTest, LongNamesAreCutInTheTable)
{
    const int dlouhy = addTeam(QStringLiteral("Sportovní klub Dlouhé jméno 1234"), season);  // 32
    hraj(dlouhy, alfa, d0, 1, 0);
    spust(int(d0), int(d0));
    const auto rows = tabulka(QStringLiteral("Domaci"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("Sportovní klub Dlouhé jméno 1234").left(30));
}

TEST_F(TipKoloTest, MissingTipSettingNamesItAndTipsNothing)
{
    hraj(alfa, beta, d0, 1, 0);
    // No setting has this number. The run must report it once through the signal, name the season
    // in Chyba and write no rows, although the match lies in the interval.
    db().exec(QStringLiteral("UPDATE Souteze SET Tipovani = 987 WHERE \"Kod souteze\" = ?"), {season});
    QStringList zpravy;
    QObject::connect(&session().Changed, &Changes::problemFound, [&](const QString& t, int) { zpravy << t; });
    const TUspesnostKola u = spust(int(d0), int(d0));
    ASSERT_EQ(zpravy.size(), 1);
    EXPECT_TRUE(zpravy[0].contains(QStringLiteral("987")));
    EXPECT_TRUE(u.Chyba.contains(QStringLiteral("Liga")));
    EXPECT_EQ(count(QStringLiteral("TipKolo")), 0);
}

TEST_F(TipKoloTest, TeamsWithoutStatisticsGetZeroAndARow)
{
    const int cizi = addTeam(QStringLiteral("Host"));  // not a team of the season
    hraj(alfa, cizi, d0);
    spust(int(d0), int(d0));
    ASSERT_EQ(radky.size(), 1u);
    // A team outside the season must not make the match vanish: the row is still written, with a
    // prediction of 0.
    EXPECT_EQ(radky[0].Prognoza, 0);
    EXPECT_EQ(count(QStringLiteral("TipKolo")), 1);
}

TEST_F(TipKoloTest, MissingRoundTableIsCreated)
{
    db().exec(QStringLiteral("DROP TABLE TipKolo"));
    // The table was dropped by plain SQL, so the database object is told of the change before the
    // run.
    db().schemaChanged();
    hraj(alfa, beta, d0, 1, 0);
    spust(int(d0), int(d0));
    EXPECT_EQ(count(QStringLiteral("TipKolo")), 1);
}

// Completing the schema drops every prepared statement of the connection: a rerun over a
// complete table leaves the schema alone, and the team names come by one read, not per match.
TEST_F(TipKoloTest, RerunLeavesTheSchemaAloneAndReadsTheNamesOnce)
{
    hraj(alfa, beta, d0, 1, 0);
    hraj(gama, delta, d0, 2, 2);
    hraj(beta, gama, d0 + 7, 0, 1);
    hraj(delta, alfa, d0 + 7);
    // The first run may complete the table, so it happens before the log is opened. What the log
    // holds belongs to the second run alone.
    spust(int(d0), int(d0 + 7));
    StatementTexts log(db());
    spust(int(d0), int(d0 + 7));
    EXPECT_FALSE(log.any("sqlite_master") || log.any("pragma_") || log.any("CREATE ") || log.any("ALTER "))
        << log.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_LE(log.count("TYMSESK"), 1) << log.texts.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(radky.size(), 4u);
    // The comparisons use the start and the end of the texts because a place in brackets may stand
    // beside the name.
    EXPECT_TRUE(radky[0].Domaci.startsWith(QStringLiteral("Alfa")));
    EXPECT_TRUE(radky[3].Hoste.endsWith(QStringLiteral("Alfa")));
}

TEST_F(TipKoloTest, NarrowerRoundTableIsWidenedKeepingItsRows)
{
    zdb::TableDef uzka = SchemaDef(QStringLiteral("TipKolo"));
    uzka.name = QStringLiteral("TipKolo_19");
    // Narrows a copy of the schema's definition, then stores a row in the narrow table. The
    // widening must bring the column back to 30 and still find that row.
    for (zdb::ColumnDef& c : uzka.columns)
        if (c.name == QLatin1String("Domaci"))
            c.size = 10;
    db().ensureTable(uzka);
    db().exec(QStringLiteral("INSERT INTO TipKolo_19 (Domaci, KodZapasu) VALUES ('Alfa', 7)"));
    ZajistiTabulkuKola(db(), QStringLiteral("TipKolo_19"));
    int sirka = 0;
    for (const zdb::ColumnDef& c : db().columns(QStringLiteral("TipKolo_19")))
        if (c.name == QLatin1String("Domaci"))
            sirka = c.size;
    EXPECT_EQ(sirka, 30);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Domaci FROM TipKolo_19 WHERE KodZapasu = 7")).toString(),
              QStringLiteral("Alfa"));
}

TEST_F(TipKoloTest, TennisPredictionsAreSavedLikeOthers)
{
    const int ten = put(db(), "NastTip",
                        {{"Sport", 301}, {"Nazev", "Tenis"}, {"Tenis", true}, {"T1", 1}, {"TMinZap", 1}}, "Kod");
    db().exec(QStringLiteral("UPDATE Souteze SET Tipovani = ? WHERE \"Kod souteze\" = ?"), {ten, season});
    // The ladder is what sets the teams apart here, as neither has played a match: Gamma is 1st
    // and Delta 15th, so the prediction is positive and the tip is "1".
    zebricek();
    const int z = hraj(gama, delta, d0 + 10);
    spust(int(d0), int(d0 + 10));
    ASSERT_EQ(radky.size(), 1u);
    EXPECT_GT(radky[0].Prognoza, 0);
    EXPECT_EQ(radky[0].Tip, QStringLiteral("1"));
    // What the window's buffer writes back on closing reaches the matches table.
    zapasy.ZapisTipyDoSouboru(season);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Prognoza FROM Zapasy WHERE KodZapasu = ?"), {z}).toInt(),
              radky[0].Prognoza);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Tip FROM Zapasy WHERE KodZapasu = ?"), {z}).toString(),
              QStringLiteral("1"));
}
