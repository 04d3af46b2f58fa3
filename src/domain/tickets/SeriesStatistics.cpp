/*
 * Works out the figures of a ticket series by walking two ordered queries side by side, the
 * tickets and their items, and turns the result into label texts. SpoctiStatistikuSerie gathers
 * totals over the taken tickets, narrower figures over the date range, and a list of decided items
 * that is filtered by competition after the walk. Both queries must keep the same condition and
 * the same order, because items are matched to tickets by position. TextyStatistiky works from the
 * finished figures and needs no database. BodyGrafu is separate and runs a query of its own for
 * the profit chart.
 */
#include "domain/tickets/SeriesStatistics.h"

#include "domain/tickets/TicketEvaluation.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "store/DataFields.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "store/TicketRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Resets a cached statement however the walk ends.
struct TReset {
    sqlite3_stmt* st;
    ~TReset() { sqlite3_reset(st); }
};

QString text(sqlite3_stmt* st, int col)
{
    // The text is fetched before its byte count, so that sqlite3_column_bytes gives the length of
    // this same UTF-8 text. A NULL column gives a null string, which matches no state and no tip.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, col)) : QString();
}

// A decided item of a ticket in the range, counted once its match and competition are known.
struct TRozhodnuta {
    int Zapas = 0;
    double Kurs = 0;
    bool Vyhra = false;
    int Tip = -1;  // index into TipyStatistiky
};

int indexTipu(const QString& tip)
{
    // The comparison is exact. An item with any other text can still count in the odds band, just
    // not among the tips.
    for (int i = 0; i < int(TipyStatistiky.size()); ++i)
        if (tip == QLatin1String(TipyStatistiky[i]))
            return i;
    return -1;
}

// The matches whose competition is neither of the two tennis sports and distinguishes home
// and away: one statement over all codes.
QSet<int> zapasySProstredim(Session& S, const std::vector<TRozhodnuta>& polozky)
{
    QSet<int> kody;
    for (const TRozhodnuta& p : polozky)
        if (p.Zapas <= datafields::LastNonTennisMatchCode)  // tennis matches belong to the tennis sports
            kody.insert(p.Zapas);
    QSet<int> platne;
    if (kody.isEmpty() || !S.Data)
        return platne;
    // The codes travel as one JSON array in a single parameter, so the statement text stays the
    // same for any number of them.
    QJsonArray a;
    for (int k : kody)
        a.append(k);
    zdb::Database& db = S.Data->DBZon;
    // A competition without a sport counts as sport 0 and passes; one without Prostredi counts as
    // 0 and drops out. A code missing from either table is lost in the joins.
    const QString sql = QStringLiteral(
        "SELECT z.KodZapasu FROM json_each(?1) j JOIN Zapasy z ON z.KodZapasu = j.value"
        " JOIN Souteze s ON s.\"Kod souteze\" = z.Soutez"
        " WHERE coalesce(s.KodSport, 0) NOT IN (303, 306) AND coalesce(s.Prostredi, 0) <> 0");
    sqlite3_stmt* st = db.prepare(sql);
    TReset r{st};
    const QByteArray json = QJsonDocument(a).toJson(QJsonDocument::Compact);
    sqlite3_bind_text(st, 1, json.constData(), int(json.size()), SQLITE_TRANSIENT);
    while (db.stepRow(st, sql))
        platne.insert(sqlite3_column_int(st, 0));
    return platne;
}

}  // namespace

