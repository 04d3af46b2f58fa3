// The offer window over a real Premier League season: the openers' chain through the filter
// editor's section, the date and time rules, the competition listing with its progress and
// cancel, the cells the grid computes once per row, the looks it takes from the colour rules,
// the summaries and what bad input leaves.
#include "ui/offer/NaVikend.h"

#include "domain/offer/NaVikendBarvy.h"
#include "platform/db/Query.h"
#include "platform/text/Clock.h"
#include "platform/text/Text.h"
#include "platform/ui/Dialogs.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "support/DialogResponder.h"
#include "support/TestPictures.h"
#include "support/FakeProgress.h"
#include "support/OddsData.h"
#include "ui/FormRegistry.h"
#include "ui/filters/FilterWindows.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QMenu>

namespace {

namespace S = SloupecNabidky;

// The filter editor as the offer reaches it: its application runs the offer's chain.
class EditorFiltru final : public TForm, public TFiltrZapasuOkno {
public:
    // Looks the offer up without creating it. When no offer window exists the call does nothing
    // and returns 0, so a test that wants the chain to run must have the window made first.
    int Pouzij() override
    {
        ++pouzito;
        auto* n = ExistingFormAs<TTipyNaVikendOkno>(TipyNaVikendFormNumber);
        return n ? PouzijNaNabidku(*this, *n, false) : 0;
    }
    // Raised before the window is looked up, so it counts every application, including one that
    // found no offer window.
    int pouzito = 0;
};

// The tests share one bookmaker, one season of epl and the base fixture's own competition, season.
// The two competitions are separate: matches added with match() and the rows written by radek()
// belong to season, so a range that holds both lists two competitions.
class NabidkaOknoTest : public OddsTest {
protected:
    // The base fixture comes first because the inserts and the folders below depend on it. The
    // rows are then built parent first, each code feeding the next: sport, league, season, the
    // Sout row, and last the matches. The form factories are registered at the end, so no window
    // can be made over half-filled tables.
    void SetUp() override
    {
        OddsTest::SetUp();
        session().Folders.Filters = folder();
        session().Folders.Program = folder();
        // A copy taken before a test body runs. Tests switch settings such as UvolnitOkna and
        // BDomaci freely, and TearDown puts this copy back.
        savedSettings_ = session().Settings;
        kancl = addBookmaker(QStringLiteral("Tipsport"));
        session().Choice.TedKancl = kancl;
        // England with its flag: the heading rows draw it.
        db().exec(QStringLiteral("INSERT INTO NAROD (Narodnost, Kod, Vlajka) VALUES ('Anglie', 44, ?)"), {vlajka()});
        const int sport = addSport(QStringLiteral("Kopaná"));
        liga = addLeague(QStringLiteral("Premier League"), sport);
        db().exec(QStringLiteral("UPDATE LIGY SET Stat = 44 WHERE [Kod ligy] = ?"), {liga});
        epl = addSeason(sport, QStringLiteral("Premier League 2006/07"), 2006, liga);
        const int sout = put(db(), "Sout", {{"Liga", liga}, {"Nazev", QStringLiteral("Premier League")}}, "Kod");
        // The season can point to the Sout row only after that row exists, because its code is
        // known only from the insert above.
        db().exec(QStringLiteral("UPDATE Souteze SET Sout = ? WHERE [Kod souteze] = ?"), {sout, epl});
        addEplSeason(epl, kancl);
        // The registered factory hands out the test's editor in place of the real one, so anything
        // that asks for this form number gets an EditorFiltru, whose pouzito can be read.
        RegisterFormFactory(FiltrZapasuFormNumber, [] { return new EditorFiltru; });
        RegisterTipyNaVikend();
    }
    void TearDown() override
    {
        // Closing is raised only while the windows are destroyed and lowered again at once, so the
        // next test starts in the normal state. The windows go before the base fixture is torn
        // down, since they work on its database and session.
        Ses().Run.Closing = true;
        for (int n : {TipyNaVikendFormNumber, FiltrZapasuFormNumber}) {
            // A test need not have made either window: ExistingForm then gives null and the delete
            // does nothing.
            delete ExistingForm(n);
            OdznacFormular(n);
        }
        Ses().Run.Closing = false;
        // Empty factories replace the registered ones, so that the test's own editor is not handed
        // out after this fixture has ended.
        RegisterFormFactory(FiltrZapasuFormNumber, {});
        RegisterFormFactory(TipyNaVikendFormNumber, {});
        session().Settings = savedSettings_;
        OddsTest::TearDown();
    }
    // Draws a white 30 by 20 picture with a red cross and returns it as PNG bytes. The upright
    // covers 4 x 20 = 80 pixels and the bar 30 x 4 = 120, with 16 shared, which leaves 184 red
    // ones. The picture test counts red pixels to find the flag, so another colour or design would
    // break it.
    static QByteArray vlajka()
    {
        QImage obr(30, 20, QImage::Format_RGB32);
        obr.fill(Qt::white);
        QPainter p(&obr);
        p.fillRect(13, 0, 4, 20, Qt::red);
        p.fillRect(0, 8, 30, 4, Qt::red);
        // The painter is ended before the image is encoded, so that nothing is still drawing on it
        // when it is saved and later destroyed.
        p.end();
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        obr.save(&buf, "PNG");
        return b;
    }
    // Returns the one window of this form number, making it on the first call and handing back the
    // same one afterwards. The expectation only records a failure and does not stop the test, so a
    // null would still reach the caller.
    TTipyNaVikend* okno()
    {
        auto* n = EnsureFormAs<TTipyNaVikend>(TipyNaVikendFormNumber);
        EXPECT_NE(n, nullptr);
        return n;
    }
    // The openers' steps as the main window takes them, over a week of the season.
    TTipyNaVikend* otevri(double od, double do_)
    {
        TOtevreniNabidky o;
        o.OdD = od;
        o.DoD = do_;
        auto* n = dynamic_cast<TTipyNaVikend*>(OtevriNabidku(o));
        EXPECT_NE(n, nullptr);
        // Lets the pending show and layout events run, so that visibility and sizes can be checked
        // straight after the call.
        QCoreApplication::processEvents();
        return n;
    }
    int radkuPom(int pom) { return count(QStringLiteral("TipVse"), QStringLiteral("Pom = ?"), {pom}); }
    // A match row of TipVse written by hand, for the cell cases.
    void radek(int kod, const QVariantList& hodnoty, const char* sloupce)
    {
        // The first %1 takes the extra column names and %2 one further placeholder for each value.
        // With eight columns that makes 3 + 8 = 11 placeholders, matched by the date, season, kod
        // and the eight values. The names in sloupce must therefore agree with hodnoty in number
        // and order.
        db().exec(QStringLiteral("INSERT INTO TipVse (IDAnalyzy, Pom, Soutez, Datum, KodSouteze, KodZapasu, %1) "
                                 "VALUES (0, 2, '01@Liga', ?, ?, ?%2)")
                      .arg(QLatin1String(sloupce), QStringLiteral(", ?").repeated(int(hodnoty.size()))),
                  QVariantList{day(2006, 9, 2), season, kod} + hodnoty);
    }

