/*
 * Turns the stored matches of a tournament into two lists: the winners season by season, and the
 * success of the seeded players round by round. Both functions get their matches from zapasyEdice,
 * which reads one edition at a time, so an edition's season code is all they need. Without S.Data
 * that helper returns an empty list. A small text helper cuts the season off a name.
 */
#include "domain/tennis/OTurnaji.h"

#include "platform/db/Table.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/RoundTexts.h"
#include "store/Session.h"
#include "store/TableUtils.h"

#include <cfenv>
#include <cmath>
#include <map>
#include <optional>

namespace {

struct Zapas {
    int Kolo, Dom, Hos, Vysledek;
};

std::vector<Zapas> zapasyEdice(Session& S, int kod)
{
    std::vector<Zapas> v;
    if (!S.Data)
        return v;
    zdb::Table t(&S.Data->DBZon, QStringLiteral("Zapasy"));
    // The table is set up for the competition first; then the range kod to kod on the index keeps
    // the loop within this one edition.
    UseMatchTableOfCompetition(S, t, kod);
    t.use(QStringLiteral("ISoutez"));
    t.setRange({kod}, {kod});
    zdb::Field& kolo = t.field(QStringLiteral("Kolo"));
    zdb::Field& dom = t.field(QStringLiteral("KodDom"));
    zdb::Field& hos = t.field(QStringLiteral("KodHos"));
    zdb::Field& vys = t.field(QStringLiteral("Vysledek"));
    for (t.first(); !t.eof(); t.next())
        v.push_back({kolo.asInt(), dom.asInt(), hos.asInt(), ResultCode(PackedByte(vys))});
    return v;
}

}  // namespace

std::vector<TEdiceTurnaje> VitezoveTurnaje(Session& S, int liga, int sout, int sezona)
{
    std::vector<TEdiceTurnaje> v;
    int chybi = 0;
    // With sezona 2020 and editions in 2020 and 2018, the gap at 2019 is bridged because 2018 sets
    // chybi back to 0; gaps at 2017 and 2016 then end the walk.
    for (int rok = sezona; chybi < 2 && rok > 0; --rok) {
        const int kod = CompetitionSeasonCode(S, liga, sout, rok);
        if (kod <= 0) {
            ++chybi;
            continue;
        }
        chybi = 0;
        TEdiceTurnaje e;
        e.Sezona = rok;
        e.Kod = kod;
        const std::vector<Zapas> z = zapasyEdice(S, kod);
        int vitez = 0;
        // From the last to the first: the final nearest the start has the last word.
        for (auto it = z.rbegin(); it != z.rend(); ++it)
            if (it->Kolo == -1)
                vitez = it->Vysledek == 1 ? it->Dom : it->Hos;
        if (vitez > 0) {
            e.Vitez = TeamName(S, vitez);
            if (CompetitionHasSeeds(S, kod))
                e.Vitez += QStringLiteral(" (") + PlayerSeedText(S, kod, vitez) + QLatin1Char(')');
        }
        v.push_back(e);
    }
    return v;
}

std::vector<TUspechKola> UspechNasazenych(Session& S, int soutez)
{
    struct Kolo {
        int pokusy = 0, uspechy = 0, nasazenych = 0, prosli = 0;
    };
    std::map<int, Kolo> kola;
    std::map<int, int> nasazeni;
    // Each player's seed is looked up once per call; players without a seed are stored too, so
    // they cause no second lookup.
    auto nasazen = [&](int tym) {
        auto it = nasazeni.find(tym);
        if (it == nasazeni.end())
            it = nasazeni.emplace(tym, PlayerSeed(S, soutez, tym)).first;
        return it->second > 0;
    };
    for (const Zapas& z : zapasyEdice(S, soutez)) {
        const bool d = nasazen(z.Dom), h = nasazen(z.Hos);
        if (!d && !h)
            continue;
        Kolo& k = kola[z.Kolo];
        k.nasazenych += d && h ? 2 : 1;
        // When two seeds meet, one goes through whatever the result, so the tie adds to prosli but
        // is no attempt.
        if (d && h) {
            ++k.prosli;
        } else {
            ++k.pokusy;
            if ((d && z.Vysledek == 1) || (h && z.Vysledek == 2)) {
                ++k.uspechy;
                ++k.prosli;
            }
        }
    }
    auto hodnota = [&](int kolo) -> std::optional<TUspechKola> {
        auto it = kola.find(kolo);
        if (it == kola.end() || it->second.nasazenych == 0)
            return std::nullopt;
        const Kolo& k = it->second;
        TUspechKola u;
        u.Kolo = kolo;
        u.Prosli = k.prosli;
        u.Nasazenych = k.nasazenych;
        // halves to even
        std::fesetround(FE_TONEAREST);
        // One tie between seeds and three against unseeded players, two of them won, give "3 z 5"
        // but 67 per cent, from 2 of 3. A round with no attempts gets 100 and avoids the division
        // by zero. An exact half such as 12.5 becomes 12.
        u.Hodnota = k.pokusy ? static_cast<int>(std::nearbyint(100.0 * k.uspechy / k.pokusy)) : 100;
        u.Popis = RoundAbbrev(kolo, kolo < 0, 0) + (kolo > 0 ? QStringLiteral(".kolo") : QString())
                  + QStringLiteral(" %1 z %2").arg(u.Prosli).arg(u.Nasazenych);
        return u;
    };
    std::vector<TUspechKola> v;
    // Rounds 0 and 1 may be missing; from round 2 on the first gap ends the numbered rounds. The
    // negative rounds follow, ending with -1.
    for (int kolo = 0;; ++kolo) {
        const auto u = hodnota(kolo);
        if (u)
            v.push_back(*u);
        else if (kolo >= 2)
            break;
    }
    for (int kolo = -4; kolo <= -1; ++kolo)
        if (const auto u = hodnota(kolo))
            v.push_back(*u);
    return v;
}

QString NazevBezSezony(QString nazev)
{
    // The space before the season stops the loop, and a name made only of digits and slashes ends
    // up empty.
    while (!nazev.isEmpty() && (nazev.back().isDigit() || nazev.back() == QLatin1Char('/')))
        nazev.chop(1);
    return nazev;
}
