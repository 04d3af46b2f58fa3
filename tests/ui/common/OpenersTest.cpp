/*
 * Checks the functions that open or prepare secondary windows: team notes, match entry, links,
 * map, odds, league table and bracket. Fakes are registered under the windows' form numbers, an
 * opener creates them through the registry, and the tests read back what it stored in them. The
 * league table is the exception, as it is reached through the global PoradiTymuOkno. Registry,
 * creation marks and that global are shared by the whole program, so the fixture clears them
 * before and after a test.
 */
#include "ui/FormRegistry.h"
#include "ui/common/Interv.h"
#include "ui/common/Openers.h"
#include "platform/db/Table.h"
#include "ui/matches/MatchWindows.h"
#include "ui/odds/OddsWindows.h"
#include "ui/standings/StandingsWindows.h"
#include "ui/teams/TeamWindows.h"
#include "ui/tennis/TennisWindows.h"
#include "support/TestData.h"
#include "store/Session.h"

#include <QList>
#include <QWidget>

namespace {

// Keeps the team it was sent to, so a test can see that the opener passed the code on.
struct FakeNotes : QWidget, TPoznamkyKTymuOkno {
    int tym = 0;
    void PrejdiNaTym(int KodTymu) override { tym = KodTymu; }
};

struct FakeVyber : QWidget, TVyberZapasuOkno {
    // A real TInterval, so the dates an opener sets go through the same clamping as in the
    // program. Its parent, the fake window, deletes it.
    TInterval* interval = new TInterval(this);
    int applied = 0;
    TInterval* OmezeniDatumem() override { return interval; }
    void Aplikuj() override { ++applied; }
};

// Presets the restriction window with the season's bounds, as the table does.
struct FakePoradi : QWidget, TPoradiTymuOkno {
    QList<int> marked;
    int cleared = 0;
    double od = 0, doKdy = 0;
    void UkazOmezZapasy(bool Ukazat) override
    {
        // The opener has to ask for the restriction window without showing it.
        EXPECT_FALSE(Ukazat);
        // Creates the window on first use through its factory, or gives null without one. The
        // limits have to be in the interval before the opener sets a date, or there would be
        // nothing to clamp to.
        if (auto* v = EnsureFormAs<FakeVyber>(VyberZapasuFormNumber)) {
            v->interval->setMinimum(od);
            v->interval->setMaximum(doKdy);
        }
    }
    void OdOznac() override
    {
        // Counting the calls apart from the marks shows that old marks were removed before new
        // ones were added.
        ++cleared;
        marked.clear();
    }
    void OznacTym(int KodTymu) override { marked.append(KodTymu); }
    void VypniOmezeniDatumu() override {}
    void FormActivate() override {}
    void Show() override { show(); }
};

struct FakePavouk : QWidget, TPavoukOkno {};

// Form numbers whose windows are wiped around each test. The league table is missing here because
// it is held by PoradiTymuOkno and deleted in TearDown.
constexpr int Numbers[] = {PoznamkyKTymuFormNumber, FormZadaniZapFormNumber, OdkazyIntFormNumber,
                           MapaFormNumber, ViceKursuFormNumber, VyberZapasuFormNumber, PavoukFormNumber};

}  // namespace

class OpenersTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        clearWindows();
    }
    // The windows go first, while the base fixture's data still exists; the global is reset so
    // that the next test does not see a deleted table.
    void TearDown() override
    {
        clearWindows();
        delete PoradiTymuOkno;
        PoradiTymuOkno = nullptr;
        DataTest::TearDown();
    }
    static void clearWindows()
    {
        for (int n : Numbers) {
            // The factory is emptied before the window is deleted, so nothing can make a new one
            // in between. Deleting is harmless when ExistingForm returns null.
            RegisterFormFactory(n, {});
            delete ExistingForm(n);
            OdznacFormular(n);
        }
    }
    // Registers a factory of fakes of type W for number n; counts the windows made.
    template <class W>
    void registerFake(int n)
    {
        // The factory holds the fixture's address for its counter, so it must not outlive the
        // test; clearWindows in TearDown replaces it.
        RegisterFormFactory(n, [this] {
            ++made;
            return new W;
        });
    }
    // Adds a team with the given notes and returns its Kod, the code TeamHasNotes is asked about.
    int setNotes(const QString& notes)
    {
        return put(db(), "TYMSESK", {{"TYM", QStringLiteral("Sparta")}, {"Seskupeni", 1}, {"Poznamky", notes}},
                   "Kod");
    }
    // Overwrites fields of an existing season: the row is found by its code, switched to editing,
    // filled and posted. ASSERT_TRUE leaves this helper alone on failure, not the calling test.
    void setSeason(int code, std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        zdb::Table t(&db(), QStringLiteral("Souteze"));
        t.open();
        ASSERT_TRUE(t.findKey({code}));
        t.edit();
        for (const auto& [name, value] : values)
            t.field(QString::fromLatin1(name)).setValue(value);
        t.post();
    }
    // Puts a fake table into the global and registers the restriction window without creating it;
    // that happens when the table's UkazOmezZapasy is called. TearDown deletes the table.
    FakePoradi* leagueTable()
    {
        auto* p = new FakePoradi;
        p->od = day(2024, 8, 1);
        p->doKdy = day(2025, 5, 31);
        PoradiTymuOkno = p;
        registerFake<FakeVyber>(VyberZapasuFormNumber);
        return p;
    }

    int made = 0;
};

