// The user's own tip in the tipping window: the drop-down box over column "Wy", keys typed in
// the fixture list, the box "Twój typ" of page "Typ", and the user-tip window for the row.
#include "ui/FormRegistry.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "platform/db/Table.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "domain/tips/TipUzivatel.h"
#include "ui/tips/Tip.h"
#include "ui/tips/uZapisTipu.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTabWidget>

namespace {
constexpr int SloupecTVy = 18;

// Blanks around the text are ignored, and the "-" entry of CBT counts as no tip just like an empty
// text.
bool bezTipu(const QString& tip)
{
    const QString t = tip.trimmed();
    return t.isEmpty() || t == QLatin1String("-");
}
}  // namespace

void TTipovani::vytvorCBT()
{
    // The viewport is the parent because SezXClick places the box with viewport positions of
    // columns and rows; with another parent the box would be offset from its cell.
    CBT = new QComboBox(SezX->viewport());
    CBT->setObjectName(QStringLiteral("CBT"));
    CBT->addItems({QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("02"),
                   QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("-")});
    CBT->hide();
    // activated comes only from a choice by the user, even of the entry already set, so the
    // setCurrentIndex in SezXClick stores nothing.
    connect(CBT, &QComboBox::activated, this, [this] { CBTChange(CBT->currentText()); });
    // Leaving page "Typ" stores its tip.
    connect(Stranky, &QTabWidget::currentChanged, this, [this, predchozi = Stranky->currentWidget()](int) mutable {
        if (StrTip && predchozi == StrTip)
            UlozTipUzivatele();
        // currentChanged reports only the new page, so the lambda keeps the page just shown to
        // know next time which one was left.
        predchozi = Stranky->currentWidget();
    });
}

void TTipovani::SezXClick(int row, int col)
{
    if (!CBT)
        return;
    if (col != SloupecTVy || row < 1) {
        CBT->hide();
        return;
    }
    // The cell's position is asked for by model row, while rawText below takes the grid row; the
    // two numbers must not be mixed.
    const int radek = SezX->modelRowOf(row);
    CBT->setGeometry(SezX->columnViewportPosition(SloupecTVy), SezX->rowViewportPosition(radek),
                     std::max(SezX->columnWidth(SloupecTVy), 44), SezX->rowHeight(radek));
    // A cell text that is not among the entries gives index -1, which leaves the box without a
    // selection.
    CBT->setCurrentIndex(CBT->findText(SezX->rawText(SloupecTVy, row).trimmed()));
    CBT->show();
    CBT->raise();
    CBT->showPopup();
}

void TTipovani::ulozTipRadku(const QString& tip)
{
    const TLosRadek* r = AktualniRadek();
    if (!r || !Ses().Data)
        return;
    const int kod = r->KodZapasu;
    // Tips picked on a swapped row are stored in the match's own orientation.
    const QString text = r->Prohozeno ? MirrorTipText(tip) : tip;
    zapisTipZapasu(kod, DefaultOddsType(Ses()), text);
}

// The result, the played flag and Det come from the current record of TabLos, so kod has to be the
// match of that record. A failed write is reported to the user and the list is still refreshed.
void TTipovani::zapisTipZapasu(int kod, int typKurzu, const QString& text)
{
    try {
        Ses().Data->ZapisUzTip(kod, typKurzu, text, PackedByte(TabLos.field(QStringLiteral("Vysledek"))),
                         TabLos.field(QStringLiteral("Odehrano")).asBool(), TabLos.field(QStringLiteral("Det")).asInt(),
                         false);
    } catch (const std::exception& e) {
        ShowMessage(QString::fromUtf8(e.what()));
    }
    Los.ZneplatniZapas(kod);
    SezX->refresh();
}

// Refreshes the user-tip window only if it is already visible, so storing a tip does not bring it
// up.
void TTipovani::obnovOknoTipu()
{
    if (TFZapisTipu* w = OknoZapisuTipu(false); w && w->isVisible())
        ZobrazTipUzivatele();
}

