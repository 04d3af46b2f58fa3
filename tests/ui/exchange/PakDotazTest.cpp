// The identify-or-add dialog of an unpack run: its pages and the answers of its buttons.
#include "ui/exchange/PakDotaz.h"

#include "ui/FormRegistry.h"
#include "ui/exchange/Pakovani.h"

#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// Plays the user of the identify-or-add dialog: ask() shows one page modally, a responder callback
// clicks the button a test picks, and the answer is read back from CoBude once the dialog has
// closed. The dialog and the pack window live in the form registry, so a test can look up the same
// dialog again after ask() and see its flags on the pack window. Both are registered before a test
// and deleted and taken out of the registry after it, so no answer or flag carries over.
class PakDotazTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        RegisterPakovaniS();
        RegisterPakovaniDotaz();
    }
    void TearDown() override
    {
        for (int n : {PakovaniDotazFormNumber, PakovaniFormNumber}) {
            delete ExistingForm(n);
            OdznacFormular(n);
        }
        DataTest::TearDown();
    }
    // Shows the dialog on `page` and clicks what `click` picks; the answer.
    TCoPakovani ask(TPakovaniDotaz::Strana page, const std::function<QPushButton*(TPakovaniDotaz*)>& click)
    {
        auto* d = EnsureFormAs<TPakovaniDotaz>(PakovaniDotazFormNumber);
        d->Ukaz(page);
        d->CoBude = CO_PRIDATVSE;  // showing forgets an earlier answer
        DialogResponder r;
        r.expectModal([&click](QWidget* w) {
            auto* dd = static_cast<TPakovaniDotaz*>(w);
            // Proves that showing cleared the CO_PRIDATVSE planted above, so what ask() returns
            // comes from this click.
            EXPECT_EQ(dd->CoBude, CO_NIC);
            click(dd)->click();
            return 0;
        });
        d->ShowModal();
        r.verify();
        return d->CoBude;
    }
};

}  // namespace

TEST_F(PakDotazTest, EveryPageAnswersIdentifyOrAdd)
{
    // Counts through the pages by number, so the Strana values from TabSeskupeni to TabSout must
    // stay consecutive and must also index Ztotoznit and Pridat.
    for (int p = TPakovaniDotaz::TabSeskupeni; p <= TPakovaniDotaz::TabSout; ++p) {
        const auto page = TPakovaniDotaz::Strana(p);
        EXPECT_EQ(ask(page, [p](TPakovaniDotaz* d) { return d->Ztotoznit[p]; }), CO_ZTOTOZNIT) << p;
        EXPECT_EQ(ask(page, [p](TPakovaniDotaz* d) { return d->Pridat[p]; }), CO_PRIDAT) << p;
    }
    auto* d = ExistingFormAs<TPakovaniDotaz>(PakovaniDotazFormNumber);
    EXPECT_EQ(d->Caption(), QStringLiteral("Informacja do rozpakowania"));
    // The matches page words its pair as change or keep, yet the loop above got the same
    // CO_ZTOTOZNIT and CO_PRIDAT from it as from the league page.
    EXPECT_EQ(d->Ztotoznit[TPakovaniDotaz::TabZapasy]->text(), QStringLiteral("Zmień"));
    EXPECT_EQ(d->Pridat[TPakovaniDotaz::TabZapasy]->text(), QStringLiteral("Ponechat"));
    EXPECT_EQ(d->Ztotoznit[TPakovaniDotaz::TabLigy]->text(), QStringLiteral("Utożsamić"));
    EXPECT_EQ(d->Pridat[TPakovaniDotaz::TabLigy]->text(), QStringLiteral("Dodaj"));
}

TEST_F(PakDotazTest, UpdateAllAndStopTellThePackWindow)
{
    auto* pak = EnsureFormAs<TPakovaniS>(PakovaniFormNumber);
    // Both flags start false, so a true one below can only come from the button clicked.
    pak->PridatVseNove = false;
    pak->Prerusit = false;
    EXPECT_EQ(ask(TPakovaniDotaz::TabTymy, [](TPakovaniDotaz* d) { return d->AktVse; }), CO_PRIDATVSE);
    EXPECT_TRUE(pak->PridatVseNove);
    EXPECT_FALSE(pak->Prerusit);
    EXPECT_EQ(ask(TPakovaniDotaz::TabSouteze, [](TPakovaniDotaz* d) { return d->Prerusit; }), CO_PRERUSIT);
    EXPECT_TRUE(pak->Prerusit);
    // Closed without an answer: nothing.
    auto* d = ExistingFormAs<TPakovaniDotaz>(PakovaniDotazFormNumber);
    DialogResponder r;
    // The last answer was CO_PRERUSIT; closing with mrCancel must leave CO_NIC, not that older
    // answer.
    r.expectModal(mrCancel);
    d->ShowModal();
    EXPECT_EQ(d->CoBude, CO_NIC);
    // The league page as the user sees it.
    d->Ukaz(TPakovaniDotaz::TabLigy);
    d->TXTLiga->setText(QStringLiteral("1. Bundesliga"));
    d->resize(1280, 800);
    d->show();
    d->grab().save(TestPicture(QStringLiteral("PakovaniDotaz.png")));
    d->Ukaz(TPakovaniDotaz::TabZapasy);
    d->TXTZapas->setText(QStringLiteral("Bayern - Dortmund 2:1 (doma 1:1)"));
    d->grab().save(TestPicture(QStringLiteral("PakovaniDotaz-zapas.png")));
}

TEST_F(PakDotazTest, TeamPageReadsAsTwoSentencesWithoutAnEmptyBand)
{
    auto* d = EnsureFormAs<TPakovaniDotaz>(PakovaniDotazFormNumber);
    d->TXTTym->setText(QStringLiteral("Borussia Mönchengladbach"));
    d->Ukaz(TPakovaniDotaz::TabTymy);
    d->show();
    // Lets the pending layout work run first, as the positions measured below depend on it.
    QCoreApplication::processEvents();
    if (const QString kam = TestPicturesAsked(); !kam.isEmpty())
        d->grab().save(kam + QStringLiteral("/pakovani_dotaz.png"));
    QWidget* strana = d->PageControl1->currentWidget();
    QStringList texty;
    for (QLabel* l : strana->findChildren<QLabel*>())
        texty << l->text();
    EXPECT_TRUE(texty.contains(QStringLiteral(
        "W pliku był znaleziony nowy zespół. Zespół ten trzeba dodać do ewidencji zespołów w tym komputerze.")))
        << texty.join(QLatin1Char('|')).toStdString();
    // The buttons follow the page's last control closely.
    auto* skupina = strana->findChild<QGroupBox*>();
    // Stops the test here, because the next line dereferences the group box.
    ASSERT_NE(skupina, nullptr);
    // The bottom edge of the group box in the dialog's coordinates, to compare with the top of
    // AktVse: with the bottom at 300 the button may start at 330 at the latest.
    const int konecStrany = skupina->mapTo(d, QPoint(0, skupina->height())).y();
    EXPECT_LE(d->AktVse->mapTo(d, QPoint(0, 0)).y() - konecStrany, 30);
    d->hide();
}
