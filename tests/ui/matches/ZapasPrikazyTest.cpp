// Moving through the season in the match entry, keys, small commands, colours and typed odds;
// the go-to and find-match dialogs.
#include "ZapasFixture.h"

#include "store/Odds.h"
#include "ui/common/TiketZapas.h"
#include "store/PackedFields.h"
#include "store/Seznamy.h"
#include "ui/matches/HledejZ.h"
#include "ui/matches/NajitZ.h"
#include "ui/matches/Zapas.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/DataGrid.h"
#include "store/Nastaveni.h"
#include "support/FakeProgress.h"
#include "store/Session.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Moves through a stored season with the window's buttons, menu items, keys and direct calls, and
// checks where the current record lands and what reaches the tables. kod() and kolo() read the
// current record of the window's Zapasy dataset, so they need a window opened by otevriOkno.
// Expected dialogs are announced to the DialogResponder before the call that raises them, because
// that call returns only after the dialog is answered. Some tests use a dialog or a free function
// without the window. The session outlives the window, so its colours are saved in SetUp and
// restored in TearDown, while tests that change Choice restore it themselves.
class ZapasPrikazyTest : public ZapasOknoFixture {
protected:
    void SetUp() override
    {
        ZapasOknoFixture::SetUp();
        savedColours_ = Ses().Colours;
    }
    void TearDown() override
    {
        Ses().Colours = savedColours_;
        ZapasOknoFixture::TearDown();
    }
    int kod() { return okno->Zapasy.field(QStringLiteral("KodZapasu")).asInt(); }
    int kolo() { return okno->Zapasy.field(QStringLiteral("Kolo")).asInt(); }
    // The event goes straight to the widget and is handled before sendEvent returns, so neither
    // focus nor a shown window is needed and the result can be checked on the next line. There is
    // no matching key release.
    static void klavesa(QWidget* w, int key, const QString& text = {})
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &e);
    }

private:
    TBarvy savedColours_;
};

TEST_F(ZapasPrikazyTest, RoundStepsLandOnTheNextAndThePreviousRound)
{
    addMatch(season, a, b, day(2024, 4, 1), 1, 0, 4);
    const int posledni4 = addMatch(season, b, c, day(2024, 4, 2), 1, 0, 4);
    const int prvni5 = addMatch(season, c, a, day(2024, 4, 8), -1, -1, 5);
    addMatch(season, a, c, day(2024, 4, 9), -1, -1, 5);
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    // Starts on the last match of round 4. The step forward lands on the first match of round 5,
    // but the step back lands on the last match of round 4, not on its first.
    w.Zapasy.locate(QStringLiteral("KodZapasu"), {posledni4});
    w.BDalKolo->click();
    EXPECT_EQ(kod(), prvni5);
    w.BPredKolo->click();
    EXPECT_EQ(kod(), posledni4);
}

TEST_F(ZapasPrikazyTest, RestrictionsToARoundAndADay)
{
    // Round 2 gets three matches on 2, 3 and 4 April, round 3 gets one on 9 April; the counts in
    // the status panel below follow from this.
    for (int i = 0; i < 3; ++i)
        addMatch(season, a, b, day(2024, 4, 2 + i), -1, -1, 2);
    addMatch(season, b, c, day(2024, 4, 9), -1, -1, 3);
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    w.Zapasy.first();
    // The restriction takes its round from the current record, here the first match, so it has to
    // be positioned before the trigger.
    w.MJenKolo->trigger();
    EXPECT_TRUE(w.MJenKolo->isChecked());
    EXPECT_EQ(w.Stav[1]->text(), QStringLiteral("Zápasy z kola 2"));
    EXPECT_EQ(w.Stav[2]->text(), QStringLiteral("Zápasů: 3"));
    // While restricted to a round, the button moves the restriction itself on to round 3 instead
    // of moving within the three matches listed.
    w.BDalKolo->click();
    EXPECT_EQ(w.Stav[1]->text(), QStringLiteral("Zápasy z kola 3"));
    EXPECT_EQ(w.Stav[2]->text(), QStringLiteral("Zápasů: 1"));

    // The day restriction replaces the round's; ">" goes to the next calendar day, matches or not.
    w.MJenDen->trigger();
    EXPECT_FALSE(w.MJenKolo->isChecked());
    EXPECT_EQ(w.Stav[1]->text(), QStringLiteral("Zápasy hrané 9.4.2024"));
    w.BDalKolo->click();
    EXPECT_EQ(w.Stav[1]->text(), QStringLiteral("Zápasy hrané 10.4.2024"));
    EXPECT_EQ(w.Stav[2]->text(), QStringLiteral("Zápasů: 0"));
    w.MVsechny->trigger();
    EXPECT_EQ(w.Stav[1]->text(), QStringLiteral("Všechny zápasy"));
    EXPECT_EQ(w.Stav[2]->text(), QStringLiteral("Zápasů: 4"));

    // "<" never goes below round 1.
    w.Zapasy.first();
    w.MJenKolo->trigger();
    // The first record is in round 2, so the first click gives round 1 and the second must change
    // nothing.
    w.BPredKolo->click();
    w.BPredKolo->click();
    EXPECT_EQ(w.Stav[1]->text(), QStringLiteral("Zápasy z kola 1"));
}

