/*
 * Gives windows that search matches for odds a common frame: a date range, an optional bookmaker
 * choice, a result grid and its double-click actions. The caller supplies the number, name and
 * columns, and Skenuj delivers the rows. The first activation after showing runs Zobraz, which
 * scans behind a progress window and passes the rows to vyplnMrizku. Each row carries numbers
 * behind its cells: the match in object 0, the competition in object 1 and the bookmaker in object
 * 2. The hint and the opened windows work from these and not from the visible texts.
 */
#include "ui/odds/Skener.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/Openers.h"
#include "ui/common/PredTisk.h"
#include "ui/common/Prubeh.h"
#include "ui/common/StoredProperties.h"
#include "ui/odds/OddsOpeners.h"
#include "ui/tips/TipWindows.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Seznamy.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "platform/db/Table.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

const QColor BarvaVyberu(0xA5, 0xB9, 0xD9);   // $D9B9A5

// Makes a formatted cell comparable as a number: "+12%" becomes 12.
double cisloBunky(QString s)
{
    s.remove(QLatin1Char('%'));
    s.remove(QLatin1Char('+'));
    return ParseDecimal(s.trimmed());
}

QDate datumDne(double d) { return ztext::fromDayNumber(d).date(); }
// Midnight at the start of the day, so the result is a whole day number.
double denDatumu(const QDate& d) { return ztext::toDayNumber(QDateTime(d, QTime(0, 0))); }

}  // namespace

// Builds the shared part of the window. The column list decides the captions, widths, alignment
// and sorting, so a new column needs no change to the handlers below.
TSkener::TSkener(int cislo, const QString& jmeno, const QString& titulek, const std::vector<Sloupec>& sloupce,
                 const QStringList& ulozene, Vyber kancelare, QWidget* parent)
    : TForm(parent), cislo_(cislo), sloupce_(sloupce), ulozene_(ulozene)
{
    setObjectName(jmeno);
    setCaption(titulek);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->setSpacing(4);

    Kriteria = new QVBoxLayout();
    lay->addLayout(Kriteria);
    auto* datumy = new QHBoxLayout();
    auto datum = [&](QDateEdit*& e, const char* name, const QString& popis) {
        datumy->addWidget(new QLabel(popis, this));
        e = new QDateEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("d.M.yyyy"));
        datumy->addWidget(e);
    };
    datum(OdD, "OdD", QStringLiteral("Od"));
    datum(DoD, "DoD", QStringLiteral("do"));
    // Vyber decides which bookmaker controls exist: none, the list alone, or the list with the
    // "all" box. The other methods therefore test these pointers before using them.
    if (kancelare != Vyber::Zadny) {
        CBSK = new QComboBox(this);
        CBSK->setObjectName(QStringLiteral("CBSK"));
        CBSK->setMaxVisibleItems(40);
        CBSK->setMinimumContentsLength(18);
        datumy->addWidget(CBSK);
    }
    if (kancelare == Vyber::SVsemi) {
        CBVsechny = new QCheckBox(QStringLiteral("Wszystkie sp. bukm."), this);
        CBVsechny->setObjectName(QStringLiteral("CBVsechny"));
        datumy->addWidget(CBVsechny);
    }
    datumy->addStretch(1);
    Kriteria->addLayout(datumy);

    Mrizka = new StringGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    Mrizka->setColCount(int(sloupce_.size()));
    Mrizka->setRowCount(2);
    Mrizka->setFixedRows(1);
    Mrizka->setFixedCols(0);
    Mrizka->setRowSelect(true);
    for (int c = 0; c < int(sloupce_.size()); ++c)
        Mrizka->setColWidth(c, sloupce_[c].Sirka);
    Mrizka->setStretchColumn(0);
    lay->addWidget(Mrizka, 1);

    Dole = new QWidget(this);
    Dole->setObjectName(QStringLiteral("Dole"));
    Tlacitka = new QHBoxLayout(Dole);
    Tlacitka->setContentsMargins(0, 0, 0, 0);
    BitBtn1 = new QPushButton(QStringLiteral("Pokaż"), Dole);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("OK"), Dole);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    Tlacitka->addWidget(BitBtn1);
    Tlacitka->addStretch(1);
    Tlacitka->addWidget(BitBtn2);
    lay->addWidget(Dole);
    setCancelButton(BitBtn2);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    // Columns not marked as text go through the numeric comparison below. Sorted as text, "9%"
    // would come after "10%".
    Mrizka->onGetFormat = [this](int col, GridSortFormat& f) {
        f = col >= 0 && col < int(sloupce_.size()) && sloupce_[col].Razeni != Format::Text ? GridSortFormat::Custom
                                                                                            : GridSortFormat::Alphabetic;
    };
    Mrizka->onCustomCompare = [](const QString& a, const QString& b, int& result) {
        const double x = cisloBunky(a), y = cisloBunky(b);
        result = x < y ? -1 : x > y ? 1 : 0;
    };
    Mrizka->onGetAlignment = [this](int, int col, Qt::Alignment& a) {
        if (col >= 0 && col < int(sloupce_.size()))
            a = sloupce_[col].Zarovnani | Qt::AlignVCenter;
    };
    Mrizka->onCanSort = [](int, bool& can) { can = true; };
    // Columns marked Sestupne are sorted from the highest value when their heading is clicked.
    Mrizka->onClickSort = [this](int col, GridSortDirection& d) {
        if (col >= 0 && col < int(sloupce_.size()) && sloupce_[col].Sestupne)
            d = GridSortDirection::Descending;
    };
    Mrizka->onGetCellColor = [](int row, int, GridCell& cell) {
        if (row == 0) {
            cell.fontColor = Qt::white;
            return;
        }
        cell.fontColor = Qt::black;
        if (cell.state.selected || cell.state.focused)
            cell.background = BarvaVyberu;
    };
    Mrizka->onGetCellGradient = [](int row, int, GridCell& cell) {
        if (row >= 1)
            GradientRadku(cell, cell.state.selected || cell.state.focused);
    };
    Mrizka->onGridHint = [this](int row, int, QString& text) { text = Hint(row); };
    resize(640, 480);
}

