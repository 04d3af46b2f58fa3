// The tips forum: the nickname and sending, the tipster page with its filters, the own tips to
// send, and the tree of received tips with its filters and commands.
#include "ui/exchange/uForum.h"
#include "ui/exchange/uWebTipy.h"

#include "domain/exchange/ForumStatistiky.h"
#include "domain/exchange/KlientTipu.h"
#include "platform/text/Text.h"
#include "platform/ui/DataGrid.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "store/SportPom.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/OddsData.h"
#include "support/SoapResponder.h"
#include "ui/FormRegistry.h"
#include "ui/tickets/TicketWindows.h"
#include "ui/tips/Tip.h"
#include "ui/tips/uZapisTipu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <array>
#include <cmath>
#include <functional>

namespace {

// The ticket list as the forum reaches it: records what it is handed.
class ForumFakeTikety : public QWidget, public TSeznamTiketuOkno {
public:
    // Left empty, so a call to it leaves no trace in volani.
    void NastavBDnes(bool) override {}
    void PridejZapasT(double Datum, double Cas, int Soutez, const QString& Domaci, const QString& Hoste, int Tip, double Kurs,
                      int KodZapasu, int KodD, int KodH, int KodTyp) override
    {
        // One call becomes one line of nine fields split by bars, so a test can compare the whole
        // call with a single string. The two team names go through one arg call, which keeps a
        // percent sign in the first from being taken as the place of the second.
        volani << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                      .arg(Soutez)
                      .arg(Domaci, Hoste)
                      .arg(Tip)
                      .arg(Kurs)
                      .arg(KodZapasu)
                      .arg(KodD)
                      .arg(KodH)
                      .arg(KodTyp);
        // A moment is a day number with the time as a fraction of the day, so the two parts simply
        // add up: day 45000 and 0.75 give 45000.75, six in the evening.
        datum = Datum + Cas;
    }
    QStringList volani;
    double datum = 0;
};
// Set by the form factory in the test that needs the ticket list. TearDown deletes the form and
// then clears this, so no test sees the window of the one before.
ForumFakeTikety* forumTikety = nullptr;

class ForumOknoTest : public OddsTest {
protected:
    // The base fixture goes first because addBookmaker already writes to its database. With both
    // TForumBeh flags set, the window opens without asking the service who the user is; a test
    // that wants that request clears IdentitaNactena before otevri. The web id 9 and the
    // identifier Z-77 are used again by tests: a tipster with id 9 must vanish from the list, and
    // Z-77 must be refused as a nickname.
    void SetUp() override
    {
        OddsTest::SetUp();
        kancl = addBookmaker(QStringLiteral("Tipsport"));
        Ses().Choice.TedKancl = kancl;
        Ses().Choice.TipTemplate = 1;
        TKlientTipu& k = KlientTipu(Ses());
        k.Nastav({soap.host(), QStringLiteral("TESTKEY"), QStringLiteral("Z-77"), 3000});
        k.WEBIDUser = 9;
        k.WebNameUser = QStringLiteral("Jan K.");
        Ses().Cache<TForumBeh>() = {true, true};
        RegisterForum();
        RegisterZapisTipu();
    }
    // The windows go while the session and database of the base fixture still stand. For each
    // number the form is looked up and deleted first, then taken off the registry, then its
    // factory is replaced by an empty one, so the next test starts with nothing open and nothing
    // registered. Deleting a form that was never opened is a delete of null and does nothing.
    void TearDown() override
    {
        for (int n : {ForumTipuFormNumber, ZapisTipuFormNumber, SeznamTiketuFormNumber}) {
            delete ExistingForm(n);
            OdznacFormular(n);
            RegisterFormFactory(n, {});
        }
        forumTikety = nullptr;
        OddsTest::TearDown();
    }
    // Ties a foreign code to a local one. Co tells the kind: the tests use 1 for a match, 2 for a
    // team and 3 for a competition. The service's replies name teams by PakKod, so a reply with
    // home_team 801 needs a row with Co 2 and PakKod 801.
    void master(int co, int pak, int kod) { put(db(), "Rozp", {{"Co", co}, {"PakKod", pak}, {"Kod", kod}}); }
    // A match at a moment with its master code (and the competition's).
    int zapas(double kdy, int druhaSezona = 0)
    {
        // Zero stands for the fixture's own season, so most callers give just the moment.
        const int s = druhaSezona ? druhaSezona : season;
        // The day and the time are stored apart: addMatch gets the whole day, and the update below
        // writes the rest as Cas. For 45000.75 that is 45000 and 0.75.
        const int m = addMatch(s, home, away, std::floor(kdy));
        db().exec(QStringLiteral("UPDATE Zapasy SET Cas = ? WHERE KodZapasu = ?"), {kdy - std::floor(kdy), m});
        master(1, 5000 + m, m);
        return m;
    }
    // Marks a match as played. The result goes in as a blob of one byte, and its flags decide the
    // ending of the score in the tree: 0x08 | 1 with 3:2 shows as 3:2P, 0x10 | 4 with 1:1 as
    // 1:1NP.
    void odehraj(int m, int gd, int gh, int bajt)
    {
        db().exec(QStringLiteral("UPDATE Zapasy SET GoluDomaci = ?, GoluHoste = ?, Odehrano = 1, Vysledek = ? WHERE KodZapasu = ?"),
                  {gd, gh, QByteArray(1, char(bajt)), m});
    }
    // Web counts for one match and bet 1. Mind the order of q: 1, 10, 0, 02, 2, 12. So {3, 1, 0,
    // 0, 1, 0} means three tips on 1, one on 10 and one on 2, five in all. These counts are
    // separate from the tips stored by prijaty and need not agree with them.
    void pocty(int s, int m, double kdy, std::array<int, 6> q)
    {
        put(db(), "TipyWeb", {{"S", s}, {"Z", m}, {"T", 1}, {"Q1", q[0]}, {"Q10", q[1]}, {"Q0", q[2]}, {"Q02", q[3]},
                              {"Q2", q[4]}, {"Q12", q[5]}, {"Kdy", kdy}});
    }
    // A tip received from tipster u. U above zero and Sablona -1 set it apart from the user's own
    // tips, which have U 0 and a real template. The strength hodn is shown as its distance from 3:
    // 5 gives <+2>, 2 gives <-1>, and 3 gives no mark.
    void prijaty(int u, int m, const char* tip, int hodn, const QString& k = {})
    {
        put(db(), "UserT", {{"U", u}, {"Sablona", -1}, {"Zapas", m}, {"Sazka", 1}, {"Tip", QString::fromLatin1(tip)},
                            {"Hodn", hodn}, {"K", k}, {"Dat", now()}, {"D", home}, {"H", away}});
    }
    // Kdy is the time of the tipster's newest tips on the web. A Kdy later than KdyNacteno means
    // there are tips to receive; the default 0 leaves none waiting.
    void tipujici(int id, const QString& jmeno, bool oblibeny = false, double kdy = 0)
    {
        put(db(), "Uziv", {{"ID", id}, {"Name", jmeno}, {"Sledovat", oblibeny}, {"Kdy", kdy}});
    }
    // Flattens the tree, parents before children, with two spaces per level. An outcome of one
    // character has a space of its own in its text, so " 1 - Domácí" on level 2 comes out with
    // five spaces, while "10 - ..." has four.
    static QStringList radky(const QTreeWidget* t)
    {
        QStringList out;
        // A std::function rather than a plain lambda, because it has to call itself by name. It
        // captures itself by reference and is used only while this method runs.
        std::function<void(QTreeWidgetItem*, int)> pridej = [&](QTreeWidgetItem* it, int u) {
            out << QString(2 * u, QLatin1Char(' ')) + it->text(0);
            for (int i = 0; i < it->childCount(); ++i)
                pridej(it->child(i), u + 1);
        };
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            pridej(t->topLevelItem(i), 0);
        return out;
    }
    // Returns the open window or builds it through the registered factory. Data put into the
    // database before this call is there for the first fill. The window gets a fixed size, is
    // shown and has its events processed, so that viewport widths used for click positions are
    // real.
    TFForum* otevri()
    {
        auto* f = EnsureFormAs<TFForum>(ForumTipuFormNumber);
        f->resize(1280, 800);
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Walks the tree from the top, parents before children, and returns the first item whose text
    // begins with zacatek, or null. The text is the item's own, without the indent radky adds, yet
    // the space before a one-character outcome must be given.
    static QTreeWidgetItem* najdi(QTreeWidget* t, const QString& zacatek)
    {
        QTreeWidgetItemIterator it(t);
        for (; *it; ++it)
            if ((*it)->text(0).startsWith(zacatek))
                return *it;
        return nullptr;
    }

    // Answers the service calls by method name and counts them, so tests can also prove that no
    // call was made.
    SoapResponder soap;
    DialogResponder dialogs;
    int kancl = 0;
};

}  // namespace

TEST_F(ForumOknoTest, SendNeedsANicknameAndReportsTheCounts)
{
    TKlientTipu& k = KlientTipu(Ses());
    k.WebNameUser = QStringLiteral("???");
    TFForum* f = otevri();
    EXPECT_EQ(f->Caption(), QStringLiteral("Forum użytkowników"));
    dialogs.expectMessage(QStringLiteral("Nejprve musíte zadat jméno, které budete ve fóru používat!"))
        .expectInput(QString(), false, QStringLiteral("Zadejte jméno, které chcete používat ve fóru:"));
    f->BitBtn1->click();
    dialogs.verify();
    EXPECT_EQ(soap.count(QStringLiteral("NactiTipy")), 0);

    // The user's identifier is no nickname.
    dialogs.expectInput(QStringLiteral(" Z-77 "));
    // The entered text has spaces around the identifier, so the comparison has to trim it first.
    // The refused name is neither sent nor kept.
    f->Prejmenuj();
    dialogs.verify();
    EXPECT_EQ(soap.count(QStringLiteral("ZmenJmeno")), 0);
    EXPECT_EQ(k.WebNameUser, QStringLiteral("???"));

    k.WebNameUser = QStringLiteral("Jan K.");
    // The reply falls into pieces at each br. The expected panel text fits a, b and c as the three
    // tips sent and Rejected as the one refused, with the two h lines not counted.
    soap.reply(QStringLiteral("NactiTipy"), QStringLiteral("h<br>h<br>a<br>b<br>c<br>Rejected<br>"));
    f->BitBtn1->click();
    EXPECT_EQ(f->Panel(1), QStringLiteral("Odesláno 3 tipů. Odmítnuto 1 tipů."));
    // The row with ID 0 is the user himself. Both times are set by the sending, so his own tips do
    // not look as if they waited to be received. The tolerance of 1e-6 day is under a tenth of a
    // second.
    EXPECT_NEAR(db().scalar(QStringLiteral("SELECT Kdy FROM Uziv WHERE ID = 0")).toDouble(), now(), 1e-6);
    EXPECT_NEAR(db().scalar(QStringLiteral("SELECT KdyNacteno FROM Uziv WHERE ID = 0")).toDouble(), now(), 1e-6);
}

// A failed identity request on opening must leave a usable window with the error in the first
// panel, and a later rename must replace that error with the name.
TEST_F(ForumOknoTest, NicknameShownAndAServiceFailureReported)
{
    // Has to come before otevri, since the request is made while the window opens.
    Ses().Cache<TForumBeh>().IdentitaNactena = false;
    soap.fault(QStringLiteral("PosliJmeno"), QStringLiteral("down"));
    TFForum* f = otevri();
    EXPECT_EQ(f->Panel(0), QStringLiteral("Chyba při přístupu na Internet!"));
    // The nickname travels percent-encoded, so %20 has to become a space before it can match "Petr
    // N".
    soap.reply(QStringLiteral("PosliJmeno"), QStringLiteral("<u ID_User=\"12\" NickName=\"Petr%20N\"/>"));
    soap.reply(QStringLiteral("ZmenJmeno"), QStringLiteral("Jméno bylo změněno"));
    dialogs.expectInput(QStringLiteral("Petr N"));
    f->Prejmenuj();
    dialogs.verify();
    EXPECT_EQ(soap.count(QStringLiteral("ZmenJmeno")), 1);
    EXPECT_EQ(f->Panel(0), QStringLiteral("Petr N"));
}

TEST_F(ForumOknoTest, TipsterPageFiltersStatisticsAndIgnoring)
{
    tipujici(31, QStringLiteral("Alena"), true, now() - 5 * Hour);
    tipujici(32, QStringLiteral("Bedřich"), false, now() - 7 * Hour);
    tipujici(9, QStringLiteral("Já sám"));
    const int m = zapas(now() + 1);
    prijaty(32, m, "1", 4);
    prijaty(31, m, "2", 3);
    db().exec(QStringLiteral("UPDATE Uziv SET Usp = 80, Ceka = 1 WHERE ID IN (31, 32)"));
    // Opening the window deletes the row with the user's web id, which leaves two of the three
    // tipsters put in above.
    TFForum* f = otevri();
    // The user's own web id is no tipster of the list.
    EXPECT_EQ(count(QStringLiteral("Uziv"), QStringLiteral("ID = 9")), 0);
    EXPECT_EQ(f->M->recordCount(), 2);
    EXPECT_EQ(f->M->headerText(0), QStringLiteral("Imię"));
    EXPECT_EQ(f->MJa->item(0, 0)->text(), JmenoMychTipu);
    EXPECT_EQ(f->Panel(2), QStringLiteral("2 uživatelů, 2 tipů"));
    // displayText takes the column first and then the row, with rows counted from 1. Alena is row
    // 1 and a favourite, Bedřich is row 2 and is not.
    EXPECT_EQ(f->M->displayText(1, 1), QStringLiteral("Tak"));
    EXPECT_EQ(f->M->displayText(1, 2), QStringLiteral("-"));

    f->CBVyberUsers->setCurrentIndex(2);
    EXPECT_EQ(f->M->recordCount(), 1);
    EXPECT_EQ(f->M->displayText(0, 1), QStringLiteral("Alena"));
    // The panel counts follow the filter: Alena alone has one of the two tips.
    EXPECT_EQ(f->Panel(2), QStringLiteral("1 uživatelů, 1 tipů"));
    f->CBVyberUsers->setCurrentIndex(0);

    // Nobody is ignored yet, so the list is empty. Ticking the favourites must untick this box, as
    // the two filters exclude each other; if both held, Alena would not show up.
    f->CBIgnorovani->setChecked(true);
    EXPECT_EQ(f->M->recordCount(), 0);
    f->CBSledovani->setChecked(true);
    EXPECT_FALSE(f->CBIgnorovani->isChecked());
    EXPECT_EQ(f->M->recordCount(), 1);
    f->CBSledovani->setChecked(false);

    // Success at least 70.
    db().exec(QStringLiteral("UPDATE Uziv SET Usp = 60 WHERE ID = 32"));
    // Ticking the box reads the rows again, so the update made directly in the database counts:
    // Bedřich's 60 falls below 70 and Alena's 80 stays.
    f->CBUspesnost->setChecked(true);
    EXPECT_EQ(f->M->recordCount(), 1);
    EXPECT_EQ(f->M->displayText(8, 1), QStringLiteral("80 %"));
    f->CBUspesnost->setChecked(false);

    // Bedřich ignored: his received tips go at once.
    ASSERT_TRUE(f->M->setCurrentRecord(1));
    // Record numbers start at 0, unlike the rows of displayText, so record 1 is Bedřich. The edit
    // has to reach the database at once, because the checks below read the tables and not the
    // grid.
    ASSERT_TRUE(f->M->setCellText(2, 1, QStringLiteral("Tak")));
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("U = 32")), 0);
    EXPECT_EQ(count(QStringLiteral("UserT"), QStringLiteral("U = 31")), 1);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Ignor FROM Uziv WHERE ID = 32")).toBool());
    f->grab().save(TestPicture(QStringLiteral("h89-forum-tipujici.png")));
}

