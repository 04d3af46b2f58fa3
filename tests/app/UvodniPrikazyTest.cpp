// The main window's commands: every button of the tool pages and every menu item opens the
// window its command names, driven headless over fake windows registered for each number.
#include "app/Uvodni.h"
#include "StromUzly.h"
#include "OknaProgramu.h"

#include "ui/FormRegistry.h"
#include "store/WebText.h"
#include "store/SeznZapa.h"
#include "platform/text/Clock.h"
#include "platform/ui/TForm.h"
#include "store/Session.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/exchange/ExchangeWindows.h"
#include "ui/matches/MatchWindows.h"
#include "ui/odds/OddsWindows.h"
#include "ui/offer/OfferWindows.h"
#include "ui/series/SeriesWindows.h"
#include "ui/standings/StandingsWindows.h"
#include "ui/teams/TeamWindows.h"
#include "ui/tennis/TennisWindows.h"
#include "ui/tennis/ATPPoradi.h"
#include "store/ATPPoradi.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/tips/TipWindows.h"
#include "ui/web/WebWindows.h"
#include "app/UvodniDavky.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"
#include "ui/common/WebText.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Runs the main window's commands and checks which numbered window each one makes, whether that
// window is shown and what it was told. The fixture registers FalesneOkno under the numbers in
// Cisla, okno() builds the main window over a small test database and selects its one season, and
// spust() presses a button or action found by name. The fakes append to the one log below, so
// tests compare entries such as "22:Nacti" by content and order. Season data and factories must be
// in place before okno(), because that is where the commands are enabled or disabled. Modal
// windows and messages must be announced to the responder before the command that raises them.
QStringList ZaznamPrikazu;  // what the fake windows were told, in order

// One fake for every window the commands open; it logs what it is told.
class FalesneOkno : public TForm,
                    public TGrafyOkno,
                    public TSerieVSeOkno,
                    public THodnoceniHracuOkno,
                    public TTenisHraciOkno,
                    public TOTymuOkno,
                    public TNazevLigyOkno,
                    public TOdkazyIntOkno,
                    public TAktualizaceVysledkuOkno,
                    public TVyslInternetOkno,
                    public TSeznamTiketuOkno,
                    public TWWWInfoOkno,
                    public TPavoukOkno,
                    public TTipovaniOkno,
                    public TFormZadaniZapOkno,
                    public TZadaniSeskupeniOkno,
                    public TTipyNaVikendOkno {
public:
    // The number becomes the object name ("okno22") and the prefix of this window's log entries,
    // so one class can stand in for all the windows.
    explicit FalesneOkno(int n) : cislo(n) { setObjectName(QStringLiteral("okno%1").arg(n)); }
    int cislo;
    // What CisloVMrizce() answers for 25 and 28. Zero means no match on the offer's row, so a
    // fresh fake acts as an offer with nothing selected; the series test puts 77 into the first
    // one to change that.
    double mrizka25 = 0, mrizka28 = 0;
    // Writes "number:text" into the shared list, which keeps the order of calls even when they go
    // to different windows.
    void log(const QString& s) { ZaznamPrikazu << QStringLiteral("%1:%2").arg(cislo).arg(s); }
    // TSerieVSeOkno
    void UkazPopiskyMezSouctu(bool u) override { log(QStringLiteral("MezSouctu %1").arg(u)); }
    // Logged separately from Zobraz() because the series test checks that this comes before the
    // window is told to show itself.
    void SkryjDoJedne() override { log(QStringLiteral("SkryjDoJedne")); }
    // Only logs and does not call show(), so a fake told to display itself stays invisible. The
    // link window's overload with a bool logs under "Odkazy" instead, which keeps the two apart in
    // the log.
    void Zobraz() override { log(QStringLiteral("Zobraz")); }
    // TOTymuOkno
    void Aktivuj() override { log(QStringLiteral("Aktivuj")); }
    // TOdkazyIntOkno
    void Zobraz(bool k) override { log(QStringLiteral("Odkazy %1 %2 %3").arg(Co).arg(Kod).arg(Titul)); }
    // TAktualizaceVysledkuOkno
    void NactiAdresar(const QString& s) override { log(QStringLiteral("NactiAdresar ") + s); }
    // TVyslInternetOkno
    void UdelejUpdate(int r) override { log(QStringLiteral("UdelejUpdate %1").arg(r)); }
    // The answer comes from novaVerze, so a test decides whether the check for a newer version
    // succeeds without any network.
    bool UpdateSoub(int r) override
    {
        log(QStringLiteral("UpdateSoub %1").arg(r));
        return novaVerze;
    }
    // True by default, so going online finds a newer version; the online test sets it to false for
    // its last part.
    bool novaVerze = true;
    // TSeznamTiketuOkno
    void NastavBDnes(bool) override {}
    // Both arguments are logged in call order, so swapped values would show as "9 3" instead of "3
    // 9".
    void JdiNaTiket(int s, int t) override { log(QStringLiteral("JdiNaTiket %1 %2").arg(s).arg(t)); }
    // Tells the live command apart from the plain ticket command, since both open window 50.
    void ZobrazLiveVyber(int s) override { log(QStringLiteral("Live %1").arg(s)); }
    // TWWWInfoOkno
    void UkazInfo(bool, const QString& u) override { log(QStringLiteral("UkazInfo ") + u); }
    // Window 60 is opened by two commands. Different words for Naviguj and UkazInfo show which of
    // the two calls was made.
    void Naviguj(const QString& u) override { log(QStringLiteral("Naviguj ") + u); }
    // TTipovaniOkno
    int SoutezKodSport() override { return 0; }
    // The opening table expects -1 here when the window is opened by its command.
    void OtevriZUvodu(int jdiNa) override { log(QStringLiteral("Tipovani %1").arg(jdiNa)); }
    // TFormZadaniZapOkno
    void ZnovuNactiTymy() override {}
    // Only the first argument is logged. The opening table looks for both 2 and 3, which is how
    // the commands for the last and the next round are told apart, as both use window 11.
    void VyplnZadaniKola(int k, int, int) override { log(QStringLiteral("VyplnZadaniKola %1").arg(k)); }
    // TZadaniSeskupeniOkno
    void NajdiSeskupeni(const QString& n) override { log(QStringLiteral("Seskupeni ") + n); }
    // TTipyNaVikendOkno
    double OdD() const override { return 0; }
    // The two strings go into a single arg() call, so a percent sign inside the first is not taken
    // as a placeholder for the second.
    void NastavObdobi(double od, double d, const QString& co, const QString& cd) override
    {
        log(QStringLiteral("Obdobi %1 %2 %3 %4").arg(od).arg(d).arg(co, cd));
    }
    // Logged as "Nacti", not under its own name; the opening table looks for "22:Nacti".
    void BFajfkaClick() override { log(QStringLiteral("Nacti")); }
    // Any index other than 25 and 28 gives 0.
    double CisloVMrizce(int s) const override { return s == 25 ? mrizka25 : s == 28 ? mrizka28 : 0; }
    void BLupaClick() override { log(QStringLiteral("BLupaClick")); }
};

