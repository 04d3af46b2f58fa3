// The competition tree: its query and builder over seasons made in code, its order, and the
// main window's handling of the current season through it (never shown, clock fixed at
// Thursday 6.3.2025 10:00).
#include "app/Uvodni.h"
#include "app/UvodniStrom.h"
#include "StromUzly.h"

#include "ui/FormRegistry.h"
#include "store/Seznamy.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "store/Session.h"
#include "ui/standings/StandingsWindows.h"
#include "ui/shell/SOken.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QApplication>
#include <QResizeEvent>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// The expected days in the tests below follow from this instant: tomorrow is 7.3., the Sunday of
// this week 9.3. and the Sunday before it 2.3. Moving it means working out those cases again.
const QDateTime TedStromu(QDate(2025, 3, 6), QTime(10, 0));

// A time of day as a fraction of a day, the form the Cas column is given in: 5:30 is 330 / 1440,
// about 0.229.
double hodin(int h, int m) { return (h * 60 + m) / 1440.0; }

class StromTest : public DataTest {
protected:
    // As a member it exists before a test body runs, so volby() reads the fixed time from
    // clockNow().
    ztext::FixedClock hodiny{TedStromu};

    // With kod 0 a new row is put and its generated code used; with a code given, the row is
    // created under it or, when already there, changed. Both ways go on through the same edit, so
    // the extra fields are written alike.
    int sport(const QString& nazev, std::initializer_list<std::pair<const char*, QVariant>> dalsi = {}, int kod = 0)
    {
        // The installed sports keep their codes; such a sport is renamed.
        const int k = kod ? kod : put(db(), "SPORTY", {{"Sport", nazev}}, "Kod");
        zdb::Table t(&db(), QStringLiteral("SPORTY"));
        t.open();
        // A row just put above is found here and edited. The append branch is left for a given
        // code, such as 306, that the table does not hold yet.
        if (!t.findKey({k})) {
            t.append();
            t.field(QStringLiteral("Kod")).setInt(k);
        } else {
            t.edit();
        }
        t.field(QStringLiteral("Sport")).setString(nazev);
        // Written after the name, so a "Sport" entry among the extra fields would replace it.
        for (const auto& [f, v] : dalsi)
            t.field(QString::fromLatin1(f)).setValue(v);
        t.post();
        return k;
    }
    // Makes the season through addSeason and then edits the same row for the extra columns. The
    // default year 2024 matches the default range of volby(), so a season made without a year
    // falls inside it.
    int sezona(int sport, const QString& nazev, std::initializer_list<std::pair<const char*, QVariant>> dalsi = {},
               int rok = 2024, int liga = 0)
    {
        const int kod = addSeason(sport, nazev, rok, liga);
        zdb::Table t(&db(), QStringLiteral("Souteze"));
        t.open();
        // EXPECT rather than ASSERT, because the fatal GoogleTest macros return without a value
        // and cannot stand in a function returning int.
        EXPECT_TRUE(t.findKey({kod}));
        t.edit();
        for (const auto& [f, v] : dalsi)
            t.field(QString::fromLatin1(f)).setValue(v);
        t.post();
        return kod;
    }
    // Datum takes the day and Cas the fraction of it from hodin(). The team codes are fixed at 1
    // and 2, since the period cases differ in nothing but date and time.
    int zapas(int soutez, double datum, double cas)
    {
        return put(db(), "Zapasy", {{"Soutez", soutez}, {"Datum", datum}, {"Cas", cas}, {"KodDom", 1}, {"KodHos", 2}},
                   "KodZapasu");
    }
    static TVolbyStromu volby(TObdobiStromu obdobi = TObdobiStromu::Vsechno, int od = 2024, int po = 2024)
    {
        // The current time is taken from the clock at this call and travels inside the options, so
        // the builder gets the same moment as the test.
        TVolbyStromu v;
        v.Obdobi = obdobi;
        v.OdRoku = od;
        v.DoRoku = po;
        v.Ted = ztext::clockNow();
        return v;
    }
    TVysledekStromu postav(const TVolbyStromu& v)
    {
        // The builder ends with this call, while the result is returned by value and can be read
        // afterwards. The pictures come from the fixture and are shared by all builds of one test.
        TStavitelStromu s(db(), v, obrazky);
        return s.Postav(0);
    }
    // Season codes of the leaves in tree order.
    static std::vector<int> listy(const TVysledekStromu& r)
    {
        std::vector<int> kody;
        // Nodes refer to each other by index into Uzly, so the walk passes indexes. It is a
        // std::function because the lambda has to call itself by name.
        std::function<void(int)> projdi = [&](int u) {
            // A childless root is left out by the parent test: roots stand for sports here, and
            // their Data would be mistaken for a season code.
            if (r.Uzly[u].Deti.empty() && r.Uzly[u].Rodic >= 0)
                kody.push_back(r.Uzly[u].Data);
            for (int d : r.Uzly[u].Deti)
                projdi(d);
        };
        for (int k : r.Koreny)
            projdi(k);
        return kody;
    }
    static QStringList texty(const TVysledekStromu& r, const std::vector<int>& uzly)
    {
        QStringList t;
        for (int u : uzly)
            t << r.Uzly[u].Text;
        return t;
    }
    TObrazkyStromu obrazky;
};

