// A small honeycomb table for tests: the controller with a catalog of square test candies
// (side 2, so a perimeter of 8 units, with k groups of two pieces each), the control panel
// with a force bar on a 1:1 canvas, and the selection panel with one item per shape. Sounds
// and haptics the game asks for are recorded.
#pragma once

#include "GameAsset/MiniGames/MiniGameFieldKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/SugarHoneycomb/EventManager.h"
#include "GameAsset/MiniGames/SugarHoneycomb/Honeycomb.h"
#include "GameAsset/MiniGames/SugarHoneycomb/SugarHoneycombController.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/ForceBar.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/ItemShapeUI.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/PanelControl.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/PanelSelectShape.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"
#include "MyLib/SoundManager/SoundManager.h"
#include "MyLib/Util/HapticManager.h"
#include "Platform/Haptics/Haptics.h"

namespace honeycomb_test {

using namespace MiniGame::SugarHoneycomb;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSide = 2.0f;
constexpr float kPerimeter = 4.0f * kSide;

/// Registers "HcTest_Square{groups}": a square outline centred on the candy, `groups`
/// groups of two pieces each pointing outwards, a needle and a hidden cracks overlay.
inline std::string SquareCandy(int groups, float needleSpeed = 1.0f) {
    // The speed is part of the name so that two candies with equal groups but different speeds do
    // not share a template. SquareCandy(3) registers "HcTest_Square3_1.000000".
    const std::string name = "HcTest_Square" + std::to_string(groups) + "_" + std::to_string(needleSpeed);
    // Both numbers are captured by value because the template is built later, when this call has
    // already returned.
    engine::Templates::Register(name, [groups, needleSpeed](engine::GameObject& root) {
        auto* candy = root.AddComponent<Honeycomb>();
        candy->SetShape(engine::GameObject::Create("Shape", &root));
        auto* outline = engine::GameObject::Create("Outline", &root)->AddComponent<ShapeOutline>();
        const float h = kSide * 0.5f;
        // With h = 1 the corners run counter-clockwise from (-1, -1). The three listed sides make
        // 6 units and the side back to the first corner completes kPerimeter, 8.
        outline->SetPoints({{-h, -h}, {h, -h}, {h, h}, {-h, h}});
        candy->SetShapeOutline(outline);
        candy->SetNeedle(engine::GameObject::Create("Needle", &root)->AddComponent<NeedleController>());
        candy->SetNeedleSpeed(needleSpeed);
        // With zero groups the loop adds nothing and the candy has an empty group list, which is
        // how the refused shape is made.
        for (int g = 0; g < groups; ++g) {
            HoneycombOuterPieces group;
            for (int p = 0; p < 2; ++p) {
                auto* piece = engine::GameObject::Create("Piece" + std::to_string(g * 2 + p), &root)
                                  ->AddComponent<OuterPiece>();
                // The two pieces of a group go to opposite sides, and the group number tilts them:
                // group 2 gets (2, 2, 0) and (-2, 2, 0). The lengths differ on purpose of no unit
                // being assumed by the tests.
                piece->SetBreakDir({p == 0 ? 2.0f : -2.0f, static_cast<float>(g), 0.0f});
                group.Pieces.push_back(piece);
            }
            candy->EditOuterPieces().push_back(group);
        }
        auto* cracks = engine::GameObject::Create("Cracks", &root);
        cracks->SetActive(false);
        candy->SetCracks(cracks);
    });
    return name;
}

// SetUp prepares the save store, the event subscriptions and the catalog but builds no game. A
// test calls Build() itself, so it can first change coins, saved flags or the catalog. The object
// pointers are null until then and refer to objects that belong to the scene, not to the fixture.
class HoneycombTable : public ::testing::Test, protected MiniGameEventLog {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        // A fixed seed makes the random zones of the force bar the same on each run.
        engine::Random::InitState(7);
        engine::Input::Reset();
        // The screen matches the canvas reference resolution set in Build, so one canvas unit is
        // one pixel and half the width is 540.
        engine::Input::SetScreenSize({1080, 1920});
        // The shape to replay is static and survives a scene load. Left over from a lost game, it
        // would make the next Build skip the selection and start playing.
        SugarHoneycombController::SetPrevShape(std::nullopt);
        engine::SceneManager::RegisterScene("HcTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("HcTest");

        engine::Templates::Register("HcTest_NoSkin", [](engine::GameObject&) {});
        auto* dataObject = engine::GameObject::Create("DataManager");
        // The object stays inactive while DataManager is added and given its skins, so it does not
        // wake before its data is there.
        dataObject->SetActive(false);
        std::vector<SkinInfo> skins;
        skins.emplace_back(1, "Skin", "HcTest_NoSkin", 0, true);
        dataObject->AddComponent<DataManager>()->SetSkinInfoSO(
            std::make_shared<SkinInfoSO>(std::move(skins)));
        dataObject->SetActive(true);

        HapticManager::SetHaptic(true);
        platform::HapticController::SetBackend([this](float strength, float) { buzzes.push_back(strength); });
        // The condition is stored and not called here, so DrawSoundPlaying can later ask whether
        // the loop would still run at that moment.
        SoundManager::PlayAudioLoop.Subscribe(this, [this](SoundType type, std::function<bool()> condition) {
            loops.push_back({type, std::move(condition)});
        });
        MiniGame::EventManager::OnGameStart.Subscribe(this, [this] { ++starts; });
        EventManager::OnActiveStep.Subscribe(this, [this](int step) { steps.push_back(step); });

        // Shape 1 is free with three groups, shape 2 costs 150 and has a single group, and shape 3
        // is free but has none. Tests rely on these ids, prices and group counts.
        catalog = std::make_shared<ShapeInfoSO>(std::vector<HoneycombData>{
            HoneycombData(1, SquareCandy(3), 0, "Square"),
            HoneycombData(2, SquareCandy(1), 150, "Square"),
            HoneycombData(3, SquareCandy(0), 0, "Empty"),
        });
    }

