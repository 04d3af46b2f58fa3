/*
 * Lets the user pick two teams and either search or go back, and leaves the choice in the widgets
 * and in Najit. The constructor adds no teams, so Domaci and Hoste are filled from outside. Najit
 * is read once the dialog has closed.
 */
#include "ui/matches/NajitZ.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// ---- find-match dialog -----------------------------------------------------------------------

TNajitZapas::TNajitZapas(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("NajitZapas"));
    setCaption(QStringLiteral("Znajdź mecz"));
    auto* hlavni = new QVBoxLayout(this);
    auto* tymy = new QHBoxLayout;
    Domaci = new QComboBox(this);
    Domaci->setObjectName(QStringLiteral("Domaci"));
    Hoste = new QComboBox(this);
    Hoste->setObjectName(QStringLiteral("Hoste"));
    for (QComboBox* c : {Domaci, Hoste}) {
        c->setMaxVisibleItems(12);
        c->setMinimumWidth(150);
    }
    tymy->addWidget(Domaci);
    tymy->addWidget(new QLabel(QStringLiteral("vs."), this));
    tymy->addWidget(Hoste);
    hlavni->addLayout(tymy);
    auto* tlacitka = new QHBoxLayout;
    Hledat = new QPushButton(QStringLiteral("Szukaj"), this);
    Hledat->setObjectName(QStringLiteral("Hledat"));
    Hledat->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("Wstecz"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    tlacitka->addStretch(1);
    tlacitka->addWidget(Hledat);
    tlacitka->addWidget(BitBtn1);
    hlavni->addLayout(tlacitka);
    // A plain modal result is not enough here: the flag has to be set as well, and before the
    // dialog is told to close.
    connect(Hledat, &QPushButton::clicked, this, [this] {
        Najit = true;
        setModalResult(mrOk);
    });
    setButtonModalResult(BitBtn1, mrCancel);
    setCancelButton(BitBtn1);
    FormCreate();
}

// Drops an earlier answer, so a click on BitBtn1 leaves Najit false.
void TNajitZapas::FormActivate() { Najit = false; }

