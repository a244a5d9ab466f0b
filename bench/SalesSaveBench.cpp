// A sales document's save, checks and transaction included, for a 50-line invoice and a 50-line
// correction, beside the same rows written in one raw SQLite transaction with prepared statements.
// The register holds 1,000 documents of 2024 so the number and date look-ups see a real register;
// each saved document is deleted again outside the timing. The database is built once into
// $VENDRO_BENCH_DIR (default /tmp/vendro-bench) and reused.
#include "schema/Strukton.h"

#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "platform/db/Db.h"
#include "platform/sqldialect/JetSql.h"
#include "platform/numbers/JetDate.h"
#include "platform/ui/Script.h"
#include "sales/SaveDocument.h"
#include "sales/SalesLayout.h"
#include "shell/PrgStan.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kDocuments = 1000;
constexpr int kLines = 50;
const QDate kIssued(2024, 12, 30);
qint32 transfer = 0; // the standard payment form with a due date

void fill(db::Database &database)
{
    sqlite3 *handle = database.handle();
    bench::exec(handle, "BEGIN");
    // The standard rows give the VAT rates and the payment forms.
    bench::exec(handle, "INSERT INTO swgko (Nazwa) VALUES ('Odbiorcy')");
    bench::exec(handle, "INSERT INTO swkon (Indgko, Symbol, Nazwa, Aktywny) VALUES (1, 'ABC', 'Abc', -1)");
    bench::exec(handle, "INSERT INTO swrsp (Nazwa, Dokumenty, Indwal, PodstawaVAT, SposobVAT, NumAuto, NumEdycja, "
                        "NumSzablon) VALUES ('Sprzedaż', 'FVAT;KFVAT;', 'PLN', 'NETTO', 'POZYCJA', -1, -1, "
                        "'Numer/Miesiąc/Rok[4]')");
    for (int month = 1; month <= 12; ++month)
        bench::exec(handle, QStringLiteral("INSERT OR IGNORE INTO dboko (Miesiac, Rok, Nazwa) VALUES (%1, 2024, '%1.2024')")
                                .arg(month)
                                .toUtf8()
                                .constData());
    bench::insertRows(handle,
                      "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok, Indkon, WartBrutto) "
                      "VALUES (1, 'FVAT', ?1, ?2, ?3, 2024, 1, 123)",
                      0, kDocuments - 1, [](sqlite3_stmt *header, int i) {
                          const QDate day = QDate(2024, 1, 1).addDays(i * 360 / kDocuments);
                          const QByteArray number = bench::monthlyNumber(i + 1, day);
                          sqlite3_bind_text(header, 1, number.constData(), -1, SQLITE_TRANSIENT);
                          sqlite3_bind_double(header, 2, num::toJetDate(day));
                          sqlite3_bind_int(header, 3, day.month());
                      });
    bench::exec(handle, "COMMIT");
}

void connectBenchDatabase()
{
    static bool connected = false;
    if (connected)
        return;
    connection::InstallDatabaseLink();
    const QString path = bench::preparedDatabase(QStringLiteral("sprzedaz-1k.mdb"), fill);
    if (!connection::BaseConnect(path, {}, false, false))
        throw std::runtime_error("cannot open the benchmark database");
    shell::SalesRegister &r = shell::PrgStan().SpRejestr;
    r.Indrsp = 1;
    r.nazwa = QStringLiteral("Sprzedaż");
    r.Indwal = QStringLiteral("PLN");
    r.Dokumenty = QStringLiteral("FVAT;KFVAT;");
    r.PodstawaVAT = QStringLiteral("NETTO");
    r.SposobVAT = QStringLiteral("POZYCJA");
    r.NumAuto = true;
    r.NumEdycja = true;
    transfer = connection::BaseCurrent()
                   .openRecordset(QStringLiteral("SELECT Indfpl FROM swfpl WHERE nazwa = 'przelew'"),
                                  db::RecordsetType::Snapshot)
                   .value(0)
                   .toInt();
    connected = true;
}

QHash<QString, QString> line(int lp)
{
    using namespace sales;
    return {{kol::Lp, QString::number(lp)}, {kol::Indpro, ""}, {kol::Symbol, "TOW"}, {kol::Nazwa, "Towar"},
            {kol::Ilosc, "2"}, {kol::Jm, "szt."}, {kol::CenaNetto, "10,00"}, {kol::CenaBrutto, "12,30"},
            {kol::StVat, "23"}, {kol::WartNetto, "20,00"}, {kol::KwotaVat, "4,60"}, {kol::WartBrutto, "24,60"},
            {kol::Klasyfikacja, ""}, {kol::NrStat, ""}, {kol::Wyroznik, ""}};
}

sales::SalesDocument document(bool correction)
{
    sales::SalesDocument d;
    d.caption = QStringLiteral("Dokument sprzedaży [Nowy]");
    d.tag = QStringLiteral("Nowy");
    d.konIndkon = 1;
    d.konNazkon = QStringLiteral("Abc");
    d.kind = correction ? QStringLiteral("KFVAT") : QStringLiteral("FVAT");
    d.number = QStringLiteral("1001/12/2024"); // as the editor proposes it; taken again when stored
    d.issueDate = d.deliveryDate = kIssued;
    d.paymentForm = transfer;
    d.daysText = QStringLiteral("14");
    d.termText = QStringLiteral("13.01.2025");
    d.currency = d.currencyText = QStringLiteral("PLN");
    d.totals = {QStringLiteral("1000,00"), QStringLiteral("230,00"), QStringLiteral("1230,00")};
    for (int lp = 1; lp <= kLines; ++lp) {
        d.lines.rows.push_back(line(lp));
        if (correction)
            d.linesBefore.rows.push_back(line(lp));
    }
    if (correction) {
        d.correctedKind = QStringLiteral("FVAT");
        d.correctedNumber = QStringLiteral("1/01/2024");
        d.correctedDate = QDate(2024, 1, 1);
        d.remarks = QStringLiteral("Powód korekty: zwrot");
    }
    return d;
}

