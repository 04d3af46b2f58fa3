// Copy operations of unpacking: rows of the pack tables appended to the main tables. Bulk
// tables (goals, line-ups, sendings-off, season teams) go through prepared statements bound
// from the pack's row (the first three in blocks of rows); the few structure rows through
// name/value maps.
#include "domain/exchange/DataPak.h"

#include "domain/exchange/PakovaniRozbal.h"
#include "domain/exchange/PakovaniTen.h"
#include "platform/db/BlockWriter.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteApi.h"
#include "store/DataVse.h"

namespace {

QString q(const QString& s)
{
    return zdb::Database::quoted(s);
}

// An entry such as "Kod=ID_Delegata" has the target before the first '=' and the source after it;
// a plain name comes back whole from both helpers.
QString cil(const QString& s)
{
    return s.section(QLatin1Char('='), 0, 0).trimmed();
}

QString zdroj(const QString& s)
{
    return s.contains(QLatin1Char('=')) ? s.section(QLatin1Char('='), 1).trimmed() : s.trimmed();
}

}  // namespace

// Builds the texts of both statements and prepares neither. The order of columns ties the parts
// together: the select lists the copied columns and then the read ones, the insert the copied ones
// and then the set ones, so a position below kopirovanych_ means the same column in both. For
// goals that is 3 + 5 selected columns and 3 + 6 placeholders.
TKopieRozbal::TKopieRozbal(zdb::Database& pak, zdb::Database& db, const QString& zTabulky, const QString& doTabulky,
                           const QStringList& kopirovane, const QStringList& nastavovane, const QStringList& ctene,
                           const QString& podminka, Rezim rezim)
    : pak_(pak), db_(db), zTabulky_(zTabulky), doTabulky_(doTabulky)
{
    QStringList cile, sel, jmena;
    for (const QString& k : kopirovane) {
        jmena << cil(k);
        cile << q(cil(k));
        zdroje_ << zdroj(k);
    }
    // Counted before the read columns join zdroje_, because Zapis inserts the first kopirovanych_
    // select columns as they are.
    kopirovanych_ = int(zdroje_.size());
    for (const QString& c : ctene)
        zdroje_ << c;
    for (const QString& z : zdroje_)
        sel << q(z);
    // With nothing to copy or read the select asks for the constant 1, so it stays valid SQL and
    // still steps once per chosen row.
    select_ = QStringLiteral("SELECT %1 FROM %2").arg(sel.isEmpty() ? QStringLiteral("1") : sel.join(QLatin1Char(',')), q(zTabulky));
    if (!podminka.isEmpty())
        select_ += QStringLiteral(" WHERE ") + podminka;
    for (const QString& n : nastavovane)
        cile << q(n);
    velikosti_ = zdb::ColumnSizes(db, doTabulky, jmena + nastavovane);
    // One slot per set column, addressed by its place in nastavovane. A slot keeps its value from
    // row to row, so a value common to the whole copy, such as the season, can be set once.
    nastavene_.resize(size_t(nastavovane.size()));
    QStringList otazniky;
    for (int i = 0; i < cile.size(); ++i)
        otazniky << QStringLiteral("?");
    // On a key conflict REPLACE deletes the old row in favour of the new one, IGNORE drops the new
    // row, and a plain INSERT fails.
    const char* slovo = rezim == Nahradit ? "INSERT OR REPLACE" : rezim == Preskocit ? "INSERT OR IGNORE" : "INSERT";
    hlavicka_ = QStringLiteral("%1 INTO %2 (%3) VALUES ").arg(QLatin1String(slovo), q(doTabulky), cile.join(QLatin1Char(',')));
    insert_ = hlavicka_ + QLatin1Char('(') + otazniky.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Switches Zapis to the block writer; a second call changes nothing. It suits callers that need no
// row number back, since Zapis then returns 0. A row is as wide as the copied and set columns
// together, 3 + 6 = 9 values for goals.
void TKopieRozbal::PoBlocich()
{
    if (blok_)
        return;
    blok_ = std::make_unique<zdb::BlockWriter>(db_, hlavicka_, kopirovanych_ + int(nastavene_.size()));
    blok_->setSizes(velikosti_);
    blok_->setContext(doTabulky_);
}

TKopieRozbal::~TKopieRozbal()
{
    // A copy left before its last row still holds an open read on the pack; after Dalsi has
    // returned false sel_ is null.
    if (sel_)
        sqlite3_reset(sel_);
    if (zapsano_ > 0)
        db_.touch(doTabulky_);
}

// Starts the select anew, also in the middle of an earlier run. A prepared statement keeps its
// bindings over a reset, so without the clearing a value not supplied now would be the one of the
// former run.
void TKopieRozbal::Vyber(const QVariantList& hodnoty)
{
    if (sel_)
        sqlite3_reset(sel_);
    sel_ = pak_.prepare(select_);
    sqlite3_clear_bindings(sel_);
    for (int i = 0; i < hodnoty.size(); ++i)
        zdb::Value::fromVariant(hodnoty[i]).bind(sel_, i + 1);
}

// Moves to the next pack row, which the readers, NastavZ and Zapis then work on. Without a Vyber
// before it the parameters are unbound and so null, and a condition such as Soutez = ? holds for
// no row.
bool TKopieRozbal::Dalsi()
{
    if (!sel_)
        Vyber();
    if (pak_.stepRow(sel_, zTabulky_))
        return true;
    // With the statement forgotten, another Dalsi would start a fresh select, so the loop has to
    // stop at the first false.
    sqlite3_reset(sel_);
    sel_ = nullptr;
    // Rows still waiting in the block are written here, so a copy by blocks must run until Dalsi
    // returns false.
    if (blok_)
        blok_->flush();
    return false;
}

// Finds a select position by source name, ignoring case; -1 when the copy does not select it.
// Copied columns count too: for goals Cas is 0, Datum 2, Zapas 3 and As2 7. The answer holds for
// the whole copy and can be looked up before the loop.
int TKopieRozbal::Pole(const QString& jmeno) const
{
    for (int i = 0; i < zdroje_.size(); ++i)
        if (zdroje_[i].compare(jmeno, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qint64 TKopieRozbal::Int(int pole) const { return sqlite3_column_int64(sel_, pole); }
double TKopieRozbal::Float(int pole) const { return sqlite3_column_double(sel_, pole); }
// Int turns a null into 0, so this tells the two apart. Ask it before reading the same column:
// SQLite leaves the type undefined once a read has converted the value.
bool TKopieRozbal::Null(int pole) const { return sqlite3_column_type(sel_, pole) == SQLITE_NULL; }

QString TKopieRozbal::Text(int pole) const
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sel_, pole)));
}

