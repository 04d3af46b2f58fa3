// The columns of the league table that come from outside the table: the attendance of the
// season's matches and the team ratings (power-play goals, players table ratings).
#include "domain/standings/PoradiHodnoceni.h"

#include "domain/standings/PoradiInterni.h"
#include "platform/db/Query.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/PackedFields.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "store/Session.h"

#include <cmath>

// Each match is credited twice, to the home team in block 1 and to the away team in block 2, and
// both times to block 0 as well. A match between teams 7 and 9 with 4000 people therefore adds
// 4000 to the total of either team, but to the home block of 7 and the away block of 9 only.
void SpoctiDivaky(Session& S, TBufTymy& Tymy, int Soutez, int cast, bool OmezKol, int OdKol, int DoKol)
{
    // The zeroing comes before the check for data, so without a data module the teams end with 0
    // and not with the sums of an earlier call. It also makes repeated calls give the same result.
    ZaTymy(Tymy, [](JedenTym& t) {
        if (t.Statistika)
            for (StatistikaProstredi& b : t.Statistika->Bil)
                b.Divaku = 0;
    });
    if (!S.Data)
        return;
    // One walk: the season's matches joined with their attendance rows.
    zdb::Query q(&S.Data->DBZon);
    // The inner join leaves out matches that have no attendance row of this kind, so they add
    // nothing.
    q.setSql(QStringLiteral("SELECT z.KodDom, z.KodHos, z.Kolo, z.Casti, r.Prvni FROM Zapasy z "
                            "JOIN ROZSIR r ON r.Zapas = z.KodZapasu AND r.Kod = '2' WHERE z.Soutez = ?"));
    q.setParams({Soutez});
    q.open();
    for (; !q.eof(); q.next()) {
        const int kolo = q.field(QStringLiteral("Kolo")).asInt();
        // Both ends count: with OdKol 5 and DoKol 8 the rounds 5, 6, 7 and 8 pass.
        if (OmezKol && (kolo < OdKol || kolo > DoKol))
            continue;
        const int zc = PackedByte(q.field(QStringLiteral("Casti")));
        // A positive cast takes only matches of exactly that part: cast 2 passes zc 2 and refuses
        // zc 0 or 1, while cast -3 passes zc 0.
        if (!(cast == -2 || cast == 0 || (cast == -3 && zc < 1) || zc == cast))
            continue;
        const int divaku = q.field(QStringLiteral("Prvni")).asInt();
        // A team that is not in the buffer or has no statistics is passed over, and its opponent
        // still gets the attendance.
        auto pricti = [&](int kod, int blok) {
            JedenTym* t = Tymy.VratInfoOTymuPodleKodu(kod);
            if (t && t->Statistika) {
                t->Statistika->Bil[0].Divaku += divaku;
                t->Statistika->Bil[blok].Divaku += divaku;
            }
        };
        pricti(q.field(QStringLiteral("KodDom")).asInt(), 1);
        pricti(q.field(QStringLiteral("KodHos")).asInt(), 2);
    }
}

