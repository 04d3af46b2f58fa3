/*
 * Binds a fixed set of table cursors and queries to two databases, one for the main data and one
 * for tickets, and manages their life from opening to closing. The constructor only names tables,
 * indexes and handlers; Connect then opens the folders, completes the schema and starts the change
 * watching. Both closing paths run through the shared table list, but Disconnect drops pending
 * edits while DataDestroy flushes first. Beside this stand a cache of set codes that follows table
 * changes, and small converters for match detail bits and display names.
 */
#include "store/DataVse.h"
#include "store/WriteAnnouncer.h"
#include "store/Changes.h"
#include "platform/text/Warn.h"

#include "store/DataSchema.h"
#include "store/Session.h"
#include "store/Nastaveni.h"



namespace {

// Passes null on as null and does nothing if either field is missing, so the calculation handlers
// can run on a table that lacks one of the columns.
void copyValue(zdb::Table& t, const char* to, const char* from)
{
    zdb::Field* src = t.findField(QString::fromLatin1(from));
    zdb::Field* dst = t.findField(QString::fromLatin1(to));
    if (!src || !dst)
        return;
    if (src->isNull())
        dst->setNull();
    else
        dst->setFloat(src->asFloat());
}

}  // namespace

// Opens nothing: the tables get their database, name, index and handlers here, and Connect must
// run before data can be read.
TData::TData(Session& s, QObject* parent)
    : QObject(parent), S(s)
{
    setObjectName(QStringLiteral("Data"));

    // Structure tables.
    setup(TabSporty, DBZon, "SPORTY");
    setup(TabLigy, DBZon, "LIGY");
    setup(TabLigySeskupeni, DBZon, "LIGY");
    setup(Souteze, DBZon, "Souteze");
    // Several cursors on one table are deliberate: each has its own position, index and range, so
    // a helper search does not move the cursor another part is using.
    setup(SoutPom, DBZon, "Souteze");
    setup(SoutPom1, DBZon, "Souteze");
    setup(TabSout, DBZon, "Sout");
    setup(TabCasti, DBZon, "Casti");
    setup(TabCastiPom, DBZon, "Casti");
    setup(TabSkupiny, DBZon, "Skupiny");
    setup(TSkup1, DBZon, "Skupiny");
    setup(TabSkupTymy, DBZon, "SkupTymy");
    setup(TSkupTymy1, DBZon, "SkupTymy");
    setup(SkupSout, DBZon, "SkupSout");
    setup(TabSeskupen, DBZon, "SESKUPEN");
    setup(TabTymySes, DBZon, "TYMSESK");
    setup(TTS, DBZon, "TYMSESK");
    // The last argument names the index the cursor starts with; without it setup leaves the index
    // unset.
    setup(TabTymy, DBZon, "Tymy", "IKodTymu");
    setup(TabTymyLig, DBZon, "TymyLig");
    setup(TabNar, DBZon, "NAROD");
    setup(TabPovrchy, DBZon, "Povrchy");
    setup(TabPosty, DBZon, "Posty");
    setup(TabAkce, DBZon, "akce");
    setup(TabSety, DBZon, "Sety");
    setup(TabTresty, DBZon, "TRESTY");
    setup(TabTZran, DBZon, "typ_zran");
    setup(TabHodn, DBZon, "Hodn");
    setup(TabLBody, DBZon, "LigaBody");
    setup(TabBodovani, DBZon, "Bodovani");
    setup(TabSerial, DBZon, "Serial");
    setup(TabSerSout, DBZon, "SerialSout");
    setup(TabStaje, DBZon, "Staje");
    setup(TabPodobn, DBZon, "Podobn");
    setup(TabSeznPod, DBZon, "SeznPod");
    setup(Dupl, DBZon, "Dupl");
    setup(TabRozp, DBZon, "Rozp");
    setup(TabRozpIKod, DBZon, "Rozp", "IKod");
    setup(TabPrekl, DBZon, "prekl");
    setup(TabZmenN, DBZon, "Zmen_Naz");
    setup(TabDiar, DBZon, "Diar");
    setup(TabOdkazy, DBZon, "Odkazy");
    setup(TabAktual, DBZon, "Aktual");
    setup(TabUkol, DBZon, "Ukol");
    setup(TabKomentar, DBZon, "Kom");
    setup(TabFiltry, DBZon, "Filtry");
    setup(TabExport, DBZon, "export");
    setup(TenDot, DBZon, "TenDot");

    // Matches and people.
    setup(TabZapasy, DBZon, "Zapasy", "ISoutez");
    setup(TabZap, DBZon, "Zapasy");
    setup(XTabZapas, DBZon, "Zapasy", "IDom");
    setup(TabZapISP, DBZon, "Zapasy", "ISp");
    setup(TabZapH, DBZon, "Zapasy", "IHos");
    setup(TabStrel, DBZon, "Goly");
    setup(TabSest, DBZon, "SESTAVY");
    setup(TabVylouceni, DBZon, "Vylouc");
    setup(TabRizeno, DBZon, "RIZENO");
    setup(TabRozsir, DBZon, "ROZSIR");
    setup(TabCtyrhry, DBZon, "Ctyrhry");
    setup(PomCtyrhry, DBZon, "Ctyrhry");
    setup(TabCtyrhry1, DBZon, "Ctyrhry");
    setup(TabHraci, DBZon, "HRACI", "IKod");
    setup(TabHraciX, DBZon, "HRACI");
    setup(TabHrali, DBZon, "HRALI");
    setup(TabHrali1, DBZon, "HRALI", "IHrac");
    setup(TabPrestupy, DBZon, "Prestupy");
    setup(InfoHrac, DBZon, "FOTKY");
    setup(TabTen, DBZon, "Infoteni");
    setup(TabRozhodci, DBZon, "ROZHODCI", "IKod");
    setup(TabDelegati, DBZon, "Delegati");
    setup(TabRep, DBZon, "REPREZ");
    setup(XTabKadr, DBZon, "Kadr");
    setup(TabSestKola, DBZon, "SestKola");
    setup(TabSeznVysl, DBZon, "SeznVysl");
    setup(TabTabHrac, DBZon, "TabHrac");
    setup(TabSTabHrac, DBZon, "STabHrac");
    setup(Zmeny, DBZon, "zmeny");

    // Standings, ladders, odds, tips.
    setup(TabSeznTab, DBZon, "SeznTab");
    setup(TabTabDat, DBZon, "TabDat");
    setup(TabPorTym, DBZon, "PorTym");
    setup(TabPTym, DBZon, "PorTym");
    setup(TabPoradi, DBZon, "Poradi");
    setup(TabNaVic, DBZon, "NaVic");
    setup(TabSoutSpoc, DBZon, "SoutSpoc");
    setup(TabNejStrel, DBZon, "NejStrel");
    setup(TabSerie, DBZon, "SERIE");
    setup(TabZebrDat, DBZon, "ZebrDat");
    setup(PomZebrDat, DBZon, "ZebrDat");
    setup(TabZebricek, DBZon, "Zebricek");
    setup(PomZebricek, DBZon, "Zebricek");
    setup(TabSezZebr, DBZon, "SeznZebr");
    setup(TabSpecs, DBZon, "specs");
    setup(TabKancelare, DBZon, "Kancelare");
    setup(TabTypK, DBZon, "TypKurz", "IKod");
    setup(TabKursy, DBZon, "Kursy");
    setup(TabKurzy1, DBZon, "Kursy");
    setup(TabStKursy, DBZon, "Kursy");
    setup(TabNKursy, DBZon, "Kurs");
    setup(TabKursZap, DBZon, "KursZap");
    setup(OldKursZap, DBZon, "KursZapOLD");
    setup(TabCisUd, DBZon, "CislaUd");
    setup(OldCislaUd, DBZon, "CislaUdOLD");
    setup(TabCU, DBZon, "CisUd");
    setup(OldCisUd, DBZon, "CisUdOLD");
    setup(TabSpK, DBZon, "SpKurs");
    setup(OldSpKurs, DBZon, "SpKursOLD");
    setup(SpKN, DBZon, "SpKN");
    setup(SpKS, DBZon, "SpKS");
    setup(IDK, DBZon, "IDK");
    setup(TabUzTipy, DBZon, "UserT");
    setup(TabNastTip, DBZon, "NastTip");
    setup(TabTipV, DBZon, "TipVse");
    setup(TabUspSout, DBZon, "UspSoutez");
    setup(WebTipy, DBZon, "TipyWeb");
    setup(WebUser, DBZon, "Uziv");
    setup(TabSablony, DBZon, "sktipu");
    setup(TabZapTip, DBZon, "ZapTip");
    setup(TabUlozene, DBZon, "UlozeneAnalyzy");

    // Tickets live in their own folder.
    setup(TabTikSer, DBTikety, "TIKSERIE");
    setup(TabXTikety, DBTikety, "Tikety");
    setup(TabTik, DBTikety, "TikZapas");
    setup(TabVsazeno, DBTikety, "vsazeno");

    for (zdb::Query* q : Queries()) {
        q->setDatabase(&DBZon);
        q->setOwner(this);
    }

    // Calculated fields.
    for (zdb::Table* t : {&TabZapasy, &XTabZapas}) {
        // These columns are not stored; the onCalcFields handlers set in installHandlers fill them
        // from Datum and Cas.
        t->addCalculatedField(QStringLiteral("XDatum"), zdb::FieldType::Date);
        t->addCalculatedField(QStringLiteral("XCas"), zdb::FieldType::Time);
    }
    TabZap.addCalculatedField(QStringLiteral("XDat"), zdb::FieldType::Date);
    TabZap.addCalculatedField(QStringLiteral("XCas"), zdb::FieldType::Time);
    TabZebricek.addCalculatedField(QStringLiteral("Jmeno"), zdb::FieldType::Text, 30);
    WebUser.addCalculatedField(QStringLiteral("Aktualni"), zdb::FieldType::Logical);

    installHandlers();
    ConnectLookupHandlers();

    // DataCreate: the result-series lists start empty (they are created by their engine).
    NeSoutBF = false;
    // While NeSkup is false a new group takes over the chosen season, and while NeSoutBF is false
    // SoutezeBeforePost runs. Code that sets one of them must reset it to get the normal behaviour
    // back.
    NeSkup = false;
    ZmenTab = false;
    JenHladinu = false;
    NeSpec = false;
}

