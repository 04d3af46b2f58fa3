#include "store/UvodniGoly.h"
#include "ui/FormRegistry.h"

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
int seasonOfMatch(int kodZapasu)
{
    const QString table = TennisTableMode() && kodZapasu > LastNonTennisMatchCode
        ? QStringLiteral("ZapasT") : QStringLiteral("Zapasy");
    return Ses().Data->DBZon
        .scalar(QStringLiteral("SELECT Soutez FROM ") + zdb::Database::quoted(table)
                    + QStringLiteral(" WHERE KodZapasu = ?"),
                {kodZapasu})
        .toInt();
}

}  // namespace

void TGolyZapasu::clear()
{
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
        g.Minuta = 0;
        g.Sekunda = -2;
    }
    g.Pocet = NegatedOrOne(cas);
}

void OmezStrelce(int KodZapasu)
{
    zdb::Table& t = Ses().Data->TabStrel;
    t.use();
    t.setRange({KodZapasu, -20000}, {KodZapasu, 20000});
}

void NactiStrelce(int KodZapasu)
{
    Ses().Goals.clear();
    Ses().Goals.KodZapasu = KodZapasu;
    zdb::Table& t = Ses().Data->TabStrel;
    OmezStrelce(KodZapasu);
    for (t.first(); !t.eof(); t.next()) {
        const int tym = t.field(fTym).asInt();
        int side = 1;
        if (tym == Ses().Goals.KodDom)
            side = 0;
        else if (Ses().Goals.KodHos != 0 && tym != Ses().Goals.KodHos)
            continue;  // a row of a team that did not play the match
        Ses().Goals.Datum = t.field(QStringLiteral("Datum")).asFloat();
        JedenGol g;
        g.Strelec = t.field(QStringLiteral("Strelec")).asInt();
        g.As1 = t.field(QStringLiteral("As1")).asInt();
        g.As2 = t.field(QStringLiteral("As2")).asInt();
        DecodeGoalTime(t.field(fCas).asInt(), g);
        g.Jak = PackedByte(t.field(QStringLiteral("Jak")));
        Ses().Goals.add(side, g);
    }
    t.cancelRange();
}

void VYmazStrelce(int KodZapasu)
{
    zdb::Table& t = Ses().Data->TabStrel;
    OmezStrelce(KodZapasu);
    zdb::Transaction tx(Ses().Data->DBZon);
    for (t.first(); !t.eof();)
        t.remove();
    tx.commit();
    t.cancelRange();
}

void VymazRozsir(int KodZapasu)
{
    Ses().Data->DBZon.exec(QStringLiteral("DELETE FROM ROZSIR WHERE Zapas = ?"), {KodZapasu});
}

bool UlozStrelce(int KodZapasu)
{
    if (KodZapasu != Ses().Goals.KodZapasu)
        return false;
    const bool neco = Ses().Goals.PocetGolu[0] + Ses().Goals.PocetGolu[1] > 0;
    const int soutez = seasonOfMatch(KodZapasu);
    zdb::Table& t = Ses().Data->TabStrel;
    zdb::Transaction tx(Ses().Data->DBZon);
    VYmazStrelce(KodZapasu);
    for (int side = 0; side < 2; ++side) {
        for (const JedenGol& g : Ses().Goals.Goly[side]) {
            t.append();
            t.field(fZapas).setInt(KodZapasu);
            t.field(fTym).setInt(side == 0 ? Ses().Goals.KodDom : Ses().Goals.KodHos);
            t.field(QStringLiteral("Strelec")).setInt(g.Strelec);
            t.field(QStringLiteral("As1")).setInt(g.As1);
            t.field(QStringLiteral("As2")).setInt(g.As2);
            t.field(fCas).setInt(GoalTimeCode(g));
            SetPackedByte(t.field(QStringLiteral("Jak")), g.Jak);
            t.field(QStringLiteral("Soutez")).setInt(soutez);
            t.field(QStringLiteral("Datum")).setFloat(Ses().Goals.Datum);
            t.post();
        }
    }
    tx.commit();
    t.cancelRange();
    return neco;
}

void ZapasPresilOslab(int KodZapasu, int Dom, int /*Hos*/, int& DPres, int& HPres, int& DOsl, int& HOsl)
{
    DPres = HPres = DOsl = HOsl = 0;
    zdb::Table& t = Ses().Data->TabStrel;
    OmezStrelce(KodZapasu);
    for (t.first(); !t.eof(); t.next()) {
        const uint8_t jak = PackedByte(t.field(QStringLiteral("Jak")));
        const bool domaci = t.field(fTym).asInt() == Dom;
        if (jak == 2)
            ++(domaci ? DOsl : HOsl);
        else if (jak == 3)
            ++(domaci ? DPres : HPres);
    }
    t.cancelRange();
}
