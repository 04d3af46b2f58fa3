/*
 * Computes the rows of a season's fixture list and caches them per match. Nacti must run first: it
 * clears the old state and reads event numbers, tips, odds and seeds into maps keyed by match or
 * team. Radek then serves a row from the cache, or has spocti build it from the table's cursor,
 * those maps and the team labels kept by stitek. A fingerprint of the stored fields decides
 * whether a cached row still holds; changes outside those fields need ZneplatniZapas or a new
 * load. The free functions hold the rules for results, web marks and labels, and spocti applies
 * them in the orientation the bookmaker uses.
 */
#include "domain/tips/TipLos.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/RoundTexts.h"
#include "store/SportPom.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"
#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/Session.h"
#include "domain/standings/PoradiKDatu.h"
#include "store/Nastaveni.h"

#include <QDate>
#include <array>
#include <cmath>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTipLos, "zondal.tips.list")

namespace {

// Day 0 is 30 December 1899 and the fraction is the time of day, so 36526.75 gives 1 January 2000.
QDate dateOf(double day)
{
    return QDate(1899, 12, 30).addDays(qint64(std::floor(day)));
}

QString timeText(double t)
{
    // Rounds to whole minutes, as a fraction rarely hits one exactly: 0.75 gives 1080 minutes and
    // "18:00". The modulo turns a time that rounds up to 24:00 into "0:00".
    const int minutes = int(std::lround((t - std::floor(t)) * 24 * 60)) % (24 * 60);
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString colText(sqlite3_stmt* st, int col)
{
    // SQLite returns a null pointer for a NULL column, which becomes an empty string here.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? QString::fromUtf8(p) : QString();
}

}  // namespace

// ---------------------------------------------------------------- pure rules

void WebFavourite(const int (&q)[6], bool swapped, int& tjaky, int& tkolik)
{
    // Q1 against Q0 first (Q0 on a tie); the rest replace only when strictly larger.
    int best = q[0] > q[1] ? 0 : 1;
    for (int i = 2; i < 6; ++i)
        if (q[i] > q[best])
            best = i;
    // Positions follow the order of q (1, 0, 2, 10, 02, 12), not the tip codes used for odds (1,
    // 10, 0, 02, 2, 12).
    tjaky = best + 1;
    tkolik = q[best];
    // A small lead shared by two of the three basic outcomes is no favourite: counts 2, 1, 2 with
    // zeros after them keep position 1 but report a count of 0. Counts that are all zero end the
    // same way with position 2, so the count tells whether there is a favourite.
    if (tkolik <= 3) {
        const int same = (q[0] == tkolik) + (q[1] == tkolik) + (q[2] == tkolik);
        if (same >= 2)
            tkolik = 0;
    }
    if (swapped) {
        // Seen from the other side 1 and 2 change places, as do 10 and 02, while 0 and 12 stay.
        // Index 0 is a filler, because positions start at 1.
        static const int mirror[7] = {0, 3, 2, 1, 5, 4, 6};
        tjaky = mirror[tjaky];
    }
}

QString FixtureResultText(int home, int away, bool swapped, bool extraTime, bool penalties)
{
    QString t = swapped ? QStringLiteral("%1:%2").arg(away).arg(home) : QStringLiteral("%1:%2").arg(home).arg(away);
    // Penalties win when both flags are set, so a swapped 2:1 with both reads "1:2NP".
    if (penalties)
        t += QStringLiteral("NP");
    else if (extraTime)
        t += QStringLiteral("P");
    return t;
}

int FixtureOutcome(int home, int away, bool swapped, bool extraTimeOrPenalties)
{
    if (extraTimeOrPenalties || home == away)
        return 0;
    const bool homeWon = home > away;
    // The inequality flips the winner when the teams are swapped: 2:1 gives 1 as stored and 2 when
    // swapped.
    return homeWon != swapped ? 1 : 2;
}

QString BwinIdPart(const QString& id1)
{
    const int slash = id1.indexOf(QLatin1Char('/'));
    // "12/345" gives "345" and "345" stays whole, but "12/" gives an empty text, for which
    // WebMarkRule sets no mark.
    return slash < 0 ? id1 : id1.mid(slash + 1);
}

// Names are compared exactly, including case, except that any name starting with "Fortuna" falls
// under the event number rule. A bookmaker found in no group gets no mark, so a new one has to be
// added to the group whose facts it needs.
bool WebMarkRule(const QString& b, const TWebFakta& f)
{
    static const QStringList byIdk = {
        QStringLiteral("Bet-At-Home"), QStringLiteral("Sazka"), QStringLiteral("Tipos"), QStringLiteral("Expekt"),
        QStringLiteral("SportingBet"), QStringLiteral("Gamebookers"), QStringLiteral("WorldBet"), QStringLiteral("Bet365")};
    static const QStringList byIdkId = {QStringLiteral("Unibet"), QStringLiteral("BetClic"), QStringLiteral("Stan James"),
                                        QStringLiteral("Boylesports"), QStringLiteral("Bet24"),
                                        QStringLiteral("William Hill")};
    static const QStringList byEvent = {QStringLiteral("DoxxBet"), QStringLiteral("Tipsport PL"), QStringLiteral("Chance"),
                                        QStringLiteral("Synot Tip"), QStringLiteral("Victory Tip"), QStringLiteral("STS")};
    if (b == QLatin1String("Betfair"))
        return f.cisUd;
    if (byIdk.contains(b))
        return f.idk;
    if (b == QLatin1String("Interwetten"))
        return f.cisUd && !f.cisUdDetail.isEmpty();
    if (byIdkId.contains(b))
        return f.idk && !f.idkId.isEmpty();
    if (b == QLatin1String("bwin"))
        return !BwinIdPart(f.bwinId1).isEmpty();
    if (byEvent.contains(b) || b.startsWith(QLatin1String("Fortuna")))
        return f.eventToday;
    return false;
}

bool IsCupOfCountries(int league)
{
    switch (league) {
    case 2660: case 2711: case 2712: case 2713: case 2714: case 2781: case 2787: case 2838:
        return true;
    default:
        return false;
    }
}

// The cases are tried in order and the first that applies returns: cups of countries add a state,
// the play-off case adds a league level, and the remaining teams get the optional marks. The two
// early cases therefore never show the marks or the nationality.
QString PopisTymu(Session& S, int team, const TPopisKontext& k)
{
    if (!S.Data)
        return TeamName(S, team);
    // The register row first: the lookups below move the shared cursor.
    zdb::Table& t = S.Data->TabTymySes;
    t.use();
    const bool known = t.findKey({team});
    const int nar = known ? t.field(QStringLiteral("Narodnost")).asInt() : 0;
    const int specialista = known ? t.field(QStringLiteral("Spec")).asInt() : 0;
    const int seskupeni = known ? t.field(QStringLiteral("Seskupeni")).asInt() : 0;
    const QString registerName = known ? t.field(QStringLiteral("TYM")).asString() : QString();
    const QString name = TeamName(S, team);
    if (k.ZobrPohary && IsCupOfCountries(k.Liga)) {
        // Stays 0 when the team or its group is not found, and the abbreviation is then looked up
        // for 0.
        int stat = 0;
        zdb::Table& s = S.Data->TabSeskupen;
        s.use(QStringLiteral("IKod"));
        if (known && s.findKey({seskupeni}))
            stat = s.field(QStringLiteral("Stat")).asInt();
        return name + QStringLiteral(" (") + S.Data->VratZkratkuStatu(stat) + QLatin1Char(')');
    }
    if (k.ZobrPohary && k.Sport == 301 && k.JenPlayOff) {
        const QString level = S.Data->VratCisloLigy(team, k.Sezona);
        // The top level and an unknown one are not worth a mark.
        if (level.isEmpty() || level == QLatin1String("I.") || level == QLatin1String("-"))
            return name;
        return name + QStringLiteral(" (") + level + QLatin1Char(')');
    }
    QString marks;
    if (k.LevTen && nar > 0 && S.Data->JeLevak(team))
        marks += QStringLiteral(" /LH/");
    if (k.SpecTen && specialista > 0)
        marks += QStringLiteral(" <") + S.Data->TXTTenSpec(specialista) + QLatin1Char('>');
    // This form uses the name from the register row, while the other forms use the one from
    // TeamName.
    if (k.NarTen && nar > 0)
        return registerName + marks + QStringLiteral(" (") + S.Data->VratZkratkuStatu(nar) + QLatin1Char(')');
    return name + marks;
}

// ---------------------------------------------------------------- the season's list

void TLosVypocet::Zrus()
{
    nacteno_ = false;
    spocteno_ = 0;
    udalosti_.clear();
    idk_.clear();
    uzTipy_.clear();
    webTipy_.clear();
    kurzy_.clear();
    tymy_.clear();
    nasazeni_.clear();
    radky_.clear();
}

// The loaded flag is cleared first and set last, so an exception on the way leaves Nacteno()
// false.
void TLosVypocet::Nacti(zdb::Database& db, const QString& matchTable, const TLosSezona& s, const TLosVolby& v)
{
    Zrus();
    Sezona = s;
    Volby = v;
    // The default odds type serves three times: for the event numbers in CisUd, for the user's
    // tips and for the odds read below.
    const int def = DefaultOddsType(S);
    // Event numbers, identifiers, web tipsters and the user's tip of every match: one walk.
    const QString sql = QStringLiteral(
        "SELECT z.KodZapasu, c.Cislo, c.D, u.Kod, u.D, w.rowid, w.Detail, i.rowid, i.ID, i.ID1,"
        " t.Q1, t.Q0, t.Q2, t.Q10, t.Q02, t.Q12, ut.Tip, ut.Vyslo, ut.Odehrano, c.rowid, u.rowid, t.rowid"
        " FROM %1 z"
        " LEFT JOIN CislaUd c ON c.Zapas = z.KodZapasu AND c.Kancelar = ?2"
        " LEFT JOIN CisUd u ON u.Zapas = z.KodZapasu AND u.Kancelar = ?2 AND u.Typ = ?3"
        " LEFT JOIN CisUd w ON w.Zapas = z.KodZapasu AND w.Kancelar = ?2 AND w.Typ = 1"
        " LEFT JOIN IDK i ON i.Zapas = z.KodZapasu AND i.Kancelar = ?2 AND i.Sazka = 1"
        " LEFT JOIN TipyWeb t ON t.Z = z.KodZapasu AND t.T = 1"
        " LEFT JOIN UserT ut ON ut.U = 0 AND ut.Sablona = ?4 AND ut.Zapas = z.KodZapasu AND ut.Sazka = ?3"
        " WHERE z.Soutez = ?1").arg(zdb::Database::quoted(matchTable));
    sqlite3_stmt* st = db.prepare(sql);
    sqlite3_bind_int(st, 1, s.Kod);
    sqlite3_bind_int(st, 2, v.Kancelar);
    sqlite3_bind_int(st, 3, def);
    sqlite3_bind_int(st, 4, S.Choice.TipTemplate);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const int kod = sqlite3_column_int(st, 0);
        if (udalosti_.count(kod))
            continue;  // a second web-tips row of the match: the first counts
        TUdalost e;
        if (sqlite3_column_type(st, 19) != SQLITE_NULL) {
            e.cislo = colText(st, 1);
            e.d = sqlite3_column_int(st, 2);
        }
        // CisUd steps in when CislaUd has no number. The team code is replaced together with the
        // number, so both come from the same row.
        if (e.cislo.isEmpty() && sqlite3_column_type(st, 20) != SQLITE_NULL) {
            e.cislo = colText(st, 3);
            e.d = sqlite3_column_int(st, 4);
        }
        e.cisUd = sqlite3_column_type(st, 5) != SQLITE_NULL;
        e.detail = colText(st, 6);
        udalosti_.emplace(kod, e);
        if (sqlite3_column_type(st, 7) != SQLITE_NULL)
            idk_.emplace(kod, TIdk{colText(st, 8), colText(st, 9)});
        if (sqlite3_column_type(st, 21) != SQLITE_NULL) {
            // Q1, Q0, Q2, Q10, Q02, Q12, the order WebFavourite expects.
            std::array<int, 6> q{};
            for (int i = 0; i < 6; ++i)
                q[size_t(i)] = sqlite3_column_int(st, 10 + i);
            webTipy_.emplace(kod, q);
        }
        // The tip counts as won when both Vyslo and Odehrano are set.
        if (sqlite3_column_type(st, 16) != SQLITE_NULL)
            uzTipy_.emplace(kod, TUzTip{colText(st, 16), sqlite3_column_int(st, 17) && sqlite3_column_int(st, 18)});
    }
    sqlite3_reset(st);
    // The loop ends on any code but SQLITE_ROW, so an error would otherwise pass for a complete
    // read. The statement is reset before the throw.
    if (rc != SQLITE_DONE)
        db.throwError(sql, rc);

