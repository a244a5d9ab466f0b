#include "shell/PrgStan.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "shell/DatabaseLink.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"
#include "shell/SkipFailure.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QWidget>

#include <cmath>
#include <functional>
#include <optional>

namespace shell {

namespace {

QString text(const db::Recordset &row, const char *field)
{
    return row.value(field).toString();
}

qint32 number(const db::Recordset &row, const char *field)
{
    return row.value(field).toInt();
}

// A number as a period text holds it, rounded half to even; nothing for a text that is no number.
std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || std::fabs(value) > 1e15)
        return std::nullopt;
    return qint64(std::nearbyint(value));
}

bool flag(const db::Recordset &row, const char *field)
{
    const QVariant value = row.value(field);
    return !value.isNull() && value.toInt() != 0;
}

// The register row chosen in the box, or an empty recordset when none is chosen.
db::Recordset chosenRegister(ValueCombo *box, const QString &table, const QString &key)
{
    db::Database database = databaseLink().current();
    const QVariant chosen = box->value();
    bool ok = false;
    const qint64 id = chosen.toLongLong(&ok);
    if (chosen.isNull() || !ok)
        return {};
    return database.openRecordset("SELECT * FROM " + table + " WHERE " + key + " = " + QString::number(id) + " ",
                                  db::RecordsetType::Snapshot);
}

QString cashCurrency(qint32 indrka, const QString &current)
{
    if (!PrgStan().KasaObecna || indrka < 1)
        return current;
    db::Recordset row = databaseLink().current().openRecordset(
        "SELECT Waluta FROM swrka WHERE Indrka = " + QString::number(indrka) + " ", db::RecordsetType::Snapshot);
    return row.eof() ? current : row.value(0).toString();
}

// Reads the cash-register link of the current register row, then closes the
// row before looking the cash register's currency up.
void readCashLink(db::Recordset &row, RegisterCashLink &link)
{
    link.KasaIndrka = number(row, "KasaIndrka");
    link.KasaKPIndopk = number(row, "KasaKPIndopk");
    link.KasaKWIndopk = number(row, "KasaKWIndopk");
    link.KasaAutoMod = flag(row, "KasaAutoMod");
    row.close();
    link.KasaWaluta = cashCurrency(link.KasaIndrka, link.KasaWaluta);
}

// The numbering settings of a register row. A register without a row or without a template cannot
// be used.
bool usableRegister(const db::Recordset &row, NumerSzablonRec &numbering)
{
    if (!row.isOpen() || row.eof())
        return false;
    numbering.NumSzablon = text(row, "NumSzablon");
    numbering.NumMiesieczna = flag(row, "NumMiesieczna");
    numbering.NumEdycja = flag(row, "NumEdycja");
    numbering.NumAuto = flag(row, "NumAuto");
    return !numbering.NumSzablon.isEmpty();
}

// A register that cannot be read leaves nothing of the previous one behind: its numbering or cash
// link applied to documents of another register would number or pay them wrongly.
void clearSalesRegister(ProgramState &state)
{
    state.SpRejestr = SalesRegister{};
    state.SpNumerSzablon = NumerSzablonRec{};
}

void clearPurchaseRegister(ProgramState &state)
{
    state.ZakRejestr = PurchaseRegister{};
    state.ZakNumerSzablon = NumerSzablonRec{};
}

// The remembered choices outlive a run only when the user asked for it: a box that finds none (or
// one since deleted or hidden from the user) shows a register of the database rather than nothing,
// so the user sees their documents. The first the box lists, by name.
void chooseFirstWhenNone(ValueCombo *box)
{
    if (!box->value().isNull())
        return;
    for (int i = 0; i < box->count(); ++i) {
        if (!box->itemData(i).isNull()) {
            box->setCurrentIndex(i);
            return;
        }
    }
}

// Likewise the period, unless every period was chosen: the current month, or else the latest period
// before it (the list runs from the newest), or else the oldest there is.
void chooseCurrentPeriodWhenNone(ValueCombo *box, const QDate &today)
{
    if (!box->value().isNull())
        return;
    for (int i = 0; i < box->count(); ++i) {
        quint8 month = 0;
        qint16 year = 0;
        OkresSplit(box->itemData(i), month, year);
        if (year > 0 && (year < today.year() || (year == today.year() && month <= today.month()))) {
            box->setCurrentIndex(i);
            return;
        }
    }
    if (box->count() > 0)
        box->setCurrentIndex(box->count() - 1);
}

