// The main window's arrangements of the offer and tipping windows beside the tree, the window
// menu, the tennis week and draw navigation of the tree, the screenshot with its mail, the
// tray icon, the application-wide hot keys and the drag permission of ticket drafts.
#include "app/Uvodni.h"
#include "app/UvodniStav.h"

#include "ui/FormRegistry.h"
#include "store/TableUtils.h"
#include "store/Seznamy.h"
#include "platform/text/Warn.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "app/Aplikace.h"
#include "store/Session.h"
#include "ui/common/TiketZapas.h"
#include "ui/shell/PoChybe.h"
#include "ui/filters/FilterWindows.h"
#include "ui/offer/OfferWindows.h"
#include "ui/tickets/Tiket.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/tips/TipWindows.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QSplitter>
#include <QStandardItemModel>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>


// Arranges the offer and tipping windows in the main window's right-hand panel beside the tree,
// and serves the tree, the window menu, the screenshot and the tray icon. A menu choice goes to
// VzhledNabidkaClick, which keeps the action's number in the Tag property of BVzhled;
// UplatniVzhled reads it back and runs one arrangement. The arrangements share PanelVpravo and
// levyPanel_ and move windows in and out with zadokuj and uvolni. vytvorOkna has to run before
// them, because it gives PanelVpravo its layout. AltSHotKey reaches the platform through two
// replaceable function variables.
std::function<QPixmap()> ZachytObrazovky = [] {
    // Platforms that give no picture of the screen (offscreen, Wayland without a portal)
    // return a null pixmap.
    const QString platforma = QGuiApplication::platformName();
    if (platforma == QLatin1String("offscreen") || platforma == QLatin1String("minimal"))
        return QPixmap();
    // Window id 0 stands for the whole screen. Without a primary screen the result is a null
    // pixmap too, so AltSHotKey needs only one test for failure.
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->grabWindow(0) : QPixmap();
};

// The program runs detached: the result says whether it could be started, not how it ended, and
// the caller does not wait for it.
std::function<bool(const QString&, const QStringList&)> SpustProgram = [](const QString& program,
                                                                          const QStringList& argumenty) {
    return QProcess::startDetached(program, argumenty);
};

namespace {

constexpr int OknoNabidka = 22;

// Top-level windows in stacking order, the last shown or activated first.
QList<QPointer<QWidget>>& zasobnik()
{
    // The entries are QPointers, so a destroyed window leaves a null entry behind instead of a
    // dangling pointer; PoradiOken skips those.
    static QList<QPointer<QWidget>> z;
    return z;
}

class TPoradiOken : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Installed on the application object, the filter sees the events of all its widgets, so
        // the cheap type test comes first. It only watches: returning true would swallow the
        // event.
        if (e->type() != QEvent::Show && e->type() != QEvent::WindowActivate)
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        // A docked window is a child widget and fails isWindow(). Menus and tooltips are top-level
        // widgets too, but do not belong in the window order.
        if (!w || !w->isWindow() || w->inherits("QMenu") || w->inherits("QToolTip"))
            return false;
        auto& z = zasobnik();
        // Removing before prepending keeps one entry per window: with A, B, C in the list,
        // activating C gives C, A, B.
        z.removeAll(QPointer<QWidget>(w));
        z.prepend(w);
        return false;
    }
};

