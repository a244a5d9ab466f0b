// The payment dialogs: their rules over plain records, and the windows opened through their openers
// on a real database, reading and writing only their fields.
#include "PaymentsFixture.h"

#include "payments/Openers.h"
#include "payments/PaymentRules.h"
#include "payments/dokFAZAP.h"
#include "payments/dokZAZAP.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/ValueBoxes.h"
#include "shell/WindowProtocol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

using namespace payments;

namespace {

const QDate kToday(2024, 6, 20);

// A register window that records how it was asked to refresh.
class RecordingRegister : public QWidget, public shell::RegisterWindow {
public:
    explicit RecordingRegister(const QString &name) { setObjectName(name); }
    void KarRefreshRow(const QString &opcja, const QString &number, const QDate &date) override
    {
        calls << opcja + "|" + number + "|" + date.toString(Qt::ISODate);
    }
    QStringList calls;
};

void doubleClick(QWidget *widget)
{
    const QPointF inside(2, 2);
    QMouseEvent event(QEvent::MouseButtonDblClick, inside, widget->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The dialog as the user has it: its window active, the focus in the box.
void focusInto(QWidget *box)
{
    QWidget *window = box->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    box->setFocus(Qt::MouseFocusReason);
}

// What a screen reader does to tick or untick a check box: the box's own toggle action.
void toggleAsScreenReader(QCheckBox *box)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
    ASSERT_TRUE(accessible && accessible->actionInterface());
    ASSERT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

void leave(QWidget *widget)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(PaymentRulesTest, SalesBoxes)
{
    SalesPayment b;
    b.value = amount("100");
    b.dueText = "10.06.2024";
    salesLeave(b, kToday); // an empty paid amount: 0, unticked, no date
    EXPECT_EQ(b.paid, amount("0"));
    EXPECT_EQ(b.remaining, amount("100"));
    EXPECT_FALSE(b.paymentDate);
    salesSettle(b, true, kToday);
    EXPECT_EQ(b.paid, amount("100"));
    EXPECT_EQ(b.remaining, amount("0"));
    EXPECT_EQ(b.paymentDate, kToday);
    EXPECT_EQ(b.delay, 10);
    b.paid = amount("100"); // typing the full amount does not tick the box
    b.settled = false;
    salesPaidChanged(b);
    salesLeave(b, kToday);
    EXPECT_FALSE(b.settled);
    salesSettle(b, false, kToday);
    EXPECT_EQ(b.paid, amount("0"));
    EXPECT_FALSE(b.paymentDate);
    EXPECT_FALSE(b.delay);
    b.value.reset(); // the action on an empty value leaves the paid amount 0
    salesNumberAction(b, kToday);
    EXPECT_EQ(b.paid, amount("0"));
    EXPECT_FALSE(b.remaining);
}

TEST(PaymentRulesTest, PurchaseBoxes)
{
    PurchasePayment b;
    b.value = amount("100");
    b.dueDate = QDate(2024, 6, 25);
    b.paymentDate = kToday;
    struct Case {
        const char *paid;
        const char *remaining;
        bool settled;
    };
    for (const Case &c : {Case{"40", "60", false}, Case{"100", "0", true}, Case{"120", "-20", true}}) {
        b.paid = amount(c.paid);
        purchaseLeave(b);
        EXPECT_EQ(b.remaining, amount(c.remaining));
        EXPECT_EQ(b.settled, c.settled);
    }
    b.remaining = amount("30");
    purchaseRemainingChanged(b);
    EXPECT_EQ(b.paid, amount("70"));
    purchaseSettle(b, false, kToday);
    EXPECT_EQ(b.paid, amount("0"));
    EXPECT_FALSE(b.paymentDate);
    purchaseSettle(b, true, kToday);
    EXPECT_EQ(b.delay, -5); // paid before the due date
    EXPECT_TRUE(b.settled);
}

class PaymentDialogsTest : public PaymentsFixture {
protected:
    void SetUp() override
    {
        PaymentsFixture::SetUp();
        db::setLocalClock([] { return QDateTime(kToday, QTime(9, 30)); });
        base().execute("INSERT INTO swfpl (nazwa, AutoRozlicz, BezTerminu) VALUES ('Przelew', False, False)");
        transfer = value("SELECT Indfpl FROM swfpl").toInt();
        base().execute("INSERT INTO swdza (Inddok, nazwa, DokVAT) VALUES ('FZ', 'Faktura zakupu', True)");
        base().execute("INSERT INTO swdza (Inddok, nazwa, DokVAT) VALUES ('RK', 'Rachunek', False)");
        shell::PrgStan().SpRejestr.Indrsp = salesRegister;
        shell::PrgStan().ZakRejestr.Indrza = purchaseRegister;
    }
    void TearDown() override
    {
        db::setLocalClock(nullptr);
        PaymentsFixture::TearDown();
    }
    // A sales document with a payment form, its paid amount and payment date.
    void salesDocument(const QString &number, int month, const char *gross, const QVariant &paid,
                       const QVariant &paidOn = {}, const QString &due = "30.06.2024")
    {
        addSales(number, QDate(2024, month, 3), amount(gross));
        base().execute("UPDATE fadok SET Indfpl = ?, Zaplacono = ?, Datazaplaty = ?, TerPlat = ?, TerDni = 14 "
                       "WHERE Numer = ?",
                       {transfer, paid, paidOn, due, number});
    }
    static QVariant cash(const char *text) { return QVariant::fromValue(amount(text)); }

    qint32 transfer = 0;
};

TEST_F(PaymentDialogsTest, SalesDialogOpenedOnAPaidDocumentWritesItBackUnchanged)
{
    salesDocument("S'1", 3, "100", cash("100"), QDateTime(QDate(2024, 4, 2), QTime()));
    base().execute("UPDATE fadok SET Uwagi = 'bez zmian', Indoso = 'AB'");
    RecordingRegister sales("karFADOK");
    drive<dokFAZAP>([&](dokFAZAP &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Zapłata za fakturę");
        EXPECT_EQ(dialog.cmbDokum->Value().toString(), "FVAT");
        EXPECT_EQ(dialog.cmbNumer->currentText(), "S'1");
        EXPECT_TRUE(dialog.cbZaplacono->isChecked());
        EXPECT_EQ(dialog.txtZaplacono->Value().toDouble(), 100.0);
        EXPECT_EQ(dialog.txtDatazaplaty->Value().toDate(), QDate(2024, 4, 2));
        EXPECT_EQ(dialog.txtSposob->text(), "Przelew");
        EXPECT_EQ(dialog.txtZwloka->Value().toInt(), -89);
        dialog.cmdZapisz->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    ZaplataSpOkno("Do zapłaty", "FVAT", "S'1");
    EXPECT_EQ(moneyOf("SELECT Zaplacono FROM fadok"), amount("100"));
    EXPECT_EQ(value("SELECT Datazaplaty FROM fadok").toDateTime().date(), QDate(2024, 4, 2));
    EXPECT_EQ(value("SELECT Datazap FROM fadok").toDateTime(), QDateTime(kToday, QTime(9, 30)));
    EXPECT_EQ(value("SELECT Indoso FROM fadok").toString(), "AB"); // the sales dialog leaves the author
    EXPECT_EQ(sales.calls, QStringList{"popraw|S'1|2024-03-03"});
    ZaplataSpOkno("Wartość brutto", "FVAT", "S'1"); // any other column opens nothing
}

TEST_F(PaymentDialogsTest, SalesDialogReadsEveryNumberAndListsTheUnpaid)
{
    salesDocument("1/2024", 1, "100", QVariant());                                      // no paid amount at all
    salesDocument("2/2024", 2, "50", cash("50"));                                       // paid in full: not listed
    salesDocument("3/2024", 2, "80", cash("20"), {}, "przelew");                        // due terms that are no date
    salesDocument("5/2024", 2, "80", QVariant(), {}, "dni od daty otrzymania faktury"); // a transport order's
    addSales("4/2024", QDate(2024, 3, 1), amount("10")); // without a payment form: never found
    dokFAZAP dialog;
    dialog.parIndrsp = salesRegister;
    dialog.UstawRodzaj("FVAT");
    dialog.cmbNumer->setEditText("1/2024");
    EXPECT_EQ(dialog.txtZaplacono->Value().toDouble(), 0.0);
    EXPECT_EQ(dialog.txtDoZaplaty->Value().toDouble(), 100.0);
    EXPECT_EQ(dialog.txtDatazaplaty->Value().toDate(), kToday);
    EXPECT_FALSE(dialog.cbZaplacono->isChecked());
    dialog.cmbNumer->setEditText("3/2024");
    EXPECT_EQ(dialog.txtTerplat->text(), "14 dni przelew");
    dialog.cmbNumer->setEditText("5/2024");
    EXPECT_EQ(dialog.txtTerplat->text(), "14 dni od daty otrzymania faktury");
    EXPECT_TRUE(dialog.txtZwloka->Value().isNull());
    dialog.cmbNumer->setEditText("4/2024");
    EXPECT_TRUE(dialog.txtWartBrutto->Value().isNull());
    EXPECT_EQ(dialog.txtDatawyst->text(), "");

    dialog.RodzajZmiana();
    QStringList listed;
    for (int i = 0; i < dialog.cmbNumer->count(); ++i)
        listed << dialog.cmbNumer->itemText(i);
    EXPECT_EQ(listed, (QStringList{"4/2024", "5/2024", "3/2024", "1/2024"}));
    EXPECT_EQ(dialog.cmbNumer->currentText(), "4/2024");

    // Ticking and unticking, and the box's own action.
    dialog.cmbNumer->setEditText("1/2024");
    dialog.cbZaplacono->click();
    EXPECT_EQ(dialog.txtZaplacono->Value().toDouble(), 100.0);
    EXPECT_EQ(dialog.txtDatazaplaty->Value().toDate(), kToday);
    dialog.cbZaplacono->click();
    EXPECT_EQ(dialog.txtZaplacono->Value().toDouble(), 0.0);
    EXPECT_TRUE(dialog.txtDatazaplaty->Value().isNull());
    doubleClick(dialog.txtZaplacono);
    EXPECT_EQ(dialog.txtDoZaplaty->Value().toDouble(), 0.0);
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(PaymentDialogsTest, SalesDialogMissingNumberAndFailedSave)
{
    salesDocument("1/2024", 1, "100", QVariant());
    dokFAZAP dialog;
    dialog.parIndrsp = salesRegister;
    dialog.UstawRodzaj("FVAT");
    dialog.cmbNumer->setEditText("9/2024");
    dialog.cmdZapisz_Click();
    EXPECT_EQ(script.texts(), QStringList{"Brak dokumentu nr 9/2024 w kartotece dokumentów. Sprawdź numer dokumentu "
                                          "i spróbuj ponownie."});
    // The table refuses an empty payment date: reported, nothing written, the values kept.
    base().setFieldRequired("fadok", "Datazaplaty", true);
    dialog.cmbNumer->setEditText("1/2024");
    dialog.txtZaplacono->setValue(30.0);
    dialog.txtDatazaplaty->setValue(QVariant());
    dialog.cmdZapisz_Click();
    EXPECT_EQ(errors.procedures(), QStringList{"Zapłata za fakturę:Zapisz"});
    EXPECT_EQ(dialog.txtZaplacono->Value().toDouble(), 30.0);
    EXPECT_TRUE(value("SELECT Zaplacono FROM fadok").isNull());
    // A document that cannot be read is reported and shown as not found.
    base().dropTable("swfpl");
    dialog.cmbNumer->setEditText("1/2024 ");
    EXPECT_EQ(errors.procedures().last(), "Zapłata za fakturę:OdczytDokumentu");
    EXPECT_TRUE(dialog.txtWartBrutto->Value().isNull());
}

TEST_F(PaymentDialogsTest, ViewOnlyUsersSaveNothing)
{
    connection::currentUser().UserPoziom = "P";
    salesDocument("1/2024", 1, "100", QVariant());
    addPurchase("1/2024", QDate(2024, 3, 1), amount("10"));
    dokFAZAP sales;
    sales.parIndrsp = salesRegister;
    sales.UstawRodzaj("FVAT");
    sales.cmbNumer->setEditText("1/2024");
    dokZAZAP purchases;
    purchases.parIndrza = purchaseRegister;
    purchases.parInddok = "FZ";
    purchases.parNumer = "1/2024";
    purchases.RozliczenieOdczyt();
    for (PaymentDialog *dialog : std::initializer_list<PaymentDialog *>{&sales, &purchases}) {
        EXPECT_FALSE(dialog->cmdZapisz->isEnabled());
        dialog->cmdZapisz_Click();
    }
    EXPECT_TRUE(value("SELECT Zaplacono FROM fadok").isNull());
    EXPECT_TRUE(value("SELECT Datazap FROM zadok").isNull());
    EXPECT_TRUE(script.asked().empty());
}

TEST_F(PaymentDialogsTest, PurchaseDialogSettlesOneDocument)
{
    addPurchase("Z'1", QDate(2024, 3, 1), amount("200"), QVariant(), "RK");
    base().execute("UPDATE zadok SET Zaplacono = 250, Datazaplaty = ?, TerPlat = ?, Uwagi = 'stare', Indwal = Null",
                   {QDateTime(QDate(2024, 3, 20), QTime()), QDateTime(QDate(2024, 3, 15), QTime())});
    RecordingRegister purchases("karZADOK");
    drive<dokZAZAP>([&](dokZAZAP &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Rozliczenie zakupu");
        EXPECT_EQ(dialog.cmbDokum->Text(), "Rachunek");
        EXPECT_EQ(dialog.txtNumer->text(), "F/Z'1");
        EXPECT_EQ(dialog.txtWaluta->text(), "PLN");
        EXPECT_EQ(dialog.txtSposob->text(), "");
        EXPECT_TRUE(dialog.cbZaplacono->isChecked()); // overpaid
        EXPECT_EQ(dialog.txtDoZaplaty->Value().toDouble(), -50.0);
        EXPECT_EQ(dialog.txtDatazaplaty->Value().toDate(), QDate(2024, 3, 20));
        EXPECT_EQ(dialog.txtZwloka->Value().toInt(), 5);
        // Typing a lower amount and leaving the box unticks it; the date stays.
        dialog.txtZaplacono->setValue(120.0);
        leave(dialog.txtZaplacono);
        EXPECT_FALSE(dialog.cbZaplacono->isChecked());
        EXPECT_EQ(dialog.txtDoZaplaty->Value().toDouble(), 80.0);
        EXPECT_EQ(dialog.txtDatazaplaty->Value().toDate(), QDate(2024, 3, 20));
        // Typing the remaining amount sets the paid amount at once.
        dialog.txtDoZaplaty->setValue(10.0);
        EXPECT_EQ(dialog.txtZaplacono->Value().toDouble(), 190.0);
        dialog.txtUwagi->clear();
        dialog.cmdZapisz->click();
    });
    ZaplataZakOkno("Zapłacono", "RK", "Z'1", QDate(2024, 3, 1));
    EXPECT_EQ(moneyOf("SELECT Zaplacono FROM zadok"), amount("190"));
    EXPECT_EQ(value("SELECT Uwagi FROM zadok").toString(), "");
    EXPECT_FALSE(value("SELECT Uwagi FROM zadok").isNull());
    EXPECT_EQ(value("SELECT Indoso FROM zadok").toString(), "JK");
    EXPECT_EQ(purchases.calls, QStringList{"popraw|Z'1|2024-03-01"});
}

TEST_F(PaymentDialogsTest, PurchaseDialogOfAMissingDocument)
{
    dokZAZAP dialog;
    dialog.parIndrza = purchaseRegister;
    dialog.parInddok = "FZ";
    dialog.parNumer = "7/2024";
    dialog.RozliczenieOdczyt();
    EXPECT_TRUE(dialog.txtWartBrutto->Value().isNull());
    EXPECT_EQ(dialog.txtDatazaplaty->Value().toDate(), kToday);
    dialog.cmdZapisz_Click();
    EXPECT_EQ(script.texts(), QStringList{"Brak dokumentu nr 7/2024 w kartotece dokumentów zakupu. Sprawdź numer "
                                          "dokumentu i spróbuj ponownie."});
}

// Both dialogs, driven by keys and by a screen reader: a typed amount leaves the delay, which
// follows the two dates, and the settle box's rule runs however the box is ticked.
TEST_F(PaymentDialogsTest, TypedAmountsKeepTheDelayAndAScreenReaderSettlesTheWhole)
{
    salesDocument("1/2024", 5, "100", QVariant(), {}, "10.06.2024");
    addPurchase("1/2024", QDate(2024, 5, 3), amount("80"));
    base().execute("UPDATE zadok SET TerPlat = ?", {QDateTime(QDate(2024, 6, 15), QTime())});
    const auto check = [](PaymentDialog &dialog, controls::OrvNumber *paid, controls::OrvNumber *delay, qint64 days) {
        EXPECT_EQ(delay->Value().toInt(), days) << "as read";
        focusInto(paid);
        paid->selectAll();
        QTest::keyClicks(paid, "30");
        EXPECT_EQ(delay->Value().toInt(), days) << "while the amount is typed";
        QTest::keyClick(paid, Qt::Key_Tab);
        EXPECT_FALSE(paid->hasFocus());
        EXPECT_EQ(paid->Value().toDouble(), 30.0);
        EXPECT_EQ(delay->Value().toInt(), days) << "after leaving the amount";
        toggleAsScreenReader(dialog.cbZaplacono);
        EXPECT_TRUE(dialog.cbZaplacono->isChecked());
        dialog.cmdZapisz->click();
    };
    drive<dokFAZAP>([&](dokFAZAP &dialog) {
        check(dialog, dialog.txtZaplacono, dialog.txtZwloka, 10);
        EXPECT_EQ(dialog.txtZaplacono->Value().toDouble(), 100.0) << "ticked: the whole value";
    });
    ZaplataSpOkno("Do zapłaty", "FVAT", "1/2024");
    EXPECT_EQ(moneyOf("SELECT Zaplacono FROM fadok"), amount("100"));
    EXPECT_EQ(value("SELECT Datazaplaty FROM fadok").toDateTime().date(), kToday);

    drive<dokZAZAP>([&](dokZAZAP &dialog) {
        check(dialog, dialog.txtZaplacono, dialog.txtZwloka, 5);
        EXPECT_EQ(dialog.txtZaplacono->Value().toDouble(), 80.0) << "ticked: the whole value";
    });
    ZaplataZakOkno("Zapłacono", "FZ", "1/2024", QDate(2024, 5, 3));
    EXPECT_EQ(moneyOf("SELECT Zaplacono FROM zadok"), amount("80"));
    // Unticked by the screen reader: nothing paid and no date.
    drive<dokZAZAP>([&](dokZAZAP &dialog) {
        ASSERT_TRUE(dialog.cbZaplacono->isChecked());
        toggleAsScreenReader(dialog.cbZaplacono);
        EXPECT_EQ(dialog.txtZaplacono->Value().toDouble(), 0.0);
        EXPECT_TRUE(dialog.txtDatazaplaty->Value().isNull());
        dialog.cmdZapisz->click();
    });
    ZaplataZakOkno("Zapłacono", "FZ", "1/2024", QDate(2024, 5, 3));
    EXPECT_EQ(moneyOf("SELECT Zaplacono FROM zadok"), amount("0"));
    EXPECT_TRUE(errors.reports().empty());
}

// The payment date typed over the proposed one, as a user does it: a click into the box, the whole
// date typed. It is the date stored, in both dialogs; a text that is no date is refused by name and
// stores nothing.
TEST_F(PaymentDialogsTest, ATypedPaymentDateIsStoredAndATextThatIsNoDateRefused)
{
    salesDocument("1/2024", 5, "100", QVariant(), {}, "10.06.2024");
    addPurchase("1/2024", QDate(2024, 5, 3), amount("80"));
    base().execute("UPDATE zadok SET TerPlat = ?", {QDateTime(QDate(2024, 6, 15), QTime())});
    // A slip first: refused with the box's name, the focus back in the box and its text selected,
    // so the date typed next replaces it.
    const auto refused = [&](PaymentDialog &dialog, controls::OrvDate *box) {
        focusInto(dialog.cmdAnuluj);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QTest::keyClicks(box, "0.12.2026");
        dialog.cmdZapisz->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(script.texts().last(), "W polu Data zapłaty wpisano \"0.12.2026\", co nie jest datą. Wpisz datę w "
                                         "postaci dd.mm.rrrr albo pozostaw pole puste.");
        EXPECT_TRUE(box->hasFocus());
    };
    const auto typed = [&](controls::OrvDate *box, controls::OrvNumber *delay, qint64 days) {
        QTest::keyClicks(box, "20.12.2026");
        EXPECT_EQ(box->text(), "20.12.2026");
        EXPECT_EQ(delay->Value().toInt(), days);
    };
    drive<dokFAZAP>([&](dokFAZAP &dialog) {
        refused(dialog, dialog.txtDatazaplaty);
        typed(dialog.txtDatazaplaty, dialog.txtZwloka, 923);
        dialog.cmdZapisz->click();
    });
    ZaplataSpOkno("Do zapłaty", "FVAT", "1/2024");
    EXPECT_EQ(value("SELECT Datazaplaty FROM fadok").toDateTime().date(), QDate(2026, 12, 20));

    drive<dokZAZAP>([&](dokZAZAP &dialog) {
        refused(dialog, dialog.txtDatazaplaty);
        typed(dialog.txtDatazaplaty, dialog.txtZwloka, 918);
        dialog.cmdZapisz->click();
    });
    ZaplataZakOkno("Zapłacono", "FZ", "1/2024", QDate(2024, 5, 3));
    EXPECT_EQ(value("SELECT Datazaplaty FROM zadok").toDateTime().date(), QDate(2026, 12, 20));
    EXPECT_EQ(script.texts().size(), 2);
    EXPECT_TRUE(errors.reports().empty());
}

// The case met: "Zapłacono" 200 of a 492,00 purchase, Tab to "Pozostało do zapłaty", a word typed
// there by mistake, OK. The word is refused by the box's name and nothing is stored; the amount
// typed over it then is.
TEST_F(PaymentDialogsTest, AWordInTheRemainingAmountIsRefusedAndNothingStored)
{
    addPurchase("FZ/77/2026", QDate(2024, 5, 3), amount("492"));
    drive<dokZAZAP>([&](dokZAZAP &dialog) {
        focusInto(dialog.txtZaplacono);
        dialog.txtZaplacono->selectAll();
        QTest::keyClicks(dialog.txtZaplacono, "200");
        // Tab over the payment date to the remaining amount.
        for (int stop = 0; stop < 2; ++stop)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(dialog.txtDoZaplaty->hasFocus());
        EXPECT_EQ(dialog.txtDoZaplaty->text(), "292,00");
        dialog.txtDoZaplaty->selectAll();
        QTest::keyClicks(dialog.txtDoZaplaty, "Przelew");
        QTest::keyClick(dialog.cmdZapisz, Qt::Key_Space);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(script.texts().last(), "W polu Pozostało do zapłaty wpisano \"Przelew\", co nie jest liczbą. Wpisz "
                                         "liczbę albo pozostaw pole puste.");
        EXPECT_TRUE(dialog.txtDoZaplaty->hasFocus());
        EXPECT_EQ(moneyOf("SELECT Zaplacono FROM zadok"), amount("0"));
        QTest::keyClicks(dialog.txtDoZaplaty, "292");
        QTest::keyClick(dialog.cmdZapisz, Qt::Key_Space);
    });
    ZaplataZakOkno("Zapłacono", "FZ", "FZ/77/2026", QDate(2024, 5, 3));
    EXPECT_EQ(moneyOf("SELECT Zaplacono FROM zadok"), amount("200"));
    EXPECT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(errors.reports().empty());
}
