// The offer analysis run: the switches, the registration of the offered teams, the walk in date
// order with the accumulation of their statistics, and the row of every offered match.
#include "domain/offer/NaVikendAnalyza.h"

#include "domain/filters/FilterModel.h"
#include "domain/offer/NaVikendTabulka.h"
#include "domain/standings/PoradiKDatu.h"
#include "platform/db/BlockWriter.h"
#include "platform/db/Database.h"
#include "platform/db/SizeRules.h"
#include "platform/db/SqliteApi.h"
#include "platform/db/Table.h"
#include "platform/text/Clock.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/Progress.h"
#include "store/Session.h"
#include "store/SportPom.h"

#include <QScopeGuard>
#include <cmath>
#include <optional>

namespace {

// Rows per transaction: zapisRadek commits at every 250th row, which limits how much a stopped run
// can lose.
constexpr int RadkuNaTransakci = 250;
const TFilterModel& prazdnyFiltr()
{
    // Static, so the reference that a run keeps when there is no filter stays valid.
    static const TFilterModel f;
    return f;
}

int zaokrouhli(double x)
{
    return static_cast<int>(std::nearbyint(x));  // halves to even
}

// "H:MM" as a part of a day; false when unreadable.
bool ctiCas(const QString& text, double& cas)
{
    // "18:30" gives 1110 / 1440 = 0.7708. A third part is allowed but ignored, "24:00" gives 1.0,
    // and cas is left alone when the text cannot be read.
    const QStringList c = text.trimmed().split(QLatin1Char(':'));
    if (c.size() < 2 || c.size() > 3)
        return false;
    bool ok1 = false, ok2 = false;
    const int h = c[0].toInt(&ok1), m = c[1].toInt(&ok2);
    if (!ok1 || !ok2 || h < 0 || h > 24 || m < 0 || m > 59)
        return false;
    cas = (h * 60 + m) / 1440.0;
    return true;
}

// One row of a match table. The date is a day number and cas a fraction of a day. maCas and maGoly
// keep a null apart from a stored 0, which is a valid midnight or a valid goal count.
struct Zapas {
    int kod = 0, soutez = 0, kolo = 0, dom = 0, hos = 0, gd = 0, gh = 0, det = 0, prognoza = 0;
    double datum = 0, cas = 0;
    bool maCas = false, playOff = false, odehrano = false, vyslo = false, maGoly = false;
    uint8_t vysledek = 0;
    QString tip;
};

// A match's local date and time; a match without kick-off time keeps its day, since a shift of
// its midnight would move it to another day.
double mistniCasZapasu(Session& S, const Zapas& z)
{
    return z.maCas ? LocalMatchTime(S, z.datum + z.cas) : z.datum;
}

// What the run needs to know of a competition, read once for each code. A code that is not in the
// table is kept too, with znama false, so it is not queried again.
struct Soutez {
    bool znama = false;
    int sport = 0, povrch = 0, klic = 0;
    bool prostredi = false;
    QString stat, nadpis;
};

// A combo of the part criteria accepts an outcome seen from the team (1 won, 0 drawn, 2 lost).
bool prijmeCast(int polozka, int vysledek)
{
    // The items 0 to 2 accept one outcome (won, drawn, lost); 3 accepts won or drawn, 4 won or
    // lost, 5 drawn or lost. An unknown outcome such as -1 is refused.
    switch (vysledek) {
    case 1: return polozka == 0 || polozka == 3 || polozka == 4;
    case 0: return polozka == 1 || polozka == 3 || polozka == 5;
    case 2: return polozka == 2 || polozka == 4 || polozka == 5;
    default: return false;
    }
}

int zeStrany(int vysledek, bool hoste)
{
    // Seen from the away team 1 and 2 change places, while 0 and a negative value stay as they
    // are.
    return hoste && vysledek > 0 ? 3 - vysledek : vysledek;
}

}  // namespace

// The state of a single run. Spust creates it, calls spust once and drops it, so caches and
// counters start fresh each time; the team store is borrowed from the analysis object and is
// emptied by the passes that use it.
class TAnalyzaNabidky::Beh {
public:
    // Settings, filter and database are held as references and must outlive the run. f is usable
    // even without a filter, so code below may read its fields, but most of them count only
    // together with the filtr switch.
    Beh(TAnalyzaNabidky& a, const TNastaveniAnalyzy& n)
        : S(a.S), n(n), tymy(a.tymy_), f(n.Filtr ? *n.Filtr : prazdnyFiltr()), db(S.RequireData().DBZon)
    {
    }

    TVysledekAnalyzy spust();

private:
    Session& S;
    const TNastaveniAnalyzy& n;
    TTymyZeVsech& tymy;
    const TFilterModel& f;
    zdb::Database& db;
    TVysledekAnalyzy v;

    // Switches.
    int K = 1;
    // Set once by prepinace and only read afterwards.
    bool filtr = false, berJenKursy = false, favorit = false, bezPlayOff = false, historie = false, hluboka = false;
    bool pozice = false, vzajemneOkno = false, omezeni = false, doNeni24 = false, prubeh = false;
    int krok1 = 50, krok2 = 100;
    // F and L are the first and last day read, casOd and casDo the limits of the time of day, and
    // B the day that stands for zero on the progress bar.
    double F = 0, L = 0, casOd = 0, casDo = 0, B = 0;
    double favKurs = 0, outKurs = 0;
    QSet<int> vybrane;
    // The code of the one chosen competition, or 0 when none or several are chosen.
    int jedina = 0;
    bool preruseno = false;

    QString tabulka = QStringLiteral("Zapasy");
    std::unordered_map<int, Soutez> souteze;
    std::unordered_map<int, int> pocetTymu;
    // The answer for the last tested competition, as neighbouring matches often share it.
    int posledniTest = -1;
    bool posledniProsla = false, posledniPovrch = false;
    TBodySouteze bodySouteze;

    // Optional because a commit ends one transaction and a new one takes its place while the run
    // goes on.
    std::optional<zdb::Transaction> tx;
    // The rows are fitted to the columns as they are written (the writer's sizes), so the run
    // writes without the table's size triggers.
    std::optional<zdb::SizesCheckedInCode> vKodu;
    std::unique_ptr<zdb::BlockWriter> zapis;
    int vTransakci = 0;

    void prepinace();
    void prubehText(const QString& text);
    bool prerusit();
    const Soutez& soutez(int kod);
    void testSouteze(int kod, bool& prosla, bool& povrch);
    int klicSouteze(int kod);
    TTymZeVsech* tym(int kod, int soutez, bool pridat);
    std::vector<Zapas> nactiZapasy(bool poSoutezi);
    void pruchod(int cislo);
    void zapisRadek(const TRadekTipVse& r);
    void flush();
    void radek(const Zapas& z);
    void sloupceTymu(TRadekTipVse& r, const Zapas& z, bool naNeutralu);
    void jmena(TRadekTipVse& r, const Zapas& z);
    void pridej(const Zapas& z);
    TSkutKursy kurzyFavorita(const Zapas& z);
    // The favourite's odds of the walked matches, read before the walk.
    std::unordered_map<int, TFavouriteOdds> kurzyObdobi;
};

void TAnalyzaNabidky::Beh::prepinace()
{
    // The order matters here: K and filtr feed the switches below them, and hluboka must be known
    // before F is worked out.
    filtr = n.PouzitFiltr && n.Filtr;
    K = n.DruhKurzu < 1 ? 1 : n.DruhKurzu;
    // Rows without odds are dropped only for the basic odds kind and only without a filter.
    berJenKursy = n.JenKurzy && K <= 1 && !filtr;
    favorit = n.EditorExistuje && filtr && f.Marked(u"SFavorit");
    bezPlayOff = n.EditorExistuje && filtr && f.CBNePlayOff;
    const bool tymySezona = (f.UTymyDomaci || f.UTymyHoste) && f.UTymySezona == 4;
    const bool formy = f.DomPosl || f.DomProc || f.DomDal || f.DomDos || f.DomSouc || f.DomUmist || f.DDomPosl ||
                       f.DDomProc || f.DDomDal || f.DDomDos || f.DDomSouc || f.HosPosl || f.HosProc || f.HosDal ||
                       f.HosDos || f.HosSouc || f.HosUmist || f.HHosPosl || f.HHosProc || f.HHosDal || f.HHosDos ||
                       f.HHosSouc || f.DomZapasu || f.DDomZapasu || f.HosZapasu || f.VHosZapasu || f.Rozdil;
    const bool listy = f.Marked(u"SCast") || f.Marked(u"SKdyGoly") || f.Marked(u"S1G");
    // Any of these criteria needs the record of earlier matches, which turns on the registration
    // of teams and the adding up in pruchod.
    historie = filtr && (f.Prognoza || f.CBProti || f.Vzajemne || favorit || listy || tymySezona || formy ||
                         f.DomZtrata || f.HosZtrata || f.Marked(u"SGoly") || f.Marked(u"SVysledek"));
    // The narrower set that also needs matches from before the offer; it moves the first day back.
    hluboka = historie && (listy || f.Marked(u"SGoly") || f.Marked(u"SVysledek") || favorit || formy || tymySezona);
    pozice = filtr && (f.DomUmist || f.HosUmist);
    // With this criterion switched on, the check for interruption and the progress text come every
    // 10 matches.
    if (filtr && f.CBUkazProti)
        krok1 = krok2 = 10;
    vzajemneOkno = filtr && f.Vzajemne;
    // With OdD 45000.5 and 30 days back the walk starts at 44970; without deep history it starts
    // at 45000.
    F = std::floor(n.OdD) - (hluboka ? f.ZaKolikDnu : 0);
    L = std::floor(n.DoD);
    const bool od0 = n.CasOd.trimmed() == QLatin1String("0:00") || n.CasOd.trimmed() == QLatin1String("00:00");
    doNeni24 = n.CasDo.trimmed() != QLatin1String("24:00");
    // A whole day from 0:00 to 24:00 means no limit, and the time tests in pruchod are skipped.
    omezeni = !od0 || doNeni24;
    if (!ctiCas(n.CasOd, casOd))
        casOd = 0;
    // Stands for 23:59, and is also the fallback when the entered end time cannot be read.
    casDo = (23 * 60 + 59) / 1440.0;
    if (doNeni24 && !ctiCas(n.CasDo, casDo))
        casDo = (23 * 60 + 59) / 1440.0;
    favKurs = ParseDecimal(f.FavKurs);
    outKurs = ParseDecimal(f.OutKurs);
    for (int kod : n.VybrSouteze)
        vybrane.insert(kod);
    // A single choice gets its own field because it allows the shorter walk by competition in
    // nactiZapasy.
    jedina = n.VybrSouteze.size() == 1 ? n.VybrSouteze.first() : 0;
    prubeh = n.Prubeh && !(n.VzhledSouteze && n.FiltrSoutezi && n.Ukotveno && !n.PouzitFiltr);
}

