/*
 * Prepares a database whose rodzaje table holds the rows FV, RA and KO for tests of the controls,
 * and offers a counter that shows how often an object emitted a signal.
 */
#pragma once
// A fresh database with a small dictionary table of three kinds.
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QObject>

// Counts the emissions of one signal.
class SignalCount {
public:
    // The lambda keeps this object's address, so the counter must neither move nor end while the
    // sender can still emit.
    template <class Sender, class Signal>
    SignalCount(Sender *sender, Signal signal)
    {
        QObject::connect(sender, signal, sender, [this] { ++m_count; });
    }
    int count() const { return m_count; }
    void clear() { m_count = 0; }

private:
    int m_count = 0;
};

class ControlsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = fixture.open();
        db::TableDef table{"rodzaje", {}, {}};
        table.fields = {
            {"kod", db::FieldType::Text, 10}, {"nazwa", db::FieldType::Text, 40}, {"nr", db::FieldType::Long}};
        base.createTable(table);
        base.execute("INSERT INTO rodzaje VALUES ('FV', 'Faktura', 1)");
        base.execute("INSERT INTO rodzaje VALUES ('RA', 'Rachunek', 2)");
        base.execute("INSERT INTO rodzaje VALUES ('KO', 'Korekta', 3)");
    }

    testing_support::TestDatabase fixture;
    db::Database base;
};
