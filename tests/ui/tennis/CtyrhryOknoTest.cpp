// The doubles pairs window, headless: choosing players, adding with the alphabetical rule and the
// duplicate check, correcting.
#include "ui/tennis/Ctyrhry.h"

#include "platform/db/Query.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Opens the doubles window on a named group, picks players from its list and checks the pair that
// gets stored. A pair lives in two tables: TYMSESK holds its name and group, and Ctyrhry holds the
// codes of its two players under the same key, so tests that store a pair look at both. The
// fixture provides singles groups with players and doubles groups without pairs. Adding and
// correcting order the two names by different comparisons, which is why some names begin with a
// small letter.
class DebleOknoTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        muzi = skupina("Tenis - muži", true, false);
        zeny = skupina("Tenis - ženy", true, false);
        ctyrMuzi = skupina("Čtyřhry mužů - tenis", false, true);
        ctyrZeny = skupina("Čtyřhry žen - tenis", false, true);
        novakova = addTeam(QStringLiteral("Nováková, Eva"), 0, zeny);
        adamova = addTeam(QStringLiteral("Adamová, Jana"), 0, zeny);
        cerna = addTeam(QStringLiteral("Černá, Iva"), 0, zeny);
        adam = addTeam(QStringLiteral("adam, Jan"), 0, muzi);
        bily = addTeam(QStringLiteral("Bily, Petr"), 0, muzi);
    }
    // Returns the key of the new group. The two flags tell a group of single players from a group
    // of pairs, and the fixture sets exactly one of them for each group.
    int skupina(const char* nazev, bool hraci, bool ctyrhry)
    {
        return put(db(), "SESKUPEN", {{"Nazev", QString::fromUtf8(nazev)}, {"KSport", 303}, {"Hraci", hraci}, {"Ctyrhry", ctyrhry}},
                   "Kod seskupeni");
    }
    void otevri(const QString& sesk)
    {
        w = std::make_unique<TEvidenceCtyrher>();
        // The group name has to be set before Show(), which opens the window on that group and
        // preselects the matching players.
        w->NazevSeskupeni = sesk;
        w->Show();
    }
    // Double click on a player of the list by name.
    void klikni(const QString& jmeno)
    {
        const auto nalezene = w->MHrac->findItems(jmeno, Qt::MatchExactly);
        // The handler works on the current item, so the name must match exactly one entry. A
        // failure ends only this helper, not the test.
        ASSERT_EQ(nalezene.size(), 1) << jmeno.toStdString();
        w->MHrac->setCurrentItem(nalezene[0]);
        w->MHracDblClick();
    }
    QVariant pole(int kodDvojky, const char* f)
    {
        // A column name cannot be bound as a value, so it is put into the text of the query; the
        // pair's code is bound.
        return db().scalar(QStringLiteral("SELECT %1 FROM Ctyrhry WHERE KodDvojky = ?").arg(QLatin1String(f)),
                           {kodDvojky});
    }
    // Callers check that the code is above 0 before they use it, which covers a pair that was not
    // stored.
    int parPodleJmena(const QString& jmeno)
    {
        return db().scalar(QStringLiteral("SELECT Kod FROM TYMSESK WHERE TYM = ?"), {jmeno}).toInt();
    }
    std::unique_ptr<TEvidenceCtyrher> w;
    DialogResponder responder;
    int muzi = 0, zeny = 0, ctyrMuzi = 0, ctyrZeny = 0, novakova = 0, adamova = 0, cerna = 0, adam = 0, bily = 0;
};

TEST_F(DebleOknoTest, AddingPutsThePlayersInAlphabeticalOrderAndRefusesTheReversePair)
{
    otevri(QStringLiteral("Čtyřhry žen - tenis"));
    EXPECT_EQ(w->HraciZ->currentText(), QStringLiteral("Tenis - ženy"));
    EXPECT_EQ(w->Seskupeni->currentText(), QStringLiteral("Čtyřhry žen - tenis"));
    EXPECT_EQ(w->MHrac->count(), 3);
    klikni(QStringLiteral("Nováková, Eva"));
    klikni(QStringLiteral("Adamová, Jana"));
    EXPECT_EQ(w->EPrvni->text(), QStringLiteral("Nováková E."));
    EXPECT_EQ(w->TXTDruhy->text(), QStringLiteral("Adamová, Jana"));
    w->resize(1280, 800);
    w->grab().save(TestPicture(QStringLiteral("Ctyrhry.png")));
    w->Pridej->click();
    // Nováková was clicked first, yet the pair is stored as Adamová J. / Nováková E. The name and
    // the codes in Prvni and Druhy must be exchanged together, or the name would not fit the
    // players.
    const int par = parPodleJmena(QStringLiteral("Adamová J. / Nováková E."));
    ASSERT_GT(par, 0);
    EXPECT_EQ(pole(par, "Prvni").toInt(), adamova);
    EXPECT_EQ(pole(par, "Druhy").toInt(), novakova);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Seskupeni FROM TYMSESK WHERE Kod = ?"), {par}).toInt(), ctyrZeny);
    EXPECT_TRUE(w->EPrvni->text().isEmpty());
    EXPECT_EQ(w->MPar->count(), 1);

    // The same two again, the other way round.
    klikni(QStringLiteral("Adamová, Jana"));
    klikni(QStringLiteral("Nováková, Eva"));
    // The clicks now come in alphabetical order and so give the same pair as before. The refusal
    // must come before anything is written, as neither table may gain a row.
    responder.expectMessage(QStringLiteral("Tato dvojice je již zadána.\n"));
    w->Pridej->click();
    EXPECT_EQ(count(QStringLiteral("Ctyrhry")), 1);
    EXPECT_EQ(count(QStringLiteral("TYMSESK"), QStringLiteral("Seskupeni = ?"), {ctyrZeny}), 1);
}

