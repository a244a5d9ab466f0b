// The sales register parameter dialog: what it reads and locks, the checks that refuse forbidden
// settings with their texts, the currency rule, the changed mark, what it writes, and who may not
// save.
#include "RegistersFixture.h"

#include "dictionaries/ChangeRights.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/OrvListCheck.h"
#include "registers/dlgParRejSp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QApplication>

#include <sqlite3.h>
#include <QKeyEvent>

using namespace registers;

class SalesParameters : public RegistersFixture {
protected:
    // The currencies have to be in the database before a dialog reads them, because a box can only
    // take a value it lists.
    void SetUp() override
    {
        RegistersFixture::SetUp();
        addCurrency("PLN");
        addCurrency("EUR");
        key = addSalesRegister("Sprzedaż", "FVAT;KFVAT;", "Numer/Miesiąc/Rok[4]/FV");
    }
    // The number must be set before RejestrChange, which reads the row of that register. Calling
    // this again on the same dialog reads the register afresh, and the tests use that to pick up
    // new documents and locks.
    void open(dlgParRejSp &dialog, qint32 which)
    {
        dialog.setNumRejestr(which);
        dialog.RejestrChange();
    }
    qint32 key = 0;
};

TEST_F(SalesParameters, ReadsTheRegisterAndLocksItsNumberingOnceItHoldsDocuments)
{
    dlgParRejSp dialog;
    open(dialog, key);
    EXPECT_EQ(dialog.txtNazdzial->text(), "Sprzedaż");
    EXPECT_EQ(dialog.lstDok->Value(), "FVAT;KFVAT;");
    EXPECT_EQ(dialog.cmbinddok->ListCount(), 2);
    // "Numer/Miesiąc/Rok[4]/FV" is taken apart: the two date parts keep their leading slash in the
    // boxes, while the free text at the end loses it.
    EXPECT_EQ(dialog.cmbNumS2->Value().toString(), "/Miesiąc");
    EXPECT_EQ(dialog.cmbNumS3->Value().toString(), "/Rok[4]");
    EXPECT_EQ(dialog.txtNumPo->text(), "FV");
    // Filling the boxes while reading must not count as a change by the user.
    EXPECT_FALSE(dialog.cmdZastosuj->isEnabled());
    EXPECT_TRUE(dialog.cmbPodstawa->isEnabled());
    EXPECT_TRUE(dialog.txtNumPo->isEnabled());

    addPeriod(3, 2024);
    // One document is enough to lock the numbering, but the dialog notices it only when it reads
    // the register again.
    addSalesDocument(key, "1/03/2024/FV", 3, 2024);
    open(dialog, key);
    // The list type is spelled out because the widgets have different classes, from which no
    // common type would be deduced.
    for (QWidget *locked : std::initializer_list<QWidget *>{dialog.cmbPodstawa, dialog.cmbSposob, dialog.fraCiaglosc,
                                                            dialog.cmbNumS2, dialog.cmbNumS3, dialog.txtNumPo})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    for (QWidget *open : std::initializer_list<QWidget *>{dialog.lstDok, dialog.txtOznacz, dialog.cmbIndwal,
                                                          dialog.cbNumAuto, dialog.cbNumEdycja, dialog.cmbIndfpl})
        EXPECT_TRUE(open->isEnabled()) << open->objectName().toStdString();

    // Ctrl+X on the numbering tab's strip lifts the locks until the register is read again.
    dialog.tabRej->setCurrentIndex(2);
    QKeyEvent cut(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier);
    // The key is sent to the tab bar itself, as the shortcut belongs to the strip and works with
    // the numbering tab, index 2, in front.
    QApplication::sendEvent(dialog.tabRej->tabBar(), &cut);
    EXPECT_TRUE(dialog.cmbNumS2->isEnabled());
    EXPECT_TRUE(dialog.cmbPodstawa->isEnabled());
    open(dialog, key);
    EXPECT_FALSE(dialog.cmbNumS2->isEnabled());
}

