/*
 * Keeps one shared state holding two independent drivers, the running mode's policy and a scripted
 * stick, and feeds whichever are set to the running game each frame. BeforeFrame compares the game
 * it finds with the one each driver last served, and a difference lifts the old input before
 * anything new is ticked. Enable and Disable only change the state; a policy is made at the next
 * BeforeFrame that sees a game.
 */
#include "GameAsset/MiniGames/AutoPlay/AutoPlay.h"

#include <algorithm>
#include <map>

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/SO/MiniGameInfo.h"

namespace MiniGame {
namespace {

/// The console's steering: a policy whose only decision is the stick's heading.
class ScriptedSteer final : public AutoPlayer {
public:
    ScriptedSteer() : AutoPlayer(1.0f) {}
    glm::vec3 Target{0.0f};

protected:
    void Decide(MiniGameController&) override { SteerTowards(Target); }
};

struct State {
    std::map<MiniGameMode, AutoPlay::Factory> Policies;
    bool Enabled = false;
    float Skill = 1.0f;
    std::unique_ptr<AutoPlayer> Current;
    // The game Current was chosen for. It is set even when the mode has no policy, so the lookup
    // and its warning are not repeated every frame.
    engine::Ref<MiniGameController> Playing;
    std::unique_ptr<ScriptedSteer> Steer;
    engine::Ref<MiniGameController> Steering;
};

State& S() {
    // Built on the first call, so a policy registered during static initialisation already finds
    // the map in place.
    static State state;
    return state;
}

void DropCurrent() {
    State& s = S();
    // AutoPlayer's destructor lifts nothing, so the release must come before the reset or held
    // keys and fingers would stay down.
    if (s.Current) s.Current->ReleaseAll();
    s.Current.reset();
    s.Playing = {};
}

}  // namespace

void AutoPlay::RegisterPolicy(MiniGameMode mode, Factory factory) {
    S().Policies[mode] = std::move(factory);
}

bool AutoPlay::HasPolicy(MiniGameMode mode) {
    return S().Policies.count(mode) > 0;
}

std::unique_ptr<AutoPlayer> AutoPlay::MakePolicy(MiniGameMode mode, float skill) {
    const auto found = S().Policies.find(mode);
    return found == S().Policies.end() ? nullptr : found->second(std::clamp(skill, 0.0f, 1.0f));
}

void AutoPlay::Enable(float skill) {
    // Emptying Playing makes the next BeforeFrame see a new game, so a game already running gets a
    // fresh policy with the new skill.
    DropCurrent();
    S().Enabled = true;
    S().Skill = std::clamp(skill, 0.0f, 1.0f);
}

void AutoPlay::Disable() {
    DropCurrent();
    S().Enabled = false;
}

bool AutoPlay::Enabled() {
    return S().Enabled;
}
float AutoPlay::Skill() {
    return S().Skill;
}
AutoPlayer* AutoPlay::Current() {
    return S().Current.get();
}

void AutoPlay::SetSteerTarget(std::optional<glm::vec3> target) {
    State& s = S();
    if (!target) {
        if (s.Steer) s.Steer->ReleaseAll();
        s.Steer.reset();
        s.Steering = {};
        return;
    }
    // An existing steerer is kept, so moving the target does not lift the finger from the stick.
    if (!s.Steer) s.Steer = std::make_unique<ScriptedSteer>();
    s.Steer->Target = *target;
}

std::optional<glm::vec3> AutoPlay::SteerTarget() {
    return S().Steer ? std::optional<glm::vec3>(S().Steer->Target) : std::nullopt;
}

void AutoPlay::BeforeFrame() {
    State& s = S();
    GamePlayManager* play = GamePlayManager::Instance();
    MiniGameController* game = play ? play->GameController() : nullptr;
    if (s.Steer) {
        // A new game starts with the stick let go, as a finger lifted between games would be.
        if (s.Steering.Get() != game) {
            s.Steer->ReleaseAll();
            s.Steering = engine::Ref<MiniGameController>(game);
        }
        if (game) s.Steer->Tick(*game);
    }
    if (!s.Enabled) return;
    if (!game) {
        DropCurrent();
        return;
    }
    if (s.Playing.Get() != game) {
        DropCurrent();
        s.Playing = engine::Ref<MiniGameController>(game);
        const GameManager* manager = GameManager::Instance();
        const MiniGameInfo* info = manager ? manager->GetMiniGameInfo() : nullptr;
        if (info) {
            s.Current = MakePolicy(info->GameMode(), s.Skill);
            if (!s.Current)
                engine::Log::Warning("Autoplay: {} has no autoplayer; the game waits for a person",
                                     ToString(info->GameMode()));
        }
    }
    // Game over is tested again after the tick, which may itself have ended the game. Releasing on
    // each later frame sends nothing once no input is held.
    if (s.Current && !game->IsGameOver()) s.Current->Tick(*game);
    // Once the game is decided the policy lets go; the result panels are the script's.
    if (s.Current && game->IsGameOver()) s.Current->ReleaseAll();
}

}  // namespace MiniGame
