/*
 * Lets the user browse a bookmaker's special offers and put a chosen odds cell on the ticket.
 * Zobraz reads the offer kinds under the sport and competition filters and shows the first one;
 * ZobrazNabidku then fills the grid with its items. Each grid row carries its item's key in the
 * object of column 0, and PridejNaTiket uses that key to find the bet again, while texts and odds
 * come from the visible cells. Read errors are not reported but leave the list or grid empty.
 */
#include "ui/odds/KursyK.h"

#include "domain/tickets/TicketEvaluation.h"
#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/matches/SeznZap.h"
#include "ui/tickets/TicketWindows.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "platform/text/Clock.h"
#include "platform/ui/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TFKursyK::TFKursyK(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FKursyK"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    LNabidky = new QListWidget(Splitter1);
    LNabidky->setObjectName(QStringLiteral("LNabidky"));
    auto* prava = new QWidget(Splitter1);
    auto* pl = new QVBoxLayout(prava);
    pl->setContentsMargins(0, 0, 0, 0);
    PCo = new QLabel(prava);
    PCo->setObjectName(QStringLiteral("PCo"));
    PCo->setFrameShape(QFrame::Panel);
    PCo->setAlignment(Qt::AlignCenter);
    pl->addWidget(PCo);
    SeznamK = new StringGrid(prava);
    SeznamK->setObjectName(QStringLiteral("SeznamK"));
    SeznamK->setColCount(10);
    SeznamK->setRowCount(2);
    SeznamK->setFixedRows(1);
    SeznamK->setFixedCols(0);
    SeznamK->setRowSelect(true);
    pl->addWidget(SeznamK, 1);
    Splitter1->addWidget(LNabidky);
    Splitter1->addWidget(prava);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({220, 560});
    lay->addWidget(Splitter1, 1);

    auto* dole = new QHBoxLayout();
    CBSport = new QCheckBox(QStringLiteral("Sport"), this);
    CBSport->setObjectName(QStringLiteral("CBSport"));
    Sporty = new QComboBox(this);
    Sporty->setObjectName(QStringLiteral("Sporty"));
    Sporty->setMaxVisibleItems(20);
    CBSoutez = new QCheckBox(QStringLiteral("Rozgrywka z okna głównego"), this);
    CBSoutez->setObjectName(QStringLiteral("CBSoutez"));
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    dole->addWidget(CBSport);
    dole->addWidget(Sporty);
    dole->addWidget(CBSoutez);
    dole->addStretch(1);
    dole->addWidget(BitBtn1);
    lay->addLayout(dole);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { Close(); });
    connect(CBSport, &QCheckBox::clicked, this, [this] { Zobraz(); });
    connect(CBSoutez, &QCheckBox::clicked, this, [this] { Zobraz(); });
    connect(Sporty, &QComboBox::activated, this, [this] { Zobraz(); });
    connect(LNabidky, &QListWidget::itemClicked, this, [this] { LNabidkyClick(); });
    // A single click only updates the tooltip; loading a kind takes a double click. An id of 0
    // means that no kind is selected.
    connect(LNabidky, &QListWidget::itemDoubleClicked, this, [this] {
        if (vybranyDruh() > 0)
            ZobrazNabidku(vybranyDruh());
    });
    SeznamK->onGetAlignment = [](int, int col, Qt::Alignment& a) {
        a = (col > 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    };
    SeznamK->onCanSort = [](int, bool& can) { can = true; };
    // Clicking a text column selects the whole row, clicking an odds column selects one cell, so
    // that the grid's current column tells which odds are meant.
    SeznamK->onClickCell = [this](int, int col) {
        // Odds columns are picked cell by cell.
        SeznamK->setRowSelect(col <= 3);
    };
    SeznamK->onDblClickCell = [this](int row, int col) { SeznamKDblClickCell(row, col); };
    ApplyGridLook(*SeznamK);
    resize(820, 460);
    FormCreate();
}

