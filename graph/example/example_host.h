#pragma once
// A small host of the graph control, driven the way the score-entry window drives it: a grading line from
// (lowest score, lowest grade) to (highest score, highest grade), sampled at every whole score, with a red
// line at the bonus and a blue line at the highest score.
#include "graph/qograph.h"

#include <QPointer>
#include <QString>
#include <QVariantList>

#include <vector>

namespace qograph_example {

class ExampleHost : public qograph::EventSink {
public:
    explicit ExampleHost(qograph::Qo_Graph* graph);
    ~ExampleHost() override;

    // The stored properties the window's design gives the control.
    static qograph::PropertyBag designProperties();

    // The grade at a score: the lowest grade up to the lowest score, the highest from the highest score on,
    // the straight line between them rounded to one decimal.
    double grade(double score) const;

    // What the window does when it loads: a black curve, 3 pixels wide.
    int windowLoaded();
    // Fixes the test: horizontal range and ticks from the maximum score, sampling 0 .. maximum step 1.
    int setMaximumScore(int maxScore);
    // Draws the grading line: resamples, wipes the old lines, draws the bonus and highest-score lines.
    int drawGrading();
    int saveBitmap(const QString& fileName);

    double lowScore = 0, highScore = 40, lowGrade = 1, highGrade = 10, bonus = 0;
    int askCount = 0;
    int loadedCount = 0;
    int lastError = 0;

    void onEvent(int32_t eventId, const QVariantList& args) override;

private:
    int call(int32_t id, const QVariantList& args = {});
    int put(int32_t id, const QVariant& value);
    QPointer<qograph::Qo_Graph> m_graph;
};

// Horizontal end and tick distance for a maximum score.
int horizontalEnd(int maxScore);
double tickDistanceFor(double end);

} // namespace qograph_example
