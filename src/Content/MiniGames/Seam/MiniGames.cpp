// The table of built mini-games, and what the table gives every game alike: `play MODE`,
// the `game` dump section and the autoplayer's registration.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Content/MiniGames/BreakingIce/BreakingIceTemplate.h"
#include "Content/MiniGames/GreenLightRedLight/GreenLightRedLightTemplate.h"
#include "Content/MiniGames/Hopscotch/HopscotchTemplate.h"
#include "Content/MiniGames/Seam/MiniGameSeam.h"
#include "Content/MiniGames/SugarHoneycomb/SugarHoneycombTemplate.h"
#include "Content/MiniGames/TugOfWar/TugOfWarTemplate.h"
#include "Content/MiniGames/TheFloorIsLava/TheFloorIsLavaTemplate.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Joystick.h"
#include "GameAsset/Data/CurrencyData.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/AutoPlay/AutoPlay.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "GameAsset/MiniGames/UniversalControls/UniversalPlayerController.h"
#include "GameAsset/SO/MiniGameContainerSO.h"
#include "GameAsset/SO/MiniGameInfo.h"
#include "GameAsset/Skin/CharacterAnimController.h"

namespace content {

// The table is built on the first call and lives until the program ends. It is const and never
// grows, so the pointers FindMiniGameSeam hands out stay valid.
const std::vector<MiniGameSeam>& MiniGameSeams() {
    static const std::vector<MiniGameSeam> seams = {
        greenlight::Seam(),
        hopscotch::Seam(),
        lava::Seam(),
        breakingice::Seam(),
        honeycomb::Seam(),
        tugofwar::Seam(),
    };
    return seams;
}

// Kept by hand and not worked out from the table above, so a mode whose seam is taken out has to
// be listed here as well.
const std::vector<MiniGameMode>& MiniGamesNotBuiltYet() {
    static const std::vector<MiniGameMode> notBuilt = {};
    return notBuilt;
}

// A plain search from the front; if two seams shared a mode, the first would win.
const MiniGameSeam* FindMiniGameSeam(MiniGameMode mode) {
    for (const MiniGameSeam& seam : MiniGameSeams()) {
        if (seam.Mode == mode) return &seam;
    }
    return nullptr;
}

// Can be called at any moment, before a GameManager exists or between games: each missing object
// falls back to a neutral value. The keys up to "playerSkin" are therefore present in every dump,
// while "pendingGames" needs a GamePlayManager and "controller" needs a running controller too.
nlohmann::json DumpRunningGame() {
    nlohmann::json game;
    GameManager* manager = GameManager::Instance();
    game["selectedGame"] = manager ? manager->GetGameMode() : "NONE";
    game["level"] = manager ? manager->GetGameLevel() : "0";
    GamePlayManager* play = GamePlayManager::Instance();
    MiniGameController* controller = play ? play->GameController() : nullptr;
    const MiniGameInfo* info = manager ? manager->GetMiniGameInfo() : nullptr;
    // Needs a live controller as well as the catalog entry, so a game that is selected but not yet
    // running shows in "selectedGame" while this still reads "NONE".
    game["mode"] = controller && info ? ToString(info->GameMode()) : "NONE";
    game["started"] = controller && controller->IsGameStart();
    game["over"] = controller && controller->IsGameOver();
    game["result"] = ToString(controller ? controller->Result() : MiniGameResult::None);
    // Clamped so that a clock that has run slightly past its end reads 0. The "controller" block
    // below gives the raw time: at -0.02 this is 0 and that one is -0.02.
    game["timeLeft"] = controller ? std::max(0.0f, controller->GameTime()) : 0.0f;
    game["playersAlive"] = controller ? controller->CharactersInPlay() : 0;
    const PlayerBase* player = controller ? controller->Player() : nullptr;
    game["playerAlive"] = player && player->IsAlive();
    // The skin template the player wears (the one equipped in the shop).
    game["playerSkin"] = player && player->Anim() ? player->Anim()->GetGameObject()->Name() : "";
    if (play) {
        nlohmann::json pending = nlohmann::json::array();
        for (MiniGameMode mode : play->PendingGames()) pending.push_back(ToString(mode));
        game["pendingGames"] = pending;
        if (controller) {
            game["controller"] = {{"type", controller->TypeName()},
                                  {"started", controller->IsGameStart()},
                                  {"paused", controller->GamePaused()},
                                  {"over", controller->IsGameOver()},
                                  {"timeLeft", controller->GameTime()}};
        }
    }
    return game;
}

namespace {

// Checks from the cheapest and most general cause to the most specific, so that the message names
// the first thing that stands in the way. The arguments include the command's own name, which is
// why one MODE makes a size of 2. Nothing is changed until StartGame, so a refused command leaves
// the current game as it was.
engine::CommandResult Play(const engine::Console::Args& args) {
    if (args.size() != 2)
        return engine::CommandResult::Fail("usage: play MODE (e.g. play GREEN_LIGHT_RED_LIGHT)");
    const std::optional<MiniGameMode> mode = MiniGameModeFromString(args[1]);
    if (!mode) return engine::CommandResult::Fail(fmt::format("play: '{}' is not a mini-game mode", args[1]));
    if (!FindMiniGameSeam(*mode)) {
        return engine::CommandResult::Fail(fmt::format("play: {} is not built yet", args[1]));
    }
    GameManager* manager = GameManager::Instance();
    if (!manager) return engine::CommandResult::Fail("play: no GameManager is running yet");
    // A second load on top of one under way would be replaced by it, or replace it.
    if (engine::Runtime::Current().SceneChangePending())
        return engine::CommandResult::Fail("play: a scene change is under way; wait for it to finish");
    const MiniGameContainerSO* catalog = manager->Catalog();
    const MiniGameInfo* info = catalog ? catalog->GetMiniGame(*mode) : nullptr;
    // The entry's own mode is compared as well as its pointer, so an entry for some other game is
    // refused and not opened in its place.
    if (!info || info->GameMode() != *mode)
        return engine::CommandResult::Fail(fmt::format("play: {} is not in the mini-game catalog", args[1]));
    // The catalog names its template by string, and this catches a name that nobody registered
    // before the scene is changed for it.
    if (!engine::Templates::Exists(info->GamePrefab()))
        return engine::CommandResult::Fail(
            fmt::format("play: {} has no template '{}' to open", args[1], info->GamePrefab()));
    if (!manager->StartGame(*mode))
        return engine::CommandResult::Fail(
            fmt::format("play: the mini-game scene for {} could not be opened", args[1]));
    return engine::CommandResult::Next();
}

// Parses the optional skill completely before enabling anything, so a bad value leaves the
// autoplayer as it was. "off" takes no further argument; "autoplay off 1" gets the usage text.
engine::CommandResult AutoPlayCommand(const engine::Console::Args& args) {
    constexpr const char* kUsage =
        "usage: autoplay on [SKILL] | autoplay off  (SKILL from 0 to 1, default 1)";
    if (args.size() == 2 && args[1] == "off") {
        MiniGame::AutoPlay::Disable();
        return engine::CommandResult::Next();
    }
    if (args.size() < 2 || args.size() > 3 || args[1] != "on") return engine::CommandResult::Fail(kUsage);
    float skill = 1.0f;
    if (args.size() == 3) {
        char* end = nullptr;
        skill = std::strtof(args[2].c_str(), &end);
        // The first test catches text with no number in it, the second catches trailing text such
        // as "0.5x". The range is written as a negated "inside" test because strtof accepts "nan",
        // and a NaN fails both comparisons and so is refused.
        if (end == args[2].c_str() || *end != '\0' || !(skill >= 0.0f && skill <= 1.0f)) {
            return engine::CommandResult::Fail(
                fmt::format("autoplay: '{}' is not a skill from 0 to 1", args[2]));
        }
    }
    MiniGame::AutoPlay::Enable(skill);
    return engine::CommandResult::Next();
}

// Reads the whole text as one finite number, or gives nothing. "3.5" is accepted; "3.5m" stops at
// the m and is refused, as are an empty text, "inf", "nan" and a value too large for a float.
std::optional<float> Number(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Sets a target that stays until "steer off" or another point replaces it, as far as this command
// goes. Turning it off works without a running game; setting it needs one whose player has a
// visible stick.
engine::CommandResult Steer(const engine::Console::Args& args) {
    constexpr const char* kUsage = "usage: steer X Z | steer off  (hold the stick toward a world point)";
    if (args.size() == 2 && args[1] == "off") {
        MiniGame::AutoPlay::SetSteerTarget(std::nullopt);
        return engine::CommandResult::Next();
    }
    if (args.size() != 3) return engine::CommandResult::Fail(kUsage);
    const auto x = Number(args[1]);
    const auto z = Number(args[2]);
    if (!x || !z)
        return engine::CommandResult::Fail(
            fmt::format("steer: '{} {}' is not a point X Z", args[1], args[2]));
    GamePlayManager* play = GamePlayManager::Instance();
    MiniGameController* game = play ? play->GameController() : nullptr;
    auto* player = game ? dynamic_cast<UniversalPlayerController*>(game->Player()) : nullptr;
    // The cast gives null for a player that isn't a UniversalPlayerController, and
    // ActiveInHierarchy also turns down a stick hidden through one of its parents.
    if (!player || !player->JoyStick() || !player->JoyStick()->GetGameObject()->ActiveInHierarchy()) {
        return engine::CommandResult::Fail("steer: the running game has no on-screen stick to hold");
    }
    // The command takes only X and Z, so the point is put at the player's present height.
    MiniGame::AutoPlay::SetSteerTarget(glm::vec3(*x, player->GetTransform().Position().y, *z));
    // The press lands this frame and the tilt the next.
    return engine::CommandResult::Frames(2);
}

/// Test-only: sets the balance through the same call the game pays with.
engine::CommandResult Coins(const engine::Console::Args& args) {
    if (args.size() != 2)
        return engine::CommandResult::Fail("usage: coins N  (test-only: set the coin balance)");
    char* end = nullptr;
    const long wanted = std::strtol(args[1].c_str(), &end, 10);
    // Base 10 only: "0x10" stops at the x and is refused. The upper limit also keeps the cast to
    // int below in range, and it catches a number too large for strtol, which comes back as the
    // largest long.
    if (end == args[1].c_str() || *end != '\0' || wanted < 0 || wanted > 1000000000L) {
        return engine::CommandResult::Fail(
            fmt::format("coins: '{}' is not a balance from 0 to 1000000000", args[1]));
    }
    DataManager* data = DataManager::Instance();
    CurrencyData* currency = data ? data->CurrencyData() : nullptr;
    if (!currency) return engine::CommandResult::Fail("coins: the coin record is not loaded yet");
    // UpdateCoin is given the change and not the new balance: to reach 500 from 120 it gets 380,
    // and to reach 50 it gets -70.
    if (!currency->UpdateCoin(static_cast<int>(wanted) - currency->Coin(), 0.0f)) {
        return engine::CommandResult::Fail("coins: the balance could not be changed");
    }
    return engine::CommandResult::Next();
}

// "enabled" is the switch and "playing" tells whether a policy exists right now, so the first can
// be true while the second is false. A touch's phase is written as the enum's number.
nlohmann::json DumpAutoPlay() {
    nlohmann::json touches = nlohmann::json::array();
    for (const engine::Touch& t : engine::Input::Touches()) {
        touches.push_back({{"finger", t.FingerId},
                           {"x", t.Position.x},
                           {"y", t.Position.y},
                           {"phase", static_cast<int>(t.Phase)}});
    }
    return {{"enabled", MiniGame::AutoPlay::Enabled()},
            {"skill", MiniGame::AutoPlay::Skill()},
            {"playing", MiniGame::AutoPlay::Current() != nullptr},
            {"touches", touches},
            {"multiTouch", engine::Input::MultiTouchEnabled()}};
}

}  // namespace

// The flag is what keeps the promise that a seam's Register is called once. Adding a game to the
// table is enough for it to get its template, dump section and policy here; the commands after the
// loop are shared and registered a single time.
void RegisterMiniGames() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    for (const MiniGameSeam& seam : MiniGameSeams()) {
        seam.Register();
        // The seam holds its section name as a string_view, so a std::string is made from it for
        // the console.
        engine::Console::AddDumpSection(std::string(seam.DumpSection), seam.Dump);
        MiniGame::AutoPlay::RegisterPolicy(seam.Mode, seam.MakeAutoPlayer);
    }
    engine::Console::Register("play", "play MODE  (select a mini-game and open the mini-game scene)", Play);
    engine::Console::Register(
        "autoplay", "autoplay on [SKILL] | autoplay off  (the autoplayer plays every game)", AutoPlayCommand);
    engine::Console::Register("steer", "steer X Z | steer off  (hold the stick toward a world point)", Steer);
    engine::Console::Register("coins", "coins N  (test-only: set the coin balance)", Coins);
    engine::Console::AddDumpSection("game", DumpRunningGame);
    engine::Console::AddDumpSection("autoplay", DumpAutoPlay);
}

}  // namespace content
