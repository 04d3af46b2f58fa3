// The pack window's start button in unpack mode: the chosen competitions of a pack made in the
// test are unpacked, the questions asked through the identify-or-add dialog and the
// identification window.
#include "ui/exchange/PakDotaz.h"
#include "ui/exchange/Pakovani.h"
#include "ui/exchange/Ztotsout.h"

#include "domain/exchange/IntAkt.h"
#include "ui/competitions/ZadSoute.h"
#include "ui/exchange/AktVysl.h"
#include "ui/exchange/Odsouhla.h"

#include "domain/exchange/DataPak.h"
#include "platform/db/Database.h"
#include "ui/FormRegistry.h"

#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/GermanPack.h"
#include "support/TestData.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

namespace {

class PakovaniRozbalOknoTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        RegisterPakovaniS();
        RegisterPakovaniDotaz();
        RegisterVyberSoutez();
        TDataPakovani& P = session().Cache<TDataPakovani>();
        P.ObnovZeSablon();
        zdb::Database& p = P.Pak();
        p.exec(QStringLiteral("INSERT INTO PSporty (Sport, Kod) VALUES ('Fotbal', 5)"));
        p.exec(QStringLiteral("INSERT INTO PAKSESKU (Nazev, KSport, \"Kod seskupeni\") VALUES ('Česko', 5, 6)"));
        p.exec(QStringLiteral("INSERT INTO PakLigy (Liga, KodSportu, \"Kod ligy\", Seskupeni) VALUES ('Gambrinus liga', 5, 7, 6)"));
        for (int s : {1, 2})
            p.exec(QStringLiteral("INSERT INTO PakSout (Nazev, \"Kod souteze\", Liga, KodSport, Sezona) VALUES (?, ?, 7, 5, ?)"),
                   {QStringLiteral("Gambrinus liga %1").arg(2010 + s), s, 2010 + s});
        for (int t : {11, 12, 13}) {
            p.exec(QStringLiteral("INSERT INTO PAKTYMSE (Kod, Seskupeni, TYM) VALUES (?, 6, ?)"),
                   {t, QStringList{QStringLiteral("Sparta"), QStringLiteral("Slavia"), QStringLiteral("Plzeň")}[t - 11]});
            for (int s : {1, 2})
                p.exec(QStringLiteral("INSERT INTO PAKTYM (Soutez, KodTymu) VALUES (?, ?)"), {s, t});
        }
        for (int m = 0; m < 6; ++m)
            p.exec(QStringLiteral("INSERT INTO pakZap (Soutez, Datum, KodZapasu, GoluDomaci, GoluHoste, KodDom, KodHos, Odehrano) "
                                  "VALUES (?, ?, ?, 2, 0, ?, ?, 1)"),
                   {1 + m / 3, 40000 + m, 100 + m, 11 + m % 3, 11 + (m + 1) % 3});
        w = EnsureFormAs<TPakovaniS>(PakovaniFormNumber);
        w->Zapakovat = false;
        w->PridatVseNove = false;
        w->MamActivate = false;
        w->Show();
        w->Aktivuj();
    }
    void TearDown() override
    {
        for (int n : {PakovaniDotazFormNumber, VyberSoutezFormNumber, PakovaniFormNumber}) {
            delete ExistingForm(n);
            OdznacFormular(n);
        }
        DataTest::TearDown();
    }
    TPakovaniS* w = nullptr;
};

}  // namespace

TEST_F(PakovaniRozbalOknoTest, UpdateAllAnswerUnpacksEveryChosenSeason)
{
    ASSERT_EQ(w->DostSout->count(), 2);
    w->PridejVseClick();
    ASSERT_TRUE(w->Spakuj->isEnabled());
    DialogResponder r;
    QString page;
    r.expectModal([&page](QWidget* d) {
        auto* dotaz = static_cast<TPakovaniDotaz*>(d);
        page = dotaz->PageControl1->currentWidget()->objectName();
        EXPECT_EQ(dotaz->TXTSeskupeni->text(), QStringLiteral("Česko"));
        dotaz->AktVse->click();
        return 0;
    });
    w->Spakuj->click();
    r.verify();
    EXPECT_EQ(page, QStringLiteral("TabSeskupeni"));
    EXPECT_TRUE(w->PridatVseNove);
    EXPECT_EQ(count(QStringLiteral("Souteze")), 2);
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 6);
    EXPECT_EQ(count(QStringLiteral("TYMSESK")), 3);
    EXPECT_EQ(w->VybrSout->count(), 0);
    EXPECT_FALSE(w->InfoPakovani->isVisible());
    EXPECT_TRUE(w->Spakuj->isEnabled());
}

