// The statistics window of a ticket series with its bookmaker grid, the password change, the
// totals windows and the profit chart, driven through the ticket window.
#include "domain/tickets/TicketEvaluation.h"
#include "domain/tickets/TicketStore.h"
#include "platform/ui/StringGrid.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "ui/FormRegistry.h"
#include "ui/shell/Heslo.h"
#include "ui/tickets/GrafTik.h"
#include "ui/tickets/InfoSerie.h"
#include "ui/tickets/SazkKancl.h"
#include "ui/tickets/SeznTik.h"
#include "ui/tickets/TikCelkem.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QValueAxis>
#include <cmath>

namespace {

// The tests open the windows around a ticket series the way a user does, starting from the ticket
// window, and compare their texts with figures worked out from a few stored tickets. The windows
// are found by form number: a factory is registered for each, the ticket window creates the others
// on demand, and the tests fetch them with ExistingFormAs. This list holds all the numbers
// involved, and TearDown uses it to delete the windows and empty their factories. A new window
// reached from these tests needs its number here, or it would live on into the next test.
constexpr int InfoOkna[] = {SeznamTiketuFormNumber, InfoOSeriiFormNumber, SazkKanclFormNumber,
                            TikCelkemFormNumber,    TikVsechnyFormNumber, GrafTiketuFormNumber};

// Each test gets two bookmakers, one match and clean ticket flags, and adds its own series and
// tickets through the helpers. Tickets are stored before the window is opened, because okno goes
// straight to the given ticket.
class InfoSerieOknoTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        session().Run.PasswordRounds = 1000;
        kancl = addBookmaker(QStringLiteral("Tipsport"), QStringLiteral("CZE"), 8);
        druha = addBookmaker(QStringLiteral("Fortuna"), QStringLiteral("CZE"), 5);
        setNow(day(2024, 4, 30));
        zapas = match(day(2024, 4, 1));
        // The flags belong to the session, so they are reset both here and in TearDown to keep one
        // test from steering the next.
        TicketFlags(session()) = TTicketFlags();
        session().Settings.UvolnitOkna = true;
        RegisterSeznamTiketu();
        RegisterInfoOSerii();
        RegisterSazkKancl();
        // This one call serves both totals windows, which share the class TTikSoucty under two
        // form numbers.
        RegisterTikSoucty();
        RegisterGrafTiketu();
    }
    void TearDown() override
    {
        // The windows are deleted before the session data they use is torn down. Each number is
        // looked up afresh, so a window already gone is simply skipped.
        for (int n : InfoOkna)
            if (QWidget* w = ExistingForm(n))
                delete w;
        // An empty factory replaces the real one, so a later test cannot create these windows by
        // accident.
        for (int n : InfoOkna)
            RegisterFormFactory(n, {});
        TicketFlags(session()) = TTicketFlags();
        OddsTest::TearDown();
    }
    zdb::Database& tdb() { return data->DBTikety; }
    int serie(const QString& nazev)
    {
        return put(tdb(), "TIKSERIE", {{"Nazev", nazev}}, "KodSerie");
    }
    // Stores a ticket and returns its key. With k left at 0 the ticket belongs to the first
    // bookmaker. The sign of zisk decides whether the single event counts as won or lost, and a
    // zisk of 0 counts as neither. The stake of 100 appears in the windows as 110 staked, which
    // the expected totals build on.
    int tiket(int s, double datum, double zisk, int k = 0)
    {
        return put(tdb(), "Tikety",
                   {{"Serie", s}, {"Kancelar", k ? k : kancl}, {"NVklad", 100}, {"MP", 0.05}, {"BONIFIKACE", 1.0},
                    {"TypTiketu", 0}, {"Zapasy", true}, {"DatumPodani", datum}, {"ZISK", zisk},
                    {"POCETUDALOSTI", 1}, {"KOLIKVYSLO", zisk > 0 ? 1 : 0}, {"KOLIKNEVYSLO", zisk < 0 ? 1 : 0}},
                   "KODTIKETU");
    }
    // Adds one event to the ticket. All events refer to the one match of SetUp, so tickets differ
    // only in their odds, state and date.
    void polozka(int t, double kurs, const char* stav)
    {
        put(tdb(), "TikZapas",
            {{"ZTIKETU", t}, {"KURS", kurs}, {"TypSazky", 1}, {"Tip", QStringLiteral("1")}, {"KODZAPASU", zapas},
             {"STAV", QString::fromLatin1(stav)}, {"DATUM", day(2024, 4, 1)}},
            "KODUDALOSTI");
    }
    // The window is shown before it is sent to the ticket. It stays registered under its form
    // number, so TearDown deletes it and the tests only close it.
    TSeznamTiketu* okno(int s, int t)
    {
        auto* w = dynamic_cast<TSeznamTiketu*>(EnsureForm(SeznamTiketuFormNumber));
        w->resize(900, 600);
        w->Show();
        w->JdiNaTiket(s, t);
        return w;
    }
    int kancl = 0, druha = 0, zapas = 0;
};

}  // namespace

