/*
 * Lets the user pick one team from a sorted list and returns its code and name. The caller sets
 * Nadpis and Vyplnit, shows the form and then reads Ulozit, Kod and Nazev.
 */
#include "ui/teams/VybTym.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/Seznamy.h"
#include "store/Session.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TVyberTym::TVyberTym(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("VyberTym"));
    setCaption(QStringLiteral("Wybierz zespół"));
    resize(300, 360);
    auto* l = new QVBoxLayout(this);
    Seznam = new QListWidget(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    // Sorting separates the row numbers from the order of the teams buffer, so each item carries
    // its own code in UserRole.
    Seznam->setSortingEnabled(true);
    l->addWidget(Seznam, 1);
    auto* b = new QHBoxLayout;
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setDefault(true);
    BZpet = new QPushButton(QStringLiteral("Wstecz"), this);
    BZpet->setObjectName(QStringLiteral("BZpet"));
    b->addStretch(1);
    b->addWidget(BOK);
    b->addWidget(BZpet);
    l->addLayout(b);
    connect(BOK, &QPushButton::clicked, this, &TVyberTym::OKClick);
    connect(BZpet, &QPushButton::clicked, this, [this] {
        Ulozit = false;
        setModalResult(mrCancel);
    });
    connect(Seznam, &QListWidget::itemDoubleClicked, this, &TVyberTym::OKClick);
    setCancelButton(BZpet);
    FormCreate();
}

void TVyberTym::FormShow()
{
    Ulozit = false;
    setCaption(Nadpis);
    // Without Vyplnit the list keeps the items it already has. With it, a missing teams buffer
    // leaves the list empty.
    if (Vyplnit) {
        Seznam->clear();
        TCodedList tymy;
        if (Ses().Teams)
            FillCompetitionTeams(tymy, *Ses().Teams);
        for (int i = 0; i < tymy.count(); ++i) {
            auto* item = new QListWidgetItem(tymy.Texts[i]);
            item->setData(Qt::UserRole, tymy.Codes[i]);
            Seznam->addItem(item);
        }
    }
    if (Seznam->count() > 0)
        Seznam->setCurrentRow(0);
}

// Serves both the button and a double-click. The result is mrOk even when no item is current, so
// callers must test Ulozit before using Kod and Nazev, which otherwise keep their earlier values.
void TVyberTym::OKClick()
{
    // An empty list chooses nothing.
    if (QListWidgetItem* item = Seznam->currentItem()) {
        Kod = item->data(Qt::UserRole).toInt();
        Nazev = item->text();
        Ulozit = true;
    }
    setModalResult(mrOk);
}

void RegisterVyberTym()
{
    RegisterFormFactory(VyberTymFormNumber, [] { return new TVyberTym; });
}
