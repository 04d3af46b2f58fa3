/*
 * Builds the combinator window, runs its model for one ticket and shows the results. A run goes
 * from Aktivuj or Button1Click to generuj, which finds the ticket, posts pending edits, hands the
 * options to the model and lets it generate; zobrazVysledek then moves the collected rows into the
 * grid and fills the totals. Stakes go the other way, from the edit fields and check boxes into
 * the ticket record, which must be the table's current one at that moment. EditujAKU and
 * nastavujiRVklad_ keep values set by the code from being taken for the user's edits. Sending is
 * the same run with DelamDoSynotu switched on, and stopping goes through the shared cancel box,
 * whose flag the model is given by pointer.
 */
#include "ui/tickets/Kombinat.h"

#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/text/Warn.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/PredTisk.h"
#include "ui/common/Rusit.h"
#include "ui/common/StoredProperties.h"
#include "ui/common/Tisk.h"
#include "ui/web/WebWindows.h"
#include "ui/web/wwwin.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Kept by the form storage from one run to the next.
const QStringList UlozeneVlastnosti = {QStringLiteral("NazvyTymu.Checked"), QStringLiteral("HledatPodpurne.Checked"),
                                       QStringLiteral("KolikPoslat.Value")};
// Key of the last total stake entered in SpeedButton1Click; it is stored beside the window's other
// settings under its object name.
const QString KlicVkladu = QStringLiteral("VkladNaKombinator");

