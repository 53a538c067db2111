// Extra points and lines, Clear, the bitmap file, and the example host driving the control.
#include "graph/example/example_host.h"
#include "graph/qograph_bmp_p.h"
#include "graph_test_support.h"
#include "platform/testsupport/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace qograph;

namespace {

// Reads four bytes at offset at as a little-endian unsigned value: the loop starts at the highest
// byte and shifts it up, so bytes 36 00 00 00 give 54.
uint32_t u32(const QByteArray& b, int at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

// Little-endian 16-bit read: bytes 18 00 give 24.
uint16_t u16(const QByteArray& b, int at)
{
    return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}

// An unreadable file gives an empty array, so later size or content checks fail instead of
// crashing.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

TEST(GraphOverlays, PointsLinesAndTheirPools)
{
    auto g = makeGraph(400, 300);
    // The interval is set before the column is taken, so col is where x = 5 lands under the same
    // scale the line is drawn with.
    put(*g, dispid::HorIntervalHi, 40.0);
    const int col = int(priv(*g).toScreenX(5));
    ASSERT_EQ(call(*g, dispid::GraphLine, {5.0, 0.0, 5.0, 100.0, 0x0000FF, 1}), 0);
    // With only coordinates the point takes its defaults, border 0 and fill 1, which the next
    // lines check.
    ASSERT_EQ(call(*g, dispid::GraphPoint, {20.0, 50.0}), 0);
    QImage img = g->composeImage();
    EXPECT_EQ(img.pixel(col, int(priv(*g).toScreenY(37))), qRgb(255, 0, 0));
    const CircleItem& p = priv(*g).m_shpGP[0];
    // The point's box starts 3 pixels left of and above its centre, so the centre pixel is left +
    // 3, top + 3.
    EXPECT_EQ(p.left, priv(*g).toScreenX(20) - 3);
    EXPECT_EQ(p.top, priv(*g).toScreenY(50) - 3);
    EXPECT_EQ(p.border, 0u);
    EXPECT_EQ(p.fill, 1u);
    // Fill 1 in OLE order is red 1, green 0, blue 0.
    EXPECT_EQ(img.pixel(int(p.left) + 3, int(p.top) + 3), qRgb(1, 0, 0));
    // The left edge of the box on the centre row is border, drawn in border colour 0, black.
    EXPECT_EQ(img.pixel(int(p.left), int(p.top) + 3), qRgb(0, 0, 0));
    // missing() leaves the fill at its default 1 while the border takes the given colour.
    ASSERT_EQ(call(*g, dispid::GraphPoint, {30.0, 50.0, 0x0000FF, missing()}), 0);
    EXPECT_EQ(priv(*g).m_shpGP[1].border, 0x0000FFu);
    EXPECT_EQ(priv(*g).m_shpGP[1].fill, 1u);

    call(*g, dispid::GraphLine, {1.0, 1.0, 2.0, 2.0});
    call(*g, dispid::GraphLine, {1.0, 1.0, 3.0, 3.0, missing(), 2});
    // Slot 1 got no style argument and takes style 1; slot 2 keeps the style 2 it was given.
    EXPECT_EQ(priv(*g).m_lnGL[1].style, 1);
    EXPECT_EQ(priv(*g).m_lnGL[2].style, 2);
    ASSERT_EQ(call(*g, dispid::Clear), 0);
    EXPECT_EQ(priv(*g).m_linesInUse, 0);
    EXPECT_EQ(priv(*g).m_pointsInUse, 0);
    // After Clear new lines reuse the slots from index 0; the pool keeps its three entries and
    // hides the unused one instead of removing it.
    call(*g, dispid::GraphLine, {10.0, 0.0, 10.0, 100.0});
    call(*g, dispid::GraphLine, {20.0, 0.0, 20.0, 100.0});
    ASSERT_EQ(priv(*g).m_lnGL.size(), 3u);
    EXPECT_TRUE(priv(*g).m_lnGL[0].visible);
    EXPECT_TRUE(priv(*g).m_lnGL[1].visible);
    EXPECT_FALSE(priv(*g).m_lnGL[2].visible);
    EXPECT_EQ(priv(*g).m_lnGL[1].x1, priv(*g).toScreenX(20));
    img = g->composeImage();
    // The same pixel that was red now shows the background, so Clear also repaints.
    EXPECT_EQ(img.pixel(col, int(priv(*g).toScreenY(37))), ole(0xC0C0C0)); // the old line is gone
}

TEST(GraphOverlays, PointPoolOverflowAndHidingEveryItem)
{
    auto g = makeGraph();
    // Both pools count in 16 bits: one more than 32767 in use is refused and changes nothing.
    Qo_GraphPrivate& d = priv(*g);
    // One record per pool: method id, call arguments, a member function that presets the in-use
    // count, and a pointer to the counter, so one loop body checks both pools.
    struct Pool {
        int32_t method;
        QVariantList args;
        void (Qo_GraphPrivate::*preset)(int);
        int Qo_GraphPrivate::*inUse;
    };
    for (const Pool& pool :
         {Pool{dispid::GraphPoint, {1.0, 1.0}, &Qo_GraphPrivate::setGraphPointCount, &Qo_GraphPrivate::m_pointsInUse},
          Pool{dispid::GraphLine,
               {1.0, 1.0, 2.0, 2.0},
               &Qo_GraphPrivate::setGraphLineCount,
               &Qo_GraphPrivate::m_linesInUse}}) {
        // Prints the method id in hex, so a failure shows which pool it came from.
        SCOPED_TRACE(QString::number(pool.method, 16).toStdString());
        (d.*pool.preset)(32767);
        // The pool is preset to 32767 items in use, so one more is refused and the count stays as
        // it was.
        EXPECT_EQ(call(*g, pool.method, pool.args), error::Overflow);
        EXPECT_EQ(d.*pool.inUse, 32767);
        call(*g, dispid::Clear);
        EXPECT_EQ(d.*pool.inUse, 0);
        EXPECT_EQ(call(*g, pool.method, pool.args), 0);
        EXPECT_EQ(d.*pool.inUse, 1);
    }

    // Items shown before the number of functions shrank to 0 are still hidden.
    put(*g, dispid::NoFunctions, 2);
    // Visibility is set directly while two functions exist, so the items stay shown after the
    // count drops to 0.
    priv(*g).m_lnRaakLijn[0].visible = priv(*g).m_lnRaakLijn[1].visible = true;
    priv(*g).m_shpPoint[0].visible = true;
    put(*g, dispid::NoFunctions, 0);
    EXPECT_EQ(call(*g, dispid::HideFocus), 0);
    EXPECT_FALSE(priv(*g).m_lnRaakLijn[0].visible);
    EXPECT_FALSE(priv(*g).m_shpPoint[0].visible);
    // Clear must hide these items as well, not only HideFocus.
    priv(*g).m_lnRaakLijn[0].visible = true;
    call(*g, dispid::Clear);
    EXPECT_FALSE(priv(*g).m_lnRaakLijn[0].visible);
}

TEST(GraphBitmap, FileLayoutForSmallSizes)
{
    // row is the padded byte length of one pixel row and size the whole file: for w = 10, 30 bytes
    // round up to 32, and 54 + 5 × 32 = 214; for w = 3, 9 rounds to 12 and 54 + 2 × 12 = 78.
    struct Case {
        int w, h, row, size;
    };
    for (const Case& c : {Case{10, 5, 32, 214}, Case{3, 2, 12, 78}, Case{1, 1, 4, 58}, Case{400, 300, 1200, 360054}}) {
        QImage img(c.w, c.h, QImage::Format_RGB32);
        img.fill(qRgb(0xC0, 0xC0, 0x00)); // OLE 0x00C0C0
        // Red, green and blue all differ in the top left pixel, so a swapped channel order shows
        // up.
        img.setPixel(0, 0, qRgb(1, 2, 3));
        const QByteArray b = encodeBmp24(img);
        EXPECT_EQ(bmpRowBytes(c.w), c.row);
        ASSERT_EQ(b.size(), c.size);
        // Header checks: magic, file size, reserved zero, pixel offset 54, info header size 40,
        // width, positive height, one plane and 24 bits per pixel.
        EXPECT_EQ(b.left(2), "BM");
        EXPECT_EQ(u32(b, 2), uint32_t(c.size));
        EXPECT_EQ(u32(b, 6), 0u);
        EXPECT_EQ(u32(b, 10), 54u);
        EXPECT_EQ(u32(b, 14), 40u);
        EXPECT_EQ(u32(b, 18), uint32_t(c.w));
        EXPECT_EQ(u32(b, 22), uint32_t(c.h));
        EXPECT_EQ(u16(b, 26), 1);
        EXPECT_EQ(u16(b, 28), 24);
        // Every remaining header byte up to the pixel data must be zero.
        for (int at = 30; at < 54; ++at)
            EXPECT_EQ(b[at], '\0') << at;
        // Top left pixel is in the last row of the file: blue, green, red.
        const int top = 54 + (c.h - 1) * c.row;
        EXPECT_EQ(uint8_t(b[top]), 3);
        EXPECT_EQ(uint8_t(b[top + 1]), 2);
        EXPECT_EQ(uint8_t(b[top + 2]), 1);
        // With one row the first row in the file is also the top row, which holds the marked
        // pixel, so the background check is skipped.
        if (c.h > 1) {
            EXPECT_EQ(uint8_t(b[54]), 0x00); // bottom row first: OLE 0x00C0C0 as B, G, R
            EXPECT_EQ(uint8_t(b[55]), 0xC0);
            EXPECT_EQ(uint8_t(b[56]), 0xC0);
        }
        // Padding bytes after the 3 × w colour bytes of each row must be zero.
        for (int y = 0; y < c.h; ++y)
            for (int p = 3 * c.w; p < c.row; ++p)
                EXPECT_EQ(b[54 + y * c.row + p], '\0');
    }
}

TEST(GraphBitmap, SavesTheComposedPictureSafely)
{
    QTemporaryDir dir;
    auto g = makeGraph(123, 77);
    RecordingSink sink(g.get());
    // The sink answers each value request with x itself, so MakeFunction can sample.
    sink.fn = [](int, double x) { return x; };
    call(*g, dispid::MakeFunction);
    call(*g, dispid::Clear);
    call(*g, dispid::GraphLine, {50.0, 0.0, 50.0, 100.0, 0xFF0000, 1});
    const QImage shown = g->composeImage();
    const QString path = dir.filePath("graph.bmp");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Filling the target with a longer file first proves the save replaces it whole: the size
        // check would fail on any bytes left over.
        f.write(QByteArray(100000, 'x')); // an older, longer file
    }
    sink.events.clear();
    ASSERT_EQ(call(*g, dispid::SaveAsBMP, {path}), 0);
    const QByteArray b = readAll(path);
    const int r = bmpRowBytes(123);
    ASSERT_EQ(b.size(), 77 * r + 54);
    for (int y = 0; y < 77; ++y)
        for (int x = 0; x < 123; ++x) {
            // File row 76 − y holds image row y, since rows are stored bottom up; bytes are blue,
            // green, red.
            const char* p = b.constData() + 54 + (76 - y) * r + 3 * x;
            ASSERT_EQ(qRgb(uint8_t(p[2]), uint8_t(p[1]), uint8_t(p[0])), shown.pixel(x, y)) << x << "," << y;
        }
    EXPECT_EQ(priv(*g).m_linesInUse, 0); // saving ends with Clear
    EXPECT_EQ(sink.count(eventid::AskForValue), 0);

    // A failed save reports the error, keeps the older file and clears nothing.
    call(*g, dispid::GraphLine, {50.0, 0.0, 50.0, 100.0});
    // A folder that does not exist gives PathNotFound; an empty name and a name that is a folder
    // give PathFileAccessError.
    EXPECT_EQ(call(*g, dispid::SaveAsBMP, {dir.filePath("missing/graph.bmp")}), error::PathNotFound);
    EXPECT_EQ(call(*g, dispid::SaveAsBMP, {QString()}), error::PathFileAccessError);
    EXPECT_EQ(call(*g, dispid::SaveAsBMP, {dir.path()}), error::PathFileAccessError);
    EXPECT_EQ(priv(*g).m_linesInUse, 1);
    // The folder loses its write permission, so replacing the file must fail.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    if (getuid() != 0) { // root writes anyway
        EXPECT_EQ(call(*g, dispid::SaveAsBMP, {path}), error::PermissionDenied);
    }
    // Write permission comes back, so the folder can be removed at the end; the file must still
    // hold the first save's bytes.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readAll(path), b);
}

