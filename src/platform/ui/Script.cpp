/*
 * Answers requests to the user from a prepared list. The scripts alive form a chain: activeScript
 * points to the newest, and each keeps the one before it in previous_. The chaining methods fill a
 * queue of single-use answers and a list of standing rules. reply() records a request, settles
 * messages and rule matches itself, and leaves the rest to fromQueue(). Whatever cannot be
 * answered ends in problem().
 */
#include "platform/ui/Script.h"

#include <QtGlobal>

#include <utility>

namespace ui {

namespace {

Script *activeScript = nullptr;
Script::ProblemHandler defaultHandler;

QString quoted(const QString &text)
{
    return '"' + text + '"';
}

} // namespace

// Messages, questions and input boxes are told by their text, choosers by their title: a question
// with the text Delete? gives question "Delete?".
QString Request::describe() const
{
    switch (kind) {
    case Kind::Message:
        return "message " + quoted(text);
    case Kind::Question:
        return "question " + quoted(text);
    case Kind::Input:
        return "input box " + quoted(text);
    case Kind::OpenFile:
        return "open-file chooser " + quoted(title);
    case Kind::SaveFile:
        return "save-file chooser " + quoted(title);
    case Kind::Folder:
        return "folder chooser " + quoted(title);
    case Kind::Colour:
        return "colour chooser " + quoted(title);
    case Kind::Printer:
        return "printer chooser " + quoted(title);
    case Kind::PrinterSetup:
        return "printer set-up dialog " + quoted(title);
    }
    return {};
}

// Scripts must end in the reverse order of their creation. With A and then B alive, B holds A in
// previous_ and hands the role back when it ends; if A went first, B would later restore a pointer
// to a script that is gone.
Script::Script(ProblemHandler onProblem) : onProblem_(std::move(onProblem)), previous_(activeScript)
{
    activeScript = this;
}

Script::~Script()
{
    // Stepping down comes before the report, so a problem handler that calls active() gets the
    // outer script, not the one ending.
    activeScript = previous_;
    if (!queue_.empty())
        problem(QString("%1 scripted answer(s) never asked for").arg(queue_.size()));
}

void Script::setDefaultProblemHandler(ProblemHandler handler)
{
    defaultHandler = std::move(handler);
}

Script *Script::active()
{
    return activeScript;
}

Script &Script::push(Scripted scripted)
{
    queue_.push_back(std::move(scripted));
    return *this;
}

Script &Script::answer(ui::Answer answer)
{
    return push({Type::Answer, answer});
}

Script &Script::text(const QString &text)
{
    return push({Type::Text, ui::Answer::Ok, text});
}

Script &Script::path(const QString &path)
{
    return push({Type::Path, ui::Answer::Ok, path});
}

Script &Script::colour(const QColor &colour)
{
    return push({Type::Colour, ui::Answer::Ok, {}, colour});
}

Script &Script::printer(PrinterSetup setup)
{
    return push({Type::Printer, ui::Answer::Ok, {}, {}, std::move(setup)});
}

Script &Script::cancel()
{
    return push({Type::Cancel});
}

// A rule is not used up. Rules are tried in the order they were added, and the first that matches
// wins.
Script &Script::always(const QString &part, ui::Answer answer)
{
    rules_.push_back({part, answer});
    return *this;
}

Script &Script::whenAsked(std::function<void(const Request &request)> look)
{
    look_ = std::move(look);
    return *this;
}

QStringList Script::texts() const
{
    QStringList result;
    for (const Request &request : asked_)
        if (request.kind == Kind::Message || request.kind == Kind::Question)
            result << request.text;
    return result;
}

Reply Script::reply(const Request &request, QPrinter *printer)
{
    // Recorded before look_ runs, so the callback already finds this request last in asked().
    asked_.push_back(request);
    if (look_)
        look_(request);
    // A message takes nothing from the queue, so an answer scripted ahead of it stays for the next
    // question.
    if (request.kind == Kind::Message)
        return {true, ui::Answer::Ok};
    if (request.kind == Kind::Question) {
        const QList<ui::Answer> offered = answersOf(request.buttons);
        // A rule whose answer is not among the buttons offered is passed over, and the question
        // may still be answered from the queue.
        for (const Rule &rule : rules_)
            if (request.text.contains(rule.part) && offered.contains(rule.answer))
                return {true, rule.answer};
    }
    return fromQueue(request, printer);
}

namespace {

bool choosesPath(Kind kind)
{
    return kind == Kind::OpenFile || kind == Kind::SaveFile || kind == Kind::Folder;
}

} // namespace

// An answer of the wrong type stays in the queue: with a text at the front, a question reports a
// problem and the text still serves the next input box. An answer of the right type that names a
// button not offered is already taken out and is lost.
Reply Script::fromQueue(const Request &request, QPrinter *printer)
{
    const Reply neutral{false, request.defaultButton};
    if (queue_.empty()) {
        problem("no scripted answer for the " + request.describe());
        return neutral;
    }
    const Scripted &next = queue_.front();
    const Kind kind = request.kind;
    // A question takes only an answer, never a cancel; each other kind takes a cancel or its own
    // type.
    const bool fits = kind == Kind::Question
                          ? next.type == Type::Answer
                          : next.type == Type::Cancel || (next.type == Type::Text && kind == Kind::Input) ||
                                (next.type == Type::Path && choosesPath(kind)) ||
                                (next.type == Type::Colour && kind == Kind::Colour) ||
                                (next.type == Type::Printer && (kind == Kind::Printer || kind == Kind::PrinterSetup));
    if (!fits) {
        problem("the next scripted answer does not fit the " + request.describe());
        return neutral;
    }
    // Moved out first, because pop_front() destroys the element that next refers to.
    const Scripted scripted = std::move(queue_.front());
    queue_.pop_front();
    switch (scripted.type) {
    case Type::Answer:
        if (!answersOf(request.buttons).contains(scripted.answer)) {
            problem("the scripted answer is not a button of the " + request.describe());
            return neutral;
        }
        return {true, scripted.answer};
    case Type::Cancel:
        return neutral;
    case Type::Text:
    case Type::Path:
        return {true, ui::Answer::Ok, scripted.text};
    case Type::Colour:
        return {true, ui::Answer::Ok, {}, scripted.colour};
    case Type::Printer:
        // Without a printer the setup is skipped, and the request still counts as accepted.
        if (scripted.setup && printer)
            scripted.setup(*printer);
        return {true};
    }
    return neutral;
}

void Script::refuseUnderLock(const QString &refused) const
{
    problem(refused + " while the database's write lock was held");
}

// The destructor reports through here too, so a handler that throws there ends the process.
void Script::problem(const QString &text) const
{
    if (onProblem_)
        onProblem_(text);
    else if (defaultHandler)
        defaultHandler(text);
    else
        qFatal("Scripted user interface: %s", qPrintable(text));
}

} // namespace ui
