// What the identification dialog lists: the objects of each kind, the preselection, another
// grouping's members, and the correction of a member's name.
#include "domain/exchange/Ztotsout.h"

#include "support/TestData.h"

namespace {

// Keeps the names in list order, so comparing the result checks the sorting as well as the
// content. Codes are dropped; a test that cares about them has to read Kod itself.
QStringList ztNazvy(const QList<TPolozkaZtot>& l)
{
    QStringList o;
    for (const TPolozkaZtot& p : l)
        o << p.Nazev;
    return o;
}

class ZtotsoutTest : public DataTest {};

}  // namespace

// The result is the index of the first row that does not sort before the text, minus one. An exact
// match therefore gives the row above it: "SLAVIA" meets row 1 regardless of case and gives 0.
// "Admira" stops at row 0 and gives -1, while "Zbrojovka" passes all three rows and gives 2.
TEST(ZtotsoutPredvyber, RowBeforeTheFirstNotBelow)
{
    // The rows must be in ascending order, otherwise "first not below" has no useful meaning.
    const QStringList kluby{QStringLiteral("Bohemians"), QStringLiteral("Slavia"), QStringLiteral("Sparta")};
    const std::pair<const char*, int> cases[] = {
        {"SLAVIA", 0}, {"Admira", -1}, {"Zbrojovka", 2}, {"Bohemians", -1}, {"Sparta", 1}, {"Slavia Praha", 1},
    };
    for (const auto& [napis, radek] : cases)
        EXPECT_EQ(PredvybranyRadek(kluby, QString::fromUtf8(napis)), radek) << napis;
    // With no rows the same subtraction gives -1, so a caller must be ready for a negative row.
    EXPECT_EQ(PredvybranyRadek({}, QStringLiteral("x")), -1);
    EXPECT_EQ(PredvybranyRadek({QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gama")},
                               QStringLiteral("BETA")), 0);
}

TEST(ZtotsoutTexty, EveryKindHasItsCaption)
{
    EXPECT_EQ(TextyZtotozneni(DelSoutez).Nadpis, QStringLiteral("Ztotožnění sezóny"));
    EXPECT_EQ(TextyZtotozneni(DelTymSeskupeni).Vyzva, QStringLiteral("Vyberte název týmu, který ztotožníte s týmem"));
    EXPECT_EQ(TextyZtotozneni(DelZebricek).Nadpis, QStringLiteral("Ztotožnění žebříčku"));
}

// For Sezona 2015 the list takes 2015 and 2014 of the chosen sport. The neighbours 2013 and 2016
// and the other sport's 2015 season are there to prove both limits.
TEST_F(ZtotsoutTest, SeasonsOfTheYearAndTheOneBefore)
{
    const int fotbal = addSport(QStringLiteral("Fotbal"));
    const int hokej = addSport(QStringLiteral("Hokej"));
    // 2015 is added before 2014 but expected after it, so a list in insertion order would fail.
    const int a = addSeason(fotbal, QStringLiteral("Liga 2015"), 2015);
    const int b = addSeason(fotbal, QStringLiteral("Liga 2014"), 2014);
    addSeason(fotbal, QStringLiteral("Liga 2013"), 2013);
    addSeason(fotbal, QStringLiteral("Liga 2016"), 2016);
    addSeason(hokej, QStringLiteral("Extraliga 2015"), 2015);
    TZadaniZtot z;
    z.CoDelam = DelSoutez;
    z.KSport = fotbal;
    z.Sezona = 2015;
    const QList<TPolozkaZtot> l = SeznamZtotozneni(db(), z);
    ASSERT_EQ(ztNazvy(l), (QStringList{QStringLiteral("Liga 2014"), QStringLiteral("Liga 2015")}));
    EXPECT_EQ(l[0].Kod, b);
    EXPECT_EQ(l[1].Kod, a);
}

// One request is reused and CoDelam alone selects the table, so the codes for all kinds are filled
// in beforehand. KodSeskupeni carries the season's code here, although the members test puts a
// grouping's code in it.
TEST_F(ZtotsoutTest, EachKindListsItsTable)
{
    const int sport = addSport(QStringLiteral("Fotbal"));
    const int liga = addLeague(QStringLiteral("Gambrinus"), sport);
    addLeague(QStringLiteral("Divize"), sport);
    const int sezona = addSeason(sport, QStringLiteral("Liga"), 2024, liga);
    put(db(), "Sout", {{"Liga", liga}, {"Nazev", QStringLiteral("1. liga")}});
    // The codes run against the alphabet: a list sorted by Kod would give Podzim, Jaro and fail.
    put(db(), "Casti", {{"KodSouteze", sezona}, {"Cast", QStringLiteral("Jaro")}, {"Kod", 2}});
    put(db(), "Casti", {{"KodSouteze", sezona}, {"Cast", QStringLiteral("Podzim")}, {"Kod", 1}});
    put(db(), "Skupiny", {{"Soutez", sezona}, {"Skupina", QStringLiteral("A")}});
    addLadder(liga, QStringLiteral("FIFA"));
    // A ladder with league 0 must stay out of the list for NovyKodLigy, which expects FIFA alone.
    addLadder(0, QStringLiteral("Nic"));
    TZadaniZtot z;
    z.KSport = sport;
    z.KodSeskupeni = sezona;
    z.NovyKodLigy = liga;
    z.CoDelam = DelLiga;
    EXPECT_EQ(ztNazvy(SeznamZtotozneni(db(), z)), (QStringList{QStringLiteral("Divize"), QStringLiteral("Gambrinus")}));
    z.CoDelam = DelSout;
    // Checks only that the row is present, so further rows in the list would not fail the test.
    EXPECT_TRUE(ztNazvy(SeznamZtotozneni(db(), z)).contains(QStringLiteral("1. liga")));
    z.CoDelam = DelCasti;
    EXPECT_EQ(ztNazvy(SeznamZtotozneni(db(), z)), (QStringList{QStringLiteral("Jaro"), QStringLiteral("Podzim")}));
    z.CoDelam = DelSkupiny;
    EXPECT_EQ(ztNazvy(SeznamZtotozneni(db(), z)), QStringList{QStringLiteral("A")});
    z.CoDelam = DelZebricek;
    EXPECT_EQ(ztNazvy(SeznamZtotozneni(db(), z)), QStringList{QStringLiteral("FIFA")});
    // A code is a bound value, whatever it holds.
    z.CoDelam = DelTymSeskupeni;
    // A negative code matches no grouping, and the answer has to be an empty list.
    z.KodSeskupeni = -1;
    EXPECT_TRUE(SeznamZtotozneni(db(), z).isEmpty());
}

// Groupings are limited to one sport, and their members to one grouping. Both lists are expected
// sorted by name, so the rows are inserted in the opposite order.
TEST_F(ZtotsoutTest, OtherGroupingAndItsMembers)
{
    const int sport = addSport(QStringLiteral("Fotbal"));
    const int jina = addSport(QStringLiteral("Hokej"));
    const int cesko = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Česko")}, {"KSport", sport}}, "Kod seskupeni");
    put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Anglie")}, {"KSport", sport}});
    put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("NHL")}, {"KSport", jina}});
    addTeam(QStringLiteral("Sparta"), 0, cesko);
    addTeam(QStringLiteral("Bohemians"), 0, cesko);
    EXPECT_EQ(SeskupeniSportu(db(), sport), (QStringList{QStringLiteral("Anglie"), QStringLiteral("Česko")}));
    EXPECT_EQ(KodSeskupeniSportu(db(), sport, QStringLiteral("Česko")), cesko);
    // The name exists, but under the other sport. The lookup needs name and sport to match
    // together and answers 0 when they do not.
    EXPECT_EQ(KodSeskupeniSportu(db(), sport, QStringLiteral("NHL")), 0);
    TZadaniZtot z;
    z.CoDelam = DelTymSeskupeni;
    z.KodSeskupeni = cesko;
    EXPECT_EQ(ztNazvy(SeznamZtotozneni(db(), z)), (QStringList{QStringLiteral("Bohemians"), QStringLiteral("Sparta")}));
}

