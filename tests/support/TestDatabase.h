#pragma once
// A fresh database with the users' full structure in a temporary folder,
// removed with the object. Its tables start empty: a test adds the few rows it
// needs.
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

#include <QString>
#include <QTemporaryDir>

namespace testing_support {

class TestDatabase {
public:
    explicit TestDatabase(const QString &password = {});

    const QString &path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    const QString &password() const { return m_password; }
    // Opens the file (shared, read-write) in the fixture's own workspace.
    db::Database &open();
    db::Workspace &workspace() { return m_workspace; }
    void close();

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_password;
    db::Workspace m_workspace;
    db::Database m_database;
};

} // namespace testing_support
