/*
 * Uses the scheduler only for a positive delay while a Runtime exists; otherwise it posts to the
 * main thread, dropping the delay if there is no Runtime.
 */
#include "Platform/Settings/Deliver.h"

#include "Engine/Core/GameObject.h"  // Runtime.h needs the complete type
#include "Engine/Core/MainThread.h"
#include "Engine/Core/Runtime.h"

namespace platform {

void Deliver(float unscaledSeconds, engine::Function<void()> fn) {
    if (unscaledSeconds > 0.0f && engine::Runtime::Exists()) {
        engine::Runtime::Current().GetScheduler().DelayedCall(unscaledSeconds, std::move(fn), true);
    } else {
        engine::MainThread::Post(std::move(fn));
    }
}

}  // namespace platform
