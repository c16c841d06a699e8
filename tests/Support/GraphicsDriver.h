// Under the address sanitizer, keeps the GL driver's libraries loaded until the process
// exits. SDL unloads them when its last window closes, and the leak report at exit then
// shows their frames as "<unknown module>", which no suppression can match.
#pragma once

namespace testsupport {

/// Does nothing in builds without the address sanitizer.
void KeepGraphicsDriverLoaded();

}  // namespace testsupport
