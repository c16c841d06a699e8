/*
 * Assembles the sugar honeycomb game under one root object and reports its live state as JSON.
 * RegisterSugarHoneycomb puts a builder in the template registry; when that builder runs,
 * BuildSugarHoneycomb adds the controller, hands it the shape catalog and, if Presentation is on,
 * adds the scenery, a waiting candy, the camera and the panels. The catalog is one shared object,
 * loaded on first use and kept for later builds. Dump stores nothing: on each call it finds the
 * running game and its UI through their singletons, and copes with either being absent.
 */
#include "Content/MiniGames/SugarHoneycomb/SugarHoneycombTemplate.h"

#include <glm/glm.hpp>

#include "Content/MiniGames/SugarHoneycomb/HoneycombCandy.h"
#include "Content/MiniGames/SugarHoneycomb/HoneycombPanels.h"
#include "Content/MiniGames/SugarHoneycomb/HoneycombShapes.h"
#include "Content/Scenery/Scenery.h"
#include "Engine/Core/Catalog.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/UI/RectTransform.h"
#include "GameAsset/Data/SaveKeys.h"
#include "GameAsset/MiniGames/GamePlayManager.h"
#include "GameAsset/MiniGames/Shared/HideOnGameEvents.h"
#include "GameAsset/MiniGames/SugarHoneycomb/Honeycomb.h"
#include "GameAsset/MiniGames/SugarHoneycomb/HoneycombAutoPlayer.h"
#include "GameAsset/MiniGames/SugarHoneycomb/ShapeInfoSO.h"
#include "GameAsset/MiniGames/SugarHoneycomb/SugarHoneycombController.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/ForceBar.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/PanelControl.h"
#include "GameAsset/MiniGames/SugarHoneycomb/UI/PanelSelectShape.h"
#include "GameAsset/UI/MiniGame/MiniGameUIManager.h"

