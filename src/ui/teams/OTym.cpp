// The club window's frame, pages and lists; the squad commands are in OTymSoupiska.cpp.
#include "ui/teams/OTym.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/Openers.h"
#include "ui/common/PredTisk.h"
#include "store/TableUtils.h"
#include "ui/common/Tisk.h"
#include "store/DataVse.h"
#include "store/Seznamy.h"
#include "platform/db/Error.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/teams/HraliVTymu.h"
#include "platform/ui/WaitCursor.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/web/WebWindows.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QDropEvent>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shows one club on three pages: an editable player grid beside a grouped squad list and a pitch,
// then transfers, then injuries. The constructor builds the widgets and restores saved choices;
// FormShow fills the lookups and calls Aktivuj, which settles the club and lets ObnovStranku load
// only the current page. The loaders take the club from KodTymu, and the period of the squad list
// comes from the separate TFHrali window. Nemen silences the handlers that check it while lists
// are being refilled, and MinKlub remembers the club for which the squad page was last fully
// loaded.
const QString fKod = QStringLiteral("Kod");
const QString fPrijmeni = QStringLiteral("Prijmeni");
const QString fJmeno = QStringLiteral("Jmeno");
const QString fStav = QStringLiteral("Stav");
const QString fKodTymu = QStringLiteral("KodTymu");

}  // namespace

// Draws one row of LHraci. A negative number under Qt::UserRole marks a heading, which is bold,
// centred and on the button colour; other rows are left-aligned players. A heading is not painted
// as selected even if the view marks it so. NactiHraceSez sets that number, so the two must agree
// on its sign.
void TKresliSoupisku::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool nadpis = index.data(Qt::UserRole).toInt() < 0;
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->save();
    QFont f = option.font;
    f.setBold(nadpis);
    painter->setFont(f);
    const bool vybrany = (option.state & QStyle::State_Selected) && !nadpis;
    painter->fillRect(option.rect, vybrany ? option.palette.highlight()
                                           : nadpis ? option.palette.button() : option.palette.base());
    painter->setPen(vybrany ? option.palette.highlightedText().color() : QColor(Qt::black));
    painter->drawText(option.rect.adjusted(2, 0, 0, 0), (nadpis ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, text);
    painter->restore();
}

// ---- the window ---------------------------------------------------------------------------

TOTymu::TOTymu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("OTymu"));
    setCaption(QStringLiteral("Informacja o klubu"));
    resize(900, 600);
    TH.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    TH.setTableName(QStringLiteral("HRACI"));
    TH.setOwner(this);
    // Neither column is stored in HRACI: onCalcFields below fills them from the row's KodTymu and
    // KPost, so the grid can show a club name and a position name instead of codes.
    TH.addCalculatedField(QStringLiteral("Tym"), zdb::FieldType::Text, 30);
    TH.addCalculatedField(QStringLiteral("P"), zdb::FieldType::Text, 2);
    TH.onCalcFields = [](zdb::Table& t) {
        t.field(QStringLiteral("Tym")).setString(TeamName(Ses(), t.field(fKodTymu).asInt()));
        t.field(QStringLiteral("P")).setString(Ses().Data ? Ses().Data->VratPostZ(t.field(QStringLiteral("KPost")).asInt()) : QString());
    };
    // A new player starts in the window's club. The sport comes from the current competition when
    // there is one (code above 0), otherwise from the window's KodSport. The Pred* values are
    // emptied so that nothing remembered from an earlier row is carried over to the new one.
    TH.onNewRecord = [this](zdb::Table& t) {
        t.field(fKodTymu).setInt(KodTymu);
        const int s = AktualniSoutez();
        t.field(QStringLiteral("KodSport")).setInt(s > 0 ? CompetitionSport(Ses(), s) : KodSport);
        PredKod = 0;
        PredPrijmeni.clear();
        PredJmeno.clear();
    };
    TH.beforePost = [this](zdb::Table& t) { beforePost(t); };
    TH.afterPost = [this](zdb::Table& t) { afterPost(t); };
    // Runs before the delete because the player's code can still be read from the row here; the
    // squad list is reloaded only in afterDelete, when the row is gone.
    TH.beforeDelete = [](zdb::Table& t) {
        if (Ses().Data)
            Ses().Data->VymazHrace(t.field(fKod).asInt());
    };
    TH.afterDelete = [this](zdb::Table&) { NactiHraceSez(); };
    QPrest.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    QPrest.setOwner(this);
    QZran.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    QZran.setOwner(this);

    auto* l = new QVBoxLayout(this);
    PanSoutez = new QWidget(this);
    PanSoutez->setObjectName(QStringLiteral("PanSoutez"));
    auto* ps = new QHBoxLayout(PanSoutez);
    ps->setContentsMargins(0, 0, 0, 0);
    CBTym = new QComboBox(PanSoutez);
    CBTym->setObjectName(QStringLiteral("CBTym"));
    CBTym->setMinimumWidth(220);
    TlInt = new QPushButton(QStringLiteral("Internet"), PanSoutez);
    TlInt->setObjectName(QStringLiteral("TlInt"));
    BitBtn4 = new QPushButton(QStringLiteral("Druk"), PanSoutez);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    ps->addWidget(CBTym);
    ps->addWidget(TlInt);
    ps->addWidget(BitBtn4);
    ps->addStretch(1);
    l->addWidget(PanSoutez);
    Strana = new QTabWidget(this);
    Strana->setObjectName(QStringLiteral("Strana"));
    l->addWidget(Strana, 1);
    vytvorSestavu();
    vytvorPrestupy();
    vytvorZraneni();

    // The signals are connected after the pages have been built. QTabWidget emits currentChanged
    // when its first page is added, and ObnovStranku must not run while the widgets it uses do not
    // exist yet.
    connect(CBTym, &QComboBox::activated, this, [this] { CBTymChange(); });
    connect(TlInt, &QPushButton::clicked, this, &TOTymu::TlIntClick);
    connect(BitBtn4, &QPushButton::clicked, this, &TOTymu::TiskSoupisky);
    connect(Strana, &QTabWidget::currentChanged, this, [this] { ObnovStranku(); });
    TlInt->setEnabled(FormFactoryRegistered(OdkazyIntFormNumber));

    // The squad-over-time window holds the period and lives with the program.
    if (!ExistingForm(HraliFormNumber))
        EnsureForm(HraliFormNumber);
    if (Ses().Data)
        TH.open();
    // Needs all the controls of the squad page, so it stays behind the vytvor* calls.
    nactiVlastnosti();
    FormCreate();
}

