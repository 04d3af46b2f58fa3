// The catalogue of bet systems with its ".roz" exchange, and the system sheet of a
// catalogue-system ticket: places, columns, stakes, totals, editing, filter and analysis.
#include "domain/tickets/Rozpis.h"
#include "domain/tickets/Rozpisy.h"
#include "domain/tickets/TicketFixture.h"
#include "platform/text/Text.h"
#include "platform/db/Query.h"
#include "store/SportPom.h"
#include "store/TicketRules.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixture for the catalogue and the sheet. Tests write systems, tickets and items straight into
// the ticket database, load the sheet through nacti() and compare both the model's fields and the
// rows it wrote back. The fee-free bookmaker keeps the expected sums whole numbers.
class RozpisTest : public TicketFixture {
protected:
    void SetUp() override
    {
        TicketFixture::SetUp();
        oddelovac_ = ztext::decimalSeparator();
        // Expected texts such as "8.00" need a fixed decimal point; TearDown restores the former
        // separator.
        ztext::setDecimalSeparator(u'.');
        bezPoplatku = addBookmaker(QStringLiteral("Fortuna"), QStringLiteral("CZE"), 0);
        serie = series();
    }
    void TearDown() override
    {
        ztext::setDecimalSeparator(oddelovac_);
        TicketFixture::TearDown();
    }

    int system(const QString& jmeno, int mist, int ako, int garance, std::initializer_list<std::initializer_list<int>> sloupce,
               int sloupcu = -1)
    {
        // A negative sloupcu means that the stored column count is the number of lists given. The
        // new key is needed at once, because the RSl rows below refer to it.
        const int kod = put(tdb(), "Rozpis",
                            {{"Rozpis", jmeno}, {"PocetSP", mist}, {"AKO", ako}, {"Garance", garance},
                             {"Sloupcu", sloupcu < 0 ? int(sloupce.size()) : sloupcu}},
                            "Kod");
        int sl = 0;
        // Columns are numbered from 1 in list order, with one RSl row for each place a column
        // takes; {{1, 2}, {3, 4}} gives the pairs 1-1, 1-2, 2-3 and 2-4.
        for (const auto& s : sloupce) {
            ++sl;
            for (int sp : s)
                put(tdb(), "RSl", {{"IDRozp", kod}, {"Sloupec", sl}, {"SP", sp}});
        }
        return kod;
    }
    // The system of all four three-place columns over four places.
    int ctyriZeTri() { return system(QStringLiteral("4/3"), 4, 3, 1, {{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}}); }
    // A kind-9 ticket at the fee-free bookmaker with four places at 2.0.
    int ctyriMista(int rk, const QStringList& stavy = {"", "", "", ""})
    {
        const int t = ticket(serie, bezPoplatku, {{"TypTiketu", 9}, {"RK", rk}, {"NVklad", 0}, {"MP", PoplatekMP(0)}});
        // Markers run from "01" to "04", and the keys are appended to polozky in the same order,
        // so polozky[i] starts out in place i + 1. That holds for one call per test.
        for (int i = 0; i < 4; ++i)
            polozky.push_back(item(t, 2.0, stavy[i],
                                   {{"OznaceniZap", TwoDigitText(QString::number(i + 1))},
                                    {"DOMACI", QStringLiteral("D%1").arg(i + 1)}, {"HOSTE", QStringLiteral("H%1").arg(i + 1)}}));
        return t;
    }
    // Each call replaces the model, so a reference returned by an earlier call must not be used
    // afterwards. Tests that reload either take the new reference or go through the model member.
    TRozpisModel& nacti(int t)
    {
        model = std::make_unique<TRozpisModel>(session());
        model->CisloTiketu = t;
        model->Nacti();
        return *model;
    }
    int rows(const QString& table, const QString& where = {}, const QVariantList& params = {})
    {
        return tdb()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                    params)
            .toInt();
    }
    QString marker(int i) { return iv(i, "OznaceniZap").toString(); }
    // One text per stored column in column order, such as "2=15" for a stake of 15 on column 2, so
    // that a whole sheet can be compared in one expectation.
    QStringList rvRows(int t)
    {
        QStringList r;
        zdb::Query q(&tdb());
        q.setSql(QStringLiteral("SELECT Sl, NVklad FROM rv WHERE KodT = ? ORDER BY Sl"));
        q.setParams({t});
        q.open();
        for (; !q.eof(); q.next())
            r << QStringLiteral("%1=%2").arg(q.field(QStringLiteral("Sl")).asInt()).arg(q.field(QStringLiteral("NVklad")).asFloat());
        return r;
    }

    QChar oddelovac_;
    int bezPoplatku = 0, serie = 0;
    std::vector<int> polozky;
    std::unique_ptr<TRozpisModel> model;
};

