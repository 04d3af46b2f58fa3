#pragma once
// The match being dragged from a grid onto a ticket: one shared record, filled when the drag
// starts, read by the ticket window on the drop; the drag carries only its own MIME type.
#include "store/Odds.h"

#include <QString>

class QMimeData;

struct TTiketZapas {
    int Kod = 0;
    QString Domaci, Hoste;
    double Datum = 0;
    double Cas = 0;
    int TypKursu = 0;
    TSkutKursy Kursy;
    int Tip = 0;
    int KD = 0, KH = 0;
};
extern TTiketZapas DraggedMatch;
// Matches may be dragged onto a ticket only while a ticket draft window is open (the main
// window's PovolDrag decides).
extern bool TicketDragEnabled;

// The MIME type of a dragged match; the data is the match code as text.
inline constexpr const char* DraggedMatchMimeType = "application/x-zondal-match";
QMimeData* DraggedMatchMime(int match);

// Kursy and TypKursu of DraggedMatch for a match as the match grids drag it: the current
// bookmaker's default odds at `date` with type 0; with KursyVyher, when their "1" or "2" is
// below 0.9, the win odds (type 50) instead, the type back to 0 when the win odds' "1" is below
// 0.9 too (the win odds stay in the record).
void FillDraggedMatchOdds(int match, double date);
// Fills Kod, Domaci, Hoste, Datum, Kursy, TypKursu and Tip of DraggedMatch for a match as the
// match grids do: the odds above at the match date, the user's tip of the basic odds type, else
// `programTip`. False when the match is not found (the record is left as it was).
bool FillDraggedMatch(int match, int programTip);
