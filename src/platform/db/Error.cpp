#include "platform/db/Error.h"

namespace zdb {

DbError::DbError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind)
{
}

}  // namespace zdb