TData::~TData()
{
    DataDestroy();
}

// Besides binding the table, this registers it for the whole life cycle: tables_ drives flushing
// and closing, and the owner lets SaveDataInForm recognise the module's own tables. The list holds
// plain pointers, so a table passed in must live as long as this object.
void TData::setup(zdb::Table& t, zdb::Database& db, const char* table, const char* index)
{
    t.setDatabase(&db);
    t.setTableName(QString::fromLatin1(table));
    if (index)
        t.setIndexName(QString::fromLatin1(index));
    t.setOwner(this);
    tables_.push_back(&t);
}

void TData::installHandlers()
{
    // A new group belongs to the season chosen in the competitions window, except while a
    // competition is being installed.
    TabSkupiny.onNewRecord = [this](zdb::Table& t) {
        // The navigator callback may be unset, so it is tested before it is called; the season
        // then stays as the new record has it.
        if (!NeSkup && S.Navigator.AktualniSoutezSoutezi)
            t.field(QStringLiteral("Soutez")).setInt(S.Navigator.AktualniSoutezSoutezi());
    };
    // Deleting a group takes its teams with it.
    TabSkupiny.beforeDelete = [this](zdb::Table& t) {
        const int kod = t.field(QStringLiteral("Kod")).asInt();
        zdb::Table& st = TabSkupTymy;
        if (!st.active())
            st.open();
        // The search below needs the group code as the leading key, and a range left by another
        // user could hide rows. Both are therefore reset before the teams are looked up.
        if (!st.indexName().isEmpty())
            st.setIndexName(QString());
        st.cancelRange();
        st.findNearest({kod, 0});
        // There is no step to the next row: the loop relies on remove leaving the cursor on the
        // following one.
        while (!st.eof() && st.field(QStringLiteral("KodSkupiny")).asInt() == kod)
            st.remove();
    };
    TabTresty.onNewRecord = [this](zdb::Table& t) {
        if (S.Navigator.SportPrestupku)
            t.field(QStringLiteral("KodSport")).setInt(S.Navigator.SportPrestupku());
    };
    TabSout.onNewRecord = [this](zdb::Table& t) {
        // Without an open league table standing on a row there is no league to take over, and the
        // field is left alone.
        if (TabLigy.active() && TabLigy.hasRow())
            t.field(QStringLiteral("Liga")).setInt(TabLigy.field(QStringLiteral("Kod ligy")).asInt());
    };

    // A ladder row must belong to an edition.
    TabZebricek.afterPost = [](zdb::Table& t) {
        if (t.field(QStringLiteral("Serie")).asInt() == 0 && !t.isEmpty())
            t.remove();
    };
    // The same player twice in one edition.
    TabZebricek.onPostError = [this](zdb::Table& t, const zdb::DbError& e) {
        // Only a duplicate key is turned into a message, left in Odmitnuti for the caller. The
        // edit is cancelled before Abort is returned; other database errors go on as failures.
        if (e.kind() != zdb::DbError::KeyViolation)
            return zdb::Table::ErrorAction::Fail;
        Odmitnuti = QStringLiteral("Hráč již byl zadán!");
        t.cancel();
        return zdb::Table::ErrorAction::Abort;
    };
    TabZebricek.onCalcFields = [this](zdb::Table& t) { TabZebricekCalcFields(t); };

    TabZapasy.onCalcFields = [](zdb::Table& t) {
        copyValue(t, "XDatum", "Datum");
        copyValue(t, "XCas", "Cas");
    };
    // Copies the handler assigned just above, so this line must stay after that assignment; an
    // earlier copy would be empty.
    XTabZapas.onCalcFields = TabZapasy.onCalcFields;
    TabZap.onCalcFields = [](zdb::Table& t) {
        copyValue(t, "XDat", "Datum");
        copyValue(t, "XCas", "Cas");
    };
    TabZapasy.afterPost = [this](zdb::Table& t) {
        ZapisZmenu(t.field(QStringLiteral("Soutez")).asInt(),
                   t.field(QStringLiteral("KodZapasu")).asInt(), true, false, false, false, false,
                   false, 0);
    };

    Souteze.beforePost = [this](zdb::Table& t) {
        if (!NeSoutBF)
            SoutezeBeforePost(t);
    };
    TabCasti.onNewRecord = [this](zdb::Table& t) { TabCastiNewRecord(t); };

}