void TTipovani::CBTChange(const QString& tip)
{
    if (CBT)
        CBT->hide();
    ulozTipRadku(tip);
    // Has to follow the store, because ZobrazTipUzivatele starts from the tip in the fixture row.
    obnovOknoTipu();
}

// Returns true when the key stands for a tip and was used up here; for other keys false leaves
// them to the caller.
bool TTipovani::SezXKeyPress(int klavesa)
{
    const QString tip = TipZKlavesy(klavesa);
    if (tip.isEmpty())
        return false;
    ulozTipRadku(tip);
    return true;
}

void TTipovani::TipVyChange(const QString& tip)
{
    ulozTipRadku(tip);
    obnovOknoTipu();
}

void TTipovani::UlozTipUzivatele()
{
    // Nothing is stored unless the fixture table is in the middle of an edit; the post below ends
    // that edit.
    if (!StrTip || !TabLos.active() || !TabLos.editing())
        return;
    try {
        ulozTipRadku(StrTip->TipVy->currentText());
        // Vyslo is judged from the record's Tip field and result, not from the text of the TipVy
        // box stored just above.
        const bool vyslo = TipCameTrue(PackedByte(TabLos.field(QStringLiteral("Vysledek"))),
                                       TabLos.field(QStringLiteral("Tip")).asString(),
                                       TabLos.field(QStringLiteral("Odehrano")).asBool(),
                                       TabLos.field(QStringLiteral("Det")).asInt());
        TabLos.field(QStringLiteral("Vyslo")).setBool(vyslo);
        TabLos.post();
    } catch (...) {
    }
}

// Writes the row's tip through ZapisUzTip first, then looks its record up and shows what is
// stored. The window is emptied when the row has no tip or no record is found afterwards.
void TTipovani::ZobrazTipUzivatele()
{
    TFZapisTipu* w = OknoZapisuTipu(true);
    if (!w || !Ses().Data)
        return;
    const TLosRadek* r = AktualniRadek();
    if (!r || bezTipu(r->TVy)) {
        w->Vyprazdni();
        return;
    }
    const int kod = r->KodZapasu;
    // A swapped row shows its tip from the other side, so it is mirrored back before it is stored
    // under the match.
    const QString tip = r->Prohozeno ? MirrorTipText(r->TVy.trimmed()) : r->TVy.trimmed();
    zdb::Table& t = Ses().Data->TabUzTipy;
    if (!t.active())
        t.open();
    t.use();
    // Whether the record exists decides the write below: an existing one is written with the
    // default odds type and the match's Det, a new one with odds type 1 and Det 0.
    const bool nalezen = t.findKey({0, Ses().Choice.TipTemplate, kod, 1});
    // The fields of z are read from the record this call moves to, so without the match nothing is
    // written.
    if (Ses().Data->JdiNaZapas(kod)) {
        zdb::Table& z = Ses().Data->TabZapasy;
        try {
            Ses().Data->ZapisUzTip(kod, nalezen ? DefaultOddsType(Ses()) : 1, tip, PackedByte(z.field(QStringLiteral("Vysledek"))),
                             z.field(QStringLiteral("Odehrano")).asBool(),
                             nalezen ? z.field(QStringLiteral("Det")).asInt() : 0, false);
        } catch (const std::exception& e) {
            ShowMessage(QString::fromUtf8(e.what()));
        }
    }
    t.use();
    // The same key is searched again because the write may have created the record, and the fields
    // shown below are read from the record found.
    if (!t.findKey({0, Ses().Choice.TipTemplate, kod, 1})) {
        w->Vyprazdni();
        return;
    }
    w->Zobraz(kod, 0, t.field(QStringLiteral("Hodn")).asInt(), t.field(QStringLiteral("Tip")).asString(),
              t.field(QStringLiteral("K")).asString(), t.field(QStringLiteral("NeOdeslat")).asBool());
}
