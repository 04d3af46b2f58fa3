#include "domain/competitions/SeasonFixture.h"
#include "platform/text/Clock.h"
#include "ui/competitions/SkupBody.h"
#include "ui/competitions/ZadSoute.h"
#include "store/Seznamy.h"

#include "ui/FormRegistry.h"
#include "platform/ui/DataGrid.h"
#include "store/Nastaveni.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/teams/TeamWindows.h"
#include "support/DialogResponder.h"
#include "store/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <memory>

namespace {

// The found-teams window as a test double: answers with a fixed line.
class FakeVyberTymy : public TForm, public TVyberTymyOkno {
public:
    static inline int Answer = -1;
    static inline bool Add = false;
    static inline QStringList Seen;
    FakeVyberTymy() { setObjectName(QStringLiteral("VyberTymy")); }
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
    static inline int Pick = 0;
    static inline int SeenLiga = 0, SeenUkaz = 0;
    void FormShow() override
    {
        SeenLiga = Liga;
        SeenUkaz = Ukaz;
        Vybrano = Pick > 0;
        Sout = Pick;
    }
};

class ZadaniSoutezi : public SeasonFixture {
protected:
    void SetUp() override
    {
        SeasonFixture::SetUp();
        SousedeSoutezi = {};
        SousedeSoutezi.AktualniSoutez = [this] { return current; };
        liga = addLeague(QStringLiteral("Česko"), fotbal);
        cesko = addGrouping(QStringLiteral("Česko"), fotbal);
        addGrouping(QStringLiteral("Slovensko"), fotbal);
    }
    void TearDown() override
    {
        okno.reset();
        SousedeSoutezi = {};
        VytvorVyberSouteze = nullptr;
        RegisterFormFactory(VyberTymyFormNumber, {});
        SeasonFixture::TearDown();
    }
    int season(const QString& name, int year, int sport = 0)
    {
        const int kod = addSeason(sport ? sport : fotbal, name, year, liga);
        setSeason(kod, "Sout", 5);
        setSeason(kod, "Nezobrazit", false);
        return kod;
    }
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
    QStringList seasonNames()
    {
        QStringList r;
        DataGrid* g = okno->GSout;
        for (int i = 0; i < g->recordCount(); ++i)
            r << g->rawText(0, g->gridRowOf(i));
        return r;
    }
    QStringList teamLines()
    {
        QStringList r;
        for (int i = 0; i < okno->TymyVSout->count(); ++i)
            r << okno->TymyVSout->item(i)->text();
        return r;
    }

    int current = 0;
    int liga = 0, cesko = 0;
    std::unique_ptr<TZadaniSoutezi> okno;
};

TEST_F(ZadaniSoutezi, WorksCreatedAndNeverShown)
{
    const int kod = season(QStringLiteral("Extraliga 2019"), 2019);
    season(QStringLiteral("Pohár 2019"), 2019);
    const int sparta = addTeam(QStringLiteral("Sparta"), kod, cesko);
    addTeam(QStringLiteral("Baník"), kod, cesko);
    addMember(QStringLiteral("Zlín"), cesko);

    TZadaniSoutezi& w = open(kod);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Rozgrywki / sezony"));
    EXPECT_EQ(w.objectName(), QStringLiteral("ZadaniSoutezi"));
    EXPECT_EQ(w.CBSporty->currentText(), QStringLiteral("Kopaná zkušební"));
    EXPECT_EQ(w.KodSouteze(), kod);
    EXPECT_EQ(seasonNames(), (QStringList{QStringLiteral("Extraliga 2019"), QStringLiteral("Pohár 2019")}));
    EXPECT_EQ(w.LLiga->text(), QStringLiteral("Liga: Česko"));
    EXPECT_EQ(w.Seskupeni->currentText(), QStringLiteral("Česko"));
    EXPECT_EQ(teamLines(), (QStringList{QStringLiteral("Baník"), QStringLiteral("Sparta")}));
    EXPECT_EQ(w.LPocet->text(), QStringLiteral("(2)"));
    EXPECT_EQ(w.DBGSesk->recordCount(), 3);
    EXPECT_EQ(w.BBody->text(), QStringLiteral("Body"));
    EXPECT_FALSE(w.KHracu->isVisibleTo(&w));
    // The members that are teams of the season are marked.
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("JeVSoutezi = 1")), 2);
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
    EXPECT_FALSE(w.BNajdi->isEnabled());

    w.resize(900, 700);
    w.grab().save(QStringLiteral("/tmp/zadanisoutezi.png"));
}