// The main window grown by its own layout (a window docked by an arrangement widens it) comes
// back inside its screen once the growth has settled; a size asked for is left alone.
class TNaObrazovce : public QObject {
public:
    explicit TNaObrazovce(TUvod* okno) : QObject(okno), okno_(okno) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // While a correction is queued, further resizes are ignored, so a burst of layout steps
        // ends in a single VejdiSeNaObrazovku call.
        if (e->type() != QEvent::Resize || ceka_)
            return false;
        // Grown to its minimum size: its layout asked for more room than the window had.
        const auto* r = static_cast<QResizeEvent*>(e);
        // Growth counts only when it stops exactly at the minimum. With a minimum width of 1200,
        // going from 1000 to 1200 counts, while 1000 to 1300 is taken as a size asked for.
        const bool sirsi = r->size().width() > r->oldSize().width() && r->size().width() == okno_->minimumWidth();
        const bool vyssi = r->size().height() > r->oldSize().height() && r->size().height() == okno_->minimumHeight();
        // An invalid old size gives nothing to compare with, so such a resize is not treated as
        // growth.
        if (r->oldSize().isValid() && (sirsi || vyssi)) {
            ceka_ = true;
            // The zero timer postpones the move until control is back in the event loop and the
            // layout has finished. The flag is cleared first, so a later resize is examined again.
            QTimer::singleShot(0, this, [this] {
                ceka_ = false;
                if (okno_->isVisible())
                    okno_->VejdiSeNaObrazovku();
            });
        }
        return false;
    }

private:
    TUvod* okno_;
    bool ceka_ = false;
};

// Repaints the tree when its panel changes width (its right-aligned columns follow it).
class TZmenaPanelu : public QObject {
public:
    // The widget passed in has to be the tree's viewport: update() on the scroll area itself would
    // not repaint the rows.
    TZmenaPanelu(QWidget* strom, QObject* parent) : QObject(parent), strom_(strom) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            strom_->update();
        return false;
    }

private:
    QWidget* strom_;
};

QWidget* oknoNabidky() { return dynamic_cast<QWidget*>(ExistingFormAs<TTipyNaVikendOkno>(OknoNabidka)); }

}  // namespace

// ---- building ----

void TUvod::vytvorOkna()
{
    // The static flag limits the process to one order filter, however often this method runs. The
    // filter belongs to the application, not to this window.
    static bool filtr = false;
    if (!filtr) {
        qApp->installEventFilter(new TPoradiOken(qApp));
        filtr = true;
    }
    for (QAction* a : {VzhledNabidka, VzhledSouteze, VzhledTipy, Seznam1})
        connect(a, &QAction::triggered, this, [this, a] {
            // An exception must not leave a slot, as Qt's event loop does not support it, so it is
            // turned into the error dialog here.
            try {
                VzhledNabidkaClick(a);
            } catch (const std::exception& e) {
                ReportApplicationError(QString::fromUtf8(e.what()));
            }
        });
    // zadokuj and uvolni use this layout without testing it, so it must exist before the first
    // arrangement is applied.
    auto* panelVpravo = new QVBoxLayout(PanelVpravo);
    panelVpravo->setContentsMargins(0, 0, 0, 0);
    PanelZobrazeni->installEventFilter(new TZmenaPanelu(Zobrazeni->viewport(), this));
    installEventFilter(new TNaObrazovce(this));

    HK = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_E), this);
    // With the application context the key works while another of the program's windows is active,
    // not just the main one.
    HK->setContext(Qt::ApplicationShortcut);
    connect(HK, &QShortcut::activated, this, [this] { TlZapClick(); });
    AltS = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), this);
    AltS->setContext(Qt::ApplicationShortcut);
    connect(AltS, &QShortcut::activated, this, [this] { AltSHotKey(); });
    // vytvorPrikazy creates this button, disabled, under the same name. It must have run already,
    // otherwise nothing is found here and the button stays disabled.
    if (auto* snimek = findChild<QPushButton*>(QStringLiteral("SpeedButton13"))) {
        snimek->setEnabled(true);
        connect(snimek, &QPushButton::clicked, this, [this] { AltSHotKey(); });
    }
    ScreenshotPoChybe = [this] { AltSHotKey(); };

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        TrIcon = new QSystemTrayIcon(windowIcon(), this);
        TrIcon->setObjectName(QStringLiteral("TrIcon"));
        TrIcon->setToolTip(QString::fromLatin1(ProgramCaption));
        connect(TrIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            // Only the plain click and the double click restore the window; other activations,
            // such as the context or middle click, do nothing.
            if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick)
                TrIconClick();
        });
        TrIcon->show();
    }
}

// ---- arrangements ----

bool TUvod::zadokovane(QWidget* w) const { return w && !w->isWindow() && w->parentWidget() == PanelVpravo; }

