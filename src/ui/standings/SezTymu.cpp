// The team picker of the cross table's series view and of the league table.
#include "ui/standings/SezTymu.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/Seznamy.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/standings/StandingsWindows.h"
#include "ui/standings/Krizova.h"
#include "ui/standings/Poradi.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace SezTymu {

namespace {
// Offers a single tool window with a multi-select team list and hands the selected codes to one of
// two users: the league table when KPoradi is set, otherwise the cross table if it already exists.
// Napln fills the list and selects every team, so a fresh list restricts nothing. PouzijClick and
// FormClose both pass through obnovUzivatele, which picks the user to refresh. While it serves the
// league table, the window also sets flags there on showing and on losing focus, and FormClose
// takes them back.
QPointer<TSeznamTymu> jedine;

// The league table the picker serves.
TPoradiTymu* poradi() { return dynamic_cast<TPoradiTymu*>(PoradiTymuOkno); }
}

TSeznamTymu* Okno() { return jedine.data(); }

// Creates the window on first use and returns the same one afterwards. The QPointer turns null
// when the window is destroyed, by whatever route, so the next call makes a new one instead of
// returning a dangling pointer.
TSeznamTymu* VytvorOkno()
{
    if (!jedine)
        jedine = new TSeznamTymu;
    return jedine.data();
}

void ZrusOkno() { delete jedine.data(); }

TSeznamTymu::TSeznamTymu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("SeznamTymu"));
    setCaption(QStringLiteral("Zespoły"));
    setWindowFlags(Qt::Tool);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    Seznam = new QListWidget(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    Seznam->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Seznam->setSortingEnabled(true);
    l->addWidget(Seznam, 1);
    auto* h = new QHBoxLayout;
    BPouzij = new QPushButton(QStringLiteral("Użyj"), this);
    BPouzij->setObjectName(QStringLiteral("BPouzij"));
    BVse = new QToolButton(this);
    BVse->setObjectName(QStringLiteral("BVse"));
    BVse->setText(QStringLiteral("✔"));
    BVse->setToolTip(QStringLiteral("Zaznacz wszystkie"));
    BNic = new QToolButton(this);
    BNic->setObjectName(QStringLiteral("BNic"));
    BNic->setText(QStringLiteral("✘"));
    BNic->setToolTip(QStringLiteral("Odznacz wszystkie"));
    h->addWidget(BPouzij);
    h->addStretch();
    h->addWidget(BVse);
    h->addWidget(BNic);
    l->addLayout(h);
    resize(220, 360);
    connect(BPouzij, &QPushButton::clicked, this, [this] { PouzijClick(); });
    connect(BVse, &QToolButton::clicked, this, [this] { VybratVse(true); });
    connect(BNic, &QToolButton::clicked, this, [this] { VybratVse(false); });
    FormCreate();
}

// The list sorts itself by name, so a row number says nothing about the position in tymy. Each
// item therefore carries its team code under Qt::UserRole, which is where Vybrane reads it.
void TSeznamTymu::Napln(TBufTymy& Tymy)
{
    TCodedList tymy;
    FillCompetitionTeams(tymy, Tymy);
    Seznam->clear();
    for (int i = 0; i < tymy.count(); ++i) {
        auto* it = new QListWidgetItem(tymy.Texts[i]);
        it->setData(Qt::UserRole, tymy.Codes[i]);
        Seznam->addItem(it);
    }
    VybratVse(true);
}

QList<int> TSeznamTymu::Vybrane() const
{
    QList<int> k;
    for (int i = 0; i < Seznam->count(); ++i)
        if (Seznam->item(i)->isSelected())
            k.append(Seznam->item(i)->data(Qt::UserRole).toInt());
    return k;
}

bool TSeznamTymu::JeVybran(int KodTymu) const { return Vybrane().contains(KodTymu); }

void TSeznamTymu::VybratVse(bool Ano)
{
    if (Ano)
        Seznam->selectAll();
    else
        Seznam->clearSelection();
}

void TSeznamTymu::PouzijClick()
{
    pouzij = true;
    obnovUzivatele(false);
}

// PouzijClick passes false and FormClose passes true. With KPoradi set, closing refreshes the
// league table only if KodSouteze is nonzero and still the current season; otherwise it goes on to
// the cross table, whose STymu box is unticked before the refill.
void TSeznamTymu::obnovUzivatele(bool Zavira)
{
    if (KPoradi) {
        TPoradiTymu* p = poradi();
        const int ted = SousedeSoutezi.AktualniSoutez ? SousedeSoutezi.AktualniSoutez() : 0;
        if (p && (!Zavira || (KodSouteze != 0 && KodSouteze == ted))) {
            p->UkazTabVybrane(Vybrane());
            return;
        }
        if (!Zavira)
            return;
    }
    if (auto* k = ExistingFormAs<TKrizovaTabulka>(KrizovaTabulkaFormNumber)) {
        if (Zavira)
            k->STymu->setChecked(false);
        k->VyplnTabulku();
    }
}

void TSeznamTymu::FormShow()
{
    pouzij = false;
    if (KPoradi)
        if (TPoradiTymu* p = poradi())
            p->VyberTymuViditelny = true;
}

void TSeznamTymu::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    // Leaving the picker while it serves the league table keeps the table from recomputing
    // over the chosen teams.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && KPoradi)
        if (TPoradiTymu* p = poradi())
            p->Nepocitej = true;
}

// The order matters: all teams are selected and Nepocitej is cleared before obnovUzivatele runs,
// so the user being refreshed sees the full list and not the last restriction.
void TSeznamTymu::FormClose(TCloseAction& action)
{
    Q_UNUSED(action);
    pouzij = false;
    VybratVse(true);
    if (KPoradi)
        if (TPoradiTymu* p = poradi()) {
            p->Nepocitej = false;
            p->VyberTymuViditelny = false;
        }
    obnovUzivatele(true);
}

}  // namespace SezTymu