// SetUp() and TearDown() both walk this list, so a number added here is registered and also
// cleaned up. A command whose window number is absent gets no fake, and as the test of missing
// windows shows, a command without its window is disabled.
const int Cisla[] = {0,   6,   11,  12,  13,  14,  15,  18,  20,  22,  23,  27,  28,  31,  33,  50,  58,  60,
                     62,  64,  69,  78,  89,  90,  101, 104, 110, 116, 119, 123, 132, 133, 134, 147, 148, 149,
                     151, 152, 153, 154, 160, 164, 165};

// Gives each test a fixed time, a database with one football season and two teams, and fakes for
// all the numbers in Cisla. The main window is not built here: a test calls okno() itself, after
// it has changed the data or the factories it needs changed.
class PrikazyTest : public DataTest {
protected:
    void SetUp() override
    {
        // The base goes first, since folder(), db() and the add helpers used below belong to its
        // set-up.
        DataTest::SetUp();
        // The session outlives a single test, so the path is kept for TearDown() to put back, and
        // meanwhile the settings go to the test's own folder.
        savedConfig = Ses().Folders.ConfigFile;
        Ses().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
        // The log is global. Entries left by an earlier test would break the comparisons of the
        // whole list.
        ZaznamPrikazu.clear();
        XMLKursy = nullptr;   // a program started by an earlier test of the run leaves it set
        SluzbaAktualizaci = {};   // likewise
        // The lambda takes n by value, because it is called long after the loop variable is gone.
        // The window it creates is deleted by TearDown() or by the test.
        for (int n : Cisla)
            RegisterFormFactory(n, [n] { return new FalesneOkno(n); });
        fotbal = addSport(QStringLiteral("Fotbal"));
        // The year 2024 lies between the 2023 and 2025 that okno() passes on, and okno() asserts
        // that the season is found in the tree.
        sezona = addSeason(fotbal, QStringLiteral("Liga"), 2024);
        domaci = addTeam(QStringLiteral("Domácí"), sezona);
        hoste = addTeam(QStringLiteral("Hosté"), sezona);
        // Every recorded item, dates and a play-off: each season command applies.
        db().exec(QStringLiteral("UPDATE Souteze SET CoZadat = 511, ZadatDatum = 1, PlayOff = 1 WHERE \"Kod souteze\" = ?"),
                  {sezona});
    }
    void TearDown() override
    {
        // The main window is destroyed before the data it was built over is let go, and before the
        // fakes it may have opened are deleted.
        uvod.reset();
        data = nullptr;
        for (int n : Cisla) {
            // An empty factory unregisters the number, so no fake remains available to later tests
            // in the same run.
            RegisterFormFactory(n, {});
            // Deleting null is harmless, which covers the numbers no command opened. This frees
            // the one window the registry reports for the number, so a test that opens two of a
            // kind deletes the other itself.
            delete ExistingForm(n);
        }
        Ses().Folders.ConfigFile = savedConfig;
        DataTest::TearDown();
    }
    // Builds the main window, selects the season's row in the tree and then has the commands
    // enabled for it. The selection must come first, as the season commands depend on it. Changes
    // to factories or tables that should affect the enabled state belong before this call.
    void okno()
    {
        uvod = OknoNadDaty(data, 2023, 2025);
        QStandardItem* list = ListSouteze(uvod->ModelStromu, sezona);
        ASSERT_NE(list, nullptr);
        uvod->Zobrazeni->setCurrentIndex(list->index());
        uvod->PovolPrikazy();
    }
    // Runs a command the way a user would, whether it is a button or a menu action. The enabled
    // check comes first because click() and trigger() do nothing on a disabled one, and the test
    // would then fail later with a less telling message.
    void spust(const QString& jmeno)
    {
        QObject* o = uvod->Prikaz(jmeno);
        ASSERT_NE(o, nullptr) << jmeno.toStdString();
        if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            ASSERT_TRUE(b->isEnabled()) << jmeno.toStdString();
            b->click();
        } else {
            auto* a = qobject_cast<QAction*>(o);
            ASSERT_TRUE(a->isEnabled()) << jmeno.toStdString();
            a->trigger();
        }
    }
    // Precondition: o is a button or an action, because the result of the second cast is used
    // directly.
    static QString text(QObject* o)
    {
        if (auto* b = qobject_cast<QAbstractButton*>(o))
            return b->text();
        return qobject_cast<QAction*>(o)->text();
    }

    // A Thursday morning. Tests place matches around it: 1.3.2025 lies in the past and 20.3.2025
    // in the future.
    ztext::FixedClock hodiny{QDateTime(QDate(2025, 3, 6), QTime(10, 0))};
    DialogResponder responder;
    // Owned here but reset by hand in TearDown(), because members are destroyed only after
    // TearDown() has already removed the data and the fakes.
    std::unique_ptr<TUvod> uvod;
    QString savedConfig;
    int fotbal = 0, sezona = 0, domaci = 0, hoste = 0;
};

