/*
 * Drives the line-up window through its handlers and checks the result mostly as list text.
 * Players move between two lists, DostHraci for those available and VybrHraci for the chosen
 * line-up, and each entry keeps its player's code while minutes, ratings and cards are written
 * into its text. A gap line separates the starters from the substitutes. The tests set JeDatum
 * before calling NactiHrace, because the squad depends on the day. Questions and modal windows are
 * answered by a DialogResponder that is primed beforehand.
 */
#include "ui/teams/Sezhracu.h"

#include "store/PackedFields.h"
#include "store/Session.h"
#include "ui/competitions/CompetitionWindows.h"
#include "ui/teams/TeamWindows.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/TestData.h"
#include "domain/teams/SestavaText.h"
#include "ui/teams/OTym.h"
#include "ui/FormRegistry.h"

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

class Sezhracu : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Kopaná"));
        season = addSeason(sport, QStringLiteral("Liga 2024"));
        tym = addTeam(QStringLiteral("Alfa"), season);
        jiny = addTeam(QStringLiteral("Beta"), season);
        savedHook_ = SousedeSoutezi.AktualniSoutez;
        // Replaces the global hook for the length of a test. The lambda holds this, so TearDown
        // has to put the saved hook back before the fixture goes away.
        SousedeSoutezi.AktualniSoutez = [this] { return season; };
        den = day(2024, 9, 1);
        // No club window unless a test registers one (tests of the club window leave theirs).
        RegisterFormFactory(OTymuFormNumber, {});
    }
    void TearDown() override
    {
        // A test may have registered the real club window; clearing the factory again keeps it
        // from opening in tests that follow.
        RegisterFormFactory(OTymuFormNumber, {});
        SousedeSoutezi.AktualniSoutez = savedHook_;
        DataTest::TearDown();
    }
    // Adds a player and returns his code, counting up from 101. With veSkladu he also gets a HRALI
    // row from 1 July 2024, which makes him a squad member on the match day, 1 September; without
    // it only KodTymu ties him to the club.
    int hrac(const QString& prijmeni, const QString& jmeno, int klub, bool veSkladu = true)
    {
        const int kod = ++posledni;
        put(db(), "HRACI", {{"Kod", kod}, {"Prijmeni", prijmeni}, {"Jmeno", jmeno}, {"KodTymu", klub},
                            {"KodSport", sport}});
        if (veSkladu)
            put(db(), "HRALI", {{"KodTymu", klub}, {"Hrac", kod}, {"Kdy", day(2024, 7, 1)}});
        return kod;
    }
    // Stores one line-up place. Two arguments are packed: cas holds the minute of coming on in the
    // high byte and the last minute in the low one, so (46 << 8) \| 90 means 46 to 90 and plain 90
    // a starter; xy holds x * 256 + y, so 100 * 256 + 50 is the point 100, 50.
    void sestava(int zapas, int t, int pozice, int kod, int cas, int karty = 0, int xy = 0)
    {
        put(db(), "SESTAVY", {{"Zapas", zapas}, {"Pozice", pozice}, {"Hrac", kod}, {"Tym", t}, {"Cas", cas},
                              {"Karty", ByteVariant(uint8_t(karty))}, {"KdeJeXY", xy}, {"Soutez", season}, {"Datum", den}});
    }
    static QStringList texty(QListWidget* l)
    {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }
    int sport = 0, season = 0, tym = 0, jiny = 0, posledni = 100;
    double den = 0;
    std::function<int()> savedHook_;
};

// Žák is added first yet listed last, so the codes checked at positions 1 and 2 prove that each
// code travels with its name through sorting.
TEST_F(Sezhracu, SquadOfTheDaySortedElseClubPlayers)
{
    const int z = hrac(QStringLiteral("Žák"), QStringLiteral("Ota"), tym);
    const int c = hrac(QStringLiteral("Čech"), QStringLiteral("Petr"), tym);
    hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), tym);
    hrac(QStringLiteral("Cibulka"), QStringLiteral("Ivan"), jiny, false);
    TSeznamHracu w;
    w.JeDatum = den;
    w.NactiHrace(tym);
    EXPECT_EQ(w.NactenTym, tym);
    EXPECT_EQ(texty(w.DostHraci),
              (QStringList{QStringLiteral("Adam, Jan"), QStringLiteral("Čech, Petr"), QStringLiteral("Žák, Ota")}));
    EXPECT_EQ(w.KodPolozky(w.DostHraci->item(1)), c);
    EXPECT_EQ(w.KodPolozky(w.DostHraci->item(2)), z);
    // No squad members that day: the club's players.
    w.NactiHrace(jiny);
    EXPECT_EQ(texty(w.DostHraci), QStringList{QStringLiteral("Cibulka, Ivan")});
}

