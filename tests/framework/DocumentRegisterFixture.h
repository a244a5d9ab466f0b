/*
 * Gives tests a register class and a fixture that work as a pair: addDocument writes rows,
 * openRegister loads them into a window, and the register's quick filter narrows them by document
 * kind and by the period in the program state. That state is shared beyond one test, so it is
 * reset both before and after each. Rows added after loading need a refresh to be seen.
 */
#pragma once
// A sales documents register of ten columns over real fadok rows, inside a main window, with the
// period filter, the default sort order of the document registers and a sum bar.
#include "../shell/SettingsFixture.h"

#include "framework/RegisterWindowBase.h"
#include "platform/numbers/DayNumber.h"
#include "shell/PrgStan.h"
#include "shell/mdiMenu.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QMdiSubWindow>

#include <memory>

namespace fixture {

// Val compares the leading number and not the text: descending, 10/01/2024 comes before 9/01/2024,
// which a text comparison would put first.
inline const QString kDefaultOrder = QStringLiteral("fadok.rok DESC, fadok.miesiac DESC, Val(fadok.numer) DESC ");

class KarDok : public framework::RegisterWindowBase {
public:
    // sumFields has one entry for each of the ten selected columns, in the same order: the count
    // falls under Numer, RAZEM under Nazkon and the sum under WartNetto. A column added to the
    // query needs an entry too. defaultSortColumn counts from 0, so 2 is Numer.
    KarDok()
        : RegisterWindowBase({.name = QStringLiteral("karFADOK"),
                              .caption = QStringLiteral("Dokumenty sprzedaży"),
                              .section = QStringLiteral("Faktury"),
                              .baseQuery = QStringLiteral(
                                  "SELECT fadok.Indrsp, fadok.Inddok, fadok.Numer, fadok.Datawyst, fadok.Nazkon, "
                                  "fadok.WartNetto, fadok.Uwagi, fadok.Wskzam, fadok.Miesiac, fadok.Rok FROM fadok"),
                              .sortOrder = kDefaultOrder,
                              .popupKind = QStringLiteral("kardok"),
                              .numberField = QStringLiteral("fadok.Numer"),
                              .defaultSortColumn = 2,
                              .sumFields = {"", "", "Count(*)", "", "'RAZEM'", "Sum([WartNetto])", "", "", "", ""}})
    {
    }
    QString kind; // a quick filter on the document kind

    // Reads the grid's current row, using its bookmark as the row number in the recordset.
    QVariant current(const char *field)
    {
        db::Recordset &rows = DataSource()->Recordset();
        return rows.valueAt(grid()->Bookmark(), rows.fieldIndex(QString::fromLatin1(field)));
    }
    QVariant at(int row, const char *field)
    {
        db::Recordset &rows = DataSource()->Recordset();
        return rows.valueAt(row, rows.fieldIndex(QString::fromLatin1(field)));
    }

protected:
    // Month 0 means all periods and adds no term. Month 1 of 2024 with the kind FVAT gives
    // fadok.Miesiac = 1 And fadok.Rok = 2024 And fadok.Inddok = 'FVAT'; with neither set the
    // result is empty.
    QString quickFilter() const override
    {
        QStringList terms;
        const shell::ProgramState &state = shell::PrgStan();
        if (state.OkresMiesiac > 0)
            terms
                << QStringLiteral("fadok.Miesiac = %1 And fadok.Rok = %2").arg(state.OkresMiesiac).arg(state.OkresRok);
        if (!kind.isEmpty())
            terms << "fadok.Inddok = '" + kind + "'";
        return terms.join(QStringLiteral(" And "));
    }
};

class DocumentRegister : public CleanProfile {
protected:
    void SetUp() override
    {
        CleanProfile::SetUp();
        // PrgStan() gives a reference to the shared state. A period left there by another test
        // would make quickFilter hide rows.
        shell::PrgStan() = shell::ProgramState{};
        startUp();
        main = std::make_unique<shell::mdiMenu>();
        main->resize(1000, 500);
        main->show();
    }
    void TearDown() override
    {
        main.reset();
        shell::PrgStan() = shell::ProgramState{};
        CleanProfile::TearDown();
    }
    void addDocument(const QString &number, const QDate &issued, const QVariant &net, const QString &kind = "FVAT",
                     const QVariant &remarks = {})
    {
        // The values follow the column list, so kind stands before number, unlike in the
        // parameters. Month and year are taken from the date, which keeps the period filter in
        // agreement with it: 5 January 2024 is stored with month 1 and year 2024.
        database.execute(QStringLiteral("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Nazkon, WartNetto, "
                                        "Uwagi, Wskzam, Miesiac, Rok) VALUES (1, ?, ?, ?, 'Nabywca', ?, ?, 0, ?, ?)"),
                         {kind, number, num::toDayNumber(issued), net, remarks, issued.month(), issued.year()});
    }
    KarDok *openRegister()
    {
        auto *window = new KarDok;
        main->addChild(window)->showMaximized();
        window->load(database);
        return window;
    }

    // Declared before database, which is opened from it, and before main, so that the window is
    // destroyed ahead of the data it shows.
    testing_support::TestDatabase fixtureDatabase;
    db::Database &database = fixtureDatabase.open();
    std::unique_ptr<shell::mdiMenu> main;
};

} // namespace fixture
