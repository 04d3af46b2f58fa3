/*
 * Builds and fills two pages of the tipping window: one sets both teams' results against the
 * opponents they share side by side, the other shows their results by calendar month. The widgets
 * and their wiring are made once in vytvorProti, which needs the environment groups of the match
 * lists page to exist already. The filling methods compute no matches of their own: they first
 * renew a team marked as changed, then read the filtered list models or the team balances. The
 * flag ZmenaProti says that the opponents page is stale; it is tested when the page is turned to
 * and cleared once the grid is filled. The opponent's code travels with each grid row, so sorting
 * has to move it together with the texts for the double click to find the right team.
 */
#include "domain/tips/TipProti.h"
#include "domain/standings/VyjimkySouteze.h"

#include "ui/FormRegistry.h"
#include "ui/standings/StandingsWindows.h"
#include "store/PointsAndSets.h"
#include "store/DataVse.h"
#include "platform/ui/StringGrid.h"
#include "store/Nastaveni.h"
#include "store/ATPPoradi.h"
#include "ui/common/GridLook.h"
#include "platform/ui/Dialogs.h"
#include "ui/tips/Tip.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/Session.h"
#include "platform/text/Text.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHash>
#include <QHBoxLayout>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include <cmath>

void TTipovani::vytvorProti()
{
    StrProti = new QWidget(Stranky);
    StrProti->setObjectName(QStringLiteral("StrProti"));
    Stranky->addTab(StrProti, QStringLiteral("Przeciw innym"));
    auto* l = new QVBoxLayout(StrProti);
    l->setContentsMargins(2, 2, 2, 2);
    auto* volby = new QHBoxLayout;
    // The button ids 0, 1 and 2 follow the same order as in the environment groups of the match
    // lists page. The handlers below pass an id straight from one group to the other, so the two
    // orders must stay the same.
    auto skupina = [&](QButtonGroup*& g, const std::array<const char*, 3>& jmena) {
        g = new QButtonGroup(StrProti);
        const QString texty[3] = {QStringLiteral("W sumie"), QStringLiteral("U siebie"), QStringLiteral("Na wyj.")};
        for (int i = 0; i < 3; ++i) {
            auto* r = new QRadioButton(texty[i], StrProti);
            r->setObjectName(QString::fromLatin1(jmena[size_t(i)]));
            g->addButton(r, i);
            volby->addWidget(r);
        }
        g->button(0)->setChecked(true);
        volby->addSpacing(30);
    };
    skupina(PDD, {"PDDCelkem", "PDDDoma", "PDDVenku"});
    skupina(PDH, {"PDHCelkem", "PDHDoma", "PDHVenku"});
    volby->addStretch(1);
    l->addLayout(volby);
    GProti = new StringGrid(StrProti);
    GProti->setObjectName(QStringLiteral("GProti"));
    GProti->setColCount(7);
    // Row 0 holds the headings and row 1 the totals, both fixed, so at least one ordinary row has
    // to follow them.
    GProti->setRowCount(3);
    GProti->setFixedRows(2);
    GProti->setFixedCols(1);
    l->addWidget(GProti, 1);

    StrMesice = new QWidget(Stranky);
    StrMesice->setObjectName(QStringLiteral("StrMesice"));
    Stranky->addTab(StrMesice, QStringLiteral("Miesiace"));
    auto* lm = new QVBoxLayout(StrMesice);
    lm->setContentsMargins(2, 2, 2, 2);
    GMesice = new StringGrid(StrMesice);
    GMesice->setObjectName(QStringLiteral("GMesice"));
    // One column for the month, three for each team and a narrow separator (column 4) between the
    // two blocks.
    GMesice->setColCount(8);
    GMesice->setRowCount(13);
    GMesice->setFixedRows(1);
    GMesice->setFixedCols(1);
    lm->addWidget(GMesice, 1);
    // The program's grid look: white headings, totals and row labels on the dark fixed cells.
    for (StringGrid* g : {GProti, GMesice})
        ApplyGridLook(*g);
    // The team names head columns 1 and 4: every column fits its heading too.
    for (int c = 0; c < 7; ++c)
        GProti->setColumnFitsText(c);
    for (int c : {0, 1, 5})
        GMesice->setColumnFitsText(c);

    // Carries a choice made here over to the match lists page. Checking a button from code does
    // not emit idClicked, so ProstrediChange has to be called by hand.
    auto prostredi = [this](bool domaci, int i) {
        QButtonGroup* cil = domaci ? ProstrediDom : ProstrediHos;
        if (cil->checkedId() == i)
            return;
        try {
            cil->button(i)->setChecked(true);
            // This comes before the refill: it recounts the team and filters its list again, and
            // NaplnProtiJinym reads that filtered list.
            ProstrediChange(domaci);
            NaplnProtiJinym();
            ZmenaProti = false;
        } catch (...) {
        }
    };
    connect(PDD, &QButtonGroup::idClicked, this, [prostredi](int i) { prostredi(true, i); });
    connect(PDH, &QButtonGroup::idClicked, this, [prostredi](int i) { prostredi(false, i); });
    // The opposite direction only keeps the buttons alike. As idClicked comes from real clicks
    // alone, the two groups cannot set each other off in a circle.
    connect(ProstrediDom, &QButtonGroup::idClicked, this, [this](int i) { PDD->button(i)->setChecked(true); });
    connect(ProstrediHos, &QButtonGroup::idClicked, this, [this](int i) { PDH->button(i)->setChecked(true); });
    GProti->onClickCell = [this](int row, int col) {
        // Only the headings sort; row 1 is fixed as well, but it holds the totals.
        if (row == 0)
            SeradProti(col);
    };
    GProti->onDblClickCell = [this](int row, int col) { GProtiDblClick(row, col); };
    GProti->onDrawCell = [this](QPainter& p, int col, int row, const QRect& r, const GridCellState&) {
        // The last column of the home team's block: column 3 in the layout of seven columns (one
        // fixed), column 5 in the layout of nine (three fixed).
        if (col == GProti->fixedCols() + 2) {
            p.setPen(Qt::black);
            // One pixel more above and below joins the pieces of neighbouring rows into an
            // unbroken line.
            p.drawLine(r.right(), r.top() - 1, r.right(), r.bottom() + 1);
        }
        Q_UNUSED(row);
    };
    // Data cells black on the window colour, the selected row marked; the two teams' blocks
    // centred or right as their columns hold counts or shares.
    GProti->onGetAlignment = [this](int, int col, Qt::Alignment& a) {
        static const Qt::Alignment sedm[7] = {Qt::AlignLeft,    Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignRight,
                                              Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignRight};
        static const Qt::Alignment devet[9] = {Qt::AlignLeft,    Qt::AlignHCenter, Qt::AlignRight,
                                               Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignRight,
                                               Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignRight};
        // The column count tells the two layouts apart here and in SeradProti, so NaplnProtiJinym
        // has to set it before anything is drawn or sorted.
        const bool tenis = GProti->colCount() == 9;
        if (col >= 0 && col < (tenis ? 9 : 7))
            a = (tenis ? devet[col] : sedm[col]) | Qt::AlignVCenter;
    };
    GProti->onGetCellColor = [this](int row, int col, GridCell& cell) {
        if (cell.state.fixed) {
            cell.fontColor = Qt::white;
            return;
        }
        cell.fontColor = Qt::black;
        const bool vybrany = row == GProti->row();
        // VCL colours keep blue in the highest byte, so 0xD9B9A5 is red 165, green 185, blue 217,
        // the same colour the match lists give a selected row.
        if (vybrany)
            cell.background = zui::colorFromVcl(0xD9B9A5);
        GradientRadku(cell, vybrany);
        Q_UNUSED(col);
    };
    GMesice->onGetAlignment = [](int, int col, Qt::Alignment& a) {
        a = (col == 0 ? Qt::AlignLeft : col == 1 || col == 5 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter;
    };
    GMesice->onGetCellColor = [this](int row, int col, GridCell& cell) {
        if (cell.state.fixed) {
            cell.fontColor = Qt::white;
            return;
        }
        cell.fontColor = Qt::black;
        const bool vybrany = row == GMesice->row();
        if (row > 0 && col == 4) {
            // The separator column keeps the fixed colour, darker towards the top.
            cell.background = QColor(0x66, 0x66, 0x66);
            cell.gradientFrom = QColor(0x33, 0x33, 0x33);
            cell.gradientTo = cell.mirrorFrom = cell.mirrorTo = QColor(0x66, 0x66, 0x66);
            return;
        }
        GradientRadku(cell, vybrany);
    };
    connect(Stranky, &QTabWidget::currentChanged, this, [this] {
        QWidget* w = Stranky->currentWidget();
        // The opponents page is costly and is refilled only when stale. The months are read from
        // balances already counted, so they are written again at each visit.
        if (w == StrProti && ZmenaProti) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            NaplnProtiJinym();
            QApplication::restoreOverrideCursor();
        } else if (w == StrMesice) {
            NaplnMesice();
        }
    });
    // Only the page in front is refilled. Qt calls slots in the order they were connected, so the
    // recomputation that vytvorSpotkani ties to the same actions has to be connected before this
    // one.
    for (QAction* a : {JenAktualni, MMJenPlayOff})
        connect(a, &QAction::triggered, this, [this] {
            if (Stranky->currentWidget() == StrProti)
                NaplnProtiJinym();
            if (Stranky->currentWidget() == StrMesice)
                NaplnMesice();
        });
}