TEST_F(InfoSerieOknoTest, InfoShowsTheFiguresAndTheBookmakerGrid)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Jaro"));
    polozka(tiket(s, day(2024, 4, 5), 30), 1.9, "A");
    polozka(tiket(s, day(2024, 4, 5), -110), 1.3, "N");
    // This ticket belongs to the second bookmaker, which gives the grid a second row, and it is
    // the current one when the window opens.
    const int t = tiket(s, day(2024, 4, 7), 25, druha);
    polozka(t, 1.25, "A");
    TSeznamTiketu* w = okno(s, t);
    auto* menu = w->findChild<QAction*>(QStringLiteral("MInfo"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isEnabled());
    menu->trigger();
    auto* i = ExistingFormAs<TInfoOSerii>(InfoOSeriiFormNumber);
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(i->isVisible());
    EXPECT_EQ(i->windowTitle(), QStringLiteral("Informacja o serii kuponów"));
    EXPECT_EQ(i->NejVyhra->text(), QStringLiteral("30,0 "));
    EXPECT_EQ(i->NejProhra->text(), QStringLiteral("-110,0 "));
    EXPECT_EQ(i->LTiketyPM->text(), QStringLiteral("Tikety +/- 2/1"));
    // The best day is found from daily sums: 5 April gives 30 - 110 = -80 and 7 April gives 25, so
    // the single win of 30 does not decide.
    EXPECT_EQ(i->LNejDen->text(), QStringLiteral("7.4.2024: 25,0 "));
    EXPECT_EQ(i->JakK->text(), QStringLiteral("1 / 1 (50%)"));
    EXPECT_EQ(i->UZaSebou->text(), QStringLiteral("1"));
    // The sum is 30 - 110 + 25 = -55, so the field stays empty.
    EXPECT_EQ(i->LPr->text(), QString());  // the range is in loss
    // The grid window was opened together with the statistics, without a click of its own.
    auto* g = ExistingFormAs<TFSazkKancl>(SazkKanclFormNumber);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isVisible());
    // Row 0 is the heading, followed by one row for each of the two bookmakers.
    ASSERT_EQ(g->Mrizka->rowCount(), 3);
    EXPECT_EQ(g->Mrizka->rowTexts(0), (QStringList{QString(), QStringLiteral("Vsazeno"), QStringLiteral("Zisk")}));
    // Two tickets of 110 make 220 staked, and 30 - 110 makes the loss of 80.
    EXPECT_EQ(g->Mrizka->rowTexts(1), (QStringList{QStringLiteral("Tipsport"), QStringLiteral("220"), QStringLiteral("-80")}));
    // The column comes first and the row second: figures stand to the right, names to the left.
    EXPECT_EQ(g->Mrizka->cellAlignment(1, 1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(g->Mrizka->cellAlignment(0, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    // Profit puts Fortuna with 25 above Tipsport with -80. Sorted by stake the order turns, 220
    // against 110. The heading keeps row 0 both times.
    g->Mrizka->sortByColumn(2, GridSortDirection::Descending);
    EXPECT_EQ(g->Mrizka->cells(0, 1), QStringLiteral("Fortuna"));
    g->Mrizka->sortByColumn(1, GridSortDirection::Descending);
    EXPECT_EQ(g->Mrizka->cells(0, 1), QStringLiteral("Tipsport"));

    i->resize(1280, 800);
    i->grab().save(TestPicture(QStringLiteral("info_serie.png")));
    i->adjustSize();
    i->grab().save(TestPicture(QStringLiteral("info_serie_min.png")));
    g->grab().save(TestPicture(QStringLiteral("sazk_kancl.png")));

    // One bookmaker in the range: one row.
    i->DOd->setDate(QDate(2024, 4, 7));
    // From 7 April on only the Fortuna ticket is left, so the grid shrinks to the heading and one
    // row.
    i->SpoctiStatistiku();
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->Mrizka->rowCount(), 2);
    // A range without tickets: the grid hides, the range shows nothing.
    i->DOd->setDate(QDate(2024, 4, 20));
    i->DDo->setDate(QDate(2024, 4, 20));
    i->SpoctiStatistiku();
    EXPECT_TRUE(i->isVisible());
    EXPECT_FALSE(g->isVisible());
    // The old figures must be cleared, or they would look as if they belonged to the new range.
    EXPECT_EQ(i->LNejDen->text(), QString());
    EXPECT_EQ(i->Tipy->text(), QString());
    // A days edit that is no whole number puts "10" back.
    i->Dnu->setText(QStringLiteral("x1"));
    i->ZmenaDnu = true;
    // The exit handler is called directly with the change flag raised, which stands in for typing
    // and leaving the field.
    i->DnuExit();
    EXPECT_EQ(i->Dnu->text(), QStringLiteral("10"));
    w->close();
}

TEST_F(InfoSerieOknoTest, WithoutTicketsTheWindowCloses)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Prázdná"));
    // The series does have a ticket, but one with no event and no profit, so there is nothing to
    // make statistics of.
    const int t = tiket(s, day(2024, 4, 5), 0);
    TSeznamTiketu* w = okno(s, t);
    w->InfoClick();
    // Pending events are run first, so that a close put off to the event loop has happened before
    // the check.
    QApplication::processEvents();
    QWidget* i = ExistingForm(InfoOSeriiFormNumber);
    // A deleted window and a hidden one both count as closed.
    EXPECT_TRUE(i == nullptr || !i->isVisible());
    w->close();
}

TEST_F(InfoSerieOknoTest, ChangedPasswordOpensTheSeriesAndTheOldOneNoLonger)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Tajná"));
    {
        TTicketStore st(session());
        // The password is stored before the window opens, so going to the ticket has to ask for
        // it.
        st.NastavHeslo(s, QStringLiteral("stare"));
    }
    const int t = tiket(s, day(2024, 4, 5), 10);
    polozka(t, 1.5, "A");
    // The answer is queued before okno, since the password dialog appears while the window moves
    // to the ticket.
    dialogs.expectModal([](QWidget* d) {
        auto* h = dynamic_cast<TZadejHeslo*>(d);
        h->Maska->setText(QStringLiteral("stare"));
        h->BitBtn1Click();
        return 0;
    });
    TSeznamTiketu* w = okno(s, t);
    // The window's own store must have accepted the password; otherwise the statistics below would
    // not be reached.
    ASSERT_TRUE(w->Store().SpravneHeslo);
    w->InfoClick();
    auto* i = ExistingFormAs<TInfoOSerii>(InfoOSeriiFormNumber);
    ASSERT_NE(i, nullptr);
    // The same dialog class serves the change, this time with the new password entered a second
    // time in Maska1.
    dialogs.expectModal([](QWidget* d) {
        auto* h = dynamic_cast<TZadejHeslo*>(d);
        h->Maska->setText(QStringLiteral("nove"));
        h->Maska1->setText(QStringLiteral("nove"));
        h->BitBtn1Click();
        return 0;
    });
    i->ZmenHesloClick();
    // Nothing left in the queue means that both password dialogs really appeared.
    EXPECT_EQ(dialogs.pending(), 0);
    // In SQL joining text with NULL gives NULL, so without coalesce one unset column would hide
    // the content of the other and the check would pass for nothing.
    const QString ulozene = tdb().scalar(QStringLiteral("SELECT coalesce(Heslo, '') || coalesce(HesloZaznam, '') FROM TIKSERIE WHERE KodSerie = ?"), {s}).toString();
    EXPECT_FALSE(ulozene.contains(QStringLiteral("nove")));
    // A fresh store knows nothing of the password accepted in the window, so it judges by what was
    // saved.
    TTicketStore st(session());
    EXPECT_FALSE(st.OverHeslo(s, QStringLiteral("stare")));
    EXPECT_TRUE(st.OverHeslo(s, QStringLiteral("nove")));
    w->close();
}

