// The contractors' windows driven as a user: the register opened by its command, the editor with
// its questions and persons, deleting, the picker handing a row to its opener, and the shared card.
#include "MasterdataFixture.h"

#include "framework/PickerWindowBase.h"
#include "masterdata/ContractorBands.h"
#include "masterdata/Install.h"
#include "masterdata/dajSWKON.h"
#include "masterdata/dokSWKON.h"
#include "masterdata/karSWKON.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/ValueBoxes.h"
#include "shell/Twips.h"
#include "shell/WindowProtocol.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>

namespace {

using masterdata::dajSWKON;
using masterdata::dokSWKON;
using masterdata::karSWKON;

// What the user types: the text and the edit mark the user's typing sets.
void type(QLineEdit *box, const QString &text)
{
    // QLineEdit::setText raises textChanged but not textEdited, so the signal is emitted by hand
    // afterwards. A handler that marks the card as changed on textEdited would otherwise not see
    // this text as the user's.
    box->setText(text);
    emit box->textEdited(text);
}

void leave(QWidget *box)
{
    // The event is handed straight to the box, so its focus-out handling runs even when the test
    // window is not active. sendEvent is synchronous and takes no ownership, which is why the
    // event may live on the stack.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
}

// Sends one key press, with no release and no text. It reaches the target's key handlers, and its
// parents if the target ignores it, but does not go through shortcut matching; activate() serves
// the shortcuts.
void press(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &event);
}

// Finds the shortcuts at any depth below the window and raises their signal directly, so neither
// focus nor an active window is needed. A sequence that no shortcut carries does nothing.
void activate(QWidget *window, const QKeySequence &keys)
{
    for (QShortcut *shortcut : window->findChildren<QShortcut *>())
        if (shortcut->key() == keys)
            emit shortcut->activated();
}

// Gives null when the column's box is not a line edit. The callers use the result unchecked, so
// pass only columns edited in a single line.
QLineEdit *lineOf(dokSWKON &card, const char *column)
{
    return qobject_cast<QLineEdit *>(card.box(QString::fromLatin1(column)));
}

// A window that opens the picker and takes what it hands over.
class Receiver : public QWidget, public shell::PickerParent {
public:
    // Reads the row the recordset stands on during the call and keeps plain values, so the tests
    // can look at them after the picker has hidden or moved its recordset.
    void WpiszSWKON(db::Recordset &rst) override
    {
        taken << rst.value(QStringLiteral("Nazwa")).toString();
        keys << rst.value(QStringLiteral("Indkon")).toInt();
    }
    // Both lists grow by one entry per call. Their size therefore tells how often a row was handed
    // over, and the same index in both belongs to the same contractor.
    QStringList taken;
    QList<int> keys;
};

class ContractorWindows : public MasterdataFixture {
protected:
    // The commands are installed after the base set-up and before any test body, because
    // openRegister() reaches the register through its menu command.
    void SetUp() override
    {
        MasterdataFixture::SetUp();
        masterdata::InstallCommands();
    }
    // Every turn looks the window up again, so the loop ends once none of that name is left. The
    // picker goes first: a card it has taken over is its child and is destroyed with it, and the
    // next lookup then finds no stale pointer. The base tear-down comes last, when these windows
    // are gone.
    void TearDown() override
    {
        // The picker and the card are windows of their own: they go with the test.
        for (const char *name : {"dajSWKON", "dokSWKON"})
            while (QWidget *open = shell::findWindow(QString::fromLatin1(name)))
                delete open;
        MasterdataFixture::TearDown();
    }

    // A failed command is recorded but does not stop the test, since the ASSERT macros cannot be
    // used in a function that returns a value. The result is null when no window of that name and
    // type is found.
    karSWKON *openRegister()
    {
        EXPECT_TRUE(shell::runCommand(QStringLiteral("mnuSloKontrah")));
        return qobject_cast<karSWKON *>(shell::findWindow(QStringLiteral("karSWKON")));
    }
    // Searches by name on every call instead of keeping a pointer, so a test can compare the
    // result with an earlier card and see whether the same window is in use.
    static dokSWKON *editor() { return qobject_cast<dokSWKON *>(shell::findWindow(QStringLiteral("dokSWKON"))); }
    // Collects the texts in the order they were asked, so one comparison checks wording, order and
    // number together.
    static QStringList asked(const ui::Script &answers)
    {
        QStringList texts;
        for (const ui::Request &request : answers.asked())
            texts << request.text;
        return texts;
    }
};

