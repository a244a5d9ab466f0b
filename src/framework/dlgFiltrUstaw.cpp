/*
 * Lists the saved filters of one target window and lets the user apply, add, change or delete
 * them. The target is looked up once, in the constructor, and its RegSection says where its
 * filters are kept. Zastosuj reads the chosen filter, builds the query parts from it and hands
 * them to the window's KarRefresh, while edytuj opens dlgFiltrEdycja on the same target. The list
 * is read again after each edit or delete, so it shows what is stored. FiltrCommand opens the
 * dialog from the main window's menu item.
 */
#include "framework/dlgFiltrUstaw.h"

#include "framework/DialogTarget.h"
#include "framework/SavedFilters.h"
#include "framework/dlgFiltrEdycja.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/SkipFailure.h"
#include "shell/Twips.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"
#include "platform/controls/Accessibility.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace framework {

namespace {

FiltrEdycjaPresenter &presenter()
{
    // Made on first use, so it can be set at any point of start-up; while it is empty, edytuj runs
    // the editor with exec.
    static FiltrEdycjaPresenter shown;
    return shown;
}

// Null for a null window and for one that does not implement RegisterWindow.
shell::RegisterWindow *protocolOf(QWidget *window)
{
    return dynamic_cast<shell::RegisterWindow *>(window);
}

QString sectionOf(QWidget *window)
{
    shell::RegisterWindow *target = protocolOf(window);
    return target ? target->RegSection() : QString();
}

} // namespace

// Replaces the way the editor is shown for every later call of edytuj.
void setFiltrEdycjaPresenter(FiltrEdycjaPresenter shown)
{
    presenter() = std::move(shown);
}

dlgFiltrUstaw::dlgFiltrUstaw(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint),
      lstFiltr(new controls::OrvList(this)),
      cmdOK(controls::pushButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"))),
      cmdZastosuj(controls::pushButton(this, QStringLiteral("cmdZastosuj"), QStringLiteral("&Zastosuj"))),
      cmdAnuluj(controls::pushButton(this, QStringLiteral("cmdAnuluj"), QStringLiteral("Anuluj"))),
      cmdNowy(controls::pushButton(this, QStringLiteral("cmdNowy"), QStringLiteral("&Nowy"))),
      cmdPopraw(controls::pushButton(this, QStringLiteral("cmdPopraw"), QStringLiteral("&Popraw"))),
      cmdUsun(controls::pushButton(this, QStringLiteral("cmdUsun"), QStringLiteral("&Usuń")))
{
    setObjectName(QStringLiteral("dlgFiltrUstaw"));
    setWindowTitle(QStringLiteral("Wybierz filtr"));
    lstFiltr->setObjectName(QStringLiteral("lstFiltr"));
    controls::describe(lstFiltr, QStringLiteral("Filtry"));
    cmdOK->setDefault(true);

    auto *right = new QVBoxLayout;
    right->addWidget(cmdOK);
    right->addWidget(cmdZastosuj);
    right->addWidget(cmdAnuluj);
    right->addStretch();
    auto *under = new QHBoxLayout;
    under->addWidget(cmdNowy);
    under->addWidget(cmdPopraw);
    under->addWidget(cmdUsun);
    auto *left = new QVBoxLayout;
    left->addWidget(lstFiltr, 1);
    left->addLayout(under);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    // Designed 4905 by 3405 twips.
    setFixedSize(sizeHint().expandedTo(QSize(shell::twipsToPixels(4905), shell::twipsToPixels(3405))));

    connect(cmdZastosuj, &QPushButton::clicked, this, &dlgFiltrUstaw::Zastosuj);
    // Closes only when the filter was really applied; after a refusal the user can choose another.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (Zastosuj())
            accept();
    });
    // Goes through the button, so a double click does nothing while cmdOK is disabled.
    connect(lstFiltr, &QListWidget::itemDoubleClicked, cmdOK, &QPushButton::click);
    connect(cmdAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdNowy, &QPushButton::clicked, this, [this] { edytuj(QStringLiteral("Nowy")); });
    connect(cmdPopraw, &QPushButton::clicked, this, [this] { edytuj(QStringLiteral("Popraw")); });
    connect(cmdUsun, &QPushButton::clicked, this, &dlgFiltrUstaw::cmdUsun_Click);

    // Must come before RefreshFiltr, which reads the target's section. Without a target the list
    // stays empty and cmdNowy is disabled.
    shell::skipFailure([this] { m_target = PickerOrActiveWindow(); });
    RefreshFiltr();
}

