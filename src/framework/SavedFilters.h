#pragma once
// Saved filters: named, ordered lists of conditions on the columns of one register window or
// picker, kept in the registry under "Filtry" by the window's RegSection:
//
//     Filtry\<section>\<filter name>\1, 2, ...   each with "Kolumna", "Pole", "Operator porownania",
//                                                "Operator opisowy", "Wartosc", "Operator logiczny"
//
// The registry is editable outside the program, so nothing read from it reaches SQL as it stands:
// applying a filter takes the field from the window's own SELECT list, the operator from the list
// the editor offers for the field's type, and rebuilds the value as a literal of that type. A
// condition that does not pass is refused, and with it the whole filter, since a group of And/Or
// conditions with one left out would show other rows than the user asked for.
#include "platform/db/TableDef.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace shell {
class RegisterWindow;
}

namespace framework {

// One condition as stored; "Operator opisowy" is derived from the operator when it is written.
struct FilterCondition {
    QString Kolumna;
    QString Pole;
    QString OperatorPorownania;
    QString OperatorLogiczny;
    QString Wartosc;
    friend bool operator==(const FilterCondition &, const FilterCondition &) = default;
};

// "SOFTWARE\Orvane Software\Kalvor\Filtry" and one section below it.
QString FiltersKey();
QString FilterSectionKey(const QString &section);

// The section's filter names in the registry's order; empty for none or no section.
QStringList FilterNames(const QString &section);
bool FilterExists(const QString &section, const QString &name);
// The conditions in the order of their numbers (1, 2 ... 10, 11); keys that are no number are
// passed over.
QList<FilterCondition> FilterRead(const QString &section, const QString &name);

// Why a name cannot be a filter's, or "" when it can: it must not be empty and must not hold the
// registry's key separator, which would nest keys.
QString FilterNameProblem(const QString &name);
// Writes the filter whole under `name` (replacing every condition a filter of that name had) and
// only then removes the filter it replaces (`oldName`, when another name). False when a write
// failed: the filters stored before are kept as they were.
bool FilterSave(const QString &section, const QString &oldName, const QString &name,
                const QList<FilterCondition> &conditions);
// Removes the filter with its conditions; true when it is gone.
bool FilterDelete(const QString &section, const QString &name);

// ---- Columns, operators and values -----------------------------------------------------------

// How a column's values are entered and compared.
enum class ValueKind { YesNo, Date, Text, Number };
ValueKind valueKindOf(db::FieldType type);

// The comparison operators offered for a kind: the SQL text and the text shown.
QList<QPair<QString, QString>> OperatoryPorownania(ValueKind kind);
// The operator in words ("LIKE" → "podobna do"); other operators stand as they are.
QString OperatorOpis(const QString &sqlOperator);
// Operators that compare with a value of their own (not Is Null, Is Not Null nor the Date() ones).
bool takesValue(const QString &sqlOperator);

// The field expressions of a SELECT text's list, in order: lower case, a bracketed alias cut off,
// commas inside brackets kept ("iif(a, b, c)" stays whole).
QStringList PolaZapytania(const QString &recordSource);

// A column of the window as the filters see it: grid column i, SELECT item i and field i belong
// together.
struct FilterColumn {
    QString caption;
    QString field;
    db::FieldType type = db::FieldType::Text;
};
// The columns of a window's grid; builds the window's rows first when it has none open.
QList<FilterColumn> FilterColumns(shell::RegisterWindow &window);

// The stored form of a value entered in the editor: `entered` is the text box's text for text, the
// date as "yyyy-MM-dd" for a date, "True"/"False" for yes/no, the number box's value for a number.
QString WartoscZapis(ValueKind kind, const QString &sqlOperator, const QString &entered);
// The stored value rebuilt as an SQL literal of the kind; nullopt when it is none. Operators
// without a value of their own give "".
std::optional<QString> WartoscLiteral(ValueKind kind, const QString &sqlOperator, const QString &stored);

// ---- Applying ---------------------------------------------------------------------------------

struct BuiltFilter {
    QString Query;       // " And ( ... )" for the WHERE clause, or ""
    QString QueryHaving; // the same for conditions on "sum(" fields
    QString opisFiltr;   // "Kolumna operator wartość; " per condition
    bool ok = false;     // something to apply
    QStringList refused; // the refused conditions: "2 (Miejscowość)"; non-empty: nothing applies
};
BuiltFilter UtworzFiltr(const QList<FilterCondition> &conditions, const QList<FilterColumn> &columns);

} // namespace framework
