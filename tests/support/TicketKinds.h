#pragma once
// A ticket series holding every ticket kind over the 2006/07 Premier League of the odds
// fixture: accumulators won at a profit, won at a loss, lost and open, a series bet, the
// combinator kinds with their stakes and group marks, settled and open, a catalogue system
// with its column stakes, and an old record of kind 7. The items are real matches with the
// bookmaker's odds of their tips; the program's evaluation of all tickets settles them.
#include "domain/tickets/KombinatModel.h"
#include "domain/tickets/Rozpis.h"
#include "domain/tickets/TicketEvaluation.h"
#include "domain/tickets/TicketStore.h"
#include "domain/tickets/TicketWindowData.h"
#include "platform/db/Query.h"
#include "store/PackedFields.h"
#include "store/TicketRules.h"
#include "support/OddsData.h"

#include <map>
#include <vector>

class TicketKindsTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        session().Run.PasswordRounds = 1000;
        kancl = addBookmaker(QStringLiteral("Tipsport"), QStringLiteral("CZE"), 8);
        session().Choice.TedKancl = kancl;
        session().Settings.TikZobr = 365;
        const int sport = addSport(QStringLiteral("Kopaná"));
        epl = addSeason(sport, QStringLiteral("Premier League 2006/07"), 2006,
                        addLeague(QStringLiteral("Premier League"), sport));
        addEplSeason(epl, kancl, 6);
        // The program's day falls before round 6 (23 September 2006): its matches are open.
        setNow(day(2006, 9, 20) + 12 * Hour);
        db().exec(QStringLiteral("UPDATE Zapasy SET Odehrano = 0, GoluDomaci = NULL, GoluHoste = NULL, Vysledek = NULL "
                                 "WHERE Soutez = ? AND Datum > ?"),
                  {epl, now()});
        QList<EplRow> rows;
        for (const EplRow& r : eplRows(QStringLiteral("odds-epl-2006-2007.csv")))
            if (r.round <= 6)
                rows << r;
        zdb::Query q(&db());
        q.setSql(QStringLiteral("SELECT KodZapasu, KodDom, KodHos, Datum FROM Zapasy WHERE Soutez = ? ORDER BY KodZapasu"));
        q.setParams({epl});
        q.open();
        for (int i = 0; !q.eof() && i < rows.size(); q.next(), ++i)
            zapasy.push_back({rows[i], q.fieldAt(0).asInt(), q.fieldAt(1).asInt(), q.fieldAt(2).asInt(),
                              q.fieldAt(3).asFloat()});
        ASSERT_EQ(zapasy.size(), size_t(rows.size()));
        // The outcome byte that match entry writes: 1 home win, 2 away win, 4 draw.
        db().begin();
        for (const TZapasEpl& z : zapasy)
            if (z.odehrano())
                db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"),
                          {ByteVariant(uint8_t(z.r.homeGoals > z.r.awayGoals   ? 1
                                               : z.r.homeGoals < z.r.awayGoals ? 2
                                                                               : 4)),
                           z.kod});
        db().commit();
    }

    zdb::Database& tdb() { return data->DBTikety; }

    struct TZapasEpl {
        EplRow r;
        int kod, dom, hos;
        double datum;
        bool odehrano() const { return r.round < 6; }
        // The tip that came true, or one that did not.
        QString tip(bool vysel) const
        {
            const QString vysledek = r.homeGoals > r.awayGoals ? QStringLiteral("1")
                                     : r.homeGoals < r.awayGoals ? QStringLiteral("2")
                                                                 : QStringLiteral("0");
            if (vysel)
                return vysledek;
            return vysledek == u"2" ? QStringLiteral("1") : QStringLiteral("2");
        }
        double kurs(const QString& t) const { return t == u"1" ? r.k1 : t == u"2" ? r.k2 : r.k0; }
    };
    // The i-th match (fixture order) of a round.
    const TZapasEpl& zapas(int kolo, int i) const
    {
        for (const TZapasEpl& z : zapasy)
            if (z.r.round == kolo && i-- == 0)
                return z;
        return zapasy.front();
    }

    int tiket(int serie, int druh, double vklad, std::initializer_list<std::pair<const char*, QVariant>> dalsi = {})
    {
        const int t = put(tdb(), "Tikety",
                          {{"Serie", serie}, {"Kancelar", kancl}, {"NVklad", vklad}, {"MP", PoplatekMP(8)},
                           {"BONIFIKACE", 1.0}, {"TypTiketu", druh}, {"Zapasy", true}, {"Sazka", 0},
                           {"KOMBINATOR", druh == DruhKombinator || druh == DruhMaxiKombi}, {"VVklad", 0},
                           {"DatumPodani", day(2006, 8, 18)}},
                          "KODTIKETU");
        for (const auto& [f, v] : dalsi)
            tdb().exec(QStringLiteral("UPDATE Tikety SET %1 = ? WHERE KODTIKETU = ?").arg(QLatin1String(f)), {v, t});
        tikety[druh].push_back(t);
        return t;
    }
    // A bet on a match: its tip came true or not (an open match takes "1"); odds of the tip
    // unless given.
    int polozka(int t, const TZapasEpl& z, bool vysel, const QString& cislo, const QString& znacka = {},
                const QString& tip = {}, double kurs = 0)
    {
        const QString tp = !tip.isEmpty() ? tip : z.odehrano() ? z.tip(vysel) : QStringLiteral("1");
        return put(tdb(), "TikZapas",
                   {{"ZTIKETU", t}, {"KODZAPASU", z.kod}, {"SOUTEZ", epl}, {"KodD", z.dom}, {"KodH", z.hos},
                    {"DOMACI", z.r.home}, {"HOSTE", z.r.away}, {"DATUM", z.datum}, {"Tip", tp},
                    {"KURS", kurs > 0 ? kurs : z.kurs(tp)}, {"TypSazky", 1}, {"CISLOUDALOSTI", cislo},
                    {"OznaceniZap", znacka}},
                   "KODUDALOSTI");
    }

    // The series "Všechny druhy" with every kind; its tickets are then settled and evaluated
    // as "Podlicz wszystkie" does. Returns the series' code.
    int vsechnyDruhy()
    {
        const int s = put(tdb(), "TIKSERIE", {{"Nazev", QStringLiteral("Všechny druhy")}}, "KodSerie");
        // Accumulators: won at a profit, won at a loss (a double chance at 1.04), lost, open.
        int t = tiket(s, DruhAku, 100);
        polozka(t, zapas(1, 0), true, QStringLiteral("101"));
        polozka(t, zapas(1, 1), true, QStringLiteral("102"));
        t = tiket(s, DruhAku, 200);
        polozka(t, zapas(2, 0), true, QStringLiteral("201"), {}, zapas(2, 0).tip(true) == u"2" ? QStringLiteral("02")
                                                                                            : QStringLiteral("10"),
                1.04);
        t = tiket(s, DruhAku, 50);
        for (int i = 0; i < 3; ++i)
            polozka(t, zapas(3, i), i != 1, QStringLiteral("30%1").arg(i));
        t = tiket(s, DruhAku, 30);
        polozka(t, zapas(6, 0), true, QStringLiteral("601"));
        polozka(t, zapas(6, 1), true, QStringLiteral("602"));
        // A series bet.
        t = tiket(s, DruhSerie, 40);
        polozka(t, zapas(4, 0), true, QStringLiteral("401"));
        // The combinator: levels 2 and 3, one item lost.
        t = tiket(s, DruhKombinator, 0, {{"A2", 10}, {"A3", 5}});
        for (int i = 0; i < 4; ++i)
            polozka(t, zapas(1, 2 + i), i != 3, QStringLiteral("11%1").arg(i));
        // MaxiKombi over three groups, level 2.
        t = tiket(s, DruhMaxiKombi, 0, {{"A2", 10}});
        const char* skupiny[] = {"01", "01", "02", "03"};
        for (int i = 0; i < 4; ++i)
            polozka(t, zapas(2, 1 + i), true, QStringLiteral("21%1").arg(i), QLatin1String(skupiny[i]));
        // The sheet of several tips per match: two tips on one match, one on another.
        t = tiket(s, DruhRozpis, 0, {{"A1", 10}});
        polozka(t, zapas(3, 3), true, QStringLiteral("331"));
        polozka(t, zapas(3, 3), false, QStringLiteral("331"));
        polozka(t, zapas(3, 4), true, QStringLiteral("332"));
        // Šift of two (lost), Superšift of three at 20 a pair, Falc over three groups.
        t = tiket(s, DruhSift, 0, {{"A1", 50}});
        polozka(t, zapas(4, 1), false, QStringLiteral("411"));
        polozka(t, zapas(4, 2), false, QStringLiteral("412"));
        t = tiket(s, DruhSuperSift, 0, {{"BONIFIKACE", 20}});
        for (int i = 0; i < 3; ++i)
            polozka(t, zapas(4, 3 + i), true, QStringLiteral("42%1").arg(i));
        t = tiket(s, DruhFalc, 0, {{"A1", 20}});
        for (int i = 0; i < 4; ++i)
            polozka(t, zapas(5, i), i != 2, QStringLiteral("51%1").arg(i), QLatin1String(skupiny[i]));
        // A system of the catalogue: four places, three of them in each of four columns.
        const int rk = put(tdb(), "Rozpis",
                           {{"Rozpis", QStringLiteral("4/3")}, {"PocetSP", 4}, {"AKO", 3}, {"Garance", 1}, {"Sloupcu", 4},
                            {"Popis", QStringLiteral("Cztery")}},
                           "Kod");
        const int sloupce[4][3] = {{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}};
        for (int c = 0; c < 4; ++c)
            for (int sp : sloupce[c])
                put(tdb(), "RSl", {{"IDRozp", rk}, {"Sloupec", c + 1}, {"SP", sp}});
        t = tiket(s, DruhKatalog, 0, {{"RK", rk}});
        for (int i = 0; i < 4; ++i)
            polozka(t, zapas(5, 4 + i), i != 0, QStringLiteral("52%1").arg(i), QStringLiteral("0%1").arg(i + 1));
        for (int c = 1; c <= 4; ++c)
            put(tdb(), "rv", {{"KodT", t}, {"Sl", c}, {"NVklad", 10}, {"SK", 0}, {"Kurs", 0}});
        // An open combinator.
        t = tiket(s, DruhKombinator, 0, {{"A2", 10}});
        for (int i = 0; i < 3; ++i)
            polozka(t, zapas(6, 2 + i), true, QStringLiteral("61%1").arg(i));
        // An old record of kind 7, never evaluated.
        t = tiket(s, DruhNehodnoceny, 100, {{"ZISK", 55}, {"POCETUDALOSTI", 1}, {"KOLIKVYSLO", 1}});
        polozka(t, zapas(1, 6), true, QStringLiteral("171"));

        TKombinatorModel kombinator(session());
        TRozpisModel katalog(session());
        TSystemovyVypocet systemy(session(), &kombinator, &katalog);
        const TVyhodnoceniVsech v = VyhodnotVsechnyTikety(session(), &systemy);
        EXPECT_TRUE(v.Ok) << qPrintable(v.Zprava);
        // The open tickets are counted as the ticket window counts a ticket whose items change.
        TTicketStore store(session());
        store.Kombinator = &kombinator;
        store.Rozpis = &katalog;
        EXPECT_TRUE(store.VyberSerii(s));
        for (int o : {tikety[DruhAku][3], tikety[DruhKombinator][1]}) {
            EXPECT_TRUE(store.VyberTiket(o));
            EXPECT_TRUE(SpoctiTiket(store, true).Ulozeno);
        }
        return s;
    }

    int kancl = 0, epl = 0;
    std::vector<TZapasEpl> zapasy;
    std::map<int, std::vector<int>> tikety;  // kind -> tickets of that kind
};
