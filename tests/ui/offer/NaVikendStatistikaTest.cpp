// Why an offered match is there, over a real Premier League season: the statistics panel of
// the selected match (refresh, timer, columns by sport and odds, colours in both text forms),
// the filter-result tool window and the grid's hint.
#include "ui/offer/NaVikend.h"

#include "domain/filters/FilterModel.h"
#include "domain/offer/NaVikendVysvetleni.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "platform/ui/StringGrid.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/NabidkaEpl.h"
#include "ui/FormRegistry.h"
#include "store/WebText.h"
#include "ui/filters/FilterWindows.h"
#include "ui/odds/OddsWindows.h"
#include "ui/tennis/TennisWindows.h"
#include "ui/tickets/TicketWindows.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace {

namespace S = SloupecNabidky;

// Opens the offer with the real filter window and no neighbours registered. A test that needs a
// fake registers it and also takes it away at its end, because zrusNabidku gets no list of forms
// here.
class StatistikaNabidkyTest : public NabidkaEplTest {
protected:
    void SetUp() override
    {
        NabidkaEplTest::SetUp();
        pripravNabidku(6, true, true);
    }
    void TearDown() override
    {
        zrusNabidku();
        NabidkaEplTest::TearDown();
    }
    // The offer of one round (a heading and ten matches), shown at 1280x800.
    TTipyNaVikend* otevri(int kolo = 5)
    {
        TOtevreniNabidky o;
        // Round 5 is 19 August 2006 plus 28 days, 16 September, so each team has four earlier
        // rounds to count.
        o.OdD = o.DoD = day(2006, 8, 19) + 7 * (kolo - 1);
        auto* n = dynamic_cast<TTipyNaVikend*>(OtevriNabidku(o));
        EXPECT_NE(n, nullptr);
        n->resize(1280, 800);
        QCoreApplication::processEvents();
        EXPECT_EQ(n->Model()->rowCount(), 11);
        return n;
    }
    int kod(TTipyNaVikend* n, int radek) { return n->Model()->Radek(radek - 1).Texty[S::KodZapasu].toInt(); }
    static void pockej(int ms)
    {
        QEventLoop l;
        QTimer::singleShot(ms, &l, &QEventLoop::quit);
        l.exec();
    }
    // Looks at every cell, including the header row and the team names, so it is true only when
    // the panel was cleared as a whole.
    static bool prazdny(StringGrid* g)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->colCount(); ++c)
                if (!g->cells(c, r).isEmpty())
                    return false;
        return true;
    }
    // Gives the filter of the real filter window, making the window if needed. What a test sets
    // here is what the offer itself reads, not a copy of it.
    TFilterModel& filtr() { return EnsureFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber)->ActiveFilter(); }
    // A failed ASSERT leaves only this helper; the test goes on and is reported as failed. An
    // unknown name would make SetValue return false.
    void zapni(const char* jmeno, const QVariant& v = true) { ASSERT_TRUE(filtr().SetValue(QLatin1String(jmeno), v)); }
    // A combo criterion stores the index of the chosen item, so the visible text is translated
    // here. An unknown text gives -1.
    static int polozka(const char* combo, const QString& text)
    {
        return int(TFilterModel::Items(QLatin1String(combo)).indexOf(text));
    }
    // Formats as the grid does, with two decimals and the program's own separator.
    QString kurz(double k) { return ztext::formatFloat(QStringLiteral("0.00"), k); }

    DialogResponder dialogy;
};

}  // namespace

// ---- the statistics panel -------------------------------------------------------------------

