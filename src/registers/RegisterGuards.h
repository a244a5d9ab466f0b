#pragma once
// Guards that stop a command while no register is current, and the small hooks and openers other
// windows call by name.
#include "platform/controls/ListBinding.h"

#include <QString>
#include <QVariant>

namespace registers {

// True while a sales (purchase) register is current. Otherwise the user is offered the register
// wizard, and the command that asked does not go on in either case.
bool SpRejestrJest();
bool ZakRejestrJest();

// The choices of the setting "Okno start" (the window opened after start-up).
void OknoStartLista(controls::ListBinding *combo);
// Refreshes the sales balance and the yearly charts, when open, after a document was saved or deleted.
void BilansOdswiez();
void BilansOdswiezZak();

// Hooks without effect of their own, kept for the windows that call them.
void SlownikZmiana(const QString &dictionary);
void KontaktyZmiana();
bool ReplikaZapisz(const QVariant &, const QVariant &, const QVariant &, const QVariant &, const QVariant &);

} // namespace registers
