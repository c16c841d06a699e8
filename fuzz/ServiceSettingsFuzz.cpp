// The service settings file as a player or installer may have broken it: any text is read
// into settings (bad fields logged, defaults kept), and its remote-variable table too.
#include "FuzzSupport.h"
#include "Korvo3rd/Firebase/RemoteVariableInfo.h"
#include "Platform/Settings/ServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return 0;
    platform::ServiceSettings settings;
    settings.Apply(document, "services.json");
    RemoteVariableInfoSO::FromJson(settings.RemoteVariables, "services.json");
    return 0;
}
