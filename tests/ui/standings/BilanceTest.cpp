// The pre-match balance windows: the cascade of new windows and the two closing buttons.
#include "support/TestData.h"

#include "platform/ui/StringGrid.h"
#include "ui/standings/uBilance.h"
#include "store/Session.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>
#include <memory>

namespace {

// Windows are owned by the fixture, because their place depends on the ones opened before and the
// closing buttons act across several of them.
class BilanceTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // The cascade position is static and would carry over from one test to the next.
        TFBilance::CascadeTop = TFBilance::CascadeLeft = 0;
    }
    void TearDown() override
    {
        // The windows go before the base class clears up the data behind them.
        okna.clear();
        TFBilance::CascadeTop = TFBilance::CascadeLeft = 0;
        DataTest::TearDown();
    }
    TFBilance* nove()
    {
        okna.push_back(std::make_unique<TFBilance>());
        okna.back()->Show();
        return okna.back().get();
    }
    std::vector<std::unique_ptr<TFBilance>> okna;
};

TEST_F(BilanceTest, NewWindowsCascadeByFivePixelsAndRestartAtTheCorner)
{
    TFBilance* a = nove();
    TFBilance* b = nove();
    EXPECT_EQ(a->pos(), QPoint(0, 0));
    EXPECT_EQ(b->pos(), QPoint(5, 5));
    const QRect r = QGuiApplication::primaryScreen()->geometry();
    // The next window would touch the bottom edge exactly, which is the case that sends the
    // cascade back to the top.
    TFBilance::CascadeTop = r.height() - b->height();
    TFBilance::CascadeLeft = 40;
    TFBilance* c = nove();
    // Placed there, it is lifted just enough to keep its frame on the screen.
    EXPECT_EQ(c->pos().x(), 40);
    EXPECT_LE(c->pos().y(), r.height() - b->height());
    // Eight pixels are allowed for the height of the frame.
    EXPECT_GE(c->pos().y(), r.height() - b->height() - 8);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(c->frameGeometry()));
    EXPECT_EQ(TFBilance::CascadeTop, 0);
    // Only the top restarts; the left goes on from 40 to 45.
    EXPECT_EQ(TFBilance::CascadeLeft, 45);
}

TEST_F(BilanceTest, OneClosesTheOthersAndDashClosesAll)
{
    TFBilance* a = nove();
    TFBilance* b = nove();
    TFBilance* c = nove();
    b->BOkno->click();
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(c->isVisible());
    // The window whose button was pressed stays open and becomes the current one, and the choice
    // is kept in the settings.
    EXPECT_EQ(FBilance, b);
    EXPECT_TRUE(Ses().Settings.Bil1Okno);
    // Shown again so that the dash button has another window to close besides its own.
    a->Show();
    b->SpeedButton1->click();
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    // Rows marked 111 in column 0 are bold.
    b->BD->setObject(0, 1, 111);
    EXPECT_TRUE(b->BD->cellLook(2, 1).font.bold());
    EXPECT_FALSE(b->BD->cellLook(2, 2).font.bold());
}

}  // namespace