// A record holds name, place count, description, AKO, Garance and column count, each closed by
// <@>, and ends with <#>. This one has an empty description and no columns.
const QString RozS5 = QStringLiteral("S5<@>5<@><@>3<@>1<@>0<@><#>");
// After the header each <$> opens one column<@>place pair, so this system has the columns {1, 2}
// and {3, 4}. The line break inside the description has to survive the exchange.
const QString RozSys42 =
    QStringLiteral("Sys 4/2<@>4<@>a\r\nb<@>2<@>0<@>2<@><$>1<@>1<$>1<@>2<$>2<@>3<$>2<@>4<#>");

TEST_F(RozpisTest, RozFilesRoundTripAndSkipKnownNames)
{
    QTemporaryDir dir;
    const QString soubor = dir.filePath(QStringLiteral("sys.roz"));
    {
        // The inner block closes the file, and so flushes it, before the import opens it.
        QFile f(soubor);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ztext::toCp1250(RozS5 + RozSys42));
    }
    TImportRozpisu v = ImportujRozpisy(session(), soubor);
    EXPECT_EQ(v.Zprava(), QStringLiteral("Hotovo. Bylo načteno 2 rozpisů."));
    const int s5 = tdb().scalar(QStringLiteral("SELECT Kod FROM Rozpis WHERE Rozpis = 'S5'")).toInt();
    const int s42 = tdb().scalar(QStringLiteral("SELECT Kod FROM Rozpis WHERE Rozpis = 'Sys 4/2'")).toInt();
    EXPECT_EQ(rows(QStringLiteral("RSl"), QStringLiteral("IDRozp = ?"), {s5}), 0);
    // One row for each of the four pairs in the text.
    EXPECT_EQ(rows(QStringLiteral("RSl"), QStringLiteral("IDRozp = ?"), {s42}), 4);
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT Popis FROM Rozpis WHERE Kod = ?"), {s42}).toString(), QStringLiteral("a\r\nb"));

    const QString vystup = dir.filePath(QStringLiteral("out.roz"));
    EXPECT_EQ(ExportujRozpisy(session(), vystup), QString());
    QFile f(vystup);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The records come out in the reverse of the order they were imported in; apart from that the
    // text is the same character for character.
    EXPECT_EQ(ztext::fromCp1250(f.readAll()), RozSys42 + RozS5);

    // Both names are in the catalogue by now, so the import succeeds with a count of 0 and adds no
    // second copy.
    EXPECT_EQ(ImportujRozpisy(session(), vystup).Zprava(), QStringLiteral("Hotovo. Bylo načteno 0 rozpisů."));
    EXPECT_EQ(rows(QStringLiteral("Rozpis")), 2);
}

