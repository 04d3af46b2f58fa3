// An empty program filled by hand, all from the "Wpisz" button of the "Rozgrywka" page, as the
// README's way "By hand" tells it: a league of a sport, a competition and its season, teams of
// a new grouping moved into the season, the season selected in the tree, match entry, its draw
// after the Berger tables, two results typed in, and the league table shows them.
#include "OknaProgramu.h"
#include "StromUzly.h"

#include "app/Start.h"
#include "app/Uvodni.h"
#include "platform/db/Query.h"
#include "platform/text/Clock.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TForm.h"
#include "platform/web/WebView.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/Psani.h"
#include "support/TestPictures.h"
#include "support/TestData.h"
#include "ui/FormRegistry.h"
#include "ui/competitions/Nazligy.h"
#include "ui/competitions/VyberSout.h"
#include "ui/competitions/ZadSesku.h"
#include "ui/competitions/ZadSoute.h"
#include "ui/competitions/ZadSpor.h"
#include "ui/competitions/ParSout.h"
#include "ui/matches/DatKol.h"
#include "ui/matches/DelejLos.h"
#include "ui/matches/LosUkaz.h"
#include "ui/matches/Zapas.h"
#include "ui/standings/Poradi.h"
#include "ui/standings/StandingsWindows.h"
#include "platform/ui/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

class RucniZadaniTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        savedConfig_ = Ses().Folders.ConfigFile;
        savedSettings_ = Ses().Settings;
        zweb::setEngineEnabled(false);
        // The program started on a folder where only the first start has been.
        Ses().Data = nullptr;
        data = nullptr;
        start_ = std::make_unique<ProgramStart>(folder());
        ASSERT_EQ(start_->Prepare(), ProgramStart::Outcome::NormalStart);
        uvod = start_->CreateMainWindow();
        ASSERT_TRUE(uvod);
        data = Ses().Data.get();
        uvod->show();
        uvod->move(uvod->screen()->availableGeometry().topLeft());
        uvod->resize(1280, 800);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        ZavriOknaRegistru();
        uvod.reset();
        start_.reset();
        data = nullptr;
        zweb::setEngineEnabled(true);
        Ses().Settings = savedSettings_;
        Ses().Folders.ConfigFile = savedConfig_;
        Ses().Run.Closing = false;
        Ses().Run.CloseWithoutAsking = false;
        DataTest::TearDown();
    }

    // A command of the main window: a menu item or a button, by its name.
    void prikaz(const char* jmeno)
    {
        QObject* o = uvod->Prikaz(QLatin1String(jmeno));
        ASSERT_NE(o, nullptr) << jmeno;
        if (auto* a = qobject_cast<QAction*>(o)) {
            ASSERT_TRUE(a->isEnabled()) << jmeno;
            a->trigger();
        } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            ASSERT_TRUE(b->isEnabled()) << jmeno;
            b->click();
        }
        QCoreApplication::processEvents();
    }
    // An item of the "Wpisz" button's menu.
    void wpisz(const char* jmeno)
    {
        auto* tlacitko = uvod->findChild<QAbstractButton*>(QStringLiteral("LMDButton4"));
        ASSERT_NE(tlacitko, nullptr);
        auto* menu = uvod->findChild<QMenu*>(QStringLiteral("MDalsi"));
        ASSERT_NE(menu, nullptr);
        auto* tb = qobject_cast<QToolButton*>(tlacitko);
        auto* pb = qobject_cast<QPushButton*>(tlacitko);
        ASSERT_EQ(tb ? tb->menu() : pb ? pb->menu() : nullptr, menu);
        EXPECT_EQ(tlacitko->text(), QStringLiteral("Wpisz"));
        QAction* a = menu->findChild<QAction*>(QLatin1String(jmeno));
        if (!a)
            a = uvod->findChild<QAction*>(QLatin1String(jmeno));
        ASSERT_NE(a, nullptr) << jmeno;
        ASSERT_TRUE(menu->actions().contains(a)) << jmeno;
        ASSERT_TRUE(a->isEnabled()) << jmeno;
        a->trigger();
        QCoreApplication::processEvents();
    }
    // The window becomes the active one, as when the user clicks into it.
    static void aktivuj(QWidget* w)
    {
        w->activateWindow();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), w) << w->objectName().toStdString();
    }
    // An item chosen in a combo box, as by the user.
    static void vyber(QComboBox* c, const QString& text)
    {
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
        QCoreApplication::processEvents();
    }
    // Typed into a line edit as keys, over what it held.
    static void napis(QLineEdit* e, const QString& text) { NapisDoPole(e, text); }
    static void klavesa(QWidget* w, int key) { StiskniKlavesu(w, key); }
    // A modal window's script: the window of the class played by `hra`; another window fails.
    template <class T>
    static std::function<int(QWidget*)> jako(std::function<void(T&)> hra)
    {
        return [hra](QWidget* f) {
            auto* w = dynamic_cast<T*>(f);
            EXPECT_NE(w, nullptr) << (f ? f->objectName().toStdString() : std::string());
            if (!w)
                return int(mrCancel);
            hra(*w);
            return 0;
        };
    }
    // The first row of a query, field by field.
    QVariantList radek(const QString& sql)
    {
        zdb::Query q(&db());
        q.setSql(sql);
        q.open();
        QVariantList r;
        if (!q.eof())
            for (int i = 0; i < q.fieldCount(); ++i)
                r << q.fieldAt(i).value();
        return r;
    }
    // A window's picture at the laptop screen's size, for a person to look at.
    void snimek(QWidget* w, const QString& jmeno)
    {
        if (!w)
            return;
        if (w != uvod.get() && w->isWindow())
            w->resize(std::min(w->width(), 1280), std::min(w->height(), 800));
        QCoreApplication::processEvents();
        const QString slozka = TestPicturesAsked();
        if (!slozka.isEmpty())
            w->grab().save(slozka + QLatin1Char('/') + jmeno + QStringLiteral(".png"));
    }

    // The program's date: the first rounds of the draw lie after it.
    ztext::FixedClock hodiny{QDateTime(QDate(2024, 8, 1), QTime(10, 0))};
    std::unique_ptr<ProgramStart> start_;
    std::unique_ptr<TUvod> uvod;
    DialogResponder responder;
    QString savedConfig_;
    TNastaveni savedSettings_;
};

}  // namespace

