/*
 * Lets the user put two players together as a doubles pair and store it in a doubles group. The
 * left list shows the players of the chosen group, the right one the pairs; double clicks copy one
 * player, or both members of a pair, into the slots PrvniHrac and DruhyHrac, which ukazSloty
 * mirrors on screen. From the slots, PridejClick adds a new pair and BitBtn3Click rewrites the
 * pair selected at the right. After a successful save the pairs are reloaded and the row is found
 * again by its code.
 */
#include "ui/tennis/Ctyrhry.h"

#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DoubleClick.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "store/TableUtils.h"
#include "ui/FormRegistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The code kept under Qt::UserRole is the handlers' only link from a row back to its record.
// Clearing deletes the old items, so no item pointer may be used after a refill.
void naplnSeznam(QListWidget* l, const std::vector<std::pair<QString, int>>& polozky)
{
    l->clear();
    for (const auto& [text, kod] : polozky) {
        auto* it = new QListWidgetItem(text, l);
        it->setData(Qt::UserRole, kod);
    }
}

// The match is exact and case-sensitive; when the text is absent, the current choice stays.
void vyberText(QComboBox* c, const QString& text)
{
    const int i = c->findText(text);
    if (i >= 0)
        c->setCurrentIndex(i);
}

}  // namespace

TEvidenceCtyrher::TEvidenceCtyrher(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("EvidenceCtyrher"));
    setCaption(QStringLiteral("Deble"));
    resize(720, 520);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Gracz"), this), 0, 0);
    HraciZ = new QComboBox(this);
    HraciZ->setObjectName(QStringLiteral("HraciZ"));
    g->addWidget(HraciZ, 1, 0);
    MHrac = new QListWidget(this);
    MHrac->setObjectName(QStringLiteral("MHrac"));
    g->addWidget(MHrac, 2, 0);
    auto* hledani = new QHBoxLayout;
    Najdi = new QLineEdit(this);
    Najdi->setObjectName(QStringLiteral("Najdi"));
    BNajit = new QPushButton(QStringLiteral("Znajdź"), this);
    BNajit->setObjectName(QStringLiteral("BNajit"));
    hledani->addWidget(Najdi, 1);
    hledani->addWidget(BNajit);
    g->addLayout(hledani, 3, 0);

    g->addWidget(new QLabel(QStringLiteral("Para"), this), 0, 1);
    Seskupeni = new QComboBox(this);
    Seskupeni->setObjectName(QStringLiteral("Seskupeni"));
    g->addWidget(Seskupeni, 1, 1);
    MPar = new QListWidget(this);
    MPar->setObjectName(QStringLiteral("MPar"));
    g->addWidget(MPar, 2, 1);

    auto* sloty = new QGridLayout;
    EPrvni = new QLineEdit(this);
    EPrvni->setObjectName(QStringLiteral("EPrvni"));
    EDruhy = new QLineEdit(this);
    EDruhy->setObjectName(QStringLiteral("EDruhy"));
    TXTPrvni = new QLabel(this);
    TXTPrvni->setObjectName(QStringLiteral("TXTPrvni"));
    TXTDruhy = new QLabel(this);
    TXTDruhy->setObjectName(QStringLiteral("TXTDruhy"));
    for (QLineEdit* e : {EPrvni, EDruhy}) {
        e->setToolTip(QStringLiteral("Podwójne kliknięcie: gracz wybrany na liście"));
        e->setMaximumWidth(200);
    }
    sloty->addWidget(EPrvni, 0, 0);
    sloty->addWidget(TXTPrvni, 0, 1);
    sloty->addWidget(EDruhy, 1, 0);
    sloty->addWidget(TXTDruhy, 1, 1);
    sloty->setColumnStretch(1, 1);
    g->addLayout(sloty, 4, 0, 1, 2);
    auto* tl = new QHBoxLayout;
    Pridej = new QPushButton(QStringLiteral("Dodaj"), this);
    Pridej->setObjectName(QStringLiteral("Pridej"));
    BitBtn3 = new QPushButton(QStringLiteral("Zapisać"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setToolTip(QStringLiteral("Zapisz graczy wybranej pary"));
    tl->addStretch(1);
    tl->addWidget(Pridej);
    tl->addWidget(BitBtn3);
    g->addLayout(tl, 5, 0, 1, 2);
    g->setRowStretch(2, 1);

    // Qt emits this signal for changes made by code too, so nastavuji_ must be set while a combo
    // is filled or preset, or the lists would be reloaded at each step.
    connect(HraciZ, &QComboBox::currentIndexChanged, this, [this] {
        if (!nastavuji_)
            HraciZChange();
    });
    connect(Seskupeni, &QComboBox::currentIndexChanged, this, [this] {
        if (!nastavuji_)
            SeskupeniChange();
    });
    connect(BNajit, &QPushButton::clicked, this, [this] { BNajitClick(); });
    connect(Najdi, &QLineEdit::returnPressed, this, [this] { BNajitClick(); });
    connect(MHrac, &QListWidget::itemDoubleClicked, this, [this] { MHracDblClick(); });
    connect(MPar, &QListWidget::itemDoubleClicked, this, [this] { MParDblClick(); });
    zui::OnDoubleClick(EPrvni, [this] { EPrvniDblClick(); });
    zui::OnDoubleClick(EDruhy, [this] { EDruhyDblClick(); });
    connect(Pridej, &QPushButton::clicked, this, [this] { PridejClick(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // Comes last, when the controls and their connections already exist.
    FormCreate();
}

// The registry entry is removed only if it still points to this window, so another instance
// registered under the same number keeps its entry.
TEvidenceCtyrher::~TEvidenceCtyrher()
{
    if (ExistingForm(CtyrhryFormNumber) == this)
        OdznacFormular(CtyrhryFormNumber);
}

void TEvidenceCtyrher::FormShow()
{
    Najdi->setFocus();
    BNajit->setDefault(true);
    nastavuji_ = true;
    // Doubles groups go to the right combo, player groups to the left one, each item carrying its
    // group code as data.
    for (auto [combo, ctyrhry] : {std::pair{Seskupeni, true}, std::pair{HraciZ, false}}) {
        combo->clear();
        for (const auto& [nazev, kod] : SkupinyDvojic(Ses(), ctyrhry))
            combo->addItem(nazev, kod);
        // Without groups the index is -1, and currentData().toInt() then gives 0 as the group
        // code.
        combo->setCurrentIndex(combo->count() ? 0 : -1);
    }
    // A preset group name decides between women and men: a name containing "žen" selects "Tenis -
    // ženy", any other one "Tenis - muži".
    if (!NazevSeskupeni.isEmpty())
        vyberText(HraciZ, NazevSeskupeni.contains(QStringLiteral("žen")) ? QStringLiteral("Tenis - ženy")
                                                                         : QStringLiteral("Tenis - muži"));
    nastavuji_ = false;
    HraciZChange();
    // With a preset name HraciZChange has already loaded the pairs; without one they must be
    // loaded here.
    if (NazevSeskupeni.isEmpty())
        SeskupeniChange();
    PrvniHrac = DruhyHrac = TClenDvojice{};
    ukazSloty();
}

void TEvidenceCtyrher::FormClose(TCloseAction&)
{
    CloseFormTables(Ses(), this);
}

// Picks the doubles group matching the players' combo, so "Tenis - ženy" leads to "Čtyřhry žen -
// tenis". The flag ends as false whatever it was before, so a call from inside another guarded
// block would end that guard early.
void TEvidenceCtyrher::vyberCtyrhry()
{
    nastavuji_ = true;
    vyberText(Seskupeni, HraciZ->currentText().contains(QStringLiteral("žen")) ? QStringLiteral("Čtyřhry žen - tenis")
                                                                              : QStringLiteral("Čtyřhry mužů - tenis"));
    nastavuji_ = false;
}

void TEvidenceCtyrher::HraciZChange()
{
    naplnSeznam(MHrac, ClenoveSkupiny(Ses(), HraciZ->currentData().toInt()));
    // The pairs follow the players' group only when the window was given a group name; otherwise
    // the two combos are independent. The guarded selection fires no handler, hence the explicit
    // reload.
    if (!NazevSeskupeni.isEmpty()) {
        vyberCtyrhry();
        SeskupeniChange();
    }
}

void TEvidenceCtyrher::SeskupeniChange()
{
    naplnSeznam(MPar, ClenoveSkupiny(Ses(), Seskupeni->currentData().toInt()));
}

void TEvidenceCtyrher::BNajitClick()
{
    const QString text = Najdi->text();
    zdb::Database* db = Ses().Data ? &Ses().Data->DBZon : nullptr;
    for (int i = 0; db && i < MHrac->count(); ++i) {
        // Stops at the first name equal to or after the typed text, so a beginning such as "Nov"
        // is enough. This needs the list in the same order as compareText uses; if no name
        // qualifies, the selection stays.
        if (db->compareText(MHrac->item(i)->text().toStdString(), text.toStdString(), true) >= 0) {
            MHrac->setCurrentRow(i);
            break;
        }
    }
    Najdi->clear();
    MHrac->setFocus();
    // The default button moves from searching to adding, ready for the next step once a player is
    // found.
    BNajit->setDefault(false);
    Pridej->setDefault(true);
}

void TEvidenceCtyrher::ukazSloty()
{
    EPrvni->setText(PrvniHrac.Kratke);
    EDruhy->setText(DruhyHrac.Kratke);
    TXTPrvni->setText(PrvniHrac.Plne);
    TXTDruhy->setText(DruhyHrac.Plne);
}

// Fills the first empty slot. When both are taken the pair shifts: with A and B in the slots,
// choosing C leaves B and C.
void TEvidenceCtyrher::MHracDblClick()
{
    QListWidgetItem* it = MHrac->currentItem();
    if (!it)
        return;
    const TClenDvojice c = ClenDvojice(Ses(), it->data(Qt::UserRole).toInt());
    if (PrvniHrac.prazdny()) {
        PrvniHrac = c;
    } else if (DruhyHrac.prazdny()) {
        DruhyHrac = c;
    } else {
        PrvniHrac = DruhyHrac;
        DruhyHrac = c;
    }
    ukazSloty();
}

// Replaces just this slot with the player selected in the list, without the shifting of
// MHracDblClick.
void TEvidenceCtyrher::EPrvniDblClick()
{
    if (QListWidgetItem* it = MHrac->currentItem()) {
        PrvniHrac = ClenDvojice(Ses(), it->data(Qt::UserRole).toInt());
        ukazSloty();
    }
}

void TEvidenceCtyrher::EDruhyDblClick()
{
    if (QListWidgetItem* it = MHrac->currentItem()) {
        DruhyHrac = ClenDvojice(Ses(), it->data(Qt::UserRole).toInt());
        ukazSloty();
    }
}

// Loads the members of the double-clicked pair into the slots, looking up its row in Ctyrhry by
// the pair's code, so that BitBtn3Click can save a changed line-up.
void TEvidenceCtyrher::MParDblClick()
{
    QListWidgetItem* it = MPar->currentItem();
    if (!it || !Ses().Data)
        return;
    zdb::Table c(&Ses().Data->DBZon, QStringLiteral("Ctyrhry"));
    c.open();
    if (c.findKey({it->data(Qt::UserRole).toInt()})) {
        PrvniHrac = ClenDvojice(Ses(), c.field(QStringLiteral("Prvni")).asInt());
        DruhyHrac = ClenDvojice(Ses(), c.field(QStringLiteral("Druhy")).asInt());
    } else {
        // A pair without its players' row can be corrected: both slots empty.
        PrvniHrac = DruhyHrac = TClenDvojice{};
    }
    ukazSloty();
}

void TEvidenceCtyrher::PridejClick()
{
    const int sesk = Seskupeni->currentData().toInt();
    // An empty combo gives 0, and without a group there is nowhere to add the pair.
    if (sesk <= 0)
        return;
    int kod = 0;
    TPridaniDvojice v = TPridaniDvojice::Neuplna;
    try {
        v = PridejDvojici(Ses(), sesk, PrvniHrac, DruhyHrac, kod);
    } catch (const zdb::DbError& e) {
        // The slots keep their players after a database error, so the user can try again.
        MessageDlg(e.message(), mtError, {mbOK});
        return;
    }
    // Redrawn before the result is examined, so the boxes match the slots whatever the outcome.
    ukazSloty();
    if (v == TPridaniDvojice::Existuje) {
        // Here kod identifies the pair already stored, and its name is shown to the user.
        MessageDlg(QStringLiteral("Tato dvojice je již zadána.\n") + Ses().Data->VratDvojici(kod), mtWarning, {mbOK});
        return;
    }
    if (v != TPridaniDvojice::Pridana)
        return;
    // Only a successful addition empties the slots; the other outcomes leave them for correction.
    PrvniHrac = DruhyHrac = TClenDvojice{};
    ukazSloty();
    SeskupeniChange();
    // The reload rebuilt the rows, so the new pair is selected by the code that PridejDvojici
    // returned.
    for (int i = 0; i < MPar->count(); ++i)
        if (MPar->item(i)->data(Qt::UserRole).toInt() == kod)
            MPar->setCurrentRow(i);
}

// Rewrites the players of the selected pair under its existing code; it needs a selected row and
// both slots filled.
void TEvidenceCtyrher::BitBtn3Click()
{
    QListWidgetItem* it = MPar->currentItem();
    if (!it || PrvniHrac.prazdny() || DruhyHrac.prazdny())
        return;
    // The swap comes before the name is composed, so the question shows the pair in the order that
    // will be saved. It stays in the slots even if the user answers No.
    if (PoKodech(EPrvni->text(), EDruhy->text())) {
        std::swap(PrvniHrac, DruhyHrac);
        ukazSloty();
    }
    const QString novy = NazevDvojice(PrvniHrac, DruhyHrac);
    if (MessageDlg(QStringLiteral("Opravdu chcete opravit sestavu páru \"") + it->text() + QStringLiteral("\" na \"") +
                       novy + QStringLiteral("\" ?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    // Copied out now because SeskupeniChange deletes the item that it points to.
    const int kod = it->data(Qt::UserRole).toInt();
    try {
        OpravDvojici(Ses(), kod, PrvniHrac, DruhyHrac);
    } catch (const zdb::DbError& e) {
        MessageDlg(e.message(), mtError, {mbOK});
        return;
    }
    SeskupeniChange();
    for (int i = 0; i < MPar->count(); ++i)
        if (MPar->item(i)->data(Qt::UserRole).toInt() == kod)
            MPar->setCurrentRow(i);
}

void RegisterEvidenceCtyrher()
{
    RegisterFormFactory(CtyrhryFormNumber, [] { return new TEvidenceCtyrher; });
}
