/*
 * Predicts the outcome of a pair of teams and runs the page that shows it.
 * TTipovani::TipniDvojiciOkna turns the window's selection into a TVstupDvojice, the free function
 * TipniDvojici computes a TPredpovedDvojice from it, and TStrTip::Zobraz writes that into labels.
 * TStrTip holds widgets and turns double clicks into signals; the decisions about rows, odds and
 * storing tips stay in TTipovani, which writes straight into the page's public labels. Because of
 * that, vytvorStrTip has to run before the other window methods have a page to fill. The match and
 * team buffers are shared and are reloaded whenever they hold another competition.
 */
#include "ui/tips/TipTyp.h"

#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/SportPom.h"
#include "ui/common/TeamBalance.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/text/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "domain/standings/PoradiInterni.h"
#include "domain/standings/PoradiVypocet.h"
#include "ui/tips/Tip.h"
#include "domain/tips/TipKolo.h"
#include "domain/tips/TipTyp.h"
#include "ui/tips/TipTisk.h"
#include "ui/common/Openers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QRegularExpression>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Asks for the result to be shown even when the match is not played yet; the played flag goes
// along to VysledekTypu, which builds the text.
void vysledekZapasu(const JedenZapas& z, TPredpovedDvojice& p)
{
    p.UkazVysledek = true;
    p.Vysledek = VysledekTypu(z.Vysledek.Odehrano, z.GolD, z.GolH, z.Vysledek.Prodlouzeni, z.Vysledek.NaPenalty);
}

}  // namespace

