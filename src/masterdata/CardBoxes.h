#pragma once
// The boxes the master-data cards are built of, each named by its control name, announced by its
// label and counted by the change marks, and the keys every card shares.
#include <QString>

#include <functional>

class QDialog;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace controls {
class OrvClick;
class OrvCombo;
class OrvNumber;
}

namespace masterdata {

// The length of the cards' long texts (names, notes).
inline constexpr int LongText = 255;

// A one-line box taking at most maxLength characters (0: no limit).
QLineEdit *lineBox(const char *name, int maxLength);
// A box of several lines with a vertical scroll bar, cut to maxLength characters (0: no limit).
QPlainTextEdit *notesBox(const char *name, int maxLength = LongText);
controls::OrvClick *clickBox(const char *name, const QString &buttonText);
controls::OrvCombo *listBox(const char *name, const QString &sql, const QString &slownik);
controls::OrvNumber *numberBox(const char *name);

// A label named after its box ("labNazwa" for "txtNazwa"), announcing it.
QLabel *labelFor(const QString &text, QWidget *box);
void addRow(QFormLayout *form, const QString &text, QWidget *box);

// The text of a one-line, multi-line or button box; "" for another kind.
QString textOf(const QWidget *box);
void setTextOf(QWidget *box, const QString &text);

// Ctrl+Enter anywhere in the card saves as its button does, while the button is enabled.
void saveOnCtrlEnter(QDialog *card, const std::function<bool()> &enabled, const std::function<void()> &save);

} // namespace masterdata
