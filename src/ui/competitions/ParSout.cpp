/*
 * Edits the settings of a season on tabbed pages, for one season or, with Multak, for several.
 * Nacti reads the season row into P; check boxes and spin edits write to P, and zobraz then copies
 * the whole of P back to the controls. Name, date and notes are bound to the row itself, while
 * parts and groups live in shared tables whose combo changes are posted at once. Zapis writes P
 * into the row and posts it, then repeats this for the other seasons in Vybrane. Nacti must have
 * run before the controls show anything meaningful.
 */
#include "ui/competitions/ParSout.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "ui/common/Openers.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "ui/competitions/Vyber1Souteze.h"
#include "store/DataVse.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PushButtons.h"
#include "store/Session.h"
#include "ui/web/WebWindows.h"
#include "ui/teams/TeamWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

using N = TParametrySezony::TNastaveni;

namespace {
const QString fKod = QStringLiteral("Kod souteze");
}  // namespace

// ---------------------------------------------------------------- the dialog

namespace {

QCheckBox* box(QWidget* parent, QLayout* layout, const char* name, const char* text)
{
    // Captions contain Polish and Czech letters and are UTF-8 literals, so they need fromUtf8.
    // Object names are plain ASCII.
    auto* b = new QCheckBox(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    layout->addWidget(b);
    return b;
}

// Takes two grid columns, the label in col and the spin box in col + 1, so a further widget in the
// row has to start at col + 2. Callers that later rename, hide or disable the label get it through
// labelOut.
QSpinBox* spin(QWidget* parent, QGridLayout* g, int row, int col, const char* name, const char* label, int lo, int hi,
               QLabel** labelOut = nullptr)
{
    auto* l = new QLabel(QString::fromUtf8(label), parent);
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(lo, hi);
    g->addWidget(l, row, col);
    g->addWidget(s, row, col + 1);
    if (labelOut)
        *labelOut = l;
    return s;
}

QPushButton* button(QWidget* parent, QLayout* layout, const char* name, const char* text)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    layout->addWidget(b);
    return b;
}

}  // namespace

TParamSouteze::TParamSouteze(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("ParamSouteze"));
    setCaption(QStringLiteral("Parametry sezonu"));
    HelpContext = 37;
    resize(720, 540);
    vytvorOvladace();
    FormCreate();
}

TParamSouteze::~TParamSouteze()
{
    if (ExistingForm(ParamSoutezeFormNumber) == this)
        OdznacFormular(ParamSoutezeFormNumber);
}

// checks_ and checkN_ run in parallel: entry i of one belongs to entry i of the other, and zobraz
// relies on that. Each box must therefore be registered here and not just connected. The handler
// can call zobraz without looping because zobraz blocks the signals of the controls it sets.
void TParamSouteze::pripoj(QCheckBox* b, N n)
{
    checks_ << b;
    checkN_ << n;
    connect(b, &QCheckBox::toggled, this, [this, n](bool on) {
        P.Nastav(n, on ? 1 : 0);
        zobraz();
    });
}

// Keeps spins_ and spinN_ in step in the same way. A spin box reports each step and, by Qt's
// default, each typed digit, so P follows the typing and does not wait for the field to be left.
void TParamSouteze::pripoj(QSpinBox* s, N n)
{
    spins_ << s;
    spinN_ << n;
    connect(s, &QSpinBox::valueChanged, this, [this, n](int v) {
        P.Nastav(n, v);
        zobraz();
    });
}