// Works in two ways. Tennis competitions take one number from TipniTenis and return early, without
// touching the team buffer or the table. Others load the teams, compute the table if asked, and
// let AnalyzujZapas fill a match from which the strengths and forecasts are copied. Callers must
// test Spocteno first, because the early exits return before it is set.
TPredpovedDvojice TipniDvojici(const TVstupDvojice& vstup, TBufZapasy& zapasy, TBufTymy& tymy,
                               TVypocetTabulky& vypocet)
{
    TPredpovedDvojice p;
    TSezonaTabulky s;
    if (!Ses().Data || !NactiSezonu(Ses(), vstup.Soutez, s))
        return p;
    const int povrch = Ses().Data->Souteze.field(QStringLiteral("KPovrch")).asInt();
    // The order of the operands matters: JdiNaTipSouteze has to succeed before the Tenis field of
    // TabNastTip is read.
    p.Tenis = Ses().Data->JdiNaTipSouteze(s.Tipovani) && Ses().Data->TabNastTip.field(QStringLiteral("Tenis")).asBool();
    // The buffer must hold this competition before the lookup below, since radek is a pointer
    // obtained from it and a later reload could leave it pointing at the wrong data.
    if (zapasy.NactenyZapasyZeSouteze != vstup.Soutez)
        zapasy.NactiZapasy(vstup.Soutez);
    JedenZapas* radek = vstup.KodZapasu > 0 ? zapasy.VratZapasPodleKodu(vstup.KodZapasu) : nullptr;

    if (p.Tenis) {
        Ses().Data->NactiParTenisu();
        uint8_t tip = 0;
        const int hodnota =
            Ses().Data->TipniTenis(s.Liga, vstup.KodZapasu, vstup.Domaci, vstup.Hoste, vstup.DoDatumu, povrch, tip);
        // Tennis has a single forecast, so the overall, total and home figures all get the same
        // value; the four strengths are not filled in.
        p.KPro = p.CPro = p.DProg = hodnota;
        p.Tip = TipToText(tip);
        p.Spocteno = true;
        // The result is shown only when the pair stands in the row's own order, as the score is
        // passed on unswapped. For a reversed pair it would read the wrong way round.
        if (vstup.ZapasRadku && vstup.PoradiRadku && radek) {
            p.UkazVysledek = true;
            // A match marked as played still counts as unplayed here unless its date lies before
            // the session's as-of date, so a prediction made for a past day does not give the
            // result away.
            const bool odehrano = radek->Vysledek.Odehrano && IsBeforeAsOfDate(Ses(), radek->Datum);
            p.Vysledek = VysledekTypu(odehrano, radek->GolD, radek->GolH, radek->Vysledek.Prodlouzeni,
                                      radek->Vysledek.NaPenalty);
        }
        return p;
    }

    if (tymy.NactenyTymyZeSouteze != vstup.Soutez)
        tymy.NactiTymy(vstup.Soutez);
    // Needs the teams loaded just above. The caller leaves the flag off when the table already
    // belongs to this competition, which saves computing it again for each pair.
    if (vstup.SpocitatTabulku)
        SpocitejProAnalyzu(vypocet, tymy, vstup.Soutez);
    // The calculator keeps the addresses of the caller's buffers after this function returns, so
    // both buffers have to outlive its next use.
    vypocet.Zapasy = &zapasy;
    vypocet.Tymy = &tymy;

    JedenZapas vlastni;
    // Points either at the buffered match or at the local one. The analysis writes its results
    // into that object, so for a row's match the buffered copy itself is changed.
    JedenZapas* z = nullptr;
    if (vstup.ZapasRadku) {
        z = radek;
        if (!z)
            return p;  // the row's match is not buffered: no prediction
    } else {
        vlastni.Domaci = vstup.Domaci;
        vlastni.Hoste = vstup.Hoste;
        // A match date is a whole day number, so a time of day in the limit is dropped: 45292.75
        // gives 45292.
        vlastni.Datum = int(std::floor(vstup.DoDatumu));
        vlastni.Souper = nullptr;
        // Reads a strength from one balance block of a team: 0 is the overall block, 1 the home
        // one, 2 the away one. A team that is not in the buffer or has no statistics counts as 0.
        auto sila = [&](int kod, int blok) {
            const JedenTym* t = tymy.VratInfoOTymuPodleKodu(kod);
            return t && t->Statistika ? int(t->Statistika->Bil[blok].Sila) : 0;
        };
        // The home side gets its overall and home strength, the guests their overall and away
        // strength. These are the inputs a buffered match would already carry.
        vlastni.DCSila = sila(vstup.Domaci, 0);
        vlastni.DDSila = sila(vstup.Domaci, 1);
        vlastni.HCSila = sila(vstup.Hoste, 0);
        vlastni.HVSila = sila(vstup.Hoste, 2);
        z = &vlastni;
    }
    // A pair built here is no buffered match: its analysis must not mark tips to write back.
    const double zmenenoOd = Ses().TipsChangedFrom;
    try {
        vypocet.AnalyzujZapas(vstup.Soutez, true, z);
    } catch (...) {
    }
    // Placed after the catch so that the saved value returns whether the analysis finished or
    // threw. For a buffered match the new value stays, because its changed tip is to be written
    // back.
    if (z == &vlastni)
        Ses().TipsChangedFrom = zmenenoOd;
    p.Spocteno = true;
    p.DCSila = z->DCSila;
    p.DDSila = z->DDSila;
    p.HCSila = z->HCSila;
    p.HVSila = z->HVSila;
    p.KPro = z->Prognoza;
    p.CPro = z->PrognC;
    p.DProg = z->PrognDV;
    p.Tip = TipToText(z->Tipy.Zondal);
    vysledekZapasu(*z, p);
    return p;
}

// ---------------------------------------------------------------- the page

namespace {
// The label belongs to the given parent, which deletes it. The object name makes it possible to
// find the widget by name, as resizeEvent does with the balance boxes.
QLabel* stitek(QWidget* rodic, const QString& jmeno, const QString& text = {})
{
    auto* l = new QLabel(text, rodic);
    l->setObjectName(jmeno);
    return l;
}
}  // namespace

