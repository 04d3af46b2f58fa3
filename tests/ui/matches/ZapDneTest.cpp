// The special odds list, the match notes window and the team search.
#include "support/DialogResponder.h"
#include "support/OddsData.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/DataSchema.h"
#include "ui/matches/Najit.h"
#include "ui/matches/ZapDne.h"
#include "platform/db/Error.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

// Covers the list of coming matches with special odds, the note window and the team search, with
// rows put straight into the database and the windows' methods called directly. The note tests
// follow the text down to the packed Koment field, because the note shares that field with set
// scores and a place. What the windows show depends on choices in the session, such as the current
// bookmaker and the separate tennis table, so these are set before loading. The fixture's now()
// falls on 15 March 2025, from which the expected dates follow.
class ZapDneTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        kancl = addBookmaker(QStringLiteral("Tipsport"));
        Ses().Choice.TedKancl = kancl;
    }
    void TearDown() override
    {
        Ses().Choice.TenisSamost = false;
        OddsTest::TearDown();
    }
    // Left at 0, k means the Tipsport entry from SetUp, which is also the session's current
    // bookmaker.
    void special(int match, int typ, double kdy, int k = 0)
    {
        put(db(), "SpKurs", {{"Zapas", match}, {"Kancelar", k ? k : kancl}, {"Typ", typ}, {"Tip", 1}, {"Kdy", kdy},
                             {"Kurs", 2.0}, {"D", home}});
    }
    QStringList rows(const TFZapDne& w) const
    {
        QStringList r;
        for (int i = 0; i < w.SeznamK->rowCount(); ++i)
            r << QStringList{w.SeznamK->cells(0, i), w.SeznamK->cells(2, i), w.SeznamK->cells(3, i),
                             w.SeznamK->cells(4, i)}
                     .join(QLatin1Char('|'));
        return r;
    }
    int kancl = 0;
};

TEST_F(ZapDneTest, FreshSpecialOddsBringComingMatchesInAndAllAreCounted)
{
    const double dnes = std::floor(now());
    const int coming = addMatch(season, home, away, dnes + 1);
    special(coming, 1, dnes - 7.5);   // too old to bring it in, counted once it is in
    special(coming, 2, dnes - 2);
    // Another bookmaker's odds do not add to the count: the two Tipsport rows, 7.5 and 2 days old,
    // make the 2 expected below.
    special(coming, 3, dnes - 1, addBookmaker(QStringLiteral("Jiná")));
    const int stale = addMatch(season, away, home, dnes + 2);
    // These odds are the only ones here and 7.5 days old, so the match stays out although it is
    // still to come.
    special(stale, 1, dnes - 7.5);
    const int past = addMatch(season, away, home, dnes - 1);
    // Fresh odds do not bring in a match whose day is past.
    special(past, 1, dnes - 1);
    TFZapDne w;
    w.NactiZapasyDne();
    // The teams in the special odds' own order: D is the home team here.
    EXPECT_EQ(rows(w), QStringList{QStringLiteral("16.3.|Domácí - Hosté|Tipsport|2")});
    EXPECT_EQ(w.SeznamK->objects(0, 0), coming);
}

TEST_F(ZapDneTest, NoMatchesSaysSo)
{
    TFZapDne w;
    w.NactiZapasyDne();
    EXPECT_EQ(w.SeznamK->rowCount(), 1);
    EXPECT_EQ(w.SeznamK->cells(1, 0), QStringLiteral("Žádné zápasy"));
}

class ZapPoznTest : public OddsTest {};

TEST_F(ZapPoznTest, SavedNoteKeepsSetScoresAndPlace)
{
    const int m = addMatch(season, home, away, now());
    TVyslTenis sets;
    sets.Pocet = 2;
    sets.Co[0] = 61;
    sets.Co[1] = 46;
    // The window edits the note alone, so saving has to write the sets and the place 7 back
    // unchanged along with it.
    db().exec(QStringLiteral("UPDATE Zapasy SET Koment = ? WHERE KodZapasu = ?"),
              {WriteMatchBlob(sets, QStringLiteral("staré"), 7), m});
    TFZapPozn w;
    w.UkazPoznamku(m);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.M->toPlainText(), QStringLiteral("staré"));
    EXPECT_TRUE(w.Caption().startsWith(QStringLiteral("Domácí - Hosté, ")));
    w.M->setPlainText(QStringLiteral("nové\ndruhý řádek"));
    w.BitBtn1Click();
    EXPECT_FALSE(w.isVisible());
    TVyslTenis s2;
    QString note;
    int misto = 0;
    ReadMatchBlob(db().scalar(QStringLiteral("SELECT Koment FROM Zapasy WHERE KodZapasu = ?"), {m}).toByteArray(), s2,
                  note, misto);
    EXPECT_EQ(note, QStringLiteral("nové\ndruhý řádek"));
    EXPECT_EQ(misto, 7);
    ASSERT_EQ(s2.Pocet, 2);
    EXPECT_EQ(s2.Co[0], 61);
    EXPECT_EQ(s2.Co[1], 46);
}

TEST_F(ZapPoznTest, FailedSaveKeepsTheWindowAndItsText)
{
    const int m = addMatch(season, home, away, now());
    TFZapPozn w;
    w.UkazPoznamku(m);
    w.M->setPlainText(QStringLiteral("rozepsané"));
    // The hook runs before the record is posted, so throwing here makes the save fail. It is
    // cleared below because the table object belongs to the fixture's data, not to this window.
    data->XTabZapas.beforePost = [](zdb::Table&) { throw zdb::DbError(zdb::DbError::ReadOnly, QStringLiteral("jen ke čtení")); };
    {
        DialogResponder r;
        r.expectMessage(QStringLiteral("Poznámku se nepodařilo uložit."));
        w.BitBtn1Click();
    }
    data->XTabZapas.beforePost = nullptr;
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.M->toPlainText(), QStringLiteral("rozepsané"));
    w.Close();
}