// Builds the pages first and connects the signals at the end. This order keeps the building itself
// out of P: setRange(1700, 2200) already moves PocR from 0 to 1700, and adding the first tab emits
// currentChanged, both before a handler is listening.
void TParamSouteze::vytvorOvladace()
{
    auto* layout = new QVBoxLayout(this);
    Stranky = new QTabWidget(this);
    Stranky->setObjectName(QStringLiteral("Stranky"));
    layout->addWidget(Stranky, 1);

    // Starts without a table, because souteze() decides between a table given to the window and
    // the data module's; Nacti attaches the right one.
    DSSouteze = new zui::DataSource(nullptr, this);
    DSCasti = new zui::DataSource(Ses().Data ? &Ses().Data->TabCasti : nullptr, this);
    DSSkupiny = new zui::DataSource(Ses().Data ? &Ses().Data->TabSkupiny : nullptr, this);

    // ---- "Wpisz"
    auto* wpisz = new QWidget;
    auto* g = new QGridLayout(wpisz);
    g->addWidget(new QLabel(QStringLiteral("Nazwa sezonu"), wpisz), 0, 0);
    DBNazev = new QLineEdit(wpisz);
    DBNazev->setObjectName(QStringLiteral("DBNazev"));
    DBNazev->setMaxLength(55);
    g->addWidget(DBNazev, 0, 1, 1, 3);
    PocR = spin(wpisz, g, 1, 0, "PocR", "Rok początkowy", 1700, 2200);
    CBPresRok = new QCheckBox(QStringLiteral("Grane jest więcej lat"), wpisz);
    CBPresRok->setObjectName(QStringLiteral("CBPresRok"));
    g->addWidget(CBPresRok, 1, 2, 1, 2);
    Trva = spin(wpisz, g, 2, 0, "Trva", "Sezon trwa", 0, 999, &LTrva1);
    LTrva2 = new QLabel(QStringLiteral("rok[y]"), wpisz);
    g->addWidget(LTrva2, 2, 2);
    Urov = spin(wpisz, g, 3, 0, "Urov", "Poziom", 0, 99);
    Neukazat = new QCheckBox(QStringLiteral("Niepokazać sezonu w głównym oknie"), wpisz);
    Neukazat->setObjectName(QStringLiteral("Neukazat"));
    g->addWidget(Neukazat, 4, 0, 1, 4);
    CBZvyraznit = new QCheckBox(QStringLiteral("Podkreślić w Głównym oknie"), wpisz);
    CBZvyraznit->setObjectName(QStringLiteral("CBZvyraznit"));
    g->addWidget(CBZvyraznit, 5, 0, 1, 4);
    Povrch = new QComboBox(wpisz);
    Povrch->setObjectName(QStringLiteral("Povrch"));
    g->addWidget(Povrch, 6, 1);
    Dotace = spin(wpisz, g, 7, 0, "Dotace", "Dotace", 0, 32767, &LDotace);
    LDotace2 = new QLabel(QStringLiteral("tys.$"), wpisz);
    g->addWidget(LDotace2, 7, 2);
    LKdy = new QLabel(QStringLiteral("Kiedy jest grane"), wpisz);
    g->addWidget(LKdy, 8, 0);
    DKdy = new QDateEdit(wpisz);
    DKdy->setObjectName(QStringLiteral("DKdy"));
    DKdy->setCalendarPopup(true);
    DKdy->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    g->addWidget(DKdy, 8, 1);
    LLiga = new QLabel(wpisz);
    LLiga->setObjectName(QStringLiteral("LLiga"));
    LSport = new QLabel(wpisz);
    LSport->setObjectName(QStringLiteral("LSport"));
    LSout = new QLabel(wpisz);
    LSout->setObjectName(QStringLiteral("LSout"));
    LSout->setToolTip(QStringLiteral("Podwójny klik myszką = poprawki"));
    // The competition label reacts to a double click, which QLabel does not signal; eventFilter
    // passes it to LSoutDblClick.
    LSout->installEventFilter(this);
    g->addWidget(LLiga, 9, 0, 1, 4);
    g->addWidget(LSport, 10, 0, 1, 4);
    g->addWidget(LSout, 11, 0, 1, 3);
    BInternet = new QPushButton(QStringLiteral("Internet"), wpisz);
    BInternet->setObjectName(QStringLiteral("BInternet"));
    g->addWidget(BInternet, 11, 3);
    g->setRowStretch(12, 1);
    Stranky->addTab(wpisz, QStringLiteral("Wpisz"));

    // ---- "Jak się gra"
    auto* jak = new QWidget;
    auto* jl = new QVBoxLayout(jak);
    Datumy = box(jak, jl, "Datumy", "Wpisz daty");
    Kola = box(jak, jl, "Kola", "Wpisz kolejki");
    NeZapasy = box(jak, jl, "NeZapasy", "Nie wprowadzać meczy");
    NeSety = box(jak, jl, "NeSety", "Nie wprowadzać setów");
    NaPenalty = box(jak, jl, "NaPenalty", "Może być karnymi");
    PsatPP = box(jak, jl, "PsatPP", "Wpisać wynik P.P. i N.P.");
    Prodlouzeni = box(jak, jl, "Prodlouzeni", "Może być po dogrywce");
    Remiza = box(jak, jl, "Remiza", "Spotkanie może zakończyć się remisem");
    ProdlRem = box(jak, jl, "ProdlRem", "Dogrywka = remis");
    PPO = box(jak, jl, "PPO", "Dogr. tylko w Pl-O");
    Prostredi = box(jak, jl, "Prostredi", "Rozróżniać gdzie się gra (w domu x na wyjeździe)");
    VicZaDen = box(jak, jl, "VicZaDen", "Więcej meczy jednego dnia");
    PlayOff = box(jak, jl, "PlayOff", "Play-off stanowi część dyscypliny");
    JenPlayOff = box(jak, jl, "JenPlayOff", "Rozgrywka jest grana jak Play-off");
    Pohar = box(jak, jl, "Pohar", "Chodzi o puchar narodowy");
    jl->addStretch(1);
    Stranky->addTab(jak, QStringLiteral("Jak się gra"));

    // ---- "Punkty,typy"
    auto* body = new QWidget;
    auto* bl = new QVBoxLayout(body);
    auto* bg = new QGridLayout;
    ZaV = spin(body, bg, 0, 0, "ZaV", "Za zwycięstwo", 0, 4);
    ZaVP = spin(body, bg, 1, 0, "ZaVP", "Za zwycięstwo po dogrywce", 0, 3);
    ZaVNP = spin(body, bg, 2, 0, "ZaVNP", "Za zwycięstwo po karnych", 0, 3);
    ZaR = spin(body, bg, 3, 0, "ZaR", "Za remis", 0, 3);
    ZaPP = spin(body, bg, 4, 0, "ZaPP", "Za porażkę po dogrywce", 0, 3);
    ZaP = spin(body, bg, 5, 0, "ZaP", "Za porażkę", 0, 3);
    bl->addLayout(bg);
    BVol = box(body, bl, "BVol", "Siatkówka - inne punkty za 3:2");
    SvycBody = box(body, bl, "SvycBody", "Za zwycięstwo u siebie i na wyjeździe +2 punkty");
    auto* puv = new QGroupBox(QStringLiteral("Siła początkowa"), body);
    puv->setObjectName(QStringLiteral("PuvSila"));
    auto* pl = new QVBoxLayout(puv);
    PuvSila0 = new QRadioButton(QStringLiteral("jest zero"), puv);
    PuvSila1 = new QRadioButton(QStringLiteral("jest utworzona z ostatniego sezonu"), puv);
    pl->addWidget(PuvSila0);
    pl->addWidget(PuvSila1);
    bl->addWidget(puv);
    Tipovat = box(body, bl, "Tipovat", "Tipovat");
    PouzivatDvojTip = box(body, bl, "PouzivatDvojTip", "Użyj podpórki");
    VzdyDvojTip = box(body, bl, "VzdyDvojTip", "Zawsze z podpórką");
    auto* nl = new QHBoxLayout;
    nl->addWidget(new QLabel(QStringLiteral("Ustaw typowanie"), body));
    CBNast = new QComboBox(body);
    CBNast->setObjectName(QStringLiteral("CBNast"));
    nl->addWidget(CBNast, 1);
    bl->addLayout(nl);
    bl->addStretch(1);
    Stranky->addTab(body, QStringLiteral("Punkty,typy"));

    // ---- "Tabelka"
    auto* tab = new QWidget;
    auto* tl = new QVBoxLayout(tab);
    auto* tg = new QGridLayout;
    DVit = spin(tab, tg, 0, 0, "DVit", "Jest zwycięzca (Ligi mistrzów)", 0, 999);
    DUEFA = spin(tab, tg, 1, 0, "DUEFA", "Awansuje dalej (UEFA)", 0, 999);
    DBaraz = spin(tab, tg, 2, 0, "DBaraz", "Idzie do barażu", 0, 999);
    DSestup = spin(tab, tg, 3, 0, "DSestup", "Spada niżej", 0, 999);
    tl->addLayout(tg);
    tl->addWidget(new QLabel(QStringLiteral("Co decyduje o kolejnosci"), tab));
    auto* rl = new QHBoxLayout;
    ListRozhoduje = new QListWidget(tab);
    ListRozhoduje->setObjectName(QStringLiteral("ListRozhoduje"));
    rl->addWidget(ListRozhoduje, 1);
    auto* pb = new QVBoxLayout;
    // Buttons 1 to 4 carry their number and the fifth "-", while the array counts from 0: p = 1 is
    // stored in BPoz[0]. The constData pointers belong to temporaries that live until the end of
    // the statement, which is long enough because button copies both texts before it returns.
    for (int p = 1; p <= 5; ++p) {
        BPoz[p - 1] = button(tab, pb, QStringLiteral("BPoz%1").arg(p).toLatin1().constData(),
                             p < 5 ? QString::number(p).toLatin1().constData() : "-");
        connect(BPoz[p - 1], &QPushButton::clicked, this, [this, p] { BPoziceClick(p); });
    }
    rl->addLayout(pb);
    tl->addLayout(rl);
    CBVzajVenku = box(tab, tl, "CBVzajVenku", "Góly venku u vzájemného skóre");
    Stranky->addTab(tab, QStringLiteral("Tabelka"));

    // ---- "Części"
    auto* casti = new QWidget;
    auto* cl = new QVBoxLayout(casti);
    GCasti = new DataGrid(casti);
    GCasti->setObjectName(QStringLiteral("GCasti"));
    GCasti->setColumns({{QStringLiteral("Cast"), QStringLiteral("Część"), 200, Qt::AlignLeft, true, false, {}}});
    GCasti->setEditable(true);
    cl->addWidget(GCasti, 1);
    // Qt makes radio buttons with the same parent exclude one another, so these three need no
    // button group. PuvSila0 and PuvSila1 are kept apart from other choices by their group box.
    QBez = new QRadioButton(QStringLiteral("Gra się bez kwalifikacji"), casti);
    QBez->setObjectName(QStringLiteral("QBez"));
    QKval = new QRadioButton(QStringLiteral("Istnieje kwalifikacja"), casti);
    QKval->setObjectName(QStringLiteral("QKval"));
    QHlav = new QRadioButton(QStringLiteral("Istnieje główna rozgrywka"), casti);
    QHlav->setObjectName(QStringLiteral("QHlav"));
    for (QRadioButton* r : {QBez, QKval, QHlav})
        cl->addWidget(r);
    auto* kl = new QHBoxLayout;
    LKval = new QLabel(casti);
    LKval->setObjectName(QStringLiteral("LKval"));
    LKvalNazev = new QLabel(casti);
    LKvalNazev->setObjectName(QStringLiteral("LKvalNazev"));
    kl->addWidget(LKval);
    kl->addWidget(LKvalNazev, 1);
    BZmenKval = button(casti, kl, "BZmenKval", "Zmień ...");
    cl->addLayout(kl);
    Stranky->addTab(casti, QStringLiteral("Części"));

    // ---- "Grupy"
    auto* grupy = new QWidget;
    auto* gl = new QVBoxLayout(grupy);
    GSkupiny = new DataGrid(grupy);
    GSkupiny->setObjectName(QStringLiteral("GSkupiny"));
    GSkupiny->setColumns({{QStringLiteral("Skupina"), QStringLiteral("Grupa"), 180, Qt::AlignLeft, true, false, {}},
                          {QStringLiteral("Up"), QStringLiteral("Up"), 40, Qt::AlignRight, true, false, {}},
                          {QStringLiteral("Down"), QStringLiteral("Down"), 40, Qt::AlignRight, true, false, {}}});
    GSkupiny->setEditable(true);
    gl->addWidget(GSkupiny, 1);
    auto* sg = new QGridLayout;
    LDoCasti = new QLabel(QStringLiteral("Do części"), grupy);
    CBDoCasti = new QComboBox(grupy);
    CBDoCasti->setObjectName(QStringLiteral("CBDoCasti"));
    LDoplnitCast = new QLabel(QStringLiteral("Doliczyć do części"), grupy);
    CBDoplnitCast = new QComboBox(grupy);
    CBDoplnitCast->setObjectName(QStringLiteral("CBDoplnitCast"));
    CBVzaj = new QCheckBox(QStringLiteral("Započítat vzájemné"), grupy);
    CBVzaj->setObjectName(QStringLiteral("CBVzaj"));
    sg->addWidget(LDoCasti, 0, 0);
    sg->addWidget(CBDoCasti, 0, 1);
    sg->addWidget(LDoplnitCast, 1, 0);
    sg->addWidget(CBDoplnitCast, 1, 1);
    sg->addWidget(CBVzaj, 2, 0, 1, 2);
    gl->addLayout(sg);
    Stranky->addTab(grupy, QStringLiteral("Grupy"));

    // ---- "Inne"
    auto* inne = new QWidget;
    auto* il = new QVBoxLayout(inne);
    auto* ig = new QGridLayout;
    KolVS = spin(inne, ig, 0, 0, "KolVS", "Ilość kolejek w sezonie", 0, 999, &LKolVS);
    KolVC = spin(inne, ig, 1, 0, "KolVC", "Ilość kolejek w jednej części (wiosna, ...)", 0, 999, &LKolVC);
    il->addLayout(ig);
    JinaDoba = box(inne, il, "JinaDoba", "Wpisz czas spotkania");
    auto* dg = new QGridLayout;
    CastiZapas = spin(inne, dg, 0, 0, "CastiZapas", "Ile części ma mecz", 0, 7, &LCastiZapas);
    DelkaZapasu = spin(inne, dg, 1, 0, "DelkaZapasu", "Czas meczu [minut]", 0, 2047, &LDelkaZapasu);
    il->addLayout(dg);
    Polocasy = box(inne, il, "Polocasy", "Zapisywać wyniki części spotkań (połowa,tercja....)");
    Divaci = box(inne, il, "Divaci", "Zapisywać ilość widzów");
    Rozhodci = box(inne, il, "Rozhodci", "Zapisywać sędziów");
    DvaHlavni = box(inne, il, "DvaHlavni", "Dwaj główni sędziowie");
    auto* hl = new QHBoxLayout;
    HodnT = box(inne, hl, "HodnT", "Ocena zespołów");
    BTabTymu = button(inne, hl, "BTabTymu", "Tabelki zespołów");
    il->addLayout(hl);
    auto* cz = new QHBoxLayout;
    CasZap = box(inne, cz, "CasZap", "Czas rozpoczęcia spotkania");
    CasZacEdit = new QLineEdit(inne);
    CasZacEdit->setObjectName(QStringLiteral("CasZac"));
    CasZacEdit->setMaximumWidth(60);
    cz->addWidget(CasZacEdit);
    cz->addStretch(1);
    il->addLayout(cz);
    auto* ps = new QGridLayout;
    BPredSout = new QPushButton(QStringLiteral("Ostatni sezon"), inne);
    BPredSout->setObjectName(QStringLiteral("BPredSout"));
    BDalSout = new QPushButton(QStringLiteral("Następny sezon"), inne);
    BDalSout->setObjectName(QStringLiteral("BDalSout"));
    LPredSout = new QLabel(inne);
    LPredSout->setObjectName(QStringLiteral("LPredSout"));
    LDalSout = new QLabel(inne);
    LDalSout->setObjectName(QStringLiteral("LDalSout"));
    ps->addWidget(BPredSout, 0, 0);
    ps->addWidget(LPredSout, 0, 1);
    ps->addWidget(BDalSout, 1, 0);
    ps->addWidget(LDalSout, 1, 1);
    ps->setColumnStretch(1, 1);
    il->addLayout(ps);
    il->addStretch(1);
    Stranky->addTab(inne, QStringLiteral("Inne"));

    // ---- "Gracze"
    auto* gracze = new QWidget;
    auto* hrl = new QVBoxLayout(gracze);
    Hraci = box(gracze, hrl, "Hraci", "W sezonie będą ewidencjonowane dane o graczach i zespołach");
    Strelci = box(gracze, hrl, "Strelci", "Zapisywać strzelców bramek");
    Sestavy = box(gracze, hrl, "Sestavy", "Zapisywać składy");
    Vylouceni = box(gracze, hrl, "Vylouceni", "Zapisywać wykluczenia");
    CBHodnoceni = box(gracze, hrl, "CBHodnoceni", "Ocena graczy");
    CBZeSportu = box(gracze, hrl, "CBZeSportu", "Oceny z gazety Sport");
    CBCas = box(gracze, hrl, "CBCas", "Zapisywać czas strz.bramki");
    NaVteriny = box(gracze, hrl, "NaVteriny", "Na sekundy");
    Asistence = box(gracze, hrl, "Asistence", "Zapisywać asysty");
    Akce = box(gracze, hrl, "Akce", "Zapisywać akcje przy golu");
    auto* thl = new QHBoxLayout;
    TabHracu = box(gracze, thl, "TabHracu", "Tabelki graczy");
    BTabHracu = button(gracze, thl, "BTabHracu", "Tabelki graczy");
    hrl->addLayout(thl);
    HodnZap = box(gracze, hrl, "HodnZap", "Zapisywać oceny meczy");
    hrl->addStretch(1);
    Stranky->addTab(gracze, QStringLiteral("Gracze"));

    // ---- "Notatki"
    auto* notes = new QWidget;
    auto* nll = new QVBoxLayout(notes);
    nll->addWidget(new QLabel(QStringLiteral("Notatki do sezonu"), notes));
    Poznamky = new QPlainTextEdit(notes);
    Poznamky->setObjectName(QStringLiteral("Poznamky"));
    nll->addWidget(Poznamky, 1);
    Stranky->addTab(notes, QStringLiteral("Notatki"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BZapsat = new QPushButton(QStringLiteral("Zapisz dane"), this);
    BZapsat->setObjectName(QStringLiteral("BZapsat"));
    buttons->addWidget(BZapsat);
    connect(BZapsat, &QPushButton::clicked, this, [this] { Zapis(); });
    BNeukladat = new QPushButton(QStringLiteral("Nie ułożyć"), this);
    BNeukladat->setObjectName(QStringLiteral("BNeukladat"));
    buttons->addWidget(BNeukladat);
    BPomoc = new QPushButton(QStringLiteral("&Pomoc"), this);
    BPomoc->setObjectName(QStringLiteral("BPomoc"));
    buttons->addWidget(BPomoc);
    layout->addLayout(buttons);

    BinderNazev = new zui::DBEditBinder(DSSouteze, QStringLiteral("Nazev"), DBNazev);
    BinderKdy = new zui::DBDateBinder(DSSouteze, QStringLiteral("MaxDatum"), DKdy);
    BinderKdy->onChange = [this] {
        // The other two dates follow the day the event is played.
        try {
            zdb::Field& f = souteze().field(QStringLiteral("MaxDatum"));
            souteze().field(QStringLiteral("MinDatum")).setFloat(f.asFloat());
            souteze().field(QStringLiteral("HrajeSeDnes")).setFloat(f.asFloat());
        } catch (const zdb::DbError&) {
        }
    };
    BinderPoznamky = new zui::DBMemoBinder(DSSouteze, QStringLiteral("Komentar"), Poznamky);

    // Every box and spin edit writes its setting.
    const std::pair<QCheckBox*, N> boxes[] = {
        {CBPresRok, N::ZViceRoku}, {Neukazat, N::ZNeukazat}, {CBZvyraznit, N::ZZvyraznit}, {Datumy, N::ZDatumy},
        {Kola, N::ZKola}, {NeZapasy, N::ZZapasy}, {NeSety, N::ZSety}, {NaPenalty, N::ZPenalty}, {PsatPP, N::ZPPNP},
        {Prodlouzeni, N::ZProdlouzeni}, {Remiza, N::ZRemiza}, {ProdlRem, N::ZProdlRem}, {PPO, N::ZPPO},
        {Prostredi, N::ZProstredi}, {VicZaDen, N::ZVickrat}, {PlayOff, N::ZPlayOff}, {JenPlayOff, N::ZJenPlayOff},
        {Pohar, N::ZPohar}, {BVol, N::ZBodVol}, {SvycBody, N::ZBodSvyc}, {Tipovat, N::ZTipovat},
        {PouzivatDvojTip, N::ZDvojTip}, {VzdyDvojTip, N::ZJenDvojTip}, {CBVzajVenku, N::ZVzajVenku},
        {JinaDoba, N::ZDobaZap}, {Polocasy, N::ZPolocasy}, {Divaci, N::ZDivaci}, {Rozhodci, N::ZRozhodci},
        {DvaHlavni, N::Z2Rozhodci}, {HodnT, N::ZHOdnoceni}, {CasZap, N::ZCas}, {Hraci, N::ZHraci},
        {Strelci, N::ZStrelci}, {Sestavy, N::ZSestavy}, {Vylouceni, N::ZVylouceni}, {CBHodnoceni, N::ZHodnHracu},
        {CBZeSportu, N::ZHodnSport}, {CBCas, N::ZCasG}, {Asistence, N::ZAsist}, {Akce, N::ZAkce},
        {TabHracu, N::ZTabHracu}, {HodnZap, N::ZHodnZap}, {NaVteriny, N::ZNaVter}};
    // Connects the controls listed above; a new box belongs in that list, or it will neither write
    // its setting nor be filled by zobraz.
    for (auto [b, n] : boxes)
        pripoj(b, n);
    const std::pair<QSpinBox*, N> spinsN[] = {
        {PocR, N::ZRok}, {Trva, N::ZSezona}, {Urov, N::ZUroven}, {Dotace, N::ZDotace}, {ZaV, N::ZBodV},
        {ZaVP, N::ZBodVP}, {ZaVNP, N::ZBodVNP}, {ZaR, N::ZBodR}, {ZaPP, N::ZBodPP}, {ZaP, N::ZBodP},
        {DVit, N::ZVit}, {DUEFA, N::ZUEFA}, {DBaraz, N::ZBaraz}, {DSestup, N::ZSestup}, {KolVS, N::ZKolVSez},
        {KolVC, N::ZKolVCasti}, {CastiZapas, N::ZCastZap}, {DelkaZapasu, N::ZDelkaZap}};
    for (auto [s, n] : spinsN)
        pripoj(s, n);
    // Strikers checked record the goal times too.
    connect(Strelci, &QCheckBox::toggled, this, [this](bool on) {
        if (on && !Nacitani) {
            P.Nastav(N::ZCasG, 1);
            zobraz();
        }
    });
    // The start time is a text kept outside Nastav, so its Z mark is set by hand. Leaving the
    // field without changing it sets no mark.
    connect(CasZacEdit, &QLineEdit::editingFinished, this, [this] {
        if (CasZacEdit->text() != P.CasZac) {
            P.CasZac = CasZacEdit->text();
            P.Z[N::ZCas] = true;
        }
    });
    // activated comes only from the user's choice, so filling the combo in Nacti writes nothing.
    // An index of -1 is stored as 0.
    connect(Povrch, &QComboBox::activated, this, [this](int i) {
        P.Nastav(N::ZPovrch, i >= 0 ? Povrch->itemData(i).toInt() : 0);
    });
    connect(CBNast, &QComboBox::activated, this, [this](int i) {
        P.Nastav(N::ZNastTip, i >= 0 ? CBNast->itemData(i).toInt() : 0);
    });
    // ZmenaPuvodni tells Zapis that the starting strength has to be written again. Since clicked
    // also fires on a button that is already checked, choosing the same option again requests it
    // too. Nemen shuts this out while Nacti is showing the loaded values.
    auto puvSila = [this](int item) {
        if (Nemen)
            return;
        ZmenaPuvodni = true;
        P.Nastav(N::ZPuvS, item);
    };
    connect(PuvSila0, &QRadioButton::clicked, this, [puvSila] { puvSila(0); });
    connect(PuvSila1, &QRadioButton::clicked, this, [puvSila] { puvSila(1); });
    connect(ListRozhoduje, &QListWidget::itemClicked, this, [this] { P.Z[N::ZRozhoduje] = true; });
    // Vazba says how the season is linked: 0 not at all, 1 to its qualification, 2 to the main
    // competition. zobraz shows the matching label and button, and BZmenKvalClick passes the same
    // 1 or 2 to the season picker.
    auto vazba = [this](int v) {
        P.Vazba = v;
        zobraz();
    };
    connect(QBez, &QRadioButton::clicked, this, [vazba] { vazba(0); });
    connect(QKval, &QRadioButton::clicked, this, [vazba] { vazba(1); });
    connect(QHlav, &QRadioButton::clicked, this, [vazba] { vazba(2); });
    connect(BZmenKval, &QPushButton::clicked, this, &TParamSouteze::BZmenKvalClick);
    connect(BPredSout, &QPushButton::clicked, this, &TParamSouteze::BPredSoutClick);
    connect(BDalSout, &QPushButton::clicked, this, &TParamSouteze::BDalSoutClick);
    connect(BInternet, &QPushButton::clicked, this, &TParamSouteze::BInternetClick);
    connect(BTabHracu, &QPushButton::clicked, this, [this] { BTabulkyClick(true); });
    connect(BTabTymu, &QPushButton::clicked, this, [this] { BTabulkyClick(false); });
    // Leaves without saving. Settings held in P are simply not written, and the next Nacti reads
    // them afresh; only the season row has to be cancelled. Group changes made through the combos
    // were posted when they were chosen and stay.
    connect(BNeukladat, &QPushButton::clicked, this, [this] {
        try {
            if (souteze().active() && souteze().editing())
                souteze().cancel();
        } catch (const zdb::DbError&) {
        }
        Close();
    });
    // The same help topic as HelpContext in the constructor, so the two have to be changed
    // together.
    connect(BPomoc, &QPushButton::clicked, this, [] { zui::requestHelp(37); });
    connect(Stranky, &QTabWidget::currentChanged, this, &TParamSouteze::StrankyChange);
    connect(CBDoCasti, &QComboBox::activated, this, &TParamSouteze::CBDoCastiChange);
    connect(CBDoplnitCast, &QComboBox::activated, this, &TParamSouteze::CBDoplnitCastChange);
    connect(CBVzaj, &QCheckBox::clicked, this, &TParamSouteze::CBVzajClick);
    // The part combos follow the current group row.
    connect(GSkupiny->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { zobrazSkupinu(); });
}

// The one place that decides which table holds the season. When Souteze is not set the data module
// must exist, which is why Nacti and Zapis test Ses().Data before they call this.
zdb::Table& TParamSouteze::souteze()
{
    return Souteze ? *Souteze : Ses().Data->Souteze;
}

// Gives 0 for a closed table or one without a row; Zapis treats a code of 0 or below as a season
// that is gone.
int TParamSouteze::kod()
{
    zdb::Table& t = souteze();
    return t.active() && t.hasRow() ? t.field(fKod).asInt() : 0;
}

bool TParamSouteze::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LSout && event->type() == QEvent::MouseButtonDblClick) {
        LSoutDblClick();
        return true;
    }
    return TForm::eventFilter(watched, event);
}

