/*
 * Recomputes the stored tables, brackets and tips of seasons, one season after another. The batch
 * functions read the season list from Souteze first, choose the work by the marks stored there and
 * hand it to a TTabulkyDavky, which is the engine defined here unless another is set. Progress and
 * cancelling go through IProgress, and counts, interruption and error text come back in TBehDavky.
 * The main window's commands wrap these batches with session flags, the progress window and a
 * refresh of the open tables. Separate passes derive season names anew and fill in match dates,
 * the latter also started by a typed sequence.
 */
#include "app/UvodniDavky.h"

#include "ui/FormRegistry.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/Progress.h"
#include "ui/common/Prubeh.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/text/Warn.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/exchange/ExchangeWindows.h"
#include "app/Uvodni.h"
#include "domain/standings/PoradiVypocet.h"
#include "domain/tennis/PavoucekKresleni.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QLabel>
#include <QStandardItem>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QDate>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>
#include <sqlite3.h>
#include <vector>

namespace {

// The literals hold accented letters in UTF-8, so they must not go through a Latin-1 conversion.
const QString Q(const char* s) { return QString::fromUtf8(s); }

// The engine of the standings; brackets go through the bracket's write-only pass.
class TTabulkyEngine final : public TTabulkyDavky {
public:
    void SpocitaniTabulky(int KodSouteze, int KodLigy, bool JenPlayOff) override
    {
        Q_UNUSED(KodLigy);
        if (!Ses().Teams || !Ses().Matches)
            return;
        Ses().Teams->NactiTymy(KodSouteze);
        TVypocetTabulky& v = VypocetTabulky(Ses());
        // The calculation object is shared, so its own flag is kept aside, replaced by the
        // session's for this call and put back afterwards.
        const bool tipovat = v.Kontext.NeTipujTabulku;
        v.Kontext.NeTipujTabulku = Ses().Run.NeTipujTabulku;
        TPredejGraf graf;
        v.SpocitejTabulku(-2, *Ses().Teams, KodSouteze, true, false, JenPlayOff, TOmezDatum{}, TOmezKolo{}, graf, true,
                          true, false, 0, 0);
        // The plain table is stored and marks the season computed; a play-off-only season's
        // table (JenPlayOff false here) is not its final order.
        if (!v.Preruseno && JenPlayOff)
            v.UlozKonecnePoradi(KodSouteze, *Ses().Teams);
        v.Kontext.NeTipujTabulku = tipovat;
        // SpocitejZastaraleTabulky reads the season's first and last dates from the loaded matches
        // after this call, so they must belong to this season. Matches already loaded for it are
        // not read again.
        if (Ses().Matches->NactenyZapasyZeSouteze != KodSouteze)
            Ses().Matches->NactiZapasy(KodSouteze);
    }
    bool ZapisPavouk(int KodSouteze) override { return ZapisPavoukSezony(Ses(), KodSouteze); }
    void Natipuj(int KodSouteze) override
    {
        if (!Ses().Teams || !Ses().Matches)
            return;
        // Teams and matches loaded earlier are dropped so that the tips are computed from fresh
        // data; ZapisTipyDoSouboru then stores them.
        Ses().Teams->ZrusTymy();
        Ses().Teams->NactiTymy(KodSouteze);
        Ses().Matches->ZrusZapasy();
        TPredejGraf graf;
        VypocetTabulky(Ses()).SpocitejTabulku(-2, *Ses().Teams, KodSouteze, true, true, true, TOmezDatum{}, TOmezKolo{},
                                         graf, false, true, false, 0, 0);
        Ses().Matches->ZapisTipyDoSouboru(KodSouteze);
    }
    void ZapisVyslostDoSouteze(int KodSouteze) override { VypocetTabulky(Ses()).ZapisVyslostDoSouteze(KodSouteze); }
    void ZahodTabulku(int KodSouteze) override
    {
        TVypocetTabulky& v = VypocetTabulky(Ses());
        v.SmazPoradiTymu(KodSouteze);
        if (Ses().Data)
            Ses().Data->DoTab = true;
        v.ZapisTabulky(KodSouteze);
    }
};

// Null means the built-in engine. The pointer is not owned here.
TTabulkyDavky* g_davky = nullptr;

// The match table that holds the season's matches (tennis apart when kept apart).
QString tabulkaZapasu(zdb::Database& db, int kod)
{
    // Zapasy is the starting name; UseMatchTableOfCompetition may switch it to the table that this
    // season uses.
    zdb::Table t(&db, QStringLiteral("Zapasy"));
    UseMatchTableOfCompetition(Ses(), t, kod);
    // Keeps the part before the first dot, so a name such as Zapasy.db gives Zapasy, which is then
    // looked up in the database.
    return db.actualTableName(t.tableName().section(QLatin1Char('.'), 0, 0));
}

// A copy of the season's row as it stood before the batch. Marks written during the run do not
// change it, so the choice of work stays the same throughout.
struct TSezona {
    int Kod = 0, Sezona = 0, Liga = 0;
    bool NeZapasy = false, JenPlayOff = false, Spoctena = false, Zapsano = false, Pavouk = false,
         ZadatDatum = false, Analyza = false;
};

// The list is read to its end before any season is worked on, so no open query on Souteze meets
// the updates that follow. Both years are inclusive, and a NULL column reads as 0 or false.
std::vector<TSezona> nactiSezony(zdb::Database& db, int odRoku, int doRoku)
{
    std::vector<TSezona> v;
    // The column order must match the indexes 0 to 9 read below.
    sqlite3_stmt* st = db.prepare(QStringLiteral(
        "SELECT \"Kod souteze\", Sezona, Liga, NeZapasy, JenPlayOff, SpoctenaTabulka, ZapsanoPoradi, ZapsanPavouk, "
        "ZadatDatum, ProvedenaAnalyzaCelkem FROM Souteze WHERE Sezona BETWEEN ? AND ? ORDER BY \"Kod souteze\""));
    sqlite3_bind_int(st, 1, odRoku);
    sqlite3_bind_int(st, 2, doRoku);
    while (db.stepRow(st, QStringLiteral("Souteze"))) {
        TSezona s;
        s.Kod = sqlite3_column_int(st, 0);
        s.Sezona = sqlite3_column_int(st, 1);
        s.Liga = sqlite3_column_int(st, 2);
        s.NeZapasy = sqlite3_column_int(st, 3) != 0;
        s.JenPlayOff = sqlite3_column_int(st, 4) != 0;
        s.Spoctena = sqlite3_column_int(st, 5) != 0;
        s.Zapsano = sqlite3_column_int(st, 6) != 0;
        s.Pavouk = sqlite3_column_int(st, 7) != 0;
        s.ZadatDatum = sqlite3_column_int(st, 8) != 0;
        s.Analyza = sqlite3_column_int(st, 9) != 0;
        v.push_back(s);
    }
    sqlite3_reset(st);
    return v;
}

// A column name cannot be bound as a parameter, so it goes into the text of the statement; pass
// constant names only. The value and the season code are bound.
void nastav(zdb::Database& db, int kod, const char* pole, const QVariant& hodnota)
{
    db.exec(QStringLiteral("UPDATE Souteze SET %1 = ? WHERE \"Kod souteze\" = ?").arg(QString::fromLatin1(pole)),
            {hodnota, kod});
}

}  // namespace