TStatistikaSerie SpoctiStatistikuSerie(Session& S, const TNastaveniStatistiky& n)
{
    TStatistikaSerie s;
    TData& data = S.RequireData();
    zdb::Database& db = data.DBTikety;
    const QString kde = n.VsechnySerie ? QStringLiteral("t.Serie <> 0") : QStringLiteral("t.Serie = ?1");
    const QString sqlTikety =
        QStringLiteral("SELECT t.KODTIKETU, t.Serie, t.DATUMPODANI, t.ZISK, t.KURS, t.POCETUDALOSTI, t.KOLIKVYSLO,"
                       " t.MP, t.Kancelar, t.NVklad FROM Tikety t WHERE %1 ORDER BY t.Serie, t.DATUMPODANI, t.KODTIKETU")
            .arg(kde);
    const QString sqlPolozky =
        QStringLiteral("SELECT i.ZTIKETU, i.KURS, i.STAV, i.TIP, i.KODZAPASU FROM TikZapas i"
                       " JOIN Tikety t ON t.KODTIKETU = i.ZTIKETU WHERE %1"
                       " ORDER BY t.Serie, t.DATUMPODANI, t.KODTIKETU")
            .arg(kde);
    sqlite3_stmt* tik = db.prepare(sqlTikety);
    TReset r1{tik};
    sqlite3_stmt* pol = db.prepare(sqlPolozky);
    TReset r2{pol};
    if (!n.VsechnySerie) {
        sqlite3_bind_int(tik, 1, n.Serie);
        sqlite3_bind_int(pol, 1, n.Serie);
    }
    // The item walk runs one row ahead: it stands on the first item not yet given to a ticket.
    bool dalsiPolozka = db.stepRow(pol, sqlPolozky);

    std::vector<TRozhodnuta> rozhodnute;
    std::unordered_map<int, size_t> radekKancelare;
    QSet<int> vynechane;
    bool prvni = true;
    double predchoziDatum = 0;
    int behVyhra = 0, behProhra = 0;
    double den = 0, denZisk = 0, denVsaz = 0;
    // Compares a finished day with the best so far. The tests are strict and start from 0, so a
    // day needs a positive profit to be named, and of equal days the one walked first stays.
    auto uzavriDen = [&] {
        if (denZisk > s.NejDen) {
            s.NejDen = denZisk;
            s.NejDenDatum = den;
        }
        if (denVsaz > s.NejVsaz) {
            s.NejVsaz = denVsaz;
            s.NejVsazDatum = den;
        }
    };

    while (db.stepRow(tik, sqlTikety)) {
        const int kod = sqlite3_column_int(tik, 0);
        const int serie = sqlite3_column_int(tik, 1);
        const bool vzit = !n.VsechnySerie || !n.Vynechat.contains(serie);
        if (!vzit)
            vynechane.insert(serie);
        const double datum = sqlite3_column_double(tik, 2), zisk = sqlite3_column_double(tik, 3),
                     kurs = sqlite3_column_double(tik, 4);
        const int pocet = sqlite3_column_int(tik, 5), vyslo = sqlite3_column_int(tik, 6);
        const double mp = sqlite3_column_double(tik, 7);
        const int kancl = sqlite3_column_int(tik, 8);
        const double vklad = sqlite3_column_double(tik, 9);
        const double denTiketu = std::floor(datum);
        // Whole days are compared, so a ticket of 110.7 is inside a range that ends on 110.
        const bool vRozsahu = vzit && denTiketu >= std::floor(n.Od) && denTiketu <= std::floor(n.Do);

        // The ticket's items come next in the item walk (the same order).
        while (dalsiPolozka && sqlite3_column_int(pol, 0) == kod) {
            // Items of a left-out series are stepped over too. If they were left standing, the
            // walk would be stuck on their ticket code and the tickets after it would get no
            // items.
            if (vzit) {
                ++s.PolozekCelkem;
                const double k = sqlite3_column_double(pol, 1);
                const QString stav = text(pol, 2);
                s.NejKursZapasu = std::max(s.NejKursZapasu, k);
                if (stav == QLatin1String("A") || stav == QLatin1String("a"))
                    s.NejKursUZapasu = std::max(s.NejKursUZapasu, k);
                const int zapas = sqlite3_column_int(pol, 4);
                if (vRozsahu && zapas >= 1 && (stav == QLatin1String("A") || stav == QLatin1String("N")))
                    rozhodnute.push_back({zapas, k, stav == QLatin1String("A"), indexTipu(text(pol, 3))});
            }
            dalsiPolozka = db.stepRow(pol, sqlPolozky);
        }
        if (!vzit)
            continue;

        ++s.Tiketu;
        s.Udalosti += pocet;
        if (prvni || datum != predchoziDatum)
            ++s.DnuTiketu;
        if (prvni) {
            s.PrvniDatum = datum;
            s.NejDrivejsi = s.NejpozdejsiDatum = datum;
        }
        prvni = false;
        s.PosledniDatum = datum;
        predchoziDatum = datum;
        s.NejDrivejsi = std::min(s.NejDrivejsi, datum);
        s.NejpozdejsiDatum = std::max(s.NejpozdejsiDatum, datum);

        s.NejVyhra = std::max(s.NejVyhra, zisk);
        s.NejProhra = std::min(s.NejProhra, zisk);
        s.NejKursTiketu = std::max(s.NejKursTiketu, kurs);
        if (vyslo == pocet)
            s.NejKursUTiketu = std::max(s.NejKursUTiketu, kurs);
        s.Zisk += zisk;

        // These four sums look back from today and ignore the range. With today 100, a ticket of
        // day 93 has d = 7 and still counts in the week, while one of day 92 counts from the month
        // on. A date after today gives a negative d and passes the three fixed limits as well.
        const double d = n.Dnes - datum;
        if (d <= n.Dnu)
            s.Poslednich += zisk;
        if (d <= 7)
            s.PoslTyden += zisk;
        if (d <= 30)
            s.PoslMesic += zisk;
        if (d <= 90)
            s.Posl3 += zisk;

        if (!vRozsahu)
            continue;
        // A result ends the opposite run and records its length; a profit of exactly 0 leaves both
        // runs alone. Profits 5, 0, 3, -2 give a winning run of 2, recorded at the -2, and a
        // losing run of 1, recorded after the loop.
        if (zisk > 0) {
            s.NZaSebou = std::max(s.NZaSebou, behProhra);
            behProhra = 0;
            ++behVyhra;
        } else if (zisk < 0) {
            s.UZaSebou = std::max(s.UZaSebou, behVyhra);
            behVyhra = 0;
            ++behProhra;
        }
        if (zisk > 0.1)
            ++s.Ziskovych;
        else if (zisk < -0.1)
            ++s.Ztratovych;
        if (vklad > 0) {
            const double naklad = VkladSPoplatkem(vklad, mp);
            s.Obdobi += zisk;
            s.CVsaz += naklad;
            // A loss of the whole stake or more means nothing was paid out. Otherwise the payout
            // is the profit plus the cost: a cost of 110 and a profit of 40 add 150.
            if (zisk > -vklad)
                s.CVypl += zisk + naklad;
            // Tickets come by date within a series, so a new day means the one before it is
            // complete. At the first ticket den is still 0, and closing the empty sums changes
            // nothing.
            if (denTiketu != den) {
                uzavriDen();
                den = denTiketu;
                denZisk = denVsaz = 0;
            }
            denVsaz += naklad;
            denZisk += zisk;
            auto it = radekKancelare.find(kancl);
            if (it == radekKancelare.end()) {
                // The map keeps a position in StatKanc and not a pointer, because push_back can
                // move the rows. The size is taken before the append, so it is the index of the
                // new row.
                it = radekKancelare.emplace(kancl, s.StatKanc.size()).first;
                s.StatKanc.push_back({kancl, data.VratKancelar(kancl), 0, 0});
            }
            s.StatKanc[it->second].Vsazeno += naklad;
            s.StatKanc[it->second].Zisk += zisk;
        }
    }
    // No later ticket closes the last day or the last runs, so they are settled here; a best day
    // at the very end would otherwise be missed.
    uzavriDen();
    s.UZaSebou = std::max(s.UZaSebou, behVyhra);
    s.NZaSebou = std::max(s.NZaSebou, behProhra);
    s.VynechanoSerii = int(vynechane.size());

    const QSet<int> platne = zapasySProstredim(S, rozhodnute);
    for (const TRozhodnuta& p : rozhodnute) {
        if (!platne.contains(p.Zapas))
            continue;
        // The tiny margin makes both limits inclusive despite binary noise: with a band from 1.0
        // to 1.3 an item at 1.3 counts.
        if (p.Kurs > n.OdKurs - 0.000001 && p.Kurs < n.DoKurs + 0.000001)
            ++(p.Vyhra ? s.PasmoVyhra : s.PasmoProhra);
        if (p.Tip >= 0)
            ++(p.Vyhra ? s.TipVyhra : s.TipProhra)[size_t(p.Tip)];
    }
    return s;
}

