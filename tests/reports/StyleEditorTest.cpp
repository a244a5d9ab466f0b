// The report style editor offscreen over a real database: how it opens, the "Standard" press both
// ways, the element handlers, what "OK" saves and what "Anuluj" keeps for the run.
#include "ReportsFixture.h"
#include "support/ModalDrivers.h"

#include "platform/controls/ListControls.h"
#include "platform/controls/Twips.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/reporting/Report.h"
#include "reports/ExportSettings.h"
#include "reports/PrintJob.h"
#include "reports/ReportStyle.h"
#include "reports/rapParStyl.h"
#include "shell/ErrorReport.h"
#include "shell/mdiMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// The current style is one record shared by the whole run, and the dialog changes it as the user
// edits. It is therefore emptied both before and after each test, so that no test starts from
// another's style.
class StyleEditorTest : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        reports::RepStyleCurrent() = reports::RepStyleRec{};
    }
    void TearDown() override
    {
        reports::RepStyleCurrent() = reports::RepStyleRec{};
        ReportsFixture::TearDown();
    }
    // Reads a style setting from the dbpar table. It hides the two-argument stored() of the base
    // fixture, which looks into the registry.
    static QString stored(const QString &key)
    {
        return value("SELECT wartosc FROM dbpar WHERE Indpar = ?", {key}).toString();
    }
    static void storeStyle(const std::map<QString, QString> &values)
    {
        // Reading a style creates the missing rows in dbpar, and without them the updates below
        // would change nothing. It is read into a local record so that the shared one stays empty
        // for the dialog to fill.
        reports::RepStyleRec style;
        reports::RepStyleRead(style);
        for (const auto &[key, text] : values)
            execute("UPDATE dbpar SET wartosc = ? WHERE Indpar = ?", {text, key});
    }
    // The user's press on "Standard": the mouse button down, then up, on the box.
    static void press(QCheckBox *box)
    {
        // Sends real mouse events, because the dialog treats a press differently from a change
        // made by setChecked(). Both events aim at the centre of the box, since a release outside
        // it would not toggle it.
        const QPointF at(box->rect().center());
        QMouseEvent down(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(box, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, box->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(box, &up);
    }
    static bool bold(const reports::rapParStyl &dialog, const char *label)
    {
        // The label must be the name of an object in the preview, as the pointer is used without a
        // check.
        return dialog.previewObject(label)->font().bold();
    }
};

} // namespace

