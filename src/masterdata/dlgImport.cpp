/*
 * Fills the contractor or product dictionary from a delimited text file in two steps. Choosing a
 * dictionary sets up the parameter grid and the simulation grid's columns; SymulacjaImportu then
 * reads the file row by row into that grid, and cmdImport_Click writes the grid's rows with the
 * parameter values. The import button is enabled only when readFile has reached the end of the
 * file, and is disabled again by a new dictionary, a new simulation or a finished import. While
 * reading, the dialog processes its own events, so a stop, a close or a second start can arrive in
 * the middle of the loop.
 */
#include "masterdata/dlgImport.h"

#include "connection/Connection.h"
#include "connection/Login.h"
#include "framework/FlexHelpers.h"
#include "framework/RecordHelpers.h"
#include "masterdata/ToolCommands.h"
#include "platform/controls/FixedFrame.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/OrvParam.h"
#include "platform/ui/Ui.h"
#include "registers/RegisterWidgets.h"
#include "shell/ErrorReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace masterdata {

using registers::captioned;
using registers::named;

namespace {

// Each entry becomes one note on the first tab. The text quotes the simulation tab and the
// "Importuj" button by their captions, so a renamed caption has to be changed here too.
const char *const kInstructions[] = {
    "1. Program importuje dane wyłącznie z plików tekstowych. Jedna linia (wiersz) w pliku tekstowym odpowiada "
    "jednemu rekordowi importowanych danych. Dane w wierszu oddzielone są dowolnum znakiem (separatorem). Znakiem "
    "separującym cześć dziesiętną w danych liczbowych jest kropka, można stosować również przecinek, ale wtedy "
    "separatorem danych nie może być przecinek. Daty należy umieszczać w formacie rrrr-mm-dd.",
    "2. Karta Parametry, zawiera dane powiązane relacją z danymi słownikowymi. Dane te muszą być wprowadzone do "
    "odpowiednich słownikow przed importem. Jeżeli importowane dane wymagają różnych ustawień parametrów to import "
    "należy przeprowadzić porcjami, ustawiając parametry oddzielnie dla każdej porcji danych.",
    "3. Kolejność kolumn w importowanym pliku musi odpowiadać kolejności kolumn w tablicy symulacji (karta: Symulacja "
    "- Import). W nawiasach kwadratowych, w nagłówkach kolumn podana została maksymalna długość danych. Dane o "
    "większej długości zostaną obcięte. Kolumny oznaczone gwiazdką muszą zawierać dane. ",
    "4. Przed importem danych musi zostać przeprowadzona symulacja. Tablica symulacji zawiera dane, które zostaną "
    "umieszczone w słowniku. Przejście symulacji bez błędów odblokowuje przycisk Importuj.",
};

} // namespace

