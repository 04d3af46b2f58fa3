/*
 * Exercises the season editor window without showing it: a test writes leagues, seasons, teams and
 * members into the database, opens the editor on a season code, calls its handlers or clicks its
 * buttons, and then compares controls, rows and messages. The editor reaches the rest of the
 * program through the global SousedeSoutezi callbacks, VytvorVyberSouteze and the form factories,
 * which the tests replace with lambdas and fake windows. These globals and the fakes' static
 * fields outlive a window, so the tests and their TearDown put them back. Answers to dialogs are
 * queued before the action that opens them, since that action does not return until they are
 * given.
 */
#include "domain/competitions/SeasonFixture.h"
#include "platform/text/Clock.h"
#include "ui/competitions/Nazligy.h"
#include "ui/competitions/SkupBody.h"
#include "ui/competitions/VyberSout.h"
#include "ui/competitions/ZadSoute.h"
#include "store/Seznamy.h"

#include "ui/FormRegistry.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "store/Changes.h"
#include "store/PackedFields.h"
#include "store/PointsAndSets.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/teams/TeamWindows.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "store/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QSpinBox>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The found-teams window as a test double: answers with a fixed line.
class FakeVyberTymy : public TForm, public TVyberTymyOkno {
public:
    // The window is created by the factory inside the editor's call, so a test holds no pointer to
    // it. Static fields let it set the answer beforehand and read the offered list afterwards.
    // Nothing resets them.
    static inline int Answer = -1;
    static inline bool Add = false;
    static inline QStringList Seen;
    FakeVyberTymy() { setObjectName(QStringLiteral("VyberTymy")); }
    // Notes the list that the editor filled in before showing the window, then answers. Answer is
    // a position in that list counted from 0: with "Slavia", "Slávie" on offer, 1 means "Slávie".
    void FormShow() override
    {
        Seen = NalezeneTymy;
        VybranyTym = Answer;
        Pridej = Add;
    }
};

// The competitions register as a test double: picks a fixed competition.
class FakeVyberSouteze : public TForm, public TFVyberSoutezeOkno {
public:
    // Zero stands for leaving the register without a choice, because FormShow reports Vybrano only
    // for a Pick above zero.
    static inline int Pick = 0;
    static inline int SeenLiga = 0, SeenUkaz = 0;
    // Keeps the league and the competition the editor passed in, so that a test can check them
    // after the window is gone, and answers at once with Pick.
    void FormShow() override
    {
        SeenLiga = Liga;
        SeenUkaz = Ukaz;
        Vybrano = Pick > 0;
        Sout = Pick;
    }
};

// Common ground of the tests: one football league, the groupings "Česko" and "Slovensko", and an
// editor that asks AktualniSoutez which season to stand on. Other neighbour callbacks stay empty
// unless a test sets them.
class ZadaniSoutezi : public SeasonFixture {
protected:
    // The base goes first, since the league and the groupings are added through its helpers. The
    // lambda reads `current` when it is called, not now, so open() can choose the season later.
    void SetUp() override
    {
        SeasonFixture::SetUp();
        SousedeSoutezi = {};
        SousedeSoutezi.AktualniSoutez = [this] { return current; };
        liga = addLeague(QStringLiteral("Česko"), fotbal);
        cesko = addGrouping(QStringLiteral("Česko"), fotbal);
        addGrouping(QStringLiteral("Slovensko"), fotbal);
    }
    // The window goes first, while the callbacks and the base's data still exist. The callbacks
    // must then be emptied, because AktualniSoutez holds a pointer to this fixture and would
    // outlive it.
    void TearDown() override
    {
        okno.reset();
        SousedeSoutezi = {};
        VytvorVyberSouteze = nullptr;
        // An empty factory replaces the fake one, so a later test that expects BNajdi disabled
        // does not find a window left by an earlier test.
        RegisterFormFactory(VyberTymyFormNumber, {});
        SeasonFixture::TearDown();
    }
    // Adds a season of the fixture's league with competition code 5, which tests later compare
    // against. Sport 0 means football; another sport changes the season's sport but not its
    // league, which remains the football one.
    int season(const QString& name, int year, int sport = 0)
    {
        const int kod = addSeason(sport ? sport : fotbal, name, year, liga);
        setSeason(kod, "Sout", 5);
        setSeason(kod, "Nezobrazit", false);
        return kod;
    }
    // `current` is set before the window is built, because the editor learns its season through
    // the callback. The years 2000 to 2030 are set by hand since a new window starts with both at
    // the program's year, which would hide most test seasons. The reference is good until the next
    // open() or TearDown, as `okno` owns the window.
    TZadaniSoutezi& open(int kod)
    {
        current = kod;
        okno = std::make_unique<TZadaniSoutezi>();
        okno->OdRoku->setValue(2000);
        okno->DoRoku->setValue(2030);
        okno->Pravidla.Nemenit = false;
        okno->PrejdiNaSoutez();
        return *okno;
    }
    // Reads the first column as the grid shows it, in grid order. Records count from 0 while grid
    // rows have the header above them, so gridRowOf turns record 0 into row 1.
    QStringList seasonNames()
    {
        QStringList r;
        DataGrid* g = okno->GSout;
        for (int i = 0; i < g->recordCount(); ++i)
            r << g->rawText(0, g->gridRowOf(i));
        return r;
    }
    // Takes the list line by line, so for a seeded sport the result would include empty places and
    // separators, not just team names.
    QStringList teamLines()
    {
        QStringList r;
        for (int i = 0; i < okno->TymyVSout->count(); ++i)
            r << okno->TymyVSout->item(i)->text();
        return r;
    }

    // Code of the season that AktualniSoutez reports; 0 means that there is none.
    int current = 0;
    int liga = 0, cesko = 0;
    // Owned here rather than by a test, so that the window is destroyed in TearDown even when an
    // ASSERT leaves the test early.
    std::unique_ptr<TZadaniSoutezi> okno;
};