    void TearDown() override {
        // The events and the haptics backend are static and their callbacks capture this fixture,
        // so they must be released before it is destroyed.
        SoundManager::PlayAudioLoop.Unsubscribe(this);
        MiniGame::EventManager::OnGameStart.Unsubscribe(this);
        EventManager::OnActiveStep.Unsubscribe(this);
        SugarHoneycombController::SetPrevShape(std::nullopt);
        platform::HapticController::SetBackend(nullptr);
    }

    /// The whole game: controller, control panel, selection panel; woken and one frame run.
    void Build(float gameTime = 60.0f) {
        root = engine::GameObject::Create("HoneycombTest");
        // Held inactive until everything below is attached, so that the controller and the panels
        // wake together with the catalog, the game time and their references already set.
        root->SetActive(false);
        controller = root->AddComponent<SugarHoneycombController>();
        controller->SetShapeInfoSO(catalog);
        controller->SetGameTime(gameTime);

        auto* canvasObject = engine::GameObject::Create("MiniGameUIManager", root);
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->SetReferenceResolution({1080.0f, 1920.0f});
        BuildPanelControl(canvasObject);
        BuildPanelSelectShape(canvasObject);
        // Added after both panels, so they are already in the hierarchy when the manager arrives.
        canvasObject->AddComponent<MiniGameUIManager>();
        root->SetActive(true);
        rt.StepFrames(1);
    }

    void BuildPanelControl(engine::GameObject* canvas) {
        auto* object = Element(canvas, "PanelControl", {0.0f, 0.0f}, {1080.0f, 1920.0f});
        control = object->AddComponent<PanelControl>();
        step1 = Element(object, "Step1", {0.0f, 0.0f}, {1080.0f, 600.0f});
        step1->SetActive(false);
        step1Tut = Element(step1, "Tutorial", {0.0f, 0.0f}, {100.0f, 100.0f});
        step2 = Element(object, "Step2", {0.0f, 0.0f}, {1080.0f, 1920.0f});
        step2->SetActive(false);
        step2Tut = Element(step2, "Tutorial", {0.0f, 0.0f}, {100.0f, 100.0f});
        // The bar at the canvas origin, 1:1 with screen pixels, so rectangles are exact.
        auto* barObject = Element(step2, "ForceBar", {0.0f, 0.0f}, {100.0f, 600.0f});
        zone = Element(barObject, "GreenZone", {0.0f, 0.0f}, {100.0f, 60.0f});
        zoneRect = engine::RectTransform::Find(zone);
        zoneRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        zoneRect->SetPivot({0.5f, 0.5f});
        line = Element(barObject, "Line", {0.0f, 0.0f}, {100.0f, 10.0f});
        lineRect = engine::RectTransform::Find(line);
        lineRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        lineRect->SetPivot({0.5f, 0.5f});
        bar = barObject->AddComponent<ForceBar>();
        bar->SetGreenZone(zoneRect);
        bar->SetLine(lineRect, 1.0f);
        control->SetStep1(step1, step1Tut);
        control->SetStep2(step2, step2Tut);
        control->SetForceBar(bar);
    }

