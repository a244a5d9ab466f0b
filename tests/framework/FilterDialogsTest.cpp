/*
 * Drives the filter list dialog and the filter editor through their named child controls against
 * an open contractors register, then checks the rows shown, the status panel, the messages and the
 * conditions kept in the registry. When the list dialog opens the editor itself, the steps for the
 * editor are handed over beforehand through a presenter callback, so drive has to come before the
 * click that opens it. Other tests build the editor directly and load it with Odczyt. Questions
 * are answered from a ui::Script, whose answers must be queued before the click that asks.
 */
#include "ContractorsFixture.h"

#include "framework/Commands.h"
#include "framework/SavedFilters.h"
#include "framework/dlgFiltrEdycja.h"
#include "framework/dlgFiltrUstaw.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Script.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using framework::dlgFiltrEdycja;
using framework::dlgFiltrUstaw;

// Works the editor's controls as a user does.
class Editor {
public:
    explicit Editor(dlgFiltrEdycja &editor) : e(editor) {}

    template <typename Control>
    Control *get(const char *name) const
    {
        // Controls are found by object name and type, so renaming one in the dialog breaks these
        // tests at run time and not at compile time. The name is streamed into the failure to show
        // which lookup missed.
        auto *control = e.findChild<Control *>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void click(const char *name) const { get<QPushButton>(name)->click(); }
    // Looks the control up as a plain QWidget, so buttons and value boxes can be asked alike.
    bool enabled(const char *name) const { return get<QWidget>(name)->isEnabled(); }
    void name(const QString &text) const { get<QLineEdit>("txtNazwa")->setText(text); }
    // A new condition on the column with this caption, stored with "&Zapisz".
    void condition(const QString &column, const QString &op, const QString &value = {}) const
    {
        // The order matters: the column decides which operators are offered and which value box is
        // in use, so it is chosen before the operator and the value.
        click("cmdNowy");
        auto *columns = get<controls::OrvCombo>("cmbKolumna");
        // The column is matched by its caption. When no caption fits, the selection stays as
        // cmdNowy left it.
        for (int i = 0; i < columns->ListCount(); ++i)
            if (columns->itemText(i) == column) {
                columns->setListIndex(i);
                break;
            }
        get<controls::OrvCombo>("cmbOperpor")->setValue(op);
        // isHidden reports a control's own hidden flag, while isVisible would be false for all of
        // them as long as the editor itself is not shown, as in most of these tests. The date box
        // is not among the branches, so a condition on a date column is submitted without a value.
        if (!get<QLineEdit>("txtWartosc")->isHidden())
            get<QLineEdit>("txtWartosc")->setText(value);
        else if (!get<controls::OrvNumber>("numWartosc")->isHidden())
            get<controls::OrvNumber>("numWartosc")->setText(value);
        else if (!get<controls::OrvCombo>("cmbWartosc")->isHidden())
            get<controls::OrvCombo>("cmbWartosc")->setValue(value);
        click("cmdDodaj");
    }
    // Reads the text box alone, so it suits conditions on text columns.
    QString value() const { return get<QLineEdit>("txtWartosc")->text(); }

private:
    // Borrowed, so the dialog has to outlive this wrapper.
    dlgFiltrEdycja &e;
};

// Three contractors in the database and helpers for both dialogs. A test opens the register
// itself, since some have to prepare the registry first.
class FilterDialogs : public ContractorsFixture {
protected:
    void SetUp() override
    {
        ContractorsFixture::SetUp();
        // The rows are chosen so that the filters tell them apart: Kraków picks Alfa and Gamma,
        // Gdańsk picks Beta, and "active with a level above 2.5" picks Gamma alone, because Beta
        // has level 3 but is not active.
        add(QStringLiteral("Alfa"), QStringLiteral("Kraków"));
        add(QStringLiteral("Beta"), QStringLiteral("Gdańsk"), false, 3);
        add(QStringLiteral("Gamma"), QStringLiteral("Kraków"), true, 7);
    }
    void TearDown() override
    {
        // The presenter is set through a free function and is not part of the fixture, so it is
        // emptied here to keep one test's steps from running in the next.
        framework::setFiltrEdycjaPresenter({});
        ContractorsFixture::TearDown();
    }
    // The steps are copied into the callback, so a temporary lambda may be passed. They run when
    // the list dialog presents the editor, not when drive is called.
    static void drive(std::function<void(Editor &)> steps)
    {
        framework::setFiltrEdycjaPresenter([steps](dlgFiltrEdycja &editor) {
            Editor driven(editor);
            steps(driven);
        });
    }
    static void click(QDialog &dialog, const char *name) { dialog.findChild<QPushButton *>(name)->click(); }
    static bool enabled(QDialog &dialog, const char *name)
    {
        return dialog.findChild<QPushButton *>(name)->isEnabled();
    }
    static controls::OrvList *list(QDialog &dialog) { return dialog.findChild<controls::OrvList *>("lstFiltr"); }

