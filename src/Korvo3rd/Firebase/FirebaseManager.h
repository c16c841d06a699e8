// Waits until the analytics and remote-configuration services report ready (one check a
// second, at most 60), then raises OnInitDone, which starts the remote-config refresh and
// the analytics user properties.
#pragma once

#include "MyLib/Util/Singleton.h"

#include "Engine/Core/Event.h"

class FirebaseManager : public Singleton<FirebaseManager> {
public:
    static inline engine::Event<> OnInitDone;
    bool IsInitialized() const { return _isInitialized; }

protected:
    void Start() override;

private:
    engine::Routine IE_CheckDependencies();

    float _timeInit = 0.0f;
    bool _isInitialized = false;
};
