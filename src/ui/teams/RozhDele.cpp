/*
 * Offers a small menu whose buttons open the windows for referees and delegates by their form
 * numbers. The buttons hold no pointer to those windows; each click asks the registry through
 * EnsureFormAs. RegisterRozhodciForms supplies the factories behind the numbers, so it has to run
 * before the menu is used.
 */
#include "ui/teams/RozhDele.h"

#include "ui/FormRegistry.h"
#include "store/Nastaveni.h"
#include "ui/teams/Delegati.h"
#include "ui/teams/Rozhodci.h"
#include "ui/teams/Tabroz.h"
#include "ui/teams/Zadrozh.h"
#include "ui/teams/orozhodc.h"
#include "store/Session.h"

#include <QPushButton>
#include <QVBoxLayout>

TRozhodciDelegati::TRozhodciDelegati(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("RozhodciDelegati"));
    setCaption(QStringLiteral("Sędziowie i delegaci"));
    auto* sloupec = new QVBoxLayout(this);
    // Builds one button and wires it to a form number. The helper may capture by reference because
    // it is used only inside the constructor, but the click handler outlives it and so copies
    // cislo.
    auto tlacitko = [&](const char* jmeno, const char* text, int cislo) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(jmeno));
        sloupec->addWidget(b);
        if (cislo > 0)
            connect(b, &QPushButton::clicked, this, [cislo] {
                // If no form of that number is to be had, the click does nothing.
                if (auto* okno = EnsureFormAs<TForm>(cislo))
                    okno->Show();
            });
        return b;
    };
    BRozhodci = tlacitko("BRozhodci", "Wpisz sędziów", RozhodciFormNumber);
    BTabulka = tlacitko("BTabulka", "Tabelka sędziów", TabulkaRozhodcichFormNumber);
    BDelegati = tlacitko("BDelegati", "Wpisz delegatów", DelegatiFormNumber);
    // Number 0 means no window to open, so the helper makes no connection and this button is tied
    // to Close instead.
    BZpet = tlacitko("BZpet", "Wstecz", 0);
    connect(BZpet, &QPushButton::clicked, this, &TForm::Close);
    resize(220, 150);
    CenterFormOnScreen(this);
    FormCreate();
}

TRozhodciDelegati::~TRozhodciDelegati()
{
    // The check keeps a second instance from removing the registered one.
    if (ExistingForm(RozhodciDelegatiFormNumber) == this)
        OdznacFormular(RozhodciDelegatiFormNumber);
}

void TRozhodciDelegati::FormClose(TCloseAction& action)
{
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

// Registers the menu and also two windows that have no button in it, ORozhodcim and
// ZadaniRozhodcich.
void RegisterRozhodciForms()
{
    RegisterFormFactory(RozhodciDelegatiFormNumber, [] { return new TRozhodciDelegati; });
    RegisterFormFactory(RozhodciFormNumber, [] { return new TFRozhodci; });
    RegisterFormFactory(TabulkaRozhodcichFormNumber, [] { return new TTabulkaRozhodcich; });
    RegisterFormFactory(ORozhodcimFormNumber, [] { return new TORozhodcim; });
    RegisterFormFactory(ZadaniRozhodcichFormNumber, [] { return new TZadaniRozhodcich; });
    RegisterFormFactory(DelegatiFormNumber, [] { return new TFDelegati; });
}