TEST_F(ContractorWindows, ANewContractorTypedInTheEditorIsSavedAndBecomesTheRegistersCurrentRow)
{
    // An older row gives the register another row to stand on, so the check of the current row at
    // the end shows that the save moved it to the new contractor.
    addContractor(QStringLiteral("Alfa"), hurt);
    karSWKON *kar = openRegister();
    ASSERT_NE(kar, nullptr);
    EXPECT_EQ(kar->windowTitle(), QStringLiteral("Kontrahenci"));
    kar->cmdNowy->click();
    dokSWKON *card = editor();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Nowy kontrahent"));
    EXPECT_EQ(shell::windowTag(card), QStringLiteral("Nowy"));
    EXPECT_TRUE(card->cbAktywny->isChecked());
    EXPECT_EQ(card->cmbPoziom->Text(), QStringLiteral("Bazowy"));
    EXPECT_EQ(card->cmbTerPlat->currentText(), QStringLiteral("[data]"));
    EXPECT_EQ(card->cmbSymIde->Text(), QStringLiteral("(brak)"));
    EXPECT_FALSE(card->cmdPNowy->isEnabled()); // no person without the contractor's key

    type(card->txtSymbol, QStringLiteral("LIPA"));
    card->txtNazwa->setPlainText(QStringLiteral("Hurtownia Lipa"));
    // Leaving the name box is what fills the empty short name; setting the text alone is not
    // relied on for it.
    leave(card->txtNazwa);
    EXPECT_EQ(card->txtSkrot->text(), QStringLiteral("Hurtownia Lipa"));
    card->cmbGrupa->setValue(hurt);
    // The term is entered as text with its unit, and the save stores the number alone: "14 dni"
    // becomes 14 in TerDni.
    card->cmbTerDni->setEditText(QStringLiteral("14 dni"));
    card->cmdZapisz->click();

    EXPECT_TRUE(asked(script).isEmpty());
    EXPECT_FALSE(card->isVisible());
    // The new key is taken as the highest one, which holds because the contractor just saved was
    // the last one added.
    const qint32 key = value("SELECT Max(Indkon) FROM swkon").toInt();
    const QVariantMap row = stored(key);
    EXPECT_EQ(row.value("Symbol").toString(), QStringLiteral("LIPA"));
    EXPECT_EQ(row.value("Skrot").toString(), QStringLiteral("Hurtownia Lipa"));
    EXPECT_EQ(row.value("Indgko").toInt(), hurt);
    EXPECT_EQ(row.value("TerDni").toInt(), 14);
    EXPECT_TRUE(row.value("Aktywny").toBool());
    // A box left empty is stored as Null, not as an empty string.
    EXPECT_TRUE(row.value("Telefon").isNull());
    EXPECT_EQ(current(*kar, "indkon").toInt(), key);
    // The saved card is hidden but still loaded, and it has gone back to key 0, which stands for
    // no contractor, and to the tag for editing. The next opening starts from this state.
    EXPECT_EQ(card->txtIndkon->text(), QStringLiteral("0"));
    EXPECT_EQ(shell::windowTag(card), QStringLiteral("Popraw"));
}

// The name typed as a user types it: Tab moves on to the next box and Enter breaks the line; a name
// pasted with tabs keeps none of them, nor does the short name copied from it, which is one line.
TEST_F(ContractorWindows, TabLeavesTheNameBoxAndNoControlCharacterIsStoredInTheNames)
{
    karSWKON *kar = openRegister();
    kar->cmdNowy->click();
    dokSWKON *card = editor();
    // Qt gives keyboard focus only inside the active window. Without this line the name box would
    // not hold the focus, and the check that Tab takes it away would prove nothing.
    QApplication::setActiveWindow(card);
    card->txtNazwa->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(card->txtNazwa, "Hurtownia Lipa");
    QTest::keyClick(card->txtNazwa, Qt::Key_Return);
    QTest::keyClicks(card->txtNazwa, "Sp. z o.o.");
    QTest::keyClick(card->txtNazwa, Qt::Key_Tab);
    EXPECT_FALSE(card->txtNazwa->hasFocus());
    EXPECT_EQ(card->txtNazwa->toPlainText(), "Hurtownia Lipa\nSp. z o.o.");
    // The line break typed with Enter stays in the name but turns into one space in the short
    // name, which has a single line.
    EXPECT_EQ(card->txtSkrot->text(), "Hurtownia Lipa Sp. z o.o.");

    // The short name is emptied first, so the text checked below can come only from the second
    // copy and not from the first.
    card->txtSkrot->clear();
    // Tabs stand at the start, doubled between words and on both sides of the line break, with a
    // form feed at the end. The outer ones vanish, the double tab becomes one space, and the line
    // break survives in the stored name while the short name gets a space for it.
    card->txtNazwa->setPlainText("\tHurtownia\t\tLipa\t\n\tSp. z o.o.\x0c"); // pasted
    leave(card->txtNazwa);
    EXPECT_EQ(card->txtSkrot->text(), "Hurtownia Lipa Sp. z o.o.");
    card->cmbGrupa->setValue(hurt);
    card->cmdZapisz->click();
    const QVariantMap row = stored(value("SELECT Max(Indkon) FROM swkon").toInt());
    EXPECT_EQ(row.value("Nazwa").toString(), "Hurtownia Lipa\nSp. z o.o.");
    EXPECT_EQ(row.value("Skrot").toString(), "Hurtownia Lipa Sp. z o.o.");
}

