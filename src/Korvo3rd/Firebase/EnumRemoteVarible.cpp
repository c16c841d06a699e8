/*
 * Translates remote variables to and from their names through one table, which both functions
 * search from the start. With about thirty entries a linear scan is enough.
 */
#include "Korvo3rd/Firebase/EnumRemoteVarible.h"

#include <array>
#include <utility>

namespace {
// The # operator turns the member's own spelling into the text, so name and value cannot drift
// apart. The macro is undefined again right after the table.
#define REMOTE_ENTRY(name) std::pair{EnumRemoteVarible::name, #name}
constexpr std::array kNames = {
    REMOTE_ENTRY(open_ad_on_off), REMOTE_ENTRY(inter_ad_on_off), REMOTE_ENTRY(mrec_ad_on_off),
    REMOTE_ENTRY(banner_ad_on_off), REMOTE_ENTRY(native_ad_on_off), REMOTE_ENTRY(offline_play_on_off),
    REMOTE_ENTRY(inter_ad_capping_time), REMOTE_ENTRY(open_ad_capping_time), REMOTE_ENTRY(time_pause_to_show_AOA),
    REMOTE_ENTRY(level_show_rate), REMOTE_ENTRY(time_refresh_banner), REMOTE_ENTRY(OPEN_AD_UNIT_ID),
    REMOTE_ENTRY(OPEN_AD_UNIT_ID_IOS), REMOTE_ENTRY(NATIVE_AD_UNIT_ID), REMOTE_ENTRY(NATIVE_AD_UNIT_ID_IOS),
    REMOTE_ENTRY(MREC_AD_UNIT_ID), REMOTE_ENTRY(MREC_AD_UNIT_ID_IOS), REMOTE_ENTRY(INTER_IMAGE_AD_UNIT_ID),
    REMOTE_ENTRY(INTER_IMAGE_AD_UNIT_ID_IOS), REMOTE_ENTRY(BANNER_AD_UNIT_ID_COLLAPSIBLE),
    REMOTE_ENTRY(BANNER_AD_UNIT_ID_COLLAPSIBLE_IOS), REMOTE_ENTRY(BANNER_AD_UNIT_ID_NORMAL),
    REMOTE_ENTRY(BANNER_AD_UNIT_ID_NORMAL_IOS), REMOTE_ENTRY(NATIVE_AD_UNIT_ID_2), REMOTE_ENTRY(NATIVE_AD_UNIT_ID_3),
    REMOTE_ENTRY(NATIVE_AD_UNIT_ID_IOS_2), REMOTE_ENTRY(NATIVE_AD_UNIT_ID_IOS_3),
    REMOTE_ENTRY(INTER_BACKFILL_AD_UNIT_ID), REMOTE_ENTRY(INTER_BACKFILL_AD_UNIT_ID_IOS),
    REMOTE_ENTRY(inter_image_ad_on_off),
};
#undef REMOTE_ENTRY
}  // namespace

// A member without a table entry comes back as "?", so a new variable needs its entry above to get
// a usable key.
const char* ToString(EnumRemoteVarible id) {
    for (const auto& [value, name] : kNames) {
        if (value == id) return name;
    }
    return "?";
}

// The match is exact, including upper and lower case; an unknown name gives an empty optional, not
// a default member.
std::optional<EnumRemoteVarible> RemoteVaribleFromName(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (name == text) return value;
    }
    return std::nullopt;
}