// The three tab builders also create the controls that live on the tabs, so they must run before
// the connections and the opening values below, which use tabParam, cbRoznice, cmdSymulacja and
// cmdStop.
dlgImport::dlgImport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgImport"));
    setWindowTitle(QStringLiteral("Import danych słownikowych"));
    controls::setFixedDialogFrame(this);

    cmbSlownik = named<controls::OrvCombo>("cmbSlownik", this);
    txtPlik = named<QLineEdit>("txtPlik", this);
    cmdPrzegladaj = captioned<QPushButton>("cmdPrzegladaj", QStringLiteral("Przeglądaj..."), this);
    rbPrzecinek = captioned<QRadioButton>("rbPrzecinek", QStringLiteral("Przecinek"), this);
    rbSrednik = captioned<QRadioButton>("rbSrednik", QStringLiteral("Średnik"), this);
    rbTabulator = captioned<QRadioButton>("rbTabulator", QStringLiteral("Tabulator"), this);
    rbInny = captioned<QRadioButton>("rbInny", QStringLiteral("Inny:"), this);
    txtSeparator = named<QLineEdit>("txtSeparator", this);
    controls::describe(txtSeparator, QStringLiteral("Inny separator"));
    SSTab1 = named<QTabWidget>("SSTab1", this);
    SSTab1->addTab(instructionsTab(), QStringLiteral("Uwagi - Przygotowanie pliku"));
    SSTab1->addTab(parametersTab(), QStringLiteral("Parametry importu"));
    SSTab1->addTab(simulationTab(), QStringLiteral("Symulacja - Import"));
    cbUsun = captioned<QCheckBox>("cbUsun", QStringLiteral("Usuń dane ze słownika przed importem"), this);
    cmdImport = captioned<QPushButton>("cmdImport", QStringLiteral("Importuj"), this);
    cmdAnuluj = captioned<QPushButton>("cmdAnuluj", QStringLiteral("Anuluj"), this);

    auto *top = new QGridLayout;
    top->addWidget(controls::labelFor(QStringLiteral("Słownik"), cmbSlownik), 0, 0);
    top->addWidget(cmbSlownik, 0, 1, 1, 2);
    top->addWidget(controls::labelFor(QStringLiteral("Plik tekstowy (txt, csv)"), txtPlik), 1, 0);
    top->addWidget(txtPlik, 1, 1);
    top->addWidget(cmdPrzegladaj, 1, 2);
    auto *separators = new QHBoxLayout;
    separators->addWidget(new QLabel(QStringLiteral("Separator:"), this));
    for (QWidget *option : {rbPrzecinek, rbSrednik, rbTabulator, rbInny})
        separators->addWidget(option);
    separators->addWidget(txtSeparator);
    separators->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(cbUsun);
    bottom->addStretch();
    bottom->addWidget(cmdImport);
    bottom->addWidget(cmdAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(separators);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(bottom);

    // Connected before the opening value is set at the end of the constructor, so that this
    // choice, too, builds the parameters and columns through UstawSlownik.
    connect(cmbSlownik, &controls::OrvCombo::ValueChanged, this, &dlgImport::UstawSlownik);
    connect(cmdPrzegladaj, &QPushButton::clicked, this, &dlgImport::cmdPrzegladaj_Click);
    connect(cmdSymulacja, &QPushButton::clicked, this, &dlgImport::SymulacjaImportu);
    connect(cmdStop, &QPushButton::clicked, this, &dlgImport::cmdStop_Click);
    // clicked is sent for the user's clicks but not for setChecked, so code that changes this box
    // itself must call applyCheckBoxRule or set cbUsun to match.
    connect(cbRoznice, &QCheckBox::clicked, this, &dlgImport::applyCheckBoxRule);
    connect(cmdImport, &QPushButton::clicked, this, &dlgImport::cmdImport_Click);
    connect(cmdAnuluj, &QPushButton::clicked, this, &dlgImport::cmdAnuluj_Click);

    // Opening: contractors chosen, with their parameters and columns; commas; only new contractors.
    cbRoznice->setChecked(true);
    // Set by hand to match the ticked cbRoznice, whose setChecked does not run applyCheckBoxRule.
    cbUsun->setEnabled(false);
    cmdStop->setEnabled(false);
    // As the default button, this one takes Enter pressed in a text box; while it is disabled,
    // Enter there does nothing, so it cannot start an import by accident.
    cmdStop->setDefault(true);
    cmdImport->setEnabled(false);
    rbPrzecinek->setChecked(true);
    // The empty entry gives no table: chosenTable then returns nothing, and neither a simulation
    // nor an import starts.
    cmbSlownik->setNullEntry(QStringLiteral("(brak)"));
    cmbSlownik->AddEntry(QStringLiteral("swkon"), QStringLiteral("Kontrahenci"));
    cmbSlownik->AddEntry(QStringLiteral("swpro"), QStringLiteral("Produkty"));
    // The parameter grid needs its database before the next line, because choosing the dictionary
    // adds parameters that have list sources.
    tabParam->setDatabase(connection::BaseCurrent());
    cmbSlownik->setValue(QStringLiteral("swkon"));
}

dlgImport::~dlgImport() = default;

QWidget *dlgImport::instructionsTab()
{
    // Made without a parent, as are the other two tabs: addTab in the constructor hands the page
    // over to the tab widget, which then owns it and its controls.
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    for (const char *text : kInstructions)
        layout->addWidget(registers::note(QString::fromUtf8(text), tab));
    layout->addStretch();
    return tab;
}

QWidget *dlgImport::parametersTab()
{
    auto *tab = new QWidget;
    // The grid starts without parameters; UstawSlownik adds those of the chosen dictionary, and
    // parameterValues reads them back in the same order.
    tabParam = named<controls::OrvParam>("tabParam", tab);
    tabParam->setTitles(QStringLiteral("Parametr"), QStringLiteral("Wartość"));
    cbRoznice = captioned<QCheckBox>(
        "cbRoznice",
        QStringLiteral("Importuj tylko różnice (rekordy o numerach zewnętrznych nie występujących w słowniku)"), tab);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(
        controls::labelFor(QStringLiteral("Powiązane dane z innych słowników lub inne wymagane"), tabParam));
    layout->addWidget(tabParam, 1);
    layout->addWidget(cbRoznice);
    return tab;
}

