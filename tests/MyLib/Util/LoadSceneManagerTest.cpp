/*
 * Steps a small engine runtime frame by frame to check how scenes are loaded, faded in and
 * unloaded by name from a table. A request takes effect as frames are stepped, so the loading
 * tests ask first, step, then look at the active scene. The loader sits on an object that outlives
 * scene changes, which lets a test keep one pointer across several loads. The last two tests need
 * no runtime: they check the table's stored lists and the errors raised for malformed table text.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "MyLib/Util/LoadSceneManager.h"
#include "MyLib/Util/SerializedDictionary.h"
#include "MyLib/Util/Singleton.h"
#include "Engine/Core/Catalog.h"

#include <gtest/gtest.h>

namespace {

// The lists pair up by position: LOADING gives L_Loading and HOME gives L_Home. MINI_GAME has no
// entry, and the missing-scene test depends on that.
constexpr const char* kTwoScenes = R"({"_sceneDictionary": {"keyData": ["LOADING", "HOME"],
  "valueData": [{"SceneName": "L_Loading"}, {"SceneName": "L_Home"}]}})";

class LoadSceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("L_Loading", [](engine::Scene&) { engine::GameObject::Create("Bar"); });
        engine::SceneManager::RegisterScene("L_Home", [](engine::Scene&) { engine::GameObject::Create("Chicken"); });
        auto* global = engine::GameObject::Create("Global");
        loader = global->AddComponent<LoadSceneManager>();
        loader->SetSceneContainer(SceneContainerSO::Parse("scenes", kTwoScenes));
        // A Single load drops the scenes before it. Without this the first load would destroy the
        // Global object and leave loader pointing at a dead component.
        engine::GameObject::DontDestroyOnLoad(global);
        runtime.Step(0.02f);
    }
    std::string Active() { return engine::SceneManager::GetActiveScene()->Name(); }

    engine::Runtime runtime;
    // Owned by the Global object, so the fixture must not delete it.
    LoadSceneManager* loader = nullptr;
};

TEST_F(LoadSceneManagerTest, SingleLoadReplacesTheSceneAndTheCallbackRunsOnceDone) {
    int called = 0;
    loader->LoadSceneAsync(SceneEnum::HOME, [&] { ++called; }, engine::LoadSceneMode::Single);
    // No frame has passed yet: the scene is recorded when it is asked for, not when its load
    // completes.
    EXPECT_EQ(loader->PrevLoadedScene(), SceneEnum::HOME);
    runtime.StepFrames(3);
    EXPECT_EQ(Active(), "L_Home");
    EXPECT_EQ(called, 1);
    EXPECT_EQ(engine::SceneManager::LoadedScenes().size(), 2u);  // home + the persistent scene
}

TEST_F(LoadSceneManagerTest, HeldBackLoadWaitsForActivation) {
    auto operation = loader->LoadSceneAsync(SceneEnum::HOME, false, engine::LoadSceneMode::Single);
    ASSERT_NE(operation, nullptr);
    runtime.StepFrames(5);
    EXPECT_NE(Active(), "L_Home");
    // Loading stops at 0.9 while activation is withheld; the remainder is the activation itself,
    // so one frame is enough once it is allowed.
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    operation->SetAllowSceneActivation(true);
    runtime.StepFrames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(Active(), "L_Home");
}

TEST_F(LoadSceneManagerTest, SceneMissingFromTheTableIsLoggedAndNothingChanges) {
    engine::LogCapture log;
    const std::string before = Active();
    EXPECT_EQ(loader->LoadSceneAsync(SceneEnum::MINI_GAME, true, engine::LoadSceneMode::Single), nullptr);
    loader->LoadSceneAsync(SceneEnum::MINI_GAME, engine::LoadSceneMode::Single);
    loader->LoadSceneFade(SceneEnum::MINI_GAME);
    // The request is recorded even though it failed, so this value does not prove that the scene
    // was ever loaded.
    EXPECT_EQ(loader->PrevLoadedScene(), SceneEnum::MINI_GAME);
    EXPECT_EQ(loader->UnloadSceneAsync(SceneEnum::MINI_GAME, engine::UnloadSceneOptions::None), nullptr);
    runtime.StepFrames(3);
    EXPECT_EQ(Active(), before);
    // Four failing calls give four errors: two plain loads, the fade and the unload.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
    // The doubled backslash means the logged text holds a backslash and an n, not a line break.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Load scene failed with error\\n"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unload scene failed with error\\n"));
    EXPECT_FALSE(loader->OverlayActive());
}

TEST_F(LoadSceneManagerTest, FadeActivatesOnlyOnceBlackAndClearsAFifthOfASecondLater) {
    loader->LoadSceneFade(SceneEnum::HOME);
    const double start = engine::Time::TimeSinceStart();
    runtime.StepSeconds(0.1f, 0.01f);
    EXPECT_TRUE(loader->OverlayActive());
    EXPECT_NE(Active(), "L_Home");
    // Half of the 0.2 second fade has passed, so a straight ramp would stand near 0.5; 0.3 leaves
    // room for frame steps.
    EXPECT_GT(loader->OverlayColour().a, 0.3f);
    while (Active() != "L_Home" && engine::Time::TimeSinceStart() - start < 1.0) runtime.Step(0.01f);
    // The loop above gives up after one second, so a fade that never activates its scene fails
    // here instead of hanging.
    ASSERT_EQ(Active(), "L_Home");
    // The small tolerance absorbs rounding from adding up steps of 0.01f.
    EXPECT_GE(engine::Time::TimeSinceStart() - start, 0.2 - 1e-4);  // not before the screen is black
    EXPECT_FLOAT_EQ(loader->OverlayColour().a, 1.0f);
    // The 0.2 seconds of clearing plus two spare steps of 0.01.
    runtime.StepSeconds(0.22f, 0.01f);
    EXPECT_FALSE(loader->OverlayActive());
    EXPECT_FLOAT_EQ(loader->OverlayColour().a, 0.0f);
}

struct KeptManager : Singleton<KeptManager> {
    // Set in the constructor so that the flag is already in place when the component wakes.
    KeptManager() { _dontDestroyOnload = true; }
    int Awakened = 0;
    void OnAwake() override { ++Awakened; }
};
struct SceneManagerOfHome : Singleton<SceneManagerOfHome> {};

TEST_F(LoadSceneManagerTest, PersistentSingletonKeepsTheFirstCopyAndSceneBoundOnesGoWithTheirScene) {
    // Takes the place of the fixture's L_Home builder, so no Chicken is made and the object count
    // below holds.
    engine::SceneManager::RegisterScene("L_Home", [](engine::Scene&) {
        engine::GameObject::Create("Kept")->AddComponent<KeptManager>();
        engine::GameObject::Create("Bound")->AddComponent<SceneManagerOfHome>();
    });
    loader->LoadSceneAsync(SceneEnum::HOME, engine::LoadSceneMode::Single);
    runtime.StepFrames(2);
    KeptManager* first = KeptManager::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(SceneManagerOfHome::Instance(), nullptr);
    loader->LoadSceneAsync(SceneEnum::LOADING, engine::LoadSceneMode::Single);
    runtime.StepFrames(2);
    EXPECT_EQ(SceneManagerOfHome::Instance(), nullptr);
    // The builder runs again and makes a second Kept object while the first is still alive.
    loader->LoadSceneAsync(SceneEnum::HOME, engine::LoadSceneMode::Single);
    runtime.StepFrames(2);
    EXPECT_EQ(KeptManager::Instance(), first);
    EXPECT_EQ(first->Awakened, 1);
    // A fourth object here would mean that the rejected copy lost its component but left its
    // GameObject behind.
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Untagged").size(), 3u);  // Global, Kept, Bound
    EXPECT_NE(SceneManagerOfHome::Instance(), nullptr);
}

TEST(SerializedDictionary, RebuildsFromTheStoredListsByAssignment) {
    SerializedDictionary<std::string, int> dictionary;
    dictionary.keyData = {"a", "b", "c"};
    // One value short: pairing stops at the shorter list, so c gets no entry.
    dictionary.valueData = {1, 2};
    dictionary.OnAfterDeserialize();
    EXPECT_EQ(dictionary.size(), 2u);
    EXPECT_FALSE(dictionary.contains("c"));
    dictionary.keyData = {"a", "b", "a"};
    dictionary.valueData = {1, 2, 3};
    dictionary.OnAfterDeserialize();
    // Entries are assigned in order, so a is first 1 and then 3; an insert that kept existing keys
    // would leave 1.
    EXPECT_EQ(dictionary.at("a"), 3);
    // The lists are rewritten from the map, so the three stored pairs shrink to two and the
    // repeated key is gone.
    dictionary.OnBeforeSerialize();
    EXPECT_EQ(dictionary.keyData.size(), 2u);
    EXPECT_EQ(dictionary.valueData.size(), 2u);
}

TEST(SceneContainerSO, MalformedTablesNameTheEntryAndField) {
    struct Case {
        const char* Text;
        const char* Expect;
    } cases[] = {
        {"{", "not valid JSON"},
        {R"({"_sceneDictionary": {"keyData": ["NOWHERE"], "valueData": []}})", "unknown scene 'NOWHERE'"},
        {R"({"_sceneDictionary": {"keyData": ["HOME"], "valueData": [{"sceneIndex": 1}]}})",
         "valueData entry 0: field 'SceneName': missing"},
        {R"({"_sceneDictionary": {"keyData": ["HOME"]}})", "field 'valueData': missing"},
    };
    for (const auto& c : cases) {
        try {
            SceneContainerSO::Parse("SceneContainerSO.json", c.Text);
            // Reached when Parse returns normally; the failure is recorded and the remaining cases
            // still run.
            ADD_FAILURE() << "accepted: " << c.Text;
        } catch (const engine::CatalogError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Expect), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("SceneContainerSO.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
