#pragma once
// One request to the user as the service sees it: what is recorded by a script and what the real
// dialogs are built from.
#include "platform/ui/Ui.h"

#include <QColor>
#include <QString>

#include <optional>

namespace ui {

enum class Kind { Message, Question, Input, OpenFile, SaveFile, Folder, Colour, Printer, PrinterSetup };

struct Request {
    Kind kind = Kind::Message;
    QString title; // as shown: the program's title when the caller gave none
    QString text;  // message, question or input prompt
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer defaultButton = Answer::Ok;
    QString defaultText;            // input box
    std::optional<QPoint> position; // input box
    FileChoice file;                // file choosers; the folder chooser's initial folder is file.folder
    QColor colour;                  // colour chooser's initial colour
    PrinterChoice printer;          // print chooser; the set-up dialog's caption is title

    // "question \"...\"" and the like, for reports of a script.
    QString describe() const;
};

// What the user gave back.
struct Reply {
    bool accepted = false;      // choosers and input box: false when cancelled
    Answer answer = Answer::Ok; // message and question
    QString text;               // input text, chosen path or folder
    QColor colour;
};

} // namespace ui
