#pragma once
// Writes a parsed statement as SQLite text with the same rows and column names:
// the engine's operators and functions become the registered functions, and
// what SQLite cannot run as written (an alias reused in its own select list, a
// joined UPDATE or DELETE, TOP) is written in an equivalent form.
//
// How the engine's meanings are kept:
// - True/Yes are -1 and False/No 0; a comparison or logical expression used as
//   a value (a select item, an argument, Sum(a > b)) is written -(...), so it
//   gives -1 / 0 as the engine does; in conditions it stays as it is.
// - "&" is jetcat: Null reads as empty text, the result is Null only when every
//   part is; numbers take their Polish text ("2,5").
// - "+" adds when both sides are numbers, joins when both are texts, and is
//   decided per row by jetplus otherwise (two texts join, anything else adds);
//   "/" always divides as decimals; "" and Mod round to whole numbers first.
// - Comparisons of two texts that no table column lends its collation to, and
//   text order terms, take the Polish case-insensitive collation.
// - IIf, Switch and Choose become CASE, evaluating only the branch taken;
//   Nz(x) with no default gives the empty text, as in the engine's queries.
// - #date# literals (month first, or year-month-day) and DateValue or CDate of
//   a whole literal date become day numbers.
// - TOP n becomes LIMIT n (rows tied with the last are not added); TOP n
//   PERCENT a limit computed from the row count; DISTINCTROW is dropped over
//   one table and becomes DISTINCT over a join; GROUP BY a number groups by
//   that constant, as the engine does.
// - Columns without an alias are named as the engine names them: "Expr1000" +
//   position for an expression, "table.field" for a field name taken from two
//   tables, "Expr..." for the earlier copies of a field selected twice.
// - A UNION is ordered by column numbers; where the Polish order is needed it
//   is ordered from a wrapping SELECT * (SQLite refuses a collation there).
#include "platform/sqldialect/ReadShape.h"
#include "platform/sqldialect/SyntaxTree.h"

#include <QString>

namespace db::sqldialect {

// `sourceLength`, the length of the program's text, bounds what the writing may
// add to it (an alias written out at every use); beyond it: 3360.
QString writeStatement(const Statement &statement, qsizetype sourceLength);
// What the read layer needs of a SELECT (ReadShape.h); empty for any other statement.
ReadShape writeReadShape(const Statement &statement, qsizetype sourceLength);

} // namespace db::sqldialect
