// The payments' commands of the main window: the cash payments of a whole purchase register, and
// "&Rozlicz" on the active documents register.
#include "PaymentsFixture.h"

#include "payments/Install.h"
#include "payments/PurchaseCashRun.h"
#include "payments/dokZAZAP.h"
#include "platform/controls/DataGrid.h"
#include "platform/controls/ValueBoxes.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

#include <QAction>

using namespace payments;

// Exercises the bulk cash run over a purchase register and the Rozlicz menu command against a real
// database. The set-up points the program-wide purchase register at a cash register and stores
// five purchases that differ in payment form, amount and date. Tests of the run call
// WystawKWZakupy, which takes its register from that shared state, and compare the stored cash
// documents with the questions and messages the script recorded. The menu test goes through a
// register stub and the main window's action to the payment dialog.
class PurchaseCashRunTest : public PaymentsFixture {
protected:
    void SetUp() override
    {
        PaymentsFixture::SetUp();
        shell::PurchaseRegister &purchases = shell::PrgStan().ZakRejestr;
        // Assigns only the RegisterCashLink base part, so the register's other members keep their
        // values and are set one by one below.
        static_cast<shell::RegisterCashLink &>(purchases) = link;
        purchases.Indrza = purchaseRegister;
        purchases.nazwa = "Zakupy";
        purchases.Indwal = "PLN";
        base().execute("INSERT INTO swfpl (nazwa, AutoRozlicz, BezTerminu) VALUES ('Gotówka', True, True)");
        base().execute("INSERT INTO swfpl (nazwa, AutoRozlicz, BezTerminu) VALUES ('Przelew', False, False)");
        // The inserts give no key, so each is looked up by name.
        cashForm = value("SELECT Indfpl FROM swfpl WHERE nazwa = 'Gotówka'").toInt();
        transferForm = value("SELECT Indfpl FROM swfpl WHERE nazwa = 'Przelew'").toInt();
        // In register order: 1 (cash), 2 (transfer), 3 (none), 10 (cash, zero: refused), 11 (cash).
        addPurchase("11/2024", QDate(2024, 4, 2), amount("40"), cashForm);
        // The April purchase is stored first but dated last, so the cash numbers expected below
        // cannot come from insertion order.
        addPurchase("1/2024", QDate(2024, 3, 1), amount("100"), cashForm);
        addPurchase("2/2024", QDate(2024, 3, 2), amount("50"), transferForm);
        addPurchase("3/2024", QDate(2024, 3, 3), amount("60"));
        addPurchase("10/2024", QDate(2024, 3, 4), amount("0"), cashForm);
        script.always("Wystawić dokumenty KW do wszystkich dokumentów zakupu rejestru: Zakupy?", ui::Answer::Yes);
    }
    // Pairs each purchase number with its cash document, as in "11/2024>2/2024"; sorting by cash
    // number also exposes the order of issue.
    QStringList cashFor() const
    {
        QStringList linked;
        db::Recordset rows = base().openRecordset(
            "SELECT ZNumer, numer FROM kadok WHERE ZRodzaj = 'ZAK' ORDER BY numer", db::RecordsetType::Snapshot);
        for (; !rows.eof(); rows.moveNext())
            linked << rows.value(0).toString() + ">" + rows.value(1).toString();
        return linked;
    }

    qint32 cashForm = 0;
    qint32 transferForm = 0;
};

TEST_F(PurchaseCashRunTest, PaymentFormsOfTheRegister)
{
    bool autoSettle = false;
    EXPECT_TRUE(OdczytBezTer(cashForm, autoSettle));
    EXPECT_TRUE(autoSettle);
    EXPECT_FALSE(OdczytBezTer(transferForm, autoSettle));
    EXPECT_FALSE(autoSettle);
    // Starting from true tells an untouched flag from one reset to false.
    autoSettle = true;
    for (qint32 key : {0, -1, 999}) {
        EXPECT_FALSE(OdczytBezTer(key, autoSettle));
        EXPECT_TRUE(autoSettle); // left alone
    }
}

TEST_F(PurchaseCashRunTest, GuardAndQuestion)
{
    shell::PrgStan().ZakRejestr.KasaIndrka = 0;
    WystawKWZakupy();
    EXPECT_EQ(script.texts(), QStringList{"Nie przyporządkowano rejestru kasowego do rejestru zakupów."});
    EXPECT_EQ(script.asked().back().icon, ui::Icon::None);
    shell::PrgStan().ZakRejestr.KasaIndrka = cashRegister;
    // This script takes over from the fixture's, so the run's question lands here and gets No.
    ui::Script refusing;
    refusing.answer(ui::Answer::No);
    WystawKWZakupy();
    EXPECT_EQ(refusing.asked().front().defaultButton, ui::Answer::No);
    EXPECT_EQ(count("SELECT Count(*) FROM kadok"), 0);
}

