#pragma once
// The quick filters of the master-data registers and pickers: each box of a filter bar adds one
// condition and its words to the description ("Symbol = AB; "). A text box filters the rows whose
// field begins with the typed text (the engine's Like with "*" appended; the text stays one literal
// whatever it holds, while its pattern characters keep their meaning); a list filters by its key.
#include <QList>
#include <QString>
#include <QVariant>

namespace masterdata {

struct QuickFilter {
    QString condition; // empty: the box filters nothing
    QString description;
};

// `field` begins with the typed text; "label = text; ". Nothing for an empty text.
QuickFilter prefixFilter(const QString &field, const QString &label, const QString &typed);
// `field` equals the key; "label = shown; ". Nothing for a Null or empty key.
QuickFilter keyFilter(const QString &field, const QVariant &key, const QString &label, const QString &shown);
// The same for a code typed by users ("PKWiU", "15"): always compared as text.
QuickFilter codeFilter(const QString &field, const QVariant &code, const QString &label, const QString &shown);

// The conditions joined with " AND ", and the descriptions one after the other.
QString conditionsOf(const QList<QuickFilter> &filters);
QString descriptionOf(const QList<QuickFilter> &filters);
// The window's join followed by the filters ("" when both are empty).
QString whereOf(const QString &join, const QList<QuickFilter> &filters);

} // namespace masterdata