// A season of three years from 2016 ends in 2016 + 3 - 1 = 2018 and is found under 2018. With
// JenPlayOff set, or with a length of four years, it is not, which fits counting by the first
// year, 2016.
TEST_F(StromTest, SeasonYearsCountByFirstOrByLastYearUnderFourYears)
{
    const int s = sport(QStringLiteral("Fotbal"));
    struct Pripad { int delka; bool jenPlayOff; bool vypsana; };
    for (const Pripad& p : {Pripad{3, false, true}, Pripad{3, true, false}, Pripad{4, false, false}}) {
        const int kod = sezona(s, QStringLiteral("Liga %1").arg(p.delka),
                               {{"DelkaSouteze", p.delka}, {"JenPlayOff", p.jenPlayOff}}, 2016);
        const std::vector<int> kody = listy(postav(volby(TObdobiStromu::Vsechno, 2018, 2018)));
        EXPECT_EQ(std::count(kody.begin(), kody.end(), kod), p.vypsana ? 1 : 0) << p.delka << p.jenPlayOff;
        // Leaves the sport in place and removes the season, so the next case builds the tree over
        // its own row alone.
        db().exec(QStringLiteral("DELETE FROM Souteze"));
    }
}

TEST_F(StromTest, PeriodDaysTakeTheNightOfTheFollowingDay)
{
    const int s = sport(QStringLiteral("Hokej"));
    struct Pripad { TObdobiStromu obdobi; double datum; double cas; bool vypsana; };
    // The clock stands at Thursday 10:00. A match on 8.3. at 5:30 still belongs to tomorrow's
    // night, one at 7:10 does not, so the day ends between the two. Among today's matches 9:00 has
    // been played and 11:00 has not. The coming matches stop at Sunday 9.3., so Monday 10.3. is
    // out.
    const Pripad pripady[] = {
        {TObdobiStromu::Zitra, day(2025, 3, 8), hodin(5, 30), true},
        {TObdobiStromu::Zitra, day(2025, 3, 8), hodin(7, 10), false},
        {TObdobiStromu::Zitra, day(2025, 3, 7), hodin(20, 0), true},
        {TObdobiStromu::HranoDnes, day(2025, 3, 6), hodin(9, 0), true},
        {TObdobiStromu::HranoDnes, day(2025, 3, 6), hodin(11, 0), false},
        {TObdobiStromu::Bude, day(2025, 3, 9), hodin(15, 0), true},   // Sunday of this week
        {TObdobiStromu::Bude, day(2025, 3, 10), hodin(15, 0), false},
        {TObdobiStromu::Vikend, day(2025, 3, 8), hodin(15, 0), true},
        {TObdobiStromu::Minuly, day(2025, 3, 2), hodin(15, 0), true},
    };
    for (const Pripad& p : pripady) {
        const int kod = sezona(s, QStringLiteral("Extraliga 2024"));
        zapas(kod, p.datum, p.cas);
        const std::vector<int> kody = listy(postav(volby(p.obdobi)));
        // The whole list is compared, so a season listed by mistake fails the case as surely as
        // one that is missing.
        EXPECT_EQ(kody, p.vypsana ? std::vector<int>{kod} : std::vector<int>{})
            << static_cast<int>(p.obdobi) << " " << p.datum << " " << p.cas;
        // Both tables are emptied because the comparison above expects at most this case's season;
        // one left over from an earlier case could appear in the next list.
        db().exec(QStringLiteral("DELETE FROM Souteze"));
        db().exec(QStringLiteral("DELETE FROM Zapasy"));
    }
}

TEST_F(StromTest, SportWithoutMatchesIsListedByItsPlayingDay)
{
    // NeZapasy marks the sport as one without matches. No Zapasy row is made in this test, so the
    // day can come from HrajeSeDnes alone: 6.3. is listed and 7.3. is not.
    const int s = sport(QStringLiteral("Skoki"), {{"NeZapasy", true}});
    const int dnes = sezona(s, QStringLiteral("Puchar 2024"), {{"HrajeSeDnes", day(2025, 3, 6)}});
    sezona(s, QStringLiteral("Puchar B 2024"), {{"HrajeSeDnes", day(2025, 3, 7)}});
    EXPECT_EQ(listy(postav(volby(TObdobiStromu::Dnes))), std::vector<int>{dnes});
}

TEST_F(StromTest, SearchTextIsBoundWithItsWildcardsEscaped)
{
    const int s = sport(QStringLiteral("Fotbal"));
    const int hledana = sezona(s, QStringLiteral("O'Higgins 50% Cup"));
    sezona(s, QStringLiteral("O'Higgins 500 Cup"));
    const int podtrzitko = sezona(s, QStringLiteral("Liga_A"));
    sezona(s, QStringLiteral("LigaBA"));
    TVolbyStromu v = volby();
    // The outer spaces must be trimmed and the percent sign taken literally. As a wildcard it
    // would let "O'Higgins 500 Cup" through as well, and the apostrophe would end a string pasted
    // into the SQL text.
    v.Hledat = QStringLiteral("  O'Higgins 50%  ");
    EXPECT_EQ(listy(postav(v)), std::vector<int>{hledana});
    // An unescaped underscore stands for any one character, so "a_a" would also find "aBA" in
    // "LigaBA". The hit on "Liga_A" shows that letter case is ignored.
    v.Hledat = QStringLiteral("a_a");
    EXPECT_EQ(listy(postav(v)), std::vector<int>{podtrzitko});
}

