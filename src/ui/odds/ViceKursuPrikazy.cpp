// Commands of the odds window: panel switches, a team's previous and next match, one bookmaker
// or all, display options, the neighbours' windows (match entry, players, web tips, result
// series, register), the quick result, fresh odds, and the grid's actions (tips and tickets,
// drag, bet links).
#include "ui/odds/ViceKursu.h"

#include "domain/odds/ViceKursuPrikazy.h"
#include "domain/odds/ViceKursuData.h"
#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "ui/common/TiketZapas.h"
#include "ui/data/VymVysl.h"
#include "ui/exchange/ExchangeWindows.h"
#include "ui/matches/MatchWindows.h"
#include "ui/offer/OfferWindows.h"
#include "ui/series/SeriesWindows.h"
#include "ui/teams/TeamWindows.h"
#include "ui/tennis/TennisWindows.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/tips/Tip.h"
#include "ui/tips/TipWindows.h"
#include "store/Changes.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/Session.h"
#include "store/Seznamy.h"
#include "store/SeznZapa.h"
#include "store/SportPom.h"
#include "store/UvodniGoly.h"
#include "store/WebText.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TForm.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QCheckBox>
#include <QHeaderView>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

// Turns the odds window's buttons, menu entries and grid gestures into actions on the match in
// Zapas. vytvorPrikazy wires them up, and PovolPrikazy enables those whose window factory or
// update source is present; FormShow repeats that check. Commands that need the match record seek
// it with JdiNaZapas and then read the shared TabZapasy table, so the seek has to come first. Grid
// actions take the bookmaker and odds type from the objects stored with the row, and tips are
// mirrored when ProhTip is set. Other windows are reached by their form numbers.
const QString HintUpdate = QStringLiteral("Update kursów wprost z webu bukmachera\r\npatrz Menu / Konfiguracja / Update ");
const QString HintBezUpdate =
    QStringLiteral("Wczytanie kursów ze stron bukmacherów nie jest dostępne: program nezná žádný zdroj kursů.");

// The href of a linked cell text, empty when it is no link.
QString cilOdkazu(const QString& text)
{
    // The cell must begin with the tag. For <a href="x1">2.10</a> the attribute is found at 3, its
    // value starts at 3 + 6 = 9 and the closing quote is at 11, so mid(9, 2) gives x1. A missing
    // attribute or closing quote gives an empty string, which the caller treats as a plain cell.
    if (!text.startsWith(QLatin1String("<a ")))
        return {};
    const int a = text.indexOf(QLatin1String("href=\""));
    if (a < 0)
        return {};
    const int b = text.indexOf(QLatin1Char('"'), a + 6);
    return b < 0 ? QString() : text.mid(a + 6, b - a - 6);
}

// A panel's height as the layout gives it (its fixed height when it has one).
int vyskaPanelu(const QWidget* w)
{
    // A fixed height also lowers the maximum height, so a maximum below Qt's default limit is
    // taken as the height; otherwise the size hint decides.
    return w->maximumHeight() < QWIDGETSIZE_MAX ? w->maximumHeight() : w->sizeHint().height();
}

}  // namespace

