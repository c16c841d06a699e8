// A ribbon behind a moving object (a jump streak, a thrown item). Points older than Time
// fall off; width and colour fade from start to end. Fixed pool of points.
#pragma once

#include "Engine/Core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

struct TrailPoint {
    glm::vec3 Position{0.0f};
    float Age = 0.0f;
};

class TrailRenderer final : public Component {
public:
    float Time = 0.4f;  // seconds a point lives
    float StartWidth = 0.3f;
    float EndWidth = 0.0f;
    glm::vec4 StartColor{1.0f};
    glm::vec4 EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    float MinVertexDistance = 0.1f;
    bool Emitting = true;
    int MaxPoints = 64;

    void Clear() { _count = 0; }
    /// Newest first.
    const TrailPoint& Point(int index) const;
    int PointCount() const { return _count; }

    /// Ages and adds points (the render system calls this once per frame).
    void Simulate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<TrailPoint> _ring;
    int _head = 0;  // index of the newest point
    int _count = 0;
};

}  // namespace engine
