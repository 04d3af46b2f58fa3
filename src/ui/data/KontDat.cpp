/*
 * Looks through the tables of a sports database for rows that point to records which do not exist,
 * and on request deletes or mends them. Run() takes the checks in a fixed order, one transaction
 * each. A check loads the codes it needs into sets or maps, walks its table and reports bad rows
 * through pridej(). The order matters: a later check loads its codes after the earlier ones have
 * deleted rows, so a removed season or match takes its dependants along in the same run. The
 * window fills the switches, shows the lines as they arrive, and can ask a run to stop.
 */
#include "ui/data/KontDat.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "ui/data/VymVysl.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PushButtons.h"
#include "ui/shell/Napoveda.h"
#include "store/Nastaveni.h"
#include "store/UvodniGoly.h"
#include "store/Session.h"
#include "store/Changes.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSaveFile>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>
#include <sqlite3.h>

#include <unordered_map>
#include <unordered_set>

namespace {

const QChar Q = QLatin1Char('"');
// The digit in the two names is the number of spaces before the dashes; the words are the same.
const QString OpravenoVymazan3 = QStringLiteral("   --- Opraveno: záznam vymazán ---");
const QString OpravenoVymazan1 = QStringLiteral(" --- Opraveno: záznam vymazán ---");
const QString OpravenoKratce = QStringLiteral("Opraveno: záznam vymazán");
const QString NeplatnyZaznam = QStringLiteral("   je zadán neplatný záznam.");

using IntSet = std::unordered_set<int>;

// Runs a query of integer columns and hands every row to `fn`.
void eachRow(zdb::Database& db, const QString& sql, const std::function<void(sqlite3_stmt*)>& fn)
{
    // The column getters used by the callbacks turn SQL NULL into 0, so a NULL code reaches the
    // sets and maps as 0. The statement is reset after the last row, not finalized.
    sqlite3_stmt* st = db.prepare(sql);
    while (db.stepRow(st, sql))
        fn(st);
    sqlite3_reset(st);
}

// Collects the first column of the query; repeated codes fall together, as the checks only ask
// whether a code exists.
IntSet intSet(zdb::Database& db, const QString& sql)
{
    IntSet out;
    eachRow(db, sql, [&](sqlite3_stmt* st) { out.insert(sqlite3_column_int(st, 0)); });
    return out;
}

// Packs two codes into one key, the first in the upper 32 bits. pair(1, 2) gives 4294967298. The
// second goes through an unsigned type because a negative one would otherwise set the whole upper
// half, and pair(1, -1) would equal pair(2, -1).
qint64 pair(int a, int b) { return (static_cast<qint64>(a) << 32) | static_cast<quint32>(b); }

// Takes columns 0 and 1 in the order of the SELECT. A lookup must build its key in that same
// order: season before team, league before team.
std::unordered_set<qint64> pairSet(zdb::Database& db, const QString& sql)
{
    std::unordered_set<qint64> out;
    eachRow(db, sql, [&](sqlite3_stmt* st) {
        out.insert(pair(sqlite3_column_int(st, 0), sqlite3_column_int(st, 1)));
    });
    return out;
}

// A player, referee or assistant code of 0 or less stands for "none" (or an own goal).
bool known(const IntSet& set, int code) { return code <= 0 || set.count(code) > 0; }

}  // namespace

// What the checks look rows up in, read once per check (an earlier check may have deleted).
struct TIntegrityCheck::Lookups {
    // Both structs hold just the columns that the checks compare. A code that is missing from the
    // map means that the season or match does not exist.
    struct Sezona { int liga = 0; int sport = 0; };
    struct Zapas { int soutez = 0, dom = 0, hos = 0; };
    std::unordered_map<int, Sezona> sezony;
    std::unordered_map<int, Zapas> zapasy;

    // The key is the season's code. The getters go by position, so the column list and the order
    // of the struct's fields must change together.
    static std::unordered_map<int, Sezona> nactiSezony(zdb::Database& db)
    {
        std::unordered_map<int, Sezona> out;
        eachRow(db, QStringLiteral("SELECT \"Kod souteze\", Liga, KodSport FROM Souteze"), [&](sqlite3_stmt* st) {
            out[sqlite3_column_int(st, 0)] = {sqlite3_column_int(st, 1), sqlite3_column_int(st, 2)};
        });
        return out;
    }
    // Matches come through ForEachMatchRow and not through a SELECT of its own. The column list
    // handed over fixes the positions 0 to 3 read in the callback.
    static std::unordered_map<int, Zapas> nactiZapasy(zdb::Database& db)
    {
        std::unordered_map<int, Zapas> out;
        ForEachMatchRow(db, QStringLiteral("KodZapasu, Soutez, KodDom, KodHos"), [&](sqlite3_stmt* st) {
            out[sqlite3_column_int(st, 0)] = {sqlite3_column_int(st, 1), sqlite3_column_int(st, 2), sqlite3_column_int(st, 3)};
        });
        return out;
    }
};

// The position in this list is the number of the check. It has to agree with NazvySouboru(), with
// the method table in Run() and with Zapnuto, since the window copies the tick of row i to
// Zapnuto[i]. A new check needs an entry at the same place in each of them, and a higher
// PocetKontrol.
const QStringList& TIntegrityCheck::NazvyKontrol()
{
    static const QStringList n{
        QStringLiteral("Lista rozgrywek"), QStringLiteral("Zespoły zestawienia"), QStringLiteral("Zespoły lig"),
        QStringLiteral("Zespoły rozgrywek"), QStringLiteral("Spotkania"), QStringLiteral("Strzelcy bramek"),
        QStringLiteral("Składy graczy"), QStringLiteral("Kara"), QStringLiteral("Sędzia"),
        QStringLiteral("Deble"), QStringLiteral("Drabinki"), QStringLiteral("Zespoły grup"),
        QStringLiteral("Następne dane"), QStringLiteral("Składy drużyn")};
    return n;
}

// Names for the heading line of each check, in the same order as NazvyKontrol(). They are text for
// the report; the checks open their tables under names of their own.
const QStringList& TIntegrityCheck::NazvySouboru()
{
    static const QStringList n{
        QStringLiteral("Souteze.DB"), QStringLiteral("TymSesk.DB"), QStringLiteral("TymyLig.DB"),
        QStringLiteral("Tymy.DB"), QStringLiteral("Zapasy.DB"), QStringLiteral("Goly.DB"),
        QStringLiteral("Sestavy.DB"), QStringLiteral("Vylouc.DB"), QStringLiteral("Rizeno.DB"),
        QStringLiteral("Ctyrhry.DB"), QStringLiteral("Zebricek.DB"), QStringLiteral("SkupTymy.DB"),
        QStringLiteral("Rozsir.DB"), QStringLiteral("Hrali.DB")};
    return n;
}

// Written when an exception ends a check, and also where k1TymSesk and k9Ctyrhry catch a failed
// repair themselves and carry on with the walk.
const QString TIntegrityCheck::FatalniRadek = QStringLiteral(
    " --- NELZE POKRAČOVAT - soubor je zřejmě fyzicky poškozen - spusťte obnovu souborů ---");

