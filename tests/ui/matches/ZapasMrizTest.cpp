// The match entry's team, pairing and part restrictions, bookmaker links of the odds cells,
// the ticket on a double click, the odds windows, gradients and alignment, spin buttons and
// the place number.
#include "ZapasFixture.h"

#include "ui/FormRegistry.h"
#include "ui/odds/OddsWindows.h"
#include "domain/odds/OdkazyKancelari.h"
#include "store/PackedFields.h"
#include "store/RoundTexts.h"
#include "ui/matches/HledejZ.h"
#include "ui/matches/NajitZ.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/DataGrid.h"
#include "store/Nastaveni.h"
#include "ui/tips/Tip.h"
#include "store/Session.h"
#include "ui/tickets/TicketWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

// A ticket window that records what it was given.
class FakeTikety : public QWidget, public TSeznamTiketuOkno {
public:
    // The interface demands this method, but no test looks at its effect, so the call is ignored.
    void NastavBDnes(bool) override {}
    // Turns each call into one line of text, so a test can compare a whole hand-over at once. The
    // unnamed parameters are left out of the record. Each arg fills the lowest marker still open,
    // so the order of the calls has to follow the numbers in the pattern.
    void PridejZapasT(double Datum, double, int Soutez, const QString& Domaci, const QString& Hoste, int Tip,
                      double Kurs, int KodZapasu, int, int, int KodTyp) override
    {
        zaznam << QStringLiteral("%1 %2 %3-%4 tip %5 kurz %6 typ %7 den %8")
                      .arg(KodZapasu)
                      .arg(Soutez)
                      .arg(Domaci, Hoste)
                      .arg(Tip)
                      .arg(Kurs)
                      .arg(KodTyp)
                      .arg(Datum);
    }
    // One entry for each match handed over, oldest first. Its size shows whether a double click
    // reached the ticket at all.
    QStringList zaznam;
};

// An odds window that records how it was opened.
class FakeKurzy : public QWidget, public TViceKursuOkno, public TJednaKancelarOkno {
public:
    // Counts the calls instead of drawing anything, so a test can tell one report from none or
    // from two.
    void VypisSestavu() override { ++vypisy; }
    // Keeps the bookmaker it was told to show; 0 means that no call came.
    void NastavJednuSazkovku(int k) override { kancelar = k; }
    int vypisy = 0;
    int kancelar = 0;
};

}  // namespace

class ZapasMrizTest : public ZapasOknoFixture {
protected:
    // The copies are taken after the base set-up and before the test body, so they hold the state
    // the next test should find.
    void SetUp() override
    {
        ZapasOknoFixture::SetUp();
        savedMain_ = Ses().Choice;
        savedSettings_ = Ses().Settings;
        savedColours_ = Ses().Colours;
    }
    void TearDown() override
    {
        // The hook set by a test refers to that test's local variables, so it must not survive the
        // test.
        OpenAtBookmaker = nullptr;
        // The stand-ins of the odds windows go with their factories: a later test opens the real ones.
        for (int n : {124, 125}) {
            // The window is looked up by its number and deleted first, and its number is released
            // after that.
            delete ExistingForm(n);
            OdznacFormular(n);
        }
        // An empty factory replaces the test's own one. Those lambdas write to local pointers of
        // the test body, which no longer exist once it has ended.
        for (int n : {SeznamTiketuFormNumber, 124, 125})
            RegisterFormFactory(n, {});
        // The session is shared by the whole test program; without these lines the chosen
        // bookmaker, the settings and the colours of one test would leak into the next.
        Ses().Choice = savedMain_;
        Ses().Settings = savedSettings_;
        Ses().Colours = savedColours_;
        ZapasOknoFixture::TearDown();
    }
    // Code of the match under the cursor, so the result depends on the last move in the data set.
    int kod() { return okno->Zapasy.field(QStringLiteral("KodZapasu")).asInt(); }
    // Walks through the filtered rows in their order and returns their codes. The cursor is left
    // at the end, which is why the tests call first or locate again before using a command that
    // works on the current match.
    QList<int> kody()
    {
        QList<int> v;
        for (okno->Zapasy.first(); !okno->Zapasy.eof(); okno->Zapasy.next())
            v << kod();
        return v;
    }

