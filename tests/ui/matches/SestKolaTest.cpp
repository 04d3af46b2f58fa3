// The team of the round, its editor and the best rated players of a round.
#include "ZapasFixture.h"
#include "support/TestPictures.h"
#include "domain/matches/SestKolaFixture.h"

#include "ui/FormRegistry.h"
#include "ui/matches/ESesKola.h"
#include "ui/matches/NejHraci.h"
#include "ui/matches/SestKola.h"
#include "platform/db/Query.h"
#include "platform/ui/ModalResults.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// These tests fill the database with players, line-ups and ratings through the fixtures, then run
// the windows' own methods and compare list texts, captions and stored rows. A window gets its
// season and round first and is loaded by Nacti, which reads both. Editing steps then act on the
// loaded lists, and only ZapisClick writes the order back. Pictures come from a temporary folder,
// and the form factories are registered for the length of one test.
class SestKolaTest : public SestKolaData<ZapasFixture> {
protected:
    void SetUp() override
    {
        // The base set-up comes first and TearDown undoes the steps in reverse order, so the base
        // cleans up last.
        ZapasFixture::SetUp();
        savedPictures_ = Ses().Folders.Pictures;
        // The new folder starts empty, so a test that does not call hriste() runs without a pitch
        // picture.
        Ses().Folders.Pictures = pictures_.path();
        RegisterSestavaKolaForms();
    }
    void TearDown() override
    {
        // The factories go with the test: later tests start without these windows.
        for (int n : {SestavaKolaFormNumber, ESestavaKolaFormNumber, NejlepsiHraciFormNumber})
            RegisterFormFactory(n, {});
        // The temporary folder is deleted with the test object, so the shared path must stop
        // pointing at it before that.
        Ses().Folders.Pictures = savedPictures_;
        ZapasFixture::TearDown();
    }
    // Keeps the row order, so one comparison checks the contents, the order and the count
    // together. An empty list gives an empty QStringList.
    static QStringList texty(const QListWidget* l)
    {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }
    // A plain green pitch picture of the sport.
    QImage hriste()
    {
        // The drawing test converts the shown pixmap to this same format, so the two images can be
        // compared pixel by pixel.
        QImage obr(200, 300, QImage::Format_RGB32);
        obr.fill(Qt::darkGreen);
        // A failed save is reported here; otherwise it would look like a window that found no
        // picture.
        EXPECT_TRUE(obr.save(pictures_.path() + QStringLiteral("/Kopaná.bmp"), "BMP"));
        return obr;
    }
    // sendEvent runs the widget's handlers before it returns, so the result can be checked on the
    // next line without an event loop.
    static void klavesa(QWidget* w, int key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }

private:
    QTemporaryDir pictures_;
    QString savedPictures_;
};