// The span of years starts at the program's year, not the system's.
TEST_F(ZadaniSoutezi, YearsStartAtTheProgramsYear)
{
    ztext::FixedClock hodiny(QDateTime(QDate(2011, 5, 6), QTime(10, 0)));
    TZadaniSoutezi w;
    EXPECT_EQ(w.OdRoku->value(), 2011);
    EXPECT_EQ(w.DoRoku->value(), 2011);
}

TEST_F(ZadaniSoutezi, SeasonOfADeletedSportSelectsTheFirstSport)
{
    const int kod = season(QStringLiteral("Liga 2019"), 2019, 999);
    TZadaniSoutezi& w = open(kod);
    EXPECT_EQ(w.CBSporty->currentIndex(), 0);
}

TEST_F(ZadaniSoutezi, YearsAreABoundRange)
{
    int kod = 0;
    for (int y : {2012, 2013, 2016})
        kod = season(QStringLiteral("Liga %1").arg(y), y);
    TZadaniSoutezi& w = open(kod);
    w.DoRoku->setValue(2013);
    w.ZmenaDo = true;
    w.DoRokuExit();
    w.OdRoku->setValue(2015);
    w.ZmenaOd = true;
    w.OdRokuExit();
    EXPECT_EQ(w.OdRoku->value(), 2013);
    EXPECT_EQ(seasonNames(), QStringList{QStringLiteral("Liga 2013")});
    // Only an edited spin edit limits again.
    w.OdRoku->blockSignals(true);
    w.OdRoku->setValue(2012);
    w.OdRoku->blockSignals(false);
    w.OdRokuExit();
    EXPECT_EQ(seasonNames(), QStringList{QStringLiteral("Liga 2013")});
    w.MVseClick();
    EXPECT_EQ(seasonNames().size(), 3);
}

TEST_F(ZadaniSoutezi, IncrementalSearchInTheSeasons)
{
    int kod = 0;
    for (const char* n : {"Extraliga", "Liga A", "Liga B", "Pohár"})
        kod = season(QString::fromUtf8(n), 2019);
    TZadaniSoutezi& w = open(kod);
    for (QChar c : QStringLiteral("Lih"))
        w.GSoutKey(0, Qt::NoModifier, QString(c));
    EXPECT_EQ(w.Souteze.field("Nazev").asString(), QStringLiteral("Liga B"));
    w.GSoutKey(Qt::Key_Backspace, Qt::NoModifier, QString());
    w.GSoutKey(0, Qt::NoModifier, QStringLiteral("ga A"));
    EXPECT_EQ(w.Souteze.field("Nazev").asString(), QStringLiteral("Liga A"));
    EXPECT_EQ(w.GSout->currentRecord(), 1);
    // A navigation key clears the prefix.
    w.GSoutKey(Qt::Key_Down, Qt::NoModifier, QString());
    EXPECT_TRUE(w.SoutBuffer.isEmpty());
}