// A Jen window is expected to exist yet be invisible, since the fake logs the call that would make
// a real window show itself.
enum Druh { Ukazane, Modalni, Jen };  // shown / run modally / made and told, it shows itself
// One row of the opening table. The name is plain ASCII and read as Latin-1, while the caption has
// Polish or Czech letters and must be read as UTF-8. Several commands may share one window number,
// such as 50, 60 and 119.
struct Radek {
    const char* jmeno;
    const char* popis;
    int okno;
    Druh druh;
};

// Every command that opens one window, with its caption and the window's number.
const Radek Okna[] = {
    {"XKriz", "Krzyżowa", 20, Ukazane},          {"XPavouk", "Drabinka", 0, Ukazane},
    {"TlTipy", "Typy", 18, Ukazane},             {"TlZapasy", "Spotkania", 31, Ukazane},
    {"SpeedButton3", "Zmiany", 149, Ukazane},    {"SpeedButton4", "Wgrane", 154, Ukazane},
    {"SpeedButton5", "Value bets", 151, Ukazane}, {"SpeedButton6", "Sure bets", 152, Ukazane},
    {"SpeedButton7", "Sp. bukmacherskie", 119, Modalni}, {"SpeedButton1", "Szukaj zespół", 165, Ukazane},
    {"TlUko", "Szukaj w ofercie", 164, Ukazane}, {"BTikety", "Kupony", 50, Ukazane},
    {"BTipyUzivatele", "Typy użytkownika", 147, Ukazane}, {"BSkupinyTipu", "Grupa typów", 148, Ukazane},
    {"BUspesnost", "Skuteczność", 23, Ukazane},  {"BDiar", "Notatnik", 64, Ukazane},
    {"SpeedButton2", "Rozgrywka online", 50, Ukazane}, {"SpeedButton9", "www.zondal.cz", 60, Ukazane},
    {"SpeedButton12", "Nowości", 60, Ukazane},   {"Szkovkancele1", "Spółki bukmacherskie", 119, Modalni},
    {"MMinule", "Ostatnia kolejka", 11, Jen}, {"MDalsiKolo", "Następna kolejka", 11, Jen},
    {"MStrelci", "Střelci", 33, Ukazane},
    {"MOSezone", "O sezonie", 110, Ukazane},     {"MMBilance", "Bilans", 153, Ukazane},
    {"MStatistika", "Statystyka", 78, Ukazane},  {"MHistorie", "Historia", 27, Ukazane},
    {"MUmisteni", "Miejsce", 28, Ukazane},       {"Vsledky1", "Wyniki", 11, Ukazane},
    {"my1", "Zespoły", 12, Ukazane},             {"Seskupen1", "Rozgr.", 13, Ukazane},
    {"Ligy1", "Ligi", 6, Modalni},                {"Sportz1", "Sporty", 14, Ukazane},
    {"MSoupisky", "Składy", 90, Ukazane},        {"Pestupy2", "Transfery", 58, Ukazane},
    {"Hodnhr1", "Ocena graczy", 104, Ukazane},   {"MRozhodci", "Sędzia", 101, Ukazane},
    {"Skupinysout1", "Grupy rozgrywek", 116, Ukazane}, {"MNabidkaDnes", "Dzisiaj", 22, Ukazane},
    {"MSpecialniSazky", "Specialne", 133, Ukazane}, {"Odkaznainternet1", "Opcja dla internetu", 134, Jen},
};

}  // namespace

