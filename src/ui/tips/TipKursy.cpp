/*
 * Builds the odds tab of the tipping window and, on request, computes odds from past matches into
 * three lists. vytvorStrKursy creates the widgets, so it has to run before the other methods here
 * touch them. NaplnStrKursy copies the current fixture's odds and team names into the page.
 * VyhodnotKursy packs the page's settings into one query, passes it to SpoctiKursy and spreads the
 * result over the lists and the labels under them. Each list item carries its match code, and
 * FKDblClick uses that code to get from a line to the match's odds.
 */
#include "domain/tips/TipKursy.h"

#include "ui/tips/Tip.h"

#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/RoundTexts.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "ui/common/Openers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <sqlite3.h>

#include <cmath>
#include <unordered_map>

// ---------------------------------------------------------------- page "Kursy"

void TTipovani::vytvorStrKursy()
{
    StrKursy = new QWidget(Stranky);
    StrKursy->setObjectName(QStringLiteral("StrKursy"));
    Stranky->addTab(StrKursy, QStringLiteral("Kursy"));
    auto* g = new QGridLayout(StrKursy);
    g->setContentsMargins(4, 4, 4, 4);
    // This order is the index shared by OK, FK and the query's Ref and Pouzit, so it can't be
    // changed here alone.
    const char* const druhy[5] = {"1", "10", "0", "02", "2"};
    for (int i = 0; i < 5; ++i) {
        OK[i] = new QCheckBox(QString::fromLatin1(druhy[i]), StrKursy);
        OK[i]->setObjectName(QStringLiteral("OK") + QString::fromLatin1(druhy[i]));
        FK[i] = new QDoubleSpinBox(StrKursy);
        FK[i]->setObjectName(QStringLiteral("FK") + QString::fromLatin1(druhy[i]));
        FK[i]->setDecimals(2);
        FK[i]->setSingleStep(0.05);
        FK[i]->setRange(0, 999);
        FK[i]->setLocale(ztext::decimalLocale());
        // Pair i takes columns 2i and 2i + 1: "02" (i = 3) has its check box in column 6 and its
        // edit in column 7. Five pairs make the ten columns that the full-width rows below span.
        g->addWidget(OK[i], 0, 2 * i);
        g->addWidget(FK[i], 0, 2 * i + 1);
    }
    auto* lOdch = new QLabel(QStringLiteral("Różnica"), StrKursy);
    FKOdchylka = new QDoubleSpinBox(StrKursy);
    FKOdchylka->setObjectName(QStringLiteral("FKOdchylka"));
    FKOdchylka->setDecimals(2);
    FKOdchylka->setSingleStep(0.05);
    FKOdchylka->setRange(0, 999);
    FKOdchylka->setLocale(ztext::decimalLocale());
    FKOdchylka->setValue(0.05);
    auto* lSez = new QLabel(QStringLiteral("Za ile sezonów"), StrKursy);
    FKSezon = new QSpinBox(StrKursy);
    FKSezon->setObjectName(QStringLiteral("FKSezon"));
    FKSezon->setRange(1, 999);
    FKSezon->setValue(1);
    BitBtn7 = new QPushButton(QStringLiteral("Wybierz kursy"), StrKursy);
    BitBtn7->setObjectName(QStringLiteral("BitBtn7"));
    g->addWidget(lOdch, 1, 0);
    g->addWidget(FKOdchylka, 1, 1);
    g->addWidget(lSez, 1, 2);
    g->addWidget(FKSezon, 1, 3);
    g->addWidget(BitBtn7, 1, 4, 1, 2);
    FiltrPK = new QLabel(StrKursy);
    FiltrPK->setObjectName(QStringLiteral("FiltrPK"));
    g->addWidget(FiltrPK, 1, 6, 1, 4);

    auto stitek = [this](QLabel*& l, const char* jmeno) {
        l = new QLabel(StrKursy);
        l->setObjectName(QString::fromLatin1(jmeno));
    };
    auto seznam = [this](QListWidget*& l, const char* jmeno) {
        l = new QListWidget(StrKursy);
        l->setObjectName(QString::fromLatin1(jmeno));
        // The list pointer is captured by value, so each list passes itself to the one shared
        // handler.
        connect(l, &QListWidget::itemDoubleClicked, this, [this, l] { FKDblClick(l); });
    };
    stitek(FKNapDom, "FKNapDom");
    stitek(FKNapHos, "FKNapHos");
    stitek(FKNapVse, "FKNapVse");
    stitek(FKTymBil, "FKTymBil");
    stitek(FKHTymBil, "FKHTymBil");
    stitek(FKVseBil, "FKVseBil");
    stitek(FKTymProc, "FKTymProc");
    stitek(FKHTymProc, "FKHTymProc");
    stitek(FKVseProc, "FKVseProc");
    seznam(FKTym, "FKTym");
    seznam(FKHTym, "FKHTym");
    seznam(FKVse, "FKVse");
    FKNapVse->setText(QStringLiteral("Všechny zápasy soutěže (bilance a spočítané kursy)"));
    int radek = 2;
    // The tuples copy the pointers, so they can be built only after the widgets exist. Each block
    // uses three grid rows: 2 to 4, 5 to 7 and 8 to 10, which leaves row 11 for Label32.
    const std::initializer_list<std::tuple<QLabel*, QListWidget*, QLabel*, QLabel*>> bloky = {
        {FKNapDom, FKTym, FKTymBil, FKTymProc}, {FKNapHos, FKHTym, FKHTymBil, FKHTymProc},
        {FKNapVse, FKVse, FKVseBil, FKVseProc}};
    for (const auto& [nadpis, seznamZapasu, bilance, kursy] : bloky) {
        g->addWidget(nadpis, radek++, 0, 1, 10);
        g->addWidget(seznamZapasu, radek++, 0, 1, 10);
        // radek has already moved past the list, so radek - 1 is the list's own row. Only the list
        // rows stretch when the window grows.
        g->setRowStretch(radek - 1, 1);
        g->addWidget(bilance, radek, 0, 1, 3);
        g->addWidget(kursy, radek++, 3, 1, 7);
    }
    Label32 = new QLabel(QStringLiteral("Kurs bukmachera niższy od obliczonego kursu nie opłaca się według statystyki "
                                        "(obliczony kurs = liczba spotkań / liczba spotkań z danym wynikiem)."),
                         StrKursy);
    Label32->setObjectName(QStringLiteral("Label32"));
    Label32->setWordWrap(true);
    g->addWidget(Label32, radek, 0, 1, 10);
    connect(BitBtn7, &QPushButton::clicked, this, [this] { VyhodnotKursy(); });
}

