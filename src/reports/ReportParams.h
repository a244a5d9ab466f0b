#pragma once
// The model behind the print dialog's template list and parameter grid: the parameter rows of the
// template mask the dialog lists, the paper code and title of each listed template, and the e-mail
// addressee the export proposes. One record for the whole run (one print dialog exists at a time);
// the procedures take the dialog's list and grid as arguments.
//
// Rows are kept from position 1 in the order the catalogue adds them; position 0 exists and is never
// used, so a mask without rows leaves the upper position 0. The printing, data-source and field-
// filling steps read some rows by position (the catalogue lists which).
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace controls {
class OrvList;
class OrvParam;
} // namespace controls

namespace reports {

// One report parameter. A Value that is Null (an invalid QVariant) means the row has no value: no
// default, nothing chosen, or the all-values entry chosen.
struct RepParamRow {
    qint16 Remember = 0; // -1: the value is remembered per dialog caption
    QString Caption;     // grid label, registry value name, name in the filter description
    QString Clause;      // "WHERE", "ORDER", "SORT", "PARAM" or empty
    QString Editor;      // "COMBO", "DATE", "CLICK", "NUMBER"
    QString Text;        // the chosen value as the grid shows it; set by RepParamGet
    QVariant Value;      // the default, then the remembered value, then the grid's
    QString DataType;    // "NUMBER", "TEXT", "DATE", "NUMDOK"; option rows "STRING", "NUMER"
    qint16 GridInt = 0;
    QString SqlField;      // what a "WHERE" row compares
    QString Operator;      // empty means "="
    QString ListSource;    // SQL text or "LIST key;text|..."
    QString AllValuesText; // a first combo entry with the value Null; empty: none
    float GridSingle1 = 0;
    float GridSingle2 = 0;
    QVariant KeyValue;     // "NUMDOK" rows: the document register's key
    QString KeyTable;      // "NUMDOK" rows: the document table
    QString RegisterTable; // "NUMDOK" rows: the register table

    bool remembered() const { return Remember != 0; }
};

// Position 0 is the unused placeholder.
using RepParamList = QList<RepParamRow>;

struct ReportRun {
    RepParamList RepParams{RepParamRow{}};
    // By the 0-based index of the template list's entry.
    QStringList RepPapers;
    QStringList RepTitles;
    QString RepMailTable; // "swkon" or empty
    qint32 RepMailKey = 0;

    int paramCount() const { return int(RepParams.size()) - 1; }
    // The row at a position counted from 1; null when there is none.
    RepParamRow *param(int position);
};

// The one record of the run.
ReportRun &RepStan();

// Emptied when the print dialog loads and unloads; the papers and titles go on unloading.
void RepParamsClear();
void RepStanUnload();

// True when at least one row is held.
bool RepParamExist();
// Appends an entry to the template list: value the designer name, text paper + TAB + title; the
// paper and title are kept at the entry's index.
void RepTemplateAdd(controls::OrvList &list, const QString &name, const QString &paper, const QString &title);
void RepMailSet(const QString &table, qint32 key);
// Appends a row; its Text starts empty.
void RepParamAdd(RepParamRow row);
// Empties the rows and the template list and leaves the grid without rows. The papers and titles
// are kept; adding templates again overwrites them from index 0.
void RepTemplatesClear(controls::OrvList &list, controls::OrvParam &grid);
// Takes the remembered value of each remembered row (under "Raporty\" + caption), then adds every
// row to the grid. A remembered text of a "NUMBER" row reads as the number it begins with (decimal
// comma or point; 0 when it begins with none); of any other row as the text itself; an empty one
// keeps the default.
void RepParamLoad(controls::OrvParam &grid, const QString &caption);
// Reads Value and Text of every row back from the grid; the grid then has no current row.
void RepParamGet(controls::OrvParam &grid);
// RepParamGet, then stores the remembered rows' values as text (numbers with a decimal comma, dates
// in the short form; no value as the empty text).
void RepParamSave(const QString &caption, controls::OrvParam &grid);

// A remembered value's stored text.
QString rememberedText(const QVariant &value);

} // namespace reports
