// The ticket window's commands: the menus, series and tickets, the memory copy, the kind tab
// buttons, the evaluation of all tickets, the sort order and columns of the items, group marks,
// tips of several items, the swap of home and away, comments and notes.
#include "domain/tickets/KombinatModel.h"
#include "domain/tickets/Rozpis.h"
#include "domain/tickets/TicketStore.h"
#include "domain/tickets/TipGroups.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "domain/tickets/TicketAdding.h"
#include "ui/odds/OddsWindows.h"
#include "ui/odds/TypKursu.h"
#include "ui/shell/Heslo.h"
#include "ui/shell/dnes.h"
#include "ui/tickets/SeznTik.h"
#include "ui/tips/Tip.h"
#include "ui/tips/TipTyp.h"
#include "ui/tips/TipWindows.h"
#include "ui/tickets/GrafTik.h"
#include "ui/tickets/InfoSerie.h"
#include "ui/tickets/Tiket.h"
#include "ui/tickets/TikCelkem.h"
#include "ui/tickets/kombinace.h"
#include "ui/tips/uZapisTipu.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The menu owns the action it returns, so callers keep a plain pointer or connect to it at once.
// The object name is set apart from the caption. Entries that hold a state pass checkable as true.
QAction* polozka(QMenu* m, const char* name, const QString& text, bool checkable = false)
{
    QAction* a = m->addAction(text);
    a->setObjectName(QLatin1String(name));
    a->setCheckable(checkable);
    return a;
}

}  // namespace

