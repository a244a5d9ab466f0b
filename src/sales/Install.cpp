#include "sales/Install.h"

#include "sales/dokFADOK.h"
#include "sales/dokFAPOZ.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

#include <QHash>

namespace sales {

namespace {

QHash<QString, DocumentPickerMaker> &documentPickers()
{
    static QHash<QString, DocumentPickerMaker> makers;
    return makers;
}

} // namespace

QWidget *makeWindow(const QString &windowName)
{
    if (windowName == QLatin1String("dokFADOK"))
        return new dokFADOK(shell::mdiMenu::instance());
    return nullptr;
}

QStringList windowNames()
{
    return {QStringLiteral("dokFADOK"), QStringLiteral("dokFAPOZ")};
}

dokFADOK *showNewDocument()
{
    auto *editor = new dokFADOK(shell::mdiMenu::instance());
    shell::setWindowTag(editor, QStringLiteral("Nowy"));
    editor->showNormal();
    return editor;
}

QWidget *lineDialogFor(dokFADOK &editor)
{
    if (dokFAPOZ *open = editor.lineDialog())
        return open;
    return new dokFAPOZ(&editor);
}

void setDocumentPicker(const QString &name, DocumentPickerMaker make)
{
    if (make)
        documentPickers().insert(name, std::move(make));
    else
        documentPickers().remove(name);
}

DocumentPickerMaker documentPicker(const QString &name)
{
    return documentPickers().value(name);
}

} // namespace sales