void TUvod::zadokuj(QWidget* w)
{
    // Null and an already docked window are accepted and ignored, so an arrangement can be applied
    // repeatedly without adding a widget twice.
    if (!w || zadokovane(w))
        return;
    // Changing the parent also hides the widget, so it has to be shown again after docking, as
    // OknaNabidka and OknaTipy do.
    w->setParent(PanelVpravo, Qt::Widget);
    PanelVpravo->layout()->addWidget(w);
}

// A docked window closes back into a floating one, so it can be shown on its own later.
void TUvod::uvolni(QWidget* w)
{
    // This covers null as well, since zadokovane is false for it. Callers can pass the result of
    // ExistingForm directly.
    if (!zadokovane(w))
        return;
    w->hide();
    PanelVpravo->layout()->removeWidget(w);
    w->setParent(nullptr, Qt::Window);
}

void TUvod::pripravLevyPanel()
{
    PanelZobrazeni->show();
    Posunovac->handle(1)->show();
    // Widths are set only on entering the two-panel layout. Switching between the competition and
    // tipping arrangements therefore keeps a width the user has dragged.
    if (!levyPanel_ || !PanelVpravo->isVisible()) {
        levyPanel_ = true;
        PanelVpravo->show();
        // A stored width of 0 gives 250, 300 stays 300 and 600 is cut to 400. In a splitter 1000
        // wide, 300 leaves 700 for the right panel; the lower bound of 1 covers a splitter
        // narrower than the tree.
        const int sirka = std::min(Ses().Settings.SirkaPZobrazeni > 0 ? Ses().Settings.SirkaPZobrazeni : 250, 400);
        Posunovac->setSizes({sirka, std::max(1, Posunovac->width() - sirka)});
    }
}

void TUvod::VzhledNabidkaClick(QAction* Sender)
{
    MenimVzhled = true;
    // The destructor resets MenimVzhled on every way out, including an exception from an
    // arrangement.
    struct Konec {
        bool& b;
        ~Konec() { b = false; }
    } konec{MenimVzhled};
    BVzhled->setText(Sender->text());
    BVzhled->setProperty("Tag", Sender->data());
    Sender->setChecked(true);
    UplatniVzhled();
    // Number 1 leads to OknaNabidka, which hides the tree panel, so the tree is refilled only for
    // the others.
    if (Sender->data().toInt() != 1)
        NaplnStromSoutezi();
}

void TUvod::UplatniVzhled()
{
    SetWaitCursor();
    // Any number other than 2, 3 or 4, including a Tag that was never set (read as 0), selects the
    // offer arrangement.
    switch (BVzhled->property("Tag").toInt()) {
    case 2: OknaJednaSoutez(); break;
    case 3: OknaTipy(); break;
    case 4: OknaSeznam(); break;
    default: OknaNabidka(); break;
    }
    SetDefaultCursor();
}

void TUvod::OknaNabidka()
{
    // Without an offer window the tree stays.
    if (!FormFactoryRegistered(OknoNabidka) && !ExistingForm(OknoNabidka))
        return;
    // Clearing levyPanel_ makes the next pripravLevyPanel set the splitter widths anew.
    levyPanel_ = false;
    PanelZobrazeni->hide();
    Posunovac->handle(1)->hide();
    PanelVpravo->show();
    uvolni(ExistingForm(TipovaniFormNumber));
    auto* nabidka = EnsureFormAs<TTipyNaVikendOkno>(OknoNabidka);
    EnsureForm(SeznamTiketuFormNumber);
    auto* w = dynamic_cast<QWidget*>(nabidka);
    if (!nabidka || !w)
        return;
    // Visibility is read before docking, because docking hides the window. An offer that was
    // already showing keeps its period; otherwise OtevriNabidku(nullptr) below sets it from the
    // period filter.
    const bool bylaVidet = w->isVisible();
    zadokuj(w);
    nabidka->VzhledSouteze = false;
    nabidka->Nemenit = false;
    nabidka->UdelejIndexy();
    w->show();
    nabidka->OverFiltrSoutezi();
    if (auto* f = ExistingFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber)) {
        f->NastavZmenitSouteze(true);
        f->NastavZnovuTipovat(true);
    }
    if (!bylaVidet)
        OtevriNabidku(nullptr);
    nabidka->BFajfkaClick();
    if (Ses().Settings.NabTikety)
        if (QWidget* t = ExistingForm(SeznamTiketuFormNumber))
            t->show();
}

