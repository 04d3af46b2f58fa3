// The offer window over played Premier League rounds quoted by six bookmakers, as a user reaches
// its statistics: the success tables of the shown matches, the odds-analysis tool window and
// the statistics strip of the current match, and the grid on a 1280 x 800 screen.
#include "ui/offer/NaVikend.h"

#include "domain/matches/ZapasTipy.h"
#include "platform/text/Text.h"
#include "platform/ui/StringGrid.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "store/SportPom.h"
#include "store/WebText.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/Formulare.h"
#include "support/OddsData.h"
#include "support/WindowCheck.h"
#include "ui/FormRegistry.h"
#include "ui/common/PredTisk.h"
#include "ui/filters/FilterWindows.h"
#include "ui/odds/ViceKursu.h"
#include "ui/tips/Uspprog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

void RegisterFiltrZapasu();

namespace {

namespace SO = SloupecNabidky;

class NabidkaObrazovkaTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        session().Folders.Filters = folder();
        session().Folders.Program = folder();
        session().Folders.Data = folder();
        QFile::remove(FormStorageFile());
        ulozene_ = session().Settings;
        session().Settings.K110 = true;
        // The arrows at changed odds, against the odds first posted, as the program sets them.
        session().Settings.SipkaUKursu = true;
        session().Settings.PorovnatKPuvodnimu = true;
        session().Settings.ZmenaHranice = 1;
        session().Settings.PredHodinami = 48;
        const int sport = addSport(QStringLiteral("Kopaná"));
        const int liga = addLeague(QStringLiteral("Premier League"), sport);
        epl = addSeason(sport, QStringLiteral("Premier League 2006/07"), 2006, liga);
        const int sout = put(db(), "Sout", {{"Liga", liga}, {"Nazev", QStringLiteral("Premier League")}}, "Kod");
        db().exec(QStringLiteral("UPDATE Souteze SET Sout = ? WHERE [Kod souteze] = ?"), {sout, epl});
        kancelare = addEplSeasonOfBookmakers(epl, sixBookmakers(), 8, true);
        session().Choice.TedKancl = kancelare[1];
        RegisterFiltrZapasu();
        RegisterUspesnostPrognozForm();
        RegisterViceKursuForms();
        RegisterTipyNaVikend();
    }
    void TearDown() override
    {
        Ses().Run.Closing = true;
        delete UspesnostPrognozObdobi;
        UspesnostPrognozObdobi = nullptr;
        ZrusFormulare({TipyNaVikendFormNumber, FiltrZapasuFormNumber, UspesnostPrognozFormNumber, 124, 125, 161, 162, 135});
        QFile::remove(FormStorageFile());
        session().Settings = ulozene_;
        OddsTest::TearDown();
    }
    // Rounds `od` to `po` of the season in the offer, opened as the openers do, at 1280 x 800.
    TTipyNaVikend* otevri(int od, int po)
    {
        TOtevreniNabidky o;
        o.OdD = day(2006, 8, 19) + 7 * (od - 1);
        o.DoD = day(2006, 8, 19) + 7 * (po - 1);
        auto* n = dynamic_cast<TTipyNaVikend*>(OtevriNabidku(o));
        EXPECT_NE(n, nullptr);
        if (n) {
            n->resize(1280, 800);
            QCoreApplication::processEvents();
        }
        return n;
    }
    TUspesnostPrognoz* uspesnost() { return ExistingFormAs<TUspesnostPrognoz>(UspesnostPrognozFormNumber); }
    // The match rows of the grid (copies: a walk of the statistics reads the rows again).
    static std::vector<TRadekMrizky> zapasy(TTipyNaVikend* n)
    {
        std::vector<TRadekMrizky> r;
        for (int i = 0; i < n->Model()->rowCount(); ++i)
            if (!n->Model()->JeNadpis(i))
                r.push_back(n->Model()->Radek(i));
        return r;
    }
    // The average of the six bookmakers' latest odds of an outcome of a match ("1", "10"...).
    double prumer(int zapas, const char* tip)
    {
        return db().scalar(QStringLiteral("SELECT avg(k.\"%1\") FROM KursZap z JOIN Kursy k ON k.Kod = z.Kurs WHERE "
                                          "z.Zapas = ? AND z.Kdy = (SELECT max(Kdy) FROM KursZap WHERE Zapas = z.Zapas "
                                          "AND Kancelar = z.Kancelar)").arg(QLatin1String(tip)),
                           {zapas})
            .toDouble();
    }
    QString prumery(int zapas)
    {
        QStringList l;
        for (const char* tip : {"1", "10", "0", "02", "2"})
            l << ztext::formatFloat(QStringLiteral("0.00"), prumer(zapas, tip));
        return l.join(QStringLiteral(" - "));
    }
    static int cislo(const QString& t) { return t.section(QLatin1Char(' '), 0, 0).toInt(); }

    int epl = 0;
    QList<int> kancelare;
    TNastaveni ulozene_;
    DialogResponder dialogy;
};

}  // namespace

