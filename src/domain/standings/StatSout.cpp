// The competition statistics: one walk over a season's played matches (or the stored figures
// of an unchanged season), the score frequencies and the history year by year.
#include "domain/standings/StatSout.h"

#include "platform/db/Query.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/SportPom.h"

#include <algorithm>
#include <cmath>

namespace {

// The number a sortable grid reads from a cell: its digits and minus signs.
long long cisloZTextu(const QString& t)
{
    // The digits are joined across any other character, so "3:1" reads as 31 and "12x" as 12. Text
    // that does not parse as one number, such as an empty cell or "3-1", gives 0.
    QString c;
    for (QChar ch : t)
        if (ch.isDigit() || ch == QLatin1Char('-'))
            c += ch;
    bool ok = false;
    const long long v = c.toLongLong(&ok);
    return ok ? v : 0;
}

// One decimal place when mist is 1; every other value of mist gives two.
QString fmt(double v, int mist) { return ztext::formatFloat(mist == 1 ? QStringLiteral("0.0") : QStringLiteral("0.00"), v); }

}  // namespace

// The result keeps nalezena false when there is no database, the code is not positive or no row
// matches, so callers must check that flag before using the other fields.
TSezonaStat NactiSezonuStatistiky(Session& S, int kod)
{
    TSezonaStat s;
    if (!S.Data || kod <= 0)
        return s;
    zdb::Query q(&S.Data->DBZon);
    q.setSql(QStringLiteral("SELECT Liga, Sout, Sezona, NeZapasy, ProdlouzeniJeRemiza, Tip0, UpravaKdy, KodSport "
                            "FROM Souteze WHERE \"Kod souteze\" = ?"));
    q.setParams({kod});
    q.open();
    if (q.eof())
        return s;
    s.nalezena = true;
    s.liga = q.field(QStringLiteral("Liga")).asInt();
    s.sout = q.field(QStringLiteral("Sout")).asInt();
    s.sezona = q.field(QStringLiteral("Sezona")).asInt();
    s.neZapasy = q.field(QStringLiteral("NeZapasy")).asBool();
    s.prodlJeRemiza = q.field(QStringLiteral("ProdlouzeniJeRemiza")).asBool();
    s.tip0 = q.field(QStringLiteral("Tip0")).asBool();
    s.upravaKdy = q.field(QStringLiteral("UpravaKdy")).asFloat();
    s.sport = q.field(QStringLiteral("KodSport")).asInt();
    return s;
}

void TVypocetStatistiky::VynulujStatistiku() { Stat = TStatSouteze{}; }

// Keeps one entry per exact score by a linear search. Home and away goals are not interchangeable:
// 2:1 and 1:2 are counted apart.
void TVypocetStatistiky::pridejVysledek(int d, int h)
{
    for (TVysledekSouteze& v : SeznamVysledku)
        if (v.Dom == d && v.Hos == h) {
            ++v.Pocet;
            return;
        }
    SeznamVysledku.push_back({d, h, 1});
}

// Rebuilds the display texts from SeznamVysledku on each call, so the list can be sorted again
// after PodleCetnosti changes without walking the matches.
void TVypocetStatistiky::SetridVysledky()
{
    Vysledky.clear();
    for (const TVysledekSouteze& v : SeznamVysledku)
        Vysledky.emplace_back(QStringLiteral("%1:%2").arg(v.Dom).arg(v.Hos), QStringLiteral("%1x").arg(v.Pocet));
    // Descending by count, then by score ("N1,N0"), or by score, then count ("N0,N1").
    std::stable_sort(Vysledky.begin(), Vysledky.end(), [this](const auto& a, const auto& b) {
        // Both columns are compared as numbers, so "12x" comes before "9x", which a text
        // comparison would reverse.
        const long long a1 = cisloZTextu(a.second), b1 = cisloZTextu(b.second);
        const long long a0 = cisloZTextu(a.first), b0 = cisloZTextu(b.first);
        if (PodleCetnosti)
            return a1 != b1 ? a1 > b1 : a0 > b0;
        return a0 != b0 ? a0 > b0 : a1 > b1;
    });
}

// Returns the stamp saved with the stored figures, or the current time when the season has none.
double TVypocetStatistiky::StatistikaUlozena(int KodS) const
{
    if (S.Data) {
        const QVariant v = S.Data->DBZon.scalar(QStringLiteral("SELECT Spocteno FROM SoutSpoc WHERE Soutez = ?"), {KodS});
        if (v.isValid() && !v.isNull())
            return v.toDouble();
    }
    return Now();
}