// Needs the controls it connects to exist already: Dole with its layout, the menu actions, the
// match pane and the grid.
void TFViceKursu::vytvorPrikazy()
{
    auto* doleLay = static_cast<QHBoxLayout*>(Dole->layout());
    // Counts the insert position from the left, so the three switches and BUpdate take places 0 to
    // 3, ahead of whatever Dole already holds.
    int pozice = 0;
    auto prepinac = [&](QToolButton*& b, const char* jmeno, const QString& text, const QString& hint) {
        b = new QToolButton(Dole);
        b->setObjectName(QString::fromLatin1(jmeno));
        b->setText(text);
        b->setToolTip(hint);
        b->setCheckable(true);
        b->setChecked(true);
        doleLay->insertWidget(pozice++, b);
        // All three switches share one handler, which reads their states anew. It hangs on
        // clicked, which setChecked does not emit, so the initial setChecked(true) does not run it
        // during construction. The slot captures just this, as the surrounding locals are gone
        // when it fires.
        connect(b, &QToolButton::clicked, this, [this] { ZVyslClick(); });
    };
    prepinac(ZVysl, "ZVysl", QStringLiteral("1:0"), QStringLiteral("Detailní informace o výsledku zápasu"));
    prepinac(ZKurs, "ZKurs", QStringLiteral("1,35"), QStringLiteral("Zobrazit seznam všech vypsaných kursů"));
    prepinac(ZAnal, "ZAnal", QStringLiteral("x > y"), QStringLiteral("Zobrazit analýzu vypsaných kursů"));
    BUpdate = new QToolButton(Dole);
    BUpdate->setObjectName(QStringLiteral("BUpdate"));
    BUpdate->setText(QStringLiteral("Update"));
    doleLay->insertWidget(pozice++, BUpdate);

    connect(BUpdate, &QToolButton::clicked, this, &TFViceKursu::BUpdateClick);
    connect(BPred, &QToolButton::clicked, this, &TFViceKursu::BPredClick);
    connect(BDal, &QToolButton::clicked, this, &TFViceKursu::BDalClick);
    connect(MJedna, &QAction::triggered, this, &TFViceKursu::MJednaClick);
    connect(MVsechny, &QAction::triggered, this, &TFViceKursu::MVsechnyClick);
    connect(Kurz12, &QAction::triggered, this, &TFViceKursu::Kurz12Click);
    connect(ZDvojTipy, &QAction::triggered, this, &TFViceKursu::ZDvojTipyClick);
    connect(MKarty, &QAction::triggered, this, &TFViceKursu::MKartyClick);
    connect(Editovatzpas1, &QAction::triggered, this, &TFViceKursu::Editovatzpas1Click);
    connect(Lupa1, &QAction::triggered, this, &TFViceKursu::Lupa1Click);
    connect(Otevtwebkancele1, &QAction::triggered, this, &TFViceKursu::Otevtwebkancele1Click);
    connect(TL, &QPushButton::clicked, this, &TFViceKursu::TLClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFViceKursu::SpeedButton1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFViceKursu::BitBtn4Click);
    connect(StrelciVse, &QListWidget::itemDoubleClicked, this, [this] { StrelciVseDblClick(); });
    // The viewport, not the list, receives the mouse events, so the filter goes there; eventFilter
    // keeps the release point for StrelciVseDblClick.
    StrelciVse->viewport()->installEventFilter(this);
    PHodn->installEventFilter(this);

    // Links and row selection by click; a drag of a match onto a ticket draft.
    SeznamK->onClickCell = [this](int row, int col) {
        // Only columns 1 to 6 below the header can carry a link. The callback gives row first,
        // while cells takes the column first.
        const QString cil = row >= 1 && col >= 1 && col <= 6 ? cilOdkazu(SeznamK->cells(col, row)) : QString();
        if (!cil.isEmpty())
            SeznamKAnchorClick(row, col, cil);
        else
            SeznamKClickCell(row, col);
    };
    SeznamK->onStartDrag = [this](int, int) -> QMimeData* {
        // A null result means no drag starts. ZacniTah comes second, so DraggedMatch is left
        // untouched while ticket dragging is off.
        if (!TicketDragEnabled || !ZacniTah())
            return nullptr;
        return DraggedMatchMime(DraggedMatch.Kod);
    };
    PovolPrikazy();
}

bool TFViceKursu::eventFilter(QObject* o, QEvent* e)
{
    // A double click is preceded by the release of its first click, so BodMys already holds the
    // right point when itemDoubleClicked arrives. Events are only observed here and go on to
    // TForm.
    if (o == StrelciVse->viewport() && e->type() == QEvent::MouseButtonRelease)
        BodMys = static_cast<QMouseEvent*>(e)->position().toPoint();
    else if (o == PHodn && e->type() == QEvent::Resize)
        PHodnResize();
    return TForm::eventFilter(o, e);
}

