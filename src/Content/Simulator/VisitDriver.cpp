#include "Content/Simulator/VisitDriver.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "Content/UI/Ads/AdOverlay.h"
#include "Content/UI/Ads/ConsentOverlay.h"
#include "Content/UI/Result/ResultConsole.h"
#include "Content/UI/Result/ResultPanelsBuilder.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/UIBehaviour.h"
#include "GameAsset/Data/CurrencyData.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/SO/MiniGameInfo.h"
#include "GameAsset/SO/SkinInfoSO.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"

namespace content::sim {
namespace {

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

int Coins() {
    DataManager* data = DataManager::Instance();
    return data && data->CurrencyData() ? data->CurrencyData()->Coin() : 0;
}

int SkinsOwned() {
    DataManager* data = DataManager::Instance();
    return data && data->SkinInfoSO() ? static_cast<int>(data->SkinInfoSO()->GetAllSkin(true).size()) : 0;
}

/// A touch target bound to the handler that a tap would press now.
const engine::UIBehaviour* Tappable(std::string_view handler) {
    const engine::UIBehaviour* target = engine::UI::FindNamedTarget(handler);
    return target && engine::UI::TakesTouches(target) ? target : nullptr;
}

// Seconds a person looks at a result panel before acting: the coins count up meanwhile.
constexpr double kLookAtPanel = 1.5;
// Seconds a rewarded advert's bonus is given to arrive before the player moves on: longer
// than the longest advert the local or random services show.
constexpr double kAwaitReward = 35.0;
// Seconds before a result panel's tap is made again when the panel is still there.
constexpr double kBetweenTaps = 3.0;

}  // namespace

VisitDriver::VisitDriver(VisitOptions options) : _options(options), _rng(options.Seed * 7919u + 17u) {}

bool VisitDriver::Tap(const char* handler) {
    const engine::UIBehaviour* target = Tappable(handler);
    if (!target) return false;
    const auto centre = engine::UI::ScreenCenter(target->GetGameObject());
    if (!centre) return false;
    engine::Input::InjectTouchDown(0, *centre);
    _fingerDown = *centre;
    Progress();
    return true;
}

void VisitDriver::BeforeFrame() {
    if (_done) return;
    _now = engine::Time::UnscaledTime();
    if (_fingerDown) {
        engine::Input::InjectTouchUp(0, *_fingerDown);
        _fingerDown.reset();
        return;
    }
    if (_now - _lastProgress > _options.StuckAfter) {
        CloseRecord();
        _done = true;
        _ending = "stuck";
        // What the screen showed, for whoever reads why the visit could not go on.
        const nlohmann::json dump = engine::Console::Dump();
        for (const char* section : {"activeScene", "timeScale", "game", "results", "panels", "startup",
                                    "autoplay", "ads", "rating"}) {
            if (dump.contains(section)) _stuckAt[section] = dump[section];
        }
        return;
    }
    if (OnAdvert()) return;
    if (OnRating()) return;
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    const std::string name = scene ? scene->Name() : "";
    if (name == "HOME") {
        OnHome();
    } else if (name == "MINI_GAME") {
        OnMiniGame();
    }
}

bool VisitDriver::OnAdvert() {
    // An advert covers the screen: a person waits for its close button and taps it, and
    // lets a rewarded one run to its end first, so its reward comes.
    // A consent form asked on a first start: a person answers it before anything else.
    if (const ui::ConsentOverlay* consent = ui::ConsentOverlay::Instance(); consent && consent->Showing()) {
        Tap(ui::ConsentOverlay::kConsent);
        return true;
    }
    const ui::AdOverlay* overlay = ui::AdOverlay::Instance();
    if (!overlay) return false;
    if (overlay->FullScreenShowing()) {
        const bool ready = overlay->FullScreenClosable() &&
                           (!overlay->FullScreenRewarded() || overlay->FullScreenFinished());
        if (ready && Tap(ui::AdOverlay::kClose)) ++_advertsClosed;
        return true;
    }
    if (overlay->FakeInterstitialShowing()) {
        if (overlay->FakeInterstitialClosable() && Tap(ui::AdOverlay::kCloseFake)) ++_advertsClosed;
        return true;
    }
    return false;
}

bool VisitDriver::OnRating() {
    GlobalObject* global = GlobalObject::Instance();
    PanelRating* rating = global ? global->GetPanelRating() : nullptr;
    if (!rating || !rating->IsShowing()) {
        _ratingSeenAt = -1.0;
        return false;
    }
    if (_ratingSeenAt < 0.0) {
        _ratingSeenAt = _now;
        _ratingTapAt = _now + kLookAtPanel;
        Progress();
    }
    if (_now < _ratingTapAt) return true;
    _ratingTapAt = _now + 1.0;
    // Each visit's player has an opinion of their own; five stars close the panel by itself.
    const int stars = 1 + static_cast<int>((_options.Seed * 2654435761u) % PanelRating::kStarCount);
    if (rating->Step() == 2) {
        Tap(stars % 2 == 0 ? "PanelRating/OnClickGiveFeedback" : "PanelRating/OnClickNoThanks");
    } else if (rating->GoldStars() == 0) {
        Tap(("PanelRating/OnChooseStar" + std::to_string(stars)).c_str());
    } else if (stars < PanelRating::kStarCount && rating->IsRateClickable()) {
        Tap("PanelRating/RateForUs");
    }
    return true;
}

void VisitDriver::OnHome() {
    CloseRecord();
    if (static_cast<int>(_games.size()) >= _options.Games) {
        _done = true;
        _ending = "complete";
        return;
    }
    // After a visit's last game the list is open over the home screen.
    if (Tap("PanelGameSelect/OnClickClose")) return;
    if (_options.Mode) {
        if (!_startRequested) {
            if (GameManager* manager = GameManager::Instance()) {
                manager->StartGame(*_options.Mode);
                _startRequested = true;
                Progress();
            }
        }
        return;
    }
    Tap("PanelMain/OnClickQuickPlay");
}

void VisitDriver::Track(MiniGameController* game) {
    GameRecord record;
    const GameManager* manager = GameManager::Instance();
    const MiniGameInfo* info = manager ? manager->GetMiniGameInfo() : nullptr;
    record.Mode = info ? ToString(info->GameMode()) : "NONE";
    record.CoinsBefore = Coins();
    _games.push_back(record);
    _tracked = engine::Ref<MiniGameController>(game);
    _recordOpen = true;
    _offerDecided = false;
    _offerAt = -1e9;
    _nextTapAt = 0.0;
    _purchase = {};
    _nextSample = 0.0;
    Progress();
}

void VisitDriver::CloseRecord() {
    if (!_recordOpen) return;
    _recordOpen = false;
    GameRecord& record = _games.back();
    // A skin counts as bought only once it is owned: a tap that did nothing costs nothing.
    if (_purchase.SkinId >= 0) {
        DataManager* data = DataManager::Instance();
        const SkinInfo* skin =
            data && data->SkinInfoSO() ? data->SkinInfoSO()->GetSkin(_purchase.SkinId) : nullptr;
        if (skin && skin->IsUnlocked()) record.Spent += _purchase.Price;
        _purchase = {};
    }
    record.CoinsAfter = Coins();
    record.Paid = record.CoinsAfter - record.CoinsBefore + record.Spent;
    record.SkinsOwned = SkinsOwned();
    record.ResidentKb = ResidentKb();
}

void VisitDriver::OnMiniGame() {
    _startRequested = false;
    GamePlayManager* play = GamePlayManager::Instance();
    MiniGameController* game = play ? play->GameController() : nullptr;
    if (game && game != _tracked.Get()) {
        CloseRecord();
        Track(game);
        _gameStartTime = game->GameTime();
    }
    if (!_recordOpen || !game) return;
    GameRecord& record = _games.back();
    if (_options.BackgroundTrips) {
        // A call, a glance at another app: a few seconds away, now and then, mid-game.
        if (_resumeAt >= 0.0 && _now >= _resumeAt) {
            engine::Runtime::Current().SetApplicationPaused(false);
            _resumeAt = -1.0;
        } else if (_resumeAt < 0.0 && game->IsGameStart() && !game->IsGameOver() && Chance(0.0005f)) {
            engine::Runtime::Current().SetApplicationPaused(true);
            _resumeAt = _now + std::uniform_real_distribution<double>(0.5, 4.0)(_rng);
            Progress();
            return;
        }
        if (_resumeAt >= 0.0) return;
    }
    if (!game->IsGameOver()) {
        if (game->IsGameStart()) {
            const double played = _gameStartTime - game->GameTime();
            if (played >= _nextSample) {
                record.Alive.push_back(game->CharactersInPlay());
                _nextSample += 1.0;
                Progress();
            }
        }
        return;
    }
    if (record.Result == "none") {
        record.Result = ToString(game->Result());
        record.Seconds =
            std::max(0.0, static_cast<double>(_gameStartTime - std::max(0.0f, game->GameTime())));
        _resultAt = _now;
        Progress();
    }
    if (Tap(kUnlockCloseHandler)) return;
    if (_now - _resultAt < kLookAtPanel || _now < _nextTapAt) return;
    // A full-screen advert or a trip away is on: nothing on the panel can be touched.
    if (engine::Runtime::Current().ApplicationPaused()) return;
    if (Tappable(kWinContinueHandler) || Tappable(kWinHomeHandler)) {
        const nlohmann::json panels = DumpResults()["panels"];
        if (panels.value("x3Claimed", false)) record.TripleClaimed = true;
        if (!_offerDecided) {
            _offerDecided = true;
            const nlohmann::json& card = panels.value("purchaseCard", nlohmann::json());
            if (card.is_object() && card.value("price", 1 << 30) <= Coins() && Tap(kBuySkinHandler)) {
                _purchase = {card.value("skinId", -1), card.value("price", 0)};
                _nextTapAt = _now + kBetweenTaps;
                return;
            }
            if (Chance(_options.TakesOffers) && Tap(kWinX3Handler)) {
                _offerAt = _now;
                return;
            }
            if (Chance(_options.TakesOffers) && Tap(kGetSkinHandler)) {
                _offerAt = _now;
                return;
            }
        }
        if (_now - _offerAt < kAwaitReward) return;
        // Tapped again while the panel stays: a tap that did not land is simply made again.
        const bool more = !_options.Mode && static_cast<int>(_games.size()) < _options.Games;
        if (!(more && Tap(kWinContinueHandler))) Tap(kWinHomeHandler);
        _nextTapAt = _now + kBetweenTaps;
        return;
    }
    if (Tap(kLoseHomeHandler)) _nextTapAt = _now + kBetweenTaps;
}

nlohmann::json VisitDriver::Report() const {
    nlohmann::json games = nlohmann::json::array();
    int paid = 0, spent = 0;
    for (const GameRecord& g : _games) {
        games.push_back({{"mode", g.Mode},
                         {"result", g.Result},
                         {"seconds", g.Seconds},
                         {"alive", g.Alive},
                         {"coinsBefore", g.CoinsBefore},
                         {"coinsAfter", g.CoinsAfter},
                         {"paid", g.Paid},
                         {"spent", g.Spent},
                         {"skinsOwned", g.SkinsOwned},
                         {"tripleClaimed", g.TripleClaimed},
                         {"residentKb", g.ResidentKb}});
        paid += g.Paid;
        spent += g.Spent;
    }
    return {{"seed", _options.Seed},
            {"skill", _options.Skill},
            {"mode", _options.Mode ? ToString(*_options.Mode) : "all"},
            {"ending", _done ? _ending : "unfinished"},
            {"games", games},
            {"coins", Coins()},
            {"paid", paid},
            {"spent", spent},
            {"skinsOwned", SkinsOwned()},
            {"advertsClosed", _advertsClosed},
            {"stuckAt", _stuckAt},
            {"simulatedSeconds", engine::Time::UnscaledTime()}};
}

}  // namespace content::sim
