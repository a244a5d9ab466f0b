// The dictionary window as a user drives it: its buttons, its list, Esc and closing, with every
// question answered by the script, on a real database.
#include "DictionaryFixture.h"

#include "dictionaries/ChangeRights.h"
#include "dictionaries/Install.h"
#include "dictionaries/sloSWDNI.h"
#include "dictionaries/sloSWFPL.h"
#include "dictionaries/sloSWGKO.h"
#include "dictionaries/sloSWJED.h"
#include "dictionaries/sloSWKOM.h"
#include "dictionaries/sloSWKSP.h"
#include "dictionaries/sloSWRCH.h"
#include "dictionaries/sloSWVAT.h"
#include "dictionaries/sloSWWAL.h"
#include "framework/ControlHelpers.h"
#include "platform/controls/ValueBoxes.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace dictionaries;

namespace {

// What a line of the list is made of. For the key "szt" and the name "Przelew" the line is "szt",
// a tab and "Przelew" for KeyTabName, "Przelew" for Name and "szt" for Key.
enum class Shows { KeyTabName, Name, Key };

// One window and what the test expects of it. Empty keys mean that the database numbers the rows,
// so the key box stays disabled; an empty menuItem keeps the window out of the menu test's loop.
struct WindowCase {
    QString name;
    QString caption;
    QString menuItem;
    QStringList keys; // typed keys of the two rows added; the second is listed first
    Shows shows;
};

// The second key has to sort before the first, because the tests expect the list as row 1, row 0.
// The pairs "23", "8" and "30", "7" would come out the other way round if sorted as text.
const QList<WindowCase> &windowCases()
{
    // clang-format off
    static const QList<WindowCase> cases = {
        {"sloSWJED", "Jednostki miary",                      "mnuSloJednostki", {"szt", "kg"},   Shows::KeyTabName},
        {"sloSWGKO", "Grupy kontrahentów",                   "mnuSloGrupyKon",  {},              Shows::Name},
        {"sloSWKSP", "Klasyfikacje statystyczne",            "mnuSloNazKlas",   {"PKWiU", "CN"}, Shows::Key},
        {"sloSWKOM", "Działy firmy (komórki ogranizacyjne)", "mnuSloKomorki",   {},              Shows::Name},
        // By rate: 8 before 23.
        {"sloSWVAT", "Stawki podatku VAT",                   "mnuSloStawkiVAT", {"23", "8"},     Shows::KeyTabName},
        {"sloSWWAL", "Waluty",                               "mnuSloWaluty",    {"USD", "EUR"},  Shows::KeyTabName},
        {"sloSWRCH", "Rachunki bankowe [własne]",            "mnuSloRachBank",  {},              Shows::Name},
        {"sloSWFPL", "Formy płatności",                      "mnuSloFormyPlat", {},              Shows::Name},
        // Numeric order, not text order.
        {"sloSWDNI", "Terminy płatności",                    "mnuSloTerPlat",   {"30", "7"},     Shows::KeyTabName},
        {"sloSWDZA", "Dokumenty zakupu",                     "mnuSloDokZak",    {"RZ", "FZ"},    Shows::KeyTabName},
        {"sloSWGRB", "Grupy rabatowe",                       "mnuSloGrupyRab",  {},              Shows::Name},
        {"sloSWGPR", "Grupy produktów",                      "mnuSloGrupyPro",  {},              Shows::Name},
        // The "QV" list; its items re-target it.
        {"sloSWWKS", "Wyrózniki księgowe",                   {},                {"B", "A"},      Shows::KeyTabName},
    };
    // clang-format on
    return cases;
}

// "Gotówka" sorts before "Przelew", so windows that list by name also show the second row first,
// as those with typed keys do.
const QStringList kNames = {"Przelew", "Gotówka"};

QString listText(const WindowCase &c, int row)
{
    // Name leaves the switch and shares the return below it, which also gives the function a value
    // on each path.
    switch (c.shows) {
    case Shows::KeyTabName:
        return c.keys[row] + '\t' + kNames[row];
    case Shows::Key:
        return c.keys[row];
    case Shows::Name:
        break;
    }
    return kNames[row];
}

// Fills a new entry: the key (typed keys), the name, and each further box by the row: the first row
// fills them all, the second leaves text boxes and combos empty and check boxes clear.
void fill(DictionaryWindow &window, const WindowCase &c, int row)
{
    // Without typed keys the box is disabled and the number comes from the database, so it is left
    // alone.
    if (!c.keys.isEmpty())
        window.keyBox->setText(c.keys[row]);
    for (QWidget *box : window.propertyBoxes) {
        // The kind of control decides the value, and what is neither check box, number nor combo
        // is taken for a line edit by a static_cast. The number repeats the typed key, so the VAT
        // rows get the rates 23 and 8 and sort by them; without typed keys it is 2.5 and 3.5. The
        // first property box must be the name. A combo takes its last item for row 0; if it has no
        // items, that index is -1, which selects nothing.
        if (auto *check = qobject_cast<QCheckBox *>(box))
            check->setChecked(row == 0);
        else if (auto *number = qobject_cast<controls::OrvNumber *>(box))
            number->setValue(c.keys.isEmpty() ? row + 2.5 : c.keys[row].toDouble());
        else if (auto *combo = qobject_cast<controls::OrvCombo *>(box))
            combo->setListIndex(row == 0 ? combo->ListCount() - 1 : -1);
        else if (box == window.propertyBoxes.first())
            static_cast<QLineEdit *>(box)->setText(kNames[row]);
        else
            static_cast<QLineEdit *>(box)->setText(row == 0 ? "a@b.pl" : "");
    }
}

// Sent straight to the window, so the result does not depend on which box has the focus.
void pressEsc(QWidget &window)
{
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &esc);
}

