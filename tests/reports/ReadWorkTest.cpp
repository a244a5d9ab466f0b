// Reading at any size and while others save: every template's statement read whole and every
// register window's list read page by page (read through from its start, and from its end back, page
// by page by key) does, over four times the rows, at most a little over four times the work (by the
// engine's own counters, which do not depend on the machine, so a read that walks its rows again for
// each row or page shows on every run, and a list's pages outnumber the one it opens with); and a
// read shows one state of the file, whatever another workstation saves, deletes or moves meanwhile.
#include "SeededFixture.h"

#include "platform/db/Db.h"
#include "reports/RepSqlGet.h"

#include <QProcess>

#include <algorithm>
#include <limits>
#include <map>
#include <string>

namespace {

// Rows the file gains at each step: contractors, products, sales documents of two lines, purchase
// documents of one VAT line.
constexpr int kStep = 150;

db::EngineWork operator-(const db::EngineWork &after, const db::EngineWork &before)
{
    return {after.steps - before.steps, after.sorts - before.sorts, after.scanSteps - before.scanSteps};
}

class ReadWork : public SeededReportsFixture {
protected:
    void grow()
    {
        if (m_rows == 0)
            insert("swgpr", {{"Nazwa", "Towary"}});
        db::Transaction adding(base());
        for (int i = m_rows; i < m_rows + kStep; ++i) {
            const int month = 5 + i % 2;
            const QString number = QStringLiteral("%1/0%2/24").arg(100 + i).arg(month);
            execute("INSERT INTO swkon (Nazwa, Symbol, Indgko, Aktywny) VALUES (?, ?, ?, True)",
                    {QStringLiteral("Kontrahent %1").arg(i), QStringLiteral("K%1").arg(i), group});
            execute("INSERT INTO swpro (Symbol, Nazwa, Indgpr, Indjed, Indvat, Aktywny, Cenanet) "
                    "VALUES (?, ?, (SELECT Max(Indgpr) FROM swgpr), 'szt', '23', True, 10)",
                    {QStringLiteral("P%1").arg(i), QStringLiteral("Produkt %1").arg(i)});
            execute("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok, Indkon, WartNetto, WartVAT, "
                    "WartBrutto, Wskzam) VALUES (?, 'FVAT', ?, ?, ?, 2024, (SELECT Max(Indkon) FROM swkon), 20, 4.6, "
                    "24.6, False)",
                    {sales, number, QDate(2024, month, 1 + i % 28), month});
            for (int position = 1; position <= 2; ++position)
                execute("INSERT INTO fapoz (Indrsp, Numer, Pozycja, WskKor, Inddok, Indpro, Symbol, Nazwa, Ilosc, "
                        "Cenanet, WartNetto, WartVAT, WartBrutto, Indvat, Miesiac, Rok) VALUES (?, ?, ?, False, "
                        "'FVAT', (SELECT Max(Indpro) FROM swpro), ?, ?, 1, 10, 10, 2.3, 12.3, '23', ?, 2024)",
                        {sales, number, position, QStringLiteral("P%1").arg(i), QStringLiteral("Produkt %1").arg(i),
                         month});
            execute("INSERT INTO zadok (Indrza, Inddok, Numer, Data, Miesiac, Rok, Indkon, WartNetto, WartVAT, "
                    "WartBrutto, Wskzam) VALUES (?, 'FZ', ?, ?, ?, 2024, (SELECT Max(Indkon) FROM swkon), 20, 4.6, "
                    "24.6, False)",
                    {purchase, number, QDate(2024, month, 1 + i % 28), month});
            execute("INSERT INTO zapoz (Indrza, Numer, Indvat, WartNetto, WartVAT, WartBrutto, Miesiac, Rok) "
                    "VALUES (?, ?, '23', 20, 4.6, 24.6, ?, 2024)",
                    {purchase, number, month});
        }
        adding.commit();
        m_rows += kStep;
    }

    // A procedure's read of the whole statement (a report, an export), and a window's list read
    // whole page by page.
    static db::EngineWork readWhole(const QString &sql)
    {
        const db::EngineWork before = base().engineWork();
        db::Recordset rows = base().openRecordset(sql, db::RecordsetType::Snapshot);
        if (!rows.eof())
            rows.moveLast();
        return base().engineWork() - before;
    }
    static db::EngineWork listRead(const QString &sql, bool fromItsEnd)
    {
        const db::EngineWork before = base().engineWork();
        db::Recordset list = base().openList(sql);
        const qint64 rows = list.fetch(std::numeric_limits<qint64>::max());
        for (qint64 row = 0; row < rows; row += 50)
            list.valueAt(fromItsEnd ? rows - 1 - row : row, 0);
        return base().engineWork() - before;
    }

    // Every template's statement and every window's list, by name.
    std::map<std::string, db::EngineWork> readEverything()
    {
        std::map<std::string, db::EngineWork> work;
        for (const QString &mask : reports::catalogueMasks()) {
            load(mask);
            for (int entry = 0; entry < list.ListCount(); ++entry) {
                const QString name = list.itemKey(entry).toString();
                const QString sql = reports::RepSqlGet(jobOf(name)).sql;
                if (!sql.isEmpty())
                    work[(mask + u' ' + name).toStdString()] = readWhole(sql);
            }
        }
        for (const auto &window : windows) {
            const QString sql = window->DataSource()->RecordSource();
            work["list " + window->objectName().toStdString()] = listRead(sql, false);
            work["list " + window->objectName().toStdString() + " from its end"] = listRead(sql, true);
        }
        return work;
    }

