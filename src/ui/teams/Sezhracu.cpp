/*
 * Edits one side's line-up for a match: players move between a sorted list of available ones and
 * the ordered line-up. A line-up row is a text with the player's code in Qt::UserRole; cards,
 * minutes and rating live in that text, so edits rewrite it and VycistiJmeno turns it back into a
 * name. Pitch positions are kept apart, in PozHriste, by player code. NactiHrace must fill the
 * available list before NactiSestavu appends a stored line-up, or the chosen players cannot be
 * taken out of it. OK and cancel only set Ulozit and the modal result.
 */
#include "ui/teams/Sezhracu.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "ui/common/Openers.h"
#include "store/PackedFields.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalResults.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/teams/TeamWindows.h"
#include "domain/teams/SestavaText.h"
#include "domain/teams/Sezhracu.h"
#include "store/Session.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

// Empty until other code assigns it; FormShow disables BRozmistit while it is empty, and
// BRozmistitClick tests it again before the call.
std::function<void(TSeznamHracu&)> TSeznamHracu::Rozmistit;

// Reacts to the press, not the release. Qt sends a press and then a double-click event, so a
// double-click runs onClick once and onDblClick once.
void TPanelKarty::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && onClick)
        onClick();
}

// A panel without onDblClick, such as ZK2, ignores the second press of a fast double-click.
void TPanelKarty::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && onDblClick)
        onDblClick();
}

namespace {

// Window widths with and without the pitch. PanHriste starts at the narrow width, so hiding it and
// shrinking the window cuts off just that part.
constexpr int SirkaSHristem = 606;
constexpr int SirkaBezHriste = 403;

// Gives 0 when the hook is not set; BOstatniClick treats 0 as no season and loads nothing.
int aktualniSoutez()
{
    return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
}

}  // namespace