// The editor has to fill itself without a show event. For the same reason visibility is asked with
// isVisibleTo(&w): isVisible() is false for a child of a window that has not been shown.
TEST_F(ZadaniSoutezi, WorksCreatedAndNeverShown)
{
    const int kod = season(QStringLiteral("Extraliga 2019"), 2019);
    season(QStringLiteral("Pohár 2019"), 2019);
    const int sparta = addTeam(QStringLiteral("Sparta"), kod, cesko);
    addTeam(QStringLiteral("Baník"), kod, cesko);
    // A member of the grouping that is not a team of the season, so the two lists below must
    // differ: three members in DBGSesk, two teams in TymyVSout.
    addMember(QStringLiteral("Zlín"), cesko);

    TZadaniSoutezi& w = open(kod);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Rozgrywki / sezony"));
    EXPECT_EQ(w.objectName(), QStringLiteral("ZadaniSoutezi"));
    EXPECT_EQ(w.CBSporty->currentText(), QStringLiteral("Kopaná zkušební"));
    EXPECT_EQ(w.KodSouteze(), kod);
    EXPECT_EQ(seasonNames(), (QStringList{QStringLiteral("Extraliga 2019"), QStringLiteral("Pohár 2019")}));
    EXPECT_EQ(w.LLiga->text(), QStringLiteral("Liga: Česko"));
    EXPECT_EQ(w.Seskupeni->currentText(), QStringLiteral("Česko"));
    // Sparta was added before Baník, so this order shows that the lines are sorted by name and not
    // by insertion.
    EXPECT_EQ(teamLines(), (QStringList{QStringLiteral("Baník"), QStringLiteral("Sparta")}));
    EXPECT_EQ(w.LPocet->text(), QStringLiteral("(2)"));
    EXPECT_EQ(w.DBGSesk->recordCount(), 3);
    EXPECT_EQ(w.BBody->text(), QStringLiteral("Body"));
    EXPECT_FALSE(w.KHracu->isVisibleTo(&w));
    // The members that are teams of the season are marked.
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("JeVSoutezi = 1")), 2);
    // The session's navigator must follow the editor, not just the editor's own KodSouteze().
    EXPECT_EQ(session().Navigator.AktualniSoutezSoutezi(), kod);
    // Groups made now belong to the editor's season.
    (void)sparta;

    // Every named control is there.
    for (const char* name : {"CBSporty", "OdRoku", "DoRoku", "GSout", "BPridat", "BSmazat", "BParametry", "BBody",
                             "LLiga", "LSout", "DBNazev", "DBSchovat", "Seskupeni", "BSeskupeni", "DBGSesk",
                             "TymyVSout", "LPocet", "BPridej", "BPridejVse", "BOdeber", "BOdeberVse", "BNovy",
                             "KHracu", "BRozmer", "NajTym", "BNajdi", "BMinula", "BSkupiny", "CBSkupiny",
                             "TymySkupiny", "BSkupBody"})
        EXPECT_TRUE(w.findChild<QWidget*>(QLatin1String(name))) << name;
    // Commands whose windows are not registered stay disabled.
    EXPECT_FALSE(w.BParametry->isEnabled());
    // No factory is registered in this test for the found-teams window; the test of the team
    // search registers one before opening and expects the button enabled.
    EXPECT_FALSE(w.BNajdi->isEnabled());

    w.resize(900, 700);
    // Pictures for a person to look at, only into a folder the environment names.
    if (const QString slozka = TestPicturesAsked(); !slozka.isEmpty())
        w.grab().save(slozka + QStringLiteral("/zadanisoutezi.png"));
}

// The span of years starts at the program's year, not the system's.
TEST_F(ZadaniSoutezi, YearsStartAtTheProgramsYear)
{
    // The clock must be in place before the window is constructed, as the constructor sets the
    // years. The window is built directly because open() would overwrite them with 2000 and 2030.
    ztext::FixedClock hodiny(QDateTime(QDate(2011, 5, 6), QTime(10, 0)));
    TZadaniSoutezi w;
    EXPECT_EQ(w.OdRoku->value(), 2011);
    EXPECT_EQ(w.DoRoku->value(), 2011);
}

// Sport 999 is not in the combo. QComboBox::findData gives -1 for such a code, and index -1 would
// leave the editor with no sport chosen, so index 0 is required instead.
TEST_F(ZadaniSoutezi, SeasonOfADeletedSportSelectsTheFirstSport)
{
    const int kod = season(QStringLiteral("Liga 2019"), 2019, 999);
    TZadaniSoutezi& w = open(kod);
    EXPECT_EQ(w.CBSporty->currentIndex(), 0);
}

// The two years hold each other in order. With the upper year at 2013, entering 2015 as the lower
// one pulls it back to 2013, and the range 2013 to 2013 leaves a single season.
TEST_F(ZadaniSoutezi, YearsAreABoundRange)
{
    int kod = 0;
    for (int y : {2012, 2013, 2016})
        kod = season(QStringLiteral("Liga %1").arg(y), y);
    TZadaniSoutezi& w = open(kod);
    w.DoRoku->setValue(2013);
    // Leaving the spin edit filters again when its change flag is set, so the test sets the flag
    // before calling the exit handler itself.
    w.ZmenaDo = true;
    w.DoRokuExit();
    w.OdRoku->setValue(2015);
    w.ZmenaOd = true;
    w.OdRokuExit();
    EXPECT_EQ(w.OdRoku->value(), 2013);
    EXPECT_EQ(seasonNames(), QStringList{QStringLiteral("Liga 2013")});
    // Only an edited spin edit limits again.
    w.OdRoku->blockSignals(true);
    // With signals blocked the value changes without the window hearing of it, so ZmenaOd stays as
    // the previous exit left it. The field says 2012, yet the exit must not bring "Liga 2012" into
    // the list.
    w.OdRoku->setValue(2012);
    w.OdRoku->blockSignals(false);
    w.OdRokuExit();
    EXPECT_EQ(seasonNames(), QStringList{QStringLiteral("Liga 2013")});
    // Shows the seasons of 2012, 2013 and 2016 again, whatever range was set before.
    w.MVseClick();
    EXPECT_EQ(seasonNames().size(), 3);
}

// Typed characters gather in SoutBuffer, and the grid goes to the nearest name after each key.
TEST_F(ZadaniSoutezi, IncrementalSearchInTheSeasons)
{
    int kod = 0;
    for (const char* n : {"Extraliga", "Liga A", "Liga B", "Pohár"})
        kod = season(QString::fromUtf8(n), 2019);
    TZadaniSoutezi& w = open(kod);
    // No name begins with "Lih". It would sort after "Liga B" and before "Pohár", and the search
    // is expected to rest on "Liga B".
    for (QChar c : QStringLiteral("Lih"))
        w.GSoutKey(0, Qt::NoModifier, QString(c));
    EXPECT_EQ(w.Souteze.field("Nazev").asString(), QStringLiteral("Liga B"));
    // Backspace shortens the prefix from "Lih" to "Li". The next call adds several characters at
    // once, giving "Liga A", which matches a name exactly.
    w.GSoutKey(Qt::Key_Backspace, Qt::NoModifier, QString());
    w.GSoutKey(0, Qt::NoModifier, QStringLiteral("ga A"));
    EXPECT_EQ(w.Souteze.field("Nazev").asString(), QStringLiteral("Liga A"));
    // Both the data set and the grid must have moved: "Liga A" is record 1, counted from 0 after
    // "Extraliga".
    EXPECT_EQ(w.GSout->currentRecord(), 1);
    // A navigation key clears the prefix.
    w.GSoutKey(Qt::Key_Down, Qt::NoModifier, QString());
    EXPECT_TRUE(w.SoutBuffer.isEmpty());
}

// The first question concerns the season, the second the matches already played in it. Refusing
// the first must end the deletion before the second is asked, so that pass queues a single
// message.
TEST_F(ZadaniSoutezi, DeleteAsksTwiceAndRemovesEverything)
{
    DialogResponder dialogs;
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    const int a = addTeam(QStringLiteral("A"), kod, cesko);
    const int b = addTeam(QStringLiteral("B"), kod, cesko);
    addMatch(kod, a, b, day(2019, 8, 1), 1, 0);
    TZadaniSoutezi& w = open(kod);

    // The expected text is the beginning of the message, so the rest of its wording can change
    // without breaking the test.
    dialogs.expectMessage(QStringLiteral("Chcete opravdu smazat soutěž \"Liga 2019\" ? Jestliže odpovíte kladně"), mrNo);
    w.BSmazatClick();
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ?"), {kod}), 1);

    dialogs.expectMessage(QStringLiteral("Chcete opravdu smazat soutěž"), mrOk);
    // The number in the message is counted from the data: one match was added above, hence 1.
    dialogs.expectMessage(QStringLiteral("bylo odehráno 1 zápasů"), mrOk);
    w.BSmazatClick();
    dialogs.verify();
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ?"), {kod}), 0);
    // The season's teams and matches go with it. No other season exists in this test, so both
    // tables must end up empty.
    EXPECT_EQ(count(QStringLiteral("Tymy")), 0);
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 0);
    EXPECT_EQ(w.GSout->recordCount(), 0);
    EXPECT_EQ(w.LPocet->text(), QStringLiteral("0"));
}