// Five own tips on four matches, each with a different reason to be shown or left out. The list of
// all tips holds only two: the sent one and the one still to go. The tip with bet 0, the one
// marked not to be sent and the one on a match already begun are missing.
TEST_F(ForumOknoTest, TipsToSend)
{
    const int vysle = zapas(now() + 1);
    const int neposlat = zapas(now() + 2);
    // At 0.7 of a day ahead it sorts before vysle, but the expected lines give both the same date,
    // so the two moments must fall on one day.
    const int odeslany = zapas(now() + 0.7);
    const int zacal = zapas(now() - 2 * Hour);
    master(3, 700, season);
    // Odds of 1.0 are no real price, so the line of this match shows none, while the 1.9 of the
    // other appears in brackets.
    addOdds(vysle, kancl, 1, now() - 1, odds(1.0, 3.2, 4.0));
    addOdds(odeslany, kancl, 1, now() - 1, odds(1.9, 3.2, 4.0));
    // An own tip: U is 0 and template 1 is the one SetUp chose as TipTemplate. The last argument
    // is the strength, so 4 shows as <+1> and 1 as <-2>.
    auto vlastni = [&](int m, const char* tip, int sazka, bool neodeslat, bool odeslano, int hodn) {
        put(db(), "UserT", {{"U", 0}, {"Sablona", 1}, {"Zapas", m}, {"Sazka", sazka}, {"Tip", QString::fromLatin1(tip)},
                            {"Hodn", hodn}, {"NeOdeslat", neodeslat}, {"Odeslano", odeslano}, {"Dat", std::floor(now()) + 1},
                            {"D", home}, {"H", away}});
    };
    vlastni(vysle, "1", 1, false, false, 4);
    vlastni(vysle, "1", 0, false, false, 4);
    vlastni(neposlat, "2", 1, true, false, 1);
    vlastni(odeslany, "1", 1, false, true, 3);
    vlastni(zacal, "1", 1, false, false, 3);
    TFForum* f = otevri();
    f->TPVsechny->setChecked(true);
    f->PPage->setCurrentWidget(f->PKOdeslani);
    const QDate d1 = ztext::dateFromDayNumber(now() + 1);
    const QString den = QStringLiteral("(%1.%2.) ").arg(d1.day()).arg(d1.month());
    const QString k19 = ztext::formatFloat(QStringLiteral("0.00"), 1.9);
    EXPECT_EQ(radky(f->SKOdeslani), QStringList({QStringLiteral("Liga"),
                                                  QStringLiteral("  ") + den + QStringLiteral("Domácí - Hosté ... 1 (") + k19 + QLatin1Char(')'),
                                                  QStringLiteral("  ") + den + QStringLiteral("Domácí - Hosté ... 1 <+1>")}));
    f->SKOdeslani->expandAll();
    f->grab().save(TestPicture(QStringLiteral("h89-forum-kodeslani.png")));
    f->TPOdeslane->setChecked(true);
    // Two lines are the competition and one match. The same count comes back for each of the
    // narrower filters, so the texts and the click below tell which match it is.
    EXPECT_EQ(radky(f->SKOdeslani).size(), 2);
    f->TPNeodesila->setChecked(true);
    const QStringList neodesila = radky(f->SKOdeslani);
    ASSERT_EQ(neodesila.size(), 2);
    EXPECT_TRUE(neodesila[1].endsWith(QStringLiteral("Domácí - Hosté ... 2 <-2>"))) << neodesila[1].toStdString();
    EXPECT_TRUE(f->Neodesilat());
    f->TPNeodeslane->setChecked(true);
    EXPECT_EQ(radky(f->SKOdeslani).size(), 2);

    // A click opens the user-tip window on the tip; it keeps the item in step.
    QTreeWidgetItem* it = f->SKOdeslani->topLevelItem(0)->child(0);
    // The current item is set before the click because PrepisVybranou and SmazVybranou later work
    // on the selected tip.
    f->SKOdeslani->setCurrentItem(it);
    f->SKOdeslaniClick(it);
    TFZapisTipu* w = OknoZapisuTipu(false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Zapas, vysle);
    EXPECT_EQ(f->VybranyZapas(), vysle);
    f->PrepisVybranou(QStringLiteral("nový"));
    EXPECT_EQ(it->text(0), QStringLiteral("nový"));
    // It was the only tip under its competition, so the competition's node must go with it.
    f->SmazVybranou();
    EXPECT_EQ(f->SKOdeslani->topLevelItemCount(), 0);
}

