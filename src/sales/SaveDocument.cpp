/*
 * Stores a sales document with its lines in one database transaction, and prepares what goes with
 * a save: refreshed windows, a print request, a cash document request. ZapiszDokument runs the
 * checks and then the steps of Transaction, which share the result, the key of the stored version
 * and the values read from it. A changed document is deleted and written anew, so whatever must
 * outlive the deletion is read before it. A step ends the save by throwing, which leaves the
 * commit unreached, and ZapiszDokument turns the exception into a status.
 */
#include "sales/SaveDocument.h"

#include "connection/Connection.h"
#include "connection/Login.h"
#include "framework/RowWriter.h"
#include "framework/SaveTalk.h"
#include "platform/db/Database.h"
#include "platform/sqlfunctions/Values.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Ui.h"
#include "registers/Numbering.h"
#include "registers/NumberingContinuity.h"
#include "registers/RegisterGuards.h"
#include "sales/SaveChecks.h"
#include "sales/SalesLayout.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"
#include "shell/WindowProtocol.h"

#include <QDateTime>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace sales {

namespace {

const QString kFadok = QStringLiteral("fadok");
const QString kFapoz = QStringLiteral("fapoz");
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// A check inside the transaction said no: the user is told why (or `message`) once the transaction
// is rolled back.
struct Refusal {
    // The default leaves no field named; a date the user does not confirm names the issue date.
    Focus focus = Focus::None;
    // Empty where a step throws a bare Refusal; insert fills it with the reason given by the row
    // writer.
    QString message;
};

// A cell or box that should hold a number holds something else.
class NotANumber : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The register in use by the program, not one carried by the document. Every step reads its key
// and settings through here, so they all work on the same register as long as the program state
// does not change during a save.
const shell::SalesRegister &reg()
{
    return shell::PrgStan().SpRejestr;
}

// An empty box is stored as Null and not as an empty string.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The amount a cell or box shows, exactly; an empty one is Null.
QVariant decimalOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const std::optional<num::Currency> amount = num::Currency::parse(trimmed);
    // Unreadable text must not turn into Null or 0, which would store a wrong amount without a
    // word. The exception carries the text of the cell for the report in ZapiszDokument.
    if (!amount)
        throw NotANumber(text.toStdString());
    return QVariant::fromValue(*amount);
}

QVariant negated(const QVariant &amount)
{
    // Null stays Null, so an amount that was not given does not become 0 in the line before a
    // correction.
    return amount.isNull() ? amount : QVariant::fromValue(-amount.value<num::Currency>());
}

// For fields that need an amount: an empty text gives 0, while text that is no number still throws
// through decimalOf.
num::Currency amountOr0(const QString &text)
{
    const QVariant amount = decimalOf(text);
    return amount.isNull() ? num::Currency() : amount.value<num::Currency>();
}

