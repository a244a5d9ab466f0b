#pragma once
// Header only: waiting, as the program does, for a list to learn its length. The list's keys come
// through the event loop; the wait is for that, not for a time.
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace testing_support {

inline void waitForLength(const db::Recordset &list)
{
    while (list.isOpen() && list.lengthPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace testing_support