TEST_F(RozpisTest, DamagedRecordsLeaveNothingOfThemselves)
{
    // A non-numeric place count after a good record: the good one stays, nothing of the bad.
    const TImportRozpisu v = ImportujText(session(), RozS5 + QStringLiteral("Zly<@>x<@><@>2<@>0<@>1<@><$>1<@>1<#>") + RozSys42);
    EXPECT_EQ(v.Zprava(), QStringLiteral("Chyba při načítání rozpisů!"));
    // Reading stops at the bad record: Sys 4/2 behind it is intact but is not imported. S5 has no
    // columns, so an empty RSl shows that no pair of either later record got in.
    EXPECT_EQ(v.Nacteno, 1);
    EXPECT_EQ(rows(QStringLiteral("Rozpis")), 1);
    EXPECT_EQ(rows(QStringLiteral("RSl")), 0);
    // A damaged pair rolls its own record back.
    EXPECT_EQ(ImportujText(session(), QStringLiteral("P<@>2<@><@>1<@>0<@>1<@><$>1<@>1<$>z<@>2<#>")).Nacteno, 0);
    // The header and the first pair are readable and only the second pair fails on "z", so the
    // header has to disappear again too.
    EXPECT_EQ(rows(QStringLiteral("Rozpis"), QStringLiteral("Rozpis = 'P'")), 0);
    // An unreadable file imports nothing and says why.
    const TImportRozpisu chybi = ImportujRozpisy(session(), folder() + QStringLiteral("/nic.roz"));
    EXPECT_FALSE(chybi.Chyba.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("Rozpis")), 1);
    // A non-numeric AKO leaves it and the following fields empty; a trailing line break is no record.
    EXPECT_EQ(ImportujText(session(), QStringLiteral("Q<@>3<@>d<@>?<@>1<@>2<@><#>\r\n")).Zprava(),
              QStringLiteral("Hotovo. Bylo načteno 1 rozpisů."));
    // The text gives Garance as 1, but it stands behind the unreadable "?" and so stays null,
    // while the record itself still counts as imported.
    EXPECT_TRUE(tdb().scalar(QStringLiteral("SELECT Garance FROM Rozpis WHERE Rozpis = 'Q'")).isNull());
}

TEST_F(RozpisTest, ExportRefusesSeparatorsInTexts)
{
    // The name contains the record end mark, so a written file would be cut in the middle of the
    // name when read back.
    system(QStringLiteral("A<#>B"), 2, 1, 1, {{1}});
    QString chyba;
    // One such text stops the whole export: the result is empty and the reason is in chyba.
    EXPECT_TRUE(TextRozpisu(session(), chyba).isEmpty());
    EXPECT_FALSE(chyba.isEmpty());
    EXPECT_TRUE(ObsahujeOddelovacRozpisu(QStringLiteral("x<$>")));
    // Only the complete three-character marks count; ordinary angle brackets are allowed.
    EXPECT_FALSE(ObsahujeOddelovacRozpisu(QStringLiteral("x<y>")));
}

TEST_F(RozpisTest, UsedSystemsAreKeptAndColumnsRenumbered)
{
    // Four columns are declared, but the rows below use only the numbers 2 and 5.
    const int kod = put(tdb(), "Rozpis", {{"Rozpis", "R"}, {"PocetSP", 3}, {"AKO", 1}, {"Garance", 1}, {"Sloupcu", 4}}, "Kod");
    put(tdb(), "RSl", {{"IDRozp", kod}, {"Sloupec", 2}, {"SP", 1}});
    put(tdb(), "RSl", {{"IDRozp", kod}, {"Sloupec", 5}, {"SP", 3}});
    put(tdb(), "RSl", {{"IDRozp", kod}, {"Sloupec", 5}, {"SP", 7}});  // beyond PocetSP: not shown
    // Used columns move together in order, 2 to 1 and 5 to 2, and empty ones fill the list up to
    // the four asked for.
    const auto sl = SloupceRozpisu(session(), kod, 3, 4);
    ASSERT_EQ(sl.size(), 4u);
    EXPECT_EQ(sl[0], (std::vector<bool>{true, false, false}));
    EXPECT_EQ(sl[1], (std::vector<bool>{false, false, true}));
    EXPECT_EQ(sl[3], (std::vector<bool>{false, false, false}));
    // Saving replaces the system's rows by what the list holds. Stored column 5 is now column 2,
    // and the row for place 7, which the list could not carry, is gone: three rows become two.
    UlozSloupce(session(), kod, sl);
    EXPECT_EQ(rows(QStringLiteral("RSl"), QStringLiteral("IDRozp = ? AND Sloupec = 2 AND SP = 3"), {kod}), 1);
    EXPECT_EQ(rows(QStringLiteral("RSl"), QStringLiteral("IDRozp = ?"), {kod}), 2);

    // The ticket's RK is what makes the system used; its date appears in the refusal.
    const int t = ticket(serie, cze, {{"TypTiketu", 9}, {"RK", kod}, {"DatumPodani", 45000}});
    EXPECT_EQ(SmazRozpis(session(), kod), QStringLiteral("Rozpis nelze vymazat, neboť je použit u tiketu z ")
                                              + ztext::formatDate(45000) + QStringLiteral("."));
    EXPECT_EQ(rows(QStringLiteral("Rozpis")), 1);
    EXPECT_EQ(rows(QStringLiteral("RSl")), 2);

    const int volny = system(QStringLiteral("volny"), 2, 1, 1, {{1}, {2}});
    // Only the second system is free, so the count is 1 and its columns go with it, while the one
    // on the ticket stays.
    EXPECT_EQ(VymazNepouziteRozpisy(session()), 1);
    EXPECT_EQ(rows(QStringLiteral("RSl"), QStringLiteral("IDRozp = ?"), {volny}), 0);
    // With RK at 0 no ticket points to the system any more, and the same deletion now succeeds.
    tdb().exec(QStringLiteral("UPDATE Tikety SET RK = 0 WHERE KODTIKETU = ?"), {t});
    EXPECT_EQ(SmazRozpis(session(), kod), QString());
    EXPECT_EQ(rows(QStringLiteral("RSl")), 0);
}