// The counts come from pocty and the names from prijaty. The two past matches stay hidden until
// older matches are asked for, and the filters are each switched back before the next is tried, so
// every step starts from the full tree.
TEST_F(ForumOknoTest, ReceivedTipsTree)
{
    const int druha = addSeason(addSport(QStringLiteral("Hokej")), QStringLiteral("Extraliga"));
    const int zitra = zapas(now() + 1);
    const int pozitri = zapas(now() + 2, druha);
    const int vcera = zapas(now() - 1);
    const int penalty = zapas(now() - 1.1);
    odehraj(vcera, 3, 2, 0x08 | 1);
    odehraj(penalty, 1, 1, 0x10 | 4);
    tipujici(31, QStringLiteral("Karel"), true);
    tipujici(32, QStringLiteral("adam"));
    tipujici(33, QStringLiteral("Zdeněk"));
    pocty(season, zitra, now() + 1, {3, 1, 0, 0, 1, 0});
    pocty(druha, pozitri, now() + 2, {1, 0, 1, 0, 0, 0});
    pocty(season, vcera, now() - 1, {1, 0, 1, 1, 0, 0});
    pocty(season, penalty, now() - 1.1, {1, 0, 0, 0, 0, 0});
    prijaty(31, zitra, "1", 5, QStringLiteral("jistota"));
    prijaty(32, zitra, "1", 2);
    prijaty(33, zitra, "2", 3);
    prijaty(32, pozitri, "1", 4);
    prijaty(33, vcera, "0", 4);
    TFForum* f = otevri();
    f->PPage->setCurrentWidget(f->PPrijate);
    // The first fill lists every competition and tipster before filtering.
    EXPECT_EQ(f->CBSouteze->count(), 3);
    // Three tipsters plus the two fixed entries for favourites and for all. The names sort without
    // regard to case, otherwise "adam" would come after "Zdeněk".
    EXPECT_EQ(f->CBUser->count(), 5);
    EXPECT_EQ(f->CBUser->itemText(0), QStringLiteral(" - Oblíbení -"));
    EXPECT_EQ(f->CBUser->itemText(1), QStringLiteral("- Všichni -"));
    EXPECT_EQ(f->CBUser->itemText(2), QStringLiteral("adam"));
    const QDate d1 = ztext::dateFromDayNumber(now() + 1), d2 = ztext::dateFromDayNumber(now() + 2);
    auto den = [](const QDate& d) { return QStringLiteral("(%1.%2.) ").arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')); };
    // Percentages are shares of the match's web counts: 3 of 5 is 60 %, 1 of 5 is 20 %. Outcomes
    // run 0, 1, 2, 10 and not by popularity. Extraliga stands first although its match is a day
    // later. Outcome 10 has a count but no received tip, so it has no names below it.
    EXPECT_EQ(radky(f->SPrijate),
              QStringList({QStringLiteral("Extraliga"),
                           QStringLiteral("  ") + den(d2) + QStringLiteral("Domácí - Hosté ... 2 tipů"),
                           QStringLiteral("     0 - Remíza (1 ... 50%)"),
                           QStringLiteral("     1 - Domácí (1 ... 50%)"),
                           QStringLiteral("      adam ... <+1>"),
                           QStringLiteral("Liga"),
                           QStringLiteral("  ") + den(d1) + QStringLiteral("Domácí - Hosté ... 5 tipů"),
                           QStringLiteral("     1 - Domácí (3 ... 60%)"),
                           QStringLiteral("      adam ... <-1>"),
                           QStringLiteral("      Karel ... <+2>  \"jistota\""),
                           QStringLiteral("     2 - Hosté (1 ... 20%)"),
                           QStringLiteral("      Zdeněk"),
                           QStringLiteral("    10 - Domácí nebo Remíza (1 ... 20%)")}));
    QTreeWidgetItem* karel = najdi(f->SPrijate, QStringLiteral("Karel"));
    // The item's number tells what it is: a tipster holds his ID with a minus sign, a match its
    // code, an outcome the code of the tip.
    EXPECT_EQ(karel->data(0, Qt::UserRole).toInt(), -31);
    EXPECT_TRUE(karel->font(0).bold());
    EXPECT_EQ(karel->toolTip(0), QStringLiteral("Karel: \"jistota\""));

    // Older matches: extra time and penalties, outcomes that came true.
    f->CBOdKdy->setDate(ztext::dateFromDayNumber(now() - 2));
    // The date is set first and takes effect with this box; two days back covers both played
    // matches.
    f->CBIStarsi->setChecked(true);
    QTreeWidgetItem* poProdl = najdi(f->SPrijate, den(ztext::dateFromDayNumber(now() - 1)) + QStringLiteral("Domácí - Hosté ... 3"));
    ASSERT_NE(poProdl, nullptr);
    EXPECT_TRUE(poProdl->text(0).endsWith(QStringLiteral("  3:2P"))) << poProdl->text(0).toStdString();
    QStringList vyslo;
    // Only the direct children are outcomes; the tipsters below them have negative numbers too. A
    // match decided in extra time counts as a draw, so of the tips 1, 0 and 02 the last two came
    // true. They hold -100 and -20, since a plain 0 could not carry a minus sign.
    for (int i = 0; i < poProdl->childCount(); ++i)
        if (poProdl->child(i)->data(0, Qt::UserRole).toInt() < 0)
            vyslo << QString::number(-poProdl->child(i)->data(0, Qt::UserRole).toInt());
    vyslo.sort();
    EXPECT_EQ(vyslo, QStringList({QStringLiteral("100"), QStringLiteral("20")}));
    QTreeWidgetItem* naPenalty = najdi(f->SPrijate, den(ztext::dateFromDayNumber(now() - 1.1)) + QStringLiteral("Domácí - Hosté ... 1"));
    ASSERT_NE(naPenalty, nullptr);
    EXPECT_TRUE(naPenalty->text(0).endsWith(QStringLiteral("  1:1NP"))) << naPenalty->text(0).toStdString();
    // 1:1 with penalties is a draw as well, so the only tip, 1, did not come true and its number
    // stays positive.
    EXPECT_GT(naPenalty->child(0)->data(0, Qt::UserRole).toInt(), 0);
    f->CBIStarsi->setChecked(false);

    // Only tips of strength 4 or 5: counts stay.
    f->VyssiOdhad->setChecked(true);
    // Adam's tip has strength 2 and goes, Karel's has 5 and stays. The outcome still says 3 and 60
    // %, because it is computed from the web counts.
    EXPECT_EQ(najdi(f->SPrijate, QStringLiteral("adam ... <-1>")), nullptr);
    EXPECT_NE(najdi(f->SPrijate, QStringLiteral("Karel")), nullptr);
    EXPECT_NE(najdi(f->SPrijate, QStringLiteral(" 1 - Domácí (3 ... 60%)")), nullptr);
    f->VyssiOdhad->setChecked(false);

    // Only favourites with a name: the other competition goes.
    f->CBUser->setCurrentIndex(0);
    f->JenSeJmeny->setChecked(true);
    // Karel is the only favourite and has a tip in Liga alone. Extraliga has just adam's tip.
    EXPECT_EQ(f->SPrijate->topLevelItemCount(), 1);
    EXPECT_EQ(f->SPrijate->topLevelItem(0)->text(0), QStringLiteral("Liga"));
    f->JenSeJmeny->setChecked(false);
    f->CBUser->setCurrentIndex(1);

    // Up to today: no match of tomorrow.
    f->DoKdy->setDate(ztext::dateFromDayNumber(now()));
    // Works only because older matches were switched off above; otherwise those of yesterday would
    // remain in the tree.
    f->CBDo->setChecked(true);
    EXPECT_EQ(f->SPrijate->topLevelItemCount(), 0);
    f->CBDo->setChecked(false);

    // One tipster: his matches only, the outcomes with his tips bold.
    f->CBUser->setCurrentIndex(f->CBUser->findText(QStringLiteral("adam")));
    EXPECT_EQ(f->SPrijate->topLevelItemCount(), 2);
    EXPECT_EQ(najdi(f->SPrijate, QStringLiteral("Karel")), nullptr);
    // The count stays 3 although only adam's name is listed. Bold type is what shows that the
    // chosen tipster is behind this outcome.
    EXPECT_TRUE(najdi(f->SPrijate, QStringLiteral(" 1 - Domácí (3"))->font(0).bold());
    f->CBUser->setCurrentIndex(1);
    f->SPrijate->expandAll();
    f->grab().save(TestPicture(QStringLiteral("h89-forum-prijate.png")));
}

// Takes one received outcome through three commands: making it an own tip, putting it on a ticket,
// and fetching the competition's tips again.
TEST_F(ForumOknoTest, OwnTipTicketAndCompetitionUpdate)
{
    const int zitra = zapas(now() + 1);
    // The codes 801 and 802 are the ones in the service reply further down; without these rows its
    // teams could not be matched to local ones.
    master(2, 801, home);
    master(2, 802, away);
    master(3, 700, season);
    pocty(season, zitra, now() + 1, {0, 2, 0, 0, 1, 0});
    tipujici(31, QStringLiteral("Karel"));
    prijaty(31, zitra, "10", 4);
    RegisterFormFactory(SeznamTiketuFormNumber, [] { return forumTikety = new ForumFakeTikety; });
    TFForum* f = otevri();
    f->PPage->setCurrentWidget(f->PPrijate);
    QTreeWidgetItem* desetka = najdi(f->SPrijate, QStringLiteral("10 - Domácí nebo Remíza"));
    ASSERT_NE(desetka, nullptr);
    EXPECT_EQ(desetka->data(0, Qt::UserRole).toInt(), 10);
    // The commands take match and tip from the selected item: its number 10 gives the tip, the
    // parent gives the match.
    f->SPrijate->setCurrentItem(desetka);
    f->BitBtn3->click();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Tip FROM UserT WHERE U = 0 AND Zapas = ? AND Sazka = 1"), {zitra}).toString(),
              QStringLiteral("10"));
    TFZapisTipu* w = OknoZapisuTipu(false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Zapas, zitra);

    // Checked first because click on a disabled button does nothing, and the failure would show
    // only as an empty ticket list.
    ASSERT_TRUE(f->BTiket->isEnabled());
    f->BTiket->click();
    ASSERT_NE(forumTikety, nullptr);
    // The fields are competition, teams, tip code, odds, match, the two team codes and type. The
    // odds are 0 because this test stores none for the match.
    EXPECT_EQ(forumTikety->volani,
              QStringList({QStringLiteral("%1|Domácí|Hosté|%2|0|%3|%4|%5|1").arg(season).arg(BasicTipCode(u"10")).arg(zitra).arg(home).arg(away)}));
    EXPECT_NEAR(forumTikety->datum, now() + 1, 1e-6);

    // "Update" of the competition asks for each of its matches anew.
    soap.reply(QStringLiteral("KolikTipu"), QStringLiteral("9"));
    // The reply moves Karel from tip 10 with strength 4 to tip 2 with strength 5. Finding "Karel
    // ... <+2>" afterwards therefore proves that the new tip was stored and the tree filled from
    // it.
    soap.reply(QStringLiteral("TipyKZapasu"), QStringLiteral("<match home_team=\"801\" away_team=\"802\">"
                                                             "<bet id_bet=\"1\" user_ID=\"31\" name=\"Karel\" tip=\"2\" com=\"\" sila=\"5\"/>"));
    QTreeWidgetItem* liga = f->SPrijate->topLevelItem(0);
    // What a double click does depends on its distance from the right edge: 20 pixels from it on a
    // competition hits "update". The item is looked up anew for the second click, as the update
    // has changed the tree.
    f->SPrijateDblClick(liga, QPoint(f->SPrijate->viewport()->width() - 20, 5));
    EXPECT_EQ(soap.count(QStringLiteral("TipyKZapasu")), 1);
    EXPECT_NE(najdi(f->SPrijate, QStringLiteral("Karel ... <+2>")), nullptr);
    // Away from the right edge nothing is fetched.
    f->SPrijateDblClick(f->SPrijate->topLevelItem(0), QPoint(10, 5));
    EXPECT_EQ(soap.count(QStringLiteral("TipyKZapasu")), 1);
}

