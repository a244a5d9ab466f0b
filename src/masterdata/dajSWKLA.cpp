/*
 * A picker of classification symbols, narrowed by filter bands to one classification, a symbol or
 * a name. open() finds or creates the window and sets its classification before the base class
 * shows it. The bands are the shared state: StartIndksp writes the classification into them,
 * quickFilter turns their contents into the conditions of the list, and a new card takes its
 * classification from them. Editing and deleting work on the grid's current row, and deliver hands
 * a row to the opener.
 */
#include "masterdata/dajSWKLA.h"

#include "connection/Connection.h"
#include "framework/RecordHelpers.h"
#include "framework/WindowManagement.h"
#include "masterdata/MasterWindows.h"
#include "masterdata/RowDelete.h"
#include "masterdata/dokSWKLA.h"
#include "platform/controls/ListControls.h"
#include "platform/ui/Ui.h"

namespace masterdata {

namespace {

using Column = framework::RegisterWindowBase::Setup::Column;

const QList<Column> kColumns = {
    {QStringLiteral("L.p."), 714},
    {QStringLiteral("Klasyfikacja"), 1773},
    {QStringLiteral("Symbol, numer"), 2302},
    {QStringLiteral("Nazwa sekcji, grupy, kategorii"), 5292},
    {QStringLiteral("Uwagi, notatki"), 4419},
};

// Names the symbol box both where the bands are built and where quickFilter reads them; the two
// must agree.
const QString kSymbolBox = QStringLiteral("txtSymksp");

} // namespace

dajSWKLA::dajSWKLA(QWidget *parent)
    : MasterPicker({.name = QStringLiteral("dajSWKLA"),
                    .caption = QStringLiteral("Wpisz symbol klasyfikacji"),
                    .section = QStringLiteral("Symbole Klasyfikacji"),
                    .baseQuery = QString::fromUtf8(SymbolSelect),
                    .sortOrder = QStringLiteral("1"),
                    .standardOrder = QStringLiteral("3 DESC"),
                    .keyField = QStringLiteral("lp"),
                    .table = QStringLiteral("swkla"),
                    .popupKind = QStringLiteral("dajusun"),
                    .keyBox = QStringLiteral("txtLp"),
                    .cardName = QStringLiteral("dokSWKLA"),
                    .cardFocus = QStringLiteral("cmbIndksp"),
                    .dictionaryFont = false,
                    .columns = kColumns,
                    .record = QStringLiteral("Symbol")},
                   {QString()}, parent)
{
    setFilterBands(symbolBands(
        this, QStringLiteral("coolSWKLA"), QStringLiteral("cmbIndksp"), kSymbolBox,
        {QStringLiteral("&Klasyfikacja"), QStringLiteral("&Symbol"), QStringLiteral("Na&zwa sekcji, grupy, kategorii")},
        bandButtons()));
}

dajSWKLA *dajSWKLA::open(QWidget *opener, const QVariant &classification)
{
    // Given its classification before it is shown, so the opener sees that classification's list.
    QWidget *loaded = nullptr;
    auto *picker =
        framework::FormIsLoaded(QStringLiteral("dajSWKLA"), loaded) ? qobject_cast<dajSWKLA *>(loaded) : nullptr;
    // A picker already open is used again and merely gets the new classification. A new one is put
    // on the current database first, because StartIndksp reads the rows.
    if (!picker) {
        picker = new dajSWKLA;
        picker->openOn(connection::BaseCurrent());
    }
    // The function passed below creates nothing: it hands over the picker prepared here.
    picker->StartIndksp(classification);
    return static_cast<dajSWKLA *>(
        PickerWindowBase::open(QStringLiteral("dajSWKLA"), opener, [picker] { return picker; }));
}

void dajSWKLA::StartIndksp(const QVariant &parIndksp)
{
    // One reading of the list: the list's own change would read it once more.
    bands()->list->setBlockClick(true);
    // Null and the empty text both become an invalid QVariant, so either one leaves the list
    // without a chosen classification.
    bands()->list->setValue(framework::isNullOrEmpty(parIndksp) ? QVariant() : parIndksp);
    // Released before the refresh; left blocked, the user's own later choice in the list would no
    // longer be noticed.
    bands()->list->setBlockClick(false);
    KarRefresh(false);
}

void dajSWKLA::cmdPopraw_Click()
{
    if (refuseDeletedRow())
        return;
    db::Recordset &rows = DataSource()->Recordset();
    const int row = grid()->Bookmark();
    // The order of the tests matters: the value is read only from an open recordset and at a row
    // that is not negative. A row with an empty indksp opens no card, and nothing is said about
    // it.
    if (!rows.isOpen() || row < 0 ||
        framework::isNullOrEmpty(rows.valueAt(row, rows.fieldIndex(QStringLiteral("indksp")))))
        return;
    PickerWindowBase::cmdPopraw_Click();
}

void dajSWKLA::cmdUsun_Click()
{
    deleteCurrentRow(*this, {.keyField = QStringLiteral("lp"),
                             .fields = {QStringLiteral("symksp"), QStringLiteral("nazwa")},
                             .question =
                                 [](const QVariantMap &row) {
                                     // With symksp "A1" and nazwa "Meble" the question reads
                                     // "Symbol klasyfikacji: A1 - Meble zostanie usunięty. Usunąć
                                     // symbol?". A Null field gives empty text at its place.
                                     return QStringLiteral("Symbol klasyfikacji: ") +
                                            row.value(QStringLiteral("symksp")).toString() + QStringLiteral(" - ") +
                                            row.value(QStringLiteral("nazwa")).toString() +
                                            QStringLiteral(" zostanie usunięty. Usunąć symbol?");
                                 },
                             .defaultButton = ui::Answer::Yes,
                             .remove = &deleteSymbol,
                             .operation = QStringLiteral(":Usun")});
}

QString dajSWKLA::quickFilter() const
{
    // Worked out from the bands at each call and kept nowhere, so a refresh follows what they hold
    // at that moment.
    return conditionsOf(symbolPickerFilters(symbolFilterOf(*bands(), kSymbolBox)));
}

QWidget *dajSWKLA::createCard()
{
    return new dokSWKLA;
}

void dajSWKLA::prepareNewCard(QWidget *newCard)
{
    // The constructor gives this same name to the band's list and to the card's focus field, so a
    // renaming must cover all three places.
    bands()->presetInto(newCard, QStringLiteral("cmbIndksp"));
}

void dajSWKLA::deliver(shell::PickerParent &receiver, db::Recordset &row)
{
    // The method called is what tells the receiver the kind of row; the row goes on by reference,
    // with no copy made here.
    receiver.WpiszSWKLA(row);
}

} // namespace masterdata