// A new object runs every check unless the caller switches some off.
TIntegrityCheck::TIntegrityCheck(TData& data) : data_(data)
{
    Zapnuto.fill(true);
}

// The one way into the report: the line is kept in Hlaseni and also handed to OnLine when a
// listener is set, so the list on the screen and the stored report stay in step.
void TIntegrityCheck::pridej(const QString& line)
{
    Hlaseni << line;
    if (OnLine)
        OnLine(line);
}

// The line appears at once, but the check in progress is not cut short. Run() looks at the flag
// before it starts the next check, and k4Zapasy looks at it before its second table.
void TIntegrityCheck::Zastav()
{
    pridej(QStringLiteral("Kontrola přerušena"));
    Stopka = true;
}

// Closes one check: adds its counts to the totals of the run and writes the result. With 3 and 0
// there is the error line, with 0 and 2 just the warning line, and " OK" needs both counts passed
// in to be zero. The empty line sets the checks apart.
void TIntegrityCheck::souhrn(int chyb, int varovani)
{
    CChyb += chyb;
    CVarovani += varovani;
    if (chyb > 0)
        pridej(QStringLiteral("Bylo nalezeno  %1 chyb.").arg(chyb));
    else if (varovani == 0)
        pridej(QStringLiteral(" OK"));
    if (varovani > 0)
        pridej(QStringLiteral("Bylo zobrazeno  %1  varování.").arg(varovani));
    pridej(QString());
}

// Frames one check with its heading and summary. E and W are declared outside the try block, so
// that errors found before an exception still reach the summary: a check that fails after two bad
// rows reports the fatal line and then 2 errors.
void TIntegrityCheck::kontrola(int i, const std::function<void(int&, int&)>& telo)
{
    pridej(QStringLiteral("---------- Kontrola souboru ") + NazvySouboru()[i] + QStringLiteral(" ----------"));
    int E = 0, W = 0;
    try {
        telo(E, W);
    } catch (const std::exception&) {
        // A row that cannot be read ends this check; the run goes on.
        pridej(FatalniRadek);
    }
    souhrn(E, W);
}

// Walks the whole table and calls `kolo` once for each row. `kolo` must return true exactly when
// it removed the current row: a wrong false would skip the row that moved up, a wrong true would
// stay on the same row for ever. Progress is sent on rows 1, 1001, 2001 and so on, against the row
// count taken before any deletion.
void TIntegrityCheck::projdi(zdb::Table& t, const std::function<bool()>& kolo)
{
    const int pocet = t.recordCount();
    int n = 0;
    t.first();
    while (!t.eof()) {
        ++n;
        if (n % 1000 == 1 && OnProgress)
            OnProgress(n, pocet);
        // After a deletion the following row is current: it gets a round of its own.
        if (!kolo())
            t.next();
    }
}

// Its result is true so that a round can end with `return smaz(...)` and tell projdi() not to step
// on. The line is written after the removal, so a deletion that throws is never reported as done.
// With `pocitat` false the removal stays out of COpr, for rows that were not counted as errors.
bool TIntegrityCheck::smaz(zdb::Table& t, const QString& radek, bool pocitat)
{
    t.remove();
    if (pocitat)
        ++COpr;
    pridej(radek);
    return true;
}

// Counters, report and stop flag start afresh, so one object can be run again. Duplicates are
// cleared before the first check, and just in a repair run, so that a plain check leaves the data
// alone.
void TIntegrityCheck::Run()
{
    CChyb = CVarovani = COpr = 0;
    Hlaseni.clear();
    Stopka = false;
    zdb::Database& db = data_.DBZon;
    if (Opravovat) {
        data_.SkoukniDupl();
        smazDuplicitniMapovani();
    }
    using K = void (TIntegrityCheck::*)(int&, int&);
    // Pointers to the check methods; the index is the same as in Zapnuto and in both name lists.
    static const K kontroly[PocetKontrol] = {
        &TIntegrityCheck::k0Souteze, &TIntegrityCheck::k1TymSesk,   &TIntegrityCheck::k2TymyLig,
        &TIntegrityCheck::k3Tymy,    &TIntegrityCheck::k4Zapasy,    &TIntegrityCheck::k5Goly,
        &TIntegrityCheck::k6Sestavy, &TIntegrityCheck::k7Vylouc,    &TIntegrityCheck::k8Rizeno,
        &TIntegrityCheck::k9Ctyrhry, &TIntegrityCheck::k10Zebricek, &TIntegrityCheck::k11SkupTymy,
        &TIntegrityCheck::k12Rozsir, &TIntegrityCheck::k13Hrali};
    for (int i = 0; i < PocetKontrol; ++i) {
        // After a stop the loop still counts to its end but starts nothing more, so the totals
        // below are written for an interrupted run as well.
        if (!Zapnuto[i] || Stopka)
            continue;
        // Each check's repairs stand on their own: a stop or a failure keeps what was done.
        zdb::Transaction tx(db);
        // kontrola() catches a std::exception from the check, so the commit that follows is also
        // reached when the check broke off halfway.
        kontrola(i, [&](int& E, int& W) { (this->*kontroly[i])(E, W); });
        tx.commit();
    }
    // Repairing holds for one run. Calling Run() again without setting the flag only reports.
    Opravovat = false;
    pridej(QString());
    if (CChyb > 0)
        pridej(QStringLiteral("Bylo nalezeno %1 chyb.").arg(CChyb));
    else
        pridej(QStringLiteral("Nebyla nalezena žádná chyba"));
    if (COpr > 0 && CChyb > 0)
        pridej(QStringLiteral("Z toho jich bylo celkem %1 opraveno.").arg(COpr));
    if (CVarovani > 0)
        pridej(QStringLiteral("Bylo zobrazeno %1 varování").arg(CVarovani));
}

// Removes repeated mappings from Rozp. The rows are read sorted, so those with equal Co, Kod and
// Sout stand next to each other, and each is compared with the one before. The first of a group,
// with the lowest PakKod, stays. Of (1, 5, 7, 10) and (1, 5, 7, 12) the second is noted as (1, 12)
// and deleted.
void TIntegrityCheck::smazDuplicitniMapovani()
{
    // Silent: any failure ends this step.
    try {
        zdb::Database& db = data_.DBZon;
        std::vector<std::pair<int, int>> pryc;  // Co, PakKod
        int co = -1, kod = -1, sout = -1;
        eachRow(db, QStringLiteral("SELECT Co, Kod, Sout, PakKod FROM Rozp ORDER BY Co, Kod, Sout, PakKod"),
                [&](sqlite3_stmt* st) {
                    const int c = sqlite3_column_int(st, 0), k = sqlite3_column_int(st, 1),
                              s = sqlite3_column_int(st, 2);
                    if (c == co && k == kod && s == sout)
                        pryc.emplace_back(c, sqlite3_column_int(st, 3));
                    co = c;
                    kod = k;
                    sout = s;
                });
        // The deletions start after the reading has finished, so the table does not change under
        // the open query. They go in one transaction: a failure halfway does not leave part of
        // them committed.
        zdb::Transaction tx(db);
        for (const auto& [c, p] : pryc)
            db.exec(QStringLiteral("DELETE FROM Rozp WHERE Co = ? AND PakKod = ?"), {c, p});
        tx.commit();
    } catch (const std::exception&) {
    }
}