// Builds the page from top to bottom: the prediction strip, the two team halves, the position
// panel and the joint balance. The labels start mostly empty; Zobraz and the TTipovani methods
// fill them later.
TStrTip::TStrTip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StrTip"));
    auto* hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(4, 4, 4, 4);

    PanelTip = new QWidget(this);
    PanelTip->setObjectName(QStringLiteral("PanelTip"));
    auto* tip = new QHBoxLayout(PanelTip);

    auto* sily = new QGroupBox(QStringLiteral("Siła"), PanelTip);
    sily->setObjectName(QStringLiteral("GroupBoxSila"));
    GroupBoxSila = sily;
    auto* gs = new QGridLayout(sily);
    TDSil = stitek(sily, QStringLiteral("TDSil"));
    TDDSil = stitek(sily, QStringLiteral("TDDSil"));
    THSil = stitek(sily, QStringLiteral("THSil"));
    THVSil = stitek(sily, QStringLiteral("THVSil"));
    gs->addWidget(new QLabel(QStringLiteral("Gospodarze :"), sily), 0, 0);
    gs->addWidget(TDSil, 0, 1);
    gs->addWidget(TDDSil, 0, 2);
    gs->addWidget(new QLabel(QStringLiteral("Goście :"), sily), 1, 0);
    gs->addWidget(THSil, 1, 1);
    gs->addWidget(THVSil, 1, 2);
    tip->addWidget(sily);

    GroupBox2 = new QGroupBox(QStringLiteral("Przewid."), PanelTip);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* gp = new QGridLayout(GroupBox2);
    KPro = stitek(GroupBox2, QStringLiteral("KPro"));
    CPro = stitek(GroupBox2, QStringLiteral("CPro"));
    DProg = stitek(GroupBox2, QStringLiteral("DProg"));
    gp->addWidget(new QLabel(QStringLiteral("Końcowa :"), GroupBox2), 0, 0);
    gp->addWidget(KPro, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("W sumie :"), GroupBox2), 1, 0);
    gp->addWidget(CPro, 1, 1);
    gp->addWidget(new QLabel(QStringLiteral("U siebie :"), GroupBox2), 2, 0);
    gp->addWidget(DProg, 2, 1);
    tip->addWidget(GroupBox2);

    GroupBox6 = new QGroupBox(QStringLiteral("Typ"), PanelTip);
    GroupBox6->setObjectName(QStringLiteral("GroupBox6"));
    auto* gt = new QGridLayout(GroupBox6);
    TXTTip = stitek(GroupBox6, QStringLiteral("TXTTip"));
    TextVysledek = stitek(GroupBox6, QStringLiteral("TextVysledek"), QStringLiteral("Wynik"));
    TXTVysledek = stitek(GroupBox6, QStringLiteral("TXTVysledek"));
    LTipVy = stitek(GroupBox6, QStringLiteral("LTipVy"), QStringLiteral("Twój typ"));
    TipVy = new QComboBox(GroupBox6);
    TipVy->setObjectName(QStringLiteral("TipVy"));
    // "12" without the trailing blank of the old list, so a stored "12" can be chosen.
    TipVy->addItems({QStringLiteral("-"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("0"),
                     QStringLiteral("02"), QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("?")});
    gt->addWidget(new QLabel(QStringLiteral("Typ :"), GroupBox6), 0, 0);
    gt->addWidget(TXTTip, 0, 1);
    gt->addWidget(TextVysledek, 1, 0);
    gt->addWidget(TXTVysledek, 1, 1);
    gt->addWidget(LTipVy, 2, 0);
    gt->addWidget(TipVy, 2, 1);
    tip->addWidget(GroupBox6);

    Kurzy = new QWidget(PanelTip);
    Kurzy->setObjectName(QStringLiteral("Kurzy"));
    auto* gk = new QGridLayout(Kurzy);
    Label82 = stitek(Kurzy, QStringLiteral("Label82"), QStringLiteral("Kursy :"));
    // QLabel has no double-click signal, so the page watches the label's events itself and emits
    // its own signal from eventFilter.
    Label82->installEventFilter(this);
    gk->addWidget(Label82, 1, 0);
    // Slot 0 is left empty in the three tables so that the index equals the tip number passed on
    // by KurzDvojklik. Index 4, for example, is the caption 02 with the odds label K02.
    static const char* const popisy[6] = {nullptr, "1", "10", "0", "02", "2"};
    static const char* const jmenaPopisu[6] = {nullptr, "Label87", "Label89", "Label91", "Label92", "Label93"};
    static const char* const jmenaKurzu[6] = {nullptr, "K1", "K10", "K0", "K02", "K2"};
    for (int i = 1; i <= 5; ++i) {
        KurzPopis[i] = stitek(Kurzy, QString::fromLatin1(jmenaPopisu[i]), QString::fromLatin1(popisy[i]));
        Kurz[i] = stitek(Kurzy, QString::fromLatin1(jmenaKurzu[i]));
        for (QLabel* l : {KurzPopis[i], Kurz[i]}) {
            l->setAlignment(Qt::AlignCenter);
            l->installEventFilter(this);
        }
        gk->addWidget(KurzPopis[i], 0, i);
        gk->addWidget(Kurz[i], 1, i);
    }
    // Stays hidden until TipniDvojiciOkna finds at least one odds value for the selected row.
    Kurzy->hide();
    tip->addWidget(Kurzy);
    Button7 = new QPushButton(QStringLiteral("Drukuj"), PanelTip);
    Button7->setObjectName(QStringLiteral("Button7"));
    tip->addWidget(Button7);
    hlavni->addWidget(PanelTip, 0, Qt::AlignHCenter);

    // The team halves: both balance blocks of a side, below them its surface-by-round grid.
    auto polovina = [&](QWidget*& pan, const char* jmeno, TBlok& a, const QString& jmenoA, TBlok& b,
                        const QString& jmenoB, const QString& titulekB, StringGrid*& grid, const QString& jmenoGridu) {
        pan = new QWidget(this);
        pan->setObjectName(QString::fromLatin1(jmeno));
        auto* l = new QVBoxLayout(pan);
        l->setContentsMargins(0, 0, 0, 0);
        auto* bloky = new QHBoxLayout;
        // The first block of each half gets an empty title, which makes blokBilance add a line for
        // the team's name. The second block is titled instead and has no such line.
        bloky->addWidget(blokBilance(a, jmenoA, QString()));
        bloky->addWidget(blokBilance(b, jmenoB, titulekB));
        l->addLayout(bloky);
        grid = bilanceTenisu(pan, jmenoGridu);
        l->addWidget(grid, 0, Qt::AlignHCenter | Qt::AlignTop);
    };
    auto* bilance = new QHBoxLayout;
    polovina(PanD, "PanD", TD, QStringLiteral("TD"), TDD, QStringLiteral("TDD"), QStringLiteral("U siebie"), BilTD,
             QStringLiteral("BilTD"));
    polovina(PanH, "PanH", TH, QStringLiteral("TH"), THV, QStringLiteral("THV"), QStringLiteral("Na wyjeździe"),
             BilTH, QStringLiteral("BilTH"));
    bilance->addWidget(PanD, 1);
    bilance->addWidget(PanH, 1);
    hlavni->addLayout(bilance);

    // The position panel: matches of either side in other competitions close to the fixture.
    PanPoz = new QWidget(this);
    PanPoz->setObjectName(QStringLiteral("PanPoz"));
    auto* poz = new QHBoxLayout(PanPoz);
    poz->setContentsMargins(0, 0, 0, 0);
    TDPoz = varovani(PanPoz, QStringLiteral("TDPoz"));
    THPoz = varovani(PanPoz, QStringLiteral("THPoz"));
    poz->addWidget(TDPoz, 1);
    poz->addWidget(THPoz, 1);
    hlavni->addWidget(PanPoz);
    ZobrazTurnaj(false);

    auto* spolu = new QGroupBox(this);
    spolu->setObjectName(QStringLiteral("PanelSpolu"));
    auto* gsp = new QGridLayout(spolu);
    TSpolu = stitek(spolu, QStringLiteral("TSpolu"));
    gsp->addWidget(TSpolu, 0, 0, 1, 6);
    int c = 0;
    // The pointers and the names in jmena run in parallel, and the position is also the grid
    // column. Adding or moving a label means changing both lists, here and in the second row
    // below.
    for (QLabel** l : {&TVyhDom, &TVyhPDom, &TRem, &TVyhPHos, &TVyhHos, &TSkore}) {
        static const char* const jmena[] = {"TVyhDom", "TVyhPDom", "TRem", "TVyhPHos", "TVyhHos", "TSkore"};
        *l = stitek(spolu, QString::fromLatin1(jmena[c]));
        gsp->addWidget(*l, 1, c++);
    }
    c = 0;
    for (QLabel** l : {&TDVyhDom, &TDVyhPDom, &TDRemi, &TDVyhPHOs, &TDVyhHos, &TDSkore}) {
        static const char* const jmena[] = {"TDVyhDom", "TDVyhPDom", "TDRemi", "TDVyhPHOs", "TDVyhHos", "TDSkore"};
        *l = stitek(spolu, QString::fromLatin1(jmena[c]));
        gsp->addWidget(*l, 2, c++);
    }
    hlavni->addWidget(spolu);
    hlavni->addStretch(1);
}