void TUvod::OknaJednaSoutez()
{
    pripravLevyPanel();
    uvolni(ExistingForm(TipovaniFormNumber));
    if (QWidget* w = EnsureForm(OknoNabidka))
        zadokuj(w);
    // The flag is set before XNabidkaClick opens the week, and OknaNabidka clears it again.
    if (auto* n = ExistingFormAs<TTipyNaVikendOkno>(OknoNabidka))
        n->VzhledSouteze = true;
    XNabidkaClick();
}

void TUvod::OknaTipy()
{
    if (!FormFactoryRegistered(TipovaniFormNumber) && !ExistingForm(TipovaniFormNumber))
        return;
    pripravLevyPanel();
    uvolni(oknoNabidky());
    if (QWidget* w = EnsureForm(TipovaniFormNumber)) {
        zadokuj(w);
        // The window is docked before this call, so ukaz inside TlTipClick shows it in place
        // instead of raising it as a floating window.
        TlTipClick();
        w->show();
    }
}

void TUvod::OknaSeznam()
{
    // The width is saved while both panels still share the splitter, since afterwards the tree has
    // it all. A width of 320 is stored; 450 leaves the old setting, in line with the limit of 400
    // in pripravLevyPanel.
    if (PanelVpravo->isVisible() && PanelZobrazeni->isVisible() && PanelZobrazeni->width() < 400)
        Ses().Settings.SirkaPZobrazeni = PanelZobrazeni->width();
    levyPanel_ = false;
    PanelVpravo->hide();
    PanelZobrazeni->show();
    uvolni(oknoNabidky());
    uvolni(ExistingForm(TipovaniFormNumber));
}

// ---- the offer's period ----

void TUvod::OtevriNabidku(QObject* Sender)
{
    auto* nabidka = ExistingFormAs<TTipyNaVikendOkno>(OknoNabidka);
    if (!nabidka)
        return;
    // The table is static while the actions belong to a window, so it holds member pointers that
    // are resolved against this object in the loop.
    static const std::pair<QAction* TUvod::*, TObdobiNabidky> polozky[] = {
        {&TUvod::MNabidkaDnes, TObdobiNabidky::Dnes},
        {&TUvod::MNabidkaDnesZitra, TObdobiNabidky::DnesAZitra},
        {&TUvod::MNabidkaZitra, TObdobiNabidky::Zitra},
        {&TUvod::MNabidkaVikend, TObdobiNabidky::Vikend},
        {&TUvod::MNabidkaDoKonceTydne, TObdobiNabidky::DoKonceTydne},
        {&TUvod::MHrano, TObdobiNabidky::HranoVceraDnes},
        {&TUvod::Analzavsledk1, TObdobiNabidky::Analyza},
    };
    TObdobiNabidky p = TObdobiNabidky::Dnes;
    bool je = false;
    for (const auto& [clen, obdobi] : polozky) {
        if (Sender && this->*clen == Sender) {
            p = obdobi;
            je = true;
        }
    }
    // Any other sender: the period filter's choice ("Wsz." and "Aktualne" keep the offer's own).
    if (!je && !ObdobiFiltru(Volby.Obdobi, p))
        return;
    const TObdobi o = ObdobiNabidky(p, ztext::clockNow());
    nabidka->NastavObdobi(o.OdD, o.DoD, o.CasOd, o.CasDo);
}

void TUvod::XNabidkaClick()
{
    // The coming week from now, on the main window's competition, through the openers' protocol.
    TOtevreniNabidky o;
    // Opened at 15:30 on day N, the offer runs from day N 15:30:00 to day N+7 24:00.
    o.OdD = Today();
    o.DoD = o.OdD + 7;
    o.CasOd = ztext::clockNow().time().toString(QStringLiteral("hh:mm:ss"));
    o.CasDo = QStringLiteral("24:00");
    o.SoutezZUvodu = true;
    ::OtevriNabidku(o);
}