// ---------------------------------------------------------------- texts

int PodilProcent(int vyhra, int prohra)
{
    // Nothing decided gives 0 and avoids a division by zero. Otherwise 1 won and 7 lost make 12.5,
    // rounded to 12, while 3 and 5 make 37.5, rounded to 38.
    if (vyhra + prohra == 0)
        return 0;
    return int(ztext::delphiRound(static_cast<long double>(vyhra) * 100 / (vyhra + prohra)));
}

QString TextPasma(int vyhra, int prohra)
{
    if (vyhra + prohra == 0)
        return QString();
    return QStringLiteral("%1 / %2 (%3%)").arg(vyhra).arg(prohra).arg(PodilProcent(vyhra, prohra));
}

// Each part begins with a blank that separates it from the one before; the trim in the first loop
// takes that blank off the start of the text. Tips with no decided item are left out.
QString TextTipu(const TStatistikaSerie& s)
{
    auto cast = [&s](int i) {
        return QStringLiteral(" %1: %2/%3 (%4%)")
            .arg(QLatin1String(TipyStatistiky[size_t(i)]))
            .arg(s.TipVyhra[size_t(i)])
            .arg(s.TipProhra[size_t(i)])
            .arg(PodilProcent(s.TipVyhra[size_t(i)], s.TipProhra[size_t(i)]));
    };
    auto ma = [&s](int i) { return s.TipVyhra[size_t(i)] + s.TipProhra[size_t(i)] > 0; };
    QString t;
    for (int i : {0, 2, 4}) {  // "1", "0", "2"
        if (ma(i))
            t += cast(i);
        t = t.trimmed();
    }
    if (!t.isEmpty())
        t += QLatin1Char('\r');
    for (int i : {1, 3, 5})  // "10", "02", "12"
        if (ma(i))
            t += cast(i);
    return t;
}

