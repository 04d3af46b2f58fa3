// The rules of the ticket tables: defaults, refusals, the fee part on save, deletions and the
// series' passwords.
#include "TicketFixture.h"

#include "store/DataSchema.h"
#include "store/Hesla.h"
#include "store/SportPom.h"

namespace {

// Checks the ticket store against a test database: rows are prepared through the fixture's
// helpers, changed through the store, then read back by key with tv, iv or plain SQL, so that
// stored values are judged. The store works on a current series and a current ticket, which is why
// the tests select the series first and then the ticket before they save, add or delete below
// them. The password tests also follow SpravneHeslo, which the last password check sets, and the
// last test rebuilds the store to see its schema repair.
class TicketStoreTest : public TicketFixture {};

}  // namespace

TEST_F(TicketStoreTest, ANewSeriesHasItsFirstTicketWithTheDefaults)
{
    // The current bookmaker has to be set before the series is made, because the first ticket
    // takes its Kancelar from it.
    session().Choice.TedKancl = cze;
    store->AktivniDruh = DruhSerie;
    // One call makes the series, selects it and adds a first ticket that becomes the current one,
    // so KodSerie and KodTiketu can both be read straight afterwards.
    const int kod = store->NovaSerieTiketu(QStringLiteral("Alfa"));
    ASSERT_GT(kod, 0);
    EXPECT_EQ(store->KodSerie(), kod);
    EXPECT_TRUE(store->SpravneHeslo);
    EXPECT_FALSE(store->NovaSerie);
    const int t = store->KodTiketu();
    ASSERT_GT(t, 0);
    EXPECT_EQ(tv(t, "Serie").toInt(), kod);
    EXPECT_EQ(tv(t, "Kancelar").toInt(), cze);
    EXPECT_NEAR(tv(t, "MP").toDouble(), 0.03, 1e-12);
    EXPECT_DOUBLE_EQ(tv(t, "BONIFIKACE").toDouble(), 1.0);
    // The placing date is a whole day: the time of now() is cut off by the floor.
    EXPECT_DOUBLE_EQ(tv(t, "DatumPodani").toDouble(), std::floor(now()));
    EXPECT_EQ(tv(t, "TypTiketu").toInt(), DruhSerie);
    EXPECT_EQ(tv(t, "Zapasy").toInt(), 1);
    EXPECT_EQ(tv(t, "KOMBINATOR").toInt(), 0);
    EXPECT_FALSE(store->MaHeslo(kod));

    // A second ticket in list mode is a bare stake record.
    store->RezimSeznam = true;
    const int druhy = store->PridejTiket();
    EXPECT_EQ(tv(druhy, "Zapasy").toInt(), 0);
    EXPECT_EQ(tv(druhy, "Serie").toInt(), kod);
}

TEST_F(TicketStoreTest, TicketsAndItemsWithoutTheirParentAreRefusedSilently)
{
    // No series is selected yet, so the new ticket would have no parent. The refusal is thrown as
    // Vyj and also raises NedelejVyjimku, the flag in the session.
    EXPECT_THROW(store->PridejTiket(), Vyj);
    EXPECT_TRUE(session().Choice.NedelejVyjimku);
    // The flag is lowered by hand so that the second refusal below has to raise it again on its
    // own.
    session().Choice.NedelejVyjimku = false;
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT count(*) FROM Tikety")).toInt(), 0);

    const int s = series();
    // A series is selected now but no ticket is, which moves the refusal one level down to the
    // item.
    ASSERT_TRUE(store->VyberSerii(s));
    EXPECT_THROW(store->PridejPolozku(), Vyj);
    EXPECT_TRUE(session().Choice.NedelejVyjimku);
    session().Choice.NedelejVyjimku = false;
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT count(*) FROM TikZapas")).toInt(), 0);
}

TEST_F(TicketStoreTest, TheFeePartFollowsTheBookmakerWhenATicketIsSaved)
{
    const int victoria = addBookmaker(QStringLiteral("Victoria-Tip"), QStringLiteral("CZE"), 8);
    const int bet9 = addBookmaker(QStringLiteral("Bet"), QStringLiteral("GER"), 9);
    const int s = series();
    // Each row gives the values the ticket is stored with and the MP expected after a save. Where
    // the rule applies, the starting MP differs from the expected one: 0.11 placed on 2 January
    // 2001 becomes 0.03, while 0.11 placed a day earlier stays.
    const struct {
        int kancl;
        double datum, bonifikace, zisk, mp, expected;
    } cases[] = {
        {bet9, now(), 1.0, 0, 0, 0.038},
        {victoria, now(), 1.0, 0, 0.03, 0},          // not in profit: no fee
        {victoria, now(), 1.0, -100, 0.03, 0},
        {victoria, now(), 1.0, 25, 0, 0.03},         // in profit: the fee
        {cze, now(), 0.9, 0, 0.03, 0},               // bonus 0.9 is special anywhere
        {cze, day(2001, 1, 1), 1.0, 0, 0.11, 0.11},  // placed on the cut-off day: kept
        {cze, day(2001, 1, 2), 1.0, 0, 0.11, 0.03},
        {777, now(), 1.0, 0, 0.017, 0.017},          // unknown bookmaker: kept
    };
    for (const auto& c : cases) {
        const int t = ticket(s, c.kancl, {{"DatumPodani", c.datum}, {"BONIFIKACE", c.bonifikace},
                                          {"ZISK", c.zisk}, {"MP", c.mp}, {"Zapasy", false}});
        ASSERT_TRUE(store->VyberSerii(s));
        ASSERT_TRUE(store->VyberTiket(t));
        // An unrelated field is edited just to have something to save. MP itself is not touched,
        // so a changed value can come from the post alone.
        store->TabSeznamTiketu.edit();
        store->TabSeznamTiketu.field(QStringLiteral("POZNAMKA")).setString(QStringLiteral("x"));
        ASSERT_TRUE(store->TabSeznamTiketu.post());
        EXPECT_NEAR(tv(t, "MP").toDouble(), c.expected, 1e-12) << c.kancl << " " << c.zisk;
    }
}