// Delivers just the focus-out event, as Tab would cause it. The focus itself does not move, so no
// active window is needed.
void leave(QWidget *box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

} // namespace

class DictionaryWindows : public DictionaryFixture {
protected:
    // The caller owns the window, which is destroyed when the pointer goes out of scope, whether
    // or not the test closed it.
    std::unique_ptr<DictionaryWindow> open(const QString &name)
    {
        std::unique_ptr<DictionaryWindow> made(makeDictionary(name));
        made->show();
        return made;
    }
    // A unit "kg" and a unit "szt" in the table, the window open on "kg".
    std::unique_ptr<DictionaryWindow> units()
    {
        // Inserted before the window opens, since it reads its list then. "kg" sorts before "szt"
        // and so is the row shown first. The keys are fixed, so a second call in one test needs
        // the table emptied first.
        base().execute("INSERT INTO swjed (Indjed, Nazwa) VALUES ('kg', 'kilogram')");
        base().execute("INSERT INTO swjed (Indjed, Nazwa) VALUES ('szt', 'sztuka')");
        return open("sloSWJED");
    }
    // The frame's title tells the two states apart: "Nowy wpis" while a new entry is being typed,
    // "Właściwości" otherwise.
    static QString frame(const DictionaryWindow &window) { return window.fraWlas->title(); }
};

