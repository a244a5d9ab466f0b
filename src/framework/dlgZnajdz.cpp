#include "framework/dlgZnajdz.h"

#include "framework/DialogTarget.h"
#include "framework/WindowManagement.h"
#include "platform/controls/DataGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/locale/PolishText.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace framework {

namespace {

const QString FastSetting = QStringLiteral("Szybkie wyszukiwanie");
// How often the grid shows where a search stands: the screen's pace, not every row's.
constexpr qint64 kShowEveryMs = 40;

using controls::named;

// Reads on to the row; false when the rows end before it.
bool rowExists(db::Recordset &rows, int row)
{
    return row >= 0 && rows.fetch(row + 1) > row;
}

// Makes the row current and brings it into sight without touching the marked rows.
void standOn(controls::DataGrid &grid, controls::DataControl &data, int row)
{
    data.model()->fetchUntil(row);
    const QModelIndex index = grid.model()->index(row, qMax(0, grid.currentIndex().column()));
    grid.selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    grid.scrollTo(index);
}

// Leaves the rows past their last one, as a search that ran to the end does: the next search asks
// before starting again, unless the user has moved to another row meanwhile.
void leavePastEnd(db::Recordset &rows)
{
    shell::skipFailure([&rows] {
        rows.moveLast();
        rows.moveNext();
    });
}

} // namespace

dlgZnajdz::dlgZnajdz(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint),
      txtSzukaj(named(new QLineEdit(this), QStringLiteral("txtSzukaj"))),
      cmbKolumna(named(new controls::OrvCombo(this), QStringLiteral("cmbKolumna"))),
      cbUkryj(named(new QCheckBox(QStringLiteral("Szybkie wyszukiwanie (ukryj animację)"), this),
                    QStringLiteral("cbUkryj"))),
      cmdSzukaj(named(new QPushButton(QStringLiteral("Znajdź"), this), QStringLiteral("cmdSzukaj"))),
      cmdAnuluj(named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("cmdAnuluj")))
{
    setObjectName(QStringLiteral("dlgZnajdz"));
    setWindowTitle(QStringLiteral("Znajdź w tablicy"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto *labSzukaj = new QLabel(QStringLiteral("&Znajdź tekst:"), this);
    labSzukaj->setBuddy(txtSzukaj);
    auto *labKolumna = new QLabel(QStringLiteral("&w kolumnie:"), this);
    labKolumna->setBuddy(cmbKolumna);
    cmdSzukaj->setDefault(true);
    auto *fields = new QGridLayout;
    fields->addWidget(labSzukaj, 0, 0);
    fields->addWidget(txtSzukaj, 0, 1);
    fields->addWidget(labKolumna, 1, 0);
    fields->addWidget(cmbKolumna, 1, 1);
    fields->addWidget(cbUkryj, 2, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdSzukaj);
    buttons->addWidget(cmdAnuluj);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));

    connect(cmdSzukaj, &QPushButton::clicked, this, &dlgZnajdz::cmdSzukaj_Click);
    connect(cmdAnuluj, &QPushButton::clicked, this, &dlgZnajdz::reject);

    // Each step of the loading is passed over when it fails.
    shell::skipFailure([this] { m_target = PickerOrActiveWindow(); });
    shell::skipFailure([this] {
        cmbKolumna->AddEntry(-1, QStringLiteral("... (wszystkie)"));
        auto *window = dynamic_cast<shell::RegisterWindow *>(m_target.data());
        if (controls::DataGrid *grid = window ? window->grid() : nullptr) {
            for (int column = 0; grid->model() && column < grid->model()->columnCount(); ++column)
                cmbKolumna->AddEntry(column, grid->model()->headerData(column, Qt::Horizontal).toString());
        }
        cmbKolumna->setValue(-1);
    });
    cbUkryj->setChecked(shell::settingNumber(shell::RegParProgRead(FastSetting, QStringLiteral("0")), 0) == 1);
}

