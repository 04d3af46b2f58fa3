// The identification dialog: the list of each kind with its preselection, identifying, adding,
// another grouping's members, and the correction of a member's name.
#include "ui/exchange/Ztotsout.h"

#include "ui/FormRegistry.h"

#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Rows are read from top to bottom, so a comparison with a QStringList checks the order as well as
// the content; an empty list widget gives an empty list.
QStringList vsTexts(QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// Each test starts with one sport and two groupings: Česko with three teams and Anglie with two.
// The dialog is asked for by its form number, not constructed directly, and it talks to its caller
// through public fields: the mode, name, sport and grouping go in, and VratKod and VratN come out.
// Tests differ in whether they use show(), to inspect the widgets, or ShowModal(), to get an
// answer.
class VyberSoutezTest : public DataTest {
protected:
    // Keys of the inserted rows, valid once SetUp has run. The tests compare them with the key
    // fields of the dialog and with the rows it writes.
    int fotbal = 0, cesko = 0, anglie = 0, sparta = 0;
    void SetUp() override
    {
        DataTest::SetUp();
        // Done before any test calls member(), which asks for the form by this number; TearDown
        // ends the pairing.
        RegisterVyberSoutez();
        fotbal = addSport(QStringLiteral("Fotbal"));
        cesko = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Česko")}, {"KSport", fotbal}}, "Kod seskupeni");
        // Added after Česko although the dialog is expected to list it first, which shows that
        // groupings come by name and not in order of insertion.
        anglie = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Anglie")}, {"KSport", fotbal}}, "Kod seskupeni");
        addTeam(QStringLiteral("Bohemians"), 0, cesko);
        addTeam(QStringLiteral("Slavia"), 0, cesko);
        sparta = addTeam(QStringLiteral("Sparta"), 0, cesko);
        addTeam(QStringLiteral("Arsenal"), 0, anglie);
        addTeam(QStringLiteral("Chelsea"), 0, anglie);
    }
    void TearDown() override
    {
        // The form goes first, while the test data it was working with still exists;
        // DataTest::TearDown comes last.
        delete ExistingForm(VyberSoutezFormNumber);
        OdznacFormular(VyberSoutezFormNumber);
        DataTest::TearDown();
    }
    // Prepares the dialog to identify a team within Česko, but does not show it. The two result
    // fields are cleared, so whatever a test finds in them after ShowModal() was put there by that
    // run.
    TVyberSoutez* member(const QString& napis)
    {
        auto* d = EnsureFormAs<TVyberSoutez>(VyberSoutezFormNumber);
        d->CoDelam = DelTymSeskupeni;
        d->Napis = napis;
        d->KSport = fotbal;
        d->KodSeskupeni = cesko;
        d->VratKod = 0;
        d->VratN.clear();
        return d;
    }
};

}  // namespace

TEST_F(VyberSoutezTest, PreselectsTheMemberBeforeTheIncomingName)
{
    // The preselected row is the last name sorting strictly before the incoming one, ignoring
    // case. "SLAVIA" gives Bohemians, since Slavia is equal and not before it; "Admira" precedes
    // all three names and selects nothing; "Zbrojovka" follows all three and selects Sparta.
    const std::pair<const char*, const char*> cases[] = {{"SLAVIA", "Bohemians"}, {"Admira", ""}, {"Zbrojovka", "Sparta"}};
    for (const auto& [napis, vybrany] : cases) {
        TVyberSoutez* d = member(QString::fromUtf8(napis));
        d->show();
        EXPECT_EQ(d->Caption(), QStringLiteral("Ztotožnění týmu"));
        EXPECT_EQ(d->Textik->text(), QStringLiteral("Vyberte název týmu, který ztotožníte s týmem"));
        EXPECT_EQ(d->Soutez->text(), QString::fromUtf8(napis));
        EXPECT_EQ(vsTexts(d->SZtotSout), (QStringList{QStringLiteral("Bohemians"), QStringLiteral("Slavia"), QStringLiteral("Sparta")}));
        // With no current row the pointer is null, so it is turned into an empty string that can
        // be compared with the "" of the Admira case.
        const QString now = d->SZtotSout->currentItem() ? d->SZtotSout->currentItem()->text() : QString();
        EXPECT_EQ(now, QString::fromUtf8(vybrany)) << napis;
        // Nothing chosen: nothing to identify with.
        EXPECT_EQ(d->Ztot->isEnabled(), !now.isEmpty()) << napis;
        EXPECT_TRUE(d->JineSesk->isVisible());
        EXPECT_TRUE(d->Opravit->isVisible());
        EXPECT_FALSE(d->TotoSesk->isVisible());
        // Hidden so that the next pass really shows the dialog again; calling show() on a visible
        // widget has no effect.
        d->hide();
    }
}

