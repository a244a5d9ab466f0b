// The company data: the row read and written as typed, the logo's stored form, the change mark,
// the company or person switch, the failures of a save, and who may only look.
#include "AdminFixture.h"

#include "admin/CompanyData.h"
#include "admin/dlgBazaFirma.h"
#include "framework/LogoFile.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/ValueBoxes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>

#include <sys/stat.h>

using namespace admin;

// Works on the tables behind the dialog: the company row in dbfir and the signature in dbpar. The
// helpers read them with plain SQL, so a test compares what was stored and not what the dialog
// believes it stored.
class CompanyDataTest : public AdminFixture {
protected:
    // There is no WHERE in these queries: they rely on dbfir holding a single row.
    QByteArray storedLogo() { return value("SELECT Logo FROM dbfir").toByteArray(); }
    bool logoIsNull() { return value("SELECT Logo FROM dbfir").isNull(); }
    // The signature is edited in the company dialog but stored as a parameter in dbpar, so a save
    // touches two tables.
    QString sygnatura() { return value("SELECT wartosc FROM dbpar WHERE Indpar = 'SYGOPLATY'").toString(); }
    // A file of the given bytes in the profile folder.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = profile.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    QString picture(const QString &name = "logo.bmp")
    {
        // Qt picks the file format from the name's suffix, so the same helper makes a BMP or a
        // PNG.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = profile.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    static QByteArray fileBytes(const QString &path)
    {
        QFile in(path);
        // A file that cannot be opened gives an empty array, which then fails the comparison with
        // the expected bytes.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    void addCompanyRow()
    {
        // The length 3 is given because the text would otherwise end at its zero byte. The stored
        // logo is thus two bytes and the closing zero, a logo that is present but holds no
        // picture.
        base().execute("INSERT INTO dbfir (nazwa, Logo) VALUES ('Stara', ?)", {QByteArray("ab\0", 3)});
    }
};

// OK has to store the row even though nothing was edited and Apply is disabled. The fields left
// alone become Null, not empty text, and the company choice is stored as false in OsobaFizyczna.
TEST_F(CompanyDataTest, AnEmptyTableOpensEmptyAndOkAddsTheOneRowWithNullsThenEditsIt)
{
    {
        dlgBazaFirma dialog;
        EXPECT_EQ(dialog.windowTitle(), "Dane firmy");
        QStringList tabs;
        for (int i = 0; i < dialog.tabDane->count(); ++i)
            tabs << dialog.tabDane->tabText(i);
        EXPECT_EQ(tabs,
                  QStringList({"Dane &identyfikacyjne", "Adres siedziby", "&Kontakt", "&Nagłówek, logo", "&Inne"}));
        EXPECT_EQ(dialog.tabDane->currentIndex(), 0);
        EXPECT_TRUE(dialog.obFirma->isChecked());
        EXPECT_TRUE(dialog.txtNazwa->toPlainText().isEmpty());
        EXPECT_FALSE(dialog.pictureShown());
        EXPECT_FALSE(dialog.cmdZastosuj->isEnabled());
        EXPECT_EQ(sygnatura(), "") << "opening adds the missing parameter";
        dialog.cmdOk->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(count("SELECT Count(*) FROM dbfir"), 1);
    EXPECT_FALSE(value("SELECT OsobaFizyczna FROM dbfir").toBool());
    for (const CompanyField &f : companyFields())
        EXPECT_TRUE(value(QStringLiteral("SELECT %1 FROM dbfir").arg(f.field)).isNull()) << f.field;
    EXPECT_TRUE(logoIsNull());

    // A second dialog finds the row the first one added. The count staying at 1 shows that it
    // updates this row and adds no other.
    dlgBazaFirma again;
    type(again.textBox("txtSkrot"), "Firma");
    again.cmdZastosuj->click();
    EXPECT_EQ(count("SELECT Count(*) FROM dbfir"), 1);
    EXPECT_EQ(value("SELECT Skrot FROM dbfir").toString(), "Firma");
}

// Each field gets a text built from its own name, such as "Miejscowosc ąę", cut to the field's
// length. Two fields swapped between box and column would therefore show up, as would lost Polish
// letters.
TEST_F(CompanyDataTest, EveryFieldReadsBackAsTypedAndAnEmptiedBoxAsNull)
{
    // The tax office box stores the key 7 and shows the name, so the row must exist before the
    // dialog opens.
    base().execute("INSERT INTO swusk (indusk, nazwa) VALUES (7, 'Urząd Skarbowy Kraków')");
    {
        dlgBazaFirma dialog;
        dialog.obOsoba->click();
        type(dialog.txtNazwa, "Kowalski");
        // Ctrl+Enter breaks the line in a multi-line box; Enter alone presses OK.
        key(dialog.txtNazwa, Qt::Key_Return, Qt::ControlModifier);
        type(dialog.txtNazwa, "Jan");
        // Fields without a single-line box or without a length limit are passed over here and set
        // one by one below.
        for (const CompanyField &f : companyFields())
            if (QLineEdit *box = dialog.textBox(f.control); box && f.maxLength > 0)
                type(box, QStringLiteral("%1 ąę").arg(f.field).left(f.maxLength));
        dialog.txtDataur->setValue(QDate(1970, 5, 17));
        dialog.cmbDokRodzaj->setValue("Paszport");
        dialog.cmbIndusk->setValue(7);
        type(dialog.txtSygnatura, "Opłata pobrana");
        key(dialog.txtSygnatura, Qt::Key_Enter, Qt::ControlModifier);
        type(dialog.txtSygnatura, "Umowa 12");
        ASSERT_TRUE(dialog.Zapisz());
        EXPECT_FALSE(dialog.cmdZastosuj->isEnabled());
    }
    EXPECT_TRUE(value("SELECT OsobaFizyczna FROM dbfir").toBool());
    // A line break is stored as CR and LF but shown in the box as LF alone, so the same text is
    // compared in two forms.
    EXPECT_EQ(value("SELECT nazwa FROM dbfir").toString(), "Kowalski\r\nJan");
    EXPECT_EQ(sygnatura(), "Opłata pobrana\r\nUmowa 12");
    EXPECT_EQ(value("SELECT Dataur FROM dbfir").toDateTime().date(), QDate(1970, 5, 17));
    EXPECT_EQ(value("SELECT DokRodzaj FROM dbfir").toString(), "Paszport");
    EXPECT_EQ(value("SELECT Indusk FROM dbfir").toInt(), 7);
    for (const CompanyField &f : companyFields()) {
        // The name is left out because it was typed above as two lines and is already checked.
        if (f.maxLength > 0 && QByteArray(f.field) != "nazwa") {
            EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM dbfir").arg(f.field)).toString(),
                      QStringLiteral("%1 ąę").arg(f.field).left(f.maxLength));
        }
    }

    // The next opening shows it all again; emptied boxes and choices go back as Null.
    dlgBazaFirma dialog;
    EXPECT_TRUE(dialog.obOsoba->isChecked());
    EXPECT_EQ(dialog.txtNazwa->toPlainText(), "Kowalski\nJan");
    EXPECT_EQ(dialog.txtSygnatura->toPlainText(), "Opłata pobrana\nUmowa 12");
    EXPECT_EQ(dialog.textBox("txtMiejscowosc")->text(), "Miejscowosc ąę");
    EXPECT_EQ(dialog.txtDataur->Value().toDate(), QDate(1970, 5, 17));
    EXPECT_EQ(dialog.cmbIndusk->Text(), "Urząd Skarbowy Kraków");
    EXPECT_FALSE(dialog.cmdZastosuj->isEnabled());
    dialog.textBox("txtMiejscowosc")->clear();
    // An empty QVariant clears the date, and entry 0 of each list is the empty choice. All of
    // these must reach the table as Null.
    dialog.txtDataur->setValue(QVariant());
    dialog.cmbDokRodzaj->setListIndex(0);
    dialog.cmbIndusk->setListIndex(0);
    ASSERT_TRUE(dialog.Zapisz());
    for (const char *field : {"Miejscowosc", "Dataur", "DokRodzaj", "Indusk"})
        EXPECT_TRUE(value(QStringLiteral("SELECT %1 FROM dbfir").arg(field)).isNull()) << field;
}

// The limit of 255 counts the stored form, where a line break takes two characters. After 200
// letters there is room for 27 breaks, which makes 254; a 28th would make 256. One of the forty
// letters typed next then fills the last place.
TEST_F(CompanyDataTest, TheMultiLineBoxesKeepToTheirFieldsStoredLengthAndEnterPressesOk)
{
    dlgBazaFirma dialog;
    type(dialog.txtNazwa, QString(200, 'a'));
    for (int i = 0; i < 30; ++i)
        key(dialog.txtNazwa, Qt::Key_Return, Qt::ControlModifier);
    type(dialog.txtNazwa, QString(40, 'b'));
    EXPECT_EQ(storedLines(dialog.txtNazwa->toPlainText()).size(), 255);
    // Enter without Ctrl adds no line and closes the dialog by OK, which stores the full 255
    // characters.
    key(dialog.txtNazwa, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(value("SELECT nazwa FROM dbfir").toString().size(), 255);
}

// Apply is enabled by the first change and stays so, hence a new dialog for each edit. Its being
// disabled at the start shows that filling the boxes from the row does not count as a change.
TEST_F(CompanyDataTest, EveryEditMarksTheDialogChangedButReadingDoesNot)
{
    // The row brings a stored logo, so that the removal button has something to remove.
    addCompanyRow();
    base().execute("INSERT INTO swusk (indusk, nazwa) VALUES (7, 'US')");
    struct Edit {
        const char *what;
        std::function<void(dlgBazaFirma &)> action;
    };
    // Makes the action for a single-line box from its name; one typed character is enough to count
    // as a change.
    const auto typing = [](const char *control) {
        return [control](dlgBazaFirma &d) { type(d.textBox(control), "1"); };
    };
    const Edit edits[] = {
        {"txtNazwa", [](dlgBazaFirma &d) { type(d.txtNazwa, "x"); }},
        {"txtNIP", typing("txtNIP")},
        {"txtKod", typing("txtKod")},
        {"txtTelefon", typing("txtTelefon")},
        {"txtFaks", typing("txtFaks")},
        {"txtNaglowek3", typing("txtNaglowek3")},
        {"txtSygnatura", [](dlgBazaFirma &d) { type(d.txtSygnatura, "x"); }},
        {"txtDataur", [](dlgBazaFirma &d) { d.txtDataur->setValue(QDate(2000, 1, 1)); }},
        {"cmbDokRodzaj", [](dlgBazaFirma &d) { d.cmbDokRodzaj->setValue("Dowód"); }},
        {"cmbIndusk", [](dlgBazaFirma &d) { d.cmbIndusk->setValue(7); }},
        {"obOsoba", [](dlgBazaFirma &d) { d.obOsoba->click(); }},
        {"cmdLogoUsun", [](dlgBazaFirma &d) { d.cmdLogoUsun->click(); }},
    };
    for (const Edit &edit : edits) {
        dlgBazaFirma dialog;
        ASSERT_FALSE(dialog.cmdZastosuj->isEnabled()) << edit.what;
        edit.action(dialog);
        EXPECT_TRUE(dialog.cmdZastosuj->isEnabled()) << edit.what;
    }
}

// The switch changes two captions and enables four controls, but it does not empty them.
TEST_F(CompanyDataTest, ThePersonSwitchRelabelsAndEnablesThePersonsFieldsAndKeepsThemEitherWay)
{
    dlgBazaFirma dialog;
    QWidget *personal[] = {dialog.txtDataur, dialog.cmbDokRodzaj, dialog.textBox("txtDokNumer"),
                           dialog.textBox("txtPESEL")};
    for (QWidget *control : personal)
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    dialog.obOsoba->click();
    EXPECT_EQ(dialog.labNazwa->text(), "Nazwisko, pierwsze imię");
    EXPECT_EQ(dialog.tabDane->tabText(1), "Adres zamieszkania");
    for (QWidget *control : personal)
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    type(dialog.textBox("txtPESEL"), "70051712345");
    // Going back to the company disables the PESEL box with its text still in it. The save below
    // has to store that text, so switching by mistake loses nothing.
    dialog.obFirma->click();
    EXPECT_EQ(dialog.labNazwa->text(), "Pełna nazwa firmy");
    EXPECT_EQ(dialog.tabDane->tabText(1), "Adres siedziby");
    EXPECT_FALSE(dialog.textBox("txtPESEL")->isEnabled());
    ASSERT_TRUE(dialog.Zapisz());
    EXPECT_EQ(value("SELECT PESEL FROM dbfir").toString(), "70051712345");
    EXPECT_FALSE(value("SELECT OsobaFizyczna FROM dbfir").toBool());
}

// The zero byte belongs to the stored form only: writing adds it and reading takes it off again.
TEST_F(CompanyDataTest, TheLogoIsStoredAsTheFilesBytesAndOneZeroByteAndReadsBackAsTheFile)
{
    addCompanyRow();
    // The sizes lie one below, at and one above 16384, and one past its double, 32769.
    for (const qint64 size : {1LL, 100LL, 16383LL, 16384LL, 16385LL, 2 * 16384LL + 1}) {
        QByteArray bytes(size, Qt::Uninitialized);
        // The values run from 1 to 253 and start again, so byte 252 is 253 and byte 253 is 1. No
        // zero occurs in the data, which makes the closing zero the only one. The period does not
        // divide 16384, so a piece repeated or left out at that length would show.
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = char(i % 253 + 1);
        ZapiszLogoPlik(base(), writeFile("plik.bin", bytes));
        EXPECT_EQ(storedLogo(), bytes + QByteArray(1, '\0')) << size;
        // LogoRead writes the logo to a file and gives its path back through the argument.
        QString back;
        framework::LogoRead(base(), back);
        EXPECT_EQ(fileBytes(back), bytes) << size;
    }
    // An empty file leaves the logo as it was.
    const QByteArray before = storedLogo();
    ZapiszLogoPlik(base(), writeFile("pusty.bin", {}));
    EXPECT_EQ(storedLogo(), before);
}

// Each path fails for its own reason, and that reason has to be named to the user in Polish. The
// error number is the same for all four, so the description is what tells them apart.
TEST_F(CompanyDataTest, ALogoThatCannotBeReadIsReportedWithOneCauseInPolishAndTheSystemsTextAsDetail)
{
    addCompanyRow();
    // The helper file only serves to find the profile folder; brak.bmp in that folder is never
    // created.
    const QString missing = QFileInfo(writeFile("zniknie.bmp", "x")).absolutePath() + "/brak.bmp";
    const QString folder = QFileInfo(missing).absolutePath();
    const QString locked = writeFile("zamkniety.bmp", "obraz");
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    // A superuser reads the file in spite of its permissions. The check finds this out, and the
    // loop then leaves the case out instead of failing.
    const bool rightsHold = !QFileInfo(locked).isReadable(); // not for a superuser
    const QString pipe = folder + "/potok.bmp";              // read, it would wait for a writer for good
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        QString path;
        QString cause;
    } cases[] = {
        {missing, "Plik logo nie istnieje: " + missing},
        {folder, "Wskazana ścieżka logo jest folderem, a nie plikiem: " + folder},
        {pipe, "Wskazany plik logo nie jest zwykłym plikiem (na przykład jest potokiem lub urządzeniem): " + pipe},
        {locked, "Brak uprawnień do odczytu pliku logo: " + locked},
    };
    for (const auto &c : cases) {
        if (c.path == locked && !rightsHold)
            continue;
        SCOPED_TRACE(c.path.toStdString());
        // A new recorder for each case, so that the count of one report is not mixed with the
        // reports of the case before.
        shell::ErrorRecorder recorded;
        // The row is saved just as it was read, with an empty signature, so the logo is the only
        // part that can fail.
        EXPECT_FALSE(ZapiszDaneFirmy(base(), OdczytFirmy(base()), "", c.path, true, "Dane firmy"));
        ASSERT_EQ(recorded.reports().size(), 1u);
        const shell::ReportedError &report = recorded.reports().front();
        EXPECT_EQ(report.procedureName, "Dane firmy:ZapiszLogo");
        EXPECT_EQ(report.error.description, c.cause);
        EXPECT_EQ(report.error.number, shell::progerr::FileAccess);
        EXPECT_FALSE(report.detail.isEmpty()) << "the system's own text goes to the details";
    }
}

// LogoPlik holds the pending action: empty leaves the logo alone, a path stores that file and
// "Usuniety" clears the field. Nothing reaches the table before OK, so closing with cmdZamknij
// drops the action.
TEST_F(CompanyDataTest, TheLogoButtonsStoreClearOrLeaveTheLogo)
{
    addCompanyRow();
    const QString path = picture("logo.png"); // the commonest logo today
    {
        dlgBazaFirma dialog;
        EXPECT_FALSE(dialog.pictureShown()) << "two stored bytes hold no picture";
        // The file question is cancelled first: no path is taken and the dialog does not count as
        // changed.
        script.cancel();
        dialog.cmdLogo->click();
        EXPECT_TRUE(dialog.LogoPlik().isEmpty());
        EXPECT_FALSE(dialog.cmdZastosuj->isEnabled());
        script.path(path);
        dialog.cmdLogo->click();
        EXPECT_TRUE(dialog.pictureShown());
        EXPECT_EQ(dialog.LogoPlik(), path);
        dialog.cmdOk->click();
    }
    // The file's own bytes are stored, not the picture encoded again.
    EXPECT_EQ(storedLogo(), fileBytes(path) + QByteArray(1, '\0'));
    // The first question asked is the cancelled one; its title and filter are checked here.
    EXPECT_EQ(script.asked().front().title, "Wskaż plik logo Vendro");
    EXPECT_TRUE(ui::qtNameFilters(script.asked().front().file.filter).front().contains("*.png"))
        << "a PNG logo is offered";
    {
        dlgBazaFirma dialog;
        EXPECT_TRUE(dialog.pictureShown());
        dialog.cmdLogoUsun->click();
        EXPECT_FALSE(dialog.pictureShown());
        EXPECT_EQ(dialog.LogoPlik(), "Usuniety");
        // The removal was only pending, so the logo stored before is still there below.
        dialog.cmdZamknij->click();
    }
    EXPECT_EQ(storedLogo(), fileBytes(path) + QByteArray(1, '\0'));
    {
        dlgBazaFirma dialog;
        dialog.cmdLogoUsun->click();
        dialog.cmdOk->click();
    }
    EXPECT_TRUE(logoIsNull());

    // A file that is no picture (Qt reads no WMF) is told, shows nothing and clears the logo.
    ZapiszLogoPlik(base(), path);
    dlgBazaFirma dialog;
    // The file has the name of a picture but content that Qt cannot load.
    script.path(writeFile("logo.wmf", QByteArray("\xd7\xcd\xc6\x9a not really", 16)));
    dialog.cmdLogo->click();
    EXPECT_EQ(script.texts().last(), "Błąd wczytywania grafiki.");
    EXPECT_FALSE(dialog.pictureShown());
    // The failed choice still counts as a change: it acts as a removal, and OK then stores Null.
    EXPECT_TRUE(dialog.cmdZastosuj->isEnabled());
    dialog.cmdOk->click();
    EXPECT_TRUE(logoIsNull());

    // Nor is a pipe, which is never opened to be read.
    ZapiszLogoPlik(base(), path);
    const QString pipe = QFileInfo(path).absolutePath() + "/potok.bmp";
    // Opening a pipe for reading blocks until something writes to it, so a dialog that tried would
    // hang the test here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    dlgBazaFirma again;
    script.path(pipe);
    again.cmdLogo->click();
    EXPECT_EQ(script.texts().last(), "Błąd wczytywania grafiki.");
    EXPECT_FALSE(again.pictureShown());
    again.cmdOk->click();
    EXPECT_TRUE(logoIsNull());
    // An unreadable picture is told in a message box only and does not go through the error
    // report.
    EXPECT_TRUE(errors.reports().empty());
}

// A file larger than a logo may be is refused by its size alone, before a byte of it is read: the
// dialog keeps the logo it shows and nothing is pending. A picture padded to the limit is taken.
TEST_F(CompanyDataTest, AFileTooLargeForALogoIsRefusedAtOnceAndTheLogoStays)
{
    addCompanyRow();
    const QString path = picture("logo.png");
    ZapiszLogoPlik(base(), path);
    // Makes a copy of the real picture lengthened to the given size. The picture data stays at the
    // front, so the copy still loads as a PNG.
    const auto padded = [&](const QString &name, qint64 size) {
        const QString copy = profile.filePath(name);
        EXPECT_TRUE(QFile::copy(path, copy));
        EXPECT_TRUE(QFile::resize(copy, size)); // sparse: no disk space taken
        return copy;
    };
    // The two files sit on either side of the limit: exactly at it and one byte over.
    const QString largest = padded("najwiekszy.png", LogoLargestBytes);
    const QString tooLarge = padded("za-duzy.png", LogoLargestBytes + 1);
    dlgBazaFirma dialog;
    ASSERT_TRUE(dialog.pictureShown());
    script.path(tooLarge);
    dialog.cmdLogo->click();
    // One byte over the limit is told as 17 MB. The size is rounded up, as "16 MB" against a limit
    // of 16 MB would make no sense to the user.
    EXPECT_EQ(script.texts().last(), "Plik " + QDir::toNativeSeparators(tooLarge) +
                                         " ma 17 MB, a logo firmy może mieć najwyżej 16 MB. Plik nie został "
                                         "wczytany. Wskaż mniejszy plik grafiki.");
    EXPECT_TRUE(dialog.pictureShown());
    // Unlike a file that is no picture, a refused one leaves no pending action: the path stays
    // empty and Apply disabled.
    EXPECT_TRUE(dialog.LogoPlik().isEmpty());
    EXPECT_FALSE(dialog.cmdZastosuj->isEnabled());
    script.path(largest);
    dialog.cmdLogo->click();
    EXPECT_TRUE(dialog.pictureShown());
    EXPECT_EQ(dialog.LogoPlik(), largest);
    // Still only the message about the larger file; the one at the limit was taken without a word.
    EXPECT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(errors.reports().empty());
}

// A save runs in steps, the row and signature before the logo. A failing logo leaves the earlier
// steps stored, while a failing row stops the logo step from running.
TEST_F(CompanyDataTest, FailuresOfASaveAreReportedAndKeepTheDialogOpen)
{
    addCompanyRow();
    const QString path = picture();
    ZapiszLogoPlik(base(), path);
    const QByteArray logo = storedLogo();

    // The picture gone by the time of saving: the row and the signature are stored, the logo stays.
    {
        const QString doomed = picture("zniknie.bmp");
        dlgBazaFirma dialog;
        script.path(doomed);
        dialog.cmdLogo->click();
        type(dialog.textBox("txtSkrot"), "Nowa");
        type(dialog.txtSygnatura, "S");
        // The file is removed between the choice and the save. The save reads it again from its
        // path, so the picture already shown does not help.
        QFile::remove(doomed);
        dialog.cmdOk->click();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // The dialog stays changed after the failure, so the user can choose another file and save
        // again.
        EXPECT_TRUE(dialog.cmdZastosuj->isEnabled());
        EXPECT_EQ(errors.procedures(), QStringList{"Dane firmy:ZapiszLogo"});
        EXPECT_EQ(value("SELECT Skrot FROM dbfir").toString(), "Nowa");
        EXPECT_EQ(sygnatura(), "S");
        EXPECT_EQ(storedLogo(), logo);
    }
    // A row the database refuses: nothing of it is stored and no logo action runs.
    base().setFieldRequired("dbfir", "Kraj", true);
    dlgBazaFirma dialog;
    type(dialog.textBox("txtSkrot"), "Inna");
    // A removal is pending when the row fails, because Kraj is now required and was left empty.
    // The logo must survive this.
    dialog.cmdLogoUsun->click();
    dialog.cmdOk->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The name tells the steps apart: ":Zapisz" for the row, ":ZapiszLogo" for the logo.
    EXPECT_EQ(errors.procedures().last(), "Dane firmy:Zapisz");
    // "Nowa" comes from the first save above; "Inna" was never stored.
    EXPECT_EQ(value("SELECT Skrot FROM dbfir").toString(), "Nowa");
    EXPECT_EQ(storedLogo(), logo);
    EXPECT_TRUE(dialog.cmdZastosuj->isEnabled());
}

// Disabled buttons are not the only guard. Edits do not mark the dialog changed, Enter does not
// save, and Zapisz called directly returns false.
TEST_F(CompanyDataTest, AViewOnlyUserCanOnlyCancel)
{
    addCompanyRow();
    // The rights are changed before the dialog is made, and the new dialog comes up as view only.
    become("P+W");
    dlgBazaFirma dialog;
    EXPECT_TRUE(dialog.viewOnly());
    for (QPushButton *button : {dialog.cmdOk, dialog.cmdLogo, dialog.cmdLogoUsun})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(dialog.cmdZamknij->isEnabled());
    // These edits are sent straight to the controls, and the checks below show that none of them
    // reaches the row.
    type(dialog.textBox("txtSkrot"), "Zmiana");
    dialog.obOsoba->click();
    key(dialog.txtNazwa, Qt::Key_Return);
    EXPECT_FALSE(dialog.cmdZastosuj->isEnabled());
    EXPECT_FALSE(dialog.Zapisz());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(value("SELECT nazwa FROM dbfir").toString(), "Stara");
    EXPECT_TRUE(value("SELECT Skrot FROM dbfir").isNull());
}

// On a writable database opening adds the missing signature parameter. Here it must leave that
// out, or the refused write would be reported to a user who only wanted to look.
TEST_F(CompanyDataTest, OnADatabaseOpenedReadOnlyOpeningWritesNothingAndReportsNothing)
{
    addCompanyRow();
    // Opens the database again read-only, after the row was added while it could still be written.
    connect(true);
    {
        dlgBazaFirma dialog;
        EXPECT_TRUE(dialog.viewOnly());
        EXPECT_FALSE(dialog.cmdOk->isEnabled());
        EXPECT_EQ(dialog.txtNazwa->toPlainText(), "Stara");
        EXPECT_TRUE(dialog.txtSygnatura->toPlainText().isEmpty());
    }
    EXPECT_TRUE(errors.reports().empty());
    // Writable again for the last check: the count of 0 shows that the parameter was not added.
    connect(false);
    EXPECT_EQ(count("SELECT Count(*) FROM dbpar WHERE Indpar = 'SYGOPLATY'"), 0);
}