// Builds both popup menus and wires every entry to its handler. Start states are either set before
// the handler is connected or set on actions whose handler listens to triggered, which setChecked
// does not emit. No command therefore runs while the window is still being built; keep that order
// when adding entries.
void TSeznamTiketu::vytvorMenu()
{
    MZap = new QMenu(this);
    MZap->setObjectName(QStringLiteral("MZap"));
    MDoSkupiny = polozka(MZap, "MDoSkupiny", QStringLiteral("Przesuń do grupy"));
    connect(MDoSkupiny, &QAction::triggered, this, [this] { MDoSkupinyClick(); });
    connect(polozka(MZap, "Vymazatoznaenskupinuzpas1", QStringLiteral("Usuń zaznaczenie grup u spotkań")),
            &QAction::triggered, this, [this] { Vymazatoznaenskupinuzpas1Click(); });
    QMenu* tipy = MZap->addMenu(QStringLiteral("Zadat typ"));
    tipy->setObjectName(QStringLiteral("MZadatTyp"));
    // The lambda copies only the pointer t. It stays valid after the loop because it points to a
    // string literal. The same text gives the caption, the object name (MTip10) and the tip passed
    // to MTip1Click.
    for (const char* t : {"1", "0", "2", "10", "02", "12"}) {
        QAction* a = tipy->addAction(QString::fromLatin1(t));
        a->setObjectName(QStringLiteral("MTip%1").arg(QLatin1String(t)));
        connect(a, &QAction::triggered, this, [this, t] { MTip1Click(QString::fromLatin1(t)); });
    }
    connect(polozka(MZap, "Prohoditdomcxhost1", QStringLiteral("Gospodarze x goście")), &QAction::triggered, this,
            [this] { Prohoditdomcxhost1Click(); });
    MRodzajStawki = polozka(MZap, "MRodzajStawki", QStringLiteral("Rodzaj stawki"));
    connect(MRodzajStawki, &QAction::triggered, this, [this] { MRodzajStawkiClick(); });
    // Runs each time the menu opens, so the enabled states and the caption follow the current
    // item. It uses actions that are created further down; that works because the menu cannot open
    // before this method has finished.
    connect(MZap, &QMenu::aboutToShow, this, [this] {
        // The tipping window opens on the item's match once it is registered.
        const bool tipovani = FormFactoryRegistered(TipovaniFormNumber) && store_->TabTiket.active() &&
                              store_->TabTiket.hasRow();
        MAnaliza->setEnabled(tipovani);
        MTypy->setEnabled(tipovani);
        // The double-click choice needs only the registered window. It is a lasting setting and
        // does not depend on the item that happens to be current.
        MOtevritTipovani->setEnabled(FormFactoryRegistered(TipovaniFormNumber));
        // The item's bet type shows in the caption.
        if (store_->TabTiket.active() && store_->TabTiket.hasRow())
            MRodzajStawki->setText(QStringLiteral("Typ sázky (") +
                                   Ses().RequireData().VratTypK(store_->TabTiket.field(QStringLiteral("TypSazky")).asInt()) +
                                   QLatin1Char(')'));
        else
            MRodzajStawki->setText(QStringLiteral("Rodzaj stawki"));
    });
    QMenu* stav = MZap->addMenu(QStringLiteral("Vyhodnot typ"));
    stav->setObjectName(QStringLiteral("MVyhodnotTyp"));
    connect(polozka(stav, "MTrafione", QStringLiteral("Zaznacz jako trafione")), &QAction::triggered, this,
            [this] { StavPolozekClick(QStringLiteral("A")); });
    connect(polozka(stav, "MNietrafione", QStringLiteral("Zaznacz jako NIEtrafione")), &QAction::triggered, this,
            [this] { StavPolozekClick(QStringLiteral("N")); });
    // The null string stands for an undecided item, beside "A" for a hit and "N" for a miss.
    connect(polozka(stav, "MNierozegrane", QStringLiteral("Zaznacz jako nierozegrane")), &QAction::triggered, this,
            [this] { StavPolozekClick(QString()); });
    MZap->addSeparator();
    connect(polozka(MZap, "Komentktipu1", QStringLiteral("Komentarz do typów")), &QAction::triggered, this,
            [this] { Komentktipu1Click(); });
    MPoznamka = polozka(MZap, "MPoznamka", QStringLiteral("Notatka"), true);
    connect(MPoznamka, &QAction::toggled, this, [this](bool c) { MPoznamkaClick(c); });
    MAnaliza = polozka(MZap, "MAnaliza", QStringLiteral("Analiza spotkania"));
    connect(MAnaliza, &QAction::triggered, this, [this] { OtevriTipovaniPolozky(false); });
    MTypy = polozka(MZap, "MTypy", QStringLiteral("Typy / Typ"));
    connect(MTypy, &QAction::triggered, this, [this] { OtevriTipovaniPolozky(true); });
    connect(polozka(MZap, "MSzczegoly", QStringLiteral("Szczegóły meczu")), &QAction::triggered, this, [this] {
        if (store_->TabTiket.hasRow())
            ShowMatchOdds(Ses(), store_->TabTiket.field(QStringLiteral("KODZAPASU")).asInt(),
                          store_->TabTiket.field(QStringLiteral("KodD")).asInt());
    });
    connect(polozka(MZap, "Dalkursynazpas1", QStringLiteral("Następne kursy do spotkania")), &QAction::triggered, this,
            [this] { Dalkursynazpas1Click(); });
    MRodzajeKuponow = polozka(MZap, "MRodzajeKuponow", QStringLiteral("Rodzaje kuponów"), true);
    // Checked before the connection below, so the handler does not touch PanDruh or the store
    // during the build.
    MRodzajeKuponow->setChecked(true);
    // The panel needs both the check mark and an open ticket. With no ticket, checking the entry
    // shows nothing.
    connect(MRodzajeKuponow, &QAction::toggled, this, [this](bool c) { PanDruh->setVisible(c && store_->KodTiketu() > 0); });
    MZap->addSeparator();
    QMenu* radit = MZap->addMenu(QStringLiteral("Ustawiać według"));
    auto* skupina = new QActionGroup(this);
    MRaditZapasy = polozka(radit, "MRaditZapasy", QStringLiteral("Szereguj według numerów"), true);
    MRaditVlozeni = polozka(radit, "MRaditVlozeni", QStringLiteral("Szereguj według daty włożenia"), true);
    MRaditKurs = polozka(radit, "MRaditKurs", QStringLiteral("Szereguj według kursów"), true);
    MRaditDatum = polozka(radit, "MRaditDatum", QStringLiteral("Szereguj według daty"), true);
    int i = 0;
    // The position in this list is the number handed to RaditClick: MRaditKurs is third, passes 2
    // and so selects the index IKurs. Reordering the list means reordering the index names there
    // as well.
    for (QAction* a : {MRaditZapasy, MRaditVlozeni, MRaditKurs, MRaditDatum}) {
        skupina->addAction(a);
        const int jak = i++;
        connect(a, &QAction::triggered, this, [this, jak] { RaditClick(jak == 0 ? 0 : jak == 1 ? 1 : jak == 2 ? 2 : 3); });
    }
    // setChecked emits toggled but not triggered, so this only moves the mark and leaves the
    // table's index alone.
    MRaditZapasy->setChecked(true);
    QMenu* pokaz = MZap->addMenu(QStringLiteral("Pokaż"));
    MKody = polozka(pokaz, "MKody", QStringLiteral("Pokaż numer spotkania"), true);
    MDatVis = polozka(pokaz, "MDatVis", QStringLiteral("Pokaż date"), true);
    MCasVis = polozka(pokaz, "MCasVis", QStringLiteral("Pokaż czas"), true);
    MZobrProgn = polozka(pokaz, "MZobrProgn", QStringLiteral("Pokazać przewidywania"), true);
    MZobrTypSazky = polozka(pokaz, "MZobrTypSazky", QStringLiteral("Pokaż rodzaj stawki"), true);
    MKody->setChecked(true);
    MDatVis->setChecked(true);
    // Pairs each entry with its grid column. The connections come after the two initial check
    // marks, so building the menu hides or shows no column; only later toggles reach
    // ZobrazSloupec.
    const std::pair<QAction*, int> sloupce[] = {{MKody, 1}, {MDatVis, 2}, {MCasVis, 3}, {MZobrProgn, 12}, {MZobrTypSazky, 13}};
    for (const auto& [a, sloupec] : sloupce) {
        const int c = sloupec;
        connect(a, &QAction::toggled, this, [this, c](bool on) { ZobrazSloupec(c, on); });
    }
    MPoznamkaTiket = polozka(MZap, "MPoznamkaTiket", QStringLiteral("Notatka do kuponu"), true);
    connect(MPoznamkaTiket, &QAction::toggled, this, [this](bool c) { MPoznamkaTiketClick(c); });
    MPoznamky = polozka(MZap, "MPoznamky", QStringLiteral("Notatka w spisie kuponów"), true);
    connect(MPoznamky, &QAction::toggled, this, [this] { MPoznamkyClick(); });
    QMenu* dvojklik = MZap->addMenu(QStringLiteral("Otwórz podwójnym kliknięciem"));
    auto* dk = new QActionGroup(this);
    MOtevritKurzy = polozka(dvojklik, "MOtevritKurzy", QStringLiteral("Następne kursy do spotkania"), true);
    MOtevritPorovnani = polozka(dvojklik, "MOtevritPorovnani", QStringLiteral("Porównanie kursu"), true);
    MOtevritTipovani = polozka(dvojklik, "MOtevritTipovani", QStringLiteral("Okno typowanie"), true);
    for (QAction* a : {MOtevritKurzy, MOtevritPorovnani, MOtevritTipovani})
        dk->addAction(a);
    // The group is exclusive, so one of the three targets is checked from here on. MriDblClick
    // tests the other two and treats this one as what remains.
    MOtevritPorovnani->setChecked(true);
    MZap->addSeparator();
    connect(polozka(MZap, "Vyhodnotittikety1", QStringLiteral("Podlicz wszystkie kupony")), &QAction::triggered, this,
            [this] { Vyhodnotittikety1Click(); });

    connect(SpeedButton15, &QToolButton::pressed, this, [this] {
        MZap->popup(SpeedButton15->mapToGlobal(QPoint(0, SpeedButton15->height())));
        // The open popup takes over the mouse and the button may miss the release, so it is raised
        // by hand.
        SpeedButton15->setDown(false);
    });

    // "Przeglądaj": the totals windows and the series statistics.
    MenuSez = new QMenu(this);
    MenuSez->setObjectName(QStringLiteral("MenuSez"));
    // The entries for the totals windows are checkable because they mirror a window: checking
    // opens it, unchecking closes it.
    BDnes = polozka(MenuSez, "BDnes", QStringLiteral("Dzisiaj"), true);
    connect(BDnes, &QAction::toggled, this, [this](bool c) { NastavBDnes(c); });
    BCelkem = polozka(MenuSez, "BCelkem", QStringLiteral("W sumie"), true);
    BCelkem->setEnabled(FormFactoryRegistered(TikCelkemFormNumber));
    connect(BCelkem, &QAction::toggled, this, [this](bool c) { BCelkemClick(c); });
    BVse = polozka(MenuSez, "BVse", QStringLiteral("Wsz."), true);
    BVse->setEnabled(FormFactoryRegistered(TikVsechnyFormNumber));
    connect(BVse, &QAction::toggled, this, [this](bool c) { BVseClick(c); });
    QAction* info = polozka(MenuSez, "MInfo", QStringLiteral("Info"));
    info->setEnabled(FormFactoryRegistered(InfoOSeriiFormNumber));
    connect(info, &QAction::triggered, this, [this] { InfoClick(); });
    // Drops on a scrolling view arrive at its viewport, not at the grid itself. Both the
    // permission and the filter must sit there for eventFilter to see them.
    Mri->viewport()->setAcceptDrops(true);
    Mri->viewport()->installEventFilter(this);
    connect(BSez, &QToolButton::clicked, this, [this] { MenuSez->popup(BSez->mapToGlobal(QPoint(0, BSez->height()))); });
}

