// The result series of the offer's team sets over a real Premier League season: the offer window
// hands over the matches of its query, the series window puts in the home teams, the away teams,
// both or whole competitions and the engine counts them; the sums are taken straight from the file.
#include "ui/series/SerieVSe.h"

#include "store/DataVse.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "ui/FormRegistry.h"
#include "ui/offer/NaVikend.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QStandardItemModel>
#include <map>
#include <set>

namespace {

struct Soucty {
    int zapasu = 0, vyher = 0, remiz = 0, dali = 0;
};

class SerieNabidkaTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        session().Folders.Filters = folder();
        session().Folders.Program = folder();
        kancl = addBookmaker(QStringLiteral("Tipsport"));
        session().Choice.TedKancl = kancl;
        sport = addSport(QStringLiteral("Kopaná"));
        const int liga = addLeague(QStringLiteral("Premier League"), sport);
        epl = addSeason(sport, QStringLiteral("Premier League 2006/07"), 2006, liga);
        addEplSeason(epl, kancl);
        // The series run counts back from the end of November: rounds 1 to 15.
        setNow(day(2006, 11, 30) + 12 * Hour);
        for (const EplRow& r : eplRows(QStringLiteral("odds-epl-2006-2007.csv"))) {
            if (r.round == 4) {
                domaci.insert(r.home);
                hoste.insert(r.away);
            }
            if (r.round > 15)
                continue;
            for (bool doma : {true, false}) {
                Soucty& s = soucty[doma ? r.home : r.away];
                const int my = doma ? r.homeGoals : r.awayGoals, oni = doma ? r.awayGoals : r.homeGoals;
                ++s.zapasu;
                s.vyher += my > oni;
                s.remiz += my == oni;
                s.dali += my;
            }
        }
        RegisterTipyNaVikend();
    }
    void TearDown() override
    {
        w.reset();
        Ses().Run.Closing = true;
        delete ExistingForm(TipyNaVikendFormNumber);
        OdznacFormular(TipyNaVikendFormNumber);
        Ses().Run.Closing = false;
        RegisterFormFactory(TipyNaVikendFormNumber, {});
        delete session().TeamSeriesList;
        session().TeamSeriesList = nullptr;
        delete session().CompetitionSeriesList;
        session().CompetitionSeriesList = nullptr;
        OddsTest::TearDown();
    }
    // The offer of the fourth round's weekend, as the main window opens it.
    TTipyNaVikend* nabidka(double od, double do_)
    {
        TOtevreniNabidky o;
        o.OdD = od;
        o.DoD = do_;
        auto* n = dynamic_cast<TTipyNaVikend*>(OtevriNabidku(o));
        QCoreApplication::processEvents();
        return n;
    }
    // The series window in the offer's mode, its engine calls recorded.
    TFSerieVSe& serie()
    {
        w = std::make_unique<TFSerieVSe>();
        w->Pocitej = [this, real = w->Pocitej](const TSerieParams& p, const TSerieVolani& v) {
            volani.push_back(v);
            return real(p, v);
        };
        w->Rezim = 3;
        w->Soutez = epl;
        w->Sport = sport;
        w->AktivujRezim();
        w->FormShow();
        w->FormActivate();
        w->UkazMezSouctu();
        w->Zobraz();
        return *w;
    }
    std::map<QString, int> tymyVSeznamu()
    {
        std::map<QString, int> r;
        TTymSerie& l = *session().TeamSeriesList;
        for (l.First(); !l.FEoF; l.Next())
            r[db().scalar(QStringLiteral("SELECT TYM FROM TYMSESK WHERE Kod = ?"), {l.Kod}).toString()] = l.Kod;
        return r;
    }

    int kancl = 0, sport = 0, epl = 0;
    std::set<QString> domaci, hoste;
    std::map<QString, Soucty> soucty;
    std::unique_ptr<TFSerieVSe> w;
    std::vector<TSerieVolani> volani;
    DialogResponder dialogy;
};

}  // namespace

