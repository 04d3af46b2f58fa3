/*
 * Lets the user pick one odds type from a one-column list. The constructor and each showing run
 * nacti, which refills TabT and the grid and presets the default type; a double click then
 * overwrites that choice and closes the dialog. Callers read Vybrano, Def and NazevTypu after it
 * closes.
 */
#include "ui/odds/TypKursu.h"

#include "store/Session.h"
#include "platform/ui/StringGrid.h"

#include <QVBoxLayout>

TFTypKursu::TFTypKursu(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FTypKursu"));
    setCaption(QStringLiteral("Rodzaj okazji"));
    setMaximumWidth(250);
    resize(220, 300);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    RxDBGrid1 = new StringGrid(this);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->setColCount(1);
    RxDBGrid1->setFixedRows(1);
    RxDBGrid1->setFixedCols(0);
    RxDBGrid1->setRowSelect(true);
    RxDBGrid1->setDefaultRowHeight(16);
    RxDBGrid1->setStretchColumn(0);
    RxDBGrid1->onGetAlignment = [](int, int, Qt::Alignment& a) { a = Qt::AlignCenter; };
    RxDBGrid1->onDblClickCell = [this](int row, int) {
        if (row >= 1)
            RxDBGrid1DblClick();
    };
    lay->addWidget(RxDBGrid1);
    FormCreate();
    nacti();
}

TFTypKursu::~TFTypKursu() = default;

// Grid row i + 1 stands for TabT[i], as row 0 is the heading. The result is preset here, so
// closing without a double click leaves the default type, or 0 when the list has none.
void TFTypKursu::nacti()
{
    int vychozi = -1;
    TabT = SeznamTypuKursu(Ses(), &vychozi);
    RxDBGrid1->setRowCount(int(TabT.size()) + 1);
    RxDBGrid1->setCell(0, 0, QStringLiteral("TypKurzu"));
    for (size_t i = 0; i < TabT.size(); ++i)
        RxDBGrid1->setCell(0, int(i) + 1, TabT[i].Nazev);
    if (vychozi >= 0) {
        Vybrano = TabT[size_t(vychozi)].Kod;
        Def = TabT[size_t(vychozi)].Def;
        RxDBGrid1->setCurrentCell(0, vychozi + 1);
    } else {
        Vybrano = 0;
        Def = false;
    }
}

void TFTypKursu::FormShow() { nacti(); }

QString TFTypKursu::NazevTypu() const
{
    const int r = RxDBGrid1->row();
    return r >= 1 && r <= int(TabT.size()) ? TabT[size_t(r - 1)].Nazev : QString();
}

// mrOk is set only on this path; a row outside TabT leaves the dialog open.
void TFTypKursu::RxDBGrid1DblClick()
{
    const int r = RxDBGrid1->row();
    if (r < 1 || r > int(TabT.size()))
        return;
    Vybrano = TabT[size_t(r - 1)].Kod;
    Def = TabT[size_t(r - 1)].Def;
    setModalResult(mrOk);
    Close();
}