TEST(GraphExampleHost, GradesOnTheLine)
{
    auto g = makeGraph();
    qograph_example::ExampleHost host(g.get());
    struct Case {
        double ls, hs, lc, hc, score, grade;
    };
    const std::vector<Case> cases = {
        {0, 100, 1, 10, 5, 1.5},                            // 1.45 lies on a half and rounds up
        {0, 100, 1, 10, 55, 6},                             // 5.95
        {0, 8, -2, 10, 3, 2.5},  {0, 16, -2, 10, 1, -1.2},  // -1.25: halves round up below zero too
        {0, 40, 1, 10, 10, 3.3}, {0, 40, 1, 10, -3, 1},     // up to the lowest score: the lowest grade
        {0, 30, 1, 10, 35, 10},                             // from the highest score on: the highest grade
        {10, 5, 1, 10, 10, 1},                              // bounds in the wrong order: no division
        {10, 5, 1, 10, 11, 10},  {0, 40, 1.5, 9.5, 40, 10}, // typed bounds count as whole numbers, a half to even
        {0, 40, 2.5, 9.5, 0, 2},
    };
    // A grade runs on a straight line from (lowScore, lowGrade) to (highScore, highGrade), rounded
    // to tenths: 0..100 onto 1..10 at score 5 gives 1 + 9 × 5 / 100 = 1.45, which the case table
    // expects as 1.5.
    for (const Case& c : cases) {
        host.lowScore = c.ls;
        host.highScore = c.hs;
        host.lowGrade = c.lc;
        host.highGrade = c.hc;
        EXPECT_DOUBLE_EQ(host.grade(c.score), c.grade)
            << c.ls << " " << c.hs << " " << c.lc << " " << c.hc << " " << c.score;
    }
}

