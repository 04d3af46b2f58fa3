// The page of received tips of the tips forum: competitions, their matches with the number of
// tips and the result, the outcomes with count, share and odds, and the tipsters under them.
#include "domain/exchange/KlientTipu.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/WaitCursor.h"
#include "store/Changes.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/RoundTexts.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "ui/FormRegistry.h"
#include "ui/exchange/uForum.h"
#include "ui/exchange/uWebTipy.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/tips/Tip.h"
#include "ui/tips/TipWindows.h"
#include "ui/tips/uZapisTipu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString Vsechny = QStringLiteral("- Všechny -");
// NaplnCBUser puts this entry at index 0 of CBUser and the next one at index 1. The filters test
// the index, so real tipsters have to start at index 2.
const QString Oblibeni = QStringLiteral(" - Oblíbení -");
const QString Vsichni = QStringLiteral("- Všichni -");

// Counts the parents above an index: 0 is a competition, 1 a match, 2 an outcome and 3 a tipster.
int uroven(const QModelIndex& i)
{
    int n = 0;
    for (QModelIndex p = i.parent(); p.isValid(); p = p.parent())
        ++n;
    return n;
}

// The same count for tree items. The double click and VybranyPrijatyTip use it to tell what kind
// of node they were given.
int uroven(const QTreeWidgetItem* it)
{
    int n = 0;
    for (const QTreeWidgetItem* p = it->parent(); p; p = p->parent())
        ++n;
    return n;
}

// Competitions red with "Update" near the right edge; matches with tips blue, moved right,
// with "Detail" there.
class TPrijateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int u = uroven(index);
        const bool deti = index.model()->hasChildren(index);
        // Outcomes, tipsters and matches without children keep the standard painting. The rest is
        // drawn by hand below, with the coloured text and the label at the right.
        if (u > 1 || (u == 1 && !deti)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const bool vybrany = o.state & QStyle::State_Selected;
        const auto* strom = qobject_cast<const QTreeWidget*>(parent());
        // The delegate is created with the tree as its parent, so the label can be placed from the
        // viewport's edge whatever the indentation or width of the item.
        const int pravy = strom ? strom->viewport()->width() : o.rect.right();
        const QString text = o.text;
        // The text is saved and then emptied, so the style draws just the background and the
        // selection. Otherwise the text would appear twice, once from the style and once from the
        // drawText below.
        o.text.clear();
        const QWidget* w = o.widget;
        QStyle* styl = w ? w->style() : QApplication::style();
        styl->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);
        painter->save();
        painter->setFont(o.font);
        const QColor barva = u == 0 ? QColor(Qt::red) : QColor(Qt::blue);
        painter->setPen(vybrany ? o.palette.highlightedText().color() : barva);
        const QRect r = o.rect.adjusted(u == 1 ? 21 : 2, 0, 0, 0);
        painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, text);
        painter->setPen(vybrany ? o.palette.highlightedText().color() : o.palette.text().color());
        // The label begins 60 pixels from the right edge. SPrijateDblClick reacts in the last 55
        // pixels, so a change of one width calls for a change of the other.
        painter->drawText(QRect(pravy - 60, o.rect.top(), 58, o.rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                          u == 0 ? QStringLiteral("Update") : QStringLiteral("Detail"));
        painter->restore();
    }
};