TEST_F(TicketStoreTest, ItemsGetTheirTicketAndTheBookmakersCodesOnSave)
{
    const int s = series();
    const int t = ticket(s, cze, {{"TypTiketu", DruhMaxiKombi}});
    ASSERT_TRUE(store->VyberSerii(s));
    ASSERT_TRUE(store->VyberTiket(t));
    // The new item is left open for editing: its fields are filled without a call of edit() and
    // post() then saves it. The ticket's key and the default odds type are already there before
    // the save.
    store->PridejPolozku();
    zdb::Table& p = store->TabTiket;
    EXPECT_EQ(p.field(QStringLiteral("ZTIKETU")).asInt(), t);
    EXPECT_EQ(p.field(QStringLiteral("TypSazky")).asInt(), DefaultOddsType(session()));
    // The values are chosen so that the save must change them: the one-digit mark is padded to 03,
    // and for odds type 85 the tip 2 is rewritten to 6.
    p.field(QStringLiteral("OznaceniZap")).setString(QStringLiteral("3"));
    p.field(QStringLiteral("TypSazky")).setInt(85);
    p.field(QStringLiteral("Tip")).setString(QStringLiteral("2"));
    p.field(QStringLiteral("KURS")).setFloat(1.9);
    // The state is filled in on purpose, otherwise its clearing together with the rewritten tip
    // could not be seen.
    p.field(QStringLiteral("STAV")).setString(QStringLiteral("A"));
    ASSERT_TRUE(p.post());
    // After the post the table still stands on the new item, so its key can be read here for the
    // checks in the database.
    const int kod = p.field(QStringLiteral("KODUDALOSTI")).asInt();
    EXPECT_EQ(iv(kod, "OznaceniZap").toString(), QStringLiteral("03"));
    EXPECT_EQ(iv(kod, "Tip").toString(), QStringLiteral("6"));
    EXPECT_EQ(iv(kod, "STAV").toString(), QString());  // a rewritten tip clears the state
    EXPECT_DOUBLE_EQ(iv(kod, "KURS").toDouble(), 1.9);   // no match: the odds stay
    EXPECT_EQ(tv(t, "POCETUDALOSTI").toInt(), 1);        // the ticket was evaluated
}

TEST_F(TicketStoreTest, DeletingATicketRemovesAllItsItems)
{
    const int s = series();
    const int t = ticket(s, cze), other = ticket(s, cze);
    item(t, 1.5);
    item(t, 1.7);
    const int kept = item(other, 2.0);
    ASSERT_TRUE(store->VyberSerii(s));
    ASSERT_TRUE(store->VyberTiket(t));
    // With the range moved to -1, a deletion that walked through the visible records would leave
    // both items behind. It has to go by the ticket's key.
    store->TabTiket.setRange({-1}, {-1});  // the window shows none of them
    ASSERT_TRUE(store->SmazTiket());
    // A row that is gone reads as an invalid value, which tells it apart from a field that is
    // merely empty or zero.
    EXPECT_FALSE(tv(t, "KODTIKETU").isValid());
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT count(*) FROM TikZapas WHERE ZTIKETU = ?"), {t}).toInt(), 0);
    // The item of the other ticket in the same series must survive with its odds.
    EXPECT_DOUBLE_EQ(iv(kept, "KURS").toDouble(), 2.0);
}

