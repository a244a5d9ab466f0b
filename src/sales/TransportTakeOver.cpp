// The editor's receiver of transport orders: WpiszTRDOK and MiejscaZaladunku of dokFADOK.
#include "sales/TransportTakeOver.h"

#include "platform/controls/ListControls.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "sales/dokFADOK.h"
#include "connection/Connection.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>

#include <functional>

namespace sales {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// Sets a box's text and runs its reaction, also when the text was there already.
void setWithReaction(QComboBox &box, const QString &text, const std::function<void()> &reaction)
{
    // Has to be read before the text is set. QComboBox signals editTextChanged only for a text
    // that differs, so for an equal one the reaction is called by hand.
    const bool same = box.currentText() == text;
    box.setCurrentText(text);
    if (same)
        reaction();
}

// ", " + each date of the places of that kind; empty when none has a date.
QString datesOf(const QList<TransportPlace> &places, const QString &zaroz)
{
    // The leading comma stays in the result; placesText cuts it off behind the caption and keeps
    // the blank.
    QString dates;
    for (const TransportPlace &place : places)
        if (place.data.isValid() && place.zaroz.compare(zaroz, Qt::CaseInsensitive) == 0)
            dates += QStringLiteral(", ") + place.data.toString(kDateFormat);
    return dates;
}

} // namespace

QList<TransportService> readTransportServices(const db::Recordset &header)
{
    QList<TransportService> services;
    // The fields of the first service have bare names and those of the second end in "2": "Netto"
    // and "Netto2". Both services are returned even when empty; WpiszTRDOK passes over those
    // without an amount.
    for (const auto &[lp, suffix] : {std::pair{"1", ""}, {"2", "2"}}) {
        const auto field = [&header, suffix](const char *name) {
            return header.value(QString::fromLatin1(name) + QString::fromLatin1(suffix));
        };
        services.append({QString::fromLatin1(lp), field("Indpro"), fieldText(field("Usluga")),
                         fieldText(field("Indvat")), fieldMoney(field("Netto"))});
    }
    return services;
}

SalesLine WierszTRPOZ(const TransportService &service, const ProductData &product, float rate, const QString &places)
{
    // A missing amount counts as 0. With a quantity of 1 the net amount is the price and the value
    // of the line at once, which is why it fills both cells below.
    const num::Currency net = service.netto.value_or(num::Currency());
    // The transport program keeps net amounts: the line is worked out from the net side always.
    const LineValues values = takenValues(Amount(num::Currency::fromUnits(1)), net, {}, rate, QStringLiteral("NETTO"));
    // Only the VAT is taken from the worked-out values. The gross is then net plus that VAT, so
    // the three amounts of the line agree; a VAT that could not be worked out counts as 0.
    const num::Currency vat = values.vat.hasValue() ? values.vat.value() : num::Currency();
    const num::Currency gross = net + vat;
    QString name = service.usluga;
    if (service.lp == QLatin1String("1") && name == kTransportService)
        name += places;
    SalesLine line;
    line.lp = service.lp.toInt();
    line.indpro = fieldKey(service.indpro);
    line.name = name;
    line.symbol = product.symbol;
    line.quantity = 1;
    line.unit = product.indjed;
    line.vatCode = service.indvat;
    line.netPrice = takenAmount(net);
    line.grossPrice = takenAmount(gross);
    line.netValue = takenAmount(net);
    line.grossValue = takenAmount(gross);
    line.vat = takenAmount(vat);
    takeClassification(line, product);
    return line;
}

// Two places "Gdynia PL" and "Praha CZ", the first a loading on 1 March 2024, build ", Gdynia PL,
// Praha CZ", lose the first comma and end as " Gdynia PL, Praha CZ, Załadunek: 01.03.2024".
QString placesText(const QList<TransportPlace> &places)
{
    QString text;
    for (const TransportPlace &place : places) {
        // Parts of blanks alone are dropped, so a place without a country adds just its name, and
        // a row with neither adds nothing, though its date is still listed.
        const QStringList parts =
            QStringList{place.miejsce, place.indkra}.filter(QRegularExpression(QStringLiteral("\\S")));
        if (!parts.isEmpty())
            text += QStringLiteral(", ") + parts.join(QLatin1Char(' '));
    }
    // Cuts the first comma but keeps the blank after it, which parts this text from the service
    // name it is appended to. An empty text stays empty.
    text = text.mid(1);
    for (const auto &[zaroz, caption] : {std::pair{"Z", ", Załadunek:"}, {"R", ", Rozładunek:"}}) {
        const QString dates = datesOf(places, QString::fromLatin1(zaroz));
        if (!dates.isEmpty())
            text += QString::fromUtf8(caption) + dates.mid(1);
    }
    return text;
}

