// What the user types stays as typed. A word the save refuses costs no other box of the form
// anything, and the right value typed over it is what is stored, the rest of the row whole. The
// days of a payment term are the number typed: never one the list completes it to, nor one the due
// date gives back; a number beyond the field is refused at the save as it was typed.
#include "WalkFixture.h"

#include "platform/controls/ValueBoxes.h"
#include "platform/db/Recordset.h"
#include "registers/RegisterParameters.h"
#include "shell/PrgStan.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <sqlite3.h>

#include <functional>
#include <map>

namespace walk {
namespace {

// The text of every box of the form a user types into or reads, by its name.
std::map<QString, QString> formTexts(QWidget &window)
{
    std::map<QString, QString> texts;
    for (QLineEdit *line : window.findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(line->parentWidget()))
            texts[line->objectName()] = line->text();
    for (QComboBox *combo : window.findChildren<QComboBox *>())
        texts[combo->objectName()] = combo->currentText();
    for (QPlainTextEdit *text : window.findChildren<QPlainTextEdit *>())
        texts[text->objectName()] = text->toPlainText();
    return texts;
}

// The differences of two such pictures, but for the boxes named.
QStringList changedBoxes(const std::map<QString, QString> &before, const std::map<QString, QString> &after,
                         const QStringList &passedOver)
{
    QStringList changed;
    for (const auto &[name, text] : after)
        if (!passedOver.contains(name) && before.count(name) && before.at(name) != text)
            changed << name + ": \"" + before.at(name) + "\" -> \"" + text + "\"";
    return changed;
}

// The line a box takes typing in: its own, or its combo's.
QLineEdit *typingLine(QWidget &window, const QString &name)
{
    QWidget *box = window.findChild<QWidget *>(name);
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(box);
}

// The parameters of the current sales register, as the main window's command shows them.
void currentSalesRegister(QWidget &window)
{
    auto &dialog = static_cast<registers::RegisterParameters &>(window);
    dialog.setNumRejestr(shell::PrgStan().SpRejestr.Indrsp);
    dialog.RejestrChange();
}

class TypedValues : public WalkFixture {
protected:
    void SetUp() override
    {
        WalkFixture::SetUp();
        // The purchase register keeps payment terms, so its editor shows them.
        base().execute("UPDATE swrza SET Termin = True");
        addSalesDocument(value("SELECT Indrsp FROM swrsp").toInt(), "1/03/24", 3, 2024);
        base().execute("UPDATE fadok SET WartNetto = 400, WartVAT = 92, WartBrutto = 492, Zaplacono = 0");
        addPurchaseDocument(value("SELECT Indrza FROM swrza").toInt(), "1/2024", 3, 2024);
        // Terms whose days begin as the days typed do.
        base().execute("DELETE FROM swdni");
        base().execute("INSERT INTO swdni (Inddni, nazwa) VALUES (14, '14 dni')");
        base().execute("INSERT INTO swdni (Inddni, nazwa) VALUES (30, '30 dni')");
        base().execute("UPDATE zadok SET WartNetto = 400, WartVAT = 92, WartBrutto = 492, Zaplacono = 0");
    }

    QWidget *openShown(const char *id)
    {
        QWidget *window = WindowCatalogue::entry(id).open(*this);
        window->show();
        window->activateWindow();
        settle();
        return window;
    }

    // The user's typing over what the box holds, key by key, and Tab out of it.
    static void typeOver(QLineEdit *line, const QString &text)
    {
        line->setFocus(Qt::TabFocusReason);
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Tab);
    }

