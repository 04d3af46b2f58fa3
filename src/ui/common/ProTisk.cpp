/*
 * Loads, edits and saves the layout of one printed document at a time. The cells of a TRadekTisku
 * run from -2 to Pocet: -2 is the title, -1 the header row, 0 the paragraph and 1 upwards the
 * columns. Inicializuj prepares MamTady, fills one grid row per cell and selects the first. A
 * selection goes through SeznamSelect to showCell, which loads the side panel; changes in the
 * panel travel back through the Zmena handlers and forSelected into MamTady and the grid. Nemen
 * stops the first direction from triggering the second. The file changes only when UlozTiskUdaje
 * runs.
 */
#include "ui/common/ProTisk.h"

#include "ui/common/EditNew.h"
#include "ui/FormRegistry.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "store/Nastaveni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QItemSelectionModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Registration, lookup and the destructor must all use the same registry number.
constexpr int FormNumber = 128;
// Both texts are compared with what the template file holds, accents and hyphen included, so
// changing either one stops the load from dropping that column.
const QString DocAllMatches = QStringLiteral("Všechny zápasy");
const QString ColumnGuests = QStringLiteral("- Hosté");

// Stored alignment numbers exchange 1 and 2 against the ones in memory (0 left, 1 right, 2 centre).
int swapAlignment(int z) { return z == 1 ? 2 : z == 2 ? 1 : z; }

// Builds the INI key for one field of one cell. The index keeps its sign: cell -2 has the key
// "Sl-2" and column 3 has "Sl3".
QString key(const char* prefix, int i) { return QLatin1String(prefix) + QString::number(i); }

QString oneDecimal(double v) { return ztext::formatFloat(QStringLiteral("0.0"), v); }

// An empty or unreadable text counts as 0.0, which also happens for a moment while the user
// retypes a number.
double editValue(const QLineEdit* e) { return ztext::strToFloatDef(e->text(), 0.0); }

QFont shownFont(const TUlozFont& f)
{
    QFont font = f.toQFont();
    // Qt accepts only point sizes above zero, so a stored size of 0 or less is displayed at 8
    // points, the same size the load uses when the key is missing.
    if (f.Size <= 0)
        font.setPointSize(8);
    return font;
}

}  // namespace

TEditN* CentimetreEdit(QWidget* parent)
{
    auto* e = new TEditN(parent);
    e->EditType = etFloat;
    e->EditPrecision = 1;
    return e;
}

// An empty setting means standard.tsk. The name is looked up without regard to case; if nothing
// matches, the plain joined path is returned, so a load reads defaults and a save has a place to
// create the file.
QString PrintTemplateFile()
{
    const QString name = Ses().Settings.TiskSoubor.isEmpty() ? QStringLiteral("standard.tsk")
                                                             : Ses().Settings.TiskSoubor;
    const QString konfig = FolderIn(Ses().Folders.Data, QStringLiteral("Konfig"));
    const QString found = ztext::findFileCaseInsensitive(konfig, name);
    return found.isEmpty() ? ztext::joinPath(konfig, name) : found;
}

// ---------------------------------------------------------------- the template file

