// The automation console's touch commands, fed through the real input path (a finger goes
// down one frame and up the next):
//   tap X Y | tap Panel/Handler | tap PATH       press TARGET   release [TARGET]
//   drag FROM TO [SECONDS]   (FROM and TO each "X Y" or a path)
// Points are screen pixels from the top-left corner, as in screenshots. A Panel/Handler
// target is the button bound to Handler under an active object named Panel; a tap on one
// that cannot take touches fails, saying why.
#pragma once

namespace engine {

/// Adds the touch commands to every console (called by the console's built-ins).
void RegisterUICommands();

}  // namespace engine