// Here i is a place in the list of set columns, not a select position: for goals 0 is Zapas and 5
// is Soutez.
void TKopieRozbal::Nastav(int i, qint64 v)
{
    nastavene_[size_t(i)].type = zdb::Value::Int;
    nastavene_[size_t(i)].i = v;
}

void TKopieRozbal::NastavFloat(int i, double v)
{
    nastavene_[size_t(i)].type = zdb::Value::Float;
    nastavene_[size_t(i)].f = v;
}

void TKopieRozbal::NastavText(int i, const QString& v)
{
    nastavene_[size_t(i)].setVariant(v);
}

void TKopieRozbal::NastavNull(int i)
{
    nastavene_[size_t(i)].type = zdb::Value::Null;
}

void TKopieRozbal::NastavZ(int i, int pole)
{
    nastavene_[size_t(i)].loadColumn(sel_, pole);
}

// Writes the current pack row, copied columns first and set values after them. Written singly, the
// row gives back SQLite's last inserted row number; under Preskocit a dropped row leaves that
// number as it was, so it does not prove that this row went in. In blocks the result is 0.
qint64 TKopieRozbal::Zapis()
{
    if (blok_) {
        // The block fits the values to the columns as the row ends.
        for (int i = 0; i < kopirovanych_; ++i) {
            kopirovana_.loadValue(sqlite3_column_value(sel_, i));
            blok_->take(kopirovana_);
        }
        for (const zdb::Value& v : nastavene_)
            blok_->add(v);
        blok_->endRow();
        ++zapsano_;
        return 0;
    }
    if (!ins_)
        ins_ = db_.prepare(insert_);
    // Sizes fitted here as the table's triggers fit them: the caller may write without them.
    for (int i = 0; i < kopirovanych_; ++i)
        velikosti_.bind(ins_, i + 1, i, sqlite3_column_value(sel_, i));
    // With 3 copied columns the first set value has size index 3 and parameter 4, as SQLite counts
    // parameters from 1. The fitted value stays in its slot.
    for (size_t i = 0; i < nastavene_.size(); ++i) {
        velikosti_.fit(kopirovanych_ + int(i), nastavene_[i]);
        nastavene_[i].bind(ins_, kopirovanych_ + int(i) + 1);
    }
    while (db_.stepRow(ins_, doTabulky_)) {
    }
    // SQLite refuses to bind a statement stepped since its last reset, so the next row depends on
    // this.
    sqlite3_reset(ins_);
    ++zapsano_;
    return sqlite3_last_insert_rowid(db_.handle());
}

