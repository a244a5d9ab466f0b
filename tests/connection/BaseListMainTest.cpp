// The database list in the main window: the start-up opening the remembered database, "&Otwórz..."
// and switching databases in the database box.
#include "BaseFixture.h"

#include "connection/DatabaseLinkImpl.h"

#include "shell/DatabaseLink.h"
#include "shell/Main.h"
#include "shell/mdiMenu.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <algorithm>
#include <ctime>
#include <vector>

using namespace connection;

namespace {

// Replaces the store file as a writer does (a new file renamed over it), so nothing parsed before is
// taken for it.
void replaceStore(const QByteArray &content)
{
    const QString path = reg::storeFilePath();
    QFile file(path + ".neu");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
    file.close();
    QFile::remove(path);
    ASSERT_TRUE(QFile::rename(path + ".neu", path));
}

// Years of saved filters and layouts: about `megabytes` MB of keys and values besides the settings.
QByteArray withHistory(const QByteArray &store, int megabytes)
{
    QJsonObject root = QJsonDocument::fromJson(store).object();
    QJsonArray sections;
    const QString condition = QStringLiteral("Nazwa kontrahenta LIKE 'Przedsiębiorstwo Handlowo-Usługowe %1*'");
    for (int section = 0; section < megabytes * 70; ++section) {
        QJsonArray values;
        for (int value = 0; value < 60; ++value)
            values.append(QJsonObject{{"name", QStringLiteral("Warunek %1").arg(value)},
                                      {"type", "REG_SZ"},
                                      {"data", condition.arg(section * 100 + value)}});
        sections.append(QJsonObject{{"name", QStringLiteral("Archiwum %1").arg(section)}, {"values", values}});
    }
    QJsonArray keys = root.value("keys").toArray();
    keys.append(QJsonObject{{"name", "Historia"}, {"keys", sections}});
    root.insert("keys", keys);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace

class BaseListMain : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        InstallDatabaseLink();
    }
    void TearDown() override
    {
        window.reset();
        QList<QPointer<QWidget>> left;
        for (QWidget *top : QApplication::topLevelWidgets())
            left.append(top);
        for (const QPointer<QWidget> &top : left)
            delete top.data();
        shell::setCommand("mnuBazaOtworz", {});
        shell::setCommand("mnuNarzKreator", {});
        shell::setDatabaseLink(nullptr);
        BaseFixture::TearDown();
    }
    shell::mdiMenu *start()
    {
        window.reset(shell::Main());
        return window.get();
    }
    shell::ValueCombo *box() const { return window->cmbBaza(); }
    // The user picks the item in the database box.
    void pick(int index)
    {
        box()->setCurrentIndex(index);
        emit box()->activated(index);
    }

    std::unique_ptr<shell::mdiMenu> window;
};

