// The table of a series of events: the classification by summed points and average place,
// stables, the podium of every event, and match-based events ranked from their tables.
#include "domain/standings/StandingsFixture.h"

#include "platform/ui/StringGrid.h"
#include "ui/standings/TabSerialu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTabWidget>

namespace {

class TabSerialuTest : public StandingsTest {
protected:
    void SetUp() override
    {
        StandingsTest::SetUp();
        sport = addSport(QStringLiteral("Cyklistika"));
        liga = addLeague(QStringLiteral("Tour"), sport);
        a = addTeam(QStringLiteral("Alfa"));
        b = addTeam(QStringLiteral("Beta"));
        c = addTeam(QStringLiteral("Gama"));
        d = addTeam(QStringLiteral("Delta"));
    }
    int serial(const QString& nazev, int bodovani = 0)
    {
        return put(db(), "Serial", {{"Serial", nazev}, {"Liga", liga}, {"Bodovani", bodovani}, {"Sport", sport}}, "Kod");
    }
    // Creates a season and hangs it on the series through SerialSout. With bezZapasu set, the
    // event's ranking is what misto() stores in Poradi; without it, the window works the ranking
    // out from the season's team rows. The value of sout is what the Discipliny list later selects
    // by.
    int zavod(int ser, const QString& nazev, double datum, bool bezZapasu, int sout = 1)
    {
        const int k = addSeason(sport, nazev, 2024, liga);
        db().exec(QStringLiteral("UPDATE Souteze SET NeZapasy = ?, MaxDatum = ?, Sout = ? WHERE \"Kod souteze\" = ?"),
                  {bezZapasu, datum, sout, k});
        db().exec(QStringLiteral("INSERT INTO SerialSout (Kod, Soutez) VALUES (?, ?)"), {ser, k});
        return k;
    }
    // Stores one finished ranking row. The result text is derived from the place ("r1", "r2"), so
    // a test can tell which row a grid line came from; staj 0 leaves the team without a stable.
    void misto(int sezona, int tym, int m, double body, int staj = 0)
    {
        db().exec(QStringLiteral("INSERT INTO Poradi (Soutez, KodTymu, Misto, Body, Vysledek, Staj, Vysl) "
                                 "VALUES (?, ?, ?, ?, ?, ?, 1000000)"),
                  {sezona, tym, m, body, QStringLiteral("r%1").arg(m), staj});
    }
    // Returns the grid's data rows as "cell|cell|..." strings. Row 0 is the header and is skipped,
    // so element i of the list is grid row i + 1.
    static QStringList radky(const StringGrid& g)
    {
        QStringList r;
        for (int i = 1; i < g.rowCount(); ++i)
            r << g.rowTexts(i).join(QLatin1Char('|'));
        return r;
    }
    int sport = 0, liga = 0, a = 0, b = 0, c = 0, d = 0;
};

}  // namespace