TEST_F(DictionaryWindows, EachWindowKeepsItsTableFromEmptyToFilledAndBack)
{
    // The windows are tested in turn on the same database; each ends with its own table empty.
    for (const WindowCase &c : windowCases()) {
        SCOPED_TRACE(c.name.toStdString());
        auto window = open(c.name);
        EXPECT_EQ(window->windowTitle(), c.caption);
        // Empty: nothing to type into until "&Nowy".
        EXPECT_EQ(window->lst->ListCount(), 0);
        EXPECT_EQ(frame(*window), "Właściwości");
        for (QWidget *box : window->propertyBoxes)
            EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
        EXPECT_FALSE(window->keyBox->isEnabled());
        EXPECT_FALSE(window->cmdUsun->isEnabled());
        EXPECT_FALSE(window->cmdZapisz->isEnabled());

        for (int row = 0; row < 2; ++row) {
            window->cmdNowy_Click();
            EXPECT_EQ(frame(*window), "Nowy wpis");
            // Typed keys can be entered in a new entry, while a counter's box stays closed because
            // the database gives the number.
            EXPECT_EQ(window->keyBox->isEnabled(), !c.keys.isEmpty());
            fill(*window, c, row);
            EXPECT_TRUE(window->cmdZapisz->isEnabled());
            window->cmdZapisz_Click();
            EXPECT_EQ(frame(*window), "Właściwości") << "the new row is shown through the list";
            // After the save the list stands on the row just added, not on the one it showed
            // before.
            EXPECT_EQ(window->lst->Text(), listText(c, row));
            EXPECT_FALSE(window->cmdZapisz->isEnabled());
            EXPECT_TRUE(window->cmdUsun->isEnabled());
            EXPECT_FALSE(window->keyBox->text().isEmpty()) << "a counter shows the number given";
        }
        // The second row added comes first, so the list is ordered by the dictionary's own rule
        // and not by the order of entry.
        EXPECT_EQ(listTexts(*window), (QStringList{listText(c, 1), listText(c, 0)}));

        // Renaming the row shown keeps the frame on it.
        window->lst->setListIndex(1);
        // Index 1 is the first row added, "Przelew". Its new name still sorts after "Gotówka", so
        // in the windows listed by name the row keeps index 1 as well, which the check below
        // relies on.
        text(*window, "txtNazwa")->setText("Karta");
        window->cmdZapisz_Click();
        EXPECT_EQ(text(*window, "txtNazwa")->text(), "Karta");
        EXPECT_EQ(window->lst->ListIndex(), 1);
        const QString table = window->description().code.toLower();
        const QString key = window->description().keys.first().field;
        // Asks for name and key together, so a save that renamed the wrong row or changed the key
        // would give 0. The key is read from its box, since a counter is not known in advance.
        EXPECT_EQ(count("SELECT count(*) FROM " + table + " WHERE nazwa = 'Karta' AND " + key + " = ?",
                        {window->keyBox->text()}),
                  1);

        window->cmdUsun_Click();
        EXPECT_EQ(window->lst->ListCount(), 1);
        // With the shown row deleted, the frame moves to the row that remains, the second one
        // added.
        EXPECT_EQ(text(*window, "txtNazwa")->text(), kNames[1]);
        window->cmdUsun_Click();
        EXPECT_EQ(count("SELECT count(*) FROM " + table), 0);
        // Deleting the last row brings back the state the window opened in: nothing to delete and
        // nothing to type into.
        EXPECT_FALSE(window->cmdUsun->isEnabled());
        EXPECT_FALSE(window->propertyBoxes.first()->isEnabled());
        EXPECT_TRUE(script.asked().empty()) << "deletes ask nothing";
    }
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(DictionaryWindows, RowsReadBackAsTypedWithNullForEmptyBoxes)
{
    auto window = open("sloSWKOM");
    window->cmdNowy_Click();
    text(*window, "txtNazwa")->setText("Księgowość");
    window->cmdZapisz_Click();
    // The e-mail box was left untouched, so its column must hold Null and not an empty text.
    EXPECT_TRUE(value("SELECT Email FROM swkom").isNull());

    auto forms = open("sloSWFPL");
    forms->cmdNowy_Click();
    text(*forms, "txtNazwa")->setText("Gotówka");
    check(*forms, "cbAutoRozlicz")->setChecked(true);
    forms->cmdZapisz_Click();
    // The ticked box is stored as true and the untouched one as false, not as Null, which the
    // condition would not match.
    EXPECT_EQ(count("SELECT count(*) FROM swfpl WHERE AutoRozlicz = True AND BezTerminu = False"), 1);
    // Loads the window from the database again, so the check boxes below show the stored row and
    // not what was left in them by the clicks.
    forms->BaseChange();
    EXPECT_TRUE(check(*forms, "cbAutoRozlicz")->isChecked());
    EXPECT_FALSE(check(*forms, "cbBezTerminu")->isChecked());
}

TEST_F(DictionaryWindows, EscDropsChangesUnaskedOrClosesWhenThereAreNone)
{
    auto window = units();
    text(*window, "txtNazwa")->setText("kilo");
    // The first Esc puts the stored name back and leaves the window open; the second finds no
    // changes and closes it.
    pressEsc(*window);
    EXPECT_EQ(text(*window, "txtNazwa")->text(), "kilogram");
    EXPECT_FALSE(window->cmdZapisz->isEnabled());
    EXPECT_TRUE(window->isVisible());
    pressEsc(*window);
    EXPECT_FALSE(window->isVisible());

    window->show();
    window->cmdNowy_Click(); // nothing typed
    // A new entry with nothing typed counts as unchanged, so a single Esc closes the window
    // instead of first dropping the entry.
    pressEsc(*window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(script.asked().empty());

    // Enter saves nothing.
    window->show();
    text(*window, "txtNazwa")->setText("kilo");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_EQ(value("SELECT Nazwa FROM swjed WHERE Indjed = 'kg'").toString(), "kilogram");
    // The save button is still enabled: the change is neither stored nor lost, just pending.
    EXPECT_TRUE(window->cmdZapisz->isEnabled());
}

TEST_F(DictionaryWindows, MovingTheListWithChangesAsks)
{
    struct Case {
        ui::Answer answer;
        QString stored;    // kg's name afterwards
        QString frameName; // the frame's name box afterwards
        bool changedAfter;
    };
    // Yes stores the change and moves on, No drops it and moves on, Cancel stores nothing and
    // leaves the typed name in the frame with the change still pending.
    const Case cases[] = {
        {ui::Answer::Yes, "kilo", "sztuka", false},
        {ui::Answer::No, "kilogram", "sztuka", false},
        {ui::Answer::Cancel, "kilogram", "kilo", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.answer));
        // units() inserts the same two keys again on each pass, which the table's key would refuse
        // if the rows of the last pass were still there.
        base().execute("DELETE FROM swjed");
        auto window = units();
        text(*window, "txtNazwa")->setText("kilo");
        // The answer has to be in place before the list moves, because the question is asked and
        // answered inside setValue.
        script.answer(c.answer);
        window->lst->setValue("szt");
        // An assertion that stops the test, since back() on an empty list of questions is
        // undefined.
        ASSERT_FALSE(script.asked().empty());
        EXPECT_EQ(script.asked().back().text, "Dane zostały zmienione. Zapisać zmiany?");
        EXPECT_EQ(script.asked().back().title, "Jednostki miary");
        EXPECT_EQ(script.asked().back().defaultButton, ui::Answer::Yes);
        EXPECT_EQ(value("SELECT Nazwa FROM swjed WHERE Indjed = 'kg'").toString(), c.stored);
        EXPECT_EQ(text(*window, "txtNazwa")->text(), c.frameName);
        EXPECT_EQ(window->cmdZapisz->isEnabled(), c.changedAfter);
        if (c.answer == ui::Answer::Cancel) {
            // The frame keeps "kg" while the list shows "szt": a save writes the frame's row.
            window->cmdZapisz_Click();
            EXPECT_EQ(value("SELECT Nazwa FROM swjed WHERE Indjed = 'kg'").toString(), "kilo");
            EXPECT_EQ(value("SELECT Nazwa FROM swjed WHERE Indjed = 'szt'").toString(), "sztuka");
        }
        // No case has changes pending here, the Cancel case having just saved its own, so closing
        // needs no further answer from the script.
        window->close();
    }
}

TEST_F(DictionaryWindows, ClosingWithChangesAsksAndARefusedSaveKeepsTheWindowOpen)
{
    auto window = units();
    text(*window, "txtNazwa")->setText("");
    script.answer(ui::Answer::Yes);
    // The answer Yes starts a save, the save is refused for the empty name, and the refusal must
    // stop the closing; otherwise the user would lose the entry.
    window->cmdZamknij_Click();
    EXPECT_TRUE(window->isVisible()) << "the empty name was refused";
    EXPECT_TRUE(script.texts().last().startsWith("Wymagane jest wprowadzenie danych do pola [NAZWA JEDNOSTKI MIARY]"));
    EXPECT_TRUE(window->cmdZapisz->isEnabled());

    // The refused change is still pending, so closing asks again, and Cancel keeps the window
    // open.
    script.answer(ui::Answer::Cancel);
    window->close();
    EXPECT_TRUE(window->isVisible());

    text(*window, "txtNazwa")->setText("kilo");
    script.answer(ui::Answer::Yes);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(value("SELECT Nazwa FROM swjed WHERE Indjed = 'kg'").toString(), "kilo");

    // The closed window can be shown again and still holds the row. "kilogram" now differs from
    // the stored "kilo", so it is a change, and the answer No must leave "kilo" in the table.
    window->show();
    text(*window, "txtNazwa")->setText("kilogram");
    script.answer(ui::Answer::No);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(value("SELECT Nazwa FROM swjed WHERE Indjed = 'kg'").toString(), "kilo");
}

TEST_F(DictionaryWindows, NewSavesPendingChangesFirstAndStopsWhenTheyAreRefused)
{
    auto window = units();
    text(*window, "txtNazwa")->setText("kilo");
    // Unlike a move in the list, starting a new entry saves the pending change without a question.
    window->cmdNowy_Click();
    EXPECT_TRUE(script.asked().empty());
    EXPECT_EQ(value("SELECT Nazwa FROM swjed WHERE Indjed = 'kg'").toString(), "kilo");
    EXPECT_EQ(frame(*window), "Nowy wpis");
    EXPECT_TRUE(window->keyBox->text().isEmpty());

    // "&Usuń" in a new entry drops it and deletes nothing.
    window->keyBox->setText("m");
    // No row is deleted, since the entry was not stored: the frame goes back to "kg" and both
    // units are still there.
    window->cmdUsun_Click();
    EXPECT_EQ(frame(*window), "Właściwości");
    EXPECT_EQ(window->keyBox->text(), "kg");
    EXPECT_EQ(count("SELECT count(*) FROM swjed"), 2);

    text(*window, "txtNazwa")->setText("");
    // The empty name is refused, so no new entry begins and the frame stays on "kg" with its
    // change pending. Going on would throw away what was typed.
    window->cmdNowy_Click();
    EXPECT_EQ(frame(*window), "Właściwości") << "the refused save stops it";
    EXPECT_TRUE(window->cmdZapisz->isEnabled());
}

// A typed key the table holds already (in any letter case) is the user's to mend: the refusal names
// the key's boxes and what was typed in them, brings no program-error box and stores nothing, and
// the new entry stays as typed with the key box at the keyboard.
TEST_F(DictionaryWindows, ATypedKeyTheTableHoldsIsRefusedByItsBoxesAndNothingIsStored)
{
    // The existing rows differ from the typed keys in letter case in three cases (units,
    // classifications, purchase documents) and match them exactly in the others. The last window
    // has two key boxes, and its message names both.
    const struct {
        const char *window;
        const char *table;
        const char *existing;
        QStringList typed; // key box by key box
        const char *told;
    } cases[] = {
        // clang-format off
        {"sloSWJED", "swjed", "INSERT INTO swjed (Indjed, Nazwa) VALUES ('kg', 'kilogram')",
         {"KG"},          "W polu Symbol jednostki wpisano \"KG\""},
        {"sloSWKSP", "swksp", "INSERT INTO swksp (Indksp, Nazwa) VALUES ('PKWiU', 'usługi')",
         {"pkwiu"},       "W polu Symbol klasyfikacji wpisano \"pkwiu\""},
        {"sloSWVAT", "swvat", "INSERT INTO swvat (Indvat, nazwa, wartosc) VALUES ('23', 'podstawowa', 23)",
         {"23"},          "W polu Symbol stawki wpisano \"23\""},
        {"sloSWWAL", "swwal", "INSERT INTO swwal (Indwal, nazwa) VALUES ('EUR', 'euro')",
         {"EUR"},         "W polu Symbol waluty wpisano \"EUR\""},
        {"sloSWDNI", "swdni", "INSERT INTO swdni (Inddni, nazwa) VALUES (14, 'dwa tygodnie')",
         {"14"},          "W polu Dni płatności wpisano \"14\""},
        {"sloSWDZA", "swdza", "INSERT INTO swdza (Inddok, nazwa) VALUES ('FZ', 'Faktura zakupu')",
         {"fz"},          "W polu Symbol dokumentu wpisano \"fz\""},
        {"sloSWWKS", "swwks", "INSERT INTO swwks (Indprg, Indwks, Nazwa) VALUES ('QV', 'K1', 'Koszty')",
         {"K1"},          "W polu Symbol wpisano \"K1\""},
        {"sloDBOKO", "dboko", "INSERT INTO dboko (Miesiac, Rok, Nazwa) VALUES (1, 2027, 'Styczeń')",
         {"1", "2027"},   "W polach Miesiąc i Rok wpisano \"1\" i \"2027\""},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        // The row is there before the window opens, and the count taken below includes it, so an
        // unchanged count means that the refused entry was not stored.
        base().execute(QString::fromUtf8(c.existing));
        const QString rows = QStringLiteral("SELECT count(*) FROM ") + QLatin1String(c.table);
        const int before = count(rows);
        auto window = open(c.window);
        // A real click, unlike a call of the slot, takes the path a user takes, including the
        // button's enabled state and the focus that is checked at the end.
        QTest::mouseClick(window->cmdNowy, Qt::LeftButton);
        // Cleared first, so the box holds exactly the typed text whatever the new entry had put
        // there.
        for (qsizetype i = 0; i < c.typed.size(); ++i) {
            auto *key = static_cast<QLineEdit *>(window->keyBoxes[i]);
            key->clear();
            QTest::keyClicks(key, c.typed[i]);
        }
        // Fills what the table may require, so the duplicate key is the one reason left for a
        // refusal. 5 also fits the rate box, which takes no more than 100.
        for (QWidget *box : window->propertyBoxes) {
            if (auto *number = qobject_cast<controls::OrvNumber *>(box))
                number->setValue(5);
            else if (auto *line = qobject_cast<QLineEdit *>(box); line && line->text().isEmpty())
                line->setText("Nowy");
        }
        // The reports add up over the whole test, so the number is taken just before the save and
        // compared after it.
        const qsizetype reported = errors.reports().size();
        QTest::mouseClick(window->cmdZapisz, Qt::LeftButton);
        // The end of the message depends on the number of key boxes: "inną wartość" for one, "inne
        // wartości" for the two of month and year.
        EXPECT_EQ(script.texts().last(), QString::fromUtf8(c.told) + ": taki wpis już istnieje. Wpisz " +
                                             (c.typed.size() > 1 ? "inne wartości" : "inną wartość") +
                                             " i spróbuj ponownie.");
        EXPECT_EQ(errors.reports().size(), reported) << "a program-error box came up";
        EXPECT_EQ(count(rows), before);
        EXPECT_EQ(frame(*window), "Nowy wpis");
        EXPECT_EQ(window->keyBox->text(), c.typed.first());
        // The window's own focus widget is asked for, which is known even when the window is not
        // the active one.
        EXPECT_EQ(window->focusWidget(), window->keyBox);
        EXPECT_TRUE(window->cmdZapisz->isEnabled());
        // Drops the refused entry, so the window ends without pending changes.
        window->cmdAnuluj_Click();
    }
}

TEST_F(DictionaryWindows, FailuresAreReportedAndTheFrameKeepsItsState)
{
    auto window = units();
    // A key with an apostrophe is one like any other.
    window->cmdNowy_Click();
    text(*window, "txtNazwa")->setText("kilogramy");
    window->keyBox->setText("m'2");
    window->cmdZapisz_Click();
    // The list finds the new row by a key with an apostrophe, and the delete below reaches it by
    // the same key.
    EXPECT_EQ(window->lst->Value().toString(), "m'2");
    window->cmdUsun_Click();
    EXPECT_EQ(count("SELECT count(*) FROM swjed WHERE Indjed = ?", {"m'2"}), 0);

    // Rows another user deleted meanwhile.
    window->lst->setValue("szt");
    // Deleted past the window, which still lists "szt" and holds it in the frame, as when someone
    // else removes it. Save and delete must then both fail with a report.
    base().execute("DELETE FROM swjed WHERE Indjed = 'szt'");
    text(*window, "txtNazwa")->setText("sztuki");
    window->cmdZapisz_Click();
    // The report carries the window's caption and the name of the action, which tells the failed
    // save from the failed delete below.
    EXPECT_EQ(errors.procedures().last(), "Jednostki miary:Zapisz");
    EXPECT_TRUE(window->cmdZapisz->isEnabled());
    window->cmdUsun_Click();
    EXPECT_EQ(errors.procedures().last(), "Jednostki miary:Usun");
    // After the failed delete the list, the typed name and the pending change are as before, so
    // the user loses nothing.
    EXPECT_EQ(window->lst->Value().toString(), "szt");
    EXPECT_EQ(text(*window, "txtNazwa")->text(), "sztuki");
    EXPECT_TRUE(window->cmdZapisz->isEnabled());
    // Drops the change that can no longer be saved.
    pressEsc(*window);

    // A term that is not a whole number of days, and a negative one typed key by key: refused by the
    // box's name, with no program-error box.
    auto terms = open("sloSWDNI");
    terms->cmdNowy_Click();
    // Taken after the two failures provoked above, so that just the reports of the term window
    // count from here on.
    const qsizetype reported = errors.procedures().size();
    terms->keyBox->setText("7,5");
    text(*terms, "txtNazwa")->setText("tydzień");
    terms->cmdZapisz_Click();
    EXPECT_EQ(script.texts().last(), "W polu Dni płatności wpisano \"7,5\", co nie jest liczbą całkowitą. Wpisz liczbę "
                                     "całkowitą od 0 do 2 147 483 647.");
    EXPECT_EQ(frame(*terms), "Nowy wpis");
    terms->keyBox->clear();
    // One key event for each character, so that a filter in the box would get the chance to
    // swallow the minus. The box must show "-7" as typed and leave the objection to the save.
    for (const QChar ch : QStringLiteral("-7")) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(terms->keyBox, &key);
    }
    EXPECT_EQ(terms->keyBox->text(), "-7");
    terms->cmdZapisz_Click();
    // "-7" is a whole number, so the message speaks of the range and not of the kind of number, as
    // it does for "7,5".
    EXPECT_EQ(script.texts().last(), "W polu Dni płatności wpisano \"-7\": ta liczba jest za mała. Wpisz liczbę "
                                     "od 0 do 2 147 483 647.");
    EXPECT_EQ(errors.procedures().size(), reported);
    EXPECT_EQ(count("SELECT count(*) FROM swdni"), 0);
}

