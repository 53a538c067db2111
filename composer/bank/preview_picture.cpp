#include "composer/bank/preview_picture.h"

#include "common/window_helpers.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QList>
#include <QWidget>

#include <algorithm>
#include <array>
#include <bit>
#include <csetjmp>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <png.h>
#include <vector>

namespace zv {

namespace {

constexpr int kChannels = 4;
using Sums = std::array<quint64, kChannels>;

Sums channelsOf(QRgb pixel)
{
    return {quint64(qRed(pixel)), quint64(qGreen(pixel)), quint64(qBlue(pixel)), quint64(qAlpha(pixel))};
}

// A picture of w x h pixels reduced to W x H (no larger either way), row by row as the picture's rows come in, so
// that every pixel shown is the average of the picture's pixels it covers, each weighed by how much of it is
// covered: a drawing of thin lines becomes an even, lighter mesh in its own colours instead of losing the lines
// that fall between picked pixels. It holds only a few rows of the shown size.
//
// Along a row, in units of 1 / W of a picture pixel, shown column x begins at pixel starts[x] and parts[x] units
// into it; the sum of a row up to there, every whole pixel weighed W, less the same sum at the column before, is the
// column's sum with every pixel weighed by the part of it the column covers (w units in all). Down the rows, in
// units of 1 / (h H) of the height, picture row i spans [i H, (i + 1) H) and shown row y spans [y h, (y + 1) h):
// row i gives `rowWeights[i]` of its H units to shown row `firstRows[i]` and the rest to the next one (h units in all
// per shown row). A shown pixel's sums divided by w h are its average, rounded once. Premultiplied colours average
// as they stand, so a see-through pixel weighs in by how much it shows.
class Averager {
public:
    Averager(QSize picture, QSize shown, bool alpha)
        : m_w(picture.width()),
          m_h(picture.height()),
          m_W(shown.width()),
          m_H(shown.height()),
          m_whole(quint64(m_w) * quint64(m_h)),
          m_format(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32)
    {
        if (m_W < 1 || m_H < 1 || m_W > m_w || m_H > m_h)
            return;
        m_result = QImage(shown, m_format);
        if (m_result.isNull())
            return;
        m_starts.resize(size_t(m_W) + 1);
        m_parts.resize(size_t(m_W) + 1);
        for (int x = 0; x <= m_W; ++x) {
            const qint64 at = qint64(x) * m_w;
            m_starts[size_t(x)] = int(at / m_W);
            m_parts[size_t(x)] = quint64(at % m_W);
        }
        m_firstRows.resize(size_t(m_h));
        m_rowWeights.resize(size_t(m_h));
        for (int i = 0; i < m_h; ++i) {
            const qint64 start = qint64(i) * m_H;
            const int y = int(start / m_h);
            m_firstRows[size_t(i)] = y;
            m_rowWeights[size_t(i)] = quint64(std::min<qint64>(start + m_H, qint64(y + 1) * m_h) - start);
        }
        m_rowSums.resize(size_t(m_W) * kChannels);
        m_current.resize(m_rowSums.size());
        m_next.resize(m_rowSums.size());
    }

    bool usable() const { return !m_result.isNull(); }
    // The format of the rows addRow takes and of the result.
    QImage::Format format() const { return m_format; }

    // The next row, of 32-bit pixels (premultiplied where the picture has alpha).
    void addRow(const QRgb* pixels)
    {
        Sums run{};
        int summed = 0; // pixels summed into `run`
        sumColumns([&](size_t x) {
            // The hot loop of every picture but one of one bit: the channels added one by one, which compilers
            // keep in registers where a loop over an array of them is three times slower.
            for (; summed < m_starts[x]; ++summed) {
                const QRgb p = pixels[summed];
                run[0] += quint64(qRed(p)), run[1] += quint64(qGreen(p)), run[2] += quint64(qBlue(p)),
                    run[3] += quint64(qAlpha(p));
            }
            const Sums at = summed < m_w ? channelsOf(pixels[summed]) : Sums{};
            Sums upTo;
            for (size_t c = 0; c < kChannels; ++c)
                upTo[c] = quint64(m_W) * run[c] + m_parts[x] * at[c];
            return upTo;
        });
    }

