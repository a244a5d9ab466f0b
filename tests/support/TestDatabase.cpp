/*
 * Makes the database file when the object is built, with its structure only, and opens it at the
 * first open(). Later calls give the same open database, until close() makes the next one open the
 * file again.
 */
#include "TestDatabase.h"

#include "schema/CreateAndUpgrade.h"

namespace testing_support {

TestDatabase::TestDatabase(const QString &password)
    : m_path(m_dir.filePath(QStringLiteral("test.mdb"))), m_password(password)
{
    schema::createDatabase(m_path, password, schema::Contents::StructureOnly);
}

db::Database &TestDatabase::open()
{
    if (!m_database.isOpen()) {
        db::OpenOptions options;
        options.password = m_password;
        m_database = m_workspace.openDatabase(m_path, options);
    }
    return m_database;
}

void TestDatabase::close()
{
    m_database.close();
}

} // namespace testing_support