// Walks the table in order with one main window: checks the caption, runs the command and looks up
// the window by number. The arguments handed over are checked after the loop from the collected
// log, so the log is not cleared between rows.
TEST_F(PrikazyTest, EveryCommandOpensTheWindowItNames)
{
    okno();
    uvod->MSpecialniSazky->setEnabled(true);  // the offer menu's opening decides it from the odds
    for (const Radek& r : Okna) {
        SCOPED_TRACE(r.jmeno);
        const QString jmeno = QString::fromLatin1(r.jmeno);
        QObject* o = uvod->Prikaz(jmeno);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(text(o), QString::fromUtf8(r.popis));
        // The answer is queued before the command, because a modal window holds the click until it
        // is closed.
        if (r.druh == Modalni)
            responder.expectModal(mrOk);
        spust(jmeno);
        QWidget* w = ExistingForm(r.okno);
        // For a modal row the proof is that the queued answer was used up. The window itself is
        // not examined, as it has already been closed.
        if (r.druh == Modalni) {
            EXPECT_EQ(responder.pending(), 0);
        } else {
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->isVisible(), r.druh == Ukazane);
            // Rows sharing a number may meet the same window again. Once hidden, it has to be
            // shown anew by the next command, and a Jen row is not misled by an earlier showing.
            w->hide();
        }
    }
    // What the windows were given before they showed.
    for (const char* s : {"11:VyplnZadaniKola 2", "11:VyplnZadaniKola 3", "18:Tipovani -1", "134:Odkazy 4 %1 Liga", "60:Naviguj http://www.zondal.cz/",
                          "60:UkazInfo https://www.zondal.cz/zondal_news.aspx", "22:Nacti", "90:Aktivuj"})
        EXPECT_TRUE(ZaznamPrikazu.contains(QString::fromLatin1(s).arg(
            db().scalar(QStringLiteral("SELECT Sout FROM Souteze WHERE \"Kod souteze\" = ?"), {sezona}).toInt())))
            << s << "\n" << ZaznamPrikazu.join(QLatin1Char('\n')).toStdString();
    // The number here is the season's own code, whereas the %1 in the list above is filled with
    // the value of its Sout column.
    EXPECT_TRUE(ZaznamPrikazu.contains(QStringLiteral("50:Live %1").arg(sezona)));
    // The fake also implements TTenisHraciOkno, so null here means that no window 89 was made; the
    // players' command opened 33 instead.
    EXPECT_EQ(dynamic_cast<TTenisHraciOkno*>(ExistingForm(89)), nullptr);  // football: the scorers table
}

