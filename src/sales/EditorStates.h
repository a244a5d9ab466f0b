#pragma once
// Which of the sales editor's controls are usable, shown, ticked or emptied, decided from plain
// facts about the document, the register and the program: the line grids and remarks by the kind
// chosen, the term boxes and "&Auto KP" by the payment form, the line dialog's buttons and
// "&Popraw" by a correction locked to the document it corrects, and the save with its companions
// by the user's rights and the services present. The editor only sets what they give.
#include <QString>

#include <optional>

namespace sales {

// What choosing a document kind does to the lines and the remarks.
struct KindChange {
    bool clearLines = false;        // the lines grid emptied
    bool clearLinesBefore = false;  // the grid of the lines before a correction emptied
    std::optional<QString> remarks; // the remarks written anew; none: left as they are
};
// A correction keeps its lines only while both grids pair row for row, and empty remarks get the
// prompt for its reason; any other kind has no lines before a correction.
KindChange kindChange(bool correction, int lineRows, int beforeRows, const QString &remarks);

struct PaymentFormState {
    // Days and term text usable; when not, both are emptied and the due date is the issue date.
    bool termEnabled = true;
    // "&Auto KP" usable and ticked alike; none: the box is left as it is.
    std::optional<bool> autoKP;
};
// noTerm and settles as the payment form says; cashBook: the cash program is present and the
// register names a cash box, without which "&Auto KP" is not the payment form's.
PaymentFormState paymentFormState(bool noTerm, bool settles, bool cashBook);

// The line dialog's buttons as a line is shown in it.
struct LineDialogButtons {
    bool newLine = true; // "&Nowa"
    bool product = true; // the product picker
    bool add = true;     // "&Dodaj"
};
// A correction locked to its document (linked) takes no new line and no other product; its lines
// before the correction take no change at all.
LineDialogButtons lineDialogButtons(bool correction, bool linked, bool beforeTab);
// "&Popraw" as a tab of lines is shown: off on the lines before a correction locked to its
// document, on over the other lines; none: left as it is.
std::optional<bool> lineEditable(bool beforeTab, bool linked);

// The save and its companions.
struct SaveState {
    bool save = true;         // "&Zapisz" (and so Ctrl+Enter)
    bool autoKPShown = false; // "&Auto KP"
    bool printShown = false;  // "&Drukuj"
};
// viewOnly: the user may only view the register, or the database is open read-only; cashWriter and
// printer: the payment and print services are installed.
SaveState saveState(bool viewOnly, bool cashBook, bool cashWriter, bool printer);

} // namespace sales
