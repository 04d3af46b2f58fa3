#pragma once
// The match being dragged onto a ticket: the grid that starts the drag fills DraggedMatch and
// sends a drag of its own MIME type; the ticket windows accept drops of that type.
#include "common/Odds.h"

#include <QString>

class QMimeData;

struct TTiketZapas {
    int Kod = 0;
    QString Domaci, Hoste;
    double Datum = 0;
    double Cas = 0;
    int TypKursu = 0;
    TSkutKursy Kursy;
    int Tip = 0;      // tip code
    int KD = 0, KH = 0;
};

extern TTiketZapas DraggedMatch;

// The MIME type of a dragged match (the data is its match code).
inline const QString DraggedMatchMimeType = QStringLiteral("application/x-zondal-match");
// Drag data for the match DraggedMatch holds.
QMimeData* DraggedMatchMime();