TEST_F(StatistikaNabidkyTest, PanelShowsTheLastSixAndTheSimilarOddsOfBothTeams)
{
    TTipyNaVikend* n = otevri();
    // The panel stays hidden until its switch is used.
    EXPECT_FALSE(n->PSum->isVisible());
    n->Mrizka->setCurrentCell(S::Domaci, 3);
    n->MStatsZap->setChecked(true);
    n->MStatsZapClick();
    ASSERT_TRUE(n->PSum->isVisible());
    StringGrid* g = n->GSum;
    const int z = kod(n, 3);
    const QString dom = db().scalar(QStringLiteral("SELECT Domaci FROM TipVse WHERE KodZapasu = ?"), {z}).toString();
    // Compared this way round because the panel may show a shorter form of the team name than the
    // offer.
    EXPECT_TRUE(dom.contains(g->cells(0, 1)));
    EXPECT_EQ(g->cells(1, 0), QStringLiteral("Posl. 6"));
    EXPECT_EQ(g->cells(2, 0), QStringLiteral("Posl. 6 D / V"));  // the league has home and away
    EXPECT_FALSE(g->isColumnHidden(2));
    // Four rounds before: four matches, two of them at home for the home team.
    for (int r : {1, 2}) {
        // The cell reads like "2 - 1 - 1". The panel asks for the last six, but only four rounds
        // have been played, so the three counts add up to 4.
        const QStringList v = g->cells(1, r).split(QStringLiteral(" - "));
        ASSERT_EQ(v.size(), 3);
        EXPECT_EQ(v[0].toInt() + v[1].toInt() + v[2].toInt(), 4);
        // The hints lie in one flat list of nine per row, so column 1 is at index 10 for the home
        // team and 19 for the away team. Each match takes one line ended by character 13.
        EXPECT_EQ(n->SumHints[r * 9 + 1].count(QChar(13)), 4);
    }
    const double k1 = db().scalar(QStringLiteral("SELECT K1 FROM TipVse WHERE KodZapasu = ?"), {z}).toDouble();
    EXPECT_EQ(g->cells(3, 0), QStringLiteral("1: ") + kurz(k1));
    // The double chance prices come from the fixture, and 12 is 1.30 there.
    EXPECT_EQ(g->cells(8, 0), QStringLiteral("12: ") + kurz(1.3));
    for (int r : {1, 2})
        for (int c = 3; c <= 8; ++c)
            EXPECT_TRUE(g->cells(c, r).contains(QStringLiteral(" / "))) << r << " " << c;

    // "Procenta" shows the same counts otherwise; the values (and so the colours) stay.
    QList<qintptr> hodnoty;
    // The number behind a cell decides its colour. It is kept apart from the text, so switching
    // the text form must leave it as it is.
    for (int r : {1, 2})
        for (int c = 3; c <= 8; ++c)
            hodnoty << g->objects(c, r);
    n->CBSumP->click();
    QList<qintptr> znovu;
    for (int r : {1, 2})
        for (int c = 3; c <= 8; ++c) {
            znovu << g->objects(c, r);
            EXPECT_FALSE(g->cells(c, r).contains(QStringLiteral(" / ")));
            const GridCell a = g->cellLook(c, r);
            // Bold marks a strong value in either direction, hence the absolute value: 80 and -80
            // are bold, 75 is not yet.
            EXPECT_EQ(a.font.bold(), std::abs(int(g->objects(c, r))) > 75);
        }
    EXPECT_EQ(znovu, hodnoty);

    // The screenshot of the filled panel.
    n->Mrizka->show();
    n->grab().save(TestPicture(QStringLiteral("h79-panel.png")));
}

TEST_F(StatistikaNabidkyTest, PanelHidesColumnsByTheCompetitionAndTheOffer)
{
    TTipyNaVikend* n = otevri();
    const int z = kod(n, 4);
    // A competition without home and away makes the second form column pointless, so it must be
    // both empty and hidden.
    db().exec(QStringLiteral("UPDATE Souteze SET Prostredi = 0"));
    // In the panel, columns 3 to 8 stand for 1, 10, 0, 02, 2 and 12. Zero odds for the three
    // double chances therefore hide columns 8, 4 and 6, and columns 3 and 5 stay.
    db().exec(QStringLiteral("UPDATE TipVse SET K12 = 0, K10 = 0, K02 = 0 WHERE KodZapasu = ?"), {z});
    n->MStatsZap->setChecked(true);
    n->MStatsZapClick();
    // Filled directly, without waiting for the selection timer.
    n->VyplnStatistikuZapasu(4);
    StringGrid* g = n->GSum;
    EXPECT_TRUE(g->cells(2, 0).isEmpty());
    EXPECT_TRUE(g->isColumnHidden(2));
    EXPECT_TRUE(g->isColumnHidden(8));
    EXPECT_TRUE(g->isColumnHidden(4));
    EXPECT_TRUE(g->isColumnHidden(6));
    EXPECT_FALSE(g->isColumnHidden(3));
    EXPECT_FALSE(g->isColumnHidden(5));
}

