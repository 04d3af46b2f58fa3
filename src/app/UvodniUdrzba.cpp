/*
 * Keeps the program's databases in shape: one-time data steps at start, index rebuilds, integrity
 * checks, odds conversion and archiving, backup and restore, roster merging and season deletion.
 * The functions that take a zdb::Database do the work; the TUvod methods and the commands further
 * down ask the user, close tables and windows, call them and report the result. They share the
 * session object Ses(), whose Run flags tell the parts whether a rebuild or a shutdown is under
 * way. Long jobs report through IProgress and can be interrupted there. Replacing a database
 * requires it to be disconnected first, and ObnovZalohu keeps that order.
 */
#include "app/UvodniUdrzba.h"
#include "domain/standings/VyjimkySouteze.h"

#include "ui/FormRegistry.h"
#include "ui/competitions/InstSout.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/Progress.h"
#include "ui/common/Prubeh.h"
#include "store/SportPom.h"
#include "store/TableUtils.h"
#include "store/DataSchema.h"
#include "store/DataVse.h"
#include "store/Zalohy.h"
#include "ui/data/VymVysl.h"
#include "ui/data/obn_zal.h"
#include "domain/exchange/FiltrRozp.h"
#include "platform/db/Database.h"
#include "platform/text/Warn.h"
#include "platform/text/Clock.h"
#include "platform/ui/Dialogs.h"
#include "store/Session.h"
#include "ui/competitions/ZadSoute.h"
#include "store/Nastaveni.h"
#include "store/PrvniS.h"
#include "ui/offer/OfferWindows.h"
#include "app/Uvodni.h"
#include "app/UvodniDavky.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cmath>
#include <filesystem>
#include <sqlite3.h>

// Empty until InstallMaintenanceHooks assigns it, so ZkusPrvni tests it before the call. The two
// flags are passed on to TUvod::SpocitejTabulky as PtejSe and Vsechny.
std::function<void(bool, bool)> SpocitejTabulkyHook;

namespace {

const QString Q(const char* s) { return QString::fromUtf8(s); }

// Runs one step and turns any exception into a logged warning, so the steps after it still run.
// The caller gets no sign of the failure, so work whose result matters must be checked separately
// or called without this wrapper.
template <typename F>
void chranene(F&& f)
{
    try {
        f();
    } catch (...) {
        WarnIgnored("UvodniUdrzba");
    }
}

QString quoted(const QString& s) { return zdb::Database::quoted(s); }

}  // namespace

// ---- data upgrade -------------------------------------------------------------------------------

namespace {

// The compared prefix is exactly ten characters, for example "Baráž o 1.", which is why substr
// takes 10. A name with number n gets level n + 1, so a play-off for league 1 is stored as level
// 2.
void krokUroven(zdb::Database& db)
{
    // The stored names carry the league after the level ("Baráž o 1. ligu"), so the level is
    // read from the beginning of the name.
    for (int n = 1; n <= 4; ++n)
        db.exec(QStringLiteral("UPDATE Souteze SET Uroven = ? WHERE substr(Nazev, 1, ?) = ?"),
                {n + 1, 10, Q("Baráž o %1.").arg(n)});
    // Has to come after the loop: it gives level 1 to the rows still without one, and it also
    // overrides whatever the loop set for sports 303 and 306.
    db.exec(QStringLiteral("UPDATE Souteze SET Uroven = 1 WHERE COALESCE(Uroven, 0) = 0 OR KodSport IN (303, 306)"));
}

void krokPoradiSportu(zdb::Database& db)
{
    // Pairs of sport code and the value for Zobrazit; the loop binds them in reverse, value first.
    // Sport 300 gets 3, for instance. A code missing from the list, such as 314, keeps the value
    // it has.
    static const int poradi[][2] = {{300, 3}, {301, 1}, {302, 2}, {303, 12}, {304, 7}, {305, 4},
                                    {306, 11}, {307, 6}, {308, 5}, {309, 19}, {310, 20}, {311, 18},
                                    {312, 21}, {313, 8}, {315, 10}};
    for (const auto& p : poradi)
        db.exec(QStringLiteral("UPDATE SPORTY SET Zobrazit = ? WHERE Kod = ?"), {p[1], p[0]});
}

}  // namespace

// Brings the data up to DataUpgradeSteps, with the number of the last finished step kept in
// SQLite's user_version. With user_version 2 and DataUpgradeSteps 4 it runs steps 3 and 4 and
// returns 2; the next call finds nothing to do and returns 0. A new step needs both its own case
// and a higher DataUpgradeSteps, because a number without a case would still be recorded as done.
int ProvedDatoveKroky(zdb::Database& db, bool& updateUroven)
{
    const int hotovo = db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    int probehlo = 0;
    for (int krok = hotovo + 1; krok <= DataUpgradeSteps; ++krok) {
        zdb::Transaction tx(db);
        switch (krok) {
        case 1:
            krokUroven(db);
            break;
        case 2:
            db.exec(QStringLiteral("UPDATE SeznPod SET Zobrazit = 1"));
            break;
        case 3:
            db.exec(QStringLiteral("UPDATE Kancelare SET Sazim = 1 WHERE COALESCE(Nezobrazit, 0) = 0"));
            break;
        case 4:
            krokPoradiSportu(db);
            break;
        }
        db.exec(QStringLiteral("PRAGMA user_version = %1").arg(krok));
        tx.commit();
        // Cleared only after the commit: the caller's flag must stay set while the levels are not
        // yet stored.
        if (krok == 1)
            updateUroven = false;
        ++probehlo;
    }
    return probehlo;
}

// Treats NULL, an empty text and a text of spaces alike. ZkusPrvni calls it at each start, which
// does no harm to filled rows because the condition no longer matches them.
int DoplnStatKancelari(zdb::Database& db)
{
    return db.exec(QStringLiteral("UPDATE Kancelare SET Stat = 'CZE' WHERE trim(COALESCE(Stat, '')) = ''"));
}

// Tells whether the tables were last computed at least seven whole days ago. The time of day is
// dropped from dnes: for a computation on day 45000 the answer is false at 45006.9 and true from
// 45007.0. A date that is empty or unreadable counts as never computed and gives true.
bool TabulkyKPrepoctu(const QString& spocteno, double dnes)
{
    const QDate d = QDate::fromString(spocteno.trimmed(), QStringLiteral("d.M.yyyy"));
    if (!d.isValid())
        return true;
    return ztext::toDayNumber(d) <= std::floor(dnes) - 7;
}

void TUvod::ZkusPrvni()
{
    // value(1) yields an empty string when the program was started without an argument, so the
    // comparison then fails and the normal start path is taken.
    ZkusPrvni(QCoreApplication::arguments().value(1).compare(QLatin1String("prvni"), Qt::CaseInsensitive) == 0);
}

