#pragma once
// The error dialog "Błąd programu": the Polish explanation, the technical details on request, the
// e-mail report to the maker, the error log switch, and the way out of the program.
#include "shell/ErrorReport.h"

#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The report by e-mail: what the chosen mail mode sends.
struct ErrorMail {
    QString subject;
    QString body;
};

class dlgError : public QDialog {
    Q_OBJECT

public:
    explicit dlgError(QWidget *parent = nullptr);

    // Fills the dialog with an error reported by procedureName.
    void fill(const shell::ErrInfo &error, const QString &procedureName, const QString &detail = {});

    // Appends the error shown to "Error.log".
    void WriteErrorLog();

    // What "&Wyślij..." sends in the given mail mode ("Bez MAPI").
    ErrorMail mail(const QString &mode) const;
    // The "mailto:" link of a message: every text percent-encoded, so none of them can add headers
    // or recipients.
    static QUrl mailtoLink(const QString &address, const QString &subject, const QString &body);

    // "&Przerwij" ends the program at once through this function (a test puts its own in place).
    static void setProgramEnder(std::function<void()> ender);
    // "&Wyślij..." hands its link to this function (by default the desktop's mail client).
    static void setMailOpener(std::function<bool(const QUrl &)> opener);

    // True once the dialog has run its closing steps.
    bool closedAlready() const { return closed_; }

    QString errFunkcja;

    QPlainTextEdit *txtErrorPolski;
    QPushButton *cmdOK;
    QPushButton *cmdPrzerwij;
    QPushButton *cmdSzczegol;
    QLabel *labErrorNumber;
    QLineEdit *txtErrorNumber;
    QCheckBox *cbrejestr;
    QLabel *labErrorSource;
    QLineEdit *txtErrorSource;
    QPlainTextEdit *txtErrorOpis;
    QPushButton *cmdWyslij;

public slots:
    void done(int result) override;

private:
    void cmdPrzerwij_Click();
    void cmdSzczegol_Click();
    void cmdWyslij_Click();
    void centreOnScreen();

    bool closed_ = false;
};
