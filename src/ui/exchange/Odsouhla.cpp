/*
 * Reads the header of the pack named in Soubor, shows its competitions and dates, and passes the
 * user's choices on to the pack window. OdsouhlasRozpakovani does the reading and tells through
 * MuzuRozp whether the unpack may go on; TlRozpClick then copies the choices and closes with mrOk.
 * FormShow runs the reading for the visible dialog, while RychlePotvrzeni runs both steps in a
 * row. Soubor must be set before either of them. Some results go to the session instead of the
 * form: OmezeniDat and PouzitF in the TStavRozpakovani cache, and DatDoAkt in the data.
 */
#include "ui/exchange/Odsouhla.h"

#include "domain/exchange/Odsouhla.h"
#include "domain/exchange/Pakovani.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/exchange/FiltrRozp.h"
#include "ui/exchange/Pakovani.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Builds a group of two radio buttons and returns the box, handing the buttons back through the
// reference parameters. The first one is checked, so the order of the arguments decides the
// default: keep for Zapasy, overwrite for Kurzy and Sestavy. Sharing the box as parent makes the
// two exclude each other.
QGroupBox* volba(QWidget* parent, const char* name, const QString& title, QRadioButton*& prvni, const QString& t1,
                 QRadioButton*& druhy, const QString& t2)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QString::fromLatin1(name));
    auto* l = new QVBoxLayout(g);
    prvni = new QRadioButton(t1, g);
    druhy = new QRadioButton(t2, g);
    prvni->setChecked(true);
    l->addWidget(prvni);
    l->addWidget(druhy);
    return g;
}

}  // namespace

