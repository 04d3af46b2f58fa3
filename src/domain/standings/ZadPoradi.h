#pragma once
// The final ranking of a season decided by a final order: what of it needs no window.
#include <QString>

// The result text as a number for ordering: groups of digits closed by ":" count as
// hundreds of the next ("1:02:03" 10203); after "," or "." the digits are a decimal fraction
// of the last unit, scaled to hundredths ("3:07,25" 307.0025, "7,5" 7.005). A text not
// starting with a digit gives 1000000.
double ParseVysledek(const QString& Text);
