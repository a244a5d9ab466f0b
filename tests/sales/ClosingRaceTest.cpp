// A month closed at another workstation while invoices of it are being saved: each invoice either
// lands before the close, and is closed with it, or is refused; none stays open in a closed month.
#include "SaveFixture.h"

#include "registers/MonthClosing.h"

#include <QProcess>

using namespace sales;

TEST_F(SaveFixture, AMonthClosedByAnotherProcessDuringSavesHoldsNoOpenDocument)
{
    current({}, "NumAuto = False");
    const registers::MonthOfYear may{5, 2024};
    int number = 0;
    const auto invoiceOfMay = [&] {
        SalesDocument d = document();
        d.number = QString::number(++number) + "/05/24";
        d.issueDate = QDate(2024, 5, 15);
        d.deliveryDate = QDate(2024, 5, 14);
        d.terData = QDate(2024, 5, 29);
        d.termText = "29.05.2024";
        return d;
    };
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        registers::setMonthClosed(base(), "S", may, false);
        ASSERT_TRUE(save(invoiceOfMay()).stored()); // the month holds a document the close marks
        QProcess closer;
        closer.start(QStringLiteral(VENDRO_PROBE), {"close", base().name(), "S", "5", "2024"});
        ASSERT_TRUE(closer.waitForStarted());
        int stored = 0, refused = 0;
        while (!closer.waitForFinished(0)) {
            const SaveResult result = save(invoiceOfMay());
            stored += result.stored();
            refused += result.status == SaveStatus::Refused;
        }
        ASSERT_EQ(closer.exitCode(), 0) << closer.readAllStandardError().toStdString();
        EXPECT_EQ(save(invoiceOfMay()).status, SaveStatus::Refused);
        EXPECT_EQ(count("SELECT Count(*) FROM fadok WHERE Rok = 2024 AND Miesiac = 5 AND Wskzam = False"), 0)
            << stored << " stored, " << refused << " refused while the month was being closed";
    }
}
