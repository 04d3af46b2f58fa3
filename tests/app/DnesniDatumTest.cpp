#include "app/ddatum.h"

#include "HlavniOkno.h"
#include "ui/FormRegistry.h"
#include "store/SportPom.h"
#include "store/SeznZapa.h"
#include "ui/tips/TipWindows.h"
#include "ui/standings/StandingsWindows.h"
#include "store/Session.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The user-tips summary as the program date sees it.
class SouhrnTipu : public QWidget, public TVyhodnoceniTipuOkno {
public:
    void VyberMojeTipy(double OdKdy, double DoKdy) override { od = OdKdy; doKdy = DoKdy; }
    void NactiSablony(int Sablona) override { sablona = Sablona; }
    double od = 0, doKdy = 0;
    // -1 shows that NactiSablony was not called; the first test expects the 4 set in SetUp.
    int sablona = -1;
};

// The league table as the program date closes it: counts the closes.
class PoradiKZavreni : public QWidget, public TPoradiTymuOkno {
public:
    int zavreno = 0;
    void UkazOmezZapasy(bool) override {}
    void OdOznac() override {}
    void OznacTym(int) override {}
    void VypniOmezeniDatumu() override {}
    void FormActivate() override {}
    void Show() override { show(); }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Counted as well as hidden, because isVisible alone cannot tell a close from a hide or
        // show that it came just once.
        ++zavreno;
        QWidget::closeEvent(e);
    }
};

class DnesniDatumTest : public HlavniOknoTest {
protected:
    void SetUp() override
    {
        HlavniOknoTest::SetUp();
        ASSERT_NE(Ses().Matches, nullptr);
        // Any number but -1 would do: bufferPrazdny takes -1 as the sign that the buffer was
        // emptied.
        Ses().Matches->NactenyZapasyZeSouteze = 12;
        PoradiTymuOkno = &poradi;
        poradi.Show();
        // The window is made on demand, so a null souhrn proves that no summary was opened.
        RegisterFormFactory(VyhodnoceniTipuFormNumber, [this] {
            souhrn = new SouhrnTipu;
            return souhrn.data();
        });
        for (int n : OknaVypoctenychVysledku)
            RegisterFormFactory(n, [] { return new QWidget; });
        for (int n : {18, 31}) {  // a tipping window and the match list are open
            okna.append(EnsureForm(n));
            okna.back()->show();
        }
        // Differs from the 1 that TearDown puts back, so the summary can only get 4 from the
        // Session.
        Ses().Choice.TipTemplate = 4;
    }
    void TearDown() override
    {
        // The factory captures this fixture and must not outlive it.
        RegisterFormFactory(VyhodnoceniTipuFormNumber, {});
        for (int n : OknaVypoctenychVysledku)
            RegisterFormFactory(n, {});
        for (QPointer<QWidget>& w : okna)
            delete w.data();
        delete souhrn.data();
        // The global pointer leads to a member of this fixture, so it is cleared before the member
        // goes.
        PoradiTymuOkno = nullptr;
        Ses().Choice.TipTemplate = 1;
        HlavniOknoTest::TearDown();
    }
    bool oknaOtevrena() const
    {
        for (const QPointer<QWidget>& w : okna) {
            if (w && w->isVisible())
                return true;
        }
        return false;
    }
    // A script that picks the item and the date and ends with "OK" or "Wstecz".
    std::function<int(QWidget*)> vyber(int polozka, QDate datum, bool ok)
    {
        // Captures by value, since the script runs after vyber has returned.
        return [=](QWidget* w) {
            auto* d = static_cast<TFDnesniDatum*>(w);
            d->setItemIndex(polozka);
            // An invalid date, as {} gives, leaves the date the dialog filled in.
            if (datum.isValid())
                d->JakyDatum->setDate(datum);
            (ok ? d->BitBtn1 : d->BitBtn2)->click();
            return 0;
        };
    }

    // The loaded season of the match buffer is forgotten when the buffer is emptied.
    bool bufferPrazdny() const { return Ses().Matches->NactenyZapasyZeSouteze == -1; }
    PoradiKZavreni poradi;
    QList<QPointer<QWidget>> okna;
    QPointer<SouhrnTipu> souhrn;
};

