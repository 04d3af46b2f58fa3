// The ticket plan: drops from the match grids and from other plans, tips by key, the combined
// odds, the comparison over all bookmakers, the writing onto a ticket and its height.
#include "domain/tickets/TicketEvaluation.h"
#include "domain/tickets/TicketStore.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "platform/ui/StringGrid.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "ui/FormRegistry.h"
#include "ui/common/TiketZapas.h"
#include "ui/tickets/SeznTik.h"
#include "ui/tickets/Tiket.h"

#include <QApplication>
#include <QMimeData>
#include <QDir>
#include <QToolButton>
#include <cmath>

namespace {

// Exercises the ticket plan: matches dropped on it become lines, the odds of the lines that have
// them are multiplied into CKurs, and the lines are finally written onto a ticket. The fixture
// stores three matches with odds at two bookmakers and registers the ticket list window, which the
// writing works with. A drag is imitated by filling the global DraggedMatch with tahni and then
// calling LTiketDragDrop, in that order. The ticket flags and the form registry outlive a single
// test, so set-up and tear-down put them back.
class PlanTiketuTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        kancl = addBookmaker(QStringLiteral("Tipsport"), QStringLiteral("CZE"), 8);
        druha = addBookmaker(QStringLiteral("Fortuna"), QStringLiteral("CZE"), 5);
        session().Choice.TedKancl = kancl;
        // The first odds are 1.5, 2.0 and 2.5 at Tipsport and 1.6, 2.1 and 2.6 at Fortuna. Only
        // Tipsport gets the last two values, which the tests below meet as tips "10" (1.2) and
        // "02" (1.3).
        for (int i = 0; i < 3; ++i) {
            zapasy[i] = match(now() + 1 + i);
            addOdds(zapasy[i], kancl, 1, now() - 1, odds(1.5 + i * 0.5, 3.2, 4.0, 1.2, 1.3));
            addOdds(zapasy[i], druha, 1, now() - 1, odds(1.6 + i * 0.5, 3.0, 3.8));
        }
        TicketFlags(session()) = TTicketFlags();
        RegisterSeznamTiketu();
    }
    void TearDown() override
    {
        // The window goes before the base tear-down, while the data it works on still exists.
        if (QWidget* w = ExistingForm(SeznamTiketuFormNumber))
            delete w;
        RegisterFormFactory(SeznamTiketuFormNumber, {});
        TicketFlags(session()) = TTicketFlags();
        OddsTest::TearDown();
    }
    // The match `i` as a grid puts it into DraggedMatch.
    void tahni(int i, int tip = 1, int typ = 1)
    {
        DraggedMatch = TTiketZapas();
        DraggedMatch.Kod = zapasy[i];
        DraggedMatch.Domaci = QStringLiteral("Domácí");
        DraggedMatch.Hoste = QStringLiteral("Hosté %1").arg(i);
        DraggedMatch.Datum = now() + 1 + i;
        DraggedMatch.Tip = tip;
        DraggedMatch.TypKursu = typ;
        // These odds differ from the stored ones, so a line shows which source it used: match 0 at
        // 1.50 comes from the database, a line at 2.50 from the drag.
        DraggedMatch.Kursy = odds(2.5, 3.1, 2.9, 1.4, 1.45);
    }
    // A series "Alfa" (its code in `serie`) with an accumulator of today at the first bookmaker.
    int tiketSerie(int& serie)
    {
        serie = put(data->DBTikety, "TIKSERIE", {{"Nazev", QStringLiteral("Alfa")}}, "KodSerie");
        return put(data->DBTikety, "Tikety",
                   {{"Serie", serie}, {"Kancelar", kancl}, {"NVklad", 100}, {"MP", 0.03}, {"BONIFIKACE", 1.0},
                    {"TypTiketu", 0}, {"Zapasy", true}, {"DatumPodani", std::floor(now())}},
                   "KODTIKETU");
    }
    QString radek(const TFTiket& p, int i) { return p.LTiket->item(i)->text(); }
    QString kurs(double k) { return ztext::formatFloat(QStringLiteral("0.00"), k); }
    void vyber(TFTiket& p, int i)
    {
        p.LTiket->clearSelection();
        p.LTiket->setCurrentRow(i);
    }

    int kancl = 0, druha = 0;
    int zapasy[3] = {};
};

}  // namespace