// One line-up is built and changed step by step, so each index depends on the steps before it.
// Twelve players, HráčA to HráčL, become ten starters, the gap at index 10 and two substitutes at
// 11 and 12.
TEST_F(Sezhracu, ComposingTheLineUpThroughTheHandlers)
{
    QList<int> kody;
    for (int i = 0; i < 12; ++i)
        kody << hrac(QStringLiteral("Hráč%1").arg(QChar(u'A' + i)), QStringLiteral("X"), tym);
    TSeznamHracu w;
    w.JeDatum = den;
    w.NactiHrace(tym);
    // Index 0 is taken each time because the list shrinks as players leave it; -1 as the target
    // appends at the end.
    for (int i = 0; i < 10; ++i)
        w.PretahniDoSestavy(0, -1);
    w.BMezeraClick();
    w.PretahniDoSestavy(0, -1);
    // The minute goes to the entry just added. 60 gives "(60.)", while 0 gives "(<)" in place of a
    // number.
    w.Minuta->setValue(60);
    w.BMinClick();
    w.PretahniDoSestavy(0, -1);
    w.Minuta->setValue(0);
    w.BMinClick();
    EXPECT_EQ(w.VybrHraci->item(11)->text(), QStringLiteral("(60.) HráčK, X"));
    EXPECT_EQ(w.VybrHraci->item(12)->text(), QStringLiteral("(<) HráčL, X"));
    // Only entries before the gap count as starters, so the two substitutes do not raise the
    // figure above 10.
    EXPECT_EQ(w.Hracu->text(), QStringLiteral("Počet hráčů v základní sestavě: 10"));
    EXPECT_TRUE(w.DostHraci->count() == 0);

    // "Gracz jeszcze raz" appends the selected entry with its code.
    w.VybrHraci->setCurrentRow(3);
    w.JesteJednouClick();
    EXPECT_EQ(w.VybrHraci->count(), 14);
    EXPECT_EQ(w.VybrHraci->item(13)->text(), w.VybrHraci->item(3)->text());
    EXPECT_EQ(w.KodPolozky(w.VybrHraci->item(13)), kody[3]);

    // Delete on the gap line only removes it; on a player returns him cleaned.
    w.VybrHraci->setCurrentRow(10);
    w.KlavesaSestavy(Qt::Key_Delete, QString());
    EXPECT_EQ(w.VybrHraci->count(), 13);
    EXPECT_EQ(w.DostHraci->count(), 0);
    // With the gap gone, index 10 is now HráčK.
    w.VybrHraci->setCurrentRow(10);
    w.LHodnoceniClick(QStringLiteral("6"));
    w.ZlutaKarta(false);
    // The card's bracket stays open so that a minute can still be added to it.
    EXPECT_EQ(w.VybrHraci->item(10)->text(), QStringLiteral("(60.) HráčK, X [6] (ŽK"));
    w.KlavesaSestavy(Qt::Key_Delete, QString());
    // Returning a player strips the minute and the card but keeps the rating, and his code stays
    // attached.
    EXPECT_EQ(texty(w.DostHraci), QStringList{QStringLiteral("HráčK, X [6]")});
    EXPECT_EQ(w.KodPolozky(w.DostHraci->item(0)), kody[10]);

    // "-" puts a gap before the selected entry; moving inside the line-up keeps the code.
    w.VybrHraci->setCurrentRow(2);
    // The minus sign is recognised by the typed text, as the key code passed is 0.
    w.KlavesaSestavy(0, QStringLiteral("-"));
    EXPECT_EQ(w.VybrHraci->item(2)->text(), MezeraSestavy);
    // Moves the first entry, HráčA, to the end and leaves it selected.
    w.PretahniVSestave(0, -1);
    EXPECT_EQ(w.VybrHraci->currentItem()->text(), QStringLiteral("HráčA, X"));
    EXPECT_EQ(w.KodPolozky(w.VybrHraci->currentItem()), kody[0]);
    // A digit typed in the line-up starts the minute.
    w.KlavesaSestavy(Qt::Key_7, QStringLiteral("7"));
    EXPECT_EQ(w.Minuta->value(), 7);
    // BMin becomes the default button, so Enter can confirm the minute being typed.
    EXPECT_TRUE(w.BMin->isDefault());
}