    LatestOddsOfSeason(S, matchTable, s.Kod, def, [&](int match, const TSkutKursy& k, bool, bool other) {
        kurzy_[match] = TKurzy{k, other};
    });

    // Seeds: the start strength at home of the season's teams.
    if (S.Settings.NasTen) {
        sqlite3_stmt* q = db.prepare(QStringLiteral("SELECT KodTymu, VychSilaD FROM Tymy WHERE Soutez = ?1"));
        sqlite3_bind_int(q, 1, s.Kod);
        while (sqlite3_step(q) == SQLITE_ROW)
            nasazeni_[sqlite3_column_int(q, 0)] = sqlite3_column_int(q, 1);
        sqlite3_reset(q);
    }
    // A copy taken at load time: the labels follow these values until the next load, even if the
    // settings change meanwhile.
    Popis.ZobrPohary = S.Settings.ZobrPohary;
    Popis.LevTen = S.Settings.LevTen;
    Popis.SpecTen = S.Settings.SpecTen;
    Popis.NarTen = S.Settings.NarTen;
    Popis.Liga = s.Liga;
    Popis.Sport = s.KodSport;
    Popis.Sezona = s.Sezona;
    Popis.JenPlayOff = s.JenPlayOff;
    nacteno_ = true;
}

// Looks in the cache only: it neither computes a row nor compares the fingerprint, so the row is
// as of its last pass through Radek.
const TLosRadek* TLosVypocet::Najdi(int kodZapasu) const
{
    const auto it = radky_.find(kodZapasu);
    return it == radky_.end() ? nullptr : &it->second;
}