TEST_F(InfoSerieOknoTest, TotalsWindowsOpenFromTheMenuAndUncheckTheirOwnItem)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Jaro"));
    const int t = tiket(s, day(2024, 4, 5), 140);
    polozka(t, 2.5, "A");
    TSeznamTiketu* w = okno(s, t);
    ASSERT_TRUE(w->BCelkem->isEnabled());
    // Checking the button opens its window, and the window unchecks the button when it closes.
    w->BCelkem->setChecked(true);
    w->BVse->setChecked(true);
    // Both windows have the same class, so only the form number tells the series totals from the
    // overall ones.
    auto* c = ExistingFormAs<TTikSoucty>(TikCelkemFormNumber);
    auto* v = ExistingFormAs<TTikSoucty>(TikVsechnyFormNumber);
    ASSERT_TRUE(c && v);
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->windowTitle(), QStringLiteral("W sumie"));
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Wsz."));
    EXPECT_EQ(c->Tiketu->text(), QStringLiteral("1"));
    EXPECT_EQ(c->Zisk->text(), QStringLiteral("140,0"));
    EXPECT_TRUE(c->Zisk->font().bold());
    EXPECT_EQ(v->Vsazeno->text(), QStringLiteral("110,0"));
    // The totals window is placed against the right edge of the ticket window, measured with its
    // frame: left plus width.
    EXPECT_EQ(c->x(), w->frameGeometry().left() + w->frameGeometry().width());
    c->grab().save(TestPicture(QStringLiteral("tik_celkem.png")));

    // Closing one window must clear only its own button, although both windows share their code.
    v->close();
    EXPECT_FALSE(w->BVse->isChecked());
    EXPECT_TRUE(w->BCelkem->isChecked());

    // Moved off the screen, the series window comes back when shown.
    c->hide();
    const QRect obrazovka = QGuiApplication::primaryScreen()->geometry();
    // The position is outside in both directions, 500 to the right of the screen and 300 above it.
    c->move(obrazovka.right() + 500, -300);
    c->Show();
    // Only the top left corner is checked: it must not lie above the screen or beyond its right
    // edge.
    EXPECT_GE(c->geometry().top(), 0);
    EXPECT_LE(c->geometry().left(), obrazovka.right());
    c->close();
    EXPECT_FALSE(w->BCelkem->isChecked());
    w->close();
}

