#pragma once
// The stored form of a database user's password: a salted Argon2id hash in its
// self-describing text encoding, never anything a password can be read back from.
// The empty password is never hashed: callers store Null for "no password".
#include <QString>

namespace connection {

// The encoded hash of a non-empty password (any text: it is hashed as UTF-8).
// Throws std::runtime_error when the hashing itself fails (out of memory).
QString HasloKoduj(const QString &password);

// True when the stored column holds a password at all (neither Null nor empty).
bool HasloUstawione(const QString &stored);

// True when the typed text is the password behind the stored hash, exactly,
// letter case included. A stored text that is no hash of ours matches nothing.
// Callers decide first what "no password" lets through (HasloUstawione).
bool HasloZgodne(const QString &stored, const QString &typed);

} // namespace connection
