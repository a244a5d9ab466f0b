#pragma once
// The payments' part of the main menu, registered once at start-up: "&Rozlicz" (and the grid menu's
// "Rozlicz...") and the hidden "Wystaw KW do wszystkich dokumentów zakupu"; and the windows of this
// folder made by name.
#include <QString>
#include <QStringList>

class QWidget;

namespace payments {

void InstallCommands();

// A new window of that name ("dokFAZAP", "dokZAZAP") over the open database, not yet shown; null for
// a name no window of this folder has.
QWidget *makeWindow(const QString &windowName);
QStringList windowNames();

} // namespace payments
