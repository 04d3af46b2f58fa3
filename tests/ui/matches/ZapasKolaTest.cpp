// Whole rounds from the match entry: a new round from the teams, the next bracket round and
// dates from round numbers.
#include "ZapasFixture.h"

#include "ui/FormRegistry.h"
#include "store/RoundTexts.h"
#include "ui/matches/HledejZ.h"
#include "ui/matches/Los.h"
#include "ui/matches/ZadKola.h"
#include "platform/ui/DataGrid.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QDateEdit>
#include <QRadioButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

// Checks work on whole rounds: creating them, drawing them, dating them and entering their
// results, mostly by reading the database rows afterwards. A test that needs extra teams or
// matches stores them before otevriOkno opens the match entry window. A modal dialog holds up the
// call that opens it, so its answer is queued with expectModal beforehand and runs inside that
// call; verify() then settles whether the expected dialogs came. The last tests need no match
// entry window and check the round texts and the date the dialog offers.
class ZapasKolaTest : public ZapasOknoFixture {};

// The number of teams is odd on purpose: seven teams give three matches, and the team at the last
// position of the home list stays without one.
TEST_F(ZapasKolaTest, NewRoundPairsTheTeamsAndLeavesTheOddOneOut)
{
    // Four teams join the three of the fixture, which makes the seven counted below.
    for (int i = 0; i < 4; ++i)
        addTeam(QStringLiteral("Tým %1").arg(i), season);
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    ASSERT_EQ(w.CBDomaci->count(), 7);
    // The handler runs while the dialog is open, so it can check the texts set for this use and
    // fill in the date and round. The value it returns becomes the dialog's result.
    r.expectModal([](QWidget* okno) {
        auto* d = static_cast<TJdiNa*>(okno);
        EXPECT_EQ(d->Nadpis->title(), QStringLiteral("Kdy se má vytvořit nové kolo ?"));
        EXPECT_EQ(d->Tlacitko->text(), QStringLiteral("Vytvoř"));
        d->TXTDatum->setDate(QDate(2024, 5, 4));
        d->TXTKolo->setText(QStringLiteral("6"));
        d->JdiKolo->setChecked(true);
        return int(mrOk);
    });
    w.Podlezadn1Click();
    r.verify();
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Soutez = ? AND Kolo = 6 AND Odehrano = 0"), {season}), 3);
    // Dates are stored as floating-point day numbers, so the query compares them with a tolerance
    // far smaller than one day.
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("ABS(Datum - ?) < 0.001"), {day(2024, 5, 4)}), 3);
    // Index 6 is the last of the seven teams. Its code must appear on neither side of a match.
    const int posledni = w.CBDomaci->itemData(6).toInt();
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("KodDom = ? OR KodHos = ?"), {posledni, posledni}), 0);
    // The same dialog also serves for searching, so the button text changed for the new round has
    // to be back afterwards.
    EXPECT_EQ(w.EnsureJdiNa()->Tlacitko->text(), QStringLiteral("Najít"));
}

// The new date is 1 January plus the round number in days: round 6 gives 7 January, round 3 gives
// 4 January. The match of round 2 already lies on 3 January and keeps its date. The old dates are
// out of step with the rounds, so they cannot produce this result by chance.
TEST_F(ZapasKolaTest, DatesFromRoundsCountFromTheFirstOfJanuary)
{
    const int k6 = addMatch(season, a, b, day(2024, 3, 20), -1, -1, 6);
    const int k2 = addMatch(season, b, c, day(2024, 1, 3), -1, -1, 2);
    const int k3 = addMatch(season, c, a, day(2024, 3, 10), -1, -1, 3);
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    w.Seapodlekol1Click();
    EXPECT_DOUBLE_EQ(matchValue(k6, "Datum").toDouble(), day(2024, 1, 7));
    EXPECT_DOUBLE_EQ(matchValue(k2, "Datum").toDouble(), day(2024, 1, 3));
    EXPECT_DOUBLE_EQ(matchValue(k3, "Datum").toDouble(), day(2024, 1, 4));
}

