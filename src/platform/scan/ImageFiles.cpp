// Writing a scanned image: JPEG through Qt's image writers, GIF through the GIF library.
#include "platform/scan/Scanner.h"

#include <gif_lib.h>

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <vector>

namespace scan {

namespace {

constexpr int PaletteSize = 256;
constexpr int GifMaxSide = 65535;

SaveResult failed(const QString &error)
{
    return {Saved::Failed, error};
}

// A path that exists after the failed open is reported as Exists, without the error text. A
// missing folder, for one, gives Failed with it.
SaveResult refusedOpen(const QString &path, const QString &error)
{
    return QFileInfo::exists(path) ? SaveResult{Saved::Exists, {}} : failed(error);
}

QString gifError(int code)
{
    // GifErrorString returns null for a code it does not know.
    const char *text = GifErrorString(code);
    return text ? QString::fromLatin1(text) : QStringLiteral("GIF error %1").arg(code);
}

// The image as palette indices, one byte a pixel, rows without padding.
struct Indexed {
    int width = 0;
    int height = 0;
    std::vector<GifByteType> pixels;
    // Kept at full size, since GifMakeMapObject reads PaletteSize entries from it.
    std::vector<GifColorType> palette = std::vector<GifColorType>(PaletteSize);
};

// Each grey level is its own palette index, so a pixel of 200 points to colour 200, 200, 200 and
// no quantising is needed.
Indexed greys(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    Indexed result{grey.width(), grey.height(), {}};
    result.pixels.reserve(std::size_t(grey.width()) * std::size_t(grey.height()));
    // QImage pads scan lines to four bytes: a row 5 pixels wide takes 8, of which 5 are copied.
    for (int y = 0; y < grey.height(); ++y)
        result.pixels.insert(result.pixels.end(), grey.constScanLine(y), grey.constScanLine(y) + grey.width());
    for (int i = 0; i < PaletteSize; ++i)
        result.palette[std::size_t(i)] = {GifByteType(i), GifByteType(i), GifByteType(i)};
    return result;
}

// Median cut over the whole image: the palette follows the colours the scan has.
bool quantised(const QImage &image, Indexed &result)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const std::size_t count = std::size_t(rgb.width()) * std::size_t(rgb.height());
    std::vector<GifByteType> red(count), green(count), blue(count);
    std::size_t i = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar *row = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x, ++i) {
            red[i] = row[3 * x];
            green[i] = row[3 * x + 1];
            blue[i] = row[3 * x + 2];
        }
    }
    result.width = rgb.width();
    result.height = rgb.height();
    result.pixels.resize(count);
    // The library writes the number of colours it made back into size. That is not used, as
    // writeGif stores all 256 entries.
    int size = PaletteSize;
    return GifQuantizeBuffer(unsigned(rgb.width()), unsigned(rgb.height()), &size, red.data(), green.data(),
                             blue.data(), result.pixels.data(), result.palette.data()) == GIF_OK;
}

// Returns an empty string on success. The caller still owns gif and closes it either way.
QString writeGif(GifFileType *gif, Indexed &indexed)
{
    ColorMapObject *map = GifMakeMapObject(PaletteSize, indexed.palette.data());
    if (!map)
        return gifError(E_GIF_ERR_NOT_ENOUGH_MEM);
    const bool described = EGifPutScreenDesc(gif, indexed.width, indexed.height, 8, 0, map) == GIF_OK &&
                           EGifPutImageDesc(gif, 0, 0, indexed.width, indexed.height, false, nullptr) == GIF_OK;
    // EGifPutScreenDesc keeps its own copy of the map, so this one is freed whether or not the
    // descriptors were written.
    GifFreeMapObject(map);
    if (!described)
        return gifError(gif->Error);
    // Row offsets are computed in size_t because 65535 by 65535 pixels would overflow int.
    for (int y = 0; y < indexed.height; ++y)
        if (EGifPutLine(gif, indexed.pixels.data() + std::size_t(y) * std::size_t(indexed.width), indexed.width) !=
            GIF_OK)
            return gifError(gif->Error);
    return {};
}

} // namespace

SaveResult saveJpeg(const QImage &image, const QString &path, int quality)
{
    if (image.isNull())
        return failed(QStringLiteral("Brak obrazu."));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return refusedOpen(path, file.errorString());
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image)) {
        const QString error = writer.errorString();
        // NewOnly means this call created the file, so removing it can't delete an earlier one.
        file.remove();
        return failed(error);
    }
    // Buffered data may reach the disk only now, so a full disk can show up after write()
    // succeeded. The error text is read before remove(), which resets it.
    file.close();
    if (file.error() != QFileDevice::NoError) {
        const QString error = file.errorString();
        file.remove();
        return failed(error);
    }
    return {Saved::Ok, {}};
}

SaveResult saveGif(const QImage &image, const QString &path)
{
    if (image.isNull())
        return failed(QStringLiteral("Brak obrazu."));
    // GIF stores each side in 16 bits.
    if (image.width() > GifMaxSide || image.height() > GifMaxSide)
        return failed(gifError(E_GIF_ERR_DATA_TOO_BIG));
    Indexed indexed;
    // allGray() also catches colour formats whose pixels are all grey, which then keep their exact
    // levels.
    if (image.format() == QImage::Format_Grayscale8 || image.allGray())
        indexed = greys(image);
    else if (!quantised(image, indexed))
        return failed(gifError(E_GIF_ERR_NOT_ENOUGH_MEM));

    int error = 0;
    // Opened so that an existing file is refused, never truncated.
    GifFileType *gif = EGifOpenFileName(QFile::encodeName(path).constData(), true, &error);
    if (!gif)
        return refusedOpen(path, gifError(error));
    QString problem = writeGif(gif, indexed);
    // Closing writes the end of the file and can fail too. An earlier error from writeGif takes
    // precedence.
    if (EGifCloseFile(gif, &error) != GIF_OK && problem.isEmpty())
        problem = gifError(error);
    if (!problem.isEmpty()) {
        QFile::remove(path);
        return failed(problem);
    }
    return {Saved::Ok, {}};
}

} // namespace scan