TEST_F(DictionaryWindows, ANewCounterRowIsFoundAgainByItsName)
{
    base().execute("INSERT INTO swgko (Nazwa) VALUES ('Hurt')");
    auto window = open("sloSWGKO");
    ASSERT_EQ(window->lst->Text(), "Hurt");
    window->cmdNowy_Click();
    // The same name as the row the list stands on, so moving to the new row by its name leaves the
    // list's text as it was. The frame must still leave the new entry, which its title and the
    // disabled save button show.
    text(*window, "txtNazwa")->setText("Hurt");
    window->cmdZapisz_Click();
    EXPECT_EQ(count("SELECT count(*) FROM swgko WHERE Nazwa = 'Hurt'"), 2);
    EXPECT_EQ(frame(*window), "Właściwości") << "the list already stood on a row of that name";
    EXPECT_FALSE(window->cmdZapisz->isEnabled());
    EXPECT_EQ(window->lst->Text(), "Hurt");
}

TEST_F(DictionaryWindows, RightsDecideWhatTheWindowsLetChange)
{
    // The two flags are the results expected of changesAllowed: any for a dictionary that "D" does
    // not lock, called with false, and locked for one that it does, called with true.
    struct Case {
        QString level;
        bool readOnly;
        bool any;    // a dictionary "D" leaves open
        bool locked; // one it locks
    };
    // With "EDW" the currencies can still be changed but the units cannot. "P+W" closes both
    // kinds, and so does a read-only connection even at the level "E+W".
    const Case cases[] = {
        {"E+W", false, true, true},
        {"EDW", false, true, false},
        {"P+W", false, false, false},
        {"E+W", true, false, false},
    };
    // The window, the marker list it shows, and whether "D" locks it.
    struct Window {
        // One window class appears several times because the lock depends on the list shown:
        // sloSWWKS is locked for "VJ", "JV" and "QV" but not for "J2".
        QString name;
        QString program;
        bool lockedByD;
    };
    const Window windows[] = {
        {"sloSWJED", {}, true},   {"sloSWWAL", {}, false},   {"sloSWDZA", {}, true},   {"sloSWGRB", {}, true},
        {"sloSWGPR", {}, true},   {"sloDBOKO", {}, false},   {"sloSWWKS", "VJ", true}, {"sloSWWKS", "JV", true},
        {"sloSWWKS", "QV", true}, {"sloSWWKS", "J2", false},
    };
    for (const Case &c : cases) {
        // Connection and level are both set before the windows of the case open.
        connect(c.readOnly);
        become(c.level);
        EXPECT_EQ(changesAllowed(false), c.any);
        EXPECT_EQ(changesAllowed(true), c.locked);
        for (const Window &w : windows) {
            SCOPED_TRACE((c.level + (c.readOnly ? " read-only " : " ") + w.name + " " + w.program).toStdString());
            // The expected right follows from the case and the window together: "EDW" with
            // sloSWWAL gives any, which is true, and with sloSWJED gives locked, which is false.
            const bool allowed = w.lockedByD ? c.locked : c.any;
            auto window = open(w.name);
            // Called by name through Qt's meta-object, because open() returns the common window
            // type. In the same thread the call runs at once, so the list has changed before the
            // next check.
            if (!w.program.isEmpty())
                QMetaObject::invokeMethod(window.get(), "UstawProgram", Q_ARG(QString, w.program), Q_ARG(QString, ""));
            EXPECT_EQ(window->cmdNowy->isEnabled(), allowed);
            // Calling the slot passes by the disabled button, so the slot itself has to check the
            // right and begin no entry.
            window->cmdNowy_Click();
            EXPECT_EQ(window->newEntry(), allowed);
            // Text set by code gets into a disabled box too; without the right even that must not
            // enable the save.
            text(*window, "txtNazwa")->setText("x");
            EXPECT_EQ(window->cmdZapisz->isEnabled(), allowed);
            if (allowed)
                pressEsc(*window); // drops the new entry
            // An allowed entry was dropped by Esc and a refused one never began, so closing asks
            // nothing. The check after the loops confirms it for all windows.
            window->close();
            EXPECT_FALSE(window->isVisible()) << "nothing to ask about";
        }
    }
    EXPECT_TRUE(script.asked().empty());
}