TEST_F(BaseListMain, TheFirstStartCreatesADatabaseAndOpensIt)
{
    shell::RegProgStringSave("Uzytkownik", "");
    const QString path = FirstUseDatabase();
    EXPECT_EQ(shell::RegProgStringRead("Uzytkownik", ""), "AD");
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(box()->currentText(), "Vendro");
    EXPECT_TRUE(BaseConnected());
    EXPECT_EQ(BaseCurrentPath(), path);
    EXPECT_TRUE(box()->isEnabled());
    EXPECT_EQ(currentUser().UserId, "AD");
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(BaseListMain, SettingsThatCannotBeReadStartAgainWithTheFirstDatabaseAndSaySo)
{
    shell::RegProgStringSave("Uzytkownik", "");
    const QString path = FirstUseDatabase();
    {
        QFile store(reg::storeFilePath());
        ASSERT_TRUE(store.open(QIODevice::WriteOnly | QIODevice::Truncate));
        store.write("{\"keys\": [{\"name\": ");
    }
    EXPECT_EQ(FirstUseDatabase(), path) << "listed again, as at a first start";
    ASSERT_NE(start(), nullptr);
    EXPECT_TRUE(BaseConnected());
    EXPECT_EQ(BaseCurrentPath(), path);
    EXPECT_EQ(currentUser().UserId, "AD");
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts().at(0).startsWith("Nie można odczytać pliku ustawień programu: "));
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(BaseListMain, StartUpWithALargeSettingsFileTakesAtMostTwiceTheTimeOfAnEmptyOne)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "instrumented, our code runs several times slower than Qt's parser: the times compare nothing";
#endif
    const QString path = reg::storeFilePath();
    shell::RegProgStringSave("Uzytkownik", "");
    const QString base = FirstUseDatabase();
    // The program's start as a new process makes it, nothing parsed before.
    auto timedStart = [&](const QByteArray &store) {
        if (store.isEmpty())
            QFile::remove(path);
        else
            replaceStore(store);
        BaseDisconnect();
        BaseList().clear();
        // Processor time of this thread (system time included, so reading the file counts): other
        // work on a busy machine does not weigh on either kind of start.
        const auto cpuMs = [] {
            timespec now{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
            return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
        };
        const qint64 begun = cpuMs();
        FirstUseDatabase();
        start();
        const qint64 elapsed = cpuMs() - begun;
        EXPECT_EQ(BaseCurrentPath(), base);
        window.reset();
        return elapsed;
    };
    // The quickest of each kind: a loaded machine only ever adds to a start's time (its caches and
    // pages taken by others), so the least disturbed start of each is the one to compare.
    auto quickest = [](const std::vector<qint64> &times) { return *std::min_element(times.begin(), times.end()); };
    // The settings of a used profile: everything a start reads is there.
    start();
    window.reset();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray large = withHistory(file.readAll(), 12);
    file.close();
    ASSERT_GT(large.size(), 12'000'000);

    // Taken in turns, so that a busy moment of the machine weighs on both alike.
    std::vector<qint64> emptyTimes;
    std::vector<qint64> usedTimes;
    for (int run = 0; run < 7; ++run) {
        emptyTimes.push_back(timedStart({}));
        usedTimes.push_back(timedStart(large));
    }
    const qint64 empty = quickest(emptyTimes);
    const qint64 used = quickest(usedTimes);
    EXPECT_LE(used, 2 * empty) << "empty " << empty << " ms, 12 MB " << used << " ms";
    QStringList kept;
    EXPECT_TRUE(reg::RegSubKeysList("Historia", kept)) << "the history is still there";
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(BaseListMain, TheStartUpOpensTheDatabaseUsedLast)
{
    registerEntry("Firma", database("Firma.mdb"));
    const QString hurtownia = database("Hurtownia.mdb");
    registerEntry("Hurtownia", hurtownia);
    reg::RegStringSave(shell::programKey(), "Baza", "Hurtownia");
    shell::RegProgStringSave("Zapisz przy wyjsciu", "1");
    start();
    EXPECT_EQ(box()->count(), 2);
    EXPECT_EQ(box()->currentText(), "Hurtownia");
    EXPECT_EQ(BaseCurrentPath(), hurtownia);
}

TEST_F(BaseListMain, OpeningFromTheMenuListsOpensAndShowsTheFile)
{
    ASSERT_NE(start(), nullptr);
    ASSERT_FALSE(BaseConnected());
    const QString first = database("Pierwsza.mdb");
    const QString second = database("Druga baza.mdb", "tajne");

    script.path(first).answer(ui::Answer::Yes);
    ASSERT_TRUE(shell::runCommand("mnuBazaOtworz"));
    EXPECT_EQ(box()->currentText(), "Pierwsza");
    EXPECT_EQ(BaseCurrentPath(), first);
    EXPECT_TRUE(box()->isEnabled());

    // A password-protected file: a wrong password brings the prompt back.
    script.path(second).text("zle").text("tajne").answer(ui::Answer::No);
    shell::runCommand("mnuBazaOtworz");
    EXPECT_EQ(box()->currentText(), "Druga baza");
    EXPECT_EQ(BaseCurrentPath(), second);
    EXPECT_EQ(BasePassword(), "tajne");

    // Back to the first in the box, and again to the second with the password it was opened with.
    pick(0);
    EXPECT_EQ(BaseCurrentPath(), first);
    pick(1);
    EXPECT_EQ(BaseCurrentPath(), second);
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(BaseListMain, ADatabaseThatCannotBeOpenedAnyMoreGivesWayToThePreviousOne)
{
    const QString firma = database("Firma.mdb");
    const QString hurtownia = database("Hurtownia.mdb");
    registerEntry("Firma", firma);
    registerEntry("Hurtownia", hurtownia);
    start();
    ASSERT_EQ(BaseCurrentPath(), hurtownia);
    ASSERT_TRUE(QFile::remove(firma));

    pick(0);
    EXPECT_EQ(errors.procedures(), QStringList{"BaseConnect"});
    EXPECT_EQ(box()->currentText(), "Hurtownia");
    EXPECT_TRUE(BaseConnected());
    EXPECT_EQ(BaseCurrentPath(), hurtownia);
}
