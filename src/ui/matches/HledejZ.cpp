/*
 * Asks for a date or a round to jump to and hands the answer back in the fields Datum and Kolo.
 * FormActivate copies those fields into the widgets and enables the choices that JeDatum and
 * JeKolo allow, and FormDeactivate copies the widgets back. Spust wraps this around a modal
 * showing. The small up and down button pair only emits signals; the dialog turns them into steps
 * of a day or a round.
 */
#include "ui/matches/HledejZ.h"
#include "store/SportPom.h"
#include "platform/text/Clock.h"

#include "ui/FormRegistry.h"
#include "store/RoundTexts.h"
#include "platform/text/Text.h"
#include "store/Nastaveni.h"
#include "store/Session.h"

#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

TSpinButton::TSpinButton(QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    Top = new QToolButton(this);
    Top->setArrowType(Qt::UpArrow);
    Bottom = new QToolButton(this);
    Bottom->setArrowType(Qt::DownArrow);
    // Without focus of their own, the buttons leave the cursor in the neighbouring field when
    // clicked.
    for (QToolButton* b : {Top, Bottom}) {
        b->setFixedSize(16, 11);
        b->setFocusPolicy(Qt::NoFocus);
        l->addWidget(b);
    }
    connect(Top, &QToolButton::clicked, this, &TSpinButton::topClick);
    connect(Bottom, &QToolButton::clicked, this, &TSpinButton::bottomClick);
}

// ---- go-to dialog ----------------------------------------------------------------------------

