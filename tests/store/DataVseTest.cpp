// The data module: match details, table events, display names, saving a window's tables.
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "store/Nastaveni.h"
#include "support/TestData.h"
#include "store/Session.h"

#include <QObject>
#include <gtest/gtest.h>

// ---- match details ----

TEST(DetZapasu, UnpackAndPackTable)
{
    // Each row pairs a packed number with the fields it must unpack to. Rows 1, 2, 4 and 128 set
    // one flag each; rows 8, 16 and 24 set the two tip bits, which stand for tips 1, 3 and 5. The
    // last two rows mix them: 151 = 1 + 2 + 4 + 16 + 128 gives every flag and tip 3, and 159 adds
    // 8, so the tip becomes 5.
    struct Case { int dz; bool kont, neut, odl, roz; int tip; };
    const Case cases[] = {
        {0, false, false, false, false, 0},
        {1, true, false, false, false, 0},
        {2, false, true, false, false, 0},
        {4, false, false, true, false, 0},
        {128, false, false, false, true, 0},
        {8, false, false, false, false, 1},
        {16, false, false, false, false, 3},
        {24, false, false, false, false, 5},
        {151, true, true, true, true, 3},
        {159, true, true, true, true, 5},
    };
    Session session;
    TData d(session);
    for (const Case& c : cases) {
        // Made anew for each row, so a flag left over from the previous row cannot satisfy an
        // expectation.
        TDetZapas det;
        d.ZiskejDetZapasu(c.dz, det);
        EXPECT_EQ(det.Kontumace, c.kont) << c.dz;
        EXPECT_EQ(det.Neutralni, c.neut) << c.dz;
        EXPECT_EQ(det.Odlozeno, c.odl) << c.dz;
        EXPECT_EQ(det.Rozehrano, c.roz) << c.dz;
        EXPECT_EQ(det.SpravnyTip, c.tip) << c.dz;
        // Packs the very struct just unpacked, so a row added to the table must be built from bits
        // that survive the round trip.
        EXPECT_EQ(d.UlozDetZapasu(det), c.dz) << c.dz;
    }
}

// Covers stray input in both directions. Unpacking 32 + 64 + 256 + 24 must read like plain 24: no
// flag and tip 5. Packing a tip that has no bit pattern must add no bits at all.
TEST(DetZapasu, OnlyTheKnownBitsCount)
{
    Session session;
    TData d(session);
    TDetZapas det;
    // Bits 5 and 6 and the high byte carry nothing here.
    d.ZiskejDetZapasu(32 | 64 | 256 | 24, det);
    EXPECT_FALSE(det.Kontumace || det.Neutralni || det.Odlozeno || det.Rozehrano);
    EXPECT_EQ(det.SpravnyTip, 5);

    TDetZapas all;
    all.Kontumace = all.Neutralni = all.Odlozeno = all.Rozehrano = true;
    all.SpravnyTip = 3;
    // 1 + 2 + 4 + 128 for the four flags and 16 for tip 3.
    EXPECT_EQ(d.UlozDetZapasu(all), 151);
    // Tips 1, 3 and 5 are the ones with bits of their own. Even, negative and large values pack to
    // 0 like "no tip", without an error and without touching the flag bits.
    for (int other : {2, 4, 6, -1, 99}) {
        TDetZapas x;
        x.SpravnyTip = other;
        EXPECT_EQ(d.UlozDetZapasu(x), 0) << other;
    }
}