TEST_F(DictionaryWindows, ViewOnlyUsersReadButNeitherDeleteNorSave)
{
    base().execute("INSERT INTO swwal (Indwal, nazwa) VALUES ('EUR', 'Euro')");
    become("P+W");
    auto window = open("sloSWWAL");
    EXPECT_EQ(window->keyBox->text(), "EUR");
    EXPECT_FALSE(window->cmdUsun->isEnabled());
    // The button is disabled, yet the slot is called directly: it must refuse by itself, and the
    // count shows that the row is still there.
    window->cmdUsun_Click();
    EXPECT_EQ(count("SELECT count(*) FROM swwal"), 1);
}

TEST_F(DictionaryWindows, ACurrencyCodeIsUpperCasedWhenItsBoxIsLeft)
{
    auto window = open("sloSWWAL");
    window->cmdNowy_Click();
    window->keyBox->setText("usd");
    // The text changes when the focus leaves the box, not while it is typed or set.
    leave(window->keyBox);
    EXPECT_EQ(window->keyBox->text(), "USD");

    // An accelerator takes the focus first, so the code leaves its box before the save.
    QApplication::setActiveWindow(window.get());
    // The window is made active just above, since without that setFocus would not bring the box a
    // real focus to lose.
    window->keyBox->setText("eu");
    window->keyBox->setFocus();
    // Setting the text by code does not move the focus, so the key box still holds it when the
    // accelerator arrives.
    text(*window, "txtNazwa")->setText("Euro");
    QShortcutEvent accelerator(QKeySequence("Alt+Z"), 0);
    QApplication::sendEvent(window->cmdZapisz, &accelerator);
    // The upper-case code is stored, which shows that the box was left before the save read it. A
    // save in the other order would have written "eu".
    EXPECT_EQ(value("SELECT Indwal FROM swwal").toString(), "EU");
    EXPECT_EQ(window->lst->Text(), "EU\tEuro");
}

