#include "Support/GraphicsDriver.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>
#endif

namespace testsupport {

void KeepGraphicsDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    static const bool pinned = [] {
        // RTLD_NODELETE keeps each one mapped after SDL's last dlclose; a missing one is fine.
        for (const char* name : {"libGL.so.1", "libEGL.so.1", "libEGL_mesa.so.0", "libGLX_mesa.so.0",
                                 "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
            dlopen(name, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
        }
        return true;
    }();
    (void)pinned;
#endif
}

}  // namespace testsupport