TEST_F(ContractorWindows, AMissingGroupOffersTheDictionaryAndSavesNothing)
{
    karSWKON *kar = openRegister();
    kar->cmdNowy->click();
    dokSWKON *card = editor();
    card->txtNazwa->setPlainText(QStringLiteral("Bez grupy"));
    QStringList opened;
    // The timer is set before the click because it must fire while the click is still being
    // handled: no events are processed between the click and the checks. It closes the dictionary,
    // so that the click can return, and notes the title as proof that it was open.
    QTimer::singleShot(0, [&] {
        if (QWidget *dictionary = shell::findWindow(QStringLiteral("sloSWGKO"))) {
            opened << dictionary->windowTitle();
            dictionary->close();
        }
    });
    // The answer is queued before the click, since the question is asked and answered inside it.
    script.answer(ui::Answer::Yes);
    card->cmdZapisz->click();
    ASSERT_EQ(script.asked().size(), 1u);
    const ui::Request &question = script.asked().front();
    EXPECT_EQ(question.text, QString::fromUtf8(masterdata::NoGroupQuestion));
    EXPECT_EQ(question.defaultButton, ui::Answer::Yes);
    EXPECT_EQ(question.icon, ui::Icon::Question);
    EXPECT_EQ(opened.size(), 1);
    // Yes only opens the dictionary. The save is not resumed after it closes, and the card stays
    // open with the typed name for another try.
    EXPECT_EQ(count("SELECT Count(*) FROM swkon"), 0);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->txtNazwa->toPlainText(), QStringLiteral("Bez grupy"));
}

TEST_F(ContractorWindows, DuplicateQuestionsComeInOrderWithNoAsDefaultAndNoKeepsWhatWasTyped)
{
    addContractor(QStringLiteral("Beta"), hurt, {{"NumIde", "5250001009"}});
    karSWKON *kar = openRegister();
    kar->bands()->cmbGrupa->setValue(detal);
    kar->cmdNowy->click();
    dokSWKON *card = editor();
    EXPECT_EQ(card->cmbGrupa->Value().toInt(), detal); // the register's group
    // The name differs from the stored one in its capital letter, so the question below shows that
    // names are compared without regard to case.
    card->txtNazwa->setPlainText(QStringLiteral("beta"));
    type(card->txtNumIde, QStringLiteral("5250001009"));

    // Answers are used up in the order of the questions: Yes passes the duplicate number, No then
    // stops the save at the duplicate name. One refusal is enough to store nothing, and the card
    // keeps key 0, so it is still a new contractor.
    script.answer(ui::Answer::Yes).answer(ui::Answer::No);
    card->cmdZapisz->click();
    ASSERT_EQ(script.asked().size(), 2u);
    EXPECT_EQ(script.asked()[0].text, masterdata::duplicateNumberQuestion(QStringLiteral("5250001009")));
    EXPECT_EQ(script.asked()[1].text, masterdata::duplicateNameQuestion(QStringLiteral("beta")));
    for (const ui::Request &request : script.asked())
        EXPECT_EQ(request.defaultButton, ui::Answer::No);
    EXPECT_EQ(count("SELECT Count(*) FROM swkon"), 1);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->txtNumIde->text(), QStringLiteral("5250001009"));
    EXPECT_EQ(card->txtIndkon->text(), QStringLiteral("0"));

    // A standing Yes for questions with this wording lets the same entries through. Two rows then
    // share the number, so a duplicate is something to confirm and not forbidden.
    script.always(QStringLiteral("istnieje w bazie danych"), ui::Answer::Yes);
    card->cmdZapisz->click();
    EXPECT_EQ(count("SELECT Count(*) FROM swkon WHERE NumIde = '5250001009'"), 2);
}

TEST_F(ContractorWindows, PersonsAreStoredOneByOneAndTheSaveAfterANewPersonKeepsTheEditorOpen)
{
    const qint32 firm = addContractor(QStringLiteral("Gamma"), hurt, {{"Symbol", "GAM"}});
    karSWKON *kar = openRegister();
    kar->cmdPopraw->click();
    dokSWKON *card = editor();
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Dane kontrahenta: GAM"));
    ASSERT_TRUE(card->cmdPNowy->isEnabled());

    // The button has two jobs: it starts an empty entry, and when an entry is already open it
    // first stores that one if it has a name. The frame's title shows which state the card is in.
    card->cmdPNowy->click();
    EXPECT_EQ(card->fraPrzed->title(), QStringLiteral("Nowy wpis"));
    lineOf(*card, "PTelefon")->setText(QStringLiteral("601 100 100")); // no name: never stored
    card->cmdPNowy->click();
    EXPECT_EQ(count("SELECT Count(*) FROM swpko"), 0);
    type(lineOf(*card, "PImie"), QStringLiteral("Jan"));
    type(lineOf(*card, "PNazwisko"), QStringLiteral("Nowak"));
    card->cmdPNowy->click(); // stores Jan and starts the next
    EXPECT_EQ(count("SELECT Count(*) FROM swpko WHERE Indkon = ?", {firm}), 1);
    EXPECT_EQ(card->fraPrzed->title(), QStringLiteral("Nowy wpis"));
    card->cmdPUsun->click(); // gives the entry up, deletes nothing
    EXPECT_EQ(card->fraPrzed->title(), QStringLiteral("Dane przedstawiciela"));
    EXPECT_EQ(count("SELECT Count(*) FROM swpko"), 1);

    card->cmdPNowy->click();
    type(lineOf(*card, "PImie"), QStringLiteral("Anna"));
    type(lineOf(*card, "PNazwisko"), QStringLiteral("Kowalska"));
    card->cmdZapisz->click();
    EXPECT_TRUE(card->isVisible()); // a new person was stored with this save
    EXPECT_EQ(count("SELECT Count(*) FROM swpko WHERE Indkon = ?", {firm}), 2);
    // The list shows the surname first, although the first name was typed first, and it stands on
    // the person just stored.
    EXPECT_EQ(card->lstSWPKO->Text(), QStringLiteral("Kowalska Anna"));
    // No new person is pending any more, so this save follows the usual path and hides the card.
    card->cmdZapisz->click();
    EXPECT_FALSE(card->isVisible());

    // Delete takes the chosen person at once, without a question.
    kar->cmdPopraw->click();
    // Choosing the person by the list's text decides which one is deleted. Two are stored at this
    // point, so one must remain in both the table and the list.
    card->lstSWPKO->setText(QStringLiteral("Nowak Jan"));
    card->cmdPUsun->click();
    EXPECT_TRUE(script.asked().empty());
    EXPECT_EQ(count("SELECT Count(*) FROM swpko"), 1);
    EXPECT_EQ(card->lstSWPKO->ListCount(), 1);
}

