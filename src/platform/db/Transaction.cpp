/*
 * Runs one transaction on either a workspace or a database, both reached through std::visit.
 * begin() notes the nesting level just after the start, and the later calls compare it with the
 * current one: only when they are equal is this transaction the innermost open one.
 */
#include "platform/db/Transaction.h"

#include "platform/db/ErrorMap.h"

namespace db {

Transaction::Transaction(Workspace workspace) : m_target(std::move(workspace))
{
    begin();
}

Transaction::Transaction(Database database) : m_target(std::move(database))
{
    begin();
}

Transaction::~Transaction()
{
    if (!m_active)
        return;
    try {
        if (level() == m_level)
            std::visit([](auto &target) { target.rollback(); }, m_target);
    } catch (...) {
        // a destructor must not throw; the connection may be gone already
    }
}

void Transaction::begin()
{
    std::visit([](auto &target) { target.beginTrans(); }, m_target);
    m_level = level();
    m_active = true;
}

int Transaction::level() const
{
    return std::visit([](const auto &target) { return target.transactionLevel(); }, m_target);
}

void Transaction::commit()
{
    if (!m_active)
        detail::raise(err::TransactionAlreadyCommitted, detail::kSourceWorkspace);
    if (level() != m_level) // an inner transaction is still open
        detail::raise(err::InvalidOperation, detail::kSourceWorkspace);
    std::visit([](auto &target) { target.commitTrans(); }, m_target);
    // Cleared only after the commit returned: if it throws, the destructor still rolls back.
    m_active = false;
}

void Transaction::rollback()
{
    if (!m_active)
        detail::raise(err::TransactionAlreadyCommitted, detail::kSourceWorkspace);
    // Cleared first, so that a rollback that throws is not tried again by the destructor.
    m_active = false;
    if (level() == m_level)
        std::visit([](auto &target) { target.rollback(); }, m_target);
}

} // namespace db
