/*
 * Stores a purchase document in one transaction: the header in zadok, the rate lines in zapoz, the
 * attachments and, where wanted, a cash document. saveDocument() hands saveOnce() to
 * framework::save::run, which may call it more than once, so each attempt has its own result,
 * look-up number and transaction. store() works in a fixed order: month, number, look-up of the
 * stored row, the checks for a changed or a new document, then deleting and inserting. It leaves
 * early only by an exception, Refused for a refusal and others for errors, and saveOnce() rolls
 * back on both.
 */
#include "purchases/DocumentSave.h"

#include "framework/RowWriter.h"
#include "framework/SaveTalk.h"
#include "payments/CashDocuments.h"
#include "platform/dberror/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Ui.h"
#include "purchases/PaymentTerms.h"
#include "registers/Numbering.h"
#include "shell/ErrorReport.h"

#include <QDateTime>
#include <QStringList>

#include <exception>
#include <utility>

namespace purchases {

namespace {

const QString kZadok = QStringLiteral("zadok");
const QString kZapoz = QStringLiteral("zapoz");
const QString kAttachmentKind = QStringLiteral("ZADOK");

using Fields = QList<std::pair<QString, QVariant>>;

// A missing amount becomes a Null, which keeps it apart from an amount of zero.
QVariant money(const std::optional<num::Currency> &amount)
{
    return amount ? QVariant::fromValue(*amount) : QVariant();
}

// Here missing and zero count alike, which lets store() drop rate lines that carry no amounts.
bool nonZero(const std::optional<num::Currency> &amount)
{
    return amount && !amount->isZero();
}

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// A refusal: the transaction is rolled back, nothing is reported. The user has been told, or is
// told `message` once the transaction is rolled back.
struct Refused {
    // Empty when no single control is to blame, as when the row writer or the cash document
    // refuses.
    QString focus;
    // Filled by addRow() with the writer's reason; left empty where a check has already spoken.
    QString message;
};

// The row added; one the table's definition refuses refuses the save.
void addRow(framework::RowWriter &writer, const Fields &fields)
{
    // Only the listed columns are set; the others keep what newRow() gave them.
    framework::RowWriter::Row row = writer.newRow();
    for (const auto &[name, value] : fields)
        row.setValue(name, value);
    // Thrown rather than returned, so that a header already deleted for rewriting comes back with
    // the rollback.
    if (!writer.insert(row))
        throw Refused{{}, writer.refusal()};
}

// The register's numbers of the document's period, read once per save: nothing the transaction
// writes before the header changes them.
class PeriodNumbers {
public:
    PeriodNumbers(const shell::PurchaseRegister &reg, const QDate &date) : m_reg(reg), m_date(date) {}
    const registers::NumeracjaOkresu &get()
    {
        // Read at first need: changing a document found under its old number never asks for it.
        // Later calls get the same copy, so the number taken and the last date compared come from
        // one reading.
        if (!m_numbers)
            m_numbers =
                registers::NumeryOkresu(kZadok, QStringLiteral("swrza"), QStringLiteral("data"), m_reg.Indrza, m_date);
        return *m_numbers;
    }

private:
    // Held by reference, so the register must outlive this object; store() keeps it as a local.
    const shell::PurchaseRegister &m_reg;
    QDate m_date;
    std::optional<registers::NumeracjaOkresu> m_numbers;
};

// The register's next number for the date; a numbering that cannot give one refuses the save (the
// user is told why), whose number would otherwise be its failure mark.
QString takeNumber(PeriodNumbers &numbers)
{
    if (!registers::NumerNowyDostepny(numbers.get()))
        throw Refused{QStringLiteral("txtNumer")};
    return numbers.get().next;
}

// Turns a check's result into the exception that ends store(). Only the focus is passed on,
// because the check has already dealt with the message.
void passOrRefuse(const CheckResult &check)
{
    if (!check.passed)
        throw Refused{check.focus};
}

Fields headerFields(const shell::PurchaseRegister &reg, const PurchaseDocument &doc, const QString &number,
                    const FieldChecks &checked, const Payment &payment, quint8 vatMonth, qint16 vatYear,
                    const QString &userId)
{
    Fields fields{{QStringLiteral("Indrza"), reg.Indrza},
                  {QStringLiteral("Numer"), textOrNull(number)},
                  {QStringLiteral("Data"), doc.Data},
                  {QStringLiteral("Dotyczy"), textOrNull(doc.Dotyczy)},
                  {QStringLiteral("Wymwyj"), doc.Wymwyj ? 1 : 0},
                  {QStringLiteral("Inddok"), doc.Inddok},
                  {QStringLiteral("Numdok"), textOrNull(doc.Numdok)},
                  {QStringLiteral("Datawyst"), doc.Datawyst}};
    // A column left out is not the same as one given Null: addRow() does not touch it at all.
    if (doc.saleDateShown)
        fields.append({QStringLiteral("Datasprz"), doc.Datasprz});
    // The payment date and paid amount come from paymentOf() and not from doc, so that rewriting a
    // document does not lose a payment already recorded.
    fields.append({{QStringLiteral("WartNetto"), money(doc.WartNetto)},
                   {QStringLiteral("WartVAT"), money(doc.WartVAT)},
                   {QStringLiteral("WartBrutto"), money(doc.WartBrutto)},
                   {QStringLiteral("Datazaplaty"), payment.Datazaplaty},
                   {QStringLiteral("Zaplacono"), QVariant::fromValue(payment.Zaplacono)}});
    if (reg.termin)
        fields.append({{QStringLiteral("Indfpl"), doc.Indfpl}, {QStringLiteral("TerPlat"), doc.TerPlat}});
    // With RejVAT off the VAT period is stored as 0 and 0, even if the editor held a month and
    // year.
    if (reg.wyroznik)
        fields.append({{QStringLiteral("Indwks"), doc.Indwks},
                       {QStringLiteral("Ksiega"), doc.Ksiega},
                       {QStringLiteral("RejVAT"), doc.RejVAT},
                       {QStringLiteral("MiesVAT"), doc.RejVAT ? vatMonth : 0},
                       {QStringLiteral("RokVAT"), doc.RejVAT ? vatYear : 0}});
    if (reg.wyroznik2)
        fields.append({QStringLiteral("Indwks2"), doc.Indwks2});
    // Two attachments are stored as 2, none as Null and not as 0.
    const qsizetype attached = doc.attachments.size();
    fields.append({{QStringLiteral("Indwal"), doc.Indwal},
                   {QStringLiteral("Indkon"), doc.supplier.Indkon},
                   {QStringLiteral("Nazkon"), doc.supplier.Nazkon},
                   {QStringLiteral("Adrkon"), doc.supplier.Adrkon},
                   {QStringLiteral("Idekon"), doc.supplier.Idekon},
                   {QStringLiteral("Indkom"), doc.Indkom},
                   {QStringLiteral("Uwagi"), doc.Uwagi},
                   {QStringLiteral("Miesiac"), checked.month},
                   {QStringLiteral("Rok"), checked.year},
                   {QStringLiteral("Indoso"), textOrNull(userId)},
                   {QStringLiteral("Datazap"), QDateTime::currentDateTime()},
                   {QStringLiteral("ZatwMer"), doc.ZatwMer},
                   {QStringLiteral("ZatwZap"), doc.ZatwZap},
                   {QStringLiteral("Zalacznik"), attached > 0 ? QVariant(qint32(attached)) : QVariant()}});
    return fields;
}

Fields rateFields(const shell::PurchaseRegister &reg, const PurchaseDocument &doc, const QString &number,
                  const RateLine &line, quint8 vatMonth, qint16 vatYear)
{
    // Indrza and Numer tie a line to its header. The DELETE and keepPlaces() calls in store() find
    // lines by this pair, so both tables must always get the same number.
    return {{QStringLiteral("Indrza"), reg.Indrza},         {QStringLiteral("Inddok"), doc.Inddok},
            {QStringLiteral("Numer"), textOrNull(number)},  {QStringLiteral("Data"), doc.Data},
            {QStringLiteral("WartNetto"), money(line.net)}, {QStringLiteral("Indvat"), line.rate},
            {QStringLiteral("WartVAT"), money(line.vat)},   {QStringLiteral("WartBrutto"), money(line.gross)},
            {QStringLiteral("Uwagi"), line.notes},          {QStringLiteral("Miesiac"), doc.Data.month()},
            {QStringLiteral("Rok"), doc.Data.year()},       {QStringLiteral("RejVAT"), doc.RejVAT},
            {QStringLiteral("MiesVAT"), vatMonth},          {QStringLiteral("RokVAT"), vatYear}};
}

payments::CashSource cashSource(const QString &mode, const shell::PurchaseRegister &reg, const PurchaseDocument &doc,
                                const QString &number)
{
    payments::CashSource source;
    source.mode = mode;
    source.sourceRegister = reg.Indrza;
    source.kind = doc.Inddok.toString();
    source.number = number;
    source.date = doc.Data;
    // The cash document's amount cannot be missing, so an absent gross value goes in as zero.
    source.amount = doc.WartBrutto.value_or(num::Currency());
    source.currency = reg.Indwal;
    source.contractor = doc.supplier.Indkon;
    source.contractorText = doc.supplier.Nazkon + QStringLiteral(", ") + doc.supplier.Adrkon;
    source.remarks = doc.Uwagi;
    source.supplierNumber = doc.Numdok;
    source.issueDate = doc.Datawyst.toDate();
    return source;
}

// Everything between the beginning of the transaction and its commit; throws Refused or an error.
void store(QWidget *parent, db::Database &database, const shell::PurchaseRegister &reg, const PurchaseDocument &doc,
           const EditorState &state, const FieldChecks &checked, QString &lookup, SaveResult &result)
{
    // Goes first, so that a closed month refuses before a number is taken or a row is touched.
    passOrRefuse(checkMonthOpen(parent, database, reg.Indrza, checked.month, checked.year));
    PeriodNumbers numbers(reg, doc.Data);
    // lookup is the number the document is stored under, result.number the one it will get. A
    // document stored as 12 and renumbered 15 is looked up and deleted as 12, then inserted as 15.
    // Without an old number the two are the same.
    if (state.DokNumerStary.isEmpty()) {
        if (reg.NumAuto)
            result.number = takeNumber(numbers);
        lookup = result.number;
    } else {
        lookup = state.DokNumerStary;
    }
    // Makes this a new document even when an old number is known: the look-up below has no number
    // to go by, and the old document's attachments are not cleared further down.
    if (state.newCaption)
        lookup.clear();

    quint8 vatMonth = 0;
    qint16 vatYear = 0;
    shell::OkresSplit(doc.okoVAT, vatMonth, vatYear);

    QVariant storedPaymentDate;
    // The old row is the only source of the payment date, so it has to be read before the DELETE
    // below.
    db::Recordset stored =
        database.openRecordset(QStringLiteral("SELECT Datazaplaty FROM zadok WHERE Indrza = ? AND Numer = ?"),
                               db::RecordsetType::Snapshot, {reg.Indrza, lookup});
    const bool found = !stored.eof();
    if (found)
        storedPaymentDate = stored.value(0);
    stored.close();
    framework::RowWriter headers(database, kZadok);
    framework::RowWriter lines(database, kZapoz);
    if (found) {
        // Checked before anything is deleted, while the stored row can still be read.
        passOrRefuse(checkChangedDocument(parent, database, reg.Indrza, lookup, state.DokAutor));
        // The document written anew keeps its rows' places: a list open elsewhere finds it again.
        const QVariantList storedKey{reg.Indrza, lookup};
        // Both calls must come before the rows are deleted. One number can have several lines, so
        // Indvat tells them apart.
        headers.keepPlaces(QStringLiteral("Indrza = ? AND Numer = ?"), storedKey);
        lines.keepPlaces(QStringLiteral("Indrza = ? AND Numer = ?"), storedKey, {QStringLiteral("Indvat")});
        // A change is a delete followed by an insert. Any column that must survive has to be
        // carried over through doc, state or storedPaymentDate and listed in headerFields().
        database.execute(QStringLiteral("DELETE FROM zadok WHERE Indrza = ? AND Numer = ?"), {reg.Indrza, lookup},
                         db::OnError::Skip);
        result.mode = QStringLiteral("Popraw");
    } else {
        passOrRefuse(checkRepeatedNumdok(parent, database, reg.Indrza, doc.Numdok, doc.supplier));
        // Matters when an old number was given but no row was found, since no number was taken
        // above. If one was taken, the cached PeriodNumbers gives the same number again.
        if (reg.NumAuto && !reg.NumEdycja && state.numberLocked)
            result.number = takeNumber(numbers);
        // Three cases: without a defined numbering BrakNumeracji() is called and the save goes on;
        // with one that could not be read the save is refused; otherwise its last date is
        // compared. In the first case the date may be invalid, which passes without a question.
        if (!numbers.get().defined)
            registers::BrakNumeracji();
        else if (!numbers.get().read)
            throw Refused{QStringLiteral("txtData")}; // reported: the date of the last document is not known
        passOrRefuse(checkEarlierThan(parent, numbers.get().read ? numbers.get().lastDate : QDate(), doc.Data));
        result.mode = QStringLiteral("Nowy");
    }

    // Without termin the register never settles at once, and AutoRozliczOdczyt() is not called.
    const bool settles = reg.termin && AutoRozliczOdczyt(doc.Datawyst, qint16(daysOf(doc.days)), doc.Indfpl);
    const Payment payment = paymentOf(result.mode, doc, state, storedPaymentDate, settles);
    // Inserted after the DELETE, so a document that keeps its number does not meet its own old
    // row.
    addRow(headers, headerFields(reg, doc, result.number, checked, payment, vatMonth, vatYear, state.userId));

    // Must run before the new lines are added, or it would delete them when the number is
    // unchanged. It also runs for a new document and clears lines already under that number.
    database.execute(QStringLiteral("DELETE FROM zapoz WHERE Indrza = ? AND Numer = ?"), {reg.Indrza, lookup},
                     db::OnError::Skip);
    if (reg.StawkiVAT) {
        // A line with net 0 and VAT 5 is kept; one whose three amounts are all missing or zero is
        // skipped.
        for (const RateLine &line : doc.rates)
            if (nonZero(line.net) || nonZero(line.vat) || nonZero(line.gross))
                addRow(lines, rateFields(reg, doc, result.number, line, vatMonth, vatYear));
    }

    // The attachments follow the document's number: none stay behind under the number it had.
    if (!lookup.isEmpty())
        registers::storeAttachments(database, {kAttachmentKind, reg.Indrza, lookup, 0}, reg.nazwa, {});
    // For a document moved from 12 to 15, the list under 12 was emptied above and is stored here
    // under 15. With an unchanged number the same list is emptied and filled again.
    registers::storeAttachments(database, {kAttachmentKind, reg.Indrza, result.number, 0}, reg.nazwa, doc.attachments);

    // The cash document is written only when both conditions hold. If it fails, the whole purchase
    // document is rolled back with it.
    if (shell::PrgStan().KasaObecna && doc.autoKW &&
        !payments::ZapiszDokumentKasowyZak(database, reg, cashSource(result.mode, reg, doc, result.number)))
        throw Refused{};
}

} // namespace

// The mode is tested first, so a changed document keeps its payment even if it would settle at
// once. A new one that settles, with gross 123.00 issued on 5 May, is stored as 123.00 paid on 5
// May; any other new one as zero paid with no date.
Payment paymentOf(const QString &mode, const PurchaseDocument &document, const EditorState &state,
                  const QVariant &storedPaymentDate, bool settlesAtOnce)
{
    if (mode == QLatin1String("Popraw"))
        return {state.DokZaplacono, storedPaymentDate};
    if (settlesAtOnce)
        return {document.WartBrutto.value_or(num::Currency()), document.Datawyst};
    return {num::Currency(), QVariant()};
}

namespace {

SaveResult saveOnce(QWidget *parent, db::Database &database, const shell::PurchaseRegister &reg,
                    const PurchaseDocument &document, const EditorState &state, const FieldChecks &checked)
{
    SaveResult result;
    // Starts as the number from the editor; store() replaces it when the register gives one.
    result.number = document.Numer;
    // Declared outside the try block so that the error report can name the number being looked up.
    QString lookup;
    ui::HourglassGuard hourglass;
    // Optional because beginning the transaction can itself throw; the handlers then find it empty
    // and have nothing to roll back.
    std::optional<db::Transaction> transaction;
    try {
        transaction.emplace(database);
        store(parent, database, reg, document, state, checked, lookup, result);
        transaction->commit();
        // Set only after commit() has returned, so a failing commit leaves it false.
        result.stored = true;
    } catch (const Refused &refused) {
        // Rolled back before the refusal is told, because a box requested under the write lock
        // throws BoxUnderLock. Refused does not derive from std::exception, so it needs this
        // handler of its own.
        if (transaction)
            transaction->rollback();
        result.focus = refused.focus;
        framework::tellRefusal(refused.message);
    } catch (const std::exception &error) {
        // The details are taken from the error before rollback() makes further use of the
        // database.
        const shell::ErrInfo info = shell::errInfo(error);
        if (transaction)
            transaction->rollback();
        // The report should appear under the normal pointer, so the hourglass is undone early. The
        // guard undoes it again on return, which is ignored when nothing is counted any more.
        ui::hourglass(false);
        shell::ErrorReport(info, state.caption + QStringLiteral(":ZapiszDokument:") + lookup + QStringLiteral(":"));
    }
    // After a refusal or an error, number may hold one that was taken but never stored, so callers
    // must look at stored first.
    return result;
}

} // namespace

// The document, editor state and field checks are const, so a repeated attempt starts from the
// same input.
SaveResult saveDocument(QWidget *parent, db::Database &database, const shell::PurchaseRegister &reg,
                        const PurchaseDocument &document, const EditorState &state, const FieldChecks &checked)
{
    // The questions of the checks under the lock are asked before the transaction that stores (the
    // save starts over with each answer), their messages told after it.
    return framework::save::run([&] { return saveOnce(parent, database, reg, document, state, checked); });
}

} // namespace purchases
