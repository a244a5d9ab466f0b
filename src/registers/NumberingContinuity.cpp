/*
 * Reads the stored numbers of one register's month in numeric order and looks for the first
 * neighbours that do not differ by exactly one. The rows go from the query to firstJump, and a
 * jump found there goes to userRefuses, which lets the user decide. The number of the document
 * being saved is not part of the query; it only decides which of two warnings fits.
 */
#include "registers/NumberingContinuity.h"

#include "connection/Connection.h"
#include "framework/SaveTalk.h"
#include "platform/sqlfunctions/Values.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "registers/RegisterTables.h"

#include <optional>
#include <stdexcept>

namespace registers {

namespace {

// The two findings differ in the wording and icon of the question, not in what the user's answer
// does.
enum class Finding { LostContinuity, LostChronology };

struct Jump {
    Finding finding;
    QString before; // the lower neighbour of the jump, as stored
};

// Whole numbers are exact in a double up to 2^53, which is why the neighbours can be compared with
// ==.
double valueOf(const QString &documentNumber)
{
    return db::sqlfunctions::leadingNumber(documentNumber);
}

// The first place where the month's numbers, in numeric order, stop running one by one.
std::optional<Jump> firstJump(db::Recordset &rows, const QString &savedNumber)
{
    // For 1, 2, 4 the jump lies after 2: saving number 3 gives LostChronology, as 4 is its
    // successor, and saving 9 gives LostContinuity. A repeated number is a jump too. The first
    // number need not be 1, and a month with fewer than two documents has no jump.
    while (!rows.eof()) {
        // Must be read before moveNext, which leaves the recordset on the neighbour; that row then
        // becomes current in the next round, so no pair is skipped.
        const QString current = rows.value(0).toString();
        rows.moveNext();
        if (rows.eof())
            break;
        const double next = valueOf(rows.value(0).toString());
        if (next == valueOf(current) + 1)
            continue;
        // The saved document's successor right after the hole: the document left the hole behind.
        const Finding finding = next == valueOf(savedNumber) + 1 ? Finding::LostChronology : Finding::LostContinuity;
        return Jump{finding, current};
    }
    return std::nullopt;
}

bool userRefuses(const Jump &jump)
{
    const bool chronology = jump.finding == Finding::LostChronology;
    const QString text =
        chronology
            ? QStringLiteral(
                  "Uwaga! Po zapisie dokumentu dojdzie do utraty chronologii numeracji dokumentów "
                  "(porządek numerów nie będzie zgodny z porządkiem dat dokumentów) za lub przed numerem: ") +
                  jump.before +
                  QStringLiteral(". Sprawdź czy miesiąc daty zapisywanego dokumentu jest zgodny z miesiącami dat "
                                 "sąsiednich dokumentów. Zaleca się zrezygnować z zapisu dokumentu. Zapisać dokument?")
            : QStringLiteral("Uwaga! Doszło do utraty ciągłości numeracji dokumentów w rejestrze za lub przed "
                             "numerem: ") +
                  jump.before +
                  QStringLiteral(". Sprawdź czy daty sąsiednich dokumentów są z tego samego miesiąca. Zapisać "
                                 "dokument?");
    const ui::Answer answer = framework::save::ask(nullptr, text, ui::Buttons::YesNoCancel,
                                                   chronology ? ui::Icon::None : ui::Icon::Question, ui::Answer::No);
    // Cancel counts as a refusal just like No, which is also the preselected answer.
    return answer != ui::Answer::Yes;
}

int monthNumber(const QString &month)
{
    bool ok = false;
    const double value = month.trimmed().toDouble(&ok);
    if (!ok || value < 0 || value > 255)
        throw std::invalid_argument("Type mismatch: month " + month.toStdString());
    return qRound(value);
}

} // namespace

bool CiagloscNumeracji(const QString &documentTable, const QString &keyColumn, qint32 key, const QString &month,
                       qint16 year, bool monthly, const QString &documentNumber)
{
    (void)monthly;
    try {
        const int monthValue = monthNumber(month);
        // Month 0 or year 0 makes the product zero, so the save goes on without a query.
        if (qint64(monthValue) * year <= 0)
            return false;
        checkDocumentKey(documentTable, keyColumn);
        db::Recordset rows = connection::BaseCurrent().openRecordset(
            "SELECT numer FROM " + documentTable + " WHERE " + keyColumn + " = " + QString::number(key) +
                " And rok = " + QString::number(year) + " And miesiac = " + QString::number(monthValue) +
                " ORDER BY Val(Numer) ",
            db::RecordsetType::Snapshot);
        const std::optional<Jump> jump = firstJump(rows, documentNumber);
        // The recordset is closed before the question so that it is not held open while the user
        // thinks; the jump carries its own copy of the number.
        rows.close();
        return jump ? userRefuses(*jump) : false;
    } catch (...) {
        framework::save::report(QStringLiteral("CiagloscNumeracji"));
        return true;
    }
}

} // namespace registers
