// Table handlers of the data module that use the shared lookups: the season title rebuilt
// before a season is posted, the defaults of a new part, the player name of a ladder row.
#include "store/DataVse.h"
#include "platform/text/Warn.h"

#include "store/Lookups.h"
#include "store/Session.h"

void TData::ConnectLookupHandlers()
{
    // A new module starts with no remembered answers.
    ResetLookupCaches();
}

void TData::SoutezeBeforePost(zdb::Table& t)
{
    if (NeSoutBF)
        return;
    // The title never stops the post: on any failure the caller's title stays.
    try {
        QString serial;
        if (TabSerSout.use(QStringLiteral("ISoutez")).findKey({t.field(QStringLiteral("Kod souteze")).asInt()}))
            serial = VratSerial(TabSerSout.field(QStringLiteral("Kod")).asInt());
        if (!TabSout.use(QStringLiteral("IKod")).findKey({t.field(QStringLiteral("Sout")).asInt()}))
            return;
        t.field(QStringLiteral("Nazev"))
            .setString(SeasonTitle(S, t.field(QStringLiteral("PresRok")).asBool(),
                                   t.field(QStringLiteral("Mitink")).asInt(),
                                   t.field(QStringLiteral("Sezona")).asInt(),
                                   TabSout.field(QStringLiteral("Nazev")).asString(), serial));
    } catch (const std::exception&) {
        WarnIgnored("Season title");
    }
}

void TData::TabCastiNewRecord(zdb::Table& t)
{
    if (S.Run.Closing || !S.Navigator.AktualniSoutezSoutezi)
        return;
    const int soutez = S.Navigator.AktualniSoutezSoutezi();
    t.field(QStringLiteral("KodSouteze")).setInt(soutez);
    t.field(QStringLiteral("Kod")).setInt(VratKodDalsiCasti(soutez));
}

void TData::TabZebricekCalcFields(zdb::Table& t)
{
    if (TabZebricekTag != 0)
        return;
    t.field(QStringLiteral("Jmeno")).setString(TeamName(S, t.field(QStringLiteral("KodTymu")).asInt()));
}
