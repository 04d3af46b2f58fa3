// The round trip of ladder snapshots through the windows: the ladder dates' "Spakować wybrane"
// packs the chosen dates through the real pack window into a file, the file is read back as
// the unpack driver reads a pack, and the pack window's start button unpacks the ladder again.
#include "ui/tennis/ATPPoradi.h"

#include "domain/exchange/DataPak.h"
#include "domain/exchange/Odsouhla.h"
#include "domain/exchange/ZadSouteRozbal.h"
#include "platform/db/Table.h"
#include "platform/ui/DataGrid.h"
#include "store/Lookups.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"
#include "ui/FormRegistry.h"
#include "ui/exchange/Pakovani.h"
#include "ui/tennis/SeznZebr.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>

namespace {

// The fixture builds a small ATP ladder and the registered pack window, and the one test sends
// part of that ladder out and back. SetUp stores three players and three weekly snapshots, then
// makes the ATP season the current choice. The session keeps only a pointer to the souteze table,
// so the table is a member and TearDown clears the pointer before closing it. The comparison rests
// on radky, which turns all ladder rows into one text.
class ZebrickyPakOkruhTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        RegisterPakovaniS();
        // The sport row is added only when the database does not have it yet, which avoids a
        // duplicate key.
        if (count(QStringLiteral("SPORTY"), QStringLiteral("Kod = 303")) == 0)
            put(db(), "SPORTY", {{"Kod", 303}, {"Sport", QStringLiteral("Tenis")}});
        const int sezona = addSeason(303, QStringLiteral("ATP Tour"));
        const int liga = CompetitionLeague(session(), sezona);
        const int muzi = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Tenis - muži")}, {"KSport", 303}}, "Kod seskupeni");
        QList<int> hraci;
        for (const char* j : {"Nadal, Rafael", "Federer, Roger", "Murray, Andy"})
            hraci << addTeam(QString::fromUtf8(j), 0, muzi);
        const int z = addLadder(liga, QStringLiteral("ATP"));
        for (int i = 0; i < 3; ++i) {
            const int s = addLadderSnapshot(z, day(2025, 3, 3) + 7 * i);
            // The players rotate by one place with each date: places 1 to 3 go to players 0, 1, 2,
            // then 1, 2, 0, then 2, 0, 1. Rows put under the wrong date would therefore show up.
            for (int k = 0; k < 3; ++k)
                addLadderRank(s, hraci[(k + i) % 3], k + 1, 1000 - 100 * k);
        }
        souteze.setDatabase(&db());
        souteze.setTableName(QStringLiteral("Souteze"));
        souteze.open();
        // The table must stand on the season before the session points to it, as the windows take
        // the current season from its row.
        souteze.findKey({sezona});
        session().Choice.Souteze = &souteze;
    }
    void TearDown() override
    {
        // The ladder window goes first, while the table and the session choice it works with still
        // exist.
        okno.reset();
        // Deleting a null pointer does nothing, so this also holds when the pack window was never
        // created.
        delete ExistingForm(PakovaniFormNumber);
        OdznacFormular(PakovaniFormNumber);
        RegisterFormFactory(PakovaniFormNumber, {});
        session().Choice.Souteze = nullptr;
        souteze.close();
        DataTest::TearDown();
    }
    // Each row becomes name:date:player:place:points, for example one ending in ":1:1000" for a
    // first place. The inner ORDER BY fixes the sequence by date and place, so two states can be
    // compared as plain strings.
    QString radky()
    {
        return db().scalar(QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT z.Nazev || ':' || d.Datum || ':' || r.KodTymu "
                                          "|| ':' || r.Poradi || ':' || r.Body AS x FROM Zebricek r JOIN ZebrDat d ON d.Serie = r.Serie "
                                          "JOIN SeznZebr z ON z.Kod = d.Kod ORDER BY d.Datum, r.Poradi)"))
            .toString();
    }
    zdb::Table souteze;
    std::unique_ptr<TATPPoradiOkno> okno;
};

}  // namespace