// Saves the settings only if FormClose has not done so, for a window destroyed without being
// closed. The child widgets still exist here, because Qt deletes them after this body has run.
TSkener::~TSkener()
{
    if (!ulozeno_)
        ulozVlastnosti();
    if (ExistingForm(cislo_) == this)
        OdznacFormular(cislo_);
}

void TSkener::nactiVlastnosti()
{
    const IniFile ini(FormStorageFile());
    LoadStoredProperties(*this, ini, objectName(), ulozene_);
}

void TSkener::ulozVlastnosti()
{
    IniFile ini(FormStorageFile());
    SaveStoredProperties(*this, ini, objectName(), ulozene_);
    ini.save();
    // Tells the destructor that the values are stored, so they are not written a second time.
    ulozeno_ = true;
}

// Resets the range at each showing, from today to eight days ahead: opened on the 1st, it ends on
// the 9th. Clearing Aktivace makes the following activation run a new scan.
void TSkener::FormShow()
{
    ApplyGridLook(*Mrizka);
    const QDate dnes = datumDne(Today());
    OdD->setDate(dnes);
    DoD->setDate(dnes.addDays(8));
    for (int c = 0; c < int(sloupce_.size()); ++c) {
        Mrizka->setCell(c, 0, sloupce_[c].Nadpis);
        Mrizka->setColWidth(c, sloupce_[c].Sirka);
    }
    Aktivace = false;
}

// A window is activated each time the user returns to it, but the scan should run once per
// showing. The flag is set before Zobraz, so an activation that arrives while the progress window
// or a message is up starts no second scan.
void TSkener::FormActivate()
{
    if (Aktivace)
        return;
    Aktivace = true;
    if (CBVsechny)
        NaplnKancelare();
    Zobraz();
}

void TSkener::FormClose(TCloseAction& action)
{
    ulozVlastnosti();
    action = caFree;
    if (ExistingForm(cislo_) == this)
        OdznacFormular(cislo_);
}

// Both dates are passed as midnight, so DoD marks the start of the last day and not its end. Ted
// includes the time of day.
TSkenerObdobi TSkener::Obdobi() const
{
    TSkenerObdobi o;
    o.OdD = denDatumu(OdD->date());
    o.DoD = denDatumu(DoD->date());
    o.TenisSamost = Ses().Choice.TenisSamost;
    o.Ted = Now();
    return o;
}

// Returns 0 for all bookmakers, which covers a missing list, no selection and the first entry.
int TSkener::VybranaKancelar() const
{
    if (!CBSK || CBSK->currentIndex() <= 0)
        return 0;
    return CBSK->currentData().toInt();
}

