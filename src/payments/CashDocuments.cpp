/*
 * Keeps the cash register's documents in step with the sales and purchase documents they settle.
 * Both kinds share one save path and one delete path, and a CashSide supplies the differences. A
 * save checks the source document, reads the rows already linked to it, reaches a verdict, and
 * then stores the row, carries the balances on and recomputes the paid amount, in that order,
 * because the last two steps read stored rows. A deletion starts from the same links and removes,
 * zeroes or keeps the cash document. Each path holds one transaction and commits it just before a
 * successful return, so an early false return gives up its writes.
 */
#include "payments/CashDocuments.h"

#include "connection/Login.h"
#include "framework/RecordHelpers.h"
#include "framework/SaveTalk.h"
#include "payments/CashBalances.h"
#include "payments/CashRows.h"
#include "platform/sqlfunctions/Dates.h"
#include "platform/sqlfunctions/Format.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Ui.h"
#include "registers/Numbering.h"
#include "registers/Periods.h"

#include <algorithm>

namespace payments {

namespace {

// Line breaks of the questions: LF then CR, as the cash questions have always had them.
const QString kBreak = QStringLiteral("\n\r");

const QString kClosedMonth = QStringLiteral(
    "Dokument kasowy nie może zostać zapisany, ponieważ należy do zamkniętego miesiąca. Zapis zabroniony. Zmień datę "
    "faktury, otwórz miesiąc dokumentów kasowych lub wyłącz zapisywanie dokumentu kasowego i spróbuj ponownie.");
const QString kNoNumber = QStringLiteral(
    "Nie można ustalić numeru dokumentu kasowego. Sprawdź sposób numeracji rejestru kasowego lub wyłącz zapisywanie "
    "dokumentu kasowego i spróbuj ponownie.");
// Ends with a space because newCashNumber appends the reason the numbering stopped.
const QString kNoNumberStopped = QStringLiteral("Nie można ustalić numeru dokumentu kasowego. ");
// Title of the two questions asked on deletion; the questions of a save pass none.
const QString kQuestionTitle = QStringLiteral("Komunikat");

// The two values of Inddok. A receipt puts its amount in Ma and raises the balance, a payment puts
// it in Wn and lowers it.
const QString kReceipt = QStringLiteral("KP");
const QString kPayment = QStringLiteral("KW");

// The points in which the sales and the purchase routines differ. The texts name the source
// document's own kind: a purchase's cash document never speaks of sales.
struct CashSide {
    QString code;         // ZRodzaj
    // A negative total takes the opposite kind, see kindOf.
    QString positiveKind; // the cash document of a positive total
    QString saveName;     // the error report names
    QString deleteName;
    QString (*description)(const CashSource &document);
    QString linkedLead;   // "Dokument ... jest powiązany z dokumentem kasowym: "
    QString documentKind; // after "dokument": "sprzedaży", "zakupu"
    QString registerKind; // after "rejestru": "sprzedaży", "zakupów"
};

// Filled by position, so a new CashSide field has to be added at the same place in both constants.
// They copy kReceipt and kPayment while the program starts, and objects at this level are built
// from top to bottom, so they have to stay below those two.
const CashSide kSales{QStringLiteral("SPR"),
                      kReceipt,
                      QStringLiteral("ZapiszDokumentKasowySp"),
                      QStringLiteral("UsunDokumentKasowySp"),
                      &OpisSprzedazy,
                      QStringLiteral("Dokument sprzedazy"),
                      QStringLiteral("sprzedaży"),
                      QStringLiteral("sprzedaży")};
const CashSide kPurchase{QStringLiteral("ZAK"),
                         kPayment,
                         QStringLiteral("ZapiszDokumentKasowyZak"),
                         QStringLiteral("UsunDokumentKasowyZak"),
                         &OpisZakupu,
                         QStringLiteral("Dokument zakupu"),
                         QStringLiteral("zakupu"),
                         QStringLiteral("zakupów")};

QString noOperationText(const CashSide &side)
{
    return "Brak definicji operacji dokumentu kasowego. Zdefiniu w programie kasowy operacje kasowe, a nastepnie w "
           "parametrach rejestru " +
           side.registerKind + " ustaw operację dla dokumentu KP i dokumentu KW.";
}

QString currencyText(const CashSide &side)
{
    return "Waluta rejestru " + side.registerKind +
           " nie odpowiada walucie rejestru kasowego. Zmień walutę rejestru lub wybierz inny rejestr kasowy i "
           "spróbuj ponownie.";
}

// The three answers explained in this text are acted on in decide: Yes unlinks the old cash
// document and writes a new one, No saves the invoice alone, and anything else stops the save.
// Text and branches have to change together.
QString staleLinkText(const CashSide &side)
{
    return "Program znalazł dokument kasowy, który jest powiązany z numerem faktury, która jest aktualnie "
           "zapisywana. Przyczyną takiej sytuacji może być usunięcie dokumentu " +
           side.documentKind +
           ", gdy dokument kasowy należał do raportu kasowego, zamkniętego miesiąca lub ustawiona była opcja "
           "modyfikacji tylko ostatniego dokumentu kasowego. Usunąć wskazanie do istniejącego dokumentu kasowego i "
           "utworzyć nowy dokument powiązany z wprowadzaną fakturą?" +
           kBreak + QStringLiteral("[Tak] - zapisanie faktury i nowego dokumentu kasowego") + kBreak +
           QStringLiteral("[Nie] - Zapisanie tylko faktury (bez dokumentu kasowego)") + kBreak +
           QStringLiteral("[Anuluj] - Rezygnacja z zapisu dokumentów");
}

QString zeroedRemark(const CashSide &side)
{
    return "Wyzerowany po usunięciu dokumentu " + side.documentKind;
}

// An invalid date gives an empty string, so a description built without a date keeps its wording
// and merely lacks the day.
QString dayText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString otherKind(const QString &kind)
{
    return kind == kReceipt ? kPayment : kReceipt;
}

// The sign picks the kind. A sale of 120 gives KP and a sale of -120 gives KW; a purchase of 120
// gives KW and one of -120 gives KP. Zero would fall in with the negative amounts, but
// checkedAmount refuses a zero total before it asks for the kind.
QString kindOf(const CashSide &side, num::Currency amount)
{
    return amount > num::Currency{} ? side.positiveKind : otherKind(side.positiveKind);
}

// A key of zero or less means that no operation is set for the kind; checkedAmount stops the save
// on it.
qint32 operationOf(const CashLink &link, const QString &kind)
{
    return kind == kReceipt ? link.KasaKPIndopk : link.KasaKWIndopk;
}

void warn(const QString &text)
{
    framework::save::tell(nullptr, text, ui::Icon::Exclamation);
}

QVariant amountValue(num::Currency amount)
{
    return QVariant::fromValue(amount);
}

// Stores a day as midnight, so the column carries no time of day.
QDateTime dayStart(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}

// The cash documents of one register linked to a source document, in register order.
struct Linked {
    // Counts the links within the one cash register; 0 means there is nothing to rewrite or
    // delete.
    int count = 0;
    // The rows written here fill one of the two columns, so for a single document this is its
    // unsigned amount.
    num::Currency total; // Wn plus Ma
    QString kind;        // of the last one read
    QString number;
    bool inReport = false;    // some Numrap is not empty
    bool monthClosed = false; // some Wskzam is set
    CashPosition position;    // of the last one read
};

// Reads all rows with the link and keeps those of the given cash register. The totals and flags
// gather over every kept row, while kind, number and position come from the row that stands last
// in register order. With no match the result stays at its defaults: count 0, empty number, both
// flags false.
Linked linkedDocuments(db::Database &database, qint32 cashRegister, const QString &code, qint32 sourceRegister,
                       const QString &number)
{
    // Only the link is asked of the engine: with the register in the condition too, it may prefer to
    // walk the register's documents, most of which are linked to nothing.
    db::Recordset rows = database.openRecordset(
        QStringLiteral("SELECT indrka, numer, rok, miesiac, Inddok, Wn, Ma, Numrap, Wskzam FROM kadok WHERE "
                       "ZRodzaj = ? And ZRejestr = ? And ZNumer = ?"),
        db::RecordsetType::Snapshot, {code, sourceRegister, number});
    struct Row {
        CashPosition position;
        QString kind;
    };
    QList<Row> found;
    Linked linked;
    for (; !rows.eof(); rows.moveNext()) {
        // Takes the place of a register condition in the query; without it, documents of other
        // cash registers would be counted as linked here.
        if (rows.value("indrka").toInt() != cashRegister)
            continue;
        found.append({{rows.value("rok").toInt(), rows.value("miesiac").toInt(), rows.value("numer").toString()},
                      rows.value("Inddok").toString()});
        linked.total += money(rows.value("Wn")) + money(rows.value("Ma"));
        // A Null Numrap reads as an empty string and so counts as not being in a report.
        linked.inReport = linked.inReport || !rows.value("Numrap").toString().isEmpty();
        // A Null Wskzam counts as an open month.
        linked.monthClosed = linked.monthClosed || (!rows.value("Wskzam").isNull() && rows.value("Wskzam").toBool());
    }
    linked.count = int(found.size());
    if (!found.isEmpty()) {
        // The query has no ORDER BY, so the last document is looked for with comesBefore, the
        // order the balances follow, and not taken from the order of reading.
        const Row &last = *std::max_element(found.cbegin(), found.cend(), [](const Row &a, const Row &b) {
            return comesBefore(a.position, b.position);
        });
        linked.kind = last.kind;
        linked.number = last.position.number;
        linked.position = last.position;
    }
    return linked;
}

// The number alone matters to the callers, which compare it with the linked document's; the date
// that the service also hands back is dropped.
QString lastCashNumber(qint32 cashRegister)
{
    QDate lastDate;
    return registers::NumerOstatniKartoteki(QStringLiteral("kadok"), QStringLiteral("swrka"), QStringLiteral("Data"),
                                            cashRegister, lastDate);
}

// The cash register's next number, or nothing after telling the user why there is none.
std::optional<QString> newCashNumber(qint32 cashRegister, const QDate &date)
{
    // There are two ways to end without a number: the numbering names the place where it stopped,
    // or it returns an empty number or "?". Each has its own message, and both make decide return
    // KeepFalse.
    const registers::NumeracjaOkresu numbers = registers::NumeryOkresu(QStringLiteral("kadok"), QStringLiteral("swrka"),
                                                                       QStringLiteral("data"), cashRegister, date);
    if (!numbers.stoppedAt.isEmpty()) {
        warn(kNoNumberStopped + registers::numberingStopped(numbers.stoppedAt));
        return std::nullopt;
    }
    if (numbers.next.isEmpty() || numbers.next == QLatin1String("?")) {
        warn(kNoNumber);
        return std::nullopt;
    }
    return numbers.next;
}

// Carries the balances on from the position through the end of the register, the document of the
// position's number included or not.
bool recount(db::Database &database, qint32 cashRegister, const CashPosition &from, num::Currency running,
             bool including)
{
    // Errors are reported here under the recount's own name and turned into false.
    // writeCashDocument passes that on, so the row it has just stored is given up together with
    // the failed recount.
    try {
        recountAfter(database, cashRegister, from, running, including);
        return true;
    } catch (...) {
        framework::save::report(QStringLiteral("PrzeliczDokKasy"));
        return false;
    }
}

// What the checks of a save decided.
enum class Verdict { Write, KeepTrue, KeepFalse };

// The checks that stop a save before anything is read: period, zero amount, closed cash month,
// operation and currency. Gives the amount the cash document carries.
std::optional<num::Currency> checkedAmount(db::Database &database, const CashSide &side, const CashLink &link,
                                           const CashSource &document, qint16 &year, quint8 &month)
{
    // Has to come first: it fills year and month, which the closed month check below uses.
    if (!registers::OkresCheck(document.date, year, month))
        return std::nullopt;
    if (document.amount.isZero()) {
        framework::save::tell(nullptr,
                              "Program nie może zapisać zerowego dokumentu " + side.positiveKind +
                                  ". Zmień wartośc faktury lub wyłącz zapisywanie dokumentu kasowego i spróbuj "
                                  "ponownie.",
                              ui::Icon::Information);
        return std::nullopt;
    }
    if (registers::monthClosedIn(database, QStringLiteral("kadok"), QStringLiteral("swrka"), link.KasaIndrka, month,
                                 year)) {
        warn(kClosedMonth);
        return std::nullopt;
    }
    // Looks up the operation for the kind that the total's sign gives, so a register with just the
    // KP operation set can still take a positive sale.
    if (operationOf(link, kindOf(side, document.amount)) <= 0) {
        warn(noOperationText(side));
        return std::nullopt;
    }
    // The cash register works in one currency. The document's main amount is used when its
    // currency matches, otherwise the second amount; when neither fits, the save is refused, as
    // nothing is converted here.
    if (document.currency == link.KasaWaluta)
        return document.amount;
    if (document.currency2 == link.KasaWaluta && document.amount2 > num::Currency{})
        return document.amount2;
    warn(currencyText(side));
    return std::nullopt;
}

// The rules over the documents already linked (several, locked, a stale link, only the last one
// changeable). `number` is the cash document's number when the verdict is Write.
Verdict decide(db::Database &database, const CashSide &side, const CashLink &link, const CashSource &document,
               num::Currency amount, Linked &linked, QString &number)
{
    // A changed document whose cash document is already in a cash report leaves that one
    // untouched, whatever the new total is. This comes before the other rules so that no later
    // branch can reach the write.
    const bool changed = document.mode == QLatin1String("Popraw");
    if (changed && linked.inReport)
        return Verdict::KeepTrue;
    // With several linked documents there is no telling which one should take the new amount, so
    // none is changed and the source document is still saved. The warning is shown when the totals
    // differ and automatic changes are switched on.
    if (linked.count > 1) {
        if (linked.total != amount && link.KasaAutoMod)
            warn("Liczba wystawionych dokumentów kasowych rozliczających dokument " + side.documentKind + " wynosi: " +
                 QString::number(linked.count) + ". Dokument kasowy nie może zostać automatycznie zmieniony.");
        return Verdict::KeepTrue;
    }
    // A document saved for the first time should have no cash document yet, so a link found now
    // was left by an earlier document with the same register and number. One way this arises is a
    // deletion that kept the locked cash document and its link.
    if (linked.count == 1 && document.mode == QLatin1String("Nowy")) {
        const ui::Answer answer = framework::save::ask(nullptr, staleLinkText(side), ui::Buttons::YesNoCancel,
                                                       ui::Icon::Question, ui::Answer::Cancel);
        if (answer == ui::Answer::No)
            return Verdict::KeepTrue;
        if (answer != ui::Answer::Yes)
            return Verdict::KeepFalse;
        // Clears the link but keeps the old row and its amounts, so the register's balances do not
        // change. The update belongs to the transaction of the save and is given up if a later
        // step fails, for instance when no new number can be found.
        database.execute(QStringLiteral("UPDATE kadok SET ZRodzaj = Null, ZRejestr = Null, ZNumer = Null WHERE "
                                        "indrka = ? And ZRodzaj = ? And ZRejestr = ? And ZNumer = ?"),
                         {link.KasaIndrka, side.code, document.sourceRegister, document.number});
        // Forgetting what was read makes the code below take the path of a new document. Without
        // it the number just unlinked would be reused and its row overwritten.
        linked = Linked{};
    }
    if (linked.count == 0) {
        const std::optional<QString> fresh = newCashNumber(link.KasaIndrka, document.date);
        if (!fresh)
            return Verdict::KeepFalse;
        number = *fresh;
        return Verdict::Write;
    }
    number = linked.number;
    // The last document of the register may always be rewritten, an earlier one when KasaAutoMod
    // is on. Past this line the cash document will not be changed.
    if (number.isEmpty() || sameNumber(number, lastCashNumber(link.KasaIndrka)) || link.KasaAutoMod)
        return Verdict::Write;
    if (linked.total == amount)
        return Verdict::KeepTrue;
    // Example: the linked document 7 holds 100.00, is not the last one, and the invoice now totals
    // 120.00. Yes saves the invoice and leaves 100.00 in the cash register; No stops the save.
    const QString question =
        QStringLiteral("Ustawiona jest opcja modyfikacji tylko ostatniego dokumentu kasowego. Zmiana wartości faktury "
                       "nie spowoduje zmiany wartości dokumentu kasowego.") +
        kBreak + "Nr powiązanego dokumentu kasowego: " + number +
        ", wartość: " + db::sqlfunctions::formatNumber(linked.total.toDouble(), u"#,##0.00") + kBreak +
        "Zapisać dokument " + side.documentKind + "?";
    return framework::save::askYesNo(nullptr, question) ? Verdict::KeepTrue : Verdict::KeepFalse;
}

// Sets every field the cash document takes on each write; false when the table refuses the row.
bool fillCashRow(db::Database &database, db::Recordset &row, const CashSide &side, const CashLink &link,
                 const CashSource &document, num::Currency amount, num::Currency opening, num::Currency &closing)
{
    const QString kind = kindOf(side, amount);
    // The sign has already gone into the kind, so the columns hold positive amounts. A purchase of
    // -50 becomes a KP with Ma 50.
    const num::Currency absolute = amount < num::Currency{} ? -amount : amount;
    const bool receipt = kind == kReceipt;
    row.setValue("Inddok", kind);
    row.setValue("Indopk", operationOf(link, kind));
    row.setValue("Dotyczy", side.description(document));
    row.setValue("Indkon", document.contractor);
    // Cuts name and address to 255 characters.
    row.setValue("Nazkon", document.contractorText.left(255));
    row.setValue("SaldoPocz", amountValue(opening));
    // Both columns are set on each write, the unused one to Null. When a corrected total turns a
    // KP into a KW, the old Ma would otherwise remain and count in the balance and in the paid
    // amount.
    row.setValue("Ma", receipt ? amountValue(absolute) : QVariant());
    row.setValue("Wn", receipt ? QVariant() : amountValue(absolute));
    // With an opening balance of 200, a KP of 50 closes at 250 and a KW of 50 at 150. This must
    // match the rule of recountAfter, which starts from this value for the documents that follow.
    closing = receipt ? opening + absolute : opening - absolute;
    row.setValue("SaldoKonc", amountValue(closing));
    row.setValue("miesiac", document.date.month());
    row.setValue("rok", document.date.year());
    row.setValue("Indoso", connection::currentUser().UserId);
    row.setValue("Datazap", db::sqlfunctions::localNow());
    row.setValue("ZRodzaj", side.code);
    row.setValue("ZRejestr", document.sourceRegister);
    row.setValue("ZNumer", document.number);
    row.setValue("Uwagi", document.remarks);
    if (framework::RstCheck(database, row, QStringLiteral("kadok")))
        return true;
    // Drops the pending edit or new row, so the refused values are not stored.
    row.cancelUpdate();
    return false;
}

// Writes the cash document (adding it, or rewriting the one linked), then the balances after it
// and the paid amount. A rewritten document that moved to a later period carries the balances on
// from where it stood.
bool writeCashDocument(db::Database &database, const CashSide &side, const CashLink &link, const CashSource &document,
                       num::Currency amount, const Linked &linked, const QString &number)
{
    ui::HourglassGuard busy;
    const CashPosition written{document.date.year(), document.date.month(), number};
    // Leaves out the document's own number, so a rewritten row does not take its own old balance
    // as its opening. The first document of a register opens at 0.
    const num::Currency opening = closingBefore(database, link.KasaIndrka, written).value_or(num::Currency{});
    db::Recordset row = database.openRecordset(QStringLiteral("SELECT * FROM kadok WHERE indrka = ? And numer = ?"),
                                               db::RecordsetType::Dynaset, {link.KasaIndrka, number});
    // The linked row is rewritten under its own number. In all other cases a new row is added, and
    // the register key and number are set just there, so a rewrite cannot change them.
    if (linked.count == 1 && !row.eof()) {
        row.edit();
    } else {
        row.addNew();
        row.setValue("indrka", link.KasaIndrka);
        row.setValue("numer", number);
        row.setValue("data", dayStart(document.date));
    }
    num::Currency closing;
    if (!fillCashRow(database, row, side, link, document, amount, opening, closing))
        return false;
    row.update();
    row.close();
    // Example of a move to a later month: A (Ma 100, March) is followed by B (Ma 50, April), and A
    // goes to May. Its opening was taken as B's old closing, 150. Starting again at A's old place
    // with 0 gives B 0 to 50 and then A 50 to 150, which is why A itself is included. A document
    // that stays or moves to an earlier month starts from its new place, since its old place lies
    // within the range recounted.
    const bool recounted =
        linked.count == 1 && comesBefore(linked.position, written)
            ? recount(database, link.KasaIndrka, linked.position,
                      closingBefore(database, link.KasaIndrka, linked.position).value_or(num::Currency{}), true)
            : recount(database, link.KasaIndrka, written, closing, false);
    if (!recounted)
        return false;
    // Has to follow the stored row, because the paid amount is summed from kadok and not taken
    // from `amount`.
    ZaplaconoAktualizuj(database, QStringLiteral("zapisz"), side.code, document.sourceRegister, document.number, {});
    return true;
}

bool saveCashDocumentOnce(db::Database &database, const CashSide &side, const CashLink &link,
                          const CashSource &document)
{
    try {
        db::Transaction transaction(database);
        qint16 year = 0;
        quint8 month = 0;
        // The checks run before the links are read, so a refused document costs no search and
        // raises no question about linked documents.
        const std::optional<num::Currency> amount = checkedAmount(database, side, link, document, year, month);
        if (!amount)
            return false;
        Linked linked = linkedDocuments(database, link.KasaIndrka, side.code, document.sourceRegister, document.number);
        QString number;
        switch (decide(database, side, link, document, *amount, linked, number)) {
        case Verdict::KeepFalse:
            return false;
        case Verdict::KeepTrue:
            // No row was changed on the way here: decide unlinks a stale document just on the path
            // that ends in Write or KeepFalse.
            transaction.commit();
            return true;
        case Verdict::Write:
            break;
        }
        if (!writeCashDocument(database, side, link, document, *amount, linked, number))
            return false;
        transaction.commit();
        return true;
    } catch (...) {
        framework::save::report(side.saveName);
        return false;
    }
}

// Its questions are asked before the transaction that writes (see framework::save), its messages
// told after it.
bool saveCashDocument(db::Database &database, const CashSide &side, const CashLink &link, const CashSource &document)
{
    return framework::save::run([&] { return saveCashDocumentOnce(database, side, link, document); });
}

QString linkedText(const CashSide &side, const Linked &linked)
{
    return side.linkedLead + " jest powiązany z dokumentem kasowym: " + linked.kind + " Nr " + linked.number;
}

// Zeroes the cash document in place (its link stays) and carries the balances on after it; false
// when the recount failed (it has reported why).
bool zeroCashDocument(db::Database &database, const CashSide &side, qint32 cashRegister, const QString &number)
{
    // Setting the closing balance to the opening one keeps the row in agreement with its zero
    // amounts. With opening 100 and Ma 50 the closing falls from 150 to 100, and the recount reads
    // that 100 as the start for the next document, so this update must come first.
    database.execute(QStringLiteral("UPDATE kadok SET Wn = 0, Ma = 0, SaldoKonc = SaldoPocz, Uwagi = ? WHERE "
                                    "indrka = ? And numer = ?"),
                     {zeroedRemark(side), cashRegister, number});
    return PrzeliczDokKasy(database, cashRegister, number, false);
}

bool deleteCashDocumentOnce(db::Database &database, const CashSide &side, qint32 cashRegister, qint32 sourceRegister,
                            const QString &number)
{
    try {
        db::Transaction transaction(database);
        const Linked linked = linkedDocuments(database, cashRegister, side.code, sourceRegister, number);
        // A source document without a cash document is the plain case: nothing to do, and the
        // deletion may go on.
        if (linked.count == 0) {
            transaction.commit();
            return true;
        }
        // A document in a report or a closed month is kept with its amounts and its link, whatever
        // the answer. The answer decides just whether the source document may still be deleted,
        // and No is the default.
        if (linked.inReport || linked.monthClosed) {
            const bool keep = framework::save::askYesNo(
                nullptr,
                linkedText(side, linked) +
                    ", który został ujęty w raporcie kasowym lub należy do zamkniętego okresu obliczeniowego. "
                    "Dokument kasowy nie może zostać zmodyfikowany. Usunać dokument " +
                    side.documentKind + "?",
                ui::Answer::No, kQuestionTitle);
            transaction.commit();
            return keep;
        }
        // The last document can be removed without leaving a gap in the numbers, and with none
        // after it there are no balances to carry on. An earlier one is zeroed at most, so its
        // number stays in the register.
        if (sameNumber(linked.number, lastCashNumber(cashRegister))) {
            database.execute(QStringLiteral("DELETE FROM kadok WHERE indrka = ? And numer = ?"),
                             {cashRegister, linked.number});
        } else {
            const ui::Answer answer =
                framework::save::ask(nullptr,
                                     linkedText(side, linked) +
                                         ", który nie jest ostatnim dokumentem rejestru kasowego. Program może jedynie "
                                         "wyzerować wartość dokumentu. Wyzerować dokument kasowy powiązany z fakturą?",
                                     ui::Buttons::YesNoCancel, ui::Icon::Question, ui::Answer::Cancel, kQuestionTitle);
            // Cancel, or closing the question, stops the deletion of the source document as well.
            // No goes on and leaves the cash document with its amounts.
            if (answer != ui::Answer::Yes && answer != ui::Answer::No)
                return false;
            if (answer == ui::Answer::Yes && !zeroCashDocument(database, side, cashRegister, linked.number))
                return false;
        }
        // Summed after the row is deleted or zeroed. A zeroed document keeps its link but adds 0;
        // one kept by the answer No still counts in full.
        ZaplaconoAktualizuj(database, QStringLiteral("usun"), side.code, sourceRegister, number, {});
        transaction.commit();
        return true;
    } catch (...) {
        framework::save::report(side.deleteName);
        return false;
    }
}

bool deleteCashDocument(db::Database &database, const CashSide &side, qint32 cashRegister, qint32 sourceRegister,
                        const QString &number)
{
    return framework::save::run(
        [&] { return deleteCashDocumentOnce(database, side, cashRegister, sourceRegister, number); });
}

// The sums of Wn and Ma over the rows of a table linked to a source document.
std::pair<num::Currency, num::Currency> linkedSums(db::Database &database, const QString &table, const QString &kind,
                                                   qint32 sourceRegister, const QString &number)
{
    // The table name is joined into the text because SQL takes no parameter for it; the callers
    // pass fixed names. Unlike linkedDocuments this does not filter by cash register, so payments
    // from every register count.
    db::Recordset rows =
        database.openRecordset("SELECT Wn, Ma FROM " + table + " WHERE ZRodzaj = ? And ZRejestr = ? And ZNumer = ?",
                               db::RecordsetType::Snapshot, {kind, sourceRegister, number});
    std::pair<num::Currency, num::Currency> sums;
    for (; !rows.eof(); rows.moveNext()) {
        sums.first += money(rows.value("Wn"));
        sums.second += money(rows.value("Ma"));
    }
    return sums;
}

// Where a kind's paid amount lives and which side of the items pays it.
struct PaidTarget {
    const char *kind;
    const char *table;
    const char *keyColumn;
    // True takes the sum of Ma as the paid amount, false the sum of Wn.
    bool fromMa;
};

// A kind added here needs a table with the columns Zaplacono, Datazap and Numer, since the update
// in ZaplaconoAktualizuj names them for every target.
const PaidTarget kPaidTargets[] = {
    {"SPR", "fadok", "Indrsp", true},
    {"ZAK", "zadok", "Indrza", false},
    {"RUM", "umrch", "indrum", false},
};

} // namespace

// Gives for example "FVAT 12/2024 z 05.03.2024".
QString OpisSprzedazy(const CashSource &document)
{
    return document.kind + QLatin1Char(' ') + document.number + QStringLiteral(" z ") + dayText(document.date);
}

// Puts the supplier's number and date first and the register's own in brackets, for example "FZ
// 77/A z 01.03.2024 (Nr rej. 15/2024 z 04.03.2024)".
QString OpisZakupu(const CashSource &document)
{
    return document.kind + QLatin1Char(' ') + document.supplierNumber + QStringLiteral(" z ") +
           dayText(document.issueDate) + QStringLiteral(" (Nr rej. ") + document.number + QStringLiteral(" z ") +
           dayText(document.date) + QLatin1Char(')');
}

bool ZapiszDokumentKasowySp(db::Database &database, const CashLink &link, const CashSource &document)
{
    return saveCashDocument(database, kSales, link, document);
}

bool ZapiszDokumentKasowyZak(db::Database &database, const CashLink &link, const CashSource &document)
{
    return saveCashDocument(database, kPurchase, link, document);
}

bool UsunDokumentKasowySp(db::Database &database, qint32 cashRegister, qint32 sourceRegister, const QString &number)
{
    return deleteCashDocument(database, kSales, cashRegister, sourceRegister, number);
}

bool UsunDokumentKasowyZak(db::Database &database, qint32 cashRegister, qint32 sourceRegister, const QString &number)
{
    return deleteCashDocument(database, kPurchase, cashRegister, sourceRegister, number);
}

bool PrzeliczDokKasy(db::Database &database, qint32 cashRegister, const QString &number, bool fromPrevious)
{
    try {
        const std::optional<CashPosition> position = cashPosition(database, cashRegister, number);
        // Thrown inside the try on purpose: the handler below reports it like a database error and
        // returns false.
        if (!position)
            throw db::DbError(db::err::NoCurrentRecord, QStringLiteral("Brak bieżącego rekordu."));
        db::Transaction transaction(database);
        // From the document before, when there is one, the document itself is recomputed too; the
        // register's first document keeps the balance it has.
        const std::optional<num::Currency> before =
            fromPrevious ? closingBefore(database, cashRegister, *position) : std::nullopt;
        if (before) {
            recountAfter(database, cashRegister, *position, *before, true);
        } else {
            db::Recordset own =
                database.openRecordset(QStringLiteral("SELECT SaldoKonc FROM kadok WHERE indrka = ? And numer = ?"),
                                       db::RecordsetType::Snapshot, {cashRegister, number});
            // The row is there, as its position was found above. Its stored closing balance is
            // taken as correct, so a caller that changes the amounts must set SaldoKonc first, as
            // zeroCashDocument does.
            const num::Currency running = money(own.value(0));
            own.close();
            recountAfter(database, cashRegister, *position, running);
        }
        transaction.commit();
        return true;
    } catch (...) {
        framework::save::report(QStringLiteral("PrzeliczDokKasy"));
        return false;
    }
}

bool ZaplaconoAktualizuj(db::Database &database, const QString &action, const QVariant &kind, qint32 sourceRegister,
                         const QString &number, num::Currency extra)
{
    const QString code = kind.isNull() ? QString() : kind.toString();
    if (code.isEmpty())
        return true;
    const PaidTarget *target = std::find_if(std::begin(kPaidTargets), std::end(kPaidTargets),
                                            [&](const PaidTarget &t) { return code == QLatin1String(t.kind); });
    // A kind without a target has no paid amount to keep, which counts as success.
    if (target == std::end(kPaidTargets))
        return true;
    // For any other action `extra` is added on top of the linked sums; the deletion path here
    // passes zero.
    num::Currency paid = action == QLatin1String("zapisz") ? num::Currency{} : extra;
    std::pair<num::Currency, num::Currency> sums =
        linkedSums(database, QStringLiteral("kadok"), code, sourceRegister, number);
    // Without the bank program its table is not queried at all.
    if (shell::PrgStan().BankObecny) {
        const auto bank = linkedSums(database, QStringLiteral("bapoz"), code, sourceRegister, number);
        sums.first += bank.first;
        sums.second += bank.second;
    }
    paid += target->fromMa ? sums.second : sums.first;
    // The amount is set from a full sum and not adjusted by a difference, so repeating the call
    // gives the same result. Half-even rounding sends 10.125 to 10.12 and 10.135 to 10.14.
    database.execute(QStringLiteral("UPDATE ") + QLatin1String(target->table) +
                         QStringLiteral(" SET Zaplacono = ?, Datazap = ? WHERE ") + QLatin1String(target->keyColumn) +
                         QStringLiteral(" = ? And Numer = ?"),
                     {amountValue(paid.rounded(2, num::Rounding::HalfEven)),
                      dayStart(db::sqlfunctions::localNow().date()), sourceRegister, number});
    return true;
}

} // namespace payments