TEST(GraphExampleHost, GradingLineAsTheScoreWindowDrawsIt)
{
    auto g = makeGraph(480, 320);
    qograph_example::ExampleHost host(g.get());
    ASSERT_EQ(g->loadProperties(qograph_example::ExampleHost::designProperties()), 0);
    EXPECT_EQ(host.askCount, 501); // the design samples 0 .. 100 at 0.2
    EXPECT_TRUE(get(*g, dispid::Border).toBool());
    // With the border on, the drawing area loses one pixel on each side: 480 × 320 becomes 478 ×
    // 318 at (1, 1).
    EXPECT_EQ(g->drawingArea(), QRect(1, 1, 478, 318));
    ASSERT_EQ(host.windowLoaded(), 0);
    EXPECT_EQ(get(*g, dispid::FuncWidth).toInt(), 3);

    struct Range {
        int max;
        double end, tick;
    };
    // Each case gives the highest score set, then the end of the horizontal interval and the tick
    // distance expected for it.
    for (const Range& r : {Range{8, 10, 5}, Range{37, 40, 5}, Range{50, 50, 5}, Range{51, 60, 10}, Range{99, 100, 10},
                           Range{100, 100, 10}, Range{101, 120, 20}, Range{200, 200, 20}, Range{201, 220, 50}}) {
        host.highScore = r.max;
        ASSERT_EQ(host.setMaximumScore(r.max), 0) << r.max;
        EXPECT_EQ(get(*g, dispid::HorIntervalHi).toDouble(), r.end);
        EXPECT_EQ(get(*g, dispid::HorTickDistance).toDouble(), r.tick);
        // One sample for each whole score from 0 to max, so max + 1 samples.
        EXPECT_EQ(priv(*g).m_sampleCount, r.max + 1);
    }

    host.highScore = 40;
    host.askCount = 0;
    ASSERT_EQ(host.setMaximumScore(40), 0);
    EXPECT_EQ(host.askCount, 3 * 41); // density, MakeFunction, ReloadFunctions
    // At score 10 of 40, 1 + 9 × 10 / 40 = 3.25 rounds to 3.3, as in the grading cases.
    EXPECT_EQ(priv(*g).m_samples[0][10].Y, 3.3);
    EXPECT_EQ(priv(*g).m_samples[0][40].Y, 10);
    // From 0 to 40 with ticks every 5, 9 ticks show.
    EXPECT_EQ(priv(*g).m_horTickCount, 9);
    EXPECT_EQ(priv(*g).m_verTickCount, 11);

    // Lowest grade below zero widens the vertical range, as leaving the box does.
    put(*g, dispid::VerIntervalLo, -2.0);
    host.drawGrading();
    // The range now starts at −2, and two more ticks appear.
    EXPECT_EQ(priv(*g).m_verTickCount, 13);

    const QImage img = g->composeImage();
    const int mid = int(priv(*g).toScreenY(5.5));
    EXPECT_EQ(img.pixel(int(priv(*g).toScreenX(0)), mid), qRgb(255, 0, 0));  // bonus line on the axis
    EXPECT_EQ(img.pixel(int(priv(*g).toScreenX(40)), mid), qRgb(0, 0, 255)); // highest score

    // A highest score typed as 30.4 counts as 30: the blue line moves there, the samples follow.
    host.highScore = 30.4;
    ASSERT_EQ(host.drawGrading(), 0);
    // Two lines in use: the bonus line in slot 0 and the highest score line in slot 1.
    ASSERT_EQ(priv(*g).m_linesInUse, 2);
    EXPECT_EQ(priv(*g).m_lnGL[1].x1, priv(*g).toScreenX(30));
    // Sample 31 lies past the highest score of 30, so it takes the highest grade.
    EXPECT_EQ(priv(*g).m_samples[0][31].Y, 10);
    // The highest score is set back to 40 before saving.
    host.highScore = 40;
    host.drawGrading();

    QTemporaryDir dir;
    const QString path = dir.filePath("cijfers.bmp");
    ASSERT_EQ(host.saveBitmap(path), 0);
    const QByteArray b = readAll(path);
    // The saved picture has the size of the drawing area, 478 × 318, not the whole control.
    EXPECT_EQ(b.size(), 318 * bmpRowBytes(478) + 54);
    EXPECT_EQ(u32(b, 18), 478u);
}

} // namespace

