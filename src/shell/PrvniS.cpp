#include "shell/PrvniS.h"

#include "data/DataSchema.h"
#include "platform/db/Database.h"
#include "platform/text/Text.h"
#include "platform/ui/Clock.h"

#include <QDir>
#include <QFile>

namespace {

void zapisDoLogu(const QString& logFile, const QString& soubor, const QString& chyba)
{
    QFile f(logFile);
    if (!f.open(QIODevice::Append))
        return;
    const QDateTime ted = zui::clockNow();
    const QString radek = ztext::formatDate(zui::toDayNumber(ted.date())) + QLatin1Char(' ') +
                          ted.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("  ") + soubor + QStringLiteral(" ... ") + chyba + QStringLiteral("\r\n");
    f.write(ztext::toCp1250(radek));
}

}  // namespace

int ObnovSoubory(zdb::Database& db, TSchemaFolder folder, const QString& logFile)
{
    int chyb = 0;
    for (const TSchemaTable& t : SchemaTables()) {
        if (t.folder != folder || !db.tableExists(t.def.name))
            continue;
        try {
            db.rebuildIndexes(t.def);
        } catch (const std::exception& e) {
            ++chyb;
            zapisDoLogu(logFile, t.soubor.toLower(), QString::fromUtf8(e.what()));
        }
    }
    return chyb;
}

void NainstalujDatabazi(const QString& tablesFolder, const QString& ticketsFolder)
{
    QDir().mkpath(tablesFolder);
    QDir().mkpath(ticketsFolder);
    InstallDatabase(tablesFolder, ticketsFolder);
    zdb::Database data;
    data.open(tablesFolder);
    ObnovSoubory(data, TSchemaFolder::Data, tablesFolder + QStringLiteral("/indexy.txt"));
    data.close();
}
