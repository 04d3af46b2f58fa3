// The placement window: the queue of tickets with its parameters and sending information, the
// check dialog, and the Tipsport placement on a fixture site of the loopback server.
#include "platform/ini/IniFile.h"
#include "platform/text/Clock.h"
#include "platform/web/WebView.h"
#include "store/Nastaveni.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestData.h"
#include "support/TestPaths.h"
#include "ui/FormRegistry.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/web/VsazTiket.h"
#include "ui/web/kontrolaTiketu.h"
#include "ui/web/wwwin.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

// Flushes windows that were closed with a deferred delete. In Qt, processEvents() alone need not
// deliver DeferredDelete events when called outside a running event loop, so they are sent
// explicitly, with nullptr meaning every receiver. Without this a closed window could still exist
// when a test checks that it is gone.
void dropDeletedWindows()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Shared base for the window tests: a fresh placement window on a test database, plus helpers that
// insert rows. Tickets and their items go to DBTikety, while bookmakers and bet identifiers go to
// db(), so a sendable item needs rows in both.
class VsazTikTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        RegisterWWWInfoForms();
        session().Settings.CekejJak = 2;
        okno = new TFVsazTik(session());
    }
    // Undoes everything that outlives a single test: windows, form registrations, the ticket list
    // factory and the engine switch. The base class goes last because the placement window was
    // built on its session.
    void TearDown() override
    {
        delete okno;
        // Web windows and check dialogs are not owned by the fixture, so leftovers are found by
        // class name. topLevelWidgets() returns its own list, so deleting a widget does not
        // disturb the loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("TWWWInfo") || w->inherits("TFKontrolaTiketu"))
                delete w;
        for (int n : {WWWInfoFormNumber, LiveScoreFormNumber, SeznamTiketuFormNumber})
            OdznacFormular(n);
        RegisterFormFactory(SeznamTiketuFormNumber, {});
        // The switch is global and the window reuse test turns it off; left off, it would reach
        // the tests that load real pages.
        zweb::setEngineEnabled(true);
        DataTest::TearDown();
    }
    // Returns the Kod of the new row, which tickets and identifiers then store as their Kancelar.
    int bookmaker(const char* name) { return put(db(), "Kancelare", {{"Kancelar", name}}, "Kod"); }
    // Returns KODTIKETU of the new ticket. Sazka starts at 1 by default; the tests below expect 2
    // after a confirmed sending and 0 after the sending record is removed.
    int ticket(int kancl, int typ = 0, double vklad = 50, double kurs = 6.0, int sazka = 1)
    {
        return put(data->DBTikety, "Tikety",
                   {{"Kancelar", kancl}, {"Serie", 1}, {"Sazka", sazka}, {"NVklad", vklad}, {"KURS", kurs},
                    {"TypTiketu", typ}},
                   "KODTIKETU");
    }
    // An item; with `bet` its identifiers at the bookmaker (event 1000 + n unless given, the bet).
    void item(int t, int zapas, double kurs, const QString& bet = {}, int kancl = 0, const char* mark = "",
              bool banker = false, const QString& event = {})
    {
        // Names are derived from the match number, so item 11 reads "Dom11-Hos11" in the check
        // text. The tip is fixed at "1".
        put(data->DBTikety, "TikZapas",
            {{"ZTIKETU", t}, {"KODZAPASU", zapas}, {"DOMACI", QStringLiteral("Dom%1").arg(zapas)},
             {"HOSTE", QStringLiteral("Hos%1").arg(zapas)}, {"Tip", "1"}, {"KURS", kurs}, {"Send", true},
             {"OznaceniZap", mark}, {"KONSTANTA", banker}, {"CISLOUDALOSTI", QString::number(zapas)}});
        // Leaving out the bet leaves out the IDK row, which is how a test makes an item the
        // bookmaker does not know. With it, match 11 and bet 901 become event 1011 and the page
        // call addEventToTicket(1011,901).
        if (!bet.isEmpty())
            put(db(), "IDK", {{"Zapas", zapas}, {"Kancelar", kancl}, {"Sazka", 0}, {"K1", bet},
                              {"ID", event.isEmpty() ? QString::number(1000 + zapas) : event}});
    }
    // Counts rows. The table name and condition are pasted into the SQL as they are, so values
    // belong in params, bound to the question marks in order.
    int tickets(const QString& table, const QString& where = {}, const QVariantList& params = {})
    {
        return data->DBTikety.scalar(QStringLiteral("SELECT count(*) FROM ") + table
                                         + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where), params)
            .toInt();
    }
    TFVsazTik* okno = nullptr;
};