// Checks the order by comparing the buttons' horizontal positions once each page has been laid
// out.
TEST_F(PrikazyTest, ToolPagesHoldTheirButtonsInOrder)
{
    okno();
    // One inner list for each page, by page index, with the buttons from left to right.
    const std::vector<std::vector<const char*>> strany = {
        {"XTabulka", "XKriz", "XPavouk", "XSerie", "TlTipy", "TlZapasy", "LMDButton9", "LMDButton4"},
        {"SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton6", "SpeedButton7"},
        {"SpeedButton1", "TlUko", "LMDButton1"},
        {"BTikety", "BTipyUzivatele", "BSkupinyTipu", "BUspesnost", "BDiar", "BPoznamky"},
        {"BAktVse", "BZkracena", "SpeedButton10", "BNovaVerze", "LMDButton2"},
        {"SpeedButton2", "SpeedButton9", "SpeedButton12"},
        {"BNacti", "SpeedButton13", "MMenu", "LMDButton3"}};
    for (int s = 0; s < static_cast<int>(strany.size()); ++s) {
        QWidget* strana = uvod->HorniStranky->widget(s);
        // Starts below zero, so a first button placed at x = 0 still passes the strict comparison.
        int x = -1;
        // The page is made current, given a fixed width and painted by grab() before any position
        // is read. Without a finished layout the positions would say nothing about the order.
        uvod->HorniStranky->setCurrentIndex(s);
        uvod->resize(1200, 600);
        (void)uvod->grab();
        for (const char* j : strany[static_cast<size_t>(s)]) {
            // The search starts at the page and not at the window, so a button that moved to
            // another page is reported as missing.
            auto* b = strana->findChild<QAbstractButton*>(QString::fromLatin1(j));
            ASSERT_NE(b, nullptr) << j;
            EXPECT_GT(b->x(), x) << j;
            x = b->x();
        }
    }
    uvod->HorniStranky->setCurrentIndex(0);
    uvod->grab().save(TestPicture(QStringLiteral("zondal_toolpage.png")));
    // Hints as the pages give them; "Update" stays off with its reason.
    EXPECT_EQ(uvod->findChild<QAbstractButton*>(QStringLiteral("LMDButton9"))->toolTip(),
              QStringLiteral("Opcja dla wybranej rozgrywki"));
    auto* update = uvod->findChild<QAbstractButton*>(QStringLiteral("LMDButton2"));
    EXPECT_FALSE(update->isEnabled());
    EXPECT_FALSE(update->toolTip().isEmpty());
    // The menus the buttons drop down.
    EXPECT_EQ(uvod->findChild<QPushButton*>(QStringLiteral("LMDButton9"))->menu(), uvod->MSoutez);
    EXPECT_EQ(uvod->findChild<QPushButton*>(QStringLiteral("LMDButton4"))->menu(), uvod->MDalsi);
    EXPECT_EQ(uvod->findChild<QPushButton*>(QStringLiteral("LMDButton1"))->menu(), uvod->MNabidka);
    // Collects the visible entries only. The ampersands in the expected texts mark keyboard
    // shortcuts and are part of the action's text.
    QStringList menu;
    for (QAction* a : uvod->DMenu->actions())
        if (a->isVisible())
            menu << a->text();
    EXPECT_EQ(menu, (QStringList{"&Koniec", "Kopia", "Usuń danych", "Pokaż", "Różne", "Spółki bukmacherskie",
                                 "Wybrana rozgrywka ...", "Okna", "Czytaj", "Hints", "Pomoc", "Lista rozgrywek",
                                 "O p&rogramie"}));
}

// Takes factories away before okno(), since the enabled state is worked out there. For example,
// without 119 both SpeedButton7 and Szkovkancele1 must be off, as they open the same window.
TEST_F(PrikazyTest, CommandsWithoutTheirWindowStayDisabled)
{
    for (int n : {20, 123, 119, 149, 6})
        RegisterFormFactory(n, {});
    okno();
    for (const char* j : {"XKriz", "SpeedButton7", "SpeedButton3", "Ligy1", "Szkovkancele1", "MKrizova"}) {
        QObject* o = uvod->Prikaz(QString::fromLatin1(j));
        ASSERT_NE(o, nullptr) << j;
        // Buttons and actions share no base class with isEnabled(), so the result of Prikaz() has
        // to be cast to one or the other.
        const bool en = qobject_cast<QAbstractButton*>(o) ? qobject_cast<QAbstractButton*>(o)->isEnabled()
                                                            : qobject_cast<QAction*>(o)->isEnabled();
        EXPECT_FALSE(en) << j;
    }
    // The update commands need the update service.
    EXPECT_FALSE(uvod->findChild<QAbstractButton*>(QStringLiteral("BZkracena"))->isEnabled());
}