TEST_F(RozpisTest, PlacesFromMarkersAndConstants)
{
    // The stake of 77 is a mark: with RK 0 the load must leave it as it is, which is checked
    // below.
    const int t = ticket(serie, cze, {{"TypTiketu", 9}, {"RK", 0}, {"NVklad", 77}});
    const int a = item(t, 1.5, {}, {{"OznaceniZap", "01"}, {"DOMACI", "A"}, {"HOSTE", "B"}, {"Tip", "1"}});
    const int b = item(t, 2.0, {}, {{"OznaceniZap", "01"}, {"DOMACI", "C"}, {"HOSTE", "D"}, {"Tip", "X2"}});
    const int c = item(t, 3.0, {}, {{"OznaceniZap", "03"}});
    const int k = item(t, 1.1, QStringLiteral("A"), {{"KONSTANTA", true}});
    const int u = item(t, 1.7, {}, {});
    TRozpisModel& m = nacti(t);
    // Five items make three places: a and b share one, c and u have one each, and the constant has
    // none.
    ASSERT_EQ(m.P(), 3);
    EXPECT_EQ(marker(a), QStringLiteral("01"));
    EXPECT_EQ(marker(b), QStringLiteral("01"));
    EXPECT_EQ(marker(c), QStringLiteral("02"));  // the gap closed
    EXPECT_EQ(marker(u), QStringLiteral("03"));  // unmarked: the next place
    EXPECT_EQ(marker(k), QStringLiteral("99"));
    // Items in one place multiply: 1.5 * 2.0 = 3.0. The constant's 1.1 is kept apart in KKonst.
    EXPECT_DOUBLE_EQ(m.Mista[0].K, 3.0);
    EXPECT_EQ(m.Mista[0].Text, QStringLiteral("A-B / \r C-D"));
    EXPECT_EQ(m.Mista[0].Tipy, QStringLiteral("1,X2"));
    EXPECT_DOUBLE_EQ(m.KKonst, 1.1);
    // The constant is won and the other items are open, so no place counts as wrong.
    EXPECT_EQ(m.Chyb, 0);
    // RK 0: no columns and nothing written.
    EXPECT_TRUE(m.Sloupce.empty());
    EXPECT_DOUBLE_EQ(tv(t, "NVklad").toDouble(), 77);

    // A lost constant spoils every column, so each of the three places is counted as wrong and
    // gets state 2, although their own items are still open.
    tdb().exec(QStringLiteral("UPDATE TikZapas SET STAV = 'N' WHERE KODUDALOSTI = ?"), {k});
    TRozpisModel& lost = nacti(t);
    EXPECT_EQ(lost.Chyb, 3);
    for (const TMistoRozpisu& p : lost.Mista)
        EXPECT_EQ(p.Stav, 2);
}

