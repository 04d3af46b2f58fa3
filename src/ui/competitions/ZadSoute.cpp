// The competitions and seasons editor window: seasons of a sport and a span of years, the
// season's league and competition, its teams from a grouping, the bracket and the groups panel.
#include "ui/competitions/ZadSoute.h"
#include "domain/competitions/NovaSezona.h"
#include "platform/text/Clock.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "ui/common/Openers.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "ui/competitions/SkupBody.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Error.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DoubleClick.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PushButtons.h"
#include "store/Session.h"
#include "store/Changes.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/matches/MatchWindows.h"
#include "ui/standings/StandingsWindows.h"
#include "ui/teams/TeamWindows.h"
#include "ui/common/GridLook.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

namespace {

const QString fKod = QStringLiteral("Kod souteze");
const QString fNazev = QStringLiteral("Nazev");
const QString fTym = QStringLiteral("TYM");
const QString fSeskupeni = QStringLiteral("Seskupeni");
// Item data role that keeps the team code next to the visible name. TymySkupinyDblClick reads it
// back to know which row to delete, so a list item filled without it would lose its link to the
// team.
constexpr int KodRole = Qt::UserRole;

// Fields of a season that "Dodaj nową" does not copy: the code, the summaries other units keep,
// the computed flags, explicit links to particular seasons and the notes.
const QStringList NekopirovanaPole = {
    QStringLiteral("Kod souteze"), QStringLiteral("VsechnyOdehrany"), QStringLiteral("MinDatum"),
    QStringLiteral("MaxDatum"), QStringLiteral("HrajeSeDnes"), QStringLiteral("ZapasyPoAnalyze"),
    QStringLiteral("ProvedenaAnalyzaCelkem"), QStringLiteral("ZmenaVeSportu"), QStringLiteral("SpoctenaTabulka"),
    QStringLiteral("ZapsanoPoradi"), QStringLiteral("ZapsanPavouk"), QStringLiteral("Vyher"), QStringLiteral("Remiz"),
    QStringLiteral("Proher"), QStringLiteral("Dali"), QStringLiteral("Dostali"), QStringLiteral("PrV"),
    QStringLiteral("PrR"), QStringLiteral("PrP"), QStringLiteral("ZDal"), QStringLiteral("ZDos"),
    QStringLiteral("UpravaKdy"), QStringLiteral("PredSout"), QStringLiteral("DalSout"), QStringLiteral("SoutKval"),
    QStringLiteral("Komentar"), QStringLiteral("N")};

// Bracket lines 15 pixels high, separators 8 on the button face; across the separator after
// every fourth match a thin line, after every eighth a line 3 pixels wide.
class PavoukDelegate : public QStyledItemDelegate {
public:
    PavoukDelegate(TZadaniSoutezi* okno, QObject* parent) : QStyledItemDelegate(parent), okno_(okno) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Two row heights exist only in a seeded list, where Radky alternates between team lines
        // and separators. Without seeding the style's own height is kept. The list must have
        // uniform item sizes switched off, otherwise one height would be used for both kinds of
        // row.
        if (okno_->Tymy.Nasazene)
            s.setHeight(TSeznamTymu::JeOddelovac(index.row()) ? 8 : 15);
        return s;
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int s = index.row();
        if (!okno_->Tymy.Nasazene || !TSeznamTymu::JeOddelovac(s)) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        p->fillRect(option.rect, option.palette.button());
        // The arithmetic takes lines in threes, two teams and a separator, so separators sit at
        // rows 2, 5, 8 and so on. Row 11 gives (11 - 2) / 3 = 3, the thin line after the fourth
        // match. Row 23 gives 7, the thick line after the eighth. Row 35 gives 11, and 11 % 8 = 3
        // is thin again.
        const int kind = ((s - 2) / 3) % 8;
        if (kind == 3 || kind == 7) {
            const int w = kind == 7 ? 3 : 1;
            const int y = option.rect.center().y();
            // Subtracting w / 2 centres the bar on y: with w = 3 it covers y - 1 to y + 1, and
            // with w = 1 it covers y alone.
            p->fillRect(QRect(option.rect.left(), y - w / 2, option.rect.width(), w), Qt::black);
        }
    }

private:
    TZadaniSoutezi* okno_;
};

// Drags of a line within the teams list, and Enter on a line (a double click).
class TahSeznamu : public QObject {
public:
    TahSeznamu(TZadaniSoutezi* okno) : QObject(okno), okno_(okno) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // One filter object serves two targets. Key events arrive at the list itself and mouse
        // events at its viewport, which is why vytvorOvladace installs it on both and why the
        // checks here compare the watched object first.
        QListWidget* list = okno_->TymyVSout;
        if (watched == list && e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                return false;
            // Enter follows the same route as a double click, so it removes the team or, with the
            // groups panel open, puts it into the chosen group. Returning true consumes the key.
            okno_->TymyVSoutDblClick(list->currentRow());
            return true;
        }
        if (watched != list->viewport())
            return false;
        if (e->type() == QEvent::MouseButtonPress) {
            const auto* me = static_cast<QMouseEvent*>(e);
            // A press on empty space gives row -1. The release branch asks for from_ >= 0, so such
            // a press does not start a drag.
            from_ = list->indexAt(me->pos()).row();
        } else if (e->type() == QEvent::MouseButtonRelease && from_ >= 0) {
            const auto* me = static_cast<QMouseEvent*>(e);
            const int to = list->indexAt(me->pos()).row();
            const int from = from_;
            from_ = -1;
            // A plain click presses and releases on the same row and is left out by to != from.
            // Lines are swapped only in a seeded list, because elsewhere the position of a team
            // carries no bracket place.
            if (okno_->Tymy.Nasazene && to != from)
                okno_->TymyVSoutDragDrop(from, to);
        }
        // Mouse events are observed but not consumed, so the list still does its own selection and
        // double click handling.
        return false;
    }

private:
    TZadaniSoutezi* okno_;
    int from_ = -1;
};

// A window of another unit with the interface the editor talks to; nullptr when it is not
// such a window.
template <class Rozhrani>
Rozhrani* rozhraniOkna(QWidget* w)
{
    // The first cast makes sure that w really is a TForm, which spustModalne later relies on in
    // its static_cast. The second goes sideways from the widget to the interface. A null w yields
    // nullptr through both.
    return dynamic_cast<TForm*>(w) ? dynamic_cast<Rozhrani*>(w) : nullptr;
}

bool navigationKey(int key)
{
    // These keys end an incremental search: GSoutKey and DBGSeskKey clear their prefix on them and
    // hand back false, except for Enter, which they handle themselves.
    switch (key) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Escape:
    case Qt::Key_Insert: case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Return: case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

// The typed prefix of an incremental search after a key; false when the key is not typing.
bool extendPrefix(QString& prefix, int key, const QString& text)
{
    // A full stop works like Backspace and takes off the last character, so it cannot be part of a
    // searched name. Chopping an empty prefix does nothing, yet true is still returned and the
    // caller searches again.
    if (key == Qt::Key_Backspace || text == QLatin1String(".")) {
        prefix.chop(1);
        return true;
    }
    // Keys such as F5 or Shift carry no text. They leave the prefix untouched and report false, so
    // no search is run.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    prefix += text;
    return true;
}

// The next year's name of a copied season where the title cannot be rebuilt.
QString nameOfNextYear(QString name, int year)
{
    // With year 2023, "Liga 2023/2024" becomes "Liga 2024/2025" in this step. It then contains
    // "2024/" and the second step is skipped. "Puchar 2023" has no such pair, so the second step
    // turns it into "Puchar 2024".
    name.replace(QStringLiteral("%1/%2").arg(year).arg(year + 1), QStringLiteral("%1/%2").arg(year + 1).arg(year + 2));
    if (!name.contains(QStringLiteral("%1/").arg(year + 1)))
        name.replace(QString::number(year), QString::number(year + 1));
    return name;
}

}  // namespace

// ---------------------------------------------------------------- creation

TZadaniSoutezi::TZadaniSoutezi(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ZadaniSoutezi"));
    setCaption(QStringLiteral("Rozgrywki / sezony"));
    resize(760, 620);

    // Without session data the tables get no database. OmezSouteze, ZobrazSeskupeni and
    // ZobrazTymyVSeskupeni test for that before opening anything, so the window can still be
    // built.
    zdb::Database* db = Ses().Data ? &Ses().Data->DBZon : nullptr;
    for (auto [t, name] : {std::pair{&Souteze, "Souteze"}, {&Seskupen, "SESKUPEN"}, {&TymSesk, "TYMSESK"}}) {
        t->setDatabase(db);
        t->setTableName(QLatin1String(name));
        t->setOwner(this);
    }
    // N is the text shown in the seasons grid: the name followed by KNazvu when that is filled.
    // "Liga 2023/2024" with KNazvu "B" shows as "Liga 2023/2024 B". Being calculated, it is passed
    // over when BPridatClick copies a season. The typed search compares Nazev, not N.
    Souteze.addCalculatedField(QStringLiteral("N"), zdb::FieldType::Text, 70);
    Souteze.onCalcFields = [](zdb::Table& t) {
        const QString k = t.field(QStringLiteral("KNazvu")).asString();
        const QString n = t.field(fNazev).asString();
        t.field(QStringLiteral("N")).setString(k.isEmpty() ? n : n + QLatin1Char(' ') + k);
    };
    // Pravidla is shared between the season rules and this window. Its flag Nemenit is also what
    // holds back the grid's row handler and ZobrazSoutez here while the code moves the table or
    // refills lists.
    InstallSeasonRules(Ses(), Souteze, &Pravidla);
    // Inserting a season marks the teams and the main window's season list for reloading.
    Souteze.onNewRecord = [this](zdb::Table&) {
        NSoutez = true;
        ZmenaVNecem = true;
    };
    // Held on while the controls are built, since nothing is ready to be shown yet. FormShow
    // releases it.
    Pravidla.Nemenit = true;

    vytvorOvladace();
    // Groups made while this window is open belong to its season.
    if (Ses().Data)
        Ses().Navigator.AktualniSoutezSoutezi = [this] { return KodSouteze(); };
    FormCreate();
}

