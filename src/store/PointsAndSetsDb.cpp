// Column and table variants of the points and set-score helpers.
#include "store/PointsAndSets.h"

#include "store/Lookups.h"
#include "store/DataVse.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "store/Session.h"

void SetMatchOutcome(zdb::Field& vysledek, int homeGoals, int awayGoals, int detailWord)
{
    // The integer overload changes only this local copy, so the column keeps its old value until
    // the final write. The other bits of the byte pass through that overload too.
    uint8_t b = PackedByte(vysledek);
    SetMatchOutcome(b, homeGoals, awayGoals, detailWord);
    SetPackedByte(vysledek, b);
}

QString SetScoresText(const zdb::Field& blobField, int sport)
{
    // A null column is handed on as an empty blob, so both field variants share the blob code.
    return SetScoresText(blobField.isNull() ? QByteArray() : blobField.asBytes(), sport);
}

QString SetScoresTextMirrored(const zdb::Field& blobField, int sport)
{
    return SetScoresTextMirrored(blobField.isNull() ? QByteArray() : blobField.asBytes(), sport);
}

void LoadCompetitionPoints(Session& S, int competition, TBodySouteze& body)
{
    // The fields read below belong to the current row of Souteze, so positioning must succeed
    // first.
    if (!GoToCompetition(S, competition))
        return;
    zdb::Table& t = S.Data->Souteze;
    RozbalBody(t.field(QStringLiteral("Body")).asInt(), t.field(QStringLiteral("KodSport")).asInt(), body);
}