TEST_F(StromTest, GroupViewCaptionLosesTheGroupName)
{
    const int s = sport(QStringLiteral("Fotbal"));
    const int skup = put(db(), "SeznPod", {{"Nazev", QStringLiteral("Pohár UEFA")}, {"Sport", s}, {"Zobrazit", true}}, "Kod");
    const int kod = sezona(s, QStringLiteral("Pohár UEFA, skupina C"), {{"Sout", 77}});
    // The group and the season are joined through the shared Sout value 77, not through the
    // season's own code.
    put(db(), "Podobn", {{"Kod", skup}, {"Sout", 77}});
    TVolbyStromu v = volby();
    v.Pohled = TPohledStromu::Souvisejici;
    const TVysledekStromu r = postav(v);
    ASSERT_EQ(r.Koreny.size(), 1u);
    // The path is sport, group, season. at(0) throws when the sport has no child, so the test
    // fails there instead of reading past the end of the list.
    const TUzelStromu& skupina = r.Uzly[r.Uzly[r.Koreny[0]].Deti.at(0)];
    EXPECT_EQ(skupina.Text, QStringLiteral("Pohár UEFA"));
    EXPECT_EQ(skupina.Data, skup);
    ASSERT_EQ(skupina.Deti.size(), 1u);
    // The group's name and the comma with its space are cut from "Pohár UEFA, skupina C", as the
    // parent node already shows them.
    EXPECT_EQ(r.Uzly[skupina.Deti[0]].Text, QStringLiteral("skupina C"));
    EXPECT_EQ(r.Uzly[skupina.Deti[0]].Data, kod);
}

class TenisTest : public StromTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the rows below are written to its database.
        StromTest::SetUp();
        tenis = sport(QStringLiteral("Tenis"), {{"Dotace", true}, {"DleDatumu", true}}, 306);
        for (int liga : {2721, 2894})
            put(db(), "LIGY", {{"Liga", QStringLiteral("L%1").arg(liga)}, {"Kod ligy", liga}, {"KodSportu", 306}});
        auto turnaj = [&](const QString& nazev, int liga) {
            // The playing days 4.3. to 9.3.2025 surround the fixed clock day, while the season
            // year is 2019. That is why tyden() asks for the years 2019 to 2019.
            return sezona(tenis, nazev, {{"MinDatum", day(2025, 3, 4)}, {"MaxDatum", day(2025, 3, 9)}}, 2019, liga);
        };
        s = turnaj(QStringLiteral("Roland Garros 2019"), 2721);
        q = turnaj(QStringLiteral("Roland Garros Q 2019"), 2721);
        d = turnaj(QStringLiteral("Roland Garros D 2019"), 2721);
        davis = turnaj(QStringLiteral("Davis Cup 2019"), 2894);
    }
    TVolbyStromu tyden()
    {
        TVolbyStromu v = volby(TObdobiStromu::Vsechno, 2019, 2019);
        v.Tenis = true;
        return v;
    }
    int tenis = 0, s = 0, q = 0, d = 0, davis = 0;
};

TEST_F(TenisTest, WeekViewJoinsTheDrawsOfATournament)
{
    const TVysledekStromu r = postav(tyden());
    ASSERT_EQ(r.Koreny.size(), 1u);
    const QStringList t = texty(r, r.Uzly[r.Koreny[0]].Deti);
    // Four seasons give two nodes: the three Roland Garros draws share one and the Davis Cup has
    // its own.
    ASSERT_EQ(t.size(), 2) << t.join(QLatin1Char('|')).toStdString();
    // Picked by name, as the order of the two nodes is not under test. value(0) gives an empty
    // string when nothing matches, so the checks below fail without an index out of range.
    const QString rg = t.filter(QStringLiteral("Roland")).value(0);
    EXPECT_TRUE(rg.startsWith(QStringLiteral("Roland Garros@S"))) << rg.toStdString();
    EXPECT_TRUE(rg.contains(QStringLiteral("@D")) && rg.contains(QStringLiteral("@Q"))) << rg.toStdString();
    EXPECT_FALSE(t.filter(QStringLiteral("Davis")).value(0).contains(QLatin1Char('@')));
    // The joined node needs the codes of all its draws, and Trojice keeps them by letter. A single
    // season such as the Davis Cup adds no entry.
    ASSERT_EQ(r.Trojice.size(), 1u);
    EXPECT_EQ(r.Trojice[0].S, s);
    EXPECT_EQ(r.Trojice[0].Q, q);
    EXPECT_EQ(r.Trojice[0].D, d);
}

TEST_F(StromTest, PrizeOrderOnlyForDateListedSports)
{
    const int golf = sport(QStringLiteral("Golf"), {{"Dotace", true}, {"DleDatumu", true}});
    const int jachty = sport(QStringLiteral("Jachty"), {{"Dotace", true}});
    std::map<int, std::vector<int>> kody;
    for (int sp : {golf, jachty}) {
        // Dotace is a yes or no flag in the sport's row but an amount in the season's row. Alpha
        // and Beta share the amount 100 to show how a tie is settled.
        for (auto [nazev, dotace] : {std::pair{"Alpha Open", 100}, {"Beta Open", 100}, {"Gamma Open", 50}, {"Zeta Open", 0}})
            kody[sp].push_back(sezona(sp, QString::fromLatin1(nazev), {{"Dotace", dotace}, {"MaxDatum", day(2024, 5, 1)}}));
    }
    TVolbyStromu v = volby();
    v.RazeniTenisu = TRazeniTenisu::Dotace;
    const TVysledekStromu r = postav(v);
    ASSERT_EQ(r.Koreny.size(), 2u);
    auto deti = [&](int koren) {
        std::vector<int> k;
        for (int u : r.Uzly[koren].Deti)
            k.push_back(r.Uzly[u].Data);
        return k;
    };
    const std::vector<int>& g = kody[golf];
    // The amounts run upwards: Zeta 0, Gamma 50, then Alpha and Beta with 100 each, where the name
    // decides.
    EXPECT_EQ(deti(r.Koreny[0]), (std::vector<int>{g[3], g[2], g[0], g[1]}));
    // This sport lacks DleDatumu, so the requested prize order has no effect and the seasons stay
    // in name order, which is also the order they were made in.
    EXPECT_EQ(deti(r.Koreny[1]), kody[jachty]);
    // The date follows a tab at the end of the caption. The amount is put into the caption as
    // well, as the Gamma node on the next line shows.
    EXPECT_TRUE(r.Uzly[r.Uzly[r.Koreny[0]].Deti[0]].Text.endsWith(QStringLiteral("\t1.5.2024")));
    EXPECT_TRUE(r.Uzly[r.Uzly[r.Koreny[0]].Deti[1]].Text.contains(QStringLiteral(" ($50)")));
}

