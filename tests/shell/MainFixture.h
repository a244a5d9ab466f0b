#pragma once
// A clean profile with the main window's world around it: a database link the test controls,
// scripted answers, recorded error reports, an empty program state and no windows left behind.
#include "support/QtPrint.h"
#include "SettingsFixture.h"

#include "platform/ui/Script.h"
#include "shell/DatabaseLink.h"
#include "shell/ErrorReport.h"
#include "shell/Main.h"
#include "shell/PrgStan.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>

QT_BEGIN_NAMESPACE
// Readable failures.
QT_END_NAMESPACE

// A database link over paths: the paths in openable connect, every call is noted.
class FakeLink : public shell::DatabaseLink {
public:
    struct Listed {
        QString path;
        QString name;
        QString user;
    };

    QStringList openable;
    QList<Listed> listed; // what readList puts into the database box
    QString open;         // the open path, empty when none
    QString last;         // the path opened last
    QStringList calls;
    db::Database database;
    QHash<QString, QString> parameters;

    bool connected() const override { return !open.isEmpty(); }
    db::Database current() const override { return database; }
    QString currentPath() const override { return last; }
    bool readList(shell::mdiMenu &window, const QStringList &keys) override
    {
        calls << "list " + keys.join(',');
        for (const Listed &entry : listed)
            window.cmbBaza()->addEntry(entry.path, entry.name);
        window.cmbBaza()->setCurrentIndex(int(listed.size()) - 1);
        return !listed.isEmpty();
    }
    shell::BaseEntry entry(int index) const override
    {
        shell::BaseEntry result;
        if (index >= 0 && index < listed.size())
            result.user = listed[index].user;
        return result;
    }
    bool connect(const QString &path, const QString &, bool, bool) override
    {
        calls << "connect " + path;
        open.clear();
        if (openable.contains(path))
            open = last = path;
        return connected();
    }
    void disconnect() override
    {
        calls << "disconnect";
        open.clear();
    }
    void setUser(const QString &user) override { calls << "user " + user; }
    QString parameter(const QString &name, const QString &defaultText) override
    {
        return parameters.value(name, defaultText);
    }
};

// A window that notes the members called on it.
class NotedWindow : public QWidget, public shell::RegisterWindow {
public:
    NotedWindow(const QString &name, const QString &tag = {})
    {
        setObjectName(name);
        if (!tag.isEmpty())
            shell::setWindowTag(this, tag);
        setWindowTitle(name);
    }
    void KarRefresh(bool UseFilter, const QString &, const QString &, const QString &, const QString &) override
    {
        calls << (UseFilter ? "KarRefresh(true)" : "KarRefresh(false)");
        if (onRefresh)
            onRefresh();
        if (failing)
            throw std::runtime_error("refresh failed");
    }
    void BaseChange() override { calls << "BaseChange"; }
    void RejestrChange() override { calls << "RejestrChange"; }
    void MonthChange() override
    {
        const shell::ProgramState &state = shell::PrgStan();
        calls << "MonthChange " + QString::number(state.OkresMiesiac) + "." + QString::number(state.OkresRok);
    }
    void GridRefresh() override { calls << "GridRefresh"; }

    QStringList calls;
    std::function<void()> onRefresh;
    bool failing = false;
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (refuseClose)
            event->ignore();
        else
            event->accept();
    }
};

class MainWindowTest : public CleanProfile {
protected:
    void SetUp() override
    {
        CleanProfile::SetUp();
        ui::setProgramTitle("Vendro");
        shell::PrgStan() = shell::ProgramState{};
        auto fake = std::make_unique<FakeLink>();
        link = fake.get();
        shell::setDatabaseLink(std::move(fake));
    }
    void TearDown() override
    {
        window.reset();
        QList<QPointer<QWidget>> left;
        for (QWidget *top : QApplication::topLevelWidgets())
            left.append(top);
        for (const QPointer<QWidget> &top : left)
            delete top.data();
        for (const QString &item : recorded)
            shell::setCommand(item, {});
        shell::setDatabaseLink(nullptr);
        ui::setProgramTitle("Vendro");
        CleanProfile::TearDown();
    }

    // The start-up as the program runs it.
    shell::mdiMenu *start()
    {
        window.reset(shell::Main());
        return window.get();
    }
    // The start-up with one database listed and open.
    shell::mdiMenu *startWithDatabase(const QString &path = "/data/Firma.mdb")
    {
        reg::RegKeyCreate(shell::suiteSubKey("Bazy danych") + "\\Firma");
        link->listed = {{path, "Firma", "AD"}};
        link->openable << path;
        return start();
    }
    // A window opened inside the frame.
    NotedWindow *child(const QString &name, const QString &tag = "kartoteka")
    {
        auto *noted = new NotedWindow(name, tag);
        window->addChild(noted)->show();
        return noted;
    }

    // A window of its own (a picker, a dialog), shown.
    NotedWindow *ownWindow(const QString &name, const QString &tag = "kartoteka")
    {
        auto *noted = new NotedWindow(name, tag);
        noted->setParent(window.get(), Qt::Window);
        noted->show();
        return noted;
    }
    // Makes the window the application's active one.
    static bool activate(QWidget *target)
    {
        target->activateWindow();
        for (int i = 0; i < 100 && QApplication::activeWindow() != target; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return QApplication::activeWindow() == target;
    }

    // The items' commands only note that they ran.
    void recordCommands(const QStringList &items)
    {
        for (const QString &item : items) {
            shell::setCommand(item, [this, item] { ran << item; });
            recorded << item;
        }
    }

    FakeLink *link = nullptr;
    QStringList ran;
    QStringList recorded;
    std::unique_ptr<shell::mdiMenu> window;
    ui::Script script;
    shell::ErrorRecorder errors;
};
