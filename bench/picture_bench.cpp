// ZV's picture boxes on huge drawings of thin lines: a picture of one bit of 20,000 x 20,000 pixels (a scanned
// worksheet at a high resolution) as a PNG, read row by row; one of 16,000 x 16,000 as a BMP (the largest the BMP
// reader takes), read whole in its own format; and a PNG with a palette of 8,000 x 8,000; each read for a thumbnail
// of 160 x 160 and for a box of 600 x 450. Besides the time, each run reports the most memory the read took above
// what the program held before it (rise_MB). Held whole at 32 bits a pixel the PNG of one bit would take 1,526 MB
// and the BMP 977 MB; in its own format the BMP takes 31 MB.
//
//   build/bench/picture_bench [--benchmark_filter=...]
#include "bench_helpers.h"
#include "composer/bank/bank_helpers.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString folder;

QString oneBitFile()
{
    return folder + QStringLiteral("/raster_een_bit.png");
}

QString oneBitBmpFile()
{
    return folder + QStringLiteral("/raster_een_bit.bmp");
}

QString paletteFile()
{
    return folder + QStringLiteral("/raster_palet.png");
}

// A grid of lines one pixel wide every 40 pixels each way and a diagonal, in `line` on white.
QImage drawing(int side, QImage::Format format, const QList<QRgb>& palette)
{
    QImage image(side, side, format);
    image.setColorTable(palette); // index 0 white, index 1 the line
    image.fill(0);
    for (int at = 13; at < side; at += 40)
        for (int k = 0; k < side; ++k) {
            image.setPixel(at, k, 1);
            image.setPixel(k, at, 1);
        }
    for (int k = 0; k < side; ++k)
        image.setPixel(k, k, 1);
    return image;
}

// Writes both drawings in a child process, so that drawing them leaves no mark on this process's memory.
bool writeDrawings()
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        const QRgb white = qRgb(255, 255, 255);
        const QImage oneBit = drawing(20000, QImage::Format_Mono, {white, qRgb(0, 0, 0)});
        const bool written = oneBit.save(oneBitFile(), "PNG") &&
                             drawing(16000, QImage::Format_Mono, {white, qRgb(0, 0, 0)}).save(oneBitBmpFile(), "BMP") &&
                             drawing(8000, QImage::Format_Indexed8, {white, qRgb(0, 0, 255), qRgb(255, 0, 0)})
                                 .save(paletteFile(), "PNG");
        _exit(written ? 0 : 1);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A field of /proc/self/status in MB.
double statusMegabytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Starts a new measure of this process's peak memory.
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Reads the file that `path()` names for a box of `box`.
void BM_ReadForBox(benchmark::State& state, QString (*path)(), QSize box)
{
    const QString file = path();
    double rise = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool peakReset = resetPeak();
        const double before = statusMegabytes("VmRSS:");
        state.ResumeTiming();
        const zv::PreviewPicture picture = zv::loadPreviewPicture(file, box);
        state.PauseTiming();
        if (!picture.loaded || picture.pixmap.width() > box.width() || picture.pixmap.height() > box.height()) {
            state.SkipWithError("the picture was not read at the size of its box");
            break;
        }
        if (peakReset)
            rise = std::max(rise, statusMegabytes("VmHWM:") - before);
        state.ResumeTiming();
    }
    state.counters["rise_MB"] = rise;
}

const QSize thumbnail(160, 160), largeBox(600, 450);
BENCHMARK_CAPTURE(BM_ReadForBox, OneBitPngThumbnail, oneBitFile, thumbnail)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadForBox, OneBitPngLargeBox, oneBitFile, largeBox)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadForBox, OneBitBmpThumbnail, oneBitBmpFile, thumbnail)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadForBox, OneBitBmpLargeBox, oneBitBmpFile, largeBox)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadForBox, PalettePngThumbnail, paletteFile, thumbnail)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadForBox, PalettePngLargeBox, paletteFile, largeBox)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Every large block straight from the system and back to it when freed, so that the memory a read takes shows
    // in the process's peak even when an earlier read freed as much.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    QTemporaryDir temporary;
    if (!temporary.isValid())
        return 1;
    folder = temporary.path();
    if (!writeDrawings()) {
        std::fprintf(stderr, "the drawings could not be written\n");
        return 1;
    }
    preferOffscreenPlatform();
    QApplication app(argc, argv);
    runBenchmarks(argc, argv);
    return 0;
}
