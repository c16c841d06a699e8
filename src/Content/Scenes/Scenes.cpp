// The game's scenes: the launch scene with the persistent managers, and the three scenes
// of the scene table. Each builder places objects as an editor would, fields set before
// anything awakens.
#include "Content/Game.h"
#include "Content/Scenes/SceneBuilders.h"
#include "Content/Scenes/SceneNames.h"
#include "Content/MiniGames/TestMap/TestMapTemplate.h"
#include "Content/MiniGames/Seam/MiniGameSeam.h"
#include "Content/Skins/SkinTemplates.h"
#include "Content/Skins/SkinStage.h"
#include "Content/Story/Story.h"
#include "Content/UI/Result/ResultConsole.h"
#include "Content/UI/Ads/AdOverlay.h"
#include "Content/UI/DevTools/DevToolsBuilder.h"
#include "Content/UI/Kit/KitShowcase.h"
#include "Content/UI/Launch/LaunchOverlays.h"
#include "Content/UI/Loading/LoadingScreenBuilder.h"
#include "Content/UI/NoInternet/PanelNoInternetBuilder.h"
#include "Content/UI/Rating/PanelRatingBuilder.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Renderer.h"
#include "Platform/Reachability/Reachability.h"
#include "GameAsset/Data/DataManager.h"
#include "GameAsset/GameManager/GameManager.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/MiniGameController.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/Util/LayerMaskHelper.h"
#include "Korvo3rd/NoInternet/Scripts/PanelNoInternet.h"
#include "Korvo3rd/RatingKorvo/PanelRating.h"
#include "MyLib/Setting/SettingInit.h"
#include "MyLib/SoundManager/SoundManager.h"
#include "MyLib/Util/LoadSceneManager.h"

namespace content {
namespace {

// The scene loader is made first because the overlays, the global object and the settings start-up
// are all handed the same pointer to it.
void BuildLaunchScene(engine::Scene&) {
    auto* global = engine::GameObject::Create("GlobalObject");
    auto* loader = global->AddComponent<LoadSceneManager>();
    // The scene table is given to the loader before the loader itself is passed on to the others.
    loader->SetSceneContainer(SceneContainerSO::Load());
    content::ui::BuildLaunchOverlays(loader);
    content::ui::BuildDevTools();
    auto* globalObject = global->AddComponent<GlobalObject>();
    globalObject->SetLoadSceneManager(loader);
    // These three panels and the skin stage below are built under the same object that holds their
    // pointers, so they share its place in the hierarchy.
    globalObject->SetPanelRating(BuildPanelRating(global));
    globalObject->SetPanelNoInternet(BuildPanelNoInternet(global));
    globalObject->SetPanelBack2Game(BuildPanelBack2Game(global));
    // The stage builder returns a struct; only its renderer is kept here.
    globalObject->SetSkinRenderer(BuildSkinStage(global).Renderer);

    auto* sound = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    // The sound manager is marked to survive scene loads, so sound need not stop when the launch
    // scene gives way to the next.
    sound->SetDontDestroyOnLoad(true);
    sound->soundStorageSO = SoundsStorageSO::Load();
    sound->SetMixer(engine::AudioMixer::CreateGameMixer());
    engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::GameObject::Create("SettingInit")->AddComponent<SettingInit>()->SetLoadSceneManager(loader);
}

}  // namespace

void RegisterContent() {
    // Makes repeated calls harmless: the second one returns before it can register a name twice.
    // The flag is set before the work starts, so a call made from inside one of the registrations
    // would return at once too.
    static bool registered = false;
    if (registered) return;
    registered = true;
    LayerMaskHelper::RegisterLayers();
    RegisterSkinTemplates();
    ui::RegisterKitShowcase();
    RegisterMiniGames();
    testmap::RegisterTestMap();
    // Only the name and the builder function are handed over here; the objects of a scene come
    // into being when its builder runs.
    engine::SceneManager::RegisterScene(kLaunchScene, BuildLaunchScene);
    engine::SceneManager::RegisterScene(kLoadingScene, BuildLoadingScene);
    engine::SceneManager::RegisterScene(kHomeScene, BuildHomeScene);
    engine::SceneManager::RegisterScene(kMiniGameScene, BuildMiniGameScene);
    RegisterStartupConsole();
    RegisterResultConsole();
    ui::RegisterAdConsole();
    RegisterServiceConsole();
    Story::Register();
    // The command word itself is the first argument, so one path makes two: "screenshot out.png"
    // passes the check, while a bare "screenshot" gets the usage text.
    engine::Console::Register("screenshot", "screenshot PATH", [](const engine::Console::Args& args) {
        if (args.size() != 2) return engine::CommandResult::Fail("usage: screenshot PATH");
        // A false result is turned into a failed command, so a script that asked for a picture
        // learns that none was saved.
        if (!engine::Renderer::Screenshot(args[1]))
            return engine::CommandResult::Fail("no picture to save (headless without --screenshot-every)");
        return engine::CommandResult::Next();
    });
    // The command speaks of being offline while Force takes whether the network is reachable, so
    // the two are opposites: "on" passes false.
    engine::Console::Register("offline", "offline on|off|auto", [](const engine::Console::Args& args) {
        if (args.size() != 2) return engine::CommandResult::Fail("usage: offline on|off|auto");
        if (args[1] == "on") {
            platform::Reachability::Force(false);
        } else if (args[1] == "off") {
            // This claims a connection even on a machine that has none; it is not the same as
            // "auto".
            platform::Reachability::Force(true);
        } else if (args[1] == "auto") {
            // An empty optional forces neither answer, which ends an earlier "on" or "off".
            platform::Reachability::Force(std::nullopt);
        } else {
            // An unknown word fails before any Force call, so the earlier setting stays as it was.
            return engine::CommandResult::Fail("'" + args[1] + "' is not on, off or auto");
        }
        return engine::CommandResult::Next();
    });
}

}  // namespace content
