#pragma once
// What a save asks and tells the user, never while it holds the database's write lock: another
// workstation's save would wait on the lock, and fail, for as long as the user reads the box.
//
// A save runs as framework::save::run([&] { ... }), its transaction inside, and asks and tells
// through save::ask, save::askYesNo, save::tell and save::report instead of the ui layer's boxes
// and the error reporter:
//
// - A question met under the lock that the user has not answered in this save ends the
//   transaction: it is rolled back as the exception AskFirst leaves it, the question is asked with
//   no lock held, and the save runs again from the start, now with the answer. A question answered
//   already in this save (the same text and buttons) gets that answer at once, under the lock or not.
//   The text names the question's premise (the date of the last document, the number of the pro
//   forma, the neighbour of a gap in the numbers): whatever changed while the box was up is looked
//   at again under the lock, and a premise that changed makes a question of its own, asked in turn.
// - A message met under the lock (a refusal, a warning, an error report) is told once the
//   transaction has ended, committed or rolled back; one of a run that starts over is dropped (the
//   next run meets it again).
//
// Outside the lock both go to the user at once. The lock is the program's connection's, as
// ui::writeLockHeld tells it; the ui layer refuses any box under it (ui::BoxUnderLock).
//
// The rules a save keeps, and where the code keeps them:
// - One save runs at a time: a run begun inside another (the cash document of an invoice) is part
//   of it, and a run of another thread while one is under way is refused (std::logic_error).
// - A save begins with no lock held: one begun inside its caller's transaction, outside any run,
//   would ask its questions under that lock. run() refuses it at once (BegunUnderLock), before it
//   does anything; the caller begins its transaction inside a run instead, and the save joins it.
// - Every attempt after the first begins with no lock held again: the attempt that met the question
//   ended its transaction (a transaction object rolls back as the exception leaves it). Whatever a
//   save does besides its transaction is done again by each attempt, so it must bear that.
// - A handler that catches every exception (catch (...)) between a question and its run lets
//   AskFirst through: its first statement is save::passQuestion() or save::report(...). A test reads
//   every catch (...) of the files that include this header. A question that never reaches its run
//   all the same is reported as a program error when the run ends.
#include "platform/ui/Ui.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <stdexcept>
#include <type_traits>

namespace framework::save {

// A question that must be asked before the transaction; thrown under the lock, caught by run().
struct AskFirst {
    QPointer<QWidget> parent;
    QString text;
    ui::Buttons buttons = ui::Buttons::YesNo;
    ui::Icon icon = ui::Icon::None;
    std::optional<ui::Answer> defaultButton;
    QString title;
};

ui::Answer ask(QWidget *parent, const QString &text, ui::Buttons buttons, ui::Icon icon = ui::Icon::None,
               std::optional<ui::Answer> defaultButton = std::nullopt, const QString &title = {});
// Yes and No with the question icon; true on Yes.
bool askYesNo(QWidget *parent, const QString &text, ui::Answer defaultButton = ui::Answer::No,
              const QString &title = {});
// A box with the OK button only.
void tell(QWidget *parent, const QString &text, ui::Icon icon = ui::Icon::None, const QString &title = {});
// Reports the exception being handled as shell::ErrorReport does; under the lock, once the
// transaction has ended. AskFirst is no error: it goes on, thrown again, to its run.
void report(const QString &procedureName);
// The first statement of a handler that catches every exception and does not report it: AskFirst
// goes on, thrown again, to its run; any other exception stays with the handler.
void passQuestion();

// Thrown by run() begun while the program holds the write lock outside any run.
class BegunUnderLock : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {

// The run under way while one is alive: the one of the process.
class Run {
public:
    // Refuses a run begun under the lock (BegunUnderLock) or beside another thread's.
    Run();
    ~Run();
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    // Whether a run begun now is part of the one under way.
    static bool joins();
    // After an attempt that ended without AskFirst: the messages held are told.
    void ended();
    // After an attempt that ended with AskFirst: its held messages are dropped, the question asked
    // (refused, std::logic_error, when the attempt's transaction outlived it).
    void startOver(const AskFirst &question);
};

} // namespace detail

// Runs `save` until it ends without meeting a question the user has not answered yet, asking each
// such question between the attempts; gives what the last attempt gave, or lets its exception
// through once the messages it held have been told.
template <typename Save>
auto run(Save &&save) -> std::invoke_result_t<Save &>
{
    if (detail::Run::joins())
        return save();
    detail::Run current;
    for (;;) {
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Save &>>) {
                save();
                current.ended();
                return;
            } else {
                auto result = save();
                current.ended();
                return result;
            }
        } catch (const AskFirst &question) {
            current.startOver(question);
        } catch (...) {
            current.ended();
            throw;
        }
    }
}

} // namespace framework::save
