/*
 * Exercises the data side of the groupings editor: marking members inactive, numbering derby
 * groups, writing the derby file and finding a member's season. The first two work on the open
 * member table from members(), narrowed to the fixture's grouping, and the results are read back
 * by SQL. The others take the session and look at the whole database or at one member code.
 */
#include "domain/competitions/SeskupeniDataFixture.h"
#include "domain/competitions/ZadSeskuData.h"

#include "store/Session.h"

#include <QFile>

namespace {

TEST_F(SeskupeniData, InactiveAfterMonthsTimesThirtyDays)
{
    const double today = day(2025, 3, 1);
    const int a = member(QStringLiteral("A"));
    const int b = member(QStringLiteral("B"));
    const int c = member(QStringLiteral("C"));
    // Six months make 6 * 30 = 180 days. A season 179 days back keeps A active, while one exactly
    // 180 days back is already too old for B.
    playedDaysAgo(a, today, 179);
    playedDaysAgo(b, today, 180);
    playedDaysAgo(b, today, 400);
    // A starts as inactive so that the call has to switch it on again. With B and C going the
    // other way, all three rows change.
    db().exec(QStringLiteral("UPDATE TYMSESK SET Aktivni = 0 WHERE Kod = ?"), {a});
    EXPECT_EQ(OznacNeaktivni(session(), members(), 6, today), 3);
    auto aktivni = [&](int kod) { return db().scalar(QStringLiteral("SELECT Aktivni FROM TYMSESK WHERE Kod = ?"), {kod}).toBool(); };
    EXPECT_TRUE(aktivni(a));
    EXPECT_FALSE(aktivni(b));
    EXPECT_FALSE(aktivni(c));  // in no season
}

TEST_F(SeskupeniData, DerbyGroupsFromNationalities)
{
    // A nationality takes over a derby number one of its members already has; otherwise it gets a
    // new one. In the second case SVK keeps 4 and CZE gets 5, one above the highest in use. In the
    // first no number is in use, so they start at 1.
    struct Case { QList<std::pair<int, int>> in; QList<int> out; };
    // (nationality, derby) in list order; CZE 1, SVK 2, POL 3.
    const QList<Case> cases = {
        {{{1, 0}, {2, 0}, {1, 0}, {3, 0}}, {1, 2, 1, 3}},
        {{{1, 0}, {2, 4}, {2, 0}}, {5, 4, 4}},
        {{{0, 7}, {1, 0}, {1, 5}}, {7, 5, 5}},  // without a nationality the number stays
    };
    int round = 0;
    for (const Case& c : cases) {
        // The cases share one grouping, so members of the previous round would otherwise take part
        // in the numbering.
        db().exec(QStringLiteral("DELETE FROM TYMSESK"));
        QList<int> kody;
        // Names start with A, B, C and so on, because the table is walked by name and the expected
        // numbers depend on that order.
        for (int i = 0; i < c.in.size(); ++i)
            kody.append(member(QStringLiteral("%1%2").arg(QChar('A' + i)).arg(round), c.in[i].first, c.in[i].second));
        DerbyZNarodnosti(members());
        QList<int> got;
        for (int k : kody)
            got.append(derby(k));
        EXPECT_EQ(got, c.out) << "case " << round;
        ++round;
    }
}

TEST_F(SeskupeniData, DerbyFileListsEveryGroupInCp1250)
{
    const int g3 = addGrouping(QStringLiteral("Čechy"), fotbal);
    const int g9 = addGrouping(QStringLiteral("Morava"), fotbal);
    // The expected bytes put Čechy before Morava, so the codes must rise in the same order.
    ASSERT_LT(g3, g9);
    put(db(), "TYMSESK", {{"TYM", QStringLiteral("Baník")}, {"Seskupeni", g3}, {"Derby", 2}}, "Kod");
    put(db(), "TYMSESK", {{"TYM", QStringLiteral("Opava")}, {"Seskupeni", g3}, {"Derby", 0}}, "Kod");
    put(db(), "TYMSESK", {{"TYM", QStringLiteral("Hradec")}, {"Seskupeni", g9}, {"Derby", 1}}, "Kod");
    put(db(), "TYMSESK", {{"TYM", QStringLiteral("Sirotek")}, {"Seskupeni", 4444}, {"Derby", 3}}, "Kod");
    const QString path = SouborDerby(session());
    EXPECT_TRUE(path.startsWith(session().Folders.Data));
    ASSERT_TRUE(UlozDerby(session(), path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The literal is split after \xC8 because the compiler would read the following "ec" as more
    // hex digits. Opava with derby 0 is left out, the fixture's own grouping has no members and
    // gets no heading, and Sirotek's unknown grouping gets a heading with an empty name.
    const QByteArray expected = QByteArray("-\t\xC8") + "echy\r\n2\tBan\xEDk\r\n-\tMorava\r\n1\tHradec\r\n-\t\r\n3\tSirotek\r\n";
    EXPECT_EQ(f.readAll(), expected);
}

TEST_F(SeskupeniData, DerbyFileThatCannotBeWrittenSaysWhy)
{
    QString chyba;
    // The folder chybi is not there, and opening a file for writing does not create folders.
    EXPECT_FALSE(UlozDerby(session(), folder() + QStringLiteral("/chybi/derby.der"), &chyba));
    EXPECT_FALSE(chyba.isEmpty());
}

TEST_F(SeskupeniData, FirstSeasonOfAMemberIsFound)
{
    const int kod = member(QStringLiteral("Slavia"));
    QString name;
    EXPECT_FALSE(NajdiVSoutezichTym(session(), kod, false, {}, name));
    put(db(), "Tymy", {{"Soutez", 424242}, {"KodTymu", kod}});  // a season that is gone
    EXPECT_FALSE(NajdiVSoutezichTym(session(), kod, false, {}, name));
    const int s = addSeason(fotbal, QStringLiteral("Pohár"));
    put(db(), "Tymy", {{"Soutez", s}, {"KodTymu", kod}});
    EXPECT_TRUE(NajdiVSoutezichTym(session(), kod, false, {}, name));
    EXPECT_EQ(name, QStringLiteral("Pohár"));
}

}  // namespace
