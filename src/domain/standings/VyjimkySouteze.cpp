/*
 * Answers questions about exceptions for single sports and competitions from one constant table.
 * Each query goes through najdi, which returns the first row fitting the rule, sport and
 * competition, and then compares the row's values with its own arguments. The tennis leagues and
 * the export path text are plain constants outside the table.
 */
#include "domain/standings/VyjimkySouteze.h"

namespace vyjimky {

namespace {

enum class Pravidlo { LimitGolu, UlozitSeSkupinou, VsechnyCasti, IgnorovanyGol };

// One rule: for a sport and/or a competition (0 = any), with up to two values.
struct Vyjimka {
    Pravidlo Co;
    int Sport;
    int Sout;
    int Hodnota;
    int Hodnota2;
};

// Order matters where a sport-wide value is refined for one competition: the first match wins.
constexpr Vyjimka Tabulka[] = {
    {Pravidlo::LimitGolu, 302, 33618, 6, 0},
    {Pravidlo::LimitGolu, 302, 32765, 4, 0},
    {Pravidlo::LimitGolu, 302, 0, 5, 0},
    {Pravidlo::LimitGolu, 0, 0, 2, 0},
    {Pravidlo::UlozitSeSkupinou, 0, 32772, 2006, 1},  // season year, group item
    {Pravidlo::VsechnyCasti, 0, 32717, 1, 0},
    {Pravidlo::IgnorovanyGol, 0, 33618, 65, 0},       // minute, second
};

// Zero is a wildcard only in the table, not in the arguments: a call with sport 0 matches just the
// rows whose sport is 0.
const Vyjimka* najdi(Pravidlo co, int sport, int sout)
{
    for (const Vyjimka& v : Tabulka)
        if (v.Co == co && (v.Sport == 0 || v.Sport == sport) && (v.Sout == 0 || v.Sout == sout))
            return &v;
    return nullptr;
}

}  // namespace

int LimitGolu(int Sport, int Sout)
{
    // The result is used without a null test, which holds only while the table keeps its LimitGolu
    // row with 0, 0. Sport 302 gives 6 for competition 33618 and 5 for an unlisted one; other
    // sports fall through to 2.
    return najdi(Pravidlo::LimitGolu, Sport, Sout)->Hodnota;
}

bool UlozitTabulkuSeSkupinou(int Sout, int Sezona, int SkupinaIndex)
{
    const Vyjimka* v = najdi(Pravidlo::UlozitSeSkupinou, 0, Sout);
    return v && v->Sout == Sout && v->Hodnota == Sezona && v->Hodnota2 == SkupinaIndex;
}

bool SkupinaSCizimiTymy(int Sout, int Sezona)
{
    const Vyjimka* v = najdi(Pravidlo::UlozitSeSkupinou, 0, Sout);
    return v && v->Sout == Sout && v->Hodnota == Sezona;
}

bool VsechnyCasti(int Sout)
{
    const Vyjimka* v = najdi(Pravidlo::VsechnyCasti, 0, Sout);
    return v && v->Sout == Sout;
}

bool IgnorovanyGol(int Sout, int Minuta, int Sekunda)
{
    const Vyjimka* v = najdi(Pravidlo::IgnorovanyGol, 0, Sout);
    return v && v->Sout == Sout && v->Hodnota == Minuta && v->Hodnota2 == Sekunda;
}

QList<int> TenisoveLigy()
{
    return {TenisovaLiga(true), TenisovaLiga(false)};
}

int TenisovaLiga(bool Muzi)
{
    return Muzi ? 2724 : 2725;
}

bool JeTenisovaLiga(int Liga)
{
    return TenisoveLigy().contains(Liga);
}

QString CestaJenStranky()
{
    return QStringLiteral("kelmor");
}

}  // namespace vyjimky
