// The result-series window: modes, parameters handed to the engine, the grid and the files.
#include "ui/series/SerieVSe.h"

#include "domain/series/SerieSoubor.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/PredTisk.h"
#include "ui/common/StoredProperties.h"
#include "ui/matches/MatchWindows.h"
#include "ui/offer/OfferWindows.h"
#include "ui/tennis/TennisWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int OknoNabidky = 22;

// The constructor loads these values and the destructor saves them from the same list. Each entry
// is an objectName set in the constructor, a dot and the property, so a renamed control must be
// renamed here too.
const QStringList UlozeneVlastnosti = {
    QStringLiteral("MezSouctu.Value"),  QStringLiteral("CBMezSouctu.Checked"), QStringLiteral("CBMinSez.Checked"),
    QStringLiteral("MezSouctuH.Value"), QStringLiteral("CBPoPr.Checked"),      QStringLiteral("KolikDni.Value"),
    QStringLiteral("CBGamy.Checked"),   QStringLiteral("BDoJedne.Checked"),    QStringLiteral("NeChybi.Checked"),
    QStringLiteral("CBDotace.Checked"), QStringLiteral("DotDo.Value"),         QStringLiteral("DotOd.Value"),
    QStringLiteral("BarNastaveni.Visible"), QStringLiteral("CBTenis.Checked"), QStringLiteral("CBViceGolu.Checked")};

// The single-competition variants.
enum Varianta { Aktivace, ZmenaRezimu, TypSerieV, Linie };

QCheckBox* check(const QString& name, const QString& caption, QWidget* parent)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QSpinBox* spin(const QString& name, int lo, int hi, int value, QWidget* parent)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    // The range goes in before the value, because QSpinBox cuts a value to the range in force.
    // With its default range of 0 to 99 the 5000 of DotDo would become 99.
    s->setRange(lo, hi);
    s->setValue(value);
    return s;
}

// Day numbers are the date form of the database and of the counting call; QDate is the form of the
// date boxes. This function and dayOf convert between them.
QDate dateOf(double day)
{
    int y = 0, m = 0, d = 0;
    ztext::decodeDate(day, y, m, d);
    return QDate(y, m, d);
}
int dayOf(const QDate& d) { return static_cast<int>(ztext::encodeDate(d.year(), d.month(), d.day())); }

// The offer window, but only while it is on screen; a hidden one counts as absent. The interface
// is not a QWidget itself, hence the cross cast for the visibility test. Callers must expect
// nullptr.
TTipyNaVikendOkno* nabidka()
{
    auto* n = ExistingFormAs<TTipyNaVikendOkno>(OknoNabidky);
    auto* w = dynamic_cast<QWidget*>(n);
    return w && w->isVisible() ? n : nullptr;
}

}  // namespace

// ---- the grid: a heading click sorts, then the kept team is selected again ----------------

void TSerieStringGrid::headerClicked(int col, GridSortDirection direction)
{
    // The base class goes first: onSorted looks the kept team up row by row and must find the rows
    // in their new order.
    StringGrid::headerClicked(col, direction);
    if (onSorted)
        onSorted(col);
}

// Does from code what a click on a heading does: onCanSort may refuse, onClickSort may change the
// direction, and headerClicked then sorts and reports through onSorted.
void TSerieStringGrid::clickHeader(int col)
{
    bool can = true;
    if (onCanSort)
        onCanSort(col, can);
    if (!can)
        return;
    GridSortDirection dir = GridSortDirection::Ascending;
    // Ascending unless the column is already sorted that way. This is a proposal; the handler
    // called next receives it by reference and can replace it.
    if (col == sortColumn() && sortDirection() == GridSortDirection::Ascending)
        dir = GridSortDirection::Descending;
    if (onClickSort)
        onClickSort(col, dir);
    headerClicked(col, dir);
}

// ---- the radio group -------------------------------------------------------------------------

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent) : QWidget(parent)
{
    auto* box = new QGroupBox(caption, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    auto* l = new QVBoxLayout(box);
    l->setSpacing(1);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        b->setChecked(i == 0);
        buttons_ << b;
        l->addWidget(b);
        // Connected to clicked, which setChecked does not emit, so setItemIndex can check a button
        // without calling itself again.
        connect(b, &QRadioButton::clicked, this, [this, i] { setItemIndex(i); });
    }
}

// Serves both the user's click and code. An index outside the list is ignored, and onClick runs
// when the index really changes, also on a call from code. Handlers in this window that set a
// group themselves therefore detach onClick first.
void TRadioGroup::setItemIndex(int i)
{
    if (i < 0 || i >= buttons_.size())
        return;
    // Compared with index_ and not with the button, because after a user's click the button is
    // already checked.
    const bool changed = i != index_;
    index_ = i;
    buttons_[i]->setChecked(true);
    if (changed && onClick)
        onClick();
}

// ---- the window ------------------------------------------------------------------------------