TEST_F(NabidkaObrazovkaTest, SuccessTablesCountThePlayedMatchesShown)
{
    // The program tipped the season, as the tipping does.
    db().exec(QStringLiteral("UPDATE Souteze SET Tipovat = 1, Tipovani = (SELECT min(Kod) FROM NastTip) "
                             "WHERE [Kod souteze] = ?"),
              {epl});
    ZnovuNatipuj(session(), epl);
    TTipyNaVikend* n = otevri(5, 8);
    ASSERT_NE(n, nullptr);
    const auto radky = zapasy(n);
    ASSERT_EQ(radky.size(), 40u);

    // "Zwrot inw.": a flat stake on the home win of every shown match, at the chosen bookmaker's
    // odds, with what came of it.
    n->MNavratnost->trigger();
    TUspesnostPrognoz* u = uspesnost();
    ASSERT_NE(u, nullptr);
    ASSERT_TRUE(u->isVisible());
    double zisk = 0;
    int vyslo = 0, nevyslo = 0;
    for (const TRadekMrizky& r : radky) {
        const double k1 = ParseDecimal(r.Texty[SO::PrvniKurz]);
        if (r.Texty[SO::GoluDOmaci].toInt() > r.Texty[SO::GoluHoste].toInt()) {
            zisk += k1 - 1;
            ++vyslo;
        } else {
            zisk -= 1;
            ++nevyslo;
        }
    }
    StringGrid* g = u->Seznam;
    ASSERT_GT(g->rowCount(), 3);
    EXPECT_EQ(g->cells(0, g->rowCount() - 1), QStringLiteral("Celkem"));
    EXPECT_EQ(g->cells(1, g->rowCount() - 1),
              ztext::formatFloat(QStringLiteral("0.00"), zisk) + QStringLiteral(" (%1/%2)").arg(vyslo).arg(nevyslo));
    EXPECT_TRUE(u->CBNavr->isVisible());

    // "Kursy": how the shown matches ended by the odds on 1, every match once.
    n->Kursy1->trigger();
    int konce = 0;
    for (int r = 1; r < g->rowCount(); ++r)
        konce += cislo(g->cells(1, r)) + cislo(g->cells(2, r)) + cislo(g->cells(3, r));
    EXPECT_EQ(konce, 40);
    EXPECT_TRUE(u->CBPodleKursu->isVisible());
    EXPECT_FALSE(u->CBNavr->isVisible());   // the return table's choices went with it

    // "Przewidywania": the program's tips by its prediction, every tipped match once.
    n->Prognzy1->trigger();
    int tipy = 0;
    for (int r = 1; r < g->rowCount(); ++r)
        tipy += g->cells(1, r).toInt() + g->cells(2, r).toInt();
    int tipovano = 0;
    for (const TRadekMrizky& r : radky)
        tipovano += db().scalar(QStringLiteral("SELECT Tip NOT IN ('', ' ', '-') FROM Zapasy WHERE KodZapasu = ?"),
                                {r.Texty[SO::KodZapasu].toInt()})
                        .toInt();
    ASSERT_GT(tipovano, 0);
    EXPECT_EQ(tipy, tipovano);
    EXPECT_FALSE(u->CBPodleKursu->isVisible());

    // "Wyniki" by weeks: the four rounds one a week.
    dialogy.expectInput(QStringLiteral("7"));
    n->Vsledky1->trigger();
    u = uspesnost();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Seznam->rowCount(), 1 + 4);
    EXPECT_FALSE(u->CBNavr->isVisible());
    dialogy.verify();
}