// ---- 0: seasons -------------------------------------------------------------------------------

void TIntegrityCheck::k0Souteze(int& E, int&)
{
    // Each season must belong to an existing league. In a repair run a season without a name is
    // deleted, while one with a name is kept and the user is told to create the league, because
    // deleting it would take away data that can still be saved.
    zdb::Database& db = data_.DBZon;
    const IntSet ligy = intSet(db, QStringLiteral("SELECT \"Kod ligy\" FROM LIGY"));
    zdb::Table t(&db, QStringLiteral("Souteze"));
    t.open();
    zdb::Field& liga = t.field(QStringLiteral("Liga"));
    zdb::Field& nazev = t.field(QStringLiteral("Nazev"));
    projdi(t, [&] {
        if (ligy.count(liga.asInt()))
            return false;
        ++E;
        pridej(QStringLiteral("   Soutěž ") + Q + nazev.asString() + Q + QStringLiteral(" je přiřazena k neexistující lize."));
        if (!Opravovat)
            return false;
        if (nazev.asString().trimmed().isEmpty())
            return smaz(t, QStringLiteral("   --- Opraveno - smazáno ---"));
        // No league can be told for a season whose league is gone.
        pridej(QStringLiteral("   --- Chybu nelze odstranit. Je třeba vytvořit ligu se stejným sportem a souborem jako u původní ligy ---"));
        return false;
    });
}

// ---- 1: team register -------------------------------------------------------------------------

void TIntegrityCheck::k1TymSesk(int& E, int&)
{
    zdb::Database& db = data_.DBZon;
    // Phase 1: doubles groupings whose teams have no pair row.
    const IntSet dvojice = intSet(db, QStringLiteral("SELECT KodDvojky FROM Ctyrhry"));
    // The grouping codes are gathered first, and the teams of each are then read by a query of
    // their own. A team is in order here when its code is also the code of a pair in Ctyrhry.
    std::vector<int> seskupeniCtyrher;
    eachRow(db, QStringLiteral("SELECT \"Kod seskupeni\" FROM SESKUPEN WHERE Ctyrhry <> 0 ORDER BY \"Kod seskupeni\""),
            [&](sqlite3_stmt* st) { seskupeniCtyrher.push_back(sqlite3_column_int(st, 0)); });
    for (int s : seskupeniCtyrher) {
        zdb::Query q(&db);
        q.setSql(QStringLiteral("SELECT Kod, TYM FROM TYMSESK WHERE Seskupeni = ? ORDER BY Seskupeni, Kod"));
        q.setParams({s});
        q.open();
        for (; !q.eof(); q.next()) {
            if (dvojice.count(q.field(QStringLiteral("Kod")).asInt()))
                continue;
            ++CVarovani;
            pridej(QStringLiteral("   Tým ") + Q + q.field(QStringLiteral("TYM")).asString() + Q
                   + QStringLiteral(" nemá záznam ve čtyřhrách."));
            if (Opravovat) {
                pridej(QStringLiteral("   Toto nelze automaticky opravit. Nejde o chybu, jen o varování."));
                pridej(QStringLiteral("   - Zkuste záznam o dvojici vymazat v okně Zadání / Týmy."));
            }
        }
    }
    // Phase 2: teams in a grouping that does not exist.
    const IntSet seskupeni = intSet(db, QStringLiteral("SELECT \"Kod seskupeni\" FROM SESKUPEN"));
    zdb::Table t(&db, QStringLiteral("TYMSESK"));
    t.open();
    zdb::Field& ses = t.field(QStringLiteral("Seskupeni"));
    zdb::Field& tym = t.field(QStringLiteral("TYM"));
    zdb::Field& kod = t.field(QStringLiteral("Kod"));
    projdi(t, [&] {
        // The code -2 is accepted although SESKUPEN need not have a row for it. Dropping this
        // exception would report those teams and, in a repair run, move them to another grouping.
        const int s = ses.asInt();
        if (s == -2 || seskupeni.count(s))
            return false;
        ++E;
        pridej(QStringLiteral("   Tým ") + Q + tym.asString() + Q + QStringLiteral(" je přiřazen do neexistujícího seskupení."));
        if (!Opravovat)
            return false;
        // A nameless team has nothing worth keeping and is deleted. One with a name is moved below
        // to the existing grouping with the lowest code.
        if (tym.asString().isEmpty())
            return smaz(t, OpravenoVymazan3);
        try {
            zdb::Query prvni(&db);
            prvni.setSql(QStringLiteral("SELECT \"Kod seskupeni\", Nazev FROM SESKUPEN ORDER BY \"Kod seskupeni\" LIMIT 1"));
            prvni.open();
            // With no grouping at all there is nowhere to put the team. The exception leads to the
            // handler below, which writes the fatal line and leaves the row as it was.
            if (prvni.eof())
                throw zdb::DbError(zdb::DbError::General, QStringLiteral("SESKUPEN"));
            // COpr goes up after post() has succeeded, so a failed move is not counted as a
            // repair.
            t.edit();
            ses.setInt(prvni.field(QStringLiteral("Kod seskupeni")).asInt());
            t.post();
            pridej(QStringLiteral("   --- Opraveno: tým byl zařazen do seskupení ") + Q
                   + prvni.field(QStringLiteral("Nazev")).asString() + Q);
            pridej(QStringLiteral("   - jestliže to není správné seskupení, vytvořte tým v požadovaném seskupení a tento s ním ztotožněte."));
            ++COpr;
        } catch (const std::exception&) {
            // An edit left open by the failure has to be dropped before projdi() moves to the next
            // row.
            if (t.editing())
                t.cancel();
            pridej(FatalniRadek);
        }
        return false;
    });
    // Phase 3: two rows of one grouping with one code.
    int posledniSes = -1, posledniKod = -1;
    // Each row is compared with the last one kept, so duplicates are found when they follow each
    // other in the order of the walk. The remembered row is not replaced by a duplicate: with
    // three equal rows the second and the third are both measured against the first, and the first
    // is the one that stays.
    QString posledniTym;
    projdi(t, [&] {
        if (ses.asInt() == posledniSes && kod.asInt() == posledniKod) {
            ++E;
            const QString zprava = QStringLiteral("  V seskupení ") + GroupingName(Ses(), posledniSes)
                                   + QStringLiteral(" mají týmy ") + posledniTym + QStringLiteral(" a ")
                                   + tym.asString() + QStringLiteral(" duplicitní kód.");
            if (!Opravovat) {
                pridej(zprava);
                return false;
            }
            // The message is put together before the call because tym belongs to the current row,
            // and smaz() moves the table on.
            return smaz(t, zprava + QStringLiteral(" Název ") + tym.asString() + QStringLiteral(" byl proto odstraněn."));
        }
        posledniSes = ses.asInt();
        posledniKod = kod.asInt();
        posledniTym = tym.asString();
        return false;
    });
}

// ---- 2: teams of leagues ----------------------------------------------------------------------

