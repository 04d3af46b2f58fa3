/*
 * Shows a filter's or archive's stored statistics in a grid, and lists the archives so that one
 * can be opened or deleted. The statistics window depends on KodF and TXTF, which its opener sets
 * before calling UdelejSQL; that method rebuilds the query and ties it to the grid, and runs again
 * after each change of kind or order. The archive list fills these two fields and opens the
 * statistics window, which in turn can open the list. Both windows find each other through the
 * form registry and leave it when closed, so the next request builds a fresh one.
 */
#include "ui/filters/FiltSout.h"

#include "domain/filters/FiltrStatistiky.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/Tisk.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int NapovedaStatistiky = 17;

// The orders of Radit, in its items' order; the SQL takes only these.
const char* const poradi[] = {"TXT", "T1 DESC", "T0 DESC", "T2 DESC", "P1 DESC",
                              "P10 DESC", "P0 DESC", "P02 DESC", "P2 DESC"};
// The position is both the radio button's id and the index into poradi, so the two tables must
// keep nine entries in the same order. For example "% 1" is item 4 and sorts by poradi[4], "P1
// DESC".
const char* const polozkyRadit[] = {"Rozgrywek", "Wyn. 1", "Wyn. 0", "Wyn. 2", "% 1",
                                    "% 10", "% 0", "% 02", "% 2"};

QPushButton* tlacitko(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

TFFiltSout::TFFiltSout(QWidget* parent) : TForm(parent), dotaz_(std::make_unique<zdb::Query>())
{
    setObjectName(QStringLiteral("FFiltSout"));
    setCaption(QStringLiteral("Statystyka filtra"));
    HelpContext = NapovedaStatistiky;
    resize(760, 520);
    auto* lay = new QVBoxLayout(this);

    auto* horni = new QHBoxLayout;
    auto* levy = new QVBoxLayout;
    levy->addWidget(new QLabel(QStringLiteral("Jaka się wyświetla statystyka:"), this));
    Zobrazit = new QComboBox(this);
    Zobrazit->setObjectName(QStringLiteral("Zobrazit"));
    Zobrazit->addItems({QStringLiteral("dla rozgrywek"), QStringLiteral("dla zespołów - u siebie"),
                        QStringLiteral("dla zespołów - na wyjeździe")});
    // Nothing is chosen until the first show, where FormShow picks item 0; a choice made later by
    // the user survives another show.
    Zobrazit->setCurrentIndex(-1);
    levy->addWidget(Zobrazit);
    levy->addStretch();
    horni->addLayout(levy);

    Radit = new QGroupBox(QStringLiteral("Ustawiać według"), this);
    Radit->setObjectName(QStringLiteral("Radit"));
    auto* mriz = new QGridLayout(Radit);
    RaditSkupina = new QButtonGroup(this);
    for (int i = 0; i < 9; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(polozkyRadit[i]), Radit);
        RaditSkupina->addButton(r, i);
        // Five buttons to a row: item 7 goes to row 1, column 2.
        mriz->addWidget(r, i / 5, i % 5);
    }
    RaditSkupina->button(0)->setChecked(true);
    horni->addWidget(Radit, 1);
    lay->addLayout(horni);

    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    auto pravo = Qt::AlignRight | Qt::AlignVCenter;
    // The grid serves both the competition and the team query, so these field names have to exist
    // in TipySout as well as in TipyTymy.
    Mrizka->setColumns({{QStringLiteral("Filtr"), QStringLiteral("Filtr"), 40, Qt::AlignLeft, false, true},
                        {QStringLiteral("TXT"), QStringLiteral("Rozgrywka"), 220, Qt::AlignLeft, true, true},
                        {QStringLiteral("T1"), QStringLiteral("Gospod."), 60, pravo, true, true},
                        {QStringLiteral("T0"), QStringLiteral("Remisy"), 60, pravo, true, true},
                        {QStringLiteral("T2"), QStringLiteral("Przegrane"), 70, pravo, true, true},
                        {QStringLiteral("P1"), QStringLiteral("% 1"), 55, pravo, true, true},
                        {QStringLiteral("P10"), QStringLiteral("% 10"), 55, pravo, true, true},
                        {QStringLiteral("P0"), QStringLiteral("% 0"), 55, pravo, true, true},
                        {QStringLiteral("P02"), QStringLiteral("% 02"), 55, pravo, true, true},
                        {QStringLiteral("P2"), QStringLiteral("% 2"), 55, pravo, true, true}});
    lay->addWidget(Mrizka, 1);

    auto* dole = new QHBoxLayout;
    BOK = tlacitko(this, "BOK", QStringLiteral("OK"));
    BDruk = tlacitko(this, "BDruk", QStringLiteral("Druk"));
    BZapisat = tlacitko(this, "BZapisat", QStringLiteral("Zapisać"));
    BArchiv = tlacitko(this, "BArchiv", QStringLiteral("Archiv"));
    BPomoc = tlacitko(this, "BPomoc", QStringLiteral("Pomoc"));
    dole->addStretch();
    for (QPushButton* b : {BOK, BDruk, BZapisat, BArchiv, BPomoc})
        dole->addWidget(b);
    lay->addLayout(dole);

    connect(BOK, &QPushButton::clicked, this, &TFFiltSout::Close);
    connect(BDruk, &QPushButton::clicked, this, &TFFiltSout::DrukClick);
    connect(BZapisat, &QPushButton::clicked, this, &TFFiltSout::ZapisatClick);
    connect(BArchiv, &QPushButton::clicked, this, &TFFiltSout::ArchivClick);
    connect(BPomoc, &QPushButton::clicked, this, &TFFiltSout::PomocClick);
    // Both signals come from the user's choice only, so setting the box or the buttons from code
    // does not run a query.
    connect(Zobrazit, &QComboBox::activated, this, [this] { UdelejSQL(); });
    connect(RaditSkupina, &QButtonGroup::idClicked, this, [this] { UdelejSQL(); });
    FormCreate();
}

