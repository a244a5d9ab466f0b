#include "purchases/Install.h"

#include "platform/controls/Placement.h"
#include "platform/controls/ValueBoxes.h"
#include "purchases/EditorLayout.h"
#include "purchases/dokZADOK.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

namespace purchases {

namespace {

void showEditor(dokZADOK *editor)
{
    controls::centreOver(editor, shell::mdiMenu::instance());
    editor->showNormal();
    editor->raise();
    editor->activateWindow();
}

dokZADOK *opened(QWidget *opener, const QString &tag)
{
    dokZADOK *editor = dokZADOK::load();
    editor->KarParent = opener;
    shell::setWindowTag(editor, tag);
    return editor;
}

} // namespace

QWidget *makeWindow(const QString &windowName)
{
    if (windowName == QLatin1String("dokZADOK"))
        return new dokZADOK;
    return nullptr;
}

QStringList windowNames()
{
    return {QStringLiteral("dokZADOK")};
}

dokZADOK *openNewDocument(QWidget *opener)
{
    dokZADOK *editor = opened(opener, QStringLiteral("Nowy"));
    editor->txtData->setToday();
    editor->setWindowTitle(captionFor(shell::PrgStan().ZakRejestr.rodzaj, false));
    editor->UstawNumer();
    showEditor(editor);
    return editor;
}

dokZADOK *openStoredDocument(QWidget *opener, db::Recordset &zadok)
{
    dokZADOK *editor = opened(opener, QStringLiteral("Popraw"));
    showEditor(editor);
    editor->PoprawZADOK(zadok);
    return editor;
}

} // namespace purchases
