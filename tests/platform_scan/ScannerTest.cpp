/*
 * Drives real scans through the scanning service's test backend, then checks the JPEG and GIF
 * writers on images made in memory. The first fixture points the service at its test configuration
 * before any scan, because that configuration is read once per process; settings a test leaves out
 * come from there. Its scans go through one helper that returns image and error text together, so
 * success is checked before pixels are read. The second fixture needs no device: it draws small
 * known pictures, saves them into a temporary folder and reads the files back.
 */
#include "platform/scan/Scanner.h"

#include "SaneTestDevice.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using scan::Options;

// The suite set-up has to run before the first use of Scanner, since a configuration already read
// by the service would stay in force for the whole process.
class SaneScan : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::useSaneTestDevices(); }

    // A new Scanner serves each call, so a test hands on nothing through that object. Options left
    // out keep the configured values: grey, 8 bits, 50 dpi, 80 by 100 mm, solid black.
    static scan::Acquisition scanPage(const Options &options, const QString &device = QStringLiteral("test:0"))
    {
        return scan::Scanner().acquire(device, options);
    }
};

TEST_F(SaneScan, ListsTheTestDevices)
{
    QStringList names;
    for (const scan::Device &device : scan::Scanner().devices())
        names << device.name;
    // Compares order as well as names. The count follows from number_of_devices 2 in the test
    // configuration, so changing it there breaks this list.
    EXPECT_EQ(names, QStringList({"test:0", "test:1"}));
}

// Rows that leave out width get 157: 80 / 25.4 * 50 = 157.48, cut to whole pixels. The hand
// scanner row gives 0, which skips the width check.
struct PageCase {
    const char *what;
    Options options;
    QImage::Format format;
    // Expected at both the first and the last pixel, which works because the pictures used here
    // are one solid colour.
    QRgb firstPixel;
    int width = 157; // 80 mm at 50 dpi; 0: a hand scanner's own
};

// Each layout the service can deliver ends as an eight-bit image with the right colours: line art's
// set bits are black, sixteen-bit samples keep their upper byte, three single-colour frames make one
// colour image, and a hand scanner's unknown length is taken from the data.
TEST_F(SaneScan, EveryFrameLayoutBecomesAnEightBitImage)
{
    const QVariant black = QStringLiteral("Solid black");
    const QVariant white = QStringLiteral("Solid white");
    // clang-format off
    const std::vector<PageCase> cases = {
        {"grey",              {{"mode", "Gray"},  {"depth", 8},           {"test-picture", black}},
         QImage::Format_Grayscale8, qRgb(0, 0, 0)},
        {"line art",          {{"mode", "Gray"},  {"depth", 1},           {"test-picture", black}},
         QImage::Format_Grayscale8, qRgb(0, 0, 0)},
        {"line art white",    {{"mode", "Gray"},  {"depth", 1},           {"test-picture", white}},
         QImage::Format_Grayscale8, qRgb(255, 255, 255)},
        {"16-bit grey",       {{"mode", "Gray"},  {"depth", 16},          {"test-picture", white}},
         QImage::Format_Grayscale8, qRgb(255, 255, 255)},
        {"colour",            {{"mode", "Color"}, {"depth", 8},           {"test-picture", white}},
         QImage::Format_RGB888,     qRgb(255, 255, 255)},
        {"16-bit colour",     {{"mode", "Color"}, {"depth", 16},          {"test-picture", white}},
         QImage::Format_RGB888,     qRgb(255, 255, 255)},
        {"three-pass colour", {{"mode", "Color"}, {"three-pass", true},   {"depth", 8}, {"test-picture", white}},
         QImage::Format_RGB888,     qRgb(255, 255, 255)},
        {"hand scanner",      {{"mode", "Gray"},  {"hand-scanner", true}, {"test-picture", black}},
         QImage::Format_Grayscale8, qRgb(0, 0, 0),       0},
    };
    // clang-format on
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.what);
        const scan::Acquisition page = scanPage(c.options);
        // Stops at the first scan that fails, since the checks below read pixels and a failed scan
        // may have none.
        ASSERT_TRUE(page.ok()) << page.error.toStdString();
        EXPECT_EQ(page.image.format(), c.format);
        if (c.width) {
            EXPECT_EQ(page.image.width(), c.width);
        }
        EXPECT_GT(page.image.height(), 0);
        EXPECT_EQ(page.image.pixel(0, 0), c.firstPixel);
        // The far corner shows whether the data reached the last row and column. In line art,
        // pixel 156 is the fifth bit of byte 19, so a partly used last byte is covered too.
        EXPECT_EQ(page.image.pixel(page.image.width() - 1, page.image.height() - 1), c.firstPixel);
    }
}

