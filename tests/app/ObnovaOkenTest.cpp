// A result typed into the match entry is shown at once by every window that shows the season:
// the league table, the match list, the cross table and the main window's status line, without
// the user activating them, and whatever order the window manager activates windows in.
#include "NemeckyProgram.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/StringGrid.h"
#include "support/DialogResponder.h"
#include "support/Psani.h"
#include "ui/matches/SeznZap.h"
#include "ui/matches/Zapas.h"
#include "ui/standings/Krizova.h"
#include "ui/standings/Poradi.h"
#include "ui/standings/StandingsWindows.h"
#include "store/Lookups.h"
#include "support/TestPictures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

class ObnovaOkenTest : public NemeckyProgramTest<DataTest> {
protected:
    void SetUp() override
    {
        NemeckyProgramTest<DataTest>::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr) << "a wait cursor left by an earlier test";
        // The season's first match not yet played, and its teams.
        zapas = db().scalar(QStringLiteral("SELECT KodZapasu FROM Zapasy WHERE Soutez = ? AND Odehrano = 0 "
                                           "ORDER BY Datum, KodZapasu LIMIT 1"),
                            {sezona})
                    .toInt();
        ASSERT_GT(zapas, 0);
        domaci = db().scalar(QStringLiteral("SELECT KodDom FROM Zapasy WHERE KodZapasu = ?"), {zapas}).toInt();
        hoste = db().scalar(QStringLiteral("SELECT KodHos FROM Zapasy WHERE KodZapasu = ?"), {zapas}).toInt();
        jmenoDomacich = TeamName(Ses(), domaci);
        jmenoHosti = TeamName(Ses(), hoste);
    }

    // The windows of the season, all shown; the match entry last, standing on the match.
    void otevriOkna()
    {
        uvod->TlTabClick();
        poradi = dynamic_cast<TPoradiTymu*>(PoradiTymuOkno);
        uvod->TlVseClick();
        seznam = ExistingFormAs<TSeznamZapasu>(SeznamZapasuFormNumber);
        uvod->TlKriClick();
        krizova = ExistingFormAs<TKrizovaTabulka>(KrizovaTabulkaFormNumber);
        uvod->TlZapClick();
        zadani = ExistingFormAs<TFormZadaniZap>(FormZadaniZapFormNumber);
        ASSERT_TRUE(poradi && seznam && krizova && zadani);
        QCoreApplication::processEvents();
        for (QWidget* w : std::initializer_list<QWidget*>{poradi, seznam, krizova, zadani})
            ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        QApplication::setActiveWindow(zadani);
        QCoreApplication::processEvents();
        ASSERT_TRUE(zadani->JdiNaZapas(zapas));
        zadani->Mriz->sync();
        zadani->ZobrazZapas();
        ASSERT_EQ(zadani->CBDomaci->currentText(), jmenoDomacich);
        ASSERT_TRUE(dockej([&] { return zapasuVTabulce(jmenoDomacich) != QLatin1String("?"); }));
    }

    // Lets the event loop deliver what is due until `hotovo` holds, at most five seconds.
    static bool dockej(const std::function<bool()>& hotovo)
    {
        QElapsedTimer t;
        t.start();
        while (!hotovo() && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return hotovo();
    }

    // The league table's matches of a team ("Záp").
    QString zapasuVTabulce(const QString& tym) const
    {
        const StringGrid* t = poradi->Tabulka;
        int cTym = -1, cZap = -1;
        for (int c = 0; c < t->colCount(); ++c) {
            if (t->cells(c, 0) == QStringLiteral("Tým"))
                cTym = c;
            if (t->cells(c, 0) == QStringLiteral("Záp"))
                cZap = c;
        }
        // The name may carry the team's mark after it: "Bayern Munchen (-)".
        for (int r = 1; r < t->rowCount() && cTym >= 0 && cZap >= 0; ++r)
            if (const QString n = t->cells(cTym, r).trimmed(); n == tym || n.startsWith(tym + QStringLiteral(" (")))
                return t->cells(cZap, r);
        return QStringLiteral("?");
    }
    // The match list's score of the match: home goals and ":away".
    QString skoreVSeznamu() const
    {
        const StringGrid* g = seznam->Mriz;
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->cells(3, r).trimmed() == jmenoDomacich && g->displayText(4, r) == QStringLiteral("- ") + jmenoHosti)
                return g->cells(5, r) + g->cells(6, r);
        return QStringLiteral("?");
    }
    QString bunkaKrizove() const
    {
        return krizova->Tabulka->cells(krizova->IndexTymu(hoste), krizova->IndexTymu(domaci));
    }

    ztext::FixedClock hodiny{QDateTime(Dnes, QTime(10, 0))};
    DialogResponder dialogy;
    int zapas = 0, domaci = 0, hoste = 0;
    QString jmenoDomacich, jmenoHosti;
    TPoradiTymu* poradi = nullptr;
    TSeznamZapasu* seznam = nullptr;
    TKrizovaTabulka* krizova = nullptr;
    TFormZadaniZap* zadani = nullptr;
};

}  // namespace