    int kancl = 0, liga = 0, epl = 0;
    TNastaveni savedSettings_;
    DialogResponder dialogy;
};

TEST_F(NabidkaOknoTest, CreatedUnshownTheOpenersChainShowsTheWeekAndUvolnitOknaFreesIt)
{
    TTipyNaVikend* n = okno();
    EXPECT_FALSE(n->isVisible());
    EXPECT_TRUE(FormularVytvoren(TipyNaVikendFormNumber));
    n = otevri(day(2006, 9, 9), day(2006, 9, 10));
    auto* editor = ExistingFormAs<EditorFiltru>(FiltrZapasuFormNumber);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->pouzito, 1);
    EXPECT_TRUE(n->isVisible());
    // One heading and the ten matches of the round.
    ASSERT_TRUE(n->QTabTipVse().active());
    ASSERT_EQ(n->Model()->rowCount(), 11);
    EXPECT_TRUE(n->Model()->Radek(0).Nadpis);
    EXPECT_EQ(n->Model()->Radek(0).Texty[S::Soutez], QStringLiteral("Premier League"));
    EXPECT_EQ(n->Mrizka->columnSpan(0, 0), S::Pocet);
    EXPECT_FALSE(n->Model()->Radek(1).Texty[S::Domaci].isEmpty());
    EXPECT_EQ(n->Model()->Radek(1).Texty[S::Pomlcka], QStringLiteral("-"));
    EXPECT_TRUE(n->Mrizka->isVisible());
    EXPECT_FALSE(n->Zadek->isVisible());
    EXPECT_EQ(n->CelkemZapasu->text(), QStringLiteral("Celkem 10 zápasů"));
    EXPECT_FALSE(editor->ZnovuTipovat());

    // The setting must be on before Close, as it decides that closing frees the window instead of
    // keeping it.
    session().Settings.UvolnitOkna = true;
    n->Close();
    // A deferred delete is not carried out until the event loop gets to it, and no loop runs here,
    // so the event is delivered by hand. From this line on n points to a freed window and must not
    // be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ExistingForm(TipyNaVikendFormNumber), nullptr);
    EXPECT_FALSE(FormularVytvoren(TipyNaVikendFormNumber));
    // The next opener makes it again.
    EXPECT_NE(okno(), nullptr);
}

