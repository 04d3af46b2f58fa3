/*
 * Collects the terms of one transfer and passes them to UdelejPrestup. The caller fills Hrac,
 * OdTym and KamTym before showing the dialog, since FormShow builds the caption and both team
 * labels from them. Each team label carries its team code in the Tag property, and BitBtn1Click
 * reads the codes from there. A double click on a label runs the team picker through zvol, which
 * updates the label and the matching member together. After the dialog closes, Zapsat tells
 * whether the transfer was confirmed.
 */
#include "ui/teams/Prestup.h"

#include "store/Lookups.h"
#include "store/DataVse.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ini/IniFile.h"
#include "ui/common/PredTisk.h"
#include "ui/common/StoredProperties.h"
#include "platform/ui/DoubleClick.h"
#include "ui/teams/ZvolTym.h"
#include "store/Session.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <memory>

namespace {

// What the user chose last time, kept in the form storage from one run to the next.
const QStringList UlozeneVolby = {QStringLiteral("Hostovani.Checked"), QStringLiteral("Doba.Value"),
                                  QStringLiteral("Castka.Value"), QStringLiteral("DPrestupu.Date")};

// Only year, month and day go in, so the resulting number carries no time of day taken from the
// dialog.
double denZData(const QDate& d) { return ztext::encodeDate(d.year(), d.month(), d.day()); }

}  // namespace

TFPrestup::TFPrestup(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FPrestup"));
    setCaption(QStringLiteral("Transfer"));
    auto* l = new QGridLayout(this);
    LOdkud = new QLabel(QStringLiteral("Skąd:"), this);
    TOdkud = new QLabel(this);
    TOdkud->setObjectName(QStringLiteral("TOdkud"));
    LKam = new QLabel(QStringLiteral("Gdzie:"), this);
    TKam = new QLabel(this);
    TKam->setObjectName(QStringLiteral("TKam"));
    l->addWidget(LOdkud, 0, 0);
    l->addWidget(TOdkud, 0, 1, 1, 2);
    l->addWidget(LKam, 1, 0);
    l->addWidget(TKam, 1, 1, 1, 2);
    DPrestupu = new QDateEdit(this);
    DPrestupu->setObjectName(QStringLiteral("DPrestupu"));
    DPrestupu->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    DPrestupu->setCalendarPopup(true);
    l->addWidget(new QLabel(QStringLiteral("Data transferu:"), this), 2, 0);
    l->addWidget(DPrestupu, 2, 1);
    Castka = new QSpinBox(this);
    Castka->setObjectName(QStringLiteral("Castka"));
    // The label beside the box reads "tys. $", so the value counts thousands: 250 stands for
    // 250,000 dollars. The bare number is what goes to UdelejPrestup.
    Castka->setRange(0, 1000000);
    l->addWidget(new QLabel(QStringLiteral("Suma za transfer:"), this), 3, 0);
    l->addWidget(Castka, 3, 1);
    l->addWidget(new QLabel(QStringLiteral("tys. $"), this), 3, 2);
    Doba = new QSpinBox(this);
    Doba->setObjectName(QStringLiteral("Doba"));
    Doba->setRange(0, 100);
    l->addWidget(new QLabel(QStringLiteral("Na okres:"), this), 4, 0);
    l->addWidget(Doba, 4, 1);
    l->addWidget(new QLabel(QStringLiteral("let"), this), 4, 2);
    Hostovani = new QCheckBox(QStringLiteral("Wypożyczony"), this);
    Hostovani->setObjectName(QStringLiteral("Hostovani"));
    Odejit = new QCheckBox(QStringLiteral("Odejść s klubu"), this);
    Odejit->setObjectName(QStringLiteral("Odejit"));
    // Odejit is not among UlozeneVolby, so it starts ticked in each new dialog whatever was chosen
    // before.
    Odejit->setChecked(true);
    l->addWidget(Hostovani, 5, 0, 1, 3);
    l->addWidget(Odejit, 6, 0, 1, 3);
    auto* b = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Wpisać transfer"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Wstecz"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    b->addStretch(1);
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    l->addLayout(b, 7, 0, 1, 3);
    connect(BitBtn1, &QPushButton::clicked, this, &TFPrestup::BitBtn1Click);
    // Cancelling leaves Zapsat as FormShow set it, false.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    setCancelButton(BitBtn2);
    for (QLabel* x : {LOdkud, TOdkud})
        zui::OnDoubleClick(x, [this] { ZvolOdkud(); });
    for (QLabel* x : {LKam, TKam})
        zui::OnDoubleClick(x, [this] { ZvolKam(); });
    // The picker is made through a replaceable factory; zvol takes ownership of whatever it
    // returns.
    VytvorVyber = [] { return new TFZvolTym; };
    FormCreate();
}

