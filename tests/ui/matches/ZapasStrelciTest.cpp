// The scorer dialog and the goal-entry loop of match entry.
#include "ZapasFixture.h"

#include "ui/FormRegistry.h"
#include "ui/matches/Strelec.h"
#include "ui/matches/ZadVylou.h"
#include "ui/matches/Fauly.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataGrid.h"
#include <QCheckBox>
#include <tuple>
#include "ui/matches/ZapasSestavy.h"
#include "store/Session.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Tests the entry of goals and sendings-off, from single dialogs up to the match window and the
// stored rows. The scorer dialog takes its input from public fields, and after ShowModal the
// caller reads Ulozit and the result fields. In the window the events gather in the session's
// Goals buffer, which UlozStrelce writes to Goly and NactiStrelce reads back. Modal dialogs are
// answered by handlers queued in a DialogResponder before the call that opens them. The remaining
// tests cover the search for matches with missing goal events and the register of offences.
class ZapasStrelci : public ZapasOknoFixture {
protected:
    // Prepares the kinds of goal, two players of club a and one of club b. Čech is the opponent's
    // only player here, so the own-goal list has exactly one name to show.
    void SetUp() override
    {
        ZapasOknoFixture::SetUp();
        db().exec(QStringLiteral("UPDATE SPORTY SET Casti = 2, Doba = 90 WHERE Kod = ?"), {sport});
        den = day(2024, 4, 2);
        for (auto [kod, text] : {std::pair{1, "Střelou"}, std::pair{3, "Hlavou"}, std::pair{5, "Vlastní"},
                                 std::pair{6, "Neproměněná penalta"}, std::pair{9, "Z přímého kopu"}})
            put(db(), "akce", {{"Kod", kod}, {"Akce", QString::fromUtf8(text)}, {"KodSport", sport}});
        adam = hrac(QStringLiteral("Adam"), QStringLiteral("Jan"), a);
        broz = hrac(QStringLiteral("Brož"), QStringLiteral("Petr"), a);
        cech = hrac(QStringLiteral("Čech"), QStringLiteral("Ota"), b);
        RegisterZadaniStrelcu();
    }
    // The dialog lives in the form registry, where EnsureFormAs would find it again with the
    // fields of the last test. It is therefore deleted and its factory removed before the fixture
    // itself is taken down.
    void TearDown() override
    {
        delete ExistingForm(ZadaniStrelcuFormNumber);
        RegisterFormFactory(ZadaniStrelcuFormNumber, {});
        ZapasOknoFixture::TearDown();
    }
    // Stores the player and his HRALI row for the club, dated 1 January 2024 and so earlier than
    // the matches played in these tests.
    int hrac(const QString& prijmeni, const QString& jmeno, int klub)
    {
        const int kod = ++posledni;
        put(db(), "HRACI", {{"Kod", kod}, {"Prijmeni", prijmeni}, {"Jmeno", jmeno}, {"KodTymu", klub},
                            {"KodSport", sport}});
        put(db(), "HRALI", {{"KodTymu", klub}, {"Hrac", kod}, {"Kdy", day(2024, 1, 1)}});
        return kod;
    }
    // Builds CoZadat from bits: 2048 for minutes, 4096 for assists, 8192 for kinds of goal. The
    // value 2, recording of scorers, is always added, so minutes alone give 2050 and all three
    // give 14338.
    void priznaky(bool minuty, bool asistence, bool akce)
    {
        setSeason("CoZadat", (minuty ? 1 << 11 : 0) | (asistence ? 1 << 12 : 0) | (akce ? 1 << 13 : 0) | 2);
    }
    // Returns the registry's dialog set up for club a against b. UzJe and the result fields are
    // not reset here, so a test that calls ShowModal twice has to set UzJe itself.
    TZadaniStrelcu& dialog()
    {
        auto* d = EnsureFormAs<TZadaniStrelcu>(ZadaniStrelcuFormNumber);
        d->KodSouteze = season;
        d->KodTymu = a;
        d->KodSoupere = b;
        d->JeDatum = den;
        return *d;
    }
    static QStringList texty(QComboBox* c)
    {
        QStringList t;
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i);
        return t;
    }
    double den = 0;
    int posledni = 700, adam = 0, broz = 0, cech = 0;
};

