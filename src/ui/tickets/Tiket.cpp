/*
 * Keeps a draft ticket as list lines dropped in from match windows or another draft, and shows the
 * product of their odds for one bookmaker or for several. The line text is itself data: tip, odds
 * and names are parsed back out of it, while the match code sits in the item's user role and the
 * odds type in the parallel lists KodyT and TypyT. TSeznamPlanu turns Qt's drag, drop and key
 * events into calls on its TFTiket. Changes to a line's odds go into CKurs as well, followed by
 * ZobrazKurs. SpeedButton1Click finally writes the lines to a stored ticket.
 */
#include "ui/tickets/Tiket.h"

#include "domain/tickets/TicketEvaluation.h"
#include "domain/tickets/TicketStore.h"
#include "platform/db/Database.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "ui/common/TiketZapas.h"
#include "ui/tickets/SeznTik.h"
#include "ui/tips/TipWindows.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The windows whose match grids fill DraggedMatch: match entry, the two tipping windows, the
// match list, the ticket window, the offer and the two odds windows.
constexpr int ZdrojeTahu[] = {11, 18, 19, 31, 50, 22, 124, 125};

QToolButton* tlacitko(QWidget* rodic, const char* jmeno, const QString& text, const QString& rada)
{
    auto* b = new QToolButton(rodic);
    b->setObjectName(QLatin1String(jmeno));
    b->setText(text);
    b->setToolTip(rada);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

// Works the flag out afresh from all top-level windows instead of switching it per event, because
// several drafts can be open at once: when one of two visible drafts is hidden, the other still
// keeps dragging enabled.
void PovolTahNaTiket()
{
    TicketDragEnabled = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<TFTiket*>(w))
            TicketDragEnabled = true;
}

// ---------------------------------------------------------------- the list

TSeznamPlanu::TSeznamPlanu(TFTiket* plan, QWidget* parent) : QListWidget(parent), plan_(plan)
{
    setObjectName(QStringLiteral("LTiket"));
    setProperty("Tag", Tag);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

// Gives -1 for a point that hits no line, which vlozRadek later takes as "append at the end".
int TSeznamPlanu::RadekProPad(const QPoint& pos) const
{
    QListWidgetItem* it = itemAt(pos);
    return it ? row(it) : -1;
}

// Two conditions must hold: the data carries the dragged-match format, and the draft accepts the
// source widget. Qt gives a null source for a drag from another application, and LTiketDragOver
// refuses that.
bool TSeznamPlanu::prijme(QDropEvent* e) const
{
    if (!e->mimeData() || !e->mimeData()->hasFormat(QString::fromLatin1(DraggedMatchMimeType)))
        return false;
    return plan_->LTiketDragOver(e->source());
}

void TSeznamPlanu::dragEnterEvent(QDragEnterEvent* e)
{
    if (prijme(e))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TSeznamPlanu::dragMoveEvent(QDragMoveEvent* e)
{
    if (prijme(e))
        e->acceptProposedAction();
    else
        e->ignore();
}

void TSeznamPlanu::dropEvent(QDropEvent* e)
{
    if (!prijme(e)) {
        e->ignore();
        return;
    }
    const int pred = RadekProPad(e->position().toPoint());
    // A line from a draft is moved with its text and odds as they stand, while any other source
    // adds a new line priced from DraggedMatch. A drop onto the same draft also goes to
    // PresunZPlanu, which returns at once, so dragging does not reorder lines.
    if (auto* jiny = qobject_cast<TSeznamPlanu*>(e->source()))
        plan_->PresunZPlanu(jiny->Plan(), pred);
    else
        plan_->LTiketDragDrop(pred);
    e->setDropAction(Qt::CopyAction);  // the source plan's line is already taken over
    e->accept();
}

void TSeznamPlanu::startDrag(Qt::DropActions)
{
    QMimeData* m = plan_->LTiketStartDrag();
    if (!m)
        return;
    auto* d = new QDrag(this);
    d->setMimeData(m);
    // The call returns only when the drag is over, so by the time LTiketEndDrag runs, a receiving
    // draft has already removed the line from this list. It also runs after a cancelled drag,
    // where the later tidying finds nothing to drop.
    d->exec(Qt::CopyAction | Qt::MoveAction);
    plan_->LTiketEndDrag();
}

void TSeznamPlanu::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete) {
        plan_->SmazRadek();
        return;
    }
    // Digits are consumed here even when LTiketKeyPress has no tip for them, so they do not start
    // the list's own search by typed text.
    if (!e->text().isEmpty() && e->text().at(0).isDigit()) {
        plan_->LTiketKeyPress(e->text().at(0));
        return;
    }
    QListWidget::keyPressEvent(e);
}

