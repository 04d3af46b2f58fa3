/*
 * Tests the tournament bracket window and the tournament info functions by building small
 * competitions in a test database and reading back what the window shows, stores or prints. The
 * fixtures form a chain: the window fixture adds seasons, a ready-played draw of eight and lookups
 * of shown cells, the print fixture adds a recording printer, and the tournament info tests reuse
 * the season helper. A test first writes competition, teams and matches, then opens the window,
 * because the league and the draw length are copied at opening. Dialog answers are queued before
 * the action that raises the dialogs. Windows are mostly never shown, so visibility is asked
 * relative to the drawing area.
 */
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/BracketData.h"
#include "ui/common/PrintSupport.h"
#include "ui/FormRegistry.h"
#include "ui/tips/TipWindows.h"

#include "domain/tennis/OTurnaji.h"
#include "domain/tennis/ZadSetu.h"
#include "store/ATPPoradi.h"
#include "store/PackedFields.h"
#include "store/SeznZapa.h"
#include "store/Seznamy.h"
#include "ui/tennis/OTurnaji.h"
#include "ui/tennis/Pavoucek.h"
#include "ui/tennis/ZadSetu.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <QTimer>
#include <map>

namespace {

// Base for the tests that need an open bracket. The competition in use is the inherited s, which
// season() sets, so the helpers and the tests share it without passing it around.
class BracketWindowTest : public BracketDataTest {
protected:
    void TearDown() override
    {
        // The test object outlives TearDown, so without this reset the window would still exist
        // after the base fixture, whose database it reads, has been taken down.
        okno.reset();
        BracketDataTest::TearDown();
    }
    // Creates one season and returns its code, which is also left in s. Another call moves s on to
    // the newer season, so teams and matches for a season must be added before the next call.
    int season(int sport, int rok = 2024, int liga = 0, int sout = 7)
    {
        playOffSeason(sport, QStringLiteral("Turnaj %1").arg(rok), rok, liga);
        // Sout is not among the arguments of playOffSeason, so it is written afterwards. The
        // default of 7 is the value the edition tests pass on to VitezoveTurnaje.
        db().exec(QStringLiteral("UPDATE Souteze SET Sout = ? WHERE \"Kod souteze\" = ?"), {sout, s});
        return s;
    }
    // Plays a whole draw in which the home player wins each time: 0, 2, 4 and 6 pass the first
    // round, 0 and 4 the semi-finals, and 0 beats 4 in the final. Tests rely on this, for example
    // that player 7 appears once and player 4 three times.
    std::vector<int> eight(int sport)
    {
        season(sport);
        std::vector<int> t;
        for (int i = 0; i < 8; ++i)
            t.push_back(addTeam(QStringLiteral("Hráč %1, Jan").arg(i), s));
        // Rounds count down to the final: -3 is the quarter-final here, -2 the semi-final and -1
        // the final.
        for (int i = 0; i < 4; ++i)
            match(t[2 * i], t[2 * i + 1], -3, 2, 0, 1);
        match(t[0], t[2], -2, 2, 1, 2);
        match(t[4], t[6], -2, 2, 1, 2);
        match(t[0], t[4], -1, 2, 0, 3);
        return t;
    }
    // Opens the window on s and draws it once without showing it. The reference stays valid until
    // the next open() or TearDown, as both replace or destroy the window.
    TPavouk& open(int sport)
    {
        okno = std::make_unique<TPavouk>();
        okno->PKodSouteze = s;
        okno->PSport = sport;
        okno->PNazevSouteze = QStringLiteral("Turnaj");
        // League and draw length are read from the database here, so a test that changes them in
        // Souteze must do it before open().
        okno->PKodLigy = db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {s}).toInt();
        okno->PDelkaSouteze = db().scalar(QStringLiteral("SELECT DelkaSouteze FROM Souteze WHERE \"Kod souteze\" = ?"), {s}).toInt();
        okno->Predelat = true;
        okno->resize(1280, 800);
        okno->FormActivate();
        okno->Vykresli();
        return *okno;
    }
    QStringList texts() const
    {
        QStringList v;
        // Unused labels stay in Nap hidden. isVisible() would be false for each label while the
        // window is not shown, whereas isVisibleTo() tells whether a label would appear together
        // with the drawing area.
        for (QLabel* l : okno->Nap)
            if (l->isVisibleTo(okno->Plocha))
                v << l->text();
        return v;
    }
    // Finds the slot of a shown cell by its tag: a team code for a name, the negated match code
    // for a result. A team that has advanced stands in several cells, and the one with the lowest
    // index is returned; -1 means no shown cell.
    int cell(int tag) const
    {
        for (int i = 0; i < PocetSlotu; ++i)
            if (okno->Nap[i]->isVisibleTo(okno->Plocha) && okno->Nap[i]->property("tag").toInt() == tag)
                return i;
        return -1;
    }
    std::unique_ptr<TPavouk> okno;
};