// Gathers the opponents of each team from its filtered list, lets SpolecniSouperi pair them into
// rows with a total, and writes the grid. When a team is not chosen it returns before touching the
// grid or the ZmenaProti flag.
void TTipovani::NaplnProtiJinym()
{
    const int d = kodBoxu(Domaci), h = kodBoxu(Hoste);
    if (d <= 0 || h <= 0 || !Zapasy)
        return;
    // A team changed since its last load is renewed first, because the list models are read below
    // just as they stand.
    if (ZmenaDom)
        ZmenaDomacich();
    if (ZmenaHos)
        ZmenaHostu();
    const bool tenis = vyjimky::JeTenisovaLiga(sezona_.Liga);
    // Tennis puts two more columns after the opponent's name, so the home block begins at column 3
    // instead of 1. Every column number below is counted from this shift.
    const int posun = tenis ? 2 : 0;
    GProti->setColCount(tenis ? 9 : 7);
    GProti->setFixedCols(tenis ? 3 : 1);
    TProtiKontext k;
    const TLosRadek* los = AktualniRadek();
    // The fixture under analysis, or 0 when no fixture row is current.
    k.ZapasLosu = los ? los->KodZapasu : 0;
    k.DoDatumu = double(QDate(1899, 12, 30).daysTo(DoDatumu->date()));
    k.JenAktualni = JenAktualni->isChecked();
    k.Soutez = sezona_.Kod;
    k.JenPlayOff = MMJenPlayOff->isChecked();
    // The context lives only during this call, so the bare pointer in the lambda does not outlast
    // the collector.
    TSberZapasu* z = Zapasy.get();
    k.SoutezVybrana = [z](int s) { return z->SoutezVybrana(s); };
    k.Kriteria = Kriteria.Aktivni ? &Kriteria : nullptr;
    // The lists as the window filters them now.
    const auto dom = SouperiTymu(Ses(), ModelDom->Radky(), d, k);
    const auto hos = SouperiTymu(Ses(), ModelHos->Radky(), h, k);
    TProtiRadek soucet;
    const auto radky = SpolecniSouperi(dom, hos, soucet);
    const bool remizy = sezonaBool("Tip0") || sezonaBool("Prodlouzeni");
    // Cuts the heading at the first bracket: "Team (abc)" becomes "Team", which keeps the column
    // narrow.
    auto jmeno = [](const QString& t) { return t.section(QLatin1Char('('), 0, 0).trimmed(); };
    QStringList hlavicka(GProti->colCount());
    if (tenis) {
        hlavicka[1] = QStringLiteral("Spc.");
        hlavicka[2] = QStringLiteral("Žebř.");
    }
    hlavicka[posun + 1] = jmeno(Domaci->currentText());
    hlavicka[posun + 2] = QStringLiteral("Skóre");
    hlavicka[posun + 3] = QStringLiteral("Úsp.");
    hlavicka[posun + 4] = jmeno(Hoste->currentText());
    hlavicka[posun + 5] = QStringLiteral("Skóre");
    hlavicka[posun + 6] = QStringLiteral("Úsp.");
    // Two fixed rows plus one for each opponent, but never under three: five opponents give seven
    // rows, none still gives three.
    GProti->setRowCount(std::max<int>(3, int(radky.size()) + 2));
    GProti->setRowTexts(0, hlavicka);
    GProti->clearRow(1);
    // Without a common opponent nothing is written below, so the old texts must go. The empty name
    // in row 2 is also how SeradProti recognises an empty grid.
    GProti->clearRow(2);
    // Fills only the two team blocks. The name and the tennis columns stay empty for the caller,
    // so the total row can use the same code.
    auto bunky = [&](const TProtiRadek& r) {
        QStringList t(GProti->colCount());
        t[posun + 1] = ProtiText(r.Dom, remizy);
        t[posun + 2] = QStringLiteral("%1 : %2").arg(r.Dom.Dali).arg(r.Dom.Dostali);
        t[posun + 3] = ProtiUspesnost(r.Dom);
        t[posun + 4] = ProtiText(r.Hos, remizy);
        t[posun + 5] = QStringLiteral("%1 : %2").arg(r.Hos.Dali).arg(r.Hos.Dostali);
        t[posun + 6] = ProtiUspesnost(r.Hos);
        return t;
    };
    // The opponents' ladder places today; one ladder lookup for the whole list.
    const int zebricek = tenis ? Ses().Ladders->JeZebricek(sezona_.Liga) : -1;
    const double dnes = EffectiveToday(Ses());
    for (size_t i = 0; i < radky.size(); ++i) {
        QStringList t = bunky(radky[i]);
        t[0] = PopisTymu(Ses(), radky[i].Souper, Los.Popis);
        if (tenis && Ses().Data)
            t[1] = Ses().Data->VratSpecialistu(radky[i].Souper);
        if (zebricek != -1) {
            const int misto = Ses().Ladders->VratPoradi(zebricek, radky[i].Souper, dnes);
            // Only places above 0 are written, so an opponent without one keeps an empty cell.
            if (misto > 0)
                t[2] = QString::number(misto);
        }
        GProti->setRowTexts(int(i) + 2, t);
        // The opponent's code is stored with column 1 for GProtiDblClick. The total row gets 0,
        // which no double click accepts.
        GProti->setObject(1, int(i) + 2, radky[i].Souper);
    }
    if (!radky.empty()) {
        GProti->setRowTexts(1, bunky(soucet));
        GProti->setObject(1, 1, 0);
    }
    for (int c : {posun + 2, posun + 5})
        GProti->setColumnWidth(c, 70);
    for (int c : {posun + 3, posun + 6})
        GProti->setColumnWidth(c, 35);
    // Each refill ends sorted by the opponent's name, whatever column was used before.
    SeradProti(0);
    ZmenaProti = false;
}

