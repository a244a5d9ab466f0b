// The real scanner: the desktop's scanning service through its C interface.
#include "platform/scan/Scanner.h"

#include <sane/sane.h>

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace scan {

namespace {

// A page larger than this is a device gone wrong, not a document.
constexpr qsizetype MaxImageBytes = qsizetype(1) << 30;
// Upper bound for one sane_read call. The service may hand over fewer bytes at a time, so the loop
// in readFrame counts on the length it reports and not on this size.
constexpr int ReadChunk = 64 * 1024;

QString statusText(SANE_Status status)
{
    return QString::fromLocal8Bit(sane_strstatus(status));
}

// The service is started for one call and stopped with it.
class Session {
public:
    // acquire declares its Session before its OpenDevice, and destructors run in reverse order, so
    // the device is closed before sane_exit ends the service it belongs to.
    Session() : status_(sane_init(nullptr, nullptr)) {}
    ~Session()
    {
        if (ok())
            sane_exit();
    }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    bool ok() const { return status_ == SANE_STATUS_GOOD; }
    SANE_Status status() const { return status_; }

private:
    SANE_Status status_;
};

class OpenDevice {
public:
    // The temporary QByteArray lives until sane_open has returned, which is long enough for the
    // name pointer passed to it.
    explicit OpenDevice(const QString &name) : status_(sane_open(name.toLocal8Bit().constData(), &handle_)) {}
    ~OpenDevice()
    {
        if (ok()) {
            // sane_cancel ends a scan that is finished or broken off halfway, so the early returns
            // in acquire need no clean-up of their own before the handle is closed.
            sane_cancel(handle_);
            sane_close(handle_);
        }
    }
    OpenDevice(const OpenDevice &) = delete;
    OpenDevice &operator=(const OpenDevice &) = delete;

    bool ok() const { return status_ == SANE_STATUS_GOOD; }
    SANE_Status status() const { return status_; }
    SANE_Handle handle() const { return handle_; }

private:
    // Must stay declared before status_: members are initialised in this order, and the
    // initialiser of status_ calls sane_open, which writes the handle. The other way round, the
    // nullptr here would overwrite it.
    SANE_Handle handle_ = nullptr;
    SANE_Status status_;
};

QList<Device> listDevices()
{
    QList<Device> found;
    const SANE_Device **list = nullptr;
    // SANE_FALSE for "local only" asks for network devices as well. A failed search gives an empty
    // list, the same as finding nothing.
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return found;
    for (const SANE_Device **device = list; *device; ++device) {
        const auto text = [](SANE_String_Const s) { return s ? QString::fromLocal8Bit(s) : QString(); };
        // The strings belong to the service and last no longer than its session, so they are
        // converted into QStrings that the caller can keep after sane_exit.
        found.append({text((*device)->name), text((*device)->vendor), text((*device)->model), text((*device)->type)});
    }
    return found;
}

// ---- Options ---------------------------------------------------------------------------------

int findOption(SANE_Handle handle, const QString &name)
{
    const QByteArray wanted = name.toLatin1();
    // Option 0 holds the number of options, so the search starts at 1 and ends at the first index
    // without a descriptor. Entries may have no name, hence the null check before comparing.
    for (int index = 1;; ++index) {
        const SANE_Option_Descriptor *option = sane_get_option_descriptor(handle, index);
        if (!option)
            return -1;
        if (option->name && wanted == option->name)
            return index;
    }
}

// Clamps first, then snaps to the grid that starts at range.min. With 50 to 1200 in steps of 100,
// 333 is 2.83 steps from 50, rounds to 3 and gives 350. For 1200 the rounding goes up to 1250,
// which the last min brings back to 1200. A quant of 0 means there is no grid.
SANE_Word nearestInRange(const SANE_Range &range, SANE_Word value)
{
    value = std::clamp(value, range.min, range.max);
    if (range.quant > 0) {
        const double steps = std::round(double(value - range.min) / range.quant);
        value = std::min(range.max, SANE_Word(range.min + steps * range.quant));
    }
    return value;
}

// list[0] is the count and the values follow it. In {3, 75, 150, 300} a wish for 200 gives 150,
// being 50 away against 100; on a tie the earlier entry stays, as the comparison is strict.
SANE_Word nearestInList(const SANE_Word *list, SANE_Word value)
{
    SANE_Word best = value;
    double distance = -1;
    for (SANE_Word i = 1; i <= list[0]; ++i) {
        const double d = std::fabs(double(list[i]) - double(value));
        if (distance < 0 || d < distance) {
            distance = d;
            best = list[i];
        }
    }
    return best;
}

// The constraints of a fixed-point option are in the same scaled words as its value, so integers
// and fixed-point numbers share this code. Without a usable constraint the value passes unchanged.
SANE_Word allowedWord(const SANE_Option_Descriptor &option, SANE_Word value)
{
    if (option.constraint_type == SANE_CONSTRAINT_RANGE && option.constraint.range)
        return nearestInRange(*option.constraint.range, value);
    if (option.constraint_type == SANE_CONSTRAINT_WORD_LIST && option.constraint.word_list &&
        option.constraint.word_list[0] > 0)
        return nearestInList(option.constraint.word_list, value);
    return value;
}

bool allowedString(const SANE_Option_Descriptor &option, const QByteArray &value)
{
    // option.size counts the terminating zero, so a text of exactly that many bytes is already too
    // long.
    if (value.size() >= option.size)
        return false;
    if (option.constraint_type != SANE_CONSTRAINT_STRING_LIST || !option.constraint.string_list)
        return true;
    for (const SANE_String_Const *entry = option.constraint.string_list; *entry; ++entry)
        if (value == *entry)
            return true;
    return false;
}

void setOption(SANE_Handle handle, const QString &name, const QVariant &value)
{
    const int index = findOption(handle, name);
    if (index < 0)
        return;
    // Index and descriptor are looked up anew for each option, because setting one option can
    // change which others are active and what they accept.
    const SANE_Option_Descriptor &option = *sane_get_option_descriptor(handle, index);
    if (!SANE_OPTION_IS_ACTIVE(option.cap) || !SANE_OPTION_IS_SETTABLE(option.cap))
        return;
    SANE_Int info = 0;
    if (option.type == SANE_TYPE_STRING) {
        QByteArray text = value.toString().toLatin1();
        if (!allowedString(option, text))
            return;
        // The call works on a buffer of option.size bytes and may write the value it really took
        // back into it, so the text is padded with zeros to the full size.
        text.resize(option.size, '\0');
        sane_control_option(handle, index, SANE_ACTION_SET_VALUE, text.data(), &info);
        return;
    }
    if (option.size != sizeof(SANE_Word)) // lists of values are not ours to set
        return;
    SANE_Word word = 0;
    switch (option.type) {
    case SANE_TYPE_BOOL:
        word = value.toBool() ? SANE_TRUE : SANE_FALSE;
        break;
    case SANE_TYPE_INT:
        word = allowedWord(option, SANE_Word(std::lround(value.toDouble())));
        break;
    case SANE_TYPE_FIXED:
        // SANE_FIX scales by 65536, so 1.5 becomes 98304. The limits are applied after the
        // scaling, since they are scaled too.
        word = allowedWord(option, SANE_FIX(value.toDouble()));
        break;
    default:
        return;
    }
    sane_control_option(handle, index, SANE_ACTION_SET_VALUE, &word, &info);
}

// ---- Frames ----------------------------------------------------------------------------------

struct Frame {
    SANE_Parameters parameters{};
    QByteArray data;

    // Counts the complete rows that arrived: 1000 bytes at 300 per line are 3 lines and the rest
    // is dropped. A negative parameters.lines means the device did not know the height beforehand.
    // Call it only on a frame that passed wellFormed, which rules out a division by zero.
    int lines() const
    {
        const int whole = int(data.size() / parameters.bytes_per_line);
        return parameters.lines >= 0 ? std::min(parameters.lines, whole) : whole;
    }
    int channels() const { return parameters.format == SANE_FRAME_RGB ? 3 : 1; }
    bool wellFormed() const
    {
        const SANE_Parameters &p = parameters;
        if ((p.depth != 1 && p.depth != 8 && p.depth != 16) || p.pixels_per_line <= 0)
            return false;
        // Bytes per line rounded up: 2550 one-bit pixels need (2550 + 7) / 8 = 319. The sum is
        // done in 64 bits so a huge width cannot overflow it. Rows may be longer than this, but
        // never shorter, or sample would read past them.
        const qint64 needed = (qint64(p.pixels_per_line) * channels() * p.depth + 7) / 8;
        return p.bytes_per_line >= needed;
    }
};

// An empty result means success. The parameters are read after sane_start, when they describe the
// frame actually coming, and are checked before any data is taken.
QString readFrame(SANE_Handle handle, Frame &frame)
{
    SANE_Status status = sane_get_parameters(handle, &frame.parameters);
    if (status != SANE_STATUS_GOOD)
        return statusText(status);
    if (!frame.wellFormed())
        return QStringLiteral("Skaner podał obraz w nieznanym układzie.");
    std::vector<SANE_Byte> chunk(ReadChunk);
    for (;;) {
        SANE_Int length = 0;
        status = sane_read(handle, chunk.data(), ReadChunk, &length);
        if (status == SANE_STATUS_EOF)
            return {};
        if (status != SANE_STATUS_GOOD)
            return statusText(status);
        // Only the first length bytes of the chunk are new; the remainder is left over from
        // earlier reads.
        frame.data.append(reinterpret_cast<const char *>(chunk.data()), length);
        if (frame.data.size() > MaxImageBytes)
            return QStringLiteral("Obraz ze skanera jest zbyt duży.");
    }
}

// One sample as eight bits: a one-bit sample is full or nothing, sixteen bits (in the machine's
// byte order) keep their upper half.
int sample(const uchar *row, int index, int depth)
{
    switch (depth) {
    case 1:
        // The leftmost pixel sits in the highest bit: index 10 is in byte 1, shifted right by 5.
        return (row[index / 8] >> (7 - index % 8)) & 1 ? 255 : 0;
    case 16: {
        quint16 value;
        // Copied rather than read through a quint16 pointer, since the address need not be aligned
        // for one.
        std::memcpy(&value, row + 2 * index, sizeof value);
        return value >> 8;
    }
    default:
        return row[index];
    }
}

// Position of a single-colour frame within an RGB888 pixel; red falls under the default.
int channelOf(SANE_Frame format)
{
    switch (format) {
    case SANE_FRAME_GREEN:
        return 1;
    case SANE_FRAME_BLUE:
        return 2;
    default:
        return 0;
    }
}

QImage greyImage(const Frame &frame)
{
    const SANE_Parameters &p = frame.parameters;
    QImage image(p.pixels_per_line, frame.lines(), QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        // Source rows are bytes_per_line apart, padding included, while QImage pads its own rows
        // differently, so each side is addressed by its own stride.
        const auto *row = reinterpret_cast<const uchar *>(frame.data.constData()) + qsizetype(y) * p.bytes_per_line;
        uchar *out = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const int value = sample(row, x, p.depth);
            out[x] = uchar(p.depth == 1 ? 255 - value : value); // a set bit of line art is black
        }
    }
    return image;
}

// A colour image from one RGB frame or from three single-colour frames.
QImage colourImage(const std::vector<Frame> &frames)
{
    const int width = frames.front().parameters.pixels_per_line;
    int height = frames.front().lines();
    for (const Frame &frame : frames) {
        if (frame.parameters.pixels_per_line != width)
            return {};
        // The shortest frame sets the height, so that every row read below exists in each frame.
        // Frames of different widths give a null image, which acquire reports as no image.
        height = std::min(height, frame.lines());
    }
    QImage image(width, height, QImage::Format_RGB888);
    // A channel for which no frame came stays at zero instead of holding uninitialised memory.
    image.fill(Qt::black);
    for (const Frame &frame : frames) {
        const SANE_Parameters &p = frame.parameters;
        const bool interleaved = p.format == SANE_FRAME_RGB;
        const int channel = channelOf(p.format);
        for (int y = 0; y < height; ++y) {
            const auto *row = reinterpret_cast<const uchar *>(frame.data.constData()) + qsizetype(y) * p.bytes_per_line;
            uchar *out = image.scanLine(y);
            for (int x = 0; x < width; ++x) {
                if (interleaved)
                    for (int c = 0; c < 3; ++c)
                        out[3 * x + c] = uchar(sample(row, 3 * x + c, p.depth));
                else
                    out[3 * x + channel] = uchar(sample(row, x, p.depth));
            }
        }
    }
    return image;
}

QImage assemble(const std::vector<Frame> &frames)
{
    if (frames.size() == 1 && frames.front().parameters.format == SANE_FRAME_GRAY)
        return greyImage(frames.front());
    return colourImage(frames);
}

Acquisition failure(const QString &error)
{
    return {QImage(), error};
}

} // namespace

