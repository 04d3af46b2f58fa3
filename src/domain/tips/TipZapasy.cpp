/*
 * Gathers match rows for a window and keeps them in tables of its own. A fill reads matches by
 * SQL, drops those the filter rejects and hands the rest to zapis, which orders them, puts a
 * heading before each run of one competition, numbers the rows and replaces the table's content.
 * Radky returns such rows, from the copy in memory while the table still agrees with it. Filtr has
 * to be set before a fill, and fills share the scratch vectors, so one must end before the next
 * begins. Free functions for rounds and dates stand beside the class.
 */
#include "domain/tips/TipZapasy.h"

#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/SportPom.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "platform/db/BlockWriter.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"
#include "platform/text/Clock.h"
#include "store/Session.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace {

bool tenisovySport(int sport)
{
    return sport == 303 || sport == 306;
}

QString colText(sqlite3_stmt* st, int col)
{
    // SQLite keeps this buffer only until the next step or reset, so the text is copied; NULL
    // becomes a null string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? QString::fromUtf8(p) : QString();
}

QByteArray colBytes(sqlite3_stmt* st, int col)
{
    const void* p = sqlite3_column_blob(st, col);
    return p ? QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(st, col)) : QByteArray();
}

// Day numbers count from 30 December 1899 and the fraction is the time of day: 45000.75 is floored
// to 45000, 15 March 2023, which gives 3.
int monthOf(double day)
{
    return QDate(1899, 12, 30).addDays(qint64(std::floor(day))).month();
}

// A tip text as the program normalises it ("-" and unknown texts become blank).
QString normalTip(const QString& t)
{
    return TipToText(TipFromText(t.trimmed()));
}

}  // namespace

// Adds an offset for the hour to the round: round 5 at 20:00 becomes 31005, at 15:30 it becomes
// 21005, at 10:00 it stays 5.
int KoloSCasem(int kolo, double cas)
{
    // The small addend keeps a full hour, stored as a rounded fraction of a day, from falling into
    // the hour before.
    const int hodina = int(std::floor((cas - std::floor(cas)) * 24 + 1e-9));
    if (hodina >= 19)
        return kolo + 31000;
    if (hodina >= 14)
        return kolo + 21000;
    return kolo;
}

// Undoes KoloSCasem. The limits lie 1000 below the offsets because rounds can be negative: round
// -4 in the evening is 30996, still above 30000, and returns to -4.
int KoloBezCasu(int kolo)
{
    if (kolo > 30000)
        return kolo - 31000;
    if (kolo > 20000)
        return kolo - 21000;
    return kolo;
}

// Compares rounds in an order the numbers do not follow: 1, 2, 3 and up, then -4, -3, -2, -1 and
// last 0. Choices 0 to 2 stand for rounds 1 to 3, choices 3 to 6 for -4 to -1. The round must be
// the raw one, without the hour offset.
bool TenisKoloVyhovuje(int jak, int index, int kolo)
{
    switch (jak) {
    case 1:  // "="
        if (index <= 2)
            return kolo == index + 1;
        return kolo == index - 7;  // 3..6 -> -4..-1
    // Choice 4 stands for -3, so -3, -2, -1 and 0 pass while 1 and -4 do not.
    case 0:  // ">="
        switch (index) {
        case 0: return true;
        case 1: return kolo != 1;
        case 2: return kolo != 1 && kolo != 2;
        case 3: return kolo <= 0;
        case 4: return kolo <= 0 && kolo != -4;
        case 5: return kolo == -2 || kolo == -1 || kolo == 0;
        case 6: return kolo == -1 || kolo == 0;
        default: return true;
        }
    default:  // "<="
        switch (index) {
        case 0: return kolo == 0 || kolo == 1;
        case 1: return kolo >= 0 && kolo <= 2;
        case 2: return kolo >= 0;
        case 3: return kolo != -1 && kolo != -2 && kolo != -3;
        case 4: return kolo != -1 && kolo != -2;
        case 5: return kolo != -1;
        default: return true;
        }
    }
}