TSeznamHracu::TSeznamHracu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("SeznamHracu"));
    setCaption(QStringLiteral("Lista graczy"));
    HelpContext = 41;
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);

    // The hint may be null. It goes through fromUtf8 because the literals hold Polish letters.
    // Auto-default is off so that Enter does not press whichever button has the focus; BMin is
    // made the default on purpose when a minute is entered.
    auto tlacitko = [this](const char* jmeno, const QString& text, const char* hint, int x, int y, int w) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(jmeno));
        b->setGeometry(x, y, w, 25);
        if (hint)
            b->setToolTip(QString::fromUtf8(hint));
        b->setAutoDefault(false);
        return b;
    };
    DostHraci = new QListWidget(this);
    DostHraci->setObjectName(QStringLiteral("DostHraci"));
    DostHraci->setGeometry(8, 8, 150, 330);
    VybrHraci = new QListWidget(this);
    VybrHraci->setObjectName(QStringLiteral("VybrHraci"));
    VybrHraci->setGeometry(236, 8, 160, 330);
    // Both lists must exist before this loop, because eventFilter compares the watched object with
    // the viewports of both. Mouse and drop events arrive at the viewport, so the filter sits
    // there and not on the list.
    for (QListWidget* l : {DostHraci, VybrHraci}) {
        l->setDragEnabled(true);
        l->setAcceptDrops(true);
        l->viewport()->setAcceptDrops(true);
        l->setDragDropMode(QAbstractItemView::DragDrop);
        // With a move action the source list would remove the dragged row itself, after the
        // handlers here have already moved it.
        l->setDefaultDropAction(Qt::CopyAction);
        l->viewport()->installEventFilter(this);
    }
    // Key events go to the list itself, not to its viewport, so the line-up needs this second
    // filter for Delete, the dash and the digits.
    VybrHraci->installEventFilter(this);

    BMezera = tlacitko("BMezera", QStringLiteral(">"), "Luka w składzie", 160, 8, 74);
    BSmazat = tlacitko("BSmazat", QStringLiteral("<<"), "Usuń listę graczy", 160, 36, 74);
    BPodst = tlacitko("BPodst", QStringLiteral("Podst.skład"), "Podstawowy skład zespołu", 160, 64, 74);
    BOstatni = tlacitko("BOstatni", QStringLiteral("Ost. spotkanie"), "Skład z ostatniego spotkania", 160, 92, 74);
    BNovy = tlacitko("BNovy", QStringLiteral("Nowy gracz"), "Otworzy okno do wpisania nowego gracza", 160, 120, 74);
    BRozmistit = tlacitko("BRozmistit", QStringLiteral("Rozmieścić"), nullptr, 160, 148, 74);
    // The narrow middle column takes a smaller font, so that its captions fit.
    for (QPushButton* b : {BMezera, BSmazat, BPodst, BOstatni, BNovy, BRozmistit}) {
        QFont f = b->font();
        f.setPointSize(7);
        b->setFont(f);
    }
    UkRoz = new QToolButton(this);
    UkRoz->setObjectName(QStringLiteral("UkRoz"));
    UkRoz->setText(QStringLiteral("Boisko"));
    UkRoz->setCheckable(true);
    UkRoz->setGeometry(162, 176, 70, 25);
    LHodnoceni = new QListWidget(this);
    LHodnoceni->setObjectName(QStringLiteral("LHodnoceni"));
    LHodnoceni->setGeometry(162, 206, 70, 132);
    // The row text itself is what LHodnoceniClick hands to NastavZnamku, so changing these
    // captions changes the ratings written.
    for (int i = 10; i >= 1; --i)
        LHodnoceni->addItem(QString::number(i));
    LHodnoceni->addItem(QStringLiteral("-"));

    PanKarty = new QWidget(this);
    PanKarty->setObjectName(QStringLiteral("PanKarty"));
    PanKarty->setGeometry(8, 346, 130, 25);
    // The panels carry their state in their caption: an X on Zluta or Cervena means that
    // double-clicks in the line-up give that card.
    auto panel = [this](const char* jmeno, const QString& text, const char* barva, int x) {
        auto* p = new TPanelKarty(text, PanKarty);
        p->setObjectName(QLatin1String(jmeno));
        p->setGeometry(x, 0, 38, 25);
        p->setAlignment(Qt::AlignCenter);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Raised);
        p->setAutoFillBackground(true);
        p->setStyleSheet(QStringLiteral("background-color: %1; font-weight: bold;").arg(QLatin1String(barva)));
        return p;
    };
    Zluta = panel("Zluta", QString(), "yellow", 0);
    ZK2 = panel("ZK2", QStringLiteral("2x"), "yellow", 42);
    Cervena = panel("Cervena", QString(), "red", 84);
    Zluta->setToolTip(QStringLiteral("Żółta kartka"));
    Cervena->setToolTip(QStringLiteral("Czerwona kartka"));

    Minuta = new QSpinBox(this);
    Minuta->setObjectName(QStringLiteral("Minuta"));
    Minuta->setRange(0, 254);
    Minuta->setValue(45);
    Minuta->setGeometry(236, 346, 52, 25);   // the widest minute, 254, whole
    BMin = tlacitko("BMin", QStringLiteral("Min"), nullptr, 290, 346, 50);

    LNotatnik = new QLabel(QStringLiteral("Notatnik"), this);
    LNotatnik->setObjectName(QStringLiteral("LNotatnik"));
    LNotatnik->setGeometry(346, 346, 56, 12);
    LSport = new QLabel(QStringLiteral("Sport"), this);
    LSport->setObjectName(QStringLiteral("LSport"));
    LSport->setGeometry(346, 359, 56, 12);
    Hracu = new QLabel(this);
    Hracu->setObjectName(QStringLiteral("Hracu"));
    Hracu->setFrameShape(QFrame::Panel);
    Hracu->setFrameShadow(QFrame::Sunken);
    Hracu->setGeometry(8, 378, 388, 20);

    BOK = tlacitko("BOK", QStringLiteral("OK"), "Zapisz skład", 236, 406, 78);
    BCancel = tlacitko("BCancel", QStringLiteral("Anuluj"), "Nieułożyć zmiany", 318, 406, 78);
    setCancelButton(BCancel);

    PanHriste = new QWidget(this);
    PanHriste->setObjectName(QStringLiteral("PanHriste"));
    // The width is 606 - 403 - 8 = 195, which leaves a margin of 8 on the right in the wide
    // window.
    PanHriste->setGeometry(SirkaBezHriste, 8, SirkaSHristem - SirkaBezHriste - 8, 424);
    Hriste = new QLabel(PanHriste);
    Hriste->setObjectName(QStringLiteral("Hriste"));
    // Top left alignment makes a point in the label the same point in the picture;
    // PretahniNaHriste relies on this when it stores a drop position.
    Hriste->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Hriste->setGeometry(0, 0, PanHriste->width(), PanHriste->height());
    Hriste->setAcceptDrops(true);
    Hriste->installEventFilter(this);

    PopupSestava = new QMenu(this);
    PopupSestava->setObjectName(QStringLiteral("PopupSestava"));
    connect(PopupSestava->addAction(QStringLiteral("Gracz jeszcze raz")), &QAction::triggered, this,
            &TSeznamHracu::JesteJednouClick);
    connect(PopupSestava->addAction(QStringLiteral("Minuta u ŽK")), &QAction::triggered, this,
            &TSeznamHracu::MinutaUZKClick);
    VybrHraci->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested point of a scrolling view is in viewport coordinates, hence the mapping
    // through the viewport and not through the list.
    connect(VybrHraci, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupSestava->popup(VybrHraci->viewport()->mapToGlobal(p)); });

    // Ulozit is set before the modal result, so that it already holds when the window closes.
    connect(BOK, &QPushButton::clicked, this, [this] {
        Ulozit = true;
        setModalResult(mrOk);
    });
    connect(BCancel, &QPushButton::clicked, this, [this] {
        Ulozit = false;
        setModalResult(mrCancel);
    });
    connect(BMezera, &QPushButton::clicked, this, &TSeznamHracu::BMezeraClick);
    connect(BSmazat, &QPushButton::clicked, this, &TSeznamHracu::BSmazatClick);
    connect(BPodst, &QPushButton::clicked, this, &TSeznamHracu::BPodstClick);
    connect(BOstatni, &QPushButton::clicked, this, &TSeznamHracu::BOstatniClick);
    connect(BNovy, &QPushButton::clicked, this, &TSeznamHracu::BNovyClick);
    connect(BRozmistit, &QPushButton::clicked, this, &TSeznamHracu::BRozmistitClick);
    connect(BMin, &QPushButton::clicked, this, &TSeznamHracu::BMinClick);
    connect(UkRoz, &QToolButton::clicked, this, &TSeznamHracu::UkRozClick);
    // itemClicked also fires for the row that is already current, so the same rating can be given
    // to one player after another.
    connect(LHodnoceni, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { LHodnoceniClick(i->text()); });
    // Connected after the initial setValue(45), so opening the window does not make BMin the
    // default button.
    connect(Minuta, &QSpinBox::valueChanged, this, [this] { BMin->setDefault(true); });
    Zluta->onClick = [this] { ZlutaKarta(false); };
    ZK2->onClick = [this] { ZlutaKarta(true); };
    Cervena->onClick = [this] { CervenaKarta(); };
    Zluta->onDblClick = [this] { PrepniX(Zluta); };
    Cervena->onDblClick = [this] { PrepniX(Cervena); };

    resize(SirkaBezHriste, 440);
    FormCreate();

    // A missing picture leaves a blank pitch, on which the names are still written.
    const QString soubor = THriste::ObrazekSportu(sport());
    if (soubor.isEmpty() || !obrazek_.load(soubor)) {
        // The blank picture has the label's size, 195 by 424. Its size also limits where a player
        // can be dropped, so it must not stay empty.
        obrazek_ = QPixmap(Hriste->size());
        obrazek_.fill(Qt::white);
    }
}

