#include "connection/BasePar.h"

#include "platform/db/Recordset.h"
#include "shell/ErrorReport.h"

namespace connection {

namespace {

constexpr int kKeySize = 50;
constexpr int kValueSize = 255;
// The runtime's number for a Null where a value was needed.
constexpr qint32 kInvalidUseOfNull = 94;

db::Recordset parameterRow(db::Database &database, const QString &key)
{
    return database.openRecordset(QStringLiteral("SELECT * FROM dbpar WHERE Indpar = ?"), db::RecordsetType::Dynaset,
                                  {key});
}

// The recordset closes on every way out, the failing ones included.
struct Closing {
    db::Recordset &rows;
    ~Closing()
    {
        try {
            rows.close();
        } catch (...) {
            // A destructor must not throw: the row is read or written already, and a close that
            // fails leaves the recordset to its database.
        }
    }
};

} // namespace

QString BaseParRead(db::Database &database, const QString &key, const QString &defaultText)
{
    db::Recordset rows;
    Closing closing{rows};
    try {
        rows = parameterRow(database, key);
        if (rows.eof()) {
            rows.addNew();
            rows.setValue(QStringLiteral("Indpar"), key);
            rows.setValue(QStringLiteral("wartosc"), defaultText);
            rows.update();
            return defaultText;
        }
        const QVariant value = rows.value(QStringLiteral("wartosc"));
        if (value.isNull()) {
            shell::ErrorReport(shell::programError(kInvalidUseOfNull, QStringLiteral("Nieprawidłowe użycie wartości Null")),
                               QStringLiteral("BaseParRead"));
            return {};
        }
        return value.toString();
    } catch (...) {
        shell::ErrorReport(QStringLiteral("BaseParRead"));
        return {};
    }
}

bool BaseParSave(db::Database &database, const QString &key, const QString &value)
{
    db::Recordset rows;
    Closing closing{rows};
    try {
        const QString cutKey = key.left(kKeySize);
        rows = parameterRow(database, cutKey);
        if (rows.eof()) {
            rows.addNew();
            rows.setValue(QStringLiteral("Indpar"), cutKey);
        } else {
            rows.edit();
        }
        rows.setValue(QStringLiteral("wartosc"), value.left(kValueSize));
        rows.update();
        return true;
    } catch (...) {
        shell::ErrorReport(QStringLiteral("BaseParSave"));
        return false;
    }
}

} // namespace connection