TEST_F(BracketWindowTest, TennisDrawShowsSeedsRanksAndCaption)
{
    const std::vector<int> t = eight(303);
    const int liga = db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {s}).toInt();
    const int zebr = addLadder(liga);
    // The ladder hangs on the competition's own league and is dated 1 January 2024. Rank 12 is
    // what the cell shows in square brackets, while VychSilaD = 3 below gives the seed in round
    // ones.
    addLadderRank(addLadderSnapshot(zebr, day(2024, 1, 1)), t[0], 12);
    db().exec(QStringLiteral("UPDATE Tymy SET VychSilaD = 3 WHERE KodTymu = ?"), {t[0]});
    DialogResponder odpovedi(false);
    TPavouk& w = open(303);
    // The caption comes from PNazevSouteze set in open(), not from the stored name, which season()
    // makes "Turnaj 2024".
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pavouk - Turnaj"));
    const QStringList v = texts();
    EXPECT_TRUE(v.contains(QStringLiteral("Hráč 0, Jan (3) [12]"))) << v.join(QLatin1Char('|')).toStdString();
    w.show();
    QApplication::processEvents();
    w.grab().save(TestPicture(QStringLiteral("pavouk.png")));
}

TEST_F(BracketWindowTest, PrizeLabelStartsWithALineBreakWithoutWinnerMoney)
{
    eight(301);
    // The winner's amount is 0 and the semi-final has 300 and 90, so the first line of the label
    // stays empty and its line break remains.
    put(db(), "TenDot", {{"ID", s}, {"M", 0}, {"RVm", 0}, {"R12m", 300}, {"R12", 90}});
    TPavouk& w = open(301);
    w.Cas->start(1);
    QElapsedTimer t;
    t.start();
    // The label is filled when the timer Cas fires, which needs a running event loop. The loop
    // stops as soon as the label appears and gives up after two seconds.
    while (!w.Dot->isVisibleTo(w.Plocha) && t.elapsed() < 2000)
        QApplication::processEvents();
    EXPECT_EQ(w.Dot->text(), QStringLiteral("\nSemifinal: 300 EUR, 90 points"));
    // no row, no label
    db().exec(QStringLiteral("DELETE FROM TenDot"));
    w.Cas->start(1);
    t.restart();
    // Nothing signals that a label stays away, so the full 300 ms are waited, far longer than the
    // 1 ms timer needs.
    while (t.elapsed() < 300)
        QApplication::processEvents();
    EXPECT_FALSE(w.Dot->isVisibleTo(w.Plocha));
}

TEST_F(BracketWindowTest, SeedingDragSwapsAndSaves)
{
    season(303);
    // No match is added, so the draw size can come only from DelkaSouteze, and it has to be stored
    // before open() copies it.
    db().exec(QStringLiteral("UPDATE Souteze SET DelkaSouteze = 8 WHERE \"Kod souteze\" = ?"), {s});
    std::vector<int> t;
    for (int i = 0; i < 8; ++i) {
        t.push_back(addTeam(QStringLiteral("P%1").arg(i), s));
        // Each player gets the value of his own place i, so after a swap the stored values tell
        // exactly who stands where.
        db().exec(QStringLiteral("UPDATE Tymy SET VychSilaV = ? WHERE KodTymu = ?"), {HodnotaNasazeni(i), t.back()});
    }
    TPavouk& w = open(303);
    ASSERT_TRUE(w.Rozvrh.Nasazeni);
    const int a = cell(t[1]), b = cell(t[4]);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_FALSE(w.BUlozit->isEnabled());
    // Calls the move directly instead of imitating the mouse. Until a move is made there is
    // nothing to save, which is why the button is checked before and after.
    w.PresunSlot(a, b);
    EXPECT_TRUE(w.BUlozit->isEnabled());
    EXPECT_EQ(w.Nap[a]->property("tag").toInt(), t[4]);
    w.BUlozitClick();
    // Players 1 and 4 have changed places, so 4 now carries the value of place 1 and 1 that of
    // place 4. One is read from VychSilaV and the other from KoncSilaV, so that both columns are
    // covered.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT VychSilaV FROM Tymy WHERE KodTymu = ?"), {t[4]}).toInt(), HodnotaNasazeni(1));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT KoncSilaV FROM Tymy WHERE KodTymu = ?"), {t[1]}).toInt(), HodnotaNasazeni(4));
}