void TAnalyzaNabidky::Beh::prubehText(const QString& text)
{
    if (!prubeh)
        return;
    const bool tenisOddelene = n.TenisSamost && !(n.PouzitFiltr && (f.TenisVynechat || f.TenisJen));
    double M = L;
    if (tenisOddelene) {
        const double dnes = n.Dnes > 0 ? std::floor(n.Dnes) : std::floor(EffectiveToday(S));
        // Widens the bar for the second match table. With F 100 and L 110, a today of 95 keeps
        // 110, a today of 103 gives 113, and a today of 115 gives 120, so the last case has 21
        // steps for two passes over the days.
        M = dnes <= F ? L : dnes < L ? L + (dnes - F) : 2 * L - F;
    }
    n.Prubeh->setTexts(v.TitulekPrubehu, text, QString(), static_cast<int>(M - F + 1), 0);
}

bool TAnalyzaNabidky::Beh::prerusit()
{
    // An interruption is remembered for the rest of the run. Closing is only reported here, so the
    // loops test it again themselves.
    if (prubeh && n.Prubeh->interrupted())
        preruseno = true;
    return preruseno || S.Run.Closing;
}

const Soutez& TAnalyzaNabidky::Beh::soutez(int kod)
{
    // Everything about a competition goes through this cache, which also spares the repeated
    // lookups of heading and base code.
    auto it = souteze.find(kod);
    if (it != souteze.end())
        return it->second;
    Soutez s;
    sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT KodSport, coalesce(KPovrch, 0), coalesce(Prostredi, 0), "
                                                 "coalesce(Stat, '') FROM Souteze WHERE \"Kod souteze\" = ?1"));
    sqlite3_bind_int(st, 1, kod);
    if (sqlite3_step(st) == SQLITE_ROW) {
        s.znama = true;
        s.sport = sqlite3_column_int(st, 0);
        s.povrch = sqlite3_column_int(st, 1);
        s.prostredi = sqlite3_column_int(st, 2) != 0;
        s.stat = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))).trimmed();
    }
    // The texts were copied out before this point, since a reset ends the life of SQLite's column
    // pointers.
    sqlite3_reset(st);
    if (s.znama)
        s.nadpis = NadpisSouteze(S, kod);
    // The key under which a team's record is kept. Across seasons but not across competitions the
    // base code joins the seasons of one competition; otherwise each season has its own.
    s.klic = f.NapricSezonami && !f.NapricSoutezemi ? CompetitionBaseCode(S, kod) : kod;
    // References into an unordered_map survive later insertions, so callers may hold the result
    // while other competitions are added.
    return souteze.emplace(kod, s).first->second;
}

void TAnalyzaNabidky::Beh::testSouteze(int kod, bool& prosla, bool& povrch)
{
    // Gives two separate answers: prosla says whether the competition is chosen and may give rows,
    // povrch whether its matches may enter the statistics. A competition that is not chosen can
    // therefore still add to a team's record.
    if (kod != posledniTest) {
        posledniTest = kod;
        posledniProsla = jedina ? kod == jedina : vybrane.contains(kod);
        posledniPovrch = true;
        const Soutez& s = soutez(kod);
        if (filtr && f.FiltrovatTenis && f.CBJenPovrch && (s.sport == 303 || s.sport == 306)) {
            bool vyhovuje = true;
            // An unknown surface passes only when all four surfaces are ticked, as it could be any
            // of them.
            if (s.povrch == 0)
                vyhovuje = f.CBAntuka && f.CBTvrdy && f.CBTrava && f.CBHala;
            else if ((!f.CBAntuka && s.povrch == 2) || (!f.CBTvrdy && s.povrch == 4) || (!f.CBHala && s.povrch == 1) ||
                     (!f.CBTrava && s.povrch == 3))
                vyhovuje = false;
            // A surface that was not ticked closes both ways: no row and no contribution to the
            // records.
            if (!vyhovuje)
                posledniProsla = posledniPovrch = false;
        }
    }
    prosla = posledniProsla;
    povrch = posledniPovrch;
}

int TAnalyzaNabidky::Beh::klicSouteze(int kod)
{
    return soutez(kod).klic;
}

TTymZeVsech* TAnalyzaNabidky::Beh::tym(int kod, int soutezKod, bool pridat)
{
    // The points for a win matter only when a team is being added and favourites are evaluated; in
    // other cases -1 goes along. Without points scoring a win counts 2, which fits the 1 for a
    // draw in pridej.
    int body = -1;
    if (pridat && favorit) {
        if (n.UspesnostBody) {
            TBodySouteze b;
            LoadCompetitionPoints(S, soutezKod, b);
            body = b.ZaVyhru;
        } else {
            body = 2;
        }
    }
    // Callers take a null result as a team that is not registered, which is how matches of teams
    // outside the offer are passed over.
    return tymy.Najdi(kod, klicSouteze(soutezKod), f.NapricSoutezemi, pridat, body);
}

// Reads the whole range into memory before the walk, so the lookups made for each match do not run
// inside an open cursor.
std::vector<Zapas> TAnalyzaNabidky::Beh::nactiZapasy(bool poSoutezi)
{
    const QString sloupce = QStringLiteral(
        "KodZapasu, Datum, Cas, Soutez, coalesce(Kolo, 0), coalesce(PlayOff, 0), KodDom, KodHos, GoluDomaci, "
        "GoluHoste, coalesce(Odehrano, 0), Vysledek, coalesce(Det, 0), coalesce(Prognoza, 0), coalesce(Tip, ''), "
        "coalesce(Vyslo, 0)");
    const QString t = zdb::Database::quoted(tabulka);
    // Without history one chosen competition is walked from its first match of F, and the walk
    // goes on into the competitions after it until a match after L.
    const QString sql = poSoutezi
        ? QStringLiteral("SELECT %1 FROM %2 WHERE Soutez > ?1 OR (Soutez = ?1 AND Datum >= ?2) "
                         "ORDER BY Soutez, Datum, Cas, KodZapasu").arg(sloupce, t)
        : QStringLiteral("SELECT %1 FROM %2 WHERE Datum >= ?2 AND Datum < ?3 ORDER BY Datum, Cas, KodZapasu").arg(sloupce, t);
    std::vector<Zapas> r;
    sqlite3_stmt* st = db.prepare(sql);
    sqlite3_bind_int(st, 1, jedina);
    sqlite3_bind_double(st, 2, F);
    // The limit L + 1 is exclusive, so a date with a fraction on the last day still belongs to the
    // range. Only the query by date has ?3; the other one ends through the test in the loop.
    sqlite3_bind_double(st, 3, L + 1);
    // The loop can be left early by a break, and the prepared statement must not stay open then.
    auto reset = qScopeGuard([&] { sqlite3_reset(st); });
    bool prvni = true;
    while (sqlite3_step(st) == SQLITE_ROW) {
        Zapas z;
        z.kod = sqlite3_column_int(st, 0);
        z.datum = sqlite3_column_double(st, 1);
        z.maCas = sqlite3_column_type(st, 2) != SQLITE_NULL;
        z.cas = sqlite3_column_double(st, 2);
        z.soutez = sqlite3_column_int(st, 3);
        // The query also returns higher competition codes, so a first row of another competition
        // means that the chosen one has no match from F on.
        if (poSoutezi && prvni && z.soutez != jedina)
            break;  // nothing of the competition from F on
        prvni = false;
        // In the walk by competition this stops at the first later match, even if competitions
        // after it would still have matches in range.
        if (z.datum >= L + 1)
            break;
        z.kolo = sqlite3_column_int(st, 4);
        z.playOff = sqlite3_column_int(st, 5) != 0;
        z.dom = sqlite3_column_int(st, 6);
        z.hos = sqlite3_column_int(st, 7);
        z.maGoly = sqlite3_column_type(st, 8) != SQLITE_NULL;
        z.gd = sqlite3_column_int(st, 8);
        z.gh = sqlite3_column_int(st, 9);
        z.odehrano = sqlite3_column_int(st, 10) != 0;
        z.vysledek = PackedByte(st, 11);
        z.det = sqlite3_column_int(st, 12);
        z.prognoza = sqlite3_column_int(st, 13);
        z.tip = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 14)));
        z.vyslo = sqlite3_column_int(st, 15) != 0;
        r.push_back(std::move(z));
    }
    return r;
}