// Walks through double clicks on the queue: what opens depends on the line clicked and on whether
// its ticket has an error, is unsent or has a sending record.
TEST_F(VsazTikTest, TheQueueSetsParametersAndShowsSendingInformation)
{
    const int synot = bookmaker("Synot Tip");
    const int t1 = ticket(synot, 0, 100, 2.5);
    item(t1, 1, 1.5);
    item(t1, 2, 1.6);
    const int t2 = ticket(synot, 0, 20, 4, 2);
    item(t2, 3, 4);
    okno->ZobrazKVsazeni(1);
    ASSERT_EQ(okno->Tiketu, 2);
    EXPECT_EQ(okno->KdeRadek, (QList<int>{0, 5}));
    ASSERT_EQ(okno->Seznam->count(), 8);

    DialogResponder r;
    // Typed answer and the parameter it must become. The letter keeps its case, characters between
    // it and the number are dropped ("kx5" gives "k5"), and a missing number becomes 0. "z9" comes
    // after an accepted "K-3", so its empty result shows that an unknown letter clears the
    // previous parameter.
    const std::pair<const char*, const char*> answers[] = {
        {"t 7", "t7"}, {"K-3", "K-3"}, {"z9", ""}, {"T", "T0"}, {"kx5", "k5"}};
    for (const auto& [answer, param] : answers) {
        r.expectInput(QString::fromUtf8(answer), true, QStringLiteral("K - komfort; T - toleranda"));
        okno->SeznamDblClick(3);   // the first ticket's stake line
        EXPECT_EQ(okno->Param[0], QString::fromUtf8(param)) << answer;
        // The stake line has to be rewritten at once, with the parameter in front of the stake;
        // for "z9" it starts directly with the semicolon.
        EXPECT_TRUE(okno->Seznam->item(3)->text().startsWith(QString::fromUtf8(param) + QStringLiteral(";Vk 100")));
    }
    r.expectInput(QStringLiteral("T2"));
    // No further KdeRadek entry bounds the last ticket, so this line checks that the lookup still
    // ends at index 1.
    okno->SeznamDblClick(7);   // the last line belongs to the last ticket
    EXPECT_EQ(okno->Param[1], QStringLiteral("T2"));

    // A stored error takes precedence over the sending information of an unsent ticket. Once it is
    // cleared, the same kind of click reports only that the ticket has not been placed.
    okno->Chyby[0] = QStringLiteral("Zápas už začal.");
    r.expectMessage(QStringLiteral("Zápas už začal."));
    okno->SeznamDblClick(0);
    r.expectMessage(QStringLiteral("Zápas už začal."));   // not sent yet: its error
    okno->SeznamDblClick(1);
    okno->Chyby[0].clear();
    r.expectMessage(QStringLiteral("Tiket nebyl dosud vsazen."));
    okno->SeznamDblClick(2);

    // The stored values map to the message: Cas is a fraction of a day, so 0.5 reads 12:00:00, and
    // Druh 2 with Param 3 reads T3. DoKdy is relative to today, so the expected text stops before
    // that date and the ending is checked separately.
    put(data->DBTikety, "vsazeno",
        {{"SK", 0}, {"Datum", day(2026, 12, 14)}, {"Cas", 0.5}, {"Tiket", t2}, {"Vklad", 20}, {"Kurs", 4.0},
         {"Vyhra", 80.0}, {"Druh", 2}, {"Param", "3"}, {"Sloupcu", 6}, {"DoKdy", Today() + 1}, {"SN", 111}, {"BN", 222}});
    r.expectMessage(QStringLiteral("Tiket odeslán 14.12.2026 v 12:00:00\nVklad: 20, kurs: 4; pot. výhra: 80\nT3; 6 sloupců\n"
                                   "Nutno potvrdit do "));
    okno->SeznamDblClick(6);
    EXPECT_TRUE(r.messages().last().text.endsWith(
        QStringLiteral("telefonicky pod číslem 111 nebo na pobočce pod číslem 222.")));
    r.verify();

    // Another bookmaker's ticket: a double click does nothing.
    const int tipsport = bookmaker("Tipsport");
    item(ticket(tipsport), 9, 2);
    okno->ZobrazKVsazeni(1);
    // The responder records every message shown, so an unchanged count proves that the click
    // opened none. The row is taken from the list's end because the new ticket made the list
    // longer.
    const qsizetype shown = r.messages().size();
    okno->SeznamDblClick(okno->Seznam->count() - 1);
    EXPECT_EQ(r.messages().size(), shown);

    okno->resize(263, 490);
    okno->show();
    okno->grab().save(TestPicture(QStringLiteral("vsaztik.png")));
}