// Saves the choices here as well as in FormClose, so they are kept when the window is destroyed
// without being closed first. The child widgets still exist at this point, since QWidget deletes
// them after this body. The form number is released only if it still belongs to this window, so
// that another instance registered under it is left alone.
TOTymu::~TOTymu()
{
    ulozVlastnosti();
    if (ExistingForm(OTymuFormNumber) == this)
        OdznacFormular(OTymuFormNumber);
}

// Builds the squad page from left to right: the grid over TH with its search row, navigator and
// buttons; the list LHraci; the pitch. The widgets are connected at the end, so the initial values
// set on the way, such as the checked JenKlub, start no handler.
void TOTymu::vytvorSestavu()
{
    StrSestava = new QWidget(Strana);
    StrSestava->setObjectName(QStringLiteral("StrSestava"));
    Strana->addTab(StrSestava, QStringLiteral("Skład"));
    auto* h = new QHBoxLayout(StrSestava);
    auto* levy = new QVBoxLayout;
    auto* hledani = new QHBoxLayout;
    JenKlub = new QCheckBox(QStringLiteral("Zespoł"), StrSestava);
    JenKlub->setObjectName(QStringLiteral("JenKlub"));
    JenKlub->setChecked(true);
    Najdi = new QLineEdit(StrSestava);
    Najdi->setObjectName(QStringLiteral("Najdi"));
    TlNajdi = new QPushButton(QStringLiteral("Znajdź"), StrSestava);
    TlNajdi->setObjectName(QStringLiteral("TlNajdi"));
    TlNajdi->setAutoDefault(false);
    hledani->addWidget(JenKlub);
    hledani->addWidget(Najdi, 1);
    hledani->addWidget(TlNajdi);
    levy->addLayout(hledani);

    Mrizka = new DataGrid(StrSestava);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    // The Stav column is hidden, but it has to stay in the set: the colouring below reads its raw
    // text to choose the font. NastavMrizku sets the same columns again in the same order, and the
    // column numbers in the handlers depend on that order.
    Mrizka->setColumns({{fPrijmeni, QStringLiteral("Nazwisko"), 130, Qt::AlignLeft, true, false, {}},
                        {fJmeno, QStringLiteral("Imię"), 100, Qt::AlignLeft, true, false, {}},
                        {QStringLiteral("Narozen"), QStringLiteral("Rok"), 40, Qt::AlignLeft, true, false, {}},
                        {QStringLiteral("Tym"), QStringLiteral("Zespół"), 150, Qt::AlignLeft, false, true, {}},
                        {QStringLiteral("P"), QStringLiteral("P"), 24, Qt::AlignLeft, true, true, {}},
                        {fStav, fStav, 0, Qt::AlignLeft, false, true, {}}});
    Mrizka->setEditable(true);
    ApplyDBGridLook(*Mrizka);
    PruhujRadky(*Mrizka);
    {
        // Keeps the handler set for the row stripes and calls it first, so the fonts are added to
        // the stripes instead of replacing them.
        auto pruhy = Mrizka->onGetCellColor;
        Mrizka->onGetCellColor = [this, pruhy](int row, int col, GridCell& cell) {
            if (pruhy)
                pruhy(row, col, cell);
            // Only the surname and first name (columns 0 and 1) carry the state: bold for an empty
            // Stav, italic for "M", the normal font for other values.
            if (cell.state.fixed || col > 1)
                return;
            const QString stav = Mrizka->rawText(Mrizka->columnOf(fStav), row);
            if (stav.isEmpty())
                cell.font.setBold(true);
            else if (stav == QLatin1String("M"))
                cell.font.setItalic(true);
        };
    }
    // Rows above gridRowOffset are the grid's header, so a double-click there opens nobody.
    Mrizka->onDblClickCell = [this](int row, int) {
        if (row >= Mrizka->gridRowOffset())
            ZpracujHrace();
    };
    // Enter on the first three columns calls ZpracujHrace. Tab from column 2, or Enter or a letter
    // on the position column, opens the position combo instead. Returning true tells the grid that
    // the key has been dealt with.
    Mrizka->onKeyDown = [this](QKeyEvent* e) {
        const int sl = Mrizka->col();
        // The hidden club column does not count: with JenKlub checked the visible columns are
        // surname, first name, year, position, so the position is number 3. With the club column
        // shown it moves to 4. The click handler below uses the same rule.
        const int slPost = jenKlub() ? 3 : 4;
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && sl <= 2 && sl >= 0) {
            ZpracujHrace();
            return true;
        }
        // Only a single unaccented letter counts (code below 128), so digits, accented letters and
        // keys without text do not open the combo.
        const bool pismeno = e->text().size() == 1 && e->text()[0].isLetter() && e->text()[0].unicode() < 128;
        if ((e->key() == Qt::Key_Tab && sl == 2)
            || (sl == slPost && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || pismeno))) {
            // The argument is the lower edge of the current row in pixels: row 2 with rows 20 high
            // gives (2 + 1) * 20 = 60. The click handler reaches the same number as 2 * 20 + 20.
            UkazCBPost((Mrizka->row() + 1) * Mrizka->defaultRowHeight());
            return true;
        }
        return false;
    };
    // A click puts away a combo left open over another cell before it may open one for the clicked
    // cell.
    Mrizka->onClickCell = [this](int row, int col) {
        if (CBPost->isVisible())
            CBPost->hide();
        if (col == (jenKlub() ? 3 : 4) && row >= Mrizka->gridRowOffset())
            UkazCBPost(row * Mrizka->defaultRowHeight() + Mrizka->defaultRowHeight());
    };
    levy->addWidget(Mrizka, 1);
    // The combo is a child of the grid, so its position is counted in the grid's coordinates and
    // it lies over the cells. Its keys and loss of focus are handled in eventFilter.
    CBPost = new QComboBox(Mrizka);
    CBPost->setObjectName(QStringLiteral("CBPost"));
    CBPost->hide();
    CBPost->installEventFilter(this);

    DSTH = new zui::DataSource(&TH, this);
    DSTH->setPolling(true);
    // Follows the current row of TH: sets the active button and shows the row's position in the
    // combo. Without a row the code is 0, and a code that the combo does not hold gives index -1,
    // an empty selection. NemenTH is set for the time the controls are being changed from the data
    // and not by the user.
    connect(DSTH, &zui::DataSource::changed, this, [this] {
        if (Nemen)
            return;
        NemenTH = true;
        NastavTlacitkoAktivni();
        const int post = TH.active() && TH.hasRow() ? TH.field(QStringLiteral("KPost")).asInt() : 0;
        CBPost->setCurrentIndex(CBPost->findData(post));
        NemenTH = false;
    });
    Navigator = new zui::DBNavigator(StrSestava);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    Navigator->setDataSource(DSTH);
    auto* dole = new QHBoxLayout;
    dole->addWidget(Navigator);
    CBNarodnost = new QComboBox(StrSestava);
    CBNarodnost->setObjectName(QStringLiteral("CBNarodnost"));
    CBNarodnost->setToolTip(QStringLiteral("Narodowość gracza"));
    CBNarodnost->setContextMenuPolicy(Qt::CustomContextMenu);
    // Only ties the combo to the Narodnost field; its items are supplied in FormShow.
    narodnost_ = new zui::DBLookupComboBinder(DSTH, QStringLiteral("Narodnost"), CBNarodnost);
    auto* menuNar = new QMenu(this);
    MNar = menuNar->addAction(QStringLiteral("Edytacja narodowości"));
    MNar->setObjectName(QStringLiteral("MNar"));
    connect(MNar, &QAction::triggered, this, [] { UkazNarodnosti(); });
    connect(CBNarodnost, &QWidget::customContextMenuRequested, this, [this, menuNar](const QPoint& p) {
        // Asked each time the menu opens, so it does not matter whether the nationality form was
        // registered before or after this window was built.
        MNar->setEnabled(FormFactoryRegistered(NarodnostiFormNumber));
        menuNar->popup(CBNarodnost->mapToGlobal(p));
    });
    dole->addWidget(CBNarodnost, 1);
    levy->addLayout(dole);
    auto* tlacitka = new QHBoxLayout;
    auto tl = [this, tlacitka](const char* jmeno, const QString& text) {
        auto* b = new QPushButton(text, StrSestava);
        b->setObjectName(QLatin1String(jmeno));
        b->setAutoDefault(false);
        tlacitka->addWidget(b);
        return b;
    };
    TlacAkt = tl("TlacAkt", QStringLiteral("Aktywny"));
    BitBtn1 = tl("BitBtn1", QStringLiteral("Zakończył"));
    TlacSoup = tl("TlacSoup", QStringLiteral("Skład"));
    TlacPrest = tl("TlacPrest", QStringLiteral("Transfer"));
    levy->addLayout(tlacitka);
    h->addLayout(levy, 3);

    PanSes = new QWidget(StrSestava);
    PanSes->setObjectName(QStringLiteral("PanSes"));
    auto* ses = new QVBoxLayout(PanSes);
    ses->setContentsMargins(0, 0, 0, 0);
    auto* volby = new QHBoxLayout;
    Vyber = new QComboBox(PanSes);
    Vyber->setObjectName(QStringLiteral("Vyber"));
    Vyber->addItems({QStringLiteral("W zespole"), QStringLiteral("Skład")});
    Vyber->setCurrentIndex(1);
    Hriste = new QCheckBox(QStringLiteral("Boisko"), PanSes);
    Hriste->setObjectName(QStringLiteral("Hriste"));
    SpeedButton2 = new QToolButton(PanSes);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Obn."));
    volby->addWidget(Vyber, 1);
    volby->addWidget(Hriste);
    volby->addWidget(SpeedButton2);
    ses->addLayout(volby);
    LHraci = new QListWidget(PanSes);
    LHraci->setObjectName(QStringLiteral("LHraci"));
    LHraci->setItemDelegate(new TKresliSoupisku(LHraci));
    LHraci->setUniformItemSizes(true);
    LHraci->setDragDropMode(QAbstractItemView::DragOnly);
    // Must follow setDragDropMode, which itself turns dragging on for DragOnly. Players can be
    // dragged only while the pitch is shown, so it starts switched off.
    LHraci->setDragEnabled(false);
    LHraci->installEventFilter(this);
    ses->addWidget(LHraci, 1);
    h->addWidget(PanSes, 2);

    PodHristem = new QWidget(StrSestava);
    PodHristem->setObjectName(QStringLiteral("PodHristem"));
    auto* ph = new QVBoxLayout(PodHristem);
    ph->setContentsMargins(0, 0, 0, 0);
    ObrHriste = new QLabel(PodHristem);
    ObrHriste->setObjectName(QStringLiteral("ObrHriste"));
    ObrHriste->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Drops onto the picture arrive through eventFilter, because a plain QLabel does nothing with
    // them itself.
    ObrHriste->setAcceptDrops(true);
    ObrHriste->installEventFilter(this);
    auto* svitek = new QScrollArea(PodHristem);
    svitek->setWidget(ObrHriste);
    svitek->setWidgetResizable(true);
    ph->addWidget(svitek, 1);
    Ulozit = new QPushButton(QStringLiteral("Zapisać"), PodHristem);
    Ulozit->setObjectName(QStringLiteral("Ulozit"));
    Ulozit->setEnabled(false);
    ph->addWidget(Ulozit);
    PodHristem->hide();
    h->addWidget(PodHristem, 3);

    DOHraci = new QMenu(this);
    auto akce = [this](const char* jmeno, const QString& text, const QString& hint = {}) {
        QAction* a = DOHraci->addAction(text);
        a->setObjectName(QLatin1String(jmeno));
        a->setToolTip(hint);
        return a;
    };
    MSH = akce("MSH", QStringLiteral("Statystyka gracza"));
    MDH = akce("MDH", QStringLiteral("Szczegóły o graczu"));
    DOHraci->addSeparator();
    Ztotonithre1 = akce("Ztotonithre1", QStringLiteral("Utożsamić graczy"));
    Nesoup1 = akce("Nesoup1", QStringLiteral("Aktywny według listy"),
                   QStringLiteral("U graczy,którzy nie figurują na liście st.zespołu zaznaczy,że MOŻE wystąpią"));
    Piaditnrodnost1 = akce("Piaditnrodnost1", QStringLiteral("Dodać narodowość"));
    // The grid and the squad list share one menu. The two player windows are offered only when the
    // OtevriHrace callback has been set, which is checked each time the menu opens.
    for (QWidget* w : {static_cast<QWidget*>(Mrizka), static_cast<QWidget*>(LHraci)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& p) {
            const bool okno = bool(OtevriHrace);
            MSH->setEnabled(okno);
            MDH->setEnabled(okno);
            DOHraci->popup(w->mapToGlobal(p));
        });
    }
    connect(MSH, &QAction::triggered, this, [this] { UkazHrace(KodHraceRadku(), true); });
    connect(MDH, &QAction::triggered, this, [this] { UkazHrace(KodHraceRadku(), false); });
    connect(Ztotonithre1, &QAction::triggered, this, &TOTymu::ZacniZtotozneni);
    connect(Nesoup1, &QAction::triggered, this, &TOTymu::AktivniPodleSoupisky);
    connect(Piaditnrodnost1, &QAction::triggered, this, &TOTymu::PridatNarodnost);

    connect(JenKlub, &QCheckBox::toggled, this, [this] { NastavMrizku(); });
    connect(Najdi, &QLineEdit::textEdited, this, [this] { TlNajdi->setDefault(true); });
    connect(Najdi, &QLineEdit::returnPressed, this, &TOTymu::NajdiHrace);
    connect(TlNajdi, &QPushButton::clicked, this, &TOTymu::NajdiHrace);
    connect(CBPost, &QComboBox::activated, this, &TOTymu::ZvolPost);
    connect(TlacAkt, &QPushButton::clicked, this, &TOTymu::TlacAktClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TOTymu::ZakoncilClick);
    connect(TlacSoup, &QPushButton::clicked, this, &TOTymu::TlacSoupClick);
    connect(TlacPrest, &QPushButton::clicked, this, &TOTymu::TlacPrestClick);
    connect(Vyber, &QComboBox::currentIndexChanged, this, &TOTymu::VyberChange);
    connect(Hriste, &QCheckBox::toggled, this, &TOTymu::HristeClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &TOTymu::NactiHraceSez);
    connect(LHraci, &QListWidget::itemDoubleClicked, this, [this] { LHraciDblClick(); });
    connect(Ulozit, &QPushButton::clicked, this, &TOTymu::UlozitClick);
}

