/*
 * Turns the scene table's JSON into a lookup from scene value to engine scene name. Load and Parse
 * differ only in where the text comes from; both go through FromReader, which checks the keys,
 * copies the values and then completes the dictionary that GetSceneName searches.
 */
#include "MyLib/SO/SceneContainerSO.h"

#include "Engine/Core/Catalog.h"

#include <fmt/format.h>

#include <stdexcept>

const char* ToString(SceneEnum scene) {
    switch (scene) {
        case SceneEnum::LOADING: return "LOADING";
        case SceneEnum::HOME: return "HOME";
        case SceneEnum::MINI_GAME: return "MINI_GAME";
    }
    // Reached when a number outside the listed values has been cast to the enum.
    return "UNKNOWN";
}

// Compares with the spellings from ToString, case included: "HOME" matches, "home" gives nullopt.
// A new scene must be added both to that switch and to this list.
std::optional<SceneEnum> SceneEnumFromString(std::string_view name) {
    for (SceneEnum s : {SceneEnum::LOADING, SceneEnum::HOME, SceneEnum::MINI_GAME}) {
        if (name == ToString(s)) return s;
    }
    return std::nullopt;
}

// The returned reference points into the table, so it must not outlive the container or the entry.
const std::string& SceneContainerSO::GetSceneName(SceneEnum sceneEnum) const {
    auto it = _sceneDictionary.find(sceneEnum);
    if (it == _sceneDictionary.end()) {
        throw std::out_of_range(fmt::format("The given key '{}' was not present in the dictionary.",
                                            static_cast<int32_t>(sceneEnum)));
    }
    return it->second.SceneName;
}

namespace {
std::shared_ptr<SceneContainerSO> FromReader(const engine::CatalogReader& reader) {
    auto container = std::make_shared<SceneContainerSO>();
    auto dictionary = reader.Root().Object("_sceneDictionary");
    SceneDictionary& table = container->Dictionary();
    for (const auto& key : dictionary.Array("keyData")) {
        if (!key.Json().is_string()) key.Fail("keyData", "expected a scene name such as \"HOME\"");
        auto scene = SceneEnumFromString(key.Json().get<std::string>());
        // The dereference below relies on Fail not returning.
        if (!scene) key.Fail("keyData", fmt::format("unknown scene '{}'", key.Json().get<std::string>()));
        table.keyData.push_back(*scene);
    }
    // Values keep their file order, because a value belongs to the key at the same position.
    for (const auto& value : dictionary.Array("valueData")) {
        SceneReference reference;
        reference.SceneName = value.String("SceneName");
        reference.sceneIndex = value.Int("sceneIndex", 0);
        reference.sceneEnabled = value.Bool("sceneEnabled", true);
        table.valueData.push_back(reference);
    }
    // Must follow both loops, as it works on the two completed lists.
    table.OnAfterDeserialize();
    return container;
}
}  // namespace

std::shared_ptr<SceneContainerSO> SceneContainerSO::Load(const std::string& relativePath) {
    return FromReader(engine::CatalogReader(relativePath));
}

std::shared_ptr<SceneContainerSO> SceneContainerSO::Parse(const std::string& label, const std::string& text) {
    return FromReader(engine::CatalogReader(label, text));
}

