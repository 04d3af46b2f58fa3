// The ticket window's data: the tree with its filters and texts, the commands on items, the copy
// in memory, the evaluation message and the tip groups.
#include "TicketFixture.h"

#include "domain/tickets/TicketWindowData.h"
#include "domain/tickets/TipGroups.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"

namespace {

// Checks what the ticket window shows and does, without the window itself. Tickets and items are
// put into the database, the store is set to a series and a ticket, the command runs, and the
// stored rows or returned texts are compared. Where a test changes items by plain SQL, the store's
// item table must be refreshed and set on the item again before a command that works on the
// current record. Tip grouping is tested both as a pure calculation and as the full path from
// marking items to writing group numbers into them.
class TicketWindowDataTest : public TicketFixture {
protected:
    // Selects the series before the ticket, the order the store needs. ASSERT_TRUE in a helper
    // ends just the helper, so after a failed selection the calling test still runs on.
    void vyber(int s, int t)
    {
        ASSERT_TRUE(store->VyberSerii(s));
        ASSERT_TRUE(store->VyberTiket(t));
    }
    // Today comes from the fixture's clock, so the age of a ticket does not depend on the day the
    // tests run. The 30 days are wide enough for the tickets of 10 and 11 days.
    TNastaveniStromu strom(TFiltrStromu f = TFiltrStromu::Vse, int dni = 30)
    {
        TNastaveniStromu n;
        n.Filtr = f;
        n.TikZobr = dni;
        n.Dnes = now();
        return n;
    }
};

// Returns the ticket codes of one series in the order of the tree, so a comparison checks the
// order as well. A missing series makes at() throw.
std::vector<int> kodyUzlu(const std::vector<TUzelSerie>& s, size_t i)
{
    std::vector<int> k;
    for (const TUzelTiketu& t : s.at(i).Tikety)
        k.push_back(t.Kod);
    return k;
}

}  // namespace

TEST_F(TicketWindowDataTest, TheTreeKeepsTenDaysAtLeastAndFiltersByState)
{
    const int s = series(QStringLiteral("Alfa"));
    // The series without a name is there for its replacement text.
    series(QString());
    const double dnes = std::floor(now());
    const int t10 = ticket(s, cze, {{"DatumPodani", dnes - 10}});
    const int t11 = ticket(s, cze, {{"DatumPodani", dnes - 11}});
    // One of two items is lost and the other undecided, so this ticket is both lost and, with 0 +
    // 1 against 2 items, still open.
    const int prohra = ticket(s, cze, {{"ZISK", -100.0}, {"POCETUDALOSTI", 2}, {"KOLIKNEVYSLO", 1}});
    // Both items came out and yet the profit is negative, so neither the lost nor the won filter
    // may take it.
    const int nula = ticket(s, cze, {{"ZISK", -100.0}, {"POCETUDALOSTI", 2}, {"KOLIKVYSLO", 2}});
    const int vyhra = ticket(s, cze, {{"ZISK", 50.0}, {"POCETUDALOSTI", 1}, {"KOLIKVYSLO", 1}});
    // Won with a profit of exactly zero: the filter for won tickets leaves it out, as it asks for
    // a real profit.
    const int vyhraNula = ticket(s, cze, {{"ZISK", 0.0}, {"POCETUDALOSTI", 1}, {"KOLIKVYSLO", 1}});

    // Eight days are asked for, but the ticket of 10 days still shows and the one of 11 does not.
    auto n = strom(TFiltrStromu::Vse, 8);
    auto st = StromTiketu(tdb(), n);
    ASSERT_EQ(st.size(), 2u);
    EXPECT_EQ(st[1].Text, QStringLiteral("- bez názvu -"));
    EXPECT_EQ(kodyUzlu(st, 0), (std::vector<int>{t10, prohra, nula, vyhra, vyhraNula}));
    // Showing everything lifts the limit of days. The older ticket comes first although it was
    // made second, so the order follows the placing date and not the key.
    n.ZobrazVse = true;
    EXPECT_EQ(kodyUzlu(StromTiketu(tdb(), n), 0), (std::vector<int>{t11, t10, prohra, nula, vyhra, vyhraNula}));

    // Back on the 30-day window, where the two dated tickets are in range again; they drop out
    // because they are neither won nor lost.
    EXPECT_EQ(kodyUzlu(StromTiketu(tdb(), strom(TFiltrStromu::Prohrane)), 0), (std::vector<int>{prohra}));
    EXPECT_EQ(kodyUzlu(StromTiketu(tdb(), strom(TFiltrStromu::Vyhrane)), 0), (std::vector<int>{vyhra}));
    // Open: won + lost differs from the items.
    EXPECT_EQ(kodyUzlu(StromTiketu(tdb(), strom(TFiltrStromu::Otevrene)), 0), (std::vector<int>{prohra}));
}

