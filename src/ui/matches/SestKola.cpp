/*
 * Draws the players chosen for one round on the pitch picture of the season's sport and opens the
 * editor that changes them. The opener sets Soutez, Kolo and Datum before showing the window,
 * because FormShow reads the line-up at once. The drawing runs twice: RozhodHrace first spreads
 * the players over the pitch, then their labels are replaced and the positions drawn again on a
 * new copy of the picture. After the editor closes, the same drawing runs again.
 */
#include "ui/matches/SestKola.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/DataVse.h"
#include "ui/matches/ESesKola.h"
#include "ui/matches/NejHraci.h"
#include "ui/matches/ZapasSestavy.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalResults.h"
#include "ui/teams/Hriste.h"
#include "store/Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

// ---- the window ------------------------------------------------------------------------------

TSestavaKola::TSestavaKola(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("SestavaKola"));
    setCaption(QStringLiteral("Skład kolejki"));
    auto* svisle = new QVBoxLayout(this);
    ObrHriste = new QLabel(this);
    ObrHriste->setObjectName(QStringLiteral("ObrHriste"));
    ObrHriste->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ObrHriste->setMinimumSize(300, 400);
    svisle->addWidget(ObrHriste, 1);
    Seznam = new QListWidget(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    Seznam->setVisible(false);
    auto* tlacitka = new QHBoxLayout;
    BWpis = new QPushButton(QStringLiteral("Wpisz"), this);
    BWpis->setObjectName(QStringLiteral("BWpis"));
    BWpis->setAutoDefault(false);
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    tlacitka->addStretch(1);
    tlacitka->addWidget(BWpis);
    tlacitka->addWidget(BOK);
    svisle->addLayout(tlacitka);
    connect(BWpis, &QPushButton::clicked, this, &TSestavaKola::WpisClick);
    // The window itself stores nothing, so OK can serve as the cancel button too.
    setButtonModalResult(BOK, mrOk);
    setCancelButton(BOK);
    FormCreate();
}

TSestavaKola::~TSestavaKola() = default;

void TSestavaKola::FormShow()
{
    Nacti();
}

void TSestavaKola::Nacti()
{
    setCaption(TitulekSestavyKola(Ses(), Soutez, Kolo));
    ZobrazSestavu();
}

void TSestavaKola::ZobrazSestavu()
{
    Seznam->clear();
    if (!Ses().Data)
        return;
    QList<TPolozkaSestavyKola> polozky;
    // A database error is shown and ends the drawing here: the hidden list is already empty, while
    // the label keeps what it showed before.
    try {
        polozky = NactiSestavuKola(Ses(), Soutez, Kolo, true);
    } catch (const zdb::DbError& e) {
        ShowMessage(e.message());
        return;
    }
    QStringList texty;
    QList<int> kody;
    for (const TPolozkaSestavyKola& p : polozky) {
        auto* item = new QListWidgetItem(p.Text, Seznam);
        item->setData(Qt::UserRole, p.Hrac);
        texty << p.Text;
        kody << p.Hrac;
    }
    // A fresh picture each time; a missing one leaves the picture empty.
    const int sport = CompetitionSport(Ses(), Soutez);
    const QString soubor = THriste::ObrazekSportu(sport);
    QPixmap obrazek;
    if (soubor.isEmpty() || !obrazek.load(soubor)) {
        ObrHriste->clear();
        return;
    }
    ObrHriste->setPixmap(obrazek);
    THriste hriste;
    RozhodHrace(hriste, ObrHriste, texty, kody, true, true, true, sport);
    // The picture again, each player with his count.
    bool popsano = false;
    for (const TPolozkaSestavyKola& p : polozky) {
        // Players without a code, or without a position on the pitch, keep no label of their own
        // and are passed over.
        TPoziceHrace* poz = p.Hrac > 0 ? hriste.VratPozici(p.Hrac) : nullptr;
        if (!poz)
            continue;
        const qsizetype zavorka = p.Text.lastIndexOf(QLatin1Char('('));
        // The label joins the name from VratHrace with the item's text from its last bracket on,
        // so an item ending in "(3)" gives the name followed by "(3)".
        poz->Popisek = Ses().Data->VratHrace(p.Hrac, false) + p.Text.mid(zavorka);
        popsano = true;
    }
    if (popsano) {
        // Setting the picture again discards whatever the label showed until now, so the new
        // labels do not land over older ones.
        ObrHriste->setPixmap(obrazek);
        hriste.ZobrazPozice(ObrHriste, true, sport);
    }
}

void TSestavaKola::WpisClick()
{
    auto editor = NoveOkno<TESestavaKola>(ESestavaKolaFormNumber);
    editor->Soutez = Soutez;
    editor->Kolo = Kolo;
    editor->Datum = Datum;
    editor->ShowModal();
    // The editor is destroyed before the line-up is read again.
    editor.reset();
    ZobrazSestavu();
}

void UkazSestavuKola(int Soutez, int Kolo, double Datum)
{
    auto okno = NoveOkno<TSestavaKola>(SestavaKolaFormNumber);
    okno->Soutez = Soutez;
    okno->Kolo = Kolo;
    okno->Datum = Datum;
    okno->ShowModal();
}

void RegisterSestavaKolaForms()
{
    RegisterFormFactory(SestavaKolaFormNumber, [] { return new TSestavaKola; });
    RegisterFormFactory(ESestavaKolaFormNumber, [] { return new TESestavaKola; });
    RegisterFormFactory(NejlepsiHraciFormNumber, [] { return new TNejlepsiHraci; });
}
