/*
 * Builds the controls the document pickers share and carries the chosen document to the editor.
 * The filter boxes and their button call KarRefresh; a move in the documents calls PozRefresh for
 * the lines. The Wpisz button and a double click on a line both go through WpiszDokument, which
 * sets m_opcja and calls cmdWpisz_Click; handOver passes m_opcja on to the derived picker's
 * deliverDocument.
 */
#include "takeover/DocumentPickerBase.h"

#include "platform/controls/Accessibility.h"
#include "platform/controls/DataGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "takeover/PickerParts.h"

#include <QLineEdit>
#include <QPushButton>

namespace takeover {

namespace {
// Twips run 1440 to the inch, so this is about 4 inches, or 387 pixels at 96 dpi (15 twips a
// pixel).
constexpr int kNarrowTwips = 5800;
}

DocumentPickerBase::DocumentPickerBase(Setup setup, Picking picking, QWidget *parent)
    : PickerWindowBase(std::move(setup), std::move(picking), parent)
{
    // The flags are set before the first show, as changing them hides a window that is already
    // visible.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::Tool, true); // no task-bar entry of its own

    cmbRejestr = controls::named(new controls::OrvCombo(this), QStringLiteral("cmbRejestr"));
    cmbRejestr->setSizeAdjustPolicy(QComboBox::AdjustToContents); // a register's name shows whole
    cmbDokum = controls::named(new controls::OrvCombo(this), QStringLiteral("cmbDokum"));
    cmbDokum->setNullEntry(QStringLiteral(" "));
    txtNazwa = controls::named(new QLineEdit(this), QStringLiteral("txtNazwa"));
    txtNumer = controls::named(new QLineEdit(this), QStringLiteral("txtNumer"));
    cmdWybierz = controls::pushButton(this, QStringLiteral("cmdWybierz"), QStringLiteral("Wybierz"));
    cmdWpisz = controls::pushButton(this, QStringLiteral("cmdWpisz"), QStringLiteral("&Wpisz"));
    cmdZamknij = controls::pushButton(this, QStringLiteral("cmdZamknij"), QStringLiteral("Z&amknij"));
    cmdWybierz->setDefault(true);

    for (QLineEdit *box : {txtNazwa, txtNumer})
        connect(box, &QLineEdit::returnPressed, this, [this] { KarRefresh(false); });
    connect(cmdWybierz, &QPushButton::clicked, this, [this] { KarRefresh(false); });
    connect(cmdWpisz, &QPushButton::clicked, this, [this] { WpiszDokument(QStringLiteral("dokument")); });
    connect(cmdZamknij, &QPushButton::clicked, this, &QWidget::close);
    // PozRefresh is pure virtual here, so Reposition must not fire before the derived constructor
    // is reached; the lambda finds the override at the time of the call.
    connect(DataSource(), &controls::DataControl::Reposition, this, [this] { PozRefresh(); });
}

controls::DataGrid *DocumentPickerBase::addLinesGrid(const QString &name, const QString &description,
                                                     controls::DataControl *&data)
{
    // Written through the reference, so the caller's pointer is set before the grid is bound to
    // it. The window is parent of both objects and destroys them with itself.
    data = new controls::DataControl(this);
    auto *lines = controls::named(new controls::DataGrid(this), name);
    lines->setDataControl(data);
    lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    controls::describe(lines, description);
    stackGrids(*this, lines);
    connect(lines, &QAbstractItemView::doubleClicked, this, [this] { WpiszDokument(QStringLiteral("pozycje")); });
    return lines;
}

qint32 DocumentPickerBase::registerKey() const
{
    const QVariant key = cmbRejestr->Value();
    return key.isNull() ? 0 : key.toInt();
}

QVariant DocumentPickerBase::currentValue(const QString &field)
{
    db::Recordset &rows = DataSource()->Recordset();
    const int row = grid()->Bookmark();
    if (!rows.isOpen() || row < 0)
        return {};
    // An unknown field name gives the same empty QVariant as a missing row, so a caller cannot
    // tell a misspelt name from no document.
    const int index = rows.fieldIndex(field);
    return index < 0 ? QVariant() : rows.valueAt(row, index);
}

void DocumentPickerBase::WpiszDokument(const QString &opcja)
{
    // cmdWpisz_Click takes no argument, so the choice travels in the member; afterwards it returns
    // to the default, the whole document.
    m_opcja = opcja;
    cmdWpisz_Click();
    m_opcja = QStringLiteral("dokument");
}

bool DocumentPickerBase::handOver(const QVariant &key)
{
    // The editor may be gone while the picker stayed open: then nothing is handed over.
    auto *receiver = dynamic_cast<shell::PickerParent *>(oknoParent.data());
    // The cast also gives null when the opener is alive but is no shell::PickerParent.
    if (!receiver)
        return false;
    ui::HourglassGuard hourglass;
    db::Database base = DataSource()->database();
    const Delivery delivery = deliverDocument(*receiver, base, key, m_opcja);
    if (delivery == Delivery::Gone)
        tellRecordGone(); // the user chooses again from the list read anew
    if (delivery == Delivery::Taken)
        pendingEvents();
    // Taken alone counts as success; Gone returns false like any other outcome, after the user has
    // been told.
    return delivery == Delivery::Taken;
}

int DocumentPickerBase::narrowWidthTwips() const
{
    return kNarrowTwips;
}

} // namespace takeover