TTabulkyDavky& TabulkyDavky()
{
    static TTabulkyEngine engine;
    return g_davky ? *g_davky : engine;
}

// The caller keeps ownership and must keep the object alive until it is replaced; nullptr brings
// the built-in engine back.
void SetTabulkyDavky(TTabulkyDavky* davky) { g_davky = davky; }

// A season can need two jobs, its bracket and its table. Each runs in its own transaction, so a
// failed table does not undo a bracket already committed.
TBehDavky SpocitejZastaraleTabulky(zdb::Database& db, int odRoku, int doRoku, bool pocIPl, bool vsechny,
                                   IProgress& progress, TTabulkyDavky& davky)
{
    TBehDavky r;
    // Starts one season earlier than asked: for 2020 to 2021 it loads 2019, 2020 and 2021.
    const std::vector<TSezona> sezony = nactiSezony(db, odRoku - 1, doRoku);
    // Brackets exist for play-off-only seasons and are due while ZapsanPavouk is not set.
    auto pavouk = [&](const TSezona& s) { return s.JenPlayOff && (vsechny || !s.Pavouk); };
    // Play-off-only seasons get a table just with pocIPl. A table is current when both marks are
    // set, so one with Spoctena true and Zapsano false is computed again.
    auto tabulka = [&](const TSezona& s) {
        return (!s.JenPlayOff || pocIPl) && (vsechny || !(s.Spoctena && s.Zapsano));
    };
    // Counts seasons, while pozice below counts jobs. A season with both jobs adds 1 here and 2
    // there, hence the limit when progress is shown: with 5 seasons and pozice at 6, it shows 5.
    for (const TSezona& s : sezony)
        if (!s.NeZapasy && (pavouk(s) || tabulka(s)))
            ++r.Celkem;
    progress.setTexts(Q("Probíhá přepočítání tabulek"), Q("Soutěže"), QString(), r.Celkem, 0);
    int pozice = 0;
    // A failing season is skipped; an error every season would meet (a busy, damaged or full
    // database) stops the run, the season's transaction rolled back.
    auto zastav = [&r](const zdb::DbError& e) {
        if (!e.stopsRun())
            return false;
        r.Chyba = e.message();
        r.Preruseno = true;
        return true;
    };
    for (const TSezona& s : sezony) {
        if (s.NeZapasy)
            continue;
        if (pavouk(s)) {
            ++pozice;
            try {
                zdb::Transaction tx(db);
                // The mark is written in the same transaction as the bracket and just when
                // ZapisPavouk returns true; otherwise the season stays due for the next run.
                if (davky.ZapisPavouk(s.Kod))
                    nastav(db, s.Kod, "ZapsanPavouk", true);
                tx.commit();
            } catch (const zdb::DbError& e) {
                if (zastav(e))
                    return r;
                WarnIgnored("SpocitejTabulky");
            } catch (...) {
                WarnIgnored("SpocitejTabulky");
            }
        }
        if (tabulka(s)) {
            ++pozice;
            try {
                zdb::Transaction tx(db);
                // The engine's last argument is the reverse of the season's flag: an ordinary
                // season passes true, which lets the engine store the final order.
                davky.SpocitaniTabulky(s.Kod, s.Liga, !s.JenPlayOff);
                // One statement per season: the marks and the dates change together.
                if (Ses().Matches && Ses().Matches->NactenyZapasyZeSouteze == s.Kod && Ses().Matches->NactenoZapasu > 0) {
                    // Without entered dates both limits become 1 January of the season, so season
                    // 2021 gets 1 January 2021 twice. With them, the limits come from the loaded
                    // matches.
                    const double leden = ztext::toDayNumber(QDate(s.Sezona, 1, 1));
                    const double od = s.ZadatDatum ? Ses().Matches->ZapMinDatumNeod : leden;
                    const double po = s.ZadatDatum ? Ses().Matches->ZapMaxDatumNeod : leden;
                    db.exec(QStringLiteral("UPDATE Souteze SET SpoctenaTabulka = 1, ZapsanoPoradi = 1, MinDatum = ?, "
                                           "MaxDatum = ? WHERE \"Kod souteze\" = ?"),
                            {od, po, s.Kod});
                } else {
                    // No matches are loaded for this season, so its dates stay as they are. It is
                    // still marked, or it would be due again in each run.
                    db.exec(QStringLiteral("UPDATE Souteze SET SpoctenaTabulka = 1, ZapsanoPoradi = 1 WHERE \"Kod souteze\" = ?"),
                            {s.Kod});
                }
                tx.commit();
                // Counted after the commit, so a table that was rolled back is not included.
                ++r.Zpracovano;
            } catch (const zdb::DbError& e) {
                if (zastav(e))
                    return r;
                WarnIgnored("SpocitejTabulky");
            } catch (...) {
                WarnIgnored("SpocitejTabulky");
            }
        } else if (pavouk(s)) {
            ++r.Zpracovano;
        } else {
            // Nothing was due for this season, so the progress does not move and no cancel is
            // looked for.
            continue;
        }
        progress.setValues(std::min(pozice, r.Celkem));
        // Pending events run every third season; that is when the cancel can come.
        if (pozice % 3 == 0 && progress.interrupted()) {
            // The season's work is already committed here, so a cancel keeps what has been done so
            // far.
            r.Preruseno = true;
            break;
        }
    }
    return r;
}

