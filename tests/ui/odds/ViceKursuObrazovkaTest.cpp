// The odds window of a match as a user first sees it, over a real season quoted by six
// bookmakers: every bookmaker with its odds and the market summed up, and a default size that
// shows every bookmaker, whole labels and whole values on a 1280 x 800 screen.
#include "ui/odds/ViceKursu.h"

#include "platform/text/Text.h"
#include "platform/ui/StringGrid.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "support/Oddelovac.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/Formulare.h"
#include "support/OddsData.h"
#include "support/WindowCheck.h"
#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "ui/common/PredTisk.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

class KurzyObrazovkaTest : public OddsTest {
protected:
    void SetUp() override
    {
        OddsTest::SetUp();
        QFile::remove(FormStorageFile());
        ulozene_ = session().Settings;
        session().Settings.K110 = true;
        session().Settings.ViceKL = session().Settings.ViceKH = 0;
        const int sport = addSport(QStringLiteral("Kopaná"));
        const int liga = addLeague(QStringLiteral("Premier League"), sport);
        epl = addSeason(sport, QStringLiteral("Premier League 2006/07"), 2006, liga);
        kancelare = addEplSeasonOfBookmakers(epl, sixBookmakers(), 3, true);
        session().Choice.TedKancl = kancelare[1];
        zapas = db().scalar(QStringLiteral("SELECT min(KodZapasu) FROM Zapasy WHERE Soutez = ?"), {epl}).toInt();
        domaci = db().scalar(QStringLiteral("SELECT KodDom FROM Zapasy WHERE KodZapasu = ?"), {zapas}).toInt();
        // The longest first cells: event numbers, one of them for an accumulator of three.
        put(db(), "CislaUd", {{"Zapas", zapas}, {"Kancelar", kancelare[1]}, {"Cislo", 32019}, {"AKU", 3}});
        put(db(), "CislaUd", {{"Zapas", zapas}, {"Kancelar", kancelare[3]}, {"Cislo", 7712}});
        RegisterViceKursuForms();
    }
    void TearDown() override
    {
        ZrusFormulare({124, 125, 161, 162, 135});
        QFile::remove(FormStorageFile());
        session().Settings = ulozene_;
        OddsTest::TearDown();
    }
    // The window as the match lists open it.
    TFViceKursu* otevri()
    {
        ShowMatchOdds(Ses(), zapas, domaci);
        auto* w = dynamic_cast<TFViceKursu*>(ExistingForm(124));
        if (w)
            QCoreApplication::processEvents();
        return w;
    }
    // A bookmaker's latest odds of an outcome ("1", "0", "2", "10", "02", "12").
    double kurz(int kancelar, const char* tip)
    {
        const QString sloupec = QString::fromLatin1(tip) == QLatin1String("12") ? QStringLiteral("K12")
                                                                                : QStringLiteral("\"%1\"").arg(QLatin1String(tip));
        return db().scalar(QStringLiteral("SELECT k.%1 FROM KursZap z JOIN Kursy k ON k.Kod = z.Kurs WHERE z.Zapas = ? "
                                          "AND z.Kancelar = ? ORDER BY z.Kdy DESC LIMIT 1").arg(sloupec),
                           {zapas, kancelar})
            .toDouble();
    }
    // The grid row of a bookmaker (-1: none).
    static int radek(TFViceKursu* w, int kancelar)
    {
        for (int r = 1; r < w->SeznamK->rowCount(); ++r)
            if (w->SeznamK->objects(okKancelar, r) == kancelar)
                return r;
        return -1;
    }
    // The window fits the screen, its grid shows every row and column whole, no label is cut.
    void celeOkno(TFViceKursu* w, const char* krok)
    {
        const QRect plocha = w->screen()->availableGeometry();
        EXPECT_TRUE(plocha.contains(w->frameGeometry())) << krok;
        StringGrid* g = w->SeznamK;
        EXPECT_GE(g->viewport()->height(), g->verticalHeader()->length()) << krok;
        EXPECT_GE(g->viewport()->width(), g->horizontalHeader()->length()) << krok;
        for (int c = 0; c < 7; ++c) {
            if (!g->isColumnHiddenAt(c)) {
                EXPECT_EQ(ObrOrezaneBunky(*g, c), QStringList()) << krok << " column " << c;
            }
        }
        EXPECT_EQ(ObrOrezaneOvladace(w), QStringList()) << krok;
        EXPECT_EQ(ObrPresahujici(w), QStringList()) << krok;
    }

