#pragma once
// A transaction as an object: begun by the constructor, committed only by an
// explicit commit(), rolled back by the destructor otherwise (also when an
// exception leaves the scope). Begun inside another, it nests as a savepoint:
// its rollback leaves the outer transaction going, and its commit becomes final
// only with the outer commit.
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

#include <variant>

namespace db {

class Transaction {
public:
    explicit Transaction(Workspace workspace);
    explicit Transaction(Database database);
    ~Transaction();

    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_active; }

private:
    void begin();
    int level() const;

    std::variant<Workspace, Database> m_target;
    int m_level = 0;
    bool m_active = false;
};

} // namespace db