void TAnalyzaNabidky::Beh::flush()
{
    // No writer exists until the first row, so an empty run has nothing to push out.
    if (zapis)
        zapis->flush();
    db.touch(QStringLiteral("TipVse"));
}

void TAnalyzaNabidky::Beh::zapisRadek(const TRadekTipVse& r)
{
    // The writer is made at the first row. The column list and hodnoty() of a row must keep the
    // same order, as values are matched to columns by position alone.
    if (!zapis) {
        QStringList cols;
        for (const QString& c : TRadekTipVse::sloupce())
            cols << zdb::Database::quoted(c);
        zapis = std::make_unique<zdb::BlockWriter>(
            db, QStringLiteral("INSERT INTO TipVse (") + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES "),
            static_cast<int>(cols.size()));
        zapis->setSizes(zdb::ColumnSizes(db, QStringLiteral("TipVse"), TRadekTipVse::sloupce()));
    }
    // Null is tested first. Whatever is neither a double nor a text is written as an integer, so a
    // bool ends up as 0 or 1.
    for (const QVariant& x : r.hodnoty()) {
        if (x.isNull())
            zapis->addNull();
        else if (x.typeId() == QMetaType::Double)
            zapis->addFloat(x.toDouble());
        else if (x.typeId() == QMetaType::QString)
            zapis->addText(x.toString());
        else
            zapis->addInt(x.toLongLong());
    }
    zapis->endRow();
    // A cancelled or failed run keeps what was committed.
    if (++vTransakci >= RadkuNaTransakci) {
        // The buffered rows have to reach the database before the commit, or they would fall into
        // the next transaction.
        flush();
        tx->commit();
        tx.emplace(db);
        vTransakci = 0;
    }
}

TSkutKursy TAnalyzaNabidky::Beh::kurzyFavorita(const Zapas& z)
{
    // The odds read in advance are tried first. If they are not usable, the match is asked for on
    // its own, first at the chosen bookmaker and then at any other.
    const auto it = kurzyObdobi.find(z.kod);
    if (it != kurzyObdobi.end()) {
        // With an archive only the bookmaker's own odds are sure: the search below asks it.
        if (it->second.ownOdds || !S.OddsArchivePresent)
            return it->second.odds;
    }
    TSkutKursy k = BookmakerMatchOdds(S, z.kod, n.TedKancl, 1, z.datum, false);
    // Both sides need real odds; a set with one side missing is thrown away and the search goes
    // on.
    if (k.K1 >= 0.5 && k.K2 >= 0.5)
        return k;
    k.clear();
    // Takes the latest odds of any bookmaker, and of two with the same time the one stored last.
    // The archive is read only when it is present and the current table had nothing.
    for (const QString& t : {QStringLiteral("KursZap"), QStringLiteral("KursZapOLD")}) {
        if (t != QLatin1String("KursZap") && !S.OddsArchivePresent)
            break;
        if (!db.tableExists(t))
            continue;
        sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT Kurs FROM %1 WHERE Zapas = ?1 AND Typ IN (1, 50) "
                                                     "ORDER BY Kdy DESC, rowid DESC LIMIT 1").arg(t));
        sqlite3_bind_int(st, 1, z.kod);
        const bool je = sqlite3_step(st) == SQLITE_ROW;
        // The column has to be read before the reset below, after which it no longer holds a
        // value.
        const int kod = je ? sqlite3_column_int(st, 0) : 0;
        sqlite3_reset(st);
        if (je) {
            ReadOddsSet(S, kod, k);
            break;
        }
    }
    return k;
}

void TAnalyzaNabidky::Beh::pridej(const Zapas& z)
{
    // Neither team is added here. If both are unknown, no offered match needs this result; if one
    // is known, only its side is counted.
    TTymZeVsech* H = tym(z.dom, z.soutez, false);
    TTymZeVsech* A = tym(z.hos, z.soutez, false);
    if (!H && !A)
        return;
    const bool prodl = AfterExtraTime(z.vysledek), pen = OnPenalties(z.vysledek);
    const int g1 = z.gd, g2 = z.gh;
    // The blocks of each side: all matches and home, all matches and away.
    auto obe = [&](auto&& fn) {
        // Block 0 holds all the matches of a team, 1 those at home and 2 those away. The last
        // argument tells the callback to swap the two scores for the away team.
        if (H) {
            fn(H->Statistika, 0, false);
            fn(H->Statistika, 1, false);
        }
        if (A) {
            fn(A->Statistika, 0, true);
            fn(A->Statistika, 2, true);
        }
    };
    // Counts matches that ended with exactly the wanted score, without extra time or penalties.
    if (filtr && f.Marked(u"SVysledek") && g1 == f.VysledekD && g2 == f.VysledekH && !prodl && !pen)
        obe([](TStatistikaAnalyzy& s, int b, bool) { ++s.Navic[b].PresnyVysledek; });
    const bool okno = filtr && f.Marked(u"SKdyGoly"), prvniGol = filtr && f.Marked(u"S1G");
    if (okno || prvniGol) {
        int w1 = 0, w2 = 0, prvni = -1;
        if (okno) {
            w1 = S.Data->PocetGoluDaliKdy(z.datum, z.soutez, z.kod, f.KdyGolyOd, f.KdyGolyDo, z.dom);
            w2 = S.Data->PocetGoluDaliKdy(z.datum, z.soutez, z.kod, f.KdyGolyOd, f.KdyGolyDo, z.hos);
        }
        if (prvniGol)
            prvni = S.Data->KdoPrvniGol(z.kod);
        obe([&](TStatistikaAnalyzy& s, int b, bool hoste) {
            TBlokAnalyzy& x = s.Navic[b];
            // Both match counters rise when either criterion is on. They are the divisors for the
            // shares that sloupceTymu works out.
            ++x.PrvniGolZapasu;
            ++x.OknoZapasu;
            if (okno) {
                // The comparison adds 1 or 0. What one side scored in the window is what the other
                // conceded, so the away team reads w1 and w2 the other way round.
                x.DaliVOkne += (hoste ? w2 : w1) > 0;
                x.DostaliVOkne += (hoste ? w1 : w2) > 0;
            }
            if (prvniGol) {
                // Here 1 stands for the home team and 2 for the away team; any other answer leaves
                // both counters alone but the match still counts in the divisor.
                x.DaliPrvni += prvni == (hoste ? 2 : 1);
                x.DostaliPrvni += prvni == (hoste ? 1 : 2);
            }
        });
    }
    if (filtr && f.Marked(u"SCast")) {
        int casti[24];
        int cast = -1;
        const int kdy = f.CastKdy;
        // Home scores of the parts lie in 0 to 11 and away scores in 12 to 23. For part 2 the pair
        // is casti[1] and casti[13]; a negative value means no score, and the match is then not
        // judged.
        if (ReadPartScores(S, z.kod, casti) && kdy >= 1 && kdy <= 12 && casti[kdy - 1] >= 0 && casti[12 + kdy - 1] >= 0) {
            const int d = casti[kdy - 1], h = casti[12 + kdy - 1];
            cast = d == h ? 0 : d > h ? 1 : 2;
        }
        if (cast >= 0) {
            // The final result for this criterion: a match decided in extra time or on penalties
            // is a draw.
            const int konec = prodl || pen || g1 == g2 ? 0 : g1 > g2 ? 1 : 2;
            // The part must fit its criterion and, if asked, the final result its own one, both
            // seen from the given side.
            auto splni = [&](bool hoste, int jak, bool zapas, int zapasJak) {
                return prijmeCast(jak, zeStrany(cast, hoste)) && (!zapas || prijmeCast(zapasJak, zeStrany(konec, hoste)));
            };
            const bool dc = splni(false, f.CastDCJak, f.CastDCZapas, f.CastDCZapasJak);
            const bool hc = splni(false, f.CastHCJak, f.CastHCZapas, f.CastHCZapasJak);
            if (H) {
                H->Statistika.Navic[0].CastVlastni += dc;
                H->Statistika.Navic[1].CastVlastni += splni(false, f.CastDDJak, f.CastDDZapas, f.CastDDZapasJak);
                // The home team's matches are also measured with the criterion meant for the away
                // team, and kept apart from its own count.
                H->Statistika.Navic[0].CastHoste += hc;
            }
            if (A) {
                A->Statistika.Navic[0].CastVlastni += splni(true, f.CastDCJak, f.CastDCZapas, f.CastDCZapasJak);
                A->Statistika.Navic[2].CastVlastni += splni(true, f.CastHVJak, f.CastHVZapas, f.CastHVZapasJak);
                A->Statistika.Navic[0].CastHoste += splni(true, f.CastHCJak, f.CastHCZapas, f.CastHCZapasJak);
            }
        }
    }
    if (favorit) {
        const TSkutKursy k = kurzyFavorita(z);
        auto body = [&](const StatistikaTymu& s, int dali, int dostali) {
            // A win brings the points stored for the team, a draw 1 and a defeat 0. With 3 for a
            // win, 2:1 after extra time still gives 1.
            return prodl || pen || dali == dostali ? 1 : dali > dostali ? s.BoduZaVyhru : 0;
        };
        // Odds of 0.5 or less mean that there are none, and the match then counts neither as
        // favourite nor as outsider.
        if (H && k.K1 > 0.5) {
            StatistikaTymu& s = H->Statistika.Stat;
            if (k.K1 <= favKurs) {
                ++s.FDZ;
                s.FD += body(s, g1, g2);
            }
            // Tested separately from the favourite limit. With limits 1.80 and 3.00, odds of 1.50
            // count as favourite, 3.40 as outsider and 2.20 as neither.
            if (k.K1 >= outKurs) {
                ++s.ODZ;
                s.OD += body(s, g1, g2);
            }
        }
        if (A && k.K2 > 0.5) {
            StatistikaTymu& s = A->Statistika.Stat;
            if (k.K2 <= favKurs) {
                ++s.FVZ;
                s.FV += body(s, g2, g1);
            }
            if (k.K2 >= outKurs) {
                ++s.OVZ;
                s.OV += body(s, g2, g1);
            }
        }
    }
    // Results and ring, with the score of the odds kind unless the final score is asked for.
    int h = g1, a = g2;
    int vysledek;
    if (K > 1 && !n.CBKonecny) {
        QString detail;
        // For the kinds 51 to 53 the result depends on a detail text, which the lookup leaves in
        // the Session; its return value is not needed.
        if (K >= 51 && K <= 53) {
            // The line of this match's own event.
            S.Data->VratCisloUd(z.kod, n.TedKancl, K, z.datum);
            detail = S.LastEventDetail;
        }
        VysledekTypuKursu(S, true, z.kod, prodl, h, a, K, detail);
        // A special odds kind has its own score, so extra time does not turn it into a draw here
        // as it does in the other branch.
        vysledek = h == a ? 0 : h > a ? 1 : 2;
    } else {
        vysledek = h == a || prodl || pen ? 0 : h > a ? 1 : 2;
    }
    // There is no score for this odds kind, so the results are left out; the counts added above
    // stay.
    if (h == -1)
        return;
    obe([&](TStatistikaAnalyzy& s, int b, bool hoste) {
        PridejVysledek(s.Stat.Bil[b], s.Navic[b], hoste ? a : h, hoste ? h : a, zeStrany(vysledek, hoste));
    });
}

