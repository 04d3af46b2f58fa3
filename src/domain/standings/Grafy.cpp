// The goals of a season by the time they came.
#include "domain/standings/Grafy.h"

#include "domain/standings/PoradiInterni.h"
#include "platform/db/Query.h"
#include "store/DataVse.h"
#include "store/Lookups.h"
#include "store/NastaveniTipu.h"
#include "store/PackedFields.h"
#include "store/Session.h"
#include "store/UvodniGoly.h"

#include <algorithm>

// Cuts the playing time into equal intervals and adds each goal of the season to the interval it
// fell in. The season is loaded first, because its sport and format decide the playing time and so
// the number of intervals. An Interval of 0 or less, or one longer than the playing time, returns
// Pocet 0 and empty vectors.
TGolyVCase SpoctiGolyVCase(Session& S, int kod, int Tym, bool vsichni, bool jenDoma, bool jenVenku, int Interval)
{
    TGolyVCase r;
    int w = Interval;
    r.Interval = w;
    if (w <= 0)
        return r;
    TSezonaTabulky s;
    NactiSezonu(S, kod, s);
    NactiNastaveniTipu(S, s.Sport, s.Tipovani);
    DecodeMatchFormat(S, s.JeKval);
    const int delka = S.CurrentPartMinutes > 0 ? S.CurrentPartMinutes : SportMatchMinutes(S, s.Sport);
    int n = delka / w;
    // With 200 minutes and an interval of 1, w becomes 2 and the 100 intervals are cut to 90;
    // later goals fall into the last one.
    if (n > 90) {
        w = std::max(delka / 90, 1);
        r.Interval = w;
        n = std::min(delka / w, 90);
    }
    if (n <= 0)
        return r;
    r.Pocet = n;
    r.Dali.assign(size_t(n) + 1, 0);
    r.Dostali.assign(size_t(n) + 1, 0);
    std::vector<int>& dali = r.Dali;
    std::vector<int>& dostali = r.Dostali;
    // Every goal event of the season's matches in one range scan.
    zdb::Query q(&S.RequireData().DBZon);
    q.setSql(QStringLiteral("SELECT z.KodDom, z.KodHos, g.Tym, g.Cas FROM Zapasy z JOIN Goly g ON g.Zapas = z.KodZapasu "
                            "WHERE z.Soutez = ?"));
    q.setParams({kod});
    for (q.open(); !q.eof(); q.next()) {
        const int dom = q.fieldAt(0).asInt(), hos = q.fieldAt(1).asInt(), tymGolu = q.fieldAt(2).asInt();
        if (!vsichni && !((Tym == dom && !jenVenku) || (Tym == hos && !jenDoma)))
            continue;
        const int strana = tymGolu == dom ? 0 : tymGolu == hos ? 1 : -1;
        if (strana < 0)
            continue;
        JedenGol g;
        DecodeGoalTime(q.fieldAt(3).asInt(), g);
        if (g.Sekunda == -2)
            continue;
        // For all teams the home side is "mine", so Dali holds home goals and Dostali away goals.
        const int mojeStrana = !vsichni && Tym != dom ? 1 : 0;
        // With w = 15, minute 20 gives 1200 / 900 + 1 = 2. A negative second counts as 0, and
        // goals past the end go to interval n.
        const int i = std::clamp((g.Minuta * 60 + std::max(g.Sekunda, 0)) / (w * 60) + 1, 1, n);
        ++(strana == mojeStrana ? dali : dostali)[size_t(i)];
    }
    return r;
}
