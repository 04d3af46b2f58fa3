#include "domain/competitions/SeasonFixture.h"
#include "ui/competitions/ZadSesku.h"

#include "platform/db/Table.h"
#include "store/Session.h"
#include "support/DialogResponder.h"

#include <QFile>
#include <memory>

namespace {

class SeskupeniData : public SeasonFixture {
protected:
    void SetUp() override
    {
        SeasonFixture::SetUp();
        sesk = addGrouping(QStringLiteral("Hráči"), tenis);
        db().exec(QStringLiteral("UPDATE SESKUPEN SET Hraci = 1 WHERE \"Kod seskupeni\" = ?"), {sesk});
    }
    void TearDown() override
    {
        t.reset();
        SeasonFixture::TearDown();
    }
    // The members of the grouping in list order (ISeskup: by name).
    zdb::Table& members()
    {
        t = std::make_unique<zdb::Table>(&db(), QStringLiteral("TYMSESK"));
        t->open();
        t->setIndexName(QStringLiteral("ISeskup"));
        t->setRange({sesk}, {sesk});
        return *t;
    }
    int member(const QString& name, int narodnost = 0, int derby = 0)
    {
        return put(db(), "TYMSESK",
                   {{"TYM", name}, {"Seskupeni", sesk}, {"Narodnost", narodnost}, {"Derby", derby}, {"Aktivni", true}},
                   "Kod");
    }
    int derby(int kod)
    {
        return db().scalar(QStringLiteral("SELECT Derby FROM TYMSESK WHERE Kod = ?"), {kod}).toInt();
    }
    // A season that started `daysAgo` days before `today`.
    void playedDaysAgo(int kod, double today, int daysAgo)
    {
        const int s = addSeason(tenis, QStringLiteral("Turnaj %1").arg(daysAgo));
        setSeason(s, "ZadatDatum", true);
        setSeason(s, "NeZapasy", false);
        setSeason(s, "MinDatum", today - daysAgo);
        put(db(), "Tymy", {{"Soutez", s}, {"KodTymu", kod}});
    }