TEST_F(StromTest, BadPictureAndMissingSport)
{
    const int s = sport(QStringLiteral("Fotbal"), {{"Obrazek", QByteArray("not an image")}});
    const int kod = sezona(s, QStringLiteral("Liga"));
    // The season refers to a sport code with no row. It must be left out without adding a root,
    // and the unreadable picture of the other sport must fall back to index 0.
    sezona(999, QStringLiteral("Bez sportu"));
    const TVysledekStromu r = postav(volby());
    ASSERT_EQ(r.Koreny.size(), 1u);
    EXPECT_EQ(r.Uzly[r.Koreny[0]].Obrazek, 0);
    EXPECT_EQ(listy(r), std::vector<int>{kod});
}

TEST_F(StromTest, RaceSeriesNodesUnderTheirParentSeries)
{
    const int s = sport(QStringLiteral("F1"), {{"DleDatumu", true}});
    const int souteze = put(db(), "Sout", {{"Nazev", QStringLiteral("Velká cena")}, {"Liga", 1}}, "Kod");
    // Race series have codes above 89.
    const int nad = put(db(), "Serial", {{"Kod", 100}, {"Serial", QStringLiteral("Motorsport")}, {"Sport", s}}, "Kod");
    // Nad holds the code of the parent series, which puts this node below Motorsport. The seasons
    // are then tied to the lower series through SerialSout.
    const int serie = put(db(), "Serial", {{"Kod", 101}, {"Serial", QStringLiteral("Mistrovství světa")}, {"Nad", nad}, {"Sport", s}}, "Kod");
    const int a = sezona(s, QStringLiteral("Velká cena Monaka 2024"), {{"Sout", souteze}, {"MaxDatum", day(2024, 5, 26)}});
    const int b = sezona(s, QStringLiteral("Velká cena Belgie 2024"), {{"Sout", souteze}, {"MaxDatum", day(2024, 7, 28)}});
    for (int kod : {a, b})
        put(db(), "SerialSout", {{"Kod", serie}, {"Soutez", kod}});
    const TVysledekStromu r = postav(volby());
    ASSERT_EQ(r.Koreny.size(), 1u);
    const TUzelStromu& motorsport = r.Uzly[r.Uzly[r.Koreny[0]].Deti.at(0)];
    EXPECT_EQ(motorsport.Text, QStringLiteral("Motorsport"));
    EXPECT_EQ(motorsport.Obrazek, 2);
    const TUzelStromu& ms = r.Uzly[motorsport.Deti.at(0)];
    EXPECT_EQ(ms.Text, QStringLiteral("Mistrovství světa"));
    EXPECT_EQ(ms.Data, serie);
    EXPECT_EQ(ms.Obrazek, 3);
    // Both captions show the name of the shared Sout row instead of the season's own name, so the
    // date tells the races apart, May before July.
    EXPECT_EQ(texty(r, ms.Deti), (QStringList{QStringLiteral("Velká cena\t26.5.2024"), QStringLiteral("Velká cena\t28.7.2024")}));
}

TEST_F(StromTest, ComparerOrdersDatesThenNames)
{
    using R = TRazeniTenisu;
    // A negative result puts the first caption ahead. The earlier date wins here although B comes
    // after A by name.
    EXPECT_LT(PorovnejUzlySoutezi(QStringLiteral("B\t1.5.2024"), QStringLiteral("A\t2.5.2024"), false, R::Datum), 0);
    // With equal dates the name decides regardless of case: by plain character codes "a" (97)
    // would come after "B" (66).
    EXPECT_LT(PorovnejUzlySoutezi(QStringLiteral("a\t1.5.2024"), QStringLiteral("B\t1.5.2024"), false, R::Datum), 0);
    // In prize order a caption with an amount goes after one without, the same upward order as in
    // the tree test above.
    EXPECT_GT(PorovnejUzlySoutezi(QStringLiteral("A ($100)"), QStringLiteral("B"), false, R::Dotace), 0);
    // With the third argument true, the earlier date no longer puts Z ahead of A.
    EXPECT_GT(PorovnejUzlySoutezi(QStringLiteral("Z\t1.5.2024"), QStringLiteral("A\t2.5.2024"), true, R::Datum), 0);
}

// ---- the main window ---------------------------------------------------------------------------

class FakePoradi : public TPoradiTymuOkno {
public:
    // Counts the calls of Show(), which lets a test see that the standings were asked for without
    // a real window opening.
    int ukazano = 0;
    void UkazOmezZapasy(bool) override {}
    void OdOznac() override {}
    void OznacTym(int) override {}
    void VypniOmezeniDatumu() override {}
    void FormActivate() override {}
    void Show() override { ++ukazano; }
};