bool DatumVyhovuje(const TFiltrZapasu& f, double datum)
{
    const double den = std::floor(datum);
    if (f.MesiceKriteria) {
        const int m = monthOf(den);
        return f.MesicOd <= m && m <= f.MesicDo;
    }
    if (!f.OdSezony)
        return true;
    // An end of today or later is treated as open, so fixtures after DoData still pass.
    if (std::floor(f.DoData) >= std::floor(f.Dnes))
        return den >= std::floor(f.OdData);
    return std::floor(f.OdData) <= den && den <= std::floor(f.DoData);
}

// ---------------------------------------------------------------- the gathering

TSberZapasu::TSberZapasu(Session& S, zdb::Database& db, const QString& pripona) : S(S), db_(db), pripona_(pripona)
{
}

// zapis cuts the suffix off again to find the table's definition, so the names given to it have to
// be built here.
QString TSberZapasu::Tabulka(const QString& zaklad) const
{
    return zaklad + pripona_;
}

QString TSberZapasu::tabulkaZapasu() const
{
    return TennisTableMode(S) && tenisovySport(Filtr.Sport) ? QStringLiteral("ZapasT") : QStringLiteral("Zapasy");
}

const TSberZapasu::TSezona& TSberZapasu::sezona(int kod)
{
    TSezona& s = sezony_[kod];
    if (!s.nactena) {
        // Set before the query, so a code with no row is remembered with its default values and
        // not looked up again.
        s.nactena = true;
        sqlite3_stmt* st = db_.prepare(QStringLiteral(
            "SELECT Kola, KPovrch, Sout, Dotace, JeKval, SoutKval, Liga, Nazev FROM Souteze WHERE \"Kod souteze\" = ?1"));
        sqlite3_bind_int(st, 1, kod);
        if (sqlite3_step(st) == SQLITE_ROW) {
            s.kola = sqlite3_column_int(st, 0) != 0;
            s.povrch = sqlite3_column_int(st, 1);
            s.sout = sqlite3_column_int(st, 2);
            s.dotace = sqlite3_column_int(st, 3);
            s.jeKval = sqlite3_column_int(st, 4);
            s.soutKval = sqlite3_column_int(st, 5);
            s.liga = sqlite3_column_int(st, 6);
            s.nazev = colText(st, 7);
        }
        sqlite3_reset(st);
    }
    return s;
}

// Picks one of three tests by priority: the chosen seasons, then the chosen groups, then the
// window's own Sout value. A list counts only when it is visible, has items and its switch is on;
// with none of the three active everything passes.
bool TSberZapasu::SoutezVybrana(int soutez)
{
    const TFiltrZapasu& f = Filtr;
    const bool sezony = f.ShrnutiViditelne && f.SSezMaPolozky && f.Zakazovat;
    const bool skupiny = f.ShrSoutViditelne && f.SSouvMaPolozky && f.ZakazovatP;
    if (!sezony && !skupiny && !f.VicSezon)
        return true;
    if (f.ShrnutiViditelne && sezony)
        return f.VybraneSezony.contains(soutez);
    if (f.ShrSoutViditelne && skupiny) {
        const int sout = sezona(soutez).sout;
        sqlite3_stmt* st = db_.prepare(QStringLiteral("SELECT 1 FROM Podobn WHERE Kod = ?1 AND Sout = ?2"));
        bool ano = false;
        for (int skupina : f.VybraneSkupiny) {
            sqlite3_bind_int(st, 1, skupina);
            sqlite3_bind_int(st, 2, sout);
            ano = sqlite3_step(st) == SQLITE_ROW;
            sqlite3_reset(st);
            if (ano)
                break;
        }
        return ano;
    }
    if (f.VicSezon)
        return sezona(soutez).sout == f.SoutOkna;
    return false;
}

// Collects the season and group lists. A known code returns at once, since its groups were added
// along with it.
void TSberZapasu::PridejSezonu(const QString& nazev, int soutez)
{
    for (const auto& s : SSez)
        if (s.second == soutez)
            return;
    SSez.append({nazev, soutez});
    sqlite3_stmt* st = db_.prepare(QStringLiteral(
        "SELECT n.Nazev, n.Kod FROM Podobn p JOIN SeznPod n ON n.Kod = p.Kod WHERE p.Sout = ?1 ORDER BY p.Kod"));
    sqlite3_bind_int(st, 1, sezona(soutez).sout);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString jmeno = colText(st, 0);
        // Groups are told apart by name: a second group of the same name is left out, and the
        // first one's code stays.
        const bool je = std::any_of(SSouv.begin(), SSouv.end(), [&](const auto& p) { return p.first == jmeno; });
        if (!je)
            SSouv.append({jmeno, sqlite3_column_int(st, 1)});
    }
    sqlite3_reset(st);
    std::sort(SSez.begin(), SSez.end());
    std::sort(SSouv.begin(), SSouv.end());
}

