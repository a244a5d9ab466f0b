#pragma once
// The program's one error reporter. A procedure that catches an error calls it from its handler with
// its own name and then gives its neutral result:
//
//     try { ... } catch (...) { shell::ErrorReport("RegParProgRead"); return {}; }
//
// The reporter shows the error in the modal dialog dlgError with its Polish explanation from
// Errormsg.txt and returns when the user has closed it. Made while the program holds the database's
// write lock, the report returns at once and its dialog comes up once the lock is released
// (ui::whenUnlocked); a save reports through framework::save::report, which tells it after its
// transaction.
//
// Tests: while a shell::ErrorRecorder is alive, reports are only recorded. Otherwise, while a
// ui::Script is alive (and no presenter is set), the dialog is not shown: its texts go out as one
// message box through the ui layer, so the script records them, and the dialog is then closed as by
// "OK". setErrorPresenter lets a test drive the dialog itself.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <exception>
#include <functional>
#include <vector>

class dlgError;

namespace shell {

// The error being reported: the engine's errors have a source beginning "DAO", the program's own
// code has the product name "Vendro".
struct ErrInfo {
    qint32 number = 0;
    QString source;
    QString description;
};

// Numbers of the errors raised by the program's own code (their texts are in section "Program").
namespace progerr {
inline constexpr qint32 InvalidCall = 5; // any other failure of the program's code
inline constexpr qint32 Overflow = 6;    // a number or a list outgrew its range
inline constexpr qint32 OutOfMemory = 7;
inline constexpr qint32 SubscriptRange = 9;
inline constexpr qint32 TypeMismatch = 13;     // text that should have been a number
inline constexpr qint32 FileAccess = 75;       // a file or folder could not be used
inline constexpr qint32 InvalidUseOfNull = 94; // a value the program needs is missing
// Every number above: Errormsg.txt explains each of them.
inline constexpr qint32 All[] = {InvalidCall,  Overflow,   OutOfMemory,     SubscriptRange,
                                 TypeMismatch, FileAccess, InvalidUseOfNull};
} // namespace progerr

// An error of the program's own code (source "Vendro").
ErrInfo programError(qint32 number, const QString &description);
// The error an exception carries: a db::DbError its number, description and source; any other
// exception becomes an error of the program's own code numbered by its kind.
ErrInfo errInfo(const std::exception &error);
// The exception being handled (inside a catch block, or a function called from one); a program
// error with an empty description when there is none or it is not a std::exception.
ErrInfo currentError();

// Reports the exception being handled. procedureName is the caller's name ("BaseConnect",
// window caption + ":" + operation). detail is shown below the explanation and never logged.
void ErrorReport(const QString &procedureName, const QString &detail = {});
// Reports the given error.
void ErrorReport(const ErrInfo &error, const QString &procedureName, const QString &detail = {});

// One part of a row's key as the user typed it: the name of its box and the box's text.
struct TypedKeyPart {
    QString box;
    QString text;
};
// A key the table holds already (the engine's 3022) is the user's to mend, not a fault of the
// program: the plain refusal naming each box of the key and what was typed in it.
QString DuplicateKeyMessage(const QList<TypedKeyPart> &key);

// ---- Test support ------------------------------------------------------------------------------

struct ReportedError {
    ErrInfo error;
    QString procedureName;
    QString detail;
};

// While alive (the newest one, when several are), every report is recorded here and nothing is shown
// or logged.
class ErrorRecorder {
public:
    ErrorRecorder();
    ~ErrorRecorder();
    ErrorRecorder(const ErrorRecorder &) = delete;
    ErrorRecorder &operator=(const ErrorRecorder &) = delete;

    const std::vector<ReportedError> &reports() const { return reports_; }
    // The procedure names reported, in order.
    QStringList procedures() const;

    static ErrorRecorder *active();
    void record(ReportedError report) { reports_.push_back(std::move(report)); }

private:
    ErrorRecorder *previous_;
    std::vector<ReportedError> reports_;
};

// Shows the filled dialog in place of its modal showing; when it returns with the dialog still open,
// the dialog is closed as by "OK". An empty function returns to the modal showing.
using ErrorPresenter = std::function<void(dlgError &dialog)>;
void setErrorPresenter(ErrorPresenter presenter);

} // namespace shell
