#pragma once
// A fresh database as the program's connection with the main window open, the dictionaries'
// windows reachable by name, and contractors, groups and documents added as a test needs them.
#include "registers/RegistersFixture.h"

#include "dictionaries/Install.h"
#include "framework/RegisterWindowBase.h"
#include "masterdata/Contractors.h"
#include "platform/controls/DataGrid.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QVariantMap>

class MasterdataFixture : public RegistersFixture {
protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        shell::RegPakietKeyCreate(); // a fresh parameter cache: no sort order of an earlier test
        dictionaries::InstallCommands();
        mainWindow(0);
        window->resize(1200, 800);
        window->show();
        hurt = addGroup(QStringLiteral("Hurt"));
        detal = addGroup(QStringLiteral("Detal"));
    }

    static qint32 addGroup(const QString &name)
    {
        base().execute(QStringLiteral("INSERT INTO swgko (Nazwa) VALUES (?)"), {name});
        return value(QStringLiteral("SELECT Max(Indgko) FROM swgko")).toInt();
    }
    // A contractor with the given columns besides its name and group.
    static qint32 addContractor(const QString &name, qint32 group, const QVariantMap &more = {})
    {
        QStringList columns{QStringLiteral("Nazwa"), QStringLiteral("Indgko")};
        QVariantList values{name, group};
        for (auto it = more.cbegin(); it != more.cend(); ++it) {
            columns << it.key();
            values << it.value();
        }
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        base().execute(QStringLiteral("INSERT INTO swkon (%1) VALUES (%2)")
                           .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       values);
        return value(QStringLiteral("SELECT Max(Indkon) FROM swkon")).toInt();
    }
    static void addSalesDocumentOf(qint32 contractor)
    {
        const int n = count(QStringLiteral("SELECT Count(*) FROM fadok")) + 1;
        base().execute(QStringLiteral("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok, Indkon) "
                                      "VALUES (1, 'FVAT', ?, ?, 1, 2024, ?)"),
                       {QStringLiteral("%1/2024").arg(n), QDate(2024, 1, 10), contractor});
    }
    static QVariantMap stored(qint32 contractor)
    {
        return masterdata::readContractor(base(), contractor).value_or(QVariantMap());
    }

    // One column of every row a register shows, and the current row's value of a field.
    static QStringList shown(framework::RegisterWindowBase &register_, const QString &field)
    {
        db::Recordset &rows = register_.DataSource()->Recordset();
        QStringList values;
        if (!rows.isOpen())
            return values;
        const int column = rows.fieldIndex(field);
        for (qint64 row = 0; row < rows.fetch(row + 1); ++row)
            values << rows.valueAt(row, column).toString();
        return values;
    }
    static QVariant current(framework::RegisterWindowBase &register_, const QString &field)
    {
        db::Recordset &rows = register_.DataSource()->Recordset();
        const int row = register_.grid()->Bookmark();
        return row < 0 ? QVariant() : rows.valueAt(row, rows.fieldIndex(field));
    }

    qint32 hurt = 0;
    qint32 detal = 0;
};