// Builds the transfers page. Its grid reads the records of QPrest, but the description and the
// bold font come from prestTexty_ and prestTucne_, which NactiPrestupy fills with one entry for
// each record.
void TOTymu::vytvorPrestupy()
{
    StrPrestupy = new QWidget(Strana);
    StrPrestupy->setObjectName(QStringLiteral("StrPrestupy"));
    Strana->addTab(StrPrestupy, QStringLiteral("Transfery"));
    auto* l = new QVBoxLayout(StrPrestupy);
    JakyPost = new QTabBar(StrPrestupy);
    JakyPost->setObjectName(QStringLiteral("JakyPost"));
    l->addWidget(JakyPost);
    auto* volby = new QHBoxLayout;
    DoKlubu = new QRadioButton(QStringLiteral("Nowi gracze w zespole"), StrPrestupy);
    DoKlubu->setObjectName(QStringLiteral("DoKlubu"));
    ZKlubu = new QRadioButton(QStringLiteral("Z klubu odszedł"), StrPrestupy);
    ZKlubu->setObjectName(QStringLiteral("ZKlubu"));
    Vsechny = new QRadioButton(QStringLiteral("Wszystkie transfery"), StrPrestupy);
    Vsechny->setObjectName(QStringLiteral("Vsechny"));
    // Checked before the toggled signals are connected, so choosing the default does not start a
    // query during construction.
    Vsechny->setChecked(true);
    PodleDatumu = new QCheckBox(QStringLiteral("Według daty"), StrPrestupy);
    PodleDatumu->setObjectName(QStringLiteral("PodleDatumu"));
    auto* skupina = new QButtonGroup(StrPrestupy);
    for (QRadioButton* r : {DoKlubu, ZKlubu, Vsechny}) {
        skupina->addButton(r);
        volby->addWidget(r);
    }
    volby->addWidget(PodleDatumu);
    volby->addStretch(1);
    BitBtn3 = new QPushButton(QStringLiteral("Druk"), StrPrestupy);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setAutoDefault(false);
    volby->addWidget(BitBtn3);
    l->addLayout(volby);
    MrizkaPrest = new DataGrid(StrPrestupy);
    MrizkaPrest->setObjectName(QStringLiteral("MrizkaPrest"));
    MrizkaPrest->setColumns({{QStringLiteral("Hr"), QStringLiteral("Gracz"), 170, Qt::AlignLeft, true, true, {}},
                             {QStringLiteral("Narozen"), QStringLiteral("Nar."), 40, Qt::AlignLeft, true, true, {}},
                             {QStringLiteral("TXT"), QString(), 210, Qt::AlignLeft, true, true, {}},
                             {QStringLiteral("Hostovani"), QStringLiteral("Host."), 40, Qt::AlignCenter, true, true, {}},
                             {QStringLiteral("ZaKolik"), QStringLiteral("Cena"), 60, Qt::AlignRight, true, true, {}},
                             {QStringLiteral("NaRoku"), QStringLiteral("Lat"), 35, Qt::AlignRight, true, true, {}},
                             {QStringLiteral("Zapsano"), QStringLiteral("Kiedy"), 75, Qt::AlignLeft, true, true, {}}});
    MrizkaPrest->setRowSelect(true);
    ApplyDBGridLook(*MrizkaPrest);
    PruhujRadky(*MrizkaPrest);
    // The arguments come as column, row, while onGetCellColor gets row, column; mixing them up
    // still compiles. The range check covers the header and the time when the texts are empty, for
    // example after a failed query.
    MrizkaPrest->onGetDisplText = [this](int col, int row, QString& text) {
        const int r = MrizkaPrest->modelRowOf(row);
        if (r < 0 || r >= int(prestTexty_.size()))
            return;
        if (col == 2)
            text = prestTexty_[r];
        else if (col == 3)
            text = (text == QLatin1String("T") || text == QLatin1String("1") || text == QLatin1String("true"))
                       ? QStringLiteral("T") : QString();
    };
    {
        auto pruhy = MrizkaPrest->onGetCellColor;
        MrizkaPrest->onGetCellColor = [this, pruhy](int row, int col, GridCell& cell) {
            if (pruhy)
                pruhy(row, col, cell);
            const int r = MrizkaPrest->modelRowOf(row);
            // Bold marks arrivals among other transfers. With DoKlubu chosen every row is an
            // arrival, so the mark would tell nothing and is left out.
            if (!cell.state.fixed && !DoKlubu->isChecked() && r >= 0 && r < int(prestTucne_.size()) && prestTucne_[r])
                cell.font.setBold(true);
        };
    }
    l->addWidget(MrizkaPrest, 1);
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(DoKlubu), static_cast<QAbstractButton*>(ZKlubu),
                               static_cast<QAbstractButton*>(Vsechny), static_cast<QAbstractButton*>(PodleDatumu)})
        connect(b, &QAbstractButton::toggled, this, [this](bool) { NactiPrestupy(); });
    // While NactiPostyPrestupu rebuilds the tabs, Nemen holds this back; otherwise each change of
    // the current tab could start a query over a half-filled bar.
    connect(JakyPost, &QTabBar::currentChanged, this, [this] {
        if (!Nemen)
            NactiPrestupy();
    });
    connect(BitBtn3, &QPushButton::clicked, this, &TOTymu::TiskPrestupu);
}

