// The seam between the catalog and the built games: every catalog entry's template is
// registered by a game of the table, or that game is listed as not built yet; every built
// game brings its autoplayer and a dump section of its own; the catalog's card colours read.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "Content/MiniGames/Seam/MiniGameSeam.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/Catalog.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/AutoPlay/AutoPlay.h"
#include "GameAsset/SO/MiniGameContainerSO.h"

namespace {

// A linear search of the list of unbuilt modes; true means the catalog may name the game although
// the table has no entry for it.
bool NotBuilt(MiniGameMode mode) {
    const auto& list = content::MiniGamesNotBuiltYet();
    return std::find(list.begin(), list.end(), mode) != list.end();
}

TEST(MiniGameSeam, EveryCatalogTemplateIsBuiltByTheTableOrListedAsNotBuiltYet) {
    // Registration fills the template registry, so it has to come before the Exists checks in the
    // loop.
    content::RegisterMiniGames();
    const auto catalog = MiniGameContainerSO::Load();
    ASSERT_TRUE(catalog);
    for (const MiniGameInfo& info : catalog->MiniGamesInfo()) {
        SCOPED_TRACE(ToString(info.GameMode()));
        const content::MiniGameSeam* seam = content::FindMiniGameSeam(info.GameMode());
        // The check works both ways: a listed game must have no seam, so adding a game to the
        // table forces its removal from the list, and an unlisted game must have one.
        if (NotBuilt(info.GameMode())) {
            EXPECT_EQ(seam, nullptr) << "a built game is still listed as not built yet";
            continue;
        }
        ASSERT_NE(seam, nullptr) << "the catalog names a game the table does not build";
        EXPECT_EQ(seam->Template, info.GamePrefab()) << "the catalog and the game spell the template apart";
        // Equal names are not enough, because the template is looked up by its string when the
        // game is opened; something must be registered under it.
        EXPECT_TRUE(engine::Templates::Exists(info.GamePrefab()));
    }
}

TEST(MiniGameSeam, EveryBuiltGameBringsItsAutoplayerAndADumpSectionOfItsOwn) {
    content::RegisterMiniGames();
    // The set holds views, not copies, so the section names must outlive it.
    std::set<std::string_view> sections;
    for (const content::MiniGameSeam& seam : content::MiniGameSeams()) {
        SCOPED_TRACE(ToString(seam.Mode));
        EXPECT_TRUE(MiniGame::AutoPlay::HasPolicy(seam.Mode));
        // HasPolicy shows only that the mode is known; making a policy at middle skill shows that
        // its factory really returns an object.
        EXPECT_NE(MiniGame::AutoPlay::MakePolicy(seam.Mode, 0.5f), nullptr);
        EXPECT_FALSE(seam.DumpSection.empty());
        EXPECT_NE(seam.DumpSection, "game");
        // insert reports false in second when the name is already present, which is how a section
        // shared by two games is caught.
        EXPECT_TRUE(sections.insert(seam.DumpSection).second) << "two games share a dump section";
        // Not running: the game's own section is empty, never an error.
        EXPECT_TRUE(seam.Dump().empty());
    }
}

TEST(MiniGameCatalog, CardColoursReadAndABadOneNamesItsEntryAndField) {
    const auto shipped = MiniGameContainerSO::Load();
    std::set<std::tuple<float, float, float>> colours;
    for (const MiniGameInfo& info : shipped->MiniGamesInfo()) {
        // Alpha is left out of the key, so two colours that differ only in alpha count as the
        // same.
        const glm::vec4& c = info.PreviewColor();
        colours.insert({c.r, c.g, c.b});
    }
    // Equal colours collapse into one set entry, so two games sharing a colour leave the set one
    // short of the catalog.
    EXPECT_EQ(colours.size(), shipped->MiniGamesInfo().size()) << "each game has a colour of its own";

    const auto parsed =
        MiniGameContainerSO::Parse("games.json", R"({"_miniGamesInfo": [{"_gameMode": "HOPSCOTCH",
        "_gameName": "Glass", "_gamePreviewSprite": "p", "_gamePrefab": "t", "_previewColor": "#FF8000"}]})");
    // Green is the channel worth checking, as it is neither 0 nor full: hex 80 is 128, and 128 /
    // 255 is about 0.50196. Dividing by 256 would give 0.5, far outside the tolerance.
    EXPECT_NEAR(parsed->MiniGamesInfo()[0].PreviewColor().g, 128.0f / 255.0f, 1e-6f);

    // The values break the #RRGGBB form in different ways, among them too few digits, a G that is
    // no hex digit and a missing '#'.
    for (const char* bad : {"#FF80", "#GG8000", "FF8000", ""}) {
        SCOPED_TRACE(bad);
        const std::string text =
            std::string(R"({"_miniGamesInfo": [{"_gameMode": "HOPSCOTCH", "_gameName": "Glass",
            "_gamePreviewSprite": "p", "_gamePrefab": "t", "_previewColor": ")") +
            bad + "\"}]}";
        // A try block is used instead of EXPECT_THROW because the message is checked too.
        // ADD_FAILURE is reached only when Parse returns normally.
        try {
            MiniGameContainerSO::Parse("games.json", text);
            ADD_FAILURE() << "accepted";
        } catch (const engine::CatalogError& e) {
            // The message must lead a reader to the spot: file, entry index, mode and field.
            EXPECT_NE(std::string(e.what()).find(
                          "games.json: _miniGamesInfo entry 0 (HOPSCOTCH): field '_previewColor'"),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace

namespace {

// The game verbs refuse what they cannot do, saying why; with no game running there is no
// stick to hold and no coin record to set.
TEST(MiniGameConsole, GameVerbsRefuseWhatTheyCannotDo) {
    engine::Runtime rt;
    content::RegisterMiniGames();
    engine::SceneManager::RegisterScene("MiniGameConsoleTest", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("MiniGameConsoleTest");
    // Line is typed into the console, and Error is text that must appear in the error log, often
    // just the part that explains the refusal.
    struct Case {
        const char* Line;
        const char* Error;
    } cases[] = {
        {"play HOPSCOTCH_PLUS", "'HOPSCOTCH_PLUS' is not a mini-game mode"},
        {"play", "usage: play MODE"},
        {"steer 3 4", "the running game has no on-screen stick"},
        {"steer three 4", "is not a point X Z"},
        {"steer 3", "usage: steer X Z"},
        {"coins -5", "is not a balance"},
        {"coins 100", "the coin record is not loaded yet"},
        {"autoplay on 1.5", "'1.5' is not a skill from 0 to 1"},
        {"autoplay maybe", "usage: autoplay on [SKILL]"},
    };
    engine::Console console;
    std::ostringstream out;
    console.SetOutput(&out);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        // A new capture for each case keeps a message logged by an earlier command from satisfying
        // a later check.
        engine::LogCapture log;
        // One console serves all the cases and its error count keeps growing, so each case
        // compares with the count just before it and expects exactly one more.
        const int errors = console.ErrorCount();
        console.AddLine(c.Line);
        // AddLine only hands the line over; the results are read after Tick has given the console
        // its turn.
        console.Tick();
        EXPECT_EQ(console.ErrorCount(), errors + 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.Error));
    }
    // A valid command after all the refusals shows that the same console still works. Turning
    // autoplay off again also leaves the static switch clear for other tests.
    console.AddLine("autoplay on 0.25");
    console.Tick();
    EXPECT_TRUE(MiniGame::AutoPlay::Enabled());
    EXPECT_FLOAT_EQ(MiniGame::AutoPlay::Skill(), 0.25f);
    console.AddLine("autoplay off");
    console.Tick();
    EXPECT_FALSE(MiniGame::AutoPlay::Enabled());
}

// `play` reports success only when it opens the game asked for: a mode missing from the
// catalog used to start the catalog's first game instead, and a missing template an empty scene.
TEST(MiniGameConsole, PlayFailsWhenItCannotOpenTheGameAskedFor) {
    engine::Runtime rt;
    engine::SaveStore::OpenInMemory();
    content::RegisterMiniGames();
    engine::SceneManager::RegisterScene("PlayCommandTest", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("PlayCommandTest");
    // This test needs a GameManager, since the refusals come from comparing the requested mode
    // with its catalog.
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // The first catalog lists the requested mode but points to a template nobody registered; the
    // second lists a different game only, whose entry must not be opened in its place.
    struct Case {
        std::vector<MiniGameInfo> Catalog;
        const char* Reason;
    } cases[] = {
        {{{MiniGameMode::GREEN_LIGHT_RED_LIGHT, "Lights", "", "NoSuchTemplate"}}, "has no template 'NoSuchTemplate'"},
        {{{MiniGameMode::HOPSCOTCH, "Glass", "", "MiniGame_Hopscotch"}},
         "GREEN_LIGHT_RED_LIGHT is not in the mini-game catalog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reason);
        manager->SetCatalog(std::make_shared<MiniGameContainerSO>(c.Catalog));
        // The console is new for each case, so its error count starts afresh and the expected
        // value is a plain 1.
        engine::Console console;
        engine::LogCapture log;
        console.AddLine("play GREEN_LIGHT_RED_LIGHT");
        console.Tick();
        EXPECT_EQ(console.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.Reason));
        // The manager is shared by both cases, so a selection left by the first would also show up
        // in the second.
        EXPECT_EQ(manager->GetMiniGameInfo(), nullptr) << "nothing was selected";
    }
}

// The stick tilt that heads the player along a world direction, as the camera sees it.
TEST(AutoPlayerSteering, StickTiltFollowsTheCamerasHeading) {
    // Want is a unit tilt whatever the length or height of Direction: {0, 0, 5} gives {0, 1}, and
    // {3, 2, 0} gives {1, 0}. For a camera facing +x, its right is -z, so heading +z is a full
    // tilt to the left. Looking straight down, the camera has no horizontal forward, and its up
    // vector takes that role. A purely vertical direction must give zero, not the result of
    // normalising a zero vector.
    struct Case {
        const char* Name;
        glm::vec3 Direction, CameraForward, CameraUp;
        glm::vec2 Want;
    } cases[] = {
        {"ahead of a camera looking up the field", {0, 0, 5}, {0, 0, 1}, {0, 1, 0}, {0, 1}},
        {"to its right", {3, 2, 0}, {0, -0.5f, 1}, {0, 1, 0}, {1, 0}},
        {"under a camera turned to face +x", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {-1, 0}},
        {"below a camera looking straight down, heading by its up", {1, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 1}},
        {"no horizontal heading", {0, 4, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const glm::vec2 tilt = MiniGame::AutoPlayer::StickTiltFor(c.Direction, c.CameraForward, c.CameraUp);
        // The tolerance absorbs rounding from normalising the vectors.
        EXPECT_NEAR(tilt.x, c.Want.x, 1e-5f);
        EXPECT_NEAR(tilt.y, c.Want.y, 1e-5f);
    }
}

}  // namespace