// Handles drags over the items and typing in the note box. Drag events end here with true, so the
// grid's own drop handling never sees them; key presses are only noted and go on to the base
// class.
bool TSeznamTiketu::eventFilter(QObject* o, QEvent* e)
{
    // The items take only lines dragged from a ticket plan.
    if (o == Mri->viewport() && (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove ||
                                 e->type() == QEvent::Drop)) {
        // Enter and move events derive from QDropEvent, so one cast serves all three types.
        auto* d = static_cast<QDropEvent*>(e);
        // The source is null for a drag from another program and no TSeznamPlanu for one from
        // another widget. Both are refused.
        auto* plan = qobject_cast<TSeznamPlanu*>(d->source());
        if (!plan) {
            d->ignore();
            return true;
        }
        d->acceptProposedAction();
        // Enter and move only accept the drag; the items are added on the drop alone, one call for
        // each selected line of the plan.
        if (e->type() == QEvent::Drop)
            for (QListWidgetItem* it : plan->selectedItems()) {
                const int kod = it->data(Qt::UserRole).toInt();
                DropRadkuPlanu(it->text(), kod, plan->Plan()->VratTypKodu(kod));
            }
        return true;
    }
    // Listening to keys instead of text changes keeps the two buttons off when UkazPoznamkuZapasu
    // fills the box itself.
    if (o == Poznamka && e->type() == QEvent::KeyPress) {
        BUlozKoment->setEnabled(true);
        BZpetKoment->setEnabled(true);
    }
    return TForm::eventFilter(o, e);
}

// ActivationChange arrives both when the window gains and when it loses focus. The test lets only
// the loss through, and only while the window is still visible.
void TSeznamTiketu::changeEvent(QEvent* e)
{
    TForm::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        FormDeactivate();
}

// ---------------------------------------------------------------- series and tickets

void TSeznamTiketu::NovaSerieClick()
{
    TZadejHeslo* d = DialogHesla();
    d->Vytvarim = true;
    d->JenHeslo = false;
    d->setCaption(QStringLiteral("Seria kuponów"));
    d->ShowModal();
    // The flag is lowered as soon as the dialog closes, before the result is examined, so it is up
    // only while the dialog runs and the early return cannot leave it set.
    d->Vytvarim = false;
    // "Wstecz" leaves nothing stored: the series is written only when confirmed.
    if (!d->Vytvorit)
        return;
    // Text left in the mask counts only when MamHeslo is set; otherwise the series gets a null
    // password.
    const QString heslo = d->MamHeslo ? d->Maska->text() : QString();
    // Set before the series is created, so the store already holds the kind of the active tab at
    // that point.
    store_->AktivniDruh = AktivniDruhZalozky();
    const int kod = store_->NovaSerieTiketu(d->Nazev->text(), heslo);
    if (kod <= 0)
        return;
    // Whoever has just created the series is not asked for its password. hesloDano_ is what
    // SmazSeriiClick and the panels test, so it must be set before the jump to the new series.
    LHesla.insert(kod);
    posledniSerie_ = kod;
    hesloDano_ = true;
    NactiStrom();
    JdiNaTiket(kod, -1);
}