    std::unique_ptr<zdb::Table> t;
    int sesk = 0;
};

TEST_F(SeskupeniData, InactiveAfterMonthsTimesThirtyDays)
{
    const double today = day(2025, 3, 1);
    const int a = member(QStringLiteral("A"));
    const int b = member(QStringLiteral("B"));
    const int c = member(QStringLiteral("C"));
    playedDaysAgo(a, today, 179);
    playedDaysAgo(b, today, 180);
    playedDaysAgo(b, today, 400);
    db().exec(QStringLiteral("UPDATE TYMSESK SET Aktivni = 0 WHERE Kod = ?"), {a});
    EXPECT_EQ(OznacNeaktivni(members(), 6, today), 3);
    auto aktivni = [&](int kod) { return db().scalar(QStringLiteral("SELECT Aktivni FROM TYMSESK WHERE Kod = ?"), {kod}).toBool(); };
    EXPECT_TRUE(aktivni(a));
    EXPECT_FALSE(aktivni(b));
    EXPECT_FALSE(aktivni(c));  // in no season
}

TEST_F(SeskupeniData, DerbyGroupsFromNationalities)
{
    struct Case { QList<std::pair<int, int>> in; QList<int> out; };
    // (nationality, derby) in list order; CZE 1, SVK 2, POL 3.
    const QList<Case> cases = {
        {{{1, 0}, {2, 0}, {1, 0}, {3, 0}}, {1, 2, 1, 3}},
        {{{1, 0}, {2, 4}, {2, 0}}, {5, 4, 4}},
        {{{0, 7}, {1, 0}, {1, 5}}, {7, 5, 5}},  // without a nationality the number stays
    };
    int round = 0;
    for (const Case& c : cases) {
        db().exec(QStringLiteral("DELETE FROM TYMSESK"));
        QList<int> kody;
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
    ASSERT_LT(g3, g9);
    put(db(), "TYMSESK", {{"TYM", QStringLiteral("Baník")}, {"Seskupeni", g3}, {"Derby", 2}}, "Kod");
    put(db(), "TYMSESK", {{"TYM", QStringLiteral("Opava")}, {"Seskupeni", g3}, {"Derby", 0}}, "Kod");
    put(db(), "TYMSESK", {{"TYM", QStringLiteral("Hradec")}, {"Seskupeni", g9}, {"Derby", 1}}, "Kod");
    put(db(), "TYMSESK", {{"TYM", QStringLiteral("Sirotek")}, {"Seskupeni", 4444}, {"Derby", 3}}, "Kod");
    const QString path = SouborDerby();
    EXPECT_TRUE(path.startsWith(Ses().Folders.Data));
    ASSERT_TRUE(UlozDerby(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray expected = QByteArray("-\t\xC8") + "echy\r\n2\tBan\xEDk\r\n-\tMorava\r\n1\tHradec\r\n-\t\r\n3\tSirotek\r\n";
    EXPECT_EQ(f.readAll(), expected);
}

TEST_F(SeskupeniData, DerbyFileThatCannotBeWrittenSaysWhy)
{
    QString chyba;
    EXPECT_FALSE(UlozDerby(folder() + QStringLiteral("/chybi/derby.der"), &chyba));
    EXPECT_FALSE(chyba.isEmpty());
}

TEST_F(SeskupeniData, DeletionGuardsNameWhatHoldsTheMember)
{
    const int s = addSeason(fotbal, QStringLiteral("Liga 2024"));
    const int kod = member(QStringLiteral("Slavia"));
    struct Case { const char* sql; QString message; };
    const QList<Case> cases = {
        {"INSERT INTO Tymy (Soutez, KodTymu) VALUES (?1, ?2)", QStringLiteral("ze soutěže \"Liga 2024\"")},
        {"INSERT INTO Poradi (Soutez, KodTymu) VALUES (?1, ?2)", QStringLiteral("ze soutěže \"Liga 2024")},
        {"INSERT INTO Zebricek (Serie, KodTymu) VALUES (?1, ?2)", QStringLiteral("ze žebříčku.")},
    };
    for (const Case& c : cases) {
        for (const char* table : {"Tymy", "Poradi", "Zebricek"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        db().exec(QString::fromLatin1(c.sql), {s, kod});
        DialogResponder dialogs;
        dialogs.expectMessage(QStringLiteral("Chcete opravdu smazat \"Slavia\""), mrYes);
        dialogs.expectMessage(QStringLiteral("Nejdříve musíte vymazat tým \"Slavia\" ") + c.message);
        EXPECT_FALSE(MuzeSmazatClena(kod, QStringLiteral("Slavia"), false, true)) << c.sql;
    }
    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("Chcete opravdu smazat"), mrNo);
    EXPECT_FALSE(MuzeSmazatClena(kod, QStringLiteral("Slavia"), false, true));
    db().exec(QStringLiteral("DELETE FROM Zebricek"));
    EXPECT_TRUE(MuzeSmazatClena(kod, QStringLiteral("Slavia"), false, false));
}

TEST_F(SeskupeniData, PlayerInAPairKeepsBothWhenThePairIsKept)
{
    const int hrac = member(QStringLiteral("Novák"));
    const int druhy = member(QStringLiteral("Dvořák"));
    const int par = member(QStringLiteral("Novák / Dvořák"));
    put(db(), "Ctyrhry", {{"KodDvojky", par}, {"Prvni", druhy}, {"Druhy", hrac}});
    {
        DialogResponder dialogs;
        dialogs.expectMessage(QStringLiteral("Hráč je zapsán ve dvojici"), mrNo);
        dialogs.expectMessage(QStringLiteral("Nejprve je nutno odstranit pár"));
        EXPECT_FALSE(MuzeSmazatClena(hrac, QStringLiteral("Novák"), true, false));
    }
    EXPECT_EQ(count(QStringLiteral("Ctyrhry")), 1);
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Kod = ?"), {par}), 1);
    {
        DialogResponder dialogs;
        dialogs.expectMessage(QStringLiteral("Hráč je zapsán ve dvojici"), mrOk);
        EXPECT_TRUE(MuzeSmazatClena(hrac, QStringLiteral("Novák"), true, false));
    }
    EXPECT_EQ(count(QStringLiteral("Ctyrhry")), 0);
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Kod = ?"), {par}), 0);
}

TEST_F(SeskupeniData, FirstSeasonOfAMemberIsFound)
{
    const int kod = member(QStringLiteral("Slavia"));
    QString name;
    EXPECT_FALSE(NajdiVSoutezichTym(kod, false, {}, name));
    put(db(), "Tymy", {{"Soutez", 424242}, {"KodTymu", kod}});  // a season that is gone
    EXPECT_FALSE(NajdiVSoutezichTym(kod, false, {}, name));
    const int s = addSeason(fotbal, QStringLiteral("Pohár"));
    put(db(), "Tymy", {{"Soutez", s}, {"KodTymu", kod}});
    EXPECT_TRUE(NajdiVSoutezichTym(kod, false, {}, name));
    EXPECT_EQ(name, QStringLiteral("Pohár"));
}

}  // namespace
