/*
 * Drives the club window and the squad-over-time window against a test database and checks both
 * what they show and what they write. The shared fixture builds one season with two teams and
 * three Sparta players, then opens the windows through the form registry. Tests act through
 * widgets or window methods and read the tables back with SQL, so display and stored rows are
 * checked separately. The current competition comes from a session hook that the fixture redirects
 * to its own field. Period, team and sport have to be set before the club window is shown, because
 * its lists are built from them.
 */
#include "ui/teams/OTym.h"
#include "ui/teams/HraliVTymu.h"

#include "ui/FormRegistry.h"
#include "platform/db/Query.h"
#include "platform/text/Clock.h"
#include "platform/ui/DataGrid.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/competitions/Narodn.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <memory>

namespace {

// Shared data for both windows: Adam and Černý are defenders, Zelený has no position, and Černý
// alone has a shirt number, 11. The team in mimo belongs to no season, so it can stand for a club
// outside the competition.
class OTymTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        RegisterOTymuForm();
        // The hook is kept so that TearDown can put it back. The lambda holds this, so it must not
        // outlive the fixture object.
        savedHook_ = SousedeSoutezi.AktualniSoutez;
        // The lambda reads aktualni at each call instead of copying it, so a test can switch the
        // competition later by assigning the field.
        SousedeSoutezi.AktualniSoutez = [this] { return aktualni; };
        fotbal = addSport(QStringLiteral("Kopaná"));
        put(db(), "Posty", {{"Sport", fotbal}, {"Post", QStringLiteral("Brankář")}, {"Zkratka", QStringLiteral("B")},
                            {"Poradi", 1}, {"Pozice", QStringLiteral("Brankáři")}});
        brankar = db().scalar(QStringLiteral("SELECT Kod FROM Posty WHERE Zkratka = 'B'")).toInt();
        put(db(), "Posty", {{"Sport", fotbal}, {"Post", QStringLiteral("Obránce")}, {"Zkratka", QStringLiteral("O")},
                            {"Poradi", 2}, {"Pozice", QStringLiteral("Obránci")}});
        obrance = db().scalar(QStringLiteral("SELECT Kod FROM Posty WHERE Zkratka = 'O'")).toInt();
        sezona = addSeason(fotbal, QStringLiteral("Liga 2023/24"), 2023);
        aktualni = sezona;
        sparta = addTeam(QStringLiteral("Sparta"), sezona);
        slavia = addTeam(QStringLiteral("Slavia"), sezona);
        mimo = addTeam(QStringLiteral("Bohemians"));
        // The two matches give the season its first and last day, 1.8.2023 and 30.5.2024. okno()
        // sets the same dates as the period, and the squad toggle test expects the first of them
        // as a start date.
        addMatch(sezona, sparta, slavia, day(2023, 8, 1), 1, 0);
        addMatch(sezona, slavia, sparta, day(2024, 5, 30), 2, 2);
        cerny = hrac("Černý", "Pavel", sparta, obrance);
        adam = hrac("Adam", "Ivo", sparta, obrance);
        zeleny = hrac("Zelený", "Jan", sparta, 0);
        // The memberships start a month before the first match and have no end, so they cover the
        // whole season.
        for (int h : {cerny, adam, zeleny})
            clen(sparta, h, day(2023, 7, 1), 0, h == cerny ? 11 : 0);
    }
    void TearDown() override
    {
        // The windows go first, while the hook and the database they work with are still in place.
        // Left alive, a window would carry its state into the next test.
        delete ExistingForm(OTymuFormNumber);
        delete ExistingForm(HraliFormNumber);
        SousedeSoutezi.AktualniSoutez = savedHook_;
        DataTest::TearDown();
    }
    // Adds a player and returns the code. Codes count up from 101, so they differ from each other
    // within a test. A post of 0 means no position. The club written here is the one on the
    // player's own row; it creates no squad membership, which needs clen().
    int hrac(const char* prijmeni, const char* jmeno, int klub, int post, const char* stav = "")
    {
        return put(db(), "HRACI", {{"Kod", ++posledniHrac}, {"Prijmeni", QString::fromUtf8(prijmeni)}, {"Jmeno", QString::fromUtf8(jmeno)},
                                   {"KodTymu", klub}, {"KodSport", fotbal}, {"KPost", post}, {"Stav", QString::fromUtf8(stav)}},
                   "Kod");
    }
    // Adds a squad membership. A zero date or shirt number is stored as NULL, so doKdy = 0 means a
    // membership without an end. The player code isn't checked, which lets a test create a
    // membership that points to no player.
    int clen(int tym, int h, double kdy, double doKdy = 0, int dres = 0)
    {
        return put(db(), "HRALI", {{"KodTymu", tym}, {"Hrac", h}, {"Kdy", kdy ? QVariant(kdy) : QVariant()},
                                   {"DoKdy", doKdy ? QVariant(doKdy) : QVariant()}, {"Dres", dres ? QVariant(dres) : QVariant()}},
                   "Kod");
    }
    // The club window on Sparta's squad of the season, made as a caller makes it.
    TOTymu* okno(int tym = 0)
    {
        // The result is checked with EXPECT, not ASSERT, since ASSERT can't be used in a function
        // that returns a value. A missing window is therefore reported, but the lines below still
        // use the pointer.
        auto* w = EnsureFormAs<TOTymu>(OTymuFormNumber);
        EXPECT_NE(w, nullptr);
        // The period lives in the squad window, so that window must already exist here, although
        // nothing in this helper creates it directly.
        hrali()->NastavObdobi(day(2023, 8, 1), day(2024, 5, 30));
        w->JednaSOutez = false;
        w->KodTymu = tym ? tym : sparta;
        w->KodSport = fotbal;
        // Called directly once the fields are set, so the lists are filled from this team and
        // sport without the window having to be shown on screen.
        w->FormShow();
        return w;
    }
    TFHrali* hrali() { return ExistingFormAs<TFHrali>(HraliFormNumber); }
    QStringList seznam(TOTymu* w)
    {
        QStringList t;
        for (int i = 0; i < w->LHraci->count(); ++i)
            t << w->LHraci->item(i)->text();
        return t;
    }
    // Finds the item by the player code in Qt::UserRole, because the text changes with the shirt
    // number. If the code isn't listed, the selection stays as it was.
    void vyberVSeznamu(TOTymu* w, int hracKod)
    {
        for (int i = 0; i < w->LHraci->count(); ++i)
            if (w->LHraci->item(i)->data(Qt::UserRole).toInt() == hracKod)
                w->LHraci->setCurrentRow(i);
    }
    // Puts the grid on a player's record, which the window's commands then work on. A failed
    // ASSERT leaves just this helper, so the calling test would go on with the earlier record.
    void naRadek(TOTymu* w, int kod)
    {
        ASSERT_TRUE(w->TH.locate(QStringLiteral("Kod"), {kod}));
        w->Mrizka->sync();
    }
    QVariant hodnota(const char* sql, const QVariantList& p) { return db().scalar(QString::fromUtf8(sql), p); }

    std::function<int()> savedHook_;
    int aktualni = 0, fotbal = 0, brankar = 0, obrance = 0, sezona = 0, sparta = 0, slavia = 0, mimo = 0;
    int cerny = 0, adam = 0, zeleny = 0, posledniHrac = 100;
};