// With "Edytować" a double click on a tennis result opens the set entry; the stored sets decide
// the final and the bracket shows its winner.
TEST_F(BracketWindowTest, ResultDoubleClickEntersTheSets)
{
    season(303);
    std::vector<int> t;
    for (int i = 0; i < 8; ++i)
        t.push_back(addTeam(QStringLiteral("Hráč %1, Jan").arg(i), s));
    for (int i = 0; i < 4; ++i)
        match(t[2 * i], t[2 * i + 1], -3, 2, 0, 1);
    match(t[0], t[2], -2, 2, 1, 2);
    match(t[4], t[6], -2, 2, 1, 2);
    // Without a score the final stays unplayed, and its cell waits for a result.
    const int finale = match(t[0], t[4], -1);
    TPavouk& w = open(303);
    const int bunka = cell(-finale);
    ASSERT_GE(bunka, 0);
    // This box decides what a double click on a result does: checked it opens the set entry,
    // unchecked the head-to-head window, as a later test shows.
    w.CBEdit->setChecked(true);
    DialogResponder dialogy;
    // The answer has to be queued before the double click, since that call does not return until
    // the modal window is closed. The function runs while the window is open.
    dialogy.expectModal([](QWidget* okno) {
        auto* sety = qobject_cast<TZadaniSetu*>(okno);
        if (!sety)
            return 0;
        // Games by set, home above away: 3:6, 6:2 and 5:7, so the away player takes the first and
        // the third set.
        const char* d[] = {"3", "6", "5"};
        const char* h[] = {"6", "2", "7"};
        for (int i = 0; i < 3; ++i) {
            sety->TenD[i]->setText(QString::fromLatin1(d[i]));
            sety->TenH[i]->setText(QString::fromLatin1(h[i]));
        }
        sety->UlozSety();
        return 1;
    });
    w.BunkaDoubleClick(bunka);
    dialogy.verify();
    // The away player won two sets to one: stored as the winner at home, and the cells show it.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT KodDom FROM Zapasy WHERE KodZapasu = ?"), {finale}).toInt(), t[4]);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Odehrano FROM Zapasy WHERE KodZapasu = ?"), {finale}).toBool());
    // With the players exchanged each set is turned round as well: 3:6 becomes 6-3, 6:2 becomes
    // 2-6 and 5:7 becomes 7-5.
    EXPECT_EQ(w.Nap[bunka]->text(), QStringLiteral("6-3, 2-6, 7-5"));
    // The slot just before the result holds the name of the player who won it.
    EXPECT_TRUE(w.Nap[bunka - 1]->text().startsWith(QStringLiteral("Hráč 4"))) << w.Nap[bunka - 1]->text().toStdString();
    EXPECT_FALSE(texts().contains(QStringLiteral("???")));
}

// After a stored result the next unplayed one is asked for at once; cancelling ends the chain.
TEST_F(BracketWindowTest, StoredSetsMoveToTheNextUnplayedResult)
{
    season(303);
    std::vector<int> t;
    for (int i = 0; i < 4; ++i)
        t.push_back(addTeam(QStringLiteral("Hráč %1, Jan").arg(i), s));
    const int prvni = match(t[0], t[1], -2);
    const int druhy = match(t[2], t[3], -2);
    TPavouk& w = open(303);
    const int a = cell(-prvni), b = cell(-druhy);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    // The next result is looked for in slot order, which need not be the order in which the
    // matches were added. Starting from the lower slot makes the other match the expected second
    // one in either case.
    const int nejdriv = std::min(a, b);
    const int pak = std::max(a, b);
    const int zapasPak = pak == a ? prvni : druhy;
    DialogResponder dialogy;
    int otevreno = 0;
    dialogy
        .expectModal([&otevreno](QWidget* okno) {
            auto* sety = qobject_cast<TZadaniSetu*>(okno);
            if (!sety)
                return 0;
            ++otevreno;
            sety->TenD[0]->setText(QStringLiteral("6"));
            sety->TenH[0]->setText(QStringLiteral("1"));
            sety->TenD[1]->setText(QStringLiteral("6"));
            sety->TenH[1]->setText(QStringLiteral("2"));
            sety->UlozSety();
            return 1;
        })
        .expectModal([&otevreno, zapasPak](QWidget* okno) {
            auto* sety = qobject_cast<TZadaniSetu*>(okno);
            // An ASSERT returns without a value and so cannot be used in a function that returns
            // int; hence the EXPECT with a separate null check.
            EXPECT_NE(sety, nullptr);
            if (sety) {
                EXPECT_EQ(sety->KZap, zapasPak);
            }
            ++otevreno;
            return int(mrCancel);
        });
    w.BunkaDoubleClick(nejdriv);
    dialogy.verify();
    EXPECT_EQ(otevreno, 2);
    EXPECT_EQ(w.Nap[nejdriv]->text(), QStringLiteral("6-1, 6-2"));
    EXPECT_EQ(w.Nap[pak]->text(), QStringLiteral("???"));
}

TEST_F(BracketWindowTest, QuickChangesGiveOneDrawing)
{
    eight(301);
    TPavouk& w = open(301);
    // open() has already drawn, so the counter is compared with its present value and not with
    // zero.
    const int pred = w.Vykresleno;
    // The clicks come without any event processing between them, so the delayed redraw can gather
    // all five into one.
    for (int i = 0; i < 5; ++i)
        w.ZKurzy->click();
    QElapsedTimer t;
    t.start();
    // Waits the whole time even after the first redraw, so that a second one would still be
    // counted.
    while (t.elapsed() < 800)
        QApplication::processEvents();
    EXPECT_EQ(w.Vykresleno, pred + 1);
}