// Tennis seasons are tipped match by match straight in the database, others through the engine.
// Does nothing when the season cannot be found, or when it is already analysed and vsechny is
// false.
void NatipujJednuSezonu(zdb::Database& db, int KodSouteze, bool vsechny, TTabulkyDavky& davky)
{
    if (!Ses().Data || !GoToCompetition(Ses(), KodSouteze))
        return;
    // GoToCompetition has placed this table on the season, so the fields read below belong to it.
    zdb::Table& s = Ses().Data->Souteze;
    if (s.field(QStringLiteral("ProvedenaAnalyzaCelkem")).asBool() && !vsechny)
        return;
    const int liga = s.field(QStringLiteral("Liga")).asInt();
    const int povrch = s.field(QStringLiteral("KPovrch")).asInt();
    // The order of the operands matters: the tennis flag is read from TabNastTip after
    // JdiNaTipSouteze has succeeded.
    const bool tenis = Ses().Data->JdiNaTipSouteze(s.field(QStringLiteral("Tipovani")).asInt())
                       && Ses().Data->TabNastTip.field(QStringLiteral("Tenis")).asBool();
    if (tenis) {
        if (Ses().Matches)
            Ses().Matches->ZrusZapasy();
        if (Ses().Teams)
            Ses().Teams->ZrusTymyZeSezony();
        Ses().Data->NactiParTenisu();
        const QString tabulka = zdb::Database::quoted(tabulkaZapasu(db, KodSouteze));
        struct Zapas {
            qint64 row;
            int kod, dom, hos, dali, dostali;
            double datum;
            bool odehrano;
        };
        std::vector<Zapas> zapasy;
        // COALESCE is needed because comparing NULL with <> gives NULL, which would leave out
        // matches that have no prognosis yet.
        sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT rowid, KodZapasu, KodDom, KodHos, GoluDomaci, GoluHoste, "
                                                     "Datum, Odehrano FROM %1 WHERE Soutez = ? AND COALESCE(Prognoza, 0) "
                                                     "<> -9898 ORDER BY Datum, Cas, rowid")
                                          .arg(tabulka));
        sqlite3_bind_int(st, 1, KodSouteze);
        while (db.stepRow(st, tabulka))
            zapasy.push_back({sqlite3_column_int64(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int(st, 2),
                              sqlite3_column_int(st, 3), sqlite3_column_int(st, 4), sqlite3_column_int(st, 5),
                              sqlite3_column_double(st, 6), sqlite3_column_int(st, 7) != 0});
        sqlite3_reset(st);
        // A match marked -9898 keeps its own prognosis, tip and hit flag.
        zdb::Transaction tx(db);
        for (const Zapas& z : zapasy) {
            uint8_t tip = 0;
            const int prognoza = Ses().Data->TipniTenis(liga, z.kod, z.dom, z.hos, z.datum, povrch, tip);
            // A hit needs a played match dated before the as-of date. Tip 1 with 2:1 or tip 5 with
            // 1:2 gives true; tip 1 with 1:2, or a draw with either tip, gives false.
            const bool vyslo = z.odehrano && IsBeforeAsOfDate(Ses(), z.datum)
                               && ((tip == 1 && z.dali > z.dostali) || (tip == 5 && z.dostali > z.dali));
            db.exec(QStringLiteral("UPDATE %1 SET Prognoza = ?, Tip = ?, Vyslo = ? WHERE rowid = ?").arg(tabulka),
                    {prognoza, TipToText(tip), vyslo, z.row});
        }
        tx.commit();
        // The rows were changed directly in the database, so matches held in memory would still
        // show the old tips.
        if (Ses().Matches)
            Ses().Matches->ZrusZapasy();
        // The tips are committed by now, so a failure here is logged and does not take them back.
        try {
            davky.ZapisVyslostDoSouteze(KodSouteze);
        } catch (...) {
            WarnIgnored("NatipujJednuSezonu");
        }
        return;
    }
    // Both marks are read before the engine runs, because the tipping may change them in the
    // database.
    const bool spoctena = s.field(QStringLiteral("SpoctenaTabulka")).asBool();
    const bool zapsano = s.field(QStringLiteral("ZapsanoPoradi")).asBool();
    if (vsechny) {
        nastav(db, KodSouteze, "ProvedenaAnalyzaCelkem", false);
        nastav(db, KodSouteze, "ZmenaVeSportu", true);
    }
    nastav(db, KodSouteze, "SpoctenaTabulka", false);
    davky.Natipuj(KodSouteze);
    const bool zapsanoTed =
        db.scalar(QStringLiteral("SELECT ZapsanoPoradi FROM Souteze WHERE \"Kod souteze\" = ?"), {KodSouteze}).toBool();
    // Puts back the marks from before the tipping. If both were false and the engine set
    // ZapsanoPoradi, SpoctenaTabulka ends true and ZapsanoPoradi false again, so
    // SpocitejZastaraleTabulky still finds the table due.
    if (spoctena || zapsanoTed != zapsano) {
        nastav(db, KodSouteze, "SpoctenaTabulka", true);
        nastav(db, KodSouteze, "ZapsanoPoradi", zapsano);
    }
}