// Runs at construction and again at each FormShow past the first start, so a window factory or
// odds source registered in between is picked up.
void TFViceKursu::PovolPrikazy()
{
    const bool update = static_cast<bool>(XMLKursy);
    BUpdate->setEnabled(update);
    BUpdate->setToolTip(update ? HintUpdate : HintBezUpdate);
    Editovatzpas1->setEnabled(FormFactoryRegistered(FormZadaniZapFormNumber));
    Lupa1->setEnabled(FormFactoryRegistered(SerieVSeFormNumber));
    // The bookmaker's home page opens through the ticket window.
    Otevtwebkancele1->setEnabled(FormFactoryRegistered(SeznamTiketuFormNumber));
    SpeedButton1->setEnabled(FormFactoryRegistered(SeznamTiketuFormNumber));
    BitBtn4->setEnabled(FormFactoryRegistered(KancelarFormNumber));
    // The counts stay readable; only their double click waits for the web-tips window.
    WTipy->setToolTip(FormFactoryRegistered(WebTipyFormNumber)
                          ? QStringLiteral("Počty tipů uživatelů Zondalu")
                          : QStringLiteral("Počty tipů uživatelů Zondalu (okno webových tipů zatím není k dispozici)"));
}

void TFViceKursu::FormShow()
{
    // During the first start nothing is laid out or enabled here.
    if (Ses().Run.FirstStart)
        return;
    PovolPrikazy();
    SeznamK->hideColumn(7);
    // The home and away windows take their saved height if it exceeds 50, stand with the bottom
    // edge at the screen's height, start with the analysis switch off and offer the previous and
    // next match.
    if (domaciNeboHoste()) {
        if (Ses().Settings.VyskaDets > 50)
            resize(width(), Ses().Settings.VyskaDets);
        if (QScreen* s = screen())
            move(x(), s->geometry().height() - height());
        ZAnal->setChecked(false);
        BDal->setVisible(true);
        BPred->setVisible(true);
    }
    if (BNahore->isChecked())
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Column 6, when shown, takes the width of column 1 so that the odds columns match.
    if (!SeznamK->isColumnHiddenAt(6))
        SeznamK->setColWidth(6, SeznamK->colWidth(1));
}

// ---------------------------------------------------------------- switches and navigation

void TFViceKursu::ZVyslClick()
{
    // The panels are shown or hidden first, because velikostPodleObsahu at the end measures by
    // what is hidden. The grid and the strip PPodKur follow the same switch.
    PVysledek->setVisible(ZVysl->isChecked());
    PanKur->setVisible(ZKurs->isChecked());
    PPodKur->setVisible(ZKurs->isChecked());
    PAnalyza->setVisible(ZAnal->isChecked());
    const int h = VyskaOknaKurzu(height(), ZKurs->isChecked(), ZVysl->isChecked(), ZAnal->isChecked(),
                                 vyskaPanelu(PVysledek), vyskaPanelu(PAnalyza), vyskaPanelu(Dole),
                                 vyskaPanelu(PanSout));
    if (h != height())
        resize(width(), h);
    if (QScreen* s = screen()) {
        const int top = HorniOkrajOkna(y(), h, s->geometry().height());
        if (top != y())
            move(x(), top);
    }
    velikostPodleObsahu();
}