// The member is looked up by its old name within the grouping, and the call returns its code, or 0
// when there is none. A success changes the member's row and adds one DUPL row with the new name.
TEST_F(ZtotsoutTest, CorrectingAMemberRenamesItAndRecordsTheName)
{
    const int sport = addSport(QStringLiteral("Fotbal"));
    const int cesko = put(db(), "SESKUPEN", {{"Nazev", QStringLiteral("Česko")}, {"KSport", sport}}, "Kod seskupeni");
    const int sparta = addTeam(QStringLiteral("Sparta"), 0, cesko);
    // Counted beforehand so that the checks measure the growth and do not depend on DUPL starting
    // empty.
    const int pred = count(QStringLiteral("DUPL"));
    EXPECT_EQ(OpravClenaSeskupeni(*data, cesko, QStringLiteral("Sparta"), QStringLiteral("AC Sparta Praha")), sparta);
    // Both tables are flushed before the SQL below, which must see the rename and the new DUPL row
    // in the database.
    data->TabTymySes.flush();
    data->Dupl.flush();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TYM FROM TYMSESK WHERE Kod = ?"), {sparta}).toString(),
              QStringLiteral("AC Sparta Praha"));
    EXPECT_EQ(count(QStringLiteral("DUPL")), pred + 1);
    // The added row ties the new name to the pair of grouping code and member code, in that order;
    // swapping Kod1 and Kod2 would fail here.
    EXPECT_EQ(count(QStringLiteral("DUPL"), QStringLiteral("Co = 2 AND Kod1 = ? AND Kod2 = ? AND Nazev = ?"),
                    {cesko, sparta, QStringLiteral("AC Sparta Praha")}),
              1);
    // No such member: nothing changes.
    EXPECT_EQ(OpravClenaSeskupeni(*data, cesko, QStringLiteral("Slavia"), QStringLiteral("SK Slavia")), 0);
    EXPECT_EQ(count(QStringLiteral("DUPL")), pred + 1);
}
