#include "reports/DocumentTexts.h"

#include "platform/db/Database.h"
#include "registers/DocumentKinds.h"
#include "reports/RecordText.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/SkipFailure.h"

#include <QDateTime>

#include <functional>
#include <stdexcept>

namespace reports {

namespace {

using num::Currency;

db::Recordset snapshot(db::Database &database, const QString &sql, const QVariantList &params)
{
    return database.openRecordset(sql, db::RecordsetType::Snapshot, params);
}

// The first row of a document's query; a missing document gives an empty recordset.
db::Recordset documentRow(db::Database &database, const QString &select, qint32 indrsp, const QString &numer)
{
    return snapshot(database, select + QStringLiteral(" WHERE fadok.Indrsp = ? And fadok.Numer = ?"), {indrsp, numer});
}

// Runs a reading step whose failure the caller does not hear of: the fallback is the result.
template <typename Result>
Result quietly(Result fallback, const std::function<Result()> &step,
               const std::source_location where = std::source_location::current())
{
    try {
        return step();
    } catch (const std::exception &failure) {
        shell::recordSkipped(where, failure.what());
    } catch (...) {
        shell::recordSkipped(where, "an exception of no known kind");
    }
    return fallback;
}

[[noreturn]] void missing(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

// The document's exchange rate to PLN, taken as single precision as it is kept; 0 for a document in
// PLN or without a rate.
Currency exchangeRate(db::Database &database, qint32 indrsp, const QString &numer)
{
    db::Recordset row = documentRow(database, QStringLiteral("SELECT fadok.Kurs, fadok.Indwal FROM fadok"), indrsp, numer);
    if (row.eof() || row.value(QStringLiteral("Kurs")).isNull())
        return {};
    const QString currency = fieldText(row, QStringLiteral("Indwal"));
    if (currency == QLatin1String("PLN") || currency.toUpper() == QStringLiteral("ZŁ"))
        return {};
    return singleAmount(float(row.value(QStringLiteral("Kurs")).toDouble()));
}

VatRate rateOf(const db::Recordset &row, bool footerVat, bool grossBased)
{
    VatRate rate;
    rate.Indvat = fieldText(row, QStringLiteral("Indvat"));
    rate.netto = fieldMoney(row, QStringLiteral("SumaNetto"));
    rate.vat = fieldMoney(row, QStringLiteral("SumaVAT"));
    rate.brutto = fieldMoney(row, QStringLiteral("SumaBrutto"));
    if (!footerVat)
        return rate;
    const Currency percent = singleAmount(float(row.value(QStringLiteral("Stawka")).toDouble()));
    const Currency hundred = Currency::fromUnits(100);
    if (grossBased) {
        rate.vat = taxAmount(rate.brutto, percent, hundred + percent);
        rate.netto = rate.brutto - rate.vat;
    } else {
        rate.vat = taxAmount(rate.netto, percent, hundred);
        rate.brutto = rate.netto + rate.vat;
    }
    return rate;
}

} // namespace

Currency DokVatTabela(db::Database &database, qint32 indrsp, const QString &numer, const QString &podstawaVAT,
                      const QString &sposobVAT, QList<VatRate> &rates)
{
    try {
        const Currency exchange = exchangeRate(database, indrsp, numer);
        const bool footerVat = isWord(sposobVAT, "STOPKA");
        const bool grossBased = isWord(podstawaVAT, "BRUTTO");
        db::Recordset rows = snapshot(
            database,
            QStringLiteral("SELECT fapoz.Indvat, swvat.Wartosc AS Stawka, Sum(fapoz.WartNetto) AS SumaNetto, "
                           "Sum(fapoz.WartVAT) AS SumaVAT, Sum(fapoz.WartBrutto) AS SumaBrutto "
                           "FROM fapoz INNER JOIN swvat ON fapoz.Indvat = swvat.Indvat "
                           "WHERE fapoz.Indrsp = ? And fapoz.Numer = ? "
                           "GROUP BY fapoz.Indvat, swvat.Wartosc ORDER BY swvat.Wartosc DESC"),
            {indrsp, numer});
        Currency total;
        for (; !rows.eof(); rows.moveNext()) {
            VatRate rate = rateOf(rows, footerVat, grossBased);
            rate.vatPln = exchange.isZero() ? Currency() : taxAmount(rate.vat, exchange, Currency::fromUnits(1));
            total += rate.brutto;
            rates.append(rate);
        }
        return total;
    } catch (...) {
        shell::ErrorReport(QStringLiteral("DokVatTabela"));
        return {};
    }
}

QString DokKorektaOpis(db::Database &database, qint32 indrsp, const QString &numer, const QString &kind)
{
    if (!kind.startsWith(QLatin1String("KF")) && kind != QLatin1String("SKORF"))
        return {};
    try {
        db::Recordset row = documentRow(
            database, QStringLiteral("SELECT fadok.KorInddok, fadok.KorNumer, fadok.KorDatawyst FROM fadok"), indrsp,
            numer);
        if (row.eof())
            missing(QStringLiteral("Brak dokumentu ") + numer);
        if (row.value(QStringLiteral("KorInddok")).isNull() || row.value(QStringLiteral("KorDatawyst")).isNull())
            missing(QStringLiteral("Brak dokumentu korygowanego ") + numer);
        return QStringLiteral("do dokumentu: ") + registers::DokumentNazwa(fieldText(row, QStringLiteral("KorInddok"))) +
               QStringLiteral(" Nr ") + fieldText(row, QStringLiteral("KorNumer")) + QStringLiteral(" z dnia ") +
               row.value(QStringLiteral("KorDatawyst")).toDate().toString(QStringLiteral("dd.MM.yyyy"));
    } catch (...) {
        shell::ErrorReport(QStringLiteral("DokKorektaOpis"));
        return {};
    }
}

QString RejestrStopka(db::Database &database, qint32 indrsp)
{
    return quietly<QString>({}, [&] {
        // The column holds at most 255 characters; a longer text another program wrote is not read
        // past them.
        db::Recordset row = snapshot(database, QStringLiteral("SELECT Left(Stopka, 255) AS Stopka FROM swrsp WHERE Indrsp = ?"),
                                     {indrsp});
        return row.eof() ? QString() : fieldText(row, QStringLiteral("Stopka"));
    });
}

QString DokWystawil(db::Database &database, qint32 indrsp, const QString &numer)
{
    return quietly<QString>({}, [&] {
        db::Recordset row = documentRow(
            database,
            QStringLiteral("SELECT dboso.Imie, dboso.Nazwisko FROM fadok INNER JOIN dboso ON fadok.Indoso = dboso.Indoso"),
            indrsp, numer);
        return row.eof() ? QString()
                         : fieldText(row, QStringLiteral("Imie")) + QLatin1Char(' ') +
                               fieldText(row, QStringLiteral("Nazwisko"));
    });
}

QString FirmaMiejscowosc(db::Database &database)
{
    return quietly<QString>({}, [&] {
        db::Recordset row = snapshot(database, QStringLiteral("SELECT Miejscowosc FROM dbfir"), {});
        return row.eof() ? QString() : fieldText(row, QStringLiteral("Miejscowosc"));
    });
}

QString DokWaluta(db::Database &database, qint32 indrsp, const QString &numer)
{
    return quietly<QString>(QStringLiteral("PLN"), [&] {
        db::Recordset row = documentRow(database, QStringLiteral("SELECT fadok.Indwal FROM fadok"), indrsp, numer);
        const QString currency = row.eof() ? QString() : fieldText(row, QStringLiteral("Indwal")).trimmed();
        return currency.isEmpty() ? QStringLiteral("PLN") : currency;
    });
}

Currency DokWartWal(db::Database &database, qint32 indrsp, const QString &numer)
{
    return quietly<Currency>({}, [&] {
        db::Recordset lines = snapshot(
            database, QStringLiteral("SELECT Ilosc, Cenawal FROM fapoz WHERE Indrsp = ? And Numer = ?"), {indrsp, numer});
        Currency total;
        for (; !lines.eof(); lines.moveNext()) {
            const QVariant quantity = lines.value(QStringLiteral("Ilosc"));
            const QVariant price = lines.value(QStringLiteral("Cenawal"));
            if (!quantity.isNull() && !price.isNull())
                total += Currency::multiply(Currency::fromDouble(quantity.toDouble()), moneyOf(price));
        }
        return total;
    });
}

QString DokPlatnosc(db::Database &database, qint32 indrsp, const QString &numer)
{
    return quietly<QString>({}, [&] {
        db::Recordset row = documentRow(database,
                                        QStringLiteral("SELECT swfpl.BezTerminu, swfpl.Nazwa AS Forma, fadok.TerDni, "
                                                       "fadok.TerPlat FROM fadok INNER JOIN swfpl ON "
                                                       "fadok.Indfpl = swfpl.Indfpl"),
                                        indrsp, numer);
        if (row.eof())
            return QString();
        const QString form = fieldText(row, QStringLiteral("Forma"));
        if (row.value(QStringLiteral("BezTerminu")).toBool())
            return form;
        QString text = form + QStringLiteral(", termin płatności: ");
        if (const int days = row.value(QStringLiteral("TerDni")).toInt(); days > 0)
            text += QString::number(days) + QStringLiteral(" dni - ");
        return text + fieldText(row, QStringLiteral("TerPlat"));
    });
}

QString RachunekOpis(db::Database &database, qint32 indrch)
{
    return quietly<QString>({}, [&] {
        db::Recordset row = snapshot(
            database, QStringLiteral("SELECT Bank, RachLk, RachBank, Rachunek FROM swrch WHERE Indrch = ?"), {indrch});
        if (row.eof())
            return QString();
        return fieldText(row, QStringLiteral("Bank")) + QStringLiteral(", ") + fieldText(row, QStringLiteral("RachLk")) +
               QLatin1Char(' ') + fieldText(row, QStringLiteral("RachBank")) + QLatin1Char(' ') +
               fieldText(row, QStringLiteral("Rachunek"));
    });
}

namespace {

// Pro forma documents sell nothing: neither the suite's kind nor this program's own is summed.
QString withoutProForma(const QString &kindColumn)
{
    return QStringLiteral(" And Nz(") + kindColumn + QStringLiteral(", '') <> 'SPROF' And Nz(") + kindColumn +
           QStringLiteral(", '') <> 'FPRO'");
}

QVariant sumOf(const db::Recordset &row, const QString &name)
{
    const QVariant value = row.value(name);
    return value.isNull() ? QVariant() : QVariant::fromValue(moneyOf(value));
}

QString footerVatNotice(db::Database &database, qint64 registerKey)
{
    db::Recordset row = snapshot(database, QStringLiteral("SELECT SposobVAT, PodstawaVAT FROM swrsp WHERE Indrsp = ?"),
                                 {registerKey});
    if (row.eof() || fieldText(row, QStringLiteral("SposobVAT")) != QLatin1String("STOPKA"))
        return {};
    const QString notice = QStringLiteral("Uwaga: Podatek VAT w dokumentach rejestru obliczny jest w stopce dokumentu. ");
    if (fieldText(row, QStringLiteral("PodstawaVAT")) == QLatin1String("NETTO"))
        return notice + QStringLiteral(" Kwota VAT oraz Wartość brutto nie są obliczne dla pozycji dokumentów, przez co "
                                       "nie mogą być wykazane w raporcie. ");
    return notice + QStringLiteral(" Wartość netto oraz Kwota VAT nie są obliczne dla pozycji dokumentów, przez co nie "
                                   "mogą być wykazane w raporcie. ");
}

} // namespace

NoteSums NotaSumy(db::Database &database, const QString &kind, const QVariant &registerKey, const QVariant &period,
                  QString &notice)
{
    NoteSums sums;
    quint8 month = 0;
    qint16 year = 0;
    shell::OkresSplit(period, month, year);
    bool ok = false;
    const qint64 chosen = registerKey.isNull() ? 0 : registerKey.toLongLong(&ok);
    const qint64 reg = ok ? chosen : 0;
    const bool lines = kind == QLatin1String("towary") || kind == QLatin1String("uslugi");
    const QString table = lines ? QStringLiteral("fapoz") : QStringLiteral("fadok");
    QString sql = QStringLiteral("SELECT Sum(%1.WartNetto) AS SumaNetto, Sum(%1.WartVAT) AS SumaVAT, "
                                 "Sum(%1.WartBrutto) AS SumaBrutto FROM ")
                      .arg(table);
    QVariantList params;
    if (lines) {
        sql += QStringLiteral("fapoz, swpro, swgpr WHERE fapoz.Indpro = swpro.Indpro And swpro.Indgpr = swgpr.Indgpr "
                              "And swgpr.Rodzaj = ? And ");
        params << (kind == QLatin1String("towary") ? QStringLiteral("Towary") : QStringLiteral("Usługi"));
    } else {
        sql += QStringLiteral("fadok WHERE ");
    }
    sql += QStringLiteral("%1.Miesiac = ? And %1.Rok = ?").arg(table) + withoutProForma(table + QStringLiteral(".Inddok"));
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
        const QString footer = quietly<QString>({}, [&] { return footerVatNotice(database, reg); });
        if (!footer.isEmpty())
            notice = footer;
    }
    return sums;
}

} // namespace reports
