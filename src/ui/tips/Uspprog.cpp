/*
 * Shows tables of how well predictions and tips came out, computed from the shared
 * StatistikyNabidky, in one grid window. The display methods build a table and pass it to zobraz,
 * which records its kind in Druh; hints, bold cells, sorting and double clicks later branch on
 * that kind and on which choice boxes are visible. A choice that changes the numbers goes to the
 * visible offer window first, whose ProjedStats is run before the table is drawn again. A second
 * instance, marked by JedenKurs, splits one row into months or weeks and is filled piece by piece
 * through ZobrazNavratnostKousek.
 */
#include "ui/tips/Uspprog.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/PredTisk.h"
#include "store/SportPom.h"
#include "ui/common/Tisk.h"
#include "store/Odds.h"
#include "store/DataVse.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/offer/OfferWindows.h"
#include "ui/standings/StandingsWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TStatistikyNabidky StatistikyNabidky;
// The destructor resets whichever of the two pointers names the dying window, so neither is left
// dangling after a close.
TUspesnostPrognoz* UspesnostPrognoz = nullptr;
TUspesnostPrognoz* UspesnostPrognozObdobi = nullptr;

namespace {
constexpr int OknoNabidky = 22;
const QString Dvojteckovy = QStringLiteral("0.00");

QString f2(double x) { return ztext::formatFloat(Dvojteckovy, x); }

TTipyNaVikendOkno* nabidka() { return ExistingFormAs<TTipyNaVikendOkno>(OknoNabidky); }
// The offer window when it exists and is shown.
TTipyNaVikendOkno* viditelnaNabidka()
{
    TTipyNaVikendOkno* n = nabidka();
    auto* w = dynamic_cast<QWidget*>(n);
    // The cast of a null pointer gives null, so a missing window and a hidden one both end as null
    // and callers need a single test.
    return w && w->isVisible() ? n : nullptr;
}

// Qt stacks override cursors, so each object takes back just its own, also on an early return, and
// nested uses stay balanced.
class CekaciKurzor {
public:
    CekaciKurzor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CekaciKurzor() { QApplication::restoreOverrideCursor(); }
};

// The position in this array is the item index of CBPodleKursu and the value passed as
// JakyChciKurs; reordering it would shift both.
const char* const DruhyKurzu[6] = {"1", "10", "0", "02", "2", "12"};
}  // namespace

// ---------------------------------------------------------------- the window