TJdiNa::TJdiNa(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("JdiNa"));
    setCaption(QStringLiteral("Jdi na"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    auto* hlavni = new QVBoxLayout(this);
    Nadpis = new QGroupBox(this);
    Nadpis->setObjectName(QStringLiteral("Nadpis"));
    auto* mriz = new QGridLayout(Nadpis);
    JdiDatum = new QRadioButton(QStringLiteral("Datum"), Nadpis);
    JdiDatum->setObjectName(QStringLiteral("JdiDatum"));
    JdiDatum->setChecked(true);
    JdiKolo = new QRadioButton(QStringLiteral("Kolejka"), Nadpis);
    JdiKolo->setObjectName(QStringLiteral("JdiKolo"));
    TXTDatum = new QDateEdit(Nadpis);
    TXTDatum->setObjectName(QStringLiteral("TXTDatum"));
    TXTDatum->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    TXTDatum->setCalendarPopup(true);
    RxSpinButton1 = new TSpinButton(Nadpis);
    RxSpinButton1->setObjectName(QStringLiteral("RxSpinButton1"));
    TXTKolo = new QLineEdit(Nadpis);
    TXTKolo->setObjectName(QStringLiteral("TXTKolo"));
    TXTKolo->installEventFilter(this);
    MenicKol = new TSpinButton(Nadpis);
    MenicKol->setObjectName(QStringLiteral("MenicKol"));
    mriz->addWidget(JdiDatum, 0, 0);
    mriz->addWidget(TXTDatum, 0, 1);
    mriz->addWidget(RxSpinButton1, 0, 2);
    mriz->addWidget(JdiKolo, 1, 0);
    mriz->addWidget(TXTKolo, 1, 1);
    mriz->addWidget(MenicKol, 1, 2);
    hlavni->addWidget(Nadpis);
    auto* tlacitka = new QHBoxLayout;
    Tlacitko = new QPushButton(QStringLiteral("&Znajdź"), this);
    Tlacitko->setObjectName(QStringLiteral("Tlacitko"));
    Tlacitko->setDefault(true);
    BitBtn3 = new QPushButton(QStringLiteral("&Wstecz"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    tlacitka->addStretch(1);
    tlacitka->addWidget(Tlacitko);
    tlacitka->addWidget(BitBtn3);
    hlavni->addLayout(tlacitka);
    setButtonModalResult(Tlacitko, mrOk);
    setButtonModalResult(BitBtn3, mrCancel);
    setCancelButton(BitBtn3);

    connect(MenicKol, &TSpinButton::bottomClick, this, &TJdiNa::MenicKolDownClick);
    connect(MenicKol, &TSpinButton::topClick, this, &TJdiNa::MenicKolUpClick);
    connect(RxSpinButton1, &TSpinButton::bottomClick, this, &TJdiNa::RxSpinButton1BottomClick);
    connect(RxSpinButton1, &TSpinButton::topClick, this, &TJdiNa::RxSpinButton1TopClick);
    connect(TXTKolo, &QLineEdit::editingFinished, this, &TJdiNa::TXTKoloExit);
    // A date changed by the user also selects the date option. plnim_ holds this back while
    // FormActivate fills the field, which would otherwise switch the option by itself.
    connect(TXTDatum, &QDateEdit::dateChanged, this, [this] {
        if (!plnim_)
            JdiDatum->setChecked(true);
    });
    Datum = 0;
    Kolo = 0;
    FormCreate();
}

TJdiNa* TJdiNa::Instance() { return EnsureFormAs<TJdiNa>(JdiNaFormNumber); }

void TJdiNa::ukazKolo()
{
    TXTKolo->setText(RoundName(Kolo, true, 0));
}

void TJdiNa::FormShow()
{
    CenterFormOnScreen(this);
    setWindowFlag(Qt::WindowStaysOnTopHint, Ses().Settings.OknaNahore);
    Tlacitko->setFocus();
    FormActivate();
}

void TJdiNa::FormActivate()
{
    plnim_ = true;
    // A Datum of 0 or less counts as not set, and the field starts at the current day from
    // EffectiveToday.
    TXTDatum->setDate(Datum > 0 ? ztext::dayToDate(Datum) : ztext::dateFromDayNumber(EffectiveToday(Ses())));
    plnim_ = false;
    ukazKolo();
    TXTKolo->setEnabled(JeKolo);
    MenicKol->setEnabled(JeKolo);
    JdiKolo->setEnabled(JeKolo);
    // A disabled option must not stay selected, so the choice moves to the other one.
    if (!JeKolo)
        JdiDatum->setChecked(true);
    TXTDatum->setEnabled(JeDatum);
    RxSpinButton1->setEnabled(JeDatum);
    JdiDatum->setEnabled(JeDatum);
    if (!JeDatum)
        JdiKolo->setChecked(true);
}

// Datum becomes a whole day number, without a time part. Text that is not an integer leaves Kolo
// as it was, so a round shown by a name keeps its number.
void TJdiNa::FormDeactivate()
{
    Datum = std::floor(ztext::dateToDay(TXTDatum->date()));
    bool ok = false;
    const int k = TXTKolo->text().trimmed().toInt(&ok);
    if (ok)
        Kolo = k;
}

// Steps down and then clamps: outside PlayOff 1 becomes 0 and returns to 1, while with PlayOff the
// count runs on through 0 and the negative numbers to -6. Stepping also selects the round option.
void TJdiNa::MenicKolDownClick()
{
    --Kolo;
    if (!PlayOff && Kolo < 1)
        Kolo = 1;
    if (PlayOff && Kolo < -6)
        Kolo = -6;
    ukazKolo();
    JdiKolo->setChecked(true);
}

void TJdiNa::MenicKolUpClick()
{
    ++Kolo;
    ukazKolo();
    JdiKolo->setChecked(true);
}

// Takes over a typed integer, then rewrites the field from Kolo, so unreadable input is replaced
// by the last valid round.
void TJdiNa::TXTKoloExit()
{
    bool ok = false;
    const int k = TXTKolo->text().trimmed().toInt(&ok);
    if (ok)
        Kolo = k;
    ukazKolo();
}

// Setting the date fires dateChanged, so a step selects the date option too, and addDays carries
// over month ends: one day before 1 March is the last day of February.
void TJdiNa::RxSpinButton1BottomClick() { TXTDatum->setDate(TXTDatum->date().addDays(-1)); }

void TJdiNa::RxSpinButton1TopClick() { TXTDatum->setDate(TXTDatum->date().addDays(1)); }

// Applies the typed round as soon as the field loses focus, before the field handles the event
// itself.
bool TJdiNa::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TXTKolo && event->type() == QEvent::FocusOut)
        TXTKoloExit();
    return TForm::eventFilter(watched, event);
}

// The fields are read back whatever the result, so Datum and Kolo can change after a cancel as
// well; the caller has to check for mrOk before using them.
int TJdiNa::Spust()
{
    const int vysledek = ShowModal();
    FormDeactivate();
    return vysledek;
}

// Only records how to build the dialog; none is created until the factory is called.
void RegisterJdiNaForm()
{
    RegisterFormFactory(JdiNaFormNumber, [] { return new TJdiNa; });
}
