// The cost of steering the player's chicken: one physics step of each universal controller
// running under the keyboard (camera pivot, skinless body on a floor), and the top-down
// stick-to-world turn on its own. The controllers run once per step for one character, so
// anything well under a few microseconds is invisible next to the physics step itself.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/Camera.h"
#include "GameAsset/MiniGames/Universal3rdPersonPlayerController/Universal3rdPersonPlayerController.h"
#include "GameAsset/MiniGames/UniversalTopDownPlayerController/UniversalTopDownPlayerController.h"

// The colliders keep their Bullet shape by unique_ptr; creating one needs the full type.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <benchmark/benchmark.h>

namespace {

template <typename Controller>
void RunPlayer(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime rt;
    auto* ground = engine::GameObject::Create("Ground");
    ground->SetTag("Ground");
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({100.0f, 1.0f, 100.0f});

    auto* object = engine::GameObject::Create("Player");
    object->SetActive(false);
    object->SetTag("Player");
    object->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    object->AddComponent<engine::Rigidbody>()->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    object->AddComponent<engine::CapsuleCollider>();
    auto* player = object->AddComponent<Controller>();
    if constexpr (std::is_same_v<Controller, Universal3rdPersonPlayerController>) {
        auto* pivot = engine::GameObject::Create("CameraDirection", object);
        player->SetCameraDirection(&pivot->GetTransform());
        player->SetDirectionPointer(&engine::GameObject::Create("DirectionPointer", pivot)->GetTransform());
    } else {
        player->SetMoveByRigidbody(true);
    }
    auto* camera = engine::GameObject::Create("Main Camera", object);
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->GetTransform().SetLocalPosition({0.0f, 3.0f, -5.0f});
    camera->GetTransform().LookAt({0.0f, 1.0f, 0.0f});
    object->SetActive(true);
    rt.StepSeconds(0.5f, 0.02f);

    // Running diagonally, the stick's heaviest path every step.
    engine::Input::InjectKey(engine::KeyCode::W, true);
    engine::Input::InjectKey(engine::KeyCode::D, true);
    int steps = 0;
    for (auto _ : state) {
        rt.Step(engine::Time::FixedDeltaTime());
        // Back to the middle now and then, so the run never leaves the floor.
        if (++steps % 1000 == 0) {
            state.PauseTiming();
            object->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
            state.ResumeTiming();
        }
    }
    engine::Input::Reset();
    benchmark::DoNotOptimize(object->GetTransform().Position());
}

void BM_ThirdPersonPlayerStep(benchmark::State& state) {
    RunPlayer<Universal3rdPersonPlayerController>(state);
}
void BM_TopDownPlayerStep(benchmark::State& state) {
    RunPlayer<UniversalTopDownPlayerController>(state);
}

void BM_TopDownMoveDirection(benchmark::State& state) {
    glm::vec2 input{0.6f, 0.8f};
    const glm::vec3 forward = glm::normalize(glm::vec3(0.5f, -1.0f, 0.866f));
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    for (auto _ : state) {
        benchmark::DoNotOptimize(UniversalTopDownPlayerController::MoveDirection(input, forward, up));
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_ThirdPersonPlayerStep);
BENCHMARK(BM_TopDownPlayerStep);
BENCHMARK(BM_TopDownMoveDirection);
BENCHMARK_MAIN();
