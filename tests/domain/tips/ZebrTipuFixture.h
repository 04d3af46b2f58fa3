/*
 * Gives tests a league with two teams and a clock stopped at noon on 10 June 2024, the same day as
 * dnes. The base class is set up first because the season and teams are stored through it, and it
 * is torn down last. Tests then call web() to store a match together with its web tip counts and
 * get the match's key back.
 */
#pragma once
// Web tips of coming matches on a fixed day, for the most-tipped matches.
#include "domain/tips/zebrTipu.h"
#include "platform/text/Clock.h"
#include "store/DataVse.h"
#include "support/TestData.h"

#include <memory>

class ZebrTipuTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        clock_ = std::make_unique<ztext::FixedClock>(QDateTime(QDate(2024, 6, 10), QTime(12, 0)));
        dnes = day(2024, 6, 10);
        season = addSeason(301, QStringLiteral("Liga"));
        alfa = addTeam(QStringLiteral("Alfa"), season);
        beta = addTeam(QStringLiteral("Beta"), season);
    }
    void TearDown() override
    {
        clock_.reset();
        DataTest::TearDown();
    }
    int web(double datum, std::initializer_list<int> q, bool odehrano = false)
    {
        // A played match differs by its score, 1:0.
        const int z = odehrano ? addMatch(season, alfa, beta, datum, 1, 0) : addMatch(season, alfa, beta, datum);
        const int* p = q.begin();
        // Six counts are read without a check, in the order 1, 10, 0, 02, 2, 12; a shorter list
        // would be read past its end.
        put(db(), "TipyWeb", {{"S", season}, {"Z", z}, {"T", 1}, {"Kdy", datum + 0.5}, {"Q1", p[0]}, {"Q10", p[1]},
                              {"Q0", p[2]}, {"Q02", p[3]}, {"Q2", p[4]}, {"Q12", p[5]}});
        return z;
    }
    std::unique_ptr<ztext::FixedClock> clock_;
    double dnes = 0;
    int season = 0, alfa = 0, beta = 0;
};
