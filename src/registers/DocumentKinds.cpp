/*
 * Answers small questions about document kinds, products and registers, and fills the kind boxes
 * from them. The sales kinds come from a fixed table in the code, while the purchase kinds are
 * read from "swdza". Each look-up opens its own snapshot on the current base, and its failures end
 * in a plain default instead of an exception. The one-argument name look-up takes the mark from
 * the shared program state, so its answer follows the current sales register.
 */
#include "registers/DocumentKinds.h"

#include "connection/Connection.h"
#include "platform/db/Recordset.h"
#include "shell/PrgStan.h"
#include "shell/SkipFailure.h"

#include <utility>

namespace registers {

namespace {

// The order here is the order in the combo. The codes are plain ASCII and read as Latin-1, but the
// names hold Polish letters and must be read as UTF-8.
const std::pair<const char *, const char *> kSalesKinds[] = {
    {"FVAT", "Faktura VAT"},
    {"KFVAT", "Korekta Faktury VAT"},
    {"FWDT", "Faktura VAT WDT"},
    {"KFWDT", "Korekta Faktury VAT WDT"},
    {"FVNP", "Faktura WDT Eksport usług"},
    {"KFVNP", "Korekta WDT Eksport usług"},
    {"FPRO", "Pro-Forma"},
};

db::Recordset snapshot(const QString &sql)
{
    return connection::BaseCurrent().openRecordset(sql, db::RecordsetType::Snapshot);
}

// Null reads as false; a column that cannot be read at all as true, so that the user is not locked
// out of a field by a broken dictionary.
bool flagOrTrue(const db::Recordset &row, const char *field)
{
    try {
        const QVariant value = row.value(field);
        return !value.isNull() && value.toInt() != 0;
    } catch (...) {
        return true;
    }
}

} // namespace

void DokumentyComboWypelnij(const QString &kinds, controls::ListBinding *combo, const QString &leadingText,
                            bool codesOnly)
{
    combo->clear();
    if (!leadingText.isEmpty())
        combo->AddEntry(QString(), QStringLiteral("..."));
    // The table is walked, not the kinds text, so a kind is added at most once: "KFWDT" gives
    // FWDT, then KFWDT.
    for (const auto &[known, name] : kSalesKinds) {
        const QString code = QString::fromLatin1(known);
        if (kinds.contains(code))
            combo->AddEntry(code, codesOnly ? code : DokumentNazwa(code));
    }
    combo->setListIndex(0);
}

void DokumentyZakComboWypelnij(const QString &kinds, controls::ListBinding *combo, const QString &leadingText,
                               bool codesOnly)
{
    try {
        combo->clear();
        if (!leadingText.isEmpty())
            combo->AddEntry(QString(), leadingText);
        db::Recordset rows = snapshot(QStringLiteral("SELECT inddok, nazwa FROM swdza ORDER BY nazwa"));
        for (; !rows.eof(); rows.moveNext()) {
            const QVariant code = rows.value(0);
            // A Null code is skipped first, because its text would be empty and an empty text is
            // contained in every string.
            if (code.isNull() || !kinds.contains(code.toString()))
                continue;
            combo->AddEntry(code, codesOnly ? code.toString() : rows.value(1).toString());
        }
    } catch (...) {
        // Every step is passed over on failure: the box shows what it got.
        shell::recordSkipped(std::source_location::current(), "step failed, passed over");
    }
    // Placed after the catch, so a list cut short by a failure still gets its first entry chosen.
    combo->setListIndex(0);
}

QString DokumentNazwa(const QString &code)
{
    return DokumentNazwa(code, shell::PrgStan().SpRejestr.Oznaczenie);
}

QString DokumentNazwa(const QString &code, const QString &mark)
{
    QString name = QStringLiteral("?");
    // Here the code must match exactly, unlike in the combo. With the mark "A", "FVAT" gives
    // "Faktura VAT A" and an unknown code gives "? A".
    for (const auto &[known, text] : kSalesKinds) {
        if (code == QLatin1String(known))
            name = QString::fromUtf8(text);
    }
    return mark.isEmpty() ? name : name + u' ' + mark;
}

// Three outcomes: no joined row (product or its group missing) locks both fields, a failed query
// opens both, and otherwise each field follows its own column.
bool ProduktEdycja(qint32 indpro, bool &unitEditable)
{
    unitEditable = false;
    db::Recordset row;
    try {
        row = snapshot("SELECT swgpr.EdycjaNazwy, swgpr.EdycjaJm FROM swpro, swgpr WHERE swpro.indpro = " +
                       QString::number(indpro) + " And swpro.indgpr = swgpr.indgpr ");
        if (row.eof())
            return false;
    } catch (...) {
        // A query that cannot be opened leaves both fields open to change.
        unitEditable = true;
        return true;
    }
    unitEditable = flagOrTrue(row, "EdycjaJm");
    return flagOrTrue(row, "EdycjaNazwy");
}

QString RejestrSpVAT(qint32 indrsp, QString &sposobVAT)
{
    // Cleared first, so the caller's old text does not survive a missing register or a failed
    // query.
    sposobVAT.clear();
    try {
        db::Recordset row =
            snapshot("SELECT PodstawaVAT, SposobVAT FROM swrsp WHERE indrsp = " + QString::number(indrsp) + " ");
        if (row.eof())
            return {};
        sposobVAT = row.value(1).toString();
        return row.value(0).toString();
    } catch (...) {
        return {};
    }
}

QString RejestrZmVAT(qint32 indrzm)
{
    try {
        db::Recordset row = snapshot("SELECT PodstawaVAT FROM swrzm WHERE indrzm = " + QString::number(indrzm) + " ");
        return row.eof() ? QString() : row.value(0).toString();
    } catch (...) {
        return {};
    }
}

} // namespace registers
