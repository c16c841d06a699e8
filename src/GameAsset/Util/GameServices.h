// The one way game and shop code reaches the advert, analytics and rating services. Each
// call keeps its promise whether or not the services object exists (a test scene, a start
// without network or consent): an interstitial's next step runs exactly once, a reward is
// granted only when earned, banners and the rating count quietly do nothing. So no caller
// writes `if (auto* ads = AdsManager::Instance()) ... else ...` itself.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Analytics/IAnalytics.h"

namespace GameServices {

// ---- Adverts ----

/// Offers an interstitial at `placement`; `next` runs exactly once: when the advert closes,
/// is tapped or fails, or at once when none is shown. Put the next step inside `next`.
void ShowInterstitial(const std::string& placement, std::function<void()> next);

/// Offers a rewarded advert at `placement`. `onReward` runs only when the reward is earned
/// (at most once); `onClosed`, when given, runs exactly once when the request is over,
/// after `onReward` if that ran, and at once when no advert can be shown.
void ShowRewarded(const std::string& placement, std::function<void()> onReward,
                  std::function<void()> onClosed = {});

/// The screen wants the mediation banner (shown only when the banner switch allows it).
void ShowBanner();
/// Hides the mediation banner.
void HideBanner();
/// The screen wants a backfill banner; `autoRefresh` keeps refreshing it.
void ShowBackfillBanner(bool autoRefresh);
/// Hides the backfill banner and the mediation banner and stops any refresh.
void HideBackfillBanner();
/// The medium rectangle advert under a panel (a no-op when switched off or removed).
void ShowMRec();
void HideMRec();
/// Lets every enabled native advert view take taps, or not (a panel covering them).
void SetNativeAdsActive(bool active);
/// Offers an app-open advert on return to the game, when the policy allows one now.
void ShowAppOpenOnResume();
/// The launch's app-open advert, which skips the app-open capping time.
void ShowAppOpenAtLaunch();
/// An image interstitial from the backfill network; true when one went on screen. Never waits.
bool ShowImageInterstitial();

/// Lets game time run again (time scale 1), unless an advert on screen (the consent wait,
/// the fake interstitial) still holds it; that advert gives it back when it closes.
void ResumeGameTime();

/// The player bought "no adverts": saved, and every banner on screen goes away.
bool IsAdsRemoved();
void RemoveAds();
/// Whether the install counts as organic (such players get no native advert areas).
bool IsUserOrganic();

// ---- Analytics ----

/// "level_start" / "level_end" of the running game, with its level and mode; nothing for a
/// game without a mode (the controls test map), which is no level of any mode.
void LogLevelStart();
void LogLevelEnd(bool success);

void LogEvent(const std::string& name);
void LogEvent(const std::string& name, const std::vector<platform::Parameter>& parameters);
/// "game_" + the running game's name with blanks as "_" + suffix ("_home", "_buy", ...);
/// "game_NONE..." when no game is selected.
std::string GameEventName(std::string_view suffix);
void LogGameEvent(std::string_view suffix);

// ---- Rating ----

/// Counts one game end for the rating prompt, which may open now; true when it opened or is
/// due. Nothing happens (false) when the scene holds no rating panel.
bool RatingCheck();

}  // namespace GameServices