// KodTymu is both read and set: the pack's code stands at select position 8, after the 8 copied
// columns, and the code to write goes to set position 0, with the season at 1.
std::unique_ptr<TKopieRozbal> KopirujTymyRozpakovat(zdb::Database& pak, zdb::Database& db)
{
    return std::make_unique<TKopieRozbal>(
        pak, db, QStringLiteral("PAKTYM"), QStringLiteral("Tymy"),
        QStringList{QStringLiteral("Misto"), QStringLiteral("Pavouk"), QStringLiteral("VychSila"), QStringLiteral("VychSilaD"),
                    QStringLiteral("VychSilaV"), QStringLiteral("KoncSila"), QStringLiteral("KoncSilaD"),
                    QStringLiteral("KoncSilaV")},
        QStringList{QStringLiteral("KodTymu"), QStringLiteral("Soutez")}, QStringList{QStringLiteral("KodTymu")},
        QStringLiteral("Soutez = ?"), TKopieRozbal::Nahradit);
}

// The five codes are read at positions 3 to 7 and set at 0 to 4 in the same order, with Soutez as
// set position 5. They are not copied, because they are the pack's own numbers.
std::unique_ptr<TKopieRozbal> KopirujGolyRozpakovat(zdb::Database& pak, zdb::Database& db)
{
    // Kod is left to the table: its own numbering (the pack's numbers would clash).
    return std::make_unique<TKopieRozbal>(
        pak, db, QStringLiteral("PAKGOLY"), QStringLiteral("Goly"),
        QStringList{QStringLiteral("Cas"), QStringLiteral("Jak"), QStringLiteral("Datum")},
        QStringList{QStringLiteral("Zapas"), QStringLiteral("Tym"), QStringLiteral("Strelec"), QStringLiteral("As1"),
                    QStringLiteral("As2"), QStringLiteral("Soutez")},
        QStringList{QStringLiteral("Zapas"), QStringLiteral("Tym"), QStringLiteral("Strelec"), QStringLiteral("As1"),
                    QStringLiteral("As2")},
        QStringLiteral("Soutez = ?"));
}

std::unique_ptr<TKopieRozbal> KopirujSestavyRozpakovat(zdb::Database& pak, zdb::Database& db)
{
    return std::make_unique<TKopieRozbal>(
        pak, db, QStringLiteral("PAKSEST"), QStringLiteral("SESTAVY"),
        QStringList{QStringLiteral("KMin"), QStringLiteral("Datum"), QStringLiteral("Cas"), QStringLiteral("KdeJeXY"),
                    QStringLiteral("Karty"), QStringLiteral("Pozice")},
        QStringList{QStringLiteral("Zapas"), QStringLiteral("Tym"), QStringLiteral("Hrac"), QStringLiteral("ZaKoho"),
                    QStringLiteral("Soutez")},
        QStringList{QStringLiteral("Zapas"), QStringLiteral("Tym"), QStringLiteral("Hrac"), QStringLiteral("ZaKoho")},
        QStringLiteral("Soutez = ?"));
}

// The match column is KodZapasu here, not Zapas as for goals and line-ups, and Pole has to be
// asked for that name.
std::unique_ptr<TKopieRozbal> KopirujVylouceniRozpakovat(zdb::Database& pak, zdb::Database& db)
{
    return std::make_unique<TKopieRozbal>(
        pak, db, QStringLiteral("PAKVYL"), QStringLiteral("Vylouc"),
        QStringList{QStringLiteral("Cas"), QStringLiteral("Trest"), QStringLiteral("Doba"), QStringLiteral("Datum")},
        QStringList{QStringLiteral("KodZapasu"), QStringLiteral("Tym"), QStringLiteral("Hrac"), QStringLiteral("Soutez")},
        QStringList{QStringLiteral("KodZapasu"), QStringLiteral("Tym"), QStringLiteral("Hrac")},
        QStringLiteral("Soutez = ?"));
}

