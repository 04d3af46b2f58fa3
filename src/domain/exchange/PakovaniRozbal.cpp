/*
 * Copies chosen seasons out of a pack database into the local one, replacing pack codes by local
 * ones on the way. TPrekladPaku answers code look-ups, mostly from the NovyKod columns of the pack
 * tables, where 0 stands for no local code yet. Beh works in two steps: the plan methods look
 * objects up, ask about unknown ones and keep the decisions in hashes, then the zapis methods
 * write them and store the local codes back into NovyKod. The order matters, because sports,
 * groupings, leagues and series are translated through the codes the earlier writes left. Both
 * databases are written under one pair of transactions, entered through RozbalSouteze.
 */
#include "domain/exchange/PakovaniRozbal.h"

#include "domain/exchange/DataPak.h"
#include "domain/exchange/PakovaniRozbalZebr.h"
#include "domain/exchange/PakovaniTen.h"
#include "platform/db/Database.h"
#include "platform/db/SizeRules.h"
#include "platform/db/SqliteApi.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Progress.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

// ---- look-ups ----

TPrekladPaku::TPrekladPaku(TDataPakovani& P, zdb::Database& mistni) : P_(P), db_(mistni) {}

// Runs a look-up with the pack code as its one parameter. A missing row and an empty NovyKod both
// give 0, so a caller cannot tell an object the pack lacks from one not translated yet; where that
// matters, the row itself has to be read.
int TPrekladPaku::novy(const QString& sql, int kod)
{
    const QVariant v = P_.Pak().scalar(sql, {kod});
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

// The code stored in the pack wins; without one the local sport of the same name is taken, and 0
// means neither exists. Beh::Sport also tries the remembered other names, so the two can differ
// until zapisSporty has stored the codes in PSporty. After that the first query answers both.
int TPrekladPaku::NKodPakSport(int Kod)
{
    const int n = novy(QStringLiteral("SELECT NovyKod FROM PSporty WHERE Kod = ?"), Kod);
    if (n > 0)
        return n;
    const QString jmeno = VratPakSport(Kod);
    if (jmeno.isEmpty())
        return 0;
    const QVariant v = db_.scalar(QStringLiteral("SELECT Kod FROM SPORTY WHERE Sport = ?"), {jmeno});
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

// The opposite direction to the other look-ups: from a name to the pack's own code, not to a local
// one.
int TPrekladPaku::StKodPakSport(const QString& Sp)
{
    const QVariant v = P_.Pak().scalar(QStringLiteral("SELECT Kod FROM PSporty WHERE Sport = ?"), {Sp});
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

QString TPrekladPaku::VratPakSport(int Kod)
{
    return P_.Pak().scalar(QStringLiteral("SELECT Sport FROM PSporty WHERE Kod = ?"), {Kod}).toString();
}

int TPrekladPaku::VratNLigu(int Kod)
{
    return novy(QStringLiteral("SELECT NovyKod FROM PakLigy WHERE \"Kod ligy\" = ?"), Kod);
}

int TPrekladPaku::VratNSouteze(int Kod)
{
    return novy(QStringLiteral("SELECT NovyKod FROM PakSout WHERE \"Kod souteze\" = ?"), Kod);
}

int TPrekladPaku::VratNovyKodSeskupeni(int Kod)
{
    return novy(QStringLiteral("SELECT NovyKod FROM PAKSESKU WHERE \"Kod seskupeni\" = ?"), Kod);
}

int TPrekladPaku::VratNovyKodTymuVS(int StaryKod)
{
    return novy(QStringLiteral("SELECT NovyKod FROM PAKTYMSE WHERE Kod = ?"), StaryKod);
}

// A code of zero or less stands for no referee and is answered without a query, so empty referee
// columns of a match stay 0 in the copied row.
int TPrekladPaku::VratNovyKodRozhodciho(int Stary)
{
    return Stary <= 0 ? 0 : novy(QStringLiteral("SELECT NovyKod FROM PAKROZH WHERE Kod = ?"), Stary);
}

int TPrekladPaku::VratNovyKodDelegata(int Stary)
{
    return Stary <= 0 ? 0 : novy(QStringLiteral("SELECT NovyKod FROM PakDeleg WHERE Kod = ?"), Stary);
}

// A part's code is looked up together with its season, so the remembered answer is tied to both.
// One answer is kept, which pays when many rows in a row name the same part. A remembered 0 is not
// reused: a part asked for before it was written is looked up again and then found.
int TPrekladPaku::VratNovyKodCasti(int Soutez, int Stary)
{
    if (Stary == 0)
        return 0;
    if (castSoutez_ == Soutez && castKod_ == Stary && castNovy_ != 0)
        return castNovy_;
    const QVariant v = P_.Pak().scalar(QStringLiteral("SELECT NovyKod FROM PAKCASTI WHERE KodSouteze = ? AND Kod = ?"),
                                       {Soutez, Stary});
    castSoutez_ = Soutez;
    castKod_ = Stary;
    castNovy_ = v.isValid() && !v.isNull() ? v.toInt() : 0;
    return castNovy_;
}

// True means the team has a local code, given in NovyKod, with NOveSesk 0. False hands the pack
// code back unchanged in NovyKod, together with the local code of its grouping, or 0 when that has
// none either, so the caller must test the result before using NovyKod as a local code. Just a
// found team is remembered; a miss clears the memory, so a team added in the meantime is seen at
// the next call.
bool TPrekladPaku::VratNoveSeskupeni(int StSesk, int StKod, int& NOveSesk, int& NovyKod)
{
    if (cacheOk_ && cacheSesk_ == StSesk && cacheKod_ == StKod) {
        NovyKod = cacheNovy_;
        NOveSesk = 0;
        return true;
    }
    const int n = VratNovyKodTymuVS(StKod);
    if (n > 0) {
        cacheOk_ = true;
        cacheSesk_ = StSesk;
        cacheKod_ = StKod;
        cacheNovy_ = n;
        NovyKod = n;
        NOveSesk = 0;
        return true;
    }
    cacheOk_ = false;
    NovyKod = StKod;
    NOveSesk = VratNovyKodSeskupeni(StSesk);
    return false;
}

// Has to be called when NovyKod values may have changed behind the remembered answers, as
// zapisSoutez does after writing the teams. Clearing castNovy_ is enough to force a new query for
// parts, because VratNovyKodCasti does not reuse a zero.
void TPrekladPaku::ZapomenCache()
{
    cacheOk_ = false;
    castSoutez_ = castKod_ = castNovy_ = 0;
}

// ---- the run ----

namespace {

// Thrown by rozhodni, by planSoutez at a differing result and by zastav, and caught in Spust.
// There it means nothing was written if it comes from the check step, and a commit of the finished
// seasons if it comes from the do step.
struct Zastaveno {};  // the user stopped the run

// An absent row, an absent column and NULL all become 0, which the rest of the code reads as no
// code.
int cislo(const QVariant& v)
{
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

// Column names are compared without regard to case, so the spelling used here need not match the
// pack's table definition. A column the row does not have gives an invalid value, which kod turns
// into 0.
QVariant hodnota(const TPakRadek& r, const char* jmeno)
{
    const QString n = QString::fromLatin1(jmeno);
    for (auto it = r.constBegin(); it != r.constEnd(); ++it)
        if (it.key().compare(n, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

int kod(const TPakRadek& r, const char* jmeno)
{
    return cislo(hodnota(r, jmeno));
}

// Rows of a pack table that may be missing from an older pack: none then.
QList<TPakRadek> radky(zdb::Database& pak, const char* tabulka, const QString& podminka = {}, const QVariantList& h = {})
{
    return PakRadky(pak, QString::fromLatin1(tabulka), podminka, h);
}

bool maTabulku(zdb::Database& pak, const char* tabulka)
{
    return pak.tableExists(QString::fromLatin1(tabulka));
}

// Ints of one column of a query.
QList<int> sloupec(zdb::Database& db, const QString& sql, const QVariantList& h)
{
    // The statement is reset at the end rather than finalized, so bindings left by an earlier use
    // are cleared before the new ones are set. List positions start at 0 and SQLite parameters at
    // 1, hence i + 1. A NULL in the column comes out as 0.
    QList<int> out;
    sqlite3_stmt* st = db.prepare(sql);
    sqlite3_clear_bindings(st);
    for (int i = 0; i < h.size(); ++i)
        zdb::Value::fromVariant(h[i]).bind(st, i + 1);
    const zdb::StatementReset reset(st);
    while (db.stepRow(st, sql))
        out << sqlite3_column_int(st, 0);
    return out;
}

// What the check step decided about one pack object: its local code (> 0), a new one (0) or
// none (-1, left out).
constexpr int Pridat = 0, Vynechano = -1;

// Kod is a local code above 0, Pridat or Vynechano. An object found by its name or by a remembered
// name has Ztotozneno false, so nothing more is remembered about it; the flag is set just for an
// answer of the user.
struct Rozhodnuti {
    int Kod = Pridat;
    bool Ztotozneno = false;  // identified by the user: its pack name is remembered
};

// One season as the check step left it for the do step.
struct PlanSezony {
    // Pak and PakLiga are codes of the pack, Liga and Mistni local ones. Liga is 0 both for a
    // league the do step has yet to add and for a season without a league, so zapisSoutez does not
    // rely on it and translates PakLiga again once the leagues are written.
    int Pak = 0;
    // PakNazev is the name as the pack has it and serves as the key of remembered names. Nazev is
    // what VratVJazyku makes of it and is compared with the local seasons.
    QString PakNazev, Nazev;
    int Sport = 0, Liga = 0, PakLiga = 0;
    int Mistni = 0;  // 0: added
    // Set when the user pointed to an existing season, so that zapisSoutez remembers the pack name
    // for it. A season found without a question leaves it false.
    bool Identifikovana = false;
    QList<int> Tymy;                // its pack teams (pairs' players too)
    QHash<int, int> Casti, Skupiny; // pack code -> local, 0 added, -1 left out
    struct Zapas {
        int Kod;
        int GD, GH;
        bool Odehrano;
        QString Tip;
    };
    QHash<QString, Zapas> MistniZapasy;  // a kept season's matches of the range, by day and teams
    QSet<int> Ponechane;                 // pack matches whose local result the user keeps
};

QString klicZapasu(double datum, int dom, int hos)
{
    return QStringLiteral("%1|%2|%3").arg(qint64(std::floor(datum))).arg(dom).arg(hos);
}

// One object serves one run, as its hashes of decisions are filled by Spust and not cleared. It is
// also handed to the ladders' step through IStrukturaRozbaleni, which thereby shares the decisions
// already made: an object settled for a season is not asked about a second time for a ladder.
class Beh final : public IStrukturaRozbaleni {
public:
    Beh(TData& D, TDataPakovani& P, TVolbyRozbaleni& v, IOtazkyRozbaleni& o, IProgress& pr)
        : D(D), P(P), db(D.DBZon), pak(P.Pak()), v(v), o(o), pr(pr), L(P, D.DBZon)
    {
    }

    // Without `zebricky`, the ladders of the leagues the seasons bring.
    TVysledekRozbaleni Spust(const QList<int>& souteze, const QList<int>* zebricky = nullptr);

    TOdpovedDotazu Rozhodni(const TDotazRozbaleni& d) override { return rozhodni(d); }
    void Seskupeni(const QList<int>& kody) override;
    int Liga(int k) override;
    int Sport(int k) override;
    int Tym(int k, const QString& soutez, int sport) override { return tym(k, soutez, sport, false); }
    int ZapisTym(int k, int soutez) override;

private:
    // Asks about an object unless everything new is added (`vzdy`: even then); a stop ends the
    // run.
    TOdpovedDotazu rozhodni(const TDotazRozbaleni& d, bool vzdy = false)
    {
        // While everything new is being added the default answer goes back without a question. A
        // caller passing vzdy gets the question even then; planSoutez does so for teams that may
        // be local ones under another name.
        if (v.PridatVseNove && !vzdy)
            return {};
        TOdpovedDotazu a = o.Ztotozneni(d);
        // The user may switch to adding everything while answering. The switch is copied into the
        // options, so it holds for the objects that follow, while the answer just given is still
        // used as it is.
        if (o.PridatVseNove)
            v.PridatVseNove = true;
        // The exception carries the stop out through however many plan methods are nested here, so
        // none of them has to test for it.
        if (a.Co == TOdpovedRozbaleni::Prerusit)
            throw Zastaveno{};
        // An identification without a code names no local object. It is turned into an addition,
        // so callers can rely on an identified object having a code other than 0.
        if (a.Co == TOdpovedRozbaleni::Ztotoznit && a.Kod == 0)
            a.Co = TOdpovedRozbaleni::Pridat;
        return a;
    }
    // An object not found here is asked about: its local code, 0 to add, -1 left out.
    Rozhodnuti zjisti(int mistni, TDelam co, const QString& nazev, int sport, int liga = 0)
    {
        if (mistni != 0)
            return {mistni, false};
        TDotazRozbaleni d;
        d.Co = co;
        d.Nazev = nazev;
        d.KSport = sport;
        d.NovyKodLigy = liga;
        const TOdpovedDotazu a = rozhodni(d);
        if (a.Co == TOdpovedRozbaleni::Vynechat)
            return {Vynechano, false};
        if (a.Co == TOdpovedRozbaleni::Ztotoznit)
            return {a.Kod, true};
        return {};
    }
    // A stop is honoured between seasons: inside one the window is kept alive and the stop
    // remembered for the next.
    void zastav()
    {
        // stop_ is tested as well, because zivy may have noticed the stop in the middle of a
        // season, when it could not be acted on without leaving that season half written.
        if (stop_ || pr.interrupted())
            throw Zastaveno{};
    }
    void zivy()
    {
        if (pr.interrupted())
            stop_ = true;
    }

    // The check step: every question, nothing written.
    void planSeskupeni(const QList<int>& souteze);
    void planLigy(const QList<int>& souteze);
    void planSerie(const QList<int>& souteze);
    void planSoutez(int pakKod);
    int tym(int k, const QString& soutez, int sport, bool vzdy);
    int najdiTym(int k, int& seskupeni, QString& jmeno, bool& novaSkupina);

    // The do step: the decisions written.
    void zapisSporty();
    void zapisSeskupeni();
    void zapisLigy();
    void zapisSerie();
    void zapisRozhodci();
    void zapisHodnoceniAStaje();
    void zapisSoutez(const PlanSezony& p);
    void zapisKodyZapasu();

    int najdiHrace(const TPakRadek& h, int sport, int tym);
    // Whether the pack has rows of the table (a missing table has none). Asked again for every
    // season, so answered from what the first question learnt: a run adds no pack rows and takes
    // none away, and a table without rows brings nothing, so its statements need not run.
    bool maRadky(const char* tabulka)
    {
        const auto it = tabulkyPaku_.constFind(tabulka);
        if (it != tabulkyPaku_.constEnd())
            return *it;
        // Existence is tested first, since a SELECT on a missing table would fail when prepared.
        // One row is enough for the answer, so a large table is not counted. A missing and an
        // empty table are both remembered as false.
        const bool ma = ::maTabulku(pak, tabulka)
                     && pak.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(zdb::Database::quoted(QLatin1String(tabulka))))
                            .isValid();
        tabulkyPaku_.insert(tabulka, ma);
        return ma;
    }
    void smazDetaily(const QString& podminkaZapasu, const QVariantList& h, bool vse);

    TData& D;
    TDataPakovani& P;
    zdb::Database& db;
    zdb::Database& pak;
    // Refers to the copy of the options that RozbalSouteze received by value. Setting
    // PridatVseNove during the run therefore lasts for the run and does not reach the caller's own
    // options.
    TVolbyRozbaleni& v;
    IOtazkyRozbaleni& o;
    IProgress& pr;
    TPrekladPaku L;
    // The check step's decisions, by pack code (in the order made, where that order is written).
    QHash<int, int> sporty_;
    // Holds more than poradiSeskupeni_ does: groupings translated by an earlier run, or without a
    // row in the pack, are entered here but not in the list, so zapisSeskupeni has nothing to do
    // for them.
    QHash<int, Rozhodnuti> seskupeni_;
    QList<int> poradiSeskupeni_;
    QHash<int, int> ligy_;
    QList<int> poradiLig_;
    QSet<int> bezLigy_;  // leagues the pack names without a row
    QHash<int, Rozhodnuti> serie_;
    QList<int> poradiSerii_;
    // Pack team to its decision, shared by all seasons of the run, so a team playing in several of
    // them is decided once. The entry is not updated when the team is added: it stays 0, and the
    // new code is found in PAKTYMSE.NovyKod.
    QHash<int, int> tymy_;
    QList<PlanSezony> sezony_;
    QList<int> pouziteSouteze_;  // the seasons not left out, for what they bring along
    QHash<int, int> hraci_;      // pack player -> local, of the seasons written so far
    std::vector<std::pair<int, int>> kodyZapasu_;  // pack match -> local, of the seasons written so far
    QHash<QByteArray, bool> tabulkyPaku_;
    // Set once hraci_ has been filled from the players the pack already has translated; from then
    // on the seasons pass the map along and the table is not read for them again.
    bool hraciNacteni_ = false;
    bool stop_ = false;
    TVysledekRozbaleni out_;
};

// ---- the check step ----

int Beh::Sport(int k)
{
    const auto it = sporty_.constFind(k);
    if (it != sporty_.constEnd())
        return *it;
    // Three sources are tried in turn: the code stored in the pack, a local sport of that name,
    // and a remembered other name. The join drops a remembered name whose sport is gone. An
    // unknown sport raises no question; it is kept as 0 and zapisSporty adds it later.
    int m = cislo(pak.scalar(QStringLiteral("SELECT NovyKod FROM PSporty WHERE Kod = ?"), {k}));
    const QString jmeno = L.VratPakSport(k);
    if (m <= 0 && !jmeno.isEmpty())
        m = cislo(db.scalar(QStringLiteral("SELECT Kod FROM SPORTY WHERE Sport = ?"), {jmeno}));
    if (m <= 0 && !jmeno.isEmpty())
        m = cislo(db.scalar(QStringLiteral("SELECT d.Kod1 FROM Dupl d JOIN SPORTY s ON s.Kod = d.Kod1 "
                                           "WHERE d.Co = 11 AND d.Jazyk = 1 AND d.Nazev = ?"),
                            {jmeno}));
    sporty_.insert(k, std::max(0, m));
    return std::max(0, m);
}

// najdiTym leaves out a team whose grouping is neither decided nor translated, so the groupings
// must be settled before any team is looked at. Players of doubles pairs need their own query,
// because PAKTYM names the pair and not the two players. Repeated codes do no harm, as Seskupeni
// skips those it has.
void Beh::planSeskupeni(const QList<int>& souteze)
{
    // The groupings of the chosen seasons' teams, of their doubles pairs' players and leagues.
    QList<int> kody;
    for (int s : souteze) {
        kody << sloupec(pak, QStringLiteral("SELECT DISTINCT t.Seskupeni FROM PAKTYM p JOIN PAKTYMSE t ON t.Kod = p.KodTymu "
                                            "WHERE p.Soutez = ?"),
                        {s});
        if (maRadky("PAKCTYR"))
            kody << sloupec(pak, QStringLiteral("SELECT DISTINCT t.Seskupeni FROM PAKCTYR c JOIN PAKTYM p ON p.KodTymu = c.KodDvojky "
                                                "JOIN PAKTYMSE t ON t.Kod = c.Prvni OR t.Kod = c.Druhy WHERE p.Soutez = ?"),
                            {s});
        kody << sloupec(pak, QStringLiteral("SELECT l.Seskupeni FROM PakSout s JOIN PakLigy l ON l.\"Kod ligy\" = s.Liga "
                                            "WHERE s.\"Kod souteze\" = ?"),
                        {s});
    }
    Seskupeni(kody);
}

// May be called more than once; codes already decided are passed over. A grouping is looked for by
// its translated name, then by a remembered pack name, both within its sport. With an unknown
// sport neither query runs, since the same name can belong to another sport, and the grouping goes
// straight to the question.
void Beh::Seskupeni(const QList<int>& kody)
{
    for (int k : kody) {
        if (k <= 0 || seskupeni_.contains(k))
            continue;
        if (const int znama = L.VratNovyKodSeskupeni(k); znama > 0) {
            seskupeni_.insert(k, {znama, false});
            continue;
        }
        const QList<TPakRadek> r = radky(pak, "PAKSESKU", QStringLiteral("\"Kod seskupeni\" = ?"), {k});
        if (r.isEmpty()) {
            seskupeni_.insert(k, {Vynechano, false});
            continue;
        }
        const QString pakNazev = hodnota(r[0], "Nazev").toString();
        const int sport = Sport(kod(r[0], "KSport"));
        int mistni = 0;
        if (sport > 0) {
            mistni = cislo(db.scalar(QStringLiteral("SELECT \"Kod seskupeni\" FROM SESKUPEN WHERE Nazev = ? AND KSport = ?"),
                                     {D.VratVJazyku(pakNazev), sport}));
            if (mistni == 0)
                mistni = cislo(db.scalar(QStringLiteral("SELECT d.Kod1 FROM Dupl d JOIN SESKUPEN s ON s.\"Kod seskupeni\" = d.Kod1 "
                                                        "WHERE d.Co = 4 AND d.Nazev = ? AND s.KSport = ?"),
                                         {pakNazev, sport}));
        }
        seskupeni_.insert(k, zjisti(mistni, DelSeskupeni, pakNazev, sport));
        // Groupings left out are listed too, and zapisSeskupeni skips them by their negative code.
        poradiSeskupeni_ << k;
    }
}

void Beh::planLigy(const QList<int>& souteze)
{
    for (int s : souteze) {
        const int k = cislo(pak.scalar(QStringLiteral("SELECT Liga FROM PakSout WHERE \"Kod souteze\" = ?"), {s}));
        if (k > 0)
            Liga(k);
    }
}

// Gives the local code, 0 for a league to be added or -1 for one left out. Just the code of the
// decision is kept, so unlike for groupings a league identified by the user is not remembered
// under its pack name.
int Beh::Liga(int k)
{
    if (const auto it = ligy_.constFind(k); it != ligy_.constEnd())
        return *it;
    if (const int znama = L.VratNLigu(k); znama > 0) {
        ligy_.insert(k, znama);
        return znama;
    }
    const QList<TPakRadek> r = radky(pak, "PakLigy", QStringLiteral("\"Kod ligy\" = ?"), {k});
    if (r.isEmpty()) {
        // The code -1 alone would not tell a league the user refused from one the pack has no row
        // of. planSoutez needs the difference: the first takes the season out as well, the second
        // leaves it a season without a league.
        bezLigy_.insert(k);
        ligy_.insert(k, Vynechano);
        return Vynechano;
    }
    const QString nazev = D.VratVJazyku(hodnota(r[0], "Liga").toString());
    const int sport = Sport(kod(r[0], "KodSportu"));
    const int mistni = sport > 0 ? cislo(db.scalar(QStringLiteral("SELECT \"Kod ligy\" FROM LIGY WHERE Liga = ? AND KodSportu = ?"),
                                                    {nazev, sport}))
                                 : 0;
    const int n = zjisti(mistni, DelLiga, nazev, sport).Kod;
    ligy_.insert(k, n);
    poradiLig_ << k;
    return n;
}

// Needs the decisions of planLigy, because a series is recognised by its league and name together.
// Series that already have a local code are skipped and get no entry in serie_.
void Beh::planSerie(const QList<int>& souteze)
{
    if (!maRadky("PSout"))
        return;
    for (int s : souteze) {
        const QList<TPakRadek> sr = radky(pak, "PakSout", QStringLiteral("\"Kod souteze\" = ?"), {s});
        const int k = sr.isEmpty() ? 0 : kod(sr[0], "Sout");
        if (k <= 0 || serie_.contains(k))
            continue;
        const QList<TPakRadek> r = radky(pak, "PSout", QStringLiteral("Kod = ?"), {k});
        if (r.isEmpty() || kod(r[0], "NovyKod") != 0)
            continue;
        // Its league as decided, or as an earlier run left it.
        const int pakLiga = kod(r[0], "Liga");
        // A league still to be added is 0 here and a refused one -1. In neither case can a local
        // series be found under it, so the query is left out, and the question gets 0 rather than
        // a negative league.
        const int liga = ligy_.contains(pakLiga) ? ligy_.value(pakLiga) : L.VratNLigu(pakLiga);
        const QString nazev = D.VratVJazyku(hodnota(r[0], "Nazev").toString());
        const int mistni = liga > 0 ? cislo(db.scalar(QStringLiteral("SELECT Kod FROM Sout WHERE Liga = ? AND Nazev = ?"), {liga, nazev}))
                                    : 0;
        serie_.insert(k, zjisti(mistni, DelSout, nazev, Sport(kod(sr[0], "KodSport")), std::max(0, liga)));
        poradiSerii_ << k;
    }
}

// The local team of a pack team without asking: its code (0 none found, -1 its grouping left out
// or the pack has no row of it), its local grouping and name, and whether the run adds that
// grouping (then the team is new without a question).
int Beh::najdiTym(int k, int& seskupeni, QString& jmeno, bool& novaSkupina)
{
    // The sources run from the surest to the weakest: the code stored in this pack, the pack code
    // remembered in Rozp, the name within the grouping, and a remembered other name within the
    // grouping. Asking Rozp before the name lets a team be found even after it was renamed
    // locally.
    seskupeni = 0;
    novaSkupina = false;
    if (const int n = L.VratNovyKodTymuVS(k); n > 0)
        return n;
    const QList<TPakRadek> r = radky(pak, "PAKTYMSE", QStringLiteral("Kod = ?"), {k});
    if (r.isEmpty())
        return Vynechano;
    const int pakSesk = kod(r[0], "Seskupeni");
    // The decision of this run comes first, a translation left by an earlier one second. Zero is
    // ambiguous afterwards: with an entry in seskupeni_ it means the grouping will be added,
    // without one nothing is known about it and the team is left out.
    const Rozhodnuti s = seskupeni_.value(pakSesk, {L.VratNovyKodSeskupeni(pakSesk), false});
    if (s.Kod < 0 || (s.Kod == 0 && !seskupeni_.contains(pakSesk)))
        return Vynechano;
    jmeno = hodnota(r[0], "TYM").toString();
    if (s.Kod == 0) {
        novaSkupina = true;
        return Pridat;
    }
    seskupeni = s.Kod;
    // ZapisTym writes these rows with Co = 2. The join skips a remembered team that no longer
    // exists locally, so the search goes on by name instead of returning a dead code.
    int m = cislo(db.scalar(QStringLiteral("SELECT r.Kod FROM Rozp r JOIN TYMSESK t ON t.Kod = r.Kod WHERE r.Co = 2 AND r.PakKod = ?"),
                            {k}));
    if (m == 0)
        m = cislo(db.scalar(QStringLiteral("SELECT Kod FROM TYMSESK WHERE Seskupeni = ? AND TYM = ? ORDER BY Kod"), {seskupeni, jmeno}));
    if (m == 0)
        m = cislo(db.scalar(QStringLiteral("SELECT d.Kod2 FROM Dupl d JOIN TYMSESK t ON t.Kod = d.Kod2 "
                                           "WHERE d.Co = 2 AND d.Kod1 = ? AND d.Nazev = ?"),
                            {seskupeni, jmeno}));
    return m;
}

// The answer is entered whatever it was, a refusal included, so the same team is not asked about
// again in another season. A team of a grouping yet to be added cannot exist locally and is set to
// be added without a question.
int Beh::tym(int k, const QString& soutez, int sport, bool vzdy)
{
    if (const auto it = tymy_.constFind(k); it != tymy_.constEnd())
        return *it;
    int seskupeni = 0;
    QString jmeno;
    bool novaSkupina = false;
    int m = najdiTym(k, seskupeni, jmeno, novaSkupina);
    if (m == 0 && !novaSkupina) {
        TDotazRozbaleni d;
        d.Co = DelTymSeskupeni;
        d.Nazev = jmeno;
        d.Soutez = soutez;
        d.KSport = sport;
        d.KodSeskupeni = seskupeni;
        const TOdpovedDotazu a = rozhodni(d, vzdy);
        m = a.Co == TOdpovedRozbaleni::Vynechat ? Vynechano : a.Co == TOdpovedRozbaleni::Ztotoznit ? a.Kod : Pridat;
    }
    tymy_.insert(k, m);
    return m;
}

void Beh::planSoutez(int s)
{
    const QList<TPakRadek> sr = radky(pak, "PakSout", QStringLiteral("\"Kod souteze\" = ?"), {s});
    // A season code without a row in the pack is passed over silently: it enters neither the plans
    // nor the list of those left out.
    if (sr.isEmpty())
        return;
    const TPakRadek& S = sr[0];
    PlanSezony p;
    p.Pak = s;
    p.PakNazev = hodnota(S, "Nazev").toString();
    p.Nazev = D.VratVJazyku(p.PakNazev);
    p.PakLiga = kod(S, "Liga");
    p.Liga = p.PakLiga > 0 ? Liga(p.PakLiga) : 0;
    const bool zadnaLiga = p.PakLiga <= 0 || bezLigy_.contains(p.PakLiga);  // a league the pack lacks: none
    if (zadnaLiga)
        p.Liga = 0;
    // Reached for a league the user left out, as a league missing from the pack was turned into 0
    // just above. Without its league the season is not brought in either, and it is reported among
    // those left out.
    if (p.Liga < 0) {
        out_.Vynechane << p.PakNazev;
        return;
    }
    p.Sport = Sport(kod(S, "KodSport"));
    const int sezona = kod(S, "Sezona");

    // The season itself.
    p.Mistni = L.VratNSouteze(s);
    // A league that is 0 because it is yet to be added cannot hold a local season, so the query is
    // skipped then. Where the pack names no usable league, 0 is compared as the real value and
    // finds local seasons without a league.
    if (p.Mistni == 0 && p.Sport > 0 && (p.Liga > 0 || zadnaLiga))
        p.Mistni = cislo(db.scalar(QStringLiteral("SELECT \"Kod souteze\" FROM Souteze WHERE Nazev = ? AND KodSport = ? AND "
                                                  "Sezona = ? AND Liga = ?"),
                                   {p.Nazev, p.Sport, sezona, p.Liga}));
    // zapisSoutez stores such a name with the season in Kod1 and the sport in Kod2. Sezona is
    // compared too, so a name remembered for one year's season does not catch the season of
    // another year.
    if (p.Mistni == 0 && p.Sport > 0)
        p.Mistni = cislo(db.scalar(QStringLiteral("SELECT d.Kod1 FROM Dupl d JOIN Souteze s ON s.\"Kod souteze\" = d.Kod1 "
                                                  "WHERE d.Co = 3 AND d.Nazev = ? AND d.Kod2 = ? AND s.Sezona = ?"),
                                   {p.PakNazev, p.Sport, sezona}));
    if (p.Mistni == 0) {
        TDotazRozbaleni d;
        d.Co = DelSoutez;
        d.Nazev = p.Nazev;
        d.KSport = p.Sport;
        d.Sezona = sezona;
        d.NovyKodLigy = p.Liga;
        const TOdpovedDotazu a = rozhodni(d);
        if (a.Co == TOdpovedRozbaleni::Vynechat) {
            out_.Vynechane << p.PakNazev;
            return;
        }
        if (a.Co == TOdpovedRozbaleni::Ztotoznit) {
            p.Mistni = a.Kod;
            p.Identifikovana = true;
        }
    }
    const bool nova = p.Mistni == 0;

    // Its teams. A team of a season that is here already, which that season has no team for
    // while it registers teams the pack's do not account for, may well be one of those under
    // another name: it is asked about even when everything new is added.
    p.Tymy = sloupec(pak, QStringLiteral("SELECT KodTymu FROM PAKTYM WHERE Soutez = ?"), {s});
    if (maRadky("PAKCTYR"))
        p.Tymy << sloupec(pak, QStringLiteral("SELECT c.Prvni FROM PAKCTYR c JOIN PAKTYM p ON p.KodTymu = c.KodDvojky WHERE p.Soutez = ?"),
                          {s})
               << sloupec(pak, QStringLiteral("SELECT c.Druhy FROM PAKCTYR c JOIN PAKTYM p ON p.KodTymu = c.KodDvojky WHERE p.Soutez = ?"),
                          {s});
    // Local teams of the season that no pack team accounts for yet. With 10, 11 and 12 registered
    // and pack teams resolved to 10 and 11, 12 remains and the next unknown team is asked about.
    // If the answer is 12, the set is empty and further unknown teams follow the ordinary rule,
    // under which they may be added silently.
    QSet<int> zbyvajiciMistni;
    if (!nova)
        for (int t : sloupec(db, QStringLiteral("SELECT KodTymu FROM Tymy WHERE Soutez = ?"), {p.Mistni}))
            zbyvajiciMistni.insert(t);
    QList<int> neznamy;
    for (int t : std::as_const(p.Tymy)) {
        if (tymy_.contains(t)) {
            zbyvajiciMistni.remove(tymy_.value(t));
            continue;
        }
        int seskupeni = 0;
        QString jmeno;
        bool novaSkupina = false;
        const int m = najdiTym(t, seskupeni, jmeno, novaSkupina);
        if (m == 0 && !novaSkupina) {
            // Unknown teams wait for a second pass. Asked about at once, they would meet a set
            // that still holds local teams which later pack teams account for, and questions would
            // be raised without need.
            neznamy << t;
            continue;
        }
        tymy_.insert(t, m);
        zbyvajiciMistni.remove(m);
    }
    for (int t : std::as_const(neznamy))
        zbyvajiciMistni.remove(tym(t, p.Nazev, p.Sport, !zbyvajiciMistni.isEmpty()));

    // Parts and groups of a season that is here already.
    const auto zjistiCast = [&](const char* tabulka, const char* sezonaPole, const char* jmenoPole, TDelam co, const QString& sql,
                                QHash<int, int>& kam) {
        if (!maRadky(tabulka))
            return;
        for (const TPakRadek& r : radky(pak, tabulka, QString::fromLatin1(sezonaPole) + QStringLiteral(" = ?"), {s})) {
            const QString jmeno = hodnota(r, jmenoPole).toString();
            // A new season has no parts or groups to compare with, so each of its rows is entered
            // as 0, to be added, without a query or a question.
            int m = nova ? 0 : cislo(db.scalar(sql, {p.Mistni, jmeno}));
            if (m == 0 && !nova) {
                TDotazRozbaleni d;
                d.Co = co;
                d.Nazev = jmeno;
                d.Soutez = p.Nazev;
                d.KSport = p.Sport;
                // For parts and groups this field carries the local season code, not a grouping.
                d.KodSeskupeni = p.Mistni;
                const TOdpovedDotazu a = rozhodni(d);
                m = a.Co == TOdpovedRozbaleni::Vynechat ? Vynechano : a.Co == TOdpovedRozbaleni::Ztotoznit ? a.Kod : Pridat;
            }
            kam.insert(kod(r, "Kod"), m);
        }
    };
    zjistiCast("PAKCASTI", "KodSouteze", "Cast", DelCasti, QStringLiteral("SELECT Kod FROM Casti WHERE KodSouteze = ? AND Cast = ?"),
               p.Casti);
    zjistiCast("PAKSKUP", "Soutez", "Skupina", DelSkupiny, QStringLiteral("SELECT Kod FROM Skupiny WHERE Soutez = ? AND Skupina = ?"),
               p.Skupiny);

    // Matches of a kept season: the local ones of the pack's range, by day and teams; a played
    // one whose result the pack has otherwise is asked about.
    if (!nova && v.OmezeniDat) {
        // Limits are used when they form a range; otherwise the matches of the whole season are
        // compared. The last day is included in full: with DoDat 45010.5 the condition becomes
        // Datum < 45011, so a match at 45010.9 still belongs to the range.
        const bool omezit = v.DoDat >= v.OdDat && v.OdDat > 0;
        QString sql = QStringLiteral("SELECT KodZapasu, Datum, KodDom, KodHos, GoluDomaci, GoluHoste, Odehrano, Tip FROM Zapasy "
                                     "WHERE Soutez = ?");
        QVariantList h{p.Mistni};
        if (omezit) {
            sql += QStringLiteral(" AND Datum >= ? AND Datum < ?");
            h << std::floor(v.OdDat) << std::floor(v.DoDat) + 1;
        }
        sqlite3_stmt* st = db.prepare(sql);
        sqlite3_clear_bindings(st);
        for (int i = 0; i < h.size(); ++i)
            zdb::Value::fromVariant(h[i]).bind(st, i + 1);
        while (db.stepRow(st, sql))
            p.MistniZapasy.insert(klicZapasu(sqlite3_column_double(st, 1), sqlite3_column_int(st, 2), sqlite3_column_int(st, 3)),
                                  {sqlite3_column_int(st, 0), sqlite3_column_int(st, 4), sqlite3_column_int(st, 5),
                                   sqlite3_column_int(st, 6) != 0,
                                   QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 7)))});
        sqlite3_reset(st);
        if (!p.MistniZapasy.isEmpty()) {
            const QString psql = QStringLiteral("SELECT KodZapasu, Datum, KodDom, KodHos, GoluDomaci, GoluHoste, Odehrano FROM pakZap "
                                                "WHERE Soutez = ?");
            sqlite3_stmt* ps = pak.prepare(psql);
            sqlite3_bind_int(ps, 1, s);
            struct Rozdil {
                int Kod;
                QString Text;
            };
            QList<Rozdil> rozdily;
            while (pak.stepRow(ps, psql)) {
                // Teams without a decision read as 0 and teams left out as -1; either way the
                // match is skipped, since it will not be copied. A difference counts when both
                // sides have the match as played, so a result for a match not yet played locally
                // comes in without a question.
                const int d = tymy_.value(sqlite3_column_int(ps, 2)), h2 = tymy_.value(sqlite3_column_int(ps, 3));
                const auto it = p.MistniZapasy.constFind(klicZapasu(sqlite3_column_double(ps, 1), d, h2));
                if (d <= 0 || h2 <= 0 || it == p.MistniZapasy.constEnd() || !it->Odehrano || sqlite3_column_int(ps, 6) == 0)
                    continue;
                if (it->GD != sqlite3_column_int(ps, 4) || it->GH != sqlite3_column_int(ps, 5))
                    rozdily.append({sqlite3_column_int(ps, 0),
                                    QStringLiteral("%1 : %2  %3:%4 / %5:%6")
                                        .arg(D.VratTymSesk1(d), D.VratTymSesk1(h2))
                                        .arg(it->GD)
                                        .arg(it->GH)
                                        .arg(sqlite3_column_int(ps, 4))
                                        .arg(sqlite3_column_int(ps, 5))});
            }
            sqlite3_reset(ps);
            // The differences are collected first and asked about after the pack statement is
            // reset, so no read is left open while the user is thinking. Once everything new is to
            // be added, the remaining differences are not asked about and the pack's results
            // replace the local ones.
            for (const Rozdil& r : rozdily) {
                if (v.PridatVseNove)
                    break;
                const TOdpovedRozbaleni a = o.JinyVysledek(r.Text, p.Nazev);
                if (o.PridatVseNove)
                    v.PridatVseNove = true;
                if (a == TOdpovedRozbaleni::Prerusit)
                    throw Zastaveno{};
                // At this question Pridat stands for keeping the local result, so the pack match
                // is noted as one not to be written. Any answer that is neither this nor a stop
                // lets the pack's result in.
                if (a == TOdpovedRozbaleni::Pridat)
                    p.Ponechane.insert(r.Kod);
            }
        }
    }
    // Reached after the last question of the season. A season left out has returned earlier and
    // stands in neither list, so the do step needs no test for it.
    sezony_ << p;
    pouziteSouteze_ << s;
}

// ---- the do step ----

void Beh::zapisSporty()
{
    for (const TPakRadek& r : radky(pak, "PSporty")) {
        int k = Sport(kod(r, "Kod"));
        if (k == 0)
            k = int(KopirujTAbulky(db, r, QStringLiteral("SPORTY")));
        pak.exec(QStringLiteral("UPDATE PSporty SET NovyKod = ? WHERE Kod = ?"), {k, hodnota(r, "Kod")});
    }
}

void Beh::zapisSeskupeni()
{
    for (int k : std::as_const(poradiSeskupeni_)) {
        const Rozhodnuti& s = seskupeni_[k];
        if (s.Kod < 0)
            continue;
        const QList<TPakRadek> r = radky(pak, "PAKSESKU", QStringLiteral("\"Kod seskupeni\" = ?"), {k});
        if (s.Kod == 0) {
            // This branch stores no NovyKod itself and leaves it to the copying function.
            // zapisLigy and ZapisTym read the grouping's local code from PAKSESKU afterwards.
            KopirujSeskupeniRozpakovat(D, P, r[0], L.NKodPakSport(kod(r[0], "KSport")));
            continue;
        }
        pak.exec(QStringLiteral("UPDATE PAKSESKU SET NovyKod = ? WHERE \"Kod seskupeni\" = ?"), {s.Kod, k});
        if (s.Ztotozneno)
            D.NovyDupl(4, hodnota(r[0], "Nazev").toString(), s.Kod, 0, false);  // the next pack's grouping is known
    }
}

// Has to follow zapisSporty and zapisSeskupeni: the sport and the grouping of an added league are
// read through codes those two put into the pack. Its own NovyKod is in turn read by the series,
// the referees and the seasons.
void Beh::zapisLigy()
{
    for (int k : std::as_const(poradiLig_)) {
        int mistni = ligy_.value(k);
        if (mistni < 0)
            continue;
        if (mistni == 0) {
            const QList<TPakRadek> r = radky(pak, "PakLigy", QStringLiteral("\"Kod ligy\" = ?"), {k});
            mistni = KopirujLigyRozpakovat(db, r[0], L.NKodPakSport(kod(r[0], "KodSportu")),
                                           L.VratNovyKodSeskupeni(kod(r[0], "Seskupeni")));
        }
        pak.exec(QStringLiteral("UPDATE PakLigy SET NovyKod = ? WHERE \"Kod ligy\" = ?"), {mistni, k});
    }
}

void Beh::zapisSerie()
{
    // The competition series (PSout).
    for (int k : std::as_const(poradiSerii_)) {
        // Leagues must be written by now, since a series added here takes its league from
        // PakLigy.NovyKod and would otherwise get 0.
        int mistni = serie_.value(k).Kod;
        if (mistni < 0)
            continue;
        if (mistni == 0) {
            const QList<TPakRadek> r = radky(pak, "PSout", QStringLiteral("Kod = ?"), {k});
            mistni = int(KopirujTAbulky(db, r[0], QStringLiteral("Sout"),
                                        {{QStringLiteral("Liga"), L.VratNLigu(kod(r[0], "Liga"))},
                                         {QStringLiteral("Nazev"), D.VratVJazyku(hodnota(r[0], "Nazev").toString())}}));
        }
        pak.exec(QStringLiteral("UPDATE PSout SET NovyKod = ? WHERE Kod = ?"), {mistni, k});
    }
    // Race series of the seasons: their meetings and their links.
    for (int s : std::as_const(pouziteSouteze_)) {
        // The row is there without a test, because planSoutez lists a season for this loop after
        // it has found its row in PakSout.
        const QList<TPakRadek> sr = radky(pak, "PakSout", QStringLiteral("\"Kod souteze\" = ?"), {s});
        QList<int> serialy;
        if (kod(sr[0], "Mitink") > 0)
            serialy << kod(sr[0], "Mitink");
        if (maRadky("PSerialSout"))
            serialy << sloupec(pak, QStringLiteral("SELECT Kod FROM PSerialSout WHERE Soutez = ?"), {s});
        for (int sk : serialy) {
            const QList<TPakRadek> r = radky(pak, "PSerial", QStringLiteral("Kod = ?"), {sk});
            // Several seasons can belong to one race series. Whichever comes first gives it a
            // local code, and the others find it set and pass on.
            if (r.isEmpty() || kod(r[0], "NovyKod") > 0)
                continue;
            const int sport = L.NKodPakSport(kod(r[0], "Sport"));
            const int mistni = cislo(db.scalar(QStringLiteral("SELECT Kod FROM Serial WHERE Sport = ? AND Serial = ?"),
                                               {sport, D.VratVJazyku(hodnota(r[0], "Serial").toString())}));
            if (mistni != 0)
                pak.exec(QStringLiteral("UPDATE PSerial SET NovyKod = ? WHERE Kod = ?"), {mistni, sk});
            else
                KopirujSerialRozpakovat(D, P, L, r[0]);
        }
    }
}

// Collects the people named in matches of the seasons being written, so referees of other seasons
// in the pack stay out. The sets reduce a person with many matches to one look-up. Leagues must be
// written first, as a person is matched within the local league.
void Beh::zapisRozhodci()
{
    if (!maRadky("PAKRIZEN"))
        return;
    QSet<int> roz, del;
    for (int s : std::as_const(pouziteSouteze_))
        for (const TPakRadek& r : radky(pak, "PAKRIZEN", QStringLiteral("Zapas IN (SELECT KodZapasu FROM pakZap WHERE Soutez = ?)"),
                                        {s})) {
            for (const char* c : {"Hlavni", "Hlavni2", "Prvni", "Druhy"})
                if (kod(r, c) > 0)
                    roz.insert(kod(r, c));
            if (kod(r, "Delegat") > 0)
                del.insert(kod(r, "Delegat"));
        }
    // Referees and delegates alike: a person of the same name in the league, or a new one.
    const auto osoby = [&](const QSet<int>& kody, const char* tabulka, const QString& hledej,
                           int (*kopiruj)(zdb::Database&, const TPakRadek&, int)) {
        for (int k : kody) {
            const QList<TPakRadek> r = radky(pak, tabulka, QStringLiteral("Kod = ?"), {k});
            if (r.isEmpty() || kod(r[0], "NovyKod") > 0)
                continue;
            const int liga = L.VratNLigu(kod(r[0], "Liga"));
            int mistni = cislo(db.scalar(hledej, {hodnota(r[0], "Prijmeni"), hodnota(r[0], "Jmeno"), liga}));
            if (mistni == 0)
                mistni = kopiruj(db, r[0], liga);
            pak.exec(QStringLiteral("UPDATE %1 SET NovyKod = ? WHERE Kod = ?").arg(QLatin1String(tabulka)), {mistni, k});
        }
    };
    // COALESCE makes a missing first name equal to an empty one. With a plain comparison NULL
    // would equal nothing, and a person stored by surname alone would be added again with each
    // pack.
    osoby(roz, "PAKROZH",
          QStringLiteral("SELECT Kod FROM ROZHODCI WHERE Prijmeni = ? AND COALESCE(Jmeno, '') = COALESCE(?, '') AND Liga = ?"),
          &KopirujRozhodciRozpakovat);
    if (maRadky("PakDeleg"))
        osoby(del, "PakDeleg",
              QStringLiteral("SELECT ID_Delegata FROM Delegati WHERE Prijmeni = ? AND COALESCE(Jmeno, '') = COALESCE(?, '') "
                             "AND Liga = ?"),
              &KopirujDelegatyRozpakovat);
}

// Takes all rows of both tables, whichever seasons were chosen. The sport is part of the
// comparison, so an equal name in another sport is not taken for the same thing; sports must
// therefore be written first.
void Beh::zapisHodnoceniAStaje()
{
    if (maRadky("PakHodn"))
        for (const TPakRadek& r : radky(pak, "PakHodn")) {
            if (kod(r, "NovyKod") > 0)
                continue;
            const int sport = L.NKodPakSport(kod(r, "KodSport"));
            int mistni = cislo(db.scalar(QStringLiteral("SELECT Kod FROM Hodn WHERE KodSport = ? AND Ceho = ? AND Nazev = ?"),
                                         {sport, hodnota(r, "Ceho"), hodnota(r, "Nazev")}));
            if (mistni == 0)
                mistni = KopirujHodnRozpakovat(db, r, sport);
            pak.exec(QStringLiteral("UPDATE PakHodn SET NovyKod = ? WHERE Kod = ?"), {mistni, hodnota(r, "Kod")});
        }
    if (maRadky("PStaje"))
        for (const TPakRadek& r : radky(pak, "PStaje")) {
            if (kod(r, "NovyKod") > 0)
                continue;
            const int sport = L.NKodPakSport(kod(r, "Sport"));
            int mistni = cislo(db.scalar(QStringLiteral("SELECT Kod FROM Staje WHERE Sport = ? AND Staj = ?"),
                                         {sport, hodnota(r, "Staj")}));
            if (mistni == 0)
                mistni = int(KopirujTAbulky(db, r, QStringLiteral("Staje"), {{QStringLiteral("Sport"), sport}}));
            pak.exec(QStringLiteral("UPDATE PStaje SET NovyKod = ? WHERE Kod = ?"), {mistni, hodnota(r, "Kod")});
        }
}

// Writes the decision about one team and returns its local code, or -1 for a team left out or not
// decided at all. Used for the seasons and, through IStrukturaRozbaleni, open to the ladders'
// step. The grouping must be written before, because an added team takes its local code from
// PAKSESKU.
int Beh::ZapisTym(int k, int soutez)
{
    const int rozhodnuto = tymy_.value(k, Vynechano);
    if (rozhodnuto < 0)
        return Vynechano;
    const QList<TPakRadek> r = radky(pak, "PAKTYMSE", QStringLiteral("Kod = ?"), {k});
    if (r.isEmpty())
        return rozhodnuto > 0 ? rozhodnuto : Vynechano;  // known through Rozp alone
    // The pack row is asked before the decision, which stays 0 for an added team. Say pack team 7
    // was to be added and the first season copied it as 501: the second season reads 501 here,
    // where the decision alone would add the team twice.
    int m = L.VratNovyKodTymuVS(k);  // added by an earlier season of the run
    if (m <= 0)
        m = rozhodnuto;
    if (m == 0)
        m = KopirujTymySeskupeniRozpakovat(D, P, r[0], L.VratNovyKodSeskupeni(kod(r[0], "Seskupeni")), v.SpecNacitatAkt);
    // A team without a code would leave matches pointing nowhere, so the run fails. Spust catches
    // the error and returns it, and neither transaction is committed.
    if (m <= 0)
        throw zdb::DbError(zdb::DbError::General, QStringLiteral("TYMSESK: %1").arg(hodnota(r[0], "TYM").toString()));
    NastavNovyKod(pak, QStringLiteral("PAKTYMSE"), QStringLiteral("Kod = ?"), {k}, m);
    // Remembers the pack code under Co = 2, which najdiTym consults at the next pack before it
    // compares names. Replacing keeps the latest season, date and name for the team.
    VlozRadek(db, "INSERT OR REPLACE", QStringLiteral("Rozp"),
              {QStringLiteral("Co"), QStringLiteral("PakKod"), QStringLiteral("Kod"), QStringLiteral("Datum"), QStringLiteral("Sout"),
               QStringLiteral("TXT")},
              {2, k, m, ztext::toDayNumber(ztext::clockNow().date()), soutez, hodnota(r[0], "TYM")});
    return m;
}

// Sport and name must agree, and besides them either the birth or the team: a player who changed
// clubs is found by birth, one whose birth is recorded differently by the team. Among several the
// lowest code wins.
int Beh::najdiHrace(const TPakRadek& h, int sport, int tym)
{
    const QList<int> k = sloupec(db,
                                 QStringLiteral("SELECT Kod FROM HRACI WHERE KodSport = ? AND Prijmeni = ? AND COALESCE(Jmeno, '') = COALESCE(?, '') "
                                                "AND (Narozen = ? OR KodTymu = ?) ORDER BY Kod"),
                                 {sport, hodnota(h, "Prijmeni"), hodnota(h, "Jmeno"), kod(h, "Narozen"), tym});
    return k.isEmpty() ? 0 : k.first();
}

// `vse`: the matches go for good, so nothing of theirs is kept.
void Beh::smazDetaily(const QString& podminkaZapasu, const QVariantList& h, bool vse)
{
    // Each detail table is cleaned through a subquery on Zapasy, so the matches themselves go
    // last. Deleted first, they would leave the subquery empty and the details behind. The
    // condition appears once in every statement, which is why the same values serve them all.
    const QString in = QStringLiteral(" IN (SELECT KodZapasu FROM Zapasy WHERE ") + podminkaZapasu + QLatin1Char(')');
    db.exec(QStringLiteral("DELETE FROM Goly WHERE Zapas") + in, h);
    // Line-ups and, further down, odds may stay when a match is about to be rewritten. They still
    // fit afterwards, because zapisSoutez writes the replacement under the same KodZapasu.
    if (vse || !v.NechatSestavy)
        db.exec(QStringLiteral("DELETE FROM SESTAVY WHERE Zapas") + in, h);
    db.exec(QStringLiteral("DELETE FROM Vylouc WHERE KodZapasu") + in, h);
    db.exec(QStringLiteral("DELETE FROM RIZENO WHERE Zapas") + in, h);
    db.exec(QStringLiteral("DELETE FROM ROZSIR WHERE Zapas") + in, h);
    db.exec(QStringLiteral("DELETE FROM TabHrac WHERE Zapas") + in, h);
    db.exec(QStringLiteral("DELETE FROM CislaUd WHERE Zapas") + in, h);
    db.exec(QStringLiteral("DELETE FROM CisUd WHERE Zapas") + in, h);
    if (vse || !v.NechatKurzy) {
        db.exec(QStringLiteral("DELETE FROM Kursy WHERE Kod") + in, h);
        db.exec(QStringLiteral("DELETE FROM KursZap WHERE Zapas") + in, h);
    }
    db.exec(QStringLiteral("DELETE FROM Zapasy WHERE ") + podminkaZapasu, h);
}


// Writes one planned season in the order its references need: the season, its teams, parts and
// groups, players, matches, then what hangs on matches. Sports, leagues, series, referees and
// ratings must already have local codes in the pack. Each pack code is turned into a local one
// through small maps, where 0 means not brought in.
void Beh::zapisSoutez(const PlanSezony& p)
{
    const int s = p.Pak;
    const QList<TPakRadek> sr = radky(pak, "PakSout", QStringLiteral("\"Kod souteze\" = ?"), {s});
    const TPakRadek& S = sr[0];
    const QString& pakNazev = p.PakNazev;
    const QString& nazev = p.Nazev;
    const int pakLiga = p.PakLiga;
    const int sport = L.NKodPakSport(kod(S, "KodSport"));
    const int liga = L.VratNLigu(pakLiga);
    int mistni = p.Mistni;
    const bool nova = mistni == 0;

    if (nova) {
        TPakRadek zmeny;
        zmeny.insert(QStringLiteral("KodSport"), sport);
        zmeny.insert(QStringLiteral("Liga"), liga);
        zmeny.insert(QStringLiteral("Sout"), kod(S, "Sout") > 0 && maRadky("PSout")
                                                 ? cislo(pak.scalar(QStringLiteral("SELECT NovyKod FROM PSout WHERE Kod = ?"),
                                                                    {kod(S, "Sout")}))
                                                 : 0);
        zmeny.insert(QStringLiteral("Mitink"), kod(S, "Mitink") > 0
                                                   ? cislo(pak.scalar(QStringLiteral("SELECT NovyKod FROM PSerial WHERE Kod = ?"),
                                                                      {kod(S, "Mitink")}))
                                                   : 0);
        // These columns point to other seasons. They are filled when the season pointed to already
        // has a local code, from an earlier run or earlier in this one, and are 0 otherwise.
        for (const char* c : {"SoutKval", "PredSout", "DalSout"})
            zmeny.insert(QString::fromLatin1(c), L.VratNSouteze(kod(S, c)));
        mistni = KopirujSoutezeRozpakovat(D, S, zmeny);
        if (mistni == 0)
            throw zdb::DbError(zdb::DbError::General, QStringLiteral("Souteze: %1").arg(nazev));
    } else if (p.Identifikovana) {
        // Stored under the untranslated pack name with the sport as the second code, exactly as
        // planSoutez looks it up with Co = 3, so the next pack finds this season without a
        // question.
        D.NovyDupl(3, pakNazev, mistni, sport, false);
    }
    NastavNovyKod(pak, QStringLiteral("PakSout"), QStringLiteral("\"Kod souteze\" = ?"), {s}, mistni);

    // Teams of the groupings, their Rozp rows.
    QHash<int, int> tymy;
    // p.Tymy can name a team several times, for instance a player in two doubles pairs, so each is
    // written once. The result may be -1, which the function tym below turns into 0.
    for (int t : p.Tymy)
        if (!tymy.contains(t))
            tymy.insert(t, ZapisTym(t, mistni));
    L.ZapomenCache();
    const auto tym = [&tymy](int t) { return std::max(0, tymy.value(t, 0)); };
    if (liga > 0 && maRadky("PAKTYMLI"))
        for (const TPakRadek& r : radky(pak, "PAKTYMLI", QStringLiteral("KodLigy = ?"), {pakLiga}))
            if (tym(kod(r, "KodTymu")) > 0)
                VlozRadek(db, "INSERT OR IGNORE", QStringLiteral("TymyLig"), {QStringLiteral("KodLigy"), QStringLiteral("KodTymu")},
                          {liga, tym(kod(r, "KodTymu"))});
    {
        auto t = KopirujTymyRozpakovat(pak, db);
        t->Vyber({s});
        // The source column is found by name, while positions 0 and 1 set below are the target's
        // code-filled columns: the local team and the local season. Rows of teams left out are
        // passed over.
        const int f = t->Pole(QStringLiteral("KodTymu"));
        while (t->Dalsi()) {
            const int n = tym(int(t->Int(f)));
            if (n <= 0)
                continue;
            t->Nastav(0, n);
            t->Nastav(1, mistni);
            t->Zapis();
        }
    }
    // Parts and groups.
    QHash<int, int> casti = p.Casti, skupiny = p.Skupiny;
    const QList<TPakRadek> pakCasti = maRadky("PAKCASTI") ? radky(pak, "PAKCASTI", QStringLiteral("KodSouteze = ?"), {s})
                                                                 : QList<TPakRadek>();
    const QList<TPakRadek> pakSkupiny = maRadky("PAKSKUP") ? radky(pak, "PAKSKUP", QStringLiteral("Soutez = ?"), {s})
                                                                  : QList<TPakRadek>();
    for (const TPakRadek& r : pakCasti) {
        // A reference into the map, so the code assigned below is kept for the rest of the season.
        // A pack part without a decision is created here as 0 and therefore added.
        int& m = casti[kod(r, "Kod")];
        if (m < 0)
            continue;
        if (m == 0) {
            // Part codes count within their season: with parts 1 and 2 the next is 3, and a season
            // without any starts at 1. The number is taken anew for each part, after the previous
            // one was inserted.
            m = cislo(db.scalar(QStringLiteral("SELECT COALESCE(MAX(Kod), 0) + 1 FROM Casti WHERE KodSouteze = ?"), {mistni}));
            VlozRadek(db, "INSERT", QStringLiteral("Casti"), {QStringLiteral("Cast"), QStringLiteral("KodSouteze"), QStringLiteral("Kod")},
                      {hodnota(r, "Cast"), mistni, m});
        }
        // Must be stored before the groups are copied, because VratNovyKodCasti reads a group's
        // part from this column.
        NastavNovyKod(pak, QStringLiteral("PAKCASTI"), QStringLiteral("KodSouteze = ? AND Kod = ?"), {s, kod(r, "Kod")}, m);
    }
    for (const TPakRadek& r : pakSkupiny) {
        int& m = skupiny[kod(r, "Kod")];
        if (m < 0)
            continue;
        if (m == 0)
            m = int(KopirujTAbulky(db, r, QStringLiteral("Skupiny"),
                                   {{QStringLiteral("Soutez"), mistni},
                                    {QStringLiteral("KCasti"), L.VratNovyKodCasti(s, kod(r, "KCasti"))}}));
        NastavNovyKod(pak, QStringLiteral("PAKSKUP"), QStringLiteral("Soutez = ? AND Kod = ?"), {s, kod(r, "Kod")}, m);
        if (maRadky("PAKSKTYM"))
            for (const TPakRadek& st : radky(pak, "PAKSKTYM", QStringLiteral("KodSkupiny = ?"), {kod(r, "Kod")}))
                if (tym(kod(st, "KodTymu")) > 0)
                    VlozRadek(db, "INSERT OR REPLACE", QStringLiteral("SkupTymy"),
                              {QStringLiteral("KodSkupiny"), QStringLiteral("KodTymu"), QStringLiteral("Bodu")},
                              {m, tym(kod(st, "KodTymu")), hodnota(st, "Bodu")});
    }

    // Players the season refers to. Those known already are not looked at again: the
    // condition on NovyKod comes first, so the season's references are read only for the rest.
    if (!hraciNacteni_ && maRadky("PAKHRACI")) {
        for (const TPakRadek& r : radky(pak, "PAKHRACI", QStringLiteral("NovyKod > 0")))
            hraci_.insert(kod(r, "Kod"), kod(r, "NovyKod"));
        hraciNacteni_ = true;
    }
    // Works on a copy that replaces hraci_ at the very end of the method, so the shared map takes
    // over the season's players after all its writes went through.
    QHash<int, int> hraci = hraci_;
    if (maRadky("PAKHRACI")) {
        // Players are gathered from the teams of the season and from its details, since a scorer
        // may belong to a team outside it. Each condition has one placeholder and h grows with it:
        // if just PAKGOLY has rows, its three columns join the team condition, making four
        // conditions and four values.
        QStringList zdroje{QStringLiteral("KodTymu IN (SELECT KodTymu FROM PAKTYM WHERE Soutez = ?)")};
        QVariantList h{s};
        const auto pridej = [&](const char* tab, std::initializer_list<const char*> pole) {
            if (!maRadky(tab))
                return;
            for (const char* p : pole) {
                zdroje << QStringLiteral("Kod IN (SELECT %1 FROM %2 WHERE Soutez = ?)").arg(QLatin1String(p), QLatin1String(tab));
                h << s;
            }
        };
        pridej("PAKGOLY", {"Strelec", "As1", "As2"});
        pridej("PAKSEST", {"Hrac", "ZaKoho"});
        pridej("PAKVYL", {"Hrac"});
        pridej("PAKSESKO", {"Hrac"});
        for (const TPakRadek& r : radky(pak, "PAKHRACI",
                                        QStringLiteral("COALESCE(NovyKod, 0) <= 0 AND (") + zdroje.join(QStringLiteral(" OR "))
                                            + QLatin1Char(')'),
                                        h)) {
            const int pk = kod(r, "Kod");
            const int t = tym(kod(r, "KodTymu"));
            int m = najdiHrace(r, sport, t);
            if (m == 0)
                m = KopirujHraceRozpakovat(D, P, r, sport, t);
            NastavNovyKod(pak, QStringLiteral("PAKHRACI"), QStringLiteral("Kod = ?"), {pk}, m);
            hraci.insert(pk, m);
        }
        db.touch(QStringLiteral("HRACI"));
    }
    // Zero stays zero, and a player that was not brought in also becomes 0, so a detail row is
    // kept without its player rather than dropped.
    const auto hrac = [&hraci](qint64 k) { return k == 0 ? 0 : hraci.value(int(k), 0); };

    // Matches, goals, line-ups and sendings-off go through TKopieRozbal, which fits every value
    // to its column in code, as every other write of the season does: no size trigger per row.
    // Matches.
    if (!nova && !v.OmezeniDat)
        smazDetaily(QStringLiteral("Soutez = ?"), {mistni}, true);
    QHash<int, int> zapasy;  // pack match -> local, for the details written
    QSet<int> zapsaneMistni;
    {
        TKopieRozbal z(pak, db, QStringLiteral("pakZap"), QStringLiteral("Zapasy"),
                       {QStringLiteral("Datum"), QStringLiteral("Cas"), QStringLiteral("Kolo"), QStringLiteral("GoluDomaci"),
                        QStringLiteral("GoluHoste"), QStringLiteral("Prognoza"), QStringLiteral("Vysledek"),
                        QStringLiteral("Casti"), QStringLiteral("Odehrano"), QStringLiteral("PlayOff"),
                        QStringLiteral("Koment"), QStringLiteral("Det")},
                       {QStringLiteral("KodZapasu"), QStringLiteral("Soutez"), QStringLiteral("KodDom"), QStringLiteral("KodHos"),
                        QStringLiteral("Tip")},
                       {QStringLiteral("KodZapasu"), QStringLiteral("KodDom"), QStringLiteral("KodHos"), QStringLiteral("Tip")},
                       QStringLiteral("Soutez = ?"));
        z.Vyber({s});
        // Positions follow the lists above: the 12 copied columns are 0 to 11, then come KodZapasu
        // at 12, KodDom at 13, KodHos at 14 and Tip at 15. Adding or removing a copied column
        // shifts these numbers. The positions in Nastav count in the second list instead, where 0
        // is KodZapasu and 4 is Tip.
        const int fKod = z.Pole(QStringLiteral("KodZapasu")), fDom = 13, fHos = 14, fTip = 15, fDatum = 0;
        int n = 0;
        QSet<int> nechane;
        while (z.Dalsi()) {
            if (++n % 5000 == 0)
                zivy();
            const int d = tym(int(z.Int(fDom))), h = tym(int(z.Int(fHos)));
            // A match needs both teams. If either was left out, the match is not written, and its
            // details are skipped later because it has no entry in zapasy.
            if (d <= 0 || h <= 0)
                continue;
            const int pk = int(z.Int(fKod));
            // Starts without a code, so a new match gets a fresh one, which Zapis returns. A match
            // replacing a local one has its old code put in further down.
            z.NastavNull(0);
            // With NechatZapasy the pack's tips are not taken: a replaced match keeps its local
            // tip and a new one has none. Without it the pack's tip is written for both.
            QString tip = v.NechatZapasy ? QString() : z.Text(fTip);
            if (!p.MistniZapasy.isEmpty()) {
                const auto it = p.MistniZapasy.find(klicZapasu(z.Float(fDatum), d, h));
                if (it != p.MistniZapasy.end()) {
                    const int stary = it->Kod;
                    nechane.insert(stary);
                    if (p.Ponechane.contains(pk)) {
                        // The sign marks a match whose local version stays. If pack match 900
                        // corresponds to local 77, the entry is -77: zapas gives 0 for it, so no
                        // details are copied over the kept ones, while kodyZapasu_ takes the
                        // absolute value and the pack still learns 77.
                        zapasy.insert(pk, -stary);  // kept as it is: no details either
                        continue;
                    }
                    if (v.NechatZapasy)
                        tip = it->Tip;
                    // The old row must go before the new one is written under the same code. The
                    // last argument lets line-ups and odds stay if the options say so.
                    smazDetaily(QStringLiteral("KodZapasu = ?"), {stary}, false);
                    z.Nastav(0, stary);
                }
            }
            z.Nastav(1, mistni);
            z.Nastav(2, d);
            z.Nastav(3, h);
            if (tip.isEmpty())
                z.NastavNull(4);
            else
                z.NastavText(4, tip);
            const int novy = int(z.Zapis());
            zapasy.insert(pk, novy);
        }
        // The kept season's matches of the range that the pack no longer has.
        for (auto it = p.MistniZapasy.constBegin(); it != p.MistniZapasy.constEnd(); ++it)
            if (!nechane.contains(it->Kod))
                smazDetaily(QStringLiteral("KodZapasu = ?"), {it->Kod}, true);
        out_.Zapasu += z.Zapsano();
    }
    // The pack rows learn their matches' local codes when the seasons are written.
    for (auto it = zapasy.constBegin(); it != zapasy.constEnd(); ++it)
        kodyZapasu_.push_back({it.key(), std::abs(it.value())});
    const auto zapas = [&zapasy](qint64 k) { return std::max(0, zapasy.value(int(k), 0)); };

    // Goals, line-ups, sendings-off: the tables number their own rows.
    QSet<int> maSestavy;
    // Matches of the season that still have line-ups after the deletions. The pack's line-ups are
    // skipped for them, as they would otherwise stand beside the kept ones.
    if (v.NechatSestavy)
        for (int k : sloupec(db, QStringLiteral("SELECT DISTINCT Zapas FROM SESTAVY WHERE Soutez = ?"), {mistni}))
            maSestavy.insert(k);
    // Relies on the column layout of the three copies: in the pack the team directly follows the
    // match, and the target takes match, team, players and season in that order. For goals the
    // players go to 2, 3 and 4 and the season to 5; for line-ups the season goes to 4; for
    // sendings-off to 3.
    const auto detaily = [&](std::unique_ptr<TKopieRozbal> k, int zapasPole, std::initializer_list<int> hracPole,
                             bool sestavy) {
        k->PoBlocich();
        k->Vyber({s});
        const int nZap = 0, nTym = 1;
        int n = 0;
        while (k->Dalsi()) {
            if (++n % 20000 == 0)
                zivy();
            const int m = zapas(k->Int(zapasPole));
            if (m <= 0 || (sestavy && maSestavy.contains(m)))
                continue;
            k->Nastav(nZap, m);
            k->Nastav(nTym, tym(int(k->Int(zapasPole + 1))));
            int i = 2;
            for (int p : hracPole)
                k->Nastav(i++, hrac(k->Int(p)));
            k->Nastav(i, mistni);
            k->Zapis();
        }
    };
    if (maRadky("PAKGOLY")) {
        auto k = KopirujGolyRozpakovat(pak, db);
        // The position is read before the call because the copy object is moved into detaily,
        // which leaves k empty.
        const int z0 = k->Pole(QStringLiteral("Zapas"));
        detaily(std::move(k), z0, {z0 + 2, z0 + 3, z0 + 4}, false);
    }
    if (maRadky("PAKSEST")) {
        auto k = KopirujSestavyRozpakovat(pak, db);
        const int z0 = k->Pole(QStringLiteral("Zapas"));
        detaily(std::move(k), z0, {z0 + 2, z0 + 3}, true);
    }
    if (maRadky("PAKVYL")) {
        auto k = KopirujVylouceniRozpakovat(pak, db);
        const int z0 = k->Pole(QStringLiteral("KodZapasu"));
        detaily(std::move(k), z0, {z0 + 2}, false);
    }

    // Per-match rows picked through the season's pack matches.
    const QString vSezone = QStringLiteral(" IN (SELECT KodZapasu FROM pakZap WHERE Soutez = ?)");
    // Referees and delegates are translated through the codes zapisRozhodci stored; a missing one
    // is written as 0. Replacing the row lets a pack correct the referees of a match already here.
    if (maRadky("PAKRIZEN"))
        for (const TPakRadek& r : radky(pak, "PAKRIZEN", QStringLiteral("Zapas") + vSezone, {s}))
            if (zapas(kod(r, "Zapas")) > 0)
                VlozRadek(db, "INSERT OR REPLACE", QStringLiteral("RIZENO"),
                          {QStringLiteral("Zapas"), QStringLiteral("Hlavni"), QStringLiteral("Hlavni2"), QStringLiteral("Prvni"),
                           QStringLiteral("Druhy"), QStringLiteral("Znamka"), QStringLiteral("Delegat")},
                        {zapas(kod(r, "Zapas")), L.VratNovyKodRozhodciho(kod(r, "Hlavni")),
                         L.VratNovyKodRozhodciho(kod(r, "Hlavni2")), L.VratNovyKodRozhodciho(kod(r, "Prvni")),
                         L.VratNovyKodRozhodciho(kod(r, "Druhy")), hodnota(r, "Znamka"), L.VratNovyKodDelegata(kod(r, "Delegat"))});
    if (maRadky("PAKROZSI"))
        for (const TPakRadek& r : radky(pak, "PAKROZSI", QStringLiteral("Zapas") + vSezone, {s}))
            if (zapas(kod(r, "Zapas")) > 0)
                KopirujTAbulky(db, r, QStringLiteral("ROZSIR"), {{QStringLiteral("Zapas"), zapas(kod(r, "Zapas"))}});
    // Pack rating to local code, read once for the season and used by both rating tables below.
    // Rows of a rating without a local code are skipped.
    QHash<int, int> hodnoceni;
    if (maRadky("PakHodn"))
        for (const TPakRadek& r : radky(pak, "PakHodn"))
            hodnoceni.insert(kod(r, "Kod"), kod(r, "NovyKod"));
    if (maRadky("PakTabH"))
        for (const TPakRadek& r : radky(pak, "PakTabH", QStringLiteral("Zapas") + vSezone, {s}))
            if (zapas(kod(r, "Zapas")) > 0 && hodnoceni.value(kod(r, "Co")) > 0)
                KopirujTabHRozpakovat(db, r, zapas(kod(r, "Zapas")), hodnoceni.value(kod(r, "Co")), tym(kod(r, "Tym")),
                                      hrac(kod(r, "Hrac")));
    if (maRadky("PakSTabH"))
        for (const TPakRadek& r : radky(pak, "PakSTabH", QStringLiteral("Soutez = ?"), {s}))
            if (hodnoceni.value(kod(r, "Co")) > 0)
                KopirujSTabHRozpakovat(db, r, mistni, hodnoceni.value(kod(r, "Co")));

    // Odds and event numbers, bookmakers through the map.
    const auto kancl = [this](int k) {
        // A bookmaker missing from the map, or mapped to 0, keeps the pack's code.
        const auto it = v.SeznKancl.find(k);
        return it != v.SeznKancl.end() && it->second != 0 ? it->second : k;
    };
    if (maRadky("PakKursy"))
        for (const TPakRadek& r : radky(pak, "PakKursy", QStringLiteral("Kod") + vSezone, {s})) {
            const int m = zapas(kod(r, "Kod"));
            const int k = kancl(kod(r, "Kancelar"));
            if (m <= 0)
                continue;
            // With NechatKurzy the local odds win for each match and bookmaker separately: a
            // bookmaker without odds at the match is still filled in from the pack.
            if (v.NechatKurzy && cislo(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Kursy WHERE Kod = ? AND Kancelar = ?"), {m, k})) > 0)
                continue;
            db.exec(QStringLiteral("DELETE FROM Kursy WHERE Kod = ? AND Kancelar = ?"), {m, k});
            KopirujTAbulky(db, r, QStringLiteral("Kursy"), {{QStringLiteral("Kod"), m}, {QStringLiteral("Kancelar"), k}});
        }
    const auto poZapasech = [&](const char* z, const char* doT, const char* zapasPole) {
        if (!maRadky(z))
            return;
        for (const TPakRadek& r : radky(pak, z, QString::fromLatin1(zapasPole) + vSezone, {s})) {
            const int m = zapas(kod(r, zapasPole));
            if (m <= 0)
                continue;
            // The same column name is used for reading the pack row and for writing the local one,
            // so the match column must be called alike in both tables. Old rows of that match and
            // bookmaker are deleted first, and the pack's row takes their place.
            TPakRadek zm{{QString::fromLatin1(zapasPole), m}, {QStringLiteral("Kancelar"), kancl(kod(r, "Kancelar"))}};
            db.exec(QStringLiteral("DELETE FROM %1 WHERE Zapas = ? AND Kancelar = ?").arg(QLatin1String(doT)),
                    {m, zm.value(QStringLiteral("Kancelar"))});
            KopirujTAbulky(db, r, QString::fromLatin1(doT), zm);
        }
    };
    if (!v.NechatKurzy)
        poZapasech("PKursZap", "KursZap", "Zapas");
    poZapasech("PCislaUd", "CislaUd", "Zapas");
    poZapasech("PCisUd", "CisUd", "Zapas");

    // Rosters, national sides, round line-ups, pairs, placings, extra table rows, series links.
    const QString tymySezony = QStringLiteral(" IN (SELECT KodTymu FROM PAKTYM WHERE Soutez = ?)");
    if (maRadky("PAKHRALI"))
        for (const TPakRadek& r : radky(pak, "PAKHRALI", QStringLiteral("KodTymu") + tymySezony, {s}))
            if (tym(kod(r, "KodTymu")) > 0 && hrac(kod(r, "Hrac")) > 0)
                VlozRadek(db, "INSERT OR IGNORE", QStringLiteral("HRALI"),
                          {QStringLiteral("KodTymu"), QStringLiteral("Hrac"), QStringLiteral("Kdy"), QStringLiteral("DoKdy"),
                           QStringLiteral("Pozice"), QStringLiteral("Dres")},
                          {tym(kod(r, "KodTymu")), hrac(kod(r, "Hrac")), hodnota(r, "Kdy"), hodnota(r, "DoKdy"), hodnota(r, "Pozice"),
                           hodnota(r, "Dres")});
    if (maRadky("PAKREPR"))
        for (const TPakRadek& r : radky(pak, "PAKREPR", QStringLiteral("Tym") + tymySezony, {s}))
            if (tym(kod(r, "Tym")) > 0 && hrac(kod(r, "Hrac")) > 0)
                VlozRadek(db, "INSERT OR REPLACE", QStringLiteral("REPREZ"), {QStringLiteral("Hrac"), QStringLiteral("Tym"), QStringLiteral("Pozice")},
                          {hrac(kod(r, "Hrac")), tym(kod(r, "Tym")), hodnota(r, "Pozice")});
    if (maRadky("PAKSESKO"))
        for (const TPakRadek& r : radky(pak, "PAKSESKO", QStringLiteral("Soutez = ?"), {s}))
            VlozRadek(db, "INSERT OR REPLACE", QStringLiteral("SestKola"),
                      {QStringLiteral("Soutez"), QStringLiteral("Kolo"), QStringLiteral("Pozice"), QStringLiteral("Hrac"), QStringLiteral("Datum")},
                      {mistni, hodnota(r, "Kolo"), hodnota(r, "Pozice"), hrac(kod(r, "Hrac")), hodnota(r, "Datum")});
    // A pair is itself a team, and planSoutez put its two players among the season's teams as
    // well, so all three codes can be translated by the same map.
    if (maRadky("PAKCTYR"))
        for (const TPakRadek& r : radky(pak, "PAKCTYR", QStringLiteral("KodDvojky") + tymySezony, {s}))
            if (tym(kod(r, "KodDvojky")) > 0) {
                VlozRadek(db, "INSERT OR REPLACE", QStringLiteral("Ctyrhry"), {QStringLiteral("KodDvojky"), QStringLiteral("Prvni"), QStringLiteral("Druhy")},
                          {tym(kod(r, "KodDvojky")), tym(kod(r, "Prvni")), tym(kod(r, "Druhy"))});
                NastavNovyKod(pak, QStringLiteral("PAKCTYR"), QStringLiteral("KodDvojky = ?"), {kod(r, "KodDvojky")}, tym(kod(r, "KodDvojky")));
            }
    if (maRadky("PPoradi"))
        for (const TPakRadek& r : radky(pak, "PPoradi", QStringLiteral("Soutez = ?"), {s}))
            if (tym(kod(r, "KodTymu")) > 0) {
                // A placing without a stable, or with one that has no local code, is written with
                // 0. The stables were translated by zapisHodnoceniAStaje before the first season.
                const int staj = kod(r, "Staj") > 0 && maRadky("PStaje")
                                     ? cislo(pak.scalar(QStringLiteral("SELECT NovyKod FROM PStaje WHERE Kod = ?"), {kod(r, "Staj")}))
                                     : 0;
                db.exec(QStringLiteral("DELETE FROM Poradi WHERE Soutez = ? AND KodTymu = ?"), {mistni, tym(kod(r, "KodTymu"))});
                KopirujTAbulky(db, r, QStringLiteral("Poradi"),
                               {{QStringLiteral("Soutez"), mistni}, {QStringLiteral("KodTymu"), tym(kod(r, "KodTymu"))},
                                {QStringLiteral("Staj"), staj}});
            }
    if (maRadky("PNaVic"))
        for (const TPakRadek& r : radky(pak, "PNaVic", QStringLiteral("Soutez = ?"), {s}))
            if (tym(kod(r, "Tym")) > 0) {
                db.exec(QStringLiteral("DELETE FROM NaVic WHERE Soutez = ? AND Tym = ?"), {mistni, tym(kod(r, "Tym"))});
                KopirujTAbulky(db, r, QStringLiteral("NaVic"), {{QStringLiteral("Soutez"), mistni}, {QStringLiteral("Tym"), tym(kod(r, "Tym"))}});
            }
    if (maRadky("PSerialSout"))
        for (const TPakRadek& r : radky(pak, "PSerialSout", QStringLiteral("Soutez = ?"), {s})) {
            // Links are made for series that have a local code; zapisSerie gave it to the series
            // of the seasons in this run.
            const int serial = cislo(pak.scalar(QStringLiteral("SELECT NovyKod FROM PSerial WHERE Kod = ?"), {kod(r, "Kod")}));
            if (serial > 0)
                VlozRadek(db, "INSERT OR IGNORE", QStringLiteral("SerialSout"), {QStringLiteral("Kod"), QStringLiteral("Soutez")}, {serial, mistni});
        }

    // The season is computed again: its span and its table.
    db.exec(QStringLiteral("UPDATE Souteze SET SpoctenaTabulka = 0, ZapsanoPoradi = 0, "
                           "MinDatum = COALESCE((SELECT MIN(Datum) FROM Zapasy WHERE Soutez = ?), MinDatum), "
                           "MaxDatum = COALESCE((SELECT MAX(Datum) FROM Zapasy WHERE Soutez = ?), MaxDatum) "
                           "WHERE \"Kod souteze\" = ?"),
            {mistni, mistni, mistni});
    for (const char* t : {"Zapasy", "Goly", "SESTAVY", "Vylouc", "Tymy", "TYMSESK", "Souteze"})
        db.touch(QString::fromLatin1(t));
    hraci_ = hraci;
    out_.Souteze << mistni;
}


// The local codes of the written seasons' matches into the pack rows, in one pass; the code is
// the only value written, fitted here.
void Beh::zapisKodyZapasu()
{
    if (kodyZapasu_.empty())
        return;
    // In the order of the codes the index is walked once; a code met twice keeps its last match.
    std::stable_sort(kodyZapasu_.begin(), kodyZapasu_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The size triggers are off while this runs, so the value is fitted to the column here. Spust
    // therefore calls it inside the block that holds both guards.
    const zdb::ColumnSizes velikost(pak, QStringLiteral("pakZap"), {QStringLiteral("NovyKod")});
    sqlite3_stmt* st = pak.prepare(QStringLiteral("UPDATE pakZap SET NovyKod = ? WHERE KodZapasu = ?"));
    const zdb::StatementReset reset(st);
    for (const auto& [pakKod, mistni] : kodyZapasu_) {
        zdb::Value novy;
        novy.type = zdb::Value::Int;
        novy.i = mistni;
        velikost.fit(0, novy);
        novy.bind(st, 1);
        sqlite3_bind_int(st, 2, pakKod);
        // An UPDATE gives no rows, so the loop has nothing to read and just runs the statement to
        // its end.
        while (pak.stepRow(st, QStringLiteral("pakZap"))) {
        }
        // SQLite refuses new bindings on a statement that was stepped and not reset, so the reset
        // has to come before the next pass of the loop.
        sqlite3_reset(st);
    }
    kodyZapasu_.clear();
    pak.touch(QStringLiteral("pakZap"));
}

// Runs the whole job and reports through the result instead of throwing on a stop or a database
// error: Preruseno for a stop, Chyba for a failure. The check step fills the decisions, the do
// step writes them in the order of their dependence.
TVysledekRozbaleni Beh::Spust(const QList<int>& souteze, const QList<int>* zebricky)
{
    TRozbaleniZebricku zebr(D, P, *this, out_);
    // The check step: every question while nothing is written, so that a stop at any of them
    // leaves both databases as they were.
    try {
        // The order is needed: leagues and groupings come before the series and seasons that refer
        // to them, and the ladders come last because without a list of their own they are derived
        // from ligy_, which planSoutez may still extend.
        planSeskupeni(souteze);
        planLigy(souteze);
        planSerie(souteze);
        for (int s : souteze)
            planSoutez(s);
        zebr.Priprav(zebricky ? *zebricky : ZebrickyRozbalenychLig(P, ligy_));
    } catch (const Zastaveno&) {
        // A fresh result is returned, so names gathered in out_ before the stop are not reported
        // for a run that changed nothing.
        TVysledekRozbaleni nic;
        nic.Preruseno = true;
        return nic;
    }

    // The do step, in one transaction over both databases: a failure takes everything back, a
    // stop (between seasons) keeps the seasons written.
    pr.setTexts(QStringLiteral("Rozpakování soutěží"), QString(), QString(), int(sezony_.size()), 0);
    try {
        zdb::Transaction tp(pak);
        zdb::Transaction tm(db);
        try {
            ZtotozniNarodnosti(D, P);
            // Each call leaves local codes in the pack that the following ones read: sports for
            // groupings, both for leagues, leagues for series and referees. Moving one ahead of
            // what it depends on would write zeros into its references.
            zapisSporty();
            zapisSeskupeni();
            zapisLigy();
            zapisSerie();
            zapisRozhodci();
            zapisHodnoceniAStaje();
            // The seasons are written without the size triggers: every value is fitted in code.
            // Switching the triggers expires every prepared statement of the connection, so it is
            // done once for all the seasons instead of twice a season.
            int i = 0;
            bool zastaveno = false;
            {
                // The guards live just for this inner block, which covers the seasons and the
                // write-back of match codes. The ladders are written after it, outside the guards.
                const zdb::SizesCheckedInCode vKodu(db), vKoduPaku(pak);
                try {
                    for (const PlanSezony& p : std::as_const(sezony_)) {
                        zastav();
                        pr.setValues(i++);
                        zapisSoutez(p);
                    }
                } catch (const Zastaveno&) {
                    zastaveno = true;  // the seasons written are kept whole
                }
                zapisKodyZapasu();
            }
            // Thrown again after the match codes of the finished seasons were stored. This skips
            // the ladders and still reaches the commits below, with the result marked as stopped.
            if (zastaveno)
                throw Zastaveno{};
            pr.setValues(i);
            // Honours a stop that zivy noticed during the last season, after which the loop makes
            // no further test. The ladders are not begun then.
            zastav();
            zebr.Zapis(pr);
        } catch (const Zastaveno&) {
            out_.Preruseno = true;
        }
        // Reached both after a full run and after a stop, since the stop was caught just above. A
        // database error jumps past both commits.
        tm.commit();
        tp.commit();
    } catch (const zdb::DbError& e) {
        // A new result again: the seasons and matches counted in out_ were taken back and must not
        // be reported as written.
        TVysledekRozbaleni chyba;
        chyba.Chyba = e.message();
        return chyba;
    }
    return out_;
}

}  // namespace

// Brings the seasons together with the ladders of the leagues they belong to. The options come by
// value, so the run can switch to adding everything without changing the caller's. The two
// preparing calls stand outside the transactions of Spust, so a stop or failure there does not
// undo them.
TVysledekRozbaleni RozbalSouteze(TData& D, TDataPakovani& P, const QList<int>& souteze, TVolbyRozbaleni volby,
                                 IOtazkyRozbaleni& otazky, IProgress& prubeh)
{
    P.ZavriTab();
    UpravStrukturuPaku(P.Pak(), false);
    Beh b(D, P, volby, otazky, prubeh);
    return b.Spust(souteze);
}

// The same run with the ladders named by the caller. The list is used as given: an empty one is
// passed on as empty and is not replaced by the ladders of the leagues.
TVysledekRozbaleni RozbalSouteze(TData& D, TDataPakovani& P, const QList<int>& souteze, const QList<int>& zebricky,
                                 TVolbyRozbaleni volby, IOtazkyRozbaleni& otazky, IProgress& prubeh)
{
    P.ZavriTab();
    UpravStrukturuPaku(P.Pak(), false);
    return Beh(D, P, volby, otazky, prubeh).Spust(souteze, &zebricky);
}
