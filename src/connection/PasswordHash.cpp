#include "connection/PasswordHash.h"

#include <sodium.h>

#include <QByteArray>
#include <QRegularExpression>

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

// Whether a stored hash is one of ours that asks for no more work than the program itself spends:
// the hash carries its own costs, and one written into the database with a huge memory or time cost
// would hold the login for seconds before failing. Weaker hashes (older settings) still pass.
bool withinOwnCosts(const QString &hash)
{
    static const QRegularExpression form(
        QStringLiteral("^\\$argon2id\\$v=19\\$m=([0-9]{1,10}),t=([0-9]{1,10}),p=([0-9]{1,3})\\$"));
    const QRegularExpressionMatch match = form.match(hash);
    if (!match.hasMatch())
        return false;
    const unsigned long long memoryKiB = match.captured(1).toULongLong();
    const unsigned long long passes = match.captured(2).toULongLong();
    const unsigned long long lanes = match.captured(3).toULongLong();
    return memoryKiB <= MemLimit / 1024 && passes <= OpsLimit && lanes == 1;
}

} // namespace

QString HasloKoduj(const QString &password)
{
    sodiumReady();
    const QByteArray utf8 = password.toUtf8();
    char encoded[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(encoded, utf8.constData(), static_cast<unsigned long long>(utf8.size()), OpsLimit,
                          MemLimit) != 0)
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
    if (hash.size() >= crypto_pwhash_STRBYTES || !withinOwnCosts(stored))
        return false;
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size())) ==
           0;
}

} // namespace connection
