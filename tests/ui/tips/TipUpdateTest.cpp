// The tipping window's "Update": enabled with the odds update of the main window, which it runs
// before reading its fixtures again.
#include "ui/odds/OddsWindows.h"
#include "ui/tips/Tip.h"
#include "ui/tips/TipOknoTest.h"

#include <QPushButton>

namespace {

class TipUpdateTest : public TipOknoTest {
protected:
    void TearDown() override
    {
        XMLKursy = nullptr;
        TipOknoTest::TearDown();
    }
};

}  // namespace

TEST_F(TipUpdateTest, UpdateButtonRunsTheOddsUpdate)
{
    XMLKursy = nullptr;
    TTipovani* bez = OtevriTipovani(TipovaniFormNumber, souteze, season, -1, false, false);
    ASSERT_NE(bez, nullptr);
    EXPECT_FALSE(bez->LMDButton1->isEnabled());
    delete bez;

    int volano = 0;
    XMLKursy = [&volano] { ++volano; };
    TTipovani* t = OtevriTipovani(TipovaniFormNumber, souteze, season, -1, false, false);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->LMDButton1->isEnabled());
    t->LMDButton1->click();
    EXPECT_EQ(volano, 1);
}