    // Session state from before the test, restored in TearDown.
    TChoice savedMain_;
    TNastaveni savedSettings_;
    TBarvy savedColours_;
};

// The four matches separate the restrictions from each other: Alfa and Beta meet twice with sides
// swapped, and Gama plays each of them once. Every command takes its teams or round from the
// current row, so the cursor is placed before each of them.
TEST_F(ZapasMrizTest, TeamAndMutualRestrictions)
{
    const int ab = addMatch(season, a, b, day(2024, 4, 1), 1, 0, 1);
    const int ba = addMatch(season, b, a, day(2024, 4, 8), -1, -1, 2);
    const int ac = addMatch(season, a, c, day(2024, 4, 15), -1, -1, 3);
    const int bc = addMatch(season, b, c, day(2024, 4, 22), -1, -1, 4);
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    w.Zapasy.locate(QStringLiteral("KodZapasu"), {ab});
    w.MVzajemne->trigger();
    EXPECT_TRUE(w.MVzajemne->isChecked());
    EXPECT_FALSE(w.MVsechny->isChecked());
    EXPECT_EQ(w.Stav[1]->text(), QStringLiteral("Zápasy: Alfa vs. Beta"));
    EXPECT_EQ(w.Stav[2]->text(), QStringLiteral("Zápasů: 2"));
    // The pairing counts in both directions: the return match ba belongs to it although the row
    // chosen was ab.
    EXPECT_EQ(kody(), (QList<int>{ab, ba}));

    w.MVsechny->trigger();
    EXPECT_EQ(w.Stav[2]->text(), QStringLiteral("Zápasů: 4"));
    w.Zapasy.locate(QStringLiteral("KodZapasu"), {ac});
    // The command takes the home team of the current row, but the filter finds that team on both
    // sides. Alfa is the visitor in ba, and the match is still listed.
    w.MDomaci->trigger();
    EXPECT_EQ(w.Stav[1]->text(), QStringLiteral("Zápasy: Alfa"));
    EXPECT_EQ(kody(), (QList<int>{ab, ba, ac}));
    w.Zapasy.locate(QStringLiteral("KodZapasu"), {ac});
    // Started while the filter for Alfa is still on. Gama's filter takes its place instead of
    // narrowing it, otherwise bc could not appear.
    w.MHoste->trigger();
    EXPECT_EQ(w.Stav[1]->text(), QStringLiteral("Zápasy: Gama"));
    EXPECT_TRUE(w.MHoste->isChecked());
    EXPECT_FALSE(w.MDomaci->isChecked());
    EXPECT_EQ(kody(), (QList<int>{ac, bc}));

    // A round restriction replaces the team's filter.
    w.Zapasy.first();
    // The first of Gama's matches is ac, played in round 3, and that row supplies the round
    // number.
    w.MJenKolo->trigger();
    EXPECT_FALSE(w.MHoste->isChecked());
    EXPECT_EQ(w.Stav[1]->text(), QStringLiteral("Zápasy z kola 3"));
    EXPECT_EQ(w.Stav[2]->text(), QStringLiteral("Zápasů: 1"));
}