// Enlarges the window to its content and cuts it to the available screen; it does not shrink a
// window that already fits. With 1920 x 1040 available and a 16 x 40 frame the limit is 1904 x
// 1000: a window 600 high that needs 760 becomes 760, one that needs 1300 becomes 1000.
void TFViceKursu::velikostPodleObsahu()
{
    QScreen* obrazovka = screen();
    if (!obrazovka)
        return;
    // Column 0 fits the bookmakers' names with their event numbers and takes the room left.
    SeznamK->fitColumns();
    // isHidden is used instead of isVisible because the children of a window not yet shown are not
    // visible either, and would all count as 0.
    auto vyska = [](const QWidget* w) {
        if (w->isHidden())
            return 0;
        return w->maximumHeight() < QWIDGETSIZE_MAX ? w->maximumHeight() : w->sizeHint().height();
    };
    auto sirka = [](const QWidget* w) { return w->isHidden() ? 0 : w->minimumSizeHint().width(); };
    const int ramMrizky = 2 * SeznamK->frameWidth();
    // The vertical header's length covers all rows, including those scrolled out of view, so this
    // is the height at which no scrolling is needed.
    const int mrizkaV = SeznamK->horizontalHeader()->height() + SeznamK->verticalHeader()->length() + ramMrizky + 2;
    // The reversal mark stands at the right edge of column 0, beside the name.
    int mrizkaS = ramMrizky + SeznamK->textWidthOfColumn(0) + 10;
    for (int c = 1; c < SeznamK->colCount(); ++c)
        mrizkaS += SeznamK->isColumnHiddenAt(c) ? 0 : SeznamK->colWidth(c);
    const int panely = vyska(PanSout) + vyska(PVysledek) + vyska(PPodKur) + vyska(PAnalyza) + vyska(Dole);
    int potrebaV = panely + (PanKur->isHidden() ? 0 : mrizkaV);

    // A window frame not known before the first show is taken at a title bar's height.
    const QRect plocha = obrazovka->availableGeometry();
    QSize ram = frameGeometry().size() - size();
    if (!isVisible())
        ram = ram.expandedTo(QSize(16, 40));
    const int maxS = plocha.width() - ram.width(), maxV = plocha.height() - ram.height();
    // If the content cannot fit in height, the grid gets a vertical scroll bar, and its width has
    // to be added or it would cover part of the last column.
    if (potrebaV > maxV)
        mrizkaS += SeznamK->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int potrebaS = std::max({PanKur->isHidden() ? 0 : mrizkaS, sirka(PanSout), sirka(PVysledek), sirka(PPodKur),
                                   sirka(PAnalyza), sirka(Dole)});
    const int s = std::min(std::max(width(), potrebaS), maxS), v = std::min(std::max(height(), potrebaV), maxV);
    if (s != width() || v != height())
        resize(s, v);
    if (isVisible())
        fitOnScreen();   // a shown window stays on the screen as a whole; showing does it anyway
}

// Moves the window to another match. A code of 0 or less, no data or a match that cannot be found
// leaves everything as it was, which is how the walk stops at its ends.
void TFViceKursu::jinyZapas(int kod)
{
    if (kod <= 0 || !Ses().Data || !Ses().Data->JdiNaZapas(kod))
        return;
    zdb::Table& z = Ses().Data->TabZapasy;
    // Kept aside because VypisSestavu may set JakyTym; without restoring it, the next step could
    // follow the other team.
    const int tym = JakyTym;
    Datum = z.field(QStringLiteral("Datum")).asFloat();
    Zapas = kod;
    DomT = z.field(QStringLiteral("KodDom")).asInt();
    KodSouteze = z.field(QStringLiteral("Soutez")).asInt();
    Odehrano = z.field(QStringLiteral("Odehrano")).asBool();
    VypisSestavu();
    JakyTym = tym;   // the walk stays with its team
}

void TFViceKursu::BPredClick()
{
    // The search starts from the whole day of the match shown: a Datum of 45321.75 is passed as
    // 45321. jinyZapas updates Datum, so repeated clicks go on from there.
    if (Ses().Data)
        jinyZapas(Ses().Data->PredchoziZapas(JakyTym, int(std::floor(Datum))));
}

void TFViceKursu::BDalClick()
{
    if (Ses().Data)
        jinyZapas(Ses().Data->DalsiZapas(JakyTym, int(std::floor(Datum))));
}

// Opens the current match in window 125 for one bookmaker, or in 124 for all; the target may be
// this very window. kancelar is used only when jedna is true.
void TFViceKursu::otevriKancelar(bool jedna, int kancelar)
{
    const int cislo = jedna ? JednaKancelarFormNumber : ViceKursuFormNumber;
    // Has to be asked before EnsureForm, which creates the window. Only a newly created one is
    // placed beside this window, so one the user has moved keeps its place.
    const bool nove = !ExistingForm(cislo);
    auto* w = dynamic_cast<TFViceKursu*>(EnsureForm(cislo));
    if (!w)
        return;
    // The choice of one or all bookmakers is set before NactiZapas and VypisSestavu, so that both
    // work with it.
    if (jedna)
        w->NastavJednuSazkovku(kancelar);
    else
        w->JednaSazkovka = false;
    if (!w->isVisible())
        w->Show();
    w->Zapas = Zapas;
    w->DomT = DomT;
    w->NactiZapas(Zapas, DomT);
    w->VypisSestavu();
    if (nove && w != this)
        w->move(x() - 10, y());
    w->raise();
}

