/*
 * Keeps secrets in an in-memory hash that goes with the store; a missing key reads as nullopt,
 * distinct from a stored empty text.
 */
#include "platform/net/SecretStore.h"


namespace znet {

std::optional<QString> MemorySecretStore::read(const QString& key)
{
    auto it = values_.constFind(key);
    if (it == values_.constEnd())
        return std::nullopt;
    return *it;
}

bool MemorySecretStore::write(const QString& key, const QString& value)
{
    values_.insert(key, value);
    return true;
}

bool MemorySecretStore::remove(const QString& key)
{
    values_.remove(key);
    return true;
}

}  // namespace znet
