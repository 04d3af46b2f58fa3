// Saved analyses combined by filter groups, counts and weights.
#include "domain/offer/NaVikendKombinace.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>

namespace {

// Four saved analyses (codes 1 to 4), the choices they made for match 10 and the rows of the shown
// offer, on which the combination of filters is counted. SetUp leaves the folder and the date
// range in n, so a test only has to vary the group or a flag.
class NaVikendKombinaceTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        slozka = session().Folders.Filters;
        QDir().mkpath(slozka);
        soubor(QStringLiteral("F1.flt"), "[Celkem]\r\nVahaPlus=3\r\nVahaMinus=-2\r\n");
        soubor(QStringLiteral("G.skf"), "F1\r\n");
        const double od = day(2025, 3, 1), doo = day(2025, 3, 3);
        // F1 twice (the newer, 3, did not choose match 10), F2 without a filter file.
        // Codes 1 to 4 in this order.
        for (const char* filtr : {"F1", "F2", "F1"})
            put(db(), "UlozeneAnalyzy", {{"Filtr", filtr}, {"OdKdy", od}, {"DoKdy", doo}, {"TypK", 1}});
        // The code must come out as 4, because the rows written next refer to the analyses by the
        // fixed numbers 1 to 4.
        ASSERT_EQ(put(db(), "UlozeneAnalyzy", {{"Filtr", "F3"}, {"OdKdy", od + 1}, {"DoKdy", doo}, {"TypK", 1}},
                      "KodAnalyzy"),
                  4);
        // Pom 2 means the analysis chose the match, -2 that it did not. Match 11 gets no row here
        // at all.
        for (const auto& [analyza, pom] : {std::pair{1, 2}, std::pair{2, 2}, std::pair{3, -2}, std::pair{4, 2}})
            put(db(), "TipVseA", {{"Soutez", "L"}, {"Datum", od}, {"Pom", pom}, {"KodZapasu", 10}, {"IDAnalyzy", analyza}});
        for (const auto& [kod, pom] : {std::pair{10, 2}, std::pair{11, -2}, std::pair{-3, 1}})
            put(db(), "TipVse", {{"Soutez", "L"}, {"Datum", od}, {"Pom", pom}, {"KodZapasu", kod}, {"IDAnalyzy", 0}});
        n.FiltersFolder = slozka;
        n.OdD = od;
        n.DoD = doo;
    }
    // A failed ASSERT only leaves this helper; SetUp would run on. The file is opened without text
    // mode, so the line ends stay as given.
    void soubor(const QString& jmeno, const QByteArray& obsah)
    {
        QFile f(slozka + QLatin1Char('/') + jmeno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obsah);
    }
    QList<int> sloupce(int kod)
    {
        QList<int> r;
        // A column name cannot be bound as a parameter, so it goes into the SQL text; only the
        // match code is bound.
        for (const char* c : {"KolikratA", "KolikratN", "PlusMinus"})
            r << db().scalar(QStringLiteral("SELECT %1 FROM TipVse WHERE KodZapasu = ?").arg(QLatin1String(c)), {kod}).toInt();
        return r;
    }
    QString slozka;
    TNabidkaKombinace n;
};

}  // namespace

TEST_F(NaVikendKombinaceTest, CountsAndWeightsOfTheNewestAnalysisOfEachFilter)
{
    const TSkupinyFiltru s = NactiSkupinyFiltru(n, QString(), NactiUlozeneAnalyzy(db()));
    EXPECT_EQ(s.Skupiny, (QStringList{VsechnySkupiny, QStringLiteral("G")}));
    ASSERT_EQ(s.Analyzy.size(), 2);  // F3 covers a shorter range
    EXPECT_EQ(s.Analyzy[0].Filtr, QStringLiteral("F1"));
    EXPECT_EQ(s.Analyzy[0].KodAnalyzy, 3);
    EXPECT_EQ(s.Analyzy[0].Vahy.Plus, 3);
    EXPECT_EQ(s.Analyzy[1].Vahy.Minus, -1);  // no filter file: the defaults
    EXPECT_TRUE(SpoctiKombinaciFiltru(db(), s.Analyzy, false));
    // F1 did not choose match 10 (-2) and F2 did (+1), so one for, one against and a sum of -1.
    // For match 11, without a row, both count as against: -2 - 1 = -3.
    EXPECT_EQ(sloupce(10), (QList<int>{1, 1, -1}));
    EXPECT_EQ(sloupce(11), (QList<int>{0, 2, -3}));
    EXPECT_EQ(sloupce(-3), (QList<int>{0, 0, 0}));  // a heading is left alone
    EXPECT_EQ(TextFiltruZapasu(db(), 10, s.Analyzy, false, QStringLiteral("1"), QStringLiteral("-1")),
              QStringLiteral("\r\rFILTR: 1x, váha: -1\r\nF2"));

    const TSkupinyFiltru g = NactiSkupinyFiltru(n, QStringLiteral("G"), NactiUlozeneAnalyzy(db()));
    EXPECT_EQ(g.Vybrana, QStringLiteral("G"));
    ASSERT_EQ(g.Analyzy.size(), 1);
    EXPECT_FALSE(SpoctiKombinaciFiltru(db(), g.Analyzy, false));
    // The columns are written even though the call returns false, and they replace the earlier 1,
    // 1, -1 instead of adding to them.
    EXPECT_EQ(sloupce(10), (QList<int>{0, 1, -2}));

    EXPECT_FALSE(SpoctiKombinaciFiltru(db(), s.Analyzy, true));
    TNabidkaKombinace bez = n;
    bez.CBNeFiltry = true;
    const TSkupinyFiltru zadne = NactiSkupinyFiltru(bez, QStringLiteral("G"), NactiUlozeneAnalyzy(db()));
    EXPECT_EQ(zadne.Skupiny, QStringList{VsechnySkupiny});
    EXPECT_TRUE(zadne.Analyzy.isEmpty());
}

TEST(FilterFiles, WeightsOfADamagedOrMissingFileAreTheDefaults)
{
    QTemporaryDir d;
    const QString p = d.filePath(QStringLiteral("Z.flt"));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xff\xfe[Celkem\nVahaPlus=abc\n\x00\x01VahaMinus");
    // Closing flushes the buffer; VahyFiltru opens the file by its path and would otherwise find
    // nothing.
    f.close();
    EXPECT_EQ(VahyFiltru(p).Plus, 1);
    EXPECT_EQ(VahyFiltru(p).Minus, -1);
    EXPECT_EQ(VahyFiltru(d.filePath(QStringLiteral("Neni.flt"))).Plus, 1);
    // Only the part after the last slash, backslash or drive colon is kept. When that part is
    // "..", the result is empty.
    EXPECT_EQ(FileInFiltersFolder(QStringLiteral("/f"), QStringLiteral("..\\..\\x.tym")), QStringLiteral("/f/x.tym"));
    EXPECT_EQ(FileInFiltersFolder(QStringLiteral("/f"), QStringLiteral("a/..")), QString());
    EXPECT_EQ(FileInFiltersFolder(QStringLiteral("/f"), QStringLiteral("C:x.tym")), QStringLiteral("/f/x.tym"));
}