TEST_F(NabidkaOknoTest, LeavingADateEditPutsTheRangeRightAndBDnesTakesTheClock)
{
    TTipyNaVikend* n = okno();
    // The range is reversed on purpose, the 12th to the 10th. The field being left is the one that
    // gives way: leaving the first date lowers it to the 10th, and leaving the last date, after
    // the same start, raises that one to the 12th.
    n->NastavObdobi(day(2006, 9, 12), day(2006, 9, 10), QStringLiteral("00:00"), QStringLiteral("24:00"));
    n->OdDExit();
    EXPECT_EQ(n->OdD(), day(2006, 9, 10));
    EXPECT_EQ(n->DoD(), day(2006, 9, 10));
    n->NastavObdobi(day(2006, 9, 12), day(2006, 9, 10), QStringLiteral("00:00"), QStringLiteral("24:00"));
    n->DoDExit();
    EXPECT_EQ(n->OdD(), day(2006, 9, 12));
    EXPECT_EQ(n->DoD(), day(2006, 9, 12));
    // A day button keeps the first day not after the last one.
    n->PosunDen(true, 1);
    EXPECT_EQ(n->OdD(), day(2006, 9, 12));
    EXPECT_EQ(n->DoD(), day(2006, 9, 12));

    // Times are fractions of a day, so 20 minutes are 20 / 1440. The 20.0 keeps the division from
    // being done in integers, which would give 0. The next line checks that rounding has not
    // turned 14:20 into 14:19.
    setNow(day(2006, 9, 16) + 14 * Hour + 20.0 / (24 * 60));
    EXPECT_EQ(ztext::clockNow().time().toString(QStringLiteral("hh:mm")), QStringLiteral("14:20"));
    n->BDnesClick();
    // The range runs overnight, from the clock's 14:20 on the 16th to 07:00 on the 17th, so the
    // last day is tomorrow and not today.
    EXPECT_EQ(n->OdD(), day(2006, 9, 16));
    EXPECT_EQ(n->DoD(), day(2006, 9, 17));
    EXPECT_EQ(n->CasOd->text(), QStringLiteral("14:20"));
    EXPECT_EQ(n->CasDo->text(), QStringLiteral("07:00"));
    // The afternoon's matches of the day are there, those of the morning are not.
    EXPECT_TRUE(n->isVisible());
    EXPECT_TRUE(n->QTabTipVse().active());
}

TEST_F(NabidkaOknoTest, LongRangesListTheCompetitionsUnderProgressAndACancelKeepsWhatWasFound)
{
    TTipyNaVikend* n = okno();
    match(day(2006, 9, 9));  // a second competition in the range
    FakeProgress p;
    n->Prubeh = &p;
    const double od = day(2006, 8, 1);
    // This is the last silent length: a difference of 50 days reports nothing, while 51 days,
    // tried below, starts the progress with its text.
    n->NactiSouteze(od, od + 50);
    EXPECT_TRUE(p.texts.isEmpty());
    EXPECT_EQ(n->SeznSouteze->count(), 2);
    // Emptied before each new listing, so that the count checked afterwards comes from that call
    // alone.
    n->SeznSouteze->clear();
    n->NactiSouteze(od, od + 51);
    EXPECT_EQ(p.texts, QStringList{QStringLiteral("Inicializace||")});
    EXPECT_EQ(n->SeznSouteze->count(), 2);
    EXPECT_FALSE(n->NacitaniPreruseno);

    n->SeznSouteze->clear();
    FakeProgress zrusit;
    // The stop comes after one step, so the first of the two competitions is already listed and
    // the second is never reached.
    zrusit.stopAfter = 1;
    n->Prubeh = &zrusit;
    n->NactiSouteze(od, od + 60);
    EXPECT_TRUE(n->NacitaniPreruseno);
    EXPECT_EQ(n->SeznSouteze->count(), 1);
    // The buttons follow the two lists even after a cancel: there is one competition to include
    // and nothing chosen to exclude.
    EXPECT_TRUE(n->IncludeBtn->isEnabled());
    EXPECT_FALSE(n->ExcludeBtn->isEnabled());
    // The progress objects are local to this test, while the window lives on until TearDown.
    // Without the reset it would keep a pointer to a destroyed object.
    n->Prubeh = nullptr;
}

TEST_F(NabidkaOknoTest, TheChoiceWindowMovesCompetitionsAndConfirmsTheChoice)
{
    TTipyNaVikend* n = okno();
    match(day(2006, 9, 9));
    n->NastavObdobi(day(2006, 9, 9), day(2006, 9, 10), QStringLiteral("00:00"), QStringLiteral("24:00"));
    // The choice window appears only when not all competitions are wanted and the choice is not
    // locked, so both switches are set before Inicializuj.
    n->VsechnySouteze->setChecked(false);
    n->Nemenit = false;
    EXPECT_TRUE(n->Inicializuj());
    EXPECT_TRUE(n->VyberSoutezi_->isVisible());
    ASSERT_EQ(n->SeznSouteze->count(), 2);
    n->IncAllBtnClick();
    EXPECT_EQ(n->VybrSouteze->count(), 2);
    n->VybrSouteze->setCurrentRow(-1);
    n->ExcludeBtnClick();  // none current: the first one goes back
    ASSERT_EQ(n->VybrSouteze->count(), 1);
    // The code of the competition travels in the item's user data. The epl entry stood first and
    // went back, so the one left is season.
    EXPECT_EQ(n->VybrSouteze->item(0)->data(Qt::UserRole).toInt(), season);
    n->PotvrdVyber();
    EXPECT_FALSE(n->VyberSoutezi_->isVisible());
    // One row with Pom 1 for the one chosen competition and one with Pom 2 for its single match. A
    // second Pom 1 row would mean that the excluded competition had been written as well.
    EXPECT_EQ(radkuPom(1), 1);
    EXPECT_EQ(count(QStringLiteral("TipVse"), QStringLiteral("KodSouteze = ? AND Pom = 2"), {season}), 1);
    // Locked, the choice stays.
    n->Nemenit = true;
    EXPECT_FALSE(n->Inicializuj());
}

