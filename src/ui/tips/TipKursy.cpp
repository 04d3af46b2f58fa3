#include "ui/tips/TipKursy.h"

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

double SpoctenyKurs(int pocet, int kolik)
{
    return kolik == 0 ? 0.0 : double(pocet) / double(kolik);
}

QString TKursySeznam::Bilance() const
{
    return QStringLiteral("%1 - %2 - %3").arg(Vyhry).arg(Remizy).arg(Prohry);
}

QString TKursySeznam::Kursy() const
{
    if (Polozky.empty())
        return {};
    const int t = Vyhry + Remizy + Prohry;
    auto k = [t](int kolik) { return ztext::formatFloat(QStringLiteral("0.00"), SpoctenyKurs(t, kolik)); };
    const QString odd = QStringLiteral("   -   ");
    return QStringLiteral("1 : ") + k(Vyhry) + odd + QStringLiteral("10 : ") + k(Vyhry + Remizy) + odd +
           QStringLiteral("0 : ") + k(Remizy) + odd + QStringLiteral("02 : ") + k(Prohry + Remizy) + odd +
           QStringLiteral("2 : ") + k(Prohry);
}

namespace {

void zapocti(TKursySeznam& s, const TKursyPolozka& p, int vysledek)
{
    s.Polozky.push_back(p);
    (vysledek == 1 ? s.Vyhry : vysledek == 0 ? s.Remizy : s.Prohry)++;
}

// Season code of the competition's season number; 0 when there is none.
int kodSezony(zdb::Database& db, int sout, int sezona)
{
    sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT \"Kod souteze\" FROM Souteze WHERE Sout = ?1 AND Sezona = ?2 "
                                                 "ORDER BY \"Kod souteze\" LIMIT 1"));
    sqlite3_bind_int(st, 1, sout);
    sqlite3_bind_int(st, 2, sezona);
    int kod = 0;
    if (sqlite3_step(st) == SQLITE_ROW)
        kod = sqlite3_column_int(st, 0);
    sqlite3_reset(st);
    return kod;
}

}  // namespace

int BajtVysledku(sqlite3_stmt* st, int sloupec)
{
    if (sqlite3_column_type(st, sloupec) == SQLITE_BLOB) {
        const int n = sqlite3_column_bytes(st, sloupec);
        return n > 0 ? static_cast<const uint8_t*>(sqlite3_column_blob(st, sloupec))[0] : 0;
    }
    return sqlite3_column_int(st, sloupec);
}

TKursyVysledek SpoctiKursy(const TKursyDotaz& d)
{
    TKursyVysledek v;
    if (!Ses().Data || !Ses().Data->Connected())
        return v;
    zdb::Database& db = Ses().Data->DBZon;
    const int n = d.Sezon > 1 ? d.Sezon : 1;
    const QString tabulka = MatchTableOfSport(Ses(), d.KodSport);
    const double doDne = std::floor(d.DoDatumu);
    const QString sql = QStringLiteral("SELECT KodZapasu, Datum, KodDom, KodHos, GoluDomaci, GoluHoste, Vysledek "
                                       "FROM %1 WHERE Soutez = ?1 AND Odehrano ORDER BY Datum, Cas, KodZapasu")
                            .arg(zdb::Database::quoted(tabulka));
    std::unordered_map<int, TSkutKursy> kursy;
    for (int k = n; k >= 1; --k) {
        const int sezona = kodSezony(db, d.Sout, d.Sezona - k + 1);
        if (sezona == 0)
            continue;
        // The season's odds in one statement, then its played matches in index order.
        kursy.clear();
        LatestOddsOfSeason(Ses(), tabulka, sezona, 0, [&](int zapas, const TSkutKursy& o, bool, bool) { kursy[zapas] = o; });
        sqlite3_stmt* st = db.prepare(sql);
        sqlite3_bind_int(st, 1, sezona);
        try {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const int kod = sqlite3_column_int(st, 0);
                const double datum = sqlite3_column_double(st, 1);
                if (std::floor(datum) > doDne || kod == d.Zapas || !IsBeforeAsOfDate(Ses(), datum))
                    continue;
                const auto it = kursy.find(kod);
                const TSkutKursy o = it == kursy.end() ? TSkutKursy() : it->second;
                bool vyhovuje = true;
                for (int i = 0; i < 5 && vyhovuje; ++i)
                    if (d.Pouzit[i] && std::fabs(o[i + 1] - d.Ref[i]) > d.Odchylka + 0.001)
                        vyhovuje = false;
                if (!vyhovuje)
                    continue;
                const int dom = sqlite3_column_int(st, 2), hos = sqlite3_column_int(st, 3);
                const int gd = sqlite3_column_int(st, 4), gh = sqlite3_column_int(st, 5);
                const int r = BajtVysledku(st, 6);
                TKursyPolozka p;
                p.KodZapasu = kod;
                p.Text = TeamName(Ses(), dom) + QStringLiteral(" - ") + TeamName(Ses(), hos) + QLatin1Char(' ') + QString::number(gd) +
                         QLatin1Char(':') + QString::number(gh) + ExtraTimeMark(AfterExtraTime(r)) +
                         PenaltiesMark(OnPenalties(r));
                const int vysledek = AfterExtraTime(r) || OnPenalties(r) || gd == gh ? 0 : gd > gh ? 1 : 2;
                if (dom == d.Domaci)
                    zapocti(v.Tym, p, vysledek);
                if (hos == d.Hoste)
                    zapocti(v.HTym, p, vysledek);
                zapocti(v.Vse, p, vysledek);
            }
        } catch (...) {
            sqlite3_reset(st);
            throw;
        }
        sqlite3_reset(st);
    }
    return v;
}

