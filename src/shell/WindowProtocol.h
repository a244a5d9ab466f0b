#pragma once
// How the shell talks to the windows it holds only as windows. A window's name is its objectName
// ("karFADOK"), its Tag ("kartoteka", "bilans", "mdi"...) a property; the shell finds windows by name
// prefix or Tag and calls the members below on those that implement them. Every member does nothing
// unless the window overrides it, so a window that has no use for a member is passed over.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace shell {

// The members of the register windows, pickers, editors and dictionaries that the main window, its
// boxes and its timer call. The register framework adds the rest of the protocol.
class RegisterWindow {
public:
    virtual ~RegisterWindow() = default;

    // Rebuilds and runs the window's query; empty texts keep what the window holds.
    virtual void KarRefresh(bool UseFilter, const QString &Query = {}, const QString &QueryHaving = {},
                            const QString &opisFiltr = {}, const QString &nazwaFiltr = {})
    {
        (void)UseFilter, (void)Query, (void)QueryHaving, (void)opisFiltr, (void)nazwaFiltr;
    }
    // Another database was opened: reload for it.
    virtual void BaseChange() {}
    // The current sales or purchase register changed.
    virtual void RejestrChange() {}
    // The period of the main window changed.
    virtual void MonthChange() {}
    // The display settings changed: draw the grid anew.
    virtual void GridRefresh() {}
};

QString windowName(const QWidget *window);
QString windowTag(const QWidget *window);
void setWindowTag(QWidget *window, const QString &tag);
bool nameBeginsWith(const QWidget *window, const QStringList &prefixes);

// Every open window of the program except the main frame: first the windows inside the frame (the
// widget each subwindow holds), in the order they were opened, then the windows of their own,
// hidden ones included. Windows without a name (the toolkit's own) and popup menus are left out.
QList<QWidget *> openWindows();
// The first open window of exactly that name (letter case counts), or null.
QWidget *findWindow(const QString &name);

using WindowFilter = std::function<bool(const QWidget *window)>;
using MemberCall = std::function<void(RegisterWindow &window)>;

// Calls the member on every open window the filter takes that implements the protocol. A window
// closed by an earlier call is skipped. Exceptions pass to the caller.
void callEach(const WindowFilter &filter, const MemberCall &call);
// The same, but a call that fails is passed over and the next window is called.
void broadcast(const WindowFilter &filter, const MemberCall &call);

WindowFilter namePrefixes(const QStringList &prefixes);
WindowFilter namesIn(const QStringList &names);
WindowFilter tagsIn(const QStringList &tags);

// Shows or hides every open window whose name contains the text (letter case counts).
void FormVisibleByName(const QString &part, bool visible);

} // namespace shell
