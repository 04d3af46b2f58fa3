/*
 * Prepares the database for the referee tests and gives them short helpers that insert rows and
 * read results back. SetUp goes from sport to season to league and teams, because each step needs
 * a code from an earlier one. Tests pick teams by their index in tymy, add people and officials
 * with the helpers, and read the computed TABROZ rows through tabroz.
 */
#pragma once
// A football season with four teams, its referees, delegates, officials of matches and cards:
// the referees table and the referee windows are tested over it.
#include "support/TestData.h"

#include "store/DataVse.h"
#include "store/Session.h"

#include <vector>

class RozhodciData : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        data->ConnectLookupHandlers();
        fotbal = addSport(QStringLiteral("Kopaná"));
        db().exec(QStringLiteral("UPDATE SPORTY SET Rozhodci = 1 WHERE Kod = ?"), {fotbal});
        sezona = addSeason(fotbal, QStringLiteral("Liga 2023"), 2023);
        liga = league(sezona);
        aktualni = sezona;
        for (const char* t : {"Praha", "Brno", "Ostrava", "Plzeň"})
            tymy.push_back(addTeam(QString::fromUtf8(t), sezona));
    }
    void TearDown() override
    {
        // A test may switch the session to an as-of date; it is switched off here so that the
        // setting does not outlast the test.
        session().AsOfDateMode = false;
        session().AsOfDate = 0;
        DataTest::TearDown();
    }

    int league(int season)
    {
        return db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {season}).toInt();
    }
    // The aktivni argument is a QVariant and not a bool, so a test can store NULL as well. The
    // given kod is returned, which lets a call stand where a referee code is needed.
    int referee(int kod, const char* prijmeni, const char* jmeno, int liga_, QVariant aktivni = true,
                bool jenHlavni = false, bool jenAsistent = false)
    {
        put(db(), "ROZHODCI", {{"Kod", kod}, {"Prijmeni", QString::fromUtf8(prijmeni)},
                               {"Jmeno", QString::fromUtf8(jmeno)}, {"Liga", liga_}, {"Aktivni", aktivni},
                               {"JenHlavni", jenHlavni}, {"JenAsistent", jenAsistent}});
        return kod;
    }
    // Here the code is not chosen by the test: it is the ID_Delegata of the inserted row.
    int delegate(const char* prijmeni, const char* jmeno, int liga_, bool aktivni = true)
    {
        return put(db(), "Delegati", {{"Prijmeni", QString::fromUtf8(prijmeni)}, {"Jmeno", QString::fromUtf8(jmeno)},
                                      {"Liga", liga_}, {"Aktivni", aktivni}}, "ID_Delegata");
    }
    // An empty referee post is -1, a missing delegate is 0, and an invalid znamka leaves the mark
    // NULL.
    void officials(int zapas, int hlavni, int prvni = -1, int druhy = -1, QVariant znamka = {}, int delegat = 0,
                   int hlavni2 = -1)
    {
        put(db(), "RIZENO", {{"Zapas", zapas}, {"Hlavni", hlavni}, {"Prvni", prvni}, {"Druhy", druhy},
                             {"Znamka", znamka}, {"Delegat", delegat}, {"Hlavni2", hlavni2}});
    }
    void cards(int zapas, int tym, int karty)
    {
        put(db(), "SESTAVY", {{"Zapas", zapas}, {"Tym", tym}, {"Hrac", 1}, {"Karty", QByteArray(1, char(karty))}});
    }
    // TABROZ row of a person: field -> value (null as an invalid QVariant).
    QVariant tabroz(const QString& jmeno, const char* pole)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the
        // person's name is bound.
        return db().scalar(QStringLiteral("SELECT %1 FROM TABROZ WHERE Rozhodci = ?").arg(QLatin1String(pole)), {jmeno});
    }
    int fotbal = 0, sezona = 0, liga = 0, aktualni = 0;
    std::vector<int> tymy;
};
