/*
 * Reads from the database what a sales document printout shows, and the totals for a note.
 * DokumentDoWydruku reads the header first, because it yields the exchange rate that the lines
 * need for their VAT in złoty, then sums the lines per VAT rate. Each of the two steps handles its
 * own failure, so one can fail and the other still prints. NotaSumy is independent of them: it
 * builds one summing query from the kind, period and register asked for.
 */
#include "reports/DocumentTexts.h"

#include "platform/db/Database.h"
#include "platform/locale/DayCount.h"
#include "registers/DocumentKinds.h"
#include "reports/RecordText.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/SkipFailure.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace reports {

namespace {

using num::Currency;

db::Recordset snapshot(db::Database &database, const QString &sql, const QVariantList &params)
{
    // The values bind to the question marks by position, so each list must follow the order in its
    // SQL text.
    return database.openRecordset(sql, db::RecordsetType::Snapshot, params);
}

// Runs a reading step whose failure the caller does not hear of: the fallback is the result.
template <typename Result>
Result fallbackOnFailure(Result fallback, const std::function<Result()> &step,
                         const std::source_location where = std::source_location::current())
{
    // The location is a default argument, so it is taken where this function is called, and the
    // record names the failing caller rather than this helper.
    try {
        return step();
    } catch (const std::exception &failure) {
        shell::recordSkipped(where, failure.what());
    } catch (...) {
        shell::recordSkipped(where, "an exception of no known kind");
    }
    return fallback;
}

// The header with what the printout takes from other tables beside it: the footer register's text
// (the column holds at most 255 characters; a longer text another program wrote is not read past
// them), the company's town and the own bank account.
const QString kHeaderSelect = QStringLiteral(
    "SELECT fadok.Kurs, fadok.Indwal, fadok.KorInddok, fadok.KorNumer, fadok.KorDatawyst, fadok.TerDni, "
    "fadok.TerPlat, dboso.Imie, dboso.Nazwisko, swfpl.Nazwa AS Forma, swfpl.BezTerminu, "
    "(SELECT Left(swrsp.Stopka, 255) FROM swrsp WHERE swrsp.Indrsp = ?) AS Stopka, "
    "(SELECT dbfir.Miejscowosc FROM dbfir) AS Miasto, "
    "(SELECT swrch.Bank & ', ' & swrch.RachLk & ' ' & swrch.RachBank & ' ' & swrch.Rachunek FROM swrch "
    "WHERE swrch.Indrch = ?) AS Konto "
    "FROM (fadok LEFT JOIN dboso ON fadok.Indoso = dboso.Indoso) LEFT JOIN swfpl ON fadok.Indfpl = swfpl.Indfpl "
    "WHERE fadok.Indrsp = ? And fadok.Numer = ?");

// The left join keeps lines whose rate is missing from swvat, with Stawka Null. readLines relies
// on this: an inner join would also drop those lines from the currency value.
const QString kLinesSelect = QStringLiteral(
    "SELECT fapoz.Indvat, swvat.Wartosc AS Stawka, fapoz.WartNetto, fapoz.WartVAT, fapoz.WartBrutto, fapoz.Ilosc, "
    "fapoz.Cenawal FROM fapoz LEFT JOIN swvat ON fapoz.Indvat = swvat.Indvat WHERE fapoz.Indrsp = ? And "
    "fapoz.Numer = ?");

bool isCorrection(const QString &kind)
{
    return kind.startsWith(QLatin1String("KF")) || kind == QLatin1String("SKORF");
}

qint64 keyOf(const QVariant &value)
{
    bool ok = false;
    // Null leaves ok false, so Null and text that is no number both end as 0.
    const qint64 key = value.isNull() ? 0 : value.toLongLong(&ok);
    return ok ? key : 0;
}

QString currencyOf(const db::Recordset &header)
{
    const QString currency = fieldText(header, QStringLiteral("Indwal")).trimmed();
    return currency.isEmpty() ? QStringLiteral("PLN") : currency;
}

// The exchange rate to PLN, taken as single precision as it is kept; 0 for a document in PLN or
// without a rate.
Currency exchangeRate(const db::Recordset &header)
{
    const QVariant rate = header.value(QStringLiteral("Kurs"));
    const QString currency = fieldText(header, QStringLiteral("Indwal"));
    // A zero rate means "no conversion" to readLines, which then leaves the złoty VAT at zero.
    if (rate.isNull() || currency == QLatin1String("PLN") || currency.toUpper() == QStringLiteral("ZŁ"))
        return {};
    return singleAmount(float(rate.toDouble()));
}

QString issuerOf(const db::Recordset &header)
{
    // Both names come through a left join, so a missing person gives two Nulls. Returning early
    // avoids printing the lone blank that would join them.
    if (header.value(QStringLiteral("Imie")).isNull() && header.value(QStringLiteral("Nazwisko")).isNull())
        return {}; // a user no longer there
    return fieldText(header, QStringLiteral("Imie")) + QLatin1Char(' ') + fieldText(header, QStringLiteral("Nazwisko"));
}

// The days (when above 0, "1 dzień", "14 dni") and the term's text. A term that begins with its own
// "dni" (a transport order's term is taken over as the days and the text from "dni" on) gets no
// second one, as the payment dialog shows it. Nothing when neither is known; 0 days without a
// due-date text fall due the day the document is issued.
QString daysAndTerm(const QVariant &days, const QString &term)
{
    static const QRegularExpression ownDays(QStringLiteral("^dni\\b"));
    // Null days count as 0 here; the test below looks at the value again to tell an unknown number
    // of days from a real 0.
    const int count = days.toInt();
    const bool blank = term.trimmed().isEmpty();
    // 0 days with a blank term give "w dniu wystawienia"; Null or negative days return the term as
    // it stands.
    if (count <= 0)
        return blank && !days.isNull() && count == 0 ? QStringLiteral("w dniu wystawienia") : term;
    const QString number = QString::number(count) + QLatin1Char(' ');
    // The word boundary keeps a longer word that merely starts with "dni" from matching. For 14
    // and "dni od dostawy", the first three characters are dropped and the result is "14 dni od
    // dostawy"; for 1 it is "1 dzień od dostawy".
    if (ownDays.match(term).hasMatch())
        return number + loc::dayWord(count) + term.mid(3);
    // Without a due-date text the days stand alone, with nothing dangling after them.
    return number + loc::dayWord(count) + (blank ? QString() : QStringLiteral(" - ") + term);
}

QString paymentOf(const db::Recordset &header)
{
    // The form is left-joined, so Null means the document has no known form of payment; the term
    // is then left out as well.
    if (header.value(QStringLiteral("Forma")).isNull())
        return {};
    const QString form = fieldText(header, QStringLiteral("Forma"));
    // A form marked as having no term prints by name alone, even if the header carries days or a
    // term text.
    if (header.value(QStringLiteral("BezTerminu")).toBool())
        return form;
    const QString term =
        daysAndTerm(header.value(QStringLiteral("TerDni")), fieldText(header, QStringLiteral("TerPlat")));
    return term.isEmpty() ? form : form + QStringLiteral(", termin płatności: ") + term;
}

QString correctionReference(const db::Recordset &header, const DocumentKey &key)
{
    // Both checks throw instead of returning an empty text, so that readHeader reports a
    // correction it cannot describe. The corrected document's kind and issue date are required;
    // its number is not checked.
    if (header.eof())
        throw std::runtime_error(("Brak dokumentu " + key.numer).toStdString());
    if (header.value(QStringLiteral("KorInddok")).isNull() || header.value(QStringLiteral("KorDatawyst")).isNull())
        throw std::runtime_error(("Brak dokumentu korygowanego " + key.numer).toStdString());
    return QStringLiteral("do dokumentu: ") +
           registers::DokumentNazwa(fieldText(header, QStringLiteral("KorInddok")), key.registerMark) +
           QStringLiteral(" Nr ") + fieldText(header, QStringLiteral("KorNumer")) + QStringLiteral(" z dnia ") +
           header.value(QStringLiteral("KorDatawyst")).toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// Reads the header into the document; the exchange rate for the lines.
Currency readHeader(db::Database &database, const DocumentKey &key, PrintedDocument &document)
{
    // The footer register and the account come first because their subqueries stand in the select
    // list, ahead of the WHERE clause with register and number.
    db::Recordset header =
        snapshot(database, kHeaderSelect, {key.footerRegister, keyOf(key.bankAccount), key.indrsp, key.numer});
    // Runs before the end-of-data test so that a correction without a header is reported. Its
    // failure is caught here, and the footer, issuer and payment are still read.
    if (isCorrection(key.kind)) {
        try {
            document.correctionReference = correctionReference(header, key);
        } catch (...) {
            shell::ErrorReport(QStringLiteral("DokKorektaOpis"));
        }
    }
    // With no header the currency set by the caller stays, and the zero rate returned means no
    // conversion.
    if (header.eof())
        return {};
    document.footer = fieldText(header, QStringLiteral("Stopka"));
    document.issuer = issuerOf(header);
    document.payment = paymentOf(header);
    document.currency = currencyOf(header);
    document.town = fieldText(header, QStringLiteral("Miasto"));
    document.bankAccount = fieldText(header, QStringLiteral("Konto"));
    return exchangeRate(header);
}

// The sums of one rate, and its percentage.
struct RateSums {
    VatRate rate;
    // Part of the group's identity along with Indvat, and the first key of the sort.
    Currency percent;
};

VatRate computedRate(const RateSums &sums, bool footerVat, bool grossBased)
{
    VatRate rate = sums.rate;
    // Unless VAT is worked out in the footer, the sums of the stored line values stand as they
    // are.
    if (!footerVat)
        return rate;
    const Currency hundred = Currency::fromUnits(100);
    // Only the VAT is computed from the percentage; the third amount follows by adding or
    // subtracting, so net plus VAT equals gross exactly. At 23%, a gross of 123 is taken at 23
    // over 123, giving VAT 23 and net 100; a net of 100 is taken at 23 over 100, giving gross 123.
    if (grossBased) {
        rate.vat = taxAmount(rate.brutto, sums.percent, hundred + sums.percent);
        rate.netto = rate.brutto - rate.vat;
    } else {
        rate.vat = taxAmount(rate.netto, sums.percent, hundred);
        rate.brutto = rate.netto + rate.vat;
    }
    return rate;
}

// Reads the lines: the sums per rate and the currency value. A line whose rate is not among the
// VAT rates counts in the currency value only.
void readLines(db::Database &database, const DocumentKey &key, Currency exchange, PrintedDocument &document)
{
    db::Recordset lines = snapshot(database, kLinesSelect, {key.indrsp, key.numer});
    QList<RateSums> byRate;
    for (; !lines.eof(); lines.moveNext()) {
        const QVariant quantity = lines.value(QStringLiteral("Ilosc"));
        const QVariant price = lines.value(QStringLiteral("Cenawal"));
        // Added before the rate test below, so a line without a known rate still counts. A missing
        // quantity or price adds nothing.
        if (!quantity.isNull() && !price.isNull())
            document.currencyValue += Currency::multiply(Currency::fromDouble(quantity.toDouble()), moneyOf(price));
        if (lines.value(QStringLiteral("Stawka")).isNull())
            continue;
        const QString indvat = fieldText(lines, QStringLiteral("Indvat"));
        const Currency percent = singleAmount(float(lines.value(QStringLiteral("Stawka")).toDouble()));
        // Indvat and percentage must both agree, so two rates with the same percentage but
        // different codes keep separate rows.
        auto sums = std::find_if(byRate.begin(), byRate.end(), [&](const RateSums &one) {
            return one.rate.Indvat == indvat && one.percent == percent;
        });
        // The iterator returned by insert has to replace the old one, because inserting may move
        // the list's elements.
        if (sums == byRate.end())
            sums = byRate.insert(byRate.end(), RateSums{VatRate{indvat, {}, {}, {}, {}}, percent});
        sums->rate.netto += fieldMoney(lines, QStringLiteral("WartNetto"));
        sums->rate.vat += fieldMoney(lines, QStringLiteral("WartVAT"));
        sums->rate.brutto += fieldMoney(lines, QStringLiteral("WartBrutto"));
    }
    std::stable_sort(byRate.begin(), byRate.end(), [](const RateSums &a, const RateSums &b) {
        // Highest percentage first, equal ones by code. This fixes which rate lands in which row
        // of the printed table.
        return a.percent != b.percent ? b.percent < a.percent : a.rate.Indvat < b.rate.Indvat;
    });
    // Footer VAT is computed only now, from finished sums, so it is rounded once per rate and not
    // once per line.
    const bool footerVat = isWord(key.sposobVAT, "STOPKA");
    const bool grossBased = isWord(key.podstawaVAT, "BRUTTO");
    for (const RateSums &sums : byRate) {
        VatRate rate = computedRate(sums, footerVat, grossBased);
        // VAT of 23.00 at a rate of 4.30 gives 98.90 złoty. The amount is converted after
        // computedRate, so it follows the VAT that is printed.
        rate.vatPln = exchange.isZero() ? Currency() : taxAmount(rate.vat, exchange, Currency::fromUnits(1));
        document.gross += rate.brutto;
        document.rates.append(rate);
    }
}

} // namespace

PrintedDocument DokumentDoWydruku(db::Database &database, const DocumentKey &key)
{
    PrintedDocument document;
    document.title = registers::DokumentNazwa(key.kind, key.registerMark);
    // Set before any reading, so a header that fails or is missing still leaves a title and a
    // currency to print.
    document.currency = QStringLiteral("PLN");
    Currency exchange;
    try {
        exchange = readHeader(database, key, document);
    } catch (...) {
        shell::ErrorReport(QStringLiteral("DokWydruk"));
    }
    try {
        readLines(database, key, exchange, document);
    } catch (...) {
        // The currency value grows while lines are being read, so a failure midway leaves a
        // partial sum. Clearing all three prints no amounts rather than incomplete ones.
        document.rates.clear();
        document.gross = Currency();
        document.currencyValue = Currency();
        shell::ErrorReport(QStringLiteral("DokVatTabela"));
    }
    return document;
}

namespace {

// Pro forma documents sell nothing: neither the suite's kind nor this program's own is summed.
QString withoutProForma(const QString &kindColumn)
{
    // In SQL, comparing Null with <> gives Null and would drop the row; Nz turns a missing kind
    // into an empty text, so such documents stay in the sums.
    return QStringLiteral(" And Nz(") + kindColumn + QStringLiteral(", '') <> 'SPROF' And Nz(") + kindColumn +
           QStringLiteral(", '') <> 'FPRO'");
}

QVariant sumOf(const db::Recordset &row, const QString &name)
{
    const QVariant value = row.value(name);
    // Sum over no rows is Null, and it stays a null value here, so the caller can tell "nothing
    // found" from a total of 0.
    return value.isNull() ? QVariant() : QVariant::fromValue(moneyOf(value));
}

QString footerVatNotice(db::Database &database, qint64 registerKey)
{
    db::Recordset row =
        snapshot(database, QStringLiteral("SELECT SposobVAT, PodstawaVAT FROM swrsp WHERE Indrsp = ?"), {registerKey});
    if (row.eof() || fieldText(row, QStringLiteral("SposobVAT")) != QLatin1String("STOPKA"))
        return {};
    const QString notice =
        QStringLiteral("Uwaga: Podatek VAT w dokumentach rejestru obliczny jest w stopce dokumentu. ");
    // The register's basis decides which amounts the notice names: VAT and gross for a net basis,
    // net and VAT for any other.
    if (fieldText(row, QStringLiteral("PodstawaVAT")) == QLatin1String("NETTO"))
        return notice +
               QStringLiteral(" Kwota VAT oraz Wartość brutto nie są obliczne dla pozycji dokumentów, przez co "
                              "nie mogą być wykazane w raporcie. ");
    return notice + QStringLiteral(" Wartość netto oraz Kwota VAT nie są obliczne dla pozycji dokumentów, przez co nie "
                                   "mogą być wykazane w raporcie. ");
}

} // namespace

// Two kinds, "towary" and "uslugi", sum document lines by the type of their product group; any
// other kind sums the document headers.
NoteSums NotaSumy(db::Database &database, const QString &kind, const QVariant &registerKey, const QVariant &period,
                  QString &notice)
{
    NoteSums sums;
    quint8 month = 0;
    qint16 year = 0;
    shell::OkresSplit(period, month, year);
    bool ok = false;
    const qint64 chosen = registerKey.isNull() ? 0 : registerKey.toLongLong(&ok);
    // A key that is Null or not a number becomes 0, and 0 adds no register condition below: the
    // sums then cover the registers together.
    const qint64 reg = ok ? chosen : 0;
    const bool lines = kind == QLatin1String("towary") || kind == QLatin1String("uslugi");
    const QString table = lines ? QStringLiteral("fapoz") : QStringLiteral("fadok");
    QString sql = QStringLiteral("SELECT Sum(%1.WartNetto) AS SumaNetto, Sum(%1.WartVAT) AS SumaVAT, "
                                 "Sum(%1.WartBrutto) AS SumaBrutto FROM ")
                      .arg(table);
    QVariantList params;
    // SQL text and parameters grow side by side: the group type first when there is one, then
    // month, year and register. Moving one part means moving its parameter too.
    if (lines) {
        sql += QStringLiteral("fapoz, swpro, swgpr WHERE fapoz.Indpro = swpro.Indpro And swpro.Indgpr = swgpr.Indgpr "
                              "And swgpr.Rodzaj = ? And ");
        params << (kind == QLatin1String("towary") ? QStringLiteral("Towary") : QStringLiteral("Usługi"));
    } else {
        sql += QStringLiteral("fadok WHERE ");
    }
    sql +=
        QStringLiteral("%1.Miesiac = ? And %1.Rok = ?").arg(table) + withoutProForma(table + QStringLiteral(".Inddok"));
    params << int(month) << int(year);
    if (reg > 0) {
        sql += QStringLiteral(" And %1.Indrsp = ?").arg(table);
        params << reg;
    }
    // The sums stay Null.
    shell::skipFailure([&] {
        db::Recordset row = snapshot(database, sql, params);
        if (!row.eof()) {
            sums.netto = sumOf(row, QStringLiteral("SumaNetto"));
            sums.vat = sumOf(row, QStringLiteral("SumaVAT"));
            sums.brutto = sumOf(row, QStringLiteral("SumaBrutto"));
        }
    });
    if (!lines && reg > 0) {
        const QString footer = fallbackOnFailure<QString>({}, [&] { return footerVatNotice(database, reg); });
        // Written only when there is something to say; otherwise the caller's text stays
        // untouched, so the caller should pass in an empty one.
        if (!footer.isEmpty())
            notice = footer;
    }
    return sums;
}

} // namespace reports