// Unregisters only if the registry still points to this very window, so that destroying one
// instance does not drop the entry of another.
TSeznamHracu::~TSeznamHracu()
{
    if (ExistingForm(SeznamHracuFormNumber) == this)
        OdznacFormular(SeznamHracuFormNumber);
}

// Looked up on each call, so it follows the main window's current season.
int TSeznamHracu::sport() const
{
    return CompetitionSport(Ses(), aktualniSoutez());
}

// Gives 0 for no item, the same value that the gaps in the line-up carry.
int TSeznamHracu::KodPolozky(const QListWidgetItem* item) const
{
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

QStringList TSeznamHracu::TextySestavy() const
{
    QStringList t;
    for (int i = 0; i < VybrHraci->count(); ++i)
        t << VybrHraci->item(i)->text();
    return t;
}

// One code for each row, in the order of TextySestavy, with 0 for a gap.
QList<int> TSeznamHracu::KodySestavy() const
{
    QList<int> k;
    for (int i = 0; i < VybrHraci->count(); ++i)
        k << KodPolozky(VybrHraci->item(i));
    return k;
}

// Finds the first row that sorts after the new text, so equal names go behind those already there.
// Inserting B into A, B, B, C: row 2 is not greater, lo becomes 3; row 3 is greater, hi becomes 3;
// B goes in at row 3. The list must be sorted already, so nothing else may insert into it.
void TSeznamHracu::pridejDostupneho(const QString& text, int kod)
{
    // Sorted in the Czech order of the data folder.
    int lo = 0, hi = DostHraci->count();
    const std::string t = text.toStdString();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const std::string m = DostHraci->item(mid)->text().toStdString();
        // Without the data folder the UTF-8 bytes are compared instead.
        const bool pred = Ses().Data ? Ses().Data->DBZon.compareText(m, t, true) <= 0 : m <= t;
        if (pred)
            lo = mid + 1;
        else
            hi = mid;
    }
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, kod);
    DostHraci->insertItem(lo, item);
}