// Opens both folders, first dropping any earlier connection. The damage callbacks are set before
// opening so that findings of the first check are reported too. If opening or schema completion
// fails, both databases are closed and the exception goes on to the caller.
void TData::Connect(const QString& tablesFolder, const QString& ticketsFolder)
{
    Disconnect();
    // Damage found now or later is told once per file (the windows show it); a damaged file
    // is only read, so its schema is not completed.
    for (zdb::Database* db : {&DBZon, &DBTikety})
        db->onDamaged = [this](const QString& file, const QString& detail) { emit S.Changed.databaseDamaged(file, detail); };
    try {
        DBZon.open(tablesFolder);
        const bool zonSound = DBZon.quickCheck().isEmpty();
        // Must be asked before the schema is completed, since afterwards a new folder could no
        // longer be told from an existing one.
        const bool novy = !DBZon.tableExists(QString::fromLatin1(IndexCatalogueTable));
        if (zonSound) {
            // Schema, index catalogue and base rows are committed together. If the catalogue table
            // could remain without its rows after a failure, the next start would see it, take the
            // folder for an existing one and skip the filling.
            zdb::Transaction tx(DBZon);
            CompleteDatabase(DBZon, TSchemaFolder::Data);
            if (novy) {
                FillIndexCatalogue(DBZon);
                SeedBaseRows(DBZon);
            }
            tx.commit();
        }
        DBTikety.open(ticketsFolder);
        if (DBTikety.quickCheck().isEmpty()) {
            zdb::Transaction tx(DBTikety);
            CompleteDatabase(DBTikety, TSchemaFolder::Tikety);
            tx.commit();
        }
    } catch (...) {
        DBTikety.close();
        DBZon.close();
        throw;
    }
    // Watching starts only after the schema work is committed.
    S.Announcer.watch(DBZon, false);
    S.Announcer.watch(DBTikety, true);

    // Display handlers live on the field objects, which the layer keeps across close and
    // open; the fields exist once the table has been opened.
    auto attach = [this](zdb::Table& t, const char* field, QString (*shown)(const QString&)) {
        // The table is opened just to reach its field object, and closed again if it was closed
        // before, so the caller finds the state it had.
        const bool wasActive = t.active();
        try {
            t.open();
        } catch (const zdb::DbError&) {
            // A failed open is tolerated only when the database is known to be damaged; then the
            // column shows its stored text. Any other failure is passed on.
            if (!DBZon.damaged())
                throw;
            WarnIgnored("TData::Connect");
            return;
        }
        // Changes only the displayed text; the stored value stays as it is, so searches and writes
        // must keep using the stored form.
        if (zdb::Field* f = t.findField(QString::fromLatin1(field)))
            f->onGetText = [shown](const zdb::Field& x) { return shown(x.asString()); };
        if (!wasActive)
            t.close();
    };
    attach(TabKancelare, "Kancelar", &ZobrazenyNazevKancelare);
    attach(TabTypK, "TypKurzu", &ZobrazenyTypKurzu);
    setCodes_.clear();
    InstallSetCodesProvider([this](int sport) -> const TSetCodes& { return setCodesOfSport(sport); });
}

