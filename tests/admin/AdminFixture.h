#pragma once
// A fresh database connected as the program's one connection, a user of a chosen level, a registry
// and folders of the test's own, scripted answers and recorded error reports. Windows shown modally
// go to the next queued driver.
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

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <variant>

class AdminFixture : public ::testing::Test, protected testing_support::ModalDrivers {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(profile.isValid());
        testing_support::useProfile(profile);
        shell::RegPakietKeyCreate();
        shell::RegPakietKeyOpen();
        connection::InstallDatabaseLink();
        connect();
        become("E+W");
        install();
    }
    void TearDown() override
    {
        uninstall();
        connection::BaseDisconnect();
        connection::currentUser() = connection::UserState{};
        shell::setDatabaseLink(nullptr);
        reg::setStoreFolder(QString());
        shell::setProgramFolder(QString());
        shell::setUserDataFolder(QString());
        shell::settings() = shell::Settings{};
    }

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
    static int count(const QString &sql) { return value(sql).toInt(); }

    // Types the text into the control as the user does, key by key.
    static void type(QWidget *control, const QString &text)
    {
        control->setFocus();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(control, &press);
        }
    }
    static void key(QWidget *control, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, code, modifiers);
        QApplication::sendEvent(control, &press);
    }

    // A text value of the program key; nothing when it is missing.
    static std::optional<QString> programValue(const QString &name)
    {
        const reg::Value stored = reg::RegValueQuery(shell::programKey(), name);
        if (const QString *text = std::get_if<QString>(&stored))
            return *text;
        return std::nullopt;
    }

    QTemporaryDir profile;
    testing_support::TestDatabase file;
    ui::Script script;
    shell::ErrorRecorder errors;
};
