/*
 * Finds odds that moved by more than a chosen percentage and shows them in the grid of the shared
 * scanner window. The constructor adds the criteria controls and the menu to the areas that
 * TSkener provides. On a scan, Skenuj has Nastaveni collect the control values into one settings
 * struct and hands it to ZmenyKursuScan with the session. The breakdown of a single match takes
 * the same path, switched on by the Rozepsat and JakyRozepsat fields while BitBtn3Click runs.
 */
#include "ui/odds/ZmenyKursu.h"

#include "ui/FormRegistry.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "platform/db/Table.h"
#include "platform/ui/StringGrid.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The column order is relied on elsewhere: MrizkaDblClickCell passes 2 and 1 to DvojKlik, the
// positions of "Kancelář" and "%" in this list.
std::vector<TSkener::Sloupec> sloupceZmen()
{
    using F = TSkener::Format;
    return {{QString(), 280, F::Text, Qt::AlignLeft, false},
            {QStringLiteral("%"), 42, F::Procenta, Qt::AlignRight, true},
            {QStringLiteral("Kancelář"), 120, F::Text, Qt::AlignHCenter, false},
            {QStringLiteral("1"), 42, F::Procenta, Qt::AlignRight, false},
            {QStringLiteral("0"), 42, F::Procenta, Qt::AlignRight, false},
            {QStringLiteral("2"), 42, F::Procenta, Qt::AlignRight, false}};
}

}  // namespace

// The strings name a control and one of its properties, so the part before the dot has to equal
// the object name the control gets. Renaming a control means changing both places. CBVsechny is
// not created in this constructor; it comes with the base window.
TFZmenyKursu::TFZmenyKursu(QWidget* parent)
    : TSkener(ZmenyKursuFormNumber, QStringLiteral("FZmenyKursu"), QStringLiteral("Zmiany kursów"), sloupceZmen(),
              {QStringLiteral("CBOdStavu.Checked"), QStringLiteral("CBOdVypsani.Checked"),
               QStringLiteral("Procent.Value"), QStringLiteral("StavKdy.Value"), QStringLiteral("CBNavyseni.Checked"),
               QStringLiteral("CBSnizeni.Checked"), QStringLiteral("CBVsechny.Checked"), QStringLiteral("K0.Checked"),
               QStringLiteral("K02.Checked"), QStringLiteral("K1.Checked"), QStringLiteral("K10.Checked"),
               QStringLiteral("K12.Checked"), QStringLiteral("K2.Checked"), QStringLiteral("MPoradi.Checked"),
               QStringLiteral("MJediny.Checked")},
              Vyber::SVsemi, parent)
{
    auto* g = new QGridLayout();
    g->addWidget(new QLabel(QStringLiteral("Pokaż zmiany większe niż"), this), 0, 0);
    auto* procenta = new QHBoxLayout();
    Procent = new QSpinBox(this);
    Procent->setObjectName(QStringLiteral("Procent"));
    Procent->setRange(1, 150);
    Procent->setValue(5);
    procenta->addWidget(Procent);
    procenta->addWidget(new QLabel(QStringLiteral("%"), this));
    CBNavyseni = new QCheckBox(QStringLiteral("Większe"), this);
    CBNavyseni->setObjectName(QStringLiteral("CBNavyseni"));
    CBNavyseni->setChecked(true);
    CBSnizeni = new QCheckBox(QStringLiteral("Mniejszy"), this);
    CBSnizeni->setObjectName(QStringLiteral("CBSnizeni"));
    CBSnizeni->setChecked(true);
    procenta->addWidget(CBNavyseni);
    procenta->addWidget(CBSnizeni);
    procenta->addStretch(1);
    g->addLayout(procenta, 0, 1);

    CBOdVypsani = new QRadioButton(QStringLiteral("Od pierwotnie wypisanego kursu"), this);
    CBOdVypsani->setObjectName(QStringLiteral("CBOdVypsani"));
    CBOdVypsani->setChecked(true);
    // Both radio buttons have the same parent, so Qt keeps exactly one of them checked. That is
    // why Nastaveni reads only CBOdVypsani: unchecked means the comparison goes back StavKdy
    // hours.
    CBOdStavu = new QRadioButton(QStringLiteral("Od stanu przed"), this);
    CBOdStavu->setObjectName(QStringLiteral("CBOdStavu"));
    g->addWidget(CBOdVypsani, 1, 0);
    auto* stav = new QHBoxLayout();
    stav->addWidget(CBOdStavu);
    StavKdy = new QSpinBox(this);
    StavKdy->setObjectName(QStringLiteral("StavKdy"));
    StavKdy->setRange(1, 100);
    StavKdy->setValue(4);
    stav->addWidget(StavKdy);
    stav->addWidget(new QLabel(QStringLiteral("godzinami"), this));
    stav->addStretch(1);
    g->addLayout(stav, 1, 1);

    auto* kurzy = new QHBoxLayout();
    kurzy->addWidget(new QLabel(QStringLiteral("Jakie kursy wliczyć:"), this));
    // The pointer is taken by reference so that the helper fills the member itself. The outcomes
    // start checked, which makes a first scan cover the six kinds.
    auto kurz = [&](QCheckBox*& c, const char* name, const char* text) {
        c = new QCheckBox(QString::fromLatin1(text), this);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(true);
        kurzy->addWidget(c);
    };
    kurz(K1, "K1", "1");
    kurz(K10, "K10", "10");
    kurz(K0, "K0", "0");
    kurz(K02, "K02", "02");
    kurz(K2, "K2", "2");
    kurz(K12, "K12", "12");
    kurzy->addStretch(1);
    g->addLayout(kurzy, 2, 0, 1, 2);
    g->setColumnStretch(1, 1);
    Kriteria->addLayout(g);

    BitBtn3 = new QPushButton(QStringLiteral("Rozpisz"), Dole);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setAutoDefault(false);
    Menu = new QPushButton(QStringLiteral("Menu"), Dole);
    Menu->setObjectName(QStringLiteral("Menu"));
    Menu->setAutoDefault(false);
    // Positions 1 and 2 put the two buttons straight after the first button that is already in the
    // row; inserting them in the other order would change the layout.
    Tlacitka->insertWidget(1, BitBtn3);
    Tlacitka->insertWidget(2, Menu);

    PM = new QMenu(this);
    PM->setObjectName(QStringLiteral("PM"));
    // The last argument separates plain commands from the two options that keep a check mark and
    // are read back by Nastaveni.
    auto polozka = [&](QAction*& a, const char* name, const char* caption, bool check) {
        a = PM->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(check);
    };
    polozka(Kursyjednkancele1, "Kursyjednkancele1", "Kursy wybranej spółki bukmacherskiej", false);
    polozka(Vechnykursy1, "Vechnykursy1", "Wszystkie kursy", false);
    polozka(Oknotipy1, "Oknotipy1", "Okno typy", false);
    N1 = PM->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    polozka(MPoradi, "MPoradi", "Pokaż miejsce w tabeli", true);
    polozka(MJediny, "MJediny", "Spotkanie tylko raz", true);
    connect(Kursyjednkancele1, &QAction::triggered, this, [this] { UkazKurzyKancelare(); });
    connect(Vechnykursy1, &QAction::triggered, this, [this] { UkazVsechnyKurzy(); });
    connect(Oknotipy1, &QAction::triggered, this, [this] { UkazOknoTipy(); });
    // The triggered signal comes from a user's choice, not from setChecked, so setting the check
    // mark from code does not start a scan.
    connect(MPoradi, &QAction::triggered, this, [this] { Zobraz(); });
    connect(MJediny, &QAction::triggered, this, [this] { Zobraz(); });
    Mrizka->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position relative to its viewport, so the viewport, not the grid,
    // has to map it to the screen.
    connect(Mrizka, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PM->popup(Mrizka->viewport()->mapToGlobal(p)); });

    connect(BitBtn3, &QPushButton::clicked, this, &TFZmenyKursu::BitBtn3Click);
    connect(Menu, &QPushButton::clicked, this, &TFZmenyKursu::MenuClick);
    Mrizka->onDblClickCell = [this](int row, int col) { MrizkaDblClickCell(row, col); };
    SpojKancelare(*this);
    FormCreate();
    // Comes last, when the controls from the property list exist, have their names and hold their
    // defaults.
    nactiVlastnosti();
}