TEST_F(SaneScan, ColourPatternKeepsItsColours)
{
    const scan::Acquisition page = scanPage({{"mode", "Color"}, {"test-picture", QStringLiteral("Color pattern")}});
    ASSERT_TRUE(page.ok()) << page.error.toStdString();
    // Fails if the three channels came out equal everywhere, which the solid pictures above could
    // not reveal.
    EXPECT_FALSE(page.image.allGray());
    // 100 / 25.4 * 50 = 196.85, so this also pins down that part pixels are cut off, not rounded
    // up.
    EXPECT_EQ(page.image.height(), 196); // 100 mm at 50 dpi
}

TEST_F(SaneScan, ResolutionIsSetAndBroughtIntoTheDevicesRange)
{
    // 80 mm at 100 dpi is 314.96 pixels; 314 with a tolerance of 1 accepts either rounding.
    EXPECT_NEAR(scanPage({{"resolution", 100}}).image.width(), 2 * 157, 1);
    // Below the device's least resolution (1 dpi): the least serves instead of a refusal.
    EXPECT_EQ(scanPage({{"resolution", 0}}).image.width(), 3);
    // Options the device does not have, or values it does not list, leave the scan alone.
    const scan::Acquisition page = scanPage({{"no-such-option", 1}, {"mode", "Sepia"}});
    ASSERT_TRUE(page.ok());
    // With "Sepia" ignored, the configured mode Gray still applies, hence the grey format.
    EXPECT_EQ(page.image.format(), QImage::Format_Grayscale8);
}

TEST_F(SaneScan, FailuresComeBackAsTheServicesText)
{
    // The configuration makes two devices, test:0 and test:1, so number 7 cannot be opened.
    const scan::Acquisition missing = scanPage({}, QStringLiteral("test:7"));
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(missing.error.isEmpty());

    // This option makes the test backend return the given status when data is read, so the failure
    // comes after the device was opened, unlike the missing device above.
    const scan::Acquisition cancelled = scanPage({{"read-return-value", QStringLiteral("SANE_STATUS_CANCELLED")}});
    EXPECT_FALSE(cancelled.ok());
    // The wording belongs to the service, so the check looks for one word in any letter case.
    EXPECT_TRUE(cancelled.error.contains("cancel", Qt::CaseInsensitive)) << cancelled.error.toStdString();
}

TEST_F(SaneScan, AnEmptyDeviceNameTakesTheFirstFound)
{
    // Checks that a page arrives, not which device gave it: both test devices are configured
    // alike.
    const scan::Acquisition page = scanPage({}, QString());
    EXPECT_TRUE(page.ok()) << page.error.toStdString();
}

// ---- Writing ------------------------------------------------------------------------------------

class ImageFiles : public ::testing::Test {
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Column x holds grey x, so the 256 columns cover the full range from 0 to 255 and the cast to
    // uchar loses nothing. Writing one byte per pixel relies on the Grayscale8 format.
    static QImage greyRamp()
    {
        QImage image(256, 3, QImage::Format_Grayscale8);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.scanLine(y)[x] = uchar(x);
        return image;
    }

