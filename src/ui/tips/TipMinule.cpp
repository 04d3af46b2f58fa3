#include "ui/tips/TipMinule.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "store/Seznamy.h"
#include "store/Session.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"

#include <QHash>
#include <cmath>

namespace {

struct TSezonaMinule {
    int rok = 0;
    int povrch = 0;
};

}  // namespace

QString BilancBunky(const QString& bunka, bool remizy)
{
    int vyhry = 0, remiz = 0, prohry = 0, dali = 0, dostali = 0, kusu = 0;
    // Pieces are joined by ", ": the character after each comma is dropped.
    QStringList kusy;
    int zacatek = 0;
    for (int i = 0; i <= bunka.size(); ++i)
        if (i == bunka.size() || bunka[i] == QLatin1Char(',')) {
            kusy << bunka.mid(zacatek, i - zacatek);
            zacatek = i + 2;
            ++i;
        }
    for (const QString& kus : kusy) {
        const int dvojtecka = kus.indexOf(QLatin1Char(':'));
        if (dvojtecka < 0)
            continue;
        const int a = FirstIntInText(QStringView(kus).left(dvojtecka));
        const int b = FirstIntInText(QStringView(kus).mid(dvojtecka + 1, 5));
        (a > b ? vyhry : a < b ? prohry : remiz) += 1;
        dali += a;
        dostali += b;
        ++kusu;
    }
    if (kusu == 0)
        return bunka;
    if (remizy)
        return QStringLiteral("%1 - %2 - %3  %4:%5").arg(vyhry).arg(remiz).arg(prohry).arg(dali).arg(dostali);
    return QStringLiteral("%1 - %2  %3:%4").arg(vyhry).arg(prohry).arg(dali).arg(dostali);
}

TMinuleSezony NaplnMinuleSezony(zdb::Database& db, const TMinuleNastaveni& n)
{
    TMinuleSezony m;
    const int pocet = std::max(1, n.Sezona - n.OdRoku + 2);
    m.Titulky << QStringLiteral("Zápas");
    for (int c = 1; c < pocet; ++c) {
        const int rok = n.OdRoku + c - 1;
        if (n.Nasazuje)
            m.Titulky << QString::number(rok);
        else
            m.Titulky << QString::number(rok).mid(2, 2) + QLatin1Char('/') + QString::number(rok + 1).mid(2, 2);
    }
    auto jmeno = [&](int tym) {
        if (n.JmenoTymu)
            return n.JmenoTymu(tym);
        return Ses().Teams ? Ses().Teams->VratJmenoTymu(tym) : TeamName(Ses(), tym);
    };
    const QString tabulka = zdb::Database::quoted(n.TabulkaZapasu);

    // The fixtures of the round (or of the day) in the season's order.
    {
        sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT KodDom, KodHos, Kolo, Datum FROM %1 WHERE Soutez = ?1"
                                                     " ORDER BY Datum, Cas, KodZapasu").arg(tabulka));
        sqlite3_bind_int(st, 1, n.Soutez);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const bool bere = n.Kola ? sqlite3_column_int(st, 2) == n.Kolo
                                     : std::floor(sqlite3_column_double(st, 3)) == std::floor(n.Datum);
            if (!bere)
                continue;
            TMinuleSezony::TRadek r;
            r.Domaci = sqlite3_column_int(st, 0);
            r.Hoste = sqlite3_column_int(st, 1);
            r.Zapas = jmeno(r.Domaci) + QStringLiteral(" - ") + jmeno(r.Hoste);
            for (int c = 1; c < pocet; ++c)
                r.Bunky << QString();
            m.Radky.push_back(std::move(r));
        }
        sqlite3_reset(st);
    }
    if (pocet <= 1 || m.Radky.empty())
        return m;

    // Every season's year (and surface) at once.
    QHash<int, TSezonaMinule> sezony;
    {
        sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT \"Kod souteze\", Sezona, KPovrch FROM Souteze"));
        while (sqlite3_step(st) == SQLITE_ROW)
            sezony.insert(sqlite3_column_int(st, 0), {sqlite3_column_int(st, 1), sqlite3_column_int(st, 2)});
        sqlite3_reset(st);
    }
    QHash<int, QString> povrchy;
    auto zkratka = [&](int povrch) {
        auto it = povrchy.find(povrch);
        if (it == povrchy.end())
            it = povrchy.insert(povrch, n.ZkratkaPovrchu ? n.ZkratkaPovrchu(povrch)
                                                         : (Ses().Data ? Ses().Data->VratZPovrchu(povrch) : QString()));
        return *it;
    };

    sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT Soutez, GoluDomaci, GoluHoste, Vysledek, Datum FROM %1"
                                                 " WHERE KodDom = ?1 AND KodHos = ?2 AND Odehrano"
                                                 " ORDER BY Datum, Cas, KodZapasu").arg(tabulka));
    const bool obraceneTake = !(n.JenDoma && n.Prostredi);
    for (TMinuleSezony::TRadek& r : m.Radky) {
        // The same venue first, then the reverse one: each new result goes in front.
        for (const bool obracene : {false, true}) {
            if (obracene && !obraceneTake)
                continue;
            sqlite3_bind_int(st, 1, obracene ? r.Hoste : r.Domaci);
            sqlite3_bind_int(st, 2, obracene ? r.Domaci : r.Hoste);
            while (sqlite3_step(st) == SQLITE_ROW) {
                if (!IsBeforeAsOfDate(Ses(), sqlite3_column_double(st, 4)))
                    continue;
                const auto s = sezony.constFind(sqlite3_column_int(st, 0));
                if (s == sezony.constEnd())
                    continue;
                const int c = s->rok - n.OdRoku + 1;
                if (c <= 0 || c >= pocet)
                    continue;
                const int gd = sqlite3_column_int(st, 1), gh = sqlite3_column_int(st, 2);
                const void* b = sqlite3_column_blob(st, 3);
                const int vysledek = b && sqlite3_column_bytes(st, 3) > 0 ? *static_cast<const uint8_t*>(b)
                                                                          : sqlite3_column_int(st, 3);
                QString text;
                if (n.JenTurnaje)
                    text = zkratka(s->povrch) + QLatin1Char(' ');
                else if (n.Prostredi)
                    text = obracene ? QStringLiteral("V ") : (n.JenDoma ? QString() : QStringLiteral("D "));
                text += obracene ? QStringLiteral("%1:%2").arg(gh).arg(gd) : QStringLiteral("%1:%2").arg(gd).arg(gh);
                if (AfterExtraTime(vysledek))
                    text += QLatin1Char('P');
                if (OnPenalties(vysledek))
                    text += QStringLiteral("NP");
                QString& bunka = r.Bunky[c - 1];
                bunka = bunka.isEmpty() ? text : text + QStringLiteral(", ") + bunka;
            }
            sqlite3_reset(st);
        }
    }
    if (n.JenBilans)
        for (TMinuleSezony::TRadek& r : m.Radky)
            for (QString& b : r.Bunky)
                if (!b.isEmpty())
                    b = BilancBunky(b, n.Remizy);
    return m;
}

