#pragma once
// What the benchmarks of document registers share: files of sales and purchase documents, the
// program's connection to one with its register current, the invoice a save stores, the same
// invoice written by a raw SQLite transaction, and register windows opened and refreshed as the
// program does it.
#include "platform/db/Db.h"
#include "sales/SalesDocument.h"
#include "sales/SaveDocument.h"

#include <QApplication>
#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace framework {
class RegisterWindowBase;
}

namespace bench {

// ---- Files ----------------------------------------------------------------------------------------

// What every document file holds beside its documents: the group "Odbiorcy" with contractor 1
// ("ABC", "Abc"), the VAT rate "23" and the periods of the years from `firstYear` to `lastYear`.
// Runs in the caller's transaction.
void fillDocumentDictionaries(sqlite3 *handle, int firstYear, int lastYear);
// A sales register of kinds "FVAT;KFVAT;" in PLN, VAT on the net amount by line, numbered
// "Numer/Miesiąc/Rok[4]" automatically with a typed number allowed; monthly numbering when asked.
void addSalesRegister(sqlite3 *handle, const QString &name, bool monthly);

// The day of the i-th document (from 1) of a register file of `smallYear` documents dated 2020,
// 60 a day from 1 January, after which the others follow from 1 January 2021, 60 a day.
QDate registerFileDay(int i, int smallYear);
// A file of sales register 1 with `documents` documents of one line each, dated by
// registerFileDay(), numbered "i/month/year" and made out to contractor 1; built once in the bench
// folder as "register-writes-<documents>.mdb".
QString salesRegisterFile(int documents, int smallYear);
// The same for purchase register 1 ("Zakupy", kind "FVAT", VAT lines kept, payment terms) with one
// VAT line of rate 23 each, from 1,000 suppliers in turn (contractor 1 among them);
// "purchase-writes-<documents>.mdb".
QString purchaseRegisterFile(int documents, int smallYear);
// What those two files hold, in the caller's transaction: sales register 1 with `documents`
// documents of one line each, and purchase register 1 with its suppliers and documents.
void fillSalesRegister(sqlite3 *handle, int documents, int smallYear);
void fillPurchaseRegister(sqlite3 *handle, int documents, int smallYear);
// An office's file: the sales register of salesRegisterFile() with `documents` documents, a
// purchase register of a tenth as many and 2,000 products; "office-<documents>.mdb".
QString officeFile(int documents, int smallYear);
// A file to read at size: sales register 1 with `documents` documents of two lines each (dated and
// numbered as salesRegisterFile() does) to a hundredth as many contractors in turn, their lines of
// a fiftieth as many products, and the purchase register of purchaseRegisterFile() with a tenth as
// many documents; "reading-<documents>.mdb".
QString readingFile(int documents);
// The prepared file under a password, made from it once beside it ("<name>-haslo.mdb").
QString encryptedCopy(const QString &plain, const QString &password);

// ---- The program's connection -------------------------------------------------------------------

// Opens the file as the program's connection once per program (later calls return it whatever they
// name), all periods shown. The sales register's settings are the ones addSalesRegister() gives;
// useSalesRegister() makes one current. Throws std::runtime_error when the file cannot be opened.
db::Database &connectProgramFile(const QString &path, const QString &password = {});
void useSalesRegister(qint32 indrsp, const QString &name, bool monthly = false);
// Purchase register 1 of purchaseRegisterFile() made current.
void usePurchaseRegister();
// The payment form "przelew" (a transfer with a due date) of the connected file.
qint32 transferForm();

// ---- The invoice --------------------------------------------------------------------------------

// A new invoice "FVAT" of `lines` lines to contractor 1, issued and delivered on `issued`, paid by
// transfer in 14 days (`term` as the editor shows the due date), as the editor hands it to the save.
sales::SalesDocument newInvoice(const QString &number, const QDate &issued, const QString &term, int lines);

// The program's save of the document. A refusal is told on the standard error with what the save
// asked, and ends the benchmark with an error.
sales::SaveResult saveInvoice(benchmark::State &state, db::Database &database, const sales::SalesDocument &document);

// The invoice's save done straight on SQLite, as a program of its own would do it with statements
// prepared when the object is made and kept: the statements the program's save runs, in its order
// and with its values (of sales register 1 and the invoice of newInvoice()), and nothing else. Before
// the transaction the period is looked up and the month checked open; in it the month is checked
// again, the register's numbering read, the last number of the period found, the number checked
// free and no stored version found, the header of fadok and its lines of fapoz written with every
// value the program binds, and the attachments of the number cleared.
class RawInvoice {
public:
    RawInvoice(sqlite3 *handle, const QByteArray &number, const QDate &issued, const QByteArray &term);
    ~RawInvoice();
    RawInvoice(const RawInvoice &) = delete;
    RawInvoice &operator=(const RawInvoice &) = delete;