// The same command is run three times: without an offer window, with an offer row that is no
// match, and with one that is. Only the last hands the request to the offer window.
TEST_F(PrikazyTest, SeriesGoToTheOfferRowElseToTheSeason)
{
    okno();
    spust(QStringLiteral("XSerie"));
    // The whole list is compared, so the window must be set up completely before it is told to
    // show.
    EXPECT_EQ(ZaznamPrikazu, (QStringList{"132:MezSouctu 1", "132:SkryjDoJedne", "132:Zobraz"}));
    auto* serie = dynamic_cast<TSerieVSeOkno*>(ExistingForm(132));
    EXPECT_EQ(serie->Rezim, 1);
    EXPECT_EQ(serie->Soutez, sezona);
    EXPECT_EQ(serie->Sport, fotbal);
    ZaznamPrikazu.clear();
    // The offer window is created through its factory without any command. The cast holds because
    // the fixture registered FalesneOkno under 22.
    auto* nabidka = static_cast<FalesneOkno*>(EnsureForm(22));
    nabidka->mrizka25 = 0;   // not a match row: the season's series again
    spust(QStringLiteral("XSerie"));
    EXPECT_TRUE(ZaznamPrikazu.contains(QStringLiteral("132:Zobraz")));
    ZaznamPrikazu.clear();
    nabidka->mrizka25 = 77;  // the offer's match
    spust(QStringLiteral("XSerie"));
    // Exactly one entry: the offer window is asked and the series window 132 hears nothing.
    EXPECT_EQ(ZaznamPrikazu, QStringList{QStringLiteral("22:BLupaClick")});
}

// Two separate rules: the balance command makes a new window on each run, and the roster command
// opens nothing when the season's sport is one of individual players.
TEST_F(PrikazyTest, RostersDoNothingForPlayersAndBalanceOpensTwoWindows)
{
    const int tenis = addSport(QStringLiteral("Tenis"));
    db().exec(QStringLiteral("UPDATE SPORTY SET Hraci = 1 WHERE Kod = ?"), {tenis});
    okno();
    spust(QStringLiteral("MMBilance"));
    QWidget* prvni = ExistingForm(153);
    spust(QStringLiteral("MMBilance"));
    // The registry now reports the newer window, which is why the first pointer was saved before
    // the second run.
    QWidget* druhe = ExistingForm(153);
    ASSERT_NE(prvni, nullptr);
    EXPECT_NE(prvni, druhe);
    EXPECT_TRUE(prvni->isVisible());
    EXPECT_TRUE(druhe->isVisible());
    // Deleted by hand because TearDown() reaches only the window that the registry still reports,
    // here the second.
    delete prvni;                        // the older one closing leaves the newer one marked
    EXPECT_TRUE(FormularVytvoren(153));

    // Rosters of a sport of individual players: nothing.
    db().exec(QStringLiteral("UPDATE Souteze SET KodSport = ? WHERE \"Kod souteze\" = ?"), {tenis, sezona});
    // The row was changed by a direct statement, past the main window's own table, which must read
    // it again before it sees the new sport.
    uvod->Souteze.refresh();
    // The handler is called directly, since spust() would first insist that the command is
    // enabled. For football the same roster window 90 does open, as the table of commands shows.
    uvod->MOTymechClick();
    EXPECT_EQ(ExistingForm(90), nullptr);
}

// First the season has only a match dated two weeks ahead without a score, so a message appears
// and window 15 is not made. After a match with the result 2:1 is added, the same command opens
// the charts.
TEST_F(PrikazyTest, ChartsWithoutPlayedMatchesSaySo)
{
    addMatch(sezona, domaci, hoste, day(2025, 3, 20));  // not played
    okno();
    responder.expectMessage(QStringLiteral("Nejsou odehrány žádné zápasy."));
    spust(QStringLiteral("MGrafy"));
    EXPECT_EQ(ExistingForm(15), nullptr);
    addMatch(sezona, domaci, hoste, day(2025, 3, 1), 2, 1);
    // No season has this code, so the next command cannot take the season as already loaded and
    // reads its matches again.
    Ses().Matches->NactenyZapasyZeSouteze = -1;  // the entry of a match drops the loaded season
    spust(QStringLiteral("MGrafy"));
    ASSERT_NE(ExistingForm(15), nullptr);
    EXPECT_TRUE(dynamic_cast<TGrafyOkno*>(ExistingForm(15))->Sily);
}

