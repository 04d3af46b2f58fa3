/*
 * Moves the goal events of a match between the TabStrel cursor and the buffer S.Goals, and counts
 * goals by kind straight from the table. The caller sets the team codes, NactiStrelce fills the
 * buffer and stamps it with the match code, and UlozStrelce accepts only that match. The functions
 * that walk the rows share one cursor, so each limits it through OmezStrelce and lifts the range
 * when done.
 */
#include "store/UvodniGoly.h"

#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/DataFields.h"
#include "store/DataVse.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "store/Session.h"


using namespace datafields;

namespace {

const QString fZapas = QStringLiteral("Zapas");
const QString fTym = QStringLiteral("Tym");

// The season a match belongs to, read without moving the module's match cursors.
int seasonOfMatch(Session& S, int kodZapasu)
{
    const QString table = TennisTableMode(S) && kodZapasu > LastNonTennisMatchCode
        ? QStringLiteral("ZapasT") : QStringLiteral("Zapasy");
    return S.Data->DBZon
        .scalar(QStringLiteral("SELECT Soutez FROM ") + zdb::Database::quoted(table)
                    + QStringLiteral(" WHERE KodZapasu = ?"),
                {kodZapasu})
        .toInt();
}

}  // namespace

void TGolyZapasu::clear()
{
    // The team codes, Datum and KodZapasu survive, so a caller can set the teams before
    // NactiStrelce clears the lists.
    for (int side = 0; side < 2; ++side) {
        Goly[side].clear();
        PocetGolu[side] = 0;
    }
}

void TGolyZapasu::add(int side, const JedenGol& g)
{
    Goly[side].push_back(g);
    PocetGolu[side] = static_cast<int>(Goly[side].size());
}

int GoalTimeCode(const JedenGol& g)
{
    // With 61 codes per minute, the first one means that the second is unknown: 12:30 becomes 12 *
    // 61 + 31 = 763, and minute 12 alone 732.
    if (g.Minuta != 0 || g.Sekunda > 0)
        return g.Minuta * 61 + g.Sekunda + 1;
    return -g.Pocet;
}

void DecodeGoalTime(int cas, JedenGol& g)
{
    if (cas >= 0) {
        g.Minuta = cas / 61;
        g.Sekunda = cas % 61 - 1;
    } else {
        // Second -2 with minute 0 makes GoalTimeCode take its untimed branch again when the event
        // is saved.
        g.Minuta = 0;
        g.Sekunda = -2;
    }
    g.Pocet = NegatedOrOne(cas);
}

void OmezStrelce(Session& S, int KodZapasu)
{
    zdb::Table& t = S.Data->TabStrel;
    t.use();
    // The range stays on the shared cursor until the caller cancels it.
    t.setRange({KodZapasu, -20000}, {KodZapasu, 20000});
}

void NactiStrelce(Session& S, int KodZapasu)
{
    S.Goals.clear();
    S.Goals.KodZapasu = KodZapasu;
    zdb::Table& t = S.Data->TabStrel;
    OmezStrelce(S, KodZapasu);
    for (t.first(); !t.eof(); t.next()) {
        const int tym = t.field(fTym).asInt();
        int side = 1;
        if (tym == S.Goals.KodDom)
            side = 0;
        else if (S.Goals.KodHos != 0 && tym != S.Goals.KodHos)
            continue;  // a row of a team that did not play the match
        // The last row kept decides the date; when no row is kept, the buffer's earlier Datum
        // stays.
        S.Goals.Datum = t.field(QStringLiteral("Datum")).asFloat();
        JedenGol g;
        g.Strelec = t.field(QStringLiteral("Strelec")).asInt();
        g.As1 = t.field(QStringLiteral("As1")).asInt();
        g.As2 = t.field(QStringLiteral("As2")).asInt();
        DecodeGoalTime(t.field(fCas).asInt(), g);
        g.Jak = PackedByte(t.field(QStringLiteral("Jak")));
        S.Goals.add(side, g);
    }
    t.cancelRange();
}

void VYmazStrelce(Session& S, int KodZapasu)
{
    zdb::Table& t = S.Data->TabStrel;
    OmezStrelce(S, KodZapasu);
    zdb::Transaction tx(S.Data->DBZon);
    // There is no next() here: removing a row already brings the cursor to the following one, and
    // a further step would skip rows.
    for (t.first(); !t.eof();)
        t.remove();
    tx.commit();
    t.cancelRange();
}

void VymazRozsir(Session& S, int KodZapasu)
{
    S.Data->DBZon.exec(QStringLiteral("DELETE FROM ROZSIR WHERE Zapas = ?"), {KodZapasu});
}

bool UlozStrelce(Session& S, int KodZapasu)
{
    if (KodZapasu != S.Goals.KodZapasu)
        return false;
    // An empty buffer still deletes the stored rows below, so false can also mean that the match
    // now has no events.
    const bool neco = S.Goals.PocetGolu[0] + S.Goals.PocetGolu[1] > 0;
    const int soutez = seasonOfMatch(S, KodZapasu);
    zdb::Table& t = S.Data->TabStrel;
    // Opened before VYmazStrelce so that the deletion and the new rows belong together; a failure
    // between them must not lose the old events.
    zdb::Transaction tx(S.Data->DBZon);
    VYmazStrelce(S, KodZapasu);
    for (int side = 0; side < 2; ++side) {
        for (const JedenGol& g : S.Goals.Goly[side]) {
            t.append();
            t.field(fZapas).setInt(KodZapasu);
            t.field(fTym).setInt(side == 0 ? S.Goals.KodDom : S.Goals.KodHos);
            t.field(QStringLiteral("Strelec")).setInt(g.Strelec);
            t.field(QStringLiteral("As1")).setInt(g.As1);
            t.field(QStringLiteral("As2")).setInt(g.As2);
            t.field(fCas).setInt(GoalTimeCode(g));
            SetPackedByte(t.field(QStringLiteral("Jak")), g.Jak);
            t.field(QStringLiteral("Soutez")).setInt(soutez);
            t.field(QStringLiteral("Datum")).setFloat(S.Goals.Datum);
            t.post();
        }
    }
    tx.commit();
    t.cancelRange();
    return neco;
}

void ZapasPresilOslab(Session& S, int KodZapasu, int Dom, int /*Hos*/, int& DPres, int& HPres, int& DOsl, int& HOsl)
{
    DPres = HPres = DOsl = HOsl = 0;
    zdb::Table& t = S.Data->TabStrel;
    OmezStrelce(S, KodZapasu);
    for (t.first(); !t.eof(); t.next()) {
        const uint8_t jak = PackedByte(t.field(QStringLiteral("Jak")));
        // Unlike in NactiStrelce, a row of a third team is not skipped but counts for the other
        // side.
        const bool domaci = t.field(fTym).asInt() == Dom;
        if (jak == 2)
            ++(domaci ? DOsl : HOsl);
        else if (jak == 3)
            ++(domaci ? DPres : HPres);
    }
    t.cancelRange();
}
