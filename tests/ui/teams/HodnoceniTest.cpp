/*
 * Checks how ratings of players and teams are entered, stored, assigned to a season and kept in a
 * catalogue, by driving the forms against a test database. A kind is a row of Hodn, a season takes
 * it up through STabHrac under a number SKod, and TabHrac keeps the values by that number, match,
 * player and team. The fixture's helpers write and read these rows directly, so a test fills the
 * tables, sets the form's input fields, loads the form and compares grid or database.
 * DialogResponder plays the user, so its answers are queued before the call that opens a window.
 */
#include "ui/teams/HodnHrac.h"
#include "ui/teams/SeznHodn.h"
#include "ui/teams/VybTym.h"
#include "ui/teams/ZadHodn.h"

#include "ui/FormRegistry.h"
#include "store/PackedFields.h"
#include "store/Seznamy.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/StringGrid.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"
#include "store/Session.h"

#include <QListWidget>
#include <QPushButton>

namespace {

class Hodnoceni : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Kopaná"));
        season = addSeason(sport, QStringLiteral("Liga 2024"));
        tym = addTeam(QStringLiteral("Alfa"), season);
        jiny = addTeam(QStringLiteral("Beta"), season);
        den = day(2024, 9, 1);
        zapas = addMatch(season, tym, jiny, den, 2, 1);
    }
    // Adds a player under a key chosen here, the first being 201, and enters him in the club's
    // squad from 1 July 2024. That is two months before the match of 1 September, so he already
    // belongs to the squad when a form lists it in place of a line-up.
    int hrac(const QString& prijmeni, const QString& jmeno, int klub)
    {
        const int kod = ++posledni;
        put(db(), "HRACI", {{"Kod", kod}, {"Prijmeni", prijmeni}, {"Jmeno", jmeno}, {"KodTymu", klub},
                            {"KodSport", sport}});
        put(db(), "HRALI", {{"KodTymu", klub}, {"Hrac", kod}, {"Kdy", day(2024, 7, 1)}});
        return kod;
    }
    // Ceho tells whom a kind rates: 1 marks player kinds, 2 team kinds. The result is the key of
    // the new row, which sezonni takes as its first argument.
    int druh(const QString& nazev, const QString& zkratka, int ceho = 1)
    {
        return put(db(), "Hodn", {{"Ceho", ceho}, {"Nazev", nazev}, {"Zkratka", zkratka}, {"KodSport", sport}}, "Kod");
    }
    // Links a kind to a season, where soutez 0 stands for the fixture's own. It hands back skod
    // and not the kind's key, because TabHrac.Co refers to the season's number; hodnota and
    // ulozeno must be given that one.
    int sezonni(int kod, int skod, bool aktivni = true, int ceho = 1, int soutez = 0)
    {
        put(db(), "STabHrac", {{"Soutez", soutez ? soutez : season}, {"Aktivni", aktivni}, {"JeToPrumer", false},
                               {"Co", kod}, {"SKod", skod}, {"Ceho", ceho}});
        return skod;
    }
    void hodnota(int skod, int z, int h, int t, double v)
    {
        put(db(), "TabHrac", {{"Co", skod}, {"Zapas", z}, {"Hrac", h}, {"Tym", t}, {"Kolik", v}});
    }
    QVariant ulozeno(int skod, int z, int h, int t)
    {
        return db().scalar(QStringLiteral("SELECT Kolik FROM TabHrac WHERE Co = ? AND Zapas = ? AND Hrac = ? AND Tym = ?"),
                           {skod, z, h, t});
    }
    int radek(const StringGrid* g, const QString& jmeno)
    {
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->cells(0, r) == jmeno)
                return r;
        return -1;
    }
    // Sets the inputs for rating Alfa's players in the match. It has to run before the form is
    // shown; tests of the whole season then switch KZapasu off, still before showing.
    void hracZapasu(TZadaniHodnoceni& w)
    {
        w.JsouHraci = true;
        w.KZapasu = true;
        w.ISoutez = season;
        w.IZapas = zapas;
        w.ITym = tym;
        w.ITymSout = tym;
        w.INazevTymu = QStringLiteral("Alfa");
    }
    int sport = 0, season = 0, tym = 0, jiny = 0, zapas = 0, posledni = 200;
    double den = 0;
};