TEST_F(PrikazyTest, TicketLabelDoubleClickGoesToTheTicket)
{
    okno();
    uvod->XS = 3;
    uvod->XT = 9;
    QMouseEvent dvoj(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    // A label has no click() to call, so the event is delivered directly. sendEvent() returns
    // after it has been handled, so the window and the log can be checked at once.
    QApplication::sendEvent(uvod->LTikety, &dvoj);
    EXPECT_TRUE(ExistingForm(50)->isVisible());
    EXPECT_EQ(ZaznamPrikazu, QStringList{QStringLiteral("50:JdiNaTiket 3 9")});
}

TEST_F(PrikazyTest, NotesFileIsCreatedAndOpenedAsALocalFile)
{
    okno();
    QString otevreno;
    auto puvodni = LocalFileOpener;
    // Replaces the global opener with one that records the path and reports success, so no outside
    // program starts. The lambda refers to a local variable, so the previous opener has to be put
    // back before the test ends.
    LocalFileOpener = [&](const QString& p) { otevreno = p; return true; };
    spust(QStringLiteral("BPoznamky"));
    LocalFileOpener = puvodni;
    EXPECT_TRUE(QFile::exists(Ses().Folders.Data + QStringLiteral("/poznamky.txt")));
    EXPECT_TRUE(otevreno.endsWith(QStringLiteral("/poznamky.txt")));
}

namespace {

// The one-table recompute as the tree menu asks it.
class ZaznamTabulek final : public TTabulkyDavky {
public:
    // Records the request without computing anything. Of this fake's methods only this one and
    // ZahodTabulku() are logged; calls to the others leave no trace.
    void SpocitaniTabulky(int k, int liga, bool jenPlayOff) override
    {
        ZaznamPrikazu << QStringLiteral("Spocitani %1 %2 %3").arg(k).arg(liga).arg(int(jenPlayOff));
    }
    bool ZapisPavouk(int) override { return false; }
    void Natipuj(int) override {}
    void ZapisVyslostDoSouteze(int) override {}
    void ZahodTabulku(int k) override { ZaznamPrikazu << QStringLiteral("Zahod %1").arg(k); }
};

// Captions in menu order without separators. Hidden actions are included, unlike in the check of
// the main menu, which leaves them out.
QStringList popisy(QMenu* m)
{
    QStringList v;
    for (QAction* a : m->actions())
        if (!a->isSeparator())
            v << a->text();
    return v;
}

}  // namespace

// Goes through the tree's context menu: captions first, then the recompute of one table, then
// deletion, which comes last because it removes the season the other steps need.
TEST_F(PrikazyTest, TreeMenuDeletesAndRecomputesTheSelectedSeason)
{
    okno();
    EXPECT_EQ(popisy(uvod->MSchovat),
              (QStringList{"Schować rozgrywkę", "Usunąć i niewczytywać", "Usunąć rozgrywkę", "Zlicz tabelkę rozgrywki",
                           "Opcja dla internetu", "Następne w Menu / Otwórz", "Pokaż", "Otwórz wszystko",
                           "Zamknij wszystko", "Otwórz wszystko"}));
    for (const char* j : {"Tutoseznu1", "Vechnysezny1", "Tutoseznu2", "Vechnysezny2"})
        EXPECT_EQ(text(uvod->Prikaz(QString::fromLatin1(j))),
                  QString::fromUtf8(QByteArray(j).startsWith("Tuto") ? "Ten sezon" : "Wszystkie sezony"));
    EXPECT_FALSE(qobject_cast<QAction*>(uvod->Prikaz(QStringLiteral("NaslMenu1")))->isEnabled());

    // The one-table recompute: the stored table discarded, the mark cleared, computed again.
    ZaznamTabulek tabulky;
    // The pointer refers to a local object, so it is set back to null right after the command,
    // before the object goes out of scope.
    SetTabulkyDavky(&tabulky);
    // Both columns are set to 1 on purpose. The mark must be cleared by the command itself, as the
    // fake computes nothing, and the expected log ends in 0, so the play-off flag passed on is not
    // the one stored with the season.
    db().exec(QStringLiteral("UPDATE Souteze SET SpoctenaTabulka = 1, JenPlayOff = 1 WHERE \"Kod souteze\" = ?"), {sezona});
    const int liga = db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {sezona}).toInt();
    spust(QStringLiteral("Pepotattabulkusoute1"));
    SetTabulkyDavky(nullptr);
    // The stored table has to be discarded before the new one is computed.
    EXPECT_EQ(ZaznamPrikazu, (QStringList{QStringLiteral("Zahod %1").arg(sezona), QStringLiteral("Spocitani %1 %2 0").arg(sezona).arg(liga)}));
    EXPECT_FALSE(db().scalar(QStringLiteral("SELECT SpoctenaTabulka FROM Souteze WHERE \"Kod souteze\" = ?"), {sezona}).toBool());

    // All seasons declined: nothing; this season: gone from the data and the tree.
    db().exec(QStringLiteral("INSERT INTO Sout (Nazev) VALUES ('Liga')"));
    // Ties the season to the row just inserted, so that the search for all seasons of the same
    // kind finds one, the number in the message below.
    db().exec(QStringLiteral("UPDATE Souteze SET Sout = (SELECT max(Kod) FROM Sout) WHERE \"Kod souteze\" = ?"), {sezona});
    responder.expectMessage(QStringLiteral("Bylo nalezeno 1 sezón"), mrNo);
    spust(QStringLiteral("Vechnysezny1"));
    // Declining must leave the season in the data, which the next deletion also relies on.
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ?"), {sezona}), 1);
    responder.expectMessage(QStringLiteral("Chcete tuto soutěž opravdu smazat"), mrOk);
    spust(QStringLiteral("Tutoseznu1"));
    responder.verify();
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ?"), {sezona}), 0);
    // The tree is not rebuilt by the test, so the command must have removed the row itself.
    EXPECT_EQ(ListSouteze(uvod->ModelStromu, sezona), nullptr);
}