TUspesnostPrognoz::TUspesnostPrognoz(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("UspesnostPrognoz"));
    setCaption(QStringLiteral("Skuteczność przewidywań"));
    // Qt itself must not delete the window on close; FormClose asks for that through its close
    // action.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* hlavni = new QVBoxLayout(this);
    Seznam = new StringGrid(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    Seznam->setColCount(4);
    Seznam->setRowCount(2);
    Seznam->setFixedRows(1);
    Seznam->setContextMenuPolicy(Qt::CustomContextMenu);
    hlavni->addWidget(Seznam, 1);

    auto* panel = new QHBoxLayout;
    // Buttons land in the panel in the order of the calls, so moving a call moves the button on
    // screen.
    auto tlacitko = [&](QPushButton*& b, const char* jmeno, const QString& text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(jmeno));
        panel->addWidget(b);
    };
    tlacitko(BCasem, "BCasem", QStringLiteral("Po měsících"));
    tlacitko(BTydny, "BTydny", QStringLiteral("Po tygodniach"));
    CBNavr = new QComboBox(this);
    CBNavr->setObjectName(QStringLiteral("CBNavr"));
    CBNavr->addItems({QStringLiteral("Zwrot inw."), QStringLiteral("Ilość typów"), QStringLiteral("Skuteczność"),
                      QStringLiteral("Zwrot kosztów + obliczanie"), QStringLiteral("Poměr ke vkladu")});
    CBTipy = new QComboBox(this);
    CBTipy->setObjectName(QStringLiteral("CBTipy"));
    CBTipy->addItems({QStringLiteral("Wszystkie typy"), QStringLiteral("Typy użytkownika"), QStringLiteral("Typy Zondalu")});
    CBPodleKursu = new QComboBox(this);
    CBPodleKursu->setObjectName(QStringLiteral("CBPodleKursu"));
    for (const char* d : DruhyKurzu)
        CBPodleKursu->addItem(QStringLiteral("Kurs ") + QString::fromLatin1(d));
    CBAbsolutne = new QCheckBox(QStringLiteral("Prognózy absolutně"), this);
    CBAbsolutne->setObjectName(QStringLiteral("CBAbsolutne"));
    // Hidden until zobraz shows the ones its table needs. Later code reads the visibility of these
    // boxes as a sign of which table is up, so showing one has effects beyond looks.
    for (QWidget* w : std::initializer_list<QWidget*>{CBNavr, CBTipy, CBPodleKursu, CBAbsolutne}) {
        panel->addWidget(w);
        w->hide();
    }
    panel->addStretch(1);
    tlacitko(Button1, "Button1", QStringLiteral("Druk"));
    tlacitko(BGraf, "BGraf", QStringLiteral("Graf"));
    tlacitko(BitBtn1, "BitBtn1", QStringLiteral("OK"));
    hlavni->addLayout(panel);
    BCasem->setToolTip(QStringLiteral("Rozpis řádku po měsících"));
    BTydny->setToolTip(QStringLiteral("Rozpis řádku po týdnech"));

    MKur = new QMenu(this);
    MKur->setObjectName(QStringLiteral("MKur"));
    QAction* krok = MKur->addAction(QStringLiteral("Změnit krok"));
    krok->setObjectName(QStringLiteral("Zmnitkrokkursu1"));
    connect(krok, &QAction::triggered, this, [this] { Zmnitkrokkursu1Click(); });
    connect(Seznam, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MKur->popup(Seznam->mapToGlobal(p)); });

    // Every cell centred; the header, the fixed right column and the footer in white on the
    // gradient; the current cell in its own colour; bold money of the return table.
    Seznam->onGetAlignment = [](int, int, Qt::Alignment& a) { a = Qt::AlignCenter; };
    Seznam->onGetCellColor = [this](int row, int col, GridCell& cell) {
        const bool pevna = row == 0 || (pevnyPravy_ && col == Seznam->colCount() - 1) ||
                           (paticka_ && row == Seznam->rowCount() - 1);
        if (pevna) {
            cell.fontColor = Qt::white;
            if (Ses().Settings.AnoGradient) {
                cell.gradientFrom = zui::colorFromVcl(Ses().Colours.Gradient1);
                cell.gradientTo = zui::colorFromVcl(Ses().Colours.Gradient2);
            } else
                cell.background = QColor(0x6b, 0x7f, 0xa3);
            return;
        }
        if (row == Seznam->row() && col == Seznam->col()) {
            cell.background = zui::colorFromVcl(0xD9B9A5);
            cell.gradientFrom = zui::colorFromVcl(0xEACAB6);
            cell.gradientTo = zui::colorFromVcl(0xD9B9A5);
        } else {
            cell.background = Qt::white;
        }
        cell.fontColor = Qt::black;
        cell.font.setBold(JeTucna(col, row));
    };
    Seznam->onGridHint = [this](int row, int col, QString& hint) { hint = SeznamGridHint(col, row); };
    // The grid is told not to sort by itself because SeradPodle moves the rows together with their
    // stored objects.
    Seznam->onCanSort = [this](int col, bool& can) {
        can = false;  // always descending, the footer kept last
        SeradPodle(col);
    };
    Seznam->onDblClickCell = [this](int row, int col) { SeznamDblClick(col, row); };

    connect(BitBtn1, &QPushButton::clicked, this, [this] { Close(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BGraf, &QPushButton::clicked, this, [this] { BGrafClick(); });
    connect(BCasem, &QPushButton::clicked, this, [this] { BCasemClick(true); });
    connect(BTydny, &QPushButton::clicked, this, [this] { BCasemClick(false); });
    connect(CBNavr, &QComboBox::activated, this, [this] { CBNavrChange(); });
    connect(CBTipy, &QComboBox::activated, this, [this] { CBNavrChange(); });
    connect(CBPodleKursu, &QComboBox::activated, this, [this] { CBPodleKursuChange(); });
    connect(CBAbsolutne, &QCheckBox::clicked, this, [this] { CBAbsolutneClick(); });
    // The chart needs the season charts window.
    BGraf->setEnabled(FormFactoryRegistered(GrafyFormNumber));
    // Loading the choices starts no handler, although the signals are already connected: activated
    // and clicked answer to the user, not to setCurrentIndex or setChecked.
    nactiVolby();
    resize(640, 420);
    FormCreate();
}

TUspesnostPrognoz::~TUspesnostPrognoz()
{
    // The choices are written as the window goes, so the next window constructed starts with them.
    ulozVolby();
    if (UspesnostPrognoz == this)
        UspesnostPrognoz = nullptr;
    if (UspesnostPrognozObdobi == this)
        UspesnostPrognozObdobi = nullptr;
}

void TUspesnostPrognoz::ulozVolby() const
{
    IniFile ini(FormStorageFile());
    const QString s = QStringLiteral("UspesnostPrognoz");
    ini.writeInteger(s, QStringLiteral("CBNavr.ItemIndex"), CBNavr->currentIndex());
    ini.writeInteger(s, QStringLiteral("CBTipy.ItemIndex"), CBTipy->currentIndex());
    ini.writeBool(s, QStringLiteral("CBAbsolutne.Checked"), CBAbsolutne->isChecked());
    ini.save();
}

void TUspesnostPrognoz::nactiVolby()
{
    const IniFile ini(FormStorageFile());
    const QString s = QStringLiteral("UspesnostPrognoz");
    // A stored index outside the list is pulled to its nearest end: with five items, 9 becomes 4
    // and -1 becomes 0.
    CBNavr->setCurrentIndex(std::clamp(ini.readInteger(s, QStringLiteral("CBNavr.ItemIndex"), 0), 0, CBNavr->count() - 1));
    CBTipy->setCurrentIndex(std::clamp(ini.readInteger(s, QStringLiteral("CBTipy.ItemIndex"), 0), 0, CBTipy->count() - 1));
    CBAbsolutne->setChecked(ini.readBool(s, QStringLiteral("CBAbsolutne.Checked"), false));
}

// The item index is cast straight to the enum, so the items of CBTipy must keep the order of
// TZdrojTipu, as those of CBNavr must keep that of TMiraNavratnosti. No selection (-1) counts as
// the first item.
TZdrojTipu TUspesnostPrognoz::zdroj() const { return TZdrojTipu(std::max(0, CBTipy->currentIndex())); }
TMiraNavratnosti TUspesnostPrognoz::mira() const { return TMiraNavratnosti(std::max(0, CBNavr->currentIndex())); }

// Takes over a whole table: caption, kind, choice boxes, fixed parts and cells. Grid row 0 is the
// header, so t.Radky[i] stands in row i + 1, and t.Objekty must have an entry for each entry of
// t.Radky because both are read with the same index.
void TUspesnostPrognoz::zobraz(const TTabulkaUspesnosti& t)
{
    setCaption(t.Titulek);
    Druh = t.Druh;
    // Each table shows its own choices only: a choice left from the table before would read
    // as one of this table and steer its double click and bold cells.
    CBNavr->setVisible(Druh == TDruhTabulky::NAVRATNOST);
    CBTipy->setVisible(Druh == TDruhTabulky::NAVRATNOST);
    CBPodleKursu->setVisible(Druh == TDruhTabulky::KURZY);
    CBAbsolutne->setVisible(Druh == TDruhTabulky::PROG || Druh == TDruhTabulky::PROGVYSL);
    pevnyPravy_ = t.PevnyPravy;
    paticka_ = t.Paticka;
    hlavicka_ = t.Hlavicka;
    Seznam->beginUpdate();
    Seznam->setColCount(int(t.Hlavicka.size()));
    Seznam->setRowCount(int(t.Radky.size()) + 1);
    Seznam->setRowTexts(0, t.Hlavicka);
    for (size_t i = 0; i < t.Radky.size(); ++i) {
        Seznam->setRowTexts(int(i) + 1, t.Radky[i]);
        // The object sits in column 0 of its row, where ObjektRadku looks for it and SeradPodle
        // carries it along.
        Seznam->setObject(0, int(i) + 1, t.Objekty[i]);
    }
    Seznam->endUpdate();
    velikostSloupcu();
}

// Fits the columns to their longest text and then enlarges the window to match. Widths are
// measured in bold, because JeTucna may turn a cell bold later without a new measurement.
void TUspesnostPrognoz::velikostSloupcu()
{
    QFont f = Seznam->font();
    f.setBold(true);
    const QFontMetrics m(f);
    for (int c = 0; c < Seznam->colCount(); ++c) {
        // A text 50 pixels wide gives a column of 60 + 9 = 69; in the return table the least is 70
        // + 9, and 90 + 9 for the last column.
        int w = 60;
        for (int r = 0; r < Seznam->rowCount(); ++r)
            w = std::max(w, m.horizontalAdvance(Seznam->cells(c, r)));
        if (Druh == TDruhTabulky::NAVRATNOST)
            w = std::max(w, c == Seznam->colCount() - 1 ? 90 : 70);
        Seznam->setColWidth(c, w + 9);
    }
    // The window widens to its columns (the return table to at least 590).
    int sirka = 40;
    for (int c = 0; c < Seznam->colCount(); ++c)
        sirka += Seznam->colWidth(c);
    if (Druh == TDruhTabulky::NAVRATNOST)
        sirka = std::max(sirka, 590);
    // and grows to its rows, so that the totals below them show, as far as the screen allows.
    const QMargins okraj = layout()->contentsMargins();
    // itemAt(1) is the button row, which the constructor adds after the grid; another widget put
    // between them would spoil this sum.
    int vyska = okraj.top() + okraj.bottom() + layout()->spacing() + layout()->itemAt(1)->sizeHint().height() +
                Seznam->horizontalHeader()->height() + Seznam->verticalHeader()->length() + 2 * Seznam->frameWidth() + 2;
    if (const QScreen* s = screen())
        vyska = std::min(vyska, s->availableGeometry().height() - 60);
    // The window is enlarged here but not shrunk: columns needing 1500 pixels widen a 640 window
    // to 1200, while a window already 1300 wide keeps its width.
    if (width() < sirka || height() < vyska)
        resize(std::max(width(), std::min(sirka, 1200)), std::max(height(), vyska));
    if (isVisible())
        fitOnScreen();
}

int TUspesnostPrognoz::ObjektRadku(int radek) const
{
    if (radek < 1 || radek >= Seznam->rowCount())
        return -1;
    return int(Seznam->objects(0, radek));
}

void TUspesnostPrognoz::ZobrazPrognozy()
{
    zobraz(TabulkaPrognoz(StatistikyNabidky, CBAbsolutne->isChecked()));
    CBAbsolutne->show();
}

void TUspesnostPrognoz::ZobrazProgVysl()
{
    zobraz(TabulkaProgVysl(StatistikyNabidky));
    CBAbsolutne->show();
}

// The odds kind comes from the offer window, not from the box, which is merely set to match it. A
// caller that wants another kind must therefore write JakyChciKurs first.
void TUspesnostPrognoz::ZobrazVysleKurzy()
{
    TTipyNaVikendOkno* n = viditelnaNabidka();
    if (!n || Ses().Run.Closing)
        return;
    CBPodleKursu->setCurrentIndex(std::clamp(n->JakyChciKurs, 0, 5));
    CBPodleKursu->show();
    // The kind is cut from the item text: "Kurs 10" gives "10", and "Kurs 1" gives " 1", trimmed
    // to "1". A kind of three characters would not fit this.
    zobraz(TabulkaVysleKurzy(StatistikyNabidky, CBPodleKursu->currentText().right(2).trimmed()));
}

void TUspesnostPrognoz::ZobrazMojeKurzy() { zobraz(TabulkaTipuKurzu(StatistikyNabidky, false)); }
void TUspesnostPrognoz::ZobrazUzKurzy() { zobraz(TabulkaTipuKurzu(StatistikyNabidky, true)); }

void TUspesnostPrognoz::ZobrazDatumyP()
{
    if (viditelnaNabidka())
        zobraz(TabulkaDatumyP(StatistikyNabidky.ObdobiTipu));
}

void TUspesnostPrognoz::ZobrazVysledkyD()
{
    if (viditelnaNabidka())
        zobraz(TabulkaVysledkyD(StatistikyNabidky.ObdobiVysledku));
}

namespace {
// The current bookmaker's fee as a fraction.
double poplatek()
{
    if (!Ses().Data)
        return 0;
    const int k = CurrentBookmaker(Ses());
    // No bookmaker chosen means no fee, the same as when there is no data.
    if (Ses().Data->VratKancelar(k) == QLatin1String("---"))
        return 0;
    // The field is a percentage: 5 becomes 0.05. It is read from the row TabKancelare stands on
    // after VratKancelar, so the order of the two matters.
    return Ses().Data->TabKancelare.field(QStringLiteral("ManPopl")).asFloat() / 100.0;
}
}  // namespace

void TUspesnostPrognoz::ZobrazNavratnost()
{
    TTipyNaVikendOkno* n = viditelnaNabidka();
    if (!n)
        return;
    // The breakdown window draws no full table. It has the offer window run its pass with
    // KouskujStats set, and the flag is dropped straight afterwards so that later passes are not
    // run in pieces.
    if (JedenKurs) {
        n->KouskujStats = true;
        n->ProjedStats();
        n->KouskujStats = false;
        return;
    }
    TedNavrat = true;
    CBNavr->show();
    CBTipy->show();
    zobraz(TabulkaNavratnosti(StatistikyNabidky, zdroj(), mira(), poplatek()));
    Button1->hide();
    BGraf->hide();
}

// Adds one period to the breakdown. It sets the table's state itself instead of going through
// zobraz, which would replace the rows gathered so far.
void TUspesnostPrognoz::ZobrazNavratnostKousek(const QString& TXT, int JakyKurs)
{
    setCaption(QStringLiteral("Návratnost vkladu při jednotné sázce na zápasy samostatně"));
    Druh = TDruhTabulky::NAVRATNOST;
    pevnyPravy_ = true;
    paticka_ = true;
    hlavicka_ = hlavickaNavratnosti();
    Button1->hide();
    BGraf->hide();
    // A grid that does not yet carry the return header is reset to the header and one empty row,
    // ready for the first piece.
    if (Seznam->colCount() != 8 || Seznam->cells(0, 0) != hlavicka_[0]) {
        Seznam->setColCount(8);
        Seznam->setRowCount(2);
        Seznam->setRowTexts(0, hlavicka_);
    }
    const QStringList r = RadekNavratnostiKousek(StatistikyNabidky, TXT, JakyKurs, zdroj(), mira(), poplatek());
    // A period without a row is skipped, and the totals row stays where it was.
    if (r.isEmpty())
        return;
    // The period goes into the last row; the totals row follows.
    const int posledni = Seznam->rowCount() - 1;
    // Each piece overwrites the last row and opens a new one below. From two rows, the first piece
    // goes to row 1 and "Celkem" to row 2; the second piece takes row 2 and "Celkem" moves to row
    // 3. Only the label is written here; BCasemClick fills in the sums.
    Seznam->setRowTexts(posledni, r);
    Seznam->setObject(0, posledni, JakyKurs);
    Seznam->setRowCount(posledni + 2);
    Seznam->setCell(0, posledni + 1, QStringLiteral("Celkem"));
    velikostSloupcu();
}

void TUspesnostPrognoz::CBPodleKursuChange()
{
    TTipyNaVikendOkno* n = viditelnaNabidka();
    if (!n)
        return;
    CekaciKurzor c;
    // Stored before anything else, since ZobrazVysleKurzy sets the box back from this value at the
    // end; without it the user's choice would jump back.
    n->JakyChciKurs = CBPodleKursu->currentIndex();
    n->ZobrazTipy();
    n->KouskujStats = JedenKurs;
    n->ProjedStats();
    n->KouskujStats = false;
    ZobrazVysleKurzy();
}

void TUspesnostPrognoz::CBAbsolutneClick()
{
    // Inside a window not yet shown, Qt reports every child as invisible, so the second test lets
    // the call through there.
    if (CBAbsolutne->isVisible() || !isVisible())
        ZobrazPrognozy();
}

void TUspesnostPrognoz::CBNavrChange()
{
    // If the offer window says it has statistics, that mark is dropped and the pass run again
    // before the table is drawn.
    if (TTipyNaVikendOkno* n = viditelnaNabidka(); n && n->MamStats) {
        n->MamStats = false;
        n->ProjedStats();
    }
    ZobrazNavratnost();
}

// One menu item serves two steps: the prediction tables change the prediction step, all other
// tables the odds step. Cancelling the input leaves everything as it was.
void TUspesnostPrognoz::Zmnitkrokkursu1Click()
{
    TStatistikyNabidky& s = StatistikyNabidky;
    if (Druh != TDruhTabulky::PROG && Druh != TDruhTabulky::PROGVYSL) {
        QString text = f2(s.KrokKurzu);
        if (!InputQuery(QStringLiteral("Krok kursu"), QStringLiteral("Zadejte krok kursu"), text))
            return;
        double krok = 0;
        // The negated comparison also catches a NaN, which an ordinary "less than" would let
        // through.
        if (!ztext::tryStrToFloat(text.trimmed(), krok) || !(krok >= 0.01))
            krok = 0.01;  // text or a step below the smallest gives the smallest
        s.KrokKurzu = krok;
        Ses().Settings.TipyKrokKursu = krok;
        // The offer window is marked even while hidden. MamStats has to be true here, because
        // CBNavrChange below repeats the pass only when it finds it set.
        if (TTipyNaVikendOkno* n = nabidka())
            n->MamStats = n->ZnovuStats = true;
        if (CBPodleKursu->isVisible())
            CBPodleKursuChange();
        else {
            CBNavrChange();
        }
        return;
    }
    QString text = QString::number(s.KrokPrognozy);
    if (!InputQuery(QStringLiteral("Krok prognózy"), QStringLiteral("Zadejte krok prognózy"), text))
        return;
    // The step is at least 1, whatever was typed.
    s.KrokPrognozy = std::max(1, FirstIntInText(text));
    // With no offer window on screen the new step is just stored, and the table shown stays as it
    // is.
    if (TTipyNaVikendOkno* n = viditelnaNabidka()) {
        CekaciKurzor c;
        n->JakyChciKurs = CBPodleKursu->currentIndex();
        n->ZobrazTipy();
        n->KouskujStats = JedenKurs;
        n->ProjedStats();
        n->KouskujStats = false;
        if (Druh == TDruhTabulky::PROG)
            ZobrazPrognozy();
        else
            ZobrazProgVysl();
    }
    Ses().Settings.TipyKrokPrognoz = s.KrokPrognozy;
}

void TUspesnostPrognoz::Button1Click()
{
    CekaciKurzor c;
    PrintGrid(*Seznam, QStringLiteral("Prognózy"), QString(), false);
}

void TUspesnostPrognoz::BGrafClick()
{
    if (!FormFactoryRegistered(GrafyFormNumber))
        return;
    // An open chart window is closed first, so that the chart is not drawn into one still in use.
    if (QWidget* stary = ExistingForm(GrafyFormNumber))
        stary->close();
    auto* graf = EnsureFormAs<TGrafyOkno>(GrafyFormNumber);
    if (!graf)
        return;
    std::vector<QStringList> radky;
    // The totals row is left out, otherwise it would be charted as one more row of data.
    for (int r = 1; r < Seznam->rowCount() - (paticka_ ? 1 : 0); ++r)
        radky.push_back(Seznam->rowTexts(r));
    const TDataGrafu g = DataGrafu(Druh, hlavicka_, radky);
    graf->UkazSloupce(g.Tituly, g.Rady);
    if (auto* w = dynamic_cast<QWidget*>(graf))
        w->show();
}

// Narrows the offer window's list to the odds range named by the row's label. The column decides
// which odds kinds get the range; a kind not chosen keeps 0 to 0.
void TUspesnostPrognoz::SeznamDblClick(int sloupec, int radek)
{
    TTipyNaVikendOkno* n = viditelnaNabidka();
    if (!n || radek < 1 || radek >= Seznam->rowCount())
        return;
    const QString popis = Seznam->cells(0, radek);
    // A label with a slash is not an odds range.
    if (popis.contains(QLatin1Char('/')))
        return;
    n->KursyProFiltr = true;
    for (auto& m : n->MezK)
        m[0] = m[1] = 0;
    const double od = ParseDecimal(popis);
    const qsizetype pomlcka = popis.indexOf(QLatin1Char('-'));
    // "1.50-1.75" has the upper bound 1.75; "5.00-" and a label without a dash have no upper bound
    // of their own and get 999.
    const double doK = pomlcka < 0 || popis.trimmed().endsWith(QLatin1Char('-')) ? 999.0
                                                                                 : ParseDecimal(QStringView(popis).mid(pomlcka + 1));
    auto nastav = [&](int druh) {
        n->MezK[druh][0] = od;
        n->MezK[druh][1] = doK;
    };
    // The last column of the return table sums up the row, so the range goes to all six kinds.
    if (sloupec == Seznam->colCount() - 1 && CBNavr->isVisible()) {
        for (int d = 0; d < 6; ++d)
            nastav(d);
    } else if (!Seznam->cells(sloupec, radek).isEmpty()) {
        if (CBNavr->isVisible()) {
            // Column 0 is the label, so column 2 sets the range of kind 1.
            if (sloupec >= 1 && sloupec <= 6)
                nastav(sloupec - 1);
        } else if (CBPodleKursu->isVisible()) {
            nastav(std::clamp(CBPodleKursu->currentIndex(), 0, 5));
        } else if (Druh == TDruhTabulky::KURTIP || Druh == TDruhTabulky::KURTIPUZ) {
            for (int d = 0; d < 6; ++d)
                nastav(d);
        }
    }
    // Remembered so that FormClose knows the list was narrowed and shows it in full again.
    OmezeniKursy = true;
    n->ZobrazTipy();
    // The ranges are meant for that one ZobrazTipy call; they are cleared at once so that the next
    // listing is not limited by them.
    n->KursyProFiltr = false;
    for (auto& m : n->MezK)
        m[0] = m[1] = 0;
}

// Opens the breakdown of the current row by months or weeks. The header and the footer cannot be
// broken down.
void TUspesnostPrognoz::BCasemClick(bool mesice)
{
    TTipyNaVikendOkno* n = viditelnaNabidka();
    if (!n)
        return;
    const int radek = Seznam->row();
    if (radek < 1 || radek >= Seznam->rowCount() - (paticka_ ? 1 : 0))
        return;
    // At most one breakdown exists. The destructor clears the pointer, and deleting a null one
    // does nothing.
    delete UspesnostPrognozObdobi;
    auto* o = new TUspesnostPrognoz;
    // Set before the pass runs, so that the new window can already be reached during it.
    UspesnostPrognozObdobi = o;
    o->JedenKurs = true;
    // The pieces are computed with the breakdown's own boxes, so they must hold the same source
    // and measure as this window, even though they are hidden below.
    o->CBTipy->setCurrentIndex(CBTipy->currentIndex());
    o->CBNavr->setCurrentIndex(CBNavr->currentIndex());
    o->BCasem->hide();
    o->BTydny->hide();
    o->Seznam->setColCount(8);
    o->Seznam->setRowCount(2);
    o->Seznam->setRowTexts(0, hlavickaNavratnosti());
    o->Show();
    o->CBTipy->hide();
    o->CBNavr->hide();
    n->PoMesicich = mesice;
    n->StatsRadek = radek;
    n->KouskujStats = true;
    n->ProjedStats();
    n->KouskujStats = false;
    o->TXTKurs = Seznam->cells(0, radek);
    // Set after the pass, because ZobrazNavratnostKousek writes its own caption with every piece.
    o->setCaption(QStringLiteral("Analýza kursů (") + o->TXTKurs + QStringLiteral(")") +
                  (mesice ? QStringLiteral(" po měsících") : QStringLiteral(" po týdnech")));
    // This window's row becomes the breakdown's totals.
    const int posledni = o->Seznam->rowCount() - 1;
    QStringList soucty = Seznam->rowTexts(radek);
    soucty[0] = QStringLiteral("Celkem");
    o->Seznam->setRowTexts(posledni, soucty);
    o->paticka_ = true;
    const int vyska = (o->Seznam->defaultRowHeight() + 1) * o->Seznam->rowCount() + (o->height() - o->Seznam->height());
    // A short breakdown is fitted to its rows; from 500 pixels up the height stays and the grid
    // scrolls.
    if (vyska < 500)
        o->resize(o->width(), vyska);
    // With the mark set, the next change of choice in the return table repeats the pass instead of
    // drawing at once.
    n->MamStats = true;
}

void TUspesnostPrognoz::SeradPodle(int sloupec)
{
    const int prvni = 1, posledni = Seznam->rowCount() - (paticka_ ? 1 : 0);  // footer stays
    // Fewer than two data rows need no sorting.
    if (posledni - prvni < 2 || sloupec < 0 || sloupec >= Seznam->colCount())
        return;
    struct R { QStringList texty; qintptr objekt; double klic; };
    std::vector<R> radky;
    for (int r = prvni; r < posledni; ++r)
        radky.push_back({Seznam->rowTexts(r), Seznam->objects(0, r), 0});
    // A single cell without a share turns the whole column over to KlicRazeni, so that keys of two
    // sorts are not mixed.
    bool podily = true;
    for (const R& r : radky)
        podily = podily && maPodil(r.texty.value(sloupec));
    for (R& r : radky) {
        const QString t = r.texty.value(sloupec);
        // The leading number breaks ties between equal shares: a share of 60 with 12 in front
        // gives 60.012, with 5 in front 60.005, so the 12 comes first.
        r.klic = podily ? podilZaZavorkou(t) + 0.001 * FirstIntInText(t) : KlicRazeni(t);
    }
    // The sort is stable and descending: rows with equal keys keep their present order.
    std::stable_sort(radky.begin(), radky.end(),
                     [](const R& a, const R& b) { return a.klic - b.klic >= 0.0001; });
    for (size_t i = 0; i < radky.size(); ++i) {
        Seznam->setRowTexts(prvni + int(i), radky[i].texty);
        Seznam->setObject(0, prvni + int(i), radky[i].objekt);
    }
    Seznam->horizontalHeader()->setSortIndicatorShown(true);
    Seznam->horizontalHeader()->setSortIndicator(sloupec, Qt::DescendingOrder);
}

// The detailed hint exists just for inner cells of the return table; elsewhere the hint repeats
// the cell's text. The bucket comes from the row's object, so it stays right after sorting.
QString TUspesnostPrognoz::SeznamGridHint(int sloupec, int radek) const
{
    const QString text = Seznam->cells(sloupec, radek);
    if (radek == 0 || sloupec == 0 || !CBNavr->isVisible() || (paticka_ && radek == Seznam->rowCount() - 1) ||
        Druh != TDruhTabulky::NAVRATNOST)
        return text;
    return HintNavratnosti(StatistikyNabidky, zdroj(), sloupec, ObjektRadku(radek), text);
}

// Takes the column first, while the grid's callbacks pass the row first. The header, the
// label-only state of other tables and the footer are not bold.
bool TUspesnostPrognoz::JeTucna(int sloupec, int radek) const
{
    if (Druh != TDruhTabulky::NAVRATNOST || !CBNavr->isVisible() || radek == 0 ||
        (paticka_ && radek == Seznam->rowCount() - 1))
        return false;
    return TucnaBunka(mira(), sloupec, Seznam->colCount(), Seznam->cells(sloupec, radek));
}

void TUspesnostPrognoz::FormShow()
{
    ApplyGridLook(*Seznam);
    // The prediction tables show their check box; the others hide it.
    if (Druh != TDruhTabulky::PROG && Druh != TDruhTabulky::PROGVYSL)
        CBAbsolutne->hide();
    if (TedNavrat) {
        // The pass is repeated before the first drawing, as in CBNavrChange.
        if (TTipyNaVikendOkno* n = viditelnaNabidka(); n && n->MamStats) {
            n->MamStats = false;
            n->ProjedStats();
        }
        ZobrazNavratnost();
    } else if (Druh != TDruhTabulky::NAVRATNOST) {
        CBNavr->hide();
        CBTipy->hide();
    }
    // Has to come last, because ZobrazNavratnost sets the flag again.
    TedNavrat = false;
}

void TUspesnostPrognoz::FormClose(TCloseAction& action)
{
    CBAbsolutne->hide();
    CBPodleKursu->hide();
    Button1->show();
    BGraf->show();
    pevnyPravy_ = true;
    // After a double click the offer list is still narrowed, so it is listed again without the
    // ranges. The breakdown window leaves the list alone.
    if (TTipyNaVikendOkno* n = viditelnaNabidka(); n && OmezeniKursy && !JedenKurs) {
        n->KursyProFiltr = false;
        for (auto& m : n->MezK)
            m[0] = m[1] = 0;
        n->ZobrazTipy();
    }
    OmezeniKursy = false;
    // The window is freed on close; its destructor then saves the choices and clears the pointer.
    action = caFree;
}

TUspesnostPrognoz* VytvorUspesnostPrognoz()
{
    auto* w = dynamic_cast<TUspesnostPrognoz*>(CreateFormAnew(UspesnostPrognozFormNumber));
    // When no window could be created, the pointer keeps its former value and the caller gets
    // null.
    if (w)
        UspesnostPrognoz = w;
    return w;
}

void RegisterUspesnostPrognozForm()
{
    RegisterFormFactory(UspesnostPrognozFormNumber, [] { return new TUspesnostPrognoz; });
}
