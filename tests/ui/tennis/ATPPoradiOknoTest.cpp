// The ladder window over a small league: ladders, dates, rows, ranks, search, lists and chart.
#include "ui/tennis/ATPPoradi.h"

#include "domain/tennis/Zebricky.h"
#include "platform/db/Table.h"
#include "platform/ui/DataGrid.h"
#include "store/ATPPoradi.h"
#include "store/Lookups.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"
#include "ui/tennis/GrafZebr.h"
#include "ui/tennis/ZebrJmen.h"
#include "ui/tennis/vytvzebr.h"

#include <QAreaSeries>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QValueAxis>

namespace {

class ZebrickyOknoTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        if (count(QStringLiteral("SPORTY"), QStringLiteral("Kod = 303")) == 0)
            put(db(), "SPORTY", {{"Kod", 303}, {"Sport", QStringLiteral("Tenis")}});
        sezona = addSeason(303, QStringLiteral("ATP Tour"));
        liga = CompetitionLeague(session(), sezona);
        muzi = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Tenis - muži")}, {"KSport", 303}}, "Kod seskupeni");
        for (const char* j : {"Nadal, Rafael", "Federer, Roger", "Murray, Andy", "Djokovic, Novak", "Alcaraz, Carlos"})
            hraci.push_back(addTeam(QString::fromUtf8(j), 0, muzi));
        souteze.setDatabase(&db());
        souteze.setTableName(QStringLiteral("Souteze"));
        souteze.open();
        souteze.findKey({sezona});
        session().Choice.Souteze = &souteze;
    }
    void TearDown() override
    {
        okno.reset();
        session().Choice.Souteze = nullptr;
        souteze.close();
        DataTest::TearDown();
    }
    TATPPoradiOkno& otevri()
    {
        okno = std::make_unique<TATPPoradiOkno>();
        okno->Show();
        return *okno;
    }
    // A ladder of the league with snapshots a week apart from 3.3.2025.
    int zebricek(int snimku, std::vector<int>* serie = nullptr)
    {
        const int z = addLadder(liga, QStringLiteral("ATP"));
        for (int i = 0; i < snimku; ++i) {
            const int s = addLadderSnapshot(z, day(2025, 3, 3) + 7 * i);
            if (serie)
                serie->push_back(s);
        }
        return z;
    }
    std::vector<int> poradi(int serie)
    {
        std::vector<int> p;
        zdb::Table t(&db(), QStringLiteral("Zebricek"));
        t.open();
        t.setIndexFieldNames(QStringLiteral("Serie;Poradi"));
        t.setRange({serie}, {serie});
        for (t.first(); !t.eof(); t.next())
            p.push_back(t.field(QStringLiteral("Poradi")).asInt());
        return p;
    }
    void vyberHrace(TATPPoradiOkno& w, int hrac)
    {
        const int i = w.Jmeno->findData(hrac);
        ASSERT_GE(i, 0);
        w.Jmeno->setCurrentIndex(i);
        w.JmenoChange();
    }

    DialogResponder responder;
    zdb::Table souteze;
    std::unique_ptr<TATPPoradiOkno> okno;
    int sezona = 0, liga = 0, muzi = 0;
    std::vector<int> hraci;
};

TEST_F(ZebrickyOknoTest, NewLadderNeedsANameAndOneLadderPerLeague)
{
    TATPPoradiOkno& w = otevri();
    responder.expectModal([](QWidget* d) {
        auto* n = static_cast<TNovyZebr*>(d);
        n->Vytvorit->click();
        return 0;
    });
    responder.expectMessage(QStringLiteral("Musí být zadán název žebříčku."));
    w.BitBtn2->click();
    EXPECT_EQ(count(QStringLiteral("SeznZebr")), 0);

    auto pojmenuj = [this](const char* nazev) {
        responder.expectModal([this, nazev](QWidget* d) {
            auto* n = static_cast<TNovyZebr*>(d);
            EXPECT_EQ(n->KodLigy(), liga);
            n->Nazev->setText(QString::fromUtf8(nazev));
            n->Vytvorit->click();
            return 0;
        });
    };
    pojmenuj("ATP");
    w.BitBtn2->click();
    EXPECT_EQ(count(QStringLiteral("SeznZebr"), QStringLiteral("Liga = ?"), {liga}), 1);
    EXPECT_EQ(w.DBEdit3->text(), QStringLiteral("ATP"));
    pojmenuj("Druhý");
    responder.expectMessage(QStringLiteral("K jedné lize může být vytvořen JEN JEDEN žebříček."));
    w.BitBtn2->click();
    EXPECT_EQ(count(QStringLiteral("SeznZebr")), 1);
    responder.verify();
}

