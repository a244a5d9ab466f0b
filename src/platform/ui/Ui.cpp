/*
 * Turns each box and chooser call into a Request, passes it through handle(), and reads the
 * caller's result out of the Reply. handle() tests the write lock first, then runs the before-box
 * hook, then takes the reply from the active Script or, without one, from a real dialog. The
 * title, the lock probe, the hook and the list of held reports are function-local statics shared
 * by the whole process. whenUnlocked() stands apart from that path: it makes no Request, and puts
 * a callback off through the event loop while the lock is held.
 */
#include "platform/ui/Ui.h"

#include "platform/ui/RealDialogs.h"
#include "platform/ui/Request.h"
#include "platform/ui/Script.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>
#include <vector>

namespace ui {

namespace {

std::function<void()> &storedBeforeBox()
{
    // Built on first use, so a setter called during another file's static initialisation still
    // finds it constructed.
    static std::function<void()> hook;
    return hook;
}

Reply handle(Request request, QWidget *parent, QPrinter *printer = nullptr)
{
    // Tested first, so that a refused request neither runs the hook nor reaches a script's
    // reply().
    if (writeLockHeld()) {
        const QString refused = "the " + request.describe() + " was asked";
        if (Script *script = Script::active())
            script->refuseUnderLock(refused);
        throw BoxUnderLock((refused + " while the database's write lock was held").toStdString());
    }
    // Runs for scripted requests too, so a test goes through the same preparation as the real
    // program.
    if (storedBeforeBox())
        storedBeforeBox()();
    // Boxes without a title carry the program's; choosers keep their own captions.
    const bool box = request.kind == Kind::Message || request.kind == Kind::Question || request.kind == Kind::Input;
    // Done before the script branch, so a script gets the title the user would have seen.
    if (box && request.title.isEmpty())
        request.title = programTitle();
    if (Script *script = Script::active())
        return script->reply(request, printer);
    return showReal(request, parent, printer);
}

// Accepted but empty text comes back as an optional holding an empty string, so callers must test
// for a value, not for emptiness, to recognise a cancel.
std::optional<QString> chosenText(const Reply &reply)
{
    return reply.accepted ? std::optional<QString>(reply.text) : std::nullopt;
}

std::optional<QString> chooseFile(Kind kind, QWidget *parent, const FileChoice &choice)
{
    Request request;
    request.kind = kind;
    request.title = choice.title;
    request.file = choice;
    return chosenText(handle(request, parent));
}

} // namespace

// The order matters: ask() takes the first entry as the default, and escapeAnswer() falls back to
// it.
QList<Answer> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return {Answer::Ok};
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::RetryCancel:
        return {Answer::Retry, Answer::Cancel};
    case Buttons::AbortRetryIgnore:
        return {Answer::Abort, Answer::Retry, Answer::Ignore};
    }
    // Reached only by a value outside the enumeration. The list must not be empty, because first()
    // is called on it without a test.
    return {Answer::Ok};
}

// YesNoCancel gives Cancel, YesNo gives No; AbortRetryIgnore has neither and gives Abort.
Answer escapeAnswer(Buttons buttons)
{
    const QList<Answer> offered = answersOf(buttons);
    if (offered.contains(Answer::Cancel))
        return Answer::Cancel;
    if (offered.contains(Answer::No))
        return Answer::No;
    return offered.first();
}

// The ampersand marks the Alt shortcut in Qt: "P&rzerwij" answers to Alt+R.
QString buttonText(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return "OK";
    case Answer::Cancel:
        return "Anuluj";
    case Answer::Yes:
        return "&Tak";
    case Answer::No:
        return "&Nie";
    case Answer::Retry:
        return "&Ponów";
    case Answer::Abort:
        return "P&rzerwij";
    case Answer::Ignore:
        return "&Ignoruj";
    }
    return {};
}

namespace {

QString &storedTitle()
{
    static QString title;
    return title;
}

std::function<bool()> &storedProbe()
{
    static std::function<bool()> probe;
    return probe;
}

} // namespace

QString programTitle()
{
    // Worked out at each call, so setting an empty title brings the application's name back.
    return storedTitle().isEmpty() ? QCoreApplication::applicationName() : storedTitle();
}

void setProgramTitle(const QString &title)
{
    storedTitle() = title;
}

void setWriteLockProbe(std::function<bool()> probe)
{
    storedProbe() = std::move(probe);
}

void setBeforeBox(std::function<void()> hook)
{
    storedBeforeBox() = std::move(hook);
}

bool writeLockHeld()
{
    // Without a probe the answer is false, and requests go ahead.
    return storedProbe() && storedProbe()();
}