// Reads the whole result before returning, so the caller may run other statements on the pack,
// even on the same table, while going through the rows.
QList<TPakRadek> PakRadky(zdb::Database& pak, const QString& tabulka, const QString& podminka, const QVariantList& hodnoty)
{
    QList<TPakRadek> out;
    // SQLite finds the table whatever the case of its name; a missing one gives no rows.
    QString sql = QStringLiteral("SELECT * FROM ") + q(tabulka);
    if (!podminka.isEmpty())
        sql += QStringLiteral(" WHERE ") + podminka;
    sqlite3_stmt* st = nullptr;
    // Whether the table exists is asked after a failed prepare, so the usual case costs no extra
    // query. A failure with the table present, such as a wrong condition, goes on to the caller.
    try {
        st = pak.prepare(sql);
    } catch (const zdb::DbError&) {
        if (!pak.tableExists(tabulka))
            return out;
        throw;
    }
    const zdb::StatementReset reset(st);
    for (int i = 0; i < hodnoty.size(); ++i)
        zdb::Value::fromVariant(hodnoty[i]).bind(st, i + 1);
    const int n = sqlite3_column_count(st);
    while (pak.stepRow(st, tabulka)) {
        TPakRadek r;
        zdb::Value v;
        for (int c = 0; c < n; ++c) {
            const QString name = QString::fromUtf8(sqlite3_column_name(st, c));
            if (zdb::Database::isHiddenRowId(name))
                continue;
            v.loadColumn(st, c);
            r.insert(name, v.toVariant());
        }
        out << r;
    }
    return out;
}

