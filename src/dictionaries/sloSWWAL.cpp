/*
 * Describes the currencies to the base window and adds an event filter on the key box, installed
 * before the first load, to adjust the typed code.
 */
#include "dictionaries/sloSWWAL.h"

#include <QEvent>
#include <QLineEdit>

namespace dictionaries {

sloSWWAL::sloSWWAL(QWidget *parent) : DictionaryWindow(dictionary(), parent)
{
    keyBox->installEventFilter(this);
    load();
}

DictionaryDescription sloSWWAL::dictionary()
{
    DictionaryDescription d;
    d.windowName = QStringLiteral("sloSWWAL");
    d.caption = QStringLiteral("Waluty");
    d.code = QStringLiteral("SWWAL");
    d.listSql = QStringLiteral("SELECT indwal, indwal & Chr(9) & nazwa FROM swwal ORDER BY indwal");
    d.keyKind = KeyKind::Text;
    d.keys = {
        {QStringLiteral("txtIndwal"), QStringLiteral("Indwal"), QStringLiteral("Symbol waluty"), BoxKind::Text, 3}};
    d.boxes = {
        {QStringLiteral("txtNazwa"), QStringLiteral("nazwa"), QStringLiteral("Nazwa waluty"), BoxKind::Text, 20}};
    d.lockedByD = false;
    return d;
}

bool sloSWWAL::eventFilter(QObject *watched, QEvent *event)
{
    // "eur" becomes "EUR" here; a code already in upper case is not set again, as setText would
    // move the cursor and clear the undo history.
    if (watched == keyBox && event->type() == QEvent::FocusOut) {
        const QString upper = keyBox->text().toUpper();
        if (upper != keyBox->text())
            keyBox->setText(upper);
    }
    // The event still goes on, as the line edit needs its own focus-out handling.
    return DictionaryWindow::eventFilter(watched, event);
}

} // namespace dictionaries