// Defined here because the unique_ptr needs the complete zdb::Query to delete it, and the header
// only declares that class.
TFFiltSout::~TFFiltSout() = default;

// Only gives the kind box a valid item. It opens no query, so whoever shows the window must call
// UdelejSQL afterwards.
void TFFiltSout::FormShow()
{
    if (Zobrazit->currentIndex() < 0)
        Zobrazit->setCurrentIndex(0);
}

// Reads the rows whose Filtr equals KodF. Kind 0 takes them from TipySout; kinds 1 and 2 take them
// from TipyTymy, with the kind itself as the value of Domaci. Without an open data module only the
// caption changes.
void TFFiltSout::UdelejSQL()
{
    setCaption(QStringLiteral("Statistika filtru ") + TXTF);
    Session& ses = Ses();
    if (!ses.Data)
        return;
    ZajistiTabulkyStatistik(ses.Data->DBZon);
    // Before the first show the index is -1, which counts as kind 0.
    const int kind = std::max(0, Zobrazit->currentIndex());
    // checkedId gives -1 when no button is checked; the clamp keeps the index within the nine
    // entries of poradi.
    const int rad = std::clamp(RaditSkupina->checkedId(), 0, 8);
    // The grid lets go of the query before it is closed and rewritten, and gets it back only when
    // it is open again.
    Mrizka->setQuery(nullptr);
    dotaz_->close();
    dotaz_->setDatabase(&ses.Data->DBZon);
    dotaz_->clearSql();
    dotaz_->addSql(kind == 0 ? QStringLiteral("Select * From TipySout") : QStringLiteral("Select * From TipyTymy"));
    dotaz_->addSql(QStringLiteral("Where (Filtr = ?)"));
    // The away item has index 2 and adds "And (Domaci = 2)".
    if (kind > 0)
        dotaz_->addSql(QStringLiteral("And (Domaci = %1)").arg(kind));
    // A column name cannot be bound as a parameter, so it is put into the text, taken from the
    // constant table and not from input.
    dotaz_->addSql(QStringLiteral("Order by ") + QLatin1StringView(poradi[rad]));
    dotaz_->setParams({KodF});
    dotaz_->open();
    // The percentages show as whole numbers with a percent sign ("0%").
    for (const char* p : {"P1", "P10", "P0", "P02", "P2"})
        if (zdb::Field* f = dotaz_->findField(QLatin1StringView(p)))
            f->onGetText = [](const zdb::Field& f) {
                // A null stays blank instead of reading as 0%. qRound takes halves away from zero,
                // so 12.5 shows as "13%".
                return f.isNull() ? QString() : QString::number(qRound(f.asFloat())) + QLatin1Char('%');
            };
    Mrizka->setQuery(dotaz_.get());
    Mrizka->refresh();
}

void TFFiltSout::DrukClick()
{
    SetWaitCursor();
    PrintGrid(*Mrizka, QStringLiteral("Statistika filtru"), QStringLiteral("Statistika filtru ") + TXTF, false);
    SetDefaultCursor();
}