TEST_F(Sezhracu, CardModesAndTheMinuteOfAYellowCard)
{
    const int k = hrac(QStringLiteral("Novák"), QStringLiteral("Jan"), tym);
    TSeznamHracu w;
    w.JeDatum = den;
    w.NactiHrace(tym);
    // The player is picked by his text alone; the check below shows that his code was found along
    // with it.
    w.VyberHrace(QString(), QStringLiteral("Novák, Jan"), QString(), 0);
    EXPECT_EQ(w.KodPolozky(w.VybrHraci->item(0)), k);
    // The click opens "(ŽK" and the minute button then completes it to "(ŽK 63.", again with no
    // closing bracket.
    w.ZlutaKarta(false);
    w.Minuta->setValue(63);
    w.MinutaUZKClick();
    EXPECT_EQ(w.VybrHraci->item(0)->text(), QStringLiteral("Novák, Jan (ŽK 63."));
    // "X" on the yellow panel: clicks give nothing, a double-click on the entry toggles it.
    w.PrepniX(w.Zluta);
    w.ZlutaKarta(false);
    EXPECT_EQ(w.VybrHraci->item(0)->text(), QStringLiteral("Novák, Jan (ŽK 63."));
    // In this mode the double-click takes off the card together with its minute.
    w.VybrHraciDblClick();
    EXPECT_EQ(w.VybrHraci->item(0)->text(), QStringLiteral("Novák, Jan"));
    // Yellow is switched back before red is switched on, so that the next double-click concerns
    // the red card only.
    w.PrepniX(w.Zluta);
    w.PrepniX(w.Cervena);
    w.Minuta->setValue(88);
    w.VybrHraciDblClick();
    // Here the minute is taken straight from the field and the bracket is closed, with a trailing
    // space. That space is why two spaces stand before "(2 ŽK)" below.
    EXPECT_EQ(w.VybrHraci->item(0)->text(), QStringLiteral("Novák, Jan (ČK 88.) "));
    w.ZK2->onClick();
    EXPECT_EQ(w.VybrHraci->item(0)->text(), QStringLiteral("Novák, Jan (ČK 88.)  (2 ŽK)"));
}

TEST_F(Sezhracu, NewPlayerOpensTheClubWindowOnTheSidesTeam)
{
    // SetUp left this form without a factory, so the real one has to be registered before the
    // button can open anything.
    RegisterOTymuForm();
    TSeznamHracu w;
    w.KodTymu = jiny;
    w.JeDatum = den;
    w.NactiHrace(jiny);
    // The starting value tells failures apart: -1 means no window opened, -2 that a window of
    // another type did.
    int kodTymu = -1;
    DialogResponder dialogs;
    dialogs.expectModal([&](QWidget* o) {
        auto* okno = dynamic_cast<TOTymuOkno*>(o);
        kodTymu = okno ? okno->KodTymu : -2;
        return int(mrOk);
    });
    w.BNovyClick();
    EXPECT_EQ(kodTymu, jiny);
    delete ExistingForm(OTymuFormNumber);
}

// Place 3 is left out of the stored rows, and the window shows that hole as the gap line with code
// 0. Cizí is not in the team's squad, yet he must still load with name and code.
TEST_F(Sezhracu, StoredLineUpLoadsWithCodesAndPlaces)
{
    const int a = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), tym);
    const int b = hrac(QStringLiteral("Brož"), QStringLiteral("Petr"), tym);
    const int odesly = hrac(QStringLiteral("Cizí"), QStringLiteral("Karel"), jiny, false);
    const int z1 = addMatch(season, tym, jiny, den - 7, 1, 0);
    sestava(z1, tym, 1, a, 90, 0, 100 * 256 + 50);
    sestava(z1, tym, 2, odesly, 90);
    sestava(z1, tym, 4, b, (46 << 8) | 90, 0x01);
    TSeznamHracu w;
    w.KodTymu = tym;
    w.JeDatum = den;
    w.NactiHrace(tym);
    w.NactiSestavu(z1, false);
    EXPECT_EQ(texty(w.VybrHraci), (QStringList{QStringLiteral("Adam, Jan"), QStringLiteral("Cizí, Karel"), MezeraSestavy,
                                               QStringLiteral("(46.) Brož, Petr (ŽK)")}));
    EXPECT_EQ(w.KodySestavy(), (QList<int>{a, odesly, 0, b}));
    ASSERT_NE(w.PozHriste.VratPozici(a), nullptr);
    EXPECT_EQ(w.PozHriste.VratPozici(a)->x, 100);
    EXPECT_EQ(w.PozHriste.VratPozici(a)->y, 50);

    // The previous match's starters only, into a fresh list.
    const int z2 = addMatch(season, jiny, tym, den);
    // In the new match the team plays away, while a week earlier it was at home, so the search for
    // the previous match must cover both sides. Only what stands before the gap is taken over, and
    // the substitute Brož goes back to the available players.
    w.KodZapasu = z2;
    w.BOstatniClick();
    EXPECT_EQ(texty(w.VybrHraci), (QStringList{QStringLiteral("Adam, Jan"), QStringLiteral("Cizí, Karel"), MezeraSestavy}));
    EXPECT_EQ(texty(w.DostHraci), QStringList{QStringLiteral("Brož, Petr")});
    // The side's first match of the season: nothing changes.
    w.KodZapasu = z1;
    w.BOstatniClick();
    // The three entries are the two starters and the gap left from the previous step.
    EXPECT_EQ(w.VybrHraci->count(), 3);
}