// Builds the injuries page in the same way as the transfers: the grid shows the records of QZran,
// and the description in column 4 is taken from zranTexty_ by record number.
void TOTymu::vytvorZraneni()
{
    StrZran = new QWidget(Strana);
    StrZran->setObjectName(QStringLiteral("StrZran"));
    Strana->addTab(StrZran, QStringLiteral("Kontuzje"));
    auto* l = new QVBoxLayout(StrZran);
    MrizkaZran = new DataGrid(StrZran);
    MrizkaZran->setObjectName(QStringLiteral("MrizkaZran"));
    MrizkaZran->setColumns({{fPrijmeni, QStringLiteral("Nazwisko"), 130, Qt::AlignLeft, true, true, {}},
                            {fJmeno, QStringLiteral("Imię"), 100, Qt::AlignLeft, true, true, {}},
                            {QStringLiteral("OdKdy"), QStringLiteral("        Od"), 80, Qt::AlignLeft, true, true, {}},
                            {QStringLiteral("DoKdy"), QStringLiteral("        Do"), 80, Qt::AlignLeft, true, true, {}},
                            {QStringLiteral("Zraneni"), QStringLiteral("Popis"), 280, Qt::AlignLeft, true, true, {}}});
    MrizkaZran->setRowSelect(true);
    ApplyDBGridLook(*MrizkaZran);
    PruhujRadky(*MrizkaZran);
    MrizkaZran->onGetDisplText = [this](int col, int row, QString& text) {
        const int r = MrizkaZran->modelRowOf(row);
        if (col == 4 && r >= 0 && r < int(zranTexty_.size()))
            text = zranTexty_[r];
    };
    l->addWidget(MrizkaZran, 1);
}