// Sorts the opponent rows by the clicked heading and leaves the headings and the totals in place.
// The rows are copied out, sorted and written back with their codes.
void TTipovani::SeradProti(int sloupec)
{
    const int prvni = 2, posledni = GProti->rowCount() - 1;
    // Fewer than two opponent rows: nothing to sort.
    if (posledni - prvni < 1 || GProti->cells(0, prvni).isEmpty())
        return;
    const int posun = GProti->colCount() == 9 ? 2 : 0;
    const int uspDom = posun + 3, uspHos = posun + 6;
    // A click anywhere in a team's block sorts by that team's success column. With seven columns a
    // click on column 2 gives key 3 and one on column 5 gives key 6; with nine columns column 4
    // gives key 5.
    const int klic = sloupec == 0 ? 0 : sloupec <= posun ? sloupec : sloupec <= posun + 3 ? uspDom : uspHos;
    std::vector<std::pair<QStringList, qintptr>> radky;
    for (int r = prvni; r <= posledni; ++r)
        radky.push_back({GProti->rowTexts(r), GProti->objects(1, r)});
    // The success is compared as a number, since as text 67 would stand above 100.
    auto cislo = [](const QString& t) { return FirstIntInText(t); };
    std::stable_sort(radky.begin(), radky.end(), [&](const auto& a, const auto& b) {
        if (klic == 0)
            return QString::localeAwareCompare(a.first[0], b.first[0]) < 0;
        // These keys occur only in the nine-column layout, as in the other one the key is 0, 3 or
        // 6. Column 1 sorts by its text and then by ladder place, column 2 by the place alone,
        // lowest number first.
        if (klic == 1 || klic == 2) {
            if (klic == 1 && a.first[1] != b.first[1])
                return a.first[1] < b.first[1];
            return cislo(a.first[2]) < cislo(b.first[2]);
        }
        const int x = cislo(a.first[klic]), y = cislo(b.first[klic]);
        // The higher success comes first; equal ones are ordered by name.
        if (x != y)
            return x > y;
        return QString::localeAwareCompare(a.first[0], b.first[0]) < 0;
    });
    for (size_t i = 0; i < radky.size(); ++i) {
        GProti->setRowTexts(prvni + int(i), radky[i].first);
        GProti->setObject(1, prvni + int(i), radky[i].second);
    }
}