// ---- the row ----------------------------------------------------------------------------------

void TAnalyzaNabidky::Beh::jmena(TRadekTipVse& r, const Zapas& z)
{
    int vyska = 0;
    QString domaci = JmenoSeZnackami(S, z.dom, z.soutez, n.CBNasazeni, &vyska);
    // A height of 0 means none is known; the flag decides at the end of the run whether height
    // columns are offered.
    if (vyska > 0) {
        r.set("VkaD", vyska);
        v.NejakaVyska = true;
    }
    // The surface mark kept with the team's season row.
    auto znackaPovrchu = [&](int tym) {
        sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT coalesce(Spec, 0) FROM TYMSESK WHERE Kod = ?1"));
        sqlite3_bind_int(st, 1, tym);
        const int s = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
        sqlite3_reset(st);
        return s;
    };
    const int povrchD = znackaPovrchu(z.dom), povrchH = znackaPovrchu(z.hos);
    r.set("SpecD", povrchD);
    QString pred;
    int pd = 0, ph = 0;
    // Day and round go back by one, so the positions are those before the match. The home position
    // follows the name and the away position comes in front of it, which brings both to the middle
    // of the pair.
    if (n.CBPoradiTymu || pozice) {
        const QString td = VratporadiTymuS(S, z.soutez, z.dom, z.datum - 1, z.kolo - 1, pd);
        const QString th = VratporadiTymuPred(S, z.soutez, z.hos, z.datum - 1, z.kolo - 1, ph);
        if (n.CBPoradiTymu) {
            domaci += td;
            pred = th;
        }
    }
    r.set("Domaci", domaci);
    // Cleared so that the home team's height cannot be written for the away team.
    vyska = 0;
    r.set("Hoste", pred + JmenoSeZnackami(S, z.hos, z.soutez, n.CBNasazeni, &vyska));
    if (vyska > 0) {
        r.set("VkaH", vyska);
        v.NejakaVyska = true;
    }
    if (pd > 0)
        r.set("PDom", pd);
    if (ph > 0)
        r.set("PHos", ph);
    r.set("SpecH", povrchH);
    if (povrchD > 0 || povrchH > 0)
        v.NejakaSpecializace = true;
}

