#include "Support.h"

#include "platform/ui/Script.h"
#include "platform/ui/Ui.h"

#include <QPrinter>

#include <gtest/gtest.h>

using namespace ui;

namespace {

// A script whose problems are collected for the test to read, instead of failing it.
struct WatchedScript {
    // Declared before the script so that it is destroyed after it: a Script may still report
    // unused answers as it ends, and the handler writes them here.
    QStringList problems;
    // The handler holds this, so the object must stay where it was built.
    Script script{[this](const QString &problem) { problems << problem; }};
};

} // namespace

TEST(Script, RecordsQuestionsAsAskedWithTheProgramTitleForAMissingOne)
{
    Script script;
    script.answer(Answer::No).answer(Answer::Cancel).answer(Answer::Retry);

    // No title is passed here, so the record must show "Vendro", the program title set in
    // QtEnvironment.
    EXPECT_EQ(ask(nullptr, "Usunąć?", Buttons::YesNo, Icon::Question, Answer::No), Answer::No);
    EXPECT_EQ(ask(nullptr, "Zapisać zmiany?", Buttons::YesNoCancel, Icon::Question, Answer::Cancel, "Filtr"),
              Answer::Cancel);
    // No default named, or one the box does not offer: the first button.
    EXPECT_EQ(ask(nullptr, "Plik zajęty", Buttons::RetryCancel, Icon::Exclamation, Answer::Yes), Answer::Retry);

    const std::vector<Request> &asked = script.asked();
    // ASSERT rather than EXPECT, because the lines below index the vector and must not run if it
    // is shorter.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].kind, Kind::Question);
    EXPECT_EQ(asked[0].title, "Vendro");
    EXPECT_EQ(asked[0].icon, Icon::Question);
    EXPECT_EQ(asked[0].buttons, Buttons::YesNo);
    EXPECT_EQ(asked[0].defaultButton, Answer::No);
    EXPECT_EQ(asked[1].title, "Filtr");
    EXPECT_EQ(asked[1].defaultButton, Answer::Cancel);
    // The record holds the default in force, not the one passed: Yes went in, RetryCancel has no
    // such button, so Retry is recorded.
    EXPECT_EQ(asked[2].defaultButton, Answer::Retry);
    EXPECT_EQ(script.texts(), QStringList({"Usunąć?", "Zapisać zmiany?", "Plik zajęty"}));
}

TEST(Script, MessagesNeedNoScriptedAnswerAndAreRecorded)
{
    Script script;
    message(nullptr, "Wprowdź nazwę dokumentu i spróbuj ponownie.", Icon::Information);
    // A box with Ok alone has only one possible answer, so it is given without anything in the
    // queue.
    EXPECT_EQ(ask(nullptr, "Błąd", Buttons::Ok, Icon::Critical, std::nullopt, "Błąd nr 5"), Answer::Ok);

    ASSERT_EQ(script.asked().size(), 2u);
    EXPECT_EQ(script.asked()[0].kind, Kind::Message);
    EXPECT_EQ(script.asked()[0].icon, Icon::Information);
    EXPECT_EQ(script.asked()[0].title, "Vendro");
    EXPECT_EQ(script.asked()[1].title, "Błąd nr 5");
    EXPECT_EQ(script.pending(), 0);
}

TEST(Script, AnswersEveryKindOfRequestInOrder)
{
    Script script;
    QPrinter printer;
    // One entry for each of the eight requests below, in the same order. A cancel fits different
    // kinds of request, here an input box, a save chooser and a printer chooser, and a path
    // answers both file and folder choosers.
    script.text("Nowa baza")
        .cancel()
        .path("/dane/firma.mdb")
        .cancel()
        .path("/dane")
        .colour(Qt::red)
        .printer([](QPrinter &chosen) { chosen.setCopyCount(3); })
        .cancel();

    EXPECT_EQ(inputBox(nullptr, "Podaj nazwę bazy danych", "Zmiana nazwy bazy danych", "Firma", QPoint(100, 50)),
              std::optional<QString>("Nowa baza"));
    EXPECT_EQ(inputBox(nullptr, "Podaj", "", "x"), std::nullopt);
    // Filled by position, with the title first, the filter fourth and mustExist last. The strings
    // share a type, so reordering them in FileChoice would still compile but shift the values.
    const FileChoice open{"Wskaż bazę danych programu Vendro",   "/dane", "*.mdb",
                          "Baza danych MS Access (*.mdb)|*.mdb", "",      true};
    EXPECT_EQ(chooseOpenFile(nullptr, open), std::optional<QString>("/dane/firma.mdb"));
    EXPECT_EQ(chooseSaveFile(nullptr, FileChoice{}), std::nullopt);
    EXPECT_EQ(chooseFolder(nullptr, "Folder", "/start"), std::optional<QString>("/dane"));
    EXPECT_EQ(chooseColor(nullptr, Qt::blue), std::optional<QColor>(Qt::red));
    // The scripted function works on the caller's own printer, which is why the three copies show
    // on it afterwards. The 7 comes back as maxPage in the record.
    EXPECT_TRUE(choosePrinter(nullptr, printer, {"Drukuj", true, 1, 7}));
    EXPECT_EQ(printer.copyCount(), 3);
    EXPECT_FALSE(choosePrinter(nullptr, printer));

    const std::vector<Request> &asked = script.asked();
    ASSERT_EQ(asked.size(), 8u);
    EXPECT_EQ(asked[0].kind, Kind::Input);
    EXPECT_EQ(asked[0].text, "Podaj nazwę bazy danych");
    EXPECT_EQ(asked[0].title, "Zmiana nazwy bazy danych");
    EXPECT_EQ(asked[0].defaultText, "Firma");
    EXPECT_EQ(asked[0].position, QPoint(100, 50));
    EXPECT_EQ(asked[1].title, "Vendro");
    EXPECT_EQ(asked[2].kind, Kind::OpenFile);
    EXPECT_EQ(asked[2].title, "Wskaż bazę danych programu Vendro");
    EXPECT_EQ(asked[2].file.filter, "Baza danych MS Access (*.mdb)|*.mdb");
    EXPECT_TRUE(asked[2].file.mustExist);
    EXPECT_EQ(asked[3].kind, Kind::SaveFile);
    EXPECT_EQ(asked[4].kind, Kind::Folder);
    EXPECT_EQ(asked[4].file.folder, "/start");
    // The colour recorded is the blue the chooser was opened with, not the red it returned.
    EXPECT_EQ(asked[5].colour, QColor(Qt::blue));
    EXPECT_EQ(asked[6].printer.maxPage, 7);
    // Prompts and chooser titles are not among the texts, although the input prompt is kept in
    // asked[0].text.
    EXPECT_TRUE(script.texts().isEmpty());
}