void TParamSouteze::FormShow()
{
    Nacti();
}

// Only a table given to the window is refreshed, and not while its row is being edited, so changes
// waiting in the row are left alone.
void TParamSouteze::FormActivate()
{
    if (Souteze && Souteze->active() && !Souteze->editing())
        Souteze->refresh();
}

// Loads the window from the current season row. The surface and tipping lists are filled before
// zobraz runs, because it picks their entries by code and would find nothing in an empty list. P
// is read near the end, after the row has been refreshed.
void TParamSouteze::Nacti()
{
    if (!Ses().Data)
        return;
    zdb::Table& t = souteze();
    if (!t.active() || !t.hasRow())
        return;
    // Raised only after the early returns, so a window without a season is not left marked as
    // loading.
    Nacitani = true;
    // Name and date belong to a single season, so they are locked while several are being set.
    DBNazev->setEnabled(!Multak);
    DKdy->setEnabled(!Multak);
    TCodedList povrchy;
    Ses().Data->NactiPovrchy(povrchy);
    Povrch->clear();
    for (int i = 0; i < povrchy.Texts.size(); ++i)
        Povrch->addItem(povrchy.Texts[i], povrchy.Codes[i]);
    const int sport = t.field(QStringLiteral("KodSport")).asInt();
    // Tipping presets depend on the sport, so the list is rebuilt for each season that is loaded.
    CBNast->clear();
    {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Nazev, Kod FROM NastTip WHERE Sport = ? ORDER BY Nazev COLLATE CZNOCASE"));
        q.setParams({sport});
        q.open();
        for (; !q.eof(); q.next())
            CBNast->addItem(q.field(QStringLiteral("Nazev")).asString(), q.field(QStringLiteral("Kod")).asInt());
    }
    const QString nazev = t.field(QStringLiteral("Nazev")).asString();
    setCaption(Multak ? QStringLiteral("Nastavení parametrů pro více soutěží")
                      : QStringLiteral("Parametry sezóny - ") + nazev);
    // P.Nacti and the bound controls below read the row after this refresh, so they start from the
    // values now in the table.
    t.refresh();
    Stranky->setCurrentIndex(0);
    posledniStranka_ = 0;

    // Sport-dependent layout.
    const bool nasazuje = SportHasSeeding(Ses(), sport);
    // One spin box serves two meanings of the same setting: the number of players in the draw for
    // a sport with seeding, the length in years for the others. Only the labels change, not the
    // range or the stored value.
    LTrva1->setText(nasazuje ? QStringLiteral("Pravouk pro") : QStringLiteral("Sezóna trvá"));
    LTrva2->setText(nasazuje ? QStringLiteral("hráčů") : QStringLiteral("rok[y]"));
    const bool turnaje = SportTournamentsOnly(Ses(), sport);
    for (QWidget* w : std::initializer_list<QWidget*>{Dotace, LDotace, LDotace2})
        w->setVisible(turnaje);
    // The first five letters of the sport's name are compared with case, so a name that begins
    // with "Tenis" shows the surface, whatever follows it.
    Povrch->setVisible(SportName(Ses(), sport).left(5) == QLatin1String("Tenis"));
    // A date of play makes sense for sports made up of tournaments and for those listed by date;
    // for the rest both the label and the editor are hidden.
    const bool kdy = turnaje || SportListedByDate(Ses(), sport);
    DKdy->setVisible(kdy);
    LKdy->setVisible(kdy);
    NeSety->setVisible(SportHasSets(Ses(), sport));
    BVol->setVisible(sport != 301);

    LLiga->setText(QStringLiteral("Liga: ") + LeagueName(Ses(), t.field(QStringLiteral("Liga")).asInt()));
    LSport->setText(QStringLiteral("Sport: ") + SportName(Ses(), sport));
    LSout->setText(QStringLiteral("Rozgrywka: ") + Ses().Data->VratSout(t.field(QStringLiteral("Sout")).asInt()));

    DSSouteze->setTable(&t);
    DSSouteze->notify();
    NactiCastiASkupiny();

    P.Nacti(t);
    // Loading is no choice by the user: Nemen mutes the starting-strength handler during zobraz,
    // and clearing ZmenaPuvodni afterwards makes only later clicks count.
    Nemen = true;
    zobraz();
    Nemen = false;
    ZmenaPuvodni = false;
    Nacitani = false;
}