TEST_F(ZapasPrikazyTest, TodaySkipsMatchesAlreadyStarted)
{
    // The clock stands at 18:00 on 6 April. The match of 5 April and the one at 15:00 are past, so
    // BDnes has to pass over both and stop at the one at 20:30.
    ztext::FixedClock hodiny(QDateTime(QDate(2024, 4, 6), QTime(18, 0)));
    addMatch(season, a, b, day(2024, 4, 5), 1, 0, 1);
    const int zacal = addMatch(season, b, c, day(2024, 4, 6), -1, -1, 2);
    const int pozdeji = addMatch(season, c, a, day(2024, 4, 6), -1, -1, 2);
    db().exec(QStringLiteral("UPDATE Zapasy SET Cas = ? WHERE KodZapasu = ?"), {ztext::encodeTime(15, 0, 0), zacal});
    db().exec(QStringLiteral("UPDATE Zapasy SET Cas = ? WHERE KodZapasu = ?"), {ztext::encodeTime(20, 30, 0), pozdeji});
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    w.BDnes->click();
    EXPECT_EQ(kod(), pozdeji);
}

TEST_F(ZapasPrikazyTest, ReturnLegOfRoundTwentyWithEighteenTeamsIsRoundFour)
{
    // Fifteen teams join a, b and c to make the 18 that the home box is checked for.
    for (int i = 0; i < 15; ++i)
        addTeam(QStringLiteral("Tým %1").arg(i), season);
    const int kolo4 = addMatch(season, a, b, day(2024, 3, 1), 1, 0, 4);
    addMatch(season, b, a, day(2024, 6, 1), -1, -1, 20);
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    ASSERT_EQ(w.CBDomaci->count(), 18);
    // The last match is b against a; MRevans must go to the match with the sides swapped, a
    // against b in round 4.
    w.Zapasy.last();
    w.MRevans->trigger();
    EXPECT_EQ(kod(), kolo4);
}

