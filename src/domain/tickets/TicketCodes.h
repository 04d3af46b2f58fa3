#pragma once
// Texts of a ticket item: the tip as typed and as shown, the typed state, the bookmakers' own
// tip codes written before an item is saved, and the item grid's editors (tip, state, odds,
// event number) with what they teach the program about the match.
#include <QString>

class TTicketStore;

// One of the basic tips "1", "0", "2", "10", "02", "12".
bool ZakladniTip(const QString& tip);

// A typed tip as it is stored at the bookmaker named `kancelar` for the odds type.
QString ZapsanyTip(const QString& text, int typSazky, const QString& kancelar);
// The stored tip as the grid shows it at bookmaker code `kancelar`; `detail` is the bet's detail
// text, read only where ZobrazeniPotrebujeDetail says so.
bool ZobrazeniPotrebujeDetail(int typSazky, int kancelar);
QString ZobrazenyTip(const QString& tip, int typSazky, int kancelar, const QString& detail = QString());
// A typed state as it is stored: "A", "N", "1", "0" or empty.
QString ZapsanyStav(const QString& text);
// The bookmaker's code of the tip for its odds type, written before an item is saved (none at
// "Synot Tip").
QString TipPredUlozenim(const QString& tip, int typSazky, const QString& kancelar);
// The group mark before an item is saved: one digit becomes two on kinds 2 and 9, a single
// blank becomes empty.
QString OznaceniPredUlozenim(const QString& oznaceni, int druh);

// The editors of the item grid, on the item the store's item cursor stands on (put into edit
// state, not saved).
// The typed tip, through the change rule; the user's tip of the match is filled in when it has
// none.
void ZadejTip(TTicketStore& t, const QString& text);
void ZadejStav(TTicketStore& t, const QString& text);
// Typed odds; false (nothing changed) when the text is no number, with the message in `chyba`.
// With the setting MenitKursy the odds are also stored for the match at the ticket's bookmaker.
bool ZadejKurs(TTicketStore& t, const QString& text, QString* chyba = nullptr);
// Typed event number, cut to the column's five characters; with MenitKursy also stored for the
// match.
void ZadejCisloUdalosti(TTicketStore& t, const QString& text);
