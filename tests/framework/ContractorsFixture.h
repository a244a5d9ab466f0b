#pragma once
// A contractors' register over a fresh database inside a main window, for the find and saved-filter
// tests: columns of every kind a filter or a search meets (text, yes/no, number, date), captions
// from the SELECT's bracketed aliases.
#include "support/QtPrint.h"
#include "../shell/SettingsFixture.h"

#include "framework/RegisterWindowBase.h"
#include "platform/ui/Script.h"
#include "shell/mdiMenu.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QLabel>
#include <QMdiSubWindow>

#include <memory>
#include <ostream>

class KarKontrahenci : public framework::RegisterWindowBase {
public:
    explicit KarKontrahenci(const QString &name = QStringLiteral("karSWKON"), bool picker = false)
        : RegisterWindowBase(
              {.name = name,
               .caption = QStringLiteral("Kontrahenci"),
               .section = QStringLiteral("Kontrahenci"),
               .baseQuery = QStringLiteral(
                   "SELECT swkon.Indkon, swkon.Nazwa As [Nazwa kontrahenta], swkon.Miejscowosc As [Miejscowość], "
                   "swkon.Aktywny, swkon.Poziom, swkon.Datazap As [Data zapisu] FROM swkon"),
               .sortOrder = QStringLiteral("swkon.Nazwa"),
               .keyField = QStringLiteral("Indkon"),
               .popupKind = QStringLiteral("slownik"),
               .keyBox = QStringLiteral("txtIndkon"),
               .picker = picker})
    {
    }

    // The names the grid shows, in order.
    QStringList names()
    {
        db::Recordset &rows = DataSource()->Recordset();
        QStringList shown;
        for (qint64 row = 0; row < rows.fetch(row + 1); ++row)
            shown << rows.valueAt(row, 1).toString();
        return shown;
    }
};

class ContractorsFixture : public CleanProfile {
protected:
    void SetUp() override
    {
        CleanProfile::SetUp();
        shell::RegPakietKeyCreate();
        main = std::make_unique<shell::mdiMenu>();
        main->resize(900, 500);
        main->show();
    }
    void TearDown() override
    {
        main.reset();
        CleanProfile::TearDown();
    }

    void add(const QString &name, const QVariant &town = {}, bool active = true, int level = 0,
             const QDate &saved = QDate(2024, 5, 1))
    {
        database.execute(QStringLiteral("INSERT INTO swkon (Nazwa, Miejscowosc, Aktywny, Poziom, Indgko, Datazap) "
                                        "VALUES (?, ?, ?, ?, 1, ?)"),
                         {name, town, active, level, QDateTime(saved, QTime(0, 0))});
    }
    KarKontrahenci *openRegister()
    {
        auto *window = new KarKontrahenci;
        main->addChild(window)->showMaximized();
        window->load(database);
        return window;
    }
    QString statusPanel1() const { return main->statusPanel(1)->text(); }

    // Whatever a test does not script is answered here (and an unexpected question fails the test)
    // instead of waiting on a box nobody sees.
    ui::Script quiet;
    testing_support::TestDatabase fixture;
    db::Database &database = fixture.open();
    std::unique_ptr<shell::mdiMenu> main;
};
