// A document written through the windows as a user writes it (the register's "Nowy", the line
// dialog's keys and buttons, "Zapisz"), read back from its rows, opened again by "Popraw" and saved
// again untouched: what is stored comes back as it was stored, and only a change is a change.
#include "RegisterFixture.h"

#include "framework/WindowManagement.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace sales;

namespace {

class RoundTrip : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        const QDate today = QDate::currentDate();
        addPeriod(today.month(), today.year());
        base().execute("INSERT INTO swvat (Indvat, nazwa, wartosc) VALUES ('5', 'Stawka 5', 5)");
        // The lines of a discount are meant; any other question is declined.
        script.always("zerowej lub ujemnej", ui::Answer::Yes);
        script.always("", ui::Answer::No);
    }

    // Whether the editor is still there once a window closed has gone.
    static bool editorOpen()
    {
        QWidget *loaded = nullptr;
        return !QTest::qWaitFor([&loaded] { return !framework::FormIsLoaded("dokFADOK", loaded); });
    }
    static dokFADOK &loadedEditor()
    {
        QWidget *loaded = nullptr;
        EXPECT_TRUE(framework::FormIsLoaded("dokFADOK", loaded));
        return *static_cast<dokFADOK *>(loaded);
    }
    // A line through the dialog: "&Nowa", the product as the picker hands it, the price (when
    // given) and the quantity typed over what the boxes show, "&Dodaj".
    static void typeLine(dokFADOK &e, qint32 product, const QString &price, const QString &quantity)
    {
        QTest::mouseClick(e.cmdPozNowa, Qt::LeftButton);
        dokFAPOZ *dialog = e.lineDialog();
        ASSERT_NE(dialog, nullptr);
        pick(*dialog, product);
        const auto typeOver = [](QLineEdit *box, const QString &text) {
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            QTest::keyClicks(box, text);
        };
        if (!price.isEmpty())
            typeOver(dialog->txtCenanet, price);
        typeOver(dialog->txtIlosc, quantity);
        QTest::mouseClick(dialog->cmdDodaj, Qt::LeftButton);
        QTest::mouseClick(dialog->cmdZamknij, Qt::LeftButton);
    }
    // The document's lines (position, before the correction, quantity, prices, values) and totals.
    static QStringList storedRows(qint32 reg, const QString &numer)
    {
        const auto rowsOf = [reg, &numer](const QString &sql, const QString &prefix) {
            db::Recordset rows = base().openRecordset(sql, db::RecordsetType::Snapshot, {reg, numer});
            QStringList read;
            for (; !rows.eof(); rows.moveNext()) {
                QStringList fields{prefix};
                for (int field = 0; field < rows.fieldCount(); ++field) {
                    const QVariant value = rows.value(field);
                    fields << (value.typeId() == qMetaTypeId<num::Currency>()
                                   ? value.value<num::Currency>().toSqlString()
                                   : value.toString());
                }
                read << fields.join(" ").trimmed();
            }
            rows.close();
            return read;
        };
        return rowsOf("SELECT Pozycja, WskKor, Ilosc, Cenanet, Cenabr, WartNetto, WartVAT, WartBrutto FROM fapoz "
                      "WHERE Indrsp = ? AND Numer = ? ORDER BY Pozycja, WskKor DESC",
                      {}) +
               rowsOf("SELECT WartNetto, WartVAT, WartBrutto FROM fadok WHERE Indrsp = ? AND Numer = ?", "razem");
    }
    // "Nowy" in the register, and the buyer handed over as the picker hands it.
    dokFADOK &newDocument(karFADOK &w)
    {
        QTest::mouseClick(w.cmdNowy, Qt::LeftButton);
        dokFADOK &e = loadedEditor();
        db::Recordset buyer = base().openRecordset("SELECT * FROM swkon WHERE Indkon = ?", db::RecordsetType::Snapshot,
                                                   {addContractor("Abc")});
        e.WpiszSWKON(buyer);
        buyer.close();
        return e;
    }
    dokFADOK &reopen(karFADOK &w, const QString &numer)
    {
        w.KarRefreshRow("Popraw", numer, QDate());
        QTest::mouseClick(w.cmdPopraw, Qt::LeftButton);
        return loadedEditor();
    }
};

} // namespace