class UvodStromTest : public StromTest {
protected:
    void SetUp() override
    {
        StromTest::SetUp();
        // The configuration path is turned into the test folder for the life of the window. The
        // old path and the working directory are both remembered, since they are process-wide and
        // TearDown has to put them back.
        savedConfig = Ses().Folders.ConfigFile;
        Ses().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
        savedDir = QDir::currentPath();
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, as it works over that fixture's
        // database.
        uvod.reset();
        data = nullptr;
        PoradiTymuOkno = nullptr;
        Ses().Folders.ConfigFile = savedConfig;
        QDir::setCurrent(savedDir);
        // The separator is global too; the balance test changes it to a dot.
        ztext::setDecimalSeparator(QLatin1Char(','));
        StromTest::TearDown();
    }
    // The window over the rows made so far; it has its own data module from here on.
    void okno(const TVolbyStromu& v)
    {
        // The fixture's pointer is cleared before the session lets go of its data module, so it is
        // not left dangling. After the window is constructed the session holds a module again, and
        // data is pointed at that one without owning it.
        data = nullptr;
        Ses().Data = nullptr;
        uvod = std::make_unique<TUvod>();
        data = Ses().Data.get();
        // Setting a spin box can emit a change signal, so the flag is up while both years are
        // written. Volby is assigned afterwards and ends up equal to v in any case.
        uvod->NemenRok = true;
        uvod->OdRoku->setValue(v.OdRoku);
        uvod->DoRoku->setValue(v.DoRoku);
        uvod->NemenRok = false;
        uvod->Volby = v;
        uvod->Souteze.open();
        uvod->NaplnStromSoutezi();
    }
    // Gives null when the tree holds no such season; several tests use that as the check that a
    // node is gone.
    QStandardItem* uzel(int kod) { return ListSouteze(uvod->ModelStromu, kod); }
    // The tree of a window never shown gets its size (and its viewport's) at once.
    void rozmer()
    {
        // Grabbing a hidden widget makes Qt carry out the pending layout, so visualRect() and the
        // viewport width are real afterwards. The picture itself is not needed.
        uvod->resize(900, 600);
        (void)uvod->grab();
    }
    void vyber(QStandardItem* it)
    {
        // The selection model signals the change during this call, so the effects can be checked
        // on the next line with no event loop. The item must not be null.
        uvod->Zobrazeni->setCurrentIndex(it->index());
    }
    // Read from the window's dataset and not from the tree, so it shows whether a selection really
    // moved the current record.
    int soucasna() { return uvod->Souteze.field(QStringLiteral("Kod souteze")).asInt(); }

    std::unique_ptr<TUvod> uvod;
    QString savedConfig, savedDir;
};

TEST_F(UvodStromTest, CountryNodeLeavesTheSeasonAndASeasonNodeChangesIt)
{
    const int s = sport(QStringLiteral("Fotbal"));
    const int cz = put(db(), "NAROD", {{"Narodnost", QStringLiteral("Česko")}}, "Kod");
    const int liga = put(db(), "LIGY", {{"Liga", QStringLiteral("Gambrinus")}, {"Stat", cz}, {"KodSportu", s}}, "Kod ligy");
    const int a = sezona(s, QStringLiteral("Gambrinus liga 2024"), {}, 2024, liga);
    const int b = sezona(s, QStringLiteral("Pohár 2024"), {}, 2024, liga);
    TVolbyStromu v = volby();
    v.Pohled = TPohledStromu::Staty;
    okno(v);
    ASSERT_TRUE(uzel(a) && uzel(b));
    vyber(uzel(a));
    EXPECT_EQ(soucasna(), a);
    QStandardItem* stat = uzel(a)->parent();
    EXPECT_EQ(stat->text(), QStringLiteral("Česko"));
    // A country node stands for no season, so the dataset has to stay on the last one chosen.
    vyber(stat);
    EXPECT_EQ(soucasna(), a);
    vyber(uzel(b));
    EXPECT_EQ(soucasna(), b);
    ASSERT_NE(Ses().Teams, nullptr);
    // The change of season must also reach the shared team list, which notes the season it was
    // loaded for.
    EXPECT_EQ(Ses().Teams->NactenyTymyZeSouteze, b);
}

