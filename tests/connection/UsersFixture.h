#pragma once
// An open database of its own with users and rights rows added as a test needs them, the real
// connection behind the shell's link, and a driver for every window the login and users code shows
// modally: each showing takes the next scripted driver, so no test waits on a window.
#include "BaseFixture.h"
#include "support/ModalDrivers.h"

#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "connection/Login.h"
#include "connection/PasswordHash.h"
#include "connection/UserModal.h"

#include "shell/DatabaseLink.h"
#include "shell/mdiMenu.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>

class UsersFixture : public BaseFixture, protected testing_support::ModalDrivers {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        connection::InstallDatabaseLink();
        path = database("Firma.mdb");
        ASSERT_TRUE(connection::BaseConnect(path, {}, false, false));
        install();
    }
    void TearDown() override
    {
        uninstall();
        connection::LoginHaslo().clear();
        window.reset();
        QList<QPointer<QWidget>> left;
        for (QWidget *top : QApplication::topLevelWidgets())
            left.append(top);
        for (const QPointer<QWidget> &top : left)
            delete top.data();
        shell::setCommand("mnuBazaOtworz", {});
        shell::setCommand("mnuNarzKreator", {});
        shell::setCommand("mnuNarzZmienUzyt", {});
        shell::setCommand("mnuBazaUzyt", {});
        shell::setDatabaseLink(nullptr);
        BaseFixture::TearDown();
    }

    db::Database &base() { return connection::BaseCurrent(); }

    struct User {
        QString symbol;
        QString surname;
        QString name = "Jan";
        bool active = true;
        bool admin = false;
        QString password; // empty: none
    };
    void addUser(const User &user)
    {
        base().execute("INSERT INTO dboso (Indoso, nazwisko, Imie, Aktywny, Admin, Haslo) VALUES (?, ?, ?, ?, ?, ?)",
                       {user.symbol, user.surname, user.name, user.active, user.admin,
                        user.password.isEmpty() ? QVariant() : QVariant(connection::HasloKoduj(user.password))});
    }
    void addRights(const QString &symbol, const QVariant &level, const QString &program = "QV")
    {
        base().execute("INSERT INTO dbupr (Indoso, Indprg, Poziom) VALUES (?, ?, ?)", {symbol, program, level});
    }
    QVariant value(const QString &sql, const QVariantList &params = {})
    {
        db::Recordset rows = base().openRecordset(sql, db::RecordsetType::Snapshot, params);
        return rows.eof() ? QVariant() : rows.value(0);
    }
    QString parameterOf(const QString &key)
    {
        const QVariant stored = value("SELECT wartosc FROM dbpar WHERE Indpar = ?", {key});
        return stored.isNull() ? "<none>" : stored.toString();
    }

    // The main window with the open database as the chosen item of its database box.
    shell::mdiMenu &mainWindow(bool readOnlyEntry = false, const QString &name = "Firma")
    {
        window = std::make_unique<shell::mdiMenu>();
        connection::BaseListEntry entry;
        entry.Nazwa = name;
        entry.Plik = path;
        entry.ReadOnly = readOnlyEntry;
        connection::BaseList().append(entry);
        window->cmbBaza()->addEntry(path, name);
        window->cmbBaza()->setCurrentIndex(0);
        return *window;
    }

    QString path;
    std::unique_ptr<shell::mdiMenu> window;
};
