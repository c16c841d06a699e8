/*
 * Keeps a log of the session as finished sentences and adds the totals when asked to tell it.
 * Handlers subscribed to scene loads, mini-game events and the coin balance all write to one
 * static record. The start of a game stores its name, time and number of characters there, and the
 * result uses them for its sentence. Resetting empties the record but leaves the subscriptions, so
 * listening goes on.
 */
#include "Content/Story/Story.h"

#include <fmt/format.h>

#include <cstdlib>
#include <iostream>

#include "Engine/Console/Console.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/EventManager.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/PlayerBase.h"
#include "MyLib/Util/EventManager.h"

namespace content {
namespace {

// Lines, the game counts and CoinsEarned build up over the whole record; the other fields describe
// the latest game and are overwritten at each start.
struct Heard {
    std::vector<std::string> Lines;
    int Played = 0;
    int Won = 0;
    int Lost = 0;
    int CoinsEarned = 0;
    double GameStartedAt = 0.0;
    size_t Characters = 0;
    int KnockedOut = 0;
    bool InPlay = false;
    std::string GameName;
};

Heard& H() {
    static Heard heard;
    return heard;
}

// Only its address matters: it identifies this subscriber to the events.
const int kOwner = 0;

std::string Seconds(double seconds) {
    return fmt::format("{:.1f} s", seconds);
}

std::string At() {
    return fmt::format("At {}", Seconds(engine::Time::UnscaledTime()));
}

std::string ScreenName(const std::string& scene) {
    if (scene == "Launch") return "the launch scene";
    if (scene == "LOADING") return "the loading screen";
    if (scene == "HOME") return "the home screen";
    if (scene == "MINI_GAME") return "the mini-game scene";
    return "the scene " + scene;
}

// Either the manager or its game info may be missing, in which case a general phrase keeps the
// sentence whole.
std::string CurrentGameName() {
    const GameManager* manager = GameManager::Instance();
    const MiniGameInfo* info = manager ? manager->GetMiniGameInfo() : nullptr;
    return info ? info->GameName() : std::string("a mini-game");
}

// Answers 0 when no game is up, which makes OnResult leave out its clause about knock-outs.
size_t CharactersInGame() {
    const GamePlayManager* play = GamePlayManager::Instance();
    const MiniGameController* game = play ? play->GameController() : nullptr;
    return game ? game->PlayersAlive().size() : 0;
}

void OnResult(bool won) {
    Heard& h = H();
    ++h.Played;
    // The conditional picks one of the two counters itself, not a copy, so the increment lands in
    // the record.
    ++(won ? h.Won : h.Lost);
    h.InPlay = false;
    // Must use the same clock as GameStartedAt; the stamp from At() comes from the unscaled one.
    const double length = engine::Time::TimeSinceStart() - h.GameStartedAt;
    std::string knockedOut;
    if (h.Characters > 0)
        knockedOut = fmt::format("; {} of the {} characters were out by then", h.KnockedOut, h.Characters);
    h.Lines.push_back(fmt::format("{}: the chicken {} {} after {} of play{}.", At(), won ? "won" : "lost",
                                  h.GameName, Seconds(length), knockedOut));
}

}  // namespace

void Story::Line(std::string sentence) {
    H().Lines.push_back(std::move(sentence));
}

void Story::Register() {
    static bool registered = false;
    // A second subscription would write each sentence twice and double the counts.
    if (registered) return;
    registered = true;
    engine::SceneManager::SceneLoaded.Subscribe(&kOwner, [](engine::Scene* scene, engine::LoadSceneMode) {
        if (!scene || scene->Name().empty()) return;
        Line(fmt::format("{}: {} opened.", At(), ScreenName(scene->Name())));
    });
    MiniGame::EventManager::OnGameStart.Subscribe(&kOwner, [] {
        Heard& h = H();
        h.GameName = CurrentGameName();
        h.GameStartedAt = engine::Time::TimeSinceStart();
        // Counted at the start, so it can serve as the total in "3 of the 8 characters".
        h.Characters = CharactersInGame();
        h.KnockedOut = 0;
        h.InPlay = true;
        Line(fmt::format("{}: {} started.", At(), h.GameName));
    });
    MiniGame::EventManager::OnPlayerEliminate.Subscribe(&kOwner, [](PlayerBase*) {
        // Eliminations before a start or after a result do not count.
        if (H().InPlay) ++H().KnockedOut;
    });
    MiniGame::EventManager::OnGameWin.Subscribe(&kOwner, [] { OnResult(true); });
    MiniGame::EventManager::OnGameLose.Subscribe(&kOwner, [] { OnResult(false); });
    Global::EventManager::OnUpdateCoin.Subscribe(&kOwner, [](int previous, int current) {
        Heard& h = H();
        // Going from 100 to 70 gives -30 and reads "spent 30 coins and now has 70". Only gains go
        // into CoinsEarned.
        const int change = current - previous;
        if (change == 0) return;
        if (change > 0) h.CoinsEarned += change;
        Line(fmt::format("{}: the chicken {} {} coins and now has {}.", At(), change > 0 ? "earned" : "spent",
                         std::abs(change), current));
    });
    engine::Console::Register("story", "story  (what happened so far, in plain sentences)",
                              [](const engine::Console::Args&) {
                                  std::cout << Tell() << std::flush;
                                  return engine::CommandResult::Next();
                              });
}

// Leaves the record as it is, so it can be told again at any point.
std::string Story::Tell() {
    const Heard& h = H();
    std::string text;
    for (const std::string& line : h.Lines) text += line + "\n";
    const std::string games = h.Played == 1 ? "1 game" : fmt::format("{} games", h.Played);
    text += fmt::format("In all: {} played ({} won, {} lost) and {} coins earned in {} of time.\n", games,
                        h.Won, h.Lost, h.CoinsEarned, Seconds(engine::Time::UnscaledTime()));
    return text;
}

void Story::Reset() {
    H() = Heard{};
}

}  // namespace content