TBehDavky NatipujSezony(zdb::Database& db, int odRoku, bool vsechny, IProgress& progress, TTabulkyDavky& davky)
{
    TBehDavky r;
    // The upper bound lies above any real season year, so the range is open towards the future.
    const std::vector<TSezona> sezony = nactiSezony(db, odRoku, 32767);
    for (const TSezona& s : sezony)
        if (vsechny || !s.Analyza)
            ++r.Celkem;
    progress.setTexts(Q("Probíhá tipování soutěží"), Q("Soutěže"), QString(), r.Celkem, 0);
    int pozice = 0;
    // The try surrounds the whole loop, so an exception from one season ends the run; marks
    // written for earlier seasons stay. Chyba is filled just for errors that stop a run.
    try {
        for (const TSezona& s : sezony) {
            if (vsechny || !s.Analyza)
                progress.setValues(++pozice);
            // Called for analysed seasons too; NatipujJednuSezonu checks the stored mark itself
            // and returns at once unless vsechny is set.
            NatipujJednuSezonu(db, s.Kod, vsechny, davky);
            ++r.Zpracovano;
            // An interrupt stops the marks, not the tipping: unmarked seasons come again next time.
            if (!r.Preruseno && progress.interrupted())
                r.Preruseno = true;
            if (!r.Preruseno)
                nastav(db, s.Kod, "ProvedenaAnalyzaCelkem", true);
        }
    } catch (const zdb::DbError& e) {
        WarnIgnored("NatipujSouteze");
        if (e.stopsRun())
            r.Chyba = e.message();
    } catch (...) {
        WarnIgnored("NatipujSouteze");
    }
    return r;
}