TEST_F(Hodnoceni, MatchValuesShowSaveAndClear)
{
    const int novak = hrac(QStringLiteral("Novák"), QStringLiteral("Jan"), tym);
    const int adam = hrac(QStringLiteral("Adam"), QStringLiteral("Petr"), tym);
    for (int pozice : {1, 2, 3})
        put(db(), "SESTAVY", {{"Zapas", zapas}, {"Pozice", pozice}, {"Hrac", pozice == 2 ? adam : novak}, {"Tym", tym}});
    // Známka has the lower number, 5, yet must come second, because columns follow the names and
    // not SKod. The inactive kind with number 7 gets no column, which leaves 3: the names, Střely
    // and Známka.
    const int znamka = sezonni(druh(QStringLiteral("Známka"), QStringLiteral("Zn")), 5);
    const int strely = sezonni(druh(QStringLiteral("Střely"), QStringLiteral("St")), 6);
    sezonni(druh(QStringLiteral("Vypnuto"), QStringLiteral("Vy")), 7, false);
    hodnota(znamka, zapas, novak, tym, 6);
    hodnota(strely, zapas, novak, tym, 6.25);
    hodnota(strely, zapas, adam, tym, 3);

    TZadaniHodnoceni w;
    hracZapasu(w);
    w.FormShow();
    EXPECT_EQ(w.Caption(), QStringLiteral("Alfa - zadání hodnocení hráčů v zápase"));
    // A player twice in the line-up is one row; rows in name order, kinds in catalogue order.
    ASSERT_EQ(w.Plocha->rowCount(), 3);
    EXPECT_EQ(w.Plocha->cells(0, 1), QStringLiteral("Adam, Petr"));
    // The name cell carries the player's key as its object, so a row leads to its player without
    // reading the text.
    EXPECT_EQ(w.Plocha->objects(0, 2), novak);
    ASSERT_EQ(w.Plocha->colCount(), 3);
    EXPECT_EQ(w.Plocha->cells(1, 0), QStringLiteral("St"));
    EXPECT_EQ(w.Plocha->cells(2, 0), QStringLiteral("Zn"));
    EXPECT_EQ(w.KodSloupce(1), strely);
    EXPECT_EQ(w.Plocha->cells(1, 2), QStringLiteral("6,25"));
    EXPECT_EQ(w.Plocha->cells(2, 2), QStringLiteral("6"));

    w.Plocha->setCell(1, 1, QString());           // cleared: removed
    w.Plocha->setCell(2, 1, QStringLiteral("-999"));  // stores nothing
    // Typed values use the decimal comma too: 7,5 must replace the stored 6 as the number 7.5,
    // while the untouched 6.25 has to survive the save.
    w.Plocha->setCell(2, 2, QStringLiteral("7,5"));
    EXPECT_TRUE(w.UlozHodnoceni());
    EXPECT_FALSE(ulozeno(strely, zapas, adam, tym).isValid());
    EXPECT_FALSE(ulozeno(znamka, zapas, adam, tym).isValid());
    EXPECT_DOUBLE_EQ(ulozeno(znamka, zapas, novak, tym).toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(ulozeno(strely, zapas, novak, tym).toDouble(), 6.25);
}

TEST_F(Hodnoceni, TextWithoutDigitsIsRefusedAndNothingSaved)
{
    const int novak = hrac(QStringLiteral("Novák"), QStringLiteral("Jan"), tym);
    const int skod = sezonni(druh(QStringLiteral("Známka"), QStringLiteral("Zn")), 1);
    hodnota(skod, zapas, novak, tym, 5);
    TZadaniHodnoceni w;
    hracZapasu(w);
    w.FormShow();   // no line-up: the side's squad of the season
    ASSERT_EQ(w.Plocha->cells(0, 1), QStringLiteral("Novák, Jan"));
    w.Plocha->setCell(1, 1, QStringLiteral("abc"));
    DialogResponder dialogs;
    // The refusal names the text, the row and the column. It is queued first because the message
    // opens inside BOKClick.
    dialogs.expectMessage(QStringLiteral("\"abc\" u \"Novák, Jan\" ve sloupci \"Zn\""));
    w.BOKClick();
    EXPECT_FALSE(w.Ulozit);
    EXPECT_DOUBLE_EQ(ulozeno(skod, zapas, novak, tym).toDouble(), 5);
}

TEST_F(Hodnoceni, SeasonWithoutActiveKindsShowsNamesAndSavesNothing)
{
    hrac(QStringLiteral("Novák"), QStringLiteral("Jan"), tym);
    sezonni(druh(QStringLiteral("Známka"), QStringLiteral("Zn")), 1, false);
    TZadaniHodnoceni w;
    hracZapasu(w);
    w.KZapasu = false;
    w.FormShow();
    EXPECT_EQ(w.Caption(), QStringLiteral("Alfa - zadání hodnocení hráčů za celou sezónu"));
    // With no active kind the grid still has a second column, with an empty heading. A figure
    // typed there belongs to no kind, so saving succeeds but writes no row.
    EXPECT_EQ(w.Plocha->colCount(), 2);
    EXPECT_EQ(w.Plocha->cells(1, 0), QString());
    w.Plocha->setCell(1, 1, QStringLiteral("4"));
    EXPECT_TRUE(w.UlozHodnoceni());
    EXPECT_EQ(count(QStringLiteral("TabHrac")), 0);
}

TEST_F(Hodnoceni, WholeSeasonAndTeamValuesCarryMinusOne)
{
    const int novak = hrac(QStringLiteral("Novák"), QStringLiteral("Jan"), tym);
    const int skod = sezonni(druh(QStringLiteral("Známka"), QStringLiteral("Zn")), 1);
    TZadaniHodnoceni w;
    hracZapasu(w);
    w.KZapasu = false;
    w.FormShow();
    w.Plocha->setCell(1, 1, QStringLiteral("8"));
    EXPECT_TRUE(w.UlozHodnoceni());
    // IZapas still holds the match set by hracZapasu; it is KZapasu being false that makes the row
    // carry -1 instead.
    EXPECT_DOUBLE_EQ(ulozeno(skod, -1, novak, tym).toDouble(), 8);

    const int tymovy = sezonni(druh(QStringLiteral("Rohy"), QStringLiteral("R"), 2), 2, true, 2);
    TBufTymy buffer{Ses()};
    // Puts the shared Teams pointer back on leaving the test, even when an ASSERT returns early.
    // Being declared after buffer, it is destroyed before it, so the session is not left pointing
    // at a dead object. The old pointer is captured when vrat is built, hence before the
    // assignment below.
    struct Vrat {
        TBufTymy* p = Ses().Teams;
        ~Vrat() { Ses().Teams = p; }
    } vrat;
    Ses().Teams = &buffer;
    TZadaniHodnoceni t;
    t.JsouHraci = false;
    t.KZapasu = true;
    t.ISoutez = season;
    t.IZapas = zapas;
    t.ITymSout = jiny;
    t.NaplnTymy();
    t.NactiHodnoceni();
    ASSERT_EQ(t.Plocha->rowCount(), 2);
    EXPECT_EQ(t.Plocha->cells(0, 1), QStringLiteral("Beta"));
    t.Plocha->setCell(1, 1, QStringLiteral("11"));
    EXPECT_TRUE(t.UlozHodnoceni());
    // A team's value has no player, so here Hrac is -1 and Zapas keeps the real match.
    EXPECT_DOUBLE_EQ(ulozeno(tymovy, zapas, -1, jiny).toDouble(), 11);
}

TEST_F(Hodnoceni, CancelAsksOnlyAfterDigitsWereTyped)
{
    hrac(QStringLiteral("Novák"), QStringLiteral("Jan"), tym);
    sezonni(druh(QStringLiteral("Známka"), QStringLiteral("Zn")), 1);
    TZadaniHodnoceni w;
    hracZapasu(w);
    DialogResponder dialogs;
    // The handler runs while ShowModal is open. An edit reported with empty text must not count as
    // input, so BZpet closes the window at once and no answer is queued.
    dialogs.expectModal([&](QWidget*) {
        w.Plocha->onCellEdited(1, 1, QString());
        w.BZpet->click();
        return 0;
    });
    w.ShowModal();
    EXPECT_FALSE(w.Ulozit);
    dialogs.expectModal([&](QWidget*) {
        w.Plocha->setCell(1, 1, QStringLiteral("5"));
        w.Plocha->onCellEdited(1, 1, QStringLiteral("5"));
        w.BZpet->click();   // answered No: stays open
        EXPECT_TRUE(w.isVisible());
        w.BZpet->click();
        return 0;
    });
    // The answers are used in the order queued: No for the first click, Yes for the second. They
    // must be in place before ShowModal, which returns only after the window closes.
    dialogs.expectMessage(QStringLiteral("Má se okno zavřít ?"), mrNo);
    dialogs.expectMessage(QStringLiteral("Má se okno zavřít ?"), mrYes);
    w.ShowModal();
    EXPECT_EQ(count(QStringLiteral("TabHrac")), 0);
}

TEST_F(Hodnoceni, AddingKindsNumbersColumnsAndSetsPlayerFlags)
{
    const int a = druh(QStringLiteral("Známka"), QStringLiteral("Zn"));
    const int b = druh(QStringLiteral("Střely"), QStringLiteral("St"));
    THodnoceniHracu w;
    w.KodSouteze = season;
    w.ZobrHrace = true;
    w.FormShow();
    EXPECT_EQ(w.Napis->text(), QStringLiteral("Liga 2024"));
    // The first kind of an empty season gets number 1. The second call names it again, and it must
    // be skipped and not linked twice, so the other kind becomes number 2.
    w.PridejDruhy({a});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SKod FROM STabHrac WHERE Co = ?"), {a}).toInt(), 1);
    w.PridejDruhy({a, b});
    EXPECT_EQ(count(QStringLiteral("STabHrac")), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SKod FROM STabHrac WHERE Co = ?"), {b}).toInt(), 2);
    // Adding a player kind must also mark the season as having player entries and player tables.
    // Both marks sit inside integer fields, so helpers unpack them.
    const QVariant coZadat =
        db().scalar(QStringLiteral("SELECT CoZadat FROM Souteze WHERE \"Kod souteze\" = ?"), {season});
    const QVariant det = db().scalar(QStringLiteral("SELECT Det FROM Souteze WHERE \"Kod souteze\" = ?"), {season});
    EXPECT_TRUE(EntryHasPlayers(coZadat.toInt()));
    EXPECT_TRUE(DetPlayersTables(det.toInt()));
    EXPECT_EQ(w.Mrizka->recordCount(), 2);
}

TEST_F(Hodnoceni, AddingThroughTheCatalogueTakesTheSelectedKinds)
{
    druh(QStringLiteral("Známka"), QStringLiteral("Zn"));
    const int b = druh(QStringLiteral("Střely"), QStringLiteral("St"));
    druh(QStringLiteral("Rohy"), QStringLiteral("R"), 2);
    RegisterSeznamHodnoceni();
    THodnoceniHracu w;
    w.KodSouteze = season;
    w.ZobrHrace = true;
    DialogResponder dialogs;
    dialogs.expectModal([&](QWidget* okno) {
        auto* k = dynamic_cast<TSeznamHodnoceni*>(okno);
        EXPECT_EQ(k->Caption(), QStringLiteral("Spis ocen"));
        // The sport's player kinds only, in name order.
        EXPECT_EQ(k->Mrizka->recordCount(), 2);
        k->Mrizka->setCurrentRecord(0);
        EXPECT_EQ(k->Hodn.field(QStringLiteral("Nazev")).asString(), QStringLiteral("Střely"));
        k->BOK->click();
        return 0;
    });
    w.PridejClick();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Co FROM STabHrac")).toInt(), b);
    dialogs.expectModal([&](QWidget* okno) {
        dynamic_cast<TSeznamHodnoceni*>(okno)->BZpet->click();
        return 0;
    });
    w.PridejClick();
    EXPECT_EQ(count(QStringLiteral("STabHrac")), 1);
    // The form registry is shared beyond this test, so the window is deleted and its factory
    // replaced by an empty one.
    delete ExistingForm(SeznamHodnoceniFormNumber);
    RegisterFormFactory(SeznamHodnoceniFormNumber, {});
}

TEST_F(Hodnoceni, RemovingAKindIsGuarded)
{
    const int a = druh(QStringLiteral("Známka"), QStringLiteral("Zn"));
    const int skod = sezonni(a, 3);
    // The value refers to number 3, the season's link, and not to the kind's key. Player 5 has no
    // row in HRACI; a stored value alone is enough to block the removal.
    hodnota(skod, -1, 5, tym, 2);
    THodnoceniHracu w;
    w.KodSouteze = season;
    w.ZobrHrace = true;
    w.FormShow();
    w.Mrizka->setCurrentRecord(0);
    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("Hodnocení \"Známka\" nelze smazat. Nejprve je nutné odstranit záznamy"));
    w.OdeberClick();
    EXPECT_EQ(count(QStringLiteral("STabHrac")), 1);
    db().exec(QStringLiteral("DELETE FROM TabHrac"));
    dialogs.expectMessage(QStringLiteral("Opravdu chcete smazat hodnocení\n\"Známka\" ?"), mrNo);
    dialogs.expectMessage(QStringLiteral("Hodnocení nebylo smazáno"));
    w.OdeberClick();
    EXPECT_EQ(count(QStringLiteral("STabHrac")), 1);
    // The beginning of the question is enough for a match, so the kind's name can be left out.
    dialogs.expectMessage(QStringLiteral("Opravdu chcete smazat hodnocení"), mrYes);
    w.OdeberClick();
    EXPECT_EQ(count(QStringLiteral("STabHrac")), 0);
}

TEST_F(Hodnoceni, CatalogueKindUsedByAnotherSeasonCannotBeDeleted)
{
    const int jinaSezona = addSeason(sport, QStringLiteral("Pohár 2023"), 2023);
    const int a = druh(QStringLiteral("Známka"), QStringLiteral("Zn"));
    // The link belongs to the other season only, so the check before deleting has to look beyond
    // the fixture's season.
    sezonni(a, 1, true, 1, jinaSezona);
    TSeznamHodnoceni k;
    k.KodSport = sport;
    k.Hrace = true;
    k.FormShow();
    k.Mrizka->setCurrentRecord(0);
    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("Hodnocení nelze smazat - je použito v soutěži \"Pohár 2023\""));
    EXPECT_FALSE(k.Navigator->btnClick(zui::DBNavigator::nbDelete));
    EXPECT_EQ(count(QStringLiteral("Hodn")), 1);
    // A new kind gets the sport and the entity.
    k.Navigator->btnClick(zui::DBNavigator::nbInsert);
    k.Hodn.field(QStringLiteral("Nazev")).setString(QStringLiteral("Fauly"));
    k.Hodn.post();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT KodSport FROM Hodn WHERE Nazev = 'Fauly'")).toInt(), sport);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Ceho FROM Hodn WHERE Nazev = 'Fauly'")).toInt(), 1);
}