TEST_F(ZadaniSoutezi, DeleteAsksTwiceAndRemovesEverything)
{
    DialogResponder dialogs;
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    const int a = addTeam(QStringLiteral("A"), kod, cesko);
    const int b = addTeam(QStringLiteral("B"), kod, cesko);
    addMatch(kod, a, b, day(2019, 8, 1), 1, 0);
    TZadaniSoutezi& w = open(kod);

    dialogs.expectMessage(QStringLiteral("Chcete opravdu smazat soutěž \"Liga 2019\" ? Jestliže odpovíte kladně"), mrNo);
    w.BSmazatClick();
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ?"), {kod}), 1);

    dialogs.expectMessage(QStringLiteral("Chcete opravdu smazat soutěž"), mrOk);
    dialogs.expectMessage(QStringLiteral("bylo odehráno 1 zápasů"), mrOk);
    w.BSmazatClick();
    dialogs.verify();
    EXPECT_EQ(count(QStringLiteral("Souteze"), QStringLiteral("\"Kod souteze\" = ?"), {kod}), 0);
    EXPECT_EQ(count(QStringLiteral("Tymy")), 0);
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 0);
    EXPECT_EQ(w.GSout->recordCount(), 0);
    EXPECT_EQ(w.LPocet->text(), QStringLiteral("0"));
}

TEST_F(ZadaniSoutezi, AddCopiesTheSeasonWithTheNextYear)
{
    const int kod = season(QStringLiteral("Liga 2019/2020"), 2019);
    setSeason(kod, "PresRok", true);
    setSeason(kod, "Body", 0x016B);
    setSeason(kod, "Hodnoceni", 0xA3);
    setSeason(kod, "Vyher", 12);
    setSeason(kod, "SpoctenaTabulka", true);
    setSeason(kod, "Komentar", QStringLiteral("poznámka"));
    TZadaniSoutezi& w = open(kod);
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
    EXPECT_EQ(count(QStringLiteral("Dupl")), 0);
}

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
    w.BOdeberVseClick();
    EXPECT_TRUE(teamLines().isEmpty());
    EXPECT_EQ(count(QStringLiteral("Tymy")), 0);
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("JeVSoutezi = 1")), 0);
}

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
    w.DBGSeskDblClick();
    EXPECT_EQ(teamLines(), QStringList{QStringLiteral("Dukla")});
    w.DBGSeskDblClick();   // in the season already: removed
    EXPECT_TRUE(teamLines().isEmpty());
    // Enter on a line of the teams list removes the team.
    w.DBGSeskDblClick();
    w.TymyVSout->setCurrentRow(0);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w.TymyVSout, &enter);
    EXPECT_TRUE(teamLines().isEmpty());
    EXPECT_EQ(count(QStringLiteral("Tymy")), 0);
}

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
    w.ZobrazTymyVSeskupeni();
    EXPECT_EQ(w.DBGSesk->recordCount(), 0);
    w.Seskupeni->clear();
    w.ZobrazTymyVSeskupeni();
    EXPECT_EQ(w.DBGSesk->recordCount(), 0);
}

TEST_F(ZadaniSoutezi, BracketGrowsWhenFull)
{
    DialogResponder dialogs;
    const int hraci = addGrouping(QStringLiteral("Hráči"), tenis);
    const int kod = season(QStringLiteral("Turnaj 2019"), 2019, tenis);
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
    dialogs.expectMessage(QStringLiteral("Pro přidání záznamu bylo nutné zvětšit pavouk."));
    w.PridejClena(c);
    EXPECT_EQ(seasonValue(kod, "DelkaSouteze").toInt(), 4);
    EXPECT_EQ(w.TymyVSout->count(), 5);
    EXPECT_EQ(w.LPocet->text(), QStringLiteral("(3)"));
    EXPECT_EQ(teamLine(kod, c), 1003);

    // The drag swaps lines; a drop on the separator does nothing.
    w.TymyVSoutDragDrop(0, 2);
    EXPECT_EQ(teamLine(kod, a), 1000);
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
    w.grab().save(QStringLiteral("/tmp/zadanisoutezi_pavouk.png"));
}