TZadaniSoutezi::~TZadaniSoutezi()
{
    // Row changes signalled while the window is being torn down must not start a reload.
    Pravidla.Nemenit = true;
    // The hook's lambda captures this window, so it has to be cleared before the object goes,
    // otherwise the navigator would call into freed memory.
    if (Ses().Data)
        Ses().Navigator.AktualniSoutezSoutezi = nullptr;
    // The registration is withdrawn only if it still points at this object. Another instance
    // registered under the same number keeps its entry.
    if (ExistingForm(ZadaniSoutesiFormNumber) == this)
        OdznacFormular(ZadaniSoutesiFormNumber);
}

// Builds the controls from top to bottom, then binds them and connects the signals last. That
// order matters: the start values given to the year boxes would otherwise set ZmenaOd and ZmenaDo,
// and selection handlers would reach controls not created yet.
void TZadaniSoutezi::vytvorOvladace()
{
    auto* main = new QVBoxLayout(this);
    auto* split = new QSplitter(Qt::Vertical, this);
    main->addWidget(split, 1);

    // ---- upper half: seasons ----
    auto* upper = new QWidget(split);
    auto* ul = new QHBoxLayout(upper);
    auto* left = new QVBoxLayout;
    auto* filter = new QHBoxLayout;
    CBSporty = new QComboBox(upper);
    CBSporty->setObjectName(QStringLiteral("CBSporty"));
    filter->addWidget(CBSporty, 1);
    OdRoku = new QSpinBox(upper);
    OdRoku->setObjectName(QStringLiteral("OdRoku"));
    DoRoku = new QSpinBox(upper);
    DoRoku->setObjectName(QStringLiteral("DoRoku"));
    // Both boxes start at the year of the session's effective day, so the first span is a single
    // year. PrejdiNaSoutez replaces it when the session's choice holds a remembered span.
    for (QSpinBox* s : {OdRoku, DoRoku}) {
        s->setRange(1700, 2200);
        s->setValue(ztext::dateFromDayNumber(EffectiveToday(Ses())).year());
        filter->addWidget(s);
    }
    left->addLayout(filter);
    GSout = new DataGrid(upper);
    GSout->setObjectName(QStringLiteral("GSout"));
    GSout->setColumns({{QStringLiteral("N"), QStringLiteral("N"), 200, Qt::AlignLeft, true, true, {}}});
    GSout->setRowSelect(true);
    GSout->setMultiSelect(true);
    GSout->setContextMenuPolicy(Qt::CustomContextMenu);
    left->addWidget(GSout, 1);
    ul->addLayout(left, 1);

    PopupSout = new QMenu(this);
    MVse = PopupSout->addAction(QStringLiteral("Wsz."));
    MVse->setObjectName(QStringLiteral("MVse"));
    MMitink = PopupSout->addAction(QStringLiteral("1 mityng"));
    MMitink->setObjectName(QStringLiteral("MMitink"));
    connect(MVse, &QAction::triggered, this, &TZadaniSoutezi::MVseClick);
    connect(MMitink, &QAction::triggered, this, &TZadaniSoutezi::MMitinkClick);
    connect(GSout, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupSout->popup(GSout->viewport()->mapToGlobal(p)); });

    auto* right = new QVBoxLayout;
    auto* buttons = new QHBoxLayout;
    BPridat = zui::AddPushButton(this, buttons, "BPridat", QStringLiteral("Dodaj nową"), &TZadaniSoutezi::BPridatClick);
    BSmazat = zui::AddPushButton(this, buttons, "BSmazat", QStringLiteral("Usuń"), &TZadaniSoutezi::BSmazatClick);
    right->addLayout(buttons);
    auto* buttons2 = new QHBoxLayout;
    BParametry = zui::AddPushButton(this, buttons2, "BParametry", QStringLiteral("Parametry rozgrywki"),
                                    &TZadaniSoutezi::BParametryClick);
    BBody = zui::AddPushButton(this, buttons2, "BBody", QStringLiteral("Punkty"), &TZadaniSoutezi::BBodyClick);
    right->addLayout(buttons2);
    LLiga = new QLabel(QStringLiteral("Liga:"), upper);
    LLiga->setObjectName(QStringLiteral("LLiga"));
    LSout = new QLabel(QStringLiteral("Rozgrywka:"), upper);
    LSout->setObjectName(QStringLiteral("LSout"));
    right->addWidget(LLiga);
    right->addWidget(LSout);
    zui::OnDoubleClick(LSout, [this] { LSoutDblClick(); });
    auto* nazev = new QHBoxLayout;
    nazev->addWidget(new QLabel(QStringLiteral("Do nazwy:"), upper));
    DBNazev = new QLineEdit(upper);
    DBNazev->setObjectName(QStringLiteral("DBNazev"));
    DBNazev->setMaxLength(25);
    nazev->addWidget(DBNazev, 1);
    right->addLayout(nazev);
    DBSchovat = new QCheckBox(QStringLiteral("Schować"), upper);
    DBSchovat->setObjectName(QStringLiteral("DBSchovat"));
    DBSchovat->setToolTip(QStringLiteral("Niepokazać sezonu w głównym oknie"));
    right->addWidget(DBSchovat);
    auto* rozmer = new QHBoxLayout;
    KHracu = new QSpinBox(upper);
    KHracu->setObjectName(QStringLiteral("KHracu"));
    KHracu->setRange(0, 1024);
    KHracu->setToolTip(QStringLiteral("Dla ilu graczy jest drabinka turniejowa"));
    rozmer->addWidget(KHracu);
    BRozmer = zui::AddPushButton(this, rozmer, "BRozmer", QStringLiteral("Zmień rozmiar drabinki"),
                                 &TZadaniSoutezi::BRozmerClick);
    right->addLayout(rozmer);
    right->addStretch(1);
    ul->addLayout(right);

    // Three controls edit fields of the season row under the cursor. What they change stays in the
    // table's edit state until zapisSoutez posts it, so code that leaves the row calls that first.
    // DSSouteze->notify() makes the controls read the row again after the table was moved behind
    // their back.
    DSSouteze = new zui::DataSource(&Souteze, this);
    new zui::DBEditBinder(DSSouteze, QStringLiteral("KNazvu"), DBNazev);
    new zui::DBCheckBinder(DSSouteze, QStringLiteral("Nezobrazit"), DBSchovat);
    new zui::DBSpinBinder(DSSouteze, QStringLiteral("DelkaSouteze"), KHracu);

    // ---- lower half: teams ----
    auto* lower = new QWidget(split);
    auto* ll = new QVBoxLayout(lower);
    auto* sesk = new QHBoxLayout;
    Seskupeni = new QComboBox(lower);
    Seskupeni->setObjectName(QStringLiteral("Seskupeni"));
    sesk->addWidget(Seskupeni, 1);
    BSeskupeni = zui::AddPushButton(this, sesk, "BSeskupeni", QStringLiteral("Edytować zespoły zestawienia"),
                                    &TZadaniSoutezi::BSeskupeniClick);
    ll->addLayout(sesk);

    auto* teams = new QHBoxLayout;
    DBGSesk = new DataGrid(lower);
    DBGSesk->setObjectName(QStringLiteral("DBGSesk"));
    // JeVSoutezi is carried as a hidden second column purely so that onGetCellColor can read it
    // with rawText(1, row). Changing the order of the columns needs a change there too.
    DBGSesk->setColumns({{fTym, QStringLiteral("Zespół"), 200, Qt::AlignLeft, true, true, {}},
                         {QStringLiteral("JeVSoutezi"), {}, 0, Qt::AlignLeft, false, true, {}}});
    DBGSesk->setRowSelect(true);
    teams->addWidget(DBGSesk, 1);
    auto* mid = new QVBoxLayout;
    mid->addStretch(1);
    BPridej = zui::AddPushButton(this, mid, "BPridej", QStringLiteral(">"), &TZadaniSoutezi::BPridejClick);
    BPridejVse = zui::AddPushButton(this, mid, "BPridejVse", QStringLiteral(">>"), &TZadaniSoutezi::BPridejVseClick);
    BOdeber = zui::AddPushButton(this, mid, "BOdeber", QStringLiteral("<"), &TZadaniSoutezi::BOdeberClick);
    BOdeberVse = zui::AddPushButton(this, mid, "BOdeberVse", QStringLiteral("<<"), &TZadaniSoutezi::BOdeberVseClick);
    BNovy = zui::AddPushButton(this, mid, "BNovy", QStringLiteral("+"), &TZadaniSoutezi::BNovyClick);
    BPridej->setToolTip(QStringLiteral("Přidat tým do soutěže"));
    BPridejVse->setToolTip(QStringLiteral("Přidat všechny týmy do soutěže"));
    BOdeber->setToolTip(QStringLiteral("Odebrat tým ze soutěže"));
    BOdeberVse->setToolTip(QStringLiteral("Odebrat všechny týmy ze soutěže"));
    BNovy->setToolTip(QStringLiteral("Nový tým seskupení"));
    mid->addStretch(1);
    teams->addLayout(mid);
    auto* list = new QVBoxLayout;
    TymyVSout = new QListWidget(lower);
    TymyVSout->setObjectName(QStringLiteral("TymyVSout"));
    TymyVSout->setItemDelegate(new PavoukDelegate(this, TymyVSout));
    TymyVSout->setUniformItemSizes(false);
    // The filter is a child of the window, so it is freed with it and can serve both the list and
    // its viewport.
    auto* tah = new TahSeznamu(this);
    TymyVSout->viewport()->installEventFilter(tah);
    TymyVSout->installEventFilter(tah);
    list->addWidget(TymyVSout, 1);
    LPocet = new QLabel(QStringLiteral("0"), lower);
    LPocet->setObjectName(QStringLiteral("LPocet"));
    list->addWidget(LPocet);
    teams->addLayout(list, 1);
    ll->addLayout(teams, 1);

    auto* find = new QHBoxLayout;
    NajTym = new QLineEdit(lower);
    NajTym->setObjectName(QStringLiteral("NajTym"));
    find->addWidget(NajTym, 1);
    BNajdi = zui::AddPushButton(this, find, "BNajdi", QStringLiteral("Znajdź ..."), &TZadaniSoutezi::BNajdiClick);
    BMinula = zui::AddPushButton(this, find, "BMinula", QStringLiteral("Z ostatniego sezonu"),
                                 &TZadaniSoutezi::BMinulaClick);
    ll->addLayout(find);
    // Typing a name makes the search the default button.
    connect(NajTym, &QLineEdit::textEdited, this, [this] { BNajdi->setDefault(true); });
    connect(NajTym, &QLineEdit::returnPressed, this, &TZadaniSoutezi::BNajdiClick);

    PanelSkupin = new QWidget(lower);
    PanelSkupin->setObjectName(QStringLiteral("PanelSkupin"));
    auto* pl = new QGridLayout(PanelSkupin);
    pl->setContentsMargins(0, 0, 0, 0);
    BSkupiny = new QPushButton(QStringLiteral("Pokaż grupy sezonów"), PanelSkupin);
    BSkupiny->setObjectName(QStringLiteral("BSkupiny"));
    BSkupiny->setCheckable(true);
    BSkupiny->setAutoDefault(false);
    connect(BSkupiny, &QPushButton::clicked, this, &TZadaniSoutezi::BSkupinyClick);
    pl->addWidget(BSkupiny, 0, 0);
    CBSkupiny = new QComboBox(PanelSkupin);
    CBSkupiny->setObjectName(QStringLiteral("CBSkupiny"));
    pl->addWidget(CBSkupiny, 1, 0);
    BSkupBody = new QPushButton(QStringLiteral("Punkty"), PanelSkupin);
    BSkupBody->setObjectName(QStringLiteral("BSkupBody"));
    BSkupBody->setAutoDefault(false);
    connect(BSkupBody, &QPushButton::clicked, this, &TZadaniSoutezi::BSkupBodyClick);
    pl->addWidget(BSkupBody, 2, 0, Qt::AlignTop);
    TymySkupiny = new QListWidget(PanelSkupin);
    TymySkupiny->setObjectName(QStringLiteral("TymySkupiny"));
    pl->addWidget(TymySkupiny, 0, 1, 3, 1);
    // The panel starts collapsed, with just the toggle button in view. BSkupinyClick shows these
    // same three widgets and switches the fixed height, so both places have to name the same set.
    for (QWidget* w : std::initializer_list<QWidget*>{CBSkupiny, BSkupBody, TymySkupiny})
        w->setVisible(false);
    PanelSkupin->setFixedHeight(24);
    ll->addWidget(PanelSkupin);

    // ---- signals ----
    connect(CBSporty, &QComboBox::activated, this, &TZadaniSoutezi::CBSportyChange);
    // valueChanged also fires when code sets a year, so methods that set the boxes clear these
    // flags afterwards. editingFinished comes on mere loss of focus as well, and the flags let
    // OdRokuExit and DoRokuExit ignore a visit that changed nothing.
    connect(OdRoku, &QSpinBox::valueChanged, this, [this] { ZmenaOd = true; });
    connect(DoRoku, &QSpinBox::valueChanged, this, [this] { ZmenaDo = true; });
    connect(OdRoku, &QSpinBox::editingFinished, this, &TZadaniSoutezi::OdRokuExit);
    connect(DoRoku, &QSpinBox::editingFinished, this, &TZadaniSoutezi::DoRokuExit);
    connect(GSout->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // HledejSoutez moves the row with Nemenit on. Without this test its own move would clear
        // SoutBuffer, and the typed prefix could not grow past one character.
        if (Pravidla.Nemenit)
            return;
        SoutBuffer.clear();
        ZmenenaSoutez = true;
        ZobrazSoutez();
    });
    GSout->onDblClickCell = [this](int, int) { BParametryClick(); };
    GSout->onKeyDown = [this](QKeyEvent* e) { return GSoutKey(e->key(), e->modifiers(), e->text()); };
    // activated comes only from the user's choice, not from setCurrentIndex. Code that picks a
    // grouping itself therefore has to call ZobrazTymyVSeskupeni on its own.
    connect(Seskupeni, &QComboBox::activated, this, &TZadaniSoutezi::SeskupeniChange);
    DBGSesk->onDblClickCell = [this](int, int) { DBGSeskDblClick(); };
    DBGSesk->onKeyDown = [this](QKeyEvent* e) { return DBGSeskKey(e->key(), e->modifiers(), e->text()); };
    DBGSesk->onGetCellColor = [this](int row, int, GridCell& cell) {
        // Teams already in the season are set in italics and blue. On a selected row the
        // selection's text colour is kept and the italics alone mark membership.
        if (cell.state.fixed || DBGSesk->rawText(1, row) != QLatin1String("True"))
            return;
        cell.font.setItalic(true);
        if (!cell.state.selected)
            cell.fontColor = Qt::blue;
    };
    connect(DBGSesk->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // The member's line in the teams list is selected; a doubles pair gives its names.
        const int kod = clenVGridu();
        // Selecting the line also runs the list's own handler, which makes it the place for the
        // next team. A member outside the season gives a negative line and leaves the list as it
        // is.
        const int line = Tymy.radekTymu(kod);
        if (line >= 0)
            TymyVSout->setCurrentRow(line);
        upravTlacitka();
    });
    DBGSesk->onClickCell = [this](int, int) {
        const int kod = clenVGridu();
        // The order of the conditions matters: GoToGrouping first moves TabSeskupen to the team's
        // grouping, and only then does Ctyrhry belong to that team. For a doubles pair its names
        // go into the search box.
        if (kod > 0 && GoToGrouping(Ses(), TeamGrouping(Ses(), kod)) && Ses().Data->TabSeskupen.field(QStringLiteral("Ctyrhry")).asBool())
            NajTym->setText(Ses().Data->VratDvojici(kod));
    };
    connect(TymyVSout, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { TymyVSoutDblClick(TymyVSout->row(item)); });
    connect(TymyVSout, &QListWidget::currentRowChanged, this, [this](int line) {
        // Pointing at a line chooses where the next team goes in a seeded list. Separators are not
        // team lines and leave VolneMisto unchanged.
        if (Tymy.jeTym(line))
            Tymy.VolneMisto = line;
        const int kod = Tymy.jeTym(line) ? Tymy.Radky[line].Kod : 0;
        if (kod > 0 && GoToGrouping(Ses(), TeamGrouping(Ses(), kod)) && Ses().Data->TabSeskupen.field(QStringLiteral("Ctyrhry")).asBool())
            NajTym->setText(Ses().Data->VratDvojici(kod));
        upravTlacitka();
    });
    connect(CBSkupiny, &QComboBox::activated, this, &TZadaniSoutezi::CBSkupinyChange);
    connect(TymySkupiny, &QListWidget::itemDoubleClicked, this, &TZadaniSoutezi::TymySkupinyDblClick);

    for (QPushButton* b : {BPridej, BPridejVse, BOdeber, BOdeberVse})
        b->setEnabled(false);
    upravTlacitka();
}

