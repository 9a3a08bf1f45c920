#pragma once

#include "Errors.h"

#include <utility>

namespace core
{

// The shared routines either leave at their first run-time error or pass over a failing statement
// and go on, without a message either way. Both run their steps through here: a routine that
// leaves wraps its whole body, one that skips wraps each statement. Returns whether the step ran
// to its end.
template <class Step> bool runStep(Step&& step)
{
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const platform::RuntimeError&) {
        return false;
    }
}

} // namespace core
