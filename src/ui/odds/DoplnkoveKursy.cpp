/*
 * Shows the special odds of one match at one bookmaker and passes a chosen line on to the open
 * ticket. The caller sets Zapas, Kancl and TXT and then calls Zobraz, which loads the data, fills
 * the bookmaker list and the grid, and remembers whether the teams are to be swapped. Choosing
 * another bookmaker runs Zobraz again. A double click or the ticket button builds the bet from the
 * selected row, partly from a hidden column and from numbers attached to the cells, so the row
 * layout must match on both sides.
 */
#include "ui/odds/DoplnkoveKursy.h"

#include "domain/odds/ViceKursuData.h"
#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/matches/SeznZap.h"
#include "store/DataFields.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "platform/text/Text.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/GridView.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace datafields;

TFSpecialniKursy::TFSpecialniKursy(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("FSpecialniKursy"));
    setCaption(QStringLiteral("Kursy specjalne"));
    resize(260, 300);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    Nadpis = new QLabel(this);
    Nadpis->setObjectName(QStringLiteral("Nadpis"));
    Nadpis->setAlignment(Qt::AlignCenter);
    lay->addWidget(Nadpis);
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* pl = new QVBoxLayout(Panel2);
    pl->setContentsMargins(0, 0, 0, 0);
    Panel2Text = new QLabel(QStringLiteral("Nie wprowadzono"), Panel2);
    Panel2Text->setAlignment(Qt::AlignCenter);
    pl->addWidget(Panel2Text);
    SeznamK = new StringGrid(Panel2);
    SeznamK->setObjectName(QStringLiteral("SeznamK"));
    SeznamK->setColCount(4);
    SeznamK->setFixedRows(1);
    SeznamK->setFixedCols(1);
    SeznamK->setRowCount(2);
    SeznamK->setDefaultRowHeight(18);
    SeznamK->setRowSelect(true);
    ApplyGridLook(*SeznamK);
    SeznamK->onGetAlignment = [](int, int col, Qt::Alignment& a) {
        a = (col == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    };
    SeznamK->onGetCellColor = [](int row, int col, GridCell& cell) {
        if (row >= 1 && col >= 1)
            cell.fontColor = Qt::black;
        else
            cell.fontColor = Qt::white;
    };
    SeznamK->onGetCellGradient = [](int row, int col, GridCell& cell) {
        if (row >= 1 && col >= 1)
            GradientRadku(cell, cell.state.focused);
    };
    SeznamK->onDblClickCell = [this](int row, int) {
        if (row >= 1)
            PridejNaTiket();
    };
    pl->addWidget(SeznamK, 1);
    lay->addWidget(Panel2, 1);
    auto* dole = new QHBoxLayout;
    dole->setContentsMargins(2, 2, 2, 2);
    CBKancl = new QComboBox(this);
    CBKancl->setObjectName(QStringLiteral("CBKancl"));
    dole->addWidget(CBKancl, 1);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("T"));
    dole->addWidget(SpeedButton1);
    BNahore = new QToolButton(this);
    BNahore->setObjectName(QStringLiteral("BNahore"));
    BNahore->setText(QStringLiteral("^"));
    BNahore->setToolTip(QStringLiteral("Pokaz"));
    BNahore->setCheckable(true);
    dole->addWidget(BNahore);
    lay->addLayout(dole);
    // Filling the list also changes its index. Without the plneni_ guard, Zobraz would call itself
    // again through CBKanclChange.
    connect(CBKancl, &QComboBox::currentIndexChanged, this, [this] {
        if (!plneni_)
            CBKanclChange();
    });
    connect(SpeedButton1, &QToolButton::clicked, this, &TFSpecialniKursy::PridejNaTiket);
    connect(BNahore, &QToolButton::clicked, this, &TFSpecialniKursy::BNahoreClick);
    FormCreate();
}

TFSpecialniKursy::~TFSpecialniKursy()
{
    // The registration is removed only if it still belongs to this window, so the end of an old
    // window cannot unregister a newer one.
    if (ExistingForm(SpecialniKursyFormNumber) == this)
        OdznacFormular(SpecialniKursyFormNumber);
}

void TFSpecialniKursy::FormCreate()
{
    BNahore->setChecked(Ses().Settings.TopSpecK);
    setWindowFlag(Qt::WindowStaysOnTopHint, BNahore->isChecked());
}

void TFSpecialniKursy::FormActivate() { ApplyGridLook(*SeznamK); }

void TFSpecialniKursy::FormClose(TCloseAction& action)
{
    action = Ses().Settings.UvolnitOkna ? caFree : caHide;
}