// Removal depends on an open ticket list window and on the user's answer; the record and the
// ticket's Sazka must change together or not at all.
TEST_F(VsazTikTest, RemovingASentTicketAsksFirst)
{
    const int synot = bookmaker("Synot Tip");
    const int t = ticket(synot, 0, 20, 4, 2);
    item(t, 3, 4);
    put(data->DBTikety, "vsazeno", {{"SK", 0}, {"Datum", day(2026, 12, 14)}, {"Cas", 0.5}, {"Tiket", t}});
    okno->ZobrazKVsazeni(1);
    okno->Seznam->setCurrentRow(1);
    okno->Button2->click();   // no ticket window: nothing
    // A plain widget stands in for the ticket list; the button only acts once a form is registered
    // under this number.
    RegisterFormFactory(SeznamTiketuFormNumber, [] { return new QWidget; });
    QWidget* tikety = EnsureForm(SeznamTiketuFormNumber);
    tikety->show();
    DialogResponder r;
    // Answering No must leave both the sending record and Sazka 2 untouched.
    r.expectMessage(QStringLiteral("Tento tiket byl odeslán. Chcete vymazat informaci o odeslání?"), mrNo);
    okno->Button2->click();
    EXPECT_EQ(tickets(QStringLiteral("vsazeno")), 1);
    EXPECT_EQ(data->DBTikety.scalar(QStringLiteral("SELECT Sazka FROM Tikety")).toInt(), 2);
    // Yes deletes the record, sets Sazka back to 0 and leaves the queue empty. The expected text
    // is only the start of the real question.
    r.expectMessage(QStringLiteral("Tento tiket byl odeslán."), mrYes);
    okno->Button2->click();
    EXPECT_EQ(tickets(QStringLiteral("vsazeno")), 0);
    EXPECT_EQ(data->DBTikety.scalar(QStringLiteral("SELECT Sazka FROM Tikety")).toInt(), 0);
    EXPECT_EQ(okno->Tiketu, 0);
    // TearDown deletes only web windows and check dialogs, so this plain widget has to be deleted
    // here.
    delete tikety;
}

// A sending is recorded only on the user's word: No writes nothing, Yes adds one vsazeno row and
// moves Sazka from 1 to 2.
TEST_F(VsazTikTest, SendingRecordsTheTicketAfterTheUserConfirms)
{
    const int synot = bookmaker("Synot Tip");
    const int t = ticket(synot, 0, 40, 3);
    item(t, 3, 3);
    okno->ZobrazKVsazeni(1);
    okno->Param[0] = QStringLiteral("T2");
    okno->Seznam->setCurrentRow(2);
    DialogResponder r;
    r.expectMessage(QStringLiteral("Byl tiket T 1 vsazen?"), mrNo);
    okno->Button1->click();
    EXPECT_EQ(tickets(QStringLiteral("vsazeno")), 0);
    r.expectMessage(QStringLiteral("Byl tiket T 1 vsazen?"), mrYes);
    okno->Button1->click();
    // The parameter "T2" is stored split in two: the letter T as Druh 2 and the number as Param
    // '2'. The stake comes from the ticket's NVklad of 40.
    EXPECT_EQ(tickets(QStringLiteral("vsazeno"), QStringLiteral("Tiket = ? AND Druh = 2 AND Param = '2' AND Vklad = 40"), {t}), 1);
    EXPECT_EQ(data->DBTikety.scalar(QStringLiteral("SELECT Sazka FROM Tikety")).toInt(), 2);
}

