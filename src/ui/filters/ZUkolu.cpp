/*
 * Shows the tasks of a run in a box and the matches found by the chosen task in a grid, and opens
 * other windows on either. The box is filled through Vyprazdni and Pridej, each item carrying its
 * task code as data; Ukaz then shows the window and loads the first task. NactiUkol turns a task
 * code into grid rows and hides the competition and match codes in the cell objects of columns 0
 * and 1. The odds and tips commands work from those codes, while the filter, offer and bookmaker
 * commands read the task again from the database by its code.
 */
#include "ui/filters/ZUkolu.h"

#include "domain/filters/FiltrSout.h"
#include "domain/filters/UlozAnal.h"
#include "domain/filters/ZUkolu.h"
#include "platform/db/Error.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/Openers.h"
#include "ui/common/PredTisk.h"
#include "ui/common/StoredProperties.h"
#include "ui/filters/UlozAnal.h"
#include "ui/filters/Ukoly.h"
#include "ui/odds/OddsWindows.h"
#include "ui/tips/Tip.h"
#include "ui/tips/TipWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString T(const char* s) { return QString::fromUtf8(s); }
const QColor Vybrany(0xA5, 0xB9, 0xD9);
const QColor VybranyOd(0xB6, 0xCA, 0xEA);

// One row of table Ukol as the commands need it. Analyza is the key under which the task's matches
// are stored, and Filtr is a filter name that still has to be resolved against the filters folder.
struct TUkolZaznam {
    int KodUkol = 0, Analyza = 0, Kancelar = 0, TypK = 1;
    QString Filtr, Souteze;
    bool SKursy = false;
};
// Looks the key up first, so that an unknown code, including the 0 of an empty box, gives nullopt
// rather than a record of zeros. The columns are then fetched one by one. A NULL number arrives as
// 0 and a NULL text as an empty string, so TypK can be 0 here in spite of its default of 1.
std::optional<TUkolZaznam> nactiUkol(int kod)
{
    zdb::Database& db = Ses().Data->DBZon;
    const QVariant v = db.scalar(QStringLiteral("SELECT KodUkol FROM Ukol WHERE KodUkol = ?"), {kod});
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    TUkolZaznam u;
    u.KodUkol = kod;
    u.Analyza = db.scalar(QStringLiteral("SELECT Analyza FROM Ukol WHERE KodUkol = ?"), {kod}).toInt();
    u.Kancelar = db.scalar(QStringLiteral("SELECT Kancelar FROM Ukol WHERE KodUkol = ?"), {kod}).toInt();
    u.TypK = db.scalar(QStringLiteral("SELECT TypK FROM Ukol WHERE KodUkol = ?"), {kod}).toInt();
    u.Filtr = db.scalar(QStringLiteral("SELECT Filtr FROM Ukol WHERE KodUkol = ?"), {kod}).toString().trimmed();
    u.Souteze = db.scalar(QStringLiteral("SELECT Souteze FROM Ukol WHERE KodUkol = ?"), {kod}).toString().trimmed();
    u.SKursy = db.scalar(QStringLiteral("SELECT SKursy FROM Ukol WHERE KodUkol = ?"), {kod}).toInt() != 0;
    return u;
}
}  // namespace

