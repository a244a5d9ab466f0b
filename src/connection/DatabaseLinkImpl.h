#pragma once
// The connection subsystem as the shell sees it: the database list, connecting, the parameters and
// the current user, behind shell::DatabaseLink.
#include "shell/DatabaseLink.h"

namespace connection {

class DatabaseLinkImpl : public shell::DatabaseLink {
public:
    bool connected() const override;
    db::Database current() const override;
    QString currentPath() const override;
    bool readList(shell::mdiMenu &window, const QStringList &keys) override;
    shell::BaseEntry entry(int index) const override;
    bool connect(const QString &path, const QString &password, bool readOnly, bool exclusive) override;
    void disconnect() override;
    void setUser(const QString &user) override;
    QString parameter(const QString &name, const QString &defaultText) override;
    bool programPresent(const QString &code) override;
    QString userId() const override;
    QString userLevel() const override;
    bool viewOnly() const override;
};

// Installs the link and the main window's commands that belong to the database list: "&Otwórz..."
// (mnuBazaOtworz) and "&Strukton..." (mnuNarzKreator). Called once before the start-up.
void InstallDatabaseLink();

} // namespace connection
