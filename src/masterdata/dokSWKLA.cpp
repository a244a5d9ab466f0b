/*
 * Shows one classification symbol for adding or correcting and saves it. The key box txtLp drives
 * the card: putting a number into it makes keyChanged call KarOdczyt, which reads the record or
 * prepares a new one according to the window tag. Saving goes from cmdZapisz_Click through
 * saveInMode to KarZapisz, which also tells the opener. After a save or a cancel the card is
 * hidden with key 0 for its next use, while closing it or changing the database unloads it. Where
 * the code sets the key itself, it does so quietly through m_key, so that no reading starts.
 */
#include "masterdata/dokSWKLA.h"

#include "connection/Connection.h"
#include "connection/DialogParts.h"
#include "connection/Login.h"
#include "connection/Rights.h"
#include "framework/ControlHelpers.h"
#include "masterdata/CardBoxes.h"
#include "masterdata/Symbols.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace masterdata {

namespace {

const QString kNewCaption = QStringLiteral("Nowy symbol klasyfikacji");

// For classification "ABC" and symbol "01.2" this gives "Symbol klasyfikacji ABC: 01.2".
QString caption(const QString &classification, const QString &symbol)
{
    return QStringLiteral("Symbol klasyfikacji ") + classification + QStringLiteral(": ") + symbol;
}

// The map's keys are case-sensitive, so a column has to be spelled just as readSymbol returns it.
// A Null or absent column gives an empty string.
QString text(const QVariantMap &row, const char *column)
{
    const QVariant value = row.value(QString::fromLatin1(column));
    return value.isNull() ? QString() : value.toString();
}

} // namespace

dokSWKLA::dokSWKLA(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dokSWKLA"));
    setWindowTitle(QStringLiteral("Klasyfikacja statystyczna"));
    connection::setFixedDialogFrame(this);
    build();
    load();
}

void dokSWKLA::build()
{
    txtLp = lineBox("txtLp", 0);
    txtLp->setReadOnly(true);
    // The code is both the value and the text of an entry, and the empty entry stands for a symbol
    // without a classification.
    cmbIndksp = listBox("cmbIndksp", QStringLiteral("SELECT indksp, indksp FROM swksp ORDER BY indksp"),
                        QStringLiteral("SWKSP"));
    cmbIndksp->setNullEntry(QString());
    txtSymksp = lineBox("txtSymksp", SymbolLength);
    txtNazwa = notesBox("txtNazwa");
    txtUwagi = notesBox("txtUwagi");
    const SaveButtons saving = saveButtons(
        this, [this] { cmdZapisz_Click(); }, [this] { cmdAnuluj_Click(); });
    cmdZapisz = saving.cmdZapisz;
    cmdAnuluj = saving.cmdAnuluj;
    // m_key must have its box before load sets the first key, since that already runs keyChanged.
    m_key.box = txtLp;

    auto *top = new QHBoxLayout;
    for (const auto &[caption, box] : {std::pair{QStringLiteral("L.p."), static_cast<QWidget *>(txtLp)},
                                       std::pair{QStringLiteral("&Klasyfikacja"), static_cast<QWidget *>(cmbIndksp)},
                                       std::pair{QStringLiteral("&Symbol"), static_cast<QWidget *>(txtSymksp)}}) {
        auto *column = new QVBoxLayout;
        column->addWidget(labelFor(caption, box));
        column->addWidget(box);
        top->addLayout(column);
    }
    auto *texts = new QFormLayout;
    addRow(texts, QStringLiteral("&Nazwa"), txtNazwa);
    addRow(texts, QStringLiteral("&Uwagi"), txtUwagi);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdZapisz);
    buttons->addWidget(cmdAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(texts);
    layout->addLayout(buttons);
    // The dialog keeps the size its layout asks for, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(txtLp, &QLineEdit::textChanged, this, &dokSWKLA::keyChanged);
    // The list's key presses pass through eventFilter, which takes Insert.
    cmbIndksp->installEventFilter(this);
}

void dokSWKLA::load()
{
    ui::HourglassGuard hourglass;
    // A read-only user can look at a symbol but not save it, and cmdAnuluj_Click then skips the
    // change question.
    m_mayEdit = !connection::UprReadOnly();
    cmdZapisz->setEnabled(m_mayEdit);
    framework::ControlEnable(txtLp, false);
    try {
        cmbIndksp->setDatabase(connection::BaseCurrent());
        cmbIndksp->Refresh();
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Form_Load"));
    }
    // Set last, when the classification list has been filled, because the change of text starts a
    // reading at once.
    txtLp->setText(QStringLiteral("0"));
}

void dokSWKLA::keyChanged()
{
    // A quiet change comes from KarOdczyt or KarZapisz itself; reading again then would start a
    // second reading within the first, or overwrite what is being saved.
    if (!m_key.quiet())
        KarOdczyt(shell::windowTag(this));
}