void TSeznamHracu::vyberRadek(int radek)
{
    VybrHraci->setCurrentRow(radek);
}

// Empties both lists and offers the players of the team Kod. JeDatum is passed to the query, so it
// must be set before the call. Positions in PozHriste are left alone.
void TSeznamHracu::NactiHrace(int Kod)
{
    // Remembered even without data, because the base line-up, clear and new player buttons work
    // from it later.
    NactenTym = Kod;
    DostHraci->clear();
    VybrHraci->clear();
    if (Ses().Data) {
        const TCodedList hraci = HraciProSestavu(Ses(), Kod, JeDatum);
        for (int i = 0; i < hraci.count(); ++i)
            pridejDostupneho(hraci.Texts[i], hraci.Codes[i]);
    }
    ZobrazPocet();
}

// Appends a player to the line-up as prefix, name and suffix. If the bare name is in the available
// list, that row is removed and its code replaces Kodik; otherwise Kodik stands, so a player who
// is no longer on offer still keeps his code.
void TSeznamHracu::VyberHrace(const QString& Pred, const QString& Kdo, const QString& Vic, int Kodik)
{
    const QList<QListWidgetItem*> nalez = DostHraci->findItems(Kdo, Qt::MatchExactly);
    if (!nalez.isEmpty()) {
        // The code must be read before the item is deleted. Of several equal names the first is
        // taken.
        Kodik = KodPolozky(nalez.first());
        delete DostHraci->takeItem(DostHraci->row(nalez.first()));
    }
    auto* item = new QListWidgetItem(Pred + Kdo + Vic);
    item->setData(Qt::UserRole, Kodik);
    VybrHraci->addItem(item);
    vyberRadek(VybrHraci->count() - 1);
    ZobrazPocet();
}

// Puts the whole line-up back among the available players, with the marks stripped from the names.
// Gaps are not players and simply vanish.
void TSeznamHracu::VratDoSeznamu()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    for (int i = 0; i < VybrHraci->count(); ++i) {
        const QListWidgetItem* item = VybrHraci->item(i);
        if (!JeMezeraSestavy(item->text()))
            pridejDostupneho(VycistiJmeno(item->text()), KodPolozky(item));
    }
    VybrHraci->clear();
    QGuiApplication::restoreOverrideCursor();
    ZobrazPocet();
}

void TSeznamHracu::ZobrazPocet()
{
    // Counted from the texts each time, so every change of a row must end with this call.
    Hracu->setText(TextPoctuHracu(PocetZakladnich(TextySestavy())));
}

