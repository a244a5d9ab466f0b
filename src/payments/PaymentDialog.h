#pragma once
// What the two payment dialogs share: the form of labelled boxes, the amount boxes read as money,
// "OK" (also Ctrl+Enter anywhere) and "Anuluj", the settle box whose rule runs on every user change
// and again whenever a mouse press on it is released, the view-only rule of the register, the
// error report of a failed save and the refresh of the register window that shows the document.
#include "payments/PaymentRules.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QGridLayout;
class QPushButton;

namespace controls {
class OrvDate;
class OrvNumber;
}

namespace payments {

class PaymentDialog : public QDialog {
    Q_OBJECT
public:
    QCheckBox *cbZaplacono = nullptr; // named "cbZapłacono"
    QPushButton *cmdZapisz = nullptr;
    QPushButton *cmdAnuluj = nullptr;

    // The user may only view the register's documents: OK is disabled and saves nothing.
    bool viewOnly() const { return m_viewOnly; }

    // OK: a date box holding a text that is no date, or a money box one that is no amount, is named
    // to the user and gets the focus back, and nothing is saved; otherwise saves through save(); a failure is reported
    // as the caption and ":Zapisz" and the dialog stays open with its values; on success the register window is told
    // and the dialog closes.
    void cmdZapisz_Click();

protected:
    PaymentDialog(const QString &name, const QString &caption, const QString &settleCaption,
                  const QString &registerTable, qint32 registerKey, QWidget *parent);

    // A row of the form: the label and its control.
    void addRow(const QString &label, QWidget *control);
    // Closes the form with the settle box and the buttons.
    void finishLayout();
    // Makes a box read-only with the program's disabled look.
    static void readOnly(QWidget *control);

    // Saves the document; false when nothing was saved (the user was told why).
    virtual bool save() = 0;
    // After a save: tells the register window that shows the document (refreshRow).
    virtual void refreshRegister() = 0;
    // The settle box's rule for the state given.
    virtual void settleRule(bool ticked) = 0;

    // Calls KarRefreshRow("popraw", number, date) of the register window of that name when it is open.
    static void refreshRow(const QString &windowName, const QString &number, const QDate &date);

    // An amount box showing money as every window does ("1 770,00").
    controls::OrvNumber *moneyBox(const char *name);
    static Money moneyOf(const controls::OrvNumber *box);
    // A box holding a text that is no amount keeps it.
    static void setMoney(controls::OrvNumber *box, const Money &amount);
    static Day dayOf(const controls::OrvDate *box);
    // A box the user is typing in, or one holding a text that is no date, keeps its text while it
    // means the day given (a date half typed means none), so a rule run on every key cannot wipe
    // what is being typed, nor a rule of another box the slip that OK names.
    static void setDay(controls::OrvDate *box, const Day &day);
    // Today, by the program's clock.
    static QDate today();

private:
    // False (after telling the user) when a date box the user may type in holds no date.
    bool datesReadable();

    QGridLayout *m_form = nullptr;
    QHash<const QWidget *, QString> m_labels; // each control's label, as addRow placed it
    bool m_viewOnly = false;
};

} // namespace payments
