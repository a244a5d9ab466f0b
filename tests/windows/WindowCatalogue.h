#pragma once
// The catalogue of the windows the program can open. Each subsystem lists its windows in a file of
// its own here (one WindowCatalogue::Add per file); the walk opens every one and checks it. A new
// window joins by adding its entry.
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPrinter;

namespace db {
class Database;
}
namespace shell {
class mdiMenu;
}

namespace walk {

// What a window needs to be opened: the main window over a connected database that holds a sales
// register "Sprzedaż krajowa", a purchase register, the currency PLN, a purchase document kind and
// the period 03.2024.
class Context {
public:
    virtual ~Context() = default;
    virtual shell::mdiMenu &mainWindow() = 0;
    virtual db::Database &database() = 0;
    // Keeps a window until the walk of its entry ends.
    virtual QWidget *keep(std::unique_ptr<QWidget> window) = 0;
    virtual QPrinter &printer() = 0;
};

struct Entry {
    std::string id;  // the test's name: letters, digits and underscores
    QString caption; // exactly the caption the window shows; "<baza>" stands for the database's name
    // Makes the window (not shown, never modal) and fills it as its command would.
    std::function<QWidget *(Context &context)> open;
    // Steps through the window's states (wizard pages, details shown); checked after each.
    std::vector<std::function<void(QWidget &window)>> tour = {};
};

class WindowCatalogue {
public:
    static std::vector<Entry> &entries();
    // The entry of that id; throws where there is none.
    static const Entry &entry(const std::string &id);

    struct Add {
        explicit Add(std::vector<Entry> list);
    };
};

// The window made by open, kept by the walk.
template <typename Window, typename... Args>
Window *keep(Context &context, Args &&...args)
{
    auto window = std::make_unique<Window>(std::forward<Args>(args)...);
    Window *shown = window.get();
    context.keep(std::move(window));
    return shown;
}

} // namespace walk