TEST_F(RozpisTest, TotalsOfFourPlacesAndTheirWriteBack)
{
    const int t = ctyriMista(ctyriZeTri());
    TRozpisModel& m = nacti(t);
    ASSERT_EQ(m.Sloupce.size(), 4u);
    for (const TSloupecRozpisu& s : m.Sloupce)
        EXPECT_EQ(s.KursText, QStringLiteral("8.00"));
    // With no rv rows each column gets a stake of 10. Four columns pay 4 * 10 * 8 = 320, less the
    // 40 staked leaves 280.
    EXPECT_EQ(m.Bil.toStdString(), "Celkový kurs: 8.00;  Maximální zisk: 280");
    EXPECT_DOUBLE_EQ(tv(t, "ZISK").toDouble(), 0);  // all open
    // Loading alone writes the totals to the ticket: the stake of 0 becomes 4 * 10 = 40, and KURS
    // is the sum of the column odds, 4 * 8 = 32.
    EXPECT_DOUBLE_EQ(tv(t, "NVklad").toDouble(), 40);
    EXPECT_DOUBLE_EQ(tv(t, "KURS").toDouble(), 32);
    EXPECT_EQ(m.LTipu, QStringLiteral("Tipů: 4"));

    // Every column leaves out exactly one place. With one place wrong only the column without it
    // wins, 80 - 40 = 40; with two wrong none does and the 40 is lost. The third row therefore
    // stands for two or more.
    const auto a = m.AnalyzaChyb();
    ASSERT_EQ(a.size(), 3u);
    const std::vector<std::array<QString, 4>> cekano{{"0", "280", "4", "jistý zisk"},
                                                       {"1", "40", "1", "jistý zisk"},
                                                       {"více", "-40", "0", "jistá ztráta"}};
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Chyb, cekano[i][0]);
        EXPECT_EQ(a[i].Zisk, cekano[i][1]);
        EXPECT_EQ(a[i].Tiketu, cekano[i][2]);
        EXPECT_EQ(a[i].Shrnuti, cekano[i][3]);
    }
    // The user's stop keeps the rows so far.
    EXPECT_TRUE(m.AnalyzaChyb([] { return true; }).size() <= 3u);
    // While the items are open no column has won, so there is nothing to list.
    EXPECT_TRUE(m.NactiUhodnute().empty());

    tdb().exec(QStringLiteral("UPDATE TikZapas SET STAV = 'A' WHERE ZTIKETU = ?"), {t});
    TRozpisModel& won = nacti(t);
    const auto u = won.NactiUhodnute();
    int bloku = 0;
    // The list mixes block headings with other rows; only the headings carry the stake text, and
    // they are counted to get the number of winning columns.
    for (const QStringList& r : u)
        if (r[1].startsWith(QStringLiteral(" vklad: "))) {
            ++bloku;
            // The gain of one column after its own stake: 10 * 8 - 10 = 70. Four of them give the
            // ticket's 280 below.
            EXPECT_EQ(r[0], QStringLiteral("70"));
            EXPECT_EQ(r[1], QStringLiteral(" vklad: 10; kurs: 8.00"));
        }
    EXPECT_EQ(bloku, 4);
    EXPECT_EQ(u.front()[0], QStringLiteral("#1"));
    EXPECT_DOUBLE_EQ(tv(t, "ZISK").toDouble(), 280);
}

TEST_F(RozpisTest, StakesOfZeroAndMissingSystems)
{
    const int kod = ctyriZeTri();
    const int t = ctyriMista(kod);
    TRozpisModel& m = nacti(t);
    // With every stake at 0 the summary shows a message in place of odds and gain.
    m.NastavVsechnyVklady(0);
    EXPECT_EQ(model->Bil.toStdString(), "Celkový kurs: chybí vklady");

    // The system left the catalogue: one empty column with its stake from rv.
    tdb().exec(QStringLiteral("DELETE FROM Rozpis WHERE Kod = ?"), {kod});
    // The earlier stakes are cleared, so the 25 below can only come from the one row put back for
    // column 1.
    tdb().exec(QStringLiteral("DELETE FROM rv"));
    put(tdb(), "rv", {{"KodT", t}, {"Sl", 1}, {"NVklad", 25}});
    TRozpisModel& gone = nacti(t);
    // The ticket still names the deleted system. The sheet falls back to a single column without
    // places instead of failing or dropping the stake.
    ASSERT_EQ(gone.Sloupce.size(), 1u);
    EXPECT_TRUE(gone.Sloupce[0].Mista.prazdna());
    EXPECT_EQ(gone.Sloupce[0].Vklad, QStringLiteral("25"));
}

