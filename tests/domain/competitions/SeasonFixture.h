/*
 * Prepares the ground for tests of seasons and their teams: an ordinary sport, a seeded one, and
 * short helpers that write or read single values. The sports are created in SetUp, after the base
 * class has opened the data, so a derived SetUp has to call this one first.
 */
#pragma once
// Seasons, groupings and teams for the competition structure tests.
#include "support/TestData.h"

#include "platform/db/Table.h"

class SeasonFixture : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        data->ConnectLookupHandlers();
        fotbal = addSport(QStringLiteral("Kopaná zkušební"));
        tenis = addSport(QStringLiteral("Turnajový zkušební"));
        // This flag makes the sport a seeded one, whose seasons list their teams as a bracket.
        db().exec(QStringLiteral("UPDATE SPORTY SET NasazujeSe = 1 WHERE Kod = ?"), {tenis});
    }

    int addGrouping(const QString& name, int sport)
    {
        return put(db(), "SESKUPEN", {{"Nazev", name}, {"KSport", sport}}, "Kod seskupeni");
    }
    int addMember(const QString& name, int grouping, bool aktivni = true)
    {
        return put(db(), "TYMSESK", {{"TYM", name}, {"Seskupeni", grouping}, {"Aktivni", aktivni}}, "Kod");
    }
    // A column name cannot be bound as a parameter, so it is put into the statement text and must
    // be a real column of Souteze; the value is bound.
    void setSeason(int season, const char* field, const QVariant& value)
    {
        db().exec(QStringLiteral("UPDATE Souteze SET \"%1\" = ? WHERE \"Kod souteze\" = ?").arg(QLatin1String(field)),
                  {value, season});
    }
    QVariant seasonValue(int season, const char* field)
    {
        return db().scalar(QStringLiteral("SELECT \"%1\" FROM Souteze WHERE \"Kod souteze\" = ?").arg(QLatin1String(field)),
                           {season});
    }
    int teamLine(int season, int team)
    {
        return db().scalar(QStringLiteral("SELECT VychSilaV FROM Tymy WHERE Soutez = ? AND KodTymu = ?"), {season, team}).toInt();
    }

    int fotbal = 0, tenis = 0;
};
