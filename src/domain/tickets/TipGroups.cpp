/*
 * Collects the marked tips of a ticket, spreads them over groups and stores the group numbers. One
 * vector passes through the three steps: SeberTipy fills it in match order, UdelejSkupiny sets
 * Skupina in place and ZapisSkupiny writes it back by item code. Its order decides the grouping,
 * since the first fitting tip is taken.
 */
#include "domain/tickets/TipGroups.h"

#include "platform/db/Query.h"
#include "store/DataVse.h"
#include "store/Session.h"
#include "store/SportPom.h"

#include <algorithm>

TPredvolbaSkupin VychoziPredvolba(int n)
{
    switch (n) {
    case 2: return {3.0, 3.8, 4};
    case 3: return {4.0, 4.8, 5};
    case 4: return {5.0, 5.8, 5};
    default: return {2.0, 2.8, 4};
    }
}

std::vector<TTipSkupiny> SeberTipy(Session& S, int tiket)
{
    std::vector<TTipSkupiny> tipy;
    zdb::Query q(&S.RequireData().DBTikety);
    // COALESCE makes a NULL KONSTANTA count as not constant and a NULL Send as not marked. The
    // item code ends the sort so that items with the same date and time keep a repeatable order.
    q.setSql(QStringLiteral("SELECT KODUDALOSTI, KURS FROM TikZapas WHERE ZTIKETU = ? AND NOT COALESCE(KONSTANTA, 0)"
                            " AND COALESCE(Send, 0) ORDER BY DATUM, Cas, KODUDALOSTI"));
    q.setParams({tiket});
    q.open();
    for (q.first(); !q.eof(); q.next())
        tipy.push_back({q.field(QStringLiteral("KODUDALOSTI")).asInt(), q.field(QStringLiteral("KURS")).asFloat()});
    return tipy;
}

void UdelejSkupiny(std::vector<TTipSkupiny>& tipy, const TPredvolbaSkupin& p)
{
    const int n = static_cast<int>(tipy.size());
    for (TTipSkupiny& t : tipy)
        t.Skupina = 0, t.Pouzit = false;
    struct TSkupina {
        double Kurs = 1.0;
        std::vector<int> Tipy;  // indexes into tipy
    };
    TSkupina sk;
    int g = 1, a = 1, s = 0, l = 0;  // positions 0-based; l == n means past the last tip
    auto nekdoVolny = [&] { return std::any_of(tipy.begin(), tipy.end(), [](const TTipSkupiny& t) { return !t.Pouzit; }); };
    while (nekdoVolny()) {
        ++a;
        const int pocet = static_cast<int>(sk.Tipy.size());
        if (sk.Kurs < p.MinKurs && pocet < p.MaxTipu) {
            int d = s;
            // An empty group accepts its first tip even above MaxKurs, so a tip at 3.50 still gets
            // a group under a limit of 2.80.
            for (; d < n; ++d)
                if (!tipy[d].Pouzit && (sk.Kurs * tipy[d].Kurs <= p.MaxKurs || sk.Tipy.empty()))
                    break;
            if (d < n) {
                sk.Tipy.push_back(d);
                sk.Kurs *= tipy[d].Kurs;
                tipy[d].Pouzit = true;
                tipy[d].Skupina = g;
            }
            l = d;
        }
        s = 0;
        if (static_cast<int>(sk.Tipy.size()) >= p.MaxTipu && sk.Kurs < p.MinKurs) {
            // The lowest tip leaves a full group that stays below its minimum.
            double nejnizsi = 999.0;
            size_t kde = 0;
            for (size_t i = 0; i < sk.Tipy.size(); ++i)
                if (tipy[sk.Tipy[i]].Kurs < nejnizsi)
                    nejnizsi = tipy[sk.Tipy[i]].Kurs, kde = i;
            TTipSkupiny& ven = tipy[sk.Tipy[kde]];
            sk.Kurs = ven.Kurs < 0.00001 ? 0.0 : sk.Kurs / ven.Kurs;
            ven.Pouzit = false;
            ven.Skupina = 0;
            sk.Tipy.erase(sk.Tipy.begin() + static_cast<std::ptrdiff_t>(kde));
            // The search goes on behind the last added tip, otherwise the freed tip could be taken
            // again at once. With limits 2.0, 2.8 and 4, tips of 1.10, 1.20, 1.15 and 1.10 give
            // 1.67; the first 1.10 leaves, and a fifth tip of 1.50 lifts 1.518 to 2.277.
            s = l + 1;
        }
        const int velikost = static_cast<int>(sk.Tipy.size());
        // A group at exactly MinKurs neither searches on nor passes the last test, so the step
        // counter a is what closes it.
        if (a > 750 || l >= n || velikost == p.MaxTipu || sk.Kurs > p.MinKurs) {
            // An empty group keeps its number for the next one.
            if (velikost > 0)
                ++g;
            sk = TSkupina();
            a = 1;
        }
    }
}

void ZapisSkupiny(Session& S, int tiket, const std::vector<TTipSkupiny>& tipy)
{
    zdb::Database& db = S.RequireData().DBTikety;
    {
        zdb::Transaction tx(db);
        for (const TTipSkupiny& t : tipy)
            db.exec(QStringLiteral("UPDATE TikZapas SET OznaceniZap = ? WHERE KODUDALOSTI = ? AND ZTIKETU = ?"
                                   " AND NOT COALESCE(KONSTANTA, 0)"),
                    {TwoDigitText(QString::number(t.Skupina)), t.Kod, tiket});
        tx.commit();
    }
    db.touch(QStringLiteral("tikzapas"));
}