namespace {

TEST(GraphScreen, TheScreenShowsTheComposedPictureInsideTheBorder)
{
    auto g = makeGraph(200, 150);
    RecordingSink sink(g.get());
    sink.fn = [](int, double x) { return x; };
    call(*g, dispid::MakeFunction);
    // A point with border colour 0 and fill 0x00FF00.
    call(*g, dispid::GraphPoint, {50.0, 50.0, 0, 0x00FF00});
    put(*g, dispid::Border, true);
    EXPECT_EQ(g->drawingArea(), QRect(1, 1, 198, 148));
    const QImage composed = g->composeImage();
    ASSERT_EQ(composed.size(), QSize(198, 148));
    const QImage screen = g->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), QSize(200, 150));
    // The corner and a right edge pixel lie on the black border.
    EXPECT_EQ(screen.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(screen.pixel(199, 75), qRgb(0, 0, 0));
    // Inside the border the control shows exactly the picture composeImage gives.
    EXPECT_EQ(screen.copy(1, 1, 198, 148), composed);
}

} // namespace

namespace {

TEST(GraphBitmap, AFileThatCannotBeReplacedIsReportedAsPermissionDeniedAndKept)
{
    // The test runs the save as another user, so without one it is skipped.
    if (!plat::test::canRunUnprivileged())
        GTEST_SKIP() << "no unprivileged user here";
    struct Case {
        const char* what;
        mode_t folder, file;
    };
    const std::vector<Case> cases = {
        {"a read-only folder over a writable file", 0555, 0666},
        {"a writable folder over a read-only file", 0777, 0444},
    };
    auto g = makeGraph(40, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("graph.bmp");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("an older picture");
        }
        // The file's mode is set before the folder's; each case makes the file impossible to
        // replace, through the folder or through the file itself.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.file), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), c.folder), 0);
        call(*g, dispid::GraphLine, {50.0, 0.0, 50.0, 100.0});
        // Only one int comes back from runUnprivileged, so the error and the line count are packed
        // as e × 10 + lines: 70 × 10 + 1 = 701 expected.
        EXPECT_EQ(plat::test::runUnprivileged([&] {
                      const int e = call(*g, dispid::SaveAsBMP, {path});
                      // A failed save clears nothing.
                      return e * 10 + priv(*g).m_linesInUse;
                  }),
                  error::PermissionDenied * 10 + 1);
        ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
        // The older content is untouched.
        EXPECT_EQ(readAll(path), "an older picture");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"graph.bmp"})); // no temporary file left
        // Clear empties the line pool, so each case starts with one line in use.
        call(*g, dispid::Clear);
    }
}

} // namespace