TOdsouhlasRozp::TOdsouhlasRozp(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("OdsouhlasRozp"));
    setCaption(QStringLiteral("Lista dyscyplin w pliku pakowanym"));
    HelpContext = 32;
    resize(520, 480);
    auto* l = new QVBoxLayout(this);
    LabSoubor = new QLabel(QStringLiteral("Soubor : "), this);
    LabSoubor->setObjectName(QStringLiteral("LabSoubor"));
    LabSoubor->setFrameShape(QFrame::Panel);
    LabSoubor->setFrameShadow(QFrame::Sunken);
    l->addWidget(LabSoubor);
    Souteze = new QListWidget(this);
    Souteze->setObjectName(QStringLiteral("Souteze"));
    Souteze->setSortingEnabled(true);
    l->addWidget(Souteze, 1);
    auto* data = new QHBoxLayout;
    Omezit = new QLabel(this);
    Omezit->setObjectName(QStringLiteral("Omezit"));
    OdD = new QLabel(this);
    OdD->setObjectName(QStringLiteral("OdD"));
    DoD = new QLabel(this);
    DoD->setObjectName(QStringLiteral("DoD"));
    data->addWidget(Omezit);
    data->addWidget(OdD);
    data->addWidget(DoD);
    data->addStretch(1);
    l->addLayout(data);
    auto* volby = new QHBoxLayout;
    Zapasy = volba(this, "Zapasy", QStringLiteral("Twoje typy"), ZapasyNechat, QStringLiteral("Zostawić"), ZapasyPrepsat,
                   QStringLiteral("Przepisać"));
    Kurzy = volba(this, "Kurzy", QStringLiteral("Twoje kursy"), KurzyPrepsat, QStringLiteral("Przepisać"), KurzyNechat,
                  QStringLiteral("Zostawić"));
    Sestavy = volba(this, "Sestavy", QStringLiteral("Twoje zestawienia"), SestavyPrepsat, QStringLiteral("Przepisać"),
                    SestavyNechat, QStringLiteral("Zostawić"));
    // With these groups hidden the user can't change their defaults, so TlRozpClick passes
    // NechatKurzy and NechatSestavy as false unless code checks the other button.
    Kurzy->hide();
    Sestavy->hide();
    volby->addWidget(Zapasy);
    volby->addWidget(Kurzy);
    volby->addWidget(Sestavy);
    auto* zaskrt = new QVBoxLayout;
    VseNove = new QCheckBox(QStringLiteral("Wszystko nowe"), this);
    VseNove->setObjectName(QStringLiteral("VseNove"));
    Rychle = new QCheckBox(QStringLiteral("Szybka aktualizacja"), this);
    Rychle->setObjectName(QStringLiteral("Rychle"));
    PouzitFiltr = new QCheckBox(QStringLiteral("Użyj filtr"), this);
    PouzitFiltr->setObjectName(QStringLiteral("PouzitFiltr"));
    Button1 = new QPushButton(QStringLiteral("Filtr"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    zaskrt->addWidget(VseNove);
    zaskrt->addWidget(Rychle);
    auto* filtr = new QHBoxLayout;
    filtr->addWidget(PouzitFiltr);
    filtr->addWidget(Button1);
    zaskrt->addLayout(filtr);
    volby->addLayout(zaskrt);
    volby->addStretch(1);
    l->addLayout(volby);
    auto* dole = new QHBoxLayout;
    TlRozp = new QPushButton(QStringLiteral("&Rozpakuj"), this);
    TlRozp->setObjectName(QStringLiteral("TlRozp"));
    Nech = new QPushButton(QStringLiteral("&Zostawić"), this);
    Nech->setObjectName(QStringLiteral("Nech"));
    BitBtn2 = new QPushButton(QStringLiteral("&Pomoc"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    dole->addStretch(1);
    dole->addWidget(TlRozp);
    dole->addWidget(Nech);
    dole->addWidget(BitBtn2);
    l->addLayout(dole);

    setButtonModalResult(Nech, mrAbort);
    setCancelButton(Nech);
    connect(TlRozp, &QPushButton::clicked, this, &TOdsouhlasRozp::TlRozpClick);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { zui::requestHelp(HelpContext); });
    // The clicked signal comes from the user's action and not from setChecked, so loading the box
    // from the settings doesn't write them back.
    connect(Rychle, &QCheckBox::clicked, this, [](bool on) { Ses().Settings.RychlaAktualizace = on; });
    connect(Button1, &QPushButton::clicked, this, [] {
        auto* f = EnsureFormAs<TFiltrRozpakovani>(FiltrRozpakovaniFormNumber);
        if (!f)
            return;
        // The filter dialog lives for one showing. OdznacFormular gets its number before the
        // delete, while the object still exists.
        f->ShowModal();
        OdznacFormular(FiltrRozpakovaniFormNumber);
        delete f;
    });
    // This is checked once, at creation, so the filter form's factory has to be registered before
    // this dialog is made.
    Button1->setEnabled(FormFactoryRegistered(FiltrRozpakovaniFormNumber));
    // Creation.
    VseNove->setChecked(Ses().Settings.VseNove);
    // A starting value only; FormShow and FormActivate replace it with the stored
    // RychlaAktualizace.
    Rychle->setChecked(true);
    FormCreate();
}

void TOdsouhlasRozp::FormShow()
{
    PouzitFiltr->setChecked(Ses().Cache<TStavRozpakovani>().PouzitF);
    Rychle->setChecked(Ses().Settings.RychlaAktualizace);
    if (!OdsouhlasRozpakovani())
        MessageDlg(Chyba, mtError, {mbOK});
}

void TOdsouhlasRozp::FormActivate()
{
    Rychle->setChecked(Ses().Settings.RychlaAktualizace);
}

// Resets the dialog, reads the pack's header and settles how far the unpack may replace existing
// data. MuzuRozp is false from the start and becomes true only after the header was read, so an
// early return leaves the unpack blocked. Without an open database the names are shown without the
// lookup in S.Data and DatDoAkt isn't set.
bool TOdsouhlasRozp::OdsouhlasRozpakovani()
{
    Session& S = Ses();
    // A tendot.dat left in the pack folder is removed before the new pack is looked at; the search
    // ignores the case of the name.
    const QString tendot = ztext::findFileCaseInsensitive(S.Folders.Pack, QStringLiteral("tendot.dat"));
    if (!tendot.isEmpty())
        QFile::remove(tendot);
    OdD->clear();
    DoD->clear();
    Omezit->clear();
    MuzuRozp = false;
    Chyba.clear();
    TlRozp->setEnabled(true);
    LabSoubor->setText(QStringLiteral("Soubor : ") + Soubor);
    Souteze->clear();
    TPakHlavicka h;
    if (!CtiHlavickuPaku(Soubor, h, Chyba)) {
        TlRozp->setEnabled(false);
        return false;
    }
    JsouTamHraci = h.JsouTamHraci();
    for (const QString& n : h.Nazvy) {
        const QString t = S.Data ? S.Data->VratSoutTedJaz(n) : n;
        Souteze->addItem(TranslateNameFromFile(S, t));
    }
    OdDat = h.OdDat;
    DoDat = h.DoDat;
    MuzuRozp = true;
    ZacatekSouboru = h.ZacatekSouboru;
    TStavRozpakovani& stav = S.Cache<TStavRozpakovani>();
    // OmezeniDat set to true means that the unpack works within dates and does not clear
    // competitions first. A pack with a date range sets it here and needs no question.
    stav.OmezeniDat = h.Omezeno();
    if (h.Omezeno()) {
        Omezit->setText(QStringLiteral("Zápasy jsou z období"));
        OdD->setText(ztext::formatDate(OdDat));
        DoD->setText(ztext::formatDate(DoDat));
        if (S.Data)
            S.Data->DatDoAkt = DoDat;
        return true;
    }
    Omezit->setText(QStringLiteral("Datum není omezen"));
    // A pack without a range has no end date to take over, so today's day number stands in for it.
    if (S.Data)
        S.Data->DatDoAkt = ztext::toDayNumber(ztext::clockNow().date());
    // Only the file name counts, not its folder, and case doesn't matter: "players1.dat" matches.
    // Such a pack is treated as restricted without asking.
    if (QFileInfo(Soubor).fileName().toUpper().contains(QLatin1String("PLAYERS"))) {
        stav.OmezeniDat = true;
    } else {
        const int odpoved = MessageDlg(
            QStringLiteral("V souboru jsou uloženy VŠECHNY zápasy ze soutěží.\nChcete, aby se každá soutěž vždy nejprve "
                           "vymazala a poté znovu kompletně načetla ?\n(Tím se odstraní chybně zadané zápasy v soutěži, "
                           "současně ale přijdete o své TIPY a poznámky zadané k zápasům.)"),
            mtConfirmation, {mbNo, mbOK});
        // Clearing each competition before loading needs an explicit OK. "No", or any other way
        // out of the question, keeps the existing matches.
        stav.OmezeniDat = odpoved != mrOk;
    }
    return true;
}

bool TOdsouhlasRozp::MuzeRozbalit() const
{
    return TlRozp->isEnabled() && MuzuRozp;
}

void TOdsouhlasRozp::TlRozpClick()
{
    // Guards direct calls as well as the button: without a header that was read nothing is handed
    // over and the dialog stays open.
    if (!MuzuRozp)
        return;
    Session& S = Ses();
    S.Cache<TStavRozpakovani>().PouzitF = PouzitFiltr->isChecked();
    S.Settings.VseNove = VseNove->isChecked();
    // EnsureFormAs is used because the pack window may not exist yet; its fields have to hold the
    // choices before mrOk lets the caller go on.
    if (auto* pak = EnsureFormAs<TPakovaniS>(PakovaniFormNumber)) {
        pak->PridatVseNove = VseNove->isChecked();
        pak->NechatZapasy = ZapasyNechat->isChecked();
        pak->NechatKurzy = KurzyNechat->isChecked();
        pak->NechatSestavy = SestavyNechat->isChecked();
        pak->IHrace->setVisible(JsouTamHraci);
    }
    setModalResult(mrOk);
}

// Does the work of the dialog without showing it. A true PridatVseNove ticks VseNove, but false
// doesn't untick it, so the value loaded from the settings stays. A failed read returns false with
// the message in Chyba and displays nothing. A pack without a date range can still bring up the
// question about clearing competitions.
bool TOdsouhlasRozp::RychlePotvrzeni(bool PridatVseNove)
{
    if (PridatVseNove)
        VseNove->setChecked(true);
    if (!OdsouhlasRozpakovani())
        return false;
    if (!MuzeRozbalit())
        return false;
    TlRozpClick();
    return true;
}

void RegisterOdsouhlasRozp()
{
    RegisterFormFactory(OdsouhlasRozpFormNumber, [] { return new TOdsouhlasRozp; });
}
