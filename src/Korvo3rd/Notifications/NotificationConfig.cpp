/*
 * Reads reminder texts from a JSON file in two stages: Load deals with the file and its syntax,
 * FromJson with its shape. Failures are logged and end in fewer or no texts rather than an
 * exception for bad syntax, so callers must cope with an empty list.
 */
#include "Korvo3rd/Notifications/NotificationConfig.h"

#include <fstream>

#include "Engine/Core/Log.h"

NotificationConfig NotificationConfig::FromJson(const nlohmann::json& document, const std::string& source) {
    NotificationConfig config;
    // The lookup by key is made on objects alone; for other documents the test below stops at its
    // first condition.
    const auto list = document.is_object() ? document.find("notiContents") : document.end();
    if (!document.is_object() || list == document.end() || !list->is_array()) {
        engine::Log::Error(
            "{}: \"notiContents\" must be a list of {{\"title\", \"text\"}}; no reminder texts", source);
        return config;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        // The order matters: reading an absent key of a const json object is not allowed, so
        // contains comes before each access. The text may be empty, but the title may not.
        const bool ok = entry.is_object() && entry.contains("title") && entry["title"].is_string() &&
                        entry.contains("text") && entry["text"].is_string() &&
                        !entry["title"].get<std::string>().empty();
        if (!ok) {
            engine::Log::Error("{}: notiContents[{}] needs a non-empty \"title\" and a \"text\"; skipped",
                               source, i);
            continue;
        }
        config._notiContents.push_back({entry["title"].get<std::string>(), entry["text"].get<std::string>()});
    }
    return config;
}

NotificationConfig NotificationConfig::Load(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::Error("Reminder texts {} not found; no reminders will be scheduled", path.string());
        return {};
    }
    // The false argument turns parse exceptions off; bad syntax comes back as a discarded value,
    // tested next.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        engine::Log::Error("Reminder texts {} are not valid JSON; no reminders will be scheduled",
                           path.string());
        return {};
    }
    return FromJson(document, path.filename().string());
}