QVariant dateOrNull(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

using Row = framework::RowWriter::Row;

// The columns of fapoz a line writes, found once per save rather than once for every line.
struct LineColumns {
    explicit LineColumns(const framework::RowWriter &lines)
        : indrsp(lines.column(QStringLiteral("Indrsp"))), inddok(lines.column(QStringLiteral("Inddok"))),
          numer(lines.column(QStringLiteral("Numer"))), datawyst(lines.column(QStringLiteral("Datawyst"))),
          pozycja(lines.column(QStringLiteral("Pozycja"))), wskKor(lines.column(QStringLiteral("WskKor"))),
          indpro(lines.column(QStringLiteral("Indpro"))), symbol(lines.column(QStringLiteral("Symbol"))),
          nazwa(lines.column(QStringLiteral("Nazwa"))), ilosc(lines.column(QStringLiteral("Ilosc"))),
          indjed(lines.column(QStringLiteral("Indjed"))), cenanet(lines.column(QStringLiteral("Cenanet"))),
          cenabr(lines.column(QStringLiteral("Cenabr"))), cenawal(lines.column(QStringLiteral("Cenawal"))),
          nettoWal(lines.column(QStringLiteral("NettoWal"))), vatWal(lines.column(QStringLiteral("VATWal"))),
          bruttoWal(lines.column(QStringLiteral("BruttoWal"))), indvat(lines.column(QStringLiteral("Indvat"))),
          wartNetto(lines.column(QStringLiteral("WartNetto"))), wartBrutto(lines.column(QStringLiteral("WartBrutto"))),
          wartVat(lines.column(QStringLiteral("WartVAT"))), indksp(lines.column(QStringLiteral("Indksp"))),
          symksp(lines.column(QStringLiteral("Symksp"))), indwks(lines.column(QStringLiteral("Indwks"))),
          miesiac(lines.column(QStringLiteral("Miesiac"))), rok(lines.column(QStringLiteral("Rok")))
    {
    }
    // Column numbers as the row writer gave them; they are meant for rows made by that same
    // writer.
    int indrsp, inddok, numer, datawyst, pozycja, wskKor, indpro, symbol, nazwa, ilosc, indjed, cenanet, cenabr,
        cenawal, nettoWal, vatWal, bruttoWal, indvat, wartNetto, wartBrutto, wartVat, indksp, symksp, indwks, miesiac,
        rok;
};

// A row the table's definition refuses refuses the save.
void insert(framework::RowWriter &writer, const Row &row)
{
    if (!writer.insert(row))
        throw Refusal{Focus::None, writer.refusal()};
}

// The transaction's steps over one document. Its questions and messages go through
// framework::save: under the write lock a question is answered by what the user said before the
// transaction (see ZapiszDokument), and a message waits for the rollback or the commit.
class Transaction {
public:
    Transaction(db::Database &database, const SalesDocument &document, const CheckOutcome &period, SaveResult &result)
        : m_db(database), d(document), m_period(period), r(result), m_headers(database, kFadok),
          m_lines(database, kFapoz), c(m_lines)
    {
    }

    // The steps depend on their order. The number is settled before the stored version is looked
    // up, the old rows go before the new ones are written, and the links, the cash document and
    // the attachments use the final number. An exception from any step skips the commit.
    void run()
    {
        const qint16 days = qint16(std::lround(db::sqlfunctions::leadingNumber(d.daysText)));
        // Read before the transaction opens, because OdczytAutoRozlicz goes through the current
        // connection and not through m_db.
        const bool autoSettle = OdczytAutoRozlicz(d.issued(), days, d.paymentForm.toInt());
        db::Transaction transaction(m_db);
        monthStillOpen();
        takeNumber();
        lookUpStored();
        writeHeader(autoSettle);
        writeLines();
        linkOrders();
        proForma();
        numberingContinuity();
        cashDocument();
        attachments();
        transaction.commit();
    }

private:
    // The register's numbers of the document's period, read once per save: nothing written in the
    // transaction before the header changes them.
    const registers::NumeracjaOkresu &periodNumbers()
    {
        // Filled on first use, so takeNumber and newDocumentDate judge by the same reading.
        if (!m_numbers)
            m_numbers = registers::NumeryOkresu(kFadok, QStringLiteral("swrsp"), QStringLiteral("datawyst"),
                                                reg().Indrsp, d.issued());
        return *m_numbers;
    }

    // Checked again under the transaction's write lock: a month closed since the checks keeps the
    // document out, and no close can come in before the commit.
    void monthStillOpen()
    {
        // Uses the year and month found by the checks, the same pair that is written to the header
        // and the lines.
        if (!registers::monthClosedIn(m_db, kFadok, QStringLiteral("swrsp"), reg().Indrsp, m_period.month,
                                      m_period.year))
            return;
        framework::save::tell(nullptr, QStringLiteral("Dokument należy do zamkniętego miesiąca. Zapis zabroniony."),
                              ui::Icon::Exclamation);
        throw Refusal{};
    }

    void takeNumber()
    {
        // Two numbers are in play: m_key finds the stored version and r.number is the one written.
        // With popNumer "12" and the number changed to "15", document 12 is removed and 15 is
        // stored. With no popNumer the two are equal.
        if (!d.popNumer.isEmpty()) {
            m_key = d.popNumer;
            return;
        }
        // With automatic numbering the number in the document is replaced by the next one read
        // now, as another document may have taken it since the editor proposed it.
        if (reg().NumAuto)
            r.number = proposedNumber();
        m_key = r.number;
    }

    // The register's next number; a numbering that cannot give one refuses the save, whose number
    // would otherwise be its failure mark.
    QString proposedNumber()
    {
        const registers::NumeracjaOkresu &numbers = periodNumbers();
        if (!registers::NumerNowyDostepny(numbers))
            throw Refusal{};
        return numbers.next;
    }

    // Decides between a new and a changed document by what the table holds under m_key, and sets
    // the mode that writeHeader and PoZapisie go by.
    void lookUpStored()
    {
        db::Recordset stored = m_db.openRecordset(
            QStringLiteral("SELECT Rok, Miesiac, Datazaplaty, Wskzam FROM fadok WHERE Indrsp = ? AND Numer = ?"),
            db::RecordsetType::Snapshot, {reg().Indrsp, m_key});
        const bool found = !stored.eof();
        // The values are copied out before the recordset is closed, and long before
        // removeStoredVersion deletes the row they come from.
        const QVariantList old =
            found ? QVariantList{stored.value(0), stored.value(1), stored.value(2), stored.value(3)} : QVariantList{};
        stored.close();
        if (!found) {
            r.mode = QStringLiteral("Nowy");
            newDocumentDate();
            return;
        }
        r.mode = QStringLiteral("Popraw");
        // A document opened as new does not remove one already stored under its number; the
        // deletion below is left to a document opened for change.
        if (d.tag == QLatin1String("Nowy"))
            return;
        // The fourth value read is Wskzam, the document's own closed mark. It is tested apart from
        // the month and refuses the change even when the month is open.
        if (old.at(3).toBool()) {
            framework::save::tell(nullptr,
                                  QStringLiteral("Dokument nr ") + m_key +
                                      QStringLiteral(" należy do zamkniętego miesiąca. Zapis zabroniony."),
                                  ui::Icon::Exclamation);
            throw Refusal{};
        }
        // Kept for later steps: the old period goes to numberingContinuity and the date of payment
        // back into the new header.
        m_oldYear = qint16(old.at(0).toInt());
        m_oldMonth = old.at(1).toInt();
        m_oldPaidDate = old.at(2);
        removeStoredVersion();
    }

    // A new document is not dated before the last one of its numbering period unless the user says so.
    void newDocumentDate()
    {
        const registers::NumeracjaOkresu &numbers = periodNumbers();
        // Counts where takeNumber kept popNumer as the key but no such document is stored any
        // more: if numbers may not be edited, the document gets the next one. Otherwise it repeats
        // the same proposal from the same reading.
        if (reg().NumAuto && !reg().NumEdycja)
            r.number = proposedNumber();
        // A register without a defined numbering is only reported and the save goes on; one that
        // is defined but could not be read refuses it.
        if (!numbers.defined)
            registers::BrakNumeracji();
        else if (!numbers.read)
            throw Refusal{}; // reported: the date of the last document is not known
        // Only a strictly earlier date raises the question. With the last document dated the 10th,
        // one of the 8th is asked about and one of the 10th passes. A No puts the focus on the
        // issue date.
        const QDate last = numbers.lastDate;
        if (numbers.read && last.isValid() && d.issued() < last &&
            !framework::save::askYesNo(nullptr,
                                       QStringLiteral("Data dokumentu jest wcześniejsza od daty ostanio wystawionego "
                                                      "dokumentu. Ostatni dokument wystawiono z datą: ") +
                                           last.toString(kDateFormat) + QStringLiteral(". Zapisać dokument?")))
            throw Refusal{Focus::Datawyst};
    }

    // The stored version goes as a whole: header, lines, and when the number changes its
    // attachments, while its order and transport-order links move to the new number.
    void removeStoredVersion()
    {
        const QVariantList key{reg().Indrsp, m_key};
        // The document written anew keeps its rows' places: a list open elsewhere finds it again.
        m_headers.keepPlaces(QStringLiteral("Indrsp = ? AND Numer = ?"), key);
        m_lines.keepPlaces(QStringLiteral("Indrsp = ? AND Numer = ?"), key,
                           {QStringLiteral("Pozycja"), QStringLiteral("WskKor")});
        // Header and lines are deleted by register and number, so for a correction the lines
        // before and after it go together.
        m_db.execute(QStringLiteral("DELETE FROM fadok WHERE Indrsp = ? AND Numer = ?"), key);
        m_db.execute(QStringLiteral("DELETE FROM fapoz WHERE Indrsp = ? AND Numer = ?"), key);
        // Tells numberingContinuity that a stored document was replaced and its old period is
        // known.
        m_replaced = true;
        // With the number unchanged the links still point to the right document, and attachments()
        // stores the attachments under the same key at the end.
        if (m_key == r.number)
            return;
        // An empty list under the old number clears the attachments there; the current ones are
        // stored under the new number by the last step.
        registers::storeAttachments(m_db, {QStringLiteral("FADOK"), reg().Indrsp, m_key, 0}, reg().nazwa, {});
        const shell::ProgramState &state = shell::PrgStan();
        // In the order of the placeholders: the new number, then the register and the old number
        // that find the row. The orders are touched only where their part of the program is
        // present, and a failing update does not stop the save.
        const QVariantList moved{r.number, reg().Indrsp, m_key};
        if (state.ZamowieniaObecne)
            m_db.execute(QStringLiteral("UPDATE zmdok SET numrsp = ? WHERE indrsp = ? AND numrsp = ?"), moved,
                         db::OnError::Skip);
        if (state.TransportObecny)
            m_db.execute(QStringLiteral("UPDATE trdok SET numrsp = ? WHERE indrsp = ? AND numrsp = ?"), moved,
                         db::OnError::Skip);
    }

    void writeHeader(bool autoSettle)
    {
        const QString kind = d.kindCode();
        // Replaces the delivery date with the last day of its month. For 17 February 2024: back to
        // 1 February, 35 days on to 7 March, back to 1 March, one day less is 29 February. The 35
        // days lead from the first of any month into the following one. The result also goes back
        // to the caller.
        if (reg().MiesiacVAT && !d.deliveryDate.isNull()) {
            const QDate first = d.deliveryDate.toDate().addDays(1 - d.deliveryDate.toDate().day());
            const QDate next = first.addDays(35);
            r.deliveryDate = next.addDays(1 - next.day()).addDays(-1);
        }
        Row h = m_headers.newRow();
        h.setValue(QStringLiteral("Indrsp"), reg().Indrsp);
        h.setValue(QStringLiteral("Inddok"), d.kind);
        h.setValue(QStringLiteral("Numer"), textOrNull(r.number));
        h.setValue(QStringLiteral("Datawyst"), d.issueDate);
        h.setValue(QStringLiteral("Datasprz"), r.deliveryDate);
        // The reference to the corrected document is written for corrections alone; for other
        // kinds these columns are left unset.
        if (isCorrection(kind)) {
            h.setValue(QStringLiteral("KorIndrsp"), d.korIndrsp);
            h.setValue(QStringLiteral("KorInddok"), d.correctedKind);
            h.setValue(QStringLiteral("KorNumer"), textOrNull(d.correctedNumber));
            h.setValue(QStringLiteral("KorDatawyst"), d.correctedDate);
        }
        h.setValue(QStringLiteral("Indfpl"), d.paymentForm);
        // Zero or a negative number of days is stored as Null, so "no term" has a single form in
        // the table.
        const double days = db::sqlfunctions::leadingNumber(d.daysText);
        h.setValue(QStringLiteral("TerDni"), days > 0 ? QVariant(days) : QVariant());
        h.setValue(QStringLiteral("TerPlat"), textOrNull(d.termText));
        h.setValue(QStringLiteral("TerData"), dateOrNull(d.terData));
        h.setValue(QStringLiteral("Indkon"), d.konIndkon);
        h.setValue(QStringLiteral("Nazkon"), d.konNazkon);
        h.setValue(QStringLiteral("Adrkon"), d.konAdrkon);
        h.setValue(QStringLiteral("Idekon"), d.konIdekon);
        h.setValue(QStringLiteral("Podstawa"), textOrNull(d.podstawa));
        h.setValue(QStringLiteral("Wydane"), textOrNull(d.wydane));
        // Cut to 50 characters before it is written; the other texts go in whole.
        h.setValue(QStringLiteral("Odebral"), textOrNull(d.odebral.left(50)));
        h.setValue(QStringLiteral("Indrch"), d.bankAccount);
        h.setValue(QStringLiteral("Indwal"), d.currency);
        h.setValue(QStringLiteral("Kurs"), d.rate);
        // The currency totals are written for the euro kinds only, while the zloty totals below
        // are written for every kind.
        if (isEuroKind(kind)) {
            h.setValue(QStringLiteral("WartNettoWal"), decimalOf(d.totals.netCurrency));
            h.setValue(QStringLiteral("WartVATWal"), decimalOf(d.totals.vatCurrency));
            h.setValue(QStringLiteral("WartBruttoWal"), decimalOf(d.totals.grossCurrency));
        }
        h.setValue(QStringLiteral("WartNetto"), decimalOf(d.totals.net));
        h.setValue(QStringLiteral("WartVAT"), decimalOf(d.totals.vat));
        h.setValue(QStringLiteral("WartBrutto"), decimalOf(d.totals.gross));
        // A changed document keeps what was paid and when, even if its payment form settles by
        // itself. Automatic settling applies to a new document: paid in full on the issue date.
        // Any other new document starts with 0 paid.
        const bool changed = r.mode == QLatin1String("Popraw");
        if (changed) {
            h.setValue(QStringLiteral("Zaplacono"), QVariant::fromValue(d.popZaplacono));
            h.setValue(QStringLiteral("Datazaplaty"), m_oldPaidDate);
        } else if (autoSettle) {
            h.setValue(QStringLiteral("Zaplacono"), QVariant::fromValue(amountOr0(d.totals.gross)));
            h.setValue(QStringLiteral("Datazaplaty"), d.issueDate);
        } else {
            h.setValue(QStringLiteral("Zaplacono"), QVariant::fromValue(num::Currency()));
        }
        h.setValue(QStringLiteral("Uwagi"), textOrNull(d.remarks));
        h.setValue(QStringLiteral("Indsds"), d.footer);
        h.setValue(QStringLiteral("Miesiac"), m_period.month);
        h.setValue(QStringLiteral("Rok"), m_period.year);
        h.setValue(QStringLiteral("Indoso"), connection::currentUser().UserId);
        h.setValue(QStringLiteral("Datazap"), QDateTime::currentDateTime());
        // Null when there are no attachments, otherwise their number.
        h.setValue(QStringLiteral("Zalacznik"), d.attachments.isEmpty() ? QVariant() : QVariant(d.attachments.size()));
        insert(m_headers, h);
    }

    // A line of either grid; `before` makes it the line as it was before the correction.
    Row line(const LineGrid &grid, std::size_t row, bool before) const
    {
        // A correction needs its two grids to match row by row. If the earlier one is shorter, the
        // exception ends in the general handler of ZapiszDokument and nothing is stored.
        if (row >= grid.rows.size())
            throw std::out_of_range("line grids of a correction differ in rows");
        const auto cell = [&](const QString &caption) { return grid.cell(row, caption); };
        // Quantity and values of the line before the correction are stored negated, while prices
        // keep their sign. A line of 10 pieces worth 50 corrected to 8 worth 40 is stored as -10
        // and -50 beside 8 and 40, so a sum over both gives the change: -2 and -10.
        const auto sign = [before](const QVariant &amount) { return before ? negated(amount) : amount; };
        const QString kind = d.kindCode();
        const bool footerVat = reg().SposobVAT == QLatin1String("STOPKA");
        Row l = m_lines.newRow();
        l.setValue(c.indrsp, reg().Indrsp);
        l.setValue(c.inddok, d.kind);
        l.setValue(c.numer, textOrNull(r.number));
        l.setValue(c.datawyst, d.issueDate);
        l.setValue(c.pozycja, db::sqlfunctions::leadingNumber(cell(kol::Lp)));
        l.setValue(c.wskKor, before);
        l.setValue(c.indpro, db::sqlfunctions::leadingNumber(cell(kol::Indpro)));
        l.setValue(c.symbol, cell(kol::Symbol));
        l.setValue(c.nazwa, cell(kol::Nazwa));
        l.setValue(c.ilosc, sign(decimalOf(cell(kol::Ilosc))));
        l.setValue(c.indjed, cell(kol::Jm));
        l.setValue(c.cenanet, decimalOf(cell(kol::CenaNetto)));
        l.setValue(c.cenabr, decimalOf(cell(kol::CenaBrutto)));
        // The currency price goes into both lines of a pair, but the currency values only into the
        // current one.
        if (isEuroKind(kind)) {
            l.setValue(c.cenawal, decimalOf(cell(kol::CenaEuro)));
            if (!before) {
                l.setValue(c.nettoWal, decimalOf(cell(kol::NettoWal)));
                l.setValue(c.vatWal, decimalOf(cell(kol::VatWal)));
                l.setValue(c.bruttoWal, decimalOf(cell(kol::BruttoWal)));
            }
        }
        const QString rate = cell(kol::StVat);
        l.setValue(c.indvat, rate);
        const bool gross = reg().PodstawaVAT == QLatin1String("BRUTTO");
        const bool net = reg().PodstawaVAT == QLatin1String("NETTO");
        // With VAT counted in the footer a line stores only the value of the register's own basis:
        // a net register leaves out the gross value, a gross one the net value, and both leave out
        // the VAT. With VAT counted by line all three are written.
        if (!(footerVat && gross))
            l.setValue(c.wartNetto, sign(decimalOf(cell(kol::WartNetto))));
        if (!(footerVat && net))
            l.setValue(c.wartBrutto, sign(decimalOf(cell(kol::WartBrutto))));
        if (!footerVat)
            l.setValue(c.wartVat, sign(decimalOf(cell(kol::KwotaVat))));
        l.setValue(c.indksp, cell(kol::Klasyfikacja));
        l.setValue(c.symksp, cell(kol::NrStat));
        l.setValue(c.indwks, cell(kol::Wyroznik));
        l.setValue(c.miesiac, m_period.month);
        l.setValue(c.rok, m_period.year);
        // A VAT left to the table holds its default, 0.
        const QVariant vat = footerVat ? QVariant::fromValue(num::Currency()) : l.value(c.wartVat);
        // A current line without a VAT rate and with VAT of exactly 0 stores its VAT and gross
        // value as Null, which keeps it apart from a line taxed at a rate of 0. A line before the
        // correction keeps its amounts.
        if (!before && rate.trimmed().isEmpty() && !vat.isNull() && vat.value<num::Currency>().isZero()) {
            l.setValue(c.wartVat, QVariant());
            l.setValue(c.wartBrutto, QVariant());
        }
        return l;
    }

    void writeLines()
    {
        const bool correction = isCorrection(d.kindCode());
        // The two grids are paired by row index, and the pair goes in together: first the current
        // line, then the one before the correction.
        for (std::size_t row = 0; row < d.lines.rows.size(); ++row) {
            insert(m_lines, line(d.lines, row, false));
            if (correction)
                insert(m_lines, line(d.linesBefore, row, true));
        }
    }

    // The order and transport order the document was made from learn its number. A link whose
    // order is gone changes nothing.
    void linkOrders()
    {
        // Each link needs its part of the program present and a key above 0, meaning the document
        // was made from such an order. A failing update is skipped, so it does not hold back the
        // document.
        const shell::ProgramState &state = shell::PrgStan();
        if (state.ZamowieniaObecne && d.zamIndrzm > 0)
            m_db.execute(QStringLiteral("UPDATE zmdok SET indrsp = ?, numrsp = ? WHERE indrzm = ? AND numer = ?"),
                         {reg().Indrsp, r.number, d.zamIndrzm, d.zamNumer}, db::OnError::Skip);
        if (state.TransportObecny && d.traIndrtr > 0)
            m_db.execute(QStringLiteral("UPDATE trdok SET indrsp = ?, numrsp = ? WHERE indrtr = ? AND numer = ?"),
                         {reg().Indrsp, r.number, d.traIndrtr, d.traNumer}, db::OnError::Skip);
    }

    void proForma()
    {
        // Set on every save that gets this far, whether or not a pro forma was the source and
        // whatever the answer below.
        r.takenOverCleared = true;
        if (d.zroInddok != QLatin1String("FPRO"))
            return;
        // The pro forma saved over by this very document is the document now.
        if (d.zroIndrsp == reg().Indrsp && d.zroNumer == r.number)
            return;
        // The pro forma is deleted only on Yes. The return value of UsunProForme is not used, so a
        // false does not refuse the save.
        if (framework::save::askYesNo(nullptr,
                                      QStringLiteral("Dokument został wystawiony na podstawie Faktury Pro-Forma. "
                                                     "Usunąć Fakturę Pro Forma Nr: ") +
                                          d.zroNumer + QStringLiteral(" ?")))
            UsunProForme(m_db, d.zroIndrsp, d.zroInddok, d.zroNumer, d.caption);
    }

    void numberingContinuity()
    {
        // A new document leaves no gap behind, so the continuity is examined only after a
        // replacement, with the period the old version was stored under and the number now
        // written. A true answer refuses the save and brings the old version back with the
        // rollback.
        if (!m_replaced)
            return;
        if (registers::CiagloscNumeracji(kFadok, QStringLiteral("indrsp"), reg().Indrsp, QString::number(m_oldMonth),
                                         m_oldYear, reg().NumMiesieczna, r.number))
            throw Refusal{};
    }

    void cashDocument()
    {
        const CashDocumentWriter &writer = cashDocumentWriter();
        // The writer may be empty, so it is tested before it is called. The document must also ask
        // for a cash document, and the cash part of the program must be present.
        if (!shell::PrgStan().KasaObecna || !d.autoKP || !writer)
            return;
        CashDocumentRequest request = cashRequest(d, r.mode);
        // cashRequest fills in the number the document came with; the one settled in this
        // transaction may differ and has to replace it.
        request.number = r.number;
        // The writer gets the database of this transaction, and its refusal takes the whole
        // document back with it.
        if (!writer(m_db, request))
            throw Refusal{};
    }

    void attachments()
    {
        registers::storeAttachments(m_db, {QStringLiteral("FADOK"), reg().Indrsp, r.number, 0}, reg().nazwa,
                                    d.attachments);
    }

    db::Database &m_db;
    const SalesDocument &d;
    const CheckOutcome &m_period;
    SaveResult &r;
    // The number the stored version is found by; it may differ from r.number when the user changes
    // the number.
    QString m_key;
    bool m_replaced = false;
    std::optional<registers::NumeracjaOkresu> m_numbers;
    framework::RowWriter m_headers;
    framework::RowWriter m_lines;
    // Declared after m_lines on purpose: members are built in the order of declaration, and the
    // column numbers are read from that writer.
    const LineColumns c;
    qint16 m_oldYear = 0;
    int m_oldMonth = 0;
    QVariant m_oldPaidDate;
};

} // namespace