TEST_F(SestKolaTest, EditorOffersTheSeasonsCurrentPlayersAndStoresTheOrder)
{
    const int p1 = hrac(QStringLiteral("Žák"), QStringLiteral("Ota"), a);
    const int p2 = hrac(QStringLiteral("Čech"), QStringLiteral("Petr"), b);
    const int p3 = hrac(QStringLiteral("Dvořák"), QStringLiteral("Jiří"), c);
    hrac(QStringLiteral("Bývalý"), QStringLiteral("Hráč"), a, QStringLiteral("X"));   // not a current player
    const int cizi = addTeam(QStringLiteral("Cizí"));                                  // not in the season
    hrac(QStringLiteral("Host"), QStringLiteral("Ivan"), cizi);
    const int stary = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    // Stored before Nacti, so the editor opens with Adam already in round 6 at position 1.
    vSestave(6, 1, stary);

    TESestavaKola e;
    e.Soutez = season;
    e.Kolo = 6;
    e.Datum = day(2024, 5, 6);
    e.Nacti();
    EXPECT_EQ(e.Caption(), QStringLiteral("Sestava 6.kola"));
    EXPECT_EQ(e.HelpContext, 15);
    // Czech order; the stored player stays out of the offer while he is in the line-up.
    EXPECT_EQ(texty(e.DostHraci), (QStringList{QStringLiteral("Čech, Petr (Beta)"), QStringLiteral("Dvořák, Jiří (Gama)"),
                                               QStringLiteral("Žák, Ota (Alfa)")}));
    // A player loaded from the stored line-up shows no team. One taken from the offer keeps it, as
    // "Čech, Petr (Beta)" does below.
    EXPECT_EQ(texty(e.VybrHraci), QStringList{QStringLiteral("Adam, Jan")});

    // Enter on the first offered player, a gap by the space bar, a player dropped before the gap.
    e.DostHraci->setCurrentRow(0);
    klavesa(e.DostHraci, Qt::Key_Return);
    klavesa(e.DostHraci, Qt::Key_Space);
    // Čech has left the offer, so index 1 is now Žák. Dropped at row 2 of Adam, Čech, gap, he
    // pushes the gap down to row 3.
    e.PretahniDoSestavy(1, 2);   // "Žák" before the gap
    EXPECT_EQ(texty(e.VybrHraci), (QStringList{QStringLiteral("Adam, Jan"), QStringLiteral("Čech, Petr (Beta)"),
                                               QStringLiteral("Žák, Ota (Alfa)"), MezeraSestavyKola()}));
    EXPECT_EQ(e.VybrHraci->currentRow(), 2);
    EXPECT_EQ(texty(e.DostHraci), QStringList{QStringLiteral("Dvořák, Jiří (Gama)")});
    // Moving within the line-up; then the stored player and the gap leave it.
    e.PretahniVSestave(0, 3);
    // The target row counts with Adam already taken out: the order is now Čech, Žák, gap, Adam.
    EXPECT_EQ(e.VybrHraci->item(3)->text(), QStringLiteral("Adam, Jan"));
    e.VybrHraciVyber(2);   // the gap
    // With the gap gone, Adam has moved up from row 3 to row 2.
    e.VybrHraci->setCurrentRow(2);
    klavesa(e.VybrHraci, Qt::Key_Return);   // "Adam": back to the offer, in order
    EXPECT_EQ(texty(e.DostHraci), (QStringList{QStringLiteral("Adam, Jan (Alfa)"), QStringLiteral("Dvořák, Jiří (Gama)")}));
    e.PridejMezeru();
    e.DostHraciVyber(1);   // "Dvořák"
    e.ZapisClick();
    EXPECT_TRUE(e.Ulozeno);
    // The line-up is Čech, Žák, gap, Dvořák. The gap uses up position 3 without a row of its own,
    // so Dvořák is stored at 4.
    EXPECT_EQ(ulozene(6), (std::vector<std::pair<int, int>>{{1, p2}, {2, p1}, {4, p3}}));
}

TEST_F(SestKolaTest, EditorBackDoesNotStore)
{
    const int p1 = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    TESestavaKola e;
    e.Soutez = season;
    e.Kolo = 2;
    e.Nacti();
    // There must be a change to lose; with an untouched line-up the empty result would prove
    // nothing.
    e.DostHraciVyber(0);
    e.ZpetClick();
    EXPECT_FALSE(e.Ulozeno);
    EXPECT_TRUE(ulozene(2).empty());
    (void)p1;
}