TEST_F(BracketWindowTest, NationalityOffDrawsWithoutItAndKeepsTheSetting)
{
    const std::vector<int> t = eight(301);
    // put() returns the code of the new country, and the player's record refers to it. The cell
    // shows the abbreviation and not the full name.
    const int stat = put(db(), "NAROD", {{"Narodnost", QStringLiteral("Česko")}, {"Zkratka", QStringLiteral("CZE")}}, "Kod");
    db().exec(QStringLiteral("UPDATE TYMSESK SET Narodnost = ? WHERE Kod = ?"), {stat, t[0]});
    session().Settings.NarTen = true;
    TPavouk& w = open(301);
    EXPECT_TRUE(texts().join(QLatin1Char('|')).contains(QStringLiteral("(CZE)")));
    w.ZNar->trigger();
    EXPECT_FALSE(texts().join(QLatin1Char('|')).contains(QStringLiteral("(CZE)")));
    // The menu item acts on this window alone; the setting, from which the window took its
    // starting state, must stay on.
    EXPECT_TRUE(session().Settings.NarTen);
}

// Pairs of shown cells that lie on one another, as "name / name".
QStringList overlappingCells(const TPavouk& w)
{
    std::vector<const QLabel*> v;
    for (const QLabel* l : w.Nap)
        if (l->isVisibleTo(w.Plocha))
            v.push_back(l);
    QStringList o;
    // Each pair is compared once. Cells that merely touch share no pixel and do not count as
    // overlapping.
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = i + 1; j < v.size(); ++j)
            if (v[i]->geometry().intersects(v[j]->geometry()))
                o << v[i]->text() + QStringLiteral(" / ") + v[j]->text();
    return o;
}

// Every name and result stands clear of the others, however many rounds are shown, and each
// shows its whole text: the women's singles of the Australian Open 2024 from the last sixteen
// on, at the program's own spacing and column width.
TEST_F(BracketWindowTest, CellsNeverLieOnOneAnother)
{
    // Spacing and column widths are fixed here, because the check depends on them as much as on
    // the length of the names.
    session().Settings.PavoukVyska = 15;
    session().Settings.PavoukSirka = 110;
    session().Settings.PavoukS1K = 80;
    season(303);
    const char* jmena[] = {"Sabalenka, Aryna",   "Anisimova, Amanda",  "Krejčíková, Barbora", "Andreeva, Mirra",
                           "Gauff, Coco",        "Fręch, Magdalena",   "Kostyuk, Marta",      "Timofeeva, Maria",
                           "Yastremska, Dayana", "Azarenka, Victoria", "Nosková, Linda",      "Svitolina, Elina",
                           "Zheng, Qinwen",      "Dodin, Oceane",      "Kalinskaya, Anna",    "Paolini, Jasmine"};
    // Index in jmena to seed number: {0, 2} makes Sabalenka the second seed, shown as "Sabalenka,
    // Aryna (2)". Players not listed here get no seed.
    const std::map<int, int> nasazeni{{0, 2}, {2, 9}, {4, 4}, {9, 18}, {11, 19}, {12, 12}, {15, 26}};
    std::vector<int> t;
    for (const char* j : jmena)
        t.push_back(addTeam(QString::fromUtf8(j), s));
    for (const auto& [i, n] : nasazeni)
        db().exec(QStringLiteral("UPDATE Tymy SET VychSilaD = ? WHERE KodTymu = ?"), {n, t[i]});
    // The home player won: her games first.
    auto hraj = [&](int d, int h, int kolo, int den, const QString& sety, bool skrec = false) {
        // The match is added without a score (-1, -1), and the sets stored below supply the
        // result. The code is needed for both following steps.
        const int kod = addMatch(s, t[d], t[h], day(2024, 1, den), -1, -1, kolo);
        db().exec(QStringLiteral("UPDATE Zapasy SET PlayOff = 1 WHERE KodZapasu = ?"), {kod});
        TSetyZapasu z;
        const QStringList v = sety.split(QLatin1Char(' '));
        for (int i = 0; i < v.size(); ++i) {
            // "6-3" is split at the dash: 6 goes to the home player and 3 to the away player of
            // set i.
            z.D[i] = v[i].section(QLatin1Char('-'), 0, 0);
            z.H[i] = v[i].section(QLatin1Char('-'), 1, 1);
        }
        // Marks that the away player retired. Only the match at 3-0 needs it, where a single
        // unfinished set decides.
        z.SkrH = skrec;
        EXPECT_TRUE(UlozSetyZapasu(session(), kod, z, 303));
    };
    hraj(0, 1, -4, 21, QStringLiteral("6-3 6-2"));
    hraj(2, 3, -4, 21, QStringLiteral("4-6 6-3 6-2"));
    hraj(4, 5, -4, 21, QStringLiteral("6-1 6-2"));
    hraj(6, 7, -4, 21, QStringLiteral("6-2 6-1"));
    hraj(8, 9, -4, 22, QStringLiteral("7-6 6-4"));
    hraj(10, 11, -4, 22, QStringLiteral("3-0"), true);
    hraj(12, 13, -4, 22, QStringLiteral("6-0 6-3"));
    hraj(14, 15, -4, 22, QStringLiteral("7-6 6-3"));
    hraj(0, 2, -3, 23, QStringLiteral("6-2 6-3"));
    hraj(4, 6, -3, 23, QStringLiteral("7-6 6-7 6-2"));
    hraj(8, 10, -3, 24, QStringLiteral("6-3 6-4"));
    hraj(12, 14, -3, 24, QStringLiteral("6-7 6-3 6-1"));
    hraj(0, 4, -2, 25, QStringLiteral("7-6 6-4"));
    hraj(12, 8, -2, 25, QStringLiteral("6-4 6-4"));
    hraj(0, 12, -1, 27, QStringLiteral("6-3 6-2"));
    TPavouk& w = open(303);
    // Sixteen players give rounds of 8, 4, 2 and 1 matches, hence four rounds at most.
    ASSERT_EQ(w.ZobrazKol->maximum(), 4);
    // Each number of rounds gives another layout, so the overlap and the text width are checked
    // after every redraw.
    for (int kol = 4; kol >= 1; --kol) {
        w.ZobrazKol->setValue(kol);
        w.Vykresli();
        EXPECT_EQ(overlappingCells(w).join(QLatin1Char('|')).toStdString(), "") << kol << " rounds";
        for (const QLabel* l : w.Nap) {
            if (l->isVisibleTo(w.Plocha)) {
                // sizeHint() is the width the text asks for; a narrower label would cut it off.
                EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
            }
        }
    }
    const QStringList v = texts();
    EXPECT_TRUE(v.contains(QStringLiteral("Sabalenka, Aryna (2)"))) << v.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(v.contains(QStringLiteral("6-3, 6-2"))) << v.join(QLatin1Char('|')).toStdString();
    w.ZobrazKol->setValue(4);
    w.Vykresli();
    w.show();
    QApplication::processEvents();
    w.grab().save(TestPicture(QStringLiteral("pavouk-ao2024.png")));
}