TEST_F(Hodnoceni, WholeSeasonLoopEndsWhenNoSideIsChosen)
{
    hrac(QStringLiteral("Novák"), QStringLiteral("Jan"), tym);
    sezonni(druh(QStringLiteral("Známka"), QStringLiteral("Zn")), 1);
    RegisterVyberTym();
    THodnoceniHracu w;
    w.KodSouteze = season;
    w.ZobrHrace = true;
    DialogResponder dialogs;
    // Three windows are answered in the order they open: choose a team, enter its values, choose
    // again. Leaving the second choice with BZpet is what ends the loop.
    dialogs.expectModal([&](QWidget* okno) {
        auto* v = dynamic_cast<TVyberTym*>(okno);
        EXPECT_EQ(v->Caption(), QStringLiteral("Vyberte tým"));
        // The list is replaced by one item whose user data is the team's key, so the choice does
        // not depend on what the window listed itself.
        auto* item = new QListWidgetItem(QStringLiteral("Alfa"));
        item->setData(Qt::UserRole, tym);
        v->Seznam->clear();
        v->Seznam->addItem(item);
        v->Seznam->setCurrentRow(0);
        v->BOK->click();
        return 0;
    });
    dialogs.expectModal([&](QWidget* okno) {
        auto* z = dynamic_cast<TZadaniHodnoceni*>(okno);
        EXPECT_EQ(z->ITymSout, tym);
        EXPECT_EQ(z->IZapas, -1);
        EXPECT_EQ(z->Plocha->cells(0, 1), QStringLiteral("Novák, Jan"));
        z->Plocha->setCell(1, 1, QStringLiteral("9"));
        z->BOK->click();
        return 0;
    });
    dialogs.expectModal([&](QWidget* okno) {
        dynamic_cast<TVyberTym*>(okno)->BZpet->click();
        return 0;
    });
    w.CelaSezonaClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(count(QStringLiteral("TabHrac"), QStringLiteral("Zapas = -1 AND Kolik = 9")), 1);
    delete ExistingForm(VyberTymFormNumber);
    RegisterFormFactory(VyberTymFormNumber, {});
}

}  // namespace