SaveResult ZapiszDokument(db::Database &database, const SalesDocument &document)
{
    SaveResult result;
    // The result starts from the document's own number and delivery date; the steps overwrite them
    // where the register gives a number or moves the date to the end of the month.
    result.number = document.number;
    result.deliveryDate = document.deliveryDate;
    try {
        const CheckOutcome checked = SprawdzDokument(document);
        // A stop from the checks passes on its focus and remarks and leaves the status at its
        // default, since nothing was tried yet. The user has already been told by the check.
        if (!checked.passed) {
            result.focus = checked.focus;
            result.remarks = checked.remarks;
            return result;
        }
        ui::HourglassGuard hourglass;
        // The questions of the steps are asked with no lock held, each before the transaction that
        // uses its answer: one met under the lock rolls the transaction back, is asked, and the
        // save starts over with the answer.
        framework::save::run([&] { Transaction(database, document, checked, result).run(); });
        result.status = SaveStatus::Stored;
    } catch (const Refusal &refusal) {
        result.status = SaveStatus::Refused;
        result.focus = refusal.focus;
        // By now the transaction object is gone and its changes with it, so the message is not
        // shown under a lock.
        framework::tellRefusal(refusal.message);
    } catch (const NotANumber &notANumber) {
        // Reported as a type mismatch with the offending text, so the user can find the cell.
        result.status = SaveStatus::Failed;
        shell::ErrorReport(
            shell::programError(shell::progerr::TypeMismatch,
                                QStringLiteral("Niezgodność typów: ") + QString::fromStdString(notANumber.what())),
            document.caption + QStringLiteral(":ZapiszDokument"));
    } catch (...) {
        framework::save::passQuestion();
        result.status = SaveStatus::Failed;
        shell::ErrorReport(document.caption + QStringLiteral(":ZapiszDokument"));
    }
    return result;
}

