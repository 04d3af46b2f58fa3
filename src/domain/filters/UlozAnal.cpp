/*
 * Stores, reloads, deletes and compares analyses. The rows of an analysis and its record share a
 * code: KodAnalyzy in UlozeneAnalyzy, IDAnalyzy in TipVse and TipVseA. Saving inserts the record,
 * tags the untagged offer rows with the new code and copies them to TipVseA; loading runs the same
 * copy the other way. Both directions take their columns from TipVse, so TipVseA must have each
 * column the list names.
 */
#include "domain/filters/UlozAnal.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/SizeRules.h"

#include <QJsonArray>
#include <cmath>
#include <QJsonDocument>

namespace {

// Every column of TipVse but the row key, quoted, in table order.
QStringList sloupce(zdb::Database& db)
{
    QStringList s;
    for (const zdb::ColumnDef& c : db.columns(QStringLiteral("TipVse"))) {
        // The row key is left out, so a copied row does not bring a key that the target table may
        // already hold.
        if (c.name.compare(QLatin1String("Kod"), Qt::CaseInsensitive) == 0 || zdb::Database::isHiddenRowId(c.name))
            continue;
        s << zdb::Database::quoted(c.name);
    }
    return s;
}

int kopiruj(zdb::Database& db, const QString& z, const QString& kam, int kod, bool bezPomocnych)
{
    const QString seznam = sloupce(db).join(QStringLiteral(", "));
    QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE IDAnalyzy = ?").arg(kam, seznam, z);
    // A null Pom must count as 0 here: in SQL, NULL NOT IN (...) is not true, and such rows would
    // be missing from the copy.
    if (bezPomocnych)
        sql += QStringLiteral(" AND COALESCE(Pom, 0) NOT IN (-2, 3)");
    // Both tables have the same columns, and the rows copied fit them already.
    zdb::SizesCheckedInCode vKodu(db);
    return db.exec(sql, {kod});
}

QString jsonKodu(const QList<int>& kody)
{
    QJsonArray a;
    for (int k : kody)
        a.append(k);
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

}  // namespace

int UlozRadkyAnalyzy(zdb::Database& db, int kod, bool bezPomocnych)
{
    return kopiruj(db, QStringLiteral("TipVse"), QStringLiteral("TipVseA"), kod, bezPomocnych);
}

int NactiRadkyAnalyzy(zdb::Database& db, int kod)
{
    return kopiruj(db, QStringLiteral("TipVseA"), QStringLiteral("TipVse"), kod, false);
}

bool MaVkaAnalyzy(zdb::Database& db, int kod)
{
    return db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM TipVseA WHERE IDAnalyzy = ? AND (VkaD > 0 OR VkaH > 0))"),
                     {kod})
               .toInt()
           != 0;
}

int UlozAnalyzu(zdb::Database& db, const TZaznamAnalyzy& a, bool bezPomocnych)
{
    zdb::Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO UlozeneAnalyzy (UlozenaAnalyza, Datum, Filtr, Souteze, OdKdy, DoKdy, TypK) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {a.UlozenaAnalyza.left(128), a.Datum, a.Filtr.left(128), a.Souteze.left(128), a.OdKdy, a.DoKdy, a.TypK});
    // The code has to be read before another insert on this connection changes
    // last_insert_rowid().
    const int kod =
        db.scalar(QStringLiteral("SELECT KodAnalyzy FROM UlozeneAnalyzy WHERE rowid = last_insert_rowid()")).toInt();
    // Tagging comes before the copy because the copy selects by code. Rows with an older code keep
    // it and are not stored again; a null code counts as 0.
    db.exec(QStringLiteral("UPDATE TipVse SET IDAnalyzy = ? WHERE COALESCE(IDAnalyzy, 0) = 0"), {kod});
    UlozRadkyAnalyzy(db, kod, bezPomocnych);
    tx.commit();
    return kod;
}

