#pragma once
// The free-text note kept with a match in its blob Koment beside the set scores and the place
// number (Windows-1250, as other readers and packs expect it).
#include "store/PackedFields.h"

#include <QString>

class Session;

struct TPoznamkaZapasu {
    bool Nalezen = false;
    QString Tabulka;   // "Zapasy" or "ZapasT"
    TVyslTenis Sety;   // written back unchanged with the note
    int Misto = 0;
    QString Text;
};

// The note of a match: found in Zapasy, or in ZapasT while tennis is kept apart.
TPoznamkaZapasu NactiPoznamkuZapasu(Session& S, int kodZapasu);
// Whether a text survives Windows-1250 unchanged.
bool PoznamkaVKodovani(const QString& text);
// Writes the note with the set scores and the place read with it; trailing blanks and line
// breaks go. Throws when the match is gone or the row cannot be written.
void UlozPoznamkuZapasu(Session& S, int kodZapasu, const TPoznamkaZapasu& puvodni, const QString& text);
