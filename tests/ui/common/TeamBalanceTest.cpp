// The balance texts shown on a window's labels.
#include "domain/common/TeamBalance.h"
#include "domain/common/TeamBalanceFixture.h"
#include "ui/common/TeamBalance.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(TeamBalance, NewRecordShowsEmptyLabels)
{
    Balance b;
    // With no match played the texts are empty even when the third argument is true, which
    // otherwise adds the part in brackets.
    FindBestSeries(*b.p);
    for (const QString& s : TeamSeriesTexts(b.all(), false, true))
        EXPECT_TRUE(s.isEmpty());
    // Labels that showed another team are cleared.
    QLabel l[6];
    for (QLabel& x : l)
        x.setText(QStringLiteral("3 výher"));
    ShowTeamSeries(Ses(), b.all(), &l[0], &l[1], &l[2], &l[3], &l[4], &l[5]);
    for (const QLabel& x : l)
        EXPECT_EQ(x.text(), QString());
    // One match later the same record has texts: emptiness above is the new record's.
    b.home(1);
    FindBestSeries(*b.p);
    EXPECT_EQ(TeamSeriesTexts(b.all(), false, false)[Won], QStringLiteral("1 výher"));
}

TEST(TeamBalance, OneWin)
{
    Balance b;
    b.home(1);
    FindBestSeries(*b.p);
    const TBilanceTymu& a = b.all();
    // One win extends three series at once, since a match won is also one not lost and not drawn.
    // The opposite three stay at 0.
    EXPECT_EQ(a.Serie[Won], 1);
    EXPECT_EQ(a.Serie[NotLost], 1);
    EXPECT_EQ(a.Serie[NotDrawn], 1);
    EXPECT_EQ(a.Serie[NotWon], 0);
    EXPECT_EQ(a.Serie[Lost], 0);
    EXPECT_EQ(a.Serie[DrawnOrLate], 0);
    const auto texts = TeamSeriesTexts(a, false, true);
    EXPECT_EQ(texts[Won], QStringLiteral("1 výher (z 1 1x)"));
    EXPECT_EQ(texts[Lost], QStringLiteral("0 proher (z 1 0x)"));
    const auto plain = TeamSeriesTexts(a, false, false);
    EXPECT_EQ(plain[NotLost], QStringLiteral("1 bez prohry"));
    EXPECT_EQ(plain[NotDrawn], QStringLiteral("1 bez remízy"));
    // Mirroring tells the series from the opponent's side: the numbers stay and the words change
    // places, so Won reads as proher and NotWon as bez prohry. Draws look the same from either
    // side.
    const auto mirrored = TeamSeriesTexts(a, true, false);
    EXPECT_EQ(mirrored[Won], QStringLiteral("1 proher"));
    EXPECT_EQ(mirrored[NotLost], QStringLiteral("1 bez výhry"));
    EXPECT_EQ(mirrored[NotWon], QStringLiteral("0 bez prohry"));
    EXPECT_EQ(mirrored[Lost], QStringLiteral("0 výher"));
    EXPECT_EQ(mirrored[DrawnOrLate], QStringLiteral("0 remíz"));

    QLabel l[6];
    Ses().Settings.PSerie = false;
    ShowTeamSeries(Ses(), a, &l[0], &l[1], &l[2], &l[3], &l[4], &l[5]);
    EXPECT_EQ(l[0].text(), QStringLiteral("1 výher"));
    EXPECT_EQ(l[2].text(), QStringLiteral("0 bez výhry"));
    // PSerie decides whether the labels carry the part in brackets; the same record showed plain
    // texts above with it off.
    Ses().Settings.PSerie = true;
    ShowTeamSeriesMirrored(Ses(), a, &l[0], &l[1], &l[2], &l[3], &l[4], &l[5]);
    EXPECT_EQ(l[0].text(), QStringLiteral("1 proher (z 1 1x)"));
    // Ses() gives the same session on each call, so the setting would carry over into later tests.
    // The checks above are EXPECTs, which don't leave the test, so this line is reached even when
    // one of them fails.
    Ses().Settings.PSerie = false;
}

}  // namespace