// Returns 0 when no row is found. For the tennis sports the country stands on the team's own row,
// otherwise on the row of its group.
int TSberZapasu::StatTymu(int tym)
{
    if (tenisovySport(Filtr.Sport)) {
        sqlite3_stmt* st = db_.prepare(QStringLiteral("SELECT Narodnost FROM TYMSESK WHERE Kod = ?1"));
        sqlite3_bind_int(st, 1, tym);
        const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
        sqlite3_reset(st);
        return n;
    }
    sqlite3_stmt* st = db_.prepare(QStringLiteral(
        "SELECT s.Stat FROM TYMSESK t JOIN SESKUPEN s ON s.\"Kod seskupeni\" = t.Seskupeni WHERE t.Kod = ?1"));
    sqlite3_bind_int(st, 1, tym);
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_reset(st);
    return n;
}

// Appends to out without clearing it, so two walks can share one vector. SQL parameters 1 to 3 are
// taken; podminka has to start at ?4 and klice are bound from there in order, so a list of 7 and 9
// fills ?4 and ?5.
void TSberZapasu::nacti(const QString& podminka, const QList<int>& klice, double horni, std::vector<TRadekZapasu>& out)
{
    const QString sql = QStringLiteral(
        "SELECT z.Datum, z.Cas, z.Kolo, z.Soutez, z.KodDom, z.KodHos, z.GoluDomaci, z.GoluHoste, z.Odehrano,"
        " z.Vysledek, z.KodZapasu, z.PlayOff, z.Tip, z.Vyslo, z.Det, z.Koment, z.Prognoza, u.Tip, u.Vyslo, u.Odehrano"
        " FROM %1 z LEFT JOIN UserT u ON u.U = 0 AND u.Sablona = ?1 AND u.Zapas = z.KodZapasu AND u.Sazka = ?2"
        " WHERE %2 AND z.Datum < ?3 ORDER BY z.Datum, z.Cas, z.KodZapasu")
                            .arg(zdb::Database::quoted(tabulkaZapasu()), podminka);
    sqlite3_stmt* st = db_.prepare(sql);
    sqlite3_bind_int(st, 1, S.Choice.TipTemplate);
    sqlite3_bind_int(st, 2, DefaultOddsType(S));
    // Below the next midnight, so a limit of 45000 takes in all of day 45000.
    sqlite3_bind_double(st, 3, std::floor(horni) + 1);
    for (int i = 0; i < klice.size(); ++i)
        sqlite3_bind_int(st, 4 + i, klice[i]);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        TRadekZapasu& r = out.emplace_back();
        const double datum = sqlite3_column_double(st, 0);
        const bool maCas = sqlite3_column_type(st, 1) != SQLITE_NULL;
        const double cas = maCas ? sqlite3_column_double(st, 1) : 0.0;
        r.Datum = std::floor(maCas ? LocalMatchTime(S, datum + cas) : datum);
        r.Soutez = sqlite3_column_int(st, 3);
        r.PlayOff = sqlite3_column_int(st, 11) != 0;
        r.Kolo = KoloSCasem(sqlite3_column_int(st, 2), cas);
        r.MaKolo = sezona(r.Soutez).kola || r.PlayOff;
        r.D = sqlite3_column_int(st, 4);
        r.H = sqlite3_column_int(st, 5);
        // A match that is not before the as-of date counts as unplayed, and its score is not
        // copied into the row.
        r.Odehrano = sqlite3_column_int(st, 8) != 0 && IsBeforeAsOfDate(S, datum);
        r.KodZapasu = sqlite3_column_int(st, 10);
        r.Tip = normalTip(colText(st, 12));
        r.Det = sqlite3_column_int(st, 14);
        r.Koment = colBytes(st, 15);
        r.Prognoza = sqlite3_column_type(st, 16) == SQLITE_NULL ? -9898 : sqlite3_column_int(st, 16);
        // The join keeps matches that have no user tip; a single blank stands for the missing one.
        r.TipVy = sqlite3_column_type(st, 17) == SQLITE_NULL ? QStringLiteral(" ") : colText(st, 17);
        if (r.Odehrano) {
            r.GD = sqlite3_column_int(st, 6);
            r.GH = sqlite3_column_int(st, 7);
            r.Vyslo = sqlite3_column_int(st, 13) != 0;
            r.Vysledek = PackedByte(st, 9);
            r.VysloVy = sqlite3_column_int(st, 18) && sqlite3_column_int(st, 19);
        }
        // The raw round is what the tennis filter reads.
        r.Kod = sqlite3_column_int(st, 2);
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        db_.throwError(sql, rc);
}