    // The section the register's filters are stored under, needed to read them back without a
    // dialog.
    const QString section = QStringLiteral("Kontrahenci");
};

TEST_F(FilterDialogs, AFilterIsCreatedAppliedChangedKeptAcrossARestartAndDeleted)
{
    KarKontrahenci *kar = openRegister();
    {
        // The dialog is built on the main window, so its block ends before that window is replaced
        // below.
        dlgFiltrUstaw dialog(main.get());
        ASSERT_EQ(dialog.target(), kar);
        EXPECT_EQ(list(dialog)->ListCount(), 0);
        // One expectation covers three buttons: with an empty list there is nothing to apply,
        // change or delete.
        EXPECT_FALSE(enabled(dialog, "cmdOK") || enabled(dialog, "cmdPopraw") || enabled(dialog, "cmdUsun"));

        drive([](Editor &editor) {
            editor.name(QStringLiteral("z Krakowa"));
            editor.condition(QStringLiteral("Miejscowość"), QStringLiteral("="), QStringLiteral("Kraków"));
            editor.click("cmdZapisz");
        });
        click(dialog, "cmdNowy");
        // Saving in the editor brings the new filter into the list and selects it, so it can be
        // applied without another click.
        EXPECT_EQ(list(dialog)->Value().toString(), QStringLiteral("z Krakowa"));
        click(dialog, "cmdZastosuj");
        EXPECT_EQ(kar->names(), (QStringList{"Alfa", "Gamma"}));
        EXPECT_EQ(statusPanel1(), QStringLiteral("Filtr: z Krakowa"));
        EXPECT_EQ(kar->FiltrOpis(), QStringLiteral("Miejscowość = 'Kraków'; "));

        drive([](Editor &editor) {
            EXPECT_EQ(editor.value(), QStringLiteral("Kraków"));
            // A filter that was just loaded has no change to save; the button stays off until
            // something is edited.
            EXPECT_FALSE(editor.enabled("cmdZapisz"));
            // Only the value box is touched and cmdDodaj is not clicked, so saving has to take the
            // pending edit of the current condition along.
            editor.get<QLineEdit>("txtWartosc")->setText(QStringLiteral("Gdańsk"));
            editor.click("cmdZapisz");
        });
        click(dialog, "cmdPopraw");
        click(dialog, "cmdZastosuj");
        EXPECT_EQ(kar->names(), QStringList{"Beta"});
    }

    // A new run: every window gone, the filters read again from the registry.
    main = std::make_unique<shell::mdiMenu>();
    main->show();
    // The earlier pointer belonged to the former main window, so the register is opened and
    // fetched again.
    kar = openRegister();
    dlgFiltrUstaw dialog(main.get());
    // The stored filter is selected as soon as the dialog opens, which lets cmdOK work straight
    // away.
    EXPECT_EQ(list(dialog)->Value().toString(), QStringLiteral("z Krakowa"));
    click(dialog, "cmdOK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(kar->names(), QStringList{"Beta"});

    ui::Script script;
    script.answer(ui::Answer::Yes);
    click(dialog, "cmdUsun");
    EXPECT_EQ(script.texts(), QStringList{"Filtr: z Krakowa zostanie usunięty z listy. Usunąć filtr?"});
    EXPECT_EQ(list(dialog)->ListCount(), 0);
    EXPECT_FALSE(enabled(dialog, "cmdOK") || enabled(dialog, "cmdPopraw") || enabled(dialog, "cmdUsun"));
    EXPECT_TRUE(framework::FilterNames(section).isEmpty());
}

TEST_F(FilterDialogs, HostileOrEmptyStoredFiltersAreNotApplied)
{
    // The filters are written straight into the registry, past the editor's own checks. A filter
    // is a key with its name, and its conditions are numbered subkeys below it.
    const QString key = framework::FilterSectionKey(section);
    reg::RegStringSave(key + "\\wrogi\\1", "Kolumna", "Nazwa kontrahenta");
    reg::RegStringSave(key + "\\wrogi\\1", "Pole", "swkon.nazwa");
    reg::RegStringSave(key + "\\wrogi\\1", "Operator porownania", "=");
    // More than a single literal: read as SQL, the Or part is true for any row.
    reg::RegStringSave(key + "\\wrogi\\1", "Wartosc", "'x' Or 'a' = 'a'");
    reg::RegKeyCreate(key + "\\pusty");
    KarKontrahenci *kar = openRegister();
    dlgFiltrUstaw dialog(main.get());
    // The key without conditions is listed too, so both filters can be chosen.
    ASSERT_EQ(list(dialog)->ListCount(), 2);

    ui::Script script;
    list(dialog)->setValue(QStringLiteral("pusty"));
    click(dialog, "cmdOK");
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    list(dialog)->setValue(QStringLiteral("wrogi"));
    click(dialog, "cmdOK");
    // A single message after two refused clicks: the empty filter is turned down silently, the
    // malformed one with its column named.
    EXPECT_EQ(script.texts(),
              QStringList{"Filtr: wrogi nie zostanie zastosowany. Niepoprawne warunki: 1 (Nazwa kontrahenta)."});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The row count alone could not prove the refusal, since this condition would match all three
    // rows. The empty query does.
    EXPECT_TRUE(kar->FiltrQuery().isEmpty());
    EXPECT_EQ(kar->names().size(), 3);
    EXPECT_NE(statusPanel1(), QStringLiteral("Filtr: wrogi"));
}

TEST_F(FilterDialogs, TheEditorStoresEachKindOfConditionInItsForm)
{
    KarKontrahenci *kar = openRegister();
    dlgFiltrEdycja editor(main.get());
    editor.Odczyt(QStringLiteral("Nowy"), kar, {});
    Editor user(editor);
    EXPECT_FALSE(user.enabled("cmdZapisz") || user.enabled("cmdDodaj") || user.enabled("cmdUsun"));

    // The value is "True" while the list shows "Tak", so the stored form does not depend on the
    // caption.
    user.condition(QStringLiteral("Aktywny"), QStringLiteral("="), QStringLiteral("True"));
    auto *operators = user.get<controls::OrvCombo>("cmbOperpor");
    EXPECT_EQ(operators->ListCount(), 1);
    EXPECT_FALSE(user.get<controls::OrvCombo>("cmbWartosc")->isHidden());
    EXPECT_EQ(user.get<controls::OrvCombo>("cmbWartosc")->itemText(0), QStringLiteral("Tak"));

    user.condition(QStringLiteral("Nazwa kontrahenta"), QStringLiteral("LIKE"), QStringLiteral("abc"));
    {
        // A date compared with nothing is refused; with "< dzisiaj" it needs none.
        ui::Script refused;
        user.condition(QStringLiteral("Data zapisu"), QStringLiteral("="));
        EXPECT_EQ(refused.texts(), QStringList{"Wprowadź dane do pola wartość."});
        // The refused condition is still being edited, so a new operator and a second cmdDodaj
        // finish it without cmdNowy. The operator's value is "< Date()", its caption "< dzisiaj".
        user.get<controls::OrvCombo>("cmbOperpor")->setValue(QStringLiteral("< Date()"));
        user.click("cmdDodaj");
    }
    EXPECT_FALSE(user.get<QWidget>("datWartosc")->isEnabled());
    {
        // A number that is no number is refused by the value's box, the label over it.
        ui::Script refused;
        user.condition(QStringLiteral("Poziom"), QStringLiteral(">"), QStringLiteral("abc"));
        EXPECT_EQ(refused.texts(),
                  QStringList{"W polu Wartość wpisano \"abc\", co nie jest liczbą. Wpisz liczbę albo pozostaw pole "
                              "puste."});
        // Drops the unfinished condition, so that the next one starts afresh and the count below
        // comes to four.
        user.click("cmdUsun");
    }
    // Typed with a decimal comma and stored with a point: "2,5" becomes "2.5".
    user.condition(QStringLiteral("Poziom"), QStringLiteral(">"), QStringLiteral("2,5"));
    ASSERT_EQ(editor.warunki().size(), 4);
    EXPECT_EQ(editor.warunki()[0].Wartosc, QStringLiteral("True"));
    // A LIKE value is stored quoted and wrapped in asterisks, so abc becomes '*abc*'; loading it
    // back has to strip both.
    EXPECT_EQ(editor.warunki()[1].Wartosc, QStringLiteral("'*abc*'"));
    EXPECT_EQ(editor.warunki()[1].Pole, QStringLiteral("swkon.nazwa"));
    EXPECT_EQ(editor.warunki()[2].Wartosc, QString());
    EXPECT_EQ(editor.warunki()[3].Wartosc, QStringLiteral("2.5"));

    // The LIKE condition comes back as typed; removing it renumbers the rest.
    auto *conditions = user.get<controls::OrvList>("lstWarunek");
    // List values count from 0 while the captions count from 1, so 1 selects the second condition,
    // the LIKE one.
    conditions->setValue(1);
    EXPECT_EQ(user.value(), QStringLiteral("abc"));
    user.click("cmdUsun");
    // This condition was number 3 and moves up to 2 once the LIKE condition is gone.
    EXPECT_EQ(conditions->itemText(1), QStringLiteral("2.\ti Kolumna[Data zapisu] < dzisiaj "));

    ui::Script script;
    // The text is a\b. A backslash separates registry key levels, so such a name would end up as
    // two nested keys.
    user.name(QStringLiteral("a\\b"));
    user.click("cmdZapisz");
    EXPECT_EQ(script.texts(), QStringList{"Nazwa filtra nie może zawierać znaku \"\\\"."});
    EXPECT_TRUE(framework::FilterNames(section).isEmpty());

    user.name(QStringLiteral("mieszany"));
    user.click("cmdZapisz");
    const QList<framework::FilterCondition> stored = framework::FilterRead(section, QStringLiteral("mieszany"));
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[2].Wartosc, QStringLiteral("2.5"));
    EXPECT_EQ(stored[2].OperatorLogiczny, QStringLiteral("And"));

    // Applied, the three conditions pick the active contractors saved before today with a level above 2.5.
    dlgFiltrUstaw dialog(main.get());
    list(dialog)->setValue(QStringLiteral("mieszany"));
    click(dialog, "cmdZastosuj");
    EXPECT_EQ(kar->names(), QStringList{"Gamma"});
}

TEST_F(FilterDialogs, SavingOverAnotherFilterAsksAndAFailedWriteIsReported)
{
    KarKontrahenci *kar = openRegister();
    // Three conditions are stored against the single one saved over them later, so a subkey left
    // from the old filter would show up in the count.
    ASSERT_TRUE(framework::FilterSave(section, {}, QStringLiteral("inny"),
                                      {{"Poziom", "swkon.poziom", "=", "And", "1"},
                                       {"Poziom", "swkon.poziom", "=", "Or", "2"},
                                       {"Poziom", "swkon.poziom", "=", "Or", "3"}}));
    dlgFiltrEdycja editor(main.get());
    editor.Odczyt(QStringLiteral("Nowy"), kar, {});
    Editor user(editor);
    user.condition(QStringLiteral("Poziom"), QStringLiteral(">"), QStringLiteral("5"));
    // Differs from the stored name in case only and still has to count as the same filter.
    user.name(QStringLiteral("INNY"));

    ui::Script script;
    // The answers are used in order: No leaves the old filter whole, Yes replaces it on the second
    // attempt.
    script.answer(ui::Answer::No).answer(ui::Answer::Yes);
    EXPECT_FALSE(editor.FiltrZapisz());
    EXPECT_EQ(framework::FilterRead(section, QStringLiteral("inny")).size(), 3);
    EXPECT_TRUE(editor.FiltrZapisz());
    EXPECT_EQ(script.texts(),
              (QStringList{"Filtr: INNY już istnieje. Zastąpić go?", "Filtr: INNY już istnieje. Zastąpić go?"}));
    const QList<framework::FilterCondition> replaced = framework::FilterRead(section, QStringLiteral("inny"));
    ASSERT_EQ(replaced.size(), 1);
    EXPECT_EQ(replaced[0].Wartosc, QStringLiteral("5"));

    // A plain file stands where the store would need a folder, which makes the write fail.
    const QString blocked = dir.filePath(QStringLiteral("plik"));
    writeFile(blocked, "to nie folder");
    reg::setStoreFolder(blocked + QStringLiteral("/registry"));
    // An unused name, so that no question about replacing comes before the failure.
    user.name(QStringLiteral("gdzie indziej"));
    ui::Script failing;
    EXPECT_FALSE(editor.FiltrZapisz());
    EXPECT_EQ(failing.texts(), QStringList{"Nie udało się zapisać filtra: gdzie indziej."});
    // Goes back to the working store before the names are read, otherwise the check below would
    // look at the blocked one.
    reg::setStoreFolder(dir.filePath(QStringLiteral("registry")));
    // The replaced filter keeps the spelling its key was made with.
    EXPECT_EQ(framework::FilterNames(section), QStringList{"inny"});
}

TEST_F(FilterDialogs, CancellingAsksOnlyAfterAChange)
{
    KarKontrahenci *kar = openRegister();
    dlgFiltrEdycja editor(main.get());
    editor.Odczyt(QStringLiteral("Nowy"), kar, {});
    // Shown explicitly, because the test judges by visibility whether the cancel went through.
    editor.show();
    Editor user(editor);
    ui::Script script;
    user.click("cmdAnuluj");
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_FALSE(editor.isVisible());

    editor.show();
    user.name(QStringLiteral("nowy"));
    // Cancel answers the first click and keeps the editor open; No answers the second and closes
    // it without saving.
    script.answer(ui::Answer::Cancel).answer(ui::Answer::No);
    user.click("cmdAnuluj");
    EXPECT_TRUE(editor.isVisible());
    user.click("cmdAnuluj");
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(script.texts().value(0), QStringLiteral("Dane filtra: nowy zostały zmienione. Zapisać zmiany?"));
    EXPECT_TRUE(framework::FilterNames(section).isEmpty());
}

TEST_F(FilterDialogs, TheFilterCommandOpensTheDialogOnlyWhileFiltrIsEnabled)
{
    openRegister();
    framework::InstallCommands();
    QAction *item = main->menuItem(QStringLiteral("mnuKarFiltr"));
    QString shown;
    // Runs from a timer inside the modal dialog's own event loop, notes which dialog is open and
    // rejects it so that the blocked call can return. Without a modal window it does nothing.
    const auto closeModal = [&shown] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown = modal->objectName();
            qobject_cast<QDialog *>(modal)->reject();
        }
    };

    item->setEnabled(false);
    // Queued before the command, because a command that opens a modal dialog returns only after
    // the dialog has closed.
    QTimer::singleShot(0, main.get(), closeModal);
    shell::runCommand(QStringLiteral("mnuKarFiltr"));
    // With the item disabled no dialog runs an event loop, so the timer is fired here while no
    // modal window exists.
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isEmpty());

    item->setEnabled(true);
    QTimer::singleShot(0, main.get(), closeModal);
    shell::runCommand(QStringLiteral("mnuKarFiltr"));
    EXPECT_EQ(shown, QStringLiteral("dlgFiltrUstaw"));
}

} // namespace