TEST_F(PlanTiketuTest, DropsGiveOneLinePerMatchWithTheOddsOfTheTip)
{
    TFTiket p;
    p.FormShow();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Projekt kuponu"));
    EXPECT_EQ(p.JakaKancelar, kancl);
    tahni(0);
    // Dropping the same match twice must not add a second line or multiply its odds in twice: the
    // count stays 1 and CKurs 1.5. Row -1 appends, while the 0 used further down inserts at the
    // top.
    p.LTiketDragDrop(-1);
    p.LTiketDragDrop(-1);
    ASSERT_EQ(p.LTiket->count(), 1);
    EXPECT_EQ(radek(p, 0), kurs(1.5) + QStringLiteral(" - 1 - Domácí-Hosté 0"));
    EXPECT_DOUBLE_EQ(p.CKurs, 1.5);
    EXPECT_EQ(p.KodRadku(0), zapasy[0]);
    EXPECT_EQ(p.TypuT(), 1);
    EXPECT_EQ(p.SKursy->cells(0, 0), kurs(1.5) + QStringLiteral(" - Tipsport"));

    // Odds type 10 takes the first of the dragged odds whatever the tip; the line is special.
    tahni(1, 5, 10);
    p.LTiketDragDrop(0);
    // Tip 5 reads "2", whose dragged odds are 2.9, yet the line takes the first value, 2.5.
    EXPECT_EQ(radek(p, 0), QStringLiteral("_") + kurs(2.5) + QStringLiteral(" - 2 - Domácí-Hosté 1"));
    EXPECT_EQ(p.VratTypKodu(zapasy[1]), 10);
    EXPECT_DOUBLE_EQ(p.CKurs, 1.5 * 2.5);

    // "12" without odds anywhere: "?" and the combined odds stay.
    tahni(2, 6);
    p.LTiketDragDrop(-1);
    EXPECT_EQ(radek(p, 2), QStringLiteral("? - 12 - Domácí-Hosté 2"));
    EXPECT_DOUBLE_EQ(p.CKurs, 1.5 * 2.5);
    // Without a tip.
    p.LTiket->clear();
    // The list widget was cleared directly, so SrovnejKody brings the plan's match codes in line
    // with the empty list before match 0 is dropped again.
    p.SrovnejKody();
    tahni(0, 0);
    p.LTiketDragDrop(-1);
    EXPECT_EQ(radek(p, 0), QStringLiteral("? - ? - Domácí-Hosté 0"));
}

// Follows CKurs through the edits: 1.5 x 2.5 after the drops, 1.3 x 2.5 = 3.25 after key 4, 1.2 x
// 2.5 = 3 after key 3, and 3 / 2.5 = 1.2 once the special line is deleted. Key 7 gives no tip and
// changes nothing.
TEST_F(PlanTiketuTest, KeysSetTipsAndDeleteDividesTheOdds)
{
    TFTiket p;
    p.FormShow();
    tahni(0);
    p.LTiketDragDrop(-1);
    tahni(1, 1, 10);
    p.LTiketDragDrop(-1);
    vyber(p, 0);
    p.LTiketKeyPress(QLatin1Char('4'));
    EXPECT_EQ(radek(p, 0), kurs(1.3) + QStringLiteral(" - 02 - Domácí-Hosté 0"));
    EXPECT_EQ(p.TipRadku(radek(p, 0)), QStringLiteral("02"));
    EXPECT_NEAR(p.CKurs, 1.3 * 2.5, 1e-9);
    p.LTiketKeyPress(QLatin1Char('7'));
    EXPECT_EQ(radek(p, 0), kurs(1.3) + QStringLiteral(" - 02 - Domácí-Hosté 0"));
    p.LTiketKeyPress(QLatin1Char('3'));
    EXPECT_EQ(p.TipRadku(radek(p, 0)), QStringLiteral("10"));
    // A special line keeps its tip.
    vyber(p, 1);
    const QString special = radek(p, 1);
    p.LTiketKeyPress(QLatin1Char('1'));
    EXPECT_EQ(radek(p, 1), special);

    const double pred = p.CKurs;
    p.SmazRadek();
    ASSERT_EQ(p.LTiket->count(), 1);
    EXPECT_NEAR(p.CKurs, pred / 2.5, 1e-9);
    EXPECT_EQ(p.TypuT(), 1);
    // Deleting a "?" line leaves the odds.
    p.NastavTipRadku(0, 0);
    EXPECT_EQ(radek(p, 0), QStringLiteral("? - ? - Domácí-Hosté 0"));
    // Read only after the tip is cleared, because that step may already change the product; the
    // deletion must not divide it again.
    const double zbyva = p.CKurs;
    vyber(p, 0);
    p.SmazRadek();
    EXPECT_DOUBLE_EQ(p.CKurs, zbyva);
}

