// The ticket totals over a series holding every ticket kind, settled by the program: the day,
// series and all-series summaries agree for one series, and what a user checks by hand holds:
// returns - (staked - still in play) = profit.
#include "domain/tickets/TicketEvaluation.h"
#include "support/TicketKinds.h"

#include <memory>

namespace {

class TicketTotalsTest : public TicketKindsTest {
protected:
    void SetUp() override
    {
        TicketKindsTest::SetUp();
        store = std::make_unique<TTicketStore>(session());
    }
    void TearDown() override
    {
        store.reset();
        TicketKindsTest::TearDown();
    }
    std::unique_ptr<TTicketStore> store;
    // Each ticket's figures as stored, without kind 7.
    struct TRadek {
        int druh, pocet, vyslo, nevyslo;
        double vklad, mp, zisk;
    };
    std::vector<TRadek> radky(int serie)
    {
        std::vector<TRadek> r;
        zdb::Query q(&tdb());
        q.setSql(QStringLiteral("SELECT TypTiketu, POCETUDALOSTI, KOLIKVYSLO, KOLIKNEVYSLO, NVklad, MP, ZISK FROM Tikety "
                                "WHERE Serie = ? AND TypTiketu <> 7"));
        q.setParams({serie});
        q.open();
        for (q.first(); !q.eof(); q.next())
            r.push_back({q.fieldAt(0).asInt(), q.fieldAt(1).asInt(), q.fieldAt(2).asInt(), q.fieldAt(3).asInt(),
                         q.fieldAt(4).asFloat(), q.fieldAt(5).asFloat(), q.fieldAt(6).asFloat()});
        return r;
    }
};

}  // namespace

TEST_F(TicketTotalsTest, EverySummaryOfOneSeriesAddsUpAlike)
{
    const int s = vsechnyDruhy();
    const std::vector<TRadek> r = radky(s);
    ASSERT_EQ(r.size(), 13u);

    // The fixture holds what the summaries must cope with: an accumulator won at a loss, open
    // tickets among the accumulators and the systems, system tickets won and lost.
    int vyhranaZtrata = 0, prohranychSystemu = 0, otevrenych = 0, otevrenychSystemu = 0;
    double vsazeno = 0, zbyva = 0, vyhra = 0, zisk = 0;
    for (const TRadek& t : r) {
        const double naklad = t.vklad * (t.mp + 1.05);
        const bool vyhral = (t.pocet > 0 && t.vyslo == t.pocet) || t.zisk > 0;
        const bool prohral = !vyhral && t.nevyslo > 0;
        if (t.druh == DruhAku && t.pocet > 0 && t.vyslo == t.pocet && t.zisk < 0)
            ++vyhranaZtrata;
        if (SystemovyDruh(t.druh) && t.zisk < 0)
            ++prohranychSystemu;
        vsazeno += naklad;
        zisk += t.zisk;
        if (vyhral || prohral) {
            vyhra += t.zisk + naklad;   // paid out by the bookmaker
        } else {
            zbyva += naklad;
            ++otevrenych;
            otevrenychSystemu += SystemovyDruh(t.druh) ? 1 : 0;
            EXPECT_EQ(t.zisk, 0);
        }
    }
    EXPECT_EQ(vyhranaZtrata, 1);
    EXPECT_EQ(prohranychSystemu, 1);
    EXPECT_EQ(otevrenych, 2);
    EXPECT_EQ(otevrenychSystemu, 1);

    ASSERT_TRUE(store->VyberSerii(s));
    store->TabSeznamTiketu.last();
    store->ObnovPolozky();
    const TSouctyTiketu serie = SouctySerie(*store), den = SouctyDne(*store), vse = SouctyVsech(session());
    for (const TSouctyTiketu& x : {serie, den, vse}) {
        EXPECT_EQ(x.Texty(), serie.Texty());
        EXPECT_EQ(x.Tiketu, 13);   // the record of kind 7 is left out
        EXPECT_EQ(x.TiketuZbyva(), 2);
        EXPECT_NEAR(x.Vsazeno, vsazeno, 1e-6);
        EXPECT_NEAR(x.ZbyvaKC, zbyva, 1e-6);
        EXPECT_NEAR(x.Vyhra, vyhra, 1e-6);
        EXPECT_NEAR(x.Zisk, zisk, 1e-6);
        EXPECT_NEAR(x.Vyhra - (x.Vsazeno - x.ZbyvaKC), x.Zisk, 1e-6);
    }
}