// "Rok[4" lacks its closing bracket and so matches no date part; it ends up in the free text. That
// box is normally locked once documents exist, as the test before shows, but here it stays open
// while the part boxes remain locked.
TEST_F(SalesParameters, AFreeTextThatIsACutDatePartStaysEditableOnALockedRegister)
{
    base().execute("UPDATE swrsp SET NumSzablon = 'Numer/Rok[4'");
    addPeriod(3, 2024);
    addSalesDocument(key, "1", 3, 2024);
    dlgParRejSp dialog;
    open(dialog, key);
    EXPECT_EQ(dialog.txtNumPo->text(), "Rok[4");
    EXPECT_TRUE(dialog.txtNumPo->isEnabled());
    EXPECT_FALSE(dialog.cmbNumS2->isEnabled());
}

TEST_F(SalesParameters, ChecksRefuseForbiddenSettingsWithTheirTexts)
{
    struct Case {
        QString kinds;
        bool monthly;
        QString part3;
        QString message; // empty: saved
        int tab;
    };
    const QString monthly = "Jeżeli ustawiona jest miesięczna numeracja dokumentów wymagane jest aby w numerze "
                            "dokumentu zawarty był numer miesiąca. Zmień sposób numeracji i spróbuj ponownie.";
    const QString proForma = "Pro-Forma nie może występować w rejestrze z innym rodzajem dokumentu. Utwórz osobny "
                             "rejestr dla dokumentów Pro-Forma. Zmień dokumenty występujące w rejestrze i spróbuj "
                             "ponownie.";
    const QString exportOnly = "Faktury FVNP i KFVNP (Nieopodatkowany eksport usług) nie mogą występować w rejestrze z "
                               "innymi rodzajami dokumentów. Utwórz osobny rejestr dla tych dokumentów.";
    const QString communityOnly = "Faktury FWDT i KFWDT (Unijna dostawa towarów) nie mogą występować w rejestrze z "
                                  "innymi rodzajami dokumentów. Utwórz osobny rejestr dla tych dokumentów.";
    const Case cases[] = {
        {"FVAT;", true, "/Rok[4]", monthly, 2},       {"FVAT;", true, "/Miesiąc", "", 0},
        {"FPRO;NOTA;", false, "", proForma, 0},       {"FPRO;", false, "", "", 0},
        {"FVAT;FVNP;", false, "", exportOnly, 0},     {"FVNP;KFVNP;", false, "", "", 0},
        {"KFWDT;NOTA;", false, "", communityOnly, 0}, {"FVAT;KFVAT;NOTA;", false, "", "", 0},
    };
    // Each case opens a new dialog on the same row, which holds what the last accepted case saved.
    // The kinds, the numbering mode and both date parts are therefore set every time.
    for (const Case &c : cases) {
        dlgParRejSp dialog;
        open(dialog, key);
        dialog.lstDok->setValue(c.kinds);
        (c.monthly ? dialog.obNumMiesieczna : dialog.obNumRoczna)->setChecked(true);
        // The second part is set to its first entry, which contributes no month. So monthly
        // numbering with "/Rok[4]" is refused, and with "/Miesiąc" in the third part it is
        // accepted.
        dialog.cmbNumS2->setListIndex(0);
        dialog.cmbNumS3->setValue(c.part3);
        // Texts pile up over the cases, so the count before saving is the position where a new
        // message would appear.
        const qsizetype before = script.texts().size();
        EXPECT_EQ(dialog.Zapisz(), c.message.isEmpty()) << c.kinds.toStdString();
        if (c.message.isEmpty()) {
            EXPECT_EQ(script.texts().size(), before) << c.kinds.toStdString();
            EXPECT_EQ(value("SELECT Dokumenty FROM swrsp").toString(), c.kinds);
        } else {
            EXPECT_EQ(script.texts().value(before), c.message) << c.kinds.toStdString();
            // A refusal also brings the tab with the setting at fault to the front: 2 for the
            // numbering, 0 for the kinds.
            EXPECT_EQ(dialog.tabRej->currentIndex(), c.tab) << c.kinds.toStdString();
        }
    }
    EXPECT_TRUE(errors.reports().empty());
}