// The search dialog is used twice: once closed without searching, which must leave all three
// matches listed, and once with a pair chosen. Both handlers press a button of the dialog
// themselves, so the value they return carries no answer.
TEST_F(ZapasMrizTest, FindMatchRestrictsToTheTwoTeamsMeetings)
{
    addMatch(season, a, b, day(2024, 4, 1), 1, 0, 1);
    const int cb = addMatch(season, c, b, day(2024, 4, 8), -1, -1, 2);
    const int bc = addMatch(season, b, c, day(2024, 4, 15), -1, -1, 3);
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    // Closed by "Wstecz": nothing changes.
    r.expectModal([](QWidget* d) {
        auto* n = static_cast<TNajitZapas*>(d);
        EXPECT_EQ(n->Domaci->currentIndex(), 0);
        EXPECT_EQ(n->Hoste->currentIndex(), 1);
        n->BitBtn1->click();
        return 0;
    });
    w.MNajdi->trigger();
    EXPECT_EQ(w.Stav[2]->text(), QStringLiteral("Zápasů: 3"));
    r.expectModal([](QWidget* d) {
        auto* n = static_cast<TNajitZapas*>(d);
        // The teams are picked by name in the order Gama, Beta. The status text keeps that order,
        // while the filter also finds the match with the sides swapped.
        n->Domaci->setCurrentIndex(n->Domaci->findText(QStringLiteral("Gama")));
        n->Hoste->setCurrentIndex(n->Hoste->findText(QStringLiteral("Beta")));
        n->Hledat->click();
        return 0;
    });
    w.MNajdi->trigger();
    EXPECT_TRUE(w.MVzajemne->isChecked());
    EXPECT_EQ(w.Stav[1]->text(), QStringLiteral("Zápasy: Gama vs. Beta"));
    EXPECT_EQ(kody(), (QList<int>{cb, bc}));
    r.verify();
}

// Four matches of one round differ in the part they belong to: no value, part 1, part 2 and a zero
// byte. No value and the zero byte have to count as the same thing, a match without a part.
TEST_F(ZapasMrizTest, OnlyThisPartShowsThePartOrThePartLessMatches)
{
    const int bez = addMatch(season, a, b, day(2024, 4, 1), -1, -1, 1);
    const int prvni = addMatch(season, b, c, day(2024, 4, 2), -1, -1, 1);
    const int druha = addMatch(season, c, a, day(2024, 4, 3), -1, -1, 1);
    const int nula = addMatch(season, a, c, day(2024, 4, 4), -1, -1, 1);
    put(db(), "Casti", {{"Cast", QStringLiteral("Základ")}, {"KodSouteze", season}, {"Kod", 1}});
    put(db(), "Casti", {{"Cast", QStringLiteral("Nadstavba")}, {"KodSouteze", season}, {"Kod", 2}});
    // The column holds packed bytes, so each part code is stored as a blob of one byte, not as a
    // number.
    db().exec(QStringLiteral("UPDATE Zapasy SET Casti = ? WHERE KodZapasu = ?"), {QByteArray(1, char(1)), prvni});
    db().exec(QStringLiteral("UPDATE Zapasy SET Casti = ? WHERE KodZapasu = ?"), {QByteArray(1, char(2)), druha});
    db().exec(QStringLiteral("UPDATE Zapasy SET Casti = ? WHERE KodZapasu = ?"), {QByteArray(1, char(0)), nula});
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    ASSERT_TRUE(w.Jen1Cas->isEnabled());
    // With no part selected the button asks for the matches that have none, so bez and nula are
    // expected.
    w.CBCasti->setCurrentIndex(-1);
    w.Jen1Cas->click();
    EXPECT_EQ(kody(), (QList<int>{bez, nula}));
    w.Jen1Cas->click();   // off
    EXPECT_EQ(kody().size(), 4);
    // The button is off while the part is being changed; the next click reads the newly selected
    // part.
    w.CBCasti->setCurrentIndex(w.CBCasti->findData(2));
    w.Jen1Cas->click();   // on with "Nadstavba"
    EXPECT_EQ(kody(), QList<int>{druha});
    // The round restriction keeps the part's filter.
    w.Zapasy.first();
    // All four matches are in round 1, so a count of one proves that the part's filter still
    // applies beside the round's.
    w.MJenKolo->trigger();
    EXPECT_EQ(w.Stav[2]->text(), QStringLiteral("Zápasů: 1"));
}