// The winners are one home team and one away team: Alfa wins 2:1 at home, Delta wins 1:0 away. A
// final of a against d therefore shows that the scores decide who goes on, not the side a team
// played on.
TEST_F(ZapasKolaTest, NextBracketRoundPairsTheSemiFinalWinners)
{
    setSeason("PlayOff", true);
    const int d = addTeam(QStringLiteral("Delta"), season);
    const int sf1 = addMatch(season, a, b, day(2024, 5, 1), 2, 1, KoloSemifinale);
    const int sf2 = addMatch(season, c, d, day(2024, 5, 2), 0, 1, KoloSemifinale);
    // The play-off mark is set directly in the table before the window opens, so the window loads
    // matches that already carry it.
    db().exec(QStringLiteral("UPDATE Zapasy SET PlayOff = 1"));
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    w.Zapasy.last();
    r.expectModal([](QWidget* okno) {
        auto* j = static_cast<TJdiNa*>(okno);
        EXPECT_EQ(j->Nadpis->title(), QStringLiteral("Datum pro další kolo ..."));
        // The dialog proposes the day after the later semi-final: 2 May gives 3 May. The handler
        // then picks 9 May, so the checks below can tell the chosen date from the proposed one.
        EXPECT_EQ(j->TXTDatum->date(), QDate(2024, 5, 3));
        j->TXTDatum->setDate(QDate(2024, 5, 9));
        return int(mrOk);
    });
    w.PodlePavouka();
    r.verify();
    ASSERT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Kolo = ?"), {int(KoloFinale)}), 1);
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Kolo = ? AND KodDom = ? AND KodHos = ? AND PlayOff = 1"
                                                             " AND ABS(Datum - ?) < 0.001"),
                    {int(KoloFinale), a, d, day(2024, 5, 9)}),
              1);
    // The season's last date has to move along with the new final, from the semi-finals in early
    // May to 9 May.
    EXPECT_DOUBLE_EQ(seasonValue("MaxDatum").toDouble(), day(2024, 5, 9));
    // The cursor must end on the new final: the current row is unplayed and its code is neither of
    // the semi-finals'.
    EXPECT_FALSE(w.Zapasy.field(QStringLiteral("Odehrano")).asBool());
    EXPECT_NE(w.Zapasy.field(QStringLiteral("KodZapasu")).asInt(), sf1);
    EXPECT_NE(w.Zapasy.field(QStringLiteral("KodZapasu")).asInt(), sf2);

    // Every match played again (the final too): KontrolaDalTen offers it, after the final nothing.
    db().exec(QStringLiteral("UPDATE Zapasy SET Odehrano = 1, GoluDomaci = 1, GoluHoste = 0"));
    // The update went past the open data set, so without a refresh the window would still judge
    // the old scores.
    w.Zapasy.refresh();
    w.PrejitPavouka = true;
    EXPECT_TRUE(w.KontrolaDalTen());
    // Two semi-finals and one final: the check returned true, yet no further match was added.
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 3);
}

// One semi-final has a result and the other has none (goals given as -1), so the round is not
// complete. The check has to return false and leave the two rows as they are.
TEST_F(ZapasKolaTest, KontrolaDalTenWithAnUnplayedMatchDoesNothing)
{
    setSeason("PlayOff", true);
    addMatch(season, a, b, day(2024, 5, 1), 2, 1, KoloSemifinale);
    addMatch(season, c, a, day(2024, 5, 2), -1, -1, KoloSemifinale);
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    EXPECT_FALSE(w.KontrolaDalTen());
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 2);
}