void TFSpecialniKursy::Zobraz()
{
    const TSpecialniKursyZapasu v = NactiSpecialniKursy(Ses(), Zapas, Kancl);
    plneni_ = true;
    CBKancl->clear();
    for (const auto& [jmeno, kod] : v.Kancelare)
        CBKancl->addItem(jmeno, kod);
    // The loader's bookmaker is taken over, as it may differ from the one asked for. If it is not
    // in the list, findData gives -1 and nothing is selected.
    Kancl = v.Kancl;
    CBKancl->setCurrentIndex(CBKancl->findData(Kancl));
    plneni_ = false;
    Prohod = v.Prohod;

    SeznamK->setCell(0, 0, QStringLiteral("Tip"));
    SeznamK->setCell(1, 0, QStringLiteral("Událost"));
    SeznamK->setCell(2, 0, QStringLiteral("Kurs"));
    std::vector<StringGrid::Row> rows;
    for (const TSpecRadek& r : v.Radky) {
        StringGrid::Row g;
        // The cells and objects follow the column order. PridejNaTiket later reads the code from
        // column 3, which is hidden below, and the odds type from the object of column 2.
        g.cells = {r.Tip, r.Udalost, r.Kurs, r.Kod};
        g.objects = {r.TipCislo, r.Poradi, r.Typ, 0};
        rows.push_back(std::move(g));
    }
    // An empty row stands in when there are no odds, so the grid still has a row under its
    // heading; the label is shown in its place.
    if (rows.empty())
        rows.emplace_back();
    SeznamK->setDataRows(std::move(rows));
    SeznamK->hideColumn(3);
    CisloUdTiket = v.CisloUd;
    Nadpis->setText(v.CisloUd + QLatin1Char(' ') + TXT);
    Nadpis->setToolTip(Nadpis->text());
    const bool radky = !v.Radky.empty();
    SeznamK->setVisible(radky);
    Panel2Text->setVisible(!radky);
    if (radky) {
        int sirka = 20;
        for (int c = 0; c < 3; ++c) {
            SeznamK->setColWidth(c, SeznamK->textWidthOfColumn(c) + 10);
            sirka += SeznamK->colWidth(c);
        }
        // The window is fitted to the columns only when they need more than 200. Columns of 40,
        // 120 and 50 give 230 with the starting 20 and resize it; a sum of 180 leaves the width
        // alone.
        if (sirka > 200)
            resize(sirka, height());
    }
}

void TFSpecialniKursy::CBKanclChange()
{
    if (CBKancl->currentIndex() < 0)
        return;
    Kancl = CBKancl->currentData().toInt();
    Zobraz();
}

// Does nothing unless the ticket window is visible, a receiver is set, a data row is selected and
// the match is found. JdiNaZapas is the last test because it moves TabZapasy to the match, and the
// fields below are read from that row.
void TFSpecialniKursy::PridejNaTiket()
{
    QWidget* tiket = ExistingForm(TiketyFormNumber);
    const int r = SeznamK->row();
    if (!tiket || !tiket->isVisible() || !PridejZapasNaTiket || r < 1 || !Ses().Data || !Ses().Data->JdiNaZapas(Zapas))
        return;
    double kurs = 0;
    if (!ztext::tryStrToFloat(SeznamK->cells(2, r), kurs))
        return;
    bool cele = false;
    const QString vysledek = SeznamK->cells(0, r);
    const int n = vysledek.toInt(&cele);
    zdb::Table& z = Ses().Data->TabZapasy;
    const int dom = z.field(fKodDom).asInt(), hos = z.field(fKodHos).asInt();
    TPridejZapas p;
    p.Datum = z.field(fDatum).asFloat();
    p.Cas = z.field(fCas).asFloat();
    p.Soutez = z.field(QStringLiteral("Soutez")).asInt();
    // A whole number in the tip column is passed negated, so "2" gives Tip -2 and an empty
    // TipTiket. Another text, such as "1X", gives Tip 1 and travels in TipTiket.
    p.Tip = cele ? -n : 1;
    p.Kurs = kurs;
    p.Zapas = Zapas;
    p.TypKursu = int(SeznamK->objects(2, r));
    // The bet's label takes the place of the away team's name: its first three letters, a blank
    // and the event. With Prohod set, that side is passed as the home team, and the codes are
    // swapped along with the names.
    const QString sazka = TeamName(Ses(), hos).left(3) + QLatin1Char(' ') + SeznamK->cells(1, r);
    if (Prohod) {
        p.Domaci = sazka;
        p.Hoste = TeamName(Ses(), dom);
        p.KodDom = hos;
        p.KodHos = dom;
    } else {
        p.Domaci = TeamName(Ses(), dom);
        p.Hoste = sazka;
        p.KodDom = dom;
        p.KodHos = hos;
    }
    p.CisloUdTiket = SeznamK->cells(3, r);
    p.TipTiket = cele ? QString() : vysledek;
    PridejZapasNaTiket(p);
}

void TFSpecialniKursy::BNahoreClick()
{
    Ses().Settings.TopSpecK = BNahore->isChecked();
    // Position, match, bookmaker and text are copied before Close, because closing may free this
    // window and its members must not be used afterwards. EnsureFormAs then supplies the window to
    // continue with, new or the same one.
    const QPoint misto = pos();
    const int zapas = Zapas, kancl = Kancl;
    const QString txt = TXT;
    Close();
    auto* w = EnsureFormAs<TFSpecialniKursy>(SpecialniKursyFormNumber);
    if (!w)
        return;
    // Changing a window flag hides a visible window in Qt, so Show has to follow it.
    w->setWindowFlag(Qt::WindowStaysOnTopHint, Ses().Settings.TopSpecK);
    w->Zapas = zapas;
    w->Kancl = kancl;
    w->TXT = txt;
    w->move(misto);
    w->Show();
    w->Zobraz();
}

void RegisterSpecialniKursyForm()
{
    RegisterFormFactory(SpecialniKursyFormNumber, []() -> QWidget* { return new TFSpecialniKursy; });
}
