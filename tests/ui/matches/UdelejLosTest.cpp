// The round-robin draw windows: numbering the teams, the round dates, the preview and the
// creation of the matches.
#include "ZapasFixture.h"

#include "ui/FormRegistry.h"
#include "ui/matches/DatKol.h"
#include "ui/matches/DelejLos.h"
#include "ui/matches/LosUkaz.h"
#include "platform/text/Text.h"
#include "platform/text/Clock.h"
#include "platform/ui/StringGrid.h"

#include <QAction>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

// Drives the round-robin draw from the team grid through the round dates dialog and the preview to
// rows in the Zapasy table. SetUp adds Delta to the fixture's Alfa, Beta and Gama, so a single
// cycle takes three rounds. The numbers in grid column 1 decide the pairings, while columns 2 and
// 3 move a team's home matches to its own day and time. Dialog expectations are queued on a
// DialogResponder before the click that opens the dialog, as that click returns only once the
// dialog has closed.
class UdelejLosTest : public ZapasOknoFixture {
protected:
    void SetUp() override
    {
        ZapasOknoFixture::SetUp();
        RegisterLosForms();
        d = addTeam(QStringLiteral("Delta"), season);
        setSeason("Det", 1 << 5);   // kick-off times recorded
        setSeason("CasZac", ztext::encodeTime(18, 0, 0));
    }
    void TearDown() override
    {
        // The windows go before the fixture's own teardown because okno() gave the draw window a
        // bare pointer taken from u. Deleting null does nothing, so a window that was not opened
        // is no problem.
        for (int n : {UdelejLosFormNumber, DatumyKolFormNumber, LosUkazkaFormNumber})
            delete ExistingForm(n);
        ZapasOknoFixture::TearDown();
    }
    // Soutez and Ukladani are set before FormShow, which fills the grid, so teams and matches must
    // be in the database before this is called. The reference is good until TearDown deletes the
    // window.
    TUdelejLos& okno()
    {
        auto* w = EnsureFormAs<TUdelejLos>(UdelejLosFormNumber);
        w->Soutez = season;
        w->Ukladani = u.get();
        w->FormShow();
        return *w;
    }
    // Joins column 1 below the header in row order. An empty cell still brings its separator, so
    // four teams with a number only in the second row give a space, 1 and two spaces.
    static QString cisla(TUdelejLos& w)
    {
        QStringList c;
        for (int r = 1; r < w.StrTymy->rowCount(); ++r)
            c << w.StrTymy->cells(1, r);
        return c.join(QLatin1Char(' '));
    }
    int d = 0;
};