// The number after `od` up to `konec` (trimmed), or nothing.
std::optional<int> cisloZa(const QString& text, const QString& od, const QString& konec)
{
    // Reads a count back out of a node's text. With "..." and " ", "(05.09.) A - B ... 12 tipů"
    // leaves "12 tipů" and gives 12. With "(" and "..", " 1 - A (7 ... " leaves "7 " and gives 7.
    // A missing start mark or something that is not a number gives nothing.
    const qsizetype a = text.indexOf(od);
    if (a < 0)
        return std::nullopt;
    QString zbytek = text.mid(a + od.size()).trimmed();
    const qsizetype b = zbytek.indexOf(konec);
    if (b >= 0)
        zbytek = zbytek.left(b);
    bool ok = false;
    const int n = zbytek.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Negative when `a` comes before `b` on one level of the tree.
int porovnej(int u, const QString& a, const QString& b)
{
    // Matches and outcomes go by the number of tips, highest first, and by text when the numbers
    // are equal. Competitions and tipsters go by name, ignoring case.
    if (u == 1 || u == 2) {
        const auto na = u == 1 ? cisloZa(a, QStringLiteral("..."), QStringLiteral(" "))
                               : cisloZa(a, QStringLiteral("("), QStringLiteral(".."));
        const auto nb = u == 1 ? cisloZa(b, QStringLiteral("..."), QStringLiteral(" "))
                               : cisloZa(b, QStringLiteral("("), QStringLiteral(".."));
        // Without a number on both sides the two count as equal, and the stable sort then keeps
        // them in the order they had.
        if (!na || !nb)
            return 0;
        if (*na != *nb)
            return *na > *nb ? -1 : 1;
        return a.compare(b);
    }
    return a.compare(b, Qt::CaseInsensitive);
}

void seradDeti(QTreeWidgetItem* rodic, int u)
{
    // The children are taken off the node, sorted and put back, then each child that has children
    // of its own is sorted by the rule of the next level. Ownership returns to the node with
    // addChildren.
    QList<QTreeWidgetItem*> deti = rodic->takeChildren();
    std::stable_sort(deti.begin(), deti.end(),
                     [u](QTreeWidgetItem* a, QTreeWidgetItem* b) { return porovnej(u, a->text(0), b->text(0)) < 0; });
    rodic->addChildren(deti);
    for (QTreeWidgetItem* d : deti)
        if (d->childCount())
            seradDeti(d, u + 1);
}

// Inserts keeping the items after `pevne` sorted by text, ignoring case.
void vlozSerazene(QComboBox* c, const QString& text, const QVariant& data, int pevne)
{
    // The search starts behind the fixed entries, so they keep their indexes. A text equal to an
    // existing one goes in front of it. Callers check findData first, as nothing here prevents
    // duplicates.
    int i = pevne;
    while (i < c->count() && c->itemText(i).compare(text, Qt::CaseInsensitive) < 0)
        ++i;
    c->insertItem(i, text, data);
}

// Pairs an outcome's tip code with the column of TipyWeb that holds its count.
struct TVysledek6 {
    const char* tip;
    const char* sloupec;
};
// The order is shared by pocty, uzly and the odds in ZobrazPrijate, where outcome i has its odds
// at index i + 1. Reordering the rows would attach odds to the wrong outcome.
constexpr TVysledek6 Vysledky6[6] = {{"1", "Q1"}, {"10", "Q10"}, {"0", "Q0"}, {"02", "Q02"}, {"2", "Q2"}, {"12", "Q12"}};

// 1 home win, 0 draw, 2 away win.
bool vyslo(const QString& tip, int vysledek)
{
    // Two-sign codes win on either of their results: "10" is true for 1 and 0, "02" for 0 and 2.
    // An unknown code never wins.
    if (tip == QLatin1String("1"))
        return vysledek == 1;
    if (tip == QLatin1String("10"))
        return vysledek == 1 || vysledek == 0;
    if (tip == QLatin1String("0"))
        return vysledek == 0;
    if (tip == QLatin1String("02"))
        return vysledek == 0 || vysledek == 2;
    if (tip == QLatin1String("2"))
        return vysledek == 2;
    if (tip == QLatin1String("12"))
        return vysledek == 1 || vysledek == 2;
    return false;
}

// One-sign codes get a leading space so that they line up with the two-sign ones. Any code not
// tested here ends up as "12".
QString textVysledku(const QString& tip, const QString& dom, const QString& hos)
{
    const QString nebo = QStringLiteral(" nebo ");
    if (tip == QLatin1String("1"))
        return QStringLiteral(" 1 - ") + dom;
    if (tip == QLatin1String("10"))
        return QStringLiteral("10 - ") + dom + nebo + QStringLiteral("Remíza");
    if (tip == QLatin1String("0"))
        return QStringLiteral(" 0 - Remíza");
    if (tip == QLatin1String("02"))
        return QStringLiteral("02 - ") + hos + nebo + QStringLiteral("Remíza");
    if (tip == QLatin1String("2"))
        return QStringLiteral(" 2 - ") + hos;
    return QStringLiteral("12 - ") + dom + nebo + hos;
}

void nastavTucne(QTreeWidgetItem* it)
{
    QFont f = it->font(0);
    f.setBold(true);
    it->setFont(0, f);
}

}  // namespace

