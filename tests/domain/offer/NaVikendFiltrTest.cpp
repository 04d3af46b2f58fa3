// The match filter as one SQL condition: exact texts, under either decimal separator, and what
// each text selects from a small TipVse.
#include "domain/filters/FilterModel.h"
#include "domain/offer/NaVikendFiltr.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "store/DataSchema.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <functional>
#include <set>

namespace {

// Inner text T of the row-kind restriction for a sort order that is not grouped.
QString poDatu(const QString& inner, int analyza = 0)
{
    // The tests compare whole strings, so spacing and brackets matter: inner is followed directly
    // by "And". Pom 2 and -2 are both let through, because a match hidden by the last display must
    // be judged again, while 3 and 99 are kept out.
    return QStringLiteral("(IDAnalyzy=%1) And ((").arg(analyza) + inner
           + QStringLiteral("And ((Pom=2)or(Pom=-2))) And (Pom<>3)And(Pom<>99))");
}

class NaVikendFiltrTest : public DataTest {
protected:
    void SetUp() override
    {
        // The base has to run first, since db() and session() are used right below.
        DataTest::SetUp();
        // KodZapasu, then the columns that differ from the plain row.
        using R = std::vector<std::pair<const char*, QVariant>>;
        // Most criteria get rows on both sides of their limit, such as DDVyh 4 and 5 or K2 3.0 and
        // 3.01, so a wrong comparison sign changes the selected set and not just the text.
        const std::pair<int, R> rows[] = {
            {1, {{"DDVyh", 4}}}, {2, {{"DDVyh", 5}}},
            {3, {{"PorDom", 0.75}}}, {4, {{"PorDom", 0.5}}},
            {5, {{"PHos", 100}, {"HVyh", 3}}}, {6, {{"PHos", 101}, {"HVyh", 3}}},
            {7, {{"GHV", 60}, {"OGHV", 65}}}, {8, {{"GHV", 60}, {"OGHV", 64}}},
            {9, {{"K1", 1.8}, {"K2", 2.25}}}, {10, {{"K1", 1.79}, {"K2", 2.0}}},
            {11, {{"GKSHV", 29}}}, {12, {{"GKSHV", -1}}},
            {13, {{"Tip", "02"}}}, {14, {{"Tip", "2"}}},
            {15, {{"K1", 1.3}, {"K2", 3.5}}}, {16, {{"K1", 3.6}, {"K2", 1.2}}}, {17, {{"K1", 3.4}, {"K2", 1.2}}},
            {18, {{"DDZap", 6}, {"DDR", 29}}}, {19, {{"DDZap", 5}, {"DDR", 10}}}, {20, {{"DDZap", 6}, {"DDR", 30}}},
            {21, {{"K2", 2.5}}}, {22, {{"K2", 3.0}}}, {23, {{"K2", 3.01}}},
            {24, {{"Pom", -2}, {"DDVyh", 4}}},  // not shown by the last display: still filtered
            {25, {{"PoslZap", false}, {"DDVyh", 4}}},
            // Team lists: A 501, B 502, C 503, D 504 (home, away).
            {40, {{"KodDom", 501}, {"KodHos", 503}}}, {41, {{"KodDom", 501}, {"KodHos", 502}}},
            {42, {{"KodDom", 503}, {"KodHos", 504}}}, {43, {{"KodDom", 502}, {"KodHos", 501}}},
            {44, {{"KodDom", 503}, {"KodHos", 501}}},
            // A heading of the current analysis and the rows of saved analysis 12.
            {-1, {{"Pom", 1}}},
            {30, {{"IDAnalyzy", 12}}}, {31, {{"IDAnalyzy", 12}, {"Pom", -2}}}, {-7, {{"IDAnalyzy", 12}, {"Pom", 1}}},
            {-8, {{"IDAnalyzy", 12}, {"Pom", 3}}}, {34, {{"IDAnalyzy", 12}, {"Pom", 99}}},
            {35, {{"IDAnalyzy", 12}, {"PoslZap", false}}},
        };
        zdb::Table t(&db(), QStringLiteral("TipVse"));
        t.open();
        for (const auto& [kod, values] : rows) {
            t.append();
            // Every row starts from these values. The team codes are derived from the match code
            // and stay below 501, so plain rows never meet the team lists.
            const std::pair<const char*, QVariant> plain[] = {
                {"Soutez", "Liga"}, {"Datum", day(2025, 3, 1)}, {"Pom", 2}, {"IDAnalyzy", 0}, {"PoslZap", true},
                {"KodDom", 100 + kod}, {"KodHos", 300 + kod}, {"Tip", "1"}, {"GKSHV", -1}, {"K1", 0}, {"K2", 0}};
            for (const auto& [c, v] : plain)
                t.field(QString::fromLatin1(c)).setValue(v);
            t.field(QStringLiteral("KodZapasu")).setInt(kod);
            // Must come after the plain values, because a row overrides some of them, for example
            // Pom, PoslZap or IDAnalyzy.
            for (const auto& [c, v] : values)
                t.field(QString::fromLatin1(c)).setValue(v);
            ASSERT_TRUE(t.post());
        }
        // Team lists are read from this folder, and seznam() can only create its file when the
        // folder exists.
        QDir().mkpath(session().Folders.Filters);
    }