// ---------------------------------------------------------------- the page

#include "ui/common/Tisk.h"
#include "platform/ui/StringGrid.h"
#include "ui/tips/Tip.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

void TTipovani::vytvorMinule()
{
    StrMinule = new QWidget(Stranky);
    StrMinule->setObjectName(QStringLiteral("StrMinule"));
    Stranky->addTab(StrMinule, QStringLiteral("Ostatnia kolejka"));
    auto* l = new QHBoxLayout(StrMinule);
    l->setContentsMargins(2, 2, 2, 2);
    MinKola = new StringGrid(StrMinule);
    MinKola->setObjectName(QStringLiteral("MinKola"));
    MinKola->setColCount(2);
    MinKola->setRowCount(2);
    MinKola->setFixedRows(1);
    MinKola->setFixedCols(1);
    l->addWidget(MinKola, 1);
    auto* panel = new QVBoxLayout;
    panel->addWidget(new QLabel(QStringLiteral("Od roku"), StrMinule));
    NOdRoku = new QSpinBox(StrMinule);
    NOdRoku->setObjectName(QStringLiteral("NOdRoku"));
    NOdRoku->setRange(1800, 2200);
    NOdRoku->setValue(2008);
    panel->addWidget(NOdRoku);
    Button10 = new QPushButton(QStringLiteral("Znajź spotkania"), StrMinule);
    Button10->setObjectName(QStringLiteral("Button10"));
    panel->addWidget(Button10);
    JenB = new QCheckBox(QStringLiteral("Tylko bilans"), StrMinule);
    JenB->setObjectName(QStringLiteral("JenB"));
    panel->addWidget(JenB);
    CBJenDoma = new QCheckBox(QStringLiteral("Tylko u siebie"), StrMinule);
    CBJenDoma->setObjectName(QStringLiteral("CBJenDoma"));
    panel->addWidget(CBJenDoma);
    BitBtn4 = new QPushButton(QStringLiteral("Druk"), StrMinule);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    panel->addWidget(BitBtn4);
    panel->addStretch(1);
    l->addLayout(panel);
    connect(Button10, &QPushButton::clicked, this, [this] { NaplnMinuleSezony(); });
    connect(JenB, &QCheckBox::clicked, this, [this] { NaplnMinuleSezony(); });
    connect(CBJenDoma, &QCheckBox::clicked, this, [this] { NaplnMinuleSezony(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(Stranky, &QTabWidget::currentChanged, this, [this] {
        if (Stranky->currentWidget() == StrMinule)
            NaplnMinuleSezony();
    });
}

void TTipovani::NaplnMinuleSezony()
{
    if (!Ses().Data || !TSouteze || !TSouteze->active())
        return;
    TMinuleNastaveni n;
    n.TabulkaZapasu = TennisTableMode(Ses()) && (sezona_.KodSport == 303 || sezona_.KodSport == 306) ? QStringLiteral("ZapasT")
                                                                                                  : QStringLiteral("Zapasy");
    n.Soutez = sezona_.Kod;
    n.Sezona = sezonaInt("Sezona");
    n.Kola = sezonaBool("Kola");
    const TLosRadek* r = AktualniRadek();
    n.Datum = r ? r->Datum : 0;
    if (r) {
        sqlite3_stmt* st = Ses().Data->DBZon.prepare(
            QStringLiteral("SELECT Kolo FROM %1 WHERE KodZapasu = ?1").arg(zdb::Database::quoted(n.TabulkaZapasu)));
        sqlite3_bind_int(st, 1, r->KodZapasu);
        if (sqlite3_step(st) == SQLITE_ROW)
            n.Kolo = sqlite3_column_int(st, 0);
        sqlite3_reset(st);
    }
    n.OdRoku = NOdRoku->value();
    n.JenBilans = JenB->isChecked();
    n.JenDoma = CBJenDoma->isChecked();
    n.Prostredi = sezonaBool("Prostredi");
    n.Remizy = sezonaBool("Tip0") || sezonaBool("Prodlouzeni");
    n.JenTurnaje = SportTournamentsOnly(Ses(), sezona_.KodSport);
    n.Nasazuje = SportHasSeeding(Ses(), sezona_.KodSport);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TMinuleSezony m;
    try {
        m = ::NaplnMinuleSezony(Ses().Data->DBZon, n);
    } catch (...) {
        qCWarning(lcTipovani) << "past seasons not read";
    }
    QApplication::restoreOverrideCursor();
    MinKola->setColCount(m.Titulky.size());
    MinKola->setRowCount(int(m.Radky.size()) + 1);
    MinKola->setRowTexts(0, m.Titulky);
    const QFontMetrics fm(MinKola->font());
    std::vector<int> sirky(size_t(m.Titulky.size()), 0);
    for (int c = 0; c < m.Titulky.size(); ++c)
        sirky[size_t(c)] = fm.horizontalAdvance(m.Titulky[c]);
    for (size_t i = 0; i < m.Radky.size(); ++i) {
        QStringList texty = {m.Radky[i].Zapas};
        texty += m.Radky[i].Bunky;
        MinKola->setRowTexts(int(i) + 1, texty);
        for (int c = 0; c < texty.size() && c < int(sirky.size()); ++c)
            sirky[size_t(c)] = std::max(sirky[size_t(c)], fm.horizontalAdvance(texty[c]));
    }
    for (int c = 0; c < int(sirky.size()); ++c)
        MinKola->setColumnWidth(c, sirky[size_t(c)] + (c == 0 ? 4 : JenB->isChecked() ? 8 : 5));
}

void TTipovani::BitBtn4Click()
{
    TRadekTisku Co;
    Co.Nazev = QStringLiteral("Minulé zápasy");
    Co.Pocet = MinKola->colCount();
    Co.X[1].Sloupec = QStringLiteral("Zápas");
    Co.X[1].Nadpis = QString();
    for (int c = 1; c < MinKola->colCount(); ++c) {
        Co.X[c + 1].Sloupec = QStringLiteral("Zápasy");
        Co.X[c + 1].Nadpis = MinKola->cells(c, 0);
    }
    const QString titulek = TSouteze && TSouteze->active() ? TSouteze->field(QStringLiteral("Nazev")).asString() : QString();
    PrintDocument(Co, titulek, [this](int row, TRadekTisku& r, TTisk& job) {
        // A rule before the first row and after every row.
        job.TiskniCaru();
        if (row + 1 >= MinKola->rowCount())
            return false;
        for (int c = 0; c < MinKola->colCount(); ++c) {
            r.X[c + 1].Nadpis = MinKola->cells(c, row + 1);
            r.X[c + 1].Tucne = false;
            r.X[c + 1].Kurziva = false;
        }
        return true;
    });
}