// The seeding draw of 32 places, before any match, keeps its cells apart too and shows the
// lines of all its rounds.
TEST_F(BracketWindowTest, SeedingDrawCellsNeverLieOnOneAnother)
{
    session().Settings.PavoukVyska = 15;
    session().Settings.PavoukSirka = 110;
    session().Settings.PavoukS1K = 80;
    season(303);
    // With 32 places the rounds to come have 16 + 8 + 4 + 2 + 1 = 31 ties, the number used for the
    // lines below.
    db().exec(QStringLiteral("UPDATE Souteze SET DelkaSouteze = 32 WHERE \"Kod souteze\" = ?"), {s});
    for (int i = 0; i < 32; ++i) {
        const int t = addTeam(QStringLiteral("Hráčka %1, Alexandrova").arg(i), s);
        db().exec(QStringLiteral("UPDATE Tymy SET VychSilaV = ? WHERE KodTymu = ?"), {HodnotaNasazeni(i), t});
    }
    TPavouk& w = open(303);
    ASSERT_TRUE(w.Rozvrh.Nasazeni);
    EXPECT_EQ(overlappingCells(w).join(QLatin1Char('|')).toStdString(), "");
    // The lines of the rounds to come lie on the drawing area, not cut off at its edge.
    int car = 0;
    for (const QFrame* c : w.Bev) {
        if (c->isVisibleTo(w.Plocha)) {
            ++car;
            EXPECT_TRUE(w.Plocha->rect().contains(c->geometry())) << c->geometry().x() << "," << c->geometry().y();
        }
    }
    EXPECT_EQ(car, 4 * 31);  // two connectors a tie, each of two lines
    w.show();
    QApplication::processEvents();
    w.grab().save(TestPicture(QStringLiteral("pavouk-nasazeni.png")));
}

TEST_F(BracketWindowTest, HighlightMarksTheTeamAfterEveryDrawing)
{
    const std::vector<int> t = eight(301);
    TPavouk& w = open(301);
    // A request for one drawing to pick up: Vykresli() marks the team, checks the box and sets the
    // field back to 0.
    w.KohoVyznacit = t[2];
    w.Vykresli();
    const int i = cell(t[2]);
    ASSERT_GE(i, 0);
    EXPECT_TRUE(w.Nap[i]->font().bold());
    EXPECT_TRUE(w.Vyznac->isChecked());
    EXPECT_EQ(w.KohoVyznacit, 0);
    // Player 3 lost to player 2 in the first round and stands next to him, so a mark spread over
    // the whole tie would show here.
    EXPECT_FALSE(w.Nap[cell(t[3])]->font().bold());
}

// The tipping window as the bracket reaches it: what it was asked to open.
class HeadToHeadProbe : public QWidget, public TTipovaniOkno {
public:
    int SoutezKodSport() override { return 301; }
    void OtevriZUvodu(int z) override { uvod = z; }
    void OtevriSpolu(int z) override { spolu = z; }
    // Zero means not called, so the test can tell which of the two ways in was used and with which
    // match.
    int uvod = 0, spolu = 0;
};

