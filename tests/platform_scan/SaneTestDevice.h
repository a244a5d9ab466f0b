#pragma once
// Points the scanning service of this test program at a configuration of its own: only the
// service's test backend, with two test devices, so a real scan runs without hardware. The
// service reads its configuration folder once per process, so this is done before the first scan
// and kept for the program's life.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace testing_support {

inline void useSaneTestDevices()
{
    static QTemporaryDir folder;
    static const bool written = [] {
        const auto write = [](const QString &name, const QByteArray &text) {
            QFile file(folder.filePath(name));
            return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
        };
        const bool ok = folder.isValid() && write(QStringLiteral("dll.conf"), "test\n") &&
                        write(QStringLiteral("test.conf"), "number_of_devices 2\nmode Gray\ndepth 8\nresolution 50.0\n"
                                                           "test-picture \"Solid black\"\nbr_x 80.0\nbr_y 100.0\n");
        qputenv("SANE_CONFIG_DIR", folder.path().toLocal8Bit());
        return ok;
    }();
    (void)written;
}

} // namespace testing_support