TEST(Script, StandingRulesAnswerMatchingQuestionsBeforeTheQueue)
{
    Script script;
    script.always("Usunąć", Answer::Yes).always("Zapisać", Answer::Ok).answer(Answer::No);

    EXPECT_EQ(ask(nullptr, "Usunąć wiersz?", Buttons::YesNo), Answer::Yes);
    // The same rule answers a second time, and wins over the default No, without touching the
    // queued No.
    EXPECT_EQ(ask(nullptr, "Usunąć kolejny?", Buttons::YesNo, Icon::Question, Answer::No), Answer::Yes);
    // The rule's answer is no button of this box, so the queue answers.
    EXPECT_EQ(ask(nullptr, "Zapisać?", Buttons::YesNo), Answer::No);
}

TEST(Script, ProblemsAreReportedAndTheNeutralAnswerGiven)
{
    WatchedScript watched;
    Script &script = watched.script;

    // With nothing queued, the neutral answer is the named default. The question at "Pytanie?"
    // names none and gets Yes, its first button.
    EXPECT_EQ(ask(nullptr, "Bez odpowiedzi?", Buttons::YesNoCancel, Icon::Question, Answer::No), Answer::No);
    ASSERT_EQ(watched.problems.size(), 1);
    EXPECT_TRUE(watched.problems[0].contains("Bez odpowiedzi?"));

    // A text does not answer a question, and stays for the input box that follows.
    script.text("abc");
    EXPECT_EQ(ask(nullptr, "Pytanie?", Buttons::YesNo), Answer::Yes);
    EXPECT_EQ(inputBox(nullptr, "Podaj", "T"), std::optional<QString>("abc"));
    EXPECT_EQ(watched.problems.size(), 2);

    script.answer(Answer::Cancel);
    // The queued Cancel is no button of a YesNo box, so it counts as a problem and the default No
    // is returned.
    EXPECT_EQ(ask(nullptr, "Tak czy nie?", Buttons::YesNo, Icon::None, Answer::No), Answer::No);
    EXPECT_EQ(watched.problems.size(), 3);

    // For a chooser the neutral answer is the same empty result as a cancel.
    EXPECT_EQ(chooseOpenFile(nullptr, {}), std::nullopt);
    EXPECT_EQ(watched.problems.size(), 4);
}

TEST(Script, AnswersNeverAskedForAreReportedWhenTheScriptEnds)
{
    // Outlives the inner block, since the report under test is made while the script is being
    // destroyed.
    QStringList problems;
    {
        Script script([&](const QString &problem) { problems << problem; });
        script.answer(Answer::Yes).path("/x");
        EXPECT_EQ(ask(nullptr, "?", Buttons::YesNo), Answer::Yes);
    }
    // The question took the Yes, so only the path is left and a single report counts one answer.
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("1 scripted answer"));
}

TEST(Script, TheNewestScriptAnswersAndTheOlderOneTakesOverAgain)
{
    Script outer;
    outer.answer(Answer::No);
    {
        Script inner;
        inner.answer(Answer::Yes);
        EXPECT_EQ(Script::active(), &inner);
        EXPECT_EQ(ask(nullptr, "wewnątrz", Buttons::YesNo), Answer::Yes);
    }
    EXPECT_EQ(Script::active(), &outer);
    EXPECT_EQ(ask(nullptr, "na zewnątrz", Buttons::YesNo), Answer::No);
    // The question asked inside the block belongs to the inner script's record and must not appear
    // here.
    EXPECT_EQ(outer.texts(), QStringList({"na zewnątrz"}));
}
