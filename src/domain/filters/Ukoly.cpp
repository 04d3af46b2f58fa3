/*
 * Decides which search tasks are shown and adds up the filter weights of the active ones.
 * SouctyUkolu resolves each active filter's name to a path, reads its weights and returns totals
 * that Celkem and Vaha turn into captions.
 */
#include "domain/filters/Ukoly.h"

#include "domain/filters/FilterFiles.h"
#include "domain/filters/FiltrSout.h"
#include "domain/filters/SkupinyFiltru.h"


QString NazevNovehoUkolu(int pocet)
{
    return QString::fromUtf8("Hledání %1").arg(pocet);
}

QStringList NactiSkupinuSerazenou(const QString& path)
{
    QStringList r = NactiSkupinuFiltru(path);
    SeradNazvy(r);
    return r;
}

bool UkolVeSkupine(const QString& filtr, bool omezeni, const QString& skupina, const QStringList& filtry)
{
    // Only `filtr` is trimmed; the entries of `filtry` are compared as they stand, which suits a
    // list from NactiSkupinuSerazenou, already trimmed on reading.
    return !omezeni || skupina.trimmed().isEmpty() || filtry.contains(filtr.trimmed(), Qt::CaseInsensitive);
}

QString TSouctyUkolu::Celkem() const
{
    return QStringLiteral("Celkem: %1 / %2").arg(Aktivnich).arg(Zobrazenych);
}

QString TSouctyUkolu::Vaha() const
{
    return QString::fromUtf8("Váha: +%1 / %2").arg(Plus).arg(Minus);
}

TSouctyUkolu SouctyUkolu(const QString& slozka, const QList<TUkolKSouctu>& ukoly)
{
    TSouctyUkolu s;
    for (const TUkolKSouctu& u : ukoly) {
        ++s.Zobrazenych;
        if (!u.Chci)
            continue;
        ++s.Aktivnich;
        const QString path = BezpecnyNazevSouboru(slozka, u.Filtr, QStringLiteral(".flt"));
        // A refused name has no path, so the default weights of TVahyFiltru count instead.
        const TVahyFiltru v = path.isEmpty() ? TVahyFiltru{} : VahyFiltru(path);
        s.Plus += v.Plus;
        s.Minus += v.Minus;
    }
    return s;
}
