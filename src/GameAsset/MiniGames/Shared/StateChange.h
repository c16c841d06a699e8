// Bots and maps change state through this, so that re-entering the state they are already in
// never restarts its animation, sound or timer.
#pragma once

namespace MiniGame {

/// Sets current to next and returns true; false, and nothing done, when they are equal.
template <class S>
bool ChangeState(S& current, S next) {
    if (current == next) return false;
    current = next;
    return true;
}

}  // namespace MiniGame
