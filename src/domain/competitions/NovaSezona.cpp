#include "domain/competitions/NovaSezona.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "store/DataVse.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/Session.h"

#include <algorithm>
#include <utility>

namespace {

// Tie-breaks of a new season: goal difference, then goals scored.
constexpr int RozhodujeRozdilAGoly = 2 | (3 << 3);
// Places of a new bracket of a sport that seeds its players.
constexpr int MistPavouku = 32;

}  // namespace

bool VyplnPrvniSezonu(Session& S, zdb::Table& souteze, int liga, int sout, int rok)
{
    if (!S.Data)
        return false;
    zdb::Database& db = S.Data->DBZon;
    const int sport = db.scalar(QStringLiteral("SELECT KodSportu FROM LIGY WHERE \"Kod ligy\" = ?"), {liga}).toInt();
    zdb::Query q(&db);
    q.setSql(QStringLiteral("SELECT Nazev, Stat FROM Sout WHERE Kod = ? AND Liga = ?"));
    q.setParams({sout, liga});
    q.open();
    if (sport <= 0 || q.eof())
        return false;
    const QString nazev = q.field(QStringLiteral("Nazev")).asString();
    const QString stat = q.field(QStringLiteral("Stat")).asString();

    zdb::Query sp(&db);
    sp.setSql(QStringLiteral("SELECT * FROM SPORTY WHERE Kod = ?"));
    sp.setParams({sport});
    sp.open();
    auto ano = [&](const char* pole) { return !sp.eof() && sp.field(QLatin1String(pole)).asBool(); };
    auto pole = [&](const char* jmeno) -> zdb::Field& { return souteze.field(QLatin1String(jmeno)); };

    pole("KodSport").setInt(sport);
    pole("Liga").setInt(liga);
    pole("Sout").setInt(sout);
    pole("Sezona").setInt(rok);
    pole("Nazev").setString((nazev + QLatin1Char(' ') + QString::number(rok)).left(55));
    if (!stat.isEmpty())
        pole("Stat").setString(stat);
    pole("PresRok").setBool(false);
    pole("DelkaSouteze").setInt(ano("NasazujeSe") ? MistPavouku : 1);
    pole("Nezobrazit").setBool(false);
    pole("Omezeni").setInt(0);
    pole("Uroven").setInt(1);
    pole("Mitink").setInt(0);

    // How its matches are played and entered, as the sport has it.
    const bool jenPlayOff = ano("JenPlayOff");
    pole("Tip0").setBool(ano("Remiza"));
    pole("Prostredi").setBool(ano("Prostredi"));
    pole("Prodlouzeni").setBool(ano("Prodlouzeni"));
    pole("ProdlouzeniJeRemiza").setBool(false);
    pole("JenPlayOff").setBool(jenPlayOff);
    pole("PlayOff").setBool(jenPlayOff);
    pole("JePohar").setBool(false);
    pole("NeZapasy").setBool(ano("NeZapasy"));
    pole("NezadavatTenis").setBool(false);
    pole("VickratZaDen").setBool(false);
    pole("ZadatDatum").setBool(true);
    pole("Kola").setBool(!jenPlayOff);
    int coZadat = 0;
    const std::pair<const char*, int> zaznamy[] = {
        {"Strelci", 1}, {"Sestavy", 2}, {"Vylouceni", 3}, {"Penalty", 5}, {"Polocasy", 6}};
    for (const auto& [jmeno, bit] : zaznamy)
        if (ano(jmeno))
            coZadat |= 1 << bit;
    // Players are recorded whenever one of their tables is.
    if (EntryHasScorers(coZadat) || EntryHasLineups(coZadat) || EntryHasSendingsOff(coZadat))
        SetEntryHasPlayers(coZadat, true);
    pole("CoZadat").setInt(coZadat);
    pole("Det").setInt(0);
    pole("JeKval").setInt(0);
    pole("SoutKval").setInt(0);
    for (const char* nula : {"CelkemKol", "CastKol", "Postup", "UEFA", "Baraz", "Sestup", "PredSout", "DalSout"})
        pole(nula).setInt(0);

    // Points: the sport's win (2 where the sport sets none, as for a new sport), one for a draw
    // where there are draws; ties by goals.
    TBodySouteze body;
    const bool bezBodu = sp.eof() || sp.field(QStringLiteral("ZaVyhru")).isNull();
    body.ZaVyhru = uint8_t(bezBodu ? 2 : std::clamp(sp.field(QStringLiteral("ZaVyhru")).asInt(), 0, 4));
    body.ZaRemizu = ano("Remiza") ? 1 : 0;
    pole("Body").setInt(ZabalBody(body, sport));
    pole("Hodnoceni").setInt(RozhodujeRozdilAGoly);

    // Tipped with the sport's first tip setting; starting strengths 0.
    pole("Tipovat").setBool(ano("Tipovat"));
    pole("DvojTipy").setBool(false);
    pole("JenDvojTipy").setBool(false);
    pole("Tipovani").setInt(db.scalar(QStringLiteral("SELECT min(Kod) FROM NastTip WHERE Sport = ?"), {sport}).toInt());
    pole("NulovaPuvSila").setString(QStringLiteral("N"));
    return true;
}
