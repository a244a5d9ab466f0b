#pragma once
// Scanning one page from a scanner of the desktop's scanning service (SANE) into an image, and
// writing a scanned image as a JPEG or a GIF file.
//
// Everything runs on the calling thread: the service is started for each call and stopped after it,
// so nothing of it stays loaded between scans. A test installs its own Scanner (setScanner) to play
// a device that fails, or points the service at its own configuration folder (SANE_CONFIG_DIR) to
// scan from the service's test device.
//
// Writing never replaces a file: a name that exists already is answered with Saved::Exists and the
// caller chooses another.
#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace scan {

struct Device {
    QString name; // what the service opens it by ("test:0", "net:host:backend:...")
    QString vendor;
    QString model;
    QString type; // "flatbed scanner", "virtual device"...

    // "vendor model (name)", for lists shown to the user.
    QString label() const;
};

// Device options set before the scan, in this order, by the names the service gives them
// ("resolution", "mode", "depth"...). An option the device lacks, has switched off or refuses is
// left as the device has it; a number outside the device's range is brought to the nearest value it
// takes.
using Options = std::vector<std::pair<QString, QVariant>>;

struct Acquisition {
    QImage image;  // null when nothing was scanned
    QString error; // why, in the scanning service's words
    bool ok() const { return !image.isNull(); }
};

class Scanner {
public:
    virtual ~Scanner() = default;

    // The devices the service finds (local and on the network).
    virtual QList<Device> devices();
    // One page from the device (empty: the first device found). Grey scans give a Grayscale8
    // image, colour scans an RGB888 one; deeper samples are brought to eight bits.
    virtual Acquisition acquire(const QString &device, const Options &options);
};

// The scanner in use: the real service unless a test set another.
Scanner &scanner();
// Installs a scanner (null: back to the real service).
void setScanner(std::unique_ptr<Scanner> replacement);

// The device chosen for this run of the program; empty until one is chosen (the first found then
// serves).
QString currentDevice();
void setCurrentDevice(const QString &device);

enum class Saved { Ok, Exists, Failed };

struct SaveResult {
    Saved status = Saved::Failed;
    QString error; // for Failed
};

// JPEG at the given quality (0 to 100).
SaveResult saveJpeg(const QImage &image, const QString &path, int quality = 70);
// GIF with a palette of at most 256 colours: a grey image keeps its 256 greys exactly, a colour
// image is reduced to the 256 colours that serve it best.
SaveResult saveGif(const QImage &image, const QString &path);

} // namespace scan
