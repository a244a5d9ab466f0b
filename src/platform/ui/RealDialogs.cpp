#include "platform/ui/RealDialogs.h"

#include "platform/ui/InputDialog.h"
#include "platform/ui/PrinterSetupDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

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

Reply showBox(const Request &request, QWidget *parent)
{
    QMessageBox box(boxIcon(request.icon), request.title, request.text, QMessageBox::NoButton, parent);
    // Texts carry file names and the user's data: never read as markup.
    box.setTextFormat(Qt::PlainText);
    const QList<Answer> offered = answersOf(request.buttons);
    for (Answer answer : offered)
        box.addButton(standardButton(answer))->setText(buttonText(answer));
    box.setDefaultButton(standardButton(request.defaultButton));
    box.setEscapeButton(box.button(standardButton(escapeAnswer(request.buttons))));
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    for (Answer answer : offered)
        if (clicked && box.standardButton(clicked) == standardButton(answer))
            return {true, answer};
    return {true, escapeAnswer(request.buttons)};
}

Reply showInput(const Request &request, QWidget *parent)
{
    InputDialog dialog(parent, request.title, request.text, request.defaultText);
    if (request.position)
        dialog.move(*request.position);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return {true, Answer::Ok, dialog.text()};
}

// The file list formats sizes and dates by the system's locale (C: "16 Dec 2026"); the program
// speaks Polish whatever the system's.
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
        if (index.column() == kModified)
            return polish().toString(files->lastModified(source), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int kSize = 1; // the file system model's columns
    static constexpr int kModified = 3;

    static const QLocale &polish()
    {
        static const QLocale locale(QLocale::Polish, QLocale::Poland);
        return locale;
    }
};

// The program's own file dialog, not the desktop's, which speaks the system's language.
void speakPolish(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new PolishFileColumns(&dialog));
}

Reply chosen(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {true, Answer::Ok, dialog.selectedFiles().constFirst()};
}

Reply showFile(const Request &request, QWidget *parent)
{
    const FileChoice &choice = request.file;
    const bool save = request.kind == Kind::SaveFile;
    QFileDialog dialog(parent, request.title.isEmpty() ? QString(save ? "Zapisz jako" : "Otwórz") : request.title,
                       choice.folder);
    speakPolish(dialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && choice.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !choice.overwritePrompt);
    const QStringList filters = qtNameFilters(choice.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(choice.defaultSuffix);
    if (!choice.fileName.contains('*') && !choice.fileName.contains('?'))
        dialog.selectFile(choice.fileName);
    return chosen(dialog);
}

Reply showFolder(const Request &request, QWidget *parent)
{
    QFileDialog dialog(parent, request.title.isEmpty() ? QString("Wybierz folder") : request.title,
                       request.file.folder);
    speakPolish(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosen(dialog);
}

Reply showColour(const Request &request, QWidget *parent)
{
    QColorDialog dialog(request.colour, parent);
    dialog.setWindowTitle(request.title.isEmpty() ? QString("Kolor") : request.title);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return {true, Answer::Ok, {}, dialog.selectedColor()};
}

Reply showPrinter(const Request &request, QWidget *parent, QPrinter &printer)
{
    const PrinterChoice &choice = request.printer;
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(request.title.isEmpty() ? QString("Drukuj") : request.title);
    dialog.setOptions(QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    if (choice.pageRange) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        dialog.setMinMax(choice.minPage, choice.maxPage);
    }
    return {dialog.exec() == QDialog::Accepted};
}

Reply showPrinterSetup(const Request &request, QWidget *parent, QPrinter &printer)
{
    PrinterSetupDialog dialog(printer, request.title, parent);
    return {dialog.exec() == QDialog::Accepted};
}

Reply neutral(const Request &request)
{
    return {false, request.kind == Kind::Question ? escapeAnswer(request.buttons) : Answer::Ok};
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
    return showOver(request, keyboard.window(), printer);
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