TEST_F(StyleEditorTest, AStandardDatabaseOpensTickedAndOkWritesOnlyTheFlag)
{
    reports::rapParStyl dialog;
    EXPECT_EQ(dialog.windowTitle(), "Styl raportów");
    EXPECT_TRUE(dialog.cbStandard->isChecked());
    EXPECT_EQ(dialog.cmbObraStylLini->Text(), "(brak)");
    EXPECT_EQ(dialog.cmbLinieStyl->Text(), "Ciągła");
    EXPECT_EQ(dialog.cmbLogoMiejsce->Text(), "W lewym rogu");
    EXPECT_EQ(dialog.cmbObraBrubLini->Text(), "Włos");
    EXPECT_EQ(dialog.listElementy->Value().toString(), "RapEleNaglowek");
    EXPECT_EQ(dialog.listElementy->ListCount(), 13);
    EXPECT_TRUE(dialog.picStrona->isHidden());
    EXPECT_EQ(count("SELECT Count(*) FROM dbpar"), 25) << "opening reads the style, making its rows";
    // Changed behind the open dialog, which still shows the left corner. If OK wrote more than the
    // flag, it would overwrite this value, and the check after the click would find it.
    execute("UPDATE dbpar SET wartosc = 'Prawy' WHERE Indpar = 'RapLogoMiejsce'");
    dialog.cmdZapisz->click();
    EXPECT_EQ(stored("RapStandard"), "1");
    EXPECT_EQ(stored("RapLogoMiejsce"), "Prawy") << "a standard style writes nothing else";
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(StyleEditorTest, AnOwnStyleFillsTheControlsAndThePreview)
{
    // An element's style is four fields: bold, italic, underline and colour. So 1,1,0,255 is bold
    // and italic with the colour 255, and 0,0,1,0 is underlined only.
    storeStyle({{"RapStandard", "0"},
                {"RapRamStyl", "3"},
                {"RapRamGrub", "40"},
                {"RapLogoMiejsce", "Prawy"},
                {"RapLogoRamka", "1"},
                {"RapLinieKolor", "-2147483642"},
                {"RapEleTytulRap", "1,1,0,255"},
                {"RapElePoleSuma", "1"},
                {"RapEleNaglowek", "0,0,1,0"}});
    reports::rapParStyl dialog;
    EXPECT_FALSE(dialog.cbStandard->isChecked());
    EXPECT_EQ(dialog.cmbObraStylLini->Text(), "Przerywana");
    // The stored thickness is in twips, 20 to a point, so 40 is shown as 2 points.
    EXPECT_EQ(dialog.cmbObraBrubLini->Text(), "2 pkt");
    EXPECT_EQ(dialog.cmbLogoMiejsce->Text(), "W prawym rogu");
    EXPECT_TRUE(dialog.cbLogoRamka->isChecked());
    EXPECT_EQ(reporting::fromColor(dialog.colLinie->Value()), 1) << "the window-frame colour shows as no colour";
    EXPECT_EQ(dialog.listElementy->Value().toString(), "RapEleNaglowek") << "the list ends on the header";
    EXPECT_TRUE(dialog.cbWlasUnder->isChecked());
    EXPECT_EQ(dialog.txtWlasWidok->text(), "Nagłówek raportu");
    EXPECT_TRUE(bold(dialog, "labTytul"));
    EXPECT_TRUE(dialog.previewObject("labTytul")->font().italic());
    EXPECT_FALSE(bold(dialog, "labSuma")) << "a style without commas splits to nothing";
    // The header element was stored as 0,0,1,0, and the company name in the preview takes its
    // underline from it.
    EXPECT_TRUE(dialog.previewObject("labFirmaNazwa")->font().underline());
    EXPECT_EQ(dialog.previewObject("labFirmaNazwa")->x(), controls::twipsToPixels(150)) << "the logo on the right";
    // A reference to the shared record, which opening the dialog has already filled from the
    // database.
    const reports::RepStyleRec &style = reports::RepStyleCurrent();
    EXPECT_EQ(style.RapEleTytulRap, "1,1,0,255");
    EXPECT_EQ(style.RapLinieKolor, reports::kWindowFrameColor);

    // An empty place means no logo at all, and the preview follows the control at once.
    dialog.cmbLogoMiejsce->setValue("");
    EXPECT_TRUE(dialog.previewObject("picLogo")->isHidden());
    dialog.cmdPodglad->click();
    EXPECT_FALSE(dialog.picStrona->isHidden());
    EXPECT_EQ(dialog.cmdPodglad->text(), "<< Podgląd");
    dialog.cmdPodglad->click();
    EXPECT_EQ(dialog.cmdPodglad->text(), "Podgląd >>");
}

TEST_F(StyleEditorTest, TheStandardPressBothWays)
{
    // RapStandard is not among the values, so the database still counts as standard although it
    // holds values of its own. That is what lets the dialog open ticked and still have a different
    // style to bring back.
    storeStyle({{"RapRamStyl", "4"}, {"RapEleNagKolum", "0,1,0,0"}, {"RapLogoMiejsce", ""}});
    reports::rapParStyl dialog;
    ASSERT_TRUE(dialog.cbStandard->isChecked());
    dialog.cmbObraStylLini->setValue(1);
    EXPECT_FALSE(dialog.cbStandard->isChecked()) << "a change unticks Standard";
    // Set from code, this ticks the box without the work of a user's press. The shown style stays
    // as it is, and the next press is an untick.
    dialog.cbStandard->setChecked(true);

    press(dialog.cbStandard); // unticking brings the stored style back
    EXPECT_FALSE(dialog.cbStandard->isChecked());
    // The stored 4 replaces the 1 chosen above, so unticking drops the unsaved change in favour of
    // the database.
    EXPECT_EQ(dialog.cmbObraStylLini->Text(), "Punktowa");
    EXPECT_EQ(dialog.cmbLogoMiejsce->Text(), "(brak)");
    EXPECT_EQ(reports::RepStyleCurrent().RapEleNagKolum, "0,1,0,0");
    EXPECT_TRUE(dialog.isEnabled());

    // The element is selected before the press because ticking also affects the selected element:
    // a number field, which becomes bold here, while the unselected RapElePoleText stays plain.
    dialog.listElementy->setValue("RapElePoleNume");
    press(dialog.cbStandard); // ticking shows the standard values
    EXPECT_TRUE(dialog.cbStandard->isChecked());
    EXPECT_EQ(dialog.cmbObraStylLini->Text(), "Ciągła");
    EXPECT_EQ(dialog.cmbLogoMiejsce->Text(), "W lewym rogu");
    const reports::RepStyleRec &style = reports::RepStyleCurrent();
    EXPECT_EQ(style.RapStandard, "1");
    EXPECT_EQ(style.RapElePoleNume, "1,0,0,0") << "the selected element turns bold";
    // The stored italic 0,1,0,0 is replaced in the record only. The database still has it at the
    // end of the test.
    EXPECT_EQ(style.RapEleNagKolum, "1,0,0,0");
    EXPECT_EQ(style.RapEleTytulRap, "1,0,0,0");
    EXPECT_EQ(style.RapElePoleText, "0,0,0,0");
    EXPECT_TRUE(bold(dialog, "labLiczba2"));
    dialog.cmdZapisz->click();
    EXPECT_EQ(stored("RapStandard"), "1");
    EXPECT_EQ(stored("RapRamStyl"), "4") << "the standard values never reach the database";
    EXPECT_EQ(stored("RapEleNagKolum"), "0,1,0,0");
}

TEST_F(StyleEditorTest, ElementChangesAreSavedWholeByOk)
{
    reports::rapParStyl dialog;
    // The element must be chosen first, because the italic box and the colour control act on
    // whichever element is selected in the list.
    dialog.listElementy->setValue("RapElePoleData");
    dialog.cbWlasItalic->setChecked(true);
    dialog.colWlasKolor->setValue(reporting::toColor(255));
    EXPECT_FALSE(dialog.cbStandard->isChecked());
    EXPECT_TRUE(dialog.previewObject("labData3")->font().italic());
    // Here 1 stands for no colour, and it is saved in two ways: the element keeps the 1 as its
    // fourth field, while the line colour is written as the window-frame colour, -2147483642.
    dialog.colWlasKolor->setValue(reporting::toColor(1));
    dialog.colLinie->setValue(reporting::toColor(1));
    dialog.cbObraCien->setChecked(true);
    dialog.cmdZapisz->click();
    EXPECT_EQ(stored("RapStandard"), "0");
    EXPECT_EQ(stored("RapElePoleData"), "0,1,0,1") << "no text colour keeps the template's";
    EXPECT_EQ(stored("RapLinieKolor"), "-2147483642");
    EXPECT_EQ(stored("RapRamCien"), "1");
    // The same count as after opening a fresh dialog, so saving updates the existing rows and adds
    // none.
    EXPECT_EQ(count("SELECT Count(*) FROM dbpar"), 25);
}

TEST_F(StyleEditorTest, CancelKeepsTheChangesForTheRunOnly)
{
    storeStyle({{"RapStandard", "0"}});
    testing_support::ModalDrivers modals;
    modals.install();
    // The driver has to be registered before the command runs. The command opens the dialog
    // modally and returns only after it is closed, so nothing after it could press the button.
    modals.drive<reports::rapParStyl>([](reports::rapParStyl &dialog) {
        dialog.cmbLinieStyl->setValue(0);
        dialog.cmdAnuluj->click();
    });
    // The command is installed before it is run by name below, which takes the same way as the
    // menu.
    reports::InstallStyle();
    mainWindow(0);
    EXPECT_TRUE(shell::runCommand("mnuBazaUstawStyl"));
    modals.uninstall();
    // The command handlers are shared by the whole run, so they are emptied here and do not reach
    // later tests.
    shell::setCommand("mnuBazaUstawStyl", {});
    shell::setCommand("mnuBazaUstawMarg", {});
    // The two places now differ: the database still has line style 1, while the record for the run
    // has the 0 chosen before Anuluj.
    EXPECT_EQ(stored("RapLinieStyl"), "1");
    EXPECT_EQ(reports::RepStyleCurrent().RapLinieStyl, 0);

    // The next print styles its template by the changed record, without reading the database.
    if (reports::RepStyleCurrent().RapStandard.isEmpty())
        reports::RepStyleRead(reports::RepStyleCurrent());
    // A small report built by hand with the named objects of a template's page header. The five
    // heading lines start 240 apart, from 240 to 1200, beside the logo.
    reporting::Report report;
    report.addSection(reporting::SectionKind::ReportHeader, 300);
    reporting::Section &header = report.addSection(reporting::SectionKind::PageHeader, 1500);
    report.addText(header, "rapPakiet", "", {0, 0, 9000, 240});
    for (int n = 1; n <= 5; ++n)
        report.addText(header, QStringLiteral("nagRap%1").arg(n), "", {1500, 240.0 * n, 5000, 240});
    report.addPicture(header, "picLogo", {0, 240, 1200, 900});
    report.addLine(header, "linia", {0, 1400}, {9000, 1400});
    // Created before the style is applied, so that an error reported inside RepSetStyle is caught
    // and named in the check below.
    shell::ErrorRecorder errors;
    reports::PrintJob job;
    job.title = "Tytuł";
    job.paper = "A4";
    reports::RepSetStyle(report, reports::RepStyleCurrent(), job, {"", "Firma", "Adres", "Telefon"}, {});
    EXPECT_TRUE(errors.procedures().isEmpty()) << errors.procedures().join(", ").toStdString();
    // Line style 0 hides the line. With the stored value 1 it would not be hidden, so this shows
    // that the cancelled change was the one applied.
    EXPECT_TRUE(report.strictObject("linia").Suppress);
}
