// The odds window openers: they fill and show the registered odds window, or do nothing.
#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "ui/odds/OddsWindows.h"
#include "store/Session.h"
#include "support/OddsData.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Copies Zapas and DomT at the moment VypisSestavu runs. An opener that filled the window after
// listing it would leave zeros in seen and home.
class FakeOddsWindow : public QWidget, public TViceKursuOkno {
public:
    void VypisSestavu() override
    {
        ++calls;
        seen = Zapas;
        home = DomT;
    }
    int calls = 0, seen = 0, home = 0;
};

}  // namespace

TEST_F(OddsTest, OpenersFillAndShowTheOddsWindow)
{
    // All three numbers get the same fake; the tests tell the windows apart by the number and by
    // the flags JsouDomaci and JsouHoste.
    for (int n : {124, 161, 162})
        RegisterFormFactory(n, [] { return new FakeOddsWindow; });
    const int m = match(now());
    ShowMatchOdds(session(), m, home);
    auto* w = ExistingFormAs<FakeOddsWindow>(124);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->calls, 1);
    EXPECT_EQ(w->seen, m);
    EXPECT_EQ(w->home, home);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->JsouDomaci || w->JsouHoste);

    // An unknown match does nothing.
    ShowMatchOdds(session(), m + 100, home);
    EXPECT_EQ(w->calls, 1);

    ShowMatchOddsHome(session(), m, away);
    ShowMatchOddsAway(session(), m, away);
    auto* h = ExistingFormAs<FakeOddsWindow>(161);
    auto* a = ExistingFormAs<FakeOddsWindow>(162);
    ASSERT_TRUE(h && a);
    EXPECT_TRUE(h->JsouDomaci);
    EXPECT_FALSE(h->JsouHoste);
    EXPECT_TRUE(a->JsouHoste);
    EXPECT_EQ(a->home, away);

    // Hides window 124 and must leave 161 open.
    HideOddsWindow();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(h->isVisible());

    // The registry outlives this test, so the windows are deleted and empty factories put in place
    // of the fakes. The calls below then run against a number that cannot produce a window.
    for (int n : {124, 161, 162}) {
        delete ExistingForm(n);
        RegisterFormFactory(n, {});
    }
    // Without a registered window the openers do nothing.
    ShowMatchOdds(session(), m, home);
    EXPECT_EQ(ExistingForm(124), nullptr);
    HideOddsWindow();
}