TEST_F(NabidkaOknoTest, CellsAreComputedOncePerRowFromTheRowsAndTheTipTables)
{
    TTipyNaVikend* n = okno();
    n->NastavObdobi(day(2006, 9, 1), day(2006, 9, 3), QStringLiteral("00:00"), QStringLiteral("24:00"));
    const int z1 = match(day(2006, 9, 2)), z2 = match(day(2006, 9, 2)), z3 = match(day(2006, 9, 2));
    const int z4 = match(day(2006, 9, 2));
    // The order here is the order of the values in the four rows below. The cases are a 1:1 draw,
    // a 2:1 whose away goals carry a "p", a 0:2 with the sides swapped, and a match not yet
    // played.
    const char* sloupce = "Domaci, Hoste, Odehrano, GoluDOmaci, GoluH, GoluHoste, Prohozeno, Typ";
    radek(z1, {QStringLiteral("Domácí"), QStringLiteral("Hosté"), true, 1, 1, QStringLiteral("1"), false, 1}, sloupce);
    radek(z2, {QStringLiteral("Domácí"), QStringLiteral("Hosté"), true, 2, 1, QStringLiteral("1p"), false, 1}, sloupce);
    radek(z3, {QStringLiteral("<b>Hosté</b>"), QStringLiteral("Domácí"), true, 0, 2, QStringLiteral("2"), true, 1},
          sloupce);
    radek(z4, {QStringLiteral("Domácí"), QStringLiteral("Hosté"), false, QVariant(), QVariant(), QString(), false, 1},
          sloupce);
    data->ZapisUzTip(z2, 1, QStringLiteral("-"), 0, true, 0, false);
    // The six numbers are Q1, Q0, Q2, Q10, Q02 and Q12. The first and third match get the same
    // counts on purpose, so that any difference in their cells comes from Prohozeno alone. The
    // last one has a tie, 6 in Q10 and 6 in Q02.
    for (const auto& [z, q] : std::initializer_list<std::pair<int, QVariantList>>{
             {z1, {0, 1, 5, 0, 0, 2}}, {z3, {0, 1, 5, 0, 0, 2}}, {z4, {0, 0, 0, 6, 6, 1}}})
        db().exec(QStringLiteral("INSERT INTO TipyWeb (S, Z, T, Q1, Q0, Q2, Q10, Q02, Q12) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?)"),
                  QVariantList{season, z} + q);
    n->CBBarevne->setChecked(true);
    n->RaditPodle->setCurrentIndex(12);  // match numbers: the rows in the order written
    n->show();
    n->ZobrazTipy();
    // No heading row was written by hand, so the four matches are the whole grid and Radek(0) is
    // already z1.
    ASSERT_EQ(n->Model()->rowCount(), 4);
    auto bunka = [&](int r, int c) { return n->Model()->Radek(r).Texty[c]; };
    struct Pripad {
        int radek;
        const char *V, *VysloVam, *tjaky, *tkolik;
    };
    // tkolik is the largest count and tjaky its place among the six. For z1 the 5 stands third,
    // giving 3; for z3 the swapped sides move it to the first place, giving 1; in the tie of z4
    // the earlier place wins, giving 4. In V the "p" makes a 2:1 read as a draw, 0, and an
    // unplayed match reads 255.
    for (const Pripad& p : {Pripad{0, "0", "Ne", "3", "5"}, Pripad{1, "0", "", "", ""}, Pripad{2, "2", "Ne", "1", "5"},
                            Pripad{3, "255", "", "4", "6"}}) {
        EXPECT_EQ(bunka(p.radek, S::V), QLatin1String(p.V)) << p.radek;
        EXPECT_EQ(bunka(p.radek, S::VysloVam), QLatin1String(p.VysloVam)) << p.radek;
        EXPECT_EQ(bunka(p.radek, S::tjaky), QLatin1String(p.tjaky)) << p.radek;
        EXPECT_EQ(bunka(p.radek, S::tkolik), QLatin1String(p.tkolik)) << p.radek;
    }
    EXPECT_EQ(bunka(1, S::VasTip), QStringLiteral("-"));
    // With the best odds marked, odds equal to the market's best are, but never 0.9.
    db().exec(QStringLiteral("UPDATE TipVse SET K1 = 2.4 WHERE KodZapasu = ?"), {z1});
    db().exec(QStringLiteral("UPDATE TipVse SET K1 = 0.9 WHERE KodZapasu = ?"), {z2});
    // The market's best is a separate row with Pom 99 for the same match. Both matches equal their
    // best, 2.4 and 0.9, so only the exception for 0.9 can tell them apart.
    for (const auto& [z, m] : {std::pair{z1, 2.4}, std::pair{z2, 0.9}})
        db().exec(QStringLiteral("INSERT INTO TipVse (IDAnalyzy, Pom, KodZapasu, M1, P1) VALUES (0, 99, ?, ?, 2)"), {z, m});
    n->CBAnalyzovat->setChecked(true);
    n->NejKur->click();
    n->ZobrazTipy();
    // cellLook takes the column first and then a row counted from one, so (21, 1) belongs to
    // Radek(0), the match z1. The colours are in VCL order, blue-green-red: 0x00FFFF is yellow and
    // 0xFF0000 is blue.
    EXPECT_EQ(n->Mrizka->cellLook(21, 1).background, zui::colorFromVcl(0x00FFFF));
    EXPECT_EQ(n->Mrizka->cellLook(21, 1).fontColor, zui::colorFromVcl(0xFF0000));
    EXPECT_NE(n->Mrizka->cellLook(21, 2).background, zui::colorFromVcl(0x00FFFF));
    // Both switches go back to their first state before the queries are counted below.
    n->CBAnalyzovat->setChecked(false);
    n->NejKur->click();
    n->ZobrazTipy();

    // A name is shown as typed: no markup reaches the cell.
    EXPECT_EQ(n->Mrizka->displayText(S::Domaci, 3), QStringLiteral("<b>Hosté</b>"));

    n->resize(1280, 800);
    (void)n->Mrizka->grab();
    // Painting makes the cells be computed, so the counters are read after a first grab. They also
    // hold the work of the earlier displays, hence at least 4 and not exactly 4. Later grabs must
    // add nothing, and a fresh ZobrazTipy must add exactly one query for each of the four rows.
    const int poprve = n->DotazuNaUzTipy(), radku = n->Model()->VypoctenoRadku();
    EXPECT_GE(poprve, 4);
    (void)n->Mrizka->grab();
    (void)n->Mrizka->grab();
    EXPECT_EQ(n->DotazuNaUzTipy(), poprve);
    EXPECT_EQ(n->Model()->VypoctenoRadku(), radku);
    // A new query reads each row once again.
    n->ZobrazTipy();
    (void)n->Mrizka->grab();
    EXPECT_EQ(n->DotazuNaUzTipy(), poprve + 4);
}

