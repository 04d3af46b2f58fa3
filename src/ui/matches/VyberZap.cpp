// The match restriction dialog.
#include "ui/matches/VyberZap.h"

#include "ui/FormRegistry.h"
#include "ui/common/Interv.h"
#include "ui/common/Kola.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/standings/StandingsWindows.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// 1 January 1900 and 2200 as day numbers.
constexpr double k1900 = 2;
// The pair k1900 and k2200 serves both as the limits of the date box and as its starting interval,
// so a fresh dialog spans the whole permitted range.
constexpr double k2200 = 109575;
}  // namespace

TVyberZapasu::TVyberZapasu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("VyberZapasu"));
    setCaption(QStringLiteral("Wybierz spotkanie"));
    setWindowFlags(Qt::Tool);
    auto* l = new QVBoxLayout(this);
    OmezeniDatumemBox = new TInterval(this);
    OmezeniDatumemBox->setObjectName(QStringLiteral("OmezeniDatumem"));
    OmezeniDatumemBox->setTitle(QStringLiteral("Ograniczenie daty"));
    OmezeniDatumemBox->setMinimum(k1900);
    OmezeniDatumemBox->setMaximum(k2200);
    OmezeniDatumemBox->setOdKdy(k1900);
    OmezeniDatumemBox->setDoKdy(k2200);
    // The full interval is filled in, but the restriction itself starts switched off; the round
    // box below is set up the same way with 0 to 555.
    OmezeniDatumemBox->setOmez(false);
    OmezeniKolBox = new TKola(this);
    OmezeniKolBox->setObjectName(QStringLiteral("OmezeniKol"));
    OmezeniKolBox->setTitle(QStringLiteral("Ograniczyć kolejki"));
    OmezeniKolBox->setMinimum(QStringLiteral("0"));
    OmezeniKolBox->setMaximum(QStringLiteral("555"));
    OmezeniKolBox->setOdKdy(QStringLiteral("0"));
    OmezeniKolBox->setDoKdy(QStringLiteral("555"));
    OmezeniKolBox->setOmez(false);
    // The boxes place their controls themselves: the layout keeps the size they made.
    OmezeniDatumemBox->setMinimumSize(OmezeniDatumemBox->size());
    OmezeniKolBox->setMinimumSize(OmezeniKolBox->size());
    l->addWidget(OmezeniDatumemBox);
    l->addWidget(OmezeniKolBox);
    auto* tlacitka = new QHBoxLayout;
    Konec = new QPushButton(QStringLiteral("&Zastosuj"), this);
    Konec->setObjectName(QStringLiteral("Konec"));
    Konec->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("&Zamknąć"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    tlacitka->addWidget(Konec);
    tlacitka->addWidget(BitBtn1);
    l->addLayout(tlacitka);
    connect(Konec, &QPushButton::clicked, this, [this] { KonecClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    setCancelButton(BitBtn1);
    FormCreate();
}

TVyberZapasu::~TVyberZapasu() { OdznacFormular(VyberZapasuFormNumber); }

// Hands the restriction to the window that Odkud names: 0 is the league table, 1 the match list,
// and any other value does nothing. The target reads the boxes itself, so no values are passed.
// When the target is missing or hidden, there is nothing to restrict and the dialog closes.
void TVyberZapasu::Aplikuj()
{
    if (Odkud == 0) {
        auto* tabulka = dynamic_cast<QWidget*>(PoradiTymuOkno);
        // PoradiTymuOkno is cast to QWidget because visibility belongs to the widget; a null
        // pointer gives a null cast and leads to Close().
        if (tabulka && tabulka->isVisible())
            PoradiTymuOkno->OmezZapasy();
        else
            Close();
    } else if (Odkud == 1) {
        QWidget* w = ExistingForm(SeznamZapasuFormNumber);
        auto* seznam = dynamic_cast<TSeznamZapasuOkno*>(w);
        if (seznam && w->isVisible())
            seznam->OmezZapasyVyber();
        else
            Close();
    }
}

void TVyberZapasu::FormShow()
{
    // Omez() is the on/off state the opener may have set; a box whose restriction is on is left as
    // it stands.
    if (!OmezeniDatumemBox->Omez())
        OmezeniDatumemBox->Skryj();
    if (!OmezeniKolBox->Omez())
        OmezeniKolBox->Skryj();
}

void TVyberZapasu::FormClose(TCloseAction& action)
{
    // Without this setting the action keeps the value it came in with, so the form and its chosen
    // limits can outlive the closing.
    if (Ses().Settings.UvolnitOkna)
        action = caFree;
}

void TVyberZapasu::KonecClick() { Aplikuj(); }

void TVyberZapasu::BitBtn1Click()
{
    // Both restrictions are switched off before Aplikuj(), so the target window refreshes without
    // limits; in the reverse order it would take over the old ones.
    OmezeniDatumemBox->setOmez(false);
    OmezeniKolBox->setOmez(false);
    Aplikuj();
    Close();
}

void RegisterVyberZapasuForm()
{
    RegisterFormFactory(VyberZapasuFormNumber, [] { return new TVyberZapasu; });
}
