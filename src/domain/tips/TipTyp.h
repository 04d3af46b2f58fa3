#pragma once
// Page "Typ" of the tipping window: the result text it shows under the prediction.
#include <QString>

// The result text of page "Typ": "P" after extra time and then "NP" on penalties.
QString VysledekTypu(bool odehrano, int golD, int golH, bool prodlouzeni, bool penalty);