    // The next row of a picture of one bit: a set bit is `on`, a clear one `off` (both premultiplied). The set bits
    // are counted up to 64 at a time; the colours follow from the count.
    void addOneBitRow(const uchar* bits, bool leastFirst, QRgb off, QRgb on)
    {
        const Sums offChannels = channelsOf(off), onChannels = channelsOf(on);
        quint64 ones = 0;
        int counted = 0; // pixels counted into `ones`, a multiple of 8
        sumColumns([&](size_t x) {
            const int p = m_starts[x];
            while (counted + 64 <= p) {
                quint64 word;
                std::memcpy(&word, bits + counted / 8, sizeof word);
                ones += quint64(std::popcount(word));
                counted += 64;
            }
            while (counted + 8 <= p) {
                ones += quint64(std::popcount(bits[counted / 8]));
                counted += 8;
            }
            quint64 lit = quint64(m_W) * ones; // the set bits before column x, weighed as the sums are
            if (p < m_w) {
                const int k = p - counted; // pixels of this byte before p
                const uint byte = bits[counted / 8];
                const uint before = leastFirst ? byte & ((1u << k) - 1) : byte & (0xFF00u >> k) & 0xFFu;
                const uint at = leastFirst ? (byte >> k) & 1u : (byte >> (7 - k)) & 1u;
                lit += quint64(m_W) * quint64(std::popcount(before)) + m_parts[x] * at;
            }
            const quint64 all = quint64(m_W) * quint64(p) + m_parts[x];
            Sums upTo;
            for (size_t c = 0; c < kChannels; ++c)
                upTo[c] = offChannels[c] * (all - lit) + onChannels[c] * lit;
            return upTo;
        });
    }

    // The reduced picture, once every row is in.
    QImage result()
    {
        while (m_shownRow < m_H)
            finishRow();
        return m_result;
    }

private:
    // Fills the row's column sums from `upTo(x)`, the row's sums before column x, and adds the row into the shown
    // rows it covers.
    template <typename UpTo>
    void sumColumns(UpTo upTo)
    {
        Sums before = upTo(0);
        for (size_t x = 1; x <= size_t(m_W); ++x) {
            const Sums next = upTo(x);
            for (size_t c = 0; c < kChannels; ++c)
                m_rowSums[(x - 1) * kChannels + c] = next[c] - before[c];
            before = next;
        }
        const int row = m_row++;
        while (m_firstRows[size_t(row)] > m_shownRow)
            finishRow();
        const quint64 a = m_rowWeights[size_t(row)], b = quint64(m_H) - a;
        for (size_t k = 0; k < m_rowSums.size(); ++k) {
            m_current[k] += a * m_rowSums[k];
            m_next[k] += b * m_rowSums[k];
        }
    }

    void finishRow()
    {
        auto* line = reinterpret_cast<QRgb*>(m_result.scanLine(m_shownRow));
        const quint64* sums = m_current.data();
        const bool opaque = m_format == QImage::Format_RGB32;
        for (int x = 0; x < m_W; ++x, sums += kChannels) {
            const auto average = [&](int c) { return int((sums[c] + m_whole / 2) / m_whole); };
            line[x] = qRgba(average(0), average(1), average(2), opaque ? 255 : average(3));
        }
        std::swap(m_current, m_next);
        std::fill(m_next.begin(), m_next.end(), 0);
        ++m_shownRow;
    }

    const int m_w, m_h, m_W, m_H;
    const quint64 m_whole;
    const QImage::Format m_format;
    QImage m_result;
    std::vector<int> m_starts;
    std::vector<quint64> m_parts;
    std::vector<int> m_firstRows;
    std::vector<quint64> m_rowWeights;
    std::vector<quint64> m_rowSums, m_current, m_next;
    int m_row = 0;      // picture rows added
    int m_shownRow = 0; // shown rows finished
};

// A picture that stands whole in memory, reduced to `size`: one of one bit straight from its own rows, any other in
// bands of rows, each made true colour on its own, so that one of one bit or with a palette never stands whole at
// 32 bits a pixel.
QImage averagedDown(const QImage& picture, QSize size)
{
    Averager averager(picture.size(), size, picture.hasAlphaChannel());
    if (!averager.usable())
        return {};
    const QList<QRgb> table = picture.colorTable();
    const QImage::Format format = picture.format();
    if ((format == QImage::Format_Mono || format == QImage::Format_MonoLSB) && table.size() >= 2) {
        const QRgb off = qPremultiply(table[0]), on = qPremultiply(table[1]);
        for (int y = 0; y < picture.height(); ++y)
            averager.addOneBitRow(picture.constScanLine(y), format == QImage::Format_MonoLSB, off, on);
        return averager.result();
    }
    const QImage::Format trueColour = averager.format();
    const int w = picture.width(), h = picture.height();
    const int bandRows = std::max(1, (1 << 22) / std::max(1, w * 4));
    for (int top = 0; top < h; top += bandRows) {
        const int count = std::min(bandRows, h - top);
        QImage band(picture.constScanLine(top), w, count, picture.bytesPerLine(), format);
        band.setColorTable(table);
        if (band.format() != trueColour)
            band = band.convertToFormat(trueColour);
        for (int r = 0; r < count; ++r)
            averager.addRow(reinterpret_cast<const QRgb*>(band.constScanLine(r)));
    }
    return averager.result();
}

// ---- PNG, row by row ----

// What one streamed read of a PNG file holds; made before the read starts, so that a jump back from the PNG
// library's error handler passes no object of ours.
struct PngStream {
    QFile file;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::optional<Averager> averager;
    std::vector<png_byte> row;
    QImage result;

