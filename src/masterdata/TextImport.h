#pragma once
// Filling the contractors or the products from a delimited text file, apart from the dialog: the
// two file formats, reading a file into lines, splitting a line and treating its cells, the
// simulation that turns a file into the rows of cells to be written, and writing those rows with
// the values the file does not carry.
//
// The file is 8-bit text in Windows-1250. A line ends at CR LF or at a lone CR; a lone LF stays in
// the line's text. A line is split at every occurrence of the separator text, compared exactly;
// quotes protect nothing. A line with fewer than two fields is no record.
#include "platform/db/Database.h"
#include "platform/numbers/Currency.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <stdexcept>

namespace masterdata {

enum class ImportTable { Contractors, Products };

// How a cell becomes its field's value.
enum class CellConversion {
    Text,   // unchanged; an empty cell is the empty text, never Null
    Number, // its leading number, "." the decimal point (Val); 0 when there is none
    Price,  // "," read as "." first, then four decimals, ties to the even digit; written only above 0
};

// A data column of a file format: the grid's caption (the number in brackets is the cell's length),
// its width in twips, the field it fills and how.
struct ImportColumn {
    QString caption;
    int width = 0;
    QString field;
    CellConversion conversion = CellConversion::Text;
};

// A value the file does not carry, chosen in the parameter grid.
struct ImportParameter {
    QString caption;
    QString key;
    QString secondName;
    QString dataType;   // "NUMBER" or "TEXT"
    QString listSource; // SQL or a "LIST " list
    QString nullEntry;  // none: no empty choice
    QString field;
    QString missingMessage; // empty: the parameter may stay empty (Null)
};

// The table's name ("swkon", "swpro").
QString importTableName(ImportTable table);
// Columns A, B... of the file, in order.
const QList<ImportColumn> &importColumns(ImportTable table);
// The three parameter rows, in order.
const QList<ImportParameter> &importParameters(ImportTable table);

// A file that could not be opened or read.
class ImportFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a file line by line, a block at a time.
// A cell of the file that cannot be taken as it stands (it would be changed on the way in); what()
// is the message for the user, in UTF-8, naming the file's line and the column and why.
class ImportCellError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ImportLineReader {
public:
    ImportLineReader();
    // Throws ImportFileError when the file cannot be opened.
    void open(const QString &path);
    bool isOpen() const { return m_file.isOpen(); }
    // The next line without its end; nothing at the end of the file. Throws ImportFileError when
    // the file cannot be read.
    std::optional<QString> next();
    // The bytes of the line next() gave last, as the file holds them.
    const QByteArray &lastLine() const { return m_line; }
    void close();

private:
    void fill();

    QFile m_file;
    QStringDecoder m_decoder;
    QByteArray m_buffer;
    QByteArray m_line;
    qsizetype m_pos = 0;
    bool m_atEnd = false;
};

// Every line of the file.
QStringList readImportLines(const QString &path);

// The fields of a line, split at every occurrence of the separator (not empty).
QStringList splitImportLine(const QString &line, const QString &separator);
// The length a caption gives its cells: the number between its first "[" and first "]".
int captionLength(const QString &caption);
// One leading double quote removed, the text cut to the length, one trailing double quote removed.
QString importCell(const QString &field, int length);
// The number a cell gives (Val), and the amount of a price cell.
double importNumber(const QString &cell);
num::Currency importPrice(const QString &cell);

// True when no contractor has this external number (letter case aside); an empty number is always
// new. One look-up by the table's index, the number passed as a value.
bool externalNumberNew(db::Database &database, const QString &number);

// The simulation: the file's lines become the rows of cells the import writes. A contractor line
// whose external number (field Q as read) a contractor already has is left out when only new
// contractors are wanted.
class ImportSimulation {
public:
    ImportSimulation(db::Database database, ImportTable table, QString separator, bool onlyNew);
    // Throws ImportFileError.
    void open(const QString &path);
    // The cells of the next line taken: as many as it has fields, at most one per column, each
    // treated; nothing at the end of the file. Throws ImportFileError when reading fails, and
    // ImportCellError for a field holding a NUL byte or a byte Windows-1250 leaves undefined, or a
    // price beyond the amounts the program keeps: none of them is cut, dropped or changed unsaid.
    std::optional<QStringList> nextRow();
    void close() { m_reader.close(); }
    bool isOpen() const { return m_reader.isOpen(); }

private:
    void checkCells(const QStringList &cells) const;

    db::Database m_database;
    ImportTable m_table;
    QString m_separator;
    QByteArray m_rawSeparator;
    bool m_onlyNew;
    int m_lineNumber = 0;
    QList<int> m_lengths;
    ImportLineReader m_reader;
};

// The rows of the whole file.
QList<QStringList> simulateImport(db::Database &database, ImportTable table, const QString &path,
                                  const QString &separator, bool onlyNew);

// The message refusing the import for the first required parameter left empty; "" when none is.
// The values stand in the order of the parameter rows; Null or the empty text is none.
QString missingImportParameter(ImportTable table, const QVariantList &parameters);

struct ImportWritten {
    bool committed = false;
    // Contractor rows left out because a contractor had their external number when they came to
    // be written.
    int passedOver = 0;
    explicit operator bool() const { return committed; }
};

// Writes the rows as new contractors or products, with the parameters, the saving user and the
// moment, in one transaction; with `deleteFirst` the table is emptied first within it. With
// `onlyNew` a contractor row is written only while its external number is still new: it is looked
// up again under the write lock, so another workstation's import since the simulation (or an
// earlier row of the same file) is not written twice. A row the table's check refuses is left out,
// its message shown once the transaction has ended; the others go on. An engine failure (the
// delete refused because documents keep a row, a row the database refuses) is reported as
// "Błąd importu danych, rekord: " and the row being written (0 before the first), and leaves the
// table as it was: not committed.
ImportWritten writeImport(db::Database &database, ImportTable table, const QList<QStringList> &rows,
                          const QVariantList &parameters, bool deleteFirst, const QString &userId,
                          bool onlyNew = false);

// What the user is told of an import committed: done, and how many rows were passed over.
QString importDoneText(const ImportWritten &written);

} // namespace masterdata
