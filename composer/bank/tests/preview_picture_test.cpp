// The pictures of the picture boxes: a fine drawing of thin lines in every format reduced so that each shown pixel
// is the average of what it covers, in the drawing's own colours and transparency; huge pictures read row by row,
// at the size shown or in their own format, against the picture reader's allocation limit; damaged files.
#include "common/window_helpers.h"
#include "composer/bank/preview_picture.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <png.h>
#include <vector>

namespace {

const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), clear = qRgba(0, 0, 0, 0);

// The average of each premultiplied channel (red, green, blue, alpha) of every column, of every row and of the whole
// of a picture.
struct ChannelMeans {
    std::vector<std::array<double, 4>> columns, rows;
    std::array<double, 4> mean{};
};

ChannelMeans channelMeans(const QImage& picture)
{
    const QImage premultiplied = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = picture.width(), h = picture.height();
    ChannelMeans means;
    means.columns.resize(size_t(w));
    means.rows.resize(size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            const std::array<double, 4> c{double(qRed(p)), double(qGreen(p)), double(qBlue(p)), double(qAlpha(p))};
            for (size_t k = 0; k < 4; ++k) {
                means.columns[size_t(x)][k] += c[k] / h;
                means.rows[size_t(y)][k] += c[k] / w;
                means.mean[k] += c[k] / (double(w) * h);
            }
        }
    }
    return means;
}

// A drawing as a scanned worksheet holds it: lines one pixel wide every 40 pixels each way (not lined up with the
// edge) and, where asked, a diagonal; in `line` on `background`.
QImage gridDrawing(int side, QRgb line, QRgb background, bool diagonal)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(background);
    for (int at = 13; at < side; at += 40)
        for (int k = 0; k < side; ++k) {
            image.setPixel(at, k, line);
            image.setPixel(k, at, line);
        }
    if (diagonal)
        for (int k = 0; k < side; ++k)
            image.setPixel(k, k, line);
    return image;
}

// Writes a picture of one bit (set bits white) as a PNG of one-bit greys, as scanners save a page, interlaced where
// asked: the picture reader of the toolkit writes neither.
bool writeGreyPng(const QString& path, const QImage& oneBit, bool interlaced)
{
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_bytep> rows(size_t(oneBit.height()));
    for (int y = 0; y < oneBit.height(); ++y)
        rows[size_t(y)] = const_cast<png_bytep>(oneBit.constScanLine(y));
    volatile bool written = false; // set after the jump point
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(oneBit.width()), png_uint_32(oneBit.height()), 1, PNG_COLOR_TYPE_GRAY,
                     interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && written;
}

// `drawn` (black lines on white) as a picture of one bit whose set bits are white.
QImage oneBitOf(const QImage& drawn)
{
    return drawn.convertToFormat(QImage::Format_Mono, {black, white}, Qt::ThresholdDither);
}

class PreviewPictures : public ::testing::Test {
protected:
    QString file(const QString& name) const { return folder.path() + QStringLiteral("/") + name; }

    QTemporaryDir folder;
};

} // namespace