TEST_F(StatistikaNabidkyTest, TennisShowsBareOddsAndTheOpponentsCells)
{
    TTipyNaVikend* n = otevri();
    // The sport is changed after the offer was opened, so the panel has to look it up when it is
    // filled.
    db().exec(QStringLiteral("UPDATE Souteze SET KodSport = 303"));
    n->MStatsZap->setChecked(true);
    n->MStatsZapClick();
    n->VyplnStatistikuZapasu(2);
    StringGrid* g = n->GSum;
    const int z = kod(n, 2);
    const double k1 = db().scalar(QStringLiteral("SELECT K1 FROM TipVse WHERE KodZapasu = ?"), {z}).toDouble();
    const double k2 = db().scalar(QStringLiteral("SELECT K2 FROM TipVse WHERE KodZapasu = ?"), {z}).toDouble();
    // Only the price, without the "1: " that other sports put before it.
    EXPECT_EQ(g->cells(3, 0), kurz(k1));
    EXPECT_EQ(g->cells(7, 0), kurz(k2));
    EXPECT_TRUE(g->isColumnHidden(2));
    EXPECT_TRUE(g->cells(2, 0).isEmpty());
    // With no draw there is nothing to count for 10, 0, 02 and 12, so these cells stay blank for
    // both players.
    for (int r : {1, 2})
        for (int c : {4, 5, 6, 8})
            EXPECT_TRUE(g->cells(c, r).isEmpty()) << r << " " << c;
    // The price "1" belongs to the first player and "2" to the second. In the column of the other
    // one's price, a player's cell tells about the opponents instead, so the prefix appears
    // crosswise: row 1 in column 7, row 2 in column 3.
    EXPECT_TRUE(g->cells(7, 1).startsWith(QStringLiteral("soupeři ")));
    EXPECT_TRUE(g->cells(3, 2).startsWith(QStringLiteral("soupeři ")));
    EXPECT_FALSE(g->cells(3, 1).startsWith(QStringLiteral("soupeři ")));
}

TEST_F(StatistikaNabidkyTest, QuickSelectionsEmptyThePanelAndOneTimeoutRefillsIt)
{
    TTipyNaVikend* n = otevri();
    n->MStatsZap->setChecked(true);
    n->MStatsZapClick();
    // Switching the panel on is what sets this callback, so it must be there before it can be
    // wrapped.
    ASSERT_TRUE(n->RadekZmenen);
    // The original is kept and called from the recorder, so the panel is really refilled while the
    // calls are counted.
    auto plneni = n->RadekZmenen;
    QList<int> naplneno;
    n->RadekZmenen = [&](int r) {
        naplneno << r;
        plneni(r);
    };
    for (int r : {2, 3, 4}) {
        n->Mrizka->setCurrentCell(S::Domaci, r);
        // The old numbers disappear at once and not when the timer fires; otherwise they would
        // stand beside a match they do not belong to.
        EXPECT_TRUE(prazdny(n->GSum)) << r;
    }
    EXPECT_TRUE(naplneno.isEmpty());
    pockej(900);
    EXPECT_EQ(naplneno, QList<int>{4});
    // The refill has put the header back, so the panel is complete again and not just partly
    // filled.
    EXPECT_EQ(n->GSum->cells(1, 0), QStringLiteral("Posl. 6"));
    // A heading row neither empties nor refills it.
    n->Mrizka->setCurrentCell(S::Domaci, 1);
    EXPECT_FALSE(prazdny(n->GSum));

    // The top-left cell hides the panel and unticks its switch; the switch brings it back.
    emit n->GSum->horizontalHeader()->sectionClicked(0);
    EXPECT_FALSE(n->PSum->isVisible());
    EXPECT_FALSE(n->MStatsZap->isChecked());
    // With the panel hidden the callback is gone too, so selections no longer cost a refill.
    EXPECT_FALSE(n->RadekZmenen);
    // click() also runs the handler, unlike setChecked, so no separate call is needed here.
    n->MStatsZap->click();
    EXPECT_TRUE(n->PSum->isVisible());
}