// Returns the set codes of a sport from a cache that is dropped as soon as the change stamp of the
// table moves. The result is a reference into that cache, so a caller must not hold it across a
// change of the table, Connect or Disconnect.
const TSetCodes& TData::setCodesOfSport(int sport)
{
    const quint64 stamp = DBZon.changeStamp(QStringLiteral("sety"));
    if (stamp != setCodesStamp_) {
        setCodes_.clear();
        setCodesStamp_ = stamp;
    }
    auto it = setCodes_.find(sport);
    if (it != setCodes_.end())
        return it->second;
    // The entry is created before reading, so a sport without rows is remembered as empty and not
    // read again until the cache is cleared.
    TSetCodes& codes = setCodes_[sport];
    if (!DBZon.isOpen() || S.Run.Closing)
        return codes;
    zdb::Table& t = TabSety;
    t.open();
    t.setIndexName(QString());
    // Equal lower and upper bounds limit the walk to one sport, which needs the sport as the first
    // key column; hence the index reset before it.
    t.setRange({sport}, {sport});
    for (t.first(); !t.eof(); t.next())
        codes.Rows.push_back(TSetRow{t.field(QStringLiteral("Kod")).asInt(), t.field(QStringLiteral("Dom")).asInt(),
                                     t.field(QStringLiteral("Hos")).asInt(), t.field(QStringLiteral("TieBreak")).asBool()});
    // The range belongs to the shared TabSety cursor, and left in place it would hide the other
    // sports from its next user.
    t.cancelRange();
    return codes;
}