namespace content::honeycomb {
namespace {

using engine::GameObject;
using namespace MiniGame::SugarHoneycomb;

/// A kitchen table of warm wood under a tin tray, seen from straight above.
void BuildTable(GameObject* root) {
    GameObject* table = GameObject::Create("Table", root);
    auto wood = scenery::Paint({0.62f, 0.40f, 0.24f, 1.0f});
    auto woodDark = scenery::Paint({0.52f, 0.32f, 0.18f, 1.0f});
    // The camera sits at z -14 looking toward +z, so a smaller z is nearer the viewer. This slab
    // is centred at 1.2 and is 1.6 thick, which puts its visible face at 1.2 - 0.8 = 0.4; the
    // other depths here are chosen against that face.
    scenery::Prop(table, "Top", engine::Mesh::Box(), wood, {0.0f, 0.0f, 1.2f}, {26.0f, 34.0f, 1.6f});
    // Planks, so the wood reads as a table and not a wall.
    for (int i = -4; i <= 4; ++i) {
        // A seam is 0.05 thick around z 0.38, so its front lies at 0.355, just proud of the wood
        // at 0.4; flush with it, the two faces would flicker. The x positions run from -7.7 to 9.9
        // in steps of 2.2.
        scenery::Prop(table, "Seam" + std::to_string(i + 4), engine::Mesh::Box(), woodDark,
                      {static_cast<float>(i) * 2.2f + 1.1f, 0.0f, 0.38f}, {0.06f, 34.0f, 0.05f});
    }
    auto tin = scenery::Paint({0.72f, 0.75f, 0.80f, 1.0f}, {0.03f, 0.03f, 0.04f});
    auto tinRim = scenery::Paint({0.58f, 0.61f, 0.67f, 1.0f});
    // The cylinder's axis is turned from y to z to face the camera, so the middle scale value is
    // the tray's thickness. Its front is at 0.3 - 0.1 = 0.2.
    GameObject* tray = scenery::Prop(table, "Tray", engine::Mesh::Cylinder(0.5f, 1.0f, 48), tin,
                                     {0.0f, 0.0f, 0.3f}, {6.6f, 0.2f, 6.6f}, {90.0f, 0.0f, 0.0f});
    (void)tray;
    // Wider than the tray but set further back (front at 0.31 against 0.2), so only a ring 0.25
    // wide shows around it.
    scenery::Prop(table, "TrayRim", engine::Mesh::Cylinder(0.5f, 1.0f, 48), tinRim, {0.0f, 0.0f, 0.36f},
                  {7.1f, 0.1f, 7.1f}, {90.0f, 0.0f, 0.0f});
    // A little cup of spare needles and a sugar cube or two at the side.
    auto cup = scenery::Paint({0.30f, 0.62f, 0.86f, 1.0f});
    scenery::Prop(table, "Cup", engine::Mesh::Cylinder(0.5f, 1.0f, 24), cup, {-2.6f, 4.6f, -0.2f},
                  {1.3f, 1.0f, 1.3f}, {90.0f, 0.0f, 0.0f});
    auto sugar = scenery::Paint({0.98f, 0.97f, 0.93f, 1.0f});
    scenery::Prop(table, "Cube1", engine::Mesh::RoundedBox(glm::vec3(1.0f), 0.08f), sugar,
                  {2.7f, -4.4f, 0.1f}, glm::vec3(0.55f), {0.0f, 0.0f, 20.0f});
    scenery::Prop(table, "Cube2", engine::Mesh::RoundedBox(glm::vec3(1.0f), 0.08f), sugar,
                  {3.3f, -4.0f, 0.1f}, glm::vec3(0.5f), {0.0f, 0.0f, -12.0f});
}

// Null when there is no play manager and also when the game being played is of another type,
// because the cast then fails.
SugarHoneycombController* RunningGame() {
    GamePlayManager* play = GamePlayManager::Instance();
    return play ? dynamic_cast<SugarHoneycombController*>(play->GameController()) : nullptr;
}

}  // namespace

std::shared_ptr<ShapeInfoSO> ShapeCatalog() {
    // The static runs this loader once. The catch sits inside it so that a failed load counts as a
    // finished initialisation: the null is kept, and later calls neither read the file nor log the
    // error again.
    static std::shared_ptr<ShapeInfoSO> catalog = []() -> std::shared_ptr<ShapeInfoSO> {
        try {
            auto loaded = ShapeInfoSO::Load();
            // The entries are edited in place, before anyone else can hold the catalog, so every
            // user sees the pictures already set.
            for (HoneycombData& data : loaded->EditDatas()) {
                if (const ShapeDef* shape = FindShape(data.PreviewSprName())) {
                    data.SetPreviewSpr(PreviewSprite(*shape));
                } else {
                    // A missing picture is not fatal: the shape stays in the catalog and loading
                    // goes on.
                    engine::Log::Warning("{}: shape {}: no picture named '{}'", ShapeInfoSO::kFileName,
                                         data.Id(), data.PreviewSprName());
                }
            }
            return loaded;
        } catch (const engine::CatalogError& error) {
            engine::Log::Error("{}", error.what());
            return nullptr;
        }
    }();
    return catalog;
}

// The catalog may be null here after a failed load, and that null is passed on to both the
// controller and the panels.
void BuildSugarHoneycomb(GameObject& root, const TemplateOptions& options) {
    root.SetName(kTemplateName);
    auto* controller = root.AddComponent<SugarHoneycombController>();
    auto catalog = ShapeCatalog();
    controller->SetShapeInfoSO(catalog);
    if (options.Presentation) {
        // A warm kitchen light from the upper left.
        scenery::AddSkyAndSun(root, "HoneycombSky", {0.98f, 0.86f, 0.62f}, {1.0f, 0.93f, 0.80f},
                              {0.85f, 0.62f, 0.40f}, {-35.0f, 25.0f, 0.0f}, 1.1f);
        BuildTable(&root);
        // A candy waits on the tray while the shape is chosen (and in the game list's
        // picture); the chosen one takes its place.
        GameObject* waiting = GameObject::Create("WaitingCandy", &root);
        BuildCandyLook(*waiting, Shapes().front());
        waiting->AddComponent<MiniGame::HideOnGameStart>();
        // Straight down on the table, with the candy a little above the middle of the screen.
        scenery::AddMainCamera(&root, {0.0f, -1.6f, -14.0f}, {0.0f, -0.4f, 0.0f}, 50.0f, 100.0f);
        // A raw pointer is enough, since the static in ShapeCatalog keeps the catalog alive after
        // this function returns.
        BuildPanels(&root, catalog.get());
    }
}

nlohmann::json Dump() {
    nlohmann::json out = nlohmann::json::object();
    SugarHoneycombController* game = RunningGame();
    // With no honeycomb game running the section is an empty object.
    if (!game) return out;
    out["step"] = game->CurrentStep();
    const HoneycombData* shape = game->TempData();
    out["shape"] = shape ? nlohmann::json(shape->Id()) : nlohmann::json(nullptr);
    const auto remembered = SugarHoneycombController::PrevShape();
    out["rememberedShape"] = remembered ? nlohmann::json(*remembered) : nlohmann::json(nullptr);
    MiniGameUIManager* ui = MiniGameUIManager::Instance();
    const auto* select = ui ? ui->Get<PanelSelectShape>() : nullptr;
    // The selection lasts until its hide sequence has finished and touches are free again.
    out["selecting"] = select && (select->GetGameObject()->ActiveInHierarchy() || select->IsBlocking());
    // Each shape's unlock as the game reads it, and whether the store holds a purchase.
    nlohmann::json shapes = nlohmann::json::object();
    // Without a catalog the loop is skipped and "shapes" is still written, as an empty object.
    if (const ShapeInfoSO* catalog = game->ShapeInfoSO()) {
        for (const HoneycombData& data : catalog->Datas()) {
            const std::string key = SaveKeys::HoneycombIsUnlocked(data.Id());
            // JSON object keys are strings, so the id is converted. "unlocked" is the entry's own
            // answer while "saved" looks only at the store, so the two can be compared.
            shapes[std::to_string(data.Id())] = {
                {"unlocked", data.IsUnlocked()},
                {"price", data.UnlockPrice()},
                {"saved", engine::SaveStore::HasKey(key) && engine::SaveStore::GetBool(key, false)}};
        }
    }
    out["shapes"] = shapes;
    // These keys are absent, not null, while there is no candy; a reader has to check for them
    // first.
    if (const Honeycomb* candy = game->Honeycomb()) {
        out["needleProgress"] = candy->NeedleProgress();
        out["tracing"] = candy->IsDrawing();
        out["outlineClosed"] = candy->IsOutlineClosed();
        out["piecesLeft"] = candy->GroupsLeft();
        out["piecesBroken"] = candy->PiecesBroken();
        out["cracked"] = candy->IsCracked();
    }
    const auto* control = ui ? ui->Get<PanelControl>() : nullptr;
    if (const ForceBar* bar = control ? control->GetForceBar() : nullptr) {
        const engine::RectTransform* line = bar->Line();
        const engine::RectTransform* zone = bar->GreenZone();
        if (line && zone) {
            const float y = line->AnchoredPosition().y;
            const float zoneY = zone->AnchoredPosition().y;
            // The zone's edges are taken as half its height either side of its position: at y 40
            // with height 100 it spans -10 to 90. "lineInZone" is not worked out from these
            // numbers but asked of ForceBar with both world rectangles.
            const float zoneHeight = zone->SizeDelta().y;
            out["bar"] = {{"line", y},
                          {"zoneBottom", zoneY - zoneHeight * 0.5f},
                          {"zoneTop", zoneY + zoneHeight * 0.5f},
                          {"lineInZone", ForceBar::IsOverlapping(ForceBar::GetWorldRect(*zone),
                                                                 ForceBar::GetWorldRect(*line))},
                          {"moving", bar->IsLineMoving()},
                          {"coolDown", control->IsStepCoolDown()}};
        }
    }
    return out;
}

void RegisterSugarHoneycomb() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterCandies();
    // The lambda fits the one-argument builder the registry takes and leaves the options at their
    // default, so a registered game comes with its presentation.
    engine::Templates::Register(kTemplateName, [](GameObject& root) { BuildSugarHoneycomb(root); });
}

// Only hands out function pointers and names; nothing is registered until the receiver calls
// RegisterSugarHoneycomb. The values are positional, so their order must follow the fields of
// MiniGameSeam.
MiniGameSeam Seam() {
    return {MiniGameMode::SUGAR_HONEYCOMB,      kTemplateName, RegisterSugarHoneycomb, "honeycomb", Dump,
            MakeAutoPlayer<HoneycombAutoPlayer>};
}

}  // namespace content::honeycomb