void TTipovani::GProtiDblClick(int row, int col)
{
    const int d = kodBoxu(Domaci), h = kodBoxu(Hoste);
    if (d <= 0 || h <= 0 || col == 0 || row <= 1)
        return;
    // Both teams' matches against the opponent open in the two-teams window; until its
    // factory is registered the double click does nothing.
    const int souper = int(GProti->objects(1, row));
    if (souper <= 0 || !FormFactoryRegistered(DvaProtiFormNumber))
        return;
    QWidget* w = EnsureForm(DvaProtiFormNumber);
    auto* okno = dynamic_cast<TFDvaProtiOkno*>(w);
    if (!okno)
        return;
    const bool tenis = vyjimky::JeTenisovaLiga(sezona_.Liga);
    // Two pairs with the same opponent in second place: the home team against it and the away team
    // against it. The range runs from day 0 to the date set in the window.
    okno->D1 = d;
    okno->D2 = souper;
    okno->H1 = h;
    okno->H2 = souper;
    okno->OdKdy = 0;
    okno->DoKdy = double(QDate(1899, 12, 30).daysTo(DoDatumu->date()));
    okno->Soub = tenis ? QStringLiteral("ZapasT") : QStringLiteral("Zapasy");
    okno->Nacti();
    w->show();
    w->raise();
}

