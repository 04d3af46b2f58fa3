/*
 * Reads and rewrites the note of one match inside its packed Koment blob. Loading and saving each
 * look the match up afresh through najdiZapas, so no cursor is kept between them. The set scores
 * and the place number travel from the load to the save in TPoznamkaZapasu, because the save
 * writes them together with the new text.
 */
#include "domain/offer/NaVikendPoznamky.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "store/DataVse.h"
#include "store/Session.h"

#include <stdexcept>

namespace {

// Positions a cursor on the match in the table that holds it; false when none does.
bool najdi(Session& S, zdb::Table& t, int kod, const QString& kde)
{
    zdb::Database& db = S.Data->DBZon;
    if (!db.tableExists(kde))
        return false;
    // The cursor may still be open on the table tried before, so it is closed before the table
    // name and index change.
    t.close();
    t.setTableName(kde);
    t.use(QStringLiteral("IKod"));
    t.open();
    return t.findKey({kod});
}

bool najdiZapas(Session& S, zdb::Table& t, int kod, QString& tabulka)
{
    // Zapasy is tried first, so a code present in both tables is taken from there.
    for (const QString& kde : {QStringLiteral("Zapasy"), QStringLiteral("ZapasT")}) {
        if (kde == QLatin1String("ZapasT") && !S.Choice.TenisSamost)
            break;
        if (najdi(S, t, kod, kde)) {
            tabulka = kde;
            return true;
        }
    }
    return false;
}

}  // namespace

TPoznamkaZapasu NactiPoznamkuZapasu(Session& S, int kodZapasu)
{
    TPoznamkaZapasu p;
    if (!S.Data || kodZapasu <= 0)
        return p;
    zdb::Table t(&S.Data->DBZon, QStringLiteral("Zapasy"));
    if (!najdiZapas(S, t, kodZapasu, p.Tabulka))
        return p;
    ReadMatchBlob(t.field(QStringLiteral("Koment")), p.Sety, p.Text, p.Misto);
    p.Nalezen = true;
    return p;
}

// A character that Windows-1250 lacks does not come back the same from the round trip, so the
// comparison fails.
bool PoznamkaVKodovani(const QString& text) { return ztext::fromCp1250(ztext::toCp1250(text)) == text; }

void UlozPoznamkuZapasu(Session& S, int kodZapasu, const TPoznamkaZapasu& puvodni, const QString& text)
{
    if (!S.Data)
        throw std::runtime_error("no database");
    zdb::Table t(&S.Data->DBZon, QStringLiteral("Zapasy"));
    QString tabulka;
    if (!najdiZapas(S, t, kodZapasu, tabulka))
        throw std::runtime_error("the match is no longer stored");
    t.edit();
    WriteMatchBlob(t.field(QStringLiteral("Koment")), puvodni.Sety, text, puvodni.Misto);
    t.post();
}