TEST_F(ContractorWindows, APersonEnteredBeforeTheContractorHasAKeyWaitsForItsFirstSave)
{
    // The old key is kept to tell the two outcomes apart: the pending person must end up under the
    // new contractor and not under this one.
    const qint32 old = addContractor(QStringLiteral("Delta"), hurt);
    karSWKON *kar = openRegister();
    kar->cmdPopraw->click();
    dokSWKON *card = editor();
    card->cmdPNowy->click();
    type(lineOf(*card, "PImie"), QStringLiteral("Ewa"));
    type(lineOf(*card, "PNazwisko"), QStringLiteral("Zielińska"));

    // A new contractor asked for while the editor shows Delta starts from what it shows.
    kar->cmdNowy_Click();
    EXPECT_EQ(card->txtNazwa->toPlainText(), QStringLiteral("Delta"));
    EXPECT_FALSE(card->cmdPNowy->isEnabled());
    // The card still holds the older contractor's data, so the name is changed to keep the
    // duplicate name question out of this save.
    card->txtNazwa->setPlainText(QStringLiteral("Epsilon"));
    card->cmdZapisz->click();
    const qint32 added = value("SELECT Max(Indkon) FROM swkon").toInt();
    ASSERT_NE(added, old);
    // The person can be stored only after the contractor has received a key. The pending entry
    // therefore follows the contractor's row in the same save and takes the new key.
    EXPECT_EQ(count("SELECT Count(*) FROM swpko WHERE Indkon = ? AND Nazwisko = 'Zielińska'", {added}), 1);
    EXPECT_EQ(count("SELECT Count(*) FROM swpko WHERE Indkon = ?", {old}), 0);
    // As with any save that stores a new person, the card stays open. It now has a key, so further
    // persons can be entered.
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(card->cmdPNowy->isEnabled());
}

TEST_F(ContractorWindows, CancelAsksAboutChangesWithYesAsDefault)
{
    addContractor(QStringLiteral("Eta"), hurt);
    karSWKON *kar = openRegister();
    kar->cmdPopraw->click();
    dokSWKON *card = editor();
    card->cmdAnuluj->click(); // nothing changed: no question
    EXPECT_FALSE(card->isVisible());

    kar->cmdPopraw->click();
    type(card->txtSymbol, QStringLiteral("ETA"));
    // Cancel gives up the closing and not the changes: the card stays visible, and the same edit
    // is still there for the next question.
    script.answer(ui::Answer::Cancel);
    card->cmdAnuluj->click();
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked()[0].text, QStringLiteral("Dane zostały zmienione. Zapisać zmiany?"));
    EXPECT_EQ(script.asked()[0].buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(script.asked()[0].defaultButton, ui::Answer::Yes);
    EXPECT_TRUE(card->isVisible());

    // No hides the card and drops the edit, so the symbol in the database is still Null.
    script.answer(ui::Answer::No);
    card->cmdAnuluj->click();
    EXPECT_FALSE(card->isVisible());
    EXPECT_TRUE(value("SELECT Symbol FROM swkon").isNull());

    // The database switch unloads the editor without the question.
    kar->cmdPopraw->click();
    type(card->txtSymbol, QStringLiteral("ETA"));
    // QPointer turns null when the widget is destroyed, which lets the test check the unloading
    // without touching a dead object.
    QPointer<QWidget> loaded = card;
    card->BaseChange();
    // A deletion put off with deleteLater waits for the event loop, which does not run here.
    // Sending the posted DeferredDelete events carries it out now.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(loaded.isNull());
    // The count is still the two questions from before, although the symbol had been edited again.
    EXPECT_EQ(script.asked().size(), 2u);
}

