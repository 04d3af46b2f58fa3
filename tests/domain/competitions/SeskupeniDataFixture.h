#pragma once
// One players' grouping and its members, for the groupings editor's data tests with and
// without the editor.
#include "domain/competitions/SeasonFixture.h"

#include "platform/db/Table.h"

#include <memory>

namespace {

class SeskupeniData : public SeasonFixture {
protected:
    void SetUp() override
    {
        SeasonFixture::SetUp();
        sesk = addGrouping(QStringLiteral("Hráči"), tenis);
        db().exec(QStringLiteral("UPDATE SESKUPEN SET Hraci = 1 WHERE \"Kod seskupeni\" = ?"), {sesk});
    }
    void TearDown() override
    {
        t.reset();
        SeasonFixture::TearDown();
    }
    // The members of the grouping in list order (ISeskup: by name).
    zdb::Table& members()
    {
        t = std::make_unique<zdb::Table>(&db(), QStringLiteral("TYMSESK"));
        t->open();
        t->setIndexName(QStringLiteral("ISeskup"));
        t->setRange({sesk}, {sesk});
        return *t;
    }
    int member(const QString& name, int narodnost = 0, int derby = 0)
    {
        return put(db(), "TYMSESK",
                   {{"TYM", name}, {"Seskupeni", sesk}, {"Narodnost", narodnost}, {"Derby", derby}, {"Aktivni", true}},
                   "Kod");
    }
    int derby(int kod)
    {
        return db().scalar(QStringLiteral("SELECT Derby FROM TYMSESK WHERE Kod = ?"), {kod}).toInt();
    }
    // A season that started `daysAgo` days before `today`.
    void playedDaysAgo(int kod, double today, int daysAgo)
    {
        const int s = addSeason(tenis, QStringLiteral("Turnaj %1").arg(daysAgo));
        setSeason(s, "ZadatDatum", true);
        setSeason(s, "NeZapasy", false);
        setSeason(s, "MinDatum", today - daysAgo);
        put(db(), "Tymy", {{"Soutez", s}, {"KodTymu", kod}});
    }

    std::unique_ptr<zdb::Table> t;
    int sesk = 0;
};

}  // namespace
