/*
 * Fills the fadok and fapoz tables with rows whose values a test picks, then opens the two
 * register windows over them. A test calls current() first, makes the contractors its documents
 * refer to, calls addDocument() and only then openDocuments() or openLines(). columnOf() runs the
 * window's current query again, while sumCell() and shownColumns() read the widgets, so data and
 * display can be checked apart. The fixture owns the windows it opens and releases them before the
 * base fixture is torn down.
 */
#pragma once
// Stored sales documents written straight into the tables (contractors, headers, lines, attachment
// rows, orders) for the registers, the reopening and the delete to work on.
#include "SalesFixture.h"

#include "registers/Numbering.h"
#include "sales/SalesRegisters.h"
#include "sales/karFADOK.h"
#include "sales/karFAPOZ.h"
#include "framework/SumBar.h"

#include <QHeaderView>
#include <QPushButton>

#include <QVariantMap>

class RegisterFixture : public SalesFixture {
protected:
    // Tests fill this by position, as in {1, false, 2, 1.2345, 2.47}, so the order of the fields
    // matters. Amounts are given as positive numbers even for a line before the correction;
    // addDocument() turns the sign.
    struct Line {
        int pozycja;
        bool before = false; // a line as it was before the correction
        double ilosc = 1;
        QVariant cenanet = 10.0;
        QVariant wartNetto = 10.0;
        QVariant wartVat = 2.3;
        QVariant wartBrutto = 12.3;
        QString nazwa = QStringLiteral("Towar");
        QString indvat = QStringLiteral("23");
        // Columns added to the row or replacing its own. Keys are compared with case, so a
        // replacement must be spelled as in addDocument().
        QVariantMap more = {};
    };
    // Tests name the fields they set, and designated initialisers must follow the order of
    // declaration. The header's amounts are not worked out from the lines: by default it holds 100
    // net over one line of 10.
    struct Document {
        QString numer;
        QDate datawyst = QDate(2024, 3, 10);
        QString inddok = QStringLiteral("FVAT");
        QVariant indkon = QVariant();
        QVariant indfpl = QVariant();
        double netto = 100, vat = 23, brutto = 123, zaplacono = 0;
        bool wskzam = false;
        QVariantMap more = {};
        QList<Line> lines = {{1}};
    };

    void SetUp() override
    {
        SalesFixture::SetUp();
        shell::KolorTlaOdczyt(); // the sum row's colour, read at start-up
    }
    void TearDown() override
    {
        // The windows were opened on base(), so they go before the base fixture is torn down.
        lines.reset();
        documents.reset();
        SalesFixture::TearDown();
    }

