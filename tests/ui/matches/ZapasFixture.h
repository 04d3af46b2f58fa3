/*
 * Gives each test one sport, one season and three teams written to the test database, then opens a
 * cursor on the seasons and one on the matches and puts the storing rules over the second. The
 * rules object works on the match cursor it was given, so the rules are released before the
 * cursor, both when reopening and in tear-down. Season settings are written to the table first and
 * then reloaded into the open cursor and the rules. The second class lends the session its own
 * teams buffer and hands the seasons cursor to a real entry window, which has to go before either
 * of them.
 */
#pragma once
// A season with teams, a seasons cursor standing on it and the match entry's cursor with its
// storing rules, for the match entry tests.
#include "domain/matches/JinyZapas.h"
#include "domain/matches/ZapasUkladani.h"
#include "store/UvodniGoly.h"
#include "support/DialogResponder.h"
#include "support/TestData.h"

#include "store/Seznamy.h"
#include "ui/matches/Zapas.h"
#include "platform/db/Table.h"
#include "store/Session.h"

#include <memory>

class ZapasFixture : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        Ses().Goals.clear();
        Ses().Goals.KodZapasu = 0;
        ClearDayMatchList(session());
        sport = addSport(QStringLiteral("Kopaná"));
        season = addSeason(sport, QStringLiteral("Liga 2024"), 2024);
        setSeason("Kola", true);
        a = addTeam(QStringLiteral("Alfa"), season);
        b = addTeam(QStringLiteral("Beta"), season);
        c = addTeam(QStringLiteral("Gama"), season);
        otevri();
    }
    void TearDown() override
    {
        u.reset();
        zapasy.reset();
        souteze.reset();
        Ses().Goals.clear();
        Ses().Goals.KodZapasu = 0;
        ClearDayMatchList(session());
        DataTest::TearDown();
    }

    void setSeason(const char* field, const QVariant& value)
    {
        db().exec(QStringLiteral("UPDATE Souteze SET \"%1\" = ? WHERE \"Kod souteze\" = ?").arg(QLatin1String(field)),
                  {value, season});
        // During SetUp() this runs before otevri(), so there is no cursor yet and writing the row
        // is enough. Later the cursor and u->Sezona hold data read earlier and have to be
        // reloaded.
        if (souteze) {
            souteze->refresh();
            u->Sezona = TSezonaZapasu::ZRadku(session(), *souteze);
        }
    }
    QVariant seasonValue(const char* field)
    {
        return db().scalar(QStringLiteral("SELECT \"%1\" FROM Souteze WHERE \"Kod souteze\" = ?").arg(QLatin1String(field)),
                           {season});
    }
    QVariant matchValue(int kod, const char* field)
    {
        return db().scalar(QStringLiteral("SELECT \"%1\" FROM Zapasy WHERE KodZapasu = ?").arg(QLatin1String(field)), {kod});
    }

    // Seasons and matches cursors on the season, rules on the matches cursor.
    void otevri()
    {
        u.reset();
        zapasy.reset();
        souteze = std::make_unique<zdb::Table>(&db(), QStringLiteral("Souteze"));
        souteze->open();
        souteze->locate(QStringLiteral("Kod souteze"), {season});
        zapasy = std::make_unique<zdb::Table>(&db(), QStringLiteral("Zapasy"));
        zapasy->setIndexName(QStringLiteral("ISoutez"));
        zapasy->open();
        // Equal bounds keep the cursor inside this one season, so next() cannot leave it.
        zapasy->setRange({season}, {season});
        u = std::make_unique<TUkladaniZapasu>(session(), *zapasy);
        PripojOknaKUkladani(*u);
        u->Sezona = TSezonaZapasu::ZRadku(session(), *souteze);
        SetDayMatchSeason(session(), season, u->Sezona.Kola, QStringLiteral("Zapasy"));
    }

    // Stands on the match.
    void na(int kod) { ASSERT_TRUE(zapasy->locate(QStringLiteral("KodZapasu"), {kod})); }

    // A new match entered through the rules; returns its code (0 when not stored).
    int novy(int dom, int hos, double datum, int gd = -1, int gh = -1, int kolo = 1)
    {
        u->MinDat = datum;
        u->MinKolo = kolo;
        // With the default gd of -1 the match is entered as a draw without a score and the goal
        // fields stay untouched; novy(a, b, d, 2, 1) clears the flag and writes 2 and 1.
        u->E.Rozlosovani = gd < 0;
        zapasy->append();
        u->E.KodDom = dom;
        u->E.KodHos = hos;
        if (gd >= 0) {
            zapasy->field(QStringLiteral("GoluDomaci")).setInt(gd);
            zapasy->field(QStringLiteral("GoluHoste")).setInt(gh);
        }
        // A cursor still in edit state counts as not stored, even when Uloz() returned true.
        if (!u->Uloz() || zapasy->editing())
            return 0;
        return zapasy->field(QStringLiteral("KodZapasu")).asInt();
    }

    int sport = 0, season = 0, a = 0, b = 0, c = 0;
    std::unique_ptr<zdb::Table> souteze, zapasy;
    std::unique_ptr<TUkladaniZapasu> u;
};

// The match entry window over the fixture's season, with a teams buffer of its own.
class ZapasOknoFixture : public ZapasFixture {
protected:
    void SetUp() override
    {
        ZapasFixture::SetUp();
        savedTeams_ = Ses().Teams;
        Ses().Teams = &tymy_;
    }
    void TearDown() override
    {
        // The window holds a raw pointer to the seasons cursor, which the base TearDown() frees.
        okno.reset();
        Ses().Teams = savedTeams_;
        ZapasFixture::TearDown();
    }
    TFormZadaniZap& otevriOkno()
    {
        // A second call builds the new window and then destroys the previous one, so references
        // from an earlier call are dead.
        okno = std::make_unique<TFormZadaniZap>();
        okno->TSouteze = souteze.get();
        okno->AktivujSoutez();
        return *okno;
    }

    std::unique_ptr<TFormZadaniZap> okno;

private:
    TBufTymy tymy_{Ses()};
    TBufTymy* savedTeams_ = nullptr;
};