QWidget *dlgImport::simulationTab()
{
    auto *tab = new QWidget;
    gridSym = named<controls::FlexGrid>("gridSym", tab);
    controls::describe(gridSym, QStringLiteral("Tablica symulacji"));
    cmdSymulacja = captioned<QPushButton>("cmdSymulacja", QStringLiteral("Symuluj import danych"), tab);
    cmdStop = captioned<QPushButton>("cmdStop", QStringLiteral("Przerwij"), tab);
    // The counter takes the remaining width of the button row and is written by addGridRow for
    // each row read.
    labLicznik = named<QLabel>("labLicznik", tab);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdSymulacja);
    buttons->addWidget(cmdStop);
    buttons->addWidget(labLicznik, 1);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(gridSym, 1);
    layout->addLayout(buttons);
    return tab;
}

std::optional<ImportTable> dlgImport::chosenTable() const
{
    // The codes compared here are those given to AddEntry in the constructor; a further dictionary
    // needs an entry there and a case here.
    const QString table = cmbSlownik->Value().toString();
    if (table == QLatin1String("swkon"))
        return ImportTable::Contractors;
    if (table == QLatin1String("swpro"))
        return ImportTable::Products;
    return std::nullopt;
}

void dlgImport::UstawSlownik()
{
    // The parameters and columns of the previous dictionary go first, along with its simulated
    // rows, since neither fits another table.
    tabParam->clearParams();
    framework::FlexClear(*gridSym);
    for (int row = 0; row < gridSym->Rows(); ++row)
        for (int col = 0; col < gridSym->Cols(); ++col)
            gridSym->setTextMatrix(row, col, QString());
    gridSym->setCols(2);
    // Rows simulated for one dictionary must not be written to another, so the new choice has to
    // be simulated first.
    cmdImport->setEnabled(false);
    const std::optional<ImportTable> table = chosenTable();
    if (!table)
        return;
    // The order of importParameters becomes the row order of the grid, and so the order of the
    // list that missingImportParameter and writeImport receive.
    for (const ImportParameter &parameter : importParameters(*table))
        tabParam->AddParam(parameter.caption, parameter.key, QStringLiteral("COMBO"), QVariant(), parameter.dataType, 0,
                           parameter.secondName, parameter.listSource, parameter.nullEntry);
    // Column 0 is for the row number that addGridRow writes; the data columns follow from column
    // 1, in the order the file must have.
    framework::FlexColAdd(*gridSym, QStringLiteral("  "), 450, 1);
    for (const ImportColumn &column : importColumns(*table))
        framework::FlexColAdd(*gridSym, column.caption, column.width, 1);
    cbRoznice->setVisible(*table == ImportTable::Contractors);
    // Products have no import of differences only: the box is hidden and unticked, which makes
    // "Usuń dane" available. Going back to contractors shows it again, still unticked.
    if (*table == ImportTable::Products) {
        cbRoznice->setChecked(false);
        applyCheckBoxRule();
    }
}

// Emptying the table first and taking only the new contractors exclude each other.
void dlgImport::applyCheckBoxRule()
{
    if (cbRoznice->isChecked())
        cbUsun->setChecked(false);
    // With cbRoznice ticked, cbUsun is both unticked and disabled, so cmdImport_Click never finds
    // the two set together.
    cbUsun->setEnabled(!cbRoznice->isChecked());
}

void dlgImport::cmdPrzegladaj_Click()
{
    ui::FileChoice choice;
    choice.title = QStringLiteral("Wskaż plik importowanych danych");
    choice.fileName = QStringLiteral("*.csv");
    choice.filter = QStringLiteral("Pliki csv (*.csv)|*.csv|Pliki tekstowe (*.txt)|*.txt|Wszystkie pliki(*.*)|*.*");
    const std::optional<QString> path = ui::chooseOpenFile(this, choice);
    // A cancelled choice leaves the path already typed or chosen as it was.
    if (path && !path->isEmpty())
        txtPlik->setText(*path);
}