QWidget* TFForum::vytvorPrijate()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("PPrijate"));
    auto* l = new QVBoxLayout(p);
    auto* filtry = new QGridLayout;
    auto box = [&](QCheckBox*& b, const char* jmeno, const QString& text, int r, int c) {
        b = new QCheckBox(text, p);
        b->setObjectName(QString::fromLatin1(jmeno));
        filtry->addWidget(b, r, c);
    };
    box(JenSeJmeny, "JenSeJmeny", QStringLiteral("Tylko z pseudonimem"), 0, 0);
    box(VyssiOdhad, "VyssiOdhad", QStringLiteral("Tylko ze skutecznością"), 1, 0);
    box(CBKomentar, "CBKomentar", QStringLiteral("Tylko z komentarzem"), 2, 0);
    box(CBMoje, "CBMoje", QStringLiteral("Typy spotkania z mym typem"), 0, 1);
    box(CBMinimalne, "CBMinimalne", QStringLiteral("Minimalna ilość typów"), 1, 1);
    box(CBIStarsi, "CBIStarsi", QStringLiteral("Rónież starsze od"), 2, 1);
    box(CBDo, "CBDo", QStringLiteral("Do"), 3, 1);
    KolikTipu = new QSpinBox(p);
    KolikTipu->setObjectName(QStringLiteral("KolikTipu"));
    KolikTipu->setRange(1, 999);
    // The starting value is set before the signals are connected further down, so building the
    // page does not start a redraw.
    KolikTipu->setValue(5);
    filtry->addWidget(KolikTipu, 1, 2);
    auto datum = [&](QDateEdit*& d, const char* jmeno, int r) {
        d = new QDateEdit(p);
        d->setObjectName(QString::fromLatin1(jmeno));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("d.M.yyyy"));
        filtry->addWidget(d, r, 2);
    };
    datum(CBOdKdy, "CBOdKdy", 2);
    datum(DoKdy, "DoKdy", 3);
    auto combo = [&](QComboBox*& c, const char* jmeno, const QString& popis, int r) {
        filtry->addWidget(new QLabel(popis, p), r, 3);
        c = new QComboBox(p);
        c->setObjectName(QString::fromLatin1(jmeno));
        c->setMinimumWidth(220);
        c->setMaxVisibleItems(25);
        filtry->addWidget(c, r, 4);
    };
    combo(CBSport, "CBSport", QStringLiteral("Sport"), 0);
    combo(CBSouteze, "CBSouteze", QStringLiteral("Rozgrywka"), 1);
    combo(CBUser, "CBUser", QStringLiteral("Typerzy"), 2);
    auto* tlacitka = new QHBoxLayout;
    BitBtn3 = new QPushButton(QStringLiteral("Własny typ"), p);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BTiket = new QPushButton(QStringLiteral("Na kupon"), p);
    BTiket->setObjectName(QStringLiteral("BTiket"));
    // Both buttons depend on whether the target window is registered at the moment the page is
    // built. A window registered later would not enable them.
    BitBtn3->setEnabled(FormFactoryRegistered(ZapisTipuFormNumber));
    BTiket->setEnabled(FormFactoryRegistered(SeznamTiketuFormNumber));
    if (!BTiket->isEnabled())
        BTiket->setToolTip(QStringLiteral("Okno kuponów nie jest dostępne."));
    if (!BitBtn3->isEnabled())
        BitBtn3->setToolTip(QStringLiteral("Okno własnego typu nie jest dostępne."));
    tlacitka->addWidget(BitBtn3);
    tlacitka->addWidget(BTiket);
    filtry->addLayout(tlacitka, 3, 4);
    filtry->setColumnStretch(5, 1);
    l->addLayout(filtry);

    SPrijate = new QTreeWidget(p);
    SPrijate->setObjectName(QStringLiteral("SPrijate"));
    SPrijate->setHeaderHidden(true);
    SPrijate->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SPrijate->setMouseTracking(true);
    // The tree is passed as the parent because the delegate's paint casts parent() to reach the
    // viewport width.
    SPrijate->setItemDelegate(new TPrijateDelegate(SPrijate));
    SPrijate->setContextMenuPolicy(Qt::CustomContextMenu);
    // An item view gets its mouse events on the viewport, so the filter has to sit there and not
    // on the tree itself.
    SPrijate->viewport()->installEventFilter(this);
    l->addWidget(SPrijate, 1);
    MPrijate = MenuRozbaleni(SPrijate, "MPrijate");
    // The signal carries no position, so the remembered one is passed on. The handler needs it to
    // tell a click on the right-hand label from one elsewhere in the row.
    connect(SPrijate, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* it) { SPrijateDblClick(it, PosledniMys); });
    // A competition opens with its matches one level open.
    connect(SPrijate, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* it) {
        // Opening a match emits this signal again. The test for a parent ends it there, so
        // tipsters under the outcomes stay closed.
        if (!it->parent())
            for (int i = 0; i < it->childCount(); ++i)
                it->child(i)->setExpanded(true);
    });

    for (QCheckBox* b : {JenSeJmeny, VyssiOdhad, CBMinimalne, CBIStarsi, CBKomentar, CBMoje, CBDo})
        connect(b, &QCheckBox::toggled, this, &TFForum::ZmenaFiltruPrijatych);
    // The number matters only while its box is ticked, so changing it otherwise costs no redraw.
    // The two dates below work the same way.
    connect(KolikTipu, &QSpinBox::valueChanged, this, [this] {
        if (CBMinimalne->isChecked())
            ZmenaFiltruPrijatych();
    });
    connect(CBOdKdy, &QDateEdit::dateChanged, this, [this] {
        if (CBIStarsi->isChecked())
            ZmenaFiltruPrijatych();
    });
    connect(DoKdy, &QDateEdit::dateChanged, this, [this] {
        if (CBDo->isChecked())
            ZmenaFiltruPrijatych();
    });
    connect(CBSport, &QComboBox::currentIndexChanged, this, &TFForum::ZmenaFiltruPrijatych);
    connect(CBSouteze, &QComboBox::currentIndexChanged, this, &TFForum::ZmenaFiltruPrijatych);
    connect(CBUser, &QComboBox::currentIndexChanged, this, &TFForum::CBUserChange);
    connect(BitBtn3, &QPushButton::clicked, this, &TFForum::BitBtn3Click);
    connect(BTiket, &QPushButton::clicked, this, &TFForum::BTiketClick);
    return p;
}

