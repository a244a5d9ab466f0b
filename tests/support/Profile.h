#pragma once
// Header only, for test programs linking the shell: a profile of the test's own in a temporary
// folder, so nothing the windows read or write reaches the user's settings, and readable test names
// for Qt texts.
#include "support/QtPrint.h"
#include "platform/registry/Registry.h"
#include "shell/Settings.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <ostream>

namespace testing_support {

// The settings file, the program's folder and the user's data folder inside the profile; the
// program's settings record starts afresh.
inline void useProfile(const QTemporaryDir &profile)
{
    reg::setStoreFolder(profile.filePath("registry"));
    QDir(profile.path()).mkpath("program");
    shell::setProgramFolder(profile.filePath("program"));
    shell::setUserDataFolder(profile.filePath("user"));
    shell::settings() = shell::Settings{};
}

// Back to the program's own settings file, folders and a fresh settings record.
inline void leaveProfile()
{
    reg::setStoreFolder(QString());
    shell::setProgramFolder(QString());
    shell::setUserDataFolder(QString());
    shell::settings() = shell::Settings{};
}

} // namespace testing_support
