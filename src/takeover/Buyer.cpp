/*
 * Turns one contractor row into the values a sales document keeps, and reads the contractor's
 * persons with a query of its own. KontrahentNabywca reads the name, address and identifier twice:
 * through shown for the document's fields, through raw for the buyer box. The key and the price
 * level pass through wholeNumber, so a bad one throws and no half-filled Buyer is returned.
 */
#include "takeover/Buyer.h"

#include "framework/RecordHelpers.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <limits>
#include <stdexcept>

namespace takeover {

namespace {

// A field as the controls show it: empty for Null or unreadable.
QString shown(const db::Recordset &rst, const char *name)
{
    const QVariant value = framework::RstToText(rst.field(QLatin1String(name)));
    return framework::isNullOrEmpty(value) ? QString() : value.toString();
}

// The stored value as it is: a Null adds nothing to a joined text.
QString raw(const db::Recordset &rst, const char *name)
{
    const QVariant value = rst.field(QLatin1String(name)).value();
    return value.isNull() ? QString() : value.toString();
}

// Blanks only: the parts of an address may hold other white space of their own.
QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

qint64 wholeNumber(const QString &text)
{
    // The conversion also fails on empty text, so a Null key throws here instead of becoming 0.
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw std::invalid_argument("not a whole number");
    return number;
}

} // namespace

Buyer KontrahentNabywca(const db::Recordset &rst)
{
    Buyer buyer;
    const qint64 key = wholeNumber(shown(rst, "Indkon"));
    // Checked in 64 bits before the narrowing below: 2147483648 would otherwise turn into a
    // negative key.
    if (key < std::numeric_limits<qint32>::min() || key > std::numeric_limits<qint32>::max())
        throw std::overflow_error("contractor key");
    buyer.indkon = qint32(key);
    buyer.nazkon = shown(rst, "Nazwa");
    buyer.adrkon = trimBlanks(shown(rst, "Kod") + QLatin1Char(' ') + shown(rst, "Miejscowosc") + QLatin1Char(' ') +
                              shown(rst, "Ulica") + QLatin1Char(' ') + shown(rst, "Nrdomu"));
    buyer.idekon = trimBlanks(shown(rst, "SymIde") + QStringLiteral(": ") + shown(rst, "NumIde"));
    // Two empty parts give ": ", trimmed to ":", which identifies nobody. A kind alone stays as
    // "NIP:", a number alone as ": 123".
    if (buyer.idekon == QLatin1String(":"))
        buyer.idekon.clear();
    // A missing level leaves the default 0; one that is present must fit the quint8, so 256 throws
    // instead of wrapping to 0.
    const QString level = shown(rst, "Poziom");
    if (!level.isEmpty()) {
        const qint64 number = wholeNumber(level);
        if (number < 0 || number > 255)
            throw std::overflow_error("price level");
        buyer.poziom = quint8(number);
    }
    buyer.indfpl = rst.field(QStringLiteral("Indfpl")).value();
    buyer.terPlat = shown(rst, "TerPlat");
    buyer.terDni = shown(rst, "TerDni");

    QString first = raw(rst, "Nazwa") + QLatin1Char(' ');
    // Tests the kind only: a number without a kind is left out of the box, while idekon keeps it.
    if (!raw(rst, "SymIde").isEmpty())
        first += raw(rst, "SymIde") + QStringLiteral(": ") + raw(rst, "NumIde");
    buyer.text = first + QLatin1Char('\n') + raw(rst, "Kod") + QLatin1Char(' ') + raw(rst, "Miejscowosc") +
                 QLatin1Char(' ') + raw(rst, "Ulica") + QLatin1Char(' ') + raw(rst, "Nrdomu");
    return buyer;
}

std::optional<QStringList> OsobyKontrahenta(db::Database &database, qint32 indkon)
{
    // Any exception ends as no list, so a failed read cannot stop the caller; it looks the same as
    // a contractor without persons.
    try {
        db::Recordset rows = database.openRecordset(
            QStringLiteral("SELECT imie & ' ' & nazwisko FROM swpko WHERE indkon = ? ORDER BY nazwisko, imie"),
            db::RecordsetType::Snapshot, {indkon});
        QStringList persons;
        for (; !rows.eof(); rows.moveNext())
            persons << rows.value(0).toString();
        rows.close();
        if (persons.isEmpty())
            return std::nullopt;
        return persons;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace takeover
