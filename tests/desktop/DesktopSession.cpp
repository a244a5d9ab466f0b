#include "DesktopSession.h"

#include "platform/ui/Script.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace desktop {

namespace {

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection(), xcb_intern_atom(connection(), 0, quint16(strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return found;
}

QString atomName(xcb_atom_t value)
{
    xcb_get_atom_name_reply_t *reply =
        xcb_get_atom_name_reply(connection(), xcb_get_atom_name(connection(), value), nullptr);
    if (!reply)
        return {};
    const QString name = QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
    free(reply);
    return name;
}

// The 32-bit values of a window property; empty when the window has none.
std::vector<quint32> property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(connection(), xcb_get_property(connection(), 0, window, name, type, 0, 64), nullptr);
    std::vector<quint32> values;
    if (reply && reply->format == 32) {
        const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

// A program of the desktop, started with its arguments. It ends with the session, and with the test
// program should that end without its session.
pid_t spawn(const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid < 0 ? 0 : pid;
}

// Asked to end, and made to when it has not within ten seconds: Xvfb may sleep through the request
// that comes just as it goes to wait for its clients.
void end(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    for (int round = 0; round < 1000; ++round) {
        if (waitpid(pid, nullptr, WNOHANG) != 0)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Xvfb on a display it chooses itself (so parallel tests never race for one), told through a pipe
// once it accepts clients: the display's name, or "" when it did not start.
std::string startDisplay(pid_t &pid)
{
    int ready[2];
    if (pipe(ready) != 0)
        return {};
    pid = spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
    close(ready[1]);
    std::string number;
    pollfd waiting{ready[0], POLLIN, 0};
    char c = 0;
    while (pid > 0 && poll(&waiting, 1, 30000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    return number.empty() ? std::string() : ":" + number;
}

// Before the application exists there are no events to process: the file is looked for every few
// milliseconds, for 30 seconds at most.
bool waitForFile(const std::filesystem::path &file)
{
    for (int round = 0; round < 3000; ++round) {
        if (std::filesystem::exists(file))
            return true;
        usleep(10000);
    }
    return false;
}

class DesktopEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const std::string display = startDisplay(xvfb_);
        ASSERT_FALSE(display.empty()) << "Xvfb did not start (is it installed?)";
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        unsetenv("WAYLAND_DISPLAY");
        // Openbox passes over windows mapped while it starts: it says when it has started by running
        // the command given, which leaves a mark.
        char folder[] = "/tmp/vendro-desktop-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        const std::filesystem::path started = std::filesystem::path(folder) / "started";
        openbox_ = spawn({"openbox", "--sm-disable", "--startup", "touch " + started.string()});
        ASSERT_GT(openbox_, 0) << "openbox did not start (is it installed?)";
        const bool ready = waitForFile(started);
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(ready) << "openbox did not take the display";
        app_ = std::make_unique<QApplication>(argc_, argv_);
        ui::setProgramTitle(QStringLiteral("Vendro"));
        ui::Script::setDefaultProblemHandler([](const QString &problem) { ADD_FAILURE() << problem.toStdString(); });
    }
    void TearDown() override
    {
        app_.reset();
        end(openbox_);
        end(xvfb_);
    }

private:
    pid_t xvfb_ = 0;
    pid_t openbox_ = 0;
    int argc_ = 1;
    char name_[13] = "test_desktop";
    char *argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new DesktopEnvironment);

} // namespace

bool waitUntil(const std::function<bool()> &condition, int seconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.hasExpired(qint64(seconds) * 1000))
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

bool activate(QWidget *window)
{
    if (!waitUntil([&] { return window->isVisible() && !allowedActions(window).isEmpty(); }))
        return false;
    // _NET_ACTIVE_WINDOW from a pager (source 2), which the window manager grants at once.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = atom("_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection(), 0, rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection());
    return waitUntil([&] { return QApplication::activeWindow() == window; });
}

QStringList allowedActions(const QWidget *window)
{
    QStringList names;
    for (quint32 value : property(xcb_window_t(window->winId()), atom("_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_ATOM))
        names << atomName(value);
    return names;
}

SizeHints sizeHints(const QWidget *window)
{
    // WM_SIZE_HINTS: flags, four unused, then the least and the greatest width and height.
    constexpr quint32 minimumGiven = 16, maximumGiven = 32;
    const std::vector<quint32> hints =
        property(xcb_window_t(window->winId()), XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
    SizeHints sizes;
    if (hints.size() < 9)
        return sizes;
    if (hints[0] & minimumGiven)
        sizes.minimum = QSize(int(hints[5]), int(hints[6]));
    if (hints[0] & maximumGiven)
        sizes.maximum = QSize(int(hints[7]), int(hints[8]));
    return sizes;
}

bool asksForMaximise(const QWidget *window)
{
    // _MOTIF_WM_HINTS: flags, functions, decorations...; flag 1 gives the functions, 2 the decorations.
    constexpr quint32 functionsGiven = 1, decorationsGiven = 2, maximiseFunction = 0x10, maximiseDecoration = 0x40;
    const xcb_atom_t motif = atom("_MOTIF_WM_HINTS");
    const std::vector<quint32> hints = property(xcb_window_t(window->winId()), motif, motif);
    if (hints.size() < 3)
        return true;
    const bool byFunctions = !(hints[0] & functionsGiven) || (hints[1] & maximiseFunction);
    const bool byDecorations = !(hints[0] & decorationsGiven) || (hints[2] & maximiseDecoration);
    return byFunctions || byDecorations;
}

} // namespace desktop