// Fills the columns that need the record of earlier matches. pruchod calls for the row before it
// adds the match itself, so a result is never part of its own forecast. A team without a record
// leaves many of its columns unset.
void TAnalyzaNabidky::Beh::sloupceTymu(TRadekTipVse& r, const Zapas& z, bool naNeutralu)
{
    TTymZeVsech* H = tym(z.dom, z.soutez, false);
    TTymZeVsech* A = tym(z.hos, z.soutez, false);
    const StatistikaProstredi* H0 = H ? &H->Statistika.Stat.Bil[0] : nullptr;
    const StatistikaProstredi* H1 = H ? &H->Statistika.Stat.Bil[1] : nullptr;
    const StatistikaProstredi* H2 = H ? &H->Statistika.Stat.Bil[2] : nullptr;
    const StatistikaProstredi* A0 = A ? &A->Statistika.Stat.Bil[0] : nullptr;
    const StatistikaProstredi* A1 = A ? &A->Statistika.Stat.Bil[1] : nullptr;
    const StatistikaProstredi* A2 = A ? &A->Statistika.Stat.Bil[2] : nullptr;
    // When sides may be turned round on neutral ground, each team is also measured with the
    // criteria of the other, so that both readings are in the row.
    const bool otoc = f.CBOtocFavority && naNeutralu;
    const bool souvisle = f.CBSouvisle;

    auto nejdelsi = [&](const char* sloupec, const StatistikaProstredi* b, int druh) {
        // The criterion is an index into the six series below; a value outside 0 to 5 leaves the
        // column unset.
        if (!b || druh < 0 || druh > 5)
            return;
        const uint8_t m[6] = {b->MaxSerieVyher, b->MaxSerieBezProhry, b->MaxSerieRemiz,
                              b->MaxSerieBezRemizy, b->MaxSerieBezVyhry, b->MaxSerieProher};
        r.set(sloupec, int(m[druh]));
    };
    nejdelsi("DMax", H0, f.DomPoslCo);
    nejdelsi("DDMax", H1, f.DDomPoslCo);
    // The X columns hold the opposite view: the away team under the home criteria, and further
    // down the home team under the away ones.
    nejdelsi("XDMax", A0, f.DomPoslCo);
    nejdelsi("XDDMax", A1, f.DDomPoslCo);
    nejdelsi("HMax", A0, f.HosPoslCo);
    nejdelsi("HHMax", A2, f.HHosPoslCo);
    nejdelsi("XHMax", H0, f.HosPoslCo);
    nejdelsi("XHHMax", H2, f.HHosPoslCo);

    auto prumery = [&](const StatistikaProstredi* b, const TBlokAnalyzy* x, const char* vysl, const char* dali,
                       const char* dostali) {
        if (!b || b->Zapasu <= 0)
            return;
        // Stored as hundredths in whole numbers: 7 goals in 4 matches give 175, that is 1.75 per
        // match.
        r.set(vysl, zaokrouhli(100.0 * x->PresnyVysledek / b->Zapasu));
        r.set(dali, zaokrouhli(100.0 * b->Dali / b->Zapasu));
        r.set(dostali, zaokrouhli(100.0 * b->Dostali / b->Zapasu));
    };
    // Whole per cent cut off, not rounded: 2 of 3 gives 66. Without matches the value is -1, which
    // keeps it apart from a real 0.
    auto podil = [&](const char* sloupec, int kolik, int z) { r.set(sloupec, z < 1 ? -1 : 100 * kolik / z); };
    auto specialni = [&](const StatistikaProstredi* b, const TBlokAnalyzy* x, const char* pgd, const char* pgs,
                         const char* gkd, const char* gks, const char* cz, int castPocet) {
        if (!b)
            return;
        if (f.Marked(u"S1G")) {
            podil(pgd, x->DaliPrvni, x->PrvniGolZapasu);
            podil(pgs, x->DostaliPrvni, x->PrvniGolZapasu);
        }
        if (f.Marked(u"SKdyGoly")) {
            podil(gkd, x->DaliVOkne, x->OknoZapasu);
            podil(gks, x->DostaliVOkne, x->OknoZapasu);
        }
        // Also -1 when the filter asks for a minimum of matches and the team has fewer.
        if (f.Marked(u"SCast"))
            r.set(cz, b->Zapasu <= 0 || (f.CastKolik && b->Zapasu < f.CastKolikZapasu) ? -1
                                                                                      : 100 * castPocet / b->Zapasu);
    };
    // Favourite and outsider points in per cent of the possible; -1 without enough matches or
    // without points for a win.
    auto fav = [&](const char* sloupec, const StatistikaTymu& s, int body, int zapasu) {
        if (zapasu == 0 || (f.FavOutZapasu && zapasu < f.FavOutZapasuKolik) || s.BoduZaVyhru == 0)
            r.set(sloupec, -1);
        else
            r.set(sloupec, static_cast<int>(100LL * body / (static_cast<long long>(s.BoduZaVyhru) * zapasu)));
    };
    auto procenta = [&](const StatistikaProstredi* b, const char* vyh, const char* rem, const char* pro) {
        if (!b || b->Zapasu <= 0)
            return;
        r.set(vyh, zaokrouhli(100.0 * b->Vyher / b->Zapasu));
        // Wins and defeats counted as VyherP and ProherP go to the draws. Each share is rounded
        // alone, so one match of each kind gives 33, 33 and 33 and not a sum of 100.
        r.set(rem, zaokrouhli(100.0 * (b->Remiz + b->VyherP + b->ProherP) / b->Zapasu));
        r.set(pro, zaokrouhli(100.0 * b->Proher / b->Zapasu));
    };

    // One side's columns: its records of all matches and of its venue.
    struct Strana {
        // In each pair index 0 is for all matches and 1 for the venue. A wrong name would only
        // show when the row is written, so the order in the two tables below must follow this one.
        const char *vysl[2], *dali[2], *dostali[2], *pgd[2], *pgs[2], *gkd[2], *gks[2], *cz[2];
        const char *favM, *favC, *outM, *outC, *zap[2], *proc[2][3];
    };
    static const Strana domaci = {{"VyslDC", "VyslDD"}, {"GDC", "GDD"}, {"OGDC", "OGDD"}, {"PGDDC", "PGDDD"},
                                  {"PGSDC", "PGSDD"}, {"GKDC", "GKDD"}, {"GKSDC", "GKSDD"}, {"CZDC", "CZDD"},
                                  "FavDD", "FavDC", "OutDD", "OutDC", {"DZap", "DDZap"},
                                  {{"DV", "DR", "DP"}, {"DDV", "DDR", "DDP"}}};
    static const Strana hoste = {{"VyslHC", "VyslHV"}, {"GHC", "GHV"}, {"OGHC", "OGHV"}, {"PGDHC", "PGDHV"},
                                 {"PGSHC", "PGSHV"}, {"GKHC", "GKHV"}, {"GKSHC", "GKSHV"}, {"CZHC", "CZHV"},
                                 "FavHV", "FavHC", "OutHV", "OutHC", {"HZap", "VHZap"},
                                 {{"HV", "HR", "HP"}, {"HVV", "HVR", "HVP"}}};
    auto strana = [&](TTymZeVsech* T, bool jeHost, const Strana& c) {
        if (!T)
            return;
        const int venue = jeHost ? 2 : 1;
        const StatistikaProstredi* b[2] = {&T->Statistika.Stat.Bil[0], &T->Statistika.Stat.Bil[venue]};
        const TBlokAnalyzy* x[2] = {&T->Statistika.Navic[0], &T->Statistika.Navic[venue]};
        for (int i = 0; i < 2; ++i) {
            prumery(b[i], x[i], c.vysl[i], c.dali[i], c.dostali[i]);
            // The away team's record of all its matches counts the away team's part criterion.
            specialni(b[i], x[i], c.pgd[i], c.pgs[i], c.gkd[i], c.gks[i], c.cz[i],
                      jeHost && i == 0 ? x[i]->CastHoste : x[i]->CastVlastni);
        }
        if (favorit) {
            const StatistikaTymu& s = T->Statistika.Stat;
            fav(c.favM, s, jeHost ? s.FV : s.FD, jeHost ? s.FVZ : s.FDZ);
            // The combined column adds points and matches of both venues before dividing; it is
            // not the mean of the two percentages.
            fav(c.favC, s, s.FD + s.FV, s.FDZ + s.FVZ);
            fav(c.outM, s, jeHost ? s.OV : s.OD, jeHost ? s.OVZ : s.ODZ);
            fav(c.outC, s, s.OD + s.OV, s.ODZ + s.OVZ);
        }
        for (int i = 0; i < 2; ++i) {
            r.set(c.zap[i], int(b[i]->Zapasu));
            procenta(b[i], c.proc[i][0], c.proc[i][1], c.proc[i][2]);
        }
    };
    strana(H, false, domaci);
    strana(A, true, hoste);
    if (f.DomZtrata || f.HosZtrata) {
        r.set("ZtrataPrvniDom", ZtrataNa(S, z.soutez, z.dom, z.datum));
        r.set("ZtrataPrvniHos", ZtrataNa(S, z.soutez, z.hos, z.datum));
    }
    if (f.Rozdil && (f.RozdBody || f.RozdTenis || f.RozdUmist)) {
        int pd, ph, bd = 0, bh = 0;
        if (f.RozdTenis) {
            pd = S.Data->NejlepsiUmisteni(z.soutez, z.dom);
            ph = S.Data->NejlepsiUmisteni(z.soutez, z.hos);
        } else {
            auto misto = [&](int t, int& body) {
                // The points are read from the table row on which this lookup stops, so nothing
                // may move TabTabDat between the two lines.
                const int p = VratPoradiTymu(S, z.soutez, t, z.datum - 1, 0, true);
                body = p > 0 ? S.Data->TabTabDat.field(QStringLiteral("Bodu")).asInt() : 0;
                return p;
            };
            pd = misto(z.dom, bd);
            ph = misto(z.hos, bh);
        }
        // A team without a position is put far behind: third against unranked gives 3 - 9999 =
        // -9996. When both are unranked the difference is 0.
        if (pd < 1)
            pd = 9999;
        if (ph < 1)
            ph = 9999;
        r.set("RozdilBodu", f.RozdAbsolutne ? std::abs(bd - bh) : bd - bh);
        r.set("RozdilUmisteni", f.RozdAbsolutne ? std::abs(pd - ph) : pd - ph);
    }
    const bool usp = f.DomProc || f.DDomProc || f.HosProc || f.HHosProc || f.RozdUsp;
    // Loaded once for both teams; uspesnost relies on it and writes nothing while a win is worth
    // 0.
    if (usp)
        LoadCompetitionPoints(S, z.soutez, bodySouteze);
    auto uspesnost = [&](const char* sloupec, const StatistikaProstredi* b) {
        if (!b || b->Zapasu <= 0 || bodySouteze.ZaVyhru == 0)
            return;
        const TBodySouteze& p = bodySouteze;
        // With 3 points for a win and 1 for a draw, 4 wins, 2 draws and 4 defeats give 14 of 30,
        // so 47. The other way counts a draw as half a win and gives 5 of 10, so 50.
        if (n.UspesnostBody)
            r.set(sloupec, zaokrouhli(100.0 *
                                      (b->Vyher * p.ZaVyhru + b->VyherP * p.ZaVyhruP + b->Remiz * p.ZaRemizu +
                                       b->ProherP * p.ZaProhruP + b->Proher * p.ZaProhru) /
                                      (double(b->Zapasu) * p.ZaVyhru)));
        else
            r.set(sloupec, zaokrouhli(100.0 * (b->Vyher + (b->Remiz + b->VyherP + b->ProherP) / 2.0) / b->Zapasu));
    };
    if (f.DomProc || f.HosProc || f.RozdUsp)
        uspesnost("DUspC", H0);
    if (f.DDomProc)
        uspesnost("DUspD", H1);

    // Each array holds number of matches, wanted count and way of comparing, in this order; a
    // criterion that is off leaves its column alone.
    auto tri = [&](const StatistikaProstredi* b, const char* dal, const char* dos, const char* souc, bool cDal,
                   bool cDos, bool cSouc, const int (&pDal)[3], const int (&pDos)[3], const int (&pSouc)[3]) {
        if (!b)
            return;
        if (cDal)
            r.set(dal, PocetVPoslednich(*b, pDal[0], pDal[1], pDal[2]));
        if (cDos)
            r.set(dos, PocetVPoslednichDostali(*b, pDos[0], pDos[1], pDos[2]));
        if (cSouc)
            r.set(souc, PocetVPoslednichSoucet(*b, pSouc[0], pSouc[1], pSouc[2]));
    };
    // The fields are packed in the order that tri hands on.
    const int domDal[3] = {f.DomDalZap, f.DomDalKolik, f.DomDalJak};
    const int domDos[3] = {f.DomDosZap, f.DomDosKolik, f.DomDosJak};
    const int domSouc[3] = {f.DomSoucZap, f.DomSoucKolik, f.DomSoucJak};
    const int hosDal[3] = {f.HosDalZap, f.HosDalKolik, f.HosDalJak};
    const int hosDos[3] = {f.HosDosZap, f.HosDosKolik, f.HosDosJak};
    const int hosSouc[3] = {f.HosSoucZap, f.HosSoucKolik, f.HosSoucJak};
    const int ddDal[3] = {f.DDomDalZap, f.DDomDalKolik, f.DDomDalJak};
    const int ddDos[3] = {f.DDomDosZap, f.DDomDosKolik, f.DDomDosJak};
    const int ddSouc[3] = {f.DDomSoucZap, f.DDomSoucKolik, f.DDomSoucJak};
    const int hhDal[3] = {f.HHosDalZap, f.HHosDalKolik, f.HHosDalJak};
    const int hhDos[3] = {f.HHosDosZap, f.HHosDosKolik, f.HHosDosJak};
    const int hhSouc[3] = {f.HHosSoucZap, f.HHosSoucKolik, f.HHosSoucJak};
    // Some columns have no companion for the second value, and the caller then passes a null name.
    auto serie = [&](const StatistikaProstredi* b, const char* sloupec, const char* dal, int N, int druh) {
        if (!b)
            return;
        int d = 0;
        r.set(sloupec, SeriePoslednich(*b, N, druh, souvisle, d));
        if (dal)
            r.set(dal, d);
    };

    // The home team with its own criteria, and measured with the away team's ones.
    tri(H0, "DCDalG", "DCDosG", "DCSoucG", f.DomDal, f.DomDos, f.DomSouc, domDal, domDos, domSouc);
    // These columns take the counts for the away team's criteria. The sum is switched off in this
    // call, so the third column keeps what the call above wrote.
    if (otoc)
        tri(H0, "DNePr", "DRem", "DCSoucG", f.HosDal, f.HosDos, false, hosDal, hosDos, hosSouc);
    tri(H1, "DDDalG", "DDDosG", "DDSoucG", f.DDomDal, f.DDomDos, f.DDomSouc, ddDal, ddDos, ddSouc);
    if (f.DomPosl)
        serie(H0, "DVyh", "DalDC", f.DomPoslZap, f.DomPoslCo);
    if (otoc && f.HosPosl)
        serie(H0, "DPro", nullptr, f.HosPoslZap, f.HosPoslCo);
    if (f.DDomPosl)
        serie(H1, "DDVyh", "DalDD", f.DDomPoslZap, f.DDomPoslCo);
    if (otoc && f.HHosPosl)
        serie(H1, "DDPro", nullptr, f.HHosPoslZap, f.HHosPoslCo);
    if (f.DomProc || f.HosProc || f.RozdUsp)
        uspesnost("HUspC", A0);
    if (f.HHosProc)
        uspesnost("HUspV", A2);
    // Reads back what uspesnost has just put into the row, so both columns must be finished before
    // this line.
    const int du = r.cislo("DUspC"), hu = r.cislo("HUspC");
    r.set("RozdilUsp", f.RozdAbsolutne ? std::abs(du - hu) : du - hu);
    tri(A0, "HCDalG", "HCDosG", "HCSoucG", f.HosDal, f.HosDos, f.HosSouc, hosDal, hosDos, hosSouc);
    // The mirror of the call for the home team: the away team under the home criteria, again
    // without the sum.
    if (otoc)
        tri(A0, "DNeRem", "DNeVyh", "HCSoucG", f.DomDal, f.DomDos, false, domDal, domDos, domSouc);
    tri(A2, "HVDalG", "HVDosG", "HVSoucG", f.HHosDal, f.HHosDos, f.HHosSouc, hhDal, hhDos, hhSouc);
    if (f.HosPosl)
        serie(A0, "HVyh", "DalHC", f.HosPoslZap, f.HosPoslCo);
    if (otoc && f.DomPosl)
        serie(A0, "HPro", nullptr, f.DomPoslZap, f.DomPoslCo);
    if (f.HHosPosl)
        serie(A2, "HVVyh", "DalHV", f.HHosPoslZap, f.HHosPoslCo);
    if (otoc && f.DDomPosl)
        serie(A2, "HVPro", nullptr, f.DDomPoslZap, f.DDomPoslCo);
}