// A rate above 100 stays as typed and the save names the box; one within is saved.
TEST_F(DictionaryWindows, TheRateBoxTakesUpToAHundredAndNamesALargerOneAtTheSave)
{
    auto window = open("sloSWVAT");
    auto *rate = qobject_cast<controls::OrvNumber *>(window->box("txtWartosc"));
    // Stops the test here, because the pointer is used without a further check below.
    ASSERT_NE(rate, nullptr);
    window->cmdNowy_Click();
    window->keyBox->setText("X");
    text(*window, "txtNazwa")->setText("Stawka X");
    // 101 is just over the limit and has as many digits as 100, while 1000 has one more. Both must
    // stay fully visible, so the box may neither cut the text nor change it to 100.
    for (const char *typed : {"101", "1000"}) {
        rate->clear();
        QTest::keyClicks(rate, typed);
        EXPECT_EQ(rate->text(), QString(typed));
        window->cmdZapisz_Click();
        EXPECT_EQ(script.texts().last(), QString("W polu Wartość [%] wpisano \"%1\": ta liczba jest za duża. Wpisz "
                                                 "liczbę nie większą niż 100.")
                                             .arg(typed));
        EXPECT_EQ(frame(*window), "Nowy wpis");
    }
    rate->clear();
    // The comma is the decimal separator as typed, and the stored value is 22.5. The earlier
    // refusals left the key and the name in place, so a corrected rate is enough to save.
    QTest::keyClicks(rate, "22,5");
    window->cmdZapisz_Click();
    EXPECT_EQ(value("SELECT wartosc FROM swvat WHERE Indvat = 'X'").toDouble(), 22.5);
    EXPECT_EQ(count("SELECT count(*) FROM swvat WHERE wartosc > 100"), 0);
}

