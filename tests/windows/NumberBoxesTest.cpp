// A money or quantity box holding a word, a lone comma or a number too large for an amount: the
// window's OK, "Dodaj" or "Zapisz" refuses it by the box's name, gives the box the keyboard back and
// stores nothing. The rates grid of a purchase document refuses such a cell as it is left.
#include "WalkFixture.h"

#include "framework/NumberBoxes.h"
#include "platform/controls/OrvGrid.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/db/Recordset.h"
#include "platform/registry/Registry.h"
#include "purchases/RateGrid.h"
#include "purchases/dokZADOK.h"
#include "sales/dokFADOK.h"
#include "sales/dokFAPOZ.h"

#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <sqlite3.h>

#include <cmath>
#include <map>

namespace walk {
namespace {

// The typed texts, and what the message says of the text the box shows.
const struct {
    const char *typed;
    const char *fault;
} kTexts[] = {
    {"Przelew", ", co nie jest liczbą. Wpisz liczbę albo pozostaw pole puste."},
    {",", ", co nie jest liczbą. Wpisz liczbę albo pozostaw pole puste."},
    {"123456789012345678",
     ": ta liczba jest za duża. Wpisz liczbę od -99 999 999 999 999,99 do 99 999 999 999 999,99."},
};

QString refusal(const QString &name, const QString &shown, const char *fault)
{
    return QStringLiteral("W polu %1 wpisano \"%2\"%3").arg(name, shown.trimmed(), QString::fromUtf8(fault));
}

class NumberBoxes : public WalkFixture {
protected:
    void SetUp() override
    {
        WalkFixture::SetUp();
        base().execute("UPDATE swrza SET StawkiVAT = True");
        base().execute("INSERT INTO swgpr (Nazwa) VALUES ('Towary')");
        base().execute(
            "INSERT INTO swpro (Symbol, Nazwa, Indgpr, Indjed, Indvat, Cenanet) VALUES ('KLE', 'Klej', ?, 'szt.', '23', 10)",
            {value("SELECT Indgpr FROM swgpr")});
        addSalesDocument(value("SELECT Indrsp FROM swrsp").toInt(), "1/03/24", 3, 2024);
        base().execute("UPDATE fadok SET WartNetto = 400, WartVAT = 92, WartBrutto = 492, Zaplacono = 0");
        addPurchaseDocument(value("SELECT Indrza FROM swrza").toInt(), "1/2024", 3, 2024);
        base().execute("UPDATE zadok SET WartNetto = 400, WartVAT = 92, WartBrutto = 492, Zaplacono = 0");
    }

    // What the windows could store: the documents' amounts and the products.
    static QStringList stored()
    {
        QStringList rows;
        for (const char *sql : {"SELECT Numer, Zaplacono, Datazaplaty FROM fadok", "SELECT Count(*) FROM fapoz",
                                "SELECT Numer, Zaplacono, Datazaplaty FROM zadok", "SELECT Count(*) FROM zapoz",
                                "SELECT Count(*) FROM swpro"}) {
            db::Recordset read = base().openRecordset(QString::fromLatin1(sql), db::RecordsetType::Snapshot);
            for (; !read.eof(); read.moveNext())
                for (int field = 0; field < read.fieldCount(); ++field)
                    rows << read.value(field).toString();
            read.close();
        }
        return rows;
    }