TEST_F(UdelejLosTest, NumbersDaysAndTimesMakeTheSchedule)
{
    // The dialog proposes today for the first round, so fixing the day makes the rounds come out
    // weekly as 12, 19 and 26 March.
    ztext::FixedClock hodiny(QDateTime(QDate(2025, 3, 12), QTime(9, 0)));   // a Wednesday
    DialogResponder r;
    TUdelejLos& w = okno();
    ASSERT_EQ(w.StrTymy->rowCount(), 5);
    EXPECT_EQ(w.StrTymy->colCount(), 4);
    EXPECT_EQ(w.StrTymy->rowTexts(0), (QStringList{QStringLiteral("Tým"), QStringLiteral("Číslo"), QStringLiteral("Den"),
                                                   QStringLiteral("Čas")}));
    EXPECT_EQ(w.StrTymy->cells(0, 3), QStringLiteral("Delta"));
    w.CislaAbecedne();
    EXPECT_EQ(cisla(w), QStringLiteral("1 2 3 4"));
    // Rows are alphabetical, so Alfa, Beta, Delta and Gama get 1 to 4 and number 3 is Delta. A
    // number that no team holds gives -1.
    EXPECT_EQ(w.VratKodCisla(3), d);
    EXPECT_EQ(w.VratTymCisla(4), QStringLiteral("Gama"));
    EXPECT_EQ(w.VratKodCisla(9), -1);

    // Delta plays at home on Tuesdays at 20.15: a letter opens the day menu.
    w.StrTymy->setCurrentCell(2, 3);
    QKeyEvent t(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, QStringLiteral("w"));
    EXPECT_TRUE(w.KlavesaMrize(&t));
    EXPECT_TRUE(w.MenuDnu->isVisible());
    w.MenuDnu->actions().at(1)->trigger();   // "Wtorek"
    w.MenuDnu->hide();
    EXPECT_EQ(w.StrTymy->cells(2, 3), QStringLiteral("Út"));
    // The cell shows the Czech day name and its object holds the day's number, which for Tuesday
    // is 3 although the menu index is 1.
    EXPECT_EQ(w.StrTymy->objects(2, 3), 3);
    w.StrTymy->setCell(3, 3, QStringLiteral("20:15:00"));
    // Backspace clears another team's day.
    w.NastavDen(1, 7);
    w.StrTymy->setCurrentCell(2, 1);
    QKeyEvent bs(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    w.KlavesaMrize(&bs);
    EXPECT_EQ(w.StrTymy->cells(2, 1), QString());
    EXPECT_EQ(w.StrTymy->objects(2, 1), 0);

    r.expectModal([&](QWidget* o) {
        auto& k = *static_cast<TDatumyKol*>(o);
        EXPECT_EQ(k.Caption(), QStringLiteral("Daty kolejek"));
        EXPECT_EQ(k.MamKol, 3);
        EXPECT_EQ(k.Tymu, 4);
        EXPECT_EQ(k.Kol->value(), 3);
        EXPECT_TRUE(k.CasN[0]->isVisible());
        EXPECT_EQ(k.DatumN[0]->date(), QDate(2025, 3, 12));
        EXPECT_EQ(k.CasN[0]->text(), QStringLiteral("18:00"));
        EXPECT_EQ(k.DatumN[2]->date(), QDate(2025, 3, 26));
        k.Spolu->setValue(2);
        EXPECT_EQ(k.Kol->value(), 6);
        EXPECT_TRUE(k.KoloN[5]->isVisibleTo(&k));
        EXPECT_FALSE(k.KoloN[6]->isVisibleTo(&k));
        // Round index 2 becomes round 10: "Zrobić" from there numbers on 11, 12, ...
        k.NKolo[1]->setValue(10);
        k.OdKola->setValue(2);
        k.Prov->click();
        EXPECT_EQ(k.NKolo[0]->value(), 1);
        // Index 2 follows the typed 10 with 11 and index 5 ends at 14, while index 0 lies before
        // the start and keeps 1. The dates stay weekly: 12 March plus five weeks is 16 April.
        EXPECT_EQ(k.NKolo[2]->value(), 11);
        EXPECT_EQ(k.NKolo[5]->value(), 14);
        EXPECT_EQ(k.DatumN[5]->date(), QDate(2025, 4, 16));
        r.expectModal([&](QWidget* p) {
            auto& n = *static_cast<TLosUkazka*>(p);
            EXPECT_EQ(n.Caption(), QStringLiteral("Rozlosowanie - próba"));
            EXPECT_FALSE(n.Vytvorit);
            EXPECT_EQ(n.SLos->item(0)->text(), QStringLiteral("1. kolo   12.3.2025, 18:00"));
            EXPECT_EQ(n.SLos->item(1)->text(), QStringLiteral("   Alfa - Gama"));
            EXPECT_EQ(n.SLos->item(2)->text(), QStringLiteral("   Beta - Delta"));
            EXPECT_EQ(n.SLos->item(4)->text(), QStringLiteral("10. kolo   19.3.2025, 18:00"));
            EXPECT_EQ(n.SLos->item(5)->text(), QStringLiteral("   Gama - Delta"));
            // A round takes four list items, so round 11 starts at item 8 and its second match is
            // item 10. The round's day is Wednesday 26 March, but Delta is at home, so its Tuesday
            // and 20:15 pull the match to 25 March.
            EXPECT_EQ(n.SLos->item(10)->text(), QStringLiteral("25.3., 20:15,    Delta - Alfa"));
            n.Prov->click();
            return 0;
        });
        k.Vytv->click();
        return 0;
    });
    w.BergerClick();
    r.verify();
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Soutez = ? AND Odehrano = 0"), {season}), 12);
    for (int kolo : {1, 10, 11, 12, 13, 14})
        EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("Kolo = ?"), {kolo}), 2) << kolo;
    // Delta's home matches moved to the Tuesday before, at its own time.
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("KodDom = ? AND Kolo = 11 AND ABS(Datum - ?) < 0.001"
                                                             " AND ABS(Cas - ?) < 0.0001"),
                    {d, day(2025, 3, 25), ztext::encodeTime(20, 15, 0)}),
              1);
    EXPECT_EQ(count(QStringLiteral("Zapasy"), QStringLiteral("KodDom = ? AND ABS(Cas - ?) < 0.0001"),
                    {a, ztext::encodeTime(18, 0, 0)}),
              3);
    // Every ordered pair once over the two cycles.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT KodDom * 100000 + KodHos) FROM Zapasy")).toInt(), 12);
}