TEST_F(UvodStromTest, PressOnTheQualificationLetterMakesItCurrent)
{
    const int tenis = sport(QStringLiteral("Tenis"), {{"Dotace", true}}, 306);
    put(db(), "LIGY", {{"Liga", QStringLiteral("Grand Slam")}, {"Kod ligy", 2721}, {"KodSportu", 306}});
    int kody[3];
    int i = 0;
    for (const char* n : {"Roland Garros 2019", "Roland Garros Q 2019", "Roland Garros D 2019"})
        kody[i++] = sezona(tenis, QString::fromLatin1(n), {{"MinDatum", day(2025, 3, 4)}, {"MaxDatum", day(2025, 3, 9)}}, 2019, 2721);
    TVolbyStromu v = volby(TObdobiStromu::Vsechno, 2019, 2019);
    v.Tenis = true;
    okno(v);
    rozmer();
    uvod->Zobrazeni->expandAll();
    // The three draws share one node, and the code of the main draw finds it.
    QStandardItem* rg = uzel(kody[0]);
    ASSERT_TRUE(rg);
    const QRect radek = uvod->Zobrazeni->visualRect(rg->index());
    const int w = uvod->Zobrazeni->viewport()->width();
    // The press falls at w - 115, inside the strip from w - 120 to w - 106 that is searched for
    // red pixels below. The row's centre gives the height.
    uvod->ZobrazeniMouseDown(Qt::LeftButton, w - 115, radek.center().y());

    EXPECT_TRUE(uvod->Kresleni.Selected_Q);
    EXPECT_EQ(soucasna(), kody[1]);

    const QImage obr = uvod->Zobrazeni->viewport()->grab().toImage();
    obr.save(TestPicture(QStringLiteral("zondal_strom_q.png")));
    int cervene = 0;
    for (int x = w - 120; x < w - 105; ++x)
        for (int y = radek.top(); y <= radek.bottom(); ++y) {
            const QColor c = obr.pixelColor(x, y);
            // A pixel counts as red when red is above 200 and the other two channels are below 80.
            // More than three of them in the strip are taken as the letter drawn as selected.
            cervene += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_GT(cervene, 3);
}

TEST_F(UvodStromTest, SeasonBalanceInTheStatusBar)
{
    const int s = sport(QStringLiteral("Fotbal"));
    struct Pripad { int v, r, p, dali, dostali; const char* text; };
    std::vector<int> kody;
    // The first case has 12 matches: 7/12, 2/12 and 3/12 give 58-17-25, and the goals 25/12 and
    // 13/12 give 2.1:1.1. The second has 8, where 12.5 becomes 12 and 37.5 becomes 38, so halves
    // go to the even number. With no matches the text is empty and nothing is divided by zero.
    const Pripad pripady[] = {{7, 2, 3, 25, 13, "58-17-25  2.1:1.1"}, {1, 3, 4, 12, 9, "12-38-50  1.5:1.1"},
                              {0, 0, 0, 0, 0, ""}};
    for (const Pripad& p : pripady)
        kody.push_back(sezona(s, QStringLiteral("Liga %1").arg(kody.size()),
                              {{"Vyher", p.v}, {"Remiz", p.r}, {"Proher", p.p}, {"Dali", p.dali}, {"Dostali", p.dostali}}));
    okno(volby());
    ztext::setDecimalSeparator(QLatin1Char('.'));
    for (size_t i = 0; i < kody.size(); ++i) {
        vyber(uzel(kody[i]));
        EXPECT_EQ(uvod->LStats->text(), QString::fromLatin1(pripady[i].text));
    }
}

TEST_F(UvodStromTest, NextSeasonOfTheCompetitionOrMessage)
{
    const int s = sport(QStringLiteral("Fotbal"));
    const int liga = addLeague(QStringLiteral("Liga"), s);
    // Both seasons carry the same Sout and league and differ in year, which makes 2025 the next
    // one after 2024.
    const int a = sezona(s, QStringLiteral("Liga 2024"), {{"Sout", 5}}, 2024, liga);
    const int b = sezona(s, QStringLiteral("Liga 2025"), {{"Sout", 5}}, 2025, liga);
    okno(volby(TObdobiStromu::Vsechno, 2024, 2025));
    vyber(uzel(a));
    uvod->PrejdiNaSoutez(1);
    EXPECT_EQ(soucasna(), b);
    EXPECT_EQ(uvod->Sout, b);
    DialogResponder r;
    // The expected message is registered before the call that raises it. There is no season after
    // 2025, so the window reports that and stays where it is.
    r.expectMessage(QStringLiteral("Soutěž nebyla nalezena."));
    uvod->PrejdiNaSoutez(1);
    EXPECT_EQ(soucasna(), b);
    uvod->PrejdiNaSoutezKod(a);
    EXPECT_EQ(soucasna(), a);
    uvod->PrejdiNaSoutezKod(b);
    EXPECT_EQ(soucasna(), b);
    EXPECT_EQ(uvod->ModelStromu->itemFromIndex(uvod->Zobrazeni->currentIndex()), uzel(b));
    r.expectMessage(QStringLiteral("Soutěž nebyla nalezena."));
    // A code that exists nowhere ends in the same message, and the current season is kept.
    uvod->PrejdiNaSoutezKod(987654);
    EXPECT_EQ(soucasna(), b);
}

TEST_F(UvodStromTest, JumpWithNothingSelectedSelectsTheSeasonInTheTree)
{
    const int s = sport(QStringLiteral("Fotbal"));
    const int liga = addLeague(QStringLiteral("Liga"), s);
    sezona(s, QStringLiteral("Liga 2024"), {{"Sout", 5}}, 2024, liga);
    const int b = sezona(s, QStringLiteral("Liga 2025"), {{"Sout", 5}}, 2025, liga);
    okno(volby(TObdobiStromu::Vsechno, 2024, 2025));
    // Removes whatever selection filling the tree left behind, so the jump has no current node to
    // start from.
    uvod->Zobrazeni->selectionModel()->clearCurrentIndex();
    ASSERT_FALSE(uvod->Zobrazeni->currentIndex().isValid());
    uvod->PrejdiNaSoutezKod(b);
    EXPECT_EQ(soucasna(), b);
    EXPECT_EQ(uvod->ModelStromu->itemFromIndex(uvod->Zobrazeni->currentIndex()), uzel(b));
}

TEST_F(UvodStromTest, CommandsOfAPlayOffOnlyTennisSeason)
{
    sport(QStringLiteral("Tenis"), {}, 306);
    const int kod = sezona(306, QStringLiteral("Turnaj"),
                           {{"JenPlayOff", true}, {"PlayOff", true}, {"Det", 2}, {"ZadatDatum", false}});
    // The commands need their windows: the bracket (0), the cross table (20) and the history (27).
    struct Okna {
        // The factories are registered before the window is made and the season chosen, because
        // whether a command is enabled depends on its window being available.
        Okna() { for (int n : {0, 20, 27}) RegisterFormFactory(n, [] { return new QWidget; }); }
        // Runs at the end of the test body, also after a failed ASSERT. The factories go first,
        // then any form they made is deleted; deleting a null pointer does nothing.
        ~Okna() { for (int n : {0, 20, 27}) { RegisterFormFactory(n, {}); delete ExistingForm(n); } }
    } okna;
    okno(volby());
    vyber(uzel(kod));
    EXPECT_EQ(uvod->MKrizova->text(), QStringLiteral("Tabulka hodn."));
    EXPECT_TRUE(uvod->MKrizova->isEnabled());
    EXPECT_TRUE(uvod->XKriz->isEnabled());
    EXPECT_FALSE(uvod->MSoupisky->isEnabled());
    EXPECT_FALSE(uvod->MGrafy->isEnabled());
    EXPECT_TRUE(uvod->MPavouk->isEnabled());
    EXPECT_EQ(uvod->XTabulka->toolTip(), QStringLiteral("O turnaji"));
}

TEST_F(UvodStromTest, DoubleClickNearTheLeftEdgeCollapsesTheGroup)
{
    const int s = sport(QStringLiteral("Fotbal"));
    const int kod = sezona(s, QStringLiteral("Liga 2024"));
    FakePoradi poradi;
    PoradiTymuOkno = &poradi;
    TVolbyStromu v = volby();
    v.Pohled = TPohledStromu::Ligy;
    okno(v);
    rozmer();
    uvod->Zobrazeni->expandAll();
    QStandardItem* list = uzel(kod);
    const int y = uvod->Zobrazeni->visualRect(list->index()).center().y();
    // ZobrazeniDblClick() takes no position, so the press before it supplies one. At x = 10 the
    // double click folds the season's parent and the standings stay closed.
    uvod->ZobrazeniMouseDown(Qt::LeftButton, 10, y);
    uvod->ZobrazeniDblClick();
    EXPECT_FALSE(uvod->Zobrazeni->isExpanded(list->parent()->index()));
    EXPECT_EQ(poradi.ukazano, 0);

    // The first double click folded the group. Opening it again brings the season back to the row
    // whose y was measured above.
    uvod->Zobrazeni->expandAll();
    uvod->ZobrazeniMouseDown(Qt::LeftButton, 120, y);
    uvod->ZobrazeniDblClick();
    EXPECT_TRUE(uvod->Zobrazeni->isExpanded(list->parent()->index()));
    EXPECT_EQ(poradi.ukazano, 1);
}

TEST_F(UvodStromTest, AFailingRefreshDoesNotBlockLaterSeasonChanges)
{
    const int s = sport(QStringLiteral("Fotbal"));
    const int a = sezona(s, QStringLiteral("Liga A"), {{"Postup", 2}});
    const int b = sezona(s, QStringLiteral("Liga B"), {{"Postup", 3}});
    okno(volby());
    // The first refresh fails: the tip settings table cannot be read.
    db().exec(QStringLiteral("ALTER TABLE NastTip RENAME TO NastTipJinde"));
    vyber(uzel(a));
    // The dataset moves even though the refresh after it failed.
    EXPECT_EQ(soucasna(), a);
    // The sport must not be noted as read after a failure. Both seasons belong to the same sport,
    // so a noted one would keep the second selection from reading the settings.
    EXPECT_EQ(Ses().TipSettingsSport, -1);
    db().exec(QStringLiteral("ALTER TABLE NastTipJinde RENAME TO NastTip"));
    vyber(uzel(b));
    EXPECT_EQ(soucasna(), b);
    EXPECT_EQ(uvod->MinSout, b);
    EXPECT_EQ(Ses().Choice.TableZones.Postup, 3);
    EXPECT_EQ(Ses().TipSettingsSport, s);  // the settings were read again
}

TEST_F(UvodStromTest, HideSeasonAndEmptyTree)
{
    const int s = sport(QStringLiteral("Fotbal"));
    const int kod = sezona(s, QStringLiteral("Liga 2024"));
    okno(volby());
    vyber(uzel(kod));
    uvod->Schovasout1Click();
    EXPECT_EQ(uzel(kod), nullptr);
    // Hiding marks the row and takes the node out at once; the season itself stays in the table.
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("Nezobrazit = 1")), 1);
    uvod->NaplnStromSoutezi();
    EXPECT_EQ(uvod->ModelStromu->rowCount(), 0);
    // isHidden() tells whether the tree itself was hidden. isVisible() would be false in any case,
    // as the window is never shown.
    EXPECT_TRUE(uvod->Zobrazeni->isHidden());
    uvod->Volby.Skryte = true;
    uvod->NaplnStromSoutezi();
    EXPECT_NE(uzel(kod), nullptr);
    EXPECT_FALSE(uvod->Zobrazeni->isHidden());
}