QString dlgImport::separator() const
{
    if (rbPrzecinek->isChecked())
        return QStringLiteral(",");
    if (rbSrednik->isChecked())
        return QStringLiteral(";");
    if (rbTabulator->isChecked())
        return QStringLiteral("\t");
    // Reached for "Inny": the whole text of the box is the separator, and an empty box gives an
    // empty string, which SymulacjaImportu refuses.
    return txtSeparator->text();
}

void dlgImport::SymulacjaImportu()
{
    const std::optional<ImportTable> table = chosenTable();
    // A running simulation processes events, so a second click on the button can arrive inside the
    // first call; without this check it would replace the simulation that the outer loop is still
    // reading.
    if (simulating() || !table)
        return;
    if (separator().isEmpty()) {
        ui::message(this,
                    QStringLiteral("Nieokreślany separator danych pliku importu. Wskaż separator i spróbuj ponownie"),
                    ui::Icon::Information);
        txtPlik->setFocus();
        return;
    }
    // The path may have been typed rather than chosen, so it is checked here; a directory is
    // refused as well as a missing file.
    const QString path = txtPlik->text();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        ui::message(this, QStringLiteral("Brak pliku importu. Wskaż plik z danymi do importu i spróbuj ponownie"),
                    ui::Icon::Information);
        txtPlik->setFocus();
        return;
    }
    // Row 0 holds the column headings and stays; the rows of the previous simulation go.
    gridSym->setRows(1);
    cmdImport->setEnabled(false);
    cmdStop->setEnabled(true);
    // Cleared for each run, because stopSimulation leaves the flag set and the loop in readFile
    // would otherwise end before its first row.
    m_stop = false;
    const bool whole = readFile(path, *table);
    stopSimulation();
    // heedUser skips rows that come within its interval, so the last ones may not have been
    // scrolled into view yet.
    if (gridSym->Rows() > 1)
        gridSym->setTopRow(gridSym->Rows() - 1);
    // A stopped, failed or too long reading leaves its rows at most for viewing; only a complete
    // one can be imported.
    cmdImport->setEnabled(whole);
    cmdStop->setEnabled(false);
    applyCheckBoxRule();
}

bool dlgImport::readFile(const QString &path, ImportTable table)
{
    m_simulation.emplace(connection::BaseCurrent(), table, separator(), cbRoznice->isChecked());
    // An invalid timer makes heedUser draw the first row without waiting for the interval.
    m_lastEvents.invalidate();
    int row = 1;
    try {
        m_simulation->open(path);
        // The flag is looked at before each read, because a close of the dialog heard in heedUser
        // has already closed the file. A stop heard after the last row still counts as a stop, and
        // the result is false.
        while (!m_stop) {
            const std::optional<QStringList> cells = m_simulation->nextRow();
            if (!cells)
                return true;
            // The check comes after the read, so a file of exactly 32766 rows reaches its end and
            // passes; only when a row 32767 is really there does the message appear, with the
            // first 32766 rows left in the grid.
            if (row > MaxRows) {
                ui::message(this,
                            QStringLiteral("Plik importu zawiera więcej niż 32766 wierszy danych. Podziel plik i "
                                           "zaimportuj dane porcjami."),
                            ui::Icon::Information);
                return false;
            }
            addGridRow(row, *cells);
            heedUser(row++);
        }
    } catch (const ImportCellError &error) {
        // The rows before it stay in view; nothing is imported until the file is mended.
        ui::message(this, QString::fromStdString(error.what()), ui::Icon::Exclamation);
    } catch (const ImportFileError &error) {
        // Unlike a bad cell, a file that cannot be read leaves no rows in view, only the headings.
        gridSym->setRows(1);
        shell::ErrorReport(shell::programError(shell::progerr::FileAccess, QString::fromStdString(error.what())),
                           windowTitle() + QStringLiteral(":SymulacjaImportu"), path);
    } catch (...) {
        gridSym->setRows(1);
        shell::ErrorReport(windowTitle() + QStringLiteral(":SymulacjaImportu"));
    }
    return false;
}

void dlgImport::addGridRow(int row, const QStringList &cells)
{
    gridSym->setRows(row + 1);
    // The row number goes into column 0 and the cells from column 1 on; gridRows relies on this
    // shift.
    gridSym->setRowTexts(row, 0, QStringList{QString::number(row)} + cells);
    labLicznik->setText(QStringLiteral("Symulacja importu, wiersz: ") + QString::number(row) +
                        QStringLiteral(", kolumna: ") + QString::number(cells.size() - 1));
}

