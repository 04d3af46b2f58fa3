/*
 * Edits the line-up of one round as two lists: the season's available players and the ordered
 * choice with its gaps. Showing the form loads both lists from the database. Enter, double click
 * and dragging end in the same few methods, which move one row at a time and touch only the
 * widgets. Each item carries its player code under RoleKod, with 0 for a gap, and dostupni_ keeps
 * the text under which a player can return to the left list. Nothing is stored until ZapisClick
 * hands over the rows in their current order.
 */
#include "ui/matches/ESesKola.h"

#include "store/Lookups.h"
#include "store/DataVse.h"
#include "ui/matches/SestKola.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalResults.h"
#include "store/Session.h"

#include <QCollator>
#include <QDropEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

constexpr int RoleKod = Qt::UserRole;

// The available players in Czech order.
class PolozkaHrace : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    // QListWidget sorts through this operator, so a plain QListWidgetItem in the left list would
    // not follow the Czech rules. The collator is static because a sort calls this many times and
    // building one each time would be wasteful.
    bool operator<(const QListWidgetItem& other) const override
    {
        static const QCollator poradi{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
        return poradi.compare(text(), other.text()) < 0;
    }
};

// A missing item gives 0, the same as a gap, so VybrHraciVyber asks for a code above 0 before it
// treats the row as a player.
int kodPolozky(const QListWidgetItem* item)
{
    return item ? item->data(RoleKod).toInt() : 0;
}

}  // namespace

TESestavaKola::TESestavaKola(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ESestavaKola"));
    setCaption(QStringLiteral("Skład kolejki"));
    HelpContext = 15;
    auto* g = new QGridLayout(this);
    DostHraci = new QListWidget(this);
    DostHraci->setObjectName(QStringLiteral("DostHraci"));
    DostHraci->setSortingEnabled(true);
    DostHraci->setMinimumSize(220, 360);
    VybrHraci = new QListWidget(this);
    VybrHraci->setObjectName(QStringLiteral("VybrHraci"));
    VybrHraci->setMinimumSize(180, 360);
    // Both lists must exist before the filter goes in, because eventFilter reads both pointers.
    // Key presses reach the list itself while mouse and drag events reach its viewport, so each of
    // the two needs the filter.
    for (QListWidget* l : {DostHraci, VybrHraci}) {
        l->setDragEnabled(true);
        l->setAcceptDrops(true);
        l->viewport()->setAcceptDrops(true);
        l->setDragDropMode(QAbstractItemView::DragDrop);
        l->setDefaultDropAction(Qt::CopyAction);
        l->viewport()->installEventFilter(this);
        l->installEventFilter(this);
    }
    auto tlacitko = [this](const char* jmeno, const QString& text, const QString& napoveda) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(jmeno));
        b->setToolTip(napoveda);
        b->setAutoDefault(false);
        return b;
    };
    BMezera = tlacitko("BMezera", QStringLiteral(">"), QStringLiteral("Luka w składzie"));
    BZapis = tlacitko("BZapis", QStringLiteral("Zapisać"), {});
    BZpet = tlacitko("BZpet", QStringLiteral("Wstecz"), {});
    auto* stred = new QVBoxLayout;
    stred->addWidget(BMezera);
    stred->addStretch(1);
    g->addWidget(DostHraci, 0, 0);
    g->addLayout(stred, 0, 1);
    g->addWidget(VybrHraci, 0, 2);
    auto* dole = new QHBoxLayout;
    dole->addStretch(1);
    dole->addWidget(BZapis);
    dole->addWidget(BZpet);
    g->addLayout(dole, 1, 0, 1, 3);
    connect(BMezera, &QPushButton::clicked, this, &TESestavaKola::PridejMezeru);
    connect(BZapis, &QPushButton::clicked, this, &TESestavaKola::ZapisClick);
    connect(BZpet, &QPushButton::clicked, this, &TESestavaKola::ZpetClick);
    setCancelButton(BZpet);
    FormCreate();
}

TESestavaKola::~TESestavaKola() = default;

// Every showing reloads, so changes left unsaved from an earlier showing are dropped.
void TESestavaKola::FormShow()
{
    Nacti();
}

void TESestavaKola::pridejDostupneho(const QString& text, int kod)
{
    auto* item = new PolozkaHrace(text);
    item->setData(RoleKod, kod);
    DostHraci->addItem(item);
}