TEST_F(BracketWindowTest, ResultDoubleClickWithoutEditOpensTheHeadToHead)
{
    const std::vector<int> t = eight(301);
    const int finale = db().scalar(QStringLiteral("SELECT KodZapasu FROM Zapasy WHERE Kolo = -1 AND Soutez = ?"), {s}).toInt();
    TPavouk& w = open(301);
    w.CBEdit->setChecked(false);
    zdb::Table souteze(&db(), QStringLiteral("Souteze"));
    souteze.open();
    zdb::Table* predtim = session().Choice.Souteze;
    // The choice points to a local table, so the former pointer is kept and put back before the
    // table goes out of scope.
    session().Choice.Souteze = &souteze;
    // From here a request for the tipping form creates the probe, and ExistingFormAs below finds
    // that same instance.
    RegisterFormFactory(TipovaniFormNumber, [] { return new HeadToHeadProbe; });
    const int bunka = cell(-finale);
    ASSERT_GE(bunka, 0);
    w.BunkaDoubleClick(bunka);
    auto* tip = ExistingFormAs<HeadToHeadProbe>(TipovaniFormNumber);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->spolu, finale);
    EXPECT_EQ(tip->uvod, 0);
    EXPECT_EQ(tip->TSouteze, &souteze);
    EXPECT_TRUE(tip->isVisible());
    // A team cell opens no tipping window.
    tip->spolu = 0;
    // Player 5 lost his first match and has one cell, tagged with a positive team code, so the
    // click must leave the zeroed field alone.
    w.BunkaDoubleClick(cell(t[5]));
    EXPECT_EQ(tip->spolu, 0);
    // The probe, its entry in the registry and its factory are global to the program and would
    // otherwise be met by later tests.
    delete tip;
    OdznacFormular(TipovaniFormNumber);
    RegisterFormFactory(TipovaniFormNumber, {});
    session().Choice.Souteze = predtim;
}

// Replaces the real printer by one that records texts, lines and pages in dots, so positions can
// be compared exactly.
class BracketPrintTest : public BracketWindowTest {
protected:
    void SetUp() override
    {
        BracketWindowTest::SetUp();
        env = std::make_unique<PrintEnvironment>(folder(), &printer);
        // A low page: with 107 dots taken at the top and at the bottom, 116 are left for the
        // drawing.
        printer.height = 330;
    }
    void TearDown() override
    {
        okno.reset();
        // The environment holds a pointer to printer and was given the test folder, so it goes
        // before the base fixture is taken down.
        env.reset();
        BracketWindowTest::TearDown();
    }
    // "Druk drabinki" answered with the number of pages.
    void print(const QString& pages)
    {
        DialogResponder d;
        d.expectInput(pages, true, QStringLiteral("Na kolik se má tisknout stránek ?")).expectPrinterSetup(true);
        // Goes through the menu action, so the question about pages and the printer setup are
        // tested along with the printing.
        okno->Tiskpavouka1->trigger();
        d.verify();
    }
    QStringList names() const
    {
        QStringList v;
        for (const DrawnText& t : printer.texts)
            if (t.text.startsWith(QStringLiteral("Hráč")))
                v << t.text;
        return v;
    }
    FixedPrinter printer;
    std::unique_ptr<PrintEnvironment> env;
};