// Builds the columns one after another and fills each while its rows are read. Columns are
// numbered from 1 in the heading lists, while the value vectors of a team start at 0, so column k
// has its values at k - 1.
THodnoceniTymu SpoctiHodnoceniTymu(Session& S, const TSezonaTabulky& Sezona, TBufTymy& Tymy, bool proti)
{
    THodnoceniTymu r;
    int& PocetHodn = r.PocetHodn;
    auto& IDHodn = r.IDHodn;
    auto& TXTHodn = r.TXTHodn;
    auto& JeReal = r.JeReal;
    auto& HodnVzest = r.HodnVzest;
    auto& Hodnoceni = r.Hodnoceni;
    PocetHodn = 0;
    // The lists start with one unused entry, so that an entry pushed after PocetHodn has grown
    // lands at index PocetHodn. The five assignments keep the lists in step.
    IDHodn.assign(1, 0);
    TXTHodn.assign(1, QString());
    JeReal.assign(1, false);
    HodnVzest.assign(1, false);
    Hodnoceni.clear();
    if (!S.Data)
        return r;
    // Opens a column at the end and widens the vectors of the teams already known with 0.0. The
    // caller must read PocetHodn right afterwards, as this is the only place where it gets the
    // number of its new column.
    auto pridej = [&](int klic, const QString& text, bool vzest) {
        ++PocetHodn;
        IDHodn.push_back(klic);
        TXTHodn.push_back(text);
        JeReal.push_back(false);
        HodnVzest.push_back(vzest);
        for (auto& bloky : Hodnoceni)
            for (auto& b : bloky)
                b.resize(size_t(PocetHodn), 0.0);
    };
    // Creates a team's entry at its first value, wide enough for the columns opened so far; later
    // columns widen it in pridej. The pointer points into the hash, so it must be used before
    // another team is inserted.
    auto soucty = [&](int kod) -> std::array<std::vector<double>, 3>* {
        JedenTym* t = Tymy.VratInfoOTymuPodleKodu(kod);
        if (!t || !t->Statistika)
            return nullptr;
        auto& s = Hodnoceni[kod];
        for (auto& b : s)
            b.resize(size_t(PocetHodn), 0.0);
        return &s;
    };
    // Adds v to the total in block 0 and, for blok 1 or 2, to that block too. With blok 0 the
    // value goes to the total alone.
    auto pricti = [&](int kod, int k, int blok, double v) {
        if (auto* s = soucty(kod)) {
            (*s)[0][size_t(k - 1)] += v;
            if (blok > 0)
                (*s)[size_t(blok)][size_t(k - 1)] += v;
            // One value with a fraction marks the whole column: 2.5 lies 0.5 from the nearest
            // whole number and sets JeReal, 3.0 does not. The tolerance absorbs rounding noise of
            // the stored number.
            if (std::fabs(v - std::round(v)) > 0.0001)
                JeReal[size_t(k)] = true;
        }
    };
    // Power-play and short-handed goals of ice hockey: the season's goal rows in one walk,
    // counted per match (kind 2 short-handed, 3 power play; a further kind in the upper bits
    // is not counted).
    if (EntryHasScorers(Sezona.CoZadat) && Sezona.Sport == 302) {
        int presil = 0, presilProti = 0, oslab = 0, oslabProti = 0;
        bool pridano = false;
        zdb::Query g(&S.Data->DBZon);
        // The order by match is required: the inner loop below takes consecutive rows with the
        // same code as one match.
        g.setSql(QStringLiteral("SELECT z.KodZapasu, z.KodDom, z.KodHos, g.Tym, g.Jak FROM Zapasy z "
                                "JOIN Goly g ON g.Zapas = z.KodZapasu WHERE z.Soutez = ? ORDER BY z.KodZapasu"));
        g.setParams({Sezona.Kod});
        g.open();
        while (!g.eof()) {
            // The match and team codes are copied before the inner loop, because that loop moves
            // the cursor on and ends on the first row of the next match. For the same reason the
            // outer loop has no step of its own.
            const int kod = g.field(QStringLiteral("KodZapasu")).asInt();
            const int d = g.field(QStringLiteral("KodDom")).asInt();
            const int h = g.field(QStringLiteral("KodHos")).asInt();
            int dp = 0, hp = 0, dos = 0, hos = 0;
            for (; !g.eof() && g.field(QStringLiteral("KodZapasu")).asInt() == kod; g.next()) {
                const int jak = PackedByte(g.field(QStringLiteral("Jak")));
                const bool domaci = g.field(QStringLiteral("Tym")).asInt() == d;
                if (jak == 2)
                    ++(domaci ? dos : hos);
                else if (jak == 3)
                    ++(domaci ? dp : hp);
            }
            // The columns open at the first match with such a goal, so a season without one gets
            // none. Matches passed before had only zeros, so nothing is lost by skipping them.
            if (!pridano && (dp > 0 || hp > 0 || dos > 0 || hos > 0)) {
                pridano = true;
                pridej(-2, QStringLiteral("GPřesil"), false);
                presil = PocetHodn;
                if (proti) {
                    pridej(-2, QStringLiteral("*GPřesil"), false);
                    presilProti = PocetHodn;
                }
                pridej(-1, QStringLiteral("GOslab"), false);
                oslab = PocetHodn;
                if (proti) {
                    pridej(-1, QStringLiteral("*GOslab"), false);
                    oslabProti = PocetHodn;
                }
            }
            if (!pridano)
                continue;
            pricti(d, oslab, 1, dos);
            pricti(d, presil, 1, dp);
            pricti(h, oslab, 2, hos);
            pricti(h, presil, 2, hp);
            if (proti) {
                // The opponent's goals go to the same block as the team's own. If the home side
                // scores 2 on the power play and the away side 1 short-handed, the home team gets
                // 1 in *GOslab at home and the away team 2 in *GPřesil away.
                pricti(d, oslabProti, 1, hos);
                pricti(d, presilProti, 1, hp);
                pricti(h, oslabProti, 2, dos);
                pricti(h, presilProti, 2, dp);
            }
        }
    }
    // Rating columns of the players table: the season's values in one range per column.
    zdb::Query s(&S.Data->DBZon);
    s.setSql(QStringLiteral("SELECT s.SKod, s.Co, h.Zkratka, h.Vzestupne FROM STabHrac s LEFT JOIN Hodn h ON h.Kod = s.Co "
                            "WHERE s.Soutez = ? AND s.Ceho = 2 ORDER BY s.Soutez, s.Co"));
    s.setParams({Sezona.Kod});
    s.open();
    for (; !s.eof(); s.next()) {
        const int klic = s.field(QStringLiteral("SKod")).asInt();
        const QString zkratka = s.field(QStringLiteral("Zkratka")).asString();
        const bool vzest = s.field(QStringLiteral("Vzestupne")).asBool();
        pridej(klic, zkratka, vzest);
        // Kept now, because opening the opponents' column moves PocetHodn on.
        const int vlastni = PocetHodn;
        int protiK = 0;
        if (proti) {
            pridej(klic, QStringLiteral("*") + zkratka, vzest);
            protiK = PocetHodn;
        }
        zdb::Query h(&S.Data->DBZon);
        // The left join keeps values whose match is not found; they still count in the team's
        // total.
        h.setSql(QStringLiteral("SELECT t.Tym, t.Zapas, t.Kolik, z.KodDom, z.KodHos FROM TabHrac t "
                                "LEFT JOIN Zapasy z ON z.KodZapasu = t.Zapas WHERE t.Co = ? ORDER BY t.Co"));
        h.setParams({klic});
        h.open();
        for (; !h.eof(); h.next()) {
            const int tym = h.field(QStringLiteral("Tym")).asInt();
            const int zapas = h.field(QStringLiteral("Zapas")).asInt();
            const double kolik = h.field(QStringLiteral("Kolik")).asFloat();
            const int d = h.field(QStringLiteral("KodDom")).asInt();
            const int ho = h.field(QStringLiteral("KodHos")).asInt();
            int blok = 0;
            if (zapas < 1)
                r.Znacka = QStringLiteral("x");
            else if (tym == d)
                blok = 1;
            else if (tym == ho)
                blok = 2;
            else if (d || ho)
                r.Znacka = QStringLiteral("xx");
            pricti(tym, vlastni, blok, kolik);
            // The opponent gets the value in the mirrored block. If team 7 plays at home against 9
            // and has 3, then 7 gets 3 in its own column at home, and 9 gets 3 in the starred
            // column away.
            if (proti && zapas > 0 && blok > 0) {
                const int souper = blok == 1 ? ho : d;
                pricti(souper, protiK, blok == 1 ? 2 : 1, kolik);
            }
        }
    }
    return r;
}