// Soutez and Kolo must be set beforehand. The stored line-up is read first, since its codes decide
// who is left out of the available list. A stored player who is no longer current stays in the
// line-up but gets no entry in dostupni_.
void TESestavaKola::Nacti()
{
    setCaption(QStringLiteral("Sestava ") + QString::number(Kolo) + QStringLiteral(".kola"));
    DostHraci->clear();
    VybrHraci->clear();
    dostupni_.clear();
    if (!Ses().Data)
        return;
    try {
        // The chosen players of the stored line-up, with their gaps.
        QSet<int> vybrani;
        for (const TPolozkaSestavyKola& p : NactiSestavuKola(Ses(), Soutez, Kolo, false)) {
            auto* item = new QListWidgetItem(p.Text, VybrHraci);
            item->setData(RoleKod, p.Hrac);
            vybrani.insert(p.Hrac);
        }
        // The current players of every team of the season.
        zdb::Table tymy(&Ses().Data->DBZon, QStringLiteral("Tymy"));
        tymy.open();
        tymy.setRange({Soutez}, {Soutez});
        zdb::Table hraci(&Ses().Data->DBZon, QStringLiteral("HRACI"));
        hraci.setIndexName(QStringLiteral("IKlub"));
        hraci.open();
        // Sorting is off while the rows are added, so the list is sorted once at the end instead
        // of at each insertion. The error branch has to switch it back on as well.
        DostHraci->setSortingEnabled(false);
        for (tymy.first(); !tymy.eof(); tymy.next()) {
            const int tym = tymy.field(QStringLiteral("KodTymu")).asInt();
            const QString nazevTymu = TeamName(Ses(), tym);
            // The one open table is narrowed to each team in turn; this relies on the IKlub index
            // chosen above.
            hraci.setRange({tym}, {tym});
            for (hraci.first(); !hraci.eof(); hraci.next()) {
                if (!hraci.field(QStringLiteral("Stav")).asString().isEmpty())
                    continue;
                const int kod = hraci.field(QStringLiteral("Kod")).asInt();
                const QString text = hraci.field(QStringLiteral("Prijmeni")).asString() + QStringLiteral(", ")
                                     + hraci.field(QStringLiteral("Jmeno")).asString() + QStringLiteral(" (")
                                     + nazevTymu + QLatin1Char(')');
                // Entered even for players already in the line-up, otherwise they could not come
                // back to the left list when removed.
                dostupni_.insert(kod, text);
                // A player in the line-up is offered again only when he leaves it.
                if (!vybrani.contains(kod))
                    pridejDostupneho(text, kod);
            }
        }
        DostHraci->setSortingEnabled(true);
        DostHraci->sortItems();
    } catch (const zdb::DbError& e) {
        DostHraci->setSortingEnabled(true);
        ShowMessage(e.message());
    }
}

// The item is rebuilt rather than moved, so the line-up holds plain items and not the sorting
// kind. Text and code are read before the delete, which destroys the item. A row that does not
// exist, such as -1 when nothing is current, changes nothing.
void TESestavaKola::PretahniDoSestavy(int z, int pred)
{
    QListWidgetItem* item = DostHraci->item(z);
    if (!item)
        return;
    const QString text = item->text();
    const int kod = kodPolozky(item);
    delete DostHraci->takeItem(z);
    auto* novy = new QListWidgetItem(text);
    novy->setData(RoleKod, kod);
    // With 5 rows, pred 2 inserts before row 2, while -1 or 9 appends at row 5.
    const int kam = pred < 0 || pred > VybrHraci->count() ? VybrHraci->count() : pred;
    VybrHraci->insertItem(kam, novy);
    VybrHraci->setCurrentItem(novy);
}

void TESestavaKola::DostHraciVyber(int radek)
{
    PretahniDoSestavy(radek, -1);
}

void TESestavaKola::PretahniVSestave(int z, int na)
{
    if (z < 0 || z >= VybrHraci->count() || z == na)
        return;
    QListWidgetItem* item = VybrHraci->takeItem(z);
    // The row is already taken out here, so the item ends at row `na` in either direction: from A
    // B C D, moving 0 to 2 gives B C A D and moving 3 to 1 gives A D B C.
    const int kam = na < 0 || na > VybrHraci->count() ? VybrHraci->count() : na;
    VybrHraci->insertItem(kam, item);
    VybrHraci->setCurrentItem(item);
}