TEST_F(StatistikaNabidkyTest, ARowWithoutAMatchLeavesThePanelAsItWas)
{
    TTipyNaVikend* n = otevri();
    n->MStatsZap->setChecked(true);
    n->MStatsZapClick();
    n->VyplnStatistikuZapasu(3);
    const QString pred = n->GSum->cells(1, 1);
    // The remembered text must not be empty, or the comparisons below would also hold for a
    // cleared panel.
    ASSERT_FALSE(pred.isEmpty());
    n->VyplnStatistikuZapasu(1);  // the heading
    EXPECT_EQ(n->GSum->cells(1, 1), pred);
    // The grid still shows row 5, but its record is gone, so the panel finds no match and keeps
    // what it had.
    db().exec(QStringLiteral("DELETE FROM TipVse WHERE KodZapasu = ?"), {kod(n, 5)});
    n->VyplnStatistikuZapasu(5);
    EXPECT_EQ(n->GSum->cells(1, 1), pred);
}

// ---- the filter result --------------------------------------------------------------------

TEST_F(StatistikaNabidkyTest, FilterResultListsTheActiveCriteriaWithTheMatchsValues)
{
    TTipyNaVikend* n = otevri();
    const int z = kod(n, 3);
    // The goal criterion is an average over both teams in hundredths: 180 + 95 = 275, shown as
    // 2.75. The loss of 7 does not meet the "< 5" set below, yet the window still has to list it
    // with its value.
    db().exec(QStringLiteral("UPDATE TipVse SET ZtrataPrvniHos = 7, GDC = 180, OGDC = 95 WHERE KodZapasu = ?"), {z});
    zapni("HosZtrata");
    zapni("HosZtrataJak", polozka("HosZtrataJak", QStringLiteral("<")));
    zapni("HosZtrataBodu", 5);
    zapni("GDC");
    zapni("DomPosl");
    // The highlighting is worked out here from the criteria of this moment. Switching DomPosl off
    // afterwards does not undo it, which gives a section heading with no line under it.
    filtr().ZvyrazniZalozky();
    zapni("DomPosl", false);  // the home sheet stays highlighted without its criterion
    n->PouzitFiltr->setChecked(true);
    n->Mrizka->setCurrentCell(S::Domaci, 3);
    n->PouzitFiltrClick();
    ASSERT_TRUE(n->PanStavFiltru->isVisible());
    StringGrid* m = n->MFiltr;
    QStringList texty, hodnoty;
    QList<qintptr> znacky;
    // Read into lists first, so that a difference shows the whole content of the window in the
    // test's output.
    for (int r = 0; r < m->rowCount(); ++r) {
        texty << m->cells(0, r);
        hodnoty << m->cells(1, r);
        znacky << m->objects(0, r);
    }
    const QString soucet = TFilterModel::Caption(QStringLiteral("LSoucet"));
    // Built from the filter's current settings, because the test does not set the comparison or
    // the limit of GDC itself.
    const QString gdc = QStringLiteral("Gosp. ") + filtr().ItemText(QStringLiteral("GDCJak")) + QStringLiteral(" ") +
                        filtr().Value(QStringLiteral("GDCKolik")).toString();
    EXPECT_EQ(texty, (QStringList{QStringLiteral("Domácí celkem"), QStringLiteral("Hosté celkem"),
                                  QStringLiteral("strata do 1. miejsca w tabelce < 5 bodů"), soucet, gdc}));
    EXPECT_EQ(hodnoty, (QStringList{QString(), QString(), QStringLiteral("7"), QString(), kurz(2.75)}));
    // The mark stored behind the text separates the kinds of line: 100 for the section headings,
    // 200 for the two criteria.
    EXPECT_EQ(znacky, (QList<qintptr>{100, 100, 200, 100, 200}));
    EXPECT_TRUE(n->PanStavFiltru->windowTitle().contains(QStringLiteral(" - ")));
    n->PanStavFiltru->grab().save(TestPicture(QStringLiteral("h79-stav.png")));

    // A heading row and row 0 leave one blank row.
    for (int r : {1, 0}) {
        n->StavZapasu(r);
        // One blank row remains instead of none, and the lines of the previous match must not stay
        // in it.
        EXPECT_EQ(m->rowCount(), 1);
        EXPECT_TRUE(m->cells(0, 0).isEmpty());
    }
    // Another row follows the selection while the window is shown.
    n->Mrizka->setCurrentCell(S::Domaci, 4);
    // The number of lines depends on the filter and not on the match, so another match gives five
    // again.
    EXPECT_EQ(m->rowCount(), 5);

    // Closing the window releases its button; the button brings it back.
    n->PanStavFiltru->close();
    // The window can be closed from its own frame, so it has to release the button; a button left
    // pressed would need two clicks to show the window again.
    EXPECT_FALSE(n->BStavFiltru->isChecked());
    n->BStavFiltru->click();
    EXPECT_TRUE(n->PanStavFiltru->isVisible());
    n->BStavFiltru->click();
    EXPECT_FALSE(n->PanStavFiltru->isVisible());
    // Without the filter it stays hidden.
    n->BStavFiltru->setChecked(true);
    n->PouzitFiltr->setChecked(false);
    n->PouzitFiltrClick();
    EXPECT_FALSE(n->PanStavFiltru->isVisible());
}

