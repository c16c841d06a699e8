// The connectivity gate driven by the network state and the remote switch: what raises it,
// what lowers it, and what it pauses and covers meanwhile.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Save/SaveStore.h"
#include "Korvo3rd/Ads/AdsManager.h"
#include "Korvo3rd/Ads/Native/NativeAdsUI.h"
#include "Korvo3rd/Firebase/RemoteConfigControl.h"
#include "Korvo3rd/NoInternet/Scripts/PanelNoInternet.h"
#include "Korvo3rd/ServicesFixture.h"
#include "Platform/Reachability/Reachability.h"
#include "Platform/Settings/ServiceHub.h"

namespace {

// The gate alone, without the advert services: a runtime, an in-memory save and a forced network
// state. Pauses collects the gate's pause events in order, so a test can check both their values
// and their number.
class NoInternetGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        platform::ServiceHub::Reset();
        // The event is static and outlives the fixture. TearDown must unsubscribe with the same
        // key, or a later event would call into a destroyed object.
        PanelNoInternet::OnGatePause.Subscribe(this, [this](bool pause) { Pauses.push_back(pause); });
    }
    void TearDown() override {
        PanelNoInternet::OnGatePause.Unsubscribe(this);
        // The forced state is static as well; clearing it keeps it from reaching the next test.
        platform::Reachability::Force(std::nullopt);
    }
    /// The remote table with offline_play_on_off shipped as `on`, the gate and its content.
    void Build(bool on) {
        // The switch is in place before the gate exists, so the gate's first frame already finds
        // the intended value.
        SetSwitch(on);
        auto* root = engine::GameObject::Create("PanelNoInternet");
        Content = engine::GameObject::Create("Content", root);
        Gate = root->AddComponent<PanelNoInternet>();
        Gate->Configure(Content, nullptr);
        Native = engine::GameObject::Create("NativeAd")->AddComponent<NativeAdsUI>();
        Rt.StepFrames(1);
    }
    /// A remote table (a fresh one each time) with offline_play_on_off at `on`.
    void SetSwitch(bool on) {
        // The previous table goes first, so that the new one takes over when it awakens.
        if (_remote) engine::GameObject::Destroy(_remote);
        _remote = engine::GameObject::Create("Remote");
        _remote->SetActive(false);  // filled in before it awakens
        _remote->AddComponent<RemoteConfigControl>()->SetRemoteVariableInfoSO(RemoteVariableInfoSO::FromJson(
            nlohmann::json::array(
                {{{"Type", "offline_play_on_off"}, {"TypeVariable", "BooleanValue"}, {"Default", on}}}),
            "test"));
        _remote->SetActive(true);
        Rt.StepFrames(1);
        // The fallback is the opposite of the wanted value. For on = true the call passes false,
        // so a missing entry would return false and stop the test instead of passing by luck.
        ASSERT_EQ(RemoteConfigControl::GetBool(EnumRemoteVarible::offline_play_on_off, !on), on);
    }

    engine::Runtime Rt;
    // Plain pointers to components of engine objects; the fixture does not delete them.
    PanelNoInternet* Gate = nullptr;
    engine::GameObject* Content = nullptr;
    NativeAdsUI* Native = nullptr;
    std::vector<bool> Pauses;

private:
    engine::GameObject* _remote = nullptr;
};

TEST_F(NoInternetGateTest, OfflineWithTheSwitchOnCoversAndPausesUntilTheNetworkReturns) {
    Build(true);
    // With the switch on but the network up, the gate has to stay down: it takes both conditions
    // to raise it.
    platform::Reachability::Force(true);
    Rt.StepFrames(3);
    EXPECT_FALSE(Gate->IsShow());
    EXPECT_FALSE(Content->ActiveSelf());

    platform::Reachability::Force(false);
    Rt.StepFrames(1);
    EXPECT_TRUE(Gate->IsShow());
    EXPECT_TRUE(Content->ActiveSelf());
    EXPECT_TRUE(PanelNoInternet::IsGateUp());
    EXPECT_EQ(Pauses, std::vector<bool>{true});
    EXPECT_FALSE(Native->IsActiveNativeAds());

    Rt.StepSeconds(5.0f);
    EXPECT_EQ(Pauses, std::vector<bool>{true}) << "one pause request, not one a frame";
    platform::Reachability::Force(true);
    Rt.StepFrames(1);
    EXPECT_FALSE(Gate->IsShow());
    EXPECT_FALSE(Content->ActiveSelf());
    EXPECT_EQ(Pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Native->IsActiveNativeAds());
}

TEST_F(NoInternetGateTest, WithTheSwitchOffNothingRisesWhateverTheNetwork) {
    Build(false);
    platform::Reachability::Force(false);
    Rt.StepSeconds(2.0f);
    EXPECT_FALSE(Gate->IsShow());
    // No event at all, not even a false one: a gate that never rose has nothing to resume.
    EXPECT_TRUE(Pauses.empty());
    EXPECT_TRUE(Native->IsActiveNativeAds());
}

TEST_F(NoInternetGateTest, TurningTheSwitchOffWhileUpDoesNotLowerIt) {
    Build(true);
    platform::Reachability::Force(false);
    Rt.StepFrames(1);
    ASSERT_TRUE(Gate->IsShow());
    // SetSwitch steps a frame itself, so the raised gate meets the new value while still offline.
    // The switch counts for raising; the return of the network is what lowers it.
    SetSwitch(false);
    Rt.StepSeconds(2.0f);
    EXPECT_TRUE(Gate->IsShow());
    platform::Reachability::Force(true);
    Rt.StepFrames(1);
    EXPECT_FALSE(Gate->IsShow());
}

// The medium rectangle under the gate, with the advert services started over doubles.
class NoInternetGateMrecTest : public ServicesFixture {};

TEST_F(NoInternetGateMrecTest, TheMediumRectangleComesBackOnlyIfItWasUpWhenTheGateRose) {
    Boot();
    Rt().StepSeconds(1.0f);  // consent, mediation started
    AdsManager* ads = AdsManager::Instance();
    ASSERT_TRUE(ads);
    auto* gate = engine::GameObject::Create("PanelNoInternet")->AddComponent<PanelNoInternet>();
    gate->SetEnabled(false);  // raised and lowered by hand

    // The order matters: the first round leaves the gate remembering true. In the second, OnShow
    // must overwrite that with false, or OnHide would bring back a rectangle that was hidden.
    for (const bool mrecUp : {true, false}) {
        SCOPED_TRACE(mrecUp ? "medium rectangle up" : "medium rectangle hidden");
        if (mrecUp)
            ads->ShowMRec();
        else
            ads->HideMRec();
        // Without the right starting state the checks below would prove nothing.
        ASSERT_EQ(ads->IsMrecShow(), mrecUp);
        gate->OnShow();
        EXPECT_FALSE(ads->IsMrecShow());
        // The gate notes the state before it hides the rectangle, so this still holds the earlier
        // value.
        EXPECT_EQ(gate->WasMrecShowing(), mrecUp);
        gate->OnHide();
        EXPECT_EQ(ads->IsMrecShow(), mrecUp);
    }
}

}  // namespace
