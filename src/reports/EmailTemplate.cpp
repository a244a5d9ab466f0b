/*
 * Looks up the texts of the notice in the ini file and fills their placeholders. A lookup reads
 * the whole section into a hash on every call and takes the key from it, so nothing is kept
 * between calls. The numbered body lines come from that same hash. Filling is a separate step that
 * works on whatever text the caller passes and touches no file.
 */
#include "reports/EmailTemplate.h"

#include "platform/ini/Ini.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace reports {

namespace {

// A value is read into a buffer of 250 characters, its terminator included.
constexpr int kBuffer = 250;
constexpr int kBodyLines = 30;

// The section is read once, each value no longer than its buffer keeps.
QString value(const QHash<QString, QString> &values, const QString &key)
{
    // The lookup goes by the trimmed, lower-cased key, so "TrescLinia01" is sought as
    // "tresclinia01". An absent key and a value of blanks both come back empty, and the callers
    // treat them alike.
    return values.value(key.trimmed().toLower()).trimmed();
}

QString bodyFromLines(const QHash<QString, QString> &values)
{
    QString body;
    for (int line = 1; line <= kBodyLines; ++line) {
        QString text = value(values, QStringLiteral("TrescLinia%1").arg(line, 2, 10, QLatin1Char('0')));
        if (text.isEmpty())
            continue;
        // Blank values are trimmed to nothing and skipped above, so the dot is what lets an empty
        // line through.
        if (text == QLatin1String("."))
            text = QStringLiteral(" ");
        body += text + QStringLiteral("\r\n");
    }
    return body;
}

} // namespace

QString emailIniPath()
{
    return QDir(shell::writableProgramFolder()).filePath(QStringLiteral("email.ini"));
}

QString EmailIniOdczyt(const QString &section, const QString &key)
{
    const QString file = emailIniPath();
    if (!QFileInfo(file).isFile())
        return {};
    const QHash<QString, QString> values = ini::readSection(file, section, kBuffer);
    const QString found = value(values, key);
    // A "Tresc" with its own value wins, and the numbered lines are then not looked at.
    if (!found.isEmpty() || key.compare(QLatin1String("Tresc"), Qt::CaseInsensitive) != 0)
        return found;
    return bodyFromLines(values);
}

QString EmailSzablonWypelnij(const QString &text, const EmailFields &fields)
{
    // The order decides the result when values hold placeholders themselves: "@DokumentNumer"
    // inside the register's number is replaced later, while "@RejestrNumer" inside the document's
    // number stays as it is.
    const std::pair<const char *, const QString *> order[] = {
        {"@RejestrNumer", &fields.rejestrNumer},       {"@RejestrData", &fields.rejestrData},
        {"@DokumentNazwa", &fields.dokumentNazwa},     {"@DokumentNumer", &fields.dokumentNumer},
        {"@DokumentData", &fields.dokumentData},       {"@DokumentDotyczy", &fields.dokumentDotyczy},
        {"@DokumentUwagi", &fields.dokumentUwagi},     {"@DokumentNetto", &fields.dokumentNetto},
        {"@DokumentVAT", &fields.dokumentVAT},         {"@DokumentWartosc", &fields.dokumentBrutto},
        {"@DokumentBrutto", &fields.dokumentBrutto},   {"@PlatnoscForma", &fields.platnoscForma},
        {"@PlatnoscTermin", &fields.platnoscTermin},   {"@KontrahentNazwa", &fields.kontrahentNazwa},
        {"@KontrahentAdres", &fields.kontrahentAdres},
    };
    QString filled = text;
    for (const auto &[placeholder, replacement] : order)
        filled.replace(QLatin1String(placeholder), *replacement, Qt::CaseSensitive);
    return filled;
}

} // namespace reports
