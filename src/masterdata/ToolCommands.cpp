/*
 * Opens the bulk tools and refreshes registers for other windows. The menu commands differ only in
 * the window type they give to one template, which checks the right to change data before it
 * builds anything.
 */
#include "masterdata/ToolCommands.h"

#include "connection/UserModal.h"
#include "dictionaries/ChangeRights.h"
#include "framework/RegisterWindowBase.h"
#include "framework/WindowManagement.h"
#include "masterdata/dlgImport.h"
#include "masterdata/kreCeny.h"
#include "masterdata/kreVAT.h"
#include "platform/ui/Ui.h"
#include "shell/mdiMenu.h"

namespace masterdata {

namespace {

template <typename Window>
void showTool()
{
    shell::mdiMenu *owner = shell::mdiMenu::instance();
    if (!dictionaries::changesAllowedOrTell(owner, false))
        return;
    ui::hourglass(true);
    // A local object: every opening starts with fresh state, and the window is gone once showModal
    // returns.
    Window window(owner);
    ui::hourglass(false);
    connection::showModal(window);
}

} // namespace

void KreatorCenPokaz()
{
    showTool<kreCeny>();
}

void KreatorVATPokaz()
{
    showTool<kreVAT>();
}

void ImportPokaz()
{
    showTool<dlgImport>();
}

void refreshOpenRegister(const QString &name, bool useFilter)
{
    QWidget *window = nullptr;
    if (!framework::FormIsLoaded(name, window))
        return;
    // A window of that name that is no register casts to null and is left alone.
    if (auto *register_ = qobject_cast<framework::RegisterWindowBase *>(window))
        register_->KarRefresh(useFilter);
}

} // namespace masterdata