// Read from the session at each call, so a bookmaker changed while the window is open takes effect
// at the next load.
int TFKursyK::kancelar() const { return Ses().Choice.TedKancl; }

// Gives the id stored in the selected list item, or 0 when nothing is selected.
int TFKursyK::vybranyDruh() const
{
    const QListWidgetItem* i = LNabidky->currentItem();
    return i ? i->data(Qt::UserRole).toInt() : 0;
}

// Prepares the caption, columns and filters but loads no offers; that is left to Zobraz, which
// reads the boxes set here.
void TFKursyK::FormShow()
{
    TData* d = Ses().Data.get();
    setCaption((d ? d->VratKancelar(kancelar()) : QString()) + QStringLiteral("..."));
    const int sirky[10] = {35, 35, 100, 90, 38, 38, 38, 38, 38, 38};
    for (int c = 0; c < 10; ++c)
        SeznamK->setColWidth(c, sirky[c]);
    SeznamK->setStretchColumn(2);
    {
        const QSignalBlocker b(Sporty);
        Sporty->clear();
        if (d) {
            TCodedList sporty;
            d->NactiSporty(sporty, true);
            FillComboBox(Sporty, sporty);
        }
        CBSport->setChecked(JenSport);
        CBSoutez->setChecked(JenSoutez);
        int i = -1;
        if (JenSport) {
            i = Sporty->findData(Ses().Choice.Sport);
            // Position 0 stands for no sport filter in Zobraz, so a hit there counts the same as
            // not found (-1), and the sport of the chosen competition is tried instead.
            if (i <= 0)
                i = Sporty->findData(Ses().Choice.SoutezSport);
        }
        Sporty->setCurrentIndex(i < 0 ? 0 : i);
    }
}

// Reloads the kinds from today on, and with them the grid. A failed query ends up like an empty
// result.
void TFKursyK::Zobraz()
{
    if (!Ses().Data)
        return;
    // A sport of 0 means no restriction. It results when the box is off and also when the box is
    // on but the first entry is selected.
    const int sport = CBSport->isChecked() && Sporty->currentIndex() > 0 ? Sporty->currentData().toInt() : 0;
    std::vector<TDruhNabidky> druhy;
    try {
        druhy = DruhyNabidek(Ses(), kancelar(), Today(), sport, CBSoutez->isChecked(), Ses().Choice.Soutez);
    } catch (const std::exception&) {
    }
    LNabidky->clear();
    for (const TDruhNabidky& d : druhy) {
        // Constructing the item with the list as parent also adds it to the list, which then owns
        // and deletes it.
        auto* i = new QListWidgetItem(d.Popis, LNabidky);
        i->setData(Qt::UserRole, d.ID);
    }
    if (druhy.empty()) {
        // One blank data row stays under the header, and the header texts are cleared too, so
        // nothing of the previous kind remains visible.
        SeznamK->setDataRows({StringGrid::Row()});
        for (int c = 0; c < 10; ++c)
            SeznamK->setCell(c, 0, QString());
        PCo->clear();
        return;
    }
    // The selection comes first, because ZobrazNabidku takes the text above the grid from the
    // selected item and not from the id.
    LNabidky->setCurrentRow(0);
    ZobrazNabidku(druhy.front().ID);
}

