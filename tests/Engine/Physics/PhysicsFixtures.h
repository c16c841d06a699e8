// Small builders for physics scenes in tests: a ground slab, boxes and balls.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"

#include <string>

namespace feathertest {

/// A static 40 × 1 × 40 slab whose top face is at y = 0.
inline engine::GameObject* MakeGround(const std::string& name = "Ground") {
    auto* ground = engine::GameObject::Create(name);
    ground->SetTag("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    return ground;
}

/// A unit box at the position; dynamic unless rigid is false (then static).
inline engine::GameObject* MakeBox(const std::string& name, glm::vec3 position, bool rigid = true) {
    auto* box = engine::GameObject::Create(name);
    box->GetTransform().SetPosition(position);
    if (rigid) box->AddComponent<engine::Rigidbody>();
    box->AddComponent<engine::BoxCollider>();
    return box;
}

/// Steps exactly n physics steps (one per frame).
inline void StepPhysics(engine::Runtime& rt, int n) { rt.StepFrames(n, 0.02f); }

}  // namespace feathertest
