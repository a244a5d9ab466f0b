#pragma once
// A connected strukton database with a user profile of its own (the registry stand-in), the report
// model of the run emptied before and after each test, and the rows the report procedures read.
#include "registers/RegistersFixture.h"

#include "platform/registry/Registry.h"
#include "reports/ReportParams.h"
#include "reports/TemplateCatalogue.h"
#include "shell/Settings.h"

#include <QVariantMap>

#include <variant>

class ReportsFixture : public RegistersFixture {
protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        reports::RepStanUnload();
        reports::RepMailSet({}, 0);
    }
    void TearDown() override
    {
        reports::RepStanUnload();
        reports::RepMailSet({}, 0);
        RegistersFixture::TearDown();
    }

    // The remembered settings of a print dialog caption.
    static QString reportKey(const QString &caption)
    {
        return shell::suiteSubKey(QStringLiteral("Raporty")) + QLatin1Char('\\') + caption;
    }
    static bool stored(const QString &caption, const QString &name)
    {
        return !std::holds_alternative<std::monostate>(reg::RegValueQuery(reportKey(caption), name));
    }
    static QString storedText(const QString &caption, const QString &name)
    {
        const reg::Value value = reg::RegValueQuery(reportKey(caption), name);
        return std::holds_alternative<QString>(value) ? std::get<QString>(value) : QString();
    }

    static void execute(const QString &sql, const QVariantList &params = {}) { base().execute(sql, params); }
    // One row of the named columns.
    static void insert(const QString &table, const QVariantMap &values)
    {
        const QStringList columns = values.keys();
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        base().execute("INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES (" + marks.join(", ") + ")",
                       values.values());
    }
};
