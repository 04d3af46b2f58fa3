/*
 * Fills two kinds of statistics cells for a team: its wins, draws and losses in the last six
 * matches, and how often an outcome came true when its odds were close to the given ones. Both
 * take their matches from ZapasyTymu, newest first and no older than 365 days, and add a hint line
 * for each match counted. Names, competitions, match lists and odds are cached in the
 * TStatistikaZapasu, which is filled although it is passed as const. One such object therefore has
 * to serve a single table, bookmaker and state of the data.
 */
#include "domain/offer/NaVikendStatistika.h"

#include "platform/db/Database.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/RoundTexts.h"
#include "store/Session.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr QChar CR = QChar(13);
constexpr int SportTenis = 303;

// Day and month go without leading zeros and the year with two digits, so 5 March 2007 becomes
// "5.3.07".
QString datumKratce(double den)
{
    int y = 0, m = 0, d = 0;
    ztext::decodeDate(den, y, m, d);
    return QStringLiteral("%1.%2.%3").arg(d).arg(m).arg(y % 100, 2, 10, QLatin1Char('0'));
}

// Only the two match tables may stand in the statement text.
QString tabulkaZapasu(const QString& t)
{
    return t.compare(QLatin1String("ZapasT"), Qt::CaseInsensitive) == 0 ? QStringLiteral("ZapasT")
                                                                        : QStringLiteral("Zapasy");
}

// One side's matches: the team's index range read backwards from the moment.
void nactiStranu(zdb::Database& db, const QString& tabulka, const char* sloupec, int tym, double den, double cas,
                 double od, int nejvyse, std::vector<TZapasTymu>& kam)
{
    // The match at the given moment itself is excluded, as is one dated exactly at the lower
    // limit. The order must stay the same as in pozdeji, because ZapasyTymu merges two such lists.
    const QString sql = QStringLiteral(
                            "SELECT KodZapasu, Soutez, KodDom, KodHos, GoluDomaci, GoluHoste, Vysledek, Datum, Cas, "
                            "Koment FROM %1 WHERE %2 = ?1 AND Odehrano <> 0 AND (Datum < ?2 OR (Datum = ?2 AND Cas < ?3)) "
                            "AND Datum > ?4 ORDER BY Datum DESC, Cas DESC, KodZapasu DESC LIMIT ?5")
                            .arg(tabulka, QLatin1String(sloupec));
    sqlite3_stmt* st = db.prepare(sql);
    sqlite3_bind_int(st, 1, tym);
    sqlite3_bind_double(st, 2, den);
    sqlite3_bind_double(st, 3, cas);
    sqlite3_bind_double(st, 4, od);
    // In SQLite a negative LIMIT means no limit, so a Nejvyse of 0 reads the whole period.
    sqlite3_bind_int(st, 5, nejvyse > 0 ? nejvyse : -1);
    try {
        while (db.stepRow(st, sql)) {
            TZapasTymu z;
            z.KodZapasu = sqlite3_column_int(st, 0);
            z.Soutez = sqlite3_column_int(st, 1);
            z.KodDom = sqlite3_column_int(st, 2);
            z.KodHos = sqlite3_column_int(st, 3);
            z.GoluDomaci = sqlite3_column_int(st, 4);
            z.GoluHoste = sqlite3_column_int(st, 5);
            z.Vysledek = sqlite3_column_int(st, 6);
            z.Datum = sqlite3_column_double(st, 7);
            z.Cas = sqlite3_column_double(st, 8);
            if (const int n = sqlite3_column_bytes(st, 9); n > 0)
                z.Koment = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 9)), n);
            kam.push_back(std::move(z));
        }
    } catch (...) {
        // The statement is reset on failure as well, so that it does not stay active in the middle
        // of its rows.
        sqlite3_reset(st);
        throw;
    }
    sqlite3_reset(st);
}

// Newest first, with the match code deciding between equal times so that the order is always
// definite.
bool pozdeji(const TZapasTymu& a, const TZapasTymu& b)
{
    if (a.Datum != b.Datum)
        return a.Datum > b.Datum;
    if (a.Cas != b.Cas)
        return a.Cas > b.Cas;
    return a.KodZapasu > b.KodZapasu;
}

