// Native adverts over a scripted backfill network on simulated time: the cache of five and
// its 300 s refresh, the views' first frame (switches, cache or own request, drawing the
// frame after), taps through the real UI and their gate, each paid event booked once, a
// destroyed view let go of, and the organic switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Content/UI/Ads/NativeAdViewBuilder.h"
#include "Content/UI/Kit/UIKit.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UI.h"
#include "Korvo3rd/Adjust/AdjustManager.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Ads/Native/NativeAdsManager.h"
#include "Korvo3rd/Ads/Native/NativeAdsNewUI.h"
#include "Korvo3rd/Ads/Native/NativeAdsUI.h"
#include "Korvo3rd/Ads/Native/OnOffNative.h"
#include "Korvo3rd/Bootstrapper3rd/Bootstrapper3rd.h"
#include "Platform/Ads/AdPresenter.h"
#include "Platform/Ads/LocalBackfillAds.h"
#include "Platform/Doubles/ScriptedAnalytics.h"
#include "Platform/Doubles/ScriptedBackfillAds.h"
#include "Platform/Settings/ServiceHub.h"

namespace {

namespace pd = platform::doubles;
using engine::GameObject;
using State = NativeAdsViewBase::State;

// Shared fixture. SetUp installs scripted doubles but does not start the services, so a test can
// queue load outcomes or write saved switches before it calls Boot.
class NativeAds : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        engine::Input::SetScreenSize({720, 1280});
        platform::ServiceHub::Reset();
        NativeAdsManager::ResetCounts();
        AdjustManager::SetIsUserOrganic(false);
        auto backfill = std::make_unique<pd::ScriptedBackfillAds>();
        // The raw pointer is taken before the move, because the hub owns the double afterwards and
        // the local unique_ptr is left null.
        Backfill = backfill.get();
        platform::ServiceHub::SetBackfill(std::move(backfill));
        auto analytics = std::make_unique<pd::ScriptedAnalytics>();
        Analytics = analytics.get();
        platform::ServiceHub::SetAnalytics(std::move(analytics));
        _canvas = content::ui::MakeCanvas("NativeCanvas")->GetGameObject();
    }
    // The runtime goes first, while the services are still installed, so objects torn down with it
    // do not outlive the hub's doubles.
    void TearDown() override {
        _rt.reset();
        platform::ServiceHub::Reset();
        platform::AdPresenter::Reset();
    }

    /// The services object; the backfill network starts on its first frames and the cache's
    /// first batch takes the next five native outcomes queued.
    void Boot() {
        Bootstrapper3rd::Execute(
            platform::ServiceSettings::Load(FEATHER_ASSETS_DIR "/services.json", std::filesystem::path()));
        // One simulated second leaves time for the network to start and the first batch to answer,
        // so tests can read counts and the cache straight after Boot.
        Rt().StepSeconds(1.0f);
    }
    // Outcomes are used up in the order queued. Tests therefore queue the five for a cache batch
    // before the one meant for a view's own request.
    void QueueNative(pd::LoadOutcome outcome, int count = 1) {
        for (int i = 0; i < count; ++i) Backfill->NextNativeLoad(outcome);
    }
    /// A native place as the game builds it, stacked down the canvas.
    NativeAdsUI* View(const std::string& name = "Native") {
        // The offset moves down 260 per view: -40, then -300, then -560. With a height of 230 that
        // leaves a gap of 30, so a tap on one view cannot land on its neighbour.
        GameObject* root = content::ui::Element(_canvas, name, {0.5f, 1.0f},
                                                {0.0f, -40.0f - 260.0f * _views++}, {960.0f, 230.0f});
        // No frame is stepped here, so the caller decides when the view has its first frame.
        return content::ui::BuildNativeAdView(root, {960.0f, 230.0f});
    }
    /// A tap where a finger would put it, on the centre of the widget.
    void Tap(const engine::Component* widget) {
        // The tap goes in by screen position instead of calling the view, so touch targets and
        // whatever lies on top decide if it counts. A widget without a screen centre fails the
        // assertion.
        const auto at = engine::UI::ScreenCenter(widget->GetGameObject());
        ASSERT_TRUE(at.has_value());
        engine::UI::Tap(*at);
        Rt().StepFrames(2);
    }
    // Counts analytics events of one name and keeps those whose format is NATIVE, so paid events
    // of other formats would not disturb the number.
    size_t PaidEventsBooked() const {
        size_t n = 0;
        for (const auto& e : Analytics->Named("ad_impression_admob")) {
            // The name is compared first, so std::get reads just the ad_format value as a string.
            // On a parameter holding another type it would throw.
            for (const auto& p : e.Parameters)
                if (p.Name == "ad_format" && std::get<std::string>(p.Value) == "NATIVE") ++n;
        }
        return n;
    }
    // Returns a reference to the manager's live list, which changes at a reload. A test that wants
    // to compare batches has to copy it.
    const std::vector<std::shared_ptr<platform::INativeAd>>& Cache() const {
        return NativeAdsManager::Instance()->CacheNativeAds();
    }
    engine::Runtime& Rt() { return *_rt; }

    // Not owned: the hub holds both doubles, so these pointers are good until the hub is reset or
    // given a replacement.
    pd::ScriptedBackfillAds* Backfill = nullptr;
    pd::ScriptedAnalytics* Analytics = nullptr;