// ---------------------------------------------------------------- life cycle

void TZadaniSoutezi::FormShow()
{
    if (Ses().Navigator.ZrusObnovuStromu)
        Ses().Navigator.ZrusObnovuStromu();
    Pravidla.Nemenit = false;
    PrejdiNaSoutez();
}

void TZadaniSoutezi::FormActivate()
{
    if (LokalD || Ses().Run.Closing)
        return;
    // The changes are forgotten when the window is left, not here: the window is activated again
    // after each of its modal dialogs has closed, which would drop what was done through them.
    GSout->setColWidth(0, std::max(20, GSout->width() - 25));
}

void TZadaniSoutezi::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    // The single column follows the grid's width less 25 pixels and does not shrink below 20. A
    // grid 300 wide gives 275, one 30 wide gives max(20, 5) = 20.
    GSout->setColWidth(0, std::max(20, GSout->width() - 25));
}

void TZadaniSoutezi::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    // ActivationChange comes both on gaining and on losing focus. Only the loss, and only while
    // the window is visible, counts as leaving the editor.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        FormDeactivate();
}

void TZadaniSoutezi::FormDeactivate()
{
    // A modal child takes the activation too. spustModalne raises LokalD for that time, so opening
    // a child window does not count as leaving and the collected changes wait for the real
    // departure.
    if (LokalD || Ses().Run.Closing || !Ses().Data)
        return;
    // The flags gathered since the last departure are spent here: cached teams and matches are
    // dropped, and other windows reread theirs. The main window's list is reloaded only if a
    // season was inserted. The hooks are tested because they may be unset, for example when no
    // standings window has been made.
    if (ZmenaVNecem) {
        if (SousedeSoutezi.ZneplatniTymyZLigy)
            SousedeSoutezi.ZneplatniTymyZLigy();
        if (SousedeSoutezi.PrepoctiTabulku)
            SousedeSoutezi.PrepoctiTabulku();
        vyprazdniBuffery();
        if (NSoutez && SousedeSoutezi.NactiZnovu)
            SousedeSoutezi.NactiZnovu();
        if (auto* zapasy = ExistingFormAs<TFormZadaniZapOkno>(FormZadaniZapFormNumber))
            zapasy->ZnovuNactiTymy();
        if (auto* param = EnsureFormAs<TParamSoutezeOkno>(ParamSoutezeFormNumber); param && KodSouteze() > 0)
            param->ZapisPuvodniSilu(KodSouteze());
    }
    // The buffers are filled again for the main window's season, not for the one shown in the
    // editor. This comes after they were emptied above. A code of 0 makes the registered hook
    // return without loading.
    if (SousedeSoutezi.NactiBuffery)
        SousedeSoutezi.NactiBuffery(SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0);
    ZmenaVNecem = false;
    NSoutez = false;
    zapisSoutez();
    try {
        Ses().Data->SaveDataInForm(Ses().Data.get());
        Ses().Data->SaveDataInForm(this);
    } catch (const zdb::DbError&) {
        // Written at the next occasion.
    }
}

void TZadaniSoutezi::FormClose(TCloseAction& action)
{
    Pravidla.Nemenit = true;
    zapisSoutez();
    // The parameters window was given a pointer to this window's Souteze table, so it is destroyed
    // before that table is closed.
    if (QWidget* param = ExistingForm(ParamSoutezeFormNumber)) {
        delete param;
        OdznacFormular(ParamSoutezeFormNumber);
    }
    // The grids let go of their tables before these are closed. The notify after closing then
    // makes the bound controls see that there is no row left.
    GSout->setTable(nullptr);
    DBGSesk->setTable(nullptr);
    CloseFormTables(Ses(), this, {&Souteze, &Seskupen, &TymSesk});
    DSSouteze->notify();
    action = caFree;
}