    // Four bars of ten columns: x / 10 runs from 0 to 3 over the 40 columns. A wider image needs
    // more entries in bars, or the index runs past its end.
    static QImage colourBars()
    {
        QImage image(40, 10, QImage::Format_RGB888);
        const QRgb bars[] = {qRgb(200, 30, 30), qRgb(30, 160, 60), qRgb(20, 40, 220), qRgb(250, 250, 250)};
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                image.setPixel(x, y, bars[x / 10]);
        return image;
    }

    // GoogleTest builds a new fixture object for each test, so the folder starts empty. Two tests
    // can therefore both write skan.gif without meeting the refusal to replace a file.
    QTemporaryDir dir;
};

TEST_F(ImageFiles, JpegIsWrittenAndReadBack)
{
    const QString file = path("skan.jpg");
    ASSERT_EQ(scan::saveJpeg(colourBars(), file).status, scan::Saved::Ok);
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), "jpeg");
    // JPEG is lossy, so the size is compared and not the pixels.
    EXPECT_EQ(reader.read().size(), QSize(40, 10));
}

TEST_F(ImageFiles, GreyGifKeepsEveryGreyExactly)
{
    const QString file = path("skan.gif");
    // A GIF palette holds at most 256 colours, just enough for the ramp's 256 greys, so an exact
    // result can be asked for.
    ASSERT_EQ(scan::saveGif(greyRamp(), file).status, scan::Saved::Ok);
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), "gif");
    const QImage back = reader.read();
    ASSERT_EQ(back.size(), QSize(256, 3));
    // Steps of 17 take 16 samples and hit both ends, since 15 * 17 = 255.
    for (int x = 0; x < 256; x += 17)
        EXPECT_EQ(back.pixel(x, 1), qRgb(x, x, x)) << x;
}

TEST_F(ImageFiles, ColourGifStaysCloseToTheScan)
{
    const QImage bars = colourBars();
    const QString file = path("skan.gif");
    ASSERT_EQ(scan::saveGif(bars, file).status, scan::Saved::Ok);
    const QImage back(file);
    ASSERT_EQ(back.size(), bars.size());
    // Samples columns 5, 15, 25 and 35, the middle of each bar, away from the edges where
    // neighbouring colours meet.
    for (int x = 5; x < 40; x += 10) {
        const QRgb want = bars.pixel(x, 5), got = back.pixel(x, 5);
        // The palette may shift a colour a little: a red of 200 may come back as anything from 192
        // to 208.
        EXPECT_NEAR(qRed(got), qRed(want), 8) << x;
        EXPECT_NEAR(qGreen(got), qGreen(want), 8) << x;
        EXPECT_NEAR(qBlue(got), qBlue(want), 8) << x;
    }
}

// An existing file is never replaced: the writer says so and the file keeps what it had.
TEST_F(ImageFiles, ExistingFilesAreLeftAlone)
{
    for (const char *name : {"stary.jpg", "stary.gif"}) {
        SCOPED_TRACE(name);
        const QString file = path(name);
        {
            // The inner block closes the file before the writer runs, so its text is on disk by
            // then.
            QFile existing(file);
            ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
            existing.write("umowa");
        }
        const bool jpeg = QString::fromLatin1(name).endsWith("jpg");
        const scan::SaveResult result = jpeg ? scan::saveJpeg(greyRamp(), file) : scan::saveGif(greyRamp(), file);
        EXPECT_EQ(result.status, scan::Saved::Exists);
        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
        EXPECT_EQ(existing.readAll(), "umowa");
    }
}

TEST_F(ImageFiles, AnUnwritableFolderFailsWithAReason)
{
    // The folder "brak" is never created. A missing folder stops the writers even for a user whom
    // file permissions would not hold back.
    const QString file = path("brak/skan");
    for (const scan::SaveResult &result :
         {scan::saveJpeg(greyRamp(), file + ".jpg"), scan::saveGif(greyRamp(), file + ".gif")}) {
        EXPECT_EQ(result.status, scan::Saved::Failed);
        EXPECT_FALSE(result.error.isEmpty());
    }
}

} // namespace