// Returns false and leaves Stat and both score lists as they were when there is nothing stored;
// otherwise it replaces all three.
bool TVypocetStatistiky::NactiStatistiku(int KodS)
{
    if (!S.Data)
        return false;
    zdb::Query q(&S.Data->DBZon);
    q.setSql(QStringLiteral("SELECT * FROM SoutSpoc WHERE Soutez = ?"));
    q.setParams({KodS});
    q.open();
    if (q.eof())
        return false;
    auto c = [&q](const char* f) { return q.field(QLatin1String(f)).asInt(); };
    Stat = TStatSouteze{};
    Stat.Zapasu = c("Zapasu");
    Stat.GoluDom = c("GoluDom");
    Stat.GoluHos = c("GoluHos");
    Stat.Remiz = c("Remiz");
    Stat.NejRozdil = c("NejRozdil");
    Stat.NejRozdilKod = c("NejRozdilKod");
    Stat.NejGolu = c("NejGolu");
    Stat.NejGoluKod = c("NejGoluKod");
    // Only the most frequent score is stored, so Vysledky gets that single entry and
    // SeznamVysledku stays empty. SetridVysledky would have nothing to rebuild the list from after
    // this.
    SeznamVysledku.clear();
    Vysledky.clear();
    Vysledky.emplace_back(QStringLiteral("%1:%2").arg(c("NejVyslDom")).arg(c("NejVyslHos")),
                          QStringLiteral("%1x").arg(c("NejVyslPocet")));
    return true;
}

// Expects Vysledky already sorted by frequency, because its first entry is saved as the most
// frequent score. With no results the three score columns are saved as 0.
void TVypocetStatistiky::UlozStatistiku(int KodS, double Kdy)
{
    if (!S.Data)
        return;
    int pocet = 0, dom = 0, hos = 0;
    if (!Vysledky.empty()) {
        // The numbers are read back from the display texts: "3:1" with "12x" gives dom 3, hos 1
        // and pocet 12. The away goals are taken from the part after the colon.
        pocet = FirstIntInText(Vysledky.front().second);
        dom = FirstIntInText(Vysledky.front().first);
        const QString s = Vysledky.front().first;
        hos = FirstIntInText(s.mid(s.indexOf(QLatin1Char(':')) + 1));
    }
    // OR REPLACE overwrites a row only when a unique key clashes, so keeping one row per season
    // relies on Soutez being such a key in SoutSpoc.
    S.Data->DBZon.exec(QStringLiteral("INSERT OR REPLACE INTO SoutSpoc (Soutez, Spocteno, Zapasu, GoluDom, GoluHos, Remiz, "
                                    "NejRozdil, NejRozdilKod, NejGolu, NejGoluKod, NejVyslPocet, NejVyslDom, NejVyslHos) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {KodS, Kdy, Stat.Zapasu, Stat.GoluDom, Stat.GoluHos, Stat.Remiz, Stat.NejRozdil, Stat.NejRozdilKod,
                      Stat.NejGolu, Stat.NejGoluKod, pocet, dom, hos});
    S.Data->DBZon.touch(QStringLiteral("SoutSpoc"));
}

void TVypocetStatistiky::SpoctiStatistikuSezony(int KodS, bool Vzdy, bool ProdlJeRemiza)
{
    // Set before any counting because UlozStatistiku takes the first sorted entry as the most
    // frequent score.
    PodleCetnosti = true;
    SeznamVysledku.clear();
    Vysledky.clear();
    VynulujStatistiku();
    ZUlozenych = false;
    const TSezonaStat s = NactiSezonuStatistiky(S, KodS);
    if (!s.nalezena || !S.Data)
        return;
    // This stamp is saved with the figures at the end; a later call reuses them only while the
    // season still reports the same stamp.
    const double kdy = CompetitionModifiedAt(S, KodS);
    if (!Vzdy && !s.neZapasy) {
        const QVariant ulozeno = S.Data->DBZon.scalar(QStringLiteral("SELECT Spocteno FROM SoutSpoc WHERE Soutez = ?"), {KodS});
        // NactiStatistiku comes last in the condition because it overwrites Stat, which must
        // happen only when the stamps agree.
        if (ulozeno.isValid() && !ulozeno.isNull() && std::fabs(ulozeno.toDouble() - kdy) < 1e-9 && NactiStatistiku(KodS)) {
            ZUlozenych = true;
            return;
        }
    }
    if (s.neZapasy) {
        // Teams' extra records: goals, draws and matches (each match counted by both teams).
        zdb::Query q(&S.Data->DBZon);
        q.setSql(QStringLiteral("SELECT N.Zapasu, N.Dali, N.Remiz FROM NaVic N JOIN Tymy T ON T.Soutez = N.Soutez "
                                "AND T.KodTymu = N.Tym WHERE N.Soutez = ?"));
        q.setParams({KodS});
        q.open();
        int zapasu = 0;
        for (; !q.eof(); q.next()) {
            Stat.GoluC += q.field(QStringLiteral("Dali")).asInt();
            Stat.Remiz += q.field(QStringLiteral("Remiz")).asInt();
            zapasu += q.field(QStringLiteral("Zapasu")).asInt();
        }
        // Two teams with 10 matches each add up to 20 and so give 10 matches. Goals need no
        // halving, since each row brings only its own team's. These totals have no home and away
        // split and are not written to SoutSpoc.
        Stat.Zapasu = zapasu / 2;
        SetridVysledky();
        return;
    }
    zdb::Query q(&S.Data->DBZon);
    // A table name cannot be bound as a query parameter, so it is inserted into the text, chosen
    // from these two fixed names.
    const QString tabulka = TennisTableMode(S) && IsTennisSport(S, s.sport) ? QStringLiteral("ZapasT") : QStringLiteral("Zapasy");
    q.setSql(QStringLiteral("SELECT KodZapasu, GoluDomaci, GoluHoste, Vysledek, Datum FROM %1 WHERE Soutez = ? "
                            "AND Odehrano <> 0 ORDER BY Datum, Cas, KodZapasu")
                 .arg(tabulka));
    q.setParams({KodS});
    q.open();
    for (; !q.eof(); q.next()) {
        if (!IsBeforeAsOfDate(S, q.field(QStringLiteral("Datum")).asFloat()))
            continue;
        const int d = q.field(QStringLiteral("GoluDomaci")).asInt(), h = q.field(QStringLiteral("GoluHoste")).asInt();
        const int kod = q.field(QStringLiteral("KodZapasu")).asInt();
        const int vysledek = PackedByte(q.field(QStringLiteral("Vysledek")));
        pridejVysledek(d, h);
        ++Stat.Zapasu;
        Stat.GoluDom += d;
        Stat.GoluHos += h;
        // With ProdlJeRemiza a 3:2 decided after extra time or on penalties counts as a draw,
        // while its goals and score are still counted as 3:2.
        if (d == h || (ProdlJeRemiza && (AfterExtraTime(vysledek) || OnPenalties(vysledek))))
            ++Stat.Remiz;
        // The strict comparison keeps the earliest match on a tie: after a 4:0, a later 5:1 does
        // not replace it. The highest number of goals below works the same way, so the ORDER BY
        // matters.
        if (std::abs(d - h) > Stat.NejRozdil) {
            Stat.NejRozdil = std::abs(d - h);
            Stat.NejRozdilKod = kod;
        }
        if (d + h > Stat.NejGolu) {
            Stat.NejGolu = d + h;
            Stat.NejGoluKod = kod;
        }
    }
    // Must come before UlozStatistiku, which reads the sorted list.
    SetridVysledky();
    UlozStatistiku(KodS, kdy);
}

