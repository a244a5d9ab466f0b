/*
 * Supplies the purchase registers with their SQL and deletes a document. The two select texts fix
 * the column positions that documentListSums, lineListSums and documentColumns refer to by number,
 * counted from 0, so a change to a column list must be carried through to them. The filter
 * functions turn the search boxes into conditions on the tables those selects join. deleteDocument
 * removes a document together with its VAT lines and attachment links in one transaction.
 */
#include "purchases/PurchaseLists.h"

#include "framework/SaveTalk.h"
#include "payments/CashDocuments.h"
#include "platform/db/Transaction.h"

namespace purchases {

using masterdata::QuickFilter;

// The supplier is joined from the outside in both lists: a document saved without one (Indkon 0)
// must still be found, opened, corrected, moved and deleted.
const char DocumentListSelect[] =
    "SELECT zadok.Indrza, zadok.Numer, zadok.Data, zadok.Ksiega, zadok.RejVAT, "
    "IIf(zadok.RejVAT, zadok.MiesVAT & '.' & zadok.RokVAT, '') AS okresVAT, zadok.Indwks, zadok.Indwks2, "
    "zadok.Inddok, zadok.Numdok, zadok.Datawyst, zadok.Datasprz, "
    "IIf(zadok.Wymwyj, '(?) ', '') & IIf(zadok.Zalacznik > 0, '(&) ', '') & zadok.Dotyczy AS Dotyczy, "
    "zadok.WartNetto, zadok.WartVAT, zadok.WartBrutto, zadok.Indwal, zadok.Indkon, swkon.Symbol, zadok.Nazkon, "
    "zadok.Zaplacono, zadok.WartBrutto - zadok.Zaplacono AS DoZaplaty, zadok.TerPlat, "
    "IIf(zadok.WartBrutto - zadok.Zaplacono > 0, Date() - zadok.TerPlat, Null) AS Poter, swfpl.Nazwa, "
    "zadok.Datazaplaty, swkom.Nazwa, zadok.ZatwMer, zadok.ZatwZap, zadok.Uwagi, zadok.Miesiac, zadok.Rok, "
    "zadok.Indoso, zadok.Wskzam "
    "FROM ((zadok LEFT JOIN swkon ON zadok.Indkon = swkon.Indkon) LEFT JOIN swfpl ON zadok.Indfpl = swfpl.Indfpl) "
    "LEFT JOIN swkom ON zadok.Indkom = swkom.Indkom";
// Puts the latest period first. Val compares numbers by value, so 10 comes before 9 in this
// descending order; compared as text, "9" would come first.
const char DocumentNumberOrder[] = "zadok.rok DESC, zadok.miesiac DESC, Val(zadok.numer) DESC ";

// Register and number together link a line to its document. The inner join drops a line without a
// document, while the left join keeps one whose supplier is missing.
const char LineListSelect[] =
    "SELECT zapoz.numer, zapoz.data, zapoz.inddok, zadok.Datawyst, zadok.Datasprz, zadok.Numdok, swkon.symbol, "
    "zadok.Dotyczy,  zapoz.WartNetto, zapoz.Indvat, zapoz.WartVAT, zapoz.WartBrutto, zadok.indwks, zapoz.Uwagi "
    "FROM (zapoz INNER JOIN zadok ON zapoz.indrza = zadok.indrza And zapoz.numer = zadok.numer) "
    "LEFT JOIN swkon ON zadok.indkon = swkon.indkon";
// The rate code comes last so that the lines of one document stay in a steady order.
const char LineNumberOrder[] = "zapoz.rok DESC, zapoz.miesiac DESC, Val(zapoz.numer) DESC, zapoz.Indvat ";

namespace {

QuickFilter periodFilter(const QString &monthField, const QString &yearField, int month, int year)
{
    // A period needs both parts; with either one unset the filter is left empty. Month 3 and year
    // 2024 give "zadok.Miesiac = 3 AND zadok.Rok = 2024" for the document list, described as
    // "3.2024".
    if (month <= 0 || year <= 0)
        return {};
    return {monthField + QStringLiteral(" = ") + QString::number(month) + QStringLiteral(" AND ") + yearField +
                QStringLiteral(" = ") + QString::number(year),
            QStringLiteral("Okres obliczeniowy = ") + QString::number(month) + QLatin1Char('.') +
                QString::number(year) + QStringLiteral("; ")};
}

QuickFilter registerFilter(const QString &field, qint32 key)
{
    // The description stays empty, so the register restricts the list without appearing in the
    // filter's text.
    return {field + QStringLiteral(" = ") + QString::number(key), {}};
}

QStringList sumsAt(int columns, const QList<std::pair<int, QString>> &totals)
{
    QStringList sums(columns);
    // Positions must be below the column count, as operator[] does not extend the list. Columns
    // not named keep an empty string.
    for (const auto &[column, expression] : totals)
        sums[column] = expression;
    return sums;
}

} // namespace

QStringList documentListSums()
{
    // 34 is the number of columns in DocumentListSelect. The count stands under Numer (1), the
    // label under Dotyczy (12), and the sums under the net, VAT, gross, paid and still-to-pay
    // columns. 'RAZEM' carries its own quotes because it is an SQL text literal.
    return sumsAt(34, {{1, QStringLiteral("Count(*)")},
                       {12, QStringLiteral("'RAZEM'")},
                       {13, QStringLiteral("Sum(WartNetto)")},
                       {14, QStringLiteral("Sum(WartVAT)")},
                       {15, QStringLiteral("Sum(WartBrutto)")},
                       {20, QStringLiteral("Sum(Zaplacono)")},
                       {21, QStringLiteral("Sum(DoZaplaty)")}});
}

void RegisterPeriod::setCurrent(const shell::ProgramState &state)
{
    Indrza = state.ZakRejestr.Indrza;
    // The period is taken over only when month and year are both set; otherwise the earlier values
    // stay, although the register has already been replaced.
    if (state.OkresMiesiac > 0 && state.OkresRok > 0) {
        month = state.OkresMiesiac;
        year = state.OkresRok;
    }
}

QList<QuickFilter> documentFilters(const DocumentFilter &f)
{
    QList<QuickFilter> filters{
        registerFilter(QStringLiteral("zadok.Indrza"), f.Indrza),
        masterdata::prefixFilter(QStringLiteral("zadok.Numdok"), QStringLiteral("Numer dokumentu"), f.numdok)};
    // One box serves two searches: text starting with a digit is looked up as a tax number, other
    // text as a name. isDigit also accepts digits of other scripts, which the comparison with '9'
    // excludes.
    if (!f.nazwa.isEmpty() && f.nazwa.front().isDigit() && f.nazwa.front() <= QLatin1Char('9'))
        filters << masterdata::prefixFilter(QStringLiteral("swkon.NumIde"), QStringLiteral("NIP"), f.nazwa);
    else
        filters << masterdata::prefixFilter(QStringLiteral("swkon.Nazwa"), QStringLiteral("Nazwa kontrahenta"),
                                            f.nazwa);
    // "(?)" is the mark DocumentListSelect puts before Dotyczy and is not part of the stored text,
    // so the flag behind it is tested instead.
    if (f.dotyczy == QLatin1String("?") || f.dotyczy == QLatin1String("(?)"))
        filters << QuickFilter{QStringLiteral("zadok.Wymwyj <> 0"), QStringLiteral("Wymaga wyjaśnień = Tak; ")};
    else
        filters << masterdata::prefixFilter(QStringLiteral("zadok.Dotyczy"), QStringLiteral("Dotyczy"), f.dotyczy);
    filters << masterdata::codeFilter(QStringLiteral("zadok.Inddok"), f.dokum, QStringLiteral("Dokument"), f.dokumText)
            << masterdata::keyFilter(QStringLiteral("zadok.Indfpl"), f.forma, QStringLiteral("Forma płatności"),
                                     f.formaText)
            << masterdata::keyFilter(QStringLiteral("zadok.Indkom"), f.indkom, QStringLiteral("Przekazano do"),
                                     f.indkomText)
            << periodFilter(QStringLiteral("zadok.Miesiac"), QStringLiteral("zadok.Rok"), f.month, f.year);
    return filters;
}

DocumentColumns documentColumns(const shell::PurchaseRegister &reg)
{
    DocumentColumns columns;
    // Sale date, net and VAT. The gross amount (15) is in neither list, so it does not depend on
    // the register's kind.
    const QList<int> amounts{11, 13, 14};
    if (reg.rodzaj == QLatin1String("V")) {
        columns.shown << amounts;
        columns.pane = reg.StawkiVAT;
    } else if (reg.rodzaj == QLatin1String("R")) {
        columns.hidden << amounts;
    } else if (reg.rodzaj == QLatin1String("O")) {
        columns.shown << amounts;
    } else {
        // An unknown kind leaves these three columns in neither list; the settings below are still
        // applied.
        columns.knownKind = false;
    }
    // Paid, still to pay, due date, days overdue, payment form and date of payment are shown or
    // hidden together.
    const QList<int> payment{20, 21, 22, 23, 24, 25};
    (reg.termin ? columns.shown : columns.hidden) << payment;
    (reg.wyroznik ? columns.shown : columns.hidden) << 6;
    (reg.wyroznik2 ? columns.shown : columns.hidden) << 7;
    // The ledger flag, the VAT register flag and the VAT period are hidden for every kind of
    // register.
    columns.hidden << 3 << 4 << 5;
    return columns;
}

QString documentLinesQuery(qint32 indrza, const QString &numer)
{
    // Returns finished SQL text without parameters, which is why the number has to go in as a
    // quoted literal.
    return QStringLiteral("SELECT WartNetto, Indvat, WartVAT, WartBrutto, Uwagi FROM zapoz WHERE Indrza = ") +
           QString::number(indrza) + QStringLiteral(" AND Numer = ") + db::textLiteral(numer) +
           QStringLiteral(" ORDER BY Indvat");
}

QStringList lineListSums()
{
    // Positions follow LineListSelect's 14 columns: count under numer (0), label under Dotyczy
    // (7), sums at 8, 10 and 11. Column 9 between them is the rate code and gets no sum.
    return sumsAt(14, {{0, QStringLiteral("Count(*)")},
                       {7, QStringLiteral("'RAZEM'")},
                       {8, QStringLiteral("Sum(WartNetto)")},
                       {10, QStringLiteral("Sum(WartVAT)")},
                       {11, QStringLiteral("Sum(WartBrutto)")}});
}

QList<QuickFilter> lineFilters(const LineFilter &f)
{
    // Conditions may name only zapoz, zadok and swkon, the tables LineListSelect joins.
    return {
        registerFilter(QStringLiteral("zapoz.indrza"), f.Indrza),
        masterdata::prefixFilter(QStringLiteral("zapoz.numer"), QStringLiteral("Numer"), f.numer),
        masterdata::prefixFilter(QStringLiteral("zadok.dotyczy"), QStringLiteral("Dotyczy"), f.dotyczy),
        masterdata::prefixFilter(QStringLiteral("swkon.symbol"), QStringLiteral("Nazwa kontrahenta"), f.symbol),
        masterdata::codeFilter(QStringLiteral("zapoz.inddok"), f.dokum, QStringLiteral("Dokument"), f.dokumText),
        masterdata::codeFilter(QStringLiteral("zapoz.indvat"), f.indvat, QStringLiteral("Stawka VAT"), f.indvatText),
        masterdata::codeFilter(QStringLiteral("zadok.indwks"), f.indwyr, QStringLiteral("Wyróżnik"), f.indwyrText),
        // A VAT line keeps its document's period (the save writes both), where an index serves it.
        periodFilter(QStringLiteral("zapoz.miesiac"), QStringLiteral("zapoz.rok"), f.month, f.year)};
}

bool documentStored(db::Database &database, const shell::PurchaseRegister &reg, const QString &numer)
{
    // The number is looked up together with its register, the same pair of keys the deletes use.
    db::Recordset row = database.openRecordset(QStringLiteral("SELECT Numer FROM zadok WHERE Indrza = ? AND Numer = ?"),
                                               db::RecordsetType::Snapshot, {reg.Indrza, numer});
    const bool stored = !row.eof();
    row.close();
    return stored;
}

framework::DeleteOutcome deleteDocument(db::Database &database, const shell::PurchaseRegister &reg,
                                        const QString &numer)
{
    using framework::DeleteOutcome;
    // The cash document's questions are asked before the transaction that deletes.
    return framework::save::run([&] {
        db::Transaction transaction(database);
        // Deleted by another workstation since the list was read: its cash document went with it.
        if (!documentStored(database, reg, numer))
            return DeleteOutcome::Gone;
        // Applies only with a cash desk present and a cash register assigned to this purchase
        // register. If the cash document is not removed, the function returns Kept before the
        // deletes below, so the purchase document stays.
        if (shell::PrgStan().KasaObecna && reg.KasaIndrka > 0 &&
            !payments::UsunDokumentKasowyZak(database, reg.KasaIndrka, reg.Indrza, numer))
            return DeleteOutcome::Kept;
        // The three deletes share this list, so their placeholders must keep the order register,
        // then number.
        const QVariantList keys{reg.Indrza, numer};
        database.execute(QStringLiteral("DELETE FROM zapoz WHERE Indrza = ? AND Numer = ?"), keys);
        database.execute(QStringLiteral("DELETE FROM zadok WHERE Indrza = ? AND Numer = ?"), keys);
        // A later document given this number must not show these files as its own.
        database.execute(QStringLiteral("DELETE FROM dblnk WHERE Tablica = 'ZADOK' AND Rejestr = ? AND Numer = ? "
                                        "AND Pozycja = 0"),
                         keys);
        // Reached only after all three deletes, so lines, document and links disappear together;
        // the earlier returns leave without committing.
        transaction.commit();
        return DeleteOutcome::Deleted;
    });
}

} // namespace purchases