TEST_F(ForumOknoTest, WebTipsWindowShowsATipster)
{
    tipujici(31, QStringLiteral("Karel"), true);
    const int zitra = zapas(now() + 1);
    pocty(season, zitra, now() + 1, {1, 0, 0, 0, 0, 0});
    prijaty(31, zitra, "1", 4);
    TFForum* f = otevri();
    // Added after the window was filled, so the forum does not know him yet. UkazTipujiciho has to
    // load the lists again before it can select him.
    tipujici(34, QStringLiteral("Nový"));
    f->UkazTipujiciho(34);
    EXPECT_EQ(f->CBUser->currentText(), QStringLiteral("Nový"));
    EXPECT_TRUE(f->JenSeJmeny->isChecked());
    EXPECT_EQ(f->PPage->currentWidget(), f->PUsers);
    EXPECT_EQ(f->WUsr.field(QStringLiteral("Name")).asString(), QStringLiteral("Nový"));
}

// Two kinds of bad data: an edit that breaks the unique ID, and counts and tips whose match is not
// in the database.
TEST_F(ForumOknoTest, BadInputIsDroppedOrSkipped)
{
    tipujici(31, QStringLiteral("Alena"));
    tipujici(32, QStringLiteral("Bedřich"));
    const int zitra = zapas(now() + 1);
    pocty(season, zitra, now() + 1, {1, 0, 0, 0, 0, 0});
    // Counts of a match that no longer exists.
    pocty(season, 99999, now() + 1, {4, 0, 0, 0, 0, 0});
    prijaty(31, 99999, "1", 4);
    TFForum* f = otevri();
    // An edit that cannot be stored (a second row with ID 31) is dropped before a command.
    ASSERT_TRUE(f->M->setCurrentRecord(1));
    f->WUsr.edit();
    f->WUsr.field(QStringLiteral("ID")).setInt(31);
    f->BitBtn6->click();
    // The pending edit is given up rather than stored, so the row keeps ID 32 and the command can
    // go on.
    EXPECT_FALSE(f->WUsr.editing());
    EXPECT_EQ(count(QStringLiteral("Uziv"), QStringLiteral("ID = 32")), 1);
    f->PPage->setCurrentWidget(f->PPrijate);
    EXPECT_EQ(f->SPrijate->topLevelItemCount(), 1);
    // Match 99999 adds neither a line nor a competition without a name.
    EXPECT_EQ(f->SPrijate->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(f->SPrijate->topLevelItem(0)->child(0)->data(0, Qt::UserRole).toInt(), zitra);
}

namespace {

// The tipping window needs the Session's team and match buffers.
class ForumDetailTest : public ForumOknoTest {
protected:
    // The session's buffers are swapped for the fixture's own only after the base SetUp has
    // prepared the session. The old pointers are kept for TearDown.
    void SetUp() override
    {
        ForumOknoTest::SetUp();
        savedTeams_ = Ses().Teams;
        savedMatches_ = Ses().Matches;
        Ses().Teams = &tymy_;
        Ses().Matches = &zapasy_;
        RegisterTipovaniForms();
    }
    // The tipping windows are deleted while the session still points to these buffers. The old
    // pointers must then be put back, because tymy_ and zapasy_ end with the fixture and the
    // session would be left pointing to dead objects. The base comes last, as it takes down what
    // all this stands on.
    void TearDown() override
    {
        for (int n : {TipovaniFormNumber, Tipovani2FormNumber}) {
            delete ExistingForm(n);
            OdznacFormular(n);
            RegisterFormFactory(n, {});
        }
        Ses().Teams = savedTeams_;
        Ses().Matches = savedMatches_;
        ForumOknoTest::TearDown();
    }
    // Built together with the fixture object, before SetUp runs, so Ses() has to be usable by
    // then.
    TBufTymy tymy_{Ses()};
    TBufZapasy zapasy_{Ses()};
    TBufTymy* savedTeams_ = nullptr;
    TBufZapasy* savedMatches_ = nullptr;
};

}  // namespace

TEST_F(ForumDetailTest, DetailOpensTheTippingWindowOnTheMatch)
{
    tipujici(31, QStringLiteral("Karel"));
    const int zitra = zapas(now() + 1);
    pocty(season, zitra, now() + 1, {1, 0, 0, 0, 0, 0});
    prijaty(31, zitra, "1", 4);
    TFForum* f = otevri();
    f->PPage->setCurrentWidget(f->PPrijate);
    QTreeWidgetItem* z = f->SPrijate->topLevelItem(0)->child(0);
    f->SPrijateDblClick(z, QPoint(10, 5));
    // A double click near the left edge must not open the window; only one close to the right
    // edge, here 30 pixels from it, asks for the detail.
    EXPECT_EQ(ExistingForm(TipovaniFormNumber), nullptr);
    f->SPrijateDblClick(z, QPoint(f->SPrijate->viewport()->width() - 30, 5));
    auto* t = ExistingFormAs<TTipovani>(TipovaniFormNumber);
    ASSERT_NE(t, nullptr);
    // The window stands on the match (it forgets JdiNa once there).
    EXPECT_EQ(t->TabLos.field(QStringLiteral("KodZapasu")).asInt(), zitra);
    EXPECT_EQ(t->Stranky->currentWidget(), t->StrSouperi);
}

TEST_F(ForumOknoTest, ControlValuesAreKeptBetweenRuns)
{
    TFForum* f = otevri();
    f->VyssiOdhad->setChecked(true);
    f->KolikTipu->setValue(12);
    f->TPOdeslane->setChecked(true);
    f->CBVyberUsers->setCurrentIndex(3);
    f->VZisk->setValue(-15);
    f->DoKdy->setDate(QDate(2025, 4, 1));
    // The values have to be saved by the time the form is gone. Taking it off the registry makes
    // otevri build a new one, which can know them only from what was saved.
    delete f;
    OdznacFormular(ForumTipuFormNumber);
    f = otevri();
    EXPECT_TRUE(f->VyssiOdhad->isChecked());
    EXPECT_EQ(f->KolikTipu->value(), 12);
    EXPECT_TRUE(f->TPOdeslane->isChecked());
    // The restored choice must also release the other button of the group, or the tree would
    // follow the wrong filter.
    EXPECT_FALSE(f->TPVsechny->isChecked());
    EXPECT_EQ(f->CBVyberUsers->currentIndex(), 3);
    EXPECT_EQ(f->VZisk->value(), -15);
    EXPECT_EQ(f->DoKdy->date(), QDate(2025, 4, 1));
}

TEST_F(ForumOknoTest, DoubleClickInTheWebTipsWindowOpensTheForumOnTheTipster)
{
    // TearDown knows only the three forms of the fixture, so this test deletes, unregisters and
    // empties the factory of the web tips window itself at its end.
    RegisterWebTipy();
    tipujici(31, QStringLiteral("Karel"), true);
    const int zitra = zapas(now() + 1);
    pocty(season, zitra, now() + 1, {1, 0, 0, 0, 0, 0});
    prijaty(31, zitra, "1", 4);
    auto* web = EnsureFormAs<TFWebTipy>(WebTipyFormNumber);
    ASSERT_NE(web, nullptr);
    web->Zobraz(zitra);
    // In this window the outcomes are on the top level and the tipsters right below them.
    QTreeWidgetItem* karel = web->SPrijate->topLevelItem(0)->child(0);
    ASSERT_NE(karel, nullptr);
    web->SPrijateDblClick(karel);
    // Asks only for an existing form. EnsureFormAs would create the forum and hide a double click
    // that opened nothing.
    auto* f = ExistingFormAs<TFForum>(ForumTipuFormNumber);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->CBUser->currentText(), QStringLiteral("Karel"));
    EXPECT_TRUE(f->JenSeJmeny->isChecked());
    delete web;
    OdznacFormular(WebTipyFormNumber);
    RegisterFormFactory(WebTipyFormNumber, {});
}

