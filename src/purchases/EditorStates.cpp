/*
 * Holds the purchase editor's state rules as functions of plain values, without touching a control
 * or the database, so the editor merely applies the results.
 */
#include "purchases/EditorStates.h"

namespace purchases {

MailState mailState(const QVariant &department, const QHash<qint32, QString> &emails, bool newDocument)
{
    if (department.isNull())
        return {};
    // A department missing from the table yields an empty address and so ends in the disabled
    // state below.
    if (emails.value(department.toInt()).contains(QLatin1Char('@')))
        return {true, newDocument, true};
    return {false, false, true};
}

StampState stampState(const QString &stamp, bool admin)
{
    return {!stamp.isEmpty(), !stamp.isEmpty() && !admin};
}

std::optional<QVariant> startCurrency(bool walutaDowolna, const std::optional<RegisterStart> &start)
{
    // toString() makes a Null start currency count as unnamed too.
    if (!walutaDowolna || !start || start->Startwal.toString().isEmpty())
        return std::nullopt;
    return start->Startwal;
}

QVariant storedCurrency(const QVariant &indwal)
{
    return indwal.isNull() ? QVariant(QStringLiteral("PLN")) : indwal;
}

bool closesAfterSave(const QString &nieZamykajNowy, const QString &tag)
{
    return nieZamykajNowy == QLatin1String("0") || tag == QLatin1String("Popraw");
}

} // namespace purchases
