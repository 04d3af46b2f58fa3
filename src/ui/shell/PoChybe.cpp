/*
 * Builds the error dialog and turns each button press into a Volba value. The repair, continue and
 * end buttons all go through vyber, which stores the choice and ends the modal run, so the caller
 * reads Vybrano once the dialog has returned. The screenshot button is the exception: it runs the
 * ScreenshotPoChybe hook and leaves the dialog open.
 */
#include "ui/shell/PoChybe.h"

#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFPoChybe::TFPoChybe(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FPoChybe"));
    setCaption(QStringLiteral("Zondal - błędy"));

    auto* layout = new QVBoxLayout(this);
    auto* nahore = new QLabel(QStringLiteral("Przy pracy z Zondaliem pojawił się błed"), this);
    LChyba = new QLabel(this);
    LChyba->setObjectName(QStringLiteral("LChyba"));
    LChyba->setWordWrap(true);
    LChyba->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* dole = new QLabel(QStringLiteral("Prosze włeczyć srodki do naprawy programu"), this);
    layout->addWidget(nahore);
    layout->addWidget(LChyba);
    layout->addWidget(dole);

    auto* tlacitka = new QGridLayout;
    // Fills the member passed as b and wires its click. The click handler copies volba, because it
    // runs long after this call has ended.
    auto tlacitko = [&](QPushButton*& b, const char* name, const QString& caption, Volba volba, int row, int col) {
        b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Keeps Enter with TlKonec, the default button set below, even when another button has the
        // focus.
        b->setAutoDefault(false);
        tlacitka->addWidget(b, row, col);
        connect(b, &QPushButton::clicked, this, [this, volba] { vyber(volba); });
    };
    tlacitko(TlObnova, "TlObnova", QStringLiteral("Odnowa indexu"), Volba::Obnova, 0, 0);
    tlacitko(TlKont, "TlKont", QStringLiteral("Kontrola i odnowa plików"), Volba::Kontrola, 0, 1);
    tlacitko(TlInt, "TlInt", QStringLiteral("Integryta danych"), Volba::Integrita, 0, 2);
    tlacitko(LMDButton1, "LMDButton1", QStringLiteral("Mail screenshot"), Volba::Screenshot, 1, 0);
    tlacitko(TlPokracovat, "TlPokracovat", QStringLiteral("Pracuj dalej z Zondaliem"), Volba::Pokracovat, 1, 1);
    tlacitko(TlKonec, "TlKonec", QStringLiteral("Konec"), Volba::Konec, 1, 2);
    layout->addLayout(tlacitka);

    // The screenshot hides this window for the picture and shows it again; it does not close it.
    disconnect(LMDButton1, &QPushButton::clicked, this, nullptr);
    // The hook is tested here once, so it must be set before the dialog is created to enable the
    // button.
    LMDButton1->setEnabled(static_cast<bool>(ScreenshotPoChybe));
    connect(LMDButton1, &QPushButton::clicked, this, [] {
        if (ScreenshotPoChybe)
            ScreenshotPoChybe();
    });

    TlKonec->setDefault(true);
    FormCreate();
}

void TFPoChybe::FormShow()
{
    // After an error every data-file upgrade runs again at the next start.
    Ses().Settings.ZkusPrvni = 0;
    Ses().Settings.ZkusDalsi = 0;
    TlKonec->setFocus();
}

void TFPoChybe::vyber(Volba volba)
{
    // The modal result is the same for each choice, so only Vybrano tells them apart; without a
    // choice it stays Pokracovat.
    Vybrano = volba;
    setModalResult(mrOk);
}