    // Saves the invoice of `kind` with `lines` lines; a correction writes each line twice, as it is
    // and as it was before (negated). Throws std::runtime_error with SQLite's message.
    void write(const QByteArray &kind, int lines, bool correction = false);

private:
    sqlite3_stmt *prepare(const char *sql);
    // Runs a read to its first row, or an action to its end.
    void read(sqlite3_stmt *statement);
    void step(sqlite3_stmt *statement);
    void writeLine(const QString &kind, int lp, bool before);

    sqlite3 *m_handle;
    QDate m_issued;
    QString m_number;
    QString m_term;
    std::vector<sqlite3_stmt *> m_statements; // finalized with the object
    sqlite3_stmt *m_period = nullptr;
    sqlite3_stmt *m_closed = nullptr;
    sqlite3_stmt *m_numbering = nullptr;
    sqlite3_stmt *m_lastNumber = nullptr;
    sqlite3_stmt *m_numberTaken = nullptr;
    sqlite3_stmt *m_stored = nullptr;
    sqlite3_stmt *m_header = nullptr;
    sqlite3_stmt *m_line = nullptr;
    sqlite3_stmt *m_attachments = nullptr;
};

// ---- Reports ------------------------------------------------------------------------------------

// A report template's statement over the whole file, named by its mask and template.
struct ReportStatement {
    QString name;
    QString sql;
};
// Every report template's statement, as the print dialog offers them for sales register 1, each once.
std::vector<ReportStatement> reportStatements();

// ---- Register windows ---------------------------------------------------------------------------

// The window over the database, 1200 x 700, shown and painted, as the program opens it.
template <typename Window>
std::unique_ptr<Window> openRegisterWindow(const db::Database &database)
{
    auto window = std::make_unique<Window>();
    window->resize(1200, 700);
    window->open(database);
    window->show();
    QApplication::processEvents();
    return window;
}

// The window's refresh after a write, as the program refreshes it; nothing without a window.
void refreshWindow(framework::RegisterWindowBase *window);

// The processor time of the calling thread so far, in seconds.
double threadCpuSeconds();
// The processor time so far of Qt's pool threads ("Thread (pooled)"), in seconds: the raster engine
// hands the fills of a large paint to them, so a window's painting is the program thread's time and
// theirs. Read from the kernel's scheduler statistics of each thread (0 where the kernel keeps none).
double paintPoolSeconds();
// Times `write` on each iteration as the processor time of the writing thread (the benchmark uses
// manual time: the window's painting hands work to Qt's own threads, whose time is no write's);
// after it `undo` takes it back and the window (if any) is refreshed, so every write meets a window
// that has just shown the register as it now is.
void timeWrites(benchmark::State &state, framework::RegisterWindowBase *window, const std::function<void()> &write,
                const std::function<void()> &undo);

// The process's resident memory in MB.
double residentMb();
// The growth of the process's resident memory in MB over `cycles` runs of `cycle`, after one run
// whose one-time allocations (caches, a reader) are not growth.
double residentGrowthMb(int cycles, const std::function<void()> &cycle);
// Prints the growth and its limit; true when it stays within. A growth that is NaN was not measured
// (a filtered run) and holds.
bool growthWithin(double growthMb, const char *what, double mostMb);

} // namespace bench
