// How breaking ice ends: the player's fall loses at once whoever still stands, time-up wins
// for a player on the ice (the survivors dance) and loses for one already dropping through a
// hole; and the water's splashes and their sound.
#include "BreakingIceTestKit.h"

namespace ice_test {
namespace {

TEST_F(IceFloor, ThePlayersFallLosesAtOnceEvenWithBotsStillStanding) {
    Stander* player = AddPlayer(CubePlace(3, 3) + glm::vec3(0, 0.5f, 0));
    std::vector<BotBehavior*> bots;
    for (int i = 0; i < 4; ++i)
        bots.push_back(AddBot("Bot" + std::to_string(i), CubePlace(0, i) + glm::vec3(0, 0.5f, 0)));
    Build();
    controller->StartGame();
    rt.StepSeconds(0.5f);
    Cube(3, 3)->Drop(kZoneTemplate);
    ground->SetActive(false);
    for (int i = 0; i < 300 && !controller->IsGameOver(); ++i) rt.StepFrames(1);
    EXPECT_FALSE(player->IsAlive());
    EXPECT_EQ(controller->Result(), MiniGameResult::Lose);
    EXPECT_EQ(loses, 1);
    EXPECT_EQ(wins, 0);
    EXPECT_GT(controller->GameTime(), 55.0f) << "at once, not at time-up";
    for (BotBehavior* bot : bots) EXPECT_TRUE(bot->IsAlive());
}

TEST_F(IceFloor, TimeUpWinsForAPlayerOnTheIceAndTheSurvivorsDance) {
    Stander* player = AddPlayer(CubePlace(1, 1) + glm::vec3(0, 0.5f, 0));
    BotBehavior* survivor = AddBot("Survivor", CubePlace(5, 5) + glm::vec3(0, 0.5f, 0));
    BotBehavior* faller = AddBot("Faller", CubePlace(3, 3) + glm::vec3(0, 0.5f, 0));
    Build(3.0f);
    controller->StartGame();
    rt.StepSeconds(0.3f);
    // The cube the faller stands on after its start shuffle.
    map->CubeAt(faller->GetTransform().Position())->Drop(kZoneTemplate);
    ground->SetActive(false);
    rt.StepSeconds(3.0f);
    EXPECT_EQ(controller->Result(), MiniGameResult::Win);
    EXPECT_FALSE(faller->IsAlive());
    for (PlayerBase* c : std::vector<PlayerBase*>{player, survivor, faller}) EXPECT_FALSE(c->Enabled());
    EXPECT_EQ(player->Anim()->CurrentState(), CharacterState::DANCE);
    EXPECT_EQ(survivor->Anim()->CurrentState(), CharacterState::DANCE);
    EXPECT_NE(faller->Anim()->CurrentState(), CharacterState::DANCE);
}

TEST_F(IceFloor, APlayerAlreadyFallingThroughAHoleAtTimeUpLoses) {
    Stander* player = AddPlayer(CubePlace(3, 3) + glm::vec3(0, 0.5f, 0));
    Build(0.6f);
    controller->StartGame();
    rt.StepSeconds(0.2f);
    Cube(3, 3)->Drop(kZoneTemplate);
    ground->SetActive(false);
    rt.StepSeconds(0.5f);
    EXPECT_TRUE(player->IsAlive()) << "the water has not had it yet";
    EXPECT_EQ(controller->Result(), MiniGameResult::Lose);
    EXPECT_EQ(wins, 0);
}

TEST_F(IceFloor, APlayerBelowTheIceAtTimeUpLoses) {
    Stander* player = AddPlayer(CubePlace(3, 3) + glm::vec3(0, 0.5f, 0));
    Build(0.6f);
    controller->StartGame();
    rt.StepSeconds(0.2f);
    player->GetTransform().SetPosition({0.0f, -1.2f, 30.0f});  // off the floor, above no water
    player->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    rt.StepSeconds(0.5f);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_EQ(controller->Result(), MiniGameResult::Lose);
}

TEST_F(IceFloor, TwoCharactersInTheWaterWithinHalfASecondSplashTwiceWithOneSoundAndThePoolIsReused) {
    AddPlayer(CubePlace(0, 0) + glm::vec3(0, 0.5f, 0));
    BotBehavior* a = AddBot("A", CubePlace(3, 2) + glm::vec3(0, 0.5f, 0));
    BotBehavior* b = AddBot("B", CubePlace(3, 4) + glm::vec3(0, 0.5f, 0));
    Build();
    rt.StepSeconds(0.3f);
    // Over the water, off the floor's edge, both drop at once.
    a->GetTransform().SetPosition({-20.0f, 0.0f, 0.0f});
    b->GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    int splashSoundsAtHalf = -1;
    for (int i = 0; i < 120; ++i) {
        rt.StepFrames(1);
        if (water->FxPooling().size() == 2 && splashSoundsAtHalf < 0) {
            splashSoundsAtHalf = Count(SoundType::SFX_Ice_Water_Splash, sounds);
        }
    }
    ASSERT_EQ(water->FxPooling().size(), 2u);
    EXPECT_EQ(splashSoundsAtHalf, 1);
    for (const auto& fx : water->FxPooling()) {
        EXPECT_EQ(fx->Parent(), water->GetGameObject());
        EXPECT_NEAR(fx->GetTransform().Position().y, -2.5f, 0.3f) << "at the surface";
    }
    // Played out, both effects are free again: the next splash reuses one.
    rt.StepSeconds(1.0f);
    for (const auto& fx : water->FxPooling()) EXPECT_FALSE(fx->ActiveSelf());
    water->SplashWater({1.0f, -2.5f, 1.0f});
    EXPECT_EQ(water->FxPooling().size(), 2u);
    EXPECT_TRUE(water->FxPooling()[0]->ActiveSelf());
}

}  // namespace
}  // namespace ice_test