// Returns 0, the header's row, when there is nothing to act on. The blank row of an empty result
// is sorted out by the test for a positive match number.
int TSkener::VybranyRadek() const
{
    const int r = Mrizka->row();
    return r >= 1 && Mrizka->objects(0, r) > 0 ? r : 0;
}

// Fills the list and selects the current bookmaker. Signals are blocked so that refilling does not
// look like a choice. A failed read leaves just the entry for all.
void TSkener::NaplnKancelare()
{
    if (!CBSK)
        return;
    const QSignalBlocker b1(CBSK);
    CBSK->clear();
    CBSK->addItem(QStringLiteral("-- Všechny --"), 0);
    QString ted;
    const int tedKod = Ses().Choice.TedKancl;
    std::vector<TSkenerKancelar> k;
    try {
        k = SkenerKancelare(Ses());
    } catch (const std::exception&) {
    }
    // Sorted by name; "-- Všechny --" stays first.
    std::sort(k.begin(), k.end(), [](const TSkenerKancelar& a, const TSkenerKancelar& b) {
        return QString::localeAwareCompare(a.Jmeno, b.Jmeno) < 0;
    });
    for (const TSkenerKancelar& x : k) {
        if (x.Nezobrazit)
            continue;
        CBSK->addItem(x.Jmeno, x.Kod);
        // The name is remembered only for a bookmaker that made it into the list. If the current
        // one is hidden, ted stays empty, and the choice below falls back to all with the box
        // checked.
        if (x.Kod == tedKod)
            ted = x.Jmeno;
    }
    if (CBVsechny && CBVsechny->isChecked()) {
        CBSK->setCurrentIndex(0);
        return;
    }
    const int i = ted.isEmpty() ? -1 : CBSK->findText(ted);
    if (i < 0) {
        CBSK->setCurrentIndex(0);
        if (CBVsechny)
            CBVsechny->setChecked(true);
    } else {
        CBSK->setCurrentIndex(i);
    }
}

// Keeps the list and the "all" box in agreement; both must exist. It listens to clicked and
// activated, which report user actions only, so one control setting the other does not start a
// loop.
void SpojKancelare(TSkener& okno)
{
    QComboBox* cb = okno.CBSK;
    QCheckBox* vse = okno.CBVsechny;
    QObject::connect(vse, &QCheckBox::clicked, &okno, [cb, vse] {
        if (vse->isChecked()) {
            cb->setCurrentIndex(0);
        } else if (cb->currentIndex() == 0) {
            // Unchecking the box while "all" is selected goes to the current bookmaker. If that
            // one is not in the list, the selection stays at the first entry.
            const int i = cb->findData(Ses().Choice.TedKancl);
            if (i >= 0)
                cb->setCurrentIndex(i);
        }
    });
    QObject::connect(cb, &QComboBox::activated, &okno, [cb, vse] { vse->setChecked(cb->currentIndex() == 0); });
}

// Runs the scan and refills the grid even after a failure, so the old results do not stay on
// screen beside new criteria.
void TSkener::Zobraz()
{
    SetWaitCursor();
    std::vector<TSkenerRadek> rows;
    bool ok = true;
    {
        TUkazPrubeh& prubeh = ProgressWindow();
        prubeh.Show();
        try {
            rows = Skenuj(&prubeh);
        } catch (const std::exception& e) {
            ok = false;
            prubeh.hide();
            // The progress window and wait cursor go away before the message, which waits for the
            // user. The ok flag then prevents the cursor from being reset twice.
            SetDefaultCursor();
            ShowMessage(QString::fromUtf8(e.what()));
        }
        prubeh.hide();
    }
    vyplnMrizku(rows);
    if (ok)
        SetDefaultCursor();
}

void TSkener::vyplnMrizku(const std::vector<TSkenerRadek>& rows)
{
    std::vector<StringGrid::Row> data;
    data.reserve(std::max<size_t>(rows.size(), 1));
    const int cols = Mrizka->colCount();
    for (const TSkenerRadek& r : rows) {
        StringGrid::Row g;
        // Copies no more texts than the grid has columns, and no more than the row holds.
        g.cells.assign(r.Text.begin(), r.Text.begin() + std::min<int>(cols, int(r.Text.size())));
        g.objects.assign(r.Objekt.begin(), r.Objekt.end());
        data.push_back(std::move(g));
    }
    if (data.empty())
        data.emplace_back();   // a grid without results keeps one empty row
    Mrizka->setDataRows(std::move(data));
    // A negative column from RadiciSloupec leaves the scan's own order. Column 0 sorts ascending,
    // any other descending, and a single row needs no sorting.
    if (rows.size() > 1 && RadiciSloupec() >= 0)
        razeni(RadiciSloupec(), RadiciSloupec() == 0 ? GridSortDirection::Ascending : GridSortDirection::Descending);
    Mrizka->setCurrentCell(0, 1);
}