// The expected order covers three cases: a player without a position comes before the headings, a
// heading stays even when nobody is under it, and a player whose position code 999 isn't in Posty
// is left out. The grid lists by club and so has four records: Adam, Černý, Zelený and Hrubý.
TEST_F(OTymTest, SquadListByPositionWithNumbers)
{
    const int cizi = hrac("Hrubý", "Petr", sparta, 999);
    clen(sparta, cizi, day(2023, 7, 1));
    // A second membership in the period: one item, the first one's number.
    clen(sparta, cerny, day(2024, 1, 1), 0, 5);
    TOTymu* w = okno();
    EXPECT_EQ(seznam(w), QStringList({QStringLiteral("Zelený, Jan"), QStringLiteral("Brankáři"), QStringLiteral("Obránci"),
                                      QStringLiteral("Adam, Ivo"), QStringLiteral("11  Černý, Pavel")}));
    // The player of an unknown position is still in the grid.
    EXPECT_TRUE(w->TH.locate(QStringLiteral("Kod"), {cizi}));
    EXPECT_EQ(w->Mrizka->recordCount(), 4);
    EXPECT_EQ(w->Caption(), QStringLiteral("Sparta"));
    w->resize(900, 500);
    w->grab().save(TestPicture(QStringLiteral("otymu.png")));
}