// Restores the choices saved by ulozVlastnosti. Signals are blocked because the handlers of Vyber
// and Hriste would otherwise run from the constructor, before a club is loaded.
void TOTymu::nactiVlastnosti()
{
    const IniFile ini(FormStorageFile());
    const QString s = objectName();
    QSignalBlocker b1(Vyber), b2(Hriste);
    // The clamp keeps a damaged value within the two items: a stored 5 becomes 1 and a stored -1
    // becomes 0. A missing value means 1, the squad.
    Vyber->setCurrentIndex(std::clamp(ini.readInteger(s, QStringLiteral("Vyber.ItemIndex"), 1), 0, 1));
    Hriste->setChecked(ini.readBool(s, QStringLiteral("Hriste.Checked"), false));
    // The pitch returns only if it was saved as visible, its check box is on and the squad is
    // chosen; dragging in turn needs the pitch. isVisibleTo is used because the window is not on
    // the screen yet and isVisible would be false.
    PodHristem->setVisible(ini.readBool(s, QStringLiteral("PodHristem.Visible"), false) && Hriste->isChecked()
                           && Vyber->currentIndex() == 1);
    LHraci->setDragEnabled(ini.readBool(s, QStringLiteral("LHraci.DragMode"), false) && PodHristem->isVisibleTo(this));
}

// The keys must match those in nactiVlastnosti. Called from both FormClose and the destructor, so
// it must be able to run twice in a row.
void TOTymu::ulozVlastnosti()
{
    IniFile ini(FormStorageFile());
    const QString s = objectName();
    ini.writeInteger(s, QStringLiteral("Vyber.ItemIndex"), Vyber->currentIndex());
    ini.writeBool(s, QStringLiteral("Hriste.Checked"), Hriste->isChecked());
    ini.writeBool(s, QStringLiteral("PodHristem.Visible"), PodHristem->isVisibleTo(this));
    ini.writeBool(s, QStringLiteral("LHraci.DragMode"), LHraci->dragEnabled());
    ini.save();
}

// Null when that window does not exist; callers have to test the result.
TFHrali* TOTymu::Hrali() const
{
    return ExistingFormAs<TFHrali>(HraliFormNumber);
}

// Takes the period from the date boxes of the TFHrali window, so changing them there changes the
// squad list here. Without that window both ends are today, a period of one day.
void TOTymu::Obdobi(double& Od, double& Do) const
{
    if (TFHrali* h = Hrali()) {
        const QDate a = h->OdD->date(), b = h->DoD->date();
        Od = ztext::encodeDate(a.year(), a.month(), a.day());
        Do = ztext::encodeDate(b.year(), b.month(), b.day());
        return;
    }
    Od = Do = Today();
}

bool TOTymu::jenKlub() const
{
    return JenKlub->isChecked();
}

// Code of the player on the grid's current row, 0 when the table is closed or empty. UkazHrace
// ignores 0, so the menu commands need no test of their own.
int TOTymu::KodHraceRadku()
{
    return TH.active() && TH.hasRow() ? TH.field(fKod).asInt() : 0;
}