// A new season takes over the rules of the one it is copied from, but not its results: Body,
// Hodnoceni and PresRok are carried over, while Vyher, the computed-table flag and the comment
// start anew. Both years in the name move on by one, so "2019/2020" becomes "2020/2021".
TEST_F(ZadaniSoutezi, AddCopiesTheSeasonWithTheNextYear)
{
    const int kod = season(QStringLiteral("Liga 2019/2020"), 2019);
    setSeason(kod, "PresRok", true);
    // Unusual values on purpose: a football season made from nothing gets Body 67, so 0x016B in
    // the new season can come from the copy alone.
    setSeason(kod, "Body", 0x016B);
    setSeason(kod, "Hodnoceni", 0xA3);
    setSeason(kod, "Vyher", 12);
    setSeason(kod, "SpoctenaTabulka", true);
    setSeason(kod, "Komentar", QStringLiteral("poznámka"));
    TZadaniSoutezi& w = open(kod);
    // Puts the upper year on the copied season's own year. The new season of 2020 would fall
    // outside the range unless the editor widens it.
    w.DoRoku->setValue(2019);
    w.BPridatClick();
    const int novy = w.KodSouteze();
    ASSERT_NE(novy, kod);
    EXPECT_EQ(seasonValue(novy, "Sezona").toInt(), 2020);
    EXPECT_EQ(seasonValue(novy, "Nazev").toString(), QStringLiteral("Liga 2020/2021"));
    EXPECT_EQ(seasonValue(novy, "Liga").toInt(), liga);
    EXPECT_EQ(seasonValue(novy, "Sout").toInt(), 5);
    EXPECT_EQ(seasonValue(novy, "KodSport").toInt(), fotbal);
    EXPECT_EQ(seasonValue(novy, "Body").toInt(), 0x016B);
    EXPECT_EQ(seasonValue(novy, "Hodnoceni").toInt(), 0xA3);
    EXPECT_TRUE(seasonValue(novy, "PresRok").toBool());
    EXPECT_EQ(seasonValue(novy, "Vyher").toInt(), 0);
    EXPECT_FALSE(seasonValue(novy, "SpoctenaTabulka").toBool());
    EXPECT_TRUE(seasonValue(novy, "Komentar").toString().isEmpty());
    EXPECT_TRUE(w.NSoutez);
    EXPECT_TRUE(w.ZmenaVNecem);
    EXPECT_EQ(w.DoRoku->value(), 2020);   // the new year is in view
    // The copy must leave no rows behind in Dupl.
    EXPECT_EQ(count(QStringLiteral("Dupl")), 0);
}

// Of three members one is inactive, so moving everybody in gives two teams, and the league's list
// in TymyLig gains the same two. Adding a member afterwards concerns the grouping and not the
// season.
TEST_F(ZadaniSoutezi, IncludeAllSkipsInactiveAndPlusAddsAMember)
{
    DialogResponder dialogs;
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    addMember(QStringLiteral("Aktivní"), cesko);
    addMember(QStringLiteral("Spící"), cesko, false);
    addMember(QStringLiteral("Další"), cesko);
    TZadaniSoutezi& w = open(kod);

    dialogs.expectMessage(QStringLiteral("Opravdu chcete přesunout všechny týmy z levého sloupce do soutěže?"), mrYes);
    w.BPridejVseClick();
    EXPECT_EQ(teamLines(), (QStringList{QStringLiteral("Aktivní"), QStringLiteral("Další")}));
    EXPECT_EQ(count(QStringLiteral("TymyLig"), QStringLiteral("KodLigy = ?"), {liga}), 2);
    EXPECT_TRUE(w.ZmenaVNecem);

    // "+" with an empty name adds nothing; with a name a member.
    dialogs.expectInput(QStringLiteral("   "), true, QStringLiteral("Zadejte nový záznam"));
    w.BNovyClick();
    EXPECT_EQ(count(QStringLiteral("TYMSESK")), 3);
    dialogs.expectInput(QStringLiteral("Nováček"), true, QStringLiteral("Zadejte nový záznam"));
    w.BNovyClick();
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("TYM = ? AND Seskupeni = ?"), {QStringLiteral("Nováček"), cesko}), 1);
    EXPECT_EQ(w.DBGSesk->recordCount(), 4);

    // Exclude all, answered Yes.
    dialogs.expectMessage(QStringLiteral("Opravdu chcete vymazat všechny týmy ze soutěže?"), mrYes);
    // Taking the teams out deletes their Tymy rows and clears the JeVSoutezi marks.
    w.BOdeberVseClick();
    EXPECT_TRUE(teamLines().isEmpty());
    EXPECT_EQ(count(QStringLiteral("Tymy")), 0);
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("JeVSoutezi = 1")), 0);
}

// A double click works as a switch: it adds the current member to the season, or removes it when
// it is already a team there.
TEST_F(ZadaniSoutezi, MembersGridAddsAndRemovesByDoubleClick)
{
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    addMember(QStringLiteral("Bohemians"), cesko);
    addMember(QStringLiteral("Dukla"), cesko);
    TZadaniSoutezi& w = open(kod);
    // Typing finds the nearest member.
    w.DBGSeskKey(0, Qt::NoModifier, QStringLiteral("D"));
    EXPECT_EQ(w.TymSesk.field("TYM").asString(), QStringLiteral("Dukla"));
    EXPECT_EQ(w.DBGSesk->currentRecord(), 1);
    // Acts on the record found by typing, so the search above has to move the data set as well as
    // the grid.
    w.DBGSeskDblClick();
    EXPECT_EQ(teamLines(), QStringList{QStringLiteral("Dukla")});
    w.DBGSeskDblClick();   // in the season already: removed
    EXPECT_TRUE(teamLines().isEmpty());
    // Enter on a line of the teams list removes the team.
    w.DBGSeskDblClick();
    // Enter works on the current line, so one must be current before the key is sent.
    w.TymyVSout->setCurrentRow(0);
    // sendEvent delivers the event before it returns and does not take ownership, so a local event
    // is enough. Sending it straight to the list also avoids the need for focus, which a window
    // that is not shown cannot give.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w.TymyVSout, &enter);
    EXPECT_TRUE(teamLines().isEmpty());
    EXPECT_EQ(count(QStringLiteral("Tymy")), 0);
}