TEST_F(ContractorWindows, AnIdentificationKindSpelledOtherwiseIsKeptAndAnEngineRefusalIsReported)
{
    const qint32 firm = addContractor(QStringLiteral("Theta"), hurt, {{"SymIde", "Nip"}, {"NumIde", "1"}});
    karSWKON *kar = openRegister();
    kar->cmdPopraw->click();
    dokSWKON *card = editor();
    // The stored spelling differs from the list's entry only in case and is still matched to it. A
    // save without any edit then writes the list's spelling back.
    EXPECT_EQ(card->cmbSymIde->Text(), QStringLiteral("NIP"));
    card->cmdZapisz->click();
    EXPECT_EQ(stored(firm).value("SymIde").toString(), QStringLiteral("NIP"));

    // A contractor deleted meanwhile: the engine's refusal is reported and the editor keeps it.
    kar->cmdPopraw->click();
    type(card->txtSymbol, QStringLiteral("TH"));
    // The row is removed behind the open card, so the save fails in the database and not in the
    // card's own checks.
    base().execute(QStringLiteral("DELETE FROM swkon WHERE Indkon = ?"), {firm});
    card->cmdZapisz->click();
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("Dane kontrahenta: :KarZapisz")});
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->txtSymbol->text(), QStringLiteral("TH"));
    // A failed save must end its transaction. One left open would take in whatever is done next on
    // the same database.
    EXPECT_EQ(base().transactionLevel(), 0);
}

TEST_F(ContractorWindows, AViewOnlyUserChangesNothing)
{
    addContractor(QStringLiteral("Iota"), hurt);
    become(QStringLiteral("P"));
    karSWKON *kar = openRegister();
    for (QPushButton *button : {kar->cmdNowy, kar->cmdPopraw, kar->cmdUsun})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    // QPushButton::click does nothing on a disabled button, so the handler is called directly. The
    // card may still be opened for viewing, with its own buttons disabled.
    kar->cmdPopraw_Click();
    dokSWKON *card = editor();
    ASSERT_NE(card, nullptr);
    for (QPushButton *button : {card->cmdZapisz, card->cmdPNowy, card->cmdPUsun})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    // The symbol is edited, then the save shortcut and closing are tried. Neither may store the
    // edit, and closing must not offer to save it.
    type(card->txtSymbol, QStringLiteral("IOTA"));
    activate(card, QKeySequence(Qt::CTRL | Qt::Key_Return));
    card->close(); // no question
    EXPECT_TRUE(script.asked().empty());
    EXPECT_TRUE(value("SELECT Symbol FROM swkon").isNull());
}

TEST_F(ContractorWindows, TheRegisterFiltersDescribesAndDropsTheSavedFilter)
{
    addContractor(QStringLiteral("Kowalski"), hurt, {{"NumIde", "5212"}, {"Miejscowosc", "Łódź"}});
    addContractor(QStringLiteral("O'Brien"), detal, {{"NumIde", "777"}, {"Aktywny", false}, {"Symbol", "OB"}});
    addContractor(QStringLiteral("52 Studio"), hurt);
    addContractor(QStringLiteral("Sierota"), 9999); // its group is gone
    karSWKON *kar = openRegister();
    // The inactive contractor is listed here, unlike in the picker. The one whose group does not
    // exist is left out, and it stays out when the filters are cleared further down.
    EXPECT_EQ(shown(*kar, "swkon.Nazwa"), (QStringList{"Kowalski", "O'Brien", "52 Studio"}));

    masterdata::ContractorBands *bands = kar->bands();
    // Digits are searched in the identification number and not in the name: "52" finds the
    // contractor with number 5212 and passes over the one whose name starts with 52.
    bands->txtNazwa->setText(QStringLiteral("52"));
    emit bands->txtNazwa->returnPressed();
    EXPECT_EQ(shown(*kar, "swkon.Nazwa"), QStringList{"Kowalski"});
    EXPECT_EQ(kar->FiltrOpis(), QStringLiteral("NIP = 52; "));

    // The apostrophe must reach the query as part of the text and not end a string in it. The
    // lower-case letters also show that case does not matter.
    bands->txtNazwa->setText(QStringLiteral("o'b"));
    kar->cmdWybierz->click();
    EXPECT_EQ(shown(*kar, "swkon.Nazwa"), QStringList{"O'Brien"});

    // A saved filter stays through a header click and goes with "Wybierz".
    bands->txtNazwa->clear();
    kar->KarRefresh(true, QStringLiteral(" And ( swkon.Miejscowosc = 'Łódź' )"), {}, QStringLiteral("Łódź; "),
                    QStringLiteral("z Łodzi"));
    EXPECT_EQ(kar->FiltrOpis(), QStringLiteral("Łódź; "));
    EXPECT_EQ(window->statusPanel(1)->text(), QStringLiteral("Filtr: z Łodzi"));
    // A header click reads the list again in another order. The saved filter has to be carried
    // into that reading, or all three rows would come back.
    emit kar->grid()->horizontalHeader()->sectionClicked(6);
    EXPECT_EQ(shown(*kar, "swkon.Nazwa"), QStringList{"Kowalski"});
    kar->cmdWybierz->click();
    EXPECT_EQ(shown(*kar, "swkon.Nazwa").size(), 3);
    EXPECT_EQ(kar->FiltrOpis(), QString());
    EXPECT_NE(window->statusPanel(1)->text(), QStringLiteral("Filtr: z Łodzi"));

    // A change of the group refreshes at once.
    bands->cmbGrupa->setValue(detal);
    EXPECT_EQ(shown(*kar, "swkon.Nazwa"), QStringList{"O'Brien"});
    EXPECT_EQ(kar->FiltrOpis(), QStringLiteral("Grupa = Detal; "));

    // A text that is no pattern is the user's typing: told plainly, no error report, the list stays.
    for (const char *typed : {"[", "[a", "O[B"}) {
        SCOPED_TRACE(typed);
        // Every turn has its own script, so its list of texts starts empty and must hold exactly
        // the one message.
        ui::Script local;
        bands->txtSymbol->setText(QString::fromUtf8(typed));
        kar->cmdWybierz->click();
        EXPECT_EQ(local.texts(), QStringList{QString::fromUtf8(framework::kPatternMessage)});
        // The rejected pattern leaves the rows of the last good reading, here the one contractor
        // of the chosen group.
        EXPECT_EQ(shown(*kar, "swkon.Nazwa"), QStringList{"O'Brien"});
        EXPECT_TRUE(kar->isVisible());
    }
    EXPECT_TRUE(errors.reports().empty());
    // The bracket written as the message says finds a bracket.
    ui::Script local;
    // In this pattern "[[]" is a set holding just the opening bracket, so it is valid and raises
    // no message. No symbol here contains a bracket, so the list is empty.
    bands->txtSymbol->setText(QStringLiteral("[[]"));
    kar->cmdWybierz->click();
    EXPECT_TRUE(local.texts().isEmpty());
    EXPECT_TRUE(shown(*kar, "swkon.Nazwa").isEmpty());
}

