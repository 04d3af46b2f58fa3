#pragma once
// The offer grid's fixed column indexes and the values its calculated fields and display texts
// derive per row, computed once per fetched row by the window's model.
#include <QList>
#include <QString>
#include <array>

// Columns of the offer grid, addressed by these indexes everywhere.
namespace SloupecNabidky {
enum : int {
    Datum = 0, Cas = 1, KodUd = 2, Domaci = 3, Pomlcka = 4, Hoste = 5, GoluDOmaci = 6, Dvojtecka = 7, GoluHoste = 8,
    Specializace = 9, G1D = 10, Dvojtecka2 = 11, G1H = 12, ProtiD = 13, ProtiH = 14, ProtiRozdil = 15, ProtiRozdil2 = 16,
    TipProti = 17, Prognoza = 18, Tip = 19, VasTip = 20, PrvniKurz = 21, PosledniKurz = 26, Pom = 27, KodZapasu = 28,
    Soutez = 29, Vzajemne = 30, PVzaj = 31, DalsiKursy = 32, Prohozeno = 36, Navyseni = 45, Typ = 46, KodSouteze = 47,
    V = 48, Vyslo = 49, VysloVam = 50, ProtiVyslo = 51, JeDerby = 52, JinaKancl = 53, tjaky = 54, tkolik = 55,
    Pocet = 58
};
}

// V: 0 draw, 1 home, 2 away, 255 not known. With the plain odds kind (or the final result
// asked for) the final score decides and a result after extra time is a draw; otherwise the
// chosen kind's score when both of its texts are there.
int VitezNabidky(bool Odehrano, bool PodleKonecneho, int GoluDOmaci, int GoluH, const QString& GoluHoste,
                 const QString& G1D, const QString& G1H);

// VysloVam: "Ano" when the user's tip came true; "Ne" for a played match with a tip other
// than empty or "-" (a blank " " counts as a tip not kept); else empty.
QString VysloVamText(bool Vyslo, bool Odehrano, const QString& tip);

// The outcome most tipped on the web from the counts Q1, Q0, Q2, Q10, Q02, Q12 (numbered 1 to 6):
// tjaky and tkolik. Ties go to 0, then 1, 2, 10, 02, 12; a swapped row mirrors 1 and 2, 10 and
// 02; a top of 3 or less shared by two of 1, 0, 2 is no clear choice (tkolik 0).
struct TTipyZWebu {
    int tjaky = 0, tkolik = 0;
};
TTipyZWebu NejcastejsiTipZWebu(const std::array<int, 6>& Q, bool Prohozeno);

// Specializace from the two sides' specialist letters ("" when neither has any).
QString SpecializaceText(const QString& s1, const QString& s2);

// Column 32: "+" on the header row; "1" or "+" is the link to the bookmaker's odds, anything
// else nothing.
bool DalsiKursyJeOdkaz(const QString& hodnota);

// The columns the "10, 02, 12" switch shows or hides.
QList<int> SloupceDvojtipu(bool K110);