// Copies P to the controls and sets what is visible and enabled. It runs after nearly every
// change, so it must not trigger the handlers that call it: the blockers hold back the signals,
// and those in the array last until the method returns.
void TParamSouteze::zobraz()
{
    const QSignalBlocker blockers[] = {QSignalBlocker(PuvSila0), QSignalBlocker(PuvSila1), QSignalBlocker(Povrch),
                                       QSignalBlocker(CBNast), QSignalBlocker(QBez), QSignalBlocker(QKval),
                                       QSignalBlocker(QHlav)};
    for (int i = 0; i < checks_.size(); ++i) {
        const QSignalBlocker b(checks_[i]);
        checks_[i]->setChecked(P.V[checkN_[i]] != 0);
    }
    for (int i = 0; i < spins_.size(); ++i) {
        const QSignalBlocker b(spins_[i]);
        // A value outside the spin box's range is shown at its limit, while P keeps its own
        // because the signal is blocked. For ZaVP with the range 0 to 3, a 5 in P is displayed as
        // 3 and stays 5 in P until the user changes it.
        spins_[i]->setValue(P.V[spinN_[i]]);
    }
    (P.V[N::ZPuvS] ? PuvSila1 : PuvSila0)->setChecked(true);
    // No surface, or a code that is not in the list, leaves the combo blank, as findData gives -1
    // for an unknown code.
    Povrch->setCurrentIndex(P.V[N::ZPovrch] > 0 ? Povrch->findData(P.V[N::ZPovrch]) : -1);
    CBNast->setCurrentIndex(CBNast->findData(P.V[N::ZNastTip]));
    // Set only when it differs, because setText moves the cursor to the end of the field.
    if (CasZacEdit->text() != P.CasZac)
        CasZacEdit->setText(P.CasZac);
    // Rebuilding the list drops its selection; BPoziceClick puts it back after calling this
    // method.
    ListRozhoduje->clear();
    for (int i = 0; i < TParametrySezony::PocetKriterii; ++i)
        ListRozhoduje->addItem(P.TextPolozky(i));

    (P.Vazba == 1 ? QKval : P.Vazba == 2 ? QHlav : QBez)->setChecked(true);
    LKval->setVisible(P.Vazba != 0);
    LKvalNazev->setVisible(P.Vazba != 0);
    BZmenKval->setVisible(P.Vazba != 0);
    LKval->setText(P.Vazba == 1 ? QStringLiteral("Název kvalifikace:") : QStringLiteral("Název hlavní soutěže:"));
    LKvalNazev->setText(CompetitionName(Ses(), P.QSout));
    // The linked seasons are fields of the row and not part of P, so they can be shown only with
    // an open table standing on a row.
    if (Ses().Data && souteze().active() && souteze().hasRow()) {
        LPredSout->setText(CompetitionName(Ses(), souteze().field(QStringLiteral("PredSout")).asInt()));
        LDalSout->setText(CompetitionName(Ses(), souteze().field(QStringLiteral("DalSout")).asInt()));
    }

    // Without player records the settings that depend on them are disabled, not cleared: their
    // values stay in P and come back when ZHraci is checked again.
    const bool hraci = P(N::ZHraci);
    for (QWidget* w : std::initializer_list<QWidget*>{Strelci, Asistence, CBCas, Akce, Sestavy, Vylouceni, TabHracu,
                                                      CBHodnoceni, CBZeSportu, NaVteriny})
        w->setEnabled(hraci);
    // The rating window is optional. Its buttons work only when a factory for it is registered and
    // the matching setting is on.
    const bool hodnoceni = FormFactoryRegistered(HodnoceniHracuFormNumber);
    BTabHracu->setEnabled(P(N::ZTabHracu) && hodnoceni);
    BTabTymu->setEnabled(P(N::ZHOdnoceni) && hodnoceni);
    DvaHlavni->setEnabled(P(N::ZRozhodci));
    CasZacEdit->setVisible(P(N::ZCas));
    for (QWidget* w : std::initializer_list<QWidget*>{PouzivatDvojTip, VzdyDvojTip, CBNast})
        w->setEnabled(P(N::ZTipovat));
    for (QWidget* w : std::initializer_list<QWidget*>{CastiZapas, DelkaZapasu, LCastiZapas, LDelkaZapasu})
        w->setEnabled(P(N::ZDobaZap));
    for (QWidget* w : std::initializer_list<QWidget*>{KolVS, KolVC, LKolVS, LKolVC})
        w->setEnabled(P(N::ZKola));
}