void TESestavaKola::VybrHraciVyber(int radek)
{
    QListWidgetItem* item = VybrHraci->item(radek);
    if (!item)
        return;
    // Read before the row is deleted, as the code goes with the item.
    const int kod = kodPolozky(item);
    delete VybrHraci->takeItem(radek);
    // A player of the season's teams goes back to the available list; gaps just vanish.
    if (kod > 0 && dostupni_.contains(kod)) {
        // A line-up loaded with the same player twice would otherwise put him in the left list
        // twice.
        for (int i = 0; i < DostHraci->count(); ++i)
            if (kodPolozky(DostHraci->item(i)) == kod)
                return;
        pridejDostupneho(dostupni_.value(kod), kod);
    }
}

// Appends at the end whatever row is current; the gap can then be dragged into place. Gaps may
// repeat, as nothing is taken from the left list.
void TESestavaKola::PridejMezeru()
{
    auto* item = new QListWidgetItem(MezeraSestavyKola(), VybrHraci);
    item->setData(RoleKod, 0);
}

void TESestavaKola::ZapisClick()
{
    QList<TPolozkaSestavyKola> polozky;
    // The list order is the saved order, and gaps go along with code 0.
    for (int i = 0; i < VybrHraci->count(); ++i)
        polozky.append({VybrHraci->item(i)->text(), kodPolozky(VybrHraci->item(i))});
    try {
        if (Ses().Data)
            UlozSestavuKola(Ses(), Soutez, Kolo, Datum, polozky);
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        // The dialog stays open with the lists untouched, so the user can try again or leave.
        return;
    }
    Ulozeno = true;
    setModalResult(mrOk);
    // A modal result ends only a modal showing; otherwise the form has to be closed explicitly.
    if (!Modal())
        Close();
}

void TESestavaKola::ZpetClick()
{
    Ulozeno = false;
    setModalResult(mrCancel);
    if (!Modal())
        Close();
}

// Returning true keeps the event from the list's own handling, which would otherwise act on it a
// second time. Other keys and events pass on to TForm.
bool TESestavaKola::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type typ = event->type();
    if (typ == QEvent::KeyPress && (watched == DostHraci || watched == VybrHraci)) {
        const int klavesa = static_cast<QKeyEvent*>(event)->key();
        const bool enter = klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter;
        if (watched == DostHraci && enter) {
            DostHraciVyber(DostHraci->currentRow());
            return true;
        }
        if (watched == DostHraci && klavesa == Qt::Key_Space) {
            PridejMezeru();
            return true;
        }
        if (watched == VybrHraci && enter) {
            VybrHraciVyber(VybrHraci->currentRow());
            return true;
        }
        return TForm::eventFilter(watched, event);
    }
    if (typ == QEvent::MouseButtonDblClick) {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watched == DostHraci->viewport()) {
            if (QListWidgetItem* item = DostHraci->itemAt(p))
                DostHraciVyber(DostHraci->row(item));
            // A double click on the empty area is swallowed too, without moving anything.
            return true;
        }
        if (watched == VybrHraci->viewport()) {
            if (QListWidgetItem* item = VybrHraci->itemAt(p))
                VybrHraciVyber(VybrHraci->row(item));
            return true;
        }
    }
    // Dragging between the lists and within the line-up; the lists never move items themselves.
    if ((typ == QEvent::DragEnter || typ == QEvent::DragMove || typ == QEvent::Drop)
        && (watched == DostHraci->viewport() || watched == VybrHraci->viewport())) {
        // Enter and move events derive from QDropEvent in Qt, so one cast serves all three types.
        auto* d = static_cast<QDropEvent*>(event);
        QObject* zdroj = d->source();
        const bool doSestavy = watched == VybrHraci->viewport() && (zdroj == DostHraci || zdroj == VybrHraci);
        const bool zeSestavy = watched == DostHraci->viewport() && zdroj == VybrHraci;
        // Refuses drags from other widgets and drags inside the left list, whose order comes from
        // sorting alone.
        if (!doSestavy && !zeSestavy) {
            event->ignore();
            return true;
        }
        // With a move action the source list would remove its selected rows after the drop, on top
        // of the row the methods below have already taken out.
        d->setDropAction(Qt::CopyAction);
        d->accept();
        if (typ == QEvent::Drop) {
            if (zeSestavy) {
                VybrHraciVyber(VybrHraci->currentRow());
            } else {
                QListWidgetItem* cil = VybrHraci->itemAt(d->position().toPoint());
                // A drop on an empty part of the line-up finds no item and becomes -1, which means
                // the end.
                const int radek = cil ? VybrHraci->row(cil) : -1;
                if (zdroj == DostHraci)
                    PretahniDoSestavy(DostHraci->currentRow(), radek);
                else
                    PretahniVSestave(VybrHraci->currentRow(), radek);
            }
        }
        return true;
    }
    return TForm::eventFilter(watched, event);
}
