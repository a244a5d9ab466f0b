// The register access editor: each register's choice read from the user's two lists, stored back
// as they are chosen, and applied by the rights check and the register boxes.
#include "UsersFixture.h"

#include "connection/Rights.h"
#include "connection/dlgBazaDostep.h"

#include "shell/PrgStan.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace connection;

class RegisterAccessEditor : public UsersFixture {
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        addUser({.symbol = "AD", .surname = "Administrator", .name = "Programu", .admin = true});
        addUser({.symbol = "JK", .surname = "Kowalski"});
        addRights("JK", "P");
        // Added out of order, so the grid's A, B, C below shows sorting by name and not by key.
        for (const QString &name : QStringList{"Zakupy C", "Zakupy A", "Zakupy B"})
            base().execute("INSERT INTO swrza (Nazwa, Indwal) VALUES (?, 'PLN')", {name});
        base().execute("INSERT INTO swrsp (Nazwa) VALUES ('Sprzedaż')");
    }
    // Tests ask for the key by name because the database gives it out; a name that is not there
    // gives 0.
    qint32 purchase(const QString &name) { return value("SELECT Indrza FROM swrza WHERE Nazwa = ?", {name}).toInt(); }
    void store(const QString &key, const QString &list)
    {
        base().execute("INSERT INTO dbpar (Indpar, wartosc) VALUES (?, ?)", {key, list});
    }
    // Gives one "register = choice" text for each row in grid order, so a single comparison checks
    // names, order and choices. The choice sits in a combo box set as the cell's widget, not in an
    // item.
    static QStringList shown(const dlgBazaDostep &editor)
    {
        QStringList rows;
        for (int row = 0; row < editor.parDostep->rowCount(); ++row)
            rows << editor.parDostep->item(row, 0)->text() + " = " +
                        qobject_cast<QComboBox *>(editor.parDostep->cellWidget(row, 1))->currentText();
        return rows;
    }
};

TEST_F(RegisterAccessEditor, ChoicesComeFromBothListsAndGoBackAsChosen)
{
    const qint32 a = purchase("Zakupy A"), b = purchase("Zakupy B"), c = purchase("Zakupy C");
    const qint32 sales = value("SELECT Indrsp FROM swrsp").toInt();
    // An entry is the key, then "e" for edit or "p" for view, then a comma: key 3 gives "3e,". The
    // WYK list holds bare keys of hidden registers.
    store("UPRJKswrza", QString("%1e,").arg(a));
    store("WYKJKswrza", QString("%1,%2,999,").arg(a).arg(b)); // a in both lists; 999 is gone
    store("UPRJKswrsp", QString("%1p,").arg(sales));

    dlgBazaDostep editor(base());
    editor.Odczyt("QV", "JK", "JK\tKowalski Jan");
    EXPECT_EQ(editor.windowTitle(), "Dostęp użytkownika do rejestrów");
    EXPECT_EQ(editor.txtUser->text(), "Kowalski Jan");
    // The register in both lists shows "Edycja", so the UPR list wins over the WYK one; the one in
    // neither falls to "(wg uprawnień)".
    EXPECT_EQ(shown(editor), (QStringList{"Dokumenty zakupu / Zakupy A = Edycja", "Dokumenty zakupu / Zakupy B = Brak",
                                          "Dokumenty zakupu / Zakupy C = (wg uprawnień)",
                                          "Dokumenty sprzedaży / Sprzedaż = Podgląd"}));

    // An empty choice takes the register out of both lists, and "x" moves it from the UPR list to
    // the WYK one. Zakupy B is not touched and must keep its place, while 999 goes when the lists
    // are written.
    editor.setChoice("swrza", a, "");
    editor.setChoice("swrza", c, "e");
    editor.setChoice("swrsp", sales, "x");
    editor.cmbOk->click();
    EXPECT_EQ(parameterOf("UPRJKswrza"), QString("%1e,").arg(c));
    EXPECT_EQ(parameterOf("WYKJKswrza"), QString("%1,").arg(b));
    EXPECT_EQ(parameterOf("UPRJKswrsp"), "");
    EXPECT_EQ(parameterOf("WYKJKswrsp"), QString("%1,").arg(sales));

    // The level "P" makes everything view only but the register given "Edycja".
    mainWindow();
    // The checks below answer for the current user, so JK has to be set before them.
    BaseSetUser(base(), "JK");
    EXPECT_FALSE(UprReadOnly("swrza", c));
    EXPECT_TRUE(UprReadOnly("swrza", a));
    EXPECT_TRUE(UprReadOnly("swrsp", sales));
    // Hidden registers leave the register boxes.
    QStringList purchaseBox;
    for (int item = 0; item < window->cmbZakRejestr()->count(); ++item)
        purchaseBox << window->cmbZakRejestr()->itemText(item);
    EXPECT_EQ(purchaseBox, (QStringList{"Zakupy A", "Zakupy C"}));
    EXPECT_EQ(window->cmbSpRejestr()->count(), 0);
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(RegisterAccessEditor, CancellingStoresNothingButTheListsNowExist)
{
    store("UPRJKswrza", "1e,");
    dlgBazaDostep editor(base());
    // The third argument is the text of a users list entry; what follows the tab is shown as the
    // name.
    editor.Odczyt("QV", "AD", "AD(A)\tAdministrator Programu");
    EXPECT_EQ(editor.txtUser->text(), "Administrator Programu");
    editor.setChoice("swrza", purchase("Zakupy B"), "p");
    editor.cbAnuluj->click();
    EXPECT_EQ(parameterOf("UPRJKswrza"), "1e,");
    EXPECT_EQ(parameterOf("UPRADswrza"), "");
    EXPECT_EQ(parameterOf("WYKADswrsp"), "");
}

TEST_F(RegisterAccessEditor, AFailingReadIsReportedAndLeavesAnEmptyGrid)
{
    // The purchase registers can still be read, yet the grid must stay empty rather than show half
    // of the registers.
    base().dropTable("swrsp");
    dlgBazaDostep editor(base());
    editor.Odczyt("QV", "JK", "JK\tKowalski Jan");
    EXPECT_EQ(editor.parDostep->rowCount(), 0);
    EXPECT_EQ(errors.procedures(), QStringList{"Dostęp użytkownika do rejestrów:Odczyt"});
}
