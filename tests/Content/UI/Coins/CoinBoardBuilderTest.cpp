// The built coin counter: its label shows the saved balance and counts to each new one,
// with the coin icon beside it, and it never takes a touch meant for what lies below.
#include <gtest/gtest.h>

#include "Content/UI/Coins/CoinBoardBuilder.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/UI/CoinBoard.h"

namespace {

// Loads a small scene holding the data manager and one counter. Each test starts from a saved
// balance of 1250.
class CoinBoardBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Renderer::InitNull();
        engine::SaveStore::OpenInMemory();
        // Saved before the scene loads, so the balance is there when DataManager starts.
        engine::SaveStore::SetRecord("CustomData_CurrencyData", {{"_coin", 1250}});
        engine::SceneManager::RegisterScene("CoinBoardBuilderTest", [](engine::Scene&) {
            // Created ahead of the counter, which takes its balance from this manager.
            engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
            auto* canvas = engine::GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
            content::BuildCoinBoard(canvas);
        });
        engine::SceneManager::LoadScene("CoinBoardBuilderTest");
        // One frame lets the new objects start before the counter is looked up.
        rt.StepFrames(1);
        board = engine::GameObject::Find("Canvas")->GetComponentInChildren<CoinBoard>();
    }
    // The time scale is global and the counting test sets it to 0, so it is restored for whatever
    // runs next.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    engine::Runtime rt;
    CoinBoard* board = nullptr;
};

TEST_F(CoinBoardBuilderTest, TheLabelShowsTheBalanceAndCountsToEachChange) {
    ASSERT_NE(board, nullptr);
    engine::Text* label = board->CoinTxt();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "1250") << "the saved balance when the counter appears";

    engine::Time::SetTimeScale(0.0f);  // the win panel pauses the game; the count still runs
    // 1250 - 1000 = 250 is the new balance at once, but the label still reads 1250 until frames
    // pass.
    ASSERT_TRUE(DataManager::Instance()->CurrencyData()->UpdateCoin(-1000, 0.0f));
    EXPECT_EQ(label->GetText(), "1250");
    rt.StepSeconds(0.5f);
    // At 0.5 s the number must lie strictly between both ends, so neither a jump nor a stalled
    // count passes.
    const int midway = std::stoi(label->GetText());
    EXPECT_LT(midway, 1250);
    EXPECT_GT(midway, 250);
    // 1.1 s in all, by which time the count must have landed on exactly 250 and stopped.
    rt.StepSeconds(0.6f);
    EXPECT_EQ(label->GetText(), "250");
    EXPECT_FALSE(board->IsCounting());
}

TEST_F(CoinBoardBuilderTest, TheCoinIconSitsLeftOfTheLabelAndNothingTakesTouches) {
    engine::GameObject* root = board->GetGameObject();
    auto* icon = root->FindChild("Icon")->GetComponent<engine::Image>();
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->GetSprite().Texture, 0u) << "a drawn coin, not a white square";
    EXPECT_EQ(icon->GetSprite().Texture, content::CoinIconSprite().Texture)
        << "one coin picture for every counter";
    const engine::UIRect iconRect = engine::RectTransform::Of(icon->GetGameObject())->WorldRect();
    const engine::UIRect labelRect =
        engine::RectTransform::Of(board->CoinTxt()->GetGameObject())->WorldRect();
    // The 1.0 allows for rounding where the two rectangles meet.
    EXPECT_LE(iconRect.Max.x, labelRect.Min.x + 1.0f) << "icon and number do not overlap";
    // Walks the whole counter, so a graphic added later that takes touches fails here, and its
    // name is printed.
    for (auto* graphic : root->GetComponentsInChildren<engine::Graphic>()) {
        EXPECT_FALSE(graphic->RaycastTarget()) << graphic->GetGameObject()->Name();
    }
}

}  // namespace