// ---- moving players ----

void TSeznamHracu::DostHraciDblClick()
{
    // MX and MY are viewport coordinates stored by eventFilter just before, which is what itemAt
    // expects.
    QListWidgetItem* item = DostHraci->itemAt(MX, MY);
    if (item)
        VyberHrace(QString(), item->text(), QString(), KodPolozky(item));
}

// Moves the item object itself, so its code travels with it. A target row of -1 or past the end
// means append.
void TSeznamHracu::PretahniDoSestavy(int zDostupnych, int naRadek)
{
    QListWidgetItem* item = DostHraci->item(zDostupnych);
    if (!item)
        return;
    item = DostHraci->takeItem(zDostupnych);
    if (naRadek < 0 || naRadek >= VybrHraci->count())
        naRadek = VybrHraci->count();
    VybrHraci->insertItem(naRadek, item);
    vyberRadek(naRadek);
    ZobrazPocet();
}

// Inserts a copy before the target row and only then removes the original. Dragging row 0 of A, B,
// C onto row 2 gives A, B, A, C and then B, A, C, so the entry ends just above the row it was
// dropped on.
void TSeznamHracu::PretahniVSestave(int zRadku, int naRadek)
{
    QListWidgetItem* puvodni = VybrHraci->item(zRadku);
    if (!puvodni)
        return;
    const QString text = puvodni->text();
    auto* kopie = puvodni->clone();
    if (naRadek < 0 || naRadek >= VybrHraci->count())
        naRadek = VybrHraci->count();
    VybrHraci->insertItem(naRadek, kopie);
    // The row is looked up again because inserting the copy above the original has pushed it down
    // by one.
    delete VybrHraci->takeItem(VybrHraci->row(puvodni));
    const QList<QListWidgetItem*> stejne = VybrHraci->findItems(text, Qt::MatchExactly);
    if (!stejne.isEmpty())
        VybrHraci->setCurrentItem(stejne.first());
    ZobrazPocet();
}

// A row of -1, as with no current row, finds no item and does nothing. The text and code are read
// before the item is deleted.
void TSeznamHracu::VratZeSestavy(int radek)
{
    QListWidgetItem* item = VybrHraci->item(radek);
    if (!item)
        return;
    if (!JeMezeraSestavy(item->text()))
        pridejDostupneho(VycistiJmeno(item->text()), KodPolozky(item));
    delete VybrHraci->takeItem(radek);
    ZobrazPocet();
}

void TSeznamHracu::PretahniNaHriste(int x, int y)
{
    QListWidgetItem* item = VybrHraci->currentItem();
    if (!item || JeMezeraSestavy(item->text()))
        return;
    // Only points inside the picture count: with the blank one that is x from 0 to 194 and y from
    // 0 to 423.
    if (y < 0 || y >= obrazek_.height() || x < 0 || x >= obrazek_.width())
        return;
    PozHriste.NovaPozice(obrazek_.size(), x, y, 0, KodPolozky(item));
    ZobrazHriste();
}

// Appends a gap at the end; NactiSestavu uses it too, so that stored gaps keep their place in the
// order.
void TSeznamHracu::BMezeraClick()
{
    auto* item = new QListWidgetItem(MezeraSestavy);
    item->setData(Qt::UserRole, 0);
    VybrHraci->addItem(item);
    ZobrazPocet();
}

void TSeznamHracu::KlavesaSestavy(int key, const QString& text)
{
    if (key == Qt::Key_Delete) {
        VratZeSestavy(VybrHraci->currentRow());
    } else if (text == QLatin1String("-")) {
        auto* item = new QListWidgetItem(MezeraSestavy);
        item->setData(Qt::UserRole, 0);
        // The gap goes above the current row, or to the end when no row is current.
        const int radek = VybrHraci->currentItem() ? VybrHraci->currentRow() : VybrHraci->count();
        VybrHraci->insertItem(radek, item);
        ZobrazPocet();
    } else if (text.size() == 1 && text[0].isDigit()) {
        // The digit starts the came-on minute; Enter then gives it to the entry.
        Minuta->setFocus();
        // The spin box's inner editor is set directly so that the cursor stands behind the digit
        // and the next one follows it.
        QLineEdit* e = Minuta->findChild<QLineEdit*>();
        if (e) {
            e->setText(text);
            e->setCursorPosition(1);
        }
        Minuta->setValue(text.toInt());
        // Set here as well, because valueChanged stays silent when the digit equals the minute
        // already shown.
        BMin->setDefault(true);
    }
}

