#include "domain/tennis/OTenis.h"

#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/ATPPoradi.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/PointsAndSets.h"
#include "store/RoundTexts.h"
#include "store/Session.h"
#include "store/TableUtils.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <algorithm>
#include <cmath>

namespace {

struct Turnaj {
    QString Nazev;       // with its surface
    int Povrch = 0;
    int Dotace = 0;
    bool Nasazeni = false;
};

QString seedText(int seed, bool hasSeeds, int& key)
{
    if (!hasSeeds) {
        key = 101;
        return QStringLiteral("(?)");
    }
    if (seed <= 0) {
        key = 100;
        return QStringLiteral("(-)");
    }
    key = seed;
    return QLatin1Char('(') + QString::number(seed) + QLatin1Char(')');
}

QString rankText(int rank, int& key)
{
    if (rank <= 0) {
        key = NeznamePoradi;
        return QStringLiteral("?");
    }
    key = rank;
    return QString::number(rank);
}

// Index of a round text among "1", "2", "3", "Osm", "Čtv", "Sem", "Fin"; -1 other.
int roundSlot(const QString& kolo)
{
    static const QStringList k = {QStringLiteral("1"),   QStringLiteral("2"),   QStringLiteral("3"),
                                  QStringLiteral("Osm"), QStringLiteral("Čtv"), QStringLiteral("Sem"),
                                  QStringLiteral("Fin")};
    return int(k.indexOf(kolo));
}

}  // namespace

QString KratkeDatum(double datum)
{
    const QDate d = ztext::dateFromDayNumber(datum);
    return QStringLiteral("%1.%2.%3").arg(d.day()).arg(d.month()).arg(d.year() % 100, 2, 10, QLatin1Char('0'));
}