// ---------------------------------------------------------------- parts and groups

void TParamSouteze::NactiCastiASkupiny()
{
    if (!Ses().Data || Ses().Run.Closing)
        return;
    const int soutez = kod();
    zdb::Table& casti = Ses().Data->TabCasti;
    zdb::Table& skupiny = Ses().Data->TabSkupiny;
    try {
        for (zdb::Table* t : {&casti, &skupiny}) {
            if (!t->active())
                t->open();
            // A range applies to the index in force, so an index name left on the shared table is
            // cleared before the season's code is used as the key. Season 12 then gives the range
            // {12} to {12}.
            if (!t->indexName().isEmpty())
                t->setIndexName(QString());
            // The season's rows whatever their names (a name above "Ž" included).
            t->setRange({soutez}, {soutez});
            t->first();
        }
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        return;
    }
    GCasti->setTable(&casti);
    GCasti->refresh();
    GSkupiny->setTable(&skupiny);
    GSkupiny->refresh();
    DSCasti->notify();
    DSSkupiny->notify();

    // With no parts in the season there is nothing to assign a group to, so these controls are
    // hidden.
    const bool maCasti = casti.recordCount() > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{CBDoCasti, CBDoplnitCast, CBVzaj, LDoCasti, LDoplnitCast})
        w->setVisible(maCasti);
    CBDoCasti->clear();
    CBDoplnitCast->clear();
    // The blank entry with code 0 lets the user take the assignment back. The second combo also
    // offers code 10000, which is stored in BodyZCasti just like a real part's code, so no part
    // may have that code.
    CBDoCasti->addItem(QString(), 0);
    CBDoplnitCast->addItem(QString(), 0);
    CBDoplnitCast->addItem(QStringLiteral("- bez části -"), 10000);
    zdb::Query q(&Ses().Data->DBZon);
    q.setSql(QStringLiteral("SELECT \"Cast\", Kod FROM Casti WHERE KodSouteze = ? ORDER BY \"Cast\" COLLATE CZ"));
    q.setParams({soutez});
    q.open();
    for (; !q.eof(); q.next()) {
        const QString cast = q.field(QStringLiteral("Cast")).asString();
        const int k = q.field(QStringLiteral("Kod")).asInt();
        CBDoCasti->addItem(cast, k);
        CBDoplnitCast->addItem(cast, k);
    }
    // Runs last because it selects entries by code, which works only once both combos are filled.
    zobrazSkupinu();
}

