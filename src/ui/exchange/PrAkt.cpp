/*
 * Shows the progress of an update run and lets the user ask it to stop. The run's code pushes
 * counters, bookmakers, competitions, rejected records and the current stage into the widgets;
 * nothing here reads data by itself. Stopping is cooperative: the button only sets a flag, which
 * the run has to poll through Stopka(). A run that holds the GUI thread must also call Zpracuj(),
 * or the click is not delivered. Vynuluj() belongs before each new run, because nothing else here
 * clears the flag or the lists.
 */
#include "ui/exchange/PrAkt.h"

#include "platform/ui/ModalRunner.h"
#include "ui/FormRegistry.h"
#include "ui/data/VymVysl.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Window widths in pixels with the competitions column hidden and shown; the difference, 618 - 357
// = 261, is the room that column gets.
constexpr int UzkaSirka = 357;
constexpr int SirokaSirka = 618;

// Hands back the same pointer with its type kept, so a widget can be created, named and assigned
// in one expression.
template <typename T>
T* pojmenuj(T* w, const char* jmeno)
{
    w->setObjectName(QString::fromLatin1(jmeno));
    return w;
}

}  // namespace

TPrubehAkt::TPrubehAkt(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("PrubehAkt"));
    setCaption(QStringLiteral("Przebieg aktualizacji"));
    auto* hlavni = new QHBoxLayout(this);
    auto* levy = new QVBoxLayout;
    hlavni->addLayout(levy, 0);

    auto* cisla = new QFormLayout;
    // The label pointer comes in by reference because the lambda creates the label and stores it
    // in the caller's member.
    const auto cislo = [this, cisla](QLabel*& l, const char* jmeno, const QString& popis) {
        l = pojmenuj(new QLabel(QStringLiteral("0"), this), jmeno);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        cisla->addRow(popis, l);
    };
    cislo(TXTKursu, "TXTKursu", QStringLiteral("Nowych kursów:"));
    cislo(TXTVysledku, "TXTVysledku", QStringLiteral("Nowych notatek"));
    cislo(TXTZaznamu, "TXTZaznamu", QStringLiteral("Nieznane notatki:"));
    levy->addLayout(cisla);

    SeznKancl = pojmenuj(new QListWidget(this), "SeznKancl");
    SeznKancl->setToolTip(QStringLiteral("Bukmacherzy"));
    levy->addWidget(SeznKancl, 1);

    Zprava_ = pojmenuj(new QLabel(this), "Zprava");
    Zprava_->setStyleSheet(QStringLiteral("color: #b00000;"));
    Zprava_->setWordWrap(true);
    levy->addWidget(Zprava_);

    LOdmitnute = pojmenuj(new QLabel(this), "LOdmitnute");
    LOdmitnute->setWordWrap(true);
    levy->addWidget(LOdmitnute);
    Odmitnute = pojmenuj(new QListWidget(this), "Odmitnute");
    Odmitnute->setMaximumHeight(80);
    levy->addWidget(Odmitnute);
    ukazOdmitnute();

    auto* tlacitka = new QHBoxLayout;
    SpeedButton2 = pojmenuj(new QToolButton(this), "SpeedButton2");
    SpeedButton2->setText(QStringLiteral("Stop"));
    SpeedButton2->setToolTip(QStringLiteral("Stop"));
    tlacitka->addWidget(SpeedButton2);
    BVelka = pojmenuj(new QPushButton(QStringLiteral("Kompletna aktualizacja"), this), "BVelka");
    BVelka->setEnabled(false);
    tlacitka->addWidget(BVelka, 1);
    BZkontrolovat = pojmenuj(new QToolButton(this), "BZkontrolovat");
    BZkontrolovat->setText(QStringLiteral("->"));
    BZkontrolovat->setCheckable(true);
    tlacitka->addWidget(BZkontrolovat);
    levy->addLayout(tlacitka);

    CoTedPanel = pojmenuj(new QLabel(this), "CoTed");
    QFont tucne = CoTedPanel->font();
    tucne.setBold(true);
    CoTedPanel->setFont(tucne);
    CoTedPanel->setFrameShape(QFrame::Panel);
    CoTedPanel->setFrameShadow(QFrame::Sunken);
    CoTedPanel->setMinimumHeight(24);
    levy->addWidget(CoTedPanel);

    auto* pravy = new QVBoxLayout;
    LSouteze = pojmenuj(new QLabel(QStringLiteral("Rozgrywki, w których znaleziono nieznane zapisy."), this), "LSouteze");
    LSouteze->setWordWrap(true);
    pravy->addWidget(LSouteze);
    Souteze = pojmenuj(new QListWidget(this), "Souteze");
    Souteze->setSortingEnabled(true);
    pravy->addWidget(Souteze, 1);
    hlavni->addLayout(pravy, 1);

    setMinimumHeight(300);
    resize(UzkaSirka, 340);
    // toggled also fires when code changes the state through setChecked, not just on a user's
    // click.
    connect(BZkontrolovat, &QToolButton::toggled, this, [this] { BZkontrolovatClick(); });
    connect(SpeedButton2, &QToolButton::clicked, this, &TPrubehAkt::SpeedButton2Click);
    connect(BVelka, &QPushButton::clicked, this, &TPrubehAkt::BVelkaClick);
    connect(SeznKancl, &QListWidget::itemDoubleClicked, this, [this] { SeznKanclDblClick(); });
    FormCreate();
    // The button starts unchecked and has sent no signal yet, so the narrow layout has to be
    // applied by hand.
    BZkontrolovatClick();
}