std::vector<TZapasHrace> ZapasyHrace(Session& S, const TObdobiHrace& o)
{
    std::vector<TZapasHrace> rows;
    if (!S.Data || o.Kod <= 0)
        return rows;
    zdb::Table z(&S.Data->DBZon, QStringLiteral("Zapasy"));
    UseMatchTableOfSport(S, z, o.Sport);
    zdb::Table sout(&S.Data->DBZon, QStringLiteral("Souteze"));
    sout.setIndexName(QStringLiteral("IKod"));
    sout.open();
    // Seeds are read on a table of our own: switching the shared entry table's index per row
    // costs more than the lookup.
    zdb::Table tymy(&S.Data->DBZon, QStringLiteral("Tymy"));
    tymy.open();
    zdb::Field& fTSoutez = tymy.field(QStringLiteral("Soutez"));
    zdb::Field& fSila = tymy.field(QStringLiteral("VychSilaD"));
    // The seed shown for a player: 0 without an entry or for a qualifier mark (900 and up).
    auto nasazeni = [&](int soutez, int hrac) {
        const int v = tymy.findKey({soutez, hrac}) ? fSila.asInt() : -1;
        return v >= 0 && v < 900 ? v : 0;
    };
    QHash<int, Turnaj> turnaje;
    QHash<int, QString> jmena;
    QHash<int, QString> povrchy;
    auto turnaj = [&](int kod) -> const Turnaj& {
        auto it = turnaje.find(kod);
        if (it != turnaje.end())
            return *it;
        Turnaj t;
        if (sout.findKey({kod})) {
            t.Nazev = sout.field(QStringLiteral("Nazev")).asString();
            t.Povrch = sout.field(QStringLiteral("KPovrch")).asInt();
            t.Dotace = sout.field(QStringLiteral("Dotace")).asInt();
            if (t.Povrch > 0) {
                if (!povrchy.contains(t.Povrch))
                    povrchy.insert(t.Povrch, S.Data->VratPovrch(t.Povrch));
                const QString p = povrchy.value(t.Povrch);
                if (!p.isEmpty())
                    t.Nazev += QStringLiteral(" (") + p + QLatin1Char(')');
            }
        }
        if (o.CoZ == 0)
            for (tymy.findNearest({kod}); !t.Nasazeni && !tymy.eof() && fTSoutez.asInt() == kod; tymy.next())
                t.Nasazeni = fSila.asInt() > 0;
        return *turnaje.insert(kod, t);
    };
    auto jmeno = [&](int kod) -> const QString& {
        auto it = jmena.find(kod);
        if (it == jmena.end())
            it = jmena.insert(kod, TeamName(S, kod));
        return *it;
    };
    auto poradi = [&](int kdo, double kdy) {
        return o.Zebr == -1 || !S.Ladders ? 0 : S.Ladders->VratPoradi(o.Zebr, kdo, kdy);
    };

    const double od = std::floor(o.DatOd), doKdy = std::floor(o.DatDo) + 0.99999;
    // The player's own seed or rank follows the rows as they are listed, over both passes.
    int predchozi = -1;
    QString vlastni;
    int vlastniKlic = 0;
    for (int pruchod = 0; pruchod < 2; ++pruchod) {
        const bool doma = pruchod == 0;
        z.use(doma ? QStringLiteral("IDom") : QStringLiteral("IHos"));
        z.setRange({o.Kod, od}, {o.Kod, doKdy});
        zdb::Field& fDatum = z.field(QStringLiteral("Datum"));
        zdb::Field& fKod = z.field(QStringLiteral("KodZapasu"));
        zdb::Field& fKolo = z.field(QStringLiteral("Kolo"));
        zdb::Field& fGD = z.field(QStringLiteral("GoluDomaci"));
        zdb::Field& fGH = z.field(QStringLiteral("GoluHoste"));
        zdb::Field& fOdehrano = z.field(QStringLiteral("Odehrano"));
        zdb::Field& fPlayOff = z.field(QStringLiteral("PlayOff"));
        zdb::Field& fKoment = z.field(QStringLiteral("Koment"));
        zdb::Field& fSoutez = z.field(QStringLiteral("Soutez"));
        zdb::Field& fDom = z.field(QStringLiteral("KodDom"));
        zdb::Field& fHos = z.field(QStringLiteral("KodHos"));
        for (z.first(); !z.eof(); z.next()) {
            const int soutez = fSoutez.asInt();
            const Turnaj& t = turnaj(soutez);
            if (!o.VsechnyPovrchy && !o.Povrchy.contains(t.Povrch))
                continue;
            TZapasHrace r;
            r.KodZapasu = fKod.asInt();
            r.Datum = fDatum.asFloat();
            r.KodDom = fDom.asInt();
            r.Doma = doma;
            r.Souper = doma ? fHos.asInt() : r.KodDom;
            r.Odehrano = fOdehrano.asBool();
            r.Kolo = fKolo.asInt();
            r.PlayOff = fPlayOff.asBool();
            r.Soutez = soutez;
            r.Povrch = t.Povrch;
            r.Dotace = t.Dotace;
            r.TDatum = KratkeDatum(r.Datum);
            r.DenKlic = int(std::floor(r.Datum) - std::floor(o.Dnes));
            r.TKolo = RoundAbbrev(r.Kolo, r.PlayOff, 0);
            r.KoloKlic = r.PlayOff && r.Kolo < 0 ? r.Kolo + 200 : r.Kolo;
            r.TSouper = o.Predto + jmeno(r.Souper);
            if (r.Odehrano) {
                const int d = fGD.asInt(), h = fGH.asInt();
                r.Sety = doma ? d : h;
                r.SetySoupere = doma ? h : d;
                r.TSkore = QString::number(r.Sety) + QLatin1Char(':') + QString::number(r.SetySoupere);
                r.Vyhra = r.Sety > r.SetySoupere;
            } else {
                r.TSkore = QStringLiteral(":");
            }
            r.TSety = doma ? SetScoresText(fKoment, o.Sport) : SetScoresTextMirrored(fKoment, o.Sport);
            if (soutez != predchozi) {
                predchozi = soutez;
                if (o.CoZ == 1)
                    vlastni = rankText(poradi(o.Kod, r.Datum), vlastniKlic);
                else
                    vlastni = seedText(nasazeni(soutez, o.Kod), t.Nasazeni, vlastniKlic);
            }
            r.TNas = vlastni;
            r.NasKlic = vlastniKlic;
            if (o.CoZ == 1)
                r.TSoup = rankText(poradi(r.Souper, r.Datum), r.SoupKlic);
            else
                r.TSoup = seedText(nasazeni(soutez, r.Souper), t.Nasazeni, r.SoupKlic);
            r.TTurnaj = t.Nazev;
            r.TDotace = t.Dotace > 0 ? QString::number(t.Dotace) + QLatin1Char('$') : QString();
            r.TDvojice = o.Dvojice;
            rows.push_back(std::move(r));
        }
    }
    return rows;
}