// Brings the combos and the box to the current group row. Without a row both combos are blank and
// the box is unchecked; the radek test comes first in each expression, so no field is read then.
void TParamSouteze::zobrazSkupinu()
{
    if (!Ses().Data)
        return;
    zdb::Table& s = Ses().Data->TabSkupiny;
    const bool radek = s.active() && s.hasRow();
    const QSignalBlocker b1(CBDoCasti), b2(CBDoplnitCast), b3(CBVzaj);
    CBDoCasti->setCurrentIndex(radek ? CBDoCasti->findData(s.field(QStringLiteral("KCasti")).asInt()) : -1);
    CBDoplnitCast->setCurrentIndex(radek ? CBDoplnitCast->findData(s.field(QStringLiteral("BodyZCasti")).asInt()) : -1);
    CBVzaj->setChecked(radek && s.field(QStringLiteral("Vzaj")).asBool());
}

namespace {

// Writes one value into the current group row; a failure is the layer's to report.
void zapisDoSkupiny(const QString& pole, const QVariant& hodnota)
{
    zdb::Table& s = Ses().Data->TabSkupiny;
    if (!s.active() || !s.hasRow())
        return;
    try {
        if (!s.editing())
            s.edit();
        s.field(pole).setValue(hodnota);
        if (!s.post())
            s.cancel();
    } catch (const zdb::DbError&) {
        s.cancel();
    }
}

}  // namespace