TEST_F(PakovaniRozbalOknoTest, LeagueIdentifiedThroughTheIdentificationWindowAndStopOnTheSecondSeasonWritesNothing)
{
    // The pack's sport is the installed one of the same name.
    int fotbal = db().scalar(QStringLiteral("SELECT MIN(Kod) FROM SPORTY WHERE Sport = 'Fotbal'")).toInt();
    if (fotbal == 0)
        fotbal = addSport(QStringLiteral("Fotbal"));
    const int liga = addLeague(QStringLiteral("1. liga"), fotbal);
    w->PridejVseClick();
    DialogResponder r;
    // The grouping: added; the league: identified with the local one in the identification
    // window.
    const auto groupingAndLeague = [&r] {
        r.expectModal([](QWidget* d) {
            static_cast<TPakovaniDotaz*>(d)->Pridat[TPakovaniDotaz::TabSeskupeni]->click();
            return 0;
        });
        r.expectModal([](QWidget* d) {
            auto* dotaz = static_cast<TPakovaniDotaz*>(d);
            EXPECT_EQ(dotaz->PageControl1->currentWidget()->objectName(), QStringLiteral("TabLigy"));
            dotaz->Ztotoznit[TPakovaniDotaz::TabLigy]->click();
            return 0;
        });
        r.expectModal([](QWidget* d) {
            auto* v = static_cast<TVyberSoutez*>(d);
            EXPECT_EQ(v->SZtotSout->count(), 1);
            v->SZtotSout->setCurrentRow(0);
            v->Ztot->click();
            return 0;
        });
    };
    groupingAndLeague();
    // The first season: added; the second: the run is stopped.
    r.expectModal([](QWidget* d) {
        static_cast<TPakovaniDotaz*>(d)->Pridat[TPakovaniDotaz::TabSouteze]->click();
        return 0;
    });
    r.expectModal([](QWidget* d) {
        auto* dotaz = static_cast<TPakovaniDotaz*>(d);
        EXPECT_EQ(dotaz->TXTSoutez->text(), QStringLiteral("Gambrinus liga 2012"));
        dotaz->Prerusit->click();
        return 0;
    });
    const auto before = DatabaseRows(db());
    w->Spakuj->click();
    r.verify();
    EXPECT_TRUE(w->Prerusit);
    EXPECT_FALSE(w->Rozbaleno);
    // Every question comes before a write: nothing of the pack is there, the first season
    // neither.
    EXPECT_TRUE(DatabaseRows(db()) == before);
    EXPECT_EQ(count(QStringLiteral("LIGY")), 1);
    EXPECT_EQ(count(QStringLiteral("Souteze")), 0);
    // A stopped run leaves the chosen list as it was.
    EXPECT_EQ(w->VybrSout->count(), 2);

    // Answered the same but the second season added too, both come with the identified league.
    groupingAndLeague();
    for (int i = 0; i < 2; ++i)
        r.expectModal([](QWidget* d) {
            static_cast<TPakovaniDotaz*>(d)->Pridat[TPakovaniDotaz::TabSouteze]->click();
            return 0;
        });
    w->Spakuj->click();
    r.verify();
    EXPECT_TRUE(w->Rozbaleno);
    EXPECT_EQ(count(QStringLiteral("LIGY")), 1);
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("Liga = ?"), {liga}), 2);
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 6);
    EXPECT_EQ(w->VybrSout->count(), 0);
}

namespace {

// The update window's "one file" over a pack of two real Bundesliga seasons made here by the pack
// run, after the user renamed a team here: the approval and its reload question answered as they
// come, the pack window unpacking at once (quick update), the identify-or-add dialog and the
// identification window played through the dialog responder.
class RealPackOneFileTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        RegisterPakovaniS();
        RegisterPakovaniDotaz();
        RegisterVyberSoutez();
        RegisterOdsouhlasRozp();
        RegisterZadaniSoutezi();
        german.load(*data);
        file = folder() + QStringLiteral("/bundesliga.vys");
        german.pack(session(), file);
        bayern = db().scalar(QStringLiteral("SELECT Kod FROM TYMSESK WHERE TYM = 'Bayern Munchen'")).toInt();
        ASSERT_GT(bayern, 0);
        db().exec(QStringLiteral("UPDATE TYMSESK SET TYM = 'FC Bayern München' WHERE Kod = ?"), {bayern});
        session().Settings.RychlaAktualizace = true;
        session().Settings.VseNove = true;  // "Wszystko nowe" as it comes
        session().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
        okno = std::make_unique<TAktualizaceVysledku>(session());
    }
    void TearDown() override
    {
        okno.reset();
        for (int n : {PakovaniDotazFormNumber, VyberSoutezFormNumber, PakovaniFormNumber, OdsouhlasRozpFormNumber,
                      ZadaniSoutesiFormNumber}) {
            delete ExistingForm(n);
            OdznacFormular(n);
        }
        session().Cache<TStavAktualizace>() = TStavAktualizace();
        DataTest::TearDown();
    }
    // "Wczytaj jeden plik" of the pack, the approval confirmed as it comes (`approval` may look
    // at it first), the run's windows played by `windows` in turn.
    void loadOneFile(DialogResponder& r, const QList<std::function<int(QWidget*)>>& windows,
                     const std::function<void(TOdsouhlasRozp*)>& approval = {})
    {
        r.expectOpenFile(file);
        r.expectModal([approval](QWidget* w) {
            auto* d = static_cast<TOdsouhlasRozp*>(w);
            if (approval)
                approval(d);
            d->TlRozp->click();
            return 0;
        });
        // Whole seasons in the file: each is deleted and loaded again.
        r.expectMessage(QStringLiteral("V souboru jsou uloženy VŠECHNY zápasy"), mrOk);
        for (const auto& w : windows)
            r.expectModal(w);
        okno->BJedenSouborClick();
        r.verify();
    }
    // The identify-or-add dialog asks about the renamed team.
    static TPakovaniDotaz* teamQuestion(QWidget* w)
    {
        auto* d = static_cast<TPakovaniDotaz*>(w);
        EXPECT_EQ(d->PageControl1->currentWidget()->objectName(), QStringLiteral("TabTymy"));
        EXPECT_EQ(d->TXTTym->text(), QStringLiteral("Bayern Munchen"));
        return d;
    }
    int bayernMatches(int season)
    {
        return count(QStringLiteral("Zapasy"), QStringLiteral("Soutez = ? AND ? IN (KodDom, KodHos)"), {season, bayern});
    }
    GermanSeasonsPack german;
    QString file;
    int bayern = 0;
    std::unique_ptr<TAktualizaceVysledku> okno;
};

}  // namespace

