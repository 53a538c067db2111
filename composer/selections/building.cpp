/*
 * List arithmetic for building selections: combining two lists of question IDs, and drawing
 * distinct panes at random from plat::random().
 */
#include "composer/selections/building.h"

#include "platform/core/random.h"
#include "platform/core/text.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace zv {

QList<qint32> combineQuestions(const QList<qint32>& a, const QList<qint32>& b, CombineOperation operation)
{
    QList<qint32> result;
    // The set makes each lookup of B constant time; Union uses its own set of A instead.
    const QSet<qint32> inB(b.cbegin(), b.cend());
    switch (operation) {
    case CombineOperation::Union: {
        result = a;
        // taken also grows with B's IDs, so an ID that appears twice in B is added once, while
        // duplicates within A stay.
        QSet<qint32> taken(a.cbegin(), a.cend());
        for (qint32 id : b)
            if (!taken.contains(id)) {
                taken.insert(id);
                result.append(id);
            }
        std::sort(result.begin(), result.end());
        break;
    }
    case CombineOperation::Intersection:
    case CombineOperation::Difference: {
        const bool wanted = operation == CombineOperation::Intersection;
        for (qint32 id : a)
            if (inB.contains(id) == wanted)
                result.append(id);
        break;
    }
    }
    return result;
}

int defaultRandomCount(int questionCount)
{
    if (questionCount < 3)
        return 1;
    // For n = 10, (1 - 10) / 2 = -4.5 rounds to the even -4, so 4; for n = 7, -3 gives 3.
    return -int(plat::roundHalfEven((1.0 - questionCount) / 2.0));
}

QList<int> randomPanes(int count, int questionCount)
{
    count = std::clamp(count, 0, std::max(questionCount, 0));
    QList<bool> picked(questionCount + 1, false);
    QList<int> order;
    order.reserve(count);
    for (int n = 0; n < count; ++n) {
        int k = 0;
        // A pane already picked is drawn again; count is held within questionCount, so while the
        // loop runs a free pane always remains.
        do
            k = std::clamp(int(std::floor(plat::random().next() * questionCount + 1)), 1, questionCount);
        while (picked[k]);
        picked[k] = true;
        order.append(k);
    }
    return order;
}

} // namespace zv
