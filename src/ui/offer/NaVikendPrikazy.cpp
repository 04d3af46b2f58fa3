// The offer grid as the door to the rest of the program: a selected row drives the main
// window, the odds windows and the panels; a drag or double click puts the match on a ticket;
// keys and the tip menu write the user's tip; the grid's menu removes, hides and deletes rows
// and opens the windows of other subsystems on the row's match.
#include "ui/offer/NaVikend.h"

#include "domain/offer/NaVikendBarvy.h"
#include "domain/offer/NaVikendRadky.h"
#include "domain/tickets/TicketEvaluation.h"
#include "domain/tips/Uspprog.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/Changes.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "store/WebText.h"
#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "ui/common/TiketZapas.h"
#include "ui/exchange/ExchangeWindows.h"
#include "ui/filters/FilterWindows.h"
#include "ui/odds/OddsOpeners.h"
#include "ui/odds/OddsWindows.h"
#include "ui/series/SeriesWindows.h"
#include "ui/standings/Krizova.h"
#include "ui/tennis/TennisWindows.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/tips/JakKoncilKurs.h"
#include "ui/tips/TipWindows.h"
#include "ui/tips/Uspprog.h"
#include "ui/tips/uZapisTipu.h"
#include "ui/tips/zebrTipu.h"
#include "ui/web/WebWindows.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QScrollBar>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace S = SloupecNabidky;
// Builds the commands of the offer grid and carries them out. vytvorPrikazy extends the menu and
// hooks the grid's events; the handlers find their row through bunkaPod or the current cell, load
// its match with radekTipVse and act on it. Two mouse positions are shared: TedMysX and TedMysY
// from the last press serve double clicks, MX and MY from the last move serve the menu and single
// clicks. Grid row 0 is the header and row n is model row n - 1. Heading rows have Pom "1" and the
// negated competition code in KodZapasu, match rows have Pom "2".
constexpr int SlDetail = 35, SlKolikratA = 56, SlPlusMinus = 57;

// Holds the wait cursor for the life of a scope, so early returns and exceptions put the normal
// cursor back as well.
struct Cekej {
    Cekej() { SetWaitCursor(); }
    ~Cekej() { SetDefaultCursor(); }
};

// The action belongs to the menu that adds it, so callers keep the pointer but do not delete it.
QAction* polozka(QMenu* m, const char* jmeno, const QString& text, bool zaskrtavaci = false)
{
    QAction* a = m->addAction(text);
    a->setObjectName(QString::fromLatin1(jmeno));
    a->setCheckable(zaskrtavaci);
    return a;
}

// A window of another subsystem: the command stays disabled while no factory makes it.
void povolOkno(QAction* a, int cislo, const QString& chybi)
{
    // The factory is looked up on each call. PMenuPopup calls this whenever the menu opens, so a
    // factory registered later takes effect at the next opening.
    const bool je = FormFactoryRegistered(cislo);
    a->setEnabled(je);
    a->setToolTip(je ? QString() : chybi);
}

TNavigator& nav() { return Ses().Navigator; }

void ukazOkno(QWidget* w)
{
    // Null is accepted, so callers can pass the result of EnsureForm without testing it.
    if (!w)
        return;
    // A TForm is shown through its own Show, other widgets through the plain Qt call.
    if (auto* f = dynamic_cast<TForm*>(w))
        f->Show();
    else
        w->show();
    w->raise();
}

// A competition of a sport played in tournaments opens its bracket; true when it did.
bool ukazPavouka(Session& ses, int soutez)
{
    if (!SportTournamentsOnly(ses, CompetitionSport(ses, soutez)))
        return false;
    QWidget* w = EnsureForm(PavoukFormNumber);
    // The flag is set before the window is shown, so it already holds when the window comes up.
    if (auto* p = dynamic_cast<TPavoukOkno*>(w))
        p->JeduZUvodniho = true;
    ukazOkno(w);
    return true;
}

// The tipping window on the row's match, its competition and teams loaded first.
void otevriTipovani(Session& ses, const TZapasNabidky& r)
{
    auto* t = dynamic_cast<TTipovaniOkno*>(EnsureForm(TipovaniFormNumber));
    if (!t || !ses.Data)
        return;
    TData& d = *ses.Data;
    // The index has to be chosen before findKey, which looks the competition code up in the active
    // order. A code that is not found ends the method with the tipping window left alone.
    d.SoutPom.use(QStringLiteral("IKod"));
    if (!d.SoutPom.active())
        d.SoutPom.open();
    if (!d.SoutPom.findKey({r.KodSouteze}))
        return;
    // The window gets a pointer to the session's own table, not a copy, so it stands on the
    // competition found above.
    t->TSouteze = &d.SoutPom;
    if (ses.Teams)
        ses.Teams->NactiTymy(r.KodSouteze);
    t->OtevriZUvodu(r.KodZapasu);
}

}  // namespace

// ---- construction ------------------------------------------------------------------------------

