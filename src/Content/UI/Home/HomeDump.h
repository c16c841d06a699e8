// The "progress" section of the console's dump: coins, the chosen skin, each game's saved
// win and loss counts, and what the home screen shows (its chicken, whether the list is
// open). Scenario runs read it to check a whole loop.
#pragma once

namespace content {

/// Adds the section once per run.
void RegisterProgressDump();

}  // namespace content