void TFViceKursu::MJednaClick()
{
    // Row 0 is the header, and a row without a name in column 0 has no bookmaker to open.
    const int r = SeznamK->row();
    if (r < 1 || SeznamK->cells(0, r).isEmpty())
        return;
    otevriKancelar(true, int(SeznamK->objects(okKancelar, r)));
}

void TFViceKursu::MVsechnyClick() { otevriKancelar(false, 0); }

void TFViceKursu::Kurz12Click() { VypisSestavu(); }

void TFViceKursu::ZDvojTipyClick() { VypisSestavu(); }

void TFViceKursu::MKartyClick() { VypisSestavu(); }

void TFViceKursu::WTipyDblClick()
{
    if (!FormFactoryRegistered(WebTipyFormNumber))
        return;
    auto* w = EnsureFormAs<TWebTipyOkno>(WebTipyFormNumber);
    if (!w)
        return;
    // The interface is not itself a widget type, so the window is reached by a cross cast. A TForm
    // is opened through its own Show, and the match is passed once the window is visible.
    if (auto* f = dynamic_cast<QWidget*>(w); f && !f->isVisible()) {
        if (auto* t = dynamic_cast<TForm*>(f))
            t->Show();
        else
            f->show();
    }
    w->Zobraz(Zapas);
}

// Opens the player of the double-clicked goal. The row's place among rows of the same kind is its
// index in that team's goals: with kinds 1, 2, 1 the third row has one earlier row of kind 1, so
// it is Goly[0][1]. This needs the list and Goly to keep the same order. Rows of other kinds do
// nothing.
void TFViceKursu::StrelciVseDblClick()
{
    QListWidgetItem* item = StrelciVse->itemAt(BodMys);
    if (!item)
        return;
    StrelciVse->setCurrentItem(item);
    const int druh = item->data(Qt::UserRole).toInt();
    if (druh != 1 && druh != 2)
        return;
    int n = 0;
    for (int i = 0; i < StrelciVse->row(item); ++i)
        n += StrelciVse->item(i)->data(Qt::UserRole).toInt() == druh ? 1 : 0;
    const std::vector<JedenGol>& goly = Ses().Goals.Goly[druh - 1];
    // The list may be older than the session's goals, so an index past the end is dropped.
    if (n >= int(goly.size()))
        return;
    auto* w = EnsureFormAs<TOHraciOkno>(OHraciFormNumber);
    if (!w)
        return;
    w->Cislo = goly[size_t(n)].Strelec;
    w->UkazHrace(goly[size_t(n)].Strelec, true);
}

void TFViceKursu::Editovatzpas1Click()
{
    QWidget* w = EnsureMatchEntryForm();
    auto* z = dynamic_cast<TFormZadaniZapOkno*>(w);
    if (!z)
        return;
    if (auto* f = dynamic_cast<TForm*>(w))
        f->Show();
    else
        w->show();
    // The entry window is already open when it seeks the match, so a failed search shows the
    // message and closes it again.
    if (!z->JdiNaZapas(Zapas)) {
        MessageDlg(QStringLiteral("Soutěž není vybrána v Úvodním okně."), mtError, {mbOK});
        if (auto* f = dynamic_cast<TForm*>(w))
            f->Close();
        else
            w->close();
    }
}