// Also runs at the start of Connect, so it has to cope with tables that were not opened yet.
// Tables and queries are closed before the databases they read from.
void TData::Disconnect()
{
    // The provider captures this object and reads through TabSety, so it is taken away before the
    // tables close.
    InstallSetCodesProvider(nullptr);
    setCodes_.clear();
    S.Announcer.unwatch(DBZon);
    S.Announcer.unwatch(DBTikety);
    for (zdb::Table* t : tables_) {
        try {
            // An unfinished edit is discarded here, not posted; a caller who wants to keep it must
            // post before disconnecting.
            if (t->editing())
                t->cancel();
            t->close();
        } catch (...) {
            // Each table has its own try block, so one that fails to close does not keep the rest
            // open.
            WarnIgnored("TData::Disconnect");
        }
    }
    for (zdb::Query* q : Queries())
        q->close();
    DBTikety.close();
    DBZon.close();
}

// Flushes and closes whatever it is given, skipping null pointers. A failure is reported and the
// loop continues, so the remaining tables still get closed.
void CloseTablesAndQueries(const std::vector<zdb::Table*>& tables, const std::vector<zdb::Query*>& queries)
{
    for (zdb::Table* t : tables) {
        if (!t)
            continue;
        try {
            // The name is reduced to a plain lower-case form, so "CisUd.DB" and "cisud" compare
            // equal. A name such as "CisUdOLD" does not match and keeps its index.
            QString name = t->tableName().toLower();
            if (name.endsWith(QLatin1String(".db")))
                name.chop(3);
            // The event-number tables go back to their primary index.
            if (name == QLatin1String("cisud") || name == QLatin1String("cislaud"))
                t->setIndexName(QString());
            if (t->active())
                t->flush();
            t->close();
        } catch (...) {
            WarnIgnored("CloseTablesAndQueries");
        }
    }
    for (zdb::Query* q : queries) {
        if (!q)
            continue;
        try {
            q->close();
        } catch (...) {
            WarnIgnored("CloseTablesAndQueries");
        }
    }
}