void TIntegrityCheck::k2TymyLig(int& E, int& W)
{
    zdb::Database& db = data_.DBZon;
    const IntSet registr = intSet(db, QStringLiteral("SELECT Kod FROM TYMSESK"));
    // Teams used in any season, whatever its league. It serves the warning about superfluous rows,
    // not the test for errors.
    const IntSet veSoutezich = intSet(db, QStringLiteral("SELECT DISTINCT KodTymu FROM Tymy"));
    std::unordered_map<int, int> seskupeniLigy;
    eachRow(db, QStringLiteral("SELECT \"Kod ligy\", Seskupeni FROM LIGY"), [&](sqlite3_stmt* st) {
        seskupeniLigy[sqlite3_column_int(st, 0)] = sqlite3_column_int(st, 1);
    });
    zdb::Table t(&db, QStringLiteral("TymyLig"));
    t.open();
    zdb::Field& liga = t.field(QStringLiteral("KodLigy"));
    zdb::Field& tym = t.field(QStringLiteral("KodTymu"));
    projdi(t, [&] {
        // Three tests by the league's code: 1 to 29999 needs a registered team, anything below
        // 30000 should have its team in some season, and 0 or less is invalid. Without repair a
        // row can fail more than one: league 12 with a team that is neither registered nor used
        // gives an error and a warning. With repair the first failed test deletes the row and ends
        // its round.
        const int L = liga.asInt(), T = tym.asInt();
        if (L >= 1 && L <= 29999 && !registr.count(T)) {
            ++E;
            // The grouping the league takes its teams from.
            const auto s = seskupeniLigy.find(L);
            pridej(QStringLiteral("   V lize ") + Q + LeagueName(Ses(), L) + Q + QStringLiteral(" je tým s kódem ")
                   + QString::number(T) + QStringLiteral(". Není ale v seskupení ") + Q
                   + (s == seskupeniLigy.end() ? QString() : GroupingName(Ses(), s->second)) + Q + QStringLiteral("."));
            if (Opravovat)
                return smaz(t, OpravenoVymazan3);
        }
        if (L < 30000 && !veSoutezich.count(T)) {
            ++W;
            pridej(QStringLiteral("Tým s kódem ") + Q + QString::number(T) + Q
                   + QStringLiteral(" nemusí být zapsán v souboru TymyLig."));
            // A superfluous row is a warning, so its removal is not added to the repaired errors.
            if (Opravovat)
                return smaz(t, OpravenoVymazan3, false);
        }
        if (L <= 0) {
            ++E;
            if (Opravovat)
                return smaz(t, OpravenoKratce);
            pridej(QStringLiteral("   V souboru TymyLig.DB je tým s kódem ") + QString::number(T)
                   + QStringLiteral(" přiřazen k lize s neplatným kódem ") + QString::number(L) + QStringLiteral("."));
        }
        return false;
    });
}

// ---- 3: teams of seasons ----------------------------------------------------------------------

void TIntegrityCheck::k3Tymy(int& E, int&)
{
    zdb::Database& db = data_.DBZon;
    const auto sezony = Lookups::nactiSezony(db);
    const IntSet registr = intSet(db, QStringLiteral("SELECT Kod FROM TYMSESK"));
    // Not constant, because the walk adds each missing pair once it has dealt with it. A team that
    // plays three seasons of one league is therefore inserted, or counted as missing, once and not
    // three times.
    auto tymyLig = pairSet(db, QStringLiteral("SELECT KodLigy, KodTymu FROM TymyLig"));
    zdb::Table t(&db, QStringLiteral("Tymy"));
    t.open();
    zdb::Field& soutez = t.field(QStringLiteral("Soutez"));
    zdb::Field& tym = t.field(QStringLiteral("KodTymu"));
    int chybiVazeb = 0;
    bool pripojeni = false;
    const int pocet = t.recordCount();
    int n = 0;
    t.first();
    // The loop is written out instead of using projdi() because it ends early, at the first row
    // whose season code is 999999100 or more. Rows behind that one are not looked at, so the check
    // relies on the table being walked by ascending season.
    while (!t.eof() && soutez.asInt() < 999999100) {
        ++n;
        if (n % 1000 == 1 && OnProgress)
            OnProgress(n, pocet);
        const int S = soutez.asInt(), T = tym.asInt();
        // Set once the row is gone. From then on the fields show the following row, so the later
        // tests have to be skipped; S and T still hold the old values.
        bool smazano = false;
        const auto sezona = sezony.find(S);
        if (sezona == sezony.end()) {
            ++E;
            pridej(QStringLiteral("   V souboru TYMY.DB je zapsána položka k neplatné soutěži."));
            if (Opravovat)
                smazano = smaz(t, OpravenoVymazan3);
        }
        if (!smazano && !registr.count(T)) {
            ++E;
            pridej(QStringLiteral("   V soutěži ") + Q + CompetitionName(Ses(), S) + Q + QStringLiteral(" je tým s kódem ") + Q
                   + QString::number(T) + Q
                   + QStringLiteral(". Není ale v seznamu týmů. Tuto chybu nelze odstanit jinak než smazáním záznamu."));
            if (Opravovat)
                smazano = smaz(t, OpravenoVymazan3);
        } else if (!smazano && sezona != sezony.end() && !tymyLig.count(pair(sezona->second.liga, T))) {
            // The link between league and team can be rebuilt from the season, so it is inserted
            // and nothing is deleted. This is reached for registered teams in existing seasons, as
            // the other cases are handled above.
            if (Opravovat) {
                try {
                    db.exec(QStringLiteral("INSERT INTO TymyLig (KodLigy, KodTymu) VALUES (?, ?)"),
                            {sezona->second.liga, T});
                    pripojeni = true;
                } catch (const std::exception&) {
                    pridej(QStringLiteral("   Chybu nelze opravit ! Soubor TYMYLIG je zřejmě fyzicky poškozen. Spusťte Kontrolu + obnovu."));
                }
            } else {
                ++chybiVazeb;
            }
            // Remembered after a failed insert too, so that the same pair does not bring the same
            // message again.
            tymyLig.insert(pair(sezona->second.liga, T));
        }
        if (!smazano && T <= 0) {
            ++E;
            if (Opravovat)
                smazano = smaz(t, OpravenoKratce);
            else
                pridej(QStringLiteral("   V soutěži ") + Q + CompetitionName(Ses(), S) + Q
                       + QStringLiteral(" je zapsán tým s neplatným kódem ") + QString::number(T) + QStringLiteral("."));
        }
        if (!smazano)
            t.next();
    }
    // All missing links together count as one error, and as one repair when at least one was
    // inserted. Forty missing links in a plain check give one line with the number 40 and raise E
    // by 1.
    if (pripojeni) {
        ++E;
        ++COpr;
        pridej(QStringLiteral(" --- Opraveny chyby v propojení souborů TYMY a TYMYLIG ---"));
    } else if (chybiVazeb > 0) {
        ++E;
        pridej(QStringLiteral("   V souboru TYMYLIG chybí ") + QString::number(chybiVazeb)
               + QStringLiteral(" propojení týmů soutěží s ligou."));
    }
}

// ---- 4: matches -------------------------------------------------------------------------------