    // A register made current, numbering automatically or with typed numbers.
    qint32 current(const Register &r = {}, bool typedNumbers = false)
    {
        const qint32 reg = addRegister(r);
        base().execute("UPDATE swrsp SET NumEdycja = ? WHERE Indrsp = ?", {typedNumbers, reg});
        mainWindow(reg);
        return reg;
    }
    static qint32 addContractor(const QString &name, const QString &numide = {}, const QString &symbol = {})
    {
        // A contractor row refers to a group, so one is made when the table has none.
        if (count("SELECT Count(*) FROM swgko") == 0)
            base().execute("INSERT INTO swgko (Nazwa) VALUES ('Odbiorcy')");
        base().execute(
            "INSERT INTO swkon (Indgko, Symbol, Nazwa, NumIde, Miejscowosc) "
            "VALUES (?, ?, ?, ?, 'Kraków')",
            {count("SELECT Min(Indgko) FROM swgko"), symbol.isEmpty() ? name.left(5) : symbol, name, numide});
        // Takes the highest key as the new row's, which holds as long as keys grow with each
        // insert.
        return count("SELECT Max(Indkon) FROM swkon");
    }
    static qint32 paymentForm(const QString &name) { return count("SELECT Indfpl FROM swfpl WHERE nazwa = ?", {name}); }
    // Its number as the register's numbering makes it.
    static QString number(int counter, const QDate &date)
    {
        return registers::NumberUtworz(counter, date, QStringLiteral("Numer/Miesiąc/Rok[2]"));
    }
    // Column names go into the statement's text and values are bound. Both lists follow the map's
    // key order, so {B: 2, A: 1} gives "(A, B) VALUES (?, ?)" with 1, 2.
    static void insert(const QString &table, QVariantMap row)
    {
        QStringList columns = row.keys();
        QVariantList values;
        for (const QString &column : columns)
            values << row.value(column);
        base().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(table, columns.join(", "), QStringList(columns.size(), "?").join(", ")),
                       values);
    }
    static void addDocument(qint32 reg, const Document &d)
    {
        QVariantMap header{{"Indrsp", reg},
                           {"Inddok", d.inddok},
                           {"Numer", d.numer},
                           {"Datawyst", d.datawyst},
                           {"Datasprz", d.datawyst},
                           {"Indkon", d.indkon},
                           {"Indfpl", d.indfpl},
                           {"Nazkon", "Kupujący"},
                           {"WartNetto", d.netto},
                           {"WartVAT", d.vat},
                           {"WartBrutto", d.brutto},
                           {"Zaplacono", d.zaplacono},
                           {"Miesiac", d.datawyst.month()},
                           {"Rok", d.datawyst.year()},
                           {"Wskzam", d.wskzam}};
        for (auto it = d.more.cbegin(); it != d.more.cend(); ++it)
            header.insert(it.key(), it.value());
        insert("fadok", header);
        for (const Line &l : d.lines) {
            const int sign = l.before ? -1 : 1;
            QVariantMap line{
                {"Indrsp", reg},
                {"Inddok", d.inddok},
                {"Numer", d.numer},
                {"Datawyst", d.datawyst},
                {"Pozycja", l.pozycja},
                {"WskKor", l.before},
                {"Nazwa", l.nazwa},
                {"Symbol", "SYM"},
                {"Ilosc", sign * l.ilosc},
                {"Indjed", "szt."},
                {"Cenanet", l.cenanet},
                {"Indvat", l.indvat},
                {"WartNetto", l.wartNetto.isNull() ? QVariant() : QVariant(sign * l.wartNetto.toDouble())},
                {"WartVAT", l.wartVat.isNull() ? QVariant() : QVariant(sign * l.wartVat.toDouble())},
                {"WartBrutto", l.wartBrutto.isNull() ? QVariant() : QVariant(sign * l.wartBrutto.toDouble())},
                {"Miesiac", d.datawyst.month()},
                {"Rok", d.datawyst.year()}};
            // Applied after the sign, so an amount given here is stored exactly as written.
            for (auto it = l.more.cbegin(); it != l.more.cend(); ++it)
                line.insert(it.key(), it.value());
            insert("fapoz", line);
        }
    }

    // A second call destroys the window of the first, so references returned earlier must not be
    // used after it.
    sales::karFADOK &openDocuments()
    {
        documents = std::make_unique<sales::karFADOK>();
        documents->resize(1200, 700);
        documents->open(base());
        documents->show();
        return *documents;
    }
    sales::karFAPOZ &openLines()
    {
        lines = std::make_unique<sales::karFAPOZ>();
        lines->resize(1200, 700);
        lines->open(base());
        lines->show();
        return *lines;
    }

    // A column of the register's rows, as the query gives it.
    static QStringList columnOf(framework::RegisterWindowBase &window, const QString &field)
    {
        db::Recordset rows = base().openRecordset(window.currentQuery(), db::RecordsetType::Snapshot);
        QStringList values;
        for (; !rows.eof(); rows.moveNext()) {
            const QVariant value = rows.value(field);
            // A null is spelled out so that it differs from an empty text.
            values << (value.isNull() ? QString("<null>") : value.toString());
        }
        return values;
    }
    // The sum row's cell under the grid's column.
    static QString sumCell(framework::RegisterWindowBase &window, int column)
    {
        // The sum grid has one more column on the left than the register's grid, hence the shift
        // by one.
        return window.sumBar()->sums().TextMatrix(0, column + 1);
    }
    static QStringList shownColumns(QTableView &grid)
    {
        QStringList shown;
        for (int column = 0; column < grid.model()->columnCount(); ++column)
            if (!grid.isColumnHidden(column))
                shown << QString::number(column);
        return shown;
    }

    std::unique_ptr<sales::karFADOK> documents;
    std::unique_ptr<sales::karFAPOZ> lines;
};
