// The scores typed into a cell of the cross table.
#include "domain/standings/Krizova.h"

#include <algorithm>

namespace {

enum Token { Konec = 0, Cislo = 1, Dvojtecka = 2, Carka = 3, Pismeno_P = 4, Mezera = 5, Jiny = 6 };

// Reads the token at `pos`: a run of digits is a number, every other character one token;
// past the text, and right after its last character, the end.
Token dalsiToken(const QString& t, int& pos, int& cislo)
{
    if (pos >= t.size())
        return Konec;
    const QChar c = t.at(pos);
    Token typ = Jiny;
    if (c.isDigit()) {
        cislo = 0;
        while (pos < t.size() && t.at(pos).isDigit())
            cislo = std::min(cislo * 10 + t.at(pos++).digitValue(), 100000);
        typ = Cislo;
    } else {
        ++pos;
        typ = c == QLatin1Char(':') ? Dvojtecka
              : c == QLatin1Char(',') ? Carka
              : (c == QLatin1Char('P') || c == QLatin1Char('p')) ? Pismeno_P
              : c == QLatin1Char(' ') ? Mezera
                                       : Jiny;
    }
    return pos >= t.size() ? Konec : typ;
}

}  // namespace

bool CtiSkoreBunky(const QString& Text, std::vector<TSkoreBunky>& Skore)
{
    Skore.clear();
    const QString t = Text + QLatin1Char(' ');
    int pos = 0, cislo = 0;
    Token tok = dalsiToken(t, pos, cislo);
    while (tok != Konec) {
        if (tok != Cislo)
            return false;
        TSkoreBunky s;
        s.Domaci = cislo;
        if (dalsiToken(t, pos, cislo) == Konec)  // the separator
            return false;
        if (dalsiToken(t, pos, cislo) != Cislo)
            return false;
        s.Hoste = cislo;
        tok = dalsiToken(t, pos, cislo);
        if (tok == Pismeno_P) {
            s.Prodlouzeni = true;
            tok = dalsiToken(t, pos, cislo);
        }
        Skore.push_back(s);
        if (tok == Konec)
            break;
        // Anything else separates this score from the next one.
        tok = dalsiToken(t, pos, cislo);
    }
    return true;
}
