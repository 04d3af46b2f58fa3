/*
 * Lets the user choose competitions and ladders from a pack, or from the local data when packing,
 * and runs the chosen operation. Aktivuj fills the criteria once and calls Vypis, which lists the
 * available items; Presun moves them between the two lists, and SpakujClick passes the chosen ones
 * to the run. SpustRozpakovani performs the unpack with two helpers, one that asks the questions
 * and one that shows progress. The run processes events, so the window stays usable meanwhile:
 * Bezim keeps out a second run, and Prerusit carries the request to stop. The pack's tables live
 * in the session and are released on closing or at the end of the run.
 */
#include "ui/exchange/Pakovani.h"

#include "domain/exchange/DataPak.h"
#include "domain/exchange/FiltrRozp.h"
#include "domain/exchange/PakovaniRozbal.h"
#include "domain/exchange/PakovaniRozbalZebr.h"
#include "domain/exchange/PakovaniTen.h"
#include "platform/db/Error.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/Interv.h"
#include "ui/common/Prubeh.h"
#include "ui/exchange/ExchangeWindows.h"
#include "ui/exchange/PakDotaz.h"
#include "ui/exchange/Ztotsout.h"
#include "store/Changes.h"
#include "store/DataVse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Seasons and ladders are told apart by this flag, kept next to the code in Qt::UserRole; the code
// alone doesn't say which kind an entry is.
constexpr int RoleZebricek = Qt::UserRole + 1;

// An entry of the two lists: a pack's ladders stand after its seasons.
class TPolozkaListu final : public QListWidgetItem {
public:
    explicit TPolozkaListu(const TPolozkaSeznamu& p) : QListWidgetItem(p.Text)
    {
        setData(Qt::UserRole, p.Kod);
        setData(RoleZebricek, p.Zebricek);
    }
    // Entries of the same kind are compared by text. Otherwise the result is the other entry's
    // flag: a season against a ladder gives true and comes first, a ladder against a season gives
    // false.
    bool operator<(const QListWidgetItem& o) const override
    {
        const bool ja = data(RoleZebricek).toBool(), on = o.data(RoleZebricek).toBool();
        return ja != on ? on : QListWidgetItem::operator<(o);
    }
};

}  // namespace

