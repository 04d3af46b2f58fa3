// The ticket window over a series holding every ticket kind: looking at the kind tabs changes no
// ticket, an open series is never called a wrong password, and the two totals windows agree.
#include "platform/db/Query.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TicketKinds.h"
#include "ui/FormRegistry.h"
#include "ui/tickets/GrafTik.h"
#include "ui/tickets/SeznTik.h"
#include "ui/tickets/TikCelkem.h"
#include "ui/tickets/TicketWindows.h"
#include "platform/ui/EmptyHint.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

namespace {

class SeznTikDruhyTest : public TicketKindsTest {
protected:
    void TearDown() override
    {
        for (int n : {SeznamTiketuFormNumber, TikCelkemFormNumber, TikVsechnyFormNumber, GrafTiketuFormNumber}) {
            delete ExistingForm(n);
            RegisterFormFactory(n, {});
        }
        TicketFlags(session()) = TTicketFlags();
        TicketKindsTest::TearDown();
    }
    // Every row of every table of the tickets folder.
    QStringList obsahTiketu()
    {
        QStringList r;
        for (const QString& t : tdb().tableNames()) {
            zdb::Query q(&tdb());
            q.setSql(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
            q.open();
            for (q.first(); !q.eof(); q.next()) {
                QStringList radek{t};
                for (int i = 0; i < q.fieldCount(); ++i)
                    radek << q.fieldNames().at(i) + QLatin1Char('=') + q.fieldAt(i).asString();
                r << radek.join(QLatin1Char('|'));
            }
        }
        return r;
    }
    // The rows of `po` that differ from `pred` (minus before, plus after); empty when none do.
    static std::string rozdil(const QStringList& pred, const QStringList& po)
    {
        QStringList r;
        for (const QString& x : pred)
            if (!po.contains(x))
                r << QStringLiteral("- ") + x;
        for (const QString& x : po)
            if (!pred.contains(x))
                r << QStringLiteral("+ ") + x;
        return r.join(QLatin1Char('\n')).toStdString();
    }
    // A click on a tab as the mouse gives it.
    static void klikni(QTabBar* b, int i)
    {
        const QPointF p = b->tabRect(i).center();
        QMouseEvent press(QEvent::MouseButtonPress, p, b->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, p, b->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(b, &press);
        QApplication::sendEvent(b, &release);
    }
    static QStringList texty(TTikSoucty* w)
    {
        QStringList r;
        for (QLabel* l : {w->Tiketu, w->TiketuZbyva, w->TiketuVyslo, w->TiketuNevyslo, w->Tipu, w->TipuZbyva,
                          w->TipuVyslo, w->TipuNevyslo, w->Vsazeno, w->ZbyvaKC, w->Vyhra, w->Zisk})
            r << l->text();
        return r;
    }
};

}  // namespace

TEST_F(SeznTikDruhyTest, LookingAtTheKindTabsChangesNoTicket)
{
    DialogResponder dialogs;
    const int s = vsechnyDruhy();
    const double vklad = tdb().scalar(QStringLiteral("SELECT NVklad FROM Tikety WHERE KODTIKETU = ?"),
                                      {tikety[DruhAku].front()}).toDouble();
    const double zisk = tdb().scalar(QStringLiteral("SELECT ZISK FROM Tikety WHERE KODTIKETU = ?"),
                                     {tikety[DruhAku].front()}).toDouble();
    ASSERT_EQ(vklad, 100);
    ASSERT_GT(zisk, 0);
    TSeznamTiketu w;
    w.resize(1280, 800);
    w.Show();
    QTabBar* zalozky = w.TypTiketu->tabBar();
    const QStringList pred = obsahTiketu();
    // Also once the bookmaker has changed its fee since: every ticket keeps the one it has.
    for (const bool jinyPoplatek : {false, true}) {
        if (jinyPoplatek)
            db().exec(QStringLiteral("UPDATE Kancelare SET ManPopl = 0 WHERE Kod = ?"), {kancl});
        for (const auto& [druh, kody] : tikety) {
            if (druh == DruhNehodnoceny)
                continue;   // no tab stands for it
            for (int t : kody) {
                w.JdiNaTiket(s, t);
                ASSERT_EQ(w.Store().KodTiketu(), t);
                const int vlastni = w.TypTiketu->currentIndex();
                for (int i = 0; i < zalozky->count(); ++i) {
                    klikni(zalozky, i);
                    ASSERT_EQ(w.TypTiketu->currentIndex(), i);
                }
                klikni(zalozky, vlastni);
                EXPECT_EQ(rozdil(pred, obsahTiketu()), "")
                    << "kind " << druh << ", ticket " << t << (jinyPoplatek ? ", fee changed" : "");
            }
        }
    }
    EXPECT_EQ(dialogs.pending(), 0);

    // A kind chosen and kept stores that kind and what the user typed: the stake stays.
    w.JdiNaTiket(s, tikety[DruhAku].front());
    klikni(zalozky, 1);
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT TypTiketu FROM Tikety WHERE KODTIKETU = ?"), {tikety[DruhAku].front()})
                  .toInt(),
              DruhKombinator);
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT NVklad FROM Tikety WHERE KODTIKETU = ?"), {tikety[DruhAku].front()})
                  .toDouble(),
              100);
    klikni(zalozky, 0);
    EXPECT_EQ(rozdil(pred, obsahTiketu()), "");
    w.close();
}