// Creates one balance box and stores its labels in b. The object names are made of jmeno and a
// suffix, so block TD gives PanelTD, TDZap, TDVyh and so on.
QWidget* TStrTip::blokBilance(TBlok& b, const QString& jmeno, const QString& titulek)
{
    auto* box = new QGroupBox(titulek, this);
    box->setObjectName(QStringLiteral("Panel") + jmeno);
    auto* g = new QGridLayout(box);
    g->setVerticalSpacing(1);
    const struct {
        QLabel** l;
        const char* pripona;
        const char* popis;
    } pole[] = {{&b.Zap, "Zap", "Spotkań"}, {&b.Vyh, "Vyh", "Zwycięstw"}, {&b.Rem, "Rem", "Remisów"},
                {&b.Pro, "Pro", "Porażek"}, {&b.VyhP, "VyhP", "Zwycięstw P"}, {&b.ProP, "ProP", "Porażek P"},
                {&b.Bod, "Bod", "Punkty"}, {&b.Usp, "Usp", "Skuteczność"}, {&b.Sko, "Sko", "Bramki"}};
    int r = 0;
    // The name line moves everything below it down by one: the nine figures take rows 1 to 9
    // instead of 0 to 8, and the series rows 10 to 15 instead of 9 to 14. Without it b.Tym is not
    // set here, so only the untitled blocks may have their name written.
    if (titulek.isEmpty()) {
        b.Tym = stitek(box, jmeno + QStringLiteral("Tym"));
        g->addWidget(b.Tym, r++, 0, 1, 2);
    }
    for (const auto& p : pole) {
        *p.l = stitek(box, jmeno + QString::fromLatin1(p.pripona));
        (*p.l)->setAlignment(Qt::AlignRight);
        auto* popis = new QLabel(QString::fromUtf8(p.popis), box);
        // The caption of the points row is the only one kept in the block, so it can be reached
        // later; the others are known only to the layout and their parent.
        if (p.l == &b.Bod)
            b.BodPopis = popis;
        g->addWidget(popis, r, 0);
        g->addWidget(*p.l, r++, 1);
    }
    static const char* const serie[6] = {"PoslV", "PoslNP", "PoslNR", "PoslR", "PoslP", "PoslNV"};
    // The order of the six labels has to match the order in which ZobrazBilanceTypu hands Serie[0]
    // to Serie[5] to ShowTeamSeries.
    for (int i = 0; i < 6; ++i) {
        b.Serie[i] = stitek(box, jmeno + QString::fromLatin1(serie[i]));
        g->addWidget(b.Serie[i], r++, 0, 1, 2);
    }
    return box;
}

