// Right after the program starts, with the sales register open and read in part, another
// workstation (a second process) saves an invoice: the payment of it, a dynaset over it and its
// cash document all find it, on a plain file and on one under a password.
#include "PaymentsFixture.h"

#include "payments/PaymentRules.h"
#include "platform/db/Db.h"
#include "sales/karFADOK.h"
#include "shell/Settings.h"

#include "support/ListLength.h"

#include <QApplication>
#include <QProcess>

namespace {

// Runs the same scenario once for each parameter, the parameter being the password of the
// database. restart() drops the fixture's connection and opens the file afresh, then the sales
// window reads the register and stays open, and only after that does saveElsewhere() add a row
// through a child process. The order matters: a row inserted before the window opened would be
// part of its first read and would prove nothing about rows that arrive later. The checks at the
// end go through the test's own connection, which had no part in the insert.
class AnotherWorkstation : public PaymentsFixture, public ::testing::WithParamInterface<const char *> {
protected:
    QString password() const { return QString::fromUtf8(GetParam()); }

    // The program started anew on the file, under its password if it has one.
    void restart()
    {
        connection::BaseDisconnect();
        ASSERT_TRUE(connection::BaseConnect(file.path(), password(), false, false));
    }

    void saveElsewhere(const QString &sql)
    {
        QProcess probe;
        // setProcessEnvironment replaces the child's whole environment, so the copy starts from
        // the system's and adds the password to it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VENDRO_PROBE_PASSWORD"), password());
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(VENDRO_PROBE), {QStringLiteral("execute"), file.path(), sql});
        ASSERT_TRUE(probe.waitForFinished(120000));
        ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    }
};

TEST_P(AnotherWorkstation, ItsNewInvoiceIsFoundByThePaymentAndTheCashDocumentRightAfterStart)
{
    base().execute("INSERT INTO swfpl (Nazwa) VALUES ('przelew')");
    const int transfer = count("SELECT Indfpl FROM swfpl WHERE nazwa = 'przelew'");
    // i % 28 runs from 0 to 27, so the days stay within 1 to 28 December; the numbers end at
    // 250/12/2024, well short of the 1863/12/2024 inserted later.
    for (int i = 1; i <= 250; ++i)
        addSales(QStringLiteral("%1/12/2024").arg(i), QDate(2024, 12, 1 + i % 28), amount("100.00"));
    if (!password().isEmpty()) {
        connection::BaseDisconnect();
        db::Workspace workspace;
        db::OpenOptions exclusive;
        exclusive.exclusive = true;
        // The change is made with the file opened exclusively, hence the disconnect above; the
        // block ends before restart() connects with the new password.
        workspace.openDatabase(file.path(), exclusive).newPassword({}, password());
    }
    restart();
    shell::PrgStan().SpRejestr.Indrsp = salesRegister;
    sales::karFADOK window;
    window.open(base());
    window.show();
    QApplication::processEvents();
    testing_support::waitForLength(window.DataSource()->Recordset()); // the program goes on while it learns it
    ASSERT_GT(window.DataSource()->Recordset().fetch(0), 100) << "the register holds more than a page";

    const QString number = QStringLiteral("1863/12/2024");
    saveElsewhere(
        QStringLiteral("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, WartBrutto, Indfpl, Miesiac, Rok) "
                       "VALUES (%1, 'FVAT', '%2', #12/31/2024#, 777.77, %3, 12, 2024)")
            .arg(salesRegister)
            .arg(number)
            .arg(transfer));

    EXPECT_FALSE(
        base()
            .openRecordset(QStringLiteral("SELECT * FROM fadok WHERE Numer = ?"), db::RecordsetType::Dynaset, {number})
            .eof());
    const payments::SalesPayment found =
        payments::readSalesPayment(base(), salesRegister, QStringLiteral("FVAT"), number, QDate(2025, 1, 10));
    ASSERT_TRUE(found.found);
    EXPECT_EQ(found.value, amount("777.77"));
    // Starting from the boxes just read carries their other values over; only the paid amount and
    // its date are set anew.
    payments::PaymentBoxes paid = found;
    paid.paid = amount("100.00");
    paid.paymentDate = QDate(2025, 1, 10);
    EXPECT_TRUE(payments::saveSalesPayment(base(), salesRegister, QStringLiteral("FVAT"), number, paid));
    EXPECT_EQ(moneyOf("SELECT Zaplacono FROM fadok WHERE Numer = ?", {number}), amount("100.00"));
    EXPECT_TRUE(saveSales(sales(number, QDate(2024, 12, 31), amount("777.77"))));
    EXPECT_EQ(linkedNumbers("SPR", salesRegister, number).size(), 1);
    EXPECT_TRUE(script.texts().filter(QStringLiteral("Brak dokumentu")).isEmpty())
        << script.texts().join('\n').toStdString();
    EXPECT_TRUE(errors.reports().empty());
}

// Test names take only ASCII letters, digits and underscores, so the suffix depends on whether the
// parameter has a first character, not on the password's text.
INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, AnotherWorkstation, ::testing::Values("", "tajne hasło"),
                         [](const auto &test) { return std::string(*test.param ? "Encrypted" : "Plain"); });

} // namespace