// Redraws at once when the page is in front. Otherwise it just clears UzPrijate, which marks the
// tree as out of date until ZobrazPrijate sets it again.
void TFForum::ZmenaFiltruPrijatych()
{
    if (PPage->currentWidget() == PPrijate)
        ZobrazPrijate();
    else
        UzPrijate = false;
}

void TFForum::NaplnCBUser()
{
    // Clearing and filling would change the current index and run CBUserChange, and with it a
    // redraw, in the middle of the refill.
    const QSignalBlocker b(CBUser);
    CBUser->clear();
    // The fixed entries carry negative data, so a search for a real tipster, whose ID is above 0,
    // cannot hit them.
    CBUser->addItem(Oblibeni, -1);
    CBUser->addItem(Vsichni, -2);
    Session& S = Ses();
    if (S.Data && S.Data->Connected()) {
        zdb::Query q(&S.Data->DBZon);
        q.setSql(QStringLiteral("SELECT ID, Name FROM Uziv WHERE ID > 0"));
        q.open();
        for (; !q.eof(); q.next())
            vlozSerazene(CBUser, q.field(QStringLiteral("Name")).asString(), q.field(QStringLiteral("ID")).asInt(), 2);
    }
    // A refill always ends on all tipsters, also when there is no open database. A selection made
    // earlier is lost, so a caller must choose its tipster after the refill.
    CBUser->setCurrentIndex(1);
}

void TFForum::ZajistiTipujiciho(int IdWeb)
{
    // A tipster already in the list leaves the list and its selection untouched.
    if (CBUser->findData(IdWeb) < 0)
        NaplnCBUser();
}

void TFForum::CBUserChange()
{
    // The tipster list goes to the nearest nickname.
    if (WUsr.active() && CBUser->currentIndex() >= 2) {
        // The record is moved first and the grid then follows it. The two fixed entries are no
        // nicknames and are left out by the index test.
        WUsr.findNearest({CBUser->currentText()});
        M->sync();
    }
    ZmenaFiltruPrijatych();
}