TEST_F(DictionaryWindows, ABoundListOfAnotherWindowShowsANewRowAtOnce)
{
    // The purchase register wizard's currency box, named as that window names it.
    QWidget wizard;
    wizard.setObjectName("kreRejzak");
    auto *currencies = new controls::OrvCombo(&wizard);
    currencies->setDatabase(base());
    currencies->setSql("SELECT indwal, indwal FROM swwal ORDER BY indwal");
    // Ties the combo to the currency table. After the Refresh below the test does not refresh it
    // again, so the row that appears later must come from the dictionary's save.
    currencies->setSlownik("swwal");
    currencies->Refresh();
    auto window = open("sloSWWAL");
    window->cmdNowy_Click();
    window->keyBox->setText("CHF");
    text(*window, "txtNazwa")->setText("Frank");
    window->cmdZapisz_Click();
    // Stops the test if the list is still empty, since the next line reads its first item.
    ASSERT_EQ(currencies->ListCount(), 1);
    EXPECT_EQ(currencies->itemText(0), "CHF");
    window->cmdUsun_Click();
    // A delete reaches the bound list in the same way as a save.
    EXPECT_EQ(currencies->ListCount(), 0);
}

TEST_F(DictionaryWindows, AnotherDatabaseShowsItsRowsAndDropsPendingChanges)
{
    auto window = units();
    text(*window, "txtNazwa")->setText("kilo");

    testing_support::TestDatabase other;
    // A new database may hold units of its own; emptied, it shows the one row inserted next and
    // nothing else.
    other.open().execute("DELETE FROM swjed");
    other.open().execute("INSERT INTO swjed (Indjed, Nazwa) VALUES ('l', 'litr')");
    other.close();
    // The old connection is closed first, then the program's connection is opened on the other
    // file, which the helper object has released by its close().
    connection::BaseDisconnect();
    ASSERT_TRUE(connection::BaseConnect(other.path(), {}, false, false));
    // Tells the open windows whose names begin with "slo" that the database has changed. The
    // dictionary then reads its list anew and, unlike a move in the list, drops "kilo" without a
    // question.
    shell::broadcast(shell::namePrefixes({"slo"}), [](shell::RegisterWindow &each) { each.BaseChange(); });

    EXPECT_TRUE(script.asked().empty());
    EXPECT_EQ(listTexts(*window), QStringList{"l\tlitr"});
    EXPECT_EQ(text(*window, "txtNazwa")->text(), "litr");
    EXPECT_FALSE(window->cmdZapisz->isEnabled());
    // Goes back to the first database to see that the dropped change was not written there either.
    connection::BaseDisconnect();
    connect();
    EXPECT_EQ(value("SELECT Nazwa FROM swjed WHERE Indjed = 'kg'").toString(), "kilogram");
}