TEST_F(RozpisTest, EditingStoresAndReloads)
{
    const int kod = ctyriZeTri();
    const int t = ctyriMista(kod, {"A", "1", "", "N"});
    TRozpisModel& m = nacti(t);
    m.NastavVklad(2, QStringLiteral("15"));
    // Changing one stake stores a row for every column, the untouched ones with their 10.
    EXPECT_EQ(rvRows(t), (QStringList{"1=10", "2=15", "3=10", "4=10"}));
    // This reload replaces the object behind m, which is why the lines below go through model.
    EXPECT_EQ(nacti(t).Sloupce[1].Vklad, QStringLiteral("15"));

    // Toggling takes the first item's state: "A" -> "N", "1" -> "0", open stays.
    put(tdb(), "TikZapas", {{"ZTIKETU", t}, {"KURS", 1.5}, {"STAV", "A"}, {"OznaceniZap", "03"}}, "KODUDALOSTI");
    model->PrepniStav(1);
    EXPECT_EQ(iv(polozky[0], "STAV").toString(), QStringLiteral("N"));
    model->PrepniStav(2);
    EXPECT_EQ(iv(polozky[1], "STAV").toString(), QStringLiteral("0"));
    // Place 3 now has an open first item and a won second one. The open state applies to the whole
    // place, so the second item loses its "A" as well.
    model->PrepniStav(3);
    EXPECT_EQ(iv(polozky[2], "STAV").toString(), QString());
    EXPECT_EQ(rows(QStringLiteral("TikZapas"), QStringLiteral("ZTIKETU = ? AND OznaceniZap = '03' AND STAV = 'A'"), {t}), 0);

    // Moves swap markers; a drop on its own row is refused; constants keep "99".
    const int k = item(t, 1.2, {}, {{"KONSTANTA", true}, {"OznaceniZap", "99"}});
    // Places 2 and 3 change markers, so from here polozky[1] is in place 3 and polozky[2] in place
    // 2.
    model->MistoDolu(2);
    EXPECT_EQ(marker(polozky[1]), QStringLiteral("03"));
    EXPECT_EQ(marker(polozky[2]), QStringLiteral("02"));
    EXPECT_EQ(marker(k), QStringLiteral("99"));
    EXPECT_FALSE(model->Presun(2, 2));
    model->MistoNahoru(1);  // the first place cannot go up
    EXPECT_EQ(marker(polozky[0]), QStringLiteral("01"));

    // "Prohrávající": only columns with a lost item (place 1 lost now, place 4 lost).
    nacti(t);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(model->Zobrazen(c, TFiltrSloupcu::Prohravajici), model->Prohrava(c)) << c;
    // Places 1 and 4 are lost, and each column of this system takes at least one of them. Column 1
    // is {1, 2, 3}, so it cannot be a winning one and its hint shows the lost place.
    EXPECT_FALSE(model->Zobrazen(1, TFiltrSloupcu::Vyhravajici));
    EXPECT_TRUE(model->HintSloupce(1).contains(QStringLiteral("  KO")));

    // A system of two columns drops the surplus rv rows.
    const int dva = system(QStringLiteral("2"), 4, 2, 1, {{1, 2}, {3, 4}});
    model->ZmenRozpis(dva);
    // The rows of columns 3 and 4 have no column in the new system and are removed; the ticket's
    // RK moves to the new system in the same call.
    EXPECT_EQ(rvRows(t).size(), 2);
    EXPECT_EQ(tv(t, "RK").toInt(), dva);
}