    using Rows = std::vector<QStringList>;

    static QStringList rowOf(db::Recordset &rows, qint64 position)
    {
        QStringList row;
        for (int field = 0; field < rows.fieldCount(); ++field)
            row << rows.valueAt(position, field).toString();
        return row;
    }

    // Every row of the statement in one read, as the file is now.
    static Rows everyRow(const QString &sql)
    {
        db::Recordset rows = base().openRecordset(sql, db::RecordsetType::Snapshot);
        Rows read;
        for (qint64 position = 0; rows.fetch(position + 1) > position; ++position)
            read.push_back(rowOf(rows, position));
        return read;
    }

    // Another workstation's save, a second process.
    static void saveElsewhere(const char *sql)
    {
        QProcess probe;
        probe.start(QStringLiteral(VENDRO_PROBE), {QStringLiteral("execute"), base().name(), QString::fromUtf8(sql)});
        ASSERT_TRUE(probe.waitForFinished(120000));
        ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    }

    int m_rows = 0;
};

TEST_F(ReadWork, EveryReportAndListGrowsNoFasterThanItsRows)
{
    openRegisterWindows();
    request.ParRap[1] = sales;
    request.ParRap[2] = QStringLiteral("FV 1/05/24");
    request.ParRap[3] = QStringLiteral("FVAT");
    // Lists long enough (a month's documents too) that each is read through the same way at both sizes.
    for (int step = 0; step < 8; ++step)
        grow();
    const std::map<std::string, db::EngineWork> small = readEverything();
    for (int step = 8; step < 32; ++step)
        grow();
    const std::map<std::string, db::EngineWork> large = readEverything();
    ASSERT_EQ(large.size(), small.size());
    for (const auto &[read, work] : large) {
        SCOPED_TRACE(read);
        const db::EngineWork &before = small.at(read);
        // Four times the rows: at most 4.4 times the steps (a statement's own steps stay the same).
        EXPECT_LE(work.steps, before.steps * 44 / 10 + 100);
        EXPECT_LE(work.scanSteps, before.scanSteps * 44 / 10 + 100);
        EXPECT_LE(work.sorts, before.sorts * 44 / 10 + 2);
    }
}

// A summary grouped by contractor read by a report's loop, and a distinct and the balance window's
// lists read page by page, while another workstation adds, deletes and moves the rows they group:
// each shows the rows of the file as it was when its read began, each row once, its totals those of
// its rows; read again, the file as it is.
TEST_F(ReadWork, AReadShowsOneStateOfTheFileWhateverIsSavedMeanwhile)
{
    grow();
    grow();
    load(QStringLiteral("GRKON"));
    const QString grouped = reports::RepSqlGet(jobOf(QStringLiteral("rapGRKON1"))).sql;
    const QString distinct = QStringLiteral("SELECT DISTINCT swkon.Symbol, swkon.Nazwa FROM fadok INNER JOIN swkon "
                                            "ON fadok.Indkon = swkon.Indkon ORDER BY swkon.Nazwa");
    const QString balance = windowSql(QStringLiteral("karSPBIL"));
    const Rows groupedBefore = everyRow(grouped), distinctBefore = everyRow(distinct),
               balanceBefore = everyRow(balance);
    ASSERT_GT(groupedBefore.size(), 200U);

    db::Recordset report = base().openRecordset(grouped, db::RecordsetType::Snapshot);
    db::Recordset names = base().openList(distinct);
    db::Recordset products = base().openList(balance);
    Rows read;
    for (; read.size() < 120; report.moveNext())
        read.push_back(rowOf(report, report.absolutePosition()));
    saveElsewhere("INSERT INTO swkon (Nazwa, Symbol, Indgko, Aktywny) SELECT 'A ' & Nazwa, 'A' & Symbol, Indgko, True "
                  "FROM swkon WHERE Symbol Like 'K*'");
    saveElsewhere("UPDATE fadok SET Indkon = Indkon + 1 WHERE Numer Like '1*'");
    saveElsewhere("DELETE FROM fapoz WHERE Numer Like '2*'");
    saveElsewhere("UPDATE swkon SET Nazwa = 'Ż ' & Nazwa WHERE Symbol Like 'K1*'");
    for (; !report.eof(); report.moveNext())
        read.push_back(rowOf(report, report.absolutePosition()));
    EXPECT_EQ(read, groupedBefore);
    const auto pages = [](db::Recordset &list) {
        Rows shown;
        for (qint64 position = list.fetch(0) - 1; position >= 0; --position)
            shown.insert(shown.begin(), rowOf(list, position));
        return shown;
    };
    EXPECT_EQ(pages(names), distinctBefore);
    EXPECT_EQ(pages(products), balanceBefore);

    names.requery();
    EXPECT_EQ(pages(names), everyRow(distinct));
    EXPECT_NE(everyRow(distinct), distinctBefore);
    EXPECT_NE(everyRow(grouped), groupedBefore);
}

} // namespace