// The result labels are hidden first, so a result from the previous pair cannot remain beside a
// new one; they come back only if UkazVysledek is set.
void TStrTip::Zobraz(const TPredpovedDvojice& p)
{
    TXTVysledek->hide();
    TextVysledek->hide();
    if (!p.Spocteno)
        return;
    // The tennis prediction carries no strengths, so these labels are left alone for it.
    if (!p.Tenis) {
        TDSil->setText(QString::number(p.DCSila));
        TDDSil->setText(QString::number(p.DDSila));
        THSil->setText(QString::number(p.HCSila));
        THVSil->setText(QString::number(p.HVSila));
    }
    KPro->setText(QString::number(p.KPro));
    CPro->setText(QString::number(p.CPro));
    DProg->setText(QString::number(p.DProg));
    TXTTip->setText(p.Tip);
    if (p.UkazVysledek) {
        TXTVysledek->setText(p.Vysledek);
        TXTVysledek->show();
        TextVysledek->show();
    }
}

// Handles the double clicks of the watched labels and returns true for them, which stops further
// processing. Other events go on to QWidget, so the labels behave normally otherwise.
bool TStrTip::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == Label82) {
            emit Label82Dvojklik();
            return true;
        }
        for (int i = 1; i <= 5; ++i)
            if (o == KurzPopis[i] || o == Kurz[i]) {
                emit KurzDvojklik(i);
                return true;
            }
        if (o == TDPoz || o == THPoz) {
            // The match code travels in the label's dynamic property Tag. A label without it
            // yields 0, which the receiver in vytvorStrTip ignores.
            emit PozDvojklik(o->property("Tag").toInt());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Finds the boxes by the object names given in blokBilance. The anchored pattern leaves out
// PanelTip and PanelSpolu; a renamed block would silently lose its limit.
void TStrTip::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The team halves' blocks stay at most 347 pixels wide.
    for (QWidget* w : findChildren<QGroupBox*>(QRegularExpression(QStringLiteral("^Panel(TD|TDD|TH|THV)$"))))
        w->setMaximumWidth(347);
}

