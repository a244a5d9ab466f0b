#pragma once
// Which of the purchase editor's controls are usable, ticked or filled, decided from plain facts:
// the e-mail notice by the department the document is handed to, an approval by the stamp stored
// with it, the currency a document starts with or was stored in, and whether a save closes the
// editor. The editor only sets what they give.
#include "purchases/EditorData.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

namespace purchases {

// "Powiadom odbiorcę (E-Mail)".
struct MailState {
    bool enabled = false;
    std::optional<bool> checked; // none: the tick is left as it is
    bool changed = false;        // a department chosen is a change of the document
};
// No department (Null): nothing to notify, the tick stays. A department whose address holds "@"
// is notified, ticked for a new document only; any other cannot be.
MailState mailState(const QVariant &department, const QHash<qint32, QString> &emails, bool newDocument);

// An approval as a stored document brings it back.
struct StampState {
    bool ticked = false; // the stamp is there (an empty one leaves the box as it is)
    bool locked = false; // only an administrator may take a stamp back
};
StampState stampState(const QString &stamp, bool admin);

// The currency a new document takes from the register's start values: only where the register lets
// documents choose and names one; none: the register's own stays.
std::optional<QVariant> startCurrency(bool walutaDowolna, const std::optional<RegisterStart> &start);
// A document stored without a currency is in złoty.
QVariant storedCurrency(const QVariant &indwal);

// A save closes the editor unless the setting keeps it open for the next new document; a document
// opened for correction ("Popraw") always closes.
bool closesAfterSave(const QString &nieZamykajNowy, const QString &tag);

} // namespace purchases
