#pragma once
// The reference side of the ticket benchmarks: a raw connection to the tickets file with the
// data file attached as `d`, with the settings the layer gives its connections.
#include "BenchRatio.h"
#include "platform/db/CzechCollation.h"
#include "platform/db/Database.h"
#include "platform/db/TextCut.h"

#include <sqlite3.h>

inline sqlite3* OpenRawTickets(zdb::Database& tickets, zdb::Database& data)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(tickets.filePath().toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        benchFail("the tickets file does not open");
    sqlite3_busy_timeout(raw, 5000);
    zdb::registerCzechFunctions(raw);
    zdb::registerTextFunctions(raw);  // the checks of text sizes call them
    const QByteArray attach = "ATTACH DATABASE '" + data.filePath().toUtf8() + "' AS d";
    benchExec(raw, attach.constData());
    for (const char* pragma : {"PRAGMA main.synchronous=NORMAL", "PRAGMA d.synchronous=NORMAL",
                               "PRAGMA foreign_keys=OFF", "PRAGMA main.cache_size=-32768",
                               "PRAGMA d.cache_size=-32768", "PRAGMA temp_store=MEMORY"})
        benchExec(raw, pragma);
    return raw;
}