// Sets the code and the visible name in one step so they cannot drift apart. A code of 0 or less
// has no name: the target then shows "---" and the source shows nothing.
void TFPrestup::nastavTym(QLabel* l, int kod, bool cil)
{
    l->setProperty("Tag", kod);
    l->setText(kod > 0 ? TeamName(Ses(), kod) : (cil ? QStringLiteral("---") : QString()));
}

void TFPrestup::FormShow()
{
    if (Ses().Data) {
        zdb::Query q(&Ses().Data->DBZon);
        q.setSql(QStringLiteral("SELECT Prijmeni, Jmeno FROM HRACI WHERE Kod = ?"));
        q.setParams({Hrac});
        q.open();
        // An empty result means that no player has the code Hrac; the caption says so, and the
        // name fields are not read.
        setCaption(q.eof() ? QStringLiteral("Přestup - Hráč nenalezen !")
                           : QStringLiteral("Přestup - ") + q.field(QStringLiteral("Prijmeni")).asString() +
                                 QStringLiteral(", ") + q.field(QStringLiteral("Jmeno")).asString());
    }
    // Reset at each showing, so a confirmation from an earlier use of the same dialog does not
    // count again.
    Zapsat = false;
    nastavTym(TOdkud, OdTym, false);
    nastavTym(TKam, KamTym, true);
    DPrestupu->setDate(ztext::clockNow().date());
    // Has to come after setDate: DPrestupu.Date is one of the stored choices, and today's date
    // would otherwise overwrite the one loaded.
    LoadStoredProperties(*this, IniFile(FormStorageFile()), objectName(), UlozeneVolby);
}

void TFPrestup::FormClose(TCloseAction&)
{
    // Zapsat is not consulted here, so the choices are stored whether or not the transfer was
    // entered.
    IniFile ini(FormStorageFile());
    SaveStoredProperties(*this, ini, objectName(), UlozeneVolby);
    ini.save();
}

// The team picker preselecting `puvTym` (or the grouping); the label and `tym` take the choice.
void TFPrestup::zvol(QLabel* l, int& tym, bool cil, int puvSesk)
{
    // The unique_ptr deletes the picker on every way out. If the factory is empty or returns
    // something other than a TFZvolTym, the label and the team stay as they were.
    std::unique_ptr<QWidget> w(VytvorVyber ? VytvorVyber() : nullptr);
    auto* v = dynamic_cast<TFZvolTym*>(w.get());
    if (!v)
        return;
    // The preselection has to be in place before ShowModal, which runs the whole choice.
    v->PuvSesk = puvSesk;
    v->PuvTym = l->property("Tag").toInt();
    v->ShowModal();
    // There are three outcomes. With team 12 on the label, choosing 34 sets both Tag and tym to
    // 34, Zadny sets both to 0, and leaving the picker with ZvolTym at 0 keeps 12.
    if (v->Zadny) {
        nastavTym(l, 0, cil);
        tym = 0;
    } else if (v->ZvolTym != 0) {
        nastavTym(l, v->ZvolTym, cil);
        tym = v->ZvolTym;
    }
}

// A grouping of 0 is passed, as no other team narrows the choice of the source.
void TFPrestup::ZvolOdkud() { zvol(TOdkud, OdTym, false, 0); }

void TFPrestup::ZvolKam()
{
    // The target picker starts in the grouping of the source team. Without a source (code 0) the
    // lookup is skipped and 0 is passed, as for the source itself.
    const int zdroj = TOdkud->property("Tag").toInt();
    zvol(TKam, KamTym, true, zdroj > 0 ? TeamGrouping(Ses(), zdroj) : 0);
}

void TFPrestup::BitBtn1Click()
{
    Zapsat = true;
    // The codes come from the labels' Tag, which FormShow and zvol keep equal to OdTym and KamTym.
    // Code that changes those members while the dialog is open must go through nastavTym as well.
    if (Ses().Data)
        Ses().Data->UdelejPrestup(Hrac, TOdkud->property("Tag").toInt(), TKam->property("Tag").toInt(),
                            denZData(DPrestupu->date()), Castka->value(), Doba->value(), Hostovani->isChecked(),
                            Odejit->isChecked());
    setModalResult(mrOk);
}