TEST_F(PurchaseCashRunTest, WritesTheMarkedAndAsksPerFailure)
{
    script.answer(ui::Answer::Yes); // go on after the zero document
    WystawKWZakupy();
    // 2/2024 and 3/2024 are passed over without a message, while 10/2024 is refused, so 11/2024
    // receives the second cash number.
    EXPECT_EQ(cashFor(), (QStringList{"1/2024>1/2024", "11/2024>2/2024"}));
    EXPECT_EQ(script.texts().mid(1),
              (QStringList{"Program nie może zapisać zerowego dokumentu KW. Zmień wartośc "
                           "faktury lub wyłącz zapisywanie dokumentu kasowego i spróbuj "
                           "ponownie.",
                           "Kontynuować wystawianie dokumentów KW?", "Wystawiono: 2 dokumentów."}));
    EXPECT_EQ(moneyOf("SELECT Zaplacono FROM zadok WHERE Numer = '1/2024'"), amount("100"));
    EXPECT_EQ(value("SELECT Dotyczy FROM kadok WHERE numer = '1/2024'").toString(),
              "FZ F/1/2024 z 28.02.2024 (Nr rej. 1/2024 z 01.03.2024)");
    EXPECT_EQ(value("SELECT Nazkon FROM kadok WHERE numer = '1/2024'").toString(), "Hurtownia, Polna 1");

    // A second run meets its own links: kept without a new cash document, and counted.
    ui::Script again;
    // No to the found-document question keeps the existing link; the Yes queued next is for the
    // zero document, which fails again.
    again.always("Wystawić dokumenty KW", ui::Answer::Yes).always("Program znalazł dokument kasowy", ui::Answer::No);
    again.answer(ui::Answer::Yes);
    WystawKWZakupy();
    EXPECT_EQ(cashFor(), (QStringList{"1/2024>1/2024", "11/2024>2/2024"}));
    EXPECT_EQ(again.texts().last(), "Wystawiono: 2 dokumentów.");
}

TEST_F(PurchaseCashRunTest, StoppingKeepsWhatWasWrittenAndShowsNoSummary)
{
    // The refusal comes at 10/2024, so 11/2024 is not reached, yet the document already issued for
    // 1/2024 stays.
    script.answer(ui::Answer::No);
    WystawKWZakupy();
    EXPECT_EQ(cashFor(), QStringList{"1/2024>1/2024"});
    EXPECT_EQ(script.texts().last(), "Kontynuować wystawianie dokumentów KW?");
}

TEST_F(PurchaseCashRunTest, AMissingValueStopsTheRunThroughTheErrorReport)
{
    // 10/2024 is fourth in register order, so 1/2024 is already written when the missing issue
    // date raises the error.
    base().execute("UPDATE zadok SET Datawyst = Null WHERE Numer = '10/2024'");
    WystawKWZakupy();
    EXPECT_EQ(errors.procedures(), QStringList{"WystawKWZakupy"});
    EXPECT_EQ(cashFor(), QStringList{"1/2024>1/2024"});
    EXPECT_FALSE(script.texts().last().startsWith("Wystawiono"));
    EXPECT_FALSE(ui::hourglassShown());
}

namespace {

// A documents register as the Rozlicz command sees it: a name and a data control on its rows.
class RegisterStub : public QWidget, public shell::RegisterWindow {
public:
    RegisterStub(const QString &name, const QString &sql)
    {
        setObjectName(name);
        data.setDatabase(connection::BaseCurrent());
        data.setRecordSource(sql);
        data.Refresh();
        // Chosen after Refresh, because the rows must be loaded before one can be current.
        data.setCurrentRow(0);
    }
    controls::DataControl *DataSource() override { return &data; }
    controls::DataControl data;
};

} // namespace

TEST_F(PurchaseCashRunTest, RozliczOpensTheDialogOfTheActivePurchaseRow)
{
    payments::InstallCommands();
    shell::mdiMenu main;
    // The zeros fill columns 3 to 7, which puts Inddok in column 8, counting from zero.
    auto *documents = new RegisterStub(
        "karZADOK", "SELECT Indrza, Numer, Data, 0, 0, 0, 0, 0, Inddok FROM zadok WHERE Numer = '2/2024'");
    main.addChild(documents);
    documents->show();
    QAction *rozlicz = main.menuItem("mnuKarRozlicz");
    ASSERT_NE(rozlicz, nullptr);
    // Registered before the trigger so that it is waiting when the dialog opens. The gross value
    // of 50 is not in the stub's row, so the dialog must have read it from the database.
    drive<dokZAZAP>([](dokZAZAP &dialog) {
        EXPECT_EQ(dialog.parInddok, "FZ");
        EXPECT_EQ(dialog.parNumer, "2/2024");
        EXPECT_EQ(dialog.parData, QDate(2024, 3, 2));
        EXPECT_EQ(dialog.txtWartBrutto->Value().toDouble(), 50.0);
    });
    ASSERT_EQ(main.activeForm(), documents);
    // A QAction that is explicitly disabled ignores trigger().
    rozlicz->setEnabled(true);
    rozlicz->trigger();
    // Without this check, a dialog that did not open would skip the expectations above unnoticed.
    EXPECT_EQ(shown, QStringList{"dokZAZAP"});
}