// Checks the dialog's three text lines, its confirm button and its position for several kinds,
// without any web page.
TEST(KontrolaTiketuTest, TextsFollowTheKind)
{
    struct Case {
        int typ;
        bool online;
        const char* l1;
        const char* l2;
        const char* l3;
    };
    // The third line follows Online for kinds 1, 2 and 4 only. Kind 3 leaves it empty even when
    // online, and kind 9, which has no text of its own among these kinds, gets the Fortuna wording
    // with the online line although Online is false.
    const Case cases[] = {
        {1, true, "Na tiketu chybí zápas!", "Zkontrolujte tiket a vsaďte v levém okně.", "Tiket bude vsazen online!"},
        {2, false, "Celkový KURS tiketu se liší od Zondalu.", "Zkontrolujte tiket a vsaďte v levém okně.", ""},
        {4, true, "", "Zkontrolujte tiket a vsaďte v levém okně.", "Tiket bude vsazen online!"},
        {3, true, "Zkontrolujte prosím vklad na tiketu!", "", ""},
        {9, false, "Zkontrolujte prosím tiket a vsaďte jej", "v sousedním okně na webu Fortuny.", "Tiket bude vsazen online!"},
    };
    for (const Case& c : cases) {
        TFKontrolaTiketu d;
        d.Typ = c.typ;
        d.Online = c.online;
        // Vsadit chooses the confirm button's caption: "Vsadit" when true, "Další tiket" when
        // false, which here is kind 4.
        d.Vsadit = c.typ != 4;
        // Placed so near the corner of a 1280 x 800 screen that the dialog would hang over both
        // edges; Show has to move it back inside.
        d.move(1250, 780);
        d.Show();
        EXPECT_EQ(d.L1->text(), QString::fromUtf8(c.l1)) << c.typ;
        EXPECT_EQ(d.L2->text(), QString::fromUtf8(c.l2)) << c.typ;
        EXPECT_EQ(d.L3->text(), QString::fromUtf8(c.l3)) << c.typ;
        EXPECT_EQ(d.BOK->text(), c.typ != 4 ? QStringLiteral("Vsadit") : QStringLiteral("Další tiket"));
        EXPECT_LE(d.x() + d.width(), 1280);   // kept on the screen
        EXPECT_LE(d.y() + d.height(), 800);
        d.Close();
        EXPECT_EQ(d.Vysledek, -1);   // closed without an answer: cancelled
    }
}

// The Tipsport site of the fixture: its scripts log each call in window.__calls.
class TipsportTest : public VsazTikTest {
protected:
    // Serves the main page and its three frame pages from the loopback server and points the
    // Tipsport addresses in the INI file at it.
    void SetUp() override
    {
        VsazTikTest::SetUp();
        auto page = [](const char* name) {
            LoopbackHttpServer::Route r;
            r.file = FixturePath(QStringLiteral("web/") + QLatin1String(name));
            r.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            return r;
        };
        server.route(QStringLiteral("/webtip-sandbox"), page("tipsport.htm"));
        server.route(QStringLiteral("/tipsport/selector.htm"), page("tipsport-selector.htm"));
        server.route(QStringLiteral("/tipsport/body.htm"), page("tipsport-body.htm"));
        server.route(QStringLiteral("/tipsport/ticket.htm"), page("tipsport-ticket.htm"));
        session().Folders.ConfigFile = folder() + QStringLiteral("/Konfig/Zondal9.INI");
        // The folder has to exist before the INI file is saved into it.
        QDir().mkpath(folder() + QStringLiteral("/Konfig"));
        IniFile ini(session().Folders.ConfigFile);
        // All three country variants lead to the same fixture site, so the Czech, Slovak and
        // Polish paths can be tested with one set of pages.
        for (const char* key : {"TipsportHost", "TipsportSKHost", "TipsportPLHost"})
            ini.writeString(QStringLiteral("WebKancelare"), QLatin1String(key), server.url());
        ini.save();
        kancl = bookmaker("Tipsport");
        session().Settings.AutoVsaditKurs = 5;
    }
    // Returns the page's log in call order, or an empty list without a window, so a comparison
    // fails instead of crashing.
    QStringList calls(TWWWInfo* w)
    {
        return w ? w->Zobraz->runScriptSync(QStringLiteral("window.__calls")).value.toStringList() : QStringList();
    }
    // Answers the check dialog when it comes: records its kind and text, then presses a button.
    void answerCheck(bool confirm)
    {
        // Must be called before PosliDoTipsportu, which returns only after the dialog is answered;
        // the timer fires from the events processed meanwhile. It belongs to okno, so it cannot
        // outlive the window. If no dialog appears, checkTyp keeps its 0.
        auto* t = new QTimer(okno);
        QObject::connect(t, &QTimer::timeout, okno, [this, t, confirm] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<TFKontrolaTiketu*>(w); d && d->isVisible()) {
                    // Kind and text are copied before the click, because the click ends the
                    // dialog.
                    checkTyp = d->Typ;
                    checkText = d->JakTik->text();
                    if (auto* web = WebOkna(session()).WebPageWindow.data()) {
                        web->grab().save(TestPicture(QStringLiteral("tipsport-web.png")));
                        d->grab().save(TestPicture(QStringLiteral("kontrola-kuponu.png")));
                    }
                    (confirm ? d->BOK : d->BitBtn2)->click();
                    t->stop();
                }
        });
        t->start(50);
    }
    LoopbackHttpServer server;
    int kancl = 0;
    int checkTyp = 0;
    QString checkText;
};

