/*
 * Holds the scanner in use and the chosen device name in function-local statics, created on first
 * use. scanner() makes a real Scanner when none is installed, and setScanner destroys the previous
 * one, so references from scanner() must not be kept across it.
 */
#include "platform/scan/Scanner.h"

namespace scan {

namespace {

std::unique_ptr<Scanner> &installed()
{
    static std::unique_ptr<Scanner> current;
    return current;
}

QString &chosenDevice()
{
    static QString device;
    return device;
}

} // namespace

QString Device::label() const
{
    const QString title = QStringList{vendor, model}.join(QLatin1Char(' ')).trimmed();
    return title.isEmpty() ? name : title + QStringLiteral(" (") + name + QLatin1Char(')');
}

Scanner &scanner()
{
    std::unique_ptr<Scanner> &current = installed();
    if (!current)
        current = std::make_unique<Scanner>();
    return *current;
}

void setScanner(std::unique_ptr<Scanner> replacement)
{
    installed() = std::move(replacement);
}

QString currentDevice()
{
    return chosenDevice();
}

void setCurrentDevice(const QString &device)
{
    chosenDevice() = device;
}

} // namespace scan