TEST_F(ZebrickyOknoTest, NewDatesAreReadAsDayMonthYear)
{
    const int z = zebricek(0);
    TATPPoradiOkno& w = otevri();
    responder.expectInput(QStringLiteral("3.3.2025"));
    w.BitBtn4->click();
    EXPECT_EQ(count(QStringLiteral("ZebrDat"), QStringLiteral("Kod = ? AND Datum = ?"), {z, day(2025, 3, 3)}), 1);
    EXPECT_EQ(w.DBEdit4->text(), QStringLiteral("3.3.2025"));
    for (const char* spatne : {"3.3.2025", "31.2.2025", "zítra"}) {
        responder.expectInput(QString::fromUtf8(spatne));
        responder.expectMessage(QStringLiteral("Nelze přidat žebříček."));
        w.BitBtn4->click();
    }
    EXPECT_EQ(count(QStringLiteral("ZebrDat")), 1);
    responder.verify();
}

TEST_F(ZebrickyOknoTest, RowsAreEnteredRankedAndFound)
{
    std::vector<int> s;
    zebricek(1, &s);
    TATPPoradiOkno& w = otevri();
    ASSERT_EQ(w.SerieSnimku(), s[0]);
    ASSERT_EQ(w.Jmeno->count(), 5);
    const int ranks[] = {3, 3, 7, 9};
    for (int i = 0; i < 4; ++i) {
        w.Dalsi->click();
        vyberHrace(w, hraci[i]);
        db().exec(QStringLiteral("UPDATE Zebricek SET Poradi = ? WHERE Serie = ? AND KodTymu = ?"), {ranks[i], s[0], hraci[i]});
    }
    EXPECT_EQ(poradi(s[0]), (std::vector<int>{3, 3, 7, 9}));
    w.Zapsat->click();
    EXPECT_EQ(poradi(s[0]), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Ses().Ladders->VratPoradi(Ses().Ladders->JeZebricek(liga), hraci[2], day(2025, 3, 4)), 3);
    w.Show();

    // The same player twice in one snapshot.
    w.Dalsi->click();
    responder.expectMessage(QStringLiteral("Hráč již byl zadán!"));
    vyberHrace(w, hraci[0]);
    EXPECT_EQ(count(QStringLiteral("Zebricek"), QStringLiteral("KodTymu = ?"), {hraci[0]}), 1);

    w.EHrac->setText(QStringLiteral("nad"));
    w.BNajit->click();
    EXPECT_EQ(data->TabZebricek.field(QStringLiteral("KodTymu")).asInt(), hraci[0]);
    w.EHrac->setText(QStringLiteral("MUR"));
    w.BNajit->click();
    EXPECT_EQ(data->TabZebricek.field(QStringLiteral("KodTymu")).asInt(), hraci[2]);
    responder.verify();
}

TEST_F(ZebrickyOknoTest, NoRowWhileTheChartIsShownOrWithoutADate)
{
    zebricek(0);
    TATPPoradiOkno& w = otevri();
    responder.expectMessage(QStringLiteral("Nejprve musíte v horní části okna vytvořit žebříček."));
    w.Dalsi->click();
    w.Grafy->setChecked(true);
    responder.expectMessage(QStringLiteral("Nelze zadávat do žebříčku při zobrazeném grafu."));
    w.Dalsi->click();
    EXPECT_EQ(count(QStringLiteral("Zebricek")), 0);
    responder.verify();
}