// The common path for cards, minutes and ratings: the text of the current row is replaced by what
// zmena returns, while its code stays. Gaps and a missing selection are skipped. The focus returns
// to the line-up so that the keys work on it again.
void TSeznamHracu::upravVybrany(const std::function<QString(const QString&)>& zmena)
{
    QListWidgetItem* item = VybrHraci->currentItem();
    if (!item || JeMezeraSestavy(item->text()))
        return;
    item->setText(zmena(item->text()));
    ZobrazPocet();
    VybrHraci->setFocus();
}

void TSeznamHracu::BMinClick()
{
    // Takes over what has been typed but not yet turned into a value.
    Minuta->interpretText();
    const int m = Minuta->value();
    upravVybrany([m](const QString& t) { return NastavMinutuPrichodu(t, m); });
    // Enter stops meaning this button until the minute changes again.
    BMin->setDefault(false);
}

// While Zluta shows an X, clicks on both yellow panels do nothing, and the card is given by
// double-clicking a player instead.
void TSeznamHracu::ZlutaKarta(bool dve)
{
    if (Zluta->JeX())
        return;
    upravVybrany([dve](const QString& t) { return PrepniZlutou(t, dve); });
}

void TSeznamHracu::CervenaKarta()
{
    if (Cervena->JeX())
        return;
    // The minute comes from the same spin box as the came-on minute, so it must be set before the
    // card is given.
    const int m = Minuta->value();
    upravVybrany([m](const QString& t) { return PrepniCervenou(t, m); });
}

// The caption is the only record of the mode; there is no separate flag.
void TSeznamHracu::PrepniX(TPanelKarty* panel)
{
    panel->setText(panel->JeX() ? QString() : QStringLiteral("X"));
}

// The X on a panel decides the meaning: yellow is tested first, then red, and without either the
// player's position is taken off the pitch. He stays in the line-up.
void TSeznamHracu::VybrHraciDblClick()
{
    QListWidgetItem* item = VybrHraci->currentItem();
    if (!item)
        return;
    if (Zluta->JeX()) {
        upravVybrany([](const QString& t) { return PrepniZlutou(t, false); });
    } else if (Cervena->JeX()) {
        const int m = Minuta->value();
        upravVybrany([m](const QString& t) { return PrepniCervenou(t, m); });
    } else {
        PozHriste.SmazPoziciHrace(KodPolozky(item));
        ZobrazHriste();
    }
}

void TSeznamHracu::LHodnoceniClick(const QString& polozka)
{
    upravVybrany([&polozka](const QString& t) { return NastavZnamku(t, polozka); });
}

void TSeznamHracu::JesteJednouClick()
{
    QListWidgetItem* item = VybrHraci->currentItem();
    if (!item)
        return;
    // The clone keeps both the marks and the code, so the same player then stands in two rows.
    VybrHraci->addItem(item->clone());
    ZobrazPocet();
}

void TSeznamHracu::MinutaUZKClick()
{
    const int m = Minuta->value();
    upravVybrany([m](const QString& t) { return VlozMinutuZK(t, m); });
}

// ---- buttons ----

void TSeznamHracu::BPodstClick()
{
    NactiHrace(NactenTym);
}