// The whole path for a simple ticket: clear the slip, add the items that have identifiers, fill in
// the stake, then open the check because one item is missing.
TEST_F(TipsportTest, ItemsGoToTheSlipAndAMissingOneOpensTheCheck)
{
    const int t = ticket(kancl, 0, 50, 6.0);
    item(t, 11, 2.0, QStringLiteral("901"), kancl);
    item(t, 12, 1.5);                                // no bet id at Tipsport
    item(t, 13, 3.0, QStringLiteral("903"), kancl);
    okno->KodTiketu = t;
    answerCheck(true);
    okno->PosliDoTipsportu(kancl, false, false);
    TWWWInfo* w = WebOkna(session()).WebPageWindow;
    ASSERT_NE(w, nullptr);
    // The exact order matters: clearing after the first addEventToTicket would lose items. Match
    // 12 has no IDK row and so causes no call.
    EXPECT_EQ(calls(w), (QStringList{QStringLiteral("selectAllChkbx"), QStringLiteral("filterFormViewSelected"),
                                     QStringLiteral("TicketClearForm.submit"), QStringLiteral("addEventToTicket(1011,901)"),
                                     QStringLiteral("addEventToTicket(1013,903)"), QStringLiteral("fillAmount(50)")}));
    EXPECT_EQ(checkTyp, 1);
    // The check text lists all three items, including the missing one, and its total is 2.0 x 1.5
    // x 3.0 = 9.00, not the ticket's stored 6.0.
    EXPECT_EQ(checkText, QStringLiteral("9,00\nDom11-Hos11 1 (2,00)\nDom12-Hos12 1 (1,50)\nDom13-Hos13 1 (3,00)"));
    EXPECT_EQ(w->Caption(), QStringLiteral("Tipsport - OK"));
    EXPECT_EQ(w->size(), QSize(880, 600));
}

// Covers the two ticket kinds that use groups: TypTiketu 2, where each mark forms a group, and
// TypTiketu 1, where a banker is set apart.
TEST_F(TipsportTest, GroupTicketsGetTheirLettersAndBankersGroupK)
{
    const int g = ticket(kancl, 2, 10, 1.0);
    // Group letters are handed out in order of first appearance, not copied from the marks: C
    // becomes A and D becomes B.
    const char* marks[] = {"C", "C", "D", "D"};
    for (int i = 0; i < 4; ++i)
        item(g, 21 + i, 1.1, QString::number(901 + i), kancl, marks[i]);
    okno->KodTiketu = g;
    okno->PosliDoTipsportu(kancl, false, true);
    TWWWInfo* w = WebOkna(session()).WebPageWindow;
    ASSERT_NE(w, nullptr);
    const QStringList c = calls(w);
    // Only the calls from the type change onwards are compared; the clearing and adding before it
    // are cut off.
    EXPECT_EQ(c.mid(c.indexOf(QStringLiteral("changeTicketType(KOMBI)"))),
              (QStringList{QStringLiteral("changeTicketType(KOMBI)"), QStringLiteral("changeGroup(1021,901,A)"),
                           QStringLiteral("changeGroup(1022,902,A)"), QStringLiteral("changeGroup(1023,903,B)"),
                           QStringLiteral("changeGroup(1024,904,B)")}));
    EXPECT_EQ(w->Caption(), QStringLiteral("Tipsport PL - OK"));

    const int k = ticket(kancl, 1, 10, 1.0);
    item(k, 31, 1.2, QStringLiteral("901"), kancl, "", true);
    item(k, 32, 1.2, QStringLiteral("902"), kancl);
    okno->KodTiketu = k;
    okno->PosliDoTipsportu(kancl, false, false);   // a new window: no reuse without AutoVsadit
    TWWWInfo* v = WebOkna(session()).WebPageWindow;
    ASSERT_NE(v, w);
    const QStringList d = calls(v);
    // Only the banker, match 31, is moved to group K. Match 32 gets no changeGroup call.
    EXPECT_EQ(d.mid(d.indexOf(QStringLiteral("changeTicketType(KOMBI)"))),
              (QStringList{QStringLiteral("changeTicketType(KOMBI)"), QStringLiteral("changeGroup(1031,901,K)")}));
}