TEST_F(OTymTest, NationalityMenuOpensTheNationalitiesWindow)
{
    TOTymu* w = okno();
    RegisterNarodnostiForms();
    w->MNar->trigger();
    // The unique_ptr takes over the window, so it is destroyed at the end of the test; the
    // fixture's TearDown deletes just its own two forms.
    std::unique_ptr<QWidget> narodnosti(ExistingForm(NarodnostiFormNumber));
    // An empty factory replaces the registered one, so that the registration made here doesn't
    // carry over to later tests.
    RegisterFormFactory(NarodnostiFormNumber, {});
    EXPECT_TRUE(dynamic_cast<TNarodnosti*>(narodnosti.get()) && narodnosti->isVisible());
}

// With entry 0 of Vyber the list comes from the club's players instead of the squad. Adam drops
// out through status 'M' though his membership is still open, and Černý loses the 11 because the
// number belongs to the membership. The pitch is disabled for the same choice.
TEST_F(OTymTest, ClubChoiceListsThePlayingMembersWithoutNumbers)
{
    db().exec(QStringLiteral("UPDATE HRACI SET Stav = 'M' WHERE Kod = ?"), {adam});
    TOTymu* w = okno();
    w->Vyber->setCurrentIndex(0);
    EXPECT_EQ(seznam(w), QStringList({QStringLiteral("Zelený, Jan"), QStringLiteral("Brankáři"), QStringLiteral("Obránci"),
                                      QStringLiteral("Černý, Pavel")}));
    EXPECT_FALSE(w->Hriste->isEnabled());
}

TEST_F(OTymTest, DanglingMembershipShowsPlayerNotFound)
{
    // No HRACI row has the code 4711. The membership must still give a visible item instead of
    // vanishing from the list.
    clen(sparta, 4711, day(2023, 7, 1));
    TOTymu* w = okno();
    EXPECT_TRUE(seznam(w).contains(QStringLiteral("Hráč nenalezen !")));
}

TEST_F(OTymTest, ShirtNumberDigitsAndBackspace)
{
    TOTymu* w = okno();
    vyberVSeznamu(w, cerny);
    // Backspace clears the whole number, not its last digit: from 11 a single digit removed would
    // leave \"1  Černý, Pavel\".
    w->LHraciKlavesa(Qt::Key_Backspace);
    EXPECT_EQ(w->LHraci->currentItem()->text(), QStringLiteral("Černý, Pavel"));
    // Digits are appended to the number so far: empty, then 2, then 2 * 10 + 3 = 23. Each key is
    // written to the membership at once, with no separate save.
    w->LHraciKlavesa(Qt::Key_2);
    w->LHraciKlavesa(Qt::Key_3);
    EXPECT_EQ(w->LHraci->currentItem()->text(), QStringLiteral("23  Černý, Pavel"));
    EXPECT_EQ(hodnota("SELECT Dres FROM HRALI WHERE Hrac = ?", {cerny}).toInt(), 23);
    // Beyond a small integer: refused, the old number stays.
    db().exec(QStringLiteral("UPDATE HRALI SET Dres = 3276 WHERE Hrac = ?"), {cerny});
    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("příliš velké"));
    // 3276 * 10 + 8 = 32768, one above the largest 16-bit signed value, 32767. The refusal also
    // shows that the number is read from the table: the list was last given 23, and 238 would have
    // fitted.
    w->LHraciKlavesa(Qt::Key_8);
    EXPECT_EQ(hodnota("SELECT Dres FROM HRALI WHERE Hrac = ?", {cerny}).toInt(), 3276);
    // A heading takes no number.
    w->LHraci->setCurrentRow(1);
    // Row 1 is the Brankáři heading, after Zelený in row 0. The call returns true even though
    // there is no player to number.
    EXPECT_TRUE(w->LHraciKlavesa(Qt::Key_4));
}

TEST_F(OTymTest, ZakoncilEmptiesTheStatusAndEndsOpenMembershipsToday)
{
    db().exec(QStringLiteral("UPDATE HRACI SET Stav = 'S' WHERE Kod = ?"), {adam});
    // Fixes today before the button is clicked. The clock stands at noon, yet the stored end
    // equals the plain date, so the time of day must not get into DoKdy.
    ztext::FixedClock hodiny(QDateTime(QDate(2024, 4, 10), QTime(12, 0)));
    TOTymu* w = okno();
    naRadek(w, adam);
    w->BitBtn1->click();
    EXPECT_EQ(hodnota("SELECT COALESCE(Stav, '') FROM HRACI WHERE Kod = ?", {adam}).toString(), QString());
    EXPECT_EQ(hodnota("SELECT DoKdy FROM HRALI WHERE Hrac = ?", {adam}).toDouble(), day(2024, 4, 10));
    EXPECT_EQ(w->TlacAkt->text(), QStringLiteral("Nehraje"));
}