// The final shutdown, called from the destructor: write first, then close tables and queries, then
// stop watching, and the databases last.
void TData::DataDestroy()
{
    // An exception leaving a destructor would end the program, so a failed save is only reported
    // and closing goes on.
    try {
        SaveDataInForm(this);
    } catch (...) {
        WarnIgnored("TData::DataDestroy");
    }
    CloseTablesAndQueries(tables_, Queries());
    S.Announcer.unwatch(DBZon);
    S.Announcer.unwatch(DBTikety);
    DBTikety.close();
    DBZon.close();
}

// For this object itself its active tables are flushed one by one. For any other owner the tables
// registered here normally match nothing, and the open databases are flushed as a whole instead.
void TData::SaveDataInForm(QObject* Kde)
{
    if (!Kde)
        return;
    for (zdb::Table* t : tables_) {
        if (t->owner() == Kde && t->active())
            t->flush();
    }
    // A window's own cursors work through the module's databases; flushing those makes the
    // window's writes durable as well.
    if (Kde != this) {
        if (DBZon.isOpen())
            DBZon.flush();
        if (DBTikety.isOpen())
            DBTikety.flush();
    }
}

// Unpacks the bit value that UlozDetZapasu builds. For 146, which is 128 + 16 + 2, Rozehrano and
// Neutralni are set and SpravnyTip becomes 3.
void TData::ZiskejDetZapasu(int DZ, TDetZapas& DetZap) const
{
    DetZap.Kontumace = (DZ & 1) != 0;
    DetZap.Neutralni = (DZ & 2) != 0;
    DetZap.Odlozeno = (DZ & 4) != 0;
    DetZap.Rozehrano = (DZ & 128) != 0;
    const bool b3 = (DZ & 8) != 0;
    const bool b4 = (DZ & 16) != 0;
    // Two bits carry four states: neither gives 0, bit 8 alone 1, bit 16 alone 3, and both
    // together 5.
    DetZap.SpravnyTip = b3 && b4 ? 5 : b4 ? 3 : b3 ? 1 : 0;
}

