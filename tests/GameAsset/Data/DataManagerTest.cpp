/*
 * Runs the data manager through a first start and a later start against an in-memory store. The
 * fixture registers the skin templates and loads an empty scene; each test then creates a manager,
 * which loads its coin and player records as it wakes. Whatever the records should find must
 * therefore be in the store before CreateManager is called.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Data/DataManager.h"

#include <gtest/gtest.h>

namespace {

using engine::SaveStore;

class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveStore::OpenInMemory();
        // These are the names the entries of Catalog() refer to, registered before any manager is
        // created.
        for (const char* name : {"DataTest_Skin_A", "DataTest_Skin_B", "DataTest_Skin_C"}) {
            engine::Templates::Register(name, [](engine::GameObject&) {});
        }
        engine::SceneManager::RegisterScene("DataManagerTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("DataManagerTest");
    }

    /// A catalog whose first entry is locked: the default selection is the first owned skin.
    static std::shared_ptr<SkinInfoSO> Catalog() {
        return std::make_shared<SkinInfoSO>(std::vector<SkinInfo>{
            SkinInfo(5, "Locked", "DataTest_Skin_A", 300, false),
            SkinInfo(2, "Free", "DataTest_Skin_B", 0, true),
            SkinInfo(9, "Also free", "DataTest_Skin_C", 0, true),
        });
    }

    /// Creates the manager the way the launch scene does: fields first, then it wakes.
    DataManager* CreateManager() {
        auto* object = engine::GameObject::Create("DataManager");
        // Adding the component to an inactive object holds back its waking until the catalog is
        // set; on an active object it would wake without one.
        object->SetActive(false);
        auto* manager = object->AddComponent<DataManager>();
        manager->SetSkinInfoSO(Catalog());
        object->SetActive(true);
        return manager;
    }

    engine::Runtime rt;
};

TEST_F(DataManagerTest, FirstStartValidatesTheCatalogAndSavesDefaultRecords) {
    DataManager* manager = CreateManager();

    ASSERT_EQ(DataManager::Instance(), manager);
    ASSERT_EQ(manager->SkinInfoSO()->SkinsInfo().size(), 3u) << "the catalog is validated before the records load";
    EXPECT_EQ(manager->CurrencyData()->Coin(), 0);
    // Skin 5 comes first in the catalog but is locked, so the selection falls to 2, the first
    // owned one. Skin 9 is owned too but comes later.
    EXPECT_EQ(manager->PlayerData()->SelectedSkinID, 2);
    EXPECT_EQ(SaveStore::GetRecord("CustomData_CurrencyData"), (nlohmann::json{{"_coin", 0}}));
    EXPECT_EQ(SaveStore::GetRecord("CustomData_PlayerData"), (nlohmann::json{{"SelectedSkinID", 2}}));
    EXPECT_NE(manager->MiniGameContainerSO(), nullptr) << "the mini-game catalog is read from assets";
}

TEST_F(DataManagerTest, LaterStartsLoadTheSavedRecordsAndKeepThemAcrossScenes) {
    SaveStore::SetRecord("CustomData_CurrencyData", {{"_coin", 70}});
    SaveStore::SetRecord("CustomData_PlayerData", {{"SelectedSkinID", 9}});
    DataManager* manager = CreateManager();
    EXPECT_EQ(manager->CurrencyData()->Coin(), 70);
    EXPECT_EQ(manager->PlayerData()->SelectedSkinID, 9);

    engine::SceneManager::RegisterScene("DataManagerTest_Next", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneAsync("DataManagerTest_Next");
    // The scene loads asynchronously, so frames must pass before the check that the same manager
    // is still the instance.
    rt.StepFrames(5);
    ASSERT_EQ(DataManager::Instance(), manager);

    manager->CurrencyData()->UpdateCoin(5, 0.0f);
    manager->PlayerData()->SelectedSkinID = 5;
    // Assigning SelectedSkinID only changes the field in memory; this call is what brings the 5
    // into the store. The coins go from 70 to 75.
    manager->SaveAllCustomData();
    EXPECT_EQ(SaveStore::GetRecord("CustomData_CurrencyData"), (nlohmann::json{{"_coin", 75}}));
    EXPECT_EQ(SaveStore::GetRecord("CustomData_PlayerData"), (nlohmann::json{{"SelectedSkinID", 5}}));
}

}  // namespace