void TLosVypocet::ZneplatniZapas(int kodZapasu)
{
    // The user's tip is not part of the fingerprint, so Radek would keep serving the old row if it
    // were not dropped here.
    radky_.erase(kodZapasu);
    if (S.Data) {
        bool vyslo = false;
        const QString tip = S.Data->UzTip(kodZapasu, 0, vyslo);
        // A blank tip removes the entry, and spocti then shows the same single space as for a
        // match that never had one.
        if (tip.trimmed().isEmpty())
            uzTipy_.erase(kodZapasu);
        else
            uzTipy_[kodZapasu] = TUzTip{tip, vyslo};
    }
}

namespace {

// The stored fields a row is computed from.
QString otiskRadku(zdb::Table& t)
{
    QString o;
    for (const char* f : {"KodZapasu", "Datum", "Cas", "KodDom", "KodHos", "GoluDomaci", "GoluHoste", "Odehrano",
                          "Prognoza", "Tip", "Vyslo", "Kolo", "PlayOff", "Det"}) {
        o += t.field(QString::fromLatin1(f)).asString();
        o += QLatin1Char('|');
    }
    o += QString::number(PackedByte(t.field(QStringLiteral("Vysledek"))));
    return o;
}

}  // namespace

// The reference points into the cache. It survives the adding of other matches, but a
// recomputation overwrites the row behind it, and ZneplatniZapas or Zrus ends its life.
const TLosRadek& TLosVypocet::Radek(zdb::Table& row)
{
    const int kod = row.field(QStringLiteral("KodZapasu")).asInt();
    const QString otisk = otiskRadku(row);
    auto it = radky_.find(kod);
    // Changed settings or odds do not alter the fingerprint, so they need a new Nacti to reach a
    // cached row.
    if (it != radky_.end() && it->second.otisk == otisk)
        return it->second;
    TLosRadek r = spocti(row);
    r.otisk = otisk;
    ++spocteno_;
    return radky_[kod] = std::move(r);
}

