#pragma once
// Rules of the bookmaker register: the country filter of its grid, the names shown for six
// stored names, which names are bold, the order of the bookmakers and the bulk switches. The
// window drives a cursor over Kancelare.db; everything here works on that cursor.
#include <QString>
#include <QVariantList>

namespace zdb {
class Database;
class Table;
}

// The country buttons and "Niepokazuj ukrytych".
struct TFiltrKancelari {
    bool CZE = false, SVK = false, POL = false, WEB = false;
    bool Nezobrazit = false;
};

// The filter as the register states it, e.g. "(Stat='CZE')  or (Stat='WEB') or (Stat='CRO') ";
// empty when nothing restricts.
QString TextFiltruKancelari(const TFiltrKancelari& f);
// The same condition for the table layer, its values bound.
struct TSqlFiltr {
    QString Sql;
    QVariantList Hodnoty;
};
TSqlFiltr SqlFiltruKancelari(const TFiltrKancelari& f);

// The stored name of a typed name: the six display names go back to their stored names.
QString UlozenyNazevKancelare(const QString& napsany);

// Whether at least one bookmaker of the country is not hidden.
bool JeStatZobrazen(zdb::Database& db, const QString& stat);

// Names of hidden or not-updated bookmakers are shown in the normal font, the others bold.
inline bool TucnyNazevKancelare(bool nezobrazit, bool nenacitat) { return !nezobrazit && !nenacitat; }

// Moves the cursor's current bookmaker one place up or down among the rows the cursor sees
// (index "IPoradi", its filter applied): the two rows exchange their numbers; when they share
// one, the rows before (up) or after (down) it are renumbered first. All in one transaction;
// false with `chyba` when a write failed (nothing changed then). At the first (up) or last
// (down) row nothing happens and the result is true. The cursor stays on the moved bookmaker.
bool PosunKancelar(zdb::Table& t, bool nahoru, QString& chyba);

// "Wszystkie uaktywnij": every row the cursor sees shown and updated. "Wszystkie usuń": hidden
// and not updated. One transaction each; false with `chyba` when a write failed.
bool UaktivniVsechnyKancelare(zdb::Table& t, QString& chyba);
bool SchovejVsechnyKancelare(zdb::Table& t, QString& chyba);
