/*
 * Runs one requested upgrade of a database file and reports the outcome through the status value.
 * The password comes from standard input when the environment variable says so, otherwise from a
 * dialog shown once the file has rejected the one tried. Attempts repeat until the upgrade
 * succeeds, another error occurs or no new password is given.
 */
#include "Upgrade.h"

#include "schema/Status.h"
#include "schema/CreateAndUpgrade.h"

#include "platform/dberror/DbError.h"

#include <QFile>
#include <QInputDialog>
#include <QLineEdit>

#include <cstdio>

namespace schema {

namespace {

// More than any password typed into the program's box; the rest of a longer input is not read.
constexpr qint64 kLongestPassword = 64 * 1024;

bool askPassword(const QString &path, QWidget *parent, QString &password)
{
    bool ok = false;
    password = QInputDialog::getText(parent, QStringLiteral("Strukton"), QStringLiteral("Hasło bazy danych: ") + path,
                                     QLineEdit::Password, {}, &ok);
    return ok && !password.isEmpty();
}

} // namespace

std::optional<QString> passedPassword()
{
    if (qEnvironmentVariable(kPasswordOnInput) != QLatin1String("1"))
        return std::nullopt;
    QFile input;
    // An empty string, unlike nullopt, still counts as passed, so a failed open never leads to the
    // password dialog.
    if (!input.open(stdin, QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = input.read(kLongestPassword);
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    return QString::fromUtf8(bytes);
}

bool runRequestedUpgrade(const QString &path, QWidget *parent, const std::optional<QString> &passed)
{
    QString password = passed.value_or(QString());
    for (;;) {
        try {
            upgradeFile(path, password);
            writeStatus(QString::fromLatin1(kStatusOk));
            return true;
        } catch (const db::DbError &error) {
            // Without a passed password the first try uses an empty one. askPassword fills the
            // variable for the next round; a cancelled or empty entry falls through to the error
            // status.
            if (error.number() == db::err::NotValidPassword && !passed && askPassword(path, parent, password))
                continue;
            std::fprintf(stderr, "strukton: %s: %d %s\n", qPrintable(path), error.number(),
                         qPrintable(error.description()));
            writeStatus(QString::fromLatin1(kStatusError));
            return false;
        }
    }
}

} // namespace schema
