/*
 * Checks what scene loads, unloads and kept objects do to the objects alive at the time. The
 * fixture registers three small scenes and empties a journal shared by their recorders. LoadScene
 * takes effect at once and gives a test its starting scene, while the asynchronous operations move
 * on only when the Runtime is stepped. Outcomes are read from the operation, from scene and object
 * lookups, and from journal entries such as "CoreTest_Game:Awake", whose count shows that a call
 * came once or not at all.
 */
#include "Recorder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

using coretest::Journal;
using coretest::Recorder;
using engine::GameObject;
using engine::LoadSceneMode;
using engine::Ref;
using engine::Runtime;
using engine::SceneManager;

// Recorders hold this journal's address, and at namespace scope it outlives the fixture's Runtime
// and the objects living in it.
Journal gJournal;

// Each scene holds one root named after it, with a recorder.
void RegisterTestScenes() {
    for (const char* name : {"CoreTest_Home", "CoreTest_Game", "CoreTest_Overlay"}) {
        // The builder runs later, at load time. It keeps a copy of the pointer, which stays valid
        // because the names are string literals; a pointer into a temporary string would not.
        SceneManager::RegisterScene(name, [name](engine::Scene&) {
            GameObject::Create(std::string(name) + "_Root")->AddComponent<Recorder>(&gJournal, name);
        });
    }
}

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestScenes();
        // The journal is shared by the tests in this process, and entries left by an earlier one
        // would upset the counts.
        gJournal.clear();
    }
    Runtime Rt;
};

TEST_F(Scenes, SingleLoadReportsProgressThenReplacesTheActiveScene) {
    SceneManager::LoadScene("CoreTest_Home");
    Ref<GameObject> homeRoot(GameObject::Find("CoreTest_Home_Root"));
    ASSERT_TRUE(homeRoot);

    auto op = SceneManager::LoadSceneAsync("CoreTest_Game");
    EXPECT_FALSE(op->IsDone());
    EXPECT_LT(op->Progress(), 1.0f);
    bool completed = false;
    // Subscribed before the first step, since a single step is enough to finish the load and raise
    // the event.
    op->Completed.Subscribe(this, [&] { completed = true; });
    Rt.StepFrames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "CoreTest_Game");
    EXPECT_EQ(SceneManager::GetSceneByName("CoreTest_Home"), nullptr);
    EXPECT_FALSE(homeRoot) << "the old scene's objects are gone";
    EXPECT_NE(std::find(gJournal.begin(), gJournal.end(), "CoreTest_Home:OnDestroy"), gJournal.end());
    EXPECT_NE(std::find(gJournal.begin(), gJournal.end(), "CoreTest_Game:Awake"), gJournal.end());
}

TEST_F(Scenes, ActivationHeldBackWaitsAtNinetyPercentUntilAllowed) {
    SceneManager::LoadScene("CoreTest_Home");
    auto op = SceneManager::LoadSceneAsync("CoreTest_Game");
    // Must be set before any frame is stepped: a load left alone activates in the first one.
    op->SetAllowSceneActivation(false);
    Rt.StepFrames(10);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "CoreTest_Home");
    EXPECT_EQ(std::count(gJournal.begin(), gJournal.end(), "CoreTest_Game:Awake"), 0) << "built but not awake";

    op->SetAllowSceneActivation(true);
    Rt.StepFrames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "CoreTest_Game");
    // Exactly one Awake: building the scene earlier did not wake its objects, and activation does
    // so once.
    EXPECT_EQ(std::count(gJournal.begin(), gJournal.end(), "CoreTest_Game:Awake"), 1);
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveSceneAndUnloadRemovesOnlyItsObjects) {
    SceneManager::LoadScene("CoreTest_Home");
    auto op = SceneManager::LoadSceneAsync("CoreTest_Overlay", LoadSceneMode::Additive);
    Rt.StepFrames(1);
    ASSERT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "CoreTest_Home");
    EXPECT_NE(GameObject::Find("CoreTest_Overlay_Root"), nullptr);
    EXPECT_NE(GameObject::Find("CoreTest_Home_Root"), nullptr);

    auto unload = SceneManager::UnloadSceneAsync("CoreTest_Overlay");
    Rt.StepFrames(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(SceneManager::GetSceneByName("CoreTest_Overlay"), nullptr);
    EXPECT_EQ(GameObject::Find("CoreTest_Overlay_Root"), nullptr);
    EXPECT_NE(GameObject::Find("CoreTest_Home_Root"), nullptr);
    // The scene is no longer loaded, so the second unload is refused by the call itself and not
    // through an operation.
    EXPECT_THROW(SceneManager::UnloadSceneAsync("CoreTest_Overlay"), std::invalid_argument);
}