TEST_F(NabidkaOknoTest, TheGridTakesItsLooksFromTheColourRulesAndLinksAreRoles)
{
    session().Colours.VTB = 0x0000C0;
    session().Colours.PTB = 0x808080;
    session().Colours.VTT = true;
    TTipyNaVikend* n = otevri(day(2006, 9, 9), day(2006, 9, 10));
    ASSERT_GE(n->Model()->rowCount(), 2);
    // Each cell of a match row looks as the colour rule says for its texts.
    TVolbyBarev v;
    // Only this choice is copied from the settings; the others keep the defaults of TVolbyBarev.
    // The comparison with the grid holds as long as the session's settings agree with those
    // defaults.
    v.K110 = session().Settings.K110;
    for (int r = 1; r < n->Model()->rowCount(); ++r) {
        TRadekBarvy rb;
        rb.Sloupce = n->Model()->Radek(r).Texty;
        for (int c : {int(S::Domaci), int(S::Hoste), 21, 23}) {
            const TBunkaNabidky b = BarvaBunky(rb, c, session().Colours, v);
            // Model rows count from zero and grid rows from one, so Radek(r) is drawn in grid row
            // r + 1.
            const GridCell cell = n->Mrizka->cellLook(c, r + 1);
            EXPECT_EQ(cell.font.bold(), b.Tucne) << r << " " << c;
            EXPECT_EQ(cell.fontColor, zui::colorFromVcl(b.Text)) << r << " " << c;
        }
    }
    // A played home win: the home side takes the winner's style, the away side the loser's.
    int vyhra = -1;
    for (int r = 1; r < n->Model()->rowCount() && vyhra < 0; ++r)
        if (n->Model()->Radek(r).Texty[S::V] == QLatin1String("1"))
            vyhra = r;
    // Without a home win vyhra stays -1, and the looks below would be read from grid row 0, which
    // is no match.
    ASSERT_GE(vyhra, 0);
    EXPECT_EQ(n->Mrizka->cellLook(S::Domaci, vyhra + 1).fontColor, zui::colorFromVcl(0x0000C0));
    EXPECT_TRUE(n->Mrizka->cellLook(S::Domaci, vyhra + 1).font.bold());
    EXPECT_EQ(n->Mrizka->cellLook(S::Hoste, vyhra + 1).fontColor, zui::colorFromVcl(0x808080));

    // Column 32: the heading reads "+", a row with further odds carries the link as a role.
    EXPECT_EQ(n->Model()->Radek(0).Texty[S::DalsiKursy], QStringLiteral("+"));
    db().exec(QStringLiteral("UPDATE TipVse SET DalsiKursy = 1 WHERE Pom = 2"));
    // The column was changed directly in the database, so the offer has to be read again before
    // the model can show the link.
    n->ZobrazTipy();
    const QModelIndex i = n->Model()->index(1, S::DalsiKursy);
    EXPECT_EQ(i.data(TModelNabidky::RoleOdkaz).toString(), QStringLiteral("kkk"));
    EXPECT_EQ(i.data(Qt::DisplayRole).toString(), QStringLiteral("+"));
    // Here the row comes first and the column second, the reverse of cellLook. Grid row 2 is
    // Radek(1), the same match as the index above.
    n->Mrizka->onClickCell(2, S::DalsiKursy);
    EXPECT_EQ(n->PosledniOdkaz, QStringLiteral("kkk"));
}