TEST_F(ContractorWindows, TheStandardOrderIsTheKeyDescendingThoughTheFirstOrderIsAscending)
{
    for (const char *name : {"A", "B", "C"})
        addContractor(QString::fromLatin1(name), hurt);
    karSWKON *kar = openRegister();
    EXPECT_EQ(kar->Porzadek(), QStringLiteral("1"));
    EXPECT_EQ(shown(*kar, "swkon.Nazwa"), (QStringList{"A", "B", "C"}));
    // The argument "0" goes back to the standard settings. The order is written and applied at
    // once, turning A, B, C into C, B, A, while the message says that the column widths wait until
    // the window is opened again.
    kar->KarSaveParam(QStringLiteral("0"));
    EXPECT_EQ(asked(script),
              QStringList{QStringLiteral(
                  "Standardowa szerokość kolumn tablicy zostanie ustawiona po ponownym otwarciu okna.")});
    EXPECT_EQ(shell::RegParProgRead(QStringLiteral("Order Kontrahenci"), {}), QStringLiteral("1 DESC"));
    EXPECT_EQ(shown(*kar, "swkon.Nazwa"), (QStringList{"C", "B", "A"}));
}

TEST_F(ContractorWindows, DeletingAsksThenStandsOnTheNeighbourAndAContractorInUseStays)
{
    const qint32 a = addContractor(QStringLiteral("A"), hurt);
    const qint32 b = addContractor(QStringLiteral("B"), hurt);
    const qint32 c = addContractor(QStringLiteral("C"), hurt);
    // B gets a person, to show that persons are deleted along with their contractor, and A gets a
    // sales document, which makes the database refuse its deletion at the end.
    base().execute(QStringLiteral("INSERT INTO swpko (Indkon, Nazwisko) VALUES (?, 'Nowak')"), {b});
    addSalesDocumentOf(a);
    karSWKON *kar = openRegister();

    // Bookmarks count from 0, so 1 is the second row, B. After its deletion C moves into that
    // place and becomes current.
    kar->grid()->setBookmark(1);
    script.answer(ui::Answer::Yes);
    press(kar->grid(), Qt::Key_Delete);
    ASSERT_EQ(script.asked().size(), 1u);
    const ui::Request &question = script.asked().front();
    EXPECT_EQ(question.text, QStringLiteral("Kontrahent: B zostanie usunięty. Usunąć kontrahenta?"));
    EXPECT_EQ(question.title, QStringLiteral("Komunikat"));
    EXPECT_EQ(question.defaultButton, ui::Answer::No);
    EXPECT_EQ(shown(*kar, "swkon.Nazwa"), (QStringList{"A", "C"}));
    EXPECT_EQ(current(*kar, "indkon").toInt(), c);
    EXPECT_EQ(count("SELECT Count(*) FROM swpko"), 0); // the persons went with it

    // The last row: the previous one becomes current.
    script.answer(ui::Answer::Yes);
    kar->cmdUsun->click();
    EXPECT_EQ(current(*kar, "indkon").toInt(), a);

    // A contractor a document keeps is refused by the database and stays.
    script.answer(ui::Answer::Yes);
    kar->cmdUsun->click();
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("Kontrahenci:UsunClick")});
    ASSERT_FALSE(errors.reports().empty());
    // The report carries the number for related records, which tells this refusal apart from any
    // other failure of the delete.
    EXPECT_EQ(errors.reports().back().error.number, db::err::RelatedRecords);
    EXPECT_EQ(shown(*kar, "swkon.Nazwa"), QStringList{"A"});

    // No answer but Yes deletes.
    script.answer(ui::Answer::No);
    kar->cmdUsun->click();
    EXPECT_EQ(count("SELECT Count(*) FROM swkon"), 1);
}