std::optional<TZaznamAnalyzy> NactiAnalyzu(zdb::Database& db, int kod)
{
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT * FROM UlozeneAnalyzy WHERE KodAnalyzy = ?"));
    q.setParams({kod});
    q.open();
    if (q.eof())
        return std::nullopt;
    TZaznamAnalyzy a;
    a.KodAnalyzy = kod;
    a.UlozenaAnalyza = q.field(QStringLiteral("UlozenaAnalyza")).asString();
    a.Datum = q.field(QStringLiteral("Datum")).asFloat();
    a.Filtr = q.field(QStringLiteral("Filtr")).asString().trimmed();
    a.Souteze = q.field(QStringLiteral("Souteze")).asString().trimmed();
    a.OdKdy = q.field(QStringLiteral("OdKdy")).asFloat();
    a.DoKdy = q.field(QStringLiteral("DoKdy")).asFloat();
    // A null column leaves TypK an invalid QVariant, which keeps "not chosen" apart from code 0.
    if (!q.field(QStringLiteral("TypK")).isNull())
        a.TypK = q.field(QStringLiteral("TypK")).asInt();
    return a;
}

int SmazAnalyzyDo(zdb::Database& db, double mez)
{
    zdb::Transaction tx(db);
    // The rows go first, since the subquery needs the records to find them. The bound is the next
    // day: `mez` 100 takes a Datum of 100.75 and leaves 101.
    db.exec(QStringLiteral("DELETE FROM TipVseA WHERE IDAnalyzy IN (SELECT KodAnalyzy FROM UlozeneAnalyzy WHERE Datum < ?)"),
            {mez + 1});
    const int n = db.exec(QStringLiteral("DELETE FROM UlozeneAnalyzy WHERE Datum < ?"), {mez + 1});
    tx.commit();
    return n;
}

void SmazVsechnyAnalyzy(zdb::Database& db)
{
    zdb::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM TipVseA WHERE IDAnalyzy > 0"));
    db.exec(QStringLiteral("DELETE FROM UlozeneAnalyzy"));
    tx.commit();
}

void NastavNejcastejsi(zdb::Query& q, double od, double doDne, const QList<int>& kody)
{
    q.close();
    q.clearSql();
    q.addSql(QStringLiteral("SELECT Count(KodZapasu) p, KodZapasu, Domaci, Hoste, Datum, KodSouteze FROM TipVseA "
                            "WHERE Datum >= ? AND Datum < ? AND Pom = 2 AND KodZapasu > 0"));
    // Both ends widen to whole days: 100.6 to 102.3 becomes from 100 up to but not including 103.
    // The values must follow the order of the question marks, and the query is only prepared here;
    // the caller opens it.
    QVariantList p{std::floor(od), std::floor(doDne) + 1};
    if (!kody.isEmpty()) {
        q.addSql(QStringLiteral("AND IDAnalyzy IN (SELECT value FROM json_each(?))"));
        p << jsonKodu(kody);
    }
    q.addSql(QStringLiteral("GROUP BY KodZapasu, Domaci, Hoste, Datum, KodSouteze ORDER BY p DESC, Datum"));
    q.setParams(p);
}

QStringList RadkyOmezeni(const QList<int>& kody)
{
    QStringList s{QString()};
    for (int i = 0; i < kody.size(); ++i) {
        if (!s.last().isEmpty() || s.size() > 1)
            s.last() += QStringLiteral(" or ");
        s.last() += QStringLiteral(" (IDAnalyzy=%1) ").arg(kody[i]);
        if (i % 100 == 0)
            s << QString();
    }
    return s;
}

QStringList AnalyzyZapasu(zdb::Database& db, int kodZapasu, const QList<int>& kody)
{
    zdb::Query q(&db);
    QString sql = QStringLiteral("SELECT u.UlozenaAnalyza FROM TipVseA t JOIN UlozeneAnalyzy u ON u.KodAnalyzy = t.IDAnalyzy "
                                 "WHERE t.KodZapasu = ? AND t.Pom = 2");
    QVariantList p{kodZapasu};
    if (!kody.isEmpty()) {
        sql += QStringLiteral(" AND t.IDAnalyzy IN (SELECT value FROM json_each(?))");
        p << jsonKodu(kody);
    }
    // Names come in the row order of TipVseA, and an analysis with two passed rows of the match
    // appears twice.
    q.setSql(sql + QStringLiteral(" ORDER BY t.rowid"));
    q.setParams(p);
    q.open();
    QStringList r;
    for (; !q.eof(); q.next())
        r << q.field(QStringLiteral("UlozenaAnalyza")).asString();
    return r;
}