void TAnalyzaNabidky::Beh::radek(const Zapas& z)
{
    // Builds and writes the row of one offered match. The values are first set for the order of
    // the match table; the sides are exchanged near the end, when all columns that have to move
    // are filled.
    const bool prodl = AfterExtraTime(z.vysledek), pen = OnPenalties(z.vysledek);
    const Soutez& si = soutez(z.soutez);
    TData& D = *S.Data;
    const double mistni = mistniCasZapasu(S, z);

    // The odds decide first whether there is a row at all.
    const QString kodUd = D.VratCisloUd(z.kod, n.TedKancl, K, z.datum);
    // Copied at once together with the event's home team, as later lookups can leave other values
    // in this shared state.
    const QString detail = S.LastEventDetail;
    const int udalostDomaci = D.UdalostDomaci;
    int g1 = z.gd, g2 = z.gh;
    if (K > 1)
        VysledekTypuKursu(S, z.odehrano, z.kod, prodl || pen, g1, g2, K, detail);
    TSkutKursy k;
    int maska = 0, typ = K;
    bool jinaKancl = false, dalsi = false;
    const double kdy = z.datum + (z.maCas ? z.cas : 0);
    if (n.Multi && !n.MultiKancelare.isEmpty()) {
        for (int kancl : n.MultiKancelare) {
            TSkutKursy x;
            bool jine = false;
            int kod = 0;
            if (K > 1) {
                // For special kinds this call serves only for the note that other odds exist, and
                // its result is ignored.
                FindMatchOdds(S, kancl, z.kod, 0, z.datum, false, kod, &jine);
                x = BookmakerMatchOdds(S, z.kod, kancl, K, z.datum, false);
            } else if (FindMatchOdds(S, kancl, z.kod, K, z.datum, false, kod, &jine)) {
                ReadOddsSet(S, kod, x);
            }
            dalsi = dalsi || jine;
            // Keeps the best odds for each outcome: 1.80 and 1.95 from two bookmakers give 1.95,
            // so the six values of a row can come from different ones.
            for (int t = 1; t <= 6; ++t)
                k[t] = std::max(k[t], x[t]);
        }
    } else {
        // The note of further odds kinds is taken for this match's basic odds.
        int kod = 0;
        FindMatchOdds(S, n.TedKancl, z.kod, 0, z.datum, false, kod, &dalsi);
        if (K > 1)
            maska = MatchOddsWithChanges(S, z.kod, K, kdy, false, false, k, &typ);
        else
            maska = MatchOddsWithChanges(S, z.kod, 0, kdy, true, false, k, &typ);
        // Odds below 0.1 mean that the chosen bookmaker has none. The row is marked as foreign
        // only if the replacement has both sides.
        if (n.CBKursyZJine && k.K1 < 0.1) {
            k = FirstBookmakerMatchOdds(S, z.kod);
            jinaKancl = k.K1 > 0.1 && k.K2 > 0.1;
        }
    }
    // Leaves before anything is written or counted, so such a match adds no row; its result can
    // still enter the records in pruchod.
    if (berJenKursy && k.K1 <= 0.5 && k.K2 <= 0.5)
        return;

    TRadekTipVse r;
    r.set("JinaKancl", jinaKancl);
    r.set("IDAnalyzy", 0);
    r.set("KolikratA", 0);
    r.set("KolikratN", 0);
    if (vzajemneOkno || n.CBVzajemne || f.GV || f.GVD) {
        TVzajemneDotaz d;
        d.Tabulka = tabulka;
        d.Soutez = z.soutez;
        d.Domaci = z.dom;
        d.Hoste = z.hos;
        d.Datum = z.datum;
        d.VzajemneLet = f.VzajemneLet;
        d.StejnaSoutez = f.StejnaSoutez;
        d.VzajVse = f.VzajVse;
        d.CBVzajemne = n.CBVzajemne;
        d.GV = f.GV;
        d.GVD = f.GVD;
        d.SGoly = f.Marked(u"SGoly");
        d.UspesnostBody = n.UspesnostBody;
        int pocet = 0, remizy = 0;
        TVzajemneSoucty doma, vse;
        r.set("Vzajemne", VzajemneZapasy(S, d, pocet, remizy, doma, vse));
        r.set("PVzaj", pocet);
        r.set("VzajRemiz", remizy);
        // Zero matches here would mean a division by zero below, so the averages stay unset then.
        const int nVse = vse.Vyhry + vse.Remizy + vse.Prohry, nDoma = doma.Vyhry + doma.Remizy + doma.Prohry;
        if (nVse > 0)
            r.set("GV", zaokrouhli(100.0 * (vse.GolyDomaci + vse.GolyHoste) / nVse));
        if (nDoma > 0)
            r.set("GVD", zaokrouhli(100.0 * (doma.GolyDomaci + doma.GolyHoste) / nDoma));
        if ((vzajemneOkno || n.CBVzajemne) && nVse > 0) {
            r.set("VV", vse.Vyhry);
            r.set("VR", vse.Remizy);
            r.set("VP", vse.Prohry);
            // The split by venue is stored only where home ground has a meaning.
            if (!IsTennisSport(S, si.sport) && si.prostredi) {
                r.set("VDV", doma.Vyhry);
                r.set("VDR", doma.Remizy);
                r.set("VDP", doma.Prohry);
            }
        }
    } else {
        // Fixed values for a row whose mutual matches were not asked for.
        r.set("Vzajemne", 100);
        r.set("PVzaj", 0);
        r.set("VzajRemiz", 0);
    }
    r.set("Pom", 2);
    if (dalsi)
        r.set("DalsiKursy", 1);
    r.set("Detail", detail);
    r.set("Typ", typ);
    jmena(r, z);
    r.set("KodUd", kodUd);
    // True when the bookmaker lists the away team first. The flag triggers the exchange further
    // down and gets its final meaning only there.
    r.set("Prohozeno", udalostDomaci > 0 && udalostDomaci == z.hos);
    r.set("Povrch", si.povrch);
    r.set("Soutez", si.nadpis);
    r.set("KodZapasu", z.kod);
    r.set("KodSouteze", z.soutez);
    if (z.maCas) {
        // The shift to local time can cross midnight, so day and time are both taken from the
        // shifted value.
        r.set("Datum", std::floor(mistni));
        r.set("Cas", mistni - std::floor(mistni));
    } else {
        r.set("Datum", z.datum);
    }
    r.set("Navyseni", maska);
    r.set("AbsProgn", std::abs(z.prognoza));
    r.set("Prognoza", z.prognoza);
    const QString tip = TipToText(TipFromText(z.tip));
    r.set("Tip", tip);
    bool vysloVam = false;
    // The lookup also reports through vysloVam whether the tip came true, which is used further
    // down if the match was played.
    const QString vasTip = D.UzTip(z.kod, K, vysloVam);
    r.set("VasTip", vasTip);
    // A result after the as-of date is treated as not known yet.
    const bool hrano = z.odehrano && IsBeforeAsOfDate(S, z.datum);
    if (n.PouzitFiltr && (f.CBProti || f.CBUkazProti)) {
        TProtiDotaz d;
        d.Tabulka = tabulka;
        d.Soutez = z.soutez;
        d.Domaci = z.dom;
        d.Hoste = z.hos;
        // The day is read from the row, so it is the local one and not the stored one.
        d.Datum = r.get("Datum").toDouble();
        d.ProtiOdKdy = f.ProtiOdKdy;
        d.ProtiKdy = f.ProtiKdy;
        d.ProtiKolikMesicu = f.ProtiKolikMesicu;
        d.StejnyPovrch = f.StejnyPovrch;
        const TProti p = SpoctiProti(S, d);
        r.set("ProtiD", p.ProtiD);
        r.set("ProtiH", p.ProtiH);
        r.set("PSouperu", p.PSouperu);
        r.set("ProtiRozdil", p.ProtiD - p.ProtiH);
        const QString t = TipProti(p.ProtiD - p.ProtiH, p.PSouperu, f.MezProti, f.MinZap);
        r.set("TipProti", t);
        if (hrano && t != QLatin1String(" ")) {
            // A tip on a winner fails when extra time or penalties were needed, whatever the final
            // score says.
            const bool rozhodnuto = !prodl && !pen;
            const bool vyslo = t == QLatin1String("1") ? rozhodnuto && z.gd > z.gh : rozhodnuto && z.gh > z.gd;
            r.set("ProtiVyslo", vyslo ? QStringLiteral("Ano") : QStringLiteral("Ne"));
        }
    }
    // Outcome 1 is the first column and index 0 is not used. Odds up to 0.9 count as missing and
    // leave the column unset.
    const char* const kurzy[7] = {nullptr, "K1", "K10", "K0", "K02", "K2", "K12"};
    for (int t = 1; t <= 6; ++t)
        if (k[t] > 0.9)
            r.set(kurzy[t], k[t]);
    if (hrano) {
        auto ano = [](bool b) { return b ? QStringLiteral("Ano") : QStringLiteral("Ne"); };
        // A blank and a dash both stand for no tip, and such a match is judged neither right nor
        // wrong.
        auto maTip = [](const QString& t) { return !t.isEmpty() && t != QLatin1String(" ") && t != QLatin1String("-"); };
        if (maTip(tip))
            r.set("Vyslo", ano(z.vyslo));
        if (maTip(vasTip))
            r.set("VysloVam", ano(vysloVam));
        // A value of -1 means that there is no score for this odds kind.
        if (K > 1 && g1 != -1 && g2 != -1) {
            r.set("G1D", g1);
            r.set("G1H", g2);
        }
        TDetZapas det;
        D.ZiskejDetZapasu(z.det, det);
        r.set("GoluDOmaci", z.gd);
        r.set("GoluH", z.gh);
        r.set("GoluHoste", QString::number(z.gh) + (prodl ? QStringLiteral("P") : QString()) +
                               (pen ? QStringLiteral("NP") : QString()) + (det.Kontumace ? QStringLiteral("K") : QString()) +
                               (det.Neutralni ? QStringLiteral("NH") : QString()));
    }
    // Read again outside the branch above, because the neutral ground mark is needed for matches
    // not played yet too.
    TDetZapas det;
    D.ZiskejDetZapasu(z.det, det);
    // Sports 303 and 306 have no home ground here, nor do competitions without a venue or matches
    // marked neutral.
    const bool naNeutralu = si.sport == 303 || si.sport == 306 || !si.prostredi || det.Neutralni;
    if (historie)
        sloupceTymu(r, z, naNeutralu);
    if (pozice) {
        auto it = pocetTymu.find(z.soutez);
        if (it == pocetTymu.end())
            it = pocetTymu.emplace(z.soutez, CompetitionTeamCount(S, z.soutez)).first;
        if (it->second > 0) {
            // The position relative to the size of the table: third of 18 gives 0.167, which makes
            // competitions of different size comparable.
            r.set("PorDom", double(r.cislo("PDom")) / it->second);
            r.set("PorHos", double(r.cislo("PHos")) / it->second);
        } else {
            r.set("PorDom", 0.0);
            r.set("PorHos", 0.0);
        }
    } else {
        r.set("PorDom", 0.0);
        r.set("PorHos", 0.0);
    }
    r.set("KodDom", z.dom);
    r.set("KodHos", z.hos);
    r.set("Odehrano", hrano);

    // The bookmaker's order first, then the favourite as host.
    TProhozeni p;
    // The exchange needs to know how names and marks were put together, so the same switches go
    // along with it.
    p.CBNasazeni = n.CBNasazeni;
    p.CBPoradiTymu = n.CBPoradiTymu;
    p.RozdAbsolutne = f.RozdAbsolutne;
    p.PoProdlouzeni = prodl;
    p.NaPenalty = pen;
    p.Kontumace = det.Kontumace;
    p.Neutralni = det.Neutralni;
    // The bookmaker's order has to come first, since the favourite test below reads the odds from
    // the row as they stand after it.
    if (r.get("Prohozeno").toBool())
        ProhodDomaciHoste(S, r, p);
    if (n.PouzitFiltr && f.CBOtocFavority && naNeutralu) {
        const double k1 = r.get("K1").toDouble(), k2 = r.get("K2").toDouble();
        // Lower odds mark the favourite: 2.60 against 1.45 brings the second team to the front.
        if (k2 > 0.5 && k1 > k2) {
            ProhodDomaciHoste(S, r, p);
        } else if (k2 < 0.5) {
            const int pd = r.cislo("PDom"), ph = r.cislo("PHos");
            // Without odds the better position decides, and a smaller number is better.
            if (pd > 0 && ph < pd) {
                ProhodDomaciHoste(S, r, p);
            } else if (pd == 0) {
                int md = 0, mh = 0;
                // The codes come from the row, so these positions fit the sides after a possible
                // first exchange.
                VratporadiTymuS(S, z.soutez, r.cislo("KodDom"), z.datum - 1, z.kolo - 1, md);
                VratporadiTymuPred(S, z.soutez, r.cislo("KodHos"), z.datum - 1, z.kolo - 1, mh);
                if (md > 0)
                    r.set("PDom", md);
                if (mh > 0)
                    r.set("PHos", mh);
                if (mh < md)
                    ProhodDomaciHoste(S, r, p);
            }
        }
    }
    if (f.TenisDomaci) {
        const int zeme = D.VratIDStatu(si.stat);
        if (zeme > 0) {
            int a = 0, b = 0, td = 0;
            TeamNationalities(S, r.cislo("KodDom"), a, b);
            // The value adds up to 1 for the first team, 2 for the second and 3 when both play in
            // their own country. It is computed after the exchanges, so it fits the final order.
            if (a == zeme || b == zeme)
                td += 1;
            TeamNationalities(S, r.cislo("KodHos"), a, b);
            if (a == zeme || b == zeme)
                td += 2;
            r.set("TD", td);
        }
    }
    // Compared with the match itself, because two exchanges cancel each other and the earlier flag
    // would then be wrong.
    r.set("Prohozeno", z.dom == r.cislo("KodHos"));
    zapisRadek(r);
    ++v.Radku;
    // Uses the stored flag and not hrano, so a match after the as-of date counts here as well.
    if (z.odehrano)
        v.BylOdehrany = true;
    if (n.CBAnalyzovat) {
        // The market summary finds the row just written.
        flush();
        if (D.JdiNaZapas(z.kod))
            D.KursyNaZapas(K, z.kod, z.datum);
    }
}

