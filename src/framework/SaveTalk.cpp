#include "framework/SaveTalk.h"

#include "shell/ErrorReport.h"

#include <memory>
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
    std::vector<Answered> answers;
    std::vector<Held> held;
};

std::unique_ptr<RunState> active;

std::optional<ui::Answer> answerGiven(const QString &text, ui::Buttons buttons)
{
    if (active)
        for (const Answered &answered : active->answers)
            if (answered.text == text && answered.buttons == buttons)
                return answered.answer;
    return std::nullopt;
}

// The messages held, told now that no lock is held; in their order, before whatever comes next.
void tellHeld()
{
    if (!active)
        return;
    const std::vector<Held> held = std::move(active->held);
    active->held.clear();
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
    if (active)
        active->answers.push_back({question.text, question.buttons, answer});
    return answer;
}

} // namespace

ui::Answer ask(QWidget *parent, const QString &text, ui::Buttons buttons, ui::Icon icon,
               std::optional<ui::Answer> defaultButton, const QString &title)
{
    if (const std::optional<ui::Answer> given = answerGiven(text, buttons))
        return *given;
    const AskFirst question{parent, text, buttons, icon, defaultButton, title};
    if (active && ui::writeLockHeld())
        throw question;
    if (!active)
        return ui::ask(parent, text, buttons, icon, defaultButton, title);
    return askNow(question);
}

bool askYesNo(QWidget *parent, const QString &text, ui::Answer defaultButton, const QString &title)
{
    return save::ask(parent, text, ui::Buttons::YesNo, ui::Icon::Question, defaultButton, title) == ui::Answer::Yes;
}

void tell(QWidget *parent, const QString &text, ui::Icon icon, const QString &title)
{
    if (active && ui::writeLockHeld()) {
        active->held.push_back({parent, text, icon, title, std::nullopt});
        return;
    }
    tellHeld();
    ui::message(parent, text, icon, title);
}

void report(const QString &procedureName)
{
    try {
        throw;
    } catch (const AskFirst &) {
        throw;
    } catch (...) {
        // any other exception is the error reported
    }
    if (active && ui::writeLockHeld()) {
        active->held.push_back({nullptr, procedureName, ui::Icon::None, {}, shell::currentError()});
        return;
    }
    tellHeld();
    shell::ErrorReport(procedureName);
}

namespace detail {

Run::Run()
{
    active = std::make_unique<RunState>();
}

Run::~Run()
{
    active.reset();
}

bool Run::nested()
{
    return active != nullptr || ui::writeLockHeld();
}

void Run::ended()
{
    tellHeld();
}

void Run::startOver(const AskFirst &question)
{
    active->held.clear();
    askNow(question);
}

} // namespace detail

} // namespace framework::save