QString CastkaStatistiky(double x)
{
    return CastkaVeVzoru(QStringLiteral("### ### ###.0"), x);
}

QString KursStatistiky(double x)
{
    return CastkaVeVzoru(QStringLiteral("### ### ###.00"), x);
}

QStringList RadekStatKanc(const TStatKanc& r)
{
    return {r.Kancl, CastkaVeVzoru(QStringLiteral("### ### ###"), r.Vsazeno),
            CastkaVeVzoru(QStringLiteral("### ### ###"), r.Zisk)};
}

TTextyStatistiky TextyStatistiky(const TStatistikaSerie& s)
{
    TTextyStatistiky t;
    const QChar mezera = QLatin1Char(' ');
    auto castka = [&](double x) { return CastkaStatistiky(x) + mezera; };
    t.NejVyhra = castka(s.NejVyhra);
    t.NejProhra = castka(s.NejProhra);
    t.NejKursTiketu = CastkaStatistiky(s.NejKursTiketu);
    t.NejKursUTiketu = CastkaStatistiky(s.NejKursUTiketu);
    t.NejKursZapasu = KursStatistiky(s.NejKursZapasu);
    t.NejKursUZapasu = KursStatistiky(s.NejKursUZapasu);
    // The days from the earliest to the latest ticket taken: with all series the walk goes
    // series by series, so its first and last ticket do not bound the period.
    const double dnu = s.Tiketu > 0 ? std::floor(s.NejpozdejsiDatum) - std::floor(s.NejDrivejsi) + 1 : 0;
    // Profit per calendar day of the period, while the next figure divides by the days that had
    // tickets: 300 earned over 10 days with tickets on 3 of them gives 30 and 100.
    t.NaDen = castka(dnu > 0 ? s.Zisk / dnu : 0);
    t.NaSDen = CastkaStatistiky(s.DnuTiketu > 0 ? s.Zisk / s.DnuTiketu : 0) + QStringLiteral("  (") +
               QString::number(s.DnuTiketu) + QStringLiteral(" dní)");
    t.NaTiket = castka(s.Tiketu > 0 ? s.Zisk / s.Tiketu : 0);
    t.NaZapas = castka(s.Udalosti > 0 ? s.Zisk / s.Udalosti : 0);
    t.PoslTyden = castka(s.PoslTyden);
    t.PoslMesic = castka(s.PoslMesic);
    t.Posl3 = castka(s.Posl3);
    t.Poslednich = castka(s.Poslednich);
    t.Obdobi = castka(s.Obdobi);
    t.CVsaz = castka(s.CVsaz);
    t.CVypl = castka(s.CVypl);
    if (s.NejDen > 0)
        t.LNejDen = ztext::formatDate(s.NejDenDatum) + QStringLiteral(": ") + castka(s.NejDen);
    if (s.NejVsazDatum > 0)
        t.LNejVsaz = ztext::formatDate(s.NejVsazDatum) + QStringLiteral(": ") + castka(s.NejVsaz);
    if (s.CVsaz >= 0.001 && s.Obdobi >= 0.001)
        // The cost carries the binary noise of the fee factor (100 x 1.1): a whole per cent
        // must not truncate to the one below.
        t.LPr = QString::number(ztext::delphiTrunc(static_cast<long double>(s.Obdobi) * 100 / s.CVsaz + 1e-9L)) +
                QStringLiteral(" %");
    t.LTiketyPM = QStringLiteral("Tikety +/- %1/%2").arg(s.Ziskovych).arg(s.Ztratovych);
    t.UZaSebou = QString::number(s.UZaSebou);
    t.NZaSebou = QString::number(s.NZaSebou);
    t.Tipy = TextTipu(s);
    t.JakK = TextPasma(s.PasmoVyhra, s.PasmoProhra);
    return t;
}