TEST_F(PreviewPictures, AFineDrawingOfThinLinesShowsAsAnEvenMeshOfEveryLineInBoxesTenTimesSmallerOrMore)
{
    // Every pixel shown is the average of the pixels it covers, so the column and row averages of what is shown
    // follow from those of the drawing, whatever its format, and so does the average of the whole.
    constexpr int side = 1600;
    const QRgb blue = qRgb(0, 0, 255), ink = qRgb(40, 40, 40), wine = qRgb(200, 0, 90);
    struct Drawing {
        const char* file;
        const char* format; // nullptr: written as one-bit greys
        QImage::Format stored;
        QList<QRgb> palette; // empty: none
        QRgb line, background;
    };
    const Drawing drawings[] = {
        {"raster.png", "PNG", QImage::Format_Mono, {black, white}, black, white},
        {"grijs een bit.png", nullptr, QImage::Format_Mono, {}, black, white},
        {"raster.bmp", "BMP", QImage::Format_Mono, {black, white}, black, white},
        {"raster.xbm", "XBM", QImage::Format_MonoLSB, {white, black}, black, white}, // bits the other way
        {"blauw raster.png", "PNG", QImage::Format_Mono, {blue, white}, blue, white},
        {"palet raster.png",
         "PNG",
         QImage::Format_Indexed8,
         {white, qRgb(255, 0, 0), blue, qRgb(0, 255, 0)},
         blue,
         white},
        {"raster.pbm", "PBM", QImage::Format_Mono, {black, white}, black, white},
        {"grijs raster.png", "PNG", QImage::Format_Grayscale8, {}, ink, white},
        {"kleur raster.png", "PNG", QImage::Format_RGB32, {}, wine, white},
        {"16 bit raster.png", "PNG", QImage::Format_RGBA64, {}, wine, qRgba(255, 255, 255, 128)},
        {"doorzichtig raster.png", "PNG", QImage::Format_ARGB32, {}, qRgba(0, 0, 160, 200), clear},
        {"doorzichtig palet.png", "PNG", QImage::Format_Indexed8, {clear, blue, white}, blue, clear},
        {"doorzichtig een bit.png", "PNG", QImage::Format_Mono, {clear, blue}, blue, clear},
    };
    const QSize boxes[] = {{160, 160}, {120, 90}, {100, 100}, {54, 90}, {37, 61}};

    for (const Drawing& drawing : drawings) {
        const QImage drawn = gridDrawing(side, drawing.line, drawing.background, true);
        const QString path = file(QString::fromLatin1(drawing.file));
        if (!drawing.format) {
            ASSERT_TRUE(writeGreyPng(path, oneBitOf(drawn), false));
        } else {
            const QImage stored = drawing.palette.isEmpty()
                                      ? drawn.convertToFormat(drawing.stored)
                                      : drawn.convertToFormat(drawing.stored, drawing.palette,
                                                              Qt::ThresholdDither | Qt::NoOpaqueDetection);
            ASSERT_TRUE(stored.save(path, drawing.format)) << drawing.file;
        }
        const QImage source(path); // as the file holds it
        ASSERT_EQ(source.size(), QSize(side, side)) << drawing.file;
        if (drawing.format) {
            ASSERT_EQ(QImageReader(path).imageFormat(), drawing.stored) << drawing.file;
        }
        const ChannelMeans drawnMeans = channelMeans(source);

        // What shown pixel `at` of `count` along a line of the drawing must show: the average of the drawing's
        // lines it covers, a partly covered one weighed by the part covered.
        const auto expected = [&](const std::vector<std::array<double, 4>>& means, int at, int count) {
            const double from = double(at) * side / count, to = double(at + 1) * side / count;
            std::array<double, 4> sum{};
            for (int i = int(from); i < side && i < to; ++i) {
                const double part = std::min(to, double(i + 1)) - std::max(from, double(i));
                for (size_t k = 0; k < 4; ++k)
                    sum[k] += part * means[size_t(i)][k];
            }
            for (double& s : sum)
                s /= to - from;
            return sum;
        };

        for (const QSize box : boxes) {
            const std::string what = QStringLiteral("%1 in %2x%3")
                                         .arg(QString::fromLatin1(drawing.file))
                                         .arg(box.width())
                                         .arg(box.height())
                                         .toStdString();
            QWidget frame;
            frame.resize(box);
            auto* label = new QLabel(&frame);
            EXPECT_EQ(zv::showFittedPicture(&frame, label, path), QSize(side, side));
            const QImage shown = label->pixmap().toImage();
            const int n = std::min(box.width(), box.height());
            ASSERT_EQ(shown.size(), QSize(n, n)) << what;
            ASSERT_EQ(label->size(), QSize(n, n)) << what;
            const ChannelMeans seen = channelMeans(shown);

            // In the drawing's own colours: a channel that its line and background both hold full stays full.
            const std::array<int, 4> line{qRed(drawing.line), qGreen(drawing.line), qBlue(drawing.line),
                                          qAlpha(drawing.line)};
            const std::array<int, 4> background{qRed(drawing.background), qGreen(drawing.background),
                                                qBlue(drawing.background), qAlpha(drawing.background)};
            int offColour = 0;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const QRgb p = shown.pixel(x, y);
                    const std::array<int, 4> c{qRed(p), qGreen(p), qBlue(p), qAlpha(p)};
                    for (size_t k = 0; k < 4; ++k)
                        if (line[k] == 255 && background[k] == 255 && c[k] < 254)
                            ++offColour;
                }
            EXPECT_EQ(offColour, 0) << what;

            for (size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(seen.mean[k], drawnMeans.mean[k], 1.0) << what << " channel " << k;
            // No column or row lighter or darker than the lines it covers make it: none white where a line runs.
            double columnOff = 0, rowOff = 0;
            int worstColumn = -1, worstRow = -1;
            for (int at = 0; at < n; ++at) {
                const auto column = expected(drawnMeans.columns, at, n), row = expected(drawnMeans.rows, at, n);
                for (size_t k = 0; k < 4; ++k) {
                    const double c = std::abs(seen.columns[size_t(at)][k] - column[k]);
                    const double r = std::abs(seen.rows[size_t(at)][k] - row[k]);
                    if (c > columnOff)
                        columnOff = c, worstColumn = at;
                    if (r > rowOff)
                        rowOff = r, worstRow = at;
                }
            }
            EXPECT_LE(columnOff, 1.0) << what << ": column " << worstColumn;
            EXPECT_LE(rowOff, 1.0) << what << ": row " << worstRow;
        }
    }
}

