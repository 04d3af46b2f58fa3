/*
 * Runs one filter of a batch and handles the texts that show it in a list. SpustFiltr drives the
 * offer through TNabidkaFiltru in a fixed order, then hands the settings to UlozAnalyzu, which
 * keeps the rows.
 */
#include "domain/filters/VsechFiltry.h"

#include "domain/filters/UlozAnal.h"

QString BezVysledku(const QString& polozka)
{
    const int i = polozka.indexOf(QStringLiteral(" (nalezeno "));
    return i < 0 ? polozka : polozka.left(i);
}

QString SVysledkem(const QString& soubor, int nalezeno)
{
    return QString::fromUtf8("%1 (nalezeno %2 zápasů)").arg(soubor).arg(nalezeno);
}

QString NazevFiltru(const QString& soubor)
{
    const int i = soubor.indexOf(QLatin1String(".flt"), 0, Qt::CaseInsensitive);
    return i < 0 ? soubor : soubor.left(i);
}

TBehFiltru SpustFiltr(zdb::Database& db, TNabidkaFiltru& nabidka, const QString& soubor, const QString& zacatek,
                      double dnes)
{
    TBehFiltru r;
    // The order matters: the filter must be loaded before it is applied, and the statistics and
    // settings are taken only after that.
    nabidka.Nahraj(soubor);
    r.Nalezeno = nabidka.Pouzij();
    nabidka.UlozVyslFiltru();
    TZaznamAnalyzy a;
    const QString nazev = NazevFiltru(soubor);
    a.UlozenaAnalyza = QStringLiteral("%1 (%2)").arg(zacatek, nazev);
    a.Datum = dnes;
    a.Filtr = nazev;
    a.Souteze = nabidka.SeznamSoutezi();
    a.OdKdy = nabidka.OdKdy();
    a.DoKdy = nabidka.DoKdy();
    r.KodAnalyzy = UlozAnalyzu(db, a, true);
    return r;
}