TEST_F(ZadaniSoutezi, FindTeamThroughTheFoundTeamsWindow)
{
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    addMember(QStringLiteral("Slavia"), cesko);
    const int sk = db().scalar(QStringLiteral("SELECT \"Kod seskupeni\" FROM SESKUPEN WHERE Nazev = 'Slovensko'")).toInt();
    const int slavie = addMember(QStringLiteral("Slávie"), sk);
    RegisterFormFactory(VyberTymyFormNumber, [] { return new FakeVyberTymy; });
    DialogResponder dialogs;
    TZadaniSoutezi& w = open(kod);
    ASSERT_TRUE(w.BNajdi->isEnabled());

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

    dialogs.expectMessage(QStringLiteral("Nebyl nalezen žádný odpovídající tým"));
    w.NajTym->setText(QStringLiteral("Xyz"));
    w.BNajdiClick();
}

TEST_F(ZadaniSoutezi, GroupsPanelAndGroupPoints)
{
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    const int a = addTeam(QStringLiteral("Aston"), kod, cesko);
    addTeam(QStringLiteral("Brno"), kod, cesko);
    const int skupina = put(db(), "Skupiny", {{"Soutez", kod}, {"Skupina", QStringLiteral("A")}}, "Kod");
    RegisterSkupBodyForm();
    TZadaniSoutezi& w = open(kod);
    EXPECT_EQ(w.PanelSkupin->height(), 24);
    w.BSkupiny->setChecked(true);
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
    auto* body = ExistingFormAs<TFSkupBody>(SkupBodyFormNumber);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->windowTitle(), QStringLiteral("A"));
    ASSERT_EQ(body->DBGrid1->recordCount(), 1);
    EXPECT_EQ(body->DBGrid1->rawText(0, 1), QStringLiteral("Aston"));
    EXPECT_EQ(body->DBGrid1->headerText(1), QStringLiteral("Punkty"));
    ASSERT_TRUE(body->DBGrid1->setCellText(1, 0, QStringLiteral("3")));
    body->BZapsatClick();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Bodu FROM SkupTymy WHERE KodTymu = ?"), {a}).toInt(), 3);
    delete body;

    // A double click on a group's team takes it out of the group.
    w.TymySkupinyDblClick(w.TymySkupiny->item(0));
    EXPECT_EQ(count(QStringLiteral("SkupTymy")), 0);
    RegisterFormFactory(SkupBodyFormNumber, {});
}

TEST_F(ZadaniSoutezi, GroupPointsWindowForNoGroupIsEmpty)
{
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    const int a = addTeam(QStringLiteral("Aston"), kod, cesko);
    put(db(), "SkupTymy", {{"KodSkupiny", 7}, {"KodTymu", a}});
    TFSkupBody body;
    EXPECT_EQ(body.windowTitle(), QStringLiteral("Punkty zespołów w grupie"));
    body.Skupina = -1;
    body.Otevri();
    EXPECT_EQ(body.DBGrid1->recordCount(), 0);
    EXPECT_EQ(body.DBGrid1->headerText(0), QStringLiteral("Zespół"));
}

TEST_F(ZadaniSoutezi, DeactivationAfterChangesTellsTheNeighbours)
{
    DialogResponder dialogs;
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    const int member = addMember(QStringLiteral("Dukla"), cesko);
    QStringList calls;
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
    w.NSoutez = true;
    w.FormDeactivate();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("Vyprazdni"), QStringLiteral("TymyZLigy"), QStringLiteral("Prepocti"),
                                  QStringLiteral("Vyprazdni"), QStringLiteral("NactiZnovu"),
                                  QStringLiteral("Nacti %1").arg(kod)}));
    EXPECT_FALSE(w.ZmenaVNecem);
    EXPECT_FALSE(w.NSoutez);
}

TEST_F(ZadaniSoutezi, BoundControlsEditTheSeason)
{
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    TZadaniSoutezi& w = open(kod);
    w.DBNazev->setText(QStringLiteral("jaro"));
    w.DBNazev->setModified(true);
    emit w.DBNazev->editingFinished();
    w.DBSchovat->setChecked(true);
    w.FormDeactivate();   // posts the pending edit
    EXPECT_EQ(seasonValue(kod, "KNazvu").toString(), QStringLiteral("jaro"));
    EXPECT_TRUE(seasonValue(kod, "Nezobrazit").toBool());
    EXPECT_EQ(w.GSout->rawText(0, 1), QStringLiteral("Liga 2019 jaro"));
}

}  // namespace

