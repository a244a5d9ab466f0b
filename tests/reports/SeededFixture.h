/*
 * Prepares the data, the open windows and the print request from which a report job can be
 * resolved. SetUp inserts the rows in the order of their dependencies and keeps the generated
 * keys, which the later inserts and the window statements use. A test then opens windows with
 * open() or openRegisterWindows(), fills the parameter rows with load() or choose(), and calls
 * jobOf() to resolve a template. The request member ties these steps together: load() writes the
 * mask into it and jobOf() reads it. The parameter rows and chosen registers live in state shared
 * by the whole run, so the calls affect one another.
 */
#pragma once
// A strukton database seeded as the report sources read it: a sales register with an invoice, a
// pro forma and a correction in May and an invoice in June, a purchase register with one document,
// contractors Alfa (three persons) and Beta, and register windows opened by name as the print
// command finds them.
#include "ReportsFixture.h"

#include "analyses/Balance.h"
#include "masterdata/Contractors.h"
#include "masterdata/Products.h"
#include "masterdata/Symbols.h"
#include "purchases/PurchaseLists.h"
#include "sales/SalesRegisters.h"

#include "platform/controls/DataGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/OrvParam.h"
#include "platform/db/Recordset.h"
#include "reports/PrintJobs.h"
#include "reports/ReportParams.h"
#include "reports/TemplateCatalogue.h"
#include "shell/WindowProtocol.h"

#include <QWidget>

#include <memory>
#include <vector>

// A register window as the print command finds it: a name, a data control and its filter words.
class ListWindow : public QWidget, public shell::RegisterWindow {
public:
    // The window's name becomes its Qt object name and the statement goes straight into the data
    // control. The filter words are only kept to be returned by FiltrOpis().
    ListWindow(const QString &name, const QString &sql, const QString &filter) : m_filter(filter)
    {
        setObjectName(name);
        m_data.setRecordSource(sql);
    }
    QString FiltrOpis() const override { return m_filter; }
    // Points to a member, so it is valid only as long as the window itself.
    controls::DataControl *DataSource() override { return &m_data; }

private:
    controls::DataControl m_data;
    QString m_filter;
};

