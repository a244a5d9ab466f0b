#pragma once
// The main window over a real database (plain, or encrypted with a password) that the program lists
// and has open, as the start-up leaves it: its item in the database box, its list entry and its
// registry entry. A work folder and a copy folder of the test's own, the remembered user "AD",
// scripted answers, recorded error reports and drivers for the windows shown modally. A second
// process can hold the file through the engine layer.
#include "AdminCommands.h"

#include "support/ModalDrivers.h"
#include "support/Profile.h"
#include "support/TestDatabase.h"

#include "connection/BaseList.h"
#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "connection/Login.h"
#include "connection/Users.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Script.h"
#include "shell/DatabaseLink.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"
#include "shell/mdiMenu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace upkeep {

// The name of a test run on a plain (false) or an encrypted (true) database.
inline std::string plainOrEncrypted(const ::testing::TestParamInfo<bool> &run)
{
    return run.param ? "Encrypted" : "Plain";
}

inline QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file opens with the password and holds the suite's tables; the number of dbprg rows.
inline int programRows(const QString &path, const QString &password)
{
    db::Workspace workspace;
    db::OpenOptions options;
    options.password = password;
    db::Database database = workspace.openDatabase(path, options);
    db::Recordset rows =
        database.openRecordset(QStringLiteral("SELECT count(*) FROM dbprg"), db::RecordsetType::Snapshot);
    const int count = rows.value(0).toInt();
    rows.close();
    workspace.close();
    return count;
}

// True when the file opens without a password.
inline bool opensWithoutPassword(const QString &path)
{
    try {
        programRows(path, {});
        return true;
    } catch (...) {
        return false;
    }
}

// Every name in the folder, hidden work files included.
inline QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Another program holding the file through the engine layer (exclusively or shared) until the
// object goes.
class SecondProcess {
public:
    SecondProcess(const QString &path, const QString &password, bool exclusive)
    {
        int ready[2];
        int stop[2];
        if (::pipe(ready) != 0 || ::pipe(stop) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0)
            hold(path, password, exclusive, ready[1], stop[0]);
        ::close(ready[1]);
        ::close(stop[0]);
        stop_ = stop[1];
        char answer = 0;
        held_ = ::read(ready[0], &answer, 1) == 1 && answer == 'r';
        ::close(ready[0]);
    }
    ~SecondProcess()
    {
        if (stop_ >= 0)
            ::close(stop_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    SecondProcess(const SecondProcess &) = delete;
    SecondProcess &operator=(const SecondProcess &) = delete;

    bool held() const { return held_; }

private:
    [[noreturn]] static void hold(const QString &path, const QString &password, bool exclusive, int ready, int stop)
    {
        // The parent's descriptors, and the locks of its own opens with them, stay with the parent.
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != ready && fd != stop)
                ::close(fd);
        try {
            db::Workspace workspace;
            db::OpenOptions options;
            options.password = password;
            options.exclusive = exclusive;
            db::Database database = workspace.openDatabase(path, options);
            (void)::write(ready, "r", 1);
            char none = 0;
            (void)::read(stop, &none, 1);
        } catch (...) {
            (void)::write(ready, "e", 1);
        }
        ::_exit(0);
    }

    pid_t pid_ = -1;
    int stop_ = -1;
    bool held_ = false;
};

class UpkeepFixture : public ::testing::Test, protected testing_support::ModalDrivers {
protected:
    // password: the database's; empty for a plain file.
    void start(const QString &password = {})
    {
        ASSERT_TRUE(profile.isValid());
        testing_support::useProfile(profile);
        shell::RegPakietKeyCreate();
        shell::RegPakietKeyOpen();
        shell::RegProgStringSave(QStringLiteral("Uzytkownik"), QStringLiteral("AD"));
        connection::InstallDatabaseLink();
        workFolder = profile.filePath(QStringLiteral("roboczy"));
        copyFolder = profile.filePath(QStringLiteral("archiwum"));
        QDir().mkpath(workFolder);
        QDir().mkpath(copyFolder);
        shell::settings().FolderRoboczy = workFolder;
        shell::settings().FolderArchiwum = copyFolder;
        file = std::make_unique<testing_support::TestDatabase>(password);
        path = file->path();
        main = std::make_unique<shell::mdiMenu>();
        list(path, QStringLiteral("test"), password);
        shell::RegBaseKeySave(QStringLiteral("test"), path);
        ASSERT_TRUE(connection::BaseConnect(path, password, false, false));
        connection::AdministratorGuarantee(connection::BaseCurrent());
        install();
    }
    void TearDown() override
    {
        testing_support::removeAdminCommands();
        uninstall();
        connection::BaseDisconnect();
        connection::BaseList().clear();
        connection::currentUser() = connection::UserState{};
        main.reset();
        shell::setDatabaseLink(nullptr);
        testing_support::leaveProfile();
    }

    // A database of the database box and the list, chosen in the box.
    void list(const QString &file, const QString &name, const QString &password)
    {
        connection::BaseListEntry entry;
        entry.Nazwa = name;
        entry.Plik = file;
        entry.Haslo = password;
        entry.Uzytkownik = QStringLiteral("AD");
        connection::BaseList().append(entry);
        main->cmbBaza()->addEntry(file, name);
        main->cmbBaza()->setValue(file);
    }

    QString entryKey(const QString &name = QStringLiteral("test")) const
    {
        return shell::suiteSubKey(QStringLiteral("Bazy danych")) + QLatin1Char('\\') + name;
    }
    std::optional<QString> entryValue(const QString &value, const QString &name = QStringLiteral("test")) const
    {
        const reg::Value stored = reg::RegValueQuery(entryKey(name), value);
        if (const QString *text = std::get_if<QString>(&stored))
            return *text;
        return std::nullopt;
    }
    void setEntryValue(const QString &value, const QString &text, const QString &name = QStringLiteral("test"))
    {
        reg::RegStringSave(entryKey(name), value, text);
    }
    // The file as it stands with the program's connection closed (the engine's log folded in).
    QByteArray closedBytes()
    {
        const bool wasOpen = connection::BaseConnected();
        connection::BaseDisconnect();
        const QByteArray content = bytes(path);
        if (wasOpen)
            connection::BaseConnect(path, connection::BaseList().at(0).Haslo, false, false);
        return content;
    }
    QString folderOf() const { return QFileInfo(path).absolutePath(); }

    QTemporaryDir profile;
    std::unique_ptr<testing_support::TestDatabase> file;
    QString path;
    QString workFolder;
    QString copyFolder;
    std::unique_ptr<shell::mdiMenu> main;
    ui::Script script;
    shell::ErrorRecorder errors;
};

} // namespace upkeep
