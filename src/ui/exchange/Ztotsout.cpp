/*
 * Lets the user match one incoming object with an existing one from a list. The caller sets
 * CoDelam, Napis and the codes; showing the window then fills the list through NaplnSeznam, and
 * the modal result tells how it ended, with VratKod and VratN valid after mrOk. For a grouping's
 * member the list can switch for a while to the sport's groupings, and the choice there changes
 * KodSeskupeni and fills the list anew. naplneno_ keeps FormActivate from filling a list that
 * FormShow has already filled.
 */
#include "ui/exchange/Ztotsout.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/exchange/Pakovani.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TVyberSoutez::TVyberSoutez(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("VyberSoutez"));
    setCaption(QStringLiteral("Utożsamiene rozgrywki"));
    HelpContext = 52;
    resize(460, 420);
    auto* l = new QVBoxLayout(this);
    Textik = new QLabel(this);
    Textik->setObjectName(QStringLiteral("Textik"));
    Textik->setWordWrap(true);
    l->addWidget(Textik);
    Soutez = new QLabel(this);
    Soutez->setObjectName(QStringLiteral("Soutez"));
    QFont f = Soutez->font();
    f.setBold(true);
    Soutez->setFont(f);
    l->addWidget(Soutez);
    SZtotSout = new QListWidget(this);
    SZtotSout->setObjectName(QStringLiteral("SZtotSout"));
    l->addWidget(SZtotSout, 1);
    auto* sesk = new QHBoxLayout;
    JineSesk = new QPushButton(QStringLiteral("Inne zestawienie"), this);
    JineSesk->setObjectName(QStringLiteral("JineSesk"));
    TotoSesk = new QPushButton(QStringLiteral("To zestawienie"), this);
    TotoSesk->setObjectName(QStringLiteral("TotoSesk"));
    Opravit = new QPushButton(QStringLiteral("Opravit"), this);
    Opravit->setObjectName(QStringLiteral("Opravit"));
    sesk->addWidget(JineSesk);
    sesk->addWidget(TotoSesk);
    sesk->addWidget(Opravit);
    sesk->addStretch(1);
    l->addLayout(sesk);
    auto* dole = new QHBoxLayout;
    Ztot = new QPushButton(QStringLiteral("&Utożsamić"), this);
    Ztot->setObjectName(QStringLiteral("Ztot"));
    Pridat = new QPushButton(QStringLiteral("&Dodaj"), this);
    Pridat->setObjectName(QStringLiteral("Pridat"));
    Nerozp = new QPushButton(QStringLiteral("&Nierozpakować"), this);
    Nerozp->setObjectName(QStringLiteral("Nerozp"));
    BitBtn2 = new QPushButton(QStringLiteral("Pomoc"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    dole->addStretch(1);
    for (QPushButton* b : {Ztot, Pridat, Nerozp, BitBtn2})
        dole->addWidget(b);
    l->addLayout(dole);

    // Pridat and Nerozp close the dialog by their result alone. Ztot has none set here, because
    // ZtotClick must first store the code and name.
    setButtonModalResult(Pridat, mrRetry);
    setButtonModalResult(Nerozp, mrAbort);
    setCancelButton(Nerozp);
    connect(Ztot, &QPushButton::clicked, this, &TVyberSoutez::ZtotClick);
    connect(JineSesk, &QPushButton::clicked, this, &TVyberSoutez::JineSeskClick);
    connect(TotoSesk, &QPushButton::clicked, this, &TVyberSoutez::TotoSeskClick);
    connect(Opravit, &QPushButton::clicked, this, &TVyberSoutez::OpravitClick);
    connect(BitBtn2, &QPushButton::clicked, this, [] { zui::requestHelp(52); });
    connect(SZtotSout, &QListWidget::currentRowChanged, this, [this] { obnovZtot(); });
    // A double click stands for Ztot, so it does nothing while the list shows groupings and Ztot
    // is disabled.
    connect(SZtotSout, &QListWidget::itemDoubleClicked, this, [this] {
        if (Ztot->isEnabled() && Ztot->isVisible())
            ZtotClick();
    });
    FormCreate();
}

void TVyberSoutez::FormShow()
{
    naplneno_ = false;
    if (!Ses().Run.Closing)
        NaplnSeznam();
}

// Fills the list if it is not filled yet; otherwise returning to the window keeps the chosen row.
void TVyberSoutez::FormActivate()
{
    if (!naplneno_ && !Ses().Run.Closing)
        NaplnSeznam();
}

// Hides the window instead of freeing it, so VratKod and VratN can still be read after closing.
void TVyberSoutez::FormClose(TCloseAction& action)
{
    naplneno_ = false;
    action = caHide;
}

// While TotoSesk is visible the rows are groupings, not members, so none of them may be returned
// as the identified object.
void TVyberSoutez::obnovZtot()
{
    // Nothing chosen: nothing to identify with.
    Ztot->setEnabled(!TotoSesk->isVisible() && SZtotSout->currentRow() >= 0);
    Opravit->setEnabled(SZtotSout->currentRow() >= 0);
}

// Also the way back from the list of groupings: it resets the cursor and the buttons first, then
// reads the objects for the current KodSeskupeni.
void TVyberSoutez::NaplnSeznam()
{
    SetDefaultCursor();
    Soutez->setText(Napis);
    JineSesk->hide();
    TotoSesk->hide();
    Opravit->hide();
    if (CoDelam == DelTymSeskupeni) {
        JineSesk->show();
        Opravit->show();
    }
    const TTextyZtotozneni t = TextyZtotozneni(CoDelam);
    setCaption(t.Nadpis);
    Textik->setText(t.Vyzva);
    TZadaniZtot z;
    z.CoDelam = CoDelam;
    z.KSport = KSport;
    z.Sezona = Sezona;
    z.KodSeskupeni = KodSeskupeni;
    // The league code is taken from the unpacking window if that exists; no window is created for
    // it.
    if (auto* pak = ExistingFormAs<TPakovaniS>(PakovaniFormNumber))
        z.NovyKodLigy = pak->NovyKodLigy;
    SZtotSout->clear();
    QStringList nazvy;
    for (const TPolozkaZtot& p : SeznamZtotozneni(Ses().Data->DBZon, z)) {
        auto* item = new QListWidgetItem(p.Nazev, SZtotSout);
        item->setData(Qt::UserRole, p.Kod);
        nazvy << p.Nazev;
    }
    Napis = Napis.toUpper();
    SZtotSout->setCurrentRow(PredvybranyRadek(nazvy, Napis));
    naplneno_ = true;
    obnovZtot();
}

void TVyberSoutez::ZtotClick()
{
    QListWidgetItem* item = SZtotSout->currentItem();
    if (!item)
        return;
    VratKod = item->data(Qt::UserRole).toInt();
    VratN = item->text().left(50);
    // The wait cursor stays on after closing; the next NaplnSeznam sets it back.
    SetWaitCursor();
    setModalResult(mrOk);
}

// Switches the list to the sport's groupings. These rows carry no code, only text, so Pridat and
// Nerozp are disabled here and Ztot by obnovZtot until TotoSesk is pressed.
void TVyberSoutez::JineSeskClick()
{
    JineSesk->hide();
    Opravit->hide();
    Pridat->setEnabled(false);
    Nerozp->setEnabled(false);
    TotoSesk->show();
    Textik->setText(QStringLiteral("Vyberte seskupení, ze kterého chcete vzít tým"));
    Soutez->setText(Napis);
    SZtotSout->clear();
    SZtotSout->addItems(SeskupeniSportu(Ses().Data->DBZon, KSport));
    obnovZtot();
}

// Takes the chosen grouping and returns to its members. With no row chosen, or no code above 0
// found, KodSeskupeni stays and the previous grouping is listed again. The row's text must be read
// before NaplnSeznam clears the list.
void TVyberSoutez::TotoSeskClick()
{
    QListWidgetItem* item = SZtotSout->currentItem();
    TotoSesk->hide();
    Pridat->setEnabled(true);
    Nerozp->setEnabled(true);
    if (item) {
        const int kod = KodSeskupeniSportu(Ses().Data->DBZon, KSport, item->text());
        if (kod > 0)
            KodSeskupeni = kod;
    }
    NaplnSeznam();
}

void TVyberSoutez::OpravitClick()
{
    QListWidgetItem* item = SZtotSout->currentItem();
    if (!item)
        return;
    const QString vybrany = item->text();
    const QString novy = Soutez->text();
    if (MessageDlg(QStringLiteral("Opravdu chcete místo \"") + vybrany + QStringLiteral("\" používat \"") + novy
                       + QStringLiteral("\" ?"),
                   mtConfirmation, {mbYes, mbNo})
        != mrYes)
        return;  // the dialog stays: the user still identifies, adds or stops
    // A result of 0 leaves the dialog open with nothing returned; otherwise the corrected member
    // counts as the identified one.
    const int kod = OpravClenaSeskupeni(*Ses().Data, KodSeskupeni, vybrany, novy);
    if (kod == 0)
        return;
    SetWaitCursor();
    VratKod = kod;
    VratN = novy.left(50);
    setModalResult(mrOk);
}

void RegisterVyberSoutez()
{
    RegisterFormFactory(VyberSoutezFormNumber, [] { return new TVyberSoutez; });
}