TEST_F(TicketWindowDataTest, NodeTextsShowDateProfitAndNote)
{
    const double d = day(2025, 3, 7);
    // Up to 0.2 the profit is left out. At -0.21 it is shown, rounded to 0 and without a minus
    // sign.
    EXPECT_EQ(TextUzluTiketu(d, 0.2, QString(), false), QStringLiteral("7.3."));
    EXPECT_EQ(TextUzluTiketu(d, -0.21, QString(), false), QStringLiteral("7.3. 0"));
    // The profit is rounded to whole units, 152.6 to 153, and the note loses its outer spaces.
    EXPECT_EQ(TextUzluTiketu(d, 152.6, QStringLiteral("  sure  "), true), QStringLiteral("7.3. 153 sure"));
    EXPECT_EQ(TextUzluTiketu(d, -40, QStringLiteral("x"), true), QStringLiteral("7.3. -40"));  // one byte
    // The note is long enough this time, but the last argument switches notes off.
    EXPECT_EQ(TextUzluTiketu(d, -40, QStringLiteral("note"), false), QStringLiteral("7.3. -40"));
    EXPECT_EQ(PoznamkaDoStromu(QStringLiteral("   "), true), QString());
    // Odds show in the list from 10.00 up; 9.99 gives an empty text.
    EXPECT_EQ(KursVSeznamu(9.99), QString());
    // The expected text takes the decimal separator in use, so the check does not depend on the
    // locale.
    EXPECT_EQ(KursVSeznamu(10.0), QStringLiteral("10.00").replace(QLatin1Char('.'), ztext::decimalSeparator()));
    EXPECT_TRUE(UkazatOznaceniZap(DruhKatalog));
    EXPECT_TRUE(UkazatOznaceniZap(DruhFalc));
    EXPECT_FALSE(UkazatOznaceniZap(DruhRozpis));
    EXPECT_FALSE(UkazatOznaceniZap(DruhAku));
}

TEST_F(TicketWindowDataTest, GroupMarksTipsAndSwapOnItems)
{
    const int s = series();
    const int t = ticket(s, cze, {{"TypTiketu", 2}});
    const int a = item(t, 1.5), b = item(t, 1.6, QString(), {{"Tip", QStringLiteral("10")}}),
              c = item(t, 1.7, QString(), {{"Tip", QStringLiteral("0")}});
    vyber(s, t);
    // The third key belongs to no item: it is passed over and not counted, so 2 is returned. The
    // mark itself is cut to two characters.
    EXPECT_EQ(PresunDoSkupiny(*store, {a, b, 999999}, QStringLiteral("XYZ")), 2);
    EXPECT_EQ(iv(a, "OznaceniZap").toString(), QStringLiteral("XY"));
    EXPECT_EQ(iv(c, "OznaceniZap").toString(), QString());
    // A single character is padded from the left, which keeps marks two characters long.
    PresunDoSkupiny(*store, {c}, QStringLiteral("7"));
    EXPECT_EQ(iv(c, "OznaceniZap").toString(), QStringLiteral("07"));

    EXPECT_EQ(NastavTipPolozek(*store, {a, c}, QStringLiteral("02")), 2);
    EXPECT_EQ(iv(a, "Tip").toString(), QStringLiteral("02"));
    // This item was not in the list, so its tip must stay.
    EXPECT_EQ(iv(b, "Tip").toString(), QStringLiteral("10"));
    NastavStavPolozek(*store, {b}, QStringLiteral("A"));
    EXPECT_EQ(iv(b, "STAV").toString(), QStringLiteral("A"));

    // The swap mirrors "10" into "02" and keeps "0".
    tdb().exec(QStringLiteral("UPDATE TikZapas SET KodD = 11, KodH = 22, DOMACI = 'H', HOSTE = 'G' WHERE KODUDALOSTI = ?"), {b});
    // The row was changed behind the store's back, and the swap reads from the store's table, so
    // the table is loaded again first.
    store->ObnovPolozky();
    // The swap works on the current record, which makes this locate part of the command.
    ASSERT_TRUE(store->TabTiket.locate(QStringLiteral("KODUDALOSTI"), {b}));
    ASSERT_TRUE(ProhodDomaciHoste(*store));
    EXPECT_EQ(iv(b, "Tip").toString(), QStringLiteral("02"));
    // Names and team codes must change sides together with the tip: G moves to the home side, and
    // codes 11 and 22 become 22 and 11.
    EXPECT_EQ(iv(b, "DOMACI").toString(), QStringLiteral("G"));
    EXPECT_EQ(iv(b, "KodD").toInt(), 22);
    EXPECT_EQ(iv(b, "KodH").toInt(), 11);
    ASSERT_TRUE(store->TabTiket.locate(QStringLiteral("KODUDALOSTI"), {a}));
    store->TabTiket.edit();
    store->TabTiket.field(QStringLiteral("Tip")).setString(QStringLiteral("0"));
    store->TabTiket.post();
    ASSERT_TRUE(store->TabTiket.locate(QStringLiteral("KODUDALOSTI"), {a}));
    ProhodDomaciHoste(*store);
    // This tip is its own mirror image, so the swap leaves it as it was.
    EXPECT_EQ(iv(a, "Tip").toString(), QStringLiteral("0"));
}

