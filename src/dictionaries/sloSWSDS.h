#pragma once
// The sales document footers ("swsds"): a name and a formatted text kept as RTF, shown read-only
// in the frame and edited in the "Szablon" editor (the picture button beside it, or a double-click
// on the text). An accepted editor text replaces the shown one and marks the frame changed; until
// then the footer's RTF goes back to the table exactly as it was read, so renaming a footer keeps
// whatever the box does not show, and a stored text the box could read only in part is kept whole.
//
// Footers belong to the sales documents: changing, saving, creating and deleting one all take the
// right to change the current sales register, whose access list overrides the rights level for it
// (none current: nobody may); "D" locks them too.
#include "dictionaries/DictionaryWindow.h"

class QPushButton;

namespace dictionaries {

class RichTextBox;

class sloSWSDS : public DictionaryWindow {
    Q_OBJECT
public:
    explicit sloSWSDS(QWidget *parent = nullptr);
    static DictionaryDescription dictionary();

    // Edits the footer's text in the editor; an accepted text replaces it.
    void cmdEdytTresc_Click();

    RichTextBox *txtTresc = nullptr;
    QPushButton *cmdEdytTresc = nullptr;

protected:
    bool mayChange() const override;
};

} // namespace dictionaries
