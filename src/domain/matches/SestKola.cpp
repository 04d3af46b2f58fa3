/*
 * Reads and stores the players chosen for one round and builds the title of that line-up. An
 * item's place in the list stands for its position, and items with code 0 mark gaps:
 * NactiSestavuKola inserts them where stored positions skip, and UlozSestavuKola passes over them
 * while still counting their places. The title depends on HodnoceniZDeniku, which looks up the
 * season's setting on each call.
 */
#include "domain/matches/SestKola.h"

#include "store/DataVse.h"
#include "store/PackedFields.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "store/Session.h"

#include <memory>

namespace {

const QString TabulkaSestavKola = QStringLiteral("SestKola");

}  // namespace

QString MezeraSestavyKola()
{
    return QStringLiteral(">      ");
}

QList<TPolozkaSestavyKola> NactiSestavuKola(Session& S, int Soutez, int Kolo, bool SPoctem)
{
    zdb::Database& db = S.RequireData().DBZon;
    QList<TPolozkaSestavyKola> polozky;
    zdb::Table t(&db, TabulkaSestavKola);
    t.open();
    t.setRange({Soutez, Kolo}, {Soutez, Kolo});
    // Earlier selections of a player: a range of the season-player-round index.
    std::unique_ptr<zdb::Table> drive;
    if (SPoctem) {
        // A second table object, because setting a range on t would break the walk over the round.
        drive = std::make_unique<zdb::Table>(&db, TabulkaSestavKola);
        drive->setIndexName(QStringLiteral("ISHrac"));
        drive->open();
    }
    int predchozi = 0;
    for (t.first(); !t.eof(); t.next()) {
        const int pozice = t.field(QStringLiteral("Pozice")).asInt();
        // A skip of any length gives one gap item: positions 1, 2, 5 become two players, one gap
        // and the third player. Starting from 0 also shows a gap before a first position above 1.
        if (pozice != predchozi + 1)
            polozky.append({MezeraSestavyKola(), 0});
        predchozi = pozice;
        const int hrac = t.field(QStringLiteral("Hrac")).asInt();
        QString text = S.Data->VratHrace(hrac, true);
        if (drive) {
            // The upper bound stops at the previous round, so the current choice is added as 1. A
            // player chosen in rounds 2 and 5 shows "(3x)" in round 7.
            drive->setRange({Soutez, hrac}, {Soutez, hrac, Kolo - 1});
            text += QStringLiteral("(%1x)").arg(1 + drive->recordCount());
        }
        polozky.append({text, hrac});
    }
    return polozky;
}

void UlozSestavuKola(Session& S, int Soutez, int Kolo, double Datum, const QList<TPolozkaSestavyKola>& Polozky)
{
    zdb::Database& db = S.RequireData().DBZon;
    zdb::Transaction tx(db);
    // The old rows go first; a shorter list would otherwise leave players behind at positions it
    // no longer has.
    db.exec(QStringLiteral("DELETE FROM SestKola WHERE Soutez = ? AND Kolo = ?"), {Soutez, Kolo});
    zdb::Table t(&db, TabulkaSestavKola);
    t.open();
    for (int i = 0; i < Polozky.size(); ++i) {
        // The index runs on over a gap, so player, gap, player is stored at positions 1 and 3.
        if (Polozky[i].Hrac <= 0)
            continue;
        t.append();
        t.field(QStringLiteral("Soutez")).setInt(Soutez);
        t.field(QStringLiteral("Kolo")).setInt(Kolo);
        t.field(QStringLiteral("Pozice")).setInt(i + 1);
        t.field(QStringLiteral("Hrac")).setInt(Polozky[i].Hrac);
        t.field(QStringLiteral("Datum")).setFloat(Datum);
        t.post();
    }
    tx.commit();
}

bool HodnoceniZDeniku(Session& S, int Soutez)
{
    if (!S.Data)
        return false;
    const QVariant co = S.Data->DBZon.scalar(QStringLiteral("SELECT CoZadat FROM Souteze WHERE \"Kod souteze\" = ?"),
                                           {Soutez});
    // A null value converts to 0 and is evaluated as such.
    return EntryRatingsFromDaily(co.toInt());
}

QString TitulekSestavyKola(Session& S, int Soutez, int Kolo)
{
    const QString kolo = QString::number(Kolo);
    // Without an open data module HodnoceniZDeniku returns false, which gives the plain title.
    return HodnoceniZDeniku(S, Soutez) ? QStringLiteral("Sestava ") + kolo + QStringLiteral(".kola podle Sportu")
                                    : QStringLiteral("Sestava ") + kolo + QStringLiteral(".kola");
}