QList<TransportPlace> readTransportPlaces(db::Database &database, qint32 indrtr, const QString &numer)
{
    db::Recordset rows = database.openRecordset(
        QStringLiteral(
            "SELECT Zaroz, Miejsce, Indkra, Data FROM trpoz WHERE Indrtr = ? AND Numer = ? ORDER BY Pozycja"),
        db::RecordsetType::Snapshot, {indrtr, numer});
    QList<TransportPlace> places;
    for (; !rows.eof(); rows.moveNext()) {
        // A null date becomes an invalid QDate, which datesOf passes over.
        const QVariant day = rows.value(QStringLiteral("Data"));
        places.append({fieldText(rows.value(QStringLiteral("Zaroz"))), fieldText(rows.value(QStringLiteral("Miejsce"))),
                       fieldText(rows.value(QStringLiteral("Indkra"))), day.isNull() ? QDate() : day.toDate()});
    }
    rows.close();
    return places;
}

TermSplit splitTerm(const QString &text)
{
    const qsizetype blank = text.indexOf(QStringLiteral(" dni"));
    if (blank < 0)
        return {QString(), text};
    // "14 dni od daty" has its " dni" at position 2: the first three characters "14 " are the
    // days, and "dni od daty" is the term.
    return {text.left(blank + 1), text.mid(blank + 1)};
}

QString transportInvoicedQuestion(const QString &numrsp)
{
    return QStringLiteral("Do zlecenia wystawiony już został dokument sprzedaży nr ") + numrsp +
           QStringLiteral(". Zapisanie dokumentu sprzedaży utworzonego na podstawie wczytanego zlecenia spowoduje "
                          "wpisanie numeru faktury do zlecenia. Chcesz wczytać zlecenie?");
}

QString dokFADOK::MiejscaZaladunku(qint32 par_indrtr, const QString &par_numer)
{
    db::Database base = connection::BaseCurrent();
    return placesText(readTransportPlaces(base, par_indrtr, par_numer));
}

// With opcja "dokument" the editor is cleared first and takes the buyer too. Otherwise the
// document stays, but its lines, basis, payment form, days, term and remembered order are replaced
// all the same.
bool dokFADOK::WpiszTRDOK(db::Recordset &rstDok, db::Recordset &rstPoz, const QString &opcja)
{
    (void)rstPoz; // the places are read again by the order's key
    const bool whole = opcja == QLatin1String("dokument");
    return takeReported(*this, QStringLiteral("WpiszTRDOK"), [&] {
        const QString numrsp = fieldText(rstDok.value(QStringLiteral("Numrsp")));
        // Asked before anything is touched, so a refusal leaves the document in the editor as it
        // was.
        if (whole && !numrsp.isEmpty() && !agreed(this, transportInvoicedQuestion(numrsp)))
            return false;
        if (whole) {
            // The clearing has to come before the buyer and the fields below: NowyDokument, which
            // it runs, clears the form and also resets traIndrtr and traNumer.
            startTakenDocument();
            takeBuyer(*this, rstDok.value(QStringLiteral("Indkon")));
        }
        yieldOnce();

        const qint32 indrtr = fieldKey(rstDok.value(QStringLiteral("Indrtr")));
        const QString numer = fieldText(rstDok.value(QStringLiteral("Numer")));
        // The service lines take the place of the lines there were, as every take-over of lines does.
        SalesLines lines;
        for (const TransportService &service : readTransportServices(rstDok)) {
            if (!service.netto || *service.netto <= num::Currency())
                continue;
            const qint32 indpro = fieldKey(service.indpro);
            ProductData product;
            NazwaProduktu(indpro, product.symbol, product.indjed, product.cenanet, product.cenabr);
            KlasyfikacjaProduktu(indpro, product.indksp, product.symksp, product.indwks);
            const float rate = WartoscStawkiVAT(service.indvat);
            // The places are read from the database only for a first service that bears the
            // transport text; other services cost no query.
            const bool described = service.lp == QLatin1String("1") && service.usluga == kTransportService;
            lines.push_back(
                WierszTRPOZ(service, product, rate, described ? MiejscaZaladunku(indrtr, numer) : QString()));
        }
        finishTakenLines(*this, std::move(lines));

        // Kept in the editor until dokument copies them into the document to be saved;
        // NowyDokument sets them back to none.
        traIndrtr = indrtr;
        traNumer = numer;
        txtPodstawa->setText(fieldText(rstDok.value(QStringLiteral("Inddok"))) + QStringLiteral(" nr ") + numer);
        // Set before the days and the term, because the reaction to a payment form may empty or
        // recompute both boxes.
        cmbIndfpl->setValue(rstDok.value(QStringLiteral("Indfpl")));
        db::Recordset term = connection::BaseCurrent().openRecordset(
            QStringLiteral("SELECT nazwa FROM swtrp WHERE indtrp = ?"), db::RecordsetType::Snapshot,
            {fieldKey(rstDok.value(QStringLiteral("Indtrp")))});
        // An order whose term is not in the dictionary gives no row, so both boxes are set to an
        // empty text.
        const TermSplit split = splitTerm(term.eof() ? QString() : fieldText(term.value(0)));
        term.close();
        // The days go first: their reaction may rewrite the term box, and the order's own term
        // text then replaces what it wrote.
        setWithReaction(*cmbDni, split.days, [this] { cmbDni_Change(); });
        setWithReaction(*cmbTerplat, split.term, [this] { cmbTerplat_Change(); });
        takeCurrency(rstDok.value(QStringLiteral("Indwal")));
        return true;
    });
}

} // namespace sales
