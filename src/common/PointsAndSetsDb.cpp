// Column variants of the points and set-score helpers.
#include "common/PointsAndSets.h"

#include "platform/db/Field.h"

void SetMatchOutcome(zdb::Field& vysledek, int homeGoals, int awayGoals, int detailWord)
{
    uint8_t b = PackedByte(vysledek);
    SetMatchOutcome(b, homeGoals, awayGoals, detailWord);
    SetPackedByte(vysledek, b);
}

QString SetScoresText(const zdb::Field& blobField, int sport)
{
    return SetScoresText(blobField.isNull() ? QByteArray() : blobField.asBytes(), sport);
}

QString SetScoresTextMirrored(const zdb::Field& blobField, int sport)
{
    return SetScoresTextMirrored(blobField.isNull() ? QByteArray() : blobField.asBytes(), sport);
}