// Two lines give the products 1.6 x 2.1 = 3.36 at Fortuna and 1.5 x 2.0 = 3 at Tipsport. The
// better one stands first, and the star marks the plan's own bookmaker.
TEST_F(PlanTiketuTest, AllBookmakersAreComparedByTheirProduct)
{
    TFTiket p;
    p.FormShow();
    p.TlTest->setChecked(true);
    EXPECT_EQ(p.SKursy->cells(0, 0), QStringLiteral("Chybí kurs / tip"));
    tahni(0);
    p.LTiketDragDrop(-1);
    tahni(1);
    p.LTiketDragDrop(-1);
    ASSERT_EQ(p.SKursy->rowCount(), 2);
    EXPECT_EQ(p.SKursy->cells(0, 0), kurs(1.6 * 2.1) + QStringLiteral(" - Fortuna"));
    EXPECT_EQ(p.SKursy->cells(0, 1), QStringLiteral("*") + kurs(1.5 * 2.0) + QStringLiteral(" - Tipsport"));
    // The main window's bookmaker is not switched by the comparison.
    EXPECT_EQ(session().Choice.TedKancl, kancl);
    // A double click takes the bookmaker and recomputes the lines at it.
    p.SKursyDblClick(0);
    EXPECT_EQ(p.JakaKancelar, druha);
    EXPECT_EQ(radek(p, 0), kurs(1.6) + QStringLiteral(" - 1 - Domácí-Hosté 0"));
    EXPECT_NEAR(p.CKurs, 1.6 * 2.1, 1e-9);
    p.TlTest->setChecked(false);
    EXPECT_EQ(p.SKursy->rowCount(), 1);
    EXPECT_EQ(p.SKursy->cells(0, 0), kurs(1.6 * 2.1) + QStringLiteral(" - Fortuna"));
}

