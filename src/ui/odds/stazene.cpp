/*
 * Lists odds that bookmakers withdrew, using the shared scanner window with one added combo that
 * narrows the matches to a sport or a competition. Nastaveni works out which sport and competition
 * are meant and passes them with the period and bookmaker to StazeneScan through Skenuj. A choice
 * in either combo box runs the scan again at once.
 */
#include "ui/odds/stazene.h"

#include "ui/FormRegistry.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Session.h"
#include "platform/db/Table.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

std::vector<TSkener::Sloupec> sloupceStazenych()
{
    using F = TSkener::Format;
    return {{QStringLiteral("Zápas"), 120, F::Text, Qt::AlignLeft, false},
            {QStringLiteral("Staženo"), 100, F::Text, Qt::AlignHCenter, false},
            {QStringLiteral("Kanceláře"), 160, F::Text, Qt::AlignLeft, false}};
}

}  // namespace

TFStazeneKursy::TFStazeneKursy(QWidget* parent)
    : TSkener(StazeneKursyFormNumber, QStringLiteral("FStazeneKursy"), QStringLiteral("Kursy usunięte"),
              sloupceStazenych(),
              {QStringLiteral("OdD.Date"), QStringLiteral("DoD.Date"), QStringLiteral("CBJake.ItemIndex")}, Vyber::Jen,
              parent)
{
    auto* radek = new QHBoxLayout();
    CBJake = new QComboBox(this);
    CBJake->setObjectName(QStringLiteral("CBJake"));
    // Nastaveni passes the bare index on to the scan, so the order matters: 0 for all matches, 1
    // for one sport, 2 for one competition.
    CBJake->addItems({QStringLiteral("Wszystkie spotkania"), QStringLiteral("Spotkania z danej dyscypliny sportowej"),
                      QStringLiteral("Spotkania z danej rozgrywki")});
    CBJake->setCurrentIndex(0);
    radek->addWidget(CBJake);
    radek->addStretch(1);
    Kriteria->addLayout(radek);
    // The activated signal comes only from the user's choice, so filling the combo from code does
    // not start a scan.
    connect(CBSK, &QComboBox::activated, this, [this] { Zobraz(); });
    connect(CBJake, &QComboBox::activated, this, [this] { Zobraz(); });
    Mrizka->onDblClickCell = [this](int row, int col) { MrizkaDblClickCell(row, col); };
    FormCreate();
    nactiVlastnosti();
    // After the properties are loaded the combo may be left without a selection; index 0 then
    // brings back "all matches" instead of passing -1 to the scan.
    if (CBJake->currentIndex() < 0)
        CBJake->setCurrentIndex(0);
}

void TFStazeneKursy::FormShow()
{
    TSkener::FormShow();
    NaplnKancelare();
}

TStazeneNastaveni TFStazeneKursy::Nastaveni() const
{
    TStazeneNastaveni n;
    n.Obdobi = Obdobi();
    n.Jake = CBJake->currentIndex();
    n.Kancelar = VybranaKancelar();
    // The reference: the selected row's match, else the main window's competition.
    n.Soutez = Ses().Choice.Soutez;
    n.Sport = Ses().Choice.SoutezSport;
    const int r = VybranyRadek();
    // The selected row replaces the main window's reference only if the grid has more than two
    // rows and its match is found. The sport is then derived from the new competition, so the two
    // stay consistent.
    if (r && Mrizka->rowCount() > 2 && Ses().Data && Ses().Data->JdiNaZapas(int(Mrizka->objects(0, r)))) {
        n.Soutez = Ses().Data->TabZapasy.field(QStringLiteral("Soutez")).asInt();
        n.Sport = CompetitionSport(Ses(), n.Soutez);
    }
    return n;
}

std::vector<TSkenerRadek> TFStazeneKursy::Skenuj(IProgress* p) { return StazeneScan(Ses(), Nastaveni(), p); }

void TFStazeneKursy::MrizkaDblClickCell(int row, int col)
{
    if (row < 1)
        return;
    DvojKlik(col, 2, 1);
}

void RegisterStazeneKursy()
{
    RegisterFormFactory(StazeneKursyFormNumber, [] { return new TFStazeneKursy(); });
}