    ~PngStream() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void readPngBytes(png_structp png, png_bytep data, size_t length)
{
    auto* file = static_cast<QFile*>(png_get_io_ptr(png));
    if (file->read(reinterpret_cast<char*>(data), qint64(length)) != qint64(length))
        png_error(png, "the file ends early");
}

void ignorePngWarning(png_structp, png_const_charp) {}

// A damaged file is no news to report here: the picture is left to the picture reader, which reports as it does.
[[noreturn]] void stopOnPngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Reads the rows of `stream` into its averager. Returns false when the file is no PNG that can be read row by row
// (an interlaced one comes in passes over the whole picture) or is damaged on the way; the caller then leaves the
// picture to the picture reader. Called with every object of the read made already: a PNG error jumps back to here.
bool streamPngRows(PngStream& stream, QSize shown)
{
    png_structp png = stream.png;
    png_infop info = stream.info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &stream.file, readPngBytes);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (interlace != PNG_INTERLACE_NONE || width > png_uint_32(std::numeric_limits<int>::max() / 4) ||
        height > png_uint_32(std::numeric_limits<int>::max()))
        return false;
    const QSize natural{int(width), int(height)};
    const bool transparentEntries = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool alpha = transparentEntries || (colourType & PNG_COLOR_MASK_ALPHA) != 0;

    // A picture of one bit without transparency is counted from its own packed rows, most significant bit first.
    png_colorp palette = nullptr;
    int paletteSize = 0;
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_get_PLTE(png, info, &palette, &paletteSize);
    if (depth == 1 && !transparentEntries &&
        (colourType == PNG_COLOR_TYPE_GRAY || (colourType == PNG_COLOR_TYPE_PALETTE && paletteSize >= 2))) {
        const QRgb off = palette ? qRgb(palette[0].red, palette[0].green, palette[0].blue) : qRgb(0, 0, 0);
        const QRgb on = palette ? qRgb(palette[1].red, palette[1].green, palette[1].blue) : qRgb(255, 255, 255);
        stream.averager.emplace(natural, shown, false);
        if (!stream.averager->usable())
            return false;
        stream.row.resize(png_get_rowbytes(png, info));
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, stream.row.data(), nullptr);
            stream.averager->addOneBitRow(stream.row.data(), false, off, on);
        }
    } else {
        // Every other PNG as 32-bit pixels in the byte order of QRgb: palette and greys expanded, transparent
        // entries made alpha, 16 bits rounded to 8.
        if (colourType == PNG_COLOR_TYPE_PALETTE)
            png_set_palette_to_rgb(png);
        if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8)
            png_set_expand_gray_1_2_4_to_8(png);
        if (transparentEntries)
            png_set_tRNS_to_alpha(png);
        if (depth == 16)
            png_set_scale_16(png);
        if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(png);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#else
        png_set_swap_alpha(png);
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
#endif
        png_read_update_info(png, info);
        if (png_get_rowbytes(png, info) != size_t(width) * 4)
            return false;
        stream.averager.emplace(natural, shown, alpha);
        if (!stream.averager->usable())
            return false;
        stream.row.resize(size_t(width) * 4);
        auto* pixels = reinterpret_cast<QRgb*>(stream.row.data());
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, stream.row.data(), nullptr);
            if (alpha)
                for (png_uint_32 x = 0; x < width; ++x)
                    pixels[x] = qPremultiply(pixels[x]);
            stream.averager->addRow(pixels);
        }
    }
    png_read_end(png, nullptr);
    stream.result = stream.averager->result();
    return true;
}

// A PNG file reduced to `shown` as its rows are read, without the whole picture ever in memory; a null picture
// where it cannot be read that way.
QImage averagedPng(const QString& path, QSize shown)
{
    auto stream = std::make_unique<PngStream>();
    stream->file.setFileName(path);
    if (!stream->file.open(QIODevice::ReadOnly))
        return {};
    stream->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stopOnPngError, ignorePngWarning);
    if (!stream->png)
        return {};
    stream->info = png_create_info_struct(stream->png);
    if (!stream->info || !streamPngRows(*stream, shown))
        return {};
    return stream->result;
}