void TTiskKomplet::NactiTiskUdaje(TRadekTisku& Kam)
{
    // Kam.Nazev must be set before the call, because it selects the section. Everything else in
    // Kam that the loop reaches is overwritten.
    const IniFile ini(PrintTemplateFile());
    const QString& s = Kam.Nazev;
    // A damaged file must not reach past the 160 columns of a template.
    Kam.Pocet = std::clamp(ini.readInteger(s, QStringLiteral("Pocet"), 0), 0, TRadekTisku::MaxColumns);
    // d is the number of columns dropped so far, 0 or 1, and shifts later columns down by one
    // slot. With Pocet 5 and the dropped column at 3, X[3] is filled and then overwritten by
    // column 4, column 5 lands in X[4], and Pocet ends as 4.
    int d = 0;
    // Starts at -2 even when Pocet is 0, so the title, header and paragraph get values from a
    // missing section too.
    for (int i = -2; i <= Kam.Pocet; ++i) {
        TBunkaTisku& c = Kam.X[i - d];
        c.Sloupec = ini.readString(s, key("Sl", i), QStringLiteral("x"));
        c.Zobrazit = ini.readBool(s, key("XZ", i), true);
        QString na = ini.readString(s, key("Na", i), QStringLiteral("x"));
        // Captions are stored between two extra characters, which are cut off here: "XBodyX" gives
        // "Body" and "XX" gives an empty caption. The one-character default "x" of a missing key
        // is too short to be cut and stays as it is.
        if (na.size() >= 2)
            na = na.mid(1, na.size() - 2);
        c.Nadpis = na;
        c.JFont.Charset = ini.readInteger(s, key("ch", i), 238);
        c.JFont.Color = ini.readInteger(s, key("ba", i), 0);
        c.JFont.Name = ini.readString(s, key("nf", i), QStringLiteral("Arial"));
        c.JFont.Size = ini.readInteger(s, key("ve", i), 8);
        c.JFont.Style = (ini.readBool(s, key("tu", i), false) ? fsBold : 0)
                        | (ini.readBool(s, key("ku", i), false) ? fsItalic : 0)
                        | (ini.readBool(s, key("po", i), false) ? fsUnderline : 0)
                        | (ini.readBool(s, key("St", i), false) ? fsStrikeOut : 0);
        c.Zarovn = swapAlignment(ini.readInteger(s, key("Za", i), 0));
        // Widths and indents are stored as whole tenths of a centimetre: 25 in the file is 2.5 cm
        // here, and a missing width becomes 1.0 cm.
        c.Sirka = ini.readInteger(s, key("Si", i), 10) / 10.0;
        c.Odsazeni = ini.readInteger(s, key("Od", i), 0) / 10.0;
        c.CaraDole = ini.readBool(s, key("CD", i), false);
        c.CaraVpravo = ini.readBool(s, key("CP", i), false);
        // The away-team column of the full match list is no longer printed.
        if (i > 0 && s == DocAllMatches && c.Sloupec == ColumnGuests)
            d = 1;
    }
    // If the dropped column was the last one, its data is still in the final slot, and this
    // smaller count is what puts it out of use.
    Kam.Pocet -= d;
}

void TTiskKomplet::UlozTiskUdaje(const TRadekTisku& Kam)
{
    const QString path = PrintTemplateFile();
    // The folder may not exist yet when a template is saved for the first time.
    QDir().mkpath(QFileInfo(path).absolutePath());
    IniFile ini(path);
    const QString& s = Kam.Nazev;
    const int n = std::clamp(Kam.Pocet, 0, TRadekTisku::MaxColumns);
    // The count limits what a later load reads, so keys with higher numbers left from a longer
    // layout have no effect.
    ini.writeInteger(s, QStringLiteral("Pocet"), n);
    for (int i = -2; i <= n; ++i) {
        const TBunkaTisku& c = Kam.X[i];
        ini.writeString(s, key("Sl", i), c.Sloupec);
        ini.writeBool(s, key("XZ", i), c.Zobrazit);
        // The two X characters match the cut in NactiTiskUdaje; both places have to change
        // together.
        ini.writeString(s, key("Na", i), QLatin1Char('X') + c.Nadpis + QLatin1Char('X'));
        ini.writeInteger(s, key("ch", i), c.JFont.Charset);
        ini.writeInteger(s, key("ba", i), c.JFont.Color);
        ini.writeString(s, key("nf", i), c.JFont.Name);
        ini.writeInteger(s, key("ve", i), c.JFont.Size);
        ini.writeBool(s, key("tu", i), c.JFont.Style & fsBold);
        ini.writeBool(s, key("ku", i), c.JFont.Style & fsItalic);
        ini.writeBool(s, key("po", i), c.JFont.Style & fsUnderline);
        ini.writeBool(s, key("St", i), c.JFont.Style & fsStrikeOut);
        // swapAlignment is its own inverse, so the same function serves loading and saving: 2 in
        // memory is written as 1 and read back as 2.
        ini.writeInteger(s, key("Za", i), swapAlignment(c.Zarovn));
        // Rounds before the cast, since a plain cast would lose a whole tenth when the product
        // lies just below an integer.
        ini.writeInteger(s, key("Si", i), static_cast<int>(ztext::delphiRound(c.Sirka * 10)));
        ini.writeInteger(s, key("Od", i), static_cast<int>(ztext::delphiRound(c.Odsazeni * 10)));
        ini.writeBool(s, key("CD", i), c.CaraDole);
        ini.writeBool(s, key("CP", i), c.CaraVpravo);
    }
    ini.save();
}