// GoluC holds the goals of seasons counted from team records, so this works for them too: 54 goals
// in 20 matches give 2.7. The cast avoids integer division.
QString TVypocetStatistiky::TextGoluNaZapas() const
{
    if (Stat.Zapasu < 1)
        return {};
    return fmt(double(Stat.GoluDom + Stat.GoluHos + Stat.GoluC) / Stat.Zapasu, 2);
}

// Needs goals split into home and away, so the text is empty for a season counted from team
// records as well as for a goalless one.
QString TVypocetStatistiky::TextPrumSkore() const
{
    if (Stat.Zapasu < 1 || Stat.GoluDom + Stat.GoluHos < 1)
        return {};
    return fmt(double(Stat.GoluDom) / Stat.Zapasu, 1) + QStringLiteral(" : ") + fmt(double(Stat.GoluHos) / Stat.Zapasu, 1);
}

QString TVypocetStatistiky::TextRemiz() const
{
    if (Stat.Zapasu < 1)
        return {};
    return QStringLiteral("%1, tj.%2%").arg(Stat.Remiz).arg(ztext::delphiRound(double(Stat.Remiz) / Stat.Zapasu * 100));
}

// Walks back from Rok and KodS, reusing stored figures where their stamp still matches. Each
// season overwrites Stat and the score lists, so afterwards they hold the oldest season visited,
// not the one it started from.
std::vector<TVypocetStatistiky::TRadekHistorie> TVypocetStatistiky::SpoctiHistorii(int Liga, int Sout, bool ProdlJeRemiza,
                                                                                    int Rok, int KodS)
{
    std::vector<TRadekHistorie> radky;
    int kod = KodS, rok = Rok;
    while (kod > 0) {
        SpoctiStatistikuSezony(kod, false, ProdlJeRemiza);
        // A season without counted matches gets no row, but the walk goes on to earlier years.
        if (Stat.Zapasu >= 1) {
            TRadekHistorie r;
            r.Rok = rok;
            r.Golu = TextGoluNaZapas();
            if (Stat.GoluDom + Stat.GoluHos >= 1)
                r.Skore = TextPrumSkore();
            r.Remiz = QStringLiteral("%1%").arg(ztext::delphiRound(double(Stat.Remiz) / Stat.Zapasu * 100));
            radky.push_back(r);
        }
        // The season a year back; up to four missing years are bridged.
        kod = -1;
        // From 2010 with 2009 and 2008 missing, the third step finds 2007 and rok becomes 2007.
        // Since rok changes only on a find, each step counts from the last season found. Five
        // misses leave kod not positive and end the outer loop.
        for (int krok = 1; krok <= 5 && kod <= 0; ++krok) {
            kod = CompetitionSeasonCode(S, Liga, Sout, rok - krok);
            if (kod > 0)
                rok -= krok;
        }
    }
    // The rows were gathered from the newest season back; the result is returned oldest first.
    std::stable_sort(radky.begin(), radky.end(), [](const TRadekHistorie& a, const TRadekHistorie& b) { return a.Rok < b.Rok; });
    return radky;
}