// Each command asks before it acts, and here each is refused, so the test shows that the questions
// come up without running the changes behind them.
TEST_F(PrikazyTest, VariousMenuOfTheTennisMarks)
{
    okno();
    QMenu* ruzne = uvod->DMenu->findChild<QMenu*>(QStringLiteral("Rzn1"));
    ASSERT_NE(ruzne, nullptr);
    EXPECT_EQ(popisy(ruzne), (QStringList{"Odnowić nazwy rozgrywek", "Zaznacz  kwalif. w tenisie",
                                          "Określ specjalistę naw. w tenisie", "Nastaw zaznaczanie specjalistów naw.",
                                          "Kompresować składy"}));
    // The thresholds' window, modal; nothing stored without "OK".
    Ses().Settings.SpecKoefRychly = 0.5;
    // The function runs while the window is open, so the title can be checked before the returned
    // value closes it as cancelled.
    responder.expectModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Specjaliści naw. w tenisie"));
        return int(mrCancel);
    });
    spust(QStringLiteral("Nastavenoznaenspecialist1"));
    EXPECT_DOUBLE_EQ(Ses().Settings.SpecKoefRychly, 0.5);
    responder.expectMessage(QStringLiteral("Opravdu chcete označit tenisové specialisty?"), mrNo);
    spust(QStringLiteral("Oznaittenisovspecialisty1"));
    responder.expectMessage(QStringLiteral("automatické označení kvalifikantů"), mrNo);
    spust(QStringLiteral("Oznaitkvalifikantyvtenisu1"));
    responder.expectMessage(QStringLiteral("názvy všech sezón"), mrNo);
    spust(QStringLiteral("Obnovitnzvysout1"));
    responder.verify();
}

// This window belongs to the main window, not to the registry of fakes: it exists hidden from the
// start and the command only shows it.
TEST_F(PrikazyTest, LaddersOpenTheLadderWindowMadeAtStart)
{
    okno();
    ASSERT_NE(uvod->ATPPoradi, nullptr);
    EXPECT_FALSE(uvod->ATPPoradi->isVisible());
    spust(QStringLiteral("ebky1"));
    EXPECT_TRUE(uvod->ATPPoradi->isVisible());
    EXPECT_EQ(uvod->ATPPoradi->objectName(), QStringLiteral("ATPPoradi"));
    EXPECT_EQ(uvod->ATPPoradi->windowTitle(), QStringLiteral("Drabinka"));
    // A rank lookup closes it.
    Ses().Ladders->JeZebricek(1);
    EXPECT_FALSE(uvod->ATPPoradi->isVisible());
}

TEST_F(PrikazyTest, OnlineAsksForANewVersionOfflineStopsTheChecks)
{
    okno();
    // The button and both flags start in the opposite state, so each check below proves a change
    // made by going online.
    uvod->BNovaVerze->setEnabled(false);
    Ses().Settings.KontrolovatWEB = false;
    uvod->MamZkusitWeb = false;
    uvod->MOnline->trigger();
    EXPECT_EQ(uvod->BOnlineOffline->text(), QStringLiteral("Online"));
    EXPECT_TRUE(Ses().Settings.KontrolovatWEB);
    EXPECT_TRUE(uvod->MamZkusitWeb);
    EXPECT_TRUE(uvod->BNovaVerze->isEnabled());
    // Comparing the whole log also proves that no other window was told anything.
    EXPECT_EQ(ZaznamPrikazu, QStringList{QStringLiteral("62:UpdateSoub 1")});

    // Switched on first, so that its being off afterwards is the work of the offline command.
    uvod->SledujuLimitAktualizace = true;
    uvod->MOffline->trigger();
    EXPECT_EQ(uvod->BOnlineOffline->text(), QStringLiteral("Offline"));
    EXPECT_FALSE(Ses().Settings.KontrolovatWEB);
    EXPECT_FALSE(uvod->SledujuLimitAktualizace);
    // There may be no tray icon, so it is checked only if one was made.
    if (uvod->TrIcon) {
        EXPECT_FALSE(uvod->TrIcon->isVisible());
    }

    // No newer version: the button stays as it is.
    uvod->BNovaVerze->setEnabled(false);
    // Window 62 was made when the program first went online and is still registered, so its next
    // answer can be changed in place.
    static_cast<FalesneOkno*>(ExistingForm(62))->novaVerze = false;
    uvod->MOnline->trigger();
    EXPECT_FALSE(uvod->BNovaVerze->isEnabled());
}