// Whether a payment form marks a new document as paid at once. The date has no influence.
bool OdczytAutoRozlicz(const QDate &data, qint16 dni, qint32 indfpl)
{
    (void)data;
    // Any term other than 0 days rules out settling at once, without asking the database.
    if (dni != 0)
        return false;
    try {
        db::Recordset form = connection::BaseCurrent().openRecordset(
            QStringLiteral("SELECT AutoRozlicz FROM swfpl WHERE indfpl = ?"), db::RecordsetType::Snapshot, {indfpl});
        // An unknown payment form gives no row and counts as not settling; eof is tested before
        // the value is read.
        const bool settles = !form.eof() && form.value(0).toBool();
        form.close();
        return settles;
    } catch (...) {
        framework::save::passQuestion();
        // A failed reading counts as no automatic settling: the document is then stored as unpaid.
        return false;
    }
}

// Deletes a pro forma by register and number; the kind takes no part in the condition. Lines and
// header go in one transaction, so a failure does not leave one without the other. Returns false
// after a failure has been reported.
bool UsunProForme(db::Database &database, qint32 indrsp, const QString &inddok, const QString &numer,
                  const QString &caption)
{
    (void)inddok;
    try {
        db::Transaction transaction(database);
        const QVariantList key{indrsp, numer};
        database.execute(QStringLiteral("DELETE FROM fapoz WHERE Indrsp = ? AND Numer = ?"), key);
        database.execute(QStringLiteral("DELETE FROM fadok WHERE Indrsp = ? AND Numer = ?"), key);
        transaction.commit();
        return true;
    } catch (...) {
        framework::save::report(caption + QStringLiteral(":UsunProForme"));
        return false;
    }
}