// The text puts its parts together without separators in a fixed order: Kont., (Odl), (NH).
// Rozehrano and the tip leave no trace in it, so a match with just those set gives an empty text.
TEST(DetZapasu, NoteText)
{
    Session session;
    TData d(session);
    // The arguments follow the order of the text, with Odlozeno before Neutralni. The rows of the
    // packing table above have these two the other way round, so copying values across would swap
    // them.
    auto text = [&](bool kont, bool odl, bool neut, bool roz, int tip) {
        TDetZapas x;
        x.Kontumace = kont;
        x.Odlozeno = odl;
        x.Neutralni = neut;
        x.Rozehrano = roz;
        x.SpravnyTip = tip;
        return d.VratTXTDetZapasu(x);
    };
    EXPECT_EQ(text(true, true, true, true, 5), QStringLiteral("Kont.(Odl)(NH)"));
    EXPECT_EQ(text(false, false, false, true, 0), QString());
    EXPECT_EQ(text(false, false, false, false, 5), QString());
    EXPECT_EQ(text(true, false, true, false, 0), QStringLiteral("Kont.(NH)"));
    EXPECT_EQ(text(false, true, false, false, 0), QStringLiteral("(Odl)"));
}

// Builds the module on a bare session, without the database fixture. These calls must therefore
// give their fixed answers while no database is connected: true for the change checks, empty for
// the names.
TEST(DataModule, MethodsWithoutEffect)
{
    Session session;
    TData d(session);
    EXPECT_TRUE(d.BylaZmenaZapasu(1, 2, 45000));
    EXPECT_TRUE(d.BylaZmenaVSoutezi(1, 45000));
    EXPECT_TRUE(d.VratSportKodPismeneCZE(301, 1).isEmpty());
    EXPECT_TRUE(d.VratTymCZE(5, 1).isEmpty());
    EXPECT_TRUE(d.VratSoutezCZE(5, 1).isEmpty());
    EXPECT_TRUE(d.VratSkupinuCZE(5, 1).isEmpty());
    // Cleared first, so that the expectation after the call proves that VymazDuplicitniZapasy
    // itself sets the flag.
    session.Settings.SpustenyDuplicity = false;
    d.VymazDuplicitniZapasy();
    EXPECT_TRUE(session.Settings.SpustenyDuplicity);
    EXPECT_FALSE(d.Connected());
    // The mode flags start switched off. NeSkup, for one, changes what a new group row is filled
    // with, as NewRowsTakeTheirDefaults shows, so a different starting value would alter ordinary
    // inserts.
    EXPECT_FALSE(d.NeSkup || d.NeSoutBF || d.ZmenTab || d.JenHladinu || d.NeSpec);
}

// Both functions are static and work on the text alone, so neither a session nor a table is
// needed. A text without a rule of its own comes back unchanged.
TEST(DataModule, DisplayNamesOfStoredTexts)
{
    // The match is exact, including case: "Teletip" is translated while "teletip" passes through.
    const std::pair<const char*, const char*> bookmakers[] = {
        {"Teletip", "Synot Tip"},     {"BetAndWin", "bwin"},     {"Terno", "Fortuna SK"},
        {"Profesjonal", "Fortuna PL"}, {"TipTipTip", "Startip"}, {"Doxx", "Tipsport SK"},
        {"Tipsport", "Tipsport"},     {"teletip", "teletip"},
    };
    for (const auto& [stored, shown] : bookmakers)
        EXPECT_EQ(TData::ZobrazenyNazevKancelare(QString::fromUtf8(stored)), QString::fromUtf8(shown)) << stored;

    // The sign decides the side of the colon: minus puts the number first ("H -1" becomes "1:0"),
    // plus puts it second ("AH +0,5" becomes "0:0,5"). The space belongs to the pattern, so "H-1"
    // is left alone.
    const std::pair<const char*, const char*> types[] = {
        {"H -1", "1:0"},
        {"H +2", "0:2"},
        {"AH -1,5", "1,5:0"},
        {"AH +0,5", "0:0,5"},
        {"H -12345678901234", "1234567890:0"},   // ten characters at most
        {"1.G min. -27/28+/ -", "1.G min. -27/-/28+"},
        {"X No Bet", "0 vrací"},
        {"1 No Bet", "1 vrací"},
        {"2 No Bet", "2 vrací"},
        {"Vítěz zápasu", "Vítěz zápasu"},
        {"H-1", "H-1"},
    };
    for (const auto& [stored, shown] : types)
        EXPECT_EQ(TData::ZobrazenyTypKurzu(QString::fromUtf8(stored)), QString::fromUtf8(shown)) << stored;
}