// Decides whether one row of a team's list stays. The date and competition tests end the check at
// once, the later ones only clear keep, because mode 2 with Nefiltrovat sets it again at the end.
bool TSberZapasu::filtrTymu(const TRadekZapasu& r, int souper, int rezim, const QString& nazevSezony)
{
    const TFiltrZapasu& f = Filtr;
    const bool volne = rezim == 2 && f.Nefiltrovat;
    if (!volne) {
        if (f.OdSezony && r.Datum < std::floor(f.OdData))
            return false;
        if (!SoutezVybrana(r.Soutez))
            return false;
    }
    bool keep = true;
    if (f.TenisPanel && f.Levaci) {
        auto it = levaci_.find(souper);
        if (it == levaci_.end())
            it = levaci_.insert(souper, S.Data && S.Data->JeLevak(souper));
        keep = *it;
    }
    if (f.JenPlayOff && !r.PlayOff)
        keep = false;
    // With all three switches on the test is skipped, so opponents with Spec 0 pass only then;
    // codes other than 0, 2, 4 and 99 are not judged here.
    if (f.TenisPanel && !(f.SpecU && f.SpecA && f.SpecR)) {
        auto it = spec_.find(souper);
        if (it == spec_.end()) {
            sqlite3_stmt* st = db_.prepare(QStringLiteral("SELECT Spec FROM TYMSESK WHERE Kod = ?1"));
            sqlite3_bind_int(st, 1, souper);
            it = spec_.insert(souper, sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0);
            sqlite3_reset(st);
        }
        switch (*it) {
        case 4: keep = keep && f.SpecR; break;
        case 2: keep = keep && f.SpecA; break;
        case 99: keep = keep && f.SpecU; break;
        case 0: keep = false; break;
        default: break;
        }
    }
    if (f.TenisPanel && f.Skrece == 1 && r.GD == 1)
        keep = false;
    if (f.TenisPanel && f.Skrece == 2 && r.GD > 1)
        keep = false;
    if (f.TenisPanel && f.TenKoloZap && !TenisKoloVyhovuje(f.JakTenKolo, f.TenKolo, r.Kod))
        keep = false;
    if (f.TenisPanel && f.JeDotace) {
        const TSezona& s = sezona(r.Soutez);
        auto vMezich = [&](int d) { return f.DotaceOd <= d && d <= f.DotaceDo; };
        // A competition with dotace 0 is judged by the one in soutKval: with limits 100 to 500 and
        // 250 there, the row stays. NeKvalifikace rules this way out.
        if (!vMezich(s.dotace)) {
            if (f.NeKvalifikace || s.dotace != 0)
                keep = false;
            else if (!vMezich(sezona(s.soutKval).dotace))
                keep = false;
        }
    }
    // Only the two lowest bits count: 2 and 6 drop the row, 3 and 4 do not.
    if (f.TenisPanel && f.NeKvalifikace && (sezona(r.Soutez).jeKval & 3) == 2)
        keep = false;
    if (f.TenisPanel && f.VynechatBG &&
        (nazevSezony.contains(QLatin1String(" B ")) || nazevSezony.contains(QLatin1String(" G "))))
        keep = false;
    if (rezim == 2) {
        // Lifts all the tests above, but not the limit of 30 days after VychDatum that follows.
        if (f.Nefiltrovat)
            keep = true;
        if (r.Datum > std::floor(f.VychDatum) + 30)
            keep = false;
    }
    return keep;
}