TEST_F(TicketWindowDataTest, ClearingGroupMarksClearsEveryItemOfTheTicket)
{
    const int s = series();
    const int t = ticket(s, cze, {{"TypTiketu", 9}});
    const int jiny = ticket(s, cze);
    // The marks run from 10 to 99 and repeat after 90 items, so none is empty before the clearing.
    for (int i = 0; i < 250; ++i)
        item(t, 1.1, QString(), {{"OznaceniZap", QStringLiteral("%1").arg(i % 90 + 10)}});
    // An item of another ticket in the same series shows that the clearing keeps to the selected
    // ticket.
    const int cizi = item(jiny, 1.1, QString(), {{"OznaceniZap", QStringLiteral("05")}});
    vyber(s, t);
    EXPECT_EQ(SmazZnackySkupin(*store), 250);
    // Counting with <> '' accepts both an empty mark and NULL as cleared, since a comparison with
    // NULL is not true in SQL.
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT count(*) FROM TikZapas WHERE ZTIKETU = ? AND OznaceniZap <> ''"), {t}).toInt(), 0);
    EXPECT_EQ(iv(cizi, "OznaceniZap").toString(), QStringLiteral("05"));
    // The busy flag of the window must be down again once the command has finished.
    EXPECT_FALSE(TicketFlags(session()).TicketWindowBusy);
}