TEST_F(InfoSerieOknoTest, ChartDrawsTheRunningProfitOfTheSeries)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Jaro 2024"));
    polozka(tiket(s, day(2024, 4, 5), 30), 1.9, "A");
    polozka(tiket(s, day(2024, 4, 5), -10), 1.3, "N");
    const int t = tiket(s, day(2024, 4, 7), 25);
    polozka(t, 1.25, "A");
    // Twenty more days follow, 8 to 27 April. The profit cycles through three values: day 8 gives
    // 40, day 9 gives -40 and day 10 gives 0.
    for (int d = 8; d < 28; ++d)
        polozka(tiket(s, day(2024, 4, d), (d % 3 - 1) * 40.0), 1.5, "A");
    TSeznamTiketu* w = okno(s, t);
    auto* graf = w->findChild<QToolButton*>(QStringLiteral("BGraf"));
    ASSERT_TRUE(graf && graf->isEnabled());
    graf->click();
    auto* g = ExistingFormAs<TFGrafTiketu>(GrafTiketuFormNumber);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Zisky / ztráty - Jaro 2024"));
    // There is one point per day, not per ticket: 5 April with its two tickets, 7 April and the
    // twenty days of the loop make 22.
    ASSERT_EQ(g->Seznam->count(), 22);
    // Each item shows the profit so far. 5 April gives 30 - 10 = 20, and 7 April adds 25 to reach
    // 45.
    EXPECT_EQ(g->Seznam->item(0)->text(), QStringLiteral("20 - 5.4.2024"));
    EXPECT_EQ(g->Seznam->item(1)->text(), QStringLiteral("45 - 7.4.2024"));
    // The last day is selected when the chart opens.
    EXPECT_EQ(g->Seznam->currentRow(), 21);
    EXPECT_EQ(g->Ser->count(), 22);
    g->resize(1280, 800);
    g->grab().save(TestPicture(QStringLiteral("graf_tiketu.png")));

    // The range is kept in order; a range without tickets gives one point 0.
    EXPECT_EQ(g->CBOmez->text(), QStringLiteral("Wybrany okres"));
    g->CBOmez->setChecked(true);
    // The end is set first, so the later start of 10 May crosses it and is pulled back to 3 May.
    g->DoD->setDate(QDate(2024, 5, 3));
    g->OdD->setDate(QDate(2024, 5, 10));
    EXPECT_EQ(g->OdD->date(), QDate(2024, 5, 3));
    // The range is now the single day 3 May, after the last ticket of 27 April.
    g->SpeedButton1Click();
    ASSERT_EQ(g->Seznam->count(), 1);
    EXPECT_EQ(g->Ser->at(0).y(), 0);
    w->close();
}

