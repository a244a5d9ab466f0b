#pragma once
// The company's own data: the first row of dbfir with its logo, and the postage-paid signature of
// envelopes (the database parameter "SYGOPLATY"). Read and written here; dlgBazaFirma only shows
// them.
#include <QHash>
#include <QString>
#include <QVariant>

#include <stdexcept>
#include <vector>

namespace db {
class Database;
}

namespace admin {

// A field of dbfir the dialog edits, in the order it reads and writes them, with its box.
struct CompanyField {
    const char *field;   // "nazwa"
    const char *control; // "txtNazwa"
    int maxLength;       // characters the box takes; 0: not a text box
};
// The 28 fields from nazwa to Naglowek3 (OsobaFizyczna and Logo are apart).
const std::vector<CompanyField> &companyFields();

// The row as the dialog holds it: OsobaFizyczna, and every other field's value by name (Null, a
// text, Dataur a date, Indusk a key).
struct CompanyData {
    bool OsobaFizyczna = false;
    QHash<QString, QVariant> values;

    QVariant value(const QString &field) const { return values.value(field); }
};

// The first row; a table without rows, and every field that cannot be read, give empty values.
CompanyData OdczytFirmy(db::Database &database);
// Adds the row to an empty table, else rewrites the first row: every field at once, an empty text
// as Null. Throws the engine's error; then nothing of the row is stored.
void ZapiszFirme(db::Database &database, const CompanyData &data);

// The logo: the file's bytes and one 0 byte, copied in pieces of at most 16384 bytes (first the
// leading size mod 16384 bytes, then whole pieces). An empty file changes nothing. The file gone
// or unreadable, or the engine refusing, throws; the stored logo then stays whole.
void ZapiszLogoPlik(db::Database &database, const QString &path);
// The logo file could not be read: one cause in Polish with the path (what() too), and the
// system's own text as the detail.
class LogoFileError : public std::runtime_error {
public:
    LogoFileError(const QString &cause, const QString &detail)
        : std::runtime_error(cause.toStdString()), cause_(cause), detail_(detail)
    {
    }
    const QString &cause() const { return cause_; }
    const QString &detail() const { return detail_; }

private:
    QString cause_;
    QString detail_;
};
// The largest file taken as the logo: 16 MB. A logo is a small picture; a larger file is refused
// before anything of it is read, since the dialog reads the chosen file whole to show it, every
// print run writes the stored logo out to a work file and loads it again, and the stored field is
// kept in the database file itself. 16 MB holds any compressed logo and an uncompressed 24-bit
// picture of some 2300 x 2300 pixels, which the dialog reads and shows within a moment.
inline constexpr qint64 LogoLargestBytes = 16 * 1024 * 1024;
// The message refusing the file as the logo when it is larger than LogoLargestBytes, by its size on
// disk (nothing of it read); "" when its size allows it (or it has none to tell).
QString logoSizeRefusal(const QString &path);

// No logo. Throws the engine's error.
void UsunLogo(db::Database &database);

// The pending logo action of an opening of the dialog: "" none, LogoUsuniety after "&Usuń", else
// the path of the file chosen.
inline constexpr char LogoUsuniety[] = "Usuniety";

// The save of the dialog, in its order: the row (a failure is reported as caption + ":Zapisz" and
// stops the save), the signature (BaseParSave reports its own failure; the save goes on), then,
// when logoPlik is set, the logo: cleared when the dialog shows no picture, else stored from the
// file (a failure reported as caption + ":ZapiszLogo"). True when the row and the logo were saved.
bool ZapiszDaneFirmy(db::Database &database, const CompanyData &data, const QString &sygnatura, const QString &logoPlik,
                     bool pictureShown, const QString &caption);

inline constexpr char SygnaturaKey[] = "SYGOPLATY";
// The signature. On a database that may be written a missing parameter is added empty (errors go
// to BaseParRead); on a read-only one nothing is written and a missing one reads as empty.
QString OdczytSygnatury(db::Database &database, bool readOnly);

// Multi-line boxes show "\n"; the stored texts break lines with CR LF.
QString storedLines(const QString &shown);
QString shownLines(const QString &stored);

} // namespace admin