TPakovaniS::TPakovaniS(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("PakovaniS"));
    setCaption(QStringLiteral("Rozpakování soutěží"));
    HelpContext = 53;
    resize(760, 520);
    auto* l = new QVBoxLayout(this);

    auto* volby = new QHBoxLayout;
    volby->addWidget(new QLabel(QStringLiteral("Sport:"), this));
    CBSport = new QComboBox(this);
    CBSport->setObjectName(QStringLiteral("CBSport"));
    CBSport->setMinimumWidth(160);
    volby->addWidget(CBSport);
    volby->addSpacing(12);
    volby->addWidget(new QLabel(QStringLiteral("Roky od"), this));
    OdRoku = new QSpinBox(this);
    OdRoku->setObjectName(QStringLiteral("OdRoku"));
    OdRoku->setRange(1800, 2200);
    volby->addWidget(OdRoku);
    volby->addWidget(new QLabel(QStringLiteral("do"), this));
    DoRoku = new QSpinBox(this);
    DoRoku->setObjectName(QStringLiteral("DoRoku"));
    DoRoku->setRange(1800, 2200);
    volby->addWidget(DoRoku);
    volby->addSpacing(12);
    Interval = new TInterval(this);
    Interval->setObjectName(QStringLiteral("Interval"));
    Interval->setFixedSize(Interval->size());  // the box places its controls itself
    volby->addWidget(Interval);
    volby->addStretch(1);
    l->addLayout(volby);

    auto* seznamy = new QGridLayout;
    LDost = new QLabel(this);
    LDost->setObjectName(QStringLiteral("LDost"));
    LVybr = new QLabel(this);
    LVybr->setObjectName(QStringLiteral("LVybr"));
    DostSout = new QListWidget(this);
    DostSout->setObjectName(QStringLiteral("DostSout"));
    VybrSout = new QListWidget(this);
    VybrSout->setObjectName(QStringLiteral("VybrSout"));
    for (QListWidget* w : {DostSout, VybrSout}) {
        w->setSortingEnabled(true);
        w->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    auto* tlacitka = new QVBoxLayout;
    tlacitka->addStretch(1);
    // Takes the member pointer by reference, so one helper creates and stores all four buttons
    // between the lists.
    const auto presun = [this, tlacitka](QPushButton*& b, const char* name, const char* text) {
        b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedWidth(44);
        tlacitka->addWidget(b);
    };
    presun(BPridej, "BPridej", ">");
    presun(BPridejVse, "BPridejVse", ">>");
    presun(BOdeber, "BOdeber", "<");
    presun(BOdeberVse, "BOdeberVse", "<<");
    tlacitka->addStretch(1);
    seznamy->addWidget(LDost, 0, 0);
    seznamy->addWidget(LVybr, 0, 2);
    seznamy->addWidget(DostSout, 1, 0);
    seznamy->addLayout(tlacitka, 1, 1);
    seznamy->addWidget(VybrSout, 1, 2);
    l->addLayout(seznamy, 1);

    auto* moznosti = new QHBoxLayout;
    IHrace = new QCheckBox(QStringLiteral("Střelci a sestavy"), this);
    IHrace->setObjectName(QStringLiteral("IHrace"));
    CBZebricky = new QCheckBox(QStringLiteral("Žebříčky"), this);
    CBZebricky->setObjectName(QStringLiteral("CBZebricky"));
    moznosti->addWidget(IHrace);
    moznosti->addWidget(CBZebricky);
    moznosti->addStretch(1);
    l->addLayout(moznosti);

    InfoPakovani = new QWidget(this);
    InfoPakovani->setObjectName(QStringLiteral("InfoPakovani"));
    auto* info = new QHBoxLayout(InfoPakovani);
    info->setContentsMargins(0, 0, 0, 0);
    LInfo = new QLabel(InfoPakovani);
    Prubeh = new QProgressBar(InfoPakovani);
    Tlacitko = new QPushButton(QStringLiteral("Zastavit"), InfoPakovani);
    Tlacitko->setObjectName(QStringLiteral("Tlacitko"));
    info->addWidget(LInfo, 1);
    info->addWidget(Prubeh, 2);
    info->addWidget(Tlacitko);
    l->addWidget(InfoPakovani);

    auto* dole = new QHBoxLayout;
    Spakuj = new QPushButton(QStringLiteral("Rozpakovat"), this);
    Spakuj->setObjectName(QStringLiteral("Spakuj"));
    BPomoc = new QPushButton(QStringLiteral("&Pomoc"), this);
    BPomoc->setObjectName(QStringLiteral("BPomoc"));
    BZpet = new QPushButton(QStringLiteral("Zpět"), this);
    BZpet->setObjectName(QStringLiteral("BZpet"));
    dole->addStretch(1);
    dole->addWidget(Spakuj);
    dole->addWidget(BPomoc);
    dole->addWidget(BZpet);
    l->addLayout(dole);

    connect(BPridej, &QPushButton::clicked, this, &TPakovaniS::PridejClick);
    connect(BPridejVse, &QPushButton::clicked, this, &TPakovaniS::PridejVseClick);
    connect(BOdeber, &QPushButton::clicked, this, &TPakovaniS::OdeberClick);
    connect(BOdeberVse, &QPushButton::clicked, this, &TPakovaniS::OdeberVseClick);
    // Drops the rest of the selection first, so that a double click moves the clicked entry alone.
    connect(DostSout, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        DostSout->clearSelection();
        item->setSelected(true);
        PridejClick();
    });
    connect(Spakuj, &QPushButton::clicked, this, &TPakovaniS::SpakujClick);
    connect(Tlacitko, &QPushButton::clicked, this, &TPakovaniS::TlacitkoClick);
    connect(BPomoc, &QPushButton::clicked, this, [this] { zui::requestHelp(HelpContext); });
    connect(BZpet, &QPushButton::clicked, this, &TPakovaniS::Close);
    // Only a click by the user writes the setting; the setChecked calls in FormShow and
    // FormActivate don't raise this signal.
    connect(IHrace, &QCheckBox::clicked, this, [](bool on) { Ses().Settings.AktHrace = on; });
    // Filling the box in Aktivuj changes its index several times; plnim_ holds back a listing for
    // each of them.
    connect(CBSport, &QComboBox::currentIndexChanged, this, [this] {
        if (!plnim_)
            Vypis();
    });
    // The years are listed anew when editing ends, not with each digit typed. The flag zmenaRoku_
    // also keeps editingFinished from listing again when the field was merely left without a
    // change.
    for (QSpinBox* s : {OdRoku, DoRoku}) {
        connect(s, &QSpinBox::valueChanged, this, [this] { zmenaRoku_ = !plnim_; });
        connect(s, &QSpinBox::editingFinished, this, [this] {
            if (zmenaRoku_) {
                zmenaRoku_ = false;
                Vypis();
            }
        });
    }
    Interval->OnChange = [this](TInterval*) {
        if (!plnim_)
            Vypis();
    };

    // Creation.
    BehRozpakovani = [](TPakovaniS& w, const QList<TPolozkaSeznamu>& v) { w.SpustRozpakovani(v); };
    // The two operations are held as replaceable callbacks. ObnovTlacitka enables the button only
    // when the one for the current mode is set.
    BehZapakovani = [](TPakovaniS& w, const QList<TPolozkaSeznamu>& v) { w.SpustZapakovani(v); };
    SeznKancl = SeznamKancelari(Ses());
    // One minute as a fraction of a day, about 0.00069, matching the dates kept as day numbers.
    Rozdil = 1.0 / (24 * 60);
    // Taken once at creation, so it doesn't follow the clock; 14:05 gives "14_05".
    TedCas = ztext::clockNow().toString(QStringLiteral("hh_mm"));
    InfoPakovani->hide();
    FormCreate();
}

