// The simulated player of a whole visit: from the loading screen to home, quick play (or a
// chosen game), each game played by the autoplayer, the result panels (bonus, skins,
// continue or home) and back, for a number of games. It acts through taps on what is on
// screen, like a person, and writes down what happened for the balancing report.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "GameAsset/SO/MiniGameMode.h"

class MiniGameController;

namespace content::sim {

struct VisitOptions {
    uint64_t Seed = 1;
    float Skill = 1.0f;
    int Games = 6;
    /// Every game of the visit in this mode; quick play and continue otherwise.
    std::optional<MiniGameMode> Mode;
    /// Chance that the player takes an advert's offer (triple reward, a skin for an advert).
    float TakesOffers = 0.5f;
    /// Simulated seconds without progress after which the visit is given up as stuck.
    double StuckAfter = 400.0;
    /// Soak: the app now and then goes to the background and comes back mid-game.
    bool BackgroundTrips = false;
};

/// One game of the visit as the report reads it.
struct GameRecord {
    std::string Mode;
    std::string Result = "none";
    double Seconds = 0.0;    // game time from start to outcome
    std::vector<int> Alive;  // characters in play, once a second from the start
    int CoinsBefore = 0;
    int CoinsAfter = 0;  // once the result panel has paid
    int Paid = 0;        // what the result paid (with a claimed bonus)
    int Spent = 0;       // coins spent on skins on its panel
    int SkinsOwned = 0;  // skins owned after its panel
    bool TripleClaimed = false;
    long ResidentKb = 0;  // the process's resident memory after the game
};

class VisitDriver {
public:
    explicit VisitDriver(VisitOptions options);

    /// Once a frame before the frame's input is read.
    void BeforeFrame();
    bool Done() const { return _done; }
    /// What happened: the games, the coins, how the visit ended.
    nlohmann::json Report() const;

private:
    bool Tap(const char* handler);
    /// Closes the advert on screen as a person would; true while one is up.
    bool OnAdvert();
    /// The rating prompt, answered as a person would; true while it is on screen.
    bool OnRating();
    void OnHome();
    void OnMiniGame();
    void Track(MiniGameController* game);
    void CloseRecord();
    void Progress() { _lastProgress = _now; }
    bool Chance(float p) { return std::uniform_real_distribution<float>(0.0f, 1.0f)(_rng) < p; }

    VisitOptions _options;
    std::mt19937_64 _rng;
    double _now = 0.0;
    double _lastProgress = 0.0;
    bool _done = false;
    std::string _ending;
    std::optional<glm::vec2> _fingerDown;
    std::vector<GameRecord> _games;
    // A handle, not a pointer: the next game's controller may be made where the last one was.
    engine::Ref<MiniGameController> _tracked;
    bool _recordOpen = false;
    double _nextTapAt = 0.0;
    struct Purchase {
        int SkinId = -1;
        int Price = 0;
    } _purchase;
    bool _offerDecided = false;
    int _advertsClosed = 0;
    bool _startRequested = false;
    double _nextSample = 0.0;
    float _gameStartTime = 0.0f;
    double _resultAt = 0.0;
    double _offerAt = -1e9;
    double _resumeAt = -1.0;
    double _ratingSeenAt = -1.0;
    double _ratingTapAt = 0.0;
    nlohmann::json _stuckAt;  // a background trip in progress ends then
};

}  // namespace content::sim
