// The page "Kursy" of the tipping window and the tool window of how odds ended.
#include "ui/FormRegistry.h"
#include "store/TableUtils.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "ui/offer/OfferWindows.h"
#include "ui/tips/TipWindows.h"
#include "support/OddsData.h"
#include "support/TestPictures.h"
#include "support/TestPaths.h"
#include "ui/tips/JakKoncilKurs.h"
#include "ui/tips/Tip.h"
#include "domain/tips/TipKursyFixture.h"
#include "store/Session.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextStream>

#include <cmath>
#include <map>

namespace {

// The offer window's tool window of how odds ended.
class FakeNabidka : public QWidget, public TTipyNaVikendOkno {
public:
    double OdD() const override { return 0; }
    // Keeps the title and the text apart, so that each can be compared by itself; a later call
    // overwrites both.
    void UkazJakKoncilKurs(const QString& t, const QString& x) override
    {
        titulek = t;
        text = x;
    }
    QString titulek, text;
};

}  // namespace

TEST_F(TipKursyTest, HowOddsEndedWindowWritesIntoTheOffer)
{
    // The fake has to be registered before EnsureForm(22) below, which creates the window through
    // this factory.
    RegisterFormFactory(22, [] { return new FakeNabidka; });
    RegisterJakKoncilKursForm();
    auto* nabidka = dynamic_cast<FakeNabidka*>(EnsureForm(22));
    auto* w = EnsureFormAs<TFJakKoncilKurs>(JakKoncilKursFormNumber);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("W rozgrywce"));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    const int z = zapas(season, home, away, now(), 1, 0, 2.0);
    // Spocti keeps the tip and the odds in its own window and also hands a finished title and text
    // to the offer window, so the fake's strings can be checked straight after the call.
    w->Spocti(1, now(), 2.0, z, kancl);
    EXPECT_EQ(w->MamTip, 1);
    EXPECT_EQ(w->MamKurs, 2.0);
    EXPECT_EQ(nabidka->titulek, dec(QStringLiteral("V soutěži - tip 1, kurs 2.00")));
    EXPECT_EQ(nabidka->text, QStringLiteral("Dosud nenastalo"));
    // Without the offer window nothing is raised.
    delete nabidka;
    // The same arguments again, now with the offer window deleted. There is no expectation on it:
    // the call only has to return.
    w->Spocti(1, now(), 2.0, z, kancl);
    delete w;
    // Empty factories replace those registered above, so that neither the fake nor the tool window
    // stays behind for other tests.
    RegisterFormFactory(22, {});
    RegisterFormFactory(JakKoncilKursFormNumber, {});
}

// ---------------------------------------------------------------- the page

TEST_F(TipKursyTest, PageTakesTheRowsOddsAndComputes)
{
    TBufTymy tymy{Ses()};
    TBufZapasy zapasy{Ses()};
    // The session is pointed at buffers local to this test, so its own pointers are kept to be put
    // back at the end.
    TBufTymy* savedT = Ses().Teams;
    TBufZapasy* savedZ = Ses().Matches;
    Ses().Teams = &tymy;
    Ses().Matches = &zapasy;
    RegisterTipovaniForms();
    zdb::Table souteze(&db(), QStringLiteral("Souteze"));
    const double d = now() - 30;
    zapas(season, home, away, d, 2, 1, 2.20);
    zapas(season, away, home, d + 1, 1, 1, 2.10);
    // The fixture lies two days ahead and has no score yet (-1:-1). Its first two odds, 2.20 and
    // 3.30, are the values expected in FK[0] and FK[2].
    const int fixture = zapas(season, home, away, now() + 2, -1, -1, 2.20, 3.3, 3.0);
    sql(QStringLiteral("UPDATE Zapasy SET Odehrano = 0 WHERE KodZapasu = ?"), {fixture});
    {
        TTipovani* t = OtevriTipovani(TipovaniFormNumber, souteze, season, fixture, false, false);
        ASSERT_NE(t, nullptr);
        t->Stranky->setCurrentWidget(t->StrKursy);
        EXPECT_NEAR(t->FK[0]->value(), 2.20, 1e-9);
        EXPECT_NEAR(t->FK[2]->value(), 3.30, 1e-9);
        EXPECT_TRUE(t->FiltrPK->text().startsWith(QStringLiteral("Filtr kursů: ")));
        EXPECT_TRUE(t->FKNapDom->text().endsWith(QStringLiteral(" - doma (bilance a spočítané kursy)")));
        t->OK[0]->setChecked(true);
        t->DoDatumu->setDate(QDate(2025, 12, 31));
        t->VyhodnotKursy();
        // One match is listed: the 2:1 at odds 2.20, the same as the fixture's. The 1:1 at 2.10
        // stays out until the settings change below. The assertion stops the test before item(0)
        // is used on an empty list.
        ASSERT_EQ(t->FKVse->count(), 1);
        EXPECT_EQ(t->FKVse->item(0)->text(), QStringLiteral("Domácí - Hosté 2:1"));
        EXPECT_EQ(t->FKVse->currentRow(), 0);
        // One home win in one match gives 1 - 0 - 0, and the computed odds for tip 1 come out as
        // 1.00.
        EXPECT_EQ(t->FKVseBil->text(), QStringLiteral("1 - 0 - 0"));
        EXPECT_TRUE(t->FKVseProc->text().startsWith(dec(QStringLiteral("1 : 1.00"))));
        EXPECT_EQ(t->FKHTym->count(), 1);
        // Both settings change before the next evaluation, which then finds the 2.10 match as
        // well.
        t->FKSezon->setValue(5);
        t->OK[0]->setChecked(false);
        t->VyhodnotKursy();
        EXPECT_EQ(t->FKVse->count(), 2);
        t->FKDblClick(t->FKVse);  // the odds window is not there: nothing happens
        t->grab().save(TestPicture(QStringLiteral("tip_kursy.png")));
        delete t;
    }
    OdznacFormular(TipovaniFormNumber);
    RegisterFormFactory(TipovaniFormNumber, {});
    RegisterFormFactory(Tipovani2FormNumber, {});
    // Must come after the window is deleted and before the test returns, or the session would
    // point at destroyed local buffers.
    Ses().Teams = savedT;
    Ses().Matches = savedZ;
}