TPakovaniS::~TPakovaniS() = default;

// The tables belong to the session's cache and not to the window, so hiding or deleting the window
// doesn't release them by itself.
TDataPakovani& TPakovaniS::Data()
{
    return Ses().Cache<TDataPakovani>();
}

// Zapakovat has to be set before the window is shown, because the caption, the button's text and
// the ladder box are chosen from it here. The lists are not filled at this point; that is left to
// Aktivuj.
void TPakovaniS::FormShow()
{
    IHrace->setChecked(Ses().Settings.AktHrace);
    InfoPakovani->hide();
    Bezim = MuzuNove = STip = false;
    if (Zapakovat) {
        setCaption(QStringLiteral("Pakování soutěží"));
        Spakuj->setText(QStringLiteral("Spakovat"));
        CBZebricky->show();
        CBZebricky->setChecked(false);
    } else {
        setCaption(QStringLiteral("Rozpakování soutěží"));
        Spakuj->setText(QStringLiteral("Rozpakovat"));
        CBZebricky->hide();
    }
    ObnovTlacitka();
}

void TPakovaniS::FormActivate()
{
    IHrace->setChecked(Ses().Settings.AktHrace);
    // MamActivate has to be true for the lists to be filled on activation; otherwise the window
    // merely refreshes the player box.
    if (MamActivate)
        Aktivuj();
}

void TPakovaniS::FormClose(TCloseAction& action)
{
    if (Ses().Data) {
        Ses().Data->TabRozp.flush();
        Ses().Data->TabHraciX.close();
    }
    // The callback is optional, and calling an empty one would throw.
    if (SluzbaAktualizaci.VyprazdniChciNacist)
        SluzbaAktualizaci.VyprazdniChciNacist();
    Ses().Choice.MeloByBytCt1 = -1;
    Ses().Choice.MeloByBytCt2 = -1;
    TStavRozpakovani& stav = Ses().Cache<TStavRozpakovani>();
    // The new competitions collected for this window go into the selection made by Vyber, so they
    // must not carry over to the next opening.
    stav.NoveSout.clear();
    // The pack's tables served this window: they go with it (a run still going lets them go
    // when it ends).
    if (Bezim)
        Data().ZavriTab();
    else
        Data().UvolniPak();
    // The window is hidden and not destroyed: a run may still be on the stack, and it uses the
    // window's members until its end.
    action = caHide;
}

