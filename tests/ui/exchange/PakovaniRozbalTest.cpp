// The pack window's start button in unpack mode: the chosen competitions of a pack made in the
// test are unpacked, the questions asked through the identify-or-add dialog and the
// identification window.
#include "ui/exchange/PakDotaz.h"
#include "ui/exchange/Pakovani.h"
#include "ui/exchange/Ztotsout.h"

#include "domain/exchange/DataPak.h"
#include "platform/db/Database.h"
#include "ui/FormRegistry.h"

#include "support/DialogResponder.h"
#include "support/TestData.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

namespace {

class PakovaniRozbalOknoTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        RegisterPakovaniS();
        RegisterPakovaniDotaz();
        RegisterVyberSoutez();
        TDataPakovani& P = session().Cache<TDataPakovani>();
        P.ObnovZeSablon();
        zdb::Database& p = P.Pak();
        p.exec(QStringLiteral("INSERT INTO PSporty (Sport, Kod) VALUES ('Fotbal', 5)"));
        p.exec(QStringLiteral("INSERT INTO PAKSESKU (Nazev, KSport, \"Kod seskupeni\") VALUES ('Česko', 5, 6)"));
        p.exec(QStringLiteral("INSERT INTO PakLigy (Liga, KodSportu, \"Kod ligy\", Seskupeni) VALUES ('Gambrinus liga', 5, 7, 6)"));
        for (int s : {1, 2})
            p.exec(QStringLiteral("INSERT INTO PakSout (Nazev, \"Kod souteze\", Liga, KodSport, Sezona) VALUES (?, ?, 7, 5, ?)"),
                   {QStringLiteral("Gambrinus liga %1").arg(2010 + s), s, 2010 + s});
        for (int t : {11, 12, 13}) {
            p.exec(QStringLiteral("INSERT INTO PAKTYMSE (Kod, Seskupeni, TYM) VALUES (?, 6, ?)"),
                   {t, QStringList{QStringLiteral("Sparta"), QStringLiteral("Slavia"), QStringLiteral("Plzeň")}[t - 11]});
            for (int s : {1, 2})
                p.exec(QStringLiteral("INSERT INTO PAKTYM (Soutez, KodTymu) VALUES (?, ?)"), {s, t});
        }
        for (int m = 0; m < 6; ++m)
            p.exec(QStringLiteral("INSERT INTO pakZap (Soutez, Datum, KodZapasu, GoluDomaci, GoluHoste, KodDom, KodHos, Odehrano) "
                                  "VALUES (?, ?, ?, 2, 0, ?, ?, 1)"),
                   {1 + m / 3, 40000 + m, 100 + m, 11 + m % 3, 11 + (m + 1) % 3});
        w = EnsureFormAs<TPakovaniS>(PakovaniFormNumber);
        w->Zapakovat = false;
        w->PridatVseNove = false;
        w->MamActivate = false;
        w->Show();
        w->Aktivuj();
    }
    void TearDown() override
    {
        for (int n : {PakovaniDotazFormNumber, VyberSoutezFormNumber, PakovaniFormNumber}) {
            delete ExistingForm(n);
            OdznacFormular(n);
        }
        DataTest::TearDown();
    }
    TPakovaniS* w = nullptr;
};

}  // namespace

TEST_F(PakovaniRozbalOknoTest, UpdateAllAnswerUnpacksEveryChosenSeason)
{
    ASSERT_EQ(w->DostSout->count(), 2);
    w->PridejVseClick();
    ASSERT_TRUE(w->Spakuj->isEnabled());
    DialogResponder r;
    QString page;
    r.expectModal([&page](QWidget* d) {
        auto* dotaz = static_cast<TPakovaniDotaz*>(d);
        page = dotaz->PageControl1->currentWidget()->objectName();
        EXPECT_EQ(dotaz->TXTSeskupeni->text(), QStringLiteral("Česko"));
        dotaz->AktVse->click();
        return 0;
    });
    w->Spakuj->click();
    r.verify();
    EXPECT_EQ(page, QStringLiteral("TabSeskupeni"));
    EXPECT_TRUE(w->PridatVseNove);
    EXPECT_EQ(count(QStringLiteral("Souteze")), 2);
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 6);
    EXPECT_EQ(count(QStringLiteral("TYMSESK")), 3);
    EXPECT_EQ(w->VybrSout->count(), 0);
    EXPECT_FALSE(w->InfoPakovani->isVisible());
    EXPECT_TRUE(w->Spakuj->isEnabled());
}

TEST_F(PakovaniRozbalOknoTest, LeagueIdentifiedThroughTheIdentificationWindowAndStopOnTheSecondSeason)
{
    // The pack's sport is the installed one of the same name.
    int fotbal = db().scalar(QStringLiteral("SELECT MIN(Kod) FROM SPORTY WHERE Sport = 'Fotbal'")).toInt();
    if (fotbal == 0)
        fotbal = addSport(QStringLiteral("Fotbal"));
    const int liga = addLeague(QStringLiteral("1. liga"), fotbal);
    w->PridejVseClick();
    DialogResponder r;
    // The grouping: added.
    r.expectModal([](QWidget* d) {
        auto* dotaz = static_cast<TPakovaniDotaz*>(d);
        dotaz->Pridat[TPakovaniDotaz::TabSeskupeni]->click();
        return 0;
    });
    // The league: identified with the local one in the identification window.
    r.expectModal([](QWidget* d) {
        auto* dotaz = static_cast<TPakovaniDotaz*>(d);
        EXPECT_EQ(dotaz->PageControl1->currentWidget()->objectName(), QStringLiteral("TabLigy"));
        dotaz->Ztotoznit[TPakovaniDotaz::TabLigy]->click();
        return 0;
    });
    r.expectModal([](QWidget* d) {
        auto* v = static_cast<TVyberSoutez*>(d);
        EXPECT_EQ(v->SZtotSout->count(), 1);
        v->SZtotSout->setCurrentRow(0);
        v->Ztot->click();
        return 0;
    });
    // The first season: added; the second: the run is stopped.
    r.expectModal([](QWidget* d) {
        static_cast<TPakovaniDotaz*>(d)->Pridat[TPakovaniDotaz::TabSouteze]->click();
        return 0;
    });
    r.expectModal([](QWidget* d) {
        auto* dotaz = static_cast<TPakovaniDotaz*>(d);
        EXPECT_EQ(dotaz->TXTSoutez->text(), QStringLiteral("Gambrinus liga 2012"));
        dotaz->Prerusit->click();
        return 0;
    });
    w->Spakuj->click();
    r.verify();
    EXPECT_TRUE(w->Prerusit);
    EXPECT_EQ(count(QStringLiteral("LIGY")), 1);
    EXPECT_EQ(count(QStringLiteral("Souteze")), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Liga FROM Souteze")).toInt(), liga);
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 3);
    // A stopped run leaves the chosen list as it was.
    EXPECT_EQ(w->VybrSout->count(), 2);
}