// Recomputes one season whatever its marks say. Returns false, with nothing changed, for a code
// below 1 or one without a row in Souteze.
bool PrepocitejTabulkuSezony(zdb::Database& db, int KodSouteze, TTabulkyDavky& davky)
{
    sqlite3_stmt* st = db.prepare(
        QStringLiteral("SELECT Liga, COALESCE(JenPlayOff, 0) FROM Souteze WHERE \"Kod souteze\" = ?"));
    sqlite3_bind_int(st, 1, KodSouteze);
    const bool je = KodSouteze >= 1 && db.stepRow(st, QStringLiteral("Souteze"));
    // The columns must be read before the reset, which ends their validity.
    const int liga = je ? sqlite3_column_int(st, 0) : 0;
    const bool jenPlayOff = je && sqlite3_column_int(st, 1) != 0;
    sqlite3_reset(st);
    if (!je)
        return false;
    davky.ZahodTabulku(KodSouteze);
    // The mark is cleared before computing, so a calculation that breaks off does not leave the
    // discarded table marked as computed.
    nastav(db, KodSouteze, "SpoctenaTabulka", false);
    davky.SpocitaniTabulky(KodSouteze, liga, !jenPlayOff);
    return true;
}

// Collects the differences first and then writes them in one transaction. The result counts
// renamed seasons; a change of Stat alone is written but not counted.
int ObnovNazvySezon(zdb::Database& db)
{
    if (!Ses().Data)
        return 0;
    struct Zmena {
        int kod, sport;
        QString stary, novy, stat;
        bool jenStat;
    };
    std::vector<Zmena> zmeny;
    // The inner join leaves out seasons without a row in Sout. The subquery gives at most one
    // serial, or NULL when the season belongs to none.
    sqlite3_stmt* st = db.prepare(QStringLiteral(
        "SELECT s.\"Kod souteze\", s.Nazev, s.KodSport, s.PresRok, s.Mitink, s.Sezona, o.Nazev, o.Stat, s.Stat, "
        "(SELECT r.Serial FROM SerialSout ss JOIN Serial r ON r.Kod = ss.Kod WHERE ss.Soutez = s.\"Kod souteze\" LIMIT 1) "
        "FROM Souteze s JOIN Sout o ON o.Kod = s.Sout ORDER BY s.\"Kod souteze\""));
    // A NULL column comes as a null pointer, which fromUtf8 turns into an empty string, so NULL
    // and empty text compare as equal.
    auto text = [&](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
    while (db.stepRow(st, QStringLiteral("Souteze"))) {
        // The title is cut to 55 characters before the comparison. Otherwise a 60-character title
        // would differ from its stored, cut form in each run.
        const QString novy = SeasonTitle(Ses(), sqlite3_column_int(st, 3) != 0, sqlite3_column_int(st, 4),
                                         sqlite3_column_int(st, 5), text(6), text(9))
                                 .left(55);
        const bool jmeno = novy != text(1);
        const bool stat = text(7) != text(8);
        if (jmeno || stat)
            zmeny.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 2), text(1), jmeno ? novy : text(1),
                             text(7), !jmeno});
    }
    sqlite3_reset(st);
    int pocet = 0;
    zdb::Transaction tx(db);
    for (const Zmena& z : zmeny) {
        if (!z.jenStat) {
            // The old name is handed to NovyDupl before the update overwrites it; a change of Stat
            // alone skips this.
            Ses().Data->NovyDupl(3, z.stary, z.kod, z.sport, true);
            ++pocet;
        }
        db.exec(QStringLiteral("UPDATE Souteze SET Nazev = ?, Stat = ? WHERE \"Kod souteze\" = ?"), {z.novy, z.stat, z.kod});
    }
    tx.commit();
    return pocet;
}

