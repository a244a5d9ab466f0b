/*
 * Seeds the dictionary rows that a sales document refers to, then lets a test drive the document
 * editor and its line dialog without a user. SetUp inserts the shared rows; the add methods insert
 * more and, apart from addPerson, hand back the new row's key by reading the highest one. open
 * puts an editor in the editor member, and takeBuyer, newLine and addLine work on that member, so
 * open has to come first. The static helpers read a grid or fill a dialog passed to them and need
 * no editor of the fixture's own.
 */
#pragma once
// A fresh database with the VAT rates, units, payment forms, currencies and a product group, a
// sales register of the basis and method a test names made current in the main window, products
// added as a test needs them, and the editor opened on it.
#include "registers/RegistersFixture.h"

#include "dictionaries/Install.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/ValueBoxes.h"
#include "sales/Lookups.h"
#include "sales/SalesLayout.h"
#include "sales/Totals.h"
#include "sales/dokFADOK.h"
#include "sales/dokFAPOZ.h"
#include "framework/FlexHelpers.h"

#include <QVariantMap>

#include <memory>

class SalesFixture : public RegistersFixture {
protected:
    // An aggregate: a braced list fills the members in this order and those left out at the end
    // keep their defaults, so {"NETTO", "POZYCJA", {}, "EUR"} leaves kinds and more empty.
    struct Register {
        QString podstawa = QStringLiteral("NETTO");
        QString sposob = QStringLiteral("POZYCJA");
        QString kinds = {}; // empty: every kind
        QString currency = QStringLiteral("PLN");
        QVariantMap more = {}; // further columns of swrsp (start values, MiesiacVAT...)
    };

    void SetUp() override
    {
        RegistersFixture::SetUp();
        shell::RegPakietKeyCreate();
        dictionaries::InstallCommands();
        // The first entry spells out std::tuple to give the list its element type; the bare braces
        // after it convert to that. "0" and "zw" share the percentage 0 and differ in Wymksp.
        for (const auto &[code, percent, classified] :
             {std::tuple{"23", 23, false}, {"8", 8, false}, {"0", 0, false}, {"zw", 0, true}})
            base().execute("INSERT INTO swvat (Indvat, nazwa, wartosc, Wymksp) VALUES (?, ?, ?, ?)",
                           {code, QStringLiteral("Stawka ") + code, percent, classified});
        for (const char *unit : {"szt.", "kg"})
            base().execute("INSERT INTO swjed (Indjed, Nazwa) VALUES (?, ?)", {unit, unit});
        addCurrency("PLN");
        addCurrency("EUR");
        base().execute("INSERT INTO swfpl (nazwa, AutoRozlicz, BezTerminu) VALUES ('gotówka', True, True)");
        base().execute("INSERT INTO swfpl (nazwa, AutoRozlicz, BezTerminu) VALUES ('przelew', False, False)");
        base().execute("INSERT INTO swksp (Indksp, Nazwa) VALUES ('PKWiU', 'Klasyfikacja wyrobów')");
        base().execute("INSERT INTO swwks (Indprg, Indwks, Nazwa) VALUES ('VJ', 'T', 'Towary')");
        base().execute("INSERT INTO swgpr (Nazwa, Indwks, EdycjaNazwy, EdycjaJm) VALUES ('Towary', 'T', True, False)");
        // The key is given by the database, so it is read back here for addProduct, which puts its
        // products in this group.
        group = count("SELECT Max(Indgpr) FROM swgpr");
    }
    void TearDown() override
    {
        // Left to the member's own destruction, the editor would outlive the base fixture's
        // teardown.
        editor.reset();
        RegistersFixture::TearDown();
    }

    qint32 addRegister(const Register &r)
    {
        QStringList columns{"Nazwa",     "Dokumenty", "Indwal",    "PodstawaVAT",
                            "SposobVAT", "NumAuto",   "NumEdycja", "NumSzablon"};
        // An empty list of kinds is spelt out as all seven, each ended by a semicolon.
        const QString kinds = r.kinds.isEmpty() ? QStringLiteral("FVAT;KFVAT;FWDT;KFWDT;FVNP;KFVNP;FPRO;") : r.kinds;
        // The values stand in the order of the columns above; a column added there needs its value
        // at the same place here. The counter makes the names differ: "Rejestr 1", "Rejestr 2".
        QVariantList values{QStringLiteral("Rejestr %1").arg(++registers),
                            kinds,
                            r.currency,
                            r.podstawa,
                            r.sposob,
                            true,
                            true,
                            "Numer/Miesiąc/Rok[2]"};
        for (auto it = r.more.cbegin(); it != r.more.cend(); ++it) {
            columns << it.key();
            values << it.value();
        }
        // Column names go into the SQL text while values are bound. One entry in more makes nine
        // names and nine question marks.
        base().execute(QStringLiteral("INSERT INTO swrsp (%1) VALUES (%2)")
                           .arg(columns.join(", "), QStringList(columns.size(), "?").join(", ")),
                       values);
        return count("SELECT Max(Indrsp) FROM swrsp");
    }
    // The register made current and the editor opened on it.
    sales::dokFADOK &open(const Register &r)
    {
        // The old editor goes before the current register changes; assignment alone would build
        // the new one while the old still existed. A reference from an earlier open is dead from
        // here on.
        editor.reset();
        // The register is made current before the editor is constructed, so the editor starts on
        // it.
        mainWindow(addRegister(r));
        editor = std::make_unique<sales::dokFADOK>();
        editor->resize(1000, 600);
        editor->show();
        return *editor;
    }
    qint32 addProduct(const QString &name, const QString &vat, const QVariantMap &prices = {})
    {
        QStringList columns{"Symbol", "Nazwa", "Indgpr", "Indjed", "Indvat"};
        // The symbol is the first three letters in capitals, "Farba" giving "FAR", so names that
        // begin alike share a symbol. Despite its name, prices may carry other columns of swpro
        // too.
        QVariantList values{name.left(3).toUpper(), name, group, "szt.", vat};
        for (auto it = prices.cbegin(); it != prices.cend(); ++it) {
            columns << it.key();
            values << it.value();
        }
        base().execute(QStringLiteral("INSERT INTO swpro (%1) VALUES (%2)")
                           .arg(columns.join(", "), QStringList(columns.size(), "?").join(", ")),
                       values);
        return count("SELECT Max(Indpro) FROM swpro");
    }