// ---- with a database ----

class DataModuleTest : public DataTest {};

TEST_F(DataModuleTest, ConnectsBothFoldersAndFindsTheSeededRows)
{
    EXPECT_TRUE(data->Connected());
    EXPECT_EQ(data->DBZon.folder(), tablesFolder());
    EXPECT_EQ(data->DBTikety.folder(), ticketsFolder());
    data->TabSporty.open();
    // findKey compares its values with the fields of the current index, so the index has to be
    // chosen before looking for a sport by code.
    data->TabSporty.setIndexName(QStringLiteral("IKod"));
    ASSERT_TRUE(data->TabSporty.findKey({301}));
    EXPECT_EQ(data->TabSporty.field(QStringLiteral("Sport")).asString(), QStringLiteral("Fotbal"));
    data->TabTik.open();
    EXPECT_TRUE(data->TabTik.isEmpty());
    // The owner decides whose tables SaveDataInForm saves. A module table with another owner would
    // be left out when the module itself is passed.
    for (zdb::Table* t : data->Tables())
        EXPECT_EQ(t->owner(), data);
}

// A field has two readings: text() goes through the display handler and asString() gives what is
// stored. Code that compares or saves values needs the stored one, because the shown name "Synot
// Tip" does not occur in the row.
TEST_F(DataModuleTest, ShownNamesThroughTheTables)
{
    data->DBZon.exec(QStringLiteral("INSERT INTO Kancelare (Kod, Kancelar) VALUES (1, 'Teletip'), (2, 'Tipsport')"));
    data->DBZon.exec(QStringLiteral("INSERT INTO TypKurz (Kod, TypKurzu) VALUES (2, 'H -1'), (3, 'AH +0,5'), (4, 'X No Bet')"));

    zdb::Table& k = data->TabKancelare;
    // The handler survives closing and opening the table again.
    k.open();
    k.close();
    k.open();
    k.setIndexName(QStringLiteral("IKod"));
    ASSERT_TRUE(k.findKey({1}));
    EXPECT_EQ(k.field(QStringLiteral("Kancelar")).text(), QStringLiteral("Synot Tip"));
    EXPECT_EQ(k.field(QStringLiteral("Kancelar")).asString(), QStringLiteral("Teletip"));
    ASSERT_TRUE(k.findKey({2}));
    EXPECT_EQ(k.field(QStringLiteral("Kancelar")).text(), QStringLiteral("Tipsport"));

    zdb::Table& t = data->TabTypK;
    // No index is set here, since IKod is already this table's starting index; findKey below
    // depends on that.
    t.open();
    const std::pair<int, const char*> shown[] = {{2, "1:0"}, {3, "0:0,5"}, {4, "0 vrací"}};
    for (const auto& [kod, text] : shown) {
        ASSERT_TRUE(t.findKey({kod}));
        EXPECT_EQ(t.field(QStringLiteral("TypKurzu")).text(), QString::fromUtf8(text));
    }
}

// An edition number of 0 means the row belongs to no edition, and posting it must leave nothing in
// the table. The result of post() is not part of the promise for such rows; the row counts are.
TEST_F(DataModuleTest, LadderRowWithoutEditionIsNotKept)
{
    zdb::Table& z = data->TabZebricek;
    z.open();
    z.append();
    z.field(QStringLiteral("Serie")).setInt(0);
    z.field(QStringLiteral("KodTymu")).setInt(11);
    z.field(QStringLiteral("Poradi")).setInt(1);
    z.post();
    EXPECT_EQ(count(QStringLiteral("Zebricek")), 0);

    // Rows of an edition stay, also next to a rejected one.
    z.append();
    z.field(QStringLiteral("Serie")).setInt(4);
    z.field(QStringLiteral("KodTymu")).setInt(11);
    EXPECT_TRUE(z.post());
    z.append();
    z.field(QStringLiteral("Serie")).setInt(0);
    z.field(QStringLiteral("KodTymu")).setInt(12);
    z.post();
    EXPECT_EQ(count(QStringLiteral("Zebricek")), 1);
    // Together with the total of 1, this shows that the surviving row is the one with an edition
    // and not one of its rejected neighbours.
    EXPECT_EQ(count(QStringLiteral("Zebricek"), QStringLiteral("Serie = 4 AND KodTymu = 11")), 1);
}

