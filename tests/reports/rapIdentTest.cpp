// The report identifiers dialog over a real database: rows read (and made) per template, "OK"
// stores every row, "Anuluj" nothing.
#include "ReportsFixture.h"

#include "platform/controls/ListControls.h"
#include "platform/controls/OrvParam.h"
#include "reports/rapIdent.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Checks the identifiers dialog from both sides: dialog.gridIdent shows what was read, while
// stored() and rows() query dbpar directly to show what was written. stored() reads a Null wartosc
// and an empty one alike as "", because toString() of a null QVariant is empty.
class rapIdentTest : public ReportsFixture {
protected:
    QString stored(const QString &key) { return value("SELECT wartosc FROM dbpar WHERE Indpar = ?", {key}).toString(); }
    int rows() { return count("SELECT Count(*) FROM dbpar WHERE Indpar Like 'rap*'"); }
    // Rows count from 1 here, as in the grid's setRow(), while cellWidget() counts from 0, so row
    // 3 is cell 2. The ASSERT leaves this helper, not the calling test.
    static void type(reports::rapIdent &dialog, int row, const QString &text)
    {
        auto *cell = qobject_cast<QLineEdit *>(dialog.gridIdent->cellWidget(row - 1, 1));
        ASSERT_NE(cell, nullptr);
        cell->setText(text);
    }
    void fill(controls::OrvList &list)
    {
        reports::RepTemplateAdd(list, "rapFADOK1", "A4", "Dokument, Wartość netto, VAT, brutto");
        reports::RepTemplateAdd(list, "rapFADOK2", "A4<->", "Dokument, Kontrahent, Wart.netto, VAT, brutto");
        reports::RepTemplateAdd(list, "rapFADOK3", "A4<->", "Dokument, Kontrahent, Zapłacono, Do zapłaty");
    }
};

} // namespace

TEST_F(rapIdentTest, OkStoresEveryRowAndCancelNothing)
{
    // One of the three keys has a row beforehand, so finding three once the dialog is open proves
    // that two were made on opening.
    execute("INSERT INTO dbpar (Indpar, wartosc) VALUES ('rapFADOK2', 'R-2')");
    controls::OrvList list;
    fill(list);
    // Selected beforehand so that the check of ListIndex() after the dialog can show that the
    // selection survived.
    list.setListIndex(1);

    drive<reports::rapIdent>([&](reports::rapIdent &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Identyfikatory raportów");
        EXPECT_EQ(rows(), 3) << "a missing identifier row is made empty";
        ASSERT_EQ(dialog.gridIdent->paramCount(), 3);
        dialog.gridIdent->setRow(2);
        EXPECT_EQ(dialog.gridIdent->Caption(), "Dokument, Kontrahent, Wart.netto, VAT, brutto");
        EXPECT_EQ(dialog.gridIdent->Key(), "rapFADOK2");
        EXPECT_EQ(dialog.gridIdent->Text(), "R-2");
        EXPECT_EQ(dialog.gridIdent->gridIntOf(2), 20);
        // The apostrophe would end a quoted SQL literal early, so this text also tests how the
        // value reaches the statement.
        type(dialog, 1, "Wydruk O'Neill");
        type(dialog, 2, "");
        dialog.cmdZapisz->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    reports::IdentyfikatoryPokaz(list, nullptr);
    EXPECT_EQ(stored("rapFADOK1"), "Wydruk O'Neill");
    EXPECT_EQ(stored("rapFADOK2"), "") << "a cleared identifier is stored empty";
    EXPECT_EQ(stored("rapFADOK3"), "");
    EXPECT_EQ(list.ListIndex(), 1);

    drive<reports::rapIdent>([&](reports::rapIdent &dialog) {
        type(dialog, 3, "R-3");
        dialog.cmdAnuluj->click();
    });
    reports::IdentyfikatoryPokaz(list, nullptr);
    // Row 3 was stored empty by the first pass, so "R-3" here would mean that the cancelled dialog
    // had written.
    EXPECT_EQ(stored("rapFADOK3"), "");
    EXPECT_TRUE(errors.reports().empty());
}
