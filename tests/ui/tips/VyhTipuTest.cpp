// The user-tip summary: which tips count, one row per competition with its last season, the
// deletes with their records for the tips service, and the window with its footer.
#include "ui/FormRegistry.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"
#include "ui/tips/VyhTipu.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRadioButton>

namespace {

// Runs the tip summary, the group deletes and the window over a small database: two seasons of one
// competition, one season of another, and one tip group. SetUp builds it in dependency order,
// since seasons point to competitions and tips need the key of the group row. The tests store tips
// through tip(), then either collect them with SeberTipy and read the rows, or delete them and
// compare what is left in UserT with the records in delete.tmp. The chosen group lives in the
// session, outside the fixture, so it is put back afterwards.
class VyhTipuTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        savedTemplate_ = Ses().Choice.TipTemplate;
        liga = soutez(QStringLiteral("Ekstraklasa"));
        jaro = sezona(liga, QStringLiteral("Liga 2023"));
        podzim = sezona(liga, QStringLiteral("Liga 2024"));
        pohar = sezona(soutez(QStringLiteral("Puchar")), QStringLiteral("Puchar 2024"));
        alfa = addTeam(QStringLiteral("Alfa"), jaro);
        beta = addTeam(QStringLiteral("Beta"), jaro);
        // The key of the new row is kept because both the parameters and the stored own tips must
        // name the same group; otherwise the summary would find nothing.
        skupina = put(db(), "sktipu", {{"SkupinaTipu", "Moje"}}, "ID");
        p.Skupina = skupina;
        p.OdKdy = day(2024, 1, 1);
        p.DoKdy = day(2024, 12, 31);
    }
    void TearDown() override
    {
        Ses().Choice.TipTemplate = savedTemplate_;
        DataTest::TearDown();
    }
    int soutez(const QString& nazev) { return put(db(), "Sout", {{"Liga", 1}, {"Nazev", nazev}}, "Kod"); }
    // addSeason gets no competition, so the link is set afterwards. Without it jaro and podzim
    // would not fall under one competition and could not share a summary row.
    int sezona(int sout, const QString& nazev)
    {
        const int s = addSeason(301, nazev);
        db().exec(QStringLiteral("UPDATE Souteze SET Sout = ? WHERE \"Kod souteze\" = ?"), {sout, s});
        return s;
    }
    // A played tip of user u (own: group `skupina`, web users: -1).
    void tip(int s, const char* text, bool vyslo, double datum, int u = 0, int sazka = 1, bool odeslano = false)
    {
        // A new match for each tip keeps the rows apart, since a tip is found by user, group,
        // match and bet type. Vyslo comes from the caller and is not worked out from the match, so
        // a tip "2" can be stored as a hit here.
        const int z = addMatch(s, alfa, beta, datum, 1, 0);
        put(db(), "UserT", {{"U", u}, {"Sablona", u < 1 ? skupina : -1}, {"Zapas", z}, {"Sazka", sazka},
                            {"Tip", text}, {"Vyslo", vyslo}, {"Odehrano", true}, {"S", s}, {"D", alfa}, {"H", beta},
                            {"Dat", datum}, {"Odeslano", odeslano}});
    }
    // The pointer leads into the rows of s, so s has to outlive it. A competition without a row
    // gives nullptr.
    static const TSoucetTipu* radek(const TSouctyTipu& s, int kod)
    {
        for (const TSoucetTipu& r : s.Radky())
            if (r.Kod == kod)
                return &r;
        return nullptr;
    }
    // A file that cannot be opened reads as empty, so counting records gives 0 before the first
    // deletion.
    QByteArray smazane() const
    {
        QFile f(Ses().Folders.Data + QStringLiteral("/delete.tmp"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    TParametrySouhrnu p;
    int liga = 0, jaro = 0, podzim = 0, pohar = 0, alfa = 0, beta = 0, skupina = 0;

private:
    int savedTemplate_ = 0;
};

}  // namespace

TEST_F(VyhTipuTest, WhatCountsAndOneRowPerCompetition)
{
    tip(podzim, "1", true, day(2024, 9, 1));
    tip(jaro, "02", false, day(2024, 3, 1));
    tip(jaro, "12", true, day(2024, 3, 2));
    tip(jaro, "1", true, day(2024, 3, 3), 0, 2);      // own tip of odds type 2
    tip(jaro, "?", true, day(2024, 3, 4));            // counts nowhere
    tip(pohar, "0", false, day(2024, 5, 1), 7, 2);    // a web user's tip of any type
    tip(pohar, "2", true, day(2025, 2, 1));           // after the range
    const TSouctyTipu moje = SeberTipy(db(), p);
    // Puchar has no row: one of its tips belongs to a web user and the other lies after the range.
    ASSERT_EQ(moje.Radky().size(), 1u);
    const TSoucetTipu& r = moje.Radky()[0];
    EXPECT_EQ(r.Kod, liga);
    EXPECT_EQ(r.Nazev, QStringLiteral("Ekstraklasa"));
    // The September tip was stored first, so the season follows the date of the tips and not the
    // order of the rows.
    EXPECT_EQ(r.Sezona, podzim);  // the later season
    // Index 0 holds the totals: "1" and "12" hit, "02" missed. The bet type 2 tip and "?" are hits
    // too and would make it 4 if they counted.
    EXPECT_EQ(r.Plus[0], 2);
    EXPECT_EQ(r.Minus[0], 1);
    EXPECT_EQ(r.Plus[1], 1);   // "1"
    EXPECT_EQ(r.Minus[4], 1);  // "02"
    EXPECT_EQ(r.Plus[6], 1);   // "12"

    p.Moje = false;
    const TSouctyTipu web = SeberTipy(db(), p);
    ASSERT_EQ(web.Radky().size(), 1u);
    EXPECT_EQ(web.Radky()[0].Minus[3], 1);  // "0"
    p.Uzivatel = 8;
    // User 8 has no tips, which gives no rows at all rather than a row of zeros.
    EXPECT_TRUE(SeberTipy(db(), p).Radky().empty());
    p.Uzivatel = 7;
    EXPECT_EQ(SeberTipy(db(), p).Radky().size(), 1u);
}

TEST_F(VyhTipuTest, SeasonWithoutHomeAndAwayAndSeasonsEndingOnOneDay)
{
    db().exec(QStringLiteral("UPDATE Souteze SET Prostredi = 0 WHERE \"Kod souteze\" = ?"), {podzim});
    tip(jaro, "1", true, day(2024, 3, 1));
    tip(podzim, "2", true, day(2024, 3, 1));
    const TSouctyTipu s = SeberTipy(db(), p);
    const TSoucetTipu* r = radek(s, liga);
    ASSERT_NE(r, nullptr);
    // Both end on 1 March; the later row in date order (the higher match code) holds podzim.
    EXPECT_EQ(r->Sezona, podzim);
    EXPECT_EQ(r->Plus[0], 2);
    // Even the "1" of jaro is missing from the groups past the total, though only podzim was
    // switched: the setting works on the whole competition row.
    for (int g = 1; g < SkupinSouctu; ++g)
        EXPECT_EQ(r->Plus[size_t(g)], 0) << g;
}

TEST_F(VyhTipuTest, DeletesRecordSentTipsAndCleanUpEmptyOnes)
{
    put(db(), "Rozp", {{"Co", 1}, {"PakKod", 41}, {"Kod", 1}});
    tip(jaro, "1", true, day(2024, 3, 1), 0, 1, true);
    tip(pohar, "1", true, day(2024, 3, 2), 0, 1, true);
    tip(pohar, "1", true, day(2025, 3, 2), 0, 1, true);  // outside the range
    tip(jaro, "-", false, day(2024, 3, 3), 7, 1, true);
    tip(jaro, "", false, day(2024, 3, 4));
    SmazPrazdneTipy(db());
    EXPECT_EQ(count(QStringLiteral("UserT")), 3);
    // Both empty tips go, but only "-" had been sent, so one record is written.
    EXPECT_EQ(smazane().count("<game"), 1);
    // The competition code narrows the delete to Ekstraklasa; the result is the number of tips
    // removed.
    EXPECT_EQ(SmazTipySkupiny(db(), skupina, p.OdKdy, p.DoKdy, liga), 1);
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("S = ?"), {jaro}), 0);
    // Without a competition the whole range goes. The 2025 tip stays, and the file grows to 1 + 1
    // + 1 = 3 records.
    EXPECT_EQ(SmazTipySkupiny(db(), skupina, p.OdKdy, p.DoKdy), 1);
    EXPECT_EQ(count(QStringLiteral("UserT")), 1);
    EXPECT_EQ(smazane().count("<game"), 3);
    EXPECT_TRUE(smazane().endsWith(" />"));
}