// ---- passes ------------------------------------------------------------------------------------

void TAnalyzaNabidky::Beh::pruchod(int cislo)
{
    // A pass works on one match table; the second one exists only in some databases and is skipped
    // if it does not.
    tabulka = cislo == 0 ? QStringLiteral("Zapasy") : QStringLiteral("ZapasT");
    if (!db.tableExists(tabulka))
        return;
    // The team counts start fresh with each pass.
    pocetTymu.clear();
    // Statistics have to grow in date order, so the walk by competition is used only without
    // history.
    const bool poSoutezi = jedina != 0 && !historie;
    const std::vector<Zapas> zapasy = nactiZapasy(poSoutezi);

    const double OdD = std::floor(n.OdD);

    auto mimoCas = [&](double datum, double cas, double rezerva) {
        // The limits apply to the outer days only. From Saturday 18:00 to Sunday 20:00, Saturday
        // 17:00 and Sunday 21:00 are out, while Saturday 22:00 and Sunday 10:00 are in. The
        // reserve absorbs rounding of the day fraction.
        return (cas < casOd - rezerva && datum <= OdD) || (cas > casDo && datum >= L);
    };
    // Starts at 1 so that a pass without history gets through the test for an empty registration.
    int registrace = 1;
    if (historie) {
        // Records left from the pass before must not mix with this one.
        tymy.Uvolni();
        registrace = 0;
        prubehText(QStringLiteral("Inicializace"));
        for (const Zapas& z : zapasy) {
            if (z.datum < OdD)
                continue;
            if (z.datum > L || preruseno || S.Run.Closing)
                break;
            const double mistni = mistniCasZapasu(S, z);
            const double den = std::floor(mistni), cas = mistni - den;
            // If the window ends before 24:00, a time of exactly 0 on the last day is left out as
            // well.
            if (omezeni && (mimoCas(den, cas, 0.000001) || (doNeni24 && den == L && FloatsEqual(cas, 0))))
                continue;
            bool prosla, povrch;
            testSouteze(z.soutez, prosla, povrch);
            if (!prosla)
                continue;
            // Only teams with a match in the offer are registered. This is what limits the later
            // work, since pridej passes over all the others.
            tym(z.dom, z.soutez, true);
            tym(z.hos, z.soutez, true);
            if (++registrace % 100 == 0)
                prerusit();
        }
    }
    prubehText(QStringLiteral("Zkoumáno ") + QString::number(v.Zkoumano) + QStringLiteral(" zápasů..."));
    prerusit();
    // No offered team was found, so no match could give a row and the walk is not needed.
    if (registrace <= 0)
        return;
    kurzyObdobi.clear();
    if (favorit) {
        // The played matches of the registered teams; any other is looked up on its own.
        std::vector<int> hrane;
        for (const Zapas& z : zapasy)
            if (z.datum <= L && z.odehrano && z.maGoly && (tym(z.dom, z.soutez, false) || tym(z.hos, z.soutez, false)))
                hrane.push_back(z.kod);
        kurzyObdobi = FavouriteOddsOfMatches(S, hrane, n.TedKancl, 1);
    }
    for (const Zapas& z : zapasy) {
        if (z.datum > L || preruseno || S.Run.Closing)
            break;
        const double mistni = mistniCasZapasu(S, z);
        const double den = std::floor(mistni), cas = mistni - den;
        bool prosla, povrch;
        testSouteze(z.soutez, prosla, povrch);
        const bool vyrazeny = bezPlayOff && z.playOff;
        bool radekAno = !vyrazeny;
        if (radekAno && omezeni && mimoCas(den, cas, 0.00001))
            radekAno = false;
        // Matches read only for the history have a day before OdD; they go on to the statistics
        // but give no row.
        if (radekAno && (den < OdD || !prosla))
            radekAno = false;
        // The same rule as in the registration, here only for matches that have no kick-off time.
        if (radekAno && omezeni && doNeni24 && den == L && !z.maCas && FloatsEqual(cas, 0))
            radekAno = false;
        if (radekAno) {
            ++v.Zkoumano;
            if (v.Zkoumano % krok1 == 0)
                prerusit();
            if (v.Zkoumano % krok2 == 0 && prubeh && !preruseno) {
                prubehText(QStringLiteral("Zkoumáno ") + QString::number(v.Zkoumano) + QStringLiteral(" zápasů..."));
                // The day counted from B moves the bar, not the number of matches.
                n.Prubeh->setValues(static_cast<int>(std::floor(z.datum) - B));
            }
            radek(z);
        }
        // Comes after the row on purpose: the row shows the form before the match, and only then
        // does the result enter the records. Matches are added even if their competition is not in
        // the offer, as long as the surface fits.
        if (povrch && !vyrazeny && historie && z.odehrano && z.maGoly && IsBeforeAsOfDate(S, z.datum))
            pridej(z);
    }
}