TEST_F(ZebrickyPakOkruhTest, ChosenDatesPackedFromTheLadderWindowUnpackAgain)
{
    okno = std::make_unique<TATPPoradiOkno>();
    okno->Show();
    okno->BitBtn7->click();
    ASSERT_NE(okno->SeznamDat, nullptr);
    TSezDatu& data = *okno->SeznamDat;
    ASSERT_TRUE(data.Spakovat->isEnabled());
    // Grid rows count from its title row: the first and the last date.
    data.Mrizka->selectRow(1);
    // This selection adds to the previous one; the message below reports two dates.
    data.Mrizka->selectRow(3);
    const QString vys = folder() + QStringLiteral("/atp.vys");
    {
        DialogResponder dialogs;
        dialogs.expectSaveFile(vys);
        // The dialogs are queued in the order in which packing raises them: the file name first,
        // then the count.
        dialogs.expectMessage(QStringLiteral("Do souboru \"atp.vys\" bylo spakováno dat žebříčku: 2."));
        data.Spakovat->trigger();
        dialogs.verify();
    }
    // What went: the first and the last date. The ladder is then removed here.
    const QString pred = db().scalar(QStringLiteral("SELECT group_concat(Datum) FROM (SELECT Datum FROM ZebrDat ORDER BY Datum)")).toString();
    // Both texts are taken before the deletion, as they are the only record of the original rows.
    const QString vsechnyRadky = radky();
    okno.reset();
    // The rows go before their dates and the dates before their ladder, so no step leaves a row
    // pointing to a missing parent. The players stay in place.
    db().exec(QStringLiteral("DELETE FROM Zebricek"));
    db().exec(QStringLiteral("DELETE FROM ZebrDat"));
    db().exec(QStringLiteral("DELETE FROM SeznZebr"));

    auto* pak = EnsureFormAs<TPakovaniS>(PakovaniFormNumber);
    ASSERT_NE(pak, nullptr);
    TPakHlavicka h;
    QString chyba;
    // The header is read first because it supplies ZacatekSouboru, which the unpacking below
    // needs.
    ASSERT_TRUE(CtiHlavickuPaku(vys, h, chyba)) << chyba.toStdString();
    // The pack is read into the data of the window itself, so the window finds the ladder there
    // when it is shown.
    TRozbaleniPaku r(pak->Data());
    ASSERT_TRUE(r.Rozbal(vys, h.ZacatekSouboru)) << r.Chyba.toStdString();
    // The window is turned to unpacking and its first-time flags are reset before Show, so that
    // Aktivuj fills the list from the data just read.
    pak->Zapakovat = false;
    pak->Poprve = true;
    pak->MamActivate = false;
    pak->Show();
    pak->Aktivuj();
    ASSERT_EQ(pak->DostSout->count(), 1);
    // The item names the first and the last packed date: 3 March and, two weeks later, 17 March.
    EXPECT_EQ(pak->DostSout->item(0)->text(), QStringLiteral("Žebříček: ATP (3.3.2025 - 17.3.2025)"));
    pak->PridejVseClick();
    pak->Spakuj->click();

    EXPECT_EQ(count(QStringLiteral("SeznZebr")), 1);
    // Sections 0 and 2 of the three original dates are expected; section 1 is the middle date,
    // which was not chosen.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(Datum) FROM (SELECT Datum FROM ZebrDat ORDER BY Datum)")).toString(),
              pred.section(QLatin1Char(','), 0, 0) + QLatin1Char(',') + pred.section(QLatin1Char(','), 2, 2));
    // The rows of the two dates, on the same players.
    QStringList dva;
    for (const QString& x : vsechnyRadky.split(QLatin1Char(',')))
        if (!x.contains(QLatin1Char(':') + pred.section(QLatin1Char(','), 1, 1) + QLatin1Char(':')))
            dva << x;
    // The text includes the player codes, so equality also proves that the existing players were
    // reused. Of nine rows the three of the middle date drop out, which leaves six.
    EXPECT_EQ(radky(), dva.join(QLatin1Char(',')));
    EXPECT_EQ(dva.size(), 6);
}