TEST_F(ContractorWindows, AVisibleEditorFollowsTheGridAndAHiddenOneIsLeftAlone)
{
    const qint32 a = addContractor(QStringLiteral("A"), hurt);
    const qint32 b = addContractor(QStringLiteral("B"), hurt);
    karSWKON *kar = openRegister();
    kar->cmdPopraw->click();
    dokSWKON *card = editor();
    EXPECT_EQ(card->txtIndkon->text(), QString::number(a));
    // Moving in the grid loads the new row into the visible card at once, without a click on the
    // edit button.
    kar->grid()->setBookmark(1);
    EXPECT_EQ(card->txtIndkon->text(), QString::number(b));
    EXPECT_EQ(card->txtNazwa->toPlainText(), QStringLiteral("B"));

    card->cmdAnuluj->click();
    kar->grid()->setBookmark(0);
    // The hidden card keeps key 0 although the grid has moved. F4 then loads the row the grid
    // stands on now, not the one shown last.
    EXPECT_EQ(card->txtIndkon->text(), QStringLiteral("0"));
    press(kar->grid(), Qt::Key_F4);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->txtNazwa->toPlainText(), QStringLiteral("A"));
}

TEST_F(ContractorWindows, ThePickerListsActiveContractorsAndHandsTheChosenOneToItsOpener)
{
    addContractor(QStringLiteral("Aktywny"), hurt, {{"NumIde", "5250"}});
    const qint32 inactive = addContractor(QStringLiteral("Uśpiony"), hurt, {{"Aktywny", false}});
    addContractor(QStringLiteral("Sierota"), 9999);
    const qint32 second = addContractor(QStringLiteral("Drugi"), detal);
    Receiver editorWindow;
    dajSWKON *picker = dajSWKON::open(&editorWindow);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Wpisz kontrahenta"));
    EXPECT_TRUE(picker->isVisible());
    // Two of the four are left out: the inactive contractor and the one whose group does not
    // exist.
    EXPECT_EQ(shown(*picker, "swkon.Nazwa"), (QStringList{"Aktywny", "Drugi"}));
    EXPECT_TRUE(picker->grid()->isColumnHidden(1));

    // Neither key is in the list, 0 because it is no contractor and the other because it is
    // inactive. The current row must stay where it was, on the first contractor.
    picker->KarSetRow(0);
    picker->KarSetRow(inactive);
    EXPECT_EQ(current(*picker, "swkon.Nazwa").toString(), QStringLiteral("Aktywny"));
    picker->KarSetRow(second);
    // Row 1 is the second contractor, the one just made current. The view's signal is emitted
    // directly, so no mouse position has to be worked out.
    emit picker->grid()->doubleClicked(picker->grid()->model()->index(1, 4));
    EXPECT_EQ(editorWindow.taken, QStringList{"Drugi"});
    EXPECT_EQ(editorWindow.keys, QList<int>{second});
    EXPECT_FALSE(picker->isVisible());

    // Shown again for another opener, with its filters kept; only that opener gets the row.
    picker->bands()->txtNazwa->setText(QStringLiteral("52"));
    picker->cmdWybierz->click();
    // Reading the list again must not bring the hidden column back.
    EXPECT_TRUE(picker->grid()->isColumnHidden(1));
    Receiver printDialog;
    // Opening for another window gives the same picker, now tied to the new opener. The first
    // opener's list stays at one entry after the next choice.
    EXPECT_EQ(dajSWKON::open(&printDialog), picker);
    EXPECT_EQ(picker->bands()->txtNazwa->text(), QStringLiteral("52"));
    picker->cmdWpisz->click();
    EXPECT_EQ(printDialog.taken, QStringList{"Aktywny"});
    EXPECT_EQ(editorWindow.taken.size(), 1);

    // Esc unloads it.
    dajSWKON::open(&printDialog);
    QPointer<QWidget> loaded = picker;
    press(picker, Qt::Key_Escape);
    // Esc only schedules the deletion, so the posted event has to be delivered before the pointer
    // is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(loaded.isNull());
}