TEST_F(PreviewPictures, AHugePictureIsReadRowByRowAtTheSizeShownOrInItsOwnFormatWhereThatFits)
{
    // The picture reader refuses a picture that would pass its allocation limit at 32 bits a pixel. A PNG is read
    // row by row and a photo decoded at the size shown, so neither is held whole at all; any other picture is held
    // in its own format only, so it is read while that fits the limit.
    const int savedLimit = QImageReader::allocationLimit();
    // Two lines in forty dark: the mesh averages to 255 (1 - 79 / 1600).
    const double meshBrightness = 255.0 * (1 - 79.0 / 1600);
    enum class Kind { Mono, Palette, TrueColour, Grey, GreyBits, InterlacedGreyBits };
    struct Case {
        const char* what;
        int limit; // MB; 0 keeps the reader's own
        int side;
        Kind kind;
        const char* format;
        bool shown;
    };
    const Case cases[] = {
        {"a PNG of one bit past the limit at 32 bits", 0, 6000, Kind::Mono, "PNG", true},
        {"a PNG of one bit of 1.1 MB in 1 MB", 1, 3000, Kind::Mono, "PNG", true},
        {"a PNG of one-bit greys of 1.1 MB in 1 MB", 1, 3000, Kind::GreyBits, "PNG", true},
        {"a PNG with a palette of 1.2 MB in 1 MB", 1, 1100, Kind::Palette, "PNG", true},
        {"a PNG of true colour of 1.4 MB in 1 MB", 1, 600, Kind::TrueColour, "PNG", true},
        {"an interlaced PNG of 0.5 MB in 1 MB", 1, 2000, Kind::InterlacedGreyBits, "PNG", true},
        {"an interlaced PNG of 1.1 MB in 1 MB", 1, 3000, Kind::InterlacedGreyBits, "PNG", false},
        {"a BMP of one bit past the limit at 32 bits", 0, 6000, Kind::Mono, "BMP", true},
        {"a BMP of one bit of 0.5 MB in 1 MB", 1, 2000, Kind::Mono, "BMP", true},
        {"a BMP of one bit of 1.1 MB in 1 MB", 1, 3000, Kind::Mono, "BMP", false},
        {"a BMP with a palette of 0.8 MB in 1 MB", 1, 900, Kind::Palette, "BMP", true},
        {"a BMP with a palette of 1.2 MB in 1 MB", 1, 1100, Kind::Palette, "BMP", false},
        {"a BMP of true colour of 1.4 MB in 1 MB", 1, 600, Kind::TrueColour, "BMP", false},
        {"a photo of 1.2 MB in 1 MB, decoded at the size shown", 1, 1100, Kind::Grey, "JPG", true},
    };
    for (const Case& c : cases) {
        const QImage drawn = gridDrawing(c.side, black, white, false);
        const QString path =
            file(QStringLiteral("groot %1.%2").arg(c.side).arg(QString::fromLatin1(c.format).toLower()));
        switch (c.kind) {
        case Kind::Mono:
            ASSERT_TRUE(drawn.convertToFormat(QImage::Format_Mono, {white, black}).save(path, c.format)) << c.what;
            break;
        case Kind::Palette:
            ASSERT_TRUE(
                drawn.convertToFormat(QImage::Format_Indexed8, {white, black, qRgb(255, 0, 0)}).save(path, c.format))
                << c.what;
            break;
        case Kind::TrueColour:
            ASSERT_TRUE(drawn.convertToFormat(QImage::Format_RGB32).save(path, c.format)) << c.what;
            break;
        case Kind::Grey:
            ASSERT_TRUE(drawn.convertToFormat(QImage::Format_Grayscale8).save(path, c.format)) << c.what;
            break;
        case Kind::GreyBits:
        case Kind::InterlacedGreyBits:
            ASSERT_TRUE(writeGreyPng(path, oneBitOf(drawn), c.kind == Kind::InterlacedGreyBits)) << c.what;
            break;
        }
        const int limit = c.limit ? c.limit : savedLimit;
        QImageReader::setAllocationLimit(limit);
        const zv::PreviewPicture picture = zv::loadPreviewPicture(path, QSize(120, 90));
        EXPECT_EQ(QImageReader::allocationLimit(), limit) << c.what; // as it was
        QImageReader::setAllocationLimit(savedLimit);
        EXPECT_EQ(picture.loaded, c.shown) << c.what;
        if (c.shown) {
            EXPECT_EQ(picture.natural, QSize(c.side, c.side)) << c.what;
            EXPECT_EQ(picture.pixmap.size(), QSize(90, 90)) << c.what;
            EXPECT_NEAR(channelMeans(picture.pixmap.toImage()).mean[1], meshBrightness, 2.0) << c.what;
        } else {
            EXPECT_EQ(picture.pixmap.toImage(), common::emptyPicture().toImage()) << c.what;
        }
    }
}

