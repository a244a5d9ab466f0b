/*
 * Offers transport orders with their lines and passes the chosen one to the receiver's WpiszTRDOK.
 * SiblingPicker runs the window; this class gives it the captions, columns and queries, and a
 * status list as the fifth filter box. That list needs a database of its own binding, which
 * openOwnBoxes does apart from the constructor. An order is identified by register and number, and
 * the same pair is used to show its lines and to deliver it.
 */
#include "takeover/dajTRDOK.h"

#include "connection/Connection.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/SkipFailure.h"
#include "takeover/PickerParts.h"

#include <QLineEdit>

namespace takeover {

namespace {

const QString kMoney = QStringLiteral("#,##0.00");
const QString kShortDate = QStringLiteral("Short Date");

const QList<SiblingPicker::Column> kColumns = {
    {QStringLiteral("Status"), 1323},
    {QStringLiteral("Nr rejestru"), 0},
    {QStringLiteral("Dokument"), 1058},
    {QStringLiteral("Numer"), 1588},
    {QStringLiteral("Data wyst."), 1323, kShortDate},
    {QStringLiteral("Nr rejestru faktur"), 0},
    {QStringLiteral("Nr faktury"), 0},
    {QStringLiteral("Trasa"), 2725},
    {QStringLiteral("Towar"), 2205},
    {QStringLiteral("Nr rejestracyjny zamochodu"), 1588},
    {QStringLiteral("Nr kontrahenta"), 0},
    {QStringLiteral("Symbol"), 0},
    {QStringLiteral("Nazwa kontrachenta, przewoźnika"), 4233},
    {QStringLiteral("Adres kontrahenta, przewoźnika"), 3000},
    {QStringLiteral("Nazwa płatnika"), 0},
    {QStringLiteral("Adres płatnika"), 0},
    {QStringLiteral("NIP płatnika"), 0},
    {QStringLiteral("Stawka, fracht"), 1500, kMoney},
    {QStringLiteral("Waluta"), 700},
    {QStringLiteral("St.VAT"), 700},
    {QStringLiteral("Forma płatności"), 1588},
    {QStringLiteral("Termin"), 1588},
    {QStringLiteral("Uwagi płatności"), 2205},
    {QStringLiteral("Uwagi"), 2205},
    {QStringLiteral("Miesiac"), 800},
    {QStringLiteral("Rok"), 800},
    {QStringLiteral("Wystawił"), 800},
    {QStringLiteral("Zamkniety"), 900},
};
// Status is 0, Nr rejestru 1 and Dokument 2, so Numer is 3. Zero-width columns are counted too,
// and a column put in before Numer would shift it.
constexpr int kNumberColumn = 3;

const QList<SiblingPicker::Column> kLineColumns = {
    {QStringLiteral("Pozycja"), 609},
    {QStringLiteral("Rodzaj"), 609},
    {QStringLiteral("Kraj"), 609},
    {QStringLiteral("Data"), 1323, kShortDate},
    {QStringLiteral("Godz."), 700, QStringLiteral("hh:mm")},
    {QStringLiteral("Do godz., terminowość"), 1588},
    {QStringLiteral("Nr miejsca"), 0},
    {QStringLiteral("Miejsce "), 3000},
    {QStringLiteral("Towar"), 2205},
    {QStringLiteral("Kontakt"), 2205},
    {QStringLiteral("Uwagi"), 2205},
};

} // namespace

// The status box has to be created among the base's arguments, before this window exists, and so
// gets no parent there. The body then fetches it back and sets up its list, still without a
// database. The queries set here run no sooner than the box is bound and refreshed in
// openOwnBoxes.
dajTRDOK::dajTRDOK(QWidget *parent)
    : SiblingPicker({.name = QStringLiteral("dajTRDOK"),
                     .caption = QStringLiteral("Wczytaj zlecenie"),
                     .section = QStringLiteral("Dokumenty"),
                     .baseQuery = transportDocumentsSelect(),
                     .sortOrder = QStringLiteral("1"),
                     // The standard order is the kind's, though a first opening sorts by status.
                     .standardOrder = QStringLiteral("3"),
                     .keyField = QStringLiteral("Numer"),
                     .popupKind = QStringLiteral("dajdok"),
                     .columns = kColumns,
                     .defaultSortColumn = kNumberColumn,
                     .defaultOrder = kTransportNumberOrder,
                     .record = QStringLiteral("Dokument")},
                    {.barName = QStringLiteral("coolTRDOK"),
                     .registerLabel = QStringLiteral("&Rejestr"),
                     .registerSql = QStringLiteral("SELECT indrtr, nazwa FROM swrtr ORDER BY nazwa"),
                     .registerDictionary = QStringLiteral("SWRTR"),
                     .linesGrid = QStringLiteral("gridTRPOZ"),
                     .lineColumns = kLineColumns,
                     .fifthBand = QStringLiteral("pboxStatus"),
                     .fifthLabel = QStringLiteral("&Status"),
                     .fifth = controls::named(new controls::OrvCombo, QStringLiteral("cmbStatus"))},
                    parent)
{
    grid()->setObjectName(QStringLiteral("gridTRDOK"));
    // Unchecked cast: it relies on .fifth above being an OrvCombo and has to change with it.
    cmbStatus = static_cast<controls::OrvCombo *>(fifthBox());
    cmbStatus->setSql(QStringLiteral("SELECT indstr, nazwa FROM swstr ORDER BY nazwa"));
    cmbStatus->setSlownik(QStringLiteral("SWSTR"));
    // Gives the list an entry for no status, so that a status once chosen can be taken back and
    // the orders of every status shown again.
    cmbStatus->setNullEntry(QStringLiteral(" "));
    // A status narrows the orders shown; the kinds stay those of the register.
    connect(cmbStatus, &controls::OrvCombo::ValueChanged, this, [this] { KarRefresh(false); });
}

// Opening comes after construction so that the base's virtual calls reach this class's overrides.
// There is no parent widget to delete the picker.
dajTRDOK *dajTRDOK::make()
{
    auto *picker = new dajTRDOK;
    picker->openOn(connection::BaseCurrent());
    return picker;
}

// Binds the status list to the database and fills it. The register and kind boxes are not touched
// here, as they are not this class's own.
void dajTRDOK::openOwnBoxes(const db::Database &database)
{
    cmbStatus->setDatabase(database);
    // While the list fills, a ValueChanged would start KarRefresh through the connection made in
    // the constructor, in the middle of the opening. The block holds until the list is complete.
    cmbStatus->setBlockClick(true);
    // No status to choose from.
    shell::skipFailure([&] { cmbStatus->Refresh(); });
    // Reached even when the list cannot be filled, because skipFailure keeps the error from
    // leaving this method. Otherwise the box would stay blocked and later choices would go
    // unnoticed.
    cmbStatus->setBlockClick(false);
}

// Reads the boxes as they stand at the moment of the call. Kind and status are passed on as raw
// values, so a box without a choice hands over its Null and not a number.
TransportFilter dajTRDOK::filter() const
{
    return {.indrtr = registerKey(),
            .numer = txtNumer->text(),
            .nazwa = txtNazwa->text(),
            .inddok = cmbDokum->Value(),
            .indstr = cmbStatus->Value()};
}

QString dajTRDOK::quickFilter() const
{
    // The conditions are built anew from the boxes each time, so nothing has to be kept in step
    // when one of them changes.
    return transportConditions(filter());
}

QString dajTRDOK::startLines() const
{
    return transportLinesSelect();
}

QString dajTRDOK::kindsQuery() const
{
    // Depends on the register alone: choosing a status does not shorten the list of kinds.
    return transportKindsQuery(registerKey());
}

QString dajTRDOK::linesQuery()
{
    // Register and number are enough to find the lines here; the kind of the document is not part
    // of the key.
    return transportLinesQuery(registerKey(), textOf(currentValue(QStringLiteral("Numer"))));
}

Delivery dajTRDOK::deliverCurrent(shell::PickerParent &receiver, db::Database &database, const QString &opcja)
{
    // The same register and number as in linesQuery, so the lines delivered belong to the order
    // whose lines are on screen. Both queries get the values in this order, register first. The
    // receiver is given the open recordsets together with opcja and decides itself what to take.
    return deliverSnapshots(
        database, kTransportHeader, kTransportLines, {registerKey(), textOf(currentValue(QStringLiteral("Numer")))},
        [&](db::Recordset &header, db::Recordset &lines) { return receiver.WpiszTRDOK(header, lines, opcja); });
}

} // namespace takeover