// Rebuilds the whole tree from TipyWeb and UserT. Rows pass the filters from top to bottom,
// survivors become competition, match and outcome nodes, tipsters are hung under the outcomes,
// then empty branches go and everything is sorted. All former item pointers are invalid
// afterwards.
void TFForum::ZobrazPrijate()
{
    Session& S = Ses();
    const bool videt = SPrijate->isVisible();
    SPrijate->hide();
    QString spSport, spSoutez, spUser;
    // While this flag is set, the pass serves to fill the lists: the chosen competition and the
    // favourite and tipster tests on single tips are skipped. The current texts are kept because
    // insertions can shift the indexes.
    if (VyplnujuSouteze) {
        spSport = CBSport->currentText();
        spSoutez = CBSouteze->currentText();
        spUser = CBUser->currentText();
    }
    SPrijate->clear();
    // Without a database the tree stays empty, and both flags keep their values, so the next call
    // with a connection still starts with the filling pass.
    if (!S.Data || !S.Data->Connected()) {
        SPrijate->setVisible(videt);
        return;
    }
    TData& d = *S.Data;
    zdb::Database& db = d.DBZon;
    const double ted = Now();
    // Times are day numbers with the time as a fraction, so minus 1 means 24 hours back. A row is
    // kept when its Kdy is above dolni and not above horni.
    const double dolni = CBIStarsi->isChecked() ? ztext::toDayNumber(CBOdKdy->date()) - 1 : ted - 1;
    const double horni = CBDo->isChecked() ? ztext::toDayNumber(DoKdy->date()) : Today() + 1000;
    const double odKdy = ztext::toDayNumber(CBOdKdy->date());
    // Zero stands for no particular tipster, which covers both fixed entries. Favourites are told
    // apart by the next flag.
    const int uzivatel = CBUser->currentIndex() >= 2 ? CBUser->currentData().toInt() : 0;
    const bool jenOblibeni = CBUser->currentIndex() == 0;

    zdb::Query qw(&db);
    // The nodes are built by comparing with the previous competition and match, so rows of one
    // competition, and of one match, must come together.
    qw.setSql(QStringLiteral("SELECT S, Z, Q1, Q10, Q0, Q02, Q2, Q12, Kdy FROM TipyWeb ORDER BY S, Z, T"));
    qw.open();
    zdb::Query qt(&db);
    // The query is prepared once and reopened for each match. The left join keeps tips whose
    // tipster is not in Uziv; their UID is null and they are dropped further down.
    qt.setSql(QStringLiteral("SELECT t.U, t.Tip, t.Hodn, t.K, u.ID AS UID, u.Name, u.Sledovat FROM UserT t"
                             " LEFT JOIN Uziv u ON u.ID = t.U WHERE t.Zapas = ? ORDER BY t.Zapas, t.rowid"));
    QTreeWidgetItem* soutezUzel = nullptr;
    int posledniSoutez = 0, posledniZapas = 0;
    for (; !qw.eof(); qw.next()) {
        const int soutez = qw.field(QStringLiteral("S")).asInt(), zapas = qw.field(QStringLiteral("Z")).asInt();
        // With a tipster chosen, a match without that tipster's tip is left out as a whole, before
        // any work on its data.
        if (uzivatel > 0
            && !db.scalar(QStringLiteral("SELECT 1 FROM UserT WHERE U = ? AND Sablona = -1 AND Sazka = 1 AND Zapas = ?"),
                          {uzivatel, zapas})
                    .isValid())
            continue;
        // Stays empty unless the box is ticked, so the mark for the own tip appears only under
        // that filter.
        QString mujTip;
        if (CBMoje->isChecked()) {
            const QVariant t = db.scalar(QStringLiteral("SELECT Tip FROM UserT WHERE U = 0 AND Sablona = ? AND Sazka = 1 AND Zapas = ?"),
                                         {S.Choice.TipTemplate, zapas});
            if (!t.isValid())
                continue;
            mujTip = t.toString();
        }
        int pocty[6], soucet = 0;
        for (int i = 0; i < 6; ++i)
            soucet += pocty[i] = qw.field(QString::fromLatin1(Vysledky6[i].sloupec)).asInt();
        const double kdy = qw.field(QStringLiteral("Kdy")).asFloat();
        if (kdy > horni || kdy <= dolni || soucet < 1)
            continue;
        // Moves TabZapasy to the match. Every z.field below reads that current record, so the
        // order cannot be changed.
        if (!d.JdiNaZapas(zapas))
            continue;
        zdb::Table& z = d.TabZapasy;
        const double datum = std::floor(z.field(QStringLiteral("Datum")).asFloat());
        const double cas = z.field(QStringLiteral("Cas")).asFloat();
        // Joins the whole part of the date with the fraction of the time: 45000 and 0.75 give
        // 45000.75, which is 18:00 on that day.
        const double zacatek = datum + (cas - std::floor(cas));
        const bool odehrano = z.field(QStringLiteral("Odehrano")).asBool();
        // Without the box for older tips, a match must be unplayed and still ahead. With it, the
        // match day must be the chosen date or later, played or not.
        if (!CBIStarsi->isChecked() ? (odehrano || zacatek <= ted) : datum < odKdy)
            continue;
        const int dom = z.field(QStringLiteral("KodDom")).asInt(), hos = z.field(QStringLiteral("KodHos")).asInt();
        const int gd = z.field(QStringLiteral("GoluDomaci")).asInt(), gh = z.field(QStringLiteral("GoluHoste")).asInt();
        const int vyslByte = PackedByte(z.field(QStringLiteral("Vysledek")));
        // The competition enters the list before the competition, sport and minimum filters, so it
        // can still be chosen when they hide it. The blocker matters because an insertion can
        // shift the current index and would start another redraw from inside this loop.
        if (CBSouteze->findData(soutez) < 0) {
            const QSignalBlocker b(CBSouteze);
            vlozSerazene(CBSouteze, CompetitionName(S, soutez), soutez, 1);
        }
        if (!VyplnujuSouteze && CBSouteze->currentIndex() > 0 && CBSouteze->currentData().toInt() != soutez)
            continue;
        GoToCompetition(S, soutez);
        if (CBSport->currentIndex() > 0 && CBSport->currentData().toInt() != CompetitionSport(S, soutez))
            continue;
        if (CBMinimalne->isChecked() && soucet < KolikTipu->value())
            continue;
        // The node is made only once a match has passed every filter above, so no competition
        // starts out empty.
        if (!soutezUzel || soutez != posledniSoutez) {
            soutezUzel = new QTreeWidgetItem(SPrijate, {CompetitionName(S, soutez)});
            // The user data differs by level: competition number, match number, outcome number and
            // tipster ID. The last two can be negative, for an outcome that came true and for a
            // favourite.
            soutezUzel->setData(0, Qt::UserRole, soutez);
            posledniSoutez = soutez;
        }
        // A match can have several rows in TipyWeb. The first one to get this far is shown, and
        // rows rejected earlier do not count.
        if (zapas == posledniZapas)
            continue;
        posledniZapas = zapas;
        QString vysledekText;
        int vysledek = -1;
        if (odehrano) {
            vysledekText = QStringLiteral("  ") + QString::number(gd) + QLatin1Char(':') + QString::number(gh)
                + ExtraTimeMark(AfterExtraTime(vyslByte)) + PenaltiesMark(OnPenalties(vyslByte));
            // Extra time or penalties count as a draw whatever the goals say: 2:1 gives 1, but 2:1
            // after extra time gives 0. An unplayed match keeps -1.
            vysledek = AfterExtraTime(vyslByte) || OnPenalties(vyslByte) || gd == gh ? 0 : gd > gh ? 1 : 2;
        }
        const QString domJm = TeamName(S, dom), hosJm = TeamName(S, hos);
        const QDate den = ztext::dateFromDayNumber(datum);
        // porovnej reads the count back from this text, so the three dots and the space after the
        // number are part of the sorting. The day and month are zero-padded.
        auto* zapasUzel = new QTreeWidgetItem(
            soutezUzel, {QStringLiteral("(%1.%2.) ").arg(den.day(), 2, 10, QLatin1Char('0')).arg(den.month(), 2, 10, QLatin1Char('0'))
                             + domJm + QStringLiteral(" - ") + hosJm + QStringLiteral(" ... ") + QString::number(soucet)
                             + QStringLiteral(" tipů") + vysledekText});
        zapasUzel->setData(0, Qt::UserRole, zapas);

        TSkutKursy kursy;
        MatchOddsWithChanges(S, zapas, 1, datum, false, false, kursy);
        QTreeWidgetItem* uzly[6] = {};
        for (int i = 0; i < 6; ++i) {
            // An outcome nobody tipped gets no node. Its place in uzly stays null, and tipsters
            // who would belong there are skipped.
            if (pocty[i] < 1)
                continue;
            const QString tip = QString::fromLatin1(Vysledky6[i].tip);
            QString text;
            // The text that follows starts with a space only for one-sign codes, so the two-sign
            // ones need it here. Both then read alike: "MŮJ TIP 1 - " and "MŮJ TIP 10 - ".
            if (!mujTip.isEmpty() && mujTip == tip)
                text = tip.size() == 1 ? QStringLiteral("MŮJ TIP") : QStringLiteral("MŮJ TIP ");
            // The bracket and the dots are read back by porovnej to sort the outcomes by count.
            text += textVysledku(tip, domJm, hosJm) + QStringLiteral(" (") + QString::number(pocty[i]) + QStringLiteral(" ... ")
                + QString::number(WebTipPodil(pocty[i], soucet)) + QStringLiteral("%)");
            if (kursy[i + 1] > 0.5)
                text += QStringLiteral(" ... ") + ztext::formatFloat(QStringLiteral("0.00"), kursy[i + 1]);
            auto* it = new QTreeWidgetItem(zapasUzel, {text});
            const bool ano = vysledek >= 0 && vyslo(tip, vysledek);
            it->setData(0, Qt::UserRole, ano ? -CisloTipu(tip) : CisloTipu(tip));
            if (ano)
                it->setForeground(0, QColor(0, 128, 0));
            uzly[i] = it;
        }
        qt.setParams({zapas});
        qt.open();
        for (; !qt.eof(); qt.next()) {
            const int u = qt.field(QStringLiteral("U")).asInt();
            const bool existuje = !qt.field(QStringLiteral("UID")).isNull();
            const bool oblibeny = qt.field(QStringLiteral("Sledovat")).asBool();
            // In the filling pass these tests are skipped so that the names of other tipsters also
            // reach CBUser.
            if (!VyplnujuSouteze) {
                if (jenOblibeni && !oblibeny)
                    continue;
                if (uzivatel > 0 && u != uzivatel)
                    continue;
            }
            const zdb::Field& hodnF = qt.field(QStringLiteral("Hodn"));
            // A missing value becomes -1, so the filter below, which wants at least 4, drops it as
            // well.
            const int hodn = hodnF.isNull() ? -1 : hodnF.asInt();
            if (VyssiOdhad->isChecked() && hodn < 4)
                continue;
            // Rows with U = 0 are the user's own tips and do not belong among the received ones.
            if (u < 1)
                continue;
            const QString jmeno = qt.field(QStringLiteral("Name")).asString();
            // The name is added before the comment filter, so the tipster can be chosen even when
            // this tip is not shown.
            if (existuje && CBUser->findData(u) < 0) {
                const QSignalBlocker b(CBUser);
                vlozSerazene(CBUser, jmeno, u, 2);
            }
            const QString tip = qt.field(QStringLiteral("Tip")).asString();
            QTreeWidgetItem* rodic = nullptr;
            for (int i = 0; i < 6; ++i)
                if (tip == QLatin1String(Vysledky6[i].tip))
                    rodic = uzly[i];
            if (!rodic || !existuje)
                continue;
            const QString koment = qt.field(QStringLiteral("K")).asString();
            if (CBKomentar->isChecked() && koment.isEmpty())
                continue;
            auto* it = new QTreeWidgetItem(rodic, {WebTipTipujici(jmeno, hodn, koment)});
            it->setData(0, Qt::UserRole, oblibeny ? -u : u);
            if (oblibeny)
                nastavTucne(it);
            if (!koment.isEmpty())
                it->setToolTip(0, jmeno + QStringLiteral(": \"") + koment + QLatin1Char('"'));
            // Makes the outcome the chosen tipster went for stand out as well.
            if (uzivatel > 0)
                nastavTucne(rodic);
        }
        // Closed so that the next match can set its own parameter and open the query again.
        qt.close();
    }
    if (JenSeJmeny->isChecked()) {
        // Removes matches in which no outcome has a tipster. The loops run from the end because
        // deleting an item takes it out of its parent and shifts those behind it.
        for (int s = SPrijate->topLevelItemCount() - 1; s >= 0; --s) {
            QTreeWidgetItem* sout = SPrijate->topLevelItem(s);
            for (int m = sout->childCount() - 1; m >= 0; --m) {
                QTreeWidgetItem* zap = sout->child(m);
                bool jmeno = false;
                for (int v = 0; v < zap->childCount() && !jmeno; ++v)
                    jmeno = zap->child(v)->childCount() > 0;
                if (!jmeno)
                    delete zap;
            }
        }
        // Competitions emptied by the step above are removed afterwards, since only now is it
        // known which have no match left.
        for (int s = SPrijate->topLevelItemCount() - 1; s >= 0; --s)
            if (SPrijate->topLevelItem(s)->childCount() == 0)
                delete SPrijate->topLevelItem(s);
    }
    UzPrijate = true;
    {
        // Top-level items have no parent item for seradDeti to work on, so they are sorted here
        // and their children from level 1 down.
        QList<QTreeWidgetItem*> koreny;
        while (SPrijate->topLevelItemCount())
            koreny.append(SPrijate->takeTopLevelItem(0));
        std::stable_sort(koreny.begin(), koreny.end(),
                         [](QTreeWidgetItem* a, QTreeWidgetItem* b) { return porovnej(0, a->text(0), b->text(0)) < 0; });
        SPrijate->addTopLevelItems(koreny);
        for (QTreeWidgetItem* k : koreny)
            seradDeti(k, 1);
    }
    if (VyplnujuSouteze) {
        auto vyber = [](QComboBox* c, const QString& text) {
            // Restoring a selection would otherwise start a redraw for each of the three lists. A
            // text no longer found leaves the list as it is.
            const QSignalBlocker b(c);
            const int i = c->findText(text);
            if (i >= 0)
                c->setCurrentIndex(i);
        };
        vyber(CBSouteze, spSoutez);
        vyber(CBSport, spSport);
        vyber(CBUser, spUser);
        // Cleared before the second call, which then applies all filters and does not repeat
        // itself. That inner call finds the tree hidden and leaves it so; the last line of this
        // one shows it again.
        VyplnujuSouteze = false;
        ZobrazPrijate();
    }
    VyplnujuSouteze = false;
    SPrijate->setVisible(videt);
}

