#pragma once
// A clean profile for the database list, check and connection tests: a registry store, program,
// per-user and database folders of their own in a temporary folder, scripted answers, recorded
// error reports, no connection and an empty database list.
#include "support/Profile.h"
#include "support/QtPrint.h"
#include "connection/BaseList.h"
#include "connection/Connection.h"
#include "connection/Login.h"

#include "schema/CreateAndUpgrade.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Script.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

class BaseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        testing_support::useProfile(dir);
        reg::takeStoreReset(); // a damaged store an earlier test left is not this profile's
        QDir(dir.path()).mkpath("bazy");
        shell::RegPakietKeyCreate();
        shell::RegPakietKeyOpen();
        // The administrator every new database has, remembered as the last user.
        shell::RegProgStringSave("Uzytkownik", "AD");
        connection::BaseList().clear();
    }
    void TearDown() override
    {
        connection::BaseDisconnect();
        connection::BaseList().clear();
        connection::setScheduledMaintenance({});
        connection::currentUser() = connection::UserState{};
        testing_support::leaveProfile();
    }

    // A new database made by strukton in the databases folder.
    QString database(const QString &fileName, const QString &password = {})
    {
        const QString path = dir.filePath("bazy/" + fileName);
        schema::createDatabase(path, password);
        return path;
    }
    // Runs one statement on the file, opened on its own.
    static void execute(const QString &path, const QString &sql, const QVariantList &params = {},
                        const QString &password = {})
    {
        db::Workspace workspace;
        db::OpenOptions options;
        options.password = password;
        db::Database opened = workspace.openDatabase(path, options);
        opened.execute(sql, params);
        workspace.close();
    }
    static QVariant queryValue(const QString &path, const QString &sql, const QString &password = {})
    {
        db::Workspace workspace;
        db::OpenOptions options;
        options.password = password;
        db::Database opened = workspace.openDatabase(path, options);
        QVariant value;
        {
            db::Recordset rows = opened.openRecordset(sql, db::RecordsetType::Snapshot);
            if (!rows.eof())
                value = rows.value(0);
        }
        workspace.close();
        return value;
    }
    static void setVersion(const QString &path, int major, int minor)
    {
        execute(path, "UPDATE dbprg SET VerMajor = ?, VerMinor = ? WHERE Indprg = 'QV'", {major, minor});
    }
    static QString version(const QString &path)
    {
        return queryValue(path, "SELECT VerMajor & '.' & VerMinor FROM dbprg WHERE Indprg = 'QV'").toString();
    }
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // A database entry under "Bazy danych" as the suite writes them.
    static void registerEntry(const QString &name, const QString &path, const QString &active = "1")
    {
        shell::RegBaseKeySave(name, path);
        reg::RegStringSave(entryKey(name), "Aktywna", active);
    }
    static QString entryKey(const QString &name) { return shell::suiteSubKey("Bazy danych") + "\\" + name; }
    static QString stored(const QString &key, const QString &name)
    {
        const reg::Value value = reg::RegValueQuery(key, name);
        if (const QString *text = std::get_if<QString>(&value))
            return *text;
        return "<none>";
    }

    QTemporaryDir dir;
    ui::Script script;
    shell::ErrorRecorder errors;
};
