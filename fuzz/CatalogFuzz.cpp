// The catalog reader with the game's three catalog schemas on top (scenes, mini-games,
// skins): any text must end in a catalog or a CatalogError, never a crash.
#include "Engine/Core/Catalog.h"
#include "FuzzSupport.h"
#include "GameAsset/SO/MiniGameContainerSO.h"
#include "GameAsset/SO/SkinInfoSO.h"
#include "MyLib/SO/SceneContainerSO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    const std::string text = fuzzing::Text(data, size);
    try {
        MiniGameContainerSO::Parse("fuzz.json", text);
    } catch (const engine::CatalogError&) {
    }
    try {
        SceneContainerSO::Parse("fuzz.json", text);
    } catch (const engine::CatalogError&) {
    }
    SkinInfoSO::Parse("fuzz.json", text)->ValidateSkins();
    return 0;
}