TEST_F(UvodStromTest, LeagueTeamsSportListAndYearBoxes)
{
    const int s = sport(QStringLiteral("Florbal"));
    const int liga = addLeague(QStringLiteral("Superliga"), s);
    const int zlin = addTeam(QStringLiteral("Zlín"));
    const int brno = addTeam(QStringLiteral("Brno"));
    for (int t : {zlin, brno})
        put(db(), "TymyLig", {{"KodLigy", liga}, {"KodTymu", t}});
    // Zlín also belongs to a second league, so the count of two below fails if the league is not
    // filtered.
    put(db(), "TymyLig", {{"KodLigy", liga + 1}, {"KodTymu", zlin}});
    okno(volby());
    Ses().Settings.UvodSport = QStringLiteral("Florbal");

    uvod->AktTymyZLigyL(liga);
    ASSERT_EQ(uvod->TymyZLigy->count(), 2);
    // Brno comes first although Zlín was added before it, so the list is ordered by name.
    EXPECT_EQ(uvod->TymyZLigy->item(0)->text(), QStringLiteral("Brno"));
    EXPECT_EQ(uvod->TymyZLigy->item(1)->data(Qt::UserRole).toInt(), zlin);
    // Emptied by hand so that a second reading would show: the list would fill up again.
    uvod->TymyZLigy->clear();
    uvod->AktTymyZLigyL(liga);  // the same league is not read again
    EXPECT_EQ(uvod->TymyZLigy->count(), 0);

    uvod->UkazSporty();
    EXPECT_EQ(uvod->CBSport->currentText(), QStringLiteral("Florbal"));
    EXPECT_EQ(uvod->CBSport->currentData().toInt(), s);
    EXPECT_EQ(uvod->MSporty->actions().size(), uvod->CBSport->count() - 1);  // the combo adds "all"

    uvod->OdRoku->setValue(2024);
    // The last year is set below the first. Leaving the box raises it to 2024 and clears the
    // change flag.
    uvod->DoRoku->setValue(2020);
    uvod->DoRokuExit();
    EXPECT_EQ(uvod->DoRoku->value(), 2024);
    EXPECT_FALSE(uvod->ZmenaDo);
}