TEST_F(TabSerialuTest, ClassificationStablesAndWinners)
{
    const int ser = serial(QStringLiteral("Giro"));
    const int s1 = zavod(ser, QStringLiteral("Etapa 1"), day(2024, 5, 4), true);
    const int s2 = zavod(ser, QStringLiteral("Etapa 2"), day(2024, 5, 5), true, 2);
    const int x = put(db(), "Staje", {{"Staj", QStringLiteral("Modří")}, {"Sport", sport}}, "Kod");
    const int y = put(db(), "Staje", {{"Staj", QStringLiteral("Zelení")}, {"Sport", sport}}, "Kod");
    misto(s1, a, 1, 50, x);
    misto(s1, b, 2, 40, x);
    // Place 10000 must not enter the average. Gama has 10000 here and 1 in the second event, and
    // its average is 1, not 5000,5. Delta has nothing but this row, so it is missing from the
    // classification.
    misto(s1, c, 10000, 0, y);
    misto(s1, d, 10000, 0, y);
    misto(s2, a, 4, 20, x);
    misto(s2, b, 2, 30, x);
    misto(s2, c, 1, 50, y);
    TFTabSerialu w;
    w.TedSoutez = s1;
    w.FormActivate();
    EXPECT_EQ(w.CBSerial->currentText(), QStringLiteral("Giro"));
    // Equal sums: the lower average place first; Delta never placed below 10000.
    EXPECT_EQ(radky(*w.MPor), (QStringList{"1.|Beta|70|2", "2.|Alfa|70|2,5", "3.|Gama|50|1"}));
    // One entry for all events together, at index 0, and one for each of the two Sout values, 1
    // and 2.
    EXPECT_EQ(w.Discipliny->count(), 3);
    // Four rows for the first event and three for the second, just as misto() stored them.
    EXPECT_EQ(count(QStringLiteral("Poradi")), 7);  // race rankings are not rebuilt

    w.CBStaje->setChecked(true);
    w.Skalkul();
    // The stable sums all its riders: 50 + 40 + 20 + 30 = 140 points, and places (1 + 2 + 4 + 2) /
    // 4 = 2,25. In the second stable both 10000 rows drop out, which leaves Gama's 50 points and
    // place 1.
    EXPECT_EQ(radky(*w.MPor), (QStringList{"1.|Modří|140|2,25", "2.|Zelení|50|1"}));
    w.CBStaje->setChecked(false);

    // Only the second event carries Sout 2, so its three rows alone make up the table.
    w.Discipliny->setCurrentIndex(w.Discipliny->findData(2));
    w.Skalkul();
    EXPECT_EQ(radky(*w.MPor), (QStringList{"1.|Gama|50|1", "2.|Beta|30|2", "3.|Alfa|20|4"}));
    w.Discipliny->setCurrentIndex(0);

    // Two places per event: each event then takes a heading and two lines, 2 x 3 = 6 rows in
    // total.
    w.Kolik->setValue(2);
    w.Stranky->setCurrentIndex(1);
    const QStringList v = radky(*w.MVit);
    ASSERT_EQ(v.size(), 6);
    // A heading row is marked by -100 in its first column; the second heading is v[3].
    EXPECT_TRUE(v[0].startsWith(QStringLiteral("-100|Etapa 1, ")));
    EXPECT_EQ(v[1], QStringLiteral("1.|Alfa|r1|50"));
    EXPECT_EQ(v[2], QStringLiteral("2.|Beta|r2|40"));
    EXPECT_EQ(v[4], QStringLiteral("1.|Gama|r1|50"));
    // Grid row 6 is v[5], second place of the second event. The cell's object holds the team code,
    // here Beta's.
    EXPECT_EQ(w.MVit->objects(1, 6), b);
}

TEST_F(TabSerialuTest, MatchBasedEventsTakePointsOnlyForListedPlaces)
{
    // Bodovani 7 refers to the LigaBody rows with Kod 7. They cover places 1 and 2 only, so Gama
    // in third place scores nothing and is left out of the table.
    const int ser = serial(QStringLiteral("Pohár"), 7);
    db().exec(QStringLiteral("INSERT INTO LigaBody (Kod, Misto, Body) VALUES (7, 1, 10), (7, 2, 6)"));
    const int m = zavod(ser, QStringLiteral("Turnaj"), day(2024, 6, 1), false);
    for (const auto& [tym, pos] : std::initializer_list<std::pair<int, int>>{{a, 1}, {b, 2}, {c, 3}})
        db().exec(QStringLiteral("INSERT INTO Tymy (Soutez, KodTymu, Misto) VALUES (?, ?, ?)"), {m, tym, pos});
    misto(m, d, 1, 99);  // a stale row: replaced
    TFTabSerialu w;
    w.TedSoutez = m;
    w.FormActivate();
    EXPECT_EQ(radky(*w.MPor), (QStringList{"1.|Alfa|10|1", "2.|Beta|6|2"}));
    // The stored ranking was rebuilt: Delta's row is gone and only the two places with points were
    // written.
    EXPECT_EQ(count(QStringLiteral("Poradi"), QStringLiteral("Soutez = ?"), {m}), 2);

    // Without a points scheme the points of the stored table count.
    const int bez = serial(QStringLiteral("Liga"));
    // The event already exists and now belongs to a second series as well, so it is linked
    // directly; zavod() would create another season.
    db().exec(QStringLiteral("INSERT INTO SerialSout (Kod, Soutez) VALUES (?, ?)"), {bez, m});
    // Beta gets no row here and so does not appear below, while Gama keeps place 3 from its team
    // row, not 2 from its order in the result.
    db().exec(QStringLiteral("INSERT INTO PorTym (Soutez, Tym, CBodu) VALUES (?, ?, 7), (?, ?, 4)"), {m, a, m, c});
    // The series was added after FormActivate filled the list, so the list has to be filled again
    // before the name can be found.
    w.NaplnSerialy();
    w.CBSerial->setCurrentIndex(w.CBSerial->findText(QStringLiteral("Liga")));
    w.Skalkul();
    EXPECT_EQ(radky(*w.MPor), (QStringList{"1.|Alfa|7|1", "2.|Gama|4|3"}));
}