// Answering No must leave the line-up alone; answering Yes empties it and returns the player to
// the available list.
TEST_F(Sezhracu, ClearingAsksFirst)
{
    hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), tym);
    TSeznamHracu w;
    w.JeDatum = den;
    w.NactiHrace(tym);
    w.PretahniDoSestavy(0, -1);
    DialogResponder dialogs;
    dialogs.expectMessage(QStringLiteral("Opravdu chcete smazat sestavu?"), mrNo);
    w.BSmazatClick();
    EXPECT_EQ(w.VybrHraci->count(), 1);
    dialogs.expectMessage(QStringLiteral("Opravdu chcete smazat sestavu?"), mrYes);
    w.BSmazatClick();
    EXPECT_EQ(w.VybrHraci->count(), 0);
    EXPECT_EQ(w.DostHraci->count(), 1);
}

TEST_F(Sezhracu, IceHockeyHidesCardsAndCancelClearsUlozit)
{
    // The sport is renamed behind the program's back, so the lookup caches are reset before the
    // window is created; otherwise it could still see the old name.
    db().exec(QStringLiteral("UPDATE SPORTY SET Sport = ? WHERE Kod = ?"), {QStringLiteral("Hokej"), sport});
    ResetLookupCaches();
    TSeznamHracu w;
    // Set to true beforehand, so that the false expected after Cancel can only come from the
    // window.
    w.Ulozit = true;
    DialogResponder dialogs;
    dialogs.expectModal([&](QWidget*) {
        // Checked while the window is open, because isVisible() is false for any child of a window
        // that is not shown.
        EXPECT_FALSE(w.PanKarty->isVisible());
        EXPECT_FALSE(w.BNovy->isEnabled());
        w.BCancel->click();
        return 0;
    });
    w.ShowModal();
    EXPECT_FALSE(w.Ulozit);
    dialogs.expectModal([&](QWidget*) {
        w.BOK->click();
        return 0;
    });
    w.ShowModal();
    EXPECT_TRUE(w.Ulozit);
}

TEST_F(Sezhracu, PitchPlacesWithAndWithoutPicture)
{
    const int a = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), tym);
    {
        // No picture: a blank pitch, the name is still written.
        TSeznamHracu w;
        w.JeDatum = den;
        w.NactiHrace(tym);
        w.PretahniDoSestavy(0, -1);
        w.PretahniNaHriste(60, 60);
        ASSERT_NE(w.PozHriste.VratPozici(a), nullptr);
        const QImage obr = w.Hriste->pixmap().toImage();
        ASSERT_FALSE(obr.isNull());
        // Looks for any pixel that is not white around the drop point 60, 60, which is enough to
        // show that the name was drawn without depending on the font.
        bool napsano = false;
        for (int y = 40; y < 80 && !napsano; ++y)
            for (int x = 20; x < 100 && !napsano; ++x)
                napsano = obr.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_TRUE(napsano);
    }
    QDir().mkpath(Ses().Folders.Pictures);
    QImage hriste(180, 260, QImage::Format_RGB32);
    hriste.fill(QColor(40, 140, 40));
    // The picture is found by the name of the sport, so the file must carry the name given in
    // SetUp and exist before the window asks for it.
    ASSERT_TRUE(hriste.save(Ses().Folders.Pictures + QStringLiteral("/Kopaná.bmp")));
    TSeznamHracu w;
    w.JeDatum = den;
    w.NactiHrace(tym);
    w.PretahniDoSestavy(0, -1);
    w.PretahniNaHriste(90, 200);
    // The stored y is 3 less than the drop point, 200 becoming 197.
    EXPECT_EQ(w.PozHriste.VratPozici(a)->y, 197);
    // Below the picture: no place.
    w.PretahniNaHriste(90, 300);
    // 300 lies beyond the picture's height of 260, so the drop is ignored and the earlier place
    // remains.
    EXPECT_EQ(w.PozHriste.VratPozici(a)->y, 197);
    w.UkRoz->setChecked(true);
    // setChecked() does not emit clicked(), so the handler is called by hand. It widens the window
    // to 606, and unticking brings it back to 403.
    w.UkRozClick();
    EXPECT_EQ(w.width(), 606);
    w.grab().save(TestPicture(QStringLiteral("sezhracu.png")));
    w.UkRoz->setChecked(false);
    w.UkRozClick();
    EXPECT_EQ(w.width(), 403);
}

}  // namespace