TEST_F(RozpisTest, TooManyPlacesGetNoSheet)
{
    const int t = ticket(serie, cze, {{"TypTiketu", 9}});
    // Each unmarked item needs a place of its own, and a 99th would need the marker "99", which
    // belongs to constants.
    for (int i = 0; i < 99; ++i)
        item(t, 1.1);
    TRozpisModel& m = nacti(t);
    EXPECT_EQ(m.P(), 0);
    EXPECT_FALSE(m.Zprava.isEmpty());
}

TEST_F(RozpisTest, EvaluationAloneAndWithAllTicketsAgree)
{
    const int kod = ctyriZeTri();
    const int season = addSeason(1, QStringLiteral("Liga"));
    const int home = addTeam(QStringLiteral("Domácí"), season), away = addTeam(QStringLiteral("Hosté"), season);
    const int t = ctyriMista(kod);
    std::vector<int> zapasy;
    for (int i = 0; i < 4; ++i) {
        // Three home wins and one away win (played already; the first evaluation settles nothing).
        const int z = addMatch(season, home, away, now() - 2, i < 3 ? 2 : 0, i < 3 ? 0 : 1);
        // The results are stored as 1 for the three home wins and 2 for the away win, which makes
        // the item in place 4 the lost one.
        db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"), {i < 3 ? 1 : 2, z});
        zapasy.push_back(z);
        tdb().exec(QStringLiteral("UPDATE TikZapas SET KODZAPASU = ?, KodD = ?, KodH = ?, SOUTEZ = ?, DATUM = ? WHERE KODUDALOSTI = ?"),
                   {z, home, away, season, now() - 2, polozky[i]});
    }
    // A second ticket with an open item and no match goes through the evaluation of all tickets
    // too, and must change none of the counts.
    const int jiny = ticket(serie, cze, {{"NVklad", 10}});
    item(jiny, 1.5);

    TRozpisModel sluzba(session());
    // The store keeps a plain pointer to this local object, so it is cleared at the end of the
    // test, before sluzba is destroyed.
    store->Rozpis = &sluzba;
    const TVysledekTiketu v = evaluate(serie, t);
    EXPECT_TRUE(v.Ulozeno) << v.Zprava.toStdString();
    // Evaluating this ticket alone already goes through the sheet: the stake and odds are the
    // column sums, 4 * 10 and 4 * 8.
    EXPECT_DOUBLE_EQ(tv(t, "NVklad").toDouble(), 40);
    EXPECT_DOUBLE_EQ(tv(t, "KURS").toDouble(), 32);

    // The results settle the items: one column wins.
    int ano = 0, ne = 0, tAno = 0, tNe = 0, chyby = 0;
    double zisk = 0;
    QString chyba;
    TSystemovyVypocet vsechny(session(), nullptr, &sluzba);
    data->VyhodnotitTikety(ano, ne, tAno, tNe, zisk, chyby, chyba, &vsechny);
    EXPECT_EQ(chyby, 0) << chyba.toStdString();
    // These two count items: three home wins against one away win.
    EXPECT_EQ(ano, 3);
    EXPECT_EQ(ne, 1);
    const double zeVsech = tv(t, "ZISK").toDouble();
    // Only column {1, 2, 3} avoids place 4. It gains 10 * 8 - 10 = 70, and the other three lose 10
    // each.
    EXPECT_DOUBLE_EQ(zeVsech, 70 - 30);

    // The stored totals are wiped so that the single evaluation has to produce them again;
    // otherwise the values of the first run would satisfy the checks.
    tdb().exec(QStringLiteral("UPDATE Tikety SET ZISK = 0, NVklad = 0 WHERE KODTIKETU = ?"), {t});
    // The items were settled by the other run, so the store refreshes its own before evaluating.
    store->ObnovPolozky();
    evaluate(serie, t);
    EXPECT_DOUBLE_EQ(tv(t, "ZISK").toDouble(), zeVsech);
    EXPECT_DOUBLE_EQ(tv(t, "NVklad").toDouble(), 40);
    store->Rozpis = nullptr;
}

}  // namespace