    void TearDown() override
    {
        // The separator is shared by the whole process. Without the reset a test that ended with
        // the point would change how later tests read typed numbers.
        ztext::setDecimalSeparator(QLatin1Char(','));
        DataTest::TearDown();
    }

    // Runs the condition against the database, which proves that the text is valid SQL and what it
    // selects. A set is returned, as the order of the rows does not matter here.
    std::set<int> vybrane(const QString& podminka)
    {
        zdb::Query q(&db());
        q.setSql(QStringLiteral("Select * From TipVse Where ") + podminka);
        q.open();
        std::set<int> r;
        for (; !q.eof(); q.next())
            r.insert(q.field(QStringLiteral("KodZapasu")).asInt());
        return r;
    }

    // Writes a team list in its binary form: eight bytes for each team, two little-endian 32-bit
    // numbers, of which the second is the team code. extraBytes appends a broken tail.
    void seznam(const QString& name, const QList<int>& teams, int extraBytes = 0)
    {
        QByteArray b;
        for (int t : teams) {
            char buf[8];
            // The first number is the same for every pair, as the tests tell the teams apart by
            // the second one alone.
            qToLittleEndian<qint32>(7, buf);
            qToLittleEndian<qint32>(t, buf + 4);
            b.append(buf, 8);
        }
        b.append(extraBytes, '\x01');
        // The file is closed when f goes out of scope, so its content is complete before the
        // filter reads it.
        QFile f(session().Folders.Filters + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
};

}  // namespace

TEST_F(NaVikendFiltrTest, ConditionTextsAreExactAndSelectTheirRowsUnderEitherSeparator)
{
    // The expected SQL is the same in both rounds: the separator may affect only how typed numbers
    // are read, never how they are written into the condition.
    for (const QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        ztext::setDecimalSeparator(sep);
        // Turns a number written with a point into what a user would type under the current
        // separator, so "1.8" becomes "1,8" in the first round.
        auto typed = [sep](const char* text) { return QString::fromLatin1(text).replace(QLatin1Char('.'), sep); };
        SCOPED_TRACE(QString(sep).toStdString());
        struct Case {
            const char* name;
            // std::function is used because some cases capture typed and others capture nothing,
            // yet they share one array.
            std::function<void(TFilterModel&, TVolbyNabidky&)> set;
            QString text;
            std::set<int> rows;
        };
        // The part common to the cases: PoslZap holds the criteria judged per match, so row 25
        // with False never appears although its DDVyh fits.
        const QString T = QStringLiteral("(PoslZap='True')");
        // Typed numbers are converted before they reach the text. The goal average 1.255 becomes
        // 125, which row 7 meets with 60 + 65 and row 8 misses with 60 + 64. The outsider's 3.5
        // becomes 3.49999, so odds of exactly 3.5 pass and 3.4 do not. Order 3 keeps the heading
        // -7, while the rows with Pom 3 and 99 stay out.
        const Case cases[] = {
            {"saved analysis, order 3, nothing on",
             [](TFilterModel&, TVolbyNabidky& v) { v.VybranaAnalyza = 12, v.RaditPodle = 3; },
             QStringLiteral("(IDAnalyzy=12) And ((((PoslZap='True')) or ((Pom<>2)And(Pom<>-2))) And (Pom<>3)And(Pom<>99))"),
             {30, 31, -7}},
            {"home at home, unbroken run",
             [](TFilterModel& f, TVolbyNabidky&) { f.DDomPosl = true, f.DDomPoslKolik = 4, f.CBSouvisle = true; },
             poDatu(T + QStringLiteral(" AND ((DDVyh=4))")), {1, 24}},
            {"relative table place",
             [](TFilterModel& f, TVolbyNabidky&) { f.DomUmist = true, f.DomUmistKde = 0, f.DomUmistKolik = 2; },
             poDatu(T + QStringLiteral(" AND ((PorDom>0.50)And(PorDom<=1.00))")), {3}},
            {"absolute table place after another criterion",
             [](TFilterModel& f, TVolbyNabidky&) {
                 // Place 1 becomes the limit 100, so PHos 100 passes and 101 does not; PHos>0
                 // keeps out teams without a place. Both rows have HVyh 3, so the place alone
                 // decides.
                 f.HosPosl = true, f.HosPoslKolik = 2, f.HosUmist = true, f.HosUmistKde = 8, f.HosUmistKolik = 1;
             },
             poDatu(T + QStringLiteral(" AND ((HVyh>=2) And (PHos>0) And (PHos<=100))")), {5}},
            {"goal average", [&](TFilterModel& f, TVolbyNabidky&) { f.GHV = true, f.GHVJak = 0, f.GHVKolik = typed("1.255"); },
             poDatu(T + QStringLiteral(" And  ((GHV + OGHV)>=125)")), {7}},
            {"odds range, both sides",
             [&](TFilterModel& f, TVolbyNabidky&) {
                 // Kind 6 puts the same range on both K1 and K2. Row 9 sits on both limits, 1.80
                 // and 2.25, and passes; row 10 fails by its 1.79.
                 f.Kurz1 = true, f.KurzJaky1 = 6, f.KurzOd1 = typed("1.8"), f.KurzDo1 = typed("2.25");
             },
             poDatu(T + QStringLiteral(" And ((K1>=1.80)And(K1<=2.25) AND (K2>=1.80)And(K2<=2.25))")), {9}},
            {"goal timing on a marked sheet",
             [](TFilterModel& f, TVolbyNabidky&) {
                 // -1 means that the value is not known. It would pass "<30", so the condition has
                 // to exclude it by name; most rows of the table carry it.
                 f.KdyGolyDosHV = true, f.KdyGolyDosHVJak = 1, f.KdyGolyDosHVKolik = 30;
                 // Marks the filter's sheets by what is set on them. The next case sets the same
                 // fields without this call, and the criterion then leaves no trace in the
                 // condition.
                 f.ZvyrazniZalozky();
             },
             poDatu(T + QStringLiteral(" And (GKSHV<30)And(GKSHV<>-1)")), {11}},
            {"goal timing, sheet not marked",
             [](TFilterModel& f, TVolbyNabidky&) { f.KdyGolyDosHV = true, f.KdyGolyDosHVJak = 1, f.KdyGolyDosHVKolik = 30; },
             poDatu(T), {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                         16, 17, 18, 19, 20, 21, 22, 23, 24, 40, 41, 42, 43, 44}},
            {"program tip", [](TFilterModel& f, TVolbyNabidky&) { f.JenTipZondalu = true, f.JakyTipZondalu = 5; },
             poDatu(T + QStringLiteral("And ((Tip='2')or(Tip='02'))")), {13, 14}},
            {"outsider button", [&](TFilterModel&, TVolbyNabidky& v) { v.Outs = true, v.KOutsider = typed("3.5"); },
             QStringLiteral("(IDAnalyzy=0) And ((((PoslZap='True')And ((Pom=2)or(Pom=-2))) And (Pom<>3)And(Pom<>99)) AND "
                            "(((K1>1)And(K1>=3.49999)And(K1>K2))or((K2>1)And(K2>=3.49999)And(K2>K1))))"),
             {15, 16}},
            {"balance before the match",
             [](TFilterModel& f, TVolbyNabidky&) {
                 // Only row 18 meets both limits, with 6 matches and 29: row 19 has too few
                 // matches and row 20 reaches 30. Other rows have null here, which fails the
                 // comparison.
                 f.UTymyDomaci = true, f.UTymySezona = 4, f.UTymyDDRemiz = true, f.UTymyDDRemizJak = 1;
                 f.UTymyDDRemizKolik = 30, f.UTymyZapasu = 6;
             },
             poDatu(T + QStringLiteral(" And (DDZap>=6) And (DDR<30)")), {18}},
            {"odds band of the success statistics",
             [](TFilterModel&, TVolbyNabidky& v) {
                 // The band works even with the filter itself off. Its place in MezK chooses the
                 // column, here K2, and both ends belong to it: 2.5 and 3.0 pass, 3.01 does not.
                 v.PouzitFiltr = false, v.KursyProFiltr = true, v.MezK[4][0] = 2.5, v.MezK[4][1] = 3;
             },
             poDatu(QStringLiteral("(") + T + QStringLiteral(") And (((K2>=2.5)And(K2<=3)))")), {21, 22}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            TFilterModel f;
            TVolbyNabidky v;
            v.PouzitFiltr = true;
            v.RaditPodle = 1;
            // Runs after the common settings, so a case can override them, as the saved analysis
            // does with order 3 and the odds band with PouzitFiltr.
            c.set(f, v);
            const TPodminkaFiltru p = FiltrDoSQL(f, v, session());
            EXPECT_EQ(p.Text, c.text);
            EXPECT_TRUE(p.Zpravy.isEmpty());
            // The text alone could be exact and still wrong for the data, so the rows it selects
            // are compared too.
            EXPECT_EQ(vybrane(p.Text), c.rows);
        }
    }
}

TEST_F(NaVikendFiltrTest, TeamListModesSelectTheirMatchesAndATeamListedTwiceGoesInOnce)
{
    seznam(QStringLiteral("AB.tym"), {501, 502, 501});
    // The modes in order: either team listed, both listed, the home one listed, the away one
    // listed, exactly one listed. Match 42 of C and D has no listed team and belongs to none.
    const std::set<int> expected[] = {{40, 41, 43, 44}, {41, 43}, {40, 41, 43}, {41, 43, 44}, {40, 44}};
    for (int mode = 0; mode < 5; ++mode) {
        SCOPED_TRACE(mode);
        TFilterModel f;
        f.JsouTymy = true;
        f.CBObaTymy = mode;
        // The path leads out of the filter folder, yet the list is still found there by its bare
        // name.
        f.TXTTym = QStringLiteral("../../AB.tym");  // a stored name keeps only its file name
        TVolbyNabidky v;
        v.PouzitFiltr = true;
        v.RaditPodle = 1;
        const TPodminkaFiltru p = FiltrDoSQL(f, v, session());
        EXPECT_TRUE(p.Text.contains(QStringLiteral("(PoslZap='True')And(")));
        std::set<int> r;
        // The lower codes are the rows of the other criteria; only the matches 40 to 44 are built
        // for team lists.
        for (int k : vybrane(p.Text))
            if (k >= 40)
                r.insert(k);
        EXPECT_EQ(r, expected[mode]);
        // The list is stored in St under T = 99, with the repeated 501 only once, so two rows
        // remain. Mode 3 leaves none, not even those of the modes before it, and mode 4 fills them
        // again.
        EXPECT_EQ(count(QStringLiteral("St"), QStringLiteral("T = 99")), mode == 3 ? 0 : 2);
    }
}

TEST_F(NaVikendFiltrTest, ADamagedTeamListKeepsItsWholePairsAndAMissingOneIsLeftOut)
{
    // One whole pair is followed by five bytes, too few for another one.
    seznam(QStringLiteral("Zlom.tym"), {501}, 5);
    TFilterModel f;
    f.JsouTymy = true;
    f.CBObaTymy = 2;
    f.TXTTym = QStringLiteral("Zlom.tym");
    TVolbyNabidky v;
    v.PouzitFiltr = true;
    v.RaditPodle = 1;
    TPodminkaFiltru p = FiltrDoSQL(f, v, session());
    // Has to be an ASSERT, as the next line reads the first message.
    ASSERT_EQ(p.Zpravy.size(), 1);
    EXPECT_TRUE(p.Zpravy[0].contains(QStringLiteral("Zlom.tym")));
    std::set<int> r;
    for (int k : vybrane(p.Text))
        if (k >= 40)
            r.insert(k);
    // Mode 2 asks for the home team, and 501 plays at home in 40 and 41, so the readable part of
    // the list is still applied.
    EXPECT_EQ(r, (std::set<int>{40, 41}));

    // A list that does not exist gives no message and no condition, so the offer is shown as if no
    // teams had been chosen.
    f.TXTTym = QStringLiteral("Neni.tym");
    p = FiltrDoSQL(f, v, session());
    EXPECT_TRUE(p.Zpravy.isEmpty());
    EXPECT_EQ(p.Text, poDatu(QStringLiteral("(PoslZap='True')")));
}

TEST_F(NaVikendFiltrTest, HiddenMatchesAndGroupedOrders)
{
    TFilterModel f;
    TVolbyNabidky v;
    v.CBSchovatZapasy = true;
    v.MrizkaRazena = true;  // order 0 with a sort column of the grid: the form of order 1
    const QString bez = poDatu(QStringLiteral("(PoslZap='True')"));
    // The missing table must be noticed before the subselect is written, otherwise the database
    // would refuse the whole statement. PouzitFiltr is off, so hiding does not depend on the
    // filter.
    EXPECT_EQ(FiltrDoSQL(f, v, session()).Text, bez);  // no GHidden yet
    EnsureSchemaTable(db(), QStringLiteral("GHidden"));
    EXPECT_EQ(FiltrDoSQL(f, v, session()).Text, bez);  // an empty one
    put(db(), "GHidden", {{"ID", 3}});
    const QString s = FiltrDoSQL(f, v, session()).Text;
    EXPECT_EQ(s, bez + QStringLiteral(" And (KodZapasu Not In (Select ID from ghidden))"));
    // Match 4 is checked as well, because a condition that selected nothing would also lack match
    // 3.
    EXPECT_EQ(vybrane(s).count(3), 0u);
    EXPECT_EQ(vybrane(s).count(4), 1u);
    EXPECT_EQ(RazeniNabidky(v), QStringLiteral(" ORDER BY Soutez, Datum, Pom, Cas, KodUd"));
    // Order 10 sorts by an odds analysis, so without a chosen one there is no ORDER BY at all.
    v.RaditPodle = 10;
    EXPECT_EQ(RazeniNabidky(v), QString());
    v.AnalyzaKursu = 4;
    EXPECT_EQ(RazeniNabidky(v), QStringLiteral(" ORDER BY MaxVynos1 DESC"));
}

TEST_F(NaVikendFiltrTest, StoredTableBalancesPutTheTeamsOfTheirSeasonIntoTheSet)
{
    const int sport = addSport(QStringLiteral("Fotbal"));
    const int s = addSeason(sport, QStringLiteral("Liga"));
    const int jina = addSeason(sport, QStringLiteral("Jiná liga"));
    db().exec(QStringLiteral("UPDATE Souteze SET Prostredi = 1"));
    // The balances are 6 wins of 10 for team 501 and 5 of 10 for 502, which is 60 and 50 percent
    // around the limit of 60.
    put(db(), "PorTym", {{"Soutez", s}, {"Tym", 501}, {"CZapasu", 10}, {"CVyher", 6}});
    put(db(), "PorTym", {{"Soutez", s}, {"Tym", 502}, {"CZapasu", 10}, {"CVyher", 5}});
    // Match 52 has the successful team 501 but in the other season, where it has no balance. It
    // must stay out, which only the comparison of S with KodSouteze ensures.
    for (const auto& [kod, dom, soutez] : {std::tuple{50, 501, s}, std::tuple{51, 502, s}, std::tuple{52, 501, jina}})
        put(db(), "TipVse", {{"Soutez", "Liga"}, {"Datum", day(2025, 3, 1)}, {"Pom", 2}, {"IDAnalyzy", 0}, {"PoslZap", true},
                             {"KodZapasu", kod}, {"KodDom", dom}, {"KodHos", 900}, {"KodSouteze", soutez}});
    TFilterModel f;
    f.UTymyDomaci = true;
    f.UTymySezona = 0;
    f.UTymyDCVyher = true;
    f.UTymyDCVyherKolik = 60;
    TVolbyNabidky v;
    v.PouzitFiltr = true;
    v.RaditPodle = 1;
    v.VybrSouteze = {s, jina};
    // 0 means at least 60 percent and takes 501 with exactly 60; 1 means less and takes 502.
    for (const auto& [jak, expected] : {std::pair{0, std::set<int>{50}}, std::pair{1, std::set<int>{51}}}) {
        f.UTymyDCVyherJak = jak;
        const TPodminkaFiltru p = FiltrDoSQL(f, v, session());
        // The text is the same for both comparisons, because the difference lies in the teams that
        // FiltrDoSQL puts into ST. The condition is therefore valid only until the next call and
        // has to be run before it.
        EXPECT_EQ(p.Text, poDatu(QStringLiteral("(PoslZap='True')And ((KodDom IN (Select TT FROM ST Where T=1 And "
                                                "S=TipVse.KodSouteze)))")));
        std::set<int> r;
        for (int k : vybrane(p.Text))
            if (k >= 50)
                r.insert(k);
        EXPECT_EQ(r, expected) << jak;
    }
}
