// A hold on the game's time scale taken by one advert step (the consent wait, the fake
// interstitial). Taking it freezes game time. Letting it go brings time back only when
// nothing else still holds the game: no other hold, and no pause requester of the running
// game (pause panel, resume screen, connectivity gate), which the game layer reports
// through SetGameHeldQuery. So closing an advert never un-pauses a game someone else paused.
#pragma once

#include <functional>

class TimeScaleHold {
public:
    TimeScaleHold() = default;
    TimeScaleHold(const TimeScaleHold&) = delete;
    TimeScaleHold& operator=(const TimeScaleHold&) = delete;
    ~TimeScaleHold() { Release(); }

    void Take();
    void Release();
    bool Held() const { return _held; }

    /// True while the running game is paused by one of its own requesters.
    static void SetGameHeldQuery(std::function<bool()> query);
    static int ActiveHolds();
    /// Game time back to 1, unless a hold or a pause requester of the game still holds it.
    static void ResumeIfFree();

private:
    bool _held = false;
};
