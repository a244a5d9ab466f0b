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
// ui::writeLockHeld tells it. A run inside another run, or begun under the lock, is part of the
// outer one. Whatever a run does besides its transaction must bear being done again. A handler that
// catches every exception (catch (...)) between a question and its run lets AskFirst through: it
// reports through save::report, or catches AskFirst first and throws it again.
#include "platform/ui/Ui.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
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

namespace detail {

// The run under way while one is alive.
class Run {
public:
    Run();
    ~Run();
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    // Whether a run begun now is part of one under way (or of a transaction begun outside any run).
    static bool nested();
    // After an attempt that ended without AskFirst: the messages held are told.
    void ended();
    // After an attempt that ended with AskFirst: its held messages are dropped, the question asked.
    void startOver(const AskFirst &question);
};

} // namespace detail

// Runs `save` until it ends without meeting a question the user has not answered yet, asking each
// such question between the runs; gives what the last run gave, or lets its exception through once
// the messages it held have been told.
template <typename Save>
auto run(Save &&save) -> std::invoke_result_t<Save &>
{
    if (detail::Run::nested())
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