// Cell i must already have its Sloupec, because the caption is copied from it. Calling this for 1,
// 2, 3 and so on covers the whole layout, as column 1 brings cells -2, -1 and 0 with it.
void TTiskKomplet::Implicitne(TRadekTisku& Kam, int i)
{
    if (i == 1)
        for (int j : {-2, -1, 0})
            Implicitne(Kam, j);
    TBunkaTisku& c = Kam.X[i];
    c.Nadpis = c.Sloupec;
    c.Zobrazit = true;
    // The title and the paragraph are centred; the header row and the columns start at the left.
    c.Zarovn = (i == -2 || i == 0) ? 2 : 0;
    c.Sirka = 0.5;
    c.Odsazeni = 0;
    c.CaraDole = false;
    c.CaraVpravo = false;
    c.JFont = TUlozFont{};
    c.JFont.Name = QStringLiteral("Arial");
    c.JFont.Charset = 238;
    c.JFont.Color = 0;
    switch (i) {
    case -2: c.JFont.Size = 11; c.JFont.Style = fsBold; break;
    case -1: c.JFont.Size = 8; c.JFont.Style = fsBold | fsItalic | fsUnderline; break;
    case 0: c.JFont.Size = 9; c.JFont.Style = fsBold | fsItalic; break;
    default: c.JFont.Size = 8; c.JFont.Style = 0; break;
    }
}

// ---------------------------------------------------------------- the editor

