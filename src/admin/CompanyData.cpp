/*
 * Moves the company's data between a CompanyData value and the first row of dbfir, and copies a
 * logo file into the same table piece by piece. OdczytFirmy and ZapiszFirme both walk
 * companyFields(), so a column listed there is read and saved without further code here. Reading
 * skips failures field by field, while writing throws them, and ZapiszDaneFirmy turns those of the
 * row and the logo into reports and a false result. Signature texts pass through storedLines()
 * when saved and shownLines() when read.
 */
#include "admin/CompanyData.h"

#include "connection/BasePar.h"
#include "framework/RecordHelpers.h"
#include "platform/db/Database.h"
#include "platform/db/LongBinary.h"
#include "platform/db/Recordset.h"
#include "platform/os/FileCopy.h"
#include "shell/ErrorReport.h"
#include "shell/SkipFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <system_error>

using shell::skipFailure;

namespace admin {

namespace {

const QString kOsobaFizyczna = QStringLiteral("OsobaFizyczna");

// One cause, told in the program's words; the system's and the library's own texts are details.
[[noreturn]] void fileFailure(const QString &path, const QFile &file)
{
    // Taken before anything else, since the file queries below make system calls of their own that
    // may overwrite errno.
    const int error = errno;
    const QFileInfo info(path);
    QString cause;
    // The order matters: isFile() is false for a missing path and for a folder too, so those are
    // told apart first. The last branch is left for a readable regular file whose reading still
    // failed.
    if (!info.exists())
        cause = QStringLiteral("Plik logo nie istnieje: ");
    else if (info.isDir())
        cause = QStringLiteral("Wskazana ścieżka logo jest folderem, a nie plikiem: ");
    else if (!info.isFile())
        cause = QStringLiteral("Wskazany plik logo nie jest zwykłym plikiem (na przykład jest potokiem lub "
                               "urządzeniem): ");
    else if (!info.isReadable())
        cause = QStringLiteral("Brak uprawnień do odczytu pliku logo: ");
    else
        cause = QStringLiteral("Nie można odczytać pliku logo (błąd odczytu z dysku): ");
    QString detail = file.errorString();
    // errno stays 0 when no system call failed, for example when the file merely ended early; then
    // only Qt's text is given.
    if (error != 0)
        detail += QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char(')');
    throw LogoFileError(cause + QDir::toNativeSeparators(path), detail);
}

} // namespace

const std::vector<CompanyField> &companyFields()
{
    static const std::vector<CompanyField> fields = {
        {"nazwa", "txtNazwa", 255},
        {"Skrot", "txtSkrot", 60},
        {"NIP", "txtNIP", 13},
        {"NIPU", "txtNIPU", 13},
        {"Regon", "txtRegon", 20},
        {"PESEL", "txtPESEL", 11},
        {"Dataur", "txtDataur", 0},
        {"DokRodzaj", "cmbDokRodzaj", 0},
        {"DokNumer", "txtDokNumer", 20},
        {"Kraj", "txtKraj", 20},
        {"Wojewodztwo", "txtWojewodztwo", 40},
        {"Powiat", "txtPowiat", 40},
        {"Gmina", "txtGmina", 40},
        {"Ulica", "txtUlica", 40},
        {"Nrdomu", "txtNrdomu", 10},
        {"Nrlokalu", "txtNrlokalu", 10},
        {"Kod", "txtKod", 10},
        {"Miejscowosc", "txtMiejscowosc", 40},
        {"Poczta", "txtPoczta", 40},
        {"Indusk", "cmbIndusk", 0},
        {"Telefon", "txtTelefon", 150},
        {"Faks", "txtFaks", 50},
        {"Www", "txtWww", 255},
        {"Email", "txtEmail", 255},
        {"Naglowek1", "txtNaglowek1", 255},
        {"Naglowek2", "txtNaglowek2", 255},
        {"Naglowek3", "txtNaglowek3", 255},
    };
    return fields;
}

CompanyData OdczytFirmy(db::Database &database)
{
    CompanyData data;
    db::Recordset row;
    skipFailure(
        [&] { row = database.openRecordset(QStringLiteral("SELECT * FROM dbfir"), db::RecordsetType::Snapshot); });
    // A failed open leaves the recordset closed, so isOpen() has to be asked before eof().
    if (!row.isOpen() || row.eof())
        return data;
    skipFailure([&] {
        const QVariant osoba = row.value(kOsobaFizyczna);
        data.OsobaFizyczna = !osoba.isNull() && osoba.toBool();
    });
    // Each field has its own skipFailure, so one unreadable column leaves only its own name out of
    // the values and the rest are still read.
    for (const CompanyField &f : companyFields()) {
        const QString name = QString::fromLatin1(f.field);
        skipFailure([&] { data.values.insert(name, row.value(name)); });
    }
    skipFailure([&] { row.close(); });
    return data;
}

void ZapiszFirme(db::Database &database, const CompanyData &data)
{
    // A Dynaset because the row is edited through it; OdczytFirmy makes do with a Snapshot.
    db::Recordset row = database.openRecordset(QStringLiteral("SELECT * FROM dbfir"), db::RecordsetType::Dynaset);
    if (row.eof())
        row.addNew();
    else
        row.edit();
    row.setValue(kOsobaFizyczna, data.OsobaFizyczna);
    for (const CompanyField &f : companyFields()) {
        const QString name = QString::fromLatin1(f.field);
        row.setValue(name, framework::TextToRst(data.value(name)));
    }
    row.update();
    row.close();
}

void ZapiszLogoPlik(db::Database &database, const QString &path)
{
    QFile file;
    // Cleared so that fileFailure does not report a code left by some earlier, unrelated call.
    errno = 0;
    if (!os::openRegularFile(file, path))
        fileFailure(path, file);
    const qint64 size = file.size();
    // Leaves before the writer exists, so an empty file never touches the stored logo.
    if (size == 0)
        return;
    // The writer is told the whole length beforehand: the file's bytes plus the closing 0. The
    // pieces appended below must add up to exactly that.
    db::LongBinaryWriter logo(database, QStringLiteral("dbfir"), QStringLiteral("Logo"), size + 1);
    std::array<char, db::LongBinaryChunk> piece;
    const auto copy = [&](qint64 length) {
        // The length may not exceed the buffer, LongBinaryChunk bytes. A short read, as when the
        // file shrinks during the copy, throws before finish() is reached.
        if (file.read(piece.data(), length) != length)
            fileFailure(path, file);
        logo.append(piece.data(), length);
    };
    // A file of 40000 bytes gives a leading piece of 40000 mod 16384 = 7232 bytes, then two whole
    // pieces, 7232 + 32768 = 40000. A file of 32768 bytes has no leading piece.
    if (const qint64 leading = size % db::LongBinaryChunk; leading > 0)
        copy(leading);
    for (qint64 whole = size / db::LongBinaryChunk; whole > 0; --whole)
        copy(db::LongBinaryChunk);
    const char terminator = 0;
    logo.append(&terminator, 1);
    logo.finish();
}

QString logoSizeRefusal(const QString &path)
{
    // A missing file has size 0 here and passes; ZapiszLogoPlik reports it later with its cause.
    const qint64 size = QFileInfo(path).size();
    if (size <= LogoLargestBytes)
        return {};
    const qint64 megabyte = 1024 * 1024;
    // Rounded up, so that a file one byte over the limit is told as 17 MB and not as 16 MB against
    // a limit of 16.
    return QStringLiteral("Plik ") + QDir::toNativeSeparators(path) + QStringLiteral(" ma ") +
           QString::number((size + megabyte - 1) / megabyte) + QStringLiteral(" MB, a logo firmy może mieć najwyżej ") +
           QString::number(LogoLargestBytes / megabyte) +
           QStringLiteral(" MB. Plik nie został wczytany. Wskaż mniejszy plik grafiki.");
}

void UsunLogo(db::Database &database)
{
    database.execute(QStringLiteral("UPDATE dbfir Set Logo = Null"));
}

bool ZapiszDaneFirmy(db::Database &database, const CompanyData &data, const QString &sygnatura, const QString &logoPlik,
                     bool pictureShown, const QString &caption)
{
    try {
        ZapiszFirme(database, data);
    } catch (...) {
        shell::ErrorReport(caption + QStringLiteral(":Zapisz"));
        return false;
    }
    // Nothing is returned from here, so a true result of this function does not vouch for the
    // signature.
    connection::BaseParSave(database, QString::fromLatin1(SygnaturaKey), storedLines(sygnatura));
    if (logoPlik.isEmpty())
        return true;
    // By now the row and the signature have been handed over; a false from the logo step does not
    // take them back.
    try {
        // The picture decides, not the text: with none shown, logoPlik only has to be non-empty
        // and is not opened as a path.
        if (pictureShown)
            ZapiszLogoPlik(database, logoPlik);
        else
            UsunLogo(database);
    } catch (const LogoFileError &error) {
        shell::ErrorReport(shell::programError(shell::progerr::FileAccess, error.cause()),
                           caption + QStringLiteral(":ZapiszLogo"), error.detail());
        return false;
    } catch (...) {
        shell::ErrorReport(caption + QStringLiteral(":ZapiszLogo"));
        return false;
    }
    return true;
}

QString OdczytSygnatury(db::Database &database, bool readOnly)
{
    const QString key = QString::fromLatin1(SygnaturaKey);
    // BaseParRead may add the missing parameter, a write that a read-only database must not get,
    // hence the plain SELECT below.
    if (!readOnly)
        return shownLines(connection::BaseParRead(database, key, QString()));
    QString text;
    skipFailure([&] {
        db::Recordset row = database.openRecordset(QStringLiteral("SELECT wartosc FROM dbpar WHERE Indpar = ?"),
                                                   db::RecordsetType::Snapshot, {key});
        if (!row.eof())
            text = row.value(0).toString();
    });
    return shownLines(text);
}

QString storedLines(const QString &shown)
{
    // Normalised first, so breaks that are already CR LF do not become CR CR LF. "a\r\nb" turns
    // into "a\nb" and back into "a\r\nb"; applying the function twice changes nothing more.
    QString text = shownLines(shown);
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString shownLines(const QString &stored)
{
    QString text = stored;
    // Pairs go before single CRs; the other way round "\r\n" would become two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace admin
