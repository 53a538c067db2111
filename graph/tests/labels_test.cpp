// Tick value and axis-name labels with the control's own fonts: whole on the picture, a pixel off every edge,
// the same whatever font the host application uses; and the room the layout leaves for them.
#include "graph/example/example_host.h"
#include "graph_test_support.h"

#include <QApplication>
#include <QFontInfo>
#include <QPainter>

using namespace qograph;

namespace {

// The example host's grading graph (maximum score 40) with the control's own text measuring.
std::unique_ptr<Qo_Graph> exampleGraph(std::unique_ptr<qograph_example::ExampleHost>& host)
{
    auto g = std::make_unique<Qo_Graph>();
    g->resize(480, 320);
    host = std::make_unique<qograph_example::ExampleHost>(g.get());
    EXPECT_EQ(g->loadProperties(qograph_example::ExampleHost::designProperties()), 0);
    EXPECT_EQ(host->windowLoaded(), 0);
    EXPECT_EQ(host->setMaximumScore(40), 0);
    return g;
}

// The pixels a caption's text sets when drawn alone.
int inkOf(const QString& caption, const QFont& font)
{
    QImage scratch(200, 60, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    QPainter p(&scratch);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(50, 40), caption);
    p.end();
    int n = 0;
    for (int y = 0; y < scratch.height(); ++y)
        for (int x = 0; x < scratch.width(); ++x)
            n += scratch.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

// The pixels where two pictures differ, within a box.
int differing(const QImage& a, const QImage& b, QRect box)
{
    int n = 0;
    box &= a.rect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

TEST(GraphLabels, TickValuesAreDrawnWholeAPixelOffEveryEdge)
{
    std::unique_ptr<qograph_example::ExampleHost> host;
    auto g = exampleGraph(host);
    const Qo_GraphPrivate& d = priv(*g);
    EXPECT_EQ(QFontInfo(d.m_tickFont).family(), "DejaVu Sans");
    // The tick values' ink: where the picture changes when they are drawn in the background colour.
    ASSERT_EQ(put(*g, dispid::TickColor, 0x00FF00), 0);
    const QImage img = g->composeImage();
    ASSERT_EQ(put(*g, dispid::TickColor, get(*g, dispid::BackColor)), 0);
    const QImage bare = g->composeImage();
    ASSERT_EQ(img.size(), QSize(478, 318));

    // Nothing of a tick value on the outermost rows and columns ("10" used to touch the left edge and "40"
    // to be cut at the right one).
    EXPECT_EQ(differing(img, bare, QRect(0, 0, 1, img.height())), 0);
    EXPECT_EQ(differing(img, bare, QRect(img.width() - 1, 0, 1, img.height())), 0);
    EXPECT_EQ(differing(img, bare, QRect(0, 0, img.width(), 1)), 0);
    EXPECT_EQ(differing(img, bare, QRect(0, img.height() - 1, img.width(), 1)), 0);

    // Every label shows all of its text, on whole pixels, inside its own box.
    int boxed = 0;
    std::vector<LabelItem> labels = d.m_lblHorIndex;
    labels.insert(labels.end(), d.m_lblVerIndex.begin(), d.m_lblVerIndex.end());
    ASSERT_EQ(labels.size(), 9u + 11u);
    for (const LabelItem& l : labels) {
        SCOPED_TRACE(l.caption.toStdString());
        EXPECT_EQ(l.left, std::floor(l.left));
        EXPECT_EQ(l.top, std::floor(l.top));
        const int ink = differing(img, bare, QRect(int(l.left), int(l.top), l.width, l.height));
        EXPECT_EQ(ink, inkOf(l.caption, d.m_tickFont));
        boxed += ink;
    }
    EXPECT_EQ(boxed, differing(img, bare, img.rect()));
}

TEST(GraphLabels, TheControlsFontsGiveTheLabelHeightsTheLayoutWasDesignedFor)
{
    const std::shared_ptr<TextMetrics> metrics = defaultTextMetrics();
    EXPECT_EQ(metrics->tickLabelSize("100").height(), 10);
    EXPECT_EQ(metrics->nameLabelSize("HorValue").height(), 13);
}

// Puts the application's font back when it goes.
struct ApplicationFont {
    QFont saved = QApplication::font();
    explicit ApplicationFont(const QFont& font) { QApplication::setFont(font); }
    ~ApplicationFont() { QApplication::setFont(saved); }
};

TEST(GraphLabels, TheApplicationFontChangesNothingOfTheGraph)
{
    std::unique_ptr<qograph_example::ExampleHost> plainHost;
    auto plain = exampleGraph(plainHost);
    const QImage expected = plain->composeImage();
    {
        ApplicationFont serif(QFont(QStringLiteral("DejaVu Serif"), 20, QFont::Bold, true));
        std::unique_ptr<qograph_example::ExampleHost> host;
        auto g = exampleGraph(host);
        const QImage other = g->composeImage();
        ASSERT_EQ(other.size(), expected.size());
        EXPECT_EQ(differing(other, expected, expected.rect()), 0);
        // Also for a control that was made before the host changed its font.
        ASSERT_EQ(plainHost->drawGrading(), 0);
        EXPECT_EQ(differing(plain->composeImage(), expected, expected.rect()), 0);
    }
}

// Text metrics whose tick values and names are taller than the designed 10 and 13 pixels.
class TallMetrics : public TextMetrics {
public:
    QSize tickLabelSize(const QString& t) const override { return QSize(6 * int(t.size()), 12); }
    QSize nameLabelSize(const QString& t) const override { return QSize(7 * int(t.size()), 15); }
};

TEST(GraphLabels, TheLayoutLeavesTheRoomTheTextNeeds)
{
    struct Case {
        const char* what;
        bool tall;
        QString horName, verName;
        double below; // rows below the horizontal axis
        double top;   // the plot's first row
    };
    const std::vector<Case> cases = {
        {"designed sizes, no names", false, "", "", 18, 5},
        {"designed sizes, names", false, "x", "y", 31, 18},
        {"taller text, no names", true, "", "", 20, 6},
        {"taller text, names", true, "x", "y", 35, 21},
    };
    const FixedMetrics fixed;
    const TallMetrics tall;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextMetrics& metrics = c.tall ? static_cast<const TextMetrics&>(tall) : fixed;
        // The horizontal axis on the bottom edge (vertical 2 .. 10), and inside the plot (vertical -1 .. 9).
        const Layout bottom = arrange({axisOf(0, 40, 5), axisOf(2, 10, 1), {478, 318}, c.horName, c.verName}, metrics);
        EXPECT_EQ(318 - bottom.horAxis.y1(), c.below);
        EXPECT_EQ(bottom.plotTop, c.top);
        // Value 0 two hundredths above the bottom, so that the plot must shrink to make room below it.
        const Layout inside =
            arrange({axisOf(0, 40, 5), axisOf(-0.2, 9.8, 1), {478, 318}, c.horName, c.verName}, metrics);
        EXPECT_LE(inside.horAxis.y1() + c.below, 318);
        EXPECT_GT(inside.horAxis.y1() + c.below, 316); // and not more than it needs
        // The top tick value's label starts inside the picture, below the vertical axis name.
        EXPECT_GE(bottom.verLabels.back().top, c.verName.isEmpty() ? 0 : metrics.nameLabelSize(c.verName).height());
    }
}

} // namespace