void TSkener::razeni(int col, GridSortDirection d)
{
    try {
        Mrizka->sortByColumn(col, d);
    } catch (...) {
        // a failing sort leaves the rows as they came
    }
}

// Builds the tooltip from the competition name and the start of the match. Looking the match up
// moves the cursor of the shared match table, so code that relies on its position must not expect
// it to survive a hint.
QString TSkener::Hint(int row) const
{
    if (row < 1 || row >= Mrizka->rowCount())
        return {};
    const int zapas = int(Mrizka->objects(0, row));
    if (zapas <= 0 || !Ses().Data || !Ses().Data->JdiNaZapas(zapas))
        return {};
    zdb::Table& t = Ses().Data->TabZapasy;
    const int soutez = t.field(QStringLiteral("Soutez")).asInt();
    const double datum = std::floor(t.field(QStringLiteral("Datum")).asFloat());
    const double cas = t.field(QStringLiteral("Cas")).asFloat();
    // Date and time are separate fields: the whole part of one is joined with the fraction of the
    // other. A day 45000 with a time of 0.75 gives 45000.75, that is 18:00 on that day.
    const QDateTime kdy = ztext::fromDayNumber(datum + (cas - std::floor(cas)));
    return CompetitionName(Ses(), soutez) + QLatin1Char('\r') +
           QStringLiteral("%1.%2. %3").arg(kdy.date().day()).arg(kdy.date().month()).arg(kdy.time().toString(QStringLiteral("hh:mm")));
}

// The caller passes its own column numbers: b opens the odds of the row's bookmaker, k those of
// all bookmakers, and other columns open the tipping window.
void TSkener::DvojKlik(int col, int b, int k)
{
    if (col == b)
        UkazKurzyKancelare();
    else if (col == k)
        UkazVsechnyKurzy();
    else
        UkazOknoTipy();
}

void TSkener::UkazKurzyKancelare()
{
    const int r = VybranyRadek();
    if (!r)
        return;
    const int zapas = int(Mrizka->objects(0, r));
    ShowMatchOddsOneBookmaker(Ses(), zapas, DomaciTym(zapas), int(Mrizka->objects(2, r)));
}

void TSkener::UkazVsechnyKurzy()
{
    const int r = VybranyRadek();
    if (!r)
        return;
    const int zapas = int(Mrizka->objects(0, r));
    if (!EnsureOddsFormCreated())
        return;
    // Called once the odds window is known to exist and before it shows the match, so a window can
    // still prepare something for the selected row.
    PredVsemiKurzy(r);
    ShowMatchOdds(Ses(), zapas, DomaciTym(zapas));
}

// Opens the tipping window on the selected match. If the competition is not found or its lookup
// fails, nothing opens.
void TSkener::UkazOknoTipy()
{
    const int r = VybranyRadek();
    if (!r || !Ses().Data)
        return;
    const int zapas = int(Mrizka->objects(0, r));
    const int soutez = int(Mrizka->objects(1, r));
    TData& d = *Ses().Data;
    zdb::Table* sp = nullptr;
    try {
        // The lookup leaves this shared table standing on the match's competition, and the tipping
        // window receives the table itself. It has to be positioned before it is handed over.
        sp = &d.SoutPom.use(QStringLiteral("IKod"));
        if (!sp->findKey({soutez}))
            return;
    } catch (const std::exception&) {
        return;
    }
    QWidget* w = EnsureForm(TipovaniFormNumber);
    auto* t = dynamic_cast<TTipovaniOkno*>(w);
    if (!t)
        return;
    t->TSouteze = sp;
    // The competition's teams are loaded before the window opens the match.
    if (Ses().Teams)
        Ses().Teams->NactiTymy(soutez);
    t->OtevriZUvodu(zapas);
    if (!w->isVisible())
        w->show();
    // An odds window that is already visible follows to the same match, and raise then brings this
    // window back in front of it. A closed or hidden one is left alone.
    if (QWidget* o = ExistingForm(ViceKursuFormNumber); o && o->isVisible()) {
        ShowMatchOdds(Ses(), zapas, DomaciTym(zapas));
        raise();
    }
}