// The reverse of ZiskejDetZapasu: Kontumace with SpravnyTip 5 gives 1 + 24 = 25. Bits 32 and 64
// have no member in the structure, so they are lost when a value is unpacked and packed again.
int TData::UlozDetZapasu(const TDetZapas& DetZap) const
{
    int v = 0;
    if (DetZap.Kontumace)
        v += 1;
    if (DetZap.Neutralni)
        v += 2;
    if (DetZap.Odlozeno)
        v += 4;
    if (DetZap.Rozehrano)
        v += 128;
    switch (DetZap.SpravnyTip) {
    case 1: v += 8; break;
    case 3: v += 16; break;
    case 5: v += 24; break;
    // Any SpravnyTip other than 1, 3 or 5 adds nothing and is read back as 0.
    default: break;
    }
    return v;
}

// Joins the marks without separators, so Kontumace with Neutralni gives "Kont.(NH)". Rozehrano and
// SpravnyTip add no text, and without any mark the result is empty.
QString TData::VratTXTDetZapasu(const TDetZapas& DetZap) const
{
    QString s;
    if (DetZap.Kontumace)
        s += QStringLiteral("Kont.");
    if (DetZap.Odlozeno)
        s += QStringLiteral("(Odl)");
    if (DetZap.Neutralni)
        s += QStringLiteral("(NH)");
    return s;
}

void TData::ZapisZmenu(int, int, bool, bool, bool, bool, bool, bool, double) {}

bool TData::BylaZmenaZapasu(int, int, double) { return true; }

bool TData::BylaZmenaVSoutezi(int, double) { return true; }

QString TData::VratSportKodPismeneCZE(int, int) { return QString(); }
QString TData::VratTymCZE(int, int) { return QString(); }
QString TData::VratSoutezCZE(int, int) { return QString(); }
QString TData::VratSkupinuCZE(int, int) { return QString(); }

void TData::VymazDuplicitniZapasy()
{
    S.Settings.SpustenyDuplicity = true;
}

// Connect hangs this on the Kancelar field for display. The comparison is exact, including case,
// and a name not in the map comes back unchanged.
QString TData::ZobrazenyNazevKancelare(const QString& ulozeny)
{
    struct Par { const char* stary; const char* novy; };
    static const Par mapa[] = {{"Teletip", "Synot Tip"},     {"BetAndWin", "bwin"},
                               {"Terno", "Fortuna SK"},      {"Profesjonal", "Fortuna PL"},
                               {"TipTipTip", "Startip"},     {"Doxx", "Tipsport SK"}};
    for (const Par& p : mapa) {
        if (ulozeny == QLatin1String(p.stary))
            return QString::fromLatin1(p.novy);
    }
    return ulozeny;
}

// Turns a handicap into a score-like text: "H -1" becomes "1:0", "H +2" becomes "0:2" and "AH
// -1.5" becomes "1.5:0". The value is cut to ten characters after the sign. Mid counts from 0, so
// position 3 is the fourth character.
QString TData::ZobrazenyTypKurzu(const QString& s)
{
    // Positions as the original's Copy(s, 4, 10) and Copy(s, 5, 10).
    if (s.startsWith(QLatin1String("H -")))
        return s.mid(3, 10) + QStringLiteral(":0");
    if (s.startsWith(QLatin1String("H +")))
        return QStringLiteral("0:") + s.mid(3, 10);
    if (s.startsWith(QLatin1String("AH -")))
        return s.mid(4, 10) + QStringLiteral(":0");
    if (s.startsWith(QLatin1String("AH +")))
        return QStringLiteral("0:") + s.mid(4, 10);
    // From here on the whole text must match, so a variant with an extra space or suffix falls
    // through and is shown as stored.
    if (s == QLatin1String("1.G min. -27/28+/ -"))
        return QStringLiteral("1.G min. -27/-/28+");
    if (s == QLatin1String("X No Bet"))
        return QStringLiteral("0 vrací");
    if (s == QLatin1String("1 No Bet"))
        return QStringLiteral("1 vrací");
    if (s == QLatin1String("2 No Bet"))
        return QStringLiteral("2 vrací");
    return s;
}
