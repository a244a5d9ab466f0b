#include "PasswordHash.h"

#include <sodium.h>

#include <QByteArray>

#include <mutex>
#include <stdexcept>

namespace connection {

namespace {

// Costs a user does not notice at a login prompt; the hash records them, so
// stronger settings later still verify the older hashes.
constexpr unsigned long long OpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t MemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

void sodiumReady()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium could not be initialised");
    });
}

} // namespace

QString HasloKoduj(const QString &password)
{
    sodiumReady();
    const QByteArray utf8 = password.toUtf8();
    char encoded[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(encoded, utf8.constData(), static_cast<unsigned long long>(utf8.size()), OpsLimit,
                          MemLimit)
        != 0)
        throw std::runtime_error("password hashing failed");
    return QString::fromLatin1(encoded);
}

bool HasloUstawione(const QString &stored)
{
    return !stored.isEmpty();
}

bool HasloZgodne(const QString &stored, const QString &typed)
{
    if (stored.isEmpty())
        return false;
    sodiumReady();
    const QByteArray hash = stored.toLatin1();
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size()))
        == 0;
}

} // namespace connection