TEST_F(Scenes, AnObjectKeptAcrossLoadsSurvivesSingleLoads) {
    SceneManager::LoadScene("CoreTest_Home");
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Recorder>(&gJournal, "Keeper");
    GameObject::DontDestroyOnLoad(keeper);
    Ref<GameObject> ref(keeper);
    // Home is replaced by Game and then loaded anew, so the keeper goes through two single loads,
    // the second bringing back the scene it was created in.
    for (const char* next : {"CoreTest_Game", "CoreTest_Home"}) {
        SceneManager::LoadSceneAsync(next);
        Rt.StepFrames(2);
    }
    EXPECT_TRUE(ref);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    // The keeper is not switched off and on again on the way: no OnDisable, and no second Awake.
    EXPECT_EQ(std::count(gJournal.begin(), gJournal.end(), "Keeper:OnDisable"), 0);
    EXPECT_EQ(std::count(gJournal.begin(), gJournal.end(), "Keeper:Awake"), 1);
}

// A scene's builder may add to an object kept across loads (a persistent stage gets a new
// picture to take): what it adds there wakes when the build ends, like the scene's own.
TEST_F(Scenes, ObjectsABuildAddsUnderAKeptObjectComeAlive) {
    SceneManager::LoadScene("CoreTest_Home");
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(keeper);
    engine::Templates::Register("CoreTest_Gift", [](GameObject& root) {
        GameObject::Create("Ribbon", &root)->AddComponent<Recorder>(&gJournal, "Ribbon");
    });
    // The builder holds a plain pointer to the keeper and stays registered after this test, so
    // this scene may be loaded only while the keeper is alive.
    SceneManager::RegisterScene("CoreTest_Giver", [keeper](engine::Scene&) {
        GameObject::Create("Card", keeper)->AddComponent<Recorder>(&gJournal, "Card");
        // Covers a second way in: here the new objects come from a template's builder, nested
        // inside the scene's own.
        engine::Templates::Instantiate("CoreTest_Gift", keeper);
        GameObject::Create("CoreTest_Giver_Root")->AddComponent<Recorder>(&gJournal, "GiverRoot");
    });
    // The returned operation is dropped; the load goes on without anyone holding it.
    SceneManager::LoadSceneAsync("CoreTest_Giver");
    Rt.StepFrames(3);
    for (const char* name : {"Card", "Ribbon", "GiverRoot"}) {
        EXPECT_EQ(std::count(gJournal.begin(), gJournal.end(), std::string(name) + ":Awake"), 1) << name;
        EXPECT_EQ(std::count(gJournal.begin(), gJournal.end(), std::string(name) + ":Start"), 1) << name;
    }
    EXPECT_TRUE(keeper->FindChild("Card")->IsLive());
    // The instance hangs under the keeper by its template's name, so the ribbon is reached by a
    // path with a slash.
    EXPECT_TRUE(keeper->FindChild("CoreTest_Gift/Ribbon")->IsLive());
}

TEST_F(Scenes, LoadingAnUnknownSceneThrowsInvalidArgument) {
    // An unknown name is reported by the call itself, so no frame has to be stepped to see the
    // error.
    EXPECT_THROW(SceneManager::LoadSceneAsync("CoreTest_Nowhere"), std::invalid_argument);
    EXPECT_THROW(SceneManager::LoadScene("CoreTest_Nowhere"), std::invalid_argument);
}

}  // namespace
