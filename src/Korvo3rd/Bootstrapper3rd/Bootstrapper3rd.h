// Starts the game's services once per run, before the first scene loads:
//
//   Bootstrapper3rd::Boot(dataDir);   // in main(), before loading the launch scene
//
// It reads the service settings (assets/services.json, overridden by services.json in the
// data folder), installs the local SDKs, registers the "Services" template and instantiates
// it as a persistent object carrying AdsManager, AdmobManager, AnalyticsManager,
// FirebaseManager, RemoteConfigControl, AdjustManager and the consent step that starts the
// advert services. Without Boot the entry points still
// keep their contracts (no advert, defaults for remote values, analytics dropped).
#pragma once

#include "Platform/Settings/ServiceSettings.h"

#include <filesystem>

namespace engine {
class GameObject;
}

class Bootstrapper3rd {
public:
    /// Loads settings, installs the local SDKs and creates the services object.
    static engine::GameObject* Boot(const std::filesystem::path& dataDir);
    /// Creates the services object from settings, with whatever SDKs are installed (tests).
    static engine::GameObject* Execute(const platform::ServiceSettings& settings);
    static const platform::ServiceSettings& Settings();
};