// Whether the picture reader can decode the picture at a smaller size instead of whole. The JPEG reader can, and so
// a huge photo never stands whole in memory. Every other reader decodes the picture whole and then scales it its own
// way (one of one bit into black and white, its palette lost), so those are read row by row here (PNG) or whole in
// their own format and averaged down here.
bool readerDecodesSmaller(QImageReader& reader)
{
    return reader.format() == "jpeg";
}

// The picture reader refuses a picture that would take more than its allocation limit at 32 bits a pixel, as if it
// were to be widened whole. A picture that is averaged down here stands only in its own format, so while it is read
// the limit weighs what that takes: a drawing of one bit of 20,000 x 20,000 pixels takes 48 MB, not 1.5 GB, and is
// read; one that takes more than the limit in its own format is still refused.
class OwnFormatLimit {
public:
    OwnFormatLimit(QImageReader& reader, QSize natural) : m_saved(QImageReader::allocationLimit())
    {
        const int depth = int(QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel());
        if (m_saved <= 0 || depth <= 0 || depth >= 32)
            return;
        const qint64 own = (qint64(natural.width()) * depth + 31) / 32 * 4 * natural.height();
        if (own > (qint64(m_saved) << 20))
            return;
        const qint64 widened = qint64(natural.width()) * natural.height() * 4;
        QImageReader::setAllocationLimit(int(std::min<qint64>(std::numeric_limits<int>::max(), (widened >> 20) + 1)));
    }
    ~OwnFormatLimit() { QImageReader::setAllocationLimit(m_saved); }
    OwnFormatLimit(const OwnFormatLimit&) = delete;
    OwnFormatLimit& operator=(const OwnFormatLimit&) = delete;

private:
    int m_saved;
};

// The picture as the picture reader gives it: a photo decoded at `size` where that is valid, any other picture
// whole in its own format.
QImage readWhole(QImageReader& reader, QSize natural, QSize size)
{
    if (!size.isValid())
        return reader.read();
    if (readerDecodesSmaller(reader)) {
        reader.setScaledSize(size);
        return reader.read();
    }
    const OwnFormatLimit limit(reader, natural);
    return reader.read();
}

} // namespace

QRectF fitPicture(QSizeF picture, QSizeF box)
{
    const double w = picture.width(), h = picture.height();
    const double W = box.width(), H = box.height();
    if (w <= 0 || h <= 0)
        return {};
    const double r = std::min(W / w, H / h);
    if (r >= 1)
        return QRectF((W - w) / 2, (H - h) / 2, w, h);
    return QRectF((W - w * r) / 2, (H - h * r) / 2, w * r, h * r);
}

PreviewPicture loadPreviewPicture(const QString& path, QSize box)
{
    PreviewPicture result;
    if (!path.isEmpty()) {
        QImageReader reader(path);
        QSize natural = reader.canRead() ? reader.size() : QSize();
        QSize size; // the size shown, where smaller than the picture's own
        if (natural.isValid() && !natural.isEmpty() && box.isValid() && !box.isEmpty()) {
            const QRectF shown = fitPicture(natural, box);
            if (shown.width() < natural.width())
                size = QSize(std::max(1, qRound(shown.width())), std::max(1, qRound(shown.height())));
        }
        QImage image = size.isValid() && reader.format() == "png" ? averagedPng(path, size) : QImage();
        if (image.isNull())
            image = readWhole(reader, natural, size);
        if (!image.isNull()) {
            if (size.isValid() && image.size() != size && image.width() >= size.width() &&
                image.height() >= size.height())
                image = averagedDown(image, size);
            result.pixmap = QPixmap::fromImage(image);
            result.natural = natural.isValid() && !natural.isEmpty() ? natural : image.size();
            result.loaded = true;
            return result;
        }
    }
    result.pixmap = common::emptyPicture();
    result.natural = result.pixmap.size();
    return result;
}

QSize showFittedPicture(QWidget* box, QLabel* image, const QString& path)
{
    const QSize inner = box->contentsRect().size();
    const PreviewPicture picture = loadPreviewPicture(path, inner);
    const QRectF place = fitPicture(picture.natural, inner);
    image->setScaledContents(true);
    image->setPixmap(picture.pixmap);
    image->setGeometry(qRound(place.x()), qRound(place.y()), qRound(place.width()), qRound(place.height()));
    image->show();
    return picture.natural;
}

} // namespace zv