// Goes through the link table by bookmaker. A link is described by whether the cell is underlined,
// whether a press opens something, which opener is used with which arguments, and whether the
// following double click is cancelled. The same id is changed step by step, so the order of the
// cases matters.
TEST(OdkazyZadani, TableOfBookmakersForTheMatchEntry)
{
    TIdentifikatoryZapasu id;
    id.CisloUd = QStringLiteral("4711");
    // Event-number bookmakers: the box decides, the box's text opens.
    TOdkazZadani o = OdkazKancelareZadani(QStringLiteral("Tipsport PL"), id, QString());
    EXPECT_FALSE(o.Podtrzeni || o.Klik);
    o = OdkazKancelareZadani(QStringLiteral("STS"), id, QStringLiteral("88"));
    EXPECT_TRUE(o.Klik);
    EXPECT_EQ(o.Argumenty, QStringList{QStringLiteral("88")});
    EXPECT_FALSE(o.ZrusDvojklik);
    // The box text 88 makes the link possible here, but the argument is the event number 4711;
    // with STS above, the box text itself was passed on.
    o = OdkazKancelareZadani(QStringLiteral("Chance"), id, QStringLiteral("88"));
    EXPECT_EQ(o.Argumenty, QStringList{QStringLiteral("4711")});
    // Fortuna with a country: a CisUd row or the box links, the event number opens.
    o = OdkazKancelareZadani(QStringLiteral("Fortuna PL"), id, QString());
    EXPECT_FALSE(o.Podtrzeni);
    // The flag stands for an existing row with the event number and is enough for a link even with
    // an empty box.
    id.CisUd = true;
    o = OdkazKancelareZadani(QStringLiteral("Fortuna PL"), id, QString());
    EXPECT_TRUE(o.Klik);
    EXPECT_EQ(o.Otvirac, QStringLiteral("Fortuna"));
    EXPECT_EQ(o.Argumenty, (QStringList{QStringLiteral("PL"), QStringLiteral("4711")}));
    EXPECT_TRUE(o.ZrusDvojklik);
    // A label without a country suffix falls back to CZ, whereas "Fortuna PL" passes PL.
    EXPECT_EQ(OdkazKancelareZadani(QStringLiteral("Fortuna"), id, QString()).Argumenty.first(), QStringLiteral("CZ"));
    // Betfair: a box alone underlines but opens nothing without the row.
    id.CisUd = false;
    o = OdkazKancelareZadani(QStringLiteral("Betfair"), id, QStringLiteral("1"));
    EXPECT_TRUE(o.Podtrzeni);
    EXPECT_FALSE(o.Klik);
    // IDK bookmakers.
    id.IDK = true;
    id.ID = QStringLiteral("e1");
    id.ID1 = QStringLiteral("p/q");
    id.K1 = QStringLiteral("k");
    id.K12 = QStringLiteral("z");
    o = OdkazKancelareZadani(QStringLiteral("Bet365"), id, QString());
    // The second argument is joined from two fields, "p/q" and the addition "z". Gamebookers below
    // leaves the addition out and puts K1 in front instead.
    EXPECT_EQ(o.Argumenty, (QStringList{QStringLiteral("e1"), QStringLiteral("p/qz")}));
    EXPECT_FALSE(o.ZrusDvojklik);
    o = OdkazKancelareZadani(QStringLiteral("Gamebookers"), id, QString());
    EXPECT_EQ(o.Argumenty, (QStringList{QStringLiteral("k"), QStringLiteral("e1"), QStringLiteral("p/q")}));
    o = OdkazKancelareZadani(QStringLiteral("William Hill"), id, QString());
    // The opener's name is written without the space that the bookmaker's label has.
    EXPECT_EQ(o.Otvirac, QStringLiteral("WilliamHill"));
    EXPECT_TRUE(o.ZrusDvojklik);
    // Without the main identifier the cell is not even underlined, although the other fields are
    // still filled.
    id.ID.clear();
    EXPECT_FALSE(OdkazKancelareZadani(QStringLiteral("Unibet"), id, QString()).Podtrzeni);
    // bwin: the part of ID1 after its "/".
    id.Sazka = QStringLiteral("e1p");
    id.Bwin = QStringLiteral("p/q");
    o = OdkazKancelareZadani(QStringLiteral("bwin"), id, QString());
    EXPECT_EQ(o.Argumenty, QStringList{QStringLiteral("q")});
    // ID1 still holds "p/q", so the missing link shows that the Bwin field decides. Nothing
    // follows its slash, and an empty identifier must not give a link.
    id.Bwin = QStringLiteral("p/");
    EXPECT_FALSE(OdkazKancelareZadani(QStringLiteral("bwin"), id, QString()).Podtrzeni);
    // An unknown label never links.
    EXPECT_FALSE(OdkazKancelareZadani(QStringLiteral("Neznámá"), id, QStringLiteral("1")).Podtrzeni);
}