void TLosVypocet::SpoctiVse(zdb::Table& t)
{
    // 0 stands for no current row, in which case the cursor is not moved back.
    const qint64 back = t.hasRow() ? t.rowId() : 0;
    // The handler is detached so that the walk cannot call it, and put back on both ways out. It
    // is set to null explicitly because a move need not leave the source empty.
    auto calc = std::move(t.onCalcFields);
    t.onCalcFields = nullptr;
    try {
        for (t.first(); !t.eof(); t.next())
            Radek(t);
    } catch (...) {
        t.onCalcFields = std::move(calc);
        throw;
    }
    t.onCalcFields = std::move(calc);
    if (back)
        t.gotoRowId(back);
}

QString TLosVypocet::stitek(int team)
{
    TTymInfo& i = tymy_[team];
    if (!i.nacten) {
        // Set before the attempt, so a team whose label fails is logged once and not tried again
        // until the maps are cleared.
        i.nacten = true;
        try {
            i.popis = PopisTymu(S, team, Popis);
            int n1 = -1, n2 = -1;
            TeamNationalities(S, team, n1, n2);
            // A nationality left at -1 becomes 0, the value the rows use for none.
            i.nar1 = std::max(n1, 0);
            i.nar2 = std::max(n2, 0);
            const auto s = nasazeni_.find(team);
            if (S.Settings.NasTen && i.nar1 > 0 && s != nasazeni_.end() && s->second > 0)
                i.seed = QStringLiteral(" [") + SeedText(s->second) + QStringLiteral("] ");
        } catch (...) {
            qCWarning(lcTipLos) << "team label of" << team << "failed";
        }
    }
    return i.popis;
}