// Writes the score from the two spin boxes as the final result, then evaluates the user's tip and
// refreshes whatever shows the match.
void TFViceKursu::TLClick()
{
    TData* d = Ses().Data.get();
    if (!d || !d->JdiNaZapas(Zapas))
        return;
    zdb::Table& z = d->TabZapasy;
    try {
        z.edit();
        z.field(QStringLiteral("GoluDomaci")).setInt(GD->value());
        z.field(QStringLiteral("GoluHoste")).setInt(GH->value());
        z.field(QStringLiteral("Odehrano")).setBool(true);
        const int det = z.field(QStringLiteral("Det")).asInt();
        // The outcome must be stored before its first byte is read back, as that byte decides
        // whether the tip came true. A negative byte counts as 0.
        SetMatchOutcome(z.field(QStringLiteral("Vysledek")), GD->value(), GH->value(), det);
        int vysledek = std::max(0, z.field(QStringLiteral("Vysledek")).firstByte());
        const QString tip = z.field(QStringLiteral("Tip")).asString();
        z.field(QStringLiteral("Vyslo")).setBool(TipCameTrue(vysledek, tip, true, det));
        // The extra time mark changes the same field, so the byte is read again below and
        // ZapisUzTip gets the marked value. A hidden checkbox counts as unticked, even if it kept
        // its tick from another match.
        SetAfterExtraTime(z.field(QStringLiteral("Vysledek")), PP->isChecked() && !PP->isHidden());
        vysledek = std::max(0, z.field(QStringLiteral("Vysledek")).firstByte());
        if (!z.post())
            z.cancel();
        bool vysel = false;
        const int typ = DefaultOddsType(Ses());
        const QString uzTip = d->UzTip(Zapas, typ, vysel);
        d->ZapisUzTip(Zapas, typ, uzTip, vysledek, true, det, true);
    } catch (const std::exception& e) {
        // An exception may come before edit or after post, so the record is cancelled only while
        // still being edited. The return skips the refresh below.
        if (z.editing())
            z.cancel();
        ShowMessage(QString::fromUtf8(e.what()));
        return;
    }
    // The match list is reset before the signal, so listeners that read it do so after the reset.
    if (Ses().Matches)
        Ses().Matches->ZrusZapasy();
    emit Ses().Changed.matchesChanged(KodSouteze);
    VypisSestavu();
    // An open window is just marked for rebuilding; one that does not exist is not created for
    // this.
    if (auto* p = ExistingFormAs<TPavoukOkno>(PavoukFormNumber))
        p->Predelat = true;
}

// Opens the series window for the two teams of this match. The competition, sport, teams and mode
// are set before Show and Zobraz, which then work with the complete choice.
void TFViceKursu::Lupa1Click()
{
    auto* w = EnsureFormAs<TSerieVSeOkno>(SerieVSeFormNumber);
    TData* d = Ses().Data.get();
    if (!w || !d || !d->JdiNaZapas(Zapas))
        return;
    w->ZvolZeVsech(1);
    zdb::Table& z = d->TabZapasy;
    const int soutez = z.field(QStringLiteral("Soutez")).asInt();
    const int dom = z.field(QStringLiteral("KodDom")).asInt(), hos = z.field(QStringLiteral("KodHos")).asInt();
    const int sport = CompetitionSport(Ses(), soutez);
    w->Soutez = soutez;
    w->Sport = sport;
    w->UkazPopiskyMezSouctu(sport != 301 && sport != 302);
    w->MinSout = 0;
    w->DvaTymy = true;
    w->Tym1 = dom;
    w->Tym2 = hos;
    w->Rezim = 2;
    w->AktivujRezim();
    if (auto* f = dynamic_cast<TForm*>(w))
        f->Show();
    w->UkazMezSouctu();
    w->Zobraz();
    const int r = SeznamK->row();
    int typSerie = 0, cast = -1;
    // The series type follows the odds type of the current grid row. On the header row, or for a
    // type that TypSerieKurzu does not know, the window keeps its own choice.
    if (r >= 1 && TypSerieKurzu(int(SeznamK->objects(okTyp, r)), typSerie, cast))
        w->ZvolTypSerie(typSerie, cast);
}

void TFViceKursu::Otevtwebkancele1Click()
{
    const int r = SeznamK->row();
    if (r < 1 || SeznamK->cells(0, r).isEmpty())
        return;
    if (auto* t = EnsureFormAs<TSeznamTiketuOkno>(SeznamTiketuFormNumber))
        t->OtevriWebKancelare(Ses().RequireData().VratKancelar(int(SeznamK->objects(okKancelar, r))));
}