TEST_F(DnesniDatumTest, LaterDateEmptiesBeforeShowingAndOpensTheSummaryOfTheSkippedDays)
{
    Ses().AsOfDateMode = true;
    Ses().AsOfDate = day(2023, 9, 14);
    responder.expectModal([this](QWidget* w) {
        // The preset of the second item counted as a change already.
        EXPECT_TRUE(bufferPrazdny());
        EXPECT_EQ(poradi.zavreno, 1);
        EXPECT_FALSE(poradi.isVisible());
        EXPECT_FALSE(oknaOtevrena());
        auto* d = static_cast<TFDnesniDatum*>(w);
        EXPECT_EQ(d->Caption(), QStringLiteral("Nie pokazuj wyniki"));
        EXPECT_EQ(d->ItemIndex(), 1);
        EXPECT_EQ(d->JakyDatum->date(), QDate(2023, 9, 14));
        EXPECT_FALSE(d->JakyDatum->isHidden());
        d->JakyDatum->setDate(QDate(2023, 9, 20));
        d->BitBtn1->click();
        return 0;
    });
    // The script above runs within this call; the checks below see the state after the dialog.
    uvod->BNactiClick();
    EXPECT_TRUE(Ses().AsOfDateMode);
    EXPECT_EQ(Ses().AsOfDate, day(2023, 9, 20));
    ASSERT_TRUE(souhrn);
    EXPECT_TRUE(souhrn->isVisible());
    EXPECT_EQ(souhrn->od, day(2023, 9, 14));
    EXPECT_EQ(souhrn->doKdy, day(2023, 9, 20));
    EXPECT_EQ(souhrn->sablona, 4);
    EXPECT_EQ(uvod->Caption(), QStringLiteral("Zondal 9.2.1.5 - výsledky k 20.9.2023"));
    // The effective today is the day after the program date: the 20th gives the 21st. A match late
    // on the 20th (day + 0.9) still counts as before it, midnight of the 21st does not.
    EXPECT_EQ(EffectiveToday(Ses()), day(2023, 9, 21));
    EXPECT_TRUE(IsBeforeAsOfDate(Ses(), day(2023, 9, 20) + 0.9));
    EXPECT_FALSE(IsBeforeAsOfDate(Ses(), day(2023, 9, 21)));
}

TEST_F(DnesniDatumTest, EarlierDateOffAndCancelOpenNoSummary)
{
    Ses().AsOfDateMode = true;
    Ses().AsOfDate = day(2023, 9, 14);
    responder.expectModal(vyber(1, QDate(2023, 9, 10), true));
    uvod->BNactiClick();
    EXPECT_TRUE(Ses().AsOfDateMode);
    EXPECT_EQ(Ses().AsOfDate, day(2023, 9, 10));
    EXPECT_FALSE(souhrn);

    responder.expectModal(vyber(0, {}, true));
    uvod->BNactiClick();
    EXPECT_FALSE(Ses().AsOfDateMode);
    EXPECT_EQ(uvod->Caption(), QStringLiteral("Zondal 9.2.1.5"));
    // With the mode off, today comes from the fixture's fixed clock.
    EXPECT_EQ(EffectiveToday(Ses()), day(2023, 9, 25));

    // Mode off: the dialog opens on the first item and today, with nothing closed yet.
    for (QPointer<QWidget>& w : okna)
        w->show();
    // The steps above emptied the buffer and closed the windows; both are set up again so that the
    // checks in the dialog can fail.
    Ses().Matches->NactenyZapasyZeSouteze = 12;
    responder.expectModal([this](QWidget* w) {
        auto* d = static_cast<TFDnesniDatum*>(w);
        EXPECT_FALSE(bufferPrazdny());
        EXPECT_TRUE(oknaOtevrena());
        EXPECT_EQ(d->ItemIndex(), 0);
        EXPECT_TRUE(d->JakyDatum->isHidden());
        EXPECT_EQ(d->JakyDatum->date(), QDate(2023, 9, 25));
        return vyber(1, QDate(2023, 9, 30), false)(w);
    });
    uvod->BNactiClick();
    EXPECT_FALSE(Ses().AsOfDateMode);
    EXPECT_EQ(Ses().AsOfDate, day(2023, 9, 10));
    // Cancelling keeps the mode and the date, but picking the second item had already emptied the
    // buffer and closed the windows.
    EXPECT_TRUE(bufferPrazdny());
    EXPECT_FALSE(oknaOtevrena());
    EXPECT_FALSE(souhrn);
}

}  // namespace