private:
    // Held by pointer so that TearDown can destroy it ahead of the hub reset, which a plain member
    // would not allow.
    std::unique_ptr<engine::Runtime> _rt = std::make_unique<engine::Runtime>();
    GameObject* _canvas = nullptr;
    int _views = 0;
};

// Compares shared pointers, that is identity: two adverts with the same texts still count as
// different.
bool Holds(const std::vector<std::shared_ptr<platform::INativeAd>>& list,
           const std::shared_ptr<platform::INativeAd>& ad) {
    return std::find(list.begin(), list.end(), ad) != list.end();
}

TEST_F(NativeAds, CacheReloadsEveryFiveMinutesOfGameTimeAndShownAdvertsStay) {
    // Five outcomes for the batch at Boot and five for the one reload this test reaches.
    QueueNative(pd::LoadOutcome::Ready, 10);
    Boot();
    ASSERT_EQ(Backfill->NativeLoadCalls(), 5);
    // A copy, since auto drops the reference. It also keeps the first adverts alive after the
    // reload, so no new advert can reuse an old address and confuse Holds.
    const auto firstBatch = Cache();
    ASSERT_EQ(firstBatch.size(), 5u);

    NativeAdsUI* early = View("Early");
    Rt().StepFrames(2);
    ASSERT_EQ(early->GetState(), State::Shown);
    EXPECT_TRUE(early->IsFromCache());
    EXPECT_TRUE(Holds(firstBatch, early->NativeAd()));

    // Paused game time does not count towards the reload.
    engine::Time::SetTimeScale(0.0f);
    // 400 s is past the 300 s limit, so a timer running on unscaled time would have reloaded here
    // and the count would be 10.
    Rt().StepSeconds(400.0f);
    EXPECT_EQ(Backfill->NativeLoadCalls(), 5);
    engine::Time::SetTimeScale(1.0f);
    // With the second spent in Boot, scaled time is now a little over 301 s: past the first reload
    // and well short of a second one at 600 s.
    Rt().StepSeconds(300.0f);
    EXPECT_EQ(Backfill->NativeLoadCalls(), 10);
    ASSERT_EQ(Cache().size(), 5u);
    for (const auto& ad : Cache()) EXPECT_FALSE(Holds(firstBatch, ad));

    EXPECT_EQ(early->GetState(), State::Shown);
    // The shown advert has left the cache, yet the view still holds it through its own shared
    // pointer, so a reload does not pull it off the screen.
    EXPECT_TRUE(Holds(firstBatch, early->NativeAd()));
    NativeAdsUI* late = View("Late");
    Rt().StepFrames(2);
    EXPECT_TRUE(Holds(Cache(), late->NativeAd()));
    EXPECT_EQ(Backfill->NativeLoadCalls(), 10);  // drawn from the cache, no request of its own
}