TEST_F(ObnovaOkenTest, AResultEnteredIsShownByEveryOpenWindowWithoutActivatingThem)
{
    otevriOkna();
    ASSERT_FALSE(HasFatalFailure());
    const int predDomaci = zapasuVTabulce(jmenoDomacich).toInt();
    const QString predPocet = seznam->BZapasu->text();
    EXPECT_EQ(skoreVSeznamu(), QString());
    EXPECT_FALSE(bunkaKrizove().contains(QLatin1Char(':')));

    // Typed in as the user does: home score, Enter, away score, Enter posts and moves on.
    NapisDoPole(zadani->EGoluDomaci, QStringLiteral("3"));
    StiskniKlavesu(zadani->EGoluDomaci, Qt::Key_Return);
    NapisDoPole(zadani->EGoluHoste, QStringLiteral("1"));
    StiskniKlavesu(zadani->EGoluHoste, Qt::Key_Return);
    ASSERT_EQ(db().scalar(QStringLiteral("SELECT GoluDomaci || ':' || GoluHoste FROM Zapasy WHERE KodZapasu = ? "
                                         "AND Odehrano = 1"), {zapas}).toString(),
              QStringLiteral("3:1"));

    EXPECT_TRUE(dockej([&] { return zapasuVTabulce(jmenoDomacich).toInt() == predDomaci + 1; }))
        << zapasuVTabulce(jmenoDomacich).toStdString();
    EXPECT_TRUE(dockej([&] { return skoreVSeznamu() == QStringLiteral("3:1"); })) << skoreVSeznamu().toStdString();
    EXPECT_NE(seznam->BZapasu->text(), predPocet);
    EXPECT_TRUE(dockej([&] { return bunkaKrizove() == QStringLiteral("3:1"); })) << bunkaKrizove().toStdString();
    // Nothing was activated: the match entry is still the active window.
    EXPECT_EQ(QApplication::activeWindow(), zadani);
    for (QWidget* w : std::initializer_list<QWidget*>{poradi, seznam, krizova, zadani})
        w->grab().save(TestPicture(QStringLiteral("obnova_%1.png").arg(w->objectName())));
}

// Under a window manager the window the user comes to is activated before the one left is
// deactivated: the league table is activated while the result is still being typed, and the
// post on leaving the match entry comes after.
TEST_F(ObnovaOkenTest, TheWindowComeToBeforeTheOneLeftShowsTheResultPostedOnLeaving)
{
    otevriOkna();
    ASSERT_FALSE(HasFatalFailure());
    const int predHoste = zapasuVTabulce(jmenoHosti).toInt();
    NapisDoPole(zadani->EGoluDomaci, QStringLiteral("0"));
    StiskniKlavesu(zadani->EGoluDomaci, Qt::Key_Return);
    NapisDoPole(zadani->EGoluHoste, QStringLiteral("2"));
    QApplication::setActiveWindow(poradi);
    EXPECT_TRUE(dockej([&] { return zapasuVTabulce(jmenoHosti).toInt() == predHoste + 1; }))
        << zapasuVTabulce(jmenoHosti).toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT GoluDomaci || ':' || GoluHoste FROM Zapasy WHERE KodZapasu = ?"), {zapas})
                  .toString(),
              QStringLiteral("0:2"));
    EXPECT_TRUE(dockej([&] { return bunkaKrizove() == QStringLiteral("0:2"); })) << bunkaKrizove().toStdString();
}

// A season without matches: the status line says so until fixtures are entered, then it
// tells of them at once.
TEST_F(ObnovaOkenTest, TheStatusLineFollowsTheFirstFixtureEntered)
{
    db().exec(QStringLiteral("DELETE FROM Zapasy WHERE Soutez = ?"), {starsi});
    QCoreApplication::processEvents();
    uvod->VzhledSouteze->trigger();
    uvod->PrejdiNaSoutezKod(starsi);
    QCoreApplication::processEvents();
    ASSERT_EQ(uvod->LStav->text(), QStringLiteral("Nezadány žádné zápasy"));
    uvod->TlZapClick();
    zadani = ExistingFormAs<TFormZadaniZap>(FormZadaniZapFormNumber);
    ASSERT_NE(zadani, nullptr);
    QApplication::setActiveWindow(zadani);
    QCoreApplication::processEvents();
    // "Nowe spotk.", two teams, posted.
    zadani->BNovy->click();
    ASSERT_GE(zadani->CBDomaci->count(), 2);
    zadani->CBDomaci->setCurrentIndex(0);
    emit zadani->CBDomaci->activated(0);
    zadani->CBHoste->setCurrentIndex(1);
    emit zadani->CBHoste->activated(1);
    ASSERT_TRUE(zadani->UlozZapas());
    ASSERT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Soutez = ?"), {starsi}), 1);
    EXPECT_TRUE(dockej([&] { return uvod->LStav->text() != QStringLiteral("Nezadány žádné zápasy"); }))
        << uvod->LStav->text().toStdString();
    EXPECT_EQ(QApplication::activeWindow(), zadani);
}