// Grid column 0 is the surname and column 1 the first name. Changing either one stores the full
// previous name as \"surname;first name\" in Dupl under Co = 1, so the player can be matched by
// the old name.
TEST_F(OTymTest, RenamingRecordsTheOldNameOnce)
{
    const int horak = hrac("Horák", "Jiří", sparta, 0);
    const int bezJmena = hrac("", "", sparta, 0);
    TOTymu* w = okno();
    naRadek(w, horak);
    ASSERT_TRUE(w->Mrizka->setCellText(0, w->Mrizka->currentRecord(), QStringLiteral("Horáček")));
    EXPECT_EQ(count(QStringLiteral("Dupl"), QStringLiteral("Co = 1 AND Kod1 = ? AND Nazev = ?"),
                    {horak, QStringLiteral("Horák;Jiří")}),
              1);
    // Posting without a change, and renaming a nameless player, record nothing.
    ASSERT_TRUE(w->Mrizka->setCellText(1, w->Mrizka->currentRecord(), QStringLiteral("Jiří")));
    naRadek(w, bezJmena);
    ASSERT_TRUE(w->Mrizka->setCellText(0, w->Mrizka->currentRecord(), QStringLiteral("Nový")));
    // Counts the whole table: the one row left by Horák proves that neither of the two later edits
    // added anything.
    EXPECT_EQ(count(QStringLiteral("Dupl")), 1);
}

TEST_F(OTymTest, SearchLandsInCzechOrder)
{
    hrac("Cibulka", "Ota", slavia, 0);
    hrac("Černý", "Adam", slavia, 0);
    TOTymu* w = okno();
    // Turning JenKlub off brings in players of other clubs and shows the search box. isVisibleTo
    // is used because isVisible would also require the window itself to be on screen.
    w->JenKlub->setChecked(false);
    EXPECT_TRUE(w->Najdi->isVisibleTo(w));
    // The text before the comma is matched with the surname and the rest with the start of the
    // first name, so the search must pass Černý Adam and stop at Černý Pavel. In Czech order Č
    // follows C, which places both after Cibulka; by plain character codes they would come after
    // Zelený.
    w->Najdi->setText(QStringLiteral("Černý, P"));
    w->TlNajdi->click();
    EXPECT_EQ(w->TH.field(QStringLiteral("Kod")).asInt(), cerny);
    EXPECT_EQ(w->Najdi->text(), QString());
    naRadek(w, adam);
    // With nothing on either side of the comma there is nothing to look for, and the record must
    // stay on Adam.
    w->Najdi->setText(QStringLiteral(" , "));
    w->TlNajdi->click();
    EXPECT_EQ(w->TH.field(QStringLiteral("Kod")).asInt(), adam);
    w->Najdi->setText(QStringLiteral("Cib"));
    w->TlNajdi->click();
    EXPECT_EQ(w->TH.field(QStringLiteral("Prijmeni")).asString(), QStringLiteral("Cibulka"));
}

TEST_F(OTymTest, JednaSOutezTakesTheFirstTeamOrNone)
{
    auto* w = EnsureFormAs<TOTymu>(OTymuFormNumber);
    w->JednaSOutez = true;
    // Starts from a team that isn't in the season. Aktivuj has to replace it with the first entry
    // of CBTym and take the sport from the competition, since KodSport isn't set here.
    w->KodTymu = mimo;
    w->Aktivuj();
    EXPECT_EQ(w->CBTym->count(), 2);
    EXPECT_EQ(w->KodTymu, w->CBTym->itemData(0).toInt());
    EXPECT_EQ(w->KodSport, fotbal);
    EXPECT_EQ(w->Caption(), TeamName(Ses(), w->KodTymu));
    // A season without matches or teams, reached through the hook. KodTymu must fall to 0 instead
    // of keeping the team of the previous competition.
    aktualni = addSeason(fotbal, QStringLiteral("Prázdná"), 2024);
    w->Aktivuj();
    EXPECT_EQ(w->CBTym->count(), 0);
    EXPECT_EQ(w->KodTymu, 0);
}