// Does nothing without open data. The order matters: the period goes to the TFHrali window first,
// because the squad list loaded by Aktivuj at the end reads it, and the combos are filled before
// the first row is shown in them.
void TOTymu::FormShow()
{
    if (!Ses().Data)
        return;
    double od = 0, d = 0;
    if (TFHrali* h = Hrali(); h && ObdobiAktualniSouteze(od, d)) {
        h->OdKdy = od;
        h->DoKdy = d;
        h->NastavObdobi(od, d);
    }
    PanSoutez->setVisible(JednaSOutez);
    {
        // Both guards are needed: the blocker silences the combo itself, and Nemen stops the DSTH
        // handler from choosing a position in a list that is only partly filled.
        QSignalBlocker b(CBPost);
        Nemen = true;
        TCodedList posty;
        Ses().Data->NactiPosty(KodSport, false, posty);
        FillComboBox(CBPost, posty);
        Nemen = false;
    }
    {
        TCodedList narody;
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Narodnost, Kod FROM NAROD ORDER BY Narodnost COLLATE CZ"));
        q.open();
        // The names and codes are parallel lists: the item at a given index is stored as the code
        // at the same index.
        QStringList texty;
        QVariantList kody;
        for (; !q.eof(); q.next()) {
            texty << q.field(QStringLiteral("Narodnost")).asString();
            kody << q.field(fKod).asInt();
        }
        narodnost_->setItems(texty, kody);
    }
    if (!TH.active())
        TH.open();
    Aktivuj();
}

// Coming back to the window renews only the two period values in TFHrali; unlike FormShow it does
// not call NastavObdobi. Nothing is touched while the program is closing.
void TOTymu::FormActivate()
{
    if (Ses().Run.Closing)
        return;
    double od = 0, d = 0;
    if (TFHrali* h = Hrali(); h && ObdobiAktualniSouteze(od, d)) {
        h->OdKdy = od;
        h->DoKdy = d;
    }
    Hriste->setEnabled(Vyber->currentIndex() == 1);
    Mrizka->sync();
}

// Stores unfinished edits when the user switches to another window. ActivationChange comes for
// both gaining and losing activation, hence the isActiveWindow test. A DbError must not leave this
// method, because Qt does not support exceptions passing through its event handling.
void TOTymu::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && Ses().Data) {
        try {
            Ses().Data->SaveDataInForm(this);
        } catch (const zdb::DbError&) {
        }
    }
}

// Clearing MinKlub makes the next ObnovStranku load the squad page in full. The grids let go of
// their queries, which are being closed here, and caFree has the window destroyed, so nothing may
// rely on it afterwards.
void TOTymu::FormClose(TCloseAction& action)
{
    MinKlub = 0;
    CloseFormTables(Ses(), this, {&TH}, {&QPrest, &QZran});
    MrizkaPrest->setQuery(nullptr);
    MrizkaZran->setQuery(nullptr);
    ulozVlastnosti();
    action = caFree;
}

// With JednaSOutez the club is chosen from the teams of the current competition; otherwise KodTymu
// and KodSport stay as they were set from outside. The club has to be settled before ObnovStranku,
// since the loaders read it.
void TOTymu::Aktivuj()
{
    if (!Ses().Data)
        return;
    if (JednaSOutez) {
        const int s = AktualniSoutez();
        KodSport = CompetitionSport(Ses(), s);
        TCodedList tymy;
        // Uses the session's team buffer when there is one, which reloads it for this competition;
        // otherwise a temporary buffer serves just for filling the combo.
        if (Ses().Teams) {
            Ses().Teams->NactiTymy(s);
            FillCompetitionTeams(tymy, *Ses().Teams);
        } else {
            TBufTymy buf{Ses()};
            buf.NactiTymy(s);
            FillCompetitionTeams(tymy, buf);
        }
        QSignalBlocker b(CBTym);
        FillComboBox(CBTym, tymy);
        // Keeps the club if it takes part, otherwise takes the first team, and -1 when there are
        // none. With teams 12, 15, 20 and KodTymu 99, index 0 is chosen and NastavTym then changes
        // KodTymu to 12. The blocked signals leave the loading to the single ObnovStranku below.
        const int i = CBTym->findData(KodTymu);
        CBTym->setCurrentIndex(i >= 0 ? i : (CBTym->count() > 0 ? 0 : -1));
        NastavTym();
    }
    PanSoutez->setVisible(JednaSOutez);
    ObnovStranku();
    setCaption(TeamName(Ses(), KodTymu));
}

// Makes the combo's choice the window's club; an empty combo gives 0. It loads nothing, so callers
// follow it with ObnovStranku.
void TOTymu::NastavTym()
{
    KodTymu = CBTym->currentIndex() >= 0 ? CBTym->currentData().toInt() : 0;
    setCaption(TeamName(Ses(), KodTymu));
}

// An open TFHrali window follows the change of club. Its Tym and MinTym are set before UpgSQL so
// that it works with the new club.
void TOTymu::CBTymChange()
{
    NastavTym();
    ObnovStranku();
    if (TFHrali* h = Hrali(); h && h->isVisible()) {
        h->Tym = KodTymu;
        h->MinTym = KodTymu;
        h->UpgSQL();
        h->setCaption(QStringLiteral("Soupiska - ") + TeamName(Ses(), KodTymu));
    }
}

// Loads just the page on view. Other pages catch up when they are opened, because a tab change
// comes here too.
void TOTymu::ObnovStranku()
{
    if (!Ses().Data)
        return;
    QWidget* s = Strana->currentWidget();
    if (s == StrPrestupy) {
        NactiPostyPrestupu();
    } else if (s == StrZran) {
        // For the club already loaded only the list is renewed, so the grid keeps its row and
        // range. After club 12 is loaded, choosing 15 on another page leaves MinKlub at 12, and
        // returning here takes the full branch. MinKlub 0 means nothing is loaded, so club 0
        // always loads in full.
        NactiZraneni();
    } else if (KodTymu == MinKlub && MinKlub != 0) {
        NactiHraceSez();
    } else {
        // Sport 0 stands for no restriction and clears the filter.
        if (KodSport != 0)
            TH.setFilter(QStringLiteral("KodSport = ?"), {KodSport});
        else
            TH.setFilter(QString());
        NactiHraceSez();
        NactiPozice();
        NastavMrizku();
        MinKlub = KodTymu;
    }
}