TEST_F(BracketPrintTest, PagesStretchTheHeightAndTheTitleStandsOnTheFirst)
{
    eight(301);
    TPavouk& w = open(301);
    print(QStringLiteral("1"));
    EXPECT_EQ(printer.documents, 1);
    EXPECT_EQ(printer.ended, 1);
    EXPECT_EQ(printer.page, 1);
    // The vertical scale for one page is the measure for the rest of the test: three pages must
    // give exactly three times as much.
    const double jedna = w.Meritko.Y;
    ASSERT_GT(jedna, 0);
    ASSERT_LT(3 * jedna, 4.0);
    // The title centred at the top margin (1 cm = 100 dots), every name of the draw below it.
    const DrawnText* titul = printer.find(QStringLiteral("Turnaj"));
    ASSERT_NE(titul, nullptr);
    EXPECT_EQ(titul->y, 100);
    // The page is 1000 dots wide and each of the six letters of "Turnaj" takes 10, so the title
    // starts at 470.
    EXPECT_EQ(titul->x, (1000 - 6 * 10) / 2);
    // Every player once in the first round, then the winners of each round: 8 + 4 + 2 + 1 = 15
    // names.
    EXPECT_EQ(names().size(), 8 + 4 + 2 + 1);
    for (const DrawnText& t : printer.texts) {
        if (&t != titul) {
            EXPECT_GT(t.y, titul->y + 60) << t.text.toStdString();
        }
    }
    EXPECT_FALSE(printer.lines.isEmpty());
    const int car = int(printer.lines.size());

    // The recorder keeps adding to its lists, so they are emptied before the next print. The
    // pointer titul leads into texts and must not be used after this.
    printer.texts.clear();
    printer.lines.clear();
    print(QStringLiteral("3"));
    EXPECT_EQ(printer.page, 3);
    EXPECT_DOUBLE_EQ(w.Meritko.Y, 3 * jedna);
    EXPECT_EQ(printer.textsOn(1).count(QStringLiteral("Turnaj")), 1);
    EXPECT_FALSE(printer.textsOn(2).contains(QStringLiteral("Turnaj")));
    EXPECT_FALSE(printer.textsOn(3).contains(QStringLiteral("Turnaj")));
    // Every page draws the whole layout, shifted up by the pages before it: the second page
    // starts one printable height (330 - 2 x (100 + 7)) further down, and the first also holds
    // the title's space (1.2 x 60 + 7).
    EXPECT_EQ(int(printer.lines.size()), 3 * car);
    // Player 7 lost at once and so stands in the draw a single time, which makes his name a clear
    // mark for comparing the same point on two pages.
    auto naStrane = [this](int strana) -> const DrawnText* {
        for (const DrawnText& t : printer.texts)
            if (t.text == QStringLiteral("Hráč 7, Jan") && t.page == strana)
                return &t;
        return nullptr;
    };
    ASSERT_NE(naStrane(1), nullptr);
    ASSERT_NE(naStrane(2), nullptr);
    // 116 dots of printable height plus 79 for the title make a shift of 195.
    EXPECT_EQ(naStrane(1)->y - naStrane(2)->y, (330 - 2 * 107) + 79);

    // A text that is not a number prints one page.
    printer.texts.clear();
    print(QStringLiteral("abc"));
    EXPECT_EQ(printer.page, 1);
    EXPECT_DOUBLE_EQ(w.Meritko.Y, jedna);
}

TEST_F(BracketPrintTest, HighlightedTeamPrintsBoldItalic)
{
    const std::vector<int> t = eight(301);
    TPavouk& w = open(301);
    // Choosing a team in the list also checks the highlight box, the second way to a mark besides
    // KohoVyznacit.
    w.Tymy->setCurrentIndex(w.Tymy->findData(t[4]));
    ASSERT_TRUE(w.Vyznac->isChecked());
    print(QStringLiteral("1"));
    int tucne = 0;
    for (const DrawnText& d : printer.texts) {
        if (d.text == QStringLiteral("Turnaj"))
            continue;
        // Compares both ways: the player's names must be bold, and the other names and the results
        // must not be.
        EXPECT_EQ(d.bold, d.text.startsWith(QStringLiteral("Hráč 4"))) << d.text.toStdString();
        tucne += d.bold && d.italic;
    }
    EXPECT_EQ(tucne, 3);  // the first round, the semi-final and the final
}

TEST_F(BracketPrintTest, WithoutPrinterItGoesToTheChosenPdf)
{
    eight(301);
    TPavouk& w = open(301);
    printer.installed = false;
    const QString pdf = folder() + QStringLiteral("/pavouk");
    DialogResponder d;
    // The order of the questions matters: pages first, then the offer of a PDF, then the file. No
    // printer setup is expected. The name is given without an extension, which the window has to
    // add.
    d.expectInput(QStringLiteral("2"))
        .expectMessage(QStringLiteral("Není nainstalována žádná tiskárna. Tisknout do souboru PDF?"), mrYes)
        .expectSaveFile(pdf);
    w.Tiskpavouka1->trigger();
    d.verify();
    EXPECT_EQ(printer.output, pdf + QStringLiteral(".pdf"));
    EXPECT_EQ(printer.page, 2);
    // Declined: nothing printed.
    d.expectInput(QStringLiteral("1")).expectMessage(QStringLiteral("Není nainstalována"), mrNo);
    w.Tiskpavouka1->trigger();
    d.verify();
    // Still the one document from the first run, as the count is not reset between the two.
    EXPECT_EQ(printer.documents, 1);
}