// Members are looked up through the grouping's name in the combo, not through a remembered code.
// When the name matches no grouping the grid must be emptied, not left with the previous members.
TEST_F(ZadaniSoutezi, GroupingNameNotFoundLeavesTheMembersEmpty)
{
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    addMember(QStringLiteral("Bohemians"), cesko);
    addMember(QStringLiteral("Žilina Cup"), cesko);   // a name after "Ž" is shown too
    TZadaniSoutezi& w = open(kod);
    ASSERT_EQ(w.DBGSesk->recordCount(), 2);
    EXPECT_EQ(w.DBGSesk->rawText(0, 2), QStringLiteral("Žilina Cup"));
    // The grouping was renamed meanwhile: its old name finds nothing.
    db().exec(QStringLiteral("UPDATE SESKUPEN SET Nazev = 'Čechy' WHERE \"Kod seskupeni\" = ?"), {cesko});
    // The combo still holds "Česko" while the table says "Čechy", so this refill finds no grouping
    // although both members are still stored.
    w.ZobrazTymyVSeskupeni();
    EXPECT_EQ(w.DBGSesk->recordCount(), 0);
    // An empty combo gives an empty name, which must end the same way.
    w.Seskupeni->clear();
    w.ZobrazTymyVSeskupeni();
    EXPECT_EQ(w.DBGSesk->recordCount(), 0);
}

// For a seeded sport the list shows the places of a bracket rather than sorted names. A bracket of
// 2 has two lines; a third player doubles it to 4, which gives five lines, because a separator
// stands between the pairs.
TEST_F(ZadaniSoutezi, BracketGrowsWhenFull)
{
    DialogResponder dialogs;
    const int hraci = addGrouping(QStringLiteral("Hráči"), tenis);
    const int kod = season(QStringLiteral("Turnaj 2019"), 2019, tenis);
    // Set before open(), so the editor starts with a bracket of two places that the first two
    // players fill.
    setSeason(kod, "DelkaSouteze", 2);
    const int a = addMember(QStringLiteral("Adam"), hraci);
    const int b = addMember(QStringLiteral("Bára"), hraci);
    const int c = addMember(QStringLiteral("Cyril"), hraci);
    TZadaniSoutezi& w = open(kod);
    ASSERT_TRUE(w.Tymy.Nasazene);
    EXPECT_EQ(w.BBody->text(), QStringLiteral("Nasazení hráčů, zadání pavouka"));
    EXPECT_TRUE(w.KHracu->isVisibleTo(&w));
    EXPECT_EQ(w.TymyVSout->count(), 2);
    w.PridejClena(a);
    w.PridejClena(b);
    // Queued just before the third player, because the first two fit and must not bring up the
    // message.
    dialogs.expectMessage(QStringLiteral("Pro přidání záznamu bylo nutné zvětšit pavouk."));
    w.PridejClena(c);
    EXPECT_EQ(seasonValue(kod, "DelkaSouteze").toInt(), 4);
    EXPECT_EQ(w.TymyVSout->count(), 5);
    EXPECT_EQ(w.LPocet->text(), QStringLiteral("(3)"));
    // The stored line is 1000 plus the row in the list. Adam and Bára hold rows 0 and 1, row 2 is
    // the separator, so Cyril goes to row 3 and is stored as 1003.
    EXPECT_EQ(teamLine(kod, c), 1003);

    // The drag swaps lines; a drop on the separator does nothing.
    w.TymyVSoutDragDrop(0, 2);
    EXPECT_EQ(teamLine(kod, a), 1000);
    // Rows 0 and 3 both hold players, so they change places: Adam gets 1003 and Cyril 1000.
    w.TymyVSoutDragDrop(0, 3);
    EXPECT_EQ(teamLine(kod, a), 1003);
    EXPECT_EQ(teamLine(kod, c), 1000);
    EXPECT_EQ(w.TymyVSout->item(3)->text(), QStringLiteral("Adam"));
    // Space in the members grid moves the next place to the next team line.
    w.Tymy.VolneMisto = 1;
    w.DBGSeskKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(w.Tymy.VolneMisto, 3);
    EXPECT_EQ(w.TymyVSout->currentRow(), 3);
    w.resize(900, 700);
    w.grab().save(TestPicture(QStringLiteral("zadanisoutezi_pavouk.png")));
}

// The search goes across groupings and overlooks accents: "Slav" finds "Slavia" in one grouping
// and "Slávie" in the other.
TEST_F(ZadaniSoutezi, FindTeamThroughTheFoundTeamsWindow)
{
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    addMember(QStringLiteral("Slavia"), cesko);
    // The fixture keeps the code of "Česko" alone, so that of the second grouping is read back by
    // its name.
    const int sk = db().scalar(QStringLiteral("SELECT \"Kod seskupeni\" FROM SESKUPEN WHERE Nazev = 'Slovensko'")).toInt();
    const int slavie = addMember(QStringLiteral("Slávie"), sk);
    // Registered before open(), since the test expects BNajdi to be enabled as soon as the editor
    // is ready.
    RegisterFormFactory(VyberTymyFormNumber, [] { return new FakeVyberTymy; });
    DialogResponder dialogs;
    TZadaniSoutezi& w = open(kod);
    ASSERT_TRUE(w.BNajdi->isEnabled());

    // Picks the second team found. As Add is set, the editor must switch to that team's grouping
    // and also put the team into the season.
    FakeVyberTymy::Answer = 1;
    FakeVyberTymy::Add = true;
    dialogs.expectModal(mrOk);
    w.NajTym->setText(QStringLiteral("Slav"));
    w.BNajdiClick();
    EXPECT_EQ(FakeVyberTymy::Seen, (QStringList{QStringLiteral("Slavia"), QStringLiteral("Slávie")}));
    EXPECT_EQ(w.Seskupeni->currentText(), QStringLiteral("Slovensko"));
    EXPECT_EQ(teamLines(), QStringList{QStringLiteral("Slávie")});
    EXPECT_EQ(w.Tymy.Radky[0].Kod, slavie);
    EXPECT_TRUE(w.NajTym->text().isEmpty());

    // With nothing found a message appears in place of the window, so no modal answer is queued
    // here.
    dialogs.expectMessage(QStringLiteral("Nebyl nalezen žádný odpovídající tým"));
    w.NajTym->setText(QStringLiteral("Xyz"));
    w.BNajdiClick();
}

// Follows a group from the panel to its points window. Being in a group is extra to being in the
// season: adding a team to a group or taking it out changes SkupTymy, not the season's list.
TEST_F(ZadaniSoutezi, GroupsPanelAndGroupPoints)
{
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    const int a = addTeam(QStringLiteral("Aston"), kod, cesko);
    addTeam(QStringLiteral("Brno"), kod, cesko);
    // Created before open(), so that the group is already on offer when the panel unfolds.
    const int skupina = put(db(), "Skupiny", {{"Soutez", kod}, {"Skupina", QStringLiteral("A")}}, "Kod");
    RegisterSkupBodyForm();
    TZadaniSoutezi& w = open(kod);
    EXPECT_EQ(w.PanelSkupin->height(), 24);
    w.BSkupiny->setChecked(true);
    // setChecked() alone does not emit clicked(), so the handler is called by hand after the
    // button's state is set.
    w.BSkupinyClick();
    EXPECT_EQ(w.PanelSkupin->height(), 127);
    EXPECT_EQ(w.CBSkupiny->currentText(), QStringLiteral("A"));
    EXPECT_EQ(w.KodSkupiny, skupina);
    // A double click on a team line with the panel open puts it into the group.
    w.TymyVSoutDblClick(0);
    w.TymyVSoutDblClick(0);
    EXPECT_EQ(count(QStringLiteral("SkupTymy"), QStringLiteral("KodSkupiny = ? AND KodTymu = ?"), {skupina, a}), 1);
    ASSERT_EQ(w.TymySkupiny->count(), 1);
    EXPECT_EQ(w.Tymy.count(), 2);   // the team stays in the season

    w.BSkupBodyClick();
    // The window stays open after the click, so it is fetched from the registry; the test deletes
    // it at the end.
    auto* body = ExistingFormAs<TFSkupBody>(SkupBodyFormNumber);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->windowTitle(), QStringLiteral("A"));
    ASSERT_EQ(body->DBGrid1->recordCount(), 1);
    EXPECT_EQ(body->DBGrid1->rawText(0, 1), QStringLiteral("Aston"));
    EXPECT_EQ(body->DBGrid1->headerText(1), QStringLiteral("Punkty"));
    // Column 1 holds the points. This call counts records from 0, whereas rawText above counts
    // grid rows from 1, so both mean Aston.
    ASSERT_TRUE(body->DBGrid1->setCellText(1, 0, QStringLiteral("3")));
    // The typed points are looked for in the database after this call, which writes them.
    body->BZapsatClick();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Bodu FROM SkupTymy WHERE KodTymu = ?"), {a}).toInt(), 3);
    delete body;

    // A double click on a group's team takes it out of the group.
    w.TymySkupinyDblClick(w.TymySkupiny->item(0));
    EXPECT_EQ(count(QStringLiteral("SkupTymy")), 0);
    // The fixture's TearDown does not cover this factory, so the test removes it itself.
    RegisterFormFactory(SkupBodyFormNumber, {});
}

