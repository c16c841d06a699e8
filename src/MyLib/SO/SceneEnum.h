// The app's three scenes (the launch scene is none of them).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class SceneEnum : int32_t { LOADING = 0, HOME = 1, MINI_GAME = 2 };

const char* ToString(SceneEnum scene);
std::optional<SceneEnum> SceneEnumFromString(std::string_view name);