TEST_F(PreviewPictures, ADamagedPngShowsWhatThePictureReaderMakesOfIt)
{
    // A PNG cut off or garbled on the way cannot be read row by row to its end; the picture reader then decides,
    // as it does for a picture shown at its own size. The box never shows half a reduction.
    const QImage drawn = gridDrawing(800, black, white, true);
    const QString whole = file(QStringLiteral("heel.png"));
    ASSERT_TRUE(drawn.convertToFormat(QImage::Format_RGB32).save(whole, "PNG"));
    QFile in(whole);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    QByteArray garbled = bytes;
    for (qsizetype i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i)
        garbled[i] = char(~garbled[i]);
    const Case cases[] = {
        {"cut off after its header", bytes.left(60)},
        {"cut off halfway", bytes.left(bytes.size() / 2)},
        {"garbled halfway", garbled},
    };
    for (const Case& c : cases) {
        const QString path = file(QStringLiteral("kapot.png"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(c.bytes), c.bytes.size());
        out.close();
        const zv::PreviewPicture picture = zv::loadPreviewPicture(path, QSize(80, 80));
        const QImage byReader = QImage(path);
        EXPECT_EQ(picture.loaded, !byReader.isNull()) << c.what;
        if (byReader.isNull()) {
            EXPECT_EQ(picture.pixmap.toImage(), common::emptyPicture().toImage()) << c.what;
        } else {
            EXPECT_EQ(picture.pixmap.size(), QSize(80, 80)) << c.what;
        }
    }
}
