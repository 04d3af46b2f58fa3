/*
 * Shows a draw as text and lets the user accept or leave it. The answer is left in Vytvorit and
 * the modal result, while the form registry keeps track of the window.
 */
#include "ui/matches/LosUkaz.h"

#include "ui/FormRegistry.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TLosUkazka::TLosUkazka(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("LosUkazka"));
    setCaption(QStringLiteral("Rozlosowanie - próba"));
    auto* l = new QVBoxLayout(this);
    SLos = new QListWidget(this);
    SLos->setObjectName(QStringLiteral("SLos"));
    // Three columns: the lines run down and wrap into the next column.
    SLos->setFlow(QListView::TopToBottom);
    SLos->setWrapping(true);
    SLos->setResizeMode(QListView::Adjust);
    l->addWidget(SLos, 1);
    auto* b = new QHBoxLayout;
    Prov = new QPushButton(QStringLiteral("Utwórz rozlosowanie"), this);
    Prov->setObjectName(QStringLiteral("Prov"));
    Zpet = new QPushButton(QStringLiteral("Wstecz"), this);
    Zpet->setObjectName(QStringLiteral("Zpet"));
    b->addStretch(1);
    b->addWidget(Prov);
    b->addWidget(Zpet);
    l->addLayout(b);
    setCancelButton(Zpet);
    setButtonModalResult(Zpet, mrCancel);
    connect(Prov, &QPushButton::clicked, this, [this] {
        // Set before the modal result, so the flag is already valid when the dialog ends.
        Vytvorit = true;
        setModalResult(mrOk);
    });
    resize(760, 520);
    FormCreate();
}

TLosUkazka::~TLosUkazka()
{
    // Another instance may be registered under this number; its entry must stay.
    if (ExistingForm(LosUkazkaFormNumber) == this)
        OdznacFormular(LosUkazkaFormNumber);
}

// The window may be kept and shown again, so an earlier confirmation must not carry over.
void TLosUkazka::FormShow() { Vytvorit = false; }

void TLosUkazka::FormClose(TCloseAction& action)
{
    if (Ses().Settings.UvolnitOkna) {
        OdznacFormular(LosUkazkaFormNumber);
        action = caFree;
    }
}
