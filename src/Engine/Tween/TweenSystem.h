// The tween engine module: owns every running tween and advances them once a frame after
// LateUpdate, on scaled or unscaled time. Tweens whose target object is destroyed stop
// without touching it. Game code uses the Tween handle; this class is its store.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Tween/Detail/TweenCore.h"

namespace engine {

class TweenSystem final : public System {
public:
    TweenSystem();
    /// Before the renderer's late work, so drawn values are this frame's.
    int Order() const override { return 100; }
    void LateFrame() override;

    /// The running world's tween system (created on first use).
    static TweenSystem& Get();
    /// Identifies this instance, so handles from another world are never honoured.
    uint32_t Id() const { return _id; }

    /// A fresh tween slot; returns its index.
    uint32_t Create();
    detail::TweenCore& Slot(uint32_t index) { return *_slots[index]; }
    detail::TweenCore* Find(uint32_t index, uint32_t generation);
    /// Ends a tween; with complete, it first jumps to its end and runs its completion.
    void Kill(uint32_t index, bool complete);
    void Complete(uint32_t index);
    int KillTarget(const Object* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object* target) const;
    int ActiveCount() const;
    /// Advances every tween by the frame's time (the frame loop calls this).
    void Tick(float scaledDelta, float unscaledDelta);
    /// Places a started tween at its beginning.
    void Rewind(detail::TweenCore& core);

private:
    void Advance(uint32_t index, double dt);
    void Finish(uint32_t index);
    void Release(uint32_t index);
    void FlushReleases();

    uint32_t _id;
    std::vector<std::unique_ptr<detail::TweenCore>> _slots;
    std::vector<uint32_t> _free;
    uint32_t _used = 0;  // slots below this have been handed out; the rest were never alive
    std::vector<uint32_t> _pendingRelease;
    bool _ticking = false;
    int _busy = 0;  // calls in progress that may run callbacks; slots are freed after them
};

}  // namespace engine