// The pair of Serie and KodTymu must be unique, and Poradi plays no part in it: after (3, 21, 1)
// the row (3, 21, 2) is refused, while (5, 21, 2) is accepted.
TEST_F(DataModuleTest, SamePlayerTwiceInOneEditionIsRefused)
{
    zdb::Table& z = data->TabZebricek;
    z.open();
    auto add = [&](int serie, int tym, int poradi) {
        z.append();
        z.field(QStringLiteral("Serie")).setInt(serie);
        z.field(QStringLiteral("KodTymu")).setInt(tym);
        z.field(QStringLiteral("Poradi")).setInt(poradi);
        return z.post();
    };
    ASSERT_TRUE(add(3, 21, 1));
    EXPECT_FALSE(add(3, 21, 2));
    // The refusal comes back as false from post(), with its reason left in Odmitnuti for the
    // caller to show.
    EXPECT_EQ(data->Odmitnuti, QStringLiteral("Hráč již byl zadán!"));
    // The cursor must not stay in the rejected insert; the append for edition 5 below starts from
    // this state.
    EXPECT_EQ(z.state(), zdb::Table::State::Browse) << "the insert is cancelled";
    EXPECT_EQ(count(QStringLiteral("Zebricek")), 1);
    // Place 1 shows that the refused row did not overwrite the earlier one.
    EXPECT_EQ(data->DBZon.scalar(QStringLiteral("SELECT Poradi FROM Zebricek")).toInt(), 1);
    // The same player in another edition is fine.
    EXPECT_TRUE(add(5, 21, 2));
}

// Team 1 belongs to both groups on purpose. A delete that went by team instead of by group would
// also take a row from group B, leaving one row there and not two.
TEST_F(DataModuleTest, DeletingAGroupDeletesItsTeamsOnly)
{
    const int season = addSeason(301, QStringLiteral("Skupiny"));
    zdb::Table& s = data->TabSkupiny;
    s.open();
    auto group = [&](const char* name) {
        s.append();
        s.field(QStringLiteral("Soutez")).setInt(season);
        s.field(QStringLiteral("Skupina")).setString(QString::fromLatin1(name));
        EXPECT_TRUE(s.post());
        // The lambda never sets Kod, so the code comes from the table and is read back after the
        // post.
        return s.field(QStringLiteral("Kod")).asInt();
    };
    const int a = group("A"), b = group("B");
    zdb::Table& st = data->TSkupTymy1;
    st.open();
    const std::pair<int, int> members[] = {{a, 1}, {a, 2}, {a, 3}, {b, 1}, {b, 4}};
    for (const auto& [g, tym] : members) {
        st.append();
        st.field(QStringLiteral("KodSkupiny")).setInt(g);
        st.field(QStringLiteral("KodTymu")).setInt(tym);
        ASSERT_TRUE(st.post());
    }

    // remove() deletes the row under the cursor, which still stands on group B after the inserts.
    // Without this search the wrong group would go.
    s.setIndexName(QStringLiteral("IKod"));
    ASSERT_TRUE(s.findKey({a}));
    s.remove();
    EXPECT_EQ(count(QStringLiteral("Skupiny")), 1);
    EXPECT_EQ(count(QStringLiteral("SkupTymy"), QStringLiteral("KodSkupiny = ?"), {a}), 0);
    EXPECT_EQ(count(QStringLiteral("SkupTymy"), QStringLiteral("KodSkupiny = ?"), {b}), 2);
    // The other cursor on the same table sees it.
    st.first();
    int seen = 0;
    for (; !st.eof(); st.next()) {
        EXPECT_EQ(st.field(QStringLiteral("KodSkupiny")).asInt(), b);
        ++seen;
    }
    // Guards against an empty walk, in which the check inside the loop would never run and the
    // test would still pass.
    EXPECT_EQ(seen, 2);
}