void TFViceKursu::BUpdateClick()
{
    BUpdate->setDown(false);
    if (!XMLKursy)
        return;
    // New odds are fetched first, then this window is reloaded, then the other windows that exist
    // and are visible; the general signal goes out last.
    XMLKursy();
    NactiZapas(Zapas, DomT);
    VypisSestavu();
    if (auto* n = ExistingFormAs<TTipyNaVikendOkno>(22); n && dynamic_cast<QWidget*>(n)->isVisible())
        n->ZmenSK(true);
    if (auto* t = ExistingFormAs<TTipovaniOkno>(TipovaniFormNumber); t && dynamic_cast<QWidget*>(t)->isVisible())
        t->ObnovLos();
    emit Ses().Changed.oddsChanged();
}

// ---------------------------------------------------------------- grid actions

QString TFViceKursu::tipSloupceAkce(int col) const
{
    // Indexed by tip code, with entry 0 as a filler: code 2 gives "10", code 4 gives "02". A code
    // outside 1 to 6 gives an empty text.
    static const char* texty[7] = {"", "1", "10", "0", "02", "2", "12"};
    const int tip = tipSloupce(col);
    return tip >= 1 && tip <= 6 ? QString::fromLatin1(texty[tip]) : QString();
}

void TFViceKursu::SeznamKDblClickCell(int row, int col)
{
    if (row < 1)
        return;
    if (col == 0) {
        if (SeznamK->cells(0, row).isEmpty())
            return;
        otevriKancelar(true, int(SeznamK->objects(okKancelar, row)));
        return;
    }
    if (col > 6 || SeznamK->cells(0, row).isEmpty())
        return;
    TData* d = Ses().Data.get();
    if (!d || !d->Connected())
        return;
    const int typ = int(SeznamK->objects(okTyp, row));
    const int kancl = int(SeznamK->objects(okKancelar, row));
    const QString vysledek = tipSloupceAkce(col);
    bool vysel = false;
    const QString ulozeny = d->UzTip(Zapas, typ, vysel);   // the match's own orientation
    // The tip is stored in the match's own orientation, while the columns may show the teams
    // swapped. It is mirrored for the comparison with the clicked column; writing uses the stored
    // form.
    const QString ukazany = ProhTip ? MirrorTipText(ulozeny) : ulozeny;
    if (!d->JdiNaZapas(Zapas))
        return;
    zdb::Table& z = d->TabZapasy;
    const int vysl = std::max(0, z.field(QStringLiteral("Vysledek")).firstByte());
    const bool hrano = z.field(QStringLiteral("Odehrano")).asBool();
    const int det = z.field(QStringLiteral("Det")).asInt();
    // For example, with "10" shown as the user's tip, a double click in the "10" column writes an
    // empty tip and ends here, without touching the ticket.
    if (ukazany != QLatin1String("-") && ukazany == vysledek) {
        // A second double click on the user's own tip takes it back.
        d->ZapisUzTip(Zapas, typ, QString(), vysl, hrano, det, false);
        SeznamK->viewport()->update();
        return;
    }
    if (!ulozeny.trimmed().isEmpty())
        d->ZapisUzTip(Zapas, typ, ulozeny, vysl, hrano, det, false);   // re-evaluated as stored
    // The record is sought again, so the fields below belong to this match wherever ZapisUzTip
    // left the table.
    d->JdiNaZapas(Zapas);
    const double datum = z.field(QStringLiteral("Datum")).asFloat(), cas = z.field(QStringLiteral("Cas")).asFloat();
    const int soutez = z.field(QStringLiteral("Soutez")).asInt();
    const int dom = z.field(QStringLiteral("KodDom")).asInt(), hos = z.field(QStringLiteral("KodHos")).asInt();
    const double kurs = KursZTextu(SeznamK->cells(col, row));
    int tip = TipFromText(vysledek);
    // The ticket receives the teams in the order of the match record, so a tip clicked in a
    // swapped view is turned back.
    if (ProhTip)
        tip = MirrorTipCode(tip);
    auto* tikety = EnsureFormAs<TSeznamTiketuOkno>(SeznamTiketuFormNumber);
    if (!tikety)
        return;
    tikety->PridejZapasT(datum, cas, soutez, TeamName(Ses(), dom), TeamName(Ses(), hos), tip, kurs, Zapas, dom, hos,
                         typ);
    poPridaniNaTiket(kancl);
    SeznamK->viewport()->update();
}