// ---------------------------------------------------------------- the tipping window's side

void TTipovani::vytvorStrTip()
{
    // The tab widget owns the page. The members tested against null elsewhere in the window become
    // usable from here on.
    StrTip = new TStrTip(Stranky);
    Stranky->addTab(StrTip, QStringLiteral("Typ"));
    connect(StrTip, &TStrTip::KurzDvojklik, this, &TTipovani::KurzyDblClick);
    connect(StrTip, &TStrTip::Label82Dvojklik, this, [this] { SezXDblClick(SezX->currentIndex().column()); });
    connect(StrTip->Button7, &QPushButton::clicked, this, &TTipovani::Button7Click);
    // The activated signal comes only from a choice by the user, so setting the index in
    // TipniDvojiciOkna does not write a tip back.
    connect(StrTip->TipVy, &QComboBox::activated, this, [this] { TipVyChange(StrTip->TipVy->currentText()); });
    connect(StrTip, &TStrTip::PozDvojklik, this, [](int zapas) {
        if (zapas > 0)
            ShowMatchOdds(Ses(), zapas, 0);
    });
}

// Collects the pair from the two team boxes, which need not agree with the selected row, then
// predicts it and shows it. The user's tip and odds appear only if the pair is that of the row.
void TTipovani::TipniDvojiciOkna()
{
    if (!StrTip || !Ses().Data || !Ses().Matches || !Ses().Teams)
        return;
    const TLosRadek* r = AktualniRadek();
    TVstupDvojice v;
    v.Soutez = sezona_.Kod;
    v.Domaci = kodBoxu(Domaci);
    v.Hoste = kodBoxu(Hoste);
    // Converts the calendar date to the day number used by the matches, the reverse of adding days
    // to 30 December 1899.
    v.DoDatumu = double(QDate(1899, 12, 30).daysTo(DoDatumu->date()));
    if (r) {
        v.KodZapasu = r->KodZapasu;
        // With a row of teams 7 and 9, boxes 7 and 9 set both flags, while 9 and 7 set only
        // ZapasRadku. Any other pair sets neither, and TipniDvojici then builds a match of its own
        // although KodZapasu is filled in.
        v.PoradiRadku = v.Domaci == r->KodDom && v.Hoste == r->KodHos;
        v.ZapasRadku = v.PoradiRadku || (v.Domaci == r->KodHos && v.Hoste == r->KodDom);
    }
    // The table is computed when no analysis has run or when the last computed one was for another
    // competition, which kolaSpocteno_ remembers.
    v.SpocitatTabulku = !ProbehlaAnalyzace || kolaSpocteno_ != sezona_.Kod;
    if (!ProbehlaAnalyzace)
        PripravKAnalyze();
    PredpovedDvojice = ::TipniDvojici(v, *Ses().Matches, *Ses().Teams, VypocetTabulky(Ses()));
    // Tennis returns before the table is computed, so noting the competition for it would wrongly
    // suppress a later computation.
    if (PredpovedDvojice.Spocteno && !PredpovedDvojice.Tenis)
        kolaSpocteno_ = sezona_.Kod;
    StrTip->Zobraz(PredpovedDvojice);

    // The user's tip and the odds belong to the row's match only.
    bool kurzy = false;
    const bool radku = r && v.Domaci > 0 && v.Hoste > 0 && v.ZapasRadku;
    if (radku) {
        // The stored tip is trimmed because findText compares whole texts. A tip that is not in
        // the list gives -1, which leaves the box with nothing selected.
        StrTip->TipVy->setCurrentIndex(StrTip->TipVy->findText(r->TVy.trimmed()));
        for (int i = 1; i <= 5; ++i) {
            // Odds of zero or less mean there is nothing to show and give an empty text; one
            // non-empty text is enough to show the whole odds panel.
            const QString k = r->K[i] > 0 ? ztext::formatFloat(QStringLiteral("0.00"), r->K[i]) : QString();
            StrTip->Kurz[i]->setText(k);
            kurzy = kurzy || !k.isEmpty();
        }
    }
    StrTip->TipVy->setVisible(radku);
    StrTip->LTipVy->setVisible(radku);
    StrTip->Kurzy->setVisible(kurzy);
}