void TZadaniSoutezi::spustModalne(QWidget* w)
{
    // The editor's activation handling waits while its modal child shows.
    LokalD = true;
    // The cast needs w to be a TForm. Callers get that assurance from rozhraniOkna. The window
    // still exists after ShowModal returns, so they read the user's answer from it before deleting
    // it.
    static_cast<TForm*>(w)->ShowModal();
    LokalD = false;
}

bool TZadaniSoutezi::zapisSoutez()
{
    try {
        // With nothing open or nothing edited the result is true, as there is nothing left to
        // write. A refused post gives false and, like an exception, leaves the row in edit state.
        // BPridatClick gives up on false, the other callers go on.
        if (Souteze.active() && Souteze.editing() && !Souteze.post())
            return false;
        return true;
    } catch (const zdb::DbError&) {
        // Left in edit state; the user sees the row again.
    }
    return false;
}

void TZadaniSoutezi::vyprazdniBuffery()
{
    if (SousedeSoutezi.VyprazdniBuffery)
        SousedeSoutezi.VyprazdniBuffery();
}

// ---------------------------------------------------------------- seasons

int TZadaniSoutezi::KodSouteze() const
{
    // The table's accessors are not const, hence the cast. Nothing is changed here.
    auto& t = const_cast<zdb::Table&>(Souteze);
    // A row that is still being inserted counts as no season. Callers treat 0 as "no season", so
    // teams and matches are not tied to a code before the row has been posted.
    if (!t.active() || !t.hasRow() || t.state() == zdb::Table::State::Insert)
        return 0;
    return t.field(fKod).asInt();
}

int TZadaniSoutezi::vybranySport() const
{
    return CBSporty->currentIndex() >= 0 ? CBSporty->currentData().toInt() : 0;
}

void TZadaniSoutezi::PrejdiNaSoutez()
{
    if (!Ses().Data)
        return;
    LokalD = ZmenaOd = ZmenaDo = false;
    Pravidla.Nemenit = true;
    const int aktualni = SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
    // The remembered span and the list of sports are loaded just once. Later shows keep the years
    // the user has set in this window.
    if (Poprve) {
        if (Ses().Choice.OdRoku > 0 && Ses().Choice.DoRoku > 0) {
            OdRoku->setValue(Ses().Choice.OdRoku);
            DoRoku->setValue(Ses().Choice.DoRoku);
        }
        TCodedList sporty;
        Ses().Data->NactiSporty(sporty, false);
        FillComboBox(CBSporty, sporty);
        Poprve = false;
    }
    const int i = CBSporty->findText(SportName(Ses(), CompetitionSport(Ses(), aktualni)));
    // When the current season's sport is not in the list, the first sport is taken, or -1 if the
    // list is empty. vybranySport then reports 0.
    CBSporty->setCurrentIndex(i >= 0 ? i : (CBSporty->count() > 0 ? 0 : -1));
    ZobrazSeskupeni();
    if (Seskupeni->count() > 0)
        Seskupeni->setCurrentIndex(0);
    OmezSouteze();
    Pravidla.NeK = true;
    // posunNaSoutez steps through the table row by row. The grid is frozen and NeK is raised for
    // the length of that walk, and both are undone straight after it.
    GSout->disableControls();
    posunNaSoutez(aktualni);
    GSout->enableControls();
    Pravidla.NeK = false;
    GSout->refresh();
    // Nemenit has to be released before the next call, because ZobrazSoutez returns at once while
    // it is set.
    Pravidla.Nemenit = false;
    ZobrazSoutez();
    ZmenaOd = ZmenaDo = false;
}

void TZadaniSoutezi::posunNaSoutez(int kod)
{
    if (!Souteze.active())
        return;
    bool found = false;
    // Searches within the current range only. A season outside the filtered sport or years is not
    // found, and neither is code 0. In both cases the first row becomes current.
    for (Souteze.first(); !Souteze.eof(); Souteze.next())
        if (Souteze.field(fKod).asInt() == kod) {
            found = true;
            break;
        }
    if (!found)
        Souteze.first();
}

void TZadaniSoutezi::OmezSouteze()
{
    if (!Souteze.database())
        return;
    // Pending edits are posted first, since a new index and range move the table off the row.
    zapisSoutez();
    if (!Souteze.active())
        Souteze.open();
    const int sport = vybranySport();
    // The former value is put back at the end instead of false, because callers such as
    // PrejdiNaSoutez run this with Nemenit already on and need it to stay on.
    const bool nemenit = Pravidla.Nemenit;
    Pravidla.Nemenit = true;
    // The years are a range on the sport and the year, bound as values.
    switch (Filtr) {
    case Omezeni::Roky:
        Souteze.setIndexFieldNames(QStringLiteral("KodSport;Sezona"));
        // Sport 3 with the years 2022 and 2023 gives the range {3, 2022} to {3, 2023}, both ends
        // included. The index fields must come in the same order as the values.
        Souteze.setRange({sport, OdRoku->value()}, {sport, DoRoku->value()});
        break;
    case Omezeni::Mitink: {
        // The meeting is taken from the current row before the range changes, as afterwards that
        // row may be gone. With no row 0 is used.
        const int mitink = Souteze.hasRow() ? Souteze.field(QStringLiteral("Mitink")).asInt() : 0;
        Souteze.setIndexFieldNames(QStringLiteral("KodSport;Mitink"));
        Souteze.setRange({sport, mitink}, {sport, mitink});
        break;
    }
    case Omezeni::Vse:
        Souteze.setIndexName(QStringLiteral("ISport"));
        Souteze.setRange({sport}, {sport});
        break;
    }
    // The cursor ends on the first row of the new range. Callers that want to stay on a season
    // remember its code and call posunNaSoutez afterwards.
    Souteze.first();
    GSout->setTable(&Souteze);
    GSout->refresh();
    Pravidla.Nemenit = nemenit;
    DSSouteze->notify();
}

void TZadaniSoutezi::CBSportyChange()
{
    Pravidla.Nemenit = true;
    ZobrazSeskupeni();
    OmezSouteze();
    Pravidla.Nemenit = false;
    ZobrazSoutez();
}

void TZadaniSoutezi::OdRokuExit()
{
    // The box being edited gives way to the other one, so the span cannot be reversed. With 2023
    // as the last year, typing 2025 as the first gives min(2025, 2023) = 2023.
    if (ZmenaOd)
        omezRoky(OdRoku, std::min(OdRoku->value(), DoRoku->value()));
}

void TZadaniSoutezi::DoRokuExit()
{
    if (ZmenaDo)
        omezRoky(DoRoku, std::max(DoRoku->value(), OdRoku->value()));
}

void TZadaniSoutezi::omezRoky(QSpinBox* edited, int value)
{
    // Setting the value may raise the change flag again, so the flags are cleared after this line.
    // Editing a year also leaves the "Wsz." and meeting filters and returns to the span of years.
    edited->setValue(value);
    ZmenaOd = ZmenaDo = false;
    Filtr = Omezeni::Roky;
    OmezSouteze();
    ZobrazSoutez();
}

void TZadaniSoutezi::MVseClick()
{
    Filtr = Omezeni::Vse;
    OmezSouteze();
    ZobrazSoutez();
}

void TZadaniSoutezi::MMitinkClick()
{
    Filtr = Omezeni::Mitink;
    // Remembered before OmezSouteze, which takes the meeting from this season's row and then jumps
    // to the first row of the range.
    const int kod = KodSouteze();
    OmezSouteze();
    posunNaSoutez(kod);
    GSout->refresh();
    ZobrazSoutez();
}

void TZadaniSoutezi::ZobrazSeskupeni()
{
    // The chosen grouping is kept by its name across the refill. If the new sport has no grouping
    // of that name, the first is taken. With no grouping at all the combo box is empty and
    // vybraneSeskupeni returns 0.
    const QString before = Seskupeni->currentText();
    Seskupeni->clear();
    if (Seskupen.database()) {
        zdb::Table& t = Seskupen;
        if (!t.active())
            t.open();
        t.cancelRange();
        const int sport = vybranySport();
        for (t.first(); !t.eof(); t.next())
            if (t.field(QStringLiteral("KSport")).asInt() == sport)
                Seskupeni->addItem(t.field(fNazev).asString(), t.field(QStringLiteral("Kod seskupeni")).asInt());
    }
    const int i = Seskupeni->findText(before);
    if (Seskupeni->count() > 0)
        Seskupeni->setCurrentIndex(i >= 0 ? i : 0);
    Seskupeni->setToolTip(Seskupeni->currentText());
}

void TZadaniSoutezi::ZobrazSoutez()
{
    // The central refresh after a change of season, filter or sport. While Nemenit is set the
    // table may stand on a passing row, so nothing is read from it.
    if (!Ses().Data || Pravidla.Nemenit)
        return;
    ZmenenaSoutez = false;
    DSSouteze->notify();
    const int kod = KodSouteze();
    // The season's grouping is that of its first team.
    if (kod > 0) {
        // The first team is the one with the lowest code. A season without teams gives 0, and the
        // grouping shown before stays selected.
        const int prvni = Ses().Data->DBZon
                              .scalar(QStringLiteral("SELECT KodTymu FROM Tymy WHERE Soutez = ? ORDER BY KodTymu LIMIT 1"), {kod})
                              .toInt();
        if (prvni > 0) {
            const int i = Seskupeni->findText(GroupingName(Ses(), TeamGrouping(Ses(), prvni)));
            if (i >= 0)
                Seskupeni->setCurrentIndex(i);
            Seskupeni->setToolTip(Seskupeni->currentText());
        }
        // A season whose Nezobrazit was left null gets an explicit false when it is shown. Both a
        // refused post and an exception end in cancel, so merely showing a season does not leave
        // it in edit state.
        if (Souteze.field(QStringLiteral("Nezobrazit")).isNull()) {
            try {
                Souteze.edit();
                Souteze.field(QStringLiteral("Nezobrazit")).setBool(false);
                if (!Souteze.post())
                    Souteze.cancel();
            } catch (const zdb::DbError&) {
                Souteze.cancel();
            }
        }
    }
    const int sport = kod > 0 ? Souteze.field(QStringLiteral("KodSport")).asInt() : vybranySport();
    // The caption is more than decoration: BBodyClick compares it with "Body" to decide whether to
    // open the window for seeding or for points. Changing or translating this text changes that
    // decision. Volejbal has the points caption even if the sport has seeding.
    BBody->setText(SportHasSeeding(Ses(), sport) && SportName(Ses(), sport) != QLatin1String("Volejbal")
                       ? QStringLiteral("Nasazení hráčů, zadání pavouka")
                       : QStringLiteral("Body"));
    // Comes after the grouping was selected above, because NactiTymy also fills the left-hand grid
    // from the combo box's current text.
    NactiTymy();
    LLiga->setText(QStringLiteral("Liga: ") + (kod > 0 ? LeagueName(Ses(), Souteze.field(QStringLiteral("Liga")).asInt()) : QString()));
    LSout->setText(QStringLiteral("Rozgrywka: ") + (kod > 0 ? Ses().Data->VratSout(Souteze.field(QStringLiteral("Sout")).asInt()) : QString()));
    if (BSkupiny->isChecked())
        nactiSkupiny();
    upravTlacitka();
}