// ---- window menu ----

QList<QWidget*> TUvod::PoradiOken() const
{
    QList<QWidget*> okna;
    // The result runs from the front window to the back one; Zavt1Click and Uspodat2Click rely on
    // that and walk it from the end.
    for (const QPointer<QWidget>& w : zasobnik())
        if (w && w->isVisible() && w->isWindow())
            okna << w.data();
    // Windows never shown through the filter go last.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !okna.contains(w) && !w->inherits("QMenu") && !w->inherits("QToolTip"))
            okna << w;
    return okna;
}

void TUvod::Zavt1Click()
{
    // UseIdle returns at once while Closing is set, so no idle work runs among windows that are
    // being closed.
    Ses().Run.Closing = true;
    const QList<QWidget*> okna = PoradiOken();
    for (qsizetype i = okna.size() - 1; i >= 0; --i)
        if (!okna[i]->windowTitle().startsWith(QLatin1String("Zondal"))) {
            // Each window is closed under its own handler, so one that throws does not keep the
            // rest open.
            try {
                okna[i]->close();
            } catch (...) {
                WarnIgnored("Zavt1Click");
            }
        }
    Ses().Run.Closing = false;
}

void TUvod::Uspodat2Click()
{
    Ses().Run.Closing = true;
    const QList<QWidget*> okna = PoradiOken();
    int krok = 0;
    // The loop stops at 1, so the front window is not moved. With four windows the rearmost goes
    // to (0, 0), the next to (20, 20) and the third to (40, 40).
    for (qsizetype i = okna.size() - 1; i >= 1; --i, ++krok)
        okna[i]->move(20 * krok, 20 * krok);
    Ses().Run.Closing = false;
}

// ---- tree navigation ----

void TUvod::vyberDruhyUzel()
{
    if (ModelStromu->rowCount() > 1 || (ModelStromu->rowCount() == 1 && ModelStromu->item(0)->hasChildren())) {
        // Node 1 in the order of the expanded tree: the first child of the first top node.
        const QModelIndex prvni = ModelStromu->index(0, 0);
        // In a collapsed tree the row below is the second top node. With a single collapsed top
        // node there is none, and the selection stays as it was.
        const QModelIndex druhy = Zobrazeni->indexBelow(prvni);
        if (druhy.isValid())
            Zobrazeni->setCurrentIndex(druhy);
    }
}

void TUvod::Otevtve1Click()
{
    Zobrazeni->expandAll();
    vyberDruhyUzel();
}

void TUvod::Zavtve1Click()
{
    Zobrazeni->collapseAll();
    vyberDruhyUzel();
}

void TUvod::PosunTyden(int o)
{
    // The argument is a shift, not a week number: from 0, a step of 1 shows "+1", while a total of
    // -2 shows "-2".
    Volby.PTydnu += o;
    const int t = Volby.PTydnu;
    LTenisTyden->setText(t == 0 ? QStringLiteral("teď") : t > 0 ? QStringLiteral("+%1").arg(t) : QString::number(t));
    NaplnStromSoutezi();
    if (JTenis->isChecked() && Zobrazeni->isVisible()) {
        Zobrazeni->expandAll();
        vyberDruhyUzel();
    }
}

