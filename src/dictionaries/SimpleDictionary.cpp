/*
 * Builds a complete editing window from a DictionaryDef, whose columns drive the grid, the boxes
 * under it and the SQL. Odswiez reads the table into the grid and showRow copies the current row
 * into the boxes. Saving and deleting write to the database, refresh the bound lists and call
 * Odswiez again. A column with maxLength 0 has its box in flags and any other in texts, so code
 * going from columns to boxes keeps a separate counter for each list.
 */
#include "dictionaries/SimpleDictionary.h"

#include "connection/Connection.h"
#include "connection/UserModal.h"
#include "dictionaries/ChangeRights.h"
#include "framework/ControlHelpers.h"
#include "framework/RecordHelpers.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/Named.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dictionaries {

namespace {

QPushButton *button(const char *name, const QString &text, QWidget *parent)
{
    auto *result = new QPushButton(text, parent);
    result->setObjectName(QString::fromLatin1(name));
    // In a dialog, Enter typed in a line edit would otherwise press one of these buttons.
    result->setAutoDefault(false);
    return result;
}

QString shown(const QVariant &value, const DictionaryColumn &column)
{
    if (column.maxLength == 0)
        return value.toInt() != 0 ? QStringLiteral("Tak") : QStringLiteral("Nie");
    return value.toString();
}

} // namespace

// The definition needs at least one column, and the first has to be a text one: it is the key of
// the SQL, and cmdNowy_Click puts the focus in texts.first().
SimpleDictionary::SimpleDictionary(const DictionaryDef &def, const db::Database &database, QWidget *parent)
    : QDialog(parent), def_(def), database_(database)
{
    setObjectName(def.windowName);
    setWindowTitle(def.caption);
    setProperty("Tag", QStringLiteral("slownik"));

    grid = controls::named(new QTableWidget(0, int(def.columns.size()), this), QStringLiteral("grid"));
    controls::describe(grid, def.caption);
    QStringList headers;
    for (const DictionaryColumn &column : def.columns)
        headers << column.caption;
    grid->setHorizontalHeaderLabels(headers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *form = new QFormLayout;
    for (const DictionaryColumn &column : def.columns) {
        if (column.maxLength == 0) {
            auto *box = new QCheckBox(column.caption, this);
            box->setObjectName("cb" + column.field);
            flags << box;
            form->addRow(QString(), box);
        } else {
            auto *box = new QLineEdit(this);
            box->setObjectName("txt" + column.field);
            box->setMaxLength(column.maxLength);
            texts << box;
            form->addRow(column.caption, box);
        }
    }

    cmdNowyButton = button("cmdNowy", QStringLiteral("&Nowy"), this);
    cmdZapiszButton = button("cmdZapisz", QStringLiteral("&Zapisz"), this);
    cmdUsunButton = button("cmdUsun", QStringLiteral("&Usuń"), this);
    cmdZamknijButton = button("cmdZamknij", QStringLiteral("Zamknij"), this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *each : {cmdNowyButton, cmdZapiszButton, cmdUsunButton})
        buttons->addWidget(each);
    buttons->addStretch();
    buttons->addWidget(cmdZamknijButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) { showRow(row); });
    connect(cmdNowyButton, &QPushButton::clicked, this, &SimpleDictionary::cmdNowy_Click);
    connect(cmdZapiszButton, &QPushButton::clicked, this, [this] { cmdZapisz_Click(); });
    connect(cmdUsunButton, &QPushButton::clicked, this, [this] { cmdUsun_Click(); });
    connect(cmdZamknijButton, &QPushButton::clicked, this, &QDialog::reject);

    // This only sets how the buttons look on opening; saving and deleting check the right again
    // for themselves.
    const bool allowed = changesAllowed(def.lockedByD);
    for (QPushButton *each : {cmdNowyButton, cmdZapiszButton, cmdUsunButton})
        each->setEnabled(allowed);
    // The rows are loaded last, because Odswiez also fills the boxes and they have to exist by
    // then.
    Odswiez();
    // Every column in sight, its caption whole.
    grid->setMinimumWidth(grid->horizontalHeader()->length() + 2 * grid->frameWidth()
                          + grid->verticalScrollBar()->sizeHint().width());
}

void SimpleDictionary::Odswiez(const QString &key)
{
    // Without the block, changes of the current cell during the refill could call showRow while a
    // row still lacks its items. The price is the explicit showRow at the end.
    const QSignalBlocker block(grid);
    grid->setRowCount(0);
    try {
        db::Recordset rows = database_.openRecordset("SELECT * FROM " + def_.table + " ORDER BY " + def_.columns.first().field,
                                                     db::RecordsetType::Snapshot);
        for (; !rows.eof(); rows.moveNext()) {
            const int row = grid->rowCount();
            grid->insertRow(row);
            for (int c = 0; c < def_.columns.size(); ++c) {
                auto *item = new QTableWidgetItem(shown(rows.value(def_.columns[c].field), def_.columns[c]));
                // The raw value is kept beside the shown text, as showRow needs the number where
                // the cell reads "Tak" or "Nie".
                item->setData(Qt::UserRole, rows.value(def_.columns[c].field));
                grid->setItem(row, c, item);
            }
        }
    } catch (...) {
        // Rows read before the failure stay in the grid, and one of them is still chosen below.
        shell::ErrorReport(windowTitle() + QStringLiteral(":Odswiez"));
    }
    // The first row is the fallback and -1 stands for an empty grid. A row whose key matches, in
    // either letter case, takes precedence.
    int chosen = grid->rowCount() > 0 ? 0 : -1;
    for (int row = 0; row < grid->rowCount(); ++row)
        if (!key.isEmpty() && grid->item(row, 0)->text().compare(key, Qt::CaseInsensitive) == 0)
            chosen = row;
    grid->setCurrentCell(chosen, 0);
    showRow(chosen);
}

