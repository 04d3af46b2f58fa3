// The tipping window's "Typy z webu": opens the web tips window on the row's match, and a visible
// web tips window follows the row.
#include "platform/ui/DataGrid.h"
#include "support/TestData.h"
#include "ui/FormRegistry.h"
#include "ui/exchange/uWebTipy.h"
#include "ui/tips/Tip.h"
#include "ui/tips/TipOknoTest.h"

#include <QAction>
#include <QTreeWidget>

namespace {

// Drives the web tips command of the tipping window with two future matches that have one TipyWeb
// record each. The fixture registers the web tips form after the base set-up and closes that
// window before the base tear-down. The test triggers the command on record 0, then moves between
// the records and compares the KodZapasu of the second window with the current row.
class TipWebTipyTest : public TipOknoTest {
protected:
    void SetUp() override
    {
        TipOknoTest::SetUp();
        RegisterWebTipy();
    }
    void TearDown() override
    {
        zavriOkno(WebTipyFormNumber);
        TipOknoTest::TearDown();
    }
};

}  // namespace

TEST_F(TipWebTipyTest, CommandOpensTheWebTipsOfTheRowAndTheRowChangeRefillsThem)
{
    const int prvni = match(now() + 1), druhy = match(now() + 2);
    put(db(), "TipyWeb", {{"S", season}, {"Z", prvni}, {"T", 1}, {"Q1", 3}});
    put(db(), "TipyWeb", {{"S", season}, {"Z", druhy}, {"T", 1}, {"Q2", 4}});
    TTipovani* t = OtevriTipovani(TipovaniFormNumber, souteze, season, -1, false, false);
    ASSERT_NE(t, nullptr);
    ASSERT_GE(t->SezX->recordCount(), 2);
    ASSERT_TRUE(t->ipyzwebu1->isEnabled());
    EXPECT_EQ(ExistingForm(WebTipyFormNumber), nullptr);
    t->SezX->setCurrentRecord(0);
    // Read from the row, so the test holds whichever of the two matches is listed first; line
    // prefixes are chosen the same way.
    const int prvniRadek = t->AktualniRadek()->KodZapasu;
    t->ipyzwebu1->trigger();
    auto* web = ExistingFormAs<TFWebTipy>(WebTipyFormNumber);
    ASSERT_NE(web, nullptr);
    EXPECT_TRUE(web->isVisible());
    EXPECT_EQ(web->KodZapasu, prvniRadek);
    ASSERT_EQ(web->SPrijate->topLevelItemCount(), 1);
    EXPECT_EQ(web->SPrijate->topLevelItem(0)->text(0).left(5), prvniRadek == prvni ? QStringLiteral(" 1 - ") : QStringLiteral(" 2 - "));

    t->SezX->setCurrentRecord(1);
    const int druhyRadek = t->AktualniRadek()->KodZapasu;
    // With one match in both records the next check would pass even if nothing had followed the
    // row.
    ASSERT_NE(druhyRadek, prvniRadek);
    EXPECT_EQ(web->KodZapasu, druhyRadek);
    // A hidden web tips window is left alone.
    web->hide();
    t->SezX->setCurrentRecord(0);
    EXPECT_EQ(web->KodZapasu, druhyRadek);
}
