/*
 * Rebuilds the keys and indexes of a folder's tables from catalogue rows, and can create the
 * database first. The catalogue is read once into a hash by lower-case file name; each table's row
 * is then merged with its known schema into one definition. From that definition the primary key
 * is built first and the secondary indexes one at a time. Build failures are caught per step,
 * logged and counted, so one bad table does not stop the rest.
 */
#include "store/PrvniS.h"

#include "store/DataSchema.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace {

// A log that cannot be opened loses the line but does not stop the rebuild; the caller still
// counts the failure.
void zapisDoLogu(const QString& logFile, const QString& soubor, const QString& chyba)
{
    QFile f(logFile);
    if (!f.open(QIODevice::Append))
        return;
    const QDateTime ted = ztext::clockNow();
    const QString radek = ztext::formatDate(ztext::toDayNumber(ted.date())) + QLatin1Char(' ') +
                          ted.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("  ") + soubor + QStringLiteral(" ... ") + chyba + QStringLiteral("\r\n");
    // The file is opened without text mode, so the CR LF in the line is written exactly as given.
    f.write(ztext::toCp1250(radek));
}

// One row of the catalogue: the primary key and the named secondary indexes of a file.
struct RadekKatalogu {
    QStringList primarni;
    QList<QPair<QString, QStringList>> indexy;
};

// Blank entries are dropped and names trimmed: "A; B;;" gives A and B. An empty list as primary
// key tells klice that the row names none.
QStringList pole(const QString& seznam)
{
    QStringList r;
    for (const QString& f : seznam.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!f.trimmed().isEmpty())
            r << f.trimmed();
    return r;
}

// The catalogue's rows of one folder ("\data", "\tikety"), by lower-case file name.
QHash<QString, RadekKatalogu> nactiKatalog(zdb::Database& katalog, const QString& adresar)
{
    QHash<QString, RadekKatalogu> radky;
    const QString tabulka = QString::fromLatin1(IndexCatalogueTable);
    // Without a catalogue table the hash is empty, and every known table falls back to the keys of
    // its schema.
    if (!katalog.tableExists(tabulka))
        return radky;
    // The two arrays run in parallel: column nazvy[i] holds an index name and seznamy[i] its field
    // list. Keep them equal in length and order, and matched to the loop bound below.
    static const char* const nazvy[] = {"NPrvni", "NDruhy", "NTreti", "NCtvrty", "NPaty", "NSesty"};
    static const char* const seznamy[] = {"Prvni", "Druhy", "Treti", "Ctvrty", "Paty", "Sesty"};
    zdb::Query q(&katalog);
    // A table name cannot be a bound parameter, so it is quoted into the text; the folder is bound
    // and compared in lower case on both sides.
    q.setSql(QStringLiteral("SELECT * FROM %1 WHERE lower(Adresar) = ?").arg(zdb::Database::quoted(katalog.actualTableName(tabulka))));
    q.setParams({adresar.toLower()});
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        RadekKatalogu r;
        r.primarni = pole(q.field(QStringLiteral("Primarni")).asString());
        for (int i = 0; i < 6; ++i) {
            const QString nazev = q.field(QString::fromLatin1(nazvy[i])).asString().trimmed();
            // Slots are tested one by one, so a gap does not hide the indexes after it.
            if (!nazev.isEmpty())
                r.indexy.append({nazev, pole(q.field(QString::fromLatin1(seznamy[i])).asString())});
        }
        // The lower-case key matches the file names ObnovSoubory looks up. A second row for the
        // same file replaces the first.
        radky.insert(q.field(QStringLiteral("Soubor")).asString().trimmed().toLower(), r);
    }
    q.close();
    return radky;
}