// Without minutes the Minuta box holds a number of goals. The 4 typed there comes back as Pocet 4,
// with Minut 0 and Sekund -2 marking an untimed event.
TEST_F(ZapasStrelci, GoalsWithoutMinutesAreACount)
{
    priznaky(false, false, false);
    TZadaniStrelcu& d = dialog();
    DialogResponder dialogs;
    dialogs.expectModal([&](QWidget*) {
        d.Minuta->setValue(4);
        d.Strelec->setCurrentIndex(d.Strelec->findData(adam));
        d.BitBtn1->click();
        return 0;
    });
    d.ShowModal();
    EXPECT_TRUE(d.Ulozit);
    EXPECT_EQ(d.Pocet, 4);
    EXPECT_EQ(d.Minut, 0);
    EXPECT_EQ(d.Sekund, -2);
    EXPECT_EQ(d.Str, adam);
    EXPECT_EQ(d.Strel, QStringLiteral("Adam"));
    // With UzJe set the dialog opens on the event still held in its fields. The box is cleared to
    // 0 first, so the 4 seen in the handler must have been filled in again from Pocet.
    d.UzJe = true;
    d.Minuta->setValue(0);
    dialogs.expectModal([&](QWidget*) {
        EXPECT_EQ(d.Minuta->value(), 4);
        EXPECT_EQ(d.Strelec->currentData().toInt(), adam);
        d.BitBtn2->click();
        return 0;
    });
    d.ShowModal();
    // The first run left Ulozit true, so this also shows that a cancel resets it.
    EXPECT_FALSE(d.Ulozit);
}

// The kind of goal decides who can be picked as scorer: an own goal lists the opponents and hides
// the assists, any other kind used here lists the club's own players.
TEST_F(ZapasStrelci, OwnGoalListsTheOpponentsAndActionsPack)
{
    priznaky(true, true, true);
    TZadaniStrelcu& d = dialog();
    d.UzJe = false;
    DialogResponder dialogs;
    dialogs.expectModal([&](QWidget*) {
        EXPECT_EQ(texty(d.Strelec),
                  (QStringList{QStringLiteral("--- vlastní gól ---"), QStringLiteral("Adam, Jan"), QStringLiteral("Brož, Petr")}));
        EXPECT_TRUE(d.Asistence1->isVisible());
        // The own goal is the last basic action.
        EXPECT_EQ(d.ZakladniAkce->itemText(d.ZakladniAkce->count() - 1), QStringLiteral("Vlastní"));
        d.ZakladniAkce->setCurrentIndex(d.ZakladniAkce->count() - 1);
        EXPECT_EQ(texty(d.Strelec), QStringList{QStringLiteral("Čech, Ota")});
        EXPECT_FALSE(d.Asistence1->isVisible());
        d.ZakladniAkce->setCurrentIndex(d.ZakladniAkce->findText(QStringLiteral("Hlavou")));
        // Going back to a header restores the three lines: the own-goal entry and the two players
        // of the club.
        EXPECT_EQ(d.Strelec->count(), 3);
        d.DalsiAkce->setCurrentIndex(d.DalsiAkce->findText(QStringLiteral("Z přímého kopu")));
        // The scorer is picked after the last change of the basic action, because that change
        // refills the list he is picked from.
        d.Strelec->setCurrentIndex(d.Strelec->findData(broz));
        d.Asistence1->setCurrentIndex(d.Asistence1->findData(adam));
        d.Minuta->setValue(33);
        d.BitBtn1->click();
        return 0;
    });
    d.ShowModal();
    // Both choices travel in one number. Hlavou has code 3 and Z přímého kopu has 9, yet the
    // result is the packed 19 and not their sum 12; the second ShowModal has to split it into the
    // same two texts.
    EXPECT_EQ(d.PadnulAkce, 19);
    EXPECT_EQ(d.Minut, 33);
    EXPECT_EQ(d.Pocet, 1);
    EXPECT_EQ(d.As1, adam);
    // An assist that was not picked comes back as 0.
    EXPECT_EQ(d.As2, 0);
    d.UzJe = true;
    dialogs.expectModal([&](QWidget*) {
        EXPECT_EQ(d.ZakladniAkce->currentText(), QStringLiteral("Hlavou"));
        EXPECT_EQ(d.DalsiAkce->currentText(), QStringLiteral("Z přímého kopu"));
        EXPECT_EQ(d.Asistence1->currentData().toInt(), adam);
        // Without a scorer the confirmation is a cancel.
        d.Strelec->setCurrentIndex(-1);
        d.BitBtn1->click();
        return 0;
    });
    d.ShowModal();
    EXPECT_FALSE(d.Ulozit);
}