// The double click leads through two dialogs in turn: first the question which day or round to
// enter, then the entry of that round. Both answers are queued before the click, in the order in
// which the dialogs open.
TEST_F(ZapasKolaTest, DoubleClickOnAnUnplayedMatchEntersItsRound)
{
    const int m = addMatch(season, a, b, day(2025, 3, 14), -1, -1, 3);
    addMatch(season, c, a, day(2025, 3, 21), -1, -1, 4);
    RegisterZadaniKola();
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    w.Zapasy.first();
    r.expectModal([](QWidget* okno) {
        auto* j = static_cast<TJdiNa*>(okno);
        EXPECT_EQ(j->Caption(), QStringLiteral("Zadání výsledků"));
        EXPECT_EQ(j->Nadpis->title(), QStringLiteral("Ze kdy zadat výsledky ?"));
        EXPECT_EQ(j->TXTDatum->date(), QDate(2025, 3, 14));
        // No round number is typed here. The dialog already holds the round of the clicked match,
        // which is why the next window opens with round 3.
        j->JdiKolo->setChecked(true);
        return int(mrOk);
    });
    r.expectModal([](QWidget* okno) {
        auto& z = *static_cast<TZadaniKola*>(okno);
        EXPECT_EQ(z.HKolo, 3);
        // The cell is made current before its score is written, as it would be when a user types
        // into it. Row 1 is the first match below the header.
        z.Mriz->setCurrentCell(TZadaniKola::SGoluDomaci, 1);
        z.ZapisSkore(TZadaniKola::SGoluDomaci, QStringLiteral("2"));
        z.Mriz->setCurrentCell(TZadaniKola::SGoluH, 1);
        z.ZapisSkore(TZadaniKola::SGoluH, QStringLiteral("0"));
        z.OKClick();
        return 0;
    });
    w.DvojklikMrize();
    r.verify();
    EXPECT_EQ(matchValue(m, "GoluDomaci").toInt(), 2);
    EXPECT_TRUE(matchValue(m, "Odehrano").toBool());
    // The question borrowed the shared dialog under another caption, and its usual caption has to
    // return.
    EXPECT_EQ(w.EnsureJdiNa()->Caption(), QStringLiteral("Jdi na"));
    // A played match: the double click asks nothing.
    w.Zapasy.first();
    ASSERT_TRUE(w.Zapasy.field(QStringLiteral("Odehrano")).asBool());
    w.DvojklikMrize();
    // The round entry window was created through the form registry and outlives the double click,
    // so the test removes it itself.
    delete ExistingForm(ZadaniKolaFormNumber);
}

// Nine teams allow four pairs. The test follows one draw from choosing the teams through the two
// legs to the values prepared for the next round, and then sends an empty round through as well.
TEST_F(ZapasKolaTest, CupRoundWithReturnLegsAndTheNextRound)
{
    for (int i = 0; i < 6; ++i)
        addTeam(QStringLiteral("Tým %1").arg(i), season);
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    TFRozlosovani d(*w.u);
    // The starting values have to be in place before FormShow, which fills the controls from them.
    // With an interval of 14 days the round after 10 March is offered for 24 March.
    d.Datum = day(2025, 3, 10);
    d.OdvDatum = day(2025, 3, 17);
    d.Kolo = KoloOsmifinale;
    d.OdvKolo = 12;
    d.Interval = 14;
    d.FormShow();
    ASSERT_EQ(d.PocetZapasu, 4);
    EXPECT_EQ(d.CBKolo->currentText(), QStringLiteral("Osmifinále"));
    EXPECT_EQ(d.DatDalsi->date(), QDate(2025, 3, 24));
    // A team chosen in row 1 leaves the other lists; the empty item frees it.
    d.D[0]->setCurrentIndex(d.D[0]->findData(a));
    d.ObnovSeznamy();
    EXPECT_EQ(d.H[0]->findData(a), -1);
    EXPECT_EQ(d.D[3]->findData(a), -1);
    EXPECT_EQ(d.D[3]->count(), 9);   // the empty item and eight free teams
    d.D[0]->setCurrentIndex(0);
    d.ObnovSeznamy();
    EXPECT_GE(d.D[3]->findData(a), 0);
    // The lists follow when a changed list is left, not when its own pop-up takes the focus.
    d.D[1]->setCurrentIndex(d.D[1]->findData(c));
    // Opening a combo box's own list also takes the focus from it. Refreshing the lists at that
    // moment would change them while the user is still choosing, so the focus reason decides.
    QFocusEvent doSeznamu(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(d.D[1], &doSeznamu);
    EXPECT_GE(d.H[0]->findData(c), 0);
    QFocusEvent ven(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(d.D[1], &ven);
    EXPECT_EQ(d.H[0]->findData(c), -1);
    d.D[1]->setCurrentIndex(0);
    QCoreApplication::sendEvent(d.D[1], &ven);
    EXPECT_GE(d.H[0]->findData(c), 0);

    d.D[0]->setCurrentIndex(d.D[0]->findData(a));
    d.H[0]->setCurrentIndex(d.H[0]->findData(b));
    d.D[1]->setCurrentIndex(d.D[1]->findData(c));   // no away team: skipped
    d.CBOdv->setChecked(true);
    d.KoloOdv->setEditText(QStringLiteral("12"));
    // Two rows come from one complete pair: a against b in the cup stage, and b against a a week
    // later as round 12 without the play-off mark.
    EXPECT_EQ(d.VytvorKoloPoharu(), 2);
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("KodDom = ? AND KodHos = ? AND Kolo = -4 AND PlayOff = 1"
                                                             " AND ABS(Datum - ?) < 0.001"),
                    {a, b, day(2025, 3, 10)}),
              1);
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("KodDom = ? AND KodHos = ? AND Kolo = 12"
                                                             " AND COALESCE(PlayOff, 0) = 0 AND ABS(Datum - ?) < 0.001"),
                    {b, a, day(2025, 3, 17)}),
              1);
    // Ready for the next round.
    EXPECT_EQ(d.CBKolo->currentText(), QStringLiteral("Čtvrtfinále"));
    // The return round goes up by one, from 12 to 13, and each date moves on by the 14-day
    // interval: the first leg from 10 to 24 March, the return leg from 17 to 31 March.
    EXPECT_EQ(d.KoloOdv->currentText(), QStringLiteral("13"));
    EXPECT_EQ(d.DatumVse->date(), QDate(2025, 3, 24));
    EXPECT_EQ(d.DatDalsi->date(), QDate(2025, 4, 7));
    EXPECT_EQ(d.DatumOdv->date(), QDate(2025, 3, 31));
    // The team choices are cleared, so the pairs just written cannot be stored again by repeating
    // the command.
    EXPECT_EQ(d.D[0]->currentIndex(), 0);
    // An empty round writes nothing and still moves on.
    EXPECT_EQ(d.VytvorKoloPoharu(), 0);
    EXPECT_EQ(d.CBKolo->currentText(), QStringLiteral("Semifinále"));
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 2);
}