void SeradPodleData(std::vector<TZapasHrace>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const TZapasHrace& a, const TZapasHrace& b) {
        if (a.Datum != b.Datum)
            return a.Datum < b.Datum;
        return a.KodZapasu < b.KodZapasu;
    });
}

QStringList PopiskyKolace()
{
    return {QStringLiteral("V 1.kole "), QStringLiteral("V 2.kole "), QStringLiteral("V 3.kole "),
            QStringLiteral("V 1/8 "),    QStringLiteral("V 1/4 "),    QStringLiteral("V 1/2 "),
            QStringLiteral("Ve Finále "), QStringLiteral("Vítěz ")};
}

TStatistikaKol StatistikaKol(const std::vector<TZapasHrace>& rows)
{
    TStatistikaKol s;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TZapasHrace& r = rows[i];
        if (r.Sety >= 0) {
            if (r.Sety > r.SetySoupere)
                ++s.Vyher;
            else if (r.Sety < r.SetySoupere)
                ++s.Proher;
        }
        const int k = roundSlot(r.TKolo);
        if (k >= 0)
            ++s.Zapasu[size_t(k)];
        const bool posledni = i + 1 == rows.size() || rows[i + 1].TTurnaj != r.TTurnaj;
        if (!posledni || k < 0)
            continue;
        if (k == 6) {
            if (r.Sety >= 0 && r.Sety > r.SetySoupere)
                ++s.Vitez;
            else if (r.Sety >= 0 && r.Sety < r.SetySoupere)
                ++s.Finale;
        } else {
            ++s.Vypadl[size_t(k)];
        }
    }
    auto radek = [&](const QString& popis, int pocet, int zapasu) {
        QString t = popis + QString::number(pocet);
        if (zapasu != 0)
            t += QStringLiteral(" (") + QString::number(int(ztext::delphiRound(100.0 * pocet / zapasu))) + QStringLiteral("%)");
        return t;
    };
    s.Radky << QStringLiteral("výher : ") + QString::number(s.Vyher)
            << QStringLiteral("proher : ") + QString::number(s.Proher)
            << radek(QStringLiteral("Vítěz : "), s.Vitez, s.Zapasu[6])
            << radek(QStringLiteral("Finále : "), s.Finale, s.Zapasu[6])
            << radek(QStringLiteral("1/2 : "), s.Vypadl[5], s.Zapasu[5])
            << radek(QStringLiteral("1/4 : "), s.Vypadl[4], s.Zapasu[4])
            << radek(QStringLiteral("1/8 : "), s.Vypadl[3], s.Zapasu[3])
            << radek(QStringLiteral("3.kolo: "), s.Vypadl[2], s.Zapasu[2])
            << radek(QStringLiteral("2.kolo: "), s.Vypadl[1], s.Zapasu[1])
            << radek(QStringLiteral("1.kolo: "), s.Vypadl[0], s.Zapasu[0]);

    // Where he drops out: each round's share of what the earlier rounds left.
    auto podil = [](int a, int b) { return b == 0 ? 0.0 : double(a) / b; };
    std::array<double, 8> v{};
    double soucet = 0;
    for (size_t k = 0; k < 6; ++k) {
        v[k] = podil(s.Vypadl[k], s.Zapasu[k]) * (1 - soucet);
        soucet += v[k];
    }
    v[6] = podil(s.Finale, s.Zapasu[6]) * (1 - soucet);
    v[7] = podil(s.Vitez, s.Zapasu[6]) * (1 - soucet);
    for (size_t k = 0; k < 8; ++k)
        s.Kolac[k] = int(ztext::delphiRound(v[k] * 100));
    return s;
}

TTurnajeHrace TurnajeHrace(Session& S, const std::vector<TZapasHrace>& rows)
{
    TTurnajeHrace t;
    QMap<int, int> pocty;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i + 1 < rows.size() && rows[i + 1].TTurnaj == rows[i].TTurnaj)
            continue;
        t.Radky.push_back(rows[i]);
        if (rows[i].Povrch > 0)
            ++pocty[rows[i].Povrch];
    }
    for (auto it = pocty.cbegin(); it != pocty.cend(); ++it) {
        const QString nazev = S.Data ? S.Data->VratPovrch(it.key()) : QString();
        if (!nazev.isEmpty())
            t.Povrchy << nazev + QStringLiteral(": ") + QString::number(it.value());
    }
    t.Povrchy.sort();
    return t;
}