// The score is 3:0 with no goal events, so one call with -1 opens the dialog three times, once for
// each missing goal.
TEST_F(ZapasStrelci, EntryLoopOpensOncePerMissingGoal)
{
    priznaky(true, false, false);
    const int zapas = addMatch(season, a, b, den, 3, 0, 1);
    DialogResponder dialogs;
    TFormZadaniZap& w = otevriOkno();
    w.ZobrazZapas();
    ASSERT_EQ(Ses().Goals.KodZapasu, zapas);
    QStringList titulky;
    // The minute is captured by value because the handlers run later, inside StrelciVseKlik, when
    // the loop variable is gone. The rest may be captured by reference, as it outlives the calls.
    for (int minuta : {10, 20, 30})
        dialogs.expectModal([&, minuta](QWidget* okno) {
            auto* d = dynamic_cast<TZadaniStrelcu*>(okno);
            titulky << d->Caption();
            EXPECT_EQ(d->KodTymu, a);
            d->Strelec->setCurrentIndex(d->Strelec->findData(adam));
            d->Minuta->setValue(minuta);
            d->BitBtn1->click();
            return 0;
        });
    w.StrelciVseKlik(-1);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(titulky, (QStringList{QStringLiteral("1. gól týmu Alfa"), QStringLiteral("2. gól týmu Alfa"),
                                    QStringLiteral("3. gól týmu Alfa")}));
    ASSERT_EQ(Ses().Goals.Goly[0].size(), 3u);
    EXPECT_EQ(w.PocetDStrelcu(), 3);
    // Row 0 is the heading of the first half, so the third goal is in row 3.
    EXPECT_EQ(w.StrelciVse->item(3)->text().left(9), QStringLiteral("^3:0^/30."));

    // Editing an event opens the dialog once.
    dialogs.expectModal([&](QWidget* okno) {
        auto* d = dynamic_cast<TZadaniStrelcu*>(okno);
        EXPECT_EQ(d->Minuta->value(), 20);
        d->Minuta->setValue(25);
        d->BitBtn1->click();
        return 0;
    });
    // The argument is a row of the list, heading included: row 2 is the second goal, which is
    // Goly[0][1] in the buffer.
    w.StrelciVseKlik(2);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(Ses().Goals.Goly[0][1].Minuta, 25);
    EXPECT_EQ(Ses().Goals.Goly[0].size(), 3u);

    // The goals are complete: only the penalty item adds one.
    w.StrelciVseKlik(-1);
    // With no goal missing, the caption no longer counts goals and just names the team.
    dialogs.expectModal([&](QWidget* okno) {
        auto* d = dynamic_cast<TZadaniStrelcu*>(okno);
        EXPECT_EQ(d->Caption(), QStringLiteral("Zápis k týmu Alfa"));
        d->ZakladniAkce->setCurrentIndex(d->ZakladniAkce->findText(QStringLiteral("Neproměněná penalta")));
        d->Strelec->setCurrentIndex(d->Strelec->findData(broz));
        d->Minuta->setValue(80);
        d->BitBtn1->click();
        return 0;
    });
    // Forced entry goes on with the away side.
    dialogs.expectModal([&](QWidget* okno) {
        EXPECT_EQ(dynamic_cast<TZadaniStrelcu*>(okno)->KodTymu, b);
        dynamic_cast<TZadaniStrelcu*>(okno)->BitBtn2->click();
        return 0;
    });
    // One trigger opens two dialogs, first for the home side and then for the away side, so both
    // handlers are queued before it.
    w.MVlozKarny->trigger();
    // The missed penalty is a fourth event beside three goals. Its score field stays blank, and
    // minute 80 puts it at the end of the timeline.
    EXPECT_EQ(Ses().Goals.Goly[0].size(), 4u);
    EXPECT_EQ(w.StrelciVse->item(w.StrelciVse->count() - 1)->text().left(10), QStringLiteral("^     ^   "));

    dialogs.expectMessage(QStringLiteral("Opravdu chcete vymazat střelce všech branek u zápasu?"), mrYes);
    w.MSmazStrelce->trigger();
    EXPECT_TRUE(Ses().Goals.Goly[0].empty());
    EXPECT_EQ(w.StrelciVse->count(), 0);
}