// Brings open windows and settings up to date after a save. The document is already stored, so
// each step is wrapped on its own: one that fails neither undoes the save nor keeps the others
// from running.
void PoZapisie(const SalesDocument &document, const SaveResult &result)
{
    shell::skipFailure([&] {
        // The documents register refreshes a single row, found by the final number in the result;
        // the lines register below is refreshed as a whole.
        shell::broadcast(shell::namesIn({QStringLiteral("karFADOK")}), [&](shell::RegisterWindow &window) {
            window.KarRefreshRow(result.mode, result.number, document.issued());
        });
    });
    shell::skipFailure([] {
        shell::broadcast(shell::namesIn({QStringLiteral("karFAPOZ")}),
                         [](shell::RegisterWindow &window) { window.KarRefresh(true); });
    });
    shell::skipFailure([&] {
        // Remembers the rate for its currency together with today's date. A rate of 4,3215 for EUR
        // is kept under "Kurs EUR" as the day, a bar and "4,3215".
        if (document.rateShown && !document.rate.isNull())
            shell::RegProgStringSave(QStringLiteral("Kurs ") + document.currencyText,
                                     QDate::currentDate().toString(kDateFormat) + QLatin1Char('|') + document.rateText);
    });
    shell::skipFailure([] { registers::BilansOdswiez(); });
}

