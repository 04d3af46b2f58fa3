// Writes of matches, users' tips, tickets and odds are announced through the Session's Changes,
// whoever wrote them: once per kind, after the writer's transaction committed and no long
// operation runs; derived data stored under a Quiet guard is not announced.
#include "store/Changes.h"
#include "store/DataVse.h"
#include "store/SeznZapa.h"
#include "store/Session.h"
#include "store/WriteAnnouncer.h"
#include "support/TestData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Counts the signals of the session's Changes while tests write through the database, and turns
// the event loop by hand to decide when an announcement may come. A write leaves it pending;
// processEvents delivers it unless a transaction is open or Announcer.Busy returns true. The
// counters start at zero because the set-up's writes are delivered before the signals are
// connected. A test that reuses them calls clearCounts between its steps, or else expects running
// totals.
class WriteAnnouncerTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Kopaná"));
        season = addSeason(sport, QStringLiteral("Liga 2024"), 2024);
        a = addTeam(QStringLiteral("Alfa"), season);
        b = addTeam(QStringLiteral("Beta"), season);
        QCoreApplication::processEvents();  // the set-up's own writes are announced now
        Changes& z = session().Changed;
        links = {QObject::connect(&z, &Changes::matchesChanged, [this] { ++matches; }),
                 QObject::connect(&z, &Changes::tipsChanged, [this] { ++tips; }),
                 QObject::connect(&z, &Changes::ticketsChanged, [this] { ++tickets; }),
                 QObject::connect(&z, &Changes::oddsChanged, [this] { ++odds; })};
    }
    void TearDown() override
    {
        // A test's Busy refers to a local variable that no longer exists at this point, so it must
        // go before anything else can call it.
        session().Announcer.Busy = nullptr;
        // The lambdas hold this fixture's address, so they are cut off before the base class tears
        // down and the fixture is destroyed.
        for (const QMetaObject::Connection& c : links)
            QObject::disconnect(c);
        DataTest::TearDown();
    }

    // How many times each kind was announced: matches, tips, tickets, odds.
    QString announced() const { return QStringLiteral("%1 %2 %3 %4").arg(matches).arg(tips).arg(tickets).arg(odds); }
    void clearCounts() { matches = tips = tickets = odds = 0; }

    int sport = 0, season = 0, a = 0, b = 0;
    int matches = 0, tips = 0, tickets = 0, odds = 0;
    std::vector<QMetaObject::Connection> links;
};

}  // namespace

TEST_F(WriteAnnouncerTest, EachKindIsAnnouncedOnceFromTheEventLoop)
{
    struct Case {
        const char* what;
        std::function<void()> write;
        const char* announced;
    };
    const Case cases[] = {
        {"a match", [&] { addMatch(season, a, b, day(2024, 8, 3), 2, 1); }, "1 0 0 0"},
        {"many matches and odds in one go", [&] {
             for (int i = 0; i < 5; ++i)
                 addMatch(season, a, b, day(2024, 8, 10 + i));
             put(db(), "Kursy", {{"Kancelar", 1}, {"1", 1.5}});
         }, "1 0 0 1"},
        {"a user's tip", [&] { put(db(), "UserT", {{"Zapas", 1}, {"Tip", QStringLiteral("1")}}); }, "0 1 0 0"},
        {"a ticket", [&] { put(data->DBTikety, "Tikety", {{"Kancelar", 1}}); }, "0 0 1 0"},
        {"a season's summary", [&] {
             db().exec(QStringLiteral("UPDATE Souteze SET VsechnyOdehrany = 1 WHERE \"Kod souteze\" = ?"), {season});
         }, "0 0 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearCounts();
        c.write();
        // Nothing may be signalled from inside the write call; a receiver would otherwise run in
        // the middle of the writer's work.
        EXPECT_EQ(announced(), QStringLiteral("0 0 0 0")) << "announced before the writer is done";
        QCoreApplication::processEvents();
        EXPECT_EQ(announced(), QString::fromLatin1(c.announced));
    }
}

TEST_F(WriteAnnouncerTest, ATransactionIsAnnouncedWhenCommittedAndARollbackNever)
{
    {
        zdb::Transaction tx(db());
        addMatch(season, a, b, day(2024, 8, 3), 2, 1);
        QCoreApplication::processEvents();  // a long operation keeping the window alive
        EXPECT_EQ(matches, 0);
        tx.commit();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(matches, 1);

    clearCounts();
    {
        // Leaves the scope without commit, so the destructor rolls the match back and its pending
        // announcement has to vanish with it.
        zdb::Transaction tx(db());
        addMatch(season, a, b, day(2024, 8, 4), 0, 0);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(announced(), QStringLiteral("0 0 0 0"));
}

TEST_F(WriteAnnouncerTest, AnnouncedMatchesAreReadAnewFromTheDatabase)
{
    addMatch(season, a, b, day(2024, 8, 3), 2, 1);
    QCoreApplication::processEvents();
    TBufZapasy buf(session());
    TBufZapasy* byl = session().Matches;
    // The announcement empties the buffer registered in the session, so the local one takes that
    // place until byl is put back at the end.
    session().Matches = &buf;
    buf.NactiZapasy(season);
    ASSERT_EQ(buf.NactenoZapOd, 1);
    clearCounts();
    addMatch(season, b, a, day(2024, 8, 10), 0, 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(matches, 1);
    // The next reader finds the buffer empty and loads both matches.
    EXPECT_NE(buf.NactenyZapasyZeSouteze, season);
    buf.NactiZapasy(season);
    EXPECT_EQ(buf.NactenoZapOd, 2);
    // A buffer loaded after the writes, before they are announced, is kept.
    addMatch(season, a, b, day(2024, 8, 17), 1, 1);
    // The third match is not announced yet, so the buffer still holds two; emptying it by hand
    // forces a fresh load that already includes it.
    buf.ZrusZapasy();
    buf.NactiZapasy(season);
    QCoreApplication::processEvents();
    EXPECT_EQ(matches, 2);
    EXPECT_EQ(buf.NactenyZapasyZeSouteze, season);
    EXPECT_EQ(buf.NactenoZapOd, 3);
    session().Matches = byl;
}

TEST_F(WriteAnnouncerTest, QuietWritesAreNotAnnouncedButEarlierOnesStay)
{
    addMatch(season, a, b, day(2024, 8, 3), 2, 1);  // committed before the guard
    {
        // The guard silences only what is written during its life: the odds are dropped, while the
        // match waiting from before is still announced.
        WriteAnnouncer::Quiet tiche(session().Announcer);
        put(db(), "Kursy", {{"Kancelar", 1}, {"1", 1.5}});
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(announced(), QStringLiteral("1 0 0 0"));
}

TEST_F(WriteAnnouncerTest, ALongOperationHoldsTheAnnouncementBack)
{
    bool busy = true;
    session().Announcer.Busy = [&busy] { return busy; };
    addMatch(season, a, b, day(2024, 8, 3), 2, 1);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300)
        QCoreApplication::processEvents();
    EXPECT_EQ(matches, 0);
    // No write follows, so the announcer has to notice by itself that the operation ended. The
    // loop stops at the signal, and 5 seconds is merely the limit for a failing run.
    busy = false;
    t.restart();
    while (matches == 0 && t.elapsed() < 5000)
        QCoreApplication::processEvents();
    EXPECT_EQ(matches, 1);
}