TEST_F(SestKolaTest, TeamOfTheRoundDrawsTheCountedLineUpAndOpensTheEditor)
{
    const QImage prazdne = hriste();
    const int p1 = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    const int p2 = hrac(QStringLiteral("Brož"), QStringLiteral("Petr"), b);
    vSestave(2, 1, p1);
    vSestave(5, 1, p1);
    // Position 2 of round 5 stays free, which the lists show as a gap between the two players.
    vSestave(5, 3, p2);
    setSeason("CoZadat", 1 << 10);   // ratings from the daily paper

    TSestavaKola s;
    s.Soutez = season;
    s.Kolo = 5;
    s.Datum = day(2024, 4, 5);
    DialogResponder r;
    // Queued before the click on BWpis, because a modal window holds that click until it closes.
    r.expectModal([&](QWidget* w) {
        auto* e = qobject_cast<TESestavaKola*>(w);
        EXPECT_NE(e, nullptr);
        // EXPECT_NE does not stop the lambda, and ASSERT macros need a function returning void, so
        // the null case leaves here.
        if (!e)
            return mrCancel;
        EXPECT_EQ(e->Kolo, 5);
        EXPECT_EQ(texty(e->VybrHraci), (QStringList{QStringLiteral("Adam, Jan"), MezeraSestavyKola(),
                                                    QStringLiteral("Brož, Petr")}));
        e->VybrHraciVyber(1);   // the gap goes
        e->BZapis->click();
        return mrOk;
    });
    s.Nacti();
    EXPECT_EQ(s.Caption(), QStringLiteral("Sestava 5.kola podle Sportu"));
    // Adam is stored in rounds 2 and 5, Brož in round 5 alone, hence 2x and 1x.
    EXPECT_EQ(texty(s.Seznam), (QStringList{QStringLiteral("Adam, Jan(2x)"), MezeraSestavyKola(),
                                            QStringLiteral("Brož, Petr(1x)")}));
    ASSERT_FALSE(s.ObrHriste->pixmap().isNull());
    // Asks only for some difference from the plain green picture, not for where or how the line-up
    // is drawn.
    EXPECT_NE(s.ObrHriste->pixmap().toImage().convertToFormat(QImage::Format_RGB32), prazdne);
    s.grab().save(TestPicture(QStringLiteral("sestava_kola.png")));

    s.BWpis->click();
    // Without the gap Brož moves from position 3 to 2. The list below is read again after the
    // editor closes, and the counts stay as they were.
    EXPECT_EQ(ulozene(5), (std::vector<std::pair<int, int>>{{1, p1}, {2, p2}}));
    EXPECT_EQ(texty(s.Seznam), (QStringList{QStringLiteral("Adam, Jan(2x)"), QStringLiteral("Brož, Petr(1x)")}));
    EXPECT_FALSE(FormularVytvoren(ESestavaKolaFormNumber));
}

TEST_F(SestKolaTest, MissingOrUnsafePitchPictureLeavesThePictureEmpty)
{
    const int p1 = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    vSestave(1, 1, p1);
    TSestavaKola s;
    s.Soutez = season;
    s.Kolo = 1;
    s.Nacti();
    EXPECT_TRUE(s.ObrHriste->pixmap().isNull());
    EXPECT_EQ(s.Seznam->count(), 1);
    // The season has no rating source set here, so the caption lacks the "podle Sportu" of the
    // test above.
    EXPECT_EQ(s.Caption(), QStringLiteral("Sestava 1.kola"));
    // A sport name that climbs out of the pictures folder finds nothing.
    hriste();
    // The picture file exists by now, so the second empty picture comes from the sport's name and
    // not from an empty folder.
    db().exec(QStringLiteral("UPDATE SPORTY SET Sport = ? WHERE Kod = ?"), {QStringLiteral(".."), sport});
    s.Nacti();
    EXPECT_TRUE(s.ObrHriste->pixmap().isNull());
}