TEST_F(OpenersTest, TeamNotesOpenOnlyForARealTeam)
{
    registerFake<FakeNotes>(PoznamkyKTymuFormNumber);
    // Zero and negative codes are no teams, so not even a hidden window may be made for them.
    ShowTeamNotes(0);
    ShowTeamNotes(-3);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(FormularVytvoren(PoznamkyKTymuFormNumber));
    ShowTeamNotes(17);
    auto* w = ExistingFormAs<FakeNotes>(PoznamkyKTymuFormNumber);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->tym, 17);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(FormularVytvoren(PoznamkyKTymuFormNumber));
}

// The limit lies between six and seven: "123456" does not count as notes, "1234567" does.
TEST_F(OpenersTest, TeamHasNotesAboveSixBytes)
{
    registerFake<FakeNotes>(PoznamkyKTymuFormNumber);
    const int six = setNotes(QStringLiteral("123456"));
    const int seven = setNotes(QStringLiteral("1234567"));
    const int czech = setNotes(QStringLiteral("Žďárský"));   // seven characters, one byte each in the file
    EXPECT_FALSE(TeamHasNotes(six));
    EXPECT_TRUE(TeamHasNotes(seven));
    EXPECT_TRUE(TeamHasNotes(czech));
    // Asking about notes also creates the notes window, but leaves it hidden.
    EXPECT_TRUE(FormularVytvoren(PoznamkyKTymuFormNumber));
    EXPECT_FALSE(ExistingForm(PoznamkyKTymuFormNumber)->isVisible());
    // A code not in the register, after a team with notes was found.
    EXPECT_FALSE(TeamHasNotes(seven + 1000));
    EXPECT_FALSE(TeamHasNotes(0));
    // Without the notes window the answer still comes from the register.
    clearWindows();
    EXPECT_TRUE(TeamHasNotes(seven));
}

TEST_F(OpenersTest, MatchEntryAndLinksAreMadeUnshownOnce)
{
    EXPECT_EQ(EnsureMatchEntryForm(), nullptr);   // no factory: nothing, no mark
    EXPECT_FALSE(FormularVytvoren(FormZadaniZapFormNumber));
    // Registering after the failed call shows that a missing factory is not remembered: the next
    // call succeeds.
    registerFake<QWidget>(FormZadaniZapFormNumber);
    registerFake<QWidget>(OdkazyIntFormNumber);
    QWidget* zapas = EnsureMatchEntryForm();
    QWidget* odkazy = EnsureLinksWindow();
    ASSERT_NE(zapas, nullptr);
    ASSERT_NE(odkazy, nullptr);
    EXPECT_FALSE(zapas->isVisible());
    EXPECT_FALSE(odkazy->isVisible());
    EXPECT_TRUE(FormularVytvoren(FormZadaniZapFormNumber));
    EXPECT_TRUE(FormularVytvoren(OdkazyIntFormNumber));
    // A second call returns the same window, which is why the counter stays at two for the two
    // kinds.
    EXPECT_EQ(EnsureMatchEntryForm(), zapas);
    EXPECT_EQ(made, 2);
}

TEST_F(OpenersTest, MapAndOddsWindowsAreMadeOnDemand)
{
    struct FakeOdds : QWidget, TViceKursuOkno {
        void VypisSestavu() override {}
    };
    // Without a factory the result is null; once one is registered, the first call makes the
    // window and the second returns the same pointer.
    EXPECT_EQ(EnsureOddsFormCreated(), nullptr);
    registerFake<QWidget>(MapaFormNumber);
    registerFake<FakeOdds>(ViceKursuFormNumber);
    EXPECT_NE(EnsureMapFormCreated(), nullptr);
    TViceKursuOkno* odds = EnsureOddsFormCreated();
    ASSERT_NE(odds, nullptr);
    EXPECT_EQ(EnsureOddsFormCreated(), odds);
    EXPECT_TRUE(FormularVytvoren(MapaFormNumber));
    EXPECT_TRUE(FormularVytvoren(ViceKursuFormNumber));
    EXPECT_EQ(made, 2);
}