void dlgFiltrUstaw::RefreshFiltr()
{
    lstFiltr->clear();
    // Declared outside the guarded part, so that a failure while reading the names still leaves
    // the section known for cmdNowy below.
    QString section;
    shell::skipFailure([&] {
        section = sectionOf(m_target);
        for (const QString &name : FilterNames(section))
            lstFiltr->AddEntry(name, name);
        // Selects the first filter, so the buttons enabled below have one to work on.
        if (lstFiltr->ListCount() > 0)
            lstFiltr->setListIndex(0);
    });
    const bool listed = lstFiltr->ListCount() > 0;
    for (QPushButton *needsFilter : {cmdOK, cmdPopraw, cmdUsun})
        needsFilter->setEnabled(listed);
    // A window without a section of filters (a picker that has none) has nowhere to keep a new one.
    cmdNowy->setEnabled(!section.isEmpty());
}

// Returns true only when the window has taken the filter; cmdOK closes the dialog on that result.
bool dlgFiltrUstaw::Zastosuj()
{
    shell::RegisterWindow *target = protocolOf(m_target);
    const QVariant chosen = lstFiltr->Value();
    // Covers a missing target and an empty list alike.
    if (!target || chosen.isNull())
        return false;
    const QString name = chosen.toString();
    BuiltFilter built;
    try {
        // Conditions and columns are both read afresh, so the query is built from the filter as
        // stored and the window as it is now.
        built = UtworzFiltr(FilterRead(target->RegSection(), name), FilterColumns(*target));
    } catch (const std::exception &) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":UtwórzFiltr"));
        return false;
    }
    // One refused condition stops the whole filter: applying the rest would show rows the user did
    // not ask for.
    if (!built.refused.isEmpty()) {
        ui::message(this,
                    QStringLiteral("Filtr: ") + name +
                        QStringLiteral(" nie zostanie zastosowany. Niepoprawne warunki: ") +
                        built.refused.join(QStringLiteral(", ")) + QLatin1Char('.'),
                    ui::Icon::Exclamation);
        return false;
    }
    if (!built.ok)
        return false;
    try {
        target->KarRefresh(true, built.Query, built.QueryHaving, built.opisFiltr, name);
        return true;
    } catch (const std::exception &) {
        // A window that cannot take the filter shows its rows without one.
        shell::skipFailure([target] { target->KarRefresh(false); });
        return false;
    }
}

void dlgFiltrUstaw::edytuj(const QString &opcja)
{
    const bool nowy = opcja == QLatin1String("Nowy");
    // With nothing selected the null value turns into an empty string, which ends a "Popraw" here
    // but does not matter for "Nowy".
    const QString chosen = lstFiltr->Value().toString();
    if (!nowy && chosen.isEmpty())
        return;
    // Owned here and not deleted on closing, because the name box is still read after the editor
    // has gone from the screen.
    auto editor = std::make_unique<dlgFiltrEdycja>(this);
    shell::skipFailure([&] {
        // Lasts only for the preparation; the pointer is normal again before the editor is shown.
        ui::HourglassGuard hourglass;
        // 300 twips lower and 300 further left than this dialog.
        const int step = shell::twipsToPixels(300);
        editor->move(pos() + QPoint(-step, step));
        editor->Odczyt(opcja, m_target, nowy ? QString() : chosen);
    });
    if (presenter())
        presenter()(*editor);
    else
        editor->exec();
    // A new filter is looked up by the name typed in the editor, a changed one by the name it was
    // opened with.
    const QString select = nowy ? editor->nazwa() : chosen;
    // Done whichever way the editor was closed, as its result is not looked at.
    RefreshFiltr();
    lstFiltr->setValue(select);
}

void dlgFiltrUstaw::cmdUsun_Click()
{
    const QString text = lstFiltr->Text();
    if (!ui::askYesNo(this,
                      QStringLiteral("Filtr: ") + text + QStringLiteral(" zostanie usunięty z listy. Usunąć filtr?"),
                      ui::Answer::Yes))
        return;
    if (lstFiltr->Value().isNull())
        return;
    // The filter is deleted by its list key, which RefreshFiltr sets to the filter's name; the
    // refresh then selects the first one left.
    FilterDelete(sectionOf(m_target), lstFiltr->Value().toString());
    RefreshFiltr();
}

void FiltrCommand()
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    QAction *item = main ? main->menuItem(QStringLiteral("mnuKarFiltr")) : nullptr;
    // The menu item's state decides: with no main window, no such item or a disabled one, the
    // command does nothing.
    if (!item || !item->isEnabled())
        return;
    // On a failure the dialog is released and the pointer is normal again with the guard gone.
    shell::skipFailure([main] {
        std::unique_ptr<dlgFiltrUstaw> dialog;
        {
            // The inner block ends the hourglass before exec, which would otherwise keep it on for
            // as long as the dialog is open.
            ui::HourglassGuard hourglass;
            // Comes before the dialog is made, since its constructor looks up the window to work
            // on.
            if (QWidget *child = main->activeChild())
                child->setFocus();
            dialog = std::make_unique<dlgFiltrUstaw>(main);
        }
        dialog->exec();
    });
}

} // namespace framework
