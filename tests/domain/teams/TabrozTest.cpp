// The referees table: matches, marks, results and cards of each official of the seasons.
#include "domain/teams/RozhodciTest.h"

#include "domain/teams/Tabroz.h"

namespace {

// Referee r1 leads a home win and a draw, r2 assists once and leads a match without a score, and
// r3 appears only in a match after the as-of date.
TEST_F(RozhodciTest, SeasonTableCountsMatchesMarksResultsAndCards)
{
    const int r1 = referee(1, "Novák", "Jan", liga), r2 = referee(2, "Dvořák", "Petr", liga);
    const int r3 = referee(3, "Černý", "Karel", liga);
    const int m1 = addMatch(sezona, tymy[0], tymy[1], day(2023, 8, 1), 2, 1);
    const int m2 = addMatch(sezona, tymy[2], tymy[3], day(2023, 8, 8), 0, 0);
    const int m3 = addMatch(sezona, tymy[0], tymy[2], day(2023, 8, 15));   // not played
    const int m4 = addMatch(sezona, tymy[1], tymy[3], day(2023, 9, 20), 1, 3);   // after the as-of date
    officials(m1, r1, r2, -1, 8.5);
    officials(m2, r1);
    officials(m3, r2);
    officials(m4, r3, -1, -1, 9.0);
    cards(m1, tymy[0], 0x80 | 0x01);   // two yellow cards
    // The byte 0x02 is a red card. It goes to player 2 and is put in directly, because cards
    // writes player 1 only.
    put(db(), "SESTAVY", {{"Zapas", m1}, {"Tym", tymy[0]}, {"Hrac", 2}, {"Karty", QByteArray(1, char(0x02))}});
    cards(m1, tymy[1], 0x01);
    // The date lies between m3 and m4, so m4 drops out by its date, while m3 drops out because it
    // has no score.
    session().AsOfDateMode = true;
    session().AsOfDate = day(2023, 9, 1);

    SpoctiTabulkuRozhodcich(session(), {sezona});

    const QString n1 = QStringLiteral("Novák, Jan"), n2 = QStringLiteral("Dvořák, Petr");
    EXPECT_EQ(tabroz(n1, "Zapasu").toInt(), 2);
    // Match m2 has no mark and is left out here, so the minimum, maximum and average are all the
    // single 8.5.
    EXPECT_EQ(tabroz(n1, "ZapZnamka").toInt(), 1);
    for (const char* pole : {"Minimum", "Maximum", "Prumer"})
        EXPECT_DOUBLE_EQ(tabroz(n1, pole).toDouble(), 8.5) << pole;
    EXPECT_EQ(tabroz(n1, "Dom").toInt(), 1);
    EXPECT_EQ(tabroz(n1, "Rem").toInt(), 1);
    EXPECT_EQ(tabroz(n1, "Hos").toInt(), 0);
    // For a referee with counted matches a count of none is stored as 0, not as NULL.
    EXPECT_FALSE(tabroz(n1, "Hos").isNull());
    EXPECT_EQ(tabroz(n1, "Zkdom").toInt(), 2);
    EXPECT_EQ(tabroz(n1, "Ckdom").toInt(), 1);
    EXPECT_EQ(tabroz(n1, "Zkhos").toInt(), 1);
    // The averages take both sides' cards over all his counted matches: (2 + 1) / 2 = 1.5 yellow
    // and 1 / 2 = 0.5 red.
    EXPECT_DOUBLE_EQ(tabroz(n1, "ZkNaZap").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(tabroz(n1, "CkNaZap").toDouble(), 0.5);

    EXPECT_EQ(tabroz(n2, "ZapAsis").toInt(), 1);
    EXPECT_EQ(tabroz(n2, "Zapasu").toInt(), 0);
    // With no match as main referee there is nothing to divide by, so the average stays NULL.
    EXPECT_TRUE(tabroz(n2, "ZkNaZap").isNull());
    // After the as-of date: a row, nothing counted.
    EXPECT_EQ(tabroz(QStringLiteral("Černý, Karel"), "Zapasu").toInt(), 0);
    EXPECT_TRUE(tabroz(QStringLiteral("Černý, Karel"), "ZapZnamka").isNull());
    EXPECT_EQ(count(QStringLiteral("TABROZ")), 3);

    // A season without officials rows empties the table.
    SpoctiTabulkuRozhodcich(session(), {addSeason(fotbal, QStringLiteral("Jiná"), 2023)});
    EXPECT_EQ(count(QStringLiteral("TABROZ")), 0);
}

TEST_F(RozhodciTest, CardColumnsOfEachSeasonAndMissingPeopleSkipped)
{
    const int r1 = referee(1, "Novák", "Jan", liga);
    const int m1 = addMatch(sezona, tymy[0], tymy[1], day(2023, 8, 1), 1, 1);
    officials(m1, r1, 77 /* not in the register */, -1, {}, 55 /* no such delegate */);
    // Card columns: Hodn kinds of the sport, the season's players-table columns.
    const int zk = put(db(), "Hodn", {{"KodSport", fotbal}, {"Ceho", 1}, {"Nazev", QStringLiteral("Žluté")},
                                      {"Zkratka", QStringLiteral("ŽK")}}, "Kod");
    const int ck = put(db(), "Hodn", {{"KodSport", fotbal}, {"Ceho", 1}, {"Nazev", QStringLiteral("Červené")},
                                      {"Zkratka", QStringLiteral("ČK")}}, "Kod");
    // A column of the season ties a kind from Hodn, in Co, to its own SKod, and the TabHrac rows
    // below refer to that SKod in their Co: 5 is yellow and 6 is red.
    put(db(), "STabHrac", {{"Soutez", sezona}, {"Ceho", 1}, {"Co", zk}, {"SKod", 5}});
    put(db(), "STabHrac", {{"Soutez", sezona}, {"Ceho", 2}, {"Co", ck}, {"SKod", 6}});
    put(db(), "TabHrac", {{"Co", 5}, {"Zapas", m1}, {"Tym", tymy[0]}, {"Hrac", 1}, {"Kolik", 3.0}});
    put(db(), "TabHrac", {{"Co", 6}, {"Zapas", m1}, {"Tym", tymy[1]}, {"Hrac", 1}, {"Kolik", 1.0}});
    cards(m1, tymy[0], 0x02);   // the line-ups are not read when the columns exist

    // "Z ligi" from another season of the same league and label, which has no card columns.
    const int druha = addSeason(fotbal, QStringLiteral("Pohár 2023"), 2023, liga);
    const int m2 = addMatch(druha, tymy[2], tymy[3], day(2023, 8, 2), 0, 2);
    officials(m2, r1);
    cards(m2, tymy[3], 0x01);

    // With true the result is wider than the season asked for: sezona comes along with druha.
    const QList<int> souteze = SoutezeTabulkyRozhodcich(session(), druha, true);
    EXPECT_EQ(souteze, (QList<int>{sezona, druha}));
    SpoctiTabulkuRozhodcich(session(), souteze);
    const QString n = QStringLiteral("Novák, Jan");
    EXPECT_EQ(tabroz(n, "Zapasu").toInt(), 2);
    EXPECT_EQ(tabroz(n, "Zkdom").toInt(), 3);
    // The 0x02 byte in the line-up of m1 would show up here as 1 if it were read besides the
    // columns.
    EXPECT_EQ(tabroz(n, "Ckdom").toInt(), 0);
    // This one comes from the line-up byte of m2, since druha has no card columns. The source is
    // thus chosen for each season and not once for the whole table.
    EXPECT_EQ(tabroz(n, "Zkhos").toInt(), 1);
    EXPECT_EQ(tabroz(n, "Ckhos").toInt(), 1);
    EXPECT_EQ(tabroz(n, "Hos").toInt(), 1);
    // The unknown official 77 and delegate 55 get no row, and their match still counts for r1.
    EXPECT_EQ(count(QStringLiteral("TABROZ")), 1);
}

// Five people share one name. Referee 1 takes it plain, referee 3 and the delegate get (R) and (D)
// after a space, and referees 2 and 4 both end with (R) and no space. Equal texts must not cost
// anyone his row.
TEST_F(RozhodciTest, NamesakesTakeSuffixesByRoleAndAThirdKeepsHisRow)
{
    for (int k = 1; k <= 4; ++k)
        referee(k, "Novák", "Jan", liga);
    const int d = delegate("Novák", "Jan", liga);
    const int m1 = addMatch(sezona, tymy[0], tymy[1], day(2023, 8, 1), 1, 0);
    const int m2 = addMatch(sezona, tymy[2], tymy[3], day(2023, 8, 2), 1, 0);
    officials(m1, 1, 3, -1, {}, d);
    officials(m2, 2, -1, -1, {}, 0, 4);
    SpoctiTabulkuRozhodcich(session(), {sezona});
    // A multimap would show a second row for the same person, where a map would silently drop it.
    std::multimap<int, QString> jmena;
    zdb::Query q(&db());
    q.setSql(QStringLiteral("SELECT Kod, Delegat, Rozhodci FROM TABROZ"));
    q.open();
    // The key is the code times ten plus the Delegat flag, so referee 1 is 10 and a delegate with
    // code 1 would be 11.
    for (; !q.eof(); q.next())
        jmena.emplace(q.fieldAt(0).asInt() * 10 + q.fieldAt(1).asInt(), q.fieldAt(2).asString());
    const std::multimap<int, QString> ocekavane = {
        {10, QStringLiteral("Novák, Jan")}, {30, QStringLiteral("Novák, Jan (R)")},
        {d * 10 + 1, QStringLiteral("Novák, Jan (D)")}, {20, QStringLiteral("Novák, Jan(R)")},
        {40, QStringLiteral("Novák, Jan(R)")}};
    EXPECT_EQ(jmena, ocekavane);
}

}  // namespace