// Three matches with the same odds show what a link needs: a start still ahead of the fixed clock
// and an identifier. The first match has an identifier but was played the day before, the second
// has both, the third lies ahead without an identifier.
TEST_F(ZapasMrizTest, OddsCellsLinkComingMatchesAndAPressOpensThePage)
{
    ztext::FixedClock hodiny(QDateTime(QDate(2024, 4, 10), QTime(12, 0)));
    const int kancl = 7;
    Ses().Choice.TedKancl = kancl;
    Ses().Settings.Odkazy = true;
    const int hrany = addMatch(season, a, b, day(2024, 4, 9), -1, -1, 1);
    const int prijde = addMatch(season, b, c, day(2024, 4, 12), -1, -1, 2);
    const int bezId = addMatch(season, c, a, day(2024, 4, 13), -1, -1, 2);
    // All three get odds, so a missing underline cannot be blamed on an empty cell.
    for (int m : {hrany, prijde, bezId}) {
        TSkutKursy k;
        k.K1 = 1.8;
        k.K0 = 3.3;
        k.K2 = 4.5;
        put(db(), "KursZap", {{"Zapas", m}, {"Kancelar", kancl}, {"Kurs", FindOrAddOddsSet(Ses(), k, sport)},
                              {"Typ", DefaultOddsType(Ses())}, {"Kdy", day(2024, 4, 1)}});
    }
    // Identifiers with characters an address must not take as they are.
    for (int m : {hrany, prijde})
        put(db(), "IDK", {{"Zapas", m}, {"Kancelar", kancl}, {"Sazka", 1}, {"ID", QStringLiteral("a&b")},
                          {"ID1", QStringLiteral("x/y")}, {"K12", QStringLiteral("?z")}});
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    w.LKancelar->setText(QStringLiteral("Bet365"));
    w.MKursy->setChecked(true);
    // Activation brings the menu up to date with the settings and the shown odds; the links item
    // is expected to be available after it.
    w.FormActivate();
    ASSERT_TRUE(w.MOdkazy->isEnabled());
    w.MOdkazy->setChecked(true);
    // Asks the grid for the look of a cell in an odds column. Row 1 is the first match, as the
    // header takes row 0.
    auto odkaz = [&](int row) { return w.Mriz->cellLook(9, row).font.underline(); };
    EXPECT_FALSE(odkaz(1));   // started
    EXPECT_TRUE(odkaz(2));
    EXPECT_FALSE(odkaz(3));   // no identifier
    // Column 3 belongs to the same linked match but holds no odds, so it stays plain.
    EXPECT_FALSE(w.Mriz->cellLook(3, 2).font.underline());
    w.LKancelar->setText(QStringLiteral("Neznámá"));
    EXPECT_FALSE(odkaz(2));
    w.LKancelar->setText(QStringLiteral("Bet365"));

    QStringList otevreno;
    // Replaces the real opening of a page by a record, with the identifiers joined by a bar so
    // their number and order can be checked.
    OpenAtBookmaker = [&](const TOdkazSazkovky& o) { otevreno << o.Oper + QLatin1Char(' ') + o.Id.join(QLatin1Char('|')); };
    // The presses below are aimed at cell rectangles, so the grid needs a real size and has to be
    // shown first.
    w.resize(1000, 600);
    w.Show();
    w.LKancelar->setText(QStringLiteral("Bet365"));   // showing names the bookmaker from the register
    // Builds a left press a given number of pixels from the right edge of a cell and hands it
    // straight to the window's handler. The result says whether the press was taken as a link. The
    // grid counts rows from 1 and its model from 0, hence row - 1.
    auto stisk = [&](int row, int col, int odPrava, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        const QRect rect = w.Mriz->visualRect(w.Mriz->gridModel()->index(row - 1, col));
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(rect.right() - odPrava, rect.center().y()), QPointF(),
                      Qt::LeftButton, Qt::LeftButton, mod);
        return w.StiskMysi(&e);
    };
    // Three presses that must not open anything: a match already started, a press with Shift held,
    // and a cell outside the odds.
    EXPECT_FALSE(stisk(1, 9, 2));
    EXPECT_FALSE(stisk(2, 9, 2, Qt::ShiftModifier));
    EXPECT_FALSE(stisk(2, 3, 2));
    EXPECT_TRUE(stisk(2, 11, 2));
    // The press has also moved the cursor to the match whose page was opened.
    EXPECT_EQ(kod(), prijde);
    // One entry in the record confirms that the three refused presses opened nothing. The
    // characters & / ? arrive unchanged, so at this point the identifiers are still raw text.
    EXPECT_EQ(otevreno, QStringList{QStringLiteral("Bet365 a&b|x/y?z")});
    // Bet365 does not cancel the double click, in line with its ZrusDvojklik in the link table.
    EXPECT_TRUE(w.MuzuDvojklik);
    w.close();
}