TEST_F(StatistikaNabidkyTest, FilterResultWordsPatternsFromTheEditorsControls)
{
    // Works on a filter model of its own, without the offer or a window. The values come from
    // small functions, so only the wording and the choice of the field are tested.
    TFilterModel f;
    f.SetValue(QStringLiteral("DomPosl"), true);
    f.SetValue(QStringLiteral("DomPoslZap"), 6);
    f.SetValue(QStringLiteral("DomPoslKolik"), 3);
    f.SetValue(QStringLiteral("DomPoslCo"), 0);
    f.SetValue(QStringLiteral("CastHC"), true);
    f.ZvyrazniZalozky();
    // The first function answers a question for a column by name. Only DVyh gives "4", so finding
    // "4" in the result proves that item 0 of DomPoslCo reads the column of home wins.
    const auto radky = StavFiltruZapasu(
        f, [](const QString& p) { return p == QLatin1String("DVyh") ? QStringLiteral("4") : QStringLiteral("x"); },
        [](const QString&) { return 0; });
    // Two sections with one criterion each: heading, criterion, heading, criterion.
    ASSERT_EQ(radky.size(), 4);
    EXPECT_EQ(radky[0].Text, QStringLiteral("Domácí celkem"));
    // The numbers 6 and 3 set above end up as "6 zápasů 3krát", followed by the chosen item.
    EXPECT_EQ(radky[1].Text, TFilterModel::Caption(QStringLiteral("DomPosl")).toLower() +
                                 QStringLiteral(" 6 zápasů 3krát ") + f.ItemText(QStringLiteral("DomPoslCo")));
    EXPECT_EQ(radky[1].Hodnota, QStringLiteral("4"));
    EXPECT_TRUE(radky[2].Nadpis);
    EXPECT_FALSE(radky[3].Text.contains(QStringLiteral(" -> ")));
    EXPECT_TRUE(radky[3].Text.endsWith(QStringLiteral(" %")));
    // The extra switch changes the wording of the last line only: the part after the arrow appears
    // when it is on.
    f.SetValue(QStringLiteral("CastHCZapas"), true);
    const auto s = StavFiltruZapasu(f, [](const QString&) { return QString(); }, [](const QString&) { return 0; });
    EXPECT_TRUE(s.last().Text.contains(QStringLiteral(" -> Celkem ")));
}

// ---- the grid's hint ----------------------------------------------------------------------

