/*
 * Keeps the reset steps that StateReset constants register in one list, and runs them stage by
 * stage for resetForTests.
 */
#include "platform/core/program_state.h"

#include <utility>
#include <vector>

namespace plat {

namespace {

struct Step {
    ResetStage stage;
    std::function<void()> reset;
};

// The list is a function-local static, so it is built on first use, before any namespace-scope
// StateReset in another file registers into it.
std::vector<Step>& steps()
{
    static std::vector<Step> registered;
    return registered;
}

} // namespace

StateReset::StateReset(ResetStage stage, std::function<void()> reset)
{
    steps().push_back({stage, std::move(reset)});
}

void resetForTests()
{
    // Stages run in this fixed order; within one stage, steps run in the order they were
    // registered.
    for (const ResetStage stage :
         {ResetStage::Windows, ResetStage::Session, ResetStage::Store, ResetStage::Common, ResetStage::Platform})
        for (const Step& step : steps())
            if (step.stage == stage)
                step.reset();
}

} // namespace plat
