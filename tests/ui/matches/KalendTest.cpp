// The team calendar over small seasons: the month layout, results from the team's side with
// their colours, seasons long past and two matches on one day.
#include "domain/standings/StandingsFixture.h"
#include "support/TestPictures.h"

#include "ui/common/PrintRecords.h"
#include "ui/matches/Kalend.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"

#include <QComboBox>

namespace {

// Fills small seasons, opens the calendar window for one team and reads the month back from the
// text of its grid cells. Row 0 of the grid is left out, and each day's cell starts with its
// number and a semicolon, followed by that day's matches. otevri() has to come first because it
// loads the matches; mesic() then only redraws another month from them. The helpers den() and
// bunka() find a day by its number, so the tests need not know where it falls.
class KalendTest : public StandingsTest {
protected:
    // Cells of the month that hold a day number.
    int dnu()
    {
        int n = 0;
        for (int r = 1; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                n += okno.StrMesic->cells(c, r).isEmpty() ? 0 : 1;
        return n;
    }
    // Compares only the part before the first semicolon, so day 2 is not mistaken for 20. A day
    // not in the month gives an empty string.
    QString den(int d)
    {
        for (int r = 1; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                if (okno.StrMesic->cells(c, r).section(QLatin1Char(';'), 0, 0) == QString::number(d))
                    return okno.StrMesic->cells(c, r);
        return {};
    }
    // Gives column and row, in the order cellLook() takes them, or (-1, -1) when the day is not
    // shown.
    QPoint bunka(int d)
    {
        for (int r = 1; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                if (okno.StrMesic->cells(c, r).section(QLatin1Char(';'), 0, 0) == QString::number(d))
                    return {c, r};
        return {-1, -1};
    }
    // The window's fields must be set before Nacti(), which loads by them.
    void otevri(int tym, const QString& jmeno)
    {
        okno.ZeSerii = false;
        okno.KodTymu = tym;
        okno.Tym = jmeno;
        okno.KSoutezi = s;
        okno.Nacti();
    }
    void mesic(int m, int r)
    {
        okno.Mesic = m;
        okno.Rok = r;
        okno.NakresliMesic();
    }
    TKalendarTymu okno;
};

TEST_F(KalendTest, MonthLayoutAndResultsFromTheTeamsSide)
{
    newSeason(67);
    seasonField("Prostredi", true);
    const int a = team("Alfa"), b = team("Beta"), c = team("Gama");
    addMatch(s, b, a, day(2025, 9, 6), 0, 2, 1);
    // Runs before Beta's other home match is added further down; later, the condition on KodDom
    // would change that one too.
    db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodDom = ?"), {ByteVariant(2), b});
    addMatch(s, a, c, day(2025, 9, 14), 1, 1, 2);
    db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodHos = ?"), {ByteVariant(4 | 16), c});
    // Two matches of the team on one day both show in the day's cell.
    addMatch(s, c, a, day(2025, 9, 20), -1, -1, 3);
    addMatch(s, a, b, day(2025, 9, 20), -1, -1, 3);
    addMatch(s, b, a, day(2024, 2, 10), -1, -1, 1);
    otevri(a, QStringLiteral("Alfa"));
    EXPECT_EQ(okno.Caption(), QStringLiteral("Kalendář - Alfa"));
    mesic(9, 2025);
    // 1 September 2025 is a Monday, so column 0 is Monday and day 8 starts the second row.
    EXPECT_EQ(bunka(1), QPoint(0, 1));
    EXPECT_EQ(bunka(8), QPoint(0, 2));
    // Beta won nothing here: the stored 0:2 is turned round to 2:0 because Alfa was the visitor.
    EXPECT_EQ(den(6), QStringLiteral("6;VA-Beta?2:0"));
    EXPECT_EQ(okno.StrMesic->cellLook(bunka(6).x(), bunka(6).y()).background, ColorFromWin(Ses().ResultColours.PozVV));
    EXPECT_EQ(den(14), QStringLiteral("14;DA-Gama?1:1P"));
    EXPECT_EQ(okno.StrMesic->cellLook(bunka(14).x(), bunka(14).y()).background, ColorFromWin(Ses().ResultColours.PozRD));
    EXPECT_EQ(den(20), QStringLiteral("20;VA-Gama?\nDA-Beta?"));
    EXPECT_EQ(okno.CBTym->itemText(0), QStringLiteral("A - Liga 1"));
    // The colours belong to the session and not to the window, so they are kept and put back after
    // the picture.
    const TBarvyVysledku barvy = Ses().ResultColours;
    const TBarvy barvy2 = Ses().Colours;
    Ses().ResultColours.PozVV = 0x99FF99;
    Ses().ResultColours.PozRD = 0xFFDDAA;
    Ses().Colours.KalendarDoma = 0xCCFFFF;
    Ses().Colours.KalendarVenku = 0xFFCCCC;
    okno.StrMesic->viewport()->update();
    okno.grab().save(TestPicture(QStringLiteral("kalendar_tymu.png")));
    Ses().ResultColours = barvy;
    Ses().Colours = barvy2;
    mesic(2, 2024);
    EXPECT_EQ(dnu(), 29);
    EXPECT_EQ(den(10), QStringLiteral("10;VA-Beta?"));
    // A month after the last match shows the month of the last match.
    mesic(3, 2030);
    EXPECT_EQ(okno.Mesic, 9);
    EXPECT_EQ(okno.Rok, 2025);
}

TEST_F(KalendTest, SeasonBefore1997ShowsItsMatches)
{
    s = addSeason(301, QStringLiteral("Liga 1970"), 1970);
    const int a = team("Alfa"), b = team("Beta");
    addMatch(s, a, b, day(1970, 5, 3), 3, 1, 1);
    db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ?"), {ByteVariant(1)});
    otevri(a, QStringLiteral("Alfa"));
    ASSERT_EQ(okno.Zapasy.size(), 1u);
    // No call of mesic() came before this: Nacti() itself moved to the month of the match.
    EXPECT_EQ(okno.Mesic, 5);
    EXPECT_EQ(okno.Rok, 1970);
    EXPECT_EQ(den(3), QStringLiteral("3;DA-Beta?3:1"));
}

}  // namespace
