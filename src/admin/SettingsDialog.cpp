/*
 * Builds the common frame of a settings dialog and ties its three buttons to a save that the
 * derived class supplies. A derived constructor makes its controls, hands them to finishLayout,
 * which puts them above the button row, and fills them while a Reading object lives. From then on
 * markChanged, called for the user's edits, turns on cmdZastosuj, whose enabled state serves as
 * the record of unsaved changes.
 */
#include "admin/SettingsDialog.h"

#include "connection/DialogParts.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/Named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace admin {

SettingsDialog::SettingsDialog(const char *windowName, const QString &caption, const char *okName, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(windowName));
    setWindowTitle(caption);
    connection::setFixedDialogFrame(this);
    cmdOk = controls::pushButton(this, QString::fromLatin1(okName), QStringLiteral("OK"));
    cmdZamknij = controls::pushButton(this, QStringLiteral("cmdZamknij"), QStringLiteral("Anuluj"));
    cmdZastosuj = controls::pushButton(this, QStringLiteral("cmdZastosuj"), QStringLiteral("&Zastosuj"));
    cmdOk->setDefault(true);
    cmdZastosuj->setEnabled(false);
    connect(cmdOk, &QPushButton::clicked, this, &SettingsDialog::cmdOk_Click);
    connect(cmdZastosuj, &QPushButton::clicked, this, &SettingsDialog::cmdZastosuj_Click);
    connect(cmdZamknij, &QPushButton::clicked, this, &QDialog::reject);
}

void SettingsDialog::finishLayout(QWidget *content)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdZamknij);
    buttons->addWidget(cmdZastosuj);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(content, 1);
    layout->addLayout(buttons);
}

void SettingsDialog::cmdOk_Click()
{
    if (Zapisz())
        accept();
}

void SettingsDialog::cmdZastosuj_Click()
{
    Zapisz();
}

void SettingsDialog::markChanged()
{
    if (!reading_ && changesAllowed_)
        cmdZastosuj->setEnabled(true);
}

// was_ keeps the earlier flag so that a nested Reading does not end the outer one: with reading_
// already true, the inner end puts true back and leaves the button alone.
SettingsDialog::Reading::Reading(SettingsDialog &dialog) : dialog_(dialog), was_(dialog.reading_)
{
    dialog_.reading_ = true;
}

SettingsDialog::Reading::~Reading()
{
    dialog_.reading_ = was_;
    if (!was_)
        dialog_.cmdZastosuj->setEnabled(false);
}

// Two boxes take columns 0 and 1, with the labels in row 0 and the boxes in row 1. The buddy lets
// an "&" letter in a label move the focus to its box.
QLayout *labelledRow(QWidget *parent, std::initializer_list<std::pair<QString, QWidget *>> boxes)
{
    auto *grid = new QGridLayout;
    int column = 0;
    for (const auto &[text, box] : boxes) {
        auto *label = new QLabel(text, parent);
        label->setBuddy(box);
        // A composite box (text with a button): the label stands beside the whole, so the part that
        // takes the typing is told its text.
        if (box->focusProxy())
            controls::describe(box->focusProxy(), controls::withoutAccelerators(text));
        grid->addWidget(label, 0, column);
        grid->addWidget(box, 1, column);
        grid->setColumnStretch(column, 1);
        ++column;
    }
    return grid;
}

} // namespace admin
