#pragma once
// Opening the payment dialogs for a document of a register, and the main window's "&Rozlicz".
#include <QDate>
#include <QString>

namespace payments {

// For the column "Zapłacono" or "Do zapłaty" only: "Zapłata za fakturę" for the document of the
// current sales register, modal over the main window. Every step that fails is passed over.
void ZaplataSpOkno(const QString &caption, const QString &kind, const QString &number);
// The same for purchases: "Rozliczenie zakupu" of the current purchase register's document.
void ZaplataZakOkno(const QString &caption, const QString &kind, const QString &number, const QDate &date);

// "&Rozlicz" and "Rozlicz...": the payment dialog of the current row of the active sales or purchase
// documents register; nothing on any other window.
void RozliczCommand();

} // namespace payments