TFZUkolu::TFZUkolu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FZUkolu"));
    setCaption(QStringLiteral("Wyniki wyszukiwania"));
    resize(420, 480);
    auto* l = new QVBoxLayout(this);
    CBUkol = new QComboBox(this);
    CBUkol->setObjectName(QStringLiteral("CBUkol"));
    CBUkol->setMaxVisibleItems(15);
    l->addWidget(CBUkol);
    auto tlacitko = [this](const char* jmeno, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(jmeno));
        return b;
    };
    BFiltr = tlacitko("BFiltr", QStringLiteral("Filtr"));
    BPrehled = tlacitko("BPrehled", T("Przegląd"));
    BitBtn4 = tlacitko("BitBtn4", QStringLiteral("Oferta"));
    BHledani = tlacitko("BHledani", QStringLiteral("Szukaj ..."));
    auto* r1 = new QHBoxLayout;
    for (QPushButton* b : {BFiltr, BPrehled, BitBtn4, BHledani})
        r1->addWidget(b);
    l->addLayout(r1);
    Zobraz = new StringGrid(this);
    Zobraz->setObjectName(QStringLiteral("Zobraz"));
    Zobraz->setColCount(5);
    Zobraz->setRowCount(1);
    Zobraz->setFixedRows(0);
    Zobraz->setRowSelect(true);
    const int sirky[5] = {40, 180, 35, 35, 35};
    for (int c = 0; c < 5; ++c)
        Zobraz->setColWidth(c, sirky[c]);
    Zobraz->setStretchColumn(1);
    // Column 1 holds the match text and is left aligned; the date and the three odds go to the
    // right.
    Zobraz->onGetAlignment = [](int, int col, Qt::Alignment& a) {
        a = (col == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    };
    // Runs for each painted cell. The current row has fixed colours whatever the settings say; the
    // other rows are white, with the user's gradient added when AnoGradient is on.
    Zobraz->onGetCellGradient = [this](int row, int, GridCell& cell) {
        cell.fontColor = Qt::black;
        if (row == Zobraz->row()) {
            cell.background = Vybrany;
            cell.gradientFrom = VybranyOd;
            cell.gradientTo = Vybrany;
        } else {
            cell.background = Qt::white;
            if (Ses().Settings.AnoGradient) {
                cell.gradientFrom = zui::colorFromVcl(Ses().Colours.Gradient1);
                cell.gradientTo = zui::colorFromVcl(Ses().Colours.Gradient2);
            }
        }
    };
    Zobraz->onDblClickCell = [this](int, int) { BKursyClick(); };
    l->addWidget(Zobraz, 1);
    CBNabidka = new QCheckBox(QStringLiteral("V nabídce"), this);
    CBNabidka->setText(T("V nabídce"));
    CBNabidka->setObjectName(QStringLiteral("CBNabidka"));
    CBNabidka->setChecked(true);
    CBNabidka->setToolTip(T("Zda se má v okně Nabídka zobrazit v \"bublině\" u zápasů, v kolika analýzách byl nalezen"));
    BKursy = tlacitko("BKursy", QStringLiteral("Kursy"));
    BitBtn2 = tlacitko("BitBtn2", QStringLiteral("Typy"));
    BKancelar = tlacitko("BKancelar", T("Jedna kancelář"));
    auto* r2 = new QHBoxLayout;
    r2->addWidget(CBNabidka);
    r2->addStretch(1);
    for (QPushButton* b : {BKursy, BitBtn2, BKancelar})
        r2->addWidget(b);
    l->addLayout(r2);

    // A command whose window is not registered (a test may leave it out) stays disabled.
    BFiltr->setEnabled(FormFactoryRegistered(FiltrZapasuFormNumber));
    BPrehled->setEnabled(FormFactoryRegistered(FiltrZapasuFormNumber));
    BitBtn2->setEnabled(FormFactoryRegistered(TipovaniFormNumber));
    BKancelar->setEnabled(FormFactoryRegistered(JednaKancelarFormNumber));
    BHledani->setEnabled(FormFactoryRegistered(UkolyFormNumber));
    for (QPushButton* b : {BFiltr, BPrehled})
        if (!b->isEnabled())
            b->setToolTip(T("Editor filtrů zatím není k dispozici."));

    // The activated signal comes from a choice made by the user and not from setCurrentIndex,
    // which is why Ukaz has to call CBUkolChange itself.
    connect(CBUkol, &QComboBox::activated, this, [this] { CBUkolChange(); });
    connect(BFiltr, &QPushButton::clicked, this, [this] { BFiltrClick(); });
    connect(BPrehled, &QPushButton::clicked, this, [this] { BPrehledClick(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BHledani, &QPushButton::clicked, this, [this] { BHledaniClick(); });
    connect(BKursy, &QPushButton::clicked, this, [this] { BKursyClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BKancelar, &QPushButton::clicked, this, [this] { BKancelarClick(); });
    // Comes after setChecked(true), so a stored state replaces the default tick. FormClose saves
    // under the same key, and the two lists must stay the same.
    LoadStoredProperties(*this, IniFile(FormStorageFile()), objectName(), {QStringLiteral("CBNabidka.Checked")});
}

TFZUkolu::~TFZUkolu()
{
    // The registry entry is removed only while it still points to this window, so destroying an
    // instance that was never registered or was already replaced does not unregister another one.
    if (ExistingForm(ZUkoluFormNumber) == this)
        OdznacFormular(ZUkoluFormNumber);
}

void TFZUkolu::FormShow() { ApplyGridLook(*Zobraz); }

void TFZUkolu::FormClose(TCloseAction& action)
{
    IniFile ini(FormStorageFile());
    SaveStoredProperties(*this, ini, objectName(), {QStringLiteral("CBNabidka.Checked")});
    ini.save();
    // The window is freed on closing and the tasks in its box go with it; the tick survives
    // through the ini file saved just above.
    action = caFree;
}

void TFZUkolu::Vyprazdni() { CBUkol->clear(); }

void TFZUkolu::Pridej(const QString& Text, int KodUkol) { CBUkol->addItem(Text, KodUkol); }

// To be called after the box is filled. The first task is selected and loaded at once; with an
// empty box the grid stays as it was and no list drops down, whatever Rozbalit says.
void TFZUkolu::Ukaz(bool Rozbalit)
{
    show();
    raise();
    if (CBUkol->count() > 0) {
        CBUkol->setCurrentIndex(0);
        CBUkolChange();
    }
    if (Rozbalit && CBUkol->count() > 0)
        CBUkol->showPopup();
}

// The task code of the selected item, or 0 when nothing is selected. Callers rely on 0 finding no
// task in nactiUkol.
int TFZUkolu::kodUkolu() const { return CBUkol->currentIndex() >= 0 ? CBUkol->currentData().toInt() : 0; }

int TFZUkolu::kodZapasu() const
{
    const int r = Zobraz->row();
    // The filler row of an empty result has no text in column 1, so it gives 0, which the commands
    // take as no match chosen.
    return r >= 0 && r < Zobraz->rowCount() && !Zobraz->cells(1, r).isEmpty() ? int(Zobraz->objects(1, r)) : 0;
}

void TFZUkolu::CBUkolChange() { NactiUkol(kodUkolu()); }

// Replaces the grid with the matches stored for the task's analysis. For an unknown task it
// returns before touching anything, so the previous matches and the bookmaker's name on the button
// remain.
void TFZUkolu::NactiUkol(int Kod)
{
    if (!Ses().Data)
        return;
    const std::optional<TUkolZaznam> u = nactiUkol(Kod);
    if (!u)
        return;
    BKancelar->setText(Ses().Data->VratKancelar(u->Kancelar));
    const QList<TNalezenyZapas> z = NactiNalezeneZapasy(Ses().Data->DBZon, u->Analyza);
    std::vector<StringGrid::Row> radky;
    for (const TNalezenyZapas& m : z) {
        StringGrid::Row r;
        r.cells = {ztext::dateFromDayNumber(m.Datum).toString(QStringLiteral("d.M.")), TextZapasuVysledku(m.Domaci, m.Hoste),
                   TextKurzuVysledku(m.K1), TextKurzuVysledku(m.K0), TextKurzuVysledku(m.K2)};
        // The codes travel with the row: column 0 carries the competition, read by BitBtn2Click,
        // and column 1 the match, read by kodZapasu. Moving a column means changing those readers
        // too.
        r.objects = {m.KodSouteze, m.KodZapasu, 0, 0, 0};
        radky.push_back(std::move(r));
    }
    // A result without matches still gets one blank row, so that the setCurrentCell(0, 0) below
    // has a cell to go to.
    if (radky.empty())
        radky.push_back(StringGrid::Row{{QString(), QString(), QString(), QString(), QString()}, {}});
    Zobraz->setDataRows(std::move(radky));
    const int sirky[5] = {40, 180, 35, 35, 35};
    for (int c = 0; c < 5; ++c)
        Zobraz->setColWidth(c, sirky[c]);
    Zobraz->setCurrentCell(0, 0);
}

bool TFZUkolu::VNabidce() const { return CBNabidka->isChecked(); }

QList<int> TFZUkolu::KodyUkolu() const
{
    QList<int> r;
    for (int i = 0; i < CBUkol->count(); ++i)
        r << CBUkol->itemData(i).toInt();
    return r;
}

// Goes through the box in its order and returns the texts of the tasks whose analysis holds the
// match. A task missing from Ukol by now is skipped. An unticked box gives an empty list without
// any query; otherwise each item costs several, as nactiUkol reads column by column.
QStringList TFZUkolu::UkolyZapasu(int KodZapasu) const
{
    QStringList r;
    if (!CBNabidka->isChecked() || !Ses().Data)
        return r;
    for (int i = 0; i < CBUkol->count(); ++i) {
        const std::optional<TUkolZaznam> u = nactiUkol(CBUkol->itemData(i).toInt());
        // Only rows of TipVseA with Pom = 2 count as found; a match stored in the analysis with
        // another value is not reported.
        if (u && Ses().Data->DBZon
                     .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM TipVseA WHERE IDAnalyzy = ? AND KodZapasu = ? AND Pom = 2)"),
                             {u->Analyza, KodZapasu})
                     .toInt())
            r << CBUkol->itemText(i);
    }
    return r;
}

TFiltrZapasuOkno* TFZUkolu::editorSFiltremUkolu()
{
    // The task is read before the editor is asked for, so no editor gets created when there is no
    // task to load into it.
    const std::optional<TUkolZaznam> u = Ses().Data ? nactiUkol(kodUkolu()) : std::nullopt;
    auto* f = u ? EnsureFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber) : nullptr;
    if (!f)
        return nullptr;
    const QString cesta = BezpecnyNazevSouboru(Ses().Folders.Filters, u->Filtr, QStringLiteral(".flt"));
    if (!cesta.isEmpty())
        f->Nahraj(cesta);
    return f;
}

