/*
 * Prepares a database in which products can be saved and gives tests the means to drive the
 * product editor without a real keyboard. SetUp adds the rows that products refer to and keeps the
 * generated keys in members, which tests pass on to addProduct. The insert helpers return the
 * highest key in the table, so they rely on new rows getting the largest one. The input helpers
 * send Qt events straight to a widget, so real window focus plays no part.
 */
#pragma once
// The master-data fixture with what products need: product groups, units, VAT rates, a discount
// group and classifications, products added as a test needs them, and the user's typing into the
// editor's boxes.
#include "MasterdataFixture.h"

#include "masterdata/Install.h"
#include "platform/controls/ValueBoxes.h"
#include "shell/WindowProtocol.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

#include <utility>

class ProductFixture : public MasterdataFixture {
protected:
    void SetUp() override
    {
        // Must run first: it opens the database and the main window that the lines below rely on.
        MasterdataFixture::SetUp();
        masterdata::InstallCommands();
        towary = addProductGroup(QStringLiteral("Towary"));
        uslugi = addProductGroup(QStringLiteral("Usługi"));
        // "szt" and the rate "23" below are the defaults of addProduct, so they have to exist
        // before a product is added.
        for (const char *unit : {"szt", "kg"})
            base().execute(QStringLiteral("INSERT INTO swjed (Indjed, Nazwa) VALUES (?, ?)"),
                           {QString::fromLatin1(unit), QString::fromLatin1(unit)});
        // "zw" is a key of letters whose percentage is 0.
        for (const auto &[rate, percent] : {std::pair{"23", 23}, std::pair{"8", 8}, std::pair{"zw", 0}})
            base().execute(QStringLiteral("INSERT INTO swvat (Indvat, nazwa, wartosc) VALUES (?, ?, ?)"),
                           {QString::fromLatin1(rate), QString::fromLatin1(rate), percent});
        base().execute(
            QStringLiteral("INSERT INTO swgrb (nazwa, rabat1, rabat2, rabat3) VALUES ('Hurtowa', 5, 10, 15)"));
        hurtowa = value(QStringLiteral("SELECT Max(Indgrb) FROM swgrb")).toInt();
        for (const char *code : {"PKWiU", "CN"})
            base().execute(QStringLiteral("INSERT INTO swksp (Indksp, Nazwa) VALUES (?, ?)"),
                           {QString::fromLatin1(code), QString::fromLatin1(code)});
    }
    void TearDown() override
    {
        // Pickers and cards are windows of their own: they go with the test.
        for (const char *name : {"dajSWPRO", "dajSWKLA", "dokSWPRO", "dokSWKLA"})
            while (QWidget *open = shell::findWindow(QString::fromLatin1(name)))
                delete open;
        MasterdataFixture::TearDown();
    }

    static qint32 addProductGroup(const QString &name)
    {
        base().execute(QStringLiteral("INSERT INTO swgpr (Nazwa) VALUES (?)"), {name});
        return value(QStringLiteral("SELECT Max(Indgpr) FROM swgpr")).toInt();
    }
    // A product of the group, "szt" and "23" unless the columns given say otherwise.
    static qint32 addProduct(const QString &name, qint32 group, const QVariantMap &more = {})
    {
        QVariantMap row{{QStringLiteral("Nazwa"), name},
                        {QStringLiteral("Indgpr"), group},
                        {QStringLiteral("Indjed"), QStringLiteral("szt")},
                        {QStringLiteral("Indvat"), QStringLiteral("23")}};
        // Values in more replace the defaults under the same key: with Indvat "8" the row still
        // has four columns, and so four marks.
        row.insert(more);
        QStringList marks;
        for (int i = 0; i < row.size(); ++i)
            marks << QStringLiteral("?");
        // keys() and values() of a QMap both follow the key order, so each value meets its own
        // column.
        base().execute(QStringLiteral("INSERT INTO swpro (%1) VALUES (%2)")
                           .arg(row.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       row.values());
        return value(QStringLiteral("SELECT Max(Indpro) FROM swpro")).toInt();
    }
    static qint32 addSymbol(const QString &classification, const QString &symbol, const QString &name)
    {
        base().execute(QStringLiteral("INSERT INTO swkla (Indksp, Symksp, nazwa) VALUES (?, ?, ?)"),
                       {classification, symbol, name});
        return value(QStringLiteral("SELECT Max(lp) FROM swkla")).toInt();
    }
    static QVariant column(qint32 product, const QString &name)
    {
        // A placeholder can stand only for a value, so the column name goes into the SQL text
        // itself and must be a plain column name.
        return value(QStringLiteral("SELECT %1 FROM swpro WHERE Indpro = ?").arg(name), {product});
    }

    // The user's typing: the box's text edited between a key's press and its release in it.
    static void type(QLineEdit *box, const QString &text)
    {
        // Shift enters no character, so the box sees a press and a release while the text comes
        // from setText alone.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        box->setText(text);
        // setText does not emit textEdited, so code listening for the user's edits would miss the
        // change without this.
        emit box->textEdited(text);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
        QApplication::sendEvent(box, &release);
    }
    static void focus(QWidget *box, bool in)
    {
        QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut);
        QApplication::sendEvent(box, &event);
    }
    // The box entered, typed into and left.
    static void enter(QLineEdit *box, const QString &text)
    {
        // The order matters to code that follows focus: entered, then typed into, then left.
        focus(box, true);
        type(box, text);
        focus(box, false);
    }
    static void activate(QWidget *window, const QKeySequence &keys)
    {
        // Emits the signal directly, whatever the window's focus or the shortcut's enabled state.
        // With no matching shortcut nothing happens, and the test gets no sign of it.
        for (QShortcut *shortcut : window->findChildren<QShortcut *>())
            if (shortcut->key() == keys)
                emit shortcut->activated();
    }
    // An empty value also reads as 0, so check Value() itself where empty and zero must be told
    // apart.
    static double number(const controls::OrvNumber *box) { return box->Value().toDouble(); }

    qint32 towary = 0;
    qint32 uslugi = 0;
    qint32 hurtowa = 0;
};