QList<Device> Scanner::devices()
{
    Session session;
    return session.ok() ? listDevices() : QList<Device>();
}

Acquisition Scanner::acquire(const QString &device, const Options &options)
{
    Session session;
    if (!session.ok())
        return failure(statusText(session.status()));
    QString name = device;
    if (name.isEmpty()) {
        const QList<Device> found = listDevices();
        if (found.isEmpty())
            return failure(QStringLiteral("Nie znaleziono żadnego skanera."));
        name = found.front().name;
    }
    // From here on the device is held open; it closes on every return below, before the session
    // ends.
    OpenDevice open(name);
    if (!open.ok())
        return failure(statusText(open.status()));
    for (const auto &[option, value] : options)
        setOption(open.handle(), option, value);

    std::vector<Frame> frames;
    for (;;) {
        const SANE_Status started = sane_start(open.handle());
        if (started != SANE_STATUS_GOOD)
            return failure(statusText(started));
        // The reference holds until the next emplace_back, which may move the vector's storage; it
        // is not used beyond this round.
        Frame &frame = frames.emplace_back();
        const QString error = readFrame(open.handle(), frame);
        if (!error.isEmpty())
            return failure(error);
        // Colour can come as separate frames, each needing its own sane_start. last_frame ends the
        // page, and three frames are the most a page can consist of.
        if (frame.parameters.last_frame || frames.size() == 3)
            break;
    }
    const QImage image = assemble(frames);
    if (image.isNull() || image.height() == 0)
        return failure(QStringLiteral("Skaner nie podał obrazu."));
    return {image, {}};
}

} // namespace scan