TEST_F(SestKolaTest, WindowsAreRegisteredAndShownForOneUse)
{
    for (int n : {ESestavaKolaFormNumber, SestavaKolaFormNumber, NejlepsiHraciFormNumber})
        EXPECT_TRUE(FormFactoryRegistered(n)) << n;
    DialogResponder r;
    // The answers are used in the order they are queued, so they must follow the order of the two
    // calls below.
    r.expectModal([](QWidget* w) {
         EXPECT_NE(qobject_cast<TSestavaKola*>(w), nullptr);
         EXPECT_TRUE(FormularVytvoren(SestavaKolaFormNumber));
         return mrOk;
     }).expectModal([](QWidget* w) {
        auto* n = qobject_cast<TNejlepsiHraci*>(w);
        EXPECT_NE(n, nullptr);
        if (n) {
            EXPECT_EQ(n->Caption(), QStringLiteral("Nejlepší hráči 4. kola"));
        }
        return mrOk;
    });
    UkazSestavuKola(season, 3, day(2024, 4, 3));
    UkazNejlepsiHrace(season, 4);
    // A window counts as created while it is shown, and no longer once the call that showed it has
    // returned.
    EXPECT_FALSE(FormularVytvoren(SestavaKolaFormNumber));
    EXPECT_FALSE(FormularVytvoren(NejlepsiHraciFormNumber));
}

TEST_F(SestKolaTest, TheRoundArrivesThroughTheWindowsProperties)
{
    // How the quick round entry opens both windows through the registry.
    std::unique_ptr<QWidget> s(CreateFormAnew(SestavaKolaFormNumber));
    // setProperty goes by name: a name the class does not declare would only add a dynamic
    // property. Reading the fields after the cast shows that the values arrived.
    s->setProperty("Soutez", season);
    s->setProperty("Kolo", 3);
    s->setProperty("Datum", day(2024, 4, 3));
    auto* sk = qobject_cast<TSestavaKola*>(s.get());
    ASSERT_NE(sk, nullptr);
    EXPECT_EQ(sk->Soutez, season);
    EXPECT_EQ(sk->Kolo, 3);
    EXPECT_EQ(sk->Datum, day(2024, 4, 3));
    OdznacFormular(SestavaKolaFormNumber);
    std::unique_ptr<QWidget> n(CreateFormAnew(NejlepsiHraciFormNumber));
    n->setProperty("Soutez", season);
    n->setProperty("Kolo", 4);
    auto* nh = qobject_cast<TNejlepsiHraci*>(n.get());
    ASSERT_NE(nh, nullptr);
    EXPECT_EQ(nh->Soutez, season);
    EXPECT_EQ(nh->Kolo, 4);
    OdznacFormular(NejlepsiHraciFormNumber);
}

// ---- best rated players ------------------------------------------------------------------------

class NejHraciTest : public SestKolaTest {};

TEST_F(NejHraciTest, WindowReadsTheRoundsMatchesWhenNoneAreGiven)
{
    const int z1 = addMatch(season, a, b, day(2024, 4, 1), 1, 0, 3);
    const int z2 = addMatch(season, c, a, day(2024, 4, 8), 2, 2, 4);
    const int p1 = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
    const int p2 = hrac(QStringLiteral("Brož"), QStringLiteral("Petr"), b);
    // The list shows half of the stored rating: 12 becomes 6 and 18 becomes 9.
    hodnoceni(z1, 1, p1, 12);
    hodnoceni(z2, 1, p2, 18);
    EXPECT_EQ(ZapasyKola(session(), season, 3), QList<int>{z1});
    TNejlepsiHraci n;
    n.Soutez = season;
    n.Kolo = 3;
    setSeason("CoZadat", 1 << 10);
    n.Nacti();
    EXPECT_EQ(n.Caption(), QStringLiteral("Nejlepší hráči 3. kola podle deníku Sport"));
    ASSERT_EQ(n.Seznam->count(), 1);
    EXPECT_EQ(n.Seznam->item(0)->text(), QStringLiteral("6  Adam, Jan"));
    // The quick round entry's matches win over the round.
    n.Zapasy = {z2};
    // Kolo is still 3, yet the player of the round 4 match now heads the list.
    n.Nacti();
    EXPECT_EQ(n.Seznam->item(0)->text(), QStringLiteral("9  Brož, Petr"));
}

}  // namespace