namespace {

// The on and off runs along a row from column x0, n pixels long, of pixels in colour c: "+4 -2 +4 ...".
std::string runsAlong(const QImage& img, int y, int x0, int n, QRgb c)
{
    // Runs start in the state of the first pixel; each change of state writes the run just ended,
    // and the last run is added without a trailing space. On, on, off gives "+2 -1".
    std::string out;
    bool on = img.pixel(x0, y) == c;
    int length = 0;
    for (int x = x0; x < x0 + n; ++x) {
        if ((img.pixel(x, y) == c) == on) {
            ++length;
            continue;
        }
        out += (on ? "+" : "-") + std::to_string(length) + " ";
        on = !on;
        length = 1;
    }
    return out + (on ? "+" : "-") + std::to_string(length);
}

// The runs a pen pattern of the toolkit (dash and gap lengths in pixels, repeated) gives over n pixels; an
// empty pattern is a solid line.
std::string runsOfPattern(const std::vector<int>& pattern, int n)
{
    // An empty pattern has no gaps, so one run covers all n pixels.
    if (pattern.empty())
        return "+" + std::to_string(n);
    // The pattern is painted on a white row and read back with runsAlong, so expected and measured
    // runs share one format; even entries are dashes, odd ones gaps, repeated until n. Dash over
    // 10 pixels gives "+4 -2 +4".
    QImage row(n, 1, QImage::Format_RGB32);
    row.fill(Qt::white);
    int x = 0;
    for (size_t i = 0; x < n; i = (i + 1) % pattern.size()) {
        for (int k = 0; k < pattern[i] && x < n; ++k, ++x)
            if (i % 2 == 0)
                row.setPixel(x, 0, qRgb(0, 0, 0));
    }
    return runsAlong(row, 0, 0, n, qRgb(0, 0, 0));
}

// Dash and gap lengths in pixels, as runsOfPattern takes them.
const std::vector<int> Solid = {};
const std::vector<int> Dash = {4, 2};
const std::vector<int> Dot = {1, 2};
const std::vector<int> DashDot = {4, 2, 1, 2};
const std::vector<int> DashDotDot = {4, 2, 1, 2, 1, 2};

TEST(GraphStyles, GridLineStylesAndLineStylesDrawTheirPatterns)
{
    constexpr QRgb Green = qRgb(0, 255, 0);
    struct Case {
        int style;
        // The grid and the extra line take the same style number but read it from different
        // tables.
        std::optional<std::vector<int>> grid, line; // nothing: invisible
    };
    // Grid lines take the pen styles (0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot, 5 invisible,
    // 6 inside solid); extra lines the line styles (0 invisible, 1 solid, 2 dashed, 3 dotted, 4 dash-dot,
    // 5 dash-dot-dot, 6 inside solid).
    const std::vector<Case> cases = {
        {0, Solid, std::nullopt},      {1, Dash, Solid},  {2, Dot, Dash}, {3, DashDot, Dot}, {4, DashDotDot, DashDot},
        {5, std::nullopt, DashDotDot}, {6, Solid, Solid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        auto g = makeGraph(400, 300);
        put(*g, dispid::HorGridEnabled, false);
        put(*g, dispid::GridColor, 0x00FF00);
        put(*g, dispid::GridLineStyle, c.style);
        call(*g, dispid::Clear); // a repaint draws the grid afresh in its style
        const Qo_GraphPrivate& d = priv(*g);
        // Runs are measured from the column of x = 0 over 40 pixels.
        const int x0 = int(d.toScreenX(0));
        // The grid on the drawing surface, under the axes: the horizontal line at 50.
        EXPECT_EQ(runsAlong(d.m_canvas, int(d.toScreenY(50)), x0, 40, Green),
                  c.grid ? runsOfPattern(*c.grid, 40) : "-40");
        // An extra line in the same colour and the same style number, measured on the composed
        // picture rather than on the canvas.
        ASSERT_EQ(call(*g, dispid::GraphLine, {0.0, 25.0, 100.0, 25.0, 0x00FF00, c.style}), 0);
        EXPECT_EQ(runsAlong(g->composeImage(), int(d.toScreenY(25)), x0, 40, Green),
                  c.line ? runsOfPattern(*c.line, 40) : "-40");
    }
}

} // namespace