// A row for group 7 exists, so an empty grid shows that the window filters by Skupina and does not
// list whatever is stored. Without a group the title and the headers keep their general wording.
TEST_F(ZadaniSoutezi, GroupPointsWindowForNoGroupIsEmpty)
{
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    const int a = addTeam(QStringLiteral("Aston"), kod, cesko);
    put(db(), "SkupTymy", {{"KodSkupiny", 7}, {"KodTymu", a}});
    TFSkupBody body;
    EXPECT_EQ(body.windowTitle(), QStringLiteral("Punkty zespołów w grupie"));
    // Must be set before Otevri(), which loads the rows for it.
    body.Skupina = -1;
    body.Otevri();
    EXPECT_EQ(body.DBGrid1->recordCount(), 0);
    EXPECT_EQ(body.DBGrid1->headerText(0), QStringLiteral("Zespół"));
}

// Leaving the editor tells the neighbours about changes. Untouched, it just has the buffers loaded
// for the current season; after changes the old buffers are emptied first, and the loading still
// comes last, so that it is not thrown away again.
TEST_F(ZadaniSoutezi, DeactivationAfterChangesTellsTheNeighbours)
{
    DialogResponder dialogs;
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    const int member = addMember(QStringLiteral("Dukla"), cesko);
    QStringList calls;
    // The callbacks write their names into one list, so the comparison covers the order of the
    // calls and not just their number.
    SousedeSoutezi.ZneplatniTymyZLigy = [&] { calls << QStringLiteral("TymyZLigy"); };
    SousedeSoutezi.PrepoctiTabulku = [&] { calls << QStringLiteral("Prepocti"); };
    SousedeSoutezi.VyprazdniBuffery = [&] { calls << QStringLiteral("Vyprazdni"); };
    SousedeSoutezi.NactiZnovu = [&] { calls << QStringLiteral("NactiZnovu"); };
    SousedeSoutezi.NactiBuffery = [&](int s) { calls << QStringLiteral("Nacti %1").arg(s); };
    TZadaniSoutezi& w = open(kod);
    w.FormDeactivate();
    EXPECT_EQ(calls, QStringList{QStringLiteral("Nacti %1").arg(kod)});
    calls.clear();
    w.PridejClena(member);
    // Set by hand to stand for a newly added season, as this test does not go through BPridat; the
    // change of teams comes from PridejClena.
    w.NSoutez = true;
    w.FormDeactivate();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("Vyprazdni"), QStringLiteral("TymyZLigy"), QStringLiteral("Prepocti"),
                                  QStringLiteral("Vyprazdni"), QStringLiteral("NactiZnovu"),
                                  QStringLiteral("Nacti %1").arg(kod)}));
    // Both flags must be down afterwards, or the next time the window is left the whole round
    // would run again.
    EXPECT_FALSE(w.ZmenaVNecem);
    EXPECT_FALSE(w.NSoutez);
}

// Edits made in bound controls may stay pending in the data set; leaving the window has to store
// them.
TEST_F(ZadaniSoutezi, BoundControlsEditTheSeason)
{
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    TZadaniSoutezi& w = open(kod);
    w.DBNazev->setText(QStringLiteral("jaro"));
    // QLineEdit::setText clears the modified mark, so it is set again to make the text count as
    // typed by the user.
    w.DBNazev->setModified(true);
    // Qt emits this on Enter or on loss of focus, neither of which happens here, so the test emits
    // it.
    emit w.DBNazev->editingFinished();
    w.DBSchovat->setChecked(true);
    w.FormDeactivate();   // posts the pending edit
    EXPECT_EQ(seasonValue(kod, "KNazvu").toString(), QStringLiteral("jaro"));
    EXPECT_TRUE(seasonValue(kod, "Nezobrazit").toBool());
    // The grid joins the season's name with the text added to it. The season is still listed
    // although it has just been marked Nezobrazit.
    EXPECT_EQ(w.GSout->rawText(0, 1), QStringLiteral("Liga 2019 jaro"));
}

}  // namespace

namespace {

// The choice in the register is not enough: the editor asks for confirmation, and the season
// changes after Yes only.
TEST_F(ZadaniSoutezi, CompetitionOfTheSeasonChangedThroughTheRegister)
{
    DialogResponder dialogs;
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    // Belongs to the same league as the season and has a different code from the season's present
    // competition.
    const int jina = put(db(), "Sout", {{"Liga", liga}, {"Nazev", QStringLiteral("Pohár")}}, "Kod");
    TZadaniSoutezi& w = open(kod);
    w.LSoutDblClick();   // no register installed: nothing opens

    VytvorVyberSouteze = [] { return new FakeVyberSouteze; };
    FakeVyberSouteze::Pick = jina;
    dialogs.expectModal(mrOk);
    // Queued after the modal answer because the question follows the choice. The answer No must
    // leave the season at 5.
    dialogs.expectMessage(QStringLiteral("Opravdu chcete změnit soutěž u sezóny \"Liga 2019\"?"), mrNo);
    w.LSoutDblClick();
    EXPECT_EQ(FakeVyberSouteze::SeenLiga, liga);
    // The register is told the season's present competition, the 5 given by season().
    EXPECT_EQ(FakeVyberSouteze::SeenUkaz, 5);
    EXPECT_EQ(seasonValue(kod, "Sout").toInt(), 5);

    dialogs.expectModal(mrOk);
    dialogs.expectMessage(QStringLiteral("Opravdu chcete změnit soutěž"), mrYes);
    w.LSoutDblClick();
    EXPECT_EQ(seasonValue(kod, "Sout").toInt(), jina);
    EXPECT_EQ(w.LSout->text(), QStringLiteral("Rozgrywka: Pohár"));
}

}  // namespace