// With TabulkaPred set, the table ends on the day before the match, so that day's results stay out
// of it.
TEST_F(OpenersTest, LeagueTableBeforeTheMatchWithBothTeamsMarked)
{
    const int season = addSeason(1, QStringLiteral("Liga"));
    FakePoradi* poradi = leagueTable();
    Ses().Settings.TabulkaPred = true;

    // The match is on 3.3.2025 with a time of 0.8. The time is cut off and one day taken away,
    // which gives a to-date of 2.3.2025; the from-date stays on the season's first day.
    ShowCompetitionTable(season, 11, 12, day(2025, 3, 3) + 0.8);
    auto* vyber = ExistingFormAs<FakeVyber>(VyberZapasuFormNumber);
    ASSERT_NE(vyber, nullptr);
    EXPECT_EQ(poradi->ZobrazenaSoutez, season);
    EXPECT_EQ(poradi->Odkud, 1);
    EXPECT_EQ(poradi->TedZnovuOdkud, 1);
    EXPECT_TRUE(poradi->isVisible());
    EXPECT_TRUE(vyber->interval->Omez());
    EXPECT_EQ(vyber->interval->DoKdy(), day(2025, 3, 2));
    EXPECT_EQ(vyber->interval->OdKdy(), day(2024, 8, 1));
    EXPECT_EQ(vyber->applied, 1);
    EXPECT_EQ(poradi->cleared, 1);
    EXPECT_EQ(poradi->marked, (QList<int>{11, 12}));

    // A team code of 0 is skipped, and the marks of the call before are gone, so 12 stands alone.
    ShowCompetitionTable(season, 0, 12, day(2025, 3, 3));
    EXPECT_EQ(poradi->marked, QList<int>{12});

    // With the setting off the restriction is lifted and the to-date reads as the season's end
    // again. The restriction window is still applied, for the third time.
    Ses().Settings.TabulkaPred = false;
    ShowCompetitionTable(season, 11, 0, day(2025, 3, 3));
    EXPECT_FALSE(vyber->interval->Omez());
    EXPECT_EQ(vyber->interval->DoKdy(), day(2025, 5, 31));
    EXPECT_EQ(poradi->marked, QList<int>{11});
    EXPECT_EQ(vyber->applied, 3);
}

// JenPlayOff sends the call to the bracket in place of the table, and a date of 1990, long before
// the season, makes no difference.
TEST_F(OpenersTest, KnockOutSeasonFillsTheBracketWhateverTheDate)
{
    const int season = addSeason(1, QStringLiteral("Pohár"), 2024);
    // The values differ from one another where they can, so a field copied into the wrong member
    // of the bracket window would show up.
    setSeason(season, {{"JenPlayOff", true}, {"Dotace", 500}, {"DelkaSouteze", 2}, {"ZapsanPavouk", true},
                       {"ZmenaVeSportu", true}, {"MaxDatum", day(2025, 6, 1)}, {"Prostredi", false}});
    FakePoradi* poradi = leagueTable();
    registerFake<FakePavouk>(PavoukFormNumber);
    Ses().Settings.TabulkaPred = true;

    ShowCompetitionTable(season, 11, 12, day(1990, 1, 1));
    auto* pavouk = ExistingFormAs<FakePavouk>(PavoukFormNumber);
    ASSERT_NE(pavouk, nullptr);
    EXPECT_TRUE(pavouk->isVisible());
    EXPECT_EQ(pavouk->PKodSouteze, season);
    EXPECT_GT(pavouk->PKodLigy, 0);
    EXPECT_EQ(pavouk->PNazevSouteze, QStringLiteral("Pohár"));
    EXPECT_EQ(pavouk->PSport, 1);
    EXPECT_FALSE(pavouk->PProstredi);
    EXPECT_EQ(pavouk->PDotace, 500);
    EXPECT_EQ(pavouk->PDelkaSouteze, 2);
    EXPECT_TRUE(pavouk->PZapsanPavouk);
    EXPECT_TRUE(pavouk->PZmenaVeSportu);
    EXPECT_EQ(pavouk->PMaxDatum, day(2025, 6, 1));
    EXPECT_FALSE(pavouk->JeduZUvodniho);
    EXPECT_TRUE(pavouk->Predelat);
    // The league table is left alone.
    EXPECT_EQ(poradi->ZobrazenaSoutez, 0);
    EXPECT_FALSE(poradi->isVisible());
}

TEST_F(OpenersTest, WindowsWithoutFactoriesAndUnknownSeasonsDoNothing)
{
    const int season = addSeason(1, QStringLiteral("Liga"));
    // Here PoradiTymuOkno is null and no factory is registered; the call has to return without
    // leaving a creation mark.
    ShowCompetitionTable(season, 1, 2, day(2025, 3, 3));   // no table, no restriction window
    setSeason(season, {{"JenPlayOff", true}});
    ShowCompetitionTable(season, 1, 2, day(2025, 3, 3));   // no bracket window
    for (int n : Numbers)
        EXPECT_FALSE(FormularVytvoren(n)) << n;

    // Now the table exists, so the unknown season code is the one reason left for doing nothing.
    FakePoradi* poradi = leagueTable();
    ShowCompetitionTable(season + 100, 1, 2, day(2025, 3, 3));
    EXPECT_EQ(poradi->ZobrazenaSoutez, 0);
    EmptyHook();
    EmptyOddsHook();
}
