#pragma once
// The catalogue of bet systems (Rozpis with the places of its columns in RSl) and its exchange
// as ".roz" files: records "name<@>places<@>description<@>AKO<@>Garance<@>columns<@>", then
// "<$>column<@>place" per marked place, then "<#>"; Windows-1250 (UTF-8 read as well).
#include <QString>
#include <vector>

class Session;

// The three separators of a record; a name or description holding one would corrupt the file.
bool ObsahujeOddelovacRozpisu(const QString& text);

// The columns of a system as its mark grid shows them: stored column numbers renumbered from 1
// in their order, marks of places beyond `pocetSP` left out, widened to `sloupcu` columns.
// Column j of the result holds the marks of places 1..pocetSP at [0..pocetSP-1].
std::vector<std::vector<bool>> SloupceRozpisu(Session& S, int kod, int pocetSP, int sloupcu);
// Stores the mark grid of a system: its RSl rows replaced by the marked cells.
void UlozSloupce(Session& S, int kod, const std::vector<std::vector<bool>>& sloupce);

// The date (as displayed) of the first ticket that uses the system; empty when none.
QString TiketSRozpisem(Session& S, int kod);
// Deletes a system with its RSl rows unless a ticket uses it; returns the refusal text
// ("Rozpis nelze vymazat, neboť je použit u tiketu z <date>.") or empty when deleted.
QString SmazRozpis(Session& S, int kod);
// Empties the catalogue before an import: every system no ticket uses goes with its RSl rows.
// Returns the number of systems deleted.
int VymazNepouziteRozpisy(Session& S);

// The whole catalogue as ".roz" text, in the catalogue's order (IRozpis). Empty `chyba` when it
// could be written; a name or description holding a separator refuses the export.
QString TextRozpisu(Session& S, QString& chyba);
// Writes the catalogue into a file (Windows-1250). Returns an error text, empty when written.
QString ExportujRozpisy(Session& S, const QString& soubor);

struct TImportRozpisu {
    int Nacteno = 0;     // systems added
    QString Chyba;       // empty, or why the import stopped (the systems before it stay)
    QString Zprava() const;  // what the window shows
};
// Reads ".roz" text: names already in the catalogue are skipped; each record is stored in a
// transaction of its own, so a damaged record leaves nothing of itself.
TImportRozpisu ImportujText(Session& S, const QString& text);
// Reads a file; an unreadable file imports nothing.
TImportRozpisu ImportujRozpisy(Session& S, const QString& soubor);