// Writes three kinds of event, clears the buffer and reads them back: a goal with a second, an
// untimed event for three goals, and a goal with just a minute.
TEST_F(ZapasStrelci, GoalBufferRoundTrip)
{
    const int zapas = addMatch(season, a, b, den, 4, 1);
    Ses().Goals.clear();
    Ses().Goals.KodDom = a;
    Ses().Goals.KodHos = b;
    Ses().Goals.KodZapasu = zapas;
    Ses().Goals.Datum = den;
    JedenGol g;
    g.Strelec = adam;
    g.Minuta = 12;
    g.Sekunda = 30;
    Ses().Goals.add(0, g);
    JedenGol tri;
    tri.Strelec = broz;
    tri.Pocet = 3;
    tri.Minuta = 0;
    tri.Sekunda = -2;
    Ses().Goals.add(0, tri);
    // Sekunda is left at its default, which means that no second is known; it is stored as 70 * 61
    // + 0 and read back as -1.
    JedenGol h;
    h.Strelec = cech;
    h.Minuta = 70;
    Ses().Goals.add(1, h);
    ASSERT_TRUE(UlozStrelce(Ses(), zapas));
    // A minute has 61 values: 0 for no second and 1 to 60 for seconds 0 to 59. So 12:30 is 12 * 61
    // + 30 + 1 = 763.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Cas FROM Goly WHERE Strelec = ?"), {adam}).toInt(), 12 * 61 + 30 + 1);
    // An untimed event stores its number of goals as a negative time, so it can't be mistaken for
    // a minute.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Cas FROM Goly WHERE Strelec = ?"), {broz}).toInt(), -3);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Cas FROM Goly WHERE Strelec = ?"), {cech}).toInt(), 70 * 61 + 0);
    Ses().Goals.clear();
    // The codes of both clubs are set again before reading, so that each event can go to its side:
    // 0 for home, 1 for away.
    Ses().Goals.KodDom = a;
    Ses().Goals.KodHos = b;
    NactiStrelce(Ses(), zapas);
    ASSERT_EQ(Ses().Goals.Goly[0].size(), 2u);
    ASSERT_EQ(Ses().Goals.Goly[1].size(), 1u);
    EXPECT_EQ(Ses().Goals.Goly[1][0].Minuta, 70);
    EXPECT_EQ(Ses().Goals.Goly[1][0].Sekunda, -1);
    // Looked up by scorer, so the check doesn't depend on whether the untimed event is read before
    // or after the timed one.
    int tri3 = 0;
    for (const JedenGol& x : Ses().Goals.Goly[0])
        if (x.Strelec == broz)
            tri3 = x.Pocet;
    EXPECT_EQ(tri3, 3);
}