TEST_F(ZapPoznTest, TennisMatchKeptApartIsFoundAfterTheSwitchAndMissingMatchCloses)
{
    EnsureSchemaTable(db(), QStringLiteral("ZapasT"));
    Ses().Choice.TenisSamost = true;
    // The match is put into ZapasT alone, so its note can appear only if the window has moved
    // XTabZapas to that table.
    put(db(), "ZapasT", {{"KodZapasu", 800000123}, {"Datum", now()}, {"KodDom", home}, {"KodHos", away},
                         {"Koment", WriteMatchBlob(TVyslTenis(), QStringLiteral("tenis"), 0)}});
    TFZapPozn w;
    w.UkazPoznamku(800000123);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.M->toPlainText(), QStringLiteral("tenis"));
    EXPECT_EQ(data->XTabZapas.tableName().toLower(), QStringLiteral("zapast"));
    // No match has this code, and the open window must close rather than go on showing the
    // previous note.
    w.UkazPoznamku(424242);
    EXPECT_FALSE(w.isVisible());
    // ZapPoznTest has no teardown of its own, so the test puts the session choice back itself.
    Ses().Choice.TenisSamost = false;
}

// ---- find a team ----------------------------------------------------------------------------

class NajitTest : public OddsTest {
protected:
    QStringList found(const TFNajit& w) const
    {
        QStringList r;
        for (int i = 0; i < w.CBVybrane->count(); ++i)
            r << w.CBVybrane->itemText(i);
        return r;
    }
};

TEST_F(NajitTest, SearchIsLiteralAndIgnoresLetterCase)
{
    put(db(), "SESKUPEN", {{"Kod seskupeni", 2}, {"Nazev", QStringLiteral("Bundesliga")}, {"KSport", 1}});
    const int hertha = addTeam(QStringLiteral("Hertha BERLIN"));
    put(db(), "TYMSESK", {{"Kod", 901}, {"TYM", QStringLiteral("Union Berlin")}, {"Seskupeni", 2}});
    // The same name in two groupings gives two entries, told apart by the grouping in brackets.
    put(db(), "TYMSESK", {{"Kod", 902}, {"TYM", QStringLiteral("Hertha BERLIN")}, {"Seskupeni", 2}});
    addTeam(QStringLiteral("100% O'Brien_1"));
    addTeam(QStringLiteral("Sparta"));
    TFNajit w;
    w.NajdiTym(QStringLiteral("berlin"));
    const QStringList r = found(w);
    EXPECT_EQ(r.size(), 3);
    EXPECT_TRUE(r.contains(QStringLiteral("Hertha BERLIN (%1)").arg(GroupingName(Ses(), TeamGrouping(Ses(), hertha)))));
    EXPECT_TRUE(r.contains(QStringLiteral("Hertha BERLIN (Bundesliga)")));
    EXPECT_TRUE(r.contains(QStringLiteral("Union Berlin (Bundesliga)")));
    w.NajdiTym(QStringLiteral("o'brien"));
    EXPECT_EQ(found(w).size(), 1);
    w.NajdiTym(QStringLiteral("%"));
    EXPECT_EQ(found(w).size(), 1);
    w.NajdiTym(QStringLiteral("n_1"));
    EXPECT_EQ(found(w).size(), 1);
    // As a wildcard the underscore would let a_t match the "art" in Sparta, so the empty list
    // shows that it is taken literally.
    w.NajdiTym(QStringLiteral("a_t"));
    EXPECT_TRUE(found(w).isEmpty());
}

TEST_F(NajitTest, PreviousAndNextMatchAroundNow)
{
    const double dnes = std::floor(now());
    const int last = addMatch(season, away, home, dnes - 3, 1, 2);
    // Ten days back, so the match three days ago is nearer and must be the previous one.
    addMatch(season, away, home, dnes - 10, 0, 0);
    TFNajit w;
    w.NajdiOTymu(home);
    EXPECT_EQ(w.Blok[0].Zapas->text(), QStringLiteral("---"));
    EXPECT_EQ(w.Blok[0].Zapas->property("Tag").toInt(), 0);
    EXPECT_EQ(w.Blok[1].Zapas->text(), QStringLiteral("12.3.2025 Hosté - Domácí 1:2"));
    EXPECT_EQ(w.Blok[1].Zapas->property("Tag").toInt(), last);
    EXPECT_EQ(w.Blok[1].Nadpis->property("Tag").toInt(), away);
    // A match later today is both the next and the previous one; without draw odds two numbers.
    const int later = addMatch(season, home, away, dnes);
    // Times are fractions of a day: 0.9 is 21:36.
    db().exec(QStringLiteral("UPDATE Zapasy SET Cas = ? WHERE KodZapasu = ?"), {0.9, later});
    // The assignment inside the call also makes the new bookmaker the current one, so its odds are
    // the ones shown. The 0 for the draw leaves just two numbers.
    addOdds(later, Ses().Choice.TedKancl = addBookmaker(QStringLiteral("Tipsport")), 1, now() - 1, odds(1.5, 0, 2.6));
    w.NajdiOTymu(home);
    EXPECT_EQ(w.Blok[0].Zapas->property("Tag").toInt(), later);
    EXPECT_EQ(w.Blok[1].Zapas->property("Tag").toInt(), later);
    EXPECT_EQ(w.Blok[0].Kurzy->text(), QStringLiteral("1,50 - 2,60"));
}