// Another workstation deletes the contractor the user stands on: the picker hands nothing over and
// stays for another choice, the register's delete finds nothing to delete; each says so and reads
// its list again.
TEST_F(ContractorWindows, AContractorDeletedElsewhereIsToldNotHandedOverNorDeletedAgain)
{
    addContractor(QStringLiteral("A"), hurt);
    const qint32 b = addContractor(QStringLiteral("B"), hurt);
    const qint32 c = addContractor(QStringLiteral("C"), hurt);
    const QString gone = QStringLiteral("Kontrahent już nie istnieje: usunięto go na innym stanowisku. "
                                        "Lista zostanie odświeżona.");
    Receiver editorWindow;
    dajSWKON *picker = dajSWKON::open(&editorWindow);
    // The picker stands on B before the row is deleted behind it, so its list still shows a
    // contractor the database no longer has.
    picker->KarSetRow(b);
    base().execute(QStringLiteral("DELETE FROM swkon WHERE Indkon = ?"), {b});
    picker->cmdWpisz->click();
    EXPECT_TRUE(editorWindow.taken.isEmpty());
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(script.texts(), QStringList{gone});
    EXPECT_EQ(shown(*picker, "swkon.Nazwa"), (QStringList{"A", "C"}));

    karSWKON *kar = openRegister();
    kar->KarSetRow(c);
    base().execute(QStringLiteral("DELETE FROM swkon WHERE Indkon = ?"), {c});
    script.answer(ui::Answer::Yes);
    kar->cmdUsun->click();
    // The texts appear in the order they came up: the picker's message, the register's question,
    // then the same message. The register finds the row missing only after the user has answered
    // Yes.
    EXPECT_EQ(script.texts(),
              (QStringList{gone, QStringLiteral("Kontrahent: C zostanie usunięty. Usunąć kontrahenta?"), gone}));
    EXPECT_EQ(shown(*kar, "swkon.Nazwa"), QStringList{"A"});
    // A row deleted elsewhere is told to the user as a message and does not count as an error to
    // report.
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(ContractorWindows, AContractorAddedFromThePickerIsItsCurrentRowAndTheCardIsSharedWithTheRegister)
{
    addContractor(QStringLiteral("Istniejący"), hurt);
    karSWKON *kar = openRegister();
    kar->cmdPopraw->click();
    dokSWKON *card = editor();
    // Cancelling hides the card but leaves it loaded with the register as its opener, which is the
    // state the picker has to take over.
    card->cmdAnuluj->click();

    Receiver opener;
    dajSWKON *picker = dajSWKON::open(&opener);
    picker->bands()->cmbGrupa->setValue(detal);
    picker->cmdNowy->click();
    EXPECT_EQ(editor(), card); // the loaded card is taken over
    // Both links must move to the picker: KarParent and the widget's parent. The group offered for
    // a new contractor then comes from the picker's filter, and the save makes the new row current
    // there.
    EXPECT_EQ(card->KarParent.data(), picker);
    EXPECT_EQ(card->parentWidget(), picker);
    EXPECT_EQ(card->cmbGrupa->Value().toInt(), detal);
    card->txtNazwa->setPlainText(QStringLiteral("Nowy z listy"));
    card->cmdZapisz->click();
    EXPECT_EQ(current(*picker, "swkon.Nazwa").toString(), QStringLiteral("Nowy z listy"));
    picker->cmdWpisz->click();
    EXPECT_EQ(opener.taken, QStringList{"Nowy z listy"});
}

TEST_F(ContractorWindows, ThePickerStandsAtTheMainWindowsRightEdgeAndKeepsItsWidthWhenAsked)
{
    // In all three cases a twentieth of the width is left free at the right, and a twentieth of
    // the main height above and below. First case: 15000 - 7500 - 375 = 7125 for the left edge,
    // 9000 / 20 = 450 for the top and 9000 - 900 = 8100 for the height.
    const struct {
        QRect main;
        // A saved width of 0 means that none is kept; the larger of half the main width and the
        // button band is then used. In the second case 4500 is less than 6000, so the band
        // decides. A saved width wins even when it is narrower than the band, as 4000 against 5000
        // shows.
        int saved;
        int buttons;
        QRect placed;
    } cases[] = {
        {{0, 0, 15000, 9000}, 0, 5000, {7125, 450, 7500, 8100}},    // half the main window
        {{300, 150, 9000, 6000}, 0, 6000, {3000, 450, 6000, 5400}}, // the button band
        {{0, 0, 15000, 9000}, 4000, 5000, {10800, 450, 4000, 8100}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(framework::pickerPlacement(c.main, c.saved, c.buttons), c.placed) << c.saved << ' ' << c.buttons;

    Receiver opener;
    dajSWKON *picker = dajSWKON::open(&opener);
    picker->KarSaveParam(QStringLiteral("1"));
    // The width is kept in twips and includes the window frame, so the value expected here is
    // converted from the frame's pixels.
    EXPECT_EQ(shell::RegProgStringRead(QStringLiteral("Wpisz kontrahenta width"), {}),
              QString::number(shell::pixelsToTwips(picker->frameGeometry().width())));
    // Going back to the standard settings stores 0 as the width and also resets the order, under
    // keys that carry the picker's own title.
    picker->KarSaveParam(QStringLiteral("0"));
    EXPECT_EQ(shell::RegProgStringRead(QStringLiteral("Wpisz kontrahenta width"), {}), QStringLiteral("0"));
    EXPECT_EQ(shell::RegParProgRead(QStringLiteral("Order Wpisz kontrahenta"), {}), QStringLiteral("1 DESC"));
}

TEST_F(ContractorWindows, EveryWindowIsMadeByItsName)
{
    for (const QString &name : masterdata::windowNames()) {
        // The pointer owns the window for one turn of the loop, so it is destroyed before the next
        // one is made.
        std::unique_ptr<QWidget> made(masterdata::makeWindow(name));
        ASSERT_NE(made, nullptr) << name.toStdString();
        EXPECT_EQ(made->objectName(), name);
    }
    EXPECT_EQ(masterdata::makeWindow(QStringLiteral("karFADOK")), nullptr); // another folder's window
    // The windows have been both made and destroyed by now, so this also covers questions or
    // errors raised while they were being unloaded.
    EXPECT_TRUE(asked(script).isEmpty());
    EXPECT_TRUE(errors.procedures().isEmpty());
}

} // namespace