void TZadaniSoutezi::HledejSoutez(const QString& prefix)
{
    if (!Souteze.active())
        return;
    // The search passes over many rows. With Nemenit on, the grid's handler neither reloads each
    // of them nor clears the prefix being typed. The former value returns before the final
    // ZobrazSoutez.
    const bool nemenit = Pravidla.Nemenit;
    Pravidla.Nemenit = true;
    GSout->disableControls();
    Souteze.first();
    bool found = false;
    for (; !Souteze.eof(); Souteze.next()) {
        const int c = QString::compare(Souteze.field(fNazev).asString(), prefix, Qt::CaseInsensitive);
        if (c >= 0) {
            found = true;
            if (c > 0 && !Souteze.bof())
                Souteze.prior();
            break;
        }
    }
    // If the names run out before reaching the prefix, the last season is chosen.
    if (!found)
        Souteze.last();
    GSout->enableControls();
    GSout->refresh();
    Pravidla.Nemenit = nemenit;
    ZobrazSoutez();
}

bool TZadaniSoutezi::GSoutKey(int key, Qt::KeyboardModifiers mods, const QString& text)
{
    // Combinations with Ctrl or Alt are left to the grid and do not touch the typed prefix.
    if (mods & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (navigationKey(key)) {
        SoutBuffer.clear();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ZobrazSoutez();
            return true;
        }
        return false;
    }
    if (extendPrefix(SoutBuffer, key, text))
        HledejSoutez(SoutBuffer);
    return true;
}

// ---------------------------------------------------------------- adding and deleting seasons

void TZadaniSoutezi::BPridatClick()
{
    if (!Souteze.active())
        return;
    const int vzor = KodSouteze();
    // A refused post stops here, because appending would leave the row with its unsaved edits.
    if (!zapisSoutez())
        return;
    if (vzor <= 0) {
        pridejPrvniSezonu();
        return;
    }
    // The same competition's season of the next year: every rule field, no summary.
    QList<std::pair<QString, QVariant>> hodnoty;
    // The values are collected into a list before the append, since afterwards the table stands on
    // the new row and the pattern's fields can no longer be read.
    for (int i = 0; i < Souteze.fieldCount(); ++i) {
        zdb::Field& f = Souteze.fieldAt(i);
        if (!f.isCalculated() && !NekopirovanaPole.contains(f.name(), Qt::CaseInsensitive))
            hodnoty.append({f.name(), f.value()});
    }
    const int rok = Souteze.field(QStringLiteral("Sezona")).asInt();
    const QString nazev = Souteze.field(fNazev).asString();
    const bool pridano = pridejRadek([&] {
        for (const auto& [name, value] : hodnoty)
            Souteze.field(name).setValue(value);
        // Written after the copied values, so that they win over the pattern's Sezona and Nazev. A
        // pattern of 2023 named "Liga 2023/2024" gives 2024 and "Liga 2024/2025".
        Souteze.field(QStringLiteral("Sezona")).setInt(rok + 1);
        Souteze.field(fNazev).setString(nameOfNextYear(nazev, rok));
        return true;
    });
    // After a successful post the table still stands on the new row, so its code can be read here.
    // It is passed by value because ukazNovouSezonu moves the table.
    if (pridano)
        ukazNovouSezonu(Souteze.field(fKod).asInt(), rok + 1, vybranySport());
}

// True means that the row was filled by vypln and accepted by post. In the other cases the
// insertion is cancelled, so no half-filled season remains. A database error is shown to the user,
// while a plain refusal just returns false.
bool TZadaniSoutezi::pridejRadek(const std::function<bool()>& vypln)
{
    try {
        Souteze.append();
        if (vypln() && Souteze.post())
            return true;
        Souteze.cancel();
    } catch (const zdb::DbError& e) {
        Souteze.cancel();
        ShowMessage(e.message());
    }
    return false;
}

// The year is clamped to the span in the year boxes. If the program's year is 2026 and the span is
// 2020 to 2023, max(2026, 2020) = 2026 and then min(2026, 2023) = 2023. With 2018 the result is
// 2020.
void TZadaniSoutezi::pridejPrvniSezonu()
{
    // Nothing to copy: the user picks the league (of any sport) and its competition.
    const int liga = vyberLigu();
    if (liga <= 0)
        return;
    const int sout = vyberSoutez(liga);
    if (sout <= 0)
        return;
    // The program's year, or the nearest year the editor shows.
    const int rok = std::min(std::max(ztext::dateFromDayNumber(EffectiveToday(Ses())).year(), OdRoku->value()),
                             DoRoku->value());
    if (!pridejRadek([&] { return VyplnPrvniSezonu(Ses(), Souteze, liga, sout, rok); }))
        return;
    // Under the meeting filter the new season might fall outside the range. Switching to years
    // lets ukazNovouSezonu bring it into view. The filter for the whole sport may stay, since it
    // has no limit on years.
    if (Filtr == Omezeni::Mitink)
        Filtr = Omezeni::Roky;
    ukazNovouSezonu(Souteze.field(fKod).asInt(), rok, Souteze.field(QStringLiteral("KodSport")).asInt());
}

int TZadaniSoutezi::vyberLigu()
{
    QWidget* w = EnsureForm(NazevLigyFormNumber);
    auto* ligy = rozhraniOkna<TNazevLigyOkno>(w);
    if (!ligy) {
        delete w;
        return 0;
    }
    ligy->SportPred = vybranySport();
    ligy->Volba = true;
    spustModalne(w);
    // The answer is copied out before the window is deleted. 0 stands for both a cancelled choice
    // and a missing window, and the caller then stops.
    const int liga = ligy->Vybrano ? ligy->Liga : 0;
    delete w;
    OdznacFormular(NazevLigyFormNumber);
    return liga;
}

int TZadaniSoutezi::vyberSoutez(int liga)
{
    // The chooser comes from a factory hook that may be unset. It is not taken from the form
    // registry, so deleting it needs no OdznacFormular.
    if (!VytvorVyberSouteze)
        return 0;
    QWidget* w = VytvorVyberSouteze();
    auto* vyber = rozhraniOkna<TFVyberSoutezeOkno>(w);
    if (!vyber) {
        delete w;
        return 0;
    }
    vyber->Liga = liga;
    vyber->Ukaz = 0;
    spustModalne(w);
    const int sout = vyber->Vybrano ? vyber->Sout : 0;
    delete w;
    return sout;
}

void TZadaniSoutezi::ukazNovouSezonu(int kod, int rok, int sport)
{
    // The new season is in view: its sport chosen, its year within the span.
    Pravidla.Nemenit = true;
    if (sport != vybranySport()) {
        const int i = CBSporty->findData(sport);
        if (i >= 0)
            CBSporty->setCurrentIndex(i);
        ZobrazSeskupeni();
    }
    // Only the edge that is too narrow moves: with 2022 to 2023 shown and a season of 2024, DoRoku
    // becomes 2024 and OdRoku stays. The flags raised by setValue are cleared, so that leaving the
    // box later does not filter again.
    if (Filtr == Omezeni::Roky) {
        if (rok > DoRoku->value())
            DoRoku->setValue(rok);
        if (rok < OdRoku->value())
            OdRoku->setValue(rok);
        ZmenaOd = ZmenaDo = false;
    }
    OmezSouteze();
    posunNaSoutez(kod);
    GSout->refresh();
    Pravidla.Nemenit = false;
    ZobrazSoutez();
}

void TZadaniSoutezi::BSmazatClick()
{
    const int kod = KodSouteze();
    if (kod <= 0 || !Ses().Data)
        return;
    const QString otazka = QStringLiteral("Chcete opravdu smazat soutěž ") + QLatin1Char('"') + Souteze.field(fNazev).asString()
                           + QLatin1Char('"') + QStringLiteral(" ? ")
                           + QStringLiteral("Jestliže odpovíte kladně, smažou se i všechny odehrané zápasy v této soutěži.");
    // Raised across both questions, this one and the one in VymazSoutezSeDotazem, so that the
    // dialogs do not trigger FormDeactivate. Each way out of the method has to lower it again,
    // otherwise departures from the window would be ignored from then on.
    LokalD = true;
    const int odpoved = MessageDlg(otazka, mtWarning, {mbNo, mbOK});
    if (odpoved != mrOk) {
        LokalD = false;
        return;
    }
    zapisSoutez();
    try {
        VymazSoutezSeDotazem(Ses(), kod);
    } catch (const Vyj&) {
        // Not confirmed: every row stays.
        LokalD = false;
        return;
    }
    LokalD = false;
    emit Ses().Changed.seasonsChanged();
    ZmenaVNecem = true;
    // Setting the range again drops the deleted season from the grid and moves to the first
    // remaining row.
    OmezSouteze();
    ZobrazSoutez();
}