// However the user turns the team's question down, nothing of the file is loaded: every row of
// every table stays, and the update window does not list the file as loaded.
TEST_F(RealPackOneFileTest, TurningTheTeamQuestionDownLoadsNothing)
{
    const auto before = DatabaseRows(db());
    const auto toIdentification = [](QWidget* w) {
        teamQuestion(w)->Ztotoznit[TPakovaniDotaz::TabTymy]->click();
        return 0;
    };
    const std::pair<const char*, QList<std::function<int(QWidget*)>>> ways[] = {
        {"dialog closed",
         {[](QWidget* w) {
             teamQuestion(w)->close();
             return 0;
         }}},
        {"Przerwać wczytywanie",
         {[](QWidget* w) {
             teamQuestion(w)->Prerusit->click();
             return 0;
         }}},
        {"identification window closed",
         {toIdentification,
          [](QWidget* w) {
              w->close();
              return 0;
          }}},
        {"Nierozpakować",
         {toIdentification,
          [](QWidget* w) {
              static_cast<TVyberSoutez*>(w)->Nerozp->click();
              return 0;
          }}},
    };
    for (const auto& [name, windows] : ways) {
        SCOPED_TRACE(name);
        DialogResponder r;
        loadOneFile(r, windows);
        EXPECT_TRUE(DatabaseRows(db()) == before);
        for (int s : german.bundesliga)
            EXPECT_EQ(bayernMatches(s), 34);
        EXPECT_EQ(okno->SeznamHotovo->count(), 0);
        EXPECT_FALSE(session().Cache<TStavAktualizace>().NactenaAkt);
    }
}

// Identified in the identification window with the team as it is called here, the renamed team
// keeps its matches and no team is added; the file is listed as loaded.
TEST_F(RealPackOneFileTest, IdentifiedTeamLoadsTheFileWithoutANewTeam)
{
    const int teams = count(QStringLiteral("TYMSESK"));
    DialogResponder r;
    loadOneFile(
        r,
        {[](QWidget* w) {
             TPakovaniDotaz* d = teamQuestion(w);
             d->grab().save(TestPicture(QStringLiteral("rozbal_dotaz_tym.png")));
             d->Ztotoznit[TPakovaniDotaz::TabTymy]->click();
             return 0;
         },
         [](QWidget* w) {
             auto* v = static_cast<TVyberSoutez*>(w);
             const QList<QListWidgetItem*> nalezene = v->SZtotSout->findItems(QStringLiteral("FC Bayern München"), Qt::MatchExactly);
             EXPECT_EQ(nalezene.size(), 1);
             if (nalezene.isEmpty())
                 return int(mrCancel);
             v->SZtotSout->setCurrentItem(nalezene.first());
             v->grab().save(TestPicture(QStringLiteral("rozbal_ztotozneni.png")));
             v->Ztot->click();
             return 0;
         }},
        [](TOdsouhlasRozp* d) {
            EXPECT_TRUE(d->VseNove->isChecked());
            QCoreApplication::processEvents();
            d->grab().save(TestPicture(QStringLiteral("rozbal_odsouhlas.png")));
        });
    EXPECT_EQ(count(QStringLiteral("TYMSESK")), teams);
    for (int s : german.bundesliga) {
        EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Soutez = ?"), {s}), 306);
        EXPECT_EQ(bayernMatches(s), 34);
    }
    EXPECT_EQ(okno->SeznamHotovo->count(), 1);
    EXPECT_EQ(okno->SeznamHotovo->item(0)->text(), QFileInfo(file).fileName());
    EXPECT_TRUE(session().Cache<TStavAktualizace>().NactenaAkt);
    okno->resize(1280, 800);
    okno->grab().save(TestPicture(QStringLiteral("rozbal_aktualizace.png")));
}
