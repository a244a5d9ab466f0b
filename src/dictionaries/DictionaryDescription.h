#pragma once
// What sets one dictionary apart from the others: its window, table and list, how its rows are
// keyed, and the boxes of its property frame. The dictionary window and the row functions are
// driven by it, so each dictionary is a description and the few departures of its own.
#include <QList>
#include <QString>

#include <optional>

namespace dictionaries {

// How a row's key comes about: typed by the user as text, typed as whole numbers of 0 or more,
// or given by the database (a counter shown in a locked box).
enum class KeyKind { Text, Number, Counter };

// Text boxes hold text (an empty box is Null), number boxes a number or Null, check boxes true or
// false (never Null), combos the key of their chosen entry (Null for none or the null entry). A
// rich-text box shows an RTF text read-only and holds it as given (an empty one is Null); it takes
// no typing, so its window changes it through an editor of its own.
enum class BoxKind { Text, Number, Check, Combo, RichText };

struct PropertyBox {
    QString name;  // "txtNazwa", "cbWymksp"
    QString field; // the table's field it shows and writes
    QString label; // the label above it, or a check box's caption
    BoxKind kind = BoxKind::Text;
    int maxLength = 0;                            // text and number boxes; 0: the box's own limit
    std::optional<double> minimum = std::nullopt; // number boxes
    std::optional<double> maximum = std::nullopt;
    QString mask = {};      // number boxes' display mask; empty: "General Number"
    QString source = {};    // combos: an SQL text or a fixed list ("LIST key;text|key;text")
    QString nullEntry = {}; // combos: the entry that stands for none ("(brak)"); empty: no such entry
    QString slownik = {};   // combos: the dictionary they list, refreshed when it changes
    bool sameRow = false;   // placed beside the box before it rather than below
    QString heading = {};   // a label over the row the box starts
};

struct DictionaryDescription {
    QString windowName; // "sloSWJED"
    QString caption;    // "Jednostki miary"
    QString code;       // the table's name in upper case, "SWJED": the table, and the dictionary name
                        // of the record check and of the lists bound to it elsewhere
    QString listSql;    // first column the key, second the text shown
    KeyKind keyKind = KeyKind::Text;
    QList<PropertyBox> keys;  // the key boxes and key fields: one, or the parts of a key typed in
                              // several boxes (a period's month and year)
    QList<PropertyBox> boxes; // the property boxes in the order their fields are written; the first
                              // is the name box, by whose text a new counter-keyed row is found again
    // The level's "D" locks the dictionary inside its window, as it disables its menu item.
    bool lockedByD = true;
    // "&Usuń" stands left of "&Nowy".
    bool deleteFirst = false;
    // A read that finds a row enables the property boxes (a window whose list is chosen at run
    // time may have left them disabled with an empty list).
    bool readEnablesBoxes = false;
};

} // namespace dictionaries