    // The user's typing over what the box holds.
    static void typeOver(QLineEdit *box, const QString &text)
    {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

TEST_F(NumberBoxes, AMoneyOrQuantityBoxThatHoldsNoAmountIsRefusedByItsNameAndNothingStored)
{
    const struct {
        const char *window; // the catalogue's entry
        const char *box;
        const char *name; // as its label says it
        const char *button;
    } cases[] = {
        {"SalesPayment", "txtZaplacono", "Kwota zapłacona", "cmdZapisz"},
        {"SalesPayment", "txtDoZaplaty", "Pozostało do zapłaty", "cmdZapisz"},
        {"PurchaseSettlement", "txtZaplacono", "Zapłacono", "cmdZapisz"},
        {"PurchaseSettlement", "txtDoZaplaty", "Pozostało do zapłaty", "cmdZapisz"},
        {"dokFAPOZ", "txtIlosc", "Ilość", "cmdDodaj"},
        {"dokFAPOZ", "txtCenanet", "Cena sp.netto", "cmdDodaj"},
        {"dokSWPRO", "txtCenaspnet", "Cena sprzed.netto", "cmdZapisz"},
        {"dokSWPRO", "txtCenazak", "Cena zakupu netto", "cmdZapisz"},
    };
    const QStringList before = stored();
    for (const auto &c : cases) {
        for (const auto &text : kTexts) {
            SCOPED_TRACE(std::string(c.window) + " " + c.box + " " + text.typed);
            QWidget *window = WindowCatalogue::entry(c.window).open(*this);
            window->show();
            settle();
            auto *box = window->findChild<controls::OrvNumber *>(QString::fromLatin1(c.box));
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isEnabled());
            // The line dialog adds a line once it has a product.
            if (auto *line = qobject_cast<sales::dokFAPOZ *>(window)) {
                db::Recordset product = base().openRecordset("SELECT * FROM swpro", db::RecordsetType::Snapshot);
                line->WpiszSWPRO(product);
                product.close();
            }
            typeOver(box, QString::fromUtf8(text.typed));
            const qsizetype told = script.texts().size();
            QTest::mouseClick(window->findChild<QPushButton *>(QString::fromLatin1(c.button)), Qt::LeftButton);
            ASSERT_EQ(script.texts().size(), told + 1) << script.texts().join(" | ").toStdString();
            EXPECT_EQ(script.texts().last(), refusal(QString::fromUtf8(c.name), box->text(), text.fault));
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(box->selectedText(), box->text());
            if (auto *line = qobject_cast<sales::dokFAPOZ *>(window)) {
                EXPECT_TRUE(line->DokParent->lines(sales::LineSet::Document).empty());
            }
            EXPECT_EQ(stored(), before);
            window->close();
            kept.clear();
            settle();
        }
    }
}

// A cell of the rates grid left with such a text keeps what it held and is named by its column and
// rate; the document's amounts stay as they were.
TEST_F(NumberBoxes, ARatesCellThatHoldsNoAmountIsRefusedByItsColumnAndRate)
{
    auto *editor = static_cast<purchases::dokZADOK *>(WindowCatalogue::entry("dokZADOK").open(*this));
    editor->show();
    settle();
    controls::OrvGrid *grid = editor->gridPoz;
    ASSERT_GE(grid->Rows(), 2);
    for (const auto &text : kTexts) {
        SCOPED_TRACE(text.typed);
        grid->setFocus(Qt::TabFocusReason);
        grid->setEditPosition(1, purchases::col::Netto);
        grid->editItem(grid->item(0, purchases::col::Netto - 1));
        auto *cell = grid->findChild<QLineEdit *>();
        ASSERT_NE(cell, nullptr);
        QTest::keyClicks(cell, QString::fromUtf8(text.typed));
        QTest::keyClick(cell, Qt::Key_Tab);
        const qsizetype told = script.texts().size();
        ASSERT_TRUE(QTest::qWaitFor([&] { return script.texts().size() > told; }));
        EXPECT_EQ(script.texts().last(), refusal("Wartość netto (St.VAT 23)", text.typed, text.fault));
        EXPECT_EQ(grid->CellText(1, purchases::col::Netto), "");
        EXPECT_EQ(editor->rates().front().net, std::nullopt);
        EXPECT_EQ(editor->txtRazNetto->text(), "");
    }
}

} // namespace
} // namespace walk

namespace walk {
namespace {

// The buttons that store what a window shows, as the windows name them.
const char *const kSaveButtons[] = {"cmdZapisz", "cmdOK", "cmdOk", "cmbOk", "cmdDodaj", "cmdDalej", "cmdImport"};

// Every tab on the way to the box shows the page that holds it.
void revealTabs(QWidget *box, QWidget *window)
{
    for (QWidget *part = box; part && part != window; part = part->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(part))
            for (int index = 0; index < tabs->count(); ++index)
                if (tabs->widget(index)->isAncestorOf(box))
                    tabs->setCurrentIndex(index);
}

QPushButton *saveButton(QWidget &window)
{
    for (const char *name : kSaveButtons)
        for (QPushButton *button : window.findChildren<QPushButton *>(QString::fromLatin1(name)))
            if (button->window() == &window && button->isVisibleTo(&window) && button->isEnabled())
                return button;
    return nullptr;
}

// A word, a lone comma, and the first whole number above the box's bounds.
QStringList faultyTexts(const controls::OrvNumber &box)
{
    const QString beyond = box.maximum() >= controls::kLargestAmount
                               ? QStringLiteral("123456789012345678")
                               : QString::number(std::floor(box.maximum()) + 1, 'f', 0);
    return {QStringLiteral("Przelew"), QStringLiteral(","), beyond};
}

// What every other box of the form shows, by its name, the box typed into left out.
std::map<QString, QString> formTexts(QWidget &window, const QWidget *typed)
{
    std::map<QString, QString> texts;
    for (QLineEdit *line : window.findChildren<QLineEdit *>())
        if (line != typed && !qobject_cast<QComboBox *>(line->parentWidget()) &&
            !line->parentWidget()->inherits("QAbstractSpinBox"))
            texts[line->objectName()] += line->text();
    for (QComboBox *combo : window.findChildren<QComboBox *>())
        if (combo->lineEdit() != typed)
            texts[combo->objectName()] += combo->currentText();
    for (QPlainTextEdit *text : window.findChildren<QPlainTextEdit *>())
        texts[text->objectName()] += text->toPlainText();
    return texts;
}

QStringList changedTexts(const std::map<QString, QString> &before, const std::map<QString, QString> &after)
{
    QStringList changed;
    for (const auto &[name, text] : after)
        if (before.count(name) && before.at(name) != text)
            changed << name + ": \"" + before.at(name) + "\" -> \"" + text + "\"";
    return changed;
}

class NumberBoxWalk : public NumberBoxes, public ::testing::WithParamInterface<const Entry *> {
protected:
    // What a save could have stored: the rows the connection changed, and the settings.
    static QByteArray storedState()
    {
        QFile settings(QDir(reg::storeFolder()).filePath(QStringLiteral("registry.json")));
        const QByteArray registry = settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray();
        return QByteArray::number(sqlite3_total_changes64(base().handle())) + "|" + registry;
    }