// The data steps of a start, followed by what the user sees. It does nothing during an index
// rebuild, because MObnClick holds FirstStart set for that time, nor while the program is closing
// or the databases are not connected. The data steps come first so that the later parts work with
// upgraded data.
void TUvod::ZkusPrvni(bool poInstalaci)
{
    if (Ses().Run.FirstStart || Ses().Run.Closing || !Ses().Data || !Ses().Data->Connected())
        return;
    // Each step has its own guard, so a failed upgrade does not prevent the countries from being
    // filled in.
    chranene([] { ProvedDatoveKroky(Ses().Data->DBZon, Ses().Settings.UpdateUroven); });
    chranene([] { DoplnStatKancelari(Ses().Data->DBZon); });
    if (Ses().Run.Closing)
        return;
    // Right after an installation the year range is set to last year and this year, and the
    // question about old tables is skipped. Otherwise the question appears only when the tables
    // are due and the user has not switched the notice off; SpoctenyTabulky holds the date of the
    // last computation as text.
    if (poInstalaci) {
        const int rok = ztext::dateFromDayNumber(Today()).year();
        OdRoku->setValue(rok - 1);
        DoRoku->setValue(rok);
        SetDefaultCursor();
        chranene([] { zui::requestHelp(59); });
    } else if (TabulkyKPrepoctu(Ses().Settings.SpoctenyTabulky, Today()) && !Ses().Settings.Neupozornovat) {
        if (MessageDlg(Q("Minimálně týden nebyly aktualizovány údaje o tabulkách soutěží.\n"
                         "Chcete je přepočítat teď?"),
                       mtConfirmation, mbYesNo) == mrYes
            && SpocitejTabulkyHook)
            SpocitejTabulkyHook(false, false);
    }
    chranene([this] {
        if (Souteze.active() && Souteze.hasRow()
            && SportTournamentsOnly(Ses(), Souteze.field(QStringLiteral("KodSport")).asInt()))
            ZmenaPodle = true;
    });
}

// Completes the two tables that may lack something against the schema. A complete table is left
// alone, so the call can be repeated; MObnClick uses it as one of its rebuild steps. A failure on
// the first table does not keep the second from being tried.
void TUvod::ZkusDalsi()
{
    if (!Ses().Data || !Ses().Data->Connected())
        return;
    for (const char* t : {"SpKurs", "TenDot"}) {
        chranene([t] {
            const QString jmeno = QString::fromLatin1(t);
            if (!SchemaTableComplete(Ses().Data->DBZon, jmeno))
                EnsureSchemaTable(Ses().Data->DBZon, jmeno);
        });
    }
}

// ---- index rebuild and file check ---------------------------------------------------------------