void TFForum::SPrijateDblClick(QTreeWidgetItem* item, const QPoint& Misto)
{
    if (!item)
        return;
    const int u = uroven(item);
    const bool uKraje = Misto.x() >= SPrijate->viewport()->width() - 55;
    Session& S = Ses();
    if (u == 0 && uKraje) {
        // The number is kept because ZobrazPrijate destroys the item. The competition is found
        // again by it, and if the filters now hide it, nothing is selected.
        const int soutez = item->data(0, Qt::UserRole).toInt();
        SetWaitCursor();
        TKlientTipu& k = KlientTipu(S);
        while (item->childCount() > 0) {
            QTreeWidgetItem* zap = item->child(0);
            // The match number is read before its node is deleted. The loop ends because each turn
            // removes the first child.
            k.TipyZWebuZapas(zap->data(0, Qt::UserRole).toInt());
            delete zap;
        }
        ZobrazPrijate();
        for (int i = 0; i < SPrijate->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = SPrijate->topLevelItem(i);
            if (it->data(0, Qt::UserRole).toInt() == soutez) {
                SPrijate->setCurrentItem(it);
                it->setExpanded(true);
                // Opens the matches and their outcomes too, so the freshly fetched tipsters are in
                // view.
                for (int m = 0; m < it->childCount(); ++m) {
                    it->child(m)->setExpanded(true);
                    for (int v = 0; v < it->child(m)->childCount(); ++v)
                        it->child(m)->child(v)->setExpanded(true);
                }
            }
        }
        SetDefaultCursor();
    } else if (u == 1 && uKraje && item->childCount() > 0) {
        // Matches without outcomes carry no label and do not react. JdiNaZapas must succeed first,
        // since the competition is then read from the current record.
        const int zapas = item->data(0, Qt::UserRole).toInt();
        if (!S.Data || !S.Data->JdiNaZapas(zapas) || !FormFactoryRegistered(TipovaniFormNumber))
            return;
        const int soutez = S.Data->TabZapasy.field(QStringLiteral("Soutez")).asInt();
        TTipovani* t = OtevriTipovani(TipovaniFormNumber, S.Data->SoutPom, soutez, zapas, true);
        if (!t)
            return;
        t->Stranky->setCurrentWidget(t->StrSouperi);
        // JdiNaurceny takes no argument, so the match is set in the window before the call.
        t->JdiNa = zapas;
        t->JdiNaurceny();
    }
}

