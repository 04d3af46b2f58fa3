// The balance of a season round by round: the results of every round and the average odds of
// each outcome.
#include "domain/standings/BilanceSout.h"

#include "platform/db/Query.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/Odds.h"
#include "store/PackedFields.h"
#include "store/Session.h"

// Walks a season's matches in date order and counts each as home win, draw or away win of its
// round. The outcome comes either from the score of one part or from the final result, and the
// odds are looked up just for the latter. Sums and counts of odds are returned apart, so the
// average is left to the caller. Without data or a positive Kod everything stays 0.
TBilanceSouteze SpoctiBilanciSouteze(Session& S, int Kod, const TVolbyBilanceSouteze& V)
{
    TBilanceSouteze b;
    auto& pocty = b.Pocty;
    auto& sumaKurzu = b.SumaKurzu;
    auto& pocetKurzu = b.PocetKurzu;
    const bool cast = V.Cast;
    const int kancelar = CurrentBookmaker(S);
    if (S.Data && Kod > 0) {
        zdb::Query q(&S.Data->DBZon);
        q.setSql(QStringLiteral("SELECT KodZapasu, Kolo, GoluDomaci, GoluHoste, Vysledek, Odehrano, PlayOff, Det, Datum "
                                "FROM Zapasy WHERE Soutez = ? ORDER BY Soutez, Datum, Cas"));
        q.setParams({Kod});
        for (q.open(); !q.eof(); q.next()) {
            const int kolo = q.field(QStringLiteral("Kolo")).asInt();
            // The round indexes Pocty directly, so a value outside 0..255 must be dropped here.
            if (q.field(QStringLiteral("PlayOff")).asBool() || kolo < 0 || kolo > 255 ||
                !q.field(QStringLiteral("Odehrano")).asBool())
                continue;
            TDetZapas det;
            S.Data->ZiskejDetZapasu(q.field(QStringLiteral("Det")).asInt(), det);
            if (det.Neutralni)
                continue;
            const int zapas = q.field(QStringLiteral("KodZapasu")).asInt();
            if (cast) {
                int d = -1, h = -1;
                PartScore(S, zapas, V.Hra, d, h);
                if (d < 0 || d > 250 || h < 0 || h > 250)
                    continue;
                ++pocty[size_t(kolo)][d > h ? 0 : d == h ? 1 : 2];
                continue;
            }
            const int d = q.field(QStringLiteral("GoluDomaci")).asInt(), h = q.field(QStringLiteral("GoluHoste")).asInt();
            const int r = PackedByte(q.field(QStringLiteral("Vysledek")));
            // A match that went to extra time or penalties counts as a draw whatever its goals:
            // 3:2 after extra time gives 1, a plain 3:2 gives 0.
            const int i = (d == h || AfterExtraTime(r) || OnPenalties(r)) ? 1 : d > h ? 0 : 2;
            ++pocty[size_t(kolo)][size_t(i)];
            const double datum = q.field(QStringLiteral("Datum")).asFloat();
            const int tip = i == 0 ? 1 : i == 1 ? 3 : 5;
            const double k = V.KurzTipu ? V.KurzTipu(zapas, datum, tip) : BookmakerTipOdds(S, true, zapas, kancelar, datum, 0, tip);
            // Odds of 0.9 or less enter neither the sum nor the count, so they cannot pull the
            // average down.
            if (k > 0.9) {
                sumaKurzu[size_t(i)] += k;
                ++pocetKurzu[size_t(i)];
            }
        }
    }
    return b;
}
