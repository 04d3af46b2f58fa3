// Ladder snapshots round the pack window: packed through its interface (as the ladder dates'
// "Spakować wybrane" does) into a file, read back as the unpack driver reads a pack, listed in
// unpack mode after the pack's seasons and unpacked with the start button.
#include "ui/exchange/PakDotaz.h"
#include "ui/exchange/Pakovani.h"
#include "ui/exchange/Ztotsout.h"

#include "domain/exchange/DataPak.h"
#include "domain/exchange/Odsouhla.h"
#include "domain/exchange/ZadSouteRozbal.h"
#include "platform/db/Database.h"
#include "ui/FormRegistry.h"

#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

class PakovaniZebrOknoTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        RegisterPakovaniS();
        RegisterPakovaniDotaz();
        RegisterVyberSoutez();
        sport = addSport(QStringLiteral("Tenis"));
        const int muzi = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Tenis - muži")}, {"KSport", sport}}, "Kod seskupeni");
        const int liga = addLeague(QStringLiteral("ATP Tour"), sport);
        for (const char* jmeno : {"Alcaraz, Carlos", "Sinner, Jannik", "Zverev, Alexander"})
            hraci << addTeam(QString::fromUtf8(jmeno), 0, muzi);
        zebricek = addLadder(liga, QStringLiteral("ATP"));
        for (int tyden = 0; tyden < 3; ++tyden) {
            const int s = addLadderSnapshot(zebricek, day(2025, 3, 3) + 7 * tyden);
            snimky << s;
            for (int i = 0; i < 3; ++i)
                addLadderRank(s, hraci[(i + tyden) % 3], i + 1, 9000 - 1000 * i - tyden);
        }
    }
    void TearDown() override
    {
        for (int n : {PakovaniDotazFormNumber, VyberSoutezFormNumber, PakovaniFormNumber}) {
            delete ExistingForm(n);
            OdznacFormular(n);
        }
        DataTest::TearDown();
    }
    QString radky()
    {
        return db().scalar(QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT d.Datum || ':' || r.KodTymu || ':' || r.Poradi || ':' "
                                          "|| r.Body AS x FROM Zebricek r JOIN ZebrDat d ON d.Serie = r.Serie "
                                          "ORDER BY d.Datum, r.Poradi)"))
            .toString();
    }
    int sport = 0, zebricek = 0;
    QList<int> hraci, snimky;
};

}  // namespace

TEST_F(PakovaniZebrOknoTest, PackedSnapshotsListedAfterTheSeasonsAndUnpackedByTheStartButton)
{
    auto* w = EnsureFormAs<TPakovaniS>(PakovaniFormNumber);
    ASSERT_NE(w, nullptr);
    const QString vys = folder() + QStringLiteral("/atp.vys");
    {
        DialogResponder dialogs;
        dialogs.expectSaveFile(vys);
        dialogs.expectMessage(QStringLiteral("Do souboru \"atp.vys\" bylo spakováno dat žebříčku: 3."));
        static_cast<TPakovaniOkno*>(w)->ZapakujSnimky(snimky);
        dialogs.verify();
    }
    const QString pred = radky();
    // The ladder is gone here; the players stay.
    db().exec(QStringLiteral("DELETE FROM Zebricek"));
    db().exec(QStringLiteral("DELETE FROM ZebrDat"));
    db().exec(QStringLiteral("DELETE FROM SeznZebr"));
    const int tymu = count(QStringLiteral("TYMSESK"));

    // Read back as the driver reads a pack, with a season of another pack beside it that sorts
    // after the ladder by its name.
    TPakHlavicka h;
    QString chyba;
    ASSERT_TRUE(CtiHlavickuPaku(vys, h, chyba)) << chyba.toStdString();
    TRozbaleniPaku r(w->Data());
    ASSERT_TRUE(r.Rozbal(vys, h.ZacatekSouboru)) << r.Chyba.toStdString();
    w->Data().Pak().exec(QStringLiteral("INSERT INTO PakSout (Nazev, \"Kod souteze\", Liga, KodSport, Sezona) VALUES ('Ženy 2025', ?, 0, ?, 2025)"),
                         {zebricek, sport});

    w->Zapakovat = false;
    w->PridatVseNove = true;
    w->Poprve = true;
    w->MamActivate = false;
    w->Show();
    w->Aktivuj();
    ASSERT_EQ(w->DostSout->count(), 2);
    EXPECT_EQ(w->DostSout->item(0)->text(), QStringLiteral("Ženy 2025"));
    EXPECT_EQ(w->DostSout->item(1)->text(), QStringLiteral("Žebříček: ATP (3.3.2025 - 17.3.2025)"));
    EXPECT_EQ(w->LDost->text(), QStringLiteral("Dostupné soutěže ...2"));

    w->resize(1280, 800);
    const QImage img = w->grab().toImage();
    EXPECT_EQ(img.width(), 1280);
    img.save(TestPicture(QStringLiteral("pakovani_zebricky.png")));

    // Both chosen: the ladder still stands after the season; back and forth it keeps its kind.
    w->PridejVseClick();
    ASSERT_EQ(w->VybrSout->count(), 2);
    EXPECT_EQ(w->VybrSout->item(1)->text(), QStringLiteral("Žebříček: ATP (3.3.2025 - 17.3.2025)"));
    w->VybrSout->item(0)->setSelected(true);
    w->OdeberClick();
    ASSERT_EQ(w->VybrSout->count(), 1);
    const QList<TPolozkaSeznamu> vybrane = w->Vybrane();
    ASSERT_EQ(vybrane.size(), 1);
    EXPECT_TRUE(vybrane[0].Zebricek);
    EXPECT_EQ(vybrane[0].Kod, zebricek);
    // Relisted, the chosen ladder is not offered again but the season of the same code is.
    w->Vypis();
    ASSERT_EQ(w->DostSout->count(), 1);
    EXPECT_EQ(w->DostSout->item(0)->text(), QStringLiteral("Ženy 2025"));

    ASSERT_TRUE(w->Spakuj->isEnabled());
    w->Spakuj->click();
    EXPECT_EQ(w->VybrSout->count(), 0);
    EXPECT_EQ(count(QStringLiteral("SeznZebr")), 1);
    EXPECT_EQ(count(QStringLiteral("ZebrDat")), 3);
    EXPECT_EQ(count(QStringLiteral("Souteze")), 0);
    // The rows come back on the same players: they were identified, not added.
    EXPECT_EQ(count(QStringLiteral("TYMSESK")), tymu);
    EXPECT_EQ(radky(), pred);
}
