#include "platform/ui/RealDialogs.h"

#include "platform/ui/InputDialog.h"
#include "platform/ui/PrinterSetupDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>
#include <optional>
#include <utility>

namespace ui {

namespace {

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton standardButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Abort:
        return QMessageBox::Abort;
    case Answer::Ignore:
        return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// What a request gives when its dialog could not ask: Esc's answer, nothing chosen.
Reply neutral(const Request &request)
{
    return {false, request.kind == Kind::Question ? escapeAnswer(request.buttons) : Answer::Ok};
}

// A dialog of one request. It is a child of the window it stands over, so it lives on the heap: a
// window deleted while the dialog runs takes the dialog with it, and exec() then tells so.
template <typename Dialog>
class Shown {
public:
    template <typename... Args>
    explicit Shown(Args &&...args) : dialog_(new Dialog(std::forward<Args>(args)...))
    {
    }
    ~Shown() { delete dialog_.data(); }
    Shown(const Shown &) = delete;
    Shown &operator=(const Shown &) = delete;

    Dialog *operator->() const { return dialog_.data(); }
    Dialog &operator*() const { return *dialog_; }

    // The dialog's result; nothing when it was deleted while it ran.
    std::optional<int> exec()
    {
        const int result = dialog_->exec();
        return dialog_ ? std::optional<int>(result) : std::nullopt;
    }

private:
    QPointer<Dialog> dialog_;
};

Reply showBox(const Request &request, QWidget *parent)
{
    Shown<QMessageBox> box(boxIcon(request.icon), request.title, request.text, QMessageBox::NoButton, parent);
    // Texts carry file names and the user's data: never read as markup.
    box->setTextFormat(Qt::PlainText);
    const QList<Answer> offered = answersOf(request.buttons);
    for (Answer answer : offered)
        box->addButton(standardButton(answer))->setText(buttonText(answer));
    box->setDefaultButton(standardButton(request.defaultButton));
    box->setEscapeButton(box->button(standardButton(escapeAnswer(request.buttons))));
    if (!box.exec())
        return neutral(request);
    QAbstractButton *clicked = box->clickedButton();
    for (Answer answer : offered)
        if (clicked && box->standardButton(clicked) == standardButton(answer))
            return {true, answer};
    return {true, escapeAnswer(request.buttons)};
}

Reply showInput(const Request &request, QWidget *parent)
{
    Shown<InputDialog> dialog(parent, request.title, request.text, request.defaultText);
    if (request.position)
        dialog->move(*request.position);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return {true, Answer::Ok, dialog->text()};
}

// The file list formats sizes and dates by the system's locale (C: "16 Dec 2026") and names a
// file's kind by the system's description of its content type, in the system's language; the
// program speaks Polish whatever the system's, and a kind is told by the name's extension, which
// is what the program's own files are known by.
class PolishFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == kSize && !files->isDir(source))
            return polish().formattedDataSize(files->size(source));
        if (index.column() == kKind)
            return kindOf(files->fileInfo(source));
        if (index.column() == kModified)
            return polish().toString(files->lastModified(source), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int kSize = 1; // the file system model's columns
    static constexpr int kKind = 2;
    static constexpr int kModified = 3;

    static QString kindOf(const QFileInfo &file)
    {
        if (file.isDir())
            return QStringLiteral("Folder");
        const QString extension = file.suffix().toUpper();
        return extension.isEmpty() ? QStringLiteral("Plik") : QStringLiteral("Plik ") + extension;
    }

    static const QLocale &polish()
    {
        static const QLocale locale(QLocale::Polish, QLocale::Poland);
        return locale;
    }
};

// Every column but the name's shows its caption and its texts whole: taking the Polish columns sets
// them back to the toolkit's default width, which a Polish date and caption outgrow. They grow as
// each folder's rows come in.
void fitColumns(QFileDialog &dialog)
{
    auto *list = dialog.findChild<QTreeView *>();
    if (!list)
        return;
    const auto fit = [list] {
        QHeaderView *header = list->header();
        const QAbstractItemView *view = list;
        for (int column = 1; column < header->count(); ++column)
            header->resizeSection(column, std::max({header->sectionSize(column), header->sectionSizeHint(column),
                                                    view->sizeHintForColumn(column)}));
    };
    fit();
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list, fit);
}

// The program's own file dialog, not the desktop's, which speaks the system's language.
void speakPolish(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new PolishFileColumns(&dialog));
    fitColumns(dialog);
}

