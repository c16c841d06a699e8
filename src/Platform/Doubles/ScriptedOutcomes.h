// What a scripted service double answers next. A test queues outcomes before the call; with
// nothing queued a load never answers. Answers arrive CallbackDelay seconds of unscaled time
// later (0: the next frame), like the real SDKs, never inside the call.
#pragma once

#include <cstdint>

namespace platform::doubles {

enum class LoadOutcome : int32_t { Ready = 0, NoFill = 1, Error = 2, NeverAnswers = 3 };
const char* ToString(LoadOutcome outcome);

enum class ShowOutcome : int32_t {
    Closed = 0,              // displayed, then hidden
    Clicked = 1,             // displayed, tapped, then hidden
    FailedToShow = 2,        // display failed
    Rewarded = 3,            // displayed, reward, then hidden
    ClosedWithoutReward = 4, // rewarded advert hidden before the reward
    NeverCloses = 5,         // displayed and left on screen
};
const char* ToString(ShowOutcome outcome);

}  // namespace platform::doubles
