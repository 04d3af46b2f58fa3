/*
 * Checks the series of table places a team held during a season, as used for a chart. Table
 * snapshots are written as a header with its rows, and the function has to turn them into points
 * in date order with a label by round or by date.
 */
#include "domain/competitions/GrafPoradi.h"
#include "domain/competitions/SeasonFixture.h"

#include "platform/db/Database.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

class PoradiVSezone : public SeasonFixture {
protected:
    // The header goes first, because its new key ties the TabDat rows to it.
    void snapshot(int season, int round, double date, std::initializer_list<std::pair<int, int>> places)
    {
        const int kod = put(db(), "SeznTab", {{"KodSouteze", season}, {"Datum", date}, {"Kolo", round}}, "Kod");
        for (auto [team, place] : places)
            db().exec(QStringLiteral("INSERT INTO TabDat (Kod, KodTymu, Poradi) VALUES (?, ?, ?)"), {kod, team, place});
    }
};

// Snapshots come by date whatever order they were stored in; another team's rows stay out.
TEST_F(PoradiVSezone, OnePointPerSnapshotOfTheTeam)
{
    const int season = addSeason(fotbal, QStringLiteral("Liga"));
    const int a = addTeam(QStringLiteral("A"), season), b = addTeam(QStringLiteral("B"), season);
    addTeam(QStringLiteral("C"), season);
    snapshot(season, 7, day(2020, 9, 15), {{a, 1}, {b, 3}});
    snapshot(season, 5, day(2020, 9, 1), {{a, 3}, {b, 1}});
    // Has no row for team a, so a gets two points from three snapshots.
    snapshot(season, 6, day(2020, 9, 8), {{b, 2}});
    const TPoradiVSezone p = PoradiTymuVSezone(session(), season, a);
    // Counts the teams of the season, including C, which is in no snapshot.
    EXPECT_EQ(p.Tymu, 3);
    ASSERT_EQ(p.Body.size(), 2);
    EXPECT_EQ(p.Body[0].Poradi, 3);
    EXPECT_EQ(p.Body[1].Poradi, 1);
    EXPECT_EQ(p.Body[0].Popis(true), QStringLiteral("5.k."));
    EXPECT_EQ(p.Body[1].Popis(true), QStringLiteral("7.k."));
    // Built with the default locale too, so the check holds under whatever regional settings the
    // test runs.
    EXPECT_EQ(p.Body[1].Popis(false), QLocale().toString(QDate(2020, 9, 15), QLocale::ShortFormat));
    EXPECT_TRUE(PoradiTymuVSezone(session(), addSeason(fotbal, QStringLiteral("Prázdná")), a).Body.isEmpty());
}

}  // namespace