TTiskKomplet::TTiskKomplet(QWidget* parent)
    : TForm(parent)
{
    setObjectName(QStringLiteral("TiskKomplet"));
    setCaption(QStringLiteral("Ustawienie druku"));

    auto* box = new QHBoxLayout(this);
    Seznam = new StringGrid(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    Seznam->setColCount(6);
    Seznam->setRowCount(1);
    Seznam->setFixedRows(1);
    Seznam->setRowTexts(0, {QStringLiteral("Sloupec"), QStringLiteral("Šířka"), QStringLiteral("Odsazení"),
                            QStringLiteral("Zarovnání"), QStringLiteral("Font"), QStringLiteral("Tisk")});
    Seznam->setRowSelect(true);
    Seznam->setMultiSelect(true);
    Seznam->setColWidth(0, 220);
    // The font column shows each cell's font, in its colour unless the row is selected.
    Seznam->onGetCellColor = [this](int row, int col, GridCell& cell) {
        // Row 0 holds the headings, and rows past the last cell have no entry in MamTady, so both
        // are left with the grid's own look.
        if (col != 4 || row < 1 || row > MamTady.Pocet + 3)
            return;
        const TUlozFont& f = MamTady.X[row - 3].JFont;
        cell.font = shownFont(f);
        if (!cell.state.selected)
            cell.fontColor = f.color();
    };
    box->addWidget(Seznam, 1);

    auto* right = new QVBoxLayout;
    CBZobrazit = new QCheckBox(QStringLiteral("Pokaż"), this);
    CBZobrazit->setObjectName(QStringLiteral("CBZobrazit"));
    right->addWidget(CBZobrazit);

    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    auto* g = new QGridLayout(Panel);
    // Returns the widget it has named, so that creating, naming and storing fit in one statement.
    // The casts back are valid because each one names the type just created.
    auto named = [](QWidget* w, const char* name) { w->setObjectName(QLatin1String(name)); return w; };
    TXTNadpis = static_cast<QLineEdit*>(named(new QLineEdit(Panel), "TXTNadpis"));
    ESirka = static_cast<TEditN*>(named(CentimetreEdit(Panel), "ESirka"));
    ESirkaNahoru = static_cast<QToolButton*>(named(new QToolButton(Panel), "ESirkaNahoru"));
    ESirkaDolu = static_cast<QToolButton*>(named(new QToolButton(Panel), "ESirkaDolu"));
    EOdsazeni = static_cast<TEditN*>(named(CentimetreEdit(Panel), "EOdsazeni"));
    EOdsazeniNahoru = static_cast<QToolButton*>(named(new QToolButton(Panel), "EOdsazeniNahoru"));
    EOdsazeniDolu = static_cast<QToolButton*>(named(new QToolButton(Panel), "EOdsazeniDolu"));
    for (QToolButton* b : {ESirkaNahoru, EOdsazeniNahoru})
        b->setArrowType(Qt::UpArrow);
    for (QToolButton* b : {ESirkaDolu, EOdsazeniDolu})
        b->setArrowType(Qt::DownArrow);
    CBZarovnani = static_cast<QComboBox*>(named(new QComboBox(Panel), "CBZarovnani"));
    // The item order is left, centre, right, while Zarovn uses 0, 2, 1 for these. showCell and
    // ZarovnaniZmena translate between the two and depend on this order.
    CBZarovnani->addItems({QStringLiteral("Vlevo"), QStringLiteral("Do środka"), QStringLiteral("Vpravo")});
    TXTFont = static_cast<QLabel*>(named(new QLabel(QStringLiteral("Czcionka (polska)"), Panel), "TXTFont"));
    TXTFont->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so mouse releases on it are caught in eventFilter.
    TXTFont->installEventFilter(this);
    CBCaraDole = static_cast<QCheckBox*>(named(new QCheckBox(QStringLiteral("Čára dole"), Panel), "CBCaraDole"));
    CBCaraVpravo = static_cast<QCheckBox*>(named(new QCheckBox(QStringLiteral("Čára vpravo"), Panel), "CBCaraVpravo"));
    g->addWidget(new QLabel(QStringLiteral("Nadpis"), Panel), 0, 0);
    g->addWidget(TXTNadpis, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Šířka (cm)"), Panel), 1, 0);
    g->addWidget(ESirka, 1, 1);
    g->addWidget(ESirkaNahoru, 1, 2);
    g->addWidget(ESirkaDolu, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Odsazení (cm)"), Panel), 2, 0);
    g->addWidget(EOdsazeni, 2, 1);
    g->addWidget(EOdsazeniNahoru, 2, 2);
    g->addWidget(EOdsazeniDolu, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Zarovnání"), Panel), 3, 0);
    g->addWidget(CBZarovnani, 3, 1, 1, 3);
    g->addWidget(TXTFont, 4, 0, 1, 4);
    g->addWidget(CBCaraDole, 5, 0, 1, 4);
    g->addWidget(CBCaraVpravo, 6, 0, 1, 4);
    right->addWidget(Panel);
    right->addStretch(1);

    BZapsat = new QPushButton(QStringLiteral("Zapisać"), this);
    BZapsat->setObjectName(QStringLiteral("BZapsat"));
    BNeukladat = new QPushButton(QStringLiteral("Nie ułożyć"), this);
    BNeukladat->setObjectName(QStringLiteral("BNeukladat"));
    BPomoc = new QPushButton(QStringLiteral("&Pomoc"), this);
    BPomoc->setObjectName(QStringLiteral("BPomoc"));
    connect(BPomoc, &QPushButton::clicked, this, [] { zui::requestHelp(48); });
    right->addWidget(BZapsat);
    right->addWidget(BNeukladat);
    right->addWidget(BPomoc);
    box->addLayout(right);
    resize(760, 460);

    // Signals are connected only after the widgets are set up. Filling the combo box, for
    // instance, moves its index from -1 to 0, which would otherwise already call ZarovnaniZmena.
    connect(Seznam->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TTiskKomplet::SeznamSelect);
    connect(CBZobrazit, &QCheckBox::toggled, this, &TTiskKomplet::ZobrazitZmena);
    connect(TXTNadpis, &QLineEdit::textChanged, this, &TTiskKomplet::NadpisZmena);
    connect(ESirka, &QLineEdit::textChanged, this, &TTiskKomplet::SirkaZmena);
    connect(EOdsazeni, &QLineEdit::textChanged, this, &TTiskKomplet::OdsazeniZmena);
    connect(CBZarovnani, &QComboBox::currentIndexChanged, this, &TTiskKomplet::ZarovnaniZmena);
    connect(CBCaraDole, &QCheckBox::toggled, this, &TTiskKomplet::CaraDoleZmena);
    connect(CBCaraVpravo, &QCheckBox::toggled, this, &TTiskKomplet::CaraVpravoZmena);
    connect(ESirkaNahoru, &QToolButton::clicked, this, &TTiskKomplet::SirkaNahoru);
    connect(ESirkaDolu, &QToolButton::clicked, this, &TTiskKomplet::SirkaDolu);
    connect(EOdsazeniNahoru, &QToolButton::clicked, this, &TTiskKomplet::OdsazeniNahoru);
    connect(EOdsazeniDolu, &QToolButton::clicked, this, &TTiskKomplet::OdsazeniDolu);
    connect(BZapsat, &QPushButton::clicked, this, &TTiskKomplet::ZapsatClick);
    connect(BNeukladat, &QPushButton::clicked, this, &TTiskKomplet::NeukladatClick);
    FormCreate();
}

TTiskKomplet::~TTiskKomplet()
{
    OdznacFormular(FormNumber);
}

bool TTiskKomplet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TXTFont && event->type() == QEvent::MouseButtonRelease) {
        TXTFontClick();
        // Returning true ends the handling of this release; other events go on to the base class.
        return true;
    }
    return TForm::eventFilter(watched, event);
}

// Without ZeSouboru the caller must have put the cells and Pocet into MamTady beforehand; only the
// name is set here, and the count is limited to the permitted range.
void TTiskKomplet::Inicializuj(const QString& Nazev, bool ZeSouboru)
{
    MamTady.Nazev = Nazev;
    if (ZeSouboru)
        NactiTiskUdaje(MamTady);
    MamTady.Pocet = std::clamp(MamTady.Pocet, 0, TRadekTisku::MaxColumns);
    Ulozit = false;
    setCaption(QStringLiteral("Nastavení tisku - ") + Nazev);
    // The grid has to be filled first, because selectRows limits its arguments to the rows that
    // exist.
    fillGrid();
    selectRows(1, 1);
}

void TTiskKomplet::FormShow()
{
    Ulozit = false;
    selectRows(1, 1);
}

QString TTiskKomplet::cellText(int row, int column) const
{
    return Seznam->cells(column, row);
}

void TTiskKomplet::fillGrid()
{
    Seznam->beginUpdate();
    // One heading row plus the three special cells and Pocet columns: 5 columns give 9 rows,
    // numbered 0 to 8.
    Seznam->setRowCount(MamTady.Pocet + 4);
    for (int r = 1; r <= MamTady.Pocet + 3; ++r)
        fillRow(r);
    Seznam->endUpdate();
}

void TTiskKomplet::fillRow(int row)
{
    // Row 1 is cell -2, row 3 is cell 0, and row 4 is the first column.
    const int i = row - 3;
    const TBunkaTisku& c = MamTady.X[i];
    QString texts[6];
    texts[0] = i == -2 ? QStringLiteral("Nadpis")
             : i == -1 ? QStringLiteral("Záhlaví")
             : i == 0  ? QStringLiteral("Odstavec")
                       : c.Sloupec + QStringLiteral(" (") + c.Nadpis + QLatin1Char(')');
    // Fields that a cell does not use stay blank: width exists only for columns, and indent only
    // for columns and the header row.
    if (i > 0)
        texts[1] = oneDecimal(c.Sirka) + QStringLiteral(" cm");
    if (i > 0 || i == -1)
        texts[2] = oneDecimal(c.Odsazeni) + QStringLiteral(" cm");
    texts[3] = c.Zarovn == 1 ? QStringLiteral("Vpravo")
             : c.Zarovn == 2 ? QStringLiteral("Doprostřed") : QStringLiteral("Vlevo");
    texts[4] = c.JFont.Name;
    texts[5] = c.Zobrazit ? QStringLiteral("Ano") : QStringLiteral("Ne");
    Seznam->setRowTexts(row, QStringList(std::begin(texts), std::end(texts)));
}

void TTiskKomplet::selectRows(int first, int last)
{
    const int rows = Seznam->rowCount() - 1;
    if (rows <= 0)
        return;
    // Out-of-range requests are moved to the nearest real row, and last is never below first. With
    // 8 rows, a request for 10 to 12 selects row 8.
    first = std::clamp(first, 1, rows);
    last = std::clamp(last, first, rows);
    Nemen = true;
    Seznam->clearRowSelection();
    for (int r = first; r <= last; ++r)
        Seznam->selectRow(r);
    Nemen = false;
    // Called directly so that the panel is loaded whether or not the selection signal has done so.
    SeznamSelect();
}

// Reduces the selection to the span between the first and last entries of the grid's list, limited
// to rows that have a cell. Returns false when nothing usable is selected; first and last must not
// be used then.
bool TTiskKomplet::selectedRange(int& first, int& last) const
{
    const QList<int> rows = Seznam->selectedRows();
    if (rows.isEmpty())
        return false;
    first = rows.first();
    last = rows.last();
    last = std::min(last, MamTady.Pocet + 3);
    return first >= 1 && first <= last;
}

void TTiskKomplet::SeznamSelect()
{
    int first, last;
    // With several rows selected, the panel shows the values of the first one.
    if (selectedRange(first, last))
        showCell(first - 3);
}

void TTiskKomplet::showCell(int i)
{
    const TBunkaTisku& c = MamTady.X[i];
    // Setting the widgets fires their change signals. Without this flag the handlers would write
    // the first row's values into all selected rows merely because they were displayed.
    Nemen = true;
    CBZobrazit->setChecked(c.Zobrazit);
    // A cell that is not printed has no format to edit, so just the check box remains visible.
    Panel->setVisible(c.Zobrazit);
    const bool sloupec = i > 0;
    // Blank and disabled fields mark what the title, header row and paragraph do not have; the
    // blanks are not stored, as Nemen is set.
    TXTNadpis->setText(sloupec ? c.Nadpis : QString());
    TXTNadpis->setEnabled(sloupec);
    ESirka->setText(sloupec ? oneDecimal(c.Sirka) : QString());
    ESirka->setEnabled(sloupec);
    ESirkaNahoru->setEnabled(sloupec);
    ESirkaDolu->setEnabled(sloupec);
    const bool odsazeni = sloupec || i == -1;
    EOdsazeni->setText(odsazeni ? oneDecimal(c.Odsazeni) : QString());
    EOdsazeni->setEnabled(odsazeni);
    EOdsazeniNahoru->setEnabled(odsazeni);
    EOdsazeniDolu->setEnabled(odsazeni);
    CBZarovnani->setCurrentIndex(c.Zarovn == 2 ? 1 : c.Zarovn == 1 ? 2 : 0);
    TXTFont->setFont(shownFont(c.JFont));
    TXTFont->setStyleSheet(QStringLiteral("color: %1").arg(c.JFont.color().name()));
    CBCaraDole->setChecked(c.CaraDole);
    CBCaraVpravo->setChecked(c.CaraVpravo);
    Nemen = false;
}

// Common path for edits from the panel. It passes each cell in the span to change along with its
// index, so a handler can skip cells that lack the field, and then redraws the row. Rows 4 to 6
// reach columns 1 to 3. Without a selection nothing happens.
template <class F>
void TTiskKomplet::forSelected(F&& change)
{
    int first, last;
    if (!selectedRange(first, last))
        return;
    for (int r = first; r <= last; ++r) {
        change(MamTady.X[r - 3], r - 3);
        fillRow(r);
    }
}

void TTiskKomplet::ZobrazitZmena()
{
    if (Nemen)
        return;
    const bool zobrazit = CBZobrazit->isChecked();
    Panel->setVisible(zobrazit);
    forSelected([&](TBunkaTisku& c, int) { c.Zobrazit = zobrazit; });
}

// Each control changes only its own field, so a range of rows keeps its other formats.
// The title, header and paragraph have no caption or width; only the header has an indent.
void TTiskKomplet::NadpisZmena()
{
    if (Nemen)
        return;
    const QString nadpis = TXTNadpis->text();
    forSelected([&](TBunkaTisku& c, int i) { if (i > 0) c.Nadpis = nadpis; });
}

void TTiskKomplet::SirkaZmena()
{
    if (Nemen)
        return;
    const double sirka = editValue(ESirka);
    forSelected([&](TBunkaTisku& c, int i) { if (i > 0) c.Sirka = sirka; });
}

void TTiskKomplet::OdsazeniZmena()
{
    if (Nemen)
        return;
    const double odsazeni = editValue(EOdsazeni);
    forSelected([&](TBunkaTisku& c, int i) { if (i > 0 || i == -1) c.Odsazeni = odsazeni; });
}

void TTiskKomplet::ZarovnaniZmena()
{
    if (Nemen)
        return;
    const int item = CBZarovnani->currentIndex();
    // Reverse of the mapping in showCell: item 1 (centre) becomes 2, item 2 (right) becomes 1.
    const int zarovn = item == 1 ? 2 : item == 2 ? 1 : 0;
    forSelected([&](TBunkaTisku& c, int) { c.Zarovn = zarovn; });
}

void TTiskKomplet::CaraDoleZmena()
{
    if (Nemen)
        return;
    const bool on = CBCaraDole->isChecked();
    forSelected([&](TBunkaTisku& c, int) { c.CaraDole = on; });
}

void TTiskKomplet::CaraVpravoZmena()
{
    if (Nemen)
        return;
    const bool on = CBCaraVpravo->isChecked();
    forSelected([&](TBunkaTisku& c, int) { c.CaraVpravo = on; });
}

void TTiskKomplet::SirkaNahoru()
{
    // Only the text is changed here; its textChanged signal runs SirkaZmena, which stores the
    // value. With several rows selected, all columns among them get the stepped value of the first
    // row shown.
    ESirka->setText(oneDecimal(editValue(ESirka) + 0.1));
}

void TTiskKomplet::SirkaDolu()
{
    const double v = editValue(ESirka) - 0.1;
    // A step that would reach zero goes to the default 0.5 instead, so 0.3 becomes 0.2 but 0.1
    // becomes 0.5. The 1e-9 margin treats a tiny remainder from the subtraction as zero.
    ESirka->setText(v > 1e-9 ? oneDecimal(v) : oneDecimal(0.5));
}

void TTiskKomplet::OdsazeniNahoru()
{
    EOdsazeni->setText(oneDecimal(editValue(EOdsazeni) + 0.1));
}

void TTiskKomplet::OdsazeniDolu()
{
    const double v = editValue(EOdsazeni) - 0.1;
    // Unlike the width, an indent may be zero, so stepping down stops at 0.0.
    EOdsazeni->setText(v > 1e-9 ? oneDecimal(v) : oneDecimal(0.0));
}

void TTiskKomplet::TXTFontClick()
{
    int first, last;
    if (!selectedRange(first, last))
        return;
    // The dialog starts from the first selected cell; cancelling it leaves all cells as they were.
    const TUlozFont& f = MamTady.X[first - 3].JFont;
    QFont font = shownFont(f);
    QColor color = f.color();
    if (!FontDialog(font, color))
        return;
    // The charset is taken over from the first cell. The result is a separate object, because f
    // refers to a cell that forSelected is about to overwrite.
    const TUlozFont chosen = TUlozFont::from(font, color, f.Charset);
    forSelected([&](TBunkaTisku& c, int) { c.JFont = chosen; });
    // forSelected redraws only grid rows, so the sample label has to be updated here.
    TXTFont->setFont(shownFont(chosen));
    TXTFont->setStyleSheet(QStringLiteral("color: %1").arg(chosen.color().name()));
}

void TTiskKomplet::ZapsatClick()
{
    // Ulozit is set before Close, so code that runs on or after closing can tell saving from
    // leaving.
    Ulozit = true;
    UlozTiskUdaje(MamTady);
    Close();
}

void TTiskKomplet::NeukladatClick()
{
    // The edits were made directly in MamTady and remain there; the file is untouched, and Ulozit
    // false says that they were not saved.
    Ulozit = false;
    Close();
}

TTiskKomplet& FormatEditor()
{
    // The factory is registered on the first call only; later calls go straight to the lookup.
    if (!FormFactoryRegistered(FormNumber))
        RegisterFormFactory(FormNumber, [] { return new TTiskKomplet; });
    return *EnsureFormAs<TTiskKomplet>(FormNumber);
}