TEST_F(DebleOknoTest, ThreePlayersClickedLeaveTheSecondAndThird)
{
    otevri(QStringLiteral("Čtyřhry žen - tenis"));
    klikni(QStringLiteral("Nováková, Eva"));
    klikni(QStringLiteral("Adamová, Jana"));
    klikni(QStringLiteral("Černá, Iva"));
    // A third click pushes the first player out: the second moves to the first place and the new
    // one takes the second.
    EXPECT_EQ(w->TXTPrvni->text(), QStringLiteral("Adamová, Jana"));
    EXPECT_EQ(w->TXTDruhy->text(), QStringLiteral("Černá, Iva"));
    EXPECT_EQ(w->EDruhy->text(), QStringLiteral("Černá I."));
}

TEST_F(DebleOknoTest, CapitalsComparedOnAddingAndPlainCodesOnCorrecting)
{
    otevri(QStringLiteral("Čtyřhry mužů - tenis"));
    EXPECT_EQ(w->HraciZ->currentText(), QStringLiteral("Tenis - muži"));
    klikni(QStringLiteral("adam, Jan"));
    klikni(QStringLiteral("Bily, Petr"));
    w->Pridej->click();
    // Adding compares the names in capitals: ADAM comes before BILY, so the small letter does not
    // matter and adam stays first.
    const int par = parPodleJmena(QStringLiteral("adam J. / Bily P."));
    ASSERT_GT(par, 0);
    ASSERT_EQ(w->MPar->count(), 1);
    w->MPar->setCurrentRow(0);
    w->MParDblClick();
    EXPECT_EQ(w->EPrvni->text(), QStringLiteral("adam J."));
    // Correcting compares plain character codes, and B (66) is less than a (97). The untouched
    // pair is therefore offered the other way round, and confirming renames the existing record
    // under its old code.
    responder.expectMessage(
        QStringLiteral("Opravdu chcete opravit sestavu páru \"adam J. / Bily P.\" na \"Bily P. / adam J.\" ?"), mrYes);
    w->BitBtn3->click();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TYM FROM TYMSESK WHERE Kod = ?"), {par}).toString(),
              QStringLiteral("Bily P. / adam J."));
    EXPECT_EQ(pole(par, "Prvni").toInt(), bily);
    EXPECT_EQ(pole(par, "Druhy").toInt(), adam);
}

TEST_F(DebleOknoTest, APairWhosePlayerIsMissingShowsAnEmptyNameAndCanBeCorrected)
{
    const int par = addTeam(QStringLiteral("Ztracený / Bily P."), 0, ctyrMuzi);
    // No team has the code 98765, so the first player cannot be found. The window must still load
    // the pair and leave only that name empty.
    put(db(), "Ctyrhry", {{"KodDvojky", par}, {"Prvni", 98765}, {"Druhy", bily}});
    otevri(QStringLiteral("Čtyřhry mužů - tenis"));
    w->MPar->setCurrentRow(0);
    w->MParDblClick();
    EXPECT_TRUE(w->EPrvni->text().isEmpty());
    EXPECT_EQ(w->EDruhy->text(), QStringLiteral("Bily P."));
    w->MHrac->setCurrentItem(w->MHrac->findItems(QStringLiteral("adam, Jan"), Qt::MatchExactly).value(0));
    w->EPrvniDblClick();
    // Only the new name is expected here. The replacement adam sorts behind Bily by character
    // code, so the two change places once more.
    responder.expectMessage(QStringLiteral("na \"Bily P. / adam J.\""), mrYes);
    w->BitBtn3->click();
    EXPECT_EQ(pole(par, "Prvni").toInt(), bily);
    EXPECT_EQ(pole(par, "Druhy").toInt(), adam);
}

}  // namespace
