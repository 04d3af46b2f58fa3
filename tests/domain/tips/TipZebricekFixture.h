#pragma once
// A league's ranking ladder with dated snapshots over the season of `Base` (an odds test);
// the seasons' tables count as computed, so the place lookups read the snapshots the tests
// store.
#include "store/Session.h"
#include "support/OddsData.h"

#include <cmath>

template <class Base>
class TipZebricekData : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        this->db().exec(QStringLiteral("UPDATE Souteze SET SpoctenaTabulka = 1"));
        dnes = std::floor(this->now());
    }
    int liga()
    {
        return this->db()
            .scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {this->season})
            .toInt();
    }
    int zebricek(int lig)
    {
        return this->put(this->db(), "SeznZebr", {{"Liga", lig}, {"Nazev", QStringLiteral("Žebříček")}}, "Kod");
    }
    int snimek(int zebr, double den) { return this->put(this->db(), "ZebrDat", {{"Kod", zebr}, {"Datum", den}}, "Serie"); }
    void zaznam(int serie, int tym, int poradi, double body)
    {
        this->put(this->db(), "Zebricek", {{"Serie", serie}, {"KodTymu", tym}, {"Poradi", poradi}, {"Body", body}});
    }

    double dnes = 0;
};