// Deletes only a series whose password has been given, and only after the question built by the
// store is answered with yes.
void TSeznamTiketu::SmazSeriiClick()
{
    const int kod = store_->KodSerie();
    if (kod <= 0 || !hesloDano_)
        return;
    if (MessageDlg(store_->OtazkaSmazaniSerie(kod), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    store_->SmazSerii(kod);
    posledniSerie_ = -1;
    NactiStrom();
    // The store is asked again after the deletion. If it stands on another series, that one is
    // opened with -1 for no particular ticket; otherwise the panels are hidden.
    if (store_->KodSerie() > 0)
        JdiNaTiket(store_->KodSerie(), -1);
    else
        ukazPanely(false);
}

// Adds an item in two steps: the store prepares the record and post writes it. If either step
// fails, the half-made record is dropped, and the items are reloaded in both cases.
void TSeznamTiketu::NovyTypClick()
{
    try {
        store_->PridejPolozku();
        store_->TabTiket.post();
    } catch (...) {
        // The error may come before the record was opened for editing, and then there is nothing
        // to cancel.
        if (store_->TabTiket.editing())
            store_->TabTiket.cancel();
    }
    obnovPolozky();
}

void TSeznamTiketu::SmazTypClick()
{
    try {
        if (store_->TabTiket.hasRow())
            store_->TabTiket.remove();
    } catch (...) {
    }
    obnovPolozky();
}

void TSeznamTiketu::PKodClick()
{
    QString kod;
    if (!InputQuery(QStringLiteral("Vložení zápasu na tiket"), QStringLiteral("Zadejte kód dalšího zápasu:"), kod) ||
        kod.trimmed().isEmpty())
        return;
    KodyUdalosti(kod);
}

// Looks the code up for the bookmaker of the current ticket and today's date, then puts the first
// match found on the ticket. Without an open ticket or data it does nothing.
void TSeznamTiketu::KodyUdalosti(const QString& code)
{
    if (!Ses().Data || store_->KodTiketu() <= 0)
        return;
    const int kancl = store_->TabSeznamTiketu.field(QStringLiteral("Kancelar")).asInt();
    const TNalezUdalosti n = NajdiKodUdalosti(Ses(), code, kancl, Today());
    // No match ends the command with the warning from the search. Informace below is different: it
    // is shown and the match is added all the same.
    if (n.Zapasy.empty()) {
        MessageDlg(n.Varovani, mtWarning, {mbOK});
        return;
    }
    if (!n.Informace.isEmpty())
        MessageDlg(n.Informace, mtInformation, {mbOK});
    TSazkaNaTiket s;
    if (!SazkaZapasu(Ses(), n.Zapasy.front().first, n.Zapasy.front().second, s))
        return;
    PridejZapasT(s.Datum, s.Cas, s.Soutez, s.Domaci, s.Hoste, s.Tip, s.Kurs, s.KodZapasu, s.KodD, s.KodH, s.TypKursu);
}

// Called once for each dropped line. Exceptions stop here, so one bad line does not keep
// eventFilter from adding the rest, and none passes through Qt's event handling, which does not
// support that.
void TSeznamTiketu::DropRadkuPlanu(const QString& radek, int zapas, int typ)
{
    try {
        TSazkaNaTiket s;
        if (!SazkaZRadkuPlanu(Ses(), radek, zapas, typ, s)) {
            MessageDlg(QStringLiteral("Zápas %1 již v databázi není; na tiket nebylo nic vloženo.").arg(zapas), mtWarning,
                       {mbOK});
            return;
        }
        PridejZapasT(s.Datum, s.Cas, s.Soutez, s.Domaci, s.Hoste, s.Tip, s.Kurs, s.KodZapasu, s.KodD, s.KodH, s.TypKursu);
    } catch (...) {
    }
}

void TSeznamTiketu::PodliczClick()
{
    ukazZprava(TlDopln(*store_));
    obnovPolozky();
    obnovUzelTiketu();
}

// down means the list of tickets. The mode is stored before the panels are switched; then only the
// side now in view is brought up to date, the list by a refresh and the ticket by ZmenaTiketu.
void TSeznamTiketu::BSeznamClick(bool down)
{
    store_->RezimSeznam = down;
    ukazPanely(hesloDano_);
    if (down)
        MrizkaTiketu->refresh();
    else
        ZmenaTiketu();
}

void TSeznamTiketu::ZobrSClick(bool down) { PanSer->setVisible(down); }

void TSeznamTiketu::TrafionyClick()
{
    Trafiony(*store_);
    // The result is saved before the refresh, so the list is redrawn from a stored record and not
    // from a pending one.
    ulozTiket();
    MrizkaTiketu->refresh();
}

void TSeznamTiketu::NietrafionyClick()
{
    Nietrafiony(*store_);
    ulozTiket();
    MrizkaTiketu->refresh();
}

void TSeznamTiketu::Shape1MouseDown()
{
    const auto kurzy = NejlepsiKurzy(*store_);
    MessageDlg(NejlepsiKurzyText(kurzy), mtInformation, {mbOK});
}

// ---------------------------------------------------------------- memory copy

void TSeznamTiketu::ZapiszClick() { Pamet = UlozDoPameti(*store_); }

// Counterpart of ZapiszClick, which fills Pamet. The copy may refer to a ticket that has been
// deleted since, so a result of zero or less is reported and nothing is moved.
void TSeznamTiketu::WybierzClick()
{
    if (!Pamet.Ulozen) {
        MessageDlg(QStringLiteral("Do paměti nebyl uložen žádný tiket."), mtWarning, {mbOK});
        return;
    }
    if (MessageDlg(OtazkaVlozeniZPameti(Pamet), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const int novy = VlozZPameti(*store_, Pamet);
    if (novy <= 0) {
        MessageDlg(QStringLiteral("Tiket uložený do paměti již neexistuje; nic nebylo vloženo."), mtWarning, {mbOK});
        return;
    }
    // The new position goes into the settings before the tree is rebuilt, so settings and tree
    // already agree when the jump to the new ticket follows.
    Ses().Settings.TikSer = store_->KodSerie();
    Ses().Settings.TikTik = novy;
    NactiStrom();
    JdiNaTiket(store_->KodSerie(), novy);
}

// ---------------------------------------------------------------- kind tab buttons

void TSeznamTiketu::OtevriKombinator(int druh)
{
    // A closed item table counts as empty, so the checks below refuse it for the kinds that need
    // matches.
    const int polozek = store_->TabTiket.active() ? store_->TabTiket.recordCount() : 0;
    // This kind takes exactly two items: one or three are refused. DruhFalc below sets only a
    // lower limit, so three pass there.
    if (druh == DruhSift && polozek != 2) {
        MessageDlg(QStringLiteral("Na šiftu musí být DVA zápasy !"), mtWarning, {mbOK});
        return;
    }
    if (druh == DruhFalc && polozek < 2) {
        MessageDlg(QStringLiteral("Na falcu musí být minimálně DVA zápasy !"), mtWarning, {mbOK});
        return;
    }
    // The window receives just the ticket's code and some flags. For these three kinds pending
    // changes of the ticket are therefore stored before it opens.
    if (druh == DruhKombinator || druh == DruhMaxiKombi || druh == DruhRozpis)
        ulozTiket();
    auto* k = EnsureFormAs<TKombinatorOkno>(KombinatorFormNumber);
    if (!k)
        return;
    // All the flags are assigned on each call, since the window may still be open from another
    // kind. For DruhKombinator all five come out false, which clears a Sift left from before.
    k->CisloTiketu = store_->KodTiketu();
    k->Maxik = druh == DruhMaxiKombi;
    k->Rozpis = druh == DruhRozpis;
    k->Sift = druh == DruhSift;
    k->SuperSift = druh == DruhSuperSift;
    k->Falc = druh == DruhFalc;
    // The pointer is of the window's interface type, so showing it needs a cast across to QWidget.
    if (auto* w = dynamic_cast<QWidget*>(k)) {
        w->show();
        w->raise();
    }
    // Comes last because it takes no arguments: the ticket and the kind must already be in the
    // fields.
    k->Aktivuj();
}

// Changes made while nastavuji_ is set are not written back to the settings.
void TSeznamTiketu::SerVyhraChange(int hodnota)
{
    if (!nastavuji_)
        Ses().Settings.Vyhra = hodnota;
}

// ---------------------------------------------------------------- evaluation of all tickets

void TSeznamTiketu::Vyhodnotittikety1Click()
{
    TVyhodnoceniVsech v;
    SetWaitCursor();
    v = VyhodnotVsechnyTikety(Ses(), systemy_.get());
    // The normal cursor returns before the message box, so the user does not have to answer it
    // under a wait cursor.
    SetDefaultCursor();
    // The lists are refreshed whether or not the evaluation went through.
    store_->TabSeznamTiketu.refresh();
    // The evaluation covers more than the open ticket, so the items, the tree and the totals are
    // all rebuilt, not just the current row.
    obnovPolozky();
    NactiStrom();
    UkazSoucty();
    MessageDlg(v.Zprava, v.Ok ? mtInformation : mtError, {mbOK});
}

// ---------------------------------------------------------------- sort order and columns

void TSeznamTiketu::RaditClick(int jak)
{
    // jak must be 0 to 3, because it also indexes the table of index names directly. For example,
    // 2 checks MRaditKurs and picks IKurs.
    QAction* a = jak == 1 ? MRaditVlozeni : jak == 2 ? MRaditKurs : jak == 3 ? MRaditDatum : MRaditZapasy;
    // Keeps the menu in step when the call does not come from it. setChecked emits no triggered
    // signal, so this does not call the method again.
    a->setChecked(true);
    static const char* const indexy[] = {"ITiket", "ITike", "IKurs", "ICas"};
    // KalkTiket is off only for the change of index. It must be back on before NastavZapasyTiketu
    // runs.
    store_->KalkTiket = false;
    store_->TabTiket.setIndexName(QString::fromLatin1(indexy[jak]));
    store_->KalkTiket = true;
    NastavZapasyTiketu();
}

void TSeznamTiketu::ZobrazSloupec(int sloupec, bool zobrazit)
{
    Mri->setColumnHidden(sloupec, !zobrazit);
}

// Loading and saving both name the store anew, so each uses the file that souborSloupcu gives at
// that moment. The section name has to stay the same in both, or saved widths would not be found
// again.
void TSeznamTiketu::NactiSirkySloupcu()
{
    Mri->setColumnsStore(souborSloupcu(), QStringLiteral("Coupons"));
    Mri->loadColumns();
}

void TSeznamTiketu::UlozSirkySloupcu()
{
    Mri->setColumnsStore(souborSloupcu(), QStringLiteral("Coupons"));
    Mri->saveColumns();
}

// ---------------------------------------------------------------- group marks

void TSeznamTiketu::OznPismenoExit()
{
    const QString t = OznPismeno->text();
    // Keeps one capital letter: "bc" becomes "B", and an empty box stays empty.
    OznPismeno->setText(t.left(1).toUpper());
}

// Moves the group letter by o steps and stops at the ends. "c" with 1 gives "D"; "Z" with 1 stays
// "Z". Anything other than a single character starts again at "A".
void TSeznamTiketu::PosunPismeno(int o)
{
    const QString t = OznPismeno->text();
    if (t.size() != 1) {
        OznPismeno->setText(QStringLiteral("A"));
        return;
    }
    const int c = std::clamp(int(t.at(0).toUpper().unicode()) + o, int('A'), int('Z'));
    OznPismeno->setText(QString(QChar(c)));
}

// The group is asked for first, then the selection is read, so an empty selection ends the command
// after the question. An empty code that was confirmed is passed on as it is.
void TSeznamTiketu::MDoSkupinyClick()
{
    QString skupina;
    if (!InputQuery(QStringLiteral("Kód skupiny"), QStringLiteral("Zadejte kód skupiny, kam se mají označené zápasy přesunout"),
                    skupina))
        return;
    const std::vector<int> kody = VybranePolozky(false);
    if (kody.empty())
        return;
    PresunDoSkupiny(*store_, kody, skupina);
    obnovPolozky();
}

void TSeznamTiketu::Vymazatoznaenskupinuzpas1Click()
{
    // The grid is cut off from the table and KalkTiket is off while the marks are removed. Both
    // must be restored before obnovPolozky, which is to work on a live grid. Afterwards the table
    // and the grid are both set to the first item.
    Mri->disableControls();
    store_->KalkTiket = false;
    SmazZnackySkupin(*store_);
    store_->KalkTiket = true;
    Mri->enableControls();
    obnovPolozky();
    store_->TabTiket.first();
    Mri->sync();
}

void TSeznamTiketu::BSkupinyClick()
{
    const int tiket = store_->KodTiketu();
    if (tiket <= 0)
        return;
    auto* d = new TFUdelatKombinace(this);
    d->Tik = tiket;
    // Selected items are marked before the dialog opens, so it already finds them marked. With no
    // selection the existing marks are left alone.
    const std::vector<int> kody = VybranePolozky(false);
    if (!kody.empty())
        OznacKOdeslani(*store_, kody);
    d->ShowModal();
    obnovPolozky();
}

// ---------------------------------------------------------------- tips, states, swap

void TSeznamTiketu::MTip1Click(const QString& tip)
{
    const std::vector<int> kody = VybranePolozky(false);
    if (kody.empty())
        return;
    NastavTipPolozek(*store_, kody, tip);
    obnovPolozky();
}

// Sets the state on the selected items and then carries the result upwards: the ticket is
// recalculated first, and only then are its items and its node in the tree redrawn.
void TSeznamTiketu::StavPolozekClick(const QString& stav)
{
    const std::vector<int> kody = VybranePolozky(false);
    if (kody.empty())
        return;
    NastavStavPolozek(*store_, kody, stav);
    // The leading :: names the free function, even where the class has a member of the same name.
    ukazZprava(::SpoctiTiket(*store_, true));
    obnovPolozky();
    obnovUzelTiketu();
}

void TSeznamTiketu::Prohoditdomcxhost1Click()
{
    try {
        ProhodDomaciHoste(*store_);
    } catch (const zdb::DbError& e) {
        // The pending edit is cancelled before the message appears. The message box runs its own
        // event loop, and the table should not be left in editing during it.
        if (store_->TabTiket.editing())
            store_->TabTiket.cancel();
        MessageDlg(e.message(), mtError, {mbOK});
    }
    obnovPolozky();
}

void TSeznamTiketu::MRodzajStawkiClick()
{
    if (!store_->TabTiket.active() || !store_->TabTiket.hasRow())
        return;
    TFTypKursu typy(this);
    typy.ShowModal();
    // Zero or less means the dialog was closed without a choice, and the item keeps its bet type.
    if (typy.Vybrano <= 0)
        return;
    try {
        // Saved at once, so the ticket's sums follow the new odds.
        if (ZmenTypSazky(*store_, typy.Vybrano))
            store_->TabTiket.post();
    } catch (const zdb::DbError& e) {
        if (store_->TabTiket.editing())
            store_->TabTiket.cancel();
        MessageDlg(e.message(), mtError, {mbOK});
    }
    obnovPolozky();
}

// ---------------------------------------------------------------- comments and notes

void TSeznamTiketu::Komentktipu1Click()
{
    if (!store_->TabTiket.active() || !store_->TabTiket.hasRow())
        return;
    const TKomentarTipu k = KomentarKTipu(Ses(), store_->TabTiket);
    if (!k.Ok)
        return;
    if (TFZapisTipu* w = OknoZapisuTipu(true)) {
        w->Zobraz(k.Zapas, k.U, k.Hodn, k.Tip, k.Koment, k.NeOdeslat);
        w->show();
    }
    vypocty_.clear();
    Mri->viewport()->update();
}

void TSeznamTiketu::MPoznamkaClick(bool checked)
{
    TBPoznamka->setVisible(checked);
    if (checked)
        UkazPoznamkuZapasu();
}

// Shows the note of the current item's match. The box is emptied and the buttons disabled before
// any test, so an early return leaves an empty box and not the note of the previous match.
void TSeznamTiketu::UkazPoznamkuZapasu()
{
    TBPoznamka->setVisible(MPoznamka->isChecked());
    Poznamka->clear();
    BUlozKoment->setEnabled(false);
    BZpetKoment->setEnabled(false);
    if (!MPoznamka->isChecked() || !store_->TabTiket.hasRow() || !Ses().Data)
        return;
    // The note belongs to the match record in TabZapasy, not to the ticket item, so other items on
    // the same match show the same text. JdiNaZapas must succeed first, as the field is read from
    // the record it moves to.
    const int zapas = store_->TabTiket.field(QStringLiteral("KODZAPASU")).asInt();
    if (zapas <= 0 || !Ses().Data->JdiNaZapas(zapas))
        return;
    TVyslTenis sety;
    QString text;
    int misto = 0;
    ReadMatchBlob(Ses().Data->TabZapasy.field(QStringLiteral("Koment")), sety, text, misto);
    Poznamka->setPlainText(text);
}

// Writes the typed note into the match record. The code of the match is taken from the current
// item and looked up again, because TabZapasy may have been moved since the note was shown.
void TSeznamTiketu::BUlozKomentClick()
{
    try {
        const int zapas = store_->TabTiket.field(QStringLiteral("KODZAPASU")).asInt();
        if (zapas > 0 && Ses().Data && Ses().Data->JdiNaZapas(zapas)) {
            zdb::Table& z = Ses().Data->TabZapasy;
            TVyslTenis sety;
            QString stary;
            int misto = 0;
            // One field holds the set results, the note and misto together. It is read first so
            // that the other two go back unchanged; writing the text alone would lose them.
            ReadMatchBlob(z.field(QStringLiteral("Koment")), sety, stary, misto);
            z.edit();
            WriteMatchBlob(z.field(QStringLiteral("Koment")), sety, Poznamka->toPlainText(), misto);
            z.post();
        }
    } catch (...) {
        if (Ses().Data && Ses().Data->TabZapasy.editing())
            Ses().Data->TabZapasy.cancel();
    }
    BUlozKoment->setEnabled(false);
    BZpetKoment->setEnabled(false);
}

// Reading the stored note again discards what was typed and switches both buttons off.
void TSeznamTiketu::BZpetKomentClick() { UkazPoznamkuZapasu(); }

// The note of the ticket shows only for an open ticket in a series whose password has been given;
// the check mark alone is not enough.
void TSeznamTiketu::MPoznamkaTiketClick(bool checked)
{
    PZaTiketem->setVisible(checked && store_->KodTiketu() > 0 && hesloDano_);
}

void TSeznamTiketu::MPoznamkyClick() { NactiStrom(); }

void TSeznamTiketu::TUVseClick()
{
    NactiStrom();
    // The tree has just been rebuilt, so its first branch is opened again here.
    if (Strom->topLevelItemCount() > 0)
        Strom->topLevelItem(0)->setExpanded(true);
    store_->ObnovPolozky();
    Mri->refresh();
}

// ---------------------------------------------------------------- other windows

void TSeznamTiketu::Dalkursynazpas1Click()
{
    if (!store_->TabTiket.hasRow())
        return;
    QWidget* w = EnsureForm(JednaKancelarFormNumber);
    if (!w)
        return;
    // The window is reached through two separate interfaces. The bookmaker is set before
    // VypisSestavu runs, and so are the match and the home team, because that call takes no
    // arguments.
    if (auto* j = dynamic_cast<TJednaKancelarOkno*>(w))
        j->NastavJednuSazkovku(store_->TabSeznamTiketu.field(QStringLiteral("Kancelar")).asInt());
    if (auto* v = dynamic_cast<TViceKursuOkno*>(w)) {
        v->Zapas = store_->TabTiket.field(QStringLiteral("KODZAPASU")).asInt();
        v->DomT = store_->TabTiket.field(QStringLiteral("KodD")).asInt();
        w->show();
        v->VypisSestavu();
    }
    w->raise();
}

// Chooses the window for a double click. An item that already has a state goes to the next odds
// whatever the menu says, so one marked "A" opens them even with MOtevritTipovani checked. An
// undecided item follows the menu.
void TSeznamTiketu::MriDblClick()
{
    if (!store_->TabTiket.hasRow())
        return;
    zdb::Table& p = store_->TabTiket;
    const QString stav = p.field(QStringLiteral("STAV")).asString();
    if (!stav.isEmpty() || MOtevritKurzy->isChecked()) {
        Dalkursynazpas1Click();
        return;
    }
    if (!MOtevritTipovani->isChecked()) {
        ShowMatchOdds(Ses(), p.field(QStringLiteral("KODZAPASU")).asInt(), p.field(QStringLiteral("KodD")).asInt());
        return;
    }
    const int druh = AktivniDruhZalozky();
    // For these two kinds an item without a group mark gets one before the tipping window opens.
    // An existing mark is kept.
    if ((druh == DruhMaxiKombi || druh == DruhKatalog) && p.field(QStringLiteral("OznaceniZap")).asString().trimmed().isEmpty()) {
        try {
            p.edit();
            // The mark is the chosen letter or the next number of the kind's own counter. Only the
            // branch taken moves its counter: with SkupinaMKomb at 3 the item gets 3 and the
            // counter goes to 4.
            p.field(QStringLiteral("OznaceniZap"))
                .setString(druh == DruhMaxiKombi && Ses().Settings.UkazKombPismeno
                               ? OznPismeno->text()
                               : TwoDigitText(QString::number(druh == DruhMaxiKombi ? Znacky.SkupinaMKomb++
                                                                                     : Znacky.SkupinaRozpisy++)));
            p.post();
        } catch (...) {
            if (p.editing())
                p.cancel();
        }
        obnovPolozky();
    }
    OtevriTipovaniPolozky(false);
}

// Opens the tipping window on the item's match and returns false when that cannot be done. Typ
// selects the page with the tip, where the window has one; otherwise the page StrSouperi is shown.
bool TSeznamTiketu::OtevriTipovaniPolozky(bool Typ)
{
    zdb::Table& p = store_->TabTiket;
    if (!Ses().Data || !p.active() || !p.hasRow() || !FormFactoryRegistered(TipovaniFormNumber))
        return false;
    const int zapas = p.field(QStringLiteral("KODZAPASU")).asInt();
    // The item's own competition is only the fallback. When the match is still in the database,
    // its record decides.
    int soutez = p.field(QStringLiteral("SOUTEZ")).asInt();
    if (zapas > 0 && Ses().Data->JdiNaZapas(zapas))
        soutez = Ses().Data->TabZapasy.field(QStringLiteral("Soutez")).asInt();
    // Special offers (a negative code) and items without a competition have no tipping window.
    if (soutez <= 0)
        return false;
    TTipovani* t = OtevriTipovani(TipovaniFormNumber, Ses().Data->SoutPom, soutez, zapas, true);
    if (!t)
        return false;
    QWidget* stranka = Typ && t->StrTip ? static_cast<QWidget*>(t->StrTip) : t->StrSouperi;
    t->Stranky->setCurrentWidget(stranka);
    // JdiNaurceny takes no argument, so the target match has to be set before the call.
    t->JdiNa = zapas;
    t->JdiNaurceny();
    t->raise();
    return true;
}

// ---------------------------------------------------------------- plan, chart, totals, statistics

void TSeznamTiketu::ProjektKuponuClick()
{
    auto* plan = new TFTiket;
    plan->Show();
}

void TSeznamTiketu::ZobrazGraf()
{
    // The window is created first because the date range and its check box are read from its own
    // controls.
    auto* g = dynamic_cast<TFGrafTiketu*>(EnsureForm(GrafTiketuFormNumber));
    if (!g || !Ses().Data)
        return;
    const int serie = store_->KodSerie();
    const std::vector<TBodGrafu> body =
        BodyGrafu(Ses(), serie, g->CBOmez->isChecked(), ztext::dateToDay(g->OdD->date()),
                  ztext::dateToDay(g->DoD->date()));
    // Stays empty when the series is not found, and the chart is drawn without a name.
    QString nazev;
    if (store_->TSer.findKey({serie}))
        nazev = store_->TSer.field(QStringLiteral("Nazev")).asString();
    g->Zobraz(body, nazev);
}

namespace {

// Beside the ticket window: at its right edge, at its top or under the other totals window
// that stands there.
void umistiVedle(QWidget* okno, QWidget* seznam, QWidget* druhe, bool jenLevy)
{
    const QRect r = seznam->frameGeometry();
    int top = okno->frameGeometry().top();
    // With jenLevy the window keeps its own height on the screen and moves only sideways.
    if (!jenLevy) {
        top = r.top();
        // Two windows at the same top would overlap, so this one goes below. If the other starts
        // at 100 and is 200 high, its bottom() is 299 and this one starts at 300.
        if (druhe && druhe->isVisible() && druhe->frameGeometry().top() == r.top())
            top = druhe->frameGeometry().bottom() + 1;
    }
    okno->move(r.left() + r.width(), top);
}

}  // namespace

// Opening and closing both hang on the check mark. Unchecking asks only for an existing window, so
// none is created just to be closed. UkazSoucty comes last, when the window is there to take the
// sums.
void TSeznamTiketu::BCelkemClick(bool checked)
{
    if (!checked) {
        if (QWidget* c = ExistingForm(TikCelkemFormNumber))
            c->close();
        return;
    }
    auto* c = dynamic_cast<TTikSoucty*>(EnsureForm(TikCelkemFormNumber));
    if (!c)
        return;
    c->Show();
    umistiVedle(c, this, findChild<TDnesni*>(), false);
    UkazSoucty();
}

void TSeznamTiketu::BVseClick(bool checked)
{
    if (!checked) {
        if (QWidget* v = ExistingForm(TikVsechnyFormNumber))
            v->close();
        return;
    }
    auto* v = dynamic_cast<TTikSoucty*>(EnsureForm(TikVsechnyFormNumber));
    if (!v)
        return;
    v->Show();
    // Unlike BCelkemClick, this passes no neighbour and asks for the sideways move alone.
    umistiVedle(v, this, nullptr, true);
    UkazSoucty();
}

void TSeznamTiketu::InfoClick()
{
    auto* i = dynamic_cast<TInfoOSerii*>(EnsureForm(InfoOSeriiFormNumber));
    if (!i)
        return;
    i->Show();
    i->SpoctiStatistiku();
}
