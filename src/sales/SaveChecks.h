#pragma once
// The checks a sales document passes before it is stored, in their fixed order: the first one that
// fails tells the user, may name a field to take the focus, and stops the save. They read the
// database but never write it; their questions go through the ui layer.
#include "sales/SalesDocument.h"

#include <QString>

#include <optional>

namespace sales {

struct CheckOutcome {
    bool passed = false;
    Focus focus = Focus::None;
    // A correction without its reason: the remarks get the prompt and tab "Uwagi" is shown.
    std::optional<QString> remarks;
    // The issue date's period, which the document is stored under.
    qint16 year = 0;
    quint8 month = 0;
};

CheckOutcome SprawdzDokument(const SalesDocument &document);

// Whether a stored document of the register names this kind and number as the document it
// corrects; the first such correction's kind and number go to the outputs. False for a register key
// not above 0.
bool BylKorygowany(qint32 indrsp, const QString &inddok, const QString &numer, QString &zroDok, QString &zroNum);

// The smallest amount of a column over the grid's rows, an empty cell counting 0 and a cell that is
// no number left out; 0 for a grid without rows.
num::Currency columnMinimum(const LineGrid &grid, const QString &caption);

inline const QString kReasonPrompt = QStringLiteral("Powód korekty: ");

} // namespace sales