// The start of a hint line: the tournament with surface and prize money (tennis), or the
// competition's name when it is not the offered one.
QString zacatekRadku(Session& S, const TStatistikaZapasu& n, int soutez)
{
    if (!n.Tenis && soutez == n.Soutez)
        return {};
    if (auto it = n.Souteze.constFind(soutez); it != n.Souteze.cend())
        return *it;
    // An unknown competition is remembered as an empty text, so the failed search is not repeated
    // for its other matches.
    if (!GoToCompetition(S, soutez))
        return n.Souteze[soutez] = QString();
    zdb::Table& t = S.Data->Souteze;
    QString r = t.field(QStringLiteral("Nazev")).asString();
    if (n.Tenis) {
        const int dotace = t.field(QStringLiteral("Dotace")).asInt();
        r += QLatin1Char(' ') + S.Data->VratPovrch(t.field(QStringLiteral("KPovrch")).asInt()) + QLatin1Char(' ') +
             (dotace >= 1 ? QStringLiteral("$") + QString::number(dotace) : QString());
    }
    return n.Souteze[soutez] = r + QStringLiteral("  ");
}

QString jmeno(Session& S, const TStatistikaZapasu& n, int tym)
{
    auto it = n.Jmena.constFind(tym);
    if (it == n.Jmena.cend())
        it = n.Jmena.insert(tym, TeamName(S, tym));
    return *it;
}

// The team's matches as ZapasyTymu reads them, once per refresh.
const std::vector<TZapasTymu>& zapasy(Session& S, const TStatistikaZapasu& n, int tym, int kde, double kdy, int nejvyse)
{
    // The limit is part of the key, so the six-match list and the unlimited list of one team are
    // kept apart. The table is not, so n.Tabulka must stay the same as long as the cache is used.
    const auto klic = std::make_tuple(tym, kde, kdy, nejvyse);
    auto it = n.Zapasy.find(klic);
    if (it == n.Zapasy.end())
        it = n.Zapasy.emplace(klic, ZapasyTymu(S, n.Tabulka, tym, kde, kdy, nejvyse)).first;
    return it->second;
}

QString radekZapasu(Session& S, const TStatistikaZapasu& n, const TZapasTymu& z)
{
    QString r = zacatekRadku(S, n, z.Soutez);
    r += datumKratce(z.Datum) + QLatin1Char(' ') + jmeno(S, n, z.KodDom) + QStringLiteral(" - ") +
         jmeno(S, n, z.KodHos) + QLatin1Char(' ') + QString::number(z.GoluDomaci) + QLatin1Char(':') +
         QString::number(z.GoluHoste) + QLatin1Char(' ') + ExtraTimeMark(AfterExtraTime(z.Vysledek)) +
         PenaltiesMark(OnPenalties(z.Vysledek)) + QStringLiteral("  ");
    if (n.Tenis)
        r += SetScoresText(z.Koment, SportTenis);
    return r;
}

// The odds of the first bookmaker linked to the match when its first link is of type 1: its
// newest such link (the current link table only).
double zalozniKurs(Session& S, int zapas, int vysledek)
{
    zdb::Database& db = S.Data->DBZon;
    static const QString prvni =
        QStringLiteral("SELECT Kancelar, Typ FROM KursZap WHERE Zapas = ?1 ORDER BY Kancelar, Typ, Kdy, rowid LIMIT 1");
    static const QString posledni = QStringLiteral(
        "SELECT Kurs FROM KursZap WHERE Zapas = ?1 AND Kancelar = ?2 AND Typ = 1 ORDER BY Kdy DESC, rowid DESC LIMIT 1");
    sqlite3_stmt* st = db.prepare(prvni);
    sqlite3_bind_int(st, 1, zapas);
    int kancelar = 0, typ = 0;
    const bool je = db.stepRow(st, prvni);
    if (je) {
        kancelar = sqlite3_column_int(st, 0);
        typ = sqlite3_column_int(st, 1);
    }
    sqlite3_reset(st);
    // Only the very first link in the order of bookmaker and type counts. If it is of another
    // type, later bookmakers are not tried.
    if (!je || typ != 1)
        return 0;
    st = db.prepare(posledni);
    sqlite3_bind_int(st, 1, zapas);
    sqlite3_bind_int(st, 2, kancelar);
    int kurs = 0;
    if (db.stepRow(st, posledni))
        kurs = sqlite3_column_int(st, 0);
    sqlite3_reset(st);
    TSkutKursy k;
    // Zero stands for no odds, and the caller then drops the match because it asks for more than
    // 0.2.
    return kurs > 0 && ReadOddsSet(S, kurs, k) ? k[vysledek] : 0;
}

