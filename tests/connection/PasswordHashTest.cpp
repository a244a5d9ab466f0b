// Users' passwords are kept as salted hashes: the stored text gives nothing back, any text is a
// password, and only the exact text matches.
#include "connection/PasswordHash.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace connection;

TEST(PasswordHash, OnlyTheExactTextMatchesItsHash)
{
    struct Case {
        QString password;
        QString typed;
        bool matches;
    };
    // This is 1200 characters, and the last case drops only the final one: a hash that read just
    // the beginning of a long password would match the 1199 left.
    const QString longPassword = QString("ab").repeated(600);
    const Case cases[] = {
        {"tajne", "tajne", true},
        {"tajne", "Tajne", false}, // letter case counts
        {"tajne", "tajn", false},  // the beginning is not the password
        {"tajne", "tajne ", false},
        {"zażółć", "zażółć", true}, // Polish letters are part of the password
        {"zażółć", "zazolc", false},
        {"Ł", "ł", false},
        {"x", "", false},
        {longPassword, longPassword, true},
        {longPassword, longPassword.chopped(1), false},
    };
    for (const Case &c : cases) {
        // The salt makes each stored text different, so a typed password cannot be checked by
        // hashing it again and comparing texts; HasloZgodne has to do it from the stored one.
        const QString stored = HasloKoduj(c.password);
        EXPECT_EQ(HasloZgodne(stored, c.typed), c.matches)
            << c.password.left(20).toStdString() << " / " << c.typed.left(20).toStdString();
    }
}

TEST(PasswordHash, TheStoredFormHidesThePasswordAndFitsTheColumn)
{
    const QString first = HasloKoduj("tajne");
    const QString second = HasloKoduj("tajne");
    EXPECT_NE(first, second); // salted
    EXPECT_FALSE(first.contains("tajne"));
    EXPECT_TRUE(first.startsWith("$argon2id$"));
    // These are 5000 letters of two UTF-8 bytes each: the stored size must not grow with the
    // password.
    EXPECT_LE(HasloKoduj(QString("ą").repeated(5000)).size(), 255);
}

TEST(PasswordHash, TextThatIsNoHashMatchesNothing)
{
    EXPECT_FALSE(HasloUstawione(QString()));
    EXPECT_FALSE(HasloUstawione(""));
    EXPECT_TRUE(HasloUstawione("x"));
    // Null typed against a null or empty stored text must fail too, so having no password is not
    // the same as having an empty one. A plain "tajne" in the column does not match itself either.
    for (const QString &stored :
         {QString(), QString(""), QString("tajne"), QString("$argon2id$v=19$zepsute"), QString("ż").repeated(300)})
        for (const QString &typed : {QString(), QString("tajne")})
            EXPECT_FALSE(HasloZgodne(stored, typed)) << stored.toStdString();
}

TEST(PasswordHash, AStoredHashThatAsksForMoreWorkThanOursIsRefusedAtOnce)
{
    // "tajne" at the least costs: a hash of an older, weaker setting.
    const QString weaker =
        "$argon2id$v=19$m=8192,t=1,p=1$52ZOPM6f7bbmSeSJLacpJQ$Iq6nmMW6+0+4x4eBY0d1BWWcXdpjmzheNzpeHAHQJ9s";
    const QString own = HasloKoduj("tajne");
    // The text begins with $, so section 0 is empty, 1 is the kind, 2 the version and 3 the costs:
    // "m=8192,t=1,p=1" in the hash above. Replacing only that keeps the salt and the digest.
    const QString ownCosts = own.section('$', 3, 3);
    struct Case {
        QString stored;
        bool matches;
    };
    const Case cases[] = {
        {weaker, true},
        {own, true},
        {QString(own).replace(ownCosts, "m=4194304,t=2,p=1"), false}, // 4 GiB of memory
        {QString(own).replace(ownCosts, "m=65537,t=2,p=1"), false},
        {QString(own).replace(ownCosts, "m=65536,t=4000000000,p=1"), false},
        {QString(own).replace(ownCosts, "m=65536,t=3,p=1"), false},
        {QString(own).replace(ownCosts, "m=65536,t=2,p=8"), false},
        {QString(own).replace(ownCosts, "m=99999999999,t=2,p=1"), false},
        {QString(own).replace("$argon2id$", "$argon2i$"), false},
    };
    for (const Case &c : cases) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(HasloZgodne(c.stored, "tajne"), c.matches) << c.stored.toStdString();
        // Changed costs would give another digest anyway, so a false answer alone does not show
        // that the work was skipped; the time does. Matches are not timed, as they must be
        // computed.
        if (!c.matches) {
            EXPECT_LT(clock.elapsed(), 50) << c.stored.toStdString();
        }
    }
}