TEST_F(UdelejLosTest, BadNumberingsAreRefused)
{
    DialogResponder r;
    TUdelejLos& w = okno();
    // A number used twice, a 5 with only four teams, and a cell that is no number.
    const char* spatne[][4] = {{"1", "1", "2", "3"}, {"1", "2", "3", "5"}, {"1", "2", "x", "3"}};
    for (const auto& c : spatne) {
        for (int i = 0; i < 4; ++i)
            w.StrTymy->setCell(1, i + 1, QLatin1String(c[i]));
        r.expectMessage(QStringLiteral("Jsou špatně přiřazena čísla týmům!"));
        w.BergerClick();   // no round dates dialog
        r.verify();
    }
    EXPECT_FALSE(w.CislaJsouPlatna());
    EXPECT_EQ(count(QStringLiteral("Zapasy")), 0);
}

TEST_F(UdelejLosTest, DoubleClickGivesTheNextNumberWhileThereIsRoom)
{
    DialogResponder r;
    TUdelejLos& w = okno();
    w.CisloDvojklik(2);
    EXPECT_EQ(cisla(w), QStringLiteral(" 1  "));
    w.CislaAbecedne();
    // The next number is one above the highest in use, so Alfa goes from 1 to 5 and 1 is left
    // free.
    w.CisloDvojklik(1);
    EXPECT_EQ(cisla(w), QStringLiteral("5 2 3 4"));
    w.CisloDvojklik(2);   // 5 is the row count: nothing more
    EXPECT_EQ(cisla(w), QStringLiteral("5 2 3 4"));
}

TEST_F(UdelejLosTest, NumbersFromTheFirstTwoRounds)
{
    const int e = addTeam(QStringLiteral("Epsilon"), season);
    const int f = addTeam(QStringLiteral("Zeta"), season);
    // A draw made with Beta 1, Epsilon 2, Alfa 3, Zeta 4, Gama 5, Delta 6.
    const QVector<TTymLosu> tymy = {{b, QStringLiteral("Beta"), 1, 0, {}}, {e, QStringLiteral("Epsilon"), 2, 0, {}},
                                    {a, QStringLiteral("Alfa"), 3, 0, {}}, {f, QStringLiteral("Zeta"), 4, 0, {}},
                                    {c, QStringLiteral("Gama"), 5, 0, {}}, {d, QStringLiteral("Delta"), 6, 0, {}}};
    // The lists are indexed by round, with slot 0 as filler. Only 2 of the 5 rounds that six teams
    // need are made, which is enough to read the numbers back.
    TKolaLosu k;
    k.MamKol = 5;
    k.Kol = 2;
    k.Datumy = {0, day(2025, 3, 1), day(2025, 3, 8)};
    k.Kola = {0, 1, 2};
    k.Casy = {QString(), QString(), QString()};
    VytvorZapasyLosu(*u, season, SestavBergera(tymy, k));
    DialogResponder r;
    TUdelejLos& w = okno();
    w.CislaZPrvnichKol();
    // Alfa, Beta, Delta, Epsilon, Gama, Zeta.
    EXPECT_EQ(cisla(w), QStringLiteral("3 1 6 2 5 4"));

    // Rounds that are no Berger rounds: the message, the numbers stay cleared.
    w.Prvni->setValue(2);
    // No match has round 7, so rounds 2 and 7 cannot be fitted to the tables.
    w.Druhe->setValue(7);
    r.expectMessage(QStringLiteral("První dvě kola soutěže neodpovídají rozlosování dle Bergerových tabulek!"));
    w.CislaZPrvnichKol();
    r.verify();
    EXPECT_EQ(cisla(w), QStringLiteral("     "));
}
