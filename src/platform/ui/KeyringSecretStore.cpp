#include "platform/ui/KeyringSecretStore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace znet {

namespace {

// Runs a keychain job to its end; its error code.
QKeychain::Error runJob(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error();
}

bool keyringMissing(QKeychain::Error e)
{
    return e == QKeychain::NoBackendAvailable || e == QKeychain::NotImplemented || e == QKeychain::OtherError;
}

}  // namespace

KeyringSecretStore::KeyringSecretStore(const QString& service) : service_(service) {}

std::optional<QString> KeyringSecretStore::read(const QString& key)
{
    if (!keyring_)
        return fallback_.read(key);
    QKeychain::ReadPasswordJob job(service_);
    job.setKey(key);
    const QKeychain::Error e = runJob(job);
    if (e == QKeychain::NoError)
        return job.textData();
    if (keyringMissing(e)) {
        keyring_ = false;
        return fallback_.read(key);
    }
    return std::nullopt;
}

bool KeyringSecretStore::write(const QString& key, const QString& value)
{
    if (keyring_) {
        QKeychain::WritePasswordJob job(service_);
        job.setKey(key);
        job.setTextData(value);
        const QKeychain::Error e = runJob(job);
        if (e == QKeychain::NoError)
            return true;
        if (!keyringMissing(e))
            return false;
        keyring_ = false;
    }
    return fallback_.write(key, value);
}

bool KeyringSecretStore::remove(const QString& key)
{
    fallback_.remove(key);
    if (!keyring_)
        return true;
    QKeychain::DeletePasswordJob job(service_);
    job.setKey(key);
    const QKeychain::Error e = runJob(job);
    return e == QKeychain::NoError || e == QKeychain::EntryNotFound || keyringMissing(e);
}

}  // namespace znet
