// A fresh runtime, save store and services object over scripted SDK doubles.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Save/SaveStore.h"
#include "Korvo3rd/Bootstrapper3rd/Bootstrapper3rd.h"
#include "Platform/Doubles/ScriptedAnalytics.h"
#include "Platform/Doubles/ScriptedBackfillAds.h"
#include "Platform/Doubles/ScriptedConsent.h"
#include "Platform/Doubles/ScriptedMediationAds.h"
#include "Platform/Doubles/ScriptedRemoteConfig.h"
#include "Platform/Ads/AdPresenter.h"
#include "Platform/Settings/ServiceHub.h"

#include <gtest/gtest.h>

namespace pd = platform::doubles;
using Format = pd::ScriptedMediationAds::Format;

// Boots the game's third-party services over scripted doubles instead of real SDKs. SetUp gives
// each test an in-memory save store, an emptied service hub and settings it may still edit; the
// test then calls Boot, which installs the chosen doubles and runs the bootstrapper. The hub owns
// the doubles and the fixture keeps raw pointers for scripting and inspecting them, so those
// pointers are good only until the hub is reset in TearDown.
class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveStore::OpenInMemory();
        platform::ServiceHub::Reset();
        Settings = platform::ServiceSettings::Load(FEATHER_ASSETS_DIR "/services.json", {});
        Settings.Mediation.InterstitialAdUnitId = "inter";
        Settings.Mediation.RewardedAdUnitId = "reward";
    }
    void TearDown() override {
        // The runtime goes first, while the doubles are still installed, so objects torn down with
        // it still find their services.
        _rt.reset();
        platform::ServiceHub::Reset();
        platform::AdPresenter::Reset();
    }
    /// Installs the given doubles (null leaves the slot empty) and creates the services object.
    void Boot(bool withMediation = true) {
        if (withMediation) {
            auto m = std::make_unique<pd::ScriptedMediationAds>();
            // The raw pointer must be taken before the move, which leaves the unique_ptr empty.
            Mediation = m.get();
            platform::ServiceHub::SetMediation(std::move(m));
        }
        if (WithBackfill) {
            auto b = std::make_unique<pd::ScriptedBackfillAds>();
            Backfill = b.get();
            platform::ServiceHub::SetBackfill(std::move(b));
        }
        if (WithRemoteConfig) {
            auto r = std::make_unique<pd::ScriptedRemoteConfig>();
            Remote = r.get();
            platform::ServiceHub::SetRemoteConfig(std::move(r));
        }
        auto a = std::make_unique<pd::ScriptedAnalytics>();
        Analytics = a.get();
        platform::ServiceHub::SetAnalytics(std::move(a));
        // Runs last because every slot has to be filled before the services start.
        Bootstrapper3rd::Execute(Settings);
    }
    engine::Runtime& Rt() { return *_rt; }

    platform::ServiceSettings Settings;
    pd::ScriptedMediationAds* Mediation = nullptr;
    pd::ScriptedAnalytics* Analytics = nullptr;
    /// Set before Boot to install these doubles too.
    bool WithBackfill = false;
    bool WithRemoteConfig = false;
    pd::ScriptedBackfillAds* Backfill = nullptr;
    pd::ScriptedRemoteConfig* Remote = nullptr;

private:
    // Created with the fixture itself, so it exists before SetUp; Rt() must not be used after
    // TearDown.
    std::unique_ptr<engine::Runtime> _rt = std::make_unique<engine::Runtime>();
};
