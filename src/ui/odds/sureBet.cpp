/*
 * Searches for sure bets and shows them in the shared scanner window. The kinds of odds to include
 * are check marks in a popup menu, which Nastaveni turns into flags for SureBetScan. Each row
 * keeps its odds type as the object of column 3, and PredVsemiKurzy uses it to set the odds window
 * to the same type.
 */
#include "ui/odds/sureBet.h"

#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "ui/odds/ViceKursu.h"
#include "store/Session.h"
#include "platform/ui/StringGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

namespace {

std::vector<TSkener::Sloupec> sloupceSureBet()
{
    using F = TSkener::Format;
    return {{QString(), 220, F::Text, Qt::AlignLeft, false},
            {QStringLiteral("%"), 50, F::Procenta, Qt::AlignRight, true},
            {QStringLiteral("Kanceláře"), 160, F::Text, Qt::AlignHCenter, false},
            {QStringLiteral("Druh"), 50, F::Text, Qt::AlignLeft, false}};
}

}  // namespace

TFSureBet::TFSureBet(QWidget* parent)
    : TSkener(SureBetFormNumber, QStringLiteral("FSureBet"), QStringLiteral("Sure Bets"), sloupceSureBet(),
              {QStringLiteral("M0.Checked"), QStringLiteral("M13.Checked"), QStringLiteral("M14.Checked"),
               QStringLiteral("M51.Checked"), QStringLiteral("M52.Checked"), QStringLiteral("M8.Checked"),
               QStringLiteral("M9.Checked")},
              Vyber::Zadny, parent)
{
    PM = new QMenu(this);
    PM->setObjectName(QStringLiteral("PM"));
    // Every kind starts checked, so the first scan leaves nothing out; nactiVlastnosti runs later
    // and works on these actions by their object names.
    auto polozka = [&](QAction*& a, const char* name, const char* caption) {
        a = PM->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        a->setChecked(true);
    };
    polozka(M0, "M0", "Standardní");
    N1 = PM->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    polozka(M9, "M9", "1. poločas");
    polozka(M14, "M14", "2. poločas");
    polozka(M8, "M8", "1. tercja");
    polozka(M13, "M13", "1. set");
    N2 = PM->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    polozka(M52, "M52", "Handicapy");
    polozka(M51, "M51", "G1 - G2");

    BSazky = new QPushButton(QStringLiteral("Sázky"), Dole);
    BSazky->setObjectName(QStringLiteral("BSazky"));
    BSazky->setAutoDefault(false);
    Tlacitka->insertWidget(1, BSazky);
    connect(BSazky, &QPushButton::clicked, this, &TFSureBet::BSazkyClick);
    Mrizka->onDblClickCell = [this](int row, int col) { MrizkaDblClickCell(row, col); };
    FormCreate();
    nactiVlastnosti();
}

void TFSureBet::BSazkyClick() { PM->popup(BSazky->mapToGlobal(QPoint(0, BSazky->height()))); }

TSureBetNastaveni TFSureBet::Nastaveni() const
{
    TSureBetNastaveni n;
    n.Obdobi = Obdobi();
    // The flags are placed by the sb constants, not by menu position, so the menu can be
    // rearranged without touching the scan settings.
    n.Polozky[sbM0] = M0->isChecked();
    n.Polozky[sbM13] = M13->isChecked();
    n.Polozky[sbM9] = M9->isChecked();
    n.Polozky[sbM14] = M14->isChecked();
    n.Polozky[sbM52] = M52->isChecked();
    n.Polozky[sbM8] = M8->isChecked();
    n.Polozky[sbM51] = M51->isChecked();
    return n;
}

std::vector<TSkenerRadek> TFSureBet::Skenuj(IProgress* p) { return SureBetScan(Ses(), Nastaveni(), p, Souhrn); }

void TFSureBet::MrizkaDblClickCell(int row, int col)
{
    // Rows below 1 hold no match. The 2 and 1 passed on are the "Kanceláře" and "%" columns of
    // sloupceSureBet.
    if (row < 1)
        return;
    DvojKlik(col, 2, 1);
}

void TFSureBet::PredVsemiKurzy(int row)
{
    // The odds window opens on the odds type of the sure bet.
    auto* w = ExistingFormAs<TFViceKursu>(ViceKursuFormNumber);
    // Only a window that already exists is adjusted; none is created here.
    if (!w)
        return;
    // The cell text in "Druh" is for reading; the number attached to the cell is the odds type.
    // The button, the tag and TedTyp are set together so that the window's controls and its
    // current type agree.
    const int typ = int(Mrizka->objects(3, row));
    w->KurTyp->setChecked(true);
    w->setDoleTag(typ);
    w->TedTyp = typ;
}

void RegisterSureBet()
{
    RegisterFormFactory(SureBetFormNumber, [] { return new TFSureBet(); });
}