TEST_F(RucniZadaniTest, EmptyProgramToTheLeagueTableByHand)
{
    for (const char* t : {"Souteze", "LIGY", "Sout", "SESKUPEN", "TYMSESK", "Tymy", "Zapasy"})
        ASSERT_EQ(count(QLatin1String(t)), 0) << t;

    // The arrangement "Rozgrywka", whose page holds "Wpisz".
    prikaz("VzhledSouteze");
    ASSERT_EQ(uvod->HorniStranky->tabText(0), QStringLiteral("Rozgrywka"));
    uvod->HorniStranky->setCurrentIndex(0);
    snimek(uvod.get(), QStringLiteral("01_uvod"));

    // 1. "Sporty" shows the eight sports.
    wpisz("Sportz1");
    auto* sporty = dynamic_cast<TZadaniSportu*>(ExistingForm(ZadaniSportuFormNumber));
    ASSERT_NE(sporty, nullptr);
    EXPECT_TRUE(sporty->isVisible());
    EXPECT_EQ(sporty->GSporty->recordCount(), 8);
    snimek(sporty, QStringLiteral("02_sporty"));
    sporty->close();

    // "Ligi" adds a league to a sport.
    responder.expectModal(jako<TNazevLigy>([this](TNazevLigy& l) {
        EXPECT_FALSE(l.BVybrat->isVisible());   // a register, no choice
        vyber(l.CBSporty, QStringLiteral("Fotbal"));
        napis(l.TXTNazev, QStringLiteral("1. liga"));
        l.Pridat->click();
        EXPECT_EQ(l.Mrizka->recordCount(), 1);
        snimek(&l, QStringLiteral("03_ligi"));
    }));
    wpisz("Ligy1");
    responder.verify();
    ASSERT_EQ(count(QStringLiteral("LIGY"), QStringLiteral("Liga = '1. liga' AND KodSportu = 301")), 1);

    // 2. "Rozgr.": "Dodaj nową" with no season to copy: the league chosen in the leagues register,
    // a competition added to it in the competitions register ("+") and chosen.
    wpisz("Seskupen1");
    auto* rozgr = dynamic_cast<TZadaniSoutezi*>(ExistingForm(ZadaniSoutesiFormNumber));
    ASSERT_NE(rozgr, nullptr);
    ASSERT_TRUE(rozgr->isVisible());
    vyber(rozgr->CBSporty, QStringLiteral("Fotbal"));
    EXPECT_EQ(rozgr->GSout->recordCount(), 0);
    responder.expectModal(jako<TNazevLigy>([this](TNazevLigy& l) {
        EXPECT_TRUE(l.BVybrat->isVisible());
        EXPECT_EQ(l.CBSporty->currentText(), QStringLiteral("Fotbal"));
        EXPECT_EQ(l.Mrizka->recordCount(), 1);
        snimek(&l, QStringLiteral("04_ligi_volba"));
        l.BVybrat->click();
    }));
    responder.expectModal(jako<TFVyberSouteze>([this](TFVyberSouteze& v) {
        v.Navigator->button(zui::DBNavigator::nbInsert)->click();
        EXPECT_EQ(v.Mrizka->recordCount(), 1);
        snimek(&v, QStringLiteral("05_rozgrywki"));
        v.Nal->click();
    }));
    responder.expectInput(QStringLiteral("Extraliga"), true, QStringLiteral("Nazwa"));
    rozgr->BPridat->click();
    responder.verify();
    ASSERT_EQ(count(QStringLiteral("Souteze")), 1);
    const int sezona = rozgr->KodSouteze();
    ASSERT_GT(sezona, 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Nazev FROM Souteze")).toString(), QStringLiteral("Extraliga 2024"));
    EXPECT_EQ(rozgr->LLiga->text(), QStringLiteral("Liga: 1. liga"));
    EXPECT_EQ(rozgr->LSout->text(), QStringLiteral("Rozgrywka: Extraliga"));

    // Its parameters ("Parametry rozgrywki"): football's points, written back as they are.
    responder.expectModal(jako<TParamSouteze>([this](TParamSouteze& p) {
        EXPECT_EQ(p.DBNazev->text(), QStringLiteral("Extraliga 2024"));
        EXPECT_EQ(p.ZaV->value(), 3);
        EXPECT_EQ(p.ZaR->value(), 1);
        EXPECT_EQ(p.ZaP->value(), 0);
        for (int i = 0; i < p.Stranky->count(); ++i) {
            p.Stranky->setCurrentIndex(i);
            snimek(&p, QStringLiteral("06_parametry_%1").arg(i));
        }
        p.Stranky->setCurrentIndex(0);
        p.BZapsat->click();
    }));
    const QString pravidla = QStringLiteral("SELECT Body, Hodnoceni, CoZadat, Det, JeKval, Tip0, Prostredi, Kola, "
                                            "ZadatDatum, Tipovat, Tipovani, Sezona, Nazev FROM Souteze");
    const QVariantList predParametry = radek(pravidla);
    rozgr->BParametry->click();
    responder.verify();
    // Written back unchanged: the new season's rules are those the dialog shows.
    EXPECT_EQ(radek(pravidla), predParametry);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Body FROM Souteze")).toInt(), 67);
    snimek(rozgr, QStringLiteral("07_rozgr"));

    // No grouping of football yet: "Edytować zespoły zestawienia" opens the groupings editor,
    // whose "+" makes one for a sport.
    EXPECT_EQ(rozgr->Seskupeni->count(), 0);
    EXPECT_FALSE(rozgr->BNovy->isEnabled());
    rozgr->BSeskupeni->click();
    auto* sesk = dynamic_cast<TZadaniSeskupeni*>(ExistingForm(ZadaniSeskupeniFormNumber));
    ASSERT_NE(sesk, nullptr);
    ASSERT_TRUE(sesk->isVisible());
    aktivuj(sesk);
    responder.expectModal(jako<TNazevSeskupeni>([this](TNazevSeskupeni& n) {
        vyber(n.SeznamSportu, QStringLiteral("Fotbal"));
        napis(n.Nazev, QStringLiteral("Česko"));
        snimek(&n, QStringLiteral("08_nove_seskupeni"));
        n.BUtvorit->click();
    }));
    sesk->DBNavigator2->button(zui::DBNavigator::nbInsert)->click();
    responder.verify();
    EXPECT_EQ(count(QStringLiteral("SESKUPEN"), QStringLiteral("Nazev = 'Česko' AND KSport = 301")), 1);
    // The window system gives the groupings editor the focus back after its dialog; the user
    // goes back to the competitions editor, which now offers the grouping.
    aktivuj(sesk);
    snimek(sesk, QStringLiteral("09_seskupeni"));
    aktivuj(rozgr);
    ASSERT_EQ(rozgr->Seskupeni->currentText(), QStringLiteral("Česko"));

    // Pick the grouping, add new teams to it with "+", move them into the season with ">".
    const QStringList tymy{QStringLiteral("Sparta"), QStringLiteral("Slavia"), QStringLiteral("Plzeň"),
                           QStringLiteral("Baník")};
    for (const QString& t : tymy) {
        responder.expectInput(t, true, QStringLiteral("Zadejte nový záznam"));
        ASSERT_TRUE(rozgr->BNovy->isEnabled());
        rozgr->BNovy->click();
    }
    responder.verify();
    ASSERT_EQ(rozgr->DBGSesk->recordCount(), 4);
    for (int i = 0; i < 4; ++i) {
        rozgr->DBGSesk->setCurrentRecord(i);
        ASSERT_TRUE(rozgr->BPridej->isEnabled());
        rozgr->BPridej->click();
    }
    EXPECT_EQ(rozgr->TymyVSout->count(), 4);
    EXPECT_EQ(rozgr->LPocet->text(), QStringLiteral("(4)"));
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("Soutez = ?"), {sezona}), 4);
    snimek(rozgr, QStringLiteral("10_rozgr_tymy"));

    // 3. The editor left, the season is in the tree of "Rozgrywka" (period "Wsz."); selected.
    aktivuj(uvod.get());
    prikaz("MVsechno");
    QStandardItem* uzel = ListSouteze(uvod->ModelStromu, sezona);
    ASSERT_NE(uzel, nullptr);
    EXPECT_EQ(uzel->text(), QStringLiteral("Extraliga 2024"));
    uvod->Zobrazeni->setCurrentIndex(uzel->index());
    QCoreApplication::processEvents();
    snimek(uvod.get(), QStringLiteral("11_strom"));

    // "Wpisz" -> "Wyniki": match entry on the season; its "Rozlosowanie" -> "Bergerowe tabelki":
    // the teams numbered in name order, one cycle of rounds from the program's date, previewed and
    // made.
    wpisz("Vsledky1");
    auto* zapasy = dynamic_cast<TFormZadaniZap*>(ExistingForm(FormZadaniZapFormNumber));
    ASSERT_NE(zapasy, nullptr);
    ASSERT_TRUE(zapasy->isVisible());
    EXPECT_EQ(zapasy->windowTitle(), QStringLiteral("Zadání zápasů - Extraliga 2024"));
    aktivuj(zapasy);
    auto* losovani = zapasy->findChild<QMenu*>(QStringLiteral("MLosovani"));
    ASSERT_NE(losovani, nullptr);
    EXPECT_EQ(losovani->title(), QStringLiteral("Rozlosowanie"));
    QAction* berger = zapasy->findChild<QAction*>(QStringLiteral("MBerger"));
    ASSERT_NE(berger, nullptr);
    ASSERT_TRUE(losovani->actions().contains(berger));
    for (const char* jiny : {"MLos", "MRozlosovani"}) {
        QAction* a = zapasy->findChild<QAction*>(QLatin1String(jiny));
        ASSERT_NE(a, nullptr) << jiny;
        EXPECT_TRUE(losovani->actions().contains(a)) << jiny;
    }
    responder.expectModal(jako<TUdelejLos>([this](TUdelejLos& los) {
        los.BitBtn4->click();
        snimek(&los, QStringLiteral("12_los"));
        los.BitBtn1->click();
        los.Zpet->click();
    }));
    responder.expectModal(jako<TDatumyKol>([this](TDatumyKol& d) {
        EXPECT_EQ(d.Kol->value(), 3);
        snimek(&d, QStringLiteral("13_datumy"));
        d.Vytv->click();
    }));
    responder.expectModal(jako<TLosUkazka>([this](TLosUkazka& u) {
        snimek(&u, QStringLiteral("14_ukazka"));
        u.Prov->click();
    }));
    berger->trigger();
    responder.verify();
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Soutez = ? AND Odehrano = 0"), {sezona}), 6);
    ASSERT_EQ(zapasy->Mriz->recordCount(), 6);
    snimek(zapasy, QStringLiteral("15_zapasy"));

    // Two results of the first round typed in: Enter in the home score goes to the away score,
    // Enter there posts and moves on.
    aktivuj(zapasy);
    zapasy->Mriz->setCurrentRecord(0);
    QCoreApplication::processEvents();
    const std::pair<const char*, const char*> vysledky[] = {{"2", "1"}, {"1", "1"}};
    const QStringList dvojice[] = {{QStringLiteral("Baník"), QStringLiteral("Sparta")},
                                   {QStringLiteral("Plzeň"), QStringLiteral("Slavia")}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(zapasy->CBDomaci->currentText(), dvojice[i][0]);
        EXPECT_EQ(zapasy->CBHoste->currentText(), dvojice[i][1]);
        napis(zapasy->EGoluDomaci, QLatin1String(vysledky[i].first));
        klavesa(zapasy->EGoluDomaci, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), zapasy->EGoluHoste);
        napis(zapasy->EGoluHoste, QLatin1String(vysledky[i].second));
        klavesa(zapasy->EGoluHoste, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    snimek(zapasy, QStringLiteral("16_vysledky"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(GoluDomaci || ':' || GoluHoste, ' ') FROM "
                                         "(SELECT * FROM Zapasy WHERE Soutez = ? AND Odehrano = 1 ORDER BY KodZapasu)"),
                          {sezona})
                  .toString(),
              QStringLiteral("2:1 1:1"));

    // Match entry left; "Tabelka" shows the two matches: points and goals.
    aktivuj(uvod.get());
    prikaz("XTabulka");
    auto* poradi = dynamic_cast<TPoradiTymu*>(PoradiTymuOkno);
    ASSERT_NE(poradi, nullptr);
    EXPECT_TRUE(poradi->isVisible());
    EXPECT_EQ(poradi->windowTitle(), QStringLiteral("Tabulka - Extraliga 2024"));
    StringGrid* t = poradi->Tabulka;
    auto sloupec = [t](const QString& nazev) {
        for (int c = 0; c < t->colCount(); ++c)
            if (t->cells(c, 0) == nazev)
                return c;
        return -1;
    };
    const int cTym = sloupec(QStringLiteral("Tým")), cZap = sloupec(QStringLiteral("Záp")),
              cDali = sloupec(QStringLiteral("Dali")), cDost = sloupec(QStringLiteral("Dost")),
              cBody = sloupec(QStringLiteral("Body"));
    ASSERT_TRUE(cTym >= 0 && cZap >= 0 && cDali >= 0 && cDost >= 0 && cBody >= 0);
    QStringList radky;
    for (int r = 1; r < t->rowCount(); ++r)
        radky << QStringLiteral("%1 %2 %3%4 %5")
                     .arg(t->cells(cTym, r), t->cells(cZap, r), t->cells(cDali, r), t->cells(cDost, r), t->cells(cBody, r));
    EXPECT_EQ(radky, (QStringList{QStringLiteral("Baník 1 2:1 3"), QStringLiteral("Slavia 1 1:1 1"),
                                  QStringLiteral("Plzeň 1 1:1 1"), QStringLiteral("Sparta 1 1:2 0")}));
    snimek(poradi, QStringLiteral("17_tabelka"));
    // The tree's own command: Enter on the season opens its table again.
    poradi->close();
    QCoreApplication::processEvents();
    ASSERT_FALSE(poradi->isVisible());
    aktivuj(uvod.get());
    uvod->Zobrazeni->setFocus();
    klavesa(uvod->Zobrazeni, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(poradi->isVisible());
    EXPECT_EQ(poradi->Tabulka->cells(cBody, 1), QStringLiteral("3"));

    // The other season commands of the page and of "Następne" open on the season.
    const std::pair<const char*, const char*> prikazy[] = {
        {"XKriz", "Křížová tabulka - Extraliga 2024"},
        {"TlZapasy", "Seznam zápasů - Extraliga 2024"},
        {"TlTipy", "Tipování - Extraliga 2024"},
        {"MOSezone", "Přehled sezón - Extraliga"}};
    for (const auto& [jmeno, titulek] : prikazy) {
        SCOPED_TRACE(jmeno);
        QSet<QWidget*> pred;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                pred.insert(w);
        aktivuj(uvod.get());
        if (QByteArray(jmeno).startsWith("M")) {
            // "Następne" makes the tree's season current as it opens.
            auto* menu = uvod->findChild<QMenu*>(QStringLiteral("MSoutez"));
            ASSERT_NE(menu, nullptr);
            emit menu->aboutToShow();
        }
        prikaz(jmeno);
        QStringList nova;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !pred.contains(w)) {
                nova << w->windowTitle();
                snimek(w, QStringLiteral("18_%1_%2").arg(QLatin1String(jmeno), w->objectName()));
            }
        EXPECT_TRUE(nova.contains(QString::fromUtf8(titulek))) << nova.join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(QStringLiteral(" | ")).toStdString();

    // "Zespoły" edits teams and groupings on their own: the new grouping with its four teams.
    wpisz("my1");
    ASSERT_TRUE(sesk->isVisible());
    aktivuj(sesk);
    EXPECT_EQ(sesk->Seskupen.field(QStringLiteral("Nazev")).asString(), QStringLiteral("Česko"));
    EXPECT_EQ(sesk->Mrizka->recordCount(), 4);

    // Next year's season of the same competition takes the last season's teams with
    // "Z ostatniego sezonu".
    wpisz("Seskupen1");
    aktivuj(rozgr);
    ASSERT_EQ(rozgr->KodSouteze(), sezona);
    rozgr->BPridat->click();
    const int pristi = rozgr->KodSouteze();
    ASSERT_NE(pristi, sezona);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Nazev FROM Souteze WHERE \"Kod souteze\" = ?"), {pristi}).toString(),
              QStringLiteral("Extraliga 2025"));
    EXPECT_EQ(rozgr->TymyVSout->count(), 0);
    rozgr->BMinula->click();
    EXPECT_EQ(rozgr->TymyVSout->count(), 4);
    EXPECT_EQ(count(QStringLiteral("Tymy"), QStringLiteral("Soutez = ?"), {pristi}), 4);
}

