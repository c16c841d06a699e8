// The remote variables: the member name is both the key on the remote-configuration service
// and the tail of the save key "RemoteVariable_<name>".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Gives every remote variable a fixed number, in blocks that start at 0, 100 and 1000 and leave
// gaps for additions. Because the numbers are written out, inserting or reordering members does
// not shift the others. The spelling matters as much as the number, since ToString yields it as
// the key. A new member must also be added to the name table in the .cpp file.
enum class EnumRemoteVarible : int32_t {
    open_ad_on_off = 0,
    inter_ad_on_off = 1,
    mrec_ad_on_off = 2,
    banner_ad_on_off = 3,
    native_ad_on_off = 4,
    offline_play_on_off = 5,
    inter_ad_capping_time = 100,
    open_ad_capping_time = 101,
    time_pause_to_show_AOA = 102,
    level_show_rate = 103,
    time_refresh_banner = 104,
    OPEN_AD_UNIT_ID = 1000,
    OPEN_AD_UNIT_ID_IOS = 1001,
    NATIVE_AD_UNIT_ID = 1002,
    NATIVE_AD_UNIT_ID_IOS = 1003,
    MREC_AD_UNIT_ID = 1004,
    MREC_AD_UNIT_ID_IOS = 1005,
    INTER_IMAGE_AD_UNIT_ID = 1006,
    INTER_IMAGE_AD_UNIT_ID_IOS = 1007,
    BANNER_AD_UNIT_ID_COLLAPSIBLE = 1008,
    BANNER_AD_UNIT_ID_COLLAPSIBLE_IOS = 1009,
    BANNER_AD_UNIT_ID_NORMAL = 1010,
    BANNER_AD_UNIT_ID_NORMAL_IOS = 1011,
    NATIVE_AD_UNIT_ID_2 = 1012,
    NATIVE_AD_UNIT_ID_3 = 1013,
    NATIVE_AD_UNIT_ID_IOS_2 = 1014,
    NATIVE_AD_UNIT_ID_IOS_3 = 1015,
    INTER_BACKFILL_AD_UNIT_ID = 1016,
    INTER_BACKFILL_AD_UNIT_ID_IOS = 1017,
    inter_image_ad_on_off = 1018,
};

const char* ToString(EnumRemoteVarible id);
std::optional<EnumRemoteVarible> RemoteVaribleFromName(std::string_view name);
