/*
 * Logs each toast and adds it to the device record before offering it to the one presenter shared
 * by the whole process.
 */
#include "Platform/Toast/Toast.h"

#include "Engine/Core/Log.h"
#include "Platform/Settings/ServiceHub.h"

namespace platform {
namespace {
// Empty until SetPresenter is called; calling an empty std::function throws, so Show tests it
// first.
std::function<void(const std::string&)> g_presenter;
}

void Toast::Show(const std::string& message) {
    engine::Log::Info("Toast: {}", message);
    ServiceHub::Record("toast", {{"message", message}});
    if (g_presenter) g_presenter(message);
}

void Toast::SetPresenter(std::function<void(const std::string&)> presenter) { g_presenter = std::move(presenter); }

}  // namespace platform
