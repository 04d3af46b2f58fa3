/*
 * Builds the data for merging one member into another and counts what still points to a member
 * code. SetUp() makes the members and two seasons, fill() adds rows that refer to the replaced
 * member, and refs() sums the references to a code, so a test can compare the state before and
 * after the merge. Tests that need other rows put their own and leave out fill(). The anonymous
 * namespace gives each including source file its own copy of the class.
 */
#pragma once
// Members with rows in every table that holds a member code, for the merge tests with and
// without the editor.
#include "domain/competitions/SeasonFixture.h"
#include "domain/competitions/Ztotozni.h"

namespace {

// Two members of one grouping with rows in every table that holds a member code: `kept` stays,
// `old` is replaced.
class Ztotozni : public SeasonFixture {
protected:
    void SetUp() override
    {
        SeasonFixture::SetUp();
        sesk = addGrouping(QStringLiteral("Česko"), fotbal);
        kept = addMember(QStringLiteral("SK Slavia Praha"), sesk);
        old = addMember(QStringLiteral("Slavia"), sesk);
        other = addMember(QStringLiteral("Sparta"), sesk);
        spolecna = addSeason(fotbal, QStringLiteral("Liga 2023"), 2023);
        vlastni = addSeason(fotbal, QStringLiteral("Liga 2024"), 2024);
        // addSeason gets no league here, so the league it ended up in is read back from the
        // season.
        liga = db().scalar(QStringLiteral("SELECT Liga FROM Souteze WHERE \"Kod souteze\" = ?"), {vlastni}).toInt();
    }

    // Rows of the replaced member in all the tables.
    void fill(bool ladder = false)
    {
        // Tables with two member columns get the replaced member once in each column, so a merge
        // that rewrites one column alone leaves a reference behind.
        auto& d = db();
        put(d, "Ctyrhry", {{"KodDvojky", 900}, {"Prvni", old}, {"Druhy", other}});
        put(d, "Ctyrhry", {{"KodDvojky", 901}, {"Prvni", other}, {"Druhy", old}});
        put(d, "TymyLig", {{"KodLigy", liga}, {"KodTymu", old}});
        // KodyMimoZamenu is the first code outside the merge's reach. The rows here and in Tymy
        // sit exactly on that limit, and refs() does not count them.
        put(d, "TymyLig", {{"KodLigy", KodyMimoZamenu}, {"KodTymu", old}});
        for (int s : {spolecna, vlastni})
            put(d, "Tymy", {{"Soutez", s}, {"KodTymu", old}});
        // Both members are in the shared season, so simply recoding the old row would list the
        // kept member twice. Misto 3 tells the kept member's own row apart.
        put(d, "Tymy", {{"Soutez", spolecna}, {"KodTymu", kept}, {"Misto", 3}});
        put(d, "Tymy", {{"Soutez", KodyMimoZamenu}, {"KodTymu", old}});
        addMatch(vlastni, old, other, day(2024, 8, 1), 2, 1);
        addMatch(vlastni, other, old, day(2024, 9, 1), 0, 0);
        put(d, "Goly", {{"Zapas", 1}, {"Cas", 10}, {"Tym", old}});
        put(d, "SESTAVY", {{"Zapas", 1}, {"Pozice", 1}, {"Tym", old}});
        put(d, "Vylouc", {{"KodZapasu", 1}, {"Tym", old}});
        put(d, "HRALI", {{"KodTymu", old}, {"Hrac", 55}, {"Kdy", day(2024, 1, 1)}});
        put(d, "Prestupy", {{"Kod", 55}, {"Zapsano", day(2024, 1, 1)}, {"OdKod", old}, {"KamKod", other}});
        put(d, "Prestupy", {{"Kod", 56}, {"Zapsano", day(2024, 1, 2)}, {"OdKod", other}, {"KamKod", old}});
        put(d, "HRACI", {{"Kod", 55}, {"Prijmeni", QStringLiteral("Novák")}, {"KodTymu", old}});
        put(d, "Poradi", {{"Soutez", vlastni}, {"KodTymu", old}, {"Misto", 1}});
        put(d, "SkupTymy", {{"KodSkupiny", 40}, {"KodTymu", old}});
        put(d, "INFOTYM", {{"KodTymu", old}, {"Sidlo", QStringLiteral("Praha")}});
        put(d, "Infoteni", {{"KodTymu", old}, {"MistoNar", QStringLiteral("Praha")}});
        // Ladder rows are optional because their fate depends on the sport. Series 7 has the
        // replaced member alone and can simply move; series 8 has both members, which makes a
        // clash.
        if (ladder) {
            put(d, "Zebricek", {{"Serie", 7}, {"KodTymu", old}, {"Poradi", 4}});
            put(d, "Zebricek", {{"Serie", 8}, {"KodTymu", old}, {"Poradi", 9}});
            put(d, "Zebricek", {{"Serie", 8}, {"KodTymu", kept}, {"Poradi", 2}});
        }
    }

    // A row naming the code in both columns counts once, because the conditions are joined by OR.
    // After fill() the replaced member has three rows in Tymy and two in TymyLig, of which 2 and 1
    // count.
    int refs(int code)
    {
        static const QStringList checks = {
            "SELECT COUNT(*) FROM Ctyrhry WHERE Prvni = ? OR Druhy = ?",
            "SELECT COUNT(*) FROM Zapasy WHERE KodDom = ? OR KodHos = ?",
            "SELECT COUNT(*) FROM Prestupy WHERE OdKod = ? OR KamKod = ?",
        };
        int n = 0;
        for (const QString& c : checks)
            n += db().scalar(c, {code, code}).toInt();
        for (const char* t : {"Goly", "SESTAVY", "Vylouc"})
            n += count(QLatin1String(t), QStringLiteral("Tym = ?"), {code});
        for (const char* t : {"HRALI", "HRACI", "Poradi", "SkupTymy", "INFOTYM", "Infoteni", "Zebricek"})
            n += count(QLatin1String(t), QStringLiteral("KodTymu = ?"), {code});
        // The strict comparison leaves out rows at KodyMimoZamenu and above, so those may keep the
        // old code without spoiling an expected zero.
        n += count(QStringLiteral("TymyLig"), QStringLiteral("KodTymu = ? AND KodLigy < ?"), {code, KodyMimoZamenu});
        n += count(QStringLiteral("Tymy"), QStringLiteral("KodTymu = ? AND Soutez < ?"), {code, KodyMimoZamenu});
        return n;
    }

    int sesk = 0, kept = 0, old = 0, other = 0, spolecna = 0, vlastni = 0, liga = 0;
};

}  // namespace