void TIntegrityCheck::zapasyTabulky(const QString& tabulka, bool tenisova, int& E)
{
    // Checks one table of matches; k4Zapasy calls it for the ordinary table and, in tennis mode,
    // for the tennis one. A match needs an existing season, and both its teams must be entered in
    // that season.
    zdb::Database& db = data_.DBZon;
    const auto sezony = Lookups::nactiSezony(db);
    const auto tymy = pairSet(db, QStringLiteral("SELECT Soutez, KodTymu FROM Tymy"));
    zdb::Table t(&db, tabulka);
    t.open();
    zdb::Field& kod = t.field(QStringLiteral("KodZapasu"));
    zdb::Field& soutez = t.field(QStringLiteral("Soutez"));
    zdb::Field& datum = t.field(QStringLiteral("Datum"));
    zdb::Field& dom = t.field(QStringLiteral("KodDom"));
    zdb::Field& hos = t.field(QStringLiteral("KodHos"));
    // The match code is read first and the dependent rows go before the match itself: after smaz()
    // the table stands on the next match, and its code would be used instead.
    auto smazZapas = [&](const QString& radek, bool pocitat) {
        // A match goes with everything that hangs on it.
        const int z = kod.asInt();
        DeleteMatchLineups(Ses(), z, -1);
        DeleteMatchOfficials(Ses(), z);
        DeleteMatchExclusions(Ses(), z);
        VYmazStrelce(Ses(), z);
        VymazRozsir(Ses(), z);
        return smaz(t, radek, pocitat);
    };
    projdi(t, [&] {
        const int S = soutez.asInt();
        // The date goes into the message because the season and a code alone would not let the
        // user find the match.
        const QString kdy = QStringLiteral(" (datum:") + ztext::formatDate(datum.asFloat()) + QStringLiteral(")");
        const auto sezona = sezony.find(S);
        if (sezona == sezony.end()) {
            ++E;
            pridej(QStringLiteral("   V souboru se zápasy je zapsána neexistující soutěž s kódem ") + Q
                   + QString::number(S) + Q + kdy);
            return Opravovat && smazZapas(OpravenoVymazan3, true);
        }
        // Such a row does not raise E, and its removal is not counted as a repair. The line shows
        // just the date and the season's code.
        if (tenisova && sezona->second.sport != 303 && sezona->second.sport != 306) {
            // Not a tennis match: reported, and gone only in a repair run.
            const QString radek = QStringLiteral("  ") + ztext::formatDate(datum.asFloat()) + QLatin1Char(' ')
                                  + QString::number(S);
            if (Opravovat)
                return smazZapas(radek, false);
            pridej(radek);
            return false;
        }
        // Without repair both teams are tested, so a match with two unknown teams gives two
        // errors. With repair the first unknown team deletes the match, and the return keeps the
        // second test from reading the next row.
        for (zdb::Field* f : {&dom, &hos}) {
            if (tymy.count(pair(S, f->asInt())))
                continue;
            ++E;
            pridej(QStringLiteral("   V zápasech soutěže ") + Q + CompetitionName(Ses(), S) + Q
                   + QStringLiteral(" je zadán neznámý tým s kódem ") + Q + QString::number(f->asInt()) + Q + kdy);
            if (Opravovat)
                return smazZapas(OpravenoVymazan3, true);
        }
        return false;
    });
}

void TIntegrityCheck::k4Zapasy(int& E, int&)
{
    zapasyTabulky(QStringLiteral("Zapasy"), false, E);
    // The tennis table is checked under the same number and shares its E. A stop asked for during
    // the first table is honoured here, before the second is begun.
    if (!TennisTableMode(Ses()) || Stopka)
        return;
    pridej(QStringLiteral("---------- Kontrola souboru ZapasT.DB ----------"));
    // A missing table is noted and skipped without an error; opening it blindly could end the
    // whole check with the fatal line.
    if (!data_.DBZon.tableExists(QStringLiteral("ZapasT"))) {
        pridej(QStringLiteral("   Soubor ZapasT.DB nebyl nalezen, kontrola tenisových zápasů se přeskakuje."));
        return;
    }
    zapasyTabulky(QStringLiteral("ZapasT"), true, E);
}

// ---- 5 to 8: rows of matches ----------------------------------------------------------------

void TIntegrityCheck::k5Goly(int& E, int&)
{
    zdb::Database& db = data_.DBZon;
    const auto zapasy = Lookups::nactiZapasy(db);
    const IntSet hraci = intSet(db, QStringLiteral("SELECT Kod FROM HRACI"));
    zdb::Table t(&db, QStringLiteral("Goly"));
    t.open();
    zdb::Field& zapas = t.field(QStringLiteral("Zapas"));
    zdb::Field& tym = t.field(QStringLiteral("Tym"));
    zdb::Field& strelec = t.field(QStringLiteral("Strelec"));
    zdb::Field& as1 = t.field(QStringLiteral("As1"));
    zdb::Field& as2 = t.field(QStringLiteral("As2"));
    projdi(t, [&] {
        const auto z = zapasy.find(zapas.asInt());
        // The team of a goal must also be one of the two in its match, not just any registered
        // team. Below this block z is known to be valid and can be used for the season's name.
        if (z == zapasy.end() || (tym.asInt() != z->second.dom && tym.asInt() != z->second.hos)) {
            ++E;
            pridej(QStringLiteral("   Je zadán údaj o střelcích k neexistujícímu zápasu."));
            return Opravovat && smaz(t, OpravenoVymazan3);
        }
        // known() lets every code up to 0 pass, but a goal must have a scorer, so 0 is refused
        // here. A scorer of -5 passes, 0 does not, and 12 passes if it is in HRACI. For the two
        // assistants 0 is fine.
        const bool strelecOK = strelec.asInt() != 0 && known(hraci, strelec.asInt());
        if (strelecOK && known(hraci, as1.asInt()) && known(hraci, as2.asInt()))
            return false;
        ++E;
        pridej(QStringLiteral("   V soutěži ") + Q + CompetitionName(Ses(), z->second.soutez) + Q
               + QStringLiteral(" je zadán neplatný střelec / asistent branky."));
        if (!Opravovat)
            return false;
        // A goal without a valid scorer is worth nothing and goes. If just an assistant is
        // unknown, the goal stays and that assistant becomes 0, the code for none.
        if (!strelecOK)
            return smaz(t, OpravenoVymazan3);
        t.edit();
        for (zdb::Field* a : {&as1, &as2}) {
            if (!known(hraci, a->asInt())) {
                a->setInt(0);
                ++COpr;
            }
        }
        t.post();
        return false;
    });
}