// Fills the table Dom for mode 1, Hos for mode 0 and Souper for any other. Home and away matches
// are read apart, so the opponent is simply the other side.
void TSberZapasu::NaplnZapasyTymu(int tym, int rezim)
{
    const double horni = std::floor(Filtr.DoDatumu + Filtr.Neodehranych);
    vse_.clear();
    for (const bool doma : {true, false}) {
        const QString podminka = doma ? QStringLiteral("z.KodDom = ?4") : QStringLiteral("z.KodHos = ?4");
        // nacti only appends; without this the home rows would be judged again as away rows.
        nactene_.clear();
        nacti(podminka, {tym}, horni, nactene_);
        for (TRadekZapasu& r : nactene_) {
            const int souper = doma ? r.H : r.D;
            if (filtrTymu(r, souper, rezim, sezona(r.Soutez).nazev))
                vse_.push_back(std::move(r));
        }
    }
    const QString zaklad = rezim == 1 ? QStringLiteral("Dom") : rezim == 0 ? QStringLiteral("Hos") : QStringLiteral("Souper");
    zapis(Tabulka(zaklad));
}

void TSberZapasu::NaplnZapasySpolu(int domaci, int hoste)
{
    const TFiltrZapasu& f = Filtr;
    const double horni = std::floor(f.DoDatumu + f.Neodehranych);
    const double od = std::floor(f.OdData);
    std::vector<TRadekZapasu>& kandidati = nactene_;
    kandidati.clear();
    if (!f.Mezinarodne) {
        // 1 keeps only matches with domaci at home, 2 only those with hoste at home, any other
        // value reads both.
        if (f.ProstrediSpolu != 2)
            nacti(QStringLiteral("z.KodDom = ?4 AND z.KodHos = ?5"), {domaci, hoste}, horni, kandidati);
        if (f.ProstrediSpolu != 1)
            nacti(QStringLiteral("z.KodDom = ?4 AND z.KodHos = ?5"), {hoste, domaci}, horni, kandidati);
    } else {
        const int a = StatTymu(domaci), b = StatTymu(hoste);
        const double dnes = std::floor(Today());
        // The span is one to three years of 365 days: with od 400 days ago k is 1 and the start
        // lies 730 days back.
        const int k = std::clamp(int((dnes - od) / 365), 0, 2);
        const double zacatek = dnes - (k + 1) * 365.0;
        QHash<int, int> staty;
        auto stat = [&](int t) {
            auto it = staty.find(t);
            if (it == staty.end())
                it = staty.insert(t, StatTymu(t));
            return *it;
        };
        // A vector of its own, because kandidati is nactene_ itself and receives the rows moved
        // out of this one.
        std::vector<TRadekZapasu> obdobi;
        nacti(QStringLiteral("z.Datum >= ?4"), {int(zacatek)}, horni, obdobi);
        for (TRadekZapasu& r : obdobi) {
            if (sezona(r.Soutez).liga != f.LigaOkna)
                continue;
            const int c1 = stat(r.D), c2 = stat(r.H);
            // With one switch on, any match of that country's teams stays; with both on, only
            // matches between the two countries do; with neither, none.
            const bool kandidat = (f.DVsechnyTymy && (c1 == a || c2 == a)) || (f.HVsechnyTymy && (c1 == b || c2 == b));
            if (!kandidat)
                continue;
            const bool mezi = (c1 == a && c2 == b) || (c1 == b && c2 == a);
            if (mezi || !(f.DVsechnyTymy && f.HVsechnyTymy))
                kandidati.push_back(std::move(r));
        }
    }
    vse_.clear();
    for (TRadekZapasu& r : kandidati) {
        if (f.JenPlayOff && !r.PlayOff)
            continue;
        if (f.OdSezony && r.Datum < od && !f.NeRok)
            continue;
        if (!SoutezVybrana(r.Soutez))
            continue;
        vse_.push_back(std::move(r));
    }
    zapis(Tabulka(QStringLiteral("Spolu")));
}