void TPakovaniS::Aktivuj()
{
    // Activation also comes back when a question closes in the middle of a run. Going on then
    // would close the pack's tables while the run still reads them.
    if (Ses().Run.Closing || Bezim || UkazujuZrusit)
        return;
    Data().ZavriTab();
    VybrSout->clear();
    // Done on the first activation only, so that criteria set by the user survive later ones.
    // Poprve has to be set again to have the sports read from another pack.
    if (Poprve) {
        plnim_ = true;
        const int rok = ztext::clockNow().date().year();
        // In 2024 the years become 2022 to 2025.
        DoRoku->setValue(rok + 1);
        OdRoku->setValue(rok - 2);
        CBSport->clear();
        const QList<TPolozkaSeznamu> sporty = Zapakovat ? MistniSporty(Ses()) : SportyPaku(Ses(), Data());
        for (const TPolozkaSeznamu& s : sporty)
            CBSport->addItem(s.Text, s.Kod);
        // Code 0 stands for all sports. The entry is added last and then selected, which is why
        // the index is the count less one.
        CBSport->addItem(QStringLiteral("- Všechny -"), 0);
        CBSport->setCurrentIndex(CBSport->count() - 1);
        Interval->setMinimum(ztext::encodeDate(1880, 1, 1));
        Interval->setMaximum(ztext::encodeDate(2200, 1, 1));
        const double dnes = ztext::toDayNumber(ztext::clockNow().date());
        // The last seven days are only prepared here; the restriction itself stays off until the
        // user turns it on.
        Interval->setOdKdy(dnes - 7);
        Interval->setDoKdy(dnes);
        Interval->setOmez(false);
        plnim_ = false;
        zmenaRoku_ = false;
    }
    Poprve = false;
    // A single listing replaces those held back by plnim_ while the controls were being filled.
    Vypis();
}

// Gathers the criteria from the controls, the filters and the session into one value for the
// listing functions. The entries already chosen go along as two sets, one of ladder codes and one
// of season codes.
TVyberSeznamu TPakovaniS::Vyber() const
{
    TVyberSeznamu v;
    v.Sport = CBSport->currentData().toInt();
    v.Omezit = Interval->Omez();
    v.OdKdy = Interval->OdKdy();
    v.DoKdy = Interval->DoKdy();
    v.OdRoku = OdRoku->value();
    v.DoRoku = DoRoku->value();
    for (int i = 0; i < VybrSout->count(); ++i)
        (VybrSout->item(i)->data(RoleZebricek).toBool() ? v.VybraneZebricky : v.Vybrane)
            .insert(VybrSout->item(i)->data(Qt::UserRole).toInt());
    const TStavRozpakovani& stav = Ses().Cache<TStavRozpakovani>();
    v.PouzitF = stav.PouzitF;
    v.LFiltr = LFiltr;
    v.LFiltrPouze = LFiltrPouze;
    v.FiltrPodleZkracene = stav.FiltrPodleZkracene;
    v.NoveSout = stav.NoveSout;
    return v;
}