// The double click has two meanings: with a visible ticket window it adds the match to the ticket,
// otherwise it asks for the result. The test also follows which tip and which odds are handed
// over.
TEST_F(ZapasMrizTest, DoubleClickPutsTheMatchOnAShownTicket)
{
    ztext::FixedClock hodiny(QDateTime(QDate(2024, 4, 10), QTime(12, 0)));
    const int kancl = 3;
    Ses().Choice.TedKancl = kancl;
    Ses().Settings.KursyVyher = true;
    const int m = addMatch(season, a, b, day(2024, 4, 12), -1, -1, 1);
    // Stores one set of odds for the match under the given type. The draw is left unset because
    // only the tips 1 and 2 are used.
    auto odkaz = [&](int typ, double k1, double k2) {
        TSkutKursy k;
        k.K1 = k1;
        k.K2 = k2;
        put(db(), "KursZap", {{"Zapas", m}, {"Kancelar", kancl}, {"Kurs", FindOrAddOddsSet(Ses(), k, sport)}, {"Typ", typ},
                              {"Kdy", day(2024, 4, 1)}});
    };
    // The home odds 0.85 at the default type are below 1 and cannot be a price, so tip 1 has to
    // take 1.6 from type 50. The away odds 3.0 are usable and stay at the default type.
    odkaz(DefaultOddsType(Ses()), 0.85, 3.0);
    odkaz(50, 1.6, 2.2);
    db().exec(QStringLiteral("UPDATE Zapasy SET Tip = '1'"));
    FakeTikety* tikety = nullptr;
    RegisterFormFactory(SeznamTiketuFormNumber, [&] { return tikety = new FakeTikety; });
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    // Without a shown ticket window the unplayed match asks for the quick entry (cancelled).
    r.expectModal(int(mrCancel)).expectModal(int(mrCancel));
    w.DvojklikMrize();
    // Creates the window without showing it. Existence alone must not redirect the double click.
    QWidget* t = EnsureForm(SeznamTiketuFormNumber);
    ASSERT_TRUE(tikety);
    w.DvojklikMrize();
    r.verify();
    EXPECT_TRUE(tikety->zaznam.isEmpty());
    t->show();
    w.DvojklikMrize();
    ASSERT_EQ(tikety->zaznam.size(), 1);
    EXPECT_EQ(tikety->zaznam[0], QStringLiteral("%1 %2 Alfa-Beta tip %3 kurz 1.6 typ 50 den %4")
                                     .arg(m)
                                     .arg(season)
                                     .arg(Tip1)
                                     .arg(day(2024, 4, 12)));
    // The user's tip goes first; a press that opened a page blocks the double click.
    w.UlozUzTip(QStringLiteral("2"));
    w.UlozZapas();
    // Sets by hand the state that a press on a link leaves behind for bookmakers that cancel the
    // double click. The record has to stay at one entry until the flag is set again.
    w.MuzuDvojklik = false;
    w.DvojklikMrize();
    EXPECT_EQ(tikety->zaznam.size(), 1);
    w.MuzuDvojklik = true;
    w.DvojklikMrize();
    ASSERT_EQ(tikety->zaznam.size(), 2);
    // Its odds at the default type are a real price: no winner odds.
    EXPECT_TRUE(tikety->zaznam[1].contains(QStringLiteral("tip %1 kurz 3 typ %2").arg(Tip2).arg(DefaultOddsType(Ses()))))
        << tikety->zaznam[1].toStdString();
    t->hide();
}