void dlgZnajdz::closeEvent(QCloseEvent *event)
{
    if (m_busy) {
        m_stop = true;
        event->ignore();
        return;
    }
    shell::RegParProgSave(FastSetting, cbUkryj->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    event->accept();
}

void dlgZnajdz::reject()
{
    if (m_busy)
        m_stop = true;
    else
        close();
}

void dlgZnajdz::cmdSzukaj_Click()
{
    if (m_busy)
        return;
    if (cbUkryj->isChecked()) {
        ui::HourglassGuard hourglass;
        Szukaj();
    } else {
        Szukaj();
    }
}

void dlgZnajdz::Szukaj()
{
    auto *window = dynamic_cast<shell::RegisterWindow *>(m_target.data());
    controls::DataGrid *grid = window ? window->grid() : nullptr;
    controls::DataControl *data = window ? window->DataSource() : nullptr;
    if (!grid || !data || !grid->selectionModel()) {
        m_busy = false;
        shell::ErrorReport(
            shell::programError(shell::progerr::InvalidCall, QStringLiteral("Okno nie ma tablicy do przeszukania.")),
            QStringLiteral("Znajdź"));
        return;
    }
    m_stop = false;
    m_busy = true;
    const bool fast = cbUkryj->isChecked();
    if (fast)
        grid->setUpdatesEnabled(false);
    // A failing move ends the search where it stands.
    shell::skipFailure([&] {
        db::Recordset &rows = data->Recordset();
        int row = rows.isOpen() && !rows.eof() ? grid->Bookmark() : -1;
        // A repeated search goes on after its own last hit, still marked.
        const QList<int> marked = grid->SelBookmarks();
        if (row >= 0 && row == m_lastHit && !marked.isEmpty() && marked.last() == row)
            row = rowExists(rows, row + 1) ? row + 1 : -1;
        if (row < 0 && rows.isOpen() &&
            ui::ask(this,
                    QStringLiteral("Osiągnięty został ostatni wiersz tabeli. Chcesz rozpocząć przesukiwanie od "
                                   "początku tabeli?"),
                    ui::Buttons::YesNo, ui::Icon::Question, ui::Answer::Yes) == ui::Answer::Yes)
            row = rowExists(rows, 0) ? 0 : -1;
        const int hit = search(*grid, *data, row);
        if (!m_target)
            return;
        if (hit >= 0) {
            standOn(*grid, *data, hit);
            grid->addSelBookmark(hit);
            m_lastHit = hit;
        } else {
            QApplication::beep();
        }
    });
    // A window closed meanwhile took its grid with it.
    if (fast && m_target)
        grid->setUpdatesEnabled(true);
    m_busy = false;
}

int dlgZnajdz::search(controls::DataGrid &grid, controls::DataControl &data, int row)
{
    db::Recordset &rows = data.Recordset();
    const bool fast = cbUkryj->isChecked();
    QElapsedTimer shown; // not started: the search shows itself at once
    while (row >= 0) {
        if (rowMatches(data, row))
            return row;
        if (!rowExists(rows, row + 1)) {
            standOn(grid, data, row);
            leavePastEnd(rows);
            return -1;
        }
        ++row;
        // The grid follows the search as fast as the eye does, and "Anuluj" or the close box can
        // stop it; the fast search shows nothing on its way.
        if (!shown.isValid() || shown.elapsed() >= kShowEveryMs) {
            if (!fast)
                standOn(grid, data, row);
            QApplication::processEvents();
            shown.start();
        }
        // A window closed meanwhile takes its grid with it.
        if (m_stop || !m_target)
            return -1;
    }
    return -1;
}

bool dlgZnajdz::rowMatches(controls::DataControl &data, int row) const
{
    db::Recordset &rows = data.Recordset();
    const QString wanted = loc::foldCase(txtSzukaj->text());
    const int chosen = cmbKolumna->Value().isNull() ? -1 : cmbKolumna->Value().toInt();
    const int first = chosen >= 0 ? chosen : 0;
    const int last = chosen >= 0 ? chosen : rows.fieldCount() - 1;
    // A field that cannot be read is no hit.
    bool hit = false;
    for (int field = first; !hit && field <= last && field < rows.fieldCount(); ++field)
        shell::skipFailure([&] {
            const QVariant value = rows.valueAt(row, field);
            // The stored value as text (an amount with two decimals, a date as year-month-day, a
            // flag as Tak or Nie), not the cell as the grid's format shows it.
            hit = !value.isNull() && loc::foldCase(controls::displayText(value)).contains(wanted);
        });
    return hit;
}

void ZnajdzCommand()
{
    ui::HourglassGuard hourglass;
    shell::mdiMenu *main = shell::mdiMenu::instance();
    if (QWidget *child = main ? main->activeChild() : nullptr)
        child->setFocus();
    QWidget *dialog = nullptr;
    if (!FormIsLoaded(QStringLiteral("dlgZnajdz"), dialog))
        dialog = new dlgZnajdz(main);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace framework
