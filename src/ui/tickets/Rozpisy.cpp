/*
 * Edits the stored betting systems: a table of them on the left, and on the right a grid with a
 * column for each ticket and a row for each place. Table fields go through the data source, while
 * marks live only in the grid until UlozSloupce writes them. BUlozit doubles as the sign of
 * unsaved marks, and kod_ holds the code of the system the grid was last drawn for. Moving to
 * another system leads through poZmene to Zobraz, which replaces the grid. Export and import work
 * on the database directly, so the table is refreshed after an import.
 */
#include "ui/tickets/Rozpisy.h"

#include "domain/tickets/Rozpisy.h"
#include "platform/db/Error.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString fKod = QStringLiteral("Kod");
// The toggle compares a cell with exactly this text, while saving takes any non-empty cell as a
// mark.
const QString Oznaceni = QStringLiteral(" x");
const QString FiltrRoz = QStringLiteral("Rozpisy|*.roz");

template <class T> T* pojmenuj(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

}  // namespace

// Sets up the table's rules and the controls but leaves the table closed; FormShow opens it.
TFRozpisy::TFRozpisy(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FRozpisy"));
    setCaption(QStringLiteral("Rozpisy"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    // Without data the table gets no database, and FormShow then leaves it closed.
    if (Ses().Data)
        TabRozpisy.setDatabase(&Ses().Data->DBTikety);
    TabRozpisy.setTableName(QStringLiteral("Rozpis"));
    TabRozpisy.setOwner(this);
    TabRozpisy.beforeDelete = [this](zdb::Table& t) { predVymazanim(t); };
    TabRozpisy.beforePost = [this](zdb::Table& t) { predUlozenim(t); };
    // The grid still shows the previous system's marks at this point; disabling the button keeps
    // afterPost from storing them under the new record.
    TabRozpisy.onNewRecord = [this](zdb::Table&) { BUlozit->setEnabled(false); };
    TabRozpisy.afterPost = [this](zdb::Table& t) {
        // Set before UlozSloupce, which stores the marks under kod_; a new record may have its
        // code only now. The redraw afterwards fits the grid to the number of places just posted.
        kod_ = t.field(fKod).asInt();
        if (BUlozit->isEnabled())
            UlozSloupce();
        BUlozit->setEnabled(false);
        Zobraz();
    };

    auto* hlavni = new QHBoxLayout(this);
    auto* vlevo = new QVBoxLayout;
    // Created ahead of the memo binder and the navigator, which both take it.
    zdroj_ = new zui::DataSource(&TabRozpisy, this);
    MSeznam = pojmenuj(new DataGrid(this), "MSeznam");
    MSeznam->setColumns({{QStringLiteral("Rozpis"), QStringLiteral("Rozpis"), 130, Qt::AlignLeft, true, false, {}},
                         {fKod, fKod, 40, Qt::AlignRight, false, true, {}},
                         {QStringLiteral("PocetSP"), QStringLiteral("Tipů"), 44, Qt::AlignRight, true, false, {}},
                         {QStringLiteral("AKO"), QStringLiteral("AKO"), 44, Qt::AlignRight, true, false, {}},
                         {QStringLiteral("Garance"), QStringLiteral("Chyb"), 44, Qt::AlignRight, true, false, {}},
                         {QStringLiteral("Sloupcu"), QStringLiteral("Tiketů"), 50, Qt::AlignRight, true, false, {}}});
    MSeznam->setEditable(true);
    MSeznam->setMinimumWidth(340);
    vlevo->addWidget(MSeznam, 2);
    vlevo->addWidget(new QLabel(QStringLiteral("Komentarz"), this));
    Popis = pojmenuj(new QPlainTextEdit(this), "Popis");
    new zui::DBMemoBinder(zdroj_, QStringLiteral("Popis"), Popis);
    vlevo->addWidget(Popis, 1);
    Navigator = pojmenuj(new zui::DBNavigator(this), "Navigator");
    Navigator->setDataSource(zdroj_);
    Navigator->confirmDelete = false;  // the table's own rule asks
    Navigator->onClick = [this](zui::DBNavigator::Button) { MSeznam->refresh(); };
    vlevo->addWidget(Navigator);
    hlavni->addLayout(vlevo);

    auto* vpravo = new QVBoxLayout;
    MRozpis = pojmenuj(new StringGrid(this), "MRozpis");
    MRozpis->setFixedRows(1);
    MRozpis->setFixedCols(1);
    MRozpis->setDefaultRowHeight(18);
    MRozpis->setToolTip(QStringLiteral("Dvojklikem lze přidat / odebrat tip"));
    MRozpis->onDblClickCell = [this](int row, int col) { MRozpisDblClickCell(row, col); };
    MRozpis->onGetAlignment = [](int, int, Qt::Alignment& a) { a = Qt::AlignCenter; };
    vpravo->addWidget(MRozpis, 1);
    auto* tlacitka = new QHBoxLayout;
    SpeedButton1 = pojmenuj(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("Dodaj kolumne"));
    tlacitka->addWidget(SpeedButton1);
    BUlozit = pojmenuj(new QPushButton(QStringLiteral("Zapisać"), this), "BUlozit");
    BUlozit->setEnabled(false);
    tlacitka->addWidget(BUlozit);
    tlacitka->addStretch(1);
    BitBtn1 = pojmenuj(new QPushButton(QStringLiteral("Export"), this), "BitBtn1");
    tlacitka->addWidget(BitBtn1);
    Import = pojmenuj(new QPushButton(QStringLiteral("Import"), this), "Import");
    tlacitka->addWidget(Import);
    vpravo->addLayout(tlacitka);
    hlavni->addLayout(vpravo, 1);

    connect(SpeedButton1, &QToolButton::clicked, this, &TFRozpisy::SpeedButton1Click);
    connect(BUlozit, &QPushButton::clicked, this, &TFRozpisy::BUlozitClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFRozpisy::BitBtn1Click);
    connect(Import, &QPushButton::clicked, this, &TFRozpisy::ImportClick);
    connect(zdroj_, &zui::DataSource::changed, this, &TFRozpisy::poZmene);
    resize(900, 560);
    FormCreate();
}

// Takes the number out of the registry only while it still points here, so a newer window under
// the same number keeps its entry.
TFRozpisy::~TFRozpisy()
{
    if (ExistingForm(RozpisyFormNumber) == this)
        OdznacFormular(RozpisyFormNumber);
}

// Opens the table on the first show only and stands on the first system by the IRozpis index; a
// later show keeps the current row.
void TFRozpisy::FormShow()
{
    ApplyGridLook(*MSeznam);
    ApplyGridLook(*MRozpis);
    if (!TabRozpisy.active() && TabRozpisy.database()) {
        TabRozpisy.open();
        TabRozpisy.setIndexName(QStringLiteral("IRozpis"));
        TabRozpisy.first();
    }
    MSeznam->setTable(&TabRozpisy);
    zdroj_->notify();
    // No current row gives code 0, so -1 differs from it too and poZmene draws the grid even for
    // an empty table.
    kod_ = -1;
    poZmene();
}

// A pending edit is cancelled, not posted, and marks not yet saved are lost without a question.
// caFree asks for the window itself to be destroyed.
void TFRozpisy::FormClose(TCloseAction& action)
{
    if (TabRozpisy.editing())
        TabRozpisy.cancel();
    TabRozpisy.close();
    action = caFree;
}

// Gives 0 without a current row and for a negative value, so the grid loops and vector sizes built
// on it stay valid.
int TFRozpisy::pocetSP() const
{
    auto& t = const_cast<zdb::Table&>(TabRozpisy);
    return t.active() && t.hasRow() ? std::max(0, t.field(QStringLiteral("PocetSP")).asInt()) : 0;
}

// Another system became current: its marks replace the unsaved ones.
void TFRozpisy::poZmene()
{
    const int kod = TabRozpisy.active() && TabRozpisy.hasRow() ? TabRozpisy.field(fKod).asInt() : 0;
    // A notice about the same system must not redraw, or it would wipe unsaved marks. During
    // editing the grid also waits; afterPost redraws it.
    if (kod == kod_ || TabRozpisy.editing())
        return;
    kod_ = kod;
    Zobraz();
    BUlozit->setEnabled(false);
}

// ---------------------------------------------------------------- the mark grid

void TFRozpisy::Zobraz()
{
    const int mist = pocetSP();
    const int kod = TabRozpisy.active() && TabRozpisy.hasRow() ? TabRozpisy.field(fKod).asInt() : 0;
    const int sloupcu = TabRozpisy.active() && TabRozpisy.hasRow() ? TabRozpisy.field(QStringLiteral("Sloupcu")).asInt() : 0;
    const auto sloupce = SloupceRozpisu(Ses(), kod, mist, sloupcu);
    MRozpis->beginUpdate();
    // The footer is taken off while the grid changes size and put back at the end, when the last
    // row is again the one with the numbers.
    MRozpis->setFooterRows(0);
    MRozpis->setColCount(static_cast<int>(sloupce.size()) + 1);
    MRozpis->setRowCount(mist + 2);
    // Empties all rows first, because below only the set marks are written and old ones would
    // otherwise remain.
    for (int r = 0; r < MRozpis->rowCount(); ++r)
        MRozpis->clearRow(r);
    for (int i = 1; i <= mist; ++i)
        MRozpis->setCell(0, i, QString::number(i));
    for (int j = 1; j <= static_cast<int>(sloupce.size()); ++j) {
        MRozpis->setCell(j, 0, QString::number(j));
        MRozpis->setCell(j, mist + 1, QString::number(j));
        for (int i = 1; i <= mist; ++i)
            if (sloupce[j - 1][i - 1])
                MRozpis->setCell(j, i, Oznaceni);
        MRozpis->setColWidth(j, 22);
    }
    MRozpis->setColWidth(0, 26);
    MRozpis->endUpdate();
    MRozpis->setFooterRows(1);
}

// Collects the grid into one vector per column, indexed by place minus 1, and stores them under
// kod_, or under the current record's code if kod_ is not positive. A mark in grid column 2, row 3
// becomes sloupce[1][2]. Grid column 0 holds the place numbers and is skipped.
void TFRozpisy::UlozSloupce()
{
    const int mist = pocetSP();
    std::vector<std::vector<bool>> sloupce;
    for (int j = 1; j < MRozpis->colCount(); ++j) {
        std::vector<bool> s(mist, false);
        for (int i = 1; i <= mist && i < MRozpis->rowCount(); ++i)
            s[i - 1] = !MRozpis->cells(j, i).isEmpty();
        sloupce.push_back(std::move(s));
    }
    ::UlozSloupce(Ses(), kod_ > 0 ? kod_ : TabRozpisy.field(fKod).asInt(), sloupce);
}

// Flips one mark in the grid only; nothing reaches the database before saving. The limits keep the
// head, the numbers on the left and the foot row from being marked.
void TFRozpisy::MRozpisDblClickCell(int row, int col)
{
    if (col < 1 || row < 1 || row > pocetSP())
        return;
    MRozpis->setCell(col, row, MRozpis->cells(col, row) == Oznaceni ? QString() : Oznaceni);
    BUlozit->setEnabled(true);
}

// Adds an empty column at the right end. The old column count is both its index and its number,
// since grid column 0 is not a ticket: a grid of 13 gets column 13. BUlozit is not touched;
// setting a mark enables it.
void TFRozpisy::SpeedButton1Click()
{
    const int j = MRozpis->colCount();
    MRozpis->setColCount(j + 1);
    for (int r = 0; r < MRozpis->rowCount(); ++r)
        MRozpis->setCell(j, r, QString());
    MRozpis->setCell(j, 0, QString::number(j));
    MRozpis->setCell(j, MRozpis->rowCount() - 1, QString::number(j));
    MRozpis->setColWidth(j, 22);
}

void TFRozpisy::BUlozitClick()
{
    if (!TabRozpisy.active() || !TabRozpisy.hasRow())
        return;
    UlozSloupce();
    BUlozit->setEnabled(false);
    // Reads the marks back, so the grid shows what was stored.
    Zobraz();
}

// ---------------------------------------------------------------- table rules

void TFRozpisy::predUlozenim(zdb::Table& t)
{
    // The file format cannot carry its own separators: such a text would corrupt every
    // following record of an export.
    if (ObsahujeOddelovacRozpisu(t.field(QStringLiteral("Rozpis")).asString())
        || ObsahujeOddelovacRozpisu(t.field(QStringLiteral("Popis")).asString())) {
        MessageDlg(QStringLiteral("Název ani popis rozpisu nesmí obsahovat znaky <@>, <$> ani <#>."), mtError, {mbOK});
        // The exception leaves the beforePost hook and so stops the record from being written.
        throw zdb::Abort();
    }
}

// Runs before a record is deleted: asks, refuses if a ticket uses the system, and then removes its
// rows in RSl. A record with code 0 is deleted without any of this, as is everything while
// NeptejSe is set.
void TFRozpisy::predVymazanim(zdb::Table& t)
{
    const int kod = t.field(fKod).asInt();
    if (kod == 0 || NeptejSe)
        return;
    if (MessageDlg(QStringLiteral("Opravdu chcete tento rozpis vymazat?"), mtConfirmation, mbYesNo) != mrYes)
        throw zdb::Abort();
    // The answer is the date of a ticket that uses the system; an empty text means none does.
    const QString datum = TiketSRozpisem(Ses(), kod);
    if (!datum.isEmpty()) {
        MessageDlg(QStringLiteral("Rozpis nelze vymazat, neboť je použit u tiketu z ") + datum + QStringLiteral("."),
                   mtInformation, {mbOK});
        throw zdb::Abort();
    }
    // Comes last, when no refusal is possible here any more; earlier, a refused deletion would
    // leave the system without its columns.
    Ses().RequireData().DBTikety.exec(QStringLiteral("DELETE FROM RSl WHERE IDRozp = ?"), {kod});
}

// ---------------------------------------------------------------- exchange

void TFRozpisy::BitBtn1Click()
{
    const QString soubor = SaveFileDialog(QStringLiteral("Eksport rozpisów do pliku"), QString(), FiltrRoz,
                                          QStringLiteral("rozpisy.roz"));
    if (soubor.isEmpty())
        return;
    SetWaitCursor();
    // The extension is added unless the name already ends in it in any case: a.ROZ stays, a.txt
    // becomes a.txt.roz.
    const QString chyba = ExportujRozpisy(Ses(), soubor.endsWith(QStringLiteral(".roz"), Qt::CaseInsensitive)
                                                     ? soubor
                                                     : soubor + QStringLiteral(".roz"));
    SetDefaultCursor();
    if (!chyba.isEmpty())
        MessageDlg(chyba, mtError, {mbOK});
    TabRozpisy.first();
}

// Offers to clear the unused systems, then adds those from the chosen file and reports the
// outcome.
void TFRozpisy::ImportClick()
{
    const int pocet = Ses().RequireData().DBTikety.scalar(QStringLiteral("SELECT COUNT(*) FROM Rozpis")).toInt();
    // With more than 10 systems the offer is left out and the import only adds; with 10 or fewer,
    // even none, it is made.
    if (pocet <= 10
        && MessageDlg(QStringLiteral("Chcete nejprve vymazat stávající rozpisy (je jich %1)?").arg(pocet), mtConfirmation,
                      mbYesNo)
               == mrYes) {
        // Switches off the questions of predVymazanim for the bulk deletion and must be reset
        // right after it, or single deletions would go unasked.
        NeptejSe = true;
        // Systems that tickets use stay, so that no ticket loses its sheet.
        VymazNepouziteRozpisy(Ses());
        NeptejSe = false;
        TabRozpisy.refresh();
        MSeznam->refresh();
        MessageDlg(QStringLiteral("Rozpisy byly vymazány.\rZadejte cestu k souboru s novými rozpisy."), mtInformation, {mbOK});
    }
    const QString soubor = OpenFileDialog(QStringLiteral("Import rozpisów z pliku"), QString(), FiltrRoz);
    // Cancelling here does not bring back systems removed above.
    if (soubor.isEmpty())
        return;
    SetWaitCursor();
    const TImportRozpisu v = ImportujRozpisy(Ses(), soubor);
    SetDefaultCursor();
    TabRozpisy.refresh();
    MSeznam->refresh();
    // The current code may be the same as before the import, so it is reset to make poZmene redraw
    // the marks.
    kod_ = -1;
    poZmene();
    MessageDlg(v.Zprava(), v.Chyba.isEmpty() ? mtInformation : mtError, {mbOK});
}

// Has to run before the window can be opened by its number. The window is created without a
// parent, and its destructor withdraws it from the registry.
void RegisterRozpisy()
{
    RegisterFormFactory(RozpisyFormNumber, [] { return new TFRozpisy; });
}
