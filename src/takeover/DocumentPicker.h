#pragma once
// What the sales document picker asks for and shows, without its widgets: the documents query from
// the filter boxes, the kinds a register's documents use, the lines of one document, and which
// price and value columns a register's VAT rules show.
#include "masterdata/QuickFilters.h"
#include "registers/VatColumns.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace takeover {

// The filter boxes as they hold their values.
struct PickerFilter {
    qint32 indrsp = 0; // the register box; 0 or less: no query at all
    QString numer;     // beginning of the number
    QString nazwa;     // beginning of the contractor's name
    QVariant inddok;   // kind code; Null or empty: any
    QDate datawyst;    // invalid: any date
};

// The documents with their contractor's name (SELECT ... FROM, the join is a condition); a document whose contractor
// row is gone is not listed, as it could not be handed over whole.
QString pickerDocumentsSelect();
// The join and the conditions of the boxes joined with " AND ", each typed value one literal: the
// WHERE clause, to which a saved filter's own " And (...)" is added.
QString pickerConditions(const PickerFilter &filter);
// The order behind the "Numer" header (with its trailing blank) and the standard one.
inline const QString kPickerNumberOrder = QStringLiteral("fadok.rok DESC, fadok.miesiac DESC, Val(fadok.numer) DESC ");
inline const QString kPickerStandardOrder = QStringLiteral("2");
// The kinds the register's documents use, each as its own code.
QString pickerKindsQuery(qint32 indrsp);
// One document's lines for the lower grid: by position, the current line before the one it corrected.
QString pickerLinesQuery(qint32 indrsp, const QString &numer);

// Which price and value columns of the lines a register's VAT rules show: the same as in the
// sales register's lines pane.
using registers::KolumnyVAT;
using registers::VatColumns;

// ---- A sales document taken over by the editor ---------------------------------------------------

inline bool isCorrectionKind(const QString &kind)
{
    return kind.startsWith(QLatin1String("KF"));
}
// Whether a correction of that kind may correct a document of the source's kind: "K" + X corrects
// X and "K" + X itself (a later correction of the same).
bool correctionFits(const QString &correctionKind, const QString &sourceKind);
// The refusal of a source that the correction kind cannot correct.
QString unfitCorrectionMessage(const QString &sourceKind, const QString &sourceNumber, const QString &correctionKind);
// The refusal of a document corrected already, naming the correction to correct instead.
QString alreadyCorrectedMessage(const QString &sourceKind, const QString &sourceNumber, const QString &correctionKind,
                                const QString &correctionNumber);
// Asked before lines of a register with other VAT rules are worked out again.
extern const QString kOtherVatRulesQuestion;

} // namespace takeover