class SeededReportsFixture : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        // The register is given the three document kinds that the documents below use, each ended
        // by a semicolon.
        sales = addSalesRegister("Sprzedaż krajowa", "FVAT;KFVAT;FPRO;");
        purchase = addPurchaseRegister("Zakupy krajowe");
        addPeriod(5, 2024);
        addPeriod(6, 2024);
        insert("swgko", {{"Nazwa", "Odbiorcy"}});
        // The key is read back from the database because contractor() puts every contractor it
        // inserts into this group. It must therefore be known before the first contractor is
        // added.
        group = value("SELECT Indgko FROM swgko WHERE Nazwa = 'Odbiorcy'").toInt();
        insert("swfpl", {{"Nazwa", "Gotówka"}});
        insert("swjed", {{"Indjed", "szt"}, {"Nazwa", "sztuka"}});
        insert("swvat", {{"Indvat", "23"}, {"nazwa", "23%"}, {"wartosc", 23}});
        // Must come before the documents, whose headers all name this contractor.
        withPersons = contractor("Alfa");
        withoutPersons = contractor("Beta");
        for (const char *name : {"Jan", "Ewa", "Ola"})
            insert("swpko", {{"Indkon", withPersons}, {"Imie", QString::fromLatin1(name)}});
        // A line is given as position, before flag, quantity and price, so this invoice has one
        // line of 2 at 100 and a net value of 200.
        document("FV 1/05/24", "FVAT", 5, {{1, false, 2, 100}});
        document("FP 1/05/24", "FPRO", 5, {{1, false, 1, 1000}});
        document("FV 1/06/24", "FVAT", 6, {{1, false, 1, 7}});
        // A correction that changes line 2 only; its "before" lines carry the reversed quantity.
        document("KF 1/05/24", "KFVAT", 5,
                 {{1, true, -1, 10}, {1, false, 1, 10}, {2, true, -1, 10}, {2, false, 3, 10}});
        addPurchaseDocument(purchase, "1/05/24", 5, 2024);
        // The registers in use are set in the program's shared state, not passed along with the
        // request.
        shell::PrgStan().SpRejestr.Indrsp = sales;
        shell::PrgStan().ZakRejestr.Indrza = purchase;
        grid.setDatabase(base());
        request.Caption = QStringLiteral("Drukuj - test");
    }
    void TearDown() override
    {
        // Closes the windows first, while the database their data controls may read is still
        // there.
        windows.clear();
        ReportsFixture::TearDown();
    }

    // One document line as document() takes it. The flag before marks the state ahead of a
    // correction and is written to WskKor.
    struct Line {
        int position;
        bool before;
        double quantity;
        double price;
    };
    // Finds the new key by name, so a name must not be used twice, or the key returned could
    // belong to the earlier contractor.
    qint32 contractor(const QString &name)
    {
        insert("swkon", {{"Nazwa", name}, {"Symbol", name}, {"Indgko", group}, {"Aktywny", true}});
        return value("SELECT Indkon FROM swkon WHERE Nazwa = ?", {name}).toInt();
    }
    // Writes the header and then its lines, with VAT at 0 so that net and gross are equal. The
    // header's value is the sum over the lines: for the correction in SetUp it is -10 + 10 - 10 +
    // 30 = 20, the net change and not the new total.
    void document(const QString &number, const QString &kind, int month, const QList<Line> &lines)
    {
        double net = 0;
        for (const Line &line : lines)
            net += line.quantity * line.price;
        insert("fadok", {{"Indrsp", sales},
                         {"Inddok", kind},
                         {"Numer", number},
                         {"Datawyst", QDate(2024, month, 10)},
                         {"Miesiac", month},
                         {"Rok", 2024},
                         {"Indkon", withPersons},
                         {"Indfpl", value("SELECT max(Indfpl) FROM swfpl")},
                         {"WartNetto", net},
                         {"WartVAT", 0},
                         {"WartBrutto", net},
                         {"Wskzam", false}});
        // A corrected position is inserted twice under the same Pozycja, once with WskKor set and
        // once without, so the position alone does not identify a line of a correction.
        for (const Line &line : lines)
            insert("fapoz", {{"Indrsp", sales},
                             {"Numer", number},
                             {"Pozycja", line.position},
                             {"WskKor", line.before},
                             {"Inddok", kind},
                             {"Ilosc", line.quantity},
                             {"Cenanet", line.price},
                             {"Cenabr", line.price},
                             {"WartNetto", line.quantity * line.price},
                             {"WartVAT", 0},
                             {"WartBrutto", line.quantity * line.price},
                             {"Indvat", "23"},
                             {"Miesiac", month},
                             {"Rok", 2024}});
    }
    // The fixture owns the window until TearDown, so a test can open several and need not keep
    // them.
    void open(const QString &name, const QString &sql, const QString &filter = QStringLiteral("Aktywni"))
    {
        windows.push_back(std::make_unique<ListWindow>(name, sql, filter));
    }
    // The statement of a register window a template reads, with a condition and an order as the
    // window has them; empty for another name.
    QString windowSql(const QString &window) const
    {
        // The conditions use the keys that SetUp stored, so the statements are right only after it
        // has run. Before that, the keys are still 0.
        if (window == QLatin1String("karFADOK"))
            return sales::documentsSelect() + " WHERE fadok.Indrsp = " + QString::number(sales) + " ORDER BY " +
                   sales::kDocumentsOrder;
        if (window == QLatin1String("karFAPOZ"))
            return sales::linesSelect() + " WHERE fapoz.Indrsp = " + QString::number(sales);
        if (window == QLatin1String("karZADOK"))
            return QString::fromUtf8(purchases::DocumentListSelect) +
                   " WHERE zadok.Indrza = " + QString::number(purchase);
        if (window == QLatin1String("karZAPOZ"))
            return QString::fromUtf8(purchases::LineListSelect) + " WHERE zapoz.indrza = " + QString::number(purchase) +
                   " ORDER BY " + QString::fromUtf8(purchases::LineNumberOrder);
        if (window == QLatin1String("karSWKON"))
            return QString::fromUtf8(masterdata::RegisterSelect) + " WHERE swkon.Aktywny = True ORDER BY swkon.Nazwa";
        if (window == QLatin1String("karSWPRO"))
            return QString::fromUtf8(masterdata::ProductRegisterSelect) + " WHERE " +
                   QString::fromUtf8(masterdata::ProductJoin) + " ORDER BY swpro.Nazwa";
        if (window == QLatin1String("karSWKLA"))
            return QString::fromUtf8(masterdata::SymbolSelect);
        if (window == QLatin1String("karSPBIL"))
            return analyses::balanceQuery({QStringLiteral("B"), QStringLiteral("R"), QVariant(), QVariant()});
        // An unknown name gives an empty statement and no error, so a misspelt window shows up
        // only where the statement is used.
        return {};
    }
    // Every register window a template reads, with its own statement.
    void openRegisterWindows()
    {
        // Each name here needs its own branch in windowSql(). Without one, the window would be
        // opened with an empty statement.
        for (const char *window :
             {"karFADOK", "karFAPOZ", "karZADOK", "karZAPOZ", "karSWKON", "karSWPRO", "karSWKLA", "karSPBIL"})
            open(QString::fromLatin1(window), windowSql(QString::fromLatin1(window)));
    }
    void load(const QString &mask)
    {
        // The rows of the template loaded before are cleared first, so that positions count from
        // the new template's first row. The mask stays in the request afterwards, and jobOf() uses
        // it.
        reports::RepTemplatesClear(list, grid);
        request.MasSzab = mask;
        reports::RepTemplatesLoad(request, list, grid);
    }
    // Row n's chosen value (and text), as the grid would hand it over.
    static void choose(int position, const QVariant &chosen, const QString &text = {})
    {
        // Adds empty rows until the position exists. On an empty list, choose(3, x) adds three
        // rows and sets the third, leaving the first two without a value. Positions count from 1.
        while (reports::RepStan().paramCount() < position)
            reports::RepParamAdd({});
        reports::RepStan().param(position)->Value = chosen;
        reports::RepStan().param(position)->Text = text;
    }
    // The job of a template of the request as the print dialog resolves it: the rows chosen, the
    // registers and the windows open.
    reports::PrintJob jobOf(const QString &szablon, reports::PrintMode mode = reports::PrintMode::Export) const
    {
        return reports::resolvePrintJob(request, szablon, -1, mode);
    }
    // Returns the rows in the statement's order, with the values in the order of the given
    // columns. A statement that finds nothing gives an empty list.
    static QList<QVariantList> rows(const QString &sql, const QStringList &columns)
    {
        QList<QVariantList> found;
        db::Recordset records = base().openRecordset(sql, db::RecordsetType::Snapshot);
        for (; !records.eof(); records.moveNext()) {
            QVariantList row;
            for (const QString &column : columns)
                row << records.value(column);
            found << row;
        }
        return found;
    }

    qint32 sales = 0;
    qint32 purchase = 0;
    qint32 group = 0;
    qint32 withPersons = 0;
    // The contractor without any swpko row, for the case where a report finds no persons.
    qint32 withoutPersons = 0;
    controls::OrvList list;
    controls::OrvParam grid;
    reports::PrintRequest request;
    // Held by pointer, since a QWidget cannot be copied or moved and its address must stay the
    // same while the vector grows.
    std::vector<std::unique_ptr<ListWindow>> windows;
};
