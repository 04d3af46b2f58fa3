#pragma once
// Players, the stored team of a round and the players' marks over a season with teams a, b
// and c: `Base` gives the data folder, `sport` and `season`.
#include "platform/db/Query.h"
#include "support/TestData.h"

#include <utility>
#include <vector>

template <class Base>
class SestKolaData : public Base {
protected:
    int hrac(const QString& prijmeni, const QString& jmeno, int klub, const QString& stav = {})
    {
        const int kod = ++posledni;
        this->put(this->db(), "HRACI", {{"Kod", kod}, {"Prijmeni", prijmeni}, {"Jmeno", jmeno}, {"KodTymu", klub},
                                        {"KodSport", this->sport}, {"Stav", stav}});
        return kod;
    }
    void vSestave(int kolo, int pozice, int kod)
    {
        this->put(this->db(), "SestKola", {{"Soutez", this->season}, {"Kolo", kolo}, {"Pozice", pozice},
                                           {"Hrac", kod}, {"Datum", this->day(2024, 4, kolo)}});
    }
    // (position, player) of the stored rows of a round.
    std::vector<std::pair<int, int>> ulozene(int kolo)
    {
        std::vector<std::pair<int, int>> r;
        zdb::Query q(&this->db());
        q.setSql(QStringLiteral("SELECT Pozice, Hrac FROM SestKola WHERE Soutez = ? AND Kolo = ? ORDER BY Pozice"));
        q.setParams({this->season, kolo});
        q.open();
        for (; !q.eof(); q.next())
            r.emplace_back(q.fieldAt(0).asInt(), q.fieldAt(1).asInt());
        return r;
    }
    // A line-up row with a mark (stored doubled in bits 2..6 of Karty).
    void hodnoceni(int zapas, int pozice, int kod, int dvojnasobek)
    {
        this->put(this->db(), "SESTAVY", {{"Zapas", zapas}, {"Pozice", pozice}, {"Hrac", kod}, {"Tym", this->a},
                                          {"Soutez", this->season}, {"Karty", QByteArray(1, char(dvojnasobek << 2))}});
    }

    int posledni = 700;
};

// A football season played in rounds with three teams, as the match entry tests set it up.
class SezonaSestav : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        sport = addSport(QStringLiteral("Kopaná"));
        season = addSeason(sport, QStringLiteral("Liga 2024"), 2024);
        db().exec(QStringLiteral("UPDATE Souteze SET Kola = ? WHERE \"Kod souteze\" = ?"), {true, season});
        a = addTeam(QStringLiteral("Alfa"), season);
        b = addTeam(QStringLiteral("Beta"), season);
        c = addTeam(QStringLiteral("Gama"), season);
    }

    int sport = 0, season = 0, a = 0, b = 0, c = 0;
};
