/*
 * Pixel-based checks of how labels draw their text, plus a scoped override of the application
 * font. showsWholeText grabs the label's image, measures the span of ink columns, and compares it
 * with the same text painted on a roomy canvas; equal spans mean nothing was clipped.
 * ScopedApplicationFont maps font families and puts the previous font back on destruction.
 */
#include "platform/testsupport/label_text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <utility>

namespace plat::test {

namespace {

// The first and last column of `area` holding a pixel that stands out from `ground` (-1, -1 when none does).
std::pair<int, int> inkColumns(const QImage& image, const QRect& area, QColor ground)
{
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            const int difference = std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                                   std::abs(c.blue() - ground.blue());
            // The threshold is a summed RGB difference, so faint antialiasing near the background
            // colour is not counted as ink; the scan of a column stops at its first inked pixel.
            if (difference > 120) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

::testing::AssertionResult showsWholeText(QLabel* label)
{
    label->ensurePolished();
    const QColor ground = label->palette().color(label->backgroundRole());
    const QImage shown = label->grab().toImage();
    const QRect inside = label->contentsRect();
    const auto [first, last] = inkColumns(shown, inside, ground);

    const QFontMetrics metrics(label->font(), label);
    // A margin of 20 columns on each side and 10 rows above and below leaves room for glyph parts
    // that reach past the text's advance, so the free drawing is not cut.
    QImage free(metrics.horizontalAdvance(label->text()) + 40, metrics.height() + 20, QImage::Format_RGB32);
    free.fill(ground);
    // At the label's resolution, so that a point is as many pixels as on the label.
    free.setDotsPerMeterX(qRound(label->logicalDpiX() / 0.0254));
    free.setDotsPerMeterY(qRound(label->logicalDpiY() / 0.0254));
    {
        QPainter painter(&free);
        // Every property as the label has it, none left to the painter's default (the application's font).
        QFont font = label->font();
        font.setResolveMask(QFont::AllPropertiesResolved);
        painter.setFont(font);
        painter.setPen(label->palette().color(label->foregroundRole()));
        painter.drawText(20, 10 + metrics.ascent(), label->text());
    }
    const auto [freeFirst, freeLast] = inkColumns(free, free.rect(), ground);

    const QString what =
        QStringLiteral("\"%1\" in %2 %3pt").arg(label->text(), label->font().family()).arg(label->font().pointSizeF());
    if (first < 0)
        return ::testing::AssertionFailure() << what.toStdString() << " shows no text";
    // Only the widths of the spans are compared, not their positions, so alignment inside the
    // label does not matter; 90 inked columns against 100 means some were cut.
    if (last - first != freeLast - freeFirst)
        return ::testing::AssertionFailure()
               << what.toStdString() << " shows " << last - first + 1 << " columns of its " << freeLast - freeFirst + 1;
    return ::testing::AssertionSuccess();
}

ScopedApplicationFont::ScopedApplicationFont(const QFont& font, const QStringList& standIns)
    : m_previous(QApplication::font()),
      m_standIns(standIns)
{
    // Each listed family is mapped to font's family, so widgets that name it are drawn in this
    // font.
    for (const QString& family : standIns)
        QFont::insertSubstitution(family, font.family());
    QApplication::setFont(font);
}

ScopedApplicationFont::~ScopedApplicationFont()
{
    for (const QString& family : m_standIns)
        QFont::removeSubstitutions(family);
    // The substitutions are removed first, then the font saved at construction is put back.
    QApplication::setFont(m_previous);
}

} // namespace plat::test
