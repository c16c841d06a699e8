// The scene table: which engine scene name each SceneEnum value opens. Loaded from
// assets/SceneContainerSO.json (stored as two parallel lists, keys and values).
#pragma once

#include "MyLib/SO/SceneEnum.h"
#include "MyLib/Util/SceneReference.h"
#include "MyLib/Util/SerializedDictionary.h"

#include <memory>
#include <string>

class SceneDictionary : public SerializedDictionary<SceneEnum, SceneReference> {};

class SceneContainerSO {
public:
    /// The scene's name. Throws std::out_of_range (key not found) for a value not in the table.
    const std::string& GetSceneName(SceneEnum sceneEnum) const;

    SceneDictionary& Dictionary() { return _sceneDictionary; }
    const SceneDictionary& Dictionary() const { return _sceneDictionary; }

    /// Loads the table; throws engine::CatalogError naming the file, entry and field.
    static std::shared_ptr<SceneContainerSO> Load(const std::string& relativePath = "SceneContainerSO.json");
    /// Parses the table from text (the label stands for the file in errors).
    static std::shared_ptr<SceneContainerSO> Parse(const std::string& label, const std::string& text);

private:
    SceneDictionary _sceneDictionary;
};