void TSberZapasu::zapis(const QString& tabulka)
{
    std::vector<TRadekZapasu>& radky = vse_;
    // Date order across the home and away walks; the stable sort keeps kick-off order.
    std::stable_sort(radky.begin(), radky.end(),
                     [](const TRadekZapasu& a, const TRadekZapasu& b) { return a.Datum < b.Datum; });
    // The buffers keep their capacity: rows of a few thousand matches are not allocated anew
    // (and faulted in) for every fill.
    std::vector<TRadekZapasu>& vysledek = zapsane_;
    vysledek.clear();
    int minula = -1;
    for (TRadekZapasu& r : radky) {
        const TSezona& s = sezona(r.Soutez);
        // Tested before the heading, so a competition whose rows are all dropped leaves no heading
        // behind.
        if (Filtr.TenisPanel && !Filtr.VsechnyPovrchy && !Filtr.Povrchy.contains(s.povrch))
            continue;
        // A heading opens each run, not each competition: rows of A, A, B, A get three headings,
        // the last one A's again.
        if (r.Soutez != minula) {
            TRadekZapasu h;
            h.Pom = 1;
            h.Soutez = r.Soutez;
            h.Kolo = r.Kolo;
            h.MaKolo = r.MaKolo;
            h.Datum = r.Datum;
            h.KodZapasu = r.KodZapasu;
            vysledek.push_back(h);
            PridejSezonu(s.nazev.isEmpty() ? CompetitionName(S, r.Soutez) : s.nazev, r.Soutez);
            minula = r.Soutez;
        }
        vysledek.push_back(std::move(r));
    }
    if (!overene_.contains(tabulka)) {
        // Created, or an older copy completed, once per window instance.
        zdb::TableDef def = SchemaDef(tabulka.left(tabulka.size() - pripona_.size()));
        def.name = tabulka;
        db_.ensureTable(def);
        overene_.insert(tabulka);
    }
    // Kod is the reading order.
    // The rows as the table gives them back (what is not written reads as 0).
    int poradi = 0;
    for (TRadekZapasu& r : vysledek) {
        r.Kod = ++poradi;
        // A round stored as NULL reads back as 0; levelling it here makes the kept copy equal to
        // what Radky would read.
        if (!r.MaKolo)
            r.Kolo = 0;
        if (r.Pom != 2)
            r.Prognoza = 0;
    }
    auto posledni = posledni_.find(tabulka);
    if (posledni != posledni_.end() && posledni->radky == vysledek && tabulkaJakoZapsana(tabulka))
        return;
    // Forgotten before the write, so if that fails Radky reads the table instead of an old copy.
    posledni_.remove(tabulka);
    zdb::Transaction tx(db_);
    db_.exec(QStringLiteral("DELETE FROM %1").arg(zdb::Database::quoted(tabulka)));
    // Many rows to a table with checks: a statement per block of rows, not per row.
    zdb::BlockWriter w(db_,
                       QStringLiteral("INSERT INTO %1 (Kod, Pom, Datum, Kolo, Soutez, D, H, GD, GH, Odehrano, Vysledek,"
                                      " KodZapasu, PlayOff, Tip, Vyslo, TipVy, VysloVy, Det, Koment, Prognoza) VALUES ")
                           .arg(zdb::Database::quoted(tabulka)),
                       20);
    for (const TRadekZapasu& r : vysledek) {
        // Values are added in the order of the INSERT's column list, so a branch without a value
        // adds a NULL to keep the later ones in place.
        w.addInt(r.Kod).addInt(r.Pom).addFloat(r.Datum);
        if (r.MaKolo)
            w.addInt(r.Kolo);
        else
            w.addNull();
        w.addInt(r.Soutez);
        const bool zapas = r.Pom == 2, skore = zapas && r.Odehrano;
        if (zapas)
            w.addInt(r.D).addInt(r.H);
        else
            w.addNull().addNull();
        if (skore)
            w.addInt(r.GD).addInt(r.GH);
        else
            w.addNull().addNull();
        if (zapas)
            w.addInt(r.Odehrano);
        else
            w.addNull();
        if (skore)
            w.addBlob(QByteArray(1, char(r.Vysledek)));
        else
            w.addNull();
        w.addInt(r.KodZapasu);
        // A heading ends after 12 of the 20 columns; the other eight hold match data only.
        if (!zapas) {
            w.endRow();
            continue;
        }
        w.addInt(r.PlayOff).addText(r.Tip);
        if (skore)
            w.addInt(r.Vyslo);
        else
            w.addNull();
        w.addText(r.TipVy);
        if (skore)
            w.addInt(r.VysloVy);
        else
            w.addNull();
        w.addInt(r.Det);
        if (r.Koment.isEmpty())
            w.addNull();
        else
            w.addBlob(r.Koment);
        w.addInt(r.Prognoza);
        w.endRow();
    }
    w.flush();
    tx.commit();
    db_.touchAll();
    // Kept only after the commit, with the schema stamp by which tabulkaJakoZapsana notices a
    // later change.
    posledni_.insert(tabulka, {vysledek, db_.schemaStamp()});
}