// Rebuilds the list of available entries from the current criteria and leaves the chosen ones
// alone. In quick mode it also goes straight on to the run, so a call may return only after a
// whole unpack.
void TPakovaniS::Vypis()
{
    SetWaitCursor();
    QList<TPolozkaSeznamu> seznam;
    // Restores the cursor even when one of the listing functions throws.
    struct Kurzor { ~Kurzor() { SetDefaultCursor(); } } kurzor;
    if (Zapakovat) {
        seznam = SeznamMistnichSoutezi(Ses(), Vyber());
    } else {
        // The filters are cleared first, so nothing of them remains after the filter was switched
        // off; when it is on, the files are read again for each listing.
        LFiltr.clear();
        LFiltrPouze.clear();
        if (Ses().Cache<TStavRozpakovani>().PouzitF) {
            LFiltr = ReadFilterFile(Ses(), false);
            LFiltrPouze = ReadFilterFile(Ses(), true);
        }
        // Must follow the reading of the filters, since Vyber copies LFiltr and LFiltrPouze into
        // its result.
        const TVyberSeznamu v = Vyber();
        seznam = SeznamSoutezPaku(Ses(), Data(), v);
        seznam += SeznamZebrickuPaku(Ses(), Data(), v);
    }
    DostSout->clear();
    for (const TPolozkaSeznamu& p : seznam)
        DostSout->addItem(new TPolozkaListu(p));
    ObnovTlacitka();
    // Not left to the guard above, because the quick path below runs the unpack before this method
    // returns.
    SetDefaultCursor();
    if (ChciDal && Ses().Settings.RychlaAktualizace) {
        // ChciDal works once. It is cleared before the run, as a further listing would otherwise
        // start the unpack again.
        ChciDal = false;
        PridejVseClick();
        SpakujClick();
    }
}

void TPakovaniS::ObnovTlacitka()
{
    BPridej->setEnabled(DostSout->count() > 0);
    BPridejVse->setEnabled(DostSout->count() > 0);
    BOdeber->setEnabled(VybrSout->count() > 0);
    BOdeberVse->setEnabled(VybrSout->count() > 0);
    LVybr->setText(QStringLiteral("Vybrané soutěže ...") + QString::number(VybrSout->count()));
    QString dost = QStringLiteral("Dostupné soutěže ...") + QString::number(DostSout->count());
    if (!Zapakovat && Ses().Cache<TStavRozpakovani>().PouzitF)
        dost += QStringLiteral(" (FILTR)");
    LDost->setText(dost);
    // The button is blocked during a run and when no operation is set for the mode; SpakujClick
    // checks both again for calls made from code.
    Spakuj->setEnabled(!Bezim && bool(Zapakovat ? BehZapakovani : BehRozpakovani));
}

// Moves the selected entries, or all of them with vse, from z to kam. The item objects themselves
// change hands, so their code and ladder flag go with them and the target list sorts them in.
void TPakovaniS::Presun(QListWidget* z, QListWidget* kam, bool vse)
{
    // The entries are collected before the first is taken out, because takeItem shifts the rows
    // behind it and a loop over rows would skip some.
    QList<QListWidgetItem*> items;
    for (int i = 0; i < z->count(); ++i)
        if (vse || z->item(i)->isSelected())
            items << z->item(i);
    if (items.isEmpty()) {
        // ">" with nothing chosen only chooses the first entry.
        if (!vse && z == DostSout && z->count() > 0)
            z->item(0)->setSelected(true);
        return;
    }
    // Remembers the place of the first moved entry, so the cursor can return there afterwards.
    const int prvni = z->row(items.first());
    for (QListWidgetItem* it : items) {
        // The row is looked up anew for each entry, as earlier removals have changed it. takeItem
        // gives up ownership and addItem passes it to the other list.
        QListWidgetItem* moved = z->takeItem(z->row(it));
        moved->setSelected(false);
        kam->addItem(moved);
    }
    z->clearSelection();
    kam->clearSelection();
    // With five entries and rows 3 and 4 moved, three remain and min(3, 2) puts the cursor on the
    // last one. NoUpdate moves the cursor without selecting, so the next ">" doesn't take an entry
    // nobody chose.
    if (z->count() > 0)
        z->setCurrentRow(std::min(prvni, z->count() - 1), QItemSelectionModel::NoUpdate);
    ObnovTlacitka();
}

void TPakovaniS::PridejClick() { Presun(DostSout, VybrSout, false); }
void TPakovaniS::PridejVseClick() { Presun(DostSout, VybrSout, true); }
void TPakovaniS::OdeberClick() { Presun(VybrSout, DostSout, false); }
void TPakovaniS::OdeberVseClick() { Presun(VybrSout, DostSout, true); }

