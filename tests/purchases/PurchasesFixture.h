#pragma once
// A fresh database as the program's connection with the main window open, the dictionaries a purchase
// document uses (kinds, VAT rates, payment forms and terms, currencies, periods, departments) and
// purchase registers made to order; the editor opened as the purchase documents register opens it.
#include "registers/RegistersFixture.h"

#include "platform/controls/ListControls.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/db/Recordset.h"
#include "purchases/Install.h"
#include "purchases/dokZADOK.h"
#include "shell/ValueCombo.h"
#include "shell/mdiMenu.h"

#include <QCoreApplication>
#include <QVariantMap>

class PurchasesFixture : public RegistersFixture {
protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        shell::RegPakietKeyCreate();
        shell::settings().NieZamykajNowy = "0";
        for (const char *code : {"PLN", "EUR"})
            addCurrency(code);
        rows("INSERT INTO swdza (Inddok, nazwa, DokVAT, Ksiega, RejVAT) VALUES (?, ?, ?, ?, ?)",
             {{"FZ", "Faktura zakupu", true, true, true}, {"RZ", "Rachunek zakupu", false, false, false}});
        rows("INSERT INTO swvat (Indvat, nazwa, wartosc) VALUES (?, ?, ?)",
             {{"8", "osiem", 8}, {"23", "dwadzieścia trzy", 23}, {"5", "pięć", 5}, {"0", "zero", 0}});
        rows("INSERT INTO swfpl (nazwa, AutoRozlicz, BezTerminu) VALUES (?, ?, ?)",
             {{"gotówka", true, false}, {"przelew", false, false}, {"kompensata", false, true}});
        gotowka = value("SELECT Indfpl FROM swfpl WHERE nazwa = 'gotówka'").toInt();
        przelew = value("SELECT Indfpl FROM swfpl WHERE nazwa = 'przelew'").toInt();
        kompensata = value("SELECT Indfpl FROM swfpl WHERE nazwa = 'kompensata'").toInt();
        rows("INSERT INTO swdni (Inddni, nazwa) VALUES (?, ?)", {{0, "od razu"}, {14, "14 dni"}, {30, "30 dni"}});
        for (int month = 1; month <= 12; ++month)
            addPeriod(month, 2024);
        // As after a register without a currency of its own was saved.
        base().setFieldRequired("swrza", "Indwal", false);
        mainWindow(0);
    }
    void TearDown() override
    {
        delete purchases::dokZADOK::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        purchases::dokZADOK::setSaver({});
        RegistersFixture::TearDown();
    }

    // A purchase register: kind "V" in PLN, numbered "Numer/Miesiąc/Rok[4]" monthly and automatically,
    // typed number allowed; `settings` overrides or adds columns of swrza.
    static qint32 addRegister(const QString &name, const QVariantMap &settings = {})
    {
        QVariantMap columns{
            {"Nazwa", name},   {"Rodzaj", "V"},     {"Dokumenty", "FZ;RZ;"}, {"Indwal", "PLN"},
            {"NumAuto", true}, {"NumEdycja", true}, {"NumMiesieczna", true}, {"NumSzablon", "Numer/Miesiąc/Rok[4]"}};
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            columns.insert(it.key(), it.value());
        insert("swrza", columns);
        return value("SELECT Indrza FROM swrza WHERE Nazwa = ?", {name}).toInt();
    }
    // The statement run once for each row of values.
    static void rows(const QString &sql, const QList<QVariantList> &values)
    {
        for (const QVariantList &row : values)
            base().execute(sql, row);
    }
    static void insert(const QString &table, const QVariantMap &columns)
    {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << "?";
        base().execute(
            QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.keys().join(", "), marks.join(", ")),
            columns.values());
    }
    // A stored document of the register dated `date`; `more` adds columns of zadok.
    static void addDocument(qint32 reg, const QString &number, const QDate &date, const QVariantMap &more = {})
    {
        QVariantMap columns{{"Indrza", reg},  {"Numer", number},         {"Data", date},
                            {"Inddok", "FZ"}, {"Miesiac", date.month()}, {"Rok", date.year()}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            columns.insert(it.key(), it.value());
        insert("zadok", columns);
    }
    static void addAmount(qint32 reg, const QString &number, const QString &rate, double net, double vat, double gross,
                          const QString &notes = {})
    {
        base().execute("INSERT INTO zapoz (Indrza, Numer, Indvat, WartNetto, WartVAT, WartBrutto, Uwagi) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {reg, number, rate, net, vat, gross, notes.isEmpty() ? QVariant() : QVariant(notes)});
    }

    // Makes the register current as the main window's box does.
    void choose(qint32 reg)
    {
        // Editors closed before are gone, as they are once the program's event loop runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::RejestryComboOdczyt();
        {
            const QSignalBlocker quiet(window->cmbZakRejestr());
            window->cmbZakRejestr()->setValue(reg);
        }
        shell::ZakRejestrZmiana();
    }
    purchases::dokZADOK *openNew(qint32 reg)
    {
        choose(reg);
        return purchases::openNewDocument(nullptr);
    }
    purchases::dokZADOK *openStored(qint32 reg, const QString &number)
    {
        choose(reg);
        db::Recordset row = base().openRecordset("SELECT * FROM zadok WHERE Indrza = ? AND Numer = ?",
                                                 db::RecordsetType::Dynaset, {reg, number});
        return purchases::openStoredDocument(nullptr, row);
    }
    // The editor's saves counted and answered `stored`.
    void saveAnswers(bool stored)
    {
        purchases::dokZADOK::setSaver([this, stored](purchases::dokZADOK &editor, const purchases::FieldChecks &) {
            ++saves;
            if (stored)
                editor.DokZmieniony = false; // as a save does
            return stored;
        });
    }
    static QStringList items(const QComboBox *box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

    qint32 gotowka = 0;
    qint32 przelew = 0;
    qint32 kompensata = 0;
    int saves = 0;
};
