#pragma once
// The one service through which every window talks to the user in a modal way: message boxes,
// questions, the input box, the file, folder, colour and printer choosers, and the hourglass pointer.
//
// While a ui::Script (Script.h) is alive, nothing is shown: each request is recorded and answered
// from the script, so a test reads what was asked and never blocks on a modal box.
//
// A message box, question or input box without a title carries the program's title ("Vendro", or
// "Vendro(1)" for a second running copy); the choosers keep their own captions.
#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

class QPrinter;
class QWidget;

namespace ui {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// The answers a box of these buttons offers, in the order the buttons were designed.
QList<Answer> answersOf(Buttons buttons);
// What Esc and the close box give: Cancel where there is one, else No, else the first button.
Answer escapeAnswer(Buttons buttons);
// The caption of the answer's button ("&Tak", "&Nie", "Anuluj"...).
QString buttonText(Answer answer);
// The program's title: what an empty title is replaced with. Until it is set, the application's
// name. It is the program's own value, never the toolkit's display name, which would be appended to
// every window's caption.
QString programTitle();
void setProgramTitle(const QString &title);

// Whether the program holds the database's write lock now; the program's connection sets it. A box
// must never be up then: another workstation's save would wait on the user reading it.
void setWriteLockProbe(std::function<bool()> probe);
bool writeLockHeld();

// What every request of this service (a box, a question, an input box, a chooser) throws when it is
// made while writeLockHeld() says so, shown or scripted alike: nothing comes up. It is a fault of the
// caller, who asks before its transaction (framework/SaveTalk.h). Like any error met under the lock it
// ends the transaction, which rolls back, and the handler outside reports it as a program error. A
// ui::Script alive takes it for a problem as well, so a test fails however its caller handles it.
class BoxUnderLock : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// For what must reach the user but cannot stop its caller (the error reporter): runs `show` at once
// when no write lock is held, else once the program's event loop finds it released. Under a
// ui::Script that is a problem of the script, and `show` is dropped.
void whenUnlocked(std::function<void()> show);
// What the program does before a box or chooser comes up and waits for the user (the program's
// connection ends its reads there).
void setBeforeBox(std::function<void()> hook);

// A box with the OK button only.
void message(QWidget *parent, const QString &text, Icon icon = Icon::None, const QString &title = {});

// A question. Without a default button (or with one the box does not offer) the first button is the
// default, as the program has always had it; callers name No where No is the safe choice.
Answer ask(QWidget *parent, const QString &text, Buttons buttons, Icon icon = Icon::None,
           std::optional<Answer> defaultButton = std::nullopt, const QString &title = {});

// The program's most common question: Yes and No with the question icon; true on Yes.
bool askYesNo(QWidget *parent, const QString &text, Answer defaultButton = Answer::No, const QString &title = {});

// One line of text under a prompt, with "OK" (Enter) and "Anuluj" (Esc). topLeft places the window
// on the screen; without it the window is centred. Cancelled: nullopt.
std::optional<QString> inputBox(QWidget *parent, const QString &prompt, const QString &title,
                                const QString &defaultText = {}, std::optional<QPoint> topLeft = std::nullopt);

// A file chooser's settings. filter is written as the program always wrote it: description and
// patterns alternating, separated by "|", patterns of one entry separated by ";"
// ("Bazy danych (*.mdb)|*.mdb|Wszystkie pliki (*.*)|*.*").
struct FileChoice {
    QString title;
    QString folder;   // where the chooser starts
    QString fileName; // proposed name; a wildcard name ("*.mdb") proposes nothing
    QString filter;
    QString defaultSuffix;        // added to a typed name without an extension ("pdf")
    bool mustExist = false;       // open: only an existing file is accepted
    bool overwritePrompt = false; // save: ask before an existing file is chosen
};

// The full path of the chosen file, or nullopt when cancelled.
std::optional<QString> chooseOpenFile(QWidget *parent, const FileChoice &choice);
std::optional<QString> chooseSaveFile(QWidget *parent, const FileChoice &choice);
// The chosen folder's path, or nullopt when cancelled.
std::optional<QString> chooseFolder(QWidget *parent, const QString &title, const QString &initialFolder);
std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial, const QString &title = {});

struct PrinterChoice {
    QString title;
    bool pageRange = false; // the user may choose pages from minPage to maxPage (and the printer's
    int minPage = 1;        // from and to pages are preset); without it only the printer, copies
    int maxPage = 1;        // and collation are chosen
};
// Lets the user choose the printer and its settings for printing now (the print dialog), written into
// printer; false when cancelled.
bool choosePrinter(QWidget *parent, QPrinter &printer, const PrinterChoice &choice = {});
// Lets the user choose the printer, its paper and orientation without printing (the printer set-up
// dialog, "Ustawienia wydruku" without a title), written into printer; false when cancelled.
bool setUpPrinter(QWidget *parent, QPrinter &printer, const QString &title = {});

// The pipe-separated filter as the list QFileDialog takes: "Description (p1 p2)" per entry. A
// description's own pattern list in parentheses is replaced by the real one, and "*.*" (every file
// on the first platform) becomes "*".
QStringList qtNameFilters(const QString &pipeFilter);

// The hourglass pointer is counted: every hourglass(true) needs its hourglass(false), and the
// pointer is normal again when the last is undone. Unbalanced offs are ignored. While a modal box of
// this service is up the pointer is normal over it.
void hourglass(bool on);
bool hourglassShown();

class HourglassGuard {
public:
    HourglassGuard() { hourglass(true); }
    ~HourglassGuard() { hourglass(false); }
    HourglassGuard(const HourglassGuard &) = delete;
    HourglassGuard &operator=(const HourglassGuard &) = delete;
};

} // namespace ui