TEST_F(ForumOknoTest, ReceivingCountsAndTipsOfTipsters)
{
    tipujici(31, QStringLiteral("Karel"), true, now() - Hour);
    tipujici(32, QStringLiteral("adam"), false, now() - 2 * Hour);
    tipujici(33, QStringLiteral("Zdeněk"), true, now() - 3 * Hour);
    // Received just now, later than his newest tips three hours ago, so Zdeněk has nothing
    // waiting. The other two have no time of receiving.
    db().exec(QStringLiteral("UPDATE Uziv SET KdyNacteno = ? WHERE ID = 33"), {now()});
    TFForum* f = otevri();
    EXPECT_EQ(f->M->displayText(5, 1), QStringLiteral("Tak"));   // adam has tips not yet received
    EXPECT_EQ(f->M->displayText(5, 3), QString());               // Zdeněk is up to date
    soap.reply(QStringLiteral("Uzivatele"), QString());
    soap.reply(QStringLiteral("KolikTipu"), QStringLiteral("5"));
    soap.reply(QStringLiteral("VsechnyTipy"), QString());
    f->BitBtn2->click();
    EXPECT_EQ(f->Panel(1), QStringLiteral("Žádné nové tipy."));
    EXPECT_EQ(soap.count(QStringLiteral("VsechnyTipy")), 1);

    // Registered once, this reply serves all the later TipyKZapasu calls. It carries no bets, so
    // each fetch ends with no new tips but still marks the tipster as up to date.
    soap.reply(QStringLiteral("TipyKZapasu"), QStringLiteral("<match Name=\"Karel\">"));
    f->BitBtn4->click();
    ASSERT_EQ(soap.count(QStringLiteral("TipyKZapasu")), 1);
    // A single request, for Karel: he is the favourite with tips waiting. Zdeněk is a favourite
    // but up to date, and adam is not one.
    EXPECT_EQ(soap.calls().last().param(QStringLiteral("IDuser")), QStringLiteral("31"));
    EXPECT_EQ(f->Panel(1), QStringLiteral("Žádné nové tipy."));

    // All: the counts first, then every tipster not up to date (Karel is now).
    f->BVsi->click();
    // The second VsechnyTipy call is the new round of counts; the first came from BitBtn2. Only
    // adam is left to fetch.
    EXPECT_EQ(soap.count(QStringLiteral("VsechnyTipy")), 2);
    ASSERT_EQ(soap.count(QStringLiteral("TipyKZapasu")), 2);
    EXPECT_EQ(soap.calls().last().param(QStringLiteral("IDuser")), QStringLiteral("32"));

    // The row's "update" cell receives one tipster.
    f->MUpdateClick(2);
    // Counted from 0, row 2 is Zdeněk. He is up to date, yet the cell fetches him anyway, and the
    // panel gives a count of 0 instead of the message about no new tips.
    ASSERT_EQ(soap.count(QStringLiteral("TipyKZapasu")), 3);
    EXPECT_EQ(soap.calls().last().param(QStringLiteral("IDuser")), QStringLiteral("33"));
    EXPECT_EQ(f->Panel(1), QStringLiteral("Přijato 0 tipů."));
}
