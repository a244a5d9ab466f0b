#include "framework/SaveTalk.h"

#include "shell/ErrorReport.h"

#include <atomic>
#include <exception>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace framework::save {

namespace {

struct Answered {
    QString text;
    ui::Buttons buttons;
    ui::Answer answer;
};

// A message, or an error report (with its procedure's name as the text).
struct Held {
    QPointer<QWidget> parent;
    QString text;
    ui::Icon icon;
    QString title;
    std::optional<shell::ErrInfo> error;
};

struct RunState {
    std::thread::id thread = std::this_thread::get_id();
    std::vector<Answered> answers;
    std::vector<Held> held;
    // The question thrown under the lock until its run catches it: still set when the attempt ends,
    // a handler on the way caught it.
    std::optional<QString> questionOnItsWay;
};

// The one run under way in the process, or null: one save at a time, as the program has one
// connection and one write lock. Set and cleared by detail::Run on the thread of the run; read by
// other threads only to refuse their saves.
std::atomic<RunState *> underWay = nullptr;

// The run under way on this thread, or null.
RunState *active()
{
    RunState *run = underWay.load();
    return run && run->thread == std::this_thread::get_id() ? run : nullptr;
}

std::optional<ui::Answer> answerGiven(const QString &text, ui::Buttons buttons)
{
    if (RunState *run = active())
        for (const Answered &answered : run->answers)
            if (answered.text == text && answered.buttons == buttons)
                return answered.answer;
    return std::nullopt;
}

// The messages held, told now that no lock is held; in their order, before whatever comes next.
void tellHeld()
{
    RunState *run = active();
    if (!run)
        return;
    const std::vector<Held> held = std::move(run->held);
    run->held.clear();
    for (const Held &message : held) {
        if (message.error)
            shell::ErrorReport(*message.error, message.text);
        else
            ui::message(message.parent, message.text, message.icon, message.title);
    }
}

ui::Answer askNow(const AskFirst &question)
{
    tellHeld();
    const ui::Answer answer = ui::ask(question.parent, question.text, question.buttons, question.icon,
                                      question.defaultButton, question.title);
    if (RunState *run = active())
        run->answers.push_back({question.text, question.buttons, answer});
    return answer;
}

// Whether the lock is held under the run of this thread: what is met then waits for its end.
RunState *runUnderLock()
{
    RunState *run = active();
    return run && ui::writeLockHeld() ? run : nullptr;
}

} // namespace

ui::Answer ask(QWidget *parent, const QString &text, ui::Buttons buttons, ui::Icon icon,
               std::optional<ui::Answer> defaultButton, const QString &title)
{
    if (const std::optional<ui::Answer> given = answerGiven(text, buttons))
        return *given;
    const AskFirst question{parent, text, buttons, icon, defaultButton, title};
    if (RunState *run = runUnderLock()) {
        run->questionOnItsWay = text;
        throw question;
    }
    if (!active())
        return ui::ask(parent, text, buttons, icon, defaultButton, title);
    return askNow(question);
}

bool askYesNo(QWidget *parent, const QString &text, ui::Answer defaultButton, const QString &title)
{
    return save::ask(parent, text, ui::Buttons::YesNo, ui::Icon::Question, defaultButton, title) == ui::Answer::Yes;
}

void tell(QWidget *parent, const QString &text, ui::Icon icon, const QString &title)
{
    if (RunState *run = runUnderLock()) {
        run->held.push_back({parent, text, icon, title, std::nullopt});
        return;
    }
    tellHeld();
    ui::message(parent, text, icon, title);
}

void passQuestion()
{
    if (!std::current_exception())
        return;
    try {
        throw;
    } catch (const AskFirst &) {
        throw;
    } catch (...) {
        // any other exception stays with the handler that called
    }
}

void report(const QString &procedureName)
{
    passQuestion();
    if (RunState *run = runUnderLock()) {
        run->held.push_back({nullptr, procedureName, ui::Icon::None, {}, shell::currentError()});
        return;
    }
    tellHeld();
    shell::ErrorReport(procedureName);
}

namespace detail {

Run::Run()
{
    if (ui::writeLockHeld())
        throw BegunUnderLock("a save was begun inside its caller's transaction, outside any run: its questions "
                             "would be asked under that transaction's write lock");
    auto run = std::make_unique<RunState>();
    RunState *none = nullptr;
    if (!underWay.compare_exchange_strong(none, run.get()))
        throw std::logic_error("a save was begun on one thread while another thread's save runs");
    run.release();
}

Run::~Run()
{
    delete underWay.exchange(nullptr);
}

bool Run::joins()
{
    return active() != nullptr;
}

void Run::ended()
{
    RunState *run = active();
    if (const std::optional<QString> lost = std::exchange(run->questionOnItsWay, std::nullopt))
        shell::ErrorReport(shell::programError(shell::progerr::InvalidCall,
                                               "the question \"" + *lost +
                                                   "\" was caught on its way to its save, which went on without "
                                                   "its answer"),
                           QStringLiteral("save::run"));
    tellHeld();
}

void Run::startOver(const AskFirst &question)
{
    RunState *run = active();
    run->questionOnItsWay.reset();
    run->held.clear();
    if (ui::writeLockHeld())
        throw std::logic_error("the transaction of a save outlived the attempt that met the question \"" +
                               question.text.toStdString() + "\"");
    askNow(question);
}

} // namespace detail

} // namespace framework::save
