// Small process-wide helpers of the game: the first-loading flag read by the resume
// screen, the progress of the skin being unlocked on the win panel, and text helpers.
#pragma once

#include <string>
#include <string_view>

class Static {
public:
    /// True once the start-up loading screen has gone away; lives only for the process.
    static inline bool FirstLoadingFinish = false;

    /// Progress in percent of the skin being unlocked progressively (saved, default 0).
    static float UnlockSkinProgress();
    static void SetUnlockSkinProgress(float value);

    /// The text with every blank replaced by "_" (analytics event names from game names).
    static std::string ReplaceSpaceWithUnderscore(std::string_view text);
};
