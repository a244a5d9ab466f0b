#pragma once
// A desktop that opens nothing: it notes what the program handed to it and answers whether an
// application is registered as the test says.
#include "platform/os/Desktop.h"

#include <QStringList>
#include <QUrl>

class FakeDesktop : public os::Desktop {
public:
    os::Opener answer = os::Opener::Registered;
    QStringList asked;  // the files whose application was asked for
    QStringList opened; // the files and addresses handed over

    os::Opener opener(const QString &path) override
    {
        asked << path;
        return answer;
    }
    bool openFile(const QString &path) override
    {
        opened << path;
        return true;
    }
    bool openAddress(const QUrl &address) override
    {
        opened << address.toString(QUrl::FullyEncoded);
        return true;
    }
};

// Installs a fake desktop for its lifetime.
class DesktopGuard {
public:
    DesktopGuard()
    {
        auto fake = std::make_unique<FakeDesktop>();
        desktop = fake.get();
        os::setDesktop(std::move(fake));
    }
    ~DesktopGuard() { os::setDesktop(nullptr); }
    DesktopGuard(const DesktopGuard &) = delete;
    DesktopGuard &operator=(const DesktopGuard &) = delete;

    FakeDesktop *desktop;
};