namespace {

std::vector<std::function<void()>> &heldUntilUnlocked()
{
    static std::vector<std::function<void()>> held;
    return held;
}

// Looked at again each time the event loop runs until the lock is gone: a transaction ends within the
// call that began it, so the loop finds it released at the latest when that call returns.
void showWhenUnlocked()
{
    // The timer is set again instead of waiting here: the lock's holder may be further up this
    // very call stack and can release it only once this function returns.
    if (writeLockHeld()) {
        QTimer::singleShot(0, QCoreApplication::instance(), &showWhenUnlocked);
        return;
    }
    // Taken out of the shared list before any callback runs: one that calls whenUnlocked() again
    // would otherwise push into the vector being iterated. clear() makes the moved-from list
    // definitely empty, which the size test in whenUnlocked() relies on.
    const std::vector<std::function<void()>> held = std::move(heldUntilUnlocked());
    heldUntilUnlocked().clear();
    for (const std::function<void()> &show : held)
        show();
}

} // namespace

void whenUnlocked(std::function<void()> show)
{
    if (!writeLockHeld()) {
        show();
        return;
    }
    if (Script *script = Script::active()) {
        script->refuseUnderLock(QStringLiteral("a report was made"));
        return;
    }
    heldUntilUnlocked().push_back(std::move(show));
    // Only the first entry starts a timer. Three reports made under one lock share it and run in
    // the order they came.
    if (heldUntilUnlocked().size() == 1 && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), &showWhenUnlocked);
}

void message(QWidget *parent, const QString &text, Icon icon, const QString &title)
{
    ask(parent, text, Buttons::Ok, icon, Answer::Ok, title);
}

Answer ask(QWidget *parent, const QString &text, Buttons buttons, Icon icon, std::optional<Answer> defaultButton,
           const QString &title)
{
    const QList<Answer> offered = answersOf(buttons);
    Request request;
    // The button set alone decides the kind, so an ask() with only OK is a Message, which is how
    // message() gets its own.
    request.kind = buttons == Buttons::Ok ? Kind::Message : Kind::Question;
    request.title = title;
    request.text = text;
    request.icon = icon;
    request.buttons = buttons;
    // Yes asked for on an OkCancel box falls back to Ok, so the request never names a default
    // without a button.
    request.defaultButton = defaultButton && offered.contains(*defaultButton) ? *defaultButton : offered.first();
    return handle(request, parent).answer;
}

bool askYesNo(QWidget *parent, const QString &text, Answer defaultButton, const QString &title)
{
    return ask(parent, text, Buttons::YesNo, Icon::Question, defaultButton, title) == Answer::Yes;
}

std::optional<QString> inputBox(QWidget *parent, const QString &prompt, const QString &title,
                                const QString &defaultText, std::optional<QPoint> topLeft)
{
    Request request;
    request.kind = Kind::Input;
    request.title = title;
    request.text = prompt;
    request.defaultText = defaultText;
    request.position = topLeft;
    return chosenText(handle(request, parent));
}

std::optional<QString> chooseOpenFile(QWidget *parent, const FileChoice &choice)
{
    return chooseFile(Kind::OpenFile, parent, choice);
}

std::optional<QString> chooseSaveFile(QWidget *parent, const FileChoice &choice)
{
    return chooseFile(Kind::SaveFile, parent, choice);
}

std::optional<QString> chooseFolder(QWidget *parent, const QString &title, const QString &initialFolder)
{
    Request request;
    request.kind = Kind::Folder;
    request.title = title;
    request.file.folder = initialFolder;
    return chosenText(handle(request, parent));
}

std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial, const QString &title)
{
    Request request;
    request.kind = Kind::Colour;
    request.title = title;
    request.colour = initial;
    const Reply reply = handle(request, parent);
    return reply.accepted ? std::optional<QColor>(reply.colour) : std::nullopt;
}

bool setUpPrinter(QWidget *parent, QPrinter &printer, const QString &title)
{
    Request request;
    request.kind = Kind::PrinterSetup;
    // Filled in here because handle() replaces empty titles only for messages, questions and input
    // boxes.
    request.title = title.isEmpty() ? QStringLiteral("Ustawienia wydruku") : title;
    // The settings travel through the printer pointer; only acceptance is read from the Reply.
    return handle(request, parent, &printer).accepted;
}

bool choosePrinter(QWidget *parent, QPrinter &printer, const PrinterChoice &choice)
{
    Request request;
    request.kind = Kind::Printer;
    request.title = choice.title;
    request.printer = choice;
    return handle(request, parent, &printer).accepted;
}

} // namespace ui
