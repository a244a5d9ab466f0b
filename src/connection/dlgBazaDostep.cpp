/*
 * Shows one user's access to the registers as a table of drop-down lists and stores the picks.
 * Odczyt has to run before the dialog is shown: it sets the user and fills rows_ from the
 * database, and addRow adds one table row for each entry, so table row n and rows_[n] describe the
 * same register. Picks live in the combo boxes until rows() merges them into a copy of rows_,
 * which cmbOk_Click hands to SaveRegisterAccess. setChoice makes the same picks from code.
 */
#include "connection/dlgBazaDostep.h"
#include "connection/DialogParts.h"

#include "connection/Rights.h"

#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/Twips.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/Twips.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace connection {

namespace {

// The choices a register offers: value and text.
const QList<QPair<QString, QString>> &choices()
{
    // The empty value comes first on purpose: index 0 is the fallback of addRow and setChoice, so
    // an unknown value shows as access left to the user's level.
    static const QList<QPair<QString, QString>> list = {
        {QString(), QStringLiteral("(wg uprawnień)")},
        {QStringLiteral("p"), QStringLiteral("Podgląd")},
        {QStringLiteral("e"), QStringLiteral("Edycja")},
        {QStringLiteral("x"), QStringLiteral("Brak")},
    };
    return list;
}

// The user's name from his list entry: what follows the tab.
QString nameOfEntry(const QString &entry)
{
    // For "Ab (A)\tName" the tab is at 6, so the text from 7 on, "Name", is returned. An entry
    // without a tab is returned whole.
    const qsizetype tab = entry.indexOf(QLatin1Char('\t'));
    return tab < 0 ? entry : entry.mid(tab + 1);
}

} // namespace

dlgBazaDostep::dlgBazaDostep(const db::Database &database, QWidget *parent) : QDialog(parent), database_(database)
{
    setObjectName(QStringLiteral("dlgBazaDostep"));
    setWindowTitle(QStringLiteral("Dostęp użytkownika do rejestrów"));
    setFixedDialogFrame(this);

    labUser = new QLabel(QStringLiteral("Użytkownik:"), this);
    labUser->setObjectName(QStringLiteral("labUser"));
    txtUser = new QLineEdit(this);
    txtUser->setObjectName(QStringLiteral("txtUser"));
    txtUser->setReadOnly(true);
    labUser->setBuddy(txtUser);

    parDostep = new QTableWidget(0, 2, this);
    parDostep->setObjectName(QStringLiteral("parDostep"));
    controls::describe(parDostep, QStringLiteral("Dostęp do rejestrów"));
    parDostep->setHorizontalHeaderLabels({QStringLiteral("Rodzaj: Nazwa rejestru"), QStringLiteral("Dostęp")});
    parDostep->verticalHeader()->hide();
    controls::setColumnWidthTwips(*parDostep, 0, 3600);
    parDostep->horizontalHeader()->setStretchLastSection(true);
    parDostep->setSelectionMode(QAbstractItemView::SingleSelection);
    parDostep->setEditTriggers(QAbstractItemView::NoEditTriggers);
    parDostep->setMinimumSize(shell::twipsToPixels(6000), shell::twipsToPixels(4000));

    cmbOk = dialogButton("cmbOk", QStringLiteral("OK"), this);
    cbAnuluj = dialogButton("cbAnuluj", QStringLiteral("Anuluj"), this);
    cmbOk->setDefault(true);

    auto *user = new QHBoxLayout;
    user->addWidget(labUser);
    user->addWidget(txtUser, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmbOk);
    buttons->addWidget(cbAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(user);
    layout->addWidget(parDostep);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmbOk, &QPushButton::clicked, this, &dlgBazaDostep::cmbOk_Click);
    connect(cbAnuluj, &QPushButton::clicked, this, &dlgBazaDostep::reject);
}

// May be called again for another user: the old rows go first, and removing the table rows also
// removes their combo boxes.
void dlgBazaDostep::Odczyt(const QString &par_indprg, const QString &par_indoso, const QString &par_nazoso)
{
    symbol_ = par_indoso;
    txtUser->setText(nameOfEntry(par_nazoso));
    rows_.clear();
    parDostep->setRowCount(0);
    // Registers are read for ProgramCode alone; with another code the user's name is shown over an
    // empty table.
    if (par_indprg != QLatin1String(ProgramCode))
        return;
    try {
        // The guard sits inside the try block, so the hourglass has ended before the handler
        // reports a failure.
        ui::HourglassGuard busy;
        rows_ = ReadRegisterAccess(database_, symbol_);
    } catch (...) {
        rows_.clear();
        shell::ErrorReport(windowTitle() + QStringLiteral(":Odczyt"));
    }
    for (const RegisterAccess &access : rows_)
        addRow(access);
}

void dlgBazaDostep::addRow(const RegisterAccess &access)
{
    const int row = parDostep->rowCount();
    parDostep->insertRow(row);
    parDostep->setItem(row, 0, new QTableWidgetItem(access.caption));
    auto *combo = new QComboBox(parDostep);
    // Each entry carries its stored value as item data, so rows() can read back "p", "e" or "x"
    // without knowing the Polish captions.
    for (const auto &[value, text] : choices())
        combo->addItem(text, value);
    // findData gives -1 for a value the list lacks, and max turns that into 0.
    combo->setCurrentIndex(std::max(0, combo->findData(access.choice)));
    parDostep->setCellWidget(row, 1, combo);
}

QList<RegisterAccess> dlgBazaDostep::rows() const
{
    // Works on a copy, so rows_ keeps the choices as they were read and the combo boxes stay the
    // one place where edits live.
    QList<RegisterAccess> shown = rows_;
    for (int row = 0; row < shown.size(); ++row)
        if (auto *combo = qobject_cast<QComboBox *>(parDostep->cellWidget(row, 1)))
            shown[row].choice = combo->currentData().toString();
    return shown;
}

void dlgBazaDostep::setChoice(const QString &table, qint32 key, const QString &choice)
{
    // The table name and key together identify a register. When no row matches, nothing changes.
    for (int row = 0; row < rows_.size(); ++row)
        if (rows_.at(row).group == table && rows_.at(row).key == key)
            if (auto *combo = qobject_cast<QComboBox *>(parDostep->cellWidget(row, 1)))
                combo->setCurrentIndex(std::max(0, combo->findData(choice)));
}

void dlgBazaDostep::cmbOk_Click()
{
    try {
        ui::HourglassGuard busy;
        SaveRegisterAccess(database_, symbol_, rows());
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":ZapiszDostep"));
        // After a failed save the dialog stays open with the picks intact, so the user can try
        // again or cancel.
        return;
    }
    accept();
}

} // namespace connection