namespace {

class FakeZadaniBodu : public TForm, public TZadaniBoduOkno {
public:
    // The starting values are the opposite of what the test expects, so it cannot pass unless
    // FormShow has run and copied the real ones.
    static inline int SeenSoutez = 0;
    static inline bool SeenTenis = true;
    // Setting Zmena reports that points were edited; the editor must then drop the computed-table
    // mark and note a change.
    void FormShow() override
    {
        SeenSoutez = Soutez;
        SeenTenis = Tenis;
        Zmena = true;
    }
};

class FakeParamSouteze : public TForm, public TParamSoutezeOkno {
public:
    static inline bool SeenMultak = false;
    static inline int Strengths = 0;
    void FormShow() override { SeenMultak = Multak; }
    // Counts the calls and ignores the season code.
    void ZapisPuvodniSilu(int) override { ++Strengths; }
};

// Checks what the editor passes to the points and parameters windows, and what it does once they
// close.
TEST_F(ZadaniSoutezi, PointsEntryAndParametersThroughTheirWindows)
{
    DialogResponder dialogs;
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    season(QStringLiteral("Pohár 2019"), 2019);
    // Starts as true so that clearing it after the points entry can be seen.
    setSeason(kod, "SpoctenaTabulka", true);
    RegisterFormFactory(ZadaniBoduFormNumber, [] { return new FakeZadaniBodu; });
    RegisterFormFactory(ParamSoutezeFormNumber, [] { return new FakeParamSouteze; });
    TZadaniSoutezi& w = open(kod);
    ASSERT_TRUE(w.BBody->isEnabled());
    ASSERT_TRUE(w.BParametry->isEnabled());

    // This form of the answer receives the open window, so its title can be checked while it is
    // still there, and returns the result to close it with.
    dialogs.expectModal([](QWidget* okno) {
        EXPECT_EQ(okno->windowTitle(), QStringLiteral("Zadání bodů Liga 2019"));
        return int(mrOk);
    });
    w.BBodyClick();
    EXPECT_EQ(FakeZadaniBodu::SeenSoutez, kod);
    EXPECT_FALSE(FakeZadaniBodu::SeenTenis);
    EXPECT_FALSE(seasonValue(kod, "SpoctenaTabulka").toBool());
    EXPECT_TRUE(w.ZmenaVNecem);

    // Two selected seasons: the dialog edits them all; deactivation recomputes the strengths.
    w.GSout->selectRow(1);
    w.GSout->selectRow(2);
    dialogs.expectModal(mrOk);
    w.BParametryClick();
    EXPECT_TRUE(FakeParamSouteze::SeenMultak);
    EXPECT_FALSE(FormularVytvoren(ParamSoutezeFormNumber));
    w.ZmenaVNecem = true;
    // Counting starts here, so that calls made while the dialog was open do not matter.
    FakeParamSouteze::Strengths = 0;
    w.FormDeactivate();
    EXPECT_EQ(FakeParamSouteze::Strengths, 1);
    // Leftover windows are deleted before their marks and factories are cleared, so that no fake
    // remains for later tests. Deleting a null pointer does nothing, so it does not matter if one
    // is already gone.
    delete ExistingForm(ParamSoutezeFormNumber);
    delete ExistingForm(ZadaniBoduFormNumber);
    OdznacFormular(ParamSoutezeFormNumber);
    OdznacFormular(ZadaniBoduFormNumber);
    RegisterFormFactory(ZadaniBoduFormNumber, {});
    RegisterFormFactory(ParamSoutezeFormNumber, {});
}

}  // namespace

namespace {

// The setting is in place before open(), so the first fill already leaves out the inactive member.
// After it is switched off the grid is filled again by hand, and both members appear.
TEST_F(ZadaniSoutezi, OnlyActiveMembersWhenTheSettingSaysSo)
{
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    addMember(QStringLiteral("Aktivní"), cesko);
    addMember(QStringLiteral("Spící"), cesko, false);
    Ses().Settings.JenAktivni = true;
    TZadaniSoutezi& w = open(kod);
    ASSERT_EQ(w.DBGSesk->recordCount(), 1);
    EXPECT_EQ(w.DBGSesk->rawText(0, 1), QStringLiteral("Aktivní"));
    // Also returns the session's setting to false for whatever runs next.
    Ses().Settings.JenAktivni = false;
    w.ZobrazTymyVSeskupeni();
    EXPECT_EQ(w.DBGSesk->recordCount(), 2);
}

}  // namespace

namespace {

// The callbacks that the registration installs must cope with there being no main window, while
// loading and emptying the team buffer still work through the session.
TEST_F(ZadaniSoutezi, RegistrationReachesTheBuffersWithoutAMainWindow)
{
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    addTeam(QStringLiteral("Sparta"), kod, cesko);
    RegisterZadaniSoutezi();
    ASSERT_TRUE(FormFactoryRegistered(ZadaniSoutesiFormNumber));
    EXPECT_EQ(SousedeSoutezi.AktualniSoutez(), 0);   // no main window
    // Nothing is checked after these two calls; they just have to return.
    SousedeSoutezi.NactiZnovu();
    SousedeSoutezi.ZavriTabulku();
    // The session's own buffer is set aside and a fresh one put in its place, so that the count of
    // 1 below comes from this season alone. The pointer is put back after the temporary buffer is
    // deleted.
    TBufTymy* savedTeams = Ses().Teams;
    Ses().Teams = new TBufTymy(Ses());
    SousedeSoutezi.NactiBuffery(kod);
    EXPECT_EQ(Ses().Teams->Zaznamy().size(), 1u);
    SousedeSoutezi.VyprazdniBuffery();
    EXPECT_TRUE(Ses().Teams->Zaznamy().empty());
    delete Ses().Teams;
    Ses().Teams = savedTeams;
    RegisterFormFactory(ZadaniSoutesiFormNumber, {});
}

}  // namespace

// ---- the first season of a competition, with no season to copy

