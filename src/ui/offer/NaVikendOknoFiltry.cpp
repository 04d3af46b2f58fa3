// The floating list of every saved filter for combining filters ("Filtry dla zakł.komb."),
// filled by the filter editor, and the small commands that open the ticket list and the
// filter groups.
#include "ui/offer/NaVikend.h"

#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/filters/FilterWindows.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void TTipyNaVikend::vytvorOknoFiltry()
{
    OknoFiltry = new TForm(this);
    OknoFiltry->setObjectName(QStringLiteral("OknoFiltry"));
    OknoFiltry->setCaption(QStringLiteral("Filtry dla zakł.komb."));
    OknoFiltry->setWindowFlag(Qt::Tool);
    auto* l = new QVBoxLayout(OknoFiltry);
    l->setContentsMargins(2, 2, 2, 2);
    LKombF = new QListWidget(OknoFiltry);
    LKombF->setObjectName(QStringLiteral("LKombF"));
    l->addWidget(LKombF, 1);
    auto* dole = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("OK"), OknoFiltry);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn4 = new QPushButton(QStringLiteral("Wstecz"), OknoFiltry);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    dole->addStretch();
    dole->addWidget(BitBtn1);
    dole->addWidget(BitBtn4);
    l->addLayout(dole);
    OknoFiltry->resize(260, 320);
    OknoFiltry->hide();
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });

    // The filter groups are made at start; until then their command stays disabled.
    BSkupinyF->setEnabled(bool(UkazSkupinyFiltru));
    BSkupinyF->setToolTip(UkazSkupinyFiltru ? QString() : QStringLiteral("Grupy filtrów nie są dostępne"));
    connect(BSkupinyF, &QPushButton::clicked, this, [this] { BSkupinyFClick(); });
}

void TTipyNaVikend::NastavSeznamFiltru(const QStringList& Filtry)
{
    LKombF->clear();
    for (const QString& f : Filtry) {
        auto* it = new QListWidgetItem(f, LKombF);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
}

void TTipyNaVikend::SkryjOknoFiltry() { OknoFiltry->hide(); }

void TTipyNaVikend::UkazOknoFiltry()
{
    OknoFiltry->show();
    OknoFiltry->raise();
}

void TTipyNaVikend::BitBtn1Click()
{
    Filtr().NastavZnovuTipovat(true);
    BFajfkaClick();
}

void TTipyNaVikend::BitBtn4Click() { OknoFiltry->hide(); }