TEST_F(NativeAds, FailedLoadsLeaveASmallerCacheAndAViewWithoutOneAsksItself) {
    QueueNative(pd::LoadOutcome::Ready, 2);
    // Two adverts and three refusals make up the batch of five, and a refusal leaves no empty slot
    // in the list.
    QueueNative(pd::LoadOutcome::NoFill, 3);
    Boot();
    EXPECT_EQ(Cache().size(), 2u);
    Rt().StepSeconds(300.0f);  // a whole batch fails: the cache is empty
    EXPECT_TRUE(Cache().empty());

    QueueNative(pd::LoadOutcome::NoFill);
    NativeAdsUI* failed = View("Failed");
    Rt().StepSeconds(1.0f);
    // 5 at Boot, 5 at the reload and 1 from the view itself. A retry within the second would have
    // made it 12.
    EXPECT_EQ(Backfill->NativeLoadCalls(), 11);
    EXPECT_EQ(failed->GetState(), State::Loading);  // no retry: the loading look stays
    EXPECT_TRUE(failed->Loading()->ActiveSelf());
    EXPECT_FALSE(failed->Content()->ActiveSelf());

    QueueNative(pd::LoadOutcome::Ready);
    NativeAdsUI* own = View("Own");
    Rt().StepSeconds(1.0f);
    EXPECT_EQ(Backfill->NativeLoadCalls(), 12);
    EXPECT_EQ(own->GetState(), State::Shown);
    EXPECT_FALSE(own->IsFromCache());
    // The newest advert the network made is the one this view asked for, which proves it did not
    // come from elsewhere.
    EXPECT_EQ(own->NativeAd(), Backfill->NativeAds().back());
    EXPECT_EQ(Backfill->NativeLoadCalls(), 12);
}

TEST_F(NativeAds, WidgetsAreFilledTheFrameAfterTheAdvertIsReady) {
    QueueNative(pd::LoadOutcome::Ready, 5);
    Boot();
    NativeAdsUI* view = View();
    Rt().StepFrames(1);  // its first frame: the advert is taken, not yet drawn
    EXPECT_EQ(view->GetState(), State::Loading);
    // The advert is already held while the state is still Loading, so a non-null NativeAd does not
    // mean the widgets have been filled.
    ASSERT_TRUE(view->NativeAd());
    EXPECT_FALSE(view->Content()->ActiveSelf());
    EXPECT_TRUE(view->Loading()->ActiveSelf());
    EXPECT_EQ(view->AdHeadline()->GetText(), "");

    Rt().StepFrames(1);
    EXPECT_EQ(view->GetState(), State::Shown);
    EXPECT_TRUE(view->Content()->ActiveSelf());
    EXPECT_FALSE(view->Loading()->ActiveSelf());
    const auto& ad = *view->NativeAd();
    EXPECT_EQ(view->AdHeadline()->GetText(), ad.GetHeadlineText());
    EXPECT_EQ(view->AdCallToAction()->GetText(), ad.GetCallToActionText());
    EXPECT_EQ(view->AdAdvertiser()->GetText(), ad.GetAdvertiserText());
}

TEST_F(NativeAds, TheLocalNetworksPicturesAreDrawnIntoTheIconAndMark) {
    // Zero delays let the local network start and answer within a few frames instead of seconds.
    platform::BackfillSettings settings;
    settings.InitDelaySeconds = 0.0f;
    settings.Native.LoadDelaySeconds = 0.0f;
    platform::ServiceHub::SetBackfill(std::make_unique<platform::LocalBackfillAds>(settings));
    // Boot is not called in this test, so the network has to be started by hand.
    platform::ServiceHub::Backfill()->Initialize({});
    Rt().StepFrames(1);
    NativeAdsUI* view = View();  // no cache: it asks the local network itself
    // Enough frames for the request, its answer and the drawing that follows one frame later.
    Rt().StepFrames(4);
    ASSERT_EQ(view->GetState(), State::Shown);
    for (const engine::RawImage* picture : {view->Icon(), view->AdChoices()}) {
        // Handle 0 means no texture. The size shows that the handle belongs to a real picture, and
        // the alpha of 1 that it is drawn fully opaque.
        EXPECT_NE(picture->Texture(), 0u);
        EXPECT_GT(engine::Renderer::TextureSize(picture->Texture()).x, 0);
        EXPECT_EQ(picture->Color().a, 1.0f);
    }
}

// One row per way of switching native adverts off: the remote switch alone, or removed ads while
// the remote switch is still on.
struct SwitchCase {
    const char* Name;
    bool NativeOn;
    bool AdsRemoved;
};

class NativeSwitches : public NativeAds, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(NativeSwitches, AViewSwitchedOffGoesForGoodAndAsksForNothing) {
    const SwitchCase& c = GetParam();
    // Stored before Boot, so the value is already there when the services start.
    engine::SaveStore::SetBool("RemoteVariable_native_ad_on_off", c.NativeOn);  // as fetched last time
    QueueNative(pd::LoadOutcome::NoFill, 5);
    Boot();
    // Ads are removed after Boot, so both rows begin from the same five batch requests and any
    // sixth would have to come from the view.
    if (c.AdsRemoved) AdsManager::RemoveAds();
    // A ready advert is waiting, so a view that did ask would get one and show it. The test cannot
    // pass merely because nothing was available.
    QueueNative(pd::LoadOutcome::Ready);
    NativeAdsUI* view = View();
    Rt().StepSeconds(1.0f);
    EXPECT_EQ(view->GetState(), State::Off);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Backfill->NativeLoadCalls(), 5);
    // A panel showing its native area again (the settings panel closed) does not bring it back.
    view->GetGameObject()->SetActive(true);
    Rt().StepSeconds(1.0f);
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Backfill->NativeLoadCalls(), 5);
}

