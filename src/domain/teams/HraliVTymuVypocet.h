#pragma once
// The squad of a team over a period as data: a season's match days, the overlap rule of
// memberships as SQL, nominations for a season and the end dates of memberships.
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

class Session;

// The first and last match day of the season; false without a season or its matches.
bool ObdobiSouteze(Session& S, int soutez, double& Od, double& Do);
// MembershipOverlaps (data module) as an SQL condition over the columns `kdy` and `doKdy`
// (empty counts as 0), taking the period's two day numbers as the next two bound parameters.
QString MembershipOverlapsSql(const QString& kdy, const QString& doKdy);

// The players of the team nominated for the season (Kadr).
QSet<int> NominovaniHraci(Session& S, int soutez, int tym);
// Nominates the player for the season, or takes his nomination back; true when he is
// nominated afterwards. A database error (zdb::DbError) leaves the nomination as it was.
bool PrepniNominaci(Session& S, int soutez, int tym, int hrac);
// Sets the end (DoKdy) of the memberships of the codes, an invalid value leaving them open, in
// one transaction; a database error (zdb::DbError) changes none of them.
void NastavKonecClenstvi(Session& S, const QList<int>& kody, const QVariant& konec);