void TTipovani::NaplnStrKursy()
{
    // The row's odds are read from index 1: FK[0] takes K[1] and FK[4] takes K[5]. Without a
    // current fixture the edits keep what they held.
    if (const TLosRadek* r = AktualniRadek())
        for (int i = 0; i < 5; ++i)
            FK[i]->setValue(r->K[i + 1]);
    FKNapDom->setText(Domaci->currentText() + QStringLiteral(" - doma (bilance a spočítané kursy)"));
    FKNapHos->setText(Hoste->currentText() + QStringLiteral(" - venku (bilance a spočítané kursy)"));
    FKNapVse->setText(QStringLiteral("Všechny zápasy soutěže (bilance a spočítané kursy)"));
    FiltrPK->setText(QStringLiteral("Filtr kursů: ") + PopisDomacich() + QStringLiteral(" - ") + PopisHostu());
}

void TTipovani::VyhodnotKursy()
{
    // Cleared before the computation, so a failed run can't leave the previous matches on show.
    for (QListWidget* l : {FKTym, FKHTym, FKVse})
        l->clear();
    TKursyDotaz d;
    d.Sout = sezonaInt("Sout");
    d.Sezona = sezonaInt("Sezona");
    d.KodSport = sezonaInt("KodSport");
    d.Sezon = FKSezon->value();
    for (int i = 0; i < 5; ++i) {
        d.Ref[i] = FK[i]->value();
        d.Pouzit[i] = OK[i]->isChecked();
    }
    d.Odchylka = FKOdchylka->value();
    d.DoDatumu = ztext::dateToDay(DoDatumu->date());
    // Without a current fixture, Zapas stays at the query's default.
    if (const TLosRadek* r = AktualniRadek())
        d.Zapas = r->KodZapasu;
    d.Domaci = kodBoxu(Domaci);
    d.Hoste = kodBoxu(Hoste);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Declared outside the try block: after a caught exception v is still the default result, and
    // the loop below writes that to the labels.
    TKursyVysledek v;
    try {
        v = SpoctiKursy(Ses(), d);
    } catch (const std::exception& e) {
        qCWarning(lcTipovani) << "computed odds:" << e.what();
    }
    QApplication::restoreOverrideCursor();
    const std::initializer_list<std::tuple<const TKursySeznam*, QListWidget*, QLabel*, QLabel*>> bloky = {
        {&v.Tym, FKTym, FKTymBil, FKTymProc}, {&v.HTym, FKHTym, FKHTymBil, FKHTymProc},
        {&v.Vse, FKVse, FKVseBil, FKVseProc}};
    for (const auto& [s, seznam, bilance, kursy] : bloky) {
        for (const TKursyPolozka& p : s->Polozky) {
            // Giving the list as parent appends the item and makes the list its owner, so clear()
            // deletes it on the next run.
            auto* it = new QListWidgetItem(p.Text, seznam);
            it->setData(Qt::UserRole, p.KodZapasu);
        }
        bilance->setText(s->Bilance());
        kursy->setText(s->Kursy());
        // Selects the last match of the list; an empty list has no row to select.
        if (seznam->count() > 0)
            seznam->setCurrentRow(seznam->count() - 1);
    }
}

void TTipovani::FKDblClick(QListWidget* seznam)
{
    QListWidgetItem* it = seznam ? seznam->currentItem() : nullptr;
    if (!it || !Ses().Data)
        return;
    const int zapas = it->data(Qt::UserRole).toInt();
    // The move to the match comes first, because KodDom is then read from the record TabZapasy
    // stands on.
    if (Ses().Data->JdiNaZapas(zapas))
        ShowMatchOdds(Ses(), zapas, Ses().Data->TabZapasy.field(QStringLiteral("KodDom")).asInt());
}