TEST_F(ZapasPrikazyTest, GridKeysStoreTheUserTipAndStep)
{
    const int prvni = addMatch(season, a, b, day(2024, 4, 2), -1, -1, 1);
    const int druhy = addMatch(season, b, c, day(2024, 4, 3), -1, -1, 1);
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    w.Zapasy.first();
    // The tip is read from UserT straight after the key, with no UlozZapas in between. It belongs
    // to the current match, so the 5 pressed after the + goes to the second one.
    klavesa(w.Mriz, Qt::Key_6, QStringLiteral("6"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Tip FROM UserT WHERE Zapas = ?"), {prvni}).toString(), QStringLiteral("12"));
    klavesa(w.Mriz, Qt::Key_Plus, QStringLiteral("+"));
    EXPECT_EQ(kod(), druhy);
    klavesa(w.Mriz, Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Tip FROM UserT WHERE Zapas = ?"), {druhy}).toString(), QStringLiteral("02"));
    klavesa(w.Mriz, Qt::Key_Minus, QStringLiteral("-"));
    EXPECT_EQ(kod(), prvni);
}

TEST_F(ZapasPrikazyTest, KeysOfTheStrip)
{
    addMatch(season, a, b, day(2024, 4, 2), -1, -1, 0);
    const int druhy = addMatch(season, b, c, day(2024, 4, 3), -1, -1, 1);
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    w.Zapasy.first();
    // Round down on 0 stays 0; home goals up on an empty score gives 0 and played.
    klavesa(w.EKolo, Qt::Key_Down);
    EXPECT_EQ(kolo(), 0);
    // One step up from the empty home score leaves 1 in the field and sets Odehrano in the unsaved
    // record, even though the away score is still missing.
    klavesa(w.EGoluDomaci, Qt::Key_Up);
    EXPECT_EQ(w.Zapasy.field(QStringLiteral("GoluDomaci")).asInt(), 1);
    EXPECT_TRUE(w.Zapasy.field(QStringLiteral("Odehrano")).asBool());
    // Odds boxes step by 0.05; a text that is no number becomes "1,05".
    w.KS[TFormZadaniZap::K2]->setText(QStringLiteral("2,35"));
    // One step from 2,35 gives 2,40: the box keeps the decimal comma and two decimal places.
    klavesa(w.KS[TFormZadaniZap::K2], Qt::Key_Up);
    EXPECT_EQ(w.KS[TFormZadaniZap::K2]->text(), QStringLiteral("2,40"));
    w.KS[TFormZadaniZap::K1]->setText(QStringLiteral("x"));
    klavesa(w.KS[TFormZadaniZap::K1], Qt::Key_Down);
    EXPECT_EQ(w.KS[TFormZadaniZap::K1]->text(), QStringLiteral("1,05"));
    // Enter in the away score posts and moves on: the home score alone, no result yet.
    const int prvni = kod();
    klavesa(w.EGoluHoste, Qt::Key_Return);
    EXPECT_EQ(kod(), druhy);
    EXPECT_EQ(matchValue(prvni, "GoluDomaci").toInt(), 1);
    EXPECT_TRUE(matchValue(prvni, "GoluHoste").isNull());
    // Odehrano was true while the record was being edited. Posting with the away goals still NULL
    // must store it as not played.
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Odehrano = 1")), 0);
}

TEST_F(ZapasPrikazyTest, MissingTimesAreFilledAfterTheQuestion)
{
    const int sCasem = addMatch(season, a, b, day(2024, 4, 2), -1, -1, 1);
    addMatch(season, b, c, day(2024, 4, 3), -1, -1, 1);
    addMatch(season, c, a, day(2024, 4, 4), -1, -1, 1);
    db().exec(QStringLiteral("UPDATE Zapasy SET Cas = ? WHERE KodZapasu = ?"), {ztext::encodeTime(18, 30, 0), sCasem});
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    // The time offered to the other matches is that of the current one, so the match with 18:30
    // has to be current when DoplnCasy runs.
    w.Zapasy.locate(QStringLiteral("KodZapasu"), {sCasem});
    r.expectMessage(QStringLiteral("Chcete u všech zápasů s chybějícím časem nastavit hodnotu 18:30?"), mrYes);
    w.DoplnCasy();
    // Cas is a floating-point value, so it is compared with a tolerance instead of for equality.
    // The count of 3 includes the match that already had its time.
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("ABS(Cas - ?) < 0.0001"), {ztext::encodeTime(18, 30, 0)}), 3);
    r.verify();
}

TEST_F(ZapasPrikazyTest, FailedPostShowsTheThreeLinesAndCancels)
{
    const int k = addMatch(season, a, b, day(2024, 4, 2), -1, -1, 1);
    // The trigger refuses updates only, so the window still opens and reads the match normally and
    // the failure comes when the edit is posted.
    db().exec(QStringLiteral("CREATE TRIGGER zadny_zapis BEFORE UPDATE ON Zapasy BEGIN SELECT RAISE(ABORT, 'zakázáno'); END"));
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    w.OznacZmenu();
    w.Zapasy.field(QStringLiteral("GoluDomaci")).setInt(3);
    r.expectMessage(QStringLiteral("Chyba při ukládání zápasu.\rProveďte kontrolu souborů z Úvodního okna.\r"
                                   "Zejména zkontrolujte soubor Zapasy.DB."));
    // A failed post is reported by the message and a false result, not by an exception. The edit
    // is dropped too, so the typed 3 stays neither in the dataset nor in the table.
    EXPECT_FALSE(w.UlozZapas());
    EXPECT_FALSE(w.Zapasy.editing());
    EXPECT_TRUE(matchValue(k, "GoluDomaci").isNull());
    r.verify();
}

TEST_F(ZapasPrikazyTest, ColoursOfWinnerLoserAndTheResultsOdds)
{
    Ses().Colours.VTT = true;
    // These numbers have red in the lowest byte and blue in the highest, so 0x0000FF is red and
    // 0xFF0000 is blue. Comparisons have to go through colorFromVcl.
    Ses().Colours.VTB = 0x0000FF;
    Ses().Colours.PTB = 0x00FF00;
    Ses().Colours.RTK = true;
    Ses().Colours.RTB = 0xFF0000;
    addMatch(season, a, b, day(2024, 4, 2), 2, 1, 1);
    const int prodl = addMatch(season, b, c, day(2024, 4, 3), 3, 2, 1);
    db().exec(QStringLiteral("UPDATE Zapasy SET Vysledek = ? WHERE KodZapasu = ?"), {QByteArray(1, char(0x08 | 1)), prodl});
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    // Builds a cell with the grid's own font, lets BarvaBunky style it and returns it, so the
    // styles can be checked without painting.
    auto bunka = [&](int row, int col) {
        GridCell c;
        c.font = w.Mriz->font();
        w.BarvaBunky(row, col, c);
        return c;
    };
    // Row 1 is the 2:1 match, as row 0 is the header. Columns 3 and 5 hold the home and away
    // names, 9 and 10 the odds for a home win and a draw.
    EXPECT_TRUE(bunka(1, 3).font.bold());
    EXPECT_EQ(bunka(1, 3).fontColor, zui::colorFromVcl(0x0000FF));
    EXPECT_EQ(bunka(1, 5).fontColor, zui::colorFromVcl(0x00FF00));
    EXPECT_TRUE(bunka(1, 9).font.bold());
    EXPECT_FALSE(bunka(1, 10).font.bold());
    // After extra time both names take the draw style and the draw odds are bold.
    EXPECT_TRUE(bunka(2, 3).font.italic());
    EXPECT_EQ(bunka(2, 5).fontColor, zui::colorFromVcl(0xFF0000));
    EXPECT_TRUE(bunka(2, 10).font.bold());
    EXPECT_FALSE(bunka(2, 9).font.bold());
}

TEST_F(ZapasPrikazyTest, TypedOddsAddALinkOnlyWhenTheyChange)
{
    const int k = addMatch(season, a, b, day(2030, 4, 2), -1, -1, 1);
    TSkutKursy puvodni;
    puvodni.K1 = 2.10;
    puvodni.K0 = 3.20;
    puvodni.K2 = 3.50;
    const int sada = FindOrAddOddsSet(Ses(), puvodni, sport);
    ASSERT_GT(sada, 0);
    // The match starts with one link to the stored odds set, so the counts below begin at 1.
    put(db(), "KursZap", {{"Zapas", k}, {"Kancelar", 1}, {"Kurs", sada}, {"Typ", DefaultOddsType(Ses())}, {"Kdy", day(2024, 1, 1)}});
    const TChoice ulozeny = Ses().Choice;
    Ses().Choice.TedKancl = 1;
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    w.MKursy->setChecked(true);
    // Types three odds, posts the match and returns how many odds links it has by then. The calls
    // build on each other, because links added by one stay for the next.
    auto uloz = [&](const char* k1, const char* k0, const char* k2) {
        w.OznacZmenu();
        w.KS[TFormZadaniZap::K1]->setText(QLatin1String(k1));
        w.KS[TFormZadaniZap::K0]->setText(QLatin1String(k0));
        w.KS[TFormZadaniZap::K2]->setText(QLatin1String(k2));
        EXPECT_TRUE(w.UlozZapas());
        return count(QStringLiteral("KursZap"), QStringLiteral("Zapas = ?"), {k});
    };
    // 2,105 differs from the stored 2.10 by 0.005 and counts as unchanged, so there is still one
    // link. 2,12 is a change and adds a second while the old one stays. The last three odds also
    // differ from the stored ones, yet add nothing.
    EXPECT_EQ(uloz("2,105", "3,20", "3,50"), 1);
    EXPECT_EQ(uloz("2,12", "3,20", "3,50"), 2);
    EXPECT_EQ(uloz("1,00", "0,90", "1,00"), 2);
    Ses().Choice = ulozeny;
}

TEST_F(ZapasPrikazyTest, GoToDialogRoundsAndDates)
{
    DialogResponder r;
    TJdiNa d;
    d.PlayOff = true;
    d.JeKolo = d.JeDatum = true;
    // Nine steps down from 2 pass 1, 0 for Předkolo and -1 for Finále, and reach -6 for O udržení
    // with the eighth click. The ninth finds the lower end and changes nothing, hence the repeated
    // last text.
    d.Kolo = 2;
    d.FormActivate();
    QStringList texty;
    for (int i = 0; i < 9; ++i) {
        d.MenicKolDownClick();
        texty << d.TXTKolo->text();
    }
    EXPECT_EQ(texty, (QStringList{QStringLiteral("1"), QStringLiteral("Předkolo"), QStringLiteral("Finále"),
                                  QStringLiteral("Semifinále"), QStringLiteral("Čtvrtfinále"), QStringLiteral("Osmifinále"),
                                  QStringLiteral("O umístění"), QStringLiteral("O udržení"), QStringLiteral("O udržení")}));
    EXPECT_TRUE(d.JdiKolo->isChecked());
    // A typed negative number is accepted here and turned into its stage name, unlike in the stage
    // box of the match window. Text that is neither leaves the round at -5.
    d.TXTKolo->setText(QStringLiteral("-5"));
    d.TXTKoloExit();
    EXPECT_EQ(d.TXTKolo->text(), QStringLiteral("O umístění"));
    d.TXTKolo->setText(QStringLiteral("abc"));
    d.TXTKoloExit();
    EXPECT_EQ(d.Kolo, -5);

    // Without play-off stages the lower end is round 1, so the step down has no effect.
    d.PlayOff = false;
    d.Kolo = 1;
    d.MenicKolDownClick();
    EXPECT_EQ(d.Kolo, 1);

    // A date with a time of day comes back as the whole day.
    d.Datum = day(2024, 4, 6) + 0.6;
    // FormActivate loads the public fields into the controls, so it has to run again after Datum
    // has been set.
    d.FormActivate();
    r.expectModal(mrOk);
    EXPECT_EQ(d.Spust(), mrOk);
    EXPECT_EQ(d.Datum, day(2024, 4, 6));

    // With neither rounds nor dates to go to, the four controls are disabled, but JdiKolo must
    // still be the checked choice.
    d.JeKolo = d.JeDatum = false;
    d.FormActivate();
    EXPECT_TRUE(d.JdiKolo->isChecked());
    for (QWidget* v : {static_cast<QWidget*>(d.TXTKolo), static_cast<QWidget*>(d.TXTDatum),
                       static_cast<QWidget*>(d.JdiDatum), static_cast<QWidget*>(d.JdiKolo)})
        EXPECT_FALSE(v->isEnabled());
    r.verify();
}

TEST_F(ZapasPrikazyTest, GoToFromTheWindowFindsTheRound)
{
    addMatch(season, a, b, day(2024, 4, 2), -1, -1, 1);
    const int kolo3 = addMatch(season, b, c, day(2024, 4, 16), -1, -1, 3);
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    // Inside the handler okno is the dialog and hides the fixture's member of the same name.
    r.expectModal([](QWidget* okno) {
        auto* d = static_cast<TJdiNa*>(okno);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Nalezení zápasu"));
        EXPECT_EQ(d->Nadpis->title(), QStringLiteral("Co se má najít ?"));
        d->TXTKolo->setText(QStringLiteral("3"));
        d->JdiKolo->setChecked(true);
        return int(mrOk);
    });
    w.JdiNaZapas();
    EXPECT_EQ(kod(), kolo3);
    // The window remembers the chosen round in u->MinKolo after the dialog has gone.
    EXPECT_EQ(w.u->MinKolo, 3);
    r.verify();
}

TEST_F(ZapasPrikazyTest, FindMatchDialogClosedBackLeavesNajitFalse)
{
    DialogResponder r;
    TNajitZapas d;
    // Both handlers return 0 and only press a button. That the second ShowModal gives mrOk shows
    // that the result comes from the Hledat button, not from the handler.
    r.expectModal([](QWidget* okno) {
        static_cast<TNajitZapas*>(okno)->BitBtn1->click();
        return 0;
    });
    d.ShowModal();
    EXPECT_FALSE(d.Najit);
    r.expectModal([](QWidget* okno) {
        static_cast<TNajitZapas*>(okno)->Hledat->click();
        return 0;
    });
    EXPECT_EQ(d.ShowModal(), mrOk);
    EXPECT_TRUE(d.Najit);
    r.verify();
}

TEST_F(ZapasPrikazyTest, PartLessMatchesMoveIntoThePartFromTheCurrentOne)
{
    const int prvni = addMatch(season, a, b, day(2024, 4, 1), -1, -1, 1);
    const int druhy = addMatch(season, b, c, day(2024, 4, 2), -1, -1, 1);
    const int sCasti = addMatch(season, c, a, day(2024, 4, 3), -1, -1, 1);
    const int posledni = addMatch(season, a, c, day(2024, 4, 4), -1, -1, 1);
    put(db(), "Casti", {{"Cast", QStringLiteral("Základ")}, {"KodSouteze", season}, {"Kod", 1}});
    put(db(), "Casti", {{"Cast", QStringLiteral("Nadstavba")}, {"KodSouteze", season}, {"Kod", 2}});
    // One match already belongs to part 1, to show that the move leaves matches with a part alone.
    db().exec(QStringLiteral("UPDATE Zapasy SET Casti = ? WHERE KodZapasu = ?"), {QByteArray(1, char(1)), sCasti});
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    ASSERT_TRUE(w.Casti->isVisibleTo(&w));
    w.Zapasy.locate(QStringLiteral("KodZapasu"), {druhy});

    // With no part selected, the question is still asked and answered with yes, then the second
    // message stops the move.
    w.CBCasti->setCurrentIndex(-1);
    r.expectMessage(QStringLiteral("Tato funkce přesune"), mrYes);
    r.expectMessage(QStringLiteral("Je třeba určit část, kam se zápasy přesunou."));
    w.PresunDoCasti();

    w.CBCasti->setCurrentIndex(w.CBCasti->findData(2));
    r.expectMessage(QStringLiteral("Tato funkce přesune"), mrYes);
    w.PresunDoCasti();
    auto cast = [&](int kod) { return ByteOfVariant(matchValue(kod, "Casti").toByteArray()); };
    // The second match was current, so the move starts there. The first lies before it and keeps
    // no part, read as 0; the third keeps its part 1; the second and the fourth go to part 2.
    EXPECT_EQ(cast(prvni), 0);
    EXPECT_EQ(cast(druhy), 2);
    EXPECT_EQ(cast(sCasti), 1);
    EXPECT_EQ(cast(posledni), 2);
    r.verify();
}

TEST_F(ZapasPrikazyTest, PeriodResultsOfEveryMatchAreRecomputed)
{
    db().exec(QStringLiteral("UPDATE SPORTY SET Casti = 2, Doba = 90 WHERE Kod = ?"), {sport});
    const int jina = addSeason(sport, QStringLiteral("Pohár 2024"), 2024);
    const int d = addTeam(QStringLiteral("Delta"), jina);
    const int z1 = addMatch(season, a, b, day(2024, 4, 1), 1, 0, 1);
    const int z2 = addMatch(jina, d, a, day(2024, 4, 2), 0, 1, 1);
    put(db(), "Goly", {{"Zapas", z1}, {"Cas", 10 * 61}, {"Tym", a}, {"Strelec", 5}, {"Soutez", season}});
    put(db(), "Goly", {{"Zapas", z2}, {"Cas", 70 * 61}, {"Tym", a}, {"Strelec", 5}, {"Soutez", jina}});
    FakeProgress zastav;
    // A progress that stops at once must leave nothing processed, so the count returned is 0. The
    // full run afterwards returns 2, one match from each of the two seasons.
    zastav.stopAfter = 0;
    EXPECT_EQ(SpoctiVsechnyPolocasy(zastav), 0);
    FakeProgress prubeh;
    EXPECT_EQ(SpoctiVsechnyPolocasy(prubeh), 2);
    // A period result packs both scores as home * 256 + away. Team a is at home in z1, so its goal
    // gives 1 * 256 + 0 = 256; in z2 it is the away team and its goal gives 0 * 256 + 1 = 1.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Prvni FROM ROZSIR WHERE Zapas = ? AND Kod = '1'"), {z1}).toInt(), 256);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Druha FROM ROZSIR WHERE Zapas = ? AND Kod = '1'"), {z2}).toInt(), 1);
}

TEST_F(ZapasPrikazyTest, DeletingAllPeriodResultsAsksFirst)
{
    const int z = addMatch(season, a, b, day(2024, 4, 1), 1, 0, 1);
    put(db(), "ROZSIR", {{"Zapas", z}, {"Kod", QStringLiteral("1")}, {"Prvni", 256}});
    put(db(), "ROZSIR", {{"Zapas", z}, {"Kod", QStringLiteral("2")}, {"Prvni", 900}});
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    r.expectMessage(QStringLiteral("Opravdu chcete smazat výsledky částí"), mrNo);
    w.SmazVsechnyPolocasy();
    EXPECT_EQ(count(QStringLiteral("ROZSIR")), 2);
    r.expectMessage(QStringLiteral("Opravdu chcete smazat výsledky částí"), mrYes);
    w.SmazVsechnyPolocasy();
    // Confirming deletes just the rows with Kod '1'; other data kept in ROZSIR under Kod '2' has
    // to survive.
    EXPECT_EQ(count(QStringLiteral("ROZSIR"), QStringLiteral("Kod = '1'")), 0);
    EXPECT_EQ(count(QStringLiteral("ROZSIR"), QStringLiteral("Kod = '2'")), 1);
    r.verify();
}

TEST_F(ZapasPrikazyTest, DragTakesTheWinnerOddsWhenTheOddsAreBelowPointNine)
{
    const TChoice ulozeny = Ses().Choice;
    Ses().Choice.TedKancl = 1;
    Ses().Settings.KursyVyher = true;
    auto kurzy = [](double k1, double k2) {
        TSkutKursy k;
        k.K1 = k1;
        k.K2 = k2;
        return k;
    };
    auto odkaz = [&](int zapas, int typ, const TSkutKursy& k) {
        put(db(), "KursZap", {{"Zapas", zapas}, {"Kancelar", 1}, {"Kurs", FindOrAddOddsSet(Ses(), k, sport)}, {"Typ", typ},
                              {"Kdy", day(2024, 1, 1)}});
    };
    const int prvni = addMatch(season, a, b, day(2030, 4, 2), -1, -1, 1);
    const int druhy = addMatch(season, b, c, day(2030, 4, 3), -1, -1, 1);
    // In the first match the default odds for "1" are 0.85, below 0.9, so the drag takes type 50
    // with its 1.5. In the second, type 50 has 0.8, below the limit as well.
    odkaz(prvni, DefaultOddsType(Ses()), kurzy(0.85, 3.0));
    odkaz(prvni, 50, kurzy(1.5, 2.5));
    odkaz(druhy, DefaultOddsType(Ses()), kurzy(0.85, 3.0));
    odkaz(druhy, 50, kurzy(0.8, 2.5));
    db().exec(QStringLiteral("UPDATE Zapasy SET Tip = '1'"));
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    w.Zapasy.first();
    w.PripravTah();
    EXPECT_EQ(DraggedMatch.Kod, prvni);
    EXPECT_EQ(DraggedMatch.Domaci, QStringLiteral("Alfa"));
    EXPECT_EQ(DraggedMatch.TypKursu, 50);
    EXPECT_DOUBLE_EQ(DraggedMatch.Kursy.K1, 1.5);
    EXPECT_EQ(DraggedMatch.Tip, Tip1);  // the program's tip without one of the user
    w.UlozUzTip(QStringLiteral("2"));
    w.UlozZapas();
    // DraggedMatch is filled by PripravTah and does not follow later edits, so it has to be
    // prepared again to pick up the user's tip, which then wins over the program's.
    w.PripravTah();
    EXPECT_EQ(DraggedMatch.Tip, Tip2);

    // The winner odds' "1" is below 0.9 too: the type goes back to 0.
    w.Zapasy.next();
    w.PripravTah();
    EXPECT_EQ(DraggedMatch.Kod, druhy);
    EXPECT_EQ(DraggedMatch.TypKursu, 0);
    Ses().Choice = ulozeny;
}