TVysledekAnalyzy TAnalyzaNabidky::Beh::spust()
{
    // Must come first, as the progress text and the day range below depend on it.
    prepinace();
    v.TitulekPrubehu = n.SilentTaskRun && n.KolikUkolu > 1
                           ? QString::number(n.TedUkol) + QStringLiteral(" / ") + QString::number(n.KolikUkolu)
                           : QStringLiteral("Hledání zápasů");
    v.UkazanPrubeh = prubeh;

    // The old rows are cleared before the first transaction of the run begins.
    db.emptyTable(QStringLiteral("TipVse"));
    tx.emplace(db);
    vKodu.emplace(db);
    for (int kod : n.VybrSouteze) {
        const Soutez& s = soutez(kod);
        if (!s.znama)
            continue;  // an unknown competition is skipped
        sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT coalesce(Nezobrazit, 0) FROM Souteze WHERE \"Kod souteze\" = ?1"));
        sqlite3_bind_int(st, 1, kod);
        const bool nezobrazit = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) != 0;
        sqlite3_reset(st);
        if (nezobrazit)
            continue;
        TRadekTipVse r;
        r.set("IDAnalyzy", 0);
        r.set("Soutez", s.nadpis);
        r.set("KodSouteze", kod);
        // The negative code keeps a heading apart from the matches; Pom is 1 here and 2 for a
        // match.
        r.set("KodZapasu", -kod);
        r.set("Pom", 1);
        zapisRadek(r);
        ++v.Nadpisu;
    }
    prubehText(QString());

    B = F;
    pruchod(0);
    if (n.TenisSamost && !preruseno && !S.Run.Closing) {
        // Lets the bar go on where the first pass ended. With F 100 and DoD 110 the base is 90, so
        // day 100 shows 10 and day 110 shows 20.
        if (!(n.PouzitFiltr && (f.TenisVynechat || f.TenisJen)))
            B = 2 * F - std::floor(n.DoD);
        pruchod(1);
    }
    flush();
    // The remaining rows are pushed out first, and the indexes are built only after this, when all
    // the rows are in.
    tx->commit();
    tx.reset();
    vKodu.reset();

    v.Preruseno = preruseno;
    // Writes into the caller's filter: an interrupted run has not seen all matches, so the tips
    // are marked to be made again.
    if (preruseno && n.Filtr)
        n.Filtr->ZnovuTipovat = true;
    UdelejIndexyTipVse(db);
    v.SloupceKombinace = SpoctiKombinaciFiltru(db, n.Analyzy, n.CBNeFiltry);
    // A column is offered only if the setting wants it and at least one written row has a value
    // for it.
    v.SloupceSpecializace = v.NejakaSpecializace && n.MSpecializace;
    v.SloupceVysky = n.MVyska && v.NejakaVyska;
    return v;
}

TAnalyzaNabidky::TAnalyzaNabidky(Session& s) : S(s) {}
TAnalyzaNabidky::~TAnalyzaNabidky() = default;

TVysledekAnalyzy TAnalyzaNabidky::Spust(const TNastaveniAnalyzy& n)
{
    // Every exit, a failure included, gives back what the run changed of the Session.
    bezi_ = true;
    const bool neautomatizuj = S.Run.Neautomatizuj, davka = S.Choice.DelamJednoPoradi;
    const int kancl = S.Choice.TedKancl;
    const QSet<int> poradi = S.Choice.BPoradi;
    const std::map<int, int> kursy = S.BKursy;
    // The guard also works when an exception passes through. Settings added to the Session below
    // need a saved copy here too.
    auto obnov = qScopeGuard([&] {
        S.Run.Neautomatizuj = neautomatizuj;
        S.Choice.DelamJednoPoradi = davka;
        S.Choice.TedKancl = kancl;
        S.Choice.BPoradi = poradi;
        S.BKursy = kursy;
        S.Run.AnalyzaNabidkyHotova = true;
        bezi_ = false;
    });
    S.Run.AnalyzaNabidkyHotova = false;
    S.Run.Neautomatizuj = true;
    S.Choice.DelamJednoPoradi = true;
    // Lookups that take the bookmaker from the Session must see the one of this run.
    S.Choice.TedKancl = n.TedKancl;
    S.Choice.BPoradi.clear();
    S.BKursy.clear();
    TVysledekAnalyzy v;
    try {
        // The run lives inside the try block, so its writer and transaction are gone before the
        // handler starts.
        Beh b(*this, n);
        v = b.spust();
    } catch (const std::exception& e) {
        // The error comes back as a text. The assignment above did not happen then, so the
        // counters are still at their defaults.
        v.Chyba = QString::fromUtf8(e.what());
    }
    // Taken before the guard puts the saved values back; after it these two collections would show
    // the state from before the run.
    v.DruhyKurzu = S.BKursy;
    v.SpoctenaPoradi = S.Choice.BPoradi;
    return v;
}