// Accepts outcome nodes only; a selected tipster, match or competition gives false. It also
// requires session data, which lets both callers use S.Data without a test of their own. The match
// number comes from the parent node.
bool TFForum::VybranyPrijatyTip(QString& tip, int& zapas) const
{
    const QTreeWidgetItem* it = SPrijate->currentItem();
    if (!it || uroven(it) != 2 || !Ses().Data)
        return false;
    tip = TipCisla(it->data(0, Qt::UserRole).toInt());
    zapas = it->parent()->data(0, Qt::UserRole).toInt();
    return true;
}

void TFForum::BitBtn3Click()
{
    QString tip;
    int zapas = 0;
    if (!VybranyPrijatyTip(tip, zapas))
        return;
    Session& S = Ses();
    TData& d = *S.Data;
    if (tip.isEmpty() || !d.JdiNaZapas(zapas))
        return;
    zdb::Table& z = d.TabZapasy;
    // Stores the tip as the user's own, with the result fields of the match JdiNaZapas has just
    // moved to. The tip is written and announced even if the window below does not open.
    d.ZapisUzTip(zapas, 1, tip, PackedByte(z.field(QStringLiteral("Vysledek"))), z.field(QStringLiteral("Odehrano")).asBool(),
                 z.field(QStringLiteral("Det")).asInt(), false);
    emit S.Changed.tipsChanged();
    zdb::Query q(&d.DBZon);
    // The record is read back after the write, so the window starts with the stored value, comment
    // and sending flag.
    q.setSql(QStringLiteral("SELECT Hodn, Tip, K, NeOdeslat FROM UserT WHERE U = 0 AND Sablona = ? AND Sazka = 1 AND Zapas = ?"));
    q.setParams({S.Choice.TipTemplate, zapas});
    q.open();
    if (q.eof())
        return;
    if (TFZapisTipu* w = OknoZapisuTipu(true)) {
        w->show();
        w->Zobraz(zapas, 0, q.field(QStringLiteral("Hodn")).asInt(), q.field(QStringLiteral("Tip")).asString(),
                  q.field(QStringLiteral("K")).asString(), q.field(QStringLiteral("NeOdeslat")).asBool());
    }
}

void TFForum::BTiketClick()
{
    QString tip;
    int zapas = 0;
    if (!VybranyPrijatyTip(tip, zapas))
        return;
    Session& S = Ses();
    TData& d = *S.Data;
    // The date, time, competition and teams below come from the match record, so nothing is added
    // when the match cannot be found.
    if (!d.JdiNaZapas(zapas))
        return;
    zdb::Table& z = d.TabZapasy;
    const double datum = z.field(QStringLiteral("Datum")).asFloat(), cas = z.field(QStringLiteral("Cas")).asFloat();
    const int soutez = z.field(QStringLiteral("Soutez")).asInt();
    const int dom = z.field(QStringLiteral("KodDom")).asInt(), hos = z.field(QStringLiteral("KodHos")).asInt();
    // Without the coupon window the method ends quietly, and the tip is not stored anywhere.
    auto* tikety = EnsureFormAs<TSeznamTiketuOkno>(SeznamTiketuFormNumber);
    if (!tikety)
        return;
    tikety->PridejZapasT(datum, cas, soutez, TeamName(S, dom), TeamName(S, hos), BasicTipCode(tip), 0, zapas, dom, hos, 1);
}