// A ticket keeps the fee part it was placed with when its bookmaker's fee changes later; the
// kind tabs store only the kind clicked, so its profit, the totals and the chart stay as they were.
TEST_F(SeznTikDruhyTest, TheKindTabsKeepTheTicketsOwnFeeAndTheChartEndsAtTheTotals)
{
    DialogResponder dialogs;
    RegisterSeznamTiketu();
    RegisterTikSoucty();
    RegisterGrafTiketu();
    const int s = put(tdb(), "TIKSERIE", {{"Nazev", QStringLiteral("Poplatky")}}, "KodSerie");
    // A lost ticket of a week earlier: -(50 x 1.08).
    const int prohra = tiket(s, DruhAku, 50,
                             {{"KURS", 2.0}, {"ZISK", -54}, {"POCETUDALOSTI", 1}, {"KOLIKVYSLO", 0},
                              {"KOLIKNEVYSLO", 1}, {"DatumPodani", day(2006, 8, 11)}});
    tdb().exec(QStringLiteral("UPDATE TikZapas SET STAV = 'N' WHERE KODUDALOSTI = ?"),
               {polozka(prohra, zapas(1, 1), false, QStringLiteral("102"), {}, {}, 2.0)});
    // Placed at 5 per cent (fee part 0.05), won at 1.25: 125 - 110 = 15. The bookmaker's
    // register now says 0 per cent.
    const int bezPoplatku = addBookmaker(QStringLiteral("Fortuna"), QStringLiteral("CZE"), 0);
    const int t = tiket(s, DruhAku, 100,
                        {{"Kancelar", bezPoplatku}, {"MP", 0.05}, {"KURS", 1.25}, {"ZISK", 15}, {"POCETUDALOSTI", 1},
                         {"KOLIKVYSLO", 1}, {"KOLIKNEVYSLO", 0}});
    tdb().exec(QStringLiteral("UPDATE TikZapas SET STAV = 'A' WHERE KODUDALOSTI = ?"),
               {polozka(t, zapas(1, 0), true, QStringLiteral("101"), {}, {}, 1.25)});
    auto* w = dynamic_cast<TSeznamTiketu*>(EnsureForm(SeznamTiketuFormNumber));
    ASSERT_NE(w, nullptr);
    w->resize(1280, 800);
    w->Show();
    w->JdiNaTiket(s, t);
    ASSERT_EQ(w->Store().KodTiketu(), t);
    w->BCelkem->setChecked(true);
    QCoreApplication::processEvents();
    auto* celkem = ExistingFormAs<TTikSoucty>(TikCelkemFormNumber);
    ASSERT_NE(celkem, nullptr);

    const QStringList pred = obsahTiketu();
    QTabBar* zalozky = w->TypTiketu->tabBar();
    const int vlastni = w->TypTiketu->currentIndex();
    for (int i = 0; i < zalozky->count(); ++i)
        klikni(zalozky, i);
    klikni(zalozky, vlastni);
    EXPECT_EQ(rozdil(pred, obsahTiketu()), "");
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT ZISK FROM Tikety WHERE KODTIKETU = ?"), {t}).toDouble(), 15);
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT MP FROM Tikety WHERE KODTIKETU = ?"), {t}).toDouble(), 0.05);
    if (const QString kam = TestPicturesAsked(); !kam.isEmpty())
        w->grab().save(kam + QStringLiteral("/kupony_po_zalozkach.png"));

    // The totals shown and the chart's last point are the series' stored profit.
    const TSouctyTiketu x = SouctySerie(w->Store());
    EXPECT_EQ(x.Zisk, 15 - 54);
    EXPECT_EQ(texty(celkem), x.Texty());
    w->ZobrazGraf();
    auto* graf = ExistingFormAs<TFGrafTiketu>(GrafTiketuFormNumber);
    ASSERT_TRUE(graf && graf->Ser->count() > 0);
    EXPECT_NEAR(graf->Ser->at(graf->Ser->count() - 1).y(), x.Zisk, 1e-6);
    w->close();
}