TEST_F(StatistikaNabidkyTest, HintGathersRoundOddsSuccessRatesAndWebTips)
{
    TTipyNaVikend* n = otevri();
    const int z = kod(n, 3);
    // Neither the heading nor the grid's header stands for a match, so both give an empty hint.
    EXPECT_TRUE(n->MrizkaGridHint(1, S::Domaci).isEmpty());  // the heading
    EXPECT_TRUE(n->MrizkaGridHint(0, S::Domaci).isEmpty());

    // Each team gets one rate above zero and one equal to zero. The hint must show the first and
    // leave out the second.
    db().exec(QStringLiteral("UPDATE TipVse SET DUspC = 55, DUspD = 0, HUspC = 0, HUspV = 40 WHERE KodZapasu = ?"), {z});
    // Q0 is 0, so the web tips list only " 1: 4" and " 2: 2".
    put(db(), "TipyWeb", {{"S", 1}, {"Z", z}, {"T", 1}, {"Q1", 4}, {"Q0", 0}, {"Q2", 2}});
    db().exec(QStringLiteral("UPDATE Souteze SET Kola = 0"));
    session().Settings.ZHint = false;
    const QString h = n->MrizkaGridHint(3, S::Domaci);
    // Lines of the hint are separated by character 13, so whole lines can be compared instead of
    // pieces of text.
    const QStringList radky = h.split(QChar(13));
    const TRadekMrizky& g = n->Model()->Radek(2);
    EXPECT_TRUE(radky[0].startsWith(TextAfterAt(g.Texty[S::Soutez])));
    EXPECT_FALSE(h.contains(QStringLiteral(", kolo: ")));
    // The six odds columns from 21 on are joined in the order in which they are shown.
    EXPECT_TRUE(radky.contains(g.Texty[21] + QStringLiteral(" - ") + g.Texty[22] + QStringLiteral(" - ") + g.Texty[23] +
                               QStringLiteral(" - ") + g.Texty[24] + QStringLiteral(" - ") + g.Texty[25] +
                               QStringLiteral(" - ") + g.Texty[26]));
    EXPECT_TRUE(radky.contains(QStringLiteral("Domácí úspěšnost celkem = 55%")));
    EXPECT_TRUE(radky.contains(QStringLiteral("Hosté úspěšnost venku = 40%")));
    EXPECT_FALSE(h.contains(QStringLiteral("doma = ")));
    EXPECT_TRUE(radky.contains(QStringLiteral(" 1: 4")));
    EXPECT_TRUE(radky.contains(QStringLiteral(" 2: 2")));
    EXPECT_FALSE(h.contains(QStringLiteral(" 0: ")));

    // Rounds counted: the round follows the competition; with ZHint the last matches follow.
    db().exec(QStringLiteral("UPDATE Souteze SET Kola = 1"));
    session().Settings.ZHint = true;
    const QString s = n->MrizkaGridHint(3, S::Domaci);
    EXPECT_TRUE(s.contains(QStringLiteral(", kolo: ")));
    // The lines at the end of the first hint must still be there; the switches add to the text and
    // do not replace it.
    EXPECT_TRUE(s.contains(h.section(QChar(13), -3)));
    // The last three matches of both teams: only with ZHint.
    session().Settings.BublZap = 3;
    QString minD, minH;
    // Gives one text for each team. The hint has to contain them directly after each other, home
    // team first.
    data->VratPosl3Zapasy(z, minD, minH);
    ASSERT_FALSE(minD.isEmpty());
    EXPECT_TRUE(n->MrizkaGridHint(3, S::Domaci).contains(minD + minH));
    session().Settings.ZHint = false;
    EXPECT_FALSE(n->MrizkaGridHint(3, S::Domaci).contains(minD));
}