// Turns an outcome around to the other side's view: home win 1 and away win 5 change places, as do
// 2 and 4. A draw (3) and no draw (6) read the same from both sides.
int zrcadlo(int vysledek)
{
    switch (vysledek) {
    case 1: return 5;
    case 5: return 1;
    case 2: return 4;
    case 4: return 2;
    default: return vysledek;
    }
}

}  // namespace

// Kde chooses the side: 0 both, 1 home matches, 2 away matches. The whole part of Kdy is the day
// and the fraction the time, so only matches that began earlier are returned. Without a connected
// database the list is empty.
std::vector<TZapasTymu> ZapasyTymu(Session& S, const QString& Tabulka, int Tym, int Kde, double Kdy, int Nejvyse)
{
    std::vector<TZapasTymu> r;
    if (!S.Data || !S.Data->Connected())
        return r;
    const double den = std::floor(Kdy), cas = Kdy - den;
    const QString t = tabulkaZapasu(Tabulka);
    if (Kde == 0 || Kde == 1)
        nactiStranu(S.Data->DBZon, t, "KodDom", Tym, den, cas, Kdy - 365, Nejvyse, r);
    if (Kde == 0 || Kde == 2) {
        const size_t doma = r.size();
        // Each side is read up to the full limit, since all of the newest matches may lie on one
        // side. With a limit of 6 up to 12 rows are merged and the list is then cut back to 6.
        nactiStranu(S.Data->DBZon, t, "KodHos", Tym, den, cas, Kdy - 365, Nejvyse, r);
        if (doma > 0) {
            // A match against itself stands on both sides once.
            r.erase(std::remove_if(r.begin() + long(doma), r.end(),
                                   [&](const TZapasTymu& z) { return z.KodDom == Tym; }),
                    r.end());
            // Both halves are already sorted by the same order, which the merge requires.
            std::inplace_merge(r.begin(), r.begin() + long(doma), r.end(), pozdeji);
        }
    }
    if (Nejvyse > 0 && r.size() > size_t(Nejvyse))
        r.resize(size_t(Nejvyse));
    return r;
}

bool VysloVysledek(int Vysledek, int GoluDomaci, int GoluHoste, int VysledekBajt)
{
    // A match decided in extra time or on penalties counts as a draw whatever its score. A 3:2
    // after extra time therefore fulfils outcomes 2, 3 and 4, but not 1, 5 or 6.
    const bool remiza = GoluDomaci == GoluHoste || AfterExtraTime(VysledekBajt) || OnPenalties(VysledekBajt);
    switch (Vysledek) {
    case 1: return !remiza && GoluDomaci > GoluHoste;
    case 2: return remiza || GoluDomaci > GoluHoste;
    case 3: return remiza;
    case 4: return remiza || GoluDomaci < GoluHoste;
    case 5: return !remiza && GoluDomaci < GoluHoste;
    case 6: return !remiza;
    default: return false;
    }
}

// The size is the share of hits in percent; a minus marks odds above the break-even value. With 3
// hits of 5 the share is 60 and the break-even is 1 / 0.6 = 1.667, so odds of 1.80 give -60 and
// odds of 1.50 give 60. No matches and no hits both give 0.
int ZnamenkoProcent(int Trefy, int Celkem, double Kurs)
{
    if (Celkem < 1)
        return 0;
    int p = int(ztext::roundHalfEven(Trefy * 100.0 / Celkem));
    if (Trefy >= 1 && Kurs - 0.001 > 1.0 / (double(Trefy) / Celkem))
        p = -p;
    return p;
}

TBunkaStatistiky PosledniZapasyTymu(Session& S, const TStatistikaZapasu& n, int Tym, int Kde, double Kdy)
{
    TBunkaStatistiky b;
    int vyhry = 0, remizy = 0, prohry = 0;
    for (const TZapasTymu& z : zapasy(S, n, Tym, Kde, Kdy, 6)) {
        b.Hint += radekZapasu(S, n, z) + CR;
        const bool doma = z.KodDom == Tym;
        // Goals are turned to the team's own view, so an away match lost 2:1 counts as 1 scored
        // and 2 conceded.
        const int dal = doma ? z.GoluDomaci : z.GoluHoste, dostal = doma ? z.GoluHoste : z.GoluDomaci;
        if (dal == dostal || AfterExtraTime(z.Vysledek) || OnPenalties(z.Vysledek))
            ++remizy;
        else if (dal > dostal)
            ++vyhry;
        else
            ++prohry;
    }
    b.Text = QStringLiteral("%1 - %2 - %3").arg(vyhry).arg(remizy).arg(prohry);
    return b;
}