// Asks for a name, trims it and stores the statistics of TXTF under it. Cancelling, a blank name
// or a refused overwrite ends the method before anything is changed.
void TFFiltSout::ZapisatClick()
{
    Session& ses = Ses();
    if (!ses.Data)
        return;
    zdb::Database& db = ses.Data->DBZon;
    QString nazev;
    if (!InputQuery(QStringLiteral("Uložení archivu"), QStringLiteral("Název archivu pro uložení výsledků"), nazev))
        return;
    nazev = nazev.trimmed();
    if (nazev.isEmpty())
        return;
    const TZaznamFiltru z = NajdiZaznamFiltru(db, nazev);
    if (z.Nalezen) {
        // Only an archive may be replaced: a filter's own statistics are not thrown away here.
        if (!z.Archiv) {
            // Returning here leaves the filter's record as it was; the user has to start again
            // with another name.
            MessageDlg(QStringLiteral("Název \"%1\" patří filtru, ne archivu. Zvolte jiný název.").arg(nazev),
                       mtError, {mbOK});
            return;
        }
        if (MessageDlg(QStringLiteral("Archiv s tímto názvem již existuje. Má se přepsat ?"), mtConfirmation,
                       {mbYes, mbNo}) != mrYes)
            return;
        SmazZaznamFiltru(db, nazev);
    }
    if (!ArchivujFiltr(db, TXTF, nazev))
        return;
    TXTF = nazev;
    UdelejSQL();
}

// EnsureForm may return a window already open, so the list is read again on each click and picks
// up archives saved meanwhile.
void TFFiltSout::ArchivClick()
{
    auto* a = dynamic_cast<TArchivFiltru*>(EnsureForm(ArchivFiltruFormNumber));
    if (!a)
        return;
    a->Show();
    a->NactiSeznam();
}

void TFFiltSout::PomocClick() { zui::requestHelp(NapovedaStatistiky); }

// The grid is detached before the query closes, and the number leaves the registry before caFree
// disposes of the form, so neither is left pointing at something gone.
void TFFiltSout::FormClose(TCloseAction& action)
{
    Mrizka->setQuery(nullptr);
    dotaz_->close();
    OdznacFormular(FFiltSoutFormNumber);
    action = caFree;
}

// ---- the archive list ----

TArchivFiltru::TArchivFiltru(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ArchivFiltru"));
    setCaption(QStringLiteral("Archiwum filtrów"));
    resize(320, 380);
    auto* lay = new QVBoxLayout(this);
    Seznam = new QListWidget(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    lay->addWidget(Seznam, 1);
    auto* dole = new QHBoxLayout;
    BOK = tlacitko(this, "BOK", QStringLiteral("OK"));
    BUsun = tlacitko(this, "BUsun", QStringLiteral("Usuń"));
    BPokaz = tlacitko(this, "BPokaz", QStringLiteral("Pokaż"));
    for (QPushButton* b : {BOK, BUsun, BPokaz})
        dole->addWidget(b);
    lay->addLayout(dole);
    connect(BOK, &QPushButton::clicked, this, &TArchivFiltru::Close);
    connect(BUsun, &QPushButton::clicked, this, &TArchivFiltru::UsunClick);
    connect(BPokaz, &QPushButton::clicked, this, &TArchivFiltru::PokazClick);
    // A double click does the same as the button, since the clicked item is then the current one.
    connect(Seznam, &QListWidget::itemDoubleClicked, this, [this] { PokazClick(); });
    FormCreate();
}

// Selects the first name so that the buttons have an item to work on; with no archives they return
// without doing anything.
void TArchivFiltru::NactiSeznam()
{
    Seznam->clear();
    if (!Ses().Data)
        return;
    Seznam->addItems(SeznamArchivu(Ses().Data->DBZon));
    if (Seznam->count() > 0)
        Seznam->setCurrentRow(0);
}

// Reuses the statistics window if one is open, replacing what it showed.
void TArchivFiltru::PokazClick()
{
    QListWidgetItem* i = Seznam->currentItem();
    if (!i || !Ses().Data)
        return;
    auto* s = dynamic_cast<TFFiltSout*>(EnsureForm(FFiltSoutFormNumber));
    if (!s)
        return;
    s->KodF = Ses().Data->VratKodFiltru(i->text());
    s->TXTF = i->text();
    // Showing first lets FormShow choose the kind; that runs no query, so UdelejSQL has to follow,
    // with the code and name already set.
    s->Show();
    s->UdelejSQL();
}

// After the confirmation removes the stored record first and then its row, without reading the
// list again.
void TArchivFiltru::UsunClick()
{
    QListWidgetItem* i = Seznam->currentItem();
    if (!i || !Ses().Data)
        return;
    const QString nazev = i->text();
    if (MessageDlg(QStringLiteral("Opravdu chcete smazat archiv \"%1\" ?").arg(nazev), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    SmazZaznamFiltru(Ses().Data->DBZon, nazev);
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete Seznam->takeItem(Seznam->row(i));
}

void TArchivFiltru::FormClose(TCloseAction& action)
{
    OdznacFormular(ArchivFiltruFormNumber);
    action = caFree;
}

// Only the factories are stored; a window is built when EnsureForm first asks for its number.
void RegisterFiltSout()
{
    RegisterFormFactory(FFiltSoutFormNumber, [] { return new TFFiltSout; });
    RegisterFormFactory(ArchivFiltruFormNumber, [] { return new TArchivFiltru; });
}
