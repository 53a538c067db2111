#pragma once
// The graph's layout arithmetic, private to the library: tick and grid positions of an axis, the plot rectangle
// fitted into the drawing area so that tick values and axis names stay visible, the positions of the axes, tick
// marks and tick value labels, and the conversion between real coordinates and pixels. Pure functions of their
// inputs: no widget and no painter; the control stores the result, places its mouse area and repaints.
//
//   const Layout layout = arrange(input, metrics);
//   const ScaleMap map = layout.map(input.hor.lo, input.hor.hi, input.ver.lo, input.ver.hi);
//   const double column = map.toScreenX(12.5);
#include "graph/qograph_helpers_p.h"

#include <QLineF>
#include <QSize>
#include <QString>

#include <vector>

namespace qograph {

class TextMetrics;

// Ticks and grid of one axis.
struct AxisPlan {
    int tickCount = 0;
    int gridCount = 0;
    std::vector<double> grid; // the grid values; empty when the grid is off
};

// Tick and grid positions of the interval lo .. hi with tick distance `tick` and grid density `density`.
// A count, or the index of a tick or grid value, outside 16 bits fails with an overflow.
AxisPlan planAxis(double lo, double hi, double tick, double density, bool gridOn);

// Between real coordinates and pixels of the control: the two intervals and the plot rectangle. Columns and
// rows are whole numbers (held in doubles) and are not clamped; real values are held within their interval.
struct ScaleMap {
    double horLo = 0, horHi = 100, verLo = 0, verHi = 100;
    double left = 0, top = 0, width = 0, height = 0; // the plot rectangle in pixels

    double toScreenX(double x) const
    {
        const double span = horHi - horLo;
        if (span == 0)
            return 0;
        const double r = std::floor((x - horLo) / span * width + left + 0.5);
        return std::isfinite(r) ? r : 0;
    }
    double toScreenY(double y) const
    {
        const double span = verHi - verLo;
        if (span == 0)
            return 0;
        const double r = std::floor((1 - (y - verLo) / span) * height + top + 0.5);
        return std::isfinite(r) ? r : 0;
    }
    // sx: a pixel column of the control.
    double toRealX(float sx) const
    {
        if (width == 0)
            return 0;
        const double r = horHi - (1 - (double(sx) - left) / width) * (horHi - horLo);
        return std::isfinite(r) ? detail::clampValue(r, horLo, horHi) : 0;
    }
    // sy: pixels below the top of the plot rectangle (not of the control).
    double toRealY(float sy) const
    {
        if (height == 0)
            return 0;
        const double r = verHi - (1 - (height - double(sy)) / height) * (verHi - verLo);
        return std::isfinite(r) ? detail::clampValue(r, verLo, verHi) : 0;
    }
};

// What the layout depends on.
struct AxisInput {
    double lo = 0, hi = 100, tick = 10;
    int tickCount = 1; // from planAxis
};
struct LayoutInput {
    AxisInput hor, ver;
    QSize area;               // the drawing area in pixels
    QString horName, verName; // the axis names; an empty name takes no room
};

// A tick value label: its caption, sized to its text, and where it stands.
struct PlacedLabel {
    QString caption;
    double left = 0, top = 0;
    int width = 0, height = 0;
};

struct Layout {
    double plotLeft = 0, plotTop = 0, plotWidth = 0, plotHeight = 0;
    double horScale = 0, verScale = 0, horScaleInv = 0, verScaleInv = 0; // pixels per unit and units per pixel
    QLineF horAxis, verAxis;
    std::vector<QLineF> horTicks, verTicks;        // one per tick, from the axis outward
    std::vector<PlacedLabel> horLabels, verLabels; // one per tick

    ScaleMap map(double horLo, double horHi, double verLo, double verHi) const
    {
        return ScaleMap{horLo, horHi, verLo, verHi, plotLeft, plotTop, plotWidth, plotHeight};
    }
};

// Lays the graph out in the drawing area. Fails with an overflow only when a tick index leaves 16 bits.
Layout arrange(const LayoutInput& input, const TextMetrics& metrics);

// A tick value as its label shows it: the shortest form with up to 15 significant digits and the user's
// decimal separator.
QString tickCaption(double value);

} // namespace qograph