// The defaults come from outside the row: from Navigator callbacks supplied by the windows, or
// from the position of another table. Each one is read straight after append(), and the row is
// then cancelled.
TEST_F(DataModuleTest, NewRowsTakeTheirDefaults)
{
    // A group takes the competitions window's season, unless a competition is being installed.
    session().Navigator.AktualniSoutezSoutezi = [] { return 42; };
    zdb::Table& s = data->TabSkupiny;
    s.open();
    s.append();
    EXPECT_EQ(s.field(QStringLiteral("Soutez")).asInt(), 42);
    s.cancel();
    // With NeSkup set the season stays null, so whoever installs a competition has to fill it in.
    data->NeSkup = true;
    s.append();
    EXPECT_TRUE(s.field(QStringLiteral("Soutez")).isNull());
    s.cancel();

    // An offence takes the offences window's sport.
    session().Navigator.SportPrestupku = [] { return 302; };
    data->TabTresty.open();
    data->TabTresty.append();
    EXPECT_EQ(data->TabTresty.field(QStringLiteral("KodSport")).asInt(), 302);
    data->TabTresty.cancel();

    // A competition series takes the league the leagues table stands on.
    const int liga = addLeague(QStringLiteral("Extraliga"), 302);
    data->TabLigy.open();
    data->TabLigy.setIndexName(QStringLiteral("IKod"));
    // The default is taken from the current row of TabLigy, so this table must be standing on the
    // league before TabSout.append().
    ASSERT_TRUE(data->TabLigy.findKey({liga}));
    data->TabSout.open();
    data->TabSout.append();
    EXPECT_EQ(data->TabSout.field(QStringLiteral("Liga")).asInt(), liga);
    data->TabSout.cancel();
}

// The three cursors reach the same match, and each must offer its date and time again as
// calculated fields. The time is written by SQL first, because addMatch is given none here.
TEST_F(DataModuleTest, MatchCalculatedFieldsCopyDateAndTime)
{
    const int season = addSeason(301, QStringLiteral("Liga"));
    const int home = addTeam(QStringLiteral("Domácí"), season);
    const int away = addTeam(QStringLiteral("Hosté"), season);
    const int kod = addMatch(season, home, away, day(2024, 8, 17), 2, 1);
    data->DBZon.exec(QStringLiteral("UPDATE Zapasy SET Cas = 0.75 WHERE KodZapasu = ?"), {kod});

    for (zdb::Table* t : {&data->TabZapasy, &data->XTabZapas, &data->TabZap}) {
        t->open();
        t->setIndexName(QStringLiteral("IKod"));
        ASSERT_TRUE(t->findKey({kod}));
        // The calculated date is called XDat on TabZap but XDatum on the other two; the time is
        // XCas on all three.
        const QString dateField = t == &data->TabZap ? QStringLiteral("XDat") : QStringLiteral("XDatum");
        EXPECT_DOUBLE_EQ(t->field(dateField).asFloat(), day(2024, 8, 17));
        EXPECT_DOUBLE_EQ(t->field(QStringLiteral("XCas")).asFloat(), 0.75);
        EXPECT_TRUE(t->field(dateField).isCalculated());
    }
}

// No index is set here, so the names are the ones the module itself assigns. Cursors that serve
// for matches start on different indexes (ISoutez, IDom, ISp, IHos), which is why a search by
// match code has to switch to IKod first.
TEST_F(DataModuleTest, DesignTimeIndexesOfTheComponents)
{
    const std::pair<zdb::Table*, const char*> cases[] = {
        {&data->TabZapasy, "ISoutez"}, {&data->XTabZapas, "IDom"}, {&data->TabZapISP, "ISp"},
        {&data->TabZapH, "IHos"},      {&data->TabTymy, "IKodTymu"}, {&data->TabHraci, "IKod"},
        {&data->TabHrali1, "IHrac"},   {&data->TabRozhodci, "IKod"}, {&data->TabTypK, "IKod"},
        {&data->TabRozpIKod, "IKod"},
    };
    for (const auto& [t, index] : cases) {
        EXPECT_EQ(t->indexName(), QString::fromLatin1(index));
        EXPECT_NO_THROW(t->open()) << index;
    }
    // Ticket tables live in a database of their own. A transaction on DBZon does not cover them,
    // and the query Q does not run against them.
    EXPECT_EQ(data->TabTik.database(), &data->DBTikety);
    EXPECT_EQ(data->TabXTikety.database(), &data->DBTikety);
    EXPECT_EQ(data->TabVsazeno.database(), &data->DBTikety);
    EXPECT_EQ(data->TabTikSer.database(), &data->DBTikety);
    EXPECT_EQ(data->Q.database(), &data->DBZon);
}