TEST_F(TicketWindowDataTest, TheMemoryCopyCopiesTicketAndItemsUnlessTheTicketIsGone)
{
    const int s = series();
    const int t = ticket(s, cze, {{"TypTiketu", 9}, {"NVklad", 40.0}, {"A3", 2.0}});
    // The mark is stored as a bare 3 to see whether the copy goes through the same padding as a
    // normal save.
    item(t, 1.5, QString(), {{"OznaceniZap", QStringLiteral("3")}, {"Tip", QStringLiteral("10")}, {"CISLOUDALOSTI", QStringLiteral("12345")}});
    item(t, 1.8, QStringLiteral("A"), {{"OznaceniZap", QStringLiteral("04")}});
    vyber(s, t);
    // The copy is a value of its own holding the ticket and both items; Ulozen tells that
    // something was stored.
    const TPametTiketu p = UlozDoPameti(*store);
    ASSERT_TRUE(p.Ulozen);
    ASSERT_EQ(p.Zapasy.size(), 2u);
    // The text names the day of the copied ticket, the 15th by the fixture's clock. Just the
    // beginning is compared.
    EXPECT_TRUE(OtazkaVlozeniZPameti(p).startsWith(QStringLiteral("Opravdu chcete vložit do této série tiket z paměti (z 15.")));

    // The code of the new ticket is returned, and 0 when nothing was inserted. The store is left
    // on the new ticket.
    const int novy = VlozZPameti(*store, p);
    ASSERT_GT(novy, 0);
    EXPECT_NE(novy, t);
    EXPECT_EQ(tv(novy, "TypTiketu").toInt(), 9);
    EXPECT_DOUBLE_EQ(tv(novy, "NVklad").toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(tv(novy, "A3").toDouble(), 2.0);
    EXPECT_EQ(store->KodTiketu(), novy);
    // The marks are read straight from the database and sorted there, because rows without an
    // ORDER BY have no promised order.
    const QStringList marks = [&] {
        QStringList m;
        zdb::Query q(&tdb());
        q.setSql(QStringLiteral("SELECT OznaceniZap FROM TikZapas WHERE ZTIKETU = ? ORDER BY OznaceniZap"));
        q.setParams({novy});
        q.open();
        for (q.first(); !q.eof(); q.next())
            m << q.fieldAt(0).asString();
        return m;
    }();
    // The bare 3 of the original has become 03 in the copy.
    EXPECT_EQ(marks, (QStringList{"03", "04"}));

    // The copied ticket deleted: nothing is appended.
    tdb().exec(QStringLiteral("DELETE FROM Tikety WHERE KODTIKETU = ?"), {t});
    // The counts are taken after the deletion, so that the refused insertion has to leave exactly
    // these numbers.
    const int tiketu = tdb().scalar(QStringLiteral("SELECT count(*) FROM Tikety")).toInt();
    const int polozek = tdb().scalar(QStringLiteral("SELECT count(*) FROM TikZapas")).toInt();
    // The copy in memory still holds the whole ticket; what stops the insertion is that its
    // original is no longer in the database.
    EXPECT_EQ(VlozZPameti(*store, p), 0);
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT count(*) FROM Tikety")).toInt(), tiketu);
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT count(*) FROM TikZapas")).toInt(), polozek);
}

TEST_F(TicketWindowDataTest, EvaluationMessages)
{
    // The first two numbers count right and wrong tips. With both at zero the message says that
    // everything was already evaluated, even though the other figures are not zero.
    EXPECT_EQ(ZpravaVyhodnoceni(0, 0, 3, 1, 10), QStringLiteral("Všechny tikety již byly vyhodnoceny."));
    // Five right and two wrong tips, one ticket won and one lost. The profit goes through the
    // program's own formatting so that the expected text has the same separators.
    EXPECT_EQ(ZpravaVyhodnoceni(5, 2, 1, 1, 1234.5),
              QStringLiteral("Vyšlo 1 tiketů, 1 nevyšlo,\rna tiketech bylo uhodnuto 5 tipů a 2 nevyšlo.\r\rCelkový zisk je ") +
                  ztext::formatFloat(QStringLiteral("# ###.0"), 1234.5) + QLatin1Char('.'));
    // The test has put no tickets in, so the run succeeds and ends in the same message as above.
    const TVyhodnoceniVsech v = VyhodnotVsechnyTikety(session(), nullptr);
    EXPECT_TRUE(v.Ok);
    EXPECT_EQ(v.Zprava, QStringLiteral("Všechny tikety již byly vyhodnoceny."));
}

// ---------------------------------------------------------------- tip groups

namespace {

// Numbers the tips from 1 in the order given, lets them be grouped and returns the group of each
// one in the same order.
std::vector<int> skupiny(std::initializer_list<double> kursy, int predvolba = 1)
{
    std::vector<TTipSkupiny> t;
    int k = 1;
    for (double x : kursy)
        t.push_back({k++, x});
    UdelejSkupiny(t, VychoziPredvolba(predvolba));
    std::vector<int> g;
    for (const TTipSkupiny& x : t)
        g.push_back(x.Skupina);
    return g;
}

}  // namespace

TEST(TipGroupsTest, TipsAreGroupedByTheOddsRange)
{
    // Four tips share the first group, and the last one, 1.15, is left to open the second.
    EXPECT_EQ(skupiny({1.2, 1.3, 1.25, 1.1, 1.15}), (std::vector<int>{1, 1, 1, 1, 2}));
    // The lowest tip leaves a full group that is still below its minimum.
    EXPECT_EQ(skupiny({1.05, 1.1, 1.08, 1.12, 1.5}), (std::vector<int>{2, 1, 2, 1, 1}));
    EXPECT_EQ(skupiny({1.5, 1.6, 1.7, 1.9}), (std::vector<int>{1, 1, 2, 3}));
    // A single tip still gets a group, however high its odds.
    EXPECT_EQ(skupiny({5.0}), (std::vector<int>{1}));
    EXPECT_EQ(skupiny({}), (std::vector<int>{}));
    // Far more tips than the old tables held.
    std::vector<TTipSkupiny> mnoho;
    // The tips are equal, so the size of the list is what is being tried. The ASSERT in the loop
    // stops at the first tip without a group instead of reporting it 1500 times.
    for (int i = 0; i < 1500; ++i)
        mnoho.push_back({i + 1, 1.3});
    UdelejSkupiny(mnoho, VychoziPredvolba(1));
    for (const TTipSkupiny& t : mnoho)
        ASSERT_GT(t.Skupina, 0);
}

TEST_F(TicketWindowDataTest, GroupsAreWrittenForTheMarkedItemsOnly)
{
    const int s = series();
    const int t = ticket(s, cze, {{"TypTiketu", 2}});
    const double d = std::floor(now());
    std::vector<int> k;
    int n = 0;
    // The items start with the mark AA, which has to be replaced by the group number.
    for (double kurs : {1.2, 1.3, 1.25, 1.1, 1.15})
        k.push_back(item(t, kurs, QString(), {{"DATUM", d + n++}, {"OznaceniZap", QStringLiteral("AA")}}));
    // This item is going to be marked like the five but is a constant; the next one is ordinary
    // but stays unmarked. Neither mark may change.
    const int konst = item(t, 1.4, QString(), {{"DATUM", d}, {"KONSTANTA", true}, {"OznaceniZap", QStringLiteral("99")}});
    const int neoznaceny = item(t, 1.4, QString(), {{"DATUM", d}, {"OznaceniZap", QStringLiteral("ZZ")}});
    vyber(s, t);
    std::vector<int> oznacene = k;
    oznacene.push_back(konst);
    // The steps depend on each other: marking chooses the items, SeberTipy reads the marked ones
    // from the database, the groups are worked out in memory and ZapisSkupiny writes them back.
    OznacKOdeslani(*store, oznacene);
    auto tipy = SeberTipy(session(), t);
    // Six items were marked and five are collected: the constant is left out.
    ASSERT_EQ(tipy.size(), 5u);
    UdelejSkupiny(tipy, VychoziPredvolba(1));
    ZapisSkupiny(session(), t, tipy);
    QStringList marks;
    for (int i : k)
        marks << iv(i, "OznaceniZap").toString();
    // The group numbers are written as two digits, so group 1 becomes 01.
    EXPECT_EQ(marks, (QStringList{"01", "01", "01", "01", "02"}));
    EXPECT_EQ(iv(konst, "OznaceniZap").toString(), QStringLiteral("99"));
    EXPECT_EQ(iv(neoznaceny, "OznaceniZap").toString(), QStringLiteral("ZZ"));
}

TEST_F(TicketWindowDataTest, TheCommentRuleRewritesAReversedUserTipOnlyWhenItDiffers)
{
    const int s = series();
    const int t = ticket(s, cze);
    const int z = match(now() + 1);
    const int i = item(t, 1.8, QString(), {{"KODZAPASU", z}, {"Tip", QStringLiteral("1")}});
    // The user's tip is stored with the teams the other way round. Its 2 therefore means the same
    // as the item's 1.
    put(db(), "UserT",
        {{"U", 0}, {"Sablona", session().Choice.TipTemplate}, {"Zapas", z}, {"Sazka", 1}, {"Tip", QStringLiteral("2")},
         {"D", away}, {"H", home}, {"K", QStringLiteral("pozor")}});
    vyber(s, t);
    ASSERT_TRUE(store->TabTiket.locate(QStringLiteral("KODUDALOSTI"), {i}));
    // This call reads the comment but can also rewrite the user's stored tip, which is why the row
    // is checked after it.
    TKomentarTipu k = KomentarKTipu(session(), store->TabTiket);
    ASSERT_TRUE(k.Ok);
    EXPECT_EQ(k.Tip, QStringLiteral("2"));  // the mirrored item tip: nothing rewritten
    EXPECT_EQ(k.Koment, QStringLiteral("pozor"));
    // Reads the stored tip afresh at each call, so it can be compared before and after the change.
    auto ulozeny = [&] {
        return db().scalar(QStringLiteral("SELECT Tip FROM UserT WHERE U = 0 AND Zapas = ? AND Sazka = 1"), {z}).toString();
    };
    EXPECT_EQ(ulozeny(), QStringLiteral("2"));

    // The item's tip 10 mirrors to 02, which differs from the stored 2, so this time the row has
    // to be rewritten.
    tdb().exec(QStringLiteral("UPDATE TikZapas SET Tip = '10' WHERE KODUDALOSTI = ?"), {i});
    // Without the refresh the table would still hold the old tip and the rewriting would not be
    // tried.
    store->ObnovPolozky();
    ASSERT_TRUE(store->TabTiket.locate(QStringLiteral("KODUDALOSTI"), {i}));
    k = KomentarKTipu(session(), store->TabTiket);
    EXPECT_EQ(ulozeny(), QStringLiteral("02"));

    // Other odds types have no comment.
    tdb().exec(QStringLiteral("UPDATE TikZapas SET TypSazky = 7 WHERE KODUDALOSTI = ?"), {i});
    store->ObnovPolozky();
    ASSERT_TRUE(store->TabTiket.locate(QStringLiteral("KODUDALOSTI"), {i}));
    EXPECT_FALSE(KomentarKTipu(session(), store->TabTiket).Ok);
}

TEST_F(TicketWindowDataTest, TheItemLineShowsMarksAndPartScoresInTheItemsOrientation)
{
    // Two parts of 45 minutes; the match 2:1 after extra time, halves 1:0 and 1:1.
    db().exec(QStringLiteral("UPDATE Souteze SET JeKval = ? WHERE \"Kod souteze\" = ?"), {(2 << 2) | (45 << 5), season});
    const int m = addMatch(season, home, away, now() - 2, 2, 1);
    // The result byte 0x08 adds the P after the score; the prediction 12 is shown between slashes.
    db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ?, Prognoza = 12 WHERE KodZapasu = ?"),
              {QByteArray(1, char(0x08)), m});
    // A part's score is packed into one number, the home goals in the high byte and the away goals
    // in the low one: 256 is 1:0 and 257 is 1:1.
    put(db(), "ROZSIR", {{"Zapas", m}, {"Kod", QStringLiteral("1")}, {"Prvni", (1 << 8) | 0}, {"Druha", (1 << 8) | 1}});
    const int s = series();
    const int t = ticket(s, cze);
    // Two items on the same match, the second with the teams exchanged. Its line must turn the
    // score, the part scores and the sign of the prediction.
    const int rovne = item(t, 1.5, {}, {{"SOUTEZ", season}, {"KODZAPASU", m}, {"KodD", home}, {"KodH", away}});
    const int obracene = item(t, 1.5, {}, {{"SOUTEZ", season}, {"KODZAPASU", m}, {"KodD", away}, {"KodH", home}});
    // Opens a new table for each call, so changes made by SQL in between are seen, and finds the
    // item by its key before the text is worked out.
    auto radek = [&](int polozka) {
        zdb::Table p(&tdb(), QStringLiteral("TikZapas"));
        p.open();
        EXPECT_TRUE(p.findKey({polozka}));
        return VypoctiPolozku(session(), p, cze).TextSoutez;
    };
    // Just the end of the line is compared; on failure the whole text is printed.
    EXPECT_TRUE(radek(rovne).endsWith(QStringLiteral(" 2:1P (1:0, 1:1) /12/"))) << radek(rovne).toStdString();
    EXPECT_TRUE(radek(obracene).endsWith(QStringLiteral(" 1:2P (0:1, 1:1) /-12/"))) << radek(obracene).toStdString();

    // On penalties; a part not entered (255) and one beyond the goals are left out.
    db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"), {QByteArray(1, char(0x18)), m});
    // The second part says 3:0 although the match ended 2:1, so it cannot be right. With both
    // parts refused the brackets disappear too.
    db().exec(QStringLiteral("UPDATE ROZSIR SET Prvni = ?, Druha = ? WHERE Zapas = ?"), {(255 << 8) | 255, (3 << 8) | 0, m});
    EXPECT_TRUE(radek(rovne).endsWith(QStringLiteral(" 2:1PNP /12/"))) << radek(rovne).toStdString();

    // Not yet played: the prediction alone.
    const int budouci = addMatch(season, home, away, now() + 2);
    const int p3 = item(t, 1.5, {}, {{"SOUTEZ", season}, {"KODZAPASU", budouci}, {"KodD", home}, {"KodH", away}});
    // Two days after the fixture's 15 March. The whole text is compared here, which shows that no
    // score is printed and that a prediction of zero still is.
    EXPECT_EQ(radek(p3), QStringLiteral("17.3. /0/"));
}
