// The run told as a short story in plain sentences: the screens it reached, each game
// played with its outcome and length, the coins paid, and the time it all took. It listens
// to the scene loads, the games' start and result and the coin balance from the start of the
// run; the console's "story" command prints it (the headless demo ends with it).
#pragma once

#include <string>
#include <vector>

namespace content {

class Story {
public:
    /// Starts listening (idempotent) and registers the "story" command.
    static void Register();
    /// The sentences so far, then the summary, one a line.
    static std::string Tell();
    /// Forgets what was heard (tests run several games in one process).
    static void Reset();

private:
    static void Line(std::string sentence);
};

}  // namespace content
