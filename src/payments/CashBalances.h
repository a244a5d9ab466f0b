#pragma once
// The running balances of a cash register's documents ("kadok") in register order: by year, month,
// the leading number of the document number (the engine's Val: "12/2024" counts as 12) and, where
// those tie, the number itself. A document's opening balance is the closing balance of the one
// before it (0 for the first), whatever the year; its closing balance is the opening balance plus
// Ma minus Wn, an empty amount counting as 0.
//
// Neighbours are reached period by period through the index on (indrka, rok, miesiac), so the cost
// of writing at the end of a register does not grow with the register.
#include "platform/db/Database.h"
#include "platform/numbers/Currency.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace payments {

// Where a document stands in its cash register.
struct CashPosition {
    int year = 0;
    int month = 0;
    QString number;
};

// True when a stands before b in register order.
bool comesBefore(const CashPosition &a, const CashPosition &b);

// The stored position of a cash document; nothing when the register does not hold that number.
std::optional<CashPosition> cashPosition(db::Database &database, qint32 cashRegister, const QString &number);

// The closing balance of the document standing right before the position (the document of that
// number itself left out); nothing when none does.
std::optional<num::Currency> closingBefore(db::Database &database, qint32 cashRegister, const CashPosition &position);

// Gives every document after the position (and the document of the position's number, when
// `including`), in register order, the running balance as its opening balance and carries the
// balance on. `running` is the closing balance before the first of them.
void recountAfter(db::Database &database, qint32 cashRegister, const CashPosition &position, num::Currency running,
                  bool including = false);

} // namespace payments