bool TUvod::PrepniTah(int key)
{
    if (!JTenis->isChecked() || (key != Qt::Key_Left && key != Qt::Key_Right))
        return false;
    const QModelIndex i = Zobrazeni->currentIndex();
    if (!i.isValid())
        return false;
    const QString t = ModelStromu->itemFromIndex(i)->text();
    // The markers in the node's text tell which draws it has, and only those can be switched to.
    const bool s = t.contains(QLatin1String("@S")), q = t.contains(QLatin1String("@Q")),
               d = t.contains(QLatin1String("@D"));
    TKresleniStromu& k = Kresleni;
    bool prepnuto = false;
    auto zvol = [&](bool S, bool Q, bool D) {
        k.Selected_S = S;
        k.Selected_Q = Q;
        k.Selected_D = D;
        prepnuto = true;
    };
    // The order is S, Q, D. With all three present, Right goes from S to Q and then to D; without
    // "@Q" it goes from S straight to D. Left goes back the same way, and at either end nothing
    // changes.
    if (key == Qt::Key_Right) {
        if (k.Selected_S && q)
            zvol(false, true, false);
        else if (k.Selected_S && d)
            zvol(false, false, true);
        else if (k.Selected_Q && d)
            zvol(false, false, true);
    } else {
        if (k.Selected_D && q)
            zvol(false, true, false);
        else if (k.Selected_D && s)
            zvol(true, false, false);
        else if (k.Selected_Q && s)
            zvol(true, false, false);
    }
    Zobrazeni->viewport()->update();
    return prepnuto;
}

// ---- screenshot, tray, drag ----

void TUvod::AltSHotKey()
{
    // The dialogs below run their own event loops, in which the error window may be destroyed; the
    // QPointer then turns null and zpet skips it.
    QPointer<TFPoChybe> chyba;
    QString textChyby;
    try {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* c = dynamic_cast<TFPoChybe*>(w); c && c->isVisible()) {
                chyba = c;
                textChyby = c->LChyba->text();
                c->hide();
                // Processing events lets the hiding take effect, so that the error window does not
                // cover the picture.
                QApplication::processEvents();
                break;
            }
        }
    } catch (...) {
        WarnIgnored("AltSHotKey");
    }
    const QPixmap snimek = ZachytObrazovky ? ZachytObrazovky() : QPixmap();
    auto zpet = [&] {
        if (chyba)
            chyba->show();
    };
    if (snimek.isNull()) {
        MessageDlg(QStringLiteral("Snímek obrazovky nelze na tomto systému pořídit."), mtInformation, {mbOK});
        zpet();
        return;
    }
    const QString slozka = Ses().Folders.Data + QStringLiteral("/Obrazovky");
    QDir().mkpath(slozka);
    const QString soubor = slozka + QStringLiteral("/zondal_screen_") +
                           ztext::clockNow().toString(QStringLiteral("yyyy_MM_dd__HH_mm_ss")) + QStringLiteral(".jpg");
    // The name is precise to a second, so a second picture within the same second replaces the
    // first.
    QFile::remove(soubor);
    if (!snimek.save(soubor, "JPG", 65)) {
        MessageDlg(QStringLiteral("Snímek obrazovky se nepodařilo uložit do %1.").arg(QDir::toNativeSeparators(soubor)),
                   mtError, {mbOK});
        zpet();
        return;
    }
    if (MessageDlg(QStringLiteral("Obrazovka uložena jako \r") + QDir::toNativeSeparators(soubor) +
                       QStringLiteral("\r\rChcete odeslat mailem?"),
                   mtConfirmation, mbYesNo) == mrYes) {
        const QString telo = QStringLiteral("9.2.1.5; Uživatel: ") + UJmeno + QStringLiteral("\rKomentář k obrázku ...\r") +
                             textChyby;
        // The arguments go to the program as a list, without a shell, so spaces, quotes and line
        // ends in the text need no escaping.
        if (!SpustProgram(QStringLiteral("xdg-email"),
                          {QStringLiteral("--subject"), QStringLiteral("Zondal Screenshot"), QStringLiteral("--body"),
                           telo, QStringLiteral("--attach"), soubor, QString::fromLatin1(SupportEmailAddress)}))
            MessageDlg(QStringLiteral("Poštovní program se nepodařilo spustit."), mtError, {mbOK});
    }
    zpet();
}

void TUvod::TrIconClick()
{
    // showNormal brings the window back from the minimized state; raising and activating it then
    // puts it in front with the keyboard focus.
    showNormal();
    raise();
    activateWindow();
}

void TUvod::PovolDrag()
{
    PovolTahNaTiket();
}