// ---------------------------------------------------------------- the window

TFTiket::TFTiket(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FTiket"));
    setCaption(QStringLiteral("Projekt kuponu"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(0, 0, 0, 0);
    hlavni->setSpacing(0);
    LTiket = new TSeznamPlanu(this, this);
    hlavni->addWidget(LTiket);

    Celkem = new QWidget(this);
    Celkem->setObjectName(QStringLiteral("Celkem"));
    auto* c = new QHBoxLayout(Celkem);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(1);
    SKursy = new StringGrid(Celkem);
    SKursy->setObjectName(QStringLiteral("SKursy"));
    SKursy->setColCount(1);
    SKursy->setFixedRows(0);
    SKursy->setRowCount(1);
    SKursy->setStretchColumn(0);
    SKursy->setSelectionMode(QAbstractItemView::NoSelection);
    SKursy->setContextMenuPolicy(Qt::CustomContextMenu);
    c->addWidget(SKursy, 1);
    BNovy = tlacitko(Celkem, "BNovy", QStringLiteral("N"), QStringLiteral("Przenieść spotkania na nowy kupon"));
    BPridat = tlacitko(Celkem, "BPridat", QStringLiteral("+"), QStringLiteral("Przenieść spotkania na kupon"));
    SpeedButton3 = tlacitko(Celkem, "SpeedButton3", QStringLiteral("T"), QStringLiteral("Otworz okno Typowanie"));
    TlTest = tlacitko(Celkem, "TlTest", QStringLiteral("K"),
                      QStringLiteral("Kurs na kuponie z wszystkich sp.bukmacherskich"));
    TlTest->setCheckable(true);
    for (QToolButton* b : {BNovy, BPridat, SpeedButton3, TlTest}) {
        b->setFixedWidth(20);
        c->addWidget(b, 0, Qt::AlignTop);
    }
    hlavni->addWidget(Celkem);
    // Sets the height of Celkem, which UpravVysku adds to that of the list further down. The
    // window is not visible yet, so this call does not resize it.
    nastavVyskuKursu(1);

    PopupKursy = new QMenu(this);
    PopupKursy->setObjectName(QStringLiteral("PopupKursy"));
    Pojmenovattiket1 = PopupKursy->addAction(QStringLiteral("Nazwać kupon"));
    Pojmenovattiket1->setObjectName(QStringLiteral("Pojmenovattiket1"));

    connect(BNovy, &QToolButton::clicked, this, [this] { SpeedButton1Click(true); });
    connect(BPridat, &QToolButton::clicked, this, [this] { SpeedButton1Click(false); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(TlTest, &QToolButton::toggled, this, [this](bool d) { TlTestClick(d); });
    connect(Pojmenovattiket1, &QAction::triggered, this, [this] { Pojmenovattiket1Click(); });
    connect(SKursy, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupKursy->popup(SKursy->viewport()->mapToGlobal(p)); });
    SKursy->onDblClickCell = [this](int row, int) { SKursyDblClick(row); };
    // Clicks and selection changes share one handler, so the tooltip also follows selection by
    // keyboard.
    connect(LTiket, &QListWidget::itemClicked, this, [this] { LTiketClick(); });
    connect(LTiket, &QListWidget::itemDoubleClicked, this, [this] { LTiketDblClick(); });
    connect(LTiket, &QListWidget::itemSelectionChanged, this, [this] { LTiketClick(); });

    resize(260, 120);
    UpravVysku();
    // Needs both TlTest and SKursy, since the state of the button decides what the grid shows.
    ZobrazKurs();
    FormCreate();
}

TFTiket::~TFTiket() = default;

void TFTiket::showEvent(QShowEvent* e)
{
    TForm::showEvent(e);
    PovolTahNaTiket();
}

void TFTiket::hideEvent(QHideEvent* e)
{
    TForm::hideEvent(e);
    PovolTahNaTiket();
}

// Qt sends the same event for gaining and losing activation, so the window state tells them apart.
// A hidden window is left out here because hideEvent refreshes the drag flag itself.
void TFTiket::changeEvent(QEvent* e)
{
    TForm::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        FormDeactivate();
}

void TFTiket::FormShow()
{
    JakaKancelar = CurrentBookmaker(Ses());
    ZobrazKurs();
}

// After a drag out of this draft, the code lists are tidied here and not during the drag, when the
// receiving draft still reads the odds type from them.
void TFTiket::FormActivate()
{
    PovolTahNaTiket();
    if (Sesunout)
        SrovnejKody();
}

void TFTiket::FormDeactivate()
{
    PovolTahNaTiket();
}

void TFTiket::FormClose(TCloseAction& action)
{
    // Asks for the window to be freed and not just hidden, so the draft's lines do not outlive
    // closing.
    action = caFree;
}

// ---------------------------------------------------------------- lines and codes

int TFTiket::KodRadku(int i) const
{
    QListWidgetItem* it = LTiket->item(i);
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

std::vector<TRadekPlanu> TFTiket::Radky() const
{
    std::vector<TRadekPlanu> v;
    for (int i = 0; i < LTiket->count(); ++i) {
        const int kod = KodRadku(i);
        v.push_back({LTiket->item(i)->text(), kod, VratTypKodu(kod)});
    }
    return v;
}

// KodyT and TypyT are read by the same index, so they must stay equal in length and order. A code
// not found gets the session's default odds type.
int TFTiket::VratTypKodu(int Kod) const
{
    for (size_t i = 0; i < KodyT.size(); ++i)
        if (KodyT[i] == Kod)
            return TypyT[i];
    return DefaultOddsType(Ses());
}

QString TFTiket::TipRadku(const QString& radek)
{
    return ::TipRadku(radek);
}

void TFTiket::pridejKod(int kod, int typ)
{
    KodyT.push_back(kod);
    TypyT.push_back(typ);
}

// The list widget takes ownership of the new item. A position of -1 or one past the last line
// appends. The caller has to record the code and type through pridejKod as well.
void TFTiket::vlozRadek(int pred, const QString& text, int kod)
{
    auto* it = new QListWidgetItem(text);
    it->setData(Qt::UserRole, kod);
    if (pred < 0 || pred >= LTiket->count())
        LTiket->addItem(it);
    else
        LTiket->insertItem(pred, it);
}

// Keeps only the code and type pairs whose code still has a line, in their old order. With codes
// 5, 8, 9 and lines for 5 and 9 left, the pair of 8 goes from both lists.
void TFTiket::SrovnejKody()
{
    std::vector<int> kody, typy;
    for (size_t i = 0; i < KodyT.size(); ++i) {
        bool je = false;
        for (int r = 0; r < LTiket->count() && !je; ++r)
            je = KodRadku(r) == KodyT[i];
        if (je) {
            kody.push_back(KodyT[i]);
            typy.push_back(TypyT[i]);
        }
    }
    KodyT = std::move(kody);
    TypyT = std::move(typy);
    Sesunout = false;
}

// ---------------------------------------------------------------- drops

bool TFTiket::LTiketDragOver(QObject* source) const
{
    if (!source)
        return false;  // a window that no longer exists
    // Another draft counts as a source only with Tag 99 and at least one selected line.
    if (auto* l = qobject_cast<TSeznamPlanu*>(source))
        return l->Tag == 99 && !l->selectedItems().isEmpty();
    auto* w = qobject_cast<QWidget*>(source);
    if (!w)
        return false;
    // The source lies inside one of the forms, floating or docked into the main window (then
    // its top-level window is the main window, not the form).
    for (int n : ZdrojeTahu)
        if (QWidget* f = ExistingForm(n); f && (f == w || f->isAncestorOf(w)))
            return true;
    return false;
}

// Adds the match held in DraggedMatch as a new line before the given row. A match whose code is
// already recorded is ignored, so dropping it twice does not multiply its odds in twice.
void TFTiket::LTiketDragDrop(int pred)
{
    const TTiketZapas& m = DraggedMatch;
    if (std::find(KodyT.begin(), KodyT.end(), m.Kod) != KodyT.end())
        return;
    QString text;
    const QString jmena = m.Domaci + QLatin1Char('-') + m.Hoste;
    if (m.Tip != 0 || m.TypKursu >= 2) {
        double kurs = 0;
        // Type 10 takes its odds directly from the dragged match. Other types ask for the chosen
        // bookmaker's odds, and a result under 0.5 counts as none: tips 1 to 5 then fall back to
        // the odds carried by the drag, and other tips get 0.
        if (m.TypKursu == 10) {
            kurs = m.Kursy.K1;
        } else {
            kurs = BookmakerTipOdds(Ses(), true, m.Kod, JakaKancelar, m.Datum, m.TypKursu, m.Tip);
            if (kurs < 0.5)
                kurs = m.Tip >= 1 && m.Tip <= 5 ? m.Kursy[m.Tip] : 0;
        }
        // Zero means no odds, and multiplying by it would wipe out the product for good. A product
        // of 2.00 with odds of 1.50 becomes 3.00, while a line with odds 0 leaves it at 2.00.
        if (kurs != 0)
            CKurs *= kurs;
        text = TextRadku(kurs, m.Tip, jmena);
        // The leading underscore marks lines of odds type 2 and higher; LTiketKeyPress refuses to
        // change the tip on a line that has it.
        if (m.TypKursu >= 2)
            text.prepend(QLatin1Char('_'));
    } else {
        text = QStringLiteral("? - ? - ") + jmena;
    }
    vlozRadek(pred, text, m.Kod);
    pridejKod(m.Kod, m.TypKursu);
    UpravVysku();
    ZobrazKurs();
}

// Moves one line from another draft into this one, even when several are selected there: the
// current line if it is selected, otherwise the first selected one.
void TFTiket::PresunZPlanu(TFTiket* jiny, int pred)
{
    if (!jiny || jiny == this)
        return;
    if (std::find(KodyT.begin(), KodyT.end(), DraggedMatch.Kod) != KodyT.end())
        return;
    QListWidgetItem* it = jiny->LTiket->currentItem();
    if (!it || !it->isSelected()) {
        const auto vybrane = jiny->LTiket->selectedItems();
        it = vybrane.isEmpty() ? nullptr : vybrane.front();
    }
    if (!it)
        return;
    const QString text = it->text();
    // A line starting with a question mark has no tip and therefore no share in either product.
    // For the others the odds move across: 1.50 taken from a product of 6.00 leaves 4.00 there,
    // and 2.00 here becomes 3.00.
    if (!text.isEmpty() && !text.startsWith(QLatin1Char('?'))) {
        const double kurs = KursRadku(text);
        if (kurs != 0) {
            CKurs *= kurs;
            jiny->CKurs /= kurs;
        }
    }
    // Code and type are read before the item is deleted. The type comes from the source draft,
    // because this one does not know the code yet.
    const int kod = it->data(Qt::UserRole).toInt();
    const int typ = jiny->VratTypKodu(kod);
    vlozRadek(pred, text, kod);
    // takeItem hands ownership back to the caller, so the item has to be deleted here.
    delete jiny->LTiket->takeItem(jiny->LTiket->row(it));
    pridejKod(kod, typ);
    jiny->ZobrazKurs();
    jiny->UpravVysku();
    UpravVysku();
    ZobrazKurs();
}

// Publishes the code and odds type of the current line in the shared DraggedMatch, where the
// receiving draft looks for the code when it checks for a duplicate.
QMimeData* TFTiket::LTiketStartDrag()
{
    QListWidgetItem* it = LTiket->currentItem();
    if (!it)
        return nullptr;
    DraggedMatch.Kod = it->data(Qt::UserRole).toInt();
    DraggedMatch.TypKursu = VratTypKodu(DraggedMatch.Kod);
    return DraggedMatchMime(DraggedMatch.Kod);
}

void TFTiket::LTiketEndDrag()
{
    Sesunout = true;
}

// ---------------------------------------------------------------- keys and clicks

void TFTiket::SmazRadek()
{
    const auto vybrane = LTiket->selectedItems();
    if (vybrane.isEmpty())
        return;
    // Each line's odds are divided out before its item is deleted, since the text is the only
    // place that holds them. Lines without odds leave the product alone, which also avoids
    // dividing by zero.
    for (QListWidgetItem* it : vybrane) {
        const double kurs = KursRadku(it->text());
        if (kurs > 0)
            CKurs /= kurs;
        delete LTiket->takeItem(LTiket->row(it));
    }
    ZobrazKurs();
    UpravVysku();
    SrovnejKody();
}

void TFTiket::LTiketKeyPress(QChar key)
{
    QListWidgetItem* it = LTiket->currentItem();
    if (!it || !it->isSelected() || it->text().startsWith(QLatin1Char('_')))
        return;
    int tip = 0;
    // The typed digit is not the tip code: 1, 0 and 2 give tips 1, 3 and 5, while 3 and 4 give
    // tips 2 and 4. Other digits change nothing.
    switch (key.toLatin1()) {
    case '1': tip = 1; break;
    case '0': tip = 3; break;
    case '2': tip = 5; break;
    case '3': tip = 2; break;
    case '4': tip = 4; break;
    default: return;
    }
    NastavTipRadku(LTiket->row(it), tip);
    ZobrazKurs();
}

// Rewrites one line for a new tip and keeps CKurs in step by dividing out the old odds and
// multiplying in the new. With a product of 6.00, a line going from 2.00 to 2.50 gives 3.00 and
// then 7.50. The display is left to the caller, so PrepoctiK can change many lines and refresh
// once.
void TFTiket::NastavTipRadku(int i, int tip)
{
    QListWidgetItem* it = LTiket->item(i);
    if (!it)
        return;
    const QString jmena = JmenaRadku(it->text());
    if (tip == 0) {
        it->setText(QStringLiteral("? - ? - ") + jmena);
        return;
    }
    const double stary = KursRadku(it->text());
    // Must come before setText, because the old odds exist only in the text being replaced. The
    // threshold keeps a zero out of the division.
    if (stary > 0.001)
        CKurs /= stary;
    const int kod = KodRadku(i);
    const double kurs =
        BookmakerTipOdds(Ses(), true, kod, JakaKancelar, Today(), VratTypKodu(kod), tip);
    if (kurs != 0)
        CKurs *= kurs;
    it->setText(TextRadku(kurs, tip, jmena));
}

// Prices the lines again for the bookmaker now in JakaKancelar, reading each tip back from the
// line's own text.
void TFTiket::PrepoctiK()
{
    for (int i = 0; i < LTiket->count(); ++i)
        NastavTipRadku(i, TipFromText(TipRadku(LTiket->item(i)->text())));
    ZobrazKurs();
}

void TFTiket::LTiketClick()
{
    QListWidgetItem* it = LTiket->currentItem();
    LTiket->setToolTip(it && it->isSelected() ? it->text() : QString());
}

void TFTiket::LTiketDblClick()
{
    const int kod = KodRadku(LTiket->currentRow());
    // JdiNaZapas also positions the match table, and the field read next belongs to that record.
    if (kod <= 0 || !Ses().Data || !Ses().Data->JdiNaZapas(kod))
        return;
    ShowMatchOdds(Ses(), kod, Ses().Data->TabZapasy.field(QStringLiteral("KodDom")).asInt());
    // Brings the draft back to the front after the odds window has opened.
    show();
    raise();
}

void TFTiket::SpeedButton3Click()
{
    const int kod = KodRadku(LTiket->currentRow());
    if (kod <= 0 || !Ses().Data || !Ses().Data->JdiNaZapas(kod))
        return;
    SetWaitCursor();
    // The destructor restores the normal cursor on each way out, including the early return when
    // the competition cannot be opened.
    struct TKurzor {
        ~TKurzor() { SetDefaultCursor(); }
    } kurzor;
    const int soutez = Ses().Data->TabZapasy.field(QStringLiteral("Soutez")).asInt();
    if (!GoToCompetition(Ses(), soutez))
        return;
    if (QWidget* w = EnsureForm(TipovaniFormNumber)) {
        if (auto* t = dynamic_cast<TTipovaniOkno*>(w)) {
            // The window gets its competitions before it is told to open at the match.
            t->TSouteze = &Ses().Data->Souteze;
            t->OtevriZUvodu(kod);
        }
        w->show();
    }
}

void TFTiket::SKursyDblClick(int row)
{
    // Each grid row carries its bookmaker's code as the cell object. The "no odds" row carries 0,
    // so double-clicking it keeps the present bookmaker and only prices the lines again.
    const int kod = int(SKursy->objects(0, row));
    if (kod > 0)
        JakaKancelar = kod;
    PrepoctiK();
}

void TFTiket::Pojmenovattiket1Click()
{
    QString nazev = Caption();
    if (InputQuery(QStringLiteral("Název tiketu"), QStringLiteral("Zadejte identifikaci tiketu"), nazev))
        setCaption(nazev);
}

// ---------------------------------------------------------------- odds and heights

void TFTiket::ZobrazKurs()
{
    if (TlTest->isChecked()) {
        SKursy->setSelectionMode(QAbstractItemView::SingleSelection);
        KurzyVsechKancelari();
        return;
    }
    SKursy->setSelectionMode(QAbstractItemView::NoSelection);
    SKursy->setRowCount(1);
    const QString nazev = Ses().Data ? Ses().Data->VratKancelar(JakaKancelar) : QString();
    SKursy->setCell(0, 0, ztext::formatFloat(QStringLiteral("0.00"), CKurs) + QStringLiteral(" - ") + nazev);
    SKursy->setObject(0, 0, JakaKancelar);
}

void TFTiket::KurzyVsechKancelari()
{
    if (!Ses().Data)
        return;
    // These products are worked out from a copy of the lines, so CKurs, which belongs to the
    // chosen bookmaker, is not touched.
    const std::vector<TKursKancelare> k = ::KurzyVsechKancelari(Ses(), Radky(), Today());
    if (k.empty()) {
        SKursy->setRowCount(1);
        SKursy->setCell(0, 0, QStringLiteral("Chybí kurs / tip"));
        SKursy->setObject(0, 0, 0);
    } else {
        SKursy->setRowCount(int(k.size()));
        for (size_t i = 0; i < k.size(); ++i) {
            QString t = ztext::formatFloat(QStringLiteral("0.00"), k[i].Kurs) + QStringLiteral(" - ") + k[i].Nazev;
            // The asterisk marks the bookmaker the draft is currently priced for.
            if (k[i].Kod == JakaKancelar)
                t.prepend(QLatin1Char('*'));
            SKursy->setCell(0, int(i), t);
            SKursy->setObject(0, int(i), k[i].Kod);
        }
    }
    nastavVyskuKursu(std::max<int>(1, int(k.size())));
}

void TFTiket::nastavVyskuKursu(int radku)
{
    const int h = SKursy->defaultRowHeight();
    // The panel around the grid has to follow its height, since UpravVysku sizes the window from
    // the panel. Even a count of 0 keeps one row.
    SKursy->setFixedHeight(h * std::max(1, radku) + 4);
    Celkem->setFixedHeight(SKursy->height() + 2);
    if (isVisible())
        resize(width(), sizeHint().height());
}

void TFTiket::TlTestClick(bool down)
{
    ZobrazKurs();
    // Only switching off needs this, because KurzyVsechKancelari sets the height itself when
    // switching on.
    if (!down)
        nastavVyskuKursu(1);
}

void TFTiket::UpravVysku()
{
    const int c = std::max(3, LTiket->count());
    // Leaves one spare row below the lines, within 4 to 26 rows: an empty draft gets 4, ten lines
    // get 11, and both 25 and 40 lines get 26, after which the list scrolls.
    const int radku = c >= 26 ? 26 : c + 1;
    // An empty list has no row to measure, so the font height stands in for it.
    const int h = LTiket->count() > 0 ? LTiket->sizeHintForRow(0) : LTiket->fontMetrics().height() + 2;
    LTiket->setFixedHeight(h * radku + 3 + 2 * LTiket->frameWidth());
    resize(width(), LTiket->height() + Celkem->height() + layout()->spacing());
}

// ---------------------------------------------------------------- onto a ticket

void TFTiket::SpeedButton1Click(bool novy)
{
    if (LTiket->count() == 0)
        return;
    auto* s = dynamic_cast<TSeznamTiketu*>(EnsureForm(SeznamTiketuFormNumber));
    if (!s)
        return;
    s->show();
    const QString otazka = novy ? QStringLiteral("Opravdu se mají všechny zápasy zapsat na NOVÝ tiket?")
                                : QStringLiteral("Opravdu se mají všechny zápasy zapsat na AKTUÁLNÍ tiket?");
    // Nothing is stored before the user agrees, not even the new ticket, though the ticket window
    // is already showing behind the question.
    if (MessageDlg(otazka, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TTicketStore& t = s->Store();
    try {
        if (novy) {
            t.PridejTiket();
            // A new ticket may start with another bookmaker, so it is switched to the draft's one
            // before the lines are written.
            if (t.TabSeznamTiketu.field(QStringLiteral("Kancelar")).asInt() != JakaKancelar)
                ZmenKancl(t, JakaKancelar, false);
        }
        // Without a current ticket there is nothing to write to, which matters mainly when adding
        // to an existing one.
        if (t.KodTiketu() <= 0)
            return;
        ZapisPlanNaTiket(t, Radky());
    } catch (const Vyj&) {
        return;  // refused silently by the store
    } catch (const std::exception& e) {
        // A ticket that cannot be saved ends the command: nothing goes on half written.
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
        return;
    }
    // Reached only after the whole draft was written, and the draft keeps its lines afterwards.
    s->ZmenaTiketu();
}