void TFViceKursu::poPridaniNaTiket(int kancelar)
{
    auto* tikety = ExistingFormAs<TSeznamTiketuOkno>(SeznamTiketuFormNumber);
    if (!tikety)
        return;
    // Runs after the match was added, so a count of 1 means it is alone on the ticket, which may
    // then change to the clicked bookmaker: with bookmaker 4 on the ticket and 7 clicked it
    // becomes 7. With two or more items the ticket keeps its own.
    if (tikety->PocetPolozekTiketu() == 1 && kancelar > 0 && tikety->KancelarAktTiketu() != kancelar)
        tikety->ZmenKancl(kancelar, false);
    // Checked after the possible switch, so the conversion of the tip follows the bookmaker the
    // ticket now has. The item is rewritten only if its code differs.
    if (tikety->NazevKancelareAktTiketu() != QLatin1String("Synot Tip"))
        return;
    QString tip;
    int typSazky = 0;
    if (!tikety->AktualniPolozka(tip, typSazky))
        return;
    const QString novy = TipSynotTip(typSazky, tip);
    if (novy != tip)
        tikety->ZmenTipPolozky(novy);
}

void TFViceKursu::SpeedButton1Click()
{
    // Column 0 would open the bookmaker's window, so it is raised to 1 and the button goes to the
    // odds.
    if (SeznamK->row() >= 1)
        SeznamKDblClickCell(SeznamK->row(), std::max(1, SeznamK->col()));
}

void TFViceKursu::SeznamKClickCell(int row, int col)
{
    // A click on the name moves the current cell to the first odds column of the row, so the
    // ticket button and dragging start from an odds cell.
    if (col == 0 && row >= 1)
        SeznamK->setCurrentCell(1, row);
}

bool TFViceKursu::ZacniTah()
{
    const int r = SeznamK->row(), c = SeznamK->col();
    TData* d = Ses().Data.get();
    if (r < 1 || !d || !d->JdiNaZapas(Zapas))
        return false;
    zdb::Table& z = d->TabZapasy;
    const int dom = z.field(QStringLiteral("KodDom")).asInt(), hos = z.field(QStringLiteral("KodHos")).asInt();
    const double datum = z.field(QStringLiteral("Datum")).asFloat();
    // DraggedMatch is shared, so it is cleared before filling and nothing remains from an earlier
    // drag. The refusals above come first and leave it as it was.
    DraggedMatch = TTiketZapas{};
    DraggedMatch.Kod = Zapas;
    DraggedMatch.Domaci = TeamName(Ses(), dom);
    DraggedMatch.Hoste = TeamName(Ses(), hos);
    DraggedMatch.Datum = datum;
    // The drag carries the match's odds as well as the type and tip of the current cell.
    MatchOddsWithChanges(Ses(), Zapas, 0, datum, false, false, DraggedMatch.Kursy);
    DraggedMatch.TypKursu = int(SeznamK->objects(okTyp, r));
    int tip = TipFromText(tipSloupceAkce(c));
    if (ProhTip)
        tip = MirrorTipCode(tip);
    DraggedMatch.Tip = tip;
    return true;
}

void TFViceKursu::SeznamKAnchorClick(int row, int col, const QString& anchor)
{
    // The linked cell becomes current even when no page opens, so later commands use its row.
    SeznamK->setCurrentCell(col, row);
    const TOdkazKurzu o = OdkazKurzu(Ses(), anchor, Zapas, int(SeznamK->objects(okKancelar, row)),
                                     int(SeznamK->objects(okTyp, row)), Today());
    // OpenAtBookmaker is a replaceable hook and may be empty, so it is tested before the call.
    if (!o.Otevrit || !OpenAtBookmaker)
        return;
    OpenAtBookmaker(TOdkazSazkovky{o.Oper, o.Id});
}

void TFViceKursu::BitBtn4Click()
{
    if (auto* w = dynamic_cast<TForm*>(EnsureForm(KancelarFormNumber)))
        w->ShowModal();
}