// ---------------------------------------------------------------- the profit chart

std::vector<TBodGrafu> BodyGrafu(Session& S, int serie, bool omezit, double od, double do_)
{
    std::vector<TBodGrafu> body;
    zdb::Database& db = S.RequireData().DBTikety;
    const QString sql =
        QStringLiteral("SELECT DatumPodani, ZISK FROM Tikety WHERE Serie = ?1 ORDER BY DatumPodani, KODTIKETU");
    sqlite3_stmt* st = db.prepare(sql);
    TReset r{st};
    sqlite3_bind_int(st, 1, serie);
    double soucet = 0, den = 0;
    auto pridej = [&] {
        TBodGrafu b;
        b.Datum = den;
        b.Zisk = soucet;
        b.Popis = ztext::formatDate(den);
        b.Radek = CastkaVeVzoru(QStringLiteral("### ### ###"), soucet) + QStringLiteral(" - ") + b.Popis;
        body.push_back(std::move(b));
    };
    const double odDne = std::floor(od), doDne = std::floor(do_);
    while (db.stepRow(st, sql)) {
        const double datum = sqlite3_column_double(st, 0);
        // A ticket outside the range adds nothing to the sum, so a limited chart starts from 0 and
        // not from the profit earned before it.
        if (omezit && (std::floor(datum) < odDne || std::floor(datum) > doDne))
            continue;
        // A change of date closes the day before, and this must happen before the new profit is
        // added. Profits 100 and -30 on day 10 and 50 on day 12 give the points 70 and 120, the
        // last one from the call after the loop.
        if (datum != den && den != 0)
            pridej();
        soucet += sqlite3_column_double(st, 1);
        den = datum;
    }
    pridej();
    return body;
}
