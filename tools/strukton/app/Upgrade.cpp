#include "Upgrade.h"

#include "schema/Status.h"
#include "schema/CreateAndUpgrade.h"

#include "platform/dberror/DbError.h"

#include <QInputDialog>
#include <QLineEdit>

#include <cstdio>

namespace schema {

namespace {

bool askPassword(const QString &path, QWidget *parent, QString &password)
{
    bool ok = false;
    password = QInputDialog::getText(parent, QStringLiteral("Strukton"), QStringLiteral("Hasło bazy danych: ") + path,
                                     QLineEdit::Password, {}, &ok);
    return ok && !password.isEmpty();
}

} // namespace

bool runRequestedUpgrade(const QString &path, QWidget *parent)
{
    QString password;
    for (;;) {
        try {
            upgradeFile(path, password);
            writeStatus(QString::fromLatin1(kStatusOk));
            return true;
        } catch (const db::DbError &error) {
            if (error.number() == db::err::NotValidPassword && askPassword(path, parent, password))
                continue;
            std::fprintf(stderr, "strukton: %s: %d %s\n", qPrintable(path), error.number(),
                         qPrintable(error.description()));
            writeStatus(QString::fromLatin1(kStatusError));
            return false;
        }
    }
}

} // namespace schema