bool MuzuZamknoutDatabazi(zdb::Database& db)
{
    // A closed database has no lock to test, and SQLite does not allow BEGIN inside an open
    // transaction, so both cases answer true without asking.
    if (!db.isOpen() || db.inTransaction())
        return true;
    sqlite3* h = db.handle();
    // Ask once, without the connection's usual wait for a busy file.
    sqlite3_busy_timeout(h, 0);
    // The transaction serves only as a probe: it fails at once if another connection holds a
    // conflicting lock, and the COMMIT gives the lock back with nothing written. The answer holds
    // for this moment only, since another program may take a lock afterwards.
    const bool volno = sqlite3_exec(h, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (volno)
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    // The timeout belongs to the whole connection. Left at zero, later statements would fail on
    // the first busy file instead of waiting.
    sqlite3_busy_timeout(h, db.busyTimeout());
    return volno;
}

// Adds the indexes listed here where they are missing. The return inside the lambda ends just the
// current entry, so a missing table, an existing index or an exception does not stop the rest. The
// index definition is taken from the schema, and a name the schema does not know is passed over.
// Running it again changes nothing once the indexes exist.
void UdelejDalsiIndexy(zdb::Database& data, zdb::Database& tikety)
{
    const struct {
        zdb::Database* db;
        const char* table;
        const char* index;
    } dalsi[] = {{&data, "TipVseA", "IAnalyza"}, {&tikety, "TikZapas", "IDatum"}, {&data, "TYMSESK", "ISeskupeni"},
                 {&data, "TipVse", "IKodZapasu"}, {&data, "TipVseA", "IKodZapasu"}};
    for (const auto& d : dalsi) {
        chranene([&d] {
            const QString table = QString::fromLatin1(d.table);
            const QString index = QString::fromLatin1(d.index);
            if (!d.db->tableExists(table) || d.db->indexExists(table, index))
                return;
            if (const zdb::IndexDef* def = SchemaDef(table).index(index))
                d.db->createIndex(table, *def);
        });
    }
}

// Returns an empty string for a sound file, otherwise the findings one per line. OverZalohu and
// ObnovDatabazi reach it through overKopii, and SpustOpravu calls it directly, so all of them
// depend on empty meaning no error. Exceptions from the database layer are turned into text as
// well.
QString KontrolaSouboru(zdb::Database& db)
{
    QStringList chyby;
    try {
        sqlite3_stmt* st = nullptr;
        // The argument limits SQLite to 20 reported problems, so a badly damaged file does not
        // produce an endless message. A sound database yields a single row with the text "ok".
        const int rc = sqlite3_prepare_v2(db.handle(), "PRAGMA integrity_check(20)", -1, &st, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(st);
            return QString::fromUtf8(sqlite3_errmsg(db.handle()));
        }
        int krok;
        while ((krok = sqlite3_step(st)) == SQLITE_ROW) {
            const QString r = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            if (r != QLatin1String("ok"))
                chyby << r;
        }
        // A damaged file can also break the check itself halfway. The loop then ends with an error
        // code instead of SQLITE_DONE, and without this test such a file would look sound if no
        // row had reported anything.
        if (krok != SQLITE_DONE)
            chyby << QString::fromUtf8(sqlite3_errstr(krok));
        sqlite3_finalize(st);
    } catch (const std::exception& e) {
        chyby << QString::fromUtf8(e.what());
    }
    return chyby.join(QLatin1Char('\n'));
}

// Rebuilds the indexes after the user agrees. The order matters: the other windows and then the
// tables of the data module and of this window are closed, the lock on both databases is tested,
// and only then are the files rebuilt. If the lock is refused, the program is told to close and
// the databases are not rebuilt.
void TUvod::MObnClick()
{
    if (MessageDlg(Q("Tuto funkci použijte v případě výskytu hlášení obsahující slovo INDEX.\n"
                     "Provedením této operace se také urychlí práce v Zondalu a dojde ke zmenšení souborů.\n"
                     "Chcete pokračovat?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    if (!Ses().Data || !Ses().Data->Connected())
        return;
    Ses().Settings.ZkusPrvni = 0;
    Ses().Settings.ZkusDalsi = 0;
    chranene([] { Ses().Data->TabSporty.close(); });

    // Every window but the program's own main windows closes with its tables.
    const QWidgetList okna = QApplication::topLevelWidgets();
    for (auto it = okna.rbegin(); it != okna.rend(); ++it) {
        QWidget* w = *it;
        // The windows to keep are recognised by their titles, so a change to the title of the
        // window list or of a main window beginning with "Zond" would make this loop close it.
        const QString titulek = w->windowTitle();
        if (w == this || titulek == QLatin1String("SeznamOken") || titulek.startsWith(QLatin1String("Zond")))
            continue;
        // The tables are closed even for a hidden window, since a form that is not visible can
        // still hold them open. Only a visible window also gets close().
        chranene([w] { CloseFormTables(Ses(), w); });
        if (w->isVisible())
            chranene([w] { w->close(); });
    }
    chranene([this] {
        CloseFormTables(Ses(), Ses().Data.get());
        CloseFormTables(Ses(), this);
        Ses().Data->TabTymySes.close();
        zavriTabulky();
    });

    // Another program holding the database: nothing is touched and the program ends.
    if (!MuzuZamknoutDatabazi(Ses().Data->DBZon) || !MuzuZamknoutDatabazi(Ses().Data->DBTikety)) {
        MessageDlg(Q("Vyskytl se problém s přístupem k indexových souborům.\nZondal bude ukončen.\n\n"
                     "Proveďte restart Windows a spusťte program znovu. Při spuštění se vytvoří indexy."),
                   mtError, {mbOK});
        Ses().Settings.KdyIndexy = Now();
        Ses().Run.Closing = true;
        Ses().Run.CloseWithoutAsking = true;
        Close();
        return;
    }

    // While FirstStart is set, ZkusPrvni returns at once, so its data steps and questions cannot
    // start in the middle of the rebuild. Both flags have to be cleared again before normal work
    // goes on.
    Ses().Run.FirstStart = true;
    Ses().Run.IndexRebuild = true;
    TUkazPrubeh& prubeh = ProgressWindow();
    prubeh.Napisy(Q("Zondal - inicializace indexů ..."), QString(), QString(), 0, 0);
    prubeh.Prerusit->setVisible(true);
    prubeh.Show();
    SetWaitCursor();
    setEnabled(false);
    chranene([] {
        ObnovSoubory(Ses().Data->DBZon, TSchemaFolder::Data, Ses().Folders.Tables + QStringLiteral("/indexy.txt"));
    });
    UdelejDalsiIndexy(Ses().Data->DBZon, Ses().Data->DBTikety);
    ZkusDalsi();
    // Only a form that already exists is asked to build its indexes; the null test covers the case
    // where it was never opened.
    if (auto* nabidka = ExistingFormAs<TTipyNaVikendOkno>(22))
        chranene([nabidka] { nabidka->UdelejIndexy(); });
    SetDefaultCursor();
    prubeh.Close();
    Ses().Run.FirstStart = false;
    Ses().Run.IndexRebuild = false;
    setEnabled(true);
    chranene([this] { FormShow(); });
    Ses().Settings.KdyIndexy = Now();
    if (!Ses().Run.Closing)
        chranene([this] { UplatniVzhled(); });
}

// Checks both databases and offers what fits the finding. Without a finding it only says so. If
// the database layer marks a file as damaged, the sole offer is a restore. For other findings the
// user chooses between an index rebuild (Yes), a restore (No) and leaving things as they are
// (Cancel). Minim has no influence on the result.
void TUvod::SpustOpravu(bool Minim)
{
    Q_UNUSED(Minim);
    if (!Ses().Data || !Ses().Data->Connected())
        return;
    QStringList poskozene;
    bool zniceny = false;  // a file the layer no longer writes: only the restore helps
    for (zdb::Database* db : {&Ses().Data->DBZon, &Ses().Data->DBTikety}) {
        const QString chyba = KontrolaSouboru(*db);
        if (!chyba.isEmpty())
            poskozene << QDir::toNativeSeparators(db->filePath()) + QStringLiteral(":\n") + chyba;
        // Collected over both databases, so one damaged file is enough to rule out the offer of an
        // index rebuild.
        zniceny = zniceny || db->damaged();
    }
    if (poskozene.isEmpty() && !zniceny) {
        ShowMessage(Q("Kontrola souborů neodhalila žádnou chybu."));
    } else if (zniceny) {
        if (MessageDlg(Q("Poškozený soubor:\n") + poskozene.join(QStringLiteral("\n\n"))
                           + Q("\n\nDo poškozené databáze program nic nezapíše. Chcete obnovit data ze zálohy?"),
                       mtError, mbYesNo) == mrYes)
            ObnovZalohu();
    } else {
        const int odpoved = MessageDlg(Q("Poškozený soubor:\n") + poskozene.join(QStringLiteral("\n\n"))
                                           + Q("\n\nAno: obnovit indexy, Ne: obnovit data ze zálohy."),
                                       mtError, mbYesNoCancel);
        if (odpoved == mrYes)
            MObnClick();
        else if (odpoved == mrNo)
            ObnovZalohu();
    }
    if (!Ses().Run.Closing)
        chranene([this] { UplatniVzhled(); });
}

// Reports a damaged database once per file. Nothing is shown while the program is closing or
// disconnected, and such a report is not remembered, so a later one for the same file can still
// appear.
void TUvod::PoskozenaDatabaze(const QString& soubor, const QString& detail)
{
    if (Ses().Run.Closing || !Ses().Data || !Ses().Data->Connected() || ohlasenePoskozeni_.contains(soubor))
        return;
    // Remembered before the dialog opens, so that a second report for the same file arriving while
    // the dialog is still on screen is dropped.
    ohlasenePoskozeni_.insert(soubor);
    // Only the first five lines of the findings are shown, which keeps the dialog readable when
    // the check returned many.
    const QString nalezy = detail.split(QLatin1Char('\n')).mid(0, 5).join(QLatin1Char('\n'));
    const int odpoved = MessageDlg(Q("Databáze %1 je poškozena:\n%2\n\nProgram do ní nic nezapíše; data je třeba "
                                     "obnovit ze zálohy.\n\nAno: spustit kontrolu souborů, Ne: obnovit data ze zálohy.")
                                       .arg(QDir::toNativeSeparators(soubor), nalezy),
                                   mtError, mbYesNoCancel);
    if (odpoved == mrYes)
        SpustOpravu(false);
    else if (odpoved == mrNo)
        ObnovZalohu();
}

void TUvod::MIntClick()
{
    if (auto* okno = dynamic_cast<TForm*>(EnsureForm(113)))
        okno->ShowModal();
}

// ---- compact odds and the odds archive -----------------------------------------------------------

namespace {

// Column names of the six odds that make up one set. Names such as 1 or 10 must go through
// quoted(), because SQL would otherwise read them as numbers and not as columns.
const char* const SestKursu[] = {"1", "10", "0", "02", "2", "K12"};

// Builds a comma-separated column list, with pred placed in front of each quoted name.
// PresunDoArchivu uses the same list for the target and, with "T." as prefix, for the source, so
// the columns of INSERT and SELECT stay in the same order.
QString seznam(const QStringList& sloupce, const QString& pred = {})
{
    QStringList s;
    for (const QString& c : sloupce)
        s << pred + quoted(c);
    return s.join(QStringLiteral(", "));
}

}  // namespace

// Converts the old Kursy table into Kurs, where equal sets of odds share one row, and points the
// referring tables to the new codes. If rows 7 and 9 hold the same six odds, one new row replaces
// them and the links to 7 and 9 both lead to it. All changes run in one transaction. A refusal is
// returned in Chyba, an interruption shows as a result without Hotovo, and a database error is
// thrown on to the caller.
TPrevodKursu PrevedKursy(zdb::Database& db, IProgress& progress)
{
    TPrevodKursu r;
    if (!db.tableExists(QStringLiteral("Kursy"))) {
        r.Chyba = Q("Tabulka kursů ve starém formátu neexistuje.");
        return r;
    }
    if (db.tableExists(QStringLiteral("Kurs"))) {
        r.Chyba = Q("Kursy jsou již převedeny do rychlejšího formátu.");
        return r;
    }
    QStringList odkazy{QStringLiteral("KursZap")};
    if (db.tableExists(QStringLiteral("KursZapOLD")))
        odkazy << QStringLiteral("KursZapOLD");
    const int kroku = 3 + 2 * int(odkazy.size());
    int krok = 0;
    progress.setTexts(Q("Zmenšení souboru s kursy"), Q("Průběh"), QString(), kroku, 0);
    auto dalsi = [&] {
        progress.setValues(++krok);
        return !progress.interrupted();
    };

    QStringList sest, zdroj, spojeni;
    for (const char* c : SestKursu) {
        const QString n = QString::fromLatin1(c);
        sest << n;
        zdroj << QStringLiteral("COALESCE(o.%1, 0)").arg(quoted(n));
        // The join must apply the same COALESCE as the INSERT. A missing odds value is stored as 0
        // in Kurs, and a comparison with NULL is never true, so without it such a set would find
        // no new code.
        spojeni << QStringLiteral("k.%1 = COALESCE(o.%1, 0)").arg(quoted(n));
    }
    QStringList pouzite;
    for (const QString& t : odkazy)
        pouzite << QStringLiteral("SELECT Kurs FROM %1").arg(quoted(t));
    // Limits the conversion to sets that some link still uses. The others are not copied and
    // disappear when Kursy is dropped at the end.
    const QString vOdkazech = QStringLiteral("o.Kod IN (%1)").arg(pouzite.join(QStringLiteral(" UNION ")));

    try {
        zdb::Transaction tx(db);
        EnsureSchemaTable(db, QStringLiteral("Kurs"));
        // Links to odds that do not exist are removed first. Every row left after this has a
        // source set, and so gets a new code in the mapping below.
        for (const QString& t : odkazy)
            r.Smazano += db.exec(QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM Kursy o WHERE o.Kod = %1.Kurs)")
                                     .arg(quoted(t)));
        // Leaving here or at the later checks skips tx.commit(), and the empty result is what
        // PrevodKursu reports as an interrupted conversion.
        if (!dalsi())
            return TPrevodKursu{};
        // Each set of six odds once, whatever sport or bookmaker it was stored under.
        r.Sad = db.exec(QStringLiteral("INSERT INTO Kurs (%1) SELECT DISTINCT %2 FROM Kursy o WHERE %3")
                            .arg(seznam(sest), zdroj.join(QStringLiteral(", ")), vOdkazech));
        if (!dalsi())
            return TPrevodKursu{};
        // The old code is the primary key, so the UPDATE below finds the new code for each link by
        // a direct lookup instead of searching the six odds columns again.
        db.exec(QStringLiteral("CREATE TEMP TABLE KursMapa (Stary INTEGER PRIMARY KEY, Novy INTEGER)"));
        db.exec(QStringLiteral("INSERT INTO temp.KursMapa (Stary, Novy) SELECT o.Kod, k.Kod FROM Kursy o "
                               "JOIN Kurs k ON %1 WHERE %2")
                    .arg(spojeni.join(QStringLiteral(" AND ")), vOdkazech));
        if (!dalsi())
            return TPrevodKursu{};
        for (const QString& t : odkazy) {
            r.Prelinkovano += db.exec(
                QStringLiteral("UPDATE %1 SET Kurs = (SELECT Novy FROM temp.KursMapa WHERE Stary = %1.Kurs)").arg(quoted(t)));
            if (!dalsi())
                return TPrevodKursu{};
        }
        db.exec(QStringLiteral("DROP TABLE temp.KursMapa"));
        db.dropTable(QStringLiteral("Kursy"));
        if (progress.interrupted())
            return TPrevodKursu{};
        tx.commit();
    } catch (...) {
        db.schemaChanged();
        throw;
    }
    db.schemaChanged();
    // Set only after the commit, so the session never takes the compact table for present when the
    // conversion failed or was interrupted.
    Ses().CompactOddsTable = true;
    r.Hotovo = true;
    return r;
}

// Creates the archive tables one by one, so a failure on one leaves the others in place.
// OddsArchivePresent depends on three of them, while the return value also requires SpKursOLD; the
// two can therefore differ.
bool VytvorArchivKursu(zdb::Database& db)
{
    for (const char* t : {"SpKursOLD", "KursZapOLD", "CisUdOLD", "CislaUdOLD"})
        chranene([&db, t] { EnsureSchemaTable(db, QString::fromLatin1(t)); });
    Ses().OddsArchivePresent = db.tableExists(QStringLiteral("KursZapOLD")) && db.tableExists(QStringLiteral("CislaUdOLD"))
                         && db.tableExists(QStringLiteral("CisUdOLD"));
    return Ses().OddsArchivePresent && db.tableExists(QStringLiteral("SpKursOLD"));
}

namespace {

// Width of one step in rowids, not in rows. A table with rowids 1 to 250000 is handled in three
// steps, starting at 1, 100001 and 200001, and gaps in the numbering simply make a step smaller.
constexpr int ArchiveChunk = 100000;

// One working table and its archive: which rows are old, which of those are worth keeping.
struct TArchivace {
    QString zdroj, cil;
    QStringList sloupce;
    QString stare;      // condition on the working row (alias T) that makes it old
    QString platne;     // old rows failing it are dropped without an archive row (empty: none)
};

// Builds the condition that the match of row T took place before the limit, looking in whichever
// match tables exist. With neither table the condition is 0, so no row counts as old. The
// parentheses keep the OR together when callers add AND parts around it.
QString zapasStarsi(const zdb::Database& db, const QString& limit)
{
    QStringList c;
    for (const char* t : {"Zapasy", "ZapasT"})
        if (db.tableExists(QString::fromLatin1(t)))
            c << QStringLiteral("EXISTS (SELECT 1 FROM %1 z WHERE z.KodZapasu = T.Zapas AND z.Datum < %2)")
                     .arg(quoted(QString::fromLatin1(t)), limit);
    return c.isEmpty() ? QStringLiteral("0") : QStringLiteral("(") + c.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

}  // namespace

// Moves old rows from four working tables to their archives in steps of ArchiveChunk. For dnes
// 45000.6 the limits are day 44969 (31 days back) and day 44720 (280 days back); KursZap uses the
// longer one and the other tables the shorter. A missing Kdy counts as 0 and so as old. The result
// tells how many rows were moved, dropped, or left because the archive did not take them.
TPresunDoArchivu PresunDoArchivu(zdb::Database& db, double dnes, IProgress& progress)
{
    TPresunDoArchivu r;
    VytvorArchivKursu(db);
    const double limitCisel = std::floor(dnes) - 31;
    const double limitOdkazu = std::floor(dnes) - 280;
    const QString lc = QString::number(limitCisel, 'f', 0);
    const QString lo = QString::number(limitOdkazu, 'f', 0);
    // The codes in KursZap refer to Kurs after the conversion by PrevedKursy and to Kursy before
    // it, so the existence test has to ask the table now in use.
    const QString kursy = db.tableExists(QStringLiteral("Kurs")) ? QStringLiteral("Kurs") : QStringLiteral("Kursy");

    const TArchivace tabulky[] = {
        {QStringLiteral("SpKurs"), QStringLiteral("SpKursOLD"),
         {"Zapas", "Kancelar", "Typ", "Tip", "Kdy", "Kod", "Kurs", "Koment", "D", "IDK", "TipS"},
         QStringLiteral("COALESCE(T.Kdy, 0) < ") + lc, QString()},
        {QStringLiteral("KursZap"), QStringLiteral("KursZapOLD"), {"Zapas", "Kancelar", "Typ", "Kdy", "Kurs"},
         QStringLiteral("(COALESCE(T.Kdy, 0) < %1 OR %2)").arg(lo, zapasStarsi(db, lo)),
         QStringLiteral("(T.Zapas > 0 AND EXISTS (SELECT 1 FROM %1 k WHERE k.Kod = T.Kurs))").arg(quoted(kursy))},
        {QStringLiteral("CisUd"), QStringLiteral("CisUdOLD"),
         {"Zapas", "Kancelar", "Typ", "Kod", "D", "AKU", "Vklad", "Detail"}, zapasStarsi(db, lc), QString()},
        {QStringLiteral("CislaUd"), QStringLiteral("CislaUdOLD"), {"Zapas", "Kancelar", "Cislo", "D", "AKU", "Vklad"},
         zapasStarsi(db, lc), QString()},
    };

    int celkem = 0;
    for (const TArchivace& a : tabulky)
        celkem += db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(a.zdroj))).toInt();
    progress.setTexts(Q("Přesun starších dat do archivu"), Q("Průběh"), QString(), celkem, 0);
    int hotovo = 0;

    for (const TArchivace& a : tabulky) {
        const QString T = quoted(a.zdroj);
        const qint64 od = db.scalar(QStringLiteral("SELECT min(rowid) FROM %1").arg(T)).toLongLong();
        const qint64 po = db.scalar(QStringLiteral("SELECT max(rowid) FROM %1").arg(T)).toLongLong();
        QStringList stejne;
        // Compares with IS because = gives no match for two NULLs; a row with an empty column
        // would then never be recognised as archived and would stay in the working table.
        for (const QString& c : a.sloupce)
            stejne << QStringLiteral("a.%1 IS T.%1").arg(quoted(c));
        const QString archivovano =
            QStringLiteral("EXISTS (SELECT 1 FROM %1 a WHERE %2)").arg(quoted(a.cil), stejne.join(QStringLiteral(" AND ")));
        const QString platne = a.platne.isEmpty() ? QStringLiteral("1") : a.platne;
        const QString useku = QStringLiteral("T.rowid BETWEEN ? AND ? AND ") + a.stare;

        // For an empty table min and max are NULL and become 0, and the test po > 0 keeps the loop
        // from running at all.
        for (qint64 z = od; z <= po && po > 0; z += ArchiveChunk) {
            const QVariantList mez{z, z + ArchiveChunk - 1};
            zdb::Transaction tx(db);
            db.exec(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) SELECT %3 FROM %4 T WHERE %5 AND %6")
                        .arg(quoted(a.cil), seznam(a.sloupce), seznam(a.sloupce, QStringLiteral("T.")), T, useku, platne),
                    mez);
            // Deleted only what the archive holds now, or what is not worth an archive row.
            if (!a.platne.isEmpty())
                r.Zahozeno += db.exec(QStringLiteral("DELETE FROM %1 AS T WHERE %2 AND NOT %3").arg(T, useku, platne), mez);
            // A row is deleted only if an archive row equals it in every listed column. INSERT OR
            // IGNORE passes over a row that clashes with a unique key, so a row whose archived
            // twin has other values stays here and is counted in Nezapsano. Rows failing platne
            // were removed just before and do not enter that count.
            r.Presunuto += db.exec(QStringLiteral("DELETE FROM %1 AS T WHERE %2 AND %3").arg(T, useku, archivovano), mez);
            r.Nezapsano += db.scalar(QStringLiteral("SELECT count(*) FROM %1 T WHERE %2").arg(T, useku), mez).toInt();
            tx.commit();
            // Progress is measured in rowids, so the last step adds only what is left: from 200001
            // to 250000 that is 50000. Gaps can push the sum above the number of rows, which the
            // min() below holds at celkem.
            hotovo += int(std::min<qint64>(ArchiveChunk, po - z + 1));
            progress.setValues(std::min(hotovo, celkem));
            // Asked only after the commit, so finished steps remain valid and a later run goes on
            // with the rows still in the working tables.
            if (progress.interrupted()) {
                r.Preruseno = true;
                return r;
            }
        }
    }
    return r;
}

// ---- backups ------------------------------------------------------------------------------------

namespace {

const QString DbFile = QString::fromLatin1(zdb::Database::FileName);
// Placed inside the target folder so that the final rename stays within one file system; only
// there can the checked copy take the place of the database in one step.
const QString StageFolder = QStringLiteral(".obnova");
const QString ReplacedSuffix = QStringLiteral(".pred_obnovou");

// Joins a folder with a name, and with the program's database file when no name is given. It
// serves for subfolders too, as in cesta(target, StageFolder).
QString cesta(const QString& slozka, const QString& soubor = DbFile) { return slozka + QLatin1Char('/') + soubor; }

// The staged copy in `folder` opens as this program's database with `table` and passes SQLite's
// integrity check; empty when it does.
QString overKopii(const QString& folder, const QString& table, const QString& shown)
{
    try {
        zdb::Database d;
        d.open(folder);
        QString chyba;
        if (!d.tableExists(table))
            chyba = Q("Záloha %1 neobsahuje data programu.").arg(shown);
        else if (const QString k = KontrolaSouboru(d); !k.isEmpty())
            chyba = Q("Záloha %1 je poškozena: %2").arg(shown, k);
        // Closed before returning, because the callers then rename or delete the file that was
        // opened here.
        d.close();
        return chyba;
    } catch (const std::exception& e) {
        return Q("Zálohu %1 nelze otevřít: %2").arg(shown, QString::fromUtf8(e.what()));
    }
}

}  // namespace

// Returns an empty string if the backup can be used, otherwise the message to show. ObnovZalohu
// calls it for each chosen backup while the program is still connected, so a bad one is found
// before anything is closed. The temporary folder removes itself on return.
QString OverZalohu(const QString& folder, const QString& table)
{
    const QString zdroj = cesta(folder);
    const QString shown = QDir::toNativeSeparators(zdroj);
    if (!QFileInfo(zdroj).isFile())
        return Q("Záloha %1 neexistuje.").arg(shown);
    // Checked on a copy: opening a database may set it up, and the backup stays as it was.
    QTemporaryDir tmp;
    if (!tmp.isValid() || !QFile::copy(zdroj, cesta(tmp.path())))
        return Q("Zálohu %1 nelze zkopírovat.").arg(shown);
    return overKopii(tmp.path(), table, shown);
}

// Replaces the database in target with the backup from source and returns an empty string or the
// reason for failure. The caller must have disconnected the target. The copy, the check and the
// test for another user all come before the first change to the target, and each failure on the
// way removes the staging folder.
QString ObnovDatabazi(const QString& source, const QString& target, const QString& table)
{
    const QString zdroj = cesta(source);
    const QString shown = QDir::toNativeSeparators(zdroj);
    if (!QFileInfo(zdroj).isFile())
        return Q("Záloha %1 neexistuje.").arg(shown);
    const QString stage = cesta(target, StageFolder);
    // Clears what an earlier, broken-off restore may have left, because QFile::copy refuses to
    // overwrite an existing file.
    QDir(stage).removeRecursively();
    if (!QDir().mkpath(stage) || !QFile::copy(zdroj, cesta(stage))) {
        QDir(stage).removeRecursively();
        return Q("Zálohu %1 nelze zkopírovat do %2.").arg(shown, QDir::toNativeSeparators(target));
    }
    if (const QString chyba = overKopii(stage, table, shown); !chyba.isEmpty()) {
        QDir(stage).removeRecursively();
        return chyba;
    }
    // The target is closed: a write-ahead log still there belongs to another connection.
    const QString cil = cesta(target);
    if (QFileInfo(cil + QStringLiteral("-wal")).size() > 0) {
        QDir(stage).removeRecursively();
        return Q("Databázi %1 právě používá jiný program.").arg(QDir::toNativeSeparators(cil));
    }
    // An empty log and its index belong to the old file and must not remain beside the new one,
    // where SQLite would look for them at the next opening.
    QFile::remove(cil + QStringLiteral("-wal"));
    QFile::remove(cil + QStringLiteral("-shm"));
    std::error_code ec;
    // Keeps the replaced database under its own name plus the suffix. The older copy is removed
    // first, since copy_file fails if the destination exists. Copying instead of renaming leaves
    // the database in its place until the new one takes over.
    if (QFileInfo::exists(cil)) {
        QFile::remove(cil + ReplacedSuffix);
        std::filesystem::copy_file(cil.toStdString(), (cil + ReplacedSuffix).toStdString(), ec);
    }
    // Runs only if the copy of the old database succeeded or there was none to copy. This rename
    // replaces an existing file, which QFile::rename would refuse to do.
    if (!ec)
        std::filesystem::rename(cesta(stage).toStdString(), cil.toStdString(), ec);
    QDir(stage).removeRecursively();
    if (ec)
        return Q("Databázi %1 nelze nahradit: %2").arg(QDir::toNativeSeparators(cil), QString::fromStdString(ec.message()));
    return QString();
}

// ---- rosters ------------------------------------------------------------------------------------

int KomprimujSoupisky(zdb::Database& db)
{
    // One merge: the row smazat is deleted and its end date goes to the row zachovat. An invalid
    // QVariant for doKdy writes NULL, meaning the stay has no end.
    struct Sloucit {
        qint64 zachovat, smazat;
        QVariant doKdy;
    };
    // The merges are collected first and applied after the reading is over, so the table does not
    // change under the running SELECT.
    std::vector<Sloucit> akce;
    {
        sqlite3_stmt* st = db.prepare(QStringLiteral("SELECT rowid, KodTymu, Hrac, Kdy, DoKdy FROM HRALI "
                                                     "ORDER BY KodTymu, Hrac, Kdy, rowid"));
        qint64 minulyRow = 0;
        int tym = 0, hrac = 0;
        double konec = 0;
        bool prvni = true;
        while (db.stepRow(st, QStringLiteral("HRALI"))) {
            const qint64 row = sqlite3_column_int64(st, 0);
            const int t = sqlite3_column_int(st, 1), h = sqlite3_column_int(st, 2);
            const double od = std::floor(sqlite3_column_double(st, 3));
            const bool bezKonce = sqlite3_column_type(st, 4) == SQLITE_NULL;
            const double doKdy = bezKonce ? 0 : std::floor(sqlite3_column_double(st, 4));
            // Rows arrive sorted by team, player and start, so only neighbours need comparing.
            // After an end on day 100 a start up to day 103 is joined and one on day 104 is not. A
            // stay without an end has konec 0 and takes in no successor.
            if (!prvni && t == tym && h == hrac && konec > 0 && od <= konec + 3) {
                akce.push_back({minulyRow, row, bezKonce ? QVariant() : QVariant(sqlite3_column_double(st, 4))});
            } else {
                // Moves on only when a new stay begins, so a whole chain ends in its first row.
                // For stays 1–10, 11–20 and 21–open, the first row gets end 20 and then NULL; the
                // merges must therefore be applied in the order they were found.
                minulyRow = row;
            }
            prvni = false;
            tym = t;
            hrac = h;
            konec = doKdy;
        }
        sqlite3_reset(st);
    }
    // Deleting a row and extending its predecessor belong together; one transaction for all merges
    // prevents a failure in between from shortening a player's stay.
    zdb::Transaction tx(db);
    for (const Sloucit& s : akce) {
        db.exec(QStringLiteral("DELETE FROM HRALI WHERE rowid = ?"), {s.smazat});
        db.exec(QStringLiteral("UPDATE HRALI SET DoKdy = ? WHERE rowid = ?"), {s.doKdy, s.zachovat});
    }
    tx.commit();
    return int(akce.size());
}

// ---- the main window's commands -----------------------------------------------------------------

namespace {

bool data() { return Ses().Data && Ses().Data->Connected(); }

// The progress window for one command; closed again when the command ends.
class TPrubehPrikazu {
public:
    TPrubehPrikazu()
    {
        ProgressWindow().Show();
        ProgressWindow().Prerusit->setVisible(true);
        SetWaitCursor();
    }
    ~TPrubehPrikazu()
    {
        // Also runs when the command throws, so the wait cursor and the progress window do not
        // outlast it. The pointer is tested because the window need not exist at that point.
        SetDefaultCursor();
        if (UkazPrubeh)
            UkazPrubeh->Close();
    }
    IProgress& operator*() { return ProgressWindow(); }
};

// The odds tables of the data module read the table they are told at their next opening.
void zavriKursy()
{
    for (zdb::Table* t : {&Ses().Data->TabKursy, &Ses().Data->TabKurzy1, &Ses().Data->TabStKursy, &Ses().Data->TabNKursy,
                          &Ses().Data->TabKursZap, &Ses().Data->OldKursZap})
        chranene([t] { t->close(); });
}

}  // namespace

void PrevodKursu()
{
    if (!data())
        return;
    if (MessageDlg(Q("Spuštění této funkce může trvat 15 minut až několik hodin.\nChcete pokračovat?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    // The odds tables must be closed beforehand, because the conversion drops the table they read
    // from.
    zavriKursy();
    TPrevodKursu r;
    {
        // The inner block closes the progress window and restores the cursor before any message
        // below appears.
        TPrubehPrikazu prubeh;
        r = PrevedKursy(Ses().Data->DBZon, *prubeh);
    }
    // Needed after an interruption too, not just after success: the tables closed above have to be
    // directed to whichever odds table exists now.
    PointOddsSetTables(Ses());
    if (!r.Chyba.isEmpty())
        MessageDlg(r.Chyba, mtWarning, {mbOK});
    else if (!r.Hotovo)
        MessageDlg(Q("Převod byl přerušen, kursy zůstaly v původním formátu."), mtInformation, {mbOK});
}

void UdelejOldKursy()
{
    if (!data())
        return;
    if (MessageDlg(Q("Spuštění této funkce může trvat 30 minut až několik hodin.\nChcete pokračovat?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    zavriKursy();
    TPresunDoArchivu r;
    {
        TPrubehPrikazu prubeh;
        VytvorArchivKursu(Ses().Data->DBZon);
        r = PresunDoArchivu(Ses().Data->DBZon, Today(), *prubeh);
    }
    if (r.Nezapsano > 0)
        MessageDlg(Q("Do archivu se nepodařilo zapsat %1 záznamů; zůstaly v pracovních tabulkách.").arg(r.Nezapsano),
                   mtWarning, {mbOK});
}

// Backs up both databases into a folder under Zaloha and reports the folder or the error. Only a
// successful backup marks the main window's tree for rebuilding.
void ZalohujData()
{
    if (!data())
        return;
    if (MessageDlg(Q("Opravdu chcete provést zálohu datových souborů?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    SetWaitCursor();
    QString slozka, chyba;
    try {
        // Unsaved edits in the forms are written first so that the backup contains them. If that
        // saving fails, the failure is only logged and the backup is still made.
        chranene([] { Ses().Data->SaveDataInForm(Ses().Data.get()); });
        slozka = ZalohujDatabaze(Ses().Data->DBZon, Ses().Data->DBTikety, Ses().Folders.Data + QStringLiteral("/Zaloha"), Now());
    } catch (const std::exception& e) {
        chyba = QString::fromUtf8(e.what());
    }
    SetDefaultCursor();
    if (!chyba.isEmpty())
        MessageDlg(Q("Zálohu se nepodařilo vytvořit.\n") + chyba, mtError, {mbOK});
    else
        MessageDlg(Q("Záloha do adresáře \"%1\" byla dokončena.").arg(QDir::toNativeSeparators(slozka)), mtInformation,
                   {mbOK});
    // The main window builds its tree again when it is next activated.
    if (chyba.isEmpty() && Uvod)
        Uvod->ObnovitStrom = true;
}

// Restores a chosen backup and then ends the program. The backups are checked while everything is
// still open; only then are the tables closed, the connection ended and the files replaced. The
// connection is opened again in either case. After a failure the user can go on working, after
// success a restart is required.
void ObnovZalohu()
{
    if (!data())
        return;
    const QString zalohy = Ses().Folders.Data + QStringLiteral("/Zaloha");
    QString vybrana;
    {
        TObnovaZal okno;
        okno.NactiZalohy(zalohy);
        okno.ShowModal();
        if (okno.Vybr != 1 || okno.Odp.isEmpty())
            return;
        // The chosen folder contains the subfolders Data and Tikety, each with a database file of
        // the same name; they are checked for different tables, Souteze and Tikety.
        vybrana = cesta(zalohy, okno.Odp);
    }
    const bool tikety = MessageDlg(Q("Chcete obnovit také tikety?"), mtConfirmation, mbYesNo) == mrYes;
    // Both backups are checked before either database is replaced.
    QString chyba = OverZalohu(cesta(vybrana, QStringLiteral("Data")), QStringLiteral("Souteze"));
    if (chyba.isEmpty() && tikety)
        chyba = OverZalohu(cesta(vybrana, QStringLiteral("Tikety")), QStringLiteral("Tikety"));
    if (!chyba.isEmpty()) {
        MessageDlg(Q("Záloha nebyla obnovena.\n") + chyba, mtError, {mbOK});
        return;
    }
    SetWaitCursor();
    // Open edits go into the database that is about to be replaced, so they are included in the
    // copy ObnovDatabazi keeps of it.
    chranene([] { Ses().Data->SaveDataInForm(Ses().Data.get()); });
    if (Uvod) {
        CloseFormTables(Ses(), Uvod);
        Uvod->zavriTabulky();
    }
    Ses().Data->Disconnect();
    chyba = ObnovDatabazi(cesta(vybrana, QStringLiteral("Data")), Ses().Folders.Tables, QStringLiteral("Souteze"));
    // The tickets are replaced only after the main data succeeded, and only if the user asked for
    // them.
    if (chyba.isEmpty() && tikety)
        chyba = ObnovDatabazi(cesta(vybrana, QStringLiteral("Tikety")), Ses().Folders.Tickets, QStringLiteral("Tikety"));
    // The main window's cursors never outlive their files: they go on over the databases now in
    // place (restored or, after a failure, the old ones), and so does the close-down.
    chranene([] { Ses().Data->Connect(Ses().Folders.Tables, Ses().Folders.Tickets); });
    if (Uvod && Ses().Data->Connected())
        chranene([] { Uvod->NactiZnovu(); });
    SetDefaultCursor();
    if (!chyba.isEmpty()) {
        MessageDlg(Q("Záloha nebyla obnovena.\n") + chyba, mtError, {mbOK});
        return;
    }
    MessageDlg(Q("Teď je nutné program ukončit a spustit znovu."), mtInformation, {mbOK});
    // Closing keeps the start steps and damage reports from acting during the shutdown, and the
    // flag must be set before Close() is called.
    Ses().Run.Closing = true;
    Ses().Run.CloseWithoutAsking = true;
    if (Uvod)
        Uvod->Close();
}

void Komprimovatsoupisky1Click()
{
    if (!data())
        return;
    if (MessageDlg(Q("Teď se provede komprese soupisek:\nmá-li hráč k jednomu dni ukončeno působení v týmu a "
                     "druhý den opět započato, vytvoří se jeden záznam.\nPokračovat?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    SetWaitCursor();
    int pocet = 0;
    QString chyba;
    try {
        pocet = KomprimujSoupisky(Ses().Data->DBZon);
    } catch (const std::exception& e) {
        chyba = QString::fromUtf8(e.what());
    }
    SetDefaultCursor();
    if (!chyba.isEmpty())
        MessageDlg(chyba, mtError, {mbOK});
    else
        MessageDlg(Q("Hotovo. Bylo odstraněno %1 záznamů.").arg(pocet), mtInformation, {mbOK});
}

void Vymazatvsledky1Click()
{
    if (!data())
        return;
    // The flag is held for as long as the dialog exists; the inner block destroys the dialog
    // before the flag is cleared again.
    if (Uvod)
        Uvod->NedelejOnline = true;
    {
        TFVymazVysledky okno;
        okno.ShowModal();
    }
    if (Uvod)
        Uvod->NedelejOnline = false;
}

namespace {

// The unpack filter line of the season's competition; false (with a message) when the filter
// cannot be written, so that nothing is deleted. `nazev` stays empty without a base name.
bool zapisDoFiltru(int KodSouteze, QString& nazev)
{
    if (!GoToCompetition(Ses(), KodSouteze))
        return false;
    nazev = Ses().Data->VratSout(Ses().Data->Souteze.field(QStringLiteral("Sout")).asInt());
    // An empty name is not an error here, but the callers treat it differently: VymazSezonu then
    // stops, while VymazVsechnySezony continues without a filter line.
    if (nazev.isEmpty())
        return true;
    const QString sport = SportName(Ses(), Ses().Data->Souteze.field(QStringLiteral("KodSport")).asInt());
    if (AddToUnpackFilter(Ses(), sport, nazev))
        return true;
    MessageDlg(Q("Soubor %1 nelze zapsat; nic nebylo smazáno.").arg(QDir::toNativeSeparators(UnpackFilterPath(Ses()))),
               mtError, {mbOK});
    return false;
}

// Common ending of both deletions, also when the user declined. The tree refresh is guarded so
// that the cursor is reset even if the refresh fails.
void poSmazani()
{
    if (Uvod)
        chranene([] { Uvod->NaplnStromSoutezi(); });
    SetDefaultCursor();
}

}  // namespace

void VymazSezonu(int KodSouteze, bool doFiltru)
{
    if (!data() || KodSouteze < 1)
        return;
    if (doFiltru) {
        QString nazev;
        if (!zapisDoFiltru(KodSouteze, nazev) || nazev.isEmpty())
            return;
    }
    try {
        // Asks the user itself and signals a refusal by throwing Vyj, so only that type is caught
        // here and real errors pass on to the caller.
        VymazSoutezSeDotazem(Ses(), KodSouteze);
    } catch (const Vyj&) {
        // Declined: the season stays.
    }
    poSmazani();
}

// Deletes every season that shares the Sout value of the given one and returns how many were
// removed. Zero comes back when nothing was found, the user refused one of the two questions, or
// the given season belongs to no competition.
int VymazVsechnySezony(int KodSouteze, bool doFiltru)
{
    if (!data() || KodSouteze < 1 || !GoToCompetition(Ses(), KodSouteze))
        return 0;
    const int sout = Ses().Data->Souteze.field(QStringLiteral("Sout")).asInt();
    // Seasons without a competition do not belong together.
    if (sout <= 0)
        return 0;
    if (doFiltru) {
        QString nazev;
        if (!zapisDoFiltru(KodSouteze, nazev))
            return 0;
    }
    // The codes are read into a list and the statement is reset before the first deletion, so no
    // rows are removed while a query over the same table is open. The list also supplies the count
    // for the question.
    const QVariantList sezony = [&] {
        QVariantList v;
        sqlite3_stmt* st = Ses().Data->DBZon.prepare(
            QStringLiteral("SELECT \"Kod souteze\" FROM Souteze WHERE Sout = ? ORDER BY \"Kod souteze\""));
        sqlite3_bind_int(st, 1, sout);
        while (Ses().Data->DBZon.stepRow(st, QStringLiteral("Souteze")))
            v << sqlite3_column_int(st, 0);
        sqlite3_reset(st);
        return v;
    }();
    int smazano = 0;
    if (!sezony.isEmpty()
        && MessageDlg(Q("Bylo nalezeno %1 sezón. Chcete je VŠECHNY smazat?").arg(sezony.size()), mtConfirmation, mbYesNo)
               == mrYes
        && MessageDlg(Q("Opravdu?"), mtConfirmation, mbYesNo) == mrYes) {
        SetWaitCursor();
        for (const QVariant& k : sezony) {
            Ses().Data->VymazSoutez(k.toInt());
            ++smazano;
        }
        SetDefaultCursor();
        MessageDlg(Q("Soutěže byly smazány."), mtInformation, {mbOK});
    }
    poSmazani();
    return smazano;
}

void OznacitKvalifikanty()
{
    if (!data())
        return;
    if (MessageDlg(Q("Chcete provést automatické označení kvalifikantů (Q, LL) \nv hlavních turnajích podle "
                     "výsledků kvalifikací?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    SetWaitCursor();
    Ses().Data->OznacKvalifikanty();
    SetDefaultCursor();
    MessageDlg(Q("Označení kvalifikantů dokončeno."), mtInformation, {mbOK});
}

void OznacitSpecialisty()
{
    if (!data())
        return;
    if (MessageDlg(Q("Opravdu chcete označit tenisové specialisty?\nProvedení této funkce potrvá několik minut."),
                   mtConfirmation, mbYesNo) == mrYes) {
        SetWaitCursor();
        const QString zprava = Ses().Data->Specialiste(vyjimky::TenisoveLigy());
        SetDefaultCursor();
        MessageDlg(zprava, mtInformation, {mbOK});
    }
}

// Removes files matching backup.* and verify.* from the program's folders. A folder that does not
// exist is skipped, and a failure with one mask does not stop the other masks or folders.
void VymazBackupSoubory()
{
    for (const QString& slozka : {Ses().Folders.Pack, Ses().Folders.Data, Ses().Folders.Tables, Ses().Folders.Tickets, Ses().Folders.Pack + QStringLiteral("/Prazdne")}) {
        if (!QFileInfo(slozka).isDir())
            continue;
        for (const char* maska : {"backup.*", "verify.*"})
            chranene([&] { DeleteFilesKeepTemplate(Ses(), slozka, QString::fromLatin1(maska)); });
    }
}

// Connects the maintenance commands to the places that call them. The table hook looks for the
// main window each time it runs and does nothing without one, but the date repair keys are
// installed just once, so the main window must already exist when this is called.
void InstallMaintenanceHooks()
{
    PrevodKursuCommand = [] { PrevodKursu(); };
    UdelejOldKursyCommand = [] { UdelejOldKursy(); };
    VymazatSoutezeCommand = [] { VymazatSouteze(); };
    SpocitejTabulkyHook = [](bool PtejSe, bool Vsechny) {
        if (Uvod)
            Uvod->SpocitejTabulky(PtejSe, Vsechny);
    };
    if (Uvod)
        InstallDateRepairKeys(*Uvod);
}
