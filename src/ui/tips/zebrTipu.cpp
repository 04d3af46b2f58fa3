/*
 * Lists matches with their tip counts per outcome for a chosen number of days and opens other
 * windows for the selected one. NajdiZapasy fills Radky through the free function of the same name
 * and copies it into the grid M, where grid row n belongs to Radky[n - 1]; the colouring, the
 * hints and Vybrany all rely on that shift. The list is searched again whenever the form is shown.
 * Closing destroys the form, so only the number of days outlives it, in the form storage file.
 */
#include "ui/tips/zebrTipu.h"

#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/PredTisk.h"
#include "store/Lookups.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "store/Seznamy.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "store/Nastaveni.h"
#include "ui/exchange/ExchangeWindows.h"
#include "ui/tips/TipWindows.h"
#include "ui/tips/Tip.h"
#include "store/Session.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

TFNejviceTipovane::TFNejviceTipovane(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FNejviceTipovane"));
    setCaption(QStringLiteral("Typowane"));
    auto* hlavni = new QVBoxLayout(this);
    auto* horni = new QHBoxLayout;
    horni->addWidget(new QLabel(QStringLiteral("Dni:"), this));
    Dni = new QSpinBox(this);
    Dni->setObjectName(QStringLiteral("Dni"));
    Dni->setRange(1, 99);
    // Seven days when nothing is stored. The range is set first, so a stored value outside 1 to 99
    // is clamped.
    Dni->setValue(IniFile(FormStorageFile()).readInteger(QStringLiteral("FNejviceTipovane"), QStringLiteral("Dni.Value"), 7));
    horni->addWidget(Dni);
    auto tlacitko = [&](QPushButton*& b, const char* jmeno, const QString& text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(jmeno));
        horni->addWidget(b);
    };
    tlacitko(BitBtn1, "BitBtn1", QStringLiteral("Znajdź ..."));
    tlacitko(BitBtn2, "BitBtn2", QStringLiteral("Pokaz typy"));
    tlacitko(BitBtn3, "BitBtn3", QStringLiteral("Analiza"));
    horni->addStretch(1);
    hlavni->addLayout(horni);
    M = new StringGrid(this);
    M->setObjectName(QStringLiteral("M"));
    M->setColCount(8);
    M->setRowCount(2);
    M->setFixedRows(1);
    hlavni->addWidget(M, 1);
    M->onGetCellColor = [this](int row, int col, GridCell& cell) {
        // The heading gets only its text colour and leaves before the row arithmetic, which would
        // give index -1 for it.
        if (row == 0) {
            cell.fontColor = Qt::white;
            return;
        }
        cell.fontColor = Qt::black;
        cell.background = palette().color(QPalette::Window);
        // The outcome counts start in column 2, after the pair and the sum, so Nejvice 3 makes
        // column 5 bold, the one headed "02". The size test is needed because an empty list still
        // has one blank row.
        if (row - 1 < int(Radky.size()) && col >= 2 && Radky[size_t(row - 1)].Nejvice == col - 2)
            cell.font.setBold(true);
        // Checked before the gradient setting, so the selected row stands out whether gradients
        // are on or off.
        if (cell.state.selected) {
            cell.background = QColor(165, 185, 217);
            cell.gradientFrom = QColor(182, 202, 234);
            cell.gradientTo = QColor(165, 185, 217);
        } else if (Ses().Settings.AnoGradient) {
            cell.gradientFrom = zui::colorFromVcl(Ses().Colours.Gradient1);
            cell.gradientTo = zui::colorFromVcl(Ses().Colours.Gradient2);
        }
    };
    M->onGetAlignment = [](int, int col, Qt::Alignment& a) { a = col == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter; };
    M->onGridHint = [this](int row, int, QString& hint) {
        if (row < 1 || row - 1 >= int(Radky.size()))
            return;
        const TNejviceTipovany& r = Radky[size_t(row - 1)];
        // Kdy counts days from 30 December 1899 with the time as the fraction: 2.75 is floored to
        // 2 and shown as 1.1.1900.
        hint = QDate(1899, 12, 30).addDays(qint64(std::floor(r.Kdy))).toString(QStringLiteral("d.M.yyyy")) +
               QLatin1Char('\n') + CompetitionName(Ses(), r.Soutez) + QLatin1Char('\n') + r.Dvojice;
    };
    // Works on the current row, whichever cell was hit; BitBtn2Click ignores a row without a
    // match.
    M->onDblClickCell = [this](int, int) { BitBtn2Click(); };
    connect(BitBtn1, &QPushButton::clicked, this, &TFNejviceTipovane::NajdiZapasy);
    connect(BitBtn2, &QPushButton::clicked, this, &TFNejviceTipovane::BitBtn2Click);
    // The web tips window and the tipping window of other units: off until they are registered.
    BitBtn2->setEnabled(FormFactoryRegistered(WebTipyFormNumber));
    BitBtn3->setEnabled(FormFactoryRegistered(TipovaniFormNumber));
    connect(BitBtn3, &QPushButton::clicked, this, &TFNejviceTipovane::BitBtn3Click);
    resize(420, 400);
}