// Takes the seasons without entered dates, sets both their limits to 1 January and gives their
// matches dates derived from the round. Returns the number of matches updated, and one transaction
// covers the whole pass.
int OpravZapasyBezDatumu(zdb::Database& db, double dnes)
{
    int pocet = 0;
    zdb::Transaction tx(db);
    std::vector<std::pair<int, int>> sezony;
    sqlite3_stmt* st =
        db.prepare(QStringLiteral("SELECT \"Kod souteze\", Sezona FROM Souteze WHERE COALESCE(ZadatDatum, 0) = 0"));
    while (db.stepRow(st, QStringLiteral("Souteze")))
        sezony.emplace_back(sqlite3_column_int(st, 0), sqlite3_column_int(st, 1));
    sqlite3_reset(st);
    // Midnight after the given day: 45000.6 gives 45001. Matches dated up to the end of today are
    // rewritten, those from tomorrow on keep their date.
    const double konec = std::floor(dnes) + 1;
    for (auto [kod, rok] : sezony) {
        const double leden = ztext::toDayNumber(QDate(rok, 1, 1));
        db.exec(QStringLiteral("UPDATE Souteze SET MinDatum = ?, MaxDatum = ? WHERE \"Kod souteze\" = ?"), {leden, leden, kod});
        // The second match table need not exist in the database, so each is tested before the
        // update.
        for (const char* t : {"Zapasy", "ZapasT"}) {
            if (!db.tableExists(QString::fromLatin1(t)))
                continue;
            // Round 1 falls on 1 January and round 5 on 5 January; a round that is NULL or below 1
            // also gets 1 January.
            pocet += db.exec(QStringLiteral("UPDATE %1 SET Datum = ? + CASE WHEN COALESCE(Kolo, 0) < 1 THEN 0 ELSE Kolo - 1 END "
                                            "WHERE Soutez = ? AND (Datum IS NULL OR Datum < ?)")
                                 .arg(QString::fromLatin1(t)),
                             {leden, kod, konec});
        }
    }
    tx.commit();
    return pocet;
}

