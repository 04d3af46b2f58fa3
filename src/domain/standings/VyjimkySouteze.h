#pragma once
// Rules that hold for particular sports and competitions only (codes of the maker's data),
// kept in one table so that every standings unit reads the same values.
#include <QList>
#include <QString>

namespace vyjimky {

// Total goals up to which a match counts as under the limit.
int LimitGolu(int Sport, int Sout);
// The final table is stored even with a group chosen (that group item only).
bool UlozitTabulkuSeSkupinou(int Sout, int Sezona, int SkupinaIndex);
// The season whose group view lists teams outside the group that have matches.
bool SkupinaSCizimiTymy(int Sout, int Sezona);
// Every part of the season counts in the team's recent form.
bool VsechnyCasti(int Sout);
// A goal at this time (minute, second) is not counted; false when the competition has none.
bool IgnorovanyGol(int Sout, int Minuta, int Sekunda);
// The leagues of the men's and the women's singles tennis tour: the surface specialists are
// counted over their seasons, and the tipping windows show ladder places for them.
QList<int> TenisoveLigy();
int TenisovaLiga(bool Muzi);
bool JeTenisovaLiga(int Liga);
// An export into a path containing this text writes only the page itself.
QString CestaJenStranky();

}  // namespace vyjimky
