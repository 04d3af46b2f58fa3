#pragma once
// Secrets (a proxy password) kept out of the configuration file: in the desktop keyring, or
// only for the program run when there is none. The store is replaceable: tests use the memory
// one and never reach a real keyring.
#include <QHash>
#include <QString>
#include <optional>

namespace znet {

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // Whether secrets outlive the program run.
    virtual bool persistent() const = 0;
    virtual std::optional<QString> read(const QString& key) = 0;
    virtual bool write(const QString& key, const QString& value) = 0;
    virtual bool remove(const QString& key) = 0;
};

// Secrets for the program run only.
class MemorySecretStore : public SecretStore {
public:
    bool persistent() const override { return false; }
    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& value) override;
    bool remove(const QString& key) override;

private:
    QHash<QString, QString> values_;
};

}  // namespace znet
