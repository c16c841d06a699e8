/*
 * Runs the readiness check as a coroutine started from Start, so waiting for the services does not
 * block the game.
 */
#include "Korvo3rd/Firebase/FirebaseManager.h"

#include "Engine/Core/Log.h"
#include "Platform/Settings/ServiceHub.h"

void FirebaseManager::Start() { StartCoroutine(IE_CheckDependencies()); }

engine::Routine FirebaseManager::IE_CheckDependencies() {
    // The status callback may arrive after this component is gone. The Ref can be tested for that,
    // which a captured raw pointer could not.
    engine::Ref<FirebaseManager> self(this);
    while (!_isInitialized && _timeInit < 60.0f) {
        _timeInit += 1.0f;
        if (platform::IAnalytics* analytics = platform::ServiceHub::Analytics()) {
            analytics->CheckAndFixDependencies([self](platform::DependencyStatus status) {
                if (!self) return;
                if (status != platform::DependencyStatus::Available) {
                    engine::Log::Info("Could not resolve all Firebase dependencies: {}", platform::ToString(status));
                    return;
                }
                engine::Log::Info("Firebase is ready!");
                self->_isInitialized = true;
                // The flag is set first, so handlers already see IsInitialized() as true.
                OnInitDone.Raise();
            });
        }
        co_await engine::WaitForSeconds(1.0f);
    }
}