    // A contractor of a group of its own with the given columns besides its name.
    qint32 addContractor(const QString &name, const QVariantMap &more = {})
    {
        // The first call creates the group and later calls in the same test reuse it; zero means
        // there is none yet.
        if (!contractorGroup) {
            base().execute("INSERT INTO swgko (Nazwa) VALUES ('Odbiorcy')");
            contractorGroup = count("SELECT Max(Indgko) FROM swgko");
        }
        QStringList columns{"Nazwa", "Indgko"};
        // A null name is passed as an empty QVariant, whereas an empty but non-null string stays
        // text.
        QVariantList values{name.isNull() ? QVariant() : QVariant(name), contractorGroup};
        for (auto it = more.cbegin(); it != more.cend(); ++it) {
            columns << it.key();
            values << it.value();
        }
        base().execute(QStringLiteral("INSERT INTO swkon (%1) VALUES (%2)")
                           .arg(columns.join(", "), QStringList(columns.size(), "?").join(", ")),
                       values);
        return count("SELECT Max(Indkon) FROM swkon");
    }
    static void addPerson(qint32 contractor, const QString &first, const QString &last)
    {
        base().execute("INSERT INTO swpko (Indkon, Imie, Nazwisko) VALUES (?, ?, ?)", {contractor, first, last});
    }
    // The contractor handed to the editor as the picker hands it.
    void takeBuyer(qint32 contractor, const QString &sql = "SELECT * FROM swkon WHERE indkon = ?")
    {
        // A test may pass its own sql, but it must keep a single placeholder, which takes the
        // contractor's key.
        db::Recordset row = base().openRecordset(sql, db::RecordsetType::Snapshot, {contractor});
        editor->WpiszSWKON(row);
        row.close();
    }
    // count returns the first value of the query, here the key of the payment form and not a
    // number of rows.
    qint32 paymentForm(const QString &name) { return count("SELECT Indfpl FROM swfpl WHERE nazwa = ?", {name}); }

    // The line dialog opened by "&Nowa", with the product handed over as the picker hands it.
    sales::dokFAPOZ &newLine()
    {
        // This opens the dialog with no product in it; the caller follows with pick, as addLine
        // does.
        editor->cmdPozNowa_Click();
        sales::dokFAPOZ *dialog = editor->lineDialog();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static void pick(sales::dokFAPOZ &dialog, qint32 product)
    {
        db::Recordset row =
            base().openRecordset("SELECT * FROM swpro WHERE Indpro = ?", db::RecordsetType::Snapshot, {product});
        dialog.WpiszSWPRO(row);
        row.close();
    }
    // A line added: the product picked, the quantity typed, "&Dodaj" pressed.
    void addLine(qint32 product, const QString &quantity)
    {
        sales::dokFAPOZ &dialog = newLine();
        pick(dialog, product);
        dialog.txtIlosc->setValue(quantity.toDouble());
        // A failure here leaves addLine but not the test that called it. The messages shown so far
        // are printed with it.
        ASSERT_TRUE(dialog.WpiszPozycje()) << script.texts().join(" | ").toStdString();
    }

    static QString cell(const controls::FlexGrid &grid, int row, const QString &caption)
    {
        const int column = framework::FlexColIndex(grid, caption);
        // A missing caption gives a visible text, so a failed comparison can be told from an empty
        // cell.
        return column < 0 ? QString("<no column>") : grid.TextMatrix(row, column);
    }
    // The captions of the columns shown, left to right.
    static QStringList shownColumns(const controls::FlexGrid &grid)
    {
        QStringList captions;
        for (int column = 0; column < grid.Cols(); ++column)
            if (grid.ColWidth(column) > 0)
                captions << grid.TextMatrix(0, column);
        return captions;
    }
    static QStringList column(const controls::FlexGrid &grid, const QString &caption)
    {
        QStringList cells;
        // Starts below the caption row, so a grid without lines gives an empty list.
        for (int row = 1; row < grid.Rows(); ++row)
            cells << cell(grid, row, caption);
        return cells;
    }

    // Null until open is called, and again after TearDown.
    std::unique_ptr<sales::dokFADOK> editor;
    qint32 group = 0;
    qint32 contractorGroup = 0;
    int registers = 0;
};
