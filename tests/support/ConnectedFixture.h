#pragma once
// Header only: a fresh database connected as the program's one connection, a user of a chosen
// level, a registry and folders of the test's own, scripted answers and recorded error reports.
// Windows shown modally go to the next queued driver instead of a modal loop.
#include "support/ModalDrivers.h"
#include "support/Profile.h"
#include "support/TestDatabase.h"

#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "connection/Login.h"
#include "platform/db/Recordset.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Script.h"
#include "shell/DatabaseLink.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testing_support {

class ConnectedFixture : public ::testing::Test, protected ModalDrivers {
protected:
    void SetUp() override
    {
        // A profile of its own: nothing the windows read or write reaches the user's settings.
        ASSERT_TRUE(profile.isValid());
        useProfile(profile);
        prepareProfile();
        connection::InstallDatabaseLink();
        connect();
        become("E+W");
        install();
    }
    void TearDown() override
    {
        uninstall();
        closeWindows();
        connection::BaseDisconnect();
        connection::currentUser() = connection::UserState{};
        resetProgramState();
        shell::setDatabaseLink(nullptr);
        testing_support::leaveProfile();
    }
    // What a fixture adds to the profile before the database is connected.
    virtual void prepareProfile() {}
    // What a fixture closes before the database goes.
    virtual void closeWindows() {}
    // What a fixture resets of the program's state once the database is gone.
    virtual void resetProgramState() {}

    void connect(bool readOnly = false)
    {
        connection::BaseDisconnect();
        ASSERT_TRUE(connection::BaseConnect(file.path(), {}, readOnly, false));
    }
    static void become(const QString &level)
    {
        connection::currentUser().UserId = QStringLiteral("JK");
        connection::currentUser().UserPoziom = level;
    }
    static db::Database &base() { return connection::BaseCurrent(); }
    static QVariant value(const QString &sql, const QVariantList &params = {})
    {
        db::Recordset rows = base().openRecordset(sql, db::RecordsetType::Snapshot, params);
        return rows.eof() ? QVariant() : rows.value(0);
    }
    static int count(const QString &sql, const QVariantList &params = {}) { return value(sql, params).toInt(); }

    QTemporaryDir profile;
    TestDatabase file;
    ui::Script script;
    shell::ErrorRecorder errors;
};

} // namespace testing_support
