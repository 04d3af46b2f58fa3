// The offer window's odds: the bookmaker menu with its multiple choice, the odds kinds kept in
// odd_list.txt, the event links and what a clicked link opens, the odds-analysis panel and the
// success-statistics menu.
#include "ui/offer/NaVikend.h"

#include "platform/db/Query.h"
#include "platform/text/Text.h"
#include "store/Changes.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "ui/FormRegistry.h"
#include "ui/common/Openers.h"
#include "ui/odds/OddsWindows.h"
#include "ui/tips/Tip.h"
#include "ui/tips/Uspprog.h"
#include "ui/web/WebWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

namespace {

namespace SK = SloupecNabidky;

// Windows 11, 18 and 19 as the bookmaker change reaches them.
class OknoJinakKancl final : public QWidget, public TJinakKanclOkno {
public:
    // Counts its calls, so a test can tell one notification from none or from a repeated one.
    void JinakKancl() override { ++zmen; }
    int zmen = 0;
};
// The one-bookmaker odds window (125).
class OknoJedneKancelare final : public QWidget, public TViceKursuOkno, public TJednaKancelarOkno {
public:
    void VypisSestavu() override { ++vypsano; }
    // Keeps the last bookmaker it was given, so the link test can check which one was passed along
    // with the match.
    void NastavJednuSazkovku(int k) override { kancelar = k; }
    int vypsano = 0, kancelar = 0;
};
// The internet-links window (134).
class OknoOdkazu final : public QWidget, public TOdkazyIntOkno {
public:
    void Zobraz(bool k) override { klikej = k; ++zobrazeno; }
    bool klikej = false;
    int zobrazeno = 0;
};

class KursyOknaNabidkyTest : public OddsTest {
protected:
    // The base fixture goes first, because the folders, clock, bookmakers, matches and odds set
    // here all build on its session and database. The offer window is made before the TipVse rows
    // are inserted, and the form factories are registered before anything asks for a form.
    void SetUp() override
    {
        OddsTest::SetUp();
        session().Folders.Filters = folder();
        session().Folders.Program = folder();
        session().Folders.Data = folder();
        // Tests change settings such as K110, so the values found here are kept and put back in
        // TearDown.
        ulozene_ = session().Settings;
        // The fixed clock makes one match today's and the other yesterday's whatever day the tests
        // run; the event link test depends on that difference.
        setNow(day(2024, 3, 1));
        b1 = addBookmaker(QStringLiteral("Tipsport"));
        b2 = addBookmaker(QStringLiteral("Bet365"));
        // This bookmaker is added only to be absent: the menu test expects just the other two.
        skryta = addBookmaker(QStringLiteral("Skrytá"), QStringLiteral("CZE"), 0, true);
        // Order numbers follow the codes, so the menu order the first test expects does not depend
        // on a default.
        db().exec(QStringLiteral("UPDATE Kancelare SET Poradi = Kod"));
        session().Choice.TedKancl = b1;
        dnes = match(day(2024, 3, 1));
        vcera = match(day(2024, 2, 29));
        // Neither bookmaker is best throughout: Bet365 leads on 1 (2.05 against 1.90), Tipsport on
        // 0 (3.3 against 3.2) and on 2 (4.0 against 3.8). A best-odds load therefore has to mix
        // both, and a load from one bookmaker is told apart by K1 alone.
        addOdds(dnes, b1, 1, day(2024, 2, 27), odds(1.90, 3.3, 4.0));
        addOdds(dnes, b2, 1, day(2024, 2, 27), odds(2.05, 3.2, 3.8));
        for (int n : {11, 18, 19})
            RegisterFormFactory(n, [] { return new OknoJinakKancl; });
        RegisterFormFactory(JednaKancelarFormNumber, [] { return new OknoJedneKancelare; });
        RegisterFormFactory(OdkazyIntFormNumber, [] { return new OknoOdkazu; });
        RegisterUspesnostPrognozForm();
        RegisterTipyNaVikend();
        // The window empties the work table when it is made; the rows come after.
        EnsureForm(TipyNaVikendFormNumber);
        for (int z : {dnes, vcera})
            db().exec(QStringLiteral("INSERT INTO TipVse (IDAnalyzy, Pom, Soutez, Datum, KodSouteze, KodZapasu, KodDom, "
                                     "KodHos, Domaci, Hoste, Typ, KodUd) VALUES (0, 2, '01@Liga', ?, ?, ?, ?, ?, "
                                     "'Domácí', 'Hosté', 1, '345')"),
                      {z == dnes ? day(2024, 3, 1) : day(2024, 2, 29), season, z, home, away});
    }
    void TearDown() override
    {
        Ses().Run.Closing = true;
        for (int n : {TipyNaVikendFormNumber, 11, 18, 19, JednaKancelarFormNumber, OdkazyIntFormNumber,
                      UspesnostPrognozFormNumber}) {
            delete ExistingForm(n);
            OdznacFormular(n);
            RegisterFormFactory(n, {});
        }
        delete UspesnostPrognozObdobi;
        UspesnostPrognozObdobi = nullptr;
        Ses().Run.Closing = false;
        // The link test stores a lambda that holds a reference to its local list. Clearing it here
        // keeps a later call from writing to a list that no longer exists.
        OpenAtBookmaker = {};
        session().Settings = ulozene_;
        OddsTest::TearDown();
    }
    TTipyNaVikend* okno()
    {
        auto* n = EnsureFormAs<TTipyNaVikend>(TipyNaVikendFormNumber);
        // The period of 28 February to 2 March takes in both matches.
        n->NastavObdobi(day(2024, 2, 28), day(2024, 3, 2), QStringLiteral("00:00"), QStringLiteral("24:00"));
        n->RaditPodle->setCurrentIndex(12);
        n->show();
        n->ZobrazTipy();
        return n;
    }
    QVariant pole(int z, const char* s)
    {
        // A column name cannot be a bound parameter, so it is put into the SQL text; callers must
        // pass a real TipVse column. The match code is bound.
        return db().scalar(QStringLiteral("SELECT %1 FROM TipVse WHERE KodZapasu = ?").arg(QLatin1String(s)), {z});
    }
    QAction* polozka(TTipyNaVikend* n, const QString& text)
    {
        for (QAction* a : n->MKancl->actions())
            if (a->text() == text)
                return a;
        // Null means no entry has that text. Callers use the result at once, so the text must
        // match the menu exactly.
        return nullptr;
    }
    int radekZapasu(TTipyNaVikend* n, int z)
    {
        for (int r = 0; r < n->Model()->rowCount(); ++r)
            if (n->Model()->Radek(r).Texty[SK::KodZapasu].toInt() == z)
                return r;
        // Returns a model row, or -1 when the match is not shown. The grid counts its header as a
        // row, so callers add 1 before using the number there.
        return -1;
    }