void TZadaniSoutezi::BParametryClick()
{
    if (KodSouteze() <= 0) {
        MessageDlg(QStringLiteral("Není vybrána žádná soutěž."), mtInformation, {mbOK});
        return;
    }
    QWidget* w = EnsureForm(ParamSoutezeFormNumber);
    auto* param = rozhraniOkna<TParamSoutezeOkno>(w);
    if (!param)
        return;
    // The parameters window works directly on this window's table and current row. Two or more
    // selected grid rows turn on Multak, and Vybrane then holds their codes.
    param->Souteze = &Souteze;
    param->Multak = GSout->selectedRows().size() >= 2;
    param->Vybrane.clear();
    for (int row : GSout->selectedRows()) {
        // A grid row includes the heading rows, so the offset is taken off to get the record: with
        // an offset of 1, grid row 3 is record 2. Its rowid leads to the season code without
        // moving the shared table. A row that yields no value is skipped.
        const QVariant k = Ses().Data->DBZon.scalar(QStringLiteral("SELECT \"Kod souteze\" FROM Souteze WHERE rowid = ?"),
                                              {GSout->rowIdAt(row - GSout->gridRowOffset())});
        if (k.isValid())
            param->Vybrane << k.toInt();
    }
    spustModalne(w);
    delete w;
    OdznacFormular(ParamSoutezeFormNumber);
    GSout->refresh();
    if (BSkupiny->isChecked())
        nactiSkupiny();
    ZobrazSoutez();
}

void TZadaniSoutezi::BBodyClick()
{
    const int kod = KodSouteze();
    if (kod <= 0)
        return;
    zapisSoutez();
    // The standings window is closed before points or seeding are edited.
    if (SousedeSoutezi.ZavriTabulku)
        SousedeSoutezi.ZavriTabulku();
    QWidget* w = EnsureForm(ZadaniBoduFormNumber);
    auto* body = rozhraniOkna<TZadaniBoduOkno>(w);
    if (!body)
        return;
    const bool tenis = BBody->text() != QLatin1String("Body");
    body->Liga = Souteze.field(QStringLiteral("Liga")).asInt();
    body->Soutez = kod;
    body->Tenis = tenis;
    // The window may be a kept one from an earlier use, so the flag is cleared before showing it.
    // Otherwise an old change would reset the season's computed state again.
    body->Zmena = false;
    w->setWindowTitle((tenis ? QStringLiteral("Nasazení hráčů na turnaji ") : QStringLiteral("Zadání bodů "))
                      + Souteze.field(fNazev).asString());
    spustModalne(w);
    // Changed points or seeding make the stored table, bracket and order out of date, so their
    // "done" flags go back to 0.
    if (body->Zmena)
        Ses().Data->DBZon.exec(QStringLiteral("UPDATE Souteze SET SpoctenaTabulka = 0, ZapsanPavouk = 0, ZapsanoPoradi = 0 "
                                        "WHERE \"Kod souteze\" = ?"),
                         {kod});
    ZmenaVNecem = true;
    // Comes after body->Zmena has been read, since body is part of the same object as w. With
    // UvolnitOkna off the window stays registered and is used again next time.
    if (Ses().Settings.UvolnitOkna) {
        delete w;
        OdznacFormular(ZadaniBoduFormNumber);
    }
    // The UPDATE above went to the database past the open table, which has to reread its rows to
    // see it.
    Souteze.refresh();
}

void TZadaniSoutezi::BSeskupeniClick()
{
    QWidget* w = EnsureForm(ZadaniSeskupeniFormNumber);
    auto* sesk = dynamic_cast<TZadaniSeskupeniOkno*>(w);
    if (!sesk)
        return;
    sesk->Sport = KodSouteze() > 0 ? Souteze.field(QStringLiteral("KodSport")).asInt() : vybranySport();
    sesk->ZUvodni = false;
    // Shown without being modal, so it can stay open beside the editor. It is then moved to the
    // grouping chosen here.
    w->show();
    sesk->NajdiSeskupeni(Seskupeni->currentText());
}

void TZadaniSoutezi::LSoutDblClick()
{
    const int kod = KodSouteze();
    if (kod <= 0 || !VytvorVyberSouteze)
        return;
    QWidget* w = VytvorVyberSouteze();
    auto* vyber = rozhraniOkna<TFVyberSoutezeOkno>(w);
    if (!vyber) {
        delete w;
        return;
    }
    vyber->Liga = Souteze.field(QStringLiteral("Liga")).asInt();
    vyber->Ukaz = Souteze.field(QStringLiteral("Sout")).asInt();
    spustModalne(w);
    // Both answers are copied before the chooser is deleted, because the question to the user
    // follows only later.
    const bool vybrano = vyber->Vybrano;
    const int sout = vyber->Sout;
    delete w;
    Souteze.refresh();
    GSout->refresh();
    if (!vybrano)
        return;
    const QString otazka = QStringLiteral("Opravdu chcete změnit soutěž u sezóny ") + QLatin1Char('"')
                           + Souteze.field(fNazev).asString() + QLatin1Char('"') + QStringLiteral("?");
    if (MessageDlg(otazka, mtConfirmation, mbYesNo) != mrYes)
        return;
    try {
        Souteze.edit();
        Souteze.field(QStringLiteral("Sout")).setInt(sout);
        if (!Souteze.post())
            Souteze.cancel();
    } catch (const zdb::DbError& e) {
        Souteze.cancel();
        ShowMessage(e.message());
    }
    // The label is read back from the field and not from sout, so after a refused or failed post
    // it shows the competition that is really stored.
    LSout->setText(QStringLiteral("Rozgrywka: ") + Ses().Data->VratSout(Souteze.field(QStringLiteral("Sout")).asInt()));
}

// ---------------------------------------------------------------- teams

int TZadaniSoutezi::vybraneSeskupeni()
{
    return Seskupeni->currentIndex() >= 0 ? Seskupeni->currentData().toInt() : 0;
}

int TZadaniSoutezi::clenVGridu()
{
    // 0 means that no member is selected. PridejClena ignores 0 and upravTlacitka disables the add
    // button for it.
    if (!TymSesk.active() || !TymSesk.hasRow() || DBGSesk->currentRecord() < 0)
        return 0;
    return TymSesk.field(QStringLiteral("Kod")).asInt();
}

void TZadaniSoutezi::SeskupeniChange()
{
    Seskupeni->setToolTip(Seskupeni->currentText());
    ZobrazTymyVSeskupeni();
}

void TZadaniSoutezi::ZobrazTymyVSeskupeni()
{
    if (!TymSesk.database())
        return;
    if (!TymSesk.active())
        TymSesk.open();
    // The grouping is found by its name within the sport; a name not found shows no members.
    int sesk = -1;
    if (!Seskupeni->currentText().isEmpty() && Seskupen.active()
        && Seskupen.locate(QStringLiteral("Nazev;KSport"), {Seskupeni->currentText(), vybranySport()}))
        sesk = Seskupen.field(QStringLiteral("Kod seskupeni")).asInt();
    const int kod = KodSouteze();
    if (sesk > 0) {
        // The marks of the shown grouping follow the season's teams.
        zdb::Transaction tx(Ses().Data->DBZon);
        // Suppose grouping 5 holds teams 10, 11 and 12 and the season has 11. This statement
        // clears the marks in grouping 5, and the next sets 11. JeVSoutezi is one column shared by
        // all seasons, so it describes just the season last shown. The transaction keeps readers
        // from seeing the cleared state between the two.
        Ses().Data->DBZon.exec(QStringLiteral("UPDATE TYMSESK SET JeVSoutezi = 0 WHERE Seskupeni = ? AND JeVSoutezi <> 0"), {sesk});
        Ses().Data->DBZon.exec(QStringLiteral("UPDATE TYMSESK SET JeVSoutezi = 1 WHERE Kod IN (SELECT KodTymu FROM Tymy WHERE Soutez = ?)"),
                         {kod});
        tx.commit();
    }
    // A range on the grouping alone: every name of it, whatever letter it begins with.
    if (Ses().Settings.JenAktivni && sesk > 0) {
        // Equality on the first two index fields leaves the third, TYM, to order the names.
        // Members whose Aktivni is not true fall outside this range.
        TymSesk.setIndexFieldNames(QStringLiteral("Seskupeni;Aktivni;TYM"));
        TymSesk.setRange({sesk, true}, {sesk, true});
    } else {
        TymSesk.setIndexName(QStringLiteral("ISeskup"));
        TymSesk.setRange({sesk}, {sesk});
    }
    TymSesk.first();
    DBGSesk->setTable(&TymSesk);
    DBGSesk->refresh();
    upravTlacitka();
}

void TZadaniSoutezi::NactiTymy()
{
    const int kod = KodSouteze();
    // Tymy is loaded before anything else, since the visibility of the size controls, the list and
    // the buttons are derived from it.
    NactiTymySouteze(Ses(), kod, Tymy);
    KHracu->setVisible(Tymy.Nasazene);
    BRozmer->setVisible(Tymy.Nasazene);
    if (kod > 0 && SousedeSoutezi.PomTymyRan)
        SousedeSoutezi.PomTymyRan(kod);
    zobrazSeznam();
    ZobrazTymyVSeskupeni();
    if (kod == 0)
        LPocet->setText(QStringLiteral("0"));
}

void TZadaniSoutezi::zobrazSeznam()
{
    // Clearing and filling would fire currentRowChanged, whose handler moves VolneMisto and
    // queries the grouping. As that handler is silent here, obnovPocet refreshes the buttons
    // itself at the end.
    const QSignalBlocker block(TymyVSout);
    TymyVSout->clear();
    for (int i = 0; i < Tymy.count(); ++i) {
        auto* item = new QListWidgetItem(Tymy.Radky[i].Text, TymyVSout);
        // Items are added one for one with Tymy.Radky, separators included, so a list row can be
        // used directly as an index into Radky.
        item->setData(KodRole, Tymy.Radky[i].Kod);
        // A separator without flags can be neither selected nor activated.
        if (Tymy.Nasazene && TSeznamTymu::JeOddelovac(i))
            item->setFlags(Qt::NoItemFlags);
    }
    obnovPocet();
}

void TZadaniSoutezi::obnovPocet()
{
    LPocet->setText(Tymy.popisPoctu());
    upravTlacitka();
}