void TFZUkolu::BFiltrClick()
{
    TFiltrZapasuOkno* f = editorSFiltremUkolu();
    if (!f)
        return;
    // TFiltrZapasuOkno is an interface and not a widget by itself, so the window behind it is
    // reached by a dynamic cast.
    if (auto* w = dynamic_cast<QWidget*>(f))
        w->show();
    // Both flags are set after the filter is loaded and the window shown; the helper above has
    // already called Nahraj.
    f->NastavZmenaHodnot(false);
    f->NastavZnovuTipovat(true);
}

// Takes the summary from the editor without showing the editor itself, although one may be created
// for the purpose.
void TFZUkolu::BPrehledClick()
{
    TFiltrZapasuOkno* f = editorSFiltremUkolu();
    if (!f)
        return;
    MessageDlg(f->ZobrazSummary(), mtInformation, {mbOK});
}

// Reopens the task's stored analysis in the offer window. The filter and the type are set first,
// the analysis is opened over them, and the columns are adjusted last because SloupceVka needs the
// result of OtevriAnalyzu.
void TFZUkolu::BitBtn4Click()
{
    const std::optional<TUkolZaznam> u = Ses().Data ? nactiUkol(kodUkolu()) : std::nullopt;
    if (!u)
        return;
    auto nabidka = NabidkaAnalyzy();
    if (!nabidka)
        return;
    SetWaitCursor();
    try {
        nabidka->NahrajFiltr(u->Filtr);
        nabidka->PouzitFiltr(!u->Filtr.isEmpty());
        // Types 0 and 1 leave the offer's own choice untouched.
        if (u->TypK > 1)
            nabidka->VyberTypK(u->TypK);
        TZaznamAnalyzy a;
        a.KodAnalyzy = u->Analyza;
        a.Filtr = QString();  // loaded above
        a.Souteze = u->Souteze;
        a.OdKdy = Today();
        // The range runs from today and includes the configured number of days: with DniUkol = 3
        // it ends three days after today.
        a.DoKdy = Today() + Ses().Settings.DniUkol;
        const bool vka = OtevriAnalyzu(*nabidka, a, false);
        nabidka->SloupceVka(vka);
    } catch (const zdb::DbError& e) {
        // The wait cursor has to be reset before the message, since this path returns without
        // reaching the reset below.
        SetDefaultCursor();
        MessageDlg(e.message(), mtError, {mbOK});
        return;
    }
    SetDefaultCursor();
}