void SimpleDictionary::showRow(int row)
{
    int text = 0;
    int flag = 0;
    for (int c = 0; c < def_.columns.size(); ++c) {
        // Row -1 yields an empty value, which clears the text boxes and unticks the check boxes.
        const QVariant value = row < 0 ? QVariant() : grid->item(row, c)->data(Qt::UserRole);
        if (def_.columns[c].maxLength == 0)
            flags[flag++]->setChecked(value.toInt() != 0);
        else
            texts[text++]->setText(value.toString());
    }
}

QString SimpleDictionary::chosenKey() const
{
    const int row = grid->currentRow();
    return row < 0 ? QString() : grid->item(row, 0)->text();
}

QVariant SimpleDictionary::boxValue(int column) const
{
    // Counts the boxes of each kind that come before the column. In purchaseKindsDictionary,
    // column 2 (DokVAT) follows two text columns, so text is 2, flag is 0 and the answer comes
    // from flags[0].
    int text = 0;
    int flag = 0;
    for (int c = 0; c < column; ++c)
        def_.columns[c].maxLength == 0 ? ++flag : ++text;
    if (def_.columns[column].maxLength == 0)
        return flags[flag]->isChecked();
    return framework::TextToRst(texts[text]->text().trimmed());
}

void SimpleDictionary::cmdNowy_Click()
{
    grid->setCurrentCell(-1, 0);
    // Called directly because the grid sends no signal when no row was current, and typed text
    // would then stay in the boxes.
    showRow(-1);
    texts.first()->setFocus();
}

bool SimpleDictionary::cmdZapisz_Click()
{
    if (!changesAllowedOrTell(this, def_.lockedByD))
        return false;
    // The typed key, not the chosen row, decides what is written. Choosing "A" and retyping it as
    // "B" adds or overwrites row "B" and leaves "A" in place.
    const QVariant key = boxValue(0);
    try {
        // A null key is bound as an empty string, since in SQL a comparison with NULL matches no
        // row.
        db::Recordset row = database_.openRecordset("SELECT * FROM " + def_.table + " WHERE " + def_.columns.first().field + " = ?",
                                                    db::RecordsetType::Dynaset, {key.isNull() ? QVariant(QString()) : key});
        if (row.eof())
            row.addNew();
        else
            row.edit();
        for (int c = 0; c < def_.columns.size(); ++c)
            row.setValue(def_.columns[c].field, boxValue(c));
        // The check needs the values already set but not yet stored; on refusal the pending row is
        // dropped and the boxes keep what was typed.
        if (!framework::RstCheck(database_, row, def_.table)) {
            row.cancelUpdate();
            return false;
        }
        row.update();
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Zapisz"));
        return false;
    }
    framework::ComboRefreshBySlownik(def_.dictionaryName);
    Odswiez(key.toString());
    return true;
}

bool SimpleDictionary::cmdUsun_Click()
{
    const QString key = chosenKey();
    // An empty key means that no row is chosen, or that the chosen row's key is blank; either way
    // nothing is deleted.
    if (key.isEmpty() || !changesAllowedOrTell(this, def_.lockedByD))
        return false;
    if (!ui::askYesNo(this, "Pozycja słownika: " + key + " zostanie usunięta. Usunąć pozycję?"))
        return false;
    try {
        database_.execute("DELETE FROM " + def_.table + " WHERE " + def_.columns.first().field + " = ?", {key});
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Usun"));
        return false;
    }
    framework::ComboRefreshBySlownik(def_.dictionaryName);
    Odswiez();
    return true;
}

// The numbers limit what can be typed, 5 characters for the symbol and 30 for the name, while 0
// makes DokVAT a check box. The closing true sets lockedByD.
DictionaryDef purchaseKindsDictionary()
{
    return {QStringLiteral("sloSWDZA"),
            QStringLiteral("Dokumenty zakupu"),
            QStringLiteral("swdza"),
            QStringLiteral("SWDZA"),
            {{QStringLiteral("Inddok"), QStringLiteral("Symbol"), 5},
             {QStringLiteral("nazwa"), QStringLiteral("Nazwa dokumentu"), 30},
             {QStringLiteral("DokVAT"), QStringLiteral("Dokument VAT"), 0}},
            true};
}

void SlownikPokaz(const DictionaryDef &def, QWidget *owner)
{
    SimpleDictionary window(def, connection::BaseCurrent(), owner);
    connection::showModal(window);
}

} // namespace dictionaries
