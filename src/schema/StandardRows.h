#pragma once
// The rows a new company database starts with, so that a first invoice can be written at once:
// the VAT rates in force, the home currency, the common payment forms and terms, units, one
// contractor group and one product group, the purchase document kinds of a VAT register and the
// periods of the year. Only a new database gets them; an upgrade never adds a row the user may have
// deleted on purpose.
#include "platform/db/Database.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

namespace schema {

struct StandardRows {
    QString table;
    QStringList columns; // a counter key is left to the database
    QList<QVariantList> rows;
};

// The rows by table; the periods are the twelve months of `year`.
QList<StandardRows> standardRows(int year);

// Inserts them into the (empty) dictionaries of the database.
void writeStandardRows(db::Database &database, int year);

} // namespace schema
