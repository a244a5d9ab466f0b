#pragma once
// Scripted answers for tests. While a Script is alive (the newest one, when several are), every
// request to the user is recorded and answered from it instead of being shown:
//
//     ui::Script script;
//     script.answer(ui::Answer::Yes).text("Nowa nazwa");
//     window.rename();
//     EXPECT_EQ(script.asked().at(0).text, "Zmienić nazwę?");
//
// Scripted answers are used in order, each by the next request of its kind (a question takes an
// answer, an input box a text or a cancel, a file or folder chooser a path or a cancel...). A box
// with the OK button only needs no scripted answer: it is recorded and answered OK. Standing rules
// (always) answer every question containing a text and take precedence over the queue.
//
// A problem — a request the script has no fitting answer for, or answers never asked for when the
// script ends — goes to the problem handler, and the request gets the neutral answer (a question
// its default button, a chooser or input box a cancel). The handler is the one given to the
// constructor, else the process-wide default; without either the process stops with the problem's
// text, so a test can never pass over an unexpected question. A test program sets the default
// once, for instance to [](const QString &p) { ADD_FAILURE() << p.toStdString(); }.
//
// A request made while the database's write lock is held (ui::writeLockHeld) is a problem as well;
// it is refused (ui::BoxUnderLock) before the script sees it, as a real box would be, and is neither
// recorded nor answered.
#include "platform/ui/Request.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class QPrinter;

namespace ui {

class Script {
public:
    using ProblemHandler = std::function<void(const QString &problem)>;
    using PrinterSetup = std::function<void(QPrinter &printer)>;

    explicit Script(ProblemHandler onProblem = {});
    ~Script();
    Script(const Script &) = delete;
    Script &operator=(const Script &) = delete;

    static void setDefaultProblemHandler(ProblemHandler handler);
    // The script answering now, or null when the real dialogs are shown.
    static Script *active();

    Script &answer(Answer answer);            // the next question
    Script &text(const QString &text);        // the next input box, accepted with this text
    Script &path(const QString &path);        // the next file or folder chooser
    Script &colour(const QColor &colour);     // the next colour chooser
    Script &printer(PrinterSetup setup = {}); // the next printer chooser or set-up dialog, accepted after setup
    Script &cancel();                         // the next input box or chooser, cancelled
    // Every question whose text contains part is answered so, from now on.
    Script &always(const QString &part, Answer answer);
    // Called with every request as it comes, before it is answered: the test looks at the world
    // as the user sees it while the box is up.
    Script &whenAsked(std::function<void(const Request &request)> look);

    const std::vector<Request> &asked() const { return asked_; }
    // The texts of the messages and questions asked, in order.
    QStringList texts() const;
    // Answers scripted but not asked for yet.
    int pending() const { return int(queue_.size()); }

    // Used by the service.
    Reply reply(const Request &request, QPrinter *printer);
    // What was refused because the write lock was held ("the question \"...\" was asked"): a problem.
    void refuseUnderLock(const QString &refused) const;

private:
    enum class Type { Answer, Text, Path, Colour, Printer, Cancel };
    struct Scripted {
        Type type;
        ui::Answer answer = ui::Answer::Ok;
        QString text;
        QColor colour;
        PrinterSetup setup;
    };
    struct Rule {
        QString part;
        ui::Answer answer;
    };

    Script &push(Scripted scripted);
    Reply fromQueue(const Request &request, QPrinter *printer);
    void problem(const QString &text) const;

    ProblemHandler onProblem_;
    std::function<void(const Request &request)> look_;
    Script *previous_;
    std::deque<Scripted> queue_;
    std::vector<Rule> rules_;
    std::vector<Request> asked_;
};

} // namespace ui
