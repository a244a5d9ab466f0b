/*
 * Goes through the open windows for combos and lists that carry a given dictionary name and
 * refills them, one control type after another, then gives activation back to the window that had
 * it.
 */
#include "dictionaries/DictionaryRefresh.h"

#include "platform/controls/ListControls.h"
#include "platform/controls/OrvListCheck.h"
#include "shell/ErrorReport.h"
#include "shell/WindowProtocol.h"

#include <QApplication>
#include <QPointer>

namespace dictionaries {

namespace {

bool sameName(const QString &a, const QString &b)
{
    // An empty name matches nothing, so lists bound to no dictionary are left alone.
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

template <typename List>
void refreshEach(QWidget *window, const QString &name)
{
    for (List *list : window->findChildren<List *>())
        if (sameName(list->Slownik(), name))
            list->Refresh();
}

} // namespace

void ComboRefreshBySlownik(const QString &name)
{
    // QPointer turns null if the window is destroyed during the refills, so the last step cannot
    // touch a dead widget.
    const QPointer<QWidget> active = QApplication::activeWindow();
    for (QWidget *window : shell::openWindows()) {
        try {
            refreshEach<controls::OrvCombo>(window, name);
            refreshEach<controls::OrvList>(window, name);
            refreshEach<controls::OrvListCheck>(window, name);
        } catch (...) {
            shell::ErrorReport(QStringLiteral("ComboRefreshBySlownik"));
        }
    }
    if (active)
        active->activateWindow();
}

} // namespace dictionaries