    int b1 = 0, b2 = 0, skryta = 0, dnes = 0, vcera = 0;
    TNastaveni ulozene_;
    DialogResponder dialogy;
};

TEST_F(KursyOknaNabidkyTest, TheMultipleChoiceCollectsTicksAndEndsWithTheLastOneCurrent)
{
    TTipyNaVikend* n = okno();
    QStringList nazvy;
    for (QAction* a : n->MKancl->actions())
        nazvy << a->text();
    // The empty text between the bookmakers and the multiple choice is the menu's separator.
    EXPECT_EQ(nazvy, (QStringList{QStringLiteral("Tipsport"), QStringLiteral("Bet365"), QString(),
                                  QStringLiteral("--- MULTI ---")}));
    for (int k : {11, 18, 19})
        EnsureForm(k);
    QList<int> zmena;
    QObject::connect(&session().Changed, &Changes::bookmakerChanged, n, [&zmena](int k) { zmena << k; });

    QAction* multi = polozka(n, QStringLiteral("--- MULTI ---"));
    // The first trigger starts the collecting. From here each tick brings the menu back once
    // events are processed, so the test hides it again before the next step.
    multi->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(n->MKancl->isVisible());
    n->MKancl->hide();
    EXPECT_TRUE(pole(dnes, "K1").isNull());  // nothing loaded
    polozka(n, QStringLiteral("Bet365"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(n->MKancl->isVisible());
    n->MKancl->hide();
    EXPECT_TRUE(polozka(n, QStringLiteral("Tipsport"))->isChecked());
    EXPECT_TRUE(polozka(n, QStringLiteral("Bet365"))->isChecked());
    EXPECT_TRUE(pole(dnes, "K1").isNull());
    // Ticking alone must neither load odds nor announce a change; both wait for the second trigger
    // of the multiple choice.
    EXPECT_EQ(zmena.count(), 0);

    // Ending the choice leaves the last ticked bookmaker, Bet365, as the only one checked and the
    // current one. It is announced once, each listening window is told once, and K1 becomes its
    // 2.05.
    multi->trigger();
    EXPECT_FALSE(polozka(n, QStringLiteral("Tipsport"))->isChecked());
    EXPECT_TRUE(polozka(n, QStringLiteral("Bet365"))->isChecked());
    EXPECT_EQ(session().Choice.TedKancl, b2);
    EXPECT_EQ(zmena, QList<int>{b2});
    for (int k : {11, 18, 19})
        EXPECT_EQ(ExistingFormAs<OknoJinakKancl>(k)->zmen, 1) << k;
    EXPECT_DOUBLE_EQ(pole(dnes, "K1").toDouble(), 2.05);
    EXPECT_FALSE(n->MultiKlik);

    // While MULTI is on, a load takes the best odds of the ticked bookmakers.
    multi->trigger();
    n->MKancl->hide();
    polozka(n, QStringLiteral("Tipsport"))->trigger();
    n->MKancl->hide();
    // Bet365 is still ticked from before and Tipsport has just joined it, so the load gives 2.05
    // from Bet365 and 3.3 and 4.0 from Tipsport.
    n->ZmenSK(false);
    EXPECT_DOUBLE_EQ(pole(dnes, "K1").toDouble(), 2.05);
    EXPECT_DOUBLE_EQ(pole(dnes, "K0").toDouble(), 3.3);
    EXPECT_DOUBLE_EQ(pole(dnes, "K2").toDouble(), 4.0);
}

TEST_F(KursyOknaNabidkyTest, OddsKindsComeFromTheFileAndGoBackAtClose)
{
    QDir().mkpath(folder() + QStringLiteral("/Konfig"));
    const QString cesta = folder() + QStringLiteral("/Konfig/odd_list.txt");
    // Each kind takes two lines, its name and then its code, and the star after a code marks the
    // kind selected at the start. Here that is the third. The Polish letter makes the code page
    // matter, since the file is compared byte for byte at the end.
    const QByteArray text = ztext::toCp1250(QStringLiteral("- kurs na zápas -\r\n1\r\nGóly\r\n52\r\n1. poł.\r\n9*\r\n"));
    {
        QFile f(cesta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The list is read when the window is made.
    delete ExistingForm(TipyNaVikendFormNumber);
    OdznacFormular(TipyNaVikendFormNumber);
    TTipyNaVikend* n = okno();
    ASSERT_EQ(n->SKursu()->count(), 3);
    EXPECT_EQ(n->SKursu()->currentText(), QStringLiteral("1. poł."));
    n->Close();
    // Pending events are handled before the file is read, so work the closing has put off is done
    // by then.
    QCoreApplication::processEvents();
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), text);
}

TEST_F(KursyOknaNabidkyTest, AKindNoLongerOfferedFallsBackToTheBasicOddsAndReloads)
{
    TTipyNaVikend* n = okno();
    addOddsType(52, QStringLiteral("Góly"));
    // Kind 52 is offered and selected first, so the empty list in the second call takes away the
    // kind in use. The selection then drops to index 0 and K1 shows the basic 1.90 of Tipsport,
    // the current bookmaker.
    n->NaplnSKursu(52, {{52, 52}});
    EXPECT_EQ(n->SKursu()->currentText(), QStringLiteral("Góly"));
    n->NaplnSKursu(52, {});
    EXPECT_EQ(n->SKursu()->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(pole(dnes, "K1").toDouble(), 1.90);
}

TEST_F(KursyOknaNabidkyTest, EventLinksOfComingMatchesAndWhatAClickOpens)
{
    session().Choice.TedKancl = b2;
    put(db(), "IDK", {{"Zapas", dnes}, {"Kancelar", b2}, {"Sazka", 1}, {"ID", QStringLiteral("12")},
                      {"ID1", QStringLiteral("34")}, {"K12", QStringLiteral("5")}});
    // Yesterday's match has an event identifier too, so its missing link comes from its date and
    // not from missing data; it keeps the plain 345.
    put(db(), "IDK", {{"Zapas", vcera}, {"Kancelar", b2}, {"Sazka", 1}, {"ID", QStringLiteral("12")}});
    TTipyNaVikend* n = okno();
    n->MOdkazy->setChecked(true);
    n->ZobrazTipy();
    const int rd = radekZapasu(n, dnes), rv = radekZapasu(n, vcera);
    ASSERT_GE(rd, 0);
    ASSERT_GE(rv, 0);
    EXPECT_EQ(n->Model()->Radek(rd).Texty[SK::KodUd], QStringLiteral("web"));
    EXPECT_EQ(n->Model()->Radek(rd).Odkazy.value(SK::KodUd), QStringLiteral("Bet365"));
    EXPECT_TRUE(n->Model()->Radek(rv).Odkazy.value(SK::KodUd).isEmpty());
    EXPECT_EQ(n->Model()->Radek(rv).Texty[SK::KodUd], QStringLiteral("345"));

    QList<TOdkazSazkovky> otevreno;
    // The opener is replaced by one that records the request, so the test can read what would be
    // opened.
    OpenAtBookmaker = [&](const TOdkazSazkovky& o) { otevreno << o; };
    n->MrizkaAnchorClick(QStringLiteral("Bet365"), rd);
    ASSERT_EQ(otevreno.size(), 1);
    EXPECT_EQ(otevreno[0].Oper, QStringLiteral("Bet365"));
    EXPECT_EQ(otevreno[0].Id, (QStringList{QStringLiteral("12"), QStringLiteral("345")}));
    EXPECT_EQ(n->Mrizka->row(), rd + 1);

    // This anchor leads to the odds of one bookmaker: the window gets the match of the clicked row
    // and the current bookmaker, and prints once.
    n->MrizkaAnchorClick(QStringLiteral("kkk"), rd);
    auto* jedna = ExistingFormAs<OknoJedneKancelare>(JednaKancelarFormNumber);
    ASSERT_NE(jedna, nullptr);
    EXPECT_EQ(jedna->Zapas, dnes);
    EXPECT_EQ(jedna->kancelar, b2);
    EXPECT_EQ(jedna->vypsano, 1);

    n->MrizkaAnchorClick(QStringLiteral("dhttp://"), rd);
    auto* odkazy = ExistingFormAs<OknoOdkazu>(OdkazyIntFormNumber);
    ASSERT_NE(odkazy, nullptr);
    EXPECT_EQ(odkazy->Co, 1);
    EXPECT_EQ(odkazy->Kod, home);
    EXPECT_TRUE(odkazy->klikej);
    // The count is still one, so neither of the last two links went to the bookmaker opener.
    EXPECT_EQ(otevreno.size(), 1);

    // Without a links window the team link does nothing.
    delete odkazy;
    OdznacFormular(OdkazyIntFormNumber);
    RegisterFormFactory(OdkazyIntFormNumber, {});
    n->MrizkaAnchorClick(QStringLiteral("hhttp://"), rd);
    EXPECT_EQ(ExistingForm(OdkazyIntFormNumber), nullptr);
}

TEST_F(KursyOknaNabidkyTest, ThePanelShowsTheMarketAndARadioChoiceKeepsTheMatch)
{
    // The best odds M1 and M2 stand about 8% and 10% above P1 and P2, while M0 is less than 5%
    // above P0. The label expected below marks the first two with a sign and leaves 3,35 plain.
    db().exec(QStringLiteral("UPDATE TipVse SET P1 = 2.4, P0 = 3.2, P2 = 3.0, M1 = 2.6, M0 = 3.35, M2 = 3.3, "
                             "M10 = 1.45, M02 = 1.6, N1 = 2.2, N0 = 3.0, N2 = 2.8, KMaxV1 = ?, "
                             "KMaxV0 = ?, KMaxV2 = ?, MaxVynosVse = ?, Vypsano = 2 WHERE KodZapasu = ?"),
              {b1, b2, b1, 101, dnes});
    db().exec(QStringLiteral("UPDATE TipVse SET MaxVynosVse = 100 WHERE KodZapasu = ?"), {vcera});
    session().Settings.K110 = true;
    TTipyNaVikend* n = okno();
    n->CBAnalyzovat->setChecked(true);
    EXPECT_TRUE(n->CBAnalyzaKursu->isEnabled());
    const int rd = radekZapasu(n, dnes);
    // The column comes first, then the grid row, which is the model row plus one for the header.
    n->Mrizka->setCurrentCell(3, rd + 1);
    n->CBAnalyzaKursu->click();
    ASSERT_TRUE(n->WAnalyzaKursu->isVisible());
    EXPECT_EQ(n->Popisek(QStringLiteral("LMaxKursy"))->text(), QStringLiteral(">2,60 - 1,45 - 3,35 - 1,60 - >3,30"));
    EXPECT_EQ(n->Popisek(QStringLiteral("LHladVse"))->text(), QStringLiteral("101%  (Tipsport - Bet365 - Tipsport)"));
    EXPECT_EQ(n->Popisek(QStringLiteral("LHladVse"))->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(n->WAnalyzaKursu->windowTitle(), QStringLiteral("Analýza: Domácí - Hosté"));

    n->resize(1280, 800);
    n->WAnalyzaKursu->grab().save(TestPicture(QStringLiteral("offer-odds-panel.png")));
    n->grab().save(TestPicture(QStringLiteral("offer-odds-window.png")));

    // Sorting by the best line keeps the match selected.
    n->AKNSL->click();
    EXPECT_EQ(n->RaditPodle->currentIndex(), 10);
    // The match is looked up by its code, because sorting may move it to another row.
    EXPECT_EQ(n->Model()->Radek(n->Mrizka->RadekDotazu()).Texty[SK::KodZapasu].toInt(), dnes);
    EXPECT_EQ(radekZapasu(n, dnes), 0);  // 101 before 100

    // Unticking the analysis hides the panel.
    n->CBAnalyzovat->setChecked(false);
    EXPECT_FALSE(n->WAnalyzaKursu->isVisible());
    EXPECT_FALSE(n->CBAnalyzaKursu->isChecked());
}

TEST_F(KursyOknaNabidkyTest, StatisticsTablesUseOneSuccessWindowAndWalkOnlyWhenStale)
{
    TTipyNaVikend* n = okno();
    n->MamStats = true;
    // No match here could give 99, so it works as a marker: a walk of the statistics resets it to
    // 0, and a skipped walk leaves it. MamStats set to true makes the next command walk, and the
    // walk clears the flag, so the second click keeps the marker.
    StatistikyNabidky.NavratnostKurzu[1][0].Vyslo = 99;
    n->Kursy1Click();
    EXPECT_EQ(StatistikyNabidky.NavratnostKurzu[1][0].Vyslo, 0);
    EXPECT_FALSE(n->MamStats);
    TUspesnostPrognoz* u = ExistingFormAs<TUspesnostPrognoz>(UspesnostPrognozFormNumber);
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(u->isVisible());
    EXPECT_TRUE(u->BCasem->isVisibleTo(u));
    StatistikyNabidky.NavratnostKurzu[1][0].Vyslo = 99;
    n->Kursy1Click();
    EXPECT_EQ(ExistingFormAs<TUspesnostPrognoz>(UspesnostPrognozFormNumber), u);
    EXPECT_EQ(StatistikyNabidky.NavratnostKurzu[1][0].Vyslo, 99);
    n->Prognzy1Click();
    EXPECT_FALSE(u->BCasem->isVisibleTo(u));
    EXPECT_FALSE(n->asov1->isEnabled());
    // The statistics are global, so the marker is cleared before it can reach another test.
    StatistikyNabidky.Vynuluj();

    // Without a registered success window the commands do nothing.
    delete u;
    OdznacFormular(UspesnostPrognozFormNumber);
    RegisterFormFactory(UspesnostPrognozFormNumber, {});
    n->Kursy1Click();
    n->MNavratnostClick();
    EXPECT_EQ(ExistingForm(UspesnostPrognozFormNumber), nullptr);
}

}  // namespace

TEST_F(KursyOknaNabidkyTest, SwitchesAndTheAnalysisWindowAreKeptBetweenRuns)
{
    TTipyNaVikend* n = okno();
    n->CBAnalyzovat->setChecked(true);
    n->AKNS->setChecked(true);
    n->WAnalyzaKursu->move(123, 77);
    TCloseAction a = caHide;
    // The state is stored on closing, so this call must come before the window is deleted. okno()
    // then builds a new window, which can know the ticks and the position only from what was
    // stored. AKKF was never ticked and shows that switches are restored one by one.
    n->FormClose(a);
    delete ExistingForm(TipyNaVikendFormNumber);
    OdznacFormular(TipyNaVikendFormNumber);
    TTipyNaVikend* znovu = okno();
    EXPECT_TRUE(znovu->CBAnalyzovat->isChecked());
    EXPECT_TRUE(znovu->AKNS->isChecked());
    EXPECT_FALSE(znovu->AKKF->isChecked());
    EXPECT_EQ(znovu->WAnalyzaKursu->pos(), QPoint(123, 77));
}
