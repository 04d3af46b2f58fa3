// The competition statistics window: the figures, the history grid and the step to the
// season before.
#include "domain/standings/StatSoutFixture.h"
#include "support/TestPictures.h"

#include "platform/ui/StringGrid.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/standings/StatSout.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <memory>

namespace {

class StatSoutTest : public StatSoutFixture {
protected:
    void SetUp() override
    {
        StatSoutFixture::SetUp();
        // The lambda reads s each time the window asks for the current competition, so the window
        // opens on whatever season the fixture holds then.
        SousedeSoutezi.AktualniSoutez = [this] { return s; };
    }
    void TearDown() override
    {
        // The window goes first, while the hook and the fixture it was opened with still exist.
        okno.reset();
        SousedeSoutezi.AktualniSoutez = nullptr;
        StatSoutFixture::TearDown();
    }

    std::unique_ptr<TStatistikaSouteze> okno;
};

TEST_F(StatSoutTest, WindowShowsTheFiguresAndTheHistory)
{
    zapas(s, 1, 3, 1);
    zapas(s, 2, 0, 0);
    const int s2023 = sezona(2023);
    addMatch(s2023, a, b, day(2023, 8, 1), 2, 2);
    okno = std::make_unique<TStatistikaSouteze>();
    okno->FormActivate();
    EXPECT_EQ(okno->Caption(), QStringLiteral("Statistika - Liga 2024"));
    EXPECT_EQ(okno->LZapasu->text(), QStringLiteral("2"));
    // One draw (0:0) in two matches gives 1/2 = 50%.
    EXPECT_EQ(okno->LRemiz->text(), QStringLiteral("1, tj.50%"));
    EXPECT_EQ(okno->TXTNejVit->text(), QStringLiteral("Alfa - Beta 3:1"));
    EXPECT_EQ(okno->TXTVysledky->cells(0, 0), QStringLiteral("3:1"));
    okno->Button1->click();
    StringGrid& h = *okno->StrHistorie;
    // A header row plus one row per season, the older one first: 2023 in row 1, 2024 in row 2.
    ASSERT_EQ(h.rowCount(), 3);
    EXPECT_EQ(h.cells(0, 0), QStringLiteral("Rok"));
    EXPECT_EQ(h.cells(0, 1), QStringLiteral("2023"));
    // The single 2:2 of 2023 makes 4 goals in 1 match, hence 4,00; the 50% in row 2 is the share
    // of draws in 2024.
    EXPECT_EQ(h.cells(1, 1), QStringLiteral("4,00"));
    EXPECT_EQ(h.cells(3, 2), QStringLiteral("50%"));
    // The same window moves to the season before: both the competition code and the caption have
    // to change.
    okno->Pred->click();
    EXPECT_EQ(okno->KodSouteze, s2023);
    EXPECT_EQ(okno->Caption(), QStringLiteral("Statistika - Liga 2023"));
    okno->resize(520, 640);
    okno->grab().save(TestPicture(QStringLiteral("statsout.png")));
}

}  // namespace