void dokSWKLA::KarOdczyt(const QString &opcja)
{
    ui::HourglassGuard hourglass;
    try {
        if (opcja == QLatin1String("Nowy")) {
            setWindowTitle(kNewCaption);
            // A visible card keeps what it shows as the new symbol's proposal.
            if (!isVisible()) {
                // The key is kept aside while the form is cleared and put back quietly, so that
                // restoring it does not call KarOdczyt again.
                const QString key = txtLp->text();
                framework::FormClear(this);
                m_key.setQuietly(key);
            }
        } else if (!txtLp->text().isEmpty()) {
            // When no record has this key, the card keeps its contents and title.
            if (const std::optional<QVariantMap> row = readSymbol(connection::BaseCurrent(), m_key.value())) {
                setWindowTitle(caption(text(*row, "Indksp"), text(*row, "Symksp")));
                m_key.setQuietly(text(*row, "lp"));
                cmbIndksp->setValue(row->value(QStringLiteral("Indksp")));
                txtSymksp->setText(text(*row, "Symksp"));
                txtNazwa->setPlainText(text(*row, "nazwa"));
                txtUwagi->setPlainText(text(*row, "Uwagi"));
            }
        }
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":KarOdczyt"));
    }
    // Filling the boxes is not the user's change; without this, leaving an untouched card could
    // bring up the change question.
    framework::FormDataChangedSet(this, false);
}

QVariant dokSWKLA::KarZapisz(QString &opcja)
{
    ui::HourglassGuard hourglass;
    try {
        const bool isNew = opcja == QLatin1String("Nowy");
        if (isNew) {
            // A visible card may still hold the key of the symbol it proposes from, so the new one
            // starts from 0.
            m_key.setQuietly(QStringLiteral("0"));
            setWindowTitle(kNewCaption);
        }
        const QVariantMap typed{{QStringLiteral("Symksp"), txtSymksp->text()},
                                {QStringLiteral("Indksp"), cmbIndksp->Value()},
                                {QStringLiteral("nazwa"), txtNazwa->toPlainText()},
                                {QStringLiteral("Uwagi"), txtUwagi->toPlainText()}};
        // Key 0 adds a symbol, any other corrects that record; result.key is then the number the
        // symbol has in the table.
        const SaveResult result =
            saveSymbol(connection::BaseCurrent(), typed, isNew ? 0 : m_key.value(), connection::currentUser().UserId);
        // A refused save leaves the tag and the change mark alone, so the user can correct the
        // boxes and save again in the same mode.
        if (!result.saved())
            return false;
        framework::FormDataChangedSet(this, false);
        m_key.setQuietly(QString::number(result.key));
        // From here on the card shows an existing symbol, so another save corrects it and does not
        // add a second one. The opener is still told the mode in opcja, under which this save
        // began.
        shell::setWindowTag(this, QStringLiteral("Popraw"));
        setWindowTitle(caption(cmbIndksp->Text(), txtSymksp->text()));
        tellOpener(*this, opcja, result.key);
        return true;
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":KarZapisz"));
        return false;
    }
}

void dokSWKLA::hideIdle()
{
    hide();
    // Going back to 0 makes the next key a real change of text: without it, opening symbol 7 twice
    // in a row would send no textChanged the second time, and the record would not be read again.
    // Hiding comes first because KarOdczyt clears a new card only when it is not visible.
    txtLp->setText(QStringLiteral("0"));
}

void dokSWKLA::cmdZapisz_Click()
{
    // A failed save keeps the card open with what was typed.
    if (saveInMode(this, *this))
        hideIdle();
}

void dokSWKLA::cmdAnuluj_Click()
{
    // The question is put only to a user who may edit and has changed something; if
    // mayLeaveChanged does not allow leaving, the card stays as it is.
    if (m_mayEdit && framework::FormDataChanged(this) && !mayLeaveChanged(this, *this))
        return;
    hideIdle();
}

void dokSWKLA::reject()
{
    // Escape therefore takes the same path as the cancel button, with its question, instead of
    // closing the dialog directly.
    cmdAnuluj_Click();
}

void dokSWKLA::closeEvent(QCloseEvent *event)
{
    // Not the dialog's own closing, which would cancel through the change question.
    event->accept();
    unloadCard(this);
}

void dokSWKLA::BaseChange()
{
    // The classification list and the record shown were read from the previous database, so the
    // card is not kept.
    unloadCard(this);
}

bool dokSWKLA::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmbIndksp && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
        // Insert in the classification list opens the dictionary of classifications; returning
        // true keeps the key from reaching the list as well.
        openDictionary(this, QStringLiteral("sloSWKSP"));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace masterdata
