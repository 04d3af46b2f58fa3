#pragma once
#include "platform/net/SecretStore.h"

namespace znet {

// The desktop keyring (Secret Service, KWallet...) through QtKeychain, each call waiting for its
// job in a nested event loop. When no keyring answers, it keeps secrets for the run only and
// persistent() turns false.
class KeyringSecretStore : public SecretStore {
public:
    explicit KeyringSecretStore(const QString& service);
    bool persistent() const override { return keyring_; }
    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& value) override;
    bool remove(const QString& key) override;

private:
    QString service_;
    bool keyring_ = true;
    MemorySecretStore fallback_;
};

}  // namespace znet