// Lets no exception out: a failure is logged and the row returns with what was filled in so far,
// the rest keeping its defaults. Radek caches such a row like any other.
TLosRadek TLosVypocet::spocti(zdb::Table& t)
{
    TLosRadek r;
    try {
        r.KodZapasu = t.field(QStringLiteral("KodZapasu")).asInt();
        r.KodDom = t.field(QStringLiteral("KodDom")).asInt();
        r.KodHos = t.field(QStringLiteral("KodHos")).asInt();
        r.Datum = t.field(QStringLiteral("Datum")).asFloat();
        const zdb::Field& fCas = t.field(QStringLiteral("Cas"));
        const bool maCas = !fCas.isNull();
        r.Cas = maCas ? fCas.asFloat() : 0.0;
        // True while the start still lies ahead; a match without a time counts from the beginning
        // of its day.
        r.Byl = Now() < r.Datum + r.Cas;
        r.Vyslo = t.field(QStringLiteral("Vyslo")).asBool();
        // 2: nationalities
        stitek(r.KodDom);
        stitek(r.KodHos);
        if (S.Settings.BDomaci && Sezona.StatId > 0) {
            r.NarD1 = tymy_[r.KodDom].nar1;
            r.NarD2 = tymy_[r.KodDom].nar2;
            r.NarH1 = tymy_[r.KodHos].nar1;
            r.NarH2 = tymy_[r.KodHos].nar2;
        }
        r.Derby = IsDerby(S, r.KodDom, r.KodHos);
        // 4: local time
        const double local = maCas ? LocalMatchTime(S, r.Datum + r.Cas) : r.Datum;
        const QDate d = dateOf(local);
        r.CDat = QStringLiteral("%1.%2.").arg(d.day()).arg(d.month());
        r.CCas = maCas ? timeText(local) : QString();
        r.Den = ztext::dayAbbreviation(ztext::dayOfWeek(std::floor(local)));
        // 5, 6: event number, "web", orientation
        const auto ev = udalosti_.find(r.KodZapasu);
        int domaci = 0;
        if (ev != udalosti_.end()) {
            r.CisloUd = ev->second.cislo;
            domaci = ev->second.d;
        }
        if (Volby.MOdkazy && r.Byl) {
            TWebFakta f;
            if (ev != udalosti_.end()) {
                f.cisUd = ev->second.cisUd;
                f.cisUdDetail = ev->second.detail;
                f.eventToday = !ev->second.cislo.isEmpty();
            }
            const auto i = idk_.find(r.KodZapasu);
            if (i != idk_.end()) {
                f.idk = true;
                f.idkId = i->second.id;
                f.bwinId1 = i->second.id1;
            }
            r.WebOdkaz = WebMarkRule(Volby.LKancelar, f);
            // A real event number takes precedence over the word "web"; WebOdkaz is set in both
            // cases.
            if (r.CisloUd.isEmpty() && r.WebOdkaz)
                r.CisloUd = QStringLiteral("web");
        }
        // The event row names the team the bookmaker lists at home. Only the away team's code
        // swaps the row; 0 or an unrelated code leaves it as stored.
        r.Prohozeno = domaci != 0 && domaci == r.KodHos;
        const bool sw = r.Prohozeno;
        // 7: part scores
        if (Volby.MCasti && S.CurrentPartCount > 1) {
            int parts[24];
            if (ReadPartScores(S, r.KodZapasu, parts)) {
                QStringList texts;
                for (int p = 0; p < std::min<int>(S.CurrentPartCount, 12); ++p) {
                    // Home scores fill the first twelve places and away scores the last twelve.
                    // With 2 at place 0 and 1 at place 12 the first part reads "2:1", or "1:2"
                    // when swapped.
                    const int h = parts[p], a = parts[12 + p];
                    if (h < 0 || a < 0 || h == 255 || a == 255)
                        continue;
                    auto part = [](int v) { return v == 254 ? QStringLiteral("X") : QString::number(v); };
                    texts << (sw ? part(a) + QLatin1Char(':') + part(h) : part(h) + QLatin1Char(':') + part(a));
                }
                r.Cast = texts.join(QStringLiteral(", "));
            }
        }
        // 8: web tipsters
        const auto w = webTipy_.find(r.KodZapasu);
        if (w != webTipy_.end()) {
            const int q[6] = {w->second[0], w->second[1], w->second[2], w->second[3], w->second[4], w->second[5]};
            WebFavourite(q, sw, r.tjaky, r.tkolik);
        }
        // 9, 15: result and outcome
        const int gd = t.field(QStringLiteral("GoluDomaci")).asInt();
        const int gh = t.field(QStringLiteral("GoluHoste")).asInt();
        const int vysledek = PackedByte(t.field(QStringLiteral("Vysledek")));
        // A result later than the session's as-of date counts as not played, so Vysl stays empty
        // and V stays 255.
        const bool hrano = t.field(QStringLiteral("Odehrano")).asBool() && IsBeforeAsOfDate(S, r.Datum);
        if (hrano) {
            r.Vysl = FixtureResultText(gd, gh, sw, AfterExtraTime(vysledek), OnPenalties(vysledek));
            r.V = FixtureOutcome(gd, gh, sw, AfterExtraTime(vysledek) || OnPenalties(vysledek));
        }
        // 10: team labels
        const int left = sw ? r.KodHos : r.KodDom, right = sw ? r.KodDom : r.KodHos;
        const QString lLabel = tymy_[left].popis, rLabel = tymy_[right].popis;
        const QString lSeed = tymy_[left].seed, rSeed = tymy_[right].seed;
        if (S.Settings.TipPoradi && S.Data) {
            const int kolo = t.field(QStringLiteral("Kolo")).asInt();
            int vrat = 0;
            // The day and the round before the match are passed, so the position shown is the one
            // the teams brought into it.
            const QString lPos = VratporadiTymuS(S, Sezona.Kod, left, r.Datum - 1, kolo - 1, vrat);
            const QString rPos = VratporadiTymuPred(S, Sezona.Kod, right, r.Datum - 1, kolo - 1, vrat);
            if (!sw) {
                r.Dom = lLabel + lPos + lSeed;
                r.Hos = rSeed + rPos + rLabel;
            } else {
                r.Dom = lSeed + lLabel + lPos;
                r.Hos = rPos + rLabel + rSeed;
            }
        } else {
            r.Dom = lLabel + lSeed;
            r.Hos = rLabel + rSeed;
        }
        // 11, 12: prediction and round
        const int progn = t.field(QStringLiteral("Prognoza")).asInt();
        // The sign follows the orientation: 2 becomes -2 when the teams are swapped. A stored 0
        // shows nothing.
        if (progn != 0)
            r.Progn = QString::number(sw ? -progn : progn);
        const int kolo = t.field(QStringLiteral("Kolo")).asInt();
        const bool playOff = t.field(QStringLiteral("PlayOff")).asBool();
        // The play-off abbreviation needs the flag on both the season and the match. Otherwise
        // round 7 shows as "7." if the season has rounds.
        if (Sezona.PlayOff && playOff)
            r.PlKolo = RoundAbbrev(kolo, true, 0);
        else if (Sezona.Kola && kolo > 0)
            r.PlKolo = QString::number(kolo) + QLatin1Char('.');
        // 13: odds
        const auto k = kurzy_.find(r.KodZapasu);
        TSkutKursy odds;
        if (k != kurzy_.end()) {
            odds = k->second.k;
            r.DalsiKK = k->second.dalsi;
        }
        // Has to come before the next two steps, which may replace the odds with another
        // bookmaker's and swap their sides.
        if (S.Settings.SipkaUKursu && !odds.isZero())
            r.Navyseni = MatchOddsWithChanges(S, r.KodZapasu, 0, r.Datum + r.Cas, false, true, odds);
        // Odds under 0.1 count as missing. Both 1 and 2 must be missing here and both present at
        // the other bookmaker, so a half-filled set is neither replaced nor taken over.
        if (Volby.CBJinaKancl && odds.K1 < 0.1 && odds.K2 < 0.1) {
            const TSkutKursy other = FirstBookmakerMatchOdds(S, r.KodZapasu);
            if (other.K1 > 0.1 && other.K2 > 0.1) {
                odds = other;
                r.JinaKancl = true;
            }
        }
        // Odds for 0 and 12 read the same from both sides, so only these two pairs change places.
        if (sw) {
            std::swap(odds.K1, odds.K2);
            std::swap(odds.K10, odds.K02);
        }
        for (int i = 1; i <= 6; ++i)
            r.K[i] = odds[i];
        // 14: tips
        const auto u = uzTipy_.find(r.KodZapasu);
        r.TVy = u != uzTipy_.end() ? u->second.tip : QStringLiteral(" ");
        r.VysloVy = u != uzTipy_.end() && u->second.vyslo;
        r.TTip = t.field(QStringLiteral("Tip")).asString();
        if (sw) {
            r.TVy = MirrorTipText(r.TVy);
            r.TTip = MirrorTipText(r.TTip);
        }
    } catch (const std::exception& e) {
        qCWarning(lcTipLos) << "row of match" << r.KodZapasu << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcTipLos) << "row of match" << r.KodZapasu << "failed";
    }
    return r;
}