    static qint64 changes() { return sqlite3_total_changes64(base().handle()); }
};

TEST_F(TypedValues, ARefusedWordCostsNoOtherBoxAndTheRightValueIsStoredWithTheRowWhole)
{
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    const struct {
        const char *window;
        const char *box;
        const char *word;
        const char *right;
        const char *told; // the box's name in the refusal
        const char *stored;
        QString expected;
        std::function<void(QWidget &)> prepare = {};
    } cases[] = {
        {"SalesPayment", "txtZaplacono", "abc", "10", "Kwota zapłacona",
         "SELECT Format(Zaplacono, '0.00'), Format(Datazaplaty, 'dd.mm.yyyy') FROM fadok", "10,00|" + today},
        {"PurchaseSettlement", "txtZaplacono", "abc", "10", "Zapłacono",
         "SELECT Format(Zaplacono, '0.00'), Format(Datazaplaty, 'dd.mm.yyyy') FROM zadok", "10,00|" + today},
        {"SalesRegisterParameters", "cmbDni", "abc", "3", "Termin płatności w dniach",
         "SELECT Startdni, Nazwa, NumSzablon FROM swrsp", "3|Sprzedaż krajowa|Numer/Miesiąc/Rok[2]",
         currentSalesRegister},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        QWidget *window = openShown(c.window);
        if (c.prepare)
            c.prepare(*window);
        QLineEdit *line = typingLine(*window, QString::fromLatin1(c.box));
        ASSERT_NE(line, nullptr);
        const std::map<QString, QString> before = formTexts(*window);
        auto *save = window->findChild<QPushButton *>(QStringLiteral("cmdZapisz"));
        ASSERT_NE(save, nullptr);

        typeOver(line, QString::fromLatin1(c.word));
        const qint64 stored = changes();
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_TRUE(script.texts().last().startsWith(
            QStringLiteral("W polu %1 wpisano \"%2\"").arg(QString::fromUtf8(c.told), QString::fromLatin1(c.word))))
            << script.texts().last().toStdString();
        EXPECT_EQ(changes(), stored) << "something was stored";
        // The amount left to pay follows the amount paid; nothing else moves.
        const QStringList derived = {QString::fromLatin1(c.box), QStringLiteral("txtDoZaplaty")};
        EXPECT_EQ(changedBoxes(before, formTexts(*window), derived), QStringList());

        typeOver(line, QString::fromLatin1(c.right));
        EXPECT_EQ(changedBoxes(before, formTexts(*window), derived), QStringList());
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_FALSE(window->isVisible()) << script.texts().join(" | ").toStdString();
        db::Recordset row = base().openRecordset(QString::fromLatin1(c.stored), db::RecordsetType::Snapshot);
        QStringList fields;
        for (int field = 0; field < row.fieldCount(); ++field)
            fields << row.value(field).toString();
        row.close();
        EXPECT_EQ(fields.join('|'), c.expected);
        EXPECT_TRUE(errors.reports().empty());
        kept.clear();
        settle();
    }
}

TEST_F(TypedValues, TheDaysOfATermAreTheNumberTypedAndOneBeyondTheFieldIsRefusedAsTyped)
{
    const struct {
        const char *window;
        const char *told;      // the days box's name in the refusal
        QStringList followers; // boxes that follow the days (the due date)
        std::function<void(QWidget &)> prepare = {};
    } forms[] = {
        {"dokFADOK", "Dni", {"cmbTerplat"}},
        {"dokZADOK",
         "Dni",
         {"txtTerplat"},
         [](QWidget &window) {
             window.findChild<controls::OrvDate *>(QStringLiteral("txtDatawyst"))->setValue(QDate(2024, 3, 1));
         }},
        {"dokSWKON", "Termin", {}},
        {"SalesRegisterParameters", "Termin płatności w dniach", {}, currentSalesRegister},
    };
    const QString days = QStringLiteral("cmbDni");
    for (const auto &form : forms) {
        SCOPED_TRACE(form.window);
        QWidget *window = openShown(form.window);
        if (form.prepare)
            form.prepare(*window);
        auto *box = window->findChild<QComboBox *>(days) ? window->findChild<QComboBox *>(days)
                                                         : window->findChild<QComboBox *>(QStringLiteral("cmbTerDni"));
        ASSERT_NE(box, nullptr);
        // The list offers days that begin with what is typed.
        ASSERT_GE(box->findText(QStringLiteral("14")), 0);
        ASSERT_GE(box->findText(QStringLiteral("30")), 0);
        for (QWidget *part = box; part != window; part = part->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(part->parentWidget()))
                tabs->setCurrentWidget(part);
        const std::map<QString, QString> before = formTexts(*window);
        QStringList passedOver = form.followers;
        passedOver << box->objectName();
        for (const char *typed : {"1", "3", "99999"}) {
            SCOPED_TRACE(typed);
            typeOver(box->lineEdit(), QString::fromLatin1(typed));
            EXPECT_EQ(box->currentText(), QString::fromLatin1(typed));
            EXPECT_EQ(changedBoxes(before, formTexts(*window), passedOver), QStringList());
        }
        const qint64 stored = changes();
        auto *save = window->findChild<QPushButton *>(QStringLiteral("cmdZapisz"));
        ASSERT_NE(save, nullptr);
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_EQ(script.texts().last(),
                  QStringLiteral("W polu %1 wpisano \"99999\": ta liczba jest za duża. Wpisz liczbę od -32 768 do "
                                 "32 767.")
                      .arg(QString::fromUtf8(form.told)));
        EXPECT_EQ(changes(), stored) << "something was stored";
        EXPECT_EQ(box->currentText(), "99999");
        EXPECT_TRUE(errors.reports().empty());
        window->close();
        kept.clear();
        settle();
    }
}

} // namespace
} // namespace walk