TEST_F(NabidkaOknoTest, TheColourSettingsAndMenuSwitchesReachTheGrid)
{
    session().Colours.TDomaci = 0x008000;
    session().Colours.PozadiSpravnehoTipu = 0x80FF80;
    session().Colours.TxtSpravnehoTipu = 0x000080;
    TTipyNaVikend* n = okno();
    n->NastavObdobi(day(2006, 9, 1), day(2006, 9, 3), QStringLiteral("00:00"), QStringLiteral("24:00"));
    // The competition is English and so is the home team.
    db().exec(QStringLiteral("UPDATE NAROD SET Zkratka = 'ENG' WHERE Kod = 44"));
    db().exec(QStringLiteral("UPDATE Souteze SET Stat = 'ENG' WHERE [Kod souteze] = ?"), {season});
    db().exec(QStringLiteral("UPDATE TYMSESK SET Narodnost = 44 WHERE Kod = ?"), {home});
    const int z1 = match(day(2006, 9, 2)), z2 = match(day(2006, 9, 2));
    const char* sloupce = "Domaci, Hoste, Odehrano, GoluDOmaci, GoluH, KodDom, KodHos, Tip, Vyslo, JinaKancl, K1, Typ";
    radek(z1, {QStringLiteral("Domácí"), QStringLiteral("Hosté"), false, QVariant(), QVariant(), home, away,
               QStringLiteral("1"), QString(), true, 2.1, 1},
          sloupce);
    radek(z2, {QStringLiteral("Domácí"), QStringLiteral("Hosté"), true, 2, 0, home, away, QStringLiteral("1"),
               QStringLiteral("Ano"), false, 1.8, 1},
          sloupce);
    n->RaditPodle->setCurrentIndex(12);
    n->show();
    // Sets the three switches and reads the offer again, so that each check sees the grid as built
    // under exactly these switches.
    const auto pohled = [&](bool bDomaci, bool barvaTipy, bool zJine) {
        session().Settings.BDomaci = bDomaci;
        session().Settings.BarvaTipy = barvaTipy;
        n->CBKursyZJine->setChecked(zJine);
        n->ZobrazTipy();
    };
    // Everything is off first. This shows that the looks checked later come from the switches and
    // not from the rows themselves.
    pohled(false, false, false);
    ASSERT_EQ(n->Model()->rowCount(), 2);
    EXPECT_NE(n->Mrizka->cellLook(S::Domaci, 1).fontColor, zui::colorFromVcl(0x008000));
    EXPECT_NE(n->Mrizka->cellLook(19, 2).background, zui::colorFromVcl(0x80FF80));
    EXPECT_FALSE(n->Mrizka->cellLook(21, 1).font.italic());

    // The home team of the competition's country; the away team is not.
    pohled(true, true, true);
    EXPECT_EQ(n->Mrizka->cellLook(S::Domaci, 1).fontColor, zui::colorFromVcl(0x008000));
    EXPECT_NE(n->Mrizka->cellLook(S::Hoste, 1).fontColor, zui::colorFromVcl(0x008000));
    // A tip that came true.
    EXPECT_EQ(n->Mrizka->cellLook(19, 2).background, zui::colorFromVcl(0x80FF80));
    EXPECT_EQ(n->Mrizka->cellLook(19, 2).fontColor, zui::colorFromVcl(0x000080));
    EXPECT_TRUE(n->Mrizka->cellLook(19, 2).font.bold());
    // Odds of another bookmaker are italic on the row that took them only.
    EXPECT_TRUE(n->Mrizka->cellLook(21, 1).font.italic());
    EXPECT_FALSE(n->Mrizka->cellLook(21, 2).font.italic());
}