// The ticket already holds match 1 under the mark 02, so writing the three lines adds only matches
// 0 and 2, marked 01 and 03. Each write asks first; answering No must leave the single stored line
// alone.
TEST_F(PlanTiketuTest, WritingSkipsMatchesAlreadyOnTheTicket)
{
    DialogResponder dialogs;
    int s = 0;
    const int t = tiketSerie(s);
    put(data->DBTikety, "TikZapas",
        {{"ZTIKETU", t}, {"KURS", 2.0}, {"TypSazky", 1}, {"Tip", QStringLiteral("1")}, {"KODZAPASU", zapasy[1]},
         {"OznaceniZap", QStringLiteral("02")}},
        "KODUDALOSTI");
    session().Settings.TikSer = s;
    session().Settings.TikTik = t;
    auto* w = dynamic_cast<TSeznamTiketu*>(EnsureForm(SeznamTiketuFormNumber));
    ASSERT_NE(w, nullptr);
    // The plan writes onto the ticket the list window stands on, so that window is moved to t
    // first.
    w->JdiNaTiket(s, t);

    TFTiket p;
    p.FormShow();
    for (int i = 0; i < 3; ++i) {
        tahni(i);
        p.LTiketDragDrop(-1);
    }
    dialogs.expectMessage(QStringLiteral("Opravdu se mají všechny zápasy zapsat na AKTUÁLNÍ tiket?"), mrNo);
    p.SpeedButton1Click(false);
    EXPECT_EQ(data->DBTikety.scalar(QStringLiteral("SELECT count(*) FROM TikZapas")).toInt(), 1);

    dialogs.expectMessage(QStringLiteral("Opravdu se mají všechny zápasy zapsat na AKTUÁLNÍ tiket?"), mrYes);
    p.SpeedButton1Click(false);
    zdb::Query q(&data->DBTikety);
    q.setSql(QStringLiteral("SELECT KODZAPASU, OznaceniZap, Tip, KURS, DOMACI FROM TikZapas WHERE ZTIKETU = ? ORDER BY KODUDALOSTI"));
    q.setParams({t});
    q.open();
    ASSERT_EQ(q.recordCount(), 3);
    // Ordered by their codes, the line stored before the writing is row 0, and the new ones begin
    // at row 1.
    q.moveTo(1);
    EXPECT_EQ(q.fieldAt(0).asInt(), zapasy[0]);
    EXPECT_EQ(q.fieldAt(1).asString(), QStringLiteral("01"));
    EXPECT_EQ(q.fieldAt(2).asString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(q.fieldAt(3).asFloat(), 1.5);
    EXPECT_EQ(q.fieldAt(4).asString(), QStringLiteral("Domácí"));
    q.moveTo(2);
    EXPECT_EQ(q.fieldAt(0).asInt(), zapasy[2]);
    EXPECT_EQ(q.fieldAt(1).asString(), QStringLiteral("03"));

    // "N": a new ticket of the series at the plan's bookmaker with all three lines.
    dialogs.expectMessage(QStringLiteral("Opravdu se mají všechny zápasy zapsat na NOVÝ tiket?"), mrYes);
    // Changed just before writing: the new ticket must take the plan's bookmaker, not Tipsport of
    // the ticket open in the list.
    p.JakaKancelar = druha;
    p.SpeedButton1Click(true);
    const int novy = w->Store().KodTiketu();
    EXPECT_NE(novy, t);
    EXPECT_EQ(data->DBTikety.scalar(QStringLiteral("SELECT Kancelar FROM Tikety WHERE KODTIKETU = ?"), {novy}).toInt(), druha);
    EXPECT_EQ(data->DBTikety.scalar(QStringLiteral("SELECT count(*) FROM TikZapas WHERE ZTIKETU = ?"), {novy}).toInt(), 3);
    dialogs.verify();
}

// The D of CislaUd says that the bookmaker lists this match under the away team, so "home or draw"
// becomes "02" on the ticket. The odds must stay 1.2: looking them up afresh under "02" would give
// 1.3.
TEST_F(PlanTiketuTest, AMatchTheBookmakerListsReversedKeepsTheOddsOfTheLinesOutcome)
{
    DialogResponder dialogs;
    int s = 0;
    const int t = tiketSerie(s);
    put(db(), "CislaUd", {{"Zapas", zapasy[0]}, {"Kancelar", kancl}, {"Cislo", 55}, {"D", away}});
    auto* w = dynamic_cast<TSeznamTiketu*>(EnsureForm(SeznamTiketuFormNumber));
    ASSERT_NE(w, nullptr);
    w->JdiNaTiket(s, t);
    TFTiket p;
    p.FormShow();
    // "10" of the stored match: home or draw, odds 1.2.
    tahni(0, Tip10);
    p.LTiketDragDrop(-1);
    EXPECT_EQ(radek(p, 0), kurs(1.2) + QStringLiteral(" - 10 - Domácí-Hosté 0"));
    dialogs.expectMessage(QStringLiteral("Opravdu se mají všechny zápasy zapsat na AKTUÁLNÍ tiket?"), mrYes);
    p.SpeedButton1Click(false);
    dialogs.verify();
    zdb::Query q(&data->DBTikety);
    q.setSql(QStringLiteral("SELECT Tip, KURS, DOMACI, KodD FROM TikZapas WHERE ZTIKETU = ?"));
    q.setParams({t});
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    // Listed under the away team: the same outcome reads "02" and keeps its odds.
    EXPECT_EQ(q.fieldAt(0).asString(), QStringLiteral("02"));
    EXPECT_DOUBLE_EQ(q.fieldAt(1).asFloat(), 1.2);
    EXPECT_EQ(q.fieldAt(2).asString(), TeamName(session(), away));
    EXPECT_EQ(q.fieldAt(3).asInt(), away);
}

// Plays both sides of a drag by hand, in the order start, move, end. Plan a falls from 1.5 x 2.0 =
// 3 to 1.5, and b gains the 2.0.
TEST_F(PlanTiketuTest, ALineDraggedToAnotherPlanTakesItsOddsAlong)
{
    TFTiket a, b;
    a.FormShow();
    b.FormShow();
    tahni(0);
    a.LTiketDragDrop(-1);
    tahni(1);
    a.LTiketDragDrop(-1);
    vyber(a, 1);
    EXPECT_TRUE(b.LTiketDragOver(a.LTiket));
    EXPECT_FALSE(b.LTiketDragOver(nullptr));   // the source window is gone
    QWidget cizi;
    EXPECT_FALSE(b.LTiketDragOver(&cizi));     // a window that does not fill DraggedMatch
    // The mime data returned here would be taken over by a real drag; with none running, the test
    // has to free it.
    delete a.LTiketStartDrag();
    b.PresunZPlanu(&a, -1);
    a.LTiketEndDrag();
    ASSERT_EQ(b.LTiket->count(), 1);
    EXPECT_EQ(b.KodRadku(0), zapasy[1]);
    EXPECT_DOUBLE_EQ(b.CKurs, 2.0);
    EXPECT_DOUBLE_EQ(a.CKurs, 1.5);
    ASSERT_EQ(a.LTiket->count(), 1);
    // The move leaves Sesunout set on the source plan, and its next activation clears it.
    EXPECT_TRUE(a.Sesunout);
    a.FormActivate();
    EXPECT_FALSE(a.Sesunout);
    EXPECT_EQ(a.TypuT(), 1);
}

// Thirty lines must give the height of 26 rows, and an empty list that of 4. The 3 pixels and both
// frame edges are taken off before comparing.
TEST_F(PlanTiketuTest, HeightFollowsTheLinesUpTo26)
{
    TFTiket p;
    for (int i = 0; i < 30; ++i) {
        DraggedMatch = TTiketZapas();
        DraggedMatch.Kod = 1000 + i;
        DraggedMatch.Domaci = QStringLiteral("A%1").arg(i);
        DraggedMatch.Hoste = QStringLiteral("B");
        p.LTiketDragDrop(-1);
    }
    const int radek = p.LTiket->sizeHintForRow(0);
    EXPECT_EQ(p.LTiket->height() - 3 - 2 * p.LTiket->frameWidth(), 26 * radek);
    p.LTiket->clear();
    p.UpravVysku();
    // An empty list has no row to measure, sizeHintForRow giving -1, so the row height is the
    // font's height plus 2.
    EXPECT_EQ(p.LTiket->height() - 3 - 2 * p.LTiket->frameWidth(), 4 * (p.LTiket->fontMetrics().height() + 2));
}

// The flag is shared by the plans: closing a while b is still open must leave dragging on, and
// closing the last one turns it off.
TEST_F(PlanTiketuTest, DraggingIsEnabledWhileAPlanIsShown)
{
    TicketDragEnabled = false;
    auto* a = new TFTiket;
    auto* b = new TFTiket;
    a->Show();
    EXPECT_TRUE(TicketDragEnabled);
    b->Show();
    tahni(0);
    a->LTiketDragDrop(-1);
    tahni(1);
    a->LTiketDragDrop(-1);
    a->resize(320, a->height());
    a->grab().save(TestPicture(QStringLiteral("projekt_kuponu.png")));
    a->Close();
    EXPECT_TRUE(TicketDragEnabled);
    b->Close();
    EXPECT_FALSE(TicketDragEnabled);
    QApplication::processEvents();
}