TEST_F(TipsportTest, UnsafeIdsAreSkippedAndTooManyGroupsRefused)
{
    const int t = ticket(kancl, 0, 50, 2.0);
    item(t, 41, 2.0, QStringLiteral("901"), kancl);
    // This event id contains a quote that would end a string in the page's script and start
    // another call. The item has to be left out completely: one addEventToTicket call in total,
    // and no dialog from the page.
    item(t, 42, 1.0, QStringLiteral("902"), kancl, "", false, QStringLiteral("1');alert('x"));
    okno->KodTiketu = t;
    answerCheck(false);
    okno->PosliDoTipsportu(kancl, false, false);
    TWWWInfo* w = WebOkna(session()).WebPageWindow;
    ASSERT_NE(w, nullptr);
    const QStringList c = calls(w);
    EXPECT_TRUE(c.contains(QStringLiteral("addEventToTicket(1041,901)")));
    EXPECT_EQ(c.filter(QStringLiteral("addEventToTicket")).size(), 1);
    EXPECT_TRUE(w->Zobraz->pageDialogs().isEmpty());
    EXPECT_EQ(checkTyp, 1);   // the skipped item counts as sent
    EXPECT_EQ(w->Caption(), QStringLiteral("Tipsport - OK"));   // cancelled, still finished
    EXPECT_FALSE(calls(w).contains(QStringLiteral("changeTicketType(KOMBI)")));

    const int many = ticket(kancl, 2);
    // Each item has its own mark, 0 to 26, so 27 groups are needed and the letters A to Z cover
    // only 26. The temporary QByteArray lives until the item() call ends, so its pointer stays
    // valid for that long.
    for (int i = 0; i < 27; ++i)
        item(many, 100 + i, 1.1, QStringLiteral("901"), kancl, QByteArray::number(i).constData());
    okno->KodTiketu = many;
    // Counted before the call so that the refusal can be shown to come before any window is
    // created.
    const int windows = int(QApplication::topLevelWidgets().size());
    DialogResponder r;
    r.expectMessage(QStringLiteral("více než 26 skupin"));
    okno->PosliDoTipsportu(kancl, false, false);
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), windows);   // nothing opened
}

TEST_F(TipsportTest, ClosingTheWindowMidRunSetsNoCaptionAndAPageWithoutTheFrameEnds)
{
    const int t = ticket(kancl, 0, 50, 2.0);
    item(t, 51, 2.0, QStringLiteral("901"), kancl);
    okno->KodTiketu = t;
    // Fires from the events processed inside PosliDoTipsportu, so the window disappears under the
    // running placement. This relies on the run still being busy after 1500 ms; a shorter run
    // would return with the window open and fail the checks below.
    QTimer::singleShot(1500, okno, [this] {
        if (TWWWInfo* w = WebOkna(session()).WebPageWindow)
            w->Close();
    });
    okno->PosliDoTipsportu(kancl, false, false);
    dropDeletedWindows();
    EXPECT_TRUE(WebOkna(session()).WebPageWindow.isNull());
    EXPECT_FALSE(FormularVytvoren(WWWInfoFormNumber));

    // Replaces the main page with one that has no frames, so the slip cannot be read. The run has
    // to report that and still finish with the OK caption.
    server.route(QStringLiteral("/webtip-sandbox"),
                 {200, "<html><body>nic</body></html>", {}, 1, 0, false, {{"Content-Type", "text/html"}}});
    DialogResponder r;
    r.expectMessage(QStringLiteral("Tiket na stránce Tipsportu nelze přečíst"));
    okno->PosliDoTipsportu(kancl, false, false);
    EXPECT_EQ(WebOkna(session()).WebPageWindow->Caption(), QStringLiteral("Tipsport - OK"));

    // A ticket without items opens nothing.
    const int empty = ticket(kancl);
    okno->KodTiketu = empty;
    // A QPointer becomes null if its window is deleted, so the comparison never involves a
    // dangling address.
    const QPointer<TWWWInfo> before = WebOkna(session()).WebPageWindow;
    okno->PosliDoTipsportu(kancl, false, false);
    EXPECT_EQ(WebOkna(session()).WebPageWindow, before);
}