TEST_F(ZebrickyOknoTest, DeletingALadderTakesItsDatesAndRows)
{
    std::vector<int> s;
    const int z = zebricek(3, &s);
    for (int i : s)
        addLadderRank(i, hraci[0], 1, 10);
    TATPPoradiOkno& w = otevri();
    EXPECT_EQ(w.DBEdit4->text(), QStringLiteral("17.3.2025"));  // the latest date
    responder.expectMessage(QStringLiteral("Bylo nalezeno 3 žebříčků. Opravdu chcete smazat žebříčky patřící k \"ATP\" ?"), mrYes);
    w.BitBtn3->click();
    EXPECT_EQ(count(QStringLiteral("SeznZebr"), QStringLiteral("Kod = ?"), {z}), 0);
    EXPECT_EQ(count(QStringLiteral("ZebrDat")), 0);
    EXPECT_EQ(count(QStringLiteral("Zebricek")), 0);
    responder.verify();
}

TEST_F(ZebrickyOknoTest, DeletingADateTakesItsRows)
{
    std::vector<int> s;
    zebricek(2, &s);
    for (int i : s)
        addLadderRank(i, hraci[0], 1, 10);
    TATPPoradiOkno& w = otevri();
    responder.expectMessage(QStringLiteral("Opravdu chcete smazat žebříček z 10.3.2025 ?"), mrYes);
    w.BitBtn5->click();
    EXPECT_EQ(count(QStringLiteral("ZebrDat")), 1);
    EXPECT_EQ(count(QStringLiteral("Zebricek"), QStringLiteral("Serie = ?"), {s[1]}), 0);
    EXPECT_EQ(count(QStringLiteral("Zebricek")), 1);
    EXPECT_EQ(w.DBEdit4->text(), QStringLiteral("3.3.2025"));
    responder.verify();
}

TEST_F(ZebrickyOknoTest, ChartAlphabeticalListAndPictures)
{
    std::vector<int> s;
    zebricek(4, &s);
    // Federer ranked in two of four snapshots; everybody in the last.
    addLadderRank(s[1], hraci[1], 7, 700);
    addLadderRank(s[3], hraci[1], 4, 900);
    for (int i = 0; i < 5; ++i)
        if (i != 1)
            addLadderRank(s[3], hraci[i], 10 + i, 100.0 * (5 - i));
    TATPPoradiOkno& w = otevri();
    w.resize(1280, 800);
    w.grab().save(QStringLiteral("/tmp/ATPPoradi.png"));

    w.EHrac->setText(QStringLiteral("fed"));
    w.BNajit->click();
    w.Grafy->click();
    ASSERT_NE(w.Graf, nullptr);
    EXPECT_EQ(w.Graf->Poradi->count(), 2);
    EXPECT_EQ(w.Graf->Body->count(), 2);
    EXPECT_FALSE(w.BitBtn2->isEnabled());
    w.Graf->UkazPoradi(true);
    EXPECT_TRUE(w.Graf->OsaY->isReverse());
    EXPECT_EQ(w.Graf->Poradi->at(0).y(), 7);
    w.Graf->resize(1280, 800);
    w.Graf->grab().save(QStringLiteral("/tmp/GrafZebr.png"));
    w.Graf->UkazPoradi(false);
    EXPECT_FALSE(w.Graf->OsaY->isReverse());
    // A player without rows charts nothing.
    w.VyplnGraf(999999, true);
    EXPECT_EQ(w.Graf->PocetBodu(), 0);
    w.Graf->Close();
    EXPECT_FALSE(w.Grafy->isChecked());
    EXPECT_TRUE(w.BitBtn2->isEnabled());

    w.Button1->click();
    ASSERT_NE(w.DleJmen, nullptr);
    ASSERT_EQ(w.DleJmen->Seznam->count(), 5);
    EXPECT_TRUE(w.DleJmen->Seznam->item(0)->text().startsWith(QStringLiteral("Alcaraz")));
    w.DleJmen->Hledat->setText(QStringLiteral("mu"));
    w.DleJmen->Najdi->click();
    EXPECT_TRUE(w.DleJmen->Seznam->currentItem()->text().startsWith(QStringLiteral("Murray, Andy\t300.0\n12")));
    w.DleJmen->Hledat->setText(QStringLiteral("n"));
    w.DleJmen->Najdi->click();
    EXPECT_TRUE(w.DleJmen->Seznam->currentItem()->text().startsWith(QStringLiteral("Nadal")));
    w.DleJmen->resize(1280, 800);
    w.DleJmen->grab().save(QStringLiteral("/tmp/ZebrJmen.png"));
}

}  // namespace
