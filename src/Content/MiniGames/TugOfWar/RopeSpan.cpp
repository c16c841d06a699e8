#include "Content/MiniGames/TugOfWar/RopeSpan.h"

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

namespace content::tugofwar {

void RopeSpan::Setup(engine::GameObject* anchorA, engine::GameObject* anchorB, float edgeZ,
                     std::vector<engine::GameObject*> pieces) {
    _a = anchorA;
    _b = anchorB;
    _edgeZ = edgeZ;
    _pieces.clear();
    for (engine::GameObject* piece : pieces) _pieces.emplace_back(piece);
}

void RopeSpan::LateUpdate() {
    const engine::GameObject* a = _a.Get();
    const engine::GameObject* b = _b.Get();
    if (!a || !b || _pieces.empty()) return;
    // Worked out in the rope's own space (the arena's), where the pit edge is at +-edgeZ and
    // the platforms' tops at y = 0; the pieces are the rope's children.
    const engine::Transform& space = GetTransform();
    glm::vec3 high = space.InverseTransformPoint(a->GetTransform().Position());
    glm::vec3 low = space.InverseTransformPoint(b->GetTransform().Position());
    if (low.y > high.y) std::swap(high, low);
    // Straight while both ends are up; over the edge on the high end's side once one drops.
    std::vector<glm::vec3> points{high};
    if (low.y < 0.0f) points.push_back({low.x, 0.08f, high.z < 0.0f ? -_edgeZ : _edgeZ});
    points.push_back(low);
    float total = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
    if (total < 1e-4f) return;
    const float step = total / static_cast<float>(_pieces.size());
    auto at = [&](float s) {
        for (size_t i = 1; i < points.size(); ++i) {
            const float length = glm::distance(points[i - 1], points[i]);
            if (s <= length || i + 1 == points.size()) {
                return glm::mix(points[i - 1], points[i], length > 1e-5f ? std::min(s / length, 1.0f) : 0.0f);
            }
            s -= length;
        }
        return points.back();
    };
    for (size_t i = 0; i < _pieces.size(); ++i) {
        engine::GameObject* piece = _pieces[i].Get();
        if (!piece) continue;
        const glm::vec3 from = at(step * static_cast<float>(i));
        const glm::vec3 to = at(step * static_cast<float>(i + 1));
        const glm::vec3 along = to - from;
        const float length = glm::length(along);
        engine::Transform& t = piece->GetTransform();
        t.SetLocalPosition(0.5f * (from + to));
        // The piece is a cylinder along its own y axis.
        if (length > 1e-5f) t.SetLocalRotation(glm::quat(glm::vec3(0.0f, 1.0f, 0.0f), along / length));
        const glm::vec3 scale = t.LocalScale();
        t.SetLocalScale({scale.x, length * 1.05f, scale.z});
    }
}

}  // namespace content::tugofwar