// Loads the items of one kind. The caller must have that kind selected in the list, or the text
// above the grid would belong to another one.
void TFKursyK::ZobrazNabidku(int IDNabidka)
{
    const QListWidgetItem* i = LNabidky->currentItem();
    PCo->setText(i ? i->text() : QString());
    TNabidka n;
    try {
        n = PolozkyNabidky(Ses(), kancelar(), IDNabidka, Today());
    } catch (const std::exception&) {
    }
    std::vector<StringGrid::Row> rows;
    for (const TPolozkaNabidky& p : n.Radky) {
        StringGrid::Row r;
        r.cells.assign(p.Text.begin(), p.Text.end());
        r.objects.assign(10, 0);
        // The item's key travels in the object of column 0, and so stays with its row when the
        // user sorts the grid. PridejNaTiket reads it from there.
        r.objects[0] = p.Inc;
        rows.push_back(std::move(r));
    }
    if (rows.empty())
        rows.emplace_back();
    SeznamK->setDataRows(std::move(rows));
    for (int c = 0; c < 10; ++c)
        SeznamK->setCell(c, 0, n.Hlavicka[c]);
}

void TFKursyK::LNabidkyClick()
{
    const QListWidgetItem* i = LNabidky->currentItem();
    LNabidky->setToolTip(i ? QString(i->text()).replace(QLatin1Char('|'), QLatin1Char('-')) : QString());
}

// Accepts columns 4 to 9 of data rows. Empty cells and those starting with "/" hold no odds to bet
// on.
void TFKursyK::SeznamKDblClickCell(int row, int col)
{
    if (row < 1 || col < 4 || col > 9)
        return;
    const QString t = SeznamK->cells(col, row);
    if (t.isEmpty() || t.startsWith(QLatin1Char('/')))
        return;
    // Row selection goes off before the cell is made current, as PridejNaTiket takes both row and
    // column from the grid's current cell.
    SeznamK->setRowSelect(false);
    SeznamK->setCurrentCell(col, row);
    PridejNaTiket();
}

// Works only while the ticket list is visible and the function that adds a bet is set. The checks
// on row and column are repeated because this can be called without a double click.
void TFKursyK::PridejNaTiket()
{
    QWidget* tikety = ExistingForm(SeznamTiketuFormNumber);
    if (!tikety || !tikety->isVisible() || !PridejZapasNaTiket)
        return;
    try {
        const int row = SeznamK->row(), col = SeznamK->col();
        if (row < 1 || col < 4)
            return;
        const TPolozkaNaTiket p = PolozkaNabidky(Ses(), int(SeznamK->objects(0, row)));
        if (!p.Nalezena)
            return;
        TPridejZapas z;
        const QString hlavicka = SeznamK->cells(col, 0);
        if (hlavicka != QStringLiteral("/")) {
            z.Tip = TipFromText(hlavicka);
            // A heading that is no known tip becomes the bet's text, and the tip is set to 1. A
            // recognised heading is passed as its tip number with no text.
            if (z.Tip == 0) {
                z.TipTiket = hlavicka;
                z.Tip = 1;
            }
        } else {
            // Under a "/" heading the bet's name is taken from column 5, after the first space and
            // cut to 10 characters: "12 Over" gives "Over". Without a space the text stays empty.
            const QString s = SeznamK->cells(5, row);
            const int mezera = s.indexOf(QLatin1Char(' '));
            z.TipTiket = (mezera >= 0 ? s.mid(mezera + 1) : QString()).left(10);
            z.Tip = 1;
        }
        z.Kurs = ParseDecimal(SeznamK->cells(col, row));
        z.CisloUdTiket = p.Kod;
        z.Datum = p.Datum;
        z.Cas = p.Cas;
        // The competition field carries the offer kind with a minus sign, so kind 7 is passed as
        // -7.
        z.Soutez = -vybranyDruh();
        z.Domaci = SeznamK->cells(2, row);
        z.Hoste = SeznamK->cells(3, row);
        z.TypKursu = 10;
        // The ticket reads the bet's text and event number from the main window's fields.
        TTicketFlags& f = TicketFlags(Ses());
        f.TipTiket = z.TipTiket;
        f.CisloUdTiket = z.CisloUdTiket;
        PridejZapasNaTiket(z);
        // The shared text is cleared after the call so that it does not stick to the next bet.
        f.TipTiket.clear();
    } catch (...) {
        // adding a special bet never stops the browser
    }
}