// Runs the dialog for two valid entries, then once with a stored exclusion without a time and no
// player chosen.
TEST_F(ZapasStrelci, ExclusionTimesLengthsAndRefusal)
{
    const int hrubost = put(db(), "TRESTY", {{"Vylouceni", QStringLiteral("Hrubost")}, {"Minut", 10}, {"KodSport", sport}},
                            "Kod");
    const int drzeni = put(db(), "TRESTY", {{"Vylouceni", QStringLiteral("Držení")}, {"Minut", 0}, {"KodSport", sport}},
                           "Kod");
    TZadaniVyloucenych d;
    d.Tym = QStringLiteral("Alfa");
    d.KodTymu = a;
    d.KodSport = sport;
    d.Soutez = season;
    d.Datum = den;
    struct Pripad { bool sekundy; const char* doba; int cas, delka; };
    // With seconds, 12:30 gives 763; without them the 30 in the box is ignored and 12 * 61 = 732
    // remains. "Do konce" has no length and gives -1, while "5 min" is cut to its number 5.
    const Pripad pripady[] = {{true, "Do konce", 763, -1}, {false, "5 min", 732, 5}};
    DialogResponder dialogs;
    for (const Pripad& p : pripady) {
        // The same fields carry the input and the result, so they are filled again on each pass;
        // otherwise the second one would open with the time and length of the first.
        d.JeHrac = adam;
        d.JePrestupek = drzeni;
        d.JeCas = 0;
        d.JeZadatCas = true;
        dialogs.expectModal([&](QWidget*) {
            EXPECT_EQ(d.Caption(), QStringLiteral("Vyloučení - Alfa"));
            EXPECT_EQ(d.Hrac->currentData().toInt(), adam);
            d.Minuta->setValue(12);
            d.Sek->setChecked(p.sekundy);
            d.Sekunda->setValue(30);
            d.Doba->setCurrentText(QString::fromUtf8(p.doba));
            d.BitBtn1->click();
            return 0;
        });
        d.ShowModal();
        EXPECT_TRUE(d.Ulozit);
        EXPECT_EQ(d.JeCas, p.cas);
        EXPECT_EQ(d.JeDelka, p.delka);
    }
    // An offence with a usual length fills it in; a stored time -1 opens without the time.
    d.JeCas = -1;
    d.JeZadatCas = false;
    d.JeHrac = -1;
    d.JeDelka = 2;
    dialogs.expectModal([&](QWidget*) {
        EXPECT_FALSE(d.Cas->isChecked());
        EXPECT_FALSE(d.PanCas->isVisible());
        EXPECT_EQ(d.Doba->currentText(), QStringLiteral("2"));
        d.Prestupek->setCurrentIndex(d.Prestupek->findData(hrubost));
        d.PrestupekChange();
        // The offence's own 10 minutes replace the 2 that the exclusion was opened with.
        EXPECT_EQ(d.Doba->currentText(), QStringLiteral("10"));
        d.BitBtn1->click();   // no player: refused
        EXPECT_TRUE(d.isVisible());
        d.BitBtn2->click();
        return 0;
    });
    // The message comes up while the dialog is still open, when the refused button is clicked, so
    // it has to be queued before ShowModal.
    dialogs.expectMessage(QStringLiteral("Vyberte vyloučeného hráče i přestupek."));
    d.ShowModal();
    EXPECT_FALSE(d.Ulozit);
}