// At its opening size the chart writes its days whole under their points and its profits in
// round steps.
TEST_F(InfoSerieOknoTest, ChartWritesWholeDaysAndRoundProfits)
{
    DialogResponder dialogs;
    const int s = serie(QStringLiteral("Podzim"));
    // One ticket a day from 10 to 23 December. The running profit starts at 411, falls to 39 on
    // the second day, touches 6 on the ninth and ends at 107, so the axis has to find round steps
    // for uneven values.
    const double zisky[] = {411, -372, 150, -40, 95, -230, 60, 12, -80, 130, -25, 44, 18, -66};
    int t = 0;
    for (int i = 0; i < int(std::size(zisky)); ++i)
        polozka(t = tiket(s, day(2024, 12, 10 + i), zisky[i]), 1.5, zisky[i] > 0 ? "A" : "N");
    TSeznamTiketu* w = okno(s, t);
    w->findChild<QToolButton*>(QStringLiteral("BGraf"))->click();
    auto* g = ExistingFormAs<TFGrafTiketu>(GrafTiketuFormNumber);
    ASSERT_NE(g, nullptr);
    // The window gets its final layout in the event loop, so its opening size is read only
    // afterwards.
    QApplication::processEvents();
    // The list is built once before the first resize, so g->size() remains the opening size.
    for (const QSize velikost : {g->size(), QSize(1280, 800)}) {
        g->resize(velikost);
        // The chart has to lay out its labels for the new size before they are read from the
        // scene.
        QApplication::processEvents();
        const QImage obraz = g->grab().toImage();
        obraz.save(TestPicture(QStringLiteral("graf_tiketu_%1.png").arg(velikost.width())));
        QStringList useknute, dny;
        // The labels are read from the scene because the axis objects do not tell whether a text
        // was cut when drawn. The two text item classes have no common way to read their text,
        // hence the two casts; other items leave it empty.
        for (QGraphicsItem* i : g->Pohled->scene()->items()) {
            QString text;
            if (auto* t1 = dynamic_cast<QGraphicsTextItem*>(i))
                text = t1->toPlainText();
            else if (auto* t2 = dynamic_cast<QGraphicsSimpleTextItem*>(i))
                text = t2->text();
            // Cut texts are sorted out first, since a shortened day such as "23.12." with an
            // ellipsis character also has two dots and would pass for a whole one.
            if (text.endsWith(QStringLiteral("...")) || text.endsWith(QChar(0x2026)))
                useknute << text;
            else if (text.count(QLatin1Char('.')) == 2)
                dny << text;
        }
        // Comparing the lists instead of their sizes makes a failure print the cut labels.
        EXPECT_EQ(useknute, QStringList()) << velikost.width();
        EXPECT_FALSE(dny.isEmpty()) << velikost.width();
        // The last day is written.
        EXPECT_TRUE(dny.contains(QStringLiteral("23.12.2024"))) << qPrintable(dny.join(QLatin1Char(' ')));
        auto* y = qobject_cast<QValueAxis*>(g->Graf->axes(Qt::Vertical).value(0));
        ASSERT_NE(y, nullptr);
        // The ticks include both ends, so there is one step fewer than there are ticks.
        const double krok = (y->max() - y->min()) / (y->tickCount() - 1);
        const double rad = std::pow(10.0, std::floor(std::log10(krok)));
        // Dividing by the power of ten below the step leaves a leading number from 1 up to 10. A
        // step of 250 gives 100 and 2.5, which is accepted; a step of 300 gives 3, which is not.
        const double m = krok / rad;
        // The tolerance absorbs rounding from the logarithm and the divisions.
        EXPECT_TRUE(std::fabs(m - 1) < 1e-9 || std::fabs(m - 2) < 1e-9 || std::fabs(m - 2.5) < 1e-9 ||
                    std::fabs(m - 5) < 1e-9)
            << y->min() << " to " << y->max() << " in " << y->tickCount() << " ticks";
        // The axis must begin on a multiple of the step, so that all ticks are round and not
        // merely their distances. With a step of 100, a start of -100 passes and one of -50 does
        // not.
        EXPECT_EQ(std::fmod(y->min(), krok), 0.0) << y->min();
    }
    w->close();
}