TEST_F(StatistikaNabidkyTest, HintLeavesOutMissingOddsAndReadsLinkedOddsAsNumbers)
{
    TTipyNaVikend* n = otevri();
    TRadekHintu r;
    const TRadekMrizky& g = n->Model()->Radek(2);
    r.KodZapasu = g.Texty[S::KodZapasu].toInt();
    r.KodSouteze = g.Texty[S::KodSouteze].toInt();
    r.Soutez = g.Texty[S::Soutez];
    // A price with a link or in bold carries HTML tags in the cell. They have to go, and the empty
    // sixth price must not leave a dash at the end.
    r.Kurzy = QStringList{QStringLiteral("<a href=\"kkk\">1.40</a>"), QStringLiteral("<b>3.20</b>"), QStringLiteral("5.00"),
                          QStringLiteral("1.10"), QStringLiteral("1.80"), QString()};
    // Zero rates add no lines, so the hint is down to its fixed part and the odds.
    db().exec(QStringLiteral("UPDATE TipVse SET DUspC = 0, DUspD = 0, HUspC = 0, HUspV = 0"));
    TVolbyHintu v;
    const QString s = HintRadkuNabidky(Ses(), r, v);
    EXPECT_TRUE(s.split(QChar(13)).contains(QStringLiteral("1.40 - 3.20 - 5.00 - 1.10 - 1.80")));
    EXPECT_FALSE(s.contains(QLatin1Char('<')));
    // Six empty texts, as for a match without any odds: the whole line is dropped, and no row of
    // bare dashes appears.
    r.Kurzy = QStringList(6);
    const QStringList bez = HintRadkuNabidky(Ses(), r, v).split(QChar(13));
    ASSERT_EQ(bez.size(), 2);  // competition, then event number and teams
    EXPECT_FALSE(bez[1].isEmpty());
    // A match not in the work table has no hint.
    r.KodZapasu = 999999;
    EXPECT_TRUE(HintRadkuNabidky(Ses(), r, v).isEmpty());
}

// ---- the filter list, the ticket and filter-group commands, the odds windows' team ----------

namespace {

// Implements both odds interfaces at once, so a single factory can stand for the two side windows
// and for the window of one bookmaker. Each setter keeps its last value only.
class StranaKursu final : public QWidget, public TViceKursuOkno, public TJednaKancelarOkno {
public:
    void VypisSestavu() override { ++vypsano; }
    void NastavJakyTym(int Tym) override { jakyTym = Tym; }
    void NastavJednuSazkovku(int kancelar) override { sazkovka = kancelar; }
    void NastavTXT(const QString& Text) override { txt = Text; }
    int vypsano = 0, jakyTym = 0, sazkovka = 0;
    QString txt;
};

// Needs no code of its own: the test checks that it is shown and reads the flag inherited from the
// interface.
class Pavouk final : public QWidget, public TPavoukOkno {};

}  // namespace