Reply chosen(Shown<QFileDialog> &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return {true, Answer::Ok, dialog->selectedFiles().constFirst()};
}

Reply showFile(const Request &request, QWidget *parent)
{
    const FileChoice &choice = request.file;
    const bool save = request.kind == Kind::SaveFile;
    Shown<QFileDialog> dialog(
        parent, request.title.isEmpty() ? QString(save ? "Zapisz jako" : "Otwórz") : request.title, choice.folder);
    speakPolish(*dialog);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(!save && choice.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !choice.overwritePrompt);
    const QStringList filters = qtNameFilters(choice.filter);
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(choice.defaultSuffix);
    if (!choice.fileName.contains('*') && !choice.fileName.contains('?'))
        dialog->selectFile(choice.fileName);
    return chosen(dialog);
}

Reply showFolder(const Request &request, QWidget *parent)
{
    Shown<QFileDialog> dialog(parent, request.title.isEmpty() ? QString("Wybierz folder") : request.title,
                              request.file.folder);
    speakPolish(*dialog);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    return chosen(dialog);
}

Reply showColour(const Request &request, QWidget *parent)
{
    Shown<QColorDialog> dialog(request.colour, parent);
    dialog->setWindowTitle(request.title.isEmpty() ? QString("Kolor") : request.title);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return {true, Answer::Ok, {}, dialog->selectedColor()};
}

Reply showPrinter(const Request &request, QWidget *parent, QPrinter &printer)
{
    const PrinterChoice &choice = request.printer;
    Shown<QPrintDialog> dialog(&printer, parent);
    dialog->setWindowTitle(request.title.isEmpty() ? QString("Drukuj") : request.title);
    dialog->setOptions(QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    if (choice.pageRange) {
        dialog->setOption(QAbstractPrintDialog::PrintPageRange);
        dialog->setMinMax(choice.minPage, choice.maxPage);
    }
    return {dialog.exec() == QDialog::Accepted};
}

Reply showPrinterSetup(const Request &request, QWidget *parent, QPrinter &printer)
{
    Shown<PrinterSetupDialog> dialog(printer, request.title, parent);
    return {dialog.exec() == QDialog::Accepted};
}

Reply showOver(const Request &request, QWidget *parent, QPrinter *printer)
{
    switch (request.kind) {
    case Kind::Message:
    case Kind::Question:
        return showBox(request, parent);
    case Kind::Input:
        return showInput(request, parent);
    case Kind::OpenFile:
    case Kind::SaveFile:
        return showFile(request, parent);
    case Kind::Folder:
        return showFolder(request, parent);
    case Kind::Colour:
        return showColour(request, parent);
    case Kind::Printer:
        return printer ? showPrinter(request, parent, *printer) : Reply{};
    case Kind::PrinterSetup:
        return printer ? showPrinterSetup(request, parent, *printer) : Reply{};
    }
    return neutral(request);
}

} // namespace

Reply showReal(const Request &request, QWidget *parent, QPrinter *printer)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qWarning("No window to show the %s in", qPrintable(request.describe()));
        return neutral(request);
    }
    ModalPointer normalPointer;
    // The box stands over the window the user works in.
    const KeyboardReturn keyboard(parent ? parent->window() : nullptr);
    const DeletionHold kept({parent, keyboard.window(), QApplication::focusWidget()});
    return showOver(request, keyboard.window(), printer);
}

DeletionHold::DeletionHold(const QList<QWidget *> &over)
{
    for (QWidget *widget : over)
        for (QObject *object = widget; object; object = object->parent())
            if (!watched_.contains(object)) {
                object->installEventFilter(this);
                watched_ << object;
            }
}

DeletionHold::~DeletionHold()
{
    for (const QPointer<QObject> &object : std::as_const(watched_))
        if (object)
            object->removeEventFilter(this);
    // Posted afresh from here, the deletion waits until the code that asked has returned to the
    // event loop.
    for (const QPointer<QObject> &object : std::as_const(held_))
        if (object)
            QCoreApplication::postEvent(object, new QDeferredDeleteEvent());
}

bool DeletionHold::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::DeferredDelete)
        return false;
    if (!held_.contains(watched))
        held_ << watched;
    return true;
}

KeyboardReturn::KeyboardReturn(QWidget *over)
    : over_(over ? over : QApplication::activeWindow()), focus_(QApplication::focusWidget())
{
}

KeyboardReturn::~KeyboardReturn()
{
    if (!over_ || !over_->isVisible())
        return;
    over_->activateWindow();
    if (focus_ && focus_->window() == over_)
        focus_->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace ui