// Reached only through the user's choice, because activated is not emitted for changes made in
// code; moving between groups therefore writes nothing.
void TParamSouteze::CBDoCastiChange()
{
    zapisDoSkupiny(QStringLiteral("KCasti"), CBDoCasti->currentData().toInt());
}

void TParamSouteze::CBDoplnitCastChange()
{
    zapisDoSkupiny(QStringLiteral("BodyZCasti"), CBDoplnitCast->currentData().toInt());
}

// clicked is not emitted by setChecked, so showing a group's stored value does not write it back.
void TParamSouteze::CBVzajClick()
{
    zapisDoSkupiny(QStringLiteral("Vzaj"), CBVzaj->isChecked());
}

// Pages are recognised by the text on their tab, so renaming a tab in vytvorOvladace means
// changing the text here as well. Parts, groups and notes belong to one season and are refused
// while several are being set.
void TParamSouteze::StrankyChange(int page)
{
    const QString jmeno = Stranky->tabText(page);
    const bool jenJedna = jmeno == QStringLiteral("Części") || jmeno == QLatin1String("Grupy")
                          || jmeno == QLatin1String("Notatki");
    if (Multak && jenJedna) {
        MessageDlg(QStringLiteral("Tato nastavení nelze měnit pro více soutěží najednou."), mtInformation, {mbOK});
        // Without the blocker, going back to the first page would call this method again from
        // within itself.
        const QSignalBlocker b(Stranky);
        Stranky->setCurrentIndex(0);
        posledniStranka_ = 0;
        return;
    }
    posledniStranka_ = page;
    // The parts may have been added or renamed on their own page, so the combos on the group page
    // are rebuilt each time it is opened.
    if (jmeno == QLatin1String("Grupy"))
        NactiCastiASkupiny();
}

// ---------------------------------------------------------------- tie-break order

void TParamSouteze::BPoziceClick(int p)
{
    const int i = ListRozhoduje->currentRow();
    if (i < 0)
        return;
    P.DejPozici(i, p);
    zobraz();
    ListRozhoduje->setCurrentRow(i);
}

// ---------------------------------------------------------------- linked seasons

bool TParamSouteze::vyberSezonu(int od, int doRoku, int kval, int& kodSezony)
{
    zdb::Table& t = souteze();
    TVyberSouteze v;
    v.VSport = t.field(QStringLiteral("KodSport")).asInt();
    v.VLiga = t.field(QStringLiteral("Liga")).asInt();
    v.VOd = od;
    v.VDo = doRoku;
    v.Kval = kval;
    v.KJake = t.field(QStringLiteral("Nazev")).asString();
    v.ShowModal();
    kodSezony = v.VKod;
    return v.Vybrano;
}

// The linked qualification or main competition must be of the same year, so both limits are equal:
// a season of 2020 searches 2020 to 2020. The choice goes to P and reaches the table only through
// Zapis.
void TParamSouteze::BZmenKvalClick()
{
    const int rok = souteze().field(QStringLiteral("Sezona")).asInt();
    int k = 0;
    if (vyberSezonu(rok, rok, QKval->isChecked() ? 1 : 2, k)) {
        P.QSout = k;
        zobraz();
    }
}

// Writes a link straight into the season row and leaves the row in edit. Zapis posts it and "Nie
// ułożyć" cancels it. zobraz then shows the name of the linked season.
void TParamSouteze::radek(const char* pole, int hodnota)
{
    zdb::Table& t = souteze();
    try {
        if (!t.editing())
            t.edit();
        t.field(QLatin1String(pole)).setInt(hodnota);
    } catch (const zdb::DbError&) {
        // Shown by the layer when the row is written.
    }
    zobraz();
}

// Looks four years to each side, so from a season of 2020 the picker offers 2016 to 2024. A
// previous season can thus be linked even when the competition is not played every year.
void TParamSouteze::BPredSoutClick()
{
    const int rok = souteze().field(QStringLiteral("Sezona")).asInt();
    int k = 0;
    if (vyberSezonu(rok - 4, rok + 4, 0, k))
        radek("PredSout", k);
}

// Uses the same span of years as the previous season. Only this season's row is changed; the
// chosen season gets no link back from here.
void TParamSouteze::BDalSoutClick()
{
    const int rok = souteze().field(QStringLiteral("Sezona")).asInt();
    int k = 0;
    if (vyberSezonu(rok - 4, rok + 4, 0, k))
        radek("DalSout", k);
}

