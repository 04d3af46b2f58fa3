/*
 * Shows a small frameless box with a message and a cancel button while a job runs. Ukaz sets the
 * texts and opens the box, a click sets Zruseno and closes it, and the job learns of this by
 * calling interrupted. The box can also be driven through setTexts, which passes on to Ukaz.
 */
#include "ui/common/Rusit.h"

#include "ui/FormRegistry.h"
#include "ui/common/Tisk.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TZrusit* Zrusit = nullptr;

TZrusit::TZrusit(QWidget* parent)
    : TForm(parent)
{
    setObjectName(QStringLiteral("Zrusit"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto* box = new QVBoxLayout(this);
    Napis = new QLabel(this);
    Napis->setObjectName(QStringLiteral("Napis"));
    Napis->setAlignment(Qt::AlignCenter);
    Tlacitko = new QPushButton(QStringLiteral("Zrušit"), this);
    Tlacitko->setObjectName(QStringLiteral("Tlacitko"));
    Ted = new QLabel(this);
    Ted->setObjectName(QStringLiteral("Ted"));
    Ted->hide();
    box->addWidget(Napis);
    box->addWidget(Tlacitko, 0, Qt::AlignHCenter);
    box->addWidget(Ted);
    setMinimumWidth(260);
    connect(Tlacitko, &QPushButton::clicked, this, &TZrusit::TlacitkoClick);
    FormCreate();
}

void TZrusit::placeOnTop()
{
    // On top without taking the focus from the window the user works in.
    if (Ses().Settings.OknaNahore && !testAttribute(Qt::WA_ShowWithoutActivating))
        setAttribute(Qt::WA_ShowWithoutActivating);
}

void TZrusit::FormShow()
{
    placeOnTop();
    Zruseno = false;
}

void TZrusit::FormActivate()
{
    placeOnTop();
}

void TZrusit::Ukaz(const QString& tlacitko, const QString& napis)
{
    Tlacitko->setText(tlacitko);
    Napis->setText(napis);
    // Each call clears an earlier cancel, so a job should check interrupted before it changes the
    // texts.
    Zruseno = false;
    // A box already on screen keeps its place and only changes its texts; otherwise it is sized
    // before being centred.
    if (!isVisible()) {
        adjustSize();
        CenterFormOnScreen(this);
        Show();
    }
}

void TZrusit::TlacitkoClick()
{
    // A running print job is aborted at once; other work has to notice the flag.
    if (PrinterDevice().printing())
        PrinterDevice().abort();
    Zruseno = true;
    Close();
}

void TZrusit::setTexts(const QString& caption, const QString& text1, const QString&, int, int)
{
    // The caption becomes the button's text, and the second text and both maxima are ignored, as
    // there are no bars.
    Ukaz(caption.isEmpty() ? QStringLiteral("Zrušit") : caption, text1);
}

bool TZrusit::interrupted()
{
    // Delivers a waiting click on the button, which a busy loop would otherwise hold back.
    QCoreApplication::processEvents();
    return Zruseno;
}

TZrusit& CancelBox()
{
    if (!Zrusit)
        Zrusit = new TZrusit;
    return *Zrusit;
}
