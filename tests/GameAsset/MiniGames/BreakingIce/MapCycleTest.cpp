// The drop cycle on a small floor: when the controller starts one, what each phase does to
// the cubes, the ground, the sounds and the bots' events, and the two faults of a rise
// ordered while cubes still fall (an over-run turn, the ground back over an open hole).
#include <glm/gtc/quaternion.hpp>

#include "BreakingIceTestKit.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

namespace ice_test {
namespace {

/// Seconds of play until the first cycle starts; negative when none starts in `within`.
float FirstCycleAt(engine::Runtime& rt, MapController* map, float within) {
    for (float t = 0.0f; t < within; t += 1.0f / 60.0f) {
        if (map->InAction()) return t;
        rt.StepFrames(1);
    }
    return -1.0f;
}

// 2 + 3 + 3 = 8 s a cycle; the count-down of 2 s ends with 5 or (just over) 6 s on the clock.
struct StartCase {
    float GameTime;
    bool Starts;
};

class IceFloorCycleStart : public IceFloor, public ::testing::WithParamInterface<StartCase> {};

TEST_P(IceFloorCycleStart, ACycleStartsOnlyWhenItCanEndWithinTwoSecondsAfterTheTimer) {
    const StartCase c = GetParam();
    AddPlayer({6.0f, 0.0f, -6.0f});  // on a cube no pattern drops
    Build(c.GameTime);
    ASSERT_FLOAT_EQ(map->GetTotalActionTime(), 8.0f);
    controller->StartGame();
    const float at = FirstCycleAt(rt, map, c.GameTime - 0.1f);
    if (c.Starts) {
        EXPECT_NEAR(at, 2.0f, 0.05f) << "the first cycle comes one cool-down after the start";
        EXPECT_EQ(starts, 1);
    } else {
        EXPECT_LT(at, 0.0f);
        EXPECT_EQ(starts, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(FiveOrSixSecondsLeft, IceFloorCycleStart,
                         ::testing::Values(StartCase{7.0f, false}, StartCase{8.05f, true},
                                           StartCase{30.0f, true}));

TEST_F(IceFloor, TheCountDownWaitsWhileTheFloorMovesAndWhileTheGameIsPaused) {
    AddPlayer({6.0f, 0.0f, -6.0f});  // on a cube no pattern drops
    Build(60.0f);
    rt.StepSeconds(5.0f);
    EXPECT_FALSE(map->InAction()) << "nothing before the start";
    controller->StartGame();
    ASSERT_GT(FirstCycleAt(rt, map, 3.0f), 0.0f);
    // All through the cycle the count-down stays full.
    while (map->InAction()) {
        EXPECT_FLOAT_EQ(controller->WaitCountDown(), 2.0f);
        rt.StepFrames(1);
    }
    EXPECT_EQ(reverts, 1);
    // The next one comes one cool-down after the floor is whole, not counting a pause.
    MiniGame::EventManager::OnGamePause.Raise(this, true);
    rt.StepSeconds(5.0f);
    EXPECT_FALSE(map->InAction());
    MiniGame::EventManager::OnGamePause.Raise(this, false);
    EXPECT_NEAR(FirstCycleAt(rt, map, 3.0f), 2.0f, 0.05f);
}

TEST_F(IceFloor, ACycleShakesAPatternDropsItOpensItsZonesAndBringsItAllBack) {
    engine::Random::InitState(3);
    AddPlayer({-4.0f, 0.0f, -4.0f});
    Build();
    // The bots hear of the change once the pattern already shakes.
    int shakingAtEvent = -1;
    EventManager::OnMapStartChange.Subscribe(&shakingAtEvent, [&] {
        shakingAtEvent = 0;
        for (IceCube* cube : cubes) shakingAtEvent += cube->Shaking() ? 1 : 0;
    });
    map->StartAction();
    EventManager::OnMapStartChange.Unsubscribe(&shakingAtEvent);
    ASSERT_TRUE(map->InAction());
    const IceCubeList* pattern = map->CurrentPatternCubes();
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(shakingAtEvent, static_cast<int>(pattern->IcesCube.size()));
    EXPECT_EQ(Count(SoundType::SFX_Ice_Earthquake, sounds), 1);

    rt.StepSeconds(1.0f);
    for (IceCube* cube : pattern->IcesCube) {
        EXPECT_TRUE(cube->GetGameObject()->CompareTag(TagHelper::WARNING));
        EXPECT_TRUE(cube->Enabled());
        const glm::vec3 off = cube->GetTransform().Position() - cube->DefaultPos();
        EXPECT_FLOAT_EQ(off.y, 0.0f);
        EXPECT_LE(glm::length(glm::vec2(off.x, off.z)), IceCube::kShakeAmplitude + 1e-5f);
    }
    for (IceCube* cube : cubes) {
        if (std::find(pattern->IcesCube.begin(), pattern->IcesCube.end(), cube) != pattern->IcesCube.end())
            continue;
        EXPECT_FALSE(cube->Enabled());
        EXPECT_TRUE(cube->GetGameObject()->CompareTag(TagHelper::WALKABLE));
    }

    rt.StepSeconds(1.1f);  // past the 2 s warning: down
    EXPECT_EQ(map->Phase(), MapPhase::DOWN);
    EXPECT_FALSE(ground->ActiveSelf());
    EXPECT_TRUE(snow->IsPlaying());
    const float y0 = pattern->IcesCube.front()->GetTransform().Position().y;
    rt.StepSeconds(0.5f);
    const float y1 = pattern->IcesCube.front()->GetTransform().Position().y;
    EXPECT_NEAR(y0 - y1, IceCube::kDropSpeed * 0.5f, 0.2f);
    for (IceCube* cube : pattern->IcesCube) {
        EXPECT_EQ(cube->GetGameObject()->Layer(), LayerMaskHelper::LayerIndex(LayerMaskEnum::NON_WALKABLE));
        ASSERT_NE(cube->RestrictZone(), nullptr);
        EXPECT_TRUE(cube->RestrictZone()->ActiveSelf());
        EXPECT_EQ(cube->RestrictZone()->Parent(), map->GetGameObject());
        EXPECT_NEAR(glm::length(cube->RestrictZone()->GetTransform().Position() - cube->DefaultPos()), 0.0f,
                    IceCube::kShakeAmplitude + 1e-4f);
        EXPECT_GT(std::abs(glm::dot(cube->GetTransform().Rotation(), glm::quat(1, 0, 0, 0))), 0.0f);
    }
    rt.StepSeconds(1.5f);
    for (IceCube* cube : pattern->IcesCube) {
        EXPECT_LE(cube->GetTransform().Position().y, IceCube::kDropBottom);
        EXPECT_GT(cube->GetTransform().Position().y, IceCube::kDropBottom - 0.5f) << "it stops at the bottom";
    }
    EXPECT_EQ(Count(SoundType::SFX_Ice_Earthquake, stopped), 1) << "the rumble stops 4 s in";
    EXPECT_EQ(reverts, 0);

    rt.StepSeconds(3.2f);  // the hang is over and the rise is on
    rt.StepSeconds(3.0f);
    EXPECT_FALSE(map->InAction());
    EXPECT_EQ(map->Phase(), MapPhase::IDLE);
    EXPECT_TRUE(ground->ActiveSelf());
    EXPECT_EQ(reverts, 1);
    for (IceCube* cube : pattern->IcesCube) {
        EXPECT_FALSE(cube->Enabled());
        EXPECT_EQ(cube->GetTransform().Position(), cube->DefaultPos());
        EXPECT_NEAR(std::abs(glm::dot(cube->GetTransform().Rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
        EXPECT_TRUE(cube->GetGameObject()->CompareTag(TagHelper::WALKABLE));
        EXPECT_EQ(cube->GetGameObject()->Layer(), LayerMaskHelper::LayerIndex(LayerMaskEnum::GROUND));
        EXPECT_FALSE(cube->RestrictZone()->ActiveSelf());
    }
}

TEST_F(IceFloor, PatternsAreDrawnEvenlyAndEachCubeKeepsOneRestrictZone) {
    engine::Random::InitState(11);
    AddPlayer({-4.0f, 0.0f, -4.0f});
    Build();
    int drawn[3] = {0, 0, 0};
    const size_t before = map->GetGameObject()->Children().size();
    constexpr int kCycles = 60;
    for (int i = 0; i < kCycles; ++i) {
        map->StartAction();
        ++drawn[map->CurrentPattern()];
        while (map->InAction()) rt.StepFrames(1, 0.05f);
    }
    for (int n : drawn) EXPECT_NEAR(n, kCycles / 3, 9);
    // One zone per cube that ever dropped (7 + 7 - 1 + 2), made once and reused.
    EXPECT_EQ(map->GetGameObject()->Children().size() - before, 15u);
}

TEST_F(IceFloor, ARiseOrderedWhileCubesStillFallNeitherOverTurnsThemNorBringsTheGroundBackOverAHole) {
    engine::Random::InitState(5);
    map->SetHangTime(0.5f);  // the rise is ordered with the cubes about 5 units down
    map->SetRevertTime(1.0f);
    AddPlayer({-4.0f, 0.0f, -4.0f});
    Build();
    map->StartAction();
    const IceCubeList* pattern = map->CurrentPatternCubes();
    ASSERT_NE(pattern, nullptr);
    while (map->Phase() != MapPhase::RISING) rt.StepFrames(1);
    IceCube* cube = pattern->IcesCube.front();
    float lastAngle = 1e9f;
    bool overTurned = false;
    bool groundOverHole = false;
    while (map->InAction()) {
        rt.StepFrames(1);
        for (IceCube* c : pattern->IcesCube) {
            if (ground->ActiveSelf() && c->RestrictZone() && c->RestrictZone()->ActiveSelf())
                groundOverHole = true;
        }
        if (!cube->Reverting() || cube->Dropping()) continue;
        // Once rising, the cube only ever turns toward rest.
        const float angle = glm::angle(cube->GetTransform().Rotation());
        const float fromRest = std::min(angle, 2.0f * glm::pi<float>() - angle);
        if (fromRest > lastAngle + 1e-3f) overTurned = true;
        lastAngle = fromRest;
    }
    EXPECT_FALSE(overTurned);
    EXPECT_FALSE(groundOverHole);
    EXPECT_EQ(reverts, 1);
    for (IceCube* c : pattern->IcesCube) EXPECT_TRUE(c->Resting());
    EXPECT_GT(engine::Time::TimeSinceStart(), 2.0 + 0.5 + 1.0) << "the late cubes were waited for";
}

TEST_F(IceFloor, ARevertTimeOfZeroIsRefusedNamingTheTemplateAndAZeroRiseSnapsBack) {
    engine::LogCapture log;
    map->SetRevertTime(0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "IceTest")) << "names the template";
    EXPECT_FLOAT_EQ(map->RevertTime(), 3.0f);
    map->SetRevertTime(-1.0f);
    EXPECT_FLOAT_EQ(map->RevertTime(), 3.0f);
    AddPlayer({-4.0f, 0.0f, -4.0f});
    Build();
    IceCube* cube = Cube(0, 0);
    cube->Drop(kZoneTemplate);
    rt.StepSeconds(2.0f);
    cube->Revert(0.0f);
    rt.StepFrames(2);
    EXPECT_TRUE(cube->Resting());
    EXPECT_EQ(cube->GetTransform().Position(), cube->DefaultPos());
    EXPECT_FALSE(cube->RestrictZone()->ActiveSelf());
}

}  // namespace
}  // namespace ice_test