// Fills the balance blocks and the joint balance from balances already held by the window; it
// computes only points and success rate.
void TTipovani::ZobrazBilanceTypu()
{
    if (!StrTip)
        return;
    try {
        TBodySouteze body;
        RozbalBody(sezonaInt("Body"), sezona_.KodSport, body);
        // Plain losses bring no points. With 3 for a win, 2 for VyherP, 1 for a draw and 1 for
        // ProherP, a record of 10, 2, 3 and 1 gives 30 + 4 + 3 + 1 = 38.
        auto bodu = [&](const TBilanceTymu& b) {
            return b.Vyher * body.ZaVyhru + b.VyherP * body.ZaVyhruP + b.Remiz * body.ZaRemizu +
                   b.ProherP * body.ZaProhruP;
        };
        auto usp = [&](const TBilanceTymu& b) -> QString {
            // Both values are divisors below, so a team without matches or a competition with no
            // points for a win gets an empty text.
            if (b.Zapasu == 0 || body.ZaVyhru == 0)
                return {};
            if (!Ses().Settings.UspesnostBody)
                return UspesnostText(b);
            // The share of the points a team would have from winning each match: 38 points from 20
            // matches at 3 a win is 38 / 60, shown as 63%.
            const long double q = (long double)bodu(b) / ((long double)b.Zapasu * body.ZaVyhru) * 100;
            return QString::number(ztext::delphiRound(q)) + QLatin1Char('%');
        };
        auto blok = [&](TStrTip::TBlok& l, const TBilanceTymu& b) {
            l.Zap->setText(QString::number(b.Zapasu));
            l.Vyh->setText(QString::number(b.Vyher));
            l.Rem->setText(QString::number(b.Remiz));
            l.Pro->setText(QString::number(b.Proher));
            l.VyhP->setText(QString::number(b.VyherP));
            l.ProP->setText(QString::number(b.ProherP));
            ShowTeamSeries(Ses(), b, l.Serie[0], l.Serie[1], l.Serie[2], l.Serie[3], l.Serie[4], l.Serie[5]);
            l.Bod->setText(QString::number(bodu(b)));
            l.Usp->setText(usp(b));
            l.Sko->setText(QString::number(b.Dali) + QLatin1Char(':') + QString::number(b.Dostali));
        };
        // While a Zmena flag is set, the matching part is skipped and keeps its earlier texts. The
        // three parts are independent, so one side can be refreshed without the other.
        if (!ZmenaDom) {
            StrTip->TD.Tym->setText(PopisDomacich());
            blok(StrTip->TD, BilanceDom.Bilance[0]);
            blok(StrTip->TDD, BilanceDom.Bilance[1]);
        }
        if (!ZmenaHos) {
            StrTip->TH.Tym->setText(PopisHostu());
            // The guests use blocks 0 and 2, overall and away, where the home side uses 0 and 1.
            blok(StrTip->TH, BilanceHos.Bilance[0]);
            blok(StrTip->THV, BilanceHos.Bilance[2]);
        }
        if (!ZmenaJednoho) {
            StrTip->TSpolu->setText(Domaci->currentText() + QStringLiteral(" - ") + Hoste->currentText());
            // Wins and losses are both counted from the side the balance belongs to, so the labels
            // TVyhPHos and TVyhHos receive its losses.
            auto spolu = [](const TBilanceTymu& b, QLabel* v, QLabel* vp, QLabel* rem, QLabel* pp, QLabel* p,
                            QLabel* sk, const QString& proher) {
                v->setText(QStringLiteral("Výher: ") + QString::number(b.Vyher));
                vp->setText(QStringLiteral("Výher P : ") + QString::number(b.VyherP));
                rem->setText(QStringLiteral("Remíz: ") + QString::number(b.Remiz));
                pp->setText(QStringLiteral("Proher P : ") + QString::number(b.ProherP));
                p->setText(proher + QString::number(b.Proher));
                sk->setText(QStringLiteral("Skóre ") + QString::number(b.Dali) + QLatin1Char(':') +
                            QString::number(b.Dostali));
            };
            const TStrTip& s = *StrTip;
            spolu(BilanceSpolu.Bilance[0], s.TVyhDom, s.TVyhPDom, s.TRem, s.TVyhPHos, s.TVyhHos, s.TSkore,
                  QStringLiteral("Proher: "));
            spolu(BilanceSpolu.Bilance[1], s.TDVyhDom, s.TDVyhPDom, s.TDRemi, s.TDVyhPHOs, s.TDVyhHos, s.TDSkore,
                  QStringLiteral("Proher : "));
        }
    } catch (...) {
    }
}