void TSeznamHracu::BSmazatClick()
{
    // Any answer but yes, closing the question included, leaves the line-up as it is.
    if (MessageDlg(QStringLiteral("Opravdu chcete smazat sestavu?"), mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    NactiHrace(NactenTym);
}

void TSeznamHracu::BOstatniClick()
{
    const int soutez = aktualniSoutez();
    if (!Ses().Data || soutez <= 0) {
        ZobrazPocet();
        return;
    }
    const int predchozi = PredchoziZapasTymu(Ses(), soutez, KodZapasu, KodTymu);
    // A negative result leaves everything untouched, while 0 only refreshes the count; the present
    // line-up is given up only for a real match code.
    if (predchozi < 0)
        return;
    if (predchozi == 0) {
        ZobrazPocet();
        return;
    }
    // The players must be back in the available list first, since VyberHrace looks for them there
    // by name.
    VratDoSeznamu();
    NactiSestavu(predchozi, true);
}

// Appends the stored line-up of KodTymu to the rows already there; it does not clear them, so the
// caller does. With JenZaklad, players with a came-on minute are left out and the others come
// without prefix and suffix, so that cards and minutes of an earlier match are not carried over.
void TSeznamHracu::NactiSestavu(int zapas, bool JenZaklad)
{
    if (!Ses().Data)
        return;
    // Old positions go first, as the loop adds only those of the loaded match.
    PozHriste.SmazPozice();
    for (const TPolozkaSestavy& p : NactiSestavuTymu(Ses().Data->DBZon, zapas, KodTymu)) {
        if (p.Mezera) {
            BMezeraClick();
            continue;
        }
        if (JenZaklad && p.Prisel != 0)
            continue;
        VyberHrace(JenZaklad ? QString() : p.Predpona(), p.Nazev(), JenZaklad ? QString() : p.Pripona(), p.Hrac);
        // A position of 0, 0 means that none is stored; a player with only one coordinate at 0 is
        // still placed.
        if (p.X != 0 || p.Y != 0)
            PozHriste.PridejPozici(p.Hrac, 0, p.X, p.Y);
    }
    ZobrazPocet();
    ZobrazHriste();
}

void TSeznamHracu::BNovyClick()
{
    // A false result leaves the lists unchanged.
    if (!ShowClubWindowModal(NactenTym, sport(), false))
        return;
    // The side's players again, without those already in the line-up.
    const QList<int> vSestave = KodySestavy();
    DostHraci->clear();
    if (Ses().Data) {
        const TCodedList hraci = HraciProSestavu(Ses(), KodTymu, JeDatum);
        for (int i = 0; i < hraci.count(); ++i)
            if (!vSestave.contains(hraci.Codes[i]))
                pridejDostupneho(hraci.Texts[i], hraci.Codes[i]);
    }
}

void TSeznamHracu::BRozmistitClick()
{
    if (Rozmistit) {
        Rozmistit(*this);
        ZobrazHriste();
    }
}

// Only the width changes; a height chosen by the user is kept.
void TSeznamHracu::UkRozClick()
{
    const bool ukaz = UkRoz->isChecked();
    PanHriste->setVisible(ukaz);
    resize(ukaz ? SirkaSHristem : SirkaBezHriste, height());
}

void TSeznamHracu::ZobrazHriste()
{
    // Starts from the clean picture, so names of removed positions do not remain.
    Hriste->setPixmap(obrazek_);
    PozHriste.ZobrazPozice(Hriste, true, sport());
}

// ---- life cycle ----

void TSeznamHracu::FormShow()
{
    // Cleared on each showing, because a hidden window can be shown again with the answer of the
    // last time. Closing it by the frame then counts as not saved.
    Ulozit = false;
    // Without data the mask is 0, and the visibility of the labels and of the rating list follows
    // from that.
    const int coZadat = Ses().Data ? CoZadatSouteze(Ses(), aktualniSoutez()) : 0;
    LNotatnik->setVisible(EntryRatingsFromDaily(coZadat));
    LSport->setVisible(EntryRatingsFromDaily(coZadat));
    LHodnoceni->setVisible(EntryHasPlayerRatings(coZadat));
    ZobrazHriste();
    PanKarty->setVisible(SportName(Ses(), sport()) != QLatin1String("Hokej"));
    BNovy->setEnabled(FormFactoryRegistered(OTymuFormNumber));
    BRozmistit->setEnabled(bool(Rozmistit));
    ZobrazPocet();
    UkRozClick();
}

void TSeznamHracu::FormActivate()
{
    // setChecked does not emit clicked, so the pitch and the width must be updated by hand.
    UkRoz->setChecked(Ses().Settings.SestUkaz);
    UkRozClick();
}

void TSeznamHracu::FormDeactivate()
{
    if (Ses().Data)
        Ses().Data->SaveDataInForm(this);
    // Kept in the settings, so the next activation shows the pitch as it was left.
    Ses().Settings.SestUkaz = UkRoz->isChecked();
}

void TSeznamHracu::FormClose(TCloseAction& action)
{
    // A modal window keeps the action it was given; otherwise the setting decides between freeing
    // the window and hiding it for reuse.
    if (!Modal())
        action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

// Losing activation is recognised here. The test for visibility keeps a window that is already
// hidden from saving its state.
void TSeznamHracu::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        FormDeactivate();
}

// Returning true stops the lists from handling the event themselves; for drops this is vital,
// since QListWidget would otherwise insert its own copy of the row.
bool TSeznamHracu::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type typ = event->type();
    if (watched == DostHraci->viewport()) {
        if (typ == QEvent::MouseButtonPress) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            MX = p.x();
            MY = p.y();
        } else if (typ == QEvent::MouseButtonDblClick) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            MX = p.x();
            MY = p.y();
            // The double-clicked item may be deleted by this call, so the event must not reach the
            // list afterwards.
            DostHraciDblClick();
            return true;
        }
    } else if (watched == VybrHraci->viewport() && typ == QEvent::MouseButtonDblClick) {
        QListWidgetItem* item = VybrHraci->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (item)
            VybrHraci->setCurrentItem(item);
        VybrHraciDblClick();
        return true;
    } else if (watched == Hriste && typ == QEvent::MouseButtonDblClick) {
        ZobrazHriste();
        return true;
    } else if (watched == VybrHraci && typ == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Delete || k->text() == QLatin1String("-")
            || (k->text().size() == 1 && k->text()[0].isDigit())) {
            KlavesaSestavy(k->key(), k->text());
            return true;
        }
    }
    // Drag and drop between the lists, inside the line-up and onto the pitch.
    if (typ == QEvent::DragEnter || typ == QEvent::DragMove || typ == QEvent::Drop) {
        // Drag enter and drag move events derive from QDropEvent in Qt, so one cast serves all
        // three types.
        auto* d = static_cast<QDropEvent*>(event);
        // The source of a drag is the list, whereas the watched object is a viewport; the two must
        // not be mixed in these tests.
        QObject* zdroj = d->source();
        const bool zSestavy = zdroj == VybrHraci && VybrHraci->currentItem();
        bool prijmout = false;
        if (watched == VybrHraci->viewport())
            prijmout = zdroj == DostHraci || zSestavy;
        else if (watched == DostHraci->viewport())
            prijmout = zSestavy;
        else if (watched == Hriste)
            prijmout = zSestavy && d->position().y() < obrazek_.height();
        if (!prijmout) {
            event->ignore();
            return true;
        }
        d->setDropAction(Qt::CopyAction);
        d->accept();
        if (typ == QEvent::Drop) {
            const QPoint p = d->position().toPoint();
            if (watched == VybrHraci->viewport()) {
                QListWidgetItem* cil = VybrHraci->itemAt(p);
                // A drop below the last row gives -1, which both handlers take as append.
                const int radek = cil ? VybrHraci->row(cil) : -1;
                if (zdroj == DostHraci)
                    PretahniDoSestavy(DostHraci->currentRow(), radek);
                else
                    PretahniVSestave(VybrHraci->currentRow(), radek);
            } else if (watched == DostHraci->viewport()) {
                VratZeSestavy(VybrHraci->currentRow());
            } else {
                PretahniNaHriste(p.x(), p.y());
            }
        }
        return true;
    }
    return TForm::eventFilter(watched, event);
}

// Must be called before the window can be opened by its number. The window is created without a
// parent.
void RegisterSeznamHracu()
{
    RegisterFormFactory(SeznamHracuFormNumber, [] { return new TSeznamHracu; });
}
