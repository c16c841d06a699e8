/*
 * Gives the console one verb and one dump section for startup state: `app` passes a pause or
 * resume to the runtime, and "startup" reports the loading flag, the resume panel and the saved
 * settings switches as JSON. Both are lambdas that look up what they need when they run, so
 * registering them needs no GlobalObject yet.
 */
#include <nlohmann/json.hpp>

#include "Content/UI/Loading/LoadingScreenBuilder.h"
#include "Engine/Console/Console.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Save/SaveStore.h"
#include "GameAsset/Other/GlobalObject.h"
#include "GameAsset/UI/PanelBack2Game/PanelBack2Game.h"
#include "GameAsset/Util/Static.h"
#include "MyLib/Setting/TypeToogle.h"

namespace content {

void RegisterStartupConsole() {
    engine::Console::Register("app",
                              "app pause|resume  (the app goes to, or comes back from, the background)",
                              [](const engine::Console::Args& args) {
                                  // The verb itself is args[0], so exactly one word may follow it.
                                  // With other words refused here, "not pause" below can only mean
                                  // resume.
                                  if (args.size() != 2 || (args[1] != "pause" && args[1] != "resume")) {
                                      return engine::CommandResult::Fail("usage: app pause|resume");
                                  }
                                  engine::Runtime::Current().SetApplicationPaused(args[1] == "pause");
                                  return engine::CommandResult::Next();
                              });
    engine::Console::AddDumpSection("startup", [] {
        nlohmann::json startup;
        startup["firstLoadingFinish"] = Static::FirstLoadingFinish;
        GlobalObject* global = GlobalObject::Instance();
        // Without a GlobalObject or its resume panel the "resume" key is left out, not written as
        // false.
        if (PanelBack2Game* resume = global ? global->GetPanelBack2Game() : nullptr) {
            startup["resume"] = {{"showing", resume->IsShowing()}, {"fill", resume->FillAmount()}};
        }
        // The settings switches as saved (all on until the player changes one).
        nlohmann::json switches;
        for (TypeToogle type : {TypeToogle::TooggleMusic, TypeToogle::ToogleSound, TypeToogle::ToogleHapic,
                                TypeToogle::ToogleMasterSound}) {
            switches[SaveKey(type)] = engine::SaveStore::GetBool(SaveKey(type), true);
        }
        startup["settings"] = switches;
        return startup;
    });
}

}  // namespace content