void removeSaved()
{
    connection::BaseCurrent().execute(QStringLiteral("DELETE FROM fapoz"));
    connection::BaseCurrent().execute(QStringLiteral("DELETE FROM fadok WHERE Datawyst = ?"), {kIssued});
}

void programSave(benchmark::State &state, bool correction)
{
    connectBenchDatabase();
    const sales::SalesDocument d = document(correction);
    for (auto _ : state) {
        if (!sales::ZapiszDokument(connection::BaseCurrent(), d).stored()) {
            const ui::Script *asked = ui::Script::active();
            fprintf(stderr, "refused: %s\n", qPrintable(asked ? asked->texts().join(QStringLiteral(" | ")) : QString()));
            state.SkipWithError("the document was not stored");
            break;
        }
        state.PauseTiming();
        removeSaved();
        state.ResumeTiming();
    }
}

void rawSave(benchmark::State &state, bool correction)
{
    connectBenchDatabase();
    sqlite3 *handle = connection::BaseCurrent().handle();
    const QByteArray headerSql = db::translateJetSql(QStringLiteral(
        "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Datasprz, Indfpl, TerDni, TerPlat, Indkon, Nazkon, "
        "Adrkon, Idekon, Indwal, WartNetto, WartVAT, WartBrutto, Zaplacono, Miesiac, Rok, Indoso, Datazap) VALUES "
        "(1, ?, '1001/12/2024', ?, ?, ?, 14, '13.01.2025', 1, 'Abc', '', '', 'PLN', 1000, 230, 1230, 0, 12, 2024, "
        "'AD', ?)")).toUtf8();
    const QByteArray lineSql = db::translateJetSql(QStringLiteral(
        "INSERT INTO fapoz (Indrsp, Inddok, Numer, Datawyst, Pozycja, WskKor, Indpro, Symbol, Nazwa, Ilosc, Indjed, "
        "Cenanet, Cenabr, Indvat, WartNetto, WartBrutto, WartVAT, Indksp, Symksp, Indwks, Miesiac, Rok) VALUES "
        "(1, ?, '1001/12/2024', ?, ?, ?, 0, 'TOW', 'Towar', ?, 'szt.', 10, 12.3, '23', ?, ?, ?, '', '', '', 12, "
        "2024)")).toUtf8();
    const QByteArray kind = correction ? "KFVAT" : "FVAT";
    const double day = num::toJetDate(kIssued);
    for (auto _ : state) {
        bench::exec(handle, "BEGIN IMMEDIATE");
        sqlite3_stmt *header = nullptr;
        sqlite3_prepare_v2(handle, headerSql.constData(), -1, &header, nullptr);
        sqlite3_bind_text(header, 1, kind.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_double(header, 2, day);
        sqlite3_bind_double(header, 3, day);
        sqlite3_bind_int(header, 4, transfer);
        sqlite3_bind_double(header, 5, day + 0.5);
        if (sqlite3_step(header) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(handle));
        sqlite3_finalize(header);
        sqlite3_stmt *lines = nullptr;
        sqlite3_prepare_v2(handle, lineSql.constData(), -1, &lines, nullptr);
        for (int lp = 1; lp <= kLines; ++lp)
            for (int before = 0; before <= (correction ? 1 : 0); ++before) {
                const double sign = before ? -1 : 1;
                sqlite3_bind_text(lines, 1, kind.constData(), -1, SQLITE_STATIC);
                sqlite3_bind_double(lines, 2, day);
                sqlite3_bind_int(lines, 3, lp);
                sqlite3_bind_int(lines, 4, before ? -1 : 0);
                sqlite3_bind_double(lines, 5, 2 * sign);
                sqlite3_bind_double(lines, 6, 20 * sign);
                sqlite3_bind_double(lines, 7, 24.6 * sign);
                sqlite3_bind_double(lines, 8, 4.6 * sign);
                if (sqlite3_step(lines) != SQLITE_DONE)
                    throw std::runtime_error(sqlite3_errmsg(handle));
                sqlite3_reset(lines);
            }
        sqlite3_finalize(lines);
        bench::exec(handle, "COMMIT");
        state.PauseTiming();
        removeSaved();
        state.ResumeTiming();
    }
}

void BM_Invoice50_Program(benchmark::State &state) { programSave(state, false); }
void BM_Invoice50_RawSqlite(benchmark::State &state) { rawSave(state, false); }
void BM_Correction50_Program(benchmark::State &state) { programSave(state, true); }
void BM_Correction50_RawSqlite(benchmark::State &state) { rawSave(state, true); }

} // namespace

BENCHMARK(BM_Invoice50_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Invoice50_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Correction50_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Correction50_RawSqlite)->Unit(benchmark::kMillisecond);

// The save asks through the ui layer and reads the registry; both run offscreen in a profile of
// their own.
int main(int argc, char **argv)
{
    bench::WindowProfile profile(argc, argv);
    bench::signInAdministrator();
    // A question would mean the documents are not what they should be; it is told, never shown.
    ui::Script script([](const QString &problem) { fprintf(stderr, "asked: %s\n", qPrintable(problem)); });
    return bench::runRecorded(argc, argv);
}