    void BuildPanelSelectShape(engine::GameObject* canvas) {
        auto* object = Element(canvas, "PanelSelectShape", {0.0f, 0.0f}, {1080.0f, 1920.0f});
        object->SetActive(false);
        select = object->AddComponent<PanelSelectShape>();
        select->SetCanvasGroup(object->AddComponent<engine::CanvasGroup>());
        // Four items for a catalog of three shapes leave one spare, which shows what happens to an
        // item without data.
        for (int i = 0; i < 4; ++i) {
            auto* itemObject = Element(object, "ItemShape" + std::to_string(i), {100.0f + 300.0f * i, 900.0f},
                                       {250.0f, 250.0f});
            auto* item = itemObject->AddComponent<ItemShapeUI>();
            auto* lid = Element(itemObject, "Lid", {0, 0}, {10, 10});
            auto* lidGold = Element(itemObject, "LidGold", {0, 0}, {10, 10});
            auto* bottom = Element(itemObject, "Bottom", {0, 0}, {10, 10});
            auto* price = Element(bottom, "Price", {0, 0}, {10, 10})->AddComponent<engine::Text>();
            item->SetLids(lid, lidGold);
            item->SetBottomUI(bottom, price);
            items.push_back(item);
            select->EditItems().push_back(item);
        }
    }

    static engine::GameObject* Element(engine::GameObject* parent, const std::string& name, glm::vec2 at,
                                       glm::vec2 size) {
        auto* object = engine::GameObject::Create(name, parent);
        auto* rect = engine::RectTransform::Of(object);
        // With both anchors and the pivot in the bottom left corner, the position is the offset
        // from the parent's corner and the size delta is the real size, whatever the parent
        // measures.
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect->SetPivot({0.0f, 0.0f});
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta(size);
        return object;
    }

    // Returns the catalog's own entry and not a copy, so a test can compare it by address with the
    // controller's TempData().
    const HoneycombData* Shape(int id) const { return catalog->FindById(id); }
    // Asked from the controller each time and not cached, because there is no candy before a start
    // or after a refused one.
    Honeycomb* Candy() const { return controller->Honeycomb(); }

    /// Holds the control for the seconds, then lets go.
    void Hold(float seconds) {
        control->Step1OnPointerDown();
        rt.StepSeconds(seconds);
        control->Step1OnPointerUp();
    }

    /// Traces the whole outline and waits into step 2.
    void TraceToStep2() {
        // A shape must have been started, since the loop reads the candy on each frame. Stepping
        // until the outline closes, not for a fixed time, keeps this right for other needle
        // speeds.
        control->Step1OnPointerDown();
        while (!Candy()->IsOutlineClosed()) rt.StepFrames(1);
        control->Step1OnPointerUp();
        // The extra tenth of a second carries the game past the delay, so step 2 is active on
        // return.
        rt.StepSeconds(Honeycomb::kNextStepDelay + 0.1f);
    }

    /// Puts the zone and the line where the test wants them (bar units from the bottom).
    void PlaceLine(float lineCentre, float zoneCentre, float zoneHeight) {
        // The zone is as wide as the line, so only the heights decide an overlap. Call this right
        // before the tap: a moving line leaves its place as soon as frames run.
        zoneRect->SetSizeDelta({100.0f, zoneHeight});
        zoneRect->SetAnchoredPosition({0.0f, zoneCentre});
        lineRect->SetAnchoredPosition({0.0f, lineCentre});
    }

    int Count(SoundType type) const {
        int n = 0;
        for (SoundType s : sounds) n += s == type ? 1 : 0;
        return n;
    }
    /// How many draw-sound loops were asked for, and whether the newest still holds.
    int DrawLoops() const {
        int n = 0;
        for (const auto& loop : loops) n += loop.first == SoundType::SFX_Honeycomb_Draw ? 1 : 0;
        return n;
    }
    bool DrawSoundPlaying() const {
        // Searches from the newest loop back and calls its stored condition, so the answer is the
        // state now and not when the sound was asked for. Without a draw loop it is false.
        for (auto it = loops.rbegin(); it != loops.rend(); ++it) {
            if (it->first == SoundType::SFX_Honeycomb_Draw) return it->second();
        }
        return false;
    }

    engine::Runtime rt;
    std::shared_ptr<ShapeInfoSO> catalog;
    engine::GameObject* root = nullptr;
    SugarHoneycombController* controller = nullptr;
    PanelControl* control = nullptr;
    PanelSelectShape* select = nullptr;
    std::vector<ItemShapeUI*> items;
    engine::GameObject* step1 = nullptr;
    engine::GameObject* step1Tut = nullptr;
    engine::GameObject* step2 = nullptr;
    engine::GameObject* step2Tut = nullptr;
    engine::GameObject* zone = nullptr;
    engine::GameObject* line = nullptr;
    engine::RectTransform* zoneRect = nullptr;
    engine::RectTransform* lineRect = nullptr;
    ForceBar* bar = nullptr;
    // Each entry pairs the sound of a requested loop with the condition that keeps it running,
    // oldest first.
    std::vector<std::pair<SoundType, std::function<bool()>>> loops;
    // Step numbers in the order in which OnActiveStep announced them.
    std::vector<int> steps;
    std::vector<float> buzzes;
    int starts = 0;
};

}  // namespace honeycomb_test
