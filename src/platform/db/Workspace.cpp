/*
 * Runs transactions over several database connections as one group. Opening or creating a database
 * records its connection in a state shared by all copies of the handle, and the transaction calls
 * then walk those still open. The state counts the workspace's own nesting level, apart from the
 * level each connection keeps.
 */
#include "platform/db/Workspace.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"

#include <vector>

namespace db {

namespace detail {

class WorkspaceState {
public:
    // Weak, so that the list alone keeps no connection alive; open() passes over those that are
    // gone or closed.
    std::vector<std::weak_ptr<Connection>> databases;
    int level = 0;

    std::vector<std::shared_ptr<Connection>> open()
    {
        std::vector<std::shared_ptr<Connection>> result;
        for (const auto &weak : databases)
            if (auto c = weak.lock(); c && c->isOpen())
                result.push_back(c);
        return result;
    }
};

} // namespace detail

using detail::Connection;

Workspace::Workspace() : m_state(std::make_shared<detail::WorkspaceState>()) {}

Database Workspace::openDatabase(const QString &path, const OpenOptions &options)
{
    auto connection = Connection::open(path, options);
    m_state->databases.push_back(connection);
    return Database(connection);
}

Database Workspace::createDatabase(const QString &path, const QString &password)
{
    auto connection = Connection::create(path, password);
    m_state->databases.push_back(connection);
    return Database(connection);
}

QList<Database> Workspace::databases() const
{
    QList<Database> result;
    for (const auto &c : m_state->open())
        result << Database(c);
    return result;
}

void Workspace::beginTrans()
{
    // All or none: if the third of three databases fails to begin, the first two are rolled back
    // and the level stays as it was.
    std::vector<std::shared_ptr<Connection>> begun;
    try {
        for (const auto &c : m_state->open()) {
            c->begin();
            begun.push_back(c);
        }
    } catch (...) {
        for (const auto &c : begun) {
            try {
                c->rollback();
            } catch (...) {
                // The begin that failed is the one the caller hears of, rethrown below.
            }
        }
        throw;
    }
    ++m_state->level;
}

void Workspace::commitTrans()
{
    if (m_state->level == 0)
        detail::raise(err::TransactionAlreadyCommitted, detail::kSourceWorkspace);
    // A database opened after beginTrans has no transaction of its own and is passed over. The
    // level drops only once every commit has returned, so after a throw rollback can still be
    // called.
    for (const auto &c : m_state->open())
        if (c->level() > 0)
            c->commit();
    --m_state->level;
}

void Workspace::rollback()
{
    if (m_state->level == 0)
        detail::raise(err::TransactionAlreadyCommitted, detail::kSourceWorkspace);
    // Lowered first, so the level counts as ended even if a rollback fails. The others are still
    // rolled back, and the first error is rethrown at the end.
    --m_state->level;
    std::exception_ptr first;
    for (const auto &c : m_state->open()) {
        try {
            if (c->level() > 0)
                c->rollback();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

void Workspace::handOver(const Database &database)
{
    Connection::handOver(database.isOpen() ? database.connection() : nullptr);
}

int Workspace::transactionLevel() const
{
    return m_state->level;
}

void Workspace::close()
{
    for (const auto &c : m_state->open())
        c->close();
    m_state->databases.clear();
    m_state->level = 0;
}

} // namespace db