TEST_F(UvodStromTest, DeletedSeasonLeavesTheTreeWithoutRebuildingIt)
{
    const int s = sport(QStringLiteral("Fotbal"));
    const int a = sezona(s, QStringLiteral("Alfa liga 2024"));
    const int b = sezona(s, QStringLiteral("Beta liga 2024"));
    const int z = sezona(s, QStringLiteral("Zeta liga 2024"));   // the tree's last node
    okno(volby());
    // The item's address is kept and compared at the end: a rebuilt tree would hold a new item for
    // the same season.
    QStandardItem* beta = uzel(b);
    ASSERT_TRUE(uzel(a) && beta && uzel(z));
    vyber(uzel(z));
    ASSERT_EQ(soucasna(), z);
    // Deleting the current season must take its node out and move the dataset to another record.
    // The second deletion covers a season that is not current.
    data->VymazSoutez(z);
    EXPECT_EQ(uzel(z), nullptr);
    EXPECT_NE(soucasna(), z);
    data->VymazSoutez(a);
    EXPECT_EQ(uzel(a), nullptr);
    // The other nodes are the same items: nothing was built again.
    EXPECT_EQ(uzel(b), beta);
}

TEST_F(UvodStromTest, TreeRebuildFlagIsTakenAtTheNextActivationUnlessTheEditorDroppedIt)
{
    const int s = sport(QStringLiteral("Fotbal"));
    sezona(s, QStringLiteral("Alfa liga 2024"));
    okno(volby());
    const int nova = sezona(s, QStringLiteral("Nová liga 2024"));
    // The new season is already in the table, but activation alone does not rebuild the tree, so
    // its node is still missing.
    uvod->FormActivate();
    EXPECT_EQ(uzel(nova), nullptr);
    // The competitions editor drops the request when it shows.
    uvod->ObnovitStrom = true;
    // The navigator's entry is a callable that can be unset, so it is checked before it is called.
    ASSERT_TRUE(Ses().Navigator.ZrusObnovuStromu);
    Ses().Navigator.ZrusObnovuStromu();
    uvod->FormActivate();
    EXPECT_EQ(uzel(nova), nullptr);
    uvod->ObnovitStrom = true;
    uvod->FormActivate();
    EXPECT_NE(uzel(nova), nullptr);
    // The flag is used up by the rebuild, so later activations do not repeat it.
    EXPECT_FALSE(uvod->ObnovitStrom);
}

TEST_F(UvodStromTest, LeavingTheMainWindowRefreshesTheWindowList)
{
    const int s = sport(QStringLiteral("Fotbal"));
    sezona(s, QStringLiteral("Alfa liga 2024"));
    okno(volby());
    // Settings belong to the session and outlive the test, so a copy is kept and put back at the
    // end.
    const TNastaveni puvodni = Ses().Settings;
    TSezOken seznam;
    QWidget kurzy;
    kurzy.setWindowTitle(QStringLiteral("Kurzy - Alfa"));
    kurzy.show();
    Ses().Settings.ListaMuzu = true;
    Ses().Settings.Lista = false;
    uvod->FormDeactivate();
    EXPECT_EQ(seznam.PocetPrestaveni, 1);
    bool je = false;
    for (int i = 0; i < seznam.Seznam->count(); ++i)
        je = je || seznam.Seznam->item(i)->text() == QStringLiteral("Kurzy");
    EXPECT_TRUE(je);
    // Without a window list allowed nothing is refreshed.
    Ses().Settings.ListaMuzu = false;
    // The new title would change the list if it were built again; the unchanged count shows that
    // it was not.
    kurzy.setWindowTitle(QStringLiteral("Jiné"));
    uvod->FormDeactivate();
    EXPECT_EQ(seznam.PocetPrestaveni, 1);
    Ses().Settings = puvodni;
}

}  // namespace