// "Przerwij" and the close box are heard between two rows, and the grid, scrolled to the newest
// row, and the counter are drawn there. Scrolling and drawing the dialog cost far more than reading
// a row, so the window gets its turn after the first row and then only once a frame's time has
// passed: the rows go by at the speed of the file and its look-ups while the progress still moves
// and a click still stops the simulation at once.
void dlgImport::heedUser(int row)
{
    // For example, with the last turn 20 ms ago the row is only added to the grid; with 60 ms,
    // past the 50 ms interval, it is scrolled to and drawn.
    if (m_lastEvents.isValid() && !m_lastEvents.hasExpired(kEventInterval.count()))
        return;
    gridSym->setTopRow(row);
    QApplication::processEvents();
    // Started after the events are processed, so the time they took does not count towards the
    // next interval.
    m_lastEvents.start();
}

void dlgImport::stopSimulation()
{
    m_stop = true;
    // Runs after every reading, whether it ended, failed or was stopped; the reset makes
    // simulating() false, which lets the next simulation start.
    if (m_simulation)
        m_simulation->close();
    m_simulation.reset();
}

void dlgImport::reject()
{
    // A simulation under way ends with the dialog, its file closed.
    if (m_simulation) {
        // This call comes from inside readFile's loop, through processEvents, so the simulation is
        // only closed and not destroyed here. The flag keeps the loop from reading the closed
        // file, and stopSimulation resets the object once the loop has returned.
        m_stop = true;
        m_simulation->close();
    }
    QDialog::reject();
}

QList<QStringList> dlgImport::gridRows() const
{
    QList<QStringList> rows;
    // Row 0 is the headings and column 0 the row number, so both are left out: a grid row of "1",
    // "A", "B" gives "A", "B".
    for (int row = 1; row < gridSym->Rows(); ++row) {
        QStringList cells;
        for (int col = 1; col < gridSym->Cols(); ++col)
            cells << gridSym->TextMatrix(row, col);
        rows << cells;
    }
    return rows;
}

QVariantList dlgImport::parameterValues() const
{
    QVariantList values;
    for (int row = 1; row <= tabParam->paramCount(); ++row) {
        // Value() reads the grid's current row, so each parameter is made current first; the rows
        // count from 1.
        tabParam->setRow(row);
        values << framework::TextToRst(tabParam->Value());
    }
    return values;
}

void dlgImport::cmdImport_Click()
{
    const std::optional<ImportTable> table = chosenTable();
    if (!table)
        return;
    const QString dictionary = cmbSlownik->Text();
    if (!ui::askYesNo(this, QStringLiteral("Dane z tablicy symulacji zostaną wczytane do słownika: ") + dictionary +
                                QStringLiteral(". Wczytać dane?")))
        return;
    // The parameters are read and checked only now, not at the simulation, so they can still be
    // changed after it without reading the file again.
    const QVariantList parameters = parameterValues();
    if (const QString missing = missingImportParameter(*table, parameters); !missing.isEmpty()) {
        ui::message(this, missing, ui::Icon::Information);
        return;
    }
    const bool deleteFirst = cbUsun->isChecked();
    // Deleting the dictionary's present data takes a second consent; a refusal ends the whole
    // import, not just the deletion.
    if (deleteFirst &&
        !ui::askYesNo(this, QStringLiteral("Usunąć przed importem dane ze słownika: ") + dictionary + QLatin1Char('?')))
        return;
    // Set after the last question, so the hourglass does not show while the user is answering.
    ui::HourglassGuard busy;
    // The grid's rows were new when it was filled; another workstation may have written some since.
    const ImportWritten written = writeImport(connection::BaseCurrent(), *table, gridRows(), parameters, deleteFirst,
                                              connection::currentUser().UserId, cbRoznice->isChecked());
    // If nothing was written, the button stays enabled and the same simulated rows can be tried
    // again.
    if (!written)
        return;
    ui::message(this, importDoneText(written), ui::Icon::Information);
    // The register is chosen by the table just written, so that an open one does not go on showing
    // the old list.
    refreshOpenRegister(*table == ImportTable::Contractors ? QStringLiteral("karSWKON") : QStringLiteral("karSWPRO"),
                        false);
    // The rows are in the dictionary now; writing them again needs a new simulation.
    cmdImport->setEnabled(false);
}

} // namespace masterdata