void TZadaniSoutezi::upravTlacitka()
{
    const bool season = KodSouteze() > 0;
    const int line = TymyVSout->currentRow();
    BPridej->setEnabled(season && clenVGridu() > 0);
    BPridejVse->setEnabled(season && DBGSesk->recordCount() > 0);
    // jeTym is checked first because it guards the index into Radky. Kod 0 is an empty bracket
    // line with nothing to remove.
    BOdeber->setEnabled(season && Tymy.jeTym(line) && Tymy.Radky[line].Kod != 0);
    BOdeberVse->setEnabled(season && Tymy.obsazenych() > 0);
    BNovy->setEnabled(vybraneSeskupeni() > 0);
    BMinula->setEnabled(season);
    BSmazat->setEnabled(season);
    // Buttons that open a window registered elsewhere stay disabled until that window's factory
    // exists, so their handlers are not started without one.
    BParametry->setEnabled(FormFactoryRegistered(ParamSoutezeFormNumber));
    BBody->setEnabled(season && FormFactoryRegistered(ZadaniBoduFormNumber));
    BSeskupeni->setEnabled(FormFactoryRegistered(ZadaniSeskupeniFormNumber));
    BNajdi->setEnabled(FormFactoryRegistered(VyberTymyFormNumber));
    BSkupBody->setEnabled(FormFactoryRegistered(SkupBodyFormNumber));
}

int TZadaniSoutezi::VolnyRadek()
{
    int line = Tymy.dalsiVolne();
    if (line >= 0)
        return line;
    // Points past the old end. If the list has 11 lines and ends with a team at row 10, row 11 is
    // the next separator and 12 = 11 + 1 the first new team line.
    Tymy.VolneMisto = Tymy.count() + 1;
    MessageDlg(QStringLiteral("Pro přidání záznamu bylo nutné zvětšit pavouk."), mtInformation, {mbOK});
    try {
        Souteze.edit();
        zdb::Field& d = Souteze.field(QStringLiteral("DelkaSouteze"));
        // The bracket grows by one and is then rounded up to an even number, since places come in
        // pairs: 8 goes to 9 and then 10, while 7 goes to 8.
        d.setInt(d.asInt() + 1);
        if (d.asInt() % 2 != 0)
            d.setInt(d.asInt() + 1);
        if (!Souteze.post())
            Souteze.cancel();
    } catch (const zdb::DbError& e) {
        Souteze.cancel();
        ShowMessage(e.message());
        return -1;
    }
    // The longer bracket is loaded anew so that its added lines exist in Radky. If the post was
    // refused there may still be no free line, so callers test the result for a negative value.
    NactiTymySouteze(Ses(), KodSouteze(), Tymy);
    zobrazSeznam();
    DSSouteze->notify();
    return Tymy.dalsiVolne();
}

void TZadaniSoutezi::PridejClena(int member)
{
    const int kod = KodSouteze();
    if (kod <= 0 || member <= 0)
        return;
    // Adding works as a switch: a team already in the season is taken out instead. Selecting its
    // line first makes the freed place the one for the next team.
    const int existing = Tymy.radekTymu(member);
    if (existing >= 0) {
        TymyVSout->setCurrentRow(existing);
        OdeberRadek(existing);
        return;
    }
    // -1 tells PridejTymDoSouteze that there is no bracket line. Only a seeded season looks for
    // one, which may enlarge the bracket.
    int line = -1;
    if (Tymy.Nasazene) {
        line = VolnyRadek();
        if (line < 0)
            return;
    }
    if (PridejTymDoSouteze(Ses(), kod, member, line) < 0) {
        // Listed nowhere but in the season already: show the season as it is.
        NactiTymy();
        return;
    }
    // The list in memory is changed only after the database has accepted the team, so the two do
    // not drift apart.
    zaradTym(member, line);
    Tymy.seradit();
    ZmenaVNecem = true;
    vyprazdniBuffery();
    zobrazSeznam();
    DBGSesk->refresh();
}

void TZadaniSoutezi::zaradTym(int member, int line)
{
    // In a bracket the team overwrites the empty line and VolneMisto moves on, so line must be a
    // valid index there. Without seeding the team is appended and line is ignored.
    if (Tymy.Nasazene) {
        Tymy.Radky[line] = {TeamName(Ses(), member), member};
        ++Tymy.VolneMisto;
    } else {
        Tymy.Radky.push_back({TeamName(Ses(), member), member});
    }
}

void TZadaniSoutezi::OdeberRadek(int line)
{
    if (!Tymy.jeTym(line) || Tymy.Radky[line].Kod == 0)
        return;
    if (!odeberTym(Tymy.Radky[line].Kod))
        return;
    // A bracket line is blanked, not erased, so that the other teams keep their places. In a plain
    // list the entry disappears. This happens only after odeberTym has succeeded.
    if (Tymy.Nasazene)
        Tymy.Radky[line] = {};
    else
        Tymy.Radky.erase(Tymy.Radky.begin() + line);
    ZmenaVNecem = true;
    vyprazdniBuffery();
    zobrazSeznam();
    DBGSesk->refresh();
}

bool TZadaniSoutezi::odeberTym(int member)
{
    QString proc;
    if (OdeberTymZeSouteze(Ses(), KodSouteze(), member, &proc))
        return true;
    // A refusal that comes with a reason is shown to the user. The callers just stop on false.
    if (!proc.isEmpty())
        MessageDlg(proc, mtError, {mbOK});
    return false;
}

void TZadaniSoutezi::BPridejClick()
{
    PridejClena(clenVGridu());
}

void TZadaniSoutezi::DBGSeskDblClick()
{
    PridejClena(clenVGridu());
}

void TZadaniSoutezi::BOdeberClick()
{
    OdeberRadek(TymyVSout->currentRow());
}

void TZadaniSoutezi::TymyVSoutDblClick(int line)
{
    if (!BSkupiny->isChecked()) {
        OdeberRadek(line);
        return;
    }
    // With the groups panel open the team joins the chosen group.
    if (KodSkupiny < 0 || !Tymy.jeTym(line) || Tymy.Radky[line].Kod == 0)
        return;
    const int tym = Tymy.Radky[line].Kod;
    zdb::Table& st = Ses().Data->TabSkupTymy.use();
    // The lookup by group and team keeps a team from being entered into the same group twice. A
    // repeated double click only reloads the panel.
    if (!st.findKey({KodSkupiny, tym})) {
        st.append();
        st.field(QStringLiteral("KodSkupiny")).setInt(KodSkupiny);
        st.field(QStringLiteral("KodTymu")).setInt(tym);
        st.field(QStringLiteral("Bodu")).setInt(0);
        if (!st.post())
            st.cancel();
        ZmenaVNecem = true;
    }
    nactiTymySkupiny();
}