// The generator turns Name into the test's suffix, so names must be unique and free of spaces and
// punctuation, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, NativeSwitches,
                         ::testing::Values(SwitchCase{"SwitchedOffRemotely", false, false},
                                           SwitchCase{"AdsRemoved", true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NativeAds, TapsCountAsClicksOnlyWhileTheViewIsTappable) {
    QueueNative(pd::LoadOutcome::Ready, 5);
    Boot();
    NativeAdsUI* view = View();
    Rt().StepFrames(2);
    ASSERT_EQ(view->GetState(), State::Shown);
    // Different widgets of one view feed the same counter: the button and the icon together make
    // 2.
    Tap(view->AdCallToAction());
    Tap(view->Icon());
    EXPECT_EQ(view->Clicks(), 2);

    // The connectivity gate or the rating panel goes up over it.
    NativeAdsUI::OnActiveNativeAds.Raise(false);
    EXPECT_FALSE(view->IsActiveNativeAds());
    Tap(view->AdCallToAction());
    Tap(view->AdHeadline());
    EXPECT_EQ(view->Clicks(), 2);

    NativeAdsUI::OnActiveNativeAds.Raise(true);
    Tap(view->AdHeadline());
    EXPECT_EQ(view->Clicks(), 3);

    // The variant listens to its own switch only.
    NativeAdsUI::OnActiveNativeAds.Raise(false);
    Tap(view->AdAdvertiser());
    EXPECT_EQ(view->Clicks(), 3);
    // The setter reopens this one view directly, without the shared event, and the next tap takes
    // the count from 3 to 4.
    view->SetActiveNativeAds(true);
    Tap(view->AdAdvertiser());
    EXPECT_EQ(view->Clicks(), 4);
}

TEST_F(NativeAds, EachPaidEventIsBookedOnceWhateverShowsTheAdvert) {
    // A single ready advert in the batch forces both views below to share it, which is the case
    // where double booking could happen.
    QueueNative(pd::LoadOutcome::Ready);
    QueueNative(pd::LoadOutcome::NoFill, 4);
    Boot();
    ASSERT_EQ(Cache().size(), 1u);
    NativeAdsUI* first = View("First");
    NativeAdsUI* second = View("Second");
    Rt().StepFrames(2);
    ASSERT_EQ(first->NativeAd(), second->NativeAd());
    first->NativeAd()->OnPaidEvent.Raise({1500, "USD", platform::AdValuePrecision::Estimated});
    // Two views show the advert, but one raise gives one booking, so the count does not follow the
    // number of views.
    EXPECT_EQ(PaidEventsBooked(), 1u);
    EXPECT_EQ(NativeAdsManager::PaidCount(), 1);

    // An advert a view asked for itself is booked by that view, once.
    Rt().StepSeconds(300.0f);  // the next batch: nothing queued answers, the cache is empty
    QueueNative(pd::LoadOutcome::Ready);
    NativeAdsUI* own = View("Own");
    Rt().StepSeconds(1.0f);
    ASSERT_FALSE(own->IsFromCache());
    own->NativeAd()->OnPaidEvent.Raise({900, "USD", platform::AdValuePrecision::Estimated});
    // One booking from the shared advert plus one from the view's own. A second listener on the
    // own advert would have made it 3.
    EXPECT_EQ(PaidEventsBooked(), 2u);
    EXPECT_EQ(NativeAdsManager::PaidCount(), 2);
}

TEST_F(NativeAds, ADestroyedViewIsNoLongerReachedByItsAdvert) {
    QueueNative(pd::LoadOutcome::Ready);
    QueueNative(pd::LoadOutcome::NoFill, 4);
    Boot();
    NativeAdsUI* kept = View("Kept");
    NativeAdsUI* gone = View("Gone");
    Rt().StepFrames(2);
    std::shared_ptr<platform::INativeAd> ad = gone->NativeAd();
    ASSERT_TRUE(ad && ad == kept->NativeAd());
    // Kept as a plain address because it serves as the subscriber key after the view is gone. It
    // must not be dereferenced then.
    const void* goneId = gone;
    GameObject::Destroy(gone->GetGameObject());
    // A frame is stepped so that the destruction has been carried out before the subscriptions are
    // read.
    Rt().StepFrames(1);
    EXPECT_FALSE(ad->OnAdClicked.IsSubscribed(goneId));
    EXPECT_FALSE(ad->OnAdImpression.IsSubscribed(goneId));
    EXPECT_TRUE(ad->OnAdClicked.IsSubscribed(kept));
    // The advert lives on in the other view; its events reach only that one.
    ad->OnAdImpression.Raise();
    ad->OnPaidEvent.Raise({1000, "USD", platform::AdValuePrecision::Estimated});
    Tap(kept->AdCallToAction());
    EXPECT_EQ(kept->Clicks(), 1);
    // The remaining view and the cache still give exactly one booking after the other view has
    // gone.
    EXPECT_EQ(PaidEventsBooked(), 1u);

    // A view gone before its own request answers is not drawn into.
    Rt().StepSeconds(300.0f);
    // The answer comes 1 s after the request. Two frames send it, the view is destroyed, and the 2
    // s step then carries the answer past its end.
    Backfill->CallbackDelay = 1.0f;
    QueueNative(pd::LoadOutcome::Ready);
    NativeAdsUI* early = View("LeavesEarly");
    Rt().StepFrames(2);
    GameObject::Destroy(early->GetGameObject());
    Rt().StepSeconds(2.0f);
    ASSERT_FALSE(Backfill->NativeAds().empty());
    // No listeners at all on the late advert shows that the destroyed view did not subscribe when
    // the answer came.
    EXPECT_EQ(Backfill->NativeAds().back()->OnPaidEvent.ListenerCount(), 0u);
}

TEST_F(NativeAds, NewUIAsksItselfAndListensForImpressionsOnItsOwnSwitch) {
    // Five refusals leave the cache empty, and the outcome queued after Boot is then free for the
    // view's request.
    QueueNative(pd::LoadOutcome::NoFill, 5);
    Boot();
    QueueNative(pd::LoadOutcome::Ready);
    GameObject* root = GameObject::Create("NewUI", nullptr);
    // Built by hand with just a headline, so the view also has to reach Shown with its other
    // widgets unset.
    auto* view = root->AddComponent<NativeAdsNewUI>();
    auto* headline = GameObject::Create("Headline", root)->AddComponent<engine::Text>();
    view->SetAdHeadline(headline);
    engine::LogCapture log;
    Rt().StepSeconds(1.0f);
    ASSERT_EQ(view->GetState(), State::Shown);
    view->NativeAd()->OnAdImpression.Raise();
    EXPECT_TRUE(log.Contains("Native_Ad_Impression"));
    EXPECT_EQ(view->Impressions(), 1);

    // Each view class has its own static event: the first raise must leave this view open, and the
    // second closes it.
    NativeAdsUI::OnActiveNativeAds.Raise(false);
    EXPECT_TRUE(view->IsActiveNativeAds());
    NativeAdsNewUI::OnActiveNativeAds.Raise(false);
    EXPECT_FALSE(view->IsActiveNativeAds());
    // Closing the gate also takes the widget out of touch handling, not just the flag on the view.
    EXPECT_FALSE(headline->RaycastTarget());
}

// Shown is true exactly when Organic equals IsNotNative, and the four rows below cover every
// combination.
struct OrganicCase {
    bool Organic;
    bool IsNotNative;
    bool Shown;
};

TEST_F(NativeAds, OrganicPlayersSeeTheStandInsAndTheOthersTheAdverts) {
    const OrganicCase cases[] = {
        {true, false, false},  // an advert area, for an organic player
        {true, true, true},    // its stand-in
        {false, false, true},
        {false, true, false},
    };
    for (const OrganicCase& c : cases) {
        AdjustManager::SetIsUserOrganic(c.Organic);
        // A new capture for each row, so a message logged by an earlier row cannot satisfy this
        // one's check.
        engine::LogCapture log;
        GameObject* object = GameObject::Create("Area", nullptr);
        object->SetActive(false);
        object->AddComponent<OnOffNative>()->SetIsNotNative(c.IsNotNative);
        object->SetActive(true);
        EXPECT_EQ(object->ActiveSelf(), c.Shown) << "organic " << c.Organic << ", stand-in " << c.IsNotNative;
        EXPECT_TRUE(log.Contains(c.Organic ? "UserOrganicTrue" : "UserOrganicFalse"));
    }
}

}  // namespace