TEST_F(ZapasMrizTest, OddsWindowsOpenOnTheCurrentMatch)
{
    Ses().Choice.TedKancl = 4;
    const int m = addMatch(season, b, c, day(2024, 4, 12), -1, -1, 1);
    FakeKurzy* vse = nullptr;
    FakeKurzy* jedna = nullptr;
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    EXPECT_FALSE(w.DalsiKancl->isEnabled());
    w.OtevriViceKursu();   // no window registered: nothing
    // The factories are registered after the first attempt, so that attempt meets an empty
    // registry and must simply return.
    RegisterFormFactory(124, [&] { return vse = new FakeKurzy; });
    RegisterFormFactory(125, [&] { return jedna = new FakeKurzy; });
    w.OtevriViceKursu();
    ASSERT_TRUE(vse);
    EXPECT_EQ(vse->Zapas, m);
    EXPECT_EQ(vse->DomT, b);
    EXPECT_TRUE(vse->isVisible());
    w.OtevriJednuKancelar();
    ASSERT_TRUE(jedna);
    EXPECT_EQ(jedna->kancelar, 4);
    EXPECT_EQ(jedna->Zapas, m);
    EXPECT_EQ(jedna->DomT, b);
    // One opening asks for one report; a second call would mean that the window is filled twice.
    EXPECT_EQ(jedna->vypisy, 1);
    vse->hide();
    jedna->hide();
}

// Follows the spin buttons through their edge values: an empty score, round 0, a stage code below
// zero, and the date shared with the picker.
TEST_F(ZapasMrizTest, SpinButtonsOfDateRoundAndGoals)
{
    addMatch(season, a, b, day(2024, 4, 2), -1, -1, 1);
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    // Looks the field up at each use, so the checks read the current row after every click.
    auto pole = [&](const char* f) { return w.Zapasy.field(QLatin1String(f)); };
    // Home goals down on an empty score changes nothing; up gives 0 and played.
    w.SpinGolyD->Bottom->click();
    EXPECT_TRUE(pole("GoluDomaci").isNull());
    EXPECT_FALSE(pole("Odehrano").asBool());
    // The first step up from an empty score is 0, not 1. It fills the other side with 0 too and
    // marks the match as played, so no half-entered score remains.
    w.SpinGolyD->Top->click();
    EXPECT_EQ(pole("GoluDomaci").asInt(), 0);
    EXPECT_FALSE(pole("GoluDomaci").isNull());
    EXPECT_EQ(pole("GoluHoste").asInt(), 0);
    EXPECT_TRUE(pole("Odehrano").asBool());
    w.SpinGolyH->Top->click();
    w.SpinGolyH->Top->click();
    EXPECT_EQ(pole("GoluHoste").asInt(), 2);
    // Two steps up from 0 give 2 and one step down gives 1, the value that is later read back from
    // the database.
    w.SpinGolyH->Bottom->click();
    EXPECT_EQ(pole("GoluHoste").asInt(), 1);
    // Rounds: down from 1 gives 0 and stays; up from -2 gives 1.
    w.SpinKolo->Bottom->click();
    EXPECT_EQ(pole("Kolo").asInt(), 0);
    w.SpinKolo->Bottom->click();
    EXPECT_EQ(pole("Kolo").asInt(), 0);
    // A negative round is a stage code, not a place in the number row, so a step up leads straight
    // to round 1 instead of -1.
    pole("Kolo").setInt(-2);
    w.SpinKolo->Top->click();
    EXPECT_EQ(pole("Kolo").asInt(), 1);
    // Date: a day later, the picker follows.
    w.SpinDatum->Top->click();
    EXPECT_DOUBLE_EQ(pole("Datum").asFloat(), day(2024, 4, 3));
    EXPECT_EQ(w.datum->date(), QDate(2024, 4, 3));
    EXPECT_TRUE(w.UlozZapas());
    // Read from the table and not from the data set, which proves that the save reached the
    // database.
    EXPECT_EQ(matchValue(kod(), "GoluHoste").toInt(), 1);
    // "Zapisz datę" remembers the picker's date.
    w.datum->setDate(QDate(2024, 5, 1));
    w.MUlozDatum->trigger();
    EXPECT_DOUBLE_EQ(w.UlozeneDatum, day(2024, 5, 1));
}

