// Chart data of one team handed to a chart sink during the walk.
#include "domain/standings/StandingsFixture.h"

namespace {

struct Bod {
    int serie;
    double hodnota;
    QString popis;
};

TEST_F(StandingsTest, PointsChartOfOneTeamInAllEnvironments)
{
    newSeason(67);
    const int a = team("A"), b = team("B");
    match(a, b, 1, 2, 0);
    match(b, a, 8, 1, 1, 2, 4 | 8);  // a draw after extra time
    tymy.NactiTymy(s);
    QStringList tituly;
    std::vector<Bod> body;
    TGrafVystup vystup;
    vystup.NovaSerie = [&](int, const QString& t) { tituly << t; };
    vystup.Bod = [&](int serie, double h, const QString& p) { body.push_back({serie, h, p}); };
    TPredejGraf g;
    g.JeGraf = true;
    g.TypGrafu = 1;
    g.PocetGrafu = 1;
    g.TymDoGrafu[0] = a;
    g.ProstrediGrafu[0] = 1 | 2 | 4;
    g.Grafy[0] = &vystup;
    // The season's tables count as computed: no snapshots are stored, the labels have no places.
    db().exec(QStringLiteral("UPDATE Souteze SET SpoctenaTabulka = 1"));
    v->SpocitejTabulku(-2, tymy, s, false, false, false, {}, {}, g, false, false, false, 0, 0);
    EXPECT_EQ(tituly, (QStringList{"Celkem", "Doma", "Venku"}));
    ASSERT_EQ(body.size(), 6u);
    auto hodnoty = [&](int serie) {
        QList<double> r;
        for (const Bod& x : body)
            if (x.serie == serie)
                r << x.hodnota;
        return r;
    };
    EXPECT_EQ(hodnoty(0), (QList<double>{3, 4}));
    EXPECT_EQ(hodnoty(1), (QList<double>{3, 3}));  // the home series keeps its value on an away match
    EXPECT_EQ(hodnoty(2), (QList<double>{0, 1}));
    EXPECT_EQ(body.front().popis, QStringLiteral("A -B 2:0"));
    EXPECT_EQ(body.back().popis, QStringLiteral("B -A 1:1P"));
}

}  // namespace
