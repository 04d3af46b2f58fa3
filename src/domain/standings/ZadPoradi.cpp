// The result texts of a final order read as numbers, so that rows sort by them.
#include "domain/standings/ZadPoradi.h"

#include <cmath>

double ParseVysledek(const QString& Text)
{
    if (Text.isEmpty() || !Text.at(0).isDigit())
        return 1000000;
    double hodnota = 0;
    double skupina = 0;
    int cifer = 0;
    bool zlomek = false;
    for (const QChar c : Text) {
        if (c.isDigit()) {
            skupina = skupina * 10 + c.digitValue();
            ++cifer;
        } else if (!zlomek && (c == QLatin1Char(':') || c == QLatin1Char(',') || c == QLatin1Char('.'))) {
            hodnota = hodnota * 100 + skupina;
            skupina = 0;
            cifer = 0;
            zlomek = c != QLatin1Char(':');
        }
    }
    if (zlomek)
        return hodnota + skupina / std::pow(10.0, cifer) / 100.0;
    return hodnota * 100 + skupina;
}