TFSerieVSe::TFSerieVSe(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FSerieVSe"));
    setCaption(QStringLiteral("Série výsledků"));
    setWindowFlag(Qt::Window, true);
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    auto* left = new QVBoxLayout;
    root->addLayout(left, 1);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* top = new QHBoxLayout(Panel3);
    top->setContentsMargins(0, 0, 0, 0);
    CBRezim = new QComboBox(Panel3);
    CBRezim->setObjectName(QStringLiteral("CBRezim"));
    CBRezim->addItems({QStringLiteral("Série ve vybrané soutěži"), QStringLiteral("Série pro zvolené týmy"),
                       QStringLiteral("Série pro okno s nabídkou"), QStringLiteral("Série z více soutěží")});
    BitBtn1 = new QPushButton(QStringLiteral("Pokaż"), Panel3);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BDoJedne = check(QStringLiteral("BDoJedne"), QStringLiteral("Po rozgrywkach"), Panel3);
    BDoJedne->setChecked(true);
    BDoJedne->setToolTip(QStringLiteral("Rozdělí zápasy jednoho týmu z různých soutěží do samostatných řádků tabulky"));
    CBBilanceSoutezi = check(QStringLiteral("CBBilanceSoutezi"), QStringLiteral("Bilance soutěží"), Panel3);
    CBZeVsech = new QComboBox(Panel3);
    CBZeVsech->setObjectName(QStringLiteral("CBZeVsech"));
    CBZeVsech->addItems({QStringLiteral("Niefiltrować"), QStringLiteral("Wybrany mecz"), QStringLiteral("Gospodarzy\r"),
                         QStringLiteral("Gości"), QStringLiteral("Všechny týmy"), QStringLiteral("Wszystkie rozgrywki")});
    for (QWidget* w : std::initializer_list<QWidget*>{CBRezim, BitBtn1, BDoJedne, CBBilanceSoutezi, CBZeVsech})
        top->addWidget(w);
    top->addStretch();
    left->addWidget(Panel3);

    Mrizka = new TSerieStringGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setColCount(11);
    Mrizka->setRowCount(5);
    Mrizka->setFixedRows(1);
    Mrizka->setFixedCols(1);
    Mrizka->setColWidth(0, 135);
    Mrizka->setColumnFitsText(0);   // team and competition names are never cut
    for (int c = 1; c < 11; ++c)
        Mrizka->setColWidth(c, 42);
    left->addWidget(Mrizka, 1);

    PanGolu = new QWidget(this);
    PanGolu->setObjectName(QStringLiteral("PanGolu"));
    auto* g = new QHBoxLayout(PanGolu);
    g->setContentsMargins(0, 0, 0, 0);
    LGolu = new QLabel(QStringLiteral("Bramki"), PanGolu);
    CBGolu = new QComboBox(PanGolu);
    CBGolu->setObjectName(QStringLiteral("CBGolu"));
    CBGolu->setMaxVisibleItems(15);
    CBGolu->setMinimumWidth(170);
    LMezSouctu = new QLabel(QStringLiteral("Bramek"), PanGolu);
    MezSouctu = spin(QStringLiteral("MezSouctu"), -1, 300, 3, PanGolu);
    MezSouctuH = spin(QStringLiteral("MezSouctuH"), 1, 300, 3, PanGolu);
    BMezSouctu = new QToolButton(PanGolu);
    BMezSouctu->setObjectName(QStringLiteral("BMezSouctu"));
    BMezSouctu->setText(QStringLiteral("OK"));
    CBMezSouctu = check(QStringLiteral("CBMezSouctu"), QStringLiteral("Całe bramki"), PanGolu);
    Cast1 = check(QStringLiteral("Cast1"), QStringLiteral("část"), PanGolu);
    QFont bold = Cast1->font();
    bold.setBold(true);
    Cast1->setFont(bold);
    Cast1->setToolTip(QStringLiteral("Analýzy jen pro výsledek první části zápasu (poločas / třetina / čtvrtina)"));
    JakaCast1 = spin(QStringLiteral("JakaCast1"), 1, 4, 1, PanGolu);
    for (QWidget* w : std::initializer_list<QWidget*>{LGolu, CBGolu, LMezSouctu, MezSouctu, MezSouctuH, BMezSouctu,
                                                      CBMezSouctu, Cast1, JakaCast1})
        g->addWidget(w);
    g->addStretch();
    left->addWidget(PanGolu);

    Stats = new QWidget(this);
    Stats->setObjectName(QStringLiteral("Stats"));
    auto* st = new QVBoxLayout(Stats);
    st->setContentsMargins(0, 0, 0, 0);
    LStats = new QLabel(Stats);
    LStats->setObjectName(QStringLiteral("LStats"));
    LStats->setWordWrap(true);
    LStats->setAlignment(Qt::AlignCenter);
    LStats->setMinimumHeight(52);
    st->addWidget(LStats);
    left->addWidget(Stats);

    PanVice = new QWidget(this);
    PanVice->setObjectName(QStringLiteral("PanVice"));
    auto* pv = new QHBoxLayout(PanVice);
    pv->setContentsMargins(0, 0, 0, 0);
    CBSouv = new QComboBox(PanVice);
    CBSouv->setObjectName(QStringLiteral("CBSouv"));
    CBSouv->setMinimumWidth(200);
    CBSouv->setToolTip(QStringLiteral("Na liście pokażą się tylko zespoły, które grają w wybranych rozgrywkach.\r"
                                      "Wliczone są również spotkania tych zespołów w innych rozgrywkach (pucharów)."));
    BSpocitatSout = new QPushButton(QStringLiteral("Skalkul."), PanVice);
    BSpocitatSout->setObjectName(QStringLiteral("BSpocitatSout"));
    VynechatPohary = check(QStringLiteral("VynechatPohary"), QStringLiteral("Pomiń nieligowe rozgrywki"), PanVice);
    CBTenis = check(QStringLiteral("CBTenis"), QStringLiteral("Tenis"), PanVice);
    BitBtn2 = new QPushButton(QStringLiteral("Zapisać"), PanVice);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BNahraj = new QPushButton(QStringLiteral("Wczytaj"), PanVice);
    BNahraj->setObjectName(QStringLiteral("BNahraj"));
    for (QWidget* w : std::initializer_list<QWidget*>{CBSouv, BSpocitatSout, VynechatPohary, CBTenis, BitBtn2, BNahraj})
        pv->addWidget(w);
    pv->addStretch();
    left->addWidget(PanVice);
    // Hidden until the mode with several competitions is chosen; AktivujRezim and CBRezimChange
    // show it. Its visibility also feeds the counting parameters, so it is more than a matter of
    // layout.
    PanVice->hide();

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedWidth(215);  // room for both whole dates
    auto* r = new QVBoxLayout(Panel2);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(2);
    TypSerie = new TRadioGroup(QStringLiteral("Rodzaj serii"),
                               {QStringLiteral("Wynik meczu"), QStringLiteral("Bramek w meczu"), QStringLiteral("Wstrz. /Otrz. bramkę"),
                                QStringLiteral("Handicapy"), QStringLiteral("Części spotkań"), QStringLiteral("1. vs. 2. część"),
                                QStringLiteral("1. część vs. w sumie"), QStringLiteral("1. lub w sumie"),
                                QStringLiteral("Najdłużsa seria")},
                               Panel2);
    TypSerie->setObjectName(QStringLiteral("TypSerie"));
    Prostredi = new TRadioGroup(QStringLiteral("Środowisko"),
                                {QStringLiteral("W sumie"), QStringLiteral("U siebie"), QStringLiteral("Na wyj.")}, Panel2);
    Prostredi->setObjectName(QStringLiteral("Prostredi"));
    CoZobrazit = new TRadioGroup(QStringLiteral("Co pokazać"), {QStringLiteral("Ilość"), QStringLiteral("Serie")}, Panel2);
    CoZobrazit->setObjectName(QStringLiteral("CoZobrazit"));
    Procenta = check(QStringLiteral("Procenta"), QStringLiteral("Procenta"), Panel2);
    RadMax = check(QStringLiteral("RadMax"), QStringLiteral("Ustawiać według maks."), Panel2);
    // RadMax and Procenta trade places: RadMax belongs to the series view, Procenta to the counts.
    // CoZobrazitClick and TypSerieClick switch them.
    RadMax->hide();
    CBGamy = check(QStringLiteral("CBGamy"), QStringLiteral("Gamy"), Panel2);
    CBGamy->setChecked(true);
    CBGamy->hide();
    ProcCelk = check(QStringLiteral("ProcCelk"), QStringLiteral("Procenta w sumie"), Panel2);
    ProcCelk->hide();
    LCastZapasu = new QLabel(QStringLiteral("Część spotkania"), Panel2);
    CastZapasu = spin(QStringLiteral("CastZapasu"), 1, 6, 1, Panel2);
    // Shown for series type 4 alone, by TypSerieClick.
    LCastZapasu->hide();
    CastZapasu->hide();
    CBPoPr = check(QStringLiteral("CBPoPr"), QStringLiteral("Po dogrywce"), Panel2);
    CBViceGolu = check(QStringLiteral("CBViceGolu"), QStringLiteral("Součet gólů v poloč."), Panel2);
    CBViceGolu->setToolTip(QStringLiteral("Zda se má počítat, kdy padlo celkem více gólů:\n- zda v prvním poločase,\n"
                                          "- gólů bylo stejně v obou poločasech,\n- nebo ve druhém poločase."));
    CBViceGolu->hide();
    CBMinSez = check(QStringLiteral("CBMinSez"), QStringLiteral("Ostatni sezon"), Panel2);
    DatO = new QDateEdit(Panel2);
    DatO->setObjectName(QStringLiteral("DatO"));
    DatO->setCalendarPopup(true);
    DatO->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    TXTPomlcka = new QLabel(QStringLiteral("-"), Panel2);
    DatD = new QDateEdit(Panel2);
    DatD->setObjectName(QStringLiteral("DatD"));
    DatD->setCalendarPopup(true);
    DatD->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    TXTKolikDni = new QLabel(QStringLiteral("Kdy"), Panel2);
    KolikDni = spin(QStringLiteral("KolikDni"), 10, 365, 150, Panel2);
    // The number of days back takes the place of the two dates when several competitions are
    // counted.
    TXTKolikDni->hide();
    KolikDni->hide();
    NeChybi = check(QStringLiteral("NeChybi"), QStringLiteral("Pomiń, gdzie brakuje"), Panel2);
    r->addWidget(TypSerie);
    r->addWidget(Prostredi);
    r->addWidget(CoZobrazit);
    for (QWidget* w : std::initializer_list<QWidget*>{Procenta, RadMax, CBGamy, ProcCelk})
        r->addWidget(w);
    auto* cz = new QHBoxLayout;
    cz->addWidget(LCastZapasu);
    cz->addWidget(CastZapasu);
    r->addLayout(cz);
    r->addWidget(CBPoPr);
    r->addWidget(CBViceGolu);
    r->addWidget(CBMinSez);
    auto* dates = new QHBoxLayout;
    dates->addWidget(DatO);
    dates->addWidget(TXTPomlcka);
    dates->addWidget(DatD);
    dates->addWidget(TXTKolikDni);
    dates->addWidget(KolikDni);
    r->addLayout(dates);
    r->addWidget(NeChybi);
    r->addStretch();
    root->addWidget(Panel2);

    // A separate tool window whose parent is this form: Qt deletes it with the form, while showing
    // and hiding it is done explicitly in CBRezimChange, CBTenisClick, Zobraz and FormClose.
    BarNastaveni = new QWidget(this, Qt::Tool);
    BarNastaveni->setObjectName(QStringLiteral("BarNastaveni"));
    BarNastaveni->setWindowTitle(QStringLiteral("Ustaw dla serii w tenisie"));
    auto* bn = new QVBoxLayout(BarNastaveni);
    CBNastaveni = new QListWidget(BarNastaveni);
    CBNastaveni->setObjectName(QStringLiteral("CBNastaveni"));
    // The order is a contract: FormCreate ticks these items from the settings by index, and
    // Parametry hands them to the counting by the same index. A new or moved item needs changes in
    // both.
    for (const char* t : {"Ceglasta", "Twarda", "Hala", "Trawa", "Kvalifikace", "Hlavní soutěže", "Gry pojed.", "Deble"}) {
        auto* it = new QListWidgetItem(QString::fromUtf8(t), CBNastaveni);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    bn->addWidget(CBNastaveni);
    auto* dot = new QHBoxLayout;
    CBDotace = check(QStringLiteral("CBDotace"), QStringLiteral("Pula nagród w turnieju od"), BarNastaveni);
    DotOd = spin(QStringLiteral("DotOd"), 8, 9999, 100, BarNastaveni);
    DotDo = spin(QStringLiteral("DotDo"), 8, 9999, 5000, BarNastaveni);
    dot->addWidget(CBDotace);
    dot->addWidget(DotOd);
    dot->addWidget(new QLabel(QStringLiteral("do"), BarNastaveni));
    dot->addWidget(DotDo);
    bn->addLayout(dot);
    BarNastaveni->hide();

    resize(1000, 640);

    // Grid handlers.
    Mrizka->onGetAlignment = [](int, int col, Qt::Alignment& a) {
        if (col >= 1)
            a = Qt::AlignHCenter | Qt::AlignVCenter;
    };
    // Custom sends a column to onCustomCompare below, Automatic leaves it to the grid. Names in
    // column 0 are Custom. In the series view column 1 stays Automatic and later columns are
    // Custom, except for type 8, where column 1 is Custom as well. Counts are Automatic until
    // Procenta is ticked.
    Mrizka->onGetFormat = [this](int col, GridSortFormat& f) {
        const bool serie = CoZobrazit->itemIndex() == 1;
        if ((TypSerie->itemIndex() == 8 && col > 0) || (serie && col > 1) || (!serie && Procenta->isChecked()) || col == 0)
            f = GridSortFormat::Custom;
        else
            f = GridSortFormat::Automatic;
    };
    // RadMax is read at the moment of comparing, so its click handler needs no more than Zobraz,
    // which sorts the grid again.
    Mrizka->onCustomCompare = [this](const QString& a, const QString& b, int& res) {
        res = SerieSrovnej(a, b, RadMax->isChecked());
    };
    Mrizka->onGetCellColor = [this](int row, int col, GridCell& cell) {
        if (row == 0 || col == 0) {
            cell.fontColor = QColor(255, 255, 255);
            return;
        }
        // Data cells: black on the grid's own cell colour.
        cell.fontColor = QColor(0, 0, 0);
        if (row == Mrizka->row())
            cell.background = QColor(165, 185, 217);
    };
    Mrizka->onGetCellGradient = [this](int row, int col, GridCell& cell) {
        if (row < 1 || col < 1)
            return;
        if (row == Mrizka->row()) {
            cell.gradientFrom = cell.mirrorFrom = QColor(182, 202, 234);
            cell.gradientTo = cell.mirrorTo = QColor(165, 185, 217);
        } else {
            GradientRadku(cell, false);
        }
    };
    Mrizka->onGridHint = [this](int row, int col, QString& hint) { MrizkaGridHint(row, col, hint); };
    Mrizka->onDblClickCell = [this](int, int) { MrizkaDblClick(); };

    // The activated signal comes from the user's choice and not from setCurrentIndex, so code that
    // selects an item must do the handler's work itself, as ZvolZeVsech does.
    connect(CBRezim, &QComboBox::activated, this, [this] { CBRezimChange(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BDoJedne, &QCheckBox::clicked, this, [this] { BDoJedneClick(); });
    // Here toggled is used instead of clicked, so unticking the box from code, as SkryjDoJedne
    // does, also redraws the grid.
    connect(CBBilanceSoutezi, &QCheckBox::toggled, this, [this] { CBBilanceSouteziClick(); });
    connect(CBZeVsech, &QComboBox::activated, this, [this] { CBZeVsechChange(); });
    connect(CBGolu, &QComboBox::activated, this, [this] { CBGoluChange(); });
    connect(BMezSouctu, &QToolButton::clicked, this, [this] { BMezSouctuClick(BMezSouctu); });
    connect(CBMezSouctu, &QCheckBox::clicked, this, [this] { Zobraz(); });
    connect(Cast1, &QCheckBox::toggled, this, [this] { Cast1Click(); });
    connect(JakaCast1, &QSpinBox::valueChanged, this, [this] { Cast1Click(); });
    TypSerie->onClick = [this] { TypSerieClick(TypSerie); };
    Prostredi->onClick = [this] { ProstrediClick(); };
    CoZobrazit->onClick = [this] { CoZobrazitClick(); };
    for (QCheckBox* c : {Procenta, ProcCelk, RadMax})
        connect(c, &QCheckBox::clicked, this, [this] { Zobraz(); });
    connect(CBGamy, &QCheckBox::clicked, this, [this] { CBGamyClick(); });
    connect(CastZapasu, &QSpinBox::valueChanged, this, [this] { CastZapasuChange(); });
    connect(KolikDni, &QSpinBox::valueChanged, this, [this] { CastZapasuChange(); });
    connect(CBPoPr, &QCheckBox::clicked, this, [this] { CBPoPrClick(); });
    connect(CBViceGolu, &QCheckBox::clicked, this, [this] { CBViceGoluClick(); });
    connect(CBMinSez, &QCheckBox::clicked, this, [this] { CBMinSezClick(); });
    // A changed date is only noted here. The new count waits for editingFinished and DatOExit, so
    // typing a date does not start a count at each keystroke.
    connect(DatO, &QDateEdit::dateChanged, this, [this] { ZmenaDat = true; });
    connect(DatD, &QDateEdit::dateChanged, this, [this] { ZmenaDat = true; });
    connect(DatO, &QDateEdit::editingFinished, this, [this] { DatOExit(); });
    connect(DatD, &QDateEdit::editingFinished, this, [this] { DatOExit(); });
    connect(NeChybi, &QCheckBox::clicked, this, [this] { NeChybiClick(); });
    connect(BSpocitatSout, &QPushButton::clicked, this, [this] { BSpocitatSoutClick(); });
    connect(CBTenis, &QCheckBox::clicked, this, [this] { CBTenisClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BNahraj, &QPushButton::clicked, this, [this] { BNahrajClick(); });
    // Runs before the rows move, while the current row still shows which team was selected;
    // onSorted selects that team again.
    Mrizka->onCanSort = [this](int, bool& can) {
        MPredTym = Mrizka->row() >= 1 ? Mrizka->cells(0, Mrizka->row()) : QString();
        can = true;
    };
    // A newly clicked data column starts descending, so the highest values come first, and the
    // name column starts ascending. For example, the first click on column 3 gives descending; on
    // the second click clickHeader proposes ascending and the column equals posledniSloupec_, so
    // the proposal stands.
    Mrizka->onClickSort = [this](int col, GridSortDirection& dir) {
        if (col != posledniSloupec_)
            dir = col == 0 ? GridSortDirection::Ascending : GridSortDirection::Descending;
        posledniSloupec_ = col;
    };
    Mrizka->onSorted = [this](int) { vyberPredTym(); };

    // Both counting paths, spocitej for one competition and BSpocitatSoutClick for several, go
    // through this callable; a replacement takes effect in both. The data module is fetched at the
    // time of the call, not when the window is built.
    Pocitej = [](const TSerieParams& p, const TSerieVolani& v) {
        return Ses().RequireData().SpoctiVyslSouteze(p, v.JakaPrvniCast, v.PrvniCast, v.JednaSoutez, v.KodSouteze,
                                                      v.MezGolu, v.MezGoluH, v.MinulaSezona, v.OdDat, v.DoDat,
                                                      v.JenHand, v.ProdlJakoRemiza, v.NeNeLigy, v.Gamy);
    };
    FormCreate();
    LoadStoredProperties(*this, IniFile(FormStorageFile()), objectName(), UlozeneVlastnosti);
    // Both boxes start hidden until a mode shows them. For BDoJedne this matters beyond the look:
    // soutezeZvlast counts its tick only while it is visible.
    CBBilanceSoutezi->setVisible(false);
    BDoJedne->setVisible(false);
}

TFSerieVSe::~TFSerieVSe()
{
    // The controls are stored when the window is destroyed, not when it is closed. A window that
    // FormClose merely hides keeps its state in the controls themselves.
    IniFile ini(FormStorageFile());
    SaveStoredProperties(*this, ini, objectName(), UlozeneVlastnosti);
    ini.save();
}

// Tells whether a control would show once the window itself is shown. Plain isVisible would be
// false for everything before show(), yet the controls are prepared and read earlier than that. A
// control inside a hidden panel counts as hidden.
bool TFSerieVSe::visible(QWidget* w) const { return w->isVisibleTo(const_cast<TFSerieVSe*>(this)); }

void TFSerieVSe::FormCreate()
{
    DvaTymy = false;
    // No competition has been counted yet, so the first FormActivate finds a difference from
    // Soutez and does its full work.
    MinSout = -1;
    const TNastaveni& n = Ses().Settings;
    // Same order as the items of CBNastaveni.
    const bool v[8] = {n.SerAnt, n.SerTvr, n.SerHal, n.SerTra, n.SerKva, n.SerHla, n.SerDvo, n.SerCty};
    for (int i = 0; i < 8; ++i)
        CBNastaveni->item(i)->setCheckState(v[i] ? Qt::Checked : Qt::Unchecked);
}

void TFSerieVSe::UkazPopiskyMezSouctu(bool Ukazat)
{
    LMezSouctu->setVisible(Ukazat);
    MezSouctu->setVisible(Ukazat);
}

void TFSerieVSe::SkryjDoJedne()
{
    BDoJedne->setVisible(false);
    CBBilanceSoutezi->setChecked(false);
    CBBilanceSoutezi->setVisible(false);
}

int TFSerieVSe::hlavniSoutez() const { return Ses().Choice.AktualniSoutez(); }

// The sport of the main window's competition. With no competition chosen there, a code of 0 or
// less, the window's own Sport is used.
int TFSerieVSe::hlavniSport() const
{
    const int s = hlavniSoutez();
    return s > 0 ? CompetitionSport(Ses(), s) : Sport;
}

// Brings the controls in line with Rezim, which the opener has set. It counts nothing; the count
// follows in FormActivate. The fields Rezim, DvaTymy and Soutez must be filled before the call.
void TFSerieVSe::AktivujRezim()
{
    Prostredi->setVisible(!DvaTymy);
    Stats->setVisible(!DvaTymy);
    const QSignalBlocker b(CBRezim);
    // Rezim n selects item n - 1 of CBRezim. Mode 1 also replaces Soutez by the main window's
    // competition, whatever the opener put there.
    switch (Rezim) {
    case 1:
        Soutez = hlavniSoutez();
        CBRezim->setCurrentIndex(0);
        break;
    case 2:
        CBRezim->setCurrentIndex(1);
        break;
    case 3:
        CBRezim->setCurrentIndex(2);
        DvaTymy = CBZeVsech->currentIndex() == 1;
        break;
    case 4:
        CBRezim->setCurrentIndex(3);
        break;
    default:
        break;
    }
    // Taken from the box and not from Rezim, so a Rezim outside 1 to 4 keeps the layout of the
    // item already selected.
    const bool vice = CBRezim->currentIndex() == 3;
    PanVice->setVisible(vice);
    TXTKolikDni->setVisible(vice);
    KolikDni->setVisible(vice);
    for (QWidget* w : std::initializer_list<QWidget*>{DatO, TXTPomlcka, DatD, CBMinSez})
        w->setVisible(!vice);
    BDoJedne->setVisible(vice);
    CBBilanceSoutezi->setVisible(vice && BDoJedne->isChecked());
}

// Runs on showing, ahead of the FormActivate call in OtevriSerie. Clearing Smazano says that the
// counts are not limited to one series type.
void TFSerieVSe::FormShow()
{
    barvyZondal();
    Smazano = false;
    NactiSouvisejici();
}

void TFSerieVSe::barvyZondal()
{
    if (!Ses().Settings.BarvyZondal)
        return;
    GridLookColors& l = Mrizka->look();
    l.fixedColor = l.fixedGradientFrom = l.fixedGradientTo = QColor(51, 51, 51);
    l.fixedFontColor = QColor(255, 255, 255);
    l.selectionColor = QColor(204, 255, 51);
    l.selectionTextColor = QColor(0, 102, 0);
    QPalette p = Mrizka->palette();
    p.setColor(QPalette::Base, QColor(167, 222, 50));
    Mrizka->setPalette(p);
    Mrizka->applyLook();
}

// The handler receives row and column, while cells() and objects() take the column first. A
// heading's hint is its own full text, which helps where the narrow column cuts it.
void TFSerieVSe::MrizkaGridHint(int row, int col, QString& hint)
{
    hint.clear();
    if (row == 0) {
        hint = Mrizka->cells(col, 0);
        return;
    }
    // Further hints belong to the name column in the mode with several competitions, where the
    // name alone does not tell the competition. At least two columns are needed, because the
    // competition code is kept as the object of column 1.
    if (col != 0 || row >= Mrizka->rowCount() || CBRezim->currentIndex() != 3 || Mrizka->colCount() < 2)
        return;
    Session& S = Ses();
    const int tym = int(Mrizka->objects(0, row));
    const int soutez = int(Mrizka->objects(1, row));
    if (CBBilanceSoutezi->isChecked()) {
        hint = CompetitionName(S, soutez);
        return;
    }
    // The carriage return of the hint is a line break here.
    hint = TeamName(S, tym) + QStringLiteral("   (") + GroupingName(S, TeamGrouping(S, tym)) + QStringLiteral(")\n... ")
           + CompetitionName(S, soutez);
}

// Fills CBSouv with the competition groups of the main window's sport. The item data holds the
// group code, which BSpocitatSoutClick and JmenoSouboru read back. With the database closed the
// list still gets its sport entry.
void TFSerieVSe::NactiSouvisejici()
{
    CBSouv->clear();
    const int sport = hlavniSport();
    QList<QPair<QString, int>> items;
    if (Ses().Data && Ses().Data->DBZon.isOpen()) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Nazev, Kod FROM SeznPod WHERE Sport = ?"));
        q.setParams({sport});
        q.open();
        for (q.first(); !q.eof(); q.next())
            items.append({q.field(QStringLiteral("Nazev")).asString(), q.field(QStringLiteral("Kod")).asInt()});
    }
    // Code 0 is no group: this entry stands for the sport as a whole.
    items.append({QStringLiteral("--- ") + SportName(Ses(), sport) + QStringLiteral(" ---"), 0});
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    for (const auto& [t, k] : items)
        CBSouv->addItem(t, k);
    CBSouv->setCurrentIndex(0);
}

// The central step of the window: it counts and redraws when the competition differs from the last
// one counted. MinSout holds the competition of the last count, MinSoutez the one the dates were
// set for. Handlers force work by zeroing them: MinSout alone recounts with the user's dates, both
// together also reset the dates. Without a change the grid is left alone, so returning to the
// window costs no count.
void TFSerieVSe::FormActivate()
{
    ApplyGridLook(*Mrizka);
    // Repeated after ApplyGridLook so that the special colours are applied on top of the general
    // look.
    barvyZondal();
    const int hs = hlavniSport();
    CBGamy->setVisible(hs == 303 || hs == 306);
    CBZeVsech->setVisible(CBRezim->currentIndex() == 2 && nabidka());
    if (MinSout != Soutez) {
        VyplnGoly();
        MinSout = Soutez;
        UkazMezSouctu();
        // The dates are reset for a new competition only. When DatOExit asks for a recount,
        // MinSoutez still equals Soutez and the dates just typed survive.
        if (MinSoutez != Soutez)
            nastavData();
        // Several competitions are counted only by "Skalkul." (or loaded from a file).
        if (CBRezim->currentIndex() != 3) {
            spocitej(Aktivace);
            Zobraz();
        }
    }
    MinSoutez = Soutez;
}

// Sets the period from the first match of the competition to today.
void TFSerieVSe::nastavData()
{
    const QDate today = ztext::clockNow().date();
    // The limits are widened before the date is set, because QDateEdit does not accept a date
    // outside them. They are only ever moved outwards, so a date already in the box stays valid.
    DatD->setMaximumDate(std::max(DatD->maximumDate(), today));
    DatO->setMaximumDate(std::max(DatO->maximumDate(), today));
    DatD->setDate(today);
    // With CBMinSez ticked the period starts at the first match of the previous season, if there
    // is one, and so covers both seasons.
    const int kod = CBMinSez->isChecked() && minulaSezona() > 0 ? minulaSezona() : Soutez;
    double first = 0;
    if (Ses().Data && Ses().Data->DBZon.isOpen())
        first = Ses().Data->DBZon.scalar(QStringLiteral("SELECT MIN(Datum) FROM Zapasy WHERE Soutez = ?"), {kod}).toDouble();
    // A competition without matches gives no first day; the start date then stays as it was.
    if (first > 0) {
        DatO->setMinimumDate(std::min(DatO->minimumDate(), dateOf(first)));
        DatD->setMinimumDate(std::min(DatD->minimumDate(), dateOf(first)));
        DatO->setDate(dateOf(first));
    }
    // The setDate calls above have raised this flag through dateChanged. Left set, it would make
    // DatOExit recount when the user merely leaves a date box.
    ZmenaDat = false;
}

// The code of the same league and competition one season earlier, or 0 when the database is
// closed, no competition is chosen, or no such season exists. It runs a query on each call.
int TFSerieVSe::minulaSezona() const
{
    if (!Ses().Data || !Ses().Data->DBZon.isOpen() || Soutez <= 0)
        return 0;
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT Liga, Sout, Sezona FROM Souteze WHERE \"Kod souteze\" = ?"));
    q.setParams({Soutez});
    q.open();
    if (q.isEmpty())
        return 0;
    const int k = CompetitionSeasonCode(Ses(), q.field(QStringLiteral("Liga")).asInt(), q.field(QStringLiteral("Sout")).asInt(),
                                        q.field(QStringLiteral("Sezona")).asInt() - 1);
    return k > 0 ? k : 0;
}

// Remembers the chosen line for VyplnGoly. A hidden CBGolu is skipped, since its index is then not
// a choice in use. FormClose calls this as well.
void TFSerieVSe::FormDeactivate()
{
    if (visible(CBGolu))
        Ses().Settings.LupaMinSelect = CBGolu->currentIndex();
}

// Closing drops the counted results but not necessarily the window: UvolnitOkna decides between
// freeing and hiding it. The line choice is saved first, while CBGolu can still be read.
void TFSerieVSe::FormClose(TCloseAction& action)
{
    FormDeactivate();
    Session& S = Ses();
    try {
        delete S.TeamSeriesList;
    } catch (...) {
    }
    // Both lists belong to the Session and are tested for null elsewhere, for example in Zobraz,
    // so the pointers must not outlive the objects.
    S.TeamSeriesList = nullptr;
    try {
        delete S.CompetitionSeriesList;
    } catch (...) {
    }
    S.CompetitionSeriesList = nullptr;
    // A hidden window opened again on the same competition must count again, because its results
    // are gone.
    MinSout = -1;
    BarNastaveni->hide();
    if (S.Settings.UvolnitOkna) {
        action = caFree;
        // The registry must forget a window that is about to be freed; otherwise a later opener
        // would be handed the old pointer.
        OdznacFormular(SerieVSeFormNumber);
    } else {
        action = caHide;
    }
}

// Whether a team has separate rows for its competitions. TTymSerie is built with this value and
// JeTamTym searches with it, so both must see the same setting; BDoJedneClick therefore discards
// the lists when it changes.
bool TFSerieVSe::soutezeZvlast() const { return BDoJedne->isChecked() && visible(BDoJedne); }

// The state of the controls as plain values, so the counting does not depend on the widgets. Tick
// and visibility of BDoJedne go separately.
TSerieParams TFSerieVSe::Parametry() const
{
    TSerieParams p;
    p.BDoJedneChecked = BDoJedne->isChecked();
    p.BDoJedneVisible = visible(BDoJedne);
    p.CBRezim = CBRezim->currentIndex();
    p.CBZeVsech = CBZeVsech->currentIndex();
    p.CBZeVsechVisible = visible(CBZeVsech);
    p.CBSouv = CBSouv->currentIndex();
    p.DvaTymy = DvaTymy;
    p.Tym1 = Tym1;
    p.Tym2 = Tym2;
    p.Sport = Sport;
    // Worked out from the controls that govern the tool window and not from the tool window
    // itself, which may not be shown yet when the first count runs.
    p.BarNastaveniVisible = PanVice->isVisibleTo(const_cast<TFSerieVSe*>(this)) && CBTenis->isChecked();
    for (int i = 0; i < 8; ++i)
        p.CBNastaveni[i] = CBNastaveni->item(i)->checkState() == Qt::Checked;
    p.CBDotace = CBDotace->isChecked();
    p.DotOd = DotOd->value();
    p.DotDo = DotDo->value();
    p.CBViceGolu = CBViceGolu->isChecked();
    p.SoutezeKodSport = hlavniSport();
    return p;
}

// Counts the series of one competition; each caller follows with Zobraz. The variant names the
// occasion and changes details: the default limit, the previous season, the handicap restriction
// and the emptying of the table. Several competitions go through BSpocitatSoutClick instead.
void TFSerieVSe::spocitej(int variant, QObject* Sender)
{
    const int typ = TypSerie->itemIndex();
    TSerieVolani v;
    v.JednaSoutez = true;
    v.KodSouteze = Soutez;
    v.MezGoluH = MezSouctuH->value();
    v.OdDat = dayOf(DatO->date());
    v.DoDat = dayOf(DatD->date());
    // True unless CBPoPr is both shown and ticked. A tick left in a hidden box has no effect, as
    // with CBGamy and VynechatPohary.
    v.ProdlJakoRemiza = !(visible(CBPoPr) && CBPoPr->isChecked());
    v.NeNeLigy = visible(PanVice) && VynechatPohary->isChecked();
    v.Gamy = CBGamy->isChecked() && visible(CBGamy);
    v.PrvniCast = Cast1->isChecked();
    v.JakaPrvniCast = JakaCast1->value();
    // The limit in MezSouctu counts only while its label is shown. A value of 5 is passed as 5
    // when visible; when hidden, the variant Linie passes 0 and the others pass 3.
    v.MezGolu = visible(LMezSouctu) ? MezSouctu->value() : (variant == Linie ? 0 : 3);
    v.MinulaSezona = variant == Aktivace && !CBMinSez->isChecked() ? 0 : minulaSezona();
    // Type 3 asks for the handicap count alone, which is why its callers mark the table with
    // Smazano. A change of Cast1 concerns the other counts too, so it gets the full pass.
    v.JenHand = typ == 3 && !(variant == TypSerieV && Sender == Cast1);
    // A change of mode starts from an empty table, so that rows of the former mode do not remain
    // beside the new ones.
    if (variant == ZmenaRezimu && Ses().TeamSeriesList)
        Ses().TeamSeriesList->EmptyTable();
    Ses().RequireData().SerieSport = Sport;
    SetWaitCursor();
    const TSerieVysledek r = Pocitej(Parametry(), v);
    SetDefaultCursor();
    // A negative value means that the counting gives no number of days. Setting a different one
    // emits valueChanged and so redraws the grid through CastZapasuChange.
    if (r.KolikDni >= 0)
        KolikDni->setValue(r.KolikDni);
    if (!r.Caption.isEmpty())
        setCaption(r.Caption);
}

// The user's choice of mode. Besides switching the controls, as AktivujRezim does for an opener,
// it counts at once, except for several competitions.
void TFSerieVSe::CBRezimChange()
{
    const int i = CBRezim->currentIndex();
    if (i == 0)
        DvaTymy = false;
    else if (i == 1)
        DvaTymy = true;
    else if (i == 2) {
        DvaTymy = CBZeVsech->currentIndex() == 1;
        // Makes the next FormActivate count again, whichever competition the offer's match brings.
        MinSout = 0;
        if (TTipyNaVikendOkno* n = ExistingFormAs<TTipyNaVikendOkno>(OknoNabidky)) {
            // Column 28 of the offer's grid holds the match code, and 0 means no usable row. Only
            // a match that is found replaces the competition, the sport and both teams; otherwise
            // the former ones stay.
            const int zapas = static_cast<int>(n->CisloVMrizce(28));
            if (zapas > 0 && Ses().RequireData().JdiNaZapas(zapas)) {
                zdb::Table& z = Ses().Data->TabZapasy;
                Soutez = z.field(QStringLiteral("Soutez")).asInt();
                Sport = CompetitionSport(Ses(), Soutez);
                Tym1 = z.field(QStringLiteral("KodDom")).asInt();
                Tym2 = z.field(QStringLiteral("KodHos")).asInt();
            }
            const QSignalBlocker b(CBZeVsech);
            CBZeVsech->setCurrentIndex(1);
        }
    }
    const bool vice = i == 3;
    BDoJedne->setVisible(vice);
    const bool bil = vice && BDoJedne->isChecked();
    if (!bil)
        CBBilanceSoutezi->setChecked(false);
    CBBilanceSoutezi->setVisible(bil);
    CoZobrazit->setEnabled(!CBBilanceSoutezi->isChecked());
    PanVice->setVisible(vice);
    BarNastaveni->setVisible(vice && CBTenis->isChecked());
    TXTKolikDni->setVisible(vice);
    KolikDni->setVisible(vice);
    for (QWidget* w : std::initializer_list<QWidget*>{DatO, TXTPomlcka, DatD, CBMinSez})
        w->setVisible(!vice);
    // The choice among the offer's teams makes sense only with the offer window on screen.
    CBZeVsech->setVisible(i == 2 && nabidka());
    Prostredi->setVisible(!DvaTymy);
    Stats->setVisible(!DvaTymy);
    // Several competitions wait for BSpocitatSoutClick or a loaded file; the grid keeps its former
    // content until then.
    if (vice)
        return;
    spocitej(ZmenaRezimu);
    Zobraz();
}

// Reacts to a change of series type and also serves CBGamy, Cast1 and NeChybi, told apart by
// Sender. It settles combinations that do not go together, adjusts the controls, recounts if the
// table does not suffice and redraws.
void TFSerieVSe::TypSerieClick(QObject* Sender)
{
    int typ = TypSerie->itemIndex();
    // Cast1 applies to types 1 to 3. It is unticked with its signals blocked, since toggled would
    // lead through Cast1Click back into this method.
    if ((typ == 0 || typ > 3) && Cast1->isChecked()) {
        const QSignalBlocker b(Cast1);
        Cast1->setChecked(false);
    }
    // The longest series cannot be shown per competition, so with CBBilanceSoutezi ticked type 8
    // falls back to type 0.
    if (typ == 8 && CBBilanceSoutezi->isChecked()) {
        TypSerie->onClick = nullptr;
        TypSerie->setItemIndex(0);
        TypSerie->onClick = [this] { TypSerieClick(TypSerie); };
        typ = 0;
    }
    // Type 8 has no view by counts and moves on to the series view.
    if (typ == 8 && CoZobrazit->itemIndex() == 0) {
        // With onClick detached, CoZobrazitClick does not run, so its exchange of Procenta and
        // RadMax is done here by hand. The redraw comes once, at the end.
        const auto h = CoZobrazit->onClick;
        CoZobrazit->onClick = nullptr;
        CoZobrazit->setItemIndex(1);
        CoZobrazit->onClick = h;
        Procenta->setVisible(false);
        RadMax->setVisible(true);
    }
    // Must precede UkazMezSouctu, which may hide CBGolu; a hidden box would no longer be saved.
    if (visible(CBGolu))
        Ses().Settings.LupaMinSelect = CBGolu->currentIndex();
    UkazMezSouctu();
    CBViceGolu->setVisible(typ == 5);
    ProcCelk->setVisible((typ == 5 && !CBViceGolu->isChecked()) || typ == 6);
    CastZapasu->setVisible(typ == 4);
    LCastZapasu->setVisible(typ == 4);
    // Smazano means that the table does not hold full counts for the other types. Choosing type 3
    // counts handicaps and sets it; going on to type 1 recounts in full and clears it; from there
    // type 2 needs only a redraw.
    if (typ == 3 || Smazano) {
        if (CBRezim->currentIndex() == 3) {
            BSpocitatSoutClick();
        } else {
            spocitej(TypSerieV, Sender);
            Smazano = typ == 3;
        }
    } else {
        Smazano = false;
    }
    Zobraz();
    // After Zobraz, which would restore the former sorting. The longest series come to the top.
    if (typ == 8)
        Mrizka->sortByColumn(1, GridSortDirection::Descending);
}

// Nezobrazuj lets code change the place without a redraw.
void TFSerieVSe::ProstrediClick()
{
    if (!Nezobrazuj)
        Zobraz();
}

// Keeps the view and the series type compatible. Both setItemIndex calls would run the click
// handlers, so these are detached meanwhile and one Zobraz ends the method.
void TFSerieVSe::CoZobrazitClick()
{
    const auto h = CoZobrazit->onClick;
    CoZobrazit->onClick = nullptr;
    // The balance of competitions is shown as counts, and type 8 gives way to it. This comes
    // before the next test: with the type already back at 0, that test no longer forces the series
    // view.
    if (CBBilanceSoutezi->isChecked()) {
        CoZobrazit->setItemIndex(0);
        if (TypSerie->itemIndex() == 8) {
            const auto t = TypSerie->onClick;
            TypSerie->onClick = nullptr;
            TypSerie->setItemIndex(0);
            TypSerie->onClick = t;
        }
    }
    if (TypSerie->itemIndex() == 8 && CoZobrazit->itemIndex() == 0)
        CoZobrazit->setItemIndex(1);
    CoZobrazit->onClick = h;
    Procenta->setVisible(CoZobrazit->itemIndex() == 0);
    RadMax->setVisible(CoZobrazit->itemIndex() == 1);
    Zobraz();
}

// The part of the match is chosen from results already counted, so a redraw is enough. KolikDni is
// connected here too; its new value enters the count at the next BSpocitatSoutClick.
void TFSerieVSe::CastZapasuChange()
{
    Zobraz();
    CastZapasu->setToolTip(CastZapasu->value() >= 5 ? QStringLiteral("Poločasy") : QString());
}

// Shows the limit controls that fit the series type. This is also input to the count: spocitej
// takes the limit from MezSouctu only if LMezSouctu is visible.
void TFSerieVSe::UkazMezSouctu()
{
    const int typ = TypSerie->itemIndex();
    const bool h = typ >= 1 && typ <= 3;
    LMezSouctu->setVisible(h);
    // The panel must be switched before the visible() tests below, which report a control in a
    // hidden panel as hidden.
    PanGolu->setVisible(h);
    CBGolu->setVisible(typ == 1);
    LGolu->setVisible(typ == 1);
    MezSouctu->setVisible(typ == 1);
    MezSouctuH->setVisible(typ == 3);
    // The first item of CBGolu is the one with the user's own limit; the other lines bring theirs
    // along, and the spin box goes away.
    if (CBGolu->currentIndex() != 0)
        MezSouctu->setVisible(false);
    // Type 1 with item 0 shows the label, MezSouctu and the OK button. Type 1 with item 2 hides
    // these three. Type 3 shows the label and the button with MezSouctuH.
    LMezSouctu->setVisible((visible(MezSouctu) && CBGolu->currentIndex() == 0) || typ == 3);
    CBMezSouctu->setVisible(typ == 1);
    BMezSouctu->setVisible(visible(MezSouctu) || visible(MezSouctuH));
}

void TFSerieVSe::hlidejMez()
{
    // Lowered once more after raising: a range whose bounds crossed still ends at the top.
    if (MezSouctu->value() > MezSouctu->maximum())
        MezSouctu->setValue(MezSouctu->maximum());
    if (MezSouctu->value() < MezSouctu->minimum())
        MezSouctu->setValue(MezSouctu->minimum());
}

// Fills the list of lines for Sport and fits the limit to it. It must run again whenever Sport
// changes, as at the end of BSpocitatSoutClick.
void TFSerieVSe::VyplnGoly()
{
    const QSignalBlocker b(CBGolu);
    CBGolu->clear();
    for (const auto& [t, id] : SerieGolovaLinie(Sport))
        CBGolu->addItem(t, id);
    const int i = Ses().Settings.LupaMinSelect;
    // The remembered index may come from a sport with a longer list. For example, index 9 in a
    // list of 6 falls back to 1, the second entry.
    CBGolu->setCurrentIndex(i >= 0 && i < CBGolu->count() ? i : 1);
    if (TypSerie->itemIndex() != 3) {
        const int lo = TData::JakaJeMezPod(Sport), hi = TData::JakaJeMezNad(Sport);
        const int v = MezSouctu->value();
        // The lower bound may not exceed the upper one, neither for the spin box nor for
        // std::clamp. With limits 5 and 3 the range becomes 3 to 3 and the value 3.
        MezSouctu->setRange(std::min(lo, hi), hi);
        MezSouctu->setValue(std::clamp(v, std::min(lo, hi), hi));
    }
    hlidejMez();
}

// The line is applied while the grid is built, through zobrazeni(), so a redraw is enough. Only
// item 0 uses the user's own limit and shows its controls.
void TFSerieVSe::CBGoluChange()
{
    Zobraz();
    const bool m = CBGolu->currentIndex() == 0 || TypSerie->itemIndex() == 3;
    MezSouctu->setVisible(m);
    LMezSouctu->setVisible(m);
    CBMezSouctu->setVisible(m);
    BMezSouctu->setVisible(m);
    hlidejMez();
    if (visible(CBGolu))
        Ses().Settings.LupaMinSelect = CBGolu->currentIndex();
}

// Confirms a limit. The one for type 1 works at display time, whereas the handicap limit and the
// setting of CBPoPr are parameters of the count and need a new one.
void TFSerieVSe::BMezSouctuClick(QObject* Sender)
{
    const int typ = TypSerie->itemIndex();
    if (typ == 3 || Sender == CBPoPr) {
        if (CBRezim->currentIndex() == 3)
            BSpocitatSoutClick();
        else
            spocitej(Linie, Sender);
        // The count just made was limited to handicaps, so leaving type 3 must lead to a full
        // count.
        if (typ == 3)
            Smazano = true;
    }
    Zobraz();
}

// Passing CBPoPr as the sender brings a recount for the other series types too, not just for type
// 3.
void TFSerieVSe::CBPoPrClick()
{
    Smazano = true;
    ZmenaDat = true;
    BMezSouctuClick(CBPoPr);
}

// Both marks are zeroed because the season setting changes the start date as well as the results.
void TFSerieVSe::CBMinSezClick()
{
    MinSout = 0;
    MinSoutez = 0;
    FormActivate();
}

// Ends the editing of either date. MinSoutez is left alone on purpose: FormActivate then recounts
// without setting the dates back.
void TFSerieVSe::DatOExit()
{
    if (!ZmenaDat)
        return;
    MinSout = 0;
    FormActivate();
    ZmenaDat = false;
}

// Selects the single match for an opener. It must come before AktivujRezim, which in mode 3
// derives DvaTymy from this index.
void TFSerieVSe::VyberZapas()
{
    const QSignalBlocker b(CBZeVsech);
    CBZeVsech->setCurrentIndex(1);
}

void TFSerieVSe::ZvolZeVsech(int Polozka)
{
    CBZeVsech->setCurrentIndex(Polozka);
    CBZeVsechChange();
}

// Sets the part before the type, so that the redraw started by the type already uses it. A
// negative Cast leaves the part as it is, and an unchanged type does not run the click handler.
void TFSerieVSe::ZvolTypSerie(int Typ, int Cast)
{
    if (Cast >= 0)
        CastZapasu->setValue(Cast);
    TypSerie->setItemIndex(Typ);
}

// Decides just whether two teams are compared. The new choice shows its results after BitBtn1 or
// BSpocitatSout.
void TFSerieVSe::CBZeVsechChange() { DvaTymy = CBZeVsech->currentIndex() == 1; }

// A forced new count including the dates. With the offer's teams chosen, FormActivate counts one
// competition and BSpocitatSoutClick then rebuilds the table from the offer.
void TFSerieVSe::BitBtn1Click()
{
    MinSout = 0;
    MinSoutez = 0;
    FormActivate();
    if (CBRezim->currentIndex() == 2)
        BSpocitatSoutClick();
}

// CBGamy is a parameter of the count, so Smazano is raised to make TypSerieClick recount instead
// of redrawing.
void TFSerieVSe::CBGamyClick()
{
    Smazano = true;
    TypSerieClick(CBGamy);
}

// The sender Cast1 matters: with it spocitej does not restrict the count to handicaps even for
// type 3.
void TFSerieVSe::Cast1Click()
{
    Smazano = true;
    TypSerieClick(Cast1);
}

// NeChybi works at display time. TypSerieClick redraws, and recounts only if type 3 or Smazano
// asks for it.
void TFSerieVSe::NeChybiClick() { TypSerieClick(NeChybi); }

void TFSerieVSe::CBTenisClick() { BarNastaveni->setVisible(CBTenis->isChecked()); }

// CBViceGolu is handed over by Parametry, so its change needs a new count; zeroing both marks
// makes FormActivate do it.
void TFSerieVSe::CBViceGoluClick()
{
    ProcCelk->setVisible(!CBViceGolu->isChecked());
    MinSout = 0;
    MinSoutez = 0;
    FormActivate();
}

// Adds a row with zeroed counts for the team, unless the list already has it, so callers may pass
// the same team repeatedly. Without a list it does nothing; BSpocitatSoutClick creates it
// beforehand.
void TFSerieVSe::pridejTym(int tym, int soutez)
{
    TTymSerie* l = Ses().TeamSeriesList;
    if (!l || Ses().RequireData().JeTamTym(soutezeZvlast(), tym, soutez))
        return;
    l->Append();
    l->Kod = tym;
    l->Soutez = soutez;
    Ses().Data->Vynuluj(*l);
    l->Post();
}

void TFSerieVSe::pridejTymySouteze(int soutez)
{
    zdb::Query tymy(&Ses().RequireData().DBZon);
    tymy.setSql(QStringLiteral("SELECT KodTymu FROM Tymy WHERE Soutez = ? ORDER BY KodTymu"));
    tymy.setParams({soutez});
    tymy.open();
    for (tymy.first(); !tymy.eof(); tymy.next())
        pridejTym(tymy.fieldAt(0).asInt(), soutez);
}

// Adds the teams of the offer's matches: item 2 takes the home teams, 3 the visitors, 4 both, and
// 5 whole competitions. Matches not found in the database are skipped. The caller has checked that
// nabidka() is not null.
void TFSerieVSe::tymyNabidky(int polozka, int& kod)
{
    Session& S = Ses();
    TData& D = S.RequireData();
    int minula = 0;  // the competition of the previous found match
    for (int zapas : nabidka()->ZapasyNabidky()) {
        if (!D.JdiNaZapas(zapas))
            continue;
        zdb::Table& z = D.TabZapasy;
        const int soutez = z.field(QStringLiteral("Soutez")).asInt();
        const int dom = z.field(QStringLiteral("KodDom")).asInt();
        const int hos = z.field(QStringLiteral("KodHos")).asInt();
        if (polozka == 5) {
            // Whole competitions: the code stays the marker and the sport stays.
            if (soutez != minula)
                pridejTymySouteze(soutez);
            // Only neighbouring matches are compared, which saves repeated queries. For
            // competitions 7, 7, 9, 7 the teams of 7 are read twice, and pridejTym turns the
            // second set away.
            minula = soutez;
            continue;
        }
        GoToCompetition(S, soutez);
        Sport = CompetitionSport(S, soutez);
        if (polozka == 2 || polozka == 4)
            pridejTym(dom, soutez);
        if (polozka == 3 || polozka == 4)
            pridejTym(hos, soutez);
        // From the first match found, the caller's marker 1 becomes 0: the teams come from matches
        // and not from one competition. With no match found the marker stays 1.
        kod = 0;
    }
}

// The count over several competitions: it builds the team list anew, from a group or from the
// offer, counts back KolikDni days from today and redraws. The code handed over says where the
// teams come from. Sport may change on the way and decides the list of lines at the end.
void TFSerieVSe::BSpocitatSoutClick()
{
    Session& S = Ses();
    TData& D = S.RequireData();
    if (S.TeamSeriesList) {
        S.TeamSeriesList->EmptyTable();
        delete S.TeamSeriesList;
    }
    // Created anew and not just emptied, because the separation by competition is given at
    // construction and may have changed since.
    S.TeamSeriesList = new TTymSerie(soutezeZvlast());
    const int sport0 = Sport;
    // Without a group the negated sport is the code, for example -301 for sport 301. A chosen
    // group 12 passes 12, and the offer overrides both further down.
    int kod = -hlavniSport();
    const int skupina = CBSouv->currentIndex() > 0 ? CBSouv->currentData().toInt() : 0;
    if (skupina > 0) {
        kod = skupina;
        zdb::Query cleny(&D.DBZon);
        cleny.setSql(QStringLiteral("SELECT Sout FROM Podobn WHERE Kod = ? ORDER BY Sout"));
        cleny.setParams({skupina});
        cleny.open();
        for (cleny.first(); !cleny.eof(); cleny.next()) {
            zdb::Query sez(&D.DBZon);
            // Of each member competition the newest season is used; when several share it, the
            // lowest code wins.
            sez.setSql(QStringLiteral("SELECT \"Kod souteze\", KodSport FROM Souteze WHERE Sout = ? "
                                      "ORDER BY Sezona DESC, \"Kod souteze\" LIMIT 1"));
            sez.setParams({cleny.field(QStringLiteral("Sout")).asInt()});
            sez.open();
            if (sez.isEmpty())
                continue;
            Sport = sez.field(QStringLiteral("KodSport")).asInt();
            pridejTymySouteze(sez.field(QStringLiteral("Kod souteze")).asInt());
        }
    }
    const int zeVsech = CBZeVsech->currentIndex();
    // With the offer on screen and a choice in CBZeVsech, the offer's teams replace those of the
    // group, hence the emptying of the rows just added.
    if (zeVsech >= 1 && nabidka()) {
        S.TeamSeriesList->EmptyTable();
        kod = 1;
        if (zeVsech == 1) {
            const int zapas = static_cast<int>(nabidka()->CisloVMrizce(28));
            if (zapas > 0 && D.JdiNaZapas(zapas)) {
                zdb::Table& z = D.TabZapasy;
                kod = z.field(QStringLiteral("Soutez")).asInt();
                GoToCompetition(S, kod);
                Sport = CompetitionSport(S, kod);
                Tym1 = z.field(QStringLiteral("KodDom")).asInt();
                Tym2 = z.field(QStringLiteral("KodHos")).asInt();
                pridejTym(Tym1, kod);
                pridejTym(Tym2, kod);
            }
        } else {
            tymyNabidky(zeVsech, kod);
        }
    }
    TSerieVolani v;
    v.JakaPrvniCast = JakaCast1->value();
    v.PrvniCast = Cast1->isChecked();
    v.MezGoluH = MezSouctuH->value();
    v.ProdlJakoRemiza = !(visible(CBPoPr) && CBPoPr->isChecked());
    v.NeNeLigy = visible(PanVice) && VynechatPohary->isChecked();
    v.Gamy = CBGamy->isChecked() && visible(CBGamy);
    v.MezGolu = visible(LMezSouctu) ? MezSouctu->value() : 0;
    v.KodSouteze = kod;
    v.MinulaSezona = 0;
    const QDate today = ztext::clockNow().date();
    // With 150 in KolikDni the period runs from the day 150 days ago to today. The date boxes are
    // hidden in the mode with several competitions and are not used here.
    v.OdDat = dayOf(today.addDays(-KolikDni->value()));
    v.DoDat = dayOf(today);
    v.JenHand = TypSerie->itemIndex() == 3;
    v.JednaSoutez = Rezim == 3 && CBZeVsech->currentIndex() == 1;
    D.SerieSport = Sport;
    SetWaitCursor();
    const TSerieVysledek r = Pocitej(Parametry(), v);
    SetDefaultCursor();
    if (r.KolikDni >= 0)
        KolikDni->setValue(r.KolikDni);
    if (!r.Caption.isEmpty())
        setCaption(r.Caption);
    // The same rule as in TypSerieClick: after a handicap count the other types need a new one.
    Smazano = TypSerie->itemIndex() == 3;
    if (Sport != sport0)
        VyplnGoly();
    // Prepares the totals by competition from the fresh team rows before Zobraz, which may show
    // them if CBBilanceSoutezi is ticked.
    D.PresunTymSerieSoutez();
    Zobraz();
}

// The settings that act on finished counts when the grid is built. A change of a control read here
// alone needs Zobraz; one read by Parametry or spocitej needs a new count.
TSerieZobrazeni TFSerieVSe::zobrazeni() const
{
    TSerieZobrazeni z;
    z.Typ = TypSerie->itemIndex();
    z.Serie = CoZobrazit->itemIndex() == 1;
    // Percentages belong to the counts. In the series view Procenta is hidden and a tick left in
    // it must not count.
    z.Procenta = !z.Serie && Procenta->isChecked();
    z.Linie = CBGolu->currentIndex() >= 0 ? CBGolu->currentData().toInt() : 0;
    z.MezSouctu = MezSouctu->value();
    z.CeleBramky = CBMezSouctu->isChecked();
    z.MezSouctuH = MezSouctuH->value();
    z.CastZapasu = CastZapasu->value();
    z.NeChybi = NeChybi->isChecked();
    z.ViceGolu = CBViceGolu->isChecked();
    z.ProcCelk = ProcCelk->isChecked();
    z.RadMax = RadMax->isChecked();
    z.Sport300 = hlavniSport() == 300;
    return z;
}

// Replaces the grid's content and keeps the user's place in it: the selected name and the sorting
// are noted first and restored at the end, since the new data may have other rows and columns.
void TFSerieVSe::ukazMrizku(const TSerieMrizka& m)
{
    const QString pred = Mrizka->row() >= 1 ? Mrizka->cells(0, Mrizka->row()) : QString();
    const int sloupec = Mrizka->sortColumn();
    const GridSortDirection smer = Mrizka->sortDirection();
    // Hidden columns belong to the former layout and would otherwise hide unrelated columns of the
    // new one.
    for (int c = 0; c < Mrizka->colCount(); ++c)
        Mrizka->setColumnHidden(c, false);
    Mrizka->beginUpdate();
    Mrizka->setColCount(m.Sloupcu);
    Mrizka->setRowTexts(0, QStringList{QString()} + m.Nadpisy);
    std::vector<StringGrid::Row> rows;
    rows.reserve(m.Radky.size() + 1);
    for (const TSerieRadek& r : m.Radky) {
        StringGrid::Row row;
        row.cells.reserve(size_t(m.Sloupcu));
        row.cells.push_back(r.Jmeno);
        for (const QString& c : r.Bunky)
            row.cells.push_back(c);
        row.objects.assign(size_t(m.Sloupcu), 0);
        // The team and competition codes travel with the row as the objects of columns 0 and 1, so
        // they stay correct after sorting. MrizkaGridHint and MrizkaDblClick read them.
        row.objects[0] = r.Kod;
        if (m.Sloupcu > 1)
            row.objects[1] = r.Soutez;
        rows.push_back(std::move(row));
    }
    if (rows.empty())
        rows.emplace_back();  // the headings and one empty row
    Mrizka->setDataRows(std::move(rows));
    Mrizka->endUpdate();
    for (int c : m.Skryte)
        Mrizka->setColumnHidden(c, true);
    // A sorted column that the new layout no longer has is dropped. The sorting comes before the
    // search for the row, because it moves the rows.
    if (sloupec >= 0 && sloupec < m.Sloupcu)
        Mrizka->sortByColumn(sloupec, smer);
    // The search goes by name and does not stop at a match, so among rows of the same name the
    // last one is selected.
    if (!pred.isEmpty())
        for (int r = 1; r < Mrizka->rowCount(); ++r)
            if (Mrizka->cells(0, r) == pred)
                Mrizka->setCurrentCell(std::max(Mrizka->col(), 0), r);
    // Shares the room beside the name column, at most 65 and at least 30 per column. With a
    // viewport of 753, a name column of 135 and 11 columns: 753 - 135 - 18 = 600, over 10 columns
    // 60, less 1 gives 59. With 21 columns the result 29 is raised to 30.
    const int w = m.Sloupcu > 1 ? std::min(65, (Mrizka->viewport()->width() - Mrizka->colWidth(0) - 18) / (m.Sloupcu - 1) - 1) : 42;
    for (int c = 1; c < m.Sloupcu; ++c)
        Mrizka->setColWidth(c, std::max(w, 30));
    // The status pieces are joined by carriage returns: line breaks in the label.
    LStats->setText(QString(m.Stav).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

// Redraws from the lists already counted and counts nothing itself. It also sets the visibility of
// CBPoPr, which the next count reads.
void TFSerieVSe::Zobraz()
{
    BarNastaveni->setVisible(visible(PanVice) && CBTenis->isChecked());
    if (CBBilanceSoutezi->isChecked() && visible(CBBilanceSoutezi)) {
        ZobrazSouteze();
        return;
    }
    Session& S = Ses();
    // Nothing has been counted or the window has been closed. The return comes before the wait
    // cursor is set.
    if (!S.TeamSeriesList)
        return;
    SetWaitCursor();
    if (S.Navigator.PrejdiNaSoutezKod && Soutez > 0)
        S.Navigator.PrejdiNaSoutezKod(Soutez);
    bool prodl = false;
    int coZadat = 0;
    if (S.Data && S.Data->DBZon.isOpen() && Soutez > 0) {
        zdb::Query q(&S.Data->DBZon);
        q.setSql(QStringLiteral("SELECT Prodlouzeni, CoZadat FROM Souteze WHERE \"Kod souteze\" = ?"));
        q.setParams({Soutez});
        q.open();
        if (!q.isEmpty()) {
            prodl = q.field(QStringLiteral("Prodlouzeni")).asBool();
            coZadat = q.field(QStringLiteral("CoZadat")).asInt();
        }
    }
    // CBPoPr is offered where the competition knows extra time or may end on penalties, and with
    // several competitions regardless of Soutez.
    CBPoPr->setVisible(prodl || EntryMayEndOnPenalties(coZadat) || CBRezim->currentIndex() == 3);
    TSerieRozlozeni l;
    // The layout for two teams needs DvaTymy; with several competitions it also needs the single
    // match chosen in CBZeVsech. While CBGamy is shown it is not used.
    l.DvaTymy = DvaTymy && (CBRezim->currentIndex() != 3 || CBZeVsech->currentIndex() == 1) && !visible(CBGamy);
    l.Tym1 = Tym1;
    l.Tym2 = Tym2;
    // With two teams the home and away choice is hidden and must not influence the grid, so the
    // total is taken.
    l.Prostredi = l.DvaTymy ? 0 : Prostredi->itemIndex();
    l.JenSZapasy = CBRezim->currentIndex() == 3;
    ukazMrizku(SerieTymy(S, *S.TeamSeriesList, zobrazeni(), l));
    SetDefaultCursor();
}

// The balance by competition, reached from Zobraz. It uses the same display settings as the team
// view but fills the grid from CompetitionSeriesList.
void TFSerieVSe::ZobrazSouteze()
{
    Session& S = Ses();
    // The list is made on demand from the team results; if there is still none afterwards, the
    // grid stays as it is.
    if (!S.CompetitionSeriesList)
        S.RequireData().PresunTymSerieSoutez();
    if (!S.CompetitionSeriesList)
        return;
    TSerieRozlozeni l;
    l.DvaTymy = DvaTymy && (CBRezim->currentIndex() != 3 || CBZeVsech->currentIndex() == 1) && !visible(CBGamy);
    l.Prostredi = l.DvaTymy ? 0 : Prostredi->itemIndex();
    l.JenSZapasy = CBRezim->currentIndex() == 3;
    TSerieMrizka m = SerieSouteze(S, *S.CompetitionSeriesList, zobrazeni(), l);
    // Columns that the settings would hide are shown in this view.
    m.Skryte.clear();
    ukazMrizku(m);
    SetDefaultCursor();
}

void TFSerieVSe::CBBilanceSouteziClick()
{
    // The balance has no series view. This call runs CoZobrazitClick, which also exchanges
    // Procenta and RadMax.
    if (CBBilanceSoutezi->isChecked() && CoZobrazit->itemIndex() == 1)
        CoZobrazit->setItemIndex(0);
    CoZobrazit->setEnabled(!CBBilanceSoutezi->isChecked());
    Zobraz();
    // Competition names need more room than team names. The width is set after Zobraz, and the
    // other columns are then fitted again.
    Mrizka->setColWidth(0, CBBilanceSoutezi->isChecked() ? 165 : 135);
    Mrizka->fitColumns();
}

// A change of the row separation makes the counted lists useless, because they were built for the
// other one. They are dropped and a new count is left to the user; the grid keeps its last content
// until then.
void TFSerieVSe::BDoJedneClick()
{
    const bool bil = visible(BDoJedne) && BDoJedne->isChecked();
    if (!bil)
        CBBilanceSoutezi->setChecked(false);
    CBBilanceSoutezi->setVisible(bil);
    CoZobrazit->setEnabled(!CBBilanceSoutezi->isChecked());
    Session& S = Ses();
    delete S.TeamSeriesList;
    S.TeamSeriesList = nullptr;
    delete S.CompetitionSeriesList;
    S.CompetitionSeriesList = nullptr;
}

// Goes through clickHeader, so the selected team is kept just as with a click by the user.
void TFSerieVSe::MrizkaClickSort(int ACol)
{
    Mrizka->clickHeader(ACol);
}

// Selects the team noted by onCanSort on its new row. It looks for the name, so the last of
// several equal names is chosen.
void TFSerieVSe::vyberPredTym()
{
    if (!MPredTym.isEmpty())
        for (int r = 1; r < Mrizka->rowCount(); ++r)
            if (Mrizka->cells(0, r) == MPredTym)
                Mrizka->setCurrentCell(std::max(Mrizka->col(), 0), r);
}

// Opens the matches of the team in the current row: the player window for sports 303 and 306, the
// match list otherwise. The filler row of an empty grid has no team code and is ignored.
void TFSerieVSe::MrizkaDblClick()
{
    Session& S = Ses();
    const int row = Mrizka->row();
    if (row < 1 || !S.TeamSeriesList || Mrizka->colCount() < 2)
        return;
    const QString jmeno = Mrizka->cells(0, row);
    const int tym = int(Mrizka->objects(0, row));
    const int soutez = int(Mrizka->objects(1, row));
    // The grid may be older than the list, so the team is looked up again with the current
    // separation. The competition is then read from the list, not from the grid.
    if (tym <= 0 || !S.RequireData().JeTamTym(soutezeZvlast(), tym, soutez))
        return;
    if (S.Navigator.PrejdiNaSoutezKod)
        S.Navigator.PrejdiNaSoutezKod(S.TeamSeriesList->Soutez);
    const int sport = hlavniSport();
    if (sport == 303 || sport == 306) {
        if (auto* t = EnsureFormAs<TTenisHraciOkno>(TenisHraciFormNumber)) {
            t->Vybrat = tym;
            if (auto* w = dynamic_cast<QWidget*>(t))
                w->show();
        }
        return;
    }
    if (auto* s = EnsureFormAs<TSeznamZapasuOkno>(SeznamZapasuFormNumber)) {
        s->ZnovuTiskni = true;
        s->ZTabulky(jmeno, tym, 1, false, 0, 0, 0, false, 0, 0);
        if (auto* w = dynamic_cast<QWidget*>(s))
            w->show();
    }
}

// The group, the sport and the tick of VynechatPohary make up the name, so each combination has
// its own file. Saving and loading both use it and find the same file only with the same settings.
QString TFSerieVSe::JmenoSouboru() const
{
    const int skupina = CBSouv->currentIndex() > 0 ? CBSouv->currentData().toInt() : 0;
    return SerieJmenoSouboru(skupina, hlavniSport(), VynechatPohary->isChecked());
}

QString TFSerieVSe::CestaSouboru() const { return SerieCesta(Ses().Folders.Filters, JmenoSouboru()); }

void TFSerieVSe::BitBtn2Click()
{
    if (!Ses().TeamSeriesList)
        return;
    QString chyba;
    SetWaitCursor();
    const bool ok = UlozSerie(*Ses().TeamSeriesList, CestaSouboru(), chyba);
    SetDefaultCursor();
    if (!ok)
        ShowMessage(chyba);
}

// Loads a saved count in place of a new one. A file that does not exist is passed over without a
// message, which matters because OtevriSerie calls this on each opening in mode 4.
void TFSerieVSe::BNahrajClick()
{
    Session& S = Ses();
    if (!QFileInfo::exists(CestaSouboru()))
        return;
    if (!S.TeamSeriesList)
        S.TeamSeriesList = new TTymSerie(soutezeZvlast());
    SetWaitCursor();
    const TSerieNacteni v = NactiSerie(*S.TeamSeriesList, CestaSouboru());
    SetDefaultCursor();
    if (!v.Chyba.isEmpty())
        ShowMessage(v.Chyba);
    // The error text and the loaded flag are separate: a message does not by itself prevent the
    // redraw.
    if (v.Nacteno)
        Zobraz();
}

// The one way for other windows to open the series: fill the fields, adapt the controls, show,
// count, draw. It returns false if the form is not registered under the expected interface.
bool OtevriSerie(const TSerieOtevreni& o)
{
    QWidget* okno = EnsureForm(SerieVSeFormNumber);
    auto* w = dynamic_cast<TSerieVSeOkno*>(okno);
    if (!w)
        return false;
    if (o.VybranyZapas)
        w->VyberZapas();
    w->Rezim = o.Rezim;
    w->Soutez = o.Soutez;
    w->Sport = o.Sport;
    w->DvaTymy = o.DvaTymy;
    w->Tym1 = o.Tym1;
    w->Tym2 = o.Tym2;
    // Zero makes the competition differ from the last count, so FormActivate counts again even
    // when the same one is opened.
    if (o.Prepocitat)
        w->MinSout = 0;
    w->UkazPopiskyMezSouctu(o.Sport != 301 && o.Sport != 302);
    w->AktivujRezim();
    // After AktivujRezim, which sets the visibility of these two boxes by the mode.
    if (o.Rezim == 1)
        w->SkryjDoJedne();
    okno->show();  // runs FormShow
    okno->raise();
    okno->activateWindow();
    w->FormActivate();  // at once: offscreen and on some platforms the activation comes late
    w->Sport = o.Sport;
    w->UkazMezSouctu();
    w->Zobraz();
    // Mode 4 does not count on activation, so the last saved results are offered instead.
    if (o.Rezim == 4)
        w->BNahrajClick();
    return true;
}

// Must run before the first OtevriSerie. The window itself is built by the registry when it is
// first needed, and again after it was freed on closing.
void RegisterSerieVSeForm()
{
    RegisterFormFactory(SerieVSeFormNumber, [] { return new TFSerieVSe; });
}
