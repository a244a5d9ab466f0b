// The password entry dialog in both modes, and the database password prompt.
#include "BaseFixture.h"

#include "connection/dlgBazaHaslo.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>

using namespace connection;

// The dialog is already on screen when a test begins, so a test can press its buttons directly and
// judge the outcome by whether it is still visible. The script records the messages the dialog
// shows.
class HasloDialog : public ::testing::Test {
protected:
    void SetUp() override { dialog.show(); }
    // Inserting one character at a time respects the limit on typed text, which setText() passes
    // by in this dialog; the two must not be swapped in the length test.
    void type(QLineEdit *field, const QString &text)
    {
        for (const QChar c : text)
            field->insert(QString(c));
    }

    dlgBazaHaslo dialog;
    ui::Script script;
};

TEST_F(HasloDialog, NewPasswordModeSavesTwoEqualTextsOnly)
{
    dialog.NoweHaslo(true);
    EXPECT_EQ(dialog.windowTitle(), "Wprowadź hasło bazy");
    EXPECT_EQ(dialog.cmdOK->text(), "Zapisz");
    // NoweHaslo() sets a title of its own, so a caller's title has to be set after it; it then
    // stays to the end.
    dialog.setWindowTitle("Hasło: Kowalski Jan");

    // The texts differ in one capital letter, which is enough to count as different.
    type(dialog.txtOpis, "Tajne");
    type(dialog.txtHaslo, "tajne");
    dialog.cmdOK->click();
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked()[0].text, "Hasła wprowadzone w polach: 'Wprowadź' i 'Potwierdź' muszą być identyczne. "
                                      "Popraw hasło i spróbuj ponownie.");
    EXPECT_EQ(script.asked()[0].title, "Hasło");
    EXPECT_EQ(script.asked()[0].icon, ui::Icon::Exclamation);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.Zapisz);
    // The second field is left selected, so the next typing replaces the refused text.
    EXPECT_EQ(dialog.txtHaslo->selectedText(), "tajne");

    dialog.txtOpis->clear();
    dialog.txtHaslo->clear();
    dialog.cmdOK->click(); // both empty: no password
    EXPECT_TRUE(dialog.Zapisz);
    EXPECT_FALSE(dialog.isVisible());
    // The password field is emptied as the dialog closes, so a caller can't read the password from
    // it afterwards.
    EXPECT_EQ(dialog.txtHaslo->text(), "");
    EXPECT_EQ(dialog.windowTitle(), "Hasło: Kowalski Jan");
}

TEST_F(HasloDialog, AskModeShowsTheNameAndWantsAPassword)
{
    dialog.NoweHaslo(false);
    dialog.txtOpis->setText("Firma");
    EXPECT_EQ(dialog.windowTitle(), "Podaj hasło");
    EXPECT_EQ(dialog.labOpis->text(), "Baza");
    EXPECT_EQ(dialog.labHaslo->text(), "Haslo");
    EXPECT_FALSE(dialog.txtOpis->isEnabled());
    EXPECT_EQ(dialog.txtOpis->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(dialog.txtHaslo->echoMode(), QLineEdit::Password);

    // Here an empty password is refused and the dialog stays open, while in the new password mode
    // two empty fields are accepted.
    dialog.cmdOK->click();
    EXPECT_EQ(script.texts(), QStringList{"Wprowadź haslo dostępu do bazy lub naciśnij Anuluj."});
    EXPECT_EQ(script.asked()[0].title, "Hasło bazy");
    EXPECT_TRUE(dialog.isVisible());

    type(dialog.txtHaslo, "abc");
    // Cancelling hides the dialog, leaves Zapisz false and wipes the text already typed.
    dialog.cmdAnuluj->click();
    EXPECT_FALSE(dialog.Zapisz);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.txtHaslo->text(), "");
}

TEST_F(HasloDialog, TypingStopsAtFourteenCharactersButPresetTextIsKept)
{
    dialog.NoweHaslo(true);
    // Of 20 letters typed the first 14, "a" to "n", are kept.
    type(dialog.txtHaslo, "abcdefghijklmnopqrst");
    EXPECT_EQ(dialog.txtHaslo->text(), "abcdefghijklmn");

    const QString preset = "12345678901234567890";
    dialog.txtOpis->setText(preset);
    EXPECT_EQ(dialog.txtOpis->text(), preset);
    // The preset has 20 characters, already over 14, so nothing more can be typed, yet nothing is
    // cut. Backspace then takes off one character and leaves 19.
    type(dialog.txtOpis, "x");
    EXPECT_EQ(dialog.txtOpis->text(), preset);
    dialog.txtOpis->backspace();
    EXPECT_EQ(dialog.txtOpis->text(), preset.chopped(1));
}

TEST(DatabasePasswordPrompt, ScriptedAnswersStandForTheDialog)
{
    ui::Script script;
    // The first call uses two answers: the empty one is refused with a message and the prompt is
    // asked again, then "tajne" is taken. The second call uses the cancel. With the message that
    // makes four entries: prompt, message, prompt, prompt.
    script.text("").text("tajne").cancel();
    EXPECT_EQ(askDatabasePassword("Firma"), std::optional<QString>("tajne"));
    EXPECT_EQ(askDatabasePassword("Firma"), std::nullopt);
    ASSERT_EQ(script.asked().size(), 4u);
    EXPECT_EQ(script.asked()[0].text, "Firma");
    EXPECT_EQ(script.asked()[0].title, "Podaj hasło");
    EXPECT_EQ(script.asked()[1].text, "Wprowadź haslo dostępu do bazy lub naciśnij Anuluj.");
}

TEST(DatabasePasswordPrompt, ShowsTheWholeNameCentredOverTheMainWindow)
{
    QWidget owner;
    owner.setGeometry(120, 80, 700, 500);
    owner.show();
    const QString name = "Firma handlowa Kowalski i wspólnicy, rok obrotowy 2024";
    const std::unique_ptr<dlgBazaHaslo> asked = databasePasswordDialog(name, &owner);
    EXPECT_EQ(asked->windowTitle(), "Podaj hasło");
    EXPECT_EQ(asked->txtOpis->text(), name);
    // The field's minimum is set from the width of the text, so a long name is not cut off.
    EXPECT_GE(asked->txtOpis->minimumWidth(), asked->txtOpis->fontMetrics().horizontalAdvance(name));
    asked->show();
    // The layout and the frame get their final sizes only once the pending events are handled.
    QApplication::processEvents();
    EXPECT_GE(asked->txtOpis->width(), asked->txtOpis->fontMetrics().horizontalAdvance(name));
    // Within the frame's own margins, unknown until the window is shown.
    const QPoint middle = asked->frameGeometry().center();
    EXPECT_LE((middle - owner.frameGeometry().center()).manhattanLength(), 6);

    // A maximised main window counts as its screen's work area, even before it has been placed.
    owner.showMaximized();
    // This dialog is measured without being shown, so its place must already be set when it is
    // created.
    const std::unique_ptr<dlgBazaHaslo> again = databasePasswordDialog(name, &owner);
    EXPECT_LE((again->frameGeometry().center() - owner.screen()->availableGeometry().center()).manhattanLength(), 6);
}
