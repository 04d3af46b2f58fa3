/*
 * Drives the league and competition registers, the state picker and the competition filters,
 * checking their tables, grids and messages. A test seeds rows through the fixture, sets a
 * window's public inputs such as SportPred, Liga or Ukaz, and opens it with FormShow, show or
 * ShowModal. It then acts through the window's widgets, tables and handlers, and compares the
 * outcome with what the database holds. Dialogs are scripted: the answer has to be queued on a
 * DialogResponder before the action that raises the dialog, because that action does not return
 * until the dialog is answered.
 */
#include "ui/competitions/Nazligy.h"
#include "domain/competitions/SeasonFixture.h"
#include "ui/competitions/Souvisi.h"
#include "ui/competitions/VyberSout.h"
#include "ui/competitions/Narodn.h"
#include "ui/FormRegistry.h"
#include "store/DataVse.h"

#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include "support/DialogResponder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <utility>

namespace {

// Seeds competitions and their seasons on top of the season fixture. The codes returned by the
// helpers are what the tests use to find and compare rows later.
class Registers : public SeasonFixture {
protected:
    int competition(const QString& name, int league, const QString& stat = {})
    {
        return put(db(), "Sout", {{"Nazev", name}, {"Liga", league}, {"Stat", stat}}, "Kod");
    }
    // Links the season to its competition in a second step, by writing the code into the season's
    // Sout field. The year passed is 2020 whatever the name says, so "Corgoň liga 2021" below
    // differs from its sibling in name only.
    int seasonOf(int sout, int league, const QString& name)
    {
        const int kod = addSeason(fotbal, name, 2020, league);
        setSeason(kod, "Sout", sout);
        return kod;
    }
    // Keeps the row order, so comparing the result with a QStringList checks the sorting of the
    // list as well as its content.
    QStringList listed(QListWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
};

}  // namespace

// ---- leagues

TEST_F(Registers, AddingLeagues)
{
    // The existing league belongs to tennis while the new one is tried under football and in lower
    // case, so the clash shows that league names are compared across sports and without regard to
    // case.
    addLeague(QStringLiteral("Premier League"), tenis);
    EXPECT_EQ(ProcNelzePridatLigu(session(), QStringLiteral("premier league"), fotbal), QStringLiteral("premier league již existuje"));
    EXPECT_EQ(ProcNelzePridatLigu(session(), QStringLiteral("Ligue 1"), 0), QStringLiteral("Sport musí být zadán"));

    TNazevLigy w;
    w.SportPred = fotbal;
    w.FormShow();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lista lig"));
    // The filter is on football and the league added above is a tennis one, so the grid starts
    // empty.
    EXPECT_EQ(w.Mrizka->recordCount(), 0);
    w.TXTNazev->setText(QStringLiteral("premier league"));
    DialogResponder r;
    r.expectMessage(QStringLiteral("již existuje"));
    EXPECT_FALSE(w.PridatClick());
    // A refused name also switches the sport filter off, which brings the clashing league of
    // another sport into view.
    EXPECT_FALSE(w.KeSportu->isChecked());   // every league shown
    EXPECT_EQ(w.Mrizka->recordCount(), count(QStringLiteral("LIGY")));
    // The refusal cleared the box, so the filter is set and applied again before the next attempt.
    // One row is then expected: "Ligue 1", with the tennis league filtered out.
    w.KeSportu->setChecked(true);
    w.FiltrujLigy();
    w.TXTNazev->setText(QStringLiteral("Ligue 1"));
    EXPECT_TRUE(w.PridatClick());
    EXPECT_EQ(w.Mrizka->recordCount(), 1);
    EXPECT_EQ(count(QStringLiteral("LIGY"), QStringLiteral("Liga = 'Ligue 1' AND KodSportu = ?"), {fotbal}), 1);
    EXPECT_TRUE(w.TXTNazev->text().isEmpty());
    // The grid's own insert adds nothing.
    const int ligy = count(QStringLiteral("LIGY"));
    EXPECT_FALSE(w.Mrizka->appendRecord());
    EXPECT_EQ(count(QStringLiteral("LIGY")), ligy);
}

TEST_F(Registers, DeletingLeagues)
{
    // Leagues A, B and C are each held by a different kind of dependent row: a season, a
    // competition and a series. D has none and is the only one that may go.
    const int sezona = addLeague(QStringLiteral("A"), fotbal);
    addSeason(fotbal, QStringLiteral("Sezóna A"), 2020, sezona);
    const int soutez = addLeague(QStringLiteral("B"), fotbal);
    competition(QStringLiteral("Pohár B"), soutez);
    const int serial = addLeague(QStringLiteral("C"), fotbal);
    put(db(), "Serial", {{"Serial", QStringLiteral("Seriál C")}, {"Liga", serial}}, "Kod");
    const int volna = addLeague(QStringLiteral("D"), fotbal);
    EXPECT_EQ(ProcNelzeSmazatLigu(session(), sezona), QStringLiteral("V lize A je vytvořena sezóna Sezóna A"));
    EXPECT_EQ(ProcNelzeSmazatLigu(session(), soutez), QStringLiteral("V lize B je vytvořena soutěž Pohár B"));
    EXPECT_EQ(ProcNelzeSmazatLigu(session(), serial), QStringLiteral("V lize C je vytvořen seriál soutěží Seriál C"));
    EXPECT_TRUE(ProcNelzeSmazatLigu(session(), volna).isEmpty());

    TNazevLigy w;
    w.SportPred = fotbal;
    w.FormShow();
    DialogResponder r;
    // Smazat works on the current record of TabLigy, so locate() decides which league is asked
    // about.
    w.TabLigy.locate(QStringLiteral("Kod ligy"), {serial});
    // The question comes before the check for dependent rows, so answering OK still ends in a
    // refusal and the league stays.
    r.expectMessage(QStringLiteral("Opravdu chcete vymazat ligu C ?"), mrOk);
    r.expectMessage(QStringLiteral("je vytvořen seriál soutěží"));
    EXPECT_FALSE(w.Smazat());
    w.TabLigy.locate(QStringLiteral("Kod ligy"), {volna});
    // Declining leaves D in place and current, which is why the next Smazat asks about D again
    // without another locate().
    r.expectMessage(QStringLiteral("Opravdu chcete vymazat ligu D ?"), mrNo);
    EXPECT_FALSE(w.Smazat());
    r.expectMessage(QStringLiteral("Opravdu chcete vymazat ligu D ?"), mrOk);
    EXPECT_TRUE(w.Smazat());
    // Four football leagues were added and only D was deleted, so 4 - 1 = 3 remain.
    EXPECT_EQ(count(QStringLiteral("LIGY"), QStringLiteral("KodSportu = ?"), {fotbal}), 3);
}

// ---- competitions

TEST_F(Registers, RenameStateAndSeasons)
{
    const int liga = addLeague(QStringLiteral("Slovensko"), fotbal);
    const int kod = competition(QStringLiteral("Corgoň liga"), liga);
    competition(QStringLiteral("Žilina Cup"), liga);
    const int s1 = seasonOf(kod, liga, QStringLiteral("Corgoň liga 2020"));
    const int s2 = seasonOf(kod, liga, QStringLiteral("Corgoň liga 2021"));
    TFVyberSouteze w;
    w.Liga = liga;
    w.Ukaz = kod;
    w.FormShow();
    EXPECT_EQ(w.Mrizka->recordCount(), 2);   // a name after "Ž" too
    EXPECT_EQ(w.Aktualni(), kod);
    EXPECT_FALSE(w.VKval->isVisible());
    // Column 0 holds the name and column 2 the state. The two counts on Dupl together show that
    // both edits leave exactly one row with Co = 10 and that it belongs to this competition.
    EXPECT_TRUE(w.Mrizka->setCellText(0, w.Mrizka->currentRecord(), QStringLiteral("Niké liga")));
    EXPECT_TRUE(w.Mrizka->setCellText(2, w.Mrizka->currentRecord(), QStringLiteral("SVK")));
    EXPECT_EQ(count(QStringLiteral("Dupl"), QStringLiteral("Co = 10")), 1);
    EXPECT_EQ(count(QStringLiteral("Dupl"), QStringLiteral("Co = 10 AND Kod1 = ?"), {kod}), 1);
    // Setting the state on the competition must also write it to both of its seasons.
    for (int s : {s1, s2})
        EXPECT_EQ(seasonValue(s, "Stat").toString(), QStringLiteral("SVK"));
    DialogResponder r;
    // The competition is called "Niké liga" by now, yet the seasons are listed under their old
    // names: renaming a competition does not rename its seasons.
    r.expectMessage(QStringLiteral("V soutěži jsou tyto sezóny: \rCorgoň liga 2020, Corgoň liga 2021"));
    w.BSezony->click();
    // A competition with seasons is not deleted.
    r.expectMessage(QStringLiteral("Nelze smazat, v soutěži je sezóna. \"Corgoň liga 2020\"."));
    EXPECT_FALSE(w.Mrizka->deleteCurrent());
    EXPECT_EQ(count(QStringLiteral("Sout")), 2);
    // A lower-case "ž" has to find "Žilina Cup", so the search must ignore case for letters
    // outside ASCII too.
    w.ENajit->setText(QStringLiteral("ž"));
    w.BNajitClick();
    EXPECT_EQ(w.TabS.field(QStringLiteral("Nazev")).asString(), QStringLiteral("Žilina Cup"));
    w.NalClick();
    EXPECT_TRUE(w.Vybrano);
    EXPECT_NE(w.Sout, kod);
}

// Shown for a choice, the leagues register picks its current league with "OK"; as a register it
// offers no choice.
TEST_F(Registers, LeaguesRegisterForAChoice)
{
    const int a = addLeague(QStringLiteral("A"), fotbal);
    const int b = addLeague(QStringLiteral("B"), fotbal);
    DialogResponder r;
    // Runs the window once and returns what it chose. The window lives on the heap and is deleted
    // by hand, so Vybrano and Liga are copied into the pair first. The modal callback has to be
    // queued before ShowModal, as it is what presses the buttons while the window is open.
    auto run = [&](bool volba, const std::function<void(TNazevLigy&)>& user) {
        auto* w = new TNazevLigy;
        w->SportPred = fotbal;
        w->Volba = volba;
        r.expectModal([&](QWidget*) {
            EXPECT_EQ(w->BVybrat->isVisible(), volba);
            EXPECT_EQ(w->BZpet->isVisible(), volba);
            EXPECT_EQ(w->Mrizka->recordCount(), 2);
            user(*w);
            return 0;
        });
        w->ShowModal();
        r.verify();
        const std::pair<bool, int> choice{w->Vybrano, w->Liga};
        delete w;
        return choice;
    };
    // As a register it offers no choice.
    EXPECT_FALSE(run(false, [](TNazevLigy&) {}).first);
    // "OK" picks the current league.
    EXPECT_EQ(run(true,
                  [&](TNazevLigy& w) {
                      w.TabLigy.locate(QStringLiteral("Kod ligy"), {b});
                      w.Mrizka->sync();
                      w.BVybrat->click();
                  }),
              std::make_pair(true, b));
    // "Wstecz" picks nothing.
    EXPECT_FALSE(run(true,
                     [&](TNazevLigy& w) {
                         // A league is made current before going back, so the false result shows
                         // that moving through the list alone does not count as a choice.
                         w.TabLigy.locate(QStringLiteral("Kod ligy"), {a});
                         w.BZpet->click();
                     })
                     .first);
}

// The navigator's "+" of the competitions register names the new competition at once; it is
// then the current one, which "OK" chooses.
TEST_F(Registers, NewCompetitionIsNamedAtOnce)
{
    const int liga = addLeague(QStringLiteral("Slovensko"), fotbal);
    const int jina = addLeague(QStringLiteral("Česko"), fotbal);
    competition(QStringLiteral("Corgoň liga"), liga);
    competition(QStringLiteral("Pohár"), jina);
    TFVyberSouteze w;
    w.Liga = liga;
    w.show();
    QAbstractButton* plus = w.Navigator->button(zui::DBNavigator::nbInsert);
    ASSERT_TRUE(plus->isVisible());
    ASSERT_TRUE(plus->isEnabled());
    // A snapshot of the database rows, not just a count of Sout, so that a refused insert which
    // left a blank or half-named row anywhere would be noticed.
    const auto before = DatabaseRows(db());
    DialogResponder r;
    // One refused answer to the name prompt. The cancelled case types a perfectly usable name, so
    // only the cancel can be the reason nothing is added; the blank one is confirmed but dropped
    // without a message.
    struct Refused {
        const char* name;
        QString typed;
        bool ok;
        QString message;   // empty: none
    };
    for (const Refused& c : {Refused{"cancelled", QStringLiteral("Niké liga"), false, {}},
                             Refused{"blank", QStringLiteral("   "), true, {}},
                             Refused{"taken in the league", QStringLiteral("corgoň LIGA"), true,
                                     QStringLiteral("corgoň LIGA již existuje")}}) {
        SCOPED_TRACE(c.name);
        r.expectInput(c.typed, c.ok, QStringLiteral("Nazwa"));
        if (!c.message.isEmpty())
            r.expectMessage(c.message);
        plus->click();
        r.verify();
        EXPECT_EQ(DatabaseRows(db()), before);
        // After a refusal the table must not be left in the middle of an edit, or the next press
        // of "+" would start from an unfinished record.
        EXPECT_FALSE(w.TabS.editing());
    }
    // A name the other league has is free in this one.
    r.expectInput(QStringLiteral(" Pohár "), true);
    plus->click();
    r.verify();
    EXPECT_EQ(w.Mrizka->recordCount(), 2);
    // The name was typed as " Pohár " and is looked up without the spaces, so a hit proves it was
    // trimmed. The condition on Liga keeps the other league's "Pohár" out; with no hit the code
    // would be 0 and the assertion below stops the test.
    const int novy = db().scalar(QStringLiteral("SELECT Kod FROM Sout WHERE Liga = ? AND Nazev = 'Pohár'"), {liga}).toInt();
    ASSERT_GT(novy, 0);
    EXPECT_EQ(w.Aktualni(), novy);
    w.Nal->click();
    EXPECT_TRUE(w.Vybrano);
    EXPECT_EQ(w.Sout, novy);
}

TEST_F(Registers, StatePickerSetsTheStateOfTheCompetitionAndItsSeasons)
{
    put(db(), "NAROD", {{"Narodnost", QStringLiteral("Česko")}, {"Zkratka", QStringLiteral("CZE")}});
    put(db(), "NAROD", {{"Narodnost", QStringLiteral("Polsko")}, {"Zkratka", QStringLiteral("POL")}});
    const int liga = addLeague(QStringLiteral("Polska"), fotbal);
    const int kod = competition(QStringLiteral("Ekstraklasa"), liga);
    const int sezona = seasonOf(kod, liga, QStringLiteral("Ekstraklasa 2020"));
    TFVyberSouteze w;
    w.Liga = liga;
    w.Ukaz = kod;
    w.FormShow();
    ASSERT_TRUE(w.MStat->isEnabled());
    DialogResponder r;
    // Closed without a choice: nothing changes.
    r.expectModal(mrCancel);
    w.MStat->trigger();
    EXPECT_TRUE(seasonValue(sezona, "Stat").toString().isEmpty());
    r.expectModal([this](QWidget* f) {
        auto* staty = static_cast<TFStaty*>(f);
        EXPECT_EQ(staty->Caption(), QStringLiteral("Státy"));
        // The picker chooses from the shared TabNar table, so moving that table's record to POL
        // selects the row that the button then takes.
        EXPECT_TRUE(data->TabNar.locate(QStringLiteral("Zkratka"), {QStringLiteral("POL")}));
        staty->BVybrat->click();
        return 0;
    });
    w.MStat->trigger();
    // The choice has to reach both the competition's own row and the season linked to it.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Stat FROM Sout WHERE Kod = ?"), {kod}).toString(), QStringLiteral("POL"));
    EXPECT_EQ(seasonValue(sezona, "Stat").toString(), QStringLiteral("POL"));
}

TEST_F(Registers, StateLabelOfTheLeaguesRegisterOpensTheNationalities)
{
    RegisterNarodnostiForms();
    TNazevLigy w;
    w.SportPred = fotbal;
    w.FormShow();
    // The double click is built by hand and delivered with sendEvent, which handles it before
    // returning, so the nationalities window can be looked up right after.
    QMouseEvent dvojklik(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
    QApplication::sendEvent(w.LStat, &dvojklik);
    QWidget* narodnosti = ExistingForm(NarodnostiFormNumber);
    ASSERT_NE(narodnosti, nullptr);
    EXPECT_NE(dynamic_cast<TNarodnosti*>(narodnosti), nullptr);
    EXPECT_TRUE(narodnosti->isVisible());
    delete narodnosti;
    // With the window deleted and its factory replaced by an empty one, there is neither a form to
    // show nor a way to make one, and UkazNarodnosti reports that with false.
    RegisterFormFactory(NarodnostiFormNumber, {});
    EXPECT_FALSE(UkazNarodnosti());
}

TEST_F(Registers, MergeInOneFilter)
{
    const int liga = addLeague(QStringLiteral("Liga"), fotbal);
    const int a = competition(QStringLiteral("A"), liga), b = competition(QStringLiteral("B"), liga);
    const int sa = seasonOf(a, liga, QStringLiteral("A 2020"));
    const int filtr = put(db(), "SeznPod", {{"Nazev", QStringLiteral("F")}, {"Sport", fotbal}}, "Kod");
    const int jiny = put(db(), "SeznPod", {{"Nazev", QStringLiteral("G")}, {"Sport", fotbal}}, "Kod");
    // Filter F holds both A and B, filter G only A. The numbered parameters let one list of four
    // values fill three rows: (F, A), (F, B) and (G, A).
    db().exec(QStringLiteral("INSERT INTO Podobn (Kod, Sout) VALUES (?1, ?2), (?1, ?3), (?4, ?2)"), {filtr, a, b, jiny});
    TFVyberSouteze w;
    w.Liga = liga;
    w.Ukaz = a;
    w.FormShow();
    // Merging takes two clicks: the first remembers the current competition A as the one to be
    // replaced, the second, made with B current, asks and then merges. Ztot is back to 0
    // afterwards.
    w.BZtotClick();
    w.TabS.locate(QStringLiteral("Kod"), {b});
    DialogResponder r;
    r.expectMessage(QStringLiteral("Opravdu chcete místo \"A\" používat \"B\"?"), mrYes);
    r.expectMessage(QStringLiteral("Soutěž byla ztotožněna."));
    w.BZtotClick();
    EXPECT_EQ(seasonValue(sa, "Sout").toInt(), b);
    // Replacing A by B in filter F would list B twice, so one of its two rows has to go. In G,
    // where B was missing, A's row must become B's.
    EXPECT_EQ(count(QStringLiteral("Podobn"), QStringLiteral("Kod = ?"), {filtr}), 1);
    EXPECT_EQ(count(QStringLiteral("Podobn"), QStringLiteral("Kod = ? AND Sout = ?"), {jiny, b}), 1);
    EXPECT_EQ(count(QStringLiteral("Sout"), QStringLiteral("Kod = ?"), {a}), 0);
    // The name of the competition that disappeared is kept in Dupl under the code of the one that
    // replaced it.
    EXPECT_EQ(count(QStringLiteral("Dupl"), QStringLiteral("Co = 10 AND Kod1 = ? AND Nazev = 'A'"), {b}), 1);
    EXPECT_EQ(w.Ztot, 0);
}

TEST_F(Registers, QualificationOnlyForTournamentLeagues)
{
    // The test needs leagues with exactly these codes, so they are inserted directly; OR IGNORE
    // keeps a row that already has the code.
    db().exec(QStringLiteral("INSERT OR IGNORE INTO LIGY (\"Kod ligy\", Liga, KodSportu) VALUES (2724, 'ATP 250', ?), "
                             "(2726, 'Exhibice', ?)"),
              {tenis, tenis});
    competition(QStringLiteral("Umag"), 2724, QStringLiteral("CRO"));
    competition(QStringLiteral("Show"), 2726);
    TFVyberSouteze w;
    w.Liga = 2724;
    w.FormShow();
    EXPECT_TRUE(w.VKval->isVisible());
    // The qualification is a new competition in the same league, named with " Q" added and
    // carrying over the state: "Umag" with CRO gives "Umag Q" with CRO.
    w.VKvalClick();
    EXPECT_EQ(count(QStringLiteral("Sout"), QStringLiteral("Nazev = 'Umag Q' AND Stat = 'CRO' AND Liga = 2724")), 1);
    TFVyberSouteze v;
    v.Liga = 2726;
    v.FormShow();
    EXPECT_FALSE(v.VKval->isVisible());
    // Calls the handler although its button is hidden. The count stays at 1, the original "Show",
    // so the handler checks the league itself and does not rely on the button.
    v.VKvalClick();
    EXPECT_EQ(count(QStringLiteral("Sout"), QStringLiteral("Liga = 2726")), 1);
}

// ---- competition filters

TEST_F(Registers, Filters)
{
    const int liga = addLeague(QStringLiteral("Liga"), fotbal);
    const int a = competition(QStringLiteral("Alfa"), liga), b = competition(QStringLiteral("Beta"), liga);
    competition(QStringLiteral("Gama"), liga);
    TFSouvisi w;
    w.FormShow();
    w.CBSport->setCurrentIndex(w.CBSport->findData(fotbal));
    w.NaplnFiltry();
    DialogResponder r;
    // A name of spaces only is refused with a message and must leave no row in SeznPod.
    r.expectInput(QStringLiteral("  "), true, QStringLiteral("Zadejte název nové skupiny soutěží"));
    r.expectMessage(QStringLiteral("nesmí být prázdný"));
    w.BNovy->click();
    EXPECT_EQ(count(QStringLiteral("SeznPod")), 0);
    r.expectInput(QStringLiteral("Druhé ligy"), true);
    w.BNovy->click();
    EXPECT_EQ(w.CBVybr->currentText(), QStringLiteral("Druhé ligy"));
    // The item data carries the filter's visibility in its sign: positive while the filter is
    // shown, negative once it is hidden further down.
    EXPECT_GT(w.CBVybr->currentData().toInt(), 0);
    EXPECT_EQ(listed(w.SeznSout), (QStringList{"Alfa", "Beta", "Gama"}));

    // Competitions move between two lists: adding Alfa and Beta takes them out of the available
    // ones and leaves Gama. Removing member 0, Alfa, puts it back in its alphabetical place, ahead
    // of Gama.
    w.SeznSout->item(0)->setSelected(true);
    w.SeznSout->item(1)->setSelected(true);
    w.PridejDoFiltru();
    EXPECT_EQ(w.Cleny->recordCount(), 2);
    EXPECT_EQ(listed(w.SeznSout), QStringList{"Gama"});
    w.Cleny->setCurrentRecord(0);
    w.OdeberZFiltru();
    EXPECT_EQ(w.Cleny->recordCount(), 1);
    EXPECT_EQ(listed(w.SeznSout), (QStringList{"Alfa", "Gama"}));

    // Hidden and shown again: the members stay.
    w.CBZobrazit->click();
    EXPECT_LT(w.CBVybr->currentData().toInt(), 0);
    EXPECT_FALSE(db().scalar(QStringLiteral("SELECT Zobrazit FROM SeznPod")).toBool());
    w.CBZobrazit->click();
    // Refilling the filters after the two clicks checks that Beta is still a member, both in the
    // grid and in Podobn.
    w.NaplnFiltry();
    EXPECT_EQ(w.Cleny->recordCount(), 1);
    EXPECT_EQ(count(QStringLiteral("Podobn"), QStringLiteral("Sout = ?"), {b}), 1);

    // Deleting the filter must take its rows in Podobn with it, after which all three competitions
    // are available again.
    r.expectMessage(QStringLiteral("Opravdu chcete smazat filtr \"Druhé ligy\"?"), mrYes);
    w.BSmazat->click();
    EXPECT_EQ(count(QStringLiteral("Podobn")), 0);
    EXPECT_EQ(count(QStringLiteral("SeznPod")), 0);
    EXPECT_EQ(w.CBVybr->count(), 0);
    EXPECT_EQ(listed(w.SeznSout), (QStringList{"Alfa", "Beta", "Gama"}));
    (void)a;
}
