// The all-time table window: the options, the build with its progress, the order, block and
// grouping shown, the places written back and the print.
#include "ui/standings/Historic.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "store/Lookups.h"
#include "store/Progress.h"
#include "ui/common/Rusit.h"
#include "ui/common/Tisk.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "ui/common/PredTisk.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "domain/standings/PoradiInterni.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Section of the form storage file that the constructor reads and ulozVolby writes; both must use
// the same name, or the saved year limit is not found again.
const QString Sekce = QStringLiteral("HistorickaTabulka");
// Kept outside the window, so a window that was freed and created again still skips the build
// while the competition name stays the same.
QString g_posledniSoutez;  // the competition of the last build of this run
// Shared by every instance of the window; SpoctiHistorickouTabulku returns at once while it is
// set, so two builds cannot overlap.
bool g_bezi = false;       // a build is running

// Klic is only the start of a column name: the suffix of the chosen block is appended to it.
// Vzestupne is true where a smaller number ranks higher, as with goals conceded and losses.
struct TRazeni {
    const char* Text;
    const char* Klic;
    bool Vzestupne;
    const char* Slovo;  // the print header's "podle ..."
};
// The position of a row is also its index in RaditPodle, because the constructor fills the list
// from this table. Row 0 is the default order and its empty Slovo is not printed, since
// TitulekTisku adds the word only for an index above 0.
const TRazeni Razeni[] = {
    {"Punkt.", "BODU", false, ""},          {"Skuteczności", "USP", false, "úspěšnosti"},
    {"Ataku", "DALI", false, "útoku"},      {"Obrony", "DOSTALI", true, "obrany"},
    {"Spotkań", "ZAP", false, "zápasů"},    {"Wygranych", "VYH", false, "výher"},
    {"Remis", "REM", false, "remíz"},       {"Proher", "PRO", true, "proher"},
};
// Index of the REM row above, counted from 0. It has to move with that row, because
// UkazHistorickouTabulku uses it to refuse the order by draws.
constexpr int RazeniRemis = 6;

// Grid fields of a block and their headings.
const char* const PoleBloku[] = {"Zap", "Vyh", "VyhP", "Rem", "ProP", "Pro", "dali", "Dostali", "Usp", "Bodu"};
// Runs parallel to PoleBloku, ten entries each. nastavSloupce picks entries by number (2 and 4
// overtime, 3 draws, 7 goals conceded), so reordering either array means changing those numbers
// too.
const char* const NadpisyBloku[] = {"Mecz", "    +", "   +P", "    =", "   -P", "    -", "Strz.", ":Otrz.", "Skut.",
                                    "Punkt."};

}  // namespace