// While the register has a currency, the start currency is forced to the same value and locked.
// Clearing it clears the start currency too and opens that box for a free choice.
TEST_F(SalesParameters, TheStartCurrencyFollowsTheRegisterCurrency)
{
    dlgParRejSp dialog;
    open(dialog, key);
    EXPECT_EQ(dialog.cmbstartwal->Value().toString(), "PLN");
    EXPECT_FALSE(dialog.cmbstartwal->isEnabled());
    dialog.cmbIndwal->setValue("EUR");
    EXPECT_EQ(dialog.cmbstartwal->Value().toString(), "EUR");
    dialog.cmbIndwal->setValue(QVariant());
    EXPECT_TRUE(dialog.cmbstartwal->Value().isNull());
    EXPECT_TRUE(dialog.cmbstartwal->isEnabled());
}

TEST_F(SalesParameters, WritesTheRowAndKeepsApplyForRealChanges)
{
    dlgParRejSp dialog;
    open(dialog, key);
    dialog.txtNazdzial->setText("Krajowa");
    dialog.txtOznacz->setText("MP");
    // setText does not count as editing in Qt, so a real key press is sent to imitate typing. That
    // it arrived is seen later in the stored name, "Krajowa!".
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_Exclam, Qt::NoModifier, "!");
    QApplication::sendEvent(dialog.txtNazdzial, &typed);
    EXPECT_FALSE(dialog.cmdZastosuj->isEnabled()); // the name marks nothing
    dialog.cbNumEdycja->click();
    EXPECT_TRUE(dialog.cmdZastosuj->isEnabled());
    // Index -1 leaves no kind selected, which must be stored as Null and not as an empty text.
    dialog.cmbinddok->setListIndex(-1);
    dialog.cmbDni->setEditText("14");
    // Longer than the column takes: of the 300 characters the first 255 are kept and the save
    // still succeeds.
    dialog.txtStopka->setPlainText(QString(300, 'x'));
    dialog.cmdZastosuj_Click();
    EXPECT_FALSE(dialog.cmdZastosuj->isEnabled());

    db::Recordset row = base().openRecordset("SELECT * FROM swrsp", db::RecordsetType::Snapshot);
    EXPECT_EQ(row.value("Nazwa").toString(), "Krajowa!");
    EXPECT_EQ(row.value("Oznaczenie").toString(), "MP");
    EXPECT_NE(row.value("NumEdycja").toInt(), 0);
    EXPECT_TRUE(row.value("StartDok").isNull());
    EXPECT_EQ(row.value("Startdni").toInt(), 14);
    EXPECT_EQ(row.value("Stopka").toString().size(), 255);
    // The template is put together again from its parts, and an untouched one must come out
    // exactly as it was read.
    EXPECT_EQ(row.value("NumSzablon").toString(), "Numer/Miesiąc/Rok[4]/FV");
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(SalesParameters, ADatabaseRefusalIsReportedAndWritesNothing)
{
    dlgParRejSp dialog;
    open(dialog, key);
    // Days that are no number are named by their box before anything is written.
    dialog.cmbDni->setEditText("abc");
    EXPECT_FALSE(dialog.Zapisz());
    EXPECT_EQ(script.texts().last(),
              "W polu Termin płatności w dniach wpisano \"abc\", co nie jest liczbą. Wpisz liczbę "
              "albo pozostaw pole puste.");
    EXPECT_TRUE(errors.procedures().isEmpty());
    // A write the database refuses is reported.
    ASSERT_EQ(sqlite3_exec(base().handle(),
                           "CREATE TEMP TRIGGER awaria BEFORE UPDATE ON swrsp BEGIN SELECT RAISE(ABORT, 'awaria'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // A valid number gets past the check of the box, so the save reaches the database and fails
    // there.
    dialog.cmbDni->setEditText("30");
    EXPECT_FALSE(dialog.Zapisz());
    sqlite3_exec(base().handle(), "DROP TRIGGER awaria", nullptr, nullptr, nullptr);
    EXPECT_EQ(errors.procedures(), QStringList({"Parametry rejestru sprzedaży:Zapisz"}));
    EXPECT_TRUE(value("SELECT Startdni FROM swrsp").isNull());
}

// A name another register has (in any letter case) is the user's to mend: told plainly with the
// name, the name box at the keyboard, nothing written.
TEST_F(SalesParameters, ANameAnotherRegisterHasIsRefusedByNameAndNothingIsWritten)
{
    addSalesRegister("Eksport", "FVAT;", "Numer/Rok[4]");
    dlgParRejSp dialog;
    open(dialog, key);
    dialog.txtNazdzial->setText("EKSPORT");
    // A second, valid change shows that the refusal covers the whole row: it stays in the box for
    // another attempt but is not stored.
    dialog.cmbDni->setEditText("30");
    EXPECT_FALSE(dialog.Zapisz());
    EXPECT_EQ(script.texts().last(),
              "Rejestr o nazwie: EKSPORT istnieje w bazie. Zmień nazwę rejestru i spróbuj ponownie.");
    EXPECT_TRUE(errors.procedures().isEmpty());
    // focusWidget names the child that was given the focus even though the dialog is never shown.
    EXPECT_EQ(dialog.focusWidget(), dialog.txtNazdzial);
    EXPECT_EQ(dialog.cmbDni->currentText(), "30");
    EXPECT_EQ(value("SELECT Nazwa FROM swrsp WHERE Indrsp = ?", {key}).toString(), "Sprzedaż");
    EXPECT_TRUE(value("SELECT Startdni FROM swrsp WHERE Indrsp = ?", {key}).isNull());
}

TEST_F(SalesParameters, ViewOnlyUsersAndReadOnlyDatabasesSaveNothing)
{
    // Each round has a single reason to refuse: first the level of the user on a writable
    // database, then the read-only database for a user with another level. Both end in the same
    // text.
    for (bool readOnly : {false, true}) {
        connect(readOnly);
        become(readOnly ? "E+W" : "P+W");
        dlgParRejSp dialog;
        open(dialog, key);
        dialog.txtNazdzial->setText("Inna");
        EXPECT_FALSE(dialog.Zapisz());
        EXPECT_EQ(script.texts().last(), QString::fromUtf8(dictionaries::ChangeRefusedText));
    }
    EXPECT_EQ(value("SELECT Nazwa FROM swrsp").toString(), "Sprzedaż");
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(SalesParameters, ARegisterWithoutARowIsNeitherShownNorSaved)
{
    shell::PrgStan().SpRejestr.nazwa = "Bieżący";
    dlgParRejSp dialog;
    // No row has this key. The name box falls back to the name in the program state, no kinds are
    // listed, and saving fails without a message or a write to the other register.
    open(dialog, key + 100);
    EXPECT_EQ(dialog.txtNazdzial->text(), "Bieżący");
    EXPECT_EQ(dialog.cmbinddok->ListCount(), 0);
    EXPECT_FALSE(dialog.Zapisz());
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_EQ(value("SELECT Nazwa FROM swrsp").toString(), "Sprzedaż");
}

// Both registers are the first of their database and may share the same key, so the number alone
// proves little; the name and the kinds show that the row was read from the new one.
TEST_F(SalesParameters, AfterASwitchOfDatabaseTheDialogShowsThatDatabasesCurrentRegister)
{
    dlgParRejSp dialog;
    open(dialog, key);
    testing_support::TestDatabase second;
    connection::BaseDisconnect();
    ASSERT_TRUE(connection::BaseConnect(second.path(), {}, false, false));
    // From here the helpers write to the second database, since base() follows the connection.
    addCurrency("USD");
    const qint32 other = addSalesRegister("Eksport", "FVNP;");
    // The program state has to name the new register before BaseChange, because the dialog takes
    // its number from there.
    shell::PrgStan().SpRejestr.Indrsp = other;
    shell::PrgStan().SpRejestr.nazwa = "Eksport";
    dialog.BaseChange();
    EXPECT_EQ(dialog.NumRejestr(), other);
    EXPECT_EQ(dialog.txtNazdzial->text(), "Eksport");
    EXPECT_EQ(dialog.lstDok->Value(), "FVNP;");
    dialog.cmbIndwal->setValue("USD");
    EXPECT_EQ(dialog.cmbIndwal->Value().toString(), "USD"); // the currencies of the new database
}