void TFZmenyKursu::MenuClick() { PM->popup(Menu->mapToGlobal(QPoint(0, Menu->height()))); }

TZmenyKursuNastaveni TFZmenyKursu::Nastaveni() const
{
    TZmenyKursuNastaveni n;
    n.Obdobi = Obdobi();
    n.Procent = Procent->value();
    n.OdVypsani = CBOdVypsani->isChecked();
    n.StavKdy = StavKdy->value();
    n.Navyseni = CBNavyseni->isChecked();
    n.Snizeni = CBSnizeni->isChecked();
    // Position 0 is a filler so that the indexes match n.Kurzy, which is used from 1 to 6. K1 goes
    // to 1, K10 to 2, K0 to 3, K02 to 4, K2 to 5 and K12 to 6.
    const QCheckBox* k[7] = {nullptr, K1, K10, K0, K02, K2, K12};
    for (int t = 1; t <= 6; ++t)
        n.Kurzy[t] = k[t]->isChecked();
    n.Vsechny = CBVsechny->isChecked();
    n.Kancelar = VybranaKancelar();
    n.Rozepsat = Rozepsat;
    n.JakyRozepsat = JakyRozepsat;
    n.MPoradi = MPoradi->isChecked();
    n.MJediny = MJediny->isChecked();
    return n;
}

std::vector<TSkenerRadek> TFZmenyKursu::Skenuj(IProgress* p) { return ZmenyKursuScan(Ses(), Nastaveni(), p); }

// Gives 0 when there is no data module or the match is not found. Otherwise JdiNaZapas has moved
// TabZapasy to the match, and the home team is read from that record, so the table stays
// positioned there.
int TFZmenyKursu::DomaciTym(int zapas) const
{
    if (!Ses().Data || !Ses().Data->JdiNaZapas(zapas))
        return 0;
    return Ses().Data->TabZapasy.field(QStringLiteral("KodDom")).asInt();
}

void TFZmenyKursu::BitBtn3Click()
{
    // VybranyRadek returns 0 when no row is selected.
    const int r = VybranyRadek();
    if (!r)
        return;
    // Nastaveni copies both fields, so they have to be set before Zobraz. Clearing the flag
    // afterwards makes the next refresh a normal scan again; JakyRozepsat keeps its old value,
    // passed along with the flag off.
    Rozepsat = true;
    JakyRozepsat = int(Mrizka->objects(0, r));
    Zobraz();
    Rozepsat = false;
}

void TFZmenyKursu::MrizkaDblClickCell(int row, int col)
{
    // Data rows start at 1; a double click above them is ignored.
    if (row < 1)
        return;
    DvojKlik(col, 2, 1);
}

void RegisterZmenyKursu()
{
    RegisterFormFactory(ZmenyKursuFormNumber, [] { return new TFZmenyKursu(); });
}