TEST_F(VyhTipuTest, UnwritableDeletionFileKeepsEveryTip)
{
    // A folder of that name makes opening the file for writing fail.
    QDir(Ses().Folders.Data).mkdir(QStringLiteral("delete.tmp"));
    tip(jaro, "1", true, day(2024, 3, 1), 0, 1, true);
    tip(jaro, "1", true, day(2024, 3, 2));
    EXPECT_THROW(SmazTipySkupiny(db(), skupina, p.OdKdy, p.DoKdy), std::exception);
    // The tip that was never sent needs no record, yet it stays as well: the delete goes through
    // whole or not at all.
    EXPECT_EQ(count(QStringLiteral("UserT")), 2);
}

TEST_F(VyhTipuTest, WindowShowsTheSummaryAndItsDeletesMakeTheGroupCurrent)
{
    DialogResponder dialogs;
    tip(jaro, "1", true, day(2024, 3, 1));
    tip(jaro, "2", false, day(2024, 3, 2));
    tip(pohar, "10", true, day(2024, 4, 1));
    tip(jaro, "-", false, day(2024, 4, 2));
    Ses().Choice.TipTemplate = 1;
    TFVyhodnoceniTipu w;
    w.OdKdy->setDate(QDate(2024, 1, 1));
    w.DoKdy->setDate(QDate(2024, 12, 31));
    w.show();  // the clean-up, the groups and the users
    EXPECT_EQ(count(QStringLiteral("UserT")), 3);
    const int i = w.SeznamSablon->findData(skupina);
    ASSERT_GE(i, 0);
    w.SeznamSablon->setCurrentIndex(i);
    w.SeberTipy();
    const StringGrid& g = *w.Mrizka;
    // Header, two competitions and the footer.
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.cells(0, 0), QStringLiteral("Soutěž"));
    EXPECT_EQ(g.cells(0, 1), QStringLiteral("Puchar"));
    EXPECT_EQ(g.cells(3, 1), QStringLiteral("100%"));
    EXPECT_EQ(g.cells(7, 1), QStringLiteral("1"));  // "10+"
    EXPECT_EQ(g.cells(0, 2), QStringLiteral("Ekstraklasa"));
    EXPECT_EQ(g.cells(3, 2), QStringLiteral("50%"));
    EXPECT_EQ(g.objects(3, 2), jaro);
    EXPECT_EQ(g.cells(0, 3), QStringLiteral("--- celkem ---"));
    EXPECT_EQ(g.cells(1, 3), QStringLiteral("2"));
    // The footer works from the summed tips: 2 hits of 3 give 67%. The mean of the two rows would
    // be 75%.
    EXPECT_EQ(g.cells(3, 3), QStringLiteral("67%"));
    EXPECT_EQ(w.CBUsers->currentText(), QStringLiteral("- Všichni -"));
    w.grab().save(TestPicture(QStringLiteral("vyhtipu46.png")));

    // Sorting by the name keeps the footer last.
    w.Mrizka->sortByColumn(0, GridSortDirection::Descending);
    EXPECT_EQ(g.cells(0, 1), QStringLiteral("Puchar"));
    EXPECT_EQ(g.cells(0, 3), QStringLiteral("--- celkem ---"));
    // The column sorts by number: 50% comes before 100%, while as text "100%" would come first.
    w.Mrizka->sortByColumn(3, GridSortDirection::Ascending);
    EXPECT_EQ(g.cells(0, 1), QStringLiteral("Ekstraklasa"));
    EXPECT_EQ(g.cells(0, 3), QStringLiteral("--- celkem ---"));

    // Deleting the tips of the competition of row 1 (Ekstraklasa now): declined, then done.
    ASSERT_TRUE(w.Mrizka->setCurrentCell(0, 1));
    dialogs.expectMessage(QStringLiteral("Opravdu chcete vymazat tipy v soutěži \"Ekstraklasa\""), mrNo);
    w.BitBtn6Click();
    EXPECT_EQ(count(QStringLiteral("UserT")), 3);
    EXPECT_EQ(Ses().Choice.TipTemplate, 1);
    dialogs.expectMessage(QStringLiteral("Ekstraklasa"), mrOk);
    w.BitBtn6Click();
    // The two Ekstraklasa tips go and the Puchar one stays. The grid is filled again by the click
    // itself, and g reads the new content.
    EXPECT_EQ(count(QStringLiteral("UserT")), 1);
    EXPECT_EQ(Ses().Choice.TipTemplate, skupina);
    EXPECT_EQ(g.cells(0, 1), QStringLiteral("Puchar"));
    dialogs.expectMessage(QStringLiteral("Opravdu chcete vymazat všechny tipy v období"), mrOk);
    w.BitBtn5Click();
    EXPECT_EQ(count(QStringLiteral("UserT")), 0);
    // With no tips left one row still stands between the header and the footer.
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.cells(0, 2), QStringLiteral("--- celkem ---"));
}