QString MaskaDokumentu(const QString &kind, const QString &podstawaVAT, const QString &sposobVAT)
{
    // The intra-community kinds have one print form, whatever the basis and VAT settings of the
    // register are.
    if (kind == QLatin1String("FWDT") || kind == QLatin1String("KFWDT"))
        return QStringLiteral("DOKWD");
    // For other kinds both settings count: NETTO with STOPKA gives DOKNS, BRUTTO with POZYCJA
    // gives DOKBP. An unknown value in either gives an empty mask.
    const bool net = podstawaVAT == QLatin1String("NETTO");
    if (!net && podstawaVAT != QLatin1String("BRUTTO"))
        return {};
    if (sposobVAT == QLatin1String("POZYCJA"))
        return net ? QStringLiteral("DOKNP") : QStringLiteral("DOKBP");
    if (sposobVAT == QLatin1String("STOPKA"))
        return net ? QStringLiteral("DOKNS") : QStringLiteral("DOKBS");
    return {};
}

PrintRequest DrukujDokument(const SalesDocument &document, QWidget *owner)
{
    const shell::SalesRegister &r = reg();
    PrintRequest request;
    request.owner = owner;
    request.documentMask = MaskaDokumentu(document.kindCode(), r.PodstawaVAT, r.SposobVAT);
    request.caption = QStringLiteral("Drukuj - Dokument sprzedaży");
    // The receiver gets these by position, so their order is part of the contract: register,
    // document number, kind, the three VAT settings, bank account, buyer.
    const QVariant parameters[8] = {r.Indrsp,    document.number, document.kind,        r.PodstawaVAT,
                                    r.SposobVAT, r.MiesiacVAT,    document.bankAccount, document.konIndkon};
    std::copy(std::begin(parameters), std::end(parameters), std::begin(request.parameters));
    return request;
}

CashDocumentRequest cashRequest(const SalesDocument &document, const QString &mode)
{
    // For an intra-community kind the request carries two amounts: the gross total in PLN first
    // and the gross total in the document's currency second. Other kinds carry one amount in the
    // document's own currency, and the second stays 0 with no currency named.
    const bool foreign = document.kindCode().contains(QLatin1String("WDT"));
    const QString currency = document.currency.isNull() ? QString() : document.currency.toString();
    CashDocumentRequest request;
    request.mode = mode;
    request.salesRegister = reg().Indrsp;
    request.kind = document.kindCode();
    request.number = document.number;
    request.issueDate = document.issued();
    // An empty total gives 0, but one that is no number throws, which during a save ends it as
    // failed.
    request.amount = amountOr0(document.totals.gross);
    request.currency = foreign ? QStringLiteral("PLN") : currency;
    request.amount2 = foreign ? amountOr0(document.totals.grossCurrency) : num::Currency();
    request.currency2 = foreign ? currency : QString();
    request.buyer = document.konIndkon;
    request.buyerText = document.konNazkon + QStringLiteral(", ") + document.konAdrkon;
    request.remarks = document.remarks;
    return request;
}

} // namespace sales