void TTipyNaVikend::vytvorPrikazy()
{
    // This method adds to controls that other code has made: the menu, the grid, the time edits,
    // the pages and the odds-changes item must exist before it runs.
    PMenu->addSeparator();
    MTipy = PMenu->addMenu(QStringLiteral("Wpisz typ na spotkanie"));
    MTipy->setObjectName(QStringLiteral("MTipy"));
    beztipu1 = polozka(MTipy, "beztipu1", QStringLiteral("- bez typu -"));
    N11 = polozka(MTipy, "N11", QStringLiteral("1"));
    N101 = polozka(MTipy, "N101", QStringLiteral("10"));
    N01 = polozka(MTipy, "N01", QStringLiteral("0"));
    N021 = polozka(MTipy, "N021", QStringLiteral("02"));
    N21 = polozka(MTipy, "N21", QStringLiteral("2"));
    N121 = polozka(MTipy, "N121", QStringLiteral("12"));
    N23 = polozka(MTipy, "N23", QStringLiteral("?"));
    // No tip is written as one space, not as an empty string. The "-" key and an empty choice in
    // CBT do the same, and OtevriKomentarTipu trims the text before it tests for a blank tip.
    const std::pair<QAction*, const char*> tipy[] = {{beztipu1, " "}, {N11, "1"},  {N101, "10"}, {N01, "0"},
                                                    {N021, "02"},    {N21, "2"},  {N121, "12"}, {N23, "?"}};
    // The handler keeps the pointer t after this local array is gone; that works because it points
    // to a string literal, which lives as long as the program.
    for (const auto& [a, t] : tipy)
        connect(a, &QAction::triggered, this, [this, t] { ZapisVasTip(QString::fromLatin1(t)); });
    MTipNaTiket = polozka(PMenu, "MTipNaTiket", QStringLiteral("Typ na kupon"));
    MDoTipu = PMenu->addMenu(QStringLiteral("Do typów"));
    MDoTipu->setObjectName(QStringLiteral("MDoTipu"));
    // An action group is exclusive by default, so checking one of the three unchecks the others;
    // TipSpolu is the starting choice.
    auto* skupina = new QActionGroup(this);
    TipZapasy = polozka(MDoTipu, "TipZapasy", QStringLiteral("Spotkania"), true);
    TipSpolu = polozka(MDoTipu, "TipSpolu", QStringLiteral("Razem"), true);
    TipTip = polozka(MDoTipu, "TipTip", QStringLiteral("Typ"), true);
    for (QAction* a : {TipZapasy, TipSpolu, TipTip})
        skupina->addAction(a);
    TipSpolu->setChecked(true);
    Komentktipu1 = polozka(PMenu, "Komentktipu1", QStringLiteral("Komentarz do typów"));
    MPoznamka = polozka(PMenu, "MPoznamka", QStringLiteral("Notatka do spotkania"), true);
    Jakkoniltentotipkurs1 = polozka(PMenu, "Jakkoniltentotipkurs1", QStringLiteral("Jak wchodził ten typ/kurs"));
    PMenu->addSeparator();
    abulkasoute1 = polozka(PMenu, "abulkasoute1", QStringLiteral("Tabelka rozgrywki"));
    Kovtabulka1 = polozka(PMenu, "Kovtabulka1", QStringLiteral("Tabelka krzyżowa"));
    Srie1 = polozka(PMenu, "Srie1", QStringLiteral("Serie"));
    ikety1 = polozka(PMenu, "ikety1", QStringLiteral("Kupony"));
    ipyzwebu1 = polozka(PMenu, "ipyzwebu1", QStringLiteral("Typy z webu"));
    Nejastjitipovan1 = polozka(PMenu, "Nejastjitipovan1", QStringLiteral("Najczęściej typowane "));
    MOdkazInt = PMenu->addMenu(QStringLiteral("Odnośnik do Internetu"));
    MOdkazInt->setObjectName(QStringLiteral("MOdkazInt"));
    Domc1 = polozka(MOdkazInt, "Domc1", QStringLiteral("Gospod."));
    Host1 = polozka(MOdkazInt, "Host1", QStringLiteral("Goście"));
    Sout1 = polozka(MOdkazInt, "Sout1", QStringLiteral("Rozgrywka"));
    PMenu->addSeparator();
    Vymazatvybran1 = polozka(PMenu, "Vymazatvybran1", QStringLiteral("Usuń zaznaczone"));
    VymazatNEvybran1 = polozka(PMenu, "VymazatNEvybran1", QStringLiteral("Usuń NIEoznaczone"));
    MVymazat = polozka(PMenu, "MVymazat", QStringLiteral("Usuń spotkanie"));
    isk1 = polozka(PMenu, "isk1", QStringLiteral("Druk"));
    MKonecnySpecial = polozka(PMenu, "MKonecnySpecial", QStringLiteral("Wynik końcowy u kursu specjalnego"), true);
    MDveOkna = polozka(PMenu, "MDveOkna", QStringLiteral("2 okna Typ"), true);
    MDveOkna->setVisible(false);
    // "Ze wszystkich sp.b." beside the two items of the odds-changes menu.
    if (QActionGroup* g = MZVybraneK->actionGroup()) {
        // When the existing item's parent is a menu, the new item goes into it; otherwise the
        // action is owned by this window. The name and the checkable state are set again below for
        // that second case, which does not pass through polozka.
        auto* zmeny = qobject_cast<QMenu*>(MZVybraneK->parent());
        MZeVsechK = zmeny ? polozka(zmeny, "MZeVsechK", QStringLiteral("Ze wszystkich sp.b."), true)
                          : new QAction(QStringLiteral("Ze wszystkich sp.b."), this);
        MZeVsechK->setObjectName(QStringLiteral("MZeVsechK"));
        MZeVsechK->setCheckable(true);
        g->addAction(MZeVsechK);
        // The new item is checked when neither of the other two is, so the group starts with a
        // choice.
        if (!MZVybraneK->isChecked() && !MZKombi->isChecked())
            MZeVsechK->setChecked(true);
        connect(MZeVsechK, &QAction::triggered, this, [this] { MZKombiClick(); });
    }

    // The time buttons beside the time edits, the filter summary.
    SpeedButton10 = new QToolButton(CasOd->parentWidget());
    SpeedButton10->setObjectName(QStringLiteral("SpeedButton10"));
    SpeedButton10->setText(QStringLiteral("0"));
    SpeedButton10->setToolTip(QStringLiteral("Od północy"));
    SpeedButton11 = new QToolButton(CasDo->parentWidget());
    SpeedButton11->setObjectName(QStringLiteral("SpeedButton11"));
    SpeedButton11->setText(QStringLiteral("24"));
    SpeedButton11->setToolTip(QStringLiteral("Do północy"));
    // The time edits sit in rows of the first page; each button goes right after its edit.
    for (QLayout* l : TabSheet1->findChildren<QLayout*>())
        if (auto* h = qobject_cast<QHBoxLayout*>(l)) {
            // Each index is looked up just before its insertion, so the method also works when
            // both edits share one row. With CasOd at 0 and CasDo at 1, the first button goes to
            // 1, CasDo moves to 2 and its button goes to 3.
            if (h->indexOf(CasOd) >= 0)
                h->insertWidget(h->indexOf(CasOd) + 1, SpeedButton10);
            if (h->indexOf(CasDo) >= 0)
                h->insertWidget(h->indexOf(CasDo) + 1, SpeedButton11);
        }
    LMDButton8 = new QPushButton(QStringLiteral("Filtr przejrzyście"), PageSkryt);
    LMDButton8->setObjectName(QStringLiteral("LMDButton8"));
    LMDButton8->setToolTip(QStringLiteral("Filtr przejrzyście - pokaż wszystkie dane aktualnego filtra"));
    // Goes in before the last item of the row: with four items the button takes index 3 and the
    // last item moves to 4.
    if (auto* h = qobject_cast<QHBoxLayout*>(PageSkryt->layout()))
        h->insertWidget(h->count() - 1, LMDButton8);
    LMDButton9->setText(QStringLiteral("Znieś oznaczenie ukrytych spotkań"));

    // The in-cell tip editor.
    CBT = new QComboBox(Mrizka->viewport());
    CBT->setObjectName(QStringLiteral("CBT"));
    for (const char* t : {"1", "10", "0", "02", "2", "12", "-", "?"})
        CBT->addItem(QString::fromLatin1(t));
    CBT->hide();
    // This signal comes from the user's choice and not from setCurrentIndex, so placing the editor
    // on a cell does not write a tip.
    connect(CBT, &QComboBox::activated, this, [this] { CBTChange(); });

    // The statistics panel follows the selection 750 ms after the last move.
    TimSum = new QTimer(this);
    TimSum->setObjectName(QStringLiteral("TimSum"));
    TimSum->setSingleShot(true);
    TimSum->setInterval(750);
    connect(TimSum, &QTimer::timeout, this, [this] {
        // RadekZmenen is an optional hook, tested before the call; it receives the row that is
        // current when the timer fires, not the one it was started on.
        if (RadekZmenen)
            RadekZmenen(Mrizka->row());
    });

    // The tool window "Kurs/Typ".
    JakKoncilKurs = new TForm(this);
    JakKoncilKurs->setObjectName(QStringLiteral("JakKoncilKurs"));
    JakKoncilKurs->setCaption(QStringLiteral("Kurs/Typ"));
    JakKoncilKurs->setWindowFlag(Qt::Tool);
    auto* jl = new QVBoxLayout(JakKoncilKurs);
    KursTip = new QLabel(QStringLiteral("Wyniki przy kursie"), JakKoncilKurs);
    KursTip->setObjectName(QStringLiteral("KursTip"));
    KursTip->setToolTip(QStringLiteral("Podwójnym kliknięciem otworzymy spis spotkan"));
    KursTip->setWordWrap(true);
    KursTip->installEventFilter(this);
    jl->addWidget(KursTip);
    JakKoncilKurs->resize(320, 140);

    // Commands of this window that are live now; those of windows not made stay disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{BNaTiket, LMDButton7, LMDButton9})
        w->setEnabled(true);

    // The sender matters to BDoTipuClick: this menu item can put all selected matches on the
    // ticket, while the grid as sender needs a click in an odds column.
    connect(MTipNaTiket, &QAction::triggered, this, [this] { BDoTipuClick(MTipNaTiket); });
    connect(Komentktipu1, &QAction::triggered, this, [this] { Komentktipu1Click(); });
    connect(MPoznamka, &QAction::triggered, this, [this] { MPoznamkaClick(); });
    connect(Jakkoniltentotipkurs1, &QAction::triggered, this, [this] { Jakkoniltentotipkurs1Click(); });
    connect(abulkasoute1, &QAction::triggered, this, [this] { abulkasoute1Click(); });
    connect(Kovtabulka1, &QAction::triggered, this, [this] { Kovtabulka1Click(); });
    connect(Srie1, &QAction::triggered, this, [this] { BLupaClick(); });
    connect(ikety1, &QAction::triggered, this, [this] { ikety1Click(); });
    connect(ipyzwebu1, &QAction::triggered, this, [this] { ipyzwebu1Click(); });
    connect(Nejastjitipovan1, &QAction::triggered, this, [this] { Nejastjitipovan1Click(); });
    connect(Domc1, &QAction::triggered, this, [this] { OdkazClick(1); });
    connect(Host1, &QAction::triggered, this, [this] { OdkazClick(2); });
    connect(Sout1, &QAction::triggered, this, [this] { OdkazClick(4); });
    connect(Vymazatvybran1, &QAction::triggered, this, [this] { Vymazatvybran1Click(); });
    connect(VymazatNEvybran1, &QAction::triggered, this, [this] { VymazatNEvybran1Click(); });
    connect(MVymazat, &QAction::triggered, this, [this] { MVymazatClick(); });
    connect(isk1, &QAction::triggered, this, [this] { Tisk1Click(); });
    connect(MKonecnySpecial, &QAction::triggered, this, [this] { ZobrazSloupceVysledku(); });
    connect(MDveOkna, &QAction::triggered, this, [this] { MDveOknaClick(); });
    connect(MPosledni, &QCheckBox::clicked, this, [this] { MPosledniClick(); });
    connect(Vsledky1, &QAction::triggered, this, [this] { Vsledky1Click(); });
    connect(BNaTiket, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(LMDButton7, &QPushButton::clicked, this, [this] { LMDButton7Click(); });
    connect(LMDButton8, &QPushButton::clicked, this, [this] { LMDButton8Click(); });
    connect(LMDButton9, &QPushButton::clicked, this, [this] { LMDButton9Click(); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
    connect(CBKonecny, &QCheckBox::clicked, this, [this] { CBKonecnyClick(); });
    // textEdited reports typing but not setText, which is why the two time buttons call CasZmena
    // themselves.
    for (QLineEdit* e : {CasOd, CasDo})
        connect(e, &QLineEdit::textEdited, this, [this] { CasZmena(); });
    // Unlike the user-only signals above, this one also fires when code changes the index;
    // NemenKurs lets such code do so without rearranging the columns.
    connect(SKursu_, &QComboBox::currentIndexChanged, this, [this] {
        if (!NemenKurs)
            ZobrazPodleSKursu();
    });
    connect(PMenu, &QMenu::aboutToShow, this, [this] { PMenuPopup(); });
    connect(Mrizka->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { MrizkaColumnSize(); });
    // The press on a header comes before the click that sorts, so PrvniSestupne is already set
    // when onClickSort reads it.
    connect(Mrizka->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this](int c) { MrizkaClickCell(0, c); });

    // The grid's events: the selection after the odds panel's own hook, the drag, the double
    // click and the keys.
    auto predchozi = Mrizka->onSelectCell;
    // The earlier hook is copied first and called first; replacing it without the call would cut
    // off the odds panel. If it refuses the cell through ok, MrizkaSelectCell does not run.
    Mrizka->onSelectCell = [this, predchozi](int c, int r, bool& ok) {
        if (predchozi)
            predchozi(c, r, ok);
        if (ok)
            MrizkaSelectCell(c, r, ok);
    };
    // MrizkaXStartDrag fills DraggedMatch, so it has to succeed before the drag data is made from
    // its code. A press that did not allow dragging, or a row without a match, yields no data.
    Mrizka->onStartDrag = [this](int, int) -> QMimeData* {
        if (!MuzeTahnout || !MrizkaXStartDrag())
            return nullptr;
        return DraggedMatchMime(DraggedMatch.Kod);
    };
    Mrizka->onDblClickCell = [this](int, int) { BDoTipuClick(Mrizka); };
    // The flag is used up by one sort, so the next click on the same column follows the grid's own
    // direction.
    Mrizka->onClickSort = [this](int, GridSortDirection& smer) {
        if (PrvniSestupne)
            smer = GridSortDirection::Descending;
        PrvniSestupne = false;
    };
    // One key event feeds both handlers. The key press stands left of the ||, so it runs even when
    // the key down has consumed the key. Enter moves the cell in MrizkaXKeyDown and then, as a
    // line-end character, reaches BDoTipuClick through MrizkaXKeyPress.
    Mrizka->onKeyDown = [this](QKeyEvent* e) {
        bool spotrebovano = MrizkaXKeyDown(e->key(), e->modifiers());
        if (!e->text().isEmpty())
            spotrebovano = MrizkaXKeyPress(e->text().at(0)) || spotrebovano;
        return spotrebovano;
    };
    Mrizka->viewport()->installEventFilter(this);
    // Without tracking, Qt reports moves only while a button is held; MX, MY and the link cursor
    // need them all the time.
    Mrizka->viewport()->setMouseTracking(true);
}

// ---- helpers -----------------------------------------------------------------------------------

void TTipyNaVikend::bunkaPod(int X, int Y, int& Sloupec, int& Radek) const
{
    // Turns viewport coordinates into a grid cell. A negative Y lies in the header and gives row
    // 0, or -1 when no column is there. Below the last row rowAt returns -1 and so does this
    // method; otherwise the row goes up by one, so model row 2 becomes grid row 3.
    Sloupec = Mrizka->columnAt(X);
    if (Y < 0) {
        Radek = Sloupec >= 0 ? 0 : -1;
        return;
    }
    const int r = Mrizka->rowAt(Y);
    Radek = r >= 0 ? r + 1 : -1;
}

// Loads the match of a grid row as the selected analysis stores it. Returns false for the header,
// rows past the end, headings (their code is not positive), a match that is not found and a failed
// read; r is to be used only after true.
bool TTipyNaVikend::radekTipVse(int Radek, TZapasNabidky& r) const
{
    if (!model_ || Radek < 1 || Radek > model_->rowCount() || !Ses().Data)
        return false;
    const int kod = model_->Radek(Radek - 1).Texty[S::KodZapasu].toInt();
    if (kod <= 0)
        return false;
    try {
        return NactiRadekNabidky(Ses().Data->DBZon, kod, VybranaAnalyza, r);
    } catch (const std::exception&) {
        return false;
    }
}

// The rows a command acts on: the selected ones without the header, or the current row when
// nothing is selected. The list is empty when there is no current row either, so callers must cope
// with that.
QList<int> TTipyNaVikend::vybraneRadky() const
{
    QList<int> r = Mrizka->selectedRows();
    r.removeAll(0);
    if (r.isEmpty() && Mrizka->row() >= 1)
        r << Mrizka->row();
    return r;
}

void TTipyNaVikend::pridejNaTiket(const TZapasNabidky& r, int Tip, double Kurs)
{
    Session& ses = Ses();
    auto* tikety = EnsureFormAs<TSeznamTiketuOkno>(SeznamTiketuFormNumber);
    if (!tikety || !ses.Data)
        return;
    QString dom = StripParentheses(r.Domaci), hos = StripParentheses(r.Hoste);
    int kd = r.KodDom, kh = r.KodHos;
    // The ticket keeps the stored match's sides.
    if (ses.Data->JdiNaZapas(r.KodZapasu) && ses.Data->TabZapasy.field(QStringLiteral("KodDom")).asInt() == r.KodHos) {
        // Names, team codes and tip are turned together; turning only some of them would put the
        // tip on the wrong team.
        std::swap(dom, hos);
        std::swap(kd, kh);
        Tip = MirrorTipCode(Tip);
    }
    tikety->PridejZapasT(r.Datum, r.Cas, r.KodSouteze, dom, hos, Tip, Kurs, r.KodZapasu, kd, kh, r.Typ);
}

// Rebuilds the list and returns to about the same place. The row is clamped to the new length:
// from row 8 with 5 rows left it goes to row 5, and from 0 to row 1. An empty list selects
// nothing.
void TTipyNaVikend::znovuNaRadek(int Radek)
{
    try {
        ZobrazTipy();
        const int n = model_->rowCount();
        if (n > 0) {
            const int r = std::clamp(Radek, 1, n);
            Mrizka->setCurrentCell(std::max(0, Mrizka->col()), r);
            Mrizka->selectRow(r);
        }
    } catch (const std::exception&) {
    }
}

// Gives the grid a current row when it has none. It looks for the match Kod, then takes the first
// match, and does nothing if the list has no match. During a search or a silent task run the grid
// is left alone.
void TTipyNaVikend::postavNaZapas(int Kod)
{
    if (!model_ || Mrizka->row() >= 1 || BeziHledani || Ses().Run.SilentTaskRun)
        return;
    int r = model_->RadekZapasu(Kod);
    if (r < 0)
        r = model_->PrvniZapas();
    if (r < 0)
        return;
    // As a data set stands on a row once opened: the panels that follow the row show this
    // match. The main window and the odds windows are not moved by it.
    const bool neSelect = NeSelect, nezobrZapas = NezobrZapas;
    // MrizkaSelectCell reads both flags while the cell is being set. Afterwards the earlier values
    // return instead of false, so a caller that had already set them keeps its own state.
    NeSelect = NezobrZapas = true;
    Mrizka->setCurrentCell(std::max(0, Mrizka->col()), r + 1);
    Mrizka->clearRowSelection();
    Mrizka->selectRow(r + 1);
    NeSelect = neSelect;
    NezobrZapas = nezobrZapas;
}

// ---- row selection -----------------------------------------------------------------------------

void TTipyNaVikend::ukazPredchoziZapasy(const TZapasNabidky& r, bool AwayVlevo)
{
    Session& ses = Ses();
    TData& d = *ses.Data;
    // The competition's match table has to be chosen before the two searches below, which look for
    // each team's match before the whole day of r.Datum. The session's Data is used without a test
    // here, so callers check it first.
    UseMatchTableOfCompetition(ses, d.TabZap, r.KodSouteze);
    const int pd = d.PredchoziZapas(r.KodDom, int(r.Datum));
    const int ph = d.PredchoziZapas(r.KodHos, int(r.Datum));
    QWidget *wd = nullptr, *wh = nullptr;
    if (pd > 0) {
        ShowMatchOddsHome(ses, pd, r.KodDom);
        if ((wd = ExistingForm(161))) {
            wd->move(0, wd->y());
            if (auto* o = dynamic_cast<TViceKursuOkno*>(wd))
                o->NastavJakyTym(r.KodDom);
        }
    }
    if (ph > 0) {
        ShowMatchOddsAway(ses, ph, r.KodHos);
        // Right of the home side's window; alone, at the left edge or where it stood.
        if ((wh = ExistingForm(162)) && (wd || AwayVlevo))
            wh->move(wd ? wd->width() : 0, wh->y());
        if (auto* o = dynamic_cast<TViceKursuOkno*>(wh))
            o->NastavJakyTym(r.KodHos);
    }
    if (wd && wh) {
        // The window standing higher sets the top edge and the height of both, and each keeps its
        // own x and width. With the home window at y 100 and the away window at y 140, the away
        // window moves up to 100 and takes the home window's height.
        QWidget* vys = wd->y() <= wh->y() ? wd : wh;
        QWidget* niz = vys == wd ? wh : wd;
        niz->setGeometry(niz->x(), vys->y(), niz->width(), vys->height());
    }
}

// Brings whatever follows the current row to row Radek: first the main window, then the web tips,
// odds windows and odds statistics if they are visible, last the note and the tip comment. During
// a search it returns before it touches Povolit; while the program is closing the cell is allowed
// but nothing follows it.
void TTipyNaVikend::MrizkaSelectCell(int Sloupec, int Radek, bool& Povolit)
{
    Session& ses = Ses();
    if (BeziHledani)
        return;
    Povolit = true;
    if (ses.Run.Closing)
        return;
    if (!model_ || Radek < 1 || Radek > model_->rowCount())
        return;
    const TRadekMrizky& g = model_->Radek(Radek - 1);
    const int kod = g.Texty[S::KodZapasu].toInt();
    if (PanStavFiltru->isVisible())
        StavZapasu(Radek);
    if (JeUkotveno() && !NeSelect) {
        int soutez = g.Texty[S::KodSouteze].toInt();
        // A heading carries its competition as a negated code: KodZapasu -37 stands for
        // competition 37.
        if (soutez <= 0 && g.Nadpis)
            soutez = -kod;
        if (soutez > 0) {
            if (nav().PrejdiNaSoutezKod)
                nav().PrejdiNaSoutezKod(soutez);
            if (nav().UkazSpolu)
                nav().UkazSpolu(kod, g.Texty[S::Prohozeno] == QLatin1String("True"));
        }
    }
    TZapasNabidky r;
    // The order counts: JdiNaZapas puts TabZapasy on the match and radekTipVse fills r. Both are
    // relied on below only where zapas is true.
    const bool zapas = kod > 0 && ses.Data && ses.Data->JdiNaZapas(kod) && radekTipVse(Radek, r);
    if (zapas) {
        if (auto* w = ExistingFormAs<TWebTipyOkno>(WebTipyFormNumber); w && dynamic_cast<QWidget*>(w)->isVisible())
            w->Zobraz(kod);
        PanSout->setText(g.Texty[S::Soutez]);
    }
    if (zapas && !NezobrZapas) {
        QWidget* wd = ExistingForm(161);
        QWidget* wh = ExistingForm(162);
        // Moving through rows refreshes windows the user already has open; one visible window of
        // the pair is enough to bring both sides up to date.
        if ((wd && wd->isVisible()) || (wh && wh->isVisible()))
            ukazPredchoziZapasy(r, false);
        if (QWidget* w = ExistingForm(ViceKursuFormNumber); w && w->isVisible())
            ShowMatchOdds(ses, kod, r.KodDom);
        if (QWidget* w = ExistingForm(JednaKancelarFormNumber); w && w->isVisible()) {
            if (auto* j = dynamic_cast<TJednaKancelarOkno*>(w))
                j->NastavTXT(StripTags(g.Texty[S::Domaci]) + QLatin1Char(' ') + StripTags(g.Texty[S::Hoste]));
            ShowMatchOddsOneBookmaker(ses, kod, r.KodDom, CurrentBookmaker(ses));
        }
    }
    if (zapas && JakKoncilKurs->isVisible()) {
        // Gives the tip whose odds stand in the selected column; a result of 0 or less means
        // another column, and the panel keeps its last contents.
        const int tip = TipSloupceKurzu(Sloupec, ses.Settings.K110);
        if (tip > 0) {
            if (auto* j = EnsureFormAs<TFJakKoncilKurs>(JakKoncilKursFormNumber)) {
                const double kurs = TipOdds(ses, true, kod, g.Texty[S::Typ].toInt(), r.Datum, tip);
                j->Spocti(tip, r.Datum, kurs, kod, CurrentBookmaker(ses));
            }
        }
    }
    // Runs for headings too, which is how the note editor gets emptied when the user leaves a
    // match row.
    NactiPoznamku(Radek);
    if (QWidget* w = ExistingForm(ZapisTipuFormNumber); w && w->isVisible())
        OtevriKomentarTipu(Radek);
    // The statistics belong to the row just left, so they are cleared as soon as another match is
    // selected.
    if (RadekZmenen && kod > 0)
        VyprazdniStatistiku();
}

// ---- mouse and drag ----------------------------------------------------------------------------

// The competition of a heading row when X lies over its centred name and it has a stored
// link (Co 4, the season-independent code Sout); 0 otherwise. Positions Souteze.
int TTipyNaVikend::odkazSoutezePod(int X, int Radek) const
{
    if (Radek < 1 || !model_ || Radek > model_->rowCount() || !Ses().Data || !model_->Radek(Radek - 1).Nadpis)
        return 0;
    try {
        const TRadekMrizky& g = model_->Radek(Radek - 1);
        TData& d = *Ses().Data;
        // Headings hold the negated code, so the sign is turned back. On success Souteze stays on
        // this competition, and MrizkaXMouseDown reads its name from there.
        if (!GoToCompetition(Ses(), -g.Texty[S::KodZapasu].toInt()))
            return 0;
        const int sout = d.Souteze.field(QStringLiteral("Sout")).asInt();
        if (d.DBZon.scalar(QStringLiteral("SELECT COUNT(*) FROM Odkazy WHERE Co = 4 AND Kod = ?"), {sout}).toInt() <= 0)
            return 0;
        int sirka = 0;
        for (int c = 0; c < S::Pocet; ++c)
            if (!Mrizka->isColumnHidden(c))
                sirka += Mrizka->colWidth(c);
        const int text = QFontMetrics(Mrizka->font()).horizontalAdvance(g.Texty[S::Soutez]);
        // Compares in the coordinates of the whole row, so the scroll offset is added. With
        // visible columns 800 wide and a name 120 wide the link spans 340 to 460; scrolled by 50,
        // that is X 290 to 410 in the viewport.
        const int x = X + Mrizka->horizontalScrollBar()->value();
        return x >= sirka / 2 - text / 2 && x <= sirka / 2 + text / 2 ? sout : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

void TTipyNaVikend::MrizkaXMouseDown(Qt::MouseButton Tlacitko, int X, int Y)
{
    int sloupec = -1, radek = -1;
    bunkaPod(X, Y, sloupec, radek);
    // BDoTipuClick finds the clicked cell from this position, because the double click hook does
    // not pass its row and column on.
    TedMysX = X;
    TedMysY = Y;
    if (const int sout = odkazSoutezePod(X, radek)) {
        if (auto* o = dynamic_cast<TOdkazyIntOkno*>(EnsureLinksWindow())) {
            o->Co = 4;
            o->Kod = sout;
            o->Titul = Ses().Data->Souteze.field(QStringLiteral("Nazev")).asString();
            o->Zobraz(true);
        }
    }
    // A press in an odds column makes that cell current; the index counts model rows, so the grid
    // row goes down by one.
    if (radek >= 1 && sloupec >= S::PrvniKurz && sloupec <= S::PosledniKurz)
        Mrizka->setCurrentIndex(Mrizka->model()->index(radek - 1, sloupec));
    // Allows a drag for the left button while dragging to tickets is enabled; releasing the button
    // withdraws it.
    MuzeTahnout = Tlacitko == Qt::LeftButton && TicketDragEnabled;
}

void TTipyNaVikend::MrizkaXMouseUp() { MuzeTahnout = false; }

// Fills DraggedMatch from the current row for the ticket that receives it. A heading or an
// unreadable row returns false and leaves the former contents.
bool TTipyNaVikend::MrizkaXStartDrag()
{
    Session& ses = Ses();
    TZapasNabidky r;
    if (!radekTipVse(Mrizka->row(), r))
        return false;
    DraggedMatch.Kod = r.KodZapasu;
    // A row shown with its sides swapped gets them swapped back, so the ticket receives the names
    // in stored order.
    DraggedMatch.Domaci = r.Prohozeno ? r.Hoste : r.Domaci;
    DraggedMatch.Hoste = r.Prohozeno ? r.Domaci : r.Hoste;
    DraggedMatch.Datum = r.Datum;
    DraggedMatch.TypKursu = r.Typ;
    DraggedMatch.Kursy = TSkutKursy{};
    MatchOddsWithChanges(ses, r.KodZapasu, r.Typ, r.Datum + r.Cas, false, false, DraggedMatch.Kursy);
    // Odds below 0.9 count as missing. With KursyVyher on and K1 or K2 missing, kind 50 is tried
    // instead. If K1 is then 1.40 the kind stays 50; if K1 is missing there too, the kind becomes
    // 0.
    if (ses.Settings.KursyVyher && DraggedMatch.TypKursu <= 1
        && (DraggedMatch.Kursy.K1 < 0.9 || DraggedMatch.Kursy.K2 < 0.9)) {
        DraggedMatch.TypKursu = 50;
        DraggedMatch.Kursy = TSkutKursy{};
        MatchOddsWithChanges(ses, r.KodZapasu, 50, r.Datum + r.Cas, false, false, DraggedMatch.Kursy);
        if (DraggedMatch.Kursy.K1 < 0.9)
            DraggedMatch.TypKursu = 0;
    }
    // The tip belongs to the stored match's order, like the names.
    const bool obraceno = ses.Data && ses.Data->JdiNaZapas(r.KodZapasu)
                          && ses.Data->TabZapasy.field(QStringLiteral("KodDom")).asInt() == r.KodHos;
    auto kod = [obraceno](const QString& t) { return TipFromText(obraceno ? MirrorTipText(t) : t); };
    // The user's own tip goes first; the row's Tip is used when the former gives code 0.
    DraggedMatch.Tip = kod(r.VasTip.trimmed());
    if (DraggedMatch.Tip == 0)
        DraggedMatch.Tip = kod(r.Tip.trimmed());
    return true;
}

// ---- the user's tips ---------------------------------------------------------------------------

void TTipyNaVikend::ZapisVasTip(const QString& Tip)
{
    Session& ses = Ses();
    if (!ses.Data || !model_)
        return;
    TData& d = *ses.Data;
    // The tip goes to all selected rows, or to the current one. Each row gets two writes: TipVse
    // keeps the tip as the grid shows it, and ZapisUzTip stores it in the order of the stored
    // match.
    for (int radek : vybraneRadky()) {
        TZapasNabidky r;
        // Rows that did not pass the filter keep their tip.
        if (!radekTipVse(radek, r) || r.Pom != 2)
            continue;
        try {
            d.DBZon.exec(QStringLiteral("UPDATE TipVse SET VasTip = ? WHERE KodZapasu = ? AND IDAnalyzy = ? AND Pom = ?"),
                         {Tip, r.KodZapasu, VybranaAnalyza, r.Pom});
            if (!d.JdiNaZapas(r.KodZapasu))
                continue;
            zdb::Table& z = d.TabZapasy;
            const QString tip = z.field(QStringLiteral("KodDom")).asInt() == r.KodHos ? MirrorTipText(Tip) : Tip;
            d.ZapisUzTip(r.KodZapasu, r.Typ, tip, PackedByte(z.field(QStringLiteral("Vysledek"))), r.Odehrano,
                         z.field(QStringLiteral("Det")).asInt(), false);
        } catch (const std::exception& e) {
            nahlasChybu(QStringLiteral("Nie udało się zapisać typu."), QString::fromUtf8(e.what()));
            // An error ends the loop, yet the refresh below still runs, so rows written before it
            // show their new tip.
            break;
        }
    }
    // The current row and the selection are noted before the model is refreshed and put back
    // afterwards, so the user can go on typing tips from the same place.
    const int radek = Mrizka->row();
    const QList<int> vybrane = Mrizka->selectedRows();
    model_->Obnov();
    Mrizka->RozprostriNadpisy();
    if (radek >= 1)
        Mrizka->setCurrentIndex(model_->index(radek - 1, std::max(0, Mrizka->col())));
    for (int v : vybrane)
        Mrizka->selectRow(v);
    if (QWidget* w = ExistingForm(ZapisTipuFormNumber); w && w->isVisible())
        OtevriKomentarTipu(Mrizka->row());
}

// ---- double click, Enter and "Typ na kupon" ---------------------------------------------------

void TTipyNaVikend::BDoTipuClick(QObject* Sender)
{
    // Chooses one of three actions. A match goes on the ticket or gets its tip from the odds
    // column clicked, a heading opens its bracket or table, and a match clicked elsewhere opens
    // the tipping window. The main window first moves to the competition of the current match.
    Session& ses = Ses();
    if (!dotaz_->active() || BeziHledani || !model_ || !ses.Data)
        return;
    Cekej c;
    TZapasNabidky akt;
    if (radekTipVse(Mrizka->row(), akt) && nav().PrejdiNaSoutezKod)
        nav().PrejdiNaSoutezKod(akt.KodSouteze);
    int sloupec = -1, radek = -1;
    bunkaPod(TedMysX, TedMysY, sloupec, radek);
    if (radek < 1 || radek > model_->rowCount())
        return;
    // This is a copy and not a reference, because ZapisVasTip below refreshes the model while g is
    // still needed.
    const TRadekMrizky g = model_->Radek(radek - 1);
    const bool zapasovy = g.Texty[S::Pom] == QLatin1String("2");
    int tip = 0;
    double kurs = 0;
    if (zapasovy) {
        tip = TipSloupceKurzu(sloupec, ses.Settings.K110, ZKDvoj->isChecked());
        if (tip > 0) {
            // The odds are read from the text of the clicked cell; text that is not a number gives
            // 0.
            if (!ztext::tryStrToFloat(g.Texty[sloupec], kurs))
                kurs = 0;
            // The tip is also written to the row if VlozTip asks for it, if the ticket list window
            // has not been created yet, or if double clicks do not feed tickets.
            if (ses.Settings.VlozTip || FormularNevytvoren(SeznamTiketuFormNumber) || !ses.Settings.DvojklikZeVsech)
                ZapisVasTip(TipToText(tip));
        }
    }
    // A click in the grid needs an odds column to reach the ticket; another sender does not, since
    // the row's own tip can be used.
    if ((Sender != Mrizka || tip > 0) && zapasovy && ses.Settings.DvojklikZeVsech) {
        const QList<int> vybrane = vybraneRadky();
        // One match takes the clicked tip and its odds, or else the row's own tip. Several matches
        // from the menu are added from the end of the selection, each with its own tip and odds 0,
        // and headings among them are skipped.
        if (Sender != MTipNaTiket || vybrane.size() < 2) {
            TZapasNabidky r;
            if (radekTipVse(radek, r))
                pridejNaTiket(r, tip > 0 ? tip : TipFromText(TipRadku(r.VasTip, r.Tip).trimmed()), kurs);
        } else {
            for (auto it = vybrane.crbegin(); it != vybrane.crend(); ++it) {
                TZapasNabidky r;
                if (model_->Radek(*it - 1).Texty[S::Pom] == QLatin1String("2") && radekTipVse(*it, r))
                    pridejNaTiket(r, TipFromText(TipRadku(r.VasTip, r.Tip).trimmed()), 0);
            }
        }
        return;
    }
    // Here tickets are not fed by double clicks, so the tip was already written above and the work
    // is done.
    if (tip > 0)
        return;
    if (g.Texty[S::Pom] == QLatin1String("1")) {
        const int soutez = -g.Texty[S::KodZapasu].toInt();
        if (nav().PrejdiNaSoutezKod)
            nav().PrejdiNaSoutezKod(soutez);
        if (!ukazPavouka(ses, soutez)) {
            // The whole table: no date limit for a heading.
            const bool pred = ses.Settings.TabulkaPred;
            // The setting belongs to the whole session, so it is turned off just for this call and
            // its former value is put back.
            ses.Settings.TabulkaPred = false;
            ShowCompetitionTable(soutez, 0, 0, 0, 2);
            ses.Settings.TabulkaPred = pred;
        }
        return;
    }
    TZapasNabidky r;
    if (!radekTipVse(radek, r))
        return;
    otevriTipovani(ses, r);
}

// ---- keys --------------------------------------------------------------------------------------

bool TTipyNaVikend::MrizkaXKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    if (!model_)
        return false;
    if (Key == Qt::Key_Delete) {
        const QList<int> vybrane = vybraneRadky();
        if (Ses().Data) {
            // Takes the matches out of the offer list; the stored matches stay, unlike in
            // MVymazatClick. Headings have negative codes and are passed over, and rows with Pom
            // 99 are kept.
            for (auto it = vybrane.crbegin(); it != vybrane.crend(); ++it) {
                const int kod = model_->Radek(*it - 1).Texty[S::KodZapasu].toInt();
                if (kod > 0)
                    Ses().Data->DBZon.exec(QStringLiteral("DELETE FROM TipVse WHERE KodZapasu = ? AND Pom <> 99"), {kod});
            }
        }
        znovuNaRadek(Mrizka->row());
        return true;
    }
    const bool enter = Key == Qt::Key_Return || Key == Qt::Key_Enter;
    // Only the plus of the numeric keypad counts. The modifier test below leaves the keypad
    // modifier out, or it would reject this key.
    const bool plus = Key == Qt::Key_Plus && (Shift & Qt::KeypadModifier);
    if ((enter || plus) && !(Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        const int sloupec = Mrizka->col();
        int radek = Mrizka->row();
        // Walks through the match cell by cell: from the first columns to Domaci, from there to
        // Hoste, then to Domaci of the next match, skipping headings. After the last match the
        // cell stays where it is.
        if (sloupec <= 2) {
            Mrizka->setCurrentCell(S::Domaci, radek);
        } else if (sloupec == S::Domaci) {
            Mrizka->setCurrentCell(S::Hoste, radek);
        } else {
            for (++radek; radek <= model_->rowCount(); ++radek)
                if (model_->Radek(radek - 1).Texty[S::Pom] == QLatin1String("2")) {
                    Mrizka->setCurrentCell(S::Domaci, radek);
                    break;
                }
        }
        // Enter still reaches the key press, as the character follows the key.
        return !enter;
    }
    return false;
}

bool TTipyNaVikend::MrizkaXKeyPress(QChar Key)
{
    // Single keys stand for tips, two-character ones included: 3 writes "10", 4 writes "02" and 5
    // writes "12". Other characters return false and are left to the grid.
    static const std::pair<char, const char*> Tipy[] = {{'1', "1"}, {'0', "0"}, {'2', "2"},
                                                        {'3', "10"}, {'4', "02"}, {'5', "12"}};
    if (Key == QLatin1Char('\r') || Key == QLatin1Char('\n')) {
        BDoTipuClick(Mrizka);
        return true;
    }
    if (Key == QLatin1Char('-')) {
        ZapisVasTip(QStringLiteral(" "));
        return true;
    }
    for (const auto& [k, t] : Tipy)
        if (Key == QLatin1Char(k)) {
            ZapisVasTip(QString::fromLatin1(t));
            return true;
        }
    return false;
}

// ---- the grid's menu ----------------------------------------------------------------------------

void TTipyNaVikend::PMenuPopup()
{
    // With one row or none selected, the menu moves to the row under the mouse. A selection of
    // several rows is kept, since commands such as the ticket and delete items act on all of it.
    if (Mrizka->selectedRows().size() <= 1) {
        int sloupec = -1, radek = -1;
        bunkaPod(MX, MY, sloupec, radek);
        if (radek >= 1) {
            Mrizka->clearRowSelection();
            Mrizka->setCurrentCell(std::max(0, sloupec), radek);
            Mrizka->selectRow(radek);
        }
    }
    TZapasNabidky r;
    // Played matches may not be deleted from here. On a heading there is no match to read, so the
    // item keeps its last state.
    if (dotaz_->active() && radekTipVse(Mrizka->row(), r))
        MVymazat->setEnabled(!r.Odehrano);
    povolOkno(Kovtabulka1, KrizovaTabulkaFormNumber, QStringLiteral("Tabelka krzyżowa nie jest dostępna"));
    povolOkno(ikety1, SeznamTiketuFormNumber, QStringLiteral("Kupony nie są dostępne"));
    povolOkno(Srie1, SerieVSeFormNumber, QStringLiteral("Serie nie są dostępne"));
    povolOkno(ipyzwebu1, WebTipyFormNumber, QStringLiteral("Typy z webu nie są dostępne"));
    povolOkno(Nejastjitipovan1, NejviceTipovaneFormNumber, QStringLiteral("Najczęściej typowane nie są dostępne"));
    povolOkno(Komentktipu1, ZapisTipuFormNumber, QStringLiteral("Komentarz do typów nie jest dostępny"));
    povolOkno(Jakkoniltentotipkurs1, JakKoncilKursFormNumber, QStringLiteral("Jak wchodził ten typ/kurs nie jest dostępny"));
    for (QAction* a : {Domc1, Host1, Sout1})
        povolOkno(a, OdkazyIntFormNumber, QStringLiteral("Odnośniki do Internetu nie są dostępne"));
}

void TTipyNaVikend::odstranRadky(bool Vybrane)
{
    if (!model_ || !Ses().Data)
        return;
    Cekej c;
    zdb::Database& db = Ses().Data->DBZon;
    // Vybrane true deletes the selected rows and false the others: with row 2 of 3 selected, true
    // takes row 2 and false takes rows 3 and 1. The list is rebuilt once after the loop.
    for (int radek = model_->rowCount(); radek >= 1; --radek) {
        if (Mrizka->isRowSelected(radek) != Vybrane)
            continue;
        const int kod = model_->Radek(radek - 1).Texty[S::KodZapasu].toInt();
        if (kod > 0)
            db.exec(QStringLiteral("DELETE FROM TipVse WHERE KodZapasu = ? AND Pom <> 99"), {kod});
    }
    znovuNaRadek(Mrizka->row());
}

void TTipyNaVikend::Vymazatvybran1Click() { odstranRadky(true); }
void TTipyNaVikend::VymazatNEvybran1Click() { odstranRadky(false); }

void TTipyNaVikend::MVymazatClick()
{
    if (MessageDlg(QStringLiteral("Opravdu chcete vybrané zápasy z Zondalu vymazat?"), mtWarning, {mbYes, mbNo})
        != mrYes)
        return;
    // Codes and competitions are collected before anything is deleted, because radekTipVse needs
    // the offer rows to be there. Unlike the two commands above, this one deletes the stored
    // matches as well.
    QList<int> kody;
    QSet<int> souteze;
    for (int radek : vybraneRadky()) {
        TZapasNabidky r;
        if (radekTipVse(radek, r)) {
            kody << r.KodZapasu;
            souteze << r.KodSouteze;
        }
    }
    try {
        Cekej c;
        SmazZapasyNabidky(Ses(), kody);
    } catch (const std::exception& e) {
        nahlasChybu(QStringLiteral("Nie udało się usunąć spotkań."), QString::fromUtf8(e.what()));
        return;
    }
    // The set reports each competition once: three deleted matches from two competitions give two
    // signals. After a failed deletion no signal is sent and the list keeps its rows.
    for (int soutez : souteze)
        emit Ses().Changed.matchesChanged(soutez);
    Vymazatvybran1Click();
}

void TTipyNaVikend::Kovtabulka1Click()
{
    if (!model_ || Mrizka->row() < 1)
        return;
    QWidget* w = EnsureForm(KrizovaTabulkaFormNumber);
    if (!w)
        return;
    const TRadekMrizky& g = model_->Radek(Mrizka->row() - 1);
    int soutez = 0;
    TZapasNabidky r;
    if (g.Texty[S::Pom] == QLatin1String("1"))
        soutez = -g.Texty[S::KodZapasu].toInt();
    else if (radekTipVse(Mrizka->row(), r))
        soutez = r.KodSouteze;
    // The main window moves to the competition before the cross table is brought to the front.
    // With no competition found the table still opens, but the main window stays.
    if (soutez > 0 && nav().PrejdiNaSoutezKod)
        nav().PrejdiNaSoutezKod(soutez);
    ukazOkno(w);
}

void TTipyNaVikend::ikety1Click() { BTiketyClick(); }

void TTipyNaVikend::BTiketyClick() { ukazOkno(EnsureForm(SeznamTiketuFormNumber)); }

void TTipyNaVikend::BSkupinyFClick()
{
    // The button is released before the hook runs, so it does not stay pressed while the filter
    // groups are open.
    BSkupinyF->setDown(false);
    if (UkazSkupinyFiltru)
        UkazSkupinyFiltru();
}

void TTipyNaVikend::Nejastjitipovan1Click() { ukazOkno(EnsureForm(NejviceTipovaneFormNumber)); }

void TTipyNaVikend::ipyzwebu1Click()
{
    QWidget* w = EnsureForm(WebTipyFormNumber);
    ukazOkno(w);
    if (auto* t = dynamic_cast<TWebTipyOkno*>(w); t && kodZapasuRadku() > 0)
        t->Zobraz(kodZapasuRadku());
}

void TTipyNaVikend::OdkazClick(int Co)
{
    Session& ses = Ses();
    TZapasNabidky r;
    try {
        // radekTipVse returns false without session data, so the second test can use ses.Data.
        if (!radekTipVse(Mrizka->row(), r) || !ses.Data->JdiNaZapas(r.KodZapasu))
            return;
        auto* o = dynamic_cast<TOdkazyIntOkno*>(EnsureLinksWindow());
        if (!o)
            return;
        zdb::Table& z = ses.Data->TabZapasy;
        if (Co == 4) {
            if (!GoToCompetition(ses, z.field(QStringLiteral("Soutez")).asInt()))
                return;
            o->Co = 4;
            o->Kod = ses.Data->Souteze.field(QStringLiteral("Sout")).asInt();
            o->Titul = ses.Data->Souteze.field(QStringLiteral("Nazev")).asString();
        } else {
            // Both teams open the links window with Co 1 and differ only in the code. The sides
            // come from the stored match, which may be the reverse of what the grid shows.
            const int tym = z.field(Co == 1 ? QStringLiteral("KodDom") : QStringLiteral("KodHos")).asInt();
            o->Co = 1;
            o->Kod = tym;
            o->Titul = TeamName(ses, tym);
        }
        // The links window opens http and https addresses only.
        o->Zobraz(true);
    } catch (const std::exception&) {
    }
}

void TTipyNaVikend::MPosledniClick()
{
    Session& ses = Ses();
    TZapasNabidky r;
    if (!radekTipVse(Mrizka->row(), r) || !ses.Data)
        return;
    // True lets an away window without a home window beside it move to the left edge.
    ukazPredchoziZapasy(r, true);
    OznacZalozky();
}

void TTipyNaVikend::MDveOknaClick()
{
    // Switching the option on opens nothing here; switching it off closes the second tipping
    // window if it is visible.
    if (MDveOkna->isChecked())
        return;
    if (QWidget* w = ExistingForm(Tipovani2FormNumber); w && w->isVisible())
        w->close();
}

// ---- grid commands ------------------------------------------------------------------------------

void TTipyNaVikend::Jakkoniltentotipkurs1Click()
{
    Session& ses = Ses();
    TZapasNabidky r;
    if (!radekTipVse(Mrizka->row(), r))
        return;
    // The selected column decides the tip; outside the odds columns the answer is given for tip 1.
    int tip = TipSloupceKurzu(Mrizka->col(), ses.Settings.K110);
    if (tip <= 0)
        tip = 1;
    auto* j = EnsureFormAs<TFJakKoncilKurs>(JakKoncilKursFormNumber);
    if (!j)
        return;
    const double kurs = TipOdds(ses, true, r.KodZapasu, r.Typ, r.Datum, tip);
    j->Spocti(tip, r.Datum, kurs, r.KodZapasu, CurrentBookmaker(ses));
    JakKoncilKurs->show();
}

void TTipyNaVikend::UkazJakKoncilKurs(const QString& Titulek, const QString& Text)
{
    JakKoncilKurs->setCaption(Titulek);
    KursTip->setText(Text);
}

void TTipyNaVikend::KursTipDblClick()
{
    Session& ses = Ses();
    TZapasNabidky r;
    if (!radekTipVse(Mrizka->row(), r) || !ses.Data)
        return;
    otevriTipovani(ses, r);
}

void TTipyNaVikend::abulkasoute1Click()
{
    Session& ses = Ses();
    if (!model_ || Mrizka->row() < 1 || !ses.Data)
        return;
    const TRadekMrizky& g = model_->Radek(Mrizka->row() - 1);
    TZapasNabidky r;
    int soutez = 0;
    if (g.Texty[S::Pom] != QLatin1String("1")) {
        if (!radekTipVse(Mrizka->row(), r))
            return;
        soutez = r.KodSouteze;
    } else {
        // A heading gives its competition directly by turning the sign: -37 becomes 37. A match
        // row has to be read first.
        soutez = -g.Texty[S::KodZapasu].toInt();
    }
    if (nav().PrejdiNaSoutezKod)
        nav().PrejdiNaSoutezKod(soutez);
    // Tournament sports have a bracket instead of a table, so this is asked before the table is
    // opened.
    if (ukazPavouka(ses, soutez))
        return;
    // The table before the match with its teams marked (TabulkaPred).
    ShowCompetitionTable(soutez, r.KodDom, r.KodHos, r.Datum, 2);
}

void TTipyNaVikend::Vsledky1Click()
{
    // The flag is cleared first, so pending statistics are run once before the periods are
    // counted.
    if (MamStats) {
        MamStats = false;
        ProjedStats();
    }
    TNastaveniObdobi n;
    n.DruhKurzu = SKursu_->currentIndex() >= 0 ? std::max(1, SKursu_->currentData().toInt()) : 1;
    QString odpoved = QStringLiteral("7");
    if (!InputQuery(QStringLiteral("Rozdělení tipů"), QStringLiteral("Po kolika dnech se mají tipy rozdělit ?"), odpoved))
        return;
    // An answer without a digit ends quietly, as a cancelled question does. An answer of "0"
    // passes the digit test but gives a message, since a period needs at least one day.
    const QString cisla = odpoved.trimmed();
    bool jeCislo = false;
    for (QChar ch : cisla)
        jeCislo = jeCislo || ch.isDigit();
    if (!jeCislo)
        return;
    n.Dni = FirstIntInText(cisla);
    if (n.Dni <= 0) {
        MessageDlg(QStringLiteral("Délka období musí být alespoň jeden den."), mtError, {mbOK});
        return;
    }
    Dni = n.Dni;
    n.DoD = DoD();
    n.KFavorit = KFavorit->value();
    if (!dotaz_->active())
        return;
    TVysledekObdobi v;
    {
        Mrizka->setUpdatesEnabled(false);
        // The count works on the same data set the grid stands on, so its record number is kept
        // and put back, and painting is held off meanwhile.
        const int radek = dotaz_->recNo();
        v = SpoctiVysledkyObdobi(*dotaz_, n, StatistikyNabidky.ObdobiVysledku);
        dotaz_->moveTo(std::max(0, radek));
        Mrizka->setUpdatesEnabled(true);
    }
    Min = v.Min;
    Max = v.Max;
    Pocet = v.Pocet;
    // The totals are stored in the members even when nothing was counted; the results window opens
    // only after a successful count.
    if (!v.Spocteno)
        return;
    if (TUspesnostPrognoz* u = VytvorUspesnostPrognoz()) {
        u->ZobrazVysledkyD();
        if (u->BCasem)
            u->BCasem->hide();
        if (u->BTydny)
            u->BTydny->hide();
        u->Show();
    }
}

void TTipyNaVikend::BLupaClick()
{
    Session& ses = Ses();
    const int kod = kodZapasuRadku();
    if (kod <= 0 || !ses.Data || !ses.Data->JdiNaZapas(kod))
        return;
    zdb::Table& z = ses.Data->TabZapasy;
    // The request describes the match on which JdiNaZapas has just put TabZapasy. The team codes
    // therefore come in stored order, whichever way the grid shows the match.
    TSerieOtevreni o;
    o.Rezim = 3;
    o.Soutez = z.field(QStringLiteral("Soutez")).asInt();
    o.Sport = CompetitionSport(ses, o.Soutez);
    o.DvaTymy = true;
    o.Tym1 = z.field(QStringLiteral("KodDom")).asInt();
    o.Tym2 = z.field(QStringLiteral("KodHos")).asInt();
    o.Prepocitat = true;
    o.VybranyZapas = true;
    OtevriSerie(o);
}

void TTipyNaVikend::LMDButton7Click()
{
    if (!model_ || !Ses().Data)
        return;
    zdb::Database& db = Ses().Data->DBZon;
    const QList<int> vybrane = vybraneRadky();
    // Hidden matches are remembered by code in GHidden, and a code already there is ignored.
    // Headings are skipped. The list is rebuilt only when hiding is switched on; otherwise the
    // rows stay in view.
    for (auto it = vybrane.crbegin(); it != vybrane.crend(); ++it) {
        const int kod = model_->Radek(*it - 1).Texty[S::KodZapasu].toInt();
        if (kod > 0)
            db.exec(QStringLiteral("INSERT OR IGNORE INTO GHidden (ID) VALUES (?)"), {kod});
    }
    if (CBSchovatZapasy->isChecked())
        ZobrazTipy();
}

void TTipyNaVikend::LMDButton9Click()
{
    if (!Ses().Data)
        return;
    Ses().Data->DBZon.exec(QStringLiteral("DELETE FROM GHidden"));
    ZobrazTipy();
}

void TTipyNaVikend::LMDButton8Click()
{
    MessageDlg(Filtr().ZobrazSummary(), mtInformation, {mbOK});
}

// ---- switches -----------------------------------------------------------------------------------

void TTipyNaVikend::ZobrazPodleSKursu()
{
    // Index 0 or -1 means the ordinary odds. A later item shows the G1D and G1H columns with their
    // colon and turns off ZKTipy and ZkPrg.
    const int i = SKursu_->currentIndex();
    CBKonecny->setVisible(i > 0);
    ZKTipy->setEnabled(i <= 0);
    ZkPrg->setEnabled(i <= 0);
    UkazTipy();
    UkazPrognozy();
    if (i > 0) {
        const int druh = SKursu_->currentData().toInt();
        // The detail column is shown for kinds 51, 52 and 53 and hidden for the rest, so kind 50
        // hides it.
        Mrizka->setColumnHidden(SlDetail, druh != 51 && druh != 52 && druh != 53);
        for (int c : {S::G1D, S::Dvojtecka2, S::G1H})
            Mrizka->setColumnHidden(c, false);
    } else {
        for (int c : {int(S::G1D), int(S::Dvojtecka2), int(S::G1H), SlDetail})
            Mrizka->setColumnHidden(c, true);
    }
    // Comes last, so the final score columns are settled for the new odds kind as well.
    ZobrazSloupceVysledku();
}

void TTipyNaVikend::ZobrazSloupceVysledku()
{
    const bool specialni = SKursu_->currentIndex() > 0;
    // Special odds hide the final score unless MKonecnySpecial is checked. Otherwise the columns
    // appear once BylOdehrany is set; if it is not, they keep their present state.
    for (int c : {S::GoluDOmaci, S::Dvojtecka, S::GoluHoste}) {
        if (specialni && !MKonecnySpecial->isChecked())
            Mrizka->setColumnHidden(c, true);
        else if (BylOdehrany)
            Mrizka->setColumnHidden(c, false);
    }
}

void TTipyNaVikend::CBKonecnyClick()
{
    // The switch matters to the filter alone, so nothing is marked for recounting while the filter
    // is off.
    if (PouzitFiltr->isChecked()) {
        Filtr().NastavZnovuTipovat(true);
        Filtr().NastavZmenitSouteze(true);
    }
}

void TTipyNaVikend::CasZmena()
{
    Filtr().NastavZnovuTipovat(true);
    Filtr().NastavZmenitSouteze(true);
}

void TTipyNaVikend::SpeedButton10Click()
{
    // setText does not raise textEdited, so the change is reported by hand.
    CasOd->setText(QStringLiteral("00:00"));
    CasZmena();
}

void TTipyNaVikend::SpeedButton11Click()
{
    CasDo->setText(QStringLiteral("24:00"));
    CasZmena();
}

void TTipyNaVikend::MrizkaMouseMove(int X, int Y)
{
    if (Ses().Run.Closing)
        return;
    MX = X;
    MY = Y;
    int sloupec = -1, radek = -1;
    bunkaPod(X, Y, sloupec, radek);
    // The menu switch is tested first, because odkazSoutezePod queries the database and this runs
    // on each mouse move.
    if (MOdkazyTymy->isChecked() && odkazSoutezePod(X, radek) > 0)
        Mrizka->viewport()->setCursor(Qt::PointingHandCursor);
    else
        Mrizka->viewport()->unsetCursor();
}

void TTipyNaVikend::MrizkaClick()
{
    if (BeziHledani)
        return;
    // The flag is cleared before the work starts, so one click runs the postponed change once.
    if (MultiKlik) {
        MultiKlik = false;
        Cekej c;
        ZmenSK(true);
    }
    int sloupec = -1, radek = -1;
    bunkaPod(MX, MY, sloupec, radek);
    if (sloupec == S::VasTip && radek >= 1 && model_ && radek <= model_->rowCount()) {
        const QRect bunka = Mrizka->visualRect(model_->index(radek - 1, sloupec));
        // The editor covers the cell but is at least 48 by 20: a cell of 30 by 16 still gets an
        // editor of 48 by 20.
        CBT->setGeometry(bunka.left(), bunka.top(), std::max(bunka.width(), 48), std::max(bunka.height(), 20));
        // A tip missing from the list, such as a blank one, gives index -1 and the editor opens
        // with nothing chosen.
        CBT->setCurrentIndex(CBT->findText(model_->Radek(radek - 1).Texty[S::VasTip]));
        CBT->show();
        CBT->raise();
        CBT->showPopup();
    } else if (CBT->isVisible()) {
        CBT->hide();
    }
}

void TTipyNaVikend::CBTChange()
{
    CBT->hide();
    const QString t = CBT->currentText();
    // The tip goes through ZapisVasTip, so it reaches all selected rows and not just the cell
    // being edited.
    ZapisVasTip(t.isEmpty() ? QStringLiteral(" ") : t);
}

void TTipyNaVikend::MrizkaClickCell(int ARow, int ACol)
{
    // The counts of the filters read best from the largest.
    const QHeaderView* h = Mrizka->horizontalHeader();
    // The descending start applies to columns from 56 on when another column is sorted. Pressing
    // 57 for the first time asks for descending order; pressing it again leaves the direction to
    // the grid.
    const bool tridenyTen = h->isSortIndicatorShown() && h->sortIndicatorSection() == ACol;
    PrvniSestupne = ARow == 0 && ACol >= SlKolikratA && !tridenyTen;
}

void TTipyNaVikend::MrizkaColumnSize()
{
    // Widths that change while the program closes or before data is open are not the user's choice
    // and must not reach the settings.
    if (Ses().Run.Closing || !dotaz_ || !dotaz_->active())
        return;
    const QHeaderView* h = Mrizka->horizontalHeader();
    // logicalIndex turns a place on the screen into a column, so the widths saved are those of
    // whatever stands at places 3 and 5 after columns have been moved.
    Ses().Settings.SirZeVsechD = Mrizka->colWidth(h->logicalIndex(3));
    Ses().Settings.SirZeVsechH = Mrizka->colWidth(h->logicalIndex(5));
}