    int epl = 0, zapas = 0, domaci = 0;
    QList<int> kancelare;
    TNastaveni ulozene_;
    DialogResponder dialogy;
};

// The same window with the program's decimal separator chosen per case and put back after.
class KurzyOddelovacTest : public KurzyObrazovkaTest {
protected:
    ZachovanyOddelovac oddelovac_;
};

}  // namespace

TEST_F(KurzyObrazovkaTest, EveryBookmakerShowsItsOddsAndThePanelSumsUpTheMarket)
{
    TFViceKursu* w = otevri();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->SeznamK->rowCount(), 1 + 6);
    for (int k : kancelare) {
        const int r = radek(w, k);
        ASSERT_GE(r, 1) << k;
        // With K110 the columns read 1, 10, 0, 02, 2, 12.
        const char* tipy[6] = {"1", "10", "0", "02", "2", "12"};
        for (int c = 1; c <= 6; ++c)
            EXPECT_EQ(w->SeznamK->displayText(c, r), ztext::formatFloat(QStringLiteral("0.00"), kurz(k, tipy[c - 1])))
                << k << " " << c;
    }
    EXPECT_TRUE(w->SeznamK->displayText(0, radek(w, kancelare[1])).startsWith(QStringLiteral("* William Hill (32019)3AKU")));

    // The market of the six: the averages of their latest odds, each bookmaker counted.
    QStringList prumery;
    for (const char* tip : {"1", "10", "0", "02", "2"}) {
        double soucet = 0;
        for (int k : kancelare)
            soucet += kurz(k, tip);
        prumery << ztext::formatFloat(QStringLiteral("0.00"), soucet / kancelare.size());
    }
    EXPECT_EQ(w->LPrumKurs->text(), prumery.join(QStringLiteral(" - ")));
    EXPECT_EQ(w->LVypsano->text(), QStringLiteral("6x"));
    for (QLabel* l : {w->LMaxKursy, w->LMinKursy, w->LHlad1, w->LHladVse, w->LMaxOdchylka, w->LKO})
        EXPECT_FALSE(l->text().isEmpty()) << l->objectName().toStdString();
    EXPECT_TRUE(w->LMaxOdchylka->text().endsWith(QLatin1Char('%')));
}

TEST_F(KurzyObrazovkaTest, DefaultSizeShowsEveryBookmakerWholeLabelsAndValues)
{
    TFViceKursu* w = otevri();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    ASSERT_TRUE(w->PAnalyza->isVisibleTo(w));
    celeOkno(w, "opened");
    w->grab().save(TestPicture(QStringLiteral("h117odds_vicekursu.png")));

    // The history of every bookmaker: twice the rows, still all of them in view.
    w->CBVse->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->SeznamK->rowCount(), 1 + 12);
    celeOkno(w, "history");
    w->grab().save(TestPicture(QStringLiteral("h117odds_vicekursu_historie.png")));
}

TEST_F(KurzyOddelovacTest, OddsAndTheMarketPanelFollowTheDecimalSeparator)
{
    for (const QChar oddelovac : {QChar(u','), QChar(u'.')}) {
        ztext::setDecimalSeparator(oddelovac);
        const QChar jiny = oddelovac == u',' ? QChar(u'.') : QChar(u',');
        TFViceKursu* w = otevri();
        ASSERT_NE(w, nullptr);
        w->NactiZapas(zapas, 0);
        w->VypisSestavu();
        const int r = radek(w, kancelare[0]);
        ASSERT_GE(r, 1);
        const char* tipy[6] = {"1", "10", "0", "02", "2", "12"};
        for (int c = 1; c <= 6; ++c) {
            const QString ulozeno = QString::number(kurz(kancelare[0], tipy[c - 1]), 'f', 2);
            EXPECT_EQ(w->SeznamK->displayText(c, r), QString(ulozeno).replace(u'.', oddelovac)) << c;
        }
        // "2.64 - 1.30 - ..." with the separator and nothing else between the digits.
        const QString prumery = w->LPrumKurs->text();
        ASSERT_FALSE(prumery.isEmpty());
        EXPECT_TRUE(prumery.contains(oddelovac)) << prumery.toStdString();
        EXPECT_FALSE(prumery.contains(jiny)) << prumery.toStdString();
        EXPECT_FALSE(w->LKO->text().contains(jiny)) << w->LKO->text().toStdString();
        if (oddelovac == u',') {
            w->resize(1280, 800);
            QCoreApplication::processEvents();
            w->grab().save(TestPicture(QStringLiteral("odds-window-comma.png")));
        }
    }
}