// Follows the pattern of k5Goly: the row needs an existing match and one of its teams. An unknown
// player costs the row, while an unknown code in ZaKoho is set to 0. Unlike a scorer, a player
// code of 0 is accepted.
void TIntegrityCheck::k6Sestavy(int& E, int&)
{
    zdb::Database& db = data_.DBZon;
    const auto zapasy = Lookups::nactiZapasy(db);
    const IntSet hraci = intSet(db, QStringLiteral("SELECT Kod FROM HRACI"));
    zdb::Table t(&db, QStringLiteral("SESTAVY"));
    t.open();
    zdb::Field& zapas = t.field(QStringLiteral("Zapas"));
    zdb::Field& tym = t.field(QStringLiteral("Tym"));
    zdb::Field& hrac = t.field(QStringLiteral("Hrac"));
    zdb::Field& zaKoho = t.field(QStringLiteral("ZaKoho"));
    projdi(t, [&] {
        const auto z = zapasy.find(zapas.asInt());
        if (z == zapasy.end() || (tym.asInt() != z->second.dom && tym.asInt() != z->second.hos)) {
            ++E;
            pridej(QStringLiteral("   Je zadán údaj o sestavách k neexistujícímu zápasu."));
            return Opravovat && smaz(t, OpravenoVymazan3);
        }
        const bool hracOK = known(hraci, hrac.asInt());
        if (hracOK && known(hraci, zaKoho.asInt()))
            return false;
        ++E;
        pridej(QStringLiteral("   V soutěži ") + Q + CompetitionName(Ses(), z->second.soutez) + Q
               + QStringLiteral(" je zadán neplatný hráč. (kód ")
               + QString::number(hracOK ? zaKoho.asInt() : hrac.asInt()) + QStringLiteral(")."));
        if (!Opravovat)
            return false;
        if (!hracOK)
            return smaz(t, OpravenoVymazan3);
        t.edit();
        // No further test is needed: the player is valid at this point, so ZaKoho must have been
        // the unknown code.
        zaKoho.setInt(0);
        t.post();
        ++COpr;
        return false;
    });
}

// Only the match is looked up; the other columns of the row are not examined.
void TIntegrityCheck::k7Vylouc(int& E, int&)
{
    zdb::Database& db = data_.DBZon;
    const auto zapasy = Lookups::nactiZapasy(db);
    zdb::Table t(&db, QStringLiteral("Vylouc"));
    t.open();
    zdb::Field& zapas = t.field(QStringLiteral("KodZapasu"));
    projdi(t, [&] {
        if (zapasy.count(zapas.asInt()))
            return false;
        ++E;
        pridej(QStringLiteral("   Je zadán údaj o vyloučeních k neexistujícímu zápasu."));
        return Opravovat && smaz(t, OpravenoVymazan3);
    });
}

// The code in Hlavni decides about the row: if it is unknown, the row is deleted. The other three
// are optional, and those that are unknown are set to 0 one by one. A code of 0 counts as valid in
// all four.
void TIntegrityCheck::k8Rizeno(int& E, int&)
{
    zdb::Database& db = data_.DBZon;
    const auto zapasy = Lookups::nactiZapasy(db);
    const IntSet rozhodci = intSet(db, QStringLiteral("SELECT Kod FROM ROZHODCI"));
    zdb::Table t(&db, QStringLiteral("RIZENO"));
    t.open();
    zdb::Field& zapas = t.field(QStringLiteral("Zapas"));
    zdb::Field& hlavni = t.field(QStringLiteral("Hlavni"));
    zdb::Field& hlavni2 = t.field(QStringLiteral("Hlavni2"));
    zdb::Field& prvni = t.field(QStringLiteral("Prvni"));
    zdb::Field& druhy = t.field(QStringLiteral("Druhy"));
    projdi(t, [&] {
        const auto z = zapasy.find(zapas.asInt());
        if (z == zapasy.end()) {
            ++E;
            pridej(QStringLiteral("   Je zadán údaj o rozhodčích k neexistujícímu zápasu."));
            return Opravovat && smaz(t, OpravenoVymazan3);
        }
        const bool hlavniOK = known(rozhodci, hlavni.asInt());
        if (hlavniOK && known(rozhodci, hlavni2.asInt()) && known(rozhodci, prvni.asInt())
            && known(rozhodci, druhy.asInt()))
            return false;
        ++E;
        pridej(QStringLiteral("   V soutěži ") + Q + CompetitionName(Ses(), z->second.soutez) + Q
               + QStringLiteral(" je zadán neplatný záznam."));
        if (!Opravovat)
            return false;
        if (!hlavniOK)
            return smaz(t, OpravenoVymazan3);
        t.edit();
        for (zdb::Field* f : {&hlavni2, &prvni, &druhy}) {
            if (!known(rozhodci, f->asInt())) {
                f->setInt(0);
                ++COpr;
            }
        }
        t.post();
        return false;
    });
}

// ---- 9 to 13 ----------------------------------------------------------------------------------

void TIntegrityCheck::k9Ctyrhry(int& E, int&)
{
    // The pair and its two players are all looked up in TYMSESK. Just the pair's own code can lead
    // to a deletion; an unknown player is reported in every run and left as it is.
    zdb::Database& db = data_.DBZon;
    const IntSet registr = intSet(db, QStringLiteral("SELECT Kod FROM TYMSESK"));
    zdb::Table t(&db, QStringLiteral("Ctyrhry"));
    t.open();
    zdb::Field& dvojka = t.field(QStringLiteral("KodDvojky"));
    zdb::Field& prvni = t.field(QStringLiteral("Prvni"));
    zdb::Field& druhy = t.field(QStringLiteral("Druhy"));
    projdi(t, [&] {
        if (!registr.count(dvojka.asInt())) {
            ++E;
            pridej(QStringLiteral("   Dvojice s kódem ") + Q + QString::number(dvojka.asInt()) + Q
                   + QStringLiteral(" není zapsána v žádném seskupení."));
            if (Opravovat) {
                // The failure is caught here so that one row that cannot be deleted does not end
                // the check. After a successful deletion the return skips the players, whose
                // fields would already show the next pair.
                try {
                    return smaz(t, OpravenoVymazan1);
                } catch (const std::exception&) {
                    pridej(FatalniRadek);
                }
            }
        }
        for (zdb::Field* f : {&prvni, &druhy}) {
            if (registr.count(f->asInt()))
                continue;
            ++E;
            pridej(QStringLiteral("   Hráč dvojice s kódem ") + Q + TeamNameWithoutPair(Ses(), dvojka.asInt()) + Q
                   + QStringLiteral(" není zapsán v seskupení."));
        }
        return false;
    });
}

void TIntegrityCheck::k10Zebricek(int& E, int&)
{
    zdb::Database& db = data_.DBZon;
    const IntSet registr = intSet(db, QStringLiteral("SELECT Kod FROM TYMSESK"));
    // The ladder's calculated player name is not wanted while the check walks it.
    const int tag = data_.TabZebricekTag;
    // The destructor of vrat puts the old value back on every way out, an exception included. vrat
    // is declared before the table, so the table is destroyed first, while the tag is still 1.
    data_.TabZebricekTag = 1;
    struct Vrat {
        TData& d;
        int tag;
        ~Vrat() { d.TabZebricekTag = tag; }
    } vrat{data_, tag};
    zdb::Table t(&db, QStringLiteral("Zebricek"));
    t.open();
    zdb::Field& tym = t.field(QStringLiteral("KodTymu"));
    projdi(t, [&] {
        if (registr.count(tym.asInt()))
            return false;
        ++E;
        pridej(NeplatnyZaznam);
        return Opravovat && smaz(t, OpravenoVymazan1);
    });
}

