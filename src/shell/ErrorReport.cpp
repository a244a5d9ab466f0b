#include "shell/ErrorReport.h"

#include "shell/Settings.h"
#include "shell/SkipFailure.h"
#include "shell/dlgError.h"

#include "platform/dberror/DbError.h"
#include "platform/ui/RealDialogs.h"
#include "platform/ui/Script.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVariant>

#include <filesystem>
#include <new>
#include <stdexcept>

namespace shell {

namespace {

ErrorRecorder *newestRecorder = nullptr;

ErrorPresenter &presenter()
{
    static ErrorPresenter set;
    return set;
}

// The dialog being shown, so that a report made meanwhile refills it.
QPointer<dlgError> &shownDialog()
{
    static QPointer<dlgError> dialog;
    return dialog;
}

qint32 numberOf(const std::exception &error)
{
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return progerr::OutOfMemory;
    if (dynamic_cast<const std::overflow_error *>(&error) || dynamic_cast<const std::length_error *>(&error))
        return progerr::Overflow;
    if (dynamic_cast<const std::out_of_range *>(&error))
        return progerr::SubscriptRange;
    if (dynamic_cast<const std::filesystem::filesystem_error *>(&error))
        return progerr::FileAccess;
    return progerr::InvalidCall;
}

// The main window (Tag "mdi") when it is loaded, else the active window; none when the dialog would
// be the only window.
QWidget *owner()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->property("Tag").toString() == QLatin1String("mdi"))
            return window;
    QWidget *active = QApplication::activeWindow();
    return qobject_cast<dlgError *>(active) ? nullptr : active;
}

// Under a test script the dialog is not shown: its texts go out as one message box of the ui layer,
// which the script records and answers.
void presentScripted(dlgError &dialog)
{
    ui::message(dialog.parentWidget(),
                dialog.txtErrorPolski->toPlainText() + QStringLiteral("\n\n") + dialog.txtErrorOpis->toPlainText(),
                ui::Icon::Critical, dialog.windowTitle());
}

void present(dlgError &dialog)
{
    if (!presenter() && ui::Script::active()) {
        presentScripted(dialog);
    } else {
        // The main window owns the box, but the window it stood over gets the keyboard back.
        const ui::KeyboardReturn keyboard(nullptr);
        if (presenter()) {
            presenter()(dialog);
        } else {
            const ui::ModalPointer normalPointer;
            dialog.exec();
        }
    }
    if (!dialog.closedAlready())
        dialog.accept();
}

} // namespace

QString DuplicateKeyMessage(const QList<TypedKeyPart> &key)
{
    QStringList boxes;
    QStringList texts;
    for (const TypedKeyPart &part : key) {
        boxes << part.box;
        texts << QLatin1Char('"') + part.text.trimmed() + QLatin1Char('"');
    }
    const QString joined = QStringLiteral(" i ");
    if (key.size() == 1)
        return QStringLiteral("W polu %1 wpisano %2: taki wpis już istnieje. Wpisz inną wartość i spróbuj ponownie.")
            .arg(boxes.constFirst(), texts.constFirst());
    return QStringLiteral("W polach %1 wpisano %2: taki wpis już istnieje. Wpisz inne wartości i spróbuj ponownie.")
        .arg(boxes.join(joined), texts.join(joined));
}

ErrInfo programError(qint32 number, const QString &description)
{
    return {number, QString::fromUtf8(ProductName), description};
}

ErrInfo errInfo(const std::exception &error)
{
    if (const auto *engine = dynamic_cast<const db::DbError *>(&error))
        return {engine->number(), engine->source(), engine->description()};
    return programError(numberOf(error), QString::fromLocal8Bit(error.what()));
}

ErrInfo currentError()
{
    const std::exception_ptr caught = std::current_exception();
    if (!caught)
        return programError(progerr::InvalidCall, {});
    try {
        std::rethrow_exception(caught);
    } catch (const std::exception &error) {
        return errInfo(error);
    } catch (...) {
        return programError(progerr::InvalidCall, {});
    }
}

void ErrorReport(const QString &procedureName, const QString &detail)
{
    ErrorReport(currentError(), procedureName, detail);
}

void ErrorReport(const ErrInfo &error, const QString &procedureName, const QString &detail)
{
    if (ErrorRecorder *recorder = ErrorRecorder::active()) {
        recorder->record({error, procedureName, detail});
        return;
    }
    // The dialog waits for the user: never while another workstation would wait on the lock.
    if (ui::writeLockHeld()) {
        ui::whenUnlocked([error, procedureName, detail] { ErrorReport(error, procedureName, detail); });
        return;
    }
    try {
        if (dlgError *shown = shownDialog()) {
            shown->fill(error, procedureName, detail);
            return;
        }
        dlgError dialog(owner());
        shownDialog() = &dialog;
        dialog.fill(error, procedureName, detail);
        present(dialog);
    } catch (...) {
        // The reporter is the last resort: a failure of its own must not take the program down.
        shell::recordSkipped(std::source_location::current(), "step failed, passed over");
    }
}

// ---- Test support ------------------------------------------------------------------------------

ErrorRecorder::ErrorRecorder() : previous_(newestRecorder)
{
    newestRecorder = this;
}

ErrorRecorder::~ErrorRecorder()
{
    newestRecorder = previous_;
}

ErrorRecorder *ErrorRecorder::active()
{
    return newestRecorder;
}

QStringList ErrorRecorder::procedures() const
{
    QStringList names;
    for (const ReportedError &report : reports_)
        names.append(report.procedureName);
    return names;
}

void setErrorPresenter(ErrorPresenter set)
{
    presenter() = std::move(set);
}

} // namespace shell
