// The team matches window over a small season: result texts from the team's side, colours,
// the summary by the season's scheme, the window height and printing over several pages.
#include "domain/standings/StandingsFixture.h"

#include "ui/FormRegistry.h"
#include "ui/common/PrintRecords.h"
#include "ui/matches/Zaptymu.h"
#include "platform/ui/StringGrid.h"
#include "support/DialogResponder.h"
#include "store/Session.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QScreen>
#include <QTemporaryFile>

namespace {

class ZaptymuTest : public StandingsTest {
protected:
    StringGrid& g() { return *okno.Tabulka; }
    int radek(const QString& jmeno) { return okno.NajdiRadek(jmeno); }
    TZapasyTymu okno;
};

TEST(ZaptymuTexts, ResultFromTheTeamsSide)
{
    EXPECT_EQ(VysledekZeStranyTymu(2, 1, false, false, true), QStringLiteral("2:1 D"));
    EXPECT_EQ(VysledekZeStranyTymu(2, 1, false, false, false), QStringLiteral("1:2 V"));
    EXPECT_EQ(VysledekZeStranyTymu(3, 2, true, true, true), QStringLiteral("3:2PNP D"));
    EXPECT_EQ(VysledekZeStranyTymu(2, 3, true, true, false), QStringLiteral("3:2NP V"));
    EXPECT_EQ(SouhrnProtiSouperi(1, 2, 1, 6, 4, 3), QStringLiteral("1  2  1   6:4  3"));
}

TEST_F(ZaptymuTest, RowsPerOpponentWithExtraTimeResultsAsDrawsAndTheSchemesDrawPoints)
{
    // Three points a win, none for a draw.
    newSeason(0);
    TBodySouteze body;
    body.ZaVyhru = 3;
    body.ZaRemizu = 0;
    seasonField("Body", ZabalBody(body, 301));
    const int a = team("Alfa"), b = team("Beta");
    team("Cyril");  // teams of the season without a match
    team("Delta");
    match(a, b, 1, 2, 2, 1, 12);   // home 2:2 after extra time
    match(b, a, 2, 1, 1, 1, 20);   // away 1:1 on penalties
    match(a, b, 3, 3, 0);
    match(b, a, 5, 1, 0);
    okno.KodTymu = a;
    okno.Soutez = s;
    okno.Zobraz();
    EXPECT_EQ(okno.Caption(), QStringLiteral("Alfa (Liga 1)"));
    ASSERT_EQ(g().rowCount(), 3);
    EXPECT_EQ(g().cells(0, 0), QStringLiteral("Beta"));
    EXPECT_EQ(g().cells(0, 1), QStringLiteral("Cyril"));
    const int r = radek(QStringLiteral("Beta"));
    EXPECT_EQ(g().cells(1, r), QStringLiteral("2:2P D"));
    EXPECT_EQ(g().cells(2, r), QStringLiteral("1:1NP V"));
    EXPECT_EQ(g().cells(3, r), QStringLiteral("3:0 D"));
    const int souhrn = g().colCount() - 1;
    EXPECT_EQ(souhrn, 5);
    // 1 win, 2 draws (after extra time and on penalties), 1 loss; a draw is worth nothing here.
    EXPECT_EQ(g().cells(souhrn, r), QStringLiteral("1  2  1   6:4  3"));
    EXPECT_EQ(g().cells(souhrn, radek(QStringLiteral("Cyril"))), QString());
    const QColor remiza = ColorFromWin(Ses().ResultColours.PozRD);
    EXPECT_EQ(g().cellLook(1, r).background, remiza);
    EXPECT_EQ(g().cellLook(2, r).background, remiza);
    EXPECT_EQ(g().cellLook(3, r).background, ColorFromWin(Ses().ResultColours.PozVD));
    EXPECT_EQ(g().cellLook(4, r).background, ColorFromWin(Ses().ResultColours.PozPD));
}

TEST_F(ZaptymuTest, NeverTallerThanTheScreenBelowItsTopAndPrintsOnSeveralPages)
{
    newSeason(67);
    const int a = team("A");
    for (int i = 0; i < 120; ++i)
        match(a, team(QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0'))), i + 1, 1, 0);
    okno.move(0, 300);
    okno.KodTymu = a;
    okno.Soutez = s;
    okno.Zobraz();
    const QRect obrazovka = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(okno.y() + okno.height(), obrazovka.bottom() + 1);
    EXPECT_GE(okno.height(), 40);
    QTemporaryFile pdf;
    ASSERT_TRUE(pdf.open());
    QPdfWriter w(pdf.fileName());
    w.setPageSize(QPageSize(QPageSize::A4));
    EXPECT_GT(okno.TiskniNa(w), 1);
    // The print command asks first; "No" prints nothing.
    DialogResponder responder;
    responder.expectMessage(QStringLiteral("Opravdu chcete vytisknout A (Liga 1) ?"), mrNo);
    okno.TiskniMrizku();
}

}  // namespace