bool proFormaRegister(db::Database &database, const QVariant &key)
{
    return database.openRecordset("SELECT Dokumenty FROM swrsp WHERE Indrsp = ?", db::RecordsetType::Snapshot, {key})
        .value(0)
        .toString()
        .contains(QLatin1String("FPRO"));
}

// Whether the register holds documents of the period (month and year 0: of any period).
bool holdsDocuments(db::Database &database, const QVariant &key, quint8 month, qint16 year)
{
    QString sql = "SELECT TOP 1 Numer FROM fadok WHERE Indrsp = ?";
    if (year > 0)
        sql += " AND Miesiac = " + QString::number(month) + " AND Rok = " + QString::number(year);
    return !database.openRecordset(sql, db::RecordsetType::Snapshot, {key}).eof();
}

// The sales box without a remembered register shows the one the user most likely works in, so a
// restart does not open on an empty list: a register holding documents of the chosen period (an
// invoice register before a pro forma one), else the first invoice register that is not a pro
// forma one, else the first. The registers in the box's order, by name.
void chooseSalesRegisterWhenNone(ValueCombo *box, const QVariant &period)
{
    if (!box->value().isNull())
        return;
    quint8 month = 0;
    qint16 year = 0;
    OkresSplit(period, month, year);
    db::Database database = databaseLink().current();
    int holding = -1;
    bool holdingProForma = false;
    int invoices = -1;
    for (int i = 0; i < box->count() && (holding < 0 || holdingProForma); ++i) {
        const QVariant key = box->itemData(i);
        if (key.isNull())
            continue;
        const bool proForma = proFormaRegister(database, key);
        if ((holding < 0 || (holdingProForma && !proForma)) && holdsDocuments(database, key, month, year)) {
            holding = i;
            holdingProForma = proForma;
        }
        if (!proForma && invoices < 0)
            invoices = i;
    }
    for (const int chosen : {holding, invoices})
        if (chosen >= 0) {
            box->setCurrentIndex(chosen);
            return;
        }
    chooseFirstWhenNone(box);
}

void fillRegisterBox(ValueCombo *box, const QString &sql, const QString &table, const QString &key,
                     const QString &parameterName, const std::function<void(ValueCombo *)> &chooseWhenNone)
{
    const QSignalBlocker block(box);
    db::Database database = databaseLink().current();
    const QString excluded = databaseLink().parameter("WYK" + databaseLink().userId() + table, "");
    box->fill(database, excludeRegisters(sql, key, excluded));
    box->setValue(QString::number(RegParProgRead(parameterName, "").toLongLong()));
    chooseWhenNone(box);
}

} // namespace

ProgramState &PrgStan()
{
    static ProgramState state;
    return state;
}

QString excludeRegisters(const QString &sql, const QString &keyField, const QString &excluded)
{
    QString query = sql;
    const int where = int(query.indexOf("WHERE", 0, Qt::CaseInsensitive));
    if (where >= 0) {
        const int order = int(query.indexOf("ORDER", where, Qt::CaseInsensitive));
        query.remove(where, order < 0 ? query.size() - where : order - where);
    }
    QStringList keys;
    for (const QString &part : excluded.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 key = part.trimmed().toLongLong(&ok);
        if (ok)
            keys.append(QString::number(key));
    }
    if (keys.isEmpty())
        return query;
    const QString condition = "WHERE " + keyField + " NOT IN (" + keys.join(',') + ") ";
    const int order = int(query.indexOf("ORDER", 0, Qt::CaseInsensitive));
    if (order < 0)
        return query + " " + condition;
    return query.insert(order, condition);
}

