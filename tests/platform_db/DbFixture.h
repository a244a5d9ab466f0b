/*
 * Gives the database tests a file in a temporary folder, one table to write to and a way to expect
 * a refusal. A test calls create(), which makes the file with its table, then fill() if it needs
 * rows, and passes a forbidden action to expectError(). The file name has the same default in
 * path() and create(), so a test can close the database and open path() again.
 */
#pragma once
// Databases in a temporary folder, made from small table definitions.
#include "platform/db/Db.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace dbtest {

// A table with one field of every kind the tests need.
inline db::TableDef contractors()
{
    using db::FieldType;
    db::TableDef t;
    t.name = QStringLiteral("swkon");
    // After the type come size, required, zero length allowed, label and default. A default is an
    // SQL expression, hence the inner quotes in 'PLN'.
    t.fields = {
        {QStringLiteral("Indkon"), FieldType::Counter, 0, true},
        {QStringLiteral("Nazwa"), FieldType::Text, 20, true, false, QStringLiteral("Nazwa kontrahenta")},
        {QStringLiteral("Symbol"), FieldType::Text, 10, false, true},
        {QStringLiteral("Aktywny"), FieldType::Boolean, 0, false, true, {}, QStringLiteral("-1")},
        {QStringLiteral("Saldo"), FieldType::Currency, 0, false, true, {}, QStringLiteral("0")},
        {QStringLiteral("Waluta"), FieldType::Text, 3, false, true, {}, QStringLiteral("'PLN'")},
        {QStringLiteral("Datazap"), FieldType::Date},
        {QStringLiteral("Poziom"), FieldType::Byte},
        {QStringLiteral("Kurs"), FieldType::Single},
        {QStringLiteral("Uwagi"), FieldType::Memo},
        {QStringLiteral("Logo"), FieldType::LongBinary},
    };
    t.indexes = {
        {QStringLiteral("PrimaryKey"), {QStringLiteral("Indkon")}, true, true},
        {QStringLiteral("Symbol"), {QStringLiteral("Symbol")}, false, true},
    };
    return t;
}

// Expects a DbError with the number; returns it for further checks.
inline db::DbError expectError(int number, const std::function<void()> &action)
{
    // Only a DbError is caught; any other exception goes on to the test framework and fails the
    // test there.
    try {
        action();
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), number) << e.description().toStdString();
        EXPECT_TRUE(e.source().startsWith(QStringLiteral("DAO"))) << e.source().toStdString();
        return e;
    }
    ADD_FAILURE() << "no error " << number;
    // The failure is already recorded; this error with number 0 just lets the caller carry on.
    return db::DbError(0, {});
}

class DbTest : public ::testing::Test {
protected:
    QString path(const QString &name = QStringLiteral("test.mdb")) const { return m_dir.filePath(name); }

    db::Database create(const QString &name = QStringLiteral("test.mdb"), const QString &password = {})
    {
        db::Database database = m_workspace.createDatabase(path(name), password);
        database.createTable(contractors());
        return database;
    }

    // Adds contractors named "Firma 1".."Firma n" with symbols "S1".."Sn".
    static void fill(db::Database &database, int count)
    {
        db::Transaction tx(database);
        // The remainder keeps Poziom within a Byte however many rows are asked for: row 200 gets
        // 0.
        for (int i = 1; i <= count; ++i)
            database.execute(QStringLiteral("INSERT INTO swkon (Nazwa, Symbol, Poziom) VALUES (?, ?, ?)"),
                             {QStringLiteral("Firma %1").arg(i), QStringLiteral("S%1").arg(i), i % 200});
        tx.commit();
    }

    // Declared before the workspace and so destroyed after it: the folder goes once the workspace
    // has let go of its files.
    QTemporaryDir m_dir;
    db::Workspace m_workspace;
};

} // namespace dbtest