TEST_F(OTymTest, MergeThroughTheGridKeepsThePendingPlayer)
{
    // The double differs just in the missing accents and has an ended membership of its own, which
    // lets the test see whether memberships are moved.
    const int dvojnik = hrac("Cerny", "Pavel", sparta, 0);
    clen(sparta, dvojnik, day(2022, 7, 1), day(2023, 6, 30));
    TOTymu* w = okno();
    naRadek(w, cerny);
    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("Opravdu chcete ztotožnit hráče \"Černý, Pavel\" s jiným ?"), mrYes)
        .expectMessage(QStringLiteral("Nyní je možné ztotožnit hráče \"Černý, Pavel\"."))
        .expectMessage(QStringLiteral("Opravdu se má místo \"Cerny, Pavel\" používat \"Černý, Pavel\" ?"), mrYes);
    // The merge takes two steps. The menu command remembers the current player, Černý, as the one
    // to keep; ZpracujHrace on another record then asks again and merges that record into him.
    // Without the pending player the same method adds to or removes from the squad.
    w->Ztotonithre1->trigger();
    naRadek(w, dvojnik);
    w->ZpracujHrace();
    EXPECT_EQ(count(QStringLiteral("HRACI"), QStringLiteral("Kod = ?"), {dvojnik}), 0);
    // Černý's own membership plus the one taken over from the deleted double.
    EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("Hrac = ?"), {cerny}), 2);
}

TEST_F(OTymTest, SquadToggleAddsFromTheSeasonStartOrRemoves)
{
    // Novák has Sparta on his player row but no membership, so he is in the grid and not in the
    // squad list.
    const int novy = hrac("Novák", "Karel", sparta, obrance);
    ztext::FixedClock hodiny(QDateTime(QDate(2024, 4, 10), QTime(12, 0)));
    TOTymu* w = okno();
    naRadek(w, novy);
    // The same call adds a player who isn't in the squad and, further down, removes one who is.
    // Here the start is 1.8.2023, since that is earlier than today's 10.4.2024.
    w->ZpracujHrace();
    // The squad window was hidden: the earlier of today and the first match day.
    EXPECT_EQ(hodnota("SELECT Kdy FROM HRALI WHERE Hrac = ?", {novy}).toDouble(), day(2023, 8, 1));
    EXPECT_TRUE(hrali()->isVisible());
    EXPECT_TRUE(seznam(w).contains(QStringLiteral("Novák, Karel")));
    const int radkuSPrijatym = hrali()->QHrali.recordCount();
    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("Chcete vymazat hráče ze SOUPISKY týmu?"), mrYes);
    naRadek(w, novy);
    w->ZpracujHrace();
    EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("Hrac = ?"), {novy}), 0);
    // Removal deletes the membership row and also sets the player's status to 'M'; the row in
    // HRACI itself stays.
    EXPECT_EQ(hodnota("SELECT Stav FROM HRACI WHERE Kod = ?", {novy}).toString(), QStringLiteral("M"));
    // The open squad window follows the change of the squad.
    EXPECT_EQ(hrali()->QHrali.recordCount(), radkuSPrijatym - 1);
    hrali()->hide();
}