void TFZUkolu::BHledaniClick()
{
    auto* w = EnsureFormAs<TFUkoly>(UkolyFormNumber);
    if (!w)
        return;
    w->show();
    // The task window opens even without a chosen task; it is moved to a task only when there is
    // one.
    if (const int kod = kodUkolu(); kod > 0) {
        w->JdiNa(kod);
        w->Zobraz();
    }
}

void TFZUkolu::BKursyClick()
{
    const int zapas = kodZapasu();
    if (zapas <= 0 || !Ses().Data)
        return;
    // The shared data is moved to the match before the odds window opens on it; the home team's
    // code is read separately and is 0 if the match is gone.
    Ses().Data->JdiNaZapas(zapas);
    const int dom = Ses().Data->DBZon.scalar(QStringLiteral("SELECT KodDom FROM Zapasy WHERE KodZapasu = ?"), {zapas}).toInt();
    ShowMatchOdds(Ses(), zapas, dom);
}

void TFZUkolu::BitBtn2Click()
{
    const int zapas = kodZapasu();
    if (zapas <= 0 || !Ses().Data)
        return;
    OtevriTipovani(TipovaniFormNumber, Ses().Data->SoutPom1, int(Zobraz->objects(0, Zobraz->row())), zapas, false, true);
}

void TFZUkolu::BKancelarClick()
{
    const int zapas = kodZapasu();
    const std::optional<TUkolZaznam> u = Ses().Data && kodUkolu() > 0 ? nactiUkol(kodUkolu()) : std::nullopt;
    if (zapas <= 0 || !u)
        return;
    // One window has to offer both interfaces: jedna takes the bookmaker, kursy the match and the
    // listing. Both are checked before the shared data is moved, so a missing window changes
    // nothing.
    auto* w = EnsureForm(JednaKancelarFormNumber);
    auto* jedna = dynamic_cast<TJednaKancelarOkno*>(w);
    auto* kursy = dynamic_cast<TViceKursuOkno*>(w);
    if (!jedna || !kursy)
        return;
    Ses().Data->JdiNaZapas(zapas);
    jedna->NastavJednuSazkovku(u->Kancelar);
    w->show();
    kursy->Zapas = zapas;
    kursy->DomT = Ses().Data->DBZon.scalar(QStringLiteral("SELECT KodDom FROM Zapasy WHERE KodZapasu = ?"), {zapas}).toInt();
    // Comes last, after the bookmaker, the match and the home team have been set.
    kursy->VypisSestavu();
}

void RegisterZUkolu()
{
    RegisterFormFactory(ZUkoluFormNumber, [] { return new TFZUkolu; });
}