// Builds the widgets, loads the stored year limit and only then connects the signals. The check
// boxes use clicked and the lists activated, which Qt sends for user actions and not for
// setChecked or setCurrentIndex, so the code can reset them without starting a build or a new
// query.
THistorickaTabulka::THistorickaTabulka(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("HistorickaTabulka"));
    setCaption(QStringLiteral("Historická tabulka"));
    setWindowFlag(Qt::Window, true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto* horni = new QHBoxLayout;
    auto* lRadit = new QLabel(QStringLiteral("Ustawiać według"), this);
    RaditPodle = new QComboBox(this);
    RaditPodle->setObjectName(QStringLiteral("RaditPodle"));
    for (const TRazeni& r : Razeni)
        RaditPodle->addItem(QString::fromUtf8(r.Text));
    auto* lPocitat = new QLabel(QStringLiteral("Środowisko"), this);
    Pocitat = new QComboBox(this);
    Pocitat->setObjectName(QStringLiteral("Pocitat"));
    // The index is used directly as the block number into BlokyHistorie and in TitulekTisku, so
    // the order total, home, away must stay.
    Pocitat->addItems({QStringLiteral("Celkem"), QStringLiteral("Doma"), QStringLiteral("Venku")});
    ZLigy = new QCheckBox(QStringLiteral("Wszystkie"), this);
    ZLigy->setObjectName(QStringLiteral("ZLigy"));
    LPovrchy = new QLabel(QStringLiteral("Povrch"), this);
    Povrchy = new QComboBox(this);
    Povrchy->setObjectName(QStringLiteral("Povrchy"));
    CBPlayOff = new QCheckBox(QStringLiteral("I play-off"), this);
    CBPlayOff->setObjectName(QStringLiteral("CBPlayOff"));
    BitBtn1 = new QPushButton(QStringLiteral("Druk"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    for (QWidget* w : std::initializer_list<QWidget*>{lRadit, RaditPodle, lPocitat, Pocitat, ZLigy, LPovrchy, Povrchy,
                                                      CBPlayOff})
        horni->addWidget(w);
    horni->addStretch();
    horni->addWidget(BitBtn1);
    l->addLayout(horni);

    auto* druhy = new QHBoxLayout;
    ORoky = new QGroupBox(QStringLiteral("Ograniczyć lata"), this);
    ORoky->setObjectName(QStringLiteral("ORoky"));
    auto* r = new QHBoxLayout(ORoky);
    Omez = new QCheckBox(ORoky);
    Omez->setObjectName(QStringLiteral("Omez"));
    OdRoku = new QSpinBox(ORoky);
    OdRoku->setObjectName(QStringLiteral("OdRoku"));
    DoRoku = new QSpinBox(ORoky);
    DoRoku->setObjectName(QStringLiteral("DoRoku"));
    // The range has to come before the values: a new QSpinBox ends at 99 and would clamp 2000 to
    // that.
    for (QSpinBox* s : {OdRoku, DoRoku})
        s->setRange(1800, 2200);
    OdRoku->setValue(2000);
    DoRoku->setValue(2010);
    BitBtn2 = new QPushButton(QStringLiteral("Użyj"), ORoky);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    r->addWidget(Omez);
    r->addWidget(new QLabel(QStringLiteral("Od"), ORoky));
    r->addWidget(OdRoku);
    r->addWidget(new QLabel(QStringLiteral("Do"), ORoky));
    r->addWidget(DoRoku);
    r->addWidget(BitBtn2);
    druhy->addWidget(ORoky);
    Seskupeni = new QCheckBox(QStringLiteral("Zestawienie"), this);
    Seskupeni->setObjectName(QStringLiteral("Seskupeni"));
    Seskup = new QComboBox(this);
    Seskup->setObjectName(QStringLiteral("Seskup"));
    Seskup->setMinimumWidth(160);
    Seskup->hide();
    druhy->addWidget(Seskupeni);
    druhy->addWidget(Seskup);
    druhy->addStretch();
    l->addLayout(druhy);

    Mrizka = new DataGrid(this);
    Mrizka->setObjectName(QStringLiteral("Mrizka"));
    // The query is bound to the database once, here; without a data store it stays unbound and the
    // methods that use it return early.
    Dotaz.setDatabase(Ses().Data ? &Ses().Data->DBZon : nullptr);
    // Decorates the text only, the stored values stay plain. Matching by the start of the field
    // name covers all three blocks at once: 12 in a Dostali column shows as ": 12", 45 in a Usp
    // column as "45 %". Row 0 and empty cells are left alone.
    Mrizka->onGetDisplText = [this](int col, int row, QString& text) {
        if (row < 1 || col < 0 || col >= Mrizka->columns().size() || text.isEmpty())
            return;
        const QString& f = Mrizka->columns()[col].field;
        if (f.startsWith(QLatin1String("Dostali")))
            text = QStringLiteral(": ") + text;
        else if (f.startsWith(QLatin1String("Usp")))
            text += QStringLiteral(" %");
    };
    l->addWidget(Mrizka, 1);
    resize(760, 520);

    const IniFile ini(FormStorageFile());
    Omez->setChecked(ini.readBool(Sekce, QStringLiteral("Omez.Checked"), false));
    OdRoku->setValue(ini.readInteger(Sekce, QStringLiteral("OdRoku.Value"), 2000));
    DoRoku->setValue(ini.readInteger(Sekce, QStringLiteral("DoRoku.Value"), 2010));

    // valueChanged of the spin boxes also fires for setValue, so connecting after the stored years
    // are loaded keeps ZmenaOd and ZmenaDo false at the start.
    connect(RaditPodle, &QComboBox::activated, this, [this] { RaditPodleChange(); });
    connect(Pocitat, &QComboBox::activated, this, [this] { RaditPodleChange(); });
    connect(ZLigy, &QCheckBox::clicked, this, [this] { ZLigyClick(); });
    connect(Povrchy, &QComboBox::activated, this, [this] { ZLigyClick(); });
    connect(Omez, &QCheckBox::clicked, this, [this] { OmezClick(); });
    connect(OdRoku, &QSpinBox::valueChanged, this, [this] { ZmenaOd = true; });
    connect(DoRoku, &QSpinBox::valueChanged, this, [this] { ZmenaDo = true; });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(CBPlayOff, &QCheckBox::clicked, this, [this] { CBPlayOffClick(); });
    connect(Seskupeni, &QCheckBox::clicked, this, [this] { SeskupeniClick(); });
    connect(Seskup, &QComboBox::activated, this, [this] {
        if (Seskupeni->isChecked())
            UkazHistorickouTabulku();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    FormCreate();
}

THistorickaTabulka::~THistorickaTabulka()
{
    // Dotaz is a member and is destroyed before the base class deletes the child grid, so the grid
    // must let go of it first.
    Mrizka->setQuery(nullptr);
}

int THistorickaTabulka::soutez() const
{
    return SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
}

// Collects the options for one build. Liga and Sout come from the current season, the rest from
// the widgets, except the play-off choice, which is read from the settings that CBPlayOffClick
// writes.
TVolbyHistorie THistorickaTabulka::volby() const
{
    TSezonaTabulky s;
    NactiSezonu(Ses(), soutez(), s);
    TVolbyHistorie v;
    v.Liga = s.Liga;
    v.Sout = s.Sout;
    v.Vsechny = ZLigy->isChecked();
    // Entry 0 means all surfaces and carries -1, so it is not passed on; v.Povrch then keeps its
    // default.
    if (Tenis && Povrchy->currentIndex() > 0)
        v.Povrch = Povrchy->currentData().toInt();
    v.OmezRoky = Omez->isChecked();
    v.OdRoku = OdRoku->value();
    v.DoRoku = DoRoku->value();
    v.HistPlay = Ses().Settings.HistPlay;
    return v;
}

// Reads the season's properties first, because both the build (Tenis, through volby) and the
// display (Remiza, Prodlouzeni, Prostredi) depend on them. The build runs only when the
// competition changed; the display is refreshed on every activation.
void THistorickaTabulka::FormActivate()
{
    if (Ses().Run.Closing || !Ses().Data)
        return;
    CBPlayOff->setChecked(Ses().Settings.HistPlay);
    ApplyDBGridLook(*Mrizka);
    TSezonaTabulky s;
    NactiSezonu(Ses(), soutez(), s);
    Tenis = IsTennisSport(Ses(), s.Sport);
    LPovrchy->setVisible(Tenis);
    Povrchy->setVisible(Tenis);
    Prodlouzeni = s.Prodlouzeni;
    Prostredi = s.Prostredi;
    Remiza = s.Tip0 || s.Prodlouzeni;
    const int polozek = Prostredi ? 3 : 1;
    // The list is refilled only when its length is wrong, so an existing choice of home or away
    // survives a plain reactivation. Neukazuj blocks the display while the list is briefly empty.
    if (Pocitat->count() != polozek) {
        Neukazuj = true;
        Pocitat->clear();
        Pocitat->addItem(QStringLiteral("Celkem"));
        if (Prostredi)
            Pocitat->addItems({QStringLiteral("Doma"), QStringLiteral("Venku")});
        Pocitat->setCurrentIndex(0);
        Neukazuj = false;
    }
    // Compared by name: coming back to the same competition reuses the rows already in Historie.
    // Changed options do not pass through here, their handlers call the build themselves.
    if (s.Nazev != g_posledniSoutez) {
        SpoctiHistorickouTabulku();
        g_posledniSoutez = s.Nazev;
    }
    UkazHistorickouTabulku();
    Seskup->setVisible(Seskupeni->isChecked());
}

void THistorickaTabulka::FormShow()
{
    // Clearing first keeps the surfaces from doubling when the window is shown again. Each entry
    // carries its Kod as data, which volby reads back.
    Povrchy->clear();
    Povrchy->addItem(QStringLiteral(" vše"), -1);
    if (Ses().Data) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Kod, Povrch FROM Povrchy ORDER BY Povrch"));
        for (q.open(); !q.eof(); q.next())
            Povrchy->addItem(q.fieldAt(1).asString(), q.fieldAt(0).asInt());
    }
    Povrchy->setCurrentIndex(0);
    ZLigy->setChecked(false);
}

// With the year limit off, the years saved are those the last build put into the boxes, not
// necessarily ones the user typed.
void THistorickaTabulka::ulozVolby() const
{
    IniFile ini(FormStorageFile());
    ini.writeBool(Sekce, QStringLiteral("Omez.Checked"), Omez->isChecked());
    ini.writeInteger(Sekce, QStringLiteral("OdRoku.Value"), OdRoku->value());
    ini.writeInteger(Sekce, QStringLiteral("DoRoku.Value"), DoRoku->value());
    ini.save();
}

void THistorickaTabulka::FormClose(TCloseAction& action)
{
    ulozVolby();
    // A hidden window keeps its widgets and last result for the next showing; a freed one starts
    // again from the constructor and the stored options.
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

// Rebuilds the table data from volby and leaves the grid without a query, so a caller must follow
// with UkazHistorickouTabulku to show anything. Grid and query are released before the build so
// that neither holds an open result over Historie while it runs.
void THistorickaTabulka::SpoctiHistorickouTabulku()
{
    if (g_bezi || !Ses().Data)
        return;
    g_bezi = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Mrizka->setQuery(nullptr);
    Dotaz.close();
    IProgress* prubeh = Prubeh;
    if (!prubeh)
        prubeh = &CancelBox();
    // Catching here lets the code below run after a failed build as well: without it g_bezi would
    // stay set, blocking all later builds, and the wait cursor would remain.
    try {
        Posledni = SpoctiHistorii(Ses(), volby(), *prubeh);
    } catch (const std::exception& e) {
        Posledni = {};
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
    }
    // The cancel box is hidden only if this build used it; a progress object supplied through
    // Prubeh belongs to its owner.
    if (!Prubeh && Zrusit)
        Zrusit->hide();
    // Without a limit the boxes report the span found, for example 1993 and 2008 for seasons from
    // 1993 to 2008, or the full 1800 to 2200 when no season was found. With the limit on, the
    // user's years are left as they are.
    if (!Omez->isChecked()) {
        Neukazuj = true;
        const bool nasel = Posledni.Sezon > 0;
        OdRoku->setValue(nasel ? Posledni.MinRok : 1800);
        DoRoku->setValue(nasel ? Posledni.MaxRok : 2200);
        Neukazuj = false;
    }
    g_bezi = false;
    NactiSeskupeniHistorie();
    QApplication::restoreOverrideCursor();
}

// Offers only the groupings that occur in the rows just built. It also switches grouping off, so
// the display after each build starts with the whole table; setChecked sends no clicked signal, so
// SeskupeniClick does not run.
void THistorickaTabulka::NactiSeskupeniHistorie()
{
    Seskup->clear();
    if (Ses().Data) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT DISTINCT S.Nazev, S.\"Kod seskupeni\" FROM SESKUPEN S, Historie H "
                                "WHERE H.Seskupeni = S.\"Kod seskupeni\" ORDER BY S.Nazev"));
        for (q.open(); !q.eof(); q.next())
            Seskup->addItem(q.fieldAt(0).asString(), q.fieldAt(1).asInt());
    }
    Seskup->setCurrentIndex(Seskup->count() > 0 ? 0 : -1);
    Seskupeni->setChecked(false);
    Seskup->hide();
}

// Creates the columns of all three blocks, 2 + 3 x 10 + 5 in total, and shows only the chosen
// block. The choice of block is thus purely a matter of visibility here.
void THistorickaTabulka::nastavSloupce()
{
    const int blok = std::clamp(Pocitat->currentIndex(), 0, 2);
    QList<DataGridColumn> c;
    c.append({QStringLiteral("Misto"), QStringLiteral("Místo"), 44, Qt::AlignRight, true, true, {}});
    c.append({QStringLiteral("Tym"), QStringLiteral("    Zespół"), 180, Qt::AlignLeft, true, true, {}});
    for (int b = 0; b < 3; ++b)
        for (int i = 0; i < 10; ++i) {
            const QString pole = QLatin1String(PoleBloku[i]) + QLatin1String(BlokyHistorie[b]);
            bool vidim = b == blok;
            // Entries 2 and 4 are the overtime win and loss, entry 3 the draw; they are hidden
            // when the competition does not have them.
            if ((i == 2 || i == 4) && !Prodlouzeni)
                vidim = false;
            if (i == 3 && !Remiza)
                vidim = false;
            // Goals conceded are left-aligned next to the right-aligned goals scored, so with the
            // ": " added on display the two cells read as one score, such as 34: 12.
            c.append({pole, QString::fromUtf8(NadpisyBloku[i]), i == 7 ? 60 : 48,
                      i == 7 ? Qt::AlignLeft : Qt::AlignRight, vidim, true, {}});
        }
    for (const char* f : {"SkoreC", "SkoreD", "SkoreV", "KodTymu", "Seskupeni"})
        c.append({QLatin1String(f), QString(), 40, Qt::AlignRight, false, true, {}});
    Mrizka->setColumns(c);
}

// Shows what the last build stored, without counting anything anew: picks order and filter, writes
// the places in that order, then reads the rows again for the grid.
void THistorickaTabulka::UkazHistorickouTabulku()
{
    if (!Ses().Data || Neukazuj)
        return;
    int radit = std::clamp(RaditPodle->currentIndex(), 0, int(std::size(Razeni)) - 1);
    // The order by draws can remain selected from another competition; where draws do not exist it
    // falls back to points, and the list is set to match.
    if (radit == RazeniRemis && !Remiza) {
        radit = 0;
        RaditPodle->setCurrentIndex(0);
    }
    const QString blok = QLatin1String(BlokyHistorie[std::clamp(Pocitat->currentIndex(), 0, 2)]);
    const TRazeni& r = Razeni[radit];
    QString sql = QStringLiteral("SELECT * FROM Historie");
    QVariantList p;
    if (Seskupeni->isChecked() && Seskup->currentIndex() >= 0) {
        sql += QStringLiteral(" WHERE Seskupeni = ?");
        p << Seskup->currentData().toInt();
    }
    // %2 is the block suffix and is replaced in both places, so ties are broken by the score of
    // the same block. Order 3 gives DOSTALI plus suffix ASC, then SKORE plus suffix DESC.
    sql += QStringLiteral(" ORDER BY %1%2 %3, SKORE%2 DESC")
               .arg(QLatin1String(r.Klic), blok, r.Vzestupne ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    Mrizka->setQuery(nullptr);
    Dotaz.close();
    Dotaz.setSql(sql);
    Dotaz.setParams(p);
    Dotaz.open();
    {
        // One transaction covers the whole renumbering, so the places are committed together
        // rather than row by row.
        zdb::Transaction tx(Ses().Data->DBZon);
        int misto = 0;
        // Places simply count the rows, so teams level on both sort keys still get different
        // numbers, "1." and "2.". With a grouping chosen, only its teams are read and numbered
        // from 1; the other rows keep their earlier Misto.
        for (Dotaz.first(); !Dotaz.eof(); Dotaz.next())
            Ses().Data->DBZon.exec(QStringLiteral("UPDATE Historie SET Misto = ? WHERE KodTymu = ?"),
                             {QStringLiteral("%1.").arg(++misto), Dotaz.field(QStringLiteral("KodTymu")).asInt()});
        tx.commit();
    }
    // The open result was read before the updates; running the same statement again brings in the
    // new Misto values.
    Dotaz.close();
    Dotaz.open();
    nastavSloupce();
    Mrizka->setQuery(&Dotaz);
    Mrizka->refresh();
    Mrizka->setCurrentRecord(0);
}

void THistorickaTabulka::RaditPodleChange() { UkazHistorickouTabulku(); }

// Also serves the surface list and the year limit. These options change which matches are counted,
// so sorting the stored rows again is not enough and a full build is needed.
void THistorickaTabulka::ZLigyClick()
{
    if (Neukazuj)
        return;
    SpoctiHistorickouTabulku();
    UkazHistorickouTabulku();
}

void THistorickaTabulka::OmezClick() { ZLigyClick(); }

// Typing a year only sets a flag; this button applies it. While Omez is off, the build replaces
// the typed years with the span it found.
void THistorickaTabulka::BitBtn2Click()
{
    ZmenaOd = ZmenaDo = false;
    SpoctiHistorickouTabulku();
    UkazHistorickouTabulku();
}

// Stores the choice in the session settings, where volby picks it up, and invalidates the affected
// seasons in the database. No build starts here; the choice takes part in the next one.
void THistorickaTabulka::CBPlayOffClick()
{
    Ses().Settings.HistPlay = CBPlayOff->isChecked();
    if (Ses().Data)
        ZneplatniSezonySPlayOff(Ses().Data->DBZon);
}

void THistorickaTabulka::SeskupeniClick()
{
    Seskup->setVisible(Seskupeni->isChecked());
    UkazHistorickouTabulku();
}

// Adds only the parts that differ from the default: order 3 with block 2 gives "Historická tabulka
// - podle obrany - venku", while order 0 and the total block add nothing.
QString THistorickaTabulka::TitulekTisku() const
{
    QString t = QStringLiteral("Historická tabulka");
    const int radit = std::clamp(RaditPodle->currentIndex(), 0, int(std::size(Razeni)) - 1);
    if (radit > 0)
        t += QStringLiteral(" - podle ") + QString::fromUtf8(Razeni[radit].Slovo);
    if (Pocitat->currentIndex() == 1)
        t += QStringLiteral(" - doma");
    else if (Pocitat->currentIndex() == 2)
        t += QStringLiteral(" - venku");
    if (Tenis && Povrchy->currentIndex() > 0)
        t += QStringLiteral(" na ") + Povrchy->currentText();
    return t;
}

void THistorickaTabulka::BitBtn1Click()
{
    PrintGrid(*Mrizka, QStringLiteral("Historická tabulka"), TitulekTisku(), false);
}

void RegisterHistorickaTabulkaForm()
{
    RegisterFormFactory(HistorickaTabulkaFormNumber, [] { return new THistorickaTabulka; });
}

// With the name empty, the next activation on a named competition builds the table again.
void ZapomenPosledniHistorii() { g_posledniSoutez.clear(); }