TEST_F(OTymTest, TransferAndInjuryPages)
{
    // One arrival and one departure, seen from Sparta. The same column must word them differently
    // and name the other club each time.
    put(db(), "Prestupy", {{"Zapsano", day(2023, 7, 1)}, {"Kod", adam}, {"OdKod", slavia}, {"KamKod", sparta}});
    put(db(), "Prestupy", {{"Zapsano", day(2023, 9, 1)}, {"Kod", zeleny}, {"OdKod", sparta}, {"KamKod", mimo}});
    put(db(), "typ_zran", {{"Zraneni", QStringLiteral("Jiné")}});
    put(db(), "typ_zran", {{"Zraneni", QStringLiteral("Koleno")}});
    const int jine = hodnota("SELECT Kod FROM typ_zran WHERE Zraneni = 'Jiné'", {}).toInt();
    const int koleno = hodnota("SELECT Kod FROM typ_zran WHERE Zraneni = 'Koleno'", {}).toInt();
    put(db(), "Zraneni", {{"Hrac", adam}, {"OdKdy", day(2023, 10, 1)}, {"Zraneni", jine}, {"Popis", QStringLiteral("Zlomený prst")}});
    put(db(), "Zraneni", {{"Hrac", cerny}, {"OdKdy", day(2023, 11, 1)}, {"Zraneni", koleno}, {"Popis", QStringLiteral("x")}});
    TOTymu* w = okno();
    w->Strana->setCurrentWidget(w->StrPrestupy);
    // One tab for all players and one for each of the two positions.
    EXPECT_EQ(w->JakyPost->count(), 3);
    EXPECT_EQ(w->JakyPost->tabText(0), QStringLiteral("Všichni"));
    ASSERT_EQ(w->MrizkaPrest->recordCount(), 2);
    EXPECT_EQ(w->MrizkaPrest->displayText(2, 1), QStringLiteral("Příchod z Slavia"));
    EXPECT_EQ(w->MrizkaPrest->displayText(2, 2), QStringLiteral("Odchod do Bohemians"));
    // Row 0 of the grid is the header, so records start at row 1. Arrivals are bold while both
    // directions are listed; once DoKlubu leaves just arrivals, the bold type is dropped.
    EXPECT_TRUE(w->MrizkaPrest->cellLook(0, 1).font.bold());
    EXPECT_FALSE(w->MrizkaPrest->cellLook(0, 2).font.bold());
    w->DoKlubu->setChecked(true);
    EXPECT_EQ(w->MrizkaPrest->recordCount(), 1);
    EXPECT_FALSE(w->MrizkaPrest->cellLook(0, 1).font.bold());
    w->JakyPost->setCurrentIndex(1);   // goalkeepers: none came
    EXPECT_EQ(w->MrizkaPrest->recordCount(), 0);
    w->Strana->setCurrentWidget(w->StrZran);
    // Both injured players are defenders and are listed although the goalkeepers tab was chosen
    // just before.
    ASSERT_EQ(w->MrizkaZran->recordCount(), 2);
    // An injury of the type Jiné shows its own description, while another type shows the type's
    // name: Černý's row reads Koleno and not its description \"x\".
    EXPECT_EQ(w->MrizkaZran->displayText(4, 1), QStringLiteral("Zlomený prst"));
    EXPECT_EQ(w->MrizkaZran->displayText(4, 2), QStringLiteral("Koleno"));
    EXPECT_EQ(w->MrizkaZran->headerText(2), QStringLiteral("        Od"));
}

TEST_F(OTymTest, PitchPlacesAreSavedAndRemoved)
{
    QDir().mkpath(Ses().Folders.Pictures);
    QImage obr(640, 480, QImage::Format_RGB32);
    obr.fill(QColor(30, 140, 40));
    // The pitch picture is looked up by the sport's name, so it has to be on disk before the pitch
    // is turned on.
    ASSERT_TRUE(obr.save(Ses().Folders.Pictures + QStringLiteral("/Kopaná.bmp"), "BMP"));
    // A place is one number made of two coordinates, each scaled to 256 steps across the picture,
    // as high * 256 + low. Adam gets 64 * 256 + 64 = 16448, a quarter of the way in both
    // directions.
    db().exec(QStringLiteral("UPDATE HRALI SET Pozice = ? WHERE Hrac = ?"), {64 * 256 + 64, adam});
    db().exec(QStringLiteral("UPDATE HRALI SET Pozice = 3 WHERE Hrac = ?"), {zeleny});
    TOTymu* w = okno();
    w->Hriste->setChecked(true);
    ASSERT_TRUE(w->PodHristem->isVisibleTo(w));
    EXPECT_TRUE(w->LHraci->dragEnabled());
    // Adam comes from his membership; 0*256+3 is not a place.
    ASSERT_EQ(w->PozHriste.Pozice().size(), 1u);
    EXPECT_EQ(w->PozHriste.Pozice()[0].KodHrace, adam);
    EXPECT_FALSE(w->Ulozit->isEnabled());
    // Headings carry negative codes, so a dragged heading can be told from a player and refused.
    EXPECT_FALSE(w->PustNaHriste(-102, QPoint(100, 100)));   // a heading
    // The picture is 480 pixels high, so its rows run from 0 to 479 and 480 is the first one
    // outside.
    EXPECT_FALSE(w->PustNaHriste(cerny, QPoint(100, 480)));  // below the picture
    EXPECT_TRUE(w->PustNaHriste(cerny, QPoint(320, 240)));
    EXPECT_TRUE(w->Ulozit->isEnabled());
    w->resize(1200, 600);
    w->grab().save(TestPicture(QStringLiteral("otymu_hriste.png")));
    // Adam off the pitch by a double click on his item.
    vyberVSeznamu(w, adam);
    w->LHraciDblClick();
    w->Ulozit->click();
    // The drop at (320, 240) on a 640 x 480 picture gives 320 * 256 / 640 = 128 and 240 * 256 /
    // 480 = 128. The table holds it just after Ulozit is clicked.
    EXPECT_EQ(hodnota("SELECT Pozice FROM HRALI WHERE Hrac = ?", {cerny}).toInt(), 128 * 256 + 128);
    // A removed place may be stored as NULL or as 0; both count as no place.
    EXPECT_EQ(hodnota("SELECT COALESCE(Pozice, 0) FROM HRALI WHERE Hrac = ?", {adam}).toInt(), 0);
    EXPECT_FALSE(w->Ulozit->isEnabled());
    // Leaving the squad choice also turns the pitch off, since places belong to memberships.
    w->Vyber->setCurrentIndex(0);
    EXPECT_FALSE(w->Hriste->isChecked());
    EXPECT_FALSE(w->PodHristem->isVisibleTo(w));
}