TBunkaStatistiky SpoctiPodobneKursy(Session& S, const TStatistikaZapasu& n, int Tym, int Kde, int Vysledek,
                                    double Datum, double Kurs)
{
    TBunkaStatistiky b;
    // Odds below 0.2 mean that none are given. In tennis only the two wins are judged, as a match
    // has no draw.
    if (Kurs < 0.2 || (n.Tenis && (Vysledek == 2 || Vysledek == 3 || Vysledek == 4 || Vysledek == 6)))
        return b;
    // Tennis has no home side, so matches from both positions are taken.
    if (n.Tenis)
        Kde = 0;
    const double t = n.Tolerance / 100.0;
    const int kancelar = CurrentBookmaker(S);
    const double dnes = Today();
    int trefy = 0, vedle = 0;
    auto posud = [&](const std::vector<TZapasTymu>& zapasy, int vysledek, bool doma) {
        for (const TZapasTymu& z : zapasy) {
            // Judged with its own date, so that an old match reaches the archived odds.
            auto kurzy = n.Kurzy.constFind(z.KodZapasu);
            // The cache is keyed by the match alone, so it holds only while the current bookmaker
            // stays the same.
            if (kurzy == n.Kurzy.cend())
                kurzy = n.Kurzy.insert(z.KodZapasu, BookmakerMatchOdds(S, z.KodZapasu, kancelar, 1, z.Datum, false));
            const TSkutKursy k = *kurzy;
            double o = k[vysledek];
            // The substitute serves the comparison only. It does not enter k, so the hint may show
            // a match without its odds.
            if (o < 0.2)
                o = zalozniKurs(S, z.KodZapasu, vysledek);
            const double rozdil = std::fabs(o - Kurs), mez = t * Kurs;
            // The band is a percentage of the given odds: Tolerance 5 and Kurs 2.00 allow a
            // difference of 0.10, so 1.95 is taken and 2.20 is not. The limit itself is left out
            // for home matches and included for away ones.
            if (!(o > 0.2) || !(doma ? rozdil < mez : rozdil <= mez))
                continue;
            QString radek = radekZapasu(S, n, z);
            // The six odds as the hint shows them: looked up with date and time, which differ
            // from the date alone only where the archive's age limit falls within the day.
            const bool jinaMez = dnes - z.Datum >= OddsArchiveDays && dnes - (z.Datum + z.Cas) < OddsArchiveDays;
            // When today is exactly OddsArchiveDays after the match's date, the date alone reaches
            // the limit, while a start at 18:00 is still 0.75 of a day short of it. Only then is a
            // second lookup made.
            const TSkutKursy h = jinaMez ? BookmakerMatchOdds(S, z.KodZapasu, kancelar, 1, z.Datum + z.Cas, false) : k;
            if (h.K1 > 0.2) {
                const QString f = QStringLiteral("0.00");
                radek += QStringLiteral("    ") + ztext::formatFloat(f, h.K1) + QStringLiteral(" - ");
                if (!n.Tenis)
                    radek += ztext::formatFloat(f, h.K0) + QStringLiteral(" - ");
                radek += ztext::formatFloat(f, h.K2);
            }
            b.Hint += radek + CR;
            if (VysloVysledek(vysledek, z.GoluDomaci, z.GoluHoste, z.Vysledek))
                ++trefy;
            else
                ++vedle;
        }
    };
    if (Kde == 0 || Kde == 1)
        posud(zapasy(S, n, Tym, 1, Datum, 0), Vysledek, true);
    // With both sides wanted, the outcome is meant from the team's view, so a win at home (1) is
    // compared with the away win (5) here. With away matches alone, the caller's outcome is used
    // as it stands.
    if (Kde == 0 || Kde == 2)
        posud(zapasy(S, n, Tym, 2, Datum, 0), Kde == 0 ? zrcadlo(Vysledek) : Vysledek, false);
    const int celkem = trefy + vedle;
    b.Hodnota = ZnamenkoProcent(trefy, celkem, Kurs);
    // The text shows the percentage without its sign, which remains only in Hodnota. With no
    // similar match the percentage form is empty, while the other form shows "0 / 0".
    if (n.Procenta)
        b.Text = celkem == 0 ? QString() : QStringLiteral("%1% (%2)").arg(std::abs(b.Hodnota)).arg(celkem);
    else
        b.Text = QStringLiteral("%1 / %2").arg(trefy).arg(vedle);
    return b;
}