// Opening a bookmaker's site: reuse by caption only with AutoVsadit, Polish over Slovak.
TEST_F(VsazTikTest, OpeningTipsportReusesAWindowOnlyWithAutoVsadit)
{
    // Without the engine nothing is loaded, and the test reads the scripts each window was told to
    // run from navigatedScripts().
    zweb::setEngineEnabled(false);
    TWWWInfo* old = NoveWebPageWindow(session());
    old->setCaption(QStringLiteral("Tipsport PL - OK"));
    old->Show();
    TWWWInfo* w = okno->OtevriTipsport(false, false, false);
    EXPECT_NE(w, old);
    EXPECT_EQ(w->Caption(), QStringLiteral("Tipsport"));
    // A new window needs three scripts to prepare the site; the reused one below gets only the
    // script that clears the slip.
    EXPECT_EQ(w->Zobraz->navigatedScripts().size(), 3);

    session().Settings.AutoVsadit = true;
    TWWWInfo* again = okno->OtevriTipsport(false, true, true);   // "Tipsport PL" wins over SK
    EXPECT_EQ(again, old);
    EXPECT_EQ(WebOkna(session()).WebPageWindow, old);
    EXPECT_EQ(old->Zobraz->navigatedScripts(),
              QStringList{QStringLiteral("frames.webtipTicketFrame.TicketClearForm.submit();")});
    EXPECT_EQ(old->Caption(), QStringLiteral("Tipsport PL - OK"));
    TWWWInfo* cz = okno->OtevriTipsport(false, false, false);   // the Czech title is contained in it too
    EXPECT_TRUE(cz == old || cz == w);
    // Neither open window has "Tipsport SK" in its caption, so a new one is created even with
    // AutoVsadit on.
    TWWWInfo* sk = okno->OtevriTipsport(false, true, false);
    EXPECT_NE(sk, old);
    EXPECT_EQ(sk->Caption(), QStringLiteral("Tipsport SK"));
}

// A confirm of the page waits until it is answered with OK.
TEST_F(VsazTikTest, APendingConfirmIsAnsweredWithOk)
{
    // With no confirm waiting, the call reports false and can therefore be polled.
    EXPECT_FALSE(okno->StiskniTlacitkoTipsport());
    LoopbackHttpServer server;
    server.route(QStringLiteral("/c.htm"),
                 {200, "<html><body><script>window.r = 'none';</script></body></html>", {}, 1, 0, false,
                  {{"Content-Type", "text/html"}}});
    TWWWInfo* w = NoveWebPageWindow(session());
    w->Show();
    w->Jdi(server.url(QStringLiteral("/c.htm")));
    // The first page has to be loaded before the confirm is started in it.
    CekejNaStranku(session());
    bool answered = false;
    // Declared after answered, so the timer is destroyed before the flag its handler refers to.
    QTimer main;   // the main window's short timer
    // Once true, answered stays true, and the short circuit stops further calls to
    // StiskniTlacitkoTipsport.
    QObject::connect(&main, &QTimer::timeout, [&] { answered = answered || okno->StiskniTlacitkoTipsport(); });
    main.start(50);
    w->Jdi(QStringLiteral("javascript:window.r = confirm('Vsadit?');"), false);
    QElapsedTimer t;
    t.start();
    // Events are pumped by hand so that the timer can fire while the page waits in confirm(); the
    // 5 second limit turns a missing answer into a failed check instead of a hang.
    while (!answered && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(w->Zobraz->runScriptSync(QStringLiteral("window.r")).value.toBool());
}

}  // namespace
