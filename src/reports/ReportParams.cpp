/*
 * Keeps the print dialog's parameter rows in one record and moves their values between that
 * record, the grid and the remembered settings. RepParamAdd appends the rows, RepParamLoad shows
 * them, and RepParamGet and RepParamSave fetch them back through readBack. Record and grid are
 * matched by position alone, so the two have to be emptied together, as RepTemplatesClear does.
 */
#include "reports/ReportParams.h"

#include "framework/RecordHelpers.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/OrvParam.h"
#include "platform/sqlfunctions/Values.h"
#include "platform/ui/Ui.h"
#include "reports/RecordText.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"

namespace reports {

namespace {

QVariant loadedValue(const RepParamRow &row, const QString &text)
{
    // Only "NUMBER" rows are converted. The comma becomes a point first, so a remembered "12,5"
    // gives 12.5.
    if (!isWord(row.DataType, "NUMBER"))
        return text;
    return db::sqlfunctions::leadingNumber(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
}

void setAt(QStringList &list, int index, const QString &text)
{
    // Pads with empty texts up to the index: setting index 3 in a list of one makes it four long.
    // An index already present is overwritten in place.
    while (list.size() <= index)
        list.append(QString());
    list[index] = text;
}

// Each row's value and text as the grid holds them; `each` then sees the row. The grid's current
// row goes back to where it was and then to none.
template <typename Each>
void readBack(controls::OrvParam &grid, Each each)
{
    ReportRun &run = RepStan();
    const int noted = grid.Row();
    for (int position = 1; position <= run.paramCount(); ++position) {
        RepParamRow &row = run.RepParams[position];
        grid.setRow(position);
        row.Value = grid.Value();
        row.Text = grid.Text();
        each(row);
    }
    grid.setRow(noted);
    grid.setRow(0);
}

} // namespace

RepParamRow *ReportRun::param(int position)
{
    // Refuses the placeholder at 0 as well as positions past the end. The pointer goes into the
    // list, so it must not be kept across RepParamAdd or RepParamsClear.
    return position >= 1 && position < RepParams.size() ? &RepParams[position] : nullptr;
}

ReportRun &RepStan()
{
    static ReportRun run;
    return run;
}

void RepParamsClear()
{
    // The list is replaced by one holding just the placeholder, which keeps rows counted from 1
    // and paramCount() at 0.
    RepStan().RepParams = RepParamList{RepParamRow{}};
}

void RepStanUnload()
{
    RepParamsClear();
    RepStan().RepPapers.clear();
    RepStan().RepTitles.clear();
}

bool RepParamExist()
{
    return RepStan().paramCount() > 0;
}

void RepTemplateAdd(controls::OrvList &list, const QString &name, const QString &paper, const QString &title)
{
    // Taken before AddEntry, while the count still equals the index the new entry will get.
    const int index = list.ListCount();
    setAt(RepStan().RepPapers, index, paper);
    setAt(RepStan().RepTitles, index, title);
    list.AddEntry(name, paper + QLatin1Char('\t') + title);
}

void RepMailSet(const QString &table, qint32 key)
{
    RepStan().RepMailTable = table;
    RepStan().RepMailKey = key;
}

void RepParamAdd(RepParamRow row)
{
    row.Text.clear();
    RepStan().RepParams.append(std::move(row));
}

void RepTemplatesClear(controls::OrvList &list, controls::OrvParam &grid)
{
    RepParamsClear();
    list.clear();
    grid.clearParams();
}

void RepParamLoad(controls::OrvParam &grid, const QString &caption)
{
    ui::HourglassGuard hourglass;
    ReportRun &run = RepStan();
    for (int position = 1; position <= run.paramCount(); ++position) {
        // A reference, so the remembered value goes into the record as well as into the grid.
        RepParamRow &row = run.RepParams[position];
        // A row that cannot be shown (a list query the database refuses) is left out of the grid.
        shell::skipFailure([&] {
            if (row.remembered()) {
                const QString text = shell::RegReportKeyRead(caption, row.Caption);
                if (!text.isEmpty())
                    row.Value = loadedValue(row, text);
            }
            grid.AddParam(row.Caption, row.Clause, row.Editor, row.Value, row.DataType, row.GridInt, row.SqlField,
                          row.ListSource, row.AllValuesText, row.GridSingle1, row.GridSingle2);
        });
    }
}

void RepParamGet(controls::OrvParam &grid)
{
    readBack(grid, [](const RepParamRow &) {});
}

void RepParamSave(const QString &caption, controls::OrvParam &grid)
{
    readBack(grid, [&caption](const RepParamRow &row) {
        if (row.remembered())
            shell::RepReportKeySave(caption, row.Caption, rememberedText(row.Value));
    });
}

QString rememberedText(const QVariant &value)
{
    // The empty text is what RepParamLoad later takes as "keep the default".
    if (framework::isNullOrEmpty(value))
        return {};
    return framework::RstToText(value, db::FieldType::Double).toString();
}

} // namespace reports