void TZadaniSoutezi::BPridejVseClick()
{
    if (KodSouteze() <= 0 || !TymSesk.active())
        return;
    if (MessageDlg(QStringLiteral("Opravdu chcete přesunout všechny týmy z levého sloupce do soutěže?"), mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    std::vector<int> members;
    // A separate table walks the grouping, so the grid's cursor and range stay as they are. The
    // codes are collected first and the teams added afterwards, so VolnyRadek's dialogs and
    // reloads do not happen in the middle of the walk.
    zdb::Table walk(&Ses().Data->DBZon, QStringLiteral("TYMSESK"));
    walk.open();
    walk.setIndexName(QStringLiteral("ISeskup"));
    const int sesk = vybraneSeskupeni();
    walk.setRange({sesk}, {sesk});
    for (walk.first(); !walk.eof(); walk.next()) {
        // A null Aktivni counts as active, so only members explicitly marked as inactive are left
        // out.
        const bool inactive = !walk.field(QStringLiteral("Aktivni")).isNull() && !walk.field(QStringLiteral("Aktivni")).asBool();
        const int kod = walk.field(QStringLiteral("Kod")).asInt();
        if (!inactive && Tymy.radekTymu(kod) < 0)
            members.push_back(kod);
    }
    for (int kod : members) {
        int line = -1;
        // No free bracket line ends the whole loop, whereas a refusal of one team below skips just
        // that team. In that case zaradTym is not reached, VolneMisto is not advanced and the line
        // remains for the next one.
        if (Tymy.Nasazene && (line = VolnyRadek()) < 0)
            break;
        if (PridejTymDoSouteze(Ses(), KodSouteze(), kod, line) < 0)
            continue;
        zaradTym(kod, line);
        ZmenaVNecem = true;
    }
    Tymy.seradit();
    vyprazdniBuffery();
    zobrazSeznam();
    DBGSesk->refresh();
}

void TZadaniSoutezi::BOdeberVseClick()
{
    if (KodSouteze() <= 0)
        return;
    if (MessageDlg(QStringLiteral("Opravdu chcete vymazat všechny týmy ze soutěže?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    for (int i = Tymy.count() - 1; i >= 0; --i) {
        if (Tymy.Radky[i].Kod == 0)
            continue;
        // The first refusal stops the removal. Radky is not changed in the loop, so the reload at
        // the end shows whichever teams are really left in the season.
        if (!odeberTym(Tymy.Radky[i].Kod))
            break;
        ZmenaVNecem = true;
    }
    vyprazdniBuffery();
    NactiTymy();
}

void TZadaniSoutezi::BNovyClick()
{
    const int sesk = vybraneSeskupeni();
    if (sesk <= 0 || !TymSesk.active())
        return;
    QString text;
    // Keeps the input dialog from being taken for a departure from the window.
    LokalD = true;
    const bool ok = InputQuery(QStringLiteral("Seskupení ") + Seskupeni->currentText(), QStringLiteral("Zadejte nový záznam"), text);
    LokalD = false;
    text = text.trimmed();
    if (!ok || text.isEmpty())
        return;
    try {
        TymSesk.append();
        TymSesk.field(fSeskupeni).setInt(sesk);
        TymSesk.field(fTym).setString(text);
        // Marked as active so that the new name also appears when only active members are shown.
        // It joins the grouping but not the season.
        TymSesk.field(QStringLiteral("Aktivni")).setBool(true);
        if (!TymSesk.post())
            TymSesk.cancel();
    } catch (const zdb::DbError& e) {
        TymSesk.cancel();
        ShowMessage(e.message());
    }
    DBGSesk->refresh();
    upravTlacitka();
}

void TZadaniSoutezi::BRozmerClick()
{
    DSSouteze->startEdit();
    // KHracu is bound to DelkaSouteze, so posting the row stores the new bracket size. The teams
    // are then loaded again, because the number of lines depends on it.
    zapisSoutez();
    DSSouteze->notify();
    NactiTymy();
}

void TZadaniSoutezi::TymyVSoutDragDrop(int from, int to)
{
    // The list is redrawn only when the swap was carried out. Refilling loses the selection, so
    // the dragged line is selected afterwards at its new place.
    if (ProhodRadkyPavouku(Ses(), KodSouteze(), Tymy, from, to)) {
        ZmenaVNecem = true;
        zobrazSeznam();
        TymyVSout->setCurrentRow(to);
    }
}

bool TZadaniSoutezi::DBGSeskKey(int key, Qt::KeyboardModifiers mods, const QString& text)
{
    if (mods & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (navigationKey(key)) {
        SeskBuffer.clear();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PridejClena(clenVGridu());
            return true;
        }
        return false;
    }
    if (key == Qt::Key_Space) {
        // The next team line of the bracket becomes the place for the next team.
        if (Tymy.count() > 0) {
            // Separators are stepped over and the end wraps round to the start. In a bracket of 11
            // lines, place 1 tries row 2, a separator, and settles on 3, while place 10 gives 11 %
            // 11 = 0. The counter n limits the search to one round, so a list without team lines
            // cannot loop forever.
            int line = Tymy.VolneMisto + 1;
            for (int n = 0; n < Tymy.count() && !Tymy.jeTym(line % Tymy.count()); ++n)
                ++line;
            Tymy.VolneMisto = line % Tymy.count();
            TymyVSout->setCurrentRow(Tymy.VolneMisto);
        }
        return true;
    }
    if (extendPrefix(SeskBuffer, key, text) && TymSesk.active()) {
        TymSesk.findNearest({vybraneSeskupeni(), SeskBuffer});
        DBGSesk->sync();
    }
    return true;
}

void TZadaniSoutezi::BMinulaClick()
{
    QString proc;
    // A positive result is the success case and reloads the season. Otherwise a message appears
    // only if a reason was given, so having nothing to take over passes silently.
    if (TymyZMinuleSezony(Ses(), KodSouteze(), &proc) > 0) {
        ZmenaVNecem = true;
        ZobrazSoutez();
    } else if (!proc.isEmpty()) {
        MessageDlg(proc, mtError, {mbOK});
    }
}

void TZadaniSoutezi::BNajdiClick()
{
    const QString text = NajTym->text().trimmed();
    if (text.isEmpty())
        return;
    const int sport = KodSouteze() > 0 ? Souteze.field(QStringLiteral("KodSport")).asInt() : vybranySport();
    NajdiTymy(Ses(), text, sport, NalezeneTymy, NalezeneSesk);
    if (NalezeneTymy.isEmpty()) {
        MessageDlg(QStringLiteral("Nebyl nalezen žádný odpovídající tým"), mtInformation, {mbOK});
        return;
    }
    QWidget* w = EnsureForm(VyberTymyFormNumber);
    auto* vyber = rozhraniOkna<TVyberTymyOkno>(w);
    if (!vyber)
        return;
    vyber->NalezeneTymy = NalezeneTymy;
    vyber->NalezeneSesk = NalezeneSesk;
    vyber->Sport = CBSporty->currentText();
    spustModalne(w);
    // An index into both NalezeneTymy and NalezeneSesk, which run in parallel. It is copied before
    // the window is deleted, and the range check below catches a window closed without a choice.
    VybranyTym = vyber->VybranyTym;
    Pridej = vyber->Pridej;
    delete w;
    OdznacFormular(VyberTymyFormNumber);
    NajTym->clear();
    if (VybranyTym < 0 || VybranyTym >= NalezeneTymy.size())
        return;
    const int i = Seskupeni->findText(NalezeneSesk[VybranyTym]);
    if (i < 0)
        return;
    // Setting the index in code does not fire activated, so the members of the grouping are loaded
    // explicitly before the team is looked up among them.
    Seskupeni->setCurrentIndex(i);
    ZobrazTymyVSeskupeni();
    if (TymSesk.findKey({vybraneSeskupeni(), NalezeneTymy[VybranyTym]})) {
        DBGSesk->sync();
        if (Pridej)
            PridejClena(TymSesk.field(QStringLiteral("Kod")).asInt());
    }
}

// ---------------------------------------------------------------- groups panel

void TZadaniSoutezi::BSkupinyClick()
{
    const bool open = BSkupiny->isChecked();
    PanelSkupin->setFixedHeight(open ? 127 : 24);
    for (QWidget* w : std::initializer_list<QWidget*>{CBSkupiny, BSkupBody, TymySkupiny})
        w->setVisible(open);
    if (open)
        nactiSkupiny();
}

void TZadaniSoutezi::nactiSkupiny()
{
    TCodedList skupiny;
    ListCompetitionGroups(Ses(), skupiny, KodSouteze());
    // The chosen group is kept by name when the list is rebuilt, with the first group as the
    // fallback. CBSkupinyChange is then called directly because setting the index does not trigger
    // it.
    const QString before = CBSkupiny->currentText();
    FillComboBox(CBSkupiny, skupiny);
    const int i = CBSkupiny->findText(before);
    CBSkupiny->setCurrentIndex(i >= 0 ? i : (CBSkupiny->count() > 0 ? 0 : -1));
    CBSkupinyChange();
}

void TZadaniSoutezi::CBSkupinyChange()
{
    const QString name = CBSkupiny->currentText();
    // -1 stands for no group. Double clicks on teams and the loading of the group's list test for
    // it before using the code.
    KodSkupiny = name.isEmpty() ? -1 : GroupCodeByName(Ses(), KodSouteze(), name);
    nactiTymySkupiny();
    upravTlacitka();
}

void TZadaniSoutezi::nactiTymySkupiny()
{
    TymySkupiny->clear();
    if (KodSkupiny < 0 || !Ses().Data)
        return;
    zdb::Table t(&Ses().Data->DBZon, QStringLiteral("SkupTymy"));
    t.open();
    // The key is the group followed by the team, so this covers the team codes from 1 upwards
    // within one group.
    t.setRange({KodSkupiny, 1}, {KodSkupiny, INT_MAX});
    QList<std::pair<QString, int>> rows;
    for (t.first(); !t.eof(); t.next()) {
        const int tym = t.field(QStringLiteral("KodTymu")).asInt();
        rows.append({TeamName(Ses(), tym), tym});
    }
    // Sorted by the rules of the user's language, so that accented letters take their proper place
    // and do not end up after z.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    for (const auto& [name, tym] : rows)
        (new QListWidgetItem(name, TymySkupiny))->setData(KodRole, tym);
}

void TZadaniSoutezi::TymySkupinyDblClick(QListWidgetItem* item)
{
    if (!item || KodSkupiny < 0)
        return;
    // The team leaves the group at once and without a question. It stays in the season, since only
    // SkupTymy is touched.
    Ses().Data->DBZon.exec(QStringLiteral("DELETE FROM SkupTymy WHERE KodSkupiny = ? AND KodTymu = ?"),
                     {KodSkupiny, item->data(KodRole).toInt()});
    ZmenaVNecem = true;
    nactiTymySkupiny();
}

void TZadaniSoutezi::BSkupBodyClick()
{
    auto* okno = EnsureFormAs<TFSkupBody>(SkupBodyFormNumber);
    if (!okno)
        return;
    // The group is set before Otevri, so the window opens with the group already known.
    okno->Skupina = KodSkupiny;
    okno->setCaption(CBSkupiny->currentText());
    okno->Otevri();
    okno->Show();
}

void RegisterZadaniSoutezi()
{
    RegisterFormFactory(ZadaniSoutesiFormNumber, [] { return new TZadaniSoutezi; });
    // The main window's current season and lists and the season buffers, as the editor reaches
    // them; the standings window fills its own two hooks when it is made.
    SousedeSoutezi.AktualniSoutez = [] { return Ses().Choice.AktualniSoutez(); };
    // Each of these lambdas looks up the navigator's hook when it is called, not now. Registration
    // can therefore run before the main window has set its hooks, and a hook that is still empty
    // does nothing.
    SousedeSoutezi.NactiZnovu = [] {
        if (Ses().Navigator.NactiZnovu)
            Ses().Navigator.NactiZnovu();
    };
    SousedeSoutezi.ZneplatniTymyZLigy = [] {
        if (Ses().Navigator.ZneplatniTymyZLigy)
            Ses().Navigator.ZneplatniTymyZLigy();
    };
    SousedeSoutezi.PomTymyRan = [](int soutez) {
        if (Ses().Navigator.PomTymyRan)
            Ses().Navigator.PomTymyRan(soutez);
    };
    SousedeSoutezi.VyprazdniBuffery = [] {
        if (Ses().Teams)
            Ses().Teams->ZrusTymy();
        if (Ses().Matches)
            Ses().Matches->ZrusZapasy();
    };
    // Fills the caches that VyprazdniBuffery empties, teams before matches. A code of 0 or less
    // leaves them as they are.
    SousedeSoutezi.NactiBuffery = [](int soutez) {
        if (soutez <= 0)
            return;
        if (Ses().Teams)
            Ses().Teams->NactiTymy(soutez);
        if (Ses().Matches)
            Ses().Matches->NactiZapasy(soutez);
    };
    SousedeSoutezi.ZavriTabulku = [] {
        if (auto* w = dynamic_cast<QWidget*>(PoradiTymuOkno))
            w->close();
    };
}

void VymazSoutezSeDotazem(Session& S, int KodSouteze)
{
    // The ordinary cursor is restored for the question and the wait cursor follows for the
    // deletion itself.
    SetDefaultCursor();
    // Refusal is reported by throwing Vyj, not by a return value, so callers have to catch it.
    // BSmazatClick does, and leaves the season and its rows alone.
    if (MessageDlg(S.Data->OtazkaSmazaniSouteze(KodSouteze), mtWarning, {mbOK, mbNo}) != mrOk)
        throw Vyj(QStringLiteral("Soutěž nebyla smazána"));
    SetWaitCursor();
    S.Data->VymazSoutez(KodSouteze);
}
