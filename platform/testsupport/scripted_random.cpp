#include "platform/testsupport/scripted_random.h"

#include <gtest/gtest.h>
#include <memory>

namespace plat::test {

class ScriptedRandomScope::Source : public RandomSource {
public:
    explicit Source(QList<double> values) : values_(std::move(values))
    {
        for (qsizetype i = 0; i < values_.size(); ++i)
            if (!(values_[i] >= 0.0 && values_[i] < 1.0))
                ADD_FAILURE() << "Scripted random value " << values_[i] << " (entry " << i
                              << ") is outside [0, 1)";
    }

    double next() override
    {
        const int i = draws_++;
        if (i < values_.size())
            return values_[i];
        ADD_FAILURE() << "Random draw " << (i + 1) << " is past the end of the script (" << values_.size()
                      << " values)";
        return 0.0;
    }

    int draws() const { return draws_; }
    int size() const { return int(values_.size()); }

private:
    QList<double> values_;
    int draws_ = 0;
};

ScriptedRandomScope::ScriptedRandomScope(QList<double> values, bool allowUndrawn)
    : source_(new Source(std::move(values))), allowUndrawn_(allowUndrawn),
      scope_(std::unique_ptr<RandomSource>(source_))
{
}

ScriptedRandomScope::~ScriptedRandomScope()
{
    if (!allowUndrawn_ && remaining() > 0)
        ADD_FAILURE() << remaining() << " scripted random value(s) never drawn (" << drawCount() << " of "
                      << source_->size() << " drawn)";
}

int ScriptedRandomScope::drawCount() const
{
    return source_->draws();
}

int ScriptedRandomScope::remaining() const
{
    return std::max(0, source_->size() - source_->draws());
}

} // namespace plat::test
