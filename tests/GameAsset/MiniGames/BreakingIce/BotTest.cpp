// Breaking-ice bots on a small floor: the widening search for steady ice, running there a
// moment after the floor starts to change, back to any cube when it is whole, and the fall
// through a hole into the water.
#include <functional>

#include "BreakingIceTestKit.h"

namespace ice_test {
namespace {

/// Puts every cube within `rings` cubes of the middle one (a square) into warning.
void WarnAround(int rings, const std::function<IceCube*(int, int)>& cube) {
    for (int r = 3 - rings; r <= 3 + rings; ++r) {
        for (int c = 3 - rings; c <= 3 + rings; ++c) {
            if (r >= 0 && r < 7 && c >= 0 && c < 7) cube(r, c)->Warning();
        }
    }
}

TEST_F(IceFloor, TheSearchForSteadyIceWidensFromOneAndAHalfToTwentyFour) {
    // The cubes are 1.9 wide on a 2 grid: the k-th ring's outer edge is 2k + 1.05 from the middle.
    struct Case {
        const char* Name;
        int WarnedRings;  // -1: none
        float BotX;
        std::vector<float> Radii;
    } cases[] = {
        {"steady underfoot", -1, 0.0f, {1.5f}},
        {"the cube underfoot shakes", 0, 0.0f, {1.5f}},
        {"the ring around shakes too, near its edge", 1, 0.8f, {1.5f, 3.0f}},
        {"the ring around shakes too", 1, 0.0f, {1.5f, 3.0f, 6.0f}},
        {"only the edge is steady", 2, 0.0f, {1.5f, 3.0f, 6.0f}},
        {"nothing steady anywhere", 3, 0.0f, {1.5f, 3.0f, 6.0f, 12.0f, 24.0f}},
    };
    AddPlayer({-6.0f, 0.0f, -6.0f});
    BotBehavior* bot = AddBot("Bot", {0.0f, 0.0f, 0.0f});
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        bot->GetTransform().SetPosition({c.BotX, 0.5f, 0.0f});
        for (IceCube* cube : cubes) cube->SetEnabled(false);  // all steady again
        if (c.WarnedRings >= 0) WarnAround(c.WarnedRings, [this](int r, int col) { return Cube(r, col); });
        std::vector<float> radii;
        const std::vector<engine::Transform*> found = bot->SearchWalkableCubes(&radii);
        EXPECT_EQ(radii, c.Radii);
        for (engine::Transform* t : found) {
            EXPECT_TRUE(t->GetGameObject()->CompareTag(TagHelper::WALKABLE)) << t->GetGameObject()->Name();
            const glm::vec3 d = t->Position() - bot->GetTransform().Position();
            EXPECT_LE(std::max(std::abs(d.x), std::abs(d.z)) - 1.0f, radii.back() + 1e-3f)
                << "within the sphere";
        }
        EXPECT_EQ(found.empty(), c.WarnedRings == 3);
    }
    // A dropped cube has left the "Ground" layer: it is no refuge either.
    for (IceCube* cube : cubes) cube->SetEnabled(false);
    Cube(3, 3)->Drop(kZoneTemplate);
    rt.StepFrames(1);
    for (engine::Transform* t : bot->FindWalkableCubes(0.5f)) EXPECT_NE(t, &Cube(3, 3)->GetTransform());
}

TEST_F(IceFloor, BotsRunToACubeAtTheStartAndAfterARevertAndToSteadyIceAMomentAfterAChange) {
    engine::Random::InitState(2);
    AddPlayer({-6.0f, 0.0f, -6.0f});
    std::vector<BotBehavior*> bots;
    for (int i = 0; i < 8; ++i)
        bots.push_back(AddBot("Bot" + std::to_string(i), CubePlace(3, i % 7) + glm::vec3(0, 0.5f, 0)));
    controller->SetMapCooldownTime(1000.0f);  // the floor changes only when the test says
    Build();
    rt.StepSeconds(0.5f);
    for (BotBehavior* bot : bots) EXPECT_EQ(bot->State(), BotState::IDLE);
    controller->StartGame();
    for (BotBehavior* bot : bots) {
        EXPECT_EQ(bot->State(), BotState::RUN);
        EXPECT_NE(map->CubeAt(bot->TempTarget()), nullptr) << "a cube's centre";
        EXPECT_EQ(bot->Anim()->CurrentState(), CharacterState::RUN);
    }
    rt.StepSeconds(8.0f);
    for (BotBehavior* bot : bots) {
        EXPECT_EQ(bot->State(), BotState::IDLE) << "arrived";
        const glm::vec3 p = bot->GetTransform().Position();
        EXPECT_LE(glm::length(glm::vec2(p.x - bot->TempTarget().x, p.z - bot->TempTarget().z)),
                  BotBehavior::kArriveDistance + 0.1f);
    }

    // The middle row shakes: by half a second every bot has picked its next target.
    IceCubeList row = map->PattenList()[0];
    map->EditPattenList() = {row};
    std::vector<glm::vec3> before;
    for (BotBehavior* bot : bots) before.push_back(bot->TempTarget());
    map->StartAction();
    for (size_t i = 0; i < bots.size(); ++i) EXPECT_EQ(bots[i]->TempTarget(), before[i]) << "not at once";
    rt.StepSeconds(BotBehavior::kMaxReactDelay + 0.05f);
    int toSteady = 0;
    for (size_t i = 0; i < bots.size(); ++i) {
        IceCube* target = map->CubeAt(bots[i]->TempTarget());
        ASSERT_NE(target, nullptr);
        toSteady += target->GetGameObject()->CompareTag(TagHelper::WALKABLE) ? 1 : 0;
    }
    EXPECT_GE(toSteady, 5) << "most run for steady ice";

    // Once the row is back, every standing bot runs to some cube again.
    const int revertsBefore = reverts;
    while (map->InAction()) rt.StepFrames(1);
    EXPECT_EQ(reverts, revertsBefore + 1);
    for (BotBehavior* bot : bots) {
        if (!bot->IsAlive() || !bot->Enabled()) continue;
        EXPECT_EQ(bot->State(), BotState::RUN) << bot->GetGameObject()->Name();
    }
}

TEST_F(IceFloor, ABotOverADroppedCubeFallsIntoTheWaterAndChangesNothingForTheResult) {
    engine::Random::InitState(4);
    AddPlayer({-6.0f, 0.0f, -6.0f});
    BotBehavior* bot = AddBot("Bot", CubePlace(3, 3) + glm::vec3(0, 0.5f, 0));
    BotBehavior* other = AddBot("Other", CubePlace(0, 3) + glm::vec3(0, 0.5f, 0));
    Build();
    rt.StepSeconds(0.5f);
    // Straight to the drop of the cube it stands on, with no warning to run from.
    map->CubeAt(bot->GetTransform().Position())->Drop(kZoneTemplate);
    ground->SetActive(false);
    rt.StepFrames(3);
    EXPECT_EQ(bot->State(), BotState::FALL);
    EXPECT_FALSE(bot->Enabled());
    EXPECT_EQ(bot->Anim()->CurrentState(), CharacterState::FALL);
    EXPECT_EQ(Count(SoundType::SFX_Fall, sounds), 1);
    // Disabled, it no longer hears the floor.
    EventManager::OnMapReverted.Raise();
    EXPECT_EQ(bot->State(), BotState::FALL);
    rt.StepSeconds(2.0f);
    EXPECT_FALSE(bot->IsAlive()) << "the dead zone had it";
    ASSERT_EQ(eliminated.size(), 1u);
    EXPECT_EQ(eliminated[0], bot);
    EXPECT_GE(water->FxPooling().size(), 1u) << "it splashed";
    EXPECT_FALSE(controller->IsGameOver());
    EXPECT_TRUE(other->IsAlive());
    rt.StepSeconds(3.1f);
    EXPECT_FALSE(bot->GetGameObject()->ActiveSelf()) << "removed 3 s after";
}

}  // namespace
}  // namespace ice_test