TEST_F(StatistikaNabidkyTest, FilterListTakesTheEditorsFiltersAndItsButtonsWork)
{
    TTipyNaVikend* n = otevri();
    n->NastavSeznamFiltru({QStringLiteral("Favorité"), QStringLiteral("Góly")});
    ASSERT_EQ(n->LKombF->count(), 2);
    EXPECT_EQ(n->LKombF->item(1)->text(), QStringLiteral("Góly"));
    // New filters come in unticked, so none of them takes part until the user chooses it.
    EXPECT_EQ(n->LKombF->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(n->OknoFiltry->windowTitle(), QStringLiteral("Filtry dla zakł.komb."));
    n->UkazOknoFiltry();
    EXPECT_TRUE(n->OknoFiltry->isVisible());
    n->BitBtn4->click();
    EXPECT_FALSE(n->OknoFiltry->isVisible());
    n->UkazOknoFiltry();
    n->SkryjOknoFiltry();
    EXPECT_FALSE(n->OknoFiltry->isVisible());
    // "OK" runs the offer again with a new analysis.
    db().exec(QStringLiteral("DELETE FROM TipVse"));
    n->BitBtn1->click();
    // The work table was emptied before the click, so eleven rows can only come from a new run and
    // not from a redraw.
    EXPECT_EQ(n->Model()->rowCount(), 11);
}

TEST_F(StatistikaNabidkyTest, TicketsAndFilterGroupsOpenTheirWindows)
{
    int skupiny = 0;
    // Set before the offer is opened, and the button is then expected to be enabled. The lambda
    // refers to a local variable, so the global has to be reset at the end of the test.
    UkazSkupinyFiltru = [&] { ++skupiny; };
    // A plain widget is enough, as this command only shows the window.
    RegisterFormFactory(SeznamTiketuFormNumber, [] { return new QWidget; });
    TTipyNaVikend* n = otevri();
    EXPECT_TRUE(n->BSkupinyF->isEnabled());
    n->BSkupinyF->click();
    EXPECT_EQ(skupiny, 1);
    n->BTiketyClick();
    ASSERT_NE(ExistingForm(SeznamTiketuFormNumber), nullptr);
    EXPECT_TRUE(ExistingForm(SeznamTiketuFormNumber)->isVisible());
    // Deleted while the registry still knows it, then unregistered, and at last the factory is
    // emptied so that the next test does not get this fake.
    delete ExistingForm(SeznamTiketuFormNumber);
    OdznacFormular(SeznamTiketuFormNumber);
    RegisterFormFactory(SeznamTiketuFormNumber, {});
    UkazSkupinyFiltru = nullptr;
}

TEST_F(StatistikaNabidkyTest, SideOddsWindowsWalkTheTeamsOfTheSelectedRow)
{
    for (int c : {161, 162, JednaKancelarFormNumber})
        RegisterFormFactory(c, [] { return new StranaKursu; });
    TTipyNaVikend* n = otevri();
    auto* domaci = EnsureFormAs<StranaKursu>(161);
    auto* hoste = EnsureFormAs<StranaKursu>(162);
    auto* jedna = EnsureFormAs<StranaKursu>(JednaKancelarFormNumber);
    // The windows are shown before the selection, because the offer is to follow with those the
    // user has open.
    for (QWidget* w : std::initializer_list<QWidget*>{domaci, hoste, jedna})
        w->show();
    n->Mrizka->setCurrentCell(S::Domaci, 3);
    const TRadekMrizky& g = n->Model()->Radek(2);
    // The side windows get the code of the team, not of the match: home for 161 and away for 162.
    EXPECT_EQ(domaci->jakyTym, db().scalar(QStringLiteral("SELECT KodDom FROM TipVse WHERE KodZapasu = ?"), {kod(n, 3)}).toInt());
    EXPECT_EQ(hoste->jakyTym, db().scalar(QStringLiteral("SELECT KodHos FROM TipVse WHERE KodZapasu = ?"), {kod(n, 3)}).toInt());
    // The team cells may contain tags for colours or links, which have no place in the text of
    // another window.
    EXPECT_EQ(jedna->txt, StripTags(g.Texty[S::Domaci]) + QLatin1Char(' ') + StripTags(g.Texty[S::Hoste]));
    EXPECT_EQ(jedna->sazkovka, kancl);
    for (int c : {161, 162, JednaKancelarFormNumber}) {
        delete ExistingForm(c);
        OdznacFormular(c);
        RegisterFormFactory(c, {});
    }
}

TEST_F(StatistikaNabidkyTest, AHeadingOfATournamentSportOpensTheBracket)
{
    // Changed before the offer is opened; this value makes the sport count as one played in
    // tournaments.
    db().exec(QStringLiteral("UPDATE SPORTY SET Dotace = 1"));
    RegisterFormFactory(PavoukFormNumber, [] { return new Pavouk; });
    QList<int> presuny;
    session().Navigator.PrejdiNaSoutezKod = [&](int k) { presuny << k; };
    TTipyNaVikend* n = otevri();
    const QModelIndex i = n->Model()->index(0, S::Domaci);
    const QPoint p = n->Mrizka->visualRect(i).center();
    n->TedMysX = n->MX = p.x();
    n->TedMysY = n->MY = p.y();
    n->Mrizka->setCurrentCell(S::Domaci, 1);
    // Selecting the heading may already have moved the main window. Clearing the list leaves only
    // the move made by the double click.
    presuny.clear();
    n->BDoTipuClick(n->Mrizka);
    auto* pavouk = ExistingFormAs<Pavouk>(PavoukFormNumber);
    ASSERT_NE(pavouk, nullptr);
    EXPECT_TRUE(pavouk->isVisible());
    // The flag tells the bracket that it was opened from another window, and the main window has
    // moved to the competition as well.
    EXPECT_TRUE(pavouk->JeduZUvodniho);
    EXPECT_EQ(presuny, QList<int>{epl});
    // The lambda holds a reference to a local list, so it must not outlive the test.
    session().Navigator.PrejdiNaSoutezKod = nullptr;
    delete ExistingForm(PavoukFormNumber);
    OdznacFormular(PavoukFormNumber);
    RegisterFormFactory(PavoukFormNumber, {});
}