// Inserts one row given as two lists in the same order; prikaz is the opening of the statement, up
// to INTO. A DbError goes on to the caller, and it is KopirujTAbulky that turns it into 0.
qint64 VlozRadek(zdb::Database& db, const char* prikaz, const QString& tabulka, const QStringList& sloupce,
                 const QVariantList& hodnoty)
{
    QStringList cile, otazniky;
    for (const QString& s : sloupce) {
        cile << q(s);
        otazniky << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("%1 INTO %2 (%3) VALUES (%4)")
                            .arg(QLatin1String(prikaz), q(tabulka), cile.join(QLatin1Char(',')), otazniky.join(QLatin1Char(',')));
    const zdb::ColumnSizes velikosti(db, tabulka, sloupce);
    sqlite3_stmt* st = db.prepare(sql);
    const zdb::StatementReset reset(st);
    for (int i = 0; i < hodnoty.size(); ++i) {
        zdb::Value v = zdb::Value::fromVariant(hodnoty[i]);
        velikosti.fit(i, v);
        v.bind(st, i + 1);
    }
    while (db.stepRow(st, sql)) {
    }
    db.touchAll();
    return sqlite3_last_insert_rowid(db.handle());
}

// The code is parameter 1 of the UPDATE, so the key values start at 2: a klic of two values fills
// parameters 2 and 3 of the statement.
void NastavNovyKod(zdb::Database& pak, const QString& tabulka, const QString& podminka, const QVariantList& klic, int kod,
                   const QString& sloupec)
{
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(q(tabulka), q(sloupec), podminka);
    zdb::Value v;
    v.type = zdb::Value::Int;
    v.i = kod;
    zdb::ColumnSizes(pak, tabulka, {sloupec}).fit(0, v);
    sqlite3_stmt* st = pak.prepare(sql);
    const zdb::StatementReset reset(st);
    v.bind(st, 1);
    for (int i = 0; i < klic.size(); ++i)
        zdb::Value::fromVariant(klic[i]).bind(st, i + 2);
    while (pak.stepRow(st, sql)) {
    }
    pak.touchAll();
}

// Goes by the columns of the target table, so a pack with more or fewer columns still fits. A
// value in zmeny wins over the one in Odkud, and a column found in neither is left to the table's
// default. The result is the new row number, or 0 after a failed insert, which callers must test
// before using it as a code.
qint64 KopirujTAbulky(zdb::Database& db, const TPakRadek& Odkud, const QString& Kam, const TPakRadek& zmeny)
{
    const QString actual = db.actualTableName(Kam);
    QStringList sloupce;
    QVariantList hodnoty;
    const auto najdi = [](const TPakRadek& r, const QString& name, QVariant& out) {
        for (auto it = r.constBegin(); it != r.constEnd(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                out = it.value();
                return true;
            }
        return false;
    };
    for (const zdb::ColumnDef& c : db.columns(actual)) {
        if (zdb::Database::isHiddenRowId(c.name) || c.name.compare(QLatin1String("NovyKod"), Qt::CaseInsensitive) == 0
            || c.name.compare(QLatin1String("NovyKodSout"), Qt::CaseInsensitive) == 0)
            continue;
        QVariant v;
        const bool zmena = najdi(zmeny, c.name, v);
        // An auto-numbered column is taken from zmeny alone: the number in Odkud is the pack's,
        // and leaving it out makes the table give a fresh one. The second najdi fills v as it
        // tests.
        if (!zmena && (c.type == zdb::FieldType::AutoInc || !najdi(Odkud, c.name, v)))
            continue;
        sloupce << c.name;
        hodnoty << v;
    }
    // The values are fitted here: the run writes its seasons without the size triggers.
    try {
        return VlozRadek(db, "INSERT", actual, sloupce, hodnoty);
    } catch (const zdb::DbError&) {
        return 0;  // the post's failure is passed over
    }
}

int KopirujSeskupeniRozpakovat(TData& D, TDataPakovani& P, const TPakRadek& r, int KSport)
{
    const QString pakNazev = r.value(QStringLiteral("Nazev")).toString();
    const QString nazev = D.VratVJazyku(pakNazev);
    const int kod = int(KopirujTAbulky(D.DBZon, r, QStringLiteral("SESKUPEN"),
                                       {{QStringLiteral("Nazev"), nazev}, {QStringLiteral("KSport"), KSport}}));
    P.Pak().exec(QStringLiteral("UPDATE PAKSESKU SET NovyKod = ? WHERE \"Kod seskupeni\" = ?"),
                 {kod, r.value(QStringLiteral("Kod seskupeni"))});
    // A translated name differs from the pack's, so the pack's is recorded against the new code,
    // under kind 4 for groupings; seasons use kind 3.
    if (kod != 0 && nazev != pakNazev)
        D.NovyDupl(4, pakNazev, kod, 0, false);
    return kod;
}

int KopirujLigyRozpakovat(zdb::Database& db, const TPakRadek& r, int KodSportu, int Seskupeni)
{
    // The pack's sport and grouping codes would point at foreign rows: the local ones go in.
    return int(KopirujTAbulky(db, r, QStringLiteral("LIGY"),
                              {{QStringLiteral("KodSportu"), KodSportu}, {QStringLiteral("Seskupeni"), Seskupeni}}));
}

// Values in prelozene win over the pack's. The translated name is put in by a later UPDATE, after
// the insert has given the code that NovyDupl needs.
int KopirujSoutezeRozpakovat(TData& D, const TPakRadek& r, const TPakRadek& prelozene)
{
    D.NeSoutBF = true;
    // Lowers the flag on each way out, exceptions included. It sets false and does not restore an
    // earlier value.
    struct Spust {
        TData& D;
        ~Spust() { D.NeSoutBF = false; }
    } spust{D};
    TPakRadek zmeny = prelozene;
    // The pack's code is never taken: the season gets a fresh local one.
    const int kod = int(KopirujTAbulky(D.DBZon, r, QStringLiteral("Souteze"), zmeny));
    if (kod == 0)
        return 0;
    // A failure in here is passed over: the season stays in and its code is still returned.
    try {
        const QString nazev = r.value(QStringLiteral("Nazev")).toString();
        const QString preklad = D.VratVJazyku(nazev);
        if (preklad != nazev) {
            D.NovyDupl(3, nazev, kod, prelozene.value(QStringLiteral("KodSport")).toInt(), false);
            zdb::Value v = zdb::Value::fromVariant(preklad);
            zdb::ColumnSizes(D.DBZon, QStringLiteral("Souteze"), {QStringLiteral("Nazev")}).fit(0, v);
            D.DBZon.exec(QStringLiteral("UPDATE Souteze SET Nazev = ? WHERE \"Kod souteze\" = ?"), {v.toVariant(), kod});
        }
    } catch (const zdb::DbError&) {
    }
    return kod;
}

// Columns not listed here, Staj, Mesto and Stat among them, are not taken from the pack. The
// nationality is translated, and the team is made active whatever the pack says.
int KopirujTymySeskupeniRozpakovat(TData& D, TDataPakovani& P, const TPakRadek& r, int Seskupeni, bool SpecNacitatAkt)
{
    TPakRadek t;
    t.insert(QStringLiteral("TYM"), r.value(QStringLiteral("TYM")));
    t.insert(QStringLiteral("Seskupeni"), Seskupeni);
    t.insert(QStringLiteral("Poznamky"), r.value(QStringLiteral("Poznamky")));
    t.insert(QStringLiteral("Narodnost"), NovaNarodnost(P, r.value(QStringLiteral("Narodnost")).toInt()));
    t.insert(QStringLiteral("Aktivni"), true);
    if (SpecNacitatAkt)
        t.insert(QStringLiteral("Spec"), r.value(QStringLiteral("Spec")));
    return int(KopirujTAbulky(D.DBZon, t, QStringLiteral("TYMSESK")));
}

// The code is the highest one plus 1, so 41 gives 42, and an empty table gives 1 through COALESCE.
// The result of KopirujTAbulky serves as a sign of success, and this code is returned, not the row
// number. No other player may be added between the query and the insert.
int KopirujHraceRozpakovat(TData& D, TDataPakovani& P, const TPakRadek& r, int KodSport, int KodTymu)
{
    zdb::Database& db = D.DBZon;
    const int kod = db.scalar(QStringLiteral("SELECT COALESCE(MAX(Kod), 0) + 1 FROM HRACI")).toInt();
    TPakRadek t;
    for (const char* c : {"Prijmeni", "Jmeno", "Poznamka", "Petka", "KPost", "Narozen", "Reprezentuje", "Pozice", "Stav"})
        t.insert(QString::fromLatin1(c), r.value(QString::fromLatin1(c)));
    t.insert(QStringLiteral("Kod"), kod);
    t.insert(QStringLiteral("KodTymu"), KodTymu);
    t.insert(QStringLiteral("KodSport"), KodSport);
    t.insert(QStringLiteral("Narodnost"), NovaNarodnost(P, r.value(QStringLiteral("Narodnost")).toInt()));
    return KopirujTAbulky(db, t, QStringLiteral("HRACI")) != 0 ? kod : 0;
}

int KopirujRozhodciRozpakovat(zdb::Database& db, const TPakRadek& r, int Liga)
{
    const int kod = db.scalar(QStringLiteral("SELECT COALESCE(MAX(Kod), 0) + 1 FROM ROZHODCI")).toInt();
    TPakRadek t;
    for (const char* c : {"Prijmeni", "Jmeno", "JenHlavni", "JenAsistent"})
        t.insert(QString::fromLatin1(c), r.value(QString::fromLatin1(c)));
    t.insert(QStringLiteral("Kod"), kod);
    t.insert(QStringLiteral("Liga"), Liga);
    t.insert(QStringLiteral("Aktivni"), true);  // an unpacked referee is active
    return KopirujTAbulky(db, t, QStringLiteral("ROZHODCI")) != 0 ? kod : 0;
}

// No code is passed on, so the caller gets the number of the new row. The pack calls the
// delegate's code Kod, the main table ID_Delegata.
int KopirujDelegatyRozpakovat(zdb::Database& db, const TPakRadek& r, int Liga)
{
    TPakRadek t;
    for (const char* c : {"Prijmeni", "Jmeno", "Aktivni"})
        t.insert(QString::fromLatin1(c), r.value(QString::fromLatin1(c)));
    t.insert(QStringLiteral("Liga"), Liga);
    return int(KopirujTAbulky(db, t, QStringLiteral("Delegati")));
}

int KopirujHodnRozpakovat(zdb::Database& db, const TPakRadek& r, int KodSport)
{
    TPakRadek t;
    for (const char* c : {"Ceho", "Nazev", "Zkratka", "PocitatPrumer"})
        t.insert(QString::fromLatin1(c), r.value(QString::fromLatin1(c)));
    t.insert(QStringLiteral("KodSport"), KodSport);
    return int(KopirujTAbulky(db, t, QStringLiteral("Hodn")));
}

// NovyKS goes into Zapas here, but into Soutez in KopirujSTabHRozpakovat. REPLACE lets a repeated
// unpacking write over a row with the same key, and a failed insert throws instead of giving 0.
void KopirujTabHRozpakovat(zdb::Database& db, const TPakRadek& r, int NovyKS, int NovyKH, int Tym, int Hrac)
{
    VlozRadek(db, "INSERT OR REPLACE", QStringLiteral("TabHrac"),
              {QStringLiteral("Co"), QStringLiteral("Zapas"), QStringLiteral("Tym"), QStringLiteral("Kolik"), QStringLiteral("Hrac")},
              {NovyKH, NovyKS, Tym, r.value(QStringLiteral("Kolik")), Hrac});
}

void KopirujSTabHRozpakovat(zdb::Database& db, const TPakRadek& r, int NovyKS, int NovyKH)
{
    VlozRadek(db, "INSERT OR REPLACE", QStringLiteral("STabHrac"),
              {QStringLiteral("Soutez"), QStringLiteral("Co"), QStringLiteral("Ceho"), QStringLiteral("SKod"), QStringLiteral("Aktivni"),
               QStringLiteral("JeToPrumer")},
              {NovyKS, NovyKH, r.value(QStringLiteral("Ceho")), r.value(QStringLiteral("SKod")), r.value(QStringLiteral("Aktivni")),
               r.value(QStringLiteral("JeToPrumer"))});
}

// Adds a series and, by calling itself, the chain above it. Pack row 12 with Nad 5 goes in with
// Nad 0 and gets, say, code 40; if series 5 is not here yet, the call for it returns perhaps 63,
// and series 40 then gets Nad 63.
int KopirujSerialRozpakovat(TData& D, TDataPakovani& P, TPrekladPaku& L, const TPakRadek& r)
{
    zdb::Database& db = D.DBZon;
    const int sport = L.NKodPakSport(r.value(QStringLiteral("Sport")).toInt());
    // Nad and Bodovani would carry the pack's own numbers, so both go in as 0; Nad is filled in
    // below, Bodovani stays 0.
    const int kod = int(KopirujTAbulky(db, r, QStringLiteral("Serial"),
                                       {{QStringLiteral("Sport"), sport},
                                        {QStringLiteral("Liga"), L.VratNLigu(r.value(QStringLiteral("Liga")).toInt())},
                                        {QStringLiteral("Serial"), D.VratVJazyku(r.value(QStringLiteral("Serial")).toString())},
                                        {QStringLiteral("Nad"), 0},
                                        {QStringLiteral("Bodovani"), 0}}));
    P.Pak().exec(QStringLiteral("UPDATE PSerial SET NovyKod = ? WHERE Kod = ?"), {kod, r.value(QStringLiteral("Kod"))});
    const int nad = r.value(QStringLiteral("Nad")).toInt();
    if (nad > 0 && kod != 0) {
        const QList<TPakRadek> rodic = PakRadky(P.Pak(), QStringLiteral("PSerial"), QStringLiteral("Kod = ?"), {nad});
        if (!rodic.isEmpty()) {
            const int rodicSport = L.NKodPakSport(rodic[0].value(QStringLiteral("Sport")).toInt());
            // A series with this sport and name that is already here becomes the parent, and no
            // second one is added.
            QVariant mistni = db.scalar(QStringLiteral("SELECT Kod FROM Serial WHERE Sport = ? AND Serial = ?"),
                                        {rodicSport, rodic[0].value(QStringLiteral("Serial"))});
            int novyNad = mistni.isValid() && !mistni.isNull() ? mistni.toInt() : 0;
            if (novyNad == 0)
                novyNad = KopirujSerialRozpakovat(D, P, L, rodic[0]);
            db.exec(QStringLiteral("UPDATE Serial SET Nad = ? WHERE Kod = ?"), {novyNad, kod});
        }
    }
    return kod;
}

// Both codes are the pack's own, as they were before translation; when no row has them the name is
// empty.
QString PakVratTymSesk(TDataPakovani& P, int Seskupeni, int KodVSeskupeni)
{
    return P.Pak()
        .scalar(QStringLiteral("SELECT TYM FROM PAKTYMSE WHERE Seskupeni = ? AND Kod = ?"), {Seskupeni, KodVSeskupeni})
        .toString();
}
