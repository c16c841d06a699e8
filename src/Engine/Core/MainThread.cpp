#include "Engine/Core/MainThread.h"

#include "Engine/Core/Log.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
std::vector<std::function<void()>> gRunning;
}  // namespace

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(gMutex);
    gQueue.push_back(std::move(fn));
}

void MainThread::Drain() {
    {
        std::lock_guard lock(gMutex);
        if (gQueue.empty()) return;
        gRunning.swap(gQueue);
    }
    for (auto& fn : gRunning) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error("Posted task failed with error\n{}", e.what());
        }
    }
    gRunning.clear();
}

size_t MainThread::PendingCount() {
    std::lock_guard lock(gMutex);
    return gQueue.size();
}

}  // namespace engine
