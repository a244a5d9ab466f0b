/*
 * Creates the sales windows by name and keeps the table of picker makers. InstallCommands ties the
 * menu commands to showRegister, which hands makeWindow to the framework as the way to create a
 * register, and it fills the picker table. Until it has run, documentPicker finds only what
 * setDocumentPicker was given elsewhere.
 */
#include "sales/Install.h"

#include "connection/Connection.h"
#include "framework/WindowManagement.h"
#include "sales/HeaderRules.h"
#include "sales/dokFADOK.h"
#include "sales/dokFAPOZ.h"
#include "sales/karFADOK.h"
#include "sales/karFAPOZ.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"
#include "takeover/dajFADOK.h"
#include "takeover/dajZMDOK.h"
#include "takeover/dajMGDOK.h"
#include "takeover/dajTRDOK.h"

#include <QHash>

namespace sales {

namespace {

// The table is built on first use, so a maker can be registered at any time without depending on
// the order of static initialisation.
QHash<QString, DocumentPickerMaker> &documentPickers()
{
    static QHash<QString, DocumentPickerMaker> makers;
    return makers;
}

// The register is opened on the current database before it is handed out; no parent is given to it
// here.
template <typename Window>
QWidget *makeRegister()
{
    auto *window = new Window;
    window->open(connection::BaseCurrent());
    return window;
}

} // namespace

QWidget *makeWindow(const QString &windowName)
{
    if (windowName == QLatin1String("dokFADOK"))
        return new dokFADOK(shell::mdiMenu::instance());
    if (windowName == QLatin1String("karFADOK"))
        return makeRegister<karFADOK>();
    if (windowName == QLatin1String("karFAPOZ"))
        return makeRegister<karFAPOZ>();
    return nullptr;
}

// Includes "dokFAPOZ", for which makeWindow gives null, so a caller going through these names must
// expect that.
QStringList windowNames()
{
    return {QStringLiteral("karFADOK"), QStringLiteral("karFAPOZ"), QStringLiteral("dokFADOK"),
            QStringLiteral("dokFAPOZ")};
}

QWidget *showRegister(const QString &windowName)
{
    // The name is captured by copy, so the maker does not depend on the caller's string staying
    // alive.
    return framework::KarShow(windowName, [windowName] { return makeWindow(windowName); });
}

void InstallCommands()
{
    shell::setCommand(QStringLiteral("mnuKarDokum"), [] { showRegister(QStringLiteral("karFADOK")); });
    shell::setCommand(QStringLiteral("mnuKarPozycje"), [] { showRegister(QStringLiteral("karFAPOZ")); });
    setDocumentPicker(kPickerFaktura, [] { return takeover::dajFADOK::make(); });
    setDocumentPicker(kPickerZamowienie, [] { return takeover::dajZMDOK::make(); });
    setDocumentPicker(kPickerMagazyn, [] { return takeover::dajMGDOK::make(); });
    setDocumentPicker(kPickerZlecenie, [] { return takeover::dajTRDOK::make(); });
}

dokFADOK *showNewDocument()
{
    auto *editor = new dokFADOK(shell::mdiMenu::instance());
    // The tag is set before the window is shown, so whatever runs on showing can already read it.
    shell::setWindowTag(editor, QStringLiteral("Nowy"));
    editor->showNormal();
    return editor;
}

// An editor's existing dialog is reused; a new one is made only when it reports none.
QWidget *lineDialogFor(dokFADOK &editor)
{
    if (dokFAPOZ *open = editor.lineDialog())
        return open;
    return new dokFAPOZ(&editor);
}

// A second maker under the same name replaces the first, and an empty one removes the entry, so no
// empty maker is stored.
void setDocumentPicker(const QString &name, DocumentPickerMaker make)
{
    if (make)
        documentPickers().insert(name, std::move(make));
    else
        documentPickers().remove(name);
}

// An unknown name gives an empty function; test it before calling, since calling an empty
// std::function throws.
DocumentPickerMaker documentPicker(const QString &name)
{
    return documentPickers().value(name);
}

} // namespace sales
