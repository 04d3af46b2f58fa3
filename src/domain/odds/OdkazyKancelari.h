#pragma once
// Links from a match's odds to the current bookmaker's page of the match: which identifier
// the bookmaker's page needs, when an odds cell is shown as a link, when the hand cursor shows
// and what a click opens. The pages themselves are opened by the bookmaker openers (the tips
// unit's OpenAtBookmaker), which put the identifiers percent-encoded into fixed hosts.
#include <QString>
#include <QStringList>
#include <functional>

class Session;

// The identifiers of a match at a bookmaker, read from the event-number tables.
struct TIdentifikatoryZapasu {
    bool CisUd = false;    // a CisUd.DB row (odds type 1)
    QString Detail;
    bool IDK = false;      // an IDK.DB row (bet 1)
    QString ID, ID1, K1, K12;
    QString Sazka;         // the bet identifier (VratIDK's code + ID1 up to its first "/")
    QString Bwin;          // ID1 of the row VratIDK found, whole
    QString CisloUd;       // the bookmaker's event number
};

// What the link of one odds cell does.
struct TOdkazZapasu {
    bool Podtrzeni = false;   // shown underlined (also needs a match dated today or later)
    bool Ruka = false;        // hand cursor over the text
    bool Klik = false;        // a click opens the page
    QString Otvirac;          // the opener family member, e.g. "Betfair", "Fortuna", "TipsportPL"
    QStringList Argumenty;    // its identifiers (for Fortuna the country first)
};

// The one link table: the opener of a bookmaker's match page (without "OpenAt") and the
// identifiers it takes; an empty opener for a bookmaker without match pages. Fortuna's country
// is the two letters after "Fortuna " in the name, else "CZ".
TOdkazZapasu OtvirakKancelare(const QString& kancelar, const TIdentifikatoryZapasu& id);
// The decision for a bookmaker name; `dnesNeboPozdeji` tells whether the match is dated today
// or later (some bookmakers only link coming matches).
TOdkazZapasu OdkazKancelare(const QString& kancelar, const TIdentifikatoryZapasu& id, bool dnesNeboPozdeji);
// The match entry's decision: `box` is the event number typed in the window. Podtrzeni tells
// whether the odds cells are links, Klik whether a press opens anything, ZrusDvojklik whether
// the press also cancels the grid's drag and double click.
struct TOdkazZadani : TOdkazZapasu {
    bool ZrusDvojklik = false;
};
TOdkazZadani OdkazKancelareZadani(const QString& kancelar, const TIdentifikatoryZapasu& id, const QString& box);
// Reads what OdkazKancelare needs for a bookmaker from the data module.
TIdentifikatoryZapasu NactiIdentifikatory(Session& S, const QString& kancelar, int match, int bookmaker, double today);
// Whether the bookmaker's page needs identifiers at all (an unknown bookmaker never links).
bool KancelarMaOdkazy(const QString& kancelar);

// ---- the offer grid ----
// The bookmaker's event link of column 2 (the event number `text`) for the current bookmaker
// `kancelar`: the anchor's target and text; an empty target: no link. The caller has checked
// that the match is dated today or later.
struct TOdkazUdalosti {
    QString Cil, Text;
};
TOdkazUdalosti OdkazUdalostiNabidky(Session& S, const QString& kancelar, int match, int bookmaker, int typ,
                                    double today, const QString& text);
// What a click on a link of the offer grid opens at the current bookmaker `bookmaker`: the
// opener (without "OpenAt") and its identifiers in Argumenty, Klik when it opens. `typ` is the
// row's odds type. Identifiers outside the openers' character set open nothing.
TOdkazZapasu OdkazZNabidky(Session& S, const QString& odkaz, int match, int bookmaker, int typ, double today);
// Whether every identifier keeps to the characters an event page address takes.
bool IdentifikatoryPlatne(const QStringList& id);
