// Pages "Przeciw innym" and "Miesiace": records against common opponents and by month.
#include "ui/FormRegistry.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "ui/tips/TipOknoTest.h"
#include "ui/tips/Tip.h"
#include "domain/tips/TipProti.h"

#include <QComboBox>
#include <QTabWidget>

namespace {

// Alfa and Beta are the pair being compared; Xena and Yeti are the opponents they have in common,
// against whom the tests give them different results.
class TipProtiTest : public TipOknoTest {
protected:
    void SetUp() override
    {
        TipOknoTest::SetUp();
        alfa = addTeam(QStringLiteral("Alfa"), season);
        beta = addTeam(QStringLiteral("Beta"), season);
        xena = addTeam(QStringLiteral("Xena"), season);
        yeti = addTeam(QStringLiteral("Yeti"), season);
    }
    int alfa = 0, beta = 0, xena = 0, yeti = 0;
};

}  // namespace

TEST_F(TipProtiTest, GridSortsBySuccessThenNameAndRefusesTooFewRows)
{
    DialogResponder dialogs;
    // Alfa beats Xena and loses to Yeti, while Beta draws with Xena and wins 3:0 at Yeti. The two
    // teams thus do best against different opponents, and sorting by one or the other gives a
    // different order.
    addMatch(season, alfa, xena, now() - 30, 2, 0);
    addMatch(season, alfa, yeti, now() - 29, 0, 1);
    addMatch(season, beta, xena, now() - 28, 0, 0);
    addMatch(season, yeti, beta, now() - 27, 0, 3);
    const int fixture = addMatch(season, alfa, beta, now() + 2);
    TTipovani* t = OtevriTipovani(TipovaniFormNumber, souteze, season, fixture, false, false);
    t->Show();
    t->Domaci->setCurrentIndex(t->Domaci->findData(alfa));
    t->Hoste->setCurrentIndex(t->Hoste->findData(beta));
    t->Stranky->setCurrentWidget(t->StrProti);
    StringGrid* g = t->GProti;
    // A heading row, a row of totals and one row for each of the two common opponents. Cells are
    // addressed by column first, then row.
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->cells(1, 0), QStringLiteral("Alfa"));
    EXPECT_EQ(g->cells(0, 2), QStringLiteral("Xena"));  // by name
    EXPECT_EQ(g->cells(3, 2), QStringLiteral("100%"));
    // Alfa's total over both opponents: two matches, one won, none drawn, one lost.
    EXPECT_EQ(g->cells(1, 1), QStringLiteral("2x  1 - 0 - 1"));
    // The click handler takes the row first and then the column, the reverse of cells().
    g->onClickCell(0, 6);  // the away team's success: Yeti 100% first
    EXPECT_EQ(g->cells(0, 2), QStringLiteral("Yeti"));
    // Row 1 holds the totals, so a click there must leave Yeti on top.
    g->onClickCell(1, 6);  // below the headings: no sort
    EXPECT_EQ(g->cells(0, 2), QStringLiteral("Yeti"));

    // Months: the fixture's month row holds both teams' records.
    t->Stranky->setCurrentWidget(t->StrMesice);
    // The clock counts days from 30 December 1899, and the cast drops the time of day. The month
    // taken is that of Alfa's match 30 days back; its number, 1 to 12, is also the row in the
    // grid, below the heading row 0.
    const int mesic = QDate(1899, 12, 30).addDays(qint64(now() - 30)).month();
    EXPECT_FALSE(t->GMesice->cells(1, mesic).isEmpty());
}

TEST_F(TipProtiTest, HeadingsTotalsAndRowLabelsReadOnTheirBackgroundsWithDefaultColours)
{
    DialogResponder dialogs;
    addMatch(season, alfa, xena, now() - 30, 2, 0);
    addMatch(season, beta, xena, now() - 28, 0, 0);
    const int fixture = addMatch(season, alfa, beta, now() + 2);
    TTipovani* t = OtevriTipovani(TipovaniFormNumber, souteze, season, fixture, false, false);
    t->resize(1000, 600);
    t->Show();
    t->Domaci->setCurrentIndex(t->Domaci->findData(alfa));
    t->Hoste->setCurrentIndex(t->Hoste->findData(beta));
    // Both pages go through the same checks, each with its own grid, and each leaves a picture
    // named after the page.
    for (QWidget* strana : {t->StrProti, t->StrMesice}) {
        t->Stranky->setCurrentWidget(strana);
        t->grab().save(TestPicture(QStringLiteral("tipovani_%1.png").arg(strana->objectName())));
        StringGrid* g = strana == t->StrProti ? t->GProti : t->GMesice;
        for (int row = 0; row < g->rowCount(); ++row)
            for (int col = 0; col < g->colCount(); ++col) {
                const GridCell c = g->cellLook(col, row);
                // A cell painted with a gradient has no single background, so the text is measured
                // against both ends of it; a plain cell gives one colour.
                QList<QColor> pod;
                if (c.gradientFrom.isValid())
                    pod << c.gradientFrom << c.gradientTo;
                else
                    pod << c.background;
                // The expectation does not stop the loop, so one run reports each unreadable cell
                // with its page, column, row and colours.
                for (const QColor& p : pod)
                    EXPECT_GE(ContrastRatio(c.fontColor, p), 3.0)
                        << strana->objectName().toStdString() << " " << col << "," << row << " "
                        << c.fontColor.name().toStdString() << " on " << p.name().toStdString();
            }
        // The fixed cells keep the program's dark look with white text.
        EXPECT_EQ(g->cellLook(0, 1).fontColor, QColor(Qt::white));
    }
}