// Lets the user move the season to another competition of the league. It needs the hook that
// creates the picker and is not offered for several seasons at once.
void TParamSouteze::LSoutDblClick()
{
    if (!VytvorVyberSouteze || Multak)
        return;
    QWidget* w = VytvorVyberSouteze();
    auto* vyber = dynamic_cast<TFVyberSoutezeOkno*>(w);
    auto* form = dynamic_cast<TForm*>(w);
    // The created widget has to be both a competition picker and a form; one that is not is
    // deleted, and deleting a null pointer does no harm.
    if (!vyber || !form) {
        delete w;
        return;
    }
    zdb::Table& t = souteze();
    vyber->Liga = t.field(QStringLiteral("Liga")).asInt();
    vyber->Ukaz = t.field(QStringLiteral("Sout")).asInt();
    form->ShowModal();
    // The answers are copied before delete w, because vyber points into the same object.
    const bool vybrano = vyber->Vybrano;
    const int sout = vyber->Sout;
    delete w;
    // The row is put into edit only for a real change, so choosing the same competition leaves it
    // untouched.
    if (vybrano && sout != t.field(QStringLiteral("Sout")).asInt()) {
        try {
            if (!t.editing())
                t.edit();
            t.field(QStringLiteral("Sout")).setInt(sout);
        } catch (const zdb::DbError& e) {
            ShowMessage(e.message());
        }
    }
    // Read back from the row, so the label shows the old competition when the change could not be
    // made.
    LSout->setText(QStringLiteral("Rozgrywka: ") + Ses().Data->VratSout(t.field(QStringLiteral("Sout")).asInt()));
}

void TParamSouteze::BInternetClick()
{
    QWidget* w = EnsureLinksWindow();
    auto* odkazy = dynamic_cast<TOdkazyIntOkno*>(w);
    if (!odkazy)
        return;
    odkazy->Co = 4;
    // The links are looked up by the competition's code and not the season's, so seasons with the
    // same Sout lead to the same links.
    odkazy->Kod = souteze().field(QStringLiteral("Sout")).asInt();
    w->setWindowTitle(souteze().field(QStringLiteral("Nazev")).asString());
    odkazy->Zobraz(true);
    w->show();
}

void TParamSouteze::BTabulkyClick(bool hraci)
{
    // A rating window that is already visible is closed first, because it is given a new season
    // and shown modally below. KodSouteze and ZobrHrace have to be set before ShowModal; hraci is
    // true for player tables and false for team tables.
    if (QWidget* stare = ExistingForm(HodnoceniHracuFormNumber); stare && stare->isVisible())
        stare->close();
    QWidget* w = EnsureForm(HodnoceniHracuFormNumber);
    auto* h = dynamic_cast<THodnoceniHracuOkno*>(w);
    if (!h)
        return;
    h->KodSouteze = kod();
    h->ZobrHrace = hraci;
    if (auto* f = qobject_cast<TForm*>(w))
        f->ShowModal();
}

// ---------------------------------------------------------------- saving

void TParamSouteze::ZapisPuvodniSilu(int Soutez)
{
    if (ZmenaPuvodni && Ses().Data)
        ::ZapisPuvodniSilu(Ses(), Soutez);
}

// Saves in a fixed order: the season is checked to exist, notes are flushed, pending part and
// group rows settled, then P is written and the row posted, and with Multak the other seasons
// follow. True means all of this ran and the window was closed. A refused or failed write returns
// false with the window still open.
bool TParamSouteze::Zapis()
{
    if (!Ses().Data)
        return false;
    zdb::Table& t = souteze();
    const int soutez = kod();
    // editingFinished comes only when the field is left or Enter is pressed, which need not have
    // happened yet, so the typed time is picked up here once more.
    if (CasZacEdit->text() != P.CasZac) {
        P.CasZac = CasZacEdit->text();
        P.Z[N::ZCas] = true;
    }
    BinderNazev->load();
    // The table may still show a row whose record has been deleted elsewhere, so the database is
    // asked directly. The edit is then dropped and the window closes, as there is nothing left to
    // save to.
    if (soutez <= 0 || !Ses().Data->DBZon.scalar(QStringLiteral("SELECT 1 FROM Souteze WHERE \"Kod souteze\" = ?"), {soutez}).isValid()) {
        MessageDlg(QStringLiteral("Sezóna byla mezitím smazána, nic nebylo uloženo."), mtWarning, {mbOK});
        try {
            if (t.active() && t.editing())
                t.cancel();
        } catch (const zdb::DbError&) {
        }
        Close();
        return false;
    }
    // The memo's text has to be in the row before it is posted below.
    BinderPoznamky->flush();
    try {
        // A part or group row left in edit by the grid is posted first. One that is refused is
        // cancelled and does not stop the season from being saved.
        for (zdb::Table* x : {&Ses().Data->TabCasti, &Ses().Data->TabSkupiny})
            if (x->active() && x->editing() && !x->post())
                x->cancel();
        if (!t.editing())
            t.edit();
        // P.Zapis returns the reason for a refusal, or an empty text. On a refusal the row stays
        // in edit and the window open, so the user can correct the settings and save again.
        QString err = P.Zapis(t, false);
        if (!err.isEmpty()) {
            MessageDlg(err, mtWarning, {mbOK});
            return false;
        }
        if (!t.post())
            return false;
        // The season on screen is saved already and is skipped here. With Vybrane 4, 7 and 9 and
        // season 4 on screen, 7 and 9 follow; if 7 is refused, its edit is cancelled, its name
        // goes into the message, and 9 is still saved. Seasons that can no longer be found are
        // passed over.
        if (Multak) {
            QStringList odmitnute;
            for (int k : Vybrane) {
                if (k == soutez || !t.locate(fKod, {k}))
                    continue;
                t.edit();
                err = P.Zapis(t, true);
                if (!err.isEmpty()) {
                    // Cancelled before the name is read, so the message shows the name stored in
                    // the table.
                    t.cancel();
                    odmitnute << t.field(QStringLiteral("Nazev")).asString();
                    continue;
                }
                if (!t.post())
                    t.cancel();
            }
            // The loop has moved the table, so it is put back on the season the window was opened
            // for.
            t.locate(fKod, {soutez});
            if (!odmitnute.isEmpty())
                MessageDlg(QStringLiteral("Bodování nelze uložit u sezón: ") + odmitnute.join(QStringLiteral(", ")),
                           mtWarning, {mbOK});
        }
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        return false;
    }
    // Comes after the post, so the row already holds the new choice of starting strength when this
    // runs.
    if (ZmenaPuvodni)
        ::ZapisPuvodniSilu(Ses(), soutez);
    Close();
    return true;
}

// Grids and data source are detached first because the tables belong to others and stay in use
// after the window is gone from the screen. caHide keeps the window itself, and its next FormShow
// loads everything again through Nacti.
void TParamSouteze::FormClose(TCloseAction& action)
{
    GCasti->setTable(nullptr);
    GSkupiny->setTable(nullptr);
    DSSouteze->setTable(nullptr);
    try {
        if (Ses().Data)
            Ses().Data->SaveDataInForm(Ses().Data.get());
    } catch (const zdb::DbError&) {
    }
    action = caHide;
}

void RegisterParamSouteze()
{
    RegisterFormFactory(ParamSoutezeFormNumber, [] { return new TParamSouteze; });
}
