#include "domain/tips/TipMinule.h"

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

TMinuleSezony NaplnMinuleSezony(Session& S, const TMinuleNastaveni& n)
{
    zdb::Database& db = S.RequireData().DBZon;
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
        return S.Teams ? S.Teams->VratJmenoTymu(tym) : TeamName(S, tym);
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
                                                         : S.Data->VratZPovrchu(povrch));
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
                if (!IsBeforeAsOfDate(S, sqlite3_column_double(st, 4)))
                    continue;
                const auto s = sezony.constFind(sqlite3_column_int(st, 0));
                if (s == sezony.constEnd())
                    continue;
                const int c = s->rok - n.OdRoku + 1;
                if (c <= 0 || c >= pocet)
                    continue;
                const int gd = sqlite3_column_int(st, 1), gh = sqlite3_column_int(st, 2);
                const int vysledek = PackedByte(st, 3);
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