// ---------------------------------------------------------------- page "Kursy"

void TTipovani::vytvorStrKursy()
{
    StrKursy = new QWidget(Stranky);
    StrKursy->setObjectName(QStringLiteral("StrKursy"));
    Stranky->addTab(StrKursy, QStringLiteral("Kursy"));
    auto* g = new QGridLayout(StrKursy);
    g->setContentsMargins(4, 4, 4, 4);
    const char* const druhy[5] = {"1", "10", "0", "02", "2"};
    for (int i = 0; i < 5; ++i) {
        OK[i] = new QCheckBox(QString::fromLatin1(druhy[i]), StrKursy);
        OK[i]->setObjectName(QStringLiteral("OK") + QString::fromLatin1(druhy[i]));
        FK[i] = new QDoubleSpinBox(StrKursy);
        FK[i]->setObjectName(QStringLiteral("FK") + QString::fromLatin1(druhy[i]));
        FK[i]->setDecimals(2);
        FK[i]->setSingleStep(0.05);
        FK[i]->setRange(0, 999);
        g->addWidget(OK[i], 0, 2 * i);
        g->addWidget(FK[i], 0, 2 * i + 1);
    }
    auto* lOdch = new QLabel(QStringLiteral("Różnica"), StrKursy);
    FKOdchylka = new QDoubleSpinBox(StrKursy);
    FKOdchylka->setObjectName(QStringLiteral("FKOdchylka"));
    FKOdchylka->setDecimals(2);
    FKOdchylka->setSingleStep(0.05);
    FKOdchylka->setRange(0, 999);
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
    const std::initializer_list<std::tuple<QLabel*, QListWidget*, QLabel*, QLabel*>> bloky = {
        {FKNapDom, FKTym, FKTymBil, FKTymProc}, {FKNapHos, FKHTym, FKHTymBil, FKHTymProc},
        {FKNapVse, FKVse, FKVseBil, FKVseProc}};
    for (const auto& [nadpis, seznamZapasu, bilance, kursy] : bloky) {
        g->addWidget(nadpis, radek++, 0, 1, 10);
        g->addWidget(seznamZapasu, radek++, 0, 1, 10);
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
    if (const TLosRadek* r = AktualniRadek())
        d.Zapas = r->KodZapasu;
    d.Domaci = kodBoxu(Domaci);
    d.Hoste = kodBoxu(Hoste);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TKursyVysledek v;
    try {
        v = SpoctiKursy(d);
    } catch (const std::exception& e) {
        qCWarning(lcTipovani) << "computed odds:" << e.what();
    }
    QApplication::restoreOverrideCursor();
    const std::initializer_list<std::tuple<const TKursySeznam*, QListWidget*, QLabel*, QLabel*>> bloky = {
        {&v.Tym, FKTym, FKTymBil, FKTymProc}, {&v.HTym, FKHTym, FKHTymBil, FKHTymProc},
        {&v.Vse, FKVse, FKVseBil, FKVseProc}};
    for (const auto& [s, seznam, bilance, kursy] : bloky) {
        for (const TKursyPolozka& p : s->Polozky) {
            auto* it = new QListWidgetItem(p.Text, seznam);
            it->setData(Qt::UserRole, p.KodZapasu);
        }
        bilance->setText(s->Bilance());
        kursy->setText(s->Kursy());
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
    if (Ses().Data->JdiNaZapas(zapas))
        ShowMatchOdds(Ses(), zapas, Ses().Data->TabZapasy.field(QStringLiteral("KodDom")).asInt());
}