// The three answers reach the caller as different modal results: Ztot gives mrOk together with the
// chosen name and key, Pridat gives mrRetry and Nerozp gives mrAbort.
TEST_F(VyberSoutezTest, IdentifyAddAndStopAnswerTheCaller)
{
    TVyberSoutez* d = member(QStringLiteral("Zbrojovka"));
    DialogResponder r;
    // ShowModal() blocks, so the handler has to be queued beforehand. It returns 0 and leaves the
    // result to the button it clicks.
    r.expectModal([](QWidget* w) {
        auto* v = static_cast<TVyberSoutez*>(w);
        // "Zbrojovka" preselects Sparta, so moving to row 0 proves that the answer follows the
        // current row and not the preselection.
        v->SZtotSout->setCurrentRow(0);
        v->Ztot->click();
        return 0;
    });
    EXPECT_EQ(d->ShowModal(), mrOk);
    EXPECT_EQ(d->VratN, QStringLiteral("Bohemians"));
    EXPECT_GT(d->VratKod, 0);
    r.expectModal([](QWidget* w) {
        static_cast<TVyberSoutez*>(w)->Pridat->click();
        return 0;
    });
    EXPECT_EQ(d->ShowModal(), mrRetry);
    r.expectModal([](QWidget* w) {
        static_cast<TVyberSoutez*>(w)->Nerozp->click();
        return 0;
    });
    EXPECT_EQ(d->ShowModal(), mrAbort);
    r.verify();
    // Seasons of a year and the one before, other sports left out.
    const int hokej = addSport(QStringLiteral("Hokej"));
    addSeason(fotbal, QStringLiteral("Liga 2014/15"), 2014);
    addSeason(fotbal, QStringLiteral("Liga 2015/16"), 2015);
    addSeason(fotbal, QStringLiteral("Liga 2013/14"), 2013);
    addSeason(hokej, QStringLiteral("Extraliga 2015"), 2015);
    // The same dialog is switched to seasons; KSport is still the football key set by member().
    d->CoDelam = DelSoutez;
    // With 2015 the years 2015 and 2014 qualify. Liga 2013/14 drops out by its year, and Extraliga
    // 2015 by its sport although its year fits.
    d->Sezona = 2015;
    d->Napis = QStringLiteral("Liga");
    d->show();
    EXPECT_EQ(d->Caption(), QStringLiteral("Ztotožnění sezóny"));
    EXPECT_EQ(vsTexts(d->SZtotSout), (QStringList{QStringLiteral("Liga 2014/15"), QStringLiteral("Liga 2015/16")}));
    EXPECT_FALSE(d->JineSesk->isVisible());
    EXPECT_FALSE(d->Opravit->isVisible());
}

