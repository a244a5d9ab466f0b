#pragma once
// strukton's own window: creating a new database (path and an optional
// database password) and bringing an existing one up to date.
#include <QWidget>

class QLineEdit;
class QLabel;

class frmStrukton : public QWidget {
    Q_OBJECT

public:
    explicit frmStrukton(QWidget *parent = nullptr);

    // Plain procedures behind the buttons; they return the text shown.
    static QString createNew(const QString &path, const QString &password, const QString &repeated);
    static QString upgradeExisting(const QString &path, const QString &password);

private:
    void chooseNewPath();
    void chooseExistingPath();

    QLineEdit *txtPlik;
    QLineEdit *txtHaslo;
    QLineEdit *txtHaslo2;
    QLabel *labWynik;
};