// Two play-off matches differ in their stage. The place number belongs to the classification match
// alone, so its controls have to be hidden for the final.
TEST_F(ZapasMrizTest, PlaceNumberOnlyForTheClassificationStage)
{
    setSeason("PlayOff", true);
    const int finale = addMatch(season, a, b, day(2024, 4, 2), -1, -1, -1);
    const int oMisto = addMatch(season, b, c, day(2024, 4, 3), -1, -1, KoloOUmisteni);
    db().exec(QStringLiteral("UPDATE Zapasy SET PlayOff = 1"));
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    w.Zapasy.locate(QStringLiteral("KodZapasu"), {finale});
    // After the cursor is moved, the test itself calls the display of the match and then the round
    // selection, the two steps whose result it checks.
    w.ZobrazZapas();
    w.NastavVyberKola();
    // isVisibleTo asks whether the control would be seen if the window were shown, so the check
    // works without depending on the window being on screen.
    EXPECT_FALSE(w.NMisto->isVisibleTo(&w));
    w.Zapasy.locate(QStringLiteral("KodZapasu"), {oMisto});
    w.ZobrazZapas();
    w.NastavVyberKola();
    EXPECT_TRUE(w.NMisto->isVisibleTo(&w));
    EXPECT_TRUE(w.TXTOMisto->isVisibleTo(&w));
}

// Row 1 is current and has a short home name; row 2 is not current and has a very long one. One
// pair of rows therefore covers both the colours and the alignment.
TEST_F(ZapasMrizTest, GradientOfTheCurrentRowAndHomeAlignment)
{
    addMatch(season, a, b, day(2024, 4, 2), -1, -1, 1);
    const int druhy = addTeam(QStringLiteral("Velmi dlouhé jméno domácího týmu"), season);
    addMatch(season, druhy, c, day(2024, 4, 3), -1, -1, 1);
    Ses().Settings.AnoGradient = true;
    Ses().Colours.Gradient1 = 0x112233;
    Ses().Colours.Gradient2 = 0x445566;
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    w.Zapasy.first();
    // Brings the grid in line with the data set, so that row 1 counts as current when the colours
    // are asked for.
    w.Mriz->sync();
    // From here on c is a grid cell and hides the fixture's team of the same name, which the match
    // above still needed.
    GridCell c;
    w.BarvaPrechodu(1, 5, c);
    // The current row takes its own highlight colour at both ends and ignores the two colours set
    // above.
    EXPECT_EQ(c.gradientFrom, zui::colorFromVcl(0xEACAB6));
    EXPECT_EQ(c.mirrorTo, zui::colorFromVcl(0xEACAB6));
    GridCell d;
    w.BarvaPrechodu(2, 5, d);
    // The other row uses the user's colours: Gradient1 begins the mirrored half and Gradient2 ends
    // the first one.
    EXPECT_EQ(d.mirrorFrom, zui::colorFromVcl(0x112233));
    EXPECT_EQ(d.gradientTo, zui::colorFromVcl(0x445566));
    Qt::Alignment al;
    // "Alfa" is set to the right. The long name in row 2 is set to the left instead, since right
    // alignment would cut off the beginning of a text wider than its cell.
    w.ZarovnaniDomacich(1, 3, al);
    EXPECT_TRUE(al & Qt::AlignRight);
    w.ZarovnaniDomacich(2, 3, al);
    EXPECT_TRUE(al & Qt::AlignLeft);
}
