#include "Engine/Core/MainThread.h"

#include <mutex>
#include <vector>

#include "Engine/Core/Log.h"

namespace engine {
namespace {
std::mutex gMutex;
std::vector<Function<void()>> gQueue;
std::vector<Function<void()>> gRunning;
}  // namespace

void MainThread::Post(Function<void()> fn) {
    std::lock_guard lock(gMutex);
    // Room for a busy frame's callbacks at once; the two lists swap and keep it.
    if (gQueue.capacity() == 0) gQueue.reserve(64);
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
