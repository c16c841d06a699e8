// The reminder texts: a list of title and body pairs, one drawn at random for each reminder.
// Read from assets/notifications.json: {"notiContents": [{"title": ..., "text": ...}, ...]}.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct NotiContent {
    std::string Tittle;
    std::string Des;
};

class NotificationConfig {
public:
    /// The entries of a document; a malformed entry is logged (naming `source`) and skipped.
    static NotificationConfig FromJson(const nlohmann::json& document, const std::string& source);
    /// The file's entries; a missing or unreadable file is logged and gives none.
    static NotificationConfig Load(const std::filesystem::path& path);

    const std::vector<NotiContent>& NotiContents() const { return _notiContents; }
    void SetNotiContents(std::vector<NotiContent> contents) { _notiContents = std::move(contents); }

private:
    std::vector<NotiContent> _notiContents;
};
