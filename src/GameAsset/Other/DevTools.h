// Whether this run keeps the developer tools (the keyboard and on-screen cheats, and the
// frame counter always shown): a build made with FEATHER_DEV_TOOLS, or the --dev option.
#pragma once

class DevTools {
public:
    /// True in a developer build or once the command line asked for the tools.
    static bool Enabled();
    static void SetEnabled(bool enabled) { _requested = enabled; }
    /// The frame counter shows with the tools or when the player switched it on in settings.
    static bool ShowFrameCounter();
    static void SetShowFrameCounter(bool show);

private:
    static inline bool _requested = false;
};