void TIntegrityCheck::k11SkupTymy(int& E, int&)
{
    // A row of a group is tested in two steps: the group must exist, and the team must play in the
    // season the group belongs to. If group 4 belongs to season 20, team 7 is valid when Tymy
    // holds the pair (20, 7).
    zdb::Database& db = data_.DBZon;
    std::unordered_map<int, int> skupiny;  // group -> season
    eachRow(db, QStringLiteral("SELECT Kod, Soutez FROM Skupiny"), [&](sqlite3_stmt* st) {
        skupiny[sqlite3_column_int(st, 0)] = sqlite3_column_int(st, 1);
    });
    const auto tymy = pairSet(db, QStringLiteral("SELECT Soutez, KodTymu FROM Tymy"));
    zdb::Table t(&db, QStringLiteral("SkupTymy"));
    t.open();
    zdb::Field& skupina = t.field(QStringLiteral("KodSkupiny"));
    zdb::Field& tym = t.field(QStringLiteral("KodTymu"));
    projdi(t, [&] {
        const int G = skupina.asInt(), T = tym.asInt();
        const auto s = skupiny.find(G);
        if (s == skupiny.end()) {
            ++E;
            pridej(NeplatnyZaznam);
            if (Opravovat)
                return smaz(t, OpravenoVymazan1);
        } else if (T <= 0 || !tymy.count(pair(s->second, T))) {
            ++E;
            pridej(QStringLiteral("   Mezi týmy skupiny soutěže ") + CompetitionName(Ses(), s->second)
                   + QStringLiteral(" je neznámý tým."));
            if (Opravovat)
                return smaz(t, OpravenoVymazan1);
        }
        // Rows that come this far in a repair run passed both tests above. Without repair, a row
        // already reported there can be reported here again for its code.
        if (G <= 0 || T <= 0) {
            ++E;
            if (Opravovat)
                return smaz(t, OpravenoKratce);
            pridej(QStringLiteral("   V souboru SkupTymy.DB je záznam s neplatným kódem skupiny nebo týmu."));
        }
        return false;
    });
}

void TIntegrityCheck::k12Rozsir(int& E, int&)
{
    zdb::Database& db = data_.DBZon;
    // Rows are kept as long as their match exists, wherever ForEachMatchRow finds it.
    const auto zapasy = Lookups::nactiZapasy(db);
    zdb::Table t(&db, QStringLiteral("ROZSIR"));
    t.open();
    zdb::Field& zapas = t.field(QStringLiteral("Zapas"));
    projdi(t, [&] {
        if (zapasy.count(zapas.asInt()))
            return false;
        ++E;
        pridej(NeplatnyZaznam);
        return Opravovat && smaz(t, OpravenoVymazan3);
    });
}

void TIntegrityCheck::k13Hrali(int& E, int&)
{
    zdb::Database& db = data_.DBZon;
    // Both codes must really exist. The sets are asked directly and not through known(), so 0 is
    // no substitute for "none" here. Each deletion returns at once, since the fields then belong
    // to the next row.
    const IntSet registr = intSet(db, QStringLiteral("SELECT Kod FROM TYMSESK"));
    const IntSet hraci = intSet(db, QStringLiteral("SELECT Kod FROM HRACI"));
    zdb::Table t(&db, QStringLiteral("HRALI"));
    t.open();
    zdb::Field& klub = t.field(QStringLiteral("KodTymu"));
    zdb::Field& hrac = t.field(QStringLiteral("Hrac"));
    projdi(t, [&] {
        if (!registr.count(klub.asInt())) {
            ++E;
            pridej(NeplatnyZaznam);
            if (Opravovat)
                return smaz(t, OpravenoVymazan1);
        }
        if (!hraci.count(hrac.asInt())) {
            ++E;
            pridej(NeplatnyZaznam);
            if (Opravovat)
                return smaz(t, OpravenoVymazan1);
        }
        return false;
    });
}

// ---- the window ---------------------------------------------------------------------------------

bool UlozHlaseni(const QStringList& radky, const QString& soubor)
{
    // The report is written in the Windows-1250 encoding with CRLF line ends, and built in memory
    // before the file is opened.
    QByteArray bytes;
    for (const QString& r : radky)
        bytes += ztext::toCp1250(r) + "\r\n";
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed save
    // leaves an existing file as it was. A failed write needs no test of its own, because commit()
    // then returns false.
    QSaveFile f(soubor);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return f.commit();
}

// Builds two pages in one stack: the list of checks with the repair switch, and the report. The
// buttons under the stack serve both pages. Rows are added to the list in the order of
// NazvyKontrol(), which TlKontClick() relies on when it takes the row number as the number of the
// check.
TKontrolaDat::TKontrolaDat(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("KontrolaDat"));
    setCaption(QStringLiteral("Kontrola danych"));
    HelpContext = 61;
    resize(620, 520);
    auto* layout = new QVBoxLayout(this);

    Str = new QStackedWidget(this);
    Str->setObjectName(QStringLiteral("Str"));
    Prvni = new QWidget(Str);
    Prvni->setObjectName(QStringLiteral("Prvni"));
    auto* p1 = new QVBoxLayout(Prvni);
    auto* popis = new QLabel(QStringLiteral("Wybierz, które pliki sprawdzić:"), Prvni);
    p1->addWidget(popis);
    Seznam = new QListWidget(Prvni);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    for (const QString& n : TIntegrityCheck::NazvyKontrol()) {
        auto* item = new QListWidgetItem(n, Seznam);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    SeznamMenu = new QMenu(Seznam);
    Vybratve1 = SeznamMenu->addAction(QStringLiteral("Wybierz wsz."));
    Vybratve1->setObjectName(QStringLiteral("Vybratve1"));
    connect(Vybratve1, &QAction::triggered, this, [this] { nastavVse(true); });
    // The menu is opened by hand. The position arrives in the coordinates of the list's viewport
    // and has to be turned into screen coordinates.
    Seznam->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Seznam, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { SeznamMenu->popup(Seznam->viewport()->mapToGlobal(pos)); });
    p1->addWidget(Seznam, 1);
    auto* vyber = new QHBoxLayout;
    BitBtn6 = zui::AddPushButton(this, vyber, "BitBtn6", QStringLiteral("Wybierz wsz."), &TKontrolaDat::BitBtn6Click);
    BitBtn7 = zui::AddPushButton(this, vyber, "BitBtn7", QStringLiteral("Znieś wszystko"), &TKontrolaDat::BitBtn7Click);
    vyber->addStretch(1);
    p1->addLayout(vyber);
    Opravovat = new QCheckBox(QStringLiteral("Poprawić błędy"), Prvni);
    Opravovat->setObjectName(QStringLiteral("Opravovat"));
    p1->addWidget(Opravovat);
    Str->addWidget(Prvni);

    Druha = new QWidget(Str);
    Druha->setObjectName(QStringLiteral("Druha"));
    auto* p2 = new QVBoxLayout(Druha);
    Hlaseni = new QListWidget(Druha);
    Hlaseni->setObjectName(QStringLiteral("Hlaseni"));
    p2->addWidget(Hlaseni, 1);
    Str->addWidget(Druha);
    layout->addWidget(Str, 1);

    auto* tlacitka = new QHBoxLayout;
    TlKont = zui::AddPushButton(this, tlacitka, "TlKont", QStringLiteral("Kontrola danych"), &TKontrolaDat::TlKontClick);
    BitBtn3 = zui::AddPushButton(this, tlacitka, "BitBtn3", QStringLiteral("Zastavit"), &TKontrolaDat::BitBtn3Click);
    BitBtn4 = zui::AddPushButton(this, tlacitka, "BitBtn4", QStringLiteral("Do pliku"), &TKontrolaDat::BitBtn4Click);
    tlacitka->addStretch(1);
    BitBtn5 = zui::AddPushButton(this, tlacitka, "BitBtn5", QStringLiteral("Pomoc"), &TKontrolaDat::BitBtn5Click);
    TlZpet = zui::AddPushButton(this, tlacitka, "TlZpet", QStringLiteral("Wstecz"), &TKontrolaDat::TlZpetClick);
    layout->addLayout(tlacitka);
    Pata = new QStatusBar(this);
    Pata->setObjectName(QStringLiteral("Pata"));
    Pata->setSizeGripEnabled(false);
    layout->addWidget(Pata);
    // Comes last, when all the widgets exist.
    FormCreate();
}