// Changes a copy of the font and sets it back, because a widget's own font can't be altered in
// place. Returns the label so that the call can wrap its creation.
QLabel* tucny(QLabel* l)
{
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Returns the widget with its own type, so naming fits inside an assignment. The names matter: the
// stored properties above are keyed by them, as in "NazvyTymu.Checked".
template <class T> T* pojmenuj(T* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// The bet states as small marks: won, lost, open.
void kresliStav(QPainter& p, const QRect& r, const QString& stav)
{
    // An unknown or empty state leaves the cell without a mark, by the early return below and
    // before the painter is touched.
    QColor barva;
    QString znak;
    if (stav == u"A" || stav == u"1") {
        barva = QColor(40, 150, 60);
        znak = QStringLiteral("✓");
    } else if (stav == u"N" || stav == u"0") {
        barva = QColor(200, 40, 40);
        znak = QStringLiteral("✗");
    } else if (stav == u"?") {
        barva = QColor(120, 120, 140);
        znak = QStringLiteral("?");
    } else {
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The circle takes the shorter side less 2 and is centred. A cell of 24 x 15 gives a diameter
    // of 13, moved 5 from the left and 1 from the top, and a mark 10 pixels high; the height
    // doesn't fall below 8.
    const int d = std::min(r.width(), r.height()) - 2;
    const QRect kruh(r.left() + (r.width() - d) / 2, r.top() + (r.height() - d) / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(barva);
    p.drawEllipse(kruh);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(std::max(8, d - 3));
    p.setFont(f);
    p.drawText(kruh, Qt::AlignCenter, znak);
    p.restore();
}

}  // namespace

// Creates the controls in code, binds the sixteen stake fields to the ticket table, connects the
// commands and last restores the stored options. Signals are connected after the starting values
// are set, so those values don't count as edits.
TKombinator::TKombinator(QWidget* parent)
    : TForm(parent)
    , model_(std::make_unique<TKombinatorModel>(Ses()))
{
    setObjectName(QStringLiteral("Kombinator"));
    setCaption(QStringLiteral("Kombinator"));
    auto* hlavni = new QVBoxLayout(this);

    KeKomb = pojmenuj(new QGroupBox(QStringLiteral("Wkłady na pojedyncze zakłady AKO"), this), QStringLiteral("KeKomb"));
    auto* urovne = new QGridLayout(KeKomb);
    urovne->setHorizontalSpacing(4);
    urovne->setVerticalSpacing(2);
    // Levels count from 1 and index the arrays directly, which is why these have 17 places and
    // place 0 stays null.
    for (int k = 1; k <= 16; ++k) {
        // Two blocks of eight levels, three grid rows apart: level 8 lands in row 0, column 7, and
        // level 9 in row 3, column 0. The label takes row r and the field with its check box row r
        // + 1.
        const int r = (k - 1) / 8 * 3, c = (k - 1) % 8;
        AKU[k] = pojmenuj(new QLabel(QStringLiteral("%1 - 0").arg(k), KeKomb), QStringLiteral("AKU%1").arg(k));
        DBAKU[k] = pojmenuj(new QLineEdit(KeKomb), QStringLiteral("DBAKU%1").arg(k));
        DBAKU[k]->setMaximumWidth(70);
        CheckBox[k] = pojmenuj(new QCheckBox(KeKomb), QStringLiteral("CheckBox%1").arg(k));
        auto* radek = new QHBoxLayout;
        radek->addWidget(DBAKU[k]);
        radek->addWidget(CheckBox[k]);
        urovne->addWidget(AKU[k], r, c);
        urovne->addLayout(radek, r + 1, c);
        // The toggled signal also comes when the code sets the box, so CheckBox1Click has to look
        // at EditujAKU.
        connect(CheckBox[k], &QCheckBox::toggled, this, [this, k] { CheckBox1Click(k); });
    }
    hlavni->addWidget(KeKomb);

    auto* stred = new QHBoxLayout;
    SeznamAKO = pojmenuj(new StringGrid(this), QStringLiteral("SeznamAKO"));
    SeznamAKO->setColCount(2);
    SeznamAKO->setFixedRows(0);
    SeznamAKO->setFixedCols(0);
    SeznamAKO->setDefaultRowHeight(15);
    SeznamAKO->setSelectionBehavior(QAbstractItemView::SelectRows);
    SeznamAKO->setColWidth(0, 24);
    stred->addWidget(SeznamAKO, 1);

    auto* pravy = new QVBoxLayout;
    VkladCelkem = tucny(pojmenuj(new QLabel(this), QStringLiteral("VkladCelkem")));
    MaxK = tucny(pojmenuj(new QLabel(this), QStringLiteral("MaxK")));
    MaxZisk = tucny(pojmenuj(new QLabel(this), QStringLiteral("MaxZisk")));
    MaxZiskZ = tucny(pojmenuj(new QLabel(this), QStringLiteral("MaxZiskZ")));
    SkutVyhra = tucny(pojmenuj(new QLabel(this), QStringLiteral("SkutVyhra")));
    CelkovyZisk = tucny(pojmenuj(new QLabel(this), QStringLiteral("CelkovyZisk")));
    for (QLabel* l : {VkladCelkem, MaxK, MaxZisk, MaxZiskZ, SkutVyhra, CelkovyZisk})
        pravy->addWidget(l);
    RTXT = pojmenuj(new QLabel(QStringLiteral("Wkład na 1.kupon"), this), QStringLiteral("RTXT"));
    RVklad = pojmenuj(new QDoubleSpinBox(this), QStringLiteral("RVklad"));
    RVklad->setRange(0, 1e9);
    RVklad->setSingleStep(10);
    RVklad->setValue(10);
    pravy->addWidget(RTXT);
    pravy->addWidget(RVklad);
    Button1 = pojmenuj(new QPushButton(QStringLiteral("Kombinacje"), this), QStringLiteral("Button1"));
    Button2 = pojmenuj(new QPushButton(QStringLiteral("Analiza"), this), QStringLiteral("Button2"));
    for (QPushButton* b : {Button1, Button2}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    BitBtn3 = pojmenuj(new QPushButton(QStringLiteral("Druk"), this), QStringLiteral("BitBtn3"));
    SpeedButton1 = pojmenuj(new QToolButton(this), QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Wkład w sumie"));
    SpeedButton1->setToolTip(
        QStringLiteral("Wprowadź wkład do całego kombinatoru - rozdzieli dla kombinacji jednakowo"));
    CBVkladNaCely = pojmenuj(new QCheckBox(QStringLiteral("Wkład w sumie"), this), QStringLiteral("CBVkladNaCely"));
    DBVkl = tucny(pojmenuj(new QLabel(this), QStringLiteral("DBVkl")));
    HledatPodpurne = pojmenuj(new QCheckBox(QStringLiteral("Sz.zakłady wynikających z siebie"), this),
                              QStringLiteral("HledatPodpurne"));
    HledatPodpurne->setChecked(true);
    NazvyTymu = pojmenuj(new QCheckBox(QStringLiteral("Przy kombin. nazwy zespołów"), this), QStringLiteral("NazvyTymu"));
    for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button2, BitBtn3, SpeedButton1, CBVkladNaCely, DBVkl,
                                                      HledatPodpurne, NazvyTymu})
        pravy->addWidget(w);

    BOdeslat = pojmenuj(new QToolButton(this), QStringLiteral("BOdeslat"));
    BOdeslat->setText(QStringLiteral("Wyślij pojedyńcze kupony"));
    BOdeslat->setToolTip(QStringLiteral("Wyślij wszystkie kupony w rozpisie"));
    // Hidden until zobrazOdeslani finds that this ticket can be sent; the same goes for DetPoslat
    // and SpeedButton2.
    BOdeslat->hide();
    DetPoslat = pojmenuj(new QWidget(this), QStringLiteral("DetPoslat"));
    auto* det = new QHBoxLayout(DetPoslat);
    det->setContentsMargins(0, 0, 0, 0);
    PrvniTiket = pojmenuj(new QSpinBox(DetPoslat), QStringLiteral("PrvniTiket"));
    PrvniTiket->setRange(1, 99999);
    PrvniTiket->setValue(1);
    KolikPoslat = pojmenuj(new QSpinBox(DetPoslat), QStringLiteral("KolikPoslat"));
    KolikPoslat->setRange(1, 500);
    KolikPoslat->setValue(100);
    det->addWidget(new QLabel(QStringLiteral("první tiket"), DetPoslat));
    det->addWidget(PrvniTiket);
    det->addWidget(new QLabel(QStringLiteral(", wyślij"), DetPoslat));
    det->addWidget(KolikPoslat);
    DetPoslat->hide();
    SpeedButton2 = pojmenuj(new QToolButton(this), QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Zamknij okna"));
    SpeedButton2->setToolTip(QStringLiteral("Zamknij okna z wysłanymi kuponami"));
    SpeedButton2->hide();
    pravy->addWidget(BOdeslat);
    pravy->addWidget(DetPoslat);
    pravy->addWidget(SpeedButton2);
    pravy->addStretch(1);
    stred->addLayout(pravy);
    hlavni->addLayout(stred, 1);

    // The floating window of the error analysis.
    WAnalyza = pojmenuj(new TForm(this), QStringLiteral("WAnalyza"));
    WAnalyza->setWindowFlags(Qt::Tool);
    WAnalyza->setCaption(QStringLiteral("Analiza błędów"));
    auto* wa = new QVBoxLayout(WAnalyza);
    wa->setContentsMargins(0, 0, 0, 0);
    MChyby = pojmenuj(new StringGrid(WAnalyza), QStringLiteral("MChyby"));
    MChyby->setColCount(4);
    MChyby->setFixedRows(1);
    MChyby->setRowCount(2);
    const int sirky[] = {50, 100, 50, 75};
    for (int c = 0; c < 4; ++c)
        MChyby->setColWidth(c, sirky[c]);
    wa->addWidget(MChyby);
    // Colours are chosen per cell: the heading gets white text, the current row the selection
    // shades, and the other rows a gradient if the settings ask for it. The current index counts
    // rows in the view, so gridRowOf turns it into a grid row before the comparison.
    MChyby->onGetCellColor = [this](int row, int, GridCell& cell) {
        if (cell.state.fixed) {
            cell.fontColor = Qt::white;
            return;
        }
        cell.fontColor = Qt::black;
        cell.background = palette().color(QPalette::Base);
        if (row == MChyby->gridRowOf(MChyby->currentIndex().row())) {
            cell.background = QColor(165, 185, 217);
            cell.gradientFrom = QColor(182, 202, 234);
            cell.gradientTo = cell.mirrorFrom = cell.mirrorTo = QColor(165, 185, 217);
        } else if (Ses().Settings.AnoGradient) {
            GradientRadku(cell, false);
        }
    };

    TabSeznamTiketu.setOwner(this);
    // With no data open the table stays without a database and a name.
    if (Ses().Data) {
        TabSeznamTiketu.setDatabase(&Ses().Data->DBTikety);
        TabSeznamTiketu.setTableName(QStringLiteral("Tikety"));
    }
    zdroj_ = new zui::DataSource(&TabSeznamTiketu, this);
    for (int k = 1; k <= 16; ++k) {
        // Field A1 belongs to level 1 and so on to A16. A change in an edit field is posted at
        // once through ulozTiket, with no new run; the totals follow with the next one.
        auto* b = new zui::DBEditBinder(zdroj_, QStringLiteral("A%1").arg(k), DBAKU[k]);
        b->onChange = [this] { ulozTiket(); };
    }

    SeznamAKO->onDrawCell = [this](QPainter& p, int col, int row, const QRect& r, const GridCellState&) {
        if (col == 0)
            kresliStav(p, r, SeznamAKO->cells(0, row));
    };
    // Only the displayed text is blanked. cells(0, row) keeps the state letter, which the drawing
    // above, the hint and the printing read.
    SeznamAKO->onGetDisplText = [](int col, int, QString& text) {
        if (col == 0)
            text.clear();  // the state is drawn as a mark
    };
    SeznamAKO->onSelectCell = [this](int, int row, bool& can) {
        can = true;
        NastavNapovedu(row);
    };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // The option boxes use clicked, not toggled, so restoring their stored state below doesn't
    // start a run.
    connect(HledatPodpurne, &QCheckBox::clicked, this, [this] { Button1Click(); });
    connect(NazvyTymu, &QCheckBox::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &TKombinator::Button2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TKombinator::BitBtn3Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TKombinator::SpeedButton1Click);
    connect(CBVkladNaCely, &QCheckBox::toggled, this, &TKombinator::CBVkladNaCelyClick);
    // valueChanged is also emitted when zobrazVysledek puts the model's stake here; the flag keeps
    // that from being written back to the ticket.
    connect(RVklad, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!nastavujiRVklad_)
            RVkladChange();
    });
    connect(BOdeslat, &QToolButton::clicked, this, &TKombinator::BOdeslatClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &TKombinator::SpeedButton2Click);
    resize(900, 600);
    FormCreate();
    const IniFile ini(FormStorageFile());
    // Comes after the controls exist and have their names, since the stored values are put into
    // them.
    LoadStoredProperties(*this, ini, objectName(), UlozeneVlastnosti);
    const int x = ini.readInteger(objectName(), QStringLiteral("WAnalyza.Left"), -1);
    const int y = ini.readInteger(objectName(), QStringLiteral("WAnalyza.Top"), -1);
    // The default of -1 means that no position is stored; the analysis window is moved only if
    // both coordinates are zero or more.
    if (x >= 0 && y >= 0)
        WAnalyza->move(x, y);
}

// The form number is released only if it is registered to this very window, so destroying another
// instance leaves the registered one in place.
TKombinator::~TKombinator()
{
    if (ExistingForm(KombinatorFormNumber) == this)
        OdznacFormular(KombinatorFormNumber);
}

void TKombinator::FormShow() { ApplyGridLook(*MChyby); }

// Applies the table font from the settings, skipping an empty name and a size of zero, and fits
// the text column to the window.
void TKombinator::FormActivate()
{
    const TPismo& f = Ses().Settings.FontTabulky;
    if (!f.Name.isEmpty()) {
        QFont font = SeznamAKO->font();
        font.setFamily(f.Name);
        if (f.Size > 0)
            font.setPointSize(f.Size);
        SeznamAKO->setFont(font);
    }
    model_->poc = 0;
    // The text column takes what the 24 pixels of the mark column and a reserve of 20 leave: a
    // viewport of 600 gives 556. It doesn't go below 100.
    SeznamAKO->setColWidth(1, std::max(100, SeznamAKO->viewport()->width() - SeznamAKO->colWidth(0) - 20));
}

// The pending edit is posted first, while the table is still open. The analysis window's position
// is written together with the stored options, and caFree asks for the window to be destroyed, so
// the next opening starts with a new one.
void TKombinator::FormClose(TCloseAction& action)
{
    ulozTiket();
    IniFile ini(FormStorageFile());
    SaveStoredProperties(*this, ini, objectName(), UlozeneVlastnosti);
    ini.writeInteger(objectName(), QStringLiteral("WAnalyza.Left"), WAnalyza->x());
    ini.writeInteger(objectName(), QStringLiteral("WAnalyza.Top"), WAnalyza->y());
    ini.save();
    WAnalyza->hide();
    TabSeznamTiketu.close();
    action = caFree;
}

// ---- the ticket record

void TKombinator::nactiTiket()
{
    if (!TabSeznamTiketu.active())
        TabSeznamTiketu.open();
    // Rereads the records after a run, then notifies the source so that the bound fields show the
    // stored values.
    TabSeznamTiketu.refresh();
    zdroj_->notify();
}

// True means that nothing was pending or that the post succeeded. A failed post is logged and
// gives false; the exception doesn't reach the caller, so closing the window or a run goes on.
bool TKombinator::ulozTiket()
{
    try {
        if (TabSeznamTiketu.active() && TabSeznamTiketu.editing())
            TabSeznamTiketu.post();
        return true;
    } catch (...) {
        WarnIgnored("TKombinator::ulozTiket");
        return false;
    }
}

// Writes one field of the current record and posts it at once. It doesn't look the ticket up, so
// the table must already stand on it, as Aktivuj and generuj leave it. On a closed table or past
// the end it does nothing.
void TKombinator::nastavPole(const QString& field, const QVariant& value)
{
    if (!TabSeznamTiketu.active() || TabSeznamTiketu.eof())
        return;
    try {
        if (!TabSeznamTiketu.editing())
            TabSeznamTiketu.edit();
        TabSeznamTiketu.field(field).setValue(value);
        TabSeznamTiketu.post();
    } catch (...) {
        WarnIgnored("TKombinator::nastavPole");
        // A record left in edit state would be taken up by the next ulozTiket, so a failed change
        // is cancelled here.
        if (TabSeznamTiketu.editing())
            TabSeznamTiketu.cancel();
    }
    // Runs after a failure too, which brings the bound fields back to what the record holds.
    zdroj_->notify();
}

// ---- the commands

void TKombinator::nastavModel()
{
    // The model keeps its own copies of the ticket number, the variant and the options. This has
    // to run before each use of it, or it would work with the previous ticket or the old check box
    // states.
    TKombinatorModel& m = *model_;
    m.CisloTiketu = CisloTiketu;
    m.Rozpis = Rozpis;
    m.Sift = Sift;
    m.SuperSift = SuperSift;
    m.Falc = Falc;
    m.Maxik = Maxik;
    m.HledatPodpurne = HledatPodpurne->isChecked();
    m.NazvyTymu = NazvyTymu->isChecked();
}

// Entry point for showing or evaluating a ticket: the ticket number and the variant flags must be
// set before the call. It places the table on the ticket, takes over its stake mode, arranges the
// controls for the variant and generates.
void TKombinator::Aktivuj()
{
    nastavModel();
    if (!TabSeznamTiketu.active())
        TabSeznamTiketu.open();
    // The position found here is what the field reads below and later nastavPole calls work on.
    const bool nalezen = TabSeznamTiketu.findKey({CisloTiketu});
    if (!nalezen) {
        // The ticket is gone: an empty window.
        radky_.clear();
        SeznamAKO->setDataRows({});
        for (QLabel* l : {VkladCelkem, MaxK, MaxZisk, MaxZiskZ, SkutVyhra, CelkovyZisk})
            l->clear();
        // An evaluation uses the window unshown, and a message box would hold it up, so the
        // missing ticket is announced only in a visible window.
        if (isVisible())
            MessageDlg(QStringLiteral("Tiket číslo %1 již neexistuje.").arg(CisloTiketu), mtError, {mbOK});
        return;
    }
    zdroj_->notify();
    // Setting the box would otherwise run CBVkladNaCelyClick, which writes VVklad back and starts
    // a run of its own before the one at the end of this method.
    EditujAKU = false;
    CBVkladNaCely->setChecked(TabSeznamTiketu.field(QStringLiteral("VVklad")).asInt() == 1);
    EditujAKU = true;
    ZobrazVklady();
    RTXT->setText(QStringLiteral("Vklad na 1 tiket"));
    // These variants have a single stake in RVklad in place of stakes per level. SuperSift is the
    // exception that shows both, since KeKomb stays visible for it.
    const bool jiny = Rozpis || Sift || Falc || SuperSift;
    RTXT->setVisible(jiny);
    RVklad->setVisible(jiny);
    KeKomb->setVisible(!jiny || SuperSift);
    // The first flag that is set decides the caption, so Rozpis wins over the others; Maxik counts
    // only when none of them is set.
    if (Rozpis)
        setCaption(QStringLiteral("Rozpis"));
    else if (Sift)
        setCaption(QStringLiteral("Šift"));
    else if (Falc)
        setCaption(QStringLiteral("Falc"));
    else if (SuperSift)
        setCaption(QStringLiteral("Superšift"));
    else
        setCaption(Maxik ? QStringLiteral("Maxikombi") : QStringLiteral("Kombinátor"));
    generuj();
}

// Clears the highest and lowest win kept in the model before generating anew, which generuj itself
// doesn't do. An open error analysis is computed again so that it matches the new rows.
void TKombinator::Button1Click()
{
    model_->MaxVyhra = model_->MinVyhra = 0;
    generuj();
    if (WAnalyza->isVisible())
        AnalyzaChyb();
    SetDefaultCursor();
}

void TKombinator::generuj()
{
    TKombinatorModel& m = *model_;
    // The ticket is looked up for each run, because it may have been deleted since the last one.
    // Number 0 means that no ticket was chosen and is passed over without a message.
    if (!TabSeznamTiketu.active() || !TabSeznamTiketu.findKey({CisloTiketu})) {
        if (isVisible() && CisloTiketu != 0)
            MessageDlg(QStringLiteral("Tiket číslo %1 již neexistuje.").arg(CisloTiketu), mtError, {mbOK});
        return;
    }
    // Stakes still being edited are stored before the model starts, so the run counts with them.
    ulozTiket();
    nastavModel();
    m.PrvniTiket = PrvniTiket->value();
    m.KolikPoslat = KolikPoslat->value();
    m.Umisti = umisteni();
    const bool viditelne = isVisible();
    // An evaluation runs the window unshown: no texts, no window messages.
    m.Radky = viditelne ? &radky_ : nullptr;
    TZrusit& box = CancelBox();
    // The model gets the address of the box's flag, not its value, so a stop requested during the
    // run is seen.
    m.Zruseno = &box.Zruseno;
    // The run occupies the interface thread; processing events from inside it lets the stop button
    // react and the windows repaint.
    m.Zpracuj = viditelne ? std::function<void()>([] { QCoreApplication::processEvents(); }) : nullptr;
    SetWaitCursor();
    if (viditelne) {
        box.Ukaz(QStringLiteral("Zastavit"), QStringLiteral("Zastavit generování kombinací"));
        // The grid is hidden while events are processed during the run and shown again on both
        // ways out.
        SeznamAKO->hide();
    }
    try {
        m.Generuj();
    } catch (...) {
        // The box, the grid and the cursor are put back before the exception goes on;
        // BOdeslatClick relies on it being passed on to end its sending mode.
        if (viditelne)
            box.Close();
        SeznamAKO->show();
        SetDefaultCursor();
        throw;
    }
    if (viditelne)
        box.Close();
    SeznamAKO->show();
    zobrazVysledek();
    SetDefaultCursor();
}

// Takes over the model's results after a run: the rows, the level labels, the stake and the
// totals, and then the ticket record anew.
void TKombinator::zobrazVysledek()
{
    TKombinatorModel& m = *model_;
    std::vector<StringGrid::Row> rows;
    rows.reserve(radky_.size());
    // The texts are moved, not copied, so radky_ holds only emptied rows afterwards and is cleared
    // for the next run.
    for (TKombinatorRadek& r : radky_)
        rows.push_back({{std::move(r.Stav), std::move(r.Text)}, {}});
    radky_.clear();
    SeznamAKO->setDataRows(std::move(rows));
    // SuperSift still counts as a combination here and keeps its level fields. With PocetPrvku of
    // 4, levels 1 to 4 are shown and 5 to 16 hidden; VVklad 0 shows the edit fields, 1 the check
    // boxes. A label such as "3 - 4" says that level 3 has 4 combinations.
    const bool kombinace = !(Rozpis || Sift || Falc);
    const int vVklad = m.Tiket.VVklad;
    for (int k = 1; k <= 16; ++k) {
        const bool ukaz = kombinace && k <= m.PocetPrvku;
        AKU[k]->setText(QStringLiteral("%1 - %2").arg(k).arg(kombinace ? m.PocetNaUrovni[static_cast<size_t>(k)] : 0));
        AKU[k]->setVisible(ukaz);
        DBAKU[k]->setVisible(ukaz && vVklad == 0);
        CheckBox[k]->setVisible(ukaz && vVklad == 1);
    }
    if (Rozpis || Sift || Falc || SuperSift) {
        // Without the flag, RVkladChange would store the model's value in the ticket as if the
        // user had typed it.
        nastavujiRVklad_ = true;
        RVklad->setValue(m.RVklad);
        nastavujiRVklad_ = false;
        if (SuperSift)
            RTXT->setText(QStringLiteral("Vklad na 1 šift"));
    }
    const TKombinatorSouhrn s = m.Souhrn();
    VkladCelkem->setText(s.VkladCelkem);
    MaxK->setText(s.MaxK);
    MaxZisk->setText(s.MaxZisk);
    MaxZiskZ->setText(s.MaxZiskZ);
    SkutVyhra->setText(s.SkutVyhra);
    CelkovyZisk->setText(s.CelkovyZisk);
    // After an interrupted sending the first ticket to send becomes the one that failed, so the
    // next sending starts from it.
    if (m.NeodeslanyTiket > 0)
        PrvniTiket->setValue(m.NeodeslanyTiket);
    nactiTiket();
    DBVkl->setText(ztext::formatFloat(QStringLiteral("#.##"), m.Tiket.NVklad));
    zobrazOdeslani();
    // Row contents have changed under the selection, so the hint is set again; without a selection
    // row 0 is used, and an empty grid clears the hint.
    NastavNapovedu(SeznamAKO->currentIndex().isValid() ? SeznamAKO->currentIndex().row() : 0);
}

std::function<bool(const TKombinatorOdeslani&)> TKombinator::umisteni() const
{
    // A function set from outside has precedence over the placement window. An empty result means
    // that there is no way to place bets, and zobrazOdeslani then hides the sending controls.
    if (Umisteni)
        return Umisteni;
    if (!FormFactoryRegistered(VsazTikFormNumber))
        return {};
    // Each bet goes to Fortuna's site through the placement window.
    return [](const TKombinatorOdeslani& o) {
        // The window is fetched anew for each bet, so none is held between bets. If there is none,
        // the bet is reported as not placed.
        auto* v = EnsureFormAs<TVsazTikOkno>(VsazTikFormNumber);
        return v && v->PosliSazkuFortuna(o.Kancelar, o.Kody, o.Radky, o.Vklad, o.Kurs, o.Popisek);
    };
}

void TKombinator::zobrazOdeslani()
{
    const TKombinatorModel& m = *model_;
    // Sending needs a way to place bets, a plain combination without any variant, and a bookmaker
    // that the model recognises by name.
    const bool muze = umisteni() && !Rozpis && !Sift && !Falc && !SuperSift && TKombinatorModel::JeFortuna(m.NazevKancelare);
    BOdeslat->setVisible(muze);
    DetPoslat->setVisible(muze);
    SpeedButton2->setVisible(muze);
}

// Switches between stakes per level (VVklad 0, edit fields) and one stake for the whole (VVklad 1,
// check boxes and the total). All sixteen levels are switched here; the run that follows hides
// those above the ticket's number of items. EditujAKU is true on return, whatever it was before.
void TKombinator::ZobrazVklady()
{
    EditujAKU = false;
    const int vVklad = TabSeznamTiketu.active() ? TabSeznamTiketu.field(QStringLiteral("VVklad")).asInt() : 0;
    for (int k = 1; k <= 16; ++k) {
        DBAKU[k]->setVisible(vVklad == 0);
        CheckBox[k]->setVisible(vVklad == 1);
        if (vVklad == 1)
            CheckBox[k]->setChecked(
                ztext::delphiRound(TabSeznamTiketu.field(QStringLiteral("A%1").arg(k)).asFloat()) > 0);
    }
    DBVkl->setVisible(vVklad == 1);
    if (TabSeznamTiketu.active())
        DBVkl->setText(ztext::formatFloat(QStringLiteral("#.##"), TabSeznamTiketu.field(QStringLiteral("NVklad")).asFloat()));
    EditujAKU = true;
}

// Stores a level's tick as 1 or 0 in its field, unless the code itself is setting the box. No run
// is started, so several levels can be ticked before the combinations are generated again.
void TKombinator::CheckBox1Click(int level)
{
    if (!EditujAKU)
        return;
    nastavPole(QStringLiteral("A%1").arg(level), CheckBox[level]->isChecked() ? 1 : 0);
}

// The mode is stored first, because ZobrazVklady reads it from the record and the run works with
// the stored ticket.
void TKombinator::CBVkladNaCelyClick()
{
    if (!EditujAKU)
        return;
    nastavPole(QStringLiteral("VVklad"), CBVkladNaCely->isChecked() ? 1 : 0);
    SetWaitCursor();
    ZobrazVklady();
    Button1Click();
    SetDefaultCursor();
}

// Asks for one stake for the whole combinator, remembers it as the next default, and stores it in
// the ticket with the number of combinations. Cancelling the question or entering something other
// than a whole number leaves the ticket unchanged.
void TKombinator::SpeedButton1Click()
{
    const IniFile ulozeny(FormStorageFile());
    QString text = ulozeny.readString(objectName(), KlicVkladu, QStringLiteral("500"));
    if (!InputQuery(QStringLiteral("Vklad na kombinátor"), QStringLiteral("Zadejte vklad na celý kombinátor"), text))
        return;
    int vklad = 0;
    if (!ztext::tryStrToInt(text.trimmed(), vklad)) {
        MessageDlg(QStringLiteral("Vklad na celý kombinátor musí být celé číslo."), mtError, {mbOK});
        return;
    }
    {
        IniFile ini(FormStorageFile());
        ini.writeString(objectName(), KlicVkladu, text.trimmed());
        ini.save();
    }
    // Pending level stakes are posted and the options handed over before the model opens the
    // ticket and counts.
    ulozTiket();
    nastavModel();
    TKombinatorModel& m = *model_;
    int pocet = 0;
    if (m.OtevriTiket()) {
        int konstant = 0;
        // Constant items aren't among those being combined, so they are taken off the count: 6
        // items with a sum of 2 constants ask for the combinations of 4.
        for (const TKombinatorPolozka& p : m.Polozky)
            konstant += p.Konstanta;
        pocet = m.PocetKombinaci(static_cast<int>(m.Polozky.size()) - konstant);
    }
    // The command goes on after this message: storing VVklad 1 below brings up the level check
    // boxes, where the levels can then be chosen.
    if (pocet == 0)
        MessageDlg(QStringLiteral("Nejsou žádné kombinace AKO sázek - zvolte nejprve v horní části okna"), mtError, {mbOK});
    if (TabSeznamTiketu.active() && TabSeznamTiketu.findKey({CisloTiketu})) {
        // The three fields belong together, so they are posted in one edit; on a failure the whole
        // edit is cancelled.
        try {
            TabSeznamTiketu.edit();
            TabSeznamTiketu.field(QStringLiteral("VVklad")).setInt(1);
            TabSeznamTiketu.field(QStringLiteral("NVklad")).setFloat(vklad);
            TabSeznamTiketu.field(QStringLiteral("KolikT")).setInt(pocet);
            TabSeznamTiketu.post();
        } catch (...) {
            WarnIgnored("TKombinator::SpeedButton1Click");
            if (TabSeznamTiketu.editing())
                TabSeznamTiketu.cancel();
        }
    }
    // Keeps the box from starting CBVkladNaCelyClick, which would store the mode and run the
    // generation a second time.
    EditujAKU = false;
    CBVkladNaCely->setChecked(true);
    EditujAKU = true;
    ZobrazVklady();
    Button1Click();
    SetDefaultCursor();
}

// The single stake shares the ticket's fields with other uses: SuperSift keeps it in BONIFIKACE,
// the other variants in A1, the field of level 1. The value is stored without a new run.
void TKombinator::RVkladChange()
{
    nastavPole(SuperSift ? QStringLiteral("BONIFIKACE") : QStringLiteral("A1"), RVklad->value());
}

// Breaks a long row into lines for the hint, after each comma and each equals sign. State "A" with
// the text "1, 2 = 6" becomes "A 1", then "2 =" and "6" on indented lines. A row outside the grid
// clears the hint.
void TKombinator::NastavNapovedu(int row)
{
    if (row < 0 || row >= SeznamAKO->rowCount()) {
        SeznamAKO->setToolTip(QString());
        return;
    }
    QString h = SeznamAKO->cells(0, row) + u' ' + SeznamAKO->cells(1, row);
    h.replace(QStringLiteral(", "), QStringLiteral("\r   "), Qt::CaseInsensitive);
    h.replace(QStringLiteral("= "), QStringLiteral("=\r   "), Qt::CaseInsensitive);
    SeznamAKO->setToolTip(h);
}

void TKombinator::BitBtn3Click()
{
    TRadekTisku Co;
    Co.Nazev = QStringLiteral("Kombinace");
    Co.Pocet = 2;
    // The columns of the print row count from 1, while those of the grid count from 0.
    Co.X[1].Sloupec = QStringLiteral("?");
    Co.X[1].Nadpis = QStringLiteral("?");
    Co.X[1].Zobrazit = true;
    Co.X[2].Sloupec = QStringLiteral("Kombinace");
    Co.X[2].Nadpis = QStringLiteral("Kombinace");
    Co.X[2].Zobrazit = true;
    // A stop left over from an earlier run would end the printing at its first row.
    CancelBox().Zruseno = false;
    SetWaitCursor();
    // Called for one row after another; false ends the document, at the end of the grid or after a
    // stop. The texts go into Nadpis, the member that holds the headings above.
    PrintDocument(Co, QStringLiteral("Rozpis kombinací"), [this](int row, TRadekTisku& r, TTisk&) {
        if (row >= SeznamAKO->rowCount() || CancelBox().Zruseno)
            return false;
        for (int c = 0; c < 2; ++c) {
            r.X[c + 1].Nadpis = SeznamAKO->cells(c, row);
            r.X[c + 1].Tucne = false;
            r.X[c + 1].Kurziva = false;
        }
        return true;
    });
    SetDefaultCursor();
    if (Zrusit)
        Zrusit->Close();
}

// Opens the analysis window before computing, so that it fills in place. An unshown window gets no
// cancel box, so the stop flag has to be cleared by hand in that case.
void TKombinator::Button2Click()
{
    TZrusit& box = CancelBox();
    if (isVisible())
        box.Ukaz(QStringLiteral("Zastavit"), QStringLiteral("Zastavit generování kombinací"));
    else
        box.Zruseno = false;
    WAnalyza->show();
    AnalyzaChyb();
    SetDefaultCursor();
    if (box.isVisible())
        box.Close();
}

void TKombinator::AnalyzaChyb()
{
    // Same preparation as in generuj: edits stored, options handed over, stop flag and event
    // processing connected. Button1Click also calls this method directly, so it can't rely on
    // Button2Click for it.
    ulozTiket();
    nastavModel();
    TKombinatorModel& m = *model_;
    m.Zruseno = &CancelBox().Zruseno;
    m.Zpracuj = [] { QCoreApplication::processEvents(); };
    SetWaitCursor();
    const std::vector<QStringList> r = m.AnalyzaChyb();
    SetDefaultCursor();
    std::vector<StringGrid::Row> rows;
    for (const QStringList& x : r)
        rows.push_back({std::vector<QString>(x.begin(), x.end()), {}});
    MChyby->setDataRows(std::move(rows));
    // The headings are written after the data rows, into the fixed row 0.
    MChyby->setRowTexts(0, {QStringLiteral("Chyb"), QStringLiteral("Zisk"), QStringLiteral("Tiketů"), QStringLiteral("Shrnutí")});
    MChyby->setColWidth(2, 50);
    MChyby->setColWidth(3, 75);
    // The window is sized to its contents, with one pixel per grid line and 3 for the frame:
    // widths of 50, 100, 50 and 75 give 282. The height is cut to the screen's free height less
    // 30, so a long analysis scrolls.
    int w = 3, h = 3;
    for (int c = 0; c < 4; ++c)
        w += MChyby->colWidth(c) + 1;
    for (int row = 0; row < MChyby->rowCount(); ++row)
        h += MChyby->rowHeight(row) + 1;
    if (const QScreen* s = screen())
        h = std::min(h, s->availableGeometry().height() - 30);
    MChyby->setMinimumSize(w, h);
    WAnalyza->resize(w, h);
}

// Sends the bets by generating once more with DelamDoSynotu set; the model then places them
// through the function from umisteni, within the range given by PrvniTiket and KolikPoslat.
void TKombinator::BOdeslatClick()
{
    if (MessageDlg(QStringLiteral("Opravdu chcete kombinátor odeslat TIKET PO TIKETU?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    TKombinatorModel& m = *model_;
    m.ByloOK = true;
    // Taken from the grid, so the rows of the last run must still be there.
    m.CelkemTiketu = SeznamAKO->rowCount();
    // The placed bets' windows cascade from the corner again.
    WebOkna(Ses()).TiketPosX = WebOkna(Ses()).TiketPosY = 0;
    m.DelamDoSynotu = true;
    try {
        generuj();
    } catch (...) {
        // The flag must not outlive the sending, even after an exception: the model persists, and
        // the next ordinary run would be a sending run too.
        m.DelamDoSynotu = false;
        throw;
    }
    m.DelamDoSynotu = false;
    SetDefaultCursor();
    // A number above zero is the ticket where the sending failed; generuj has already put it into
    // PrvniTiket.
    if (m.NeodeslanyTiket > 0)
        MessageDlg(TKombinatorModel::ZpravaNeodeslano(m.NeodeslanyTiket), mtError, {mbOK});
}

// Closes the visible web windows, recognised by their type among all top-level windows of the
// application, so web windows opened in other ways are closed too. topLevelWidgets returns a list
// of its own, so closing during the loop doesn't disturb it.
void TKombinator::SpeedButton2Click()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && dynamic_cast<TWWWInfoOkno*>(w))
            w->close();
}

// Makes the window available by its form number; it is created when it is first asked for, without
// a parent.
void RegisterKombinator()
{
    RegisterFormFactory(KombinatorFormNumber, [] { return new TKombinator; });
}