// Round texts typed by hand. Both samples end as round 0 and differ just in the play-off mark, so
// each query finds exactly one row although both matches are in the table by the second pass.
TEST_F(ZapasKolaTest, CupRoundTextsWithoutAStageName)
{
    DialogResponder r;
    TFormZadaniZap& w = otevriOkno();
    TFRozlosovani d(*w.u);
    d.Datum = day(2025, 3, 10);
    d.OdvDatum = day(2025, 3, 17);
    d.FormShow();
    ASSERT_EQ(d.PocetZapasu, 1);
    // "-3" is a number: round 0 without the play-off mark; a text without digits: round 0 with it.
    for (const auto& [text, playOff] : {std::pair{"-3", 0}, std::pair{"abc", 1}}) {
        // The teams are chosen again in each pass because creating a round empties the selection.
        d.D[0]->setCurrentIndex(d.D[0]->findData(a));
        d.H[0]->setCurrentIndex(d.H[0]->findData(b));
        d.CBKolo->setEditText(QLatin1String(text));
        EXPECT_EQ(d.VytvorKoloPoharu(), 1);
        EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Kolo = 0 AND COALESCE(PlayOff, 0) = ?"), {playOff}), 1)
            << text;
    }
}

TEST(Los, RoundCodesFromTheirTexts)
{
    // Stage names must match exactly, including the capital letter: "finále" gives 0 while
    // "Finále" gives -1. A negative number is not accepted as a stage code either, and 0 is also
    // the proper code of "Předkolo", so 0 alone does not reveal an unknown text.
    const std::pair<const char*, int> pripady[] = {{"Finále", -1}, {"Předkolo", 0}, {"O udržení", -6}, {"7", 7},
                                                  {"-3", 0}, {"abc", 0}, {"finále", 0}};
    for (const auto& [text, kod] : pripady)
        EXPECT_EQ(KodKolaZNazvu(QString::fromUtf8(text)), kod) << text;
}

// Without a date given the dialog offers the program's day, not the system's.
TEST_F(ZapasKolaTest, GoToDialogOffersTheProgramsDay)
{
    // The fixed clock holds the program's day at 5 April 2014 while it is in scope, a day the
    // system clock will not show.
    ztext::FixedClock hodiny(QDateTime(QDate(2014, 4, 5), QTime(10, 0)));
    TJdiNa d;
    // A zero date stands for no date given; FormActivate then has to fill in the day itself.
    d.Datum = 0;
    d.JeDatum = true;
    d.show();
    d.FormActivate();
    EXPECT_EQ(d.TXTDatum->date(), QDate(2014, 4, 5));
    d.hide();
}
