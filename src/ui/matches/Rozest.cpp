/*
 * Builds the tool window that holds the line-up picture and keeps its entry in the form register
 * in step: closing strikes the entry off and asks for the window to be freed.
 */
#include "ui/matches/Rozest.h"

#include "ui/FormRegistry.h"

#include <QLabel>
#include <QVBoxLayout>

TRozestaveniHracu::TRozestaveniHracu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("RozestaveniHracu"));
    setCaption(QStringLiteral("Rozestawienie graczy"));
    setWindowFlag(Qt::Tool, true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    PodHristem = new QWidget(this);
    PodHristem->setObjectName(QStringLiteral("PodHristem"));
    auto* p = new QVBoxLayout(PodHristem);
    p->setContentsMargins(2, 2, 2, 2);
    ObrHriste = new QLabel(PodHristem);
    ObrHriste->setObjectName(QStringLiteral("ObrHriste"));
    ObrHriste->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    p->addWidget(ObrHriste);
    l->addWidget(PodHristem);
    FormCreate();
}

TRozestaveniHracu::~TRozestaveniHracu()
{
    // A window that is not the registered one leaves the entry alone, so its end cannot strike off
    // another that is in use.
    if (ExistingForm(RozestaveniHracuFormNumber) == this)
        OdznacFormular(RozestaveniHracuFormNumber);
}

void TRozestaveniHracu::FormClose(TCloseAction& action)
{
    OdznacFormular(RozestaveniHracuFormNumber);
    action = caFree;
}

void RegisterRozestaveniHracu()
{
    RegisterFormFactory(RozestaveniHracuFormNumber, [] { return new TRozestaveniHracu; });
}
