#pragma once
// Plain work of the main window's first showing: the bet-type vocabulary, the clean-up of the
// stored web links and the conversion of the user's own records after a complete data update;
// and the attribute reader of the exchange client.
#include <QHash>
#include <QString>
#include <functional>

#include "store/WebText.h"  // XmlAttributeValue, read by the exchange client

namespace zdb { class Database; }

// TypKurz: makes sure a bet type of this name exists with this Special flag.
void ZajistiTypKurzu(zdb::Database& db, const QString& nazev, bool special);
// The whole vocabulary: the fixed names, the generated goal and handicap lines (once), the rest.
void ZalozTypyKurzu(zdb::Database& db);

// Odkazy: kind-2 links of existing seasons become kind-4 links of their competitions, links of
// deleted seasons go; when any changed, every URL is trimmed of spaces, a leading "http://" and
// one trailing "/". Returns the number of kind-2 rows handled.
int UpravOdkazy(zdb::Database& db);

// The counts of the conversion after a complete update.
struct TPrevodKodu {
    int Tipu = 0, TipuNe = 0;          // UserT rows converted / deleted
    int Analyz = 0, AnalyzNe = 0;      // TipVseA rows converted / deleted
    int Polozek = 0, PolozekNe = 0;    // TikZapas items converted / with codes set to 0
};
// Master code of a local code (kind 1 match, 2 team, 3 season); 0 when it has none.
using TPrekladKodu = std::function<int(int Co, int Kod)>;
// Reads the Rozp table of the database in `slozka` as (kind, local code) -> master code.
// Raises when the database cannot be read.
QHash<QPair<int, int>, int> NactiMapuKodu(const QString& slozka);
// Gives the user's tips, stored analyses (data database) and ticket items (tickets database)
// their master codes. Everything in one transaction per database; raises after rolling back.
TPrevodKodu PrevedKody(zdb::Database& data, zdb::Database& tikety, const TPrekladKodu& pak);
// The message after the conversion.
QString ZpravaPrevodu(const TPrevodKodu& p);