namespace {

TEST_F(ZadaniSoutezi, CompetitionOfTheSeasonChangedThroughTheRegister)
{
    DialogResponder dialogs;
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    const int jina = put(db(), "Sout", {{"Liga", liga}, {"Nazev", QStringLiteral("Pohár")}}, "Kod");
    TZadaniSoutezi& w = open(kod);
    w.LSoutDblClick();   // no register installed: nothing opens

    VytvorVyberSouteze = [] { return new FakeVyberSouteze; };
    FakeVyberSouteze::Pick = jina;
    dialogs.expectModal(mrOk);
    dialogs.expectMessage(QStringLiteral("Opravdu chcete změnit soutěž u sezóny \"Liga 2019\"?"), mrNo);
    w.LSoutDblClick();
    EXPECT_EQ(FakeVyberSouteze::SeenLiga, liga);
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
    static inline int SeenSoutez = 0;
    static inline bool SeenTenis = true;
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
    void ZapisPuvodniSilu(int) override { ++Strengths; }
};

TEST_F(ZadaniSoutezi, PointsEntryAndParametersThroughTheirWindows)
{
    DialogResponder dialogs;
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    season(QStringLiteral("Pohár 2019"), 2019);
    setSeason(kod, "SpoctenaTabulka", true);
    RegisterFormFactory(ZadaniBoduFormNumber, [] { return new FakeZadaniBodu; });
    RegisterFormFactory(ParamSoutezeFormNumber, [] { return new FakeParamSouteze; });
    TZadaniSoutezi& w = open(kod);
    ASSERT_TRUE(w.BBody->isEnabled());
    ASSERT_TRUE(w.BParametry->isEnabled());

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
    FakeParamSouteze::Strengths = 0;
    w.FormDeactivate();
    EXPECT_EQ(FakeParamSouteze::Strengths, 1);
    delete ExistingForm(ParamSoutezeFormNumber);
    delete ExistingForm(ZadaniBoduFormNumber);
    OdznacFormular(ParamSoutezeFormNumber);
    OdznacFormular(ZadaniBoduFormNumber);
    RegisterFormFactory(ZadaniBoduFormNumber, {});
    RegisterFormFactory(ParamSoutezeFormNumber, {});
}

}  // namespace

namespace {

TEST_F(ZadaniSoutezi, OnlyActiveMembersWhenTheSettingSaysSo)
{
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    addMember(QStringLiteral("Aktivní"), cesko);
    addMember(QStringLiteral("Spící"), cesko, false);
    Ses().Settings.JenAktivni = true;
    TZadaniSoutezi& w = open(kod);
    ASSERT_EQ(w.DBGSesk->recordCount(), 1);
    EXPECT_EQ(w.DBGSesk->rawText(0, 1), QStringLiteral("Aktivní"));
    Ses().Settings.JenAktivni = false;
    w.ZobrazTymyVSeskupeni();
    EXPECT_EQ(w.DBGSesk->recordCount(), 2);
}

}  // namespace

namespace {

TEST_F(ZadaniSoutezi, RegistrationReachesTheBuffersWithoutAMainWindow)
{
    const int kod = season(QStringLiteral("Liga 2019"), 2019);
    addTeam(QStringLiteral("Sparta"), kod, cesko);
    RegisterZadaniSoutezi();
    ASSERT_TRUE(FormFactoryRegistered(ZadaniSoutesiFormNumber));
    EXPECT_EQ(SousedeSoutezi.AktualniSoutez(), 0);   // no main window
    SousedeSoutezi.NactiZnovu();
    SousedeSoutezi.ZavriTabulku();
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