// Adds, edits and deletes one exclusion through the window's buttons, checking the Vylouc table
// after each step.
TEST_F(ZapasStrelci, SendingsOffOfTheMatch)
{
    const int hrubost = put(db(), "TRESTY", {{"Vylouceni", QStringLiteral("Hrubost")}, {"Minut", 5}, {"KodSport", sport}},
                            "Kod");
    const int zapas = addMatch(season, a, b, den, 1, 0, 1);
    RegisterZadaniVyloucenych();
    DialogResponder dialogs;
    TFormZadaniZap& w = otevriOkno();
    w.ZobrazZapas();
    dialogs.expectModal([&](QWidget* okno) {
        auto* d = dynamic_cast<TZadaniVyloucenych*>(okno);
        EXPECT_EQ(d->KodTymu, a);
        d->Hrac->setCurrentIndex(d->Hrac->findData(broz));
        d->Prestupek->setCurrentIndex(d->Prestupek->findData(hrubost));
        d->Minuta->setValue(43);
        d->Sek->setChecked(false);
        d->Doba->setCurrentText(QStringLiteral("5"));
        d->BitBtn1->click();
        return 0;
    });
    w.VylDNovy->click();
    // Sek was unchecked, so minute 43 is stored as 43 * 61 = 2623 with no second.
    EXPECT_EQ(count(QStringLiteral("Vylouc"), QStringLiteral("KodZapasu = ? AND Hrac = ? AND Cas = ? AND Doba = 5"),
                    {zapas, broz, 43 * 61}),
              1);
    ASSERT_EQ(w.Vylouceni->count(), 1);
    // Edit: the time is taken off.
    w.Vylouceni->setCurrentRow(0);
    dialogs.expectModal([&](QWidget* okno) {
        auto* d = dynamic_cast<TZadaniVyloucenych*>(okno);
        EXPECT_EQ(d->Hrac->currentData().toInt(), broz);
        EXPECT_TRUE(d->Cas->isChecked());
        d->Cas->setChecked(false);
        d->BitBtn1->click();
        return 0;
    });
    // Either side's "E" edits the selected line.
    w.findChild<QPushButton*>(QStringLiteral("VylHEdit"))->click();
    // The edit changes the existing row and adds none. Taking the time off stores -1, the value
    // with which the dialog opens without a time.
    EXPECT_EQ(count(QStringLiteral("Vylouc")), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Cas FROM Vylouc")).toInt(), -1);
    // The line is selected again after the edit, because the delete button works on the current
    // row.
    w.Vylouceni->setCurrentRow(0);
    w.VylDVymaz->click();
    EXPECT_EQ(count(QStringLiteral("Vylouc")), 0);
    EXPECT_EQ(w.Vylouceni->count(), 0);
    RegisterFormFactory(ZadaniVyloucenychFormNumber, {});
}

// The search goes back from the current match to the nearest one with fewer goal events than
// goals. From m3 it passes m2, whose single goal has its event, and stops at m1, which has one
// event for two goals.
TEST_F(ZapasStrelci, MissingGoalEventsStopTheWalkBack)
{
    const int m1 = addMatch(season, a, b, day(2024, 3, 1), 2, 0, 1);
    const int m2 = addMatch(season, b, a, day(2024, 3, 8), 1, 0, 2);
    const int m3 = addMatch(season, a, b, day(2024, 3, 15), 0, 0, 3);
    // This match has two goals and no events, but it is later than the starting one, so the search
    // must not end here.
    addMatch(season, a, b, day(2024, 3, 22), 1, 1, 4);
    for (const auto& [zapas, tym, hrac] : {std::tuple{m1, a, adam}, std::tuple{m2, b, cech}})
        put(db(), "Goly", {{"Zapas", zapas}, {"Cas", 30 * 61}, {"Tym", tym}, {"Strelec", hrac}, {"Soutez", season}});
    DialogResponder dialogs;
    TFormZadaniZap& w = otevriOkno();
    ASSERT_TRUE(w.Zapasy.locate(QStringLiteral("KodZapasu"), {m3}));
    w.ZobrazZapas();
    w.BChybi->click();
    EXPECT_EQ(w.Zapasy.field(QStringLiteral("KodZapasu")).asInt(), m1);
    // Already on an incomplete match: it stays.
    w.BChybi->click();
    EXPECT_EQ(w.Zapasy.field(QStringLiteral("KodZapasu")).asInt(), m1);
}

// A name may appear once within a sport. Hokej has an offence of the same name to show that it
// neither blocks the entry nor appears in the grid, which holds one record.
TEST_F(ZapasStrelci, OffencesRegisterRefusesARepeatedName)
{
    put(db(), "TRESTY", {{"Vylouceni", QStringLiteral("Hrubost")}, {"Minut", 5}, {"KodSport", sport}}, "Kod");
    const int jiny = addSport(QStringLiteral("Hokej"));
    put(db(), "TRESTY", {{"Vylouceni", QStringLiteral("Hrubost")}, {"Minut", 2}, {"KodSport", jiny}}, "Kod");
    TSeznamPrestupku w;
    w.KodSport = sport;
    w.FormShow();
    EXPECT_EQ(w.Caption(), QStringLiteral("Lista kar"));
    EXPECT_EQ(w.Mrizka->recordCount(), 1);
    DialogResponder dialogs;
    w.Navigator->btnClick(zui::DBNavigator::nbInsert);
    w.Tresty.field(QStringLiteral("Vylouceni")).setString(QStringLiteral("Držení"));
    EXPECT_TRUE(w.Navigator->btnClick(zui::DBNavigator::nbPost));
    // The test sets just the name, so a count of 2 for this sport also shows that the window fills
    // in KodSport.
    EXPECT_EQ(count(QStringLiteral("TRESTY"), QStringLiteral("KodSport = ?"), {sport}), 2);
    w.Navigator->btnClick(zui::DBNavigator::nbInsert);
    w.Tresty.field(QStringLiteral("Vylouceni")).setString(QStringLiteral("Hrubost"));
    dialogs.expectMessage(QString());
    EXPECT_FALSE(w.Navigator->btnClick(zui::DBNavigator::nbPost));
    // The refused record is still being inserted at this point and has to be cancelled; the count
    // then stays at 2.
    w.Navigator->btnClick(zui::DBNavigator::nbCancel);
    EXPECT_EQ(count(QStringLiteral("TRESTY"), QStringLiteral("KodSport = ?"), {sport}), 2);
}

}  // namespace
