// Short toast messages. Recorded in the log and the device record; a presenter (the UI)
// may draw them.
#pragma once

#include <functional>
#include <string>

namespace platform {

class Toast {
public:
    static void Show(const std::string& message);
    /// Draws toasts where a window exists; null records only.
    static void SetPresenter(std::function<void(const std::string&)> presenter);
};

}  // namespace platform