TFNejviceTipovane::~TFNejviceTipovane()
{
    IniFile ini(FormStorageFile());
    // The only place where the number of days is saved. The spin box is a child and is still alive
    // in this destructor.
    ini.writeInteger(QStringLiteral("FNejviceTipovane"), QStringLiteral("Dni.Value"), Dni->value());
    ini.save();
    if (ExistingForm(NejviceTipovaneFormNumber) == this)
        OdznacFormular(NejviceTipovaneFormNumber);
}

void TFNejviceTipovane::NajdiZapasy()
{
    // The :: selects the free function instead of this member. Without open data the list becomes
    // empty, which also clears the previous result.
    Radky = Ses().Data ? ::NajdiZapasy(Ses(), int(std::floor(Today())), Dni->value()) : std::vector<TNejviceTipovany>{};
    static const char* const hlavicky[8] = {"Zápas", "Tipů", "1", "10", "0", "02", "2", "12"};
    M->beginUpdate();
    // One row more than the matches, for the heading, but at least two: 3 matches give 4 rows,
    // none gives 2.
    M->setRowCount(std::max(2, int(Radky.size()) + 1));
    for (int c = 0; c < 8; ++c) {
        M->setCell(c, 0, QString::fromUtf8(hlavicky[c]));
        M->setColumnWidth(c, c == 0 ? 180 : 28);
    }
    // Without matches the loop below writes nothing, so the old contents of the first data row are
    // removed here.
    M->clearRow(1);
    for (size_t i = 0; i < Radky.size(); ++i) {
        const TNejviceTipovany& r = Radky[i];
        QStringList t{r.Dvojice, QString::number(r.Soucet)};
        // Added in the order of Pocty, which has to agree with the headings from "1" to "12".
        for (int k : r.Pocty)
            t << QString::number(k);
        M->setRowTexts(int(i) + 1, t);
        M->setObject(0, int(i) + 1, r.Zapas);
        M->setObject(1, int(i) + 1, r.Soutez);
    }
    M->endUpdate();
}

const TNejviceTipovany* TFNejviceTipovane::Vybrany() const
{
    const int row = M->row();
    // The pointer leads into Radky and is valid only until NajdiZapasy replaces the list. The
    // blank row of an empty list gives nullptr.
    return row >= 1 && row - 1 < int(Radky.size()) ? &Radky[size_t(row - 1)] : nullptr;
}

void TFNejviceTipovane::BitBtn2Click()
{
    const TNejviceTipovany* r = Vybrany();
    if (!r)
        return;
    QWidget* w = EnsureForm(WebTipyFormNumber);
    // A double click gets here even when the button is disabled, so the window may be missing; the
    // cast of a null pointer then fails and nothing happens.
    if (auto* web = dynamic_cast<TWebTipyOkno*>(w)) {
        w->show();
        web->Zobraz(r->Zapas);
    }
}

void TFNejviceTipovane::BitBtn3Click()
{
    const TNejviceTipovany* r = Vybrany();
    if (!r || !Ses().Data)
        return;
    // The match tables are moved to this match before the tipping window is opened over them.
    Ses().Data->JdiNaZapas(r->Zapas);
    TTipovani* t = OtevriTipovani(TipovaniFormNumber, Ses().Data->SoutPom, r->Soutez, r->Zapas, true);
    if (!t)
        return;
    // The analysis of the match: the pair's page, on the match.
    t->Stranky->setCurrentWidget(t->StrSouperi);
    // The target is set before the jump is called.
    t->JdiNa = r->Zapas;
    t->JdiNaurceny();
}

void TFNejviceTipovane::FormShow()
{
    // The look is applied before the search fills the grid.
    ApplyGridLook(*M);
    NajdiZapasy();
}

void TFNejviceTipovane::FormClose(TCloseAction& action)
{
    action = caFree;
    // The object is about to be freed, so it leaves the registry now and the next request creates
    // a new form.
    if (ExistingForm(NejviceTipovaneFormNumber) == this)
        OdznacFormular(NejviceTipovaneFormNumber);
}

void RegisterNejviceTipovane()
{
    RegisterFormFactory(NejviceTipovaneFormNumber, [] { return new TFNejviceTipovane; });
}