QString FormatMiesiaca(const QString &shortDateFormat)
{
    static const QRegularExpression separatorRun("[^A-Za-z]+");
    const QString fallback = QStringLiteral("MM.yyyy");
    QString format = shortDateFormat.trimmed();
    // The date separator is what stands between the first two fields; only a single character is
    // understood.
    const QString separator = separatorRun.match(format).captured();
    if (separator.size() > 1)
        return fallback;
    format.remove('d');
    if (!separator.isEmpty()) {
        format.replace(separator + separator, separator);
        if (format.startsWith(separator))
            format.remove(0, 1);
        if (format.endsWith(separator))
            format.chop(1);
    }
    const bool monthAndYear = format.contains('M') && format.contains('y');
    const bool recognised = monthAndYear && QDate::fromString(QDate::currentDate().toString(format), format).isValid();
    return recognised ? format : fallback;
}

QString FormatMiesiaca()
{
    return FormatMiesiaca(QLocale().dateFormat(QLocale::ShortFormat));
}

void RejestryComboOdczyt()
{
    mdiMenu *window = mdiMenu::instance();
    if (!window)
        return;
    const QVariant period = window->cmbOkres()->value();
    fillRegisterBox(window->cmbSpRejestr(), SalesRegistersSql, "swrsp", "Indrsp", "Rejestr sprzedazy",
                    [&](ValueCombo *box) { chooseSalesRegisterWhenNone(box, period); });
    fillRegisterBox(window->cmbZakRejestr(), PurchaseRegistersSql, "swrza", "Indrza", "Rejestr zakupow",
                    &chooseFirstWhenNone);
}

void OdczytSpRejestr()
{
    mdiMenu *window = mdiMenu::instance();
    if (!window)
        return;
    ProgramState &state = PrgStan();
    try {
        db::Recordset row = chosenRegister(window->cmbSpRejestr(), "swrsp", "Indrsp");
        if (!usableRegister(row, state.SpNumerSzablon)) {
            clearSalesRegister(state);
            return;
        }
        SalesRegister reg;
        reg.Indrsp = number(row, "Indrsp");
        reg.nazwa = text(row, "nazwa");
        reg.Indwal = text(row, "Indwal");
        reg.Dokumenty = text(row, "Dokumenty");
        reg.Oznaczenie = text(row, "Oznaczenie");
        reg.PodstawaVAT = text(row, "PodstawaVAT");
        reg.SposobVAT = text(row, "SposobVAT");
        reg.MiesiacVAT = flag(row, "MiesiacVAT");
        reg.NumAuto = flag(row, "NumAuto");
        reg.NumEdycja = flag(row, "NumEdycja");
        reg.NumMiesieczna = flag(row, "NumMiesieczna");
        readCashLink(row, reg);
        state.SpRejestr = reg;
    } catch (...) {
        clearSalesRegister(state);
        ErrorReport("OdczytSpRejestr");
    }
}

void OdczytZakRejestr()
{
    mdiMenu *window = mdiMenu::instance();
    if (!window)
        return;
    ProgramState &state = PrgStan();
    try {
        db::Recordset row = chosenRegister(window->cmbZakRejestr(), "swrza", "Indrza");
        if (!usableRegister(row, state.ZakNumerSzablon)) {
            clearPurchaseRegister(state);
            return;
        }
        PurchaseRegister reg;
        reg.Indrza = number(row, "Indrza");
        reg.nazwa = text(row, "nazwa");
        reg.rodzaj = text(row, "rodzaj");
        reg.Roboczy = flag(row, "Roboczy");
        reg.Dokumenty = text(row, "Dokumenty");
        reg.StawkiVAT = flag(row, "StawkiVAT");
        reg.termin = flag(row, "termin");
        reg.wyroznik = flag(row, "wyroznik");
        reg.wyroznik2 = flag(row, "wyroznik2");
        reg.Indwal = text(row, "Indwal");
        reg.WalutaDowolna = reg.Indwal.isEmpty();
        if (reg.WalutaDowolna)
            reg.Indwal = "PLN";
        reg.Zatwierdzanie = flag(row, "Zatwierdzanie");
        reg.NumAuto = flag(row, "NumAuto");
        reg.NumEdycja = flag(row, "NumEdycja");
        readCashLink(row, reg);
        state.ZakRejestr = reg;
    } catch (...) {
        clearPurchaseRegister(state);
        ErrorReport("OdczytZakRejestr");
    }
}

void RejestryOdczyt()
{
    OdczytSpRejestr();
    OdczytZakRejestr();
}