// Copies the chosen entries into plain values, so the run doesn't depend on the list items while
// events are processed.
QList<TPolozkaSeznamu> TPakovaniS::Vybrane() const
{
    QList<TPolozkaSeznamu> out;
    for (int i = 0; i < VybrSout->count(); ++i)
        out.append({VybrSout->item(i)->text(), VybrSout->item(i)->data(Qt::UserRole).toInt(),
                    VybrSout->item(i)->data(RoleZebricek).toBool()});
    return out;
}

// Starts the packing or unpacking for the current mode and returns when it is over. Bezim is set
// before the run, because clicks are handled during it and could lead back here.
void TPakovaniS::SpakujClick()
{
    const auto& beh = Zapakovat ? BehZapakovani : BehRozpakovani;
    if (!beh || Bezim)
        return;
    Bezim = true;
    // Clears a stop left over from an earlier run, which would otherwise end this one at its first
    // check.
    Prerusit = false;
    ObnovTlacitka();
    // A window closed while the run went on lets the pack's tables go when it ends.
    struct Konec {
        TPakovaniS& w;
        // Runs on a normal end and on an exception alike, so the button can't stay blocked. Bezim
        // has to be false before ObnovTlacitka, which reads it.
        ~Konec()
        {
            w.Bezim = false;
            w.ObnovTlacitka();
            if (!w.isVisible())
                w.Data().UvolniPak();
        }
    } konec{*this};
    beh(*this, Vybrane());
}

// Only raises the flag; the run notices it the next time it calls interrupted. When the button
// carries another caption, the click also dismisses the progress bar and puts the caption back for
// the next run.
void TPakovaniS::TlacitkoClick()
{
    Prerusit = true;
    if (Tlacitko->text() != QLatin1String("Zastavit")) {
        Tlacitko->setText(QStringLiteral("Zastavit"));
        InfoPakovani->hide();
    }
}

// Loads one file through the function of the same name, with the shared progress window on
// display. Returns -1 without a database, otherwise the count handed back by that function. An
// error text is shown here, after the progress window is gone.
int TPakovaniS::NactiDatTen(const QString& Soubor)
{
    if (!Ses().Data)
        return -1;
    SetWaitCursor();
    TUkazPrubeh& prubeh = ProgressWindow();
    prubeh.Preruseno = false;
    prubeh.Show();
    int n = 0;
    QString chyba;
    try {
        // The archive's tables serve this load alone.
        const TUvolneniPaku uvolni(Data());
        // The leading colons pick the free function; without them the name would mean this method.
        n = ::NactiDatTen(*Ses().Data, Data(), Soubor, prubeh, &chyba);
    } catch (...) {
        // Closes the progress window and restores the cursor before the exception goes on to the
        // caller.
        prubeh.Close();
        SetDefaultCursor();
        throw;
    }
    prubeh.Close();
    SetDefaultCursor();
    if (!chyba.isEmpty())
        MessageDlg(chyba, mtError, {mbOK});
    return n;
}