// stav_ holds the last accepted letter, a blank meaning the start. O, P, D in capitals returns
// true at D and starts over. Another letter goes back to the blank and is not itself taken as a
// new beginning, so O, O, P, D does not match.
bool TSekvenceOpravy::Pismeno(QChar c)
{
    static const QChar sekvence[3] = {QLatin1Char('O'), QLatin1Char('P'), QLatin1Char('D')};
    if (stav_ == QLatin1Char(' ') && c == sekvence[0]) {
        stav_ = c;
    } else if (stav_ == sekvence[0] && c == sekvence[1]) {
        stav_ = c;
    } else if (stav_ == sekvence[1] && c == sekvence[2]) {
        stav_ = QLatin1Char(' ');
        return true;
    } else {
        stav_ = QLatin1Char(' ');
    }
    return false;
}

namespace {

// The main window sees typed characters before its controls.
class TKlavesyOpravy final : public QObject {
public:
    // The window is the parent, so the filter is deleted with it and uvod_ does not outlive its
    // target.
    explicit TKlavesyOpravy(TUvod* uvod) : QObject(uvod), uvod_(uvod) {}
    // Returns false on each path, so the typed keys still reach their controls.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->window() != uvod_)
            return false;
        // A key goes to the focused control first and then up to its parents; it counts once.
        QWidget* cil = QApplication::focusWidget();
        // Accepts the event at the focused control of this window, or at the window itself when
        // the focus is elsewhere. The same key passed on to a parent is thus not counted again.
        if (o != (cil && cil->window() == uvod_ ? cil : uvod_))
            return false;
        const QString t = static_cast<QKeyEvent*>(e)->text();
        // Keys without text, such as Shift alone, are passed over and do not break the sequence,
        // so capitals can be typed with Shift.
        if (t.size() == 1 && sekvence_.Pismeno(t[0]))
            uvod_->OpravZapasyBezDatumu();
        return false;
    }

private:
    TUvod* uvod_;
    TSekvenceOpravy sekvence_;
};

}  // namespace

// The filter sits on the application because keys go to the focused control, not to the window.
// Install it once per window: each filter follows the sequence by itself, so two would ask twice.
void InstallDateRepairKeys(TUvod& uvod)
{
    qApp->installEventFilter(new TKlavesyOpravy(&uvod));
}


// ---- the main window's commands ----------------------------------------------------------------

void TUvod::SpocitejTabulky(bool PtejSe, bool Vsechny)
{
    Q_UNUSED(PtejSe);
    // vDavce_ keeps a second run from starting inside the first, since pending events are handled
    // while the batch is running.
    if (!Ses().Data || !Ses().Data->Connected() || vDavce_)
        return;
    vDavce_ = true;
    Ses().Run.MimoDavku = false;
    Ses().Run.DavkaPavouku = true;
    // The engine copies this flag into the calculation's context for each table. The session flags
    // set here get fixed values at the end, not the ones they had before.
    Ses().Run.NeTipujTabulku = true;
    Ses().Run.Neautomatizuj = true;
    if (QWidget* zadani = ExistingForm(11))
        zadani->close();
    TUkazPrubeh& prubeh = ProgressWindow();
    prubeh.Prerusit->setVisible(true);
    prubeh.Show();
    NeZmena = true;
    TBehDavky r;
    try {
        r = SpocitejZastaraleTabulky(Ses().Data->DBZon, OdRoku->value(), DoRoku->value(), Ses().Settings.PocIPl, Vsechny,
                                     prubeh, TabulkyDavky());
    } catch (...) {
        // An exception that escapes the batch counts as an interruption, so the date of a complete
        // run is not written below.
        WarnIgnored("SpocitejTabulky");
        r.Preruseno = true;
    }
    NeZmena = false;
    if (!r.Chyba.isEmpty())
        MessageDlg(Q("Přepočet tabulek byl zastaven; rozpracovaná soutěž zůstala beze změny.\n\n") + r.Chyba, mtError,
                   {mbOK});
    // SpoctenyTabulky is dated after a run that went to its end, whereas KdyTabulky further down
    // is written after an interrupted one too.
    if (!r.Preruseno)
        Ses().Settings.SpoctenyTabulky = ztext::dateFromDayNumber(Today()).toString(QStringLiteral("d.M.yyyy"));
    // The batch wrote to Souteze by direct statements, so the open tables still hold the old rows
    // until refreshed.
    if (Ses().Data->Souteze.active())
        Ses().Data->Souteze.refresh();
    if (Souteze.active())
        Souteze.refresh();
    prubeh.Close();
    Ses().Run.MimoDavku = true;
    Ses().Run.DavkaPavouku = false;
    Ses().Run.Neautomatizuj = false;
    Ses().Run.NeTipujTabulku = false;
    Ses().Settings.KdyTabulky = Now();
    vDavce_ = false;
}

