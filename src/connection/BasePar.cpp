#include "connection/BasePar.h"

#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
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

// The value read, the empty text (reported) for a Null one.
QString storedText(const QVariant &value)
{
    if (value.isNull()) {
        shell::ErrorReport(shell::programError(kInvalidUseOfNull, QStringLiteral("Nieprawidłowe użycie wartości Null")),
                           QStringLiteral("BaseParRead"));
        return {};
    }
    return value.toString();
}

} // namespace

QVariant BaseParCreate(db::Database &database, const QString &key, const QString &defaultText)
{
    db::Transaction locked(database);
    db::Recordset rows;
    Closing closing{rows};
    rows = parameterRow(database, key);
    QVariant value = defaultText;
    if (rows.eof()) {
        rows.addNew();
        rows.setValue(QStringLiteral("Indpar"), key);
        rows.setValue(QStringLiteral("wartosc"), defaultText);
        rows.update();
    } else {
        value = rows.value(QStringLiteral("wartosc"));
    }
    rows.close();
    locked.commit();
    return value;
}

QString BaseParRead(db::Database &database, const QString &key, const QString &defaultText)
{
    db::Recordset rows;
    Closing closing{rows};
    try {
        rows = parameterRow(database, key);
        QVariant value;
        if (rows.eof() && database.isReadOnly()) { // a file that cannot keep it: the default serves
            value = defaultText;
        } else if (rows.eof()) {
            rows.close();
            value = BaseParCreate(database, key, defaultText);
        } else {
            value = rows.value(QStringLiteral("wartosc"));
        }
        return storedText(value);
    } catch (...) {
        shell::ErrorReport(QStringLiteral("BaseParRead"));
        return {};
    }
}

QString BaseParValue(db::Database &database, const QString &key, const QString &defaultText)
{
    try {
        db::Recordset row = database.openRecordset(QStringLiteral("SELECT wartosc FROM dbpar WHERE Indpar = ?"),
                                                   db::RecordsetType::Snapshot, {key});
        return row.eof() ? defaultText : storedText(row.value(0));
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