TEST_F(SerieNabidkaTest, TeamSetsOfTheOfferAreCountedOverTheLastDays)
{
    TTipyNaVikend* n = nabidka(day(2006, 9, 9), day(2006, 9, 10));
    ASSERT_NE(n, nullptr);
    ASSERT_EQ(domaci.size(), 10u);
    // The offer hands over its ten matches and keeps its current row.
    n->Mrizka->setCurrentCell(1, 3);
    EXPECT_EQ(n->ZapasyNabidky().size(), 10);
    EXPECT_EQ(n->Mrizka->row(), 3);
    EXPECT_TRUE(n->Mrizka->isEnabled());

    TFSerieVSe& o = serie();
    ASSERT_TRUE(o.CBZeVsech->isVisibleTo(&o));
    auto* model = qobject_cast<QStandardItemModel*>(o.CBZeVsech->model());
    ASSERT_NE(model, nullptr);
    for (int i = 0; i < o.CBZeVsech->count(); ++i)
        EXPECT_TRUE(model->item(i)->isEnabled()) << i;

    std::set<QString> oba = domaci;
    oba.insert(hoste.begin(), hoste.end());
    struct Pripad {
        int polozka;
        std::set<QString> tymy;
        int kod;
    } pripady[] = {{2, domaci, 0}, {3, hoste, 0}, {4, oba, 0}, {5, oba, 1}};
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.polozka);
        volani.clear();
        o.ZvolZeVsech(p.polozka);
        EXPECT_FALSE(o.DvaTymy);
        o.BitBtn1Click();  // "Pokaż": the window's competition, then the offer's team set
        ASSERT_FALSE(volani.empty());
        const TSerieVolani& v = volani.back();
        EXPECT_EQ(v.KodSouteze, p.kod);
        EXPECT_FALSE(v.JednaSoutez);
        EXPECT_EQ(v.OdDat, int(day(2006, 11, 30)) - 150);
        EXPECT_EQ(v.DoDat, int(day(2006, 11, 30)));
        const std::map<QString, int> tymy = tymyVSeznamu();
        ASSERT_EQ(tymy.size(), p.tymy.size());
        for (const QString& t : p.tymy) {
            ASSERT_TRUE(tymy.count(t)) << t.toStdString();
            TTymSerie& l = *session().TeamSeriesList;
            ASSERT_TRUE(session().Data->JeTamTym(l.SoutezeZvlast(), tymy.at(t), epl));
            const Soucty& s = soucty.at(t);
            EXPECT_EQ(l.Zapasu[0], s.zapasu) << t.toStdString();
            EXPECT_EQ(l.Vyher.count(0), s.vyher) << t.toStdString();
            EXPECT_EQ(l.Remiz.count(0), s.remiz) << t.toStdString();
            EXPECT_EQ(l.Dali[0], s.dali) << t.toStdString();
        }
        // One row per team, all matches of each.
        EXPECT_EQ(o.Mrizka->rowCount(), int(p.tymy.size()) + 1);
        EXPECT_EQ(o.Mrizka->cells(1, 1), QStringLiteral("15"));
    }

    o.resize(1280, 800);
    o.show();
    o.Zobraz();
    QCoreApplication::processEvents();
    o.grab().save(TestPicture(QStringLiteral("serie-nabidka.png")));
    o.hide();

    // An offer without a known match: the marker and an empty list.
    n->NastavObdobi(day(2006, 8, 1), day(2006, 8, 2), QStringLiteral("00:00"), QStringLiteral("24:00"));
    n->BFajfkaClick();
    EXPECT_TRUE(n->ZapasyNabidky().isEmpty());
    volani.clear();
    o.ZvolZeVsech(2);
    o.BSpocitatSoutClick();
    ASSERT_EQ(volani.size(), 1u);
    EXPECT_EQ(volani.back().KodSouteze, 1);
    EXPECT_EQ(session().TeamSeriesList->RecordCount(), 0);
}
