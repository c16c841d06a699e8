// The remote variables of the game: shipped defaults, the values of the last successful
// fetch (kept in the save store), refreshed once the analytics services are ready.
// Usage: RemoteConfigControl::Instance()->GetValue(EnumRemoteVarible::inter_ad_on_off);
// RemoteConfigControl::GetBool/GetLong/GetString answer with the shipped default of the
// table even when no services object exists.
#pragma once

#include <map>
#include <string>

#include "Engine/Core/Event.h"
#include "Korvo3rd/Firebase/RemoteVariableInfo.h"
#include "MyLib/Util/Singleton.h"

class RemoteConfigControl : public Singleton<RemoteConfigControl> {
public:
    static inline engine::Event<> OnFetchDone;

    /// Editor field: the table. Set before the component awakes.
    void SetRemoteVariableInfoSO(RemoteVariableInfoSO so) { _remoteVariableInfoSO = std::move(so); }

    /// The current value boxed as its kind; monostate when the table lacks the id.
    RemoteValue GetValue(EnumRemoteVarible typeRemoteVarible) const;

    /// Converting readers; with no instance or no entry they answer the fallback.
    static bool GetBool(EnumRemoteVarible id, bool fallback = false);
    static int64_t GetLong(EnumRemoteVarible id, int64_t fallback = 0);
    static std::string GetString(EnumRemoteVarible id, const std::string& fallback = {});
    /// GetString without the copy: the value lives as long as the remote variables do.
    static const std::string& GetStringRef(EnumRemoteVarible id, const std::string& fallback);

    /// Starts a refresh (the handler of FirebaseManager::OnInitDone).
    void OnInitDone();

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFetchCompleted(int taskState);

    RemoteVariableInfoSO _remoteVariableInfoSO;
    // By id, not by the id's name: panels ask every frame, and a name costs a string search.
    std::map<EnumRemoteVarible, RemoteVariableInfo*> _remoteVariables;
};