TEST_F(OTymTest, StatusByTheSquadListAndNationality)
{
    db().exec(QStringLiteral("UPDATE HRACI SET Stav = 'S' WHERE Kod = ?"), {adam});
    const int mimoSoupisku = hrac("Mimo", "Soupisku", sparta, 0);
    put(db(), "NAROD", {{"Narodnost", QStringLiteral("Česko")}});
    const int cz = hodnota("SELECT Kod FROM NAROD", {}).toInt();
    TOTymu* w = okno();
    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("NASTUPUJE ANO/MOŽNÁ"), mrYes);
    // One confirmed command sets the status both ways: Adam, who is in the squad, loses his 'S',
    // and the player without a membership gets 'M'.
    w->Nesoup1->trigger();
    EXPECT_EQ(hodnota("SELECT COALESCE(Stav, '') FROM HRACI WHERE Kod = ?", {adam}).toString(), QString());
    EXPECT_EQ(hodnota("SELECT Stav FROM HRACI WHERE Kod = ?", {mimoSoupisku}).toString(), QStringLiteral("M"));
    db().exec(QStringLiteral("UPDATE HRACI SET Narodnost = ? WHERE Kod = ?"), {cz, cerny});
    // The nationality was written by SQL behind the window's back, so the records must be reread
    // before the command can see it.
    w->TH.refresh();
    naRadek(w, zeleny);
    dialogs.expectMessage(QStringLiteral("vybranou národnost"), mrYes).expectMessage(QStringLiteral("Není vybrána žádná národnost."));
    // The command copies the current record's nationality to the listed players. Zelený has none,
    // so after the confirmation it stops with a message and changes nothing.
    w->Piaditnrodnost1->trigger();
    naRadek(w, cerny);
    dialogs.expectMessage(QStringLiteral("vybranou národnost"), mrYes);
    w->Piaditnrodnost1->trigger();
    // Adam, Černý, Zelený and the player outside the squad: the nationality goes to the whole club
    // list, not just to the squad.
    EXPECT_EQ(count(QStringLiteral("HRACI"), QStringLiteral("Narodnost = ?"), {cz}), 4);
    w->JenKlub->setChecked(false);
    dialogs.expectMessage(QStringLiteral("Musí být zvolena položka KLUB."));
    w->Nesoup1->trigger();
    hrali()->hide();
}

// ---- the squad-over-time window ----

class HraliTest : public OTymTest {
protected:
    TFHrali* okno()
    {
        // Team and interval are set before Aktivuj, which fills the date fields and the list from
        // them.
        auto* h = EnsureFormAs<TFHrali>(HraliFormNumber);
        h->Tym = sparta;
        h->OdKdy = day(2024, 3, 1);
        h->DoKdy = day(2024, 3, 31);
        h->Aktivuj();
        return h;
    }
    // Moves the grid until HracRadku() gives the wanted player. FAIL ends this helper and not the
    // test, so the last record stays current after a miss.
    void naHrace(TFHrali* h, int hrac)
    {
        for (int r = 0; r < h->QHrali.recordCount(); ++r) {
            h->Mrizka->setCurrentRecord(r);
            if (h->HracRadku() == hrac)
                return;
        }
        FAIL() << "player not listed";
    }
};