TEST_F(TicketStoreTest, ASeriesGoesWithItsTicketsOrNotAtAll)
{
    const int s = series(), other = series(QStringLiteral("Beta"));
    // Two tickets go with the series and one belongs to the other series, each with one item: 3
    // tickets and 3 items before, 1 and 1 after.
    const int a = ticket(s, cze), b = ticket(s, cze), c = ticket(other, cze);
    item(a, 1.5);
    item(b, 1.5);
    item(c, 1.5);
    EXPECT_EQ(store->OtazkaSmazaniSerie(s),
              QStringLiteral("Opravdu chcete vymazat sérii tiketů \"Alfa\" ? "
                             "Jestliže odpovíte kladně, smažou se i všechny tikety této série !"));

    // The last statement fails: nothing is gone.
    tdb().exec(QStringLiteral("CREATE TRIGGER nesmazat BEFORE DELETE ON TIKSERIE BEGIN SELECT RAISE(ABORT, 'zamceno'); END"));
    // In SQLite, RAISE(ABORT) takes back just the failing statement. Tickets and items deleted
    // before it return only if the whole deletion runs in one transaction that is rolled back.
    EXPECT_ANY_THROW(store->SmazSerii(s));
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT count(*) FROM Tikety")).toInt(), 3);
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT count(*) FROM TikZapas")).toInt(), 3);
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT count(*) FROM TIKSERIE")).toInt(), 2);

    // The trigger must go before the second try, which is the same call and now succeeds.
    tdb().exec(QStringLiteral("DROP TRIGGER nesmazat"));
    ASSERT_TRUE(store->SmazSerii(s));
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT count(*) FROM Tikety")).toInt(), 1);
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT count(*) FROM TikZapas")).toInt(), 1);
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT KodSerie FROM TIKSERIE")).toInt(), other);
}

TEST_F(TicketStoreTest, SeriesPasswordsAreKeptAsSaltedRecords)
{
    const int s = store->NovaSerieTiketu(QStringLiteral("Tajná"), QStringLiteral("kolo7"));
    // Two columns work together: Heslo holds a fixed marker saying that a record exists, and
    // HesloZaznam holds the record itself.
    const QString znacka = tdb().scalar(QStringLiteral("SELECT Heslo FROM TIKSERIE WHERE KodSerie = ?"), {s}).toString();
    const QString zaznam =
        tdb().scalar(QStringLiteral("SELECT HesloZaznam FROM TIKSERIE WHERE KodSerie = ?"), {s}).toString();
    EXPECT_EQ(znacka, QString::fromLatin1(ZnackaHesla));
    EXPECT_TRUE(JeZaznamHesla(zaznam));
    EXPECT_FALSE(zaznam.contains(QStringLiteral("kolo7")));
    EXPECT_TRUE(store->MaHeslo(s));
    // A check returns its result and also leaves it in SpravneHeslo, so a wrong try after a right
    // one closes the series again.
    EXPECT_FALSE(store->OverHeslo(s, QStringLiteral("kolo8")));
    EXPECT_FALSE(store->SpravneHeslo);
    EXPECT_TRUE(store->OverHeslo(s, QStringLiteral("kolo7")));
    EXPECT_TRUE(store->SpravneHeslo);

    // A clear password of older data is turned into a record when given right.
    const int stara = put(tdb(), "TIKSERIE", {{"Nazev", QStringLiteral("Stará")}, {"Heslo", QStringLiteral("abc")}},
                          "KodSerie");
    // A wrong password must leave the old text as it was; turning it into a record at this point
    // would lock out the right one.
    EXPECT_FALSE(store->OverHeslo(stara, QStringLiteral("abd")));
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT Heslo FROM TIKSERIE WHERE KodSerie = ?"), {stara}).toString(),
              QStringLiteral("abc"));
    EXPECT_TRUE(store->OverHeslo(stara, QStringLiteral("abc")));
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT Heslo FROM TIKSERIE WHERE KodSerie = ?"), {stara}).toString(),
              QString::fromLatin1(ZnackaHesla));
    // The second check runs against the new record, no longer against the clear text, and must
    // accept the same password.
    EXPECT_TRUE(store->OverHeslo(stara, QStringLiteral("abc")));

    // An empty text opens the series again.
    store->NastavHeslo(s, QString());
    EXPECT_FALSE(store->MaHeslo(s));
    // Without a password there is nothing to compare, so an arbitrary text is accepted.
    EXPECT_TRUE(store->OverHeslo(s, QStringLiteral("cokoli")));
}

TEST_F(TicketStoreTest, AMissingItemIndexIsMadeAgain)
{
    // The old store is destroyed before the index goes, because the repair is expected from the
    // constructor of the next one.
    store.reset();
    tdb().exec(QStringLiteral("DROP INDEX %1").arg(zdb::Database::quoted(zdb::Database::sqlIndexName(
                   QStringLiteral("TikZapas"), QStringLiteral("ITiket")))));
    // The index was dropped by plain SQL, so the database object has to be told that the schema
    // changed before it is examined again.
    tdb().schemaChanged();
    EXPECT_FALSE(SchemaTableComplete(tdb(), QStringLiteral("TikZapas")));
    store = std::make_unique<TTicketStore>(session());
    EXPECT_TRUE(SchemaTableComplete(tdb(), QStringLiteral("TikZapas")));
    const int s = series();
    const int t = ticket(s, cze);
    item(t, 1.5);
    // The repaired table must also be usable: selecting the series and the ticket shows the one
    // item.
    EXPECT_TRUE(store->VyberSerii(s));
    EXPECT_TRUE(store->VyberTiket(t));
    EXPECT_EQ(store->TabTiket.recordCount(), 1);
}
