/*
 * Finds odds of single bookmakers that exceed the fair odds by a chosen percentage, and can put
 * the selected row on a ticket. Nastaveni gathers the percentage, the optional odds range and the
 * bookmaker choice for ValueBetScan, which Skenuj calls. For the ticket, BitBtn3Click goes back
 * from the row to the match record and joins its data with the tip and odds shown in the grid.
 */
#include "ui/odds/valueBet.h"

#include "ui/FormRegistry.h"
#include "ui/matches/SeznZap.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "platform/db/Table.h"
#include "platform/ui/StringGrid.h"
#include "platform/text/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// BitBtn3Click reads columns 2 and 3 back as text, and MrizkaDblClickCell passes on 4 and 3, so
// moving or reformatting a column affects both methods.
std::vector<TSkener::Sloupec> sloupceValueBet()
{
    using F = TSkener::Format;
    return {{QString(), 220, F::Text, Qt::AlignLeft, false},
            {QStringLiteral("%"), 40, F::Procenta, Qt::AlignRight, true},
            {QStringLiteral("Tip"), 40, F::Text, Qt::AlignHCenter, false},
            {QStringLiteral("Kurs"), 40, F::Cislo, Qt::AlignRight, true},
            {QStringLiteral("Kancelář"), 110, F::Text, Qt::AlignHCenter, false}};
}

}  // namespace

TFValueBet::TFValueBet(QWidget* parent)
    : TSkener(ValueBetFormNumber, QStringLiteral("FValueBet"), QStringLiteral("Value Bets"), sloupceValueBet(),
              {QStringLiteral("Procent.Value"), QStringLiteral("CBSK.ItemIndex"), QStringLiteral("CBVsechny.Checked"),
               QStringLiteral("KursDo.Value"), QStringLiteral("KursOd.Value"), QStringLiteral("CBKurs.Checked")},
              Vyber::SVsemi, parent)
{
    auto* radek = new QHBoxLayout();
    radek->addWidget(new QLabel(QStringLiteral("Pokaż value większe niż"), this));
    Procent = new QSpinBox(this);
    Procent->setObjectName(QStringLiteral("Procent"));
    Procent->setRange(0, 150);
    Procent->setValue(5);
    radek->addWidget(Procent);
    radek->addWidget(new QLabel(QStringLiteral("%"), this));
    radek->addSpacing(16);
    CBKurs = new QCheckBox(QStringLiteral("Kurs"), this);
    CBKurs->setObjectName(QStringLiteral("CBKurs"));
    radek->addWidget(CBKurs);
    // Both limits share the range 1.00 to 150.00 and a step of 0.2. The locale sets the decimal
    // separator that the fields show and accept.
    auto kurs = [&](QDoubleSpinBox*& e, const char* name, double v) {
        e = new QDoubleSpinBox(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setRange(1.0, 150.0);
        e->setSingleStep(0.2);
        e->setDecimals(2);
        e->setLocale(ztext::decimalLocale());
        e->setValue(v);
        radek->addWidget(e);
    };
    kurs(KursOd, "KursOd", 1.0);
    radek->addWidget(new QLabel(QStringLiteral("-"), this));
    kurs(KursDo, "KursDo", 3.0);
    radek->addStretch(1);
    Kriteria->addLayout(radek);

    BitBtn3 = new QPushButton(QStringLiteral("Na kupon"), Dole);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setAutoDefault(false);
    Tlacitka->insertWidget(1, BitBtn3);
    connect(BitBtn3, &QPushButton::clicked, this, &TFValueBet::BitBtn3Click);
    Mrizka->onDblClickCell = [this](int row, int col) { MrizkaDblClickCell(row, col); };
    FormCreate();
    nactiVlastnosti();
}

TValueBetNastaveni TFValueBet::Nastaveni() const
{
    TValueBetNastaveni n;
    n.Obdobi = Obdobi();
    n.Procent = Procent->value();
    n.CBKurs = CBKurs->isChecked();
    n.KursOd = KursOd->value();
    n.KursDo = KursDo->value();
    // All bookmakers are meant if the box is checked, and also when the combo has no selection
    // (-1) or stands on its first entry (0). With the box off and index 3, Vsechny is false and
    // the chosen bookmaker counts.
    n.Vsechny = CBVsechny->isChecked() || CBSK->currentIndex() <= 0;
    n.Kancelar = VybranaKancelar();
    n.KancelarJmeno = CBSK->currentText();
    n.ZmenaOdecet = Ses().Settings.ZmenaOdecet;
    return n;
}

std::vector<TSkenerRadek> TFValueBet::Skenuj(IProgress* p) { return ValueBetScan(Ses(), Nastaveni(), p); }

void TFValueBet::MrizkaDblClickCell(int row, int col)
{
    if (row < 1)
        return;
    DvojKlik(col, 4, 3);
}

void TFValueBet::BitBtn3Click()
{
    const int r = VybranyRadek();
    // PridejZapasNaTiket is a replaceable callback and may be empty; without it, a selected row or
    // the data module there is nothing to add.
    if (!r || !PridejZapasNaTiket || !Ses().Data)
        return;
    const int zapas = int(Mrizka->objects(0, r));
    TData& d = *Ses().Data;
    // Moves TabZapasy to the match; the field reads below depend on that position and are finished
    // before the team names are looked up.
    if (!d.JdiNaZapas(zapas))
        return;
    zdb::Table& t = d.TabZapasy;
    TPridejZapas z;
    z.Datum = t.field(QStringLiteral("Datum")).asFloat();
    z.Cas = t.field(QStringLiteral("Cas")).asFloat();
    z.Soutez = t.field(QStringLiteral("Soutez")).asInt();
    z.KodDom = t.field(QStringLiteral("KodDom")).asInt();
    z.KodHos = t.field(QStringLiteral("KodHos")).asInt();
    z.Domaci = TeamName(Ses(), z.KodDom);
    z.Hoste = TeamName(Ses(), z.KodHos);
    z.Zapas = zapas;
    // The tip and the odds are taken from the cell texts, so the ticket gets what the user sees in
    // the row, and the parsers have to understand the grid's format.
    z.Tip = TipFromText(Mrizka->cells(2, r));
    z.Kurs = ParseDecimal(Mrizka->cells(3, r));
    // The odds type is the session's default one; the row itself carries none.
    z.TypKursu = DefaultOddsType(Ses());
    PridejZapasNaTiket(z);
}

void RegisterValueBet()
{
    RegisterFormFactory(ValueBetFormNumber, [] { return new TFValueBet(); });
}
