#include "Engine/Render/TrailRenderer.h"

#include "Engine/Core/Transform.h"
#include "Engine/Render/RenderSystem.h"

#include <algorithm>

namespace engine {

void TrailRenderer::OnEnable() {
    RenderSystem::Add(RenderSystem::Get().Trails, this);
    Clear();
}

void TrailRenderer::OnDisable() {
    if (auto* s = RenderSystem::Find()) RenderSystem::Remove(s->Trails, this);
}

const TrailPoint& TrailRenderer::Point(int index) const {
    const int size = static_cast<int>(_ring.size());
    return _ring[static_cast<size_t>(((_head - index) % size + size) % size)];
}

void TrailRenderer::Simulate(float dt) {
    const int capacity = std::max(MaxPoints, 2);
    if (static_cast<int>(_ring.size()) != capacity) {
        _ring.assign(static_cast<size_t>(capacity), TrailPoint{});
        _head = 0;
        _count = 0;
    }
    for (int i = 0; i < _count; ++i) {
        TrailPoint& p = _ring[static_cast<size_t>(((_head - i) % capacity + capacity) % capacity)];
        p.Age += dt;
    }
    // The oldest points are at the end: drop those past their time.
    while (_count > 0 && Point(_count - 1).Age > Time) --_count;
    if (!Emitting) return;
    const glm::vec3 here = GetTransform().Position();
    // The newest point follows the object until it has moved far enough to leave a new one.
    if (_count >= 2 && glm::distance(Point(1).Position, here) < MinVertexDistance) {
        TrailPoint& head = _ring[static_cast<size_t>(_head)];
        head.Position = here;
        head.Age = 0.0f;
        return;
    }
    _head = (_head + 1) % capacity;
    _ring[static_cast<size_t>(_head)] = {here, 0.0f};
    _count = std::min(_count + 1, capacity);
}

}  // namespace engine