void TUvod::NatipujSouteze(bool Vsechny)
{
    if (!Ses().Data || !Ses().Data->Connected())
        return;
    Ses().Run.Neautomatizuj = true;
    TUkazPrubeh& prubeh = ProgressWindow();
    prubeh.Prerusit->setVisible(true);
    prubeh.Show();
    NeZmena = true;
    SetWaitCursor();
    const TBehDavky r = NatipujSezony(Ses().Data->DBZon, OdRoku->value(), Vsechny, prubeh, TabulkyDavky());
    NeZmena = false;
    if (!r.Chyba.isEmpty())
        MessageDlg(Q("Tipování soutěží bylo zastaveno.\n\n") + r.Chyba, mtError, {mbOK});
    // During a short update the flag is up and both steps are left to SpocitejTabulky, which
    // NatipujAPrepocitej calls next and which refreshes the table and closes the same progress
    // window.
    if (!NeaktualizujUvodniOkno) {
        if (Souteze.active())
            Souteze.refresh();
        prubeh.Close();
    }
    Ses().Run.Neautomatizuj = false;
    Ses().Settings.KdyTipy = Now();
    SetDefaultCursor();
}

void TUvod::Obnovitnzvysout1Click()
{
    if (!Ses().Data || !Ses().Data->Connected())
        return;
    if (MessageDlg(Q("Opravdu chcete, aby se názvy všech sezón znovu odvodily od názvů soutěží?"), mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    SetWaitCursor();
    // The names change in the database first; the tree is filled afterwards so that it takes up
    // the new ones.
    ObnovNazvySezon(Ses().Data->DBZon);
    NaplnStromSoutezi();
    SetDefaultCursor();
}

void TUvod::Pepotattabulkusoute1Click()
{
    QStandardItem* u = vybranyUzel();
    // With no node selected the code is 0, and a code below 1 ends the command before the database
    // is touched.
    const int kod = u ? u->data(RoleDataUzlu).toInt() : 0;
    if (kod < 1 || !Ses().Data || !Ses().Data->Connected())
        return;
    PrepocitejTabulkuSezony(Ses().Data->DBZon, kod, TabulkyDavky());
    if (Souteze.active())
        Souteze.refresh();
}

// Any action other than MOnline switches to offline: web checks and the watching of the update
// limit are turned off and the tray icon is hidden. MOnline turns the checks on and asks for a new
// version at once.
void TUvod::MOfflineClick(QAction* Sender)
{
    BOnlineOffline->setText(Sender->text());
    if (Sender != MOnline) {
        Ses().Settings.KontrolovatWEB = false;
        SledujuLimitAktualizace = false;
        if (TrIcon)
            TrIcon->hide();
        return;
    }
    Ses().Settings.KontrolovatWEB = true;
    MamZkusitWeb = true;
    // The button is enabled just when UpdateSoub reports true; a false result or a missing window
    // leaves it as it was.
    if (auto* klient = EnsureFormAs<TVyslInternetOkno>(VyslInternetFormNumber); klient && klient->UpdateSoub(1))
        BNovaVerze->setEnabled(true);
}

// Also reached through the typed sequence, so the question guards against starting it by accident.
// The free function gets today's day number, and matches from tomorrow on keep their dates.
void TUvod::OpravZapasyBezDatumu()
{
    if (!Ses().Data || !Ses().Data->Connected())
        return;
    if (MessageDlg(Q("Opravdu chcete provést opravu zápasů v soutěžích bez zadaných datumů ?"), mtConfirmation, mbYesNo)
        != mrYes)
        return;
    SetWaitCursor();
    ::OpravZapasyBezDatumu(Ses().Data->DBZon, Today());
    SetDefaultCursor();
}