TEST_F(SeznTikDruhyTest, AnOpenSeriesIsNeverCalledAWrongPassword)
{
    DialogResponder dialogs;
    const int s = vsechnyDruhy();
    const int posledni = tikety[DruhNehodnoceny].back();
    // A first opening, and one whose series shown last is gone: the open series shows its last
    // ticket, and nothing speaks of a password.
    for (int ulozena : {0, s + 100}) {
        session().Settings.TikSer = ulozena;
        session().Settings.TikTik = ulozena ? 12345 : 0;
        TSeznamTiketu w;
        EXPECT_NE(w.PrazdnyPrehled->text(), QStringLiteral("Špatně zadané heslo !"));
        w.resize(1280, 800);
        w.Show();
        EXPECT_EQ(w.Store().KodSerie(), s);
        EXPECT_EQ(w.Store().KodTiketu(), posledni);
        EXPECT_FALSE(w.PrazdnyPrehled->shown()) << qPrintable(w.PrazdnyPrehled->text());
        EXPECT_TRUE(w.Prvni->isVisibleTo(&w));
        w.grab().save(TestPicture(QStringLiteral("kupony_otevrena_serie_%1.png").arg(ulozena)));
        w.close();
    }
    // A series without tickets says so; a refused password says that.
    const int prazdna = put(tdb(), "TIKSERIE", {{"Nazev", QStringLiteral("Prázdná")}}, "KodSerie");
    const int zamcena = put(tdb(), "TIKSERIE", {{"Nazev", QStringLiteral("Zamčená")}}, "KodSerie");
    tiket(zamcena, DruhAku, 10);
    {
        TTicketStore st(session());
        st.NastavHeslo(zamcena, QStringLiteral("tajne"));
    }
    TSeznamTiketu w;
    w.Show();
    w.JdiNaTiket(prazdna, -1);
    EXPECT_EQ(w.PrazdnyPrehled->text(), QStringLiteral("Nie jest utworzony żaden kupon"));
    dialogs.expectModal([](QWidget*) { return int(mrCancel); }).expectMessage(QStringLiteral("Špatně zadané heslo !"));
    w.JdiNaTiket(zamcena, -1);
    EXPECT_EQ(w.PrazdnyPrehled->text(), QStringLiteral("Špatně zadané heslo !"));
    EXPECT_EQ(dialogs.pending(), 0);
    w.close();
}

TEST_F(SeznTikDruhyTest, BothTotalsWindowsAgreeAndAddUpBesideAScreenWideTicketWindow)
{
    DialogResponder dialogs;
    RegisterSeznamTiketu();
    RegisterTikSoucty();
    const int s = vsechnyDruhy();
    const QRect obrazovka = QGuiApplication::primaryScreen()->availableGeometry();
    auto* w = dynamic_cast<TSeznamTiketu*>(EnsureForm(SeznamTiketuFormNumber));
    ASSERT_NE(w, nullptr);
    w->setGeometry(obrazovka);
    w->Show();
    w->JdiNaTiket(s, -1);
    ASSERT_TRUE(w->BCelkem->isEnabled() && w->BVse->isEnabled());
    w->BCelkem->setChecked(true);
    w->BVse->setChecked(true);
    QCoreApplication::processEvents();
    auto* c = ExistingFormAs<TTikSoucty>(TikCelkemFormNumber);
    auto* v = ExistingFormAs<TTikSoucty>(TikVsechnyFormNumber);
    ASSERT_TRUE(c && v);
    // Both open on the screen, at its right edge.
    for (TTikSoucty* o : {c, v}) {
        EXPECT_TRUE(o->isVisible());
        EXPECT_TRUE(obrazovka.contains(o->frameGeometry())) << qPrintable(o->windowTitle()) << " at " << o->x();
        EXPECT_EQ(o->frameGeometry().right(), obrazovka.right());
    }
    c->grab().save(TestPicture(QStringLiteral("tik_celkem_vsechny_druhy.png")));
    v->grab().save(TestPicture(QStringLiteral("tik_vsechny_vsechny_druhy.png")));

    // One series: the same figures in both, and returns less what is settled gives the profit.
    EXPECT_EQ(texty(c), texty(v));
    const TSouctyTiketu x = SouctySerie(w->Store());
    EXPECT_EQ(texty(c), x.Texty());
    EXPECT_NEAR(x.Vyhra - (x.Vsazeno - x.ZbyvaKC), x.Zisk, 1e-6);
    EXPECT_EQ(c->Tiketu->text(), QStringLiteral("13"));
    EXPECT_EQ(c->TiketuZbyva->text(), QStringLiteral("2"));
    EXPECT_EQ(w->Celkem->text(), ZiskCelkemText(x));
    w->close();
}