TEST_F(NabidkaOknoTest, TheFilterAndCompetitionListButtonsOpenTheirEditors)
{
    // The list editor (68) runs modally and is freed; the lists it saved are offered after it.
    RegisterFormFactory(68, [] {
        auto* f = new TForm;
        f->setObjectName(QStringLiteral("FiltrSouteze"));
        return f;
    });
    TTipyNaVikend* n = okno();
    ASSERT_TRUE(n->LMDButton3->isEnabled());
    ASSERT_TRUE(n->LMDButton4->isEnabled());
    EXPECT_EQ(n->LMDButton4->toolTip(), QStringLiteral("Filtr rozgrywki / zmiana spisu rozgrywek"));
    // The menu is filled once before counting, so the difference of one measured later is the new
    // list alone.
    n->NaplnMSouteze();
    const qsizetype predtim = n->MSouteze->actions().size();
    // The answer has to be prepared before the click, because the click returns only after the
    // modal window has closed. The function runs while that window is open and saves a list as the
    // real editor would; its result becomes the window's modal result.
    dialogy.expectModal([&](QWidget* w) {
        EXPECT_EQ(w, ExistingForm(68));
        QFile f(QDir(folder()).filePath(QStringLiteral("Anglie.sout")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Sport: Kopaná\r\n");
        return int(mrOk);
    });
    n->LMDButton4->click();
    dialogy.verify();
    EXPECT_EQ(ExistingForm(68), nullptr);
    EXPECT_TRUE(FormularNevytvoren(68));
    EXPECT_EQ(n->MSouteze->actions().size(), predtim + 1);
    // TearDown clears only the offer's and the filter editor's numbers, so this factory must be
    // removed here.
    RegisterFormFactory(68, {});

    // The filter editor is shown, moved back from beyond the screen's edge.
    QWidget* editor = EnsureForm(FiltrZapasuFormNumber);
    ASSERT_NE(editor, nullptr);
    editor->resize(300, 200);
    editor->move(-400, 100000);
    n->LMDButton3->click();
    EXPECT_TRUE(editor->isVisible());
    const QRect obr = editor->screen()->availableGeometry();
    // The start position lies outside to the left and far below, so both coordinates have to be
    // corrected. At least ten pixels must remain above the lower edge for the window to be
    // reachable.
    EXPECT_GE(editor->x(), obr.left());
    EXPECT_GE(editor->y(), obr.top());
    EXPECT_LE(editor->y(), obr.bottom() - 10);
    editor->hide();
}

TEST_F(NabidkaOknoTest, OpposingTipColumnsFollowTheFilterAndTheirMenuItem)
{
    TTipyNaVikend* n = okno();
    auto* editor = EnsureFormAs<TFiltrZapasuOkno>(FiltrZapasuFormNumber);
    ASSERT_NE(editor, nullptr);
    // Writes columns 13 to 17 as one string, x for a shown column and - for a hidden one. "xxx-x"
    // thus means that only column 16 is hidden.
    const auto skryte = [&] {
        QString s;
        for (int c = 13; c <= 17; ++c)
            s += n->Mrizka->isColumnHidden(c) ? QLatin1Char('-') : QLatin1Char('x');
        return s;
    };
    editor->ActiveFilter().CBUkazProti = true;
    n->PouzitFiltr->setChecked(false);
    // setChecked does not emit the clicked signal, so the handler is called by hand. The first
    // round shows that the filter's own flag has no effect while the filter is not in use.
    n->PouzitFiltrClick();
    EXPECT_EQ(skryte(), QStringLiteral("-----"));
    n->PouzitFiltr->setChecked(true);
    n->PouzitFiltrClick();
    EXPECT_EQ(skryte(), QStringLiteral("xxx-x"));
    // The editor's own switch reaches the window through its section.
    editor->ActiveFilter().CBUkazProti = false;
    static_cast<TTipyNaVikendOkno*>(n)->UkazProti();
    EXPECT_EQ(skryte(), QStringLiteral("-----"));
    editor->ActiveFilter().CBUkazProti = true;
    n->ZkTipyProti->trigger();  // unchecked: the opposing tip itself goes
    EXPECT_EQ(skryte(), QStringLiteral("xxx--"));
}

TEST_F(NabidkaOknoTest, BalancesFollowTheShownRowsAndAnEmptyOfferShowsThePanel)
{
    TTipyNaVikend* n = otevri(day(2006, 9, 9), day(2006, 9, 10));
    n->CBAnalyzaVysledku->click();
    EXPECT_TRUE(n->VyhodnoceniVysledku->isVisible());
    // The counts of the balance are those of the shown played matches.
    int dom = 0, rem = 0, hos = 0;
    // Row 0 is the heading, so the count starts at 1. Each comparison adds 0 or 1, and an unplayed
    // match, whose V is 255, falls into none of the three sums.
    for (int r = 1; r < n->Model()->rowCount(); ++r) {
        const QString v = n->Model()->Radek(r).Texty[S::V];
        dom += v == QLatin1String("1");
        rem += v == QLatin1String("0");
        hos += v == QLatin1String("2");
    }
    EXPECT_EQ(n->Popisek(QStringLiteral("LVVDom"))->text(), QString::number(dom));
    EXPECT_EQ(n->Popisek(QStringLiteral("LVVRem"))->text(), QString::number(rem));
    EXPECT_EQ(n->Popisek(QStringLiteral("LVVHos"))->text(), QString::number(hos));

    // A week without matches.
    n->NastavObdobi(day(2007, 7, 1), day(2007, 7, 2), QStringLiteral("00:00"), QStringLiteral("24:00"));
    n->BFajfkaClick();
    EXPECT_EQ(n->Model()->rowCount(), 0);
    EXPECT_EQ(n->CelkemZapasu->text(), QStringLiteral("Celkem 0 zápasů"));
    EXPECT_FALSE(n->Mrizka->isVisible());
    EXPECT_TRUE(n->Zadek->isVisible());
    EXPECT_EQ(n->Zadek->text(), QStringLiteral("Wpisanym danym nieodpowiadają żadne spotkania"));
    EXPECT_EQ(n->Popisek(QStringLiteral("ProVys"))->text(), QStringLiteral("-"));
    EXPECT_EQ(n->Popisek(QStringLiteral("LVVDom"))->text(), QString());
}

TEST_F(NabidkaOknoTest, BadInputGivesItsMessageAndKeepsTheWindowUsable)
{
    // Garbled column widths: the design widths stay.
    QFile ini(folder() + QStringLiteral("/Zondal_Columns.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Offer]\n\x01\x02garbage=\xff\nCol3=abc\nCol5=123\n");
    ini.close();
    // The folder is set and the file written before the window is made, so that it finds these
    // widths. A bad entry spoils only itself: Col3 is not a number and its column keeps 160, while
    // Col5 is still taken as 123.
    session().Folders.Data = folder();
    TTipyNaVikend* n = okno();
    n->show();
    EXPECT_EQ(n->Mrizka->colWidth(S::Domaci), 160);
    EXPECT_EQ(n->Mrizka->colWidth(S::Hoste), 123);

    // A competition list that cannot be read names itself; the caption is a bare name.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("zly.sout")));
    dialogy.expectMessage(QStringLiteral("zly.sout"));
    n->SoutezeClick(QStringLiteral("../../zly"));
    EXPECT_EQ(n->BVyberSoutezi->text(), QStringLiteral("../../zly"));

    // A query the database rejects leaves an empty grid and the message, and the decimal
    // separator as it was.
    db().exec(QStringLiteral("ALTER TABLE TipVse DROP COLUMN PoslZap"));
    dialogy.expectMessage(QStringLiteral("Nie udało się pokazać spotkań oferty."));
    const QChar oddelovac = ztext::decimalSeparator();
    n->ZobrazTipy();
    EXPECT_EQ(ztext::decimalSeparator(), oddelovac);
    EXPECT_EQ(n->Model()->rowCount(), 0);
    EXPECT_TRUE(n->Zadek->isVisible());
}

TEST_F(NabidkaOknoTest, AWeekWithHeadingAndFlagsAt1280x800)
{
    TTipyNaVikend* n = otevri(day(2006, 9, 9), day(2006, 9, 17));
    n->resize(1280, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(n->size(), QSize(1280, 800));

    ASSERT_GE(n->Model()->rowCount(), 20);
    // One picture serves both flag checks, so they look at the same state of the window.
    const QImage obraz = n->grab().toImage();
    obraz.save(TestPicture(QStringLiteral("nabidka.png")));
    // The heading row carries the flag's red cross at its left.
    const QRect r = n->Mrizka->visualRect(n->Model()->index(0, 0));
    // Counts the clearly red pixels of the heading row from od up to, but not including, po. The
    // limits leave room for shades that scaling the flag produces, while white and grey fail on
    // green and blue. Points are moved from the grid's viewport to the window, because the picture
    // is of the whole window.
    auto cervena = [&](int od, int po) {
        int k = 0;
        for (int x = od; x < po; ++x)
            for (int y = r.top(); y <= r.bottom(); ++y) {
                const QColor c = obraz.pixelColor(n->Mrizka->viewport()->mapTo(n, QPoint(x, y)));
                k += c.red() > 180 && c.green() < 80 && c.blue() < 80;
            }
        return k;
    };
    EXPECT_GT(cervena(10, 45), 5);
    // The heading spans every column: the second flag stands at its right end.
    const int w = std::min(r.right(), n->Mrizka->viewport()->width());
    EXPECT_GT(r.width(), 800);
    EXPECT_GT(cervena(w - 30, w), 5);
}

}  // namespace

namespace {

TEST_F(NabidkaOknoTest, TheToolWindowsShowTheirLabels)
{
    TTipyNaVikend* n = otevri(day(2006, 9, 9), day(2006, 9, 17));
    n->UkazVyhodnoceni->click();
    n->CBAnalyzaVysledku->click();
    ASSERT_TRUE(n->VyhodnoceniTipu->isVisible());
    ASSERT_TRUE(n->VyhodnoceniVysledku->isVisible());
    EXPECT_TRUE(session().Settings.UkazVyhodnoceni);
    QCoreApplication::processEvents();
    n->VyhodnoceniTipu->grab().save(TestPicture(QStringLiteral("nabidka_typy.png")));
    n->VyhodnoceniVysledku->grab().save(TestPicture(QStringLiteral("nabidka_wyniki.png")));
    // The program's block: no tip setting gives no tips, so its counters read 0 and "-".
    EXPECT_EQ(n->Popisek(QStringLiteral("Vyslo"))->text(), QStringLiteral("0"));
    EXPECT_EQ(n->Popisek(QStringLiteral("P1"))->text(), QStringLiteral("-"));
    EXPECT_FALSE(n->Popisek(QStringLiteral("LVVDomP"))->text().isEmpty());
    // The favourite limit recomputes the balances.
    const QString pred = n->Popisek(QStringLiteral("LFVV"))->text();
    n->KFavorit->setValue(3.0);
    // A higher limit can only let more favourites in, so the count may grow or stay but not fall.
    // The exact number is left open because it depends on the season's odds.
    EXPECT_GE(n->Popisek(QStringLiteral("LFVV"))->text().toInt(), pred.toInt());

    // "Gospod.:" down shows only the home wins.
    const int domaci = n->Popisek(QStringLiteral("LVVDom"))->text().toInt();
    n->VyhodnoceniVysledku->findChild<QToolButton*>(QStringLiteral("JenDomaci"))->click();
    EXPECT_EQ(n->SpoctiZapasy(), domaci);
    EXPECT_EQ(n->Popisek(QStringLiteral("LVVRem"))->text(), QStringLiteral("0"));
    n->VyhodnoceniVysledku->findChild<QToolButton*>(QStringLiteral("JenDomaci"))->click();
    // A second click releases the button and brings back both rounds, 2 x 10 matches.
    EXPECT_EQ(n->SpoctiZapasy(), 20);

    n->VsechnySouteze->setChecked(false);
    n->Nemenit = false;
    n->Inicializuj();
    EXPECT_EQ(n->CBSport->currentText(), QStringLiteral("- Všechny -"));
    QCoreApplication::processEvents();
    n->VyberSoutezi_->grab().save(TestPicture(QStringLiteral("nabidka_souteze.png")));
    EXPECT_EQ(n->VyberSoutezi_->Caption(), QStringLiteral("Wybór rozgrywek"));
    // Leaves the choice window without confirming, and it must close in this way too.
    n->BitBtn3Click();
    EXPECT_FALSE(n->VyberSoutezi_->isVisible());
}

}  // namespace