    // Every box of the window's present state, each faulty text typed and saved in turn.
    void tryBoxes(QWidget &window, const QString &state)
    {
        for (controls::OrvNumber *box : window.findChildren<controls::OrvNumber *>()) {
            revealTabs(box, &window);
            settle();
            if (!box->isVisibleTo(&window) || !box->isEnabled() || box->isReadOnly() || tried.contains(box))
                continue;
            tried << box;
            const QString name = framework::boxName(box);
            for (const QString &text : faultyTexts(*box)) {
                SCOPED_TRACE((state + " " + box->objectName() + " \"" + name + "\" " + text).toStdString());
                EXPECT_FALSE(name.isEmpty()) << "the box has no name to be told by";
                const QString before = box->text();
                box->setFocus(Qt::TabFocusReason);
                box->selectAll();
                QTest::keyClicks(box, text);
                const QString shown = box->text(); // as much as the box's length takes
                // A window that stores nothing in this state (a line without its product) has no
                // save to refuse it: the state that has one is walked on its own.
                QPushButton *save = saveButton(window);
                if (!save) {
                    box->setText(before);
                    break;
                }
                const QByteArray stored = storedState();
                const qsizetype told = script.texts().size();
                const std::size_t reported = errors.reports().size();
                const std::map<QString, QString> others = formTexts(window, box);
                QTest::mouseClick(save, Qt::LeftButton);
                settle();
                EXPECT_EQ(changedTexts(others, formTexts(window, box)), QStringList())
                    << "the refusal changed other boxes";
                ASSERT_GT(script.texts().size(), told) << "nothing was told";
                EXPECT_TRUE(script.texts().last().startsWith("W polu " + name + " wpisano \"" + shown + "\""))
                    << script.texts().last().toStdString();
                EXPECT_EQ(errors.reports().size(), reported) << "a program-error box came up";
                EXPECT_EQ(storedState(), stored) << "something was stored";
                EXPECT_TRUE(window.isVisible());
                box->setText(before);
            }
        }
    }

    QList<QObject *> tried;
};

TEST_P(NumberBoxWalk, EveryNumberBoxRefusesWhatIsNoNumberOrBeyondItsFieldByItsName)
{
    Entry entry = *GetParam();
    QWidget *shown = entry.open(*this);
    ASSERT_NE(shown, nullptr);
    shown->show();
    settle();
    tryBoxes(*shown, QStringLiteral("as opened"));
    for (std::size_t step = 0; step < entry.tour.size() && !HasFatalFailure(); ++step) {
        entry.tour[step](*shown);
        settle();
        tryBoxes(*shown, "after step " + QString::number(step + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, NumberBoxWalk, ::testing::ValuesIn(WalkFixture::catalogue()),
                         [](const ::testing::TestParamInfo<const Entry *> &param) { return param.param->id; });

} // namespace
} // namespace walk