// The entry is removed only if it still points to this window. FormClose() may have removed it
// before, and by now another window could be registered under the number.
TKontrolaDat::~TKontrolaDat()
{
    if (ExistingForm(KontrolaDatFormNumber) == this)
        OdznacFormular(KontrolaDatFormNumber);
}

void TKontrolaDat::nastavVse(bool zapnout)
{
    for (int i = 0; i < Seznam->count(); ++i)
        Seznam->item(i)->setCheckState(zapnout ? Qt::Checked : Qt::Unchecked);
}

// Every showing ticks all checks again, so a choice made earlier does not survive closing the
// window.
void TKontrolaDat::FormShow() { nastavVse(true); }

void TKontrolaDat::FormActivate() { Stopka = false; }

// Qt sends the same event when the window gains and when it loses activation; the test of
// isActiveWindow() picks out the loss.
void TKontrolaDat::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    // FormDeactivate: what was written becomes durable.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && Ses().Data)
        Ses().Data->SaveDataInForm(this);
}

void TKontrolaDat::FormClose(TCloseAction& action)
{
    // With this setting the window is destroyed on closing, and its entry is removed so that the
    // next opening does not find the old one. Otherwise the same object is shown again, which is
    // why the repair switch and the page are put back below.
    if (Ses().Settings.UvolnitOkna) {
        action = caFree;
        OdznacFormular(KontrolaDatFormNumber);
    }
    Opravovat->setChecked(false);
    Str->setCurrentWidget(Prvni);
    // Sent at each closing, whether or not anything was repaired.
    emit Ses().Changed.seasonsChanged();
}

void TKontrolaDat::TlKontClick()
{
    if (!Ses().Data)
        return;
    // The checker lives on the stack for the length of this method. kontrola_ points to it so that
    // the stop button can reach it, and must be cleared before the method ends.
    TIntegrityCheck kontrola(*Ses().Data);
    for (int i = 0; i < PocetKontrol && i < Seznam->count(); ++i)
        kontrola.Zapnuto[i] = Seznam->item(i)->checkState() == Qt::Checked;
    kontrola.Opravovat = Opravovat->isChecked();
    // Run() works in the window's own thread. Handling events here lets the new line be painted
    // and lets a click on the stop button through in the middle of a run.
    kontrola.OnLine = [this](const QString& line) {
        Hlaseni->addItem(line);
        Hlaseni->setCurrentRow(Hlaseni->count() - 1);
        QCoreApplication::processEvents();
    };
    kontrola.OnProgress = [this](int row, int count) {
        Pata->showMessage(QStringLiteral("Průběh: %1 z %2").arg(row).arg(count));
        QCoreApplication::processEvents();
    };
    SetWaitCursor();
    // Since events are handled during the run, a second start or a way back could otherwise be
    // clicked while the checker is still working.
    TlZpet->setEnabled(false);
    TlKont->setEnabled(false);
    Str->setCurrentWidget(Druha);
    Hlaseni->clear();
    Stopka = false;
    kontrola_ = &kontrola;
    // A hook for the caller, called when the checker is fully set up from the window and before it
    // starts, so that its settings can still be changed.
    if (PredBehem)
        PredBehem(kontrola);
    QString chyba;
    // Failures inside a check are caught in kontrola(). What arrives here comes from the steps
    // around the checks, such as beginning or committing a transaction. The text is kept and shown
    // at the very end, when the buttons and the cursor are back.
    try {
        kontrola.Run();
    } catch (const std::exception& e) {
        chyba = QString::fromUtf8(e.what());
    }
    // The buttons come back whatever ended the run.
    kontrola_ = nullptr;
    // The totals are copied because the checker disappears with this method.
    CChyb = kontrola.CChyb;
    CVarovani = kontrola.CVarovani;
    COpr = kontrola.COpr;
    // Repair has to be ticked anew for each run, so the next click only checks.
    Opravovat->setChecked(false);
    Pata->showMessage(QStringLiteral("Kontrola dat dokončena"));
    Hlaseni->setCurrentRow(Hlaseni->count() - 1);
    TlZpet->setEnabled(true);
    TlKont->setEnabled(true);
    SetDefaultCursor();
    if (!chyba.isEmpty())
        MessageDlg(chyba, mtError, {mbOK});
}

// During a run the checker writes the line itself, and it reaches the list through OnLine. With no
// run in progress there is no checker, so the line is added directly.
void TKontrolaDat::BitBtn3Click()
{
    Stopka = true;
    if (kontrola_)
        kontrola_->Zastav();
    else {
        Hlaseni->addItem(QStringLiteral("Kontrola přerušena"));
        Hlaseni->setCurrentRow(Hlaseni->count() - 1);
    }
}

// One button, two steps: from the report back to the list of checks, and from there out of the
// window.
void TKontrolaDat::TlZpetClick()
{
    if (Str->currentWidget() == Druha)
        Str->setCurrentWidget(Prvni);
    else
        Close();
}

// Saves what the list shows, so lines added by the stop button outside a run are included. An
// empty name means that no file was chosen, and nothing is written.
void TKontrolaDat::BitBtn4Click()
{
    const QString soubor = SaveFileDialog(QString(), QString(), QStringLiteral("Pliki tekstowe|*.txt"));
    if (soubor.isEmpty())
        return;
    QStringList radky;
    for (int i = 0; i < Hlaseni->count(); ++i)
        radky << Hlaseni->item(i)->text();
    if (!UlozHlaseni(radky, soubor))
        MessageDlg(QStringLiteral("Soubor ") + soubor + QStringLiteral(" nelze zapsat."), mtError, {mbOK});
}

void TKontrolaDat::BitBtn5Click()
{
    if (Napoveda)
        Napoveda->UkazTema(61);
}

void TKontrolaDat::BitBtn6Click() { nastavVse(true); }

void TKontrolaDat::BitBtn7Click() { nastavVse(false); }

// Only the recipe is registered here; the window is created, without a parent, when the factory is
// called.
void RegisterKontrolaDatForm()
{
    RegisterFormFactory(KontrolaDatFormNumber, [] { return new TKontrolaDat; });
}