TEST_F(NabidkaObrazovkaTest, PanelsFollowTheCurrentMatchFromTheFirstOn)
{
    TTipyNaVikend* n = otevri(5, 8);
    ASSERT_NE(n, nullptr);
    // The grid stands on the first match, as a data set stands on a row.
    const int r = n->Mrizka->RadekDotazu();
    ASSERT_GE(r, 0);
    EXPECT_FALSE(n->Model()->JeNadpis(r));
    EXPECT_EQ(n->Model()->PrvniZapas(), r);
    const int prvni = n->Model()->Radek(r).Texty[SO::KodZapasu].toInt();

    // The statistics strip shows that match.
    n->MStatsZap->setChecked(true);
    n->MStatsZapClick();
    EXPECT_EQ(n->GSum->cells(1, 0), QStringLiteral("Posl. 6"));
    EXPECT_TRUE(StripTags(n->Model()->Radek(r).Texty[SO::Domaci]).contains(n->GSum->cells(0, 1)));
    EXPECT_FALSE(n->GSum->cells(1, 1).isEmpty());

    // The odds analysis, ticked after the run: its panel sums up the market of the match.
    n->CBAnalyzovat->setChecked(true);
    n->CBAnalyzaKursu->click();
    ASSERT_TRUE(n->WAnalyzaKursu->isVisible());
    EXPECT_EQ(n->Popisek(QStringLiteral("LPrumKurs"))->text(), prumery(prvni));
    EXPECT_EQ(n->Popisek(QStringLiteral("LVypsano"))->text(), QStringLiteral("6x"));
    for (const char* l : {"LMaxKursy", "LMinKursy", "LHlad1", "LHladVse", "LMaxOdchylka", "LKO", "LMaxOdchylkaHist"})
        EXPECT_FALSE(n->Popisek(QString::fromLatin1(l))->text().isEmpty()) << l;

    // Another match chosen in the grid: the panel follows it.
    const int druhy = n->Model()->Radek(r + 3).Texty[SO::KodZapasu].toInt();
    n->Mrizka->setCurrentCell(SO::Domaci, r + 3 + 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(n->Popisek(QStringLiteral("LPrumKurs"))->text(), prumery(druhy));

    // The market summed up again from the chosen bookmaker, and the statistics walked: the grid
    // stays on the match, the panel with it.
    n->MZVybraneK->trigger();
    EXPECT_EQ(n->Model()->Radek(n->Mrizka->RadekDotazu()).Texty[SO::KodZapasu].toInt(), druhy);
    EXPECT_EQ(n->Popisek(QStringLiteral("LVypsano"))->text(), QStringLiteral("6x"));
    n->MNavratnost->trigger();
    EXPECT_EQ(n->Model()->Radek(n->Mrizka->RadekDotazu()).Texty[SO::KodZapasu].toInt(), druhy);

    // "Pokaż kursy": the odds of that match, and the panel still with its values.
    n->SpeedButton9->click();
    auto* kurzy = dynamic_cast<TFViceKursu*>(ExistingForm(124));
    ASSERT_NE(kurzy, nullptr);
    EXPECT_TRUE(kurzy->isVisible());
    EXPECT_EQ(kurzy->Zapas, druhy);
    EXPECT_EQ(n->Popisek(QStringLiteral("LPrumKurs"))->text(), prumery(druhy));
}

TEST_F(NabidkaObrazovkaTest, GridShowsWholeNamesAndOddsBesideTheArrows)
{
    TTipyNaVikend* n = otevri(5, 8);
    ASSERT_NE(n, nullptr);
    n->show();
    QCoreApplication::processEvents();
    n->Mrizka->fitColumns();
    n->grab().save(TestPicture(QStringLiteral("h117odds_nabidka.png")));
    EXPECT_TRUE(ObrPresahujici(n).isEmpty()) << ObrPresahujici(n).join(QLatin1Char('\n')).toStdString();

    // Whole names and odds, and the columns fill the grid: the names take the room left.
    for (int c : {int(SO::Domaci), int(SO::Hoste), 21, 22, 23, 24, 25, 26})
        EXPECT_TRUE(ObrOrezaneBunky(*n->Mrizka, c).isEmpty())
            << c << ": " << ObrOrezaneBunky(*n->Mrizka, c).join(QStringLiteral(", ")).toStdString();
    int sirka = 0;
    for (int c : n->Mrizka->shownColumns())
        sirka += n->Mrizka->colWidth(c);
    EXPECT_GE(sirka, n->Mrizka->viewport()->width() - 2);

    // No dark pixel of an odds text where a change arrow is drawn, at the cell's left edge.
    const QImage obraz = n->Mrizka->viewport()->grab().toImage();
    int sipek = 0;
    for (int r = 0; r < n->Model()->rowCount(); ++r) {
        const TRadekMrizky& radek = n->Model()->Radek(r);
        if (radek.Nadpis || radek.Texty[SO::Navyseni].toInt() == 0)
            continue;
        for (int c = SO::PrvniKurz; c <= SO::PosledniKurz; ++c) {
            const QRect b = n->Mrizka->visualRect(n->Model()->index(r, c));
            if (b.bottom() >= obraz.height() || b.isEmpty())
                continue;
            ++sipek;
            for (int x = b.left(); x <= b.left() + 6; ++x)
                for (int y = b.top() + 1; y < b.bottom(); ++y) {
                    const QColor p = obraz.pixelColor(x, y);
                    ASSERT_FALSE(p.red() < 90 && p.green() < 90 && p.blue() < 90)
                        << StripTags(radek.Texty[SO::Domaci]).toStdString() << " column " << c << " at " << x - b.left();
                }
        }
    }
    EXPECT_GT(sipek, 20);
}

TEST_F(NabidkaObrazovkaTest, GridOnAFullScreen)
{
    TTipyNaVikend* n = otevri(5, 8);
    ASSERT_NE(n, nullptr);
    n->show();
    QCoreApplication::processEvents();
    n->CBAnalyzovat->setChecked(true);
    n->CBAnalyzaKursu->click();
    n->WAnalyzaKursu->grab().save(TestPicture(QStringLiteral("h117odds_analyza.png")));
    n->MNavratnost->trigger();
    uspesnost()->grab().save(TestPicture(QStringLiteral("h117odds_uspesnost.png")));
    n->Kursy1->trigger();
    uspesnost()->grab().save(TestPicture(QStringLiteral("h117odds_uspesnost_kursy.png")));
}