// Switches the grid between the club's players and all players of the sport, and keeps the cursor
// near the same surname. The surname is read first, because the change of index and range moves
// the cursor.
void TOTymu::NastavMrizku()
{
    if (!TH.active())
        return;
    const bool klub = jenKlub();
    const QString puvodni = TH.hasRow() ? TH.field(fPrijmeni).asString() : QString();
    Mrizka->setColumns({{fPrijmeni, QStringLiteral("Nazwisko"), klub ? 16 * 8 : 13 * 8, Qt::AlignLeft, true, false, {}},
                        {fJmeno, QStringLiteral("Imię"), klub ? 12 * 8 : 9 * 8, Qt::AlignLeft, true, false, {}},
                        {QStringLiteral("Narozen"), QStringLiteral("Rok"), 40, Qt::AlignLeft, true, false, {}},
                        {QStringLiteral("Tym"), QStringLiteral("Zespół"), 150, Qt::AlignLeft, !klub, true, {}},
                        {QStringLiteral("P"), QStringLiteral("P"), 24, Qt::AlignLeft, true, true, {}},
                        {fStav, fStav, 0, Qt::AlignLeft, false, true, {}}});
    // Searching has a use only among all players, so its controls are hidden for a single club.
    Najdi->setVisible(!klub);
    TlNajdi->setVisible(!klub);
    // An unfinished edit is closed before the index and range change under it. If it cannot be
    // posted it is cancelled, and the typed changes are lost.
    if (TH.editing() && !TH.post())
        TH.cancel();
    if (klub) {
        // The range is expressed in values of the current index, so IKlub has to be set first;
        // equal bounds leave just this club's rows. The other branch goes the opposite way and
        // drops the range before leaving that index.
        TH.setIndexName(QStringLiteral("IKlub"));
        TH.setRange({KodTymu}, {KodTymu});
    } else {
        TH.cancelRange();
        TH.setIndexName(QString());
        TH.setFilter(QStringLiteral("KodSport = ?"), {KodSport});
        Najdi->clear();
        Najdi->setFocus();
    }
    TH.first();
    // Stops at the first surname that is not before the old one, which relies on the rows being in
    // surname order. Looking for M among A, K, P stops at P; if all surnames come before it, the
    // cursor goes back to the first row.
    if (!puvodni.isEmpty()) {
        while (!TH.eof() && PorovnejJmena(TH.field(fPrijmeni).asString(), puvodni) < 0)
            TH.next();
        if (TH.eof())
            TH.first();
    }
    Mrizka->setTable(&TH);
    Mrizka->refresh();
    // Brings the position combo and the active button into line with the row reached, through the
    // DSTH handler.
    DSTH->notify();
}

// Rebuilds the squad list for the current club, period and choice in Vyber. SestavSoupisku
// arranges the members under positions and returns the finished lines, headings included.
void TOTymu::NactiHraceSez()
{
    if (!Ses().Data)
        return;
    TCodedList posty;
    Ses().Data->NactiPosty(KodSport, true, posty);
    double od = 0, d = 0;
    Obdobi(od, d);
    const bool sklad = Vyber->currentIndex() == 1;
    const std::vector<TPolozkaSoupisky> polozky = SestavSoupisku(posty, NactiClenySoupisky(Ses(), KodTymu, sklad, od, d), sklad);
    // Remembered before clear() removes the items. The player is selected again if still present;
    // otherwise nothing is chosen. 0 means there was no current item.
    const int vybrany = LHraci->currentItem() ? LHraci->currentItem()->data(Qt::UserRole).toInt() : 0;
    LHraci->clear();
    for (const TPolozkaSoupisky& p : polozky) {
        auto* it = new QListWidgetItem(p.Text, LHraci);
        it->setData(Qt::UserRole, p.Objekt);
        if (p.Objekt < 0)
            it->setFlags(Qt::ItemIsEnabled);   // headings are neither selected nor dragged
        else if (p.Objekt == vybrany)
            LHraci->setCurrentItem(it);
    }
}

// Rebuilds the position tabs for the sport and then loads the transfers once. The first tab has
// code 0 and means all positions; the others keep their position code as tab data. The choice
// always returns to the first tab.
void TOTymu::NactiPostyPrestupu()
{
    {
        QSignalBlocker b(JakyPost);
        Nemen = true;
        while (JakyPost->count() > 0)
            JakyPost->removeTab(0);
        JakyPost->addTab(QStringLiteral("Všichni"));
        JakyPost->setTabData(0, 0);
        TCodedList posty;
        if (Ses().Data)
            Ses().Data->NactiPosty(KodSport, false, posty);
        for (int i = 0; i < posty.count(); ++i) {
            const int t = JakyPost->addTab(posty.Texts[i]);
            JakyPost->setTabData(t, posty.Codes[i]);
        }
        JakyPost->setCurrentIndex(0);
        Nemen = false;
    }
    NactiPrestupy();
}

