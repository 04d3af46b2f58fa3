/*
 * Prepares the offer's work tables by clearing unsaved rows and completing layouts through
 * EnsureSchemaTable. Each step runs inside ignoringFailure, so a database error is logged and the
 * steps after it still run. UdelejIndexyTipVse checks the layouts first and calls DoplnTipVse only
 * when something is missing.
 */
#include "domain/offer/NaVikendTabulka.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "store/DataSchema.h"

#include <QDebug>

namespace {

const QString TipVse = QStringLiteral("TipVse");

// Only DbError is swallowed; other exceptions reach the caller.
template <class F>
void ignoringFailure(const char* what, F&& f)
{
    try {
        f();
    } catch (const zdb::DbError& e) {
        qWarning() << what << e.what();
    }
}

}  // namespace

void PripravTipVse(zdb::Database& db)
{
    ignoringFailure("PripravTipVse", [&] {
        // This return leaves just the lambda, so St is still made when TipVse does not exist.
        if (!db.tableExists(TipVse))
            return;
        // Rows with IDAnalyzy above 0 are the saved analyses; a single one is enough to rule out
        // emptying the whole table.
        const int ulozene = db.scalar(QStringLiteral("SELECT count(IDAnalyzy) FROM TipVse WHERE IDAnalyzy>0")).toInt();
        if (ulozene > 0)
            db.exec(QStringLiteral("DELETE FROM TipVse WHERE IDAnalyzy=0 OR IDAnalyzy IS NULL"));
        else
            db.emptyTable(TipVse);
    });
    ignoringFailure("PripravTipVse St", [&] { EnsureSchemaTable(db, QStringLiteral("St")); });
}

void VytvorGHidden(zdb::Database& db)
{
    ignoringFailure("VytvorGHidden", [&] { EnsureSchemaTable(db, QStringLiteral("GHidden")); });
}

void DoplnTipVse(zdb::Database& db)
{
    ignoringFailure("DoplnTipVse", [&] { EnsureSchemaTable(db, TipVse); });
    if (db.tableExists(QStringLiteral("TipVseA")))
        ignoringFailure("DoplnTipVse A", [&] { EnsureSchemaTable(db, QStringLiteral("TipVseA")); });
}

void UdelejIndexyTipVse(zdb::Database& db)
{
    // SQLite keeps an index in step with its rows: only what is missing is made, by the layout
    // completion. Making every index again would also invalidate every prepared statement.
    const QString a = QStringLiteral("TipVseA");
    if (SchemaTableComplete(db, TipVse) && (!db.tableExists(a) || SchemaTableComplete(db, a)))
        return;
    DoplnTipVse(db);
}
