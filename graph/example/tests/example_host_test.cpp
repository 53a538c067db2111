// A host of the shared library, as MR is: only the exported interface, only invoke() with the dispatch
// identifiers. What a host needs and the library does not export makes this program fail to link.
#include "graph/example/example_host.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace qograph;

namespace {

QVariant read(Qo_Graph& g, int32_t id)
{
    QVariant v;
    EXPECT_EQ(g.invoke(id, InvokeKind::PropertyGet, {}, &v), 0);
    return v;
}

// The columns of the picture holding a vertical run of at least `length` pixels of one colour.
std::vector<int> columnsWithRun(const QImage& img, QRgb color, int length)
{
    std::vector<int> out;
    for (int x = 0; x < img.width(); ++x) {
        int run = 0, best = 0;
        for (int y = 0; y < img.height(); ++y) {
            run = img.pixel(x, y) == color ? run + 1 : 0;
            best = std::max(best, run);
        }
        if (best >= length)
            out.push_back(x);
    }
    return out;
}

int count(const QImage& img, QRgb color)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == color;
    return n;
}

TEST(GraphHost, DrawsAndSavesTheGradingGraphThroughTheExportedInterface)
{
    std::unique_ptr<Qo_Graph> graph(createControl(QString::fromLatin1(ProgId)));
    ASSERT_TRUE(graph);
    graph->resize(480, 320);
    qograph_example::ExampleHost host(graph.get());
    ASSERT_EQ(graph->loadProperties(qograph_example::ExampleHost::designProperties()), 0);
    ASSERT_EQ(host.windowLoaded(), 0);
    host.askCount = host.loadedCount = 0;
    ASSERT_EQ(host.setMaximumScore(40), 0);
    EXPECT_EQ(host.askCount, 3 * 41); // the density, MakeFunction and ReloadFunctions each sample 0 .. 40
    EXPECT_EQ(host.loadedCount, 3);
    EXPECT_EQ(read(*graph, dispid::HorIntervalHi).toDouble(), 40);
    EXPECT_EQ(read(*graph, dispid::HorTickDistance).toDouble(), 5);
    EXPECT_EQ(read(*graph, dispid::FuncWidth).toInt(), 3);
    EXPECT_EQ(graph->drawingArea(), QRect(1, 1, 478, 318));

    // The red bonus line at score 0 stands left of the blue line at the highest score.
    const QImage shown = graph->composeImage();
    ASSERT_EQ(shown.size(), QSize(478, 318));
    const std::vector<int> red = columnsWithRun(shown, qRgb(255, 0, 0), 100);
    const std::vector<int> blue = columnsWithRun(shown, qRgb(0, 0, 255), 100);
    ASSERT_EQ(red.size(), 1u);
    ASSERT_EQ(blue.size(), 1u);
    EXPECT_LT(red[0] + 300, blue[0]);

    // The file holds the picture as shown, bottom row first.
    QTemporaryDir dir;
    const QString path = dir.filePath("cijfers.bmp");
    ASSERT_EQ(host.saveBitmap(path), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray b = file.readAll();
    const int row = ((3 * 478 + 3) / 4) * 4;
    ASSERT_EQ(b.size(), 318 * row + 54);
    for (int y = 0; y < 318; y += 7)
        for (int x = 0; x < 478; x += 5) {
            const char* p = b.constData() + 54 + (317 - y) * row + 3 * x;
            ASSERT_EQ(qRgb(uint8_t(p[2]), uint8_t(p[1]), uint8_t(p[0])), shown.pixel(x, y)) << x << "," << y;
        }
}

TEST(GraphHost, AnOmittedArgumentMadeByTheHostIsKnownAsOmitted)
{
    // The marker type is registered on both sides of the library boundary; both must mean the same type.
    std::unique_ptr<Qo_Graph> graph(createControl(QStringLiteral("Qo_Graph")));
    graph->resize(200, 150);
    const QVariant omitted = QVariant::fromValue(Missing{});
    EXPECT_TRUE(isMissing(omitted));
    EXPECT_EQ(count(graph->composeImage(), qRgb(1, 0, 0)), 0);
    ASSERT_EQ(graph->invoke(dispid::GraphPoint, InvokeKind::Method, {50.0, 50.0, omitted, omitted}), 0);
    // An omitted fill colour is the colour value 1.
    EXPECT_GT(count(graph->composeImage(), qRgb(1, 0, 0)), 0);
    EXPECT_EQ(graph->invoke(dispid::SetFunctionValue, InvokeKind::Method, {0, omitted, 1.0}),
              error::ArgumentNotOptional);
}

} // namespace