// Puts the query together from the chosen direction and position, then walks through the result
// once to prepare the texts and bold marks. The parameters are added in the same order as the
// question marks in the SQL.
void TOTymu::NactiPrestupy()
{
    if (!Ses().Data)
        return;
    QPrest.close();
    QPrest.clearSql();
    QPrest.addSql(QStringLiteral("SELECT p.*, h.Prijmeni || ' ' || h.Jmeno AS Hr, h.Narozen FROM Prestupy p, HRACI h"));
    QVariantList par;
    if (DoKlubu->isChecked()) {
        QPrest.addSql(QStringLiteral("WHERE p.KamKod = ?"));
        par << KodTymu;
    } else if (ZKlubu->isChecked()) {
        QPrest.addSql(QStringLiteral("WHERE p.OdKod = ?"));
        par << KodTymu;
    } else {
        // The brackets are necessary: AND binds more tightly than OR, so without them the join on
        // h.Kod would apply only to departures and each arrival would be paired with every player.
        QPrest.addSql(QStringLiteral("WHERE (p.KamKod = ? OR p.OdKod = ?)"));
        par << KodTymu << KodTymu;
    }
    QPrest.addSql(QStringLiteral("AND p.Kod = h.Kod"));
    // Tab 0 and an empty bar (-1) add no condition on the position.
    if (JakyPost->currentIndex() > 0) {
        QPrest.addSql(QStringLiteral("AND h.KPost = ?"));
        par << JakyPost->tabData(JakyPost->currentIndex()).toInt();
    }
    QPrest.addSql(QStringLiteral("ORDER BY p.Zapsano"));
    QPrest.setParams(par);
    // Emptied before the query opens, so a failure leaves no texts from the previous club behind.
    prestTexty_.clear();
    prestTucne_.clear();
    try {
        QPrest.open();
    } catch (const zdb::DbError& e) {
        MessageDlg(e.message(), mtError, {mbOK});
        return;
    }
    for (; !QPrest.eof(); QPrest.next()) {
        const int od = QPrest.field(QStringLiteral("OdKod")).asInt();
        const int kam = QPrest.field(QStringLiteral("KamKod")).asInt();
        QString t;
        // The arrival is tested first, so a record with this club on both sides counts as an
        // arrival. One entry is added for every record, because the grid finds the texts by record
        // number.
        if (kam == KodTymu)
            t = QStringLiteral("Příchod z ") + TeamName(Ses(), od);
        else if (od == KodTymu)
            t = QStringLiteral("Odchod do ") + TeamName(Ses(), kam);
        prestTexty_.push_back(t);
        prestTucne_.push_back(kam == KodTymu);
    }
    QPrest.last();
    MrizkaPrest->setQuery(&QPrest);
    MrizkaPrest->refresh();
    // The records are ordered by Zapsano, so the last one is the latest transfer. Records count
    // from 0: of 5 records, number 4 is made current. An empty result sets nothing.
    if (QPrest.recordCount() > 0)
        MrizkaPrest->setCurrentRecord(QPrest.recordCount() - 1);
}

// Loads the injuries of the players who are now in the club (H.KodTymu), so a player's older
// injuries move with him to a new club. Texts are prepared for each record as in NactiPrestupy.
void TOTymu::NactiZraneni()
{
    if (!Ses().Data)
        return;
    QZran.close();
    QZran.setSql(QStringLiteral("SELECT Z.*, H.Prijmeni, H.Jmeno FROM Zraneni Z, HRACI H"
                                " WHERE H.KodTymu = ? AND Z.Hrac = H.Kod ORDER BY Z.OdKdy"));
    QZran.setParams({KodTymu});
    zranTexty_.clear();
    try {
        QZran.open();
    } catch (const zdb::DbError& e) {
        MessageDlg(e.message(), mtError, {mbOK});
        return;
    }
    for (; !QZran.eof(); QZran.next()) {
        QString t = Ses().Data->VratZran(QZran.field(QStringLiteral("Zraneni")).asInt());
        // The general kind "Jiné" says nothing by itself, so the record's own description replaces
        // it, cut to 200 characters.
        if (t == QStringLiteral("Jiné"))
            t = QZran.field(QStringLiteral("Popis")).asString().left(200);
        zranTexty_.push_back(t);
    }
    QZran.last();
    MrizkaZran->setQuery(&QZran);
    MrizkaZran->refresh();
    if (QZran.recordCount() > 0)
        MrizkaZran->setCurrentRecord(QZran.recordCount() - 1);
}

void TOTymu::TlIntClick()
{
    ShowTeamLinks(KodTymu, TeamName(Ses(), KodTymu), false);
}

void TOTymu::TiskSoupisky()
{
    TiskniSoupisku(true, TeamName(Ses(), KodTymu), KodTymu);
}

// Prints the grid as it is loaded, so the chosen direction and position apply to the print as
// well.
void TOTymu::TiskPrestupu()
{
    SetWaitCursor();
    PrintGrid(*MrizkaPrest, QStringLiteral("Přestupy"), QStringLiteral("Přestupy - ") + TeamName(Ses(), KodTymu), false);
    SetDefaultCursor();
}

// Ignores code 0, which KodHraceRadku returns without a row, and does nothing until the
// OtevriHrace callback is set.
void TOTymu::UkazHrace(int Kod, bool Statistika)
{
    if (Kod > 0 && OtevriHrace)
        OtevriHrace(Kod, Statistika);
}

// Handles keys in the squad list, the end of a choice in the position combo, and dropping players
// on the pitch. True means the event is finished; anything not dealt with goes on to TForm.
bool TOTymu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LHraci && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (LHraciKlavesa(k->key()))
            return true;
    } else if (watched == CBPost) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Enter only moves the focus to the grid. The FocusOut that follows hides the combo
            // and moves to the next column, so leaving by key or by mouse ends in the same code.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                Mrizka->setFocus();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && !CBPost->view()->isVisible()) {
            // Reached only when the drop-down list is closed: opening it also takes the focus from
            // the combo, which must not be hidden then. The cursor moves one column to the right
            // unless it is already in the last one.
            CBPost->hide();
            const int sl = Mrizka->col();
            if (sl >= 0 && sl < Mrizka->gridColCount() - 1)
                Mrizka->setCurrentCell(sl + 1, Mrizka->row());
        }
    } else if (watched == ObrHriste) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* d = static_cast<QDropEvent*>(event);
            // Only players from LHraci are accepted, and only above the lower edge of the picture,
            // because the label may be stretched below it. With a picture 400 pixels high, y = 399
            // is accepted and y = 400 refused.
            const bool ok = d->source() == LHraci && d->position().y() < ObrHriste->pixmap().height();
            if (ok)
                d->acceptProposedAction();
            else
                d->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(event);
            // The dragged player is taken from the list's current item, not from the data of the
            // drag. PustNaHriste decides whether the place is accepted.
            QListWidgetItem* it = LHraci->currentItem();
            if (it && PustNaHriste(it->data(Qt::UserRole).toInt(), d->position().toPoint()))
                d->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            ZobrazHriste();
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

// Registers the TFHrali form along with this one, because the constructor of TOTymu creates it
// through EnsureForm when it does not exist yet.
void RegisterOTymuForm()
{
    RegisterFormFactory(OTymuFormNumber, [] { return new TOTymu; });
    RegisterHraliForm();
}