// A second connection sees committed rows and nothing else, which makes it the witness here. The
// save has to commit what the open transaction holds, although the Transaction object lives on and
// is committed again at the end.
TEST_F(DataModuleTest, SaveDataInFormMakesWritesVisibleToAnotherConnection)
{
    zdb::Database other(tablesFolder());
    other.open();
    auto seen = [&] { return other.scalar(QStringLiteral("SELECT count(*) FROM Diar")).toInt(); };

    zdb::Transaction tx(data->DBZon);   // bulk work keeps its writes in one transaction
    zdb::Table& d = data->TabDiar;
    d.open();
    d.append();
    d.field(QStringLiteral("Datum")).setFloat(day(2024, 1, 1));
    d.field(QStringLiteral("TXT")).setString(QStringLiteral("Poznámka"));
    ASSERT_TRUE(d.post());
    EXPECT_EQ(seen(), 0);

    // Without a window there is nothing to save, so the row stays invisible to the other
    // connection.
    data->SaveDataInForm(nullptr);
    EXPECT_EQ(seen(), 0);
    QObject someWindow;
    data->SaveDataInForm(data);
    EXPECT_EQ(seen(), 1);

    // A pending edit is not posted by the save.
    d.edit();
    d.field(QStringLiteral("TXT")).setString(QStringLiteral("Změněno"));
    data->SaveDataInForm(data);
    // The changed text exists just in the edit buffer of the cursor; the save commits posted rows
    // and does not post for the user.
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT TXT FROM Diar")).toString(), QStringLiteral("Poznámka"));
    d.cancel();
    tx.commit();
}

TEST_F(DataModuleTest, SaveDataInFormOfAWindowFlushesItsCursors)
{
    zdb::Database other(ticketsFolder());
    other.open();
    // Declared before the table, so it is destroyed after it and the owner pointer stays valid for
    // the table's whole life.
    QObject window;
    zdb::Table own(&data->DBTikety, QStringLiteral("TIKSERIE"));
    // This table is not a member of the module. Its owner is the link by which the save finds it,
    // and with it the ticket database whose transaction must be committed.
    own.setOwner(&window);
    own.open();
    zdb::Transaction tx(data->DBTikety);
    own.append();
    own.field(QStringLiteral("Nazev")).setString(QStringLiteral("Série"));
    ASSERT_TRUE(own.post());
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT count(*) FROM TIKSERIE")).toInt(), 0);
    data->SaveDataInForm(&window);
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT count(*) FROM TIKSERIE")).toInt(), 1);
    tx.commit();
}

TEST_F(DataModuleTest, DestroyingTheModuleClosesItsTables)
{
    data->TabZapasy.open();
    data->TabCU.open();
    // Drops the index of an open table, so that the destructor also meets a cursor in this state.
    data->TabCU.setIndexName(QString());
    session().Data.reset();
    // data is a separate pointer that reset() does not clear; it would otherwise point to the
    // destroyed module.
    data = nullptr;
    EXPECT_EQ(Ses().Data, nullptr);
    // The database file can be opened and written by another connection at once.
    zdb::Database again(tablesFolder());
    again.open();
    EXPECT_NO_THROW(again.exec(QStringLiteral("INSERT INTO Diar (Kod, Datum) VALUES (1, 45000)")));
}