TEST_F(VyberSoutezTest, CorrectingTheMembersName)
{
    TVyberSoutez* d = member(QStringLiteral("AC Sparta Praha"));
    // Counted before the dialog runs, so that the later check is on the increase and does not
    // depend on rows already there.
    const int dupl = count(QStringLiteral("DUPL"));
    DialogResponder r;
    r.expectModal([](QWidget* w) {
        auto* v = static_cast<TVyberSoutez*>(w);
        v->SZtotSout->setCurrentRow(2);  // Sparta
        v->Opravit->click();
        return 0;
    });
    // Clicking Opravit raises this question while ShowModal() is still running, so the answer must
    // be queued before the call too.
    r.expectMessage(QStringLiteral("Opravdu chcete místo \"Sparta\" používat \"AC Sparta Praha\" ?"), mrYes);
    EXPECT_EQ(d->ShowModal(), mrOk);
    r.verify();
    // The checks below read the database by SQL and not through these table objects, so both are
    // flushed first.
    data->TabTymySes.flush();
    data->Dupl.flush();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TYM FROM TYMSESK WHERE Kod = ?"), {sparta}).toString(),
              QStringLiteral("AC Sparta Praha"));
    EXPECT_EQ(count(QStringLiteral("DUPL")), dupl + 1);
    // The added row has 2 in Co, the grouping in Kod1 and the renamed member in Kod2.
    EXPECT_EQ(count(QStringLiteral("DUPL"), QStringLiteral("Co = 2 AND Kod1 = ? AND Kod2 = ?"), {cesko, sparta}), 1);
    EXPECT_EQ(d->VratN, QStringLiteral("AC Sparta Praha"));
    // The key is the old one: the member is renamed in place, not replaced by a new row.
    EXPECT_EQ(d->VratKod, sparta);

    // Answered No: nothing renamed, the dialog stays for another answer.
    d = member(QStringLiteral("SK Slavia Praha"));
    r.expectModal([](QWidget* w) {
        auto* v = static_cast<TVyberSoutez*>(w);
        v->SZtotSout->setCurrentItem(v->SZtotSout->findItems(QStringLiteral("Slavia"), Qt::MatchExactly).value(0));
        v->Opravit->click();
        // Runs after the No has been given, still inside ShowModal(). Pridat then ends the dialog,
        // which is why the result is mrRetry.
        EXPECT_TRUE(v->isVisible());
        v->Pridat->click();
        return 0;
    });
    r.expectMessage(QStringLiteral("Opravdu chcete místo \"Slavia\""), mrNo);
    EXPECT_EQ(d->ShowModal(), mrRetry);
    r.verify();
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("TYM = 'Slavia'")), 1);
}

// The one list serves two steps. JineSesk fills it with groupings instead of teams, and TotoSesk
// takes the selected grouping and fills it with that grouping's teams.
TEST_F(VyberSoutezTest, AnotherGroupingsMembers)
{
    TVyberSoutez* d = member(QStringLiteral("Chelsea FC"));
    d->resize(1280, 800);
    d->show();
    d->grab().save(TestPicture(QStringLiteral("VyberSoutez.png")));
    d->JineSesk->click();
    EXPECT_EQ(d->Textik->text(), QStringLiteral("Vyberte seskupení, ze kterého chcete vzít tým"));
    EXPECT_EQ(vsTexts(d->SZtotSout), (QStringList{QStringLiteral("Anglie"), QStringLiteral("Česko")}));
    EXPECT_TRUE(d->TotoSesk->isVisible());
    EXPECT_FALSE(d->JineSesk->isVisible());
    EXPECT_FALSE(d->Opravit->isVisible());
    // While the rows are groupings, none of the three answers can be given; they come back once
    // teams are listed again.
    EXPECT_FALSE(d->Ztot->isEnabled());
    EXPECT_FALSE(d->Pridat->isEnabled());
    EXPECT_FALSE(d->Nerozp->isEnabled());
    d->grab().save(TestPicture(QStringLiteral("VyberSoutez-jine.png")));
    d->SZtotSout->setCurrentRow(0);
    d->TotoSesk->click();
    // The choice overwrites the field the caller had set to Česko, so the caller can see which
    // grouping the member comes from.
    EXPECT_EQ(d->KodSeskupeni, anglie);
    EXPECT_EQ(vsTexts(d->SZtotSout), (QStringList{QStringLiteral("Arsenal"), QStringLiteral("Chelsea")}));
    // "CHELSEA FC" is above every name: the last one is chosen.
    EXPECT_EQ(d->SZtotSout->currentItem()->text(), QStringLiteral("Chelsea"));
    EXPECT_FALSE(d->TotoSesk->isVisible());
    EXPECT_TRUE(d->Pridat->isEnabled());
    EXPECT_TRUE(d->Nerozp->isEnabled());
    EXPECT_TRUE(d->Ztot->isEnabled());
    // Every later filling shows the name in capitals.
    EXPECT_EQ(d->Soutez->text(), QStringLiteral("CHELSEA FC"));
}
