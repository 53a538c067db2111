/*
 * Builds shuffled versions of a test design from draws of plat::random(). shuffleList does the
 * in-place exchange for both list widths. shuffleVersion permutes the entries at free positions
 * first and the item orders after, so the item draws follow the new question order. GenereerVersie
 * prepares the version from the store before shuffling it.
 */
#include "composer/exam/versions.h"

#include "composer/store/exam_store.h"
#include "platform/core/random.h"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {

template <typename Number>
void shuffleList(QList<Number>& list)
{
    const qsizetype lo = 0;
    const qsizetype hi = list.size() - 1;
    // count is 0 for an empty list, so the loop does not run and no draw is taken.
    const qsizetype count = hi - lo + 1;
    for (qsizetype i = lo; i <= hi; ++i) {
        const double r = plat::random().next();
        // r < 1 keeps x within the list; the bound only guards against a generator that breaks its promise.
        const qsizetype x = std::min(hi, qsizetype(std::floor(r * double(count))) + lo);
        std::swap(list[i], list[x]);
    }
}

} // namespace

void Schud(QList<qint16>& list)
{
    shuffleList(list);
}

void Schud(QList<int>& list)
{
    shuffleList(list);
}

void shuffleVersion(TestVersion& version)
{
    QList<int> free;
    for (qsizetype i = 0; i < version.Questions.size(); ++i)
        if (!version.Questions[i].FixedPosition)
            free.append(int(i + 1));

    if (free.size() >= 2) {
        QList<int> shuffled = free;
        Schud(shuffled);
        // A copy to read from, since the loop overwrites entries that later steps of it still need
        // to read.
        const QList<TestVersionQuestion> before = version.Questions;
        for (qsizetype k = 0; k < free.size(); ++k)
            version.Questions[free[k] - 1] = before[shuffled[k] - 1];
    }

    for (TestVersionQuestion& q : version.Questions)
        if (!q.Open && !q.FixedAnswers)
            Schud(q.ItemOrder);
}

TestVersion GenereerVersie(qint32 testID)
{
    TestVersion version;
    version.TestID = testID;
    PrepareTestVersion(version);
    shuffleVersion(version);
    return version;
}

} // namespace zv