TEST_F(RoundTrip, ADiscountLineComesBackAsStoredAndAnUntouchedSaveStoresTheSame)
{
    const qint32 cash = paymentForm("gotówka");
    for (const char *kind : {"FVAT", "KFVAT"}) {
        SCOPED_TRACE(kind);
        const qint32 reg =
            current({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", kind}, {"Startfpl", cash}, {"Startblok", true}}});
        const qint32 paint = addProduct("Farba", "23", {{"Cenanet", 100}});
        const qint32 discount = addProduct("Rabat", "5", {{"Cenanet", 0}});
        karFADOK &w = openDocuments();
        dokFADOK &e = newDocument(w);
        if (isCorrection(kind)) {
            e.cmbDokKor->setValue("FVAT");
            QTest::keyClicks(e.txtKorNumer, "9/01/24");
            e.txtKorDatawyst->setValue(QDate(2024, 1, 9));
            QTest::keyClicks(e.txtUwagi, " rabat");
        }
        typeLine(e, paint, {}, "2");
        typeLine(e, discount, "-16,60", "1");
        EXPECT_EQ(column(*e.gridPoz, kol::WartNetto), (QStringList{"200,00", "-16,60"}));
        const QString numer = e.txtNumer->text();
        QTest::mouseClick(e.cmdZapisz, Qt::LeftButton);
        ASSERT_FALSE(editorOpen()) << script.texts().join(" | ").toStdString();

        const QStringList stored = storedRows(reg, numer);
        const QStringList expected =
            isCorrection(kind) ? QStringList{"1 false 2 100 123 200 46 246", "1 true -2 100 123 -200 -46 -246",
                                             "2 false 1 -16.6 -17.43 -16.6 -0.83 -17.43",
                                             "2 true -1 -16.6 -17.43 16.6 0.83 17.43", "razem 0 0 0"}
                               : QStringList{"1 false 2 100 123 200 46 246",
                                             "2 false 1 -16.6 -17.43 -16.6 -0.83 -17.43", "razem 183.4 45.17 228.57"};
        EXPECT_EQ(stored, expected);

        // Back in the editor the lines show their signs as typed, the totals as stored.
        dokFADOK &again = reopen(w, numer);
        EXPECT_EQ(column(*again.gridPoz, kol::CenaNetto), (QStringList{"100,00", "-16,60"}));
        EXPECT_EQ(column(*again.gridPoz, kol::WartNetto), (QStringList{"200,00", "-16,60"}));
        EXPECT_EQ(column(*again.gridPoz, kol::KwotaVat), (QStringList{"46,00", "-0,83"}));
        EXPECT_EQ(column(*again.gridPoz, kol::WartBrutto), (QStringList{"246,00", "-17,43"}));
        if (isCorrection(kind)) {
            EXPECT_EQ(column(*again.gridKor, kol::WartBrutto), (QStringList{"246,00", "-17,43"}));
        }
        EXPECT_EQ(again.txtRazBrutto->text(), isCorrection(kind) ? "0,00" : "228,57");

        // Looking at a line in the dialog changes nothing: closing asks no question.
        again.gridPoz->setRow(2);
        QTest::mouseClick(again.cmdPozPopraw, Qt::LeftButton);
        ASSERT_NE(again.lineDialog(), nullptr);
        EXPECT_EQ(again.lineDialog()->txtCenanet->text(), "-16,60");
        QTest::keyClick(again.lineDialog()->txtIlosc, Qt::Key_Escape);
        const std::size_t asked = script.asked().size();
        QTest::mouseClick(again.cmdZamknij, Qt::LeftButton);
        EXPECT_EQ(script.asked().size(), asked) << script.texts().join(" | ").toStdString();
        EXPECT_FALSE(editorOpen());

        // Saved again untouched, it stores what it stored.
        dokFADOK &third = reopen(w, numer);
        QTest::mouseClick(third.cmdZapisz, Qt::LeftButton);
        EXPECT_EQ(storedRows(reg, numer), stored) << script.texts().join(" | ").toStdString();
        documents.reset();
    }
}

// A saved document of two lines (23 % and 8 %), opened again by "Popraw": a line shown in the dialog
// and written back by "Dodaj" with nothing changed is no change, so closing asks nothing; a line
// whose unit the units dictionary lacks keeps its unit when it is written, changed or not.
TEST_F(RoundTrip, ALineWrittenBackUnchangedIsNoChangeAndKeepsItsUnit)
{
    const qint32 cash = paymentForm("gotówka");
    const qint32 reg =
        current({"NETTO", "POZYCJA", {}, "PLN", {{"StartDok", "FVAT"}, {"Startfpl", cash}, {"Startblok", true}}});
    const qint32 paint = addProduct("Farba", "23", {{"Cenanet", 12.35}});
    const qint32 bread = addProduct("Chleb", "8", {{"Cenanet", 3.99}});
    base().execute("UPDATE swpro SET Indjed = 'opak.' WHERE Indpro = ?", {bread});
    karFADOK &w = openDocuments();
    dokFADOK &e = newDocument(w);
    typeLine(e, paint, {}, "3");
    typeLine(e, bread, {}, "7");
    EXPECT_EQ(column(*e.gridPoz, kol::Jm), (QStringList{"szt.", "opak."}));
    const QString numer = e.txtNumer->text();
    QTest::mouseClick(e.cmdZapisz, Qt::LeftButton);
    ASSERT_FALSE(editorOpen()) << script.texts().join(" | ").toStdString();
    const QStringList stored = storedRows(reg, numer);

    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        dokFADOK &again = reopen(w, numer);
        const SalesLines before = again.lines(LineSet::Document);
        again.gridPoz->setRow(row);
        QTest::mouseClick(again.cmdPozPopraw, Qt::LeftButton);
        ASSERT_NE(again.lineDialog(), nullptr);
        QTest::mouseClick(again.lineDialog()->cmdDodaj, Qt::LeftButton);
        QTest::keyClick(again.lineDialog()->txtIlosc, Qt::Key_Escape);
        EXPECT_EQ(again.lines(LineSet::Document), before);
        const std::size_t asked = script.asked().size();
        QTest::mouseClick(again.cmdZamknij, Qt::LeftButton);
        EXPECT_EQ(script.asked().size(), asked) << script.texts().join(" | ").toStdString();
        EXPECT_FALSE(editorOpen());
    }

    // The bread's quantity changed: its unit stays, and only its line changes.
    dokFADOK &third = reopen(w, numer);
    third.gridPoz->setRow(2);
    QTest::mouseClick(third.cmdPozPopraw, Qt::LeftButton);
    dokFAPOZ *dialog = third.lineDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->cmbIndjed->Text(), "opak.");
    dialog->txtIlosc->selectAll();
    QTest::keyClicks(dialog->txtIlosc, "8");
    QTest::mouseClick(dialog->cmdDodaj, Qt::LeftButton);
    QTest::keyClick(dialog->txtIlosc, Qt::Key_Escape);
    QTest::mouseClick(third.cmdZapisz, Qt::LeftButton);
    ASSERT_FALSE(editorOpen()) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(value("SELECT Indjed FROM fapoz WHERE Pozycja = 2").toString(), "opak.");
    EXPECT_EQ(value("SELECT Ilosc FROM fapoz WHERE Pozycja = 2").toDouble(), 8);
    EXPECT_EQ(storedRows(reg, numer).first(), stored.first());
    documents.reset();
}