bool TSberZapasu::tabulkaJakoZapsana(const QString& tabulka) const
{
    const auto it = posledni_.constFind(tabulka);
    if (it == posledni_.constEnd() || it->schema != db_.schemaStamp())
        return false;
    // Only the gathering writes these tables; a count and the last key catch a table that was
    // emptied or rebuilt behind its back.
    sqlite3_stmt* st = db_.prepare(QStringLiteral("SELECT count(*), max(Kod) FROM %1").arg(zdb::Database::quoted(tabulka)));
    bool stejna = false;
    // On an empty table max is NULL and reads as 0, the same value an empty copy gives.
    if (sqlite3_step(st) == SQLITE_ROW)
        stejna = sqlite3_column_int64(st, 0) == qint64(it->radky.size()) &&
                 sqlite3_column_int64(st, 1) == (it->radky.empty() ? 0 : it->radky.back().Kod);
    sqlite3_reset(st);
    return stejna;
}

std::vector<TRadekZapasu> TSberZapasu::Radky(const QString& tabulka) const
{
    std::vector<TRadekZapasu> out;
    Radky(tabulka, out);
    return out;
}

// Gives the rows in Kod order, from the copy when the table still agrees with it and otherwise by
// reading the table; one that does not exist gives an empty list.
void TSberZapasu::Radky(const QString& tabulka, std::vector<TRadekZapasu>& out) const
{
    out.clear();
    if (tabulkaJakoZapsana(tabulka)) {
        out = posledni_.value(tabulka).radky;
        return;
    }
    if (!db_.tableExists(tabulka))
        return;
    const QString sql = QStringLiteral("SELECT Kod, Pom, Datum, Kolo, Soutez, D, H, GD, GH, Odehrano, Vysledek, KodZapasu,"
                                       " PlayOff, Tip, Vyslo, TipVy, VysloVy, Det, Koment, Prognoza FROM %1 ORDER BY Kod")
                            .arg(zdb::Database::quoted(tabulka));
    sqlite3_stmt* st = db_.prepare(sql);
    while (sqlite3_step(st) == SQLITE_ROW) {
        TRadekZapasu& r = out.emplace_back();
        r.Kod = sqlite3_column_int(st, 0);
        r.Pom = sqlite3_column_int(st, 1);
        r.Datum = sqlite3_column_double(st, 2);
        r.MaKolo = sqlite3_column_type(st, 3) != SQLITE_NULL;
        r.Kolo = sqlite3_column_int(st, 3);
        r.Soutez = sqlite3_column_int(st, 4);
        r.D = sqlite3_column_int(st, 5);
        r.H = sqlite3_column_int(st, 6);
        // -1 tells a missing score from a real 0.
        r.GD = sqlite3_column_type(st, 7) == SQLITE_NULL ? -1 : sqlite3_column_int(st, 7);
        r.GH = sqlite3_column_type(st, 8) == SQLITE_NULL ? -1 : sqlite3_column_int(st, 8);
        r.Odehrano = sqlite3_column_int(st, 9) != 0;
        r.Vysledek = PackedByte(st, 10);
        r.KodZapasu = sqlite3_column_int(st, 11);
        r.PlayOff = sqlite3_column_int(st, 12) != 0;
        r.Tip = colText(st, 13);
        r.Vyslo = sqlite3_column_int(st, 14) != 0;
        r.TipVy = colText(st, 15);
        r.VysloVy = sqlite3_column_int(st, 16) != 0;
        r.Det = sqlite3_column_int(st, 17);
        r.Koment = colBytes(st, 18);
        r.Prognoza = sqlite3_column_int(st, 19);
    }
    sqlite3_reset(st);
}