// Writes one row a month from the balances already counted, so no matches are read here unless a
// team is marked as changed.
void TTipovani::NaplnMesice()
{
    if (kodBoxu(Domaci) <= 0 || kodBoxu(Hoste) <= 0)
        return;
    if (ZmenaDom)
        ZmenaDomacich();
    if (ZmenaHos)
        ZmenaHostu();
    static const char* const mesice[12] = {"Leden", "Únor", "Březen", "Duben", "Květen", "Červen",
                                           "Červenec", "Srpen", "Září", "Říjen", "Listopad", "Prosinec"};
    const bool remizy = sezonaBool("Tip0") || sezonaBool("Prodlouzeni");
    TBodySouteze body;
    RozbalBody(sezonaInt("Body"), sezona_.KodSport, body);
    GMesice->setRowTexts(0, {QString(), Domaci->currentText(), QStringLiteral("Body"), QStringLiteral("Úsp."), QString(),
                             Hoste->currentText(), QStringLiteral("Body"), QStringLiteral("Úsp.")});
    // The widths start at column 1, so the fourth value, 10, falls on the separator in column 4.
    const int sirky[7] = {120, 45, 45, 10, 120, 45, 45};
    for (int c = 0; c < 7; ++c)
        GMesice->setColumnWidth(c + 1, sirky[c]);
    // The months in the balances are numbered from 1, like the grid rows, while the names start at
    // 0: month 3 goes to row 3 with the name at index 2. Entry 0 of the month is taken whatever
    // environment is checked.
    for (int m = 1; m <= 12; ++m) {
        const TMesicText a = MesicText(BilanceDom.Mesice[size_t(m)][0], remizy, body.ZaVyhru, body.ZaVyhruP,
                                       body.ZaRemizu, body.ZaProhruP);
        const TMesicText b = MesicText(BilanceHos.Mesice[size_t(m)][0], remizy, body.ZaVyhru, body.ZaVyhruP,
                                       body.ZaRemizu, body.ZaProhruP);
        GMesice->setRowTexts(m, {QString::fromUtf8(mesice[m - 1]), a.Zaznam, a.Body, a.Uspesnost, QString(), b.Zaznam,
                                 b.Body, b.Uspesnost});
    }
}