namespace {

// The editor with the real leagues and competitions registers for its choices.
class PrvniSezona : public ZadaniSoutezi {
protected:
    // The registers are added after the base has reset the shared callbacks, so that they are not
    // wiped out again.
    void SetUp() override
    {
        ZadaniSoutezi::SetUp();
        RegisterNazevLigy();
        RegisterVyberSouteze();
    }
    void TearDown() override
    {
        // Done before the base's TearDown, which clears VytvorVyberSouteze but not this factory.
        RegisterFormFactory(NazevLigyFormNumber, {});
        ZadaniSoutezi::TearDown();
    }
    // The editor over no season, on the sport and the years.
    TZadaniSoutezi& openEmpty(int od, int po, int sport)
    {
        // Code 0 means that the editor has no season to stand on.
        TZadaniSoutezi& w = open(0);
        w.OdRoku->setValue(od);
        w.DoRoku->setValue(po);
        w.OdRokuExit();
        w.CBSporty->setCurrentIndex(w.CBSporty->findData(sport));
        // Called directly because QComboBox does not signal when the index stays the same, as
        // happens if the sport was already selected.
        w.CBSportyChange();
        return w;
    }
    // The leagues register, shown for a choice: the league named `nazev` is picked with "OK".
    std::function<int(QWidget*)> pickLeague(const QString& nazev, int sport = 0)
    {
        // Captures by copy: the function runs later, when the dialog opens, and by then the
        // referenced name may be gone.
        return [=](QWidget* f) {
            auto* l = dynamic_cast<TNazevLigy*>(f);
            EXPECT_NE(l, nullptr);
            if (!l)
                return int(mrCancel);
            EXPECT_TRUE(l->BVybrat->isVisible());
            EXPECT_TRUE(l->BZpet->isVisible());
            // Sport 0 keeps the sport with which the register opened. Otherwise the list has to be
            // filtered again before the league can be found.
            if (sport > 0) {
                l->CBSporty->setCurrentIndex(l->CBSporty->findData(sport));
                l->FiltrujLigy();
            }
            EXPECT_TRUE(l->TabLigy.locate(QStringLiteral("Liga"), {nazev}));
            // locate() moved the data set; this brings the grid to the same record before the
            // choice is made.
            l->Mrizka->sync();
            l->BVybrat->click();
            // The button has already closed the window, so no result of its own is given here.
            return 0;
        };
    }
    // Ends a dialog through its own button, found by object name. If there is no such button,
    // nothing is clicked.
    static int closeWith(QWidget* f, const char* button)
    {
        if (auto* b = f->findChild<QPushButton*>(QLatin1String(button)))
            b->click();
        return 0;
    }
};

// An empty program: the league picked in the leagues register, the competition added in the
// competitions register and chosen there; the season is made from them and shown.
TEST_F(PrvniSezona, MadeFromTheChosenLeagueAndANewCompetition)
{
    DialogResponder dialogs;
    const int fotbalLiga = addLeague(QStringLiteral("Fortuna liga"), 301);
    // The season is of the program's year.
    ztext::FixedClock hodiny(QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    TZadaniSoutezi& w = openEmpty(2020, 2030, 301);
    ASSERT_EQ(w.KodSouteze(), 0);
    int seenSport = 0;
    // Notes the register's sport before pickLeague goes on, since the window is gone by the time
    // the test can check it.
    dialogs.expectModal([&](QWidget* f) {
        if (auto* l = dynamic_cast<TNazevLigy*>(f))
            seenSport = l->VybranySport();
        return pickLeague(QStringLiteral("Fortuna liga"))(f);
    });
    dialogs.expectModal([](QWidget* f) {
        auto* v = dynamic_cast<TFVyberSouteze*>(f);
        EXPECT_NE(v, nullptr);
        if (!v)
            return int(mrCancel);
        EXPECT_EQ(v->Mrizka->recordCount(), 0);
        // Inserting asks for a name, which is answered by the input queued below. That input comes
        // third because it appears while this window is already open.
        v->Navigator->button(zui::DBNavigator::nbInsert)->click();
        EXPECT_EQ(v->Mrizka->recordCount(), 1);
        v->Nal->click();
        return 0;
    });
    // The spaces around the name must be cut off: the row is looked up below as 'Extraliga'.
    dialogs.expectInput(QStringLiteral(" Extraliga "), true, QStringLiteral("Nazwa"));
    int ohlasy = 0;
    QObject::connect(&session().Changed, &Changes::seasonsChanged, &w, [&] { ++ohlasy; });
    // click() does nothing on a disabled button, so this also shows that BPridat is usable with no
    // season at all.
    w.BPridat->click();
    dialogs.verify();
    EXPECT_EQ(seenSport, 301);   // the register offers the editor's sport

    const int sout = db().scalar(QStringLiteral("SELECT Kod FROM Sout WHERE Nazev = 'Extraliga'")).toInt();
    ASSERT_GT(sout, 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Liga FROM Sout WHERE Kod = ?"), {sout}).toInt(), fotbalLiga);
    ASSERT_EQ(count(QStringLiteral("Souteze")), 1);
    const int kod = w.KodSouteze();
    ASSERT_GT(kod, 0);
    EXPECT_EQ(seasonValue(kod, "Nazev").toString(), QStringLiteral("Extraliga 2024"));
    EXPECT_EQ(seasonValue(kod, "Sezona").toInt(), 2024);
    EXPECT_EQ(seasonValue(kod, "KodSport").toInt(), 301);
    EXPECT_EQ(seasonValue(kod, "Liga").toInt(), fotbalLiga);
    EXPECT_EQ(seasonValue(kod, "Sout").toInt(), sout);
    EXPECT_FALSE(seasonValue(kod, "PresRok").toBool());
    // Football has no bracket, so the length is 1; a new tennis season gets 32.
    EXPECT_EQ(seasonValue(kod, "DelkaSouteze").toInt(), 1);
    // Football's rules: 3 points a win, 1 a draw; ties by goal difference, then goals scored.
    EXPECT_EQ(seasonValue(kod, "Body").toInt(), 67);
    TBodySouteze body;
    RozbalBody(seasonValue(kod, "Body").toInt(), 301, body);
    EXPECT_EQ(body.ZaVyhru, 3);
    EXPECT_EQ(body.ZaRemizu, 1);
    EXPECT_EQ(body.ZaProhru, 0);
    TCoRozhoduje poradi;
    RozbalRozhoduje(seasonValue(kod, "Hodnoceni").toInt(), poradi);
    // The criteria are numbered from 1, so with Pocet 2 they are in Co[1] and Co[2].
    ASSERT_EQ(poradi.Pocet, 2);
    EXPECT_EQ(poradi.Co[1], 2);
    EXPECT_EQ(poradi.Co[2], 3);
    for (const char* ano : {"Tip0", "Prostredi", "Tipovat", "ZadatDatum", "Kola"})
        EXPECT_TRUE(seasonValue(kod, ano).toBool()) << ano;
    for (const char* ne : {"PlayOff", "JenPlayOff", "NeZapasy", "Nezobrazit", "SpoctenaTabulka", "ZapsanoPoradi",
                           "ZapsanPavouk"})
        EXPECT_FALSE(seasonValue(kod, ne).toBool()) << ne;
    const int coZadat = seasonValue(kod, "CoZadat").toInt();
    EXPECT_TRUE(EntryHasScorers(coZadat));
    EXPECT_TRUE(EntryHasPlayers(coZadat));   // as the parameters dialog has it
    EXPECT_EQ(seasonValue(kod, "JeKval").toInt(), 0);
    EXPECT_EQ(seasonValue(kod, "Det").toInt(), 0);
    EXPECT_EQ(seasonValue(kod, "NulovaPuvSila").toString(), QStringLiteral("N"));
    // The expected value is the lowest code for the sport. If there were no such row both sides
    // could be 0 and still agree, hence the check for more than 0 that follows.
    EXPECT_EQ(seasonValue(kod, "Tipovani").toInt(),
              db().scalar(QStringLiteral("SELECT min(Kod) FROM NastTip WHERE Sport = 301")).toInt());
    EXPECT_GT(seasonValue(kod, "Tipovani").toInt(), 0);
    EXPECT_GT(seasonValue(kod, "UpravaKdy").toDouble(), 0.0);

    // Shown as the editor's season, and told to the main window.
    EXPECT_TRUE(w.NSoutez);
    EXPECT_TRUE(w.ZmenaVNecem);
    // At least one signal is needed; how many the editor sends is left open.
    EXPECT_GE(ohlasy, 1);
    EXPECT_EQ(seasonNames(), QStringList{QStringLiteral("Extraliga 2024")});
    EXPECT_EQ(w.LLiga->text(), QStringLiteral("Liga: Fortuna liga"));
    EXPECT_EQ(w.LSout->text(), QStringLiteral("Rozgrywka: Extraliga"));
    EXPECT_TRUE(w.BSmazat->isEnabled());
    EXPECT_TRUE(w.BMinula->isEnabled());
    EXPECT_EQ(count(QStringLiteral("Dupl")), 0);

    // A second press copies that season into the next year, as before.
    w.BPridat->click();
    EXPECT_EQ(count(QStringLiteral("Souteze")), 2);
    EXPECT_EQ(seasonValue(w.KodSouteze(), "Nazev").toString(), QStringLiteral("Extraliga 2025"));
    EXPECT_EQ(seasonValue(w.KodSouteze(), "Body").toInt(), 67);
}

// A league of another sport: the season takes the league's sport, and the editor shows it.
TEST_F(PrvniSezona, LeagueOfAnotherSportGivesItsSport)
{
    DialogResponder dialogs;
    const int atp = addLeague(QStringLiteral("Turnaje"), tenis);
    // The country is stored with the competition, and the new season must take it over.
    const int sout = put(db(), "Sout", {{"Liga", atp}, {"Nazev", QStringLiteral("Umag")}, {"Stat", QStringLiteral("CRO")}},
                         "Kod");
    // The program's year is not shown: the nearest year shown.
    ztext::FixedClock hodiny(QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    TZadaniSoutezi& w = openEmpty(2019, 2023, fotbal);
    // The editor stands on football, so the register has to be switched to tennis before this
    // league can be found.
    dialogs.expectModal(pickLeague(QStringLiteral("Turnaje"), tenis));
    // The league has a single competition, and confirming without selecting anything takes it.
    dialogs.expectModal([](QWidget* f) { return closeWith(f, "Nal"); });
    w.BPridatClick();
    dialogs.verify();
    const int kod = w.KodSouteze();
    ASSERT_GT(kod, 0);
    EXPECT_EQ(seasonValue(kod, "Sout").toInt(), sout);
    EXPECT_EQ(seasonValue(kod, "KodSport").toInt(), tenis);
    EXPECT_EQ(seasonValue(kod, "Nazev").toString(), QStringLiteral("Umag 2023"));
    EXPECT_EQ(seasonValue(kod, "Stat").toString(), QStringLiteral("CRO"));
    EXPECT_EQ(seasonValue(kod, "DelkaSouteze").toInt(), 32);   // the bracket of a seeded sport
    // 2 + 64 = 66: two points for a win in the low bits and one for a draw from bit 6.
    EXPECT_EQ(seasonValue(kod, "Body").toInt(), 2 | (1 << 6));   // a sport without points: 2 a win
    EXPECT_EQ(w.CBSporty->currentData().toInt(), tenis);
    EXPECT_EQ(seasonNames(), QStringList{QStringLiteral("Umag 2023")});
    EXPECT_EQ(w.BBody->text(), QStringLiteral("Nasazení hráčů, zadání pavouka"));
    EXPECT_TRUE(w.KHracu->isVisibleTo(&w));
}

// The window is activated again once its dialogs have closed; the season made through them is
// still told to the main window when the window is left.
TEST_F(PrvniSezona, LeftAfterItsDialogsTheMainWindowReloadsItsSeasons)
{
    DialogResponder dialogs;
    int nactiZnovu = 0;
    SousedeSoutezi.NactiZnovu = [&] { ++nactiZnovu; };
    // Hides the fixture's member of the same name; the season is made in this league and not in
    // the "Česko" one.
    const int liga = addLeague(QStringLiteral("Fortuna liga"), fotbal);
    put(db(), "Sout", {{"Liga", liga}, {"Nazev", QStringLiteral("Extraliga")}}, "Kod");
    TZadaniSoutezi& w = openEmpty(2024, 2024, fotbal);
    dialogs.expectModal(pickLeague(QStringLiteral("Fortuna liga")));
    dialogs.expectModal([](QWidget* f) { return closeWith(f, "Nal"); });
    w.BPridat->click();
    dialogs.verify();
    ASSERT_GT(w.KodSouteze(), 0);
    // Activating must not lower the flags raised when the season was added, or leaving the window
    // would tell the main window nothing.
    w.FormActivate();
    w.FormDeactivate();
    EXPECT_EQ(nactiZnovu, 1);
    EXPECT_FALSE(w.NSoutez);
    EXPECT_FALSE(w.ZmenaVNecem);
}

// Backing out of any of the choices writes nothing.
TEST_F(PrvniSezona, CancellingAChoiceAddsNothing)
{
    addLeague(QStringLiteral("Fortuna liga"), fotbal);
    // The two leagues serve different cases: "Niké liga" has a competition to choose, while
    // "Fortuna liga" has none, so there one would have to be added.
    put(db(), "Sout", {{"Liga", addLeague(QStringLiteral("Niké liga"), fotbal)}, {"Nazev", QStringLiteral("Niké")}}, "Kod");
    struct Case {
        const char* name;
        std::function<void(DialogResponder&)> script;
    };
    // Each script queues the dialogs for one press of BPridat and backs out at a different point.
    const std::vector<Case> cases = {
        {"the leagues register backed out",
         [](DialogResponder& d) { d.expectModal([](QWidget* f) { return closeWith(f, "BZpet"); }); }},
        {"the leagues register closed", [](DialogResponder& d) { d.expectModal(mrCancel); }},
        {"OK with no league of the sport",
         [](DialogResponder& d) {
             d.expectModal([](QWidget* f) {
                 auto* l = static_cast<TNazevLigy*>(f);
                 // Neither league added here belongs to sport 303, so the list is empty and "OK"
                 // must leave the window open. It is then closed with BZpet.
                 l->CBSporty->setCurrentIndex(l->CBSporty->findData(303));
                 l->FiltrujLigy();
                 l->BVybrat->click();
                 EXPECT_TRUE(f->isVisible());
                 return closeWith(f, "BZpet");
             });
         }},
        {"the competitions register backed out",
         [this](DialogResponder& d) {
             d.expectModal(pickLeague(QStringLiteral("Niké liga")));
             d.expectModal([](QWidget* f) { return closeWith(f, "BZpet"); });
         }},
        {"the new competition's name cancelled",
         [this](DialogResponder& d) {
             d.expectModal(pickLeague(QStringLiteral("Fortuna liga")));
             d.expectModal([](QWidget* f) {
                 static_cast<TFVyberSouteze*>(f)->Navigator->button(zui::DBNavigator::nbInsert)->click();
                 static_cast<TFVyberSouteze*>(f)->Nal->click();   // no competition: nothing chosen
                 EXPECT_TRUE(f->isVisible());
                 return closeWith(f, "BZpet");
             });
             // The name is typed but not confirmed, so no competition may be stored and "Nal"
             // above has nothing to choose.
             d.expectInput(QStringLiteral("Extraliga"), false);
         }},
    };
    // One window serves the whole table, so a cancelled press must also leave the editor fit for
    // the next one.
    TZadaniSoutezi& w = openEmpty(2024, 2024, fotbal);
    // Compares the database's rows as a whole, which also catches a league, competition or season
    // stored before the user backed out.
    const auto before = DatabaseRows(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new responder for each case keeps unused answers from reaching the next one.
        DialogResponder dialogs;
        c.script(dialogs);
        w.BPridat->click();
        dialogs.verify();
        EXPECT_EQ(DatabaseRows(db()), before);
        EXPECT_EQ(w.KodSouteze(), 0);
        EXPECT_FALSE(w.NSoutez);
        EXPECT_EQ(ExistingForm(NazevLigyFormNumber), nullptr);
    }
}

}  // namespace