TDotaceGraf DotaceGraf(const std::vector<TZapasHrace>& rows, const std::array<int, 5>& meze)
{
    TDotaceGraf g;
    auto trida = [&](int dotace) {
        if (dotace <= 0)
            return -1;
        for (int i = 0; i < 4; ++i)
            if (dotace <= meze[size_t(i)])
                return i;
        return 4;
    };
    QString predchozi;
    bool prvni = true;
    for (const TZapasHrace& r : rows) {
        const int k = trida(r.Dotace);
        const bool novy = prvni || r.TTurnaj != predchozi;
        prvni = false;
        predchozi = r.TTurnaj;
        if (k < 0)
            continue;
        if (novy)
            ++g.PTurnaju[size_t(k)];
        ++g.PZapasu[size_t(k)];
    }
    for (size_t i = 0; i < 5; ++i) {
        const int t = g.PTurnaju[i];
        g.Hodnoty[i] = t > 0 ? double(g.PZapasu[i]) / t : 0;
        g.Popisky << (t > 0 ? QLatin1Char('(') + QString::number(t) + QStringLiteral(" t.)") : QString());
        const int od = i == 0 ? 1 : meze[i - 1] + 1;
        g.Osa << QLatin1Char('$') + QString::number(od) + QStringLiteral(" - ") + QString::number(meze[i]);
    }
    return g;
}

std::vector<int> DvojiceHrace(Session& S, int hrac)
{
    std::vector<int> v;
    if (!S.Data)
        return v;
    zdb::Table c(&S.Data->DBZon, QStringLiteral("Ctyrhry"));
    for (const char* ix : {"IHrac1", "IHrac2"}) {
        c.use(QString::fromLatin1(ix));
        c.setRange({hrac}, {hrac});
        for (c.first(); !c.eof(); c.next())
            v.push_back(c.field(QStringLiteral("KodDvojky")).asInt());
    }
    return v;
}

void BilanceDvojic(const std::vector<TZapasHrace>& rows, int& vyhry, int& hrano)
{
    vyhry = hrano = 0;
    for (const TZapasHrace& r : rows) {
        if (!r.Odehrano)
            continue;
        ++hrano;
        if (r.Vyhra)
            ++vyhry;
    }
}

namespace {

int cmp(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }
int cmpText(const QString& a, const QString& b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

int PorovnejRadky(const TZapasHrace& a, const TZapasHrace& b, int col, bool turnaje, bool poradi)
{
    // The tournaments grid shows the prize in column 7 and the tournament in column 8.
    if (turnaje && (col == 7 || col == 8))
        col = col == 7 ? 8 : 7;
    switch (col) {
    case 0:
        return a.Datum < b.Datum ? -1 : a.Datum > b.Datum ? 1 : 0;
    case 1:
        if (int c = cmp(a.KoloKlic, b.KoloKlic))
            return c;
        return cmp(a.DenKlic, b.DenKlic);
    case 2:
        if (int c = cmpText(a.TSouper, b.TSouper))
            return c;
        return cmp(a.DenKlic, b.DenKlic);
    case 3: return QString::localeAwareCompare(a.TSkore, b.TSkore);
    case 4: return QString::localeAwareCompare(a.TSety, b.TSety);
    case 5:
    case 6: {
        const int ka = col == 5 ? a.NasKlic : a.SoupKlic, kb = col == 5 ? b.NasKlic : b.SoupKlic;
        if (int c = cmp(ka, kb))
            return c;
        return poradi ? 0 : cmp(a.DenKlic, b.DenKlic);
    }
    case 7:
        if (int c = cmpText(a.TTurnaj, b.TTurnaj))
            return c;
        return cmp(a.KoloKlic, b.KoloKlic);
    case 8:
        if (turnaje) {
            if (int c = cmp(a.Dotace, b.Dotace))
                return c;
        } else if (int c = cmpText(a.TDotace, b.TDotace)) {
            return c;
        }
        return cmp(a.DenKlic, b.DenKlic);
    case 9: return cmpText(a.TDvojice, b.TDvojice);
    default: return 0;
    }
}