TEST_F(HraliTest, OverlapRuleIsTheSameInSqlAndInTheList)
{
    // A date of 0 means that the side is open, as in clen(). Both ends of the interval count: a
    // membership ending on 1.3.2024 overlaps, one ending on 29.2.2024 doesn't.
    struct Pripad { double kdy, doKdy; bool ocekavano; const char* co; };
    const double od = day(2024, 3, 1), d = day(2024, 3, 31);
    const Pripad pripady[] = {
        {0, 0, true, "no start, no end"},
        {day(2024, 4, 1), 0, false, "starts after the interval, no end"},
        {day(2023, 1, 1), day(2024, 3, 1), true, "ends on the first day"},
        {day(2023, 1, 1), day(2024, 2, 29), false, "ends the day before"},
        {0, day(2024, 3, 10), true, "no start, ends inside"},
        {day(2024, 3, 31), 0, true, "starts on the last day"},
    };
    for (const Pripad& p : pripady) {
        // The rule exists twice, as a function and as the condition of the list's query. Running
        // both on the same cases keeps them from drifting apart.
        EXPECT_EQ(MembershipOverlaps(p.kdy, p.doKdy, od, d), p.ocekavano) << p.co;
        db().exec(QStringLiteral("DELETE FROM HRALI"));
        clen(sparta, adam, p.kdy, p.doKdy);
        TFHrali* h = okno();
        // Rereads the list for the membership just written, so the count belongs to this case.
        h->UpgSQL();
        EXPECT_EQ(h->QHrali.recordCount(), p.ocekavano ? 1 : 0) << p.co;
    }
}

TEST_F(HraliTest, EndDatesNominationsAndPeriod)
{
    TFHrali* h = okno();
    EXPECT_EQ(h->Caption(), QStringLiteral("Soupiska - Sparta"));
    EXPECT_EQ(h->OdD->date(), QDate(2024, 3, 1));
    ASSERT_EQ(h->QHrali.recordCount(), 3);
    EXPECT_EQ(h->Mrizka->displayText(2, 1), QStringLiteral("O"));   // Adam's position
    naHrace(h, adam);
    // Ends the current player the day before the interval starts: 1.3.2024 gives 29.2.2024, as
    // 2024 is a leap year.
    h->Uvechukonit1->trigger();
    EXPECT_EQ(hodnota("SELECT DoKdy FROM HRALI WHERE Hrac = ?", {adam}).toDouble(), day(2024, 2, 29));
    // He ended before the interval: no longer listed.
    EXPECT_EQ(h->QHrali.recordCount(), 2);
    // Same end on a row without an end: nothing, no question.
    naHrace(h, cerny);
    h->Ustejnchnaneur1->trigger();
    EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("DoKdy IS NULL")), 2);
    // Nomination toggled twice.
    h->CBNominace->setChecked(true);
    // With CBNominace checked, a double click adds the player to Kadr for the current competition
    // and team, and a second one deletes that row again.
    h->MrizkaDblClick();
    EXPECT_EQ(count(QStringLiteral("Kadr"), QStringLiteral("Soutez = ? AND Tym = ? AND Hrac = ?"), {sezona, sparta, cerny}), 1);
    EXPECT_TRUE(h->LNom.contains(cerny));
    // Records count from 0 but grid rows include the header, hence the + 1.
    EXPECT_TRUE(h->Mrizka->cellLook(0, h->Mrizka->currentRecord() + 1).font.bold());
    h->MrizkaDblClick();
    EXPECT_EQ(count(QStringLiteral("Kadr")), 0);
    h->CBNominace->setChecked(false);
    // Everyone ends before the interval after a confirmation; then open again by the same date.
    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("zakončit jejich působení k 29.2.2024?"), mrYes);
    h->Uvechukonitped1->trigger();
    // The two memberships still open get the same end that Adam already had, which makes three.
    EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("DoKdy = ?"), {day(2024, 2, 29)}), 3);
    // With the interval starting on 1.2.2024, memberships ended on 29.2.2024 overlap it again and
    // can be selected.
    h->OdD->setDate(QDate(2024, 2, 1));
    h->UpgSQL();
    naHrace(h, zeleny);
    dialogs.expectMessage(QStringLiteral("ukončení působení k 29.2.2024, změnit konec působení v týmu na neurčito?"), mrYes);
    // Acts on the memberships that share the selected row's end date, so one command reopens all
    // three.
    h->Ustejnchnaneur1->trigger();
    EXPECT_EQ(count(QStringLiteral("HRALI"), QStringLiteral("DoKdy IS NULL")), 3);
    // "Dzisiaj" lists what covers today.
    ztext::FixedClock hodiny(QDateTime(QDate(2022, 1, 1), QTime(9, 0)));
    h->BitBtn2->click();
    // The memberships start on 1.7.2023, so none of them covers 1.1.2022.
    EXPECT_EQ(h->QHrali.recordCount(), 0);
}
}  // namespace
