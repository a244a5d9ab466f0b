#pragma once
// A clean profile for the settings and error tests: an empty registry store, a fresh settings record,
// and program and per-user folders of their own, all in a temporary folder.
#include "support/Profile.h"
#include "shell/Settings.h"

#include "platform/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class CleanProfile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        testing_support::useProfile(dir);
        reg::takeStoreReset(); // a damaged store an earlier test left is not this profile's
    }
    void TearDown() override { testing_support::leaveProfile(); }

    // The start-up's own order.
    void startUp()
    {
        shell::RegPakietKeyCreate();
        shell::RegPakietKeyOpen();
        shell::KolorTlaOdczyt();
    }

    QString stored(const QString &key, const QString &name) const
    {
        const reg::Value value = reg::RegValueQuery(key, name);
        if (const QString *text = std::get_if<QString>(&value))
            return *text;
        return QStringLiteral("<none>");
    }
    QString storedProgram(const QString &name) const { return stored(shell::programKey(), name); }

    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    QTemporaryDir dir;
};
