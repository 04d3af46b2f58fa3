#pragma once
// The range of a 16-bit number column, and the user's words when a value falls outside it.
#include "platform/db/Error.h"

#include <cstdint>

namespace zdb {

inline void checkShortRange(const QString& field, int64_t v)
{
    if (v < -32768 || v > 32767)
        throw DbError(DbError::BadValue,
                      QStringLiteral("Hodnota pole %1 musí být mezi -32768 a 32767 (zadáno %2).").arg(field).arg(v));
}

}  // namespace zdb