void OkresSplit(const QVariant &period, quint8 &month, qint16 &year)
{
    if (period.isNull()) {
        month = 0;
        year = 0;
        return;
    }
    const QString text = period.toString();
    const qsizetype dot = text.indexOf(u'.');
    if (dot <= 0)
        return;
    if (const std::optional<qint64> value = wholeNumber(text.left(dot)); value && *value >= 0 && *value <= 255)
        month = quint8(*value);
    if (const std::optional<qint64> value = wholeNumber(text.mid(dot + 1));
        value && *value >= -32768 && *value <= 32767)
        year = qint16(*value);
}

void OkresOdczyt()
{
    mdiMenu *window = mdiMenu::instance();
    if (!window)
        return;
    quint8 month = 0;
    qint16 year = 0;
    OkresSplit(window->cmbOkres()->value(), month, year);
    ProgramState &state = PrgStan();
    state.OkresMiesiac = month;
    state.OkresRok = year;
}

void OkresComboOdswiez()
{
    mdiMenu *window = mdiMenu::instance();
    if (!window)
        return;
    ValueCombo *box = window->cmbOkres();
    const QVariant chosen = box->value();
    try {
        const QSignalBlocker block(box);
        db::Database database = databaseLink().current();
        box->fill(database, PeriodsSql);
        box->setValue(chosen);
    } catch (...) {
        ErrorReport("OkresComboOdswiez");
        return;
    }
    if (box->value() != chosen)
        emit box->valueChanged();
}

void ParametryProgramuOdczyt()
{
    mdiMenu *window = mdiMenu::instance();
    if (!window)
        return;
    ui::HourglassGuard busy;
    DatabaseLink &link = databaseLink();
    ProgramState &state = PrgStan();
    skipFailure([&] { state.ZamowieniaObecne = link.programPresent("XJ"); });
    skipFailure([&] { state.MagazynObecny = link.programPresent("VX"); });
    skipFailure([&] { state.TransportObecny = link.programPresent("YV"); });
    skipFailure([&] { state.KasaObecna = link.programPresent("YX") || link.programPresent("QJ"); });
    skipFailure([&] { state.BankObecny = link.programPresent("QJ"); });
    // The period first: a sales register with nothing remembered is chosen by the period's documents.
    skipFailure([&] {
        ValueCombo *box = window->cmbOkres();
        const QSignalBlocker block(box);
        db::Database database = link.current();
        box->fill(database, PeriodsSql);
        const QString month = RegParProgRead("Miesiac", "");
        box->setValue(month + "." + RegParProgRead("Rok", ""));
        // A month of 0 was stored on purpose: every period.
        if (month.trimmed() != QLatin1String("0"))
            chooseCurrentPeriodWhenNone(box, QDate::currentDate());
    });
    skipFailure([] { RejestryComboOdczyt(); });
    skipFailure([] { OdczytSpRejestr(); });
    skipFailure([] { OdczytZakRejestr(); });
    skipFailure([] { OkresOdczyt(); });
    skipFailure([&] { state.VjOznacz = link.parameter("VJOZNACZ", ""); });
    skipFailure([&] { state.MiesiacFormat = FormatMiesiaca(); });
}

void SpRejestrZmiana()
{
    OdczytSpRejestr();
    if (QWidget *dialog = findWindow("dlgParRejSp"))
        dialog->setProperty("NumRejestr", PrgStan().SpRejestr.Indrsp);
    broadcast(
        namesIn({"karFADOK", "karFAPOZ", "dokFADOK", "dokFAPOZ", "karZADOK", "karZAPOZ", "dokZADOK", "dlgParRejSp"}),
        [](RegisterWindow &window) { window.RejestrChange(); });
}

void ZakRejestrZmiana()
{
    OdczytZakRejestr();
    if (QWidget *dialog = findWindow("dlgParRejZak"))
        dialog->setProperty("NumRejestr", PrgStan().ZakRejestr.Indrza);
    broadcast(namesIn({"karZADOK", "karZAPOZ", "dokZADOK", "dlgParRejZak"}),
              [](RegisterWindow &window) { window.RejestrChange(); });
}

} // namespace shell