TEST_F(BracketPrintTest, ThreePagesMakeAThreePagePdf)
{
    eight(301);
    TPavouk& w = open(301);
    // A real device instead of the recorder, to see that the page breaks reach an actual file.
    QtPrintDevice pdfTiskarna;
    const QString pdf = folder() + QStringLiteral("/pavouk3.pdf");
    ASSERT_TRUE(w.Tiskni(pdfTiskarna, 3, pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each byte becomes one character in Latin-1, so the binary parts of the file cannot upset the
    // search.
    const QByteArray obsah = f.readAll();
    // Page objects, not the page tree.
    EXPECT_EQ(QString::fromLatin1(obsah).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 3);
}

class TournamentInfoTest : public BracketWindowTest {};

TEST_F(TournamentInfoTest, EditionsEndAfterTwoMissingSeasons)
{
    const int liga = addLeague(QStringLiteral("Open"), 303);
    // Only 2018 is missing between 2019 and 2017, and a single gap does not end the list.
    for (int rok : {2019, 2017, 2016})
        season(303, rok, liga);
    QStringList roky;
    for (const TEdiceTurnaje& e : VitezoveTurnaje(session(), liga, 7, 2019))
        roky << QString::number(e.Sezona);
    EXPECT_EQ(roky, (QStringList{"2019", "2017", "2016"}));

    const int liga2 = addLeague(QStringLiteral("Cup"), 303);
    season(303, 2019, liga2);
    season(303, 2016, liga2);
    // Here 2017 and 2018 are both missing, so the search stops before it reaches 2016 and only
    // 2019 remains.
    EXPECT_EQ(VitezoveTurnaje(session(), liga2, 7, 2019).size(), 1u);
}

// Opened on a season, the window lists that tournament's editions with their winners, also when
// the seasons were entered without a base competition.
TEST_F(TournamentInfoTest, WindowListsTheEditionsOfTheCurrentSeason)
{
    for (const int sout : {7, 0}) {
        // A league for each pass keeps the editions of the first pass out of the second.
        const int liga = addLeague(QStringLiteral("Open %1").arg(sout), 303);
        int posledni = 0;
        for (int rok : {2022, 2023, 2024}) {
            posledni = season(303, rok, liga, sout);
            // season() can write only a number, so the empty value is set afterwards. The seasons
            // then have just their league in common.
            if (sout == 0)
                db().exec(QStringLiteral("UPDATE Souteze SET Sout = NULL WHERE \"Kod souteze\" = ?"), {s});
            // The year in the names proves that each line shows the winner of its own season.
            const int a = addTeam(QStringLiteral("Alfa %1").arg(rok), s), b = addTeam(QStringLiteral("Beta %1").arg(rok), s);
            match(a, b, -1, 2, 0);
        }
        zdb::Table souteze(&db(), QStringLiteral("Souteze"));
        souteze.open();
        // The window takes the season from the current row of the chosen table, so the table must
        // stand on the last one, 2024.
        ASSERT_TRUE(souteze.locate(QStringLiteral("Kod souteze"), {posledni}));
        zdb::Table* predtim = session().Choice.Souteze;
        session().Choice.Souteze = &souteze;
        TInfoOTurnaji w;
        w.Zobraz();
        QStringList edice;
        for (int i = 0; i < w.Vitezove->count(); ++i)
            edice << w.Vitezove->item(i)->text();
        EXPECT_EQ(edice, (QStringList{QStringLiteral("2024 - Alfa 2024"), QStringLiteral("2023 - Alfa 2023"),
                                      QStringLiteral("2022 - Alfa 2022")}))
            << "Sout " << sout;
        session().Choice.Souteze = predtim;
    }
}

TEST_F(TournamentInfoTest, UnplayedFinalListsItsAwayPlayer)
{
    const int liga = addLeague(QStringLiteral("Open"), 301);
    season(301, 2019, liga);
    const int a = addTeam(QStringLiteral("Alfa"), s), b = addTeam(QStringLiteral("Beta"), s);
    // No score is given, and the final still yields a line, with the away player in the winner's
    // place.
    match(a, b, -1);
    const auto e = VitezoveTurnaje(session(), liga, 7, 2019);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Text(), QStringLiteral("2019 - Beta"));
}

TEST_F(TournamentInfoTest, SeededSuccessPerRound)
{
    season(303);
    std::vector<int> t;
    for (int i = 0; i < 8; ++i)
        t.push_back(addTeam(QStringLiteral("S%1").arg(i), s));
    // Players 0 to 3 become seeds 1 to 4; the other four keep no seed.
    for (int i : {0, 1, 2, 3})
        db().exec(QStringLiteral("UPDATE Tymy SET VychSilaD = ? WHERE KodTymu = ?"), {i + 1, t[i]});
    // first round: seeds 1..4 against unseeded 4..7, three of them win
    match(t[0], t[4], 1, 2, 0);
    match(t[1], t[5], 1, 2, 0);
    match(t[2], t[6], 1, 2, 0);
    match(t[3], t[7], 1, 0, 2);
    // quarter-final: two seeded pairs only
    match(t[0], t[1], -3, 2, 0);
    match(t[2], t[3], -3, 0, 2);
    const std::vector<TUspechKola> u = UspechNasazenych(session(), s);
    ASSERT_EQ(u.size(), 2u);
    EXPECT_EQ(u[0].Popis, QStringLiteral("1.kolo 3 z 4"));
    EXPECT_EQ(u[0].Hodnota, 75);
    // Of two seeded players in one match only one can win, so two wins are all that four of them
    // can reach: 2 of 2 gives 100, although the text counts 2 of 4.
    EXPECT_EQ(u[1].Hodnota, 100);
    EXPECT_EQ(u[1].Popis, QStringLiteral("Čtv 2 z 4"));
    // Only the season is cut off; the space before it stays.
    EXPECT_EQ(NazevBezSezony(QStringLiteral("Wimbledon 2008/2009")), QStringLiteral("Wimbledon "));
}

}  // namespace