// The keys of one table as the catalogue gives them. A table without a row keeps the keys
// of its definition.
zdb::TableDef klice(const zdb::TableDef& tabulka, const TSchemaTable* schema, const QString& soubor,
                    const QHash<QString, RadekKatalogu>& katalog)
{
    // Work on a copy: the name and fields stay those of the real table, and only its keys are
    // replaced.
    zdb::TableDef def = tabulka;
    // These files share the rows of their twins.
    QString hledany = soubor;
    if (hledany == QLatin1String("kurs.db"))
        hledany = QStringLiteral("kursy.db");
    else if (hledany == QLatin1String("tipvsea.db"))
        hledany = QStringLiteral("tipvse.db");
    const auto radek = katalog.constFind(hledany);
    if (radek == katalog.constEnd()) {
        if (schema) {
            def.primaryKey = schema->def.primaryKey;
            def.indexes = schema->def.indexes;
        }
        return def;
    }
    // The twin's own primary key differs from its row's; an empty one keeps the definition's.
    def.primaryKey = hledany == soubor && !radek->primarni.isEmpty() ? radek->primarni
                     : schema ? schema->def.primaryKey : tabulka.primaryKey;
    // Once a row is found, it alone decides which secondary indexes exist; those of the definition
    // are not merged in.
    def.indexes.clear();
    for (const auto& [nazev, seznam] : radek->indexy) {
        zdb::IndexDef index;
        index.name = nazev;
        index.fields = seznam;
        index.caseInsensitive = true;
        // A row carries only names and fields, so case, direction and uniqueness come from the
        // schema index of the same name, if there is one.
        if (const zdb::IndexDef* znamy = schema ? schema->def.index(nazev) : nullptr) {
            index.caseInsensitive = znamy->caseInsensitive;
            index.descending = znamy->descending;
            index.unique = znamy->unique;
        } else if (soubor.contains(QLatin1String("zebricek")) && nazev.toLower() == QLatin1String("iporadi")) {
            index.descending = true;
        }
        def.indexes.append(index);
    }
    return def;
}

}  // namespace

int ObnovSoubory(zdb::Database& db, TSchemaFolder folder, const QString& logFile, zdb::Database* catalogue)
{
    const QString adresar = folder == TSchemaFolder::Tikety ? QStringLiteral("\\tikety") : QStringLiteral("\\data");
    const QHash<QString, RadekKatalogu> katalog = nactiKatalog(catalogue ? *catalogue : db, adresar);
    int chyb = 0;
    for (const QString& nazev : db.tableNames()) {
        const TSchemaTable* schema = FindSchemaTable(nazev);
        // Known tables use the schema's file name; others derive it, so a table "Abc" is looked up
        // as "abc.db".
        const QString soubor = schema ? schema->soubor.toLower() : nazev.toLower() + QStringLiteral(".db");
        // The catalogue keeps its own key; a table neither known nor catalogued is left alone.
        if (soubor == QLatin1String("vytvor.db") || (!schema && !katalog.contains(soubor)))
            continue;
        const zdb::TableDef* tabulka = db.definition(nazev);
        if (!tabulka)
            continue;
        const zdb::TableDef def = klice(*tabulka, schema, soubor, katalog);
        // The primary key is rebuilt with an empty index list, so a faulty secondary index cannot
        // make this step fail.
        zdb::TableDef primarni = def;
        primarni.indexes.clear();
        try {
            db.rebuildIndexes(primarni);
        } catch (const std::exception& e) {
            ++chyb;
            zapisDoLogu(logFile, soubor, QString::fromUtf8(e.what()));
            // Without its primary key the table gets no secondary indexes either.
            continue;
        }
        // A row naming a field the table lacks costs that index only.
        bool chyba = false;
        for (const zdb::IndexDef& index : def.indexes) {
            try {
                db.createIndex(def.name, index);
            } catch (const std::exception& e) {
                chyba = true;
                zapisDoLogu(logFile, soubor, QString::fromUtf8(e.what()));
            }
        }
        // A table counts once however many of its indexes fail: three bad indexes give three log
        // lines but add 1 here.
        chyb += chyba ? 1 : 0;
    }
    return chyb;
}

void NainstalujDatabazi(const QString& tablesFolder, const QString& ticketsFolder)
{
    QDir().mkpath(tablesFolder);
    QDir().mkpath(ticketsFolder);
    InstallDatabase(tablesFolder, ticketsFolder);
    zdb::Database data;
    data.open(tablesFolder);
    // No separate catalogue is passed, so the catalogue is read from the tables folder itself,
    // which must therefore be installed and opened by now. The tickets folder is not reindexed
    // here.
    ObnovSoubory(data, TSchemaFolder::Data, tablesFolder + QStringLiteral("/indexy.txt"));
    data.close();
}