TEST_F(DictionaryWindows, TheMenuReusesAnOpenWindowAndSlownikShowOpensAFreshOneModally)
{
    InstallCommands();
    base().execute("INSERT INTO swjed (Indjed, Nazwa) VALUES ('kg', 'kilogram')");
    shell::mdiMenu &main = mainWindow(0);
    ASSERT_TRUE(main.menuItem("mnuSloJednostki")->isEnabled());
    ASSERT_TRUE(shell::runCommand("mnuSloJednostki"));
    auto *window = qobject_cast<DictionaryWindow *>(shell::findWindow("sloSWJED"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->parentWidget(), &main);
    // This unsaved change marks the window: if the menu opened another one or loaded the row
    // again, the name would read "kilogram".
    text(*window, "txtNazwa")->setText("kilo");
    window->showMinimized();
    shell::runCommand("mnuSloJednostki");
    EXPECT_EQ(shell::findWindow("sloSWJED"), window);
    EXPECT_EQ(text(*window, "txtNazwa")->text(), "kilo") << "reused as it is";
    EXPECT_FALSE(window->isMinimized());

    // The modal opener closes the open one first (its question answered No) and shows a new one.
    script.answer(ui::Answer::No);
    bool wasModal = false;
    QString shown;
    // SlownikShow does not return until its modal window closes, so what is to happen inside it
    // must be queued beforehand. The timer fires in the modal event loop, notes what the window
    // shows and closes it, which lets the call return.
    QTimer::singleShot(0, [&] {
        auto *modal = qobject_cast<DictionaryWindow *>(QApplication::activeModalWidget());
        // Without a dictionary in front nothing is recorded, and the defaults make the
        // expectations after the call fail.
        if (!modal)
            return;
        wasModal = modal->isModal();
        shown = text(*modal, "txtNazwa")->text();
        modal->cmdZamknij_Click();
    });
    QPointer<QWidget> held;
    framework::SlownikShow(held, "sloSWJED", &main);
    EXPECT_TRUE(wasModal);
    // The name comes from the table: the answer No dropped "kilo" with the old window, and the new
    // one read the row for itself.
    EXPECT_EQ(shown, "kilogram");
    // Windows marked for later deletion go when their deferred delete event is handled. This
    // handles it now, so the search below does not find a window that is about to go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shell::findWindow("sloSWJED"), nullptr) << "both are gone";

    // Every item opens its window with its caption.
    struct Item {
        QString item, window, caption;
    };
    // These four items are missing from windowCases. Three of them open the same window class, and
    // the caption is what tells their lists apart.
    QList<Item> items{{"mnuSloOkresy", "sloDBOKO", "Okresy obliczeniowe"},
                      {"mnuSloWyrSprz", "sloSWWKS", "Wyróżniki księgowe sprzedaży"},
                      {"mnuSloWyrZak", "sloSWWKS", "Wyróżniki księgowe zakupów #1"},
                      {"mnuSloWyrZak2", "sloSWWKS", "Wyróżniki księgowe zakupów #2"}};
    // Adds the windows that have a menu item of their own; the sloSWWKS entry has none and is
    // covered by the items above.
    for (const WindowCase &c : windowCases())
        if (!c.menuItem.isEmpty())
            items.append({c.menuItem, c.name, c.caption});
    for (const Item &i : items) {
        ASSERT_TRUE(shell::runCommand(i.item)) << i.item.toStdString();
        QWidget *opened = shell::findWindow(i.window);
        ASSERT_NE(opened, nullptr) << i.window.toStdString();
        EXPECT_EQ(opened->windowTitle(), i.caption);
        EXPECT_TRUE(opened->isVisible());
        // Closed before the next item runs, so an item that shares its window with the one before
        // starts without it on the screen.
        opened->close();
    }
}
