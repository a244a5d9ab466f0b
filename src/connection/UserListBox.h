#pragma once
// A list of users as the login and users windows show it: one row per user,
// his symbol (with the administrator's mark) and his name in two columns; each
// row keeps the user's symbol as its key and the entry's whole text.
#include "connection/Users.h"

#include <QTreeWidget>

namespace connection {

class UserListBox : public QTreeWidget {
    Q_OBJECT
public:
    explicit UserListBox(const QString &name, QWidget *parent = nullptr);

    // Replaces the rows; the key chosen before stays chosen when it is still listed.
    void setEntries(const QList<UserEntry> &entries);
    QList<UserEntry> entries() const;
    // The chosen row's key and whole text; empty when none is chosen.
    QString key() const;
    QString entryText() const;
    // Chooses the row of that key (none when it is not listed).
    void setKey(const QString &key);

signals:
    // The chosen row changed (by the user or by setKey / setEntries).
    void keyChanged();
    // A row was double-clicked or Enter pressed on it.
    void entryActivated();
};

} // namespace connection
