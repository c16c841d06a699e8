/*
 * Checks the page that lists what the local services recorded on the device, and the deletion of
 * those records together with the game's progress. SetUp() writes two event files into a temporary
 * folder, Open() builds the panel over that folder, and the tests compare its lines, row texts and
 * summary. Coins and counters that a test needs are set before Open(). The last test leaves the
 * panel out and turns a single JSON line into its sentence.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/UI/PanelYourData/PanelYourData.h"
#include "Platform/Settings/RecordedData.h"
#include "Platform/Settings/ServiceSettings.h"
#include "Support/TempDir.h"

namespace {

/// Two runs of the game as the local services write them: analytics and attribution lines,
/// each run's times counting from its own start.
constexpr const char* kAnalytics =
    R"({"name":"level","time":1.5,"type":"user_property","value":"1"}
{"name":"level_start","parameters":{"level":"1","play_mode":"GREEN_LIGHT_RED_LIGHT"},"time":8.1,"type":"event"}
not a json line
{"name":"level_end","parameters":{"level":"2","play_mode":"GREEN_LIGHT_RED_LIGHT","success":"True"},"time":33.0,"type":"event"}
{"name":"level","time":1.5,"type":"user_property","value":"2"}
{"name":"ad_impression","parameters":{"ad_format":"BANNER","value":0.0005},"time":9.6,"type":"event"}
)";
// In both files the second run begins where the time falls back: from 20.0 to 0.1 here, and from
// 33.0 to 1.5 in the analytics lines.
constexpr const char* kAttribution =
    R"({"name":"start","parameters":{"environment":"sandbox"},"time":0.1,"type":"start"}
{"name":"ic0lod","parameters":{},"time":20.0,"type":"event"}
{"name":"start","parameters":{"environment":"sandbox"},"time":0.1,"type":"start"}
{"name":"admob_sdk","parameters":{"amount":0.0005,"currency":"USD"},"time":9.6,"type":"ad_revenue"}
)";

// Newest first: the second run, then the first, each by time; at the same time the line
// further down its file comes first.
const std::vector<std::string> kExpected = {
    "Analytics: Event ad_impression (this run, 10 s in) - ad_format: BANNER, value: 0.0005",
    "Attribution: Advert revenue from admob_sdk (this run, 10 s in) - amount: 0.0005, currency: USD",
    "Analytics: User property level set to 2 (this run, 2 s in)",
    "Attribution: Service started (this run, 0 s in) - environment: sandbox",
    "Analytics: Event level_end (1 run ago, 33 s in) - level: 2, play_mode: GREEN_LIGHT_RED_LIGHT, success: "
    "True",
    "Attribution: Event ic0lod (1 run ago, 20 s in)",
    "Analytics: Event level_start (1 run ago, 8 s in) - level: 1, play_mode: GREEN_LIGHT_RED_LIGHT",
    "Analytics: User property level set to 1 (1 run ago, 2 s in)",
    "Attribution: Service started (1 run ago, 0 s in) - environment: sandbox",
};

// The stream is a temporary, so it is flushed and closed at the end of the statement and the panel
// can read the whole file afterwards. An existing file is replaced.
void Write(const std::filesystem::path& path, const char* text) {
    std::ofstream(path) << text;
}

class PanelYourDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An in-memory store keeps the coins and counters of these tests away from any real save.
        engine::SaveStore::OpenInMemory();
        engine::Templates::Register("YourDataTest_Skin", [](engine::GameObject&) {});
        // A row needs a Text somewhere below its root, because RowTexts() looks for one among the
        // row's children.
        engine::Templates::Register("YourDataTest_Row", [](engine::GameObject& root) {
            engine::GameObject::Create("Text", &root)->AddComponent<engine::Text>();
        });
        engine::SceneManager::RegisterScene("YourDataTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("YourDataTest");
        auto* dataObject = engine::GameObject::Create("DataManager");
        // Inactive until the skin catalog is assigned, so that the data manager does not start
        // without one.
        dataObject->SetActive(false);
        Data = dataObject->AddComponent<DataManager>();
        Data->SetSkinInfoSO(std::make_shared<SkinInfoSO>(
            std::vector<SkinInfo>{SkinInfo(1, "Free", "YourDataTest_Skin", 0, true)}));
        dataObject->SetActive(true);

        // Open() hands the panel just the folder, so these file names have to be the ones the
        // panel looks for in it.
        Write(Dir / Settings.Analytics.EventsFile, kAnalytics);
        Write(Dir / Settings.Attribution.EventsFile, kAttribution);
    }

    /// The page as the settings build it, closed until Open().
    void Open() {
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* root = engine::GameObject::Create("PanelYourData", canvas);
        // The panel is kept inactive while its fields are set. Activating it at the end is what
        // opens the page, with the content, row prefab and folder already known.
        root->SetActive(false);
        Panel = root->AddComponent<PanelYourData>();
        Content = engine::RectTransform::Of(engine::GameObject::Create("Content", root));
        Panel->SetContent(Content);
        Panel->SetRowPrefab("YourDataTest_Row");
        Summary = engine::GameObject::Create("Summary", root)->AddComponent<engine::Text>();
        Panel->SetSummaryText(Summary);
        Confirm = engine::GameObject::Create("Confirm", root);
        Panel->SetConfirm(Confirm);
        Panel->SetDataDir(Dir.Path());
        root->SetActive(true);
        Rt.StepFrames(1);
    }

    std::vector<std::string> RowTexts() const {
        std::vector<std::string> texts;
        for (const auto& row : Content->GetGameObject()->Children()) {
            // Destruction is requested first and carried out later, so a row on its way out can
            // still be among the children. Counting it would make a cleared list look full.
            if (row->IsDestroyRequested()) continue;
            texts.push_back(row->GetComponentInChildren<engine::Text>(true)->GetText());
        }
        return texts;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::Runtime Rt;
    testsupport::TempDir Dir;
    platform::ServiceSettings Settings;
    DataManager* Data = nullptr;
    // Panel and the pointers below it stay null until Open() runs, and they point at scene objects
    // that the fixture does not own.
    PanelYourData* Panel = nullptr;
    engine::RectTransform* Content = nullptr;
    engine::Text* Summary = nullptr;
    engine::GameObject* Confirm = nullptr;
};

TEST_F(PanelYourDataTest, ListsEveryRecordInPlainWordsNewestFirst) {
    Open();
    // Times are rounded to whole seconds, so 9.6 reads as 10 s and 0.1 as 0 s. The two records at
    // 9.6 in the second run come out with analytics before attribution.
    EXPECT_EQ(Panel->Lines(), kExpected);
    EXPECT_EQ(RowTexts(), kExpected);
    // Five analytics records and four attribution records make nine; the line that is not JSON is
    // skipped without stopping the rest.
    EXPECT_EQ(Summary->GetText(), "9 records, newest first.");
    EXPECT_FALSE(Confirm->ActiveSelf());
    // The rows stack down from the top without overlapping, and the content holds them all.
    float bottom = 0.0f;
    for (const auto& row : Content->GetGameObject()->Children()) {
        auto* rect = engine::RectTransform::Of(row.get());
        // Positions go down from 0, and each row starts where the heights above it end. Rows of 40
        // and 60 would sit at 0 and -40 and need a content height of 100.
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -bottom);
        bottom += rect->SizeDelta().y;
    }
    EXPECT_FLOAT_EQ(Content->SizeDelta().y, bottom);
}

TEST_F(PanelYourDataTest, DeletingAsksFirstThenRemovesTheRecordsAndTheProgress) {
    Data->CurrencyData()->UpdateCoin(300, 0.0f);
    // A counter stored under its own key, to show that deletion reaches the saved progress and not
    // just the coin record.
    engine::SaveStore::SetInt("Mini_game_GREEN_LIGHT_RED_LIGHT_win_count", 3);
    Open();

    Panel->OnClickDelete();
    EXPECT_TRUE(Confirm->ActiveSelf());
    // Cancelling closes the question and must leave both the list and the files as they were.
    Panel->OnClickCancelDelete();
    EXPECT_FALSE(Confirm->ActiveSelf());
    EXPECT_EQ(Panel->Lines().size(), kExpected.size());
    EXPECT_TRUE(std::filesystem::exists(Dir / Settings.Analytics.EventsFile));

    Panel->OnClickDelete();
    Panel->OnClickConfirmDelete();
    // Gives the engine a frame to carry out the requested row removals before the page is checked.
    Rt.StepFrames(1);
    EXPECT_FALSE(Confirm->ActiveSelf());
    EXPECT_FALSE(std::filesystem::exists(Dir / Settings.Analytics.EventsFile));
    EXPECT_FALSE(std::filesystem::exists(Dir / Settings.Attribution.EventsFile));
    EXPECT_TRUE(Panel->Lines().empty());
    EXPECT_TRUE(RowTexts().empty());
    EXPECT_EQ(Summary->GetText(), "Nothing is recorded on this device.");
    EXPECT_FALSE(engine::SaveStore::HasKey("Mini_game_GREEN_LIGHT_RED_LIGHT_win_count"));
    // The coin record in memory starts again too, so the next change cannot write back 300.
    EXPECT_EQ(Data->CurrencyData()->Coin(), 0);
    Data->CurrencyData()->UpdateCoin(20, 0.0f);
    // Starting from 0, the change of 20 is saved as 20. A balance left over in memory would have
    // been saved as 320.
    EXPECT_EQ(engine::SaveStore::GetRecord("CustomData_CurrencyData")->at("_coin"), 20);
}

// A type without wording of its own is shown by its name, followed by its remaining fields. The
// time goes into the brackets, and type and time are not repeated in the field list.
TEST(RecordedDataTest, AKindTheDescriptionDoesNotKnowStillShowsItsFields) {
    const auto entry = platform::RecordedData::FromLine(
        "Analytics", nlohmann::json::parse(R"({"type":"consent","status":"granted","time":3.0})"));
    EXPECT_EQ(platform::RecordedData::Describe(entry),
              "Analytics: consent (this run, 3 s in) - status: granted");
}

}  // namespace