// The tree's panel of the arrangement "Rozgrywka": its controls stand at the top in their order
// and the search row at the bottom, with the tree's room between them, whether the tree is empty
// (and hidden) or shows the first season. The selected season is marked from its caption on.
TEST_F(RucniZadaniTest, TreePanelKeepsItsLayoutFromTheEmptyProgramOn)
{
    prikaz("VzhledSouteze");
    uvod->HorniStranky->setCurrentIndex(0);
    QCoreApplication::processEvents();
    QWidget* panel = uvod->PanelZobrazeni;
    ASSERT_TRUE(panel->isVisible());
    auto oblast = [panel](QWidget* w) { return QRect(w->mapTo(panel, QPoint(0, 0)), w->size()); };
    auto rozlozeni = [&] {
        const QWidget* poradi[] = {uvod->OdRoku, uvod->CBTenis, uvod->MF, uvod->CBSport};
        int dole = 0;
        for (const QWidget* w : poradi) {
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_TRUE(w->isVisible());
            const QRect r = oblast(const_cast<QWidget*>(w));
            EXPECT_GE(r.top(), dole);
            EXPECT_LT(r.top(), dole + 16);   // no gap wider than the layout's spacing
            dole = r.bottom() + 1;
        }
        EXPECT_EQ(oblast(uvod->DoRoku).top(), oblast(uvod->OdRoku).top());
        const QRect strom = oblast(uvod->Zobrazeni);
        EXPECT_GE(strom.top(), dole);
        EXPECT_LT(strom.top(), dole + 16);
        const QRect hledat = oblast(uvod->EFiltrSoutez);
        EXPECT_GE(hledat.top(), strom.bottom() + 1);
        EXPECT_LT(hledat.top(), strom.bottom() + 16);
        EXPECT_GT(hledat.bottom(), panel->height() - 20);
        for (QWidget* w : {static_cast<QWidget*>(uvod->BFiltrSouteze), static_cast<QWidget*>(uvod->LMDButton5)})
            EXPECT_EQ(oblast(w).center().y(), hledat.center().y()) << w->objectName().toStdString();
        EXPECT_GT(strom.height(), panel->height() / 2);
    };
    // No season yet: the tree is hidden and keeps its room.
    EXPECT_EQ(uvod->ModelStromu->rowCount(), 0);
    EXPECT_TRUE(uvod->Zobrazeni->isHidden());
    rozlozeni();
    snimek(uvod.get(), QStringLiteral("panel_prazdny"));

    const int sezona = addSeason(301, QStringLiteral("Extraliga 2024"));
    uvod->MObdobi[static_cast<int>(TObdobiStromu::Vsechno)]->trigger();
    QCoreApplication::processEvents();
    QStandardItem* uzel = ListSouteze(uvod->ModelStromu, sezona);
    ASSERT_NE(uzel, nullptr);
    uvod->Zobrazeni->setCurrentIndex(uzel->index());
    QCoreApplication::processEvents();
    EXPECT_TRUE(uvod->Zobrazeni->isVisible());
    rozlozeni();
    snimek(uvod.get(), QStringLiteral("panel_sezona"));

    // Left of the selected row's caption only the tree's lines and the picture are drawn: no
    // selection colour in its indentation.
    const QRect radek = uvod->Zobrazeni->visualRect(uzel->index());
    const QImage obraz = uvod->Zobrazeni->viewport()->grab().toImage();
    const QColor zvyrazneni = uvod->Zobrazeni->palette().color(QPalette::Active, QPalette::Highlight);
    int zvyraznenych = 0;
    for (int x = 0; x < radek.left(); ++x)
        for (int y = radek.top(); y <= radek.bottom(); ++y)
            zvyraznenych += QColor(obraz.pixel(x, y)) == zvyrazneni;
    EXPECT_EQ(zvyraznenych, 0);
    EXPECT_GT(radek.left(), 0);
}