namespace {

// The run's questions: the identify-or-add dialog, then, to identify, the identification window.
class OtazkyOkna final : public IOtazkyRozbaleni {
public:
    explicit OtazkyOkna(TPakovaniS& w) : w_(w) {}
    // Translates the dialogs' results into an answer for the unpack. The empty answer is the one
    // given for CO_PRIDAT, so it stands for adding; a dialog that can't be created has the same
    // outcome.
    TOdpovedDotazu Ztotozneni(const TDotazRozbaleni& d) override
    {
        auto* dotaz = EnsureFormAs<TPakovaniDotaz>(PakovaniDotazFormNumber);
        if (!dotaz)
            return {};
        // Indexed by d.Co, so the order must follow that enum and not the pages. The value 0 gives
        // TabSouteze, which is page 2.
        static const TPakovaniDotaz::Strana strany[] = {TPakovaniDotaz::TabSouteze, TPakovaniDotaz::TabSout,
                                                        TPakovaniDotaz::TabLigy,    TPakovaniDotaz::TabSeskupeni,
                                                        TPakovaniDotaz::TabTymy,    TPakovaniDotaz::TabCasti,
                                                        TPakovaniDotaz::TabSkupiny, TPakovaniDotaz::TabZebricek};
        const TPakovaniDotaz::Strana strana = strany[int(d.Co)];
        dotaz->Ukaz(strana);
        // Indexed by page, in the order of the enum Strana: TabSouteze is 2 and picks TXTSoutez.
        QLabel* const jmena[] = {dotaz->TXTSeskupeni, dotaz->TXTLiga, dotaz->TXTSoutez, dotaz->TXTTym, dotaz->TXTCast,
                                 dotaz->TXTSkupina,   dotaz->TXTZapas, dotaz->TXTZebricek, dotaz->TXTSout};
        jmena[int(strana)]->setText(d.Nazev);
        if (strana == TPakovaniDotaz::TabSouteze) {
            dotaz->TXTSoutez1->setText(QStringLiteral("Sport: ") + Ses().RequireData().DBZon.scalar(QStringLiteral("SELECT Sport FROM SPORTY WHERE Kod = ?"), {d.KSport}).toString());
            dotaz->TXTSoutez2->setText(QStringLiteral("Sezona: ") + QString::number(d.Sezona));
            dotaz->TXTSoutez3->setText(d.Soutez);
        }
        dotaz->ShowModal();
        // The decision is read from CoBude, since the modal result is mrOk for any answer button.
        switch (dotaz->CoBude) {
        case CO_PRIDATVSE:
            // Noted in this object as well; SpustRozpakovani reads it after the run and keeps it
            // for the window.
            PridatVseNove = true;
            return {};
        case CO_PRERUSIT:
            return {TOdpovedRozbaleni::Prerusit, 0};
        case CO_PRIDAT:
            return {};
        case CO_NIC:
            // Closed without an answer: nothing is unpacked.
            return {TOdpovedRozbaleni::Prerusit, 0};
        case CO_ZTOTOZNIT:
            break;
        }
        auto* vyber = EnsureFormAs<TVyberSoutez>(VyberSoutezFormNumber);
        if (!vyber)
            return {};
        vyber->CoDelam = d.Co;
        vyber->Napis = d.Nazev;
        vyber->KSport = d.KSport;
        vyber->Sezona = d.Sezona;
        vyber->KodSeskupeni = d.KodSeskupeni;
        // Unlike the values around it, this one is put into the pack window and not into the
        // identification dialog.
        w_.NovyKodLigy = d.NovyKodLigy;
        // Clears the code of an earlier question before the dialog is shown again.
        vyber->VratKod = 0;
        switch (vyber->ShowModal()) {
        case mrOk:
            return {TOdpovedRozbaleni::Ztotoznit, vyber->VratKod};
        // The user gave up identifying, and the object is added as new.
        case mrRetry:
            return {};
        default:
            // "&Nierozpakować" or closed: nothing is unpacked.
            return {TOdpovedRozbaleni::Prerusit, 0};
        }
    }
    // Here Ztotoznit means taking the result from the pack and Pridat means keeping the local one.
    // Without a dialog, and also after "update everything", the pack's result wins. Closing
    // without an answer stops the run.
    TOdpovedRozbaleni JinyVysledek(const QString& zapas, const QString& soutez) override
    {
        auto* dotaz = EnsureFormAs<TPakovaniDotaz>(PakovaniDotazFormNumber);
        if (!dotaz)
            return TOdpovedRozbaleni::Ztotoznit;
        dotaz->Ukaz(TPakovaniDotaz::TabZapasy);
        dotaz->TXTZapas->setText(zapas);
        dotaz->TXTSoutezZap->setText(soutez);
        dotaz->ShowModal();
        switch (dotaz->CoBude) {
        case CO_PRIDATVSE:
            PridatVseNove = true;
            return TOdpovedRozbaleni::Ztotoznit;
        case CO_PRERUSIT:
            return TOdpovedRozbaleni::Prerusit;
        case CO_ZTOTOZNIT:
            return TOdpovedRozbaleni::Ztotoznit;
        case CO_PRIDAT:
            return TOdpovedRozbaleni::Pridat;
        default:
            return TOdpovedRozbaleni::Prerusit;
        }
    }

private:
    TPakovaniS& w_;
};

// The progress toolbar of the window with its stop button.
class PrubehOkna final : public IProgress {
public:
    explicit PrubehOkna(TPakovaniS& w) : w_(w) {}
    // The window has room for one text and one bar, so the other texts and the second maximum are
    // ignored.
    void setTexts(const QString&, const QString& text1, const QString&, int max1, int) override
    {
        w_.InfoPakovani->show();
        w_.LInfo->setText(text1);
        // A maximum of 0 would turn the bar into a busy indicator without an end, so it is at
        // least 1.
        w_.Prubeh->setRange(0, std::max(1, max1));
        w_.Prubeh->setValue(0);
    }
    void setValues(int value1, int) override
    {
        // A negative value leaves the bar where it is.
        if (value1 >= 0)
            w_.Prubeh->setValue(value1);
    }
    // Handles waiting events before it looks at the flag, as a click on the stop button could not
    // arrive otherwise. Through this call other clicks, and even closing the window, also take
    // effect in the middle of a run.
    bool interrupted() override
    {
        QCoreApplication::processEvents();
        return w_.Prerusit;
    }

private:
    TPakovaniS& w_;
};

}  // namespace

