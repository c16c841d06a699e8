// A mediation service whose every answer the test scripts: whether Initialize answers, what
// each load returns and how each show ends. Counts the calls it received.
#pragma once

#include "Platform/Ads/IMediationAds.h"
#include "Platform/Doubles/ScriptedOutcomes.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace platform::doubles {

// Interstitials and rewarded adverts go through Load and Show with scripted queues, while banners
// and MRecs use a queue only for loading; their visibility and layout are plain state that changes
// inside the call. Views are not gated by loads: ShowBanner makes IsBannerShowing true even when
// the load never answers.
class ScriptedMediationAds : public IMediationAds {
public:
    // The numeric value is the prefix of the keys in _ready.
    enum class Format : int32_t { Interstitial = 0, Rewarded = 1, Banner = 2, MRec = 3 };

    ScriptedMediationAds();
    float CallbackDelay = 0.0f;
    bool AnswersInitialize = true;

    // Outcomes queue per format and are used in order: after NoFill then Ready, the first load
    // fails, the second succeeds and a third never answers.
    void NextLoad(Format format, LoadOutcome outcome) { _loads[format].push_back(outcome); }
    // With an empty queue a show ends as Closed, provided the unit is ready.
    void NextShow(Format format, ShowOutcome outcome) { _shows[format].push_back(outcome); }
    /// Marks the service started at once (no callback), as if it had been running.
    void StartNow() { _initialized = true; }
    // Counts requests, including those that never get an answer.
    int LoadCalls(Format format) const;
    int ShowCalls(Format format) const;
    // Set by each show call, even one that then fails to display.
    const std::string& LastPlacement() const { return _lastPlacement; }
    const std::string& UserId() const { return _userId; }

    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void SetUserId(const std::string& userId) override { _userId = userId; }
    void LoadInterstitial(const std::string& unitId) override { Load(Format::Interstitial, unitId); }
    bool IsInterstitialReady(const std::string& unitId) const override;
    void ShowInterstitial(const std::string& unitId, const std::string& placement) override;
    void LoadRewardedAd(const std::string& unitId) override { Load(Format::Rewarded, unitId); }
    bool IsRewardedAdReady(const std::string& unitId) const override;
    void ShowRewardedAd(const std::string& unitId, const std::string& placement) override;
    // Creating a banner starts its load but does not show it.
    void CreateBanner(const std::string& unitId, AdPosition position) override {
        BannerPosition = position;
        Load(Format::Banner, unitId);
    }
    // The "B:" and "M:" prefixes let both view kinds share _showingViews, so hiding a banner
    // leaves an MRec with the same unit id showing.
    void ShowBanner(const std::string& unitId) override { _showingViews.insert("B:" + unitId); }
    void HideBanner(const std::string& unitId) override { _showingViews.erase("B:" + unitId); }
    void UpdateBannerPosition(const std::string&, AdPosition position) override { BannerPosition = position; }
    bool IsBannerShowing(const std::string& unitId) const override { return _showingViews.count("B:" + unitId) > 0; }
    // The unit id is ignored, so all banners share one map and the last value for a key stays.
    void SetBannerExtraParameter(const std::string&, const std::string& key, const std::string& value) override {
        BannerExtras[key] = value;
    }
    void SetBannerBackgroundColor(const std::string&, float r, float g, float b, float a) override {
        BannerBackground = {r, g, b, a};
    }
    void SetBannerWidth(const std::string&, float width) override { BannerWidth = width; }
    void CreateMRec(const std::string& unitId, AdPosition position) override {
        MRecPosition = position;
        Load(Format::MRec, unitId);
    }
    void ShowMRec(const std::string& unitId) override { _showingViews.insert("M:" + unitId); }
    void HideMRec(const std::string& unitId) override { _showingViews.erase("M:" + unitId); }
    // Moving to an anchor clears the point, so a test can tell from MRecPoint which kind of update
    // came last.
    void UpdateMRecPosition(const std::string&, AdPosition position) override {
        MRecPosition = position;
        MRecPoint.reset();
    }
    void UpdateMRecPoint(const std::string&, float x, float y) override { MRecPoint = std::array<float, 2>{x, y}; }
    bool IsMRecShowing(const std::string& unitId) const override { return _showingViews.count("M:" + unitId) > 0; }
    float ScreenDensity() const override { return Density; }

    /// What the game set up on its views, for the tests to read.
    AdPosition BannerPosition = AdPosition::BottomCenter;
    std::map<std::string, std::string> BannerExtras;
    std::array<float, 4> BannerBackground{};
    float BannerWidth = 0.0f;
    AdPosition MRecPosition = AdPosition::Centered;
    std::optional<std::array<float, 2>> MRecPoint;
    float Density = 1.0f;

private:
    void Load(Format format, const std::string& unitId);
    void Show(Format format, const std::string& unitId, const std::string& placement);
    MediationFormatEvents& Events(Format format);
    void Later(std::function<void(ScriptedMediationAds&)> fn);

    bool _initialized = false;
    std::string _userId;
    std::string _lastPlacement;
    std::map<Format, std::deque<LoadOutcome>> _loads;
    std::map<Format, std::deque<ShowOutcome>> _shows;
    std::map<Format, int> _loadCalls;
    std::map<Format, int> _showCalls;
    // Filled when a Ready answer is delivered, not when the load is called, and emptied by the
    // show.
    std::set<std::string> _ready;  // "format:unit"
    std::set<std::string> _showingViews;
    // Holds this; Later keeps only weak references to it, which expire with the object.
    std::shared_ptr<ScriptedMediationAds*> _alive;
};

}  // namespace platform::doubles