TPrubehAkt::~TPrubehAkt() = default;

void TPrubehAkt::FormShow()
{
    // setChecked emits toggled only if the state changes. The direct call below covers a button
    // that was already unchecked; running the handler twice gives the same layout.
    BZkontrolovat->setChecked(false);
    BZkontrolovatClick();
}

void TPrubehAkt::BZkontrolovatClick()
{
    const bool dole = BZkontrolovat->isChecked();
    Souteze->setVisible(dole);
    LSouteze->setVisible(dole);
    // The left column keeps its width; the list of competitions takes what is added.
    setFixedWidth(dole ? SirokaSirka : UzkaSirka);
}

void TPrubehAkt::SpeedButton2Click()
{
    // Nothing is halted here. The flag stays set until Vynuluj(), so a late poll still sees the
    // request.
    StopkaStisknuta = true;
}

void TPrubehAkt::SeznKanclDblClick()
{
    // The double-clicked row is not passed on; the form opens the same way for whichever bookmaker
    // was hit.
    if (!FormFactoryRegistered(KancelarFormNumber))
        return;
    if (QWidget* w = EnsureForm(KancelarFormNumber))
        RunModal(w);
}

void TPrubehAkt::BVelkaClick()
{
    if (KompletniAktualizace)
        KompletniAktualizace();
}

// Brings the window back to its state before a run. The lists must be emptied before
// ukazOdmitnute(), which counts the rows; the stage text is left for the next CoTed().
void TPrubehAkt::Vynuluj()
{
    StopkaStisknuta = false;
    SpeedButton2->setEnabled(true);
    muzeKompletni_ = false;
    BVelka->setEnabled(false);
    for (QLabel* l : {TXTZaznamu, TXTKursu, TXTVysledku})
        l->setText(QStringLiteral("0"));
    Zprava_->clear();
    SeznKancl->clear();
    Souteze->clear();
    Odmitnute->clear();
    ukazOdmitnute();
}

void TPrubehAkt::CoTed(const QString& Text)
{
    // A run that has ended, done, stopped or broken, has nothing left to stop.
    static const QStringList konec{QStringLiteral("Hotovo"), QStringLiteral("Stop"), QStringLiteral("Chyba")};
    // The match is exact, so "Stop" disables the button while any other stage text enables it
    // again.
    SpeedButton2->setEnabled(!konec.contains(Text));
    CoTedPanel->setText(Text);
    // Paints at once instead of waiting for the event loop, which a busy run may not reach for a
    // while.
    CoTedPanel->repaint();
}

void TPrubehAkt::Ukaz()
{
    if (!isVisible())
        show();
    raise();
}

void TPrubehAkt::Zavri()
{
    Close();
}

bool TPrubehAkt::Stopka() const
{
    return StopkaStisknuta;
}

void TPrubehAkt::Vysledky(const QString& Text)
{
    TXTVysledku->setText(Text);
}

void TPrubehAkt::Kurzy(int Pocet)
{
    TXTKursu->setText(QString::number(Pocet));
}

void TPrubehAkt::Zaznamy(int Pocet)
{
    TXTZaznamu->setText(QString::number(Pocet));
}

void TPrubehAkt::Zprava(const QString& Text)
{
    Zprava_->setText(Text);
}

void TPrubehAkt::PovolKompletni()
{
    // The permission is remembered even without a callback, but the button is enabled only if one
    // is set at this moment; assigning it later does not enable the button.
    muzeKompletni_ = true;
    BVelka->setEnabled(static_cast<bool>(KompletniAktualizace));
}

void TPrubehAkt::PridejKancelar(const QString& Text)
{
    SeznKancl->addItem(Text);
}

void TPrubehAkt::PridejSouteze(const QStringList& Nazvy)
{
    // Names already listed are skipped, also within one call: "A", "B", "A" adds two rows.
    for (const QString& n : Nazvy)
        if (Souteze->findItems(n, Qt::MatchExactly).isEmpty())
            Souteze->addItem(n);
}

void TPrubehAkt::PridejOdmitnute(const QStringList& Zaznamy)
{
    // Repeated records are kept and add up over calls: three and then two show a count of 5.
    Odmitnute->addItems(Zaznamy);
    ukazOdmitnute();
}

void TPrubehAkt::ukazOdmitnute()
{
    const int n = Odmitnute->count();
    LOdmitnute->setText(QStringLiteral("Odrzucone zapisy z datą spoza zakresu: %1").arg(n));
    LOdmitnute->setVisible(n > 0);
    Odmitnute->setVisible(n > 0);
}

void TPrubehAkt::Zpracuj()
{
    // Handlers of waiting clicks run inside this call, so StopkaStisknuta may have changed by the
    // time it returns.
    QCoreApplication::processEvents();
}