// Runs the unpack over the chosen entries and reports its outcome. The options are copied into one
// value beforehand, so later changes in the window don't reach a run in progress, apart from
// Prerusit.
void TPakovaniS::SpustRozpakovani(const QList<TPolozkaSeznamu>& vybrane)
{
    Session& S = Ses();
    // Set first, so that leaving early for want of data or of a choice doesn't look like a
    // finished unpack.
    Rozbaleno = false;
    if (!S.Data || vybrane.isEmpty())
        return;
    TVolbyRozbaleni v;
    v.PridatVseNove = PridatVseNove;
    v.NechatZapasy = NechatZapasy;
    v.NechatKurzy = NechatKurzy;
    v.NechatSestavy = NechatSestavy;
    v.OmezeniDat = S.Cache<TStavRozpakovani>().OmezeniDat;
    v.OdDat = O_OdDat;
    v.DoDat = O_DoDat;
    v.SpecNacitatAkt = S.Settings.SpecNacitatAkt;
    v.SeznKancl = SeznKancl;
    QList<int> kody, zebricky;
    // RozbalSouteze takes the season codes and the ladder codes as separate lists, so the flag of
    // each entry decides where it goes.
    for (const TPolozkaSeznamu& p : vybrane)
        (p.Zebricek ? zebricky : kody) << p.Kod;
    OtazkyOkna otazky(*this);
    PrubehOkna prubeh(*this);
    SetWaitCursor();
    TVysledekRozbaleni r;
    try {
        r = RozbalSouteze(*S.Data, Data(), kody, zebricky, v, otazky, prubeh);
    } catch (const zdb::DbError& e) {
        // A database error ends up in the same field as the errors the run reports itself, and the
        // message below serves both. Other exceptions pass through.
        r.Chyba = e.message();
    }
    SetDefaultCursor();
    InfoPakovani->hide();
    // Only ever switches the option on: once the user chose to add everything, later runs of this
    // window start with it.
    if (otazky.PridatVseNove)
        PridatVseNove = true;
    // One signal for each competition touched, also after an interrupted run, so open views can
    // show what was already written. The general signal about seasons follows once.
    for (int s : r.Souteze)
        emit S.Changed.matchesChanged(s);
    if (!r.Souteze.isEmpty())
        emit S.Changed.seasonsChanged();
    if (!r.Chyba.isEmpty())
        MessageDlg(r.Chyba, mtError, {mbOK});
    // True only for a run that was neither interrupted nor ended with an error.
    Rozbaleno = !r.Preruseno && r.Chyba.isEmpty();
    // What was unpacked leaves the chosen list.
    if (!r.Preruseno)
        VybrSout->clear();
    ObnovTlacitka();
}

void RegisterPakovaniS()
{
    // The number is the link to the other forms: they obtain this window through EnsureFormAs or
    // ExistingFormAs with PakovaniFormNumber.
    RegisterFormFactory(PakovaniFormNumber, [] { return new TPakovaniS; });
}