// Takes the tip number of the clicked odds and does up to two things: offers the match to the
// coupon if a receiver is set, then records the tip for the match. Without a selected row, or with
// a tip outside Tip1 to Tip2, nothing happens.
void TTipovani::KurzyDblClick(int tip)
{
    const TLosRadek* r = AktualniRadek();
    if (!r || !Ses().Data || tip < Tip1 || tip > Tip2)
        return;
    const bool poradi = !r->Prohozeno;  // the shown order is the match's order
    if (PridejZapasNaKupon) {
        TZapasNaKupon z;
        const int def = DefaultOddsType(Ses());
        // The date is in whole days and the time is added as a fraction of a day, so 45292 and
        // 0.75 mean 18:00 on that day.
        const double kdy = r->Datum + r->Cas;
        const double kurz = TipOddsWithFallback(Ses(), poradi, r->KodZapasu, def, kdy, tip);
        // Only a plain win of either side can also use the win odds. KurzTipuNaKupon then sets
        // both the odds and their type; the other tips take the looked-up odds with type 0.
        if (tip == Tip1 || tip == Tip2) {
            KurzTipuNaKupon(kurz, Ses().Settings.KursyVyher ? TipOdds(Ses(), poradi, r->KodZapasu, WinOddsType, kdy, tip) : 0.0,
                            def, Ses().Settings.KursyVyher, z.Kurs, z.TypKurzu);
        } else {
            z.Kurs = kurz;
            z.TypKurzu = 0;
        }
        z.KodZapasu = r->KodZapasu;
        z.Datum = r->Datum;
        z.Cas = r->Cas;
        z.Soutez = sezona_.Kod;
        z.Dom = StripParentheses(r->Dom);
        z.Hos = StripParentheses(r->Hos);
        z.KodDom = poradi ? r->KodDom : r->KodHos;
        z.KodHos = poradi ? r->KodHos : r->KodDom;
        z.Tip = tip;
        PridejZapasNaKupon(z);
    }
    const int kod = r->KodZapasu;
    // The tip was clicked in the order shown, but it is stored in the match's own order, so a
    // reversed row needs the mirrored text.
    const QString text = poradi ? TipToText(tip) : MirrorTipText(TipToText(tip));
    zapisTipZapasu(kod, DefaultOddsType(Ses()), text);
}

// Prints the window as a picture. The controls are hidden and the background turned white
// beforehand because the picture is taken from the live window.
void TTipovani::Button7Click()
{
    if (MessageDlg(QStringLiteral("Opravdu chcete vytisknout obsah tohoto okna ?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return;
    Panel1->hide();
    StrTip->Button7->hide();
    const QPalette puvodni = palette();
    QPalette bila = puvodni;
    bila.setColor(QPalette::Window, Qt::white);
    setPalette(bila);
    TiskniObrazOkna(*this);
    // The look is restored whatever TiskniObrazOkna returns; it has already told the user about a
    // failure, so its result is not needed here.
    setPalette(puvodni);
    StrTip->Button7->show();
    Panel1->show();
}
